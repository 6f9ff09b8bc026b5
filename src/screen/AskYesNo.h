#pragma once

namespace pyx {

class Console;

// Waits for Y or N (either case), echoes the letter and returns it upper-cased.
// Every other key is ignored without a sound; an extended key is ignored whole,
// so that its scan code cannot pass for a letter.
char AskYesNo(Console& console);

}  // namespace pyx
