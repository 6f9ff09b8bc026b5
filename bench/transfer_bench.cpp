// Copies between areas against what the same work costs without PYX:
//   - one file of 1 GB copied to another area (the copy and the target list's
//     rewrite), against cp of the same file and a sync of the copy;
//   - $ of 1,000 tagged files of 4 KB into an area whose FILES.BBS lists
//     10,000 files, against copying and syncing the same files one by one;
//   - the target list's rewrite for one file, against reading that FILES.BBS
//     and writing its bytes to a synced file.
// Prints the ratios against their targets. The disk's figures vary from run
// to run: --benchmark_repetitions=5 makes the ratios use medians.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "commands/LoadArea.h"
#include "fixture/FixtureBuilder.h"
#include "frame/CommandLoop.h"
#include "model/Context.h"
#include "platform/LinuxPlatform.h"
#include "platform/ProcessExit.h"
#include "screen/KeyNotation.h"
#include "screen/ListView.h"
#include "screen/LocalConsole.h"
#include "support/Report.h"
#include "support/TimedPlatform.h"
#include "transfer/TargetList.h"
#include "transfer/TransferSteps.h"

namespace {

namespace fs = std::filesystem;
using namespace pyx;
using pyx::bench::printFigure;
using pyx::bench::printRatio;
using pyx::bench::RecordingReporter;
using pyx::bench::TimedPlatform;

constexpr std::int64_t kGigabyte = std::int64_t{1} << 30;
constexpr int kTaggedFiles = 1000;
constexpr std::size_t kSmallFile = 4096;
constexpr int kListedInTarget = 10000;

// Keys from a script, then the end of the input.
class ScriptKeyboard final : public Keyboard {
 public:
  void type(std::string_view keys) {
    for (const Keystroke key : parseKeys(keys)) keys_.push_back(key);
  }
  Keystroke waitKey() override {
    if (next_ == keys_.size()) throw InputEnded();
    return keys_[next_++];
  }

 private:
  std::vector<Keystroke> keys_;
  std::size_t next_ = 0;
};

void writeFile(const fs::path& path, std::size_t size) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char> block(std::size_t{1} << 20, 'p');
  for (std::size_t done = 0; done < size;) {
    const std::size_t part = std::min(block.size(), size - done);
    if (::write(fd, block.data(), part) != static_cast<ssize_t>(part)) break;
    done += part;
  }
  ::fsync(fd);
  ::close(fd);
}

std::string smallName(int i) {
  char name[16];
  std::snprintf(name, sizeof name, "S%07d.ZIP", i);
  return name;
}

// Two areas on the machine's temporary file system: SOURCE and TARGET, the
// drive C of a platform of their own.
class Areas {
 public:
  Areas() {
    fs::create_directories(source());
    fs::create_directories(target());
    drives_.map('C', temp_.path().string());
  }
  fs::path source() const { return temp_.path() / "source"; }
  fs::path target() const { return temp_.path() / "target"; }
  const DriveMap& drives() const { return drives_; }

 private:
  fixture::TempDir temp_;
  DriveMap drives_;
};

// The program's state on the source area, its menu offering the target.
struct Session {
  explicit Session(const Areas& areas)
      : platform(areas.drives()), console(keyboard), ctx(platform, console) {
    ctx.areas.areas = {{"C:\\SOURCE\\"}, {"C:\\TARGET\\"}};
    ctx.settings.columns = 2;
    ctx.list.areaPath = "C:\\SOURCE\\";
    loadArea(ctx);
    ShowListAt(console, ctx.list);
  }
  LinuxPlatform platform;
  ScriptKeyboard keyboard;
  LocalConsole console;
  Context ctx;
};

// One gigabyte file, copied by C's own steps (the copy, then the target
// list's rewrite) into an empty area.
Areas& gigabyteAreas() {
  static const std::unique_ptr<Areas> kAreas = [] {
    auto made = std::make_unique<Areas>();
    writeFile(made->source() / "BIG.ISO", static_cast<std::size_t>(kGigabyte));
    fixture::writeFilesBbs(made->source(), {"BIG.ISO  One gigabyte"});
    return made;
  }();
  return *kAreas;
}

