#pragma once

#include <sys/types.h>

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "model/AreaTable.h"
#include "model/Settings.h"
#include "platform/ProcessExit.h"

namespace pyx {

class Platform;

// What start-up hands to the main program.
struct StartUpResult {
  Settings settings;
  std::string areaPath;  // "-P"'s directory with its separator; empty without one
  AreaTable areas;       // at least one area, the first selected
};

// Re-opens the standard input and output on "Com1" (port 1) or "Com2" (port 2);
// returns why when the device cannot be opened.
using ComPortOpener = std::function<std::optional<std::string>(int port)>;

// Where start-up writes: its messages on `out` (the standard output, which a
// COM port may replace), a COM port that cannot be opened on `err`.
struct StartUpStreams {
  std::ostream& out;
  std::ostream& err;
};

// Where start-up looks for the program's own files (the default AREA.DAT and
// PYX-SKIP.LST), in order, and whose files it trusts there besides root's; and
// why the drives file, read before the platform was made, could not be.
struct SetupSearch {
  std::vector<std::string> places;  // setupPlaces()
  uid_t runner = 0;
  std::optional<StartUpError> drivesError;
};

// Who start-up works for. The screen gets the banner, a COM port when "-C"
// asks for one, and empty FILES.BBS files in empty area directories. A batch
// run (a report, adopting orphans) is read by scripts: no banner, "-C" means
// nothing, nothing is created, the areas whose directory is not usable stay in
// the table for the run to report, and start-up errors go to `err`.
enum class StartUpFor { Screen, Batch };

// "--help" (or "-h", "-?") and "--version" anywhere on the command line print
// their text on `out` and end the program with status 0 (ProcessExit);
// otherwise nothing.
void answerHelpOrVersion(const std::vector<std::string>& parameters, std::ostream& out);

// Announces the program, reads the command line (the parameters without the
// program's name), chooses the console, finds the setup files and builds the
// area table. Every start-up error is a plain line on `out` (or `err`), with a
// second line where it is about a drive that is not mapped, and ends the
// program: ProcessExit with status 1. "--help" and "--version" print their
// text and end it with status 0 before anything else happens. Setup files
// passed over are warned of on `err`.
StartUpResult startUp(const std::vector<std::string>& parameters, Platform& platform,
                      const StartUpStreams& streams, const ComPortOpener& openComPort,
                      const SetupSearch& setup, StartUpFor purpose = StartUpFor::Screen);

}  // namespace pyx
