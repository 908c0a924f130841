/*
 * Prints the closing report to memory from ready-made estimates and compares its text, number
 * formats included. It also checks how much input the exit question uses: report() reads one more
 * line from the same terminal afterwards, and what that read finds is what the question left
 * behind.
 */
#include "dialogue/Report.h"

#include "MemoryConsole.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace lifespan {
namespace {

struct ReportRun {
  std::string output;
  std::string nextLine;
};

/// Shows \p estimate for someone born in \p birthMonth with \p input typed,
/// and what a read after it finds.
ReportRun report(const LifeEstimate &estimate, std::int32_t birthMonth,
                 const std::string &input) {
  testing::StringInput in(input);
  testing::StringOutput out;
  ConsoleTerminal terminal(in, out, Display{});
  Answers answers;
  answers.birthMonth = birthMonth;
  printReport(terminal, answers, estimate);
  // Copied before the extra read, so the text compared is what the report alone put out.
  const std::string output = out.text();
  return {output, terminal.readLine(64)};
}

std::string closingLines() {
  return "Ok, My little program is over, just remember these are approximate "
         "dates and may be very far off, so don't take them too seriously.\n"
         "This entire program was coded by Quenbarrow!\n"
         "(My First useful program! yay for me!)Type 0 To Exit the program";
}

TEST(PrintReportTest, ShowsTheTypicalEstimateOnAFreshScreen) {
  // The fields are year, month, day, age, days left and years left; 20149 / 365 gives the 55.2027,
  // shown with six significant digits.
  const LifeEstimate estimate{2059, 4, 1, 79, 20149, 55.2027397f};
  EXPECT_EQ(report(estimate, 3, "0\n").output,
            "\fYour approximate death date will be: April, 1 2059\n"
            "You will live to be 79  years old\n"
            "This is the scary part, You only have 55.2027 years left\n"
            "You will only be on this world for 20149 more days!!!\n" +
                closingLines());
}

TEST(PrintReportTest, ShowsNegativeTimeAndTheEarlierMonthName) {
  // Month 14 has no name, so the birth month, 3, supplies "March".
  const LifeEstimate estimate{2060, 14, 11, 80, -1, -0.002739726f};
  EXPECT_EQ(report(estimate, 3, "0\n").output,
            "\fYour approximate death date will be: March, 11 2060\n"
            "You will live to be 80  years old\n"
            "This is the scary part, You only have -0.00273973 years left\n"
            "You will only be on this world for -1 more days!!!\n" +
                closingLines());
}

TEST(PrintReportTest, ShowsManyDaysInExponentForm) {
  // Six significant digits cannot hold 1234567, so it turns into 1.23457e+006, with three exponent
  // digits.
  const LifeEstimate estimate{5442, 1, 1, 3462, 1234567, 3382.38f};
  const std::string output = report(estimate, 0, "0\n").output;
  EXPECT_NE(output.find("have 3382.38 years left\n"), std::string::npos);
  EXPECT_NE(output.find("for 1.23457e+006 more days!!!\n"), std::string::npos);
}

// The exit answer is one number, whatever its value, and nothing after it.
TEST(PrintReportTest, TakesOneExitAnswerOfAnyValue) {
  const LifeEstimate estimate{2059, 4, 1, 79, 20149, 55.2027397f};
  struct ExitCase {
    std::string input;
    std::string nextLine;
  };
  // A number leaves the rest of its line unread: nothing after "0", " left" after "-3". A line
  // that starts with no number is dropped whole, so after "zero" the next read finds "more".
  const auto cases = std::to_array<ExitCase>({{"0\nmore", ""},
                                              {"5\nmore", ""},
                                              {"-3 left\n", " left"},
                                              {"zero\nmore", "more"},
                                              {"", ""}});
  for (const auto &c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.input));
    EXPECT_EQ(report(estimate, 0, c.input).nextLine, c.nextLine);
  }
}

} // namespace
} // namespace lifespan
