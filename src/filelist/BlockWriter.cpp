/*
 * Writes blocks in the order they are given, at first on the caller's thread and later on a second
 * one. The two threads meet at a one-block slot guarded by the mutex, and finish() must be called
 * to learn of a late failure.
 */
#include "filelist/BlockWriter.h"

#include <system_error>
#include <utility>

namespace pyx {

BlockWriter::BlockWriter(OutputFile& out) : out_(out) {}

void BlockWriter::start() {
  try {
    thread_ = std::thread([this] { run(); });
  } catch (const std::system_error&) {
    // No thread to be had: write() writes each block itself.
  }
}

BlockWriter::~BlockWriter() { stop(); }

void BlockWriter::stop() {
  {
    const std::lock_guard lock(mutex_);
    closing_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void BlockWriter::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return waiting_.has_value() || closing_; });
    // Closing ends the loop only once the slot is empty, so a block handed over before stop() is
    // still written.
    if (!waiting_) return;
    std::string block = std::move(*waiting_);
    waiting_.reset();
    // Unlocked during the write, so that the caller can fill the slot meanwhile.
    lock.unlock();
    changed_.notify_all();
    try {
      out_.write(block);
    } catch (...) {
      lock.lock();
      failure_ = std::current_exception();
      waiting_.reset();
      changed_.notify_all();
      return;
    }
    lock.lock();
    spare_ = std::move(block);
  }
}

void BlockWriter::write(std::string& block) {
  // True once, at the fifth block: the four before it are already written, so the order holds, and
  // a failed start is not tried again.
  if (handedOver_++ == kBlocksWrittenFirst) start();
  if (!thread_.joinable()) {
    out_.write(block);
    return;
  }
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !waiting_ || failure_; });
  if (failure_) std::rethrow_exception(failure_);
  waiting_ = std::move(block);
  // The spare still holds its old text, or is empty when none is ready.
  block = std::exchange(spare_, std::string());
  lock.unlock();
  changed_.notify_all();
}

void BlockWriter::finish() {
  stop();
  // The thread has been joined, so failure_ is read without the lock.
  if (failure_) std::rethrow_exception(failure_);
}

}  // namespace pyx
