#ifndef LIFESPAN_CONSOLE_STANDARDCONSOLE_H
#define LIFESPAN_CONSOLE_STANDARDCONSOLE_H

#include "ConsoleTerminal.h"

namespace lifespan {

/// The process's standard input. A read that fails counts as its end.
class StandardInput final : public InputSource {
public:
  std::size_t read(char *buffer, std::size_t size) override;
};

/// The process's standard output, in text mode where the platform has one.
/// A reader that has gone, a full disk or a closed descriptor make writes
/// fail silently; none of them ends the program.
class StandardOutput final : public OutputSink {
public:
  StandardOutput();
  void write(std::string_view bytes) override;
};

/// How this platform clears the console that standard output shows.
ScreenClear platformScreenClear();

} // namespace lifespan

#endif
