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

  /// Whether \p byte (0 to 255) may stand at \p position, 1 to length - 1.
  [[nodiscard]] constexpr bool allows(std::size_t position, int byte) const {
    const int low = position == 1 ? secondLow : 0x80;
    const int high = position == 1 ? secondHigh : 0xBF;
    return byte >= low && byte <= high;
  }
};

/// What a well-formed UTF-8 sequence starting with the byte \p lead (0 to
/// 255) looks like; a byte that starts none gets length 1.
[[nodiscard]] constexpr Utf8Lead describeUtf8Lead(int lead) {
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

/// How many bytes the well-formed UTF-8 sequence at the start of \p text
/// takes; 0 when none starts there.
[[nodiscard]] constexpr std::size_t
wellFormedUtf8Length(std::string_view text) {
  if (text.empty())
    return 0;
  const int lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80)
    return 1;
  const Utf8Lead shape = describeUtf8Lead(lead);
  if (shape.length == 1 || text.size() < shape.length)
    return 0;
  for (std::size_t i = 1; i < shape.length; ++i) {
    if (!shape.allows(i, static_cast<unsigned char>(text[i])))
      return 0;
  }
  return shape.length;
}

/// The code point that the well-formed UTF-8 sequence \p bytes writes.
[[nodiscard]] constexpr char32_t decodeUtf8(std::string_view bytes) {
  constexpr std::array<unsigned, 5> kLeadBits = {0, 0x7F, 0x1F, 0x0F, 0x07};
  char32_t codePoint =
      static_cast<unsigned char>(bytes[0]) & kLeadBits[bytes.size()];
  for (const char c : bytes.substr(1))
    codePoint = (codePoint << 6) | (static_cast<unsigned char>(c) & 0x3Fu);
  return codePoint;
}

} // namespace lifespan

#endif
