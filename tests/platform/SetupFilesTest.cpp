// Where PYX finds its own files: the program's directory, the user's and a
// stand-in for the system's, each a temporary directory; files that another
// user could have put there are passed over.
#include "platform/SetupFiles.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "fixture/FixtureBuilder.h"

namespace pyx {
namespace {

namespace fs = std::filesystem;

EnvironmentLookup lookupIn(std::map<std::string, std::string> variables) {
  return [variables = std::move(variables)](const std::string& name) -> std::optional<std::string> {
    const auto found = variables.find(name);
    if (found == variables.end()) return std::nullopt;
    return found->second;
  };
}

TEST(SetupPlaces, TheProgramsTheUsersThenTheSystems) {
  struct Case {
    std::map<std::string, std::string> environment;
    std::vector<std::string> places;
  };
  const std::vector<Case> cases{
      {{{"HOME", "/home/sysop"}}, {"/opt/pyx/", "/home/sysop/.config/pyx/", "/stand-in/etc/"}},
      {{{"HOME", "/home/sysop/"}}, {"/opt/pyx/", "/home/sysop/.config/pyx/", "/stand-in/etc/"}},
      {{{"HOME", "/home/sysop"}, {"XDG_CONFIG_HOME", "/srv/conf"}},
       {"/opt/pyx/", "/srv/conf/pyx/", "/stand-in/etc/"}},
      // A relative XDG_CONFIG_HOME is to be ignored; so is a relative HOME.
      {{{"HOME", "/home/sysop"}, {"XDG_CONFIG_HOME", "conf"}},
       {"/opt/pyx/", "/home/sysop/.config/pyx/", "/stand-in/etc/"}},
      {{{"HOME", "home"}}, {"/opt/pyx/", "/stand-in/etc/"}},
      {{}, {"/opt/pyx/", "/stand-in/etc/"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(setupPlaces("/opt/pyx/", lookupIn(c.environment), "/stand-in/etc"), c.places);
  }
  EXPECT_EQ(setupPlaces("/usr/bin/", lookupIn({})).back(), "/etc/pyx/");
}

// Three places as an installed PYX has them: the program's directory, the
// user's and the system's, made by the runner and writable by it alone.
class SetupFilesTest : public ::testing::Test {
 protected:
  SetupFilesTest() {
    for (const fs::path& place : {program(), user(), system()}) {
      fs::create_directories(place);
      fs::permissions(place, fs::perms(0755));
      places.push_back(place.string() + "/");
    }
  }
  fs::path program() const { return dir.path() / "bin"; }
  fs::path user() const { return dir.path() / "home" / ".config" / "pyx"; }
  fs::path system() const { return dir.path() / "etc" / "pyx"; }

  static void put(const fs::path& file) {
    fixture::writeBytes(file, "x");
    fs::permissions(file, fs::perms(0644));
  }
  std::optional<std::string> find(std::string_view name, uid_t runner = ::geteuid()) {
    return findSetupFile(places, name, warnings, runner);
  }

  fixture::TempDir dir;
  std::vector<std::string> places;
  std::ostringstream warnings;
};

TEST_F(SetupFilesTest, EachFileIsTheFirstFoundInTheOrderOfThePlaces) {
  put(user() / "AREA.DAT");
  put(system() / "AREA.DAT");
  put(system() / "PYX-SKIP.LST");
  put(program() / "drives");
  put(user() / "drives");
  EXPECT_EQ(find("AREA.DAT"), (user() / "AREA.DAT").string());
  EXPECT_EQ(find("PYX-SKIP.LST"), (system() / "PYX-SKIP.LST").string());
  EXPECT_EQ(find("drives"), (program() / "drives").string());
  EXPECT_EQ(find("nothing"), std::nullopt);
  EXPECT_EQ(warnings.str(), "");
}

TEST_F(SetupFilesTest, ANameIsFoundInAnyCaseItsOwnSpellingFirst) {
  put(user() / "area.dat");
  put(user() / "Area.Dat");
  EXPECT_EQ(find("AREA.DAT"), (user() / "Area.Dat").string()) << "the first in byte order";
  put(user() / "AREA.DAT");
  EXPECT_EQ(find("AREA.DAT"), (user() / "AREA.DAT").string());
  // A directory of that name is no file; a link counts as what it points to.
  fs::create_directories(program() / "drives");
  fs::create_symlink(user() / "area.dat", system() / "drives");
  EXPECT_EQ(find("drives"), (system() / "drives").string());
}

// A root cron job must not take its drives from a file another user put
// there or can change.
TEST_F(SetupFilesTest, FilesOthersCouldHaveWrittenArePassedOverWithAWarning) {
  put(program() / "drives");
  fs::permissions(program() / "drives", fs::perms(0664));
  put(user() / "drives");
  fs::permissions(user(), fs::perms(0757));
  put(system() / "drives");
  EXPECT_EQ(find("drives"), (system() / "drives").string());
  EXPECT_EQ(warnings.str(), "pyx: ignoring " + (program() / "drives").string() +
                                ": others may write to it\n"
                                "pyx: ignoring " +
                                (user() / "drives").string() +
                                ": others may write to its directory\n");
  fs::permissions(system() / "drives", fs::perms(0646));
  EXPECT_EQ(find("drives"), std::nullopt);
}

TEST_F(SetupFilesTest, AFileOfAnotherUserIsPassedOverButRootsIsTaken) {
  put(program() / "AREA.DAT");
  put(user() / "AREA.DAT");
  if (::geteuid() == 0) {
    // Root gives the program's AREA.DAT away.
    ASSERT_EQ(::chown((program() / "AREA.DAT").c_str(), 4242, static_cast<gid_t>(-1)), 0);
    EXPECT_EQ(find("AREA.DAT"), (user() / "AREA.DAT").string());
    EXPECT_EQ(warnings.str(),
              "pyx: ignoring " + (program() / "AREA.DAT").string() + ": it belongs to user 4242\n");
  } else {
    // Anyone else is another user to its own files when another runs.
    EXPECT_EQ(find("AREA.DAT", ::geteuid() + 1), std::nullopt);
    EXPECT_TRUE(warnings.str().starts_with("pyx: ignoring " + (program() / "AREA.DAT").string() +
                                           ": its directory belongs to user " +
                                           std::to_string(::geteuid()) + "\n"))
        << warnings.str();
  }
  // Root's files are taken whoever runs: /etc/passwd is root's on every
  // system.
  warnings.str("");
  EXPECT_EQ(findSetupFile({"/etc/"}, "passwd", warnings, 4242), "/etc/passwd");
  EXPECT_EQ(warnings.str(), "");
}

TEST(ProgramDirectory, IsTheDirectoryOfTheRunningProgram) {
  const std::string directory = programDirectory();
  EXPECT_EQ(directory, fs::canonical("/proc/self/exe").parent_path().string() + "/");
}

}  // namespace
}  // namespace pyx
