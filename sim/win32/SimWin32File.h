// Internal to the Windows stand-in: what its file part (SimWin32File.cpp)
// offers the other parts. Not a Windows header; tests use SimWin32.h.
#ifndef SIM_WIN32_FILE_H
#define SIM_WIN32_FILE_H

#include <windows.h>

#include <string>

namespace SimWin32File
{
// UTF-16 to UTF-8; false on an unpaired surrogate.
bool ToUTF8(const WCHAR* awcText, std::string& rkOut);
// UTF-8 to UTF-16 (invalid bytes become U+FFFD).
std::u16string FromUTF8(const std::string& kText);
// The host path of a Windows path (the stand-in's path rules, fileapi.h);
// false, with the Windows error set, when it has none.
bool MapPath(const WCHAR* awcPath, std::string& rkHostPath);
// Closes a handle of the file part (file or directory search); false when it
// is none of them.
bool CloseHandle(HANDLE h);
} // namespace SimWin32File

#endif
