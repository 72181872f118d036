/* Controls of the stand-in's windows for tests (and for a program that wants
 * to say which back end it runs on). The windows themselves are reached
 * through the Windows API in winuser.h and wingdi.h.
 *
 * Two back ends show a window: SDL (a real window with keyboard, text, mouse,
 * wheel and touch input and the system clipboard) and headless (the window is
 * only its client pixels in memory; input comes from the calls below and the
 * clipboard is in memory). A window is created on the back end selected at
 * that moment: by default SDL when a display is there (DISPLAY or
 * WAYLAND_DISPLAY set) and SDL's video starts, headless otherwise. Either way
 * the client pixels are kept in memory, so a test can read what the window
 * shows. */
#ifndef SIM_WIN32_WINDOW_H
#define SIM_WIN32_WINDOW_H

#include "windows.h"

#ifdef __cplusplus
extern "C" {
#endif

enum SimWin32Backend_t {
  SIMWIN32_BACKEND_AUTO = 0,
  SIMWIN32_BACKEND_HEADLESS = 1,
  SIMWIN32_BACKEND_SDL = 2
};

/* The back end of windows created from now on. */
void SimWin32_SelectBackend(int eBackend);
/* The back end a window runs on (SIMWIN32_BACKEND_HEADLESS or _SDL), 0 for
 * no window. */
int SimWin32_WindowBackend(HWND hWnd);
/* "SDL" or "headless". */
const char* SimWin32_WindowBackendName(HWND hWnd);

/* Forgets the keyboard and mouse state, the capture, the clipboard, the
 * queued messages and every timer, and returns to the real clock. Windows
 * stay. */
void SimWin32_TestReset(void);

/* Timers and message times run on a virtual clock that only
 * SimWin32_TestAdvanceClock moves (starting from where the real clock was). */
void SimWin32_TestUseVirtualClock(BOOL bVirtual);
void SimWin32_TestAdvanceClock(DWORD dwMilliseconds);
/* The virtual clock drives the performance counter too, and Sleep moves it
 * instead of waiting, so a whole program runs on time the test controls. */
void SimWin32_TestUseVirtualTime(BOOL bVirtual);
/* pfnHook(pvArg) runs at the start of every PeekMessageW (a message loop's
 * poll), never inside itself; null removes it. A test drives a running
 * program's input, clock and screenshots from it. */
void SimWin32_TestSetPumpHook(void (*pfnHook)(void*), void* pvArg);
/* Text typed as WM_CHAR messages (UTF-8). */
void SimWin32_TestText(HWND hWnd, const char* pcUTF8);
/* Timers set on the window and not killed. */
unsigned SimWin32_TestTimerCount(HWND hWnd);

/* Input, delivered the way Windows delivers it: key state first, then the
 * message posted to the window's queue. Points are client coordinates. */
void SimWin32_TestKey(HWND hWnd, int iVirtualKey, BOOL bDown);
/* A move outside the client area reaches the window only while it holds the
 * capture. */
void SimWin32_TestMouseMove(HWND hWnd, int iX, int iY);
/* iVirtualKey VK_LBUTTON or VK_RBUTTON. */
void SimWin32_TestMouseButton(HWND hWnd, int iVirtualKey, BOOL bDown, int iX, int iY);
/* iDelta in wheel units (WHEEL_DELTA per notch), positive away from the user
 * or to the right. */
void SimWin32_TestMouseWheel(HWND hWnd, int iDelta, BOOL bHorizontal, int iX, int iY);
/* uiMessage WM_POINTERDOWN, WM_POINTERUPDATE or WM_POINTERUP. */
void SimWin32_TestPointer(HWND hWnd, UINT uiMessage, UINT uiPointerID, BOOL bPrimary, int iX, int iY);
/* The user's close button: WM_CLOSE is sent to the window procedure. */
void SimWin32_TestClose(HWND hWnd);
/* The user resizes the client area (0 x 0 minimises the window). */
void SimWin32_TestResize(HWND hWnd, int iClientWidth, int iClientHeight);

/* An SDL mouse button event (iVirtualKey VK_LBUTTON or VK_RBUTTON) put into
 * SDL's queue as SDL reports one, for the next pump to translate: for the
 * SDL window of hWnd, or for no window when hWnd is null (a button released
 * outside a window that does not have the keyboard focus). FALSE when no
 * SDL video runs or hWnd has no SDL window. */
BOOL SimWin32_TestSdlMouseButton(HWND hWnd, int iVirtualKey, BOOL bDown, int iX, int iY);

/* The client pixel at (iX, iY) as 0x00RRGGBB; FALSE outside the window. */
BOOL SimWin32_TestClientPixel(HWND hWnd, int iX, int iY, DWORD* pdwRGB);

/* Another program holds the clipboard open while bLocked is set. */
void SimWin32_TestLockClipboard(BOOL bLocked);
/* Empties the clipboard and puts 8-bit text (CF_TEXT) only on it. */
void SimWin32_TestSetClipboardText8(const char* pcText);

#ifdef __cplusplus
}
#endif

#endif
