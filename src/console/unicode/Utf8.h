#ifndef LIFESPAN_CONSOLE_UNICODE_UTF8_H
#define LIFESPAN_CONSOLE_UNICODE_UTF8_H

#include <array>
#include <cstddef>
#include <string_view>

namespace lifespan {

/// The shape of a well-formed UTF-8 sequence: its length, and the range its
/// second byte must lie in (every later byte lies in 0x80 to 0xBF).
struct Utf8Lead {
  std::size_t length;
  int secondLow;
  int secondHigh;
};

/// What a well-formed UTF-8 sequence starting with the byte \p lead (0 to
/// 255) looks like; a byte that starts none gets length 1.
constexpr Utf8Lead describeUtf8Lead(int lead) {
  if (lead >= 0xC2 && lead <= 0xDF)
    return {2, 0x80, 0xBF};
  if (lead == 0xE0)
    return {3, 0xA0, 0xBF};
  if (lead == 0xED)
    return {3, 0x80, 0x9F};
  if (lead >= 0xE1 && lead <= 0xEF)
    return {3, 0x80, 0xBF};
  if (lead == 0xF0)
    return {4, 0x90, 0xBF};
  if (lead >= 0xF1 && lead <= 0xF3)
    return {4, 0x80, 0xBF};
  if (lead == 0xF4)
    return {4, 0x80, 0x8F};
  return {1, 0, 0};
}

/// The code point that the well-formed UTF-8 sequence \p bytes writes.
constexpr char32_t decodeUtf8(std::string_view bytes) {
  constexpr std::array<unsigned, 5> kLeadBits = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t codePoint =
      static_cast<unsigned char>(bytes[0]) & kLeadBits[bytes.size()];
  for (const char c : bytes.substr(1))
    codePoint = (codePoint << 6) | (static_cast<unsigned char>(c) & 0x3Fu);
  return codePoint;
}

} // namespace lifespan

#endif
