// What the desktop layer's tests share: the headless window back end on a
// virtual clock, a display environment of a given size, and the polling of
// one window input media.
#ifndef ONDRIVEL_TEST_DESKTOP_TEST_SUPPORT_H
#define ONDRIVEL_TEST_DESKTOP_TEST_SUPPORT_H

#include <memory>

#include <gtest/gtest.h>

#include "GUIRect.h"
#include "GfxEnvWin.h"
#include "SimWin32Window.h"

namespace DesktopTest
{

/// Every window of the test is headless, the clock virtual, and the
/// keyboard, mouse, clipboard and queue start empty.
class CHeadlessScope
{
public:
    CHeadlessScope()
    {
        SimWin32_TestReset();
        SimWin32_SelectBackend(SIMWIN32_BACKEND_HEADLESS);
        SimWin32_TestUseVirtualClock(TRUE);
    }
    ~CHeadlessScope()
    {
        SimWin32_TestReset();
        SimWin32_SelectBackend(SIMWIN32_BACKEND_AUTO);
    }
};

/// A framebuffer environment with a window of that client size in RGB565.
inline std::unique_ptr<CGfxEnvWin> MakeEnv(unsigned int uiWidth = 800, unsigned int uiHeight = 480,
                                           unsigned int uiBuffers = 1)
{
    HINSTANCE hInstance = GetModuleHandleW(nullptr);
    return std::unique_ptr<CGfxEnvWin>(new CGfxEnvWin(&hInstance, CGfxEnv::SM_FRAMEBUFFER, CGUICommonEnums::RGB_565,
                                                      uiWidth, uiHeight, uiBuffers, false));
}

/// Ends a frame and hands over its rectangles (the whole surface unless
/// given), as the graphics wrapper's refresh does: they reach the window.
inline void ShowFrame(CGfxEnvWin& rkEnv, const CGUIRect& kRect = CGUIRect())
{
    Zov_TListDoubleLinked<CGUIRect> kRects;
    kRects.AddAtEnd(kRect.IsComprehensive() ? kRect
                                            : CGUIRect(0.0f, 0.0f, static_cast<float>(rkEnv.GetWidth()),
                                                       static_cast<float>(rkEnv.GetHeight())));
    rkEnv.EndOfRefresh();
    rkEnv.RefreshScreen(kRects);
}

/// The window's pixel at (x, y) as 0x00RRGGBB; 0xFFFFFFFF outside.
inline DWORD Pixel(HWND hWnd, int iX, int iY)
{
    DWORD dwRGB = 0;
    return SimWin32_TestClientPixel(hWnd, iX, iY, &dwRGB) ? dwRGB : 0xFFFFFFFFu;
}

/// Dispatches every queued message of the window (at most uiLimit), as a
/// message loop would; the count dispatched.
inline unsigned int DrainMessages(HWND hWnd, unsigned int uiLimit = 100)
{
    unsigned int n = 0;
    MSG kMessage;
    while (n < uiLimit && PeekMessageW(&kMessage, hWnd, 0, 0, PM_REMOVE))
    {
        DispatchMessageW(&kMessage);
        ++n;
    }
    return n;
}

} // namespace DesktopTest

#endif
