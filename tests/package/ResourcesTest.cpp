// Reads lifespan.exe's resources back as Windows itself does for Explorer's
// Properties and for starting the program.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

namespace {

// RT_MANIFEST and RT_GROUP_ICON, which <windows.h> gives only as narrow names.
constexpr WORD kManifest = 24;
constexpr WORD kIconGroup = 14;

// Where the program stands, seen from the folder the test runs in.
constexpr const wchar_t *kProgram = LIFESPAN_PROGRAM;

class ResourcesTest : public ::testing::Test {
protected:
  // A failed ASSERT here ends SetUp and GoogleTest then skips the test body, so no test queries an
  // empty info_.
  void SetUp() override {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(kProgram, &ignored);
    ASSERT_NE(size, 0u) << "no version resource";
    info_.resize(size);
    ASSERT_TRUE(GetFileVersionInfoW(kProgram, 0, size, info_.data()));
  }

  // Looks the name up in one language and code page block only; a string stored under any other
  // block reads as "(none)", which then shows up in the failed comparison.
  std::wstring text(const wchar_t *name) {
    const std::wstring path =
        L"\\StringFileInfo\\040904B0\\" + std::wstring(name);
    void *value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(info_.data(), path.c_str(), &value, &length))
      return L"(none)";
    // For a string value the length counts characters including the closing null, which is dropped
    // here: "lifespan" comes back as 9 and keeps 8.
    return {static_cast<const wchar_t *>(value), length - 1};
  }

  // VerQueryValueW hands out pointers into this buffer, so it must stay alive and unresized while
  // they are used.
  std::vector<char> info_;
};

// Each DWORD packs two 16-bit parts, the high word first: 0x00010002 and 0x00030004 give 1.2.3.4.
std::wstring versionText(DWORD high, DWORD low) {
  return std::to_wstring(HIWORD(high)) + L"." + std::to_wstring(LOWORD(high)) +
         L"." + std::to_wstring(HIWORD(low)) + L"." +
         std::to_wstring(LOWORD(low));
}

TEST_F(ResourcesTest, TheVersionIsTheProjects) {
  void *value = nullptr;
  UINT length = 0;
  // The root path yields the fixed binary block, stored apart from the strings checked below, so
  // the two can disagree.
  ASSERT_TRUE(VerQueryValueW(info_.data(), L"\\", &value, &length));
  const auto *fixed = static_cast<const VS_FIXEDFILEINFO *>(value);
  EXPECT_EQ(versionText(fixed->dwFileVersionMS, fixed->dwFileVersionLS),
            LIFESPAN_VERSION);
  EXPECT_EQ(versionText(fixed->dwProductVersionMS, fixed->dwProductVersionLS),
            LIFESPAN_VERSION);
  EXPECT_EQ(text(L"FileVersion"), LIFESPAN_VERSION);
  EXPECT_EQ(text(L"ProductVersion"), LIFESPAN_VERSION);
}

TEST_F(ResourcesTest, NamesTheProgramAndWhoMadeIt) {
  EXPECT_EQ(text(L"ProductName"), L"lifespan");
  EXPECT_EQ(text(L"OriginalFilename"), L"lifespan.exe");
  EXPECT_EQ(text(L"FileDescription"), L"Estimates the day you will die");
  EXPECT_EQ(text(L"CompanyName"), L"The lifespan developers");
  EXPECT_EQ(text(L"LegalCopyright"),
            L"Copyright (c) 2026 the lifespan authors");
}

TEST(ManifestTest, RunsAsInvokerOnWindowsTenAndElevenWithAnIcon) {
  // Mapped as data, the program's resources can be read without running any of its code.
  const HMODULE program =
      LoadLibraryExW(kProgram, nullptr,
                     LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_NE(program, nullptr);
  // Windows looks for an executable's own manifest under ID 1.
  const HRSRC found =
      FindResourceW(program, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(kManifest));
  ASSERT_NE(found, nullptr) << "no manifest";
  const auto *bytes =
      static_cast<const char *>(LockResource(LoadResource(program, found)));
  // Resource data has no promised closing null, so the view takes its length from the resource
  // size.
  const std::string_view manifest(bytes, SizeofResource(program, found));
  EXPECT_NE(manifest.find("level=\"asInvoker\""), std::string_view::npos);
  // Windows 10 and 11 share this supportedOS id, so one search covers both.
  EXPECT_NE(manifest.find("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"),
            std::string_view::npos);
  EXPECT_NE(
      FindResourceW(program, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(kIconGroup)),
      nullptr);
  // Comes last because the manifest view points into the mapped file.
  FreeLibrary(program);
}

} // namespace
