/*
 * Pins down how the Windows command interpreter is looked for: first which paths count as
 * absolute, then which candidates come from a COMSPEC value and a PATH string, where only absolute
 * ones survive.
 */
#include "console/windows/InterpreterSearch.h"

#include <gtest/gtest.h>

namespace lifespan {
namespace {

TEST(IsAbsoluteWindowsPathTest, AcceptsOnlyPathsIndependentOfWhereWeStand) {
  for (const wchar_t *path :
       {L"C:\\Windows\\system32\\cmd.exe", L"c:/tools",
        L"\\\\server\\share\\cmd.exe", L"Z:\\", L"A:\\", L"a:\\", L"z:\\"}) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(path)));
    EXPECT_TRUE(isAbsoluteWindowsPath(path));
  }
  // A drive letter alone is not enough: "C:cmd.exe" depends on that drive's current directory, and
  // "\Windows" on the current drive. The characters @, [, ` and { sit just outside A-Z and a-z, so
  // they catch a range check off by one.
  for (const wchar_t *path :
       {L"", L"cmd.exe", L".", L".\\cmd.exe", L"..\\bin", L"tools\\cmd.exe",
        L"C:", L"C:cmd.exe", L"\\Windows", L"\\\\", L"\\\\\\x", L"1:\\x",
        L"{:\\x", L"@:\\x", L"[:\\x", L"`:\\x"}) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(path)));
    EXPECT_FALSE(isAbsoluteWindowsPath(path));
  }
}

TEST(CommandInterpreterCandidatesTest, TriesComspecThenThePathInOrder) {
  // The trailing backslash of "D:\tools\" must not be doubled when cmd.exe is appended.
  EXPECT_EQ(
      commandInterpreterCandidates(L"C:\\Windows\\system32\\cmd.exe",
                                   L"C:\\bin;D:\\tools\\"),
      (std::vector<std::wstring>{L"C:\\Windows\\system32\\cmd.exe",
                                 L"C:\\bin\\cmd.exe", L"D:\\tools\\cmd.exe"}));
}

TEST(CommandInterpreterCandidatesTest, PassesOverRelativeAndEmptyEntries) {
  // Quotes around an entry are stripped, but the unclosed one before D:\half drops that entry.
  EXPECT_EQ(commandInterpreterCandidates(
                L"cmd.exe",
                L";.;bin;..\\x;\"C:\\Program Files\\Shell\";;\\w;\"D:\\half"),
            (std::vector<std::wstring>{L"C:\\Program Files\\Shell\\cmd.exe"}));
}

TEST(CommandInterpreterCandidatesTest, WithoutComspecOrPathThereIsNone) {
  EXPECT_TRUE(commandInterpreterCandidates(std::nullopt, L"").empty());
  EXPECT_EQ(commandInterpreterCandidates(std::nullopt, L"C:\\w"),
            (std::vector<std::wstring>{L"C:\\w\\cmd.exe"}));
}

} // namespace
} // namespace lifespan
