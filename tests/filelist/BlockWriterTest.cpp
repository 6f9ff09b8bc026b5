// The writer thread of a list's text: every block reaches the file whole and
// in order, the caller's string is its own again at once, and a write that
// throws (a file keeps its own failures for close; what throws is the memory
// running out) is the caller's exception, with nothing written after it.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "filelist/BlockWriter.h"

namespace pyx {
namespace {

// Keeps what is written; slow enough that the caller has to wait for it, and
// throwing at the write numbered `failAt` (from 1) when asked to.
class SlowFile final : public OutputFile {
 public:
  explicit SlowFile(std::optional<std::size_t> failAt = std::nullopt) : failAt_(failAt) {}
  void write(std::string_view bytes) override {
    std::this_thread::sleep_for(std::chrono::microseconds(200));
    if (failAt_ && writes.size() + 1 == *failAt_) {
      throw std::runtime_error("no memory for the block");
    }
    writes.emplace_back(bytes);
  }
  std::optional<FileFailure> close() override { return std::nullopt; }
  std::vector<std::string> writes;

 private:
  std::optional<std::size_t> failAt_;
};

std::string blockText(int i) { return "block " + std::to_string(i) + std::string(1000, 'x'); }

TEST(BlockWriter, WritesEveryBlockWholeAndInOrder) {
  // Fewer blocks than are written as they come, and many more.
  for (const int count : {0, 1, 2, 25}) {
    SCOPED_TRACE(count);
    SlowFile file;
    BlockWriter writer(file);
    std::string block;
    for (int i = 0; i < count; ++i) {
      block = blockText(i);
      writer.write(block);
      // The caller's string is free for the next block at once.
      block.assign("overwritten");
    }
    writer.finish();
    ASSERT_EQ(file.writes.size(), static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
      EXPECT_EQ(file.writes[static_cast<std::size_t>(i)], blockText(i));
    }
  }
}

TEST(BlockWriter, AFailedWriteIsTheCallersAndEndsTheWriting) {
  // Failing among the blocks written as they come, with the first and with a
  // later block of the thread.
  for (const std::size_t failAt : {1u, 2u, 5u, 6u, 10u}) {
    SCOPED_TRACE(failAt);
    SlowFile file(failAt);
    BlockWriter writer(file);
    int handed = 0;
    try {
      for (; handed < 10; ++handed) {
        std::string block = blockText(handed);
        writer.write(block);
      }
      writer.finish();
      ADD_FAILURE() << "no failure";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), "no memory for the block");
    }
    // The blocks before the failed one, and nothing after it.
    ASSERT_EQ(file.writes.size(), failAt - 1);
    for (std::size_t i = 0; i < file.writes.size(); ++i) {
      EXPECT_EQ(file.writes[i], blockText(static_cast<int>(i)));
    }
    // At most the failed block and one waiting behind it were handed over
    // after the write that was refused had begun.
    EXPECT_LE(static_cast<std::size_t>(handed), failAt + 1);
  }
}

TEST(BlockWriter, GivenUpWithAFailureNotYetReportedItEndsQuietly) {
  // The block after the first one the thread writes fails.
  constexpr int kBlocks = BlockWriter::kBlocksWrittenFirst + 2;
  SlowFile file(kBlocks);
  {
    BlockWriter writer(file);
    for (int i = 0; i < kBlocks; ++i) {
      std::string block = blockText(i);
      writer.write(block);
    }
    // Left without finish(), as when making the text fails: the destructor
    // waits for the thread and throws nothing.
  }
  ASSERT_EQ(file.writes.size(), static_cast<std::size_t>(kBlocks - 1));
  EXPECT_EQ(file.writes.back(), blockText(kBlocks - 2));
}

}  // namespace
}  // namespace pyx
