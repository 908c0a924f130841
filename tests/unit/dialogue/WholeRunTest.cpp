/*
 * Runs the whole dialogue on typed text held in memory and compares what it shows, mostly one
 * screen at a time. Cases usually take the typical answers, replace one by its index and look at
 * the screen where the change should appear. The first eight answers have the same index as the
 * screen that asks for them, so the reply to an answer shows on the next screen at the earliest.
 * Other tests vary the size of the reads, end the input early or let the output fail.
 */
#include "WholeRun.h"
#include "CaseNames.h"
#include "MemoryConsole.h"
#include "Repeated.h"
#include "TypicalAnswers.h"
#include "dialogue/Lifespan.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace lifespan::testing {
namespace {

/// The typical answers, one an entry.
std::vector<std::string> typicalAnswers() {
  std::vector<std::string> answers;
  std::string_view input = kTypicalInput;
  while (!input.empty()) {
    const std::size_t end = input.find('\n');
    answers.emplace_back(input.substr(0, end));
    // Without a final line end, find() gives npos, and npos + 1 would wrap to 0, remove nothing
    // and loop for ever.
    input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
  }
  return answers;
}

// An index into the screens of a run, of the type that indexes them.
// NOLINTNEXTLINE(performance-enum-size)
enum Screen : std::size_t {
  // These positions hold while no question is repeated: every wrong exercise answer adds one
  // screen and moves the later ones down by one.
  kNameScreen,
  kBirthYearScreen,
  kBirthMonthScreen,
  kBirthDayScreen,
  kSmokingScreen,
  kExerciseScreen,
  kBreakfastScreen,
  kMoodScreen,
  kReportScreen
};

std::string typed(const std::vector<std::string> &answers) {
  std::string input;
  for (const std::string &answer : answers)
    input += answer + "\n";
  return input;
}

/// The typical answers with answer \p index replaced by \p replacement,
/// which may hold several lines.
std::string typicalWith(std::size_t index, const std::string &replacement) {
  std::vector<std::string> answers = typicalAnswers();
  // The index is not checked, so it must be that of a typical answer. A replacement such as
  // "-1\n8\n3" stays one entry here but is typed as three lines.
  answers[index] = replacement;
  return typed(answers);
}

// The opening 15 echoes the typical birth day, so this text fits only runs that keep that answer.
const std::string kSmokingQuestion = "15 Nice.\nok, now a few questions.\n"
                                     "Do you smoke? (1 for yes, 2 for no)\n";
const std::string kExerciseQuestion =
    "How many times do you get at least 30 minutes of exercise a week? (0-7)\n";
// These six questions share one screen, because it is not cleared between their answers.
const std::string kMoodScreenQuestions =
    "On a scale of 1 to 10, 10 being highest, how stressed out are you?\n"
    "Do you consider yourself overweight?(1 yes, 2 no)\n"
    "Are you a pessomist or an optimist? (1 pessomist 2 optimist 3 "
    "neither/dont know)\n"
    "What is the current year?\n"
    "What is the curret month? (1-12)\n"
    "What is the current day? (1-31)\n";
// Starts with the comma because the name goes in front; an empty name leaves "Hi " right before
// it.
const std::string kGreetingEnd =
    ", This is a simple program to determine approximately which day you "
    "will\ndie, so, please enter the year in which you were born:\n";
// The month's name goes in front, or nothing at all when the month has none.
const std::string kBirthDayQuestion =
    " is one of my favorites, and finally, the day please (1-31)";

/// The typical run's screens, for someone whose name is kept as \p name.
std::vector<std::string> typicalScreens(const std::string &name) {
  // Year, month, day and report are those of the typical answers; only the name can vary, and it
  // shows up in the greeting and the breakfast question.
  return {"What is your name?\n",
          "Hi " + name + kGreetingEnd,
          "1980 was a good year, which month were you born in? (1-12)\n",
          "March" + kBirthDayQuestion,
          kSmokingQuestion,
          kExerciseQuestion,
          name + ", Do you eat breakfast everyday? (1 yes, 2 no)\n",
          kMoodScreenQuestions,
          "Your approximate death date will be: April, 1 2059\n"
          "You will live to be 79  years old\n"
          "This is the scary part, You only have 55.2027 years left\n"
          "You will only be on this world for 20149 more days!!!\n"
          "Ok, My little program is over, just remember these are approximate "
          "dates and may be very far off, so don't take them too seriously.\n"
          "This entire program was coded by Quenbarrow!\n"
          "(My First useful program! yay for me!)Type 0 To Exit the program"};
}

TEST(WholeRunTest, TypicalRunShowsEveryScreen) {
  // Comparing the whole list also catches a missing or an extra screen.
  EXPECT_EQ(screensOf(kTypicalInput), typicalScreens("Ann"));
}

// Reads of a few bytes, and reads that fill the terminal's 4096-byte input
// block, fall one byte short of it or would run one past it.
constexpr auto kReadSizes = std::to_array<std::size_t>(
    {1, 3, 4095, 4096, 4097, std::numeric_limits<std::size_t>::max()});

// A pasted name line as long as a read, or one byte either side, and its
// line end at the edge of a read: every answer after it is still seen.
TEST(WholeRunTest, AnswersAfterANameAsLongAsARead) {
  const std::string nine(9, 'x');
  for (const std::size_t length : {4095u, 4096u, 4097u}) {
    for (const std::string_view lineEnd : {"", "\r"}) {
      // The length counts the line end too: for 4096 with a CR the name is 4094 letters, then the
      // CR, then the newline that typed() adds.
      const std::string name =
          std::string(length - 1 - lineEnd.size(), 'x') + std::string(lineEnd);
      for (const std::size_t readSize : kReadSizes) {
        SCOPED_TRACE(::testing::Message()
                     << length << " bytes, CR " << lineEnd.size()
                     << ", reads of " << readSize);
        // Whatever the length, the greeting keeps nine letters, and the remaining letters and the
        // CR must not leak into the birth year.
        EXPECT_EQ(screensOf(typicalWith(0, name), readSize),
                  typicalScreens(nine));
      }
    }
  }
}

// Wrong exercise answers typed far past a read: each is asked about again,
// none lost or read twice, however the reads cut them.
TEST(WholeRunTest, EveryWrongAnswerAcrossReadsIsAskedAgain) {
  // At three bytes each, "10\n" makes 4500 bytes of wrong answers, more than one 4096-byte block
  // holds.
  constexpr std::size_t kWrongAnswers = 1500;
  const std::string input =
      typicalWith(5, repeated("10\n", static_cast<int>(kWrongAnswers)) + "3");
  const std::string retry = "Only 0-7 are valid answers\n" + kExerciseQuestion;
  const std::vector<std::string> typical = typicalScreens("Ann");
  for (const std::size_t readSize : kReadSizes) {
    SCOPED_TRACE(readSize);
    const std::vector<std::string> screens = screensOf(input, readSize);
    // Each wrong answer adds exactly one screen; a lost or doubled answer changes the count. The
    // indexing below relies on it, so a mismatch stops the test here.
    ASSERT_EQ(screens.size(), typical.size() + kWrongAnswers);
    EXPECT_EQ(screens[kExerciseScreen], kExerciseQuestion);
    // Stops at the first wrong retry, as one lost answer could otherwise fail hundreds of times.
    for (std::size_t i = 1; i <= kWrongAnswers; ++i)
      ASSERT_EQ(screens[kExerciseScreen + i], retry) << "retry " << i;
    EXPECT_EQ(screens.back(), typical.back());
  }
}

// One run of the program and the one screen of it to compare; the words in what also become the
// test's name.
struct ScreenCase {
  std::string what;
  std::string input;
  std::size_t screen;
  std::string expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the words in place of the struct's
// raw bytes.
void PrintTo(const ScreenCase &c, std::ostream *os) { *os << c.what; }

class ScreenTest : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenTest, ShowsTheScreen) {
  const ScreenCase &c = GetParam();
  SCOPED_TRACE(c.what);
  const std::vector<std::string> screens = screensOf(c.input);
  // A run with too few screens has to stop here, before the index is used.
  ASSERT_GT(screens.size(), c.screen);
  EXPECT_EQ(screens[c.screen], c.expected);
}

// A remark on an answer opens the next screen, so the smoking answer is checked on the exercise
// screen and the breakfast answer on the one after breakfast. Values outside the offered choices,
// 7 and 3 here, draw no remark and are not asked about again.
INSTANTIATE_TEST_SUITE_P(
    Remarks, ScreenTest,
    ::testing::Values(
        ScreenCase{"a smoker is warned", typicalWith(4, "1"), kExerciseScreen,
                   "Go get some help, Smoking=Death...\n" + kExerciseQuestion},
        ScreenCase{"any other smoking answer draws nothing",
                   typicalWith(4, "7"), kExerciseScreen, kExerciseQuestion},
        ScreenCase{"no breakfast draws the remark", typicalWith(6, "2"),
                   kMoodScreen,
                   "Eating breakfast EVERYDAY is very important, it can add "
                   "years to your life.\n" +
                       kMoodScreenQuestions},
        ScreenCase{"a breakfast answer of 3 draws nothing", typicalWith(6, "3"),
                   kMoodScreen, kMoodScreenQuestions}),
    testing::NameFromWords<&ScreenCase::what>{});

// "Bartholomew Jones" is cut to "Bartholom", and the "ew Jones" behind it is dropped with its
// line. Were it left in the input, the birth year would be read from it and the next screen would
// not say 1980.
INSTANTIATE_TEST_SUITE_P(
    Names, ScreenTest,
    ::testing::Values(
        ScreenCase{"an empty name greets with nothing", typicalWith(0, ""),
                   kBirthYearScreen, "Hi " + kGreetingEnd},
        ScreenCase{"an empty name starts the breakfast question with a comma",
                   typicalWith(0, ""), kBreakfastScreen,
                   ", Do you eat breakfast everyday? (1 yes, 2 no)\n"},
        ScreenCase{"an over-long name keeps nine characters",
                   typicalWith(0, "Bartholomew Jones"), kBirthYearScreen,
                   "Hi Bartholom" + kGreetingEnd},
        ScreenCase{"the tail of an over-long name is not a birth year",
                   typicalWith(0, "Bartholomew Jones"), kBirthMonthScreen,
                   "1980 was a good year, which month were you born in? "
                   "(1-12)\n"}),
    testing::NameFromWords<&ScreenCase::what>{});

// Nine characters as a reader sees them, in the greeting.
INSTANTIATE_TEST_SUITE_P(
    NamesAsSeen, ScreenTest,
    ::testing::Values(
        ScreenCase{"a Devanagari name keeps its vowel signs and conjuncts",
                   typicalWith(0, "अनुराधा कृष्णमूर्ति"), kBirthYearScreen,
                   "Hi अनुराधा कृष्णमूर्ति" + kGreetingEnd},
        ScreenCase{"a conjunct is one character, and the tenth is cut",
                   typicalWith(0, "कृष्णमूर्ति अनुराधाजी"), kBirthYearScreen,
                   "Hi कृष्णमूर्ति अनुराधा" + kGreetingEnd},
        ScreenCase{"flags are not halved",
                   typicalWith(0, "🇯🇵🇧🇷🇨🇦🇮🇳🇰🇷🇲🇽🇳🇬🇪🇸🇫🇷🇩🇪"), kBirthYearScreen,
                   "Hi 🇯🇵🇧🇷🇨🇦🇮🇳🇰🇷🇲🇽🇳🇬🇪🇸🇫🇷" + kGreetingEnd},
        ScreenCase{"accents typed as combining marks stay on their letters",
                   typicalWith(0, "Jose\u0301 Mari\u0301a"), kBirthYearScreen,
                   "Hi Jose\u0301 Mari\u0301" + kGreetingEnd},
        ScreenCase{"a skin tone stays with its emoji",
                   typicalWith(0, "👍🏽 Thumbs up"), kBirthYearScreen,
                   "Hi 👍🏽 Thumbs " + kGreetingEnd},
        ScreenCase{"each byte of a broken sequence is a character",
                   typicalWith(0, "Jo\xE2\x82s\xC3\xA9 Luis"), kBirthYearScreen,
                   "Hi Jo\xE2\x82s\xC3\xA9 Lu" + kGreetingEnd},
        ScreenCase{"a broken sequence is asked about breakfast as typed",
                   typicalWith(0, "Jo\xE2\x82s\xC3\xA9 Luis"), kBreakfastScreen,
                   "Jo\xE2\x82s\xC3\xA9 Lu, Do you eat breakfast everyday? (1 "
                   "yes, 2 no)\n"},
        ScreenCase{"a cluster of more than 32 code points ends the name",
                   typicalWith(0, "Anna" + repeated("\u0301", 40) + "bel"),
                   kBirthYearScreen, "Hi Ann" + kGreetingEnd}),
    testing::NameFromWords<&ScreenCase::what>{});

// The typical run goes from a March birth to an April death; from December the same step passes
// the end of the year, giving January, 2060 in place of 2059, and age 80 in place of 79. A month
// that still lies outside 1 to 12 after the sum is not named: as a birth month it shows as
// nothing, and as a death month it shows the birth month's name.
INSTANTIATE_TEST_SUITE_P(
    Months, ScreenTest,
    ::testing::Values(
        ScreenCase{"December is named before the day prompt",
                   typicalWith(2, "12"), kBirthDayScreen,
                   "December" + kBirthDayQuestion},
        ScreenCase{"born in December, the death date carries into January",
                   typicalWith(2, "12"), kReportScreen,
                   "Your approximate death date will be: January, 1 2060\n"
                   "You will live to be 80  years old\n"
                   "This is the scary part, You only have 55.9562 years left\n"
                   "You will only be on this world for 20424 more days!!!\n"
                   "Ok, My little program is over, just remember these are "
                   "approximate dates and may be very far off, so don't take "
                   "them too seriously.\n"
                   "This entire program was coded by Quenbarrow!\n"
                   "(My First useful program! yay for me!)Type 0 To Exit the "
                   "program"},
        ScreenCase{"a month of 13 is shown as nothing", typicalWith(2, "13"),
                   kBirthDayScreen, kBirthDayQuestion},
        ScreenCase{"a death month of 15 keeps the birth month's name",
                   typicalWith(7, "-40"), kReportScreen,
                   "Your approximate death date will be: March, 14 2104\n"
                   "You will live to be 124  years old\n"
                   "This is the scary part, You only have 101.142 years "
                   "left\n"
                   "You will only be on this world for 36917 more days!!!\n"
                   "Ok, My little program is over, just remember these are "
                   "approximate dates and may be very far off, so don't take "
                   "them too seriously.\n"
                   "This entire program was coded by Quenbarrow!\n"
                   "(My First useful program! yay for me!)Type 0 To Exit the "
                   "program"}),
    testing::NameFromWords<&ScreenCase::what>{});

// Numbers are read with C prefixes. In "09" the 0 announces octal and 9 is no octal digit, so the
// month is 0 and the 9 stays behind to answer the day question, hence "9 Nice.". "0x1f" is 16 + 15
// = 31. A line that starts with letters counts as 0 and is dropped whole, so "eighty" does not
// disturb the month after it.
INSTANTIATE_TEST_SUITE_P(
    OddNumbers, ScreenTest,
    ::testing::Values(
        ScreenCase{"a birth year of letters is 0",
                   typicalWith(1, "nineteen eighty"), kBirthMonthScreen,
                   "0 was a good year, which month were you born in? "
                   "(1-12)\n"},
        ScreenCase{"the whole line of letters is dropped",
                   typicalWith(1, "nineteen eighty"), kBirthDayScreen,
                   "March" + kBirthDayQuestion},
        ScreenCase{"09 is octal 0 and the 9 answers the next question",
                   typicalWith(2, "09"), kSmokingScreen,
                   "9 Nice.\nok, now a few questions.\nDo you smoke? (1 for "
                   "yes, 2 for no)\n"},
        ScreenCase{"0x1f is 31", typicalWith(3, "0x1f"), kSmokingScreen,
                   "31 Nice.\nok, now a few questions.\nDo you smoke? (1 for "
                   "yes, 2 for no)\n"}),
    testing::NameFromWords<&ScreenCase::what>{});

/// Answers as typed after a name, one a line: birth year 1980, birth
/// month \p birthMonth, day 15, then \p smokes, exercise, breakfast, stress,
/// overweight, outlook; today 2000-1-1; the exit answer 0.
std::string answersFrom(const std::string &birthMonth,
                        const std::string &habits) {
  // Habits must hold exactly six answers with line ends between them and none at the end; one more
  // or less would shift the date typed after them.
  return "Ann\n1980\n" + birthMonth + "\n15\n" + habits + "\n2000\n1\n1\n0\n";
}

/// The report screen for a death date line ending in \p date, with \p age,
/// \p years and \p days as a person reads them.
std::string reportScreen(const std::string &date, const std::string &age,
                         const std::string &years, const std::string &days) {
  // The comparison is exact, including the two spaces after the age and the missing line end after
  // the exit prompt. Years are the days over 365: 9335 days show as 25.5753.
  return "Your approximate death date will be: " + date + "\n" +
         "You will live to be " + age + "  years old\n" +
         "This is the scary part, You only have " + years + " years left\n" +
         "You will only be on this world for " + days + " more days!!!\n" +
         "Ok, My little program is over, just remember these are "
         "approximate dates and may be very far off, so don't take them too "
         "seriously.\n"
         "This entire program was coded by Quenbarrow!\n"
         "(My First useful program! yay for me!)Type 0 To Exit the program";
}

// What the answers' combinations show: the years each adds, the day and
// month at their wraps, the month named only when it is 1 to 12.
INSTANTIATE_TEST_SUITE_P(
    ReportedCombinations, ScreenTest,
    ::testing::Values(
        ScreenCase{"a smoking optimist", answersFrom("6", "1\n0\n3\n0\n2\n2"),
                   kReportScreen,
                   reportScreen("Augest, 1 2025", "45", "25.5753", "9335")},
        ScreenCase{"every factor at once",
                   answersFrom("6", "1\n7\n1\n10\n1\n2"), kReportScreen,
                   reportScreen("May, 28 2020", "40", "20.4027", "7447")},
        ScreenCase{"a day of -1 carries to 29 of the month before",
                   answersFrom("6", "2\n0\n3\n2\n2\n3"), kReportScreen,
                   reportScreen("June, 29 2048", "68", "48.4877", "17698")},
        ScreenCase{"a day of 31 carries to 1 of the month after",
                   answersFrom("6", "2\n0\n3\n-30\n2\n3"), kReportScreen,
                   reportScreen("December, 1 2081", "101", "81.9041", "29895")},
        ScreenCase{"a day of -31 wraps once and shows -1",
                   answersFrom("6", "2\n0\n3\n32\n2\n3"), kReportScreen,
                   reportScreen("March, -1 2017", "37", "17.1589", "6263")},
        ScreenCase{"month 0 wraps to December of the year before",
                   answersFrom("1", "2\n0\n3\n4\n2\n3"), kReportScreen,
                   reportScreen("December, 27 2045", "65", "45.9753", "16781")},
        ScreenCase{"a month of -1 shows the birth month's name",
                   answersFrom("1", "2\n0\n3\n30\n2\n3"), kReportScreen,
                   reportScreen("January, 1 2019", "39", "18.8356", "6875")}),
    testing::NameFromWords<&ScreenCase::what>{});

TEST(WholeRunTest, ExerciseIsAskedUntilItIsZeroToSeven) {
  const std::vector<std::string> screens =
      screensOf(typicalWith(5, "-1\n8\n3"));
  const std::string retry = "Only 0-7 are valid answers\n" + kExerciseQuestion;
  // Nine screens of a run without retries plus one for each of the two wrong answers, -1 and 8.
  ASSERT_EQ(screens.size(), 11u);
  EXPECT_EQ(screens[kExerciseScreen], kExerciseQuestion);
  EXPECT_EQ(screens[kExerciseScreen + 1], retry);
  EXPECT_EQ(screens[kExerciseScreen + 2], retry);
  EXPECT_EQ(screens[kExerciseScreen + 3],
            "Ann, Do you eat breakfast everyday? (1 yes, 2 no)\n");
  // The 3 that is finally accepted is the typical answer, so the typical death date follows.
  EXPECT_NE(screens.back().find("April, 1 2059"), std::string::npos);
}

TEST(WholeRunTest, SevenIsAValidExerciseCount) {
  const std::vector<std::string> screens = screensOf(typicalWith(5, "7"));
  // Nine screens mean that no retry was added: 7 is the upper end of the range and still counts as
  // valid.
  ASSERT_EQ(screens.size(), 9u);
  EXPECT_EQ(screens[kBreakfastScreen],
            "Ann, Do you eat breakfast everyday? (1 yes, 2 no)\n");
  EXPECT_TRUE(screens[kReportScreen].starts_with(
      "Your approximate death date will be: June, 4 2063\n"));
}

// On a terminal a typed escape sequence must not move the cursor: the name
// shows it as the terminal's echo would, and is still cut at nine.
TEST(WholeRunTest, ATerminalShowsTheControlsOfTheName) {
  // The limit counts characters as typed, before controls are spelled out: ESC [ D ESC ] 0 ; x BEL
  // are nine, so "Bob" is cut, though the name then takes up twelve places on the screen. ESC
  // shows as ^[ and BEL as ^G. Clearing with a form feed puts a \f before each screen, which the
  // searches below use to find its start.
  const std::string output = runWholeProgram(
      typicalWith(0, "\x1b[D\x1b]0;x\aBob"), Display{clearWithFormFeed, true});
  EXPECT_NE(output.find("\fHi ^[[D^[]0;x^G, This"), std::string::npos);
  EXPECT_NE(output.find("\f^[[D^[]0;x^G, Do you eat"), std::string::npos);
}

TEST(WholeRunTest, InputEndingEarlyAnswersZeroToTheRest) {
  // The year has no line end after it and must still be read as 1980.
  const std::vector<std::string> screens = screensOf("Ann\n1980");
  // An exercise count of 0 is valid, so the end of the input causes no retries.
  ASSERT_EQ(screens.size(), 9u);
  EXPECT_EQ(screens[kBirthMonthScreen],
            "1980 was a good year, which month were you born in? (1-12)\n");
  // The missing month counts as 0 and has no name, so the question stands alone.
  EXPECT_EQ(screens[kBirthDayScreen], kBirthDayQuestion);
  EXPECT_EQ(screens[kMoodScreen], kMoodScreenQuestions);
  EXPECT_TRUE(screens[kReportScreen].starts_with(
      "Your approximate death date will be: March, 1 2050\n"));
}

// Input that never ends, as `yes 9` types it: an exercise count of 9 makes
// the question ask again for as long as anyone answers.
class EndlessNines final : public InputSource {
public:
  std::size_t read(char *buffer, std::size_t size) override {
    // A buffer with any room gets at least one byte, so the input never signals its end and only
    // the output can stop the run.
    return std::string_view("9\n").copy(buffer, size);
  }
};

// Output that has gone, whenever it goes, ends the run at once, as the end
// of the input does: no write is tried after the one that failed.
TEST(WholeRunTest, OutputGoneEndsTheRunOnEndlessInput) {
  // With 0 the very first write is refused; the larger counts let the run get further before the
  // output goes.
  for (const std::size_t writesTaken : {0u, 1u, 4u, 12u, 40u}) {
    SCOPED_TRACE(writesTaken);
    EndlessNines in;
    StringOutput out(writesTaken);
    runLifespan(in, out, Display{clearWithAnsiEscapes, true});
    // The one extra write is the refused one. A run that ignored it would go on asking for the
    // exercise count and never return.
    EXPECT_EQ(out.writes(), writesTaken + 1);
  }
}

TEST(WholeRunTest, NoInputAtAllStillEndsWithTheExitPrompt) {
  const std::string output = runWholeProgram("");
  // Searching backwards from position 0 can match only at the very start, so this is a test for a
  // prefix. The name is empty, which leaves "Hi " directly before the comma.
  EXPECT_EQ(output.rfind("What is your name?\n\fHi , This", 0), 0u);
  EXPECT_TRUE(output.ends_with("Type 0 To Exit the program"));
}

} // namespace
} // namespace lifespan::testing
