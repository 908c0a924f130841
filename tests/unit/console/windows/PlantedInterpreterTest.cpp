#include "console/windows/ScreenClear.h"

#include "MemoryConsole.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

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

void setVariable(const wchar_t *name,
                 const std::optional<std::wstring> &value) {
  SetEnvironmentVariableW(name, value ? value->c_str() : nullptr);
}

/// What the planted interpreter at \p program recorded of its start, or
/// nothing when it never started.
std::optional<std::string> recordedStart(const fs::path &program) {
  std::ifstream record(program.string() + ".ran");
  if (!record)
    return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(record), {});
}

// Plants cmd.exe in a fresh current folder, in this program's own folder (the
// two places a careless search looks first) and in two folders of its own.
// Process ids repeat under Wine, so every folder starts empty.
class PlantedInterpreterTest : public ::testing::Test {
protected:
  void SetUp() override {
    folder_ = fs::temp_directory_path() /
              ("lifespan-planted-" + std::to_string(GetCurrentProcessId()));
    fs::remove_all(folder_);
    for (const fs::path &program : planted()) {
      fs::create_directories(program.parent_path());
      fs::remove(program.string() + ".ran");
      fs::copy_file(ownFolder() / "planted_cmd.exe", program,
                    fs::copy_options::overwrite_existing);
    }
    previous_ = fs::current_path();
    fs::current_path(folder_);
  }

  void TearDown() override {
    setVariable(L"COMSPEC", comspec_);
    setVariable(L"PATH", path_);
    fs::current_path(previous_);
    fs::remove(ownFolder() / "cmd.exe");
    fs::remove(ownFolder() / "cmd.exe.ran");
    fs::remove_all(folder_);
  }

  [[nodiscard]] fs::path first() const { return folder_ / "first" / "cmd.exe"; }
  [[nodiscard]] fs::path second() const {
    return folder_ / "second" / "cmd.exe";
  }

  [[nodiscard]] std::vector<fs::path> planted() const {
    return {folder_ / "cmd.exe", ownFolder() / "cmd.exe", first(), second()};
  }

  [[nodiscard]] bool anyPlantedRan() const {
    return std::ranges::any_of(planted(), [](const fs::path &program) {
      return recordedStart(program).has_value();
    });
  }

  // The clear runs a program and writes nothing itself, so it never fails.
  static void clear() {
    testing::StringOutput out;
    EXPECT_TRUE(clearWithCommandInterpreter(out));
    EXPECT_EQ(out.text(), "");
  }

  fs::path folder_;
  fs::path previous_;
  const std::optional<std::wstring> comspec_ = environmentVariable(L"COMSPEC");
  const std::optional<std::wstring> path_ = environmentVariable(L"PATH");
};

TEST_F(PlantedInterpreterTest, WithoutComspecThePlantedOneNeverRuns) {
  setVariable(L"COMSPEC", std::nullopt);
  clear();
  EXPECT_FALSE(anyPlantedRan());
}

TEST_F(PlantedInterpreterTest, RelativeComspecAndPathEntriesAreIgnored) {
  setVariable(L"COMSPEC", L"cmd.exe");
  setVariable(L"PATH", L".;;first;" + path_.value_or(L""));
  clear();
  EXPECT_FALSE(anyPlantedRan());
}

// Shows the check can see a start at all: an absolute COMSPEC is trusted,
// and it is asked for "cls" and nothing else.
TEST_F(PlantedInterpreterTest, AnAbsoluteComspecIsStartedWithCls) {
  setVariable(L"COMSPEC", first().wstring());
  clear();
  EXPECT_EQ(recordedStart(first()), "\"" + first().string() + "\" /c cls");
}

// The planted interpreter fails; what it did is not looked at, so the next
// candidate on the PATH is never started after it.
TEST_F(PlantedInterpreterTest, OnceOneHasStartedNoOtherIs) {
  setVariable(L"COMSPEC", first().wstring());
  setVariable(L"PATH", second().parent_path().wstring());
  clear();
  EXPECT_TRUE(recordedStart(first()));
  EXPECT_FALSE(recordedStart(second()));
}

// A COMSPEC that names nothing falls back to the PATH.
TEST_F(PlantedInterpreterTest, AMissingComspecFallsBackToThePath) {
  setVariable(L"COMSPEC", (folder_ / "missing" / "cmd.exe").wstring());
  setVariable(L"PATH", second().parent_path().wstring());
  clear();
  EXPECT_TRUE(recordedStart(second()));
}

} // namespace
} // namespace lifespan
