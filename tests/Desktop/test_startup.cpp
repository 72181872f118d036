// The desktop program's start-up: the stand-in's command line and its
// splitting, the option table with its log lines, and whole runs of the
// program (headless) with their exit statuses: help, usage errors, a missing
// or broken configuration, the fixture GUI loaded from the current folder or
// from a resource archive named on the command line, and the benchmark.
#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DesktopRunSupport.h"
#include "DesktopTestSupport.h"
#include "GUIComponentManager.h"
#include "GUIResourceFileHandler.h"
#include "KorvanelStartupWin.h"
#include "SimWin32.h"
#include "TestDataDir.h"
#include "TraceCapture.h"
#include "ZovStringText.h"
#include "shellapi.h"

namespace
{

std::string Utf8(LPCWSTR pwcText)
{
    // The text is first copied into a u16string, which reads it up to its first zero unit, and is
    // then turned into a std::string through Zov_String and TestSupport::ToStd.
    std::u16string k(reinterpret_cast<const char16_t*>(pwcText));
    return TestSupport::ToStd(Zov_String(reinterpret_cast<const unsigned short*>(k.c_str())));
}

/// What CommandLineToArgvW makes of a line.
std::vector<std::string> Split(const std::u16string& kLine)
{
    // The count starts at -1 and the loop also checks ppwc, so a failed split gives an empty
    // vector rather than reading a null array.
    int iCount = -1;
    LPWSTR* ppwc = CommandLineToArgvW(reinterpret_cast<LPCWSTR>(kLine.c_str()), &iCount);
    std::vector<std::string> k;
    for (int i = 0; ppwc != nullptr && i < iCount; ++i)
    {
        k.push_back(Utf8(ppwc[i]));
    }
    // The array is released only after every string has been copied out into k.
    LocalFree(ppwc);
    return k;
}

// Gives the simulated process these arguments, the first being the program name; the pointers
// point into kArguments' own strings.
void SetArguments(const std::vector<std::string>& kArguments)
{
    std::vector<const char*> k;
    for (const std::string& rk : kArguments)
    {
        k.push_back(rk.c_str());
    }
    // SimWin32_SetProcessArguments gets the count and the pointer array; both stay valid only
    // while kArguments lives.
    SimWin32_SetProcessArguments(static_cast<int>(k.size()), k.data());
}

/// A start-up object whose fields a test can read.
class CProbeStartup : public NKorvanel::CKorvanelStartup
{
public:
    // Turns each UTF-8 argument into a Zov_String and hands the list, program name first, to the
    // inherited ProcessCommandLine, which sets the fields the accessors below read.
    void Parse(const std::vector<std::string>& kArguments)
    {
        std::vector<Zov_String> k;
        for (const std::string& rk : kArguments)
        {
            k.push_back(TestSupport::FromUTF8(rk.c_str()));
        }
        ProcessCommandLine(static_cast<int>(k.size()), k.data());
    }
    std::string Config() const { return TestSupport::ToStd(m_kConfigurationFile); }
    int Width() const { return m_iScreenWidth; }
    int Height() const { return m_iScreenHeight; }
    int TouchSizeX() const { return m_iTouchSizeX; }
    int TouchOffsetY() const { return m_iTouchOffsetY; }
    std::string Mouse() const { return TestSupport::ToStd(m_kMouseDevice); }
    std::string Remote() const { return TestSupport::ToStd(m_kRemoteDevice); }
    bool InputDebug() const { return m_bInputDebugMode; }
    bool Calibration() const { return m_bInputCalibration; }
};

// Counts captured lines that contain kPart anywhere; a line is counted once even if kPart appears
// in it twice.
size_t CountLines(const TestSupport::CLineCapture& rkTrace, const std::string& kPart)
{
    size_t n = 0;
    for (const std::string& rk : rkTrace.m_kLines)
    {
        n += rk.find(kPart) != std::string::npos ? 1 : 0;
    }
    return n;
}

/// Runs the program with these arguments; the main loop, once running,
/// finds WM_QUIT in the queue and ends.
int RunProgram(const std::vector<std::string>& kArguments)
{
    // The program name is put in front so the option list starts at the second argument, as
    // ProcessCommandLine expects.
    std::vector<std::string> k = {"Korvanel"};
    k.insert(k.end(), kArguments.begin(), kArguments.end());
    SetArguments(k);
    // The quit is posted before the run starts, so a run that reaches its main loop stops at once;
    // the return value is the exit status KorvanelRunDesktop gives.
    PostQuitMessage(0);
    return KorvanelRunDesktop(nullptr);
}

std::string TakeMessageBoxes(int& riCount)
{
    char ac[1024];
    // At most 1024 bytes of the message boxes' text come back in ac; the return value is the
    // number of boxes.
    riCount = SimWin32_TestTakeMessageBoxes(ac, sizeof ac);
    return ac;
}

int MessageBoxCount()
{
    // Only the count is kept; the boxes' text is dropped.
    int iCount = 0;
    TakeMessageBoxes(iCount);
    return iCount;
}

/// The names in the current folder.
std::vector<std::string> StartupFolderEntries()
{
    // Lists the current folder without '.' and '..', in the order readdir gives; a folder that
    // cannot be opened gives an empty list.
    std::vector<std::string> kNames;
    if (DIR* pkDir = opendir("."))
    {
        while (const dirent* pkEntry = readdir(pkDir))
        {
            const std::string kName = pkEntry->d_name;
            if (kName != "." && kName != "..")
            {
                kNames.push_back(kName);
            }
        }
        closedir(pkDir);
    }
    return kNames;
}

std::string StartupReadLog()
{
    std::string kText;
    // Reads the whole log in binary mode, 4096 bytes at a time; a missing log gives an empty
    // string.
    if (FILE* pk = std::fopen("Korvanel.log", "rb"))
    {
        char ac[4096];
        size_t n = 0;
        while ((n = std::fread(ac, 1, sizeof ac, pk)) > 0)
        {
            kText.append(ac, n);
        }
        std::fclose(pk);
    }
    return kText;
}

} // namespace

