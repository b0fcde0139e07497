// The units of a run and the statements on them.
//
// Unit 5 is standard input (list-directed reads), unit 6 standard output and
// unit 15 the results file. An output record is assembled in the unit's
// buffer and ends with the platform's line end; a unit's bytes reach the
// system when its buffer fills, before a read waits (unit 6), at close, and
// when the process ends. A failed statement goes to fail() with its cause.
#pragma once

#include <atomic>
#include <cstddef>

#include "records/platform.h"

namespace records {

inline constexpr int kInputUnit = 5;
inline constexpr int kConsoleUnit = 6;
inline constexpr int kResultsUnit = 15;

// A buffered record stream on a handle. A signal handler may call
// emergency_close() at any moment: it sees only whole records.
class OutUnit {
 public:
  OutUnit(std::size_t capacity, bool report_errors);
  OutUnit(const OutUnit&) = delete;
  OutUnit& operator=(const OutUnit&) = delete;
  ~OutUnit();

  bool writable() const { return writable_; }

  void connect(platform::Handle h, bool writable);

  // Room for a record of at most max bytes plus the line end.
  char* begin_record(std::size_t max) {
    if (capacity_ - used_.load(std::memory_order_relaxed) < max + platform::kLineEndSize) make_room(max);
    return buf_ + used_.load(std::memory_order_relaxed);
  }
  // Ends the record that begin_record() started at end.
  void end_record(char* end) {
    for (std::size_t i = 0; i < platform::kLineEndSize; ++i) *end++ = platform::kLineEnd[i];
    used_.store(static_cast<std::size_t>(end - buf_), std::memory_order_release);
    wrote_ = true;
  }

  // Hands the buffer to the system (a failure goes to fail() when this unit
  // reports errors).
  void flush();
  // Flushes, cuts the file to the length written when the last operation
  // was a write, and closes. Reports failures like flush().
  void close();
  // The same without reporting: for a failure path or a signal handler.
  // Signal-safe.
  void emergency_close() noexcept;
  // Flush without closing, ignoring failures. Signal-safe.
  void emergency_flush() noexcept;

 private:
  void make_room(std::size_t max);
  // 0 or the system error; the buffer is empty afterwards either way.
  int write_out() noexcept;

  std::size_t capacity_;
  bool report_errors_;
  char* buf_;
  std::atomic<std::size_t> used_{0};
  platform::Handle handle_ = platform::kNoHandle;
  bool writable_ = false;
  bool wrote_ = false;
};

OutUnit& console_unit();

// Starts an output statement on unit: sets the state's unit, format and
// direction, and fails ("write start", "can't write file") when the unit
// cannot be written.
OutUnit& start_write(int unit, const char* format);

// Reads n list-directed items from unit 5 (standard output is flushed first).
void read_list(double* const* items, int n);

// Opens unit 15 on name with status "unknown" (trailing blanks of the name
// are removed); fails with "open" and the system error.
void open_unknown(int unit, const char* name);

// Closes unit, keeping the file.
void close_keep(int unit);

// Disconnects every unit: named files closed (cut to the length written),
// standard output flushed. Signal-safe.
void disconnect_all() noexcept;

// Standard input for the reads; a harness may read from memory instead
// (nullptr: standard input again). Each call starts a fresh reader.
class Source;
void set_input(Source* src);

// Connects unit 6 to h instead of standard output; kNoHandle drops the
// console records.
void connect_console(platform::Handle h);

}  // namespace records
