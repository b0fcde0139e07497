#include "app/main_program.h"

#include <cstddef>

#include "design/flexion.h"
#include "records/formats.h"
#include "records/units.h"

namespace {

using records::kConsoleUnit;
using records::kResultsUnit;

constexpr double kToCm2 = 10000;
constexpr const char* kStars = "***************************************";

// Step 12: rows for mom = mmin, mmin + 1, ... while mom < mmax. The moment is
// accumulated by adding 1.0; the table also ends where adding 1.0 no longer
// changes it (|mom| of 2^53 and above), which would otherwise never end.
void write_table(const design::Section& s, double mmin, double mmax) {
  constexpr std::size_t kBatch = 256;
  double mu[kBatch];
  double as[kBatch];
  double asp[kBatch];
  double mom = mmin;
  bool more = mom < mmax;
  while (more) {
    std::size_t n = 0;
    while (n < kBatch && more) {
      mu[n++] = mom;
      const double next = mom + 1.0;
      more = next != mom && next < mmax;
      mom = next;
    }
    // as and asp start at 0.0 for every moment; asp stays so when the
    // section is singly reinforced.
    design::table(s, mu, as, asp, n);
    records::write_rows(kResultsUnit, mu, as, asp, n, kToCm2);
  }
}

}  // namespace

void MAIN__() {
  double b = 0.0, d = 0.0, rec = 0.0, fc = 0.0, fy = 0.0;
  double mmin = 0.0, mmax = 0.0;
  double as = 0.0, asp = 0.0, asmin = 0.0;

  records::write_list(kConsoleUnit, kStars);
  records::write_list(kConsoleUnit, "***  VIGATRON  ***");
  records::write_list(kConsoleUnit, kStars);
  records::write_list(kConsoleUnit, "            Autor: Equipo VIGATRON");
  records::write_list(kConsoleUnit, "          e-mail: vigatron@example.org");
  records::write_list(kConsoleUnit, "https://vigatron.example.org");
  records::write_list(kConsoleUnit, kStars);
  records::write_blank_lines(kConsoleUnit);
  records::write_list(kConsoleUnit, "Ingresar los datos separados por espacios");
  records::write_list(kConsoleUnit, "en [m]y[MPa]");
  records::write_list(kConsoleUnit, "| ancho b | altura d | recubrimiento | fc | fy |");
  double* const section[] = {&b, &d, &rec, &fc, &fy};
  records::read_list(section, 5);

  records::write_list(kConsoleUnit, "Ingresar el momento minimo y maximo en [KN-m]");
  records::write_list(kConsoleUnit, "separado por espacios.");
  double* const moments[] = {&mmin, &mmax};
  records::read_list(moments, 2);

  records::open_unknown(kResultsUnit, "resultados.txt");
  records::write_label_value(kResultsUnit, "Ancho de viga     = ", b, "[m]");
  records::write_label_value(kResultsUnit, "Altura efectiva d = ", d, "[m]");
  records::write_label_value(kResultsUnit, "Recubrimiento     = ", rec, "[m]");
  records::write_label_value(kResultsUnit, "Resis. Caract. Ho = ", fc, "[MPa]");
  records::write_label_value(kResultsUnit, "Lim. Fluencia As  = ", fy, "[MPa]");
  records::write_blank_lines(kResultsUnit);
  records::write_list(kResultsUnit, "RESULTADOS TABULADOS DE CANTIDAD DE ACERO");
  records::write_list(kResultsUnit, "SEGUN INCREMENTOS PAULATINOS DE MOMENTO:");

  // The minimum steel comes from a design at zero moment; as and asp are
  // not reset for it and their values are not used.
  const double zero = 0.0;
  flexionaci31899(b, d, rec, fc, fy, as, asp, zero, asmin);
  asmin = asmin * kToCm2;
  records::write_label_value(kResultsUnit, "Acero minimo=       ", asmin, "[cm2]");
  records::write_headings(kResultsUnit);
  records::write_list(kResultsUnit, "");

  write_table(design::prepare(b, d, rec, fc, fy), mmin, mmax);

  records::close_keep(kResultsUnit);
  records::stop();
}
