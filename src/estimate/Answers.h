#ifndef LIFESPAN_ESTIMATE_ANSWERS_H
#define LIFESPAN_ESTIMATE_ANSWERS_H

#include <cstdint>
#include <string>

namespace lifespan {

/// The thirteen answers of the interview, stored as typed: only the exercise
/// count is ever checked (0 to 7).
struct Answers {
  std::string name;
  std::int32_t birthYear = 0;
  std::int32_t birthMonth = 0;
  std::int32_t birthDay = 0;
  std::int32_t smokes = 0;          ///< 1 is yes, anything else no.
  std::int32_t exercisePerWeek = 0; ///< 0 to 7.
  std::int32_t eatsBreakfast = 0;   ///< 1 is yes, 2 is no, others neither.
  std::int32_t stress = 0;          ///< 1 to 10 asked, any value used.
  std::int32_t overweight = 0;      ///< 1 is yes, anything else no.
  std::int32_t outlook = 0; ///< 1 pessimist, 2 optimist, others neither.
  std::int32_t currentYear = 0;
  std::int32_t currentMonth = 0;
  std::int32_t currentDay = 0;
};

} // namespace lifespan

#endif
