#include "commands/ViewerKeys.h"

#include <cstddef>

#include "model/Context.h"
#include "screen/Console.h"
#include "screen/ListView.h"

namespace pyx {

namespace {

constexpr std::string_view kShezMessage = "Loading SHEZ...";
constexpr std::string_view kListMessage = "Loading LIST...";
constexpr std::string_view kVpicMessage = "Loading VPIC...";

constexpr std::size_t kExtensionLength = 3;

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

}  // namespace

bool isArchiveExtension(std::string_view extension) {
  if (extension.empty()) return false;
  const std::size_t at = kArchiveTypes.find(extension);
  return at != std::string_view::npos && at % kExtensionLength == 0;
}

void ViewFile(Context& ctx) {
  if (!viewerApplies(ctx)) return;
  const std::string_view name = ctx.list.cursor->name();
  const std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) return;
  const std::string_view extension = name.substr(dot + 1, kExtensionLength);
  ShowInsteadOfProgram(ctx, isArchiveExtension(extension) ? kShezMessage : kListMessage);
}

void ForceShezView(Context& ctx) { ForceView(ctx, kShezMessage); }
void ForceListView(Context& ctx) { ForceView(ctx, kListMessage); }
void VpicView(Context& ctx) { ForceView(ctx, kVpicMessage); }

}  // namespace pyx
