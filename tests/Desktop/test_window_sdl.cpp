// The SDL back end of the window stand-in, with SDL's dummy video driver: a
// real SDL window carries the display environment's frames and its message
// pump runs, SDL's events become the window's messages (a button released
// for no window while the mouse is captured included), and a window SDL
// cannot open runs headless and says why.
#include <signal.h>
#include <stdlib.h>

#include "DesktopTestSupport.h"
#include "GUIInputWindows.h"

using namespace DesktopTest;

namespace
{

/// A display environment made while windows go to SDL, on SDL's dummy video
/// driver; its window is headless when SDL is missing or its video did not
/// start.
std::unique_ptr<CGfxEnvWin> MakeSdlEnv(unsigned int uiWidth, unsigned int uiHeight)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SimWin32_TestReset();
    SimWin32_SelectBackend(SIMWIN32_BACKEND_SDL);
    std::unique_ptr<CGfxEnvWin> pkEnv = MakeEnv(uiWidth, uiHeight);
    SimWin32_SelectBackend(SIMWIN32_BACKEND_AUTO);
    return pkEnv;
}

bool HasSdlWindow(const CGfxEnvWin& rkEnv)
{
    return SimWin32_WindowBackend(static_cast<HWND>(rkEnv.GetWindowHandle())) == SIMWIN32_BACKEND_SDL;
}

const char* const cpcNoSdl = "built without SDL, or SDL's video did not start";

TEST(WindowSdlBackend, DummyVideoDriverShowsFramesAndPumps)
{
    std::unique_ptr<CGfxEnvWin> pkEnv = MakeSdlEnv(64, 48);
    HWND hWnd = static_cast<HWND>(pkEnv->GetWindowHandle());
    if (!HasSdlWindow(*pkEnv))
    {
        GTEST_SKIP() << cpcNoSdl;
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

namespace
{

/// The next button event the media makes of the queued messages (moves
/// before it are skipped), or null when none comes.
std::unique_ptr<CGUIMouseEvent> NextSdlButtonEvent(CGUIInputWindows& rkMedia)
{
    // A hang guard: each poll takes at most one message off the queue.
    for (int i = 0; i < 100; ++i)
    {
        rkMedia.PollEvent();
        std::unique_ptr<CGUIEvent> pk(rkMedia.RetrieveEvent());
        if (pk && pk->GetType() != ET_MOUSEMOVE)
        {
            return std::unique_ptr<CGUIMouseEvent>(dynamic_cast<CGUIMouseEvent*>(pk.release()));
        }
    }
    return nullptr;
}

TEST(WindowSdlBackend, AReleaseReportedForNoWindowReachesTheCapturingWindow)
{
    std::unique_ptr<CGfxEnvWin> pkEnv = MakeSdlEnv(64, 48);
    HWND hWnd = static_cast<HWND>(pkEnv->GetWindowHandle());
    if (!HasSdlWindow(*pkEnv))
    {
        GTEST_SKIP() << cpcNoSdl;
    }
    DrainMessages(hWnd);
    CGUIInputWindows kMedia(hWnd, false);
    // Pressed in the window: the media captures the mouse.
    ASSERT_TRUE(SimWin32_TestSdlMouseButton(hWnd, VK_LBUTTON, TRUE, 60, 10));
    std::unique_ptr<CGUIMouseEvent> pkDown = NextSdlButtonEvent(kMedia);
    ASSERT_TRUE(pkDown);
    EXPECT_EQ(ET_LBUTTONDOWN, pkDown->GetType());
    EXPECT_EQ(hWnd, GetCapture());
    // Released after the pointer left the window, which had no keyboard
    // focus: SDL names no window. The capturing window gets the release,
    // so the button is up again and the capture ends.
    ASSERT_TRUE(SimWin32_TestSdlMouseButton(nullptr, VK_LBUTTON, FALSE, 63, 10));
    std::unique_ptr<CGUIMouseEvent> pkUp = NextSdlButtonEvent(kMedia);
    ASSERT_TRUE(pkUp);
    EXPECT_EQ(ET_LBUTTONUP, pkUp->GetType());
    EXPECT_FALSE(pkUp->IsLeftButtonPressed());
    EXPECT_EQ(nullptr, GetCapture());
    // So the next press is a press after a release, which the event handler
    // takes (two presses in a row, it would discard the second).
    ASSERT_TRUE(SimWin32_TestSdlMouseButton(hWnd, VK_LBUTTON, TRUE, 20, 30));
    std::unique_ptr<CGUIMouseEvent> pkNext = NextSdlButtonEvent(kMedia);
    ASSERT_TRUE(pkNext);
    EXPECT_EQ(ET_LBUTTONDOWN, pkNext->GetType());
    EXPECT_EQ(20, pkNext->GetX());
    EXPECT_EQ(30, pkNext->GetY());
    ASSERT_TRUE(SimWin32_TestSdlMouseButton(hWnd, VK_LBUTTON, FALSE, 20, 30));
    ASSERT_TRUE(NextSdlButtonEvent(kMedia));
    // Without a capture, a release for no window goes nowhere.
    ASSERT_TRUE(SimWin32_TestSdlMouseButton(nullptr, VK_LBUTTON, FALSE, 63, 10));
    EXPECT_FALSE(NextSdlButtonEvent(kMedia));
    SimWin32_TestReset();
}

} // namespace

namespace
{

TEST(WindowSdlBackend, AWindowSDLCannotOpenRunsHeadlessAndSaysWhy)
{
    if (!HasSdlWindow(*MakeSdlEnv(64, 48)))
    {
        GTEST_SKIP() << cpcNoSdl;
    }
    // Wider than any window SDL opens: the size and SDL's reason are named
    // on standard error, and the window is headless.
    testing::internal::CaptureStderr();
    std::unique_ptr<CGfxEnvWin> pkWide = MakeSdlEnv(20000, 48);
    const std::string kError = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(HasSdlWindow(*pkWide));
    EXPECT_NE(std::string::npos, kError.find("cannot open a window of 20000 x 48 pixels (")) << kError;
    EXPECT_NE(std::string::npos, kError.find("): the window runs headless\n")) << kError;
}

} // namespace
