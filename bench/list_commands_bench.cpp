// The list commands on lists of 10,000 and 100,000 entries held in memory,
// about one line in seven of them going on with a file's description: S and
// T over the whole list (and over 120,000 entries) against std::stable_sort
// of a vector of the same keys (copied out of the list and back in), a search
// that finds nothing against a plain upper-cased substring scan of the same
// names and descriptions, and one key of each other list command, read and
// answered through the command loop as the sysop types it. Prints the ratios
// against their targets, and beside the sorts' growth from 10,000 to 100,000
// entries the growth of std::stable_sort's and of a bare walk over the list,
// which show what the machine's memory adds: a list of 10,000 entries fits
// its caches and one of 100,000 (some 20 MB) does not. Other work on the
// machine moves the figures; --benchmark_repetitions=5 makes the ratios use
// medians.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "commands/SearchList.h"
#include "commands/SortRange.h"
#include "frame/CommandLoop.h"
#include "model/Context.h"
#include "platform/LinuxPlatform.h"
#include "screen/KeyNotation.h"
#include "screen/ListView.h"
#include "screen/LocalConsole.h"
#include "support/Report.h"
#include "text/Strings.h"

namespace {

using namespace pyx;
using pyx::bench::printFigure;
using pyx::bench::printRatio;
using pyx::bench::RecordingReporter;

// Keys from a script, over and over.
class CyclingKeyboard final : public Keyboard {
 public:
  void script(std::string_view keys) {
    keys_ = parseKeys(keys);
    next_ = 0;
  }
  Keystroke waitKey() override {
    const Keystroke key = keys_[next_];
    next_ = (next_ + 1) % keys_.size();
    return key;
  }

 private:
  std::vector<Keystroke> keys_{charKey('!')};
  std::size_t next_ = 0;
};

// A list as FILES.BBS gives it and the directory adds to it: a header every
// 50 lines, present files in no particular order of name or date, a tenth
// offline, a tenth orphans, and a few with the same date; about one line in
// seven goes on with the description of the file above it, as real lists do,
// so that the sorts move blocks of one line and of several.
std::vector<FileEntry> makeEntries(int count) {
  std::mt19937 random(static_cast<unsigned>(count));
  std::vector<int> numbers(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) numbers[static_cast<std::size_t>(i)] = i;
  std::shuffle(numbers.begin(), numbers.end(), random);
  std::vector<FileEntry> entries;
  entries.reserve(numbers.size());
  // Whether the line above is a file's or goes on with one's description.
  bool inBlock = false;
  for (const int n : numbers) {
    FileEntry entry;
    if (entries.size() % 50 == 0) {
      entry.setDescription("----- Uploads of week " + std::to_string(entries.size() / 50) +
                           " -----");
      entries.push_back(entry);
      inBlock = false;
      continue;
    }
    if (n % 6 == 5 && inBlock) {
      entry.setDescription("                              | more about the file, " +
                           std::to_string(n));
      entries.push_back(entry);
      continue;
    }
    inBlock = true;
    char name[16];
    std::snprintf(name, sizeof name, "F%07d.ZIP", n);
    entry.setName(name);
    entry.setDescription("A file of the benchmark, number " + std::to_string(n) + ", for testing");
    entry.status = n % 10 == 1   ? EntryStatus::Offline
                   : n % 10 == 2 ? EntryStatus::Orphan
                                 : EntryStatus::Present;
    if (entry.status != EntryStatus::Offline) {
      entry.size = 1000 + n;
      const int day = static_cast<int>(random() % 10000);
      entry.stamp = packStamp({1985 + day / 365, 1 + day % 12, 1 + day % 28, day % 24, 0, 0});
    }
    entries.push_back(entry);
  }
  return entries;
}

const std::vector<FileEntry>& entriesOf(int count) {
  static std::map<int, std::vector<FileEntry>> made;
  auto& entries = made[count];
  if (entries.empty()) entries = makeEntries(count);
  return entries;
}

// The program's state on a list built in memory; the cursor in the middle.
struct Session {
  explicit Session(int count) : platform(DriveMap{}), console(keyboard), ctx(platform, console) {
    ctx.list.areaPath = "/tmp/";
    for (const FileEntry& entry : entriesOf(count)) ctx.list.count(*ctx.list.append(entry));
    ShowListAt(console, ctx.list, {ctx.list.entryCount() / 2, 10});
  }
  // The list's contents as they were built, in the same nodes.
  void restore(int count) {
    auto from = entriesOf(count).begin();
    for (FileEntry& entry : ctx.list.entries) entry = *from++;
  }
  void markWholeList() {
    ctx.list.markFirst = ctx.list.head();
    ctx.list.markLast = ctx.list.last();
  }

