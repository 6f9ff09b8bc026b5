// Loading and writing FILES.BBS on areas of 1,000, 10,000 and 100,000 files,
// against what the same work costs without PYX: reading the list and stating
// the directory, and writing the same bytes with a plain buffered stream.
// Prints the ratios that matter, where a write's time goes call by call, and
// the memory a loaded 100,000-file list takes. The disk's figures vary from run
// to run: --benchmark_repetitions=5 makes the ratios use medians.

#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "commands/LoadArea.h"
#include "commands/WriteList.h"
#include "filelist/ListText.h"
#include "filelist/WriteListFile.h"
#include "fixture/BenchmarkArea.h"
#include "fixture/FixtureBuilder.h"
#include "model/Context.h"
#include "platform/LinuxPlatform.h"
#include "screen/LocalConsole.h"
#include "support/Report.h"
#include "support/TimedPlatform.h"

namespace {

namespace fs = std::filesystem;
using namespace pyx;
using pyx::bench::printFigure;
using pyx::bench::printRatio;
using pyx::bench::RecordingReporter;
using pyx::bench::TimedPlatform;

// Every question is answered Yes.
class YesKeyboard final : public Keyboard {
 public:
  Keystroke waitKey() override { return charKey('Y'); }
};

// One area per size, made once (fixture::writeBenchmarkArea).
class Area {
 public:
  explicit Area(int files)
      : dir_(temp_.path() / "area"), bbsBytes_(fixture::writeBenchmarkArea(dir_, files)) {}

  std::string areaPath() const { return dir_.string() + "/"; }
  const fs::path& dir() const { return dir_; }
  const std::string& bbsBytes() const { return bbsBytes_; }

 private:
  fixture::TempDir temp_;
  fs::path dir_;
  std::string bbsBytes_;
};

Area& areaOf(int files) {
  static std::map<int, std::unique_ptr<Area>> areas;
  auto& area = areas[files];
  if (!area) area = std::make_unique<Area>(files);
  return *area;
}

// The program's state on one area, on the real platform.
struct Session {
  explicit Session(const Area& area)
      : platform(DriveMap{}), console(keyboard), ctx(platform, console) {
    ctx.list.areaPath = area.areaPath();
  }
  void load() {
    ctx.list.clear();
    loadArea(ctx);
  }
  LinuxPlatform platform;
  YesKeyboard keyboard;
  LocalConsole console;
  Context ctx;
};

// Each load on a platform of its own, as the first load of an area is: the
// platform keeps the names it reads for the lookups after the load, and a
// platform that had read them already would spare the load that work.
void BM_Load(benchmark::State& state) {
  Area& area = areaOf(static_cast<int>(state.range(0)));
  std::size_t entries = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto session = std::make_unique<Session>(area);
    state.ResumeTiming();
    loadArea(session->ctx);
    // Releasing the list belongs to changing the area, not to loading.
    state.PauseTiming();
    entries = session->ctx.list.entryCount();
    session.reset();
    state.ResumeTiming();
  }
  state.counters["entries"] = static_cast<double>(entries);
}

// Reading FILES.BBS whole and listing and stating the directory: the least a
// load has to do.
void BM_Baseline(benchmark::State& state) {
  Area& area = areaOf(static_cast<int>(state.range(0)));
  const std::string listPath = (area.dir() / "FILES.BBS").string();
  for (auto _ : state) {
    std::ifstream in(listPath, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    benchmark::DoNotOptimize(text.data());
    DIR* dir = ::opendir(area.dir().c_str());
    std::size_t bytes = 0;
    while (const dirent* entry = ::readdir(dir)) {
      struct stat st {};
      if (::fstatat(dirfd(dir), entry->d_name, &st, 0) == 0)
        bytes += static_cast<std::size_t>(st.st_size);
    }
    ::closedir(dir);
    benchmark::DoNotOptimize(bytes);
  }
}

// The real platform, keeping the time spent in each kind of call a write
// makes, to tell the platform's share of a write from PYX's own and to see
// which step of the commit costs what.
void BM_Write(benchmark::State& state) {
  Area& area = areaOf(static_cast<int>(state.range(0)));
  TimedPlatform platform;
  YesKeyboard keyboard;
  LocalConsole console(keyboard);
  Context ctx(platform, console);
  ctx.list.areaPath = area.areaPath();
  loadArea(ctx);
  // The first write after a load makes the scratch file and the backup for
  // the first time; BM_FirstWrite measures that one, this the writes after it.
  WriteList(ctx);
  platform.seconds.clear();
  for (auto _ : state) WriteList(ctx);
  const auto perIteration = [&](double s) {
    return 1000.0 * s / static_cast<double>(state.iterations());
  };
  state.counters["platform_ms"] = perIteration(platform.total());
  for (const auto& [call, s] : platform.seconds) state.counters[call] = perIteration(s);
}

// A write on a platform that has just loaded the area, as the W key after
// loading does it.
void BM_FirstWrite(benchmark::State& state) {
  Area& area = areaOf(static_cast<int>(state.range(0)));
  YesKeyboard keyboard;
  LocalConsole console(keyboard);
  std::map<std::string, double> seconds;
  for (auto _ : state) {
    state.PauseTiming();
    auto platform = std::make_unique<TimedPlatform>();
    Context ctx(*platform, console);
    ctx.list.areaPath = area.areaPath();
    loadArea(ctx);
    platform->seconds.clear();
    state.ResumeTiming();
    WriteList(ctx);
    state.PauseTiming();
    for (const auto& [call, s] : platform->seconds) seconds[call] += s;
    ctx.list.clear();
    platform.reset();
    state.ResumeTiming();
  }
  double total = 0;
  for (const auto& [call, s] : seconds) {
    state.counters[call] = 1000.0 * s / static_cast<double>(state.iterations());
    total += s;
  }
  state.counters["platform_ms"] = 1000.0 * total / static_cast<double>(state.iterations());
}

// Only the lines of a write, made in memory: the walk over the list and the
// formatting that WriteList does between its platform calls.
void BM_FormatLines(benchmark::State& state) {
  Area& area = areaOf(static_cast<int>(state.range(0)));
  Session session(area);
  session.load();
  const FileList& list = session.ctx.list;
  double bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    // The blocks WriteList hands to the file, each thrown away.
    ListText text(list);
    std::string block;
    while (text.next(block)) {
      benchmark::DoNotOptimize(block.data());
      bytes += static_cast<double>(block.size());
    }
  }
  state.counters["bytes"] = bytes;
}

