#include "platform/CaseBlindNames.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/Cp437.h"
#include "platform/DosPattern.h"
#include "support/Quoted.h"

namespace pyx::testing {
namespace {

using host::CaseBlindNames;

// The plain version of the table, which it must answer as: a map from every
// key to the names found under it, a node and a string for each, where the
// table keeps its names in a few arrays (CONTRIBUTING.md, "Speed
// mechanisms").
class PlainCaseBlindNames {
 public:
  void add(const std::string& name) {
    if (name.empty()) return;
    for (const std::string& key : keysOf(name)) byKey_[key].insert(name);
  }
  void remove(const std::string& name) {
    for (const std::string& key : keysOf(name)) {
      const auto names = byKey_.find(key);
      if (names == byKey_.end()) continue;
      names->second.erase(name);
      if (names->second.empty()) byKey_.erase(names);
    }
  }
  std::optional<std::string> first(const std::string& key) const {
    const auto names = byKey_.find(key);
    if (names == byKey_.end()) return std::nullopt;
    return *names->second.begin();  // the least in byte order
  }

 private:
  // A name is found under its bytes upper-cased and under its CP437 reading
  // upper-cased.
  static std::vector<std::string> keysOf(const std::string& name) {
    return {asciiUpper(name), asciiUpper(utf8NameToCp437(name))};
  }
  std::map<std::string, std::set<std::string>> byKey_;
};

// Spellings that share keys in every way a directory can: case, UTF-8 names
// that read as CP437, bytes that are not UTF-8, and names alike but for one
// character.
const std::vector<std::string> kSpellings = {
    "FOO.ZIP",      "foo.zip",   "Foo.Zip",   "FOO.zip",   "FOO.ZI",    "\xc3\xbc.txt",
    "\xc3\x9c.TXT", "\x81.txt",  "\x81.TXT",  "\xff.txt",  "A",         "a",
    "FILES.BBS",    "files.bbs", "FILES.BAK", "x\xc3\xa9", "X\xc3\xa9", "READ ME",
};

std::vector<std::string> keysOf(const std::vector<std::string>& spellings) {
  std::vector<std::string> keys;
  for (const std::string& name : spellings) {
    keys.push_back(asciiUpper(name));
    keys.push_back(asciiUpper(utf8NameToCp437(name)));
  }
  keys.emplace_back("MISSING");
  return keys;
}

void expectSameAnswers(const CaseBlindNames& names, const PlainCaseBlindNames& plain,
                       const std::vector<std::string>& keys) {
  for (const std::string& key : keys) {
    ASSERT_EQ(names.first(key), plain.first(key)) << "key " << testing::quoted(key);
  }
}

// A name of one to four characters from a few that collide under the keys:
// both cases, a letter in UTF-8 and in CP437, a byte that is no UTF-8.
std::string randomSpelling(std::mt19937& random) {
  static const std::vector<std::string> kPieces = {"a",        "A",        "b",    "B",    ".",
                                                   "\xc3\xbc", "\xc3\x9c", "\x81", "\x9a", "\xff"};
  std::string name;
  const std::size_t length = 1 + random() % 4;
  for (std::size_t i = 0; i < length; ++i) name += kPieces[random() % kPieces.size()];
  return name;
}

// Names come and go at random, many more than the table holds, so that it is
// also rebuilt on the way; after every step it answers as the plain map does.
TEST(CaseBlindNames, AnswersAsThePlainMapWhileNamesComeAndGo) {
  std::mt19937 random(20261222);
  std::vector<std::string> spellings = kSpellings;
  for (int i = 0; i < 200; ++i) spellings.push_back(randomSpelling(random));
  const std::vector<std::string> keys = keysOf(spellings);
  // Some of the names asked, then many ASCII names of no interest, as an area
  // holds.
  std::vector<std::string> start(spellings.begin(), spellings.begin() + 6);
  for (int i = 0; i < 3000; ++i) start.push_back("F" + std::to_string(i) + ".ZIP");
  PlainCaseBlindNames plain;
  for (const std::string& name : start) plain.add(name);
  CaseBlindNames names(start);
  expectSameAnswers(names, plain, keys);

  std::uniform_int_distribution<std::size_t> pick(0, spellings.size() - 1);
  for (int step = 0; step < 6000; ++step) {
    SCOPED_TRACE(step);
    const std::string& spelling = spellings[pick(random)];
    if (random() % 2 == 0) {
      names.add(spelling);
      plain.add(spelling);
    } else {
      names.remove(spelling);
      plain.remove(spelling);
    }
    // The filler names go too, until the table has shed them all.
    if (step < 3000) {
      const std::string filler = "F" + std::to_string(step) + ".ZIP";
      names.remove(filler);
      plain.remove(filler);
      ASSERT_EQ(names.first(filler), std::nullopt);
    }
    if (step % 50 == 0) expectSameAnswers(names, plain, keys);
  }
  expectSameAnswers(names, plain, keys);
}

TEST(CaseBlindNames, AddingTwiceAndRemovingWhatIsNotThereChangeNothing) {
  CaseBlindNames names(std::vector<std::string>{"foo.zip"});
  names.add("foo.zip");
  names.remove("foo.zip");
  EXPECT_EQ(names.first("FOO.ZIP"), std::nullopt) << "one removal takes a name added twice";
  names.remove("bar.zip");
  names.add("Foo.zip");
  EXPECT_EQ(names.first("FOO.ZIP"), "Foo.zip");
}

}  // namespace
}  // namespace pyx::testing
