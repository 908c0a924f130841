#include "CommandInterpreter.h"

#include "MemoryConsole.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include <windows.h>

namespace lifespan {
namespace {

namespace fs = std::filesystem;

fs::path ownFolder() {
  std::wstring path(MAX_PATH, L'\0');
  const DWORD length =
      GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
  path.resize(length);
  return fs::path(path).parent_path();
}

// Length 0 covers both a missing and an empty variable, so either gives nullopt. The buffer has
// the Windows size limit for a variable.
std::optional<std::wstring> variable(const wchar_t *name) {
  std::wstring value(32767, L'\0');
  const DWORD length = GetEnvironmentVariableW(
      name, value.data(), static_cast<DWORD>(value.size()));
  if (length == 0)
    return std::nullopt;
  value.resize(length);
  return value;
}

// nullopt deletes the variable, so one that was unset before a test is unset again afterwards.
void setVariable(const wchar_t *name,
                 const std::optional<std::wstring> &value) {
  SetEnvironmentVariableW(name, value ? value->c_str() : nullptr);
}

// Plants a cmd.exe in a fresh current folder and in this program's own
// folder, the two places a careless search looks first.
class PlantedInterpreterTest : public ::testing::Test {
protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("lifespan-planted-" + std::to_string(GetCurrentProcessId()));
    fs::create_directories(folder_);
    const fs::path planted = ownFolder() / "planted_cmd.exe";
    fs::copy_file(planted, folder_ / "cmd.exe",
                  fs::copy_options::overwrite_existing);
    fs::copy_file(planted, ownFolder() / "cmd.exe",
                  fs::copy_options::overwrite_existing);
    previous_ = fs::current_path();
    fs::current_path(folder_);
  }

  void TearDown() override {
    setVariable(L"COMSPEC", comspec_);
    setVariable(L"PATH", path_);
    // Leave the folder before removing it: Windows does not delete a process's current folder.
    fs::current_path(previous_);
    fs::remove(ownFolder() / "cmd.exe");
    fs::remove_all(folder_);
  }

  // Sees a start only if the child inherited folder_ as its current folder and has already written
  // the file.
  bool plantedRan() const { return fs::exists(folder_ / "planted-cmd-ran"); }

  static void clear() {
    testing::StringOutput out;
    clearWithCommandInterpreter(out);
  }

  fs::path folder_;
  fs::path previous_;
  // Read when the fixture is constructed, before a test body changes either variable.
  const std::optional<std::wstring> comspec_ = variable(L"COMSPEC");
  const std::optional<std::wstring> path_ = variable(L"PATH");
};

TEST_F(PlantedInterpreterTest, WithoutComspecThePlantedOneNeverRuns) {
  setVariable(L"COMSPEC", std::nullopt);
  clear();
  EXPECT_FALSE(plantedRan());
}

TEST_F(PlantedInterpreterTest, RelativeComspecAndPathEntriesAreIgnored) {
  setVariable(L"COMSPEC", L"cmd.exe");
  // Puts the current folder, an empty entry and a relative one ahead of the real PATH.
  setVariable(L"PATH", L".;;planted;" + path_.value_or(L""));
  clear();
  EXPECT_FALSE(plantedRan());
}

// Shows the check can see a start at all: an absolute COMSPEC is trusted.
TEST_F(PlantedInterpreterTest, AnAbsoluteComspecIsStarted) {
  setVariable(L"COMSPEC", (folder_ / "cmd.exe").wstring());
  clear();
  EXPECT_TRUE(plantedRan());
}

} // namespace
} // namespace lifespan
