// Speed and memory of a long table, on the real binary.
//
// Each run starts vigatron in a scratch folder on the section
// 0.6 2.0 0.05 30 420 with moments 0 to N, and compares its wall time with
// the floor: writing the same resultados.txt bytes from memory to a file in
// the same folder, in 64 KiB writes. Counters: rows per second, ns per row
// and the ratio to the floor (from the mean and from the fastest run of
// each), and the child's peak resident memory. A child's peak counts the
// memory of the process that started it, so children are started by a small
// launcher forked before the benchmark allocates anything: the peak shown is
// at most that launcher's size (a few MiB) or the program's own.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Child {
  double seconds;
  long maxrss_kib;
};

Child spawn_vigatron(const char* dir, const char* input) {
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 0, input, O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addchdir_np(&fa, dir);
  char* argv[] = {const_cast<char*>(VIGATRON_EXE), nullptr};
  const auto start = Clock::now();
  pid_t pid;
  if (posix_spawn(&pid, VIGATRON_EXE, &fa, nullptr, argv, environ) != 0) std::abort();
  int status;
  rusage ru{};
  wait4(pid, &status, 0, &ru);
  const auto end = Clock::now();
  posix_spawn_file_actions_destroy(&fa);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
  return {std::chrono::duration<double>(end - start).count(), ru.ru_maxrss};
}

struct Request {
  char dir[1024];
  char input[1024];
};
int g_to_launcher = -1;
int g_from_launcher = -1;

[[noreturn]] void launcher(int in, int out) {
  Request req;
  while (read(in, &req, sizeof req) == static_cast<ssize_t>(sizeof req)) {
    const Child c = spawn_vigatron(req.dir, req.input);
    if (write(out, &c, sizeof c) != static_cast<ssize_t>(sizeof c)) break;
  }
  _exit(0);
}

Child run_vigatron(const fs::path& dir, const fs::path& input) {
  Request req{};
  std::snprintf(req.dir, sizeof req.dir, "%s", dir.c_str());
  std::snprintf(req.input, sizeof req.input, "%s", input.c_str());
  Child c{};
  if (write(g_to_launcher, &req, sizeof req) != static_cast<ssize_t>(sizeof req) ||
      read(g_from_launcher, &c, sizeof c) != static_cast<ssize_t>(sizeof c))
    std::abort();
  return c;
}

double write_floor(const fs::path& file, const std::string& bytes) {
  const auto start = Clock::now();
  const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t n = std::min<std::size_t>(65536, bytes.size() - at);
    if (write(fd, bytes.data() + at, n) != static_cast<ssize_t>(n)) std::abort();
    at += n;
  }
  close(fd);
  return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_Table(benchmark::State& state) {
  const long rows = state.range(0);
  const fs::path dir = fs::temp_directory_path() / ("vigatron-bench-" + std::to_string(getpid()));
  fs::create_directories(dir);
  const fs::path input = dir / "input.txt";
  std::ofstream(input) << "0.6 2.0 0.05 30 420\n0 " << rows << "\n";

  // One run to get the bytes the floor writes.
  run_vigatron(dir, input);
  std::ostringstream bytes_s;
  bytes_s << std::ifstream(dir / "resultados.txt", std::ios::binary).rdbuf();
  const std::string bytes = bytes_s.str();

  double total = 0, floor_total = 0, best = 1e9, best_floor = 1e9;
  long maxrss = 0;
  for (auto _ : state) {
    fs::remove(dir / "resultados.txt");
    const Child c = run_vigatron(dir, input);
    fs::remove(dir / "floor.txt");
    const double f = write_floor(dir / "floor.txt", bytes);
    state.SetIterationTime(c.seconds);
    total += c.seconds;
    floor_total += f;
    best = std::min(best, c.seconds);
    best_floor = std::min(best_floor, f);
    maxrss = std::max(maxrss, c.maxrss_kib);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["rows_per_s"] = static_cast<double>(rows) * n / total;
  state.counters["ns_per_row"] = total / n / static_cast<double>(rows) * 1e9;
  state.counters["floor_ns_per_row"] = floor_total / n / static_cast<double>(rows) * 1e9;
  state.counters["ratio_to_floor"] = total / floor_total;
  state.counters["best_ns_per_row"] = best / static_cast<double>(rows) * 1e9;
  state.counters["best_ratio"] = best / best_floor;
  state.counters["peak_rss_KiB"] = static_cast<double>(maxrss);
  fs::remove_all(dir);
}

BENCHMARK(BM_Table)->Arg(10000)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  int to[2], from[2];
  if (pipe(to) != 0 || pipe(from) != 0) return 1;
  const pid_t pid = fork();
  if (pid == 0) {
    close(to[1]);
    close(from[0]);
    launcher(to[0], from[1]);
  }
  close(to[0]);
  close(from[1]);
  g_to_launcher = to[1];
  g_from_launcher = from[0];
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  close(g_to_launcher);
  waitpid(pid, nullptr, 0);
  return 0;
}
