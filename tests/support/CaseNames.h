#ifndef LIFESPAN_TESTS_CASENAMES_H
#define LIFESPAN_TESTS_CASENAMES_H

// Names for the cases of a parameterized suite, made from one field of the
// case, so that ctest -R and --gtest_filter select a case by what it is
// rather than by its place in the table. GoogleTest takes letters, digits
// and underscores alone in a name, and fails a suite whose names repeat.

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lifespan::testing {

namespace detail {

inline bool isAsciiAlnum(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
         (c >= 'a' && c <= 'z');
}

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

/// The length of the well-formed UTF-8 sequence of two to four bytes at
/// the start of \p text, with its code point in \p codePoint; 0 if none
/// starts there.
inline std::size_t utf8Sequence(std::string_view text,
                                std::uint32_t &codePoint) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  std::uint32_t lowest = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    lowest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    lowest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    lowest = 0x10000;
  } else {
    return 0;
  }
  if (text.size() < length)
    return 0;
  codePoint = lead & (0x7FU >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0U) != 0x80U)
      return 0;
    codePoint = (codePoint << 6U) | (next & 0x3FU);
  }
  const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
  if (codePoint < lowest || codePoint > 0x10FFFF || surrogate)
    return 0;
  return length;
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

/// A description as a name: "day -1 wraps to 29, month 5" becomes
/// day_minus1_wraps_to_29_month_5. A sign that starts a number is spelled,
/// since "stress -40" and "stress 40" are two cases.
inline std::string nameOfWords(std::string_view words) {
  std::string name;
  bool apart = false;
  for (std::size_t i = 0; i < words.size(); ++i) {
    const auto c = static_cast<unsigned char>(words[i]);
    const bool startsANumber =
        (c == '-' || c == '+') && i + 1 < words.size() && words[i + 1] >= '0' &&
        words[i + 1] <= '9' &&
        (i == 0 ||
         !detail::isAsciiAlnum(static_cast<unsigned char>(words[i - 1])));
    if (!detail::isAsciiAlnum(c) && !startsANumber) {
      apart = true;
      continue;
    }
    if (apart && !name.empty())
      name += '_';
    apart = false;
    if (startsANumber)
      name += c == '-' ? "minus" : "plus";
    else
      name += static_cast<char>(c);
  }
  return name;
}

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
    std::uint32_t codePoint = 0;
    if (const std::size_t length =
            detail::utf8Sequence(typed.substr(i), codePoint)) {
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

/// Names each case by its description, the field \p Field:
///   INSTANTIATE_TEST_SUITE_P(Names, ScreenTest, ::testing::Values(...),
///                            NameFromWords<&ScreenCase::what>{});
template <auto Field> struct NameFromWords {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case> &info) const {
    return nameOfWords(info.param.*Field);
  }
};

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
