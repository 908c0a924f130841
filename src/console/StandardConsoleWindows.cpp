#include "CommandInterpreter.h"
#include "StandardConsole.h"

#include <algorithm>
#include <climits>

#include <io.h>

namespace lifespan {

// The C runtime's descriptors 0 and 1 are in text mode: it turns CR LF into
// LF on input and LF into CR LF on output, as on every Windows console.
std::size_t StandardInput::read(char *buffer, std::size_t size) {
  const auto limit =
      static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX));
  const int count = _read(0, buffer, limit);
  return count > 0 ? static_cast<std::size_t>(count) : 0;
}

void StandardOutput::write(std::string_view bytes) {
  while (!bytes.empty()) {
    const auto limit =
        static_cast<unsigned>(std::min<std::size_t>(bytes.size(), INT_MAX));
    const int count = _write(1, bytes.data(), limit);
    if (count <= 0)
      return;
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
}

Display platformDisplay() { return {clearWithCommandInterpreter, false}; }

} // namespace lifespan