// Each argument list is set as the process arguments, the command line built from it is read back
// and split again, and the split must give the same list: spaces in a path, an empty argument,
// quotes and a tab, backslashes at an argument's end and before a quote, and bytes above 0x7F.
TEST(SimWin32CommandLine, ArgumentsSurviveQuotingAndSplitting)
{
    const std::vector<std::vector<std::string>> kCases = {
        {"C:\\Program Files\\Korvanel.exe"},
        {"Korvanel", "--config", "a b.xml"},
        {"Korvanel", "", "x"},
        {"Korvanel", "say \"hi\"", "tab\there"},
        {"Korvanel", "C:\\dir\\", "C:\\dir with space\\", "a\\\\\"b"},
        {"Korvanel", "\xc3\xa4\xe2\x82\xac\xf0\x9f\x98\x80"},
    };
    for (const std::vector<std::string>& kArguments : kCases)
    {
        SetArguments(kArguments);
        const std::u16string kLine(reinterpret_cast<const char16_t*>(GetCommandLineW()));
        // On failure the joined command line is printed, to show how it was quoted.
        EXPECT_EQ(kArguments, Split(kLine)) << Utf8(GetCommandLineW());
    }
}

// Backslashes are kept as written unless a quote follows: 2n backslashes before a quote give n
// backslashes and the quote opens or closes a quoted part; 2n+1 give n backslashes and a literal
// quote. Example: a\\\"b has three backslashes, so it becomes a\"b. Inside quotes "" gives one
// quote; an unterminated quote runs to the end of the line; runs of blanks and a trailing blank
// separate nothing.
TEST(SimWin32CommandLine, SplitsAsTheCRuntimeDoes)
{
    const std::vector<std::pair<std::u16string, std::vector<std::string>>> kCases = {
        {u"prog a b", {"prog", "a", "b"}},
        {u"\"C:\\My Prog\\p.exe\"  a\t b ", {"C:\\My Prog\\p.exe", "a", "b"}},
        {u"C:\\dir\\p.exe a\\\\b", {"C:\\dir\\p.exe", "a\\\\b"}},
        {u"p a\\\\\\\"b", {"p", "a\\\"b"}},
        {u"p \"a\\\\\" b", {"p", "a\\", "b"}},
        {u"p \"a\"\"b\"", {"p", "a\"b"}},
        {u"p \"\"", {"p", ""}},
        {u"p \"unterminated arg", {"p", "unterminated arg"}},
    };
    for (const auto& rkCase : kCases)
    {
        EXPECT_EQ(rkCase.second, Split(rkCase.first)) << Utf8(reinterpret_cast<LPCWSTR>(rkCase.first.c_str()));
    }
    int iCount = 0;
    // A null command line gives a null array.
    EXPECT_EQ(nullptr, CommandLineToArgvW(nullptr, &iCount));
}

