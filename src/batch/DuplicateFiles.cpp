#include "batch/DuplicateFiles.h"

#include <algorithm>
#include <tuple>
#include <unordered_map>

#include "batch/AreaSummary.h"
#include "model/ListFileNames.h"
#include "model/SkipList.h"
#include "platform/FileNames.h"
#include "platform/Platform.h"
#include "text/Strings.h"

namespace pyx {

namespace {

// Every file of every area, and why an area gave none. Each area's
// directory is opened while it is listed, and links are read through to the
// files under it from then on, as a load of the area lets them be.
void listAreas(Platform& platform, const SkipList& skipList,
               const std::vector<std::string>& areaPaths, const DuplicateWatch& watch,
               std::vector<AreaFile>& files, DuplicateSearch& search) {
  search.areaErrors.assign(areaPaths.size(), {});
  for (std::size_t area = 0; area < areaPaths.size(); ++area) {
    if (watch.listing) watch.listing(area + 1);
    const auto directory = platform.openDirectory(areaPaths[area]);
    SearchResult found;
    if (directory) {
      platform.allowReadsUnder(*directory);
      found = platform.findFiles(*directory, "*.*");
    }
    if (!directory || found.status == SearchStatus::PathNotFound) {
      search.areaErrors[area] = kDirectoryNotFound;
      continue;
    }
    for (FoundFile& file : found.files) {
      if (isAreaListFile(file.name) || !skipList.acceptLine(file.name)) continue;
      files.push_back({area, std::move(file.name), file.size});
    }
  }
}

// The names that stand in more than one area, each group in the order the
// files were listed (by area, then by name).
void groupByName(const std::vector<AreaFile>& files, std::vector<DuplicateGroup>& groups) {
  std::vector<std::pair<std::string, std::size_t>> keys;
  keys.reserve(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) keys.emplace_back(UpperCase(files[i].name), i);
  std::sort(keys.begin(), keys.end());
  for (std::size_t begin = 0; begin < keys.size();) {
    std::size_t end = begin + 1;
    bool severalAreas = false;
    while (end < keys.size() && keys[end].first == keys[begin].first) {
      severalAreas = severalAreas || files[keys[end].second].area != files[keys[begin].second].area;
      ++end;
    }
    if (severalAreas) {
      DuplicateGroup& group = groups.emplace_back();
      group.match = DuplicateMatch::Name;
      for (std::size_t i = begin; i < end; ++i) group.files.push_back(files[keys[i].second]);
    }
    begin = end;
  }
}

// The files of one size and one digest. Only the files whose size another
// file has are read, in the order they were listed, which is the disk's, so
// that one area's directory at a time is open: each name is opened in it
// alone, and nothing a name holds reaches outside it.
void groupByContents(Platform& platform, const std::vector<std::string>& areaPaths,
                     const std::vector<AreaFile>& files, const DuplicateWatch& watch,
                     DuplicateSearch& search) {
  std::unordered_map<std::int64_t, std::size_t> sizes;
  for (const AreaFile& file : files) {
    if (file.size > 0) ++sizes[file.size];
  }
  std::vector<std::size_t> candidates;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (files[i].size > 0 && sizes[files[i].size] > 1 && isBareFileName(files[i].name)) {
      candidates.push_back(i);
    }
  }
  struct Read {
    std::int64_t size;
    ContentDigest digest;
    std::size_t file;
  };
  std::vector<Read> read;
  read.reserve(candidates.size());
  Directory directory;
  std::size_t openArea = areaPaths.size();
  for (std::size_t n = 0; n < candidates.size(); ++n) {
    if (watch.reading) watch.reading(n + 1, candidates.size());
    const AreaFile& file = files[candidates[n]];
    if (file.area != openArea) {
      openArea = file.area;
      directory = platform.openDirectory(areaPaths[file.area]).valueOr(Directory());
    }
    const auto input = platform.openFile(directory, file.name);
    if (!input) continue;
    if (const auto digest = contentDigest(*input)) {
      read.push_back({file.size, *digest, candidates[n]});
    }
  }
  search.compared = read.size();
  // The largest first: they waste the most room.
  std::sort(read.begin(), read.end(), [](const Read& a, const Read& b) {
    return std::tie(b.size, a.digest, a.file) < std::tie(a.size, b.digest, b.file);
  });
  for (std::size_t begin = 0; begin < read.size();) {
    std::size_t end = begin + 1;
    while (end < read.size() && read[end].size == read[begin].size &&
           read[end].digest == read[begin].digest) {
      ++end;
    }
    if (end - begin > 1) {
      DuplicateGroup& group = search.groups.emplace_back();
      group.match = DuplicateMatch::Contents;
      group.digest = read[begin].digest;
      for (std::size_t i = begin; i < end; ++i) group.files.push_back(files[read[i].file]);
    }
    begin = end;
  }
}

}  // namespace

DuplicateSearch findDuplicates(Platform& platform, const SkipList& skipList,
                               const std::vector<std::string>& areaPaths,
                               const DuplicateWatch& watch) {
  DuplicateSearch search;
  std::vector<AreaFile> files;
  listAreas(platform, skipList, areaPaths, watch, files, search);
  search.files = files.size();
  groupByName(files, search.groups);
  groupByContents(platform, areaPaths, files, watch, search);
  return search;
}

}  // namespace pyx
