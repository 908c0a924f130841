#ifndef LIFESPAN_CONSOLE_STANDARDCONSOLE_H
#define LIFESPAN_CONSOLE_STANDARDCONSOLE_H

#include "ConsoleTerminal.h"

#include <memory>

namespace lifespan {

/// The process's standard input. A read that fails counts as its end; one
/// inherited in non-blocking mode waits for input rather than ending.
class StandardInput final : public InputSource {
public:
  std::size_t read(char *buffer, std::size_t size) override;
};

/// The process's standard output, in text mode where the platform has one.
/// A reader that has gone, a full disk or a closed descriptor make writes
/// fail silently; one inherited in non-blocking mode waits for room.
class StandardOutput final : public OutputSink {
public:
  void write(std::string_view bytes) override;
};

/// Standard input and output as this platform meets them: on a Windows
/// console, read and written in the console's own characters, as UTF-8 to
/// the rest of the program; everywhere else, as the bytes above.
struct StandardConsole {
  std::unique_ptr<InputSource> input;
  std::unique_ptr<OutputSink> output;
  Display display;
};

/// The process's standard console, the person's settings left as they are.
StandardConsole openStandardConsole();

} // namespace lifespan

#endif
