#ifndef LIFESPAN_CONSOLE_STREAMS_H
#define LIFESPAN_CONSOLE_STREAMS_H

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace lifespan {

/// What a question waits for: a line of text (the name) or a number.
enum class AnswerKind : std::uint8_t { Text, Number };

/// Where the terminal's input comes from.
class InputSource {
public:
  virtual ~InputSource() = default;

  /// Hints the kind of answer read next, for a keyboard that fits; may ignore.
  virtual void expectAnswer(AnswerKind /*kind*/) {}

  /// Reads up to \p size bytes into \p buffer, waiting for at least one;
  /// returns how many it read, 0 once the input has ended or failed.
  [[nodiscard]] virtual std::size_t read(char *buffer, std::size_t size) = 0;
};

/// Where the terminal's output goes.
class OutputSink {
public:
  virtual ~OutputSink() = default;

  /// Writes all of \p bytes, or as much as it can; returns false once the
  /// output fails for good (EPIPE, ENOSPC, EBADF), true while later writes may
  /// still arrive.
  [[nodiscard]] virtual bool write(std::string_view bytes) = 0;
};

/// Empties the screen that shows \p out; what it writes to \p out reaches
/// the screen after all earlier output. Returns what the write to \p out
/// returned, true where it writes none.
using ScreenClear = bool (*)(OutputSink &out);

/// Clears by writing a form feed, the mark a "cls" leaves in redirected output.
[[nodiscard]] bool clearWithFormFeed(OutputSink &out);

/// Clears a terminal: cursor home, erase the screen. The scrollback (ESC[3J
/// would erase it) is the person's own, what their shell showed before.
[[nodiscard]] bool clearWithAnsiEscapes(OutputSink &out);

/// What shows the output to the person.
struct Display {
  ScreenClear clear = clearWithFormFeed;
  /// A terminal acts on the control characters it is sent (ESC [ moves the
  /// cursor, BEL rings), so typed text must not reach it raw.
  bool actsOnControls = false;
  /// The clear empties the screen by another way than the output (it runs
  /// cls, it empties the page), so the text before it must be written first;
  /// a clear made of bytes travels in the output with the text.
  bool clearBypassesOutput = false;
};

} // namespace lifespan

#endif
