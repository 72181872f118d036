// The SDL back end of the stand-in's windows: a real window that shows the
// client pixels the core keeps, and the user's keys, text, mouse, wheel and
// touch turned into the messages Windows would queue. Built without SDL, it
// never starts and every window is headless.
#include "SimWin32Text.h"
#include "SimWin32WindowBackend.h"
#include "SimWin32Window.h"

#include <windows.h>

#ifdef SIMWIN32_HAVE_SDL

#include <SDL.h>

#include <map>

namespace {

int VirtualKeyOf(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return 'A' + (k - SDLK_a);
  if (k >= SDLK_0 && k <= SDLK_9) return '0' + (k - SDLK_0);
  if (k >= SDLK_F1 && k <= SDLK_F12) return VK_F1 + (k - SDLK_F1);
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9) return VK_NUMPAD0 + 1 + (k - SDLK_KP_1);
  switch (k) {
    case SDLK_BACKSPACE: return VK_BACK;
    case SDLK_TAB: return VK_TAB;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return VK_RETURN;
    case SDLK_ESCAPE: return VK_ESCAPE;
    case SDLK_SPACE: return VK_SPACE;
    case SDLK_PAGEUP: return VK_PRIOR;
    case SDLK_PAGEDOWN: return VK_NEXT;
    case SDLK_END: return VK_END;
    case SDLK_HOME: return VK_HOME;
    case SDLK_LEFT: return VK_LEFT;
    case SDLK_UP: return VK_UP;
    case SDLK_RIGHT: return VK_RIGHT;
    case SDLK_DOWN: return VK_DOWN;
    case SDLK_INSERT: return VK_INSERT;
    case SDLK_DELETE: return VK_DELETE;
    case SDLK_KP_0: return VK_NUMPAD0;
    case SDLK_KP_MULTIPLY: return VK_MULTIPLY;
    case SDLK_KP_PLUS: return VK_ADD;
    case SDLK_KP_MINUS: return VK_SUBTRACT;
    case SDLK_KP_PERIOD: return VK_DECIMAL;
    case SDLK_KP_DIVIDE: return VK_DIVIDE;
    case SDLK_EQUALS: return VK_OEM_PLUS;
    case SDLK_COMMA: return VK_OEM_COMMA;
    case SDLK_MINUS: return VK_OEM_MINUS;
    case SDLK_PERIOD: return VK_OEM_PERIOD;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return VK_SHIFT;
    case SDLK_LCTRL:
    case SDLK_RCTRL: return VK_CONTROL;
    case SDLK_LALT:
    case SDLK_RALT: return VK_MENU;
    case SDLK_LGUI: return VK_LWIN;
    case SDLK_RGUI: return VK_RWIN;
    default: return 0;
  }
}

HWND WindowOfId(Uint32 uiWindowID) {
  SDL_Window* pk = SDL_GetWindowFromID(uiWindowID);
  return pk != nullptr ? SimWin32Core::WindowOfBackend(pk) : nullptr;
}

// Where the pointer is, in client coordinates of the SDL window (outside
// its client area when the pointer is): SDL's own coordinates stop at the
// window's edges once the pointer has left it.
void PointerIn(SDL_Window* pkWindow, int& riX, int& riY) {
  int iGlobalX = 0, iGlobalY = 0, iWindowX = 0, iWindowY = 0;
  SDL_GetGlobalMouseState(&iGlobalX, &iGlobalY);
  SDL_GetWindowPosition(pkWindow, &iWindowX, &iWindowY);
  riX = iGlobalX - iWindowX;
  riY = iGlobalY - iWindowY;
}

// The window a mouse event goes to, and its point there. While a window
// holds the capture, the mouse's input goes to it wherever the pointer is,
// as Windows delivers it; SDL reports a button released outside an inactive
// window for no window at all (it captures the mouse only for the window
// with the keyboard focus). Without a capture the event goes to the window
// SDL names, if any.
HWND MouseTarget(Uint32 uiWindowID, int iX, int iY, int& riX, int& riY) {
  HWND hEvent = WindowOfId(uiWindowID);
  HWND hCapture = GetCapture();
  riX = iX;
  riY = iY;
  if (hCapture == nullptr || hCapture == hEvent) return hEvent;
  SDL_Window* pkCapture = static_cast<SDL_Window*>(SimWin32Core::BackendOf(hCapture));
  if (pkCapture == nullptr) return nullptr;
  PointerIn(pkCapture, riX, riY);
  return hCapture;
}

// While a window holds the capture and the pointer is outside it, SDL
// reports no moves (unless it could capture the mouse itself): the window
// gets them as on Windows, one for each new position.
void MovesOfCapturedPointer() {
  static HWND s_hLast = nullptr;
  static int s_iLastX = 0, s_iLastY = 0;
  HWND hCapture = GetCapture();
  SDL_Window* pkCapture = static_cast<SDL_Window*>(SimWin32Core::BackendOf(hCapture));
  if (pkCapture == nullptr || SDL_GetMouseFocus() == pkCapture) {
    s_hLast = nullptr;
    return;
  }
  int x = 0, y = 0;
  PointerIn(pkCapture, x, y);
  if (hCapture == s_hLast && x == s_iLastX && y == s_iLastY) return;
  s_hLast = hCapture;
  s_iLastX = x;
  s_iLastY = y;
  SimWin32_TestMouseMove(hCapture, x, y);
}

