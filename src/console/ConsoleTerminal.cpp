#include "console/ConsoleTerminal.h"

#include "console/unicode/GraphemeBreak.h"
#include "console/unicode/Utf8.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string_view>
#include <system_error>

namespace lifespan {
namespace {

constexpr int kEndOfInput = -1;

constexpr char32_t kReplacementCharacter = 0xFFFD;

// Characters a number may take, sign and 0x included.
constexpr std::size_t kMaxNumberLength = 15;

// One past the largest magnitude a 32-bit answer can hold, so accumulation
// saturates without ever overflowing.
constexpr std::uint64_t kMagnitudeCap =
    std::uint64_t{std::numeric_limits<std::int32_t>::max()} + 1;

bool isWhiteSpace(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' ||
         c == '\f';
}

/// The value of \p c as a digit of \p base, or -1 when it is none.
int digitValue(int c, int base) {
  int value = -1;
  if (c >= '0' && c <= '9')
    value = c - '0';
  else if (c >= 'a' && c <= 'f')
    value = c - 'a' + 10;
  else if (c >= 'A' && c <= 'F')
    value = c - 'A' + 10;
  return value < base ? value : -1;
}

std::int32_t saturate(std::uint64_t magnitude, bool negative) {
  if (negative)
    return magnitude >= kMagnitudeCap ? std::numeric_limits<std::int32_t>::min()
                                      : -static_cast<std::int32_t>(magnitude);
  return magnitude >= kMagnitudeCap ? std::numeric_limits<std::int32_t>::max()
                                    : static_cast<std::int32_t>(magnitude);
}

constexpr int kNoControl = -1;
constexpr int kDelete = 0x7f;
// U+0080 to U+009F are C2 80 to C2 9F in UTF-8.
constexpr int kC1Lead = 0xc2;

bool isC1(int code) { return code >= 0x80 && code <= 0x9f; }

/// The control code that \p character (one well-formed UTF-8 sequence, or
/// one byte that is part of none) stands for, or kNoControl. A byte 0x80 to
/// 0x9F of no sequence is the C1 control an 8-bit terminal takes it for.
int controlCode(std::string_view character) {
  const int first = static_cast<unsigned char>(character[0]);
  if (character.size() == 2 && first == kC1Lead) {
    const int second = static_cast<unsigned char>(character[1]);
    return isC1(second) ? second : kNoControl;
  }
  if (character.size() > 1)
    return kNoControl;
  const bool isC0 = first < 0x20 && first != '\t';
  return isC0 || first == kDelete || isC1(first) ? first : kNoControl;
}

/// The character after the caret: @ for NUL, [ for ESC, ? for DEL; a C1
/// control's low seven bits pick it the same way.
char caretPartner(int code) { return static_cast<char>((code & 0x7f) ^ 0x40); }

// Six significant digits in general notation, trailing zeros dropped: the
// text of printf's %.6g, which std::to_chars gives exactly without touching
// printf's floating-point code; a standard library that lacks it for floating
// point (the page's) has printf's.
std::string_view formatSixDigits(float value, std::array<char, 32> &digits) {
#if defined(__cpp_lib_to_chars)
  const auto result =
      std::to_chars(digits.data(), digits.data() + digits.size(), value,
                    std::chars_format::general, 6);
  return {digits.data(), static_cast<std::size_t>(result.ptr - digits.data())};
#else
  const int length = std::snprintf(digits.data(), digits.size(), "%.6g",
                                   static_cast<double>(value));
  return {digits.data(), std::min(static_cast<std::size_t>(std::max(length, 0)),
                                  digits.size() - 1)};
#endif
}

// The terminal's own output buffer as a sink, for the screen clear.
class PendingOutput final : public OutputSink {
public:
  explicit PendingOutput(ConsoleTerminal &terminal) : terminal_(terminal) {}
  bool write(std::string_view bytes) override {
    terminal_.writeText(bytes);
    return true;
  }

private:
  ConsoleTerminal &terminal_;
};

} // namespace

ConsoleTerminal::ConsoleTerminal(InputSource &in, OutputSink &out,
                                 Display display)
    : input_(in), output_(out), display_(display) {}

ConsoleTerminal::~ConsoleTerminal() { flush(); }

void ConsoleTerminal::writeText(std::string_view text) {
  while (!text.empty()) {
    const std::size_t room = pending_.size() - pendingSize_;
    const std::size_t count = std::min(room, text.size());
    std::copy_n(text.data(), count, pending_.data() + pendingSize_);
    pendingSize_ += count;
    text.remove_prefix(count);
    if (pendingSize_ == pending_.size())
      flush();
  }
}

void ConsoleTerminal::writeTypedText(std::string_view text) {
  if (!display_.actsOnControls) {
    writeText(text);
    return;
  }
  std::size_t shownUpTo = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t length =
        std::max<std::size_t>(wellFormedUtf8Length(text.substr(at)), 1);
    const int code = controlCode(text.substr(at, length));
    if (code != kNoControl) {
      writeText(text.substr(shownUpTo, at - shownUpTo));
      writeText(isC1(code) ? "M-^" : "^");
      const std::array<char, 1> shown{caretPartner(code)};
      writeText({shown.data(), shown.size()});
      shownUpTo = at + length;
    }
    at += length;
  }
  writeText(text.substr(shownUpTo));
}

