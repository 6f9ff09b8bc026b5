#pragma once

#include <stdexcept>
#include <string>

namespace pyx {

// A file operation failed where nothing can recover from it (a write, a close, an
// erase or a rename the program relies on). It is caught once, in main, which
// restores the terminal, prints one line on standard error and ends with status 2.
class FatalFileError : public std::runtime_error {
 public:
  FatalFileError(std::string operation, std::string path, std::string reason)
      : std::runtime_error(operation + " " + path + ": " + reason),
        operation_(std::move(operation)),
        path_(std::move(path)),
        reason_(std::move(reason)) {}

  const std::string& operation() const { return operation_; }
  const std::string& path() const { return path_; }
  const std::string& reason() const { return reason_; }

 private:
  std::string operation_;
  std::string path_;
  std::string reason_;
};

}  // namespace pyx