// Touch points by SDL finger; the first finger down while none is held is
// the primary pointer.
std::map<SDL_FingerID, UINT>& Fingers() {
  static std::map<SDL_FingerID, UINT> kFingers;
  return kFingers;
}

void Finger(const SDL_TouchFingerEvent& e) {
  HWND h = WindowOfId(e.windowID);
  if (h == nullptr) return;
  RECT r;
  GetClientRect(h, &r);
  const int x = static_cast<int>(e.x * static_cast<float>(r.right));
  const int y = static_cast<int>(e.y * static_cast<float>(r.bottom));
  std::map<SDL_FingerID, UINT>& k = Fingers();
  UINT uiMsg = WM_POINTERUPDATE;
  if (e.type == SDL_FINGERDOWN) {
    uiMsg = WM_POINTERDOWN;
    UINT uiID = 1;
    for (auto& rk : k) uiID = rk.second >= uiID ? rk.second + 1 : uiID;
    k[e.fingerId] = uiID;
  } else if (e.type == SDL_FINGERUP) {
    uiMsg = WM_POINTERUP;
  }
  auto it = k.find(e.fingerId);
  if (it == k.end()) return;
  UINT uiLowest = it->second;
  for (auto& rk : k) uiLowest = rk.second < uiLowest ? rk.second : uiLowest;
  SimWin32_TestPointer(h, uiMsg, it->second, uiLowest == it->second ? TRUE : FALSE, x, y);
  if (e.type == SDL_FINGERUP) k.erase(it);
}

}  // namespace

namespace SimWin32Sdl {

bool StartVideo() {
  static const bool bStarted = [] {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    // SDL stays up until the process ends: shutting it down unloads the
    // display libraries it opened, whose own leftovers the leak check then
    // reports without a name (the session bus's one block stays either way;
    // the program's leak check is told about it, see the entry point).
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // On X11 the window's own shared-memory framebuffer sends only the
    // parts a frame changed; the default there, a texture drawn through
    // OpenGL, draws the whole window for every change (in software where
    // the display has no GPU). A hint the user sets still wins.
    const char* pcDriver = SDL_GetCurrentVideoDriver();
    if (pcDriver != nullptr && SDL_strcmp(pcDriver, "x11") == 0) {
      SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    }
    return true;
  }();
  return bStarted;
}

void* OpenWindow(const std::string& kTitleUTF8, int iWidth, int iHeight, bool bResizable) {
  SDL_Window* pk = SDL_CreateWindow(kTitleUTF8.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                    iWidth > 0 ? iWidth : 1, iHeight > 0 ? iHeight : 1,
                                    bResizable ? SDL_WINDOW_RESIZABLE : 0);
  if (pk == nullptr) return nullptr;
  // A window whose pixels cannot be shown is of no use.
  if (SDL_GetWindowSurface(pk) == nullptr) {
    const std::string kWhy = SDL_GetError();
    SDL_DestroyWindow(pk);
    SDL_SetError("%s", kWhy.c_str());
    return nullptr;
  }
  SDL_StartTextInput();
  return pk;
}

std::string Error() { return SDL_GetError(); }

void CloseWindow(void* pvWindow) { SDL_DestroyWindow(static_cast<SDL_Window*>(pvWindow)); }

void SetTitle(void* pvWindow, const std::string& kTitleUTF8) {
  SDL_SetWindowTitle(static_cast<SDL_Window*>(pvWindow), kTitleUTF8.c_str());
}

void Present(void* pvWindow, const uint32_t* puiPixels, int iWidth, int iHeight, int x, int y, int w, int h) {
  SDL_Window* pkWindow = static_cast<SDL_Window*>(pvWindow);
  SDL_Surface* pkTarget = SDL_GetWindowSurface(pkWindow);
  if (pkTarget == nullptr || puiPixels == nullptr || iWidth <= 0 || iHeight <= 0 || w <= 0 || h <= 0) return;
  SDL_Surface* pkSource = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(puiPixels), iWidth, iHeight, 32,
                                                             iWidth * 4, SDL_PIXELFORMAT_RGB888);
  if (pkSource == nullptr) return;
  // Only the part that changed is converted and sent to the display.
  SDL_Rect kPart = {x, y, w, h};
  SDL_Rect kTarget = kPart;
  SDL_BlitSurface(pkSource, &kPart, pkTarget, &kTarget);
  SDL_FreeSurface(pkSource);
  SDL_UpdateWindowSurfaceRects(pkWindow, &kPart, 1);
}

void CaptureMouse(bool bCapture) { SDL_CaptureMouse(bCapture ? SDL_TRUE : SDL_FALSE); }

