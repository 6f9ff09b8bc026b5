/*
 * Adopts orphans area by area: planAdoption decides what each area gets, adoptInArea prints that
 * plan and, unless this is a dry run, appends the lines to the area's list. Totals runs through
 * all the areas and gives the closing line and the exit status. One list that could not be written
 * doesn't stop the run; it only turns the status into kStatusListNotWritten.
 */
#include <array>
#include <ostream>
#include <string_view>

#include "batch/AdoptDiz.h"
#include "batch/BatchRun.h"
#include "batch/OutputText.h"
#include "batch/Progress.h"
#include "platform/FileFailure.h"

namespace pyx {

namespace {

struct OutcomeText {
  OrphanOutcome outcome;
  std::string_view text;
};

// Why an orphan was left alone, as the output names it.
constexpr std::array<OutcomeText, 6> kLeftAlone{{
    {OrphanOutcome::NoDiz, "no FILE_ID.DIZ"},
    {OrphanOutcome::NotArchive, "not an archive"},
    {OrphanOutcome::Damaged, "damaged archive"},
    {OrphanOutcome::TooLarge, "skipped: too large to read"},
    {OrphanOutcome::NameNotListable, "a name FILES.BBS cannot list"},
    {OrphanOutcome::Unopened, "cannot be opened"},
}};

std::string_view leftAloneText(OrphanOutcome outcome) {
  for (const OutcomeText& row : kLeftAlone) {
    if (row.outcome == outcome) return row.text;
  }
  // Reached for an outcome without a row, such as Adopted, which printOrphans deals with before it
  // asks.
  return {};
}

struct Totals {
  std::size_t adopted = 0;
  std::size_t left = 0;
  std::size_t areas = 0;  // that gained lines
  bool notWritten = false;
};

void printOrphans(std::ostream& out, const AreaAdoption& adoption) {
  for (const OrphanResult& orphan : adoption.orphans) {
    if (orphan.outcome == OrphanOutcome::Adopted) {
      // One adopted file may take several lines of the list.
      for (const std::string& line : orphan.lines) out << "  + " << shownText(line) << '\n';
      continue;
    }
    out << "  - " << shownText(orphan.name) << ": " << leftAloneText(orphan.outcome);
    if (!orphan.reason.empty()) out << " (" << shownText(orphan.reason) << ')';
    out << '\n';
  }
}

std::string plural(std::size_t n, std::string_view one, std::string_view many) {
  return std::to_string(n) + " " + std::string(n == 1 ? one : many);
}

// One area: what it gets, said, then written unless this is a dry run.
void adoptInArea(const BatchRun& run, const AreaAdoption& adoption, bool dryRun, Totals& totals) {
  const std::string& path = adoption.path;
  if (!adoption.error.empty()) {
    // Returns before the totals, so an area with an error adds nothing to the orphans left alone.
    run.out << shownText(path) << ": " << adoption.error << ", nothing adopted\n";
    return;
  }
  if (adoption.orphans.empty()) return;
  run.out << shownText(path) << '\n';
  printOrphans(run.out, adoption);
  std::size_t adopted = adoption.adopted();
  // Of 5 orphans with 3 to adopt, 2 are left. If the write then finds one of the 3 listed already,
  // adopted falls to 2 and left rises to 3, so the sum stays 5.
  totals.left += adoption.orphans.size() - adopted;
  if (adopted == 0) return;
  if (dryRun) {
    run.out << "  " << plural(adopted, "file", "files") << " would be added to FILES.BBS\n";
  } else {
    const ListAppend written = appendToList(run.platform, adoption.directory, adoption.newLines());
    if (!written.installed()) {
      // A failure or a refusal has details for the error stream; with neither, the list kept
      // changing under the write.
      if (written.failure || !written.refusal.empty()) {
        run.out << "  nothing added: FILES.BBS could not be written\n";
        run.err << "pyx: " << written.message("Not written") << '\n';
      } else {
        run.out << "  nothing added: another program kept changing FILES.BBS\n";
      }
      totals.notWritten = true;
      // Nothing was added, so the planned files count as left too.
      totals.left += adopted;
      return;
    }
    // Files another program listed since the area was read keep its lines.
    for (const std::string& name : written.listedMeanwhile) {
      run.out << "  - " << shownText(name) << ": listed by another program meanwhile\n";
    }
    adopted -= written.listedMeanwhile.size();
    totals.left += written.listedMeanwhile.size();
    run.out << "  " << plural(adopted, "file", "files") << " added to FILES.BBS\n";
    if (written.outcome == ReplaceOutcome::ChangedMeanwhile) {
      run.out << "  another program changed FILES.BBS meanwhile: what it left is FILES.BAK\n";
    }
    // The lines are in the list here, so the files still count as adopted and the exit status
    // stays as it was.
    if (written.failure) {
      run.err << "pyx: " << failureMessage("Written, but not synced", *written.failure) << '\n';
    }
  }
  totals.adopted += adopted;
  // adopted can be 0 by now, if another program listed each of the files first; such an area
  // gained no lines.
  if (adopted > 0) ++totals.areas;
}

}  // namespace

int runAdoptDiz(const BatchRun& run, bool dryRun) {
  Totals totals;
  Progress progress(run.err, run.progressShown, run.areaPaths.size());
  for (std::size_t i = 0; i < run.areaPaths.size(); ++i) {
    progress.area(i + 1);
    const AreaAdoption adoption = planAdoption(run.platform, run.skipList, run.areaPaths[i],
                                               dryRun ? Leftovers::Keep : Leftovers::Erase);
    // The progress line and the output may share a terminal.
    progress.finish();
    adoptInArea(run, adoption, dryRun, totals);
    // Puts the area's output on the terminal before the next progress line is written to the other
    // stream.
    if (run.progressShown) run.out.flush();
  }
  progress.finish();
  run.out << (dryRun ? "Dry run, nothing written: " : "") << plural(totals.adopted, "file", "files")
          << (dryRun ? " would be adopted in " : " adopted in ")
          << plural(totals.areas, "area", "areas") << ", "
          << plural(totals.left, "orphan", "orphans") << " left alone.\n";
  run.out.flush();
  return totals.notWritten ? kStatusListNotWritten : 0;
}

}  // namespace pyx
