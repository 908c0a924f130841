/*
 * Checks the conversion between the console's UTF-16 text and the program's UTF-8 bytes against
 * fakes held in memory. For input, ScriptedConsole feeds prepared wide reads to Utf8FromConsole,
 * and drain() gathers the bytes until a read returns nothing. For output, RecordedScreen appends
 * what Utf8ToConsole writes to a vector the test owns, so it can be compared after the converter
 * is gone. Many cases cut a character at the edge of a read or write, where the converter has to
 * hold part of it back.
 */
#include "console/windows/WideConsole.h"

#include "CaseNames.h"
#include "MemoryConsole.h"
#include "Repeated.h"
#include "console/ConsoleTerminal.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace lifespan {
namespace {

/// A console that hands out one scripted read at a time, then nothing.
class ScriptedConsole final : public WideInput {
public:
  explicit ScriptedConsole(std::vector<std::wstring> reads)
      : reads_(std::move(reads)) {}

  std::size_t read(wchar_t *buffer, std::size_t size) override {
    if (next_ == reads_.size())
      return 0;
    // A buffer smaller than the scripted read takes its front and the rest waits for the next
    // call: with room for 2, "abc" comes out as "ab" and then "c".
    std::wstring &read = reads_[next_];
    const std::size_t count = read.copy(buffer, size);
    read.erase(0, count);
    if (read.empty())
      ++next_;
    return count;
  }

