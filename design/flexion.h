// Flexural design of a rectangular reinforced-concrete section, ACI 318-99
// strength method with the equivalent rectangular stress block.
//
// Contract: pure arithmetic on IEEE doubles, every formula evaluated left to
// right in the order written, each operation rounded to double (the build
// uses -ffp-contract=off and no fast-math). The compression-steel stress fs'
// of a non-yielding section is rounded to single precision before it divides.
// Degenerate input (b, d, fc or fy zero, d equal to rec) yields infinities or
// NaNs, never a trap.
//
// Examples (areas in cm2, i.e. the m2 result times 10000, printed to 2 decimals):
//   b=0.30 d=0.45 rec=0.05 fc=21 fy=420 mu=0    -> as=0.00  asmin=4.50, asp untouched
//   b=0.30 d=0.45 rec=0.05 fc=21 fy=420 mu=296  -> as=21.41, asp untouched
//   b=0.30 d=0.45 rec=0.05 fc=21 fy=420 mu=297  -> as=21.49 asp=0.04
//   b=0.30 d=0.45 rec=0.10 fc=21 fy=420 mu=300  -> as=21.72 asp=0.39 (steel does not yield)
#pragma once

#include <cstddef>

// as and asmin are written on every call; asp only when the section needs
// compression steel, otherwise it keeps the caller's value. Results in m2.
void flexionaci31899(const double& b, const double& d, const double& rec, const double& fc,
                     const double& fy, double& as, double& asp, const double& mu, double& asmin);

namespace design {

// Everything of a design that does not depend on the moment. Computing it
// once per section and then calling moment() gives the same bits as
// flexionaci31899 for every moment: the invariant sub-expressions are the
// same operations in the same order.
struct Section {
  double b, d, rec, fc, fy;
  double alpha;     // stress intensity of the rectangular block
  double beta1;     // block depth over neutral-axis depth
  double as1;       // steel of the maximum singly reinforced section, m2
  double mu1;       // its design strength phi*Mn, kN-m
  double asmin;     // minimum tension steel, m2
  double k_single;  // fy * 0.9 * 1000
  double d_single;  // b * alpha * fc
  double k_double;  // fy * 1000 * (d - rec)
  double rho_cy1;   // first term of the ratio at which compression steel yields
};

Section prepare(const double& b, const double& d, const double& rec, const double& fc,
                const double& fy);

// One moment on a prepared section; as and asp follow the rules of
// flexionaci31899 (asp written only for a doubly reinforced section).
void moment(const Section& s, double mu, double& as, double& asp);

// The table kernel: for n moments, as_out and asp_out receive the steel in
// m2, with asp_out 0.0 wherever the section is singly reinforced (the caller
// of the table resets asp before each design).
void table(const Section& s, const double* mu, double* as_out, double* asp_out, std::size_t n);

}  // namespace design
