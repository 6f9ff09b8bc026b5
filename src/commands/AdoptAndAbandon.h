#pragma once

namespace pyx {

struct Context;
class FileEntry;

// Switches an entry between having a line in FILES.BBS and not: a present file
// is abandoned (an orphan), an orphan adopted (under the name its line will
// carry, listedName), an offline entry becomes the text line of its name and
// description, and a text line the offline entry its first word names
// (trimmed at its ends only, the name as typed and whole, the rest after the
// first blank cut to 79). Size, date and tag stay, and no counter moves:
// present files and orphans count alike.
void switchListing(FileEntry& entry);

// A on the cursor entry; the list is modified whatever its status, except
// for an orphan whose name no line could carry so that it reads back as that
// file (a blank in it, a twin spelt otherwise: ListedName.h), which stays an
// orphan, with a message that says why. `redraw` false (adopting all) leaves
// an adopted orphan's row to the caller.
void AdoptOrAbandon(Context& ctx, bool redraw);

// The keys: A, and ^A, which adopts every orphan except the list file and its
// backup ("FILES.BBS" and "FILES.BAK" exactly, and the spelling the area
// gives them) and those A would refuse, which it counts and names the first
// of; it modifies the list only when it adopted one.
void AdoptAbandon(Context& ctx);
void AdoptAll(Context& ctx);

}  // namespace pyx