TEST(KorvanelCommandLine, DefaultsWithoutArguments)
{
    TestSupport::CTraceCapture kTrace;
    CProbeStartup kStartup;
    kStartup.Parse({"Korvanel"});
    // With no options the configuration file is KorvanelConfig.xml and both screen sizes are -1,
    // the value the usage errors name as the configuration's own.
    EXPECT_EQ("KorvanelConfig.xml", kStartup.Config());
    EXPECT_EQ(-1, kStartup.Width());
    EXPECT_EQ(-1, kStartup.Height());
    EXPECT_EQ(800, kStartup.TouchSizeX());
    EXPECT_FALSE(kStartup.IsUsagePrinted());
    EXPECT_FALSE(kStartup.HasUsageError());
    // Defaults are not logged: only options given on the command line write INFO lines.
    EXPECT_FALSE(kTrace.Contains("INFO: "));
}

TEST(KorvanelCommandLine, OptionTable)
{
    struct Case_t
    {
        std::vector<std::string> kArguments;
        std::vector<std::string> kLogged;
        bool bUsage;
        bool bError;
        std::vector<std::string> kUnknown = {};
    };
    // The cases show the parsing rules: names match exactly and by case (--HELP, --benchmarks), a
    // repeated option logs each value, --help does not stop later options from being read,
    // --remote is read but logs nothing, 0 is no screen size while a negative touch size is
    // allowed, a number too large for an int is malformed, and --benchmark-runs takes its value
    // after '='.
    const std::vector<Case_t> kCases = {
        // A value-taking option cut off at the end, and values that do not
        // read as the option's number, are usage errors.
        {{"--config"}, {"INFO: Usage:  Korvanel [options]\n"}, true, true, {"ERROR: option --config needs a value\n"}},
        {{"--touchsizex"},
         {"INFO: Usage:  Korvanel [options]\n"},
         true,
         true,
         {"ERROR: option --touchsizex needs a value\n"}},
        {{"--screenwidth", "12px"},
         {"INFO: Usage:  Korvanel [options]\n"},
         true,
         true,
         {"ERROR: malformed option --screenwidth 12px (a size above 0, or -1 for the configuration's)\n"}},
        {{"--screenheight", "abc"},
         {"INFO: Usage:  Korvanel [options]\n"},
         true,
         true,
         {"ERROR: malformed option --screenheight abc (a size above 0, or -1 for the configuration's)\n"}},
        {{"--screenwidth", "0"},
         {"INFO: Usage:  Korvanel [options]\n"},
         true,
         true,
         {"ERROR: malformed option --screenwidth 0 (a size above 0, or -1 for the configuration's)\n"}},
        {{"--touchoffsetx", "99999999999"},
         {"INFO: Usage:  Korvanel [options]\n"},
         true,
         true,
         {"ERROR: malformed option --touchoffsetx 99999999999 (a whole number)\n"}},
        {{"--screenwidth", "10", "--screenwidth", "-1"},
         {"INFO: using horizontal size: 10\n", "INFO: using horizontal size: -1\n"},
         false,
         false},
        {{"--help", "--config", "a.xml"}, {"INFO: Usage:  Korvanel [options]\n", "INFO: using config-file: a.xml\n"},
         true,
         false},
        {{"--bogus", "--nonsense"},
         {"INFO: Usage:  Korvanel [options]\n"},
         true,
         true,
         {"ERROR: unknown option --bogus\n", "ERROR: unknown option --nonsense\n"}},
        {{"--HELP"}, {"INFO: Usage:  Korvanel [options]\n"}, true, true, {"ERROR: unknown option --HELP\n"}},
        {{"--mouse", "m0", "--touch", "t0", "--keyboard", "k0", "--remote", "r0"},
         {"INFO: using MOUSE-device: m0\n", "INFO: using TOUCH-device: t0\n", "INFO: using keyboard-device: k0\n"},
         false,
         false},
        {{"--touchsizex", "-640", "--touchoffsety", "7"},
         {"INFO: using horizontal size for touch: -640\n", "INFO: using vertical offset for touch: 7\n"},
         false,
         false},
        {{"--enableinputdebug", "--inputcalibration"},
         {"INFO: enabling debug-mode for input\n", "INFO: enabling input-calibration\n"},
         false,
         false},
        {{"--benchmark-runs=x"},
         {"INFO: Usage:  Korvanel [options]\n"},
         true,
         true,
         {"ERROR: malformed option --benchmark-runs=x\n"}},
        {{"--benchmarks"}, {"INFO: Usage:  Korvanel [options]\n"}, true, true, {"ERROR: unknown option --benchmarks\n"}},
    };
    for (const Case_t& rkCase : kCases)
    {
        TestSupport::CTraceCapture kTrace;
        CProbeStartup kStartup;
        std::vector<std::string> kArguments = {"Korvanel"};
        kArguments.insert(kArguments.end(), rkCase.kArguments.begin(), rkCase.kArguments.end());
        kStartup.Parse(kArguments);
        // The first option names the case in failure messages.
        const std::string kWhat = rkCase.kArguments.empty() ? "" : rkCase.kArguments[0];
        EXPECT_EQ(rkCase.bUsage, kStartup.IsUsagePrinted()) << kWhat;
        EXPECT_EQ(rkCase.bError, kStartup.HasUsageError()) << kWhat;
        // Every usage line once, and every INFO line is one the case expects
        // or a usage line.
        const size_t tUsageLines = rkCase.bUsage ? 27 : 0;
        // Every usage line starts with "INFO: ", so the count is the 27 usage lines plus the
        // case's own lines, less one when bUsage because kLogged then holds the first usage line
        // too. Example: --help --config a.xml gives 27 + 2 - 1 = 28.
        size_t tInfo = 0;
        for (const std::string& rkLine : kTrace.m_kLines)
        {
            tInfo += rkLine.compare(0, 6, "INFO: ") == 0 ? 1 : 0;
        }
        EXPECT_EQ(tUsageLines + rkCase.kLogged.size() - (rkCase.bUsage ? 1 : 0), tInfo) << kWhat;
        for (const std::string& rkLine : rkCase.kLogged)
        {
            // Each expected line appears exactly once; a repeated option must not log its value
            // twice.
            EXPECT_EQ(1u, CountLines(kTrace, rkLine)) << rkLine;
        }
        // An argument that is no option is named on its own line, before
        // the usage.
        size_t tNamed = 0;
        // Counts the lines naming an unknown option, a malformed value or a missing value; only
        // the first of them must be followed directly by the usage.
        for (size_t i = 0; i < kTrace.m_kLines.size(); ++i)
        {
            const std::string& rkLine = kTrace.m_kLines[i];
            if (rkLine.find("ERROR: unknown option ") != std::string::npos ||
                rkLine.find("ERROR: malformed option ") != std::string::npos ||
                rkLine.find(" needs a value\n") != std::string::npos)
            {
                // The first is followed by the usage, printed once.
                if (++tNamed == 1)
                {
                    // Guards the index used on the next line.
                    ASSERT_LT(i + 1, kTrace.m_kLines.size());
                    EXPECT_EQ("INFO: Usage:  Korvanel [options]\n", kTrace.m_kLines[i + 1]);
                }
            }
        }
        // Every bad argument is named, even after the first one has already caused the usage.
        EXPECT_EQ(rkCase.kUnknown.size(), tNamed) << kWhat;
        for (const std::string& rkLine : rkCase.kUnknown)
        {
            EXPECT_EQ(1u, CountLines(kTrace, rkLine)) << rkLine;
        }
    }
}