void ConsoleTerminal::writeInt(std::int32_t value) {
  std::array<char, 16> digits{};
  const auto result =
      std::to_chars(digits.data(), digits.data() + digits.size(), value);
  writeText(
      {digits.data(), static_cast<std::size_t>(result.ptr - digits.data())});
}

void ConsoleTerminal::writeFloat(float value) {
  std::array<char, 32> digits{};
  const std::string_view text = formatSixDigits(value, digits);
  const std::size_t exponentMark = text.find('e');
  if (exponentMark == std::string_view::npos) {
    writeText(text);
    return;
  }
  // The exponent always shows three digits, as the Windows console always
  // printed it: 1e-005, 1.23457e+006.
  const std::size_t exponentStart = exponentMark + 2;
  writeText(text.substr(0, exponentStart));
  const std::string_view exponent = text.substr(exponentStart);
  for (std::size_t width = exponent.size(); width < 3; ++width)
    writeText("0");
  writeText(exponent);
}

void ConsoleTerminal::endLine() {
  writeText("\n");
  flush();
}

void ConsoleTerminal::writeLine(std::string_view text) {
  writeText(text);
  endLine();
}

std::string ConsoleTerminal::readLine(std::size_t maxCharacters) {
  input_.expectAnswer(AnswerKind::Text);
  ClusterCut cut(maxCharacters);
  for (;;) {
    const int c = peekCharacter();
    if (c == kEndOfInput)
      return cut.kept();
    advance();
    if (c == '\n')
      return cut.kept();
    if (c == '\r' && takeIf('\n'))
      return cut.kept();
    if (!takeCodePoint(cut, c)) {
      dropRestOfLine();
      return cut.kept();
    }
  }
}

std::int32_t ConsoleTerminal::readInt() {
  input_.expectAnswer(AnswerKind::Number);
  while (isWhiteSpace(peekCharacter()))
    advance();

  std::size_t taken = 0;
  bool negative = false;
  if (takeIf('-')) {
    negative = true;
    ++taken;
  } else if (takeIf('+')) {
    ++taken;
  }

  int base = 10;
  bool sawDigit = false;
  if (takeIf('0')) {
    ++taken;
    if (takeIf('x') || takeIf('X')) {
      ++taken;
      base = 16;
    } else {
      base = 8;
      sawDigit = true;
    }
  }

  std::uint64_t magnitude = 0;
  for (; taken < kMaxNumberLength; ++taken) {
    const int digit = digitValue(peekCharacter(), base);
    if (digit < 0)
      break;
    advance();
    sawDigit = true;
    magnitude = std::min(magnitude * static_cast<std::uint64_t>(base) +
                             static_cast<std::uint64_t>(digit),
                         kMagnitudeCap);
  }

  if (!sawDigit) {
    // Without this the same text would answer every question that follows.
    dropRestOfLine();
    return 0;
  }
  return saturate(magnitude, negative);
}

