// The calculation sheet: one self-contained HTML page (inline style and
// chart, no script, nothing fetched), lang="es", UTF-8, with a print style
// for A4.
//
//   Memoria de cálculo: flexión, ACI 318-99
//   1. Datos        b, d, d´ [m], f´c, fy [MPa] and the minimum steel [cm²]
//   2. Método       0.75·ρb, φ = 0.9, compression steel and its yield check
//   3. Resultados   the ranges, the first moment with compression steel, the chart
//   4. Tabla        every row up to 2000; past that the first and the last
//                   1000, with a line that says how many are left out and
//                   that the CSV holds them all
//
// HtmlTable takes every row of the table in order and keeps only the rows
// the page shows, so its memory is bounded for any table.
//   HtmlTable t(3, 3); add 295 21.31 0.00; 296 ***** nan; 297 21.49 0.04
//     -> "<tr><td>295</td><td>21.31</td><td>0.00</td></tr>"
//        "<tr><td>296</td><td class=\"sv\">sin valor</td><td class=\"sv\">sin valor</td></tr>"
//        "<tr class=\"inicio-compresion\"><td>297</td>...</tr>"
#pragma once

#include <cstdint>
#include <string>

#include "informe/reader.h"
#include "informe/summary.h"

namespace informe {

class HtmlTable {
 public:
  static constexpr std::uint64_t kWhole = 2000;  // rows shown whole up to this
  static constexpr std::uint64_t kEachEnd = 1000;

  HtmlTable(std::uint64_t total_rows, std::uint64_t compression_row);
  void add(const Row& row);

  // The <tbody> rows: the first ones, the line of rows left out, the last ones.
  std::string rows(const std::string& csv_name) const;
  std::uint64_t left_out() const { return total_ > kWhole ? total_ - 2 * kEachEnd : 0; }

 private:
  std::uint64_t total_, compression_row_;
  std::uint64_t index_ = 0;
  std::string first_, last_;
  Value first_left_out_, last_left_out_;
};

struct PageNames {
  std::string input;  // the results file, as its name shows
  std::string csv;    // the CSV beside the page
};

std::string html_page(const Head& head, const Summary& summary, const std::string& svg,
                      const HtmlTable& table, const PageNames& names);

}  // namespace informe
