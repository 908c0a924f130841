/*
 * Carries text between a UTF-16 Windows console and a program that speaks UTF-8. Input is pulled
 * one console read at a time, cut where a line begins with Ctrl-Z, converted, and handed out in
 * pieces as small as the caller asks for. Output joins new bytes to those held from the write
 * before and sends on all but an unfinished last sequence. Both directions carry a split character
 * over to the next call, so their calls must follow the order of the text.
 */
#include "console/windows/WideConsole.h"

#include "console/unicode/Utf8.h"

#include <algorithm>
#include <climits>
#include <utility>

#include <windows.h>

namespace lifespan {
namespace {

constexpr wchar_t kCtrlZ = L'\x1a';

bool isHighSurrogate(wchar_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }

bool isContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u;
}

/// How many bytes at the end of \p text begin a sequence that the next write
/// may complete.
std::size_t incompleteTail(std::string_view text) {
  // Three bytes back are enough, as the longest sequence has four. For a text ending in E2 82, 82
  // is passed over, then E2 claims 3 bytes with only 2 there, so 2 are held.
  for (std::size_t back = 1; back <= std::min<std::size_t>(3, text.size());
       ++back) {
    const char c = text[text.size() - back];
    if (isContinuationByte(c))
      continue;
    const std::size_t claimed =
        describeUtf8Lead(static_cast<unsigned char>(c)).length;
    return claimed > back ? back : 0;
  }
  return 0;
}

/// Where the first line of \p units that begins with Ctrl-Z starts, given
/// whether \p units itself begins a line; size() when none does.
std::size_t findCtrlZLine(std::wstring_view units, bool atLineStart) {
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (atLineStart && units[i] == kCtrlZ)
      return i;
    atLineStart = units[i] == L'\n';
  }
  return units.size();
}

std::string toUtf8(std::wstring_view units) {
  if (units.empty())
    return {};
  const int size = static_cast<int>(units.size());
  const int length = WideCharToMultiByte(CP_UTF8, 0, units.data(), size,
                                         nullptr, 0, nullptr, nullptr);
  std::string text(static_cast<std::size_t>(std::max(length, 0)), '\0');
  WideCharToMultiByte(CP_UTF8, 0, units.data(), size, text.data(), length,
                      nullptr, nullptr);
  return text;
}

std::wstring toUtf16(std::string_view bytes) {
  if (bytes.empty())
    return {};
  const auto size =
      static_cast<int>(std::min<std::size_t>(bytes.size(), INT_MAX));
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, bytes.data(), size, nullptr, 0);
  std::wstring text(static_cast<std::size_t>(std::max(length, 0)), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, bytes.data(), size, text.data(), length);
  return text;
}

DWORD clampedCount(std::size_t size) {
  return static_cast<DWORD>(std::min<std::size_t>(size, MAXDWORD));
}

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

  bool write(std::wstring_view text) override {
    while (!text.empty()) {
      DWORD count = 0;
      // A success that wrote nothing counts as failure, or the loop would never end.
      if (!WriteConsoleW(console_, text.data(), clampedCount(text.size()),
                         &count, nullptr) ||
          count == 0)
        return false;
      text.remove_prefix(count);
    }
    return true;
  }

private:
  HANDLE console_;
};

} // namespace

Utf8FromConsole::Utf8FromConsole(std::unique_ptr<WideInput> console)
    : console_(std::move(console)) {}

std::size_t Utf8FromConsole::read(char *buffer, std::size_t size) {
  // A read can yield no bytes before the input has ended, such as a lone high surrogate; returning
  // 0 then would look like the end.
  while (handedOut_ == converted_.size()) {
    if (!convertNextRead())
      return 0;
  }
  const std::size_t count = std::min(size, converted_.size() - handedOut_);
  std::copy_n(converted_.data() + handedOut_, count, buffer);
  handedOut_ += count;
  return count;
}

bool Utf8FromConsole::convertNextRead() {
  if (ended_)
    return false;
  std::size_t count = 0;
  // The held half goes in first, so its partner lands right behind it and the two convert as one
  // character.
  if (heldHighSurrogate_ != 0)
    units_[count++] = heldHighSurrogate_;
  const std::size_t unitsRead =
      console_->read(units_.data() + count, units_.size() - count);
  count += unitsRead;
  heldHighSurrogate_ = 0;

  std::wstring_view units(units_.data(), count);
  const std::size_t ctrlZ = findCtrlZLine(units, atLineStart_);
  // Once the input has ended no partner can come, so a last high surrogate is not held but
  // converted as it stands.
  ended_ = unitsRead == 0 || ctrlZ < units.size();
  units = units.substr(0, ctrlZ);
  if (!ended_ && !units.empty() && isHighSurrogate(units.back())) {
    heldHighSurrogate_ = units.back();
    units.remove_suffix(1);
  }
  // With no units left the flag keeps its value: a surrogate held at a line's start still begins
  // that line next time.
  if (!units.empty())
    atLineStart_ = units.back() == L'\n';

  converted_ = toUtf8(units);
  handedOut_ = 0;
  // Text before the Ctrl-Z line is still handed out; the next call then reports the end through
  // ended_.
  return !converted_.empty() || !ended_;
}

Utf8ToConsole::Utf8ToConsole(std::unique_ptr<WideOutput> console)
    : console_(std::move(console)) {}

// No more bytes can complete the held ones, so they are converted unfinished.
Utf8ToConsole::~Utf8ToConsole() { writeConverted(held_); }

bool Utf8ToConsole::write(std::string_view bytes) {
  std::string text = held_;
  text += bytes;
  const std::size_t tail = incompleteTail(text);
  held_ = text.substr(text.size() - tail);
  text.resize(text.size() - tail);
  return writeConverted(text);
}

bool Utf8ToConsole::writeConverted(std::string_view bytes) {
  const std::wstring text = toUtf16(bytes);
  // A write whose bytes are all held back succeeds without reaching the console.
  return text.empty() || console_->write(text);
}

std::unique_ptr<InputSource> readConsole(void *input) {
  return std::make_unique<Utf8FromConsole>(
      std::make_unique<ConsoleReader>(input));
}

std::unique_ptr<OutputSink> writeConsole(void *output) {
  return std::make_unique<Utf8ToConsole>(
      std::make_unique<ConsoleWriter>(output));
}

} // namespace lifespan
