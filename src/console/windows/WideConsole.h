#ifndef LIFESPAN_CONSOLE_WINDOWS_WIDECONSOLE_H
#define LIFESPAN_CONSOLE_WINDOWS_WIDECONSOLE_H

#include "console/Streams.h"

#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace lifespan {

/// A Windows console's input, in its own UTF-16 characters. Never copied, as
/// an InputSource is not.
class WideInput {
public:
  WideInput() = default;
  WideInput(const WideInput &) = delete;
  WideInput &operator=(const WideInput &) = delete;
  virtual ~WideInput() = default;

  /// Reads up to \p size UTF-16 units into \p buffer, waiting for at least
  /// one; returns how many it read, 0 when the console cannot be read.
  [[nodiscard]] virtual std::size_t read(wchar_t *buffer, std::size_t size) = 0;
};

/// A Windows console's screen, written in its own UTF-16 characters. Never
/// copied, as an InputSource is not.
class WideOutput {
public:
  WideOutput() = default;
  WideOutput(const WideOutput &) = delete;
  WideOutput &operator=(const WideOutput &) = delete;
  virtual ~WideOutput() = default;

  /// Writes all of \p text, or as much as it can; returns false once the
  /// console fails for good (its handle closed or gone).
  [[nodiscard]] virtual bool write(std::wstring_view text) = 0;
};

/// A console's typed text handed on as UTF-8, whatever the console's code
/// page. A surrogate pair that two reads split stays one character; a lone
/// surrogate becomes U+FFFD. A line that begins with Ctrl-Z (U+001A) ends the
/// input as the end of a file does; a Ctrl-Z later in a line is a character.
class Utf8FromConsole final : public InputSource {
public:
  explicit Utf8FromConsole(std::unique_ptr<WideInput> console);

  std::size_t read(char *buffer, std::size_t size) override;

private:
  /// Converts the console's next read; false once the input has ended.
  [[nodiscard]] bool convertNextRead();

  std::unique_ptr<WideInput> console_;
  std::array<wchar_t, 1024> units_{};
  /// A high surrogate that ended the last read, waiting for its partner.
  wchar_t heldHighSurrogate_ = 0;
  bool atLineStart_ = true;
  bool ended_ = false;
  std::string converted_;
  std::size_t handedOut_ = 0;
};

/// UTF-8 text written to a console in its own characters. A sequence that
/// two writes split is held back and written whole; what is still held when
/// this goes away is written as U+FFFD.
class Utf8ToConsole final : public OutputSink {
public:
  explicit Utf8ToConsole(std::unique_ptr<WideOutput> console);
  Utf8ToConsole(const Utf8ToConsole &) = delete;
  Utf8ToConsole &operator=(const Utf8ToConsole &) = delete;
  ~Utf8ToConsole() override;

  bool write(std::string_view bytes) override;

private:
  bool writeConverted(std::string_view bytes);

  std::unique_ptr<WideOutput> console_;
  std::string held_;
};

/// The console behind \p input, read with ReadConsoleW: typed text as its
/// line editing hands it over, Enter as CR LF.
[[nodiscard]] std::unique_ptr<InputSource> readConsole(void *input);

/// The console behind \p output, written with WriteConsoleW.
[[nodiscard]] std::unique_ptr<OutputSink> writeConsole(void *output);

} // namespace lifespan

#endif
