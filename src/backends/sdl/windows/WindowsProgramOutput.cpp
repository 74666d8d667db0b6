// A windowed Windows program starts with no console and, unless its starter redirected them,
// with stdout and stderr leading nowhere. Its answers to the command line go to the console of
// the program that started it (cmd.exe, PowerShell), and its warnings to a log of the last run
// in the player's local application data, which the README names.
#include <windows.h>

#include <cstdio>
#include <string>

#include "backends/sdl/window/ProgramOutput.h"
#include "ui/Warning.h"

namespace zen::sdl {

namespace {

// Enough for the warnings of any ordinary run many times over.
constexpr std::size_t kLogMaxBytes = 64 * 1024;

// A file or pipe that the starter redirected the stream to; a console is reached anew below.
bool Redirected(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return false;
  const DWORD type = GetFileType(handle);
  return type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE;
}

// %LOCALAPPDATA%\Zennovar, made if need be; empty when there is none.
std::wstring LogFolder() {
  wchar_t local[MAX_PATH];
  const DWORD length = GetEnvironmentVariableW(L"LOCALAPPDATA", local, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return {};
  std::wstring folder(local, length);
  folder += L"\\Zennovar";
  if (CreateDirectoryW(folder.c_str(), nullptr) == 0 && GetLastError() != ERROR_ALREADY_EXISTS) {
    return {};
  }
  return folder;
}

}  // namespace

AnswerStreams ReachStartersConsole() {
  AnswerStreams streams{stdout, stderr};
  const bool out = Redirected(STD_OUTPUT_HANDLE);
  const bool err = Redirected(STD_ERROR_HANDLE);
  if (out && err) return streams;
  // Started from a window (Explorer, a shortcut), there is no console to reach: nothing shows.
  // A console the process has already (Wine gives its windowed programs their starter's) is
  // that console.
  if (AttachConsole(ATTACH_PARENT_PROCESS) == 0 && GetLastError() != ERROR_ACCESS_DENIED) {
    return streams;
  }
  // A stream of the C library's own that had no handle at the start cannot be reopened; the
  // console is opened as a stream of its own, kept to the end of the program.
  std::FILE* console = _wfopen(L"CONOUT$", L"w");
  if (console == nullptr) return streams;
  if (!out) streams.out = console;
  if (!err) streams.err = console;
  return streams;
}

void KeepWarningLog() {
  const std::wstring folder = LogFolder();
  if (folder.empty()) {
    Warn("no folder for the log in %%LOCALAPPDATA%%; warnings are not kept");
    return;
  }
  // Written anew at each run: the last run's warnings only.
  std::FILE* log = _wfopen((folder + L"\\zennovar.log").c_str(), L"w");
  if (log == nullptr) {
    Warn("cannot write %%LOCALAPPDATA%%\\Zennovar\\zennovar.log; warnings are not kept");
    return;
  }
  CopyWarningsTo(log, kLogMaxBytes);
}

std::string PlatformHelpPart() {
  return "The Start menu's shortcut starts the game in its own folder, beside its sound\n"
         "files. Warnings of the last run are kept in\n"
         "%LOCALAPPDATA%\\Zennovar\\zennovar.log.\n";
}

}  // namespace zen::sdl