void BM_CopyGigabyte(benchmark::State& state) {
  Areas& areas = gigabyteAreas();
  Session session(areas);
  // Chosen once, as a transfer's target is.
  const auto target = session.ctx.platform.openDirectory("C:\\TARGET\\");
  if (!target) {
    state.SkipWithError("the target cannot be opened");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove(areas.target() / "BIG.ISO");
    fs::remove(areas.target() / "FILES.BBS");
    fs::remove(areas.target() / "FILES.BAK");
    state.ResumeTiming();
    const TransferOutcome outcome = TransferCursorEntry(session.ctx, *target, TransferMode::Copy);
    if (!outcome.done) state.SkipWithError(outcome.message.c_str());
  }
  state.SetBytesProcessed(state.iterations() * kGigabyte);
}

// cp of the same file and a sync of the copy, the least a safe copy costs.
void BM_CpAndSync(benchmark::State& state) {
  Areas& areas = gigabyteAreas();
  const std::string from = (areas.source() / "BIG.ISO").string();
  const std::string to = (areas.target() / "CP.ISO").string();
  const std::string command = "cp '" + from + "' '" + to + "' && sync '" + to + "'";
  for (auto _ : state) {
    state.PauseTiming();
    fs::remove(to);
    state.ResumeTiming();
    if (std::system(command.c_str()) != 0) state.SkipWithError("cp failed");
  }
  fs::remove(to);
  state.SetBytesProcessed(state.iterations() * kGigabyte);
}

// The target's 10,000 listed files, empty, and its FILES.BBS naming them.
void writeTargetFiles(const fs::path& target) {
  std::vector<std::string> listed;
  for (int i = 0; i < kListedInTarget; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "T%07d.ZIP", i);
    const int fd = ::open((target / name).c_str(), O_WRONLY | O_CREAT, 0644);
    ::close(fd);
    listed.push_back(std::string(name) + "  A file already in the target, number " +
                     std::to_string(i));
  }
  fixture::writeFilesBbs(target, listed);
}

// 1,000 small tagged files, and a target whose list names 10,000 files.
Areas& massAreas() {
  static const std::unique_ptr<Areas> kAreas = [] {
    auto made = std::make_unique<Areas>();
    std::vector<std::string> lines;
    for (int i = 0; i < kTaggedFiles; ++i) {
      writeFile(made->source() / smallName(i), kSmallFile);
      lines.push_back(smallName(i) + "  Small file number " + std::to_string(i));
    }
    fixture::writeFilesBbs(made->source(), lines);
    writeTargetFiles(made->target());
    return made;
  }();
  return *kAreas;
}

// A target whose list names 10,000 files, for the rewrites alone.
Areas& rewriteAreas() {
  static const std::unique_ptr<Areas> kAreas = [] {
    auto made = std::make_unique<Areas>();
    writeTargetFiles(made->target());
    return made;
  }();
  return *kAreas;
}

void restoreTarget(const Areas& areas, const std::string& list) {
  for (int i = 0; i < kTaggedFiles; ++i) fs::remove(areas.target() / smallName(i));
  fs::remove(areas.target() / "FILES.BAK");
  fixture::writeBytes(areas.target() / "FILES.BBS", list);
}

void BM_MassCopy(benchmark::State& state) {
  Areas& areas = massAreas();
  const std::string list = fixture::readBytes(areas.target() / "FILES.BBS");
  for (auto _ : state) {
    state.PauseTiming();
    restoreTarget(areas, list);
    auto session = std::make_unique<Session>(areas);
    for (FileEntry& entry : session->ctx.list.entries) {
      entry.tagged = entry.status == EntryStatus::Present;
    }
    session->keyboard.type("$t<enter>y");
    state.ResumeTiming();
    try {
      CommandLoop(session->ctx);
    } catch (const InputEnded&) {
    }
    state.PauseTiming();
    if (!fs::exists(areas.target() / smallName(kTaggedFiles - 1))) {
      state.SkipWithError("the files did not arrive");
    }
    session.reset();
    state.ResumeTiming();
  }
  restoreTarget(areas, list);
  state.counters["files"] = kTaggedFiles;
}

