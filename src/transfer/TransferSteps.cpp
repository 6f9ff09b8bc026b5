#include "transfer/TransferSteps.h"

#include <utility>

#include "areas/SelectArea.h"
#include "filelist/FilesBbsLine.h"
#include "model/FileBlocks.h"
#include "screen/AskYesNo.h"
#include "screen/BottomLine.h"
#include "screen/Layout.h"
#include "screen/ListView.h"
#include "screen/RedrawOnResize.h"
#include "text/Strings.h"
#include "transfer/TargetList.h"

namespace pyx {

namespace {

// How much of a file's name a message of what was done shows, before the
// failure that follows it.
constexpr std::size_t kShownName = 24;

AreaMenuParts targetMenuParts(Context& ctx) {
  return {ctx.console, ctx.platform, ctx.areas, ctx.settings, ctx.list};
}

// The lines below the cursor entry that continue its description, as a write
// of the list would give them: the lines they were read from, unless edited.
ContinuationLines continuationOfCursor(FileList& list) {
  ContinuationLines lines;
  const EntryRef end = blockEnd(list.cursor, list.none());
  for (EntryRef line = std::next(list.cursor); line != end; ++line) {
    lines.push_back(formatEntryLine(*line, false));
  }
  return lines;
}

// The moved entry's file has left the area, with its description.
void TakeOutMovedEntry(Context& ctx, bool listedInTarget) {
  FileList& list = ctx.list;
  if (listedInTarget && list.dropCursorEntry()) {
    DrawList(ctx.console, list);
    return;
  }
  FileEntry& entry = *list.cursor;
  list.uncount(entry);
  entry.status = EntryStatus::Offline;
  entry.size = 0;
  entry.stamp = 0;
}

}  // namespace

std::optional<OrFailure<Directory>> ChooseTargetArea(Context& ctx) {
  AreaChoice choice = SelectArea(targetMenuParts(ctx));
  // Ctrl-Q leaves these menus as Esc does.
  if (choice.kind != AreaChoice::Kind::Area) return std::nullopt;
  return ctx.platform.openDirectory(choice.path);
}

char AskOverTargetMenu(Context& ctx, const std::function<void()>& drawQuestion) {
  drawQuestion();
  const RedrawOnResize asking(ctx.console, RedrawOnResize::Covers::WholeScreen, [&] {
    DrawFrame(ctx.console);
    DrawAreaMenu(targetMenuParts(ctx));
    drawQuestion();
  });
  return AskYesNo(ctx.console);
}

std::string noRoomMessage(const Directory& targetDir, TransferMode mode) {
  const std::string& path = targetDir.path();
  const std::string drive = path.empty() ? std::string() : std::string(1, path.front());
  return "There is not enough space on drive " + drive + std::string(transferTexts(mode).noRoomEnd);
}

TransferOutcome TransferCursorEntry(Context& ctx, const Directory& targetDir, TransferMode mode) {
  const FileEntry& entry = *ctx.list.cursor;
  TransferOutcome outcome =
      TransferFile(ctx.console, ctx.platform, ctx.list.directory, entry, targetDir, mode);
  if (!outcome.done) return outcome;
  const ListReplacement listed =
      AddEntryToTargetList(ctx.platform, targetDir, entry, continuationOfCursor(ctx.list));
  // A long name gives way in its middle, so that the failure's reason stays.
  const std::string done =
      shortenMiddle(entry.name(), kShownName) + (mode == TransferMode::Copy ? " copied" : " moved");
  if (listed.failure || !listed.refusal.empty()) {
    outcome.message =
        listed.message(done + (listed.installed() ? " and listed, not synced" : ", not listed"),
                       static_cast<std::size_t>(
                           ctx.console.layout().lastColumnOf(ctx.console.layout().bottomRow())));
  } else if (listed.outcome == ReplaceOutcome::Changed) {
    outcome.message = done + ", not listed: FILES.BBS keeps changing";
  } else if (listed.outcome == ReplaceOutcome::ChangedMeanwhile) {
    outcome.message = done + " and listed, but FILES.BBS changed: see FILES.BAK";
  }
  if (mode == TransferMode::Move) TakeOutMovedEntry(ctx, listed.installed());
  return outcome;
}

}  // namespace pyx
