// The table as CSV (RFC 4180: CR LF after every line, the last one too),
// UTF-8 (the file is plain ASCII): a header, then one line per row with the
// values as the table prints them and an empty cell where a row has no value.
//
//   header                         -> "momento_kNm,As_cm2,As_prima_cm2\r\n"
//   row 295 21.31 0.00             -> "295,21.31,0.00\r\n"
//   row 296 ***** nan              -> "296,,\r\n"
// With a decimal comma (spreadsheets in a Spanish locale), cells apart by ';':
//   header                         -> "momento_kNm;As_cm2;As_prima_cm2\r\n"
//   row 295 21.31 0.00             -> "295;21,31;0,00\r\n"
#pragma once

#include "informe/reader.h"
#include "informe/sink.h"

namespace informe {

class CsvWriter {
 public:
  CsvWriter(Sink& out, bool decimal_comma);  // writes the header
  void add(const Row& row);

 private:
  Sink& out_;
  char separator_, point_;
};

}  // namespace informe
