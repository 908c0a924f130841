#ifndef LIFESPAN_CONSOLE_STANDARDCONSOLE_H
#define LIFESPAN_CONSOLE_STANDARDCONSOLE_H

#include "Streams.h"

#include <memory>

namespace lifespan {

/// The process's standard input, as the bytes it holds. A read that fails
/// counts as the end of the input; one inherited in non-blocking mode waits
/// rather than ending.
class StandardInput final : public InputSource {
public:
  std::size_t read(char *buffer, std::size_t size) override;
};

/// The process's standard output, as the bytes it is given. A reader that
/// has gone, a full disk, a closed descriptor or any other failure ends it
/// for good; one inherited in non-blocking mode waits for room, and an
/// interrupted write is made again.
class StandardOutput final : public OutputSink {
public:
  bool write(std::string_view bytes) override;
};

/// Standard input and output as this platform meets them: the streams above,
/// on a Windows console its own characters, in a web page its terminal.
/// Each platform's room (posix/, windows/, web/) implements this header.
struct StandardConsole {
  std::unique_ptr<InputSource> input;
  std::unique_ptr<OutputSink> output;
  Display display;
};

/// The process's standard console, the person's settings left as they are.
StandardConsole openStandardConsole();

} // namespace lifespan

#endif
