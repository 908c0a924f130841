#ifndef LIFESPAN_TESTS_CASENAMES_H
#define LIFESPAN_TESTS_CASENAMES_H

// Names for the cases of a parameterized suite, made from one field of the
// case, so that ctest -R and --gtest_filter select a case by what it is
// rather than by its place in the table. GoogleTest takes letters, digits
// and underscores alone in a name, and fails a suite whose names repeat.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace lifespan::testing {

namespace detail {

inline bool isAsciiAlnum(unsigned char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
         (c >= 'a' && c <= 'z');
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

/// Names each case by its description, the field \p Field:
///   INSTANTIATE_TEST_SUITE_P(Names, ScreenTest, ::testing::Values(...),
///                            NameFromWords<&ScreenCase::what>{});
template <auto Field> struct NameFromWords {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case> &info) const {
    return nameOfWords(info.param.*Field);
  }
};

} // namespace lifespan::testing

#endif
