#include "console/unicode/GraphemeBreak.h"

#include "CaseNames.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace lifespan {
namespace {

// Unicode's own conformance cases, copied into the test's folder by the
// build from the Unicode 17.0 files in data/unicode/.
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

/// Whether a cluster starts at each of \p codePoints, as one breaker finds.
std::vector<bool> clusterStarts(const std::vector<char32_t> &codePoints) {
  GraphemeBreaker breaker;
  std::vector<bool> starts;
  starts.reserve(codePoints.size());
  for (const char32_t codePoint : codePoints)
    starts.push_back(breaker.startsCluster(codePoint));
  return starts;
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
    EXPECT_EQ(clusterStarts(c.codePoints), c.starts);
  }
  // Unicode 17.0's file has 766 cases; a file read wrong has none.
  EXPECT_GE(cases, 766u);
}

struct BreakerCase {
  std::string what;
  ConformanceCase sequence;
};

void PrintTo(const BreakerCase &c, std::ostream *os) { *os << c.what; }

class GraphemeBreakerCaseTest : public ::testing::TestWithParam<BreakerCase> {};

TEST_P(GraphemeBreakerCaseTest, StartsClustersWhereUnicodeDoes) {
  const ConformanceCase &c = GetParam().sequence;
  EXPECT_EQ(clusterStarts(c.codePoints), c.starts);
}

// Sequences that Unicode's file lacks. A ZWJ joins an emoji only to an
// emoji before it (GB11), however it got there. A virama joins the next
// consonant only to a consonant before it (GB9c), across the nuktas,
// viramas and joiners between; a non-joiner or a vowel sign ends the
// conjunct.
INSTANTIATE_TEST_SUITE_P(
    BeyondTheConformanceFile, GraphemeBreakerCaseTest,
    ::testing::Values(
        BreakerCase{
            "letter, accent, ZWJ, emoji",
            {{U'a', 0x0301, 0x200D, 0x1F600}, {true, false, false, true}}},
        BreakerCase{
            "emoji, accent, ZWJ, emoji",
            {{0x1F600, 0x0301, 0x200D, 0x1F600}, {true, false, false, false}}},
        BreakerCase{"Devanagari ksha: ka, virama, ssa",
                    {{0x0915, 0x094D, 0x0937}, {true, false, false}}},
        BreakerCase{"namaste: na, ma, sa, virama, ta, vowel sign e",
                    {{0x0928, 0x092E, 0x0938, 0x094D, 0x0924, 0x0947},
                     {true, true, true, false, false, false}}},
        BreakerCase{"three consonants joined by two viramas",
                    {{0x0938, 0x094D, 0x0924, 0x094D, 0x0930},
                     {true, false, false, false, false}}},
        BreakerCase{"consonant, nukta, virama, ZWJ, consonant",
                    {{0x0915, 0x093C, 0x094D, 0x200D, 0x0937},
                     {true, false, false, false, false}}},
        BreakerCase{
            "consonant, two viramas, consonant",
            {{0x0915, 0x094D, 0x094D, 0x0937}, {true, false, false, false}}},
        BreakerCase{
            "consonant, virama, ZWNJ, consonant",
            {{0x0915, 0x094D, 0x200C, 0x0937}, {true, false, false, true}}},
        BreakerCase{
            "consonant, vowel sign, virama, consonant",
            {{0x0915, 0x093F, 0x094D, 0x0937}, {true, false, false, true}}},
        BreakerCase{"letter, virama, consonant",
                    {{U'a', 0x094D, 0x0937}, {true, false, true}}},
        BreakerCase{"virama first, then a consonant",
                    {{0x094D, 0x0937}, {true, true}}},
        BreakerCase{"Bengali consonant, Devanagari virama, consonant",
                    {{0x0995, 0x094D, 0x0937}, {true, false, false}}},
        BreakerCase{
            "Malayalam, Telugu and Gujarati conjuncts",
            {{0x0D15, 0x0D4D, 0x0D37, 0x0C15, 0x0C4D, 0x0C37, 0x0A95, 0x0ACD,
              0x0AB7},
             {true, false, false, true, false, false, true, false, false}}}),
    testing::NameFromWords<&BreakerCase::what>{});

TEST(GraphemeBreakOfTest, KnowsTheEdgesOfTheTable) {
  EXPECT_EQ(graphemeBreakOf(0x0000), GraphemeBreak::Control);
  EXPECT_EQ(graphemeBreakOf(U'a'), GraphemeBreak::Other);
  EXPECT_EQ(graphemeBreakOf(0x0301), GraphemeBreak::Extend);
  EXPECT_EQ(graphemeBreakOf(0x1F600), GraphemeBreak::ExtendedPictographic);
  EXPECT_EQ(graphemeBreakOf(0xE0001), GraphemeBreak::Control);
  EXPECT_EQ(graphemeBreakOf(0x10FFFF), GraphemeBreak::Other);
  EXPECT_EQ(graphemeBreakOf(0x110000), GraphemeBreak::Other);
  EXPECT_EQ(conjunctBreakOf(0x0000), ConjunctBreak::None);
  EXPECT_EQ(conjunctBreakOf(0x0915), ConjunctBreak::Consonant);
  EXPECT_EQ(graphemeBreakOf(0x0915), GraphemeBreak::Other);
  EXPECT_EQ(conjunctBreakOf(0x094D), ConjunctBreak::Linker);
  EXPECT_EQ(graphemeBreakOf(0x094D), GraphemeBreak::Extend);
  EXPECT_EQ(conjunctBreakOf(0x200D), ConjunctBreak::Extend);
  EXPECT_EQ(graphemeBreakOf(0x200D), GraphemeBreak::ZWJ);
  EXPECT_EQ(conjunctBreakOf(0x200C), ConjunctBreak::None);
  EXPECT_EQ(conjunctBreakOf(0x10FFFF), ConjunctBreak::None);
  EXPECT_EQ(conjunctBreakOf(0x110000), ConjunctBreak::None);
}

} // namespace
} // namespace lifespan
