/*
 * Parses the program's arguments into the fields of CKorvanelBase and into the shared resource
 * file handler, and logs the usage text when asked for or after a slip. ProcessCommandLine walks
 * the arguments once, in order. Flags set booleans. Integer and text options take the next
 * argument through tables of member pointers. Any argument starting with "--benchmark" goes to the
 * benchmark parser. Errors set m_bUsageError and print the usage, at most once thanks to
 * m_bUsagePrinted. The walk then goes on, so later options are still read and logged. The firmware
 * build accepts only "--help" and the benchmark options.
 */
#include "KorvanelBase.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "GUIComponentManager.h"
#include "GUIResourceFileHandler.h"
#include "GUITrace.h"

namespace
{

// Every informational line, the usage text included, goes to the shared trace with the "INFO: "
// prefix.
void Info(const Zov_String& kText)
{
    CGUIComponentManager::GetInstance().GetTrace().Log("INFO: ", kText);
}

#if ONDRIVEL_FIRMWARE
// The board's program takes only the benchmark's options (from the
// simulator's command line).
const char* const capcUsage[] = {
    "Usage:  KV_OndrivelDemo [options]\n",
    "Options:\n",
    "     --help: print this message\n",
};
#else
// Each entry ends in its own newline because PrintUsage logs the entries one by one.
const char* const capcUsage[] = {
    "Usage:  Korvanel [options]\n",
    "Options:\n",
    "     --help: print this message\n",
    "     --config <filename>: specify configuration-file to use\n",
    "     --screenwidth <width>: specify width of screen\n",
    "     --screenheight <height>: specify height of screen\n",
    "     --keyboard <keyboard-device>: specify keyboard-device to use\n",
    "     --mouse <mouse-device>: specify mouse-device to use\n",
    "     --touch <touch-device>: specify touch-device to use\n",
    "     --remote <remote-device>: specify remote-device to use\n",
    "     --touchsizex <size>: specify horizontal size of touch-device (negative value inverts axis)\n",
    "     --touchsizey <size>: specify vertical size of touch-device (negative value inverts axis)\n",
    "     --touchoffsetx <offset>: specify horizontal offset of touch\n",
    "     --touchoffsety <offset>: specify vertical offset of touch\n",
    "     --resourcefile <resource-file>: specify resource-file to use\n",
    "     --resourcepath <resource-path>: specify path for resources\n",
    "     --enableinputdebug: enable debug-mode for input\n",
    "     --inputcalibration: calibrate input\n",
};
#endif

// The graphics benchmark's options, which both programs take.
const char* const capcBenchmarkUsage[] = {
    "     --benchmark: run the graphics benchmark in place of the GUI\n",
    "     --benchmark-image=<path>: an image for the blit tests (repeatable)\n",
    "     --benchmark-font=<path>: a font for the text tests (repeatable; without one no text test runs)\n",
    "     --benchmark-summary-font=<path>: font of the on-screen summaries\n",
    "     --benchmark-runs=<n>: runs of every test\n",
    "     --benchmark-primitives=<n>: primitives drawn in a run\n",
    "     --benchmark-texts=<n>: texts drawn in a run\n",
    "     --benchmark-blits=<n>: blits in a run\n",
    "     --benchmark-wait=<seconds>: time the primitives summary stays on the screen\n",
};

/// The integer options. The value must be a whole number (an optional sign,
/// then digits, nothing else, within int); a screen size must also be above
/// 0, or -1 for the configuration's. A slip ("abc", "12px", "0") is a usage
/// error rather than a size that ends the run later with an exception.
struct IntegerOption_t
{
    const char* pcOption;
    const char* pcLogged;
    // A member pointer, so one table entry writes the matching CKorvanelBase field through
    // this->*piField.
    int NKorvanel::CKorvanelBase::*piField;
    // When true, the value must also be above 0 or exactly -1.
    bool bScreenSize;
};

/// The whole value as an int, or false.
bool ReadWholeNumber(const Zov_String& kValue, int& riValue)
{
    // The UTF-8 copy is owned here and freed on every return; a null result is read as an empty
    // string, which fails the digit check below.
    std::unique_ptr<unsigned char[]> pubUtf8(kValue.ToUTF8_Alloc());
    const char* pc = pubUtf8 ? reinterpret_cast<const char*>(pubUtf8.get()) : "";
    // strtol alone would skip leading blanks and read "" or a lone sign as 0 with nothing left
    // over; demanding a digit right after an optional sign rejects " 12", "-" and "".
    const char* pcDigits = (*pc == '-' || *pc == '+') ? pc + 1 : pc;
    if (*pcDigits < '0' || *pcDigits > '9')
    {
        return false;
    }
    char* pcEnd = nullptr;
    errno = 0;
    // errno is cleared first so that ERANGE can only come from this call; a leftover character
    // rejects "12px"; the range check rejects "3000000000" where long is wider than int.
    const long lValue = std::strtol(pc, &pcEnd, 10);
    if (errno != 0 || *pcEnd != 0 || lValue < INT_MIN || lValue > INT_MAX)
    {
        return false;
    }
    riValue = static_cast<int>(lValue);
    return true;
}

/// The options whose value is stored as given.
struct TextOption_t
{
    const char* pcOption;
    const char* pcLogged;
    Zov_String NKorvanel::CKorvanelBase::*pkField;
};

} // namespace

