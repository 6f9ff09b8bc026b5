#include "platform/DrivesFile.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <utility>

#include "platform/ProcessExit.h"
#include "text/Strings.h"

namespace pyx {

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kForm =
    "a line maps a drive or a port, as \"C: /srv/bbs\" or \"COM1: /dev/ttyUSB0\"";

// The line without its comment: '#' where a word would begin.
std::string_view withoutComment(std::string_view line) {
  for (std::size_t at = 0; at < line.size(); ++at) {
    if (line[at] == '#' && (at == 0 || kBlanks.find(line[at - 1]) != std::string_view::npos)) {
      return line.substr(0, at);
    }
  }
  return line;
}

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

// The variable a line's name stands for: "C" is PYX_DRIVE_C, "com2" PYX_COM2.
std::optional<std::string> variableFor(std::string_view name) {
  const std::string upper = UpperCase(name);
  if (upper.size() == 1 && upper[0] >= 'A' && upper[0] <= 'Z') return "PYX_DRIVE_" + upper;
  for (const std::string_view port : std::array<std::string_view, 2>{"COM1", "COM2"}) {
    if (upper == port) return "PYX_" + upper;
  }
  return std::nullopt;
}

StartUpError lineError(std::string_view path, std::size_t number, std::string_view line,
                       std::string_view why) {
  return StartUpError{std::string(path) + ", line " + std::to_string(number) + ": cannot read \"" +
                      std::string(line) + "\": " + std::string(why)};
}

}  // namespace

std::map<std::string, std::string> readDrivesFile(std::string_view text, std::string_view path) {
  std::map<std::string, std::string> mapped;
  std::size_t number = 0;
  // Lines are split here rather than as lists are, which cut them at 255
  // characters: a host path may be longer.
  while (!text.empty()) {
    ++number;
    const auto end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string_view mapping = trimmed(withoutComment(line));
    if (mapping.empty()) continue;
    const auto colon = mapping.find(':');
    const auto variable =
        colon == std::string_view::npos ? std::nullopt : variableFor(mapping.substr(0, colon));
    const std::string_view target =
        variable ? trimmed(mapping.substr(colon + 1)) : std::string_view();
    if (!variable || target.empty()) throw lineError(path, number, mapping, kForm);
    // A relative directory would be taken from wherever the program was
    // started, a cron job's home or the sysop's shell.
    if (target.front() != '/') {
      throw lineError(path, number, mapping, "the host path must begin with /");
    }
    mapped[*variable] = std::string(target);
  }
  return mapped;
}

EnvironmentLookup withDrivesFile(EnvironmentLookup environment, const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw StartUpError{path + " cannot be read: " + std::strerror(errno)};
  const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  return withDefaults(std::move(environment), readDrivesFile(text, path));
}

}  // namespace pyx
