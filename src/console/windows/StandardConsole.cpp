#include "console/StandardConsole.h"

#include "console/windows/ScreenClear.h"
#include "console/windows/WideConsole.h"

#include <algorithm>
#include <climits>
#include <cstddef>
#include <string_view>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace lifespan {
namespace {

bool isConsole(HANDLE handle) {
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != 0;
}

// Descriptor 0 is in binary mode (see openStandardConsole), so the terminal
// meets the same bytes as on any other system.
class StandardInput final : public InputSource {
public:
  std::size_t read(char *buffer, std::size_t size) override {
    const auto limit =
        static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX));
    const int count = _read(0, buffer, limit);
    return count > 0 ? static_cast<std::size_t>(count) : 0;
  }
};

// Descriptor 1 stays in text mode: it writes LF as CR LF, as redirected
// Windows text is. Its pipes and files never ask to be tried again, so any
// failure (EPIPE, ENOSPC, EBADF) is for good.
class StandardOutput final : public OutputSink {
public:
  bool write(std::string_view bytes) override {
    while (!bytes.empty()) {
      const auto limit =
          static_cast<unsigned>(std::min<std::size_t>(bytes.size(), INT_MAX));
      const int count = _write(1, bytes.data(), limit);
      if (count <= 0)
        return false;
      bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
  }
};

} // namespace

// The console's code pages and modes are never changed: its own characters
// go in and out as they are, whatever the code page.
StandardConsole openStandardConsole() {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  StandardConsole console;
  if (isConsole(input)) {
    console.input = readConsole(input);
  } else {
    // Text mode would end the input at any 0x1A byte and drop a CR before
    // CR LF; the terminal knows its own line ends.
    _setmode(0, _O_BINARY);
    console.input = std::make_unique<StandardInput>();
  }
  // A console acts on BEL, BS and CR in typed text.
  const bool outputIsConsole = isConsole(output);
  if (outputIsConsole)
    console.output = writeConsole(output);
  else
    console.output = std::make_unique<StandardOutput>();
  console.display = {clearWithCommandInterpreter, outputIsConsole, true};
  return console;
}

void closeStandardConsole() {}

} // namespace lifespan
