#include "commands/ViewerKeys.h"

#include <memory>
#include <string>
#include <string_view>

#include "commands/TextRows.h"
#include "model/Context.h"
#include "platform/FileFailure.h"
#include "platform/FileNames.h"
#include "screen/BottomLine.h"
#include "screen/Console.h"
#include "screen/ListView.h"
#include "screen/PagedView.h"

namespace pyx {

namespace {

constexpr std::string_view kShezMessage = "Loading SHEZ...";
constexpr std::string_view kVpicMessage = "Loading VPIC...";
constexpr std::string_view kNotViewed = "Not viewed: ";

// A viewer needs the local screen and a file in the directory to show.
bool viewerApplies(const Context& ctx) {
  if (ctx.settings.consoleMode != ConsoleMode::Local) return false;
  const FileList& list = ctx.list;
  if (list.empty() || list.cursor == list.entries.end()) return false;
  const FileEntry& entry = *list.cursor;
  const bool inDirectory =
      entry.status == EntryStatus::Present || entry.status == EntryStatus::Orphan;
  return inDirectory && !entry.name().empty();
}

// The moment an outside program would have had the screen.
void ShowInsteadOfProgram(Context& ctx, std::string_view message) {
  Console& console = ctx.console;
  console.ClrScr();
  console.PutText(message);
  RedrawScreen(console, ctx.list);
}

void ForceView(Context& ctx, std::string_view message) {
  if (viewerApplies(ctx)) ShowInsteadOfProgram(ctx, message);
}

// The cursor's file as text, opened through the platform as every command
// opens a file; the list comes back as it was, or says why nothing was shown.
void ShowTextView(Context& ctx) {
  Console& console = ctx.console;
  const std::string name(ctx.list.cursor->name());
  const auto refuse = [&](std::string_view reason) {
    LeaveMessage(console, refusalMessage("view", name, reason, bottomLineWidth(console.layout())));
  };
  if (!isBareFileName(name)) {
    refuse(kNameLeavesArea);
    return;
  }
  // Opened in the area's directory alone; a link only where it leads to a
  // file under the drives or the areas. A listed link that leads nowhere is
  // no file of the directory, so a link that will not open leads outside.
  std::unique_ptr<InputFile> file = ctx.platform.openFile(ctx.list.directory, name);
  const auto size = file ? file->seek(0, InputFile::SeekFrom::End) : std::nullopt;
  if (!size) {
    if (!file && ctx.platform.isSymbolicLink(ctx.list.directory, name)) {
      refuse(kLinkLeadsOutside);
      return;
    }
    LeaveMessage(console, std::string(kNotViewed) + "it cannot be read (" +
                              ctx.list.directory.hostPathOf(name) + ")");
    return;
  }
  TextRows rows(std::move(file), *size);
  ShowPagedView(console, rows, name + "  " + std::to_string(*size) + " bytes");
  RedrawScreen(console, ctx.list);
}

}  // namespace

void ViewFile(Context& ctx) {
  if (viewerApplies(ctx)) ShowTextView(ctx);
}

void ForceShezView(Context& ctx) { ForceView(ctx, kShezMessage); }

void ForceListView(Context& ctx) {
  if (viewerApplies(ctx)) ShowTextView(ctx);
}

void VpicView(Context& ctx) { ForceView(ctx, kVpicMessage); }

}  // namespace pyx
