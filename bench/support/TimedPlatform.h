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

  template <typename Call>
  auto timed(const char* what, Call call) {
    struct Add {
      double& total;
      std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
      ~Add() {
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      }
    } add{seconds[what]};
    return call();
  }

  std::optional<FoundFile> findFirst(std::string_view p) override {
    return timed("findFirst", [&] { return LinuxPlatform::findFirst(p); });
  }
  bool exists(std::string_view p) override {
    return timed("exists", [&] { return LinuxPlatform::exists(p); });
  }
  OrFailure<std::string> readFile(std::string_view p) override {
    return timed("readFile", [&] { return LinuxPlatform::readFile(p); });
  }
  OrFailure<std::unique_ptr<OutputFile>> createFile(std::string_view p) override {
    auto file = timed("createFile", [&] { return LinuxPlatform::createFile(p); });
    if (!file) return file;
    return std::unique_ptr<OutputFile>(std::make_unique<TimedFile>(std::move(*file), *this));
  }
  std::optional<FileFailure> eraseFile(std::string_view p) override {
    // The old backup is the one large file a write erases.
    const bool backup = p.ends_with("FILES.BAK");
    return timed(backup ? "erase FILES.BAK" : "erase", [&] { return LinuxPlatform::eraseFile(p); });
  }
  std::optional<FileFailure> renameFile(std::string_view a, std::string_view b) override {
    return timed("rename", [&] { return LinuxPlatform::renameFile(a, b); });
  }
  std::optional<FileFailure> linkFile(std::string_view a, std::string_view b) override {
    return timed("link", [&] { return LinuxPlatform::linkFile(a, b); });
  }
  std::optional<FileFailure> syncDirectory(std::string_view d) override {
    return timed("syncDirectory", [&] { return LinuxPlatform::syncDirectory(d); });
  }

 private:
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
