/*
 * Turns the command line into the settings, area table and area path the program runs with, or
 * ends the program with a message and a status. startUp answers help and version requests first,
 * then hands the parameters to a StartUpRun used for that call alone. Its start() sets defaults,
 * reads the parameters in order through a table of handlers, looks for the setup files the options
 * did not name, and builds the area table last. The handlers share result_ and two flags that tell
 * an option given from one left out. A StartUpError thrown on the way is printed in run() and
 * becomes exit status 1.
 */
#include "frame/StartUp.h"

#include <algorithm>
#include <array>
#include <optional>
#include <ostream>
#include <string_view>
#include <utility>

#include "areas/BuildAreaTable.h"
#include "areas/TypedPath.h"
#include "platform/NamedFile.h"
#include "platform/Platform.h"
#include "platform/ProcessExit.h"
#include "platform/SetupFiles.h"
#include "screen/Banner.h"
#include "screen/Layout.h"
#include "text/Strings.h"

namespace pyx {

namespace {

constexpr std::string_view kWarning = "Pre-Alpha version for testing ONLY, make backups please!";
constexpr std::string_view kAreaDat = "AREA.DAT";
constexpr std::string_view kSkipList = "PYX-SKIP.LST";
constexpr std::string_view kUtf8 = "--utf8";
// "-h" and "-?" are no options of the program's own; they ask for the usage
// as they do of most Linux programs.
constexpr std::array<std::string_view, 4> kHelp = {"--help", "-h", "-H", "-?"};

constexpr std::string_view kSizeOption = "--size=";
// Up to three digits each: no terminal is wider or taller.
constexpr std::size_t kSizeDigits = 3;

// The numbers told here are kept elsewhere in the code: the default of 5 columns in start(), the
// range 3 to 8 in columnsOption, the least size in sizeOption. A change there needs one here too.
constexpr std::string_view kUsage =
    "Usage: pyx [-A<path>] [-C<n>] [-K<n>] [-P<directory>] [--utf8]\n"
    "           [--size=<columns>x<rows>]\n"
    "       pyx [-A<path>] [-P<directory>] --report[=tsv|=json]\n"
    "       pyx [-A<path>] [-P<directory>] --adopt-diz [--dry-run]\n"
    "       pyx [-A<path>] [-P<directory>] --dupes[=tsv|=json]\n"
    "\n"
    "  -A<path>       AREA.DAT, or the directory holding it (default: the first\n"
    "                 AREA.DAT of the setup directories below)\n"
    "  -C<n>          console: 0 local screen, 1 ANSI on Com1, 2 ANSI on Com2,\n"
    "                 9 ANSI on the standard output\n"
    "  -K<n>          columns of the area menu, 3 to 8 (default 5)\n"
    "  -P<directory>  the area to work on; the area menu is not shown at start-up\n"
    "  --utf8         the ANSI modes send their characters in UTF-8 instead of\n"
    "                 CP437, for a UTF-8 terminal, ssh or telnet client\n"
    "  --size=<columns>x<rows>\n"
    "                 the local screen's size, at least 80x25, at the top left of a\n"
    "                 larger terminal (default: the whole terminal); --size=80x25\n"
    "                 keeps the 80 x 25 screen. The ANSI modes are always 80 x 25.\n"
    "  --report[=tsv|=json]\n"
    "                 no screen: one row per area (or the one -P names) of its files\n"
    "                 listed, present, offline and orphan, text lines and bytes, then\n"
    "                 a total; status 3 when an area has offline or orphan files or\n"
    "                 cannot be read, else 0. Writes nothing.\n"
    "  --adopt-diz [--dry-run]\n"
    "                 no screen: every orphan that is an archive holding a FILE_ID.DIZ\n"
    "                 (or DESC.SDI) gets a line in FILES.BBS, its description the DIZ\n"
    "                 text; --dry-run prints what would be added and writes nothing\n"
    "  --dupes[=tsv|=json]\n"
    "                 no screen: the names that stand in more than one area (in any\n"
    "                 case) and the files of equal contents (one size, one SHA-256);\n"
    "                 status 3 when there are any, else 0. Writes nothing.\n"
    "  -h, -?, --help this text\n"
    "  --version      the program's name and version\n"
    "\n"
    "Options are taken in either case, their values glued to them; the last one wins.\n"
    "AREA.DAT, PYX-SKIP.LST and drives are each looked for in the program's\n"
    "directory, then in $XDG_CONFIG_HOME/pyx/ (~/.config/pyx/), then in /etc/pyx/.\n"
    "Drive X: is the directory named by PYX_DRIVE_X, or by a line \"X: /directory\"\n"
    "of drives. Com1 and Com2 are /dev/ttyS0 and /dev/ttyS1, or the devices named\n"
    "by PYX_COM1 and PYX_COM2, or by lines \"COM1: /dev/ttyUSB0\" of drives.\n";

struct ColumnWidth {
  int columns;
  int width;
};

// The area menu's column width for each column count it can have.
constexpr std::array<ColumnWidth, 6> kColumnWidths{
    {{3, 25}, {4, 20}, {5, 16}, {6, 14}, {7, 12}, {8, 10}}};

// Plain ranges rather than the C library's test, so that the locale has no say in what counts as a
// drive letter.
bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// "a, b and c".
std::string listed(const std::vector<std::string>& texts) {
  std::string list;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    // Two texts give "a and b", a single one stands alone, and no texts give an empty string.
    if (i > 0) list += i + 1 == texts.size() ? " and " : ", ";
    list += texts[i];
  }
  return list;
}

// The found row is used without a check for none, so the count must stand in kColumnWidths. It
// does: the default is 5, and columnsOption clamps to 3 to 8. A wider range there needs new rows
// in the table first.
int columnWidthFor(int columns) {
  const auto* row = std::find_if(kColumnWidths.begin(), kColumnWidths.end(),
                                 [&](const ColumnWidth& c) { return c.columns == columns; });
  return row->width;
}

// Good for one run. It keeps references to its arguments, so it must not outlive the call that
// made it, and start() moves result_ out at the end.
class StartUpRun {
 public:
  StartUpRun(Platform& platform, const StartUpStreams& streams, const ComPortOpener& openComPort,
             const SetupSearch& setup, StartUpFor purpose)
      : platform_(platform),
        streams_(streams),
        openComPort_(openComPort),
        setup_(setup),
        batch_(purpose == StartUpFor::Batch),
        messages_(batch_ ? &streams.err : &streams.out) {}

