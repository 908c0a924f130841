#include "CommandInterpreter.h"
#include "StandardConsole.h"
#include "WindowsConsole.h"

#include <algorithm>
#include <climits>

#include <io.h>
#include <windows.h>

namespace lifespan {
namespace {

bool isConsole(HANDLE handle) {
  DWORD mode = 0;
  return GetConsoleMode(handle, &mode) != 0;
}

DWORD clampedCount(std::size_t size) {
  return static_cast<DWORD>(std::min<std::size_t>(size, MAXDWORD));
}

/// Typed text as the console's line editing hands it over, Enter as CR LF.
class ConsoleReader final : public WideInput {
public:
  explicit ConsoleReader(HANDLE console) : console_(console) {}

  std::size_t read(wchar_t *buffer, std::size_t size) override {
    DWORD count = 0;
    if (!ReadConsoleW(console_, buffer, clampedCount(size), &count, nullptr))
      return 0;
    return count;
  }

private:
  HANDLE console_;
};

class ConsoleWriter final : public WideOutput {
public:
  explicit ConsoleWriter(HANDLE console) : console_(console) {}

  void write(std::wstring_view text) override {
    while (!text.empty()) {
      DWORD count = 0;
      if (!WriteConsoleW(console_, text.data(), clampedCount(text.size()),
                         &count, nullptr) ||
          count == 0)
        return;
      text.remove_prefix(count);
    }
  }

private:
  HANDLE console_;
};

class ConsoleInput final : public InputSource {
public:
  explicit ConsoleInput(HANDLE console) : reader_(console) {}

  std::size_t read(char *buffer, std::size_t size) override {
    return utf8_.read(buffer, size);
  }

private:
  ConsoleReader reader_;
  Utf8FromConsole utf8_{reader_};
};

class ConsoleOutput final : public OutputSink {
public:
  explicit ConsoleOutput(HANDLE console) : writer_(console) {}

  void write(std::string_view bytes) override { utf8_.write(bytes); }

private:
  ConsoleWriter writer_;
  Utf8ToConsole utf8_{writer_};
};

} // namespace

// The C runtime's descriptors 0 and 1 are in text mode: it turns CR LF into
// LF on input and LF into CR LF on output, as redirected Windows text is.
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

// The console's code pages and modes are never changed: its own characters
// go in and out as they are, whatever the code page.
StandardConsole openStandardConsole() {
  const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  StandardConsole console;
  if (isConsole(input))
    console.input = std::make_unique<ConsoleInput>(input);
  else
    console.input = std::make_unique<StandardInput>();
  // A console acts on BEL, BS and CR in typed text.
  const bool outputIsConsole = isConsole(output);
  if (outputIsConsole)
    console.output = std::make_unique<ConsoleOutput>(output);
  else
    console.output = std::make_unique<StandardOutput>();
  console.display = {clearWithCommandInterpreter, outputIsConsole};
  return console;
}

} // namespace lifespan
