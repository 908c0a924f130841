#ifndef LIFESPAN_CONSOLE_CONSOLETERMINAL_H
#define LIFESPAN_CONSOLE_CONSOLETERMINAL_H

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

namespace lifespan {

/// Empties the screen that shows \p out; \p out has been flushed already.
using ScreenClear = void (*)(std::ostream &out);

/// Clears by writing a form feed, the mark a "cls" leaves in redirected output.
void clearWithFormFeed(std::ostream &out);

/// Clears a terminal: cursor home, erase the screen, erase the scrollback.
void clearWithAnsiEscapes(std::ostream &out);

/// The console the whole dialogue talks through, over any input and output.
///
/// Output collects in a 512-character buffer that reaches \p out when it is
/// full, at every endLine, before every read and when the terminal goes away.
/// Input is taken character by character; what a read leaves stays for the
/// next one. Once the input has ended every later read finds it ended at once,
/// even on a terminal that would go on waiting.
class ConsoleTerminal {
public:
  ConsoleTerminal(std::istream &in, std::ostream &out, ScreenClear clear);
  ConsoleTerminal(const ConsoleTerminal &) = delete;
  ConsoleTerminal &operator=(const ConsoleTerminal &) = delete;
  ~ConsoleTerminal();

  /// Writes \p text as it is, NUL characters included; adds no line end.
  void writeText(std::string_view text);

  /// Writes decimal digits, with a minus sign only for negative values.
  void writeInt(std::int32_t value);

  /// Writes six significant digits in general notation, trailing zeros
  /// dropped; exponent form (three exponent digits, 1e-005) below 1e-4 and
  /// from 1e6 after rounding.
  void writeFloat(float value);

  /// Writes a line feed and flushes.
  void endLine();

  /// Reads a line of at most \p maxCharacters characters. A well-formed UTF-8
  /// sequence is one character and is never cut; any other byte is one
  /// character. LF or CR LF ends the line and is not stored; a longer line
  /// keeps its first \p maxCharacters characters and the rest of it, line end
  /// included, is dropped. At the end of the input it keeps what it stored.
  std::string readLine(std::size_t maxCharacters);

  /// Reads a whole number after any white space: an optional sign, then
  /// 0x/0X for hexadecimal, a leading 0 for octal, otherwise decimal; at most
  /// 15 characters, saturated to the 32-bit range. The first character that
  /// is not a digit stays in the input (09 gives 0 and leaves the 9). With no
  /// digit at all (abc, a lone sign, 0x) it gives 0 and drops the rest of
  /// that line; at the end of the input it gives 0.
  std::int32_t readInt();

  /// Flushes, then empties the screen.
  void clearScreen();

private:
  void flush();
  int peekCharacter();
  int takeCharacter();
  bool takeIf(char expected);
  void dropRestOfLine();
  /// Appends the character that starts with the taken byte \p lead, as much
  /// of it as \p room characters allow; returns how many characters it added.
  std::size_t appendCharacter(std::string &line, int lead, std::size_t room);

  std::streambuf &input_;
  std::ostream &output_;
  ScreenClear clear_;
  bool inputEnded_ = false;
  std::array<char, 512> pending_{};
  std::size_t pendingSize_ = 0;
};

} // namespace lifespan

#endif
