// Start and end of the process around the main program.
#pragma once

namespace records {

// Connects the standard units, installs the handlers for interrupt,
// termination, floating-point exception and abort, and registers the exit
// hook that disconnects every unit.
//
// Each handler writes one line on standard error ("Interrupt", "Killed",
// "Floating Exception", "IOT Trap"), disconnects the units (the results file
// keeps its whole records and is cut to them) and ends the process: status 1
// for an interrupt or a termination, abort (its handler reset first) for the
// other two.
void start_process();

}  // namespace records
