#ifndef LIFESPAN_CONSOLE_STANDARDCONSOLE_H
#define LIFESPAN_CONSOLE_STANDARDCONSOLE_H

#include "ConsoleTerminal.h"

namespace lifespan {

/// The terminal over standard input and output, set up the way this platform
/// needs: buffered streams, the platform's screen clearing, and output that
/// fails silently when its reader has gone instead of ending the program.
ConsoleTerminal openStandardConsole();

} // namespace lifespan

#endif
