#include "console/unicode/GraphemeBreak.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace lifespan {
namespace {

// Unicode's own conformance cases, copied into the test's folder by the
// build from the Unicode 15.0 files in data/unicode/.
constexpr const char *kConformanceFile = "GraphemeBreakTest.txt";

// The file's marks between code points, in UTF-8.
constexpr std::string_view kBreak = "\xC3\xB7";   // ÷
constexpr std::string_view kNoBreak = "\xC3\x97"; // ×

struct ConformanceCase {
  std::vector<char32_t> codePoints;
  /// Whether a cluster starts at each code point.
  std::vector<bool> starts;
};

/// The case a line of the file gives: "÷ 0020 × 0308 ÷ 0020 ÷ # ...".
ConformanceCase parseCase(const std::string &line) {
  ConformanceCase c;
  std::istringstream fields(line.substr(0, line.find('#')));
  std::string field;
  bool startsNext = false;
  while (fields >> field) {
    if (field == kBreak || field == kNoBreak) {
      startsNext = field == kBreak;
      continue;
    }
    c.codePoints.push_back(
        static_cast<char32_t>(std::stoul(field, nullptr, 16)));
    c.starts.push_back(startsNext);
  }
  return c;
}

TEST(GraphemeBreakerTest, PassesUnicodesConformanceCases) {
  std::ifstream file(kConformanceFile);
  ASSERT_TRUE(file) << "cannot read " << kConformanceFile;
  std::size_t cases = 0;
  std::string line;
  for (std::size_t number = 1; std::getline(file, line); ++number) {
    const ConformanceCase c = parseCase(line);
    if (c.codePoints.empty())
      continue;
    SCOPED_TRACE("line " + std::to_string(number) + ": " + line);
    ++cases;
    GraphemeBreaker breaker;
    std::vector<bool> starts;
    for (const char32_t codePoint : c.codePoints)
      starts.push_back(breaker.startsCluster(codePoint));
    EXPECT_EQ(starts, c.starts);
  }
  // Unicode 15.0's file has 602 cases; a file read wrong has none.
  EXPECT_GE(cases, 600u);
}

struct BreakerCase {
  std::string what;
  ConformanceCase sequence;
};

void PrintTo(const BreakerCase &c, std::ostream *os) { *os << c.what; }

class GraphemeBreakerCaseTest : public ::testing::TestWithParam<BreakerCase> {};

TEST_P(GraphemeBreakerCaseTest, StartsClustersWhereUnicodeDoes) {
  const ConformanceCase &c = GetParam().sequence;
  GraphemeBreaker breaker;
  std::vector<bool> starts;
  for (const char32_t codePoint : c.codePoints)
    starts.push_back(breaker.startsCluster(codePoint));
  EXPECT_EQ(starts, c.starts);
}

// Sequences that Unicode's file lacks. A ZWJ joins an emoji only to an
// emoji before it (GB11), however it got there.
INSTANTIATE_TEST_SUITE_P(
    BeyondTheConformanceFile, GraphemeBreakerCaseTest,
    ::testing::Values(BreakerCase{"letter, accent, ZWJ, emoji",
                                  {{U'a', 0x0301, 0x200D, 0x1F600},
                                   {true, false, false, true}}},
                      BreakerCase{"emoji, accent, ZWJ, emoji",
                                  {{0x1F600, 0x0301, 0x200D, 0x1F600},
                                   {true, false, false, false}}}));

TEST(GraphemeBreakOfTest, KnowsTheEdgesOfTheTable) {
  EXPECT_EQ(graphemeBreakOf(0x0000), GraphemeBreak::Control);
  EXPECT_EQ(graphemeBreakOf(U'a'), GraphemeBreak::Other);
  EXPECT_EQ(graphemeBreakOf(0x0301), GraphemeBreak::Extend);
  EXPECT_EQ(graphemeBreakOf(0x1F600), GraphemeBreak::ExtendedPictographic);
  EXPECT_EQ(graphemeBreakOf(0xE0001), GraphemeBreak::Control);
  EXPECT_EQ(graphemeBreakOf(0x10FFFF), GraphemeBreak::Other);
  EXPECT_EQ(graphemeBreakOf(0x110000), GraphemeBreak::Other);
}

} // namespace
} // namespace lifespan