// Repeated options keep their last value (width 30, config two.xml), options given once keep
// theirs, and --help given twice still prints the usage once.
TEST(KorvanelCommandLine, FieldsAndTheUsageText)
{
    TestSupport::CTraceCapture kTrace;
    CProbeStartup kStartup;
    kStartup.Parse({"Korvanel", "--screenwidth", "10", "--screenheight", "20", "--screenwidth", "30", "--mouse", "m",
                    "--remote", "r", "--config", "one.xml", "--config", "two.xml", "--enableinputdebug", "--help",
                    "--help"});
    EXPECT_EQ(30, kStartup.Width());
    EXPECT_EQ(20, kStartup.Height());
    EXPECT_EQ("m", kStartup.Mouse());
    EXPECT_EQ("r", kStartup.Remote());
    EXPECT_EQ("two.xml", kStartup.Config());
    EXPECT_TRUE(kStartup.InputDebug());
    EXPECT_FALSE(kStartup.Calibration());
    // The usage text, once, in its order, with its exact blanks.
    std::vector<std::string> kUsage;
    // Keeps the title line, the "Options:" line and the option lines, which all begin with "INFO:"
    // followed by five blanks.
    for (const std::string& rkLine : kTrace.m_kLines)
    {
        if (rkLine.find("Usage:") != std::string::npos || rkLine.find("Options:") != std::string::npos ||
            rkLine.compare(0, 11, "INFO:      ") == 0)
        {
            kUsage.push_back(rkLine);
        }
    }
    // 27 lines: the title, "Options:", sixteen program options from --help to --inputcalibration,
    // then nine benchmark options.
    ASSERT_EQ(27u, kUsage.size());
    EXPECT_EQ("INFO: Usage:  Korvanel [options]\n", kUsage[0]);
    EXPECT_EQ("INFO: Options:\n", kUsage[1]);
    EXPECT_EQ("INFO:      --help: print this message\n", kUsage[2]);
    EXPECT_EQ("INFO:      --touchsizex <size>: specify horizontal size of touch-device (negative value inverts axis)\n",
              kUsage[10]);
    EXPECT_EQ("INFO:      --inputcalibration: calibrate input\n", kUsage[17]);
    // The benchmark's options follow.
    EXPECT_EQ("INFO:      --benchmark: run the graphics benchmark in place of the GUI\n", kUsage[18]);
    EXPECT_EQ("INFO:      --benchmark-wait=<seconds>: time the primitives summary stays on the screen\n", kUsage[26]);
    // The remote device is never logged.
    EXPECT_FALSE(kTrace.Contains("remote-device: r"));
}

