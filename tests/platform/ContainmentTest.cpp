// No name reaches outside the directory it is handed with: names made at
// random of backslashes, slashes, colons, dots, "..", long runs and the names
// of links that lead out, handed to every operation of the platform, on the
// kernel's openat2 and on the fallback without it. The fuzz target
// containment_fuzz does the same with libFuzzer's inputs.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "fixture/ContainmentSandbox.h"
#include "platform/LinuxPlatform.h"

namespace pyx::testing {
namespace {

class Containment : public ::testing::TestWithParam<bool> {};

TEST_P(Containment, NoNameMadeOfWhatLeadsOutLeavesTheAreas) {
  const fixture::ContainmentSandbox sandbox;
  LinuxPlatform platform(sandbox.drives(), LinuxPlatform::Options{.openat2 = GetParam()});
  std::mt19937 random(GetParam() ? 24 : 42);
  constexpr int kRounds = 400;
  for (int round = 0; round < kRounds; ++round) {
    std::vector<std::uint8_t> bytes(64 + random() % 256);
    for (auto& byte : bytes) byte = static_cast<std::uint8_t>(random());
    const std::string wrong = sandbox.exercise(platform, bytes);
    ASSERT_EQ(wrong, "") << "round " << round;
    sandbox.resetAreas();
  }
  EXPECT_EQ(platform.usesOpenat2(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Kernel, Containment, ::testing::Bool(), [](const auto& kernel) {
  return std::string(kernel.param ? "WithOpenat2" : "WithoutOpenat2");
});

// The sandbox tells what it is meant to tell: a change outside the areas, a
// secret read.
TEST(ContainmentSandbox, SeesAChangeOutsideTheAreas) {
  const fixture::ContainmentSandbox sandbox;
  EXPECT_EQ(sandbox.outsideChanges(), "");
  fixture::writeBytes(sandbox.drive() / "VV", "overwritten");
  EXPECT_NE(sandbox.outsideChanges().find("VV changed"), std::string::npos);
  fixture::writeBytes(sandbox.drive() / "NEW", "x");
  EXPECT_NE(sandbox.outsideChanges().find("NEW came"), std::string::npos);
}

}  // namespace
}  // namespace pyx::testing