// Each file copied and synced on its own, with no list work.
void BM_PlainCopies(benchmark::State& state) {
  Areas& areas = massAreas();
  std::vector<char> buffer(kSmallFile);
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < kTaggedFiles; ++i) fs::remove(areas.target() / smallName(i));
    state.ResumeTiming();
    for (int i = 0; i < kTaggedFiles; ++i) {
      const int in = ::open((areas.source() / smallName(i)).c_str(), O_RDONLY);
      const int out =
          ::open((areas.target() / smallName(i)).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      const ssize_t got = ::read(in, buffer.data(), buffer.size());
      if (got > 0 && ::write(out, buffer.data(), static_cast<std::size_t>(got)) != got) {
        state.SkipWithError("write failed");
      }
      ::fsync(out);
      ::close(out);
      ::close(in);
    }
  }
  for (int i = 0; i < kTaggedFiles; ++i) fs::remove(areas.target() / smallName(i));
  state.counters["files"] = kTaggedFiles;
}

// The target list's rewrite for one file: its line replaces the one of its
// name, so that the list keeps its size from one iteration to the next.
void BM_TargetListRewrite(benchmark::State& state) {
  Areas& areas = rewriteAreas();
  TimedPlatform platform(areas.drives());
  FileEntry entry;
  entry.status = EntryStatus::Present;
  entry.setName("T0005000.ZIP");
  entry.setDescription("A file already in the target, number 5000");
  // Chosen once, as a transfer's target is.
  const auto target = platform.openDirectory("C:\\TARGET\\");
  if (!target) {
    state.SkipWithError(failureMessage("Not opened", target.failure()).c_str());
    return;
  }
  platform.seconds.clear();
  for (auto _ : state) {
    if (const auto listed = AddEntryToTargetList(platform, *target, entry);
        listed.outcome != ReplaceOutcome::Replaced) {
      state.SkipWithError(listed.message("Not listed").c_str());
    }
  }
  state.counters["list_bytes"] = static_cast<double>(fs::file_size(areas.target() / "FILES.BBS"));
  for (const auto& [call, seconds] : platform.seconds) {
    state.counters[call] = 1000.0 * seconds / static_cast<double>(state.iterations());
  }
}

// Reading the same list whole and writing its bytes to a synced file.
void BM_PlainReadAndSyncedWrite(benchmark::State& state) {
  Areas& areas = rewriteAreas();
  const fs::path list = areas.target() / "FILES.BBS";
  const fs::path copy = areas.target() / "PLAIN.OUT";
  for (auto _ : state) {
    const std::string bytes = fixture::readBytes(list);
    const int out = ::open(copy.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (::write(out, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
      state.SkipWithError("write failed");
    }
    ::fsync(out);
    ::close(out);
  }
  fs::remove(copy);
}

// The rewrites first, in an area of their own: the other benchmarks erase
// thousands of files, and a file system without a journal then looks through
// the recently freed inodes each time it makes a new file (the scratch list).
BENCHMARK(BM_TargetListRewrite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainReadAndSyncedWrite)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CopyGigabyte)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_CpAndSync)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_MassCopy)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_PlainCopies)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

// Keeps each benchmark's time per iteration for the ratios; with
// --benchmark_repetitions the median of the repetitions.

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double copy = reporter.timeStartingWith("BM_CopyGigabyte");
  const double cp = reporter.timeStartingWith("BM_CpAndSync");
  const double mass = reporter.timeStartingWith("BM_MassCopy");
  const double plain = reporter.timeStartingWith("BM_PlainCopies");
  const double rewrite = reporter.timeStartingWith("BM_TargetListRewrite");
  const double readWrite = reporter.timeStartingWith("BM_PlainReadAndSyncedWrite");
  std::printf("\n");
  if (copy > 0 && cp > 0) {
    std::printf("1 GB to another area: %.0f ms, cp and sync: %.0f ms\n", copy, cp);
    printRatio("1 GB copy / cp and sync", copy / cp, 1.2);
  }
  if (mass > 0 && plain > 0) {
    std::printf("$ of %d files of 4 KB into a list of %d: %.0f ms (%.2f ms a file)\n", kTaggedFiles,
                kListedInTarget, mass, mass / kTaggedFiles);
    std::printf("the same files copied and synced one by one: %.0f ms (%.2f ms a file)\n", plain,
                plain / kTaggedFiles);
    printFigure("mass copy / plain copies", mass / plain);
  }
  if (rewrite > 0 && readWrite > 0) {
    std::printf("target list rewrite: %.2f ms, its plain read and synced write: %.2f ms\n", rewrite,
                readWrite);
    printRatio("list rewrite / plain read and synced write", rewrite / readWrite, 1.0);
  }
  benchmark::Shutdown();
  return 0;
}
