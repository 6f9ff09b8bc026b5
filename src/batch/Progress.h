#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

namespace pyx {

// "area n of m" on standard error while a batch run goes through the areas
// (and "reading file n of m" while it reads files),
// rewritten in place and erased at the end, when standard error is a
// terminal; nothing at all otherwise, so that a cron job's mail holds only the
// run's own output.
class Progress {
 public:
  Progress(std::ostream& err, bool shown, std::size_t areas)
      : err_(err), shown_(shown), areas_(areas) {}
  ~Progress() { finish(); }
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  // Area n (from 1) is being loaded.
  void area(std::size_t n);
  // File n (from 1) of `files` is being read.
  void reading(std::size_t n, std::size_t files);
  // Erases the line; done by the destructor too.
  void finish();

 private:
  std::ostream& err_;
  bool shown_;
  std::size_t areas_;
  std::size_t width_ = 0;      // of the text now on the line
  std::size_t lastShown_ = 0;  // the file whose number is on the line

  void show(const std::string& text);
};

}  // namespace pyx
