#pragma once

#include <sys/types.h>

#include <string>

namespace pyx::host {

// Opens names inside a directory descriptor so that no name reaches outside
// it. Where the kernel has openat2, the kernel holds the name beneath the
// directory (RESOLVE_BENEATH), refuses the links of /proc that lead anywhere
// (RESOLVE_NO_MAGICLINKS) and, for every open but the one that reads through a
// link on purpose, any symbolic link at all (RESOLVE_NO_SYMLINKS). Elsewhere
// (an older kernel, a sandbox that refuses the call: ENOSYS) the name must be
// one component, neither "." nor "..", and is opened with O_NOFOLLOW. A name
// that is a symbolic link fails with ELOOP either way.
class BeneathOpener {
 public:
  // `useOpenat2` false takes the fallback from the start, as a kernel without
  // the call would (tests of the fallback).
  explicit BeneathOpener(bool useOpenat2 = true) : openat2_(useOpenat2) {}

  // `name` (a host name) opened in `dirFd` with `flags` (O_CLOEXEC is added)
  // and, for a creation, `mode`: the descriptor, or -1 with errno set. A name
  // of more than one component, "." or ".." fails with EXDEV.
  int open(int dirFd, const std::string& name, int flags, mode_t mode = 0);

  // What the link `name` in `dirFd` points to, fully resolved, as an O_PATH
  // descriptor (links of /proc refused where openat2 is there): for the link
  // rule, which then decides whether it may be read. -1 with errno set.
  int openLinkTarget(int dirFd, const std::string& name);

  bool usesOpenat2() const { return openat2_; }

 private:
  bool openat2_;
};

// Whether a host name is one component that stays in its directory: not
// empty, no '/', no NUL, neither "." nor "..".
bool isOneComponent(const std::string& name);

}  // namespace pyx::host
