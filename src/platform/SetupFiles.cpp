#include "platform/SetupFiles.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <ostream>

#include "text/Strings.h"

namespace pyx {

namespace {

struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};

std::string asDirectory(std::string path) {
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

bool isRegularFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The name as the directory spells it: the name itself, else the first in
// byte order that equals it apart from the case of a to z.
std::optional<std::string> spellingIn(const std::string& directory, std::string_view name) {
  if (isRegularFile(directory + std::string(name))) return std::string(name);
  const std::unique_ptr<DIR, DirCloser> dir(opendir(directory.c_str()));
  if (!dir) return std::nullopt;
  const std::string upper = UpperCase(name);
  std::vector<std::string> matches;
  while (const dirent* entry = readdir(dir.get())) {
    if (UpperCase(entry->d_name) == upper && isRegularFile(directory + entry->d_name)) {
      matches.emplace_back(entry->d_name);
    }
  }
  if (matches.empty()) return std::nullopt;
  return *std::min_element(matches.begin(), matches.end());
}

// Why a file or directory may not be trusted, or nothing when it may.
std::optional<std::string> distrust(const std::string& path, std::string_view what, uid_t runner) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::string(what) + " cannot be examined";
  if (st.st_uid != runner && st.st_uid != 0) {
    return std::string(what) + " belongs to user " + std::to_string(st.st_uid);
  }
  if ((st.st_mode & (S_IWGRP | S_IWOTH)) != 0) return "others may write to " + std::string(what);
  return std::nullopt;
}

}  // namespace

std::vector<std::string> setupPlaces(const std::string& programDir,
                                     const EnvironmentLookup& environment,
                                     std::string_view systemDir) {
  std::vector<std::string> places{asDirectory(programDir)};
  // A relative $XDG_CONFIG_HOME is to be ignored, as the XDG base directories
  // have it; so is a relative $HOME.
  if (auto config = environment("XDG_CONFIG_HOME"); config && config->starts_with('/')) {
    places.push_back(asDirectory(*config) + "pyx/");
  } else if (auto home = environment("HOME"); home && home->starts_with('/')) {
    places.push_back(asDirectory(*home) + ".config/pyx/");
  }
  places.push_back(asDirectory(std::string(systemDir)));
  return places;
}

std::optional<std::string> findSetupFile(const std::vector<std::string>& places,
                                         std::string_view name, std::ostream& warnings,
                                         uid_t runner) {
  for (const std::string& place : places) {
    const auto spelling = spellingIn(place, name);
    if (!spelling) continue;
    const std::string path = place + *spelling;
    auto why = distrust(place, "its directory", runner);
    if (!why) why = distrust(path, "it", runner);
    if (!why) return path;
    warnings << "pyx: ignoring " << path << ": " << *why << '\n';
  }
  return std::nullopt;
}

std::string programDirectory() {
  std::error_code error;
  const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return "./";
  return asDirectory(program.parent_path().string());
}

}  // namespace pyx
