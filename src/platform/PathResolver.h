#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/DriveMap.h"
#include "platform/HostNameCache.h"
#include "platform/PathText.h"

namespace pyx::host {

// Turns PYX path texts into open host directories through the drive map,
// finding every component without regard to case, and finds names inside open
// directories the same way.
class PathResolver {
 public:
  explicit PathResolver(DriveMap drives) : drives_(std::move(drives)) {}

  // A directory opened from a path text (O_RDONLY | O_DIRECTORY), with the
  // host path it was found under; on failure the errno and the host path as
  // far as it was found, the rest in its UTF-8 spelling.
  struct Opened {
    int fd = -1;
    std::string hostPath;
    int error = 0;
  };
  // The components are taken as DOS takes them: "." stays where it is and
  // ".." goes up one, but never above the drive's own directory (nor above
  // "/" for a host path). Links on the way are followed (the path is the
  // sysop's, as AREA.DAT, TAB or -P gave it), but a drive path opens only a
  // directory that, fully resolved, lies under a mapped drive: a link in an
  // area that leads elsewhere is no way out of the drives.
  Opened openDirectory(const PathText& path);

  // Whether a fully resolved host path lies under a mapped drive's
  // directory, as that resolves now.
  bool underADrive(const std::string& resolved) const;

  // The host name, inside the directory `dirFd`, of a CP437 name that is one
  // component: its UTF-8 spelling when that exists, else its bytes as they
  // are, else the first name (in byte order) that equals it without regard to
  // the case of a to z. Nothing for a name that is not one component.
  std::optional<std::string> findEntry(int dirFd, std::string_view cp437Name);

  // The names kept for case-blind lookups, for a caller that reads a whole
  // directory to hand them what it reads.
  HostNameCache& names() { return index_; }

  // The host directory of a drive letter, when it is mapped.
  std::optional<std::string> driveDirectory(char letter) const {
    return drives_.directoryOf(letter);
  }

 private:
  bool leadsUnderADrive(int fd) const;

  DriveMap drives_;
  HostNameCache index_;
};

// The path a descriptor stands for, as the kernel resolved it (its link in
// /proc); nothing where it cannot tell.
std::optional<std::string> resolvedPath(int fd);

// Whether a resolved host path is `root` or lies below it.
bool liesUnder(const std::string& path, const std::string& root);

}  // namespace pyx::host
