#ifndef LIFESPAN_DIALOGUE_WRITELINE_H
#define LIFESPAN_DIALOGUE_WRITELINE_H

#include "ConsoleTerminal.h"

#include <string_view>

namespace lifespan {

/// Writes \p text and ends the line, the shape of most of the dialogue.
inline void writeLine(ConsoleTerminal &terminal, std::string_view text) {
  terminal.writeText(text);
  terminal.endLine();
}

} // namespace lifespan

#endif