void ConsoleTerminal::clearScreen() {
  // A clear made of bytes waits in the buffer and goes out with the next
  // line's write, whose failure flush() notices: one write fewer a clear. One
  // that bypasses the output must find the earlier text on the screen.
  if (display_.clearBypassesOutput)
    flush();
  if (outputGone_)
    return;
  PendingOutput pending(*this);
  if (!display_.clear(pending))
    loseOutput();
}

void ConsoleTerminal::flush() {
  const std::string_view pending(pending_.data(), pendingSize_);
  pendingSize_ = 0;
  if (pending.empty() || outputGone_)
    return;
  if (!output_.write(pending))
    loseOutput();
}

// Questions nobody can see would be asked for ever on endless input (the
// exercise question asks again until it gets 0 to 7), as a filter would run
// on after EPIPE: the run goes straight to its end instead.
void ConsoleTerminal::loseOutput() {
  outputGone_ = true;
  inputEnded_ = true;
  receivedBegin_ = receivedEnd_;
}

int ConsoleTerminal::peekCharacter() {
  if (receivedBegin_ == receivedEnd_) {
    // The person answers what they can see: a read that waits comes after
    // the output, and a write that failed for good ends the input first. A
    // read of bytes that have already arrived needs neither.
    flush();
    if (inputEnded_)
      return kEndOfInput;
    receivedBegin_ = 0;
    receivedEnd_ = std::min(input_.read(received_.data(), received_.size()),
                            received_.size());
    if (receivedEnd_ == 0) {
      inputEnded_ = true;
      return kEndOfInput;
    }
  }
  return static_cast<unsigned char>(received_[receivedBegin_]);
}

void ConsoleTerminal::advance() { ++receivedBegin_; }

bool ConsoleTerminal::takeIf(char expected) {
  if (peekCharacter() != static_cast<unsigned char>(expected))
    return false;
  advance();
  return true;
}

void ConsoleTerminal::dropRestOfLine() {
  // A whole block at a time: a line of a gigabyte is passed over quickly.
  while (peekCharacter() != kEndOfInput) {
    const char *begin = received_.data() + receivedBegin_;
    const std::size_t size = receivedEnd_ - receivedBegin_;
    const void *lineEnd = std::memchr(begin, '\n', size);
    if (lineEnd != nullptr) {
      receivedBegin_ +=
          static_cast<std::size_t>(static_cast<const char *>(lineEnd) - begin) +
          1;
      return;
    }
    receivedBegin_ = receivedEnd_;
  }
}

bool ConsoleTerminal::takeCodePoint(ClusterCut &cut, int lead) {
  const Utf8Lead shape = describeUtf8Lead(lead);
  std::array<char, 4> bytes{static_cast<char>(lead)};
  std::size_t length = 1;
  for (; length < shape.length; ++length) {
    const int next = peekCharacter();
    if (!shape.allows(length, next))
      break;
    bytes[length] = static_cast<char>(next);
    advance();
  }
  const bool isAscii = lead < 0x80;
  if (length == shape.length && (length > 1 || isAscii))
    return cut.take({bytes.data(), length}, decodeUtf8({bytes.data(), length}));
  // Each byte of a broken sequence stands for itself, as U+FFFD would.
  for (std::size_t i = 0; i < length; ++i) {
    if (!cut.take({bytes.data() + i, 1}, kReplacementCharacter))
      return false;
  }
  return true;
}

} // namespace lifespan
