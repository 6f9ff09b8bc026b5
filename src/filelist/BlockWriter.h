#pragma once

#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/Platform.h"

namespace pyx {

// Hands blocks of a file's text to a thread of its own that writes them, so
// that the next block is made while the last is copied into the file: for a
// list of 100,000 entries the copy takes half as long as the making, and the
// two then overlap instead of adding up. Waking a thread for each block costs
// a tenth of a millisecond or more on a virtual machine, more than a short
// text gains, so the first blocks (a megabyte, a list of some 13,000 entries)
// are written as they come and only a longer text gets the thread. At most
// one block waits while another is written. Where no thread can be started
// the blocks are written as they come.
class BlockWriter {
 public:
  static constexpr int kBlocksWrittenFirst = 4;

  explicit BlockWriter(OutputFile& out);
  // Waits for the block being written; a failure not yet reported is dropped,
  // as the file is being given up anyway.
  ~BlockWriter();
  BlockWriter(const BlockWriter&) = delete;
  BlockWriter& operator=(const BlockWriter&) = delete;

  // Takes the block's text, leaving in `block` a string whose room can be
  // used for the next one; waits while another block is still waiting.
  // Rethrows the failure of a write made so far.
  void write(std::string& block);
  // Waits until every block is written; rethrows a write's failure.
  void finish();

 private:
  void start();
  void run();
  void stop();

  OutputFile& out_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<std::string> waiting_;  // handed over, not yet taken up
  std::string spare_;                   // a written block, its room kept
  int handedOver_ = 0;                  // blocks given to write() so far
  bool closing_ = false;
  std::exception_ptr failure_;
  std::thread thread_;
};

}  // namespace pyx
