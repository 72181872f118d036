// The process-level calls of the Windows stand-in: the command line and its
// splitting, local memory for the split vector, and message boxes.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "SimHostMemory.h"
#include "SimWin32.h"
#include "SimWin32Text.h"
#include "shellapi.h"
#include "windows.h"

namespace
{

// Guards the stored command line, the buffer GetCommandLineW hands out, and the message box log
// with its count.
std::mutex s_kLock;
// Kept for the whole run: the system's memory, not the program's
// (SimHostMemory.h).
SimHostU16String s_kCommandLine;
SimHostVector<WCHAR> s_kCommandLineBuffer;
// Each message box is appended as its caption line followed by its text line;
// SimWin32_TestTakeMessageBoxes drains it.
SimHostString s_kMessageBoxes;
// Number of message boxes since the last take, reset to zero there.
int s_iMessageBoxes = 0;

bool IsBlank(char16_t c)
{
    return c == u' ' || c == u'\t';
}

// Quotes one argument so that the C runtime's splitting gives it back
// unchanged: backslashes are doubled only where a quote follows them.
void AppendQuoted(std::u16string& rkLine, const std::u16string& kArgument)
{
    // An empty argument falls through to the quoting below and becomes "" so that splitting still
    // yields it; an argument without blanks or quotes is copied bare.
    if (!kArgument.empty() && kArgument.find_first_of(u" \t\"") == std::u16string::npos)
    {
        rkLine += kArgument;
        return;
    }
    rkLine += u'"';
    size_t tBackslashes = 0;
    for (char16_t c : kArgument)
    {
        if (c == u'\\')
        {
            ++tBackslashes;
            continue;
        }
        if (c == u'"')
        {
            // Backslashes right before a quote are doubled and one more escapes the quote: a\"b
            // becomes "a\\\"b".
            rkLine.append(tBackslashes * 2 + 1, u'\\');
        }
        else
        {
            rkLine.append(tBackslashes, u'\\');
        }
        tBackslashes = 0;
        rkLine += c;
    }
    rkLine.append(tBackslashes * 2, u'\\');
    rkLine += u'"';
}

// The program name: up to the first blank outside quotes; quotes only group,
// backslashes stay as they are.
size_t SplitProgramName(const char16_t* pcLine, std::u16string& rkName)
{
    size_t i = 0;
    bool bQuoted = false;
    while (pcLine[i] != 0 && (bQuoted || !IsBlank(pcLine[i])))
    {
        if (pcLine[i] == u'"')
        {
            bQuoted = !bQuoted;
        }
        else
        {
            rkName += pcLine[i];
        }
        ++i;
    }
    // The index of the first blank or terminator after the name, where SplitArgument resumes.
    return i;
}

// One further argument from position i on; false at the end of the line.
bool SplitArgument(const char16_t* pcLine, size_t& i, std::u16string& rkArgument)
{
    // Runs of spaces and tabs between arguments are skipped; trailing blanks end the line without
    // an extra empty argument.
    while (IsBlank(pcLine[i]))
    {
        ++i;
    }
    if (pcLine[i] == 0)
    {
        return false;
    }
    bool bQuoted = false;
    while (pcLine[i] != 0 && (bQuoted || !IsBlank(pcLine[i])))
    {
        size_t tBackslashes = 0;
        // Backslashes only matter when a quote follows them, so they are counted first.
        while (pcLine[i] == u'\\')
        {
            ++tBackslashes;
            ++i;
        }
        if (pcLine[i] == u'"')
        {
            // 2n backslashes before a quote give n backslashes; with 2n+1 the quote is literal, so
            // three backslashes then a quote give one backslash and a quote.
            rkArgument.append(tBackslashes / 2, u'\\');
            if (tBackslashes % 2 == 1)
            {
                rkArgument += u'"';
            }
            else if (bQuoted && pcLine[i + 1] == u'"')
            {
                // "" inside quotes is a literal quote (the C runtime's rule
                // since 2008).
                rkArgument += u'"';
                ++i;
            }
            else
            {
                bQuoted = !bQuoted;
            }
            ++i;
        }
        else
        {
            // Backslashes not followed by a quote are kept as they are.
            rkArgument.append(tBackslashes, u'\\');
            // The character after the backslashes may be the end or an unquoted blank, which the
            // outer loop then stops at.
            if (pcLine[i] != 0 && (bQuoted || !IsBlank(pcLine[i])))
            {
                rkArgument += pcLine[i];
                ++i;
            }
        }
    }
    return true;
}

} // namespace