  StartUpResult run(const std::vector<std::string>& parameters);

 private:
  StartUpResult start(const std::vector<std::string>& parameters);
  // One line of start-up's messages. On a COM device a line ends in CR LF, as
  // a remote terminal needs; the standard output keeps LF alone.
  void writeLine(std::string_view text);
  // What the error's second line says, if anything.
  std::string noteFor(const StartUpError& error);
  std::string defaultAreaDat();
  using OptionHandler = void (StartUpRun::*)(std::string_view typed, std::string_view value);
  struct Option {
    std::string_view letters;  // the parameter's first two characters, upper-cased
    OptionHandler handler;
  };
  static const std::array<Option, 4> kOptions;

  void readParameter(const std::string& typed);
  void areaDatOption(std::string_view typed, std::string_view value);
  void consoleOption(std::string_view typed, std::string_view value);
  void pathOption(std::string_view typed, std::string_view value);
  void columnsOption(std::string_view typed, std::string_view value);
  // Not in the handlers' form: readParameter calls it directly, since the option is known by a
  // longer prefix than two letters.
  void sizeOption(std::string_view value);
  void openCom(ConsoleMode mode, int port);

  Platform& platform_;
  const StartUpStreams& streams_;
  const ComPortOpener& openComPort_;
  const SetupSearch& setup_;
  // Declared before messages_, whose initialiser reads it: members are initialised in the order of
  // their declaration.
  const bool batch_;
  std::ostream*
      messages_;  // where start-up's lines go: the standard output, or error for a batch run
  StartUpResult result_;
  std::string_view lineEnd_ = "\n";
  // A flag and not a test for an empty path: "-A" with nothing after it counts as given, and then
  // no default is looked for.
  bool areaDatGiven_ = false;
  bool consoleGiven_ = false;
};

// Letters are compared with the first two characters of the upper-cased parameter, so a new row
// needs exactly two, in upper case.
const std::array<StartUpRun::Option, 4> StartUpRun::kOptions{{
    {"-A", &StartUpRun::areaDatOption},
    {"-C", &StartUpRun::consoleOption},
    {"-P", &StartUpRun::pathOption},
    {"-K", &StartUpRun::columnsOption},
}};

StartUpResult StartUpRun::run(const std::vector<std::string>& parameters) {
  try {
    return start(parameters);
  } catch (const StartUpError& error) {
    // Written with the line end in force by now: where "-C1" stood before the option that failed,
    // the port is already open and the message ends in CR LF.
    writeLine(error.message);
    if (const std::string note = noteFor(error); !note.empty()) writeLine(note);
    messages_->flush();
    throw ProcessExit{1};
  }
}

void StartUpRun::writeLine(std::string_view text) { *messages_ << text << lineEnd_; }

std::string StartUpRun::noteFor(const StartUpError& error) {
  // A note the error brought along wins over the drive hint.
  if (!error.note.empty()) return error.note;
  for (const std::string& path : error.paths) {
    const bool onDrive = path.size() >= 2 && path[1] == ':' && isAsciiLetter(path[0]);
    // Only the first path on an unmapped drive is told: for "q:\files\" the hint names drive Q:
    // and PYX_DRIVE_Q. A path without a drive letter, or on a mapped drive, gives none.
    if (onDrive && !platform_.driveMapped(path[0])) {
      const char letter = upperChar(path[0]);
      return std::string("drive ") + letter + ": is not mapped: set PYX_DRIVE_" + letter +
             " or add it to ~/.config/pyx/drives";
    }
  }
  return {};
}

// The first AREA.DAT of the setup directories that may be trusted.
std::string StartUpRun::defaultAreaDat() {
  if (auto found = findSetupFile(setup_.places, kAreaDat, streams_.err, setup_.runner)) {
    return std::move(*found);
  }
  // Uses programDir, which start() must have set before this is called.
  StartUpError missing{result_.settings.programDir + std::string(kAreaDat) + " not found!"};
  // With a single setup directory the message has no second line of its own; with more, the note
  // lists them all.
  if (setup_.places.size() > 1) {
    missing.note = std::string(kAreaDat) + " is looked for in " + listed(setup_.places) +
                   "; -A names it anywhere";
  }
  throw missing;
}

StartUpResult StartUpRun::start(const std::vector<std::string>& parameters) {
  Settings& settings = result_.settings;
  // Stays in force for a "-C" whose character is none of 0, 1, 2 and 9. Without any "-C" the mode
  // becomes Local further down.
  settings.consoleMode = ConsoleMode::AnsiStdout;
  settings.columns = 5;
  settings.columnWidth = 16;
  settings.pathGiven = false;
  result_.areaPath.clear();

  // A batch run shows no banner; its messages_ is the error stream, which so carries errors alone.
  if (!batch_) {
    writeLine(kBanner);
    writeLine(kWarning);
    writeLine("");
  }
  // Before any option: without the drives file the ports are not known either.
  if (setup_.drivesError) throw *setup_.drivesError;

  settings.programDir = platform_.programDir();
  if (parameters.empty()) {
    settings.consoleMode = ConsoleMode::Local;
  } else {
    for (const auto& parameter : parameters) readParameter(parameter);
    // Worked out after the loop, when the last "-K" has won.
    settings.columnWidth = columnWidthFor(settings.columns);
  }
  if (!areaDatGiven_) settings.areaDatPath = defaultAreaDat();
  if (auto skipList = findSetupFile(setup_.places, kSkipList, streams_.err, setup_.runner)) {
    // Keeps the directory with its slash: "/etc/pyx/PYX-SKIP.LST" gives "/etc/pyx/". Without a
    // slash, rfind gives npos, npos + 1 wraps to 0, and the directory is empty.
    settings.skipListDir = skipList->substr(0, skipList->rfind('/') + 1);
  }

  AreaTableOptions tableOptions;
  if (batch_) tableOptions = {.makeEmptyLists = false, .keepUnusable = true};
  result_.areas = buildAreaTable(platform_, settings.areaDatPath, tableOptions);
  const auto areaCount = result_.areas.count();
  // No more columns than areas. The width stays that of the count asked for: "-K7" with 4 areas
  // gives 4 columns of width 12. cmp_greater compares rightly even where one side is signed and
  // the other is not.
  if (std::cmp_greater(settings.columns, areaCount)) settings.columns = static_cast<int>(areaCount);
  if (!consoleGiven_) settings.consoleMode = ConsoleMode::Local;
  streams_.out.flush();
  // A member is not moved by a plain return, so the move is spelled out; result_ is not to be read
  // after it.
  return std::move(result_);
}

void StartUpRun::readParameter(const std::string& typed) {
  // The two long options are tested before the table, where both would have the letters "--" and
  // match no row.
  if (typed == kUtf8) {
    result_.settings.ansiCharset = AnsiCharset::Utf8;
    return;
  }
  if (typed.starts_with(kSizeOption)) {
    sizeOption(std::string_view(typed).substr(kSizeOption.size()));
    return;
  }
  const std::string upper = UpperCase(typed);
  const std::string_view letters = std::string_view(upper).substr(0, 2);
  // A parameter that matches no row is passed over without a message. The batch options, such as
  // "--report", come through here in a batch run and rely on that.
  for (const auto& option : kOptions) {
    // The handler gets the parameter twice: as typed with its two letters, and the upper-cased
    // rest cut to kMaxAreaPath. A match means two characters are there, so the substr(2) below
    // cannot throw.
    if (option.letters == letters) {
      (this->*option.handler)(typed, clip(std::string_view(upper).substr(2), kMaxAreaPath));
      return;
    }
  }
}

void StartUpRun::areaDatOption(std::string_view /*typed*/, std::string_view value) {
  areaDatGiven_ = true;
  Settings& settings = result_.settings;
  settings.areaDatPath = value;
  if (value.empty()) return;  // the table builder reports the empty path
  // The value is tried as a file first, and only then as a directory holding AREA.DAT.
  if (namedFileExists(platform_, value)) return;
  // A name cut to fit 80 characters would be some other file.
  const std::string directory = withSeparator(value);
  const std::string candidate = directory + std::string(kAreaDat);
  if (candidate.size() > kMaxAreaPath || !namedFileExists(platform_, candidate)) {
    // The directory goes along as a path too, so that noteFor can tell of a drive that is not
    // mapped.
    throw StartUpError{"AREA.DAT not found in " + directory + " !", {directory}};
  }
  settings.areaDatPath = candidate;
}

void StartUpRun::consoleOption(std::string_view typed, std::string_view /*value*/) {
  // A batch run has no console: the standard streams stay where the caller
  // put them.
  if (batch_) return;
  // Set before the character is looked at, so that an unknown one still keeps start() from
  // choosing Local.
  consoleGiven_ = true;
  // Only the first character after the letters counts: "-C12" is read as "-C1".
  const char choice = typed.size() > 2 ? typed[2] : '\0';
  switch (choice) {
    case '0':
      result_.settings.consoleMode = ConsoleMode::Local;
      break;
    case '1':
      openCom(ConsoleMode::Com1, 1);
      break;
    case '2':
      openCom(ConsoleMode::Com2, 2);
      break;
    case '9':
      result_.settings.consoleMode = ConsoleMode::AnsiStdout;
      break;
    default:
      break;
  }
}

void StartUpRun::openCom(ConsoleMode mode, int port) {
  result_.settings.consoleMode = mode;
  // What has been written so far belongs to the old standard output.
  streams_.out.flush();
  // The opener answers with a reason when it fails and with nothing when the port is open. The
  // reason goes to the error stream, and the exit skips run()'s own message.
  if (auto reason = openComPort_(port)) {
    streams_.err << *reason << '\n';
    streams_.err.flush();
    throw ProcessExit{1};
  }
  // Changed only once the port is open; the lines after this go to the remote terminal.
  lineEnd_ = "\r\n";
}

// Only the length of upperValue is used: it has been cut to kMaxAreaPath already, and the typed
// text is cut to match.
void StartUpRun::pathOption(std::string_view typed, std::string_view upperValue) {
  result_.settings.pathGiven = true;
  // Upper-cased, but the directory as typed wins where it exists.
  const std::string value = typedDirectoryText(platform_, clip(typed.substr(2), upperValue.size()));
  result_.areaPath = value;
  if (value.empty()) return;  // the current directory
  // Cutting the appended backslash off again to fit 80 characters would name
  // the parent directory and a prefix of the names in it.
  const std::string directory = withSeparator(value);
  // Made once for two refusals: a path too long with its separator, and a directory that cannot be
  // opened or in which "*.*" finds nothing.
  const StartUpError notFound{"Directory " + directory + " not found!", {directory}};
  if (directory.size() > kMaxAreaPath) throw notFound;
  const auto opened = platform_.openDirectory(directory);
  if (!opened || platform_.findAny(*opened, "*.*") != SearchStatus::Found) throw notFound;
  // The area the sysop named is one whose files links may lead to.
  platform_.allowReadsUnder(*opened);
  result_.areaPath = directory;
}

void StartUpRun::columnsOption(std::string_view typed, std::string_view /*value*/) {
  const char digit = typed.size() > 2 ? typed[2] : '0';
  // Anything but a digit counts as 0 and so ends at 3, as "-K" alone does. "-K9" gives 8, and
  // "-K12" gives 3, since only the 1 is read.
  const int asked = digit >= '0' && digit <= '9' ? digit - '0' : 0;
  result_.settings.columns = std::clamp(asked, 3, 8);
}

// Reads "COLUMNSxROWS" (the x in either case) of the smallest screen or more.
void StartUpRun::sizeOption(std::string_view value) {
  // A batch run has no screen.
  if (batch_) return;
  const auto number = [](std::string_view digits) -> std::optional<int> {
    // At most three digits keep n at 999 or below, so the sum cannot overflow. Signs and spaces
    // are refused as no digits.
    if (digits.empty() || digits.size() > kSizeDigits) return std::nullopt;
    int n = 0;
    for (const char c : digits) {
      if (c < '0' || c > '9') return std::nullopt;
      n = n * 10 + (c - '0');
    }
    return n;
  };
  const std::size_t x = value.find_first_of("xX");
  const auto columns = number(value.substr(0, x));
  // Without an x, x + 1 would wrap to 0 and the whole value be read again as rows: "100" would
  // pass as 100x100.
  const auto rows = x == std::string_view::npos ? std::nullopt : number(value.substr(x + 1));
  // Layout takes rows first, the option columns first: "132x43" becomes Layout{43, 132}. "79x25"
  // is refused as too narrow.
  if (!columns || !rows || !Layout{*rows, *columns}.holds(kStandardLayout)) {
    throw StartUpError{"Screen size " + std::string(value) +
                       " not understood: --size=<columns>x<rows>, at least 80x25"};
  }
  // Set only when both numbers hold. A column count above 0 is what makes runOnConsole use a fixed
  // size.
  result_.settings.screenColumns = *columns;
  result_.settings.screenRows = *rows;
}

}  // namespace

// Parameters must match exactly, case included, and the first match decides. It returns only when
// there is none; otherwise it leaves by ProcessExit with status 0.
void answerHelpOrVersion(const std::vector<std::string>& parameters, std::ostream& out) {
  for (const auto& parameter : parameters) {
    if (std::find(kHelp.begin(), kHelp.end(), parameter) != kHelp.end()) {
      out << kBanner << '\n' << '\n' << kUsage;
      out.flush();
      throw ProcessExit{0};
    }
    if (parameter == "--version") {
      out << kBanner << '\n';
      out.flush();
      throw ProcessExit{0};
    }
  }
}

StartUpResult startUp(const std::vector<std::string>& parameters, Platform& platform,
                      const StartUpStreams& streams, const ComPortOpener& openComPort,
                      const SetupSearch& setup, StartUpFor purpose) {
  // Before the run is made, so that a help request opens no port and needs no AREA.DAT, whatever
  // other options stand beside it.
  answerHelpOrVersion(parameters, streams.out);
  return StartUpRun(platform, streams, openComPort, setup, purpose).run(parameters);
}

}  // namespace pyx
