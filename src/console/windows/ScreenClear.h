#ifndef LIFESPAN_CONSOLE_WINDOWS_SCREENCLEAR_H
#define LIFESPAN_CONSOLE_WINDOWS_SCREENCLEAR_H

#include "console/Streams.h"

#include <optional>
#include <string>

namespace lifespan {

/// The value of the environment variable \p name, or nothing when it is not
/// set.
[[nodiscard]] std::optional<std::wstring>
environmentVariable(const wchar_t *name);

/// Runs "cls" in the first candidate interpreter that starts, and waits for
/// it, as a Windows console program clears its window. What the interpreter
/// then does is not looked at; no later candidate is tried once one started.
/// It writes nothing itself, so it always returns true.
[[nodiscard]] bool clearWithCommandInterpreter(OutputSink &out);

} // namespace lifespan

#endif
