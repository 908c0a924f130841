#ifndef LIFESPAN_CONSOLE_WINDOWS_INTERPRETERSEARCH_H
#define LIFESPAN_CONSOLE_WINDOWS_INTERPRETERSEARCH_H

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lifespan {

/// True for a path that names the same file whatever the current folder and
/// drive: C:\dir, C:/dir or \\server\share. False for dir\cmd.exe, .\x, C:x
/// and \dir, which all depend on where the program stands.
[[nodiscard]] bool isAbsoluteWindowsPath(std::wstring_view path);

/// The programs to try, in order, for running "cls": \p comspec when it is an
/// absolute path, then cmd.exe in each folder of the ;-separated \p path that
/// is absolute (quotes around an entry are dropped). Empty and relative
/// entries are passed over, so a cmd.exe planted in the current folder is
/// never a candidate; nothing is searched beyond these.
[[nodiscard]] std::vector<std::wstring>
commandInterpreterCandidates(std::optional<std::wstring_view> comspec,
                             std::wstring_view path);

} // namespace lifespan

#endif