  [[nodiscard]] std::size_t readsLeft() const { return reads_.size() - next_; }

private:
  std::vector<std::wstring> reads_;
  std::size_t next_ = 0;
};

/// Everything \p input hands out, taken \p size bytes a read at most.
std::string drain(InputSource &input, std::size_t size) {
  std::string text;
  std::string buffer(size, '\0');
  while (const std::size_t count = input.read(buffer.data(), size))
    text.append(buffer, 0, count);
  return text;
}

struct ReadCase {
  std::string what;
  std::vector<std::wstring> reads;
  std::string utf8;
};

void PrintTo(const ReadCase &c, std::ostream *os) { *os << c.what; }

class Utf8FromConsoleTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(Utf8FromConsoleTest, HandsOnTheTypedTextAsUtf8) {
  // One byte a read cuts every multi-byte character, 3 cuts the four-byte ones, and 4096 leaves
  // room for a whole case.
  for (const std::size_t size :
       {std::size_t{1}, std::size_t{3}, std::size_t{4096}}) {
    SCOPED_TRACE(size);
    Utf8FromConsole input(std::make_unique<ScriptedConsole>(GetParam().reads));
    EXPECT_EQ(drain(input, size), GetParam().utf8);
    // After a Ctrl-Z line the script still holds reads, so a further 0 shows that the end is
    // remembered.
    std::array<char, 16> after{};
    EXPECT_EQ(input.read(after.data(), after.size()), 0u)
        << "the end must last";
  }
}

// U+1F600 is the pair D83D DE00, 0x10000 + (0x3D << 10) + 0x200, and F0 9F 98 80 in UTF-8. A pair
// must come out whole even when a read ends between its halves, while a half without its partner
// becomes U+FFFD, EF BF BD. Some literals are broken before the letter b because a hex escape
// would take it as one more digit.
INSTANTIATE_TEST_SUITE_P(
    Characters, Utf8FromConsoleTest,
    ::testing::Values(
        ReadCase{"accented Latin",
                 {L"Zo\u00eb Jos\u00e9\r\n"},
                 "Zo\xC3\xAB Jos\xC3\xA9\r\n"},
        ReadCase{
            "Greek and CJK", {L"\u03a9\u9f8d\r\n"}, "\xCE\xA9\xE9\xBE\x8D\r\n"},
        ReadCase{"a pair in one read",
                 {L"\xD83D\xDE00\r\n"},
                 "\xF0\x9F\x98\x80\r\n"},
        ReadCase{"a pair ending a read",
                 {L"a\xD83D\xDE00", L"b\r\n"},
                 "a\xF0\x9F\x98\x80"
                 "b\r\n"},
        ReadCase{"a pair split across two reads",
                 {L"a\xD83D", L"\xDE00"
                              L"b\r\n"},
                 "a\xF0\x9F\x98\x80"
                 "b\r\n"},
        ReadCase{"the lowest pair split across two reads",
                 {L"a\xD800", L"\xDC00"
                              L"b\r\n"},
                 "a\xF0\x90\x80\x80"
                 "b\r\n"},
        ReadCase{"the highest pair split across two reads",
                 {L"a\xDBFF", L"\xDFFF"
                              L"b\r\n"},
                 "a\xF4\x8F\xBF\xBF"
                 "b\r\n"},
        ReadCase{"a read of a high surrogate alone, its partner next",
                 {L"\xD83D", L"\xDE00\r\n"},
                 "\xF0\x9F\x98\x80\r\n"},
        ReadCase{"a read of a high surrogate alone, then the end",
                 {L"\xD83D"},
                 "\xEF\xBF\xBD"},
        ReadCase{"a lone low surrogate", {L"\xDE00x\r\n"}, "\xEF\xBF\xBDx\r\n"},
        ReadCase{"a high surrogate without its partner",
                 {L"\xD83Dx\r\n"},
                 "\xEF\xBF\xBDx\r\n"},
        ReadCase{"a high surrogate as the input ends",
                 {L"a\xD83D"},
                 "a\xEF\xBF\xBD"}),
    testing::NameFromWords<&ReadCase::what>{});

// Ctrl-Z, 0x1a, ends the input only as the first character of a line, and nothing of that line is
// handed on. Line starts are followed across reads: after "Ann" without a line end, a read that
// begins with 0x1a still goes on with the same line.
INSTANTIATE_TEST_SUITE_P(
    CtrlZ, Utf8FromConsoleTest,
    ::testing::Values(ReadCase{"a Ctrl-Z line ends the input",
                               {L"Ann\r\n", L"\x1a\r\n", L"1980\r\n"},
                               "Ann\r\n"},
                      ReadCase{"a Ctrl-Z first line ends it before anything",
                               {L"\x1a\r\n", L"Ann\r\n"},
                               ""},
                      ReadCase{"a Ctrl-Z line inside one read",
                               {L"Ann\r\n\x1a\r\n1980\r\n"},
                               "Ann\r\n"},
                      ReadCase{"a Ctrl-Z later in a line is a character",
                               {L"A\x1a"
                                L"B\r\n",
                                L"1980\r\n"},
                               "A\x1a"
                               "B\r\n1980\r\n"},
                      ReadCase{
                          "a read that goes on with a line is not its start",
                          {L"Ann", L"\x1a\r\n"},
                          "Ann\x1a\r\n"}),
    testing::NameFromWords<&ReadCase::what>{});

TEST(Utf8FromConsoleTest, NothingIsReadAfterACtrlZLine) {
  auto owned = std::make_unique<ScriptedConsole>(
      std::vector<std::wstring>{L"\x1a\r\n", L"5\r\n"});
  // Taken before the pointer is moved away; the move changes the owner and not the object's
  // address.
  const ScriptedConsole &console = *owned;
  Utf8FromConsole input(std::move(owned));
  EXPECT_EQ(drain(input, 16), "");
  EXPECT_EQ(console.readsLeft(), 1u);
}

// A pasted name far longer than any read keeps nine characters, and the next
// answer is still read from the line after it.
TEST(Utf8FromConsoleTest, ALongPastedLineLosesNoLaterAnswer) {
  // At two bytes a character the name makes 6000 bytes, spread over three console reads, and only
  // the third holds the line end.
  std::wstring pasted(3000, L'\u00e9');
  Utf8FromConsole input(std::make_unique<ScriptedConsole>(
      std::vector<std::wstring>{pasted.substr(0, 1000),
                                pasted.substr(1000, 1000),
                                pasted.substr(2000) + L"\r\n", L"1980\r\n"}));
  testing::StringOutput out;
  ConsoleTerminal terminal(input, out, Display{});
  EXPECT_EQ(terminal.readLine(9), testing::repeated("\xC3\xA9", 9));
  EXPECT_EQ(terminal.readInt(), 1980);
}

/// The screen as the console got it, one string a write; after
/// \p writesTaken writes the console has closed.
class RecordedScreen final : public WideOutput {
public:
  explicit RecordedScreen(
      std::vector<std::wstring> &writes,
      std::size_t writesTaken = std::numeric_limits<std::size_t>::max())
      : writes_(writes), writesTaken_(writesTaken) {}
  bool write(std::wstring_view text) override {
    if (writes_.size() == writesTaken_)
      return false;
    writes_.emplace_back(text);
    return true;
  }

private:
  std::vector<std::wstring> &writes_;
  std::size_t writesTaken_;
};

std::vector<std::wstring>
shownOnConsole(const std::vector<std::string> &writes) {
  std::vector<std::wstring> shown;
  {
    // The inner block destroys the converter before the result is returned, so a replacement
    // character written for a sequence still unfinished at the end is recorded too.
    Utf8ToConsole output(std::make_unique<RecordedScreen>(shown));
    for (const std::string &bytes : writes)
      output.write(bytes);
  }
  return shown;
}

TEST(Utf8ToConsoleTest, WritesEachCharacterWhole) {
  EXPECT_EQ(shownOnConsole({"Hi Zo\xC3\xAB\n"}),
            (std::vector<std::wstring>{L"Hi Zo\u00eb\n"}));
  // The lone C3 is held back, so "Zo" appears first and the finished character comes out in front
  // of the "!".
  EXPECT_EQ(shownOnConsole({"Zo\xC3", "\xAB!"}),
            (std::vector<std::wstring>{L"Zo", L"\u00eb!"}));
  // A write that completes no character reaches the console as no write at all.
  EXPECT_EQ(shownOnConsole({"\xF0\x9F", "\x98", "\x80."}),
            (std::vector<std::wstring>{L"\xD83D\xDE00."}));
}

// E2 82 begins a three-byte sequence that "b" cannot finish; both bytes together become one
// U+FFFD.
TEST(Utf8ToConsoleTest, ABrokenSequenceShowsAsTheReplacementCharacter) {
  EXPECT_EQ(shownOnConsole({"a\xE2\x82", "b"}),
            (std::vector<std::wstring>{L"a", L"\uFFFDb"}));
  EXPECT_EQ(shownOnConsole({"a\xE2\x82"}),
            (std::vector<std::wstring>{L"a", L"\uFFFD"}));
  EXPECT_EQ(shownOnConsole({"\xFF!"}), (std::vector<std::wstring>{L"\uFFFD!"}));
}

TEST(Utf8ToConsoleTest, SaysWhenTheConsoleTakesNoMore) {
  std::vector<std::wstring> shown;
  Utf8ToConsole output(std::make_unique<RecordedScreen>(shown, 1));
  // Holding back the C3 is not a failure; only the refused second write to the console is.
  EXPECT_TRUE(output.write("Zo\xC3"));
  EXPECT_FALSE(output.write("\xAB!"));
}

} // namespace
} // namespace lifespan
