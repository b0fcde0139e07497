#include "records/process.h"

#include <cstdlib>

#include "records/platform.h"
#include "records/units.h"

namespace records {
namespace {

template <std::size_t N>
void say(const char (&text)[N]) {
  platform::write_error(text, N - 1);
}

void on_signal(platform::Signal sig) {
  switch (sig) {
    case platform::Signal::kInterrupt: say("Interrupt\n"); break;
    case platform::Signal::kTerminate: say("Killed\n"); break;
    case platform::Signal::kFloatingPoint: say("Floating Exception\n"); break;
    case platform::Signal::kAbort: say("IOT Trap\n"); break;
  }
  disconnect_all();
  if (sig == platform::Signal::kInterrupt || sig == platform::Signal::kTerminate)
    platform::exit_now(1);
  platform::abort_now();
}

extern "C" void exit_hook() { disconnect_all(); }

}  // namespace

void start_process() {
  (void)console_unit();
  platform::install_signal_handlers(on_signal);
  std::atexit(exit_hook);
}

}  // namespace records