TEST(KorvanelDesktopRun, HelpAndUsageErrorsEndBeforeTheConfiguration)
{
    // The checks on '.' below need the current folder to be this work folder, empty before each
    // run.
    DesktopTest::CRunScope kScope;
    DesktopTest::CWorkFolder kFolder;
    ASSERT_FALSE(kFolder.Path().empty());
    struct Case_t
    {
        std::vector<std::string> kArguments;
        int iStatus;
    };
    // No configuration file exists here: a status other than 1 shows it was
    // never asked for.
    const std::vector<Case_t> kCases = {
        {{"--help"}, KORVANEL_EXIT_CLEAN},
        {{"--help", "--config", "a.xml"}, KORVANEL_EXIT_CLEAN},
        {{"--unknown"}, KORVANEL_EXIT_USAGE},
        {{"--help", "--unknown"}, KORVANEL_EXIT_USAGE},
        {{"--benchmark-texts=many"}, KORVANEL_EXIT_USAGE},
        {{"--config"}, KORVANEL_EXIT_USAGE},
        {{"--screenwidth", "abc"}, KORVANEL_EXIT_USAGE},
        {{"--screenheight", "0"}, KORVANEL_EXIT_USAGE},
    };
    for (const Case_t& rkCase : kCases)
    {
        TestSupport::CTraceCapture kTrace;
        // The last argument labels a failing case.
        EXPECT_EQ(rkCase.iStatus, RunProgram(rkCase.kArguments)) << rkCase.kArguments.back();
        // The usage is printed once even when --help and an unknown option are both given.
        EXPECT_EQ(1u, CountLines(kTrace, "Usage:  Korvanel [options]"));
        // No configuration file was ever opened.
        EXPECT_FALSE(kTrace.Contains("Could not open file"));
        // No window was made and no message box was shown.
        EXPECT_EQ(nullptr, GetActiveWindow());
        EXPECT_EQ(0, MessageBoxCount());
        // The usage went to the console only: no log file, nothing else.
        EXPECT_EQ(std::vector<std::string>(), StartupFolderEntries()) << rkCase.kArguments.back();
    }
}

