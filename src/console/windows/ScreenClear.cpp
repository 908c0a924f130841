#include "console/windows/ScreenClear.h"

#include "console/windows/InterpreterSearch.h"

#include <windows.h>

namespace lifespan {
namespace {

/// Starts \p program by its own path, never searched for, with "/c cls", this
/// program's environment and standard handles, and waits for it to end.
bool runCls(const std::wstring &program) {
  std::wstring commandLine = L"\"" + program + L"\" /c cls";
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = GetStdHandle(STD_OUTPUT_HANDLE);
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr,
                      TRUE, 0, nullptr, nullptr, &startup, &process))
    return false;
  WaitForSingleObject(process.hProcess, INFINITE);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return true;
}

} // namespace

std::optional<std::wstring> environmentVariable(const wchar_t *name) {
  const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
  if (size == 0)
    return std::nullopt;
  std::wstring value(size, L'\0');
  const DWORD length = GetEnvironmentVariableW(name, value.data(), size);
  // A variable changed between the two calls is taken as not set.
  if (length >= size)
    return std::nullopt;
  value.resize(length);
  return value;
}

bool clearWithCommandInterpreter(OutputSink & /*out*/) {
  const std::optional<std::wstring> comspec = environmentVariable(L"COMSPEC");
  const std::wstring path = environmentVariable(L"PATH").value_or(L"");
  for (const std::wstring &candidate :
       commandInterpreterCandidates(comspec, path)) {
    if (runCls(candidate))
      break;
  }
  return true;
}

} // namespace lifespan
