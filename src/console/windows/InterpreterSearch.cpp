/*
 * Builds the list of interpreter paths by looking at text alone. No file is checked, so a
 * candidate may not exist, and the caller learns that by trying to start it.
 */
#include "console/windows/InterpreterSearch.h"

namespace lifespan {
namespace {

bool isSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

bool isDriveLetter(wchar_t c) {
  return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z');
}

std::wstring_view withoutQuotes(std::wstring_view entry) {
  if (entry.size() >= 2 && entry.front() == L'"' && entry.back() == L'"')
    return entry.substr(1, entry.size() - 2);
  return entry;
}

std::wstring inFolder(std::wstring_view folder, std::wstring_view file) {
  std::wstring path(folder);
  if (!isSeparator(path.back()))
    path += L'\\';
  path += file;
  return path;
}

} // namespace

bool isAbsoluteWindowsPath(std::wstring_view path) {
  if (path.size() >= 3 && isDriveLetter(path[0]) && path[1] == L':' &&
      isSeparator(path[2]))
    return true;
  return path.size() >= 3 && isSeparator(path[0]) && isSeparator(path[1]) &&
         !isSeparator(path[2]);
}

std::vector<std::wstring>
commandInterpreterCandidates(std::optional<std::wstring_view> comspec,
                             std::wstring_view path) {
  std::vector<std::wstring> candidates;
  if (comspec && isAbsoluteWindowsPath(*comspec))
    candidates.emplace_back(*comspec);
  while (!path.empty()) {
    const std::size_t end = path.find(L';');
    const std::wstring_view folder = withoutQuotes(path.substr(0, end));
    if (isAbsoluteWindowsPath(folder))
      candidates.push_back(inFolder(folder, L"cmd.exe"));
    // The last entry has no semicolon after it. Without this stop, npos + 1 would wrap to 0,
    // remove nothing and repeat the same entry for ever.
    if (end == std::wstring_view::npos)
      break;
    path.remove_prefix(end + 1);
  }
  return candidates;
}

} // namespace lifespan
