/*
 * Prints a finished duplicate search in one of three forms: a table, tab-separated rows or one
 * JSON object. writeDuplicates picks the form, and its writer walks the search's area errors and
 * groups. A file carries only the index of its area, so `areaPaths` must be the same list, in the
 * same order, as the search was given. The table and the rows need nothing beyond the search,
 * while JSON first asks the platform for host spellings and opens directories again for them.
 * Program text goes out through shownText or jsonString, host text through jsonHostString.
 */
#include "batch/DuplicatesWriter.h"

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "batch/AreaSummary.h"
#include "batch/OutputText.h"
#include "platform/Platform.h"

namespace pyx {

namespace {

std::size_t countOf(const DuplicateSearch& search, DuplicateMatch match) {
  return static_cast<std::size_t>(
      std::count_if(search.groups.begin(), search.groups.end(),
                    [match](const DuplicateGroup& group) { return group.match == match; }));
}

// An empty error means that the area was searched, so only the filled ones count.
std::size_t unreadableOf(const DuplicateSearch& search) {
  return static_cast<std::size_t>(std::count_if(search.areaErrors.begin(), search.areaErrors.end(),
                                                [](const std::string& e) { return !e.empty(); }));
}

const char* matchName(DuplicateMatch match) {
  return match == DuplicateMatch::Name ? "name" : "contents";
}

// Only 1 takes the singular: 0 gives "0 names", 1 "1 name".
std::string plural(std::size_t n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

// For the sysop: each group on a line, named and sized by its first file;
// another file that differs says how after its area.
void writeTable(std::ostream& out, const DuplicateSearch& search,
                const std::vector<std::string>& areaPaths) {
  for (std::size_t area = 0; area < areaPaths.size(); ++area) {
    // areaErrors holds one entry for each path, empty or not, which is what lets both be read with
    // one index.
    if (!search.areaErrors[area].empty()) {
      out << shownText(areaPaths[area]) << "  " << search.areaErrors[area] << '\n';
    }
  }
  // One pass over the groups for each kind of match, so that each heading stands once above its
  // own groups, whatever order they come in.
  for (const DuplicateMatch match : {DuplicateMatch::Name, DuplicateMatch::Contents}) {
    if (countOf(search, match) == 0) continue;
    out << (match == DuplicateMatch::Name ? "One name in several areas:\n" : "Equal contents:\n");
    for (const DuplicateGroup& group : search.groups) {
      if (group.match != match) continue;
      // front() needs a group with a file in it; findDuplicates makes groups of two files or more.
      const AreaFile& first = group.files.front();
      out << shownText(first.name) << "  " << first.size << "  ";
      for (std::size_t i = 0; i < group.files.size(); ++i) {
        const AreaFile& file = group.files[i];
        out << (i > 0 ? ", " : "") << shownText(areaPaths[file.area]);
        // Names in a group may differ in case, or wholly where the contents matched. README.TXT of
        // 120 bytes in area A and readme.txt of 90 in B print "README.TXT  120  A, B (as
        // readme.txt) (90 bytes)". Only a group by name can show the second note, as equal
        // contents share one size.
        if (file.name != first.name) out << " (as " << shownText(file.name) << ')';
        if (file.size != first.size) out << " (" << file.size << " bytes)";
      }
      out << '\n';
    }
  }
  const std::size_t unreadable = unreadableOf(search);
  // The areas counted here include the unreadable ones: "3 areas, 1 could not be read" means that
  // two were searched.
  out << plural(countOf(search, DuplicateMatch::Name), "name", "names") << " in several areas, "
      << plural(countOf(search, DuplicateMatch::Contents), "set", "sets") << " of equal contents; "
      << plural(areaPaths.size(), "area", "areas");
  if (unreadable > 0) out << ", " << unreadable << " could not be read";
  out << ".\n";
}

// For scripts: a heading row, then a row for each file of each group, the
// group's number first; an area that could not be searched has a row of its
// own with its reason in the last column.
void writeTsv(std::ostream& out, const DuplicateSearch& search,
              const std::vector<std::string>& areaPaths) {
  out << "group\tmatch\tname\tsize\tarea\tsha256\terror\n";
  for (std::size_t area = 0; area < areaPaths.size(); ++area) {
    if (!search.areaErrors[area].empty()) {
      // Four tabs put the path in the fifth column, area; the two after it pass over sha256 to
      // error.
      out << "\t\t\t\t" << shownText(areaPaths[area]) << "\t\t" << search.areaErrors[area] << '\n';
    }
  }
  for (std::size_t n = 0; n < search.groups.size(); ++n) {
    const DuplicateGroup& group = search.groups[n];
    // The digest is set only in groups of equal contents, so a group by name leaves its column
    // empty.
    const std::string digest =
        group.match == DuplicateMatch::Contents ? hexText(group.digest) : std::string();
    for (const AreaFile& file : group.files) {
      // Groups are numbered from 1. The last tab keeps the empty error column, so that these rows
      // have seven columns like the heading.
      out << n + 1 << '\t' << matchName(group.match) << '\t' << shownText(file.name) << '\t'
          << file.size << '\t' << shownText(areaPaths[file.area]) << '\t' << digest << "\t\n";
    }
  }
}

// The host spelling of each file of each group, by group and file: each
// area's directory opened once, its names looked up in it.
std::vector<std::vector<std::string>> hostNamesOf(Platform& platform, const DuplicateSearch& search,
                                                  const std::vector<std::string>& areaPaths) {
  // Has the shape of search.groups: names[n][i] belongs to file i of group n.
  std::vector<std::vector<std::string>> names(search.groups.size());
  // The same files turned round, by area: if file 0 of group 2 lies in area 1, byArea[1] gets the
  // pair (2, 0). Going by group instead would open a directory again for each group it has a file
  // in.
  std::vector<std::vector<std::pair<std::size_t, std::size_t>>> byArea(areaPaths.size());
  for (std::size_t n = 0; n < search.groups.size(); ++n) {
    names[n].resize(search.groups[n].files.size());
    for (std::size_t i = 0; i < search.groups[n].files.size(); ++i) {
      byArea[search.groups[n].files[i].area].emplace_back(n, i);
    }
  }
  for (std::size_t area = 0; area < areaPaths.size(); ++area) {
    if (byArea[area].empty()) continue;
    // An area that no longer opens gets a default Directory and its names are still looked up in
    // it, so that the report goes on.
    const Directory directory = platform.openDirectory(areaPaths[area]).valueOr(Directory());
    for (const auto& [n, i] : byArea[area]) {
      names[n][i] = hostFileName(platform, directory, search.groups[n].files[i].name);
    }
  }
  return names;
}

// For scripts: one object, each group on a line with its files' host paths
// (null on a drive that is not mapped) and names as the host spells them,
// then the areas that could not be searched and the totals.
void writeJson(std::ostream& out, const DuplicateSearch& search,
               const std::vector<std::string>& areaPaths, Platform& platform) {
  // Worked out once for each area, as the files of many groups and the unreadable list share them.
  std::vector<std::string> hostAreas;
  hostAreas.reserve(areaPaths.size());
  for (const std::string& path : areaPaths) hostAreas.push_back(hostDirectoryOf(platform, path));
  const std::vector<std::vector<std::string>> hostNames = hostNamesOf(platform, search, areaPaths);
  out << "{\"groups\": [";
  for (std::size_t n = 0; n < search.groups.size(); ++n) {
    const DuplicateGroup& group = search.groups[n];
    // The comma goes before each group but the first, since JSON allows none after the last.
    out << (n == 0 ? "\n" : ",\n") << "{\"match\": \"" << matchName(group.match) << '"';
    // Files of one name may differ in size, so only a group of equal contents has a size of its
    // own; each file gives its size in both cases.
    if (group.match == DuplicateMatch::Name) {
      out << ", \"name\": " << jsonString(group.files.front().name);
    } else {
      out << ", \"size\": " << group.files.front().size << ", \"sha256\": \""
          << hexText(group.digest) << '"';
    }
    out << ", \"files\": [";
    for (std::size_t i = 0; i < group.files.size(); ++i) {
      const AreaFile& file = group.files[i];
      const std::string& name = hostNames[n][i];
      const std::string& hostArea = hostAreas[file.area];
      out << (i > 0 ? ", " : "") << "{\"path\": " << jsonString(areaPaths[file.area])
          << ", \"hostPath\": " << (hostArea.empty() ? "null" : jsonHostString(hostArea + name))
          << ", \"name\": " << jsonHostString(name) << ", \"size\": " << file.size << '}';
    }
    out << "]}";
  }
  out << "\n],\n\"unreadable\": [";
  // The index can't tell the first entry, as searched areas are skipped: if only areas 1 and 2
  // failed, area 1 must go without a comma.
  bool first = true;
  for (std::size_t area = 0; area < areaPaths.size(); ++area) {
    if (search.areaErrors[area].empty()) continue;
    out << (first ? "" : ", ") << "{\"path\": " << jsonString(areaPaths[area]) << ", \"hostPath\": "
        << (hostAreas[area].empty() ? "null" : jsonHostString(hostAreas[area]))
        << ", \"error\": " << jsonString(search.areaErrors[area]) << '}';
    first = false;
  }
  out << "],\n\"total\": {\"areas\": " << areaPaths.size()
      << ", \"unreadable\": " << unreadableOf(search) << ", \"files\": " << search.files
      << ", \"compared\": " << search.compared
      << ", \"names\": " << countOf(search, DuplicateMatch::Name)
      << ", \"contents\": " << countOf(search, DuplicateMatch::Contents) << "}}\n";
}

}  // namespace

void writeDuplicates(ReportFormat format, std::ostream& out, const DuplicateSearch& search,
                     const std::vector<std::string>& areaPaths, Platform& platform) {
  // No default case, so that a compiler which checks switches over enums can point here when a
  // format is added.
  switch (format) {
    case ReportFormat::Table:
      writeTable(out, search, areaPaths);
      return;
    case ReportFormat::Tsv:
      writeTsv(out, search, areaPaths);
      return;
    case ReportFormat::Json:
      writeJson(out, search, areaPaths, platform);
      return;
  }
}

}  // namespace pyx
