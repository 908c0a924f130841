/*
 * Turns the answers into a death date and the time left until it. The year comes first, from the
 * answers alone; placing the day and month can still move it by one, so the age and the days left
 * are computed last. Sums that extreme answers could overflow are taken in 64 bits and cut back to
 * 32.
 */
#include "estimate/LifeEstimate.h"

#include "estimate/Calendar.h"

namespace lifespan {
namespace {

constexpr std::int32_t kBaseLifespan = 70;
constexpr std::int32_t kSmokerPenalty = 30;
constexpr std::int32_t kBreakfastBonus = 5;
constexpr std::int32_t kOverweightPenalty = 7;
constexpr std::int32_t kOutlookYears = 5;
constexpr std::int32_t kMonthSpread = 13;

/// Brings a result back to 32 bits as two's complement wraps it. Every sum,
/// difference and product of a few 32-bit values fits in 64 bits, and wrapping
/// once at the end gives what wrapping after each step would.
constexpr std::int32_t wrap(std::int64_t value) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

constexpr std::int32_t plus(std::int32_t a, std::int32_t b) {
  return wrap(std::int64_t{a} + b);
}

constexpr std::int32_t minus(std::int32_t a, std::int32_t b) {
  return wrap(std::int64_t{a} - b);
}

// Born 1980, a smoker with stress 3, breakfast, exercise 4 and an optimist's outlook: 1980 + 70 -
// 30 - 3 + 5 + 4 + 5 = 2031.
std::int32_t estimateYearOfDeath(const Answers &answers) {
  std::int32_t year = plus(answers.birthYear, kBaseLifespan);
  if (answers.smokes == kAnswerYes)
    year = minus(year, kSmokerPenalty);
  year = minus(year, answers.stress);
  if (answers.eatsBreakfast == kAnswerYes)
    year = plus(year, kBreakfastBonus);
  year = plus(year, answers.exercisePerWeek);
  if (answers.overweight == kAnswerYes)
    year = minus(year, kOverweightPenalty);
  if (answers.outlook == kAnswerPessimist)
    year = minus(year, kOutlookYears);
  if (answers.outlook == kAnswerOptimist)
    year = plus(year, kOutlookYears);
  return year;
}

/// Moves the day and month of death; the year changes only with the month's
/// single wrap into 1 to 12.
void placeDayAndMonth(const Answers &answers, LcgRandom &random,
                      LifeEstimate &estimate) {
  std::int32_t day =
      wrap(std::int64_t{1} + answers.exercisePerWeek - answers.stress);
  std::int32_t month =
      isMonthNumber(answers.birthMonth) ? answers.birthMonth : 1;
  if (day > kDaysPerMonth) {
    day -= kDaysPerMonth;
    month = plus(month, 1);
  }
  // A negative day borrows a month: stress 3 without exercise gives -2, which becomes day 28 of
  // the month before.
  if (day < 0) {
    day += kDaysPerMonth;
    month = minus(month, 1);
  }
  month = minus(month, answers.stress / 2);
  month = plus(month, answers.exercisePerWeek / 2);
  // Adds 0 to 12 months: a draw of 41 adds 41 % 13 = 2, so November becomes month 13, then January
  // of the next year.
  month = plus(month, random.next() % kMonthSpread);
  // Must follow the borrow, which can itself end on 0: -30 + 30.
  if (day == 0)
    day = 1;
  if (month > kMonthsPerYear) {
    month -= kMonthsPerYear;
    estimate.yearOfDeath = plus(estimate.yearOfDeath, 1);
  }
  if (month < 1) {
    month += kMonthsPerYear;
    estimate.yearOfDeath = minus(estimate.yearOfDeath, 1);
  }
  estimate.monthOfDeath = month;
  estimate.dayOfDeath = day;
}

std::int32_t countDaysLeft(const Answers &answers,
                           const LifeEstimate &estimate) {
  // Months count 30 days but years 365, so 30 December to 1 January gives 365 - 330 - 29 = 6 days.
  return wrap((std::int64_t{estimate.yearOfDeath} - answers.currentYear) *
                  kDaysPerYear +
              (std::int64_t{estimate.monthOfDeath} - answers.currentMonth) *
                  kDaysPerMonth +
              (std::int64_t{estimate.dayOfDeath} - answers.currentDay));
}

} // namespace

LifeEstimate estimateLifespan(const Answers &answers, LcgRandom &random) {
  LifeEstimate estimate;
  estimate.yearOfDeath = estimateYearOfDeath(answers);
  placeDayAndMonth(answers, random, estimate);
  estimate.ageAtDeath = minus(estimate.yearOfDeath, answers.birthYear);
  estimate.daysLeft = countDaysLeft(answers, estimate);
  // Dividing in double keeps the fraction that integer division would drop.
  estimate.yearsLeft =
      static_cast<float>(estimate.daysLeft / double{kDaysPerYear});
  return estimate;
}

} // namespace lifespan