void Pump() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT:
        // Ctrl+C or a termination signal when SDL took them over (a
        // program whose entry catches them itself gets none): the program
        // ends as when its windows are closed.
        SimWin32Core::CloseAll();
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        const int vk = VirtualKeyOf(e.key.keysym.sym);
        HWND h = WindowOfId(e.key.windowID);
        if (vk != 0 && h != nullptr) SimWin32_TestKey(h, vk, e.type == SDL_KEYDOWN ? TRUE : FALSE);
        break;
      }
      case SDL_TEXTINPUT: {
        HWND h = WindowOfId(e.text.windowID);
        if (h != nullptr) SimWin32Core::Text(h, SimWin32Text::FromUtf8(e.text.text));
        break;
      }
      case SDL_MOUSEMOTION: {
        int x = 0, y = 0;
        HWND h = MouseTarget(e.motion.windowID, e.motion.x, e.motion.y, x, y);
        if (h != nullptr) SimWin32_TestMouseMove(h, x, y);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        int x = 0, y = 0;
        HWND h = MouseTarget(e.button.windowID, e.button.x, e.button.y, x, y);
        const int vk = e.button.button == SDL_BUTTON_LEFT ? VK_LBUTTON
                                                           : (e.button.button == SDL_BUTTON_RIGHT ? VK_RBUTTON : 0);
        if (h != nullptr && vk != 0) SimWin32_TestMouseButton(h, vk, e.type == SDL_MOUSEBUTTONDOWN ? TRUE : FALSE, x, y);
        break;
      }
      case SDL_MOUSEWHEEL: {
        HWND h = WindowOfId(e.wheel.windowID);
        if (h == nullptr) break;
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        const int iSign = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1 : 1;
        if (e.wheel.y != 0) SimWin32_TestMouseWheel(h, iSign * e.wheel.y * WHEEL_DELTA, FALSE, x, y);
        if (e.wheel.x != 0) SimWin32_TestMouseWheel(h, iSign * e.wheel.x * WHEEL_DELTA, TRUE, x, y);
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION:
        Finger(e.tfinger);
        break;
      case SDL_WINDOWEVENT: {
        HWND h = WindowOfId(e.window.windowID);
        if (h == nullptr) break;
        switch (e.window.event) {
          case SDL_WINDOWEVENT_CLOSE:
            SimWin32_TestClose(h);
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            SimWin32_TestResize(h, e.window.data1, e.window.data2);
            SimWin32Core::Expose(h);
            break;
          case SDL_WINDOWEVENT_MINIMIZED:
            SimWin32_TestResize(h, 0, 0);
            break;
          case SDL_WINDOWEVENT_RESTORED: {
            int w = 0, hh = 0;
            SDL_GetWindowSize(SDL_GetWindowFromID(e.window.windowID), &w, &hh);
            SimWin32_TestResize(h, w, hh);
            SimWin32Core::Expose(h);
            break;
          }
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SHOWN:
            SimWin32Core::Expose(h);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            SimWin32Core::Activate(h, true);
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST:
            SimWin32Core::Activate(h, false);
            break;
          default:
            break;
        }
        break;
      }
      default:
        break;
    }
  }
  MovesOfCapturedPointer();
}

bool GetClipboardText(std::string& kUTF8) {
  if (!SDL_HasClipboardText()) return false;
  char* pc = SDL_GetClipboardText();
  if (pc == nullptr) return false;
  kUTF8 = pc;
  SDL_free(pc);
  return true;
}

void SetClipboardText(const std::string& kUTF8) { SDL_SetClipboardText(kUTF8.c_str()); }

}  // namespace SimWin32Sdl

BOOL SimWin32_TestSdlMouseButton(HWND hWnd, int iVirtualKey, BOOL bDown, int iX, int iY) {
  if (!SimWin32Sdl::StartVideo() || (iVirtualKey != VK_LBUTTON && iVirtualKey != VK_RBUTTON)) return FALSE;
  SDL_Event e = {};
  e.type = bDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  if (hWnd != nullptr) {
    SDL_Window* pk = static_cast<SDL_Window*>(SimWin32Core::BackendOf(hWnd));
    if (pk == nullptr) return FALSE;
    e.button.windowID = SDL_GetWindowID(pk);
  }
  e.button.button = iVirtualKey == VK_LBUTTON ? SDL_BUTTON_LEFT : SDL_BUTTON_RIGHT;
  e.button.state = bDown ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = iX;
  e.button.y = iY;
  return SDL_PushEvent(&e) == 1 ? TRUE : FALSE;
}

#else  // no SDL: every window is headless

namespace SimWin32Sdl {
bool StartVideo() { return false; }
void* OpenWindow(const std::string&, int, int, bool) { return nullptr; }
std::string Error() { return "built without SDL"; }
void CloseWindow(void*) {}
void SetTitle(void*, const std::string&) {}
void Present(void*, const uint32_t*, int, int, int, int, int, int) {}
void CaptureMouse(bool) {}
void Pump() {}
bool GetClipboardText(std::string&) { return false; }
void SetClipboardText(const std::string&) {}
}  // namespace SimWin32Sdl

BOOL SimWin32_TestSdlMouseButton(HWND, int, BOOL, int, int) { return FALSE; }

#endif
