#include "informe/csv.h"

namespace informe {

CsvWriter::CsvWriter(Sink& out, bool decimal_comma)
    : out_(out), separator_(decimal_comma ? ';' : ','), point_(decimal_comma ? ',' : '.') {
  out_.write(decimal_comma ? "momento_kNm;As_cm2;As_prima_cm2\r\n"
                           : "momento_kNm,As_cm2,As_prima_cm2\r\n");
}

void CsvWriter::add(const Row& row) {
  char line[3 * (kMaxValueWidth + 2) + 2];
  char* p = row.moment.put(line, point_);
  *p++ = separator_;
  p = row.as.put(p, point_);
  *p++ = separator_;
  p = row.as_prime.put(p, point_);
  *p++ = '\r';
  *p++ = '\n';
  out_.write(std::string_view(line, static_cast<std::size_t>(p - line)));
}

}  // namespace informe
