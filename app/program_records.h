// Every record the program shows and writes, described once. The main
// program writes with these descriptions and a reader of resultados.txt
// matches its lines against them, so the two cannot disagree.
//
// Console (unit 6), in order (_ is a blank):
//   kBanner         "_***************************************"       C1, C3, C7
//                   "_***  VIGATRON  ***"                             C2
//                   "_            Autor: Equipo VIGATRON"             C4
//                   "_          e-mail: vigatron@example.org"         C5
//                   "_https://vigatron.example.org"                   C6
//   kEmptyLines     "", "", ""                                        C8, "(/,/)"
//   kSectionPrompt  "_Ingresar los datos separados por espacios"      C9
//                   "_en [m]y[MPa]"                                   C10
//                   "_| ancho b | altura d | recubrimiento | fc | fy |"  C11
//   kMomentPrompt   "_Ingresar el momento minimo y maximo en [KN-m]"  C12
//                   "_separado por espacios."                         C13
//
// resultados.txt (unit 15), for the section 0.30 0.45 0.05 21 420:
//   kWidthData      "Ancho de viga     =       0.30[m]"               b
//   kDepthData      "Altura efectiva d =       0.45[m]"               d
//   kCoverData      "Recubrimiento     =       0.05[m]"               rec
//   kConcreteData   "Resis. Caract. Ho =      21.00[MPa]"             fc
//   kSteelData      "Lim. Fluencia As  =     420.00[MPa]"             fy
//                   (kData: the five in this order)
//   kEmptyLines     "", "", ""
//   kTitles         "_RESULTADOS TABULADOS DE CANTIDAD DE ACERO"
//                   "_SEGUN INCREMENTOS PAULATINOS DE MOMENTO:"
//   kMinimumSteel   "Acero minimo=             4.50[cm2]"
//   kHeadings       "Momento[KNm]     Acero As [cm2]     Acero As\xB4[cm2]"
//   kBeforeRows     "_"
//   kRow            "      295.          21.31           0.00"        moment, As, As' (cm2)
#pragma once

#include <array>
#include <cstddef>

#include "records/layout.h"

namespace vigatron {

using records::blanks;
using records::fixed;
using records::item;
using records::ListRecord;
using records::slash;
using records::text;

inline constexpr int kResultsUnit = 15;
inline constexpr const char kResultsName[] = "resultados.txt";

inline constexpr std::string_view kStars = "***************************************";

inline constexpr ListRecord kBanner[] = {
    {kStars},
    {"***  VIGATRON  ***"},
    {kStars},
    {"            Autor: Equipo VIGATRON"},
    {"          e-mail: vigatron@example.org"},
    {"https://vigatron.example.org"},
    {kStars},
};

// Three empty records, on the console after the banner and in the file
// after the data.
inline constexpr auto kEmptyLines = records::layout(slash(), slash());

inline constexpr ListRecord kSectionPrompt[] = {
    {"Ingresar los datos separados por espacios"},
    {"en [m]y[MPa]"},
    {"| ancho b | altura d | recubrimiento | fc | fy |"},
};

inline constexpr ListRecord kMomentPrompt[] = {
    {"Ingresar el momento minimo y maximo en [KN-m]"},
    {"separado por espacios."},
};

// The data as read: b, d, rec, fc, fy.
inline constexpr auto kWidthData = records::layout(item("Ancho de viga     = "), fixed(10, 2), item("[m]"));
inline constexpr auto kDepthData = records::layout(item("Altura efectiva d = "), fixed(10, 2), item("[m]"));
inline constexpr auto kCoverData = records::layout(item("Recubrimiento     = "), fixed(10, 2), item("[m]"));
inline constexpr auto kConcreteData =
    records::layout(item("Resis. Caract. Ho = "), fixed(10, 2), item("[MPa]"));
inline constexpr auto kSteelData = records::layout(item("Lim. Fluencia As  = "), fixed(10, 2), item("[MPa]"));

// The same five in the order of the file, for a reader.
inline constexpr std::array kData = {kWidthData, kDepthData, kCoverData, kConcreteData, kSteelData};

inline constexpr ListRecord kTitles[] = {
    {"RESULTADOS TABULADOS DE CANTIDAD DE ACERO"},
    {"SEGUN INCREMENTOS PAULATINOS DE MOMENTO:"},
};

inline constexpr auto kMinimumSteel =
    records::layout(item("Acero minimo=       "), fixed(10, 2), item("[cm2]"));

// The acute accent of As' is the single byte 0xB4 (ISO 8859-1, Windows-1252).
inline constexpr auto kHeadings =
    records::layout(text("Momento[KNm]"), blanks(5), text("Acero As [cm2]"), blanks(5),
                    text("Acero As\xB4[cm2]"));

// A list-directed item of length zero: a record holding one blank.
inline constexpr ListRecord kBeforeRows{""};

// One table row: the moment in kN-m, then As and As' in cm2.
inline constexpr auto kRow =
    records::layout(blanks(5), fixed(5, 0), blanks(10), fixed(5, 2), blanks(10), fixed(5, 2));

// Records of resultados.txt before the first row.
inline constexpr std::size_t kHeadRecords = kData.size() + kEmptyLines.records() +
                                            std::size(kTitles) + kMinimumSteel.records() +
                                            kHeadings.records() + kBeforeRows.records();

// Lengths fixed by the file's readers.
static_assert(kWidthData.width() == 33 && kDepthData.width() == 33 && kCoverData.width() == 33);
static_assert(kConcreteData.width() == 35 && kSteelData.width() == 35);
static_assert(kMinimumSteel.width() == 35);
static_assert(kHeadings.width() == 50);
static_assert(kRow.width() == 40);
static_assert(kHeadRecords == 13);
static_assert(kSectionPrompt[2].item.size() == 48);

}  // namespace vigatron
