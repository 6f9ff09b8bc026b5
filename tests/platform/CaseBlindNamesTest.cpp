#include "platform/CaseBlindNames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/Cp437.h"
#include "platform/DosPattern.h"

namespace pyx::testing {
namespace {

using host::CaseBlindNames;

// What a lookup must answer, worked out the slow way: every name that has the
// key under either reading, and the least of them.
std::optional<std::string> firstByScan(const std::set<std::string>& names, const std::string& key) {
  for (const std::string& name : names) {  // in byte order
    if (asciiUpper(name) == key || asciiUpper(utf8NameToCp437(name)) == key) return name;
  }
  return std::nullopt;
}

// Spellings that share keys in every way a directory can: case, UTF-8 names
// that read as CP437, bytes that are not UTF-8, and names alike but for one
// character.
const std::vector<std::string> kSpellings = {
    "FOO.ZIP",      "foo.zip",   "Foo.Zip",   "FOO.zip",   "FOO.ZI",    "\xc3\xbc.txt",
    "\xc3\x9c.TXT", "\x81.txt",  "\x81.TXT",  "\xff.txt",  "A",         "a",
    "FILES.BBS",    "files.bbs", "FILES.BAK", "x\xc3\xa9", "X\xc3\xa9", "READ ME",
};

std::vector<std::string> keysToAsk() {
  std::vector<std::string> keys;
  for (const std::string& name : kSpellings) {
    keys.push_back(asciiUpper(name));
    keys.push_back(asciiUpper(utf8NameToCp437(name)));
  }
  keys.emplace_back("MISSING");
  return keys;
}

void expectSameAnswers(const CaseBlindNames& names, const std::set<std::string>& model) {
  for (const std::string& key : keysToAsk()) {
    ASSERT_EQ(names.first(key), firstByScan(model, key)) << "key " << key;
  }
}

// Names come and go at random, many more than the table holds, so that it is
// also rebuilt on the way; after every step it answers as a scan would.
TEST(CaseBlindNames, AnswersAsAScanWhileNamesComeAndGo) {
  std::mt19937 random(20261222);
  std::vector<std::string> start;
  std::set<std::string> model;
  // Some of the names asked, then many ASCII names of no interest, as an area
  // holds.
  start.assign(kSpellings.begin(), kSpellings.begin() + 6);
  for (int i = 0; i < 3000; ++i) start.push_back("F" + std::to_string(i) + ".ZIP");
  model.insert(start.begin(), start.end());
  CaseBlindNames names(start);
  expectSameAnswers(names, model);

  std::uniform_int_distribution<std::size_t> pick(0, kSpellings.size() - 1);
  for (int step = 0; step < 6000; ++step) {
    SCOPED_TRACE(step);
    const std::string& spelling = kSpellings[pick(random)];
    if (random() % 2 == 0) {
      names.add(spelling);
      model.insert(spelling);
    } else {
      names.remove(spelling);
      model.erase(spelling);
    }
    // The filler names go too, until the table has shed them all.
    if (step < 3000) {
      const std::string filler = "F" + std::to_string(step) + ".ZIP";
      names.remove(filler);
      model.erase(filler);
      ASSERT_EQ(names.first(filler), std::nullopt);
    }
    if (step % 50 == 0) expectSameAnswers(names, model);
  }
  expectSameAnswers(names, model);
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
