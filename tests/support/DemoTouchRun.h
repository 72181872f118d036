// Touch runs of the demo: the firmware program KV_OndrivelDemo started as a
// process in the board simulator, headless, on the packed demo archive that
// the build generates (build/<variant>/demo/demo_resources.bin), with a touch
// script; the test gets the last PNG frame and the program's output.
//
// The simulator runs the program on the kernel's virtual time
// (RZA2M_VIRTUAL_TIME): a script's wait is time on the program's clock, which
// passes as fast as the program gets its work done, and the next line comes
// once everything due by then is done. A script still waits for the start,
// for the menu's slide and for each dialog switch, as a finger would.
// CDemoTouchScript writes the usual steps: tap the menu toggle, wait for the
// slide, tap the screen's icon, wait for the switch, act, quit.
//
// The program and the archive are found beside the test program: a test
// program lives in <build>/tests, the demo in <build>/runtime and its archive
// in <build>/demo. Firmware builds only (the desktop build has neither).
#ifndef DEMO_TOUCH_RUN_H
#define DEMO_TOUCH_RUN_H

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "PngFrameRead.h"

extern char** environ;

namespace TestSupport
{

/// The menu on the 800 x 480 panel: the toggle button, and the icons of a
/// menu of nine or ten entries, one row 5 pixels below the box's top.
const int DEMO_MENU_TOGGLE_X = 33;
const int DEMO_MENU_TOGGLE_Y = 32;
const int DEMO_MENU_ICON_Y = 38;
/// Positions of the entries in the menu.
enum DemoMenuPosition_t
{
    DEMO_MENU_ANIMATION = 0,
    DEMO_MENU_CONTROLS = 1,
    DEMO_MENU_ADVANCED = 2,
    DEMO_MENU_DATA = 3,
    DEMO_MENU_CONTAINER = 4,
    DEMO_MENU_KEYBOARD = 5,
    DEMO_MENU_SETTINGS = 6,
    DEMO_MENU_PLAYGROUND = 7,
    DEMO_MENU_LAYER = 8
};
/// The x of the middle of an icon: the row starts 37 pixels into the box,
/// which starts right of the 66-pixel toggle; icons are 66 pixels wide.
inline int DemoMenuIconX(int iPosition)
{
    return 136 + 66 * iPosition;
}

/// Times of the script, in ms of the program's clock: the start before the
/// first touch, the menu's 500 ms slide, a dialog switch (the dialog is
/// loaded from the archive, then a 300 ms transition), a held tap. A touch
/// that comes before the menu is down misses its icon.
const unsigned int DEMO_START_WAIT = 1200;
const unsigned int DEMO_MENU_SLIDE_WAIT = 600;
const unsigned int DEMO_SWITCH_WAIT = 1500;
const unsigned int DEMO_TAP_HOLD = 100;

/// A touch script in the simulator's format (sim/rza2m/SimRZA2M.h).
class CDemoTouchScript
{
public:
    /// Starts with the wait for the program's start.
    CDemoTouchScript() { Wait(DEMO_START_WAIT); }

