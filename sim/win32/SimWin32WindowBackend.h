// Between the stand-in's window core (SimWin32Window.cpp) and its SDL back
// end (SimWin32WindowSDL.cpp). The core keeps every window's client pixels,
// queue, timers and state; a back end only shows the pixels and turns the
// user's input into the core's input calls (the same ones tests use).
#ifndef SIM_WIN32_WINDOW_BACKEND_H
#define SIM_WIN32_WINDOW_BACKEND_H

#include <stdint.h>

#include <string>

#include "windows.h"

namespace SimWin32Sdl {

// True when SDL's video started (once per process; later calls repeat the
// answer). False also when the stand-in was built without SDL.
bool StartVideo();
// A window of that client size that shows pixels; null on failure.
void* OpenWindow(const std::string& kTitleUTF8, int iWidth, int iHeight, bool bResizable);
// Why StartVideo or OpenWindow failed last.
std::string Error();
void CloseWindow(void* pvWindow);
void SetTitle(void* pvWindow, const std::string& kTitleUTF8);
// Shows the part [x, x + w) x [y, y + h) of iWidth x iHeight pixels,
// 0x00RRGGBB, rows of iWidth; the rest of the window keeps what it shows.
void Present(void* pvWindow, const uint32_t* puiPixels, int iWidth, int iHeight, int x, int y, int w, int h);
void CaptureMouse(bool bCapture);
// Turns pending SDL events into input of the windows (GUI thread only).
void Pump();
bool GetClipboardText(std::string& kUTF8);
void SetClipboardText(const std::string& kUTF8);

}  // namespace SimWin32Sdl

namespace SimWin32Core {

// The window behind an SDL window, or null.
HWND WindowOfBackend(void* pvBackendWindow);
// The SDL window of a window, or null (headless, or no window).
void* BackendOf(HWND hWnd);
void Text(HWND hWnd, const std::u16string& kText);
// Under the virtual time of tests: the clock, and a sleep that moves it.
// false (nothing done) on the real clock.
bool VirtualTimeMs(uint64_t* pullMs);
bool VirtualSleep(uint32_t uiMs);
// The window procedure gets WM_ACTIVATE.
void Activate(HWND hWnd, bool bActive);
// Every window shown by a back end gets WM_CLOSE.
void CloseAll();
// The window must be shown again (its pixels were lost).
void Expose(HWND hWnd);

}  // namespace SimWin32Core

#endif
