/*
 * Each override runs the LinuxPlatform method of the same name inside timed(), which adds the
 * elapsed time to one entry of the seconds map. Files from createFile come back wrapped, so that
 * their writes and closes still reach that map after createFile has returned. The wrapper refers
 * to the platform, which must therefore outlive the files it hands out. The sums grow until the
 * caller clears the map, as a benchmark does between its set-up and its loop.
 */
#pragma once

// The real platform with the time of each call that a write or a transfer
// makes added up by the call's name, so that a benchmark can print where the
// time goes.

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/LinuxPlatform.h"

namespace pyx::bench {

class TimedPlatform final : public LinuxPlatform {
 public:
  explicit TimedPlatform(const DriveMap& drives = DriveMap{}) : LinuxPlatform(drives) {}

  // Seconds by call.
  std::map<std::string, double> seconds;

  double total() const {
    double sum = 0;
    for (const auto& [call, s] : seconds) sum += s;
    return sum;
  }

  // The time is added by a destructor, after the result has been made, so one body serves calls
  // that return a value, return nothing or throw. Two calls of 2 ms and 3 ms under one name leave
  // 0.005 there. A timed call made inside another counts under both names, and so twice in
  // total().
  template <typename Call>
  auto timed(const char* what, Call call) {
    // The map entry is found, or made at zero, before start is read, so the lookup is not timed.
    // The reference stays good while nested calls add names, since a std::map does not move its
    // elements, but the map must not be cleared during a call.
    struct Add {
      double& total;
      std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
      ~Add() {
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      }
    } add{seconds[what]};
    return call();
  }

  std::optional<FoundFile> findFile(const Directory& d, std::string_view n) override {
    // The qualified name is needed here and in the other overrides: a plain findFile would come
    // back to this override without end.
    return timed("findFile", [&] { return LinuxPlatform::findFile(d, n); });
  }
  bool nameInUse(const Directory& d, std::string_view n) override {
    return timed("nameInUse", [&] { return LinuxPlatform::nameInUse(d, n); });
  }
  bool isSymbolicLink(const Directory& d, std::string_view n) override {
    return timed("isSymbolicLink", [&] { return LinuxPlatform::isSymbolicLink(d, n); });
  }
  Leftover eraseLeftover(const Directory& d, std::string_view n) override {
    return timed("eraseLeftover", [&] { return LinuxPlatform::eraseLeftover(d, n); });
  }
  OrFailure<std::string> readFile(const Directory& d, std::string_view n) override {
    return timed("readFile", [&] { return LinuxPlatform::readFile(d, n); });
  }
  OrFailure<std::unique_ptr<OutputFile>> createFile(const Directory& d,
                                                    std::string_view n) override {
    auto file = timed("createFile", [&] { return LinuxPlatform::createFile(d, n); });
    // A failure goes back as the base gave it; only a file that was made is wrapped.
    if (!file) return file;
    return std::unique_ptr<OutputFile>(std::make_unique<TimedFile>(std::move(*file), *this));
  }
  std::optional<FileFailure> eraseFile(const Directory& d, std::string_view n) override {
    // The old backup is the one large file a write erases.
    const bool backup = n.ends_with("FILES.BAK");
    // Only the label depends on the name; both cases erase through the same base call.
    return timed(backup ? "erase FILES.BAK" : "erase",
                 [&] { return LinuxPlatform::eraseFile(d, n); });
  }
  std::optional<FileFailure> renameFile(const Directory& d, std::string_view a,
                                        std::string_view b) override {
    return timed("rename", [&] { return LinuxPlatform::renameFile(d, a, b); });
  }
  std::optional<FileFailure> linkFile(const Directory& d, std::string_view a,
                                      std::string_view b) override {
    return timed("link", [&] { return LinuxPlatform::linkFile(d, a, b); });
  }
  std::optional<FileFailure> syncDirectory(const Directory& d) override {
    return timed("syncDirectory", [&] { return LinuxPlatform::syncDirectory(d); });
  }

 private:
  // Owns the real file and passes each call on. What the real file does when it is destroyed
  // without a close is not timed.
  class TimedFile final : public OutputFile {
   public:
    TimedFile(std::unique_ptr<OutputFile> inner, TimedPlatform& platform)
        : inner_(std::move(inner)), platform_(platform) {}
    void write(std::string_view bytes) override {
      platform_.timed("write", [&] { inner_->write(bytes); });
    }
    std::optional<FileFailure> close() override {
      return platform_.timed("close (sync)", [&] { return inner_->close(); });
    }

   private:
    std::unique_ptr<OutputFile> inner_;
    TimedPlatform& platform_;
  };
};

}  // namespace pyx::bench