extern "C" {

void SimWin32_SetProcessArguments(int iArgc, const char* const* ppcArgv)
{
    std::u16string kLine;
    // Stops at iArgc or at the first null entry; a null vector gives an empty line.
    for (int i = 0; i < iArgc && ppcArgv != nullptr && ppcArgv[i] != nullptr; ++i)
    {
        if (i > 0)
        {
            kLine += u' ';
        }
        const std::u16string kArgument = SimWin32Text::FromUtf8(ppcArgv[i]);
        // The first argument is always quoted with any quotes dropped, matching SplitProgramName,
        // which does not treat backslashes as escapes.
        if (i == 0)
        {
            // The program name keeps its backslashes and cannot hold a quote.
            kLine += u'"';
            for (char16_t c : kArgument)
            {
                if (c != u'"')
                {
                    kLine += c;
                }
            }
            kLine += u'"';
        }
        else
        {
            AppendQuoted(kLine, kArgument);
        }
    }
    // Only the stored line is shared, so the building above runs without the lock.
    std::lock_guard<std::mutex> kGuard(s_kLock);
    s_kCommandLine.assign(kLine.begin(), kLine.end());
}

LPWSTR WINAPI GetCommandLineW(void)
{
    std::lock_guard<std::mutex> kGuard(s_kLock);
    // The returned pointer stays valid until the arguments are set again.
    s_kCommandLineBuffer.assign(s_kCommandLine.begin(), s_kCommandLine.end());
    s_kCommandLineBuffer.push_back(0);
    return s_kCommandLineBuffer.data();
}

LPWSTR* WINAPI CommandLineToArgvW(LPCWSTR lpCmdLine, int* pNumArgs)
{
    if (lpCmdLine == nullptr || pNumArgs == nullptr)
    {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const char16_t* pcLine = reinterpret_cast<const char16_t*>(lpCmdLine);
    std::vector<std::u16string> kArguments;
    std::u16string kName;
    // An empty line yields the module's file name as the only argument.
    if (pcLine[0] == 0)
    {
        WCHAR awcPath[MAX_PATH];
        const DWORD dwLength = GetModuleFileNameW(nullptr, awcPath, MAX_PATH);
        // A length of MAX_PATH or more means the path was cut off, so the name is left empty.
        kName.assign(reinterpret_cast<const char16_t*>(awcPath), dwLength < MAX_PATH ? dwLength : 0);
        kArguments.push_back(kName);
    }
    else
    {
        size_t i = SplitProgramName(pcLine, kName);
        kArguments.push_back(kName);
        std::u16string kArgument;
        // SplitArgument appends to kArgument, so it is cleared after each one.
        while (SplitArgument(pcLine, i, kArgument))
        {
            kArguments.push_back(kArgument);
            kArgument.clear();
        }
    }
    // One block: the pointer vector, then the strings.
    size_t tBytes = (kArguments.size() + 1) * sizeof(LPWSTR);
    for (const std::u16string& k : kArguments)
    {
        tBytes += (k.size() + 1) * sizeof(WCHAR);
    }
    // The caller frees the whole block with LocalFree, which passes it to free.
    unsigned char* pubBlock = static_cast<unsigned char*>(malloc(tBytes));
    if (pubBlock == nullptr)
    {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    LPWSTR* ppwcVector = reinterpret_cast<LPWSTR*>(pubBlock);
    // The text begins right after the vector, which includes the slot for its null terminator.
    WCHAR* pwcText = reinterpret_cast<WCHAR*>(pubBlock + (kArguments.size() + 1) * sizeof(LPWSTR));
    for (size_t n = 0; n < kArguments.size(); ++n)
    {
        ppwcVector[n] = pwcText;
        memcpy(pwcText, kArguments[n].data(), kArguments[n].size() * sizeof(WCHAR));
        pwcText[kArguments[n].size()] = 0;
        pwcText += kArguments[n].size() + 1;
    }
    ppwcVector[kArguments.size()] = nullptr;
    *pNumArgs = static_cast<int>(kArguments.size());
    return ppwcVector;
}

HLOCAL WINAPI LocalFree(HLOCAL hMem)
{
    // Returns null, as for a successful free.
    free(hMem);
    return nullptr;
}

// The window and the style are ignored: the box goes to stderr and the log, and IDOK is always
// returned.
int WINAPI MessageBoxW(HWND /*hWnd*/, LPCWSTR lpText, LPCWSTR lpCaption, UINT /*uType*/)
{
    std::string kText, kCaption;
    const char16_t* pcText = reinterpret_cast<const char16_t*>(lpText);
    const char16_t* pcCaption = reinterpret_cast<const char16_t*>(lpCaption);
    // A null text or caption is written as empty.
    if (pcText != nullptr)
    {
        SimWin32Text::ToUtf8(pcText, std::char_traits<char16_t>::length(pcText), kText);
    }
    if (pcCaption != nullptr)
    {
        SimWin32Text::ToUtf8(pcCaption, std::char_traits<char16_t>::length(pcCaption), kCaption);
    }
    fprintf(stderr, "[message box] %s: %s\n", kCaption.c_str(), kText.c_str());
    std::lock_guard<std::mutex> kGuard(s_kLock);
    const std::string kBox = kCaption + "\n" + kText + "\n";
    s_kMessageBoxes.append(kBox.data(), kBox.size());
    ++s_iMessageBoxes;
    return IDOK;
}

int SimWin32_TestTakeMessageBoxes(char* pcBuffer, size_t tCapacity)
{
    std::lock_guard<std::mutex> kGuard(s_kLock);
    if (pcBuffer != nullptr && tCapacity > 0)
    {
        // At most tCapacity - 1 bytes are copied and the result is always terminated; the
        // remaining log is discarded.
        const size_t tCopy = s_kMessageBoxes.size() < tCapacity - 1 ? s_kMessageBoxes.size() : tCapacity - 1;
        memcpy(pcBuffer, s_kMessageBoxes.data(), tCopy);
        pcBuffer[tCopy] = 0;
    }
    // The log and the count are cleared even when no buffer is given, so a null buffer only reads
    // the count and drops the text.
    const int iCount = s_iMessageBoxes;
    s_kMessageBoxes.clear();
    s_iMessageBoxes = 0;
    return iCount;
}

} // extern "C"
