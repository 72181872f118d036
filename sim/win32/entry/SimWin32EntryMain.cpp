// The host's entry point of a Windows program built over the stand-in: keeps
// the arguments for GetCommandLineW and calls the program's WinMain, whose
// result becomes the process's exit status.
//
// Without a display the program's window is headless, which nobody sees: a
// watcher then writes what the window shows as numbered PNG frames into
// SIMWIN32_FRAMES_DIR (default "frames") every half second while it changes,
// and closes the window after SIMWIN32_RUN_SECONDS (default 5; 0 runs until
// the program ends by itself). Those two variables also apply to an SDL
// window when set.
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "SimPngWriter.h"
#include "SimWin32.h"
#include "SimWin32Window.h"
#include "windows.h"

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPSTR lpCmdLine, int nShowCmd);

namespace
{

class CWatcher
{
public:
    CWatcher() : m_bStop(false) { m_kThread = std::thread([this] { Watch(); }); }
    ~CWatcher()
    {
        {
            std::lock_guard<std::mutex> kGuard(m_kMutex);
            m_bStop = true;
        }
        m_kWake.notify_all();
        m_kThread.join();
    }

private:
    // Waits up to the time or until stopped; false when stopped.
    bool Wait(std::chrono::milliseconds kTime)
    {
        std::unique_lock<std::mutex> kLock(m_kMutex);
        return !m_kWake.wait_for(kLock, kTime, [this] { return m_bStop; });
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
            hWnd = GetActiveWindow();
        }
        const bool bHeadless = SimWin32_WindowBackend(hWnd) == SIMWIN32_BACKEND_HEADLESS;
        const char* pcFrames = getenv("SIMWIN32_FRAMES_DIR");
        const char* pcSeconds = getenv("SIMWIN32_RUN_SECONDS");
        const bool bFrames = bHeadless || (pcFrames != nullptr && *pcFrames != 0);
        const std::string kFolder = (pcFrames != nullptr && *pcFrames != 0) ? pcFrames : "frames";
        long lSeconds = bHeadless ? 5 : 0;
        if (pcSeconds != nullptr && *pcSeconds != 0)
        {
            lSeconds = strtol(pcSeconds, nullptr, 10);
        }
        if (bFrames)
        {
            mkdir(kFolder.c_str(), 0777);
            fprintf(stderr, "[%s window] frames go to %s/\n", bHeadless ? "headless" : "SDL", kFolder.c_str());
        }
        const auto kStart = std::chrono::steady_clock::now();
        std::vector<DWORD> kLast;
        unsigned int uiFrame = 0;
        while (Wait(std::chrono::milliseconds(500)) && IsWindow(hWnd))
        {
            if (bFrames)
            {
                WriteFrameIfChanged(hWnd, kFolder, kLast, uiFrame);
            }
            if (lSeconds > 0 && std::chrono::steady_clock::now() - kStart >= std::chrono::seconds(lSeconds))
            {
                PostMessageW(hWnd, WM_CLOSE, 0, 0);
                return;
            }
        }
    }

    static void WriteFrameIfChanged(HWND hWnd, const std::string& kFolder, std::vector<DWORD>& rkLast,
                                    unsigned int& ruiFrame)
    {
        RECT kClient;
        if (!GetClientRect(hWnd, &kClient) || kClient.right <= 0 || kClient.bottom <= 0)
        {
            return;
        }
        const int iWidth = kClient.right, iHeight = kClient.bottom;
        std::vector<DWORD> kPixels(static_cast<size_t>(iWidth) * static_cast<size_t>(iHeight));
        for (int y = 0; y < iHeight; ++y)
        {
            for (int x = 0; x < iWidth; ++x)
            {
                SimWin32_TestClientPixel(hWnd, x, y, &kPixels[static_cast<size_t>(y) * iWidth + x]);
            }
        }
        if (kPixels == rkLast)
        {
            return;
        }
        rkLast = kPixels;
        char acName[32];
        snprintf(acName, sizeof acName, "/frame_%04u.png", ruiFrame++);
        static_assert(sizeof(DWORD) == sizeof(uint32_t), "pixels are 32-bit words");
        SimWritePngXRGB((kFolder + acName).c_str(), reinterpret_cast<const uint32_t*>(kPixels.data()),
                        static_cast<unsigned>(iWidth), static_cast<unsigned>(iHeight), static_cast<size_t>(iWidth));
    }

    std::mutex m_kMutex;
    std::condition_variable m_kWake;
    bool m_bStop;
    std::thread m_kThread;
};

} // namespace

int main(int argc, char** argv)
{
    SimWin32_SetProcessArguments(argc, argv);
    char acEmpty[1] = {0};
    CWatcher kWatcher;
    // SW_SHOWDEFAULT: the window shows as the program asks.
    return WinMain(nullptr, nullptr, acEmpty, 10);
}
