#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "batch/ContentDigest.h"

namespace pyx {

class Platform;
class SkipList;

// One file of an area's directory.
struct AreaFile {
  std::size_t area = 0;  // its place among the areas searched
  std::string name;      // CP437, spelt as the directory holds it
  std::int64_t size = 0;
};

enum class DuplicateMatch {
  Name,      // one name, without regard to case, in more than one area
  Contents,  // one size above 0 and one SHA-256
};

struct DuplicateGroup {
  DuplicateMatch match = DuplicateMatch::Name;
  std::vector<AreaFile> files;  // in the areas' order, each area's by name
  ContentDigest digest{};       // of a group of equal contents
};

struct DuplicateSearch {
  // Why each area could not be searched, empty where it was.
  std::vector<std::string> areaErrors;
  // The groups of one name, by name, then those of equal contents, the
  // largest files first.
  std::vector<DuplicateGroup> groups;
  std::size_t files = 0;     // the files of every area searched
  std::size_t compared = 0;  // the files read to compare their contents
};

// What the search tells while it goes: area n (from 1) is listed; file n of m
// is read.
struct DuplicateWatch {
  std::function<void(std::size_t area)> listing;
  std::function<void(std::size_t file, std::size_t files)> reading;
};

// The files that stand in more than one area of `areaPaths` under one name,
// and the files of equal contents anywhere among them. Each area's ordinary
// files count, but for its own list files and those the skip list leaves out
// of a list. Only files whose size some other file has are read, each once,
// to its end; a file that cannot be read is in no group of contents.
DuplicateSearch findDuplicates(Platform& platform, const SkipList& skipList,
                               const std::vector<std::string>& areaPaths,
                               const DuplicateWatch& watch = {});

}  // namespace pyx
