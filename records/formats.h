// The output statements of the program, one per format it uses. Each starts
// its statement on the unit (so a failure names this format) and writes its
// records with the platform's line end.
//
//   write_list(6, "abc")                   -> " abc"      (list-directed, one item)
//   write_blank_lines(15)                  -> "", "", ""  ("(/,/)": three empty lines)
//   write_label_value(15, "Ancho de viga     = ", 0.3, "[m]")
//                                          -> "Ancho de viga     =       0.30[m]"
//   write_headings(15)  -> "Momento[KNm]     Acero As [cm2]     Acero As\xB4[cm2]"
//   write_rows(15, {295}, {0.00213149}, {0}, 1, 10000)
//                                          -> "      295.          21.31           0.00"
#pragma once

#include <cstddef>
#include <string_view>

namespace records {

inline constexpr const char* kFormatBlankLines = "(/,/)";
inline constexpr const char* kFormatLabelValue = "(A,F10.2,A)";
inline constexpr const char* kFormatHeadings =
    "('Momento[KNm]',5X,'Acero As [cm2]',5X,'Acero As\xB4[cm2]')";
inline constexpr const char* kFormatRow = "(5X,F5.0,10X,F5.2,10X,F5.2)";

// Width of a table row, without its line end.
inline constexpr int kRowWidth = 40;

void write_list(int unit, std::string_view item);
void write_blank_lines(int unit);
void write_label_value(int unit, std::string_view label, double value, std::string_view tail);
void write_headings(int unit);
// n table rows, as n statements of the row format: the areas are given in m2
// and written times scale.
void write_rows(int unit, const double* moment, const double* as, const double* asp,
                std::size_t n, double scale);

// The row text without the statement: exactly kRowWidth bytes at out.
char* render_row(char* out, double moment, double as, double asp);

// Stops the run with an empty message: nothing is written; the process ends
// with status 0 once the exit hook has disconnected the units.
[[noreturn]] void stop();

// Where stop() goes instead, for a harness that runs the main program
// in-process (it must not return); nullptr restores the normal stop.
using StopHandler = void (*)();
void set_stop_handler(StopHandler handler);

}  // namespace records
