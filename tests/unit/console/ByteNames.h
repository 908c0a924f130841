#ifndef LIFESPAN_TESTS_UNIT_CONSOLE_BYTENAMES_H
#define LIFESPAN_TESTS_UNIT_CONSOLE_BYTENAMES_H

// Names for the cases of the console's tables of typed bytes: each case
// named by what it types, with the console's own reading of UTF-8.

#include "CaseNames.h"
#include "console/unicode/Utf8.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lifespan::testing {

namespace detail {

inline std::string hex(std::uint32_t value, int digits) {
  static constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string text(static_cast<std::size_t>(digits), '0');
  for (int i = digits - 1; i >= 0; --i, value >>= 4U)
    text[static_cast<std::size_t>(i)] = kDigits[value & 0xFU];
  return text;
}

/// The name of the byte \p c when it stands alone: a control's
/// abbreviation, a sign's name, or its value.
inline std::string byteName(unsigned char c) {
  switch (c) {
  case '\0':
    return "NUL";
  case '\a':
    return "BEL";
  case '\b':
    return "BS";
  case '\t':
    return "TAB";
  case '\n':
    return "LF";
  case '\v':
    return "VT";
  case '\f':
    return "FF";
  case '\r':
    return "CR";
  case 0x1B:
    return "ESC";
  case ' ':
    return "SP";
  case 0x7F:
    return "DEL";
  case '-':
    return "minus";
  case '+':
    return "plus";
  case '.':
    return "dot";
  case '!':
    return "bang";
  default:
    return "x" + hex(c, 2);
  }
}

/// \p tokens joined by underscores, a run of three or more alike written
/// once with its count: 5000xU0301.
inline std::string joined(const std::vector<std::string> &tokens) {
  std::string name;
  for (std::size_t i = 0; i < tokens.size();) {
    std::size_t run = 1;
    while (i + run < tokens.size() && tokens[i + run] == tokens[i])
      ++run;
    const std::size_t written = run >= 3 ? 1 : run;
    for (std::size_t k = 0; k < written; ++k) {
      if (!name.empty())
        name += '_';
      if (run >= 3)
        name += std::to_string(run) + "x";
      name += tokens[i];
    }
    i += run;
  }
  return name;
}

} // namespace detail

/// Typed bytes as a name, each by what it is: "  -12\n" becomes
/// SP_SP_minus_12_LF, "Jos\xC3\xA9" Jos_U00E9, a byte of no well-formed
/// sequence x80, and no bytes at all empty.
inline std::string nameOfBytes(std::string_view typed) {
  std::vector<std::string> tokens;
  for (std::size_t i = 0; i < typed.size();) {
    std::size_t letters = 0;
    while (i + letters < typed.size() &&
           detail::isAsciiAlnum(static_cast<unsigned char>(typed[i + letters])))
      ++letters;
    if (letters > 0) {
      tokens.emplace_back(typed.substr(i, letters));
      i += letters;
      continue;
    }
    const std::string_view rest = typed.substr(i);
    if (const std::size_t length = wellFormedUtf8Length(rest); length > 1) {
      const char32_t codePoint = decodeUtf8(rest.substr(0, length));
      tokens.push_back("U" +
                       detail::hex(codePoint, codePoint > 0xFFFF ? 6 : 4));
      i += length;
      continue;
    }
    tokens.push_back(detail::byteName(static_cast<unsigned char>(typed[i])));
    ++i;
  }
  return tokens.empty() ? "empty" : detail::joined(tokens);
}

/// Names each case by the bytes of its field \p Field, as nameOfBytes
/// spells them: for a table of inputs that the input alone tells apart.
/// Where those are numbers, \p lead goes first, so that no name reads as
/// a case's place in its table: typed_0 rather than 0.
template <auto Field> struct NameFromBytes {
  std::string_view lead;

  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case> &info) const {
    std::string name = nameOfBytes(info.param.*Field);
    return lead.empty() ? name : std::string(lead) + "_" + name;
  }
};

} // namespace lifespan::testing

#endif
