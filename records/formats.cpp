#include "records/formats.h"

#include <cstdlib>
#include <cstring>

#include "records/failure.h"
#include "records/field.h"
#include "records/units.h"

namespace records {
namespace {

char* put(char* out, std::string_view s) {
  std::memcpy(out, s.data(), s.size());
  return out + s.size();
}

char* blanks(char* out, int n) {
  std::memset(out, ' ', static_cast<std::size_t>(n));
  return out + n;
}

}  // namespace

void write_list(int unit, std::string_view item) {
  OutUnit& u = start_write(unit, kListIo);
  char* p = u.begin_record(item.size() + 1);
  *p++ = ' ';
  u.end_record(put(p, item));
}

void write_blank_lines(int unit) {
  OutUnit& u = start_write(unit, kFormatBlankLines);
  for (int i = 0; i < 3; ++i) u.end_record(u.begin_record(0));
}

void write_label_value(int unit, std::string_view label, double value, std::string_view tail) {
  OutUnit& u = start_write(unit, kFormatLabelValue);
  char* p = u.begin_record(label.size() + 10 + tail.size());
  p = put(p, label);
  p = render_fixed(p, value, 10, 2);
  u.end_record(put(p, tail));
}

void write_headings(int unit) {
  OutUnit& u = start_write(unit, kFormatHeadings);
  char* p = u.begin_record(50);
  p = put(p, "Momento[KNm]");
  p = blanks(p, 5);
  p = put(p, "Acero As [cm2]");
  p = blanks(p, 5);
  u.end_record(put(p, "Acero As\xB4[cm2]"));
}

char* render_row(char* out, double moment, double as, double asp) {
  // "(5X,F5.0,10X,F5.2,10X,F5.2)": blanks first, then each field's text.
  static constexpr char kBlankRow[kRowWidth + 1] = "                                        ";
  std::memcpy(out, kBlankRow, kRowWidth);
  render_fixed_on_blanks<5, 0>(out + 5, moment);
  render_fixed_on_blanks<5, 2>(out + 20, as);
  render_fixed_on_blanks<5, 2>(out + 35, asp);
  return out + kRowWidth;
}

void write_rows(int unit, const double* moment, const double* as, const double* asp,
                std::size_t n, double scale) {
  // Every row is the same statement: starting it once leaves the same state.
  OutUnit& u = start_write(unit, kFormatRow);
  for (std::size_t i = 0; i < n; ++i)
    u.end_record(render_row(u.begin_record(kRowWidth), moment[i], as[i] * scale, asp[i] * scale));
}

namespace {
StopHandler g_stop_handler = nullptr;
}  // namespace

void set_stop_handler(StopHandler handler) { g_stop_handler = handler; }

void stop() {
  if (g_stop_handler != nullptr) g_stop_handler();
  std::exit(0);
}

}  // namespace records