// The same bytes through a buffered stream, without syncing, and with the
// sync to the disk that every commit of a list makes.
void plainWrite(const Area& area, bool sync) {
  const std::string path = (area.dir() / "PLAIN.OUT").string();
  {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(area.bbsBytes().data(), static_cast<std::streamsize>(area.bbsBytes().size()));
  }
  if (sync) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    ::fsync(fd);
    ::close(fd);
  }
}

void BM_PlainWrite(benchmark::State& state) {
  Area& area = areaOf(static_cast<int>(state.range(0)));
  for (auto _ : state) plainWrite(area, false);
  fs::remove(area.dir() / "PLAIN.OUT");
}

void BM_PlainWriteSynced(benchmark::State& state) {
  Area& area = areaOf(static_cast<int>(state.range(0)));
  for (auto _ : state) plainWrite(area, true);
  fs::remove(area.dir() / "PLAIN.OUT");
}

// What the platform takes to tell that a name is not in the directory while
// nothing in it changes. A commit asks it twice (the scratch file before it is
// made, the backup name before it is linked). After one read of the directory,
// which loading the area makes, neither answer needs another.
void BM_MissingNameLookup(benchmark::State& state) {
  Area& area = areaOf(static_cast<int>(state.range(0)));
  LinuxPlatform platform{DriveMap{}};
  const auto directory = platform.openDirectory(area.areaPath());
  if (!directory) {
    state.SkipWithError("the area cannot be opened");
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(platform.exists(*directory, "FILES.PYX"));
}

#define SIZES ->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()
BENCHMARK(BM_Load) SIZES;
BENCHMARK(BM_Baseline) SIZES;
BENCHMARK(BM_Write) SIZES;
BENCHMARK(BM_FirstWrite) SIZES;
BENCHMARK(BM_FormatLines) SIZES;
BENCHMARK(BM_PlainWrite) SIZES;
BENCHMARK(BM_PlainWriteSynced) SIZES;
BENCHMARK(BM_MissingNameLookup) SIZES;

// Keeps each benchmark's time per iteration for the ratios; with
// --benchmark_repetitions the median of the repetitions, since the disk's
// figures vary from run to run.
double heapInUse() { return static_cast<double>(mallinfo2().uordblks); }

void printMemory() {
  Area& area = areaOf(100000);
  const double before = heapInUse();
  {
    Session session(area);
    session.load();
    const double loaded = heapInUse();
    std::printf("memory of a loaded list of %zu entries: %.1f MB of heap\n",
                session.ctx.list.entryCount(), (loaded - before) / (1024.0 * 1024.0));
  }
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto t = [&](const char* name) { return reporter.time(name); };
  const double load100k = t("BM_Load/100000/real_time");
  const double load10k = t("BM_Load/10000/real_time");
  const double base100k = t("BM_Baseline/100000/real_time");
  std::printf("\n");
  if (load100k > 0 && base100k > 0)
    printRatio("load / baseline at 100,000 files", load100k / base100k, 2);
  if (load100k > 0 && load10k > 0) printRatio("load 100,000 / load 10,000", load100k / load10k, 12);
  for (const std::string size : {"1000", "10000", "100000"}) {
    const double write = t(("BM_Write/" + size + "/real_time").c_str());
    const double first = t(("BM_FirstWrite/" + size + "/real_time").c_str());
    const double plain = t(("BM_PlainWrite/" + size + "/real_time").c_str());
    const double synced = t(("BM_PlainWriteSynced/" + size + "/real_time").c_str());
    if (plain > 0) {
      if (write > 0) printRatio("write / plain write at " + size, write / plain, 2);
      if (first > 0) printRatio("first write after load / plain at " + size, first / plain, 2);
    }
    // A list is only installed once it is on the disk, so the synced plain
    // write is as fast as a write can go; the target is against the other.
    if (synced > 0 && plain > 0) {
      printFigure("  plain synced / plain write at " + size, synced / plain);
    }
    if (write > 0 && synced > 0) {
      printFigure("  write / plain synced write at " + size, write / synced);
    }
    for (const std::string bench : {"BM_Write/", "BM_FirstWrite/"}) {
      const auto it = reporter.counters.find(bench + size + "/real_time");
      if (it == reporter.counters.end() || !it->second.contains("platform_ms")) continue;
      const double platformMs = it->second.at("platform_ms");
      std::printf("  %s%s: platform calls %.2f ms, PYX's own work %.2f ms\n", bench.c_str(),
                  size.c_str(), platformMs, t((bench + size + "/real_time").c_str()) - platformMs);
      for (const auto& [call, ms] : it->second) {
        if (call != "platform_ms") std::printf("    %-20s %7.3f ms\n", call.c_str(), ms);
      }
    }
  }
  printMemory();
  benchmark::Shutdown();
  return 0;
}