    CDemoTouchScript& Wait(unsigned int uiMs)
    {
        return Line("wait " + std::to_string(uiMs));
    }
    CDemoTouchScript& Down(int iX, int iY) { return Line("down " + Point(iX, iY)); }
    CDemoTouchScript& Move(int iX, int iY) { return Line("move " + Point(iX, iY)); }
    CDemoTouchScript& Up(int iX, int iY) { return Line("up " + Point(iX, iY)); }
    /// Press, hold, release at one point.
    CDemoTouchScript& Tap(int iX, int iY, unsigned int uiHold = DEMO_TAP_HOLD)
    {
        return Down(iX, iY).Wait(uiHold).Up(iX, iY);
    }
    /// Press at the start, move there in uiSteps even steps of 20 ms, release.
    CDemoTouchScript& Drag(int iX1, int iY1, int iX2, int iY2, int iSteps = 8)
    {
        Down(iX1, iY1).Wait(DEMO_TAP_HOLD);
        for (int i = 1; i <= iSteps; ++i)
        {
            Move(iX1 + (iX2 - iX1) * i / iSteps, iY1 + (iY2 - iY1) * i / iSteps).Wait(20);
        }
        return Up(iX2, iY2);
    }
    /// The menu's way to a screen: the toggle slides the menu down, the icon
    /// switches the dialog; returns once the new screen is up.
    CDemoTouchScript& OpenScreen(DemoMenuPosition_t ePosition)
    {
        Tap(DEMO_MENU_TOGGLE_X, DEMO_MENU_TOGGLE_Y).Wait(DEMO_MENU_SLIDE_WAIT);
        return Tap(DemoMenuIconX(ePosition), DEMO_MENU_ICON_Y).Wait(DEMO_SWITCH_WAIT);
    }
    /// Keeps the frame shown now (DemoRunResult::kShots, in order).
    CDemoTouchScript& Shot() { return Line("shot"); }
    /// Ends the run after the next frame.
    CDemoTouchScript& Quit() { return Line("quit"); }

    const std::string& Text() const { return m_kText; }

private:
    static std::string Point(int iX, int iY) { return std::to_string(iX) + " " + std::to_string(iY); }
    CDemoTouchScript& Line(const std::string& kLine)
    {
        m_kText += kLine + "\n";
        return *this;
    }
    std::string m_kText;
};

/// A composed frame, 0xRRGGBB per pixel.
struct DemoFrame
{
    unsigned int uiWidth = 0;
    unsigned int uiHeight = 0;
    std::vector<uint32_t> auiPixels;

    uint32_t At(int iX, int iY) const
    {
        return auiPixels[static_cast<size_t>(iY) * uiWidth + static_cast<size_t>(iX)];
    }
    /// Pixels of the rectangle [x1, x2) x [y1, y2) (clipped to the frame)
    /// for which the predicate holds.
    unsigned int Count(int iX1, int iY1, int iX2, int iY2, const std::function<bool(uint32_t)>& rkWhich) const
    {
        unsigned int uiCount = 0;
        for (int y = iY1 < 0 ? 0 : iY1; y < iY2 && y < static_cast<int>(uiHeight); ++y)
        {
            for (int x = iX1 < 0 ? 0 : iX1; x < iX2 && x < static_cast<int>(uiWidth); ++x)
            {
                uiCount += rkWhich(At(x, y)) ? 1u : 0u;
            }
        }
        return uiCount;
    }
    /// Pixels of the rectangle with exactly this colour.
    unsigned int CountColor(int iX1, int iY1, int iX2, int iY2, uint32_t uiColor) const
    {
        return Count(iX1, iY1, iX2, iY2, [uiColor](uint32_t ui) { return ui == uiColor; });
    }
    /// Pixels of the rectangle at least uiDifference darker than the
    /// rectangle's lightest pixel in each of red, green and blue: the ink of
    /// dark text on a light background.
    unsigned int CountInk(int iX1, int iY1, int iX2, int iY2, unsigned int uiDifference = 96) const
    {
        unsigned int uiLight = 0;
        Count(iX1, iY1, iX2, iY2, [&uiLight](uint32_t ui) {
            const unsigned int uiSum = ((ui >> 16) & 0xFF) + ((ui >> 8) & 0xFF) + (ui & 0xFF);
            uiLight = uiSum > uiLight ? uiSum : uiLight;
            return false;
        });
        return Count(iX1, iY1, iX2, iY2, [uiLight, uiDifference](uint32_t ui) {
            const unsigned int uiSum = ((ui >> 16) & 0xFF) + ((ui >> 8) & 0xFF) + (ui & 0xFF);
            return uiSum + 3 * uiDifference <= uiLight;
        });
    }
};

/// What a run left.
struct DemoRunResult
{
    /// Empty when the run could be made; else why not.
    std::string kError;
    /// The program's exit status (-1 when it did not end by itself).
    int iStatus = -1;
    /// Standard output and error (the trace).
    std::string kOutput;
    /// The number of changed frames the simulator wrote.
    unsigned int uiFrames = 0;
    /// The last frame; empty when none was written.
    DemoFrame kLast;
    /// The frames the script's Shot steps kept, in order.
    std::vector<DemoFrame> kShots;

