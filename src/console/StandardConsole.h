#ifndef LIFESPAN_CONSOLE_STANDARDCONSOLE_H
#define LIFESPAN_CONSOLE_STANDARDCONSOLE_H

#include "ConsoleTerminal.h"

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

/// What shows standard output on this platform and how it is cleared.
Display platformDisplay();

} // namespace lifespan

#endif
