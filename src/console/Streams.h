#ifndef LIFESPAN_CONSOLE_STREAMS_H
#define LIFESPAN_CONSOLE_STREAMS_H

#include <cstddef>
#include <string_view>

namespace lifespan {

/// Where the terminal's input comes from.
class InputSource {
public:
  virtual ~InputSource() = default;

  /// Reads up to \p size bytes into \p buffer, waiting for at least one;
  /// returns how many it read, 0 once the input has ended or failed.
  virtual std::size_t read(char *buffer, std::size_t size) = 0;
};

/// Where the terminal's output goes.
class OutputSink {
public:
  virtual ~OutputSink() = default;

  /// Writes all of \p bytes, or as much as it can: failures are silent.
  virtual void write(std::string_view bytes) = 0;
};

/// Empties the screen that shows \p out, all earlier output written already.
using ScreenClear = void (*)(OutputSink &out);

/// Clears by writing a form feed, the mark a "cls" leaves in redirected output.
void clearWithFormFeed(OutputSink &out);

/// Clears a terminal: cursor home, erase the screen, erase the scrollback.
void clearWithAnsiEscapes(OutputSink &out);

/// What shows the output to the person.
struct Display {
  ScreenClear clear = clearWithFormFeed;
  /// A terminal acts on the control characters it is sent (ESC [ moves the
  /// cursor, BEL rings), so typed text must not reach it raw.
  bool actsOnControls = false;
};

} // namespace lifespan

#endif
