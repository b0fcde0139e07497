#include "records/listread.h"

#include <charconv>
#include <cstdint>
#include <cstdlib>

namespace records {
namespace {

constexpr int kMaxSignificant = 40;
constexpr std::int64_t kMaxExponent = 99999999;
constexpr std::uint64_t kCountLimit = std::uint64_t{1} << 40;  // more than any read takes

bool is_digit(int c) { return c >= '0' && c <= '9'; }
bool is_sign(int c) { return c == '+' || c == '-'; }
bool is_exponent_letter(int c) { return c == 'e' || c == 'E' || c == 'd' || c == 'D'; }

void skip_blanks(Source& src) {
  for (int c = src.peek(); c == ' ' || c == '\t'; c = src.peek()) src.advance();
}

// What may follow "r*" for the r copies to be nulls.
bool ends_null_count(Source& src) {
  const int c = src.peek();
  return c == ' ' || c == '\t' || c == ',' || c == '/' || c == Source::kEnd ||
         src.line_end() != 0;
}

// One item of input: a value with its count, or nulls.
struct Item {
  ReadStatus status = ReadStatus::kOk;
  bool null = false;
  double value = 0.0;
  std::uint64_t count = 1;
};

// An item at a position that is not a blank, line end, comma or slash. With
// after_star the item is the value of "r*value" and may not count again. On
// success the character that ended the number is left unread.
Item scan(Source& src, bool after_star) {
  Item it;
  bool negative = false;
  int c = src.peek();
  if (is_sign(c)) {
    negative = c == '-';
    src.advance();
    c = src.peek();
  }
  char digits[kMaxSignificant];
  int n = 0;            // significant digits held
  bool any = false;     // any digit at all
  std::int64_t exp10 = 0;
  std::uint64_t count = 0;
  for (; is_digit(c); src.advance(), c = src.peek()) {
    any = true;
    count = count * 10 + static_cast<std::uint64_t>(c - '0');
    if (count > kCountLimit) count = kCountLimit;
    if (n == 0 && c == '0') continue;
    if (n < kMaxSignificant) {
      digits[n++] = static_cast<char>(c);
    } else {
      ++exp10;
    }
  }

  if (c == '*' && !after_star) {
    // r* or r*value: r a positive whole number, no minus sign.
    if (!any || negative || count == 0) {
      it.status = ReadStatus::kBadRepetition;
      return it;
    }
    src.advance();
    if (ends_null_count(src)) {
      it.null = true;
      it.count = count;
      return it;
    }
    it = scan(src, true);
    if (it.status == ReadStatus::kOk) it.count = count;
    return it;
  }

  if (c == '.') {
    src.advance();
    for (c = src.peek(); is_digit(c); src.advance(), c = src.peek()) {
      any = true;
      if (n == 0 && c == '0') {
        --exp10;
      } else if (n < kMaxSignificant) {
        digits[n++] = static_cast<char>(c);
        --exp10;
      }
    }
  }
  if (!any) {
    it.status = ReadStatus::kInvalidNumber;
    return it;
  }

  if (is_exponent_letter(c) || is_sign(c)) {
    bool exp_negative = c == '-';
    const bool letter = !is_sign(c);
    src.advance();
    c = src.peek();
    if (letter && is_sign(c)) {
      exp_negative = c == '-';
      src.advance();
      c = src.peek();
    }
    if (!is_digit(c)) {
      it.status = ReadStatus::kExponentField;
      return it;
    }
    std::int64_t e = 0;
    for (; is_digit(c); src.advance(), c = src.peek()) {
      e = e * 10 + (c - '0');
      if (e > kMaxExponent) {
        it.status = ReadStatus::kExponentField;
        return it;
      }
    }
    exp10 += exp_negative ? -e : e;
  }

  // "-DDDD...e-NNN": the significant digits as a whole number, scaled; the
  // conversion rounds to nearest. No decimal point, so no locale.
  char text[1 + kMaxSignificant + 24];
  int len = 0;
  if (negative) text[len++] = '-';
  if (n == 0) {  // only zeros: "-0" reads as a negative zero
    text[len++] = '0';
    exp10 = 0;
  }
  for (int i = 0; i < n; ++i) text[len++] = digits[i];
  text[len++] = 'e';
  char* const end = std::to_chars(text + len, text + sizeof text - 1, exp10).ptr;
  *end = '\0';
  it.value = std::strtod(text, nullptr);
  return it;
}

}  // namespace

ReadStatus ListReader::read(double* const* items, int n) {
  if (ended_) return ReadStatus::kEndAtStart;
  int i = 0;
  while (i < n) {
    // Blanks, tabs and line ends before an item.
    for (;;) {
      const int c = src_.peek();
      if (c == ' ' || c == '\t') {
        src_.advance();
      } else if (const std::size_t le = src_.line_end()) {
        src_.advance(le);
      } else {
        break;
      }
    }
    const int c = src_.peek();
    if (c == Source::kEnd) return ReadStatus::kEndInList;
    if (c == ',') {  // a null: the item keeps its value
      src_.advance();
      ++i;
      continue;
    }
    if (c == '/') {
      src_.advance();
      break;
    }
    const Item it = scan(src_, false);
    if (it.status != ReadStatus::kOk) return it.status;
    for (std::uint64_t k = 0; k < it.count && i < n; ++k, ++i) {
      if (!it.null) *items[i] = it.value;
    }
    skip_blanks(src_);
    if (src_.peek() == ',') src_.advance();
  }

  // The rest of the line goes, with its line end.
  for (;;) {
    const int c = src_.peek();
    if (c == Source::kEnd) {
      ended_ = true;
      break;
    }
    if (const std::size_t le = src_.line_end()) {
      src_.advance(le);
      break;
    }
    src_.advance();
  }
  return ReadStatus::kOk;
}

}  // namespace records