TEST(KorvanelDesktopRun, ConfigurationFailuresEndWithStatusOne)
{
    DesktopTest::CRunScope kScope;
    DesktopTest::CWorkFolder kFolder;
    ASSERT_FALSE(kFolder.Path().empty());
    {
        // Missing: logged, nothing built, no message box.
        TestSupport::CTraceCapture kTrace;
        // A missing configuration file ends the run with the failure status, names the file in the
        // trace and shows no message box.
        EXPECT_EQ(KORVANEL_EXIT_FAILURE, RunProgram({"--config", "missing.xml"}));
        EXPECT_TRUE(kTrace.Contains("missing.xml"));
        EXPECT_EQ(0, MessageBoxCount());
    }
    {
        // Broken: the exception gives the message box, then the shutdown.
        FILE* pk = std::fopen("broken.xml", "w");
        // The file breaks off inside a ScreenWidth element, so reading it fails part way.
        ASSERT_NE(nullptr, pk);
        std::fputs("<Configuration><FileVersion>6</FileVersion><Display><ScreenWidth>x", pk);
        std::fclose(pk);
        // Reading the broken file throws; the run ends with the failure status and the message box
        // below.
        EXPECT_EQ(KORVANEL_EXIT_FAILURE, RunProgram({"--config", "broken.xml"}));
        int iBoxes = 0;
        const std::string kBoxes = TakeMessageBoxes(iBoxes);
        // Exactly one box, and its text is the whole message.
        EXPECT_EQ(1, iBoxes);
        EXPECT_EQ("Korvanel encountered a problem\nKorvanel performed a clean shutdown after an exception was caught. "
                  "\nPlease check Korvanel.log for further details on the problem.\n",
                  kBoxes);
        // The input media were not left behind after the failed start.
        EXPECT_FALSE(CGUIComponentManager::GetInstance().HasInputMedia());
    }
    {
        // An archive of a newer version on the command line throws while the
        // options are read: the same box and status, no crash.
        FILE* pk = std::fopen("newer.bin", "wb");
        ASSERT_NE(nullptr, pk);
        // The first four bytes are 0 0 0 3 and the aggregate initialiser fills the other twelve
        // with zero.
        const unsigned char aubVersion3[16] = {0, 0, 0, 3};
        std::fwrite(aubVersion3, 1, sizeof aubVersion3, pk);
        std::fclose(pk);
        EXPECT_EQ(KORVANEL_EXIT_FAILURE, RunProgram({"--resourcefile", "newer.bin"}));
        // The same failure status as a broken configuration, with one message box.
        EXPECT_EQ(1, MessageBoxCount());
    }
}

