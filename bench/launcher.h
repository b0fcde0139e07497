// Children of a benchmark: the real programs, started in a folder with a
// file on standard input, timed and measured.
//
// A child's peak resident memory counts the memory of the process that
// started it, so children are started by a small launcher forked before the
// benchmark allocates anything: the peak shown is at most that launcher's
// size (a few MiB) or the program's own. This file's main() forks the
// launcher, then runs the registered benchmarks.
//
//   bench::launch(dir, "input.txt", VIGATRON_EXE)                -> vigatron < input.txt
//   bench::launch(dir, "", VIGATRON_INFORME_EXE, "resultados.txt") -> vigatron-informe resultados.txt
#pragma once

#include <filesystem>
#include <string>

namespace bench {

struct Child {
  double seconds;      // wall time, start to exit
  double cpu_seconds;  // user and system
  long maxrss_kib;     // peak resident memory
};

// Runs exe (with one argument, when not empty) in dir, standard input from
// input ("" for /dev/null) and standard output to /dev/null; aborts unless
// it exits with status 0.
Child launch(const std::filesystem::path& dir, const std::string& input, const char* exe,
             const std::string& argument = "");

}  // namespace bench
