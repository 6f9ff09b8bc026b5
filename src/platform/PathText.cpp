/*
 * Splits a path in one pass over its text, without asking the file system: the prefix settles the
 * root, separators cut the rest.
 */
#include "platform/PathText.h"

namespace pyx::host {

namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

}  // namespace

PathText splitPathText(std::string_view text) {
  PathText path;
  if (text.size() >= 2 && isAsciiLetter(text[0]) && text[1] == ':') {
    path.root = PathText::Root::Drive;
    path.drive = (text[0] >= 'a') ? static_cast<char>(text[0] - 'a' + 'A') : text[0];
    text.remove_prefix(2);
  } else if (!text.empty() && text[0] == '/') {
    path.root = PathText::Root::Host;
  }
  std::string component;
  for (const char c : text) {
    if (isSeparator(c)) {
      if (!component.empty()) path.components.push_back(std::move(component));
      // A moved-from string holds an unspecified value, so it is emptied before reuse.
      component.clear();
    } else {
      component += c;
    }
  }
  if (!component.empty()) path.components.push_back(std::move(component));
  // The drive prefix is gone by now: "C:" gives false, "C:\" true.
  path.endsWithSeparator = !text.empty() && isSeparator(text.back());
  return path;
}

}  // namespace pyx::host
