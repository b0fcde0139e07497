#include "records/field.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace records {
namespace {

// Lays out the field from the converted text of the magnitude.
char* place(char* out, const char* text, int len, bool minus, int w) {
  int n = len + (minus ? 1 : 0);
  if (n > w) {
    if (text[0] == '0' && n - 1 == w) {
      ++text;
      --len;
      --n;
    } else {
      std::memset(out, '*', static_cast<std::size_t>(w));
      return out + w;
    }
  }
  std::memset(out, ' ', static_cast<std::size_t>(w - n));
  out += w - n;
  if (minus) *out++ = '-';
  std::memcpy(out, text, static_cast<std::size_t>(len));
  return out + len;
}

bool only_zeros(const char* text, int len) {
  for (int i = 0; i < len; ++i)
    if (text[i] != '0' && text[i] != '.') return false;
  return true;
}

constexpr std::uint64_t kPow10[] = {1, 10, 100, 1000};
constexpr int kFastDecimals = 3;  // 2^53 * 10^3 < 2^63

}  // namespace

char* render_fixed_reference(char* out, double value, int w, int d) {
  const bool below = value < 0;
  double mag = below ? -value : value;
  if (mag == 0) mag = 0.0;
  char text[400];
  int len = std::snprintf(text, sizeof text, "%#.*f", d, mag);
  if (len < 0 || len >= static_cast<int>(sizeof text)) len = static_cast<int>(sizeof text) - 1;
  const bool minus = below && !only_zeros(text, len);
  return place(out, text, len, minus, w);
}

char* render_fixed(char* out, double value, int w, int d) {
  const bool below = value < 0;
  double mag = below ? -value : value;
  if (!(mag < 0x1p53) || d > kFastDecimals) {
    if (std::isnan(value)) return place(out, std::signbit(value) ? "-nan" : "nan",
                                        std::signbit(value) ? 4 : 3, false, w);
    if (std::isinf(mag)) return place(out, "inf", 3, below, w);
    return render_fixed_reference(out, value, w, d);
  }

  // mag = m * 2^-s exactly; m * 10^d fits in 64 bits, so the rounding to d
  // decimals is an exact integer operation, halves to even.
  std::uint64_t bits;
  std::memcpy(&bits, &mag, sizeof bits);
  bits &= ~(std::uint64_t{1} << 63);  // negative zero
  const int biased = static_cast<int>(bits >> 52);
  std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
  int s;
  if (biased == 0) {
    s = 1074;
  } else {
    m |= std::uint64_t{1} << 52;
    s = 1075 - biased;  // >= 0 since mag < 2^53
  }
  const std::uint64_t scaled = m * kPow10[d];
  std::uint64_t q;
  if (s == 0) {
    q = scaled;
  } else if (s >= 64) {
    q = 0;  // scaled < 2^63 <= 2^(s-1): below one half
  } else {
    q = scaled >> s;
    const std::uint64_t r = scaled & ((std::uint64_t{1} << s) - 1);
    const std::uint64_t half = std::uint64_t{1} << (s - 1);
    if (r > half || (r == half && (q & 1))) ++q;
  }

  // Digits of q with the point d places from the right, at least one digit
  // before it.
  char text[32];
  char* end = text + sizeof text;
  char* p = end;
  for (int i = 0; i < d; ++i) {
    *--p = static_cast<char>('0' + q % 10);
    q /= 10;
  }
  *--p = '.';
  do {
    *--p = static_cast<char>('0' + q % 10);
    q /= 10;
  } while (q != 0);
  const int len = static_cast<int>(end - p);
  const bool zero = only_zeros(p, len);
  return place(out, p, len, below && !zero, w);
}

}  // namespace records
