#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "model/ListSeen.h"
#include "platform/FileFailure.h"

namespace pyx {

class Directory;
class Platform;

// What another program did to a list since PYX saw it.
enum class ListChange {
  None,   // nothing: the same bytes (or still no list)
  Added,  // only whole lines added at its end
  Other,  // lines removed or edited, the file replaced by other bytes or gone, an
          // addition without its line end or one that continues a last line
          // that had none
};

// The comparison of a list's bytes as they are now (nothing: no list) with
// what was seen of it.
ListChange compareWithSeen(const ListSeen& seen, const std::optional<std::string>& now);

// Where the list was Added to: the lines added, each ending in its line end
// (CR LF or LF alone).
std::string_view addedLines(const ListSeen& seen, std::string_view now);

// What a look at a list found: the change, and for a look that had to read
// the list, its bytes and what is seen of it now; or the failure of that read.
struct ListLook {
  ListChange change = ListChange::None;
  std::optional<std::string> now;  // the bytes read; nothing where no list is there
  ListSeen nowSeen;                // the list as this look saw it, for the next look
  std::optional<FileFailure> failure;
};

// Looks at the list `name` in `directory` against what was seen of it: a
// stat, and only where that tells another file, size or time, a read of it.
ListLook lookAtList(Platform& platform, const Directory& directory, const std::string& name,
                    const ListSeen& seen);

// Whether a line added after these bytes begins a line of its own: they end
// in a line end or a Ctrl-Z, or there are none.
bool endsLineOrList(std::string_view bytes);

// What is seen of a list on reading these bytes (nothing: no list), the file
// having been `identity` just before.
ListSeen seenOf(const std::optional<std::string>& bytes,
                const std::optional<FileIdentity>& identity);

}  // namespace pyx
