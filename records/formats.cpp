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
  out = blanks(out, 5);
  out = render_fixed(out, moment, 5, 0);
  out = blanks(out, 10);
  out = render_fixed(out, as, 5, 2);
  out = blanks(out, 10);
  return render_fixed(out, asp, 5, 2);
}

void write_row(int unit, double moment, double as, double asp) {
  OutUnit& u = start_write(unit, kFormatRow);
  u.end_record(render_row(u.begin_record(kRowWidth), moment, as, asp));
}

void stop() { std::exit(0); }

}  // namespace records
