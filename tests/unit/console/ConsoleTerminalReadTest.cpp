#include "console/ConsoleTerminal.h"

#include "ByteNames.h"
#include "MemoryConsole.h"
#include "Repeated.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace lifespan {
namespace {

using testing::repeated;
using testing::StringInput;
using testing::StringOutput;
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// Input arriving a byte at a time, a few bytes at a time and all at once must
// read alike.
constexpr auto kChunkSizes =
    std::to_array<std::size_t>({1, 3, std::numeric_limits<std::size_t>::max()});

// What the next read finds: the rest of the current line.
constexpr std::size_t kRestOfLine = 64;

struct ReadIntCase {
  std::string input;
  std::int32_t value;
  std::string left;
};

void PrintTo(const ReadIntCase &c, std::ostream *os) {
  *os << ::testing::PrintToString(c.input);
}

class ReadIntTest : public ::testing::TestWithParam<ReadIntCase> {};

TEST_P(ReadIntTest, YieldsValueAndLeavesTheRest) {
  const ReadIntCase &c = GetParam();
  for (const std::size_t chunk : kChunkSizes) {
    SCOPED_TRACE(chunk);
    StringInput in(c.input, chunk);
    StringOutput out;
    ConsoleTerminal terminal(in, out, Display{});
    EXPECT_EQ(terminal.readInt(), c.value);
    EXPECT_EQ(terminal.readLine(kRestOfLine), c.left);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Decimal, ReadIntTest,
    ::testing::Values(ReadIntCase{"42\n", 42, ""},
                      ReadIntCase{"  -12\n", -12, ""}, ReadIntCase{"+7", 7, ""},
                      ReadIntCase{"\n\n5\n", 5, ""},
                      ReadIntCase{"\r\n\t\v\f 9 x", 9, " x"},
                      ReadIntCase{"12abc\n", 12, "abc"},
                      ReadIntCase{"3 4\n", 3, " 4"}),
    testing::NameFromBytes<&ReadIntCase::input>{"typed"});

INSTANTIATE_TEST_SUITE_P(OctalAndHexadecimal, ReadIntTest,
                         ::testing::Values(ReadIntCase{"0\n", 0, ""},
                                           ReadIntCase{"08\n", 0, "8"},
                                           ReadIntCase{"09\n", 0, "9"},
                                           ReadIntCase{"010\n", 8, ""},
                                           ReadIntCase{"-012\n", -10, ""},
                                           ReadIntCase{"0x1f\n", 31, ""},
                                           ReadIntCase{"0XaB", 171, ""},
                                           ReadIntCase{"0XFF\n", 255, ""},
                                           ReadIntCase{"0xA\n", 10, ""},
                                           ReadIntCase{"0x1g", 1, "g"}),
                         testing::NameFromBytes<&ReadIntCase::input>{"typed"});

INSTANTIATE_TEST_SUITE_P(
    FifteenCharactersSaturated, ReadIntTest,
    ::testing::Values(ReadIntCase{"1234567890123456789\n", kMax, "6789"},
                      ReadIntCase{"+12345678901234567", kMax, "567"},
                      ReadIntCase{"   123456789012345678", kMax, "678"},
                      ReadIntCase{"0000000000000017", 1, "7"},
                      ReadIntCase{"0x0000000000001f", 1, "f"},
                      ReadIntCase{"2147483647", kMax, ""},
                      ReadIntCase{"2147483648", kMax, ""},
                      ReadIntCase{"-2147483647", kMin + 1, ""},
                      ReadIntCase{"-2147483648", kMin, ""},
                      ReadIntCase{"-12345678901234", kMin, ""},
                      ReadIntCase{"-000000000000012", -1, "2"},
                      ReadIntCase{"-2147483649", kMin, ""},
                      ReadIntCase{"-0x80000000", kMin, ""},
                      ReadIntCase{"0xffffffff", kMax, ""}),
    testing::NameFromBytes<&ReadIntCase::input>{"typed"});

// With no digit the read gives 0 and drops the rest of the line, so the next
// question waits for a fresh answer.
INSTANTIATE_TEST_SUITE_P(NoDigitDropsTheLine, ReadIntTest,
                         ::testing::Values(ReadIntCase{"abc\n5\n", 0, "5"},
                                           ReadIntCase{"0x\n7\n", 0, "7"},
                                           ReadIntCase{"-\n3\n", 0, "3"},
                                           ReadIntCase{"+-3\n4", 0, "4"},
                                           ReadIntCase{" x1 2\r\n6", 0, "6"},
                                           ReadIntCase{"0xz", 0, ""}),
                         testing::NameFromBytes<&ReadIntCase::input>{"typed"});

INSTANTIATE_TEST_SUITE_P(EndOfInput, ReadIntTest,
                         ::testing::Values(ReadIntCase{"", 0, ""},
                                           ReadIntCase{" \n\n", 0, ""},
                                           ReadIntCase{"-", 0, ""}),
                         testing::NameFromBytes<&ReadIntCase::input>{"typed"});

struct ReadLineCase {
  std::string input;
  std::string name;
  std::string left;
};

void PrintTo(const ReadLineCase &c, std::ostream *os) {
  *os << ::testing::PrintToString(c.input);
}

class ReadLineTest : public ::testing::TestWithParam<ReadLineCase> {};

TEST_P(ReadLineTest, KeepsNineCharacters) {
  const ReadLineCase &c = GetParam();
  for (const std::size_t chunk : kChunkSizes) {
    SCOPED_TRACE(chunk);
    StringInput in(c.input, chunk);
    StringOutput out;
    ConsoleTerminal terminal(in, out, Display{});
    EXPECT_EQ(terminal.readLine(9), c.name);
    EXPECT_EQ(terminal.readLine(kRestOfLine), c.left);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ReadLineTest,
    ::testing::Values(ReadLineCase{"Ann\n1980\n", "Ann", "1980"},
                      ReadLineCase{"\n1980\n", "", "1980"},
                      ReadLineCase{"  Ann \n", "  Ann ", ""},
                      ReadLineCase{"Ann\r\n1980\r\n", "Ann", "1980"},
                      ReadLineCase{"A\rB\n", "A\rB", ""},
                      ReadLineCase{std::string("A\0B\n1", 5),
                                   std::string("A\0B", 3), "1"},
                      ReadLineCase{"Ann", "Ann", ""}, ReadLineCase{"", "", ""}),
    testing::NameFromBytes<&ReadLineCase::input>{});

// A longer line keeps nine characters and drops the rest of itself, so the
// next answer is read from the next line.
INSTANTIATE_TEST_SUITE_P(
    OverLong, ReadLineTest,
    ::testing::Values(ReadLineCase{"Christoph\n1980\n", "Christoph", "1980"},
                      ReadLineCase{"Bartholomew!\n1980\n", "Bartholom", "1980"},
                      ReadLineCase{"Maximilian\r\n1980", "Maximilia", "1980"},
                      ReadLineCase{"Bartholomew", "Bartholom", ""}),
    testing::NameFromBytes<&ReadLineCase::input>{});

INSTANTIATE_TEST_SUITE_P(
    Utf8, ReadLineTest,
    ::testing::Values(ReadLineCase{"Jos\xC3\xA9 Lu\xC3\xADs\n1",
                                   "Jos\xC3\xA9 Lu\xC3\xADs", "1"},
                      ReadLineCase{"Jos\xC3\xA9 Lu\xC3\xADsa\n1",
                                   "Jos\xC3\xA9 Lu\xC3\xADs", "1"}),
    testing::NameFromBytes<&ReadLineCase::input>{});

// The ninth character is a sequence at the edge of what UTF-8 allows: kept
// whole when it is one character, cut to its first byte when it is not.
INSTANTIATE_TEST_SUITE_P(
    Utf8AtTheLimit, ReadLineTest,
    ::testing::Values(
        ReadLineCase{"abcdefgh\xC2\x80!\n", "abcdefgh\xC2\x80", ""},
        ReadLineCase{"abcdefgh\xE0\xA4\x85!\n", "abcdefgh\xE0\xA4\x85", ""},
        ReadLineCase{"abcdefgh\xE2\x82\xAC!\n", "abcdefgh\xE2\x82\xAC", ""},
        ReadLineCase{"abcdefgh\xED\x9F\xBF!\n", "abcdefgh\xED\x9F\xBF", ""},
        ReadLineCase{"abcdefgh\xF0\x90\x80\x80!\n", "abcdefgh\xF0\x90\x80\x80",
                     ""},
        ReadLineCase{"abcdefgh\xF3\xA0\x80\x81x\n", "abcdefgh\xF3\xA0\x80\x81",
                     ""},
        ReadLineCase{"abcdefgh\xF4\x8F\xBF\xBF!\n", "abcdefgh\xF4\x8F\xBF\xBF",
                     ""},
        ReadLineCase{"abcdefgh\xDF\x8A!\n", "abcdefgh\xDF\x8A", ""},
        ReadLineCase{"abcdefgh\xDF\xBF!\n", "abcdefgh\xDF\xBF", ""},
        ReadLineCase{"abcdefgh\xE0\xA0\x80!\n", "abcdefgh\xE0\xA0\x80", ""},
        ReadLineCase{"abcdefgh\xE0\xBF\xBF!\n", "abcdefgh\xE0\xBF\xBF", ""},
        ReadLineCase{"abcdefgh\xE1\x80\x80!\n", "abcdefgh\xE1\x80\x80", ""},
        ReadLineCase{"abcdefgh\xED\x80\x80!\n", "abcdefgh\xED\x80\x80", ""},
        ReadLineCase{"abcdefgh\xEE\x80\x80!\n", "abcdefgh\xEE\x80\x80", ""},
        ReadLineCase{"abcdefgh\xEF\xBF\xBD!\n", "abcdefgh\xEF\xBF\xBD", ""},
        ReadLineCase{"abcdefgh\xF0\xBF\xBF\xBF!\n", "abcdefgh\xF0\xBF\xBF\xBF",
                     ""},
        ReadLineCase{"abcdefgh\xF1\x80\x80\x80!\n", "abcdefgh\xF1\x80\x80\x80",
                     ""},
        ReadLineCase{"abcdefgh\xF3\xBF\xBF\xBF!\n", "abcdefgh\xF3\xBF\xBF\xBF",
                     ""},
        ReadLineCase{"abcdefgh\xF4\x80\x80\x80!\n", "abcdefgh\xF4\x80\x80\x80",
                     ""},
        ReadLineCase{"abcdefgh\xC1\xBF\n", "abcdefgh\xC1", ""},
        ReadLineCase{"abcdefgh\xE0\x9F\xBF\n", "abcdefgh\xE0", ""},
        ReadLineCase{"abcdefgh\xED\xA0\x80\n", "abcdefgh\xED", ""},
        ReadLineCase{"abcdefgh\xF0\x8F\xBF\xBF\n", "abcdefgh\xF0", ""},
        ReadLineCase{"abcdefgh\xF4\x90\x80\x80\n", "abcdefgh\xF4", ""},
        ReadLineCase{"abcdefgh\xF5\x80\x80\x80\n", "abcdefgh\xF5", ""},
        ReadLineCase{"abcdefgh\xE1\x7F\n", "abcdefgh\xE1", ""},
        ReadLineCase{"abcdefgh\xE1\xC0\x80\n", "abcdefgh\xE1", ""},
        ReadLineCase{"abcdefgh\xE1\x80\xC0\n", "abcdefgh\xE1", ""}),
    testing::NameFromBytes<&ReadLineCase::input>{});

constexpr std::string_view kAcute = "\xCC\x81";
constexpr std::string_view kGrinning = "\xF0\x9F\x98\x80";

// Marks written in two, three and four bytes, and letters from U+8000 to
// U+FFFF: each joins or parts from its neighbours only when it is decoded
// right.
constexpr std::string_view kHebrewAlefQamats = "\xD7\x90\xD6\xB8";
constexpr std::string_view kArabicBehFatha = "\xD8\xA8\xD9\x8E";
constexpr std::string_view kVariationSelector17 = "\xF3\xA0\x84\x80";
constexpr std::string_view kRedHeart = "\xE2\x9D\xA4\xEF\xB8\x8F";
constexpr std::string_view kFullwidthAToJ =
    "\xEF\xBC\xA1\xEF\xBC\xA2\xEF\xBC\xA3\xEF\xBC\xA4\xEF\xBC\xA5"
    "\xEF\xBC\xA6\xEF\xBC\xA7\xEF\xBC\xA8\xEF\xBC\xA9\xEF\xBC\xAA";

INSTANTIATE_TEST_SUITE_P(
    Utf8Decoded, ReadLineTest,
    ::testing::Values(
        ReadLineCase{"abcdefgh" + std::string(kHebrewAlefQamats) + "x\n1",
                     "abcdefgh" + std::string(kHebrewAlefQamats), "1"},
        ReadLineCase{"abcdefgh" + std::string(kArabicBehFatha) + "x\n1",
                     "abcdefgh" + std::string(kArabicBehFatha), "1"},
        ReadLineCase{"abcdefgh" + std::string(kRedHeart) + "x\n1",
                     "abcdefgh" + std::string(kRedHeart), "1"},
        ReadLineCase{std::string(kFullwidthAToJ) + "\n1",
                     std::string(kFullwidthAToJ.substr(0, 27)), "1"},
        ReadLineCase{"abcdefgh\xF4\x80\x80\x80" + std::string(kAcute) + "x\n1",
                     "abcdefgh\xF4\x80\x80\x80" + std::string(kAcute), "1"},
        ReadLineCase{"abcdefghe" + std::string(kVariationSelector17) + "x\n1",
                     "abcdefghe" + std::string(kVariationSelector17), "1"}),
    testing::NameFromBytes<&ReadLineCase::input>{});

// Devanagari: na, ma, then the conjunct of sa, virama and ta with the vowel
// sign e; three clusters (Unicode 15.0's rules, without GB9c, made four).
constexpr std::string_view kNamaste =
    "\xE0\xA4\xA8\xE0\xA4\xAE\xE0\xA4\xB8\xE0\xA5\x8D\xE0\xA4\xA4\xE0\xA5\x87";
constexpr std::string_view kFlagDe = "\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA";
constexpr std::string_view kThumbsUpMediumSkin =
    "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD";
constexpr std::string_view kFamily =
    "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9"
    "\xE2\x80\x8D\xF0\x9F\x91\xA7";

// A character is what a reader sees as one: accents typed as combining
// marks, a flag, an emoji with a skin tone or joined into a family. A byte
// that starts no sequence takes an accent as U+FFFD would; a control such as
// DEL takes none.
INSTANTIATE_TEST_SUITE_P(
    Graphemes, ReadLineTest,
    ::testing::Values(
        ReadLineCase{repeated(std::string("e") += kAcute, 10) + "\n1",
                     repeated(std::string("e") += kAcute, 9), "1"},
        ReadLineCase{"abcde" + std::string(kNamaste) + "xy\n1",
                     "abcde" + std::string(kNamaste) + "x", "1"},
        ReadLineCase{"abcdefgh" + repeated(kFlagDe, 2) + "\n1",
                     "abcdefgh" + std::string(kFlagDe), "1"},
        ReadLineCase{"abcdefgh" + std::string(kThumbsUpMediumSkin) + "x\n1",
                     "abcdefgh" + std::string(kThumbsUpMediumSkin), "1"},
        ReadLineCase{"abcdefgh" + std::string(kFamily) + "x\n1",
                     "abcdefgh" + std::string(kFamily), "1"},
        ReadLineCase{"abcdefgh\xFF" + std::string(kAcute) + "x\n1",
                     "abcdefgh\xFF" + std::string(kAcute), "1"},
        ReadLineCase{"abcdefgh\x80" + std::string(kAcute) + "x\n1",
                     "abcdefgh\x80" + std::string(kAcute), "1"},
        ReadLineCase{"abcdefgh\x7F" + std::string(kAcute) + "x\n1",
                     "abcdefgh\x7F", "1"},
        ReadLineCase{"abcdefg\r" + std::string(kAcute) + "x\n1",
                     "abcdefg\r" + std::string(kAcute), "1"}),
    testing::NameFromBytes<&ReadLineCase::input>{});

// A cluster of more than 32 code points ends the name before it, however
// long the line; one of 32 is kept whole.
INSTANTIATE_TEST_SUITE_P(
    LongClusters, ReadLineTest,
    ::testing::Values(
        ReadLineCase{"Anna" + repeated(kAcute, 31) + "\n1",
                     "Anna" + repeated(kAcute, 31), "1"},
        ReadLineCase{"Anna" + repeated(kAcute, 32) + "b\n1", "Ann", "1"},
        ReadLineCase{"Anna" + repeated(kAcute, 5000) + "\n1", "Ann", "1"}),
    testing::NameFromBytes<&ReadLineCase::input>{});

// A byte that starts no well-formed sequence is a character of its own, and
// so is each byte of a broken sequence.
INSTANTIATE_TEST_SUITE_P(
    MalformedUtf8, ReadLineTest,
    ::testing::Values(
        ReadLineCase{"abcdefgh\xE2\x82\n1", "abcdefgh\xE2", "1"},
        ReadLineCase{"abcdefg\xE2\x82\n1", "abcdefg\xE2\x82", "1"},
        ReadLineCase{"\xC0\xAF\xC0\xAF\xC0\xAF\xC0\xAF\xC0\xAF\n1",
                     "\xC0\xAF\xC0\xAF\xC0\xAF\xC0\xAF\xC0", "1"},
        ReadLineCase{"\xED\xA0\x80\xED\xA0\x80\xED\xA0\x80\xED\n1",
                     "\xED\xA0\x80\xED\xA0\x80\xED\xA0\x80", "1"},
        ReadLineCase{"\xF0\x9F\x98\n2", "\xF0\x9F\x98", "2"},
        ReadLineCase{"\xFF\xFE\xC3(\n", "\xFF\xFE\xC3(", ""}),
    testing::NameFromBytes<&ReadLineCase::input>{});

constexpr std::string_view kZeroWidthJoiner = "\xE2\x80\x8D";

// A broken sequence anywhere in a name, with letters after it: each of its
// bytes is one character, as U+FFFD would be, kept as it is; an accent
// after one goes on it, and a ZWJ joins it to no emoji.
INSTANTIATE_TEST_SUITE_P(
    MalformedUtf8InsideAName, ReadLineTest,
    ::testing::Values(
        ReadLineCase{"Jo\xE2\x82s\xC3\xA9 Luis\n1", "Jo\xE2\x82s\xC3\xA9 Lu",
                     "1"},
        ReadLineCase{"An\xC3na Maria\n1", "An\xC3na Mar", "1"},
        ReadLineCase{"A\xF0\x9F\x98nna Bob\n1", "A\xF0\x9F\x98nna B", "1"},
        ReadLineCase{"A\xC0\xAFnna Bobby\n1", "A\xC0\xAFnna Bo", "1"},
        ReadLineCase{"Li\xE0\x80\x80sa Jones\n1", "Li\xE0\x80\x80sa J", "1"},
        ReadLineCase{"Jo\xED\xA0\x80hnny B\n1", "Jo\xED\xA0\x80hnny", "1"},
        ReadLineCase{"\xED\xA0\xBD\xED\xB8\x80"
                     "abcd\n1",
                     "\xED\xA0\xBD\xED\xB8\x80"
                     "abc",
                     "1"},
        ReadLineCase{"Zo\xF4\x90\x80\x80"
                     "e\n1",
                     "Zo\xF4\x90\x80\x80"
                     "e",
                     "1"},
        ReadLineCase{"\xF8\x88\x80\x80\x80"
                     "abcde\n1",
                     "\xF8\x88\x80\x80\x80"
                     "abcd",
                     "1"},
        ReadLineCase{"\xE2\x82\xE2\x82\xAC"
                     "abcdefg\n1",
                     "\xE2\x82\xE2\x82\xAC"
                     "abcdef",
                     "1"},
        ReadLineCase{"\x80\x81\x82\x83\x84\x85\x86\x87\x88\x89\n1",
                     "\x80\x81\x82\x83\x84\x85\x86\x87\x88", "1"},
        ReadLineCase{"Ann\xE2\x82\r\n1", "Ann\xE2\x82", "1"},
        ReadLineCase{"Ann\xF0\x9F\n1", "Ann\xF0\x9F", "1"},
        ReadLineCase{"Ann\xF0\x9F", "Ann\xF0\x9F", ""},
        ReadLineCase{"abcdefgh\xC3" + std::string(kAcute) + "x\n1",
                     "abcdefgh\xC3" + std::string(kAcute), "1"},
        ReadLineCase{"abcdefg\xE2\x82" + std::string(kAcute) + "x\n1",
                     "abcdefg\xE2\x82" + std::string(kAcute), "1"},
        ReadLineCase{"abcdefg\xFF" + std::string(kZeroWidthJoiner) +
                         std::string(kGrinning) + "x\n1",
                     "abcdefg\xFF" + std::string(kZeroWidthJoiner) +
                         std::string(kGrinning),
                     "1"},
        ReadLineCase{std::string(kGrinning) + std::string(kZeroWidthJoiner) +
                         "\xFF"
                         "abcdefgh\n1",
                     std::string(kGrinning) + std::string(kZeroWidthJoiner) +
                         "\xFF"
                         "abcdefg",
                     "1"}),
    testing::NameFromBytes<&ReadLineCase::input>{});

// Input that ends once and would then go on, as a terminal does after
// Ctrl-D: once ended, the terminal must not wait for more.
class EndsOnceInput final : public InputSource {
public:
  std::size_t read(char *buffer, std::size_t size) override {
    if (!ended_) {
      ended_ = true;
      return 0;
    }
    return std::string_view("5\n").copy(buffer, size);
  }

private:
  bool ended_ = false;
};

TEST(EndOfInputTest, StaysEndedForEveryLaterRead) {
  EndsOnceInput in;
  StringOutput out;
  ConsoleTerminal terminal(in, out, Display{});
  EXPECT_EQ(terminal.readInt(), 0);
  EXPECT_EQ(terminal.readLine(9), "");
  EXPECT_EQ(terminal.readInt(), 0);
}

// The terminal takes its input in blocks of this many bytes: what a person
// typed past the end of a block arrives in the next read, so an answer, a
// line end or a character can stand across the edge.
constexpr std::size_t kInputBlock = 4096;

// Reads of a few bytes, and reads that fill a block, or fall one byte short
// of it or would run one byte past it.
constexpr auto kEdgeReadSizes = std::to_array<std::size_t>(
    {1, 2, 3, 64, kInputBlock - 1, kInputBlock, kInputBlock + 1,
     std::numeric_limits<std::size_t>::max()});

/// Reads \p input, arriving \p readSize bytes a read, as \p reads says: N
/// for a name of nine characters, I for a number, R for the rest of the
/// line. Gives what each read returned, joined by '|'.
std::string readInTurn(const std::string &input, std::string_view reads,
                       std::size_t readSize) {
  StringInput in(input, readSize);
  StringOutput out;
  ConsoleTerminal terminal(in, out, Display{});
  std::string results;
  for (const char read : reads) {
    if (!results.empty())
      results += '|';
    if (read == 'I')
      results += std::to_string(terminal.readInt());
    else
      results += terminal.readLine(read == 'N' ? 9 : kRestOfLine);
  }
  return results;
}

struct BlockEdgeCase {
  std::string what;
  std::string input;
  std::string reads;
  std::string results;
};

void PrintTo(const BlockEdgeCase &c, std::ostream *os) { *os << c.what; }

class BlockEdgeTest : public ::testing::TestWithParam<BlockEdgeCase> {};

TEST_P(BlockEdgeTest, ReadsAlikeWhereverAReadEnds) {
  const BlockEdgeCase &c = GetParam();
  for (const std::size_t readSize : kEdgeReadSizes) {
    SCOPED_TRACE(readSize);
    EXPECT_EQ(readInTurn(c.input, c.reads, readSize), c.results);
  }
}

/// \p count blanks, so that what follows starts at byte \p count.
// Braces would make the two a list of characters.
// NOLINTNEXTLINE(modernize-return-braced-init-list)
std::string blanks(std::size_t count) { return std::string(count, ' '); }

/// A name line of \p length bytes, its line feed the last of them; a name
/// read keeps its first nine x, and what follows starts at byte \p length.
std::string overLongLine(std::size_t length) {
  return std::string(length - 1, 'x') + "\n";
}

constexpr std::size_t kEdge = kInputBlock;
const std::string kNineX(9, 'x');

// Where a full read ends, a number goes on in the next block: its sign, its
// 0x, its digits, the character that ends it and the fifteen-character
// limit all straddle the edge.
INSTANTIATE_TEST_SUITE_P(
    NumbersAcrossTheEdge, BlockEdgeTest,
    ::testing::Values(
        BlockEdgeCase{"digits", blanks(kEdge - 2) + "12345\n", "IR", "12345|"},
        BlockEdgeCase{"a sign in the last byte", blanks(kEdge - 1) + "-42\n",
                      "IR", "-42|"},
        BlockEdgeCase{"0 in the last byte, x in the next",
                      blanks(kEdge - 1) + "0x1f\n", "IR", "31|"},
        BlockEdgeCase{"0x in the last bytes", blanks(kEdge - 2) + "0x1f\n",
                      "IR", "31|"},
        BlockEdgeCase{"a number that ends in the last byte",
                      blanks(kEdge - 3) + "123\n45\n", "II", "123|45"},
        BlockEdgeCase{"a letter after the digits begins the next block",
                      blanks(kEdge - 2) + "12abc\n", "IR", "12|abc"},
        BlockEdgeCase{"octal 0 in the last byte, 9 in the next",
                      blanks(kEdge - 1) + "09\n", "II", "0|9"},
        BlockEdgeCase{"fifteen characters across the edge",
                      blanks(kEdge - 7) + "1234567890123456789\n", "IR",
                      "2147483647|6789"},
        BlockEdgeCase{"no digit, its line dropped across the edge",
                      blanks(kEdge - 2) + "ab\n9\n", "II", "0|9"},
        BlockEdgeCase{"a lone sign in the last byte",
                      blanks(kEdge - 1) + "-\n8\n", "II", "0|8"},
        BlockEdgeCase{"empty lines up to the edge",
                      std::string(kEdge - 1, '\n') + "7\n", "I", "7"},
        BlockEdgeCase{"empty CR LF lines, a pair split by the edge",
                      " " + repeated("\r\n", kEdge / 2) + "5\n", "I", "5"},
        BlockEdgeCase{"answers in every byte of two blocks",
                      repeated("7\n", static_cast<int>(kEdge)) + "5\n",
                      std::string(kEdge + 1, 'I'),
                      repeated("7|", static_cast<int>(kEdge)) + "5"}),
    testing::NameFromWords<&BlockEdgeCase::what>{});

// An over-long name line is dropped up to its line feed, wherever the feed
// falls; the answers after it are read whole.
INSTANTIATE_TEST_SUITE_P(
    AnswersAfterAnOverLongLine, BlockEdgeTest,
    ::testing::Values(
        BlockEdgeCase{"a number after a line of 4095 and its line feed",
                      overLongLine(kEdge) + "42\n", "NI", kNineX + "|42"},
        BlockEdgeCase{"a line feed one before the last byte",
                      overLongLine(kEdge - 1) + "42\n", "NI", kNineX + "|42"},
        BlockEdgeCase{"a line feed in the first byte of the next block",
                      overLongLine(kEdge + 1) + "42\n", "NI", kNineX + "|42"},
        BlockEdgeCase{"a CR LF split by the edge",
                      std::string(kEdge - 1, 'x') + "\r\n42\n", "NI",
                      kNineX + "|42"},
        BlockEdgeCase{"a name after a line of a full block",
                      overLongLine(kEdge) + "Ann\n1980\n", "NNI",
                      kNineX + "|Ann|1980"},
        BlockEdgeCase{"a line that ends with the input at the edge",
                      std::string(kEdge, 'x'), "NI", kNineX + "|0"}),
    testing::NameFromWords<&BlockEdgeCase::what>{});

constexpr std::string_view kEuro = "\xE2\x82\xAC";

// A name that a full read cuts in two: its ninth and tenth characters, its
// line end, its CR LF, a character of several bytes or a broken one, and an
// accent that goes on its letter.
INSTANTIATE_TEST_SUITE_P(
    NamesAcrossTheEdge, BlockEdgeTest,
    ::testing::Values(
        BlockEdgeCase{"the cut two blocks in",
                      overLongLine(kEdge - 5) + "Christopher\n7\n", "NNI",
                      kNineX + "|Christoph|7"},
        BlockEdgeCase{"the ninth character in the last byte",
                      overLongLine(kEdge - 9) + "Christopher\n7\n", "NNI",
                      kNineX + "|Christoph|7"},
        BlockEdgeCase{"the ninth character in the next block",
                      overLongLine(kEdge - 8) + "Christopher\n7\n", "NNI",
                      kNineX + "|Christoph|7"},
        BlockEdgeCase{"a line feed in the last byte",
                      overLongLine(kEdge - 4) + "Ann\n7\n", "NNI",
                      kNineX + "|Ann|7"},
        BlockEdgeCase{"a line feed in the next block",
                      overLongLine(kEdge - 3) + "Ann\n7\n", "NNI",
                      kNineX + "|Ann|7"},
        BlockEdgeCase{"CR in the last byte, LF in the next",
                      overLongLine(kEdge - 4) + "Ann\r\n7\n", "NNI",
                      kNineX + "|Ann|7"},
        BlockEdgeCase{"nine characters, then a split CR LF",
                      overLongLine(kEdge - 10) + "Christoph\r\n7\n", "NNI",
                      kNineX + "|Christoph|7"},
        BlockEdgeCase{"CR in the last byte, a letter in the next",
                      overLongLine(kEdge - 4) + "Ann\rB\n7\n", "NNI",
                      kNineX + "|Ann\rB|7"},
        BlockEdgeCase{"a two-byte letter split after its lead",
                      overLongLine(kEdge - 4) + "Jos\xC3\xA9\n7\n", "NNI",
                      kNineX + "|Jos\xC3\xA9|7"},
        BlockEdgeCase{"a three-byte sign split after one byte",
                      overLongLine(kEdge - 1) + std::string(kEuro) + "uro\n",
                      "NN", kNineX + "|" + std::string(kEuro) + "uro"},
        BlockEdgeCase{"a three-byte sign split after two bytes",
                      overLongLine(kEdge - 2) + std::string(kEuro) + "uro\n",
                      "NN", kNineX + "|" + std::string(kEuro) + "uro"},
        BlockEdgeCase{"an emoji split after one byte",
                      overLongLine(kEdge - 1) + std::string(kGrinning) + "!\n",
                      "NN", kNineX + "|" + std::string(kGrinning) + "!"},
        BlockEdgeCase{"an emoji split after two bytes",
                      overLongLine(kEdge - 2) + std::string(kGrinning) + "!\n",
                      "NN", kNineX + "|" + std::string(kGrinning) + "!"},
        BlockEdgeCase{"an emoji split after three bytes",
                      overLongLine(kEdge - 3) + std::string(kGrinning) + "!\n",
                      "NN", kNineX + "|" + std::string(kGrinning) + "!"},
        BlockEdgeCase{"an emoji as the ninth character, split",
                      overLongLine(kEdge - 10) + "abcdefgh" +
                          std::string(kGrinning) + "!\n7\n",
                      "NNI",
                      kNineX + "|abcdefgh" + std::string(kGrinning) + "|7"},
        BlockEdgeCase{"an accent in the next block stays on its letter",
                      overLongLine(kEdge - 9) + "abcdefghe" +
                          std::string(kAcute) + "x\n7\n",
                      "NNI",
                      kNineX + "|abcdefghe" + std::string(kAcute) + "|7"},
        BlockEdgeCase{"a broken sequence that ends in the last byte",
                      overLongLine(kEdge - 2) + "\xE2\x82x\n7\n", "NNI",
                      kNineX + "|\xE2\x82x|7"},
        BlockEdgeCase{"a lead whose broken sequence ends in the next block",
                      overLongLine(kEdge - 1) + "\xE2x\n7\n", "NNI",
                      kNineX + "|\xE2x|7"},
        BlockEdgeCase{"a name that ends the input in the last byte",
                      overLongLine(kEdge - 3) + "Ann", "NNI",
                      kNineX + "|Ann|0"}),
    testing::NameFromWords<&BlockEdgeCase::what>{});

// A round of answers whose length shares no factor with the block's, read
// until well past two blocks: with every read size from one byte to past a
// block, each edge falls somewhere else inside the round. The read sizes
// are checked in slices, each a test of its own, so that they run side by
// side.
constexpr std::size_t kLastReadSize = kInputBlock + 2;
constexpr std::size_t kReadSizesInASlice = 256;

class EveryReadSizeTest : public ::testing::TestWithParam<std::size_t> {};

TEST_P(EveryReadSizeTest, ReadsAlikeFromOneByteToPastABlock) {
  const std::string round = "Jos\xC3\xA9 Lu\xC3\xADsa\nChristopher\r\n"
                            "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD Thumbs\n"
                            "Ann\rB\n-12\n0x1f 010\n\n\n5\n";
  const std::string roundResults = "Jos\xC3\xA9 Lu\xC3\xADs|Christoph|"
                                   "\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD Thumbs|"
                                   "Ann\rB|-12|31|8|5|";
  constexpr int kRounds = 150;
  const std::string input = repeated(round, kRounds);
  ASSERT_GT(input.size(), 2 * kInputBlock);
  const std::string reads = repeated("NNNNIIIIR", kRounds);
  std::string results = roundResults;
  for (int i = 1; i < kRounds; ++i)
    results += "|" + roundResults;
  const std::size_t first = GetParam();
  const std::size_t last =
      std::min(first + kReadSizesInASlice - 1, kLastReadSize);
  for (std::size_t readSize = first; readSize <= last; ++readSize) {
    const std::string got = readInTurn(input, reads, readSize);
    ASSERT_EQ(got, results) << "reads of " << readSize << " bytes";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Slices, EveryReadSizeTest,
    ::testing::Range(std::size_t{1}, kLastReadSize + 1, kReadSizesInASlice),
    [](const ::testing::TestParamInfo<std::size_t> &slice) {
      return "From" + std::to_string(slice.param);
    });

// A line far longer than the input buffer is passed over in whole.
TEST(EndOfInputTest, DropsALineLongerThanAnyBuffer) {
  StringInput in(std::string(100000, 'x') + "\n42\n", 5000);
  StringOutput out;
  ConsoleTerminal terminal(in, out, Display{});
  EXPECT_EQ(terminal.readLine(9), "xxxxxxxxx");
  EXPECT_EQ(terminal.readInt(), 42);
}

} // namespace
} // namespace lifespan
