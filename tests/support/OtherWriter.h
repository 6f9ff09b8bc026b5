#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

#include "fixture/FixtureBuilder.h"
#include "support/TestPlatform.h"

namespace pyx::testing {

// The test platform with another program acting on the area at a moment of
// PYX's choosing: just before the n-th call (from 1) of one operation, the
// action runs once (an upload processor appending its line to FILES.BBS, or
// to the old list that it still holds open as FILES.BAK; a program editing
// or removing the list). Each moment of a list's replacement is a call:
//
//   Identify  the stats of the looks (and of the comparison that comes first)
//   Link      the old list given its second name, FILES.BAK
//   Rename    the new list renamed over FILES.BBS (or, without links, the old
//             one to FILES.BAK first)
//   Sync      the directory synced after the install
//
// so that every moment between the looks and the install is reached, the
// same way each time.
class OtherWriter : public TestPlatform {
 public:
  using TestPlatform::TestPlatform;

  enum class Call { Identify, Link, Rename, Sync };

  void before(Call call, int nth, std::function<void()> action) {
    moment_ = Moment{call, nth, 0, std::move(action)};
  }
  // As a file system without hard links: every link is refused.
  void withoutLinks() { links_ = false; }
  // Whether the action has run.
  bool acted() const { return moment_ && !moment_->action; }

  std::optional<FileIdentity> identify(const Directory& directory, std::string_view name) override {
    reach(Call::Identify);
    return TestPlatform::identify(directory, name);
  }
  std::optional<FileFailure> linkFile(const Directory& directory, std::string_view from,
                                      std::string_view to) override {
    if (!links_) {
      return FileFailure{"link", directory.hostPathOf(to), "Operation not permitted"};
    }
    reach(Call::Link);
    return TestPlatform::linkFile(directory, from, to);
  }
  std::optional<FileFailure> renameFile(const Directory& directory, std::string_view from,
                                        std::string_view to) override {
    reach(Call::Rename);
    return TestPlatform::renameFile(directory, from, to);
  }
  std::optional<FileFailure> syncDirectory(const Directory& directory) override {
    reach(Call::Sync);
    return TestPlatform::syncDirectory(directory);
  }

 private:
  struct Moment {
    Call call;
    int nth;
    int calls;
    std::function<void()> action;
  };

  void reach(Call call) {
    if (!moment_ || moment_->call != call || !moment_->action) return;
    if (++moment_->calls < moment_->nth) return;
    const auto action = std::move(moment_->action);
    moment_->action = nullptr;
    action();
  }

  std::optional<Moment> moment_;
  bool links_ = true;
};

// A moment at which an upload processor appends its line while a list is
// replaced, and the name its line lands under: FILES.BBS, or FILES.BAK where
// it holds the old list open and writes after the install. Identify counts
// from the replacement's own first stat (a writer that reads the list first
// stats it once before).
struct AppendMoment {
  const char* name;
  OtherWriter::Call call;
  int nth;
  const char* into;
  bool links = true;

  void arm(OtherWriter& platform, const std::filesystem::path& area, int statsBefore,
           std::string bytes) const {
    if (!links) platform.withoutLinks();
    const int at = call == OtherWriter::Call::Identify ? nth + statsBefore : nth;
    platform.before(call, at, [file = area / into, bytes = std::move(bytes)] {
      fixture::appendBytes(file, bytes);
    });
  }
  friend void PrintTo(const AppendMoment& moment, std::ostream* out) { *out << moment.name; }
};

// Every moment from the comparison before the write to the look after the
// install: the line must be in the new list at the end, whichever it was.
inline const AppendMoment kAppendMoments[] = {
    {"BeforeTheComparison", OtherWriter::Call::Identify, 1, "FILES.BBS"},
    {"AfterTheScratchListIsSynced", OtherWriter::Call::Identify, 2, "FILES.BBS"},
    {"BeforeTheOldListIsLinked", OtherWriter::Call::Link, 1, "FILES.BBS"},
    {"BeforeTheNewListIsRenamed", OtherWriter::Call::Rename, 1, "FILES.BBS"},
    {"IntoTheOldListAfterTheInstall", OtherWriter::Call::Sync, 1, "FILES.BAK"},
    {"WithoutLinksBeforeTheOldListIsRenamed", OtherWriter::Call::Rename, 1, "FILES.BBS", false},
    {"WithoutLinksIntoTheOldListBetweenTheRenames", OtherWriter::Call::Rename, 2, "FILES.BAK",
     false},
    {"WithoutLinksIntoTheOldListAfterTheInstall", OtherWriter::Call::Sync, 1, "FILES.BAK", false},
};

// A case's own name (its `name` field) as the name of its test.
template <typename Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

}  // namespace pyx::testing