TEST(KorvanelDesktopRun, LoadsTheFixtureGUIAndCloses)
{
    DesktopTest::CRunScope kScope;
    DesktopTest::CWorkFolder kFolder;
    ASSERT_FALSE(kFolder.Path().empty());
    // The fixtures go into the work folder, which is also the current folder the run reads from.
    ASSERT_TRUE(DesktopTest::WriteFixtures(kFolder.Path()));
    TestSupport::CTraceCapture kTrace;
    // The width option is given so that its INFO line can be looked for in the log.
    EXPECT_EQ(KORVANEL_EXIT_CLEAN, RunProgram({"--screenwidth", "160"}));
    EXPECT_FALSE(kTrace.Contains("ERROR: "));
    EXPECT_TRUE(kTrace.Contains("INFO: using horizontal size: 160\n"));
    // The log, opened once the options were read, holds the whole run: the
    // option's line first, the shutdown last.
    const std::string kLog = StartupReadLog();
    // Position 0 means the option's line opens the log, so the log took in lines written before it
    // was opened.
    EXPECT_EQ(0u, kLog.find("INFO: using horizontal size: 160\n")) << kLog.substr(0, 200);
    EXPECT_NE(std::string::npos, kLog.find("DEBUG: Ondrivel shutdown complete.\n"));
    // Everything built was taken down again.
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // Input media, graphics environment and window are all gone after the clean exit.
    EXPECT_FALSE(rkManager.HasInputMedia());
    EXPECT_FALSE(rkManager.HasGfxEnv());
    EXPECT_EQ(nullptr, GetActiveWindow());
    EXPECT_EQ(0, MessageBoxCount());
}

TEST(KorvanelDesktopRun, ResourcePathAndFileOnTheCommandLine)
{
    DesktopTest::CRunScope kScope;
    DesktopTest::CWorkFolder kFolder;
    ASSERT_FALSE(kFolder.Path().empty());
    // The folders are made relative to the current folder, while the fixtures are written under
    // kFolder.Path(), so both must name the same folder.
    ASSERT_EQ(0, mkdir("fixtures", 0700));
    ASSERT_EQ(0, mkdir("res", 0700));
    ASSERT_TRUE(DesktopTest::WriteFixtures(kFolder.Path() + "/fixtures"));
    std::string kRoot = OndrivelTestDataDir();
    // Cuts the test data path at its last "/tests/" to get the repository root; with no "/tests/"
    // in it, rfind gives npos and the whole path is kept.
    kRoot = kRoot.substr(0, kRoot.rfind("/tests/"));
    // Packs the fixtures folder into res/data.bin; a non-zero status from the script fails the
    // test.
    ASSERT_EQ(0, std::system(("python3 '" + kRoot + "/tools/pack_resources.py' fixtures res/data.bin").c_str()));
    // Only the archive holds the GUI now.
    std::system("rm -rf fixtures");
    {
        TestSupport::CTraceCapture kTrace;
        // Path and file are given apart, and the program finds the archive as res/data.bin.
        EXPECT_EQ(KORVANEL_EXIT_CLEAN, RunProgram({"--resourcepath", "res", "--resourcefile", "data.bin"}));
        EXPECT_TRUE(kTrace.Contains("INFO: using resource-path: res\n"));
        EXPECT_TRUE(kTrace.Contains("INFO: using resource-file: data.bin\n"));
        EXPECT_FALSE(kTrace.Contains("ERROR: "));
    }
    {
        // A missing archive is logged; start-up goes on, and without the
        // archive there is no configuration.
        kScope.Reset();
        TestSupport::CTraceCapture kTrace;
        // Without the archive the start has no configuration and ends with the failure status
        // rather than failing when the options are read.
        EXPECT_EQ(KORVANEL_EXIT_FAILURE, RunProgram({"--resourcepath", "res", "--resourcefile", "none.bin"}));
        // The missing archive is reported with this exact line.
        EXPECT_TRUE(kTrace.Contains("CGUIResourceFileHandler::SetResourceFile: Could not open Resource file.\n"));
    }
}