    bool Logged(const std::string& kText) const { return kOutput.find(kText) != std::string::npos; }
    /// The dialog named kName was loaded from the archive.
    bool Opened(const std::string& kName) const
    {
        return Logged("LoadDialogFromFile: Opening file '" + kName + "'");
    }
};

/// The build folder this test program belongs to.
inline std::string DemoBuildDir()
{
    char acPath[4096];
    const ssize_t tLength = readlink("/proc/self/exe", acPath, sizeof(acPath) - 1);
    if (tLength <= 0)
    {
        return std::string();
    }
    std::string kPath(acPath, static_cast<size_t>(tLength));
    kPath = kPath.substr(0, kPath.rfind('/')); // <build>/tests
    return kPath.substr(0, kPath.rfind('/'));
}
inline std::string DemoProgramPath()
{
    return DemoBuildDir() + "/runtime/KV_OndrivelDemo";
}
inline std::string DemoArchivePath()
{
    return DemoBuildDir() + "/demo/demo_resources.bin";
}
namespace DemoTouchDetail
{

/// Removes the run's folder with its files and its frames folder.
inline void RemoveFolder(const std::string& kPath)
{
    if (DIR* pkDir = opendir(kPath.c_str()))
    {
        while (const dirent* pkEntry = readdir(pkDir))
        {
            const std::string kName = pkEntry->d_name;
            if (kName == "." || kName == "..")
            {
                continue;
            }
            const std::string kChild = kPath + "/" + kName;
            struct stat kStat;
            if (lstat(kChild.c_str(), &kStat) == 0 && S_ISDIR(kStat.st_mode))
            {
                RemoveFolder(kChild);
            }
            else
            {
                unlink(kChild.c_str());
            }
        }
        closedir(pkDir);
    }
    rmdir(kPath.c_str());
}

} // namespace DemoTouchDetail

/// Runs the demo with the script and collects what it left. A run that has
/// not ended after uiTimeoutSeconds is killed (kError says so).
inline DemoRunResult RunDemoTouch(const CDemoTouchScript& rkScript, unsigned int uiTimeoutSeconds = 60)
{
    DemoRunResult kResult;
    const std::string kProgram = DemoProgramPath(), kArchive = DemoArchivePath();
    struct stat kStat;
    if (stat(kProgram.c_str(), &kStat) != 0 || stat(kArchive.c_str(), &kStat) != 0)
    {
        kResult.kError = "the demo is not built: " + kProgram + " and " + kArchive +
                         " (targets KV_OndrivelDemo and demo-archive) are needed";
        return kResult;
    }
    char acFolder[] = "/tmp/kv_demo_touch_XXXXXX";
    if (mkdtemp(acFolder) == nullptr)
    {
        kResult.kError = "no temporary folder";
        return kResult;
    }
    const std::string kFolder = acFolder;
    const std::string kScriptPath = kFolder + "/touch.txt", kOutputPath = kFolder + "/output.txt";
    const std::string kFrames = kFolder + "/frames";
    {
        std::ofstream kScript(kScriptPath);
        kScript << rkScript.Text();
    }

    // The test's environment (sanitizer options among it) with the
    // simulator's settings in front; no window even where a display is set.
    std::vector<std::string> akEnv = {"RZA2M_HEADLESS=1", "RZA2M_VIRTUAL_TIME=1", "RZA2M_FRAMES_DIR=" + kFrames,
                                      "RZA2M_FLASH_IMAGE=" + kArchive, "RZA2M_TOUCH_SCRIPT=" + kScriptPath};
    for (char** ppc = environ; ppc != nullptr && *ppc != nullptr; ++ppc)
    {
        if (std::strncmp(*ppc, "RZA2M_", 6) != 0)
        {
            akEnv.push_back(*ppc);
        }
    }
    std::vector<char*> apcEnv;
    for (std::string& rk : akEnv)
    {
        apcEnv.push_back(&rk[0]);
    }
    apcEnv.push_back(nullptr);
    std::string kArgument = kProgram;
    char* apcArgs[] = {&kArgument[0], nullptr};

    posix_spawn_file_actions_t kActions;
    posix_spawn_file_actions_init(&kActions);
    posix_spawn_file_actions_addopen(&kActions, 1, kOutputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&kActions, 1, 2);
    posix_spawn_file_actions_addopen(&kActions, 0, "/dev/null", O_RDONLY, 0);
    // The program writes its log file into the working folder.
    posix_spawn_file_actions_addchdir_np(&kActions, kFolder.c_str());
    pid_t iPid = 0;
    const int iSpawned = posix_spawn(&iPid, kProgram.c_str(), &kActions, nullptr, apcArgs, apcEnv.data());
    posix_spawn_file_actions_destroy(&kActions);
    if (iSpawned != 0)
    {
        kResult.kError = std::string("cannot start the demo: ") + std::strerror(iSpawned);
        DemoTouchDetail::RemoveFolder(kFolder);
        return kResult;
    }
    // Waits for the program's own end; a hanging run is ended by the limit.
    int iWaitStatus = 0;
    bool bEnded = false;
    for (unsigned int uiPolls = 0; uiPolls < uiTimeoutSeconds * 50u && !bEnded; ++uiPolls)
    {
        const pid_t iDone = waitpid(iPid, &iWaitStatus, WNOHANG);
        bEnded = iDone == iPid;
        if (!bEnded)
        {
            const timespec kPoll = {0, 20 * 1000 * 1000};
            nanosleep(&kPoll, nullptr);
        }
    }
    if (!bEnded)
    {
        kill(iPid, SIGKILL);
        waitpid(iPid, &iWaitStatus, 0);
        kResult.kError = "the demo did not end within " + std::to_string(uiTimeoutSeconds) + " s";
    }
    else if (WIFEXITED(iWaitStatus))
    {
        kResult.iStatus = WEXITSTATUS(iWaitStatus);
    }
    {
        std::ifstream kOutput(kOutputPath, std::ios::binary);
        std::ostringstream kText;
        kText << kOutput.rdbuf();
        kResult.kOutput = kText.str();
    }
    if (DIR* pkDir = opendir(kFrames.c_str()))
    {
        while (const dirent* pkEntry = readdir(pkDir))
        {
            kResult.uiFrames += std::strncmp(pkEntry->d_name, "frame_", 6) == 0 ? 1u : 0u;
        }
        closedir(pkDir);
    }
    for (unsigned int uiShot = 0;; ++uiShot)
    {
        char acName[32];
        std::snprintf(acName, sizeof(acName), "/shot_%02u.png", uiShot);
        DemoFrame kShot;
        if (!ReadPngFrame(kFrames + acName, kShot.uiWidth, kShot.uiHeight, kShot.auiPixels))
        {
            break;
        }
        kResult.kShots.push_back(std::move(kShot));
    }
    DemoFrame& rkLast = kResult.kLast;
    if (!ReadPngFrame(kFrames + "/last.png", rkLast.uiWidth, rkLast.uiHeight, rkLast.auiPixels) &&
        kResult.kError.empty())
    {
        kResult.kError = "the demo wrote no frame";
    }
    DemoTouchDetail::RemoveFolder(kFolder);
    return kResult;
}

} // namespace TestSupport

#endif // DEMO_TOUCH_RUN_H
