// Process entry: the record layer first, then the main program, which ends
// the process itself. Command-line arguments are ignored.
#include "app/main_program.h"
#include "records/process.h"

int main() {
  records::start_process();
  MAIN__();
}
