#include "console/ConsoleTerminal.h"

#include "ByteNames.h"
#include "MemoryConsole.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lifespan {
namespace {

using testing::StringInput;
using testing::StringOutput;

struct TypedTextCase {
  std::string typed;
  std::string onATerminal;
};

void PrintTo(const TypedTextCase &c, std::ostream *os) {
  *os << ::testing::PrintToString(c.typed);
}

class WriteTypedTextTest : public ::testing::TestWithParam<TypedTextCase> {};

std::string written(std::string_view text, bool actsOnControls) {
  StringInput in("");
  StringOutput out;
  {
    ConsoleTerminal terminal(in, out,
                             Display{clearWithFormFeed, actsOnControls});
    terminal.writeTypedText(text);
  }
  return out.text();
}

TEST_P(WriteTypedTextTest, ShowsControlsOnlyWhereTheyActAndNowhereElse) {
  EXPECT_EQ(written(GetParam().typed, true), GetParam().onATerminal);
  EXPECT_EQ(written(GetParam().typed, false), GetParam().typed);
}

INSTANTIATE_TEST_SUITE_P(
    Controls, WriteTypedTextTest,
    ::testing::Values(TypedTextCase{"Ann", "Ann"},
                      TypedTextCase{"A\tB", "A\tB"},
                      TypedTextCase{"\x1b[D\x1b[Dx", "^[[D^[[Dx"},
                      TypedTextCase{"\x07\x08\r", "^G^H^M"},
                      TypedTextCase{std::string("\0\x1f", 2), "^@^_"},
                      TypedTextCase{"\x7f", "^?"},
                      TypedTextCase{"\xC2\x80\xC2\x9B"
                                    "2J\xC2\x9F",
                                    "M-^@M-^[2JM-^_"},
                      TypedTextCase{"Jos\xC3\xA9 \xC2\xA0\xC2",
                                    "Jos\xC3\xA9 \xC2\xA0\xC2"}),
    testing::NameFromBytes<&TypedTextCase::typed>{});

// A byte 0x80 to 0x9F of no well-formed sequence is the C1 control an 8-bit
// terminal acts on (0x9B is CSI): shown as cat -v shows it. Inside a
// well-formed sequence it is part of a character, and any other broken
// byte is left for the terminal to show as it will.
INSTANTIATE_TEST_SUITE_P(
    EightBitControls, WriteTypedTextTest,
    ::testing::Values(
        TypedTextCase{"A\x9b"
                      "41mEvil",
                      "AM-^[41mEvil"},
        TypedTextCase{"\x9d"
                      "0;x\x9c\x80\x9f",
                      "M-^]0;xM-^\\M-^@M-^_"},
        TypedTextCase{"\xE2\x80\x9B\xE2\x82\xAC", "\xE2\x80\x9B\xE2\x82\xAC"},
        TypedTextCase{"\xE2\x80\x1b\xF0\x9F\x98!", "\xE2M-^@^[\xF0M-^_M-^X!"},
        TypedTextCase{"\xC2\xC2\x9B\xA0\xFF", "\xC2M-^[\xA0\xFF"}),
    testing::NameFromBytes<&TypedTextCase::typed>{});

struct WriteFloatCase {
  float value;
  std::string text;
};

void PrintTo(const WriteFloatCase &c, std::ostream *os) { *os << c.text; }

class WriteFloatTest : public ::testing::TestWithParam<WriteFloatCase> {};

TEST_P(WriteFloatTest, WritesSixSignificantDigits) {
  StringInput in("");
  StringOutput out;
  {
    ConsoleTerminal terminal(in, out, Display{});
    terminal.writeFloat(GetParam().value);
  }
  EXPECT_EQ(out.text(), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Plain, WriteFloatTest,
    ::testing::Values(WriteFloatCase{0.0f, "0"},
                      WriteFloatCase{16060.0f, "16060"},
                      WriteFloatCase{20149.0f, "20149"},
                      WriteFloatCase{55.2027397f, "55.2027"},
                      WriteFloatCase{-0.002739726f, "-0.00273973"},
                      WriteFloatCase{100000.0f, "100000"},
                      WriteFloatCase{0.0001f, "0.0001"},
                      WriteFloatCase{-1.0f, "-1"}, WriteFloatCase{0.5f, "0.5"}),
    testing::NameFromBytes<&WriteFloatCase::text>{"shows"});

INSTANTIATE_TEST_SUITE_P(
    Exponent, WriteFloatTest,
    ::testing::Values(WriteFloatCase{1234567.0f, "1.23457e+006"},
                      WriteFloatCase{0.00001f, "1e-005"},
                      WriteFloatCase{999999.5f, "1e+006"},
                      WriteFloatCase{-2147483648.0f, "-2.14748e+009"},
                      WriteFloatCase{1e20f, "1e+020"},
                      WriteFloatCase{3.4e38f, "3.4e+038"}),
    testing::NameFromBytes<&WriteFloatCase::text>{"shows"});

// What printf's %.6g writes for \p value, its exponent widened to three
// digits: the text writeFloat must give for every float.
std::string printfText(float value) {
  std::array<char, 32> digits{};
  const int length = std::snprintf(digits.data(), digits.size(), "%.6g",
                                   static_cast<double>(value));
  std::string text(digits.data(), static_cast<std::size_t>(length));
  const std::size_t exponentStart = text.find('e');
  if (exponentStart != std::string::npos) {
    while (text.size() - (exponentStart + 2) < 3)
      text.insert(exponentStart + 2, "0");
  }
  return text;
}

std::string writtenFloat(float value) {
  StringInput in("");
  StringOutput out;
  {
    ConsoleTerminal terminal(in, out, Display{});
    terminal.writeFloat(value);
  }
  return out.text();
}

// The edges of six-digit rounding and of the float format: each power of
// ten and its neighbours, ties at the sixth digit, the largest and smallest
// normal and subnormal values, infinities and NaN.
TEST(WriteFloatTest, WritesWhatPrintfWritesAtTheEdges) {
  std::vector<float> values = {100000.5f,
                               999999.5f,
                               1234565.0f,
                               1234575.0f,
                               0.000100000f,
                               0.0000999999f,
                               9.999995e-5f,
                               123456.5f,
                               std::numeric_limits<float>::max(),
                               std::numeric_limits<float>::min(),
                               std::numeric_limits<float>::denorm_min(),
                               std::numeric_limits<float>::lowest(),
                               std::numeric_limits<float>::infinity(),
                               -std::numeric_limits<float>::infinity(),
                               std::numeric_limits<float>::quiet_NaN(),
                               0.0f,
                               -0.0f};
  for (int exponent = -45; exponent <= 38; ++exponent) {
    const float power = std::pow(10.0f, static_cast<float>(exponent));
    values.push_back(power);
    values.push_back(std::nextafter(power, 0.0f));
    values.push_back(std::nextafter(power, std::numeric_limits<float>::max()));
    values.push_back(-power);
  }
  for (const float value : values) {
    SCOPED_TRACE(::testing::PrintToString(value));
    EXPECT_EQ(writtenFloat(value), printfText(value));
  }
}

// Every kind of float, from its bits: a fixed seed, so a failure repeats. A
// NaN's sign is each printf's own (glibc's -nan, Windows' nan) and no answer
// makes one, so only the edges' NaN is compared. The draws are checked in
// slices, each a test of its own, so that they run side by side; each slice
// takes up the generator where the one before stopped.
constexpr std::uint32_t kFloatSeed = 20261225;
constexpr int kFloatDraws = 2'000'000;
constexpr int kFloatDrawsInASlice = 250'000;

class WriteFloatBitsTest : public ::testing::TestWithParam<int> {};

TEST_P(WriteFloatBitsTest, WritesWhatPrintfWritesForRandomBits) {
  const int first = GetParam();
  std::mt19937 bits(kFloatSeed);
  bits.discard(static_cast<unsigned long long>(first));
  StringInput in("");
  StringOutput out;
  ConsoleTerminal terminal(in, out, Display{});
  std::string expected;
  for (int i = first; i < first + kFloatDrawsInASlice; ++i) {
    const auto pattern = static_cast<std::uint32_t>(bits());
    float value;
    // std::memcpy, not std::bit_cast, which the page's libc++ lacks.
    std::memcpy(&value, &pattern, sizeof value);
    if (std::isnan(value))
      continue;
    terminal.writeFloat(value);
    terminal.endLine();
    expected += printfText(value);
    expected += '\n';
    if (expected.size() > 4096) {
      ASSERT_EQ(out.takeText(), expected)
          << "float bits seeded " << kFloatSeed << ", draw " << i;
      expected.clear();
    }
  }
  ASSERT_EQ(out.text(), expected);
}

INSTANTIATE_TEST_SUITE_P(Slices, WriteFloatBitsTest,
                         ::testing::Range(0, kFloatDraws, kFloatDrawsInASlice),
                         [](const ::testing::TestParamInfo<int> &slice) {
                           return "From" + std::to_string(slice.param);
                         });

TEST(WriteIntTest, WritesPlainDecimal) {
  StringInput in("");
  StringOutput out;
  {
    ConsoleTerminal terminal(in, out, Display{});
    for (const std::int32_t value :
         {-5, 0, 79, std::numeric_limits<std::int32_t>::max(),
          std::numeric_limits<std::int32_t>::min()}) {
      terminal.writeInt(value);
      terminal.writeText("|");
    }
  }
  EXPECT_EQ(out.text(), "-5|0|79|2147483647|-2147483648|");
}

// Input that notes, at each read, the output written before it.
class WitnessInput final : public InputSource {
public:
  WitnessInput(std::string text, const StringOutput &out)
      : in_(std::move(text), 2), out_(out) {}

  std::size_t read(char *buffer, std::size_t size) override {
    seen_.push_back(out_.text());
    return in_.read(buffer, size);
  }

  [[nodiscard]] const std::vector<std::string> &seen() const { return seen_; }

private:
  StringInput in_;
  const StringOutput &out_;
  std::vector<std::string> seen_;
};

TEST(OutputBufferTest, EveryReadThatWaitsComesAfterTheOutput) {
  StringOutput out;
  WitnessInput in("7\nAnn\n", out);
  ConsoleTerminal terminal(in, out, Display{});
  terminal.writeText("day ");
  terminal.writeInt(7);
  EXPECT_EQ(out.writes(), 0u);
  EXPECT_EQ(terminal.readInt(), 7);
  terminal.writeText("name? ");
  EXPECT_EQ(terminal.readLine(9), "");
  EXPECT_EQ(terminal.readLine(9), "Ann");
  terminal.writeText("bye? ");
  EXPECT_EQ(terminal.readInt(), 0);
  EXPECT_EQ(in.seen(),
            (std::vector<std::string>{"day 7", "day 7name? ", "day 7name? ",
                                      "day 7name? bye? "}));
}

// Bytes that have already arrived are read without a write of their own: the
// question and what follows its answer go out together.
TEST(OutputBufferTest, ReadsWhatHasArrivedWithoutWriting) {
  StringInput in("15\n2\n");
  StringOutput out;
  ConsoleTerminal terminal(in, out, Display{});
  terminal.writeText("day? ");
  EXPECT_EQ(terminal.readInt(), 15);
  terminal.clearScreen();
  terminal.writeText("smoke? ");
  EXPECT_EQ(terminal.readInt(), 2);
  EXPECT_EQ(out.writes(), 1u);
  terminal.endLine();
  EXPECT_EQ(out.text(), "day? \fsmoke? \n");
  EXPECT_EQ(out.writes(), 2u);
}

TEST(OutputBufferTest, EveryLineEndReachesTheScreen) {
  StringInput in("");
  StringOutput out;
  ConsoleTerminal terminal(in, out, Display{});
  terminal.writeText("one");
  terminal.endLine();
  EXPECT_EQ(out.text(), "one\n");
  terminal.endLine();
  EXPECT_EQ(out.text(), "one\n\n");
  EXPECT_EQ(out.writes(), 2u);
}

TEST(OutputBufferTest, WritesFiveHundredTwelveAtATime) {
  StringInput in("");
  StringOutput out;
  ConsoleTerminal terminal(in, out, Display{});
  terminal.writeText(std::string(511, 'a'));
  EXPECT_EQ(out.writes(), 0u);
  terminal.writeText(std::string(514, 'b'));
  EXPECT_EQ(out.writes(), 2u);
  EXPECT_EQ(out.text(), std::string(511, 'a') + std::string(513, 'b'));
}

TEST(OutputBufferTest, FlushesWhenTheTerminalGoesAway) {
  StringInput in("");
  StringOutput out;
  { ConsoleTerminal(in, out, Display{}).writeText("bye"); }
  EXPECT_EQ(out.text(), "bye");
}

// Once the output has gone nobody can answer: every read finds the input
// ended, what had already arrived included, and nothing more is written.
TEST(OutputGoneTest, EndsTheInputAndTheOutput) {
  StringInput in("5\n6\nAnn\n");
  StringOutput out(1);
  ConsoleTerminal terminal(in, out, Display{});
  terminal.writeText("a?");
  EXPECT_EQ(terminal.readInt(), 5);
  terminal.writeLine("b?");
  EXPECT_EQ(terminal.readInt(), 0);
  EXPECT_EQ(terminal.readLine(9), "");
  terminal.writeText("c?");
  terminal.clearScreen();
  terminal.endLine();
  EXPECT_EQ(out.text(), "a?");
  EXPECT_EQ(out.writes(), 2u);
}

std::string clearedAfterText(ScreenClear clear) {
  StringInput in("");
  StringOutput out;
  {
    ConsoleTerminal terminal(in, out, Display{clear});
    terminal.writeText("a");
    terminal.clearScreen();
  }
  return out.text();
}

TEST(ClearScreenTest, ComesAfterThePendingText) {
  EXPECT_EQ(clearedAfterText(clearWithFormFeed), "a\f");
  EXPECT_EQ(clearedAfterText(clearWithAnsiEscapes), "a\x1b[H\x1b[2J");
}

// A clear that bypasses the output acts on the screen at once, so the text
// before it is written first; a clear made of bytes waits with it.
bool clearOutsideTheOutput(OutputSink & /*out*/) { return true; }

TEST(ClearScreenTest, FlushesOnlyBeforeAClearThatBypassesTheOutput) {
  for (const bool bypasses : {false, true}) {
    SCOPED_TRACE(bypasses);
    StringInput in("");
    StringOutput out;
    ConsoleTerminal terminal(in, out,
                             Display{clearOutsideTheOutput, false, bypasses});
    terminal.writeText("a");
    terminal.clearScreen();
    EXPECT_EQ(out.text(), bypasses ? "a" : "");
    terminal.clearScreen();
    EXPECT_EQ(out.writes(), bypasses ? 1u : 0u);
  }
}

TEST(ClearScreenTest, GoesOutWithTheNextLineInOneWrite) {
  StringInput in("");
  StringOutput out;
  ConsoleTerminal terminal(in, out, Display{clearWithAnsiEscapes});
  terminal.writeLine("before");
  terminal.clearScreen();
  terminal.writeLine("after");
  EXPECT_EQ(out.text(), "before\n\x1b[H\x1b[2Jafter\n");
  EXPECT_EQ(out.writes(), 2u);
}

} // namespace
} // namespace lifespan
