// The host's entry point of a Windows program built over the stand-in: keeps
// the arguments for GetCommandLineW and calls the program's WinMain, whose
// result becomes the process's exit status.
//
// Without a display the program's window is headless, which nobody sees: a
// watcher then writes what the window shows as numbered PNG frames into
// SIMWIN32_FRAMES_DIR (default "frames") every half second while it changes,
// and closes the window after SIMWIN32_RUN_SECONDS (default 5; 0 runs until
// the program ends by itself), and every window the program shows after it.
// Those two variables also apply to an SDL window when set. A time that is
// no whole number of seconds ends the process before the program starts
// (status 2). The frames folder is claimed when the program shows its first
// window, so a run that ends before (its usage, a configuration that cannot
// be read) leaves every folder as it was: frames of an earlier run are then
// removed, and a folder that cannot be used, or one another run writes its
// frames into, closes the window with a message (status 1). Ctrl+C and
// SIGTERM close the program's windows the same way, whether one of them has
// the keyboard focus or not, so the program shuts down and ends with status
// 0.
#include <dirent.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "SimFrameFolder.h"
#include "SimHostMemory.h"
#include "SimPngWriter.h"
#include "SimStopSignal.h"
#include "SimWin32.h"
#include "SimWin32Window.h"
#include "windows.h"

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nShowCmd);

namespace
{

/// The watcher's settings, read and checked before the program starts.
struct CWatchSettings
{
    long lSeconds = -1;          // -1: the default of the window's back end
    bool bFramesAsked = false;   // SIMWIN32_FRAMES_DIR was given
    std::string kFolder = "frames";
};

/// A whole number of seconds, or false.
bool ParseSeconds(const char* pc, long& rlSeconds)
{
    if (pc == nullptr || *pc < '0' || *pc > '9')
    {
        return false;
    }
    char* pcEnd = nullptr;
    errno = 0;
    const long l = strtol(pc, &pcEnd, 10);
    if (errno != 0 || *pcEnd != 0 || l < 0)
    {
        return false;
    }
    rlSeconds = l;
    return true;
}

/// The program's shown windows, the newest first.
BOOL CALLBACK CollectShownWindow(HWND hWnd, LPARAM lParam)
{
    if (IsWindowVisible(hWnd))
    {
        reinterpret_cast<SimHostVector<HWND>*>(lParam)->push_back(hWnd);
    }
    return TRUE;
}

SimHostVector<HWND> ShownWindows()
{
    SimHostVector<HWND> kWindows;
    EnumWindows(CollectShownWindow, reinterpret_cast<LPARAM>(&kWindows));
    return kWindows;
}

/// Asks every window the program shows to close, as its close button does.
/// Posted, not sent: the window procedures run in the program's thread.
void CloseShownWindows()
{
    for (HWND hWnd : ShownWindows())
    {
        PostMessageW(hWnd, WM_CLOSE, 0, 0);
    }
}

/// Watches the program's windows: which one it shows, whether it still
/// runs, the time and the stop signals. It follows the windows the program
/// shows, not the active one: a program started from a terminal usually
/// runs without the keyboard focus, and a headless window may never get it.
class CWatcher
{
public:
    explicit CWatcher(const CWatchSettings& rkSettings) : m_kSettings(rkSettings), m_bStop(false), m_bFailed(false)
    {
        m_kThread = std::thread([this] { Watch(); });
    }
    ~CWatcher()
    {
        {
            std::lock_guard<std::mutex> kGuard(m_kMutex);
            m_bStop = true;
        }
        m_kWake.notify_all();
        m_kThread.join();
    }
    /// True when the frames folder could not be used or a frame written.
    bool Failed() const { return m_bFailed.load(); }

private:
    // Waits up to the time or until stopped; false when stopped.
    bool Wait(std::chrono::milliseconds kTime)
    {
        std::unique_lock<std::mutex> kLock(m_kMutex);
        return !m_kWake.wait_for(kLock, kTime, [this] { return m_bStop; });
    }

    void Fail()
    {
        m_bFailed.store(true);
        CloseShownWindows();
    }

