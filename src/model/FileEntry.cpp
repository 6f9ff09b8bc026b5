/*
 * Keeps an entry's line and its two fields in one string. keepLine comes first, since it empties
 * both fields; they are then pointed into the line, or the name is put beside it. Later changes
 * rebuild the string through store, which leaves the line's bytes unchanged.
 */
#include "model/FileEntry.h"

namespace pyx {

void FileEntry::setName(std::string_view name) {
  // An equal text changes nothing, so the fields still count as read.
  if (name == this->name()) return;
  store(name, false, description(), descriptionIsInLine());
}

void FileEntry::setDescription(std::string_view description) {
  if (description == this->description()) return;
  store(name(), nameIsInLine(), description, false);
}

void FileEntry::keepLine(std::string_view line, bool readAsFileLine) {
  text_.assign(line);
  lineLength_ = static_cast<std::uint32_t>(line.size());
  lineReadAsFileLine_ = readAsFileLine;
  fieldsAsRead_ = true;
  nameStart_ = nameLength_ = descriptionStart_ = descriptionLength_ = 0;
}

void FileEntry::nameInLine(std::size_t start, std::size_t length) {
  nameStart_ = static_cast<std::uint32_t>(start);
  nameLength_ = static_cast<std::uint32_t>(length);
}

void FileEntry::descriptionInLine(std::size_t start, std::size_t length) {
  descriptionStart_ = static_cast<std::uint32_t>(start);
  descriptionLength_ = static_cast<std::uint32_t>(length);
}

void FileEntry::nameBesideLine(std::string_view name) {
  store(name, false, description(), descriptionIsInLine());
  // store clears this flag, but the name here still comes from reading the line.
  fieldsAsRead_ = true;
}

void FileEntry::store(std::string_view name, bool nameInLine, std::string_view description,
                      bool descriptionInLine) {
  // The views may point into text_ itself: the new text is made beside it.
  const std::size_t lineLength = hasLine() ? lineLength_ : 0;
  std::string text;
  text.reserve(lineLength + (nameInLine ? 0 : name.size()) +
               (descriptionInLine ? 0 : description.size()));
  text.append(text_, 0, lineLength);
  const auto place = [&](std::string_view field, bool inLine, std::uint32_t& start,
                         std::uint32_t& length) {
    // A field inside the line keeps its start, because the line is copied to the same offset.
    // Beside the 13-character line "abc.zip  Tool", the name ABC.ZIP gets start 13 and length 7.
    if (!inLine) {
      start = static_cast<std::uint32_t>(text.size());
      text.append(field);
    }
    length = static_cast<std::uint32_t>(field.size());
  };
  place(name, nameInLine, nameStart_, nameLength_);
  place(description, descriptionInLine, descriptionStart_, descriptionLength_);
  text_ = std::move(text);
  fieldsAsRead_ = false;
}

}  // namespace pyx
