// Spanish descriptions of records and of what a line holds instead, for the
// messages that refuse a file. Built from the same record descriptions the
// program writes with.
//
//   describe(layout(item("Ancho = "), fixed(10, 2), item("[m]")), 0, {})
//     -> "«Ancho = », un número de 10 columnas con 2 decimales y «[m]»"
//   describe(layout(blanks(5), fixed(5, 0)), 0, {"el momento"})
//     -> "5 espacios y el momento en 5 columnas sin decimales"
//   describe(layout(slash(), slash()), 1, {}) -> "una línea vacía"
//   quote("Acero As\xB4[cm2]")   -> "«Acero As´[cm2]»"   (Latin-1 acute accent)
//   quote(std::string_view("a\0b", 3)) -> "«a\x00b»"
//   quote(61 bytes)               -> the first 60 bytes, then "…»"
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "records/layout.h"

namespace informe {

// The characters of a record literal in UTF-8 (the file's bytes are
// ISO 8859-1).
std::string latin1_to_utf8(std::string_view s);

// «s», non-text bytes as \xNN, at most 60 bytes of it.
std::string quote(std::string_view s);

// "5 espacios", "1 espacio".
std::string spaces(int n);

// "con 2 decimales", "sin decimales", "con 1 decimal".
std::string decimals(int d);

// Joins parts with ", " and a final " y ".
std::string join(const std::vector<std::string>& parts);

template <std::size_t N>
std::string describe(const records::Layout<N>& l, std::size_t record,
                     std::initializer_list<const char*> field_names) {
  std::vector<std::string> parts;
  std::size_t r = 0;
  std::size_t field = 0;
  for (const records::Part& p : l.parts) {
    if (p.kind == records::Part::kSlash) {
      ++r;
      continue;
    }
    const bool is_field = p.kind == records::Part::kField;
    if (r == record) {
      if (p.kind == records::Part::kText || p.kind == records::Part::kItem) {
        parts.push_back(quote(p.text));
      } else if (p.kind == records::Part::kBlanks) {
        parts.push_back(spaces(p.w));
      } else if (is_field) {
        const char* name = field < field_names.size() ? field_names.begin()[field] : nullptr;
        parts.push_back((name != nullptr ? std::string(name) + " en " : std::string("un número de ")) +
                        std::to_string(p.w) + " columnas " + decimals(p.d));
      }
    }
    field += is_field;
  }
  if (parts.empty()) return "una línea vacía";
  return join(parts);
}

}  // namespace informe
