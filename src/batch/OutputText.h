#pragma once

#include <string>
#include <string_view>

// Texts of the program (CP437: paths, names, descriptions) as a batch run
// prints them for a terminal, a mail or a script: UTF-8, and never a control
// byte that could end a row early, split a column or command the terminal.
namespace pyx {

// UTF-8, each control byte (below 32, and 127) shown as '?'.
std::string shownText(std::string_view cp437);

// A JSON string literal, quotes included: UTF-8, with every control byte, the
// quote and the backslash escaped.
std::string jsonString(std::string_view cp437);

// A host name or path (bytes, UTF-8 where the host spells it so) as a JSON
// string literal that gives the bytes back: each byte that is no part of a
// UTF-8 character is the code point U+DC00 plus the byte (U+DC80 to U+DCFF),
// as Python's surrogateescape reads and writes them, so that a script can
// open the file by that name. Control bytes, the quote and the backslash are
// escaped as in jsonString.
std::string jsonHostString(std::string_view host);

}  // namespace pyx
