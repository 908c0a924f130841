#ifndef LIFESPAN_CONSOLE_CONSOLETERMINAL_H
#define LIFESPAN_CONSOLE_CONSOLETERMINAL_H

#include "console/Streams.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace lifespan {

class ClusterCut;

/// The console the whole dialogue talks through, over any input and output.
///
/// Output collects in a 512-character buffer that reaches \p out in one write
/// when it is full, at every endLine, before every read that must wait for
/// input (none of it left unread) and when the terminal goes away. Input is
/// read in blocks and taken character by character; what a read leaves stays
/// for the next one. Once the input has ended every later read finds it ended
/// at once, even on a terminal that would go on waiting. Once a write fails for
/// good (EPIPE, ENOSPC), nobody sees a question again: nothing more is written
/// or cleared, and the input counts as ended.
class ConsoleTerminal {
public:
  ConsoleTerminal(InputSource &in, OutputSink &out, Display display);
  ConsoleTerminal(const ConsoleTerminal &) = delete;
  ConsoleTerminal &operator=(const ConsoleTerminal &) = delete;
  ~ConsoleTerminal();

  /// Writes \p text as it is, NUL characters included; adds no line end.
  void writeText(std::string_view text);

  /// Writes text that the person typed. Where the display acts on controls,
  /// each control character (C0 but tab, DEL, U+0080 to U+009F, and a byte
  /// 0x80 to 0x9F that is part of no well-formed UTF-8 sequence, which an
  /// 8-bit terminal takes for a C1 control) shows as the terminal's own echo
  /// shows it: ESC as ^[, DEL as ^?, U+009B and the byte 0x9B as M-^[.
  /// Anywhere else it is written as it is.
  void writeTypedText(std::string_view text);

  /// Writes decimal digits, with a minus sign only for negative values.
  void writeInt(std::int32_t value);

  /// Writes six significant digits in general notation, trailing zeros
  /// dropped; exponent form (three exponent digits, 1e-005) below 1e-4 and
  /// from 1e6 after rounding.
  void writeFloat(float value);

  /// Writes a line feed and flushes.
  void endLine();

  /// Writes \p text and ends the line, the shape of most of the dialogue.
  void writeLine(std::string_view text);

  /// Reads a line of at most \p maxCharacters characters, a character being
  /// what a reader sees as one: an extended grapheme cluster of Unicode 17.0
  /// (a letter with its accents, a flag, an emoji with its skin tone). A byte
  /// that is not part of a well-formed UTF-8 sequence counts as U+FFFD would
  /// and is kept as it is. LF or CR LF ends the line and is not stored; a
  /// longer line keeps its first \p maxCharacters characters and the rest of
  /// it, line end included, is dropped, as it is after a cluster of more than
  /// 32 code points. At the end of the input it keeps what it stored.
  [[nodiscard]] std::string readLine(std::size_t maxCharacters);

  /// Reads a whole number after any white space: an optional sign, then
  /// 0x/0X for hexadecimal, a leading 0 for octal, otherwise decimal; at most
  /// 15 characters, saturated to the 32-bit range. The first character that
  /// is not a digit stays in the input (09 gives 0 and leaves the 9). With no
  /// digit at all (abc, a lone sign, 0x) it gives 0 and drops the rest of
  /// that line; at the end of the input it gives 0.
  [[nodiscard]] std::int32_t readInt();

  /// Empties the screen after the text written so far: a clear made of bytes
  /// goes out with the next output, one that bypasses the output after a
  /// flush.
  void clearScreen();

private:
  void flush();
  /// Ends the dialogue as the end of the input does, what was read included.
  void loseOutput();
  /// The next input character as 0 to 255, or -1 once the input has ended.
  [[nodiscard]] int peekCharacter();
  /// Takes the character that peekCharacter has just found.
  void advance();
  [[nodiscard]] bool takeIf(char expected);
  void dropRestOfLine();
  /// Hands \p cut the code point that starts with the taken byte \p lead, or
  /// each byte of a broken sequence as U+FFFD; false once \p cut is full.
  [[nodiscard]] bool takeCodePoint(ClusterCut &cut, int lead);

  InputSource &input_;
  OutputSink &output_;
  Display display_;
  bool inputEnded_ = false;
  bool outputGone_ = false;
  std::array<char, 4096> received_{};
  std::size_t receivedBegin_ = 0;
  std::size_t receivedEnd_ = 0;
  std::array<char, 512> pending_{};
  std::size_t pendingSize_ = 0;
};

} // namespace lifespan

#endif
