// What the real program shows and writes, byte for byte, for the end-to-end
// tests.
#pragma once

#include <cstddef>
#include <string>

#include "app/program_records.h"

namespace expect {

// A table row with its line feed, and the records before the first row.
inline constexpr std::size_t kRowBytes = vigatron::kRow.width() + 1;
inline constexpr std::size_t kHeadLines = vigatron::kHeadRecords;

// Console records C1 to C11: the banner and the first prompt.
inline const std::string kFirstPrompt =
    " ***************************************\n"
    " ***  VIGATRON  ***\n"
    " ***************************************\n"
    "             Autor: Equipo VIGATRON\n"
    "           e-mail: vigatron@example.org\n"
    " https://vigatron.example.org\n"
    " ***************************************\n"
    "\n\n\n"
    " Ingresar los datos separados por espacios\n"
    " en [m]y[MPa]\n"
    " | ancho b | altura d | recubrimiento | fc | fy |\n";

// C12 and C13.
inline const std::string kSecondPrompt =
    " Ingresar el momento minimo y maximo en [KN-m]\n"
    " separado por espacios.\n";

inline const std::string kConsole = kFirstPrompt + kSecondPrompt;

// The results of the sample section 0.30 0.45 0.05 21 420 up to the
// headings, then the rows for 295 300.
inline const std::string kSampleHead =
    "Ancho de viga     =       0.30[m]\n"
    "Altura efectiva d =       0.45[m]\n"
    "Recubrimiento     =       0.05[m]\n"
    "Resis. Caract. Ho =      21.00[MPa]\n"
    "Lim. Fluencia As  =     420.00[MPa]\n"
    "\n\n\n"
    " RESULTADOS TABULADOS DE CANTIDAD DE ACERO\n"
    " SEGUN INCREMENTOS PAULATINOS DE MOMENTO:\n"
    "Acero minimo=             4.50[cm2]\n"
    "Momento[KNm]     Acero As [cm2]     Acero As\xB4[cm2]\n"
    " \n";

inline const std::string kSampleRows =
    "      295.          21.31           0.00\n"
    "      296.          21.41           0.00\n"
    "      297.          21.49           0.04\n"
    "      298.          21.55           0.11\n"
    "      299.          21.62           0.18\n";

inline const std::string kSample = kSampleHead + kSampleRows;

inline const std::string kSampleInput = "0.30 0.45 0.05 21 420\n295 300\n";

inline const std::string kOld = "an older resultados.txt\nthat must stay as it is\n";

// The four-line failure report.
inline std::string report(const std::string& cause, const std::string& unit,
                          const std::string& format, const std::string& direction) {
  return cause + "\napparent state: unit " + unit + "\nlast format: " + format + "\nlately " +
         direction + " sequential formatted external IO\n";
}

inline std::string input_report(const std::string& cause) {
  return report(cause, "5 (unnamed)", "list io", "reading");
}

inline const std::string kInvalid = input_report("invalid number: incomprehensible list input");
inline const std::string kExponent = input_report("exponent field: incomprehensible list input");
inline const std::string kRepeat =
    input_report("bad repetition count: incomprehensible list input");
inline const std::string kListIn = input_report("list in: end of file");
inline const std::string kReadStart = input_report("read start: end of file");

}  // namespace expect
