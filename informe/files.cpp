#include "informe/files.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>

#ifdef _WIN32
#include <io.h>
#include <process.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace informe {

namespace fs = std::filesystem;

fs::path path_of(const std::string& utf8) {
#ifdef _WIN32
  return fs::path(std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
#else
  return fs::path(utf8);
#endif
}

std::string name_of(const fs::path& p) {
#ifdef _WIN32
  const std::u8string u = p.u8string();
  return std::string(reinterpret_cast<const char*>(u.data()), u.size());
#else
  return p.string();
#endif
}

std::string reason(int e) {
  switch (e) {
    case ENOENT: return "no existe";
    case EACCES:
    case EPERM: return "permiso denegado";
    case EISDIR: return "es una carpeta";
    case ENOTDIR: return "una parte de la ruta no es una carpeta";
    case ENOSPC: return "no queda espacio en el disco";
#ifdef EDQUOT
    case EDQUOT: return "se agotó la cuota de disco";
#endif
    case EROFS: return "el sistema de archivos es de solo lectura";
    case EEXIST: return "ya existe";
    case ENAMETOOLONG: return "el nombre es demasiado largo";
    case EMFILE:
    case ENFILE: return "hay demasiados archivos abiertos";
    case EIO: return "error de entrada/salida";
    case EFBIG: return "el archivo es demasiado grande";
    case EINVAL: return "nombre no válido";
    default: return "error del sistema " + std::to_string(e);
  }
}

std::FILE* open_for_reading(const fs::path& p) {
#ifdef _WIN32
  return _wfopen(p.c_str(), L"rb");
#else
  return std::fopen(p.c_str(), "rb");
#endif
}

namespace {

#ifndef _WIN32
// Temporary files still to be removed if the process is interrupted.
constexpr int kSlots = 4;
constexpr std::size_t kPathMax = 4096;
char g_temp_paths[kSlots][kPathMax];
volatile std::sig_atomic_t g_temp_used[kSlots];
std::atomic<bool> g_handlers_set{false};

extern "C" void remove_temps_and_die(int sig) {
  for (int i = 0; i < kSlots; ++i)
    if (g_temp_used[i]) unlink(g_temp_paths[i]);
  std::signal(sig, SIG_DFL);
  std::raise(sig);
}

int take_slot(const fs::path& p) {
  if (!g_handlers_set.exchange(true)) {
    for (const int sig : {SIGINT, SIGTERM, SIGHUP}) {
      struct sigaction old {};
      // A signal ignored by whoever started us stays ignored.
      if (sigaction(sig, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
      struct sigaction sa {};
      sa.sa_handler = remove_temps_and_die;
      sigemptyset(&sa.sa_mask);
      sigaction(sig, &sa, nullptr);
    }
  }
  const std::string s = p.string();
  if (s.size() >= kPathMax) return -1;
  for (int i = 0; i < kSlots; ++i) {
    if (g_temp_used[i]) continue;
    std::memcpy(g_temp_paths[i], s.c_str(), s.size() + 1);
    g_temp_used[i] = 1;
    return i;
  }
  return -1;
}

void free_slot(int slot) {
  if (slot >= 0) g_temp_used[slot] = 0;
}
#else
// On Windows an open file cannot be removed by another thread (the console's
// interrupt handler runs in one): an interrupted run may leave its
// temporary file, never a half output.
int take_slot(const fs::path&) { return -1; }
void free_slot(int) {}
#endif

int process_id() {
#ifdef _WIN32
  return _getpid();
#else
  return static_cast<int>(getpid());
#endif
}

// Creates p, which must not exist yet.
std::FILE* create_new(const fs::path& p) {
#ifdef _WIN32
  const int fd = _wopen(p.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
  if (fd < 0) return nullptr;
  std::FILE* f = _fdopen(fd, "wb");
  if (f == nullptr) _close(fd);
#else
  const int fd = ::open(p.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  std::FILE* f = fdopen(fd, "wb");
  if (f == nullptr) ::close(fd);
#endif
  return f;
}

bool sync_file(std::FILE* f) {
#ifdef _WIN32
  return _commit(_fileno(f)) == 0;
#else
  return fsync(fileno(f)) == 0;
#endif
}

// Renames from over to, replacing it.
bool replace(const fs::path& from, const fs::path& to) {
#ifdef _WIN32
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return true;
  errno = GetLastError() == ERROR_ACCESS_DENIED ? EACCES : EIO;
  return false;
#else
  return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

}  // namespace

#ifndef _WIN32
InterruptsHeld::InterruptsHeld() {
  sigset_t held;
  sigemptyset(&held);
  for (const int sig : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&held, sig);
  restore_ = sigprocmask(SIG_BLOCK, &held, &old_) == 0;
}

InterruptsHeld::~InterruptsHeld() {
  if (restore_) sigprocmask(SIG_SETMASK, &old_, nullptr);
}
#else
namespace {
// The console's interrupt handler runs in a thread of its own: it waits for
// the held step to end, then lets the default handler end the process.
CRITICAL_SECTION g_held;
std::atomic<bool> g_held_ready{false};

BOOL WINAPI wait_for_held_step(DWORD) {
  EnterCriticalSection(&g_held);
  LeaveCriticalSection(&g_held);
  return FALSE;
}
}  // namespace

InterruptsHeld::InterruptsHeld() {
  if (!g_held_ready.exchange(true)) {
    InitializeCriticalSection(&g_held);
    SetConsoleCtrlHandler(wait_for_held_step, TRUE);
  }
  EnterCriticalSection(&g_held);
}

InterruptsHeld::~InterruptsHeld() { LeaveCriticalSection(&g_held); }
#endif

OutputFile::OutputFile(fs::path target) : target_(std::move(target)) {}

OutputFile::~OutputFile() { discard(); }

void OutputFile::fail(const char* what, int e) {
  if (error_.empty())
    error_ = std::string("no se pudo ") + what + " «" + name_of(target_) + "»: " + reason(e);
}

void OutputFile::discard() {
  if (f_ != nullptr) {
    std::fclose(f_);
    f_ = nullptr;
  }
  if (!temp_.empty()) {
    std::error_code ec;
    fs::remove(temp_, ec);
    temp_.clear();
  }
  free_slot(slot_);
  slot_ = -1;
}

bool OutputFile::open() {
  static int counter = 0;
  std::string base = ".";
  base += name_of(target_.filename());
  base += '.';
  base += std::to_string(process_id());
  for (int attempt = 0; attempt < 100; ++attempt) {
    const fs::path temp =
        target_.parent_path() / path_of(base + "-" + std::to_string(counter++) + ".tmp");
    // Created and listed for removal as one step.
    InterruptsHeld held;
    std::FILE* f = create_new(temp);
    if (f != nullptr) {
      f_ = f;
      temp_ = temp;
      slot_ = take_slot(temp_);
      buf_.resize(1 << 16);
      return true;
    }
    if (errno != EEXIST) break;
  }
  fail("crear", errno);
  return false;
}

bool OutputFile::flush_buffer() {
  if (write_errno_ == 0 && used_ > 0 && std::fwrite(buf_.data(), 1, used_, f_) != used_)
    write_errno_ = errno != 0 ? errno : EIO;
  used_ = 0;
  return write_errno_ == 0;
}

void OutputFile::write(std::string_view bytes) {
  if (f_ == nullptr || write_errno_ != 0) return;
  if (used_ + bytes.size() > buf_.size()) {
    if (!flush_buffer()) return;
    if (bytes.size() > buf_.size()) {
      if (std::fwrite(bytes.data(), 1, bytes.size(), f_) != bytes.size())
        write_errno_ = errno != 0 ? errno : EIO;
      return;
    }
  }
  std::memcpy(buf_.data() + used_, bytes.data(), bytes.size());
  used_ += bytes.size();
}

bool OutputFile::finish() {
  if (f_ == nullptr) {
    fail("escribir", write_errno_ != 0 ? write_errno_ : EIO);
    return false;
  }
  errno = 0;
  bool ok = flush_buffer() && std::fflush(f_) == 0;
  if (ok) ok = sync_file(f_);
  if (!ok && write_errno_ == 0) write_errno_ = errno != 0 ? errno : EIO;
  const int closed = std::fclose(f_);
  f_ = nullptr;
  if (ok && closed != 0) {
    ok = false;
    write_errno_ = errno != 0 ? errno : EIO;
  }
  if (!ok) {
    fail("escribir", write_errno_);
    discard();
    return false;
  }
  return true;
}

bool OutputFile::commit() {
  if (temp_.empty() || f_ != nullptr) {
    fail("escribir", EIO);
    return false;
  }
  if (!replace(temp_, target_)) {
    fail("reemplazar", errno);
    discard();
    return false;
  }
  temp_.clear();
  free_slot(slot_);
  slot_ = -1;
  return true;
}

}  // namespace informe
