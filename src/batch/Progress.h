#pragma once

#include <cstddef>
#include <iosfwd>

namespace pyx {

// "area n of m" on standard error while a batch run goes through the areas,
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
  // Erases the line; done by the destructor too.
  void finish();

 private:
  std::ostream& err_;
  bool shown_;
  std::size_t areas_;
  std::size_t width_ = 0;  // of the text now on the line
};

}  // namespace pyx