namespace NKorvanel
{

bool CKorvanelBase::ReadBenchmarkOption(const Zov_String& kOption)
{
    static const char acPrefix[] = "--benchmark";
    std::unique_ptr<unsigned char[]> pubUtf8(kOption.ToUTF8_Alloc());
    const char* pcOption = pubUtf8 ? reinterpret_cast<const char*>(pubUtf8.get()) : "";
    // sizeof acPrefix - 1 is the prefix length without its terminator, so every argument starting
    // with "--benchmark" is claimed here, including misspelt ones.
    if (std::strncmp(pcOption, acPrefix, sizeof acPrefix - 1) != 0)
    {
        return false;
    }
    if (!GUIBenchmarkParseArgument(pcOption, m_kBenchmark))
    {
        // A misspelt option or a value that does not read.
        UsageError(kOption);
        // True even on failure: the argument was already reported, and the caller must not report
        // it again as unknown.
        return true;
    }
    Info(Zov_String("using benchmark-option: ") + kOption + "\n");
    m_bBenchmark = true;
    return true;
}

void CKorvanelBase::PrintUsage()
{
    if (m_bUsagePrinted)
    {
        return;
    }
    for (const char* pcLine : capcUsage)
    {
        Info(pcLine);
    }
    for (const char* pcLine : capcBenchmarkUsage)
    {
        Info(pcLine);
    }
    // Set only after both lists are logged, so a later error or a second "--help" adds nothing
    // more.
    m_bUsagePrinted = true;
}

void CKorvanelBase::UsageError(const Zov_String& kArgument)
{
    // Named on a line of its own, before the usage, so that it is not lost
    // in the option list.
    // "--benchmark-runs=x": a known name whose value does not read.
    const bool bMalformed = kArgument.Find("=") != Zov_String::npos;
    // The test only looks for '=' anywhere in the argument, so an unknown "--foo=1" is also called
    // malformed.
    ReportUsageError(Zov_String(bMalformed ? "malformed option " : "unknown option ") + kArgument);
}

void CKorvanelBase::ReportUsageError(const Zov_String& kLine)
{
    GUILOG(GUI_TRACE_ERROR, kLine + "\n");
    // The error is noted before PrintUsage, so it is kept even when "--help" already printed the
    // usage and PrintUsage returns at once.
    m_bUsageError = true;
    PrintUsage();
}

void CKorvanelBase::ProcessCommandLine(int iCount, const Zov_String* ppkArguments)
{
    const IntegerOption_t akIntegers[] = {
        {"--screenwidth", "using horizontal size: ", &CKorvanelBase::m_iScreenWidth, true},
        {"--screenheight", "using vertical size: ", &CKorvanelBase::m_iScreenHeight, true},
        {"--touchsizex", "using horizontal size for touch: ", &CKorvanelBase::m_iTouchSizeX, false},
        {"--touchsizey", "using vertical size for touch: ", &CKorvanelBase::m_iTouchSizeY, false},
        {"--touchoffsetx", "using horizontal offset for touch: ", &CKorvanelBase::m_iTouchOffsetX, false},
        {"--touchoffsety", "using vertical offset for touch: ", &CKorvanelBase::m_iTouchOffsetY, false},
    };
    // The remote device is stored without a line.
    const TextOption_t akTexts[] = {
        {"--config", "using config-file: ", &CKorvanelBase::m_kConfigurationFile},
        {"--keyboard", "using keyboard-device: ", &CKorvanelBase::m_kKeyboardDevice},
        {"--mouse", "using MOUSE-device: ", &CKorvanelBase::m_kMouseDevice},
        {"--touch", "using TOUCH-device: ", &CKorvanelBase::m_kTouchDevice},
        {"--remote", nullptr, &CKorvanelBase::m_kRemoteDevice},
    };
    CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    // Starts at 1 to skip the program name; an option that takes a value advances i past that
    // value as well.
    for (int i = 1; i < iCount; ++i)
    {
        const Zov_String& kOption = ppkArguments[i];
        // Computed before any increment. For example, with iCount 3 and i 2 there is no following
        // argument, so this is false.
        const bool bHasValue = i + 1 < iCount;
        if (kOption == "--help")
        {
            PrintUsage();
            continue;
        }
#if ONDRIVEL_FIRMWARE
        // Any argument other than "--help" is either a benchmark option or a usage error; continue
        // keeps the desktop options below from being reached.
        if (!ReadBenchmarkOption(kOption))
        {
            UsageError(kOption);
        }
        continue;
#endif
        if (kOption == "--enableinputdebug")
        {
            Info("enabling debug-mode for input\n");
            m_bInputDebugMode = true;
            continue;
        }
        if (kOption == "--inputcalibration")
        {
            Info("enabling input-calibration\n");
            m_bInputCalibration = true;
            continue;
        }
        bool bInteger = false;
        for (const IntegerOption_t& rkInteger : akIntegers)
        {
            if (kOption == rkInteger.pcOption)
            {
                bInteger = true;
                if (!bHasValue)
                {
                    ReportUsageError(Zov_String("option ") + kOption + " needs a value");
                    // Leaving the table loop with bInteger set sends control to the continue
                    // below, and nothing is consumed.
                    break;
                }
                // The value is consumed even if it then fails, so in "--screenwidth abc" the "abc"
                // is not read again as an option.
                const Zov_String& kValue = ppkArguments[++i];
                int iValue = 0;
                // -1 leaves the screen size to the configuration, because GetScreenWidth treats -1
                // as unset; "0" and "-5" are refused for sizes but accepted for touch sizes and
                // offsets.
                if (!ReadWholeNumber(kValue, iValue) || (rkInteger.bScreenSize && iValue <= 0 && iValue != -1))
                {
                    ReportUsageError(Zov_String("malformed option ") + kOption + " " + kValue +
                                     (rkInteger.bScreenSize ? " (a size above 0, or -1 for the configuration's)"
                                                            : " (a whole number)"));
                    break;
                }
                this->*rkInteger.piField = iValue;
                Info(Zov_String(rkInteger.pcLogged) + Zov_String(iValue) + "\n");
                break;
            }
        }
        if (bInteger)
        {
            continue;
        }
        const TextOption_t* pkText = nullptr;
        for (const TextOption_t& rkText : akTexts)
        {
            // The whole table is scanned without stopping; the names are distinct, so at most one
            // entry matches.
            pkText = kOption == rkText.pcOption ? &rkText : pkText;
        }
        const bool bTakesValue =
            pkText != nullptr || kOption == "--resourcefile" || kOption == "--resourcepath";
        // Only arguments that take no value are offered to the benchmark parser; it returns true
        // for every "--benchmark..." argument, good or bad.
        if (!bTakesValue && ReadBenchmarkOption(kOption))
        {
            continue;
        }
        if (!bTakesValue)
        {
            UsageError(kOption);
            continue;
        }
        if (!bHasValue)
        {
            // A value-taking option at the end was cut off: running on
            // without it would hide the slip.
            ReportUsageError(Zov_String("option ") + kOption + " needs a value");
            continue;
        }
        const Zov_String& kValue = ppkArguments[++i];
        if (pkText != nullptr)
        {
            if (pkText->pcLogged != nullptr)
            {
                Info(Zov_String(pkText->pcLogged) + kValue + "\n");
            }
            // A repeated option overwrites the earlier value, so the last "--config" wins.
            this->*pkText->pkField = kValue;
        }
        else if (kOption == "--resourcefile")
        {
            Info(Zov_String("using resource-file: ") + kValue + "\n");
            rkFiles.SetResourceFile(kValue, false);
            // Resources are then looked for in this file before anything else.
            rkFiles.SetFileOpenOrder(CGUIResourceFileHandler::RESOURCE_FILE_FIRST);
        }
        else
        {
            Info(Zov_String("using resource-path: ") + kValue + "\n");
            rkFiles.SetResourcePathPrefix(kValue);
        }
    }
}

} // namespace NKorvanel