    void Watch()
    {
        HWND hWnd = nullptr;
        while (hWnd == nullptr)
        {
            if (!Wait(std::chrono::milliseconds(50)))
            {
                return;
            }
            const SimHostVector<HWND> kShown = ShownWindows();
            hWnd = kShown.empty() ? nullptr : kShown.front();
        }
        const bool bHeadless = SimWin32_WindowBackend(hWnd) == SIMWIN32_BACKEND_HEADLESS;
        const bool bFrames = bHeadless || m_kSettings.bFramesAsked;
        const long lSeconds = m_kSettings.lSeconds >= 0 ? m_kSettings.lSeconds : (bHeadless ? 5 : 0);
        if (bFrames)
        {
            if (!SimClaimFrameFolder(m_kSettings.kFolder.c_str(), "Windows stand-in", "SIMWIN32_FRAMES_DIR"))
            {
                Fail();
                return;
            }
            fprintf(stderr, "[%s window] frames go to %s/\n", bHeadless ? "headless" : "SDL",
                    m_kSettings.kFolder.c_str());
        }
        const auto kStart = std::chrono::steady_clock::now();
        // The frames are the watcher's memory, not the program's
        // (SimHostMemory.h).
        SimHostVector<DWORD> kLast;
        unsigned int uiFrame = 0;
        bool bTimeUp = false;
        while (Wait(std::chrono::milliseconds(500)))
        {
            // A program may replace its window (the input calibration
            // screen before the GUI): the watch follows the one shown last.
            const SimHostVector<HWND> kShown = ShownWindows();
            if (!kShown.empty())
            {
                hWnd = kShown.front();
            }
            if (bFrames && IsWindow(hWnd) && !WriteFrameIfChanged(hWnd, m_kSettings.kFolder, kLast, uiFrame))
            {
                Fail();
                return;
            }
            if (!bTimeUp && lSeconds > 0 && std::chrono::steady_clock::now() - kStart >= std::chrono::seconds(lSeconds))
            {
                bTimeUp = true;
            }
            // Ctrl+C or a termination signal: the windows close as when the
            // time is up, headless or not, and the program shuts down.
            if (!bTimeUp && g_iSimStopSignal.load() != 0)
            {
                bTimeUp = true;
                fprintf(stderr, "%s: closing the window\n", SimStopSignalName(g_iSimStopSignal.load()));
            }
            // Once the time is up the program's windows are closed again and
            // again until the program ends: a close may only end one stage
            // of it (the input calibration screen before the GUI).
            if (bTimeUp)
            {
                CloseShownWindows();
            }
        }
    }

    /// false when a frame could not be written.
    static bool WriteFrameIfChanged(HWND hWnd, const std::string& kFolder, SimHostVector<DWORD>& rkLast,
                                    unsigned int& ruiFrame)
    {
        RECT kClient;
        if (!GetClientRect(hWnd, &kClient) || kClient.right <= 0 || kClient.bottom <= 0)
        {
            return true;
        }
        const int iWidth = kClient.right, iHeight = kClient.bottom;
        SimHostVector<DWORD> kPixels(static_cast<size_t>(iWidth) * static_cast<size_t>(iHeight));
        for (int y = 0; y < iHeight; ++y)
        {
            for (int x = 0; x < iWidth; ++x)
            {
                SimWin32_TestClientPixel(hWnd, x, y, &kPixels[static_cast<size_t>(y) * iWidth + x]);
            }
        }
        if (kPixels == rkLast)
        {
            return true;
        }
        rkLast = kPixels;
        char acName[32];
        snprintf(acName, sizeof acName, "/frame_%04u.png", ruiFrame++);
        static_assert(sizeof(DWORD) == sizeof(uint32_t), "pixels are 32-bit words");
        if (!SimWritePngXRGB((kFolder + acName).c_str(), reinterpret_cast<const uint32_t*>(kPixels.data()),
                             static_cast<unsigned>(iWidth), static_cast<unsigned>(iHeight),
                             static_cast<size_t>(iWidth)))
        {
            fprintf(stderr, "cannot write the frame '%s%s'\n", kFolder.c_str(), acName);
            return false;
        }
        return true;
    }

    const CWatchSettings m_kSettings;
    std::mutex m_kMutex;
    std::condition_variable m_kWake;
    bool m_bStop;
    std::atomic<bool> m_bFailed;
    std::thread m_kThread;
};

} // namespace

// A program built with the leak check reports one block that the system's
// session-bus library keeps for the life of the process once SDL opened a
// window on a display; it is not the program's, so the check leaves it out.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions()
{
    return "leak:libdbus-1.so\n";
}

int main(int argc, char** argv)
{
    CWatchSettings kSettings;
    const char* pcSeconds = getenv("SIMWIN32_RUN_SECONDS");
    if (pcSeconds != nullptr && *pcSeconds != 0 && !ParseSeconds(pcSeconds, kSettings.lSeconds))
    {
        fprintf(stderr, "SIMWIN32_RUN_SECONDS must be a whole number of seconds (0 for no limit), not '%s'\n",
                pcSeconds);
        return 2;
    }
    const char* pcFrames = getenv("SIMWIN32_FRAMES_DIR");
    kSettings.bFramesAsked = pcFrames != nullptr && *pcFrames != 0;
    if (kSettings.bFramesAsked)
    {
        kSettings.kFolder = pcFrames;
    }
    SimCatchStopSignals();
    SimWin32_SetProcessArguments(argc, argv);
    char acEmpty[1] = {0};
    int iStatus = 0;
    {
        CWatcher kWatcher(kSettings);
        // SW_SHOWDEFAULT: the window shows as the program asks.
        iStatus = WinMain(GetModuleHandleW(nullptr), nullptr, acEmpty, 10);
        if (kWatcher.Failed() && iStatus == 0)
        {
            iStatus = 1;
        }
    }
    return iStatus;
}