  LinuxPlatform platform;
  CyclingKeyboard keyboard;
  LocalConsole console;
  Context ctx;
};

int sizeOf(const benchmark::State& state) { return static_cast<int>(state.range(0)); }

// Reads twice as much memory as the largest cache holds, so that what comes
// next finds nothing of the list in any cache. Reading, not writing, leaves no
// dirty lines whose writing back the sort would pay for.
void EmptyCaches() {
  static const std::vector<std::uint64_t> kSweep((std::size_t{64} << 20) / 8, 1);
  std::uint64_t sum = 0;
  for (std::size_t i = 0; i < kSweep.size(); i += 8) sum += kSweep[i];
  benchmark::DoNotOptimize(sum);
}

// Where the list is when a sort begins. Restoring it before each sort writes
// every entry, and a sort that followed at once would pay for writing them
// back to memory, which no sort of the program's does; so the caches are
// always emptied first. Then either the entries are in memory alone, as after
// other work, or a walk over the list (a search's, ^A's) has just read them,
// which leaves a list of 10,000 entries in the caches and one of 100,000
// mostly not.
enum class Cache { Emptied, AfterWalk };

void Prepare(Session& session, int count, Cache cache) {
  session.restore(count);
  EmptyCaches();
  if (cache == Cache::Emptied) return;
  std::size_t sum = 0;
  for (const FileEntry& entry : session.ctx.list.entries) {
    sum += entry.name().size() + entry.description().size();
  }
  benchmark::DoNotOptimize(sum);
}

template <SortKey key, Cache cache>
void BM_SortRange(benchmark::State& state) {
  Session session(sizeOf(state));
  session.markWholeList();
  for (auto _ : state) {
    state.PauseTiming();
    Prepare(session, sizeOf(state), cache);
    state.ResumeTiming();
    SortRange(session.ctx, key);
  }
}

// What std::stable_sort takes for the same keys: copied out of the list into
// a vector, sorted, and copied back into the entries in their new order.
template <Cache cache>
void BM_StableSortNames(benchmark::State& state) {
  Session session(sizeOf(state));
  Entries& entries = session.ctx.list.entries;
  for (auto _ : state) {
    state.PauseTiming();
    Prepare(session, sizeOf(state), cache);
    state.ResumeTiming();
    std::vector<std::string> names;
    names.reserve(entries.size());
    for (const FileEntry& entry : entries) names.emplace_back(entry.name());
    std::stable_sort(names.begin(), names.end());
    auto name = names.begin();
    for (FileEntry& entry : entries) entry.setName(*name++);
    benchmark::DoNotOptimize(entries.front().name().data());
  }
}

template <Cache cache>
void BM_StableSortStamps(benchmark::State& state) {
  Session session(sizeOf(state));
  Entries& entries = session.ctx.list.entries;
  for (auto _ : state) {
    state.PauseTiming();
    Prepare(session, sizeOf(state), cache);
    state.ResumeTiming();
    std::vector<DosStamp> stamps;
    stamps.reserve(entries.size());
    for (const FileEntry& entry : entries) stamps.push_back(entry.stamp);
    std::stable_sort(stamps.begin(), stamps.end());
    auto stamp = stamps.begin();
    for (FileEntry& entry : entries) entry.stamp = *stamp++;
    benchmark::DoNotOptimize(entries.front().stamp);
  }
}

// The least a sort of the whole list must do: one walk along the links
// reading each entry's stamp. Its growth from 10,000 to 100,000 entries is the
// memory's, not a sort's. The list is sorted once first and restored before
// each walk, as the lists of the sort benchmarks are from their second
// iteration on: a walk over a list that was never sorted and restored takes
// from a half (10,000 entries) to a sixth (100,000) of the time, and grows less.
template <Cache cache>
void BM_Walk(benchmark::State& state) {
  Session session(sizeOf(state));
  session.markWholeList();
  SortRange(session.ctx, SortKey::Stamp);
  for (auto _ : state) {
    state.PauseTiming();
    Prepare(session, sizeOf(state), cache);
    state.ResumeTiming();
    DosStamp sum = 0;
    for (const FileEntry& entry : session.ctx.list.entries) sum += entry.stamp;
    benchmark::DoNotOptimize(sum);
  }
}

// ^B from the first entry for a text that no name or description holds: the
// prompt, the text offered and taken with Enter, the walk to the end and the
// message.
void BM_FailingSearch(benchmark::State& state) {
  Session session(sizeOf(state));
  session.keyboard.script("<enter>");
  TopOfList(session.console, session.ctx.list);
  for (auto _ : state) {
    session.ctx.searchText = "NOWHERE";
    SearchList(session.ctx, SearchField::Both);
  }
}

// The same names and descriptions in a vector, each upper-cased into one
// buffer and searched with std::string::find.
void BM_PlainScan(benchmark::State& state) {
  std::vector<std::string> texts;
  for (const FileEntry& entry : entriesOf(sizeOf(state))) {
    texts.emplace_back(entry.name());
    texts.emplace_back(entry.description());
  }
  const std::string wanted = "NOWHERE";
  std::string upper;
  for (auto _ : state) {
    std::size_t found = 0;
    for (const std::string& text : texts) {
      upper.assign(text);
      for (char& ch : upper) ch = upperChar(ch);
      if (upper.find(wanted) != std::string::npos) ++found;
    }
    benchmark::DoNotOptimize(found);
  }
}

// One pass of the command loop for each key of the script in turn: the
// status line and row 25 repainted, the key read, its command run and drawn.
struct KeyScript {
  const char* name;
  const char* keys;
  int passes;  // commands in the script; E takes its Enter in its own pass
};

// Pairs that undo each other (K then U, , then .) keep the list as it was.
const std::vector<KeyScript> kKeyScripts = {
    {"A", "a", 1},
    {"^A", "<c-a>", 1},
    {"E and Enter", "e<enter>", 1},
    {"I", "i", 1},
    {"F, L", "fl", 2},
    {"S, T without marks", "st", 2},
    {", .", ",.", 2},
    {"< >", "<lt>>", 2},
    {"K, U", "ku", 2},
    {"; : [ ] { }", ";:[]{}", 6},
    {"down, up", "28", 2},
};

void BM_Key(benchmark::State& state) {
  const KeyScript& script = kKeyScripts[static_cast<std::size_t>(state.range(1))];
  Session session(sizeOf(state));
  session.keyboard.script(script.keys);
  session.ctx.list.pushStack.push(session.ctx.list.entries, session.ctx.list.head());
  session.ctx.list.killStack.push(session.ctx.list.entries, session.ctx.list.head());
  for (auto _ : state) {
    for (int i = 0; i < script.passes; ++i) RunOnePass(session.ctx);
  }
  state.SetLabel(script.name);
  state.counters["keys"] = script.passes;
}

#define SIZES ->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime()
// The sorts and their baselines also on a list of 120,000 entries, the time a
// sysop waits printed on its own beside the ratio.
#define SORT_SIZES SIZES->Arg(120000)
BENCHMARK(BM_SortRange<SortKey::Name, Cache::Emptied>) SORT_SIZES;
BENCHMARK(BM_SortRange<SortKey::Stamp, Cache::Emptied>) SORT_SIZES;
BENCHMARK(BM_StableSortNames<Cache::Emptied>) SORT_SIZES;
BENCHMARK(BM_StableSortStamps<Cache::Emptied>) SORT_SIZES;
BENCHMARK(BM_Walk<Cache::Emptied>) SIZES;
BENCHMARK(BM_SortRange<SortKey::Name, Cache::AfterWalk>) SORT_SIZES;
BENCHMARK(BM_SortRange<SortKey::Stamp, Cache::AfterWalk>) SORT_SIZES;
BENCHMARK(BM_StableSortNames<Cache::AfterWalk>) SORT_SIZES;
BENCHMARK(BM_StableSortStamps<Cache::AfterWalk>) SORT_SIZES;
BENCHMARK(BM_Walk<Cache::AfterWalk>) SIZES;
BENCHMARK(BM_FailingSearch) SIZES;
BENCHMARK(BM_PlainScan) SIZES;
BENCHMARK(BM_Key)
    ->ArgsProduct({{100000},
                   benchmark::CreateDenseRange(0, static_cast<int>(kKeyScripts.size()) - 1, 1)})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Keeps each benchmark's time per iteration for the ratios; with
// --benchmark_repetitions the median of the repetitions.

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RecordingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const auto t = [&](const std::string& name, int size) {
    return reporter.time(name + "/" + std::to_string(size) + "/real_time");
  };
  std::printf("\n");
  struct Sort {
    const char* what;
    const char* command;
    const char* baseline;
  };
  for (const bool emptied : {true, false}) {
    const std::string cache = emptied ? "Cache::Emptied>" : "Cache::AfterWalk>";
    const std::string condition = emptied ? " (caches emptied)" : " (after a walk)";
    for (const Sort sort : {Sort{"S", "BM_SortRange<SortKey::Name, ", "BM_StableSortNames<"},
                            Sort{"T", "BM_SortRange<SortKey::Stamp, ", "BM_StableSortStamps<"}}) {
      const std::string command = sort.command + cache;
      const std::string baseline = sort.baseline + cache;
      const double big = t(command, 100000);
      const double small = t(command, 10000);
      const double plainBig = t(baseline, 100000);
      const double plainSmall = t(baseline, 10000);
      if (big > 0 && plainBig > 0) {
        printRatio(std::string(sort.what) + " / stable_sort of its keys, 100,000" + condition,
                   big / plainBig, 3);
      }
      const double largest = t(command, 120000);
      if (const double plainLargest = t(baseline, 120000); largest > 0 && plainLargest > 0) {
        printRatio(std::string(sort.what) + " / stable_sort of its keys, 120,000" + condition,
                   largest / plainLargest, 3);
      }
      if (big > 0 && small > 0) {
        printRatio(std::string(sort.what) + " 100,000 / 10,000" + condition, big / small, 12);
      }
      if (plainBig > 0 && plainSmall > 0) {
        printFigure(std::string("  stable_sort of the keys 100,000 / 10,000") + condition,
                    plainBig / plainSmall);
      }
      if (largest > 0) {
        printFigure(std::string("  ") + sort.what + " of 120,000 entries" + condition, largest,
                    " ms");
      }
    }
    const std::string walk = "BM_Walk<" + cache;
    if (t(walk, 100000) > 0 && t(walk, 10000) > 0) {
      printFigure(std::string("  one walk over the list 100,000 / 10,000") + condition,
                  t(walk, 100000) / t(walk, 10000));
    }
  }
  const double search = t("BM_FailingSearch", 100000);
  const double scan = t("BM_PlainScan", 100000);
  if (search > 0 && scan > 0) {
    printRatio("failing search / plain scan at 100,000", search / scan, 2);
  }
  for (std::size_t i = 0; i < kKeyScripts.size(); ++i) {
    const std::string name = "BM_Key/100000/" + std::to_string(i) + "/real_time";
    const double ms = reporter.time(name);
    const auto run = reporter.counters.find(name);
    if (ms <= 0 || run == reporter.counters.end() || !run->second.contains("keys")) continue;
    printRatio(std::string("one key at 100,000 entries: ") + kKeyScripts[i].name,
               ms / run->second.at("keys"), 16, " ms");
  }
  benchmark::Shutdown();
  return 0;
}
