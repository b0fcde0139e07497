#include "informe/describe.h"

namespace informe {

std::string latin1_to_utf8(std::string_view s) {
  std::string out;
  for (const char ch : s) {
    const auto c = static_cast<unsigned char>(ch);
    if (c < 0x80) {
      out += ch;
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

std::string quote(std::string_view s) {
  constexpr std::size_t kShown = 60;
  static const char kHex[] = "0123456789ABCDEF";
  std::string out = "«";
  for (std::size_t i = 0; i < s.size() && i < kShown; ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c == 0xB4) {
      out += "´";
    } else if (c < 0x20 || c >= 0x7F) {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  if (s.size() > kShown) out += "…";
  out += "»";
  return out;
}

std::string spaces(int n) { return std::to_string(n) + (n == 1 ? " espacio" : " espacios"); }

std::string decimals(int d) {
  if (d == 0) return "sin decimales";
  return "con " + std::to_string(d) + (d == 1 ? " decimal" : " decimales");
}

std::string join(const std::vector<std::string>& parts) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out += i + 1 == parts.size() ? " y " : ", ";
    out += parts[i];
  }
  return out;
}

}  // namespace informe
