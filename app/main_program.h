// The main program: one run is one calculation. It shows the banner and asks
// for the section (b d rec fc fy) and the moment range (mmin mmax), then
// writes resultados.txt: the data echo, the minimum steel and one row per
// moment mmin, mmin + 1, ... while it stays below mmax.
#pragma once

void MAIN__();
