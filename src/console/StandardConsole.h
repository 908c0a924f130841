#ifndef LIFESPAN_CONSOLE_STANDARDCONSOLE_H
#define LIFESPAN_CONSOLE_STANDARDCONSOLE_H

#include "console/Streams.h"

#include <memory>

namespace lifespan {

/// Standard input and output as this platform meets them: the process's
/// descriptors as bytes, on a Windows console its own characters, in a web
/// page its terminal.
/// Each platform's room (posix/, windows/, web/) implements this header.
struct StandardConsole {
  std::unique_ptr<InputSource> input;
  std::unique_ptr<OutputSink> output;
  Display display;
};

/// The process's standard console, the person's settings left as they are.
[[nodiscard]] StandardConsole openStandardConsole();

/// Ends the dialogue on the standard console, once the last answer is read:
/// a web page, which outlives the program, then takes no more typing. A
/// process's descriptors end with the process; there it does nothing.
void closeStandardConsole();

} // namespace lifespan

#endif
