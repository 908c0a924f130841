// The program's own grapheme clusters, for a check against another breaker.
// Reads names, one a line written in hex, and writes for each what the name
// question keeps of it and every cluster of it, in hex: "kept|c1 c2 ...".

#include "MemoryConsole.h"
#include "console/ConsoleTerminal.h"
#include "console/unicode/GraphemeBreak.h"
#include "console/unicode/Utf8.h"

#include <algorithm>
#include <cstddef>
#include <iostream>
#include <string>
#include <string_view>

namespace lifespan {
namespace {

constexpr std::string_view kHexDigits = "0123456789abcdef";

std::string fromHex(std::string_view hex) {
  std::string bytes;
  for (std::size_t at = 0; at + 1 < hex.size(); at += 2) {
    const std::size_t high = kHexDigits.find(hex[at]);
    const std::size_t low = kHexDigits.find(hex[at + 1]);
    bytes += static_cast<char>(high * 16 + low);
  }
  return bytes;
}

std::string toHex(std::string_view bytes) {
  std::string hex;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    hex += kHexDigits[byte / 16];
    hex += kHexDigits[byte % 16];
  }
  return hex;
}

/// What the name question keeps of \p typed.
std::string nameKept(const std::string &typed) {
  testing::StringInput in(typed);
  testing::StringOutput out;
  ConsoleTerminal terminal(in, out, Display{});
  return terminal.readLine(9);
}

/// Every cluster of \p text in hex, a blank between two; each byte that is
/// part of no well-formed UTF-8 sequence taken as U+FFFD, as the name
/// question takes it.
std::string clusters(std::string_view text) {
  constexpr char32_t kReplacementCharacter = 0xFFFD;
  GraphemeBreaker breaker;
  std::string shown;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t wellFormed = wellFormedUtf8Length(text.substr(at));
    const std::size_t length = std::max<std::size_t>(wellFormed, 1);
    const char32_t codePoint = wellFormed == 0
                                   ? kReplacementCharacter
                                   : decodeUtf8(text.substr(at, length));
    if (breaker.startsCluster(codePoint) && at > 0)
      shown += ' ';
    shown += toHex(text.substr(at, length));
    at += length;
  }
  return shown;
}

} // namespace
} // namespace lifespan

int main() {
  std::string line;
  while (std::getline(std::cin, line)) {
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    const std::string name = lifespan::fromHex(line);
    std::cout << lifespan::toHex(lifespan::nameKept(name)) << '|'
              << lifespan::clusters(name) << '\n';
  }
  return 0;
}
