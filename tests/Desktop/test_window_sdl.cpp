// The SDL back end of the window stand-in, once, with SDL's dummy video
// driver: a real SDL window carries the display environment's frames and
// its message pump runs.
#include <signal.h>
#include <stdlib.h>

#include "DesktopTestSupport.h"

using namespace DesktopTest;

namespace
{

TEST(WindowSdlBackend, DummyVideoDriverShowsFramesAndPumps)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SimWin32_TestReset();
    SimWin32_SelectBackend(SIMWIN32_BACKEND_SDL);
    std::unique_ptr<CGfxEnvWin> pkEnv = MakeEnv(64, 48);
    SimWin32_SelectBackend(SIMWIN32_BACKEND_AUTO);
    HWND hWnd = static_cast<HWND>(pkEnv->GetWindowHandle());
    if (SimWin32_WindowBackend(hWnd) != SIMWIN32_BACKEND_SDL)
    {
        GTEST_SKIP() << "built without SDL, or SDL's video did not start";
    }
    EXPECT_STREQ("SDL", SimWin32_WindowBackendName(hWnd));
    static_cast<uint16_t*>(pkEnv->GetFrameBuffers()[0])[64 * 2 + 3] = 0x001F;
    ShowFrame(*pkEnv);
    EXPECT_EQ(0x0000FFu, Pixel(hWnd, 3, 2));
    DrainMessages(hWnd);
    pkEnv->SetWindowCaption("Korvanel");
    pkEnv.reset();
    EXPECT_FALSE(IsWindow(hWnd));
}

} // namespace

namespace
{

UINT g_uiCloses = 0;

LRESULT CALLBACK CountingProc(HWND hWnd, UINT uiMessage, WPARAM wParam, LPARAM lParam)
{
    if (uiMessage == WM_CLOSE)
    {
        ++g_uiCloses;
        return 0;
    }
    return DefWindowProcW(hWnd, uiMessage, wParam, lParam);
}

TEST(WindowSdlBackend, AnInterruptSignalClosesTheWindowsLikeTheirCloseButton)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SimWin32_TestReset();
    WNDCLASSEXW kClass = {};
    kClass.cbSize = sizeof kClass;
    kClass.lpfnWndProc = CountingProc;
    kClass.lpszClassName = u"SignalTest";
    RegisterClassExW(&kClass);
    SimWin32_SelectBackend(SIMWIN32_BACKEND_SDL);
    HWND hWnd = CreateWindowExW(0, u"SignalTest", u"", WS_OVERLAPPEDWINDOW, 0, 0, 64, 48, nullptr, nullptr, nullptr,
                                nullptr);
    SimWin32_SelectBackend(SIMWIN32_BACKEND_AUTO);
    ASSERT_NE(nullptr, hWnd);
    if (SimWin32_WindowBackend(hWnd) != SIMWIN32_BACKEND_SDL)
    {
        DestroyWindow(hWnd);
        GTEST_SKIP() << "built without SDL, or SDL's video did not start";
    }
    g_uiCloses = 0;
    // SDL takes Ctrl+C over once its video runs; the next poll closes.
    raise(SIGINT);
    DrainMessages(hWnd);
    EXPECT_EQ(1u, g_uiCloses);
    DestroyWindow(hWnd);
}

} // namespace
