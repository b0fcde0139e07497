// vigatron-informe: the chart, the CSV and the calculation sheet of a
// results file (see program.h).
#include <cstdio>
#include <string>
#include <vector>

#include "informe/program.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

int main_utf8(const std::vector<std::string>& args) {
  std::string out, err;
  const int code = informe::run_program(args, out, err);
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
  std::fwrite(err.data(), 1, err.size(), stderr);
  return code;
}

}  // namespace

#ifdef _WIN32
// Arguments as UTF-16 from the system, kept as UTF-8; messages in UTF-8 on
// the console.
int wmain(int argc, wchar_t** argv) {
  SetConsoleOutputCP(CP_UTF8);
  std::vector<std::string> args;
  for (int i = 1; i < argc; ++i) {
    const int n = WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, nullptr, 0, nullptr, nullptr);
    std::string s(n > 0 ? static_cast<std::size_t>(n - 1) : 0, '\0');
    if (n > 1) WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, s.data(), n, nullptr, nullptr);
    args.push_back(s);
  }
  return main_utf8(args);
}
#else
int main(int argc, char** argv) { return main_utf8(std::vector<std::string>(argv + 1, argv + argc)); }
#endif
