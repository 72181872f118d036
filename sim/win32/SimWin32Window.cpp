// Windows stand-in: windows, the message queue, timers, keyboard and mouse
// state, the cursor, device contexts, DIB sections with block transfers, the
// clipboard and global memory, with the results Windows gives. Every window
// keeps its client pixels in memory; the SDL back end (SimWin32WindowSDL.cpp)
// shows them and feeds the user's input in, the headless back end leaves both
// to tests (SimWin32Window.h).
#include "SimWin32Window.h"

#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include <algorithm>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "SimColour.h"
#include "SimHostMemory.h"
#include "SimWin32Resources.h"
#include "SimWin32Text.h"
#include "SimWin32WindowBackend.h"

namespace {

enum ObjectKind { KIND_WINDOW, KIND_DC, KIND_BITMAP, KIND_BRUSH, KIND_GLOBAL, KIND_GLRC, KIND_CURSOR, KIND_ICON };

// Windows' smallest timer period: shorter ones are raised to it.
const UINT kTimerMinimum = 10;
// Larger surfaces or memory blocks are refused, as a real system would run out.
const uint64_t kMaxBytes = 1ull << 30;

// The stand-in's records, pixels and tables are the system's memory, not the
// program's (SimHostMemory.h).
struct Window : SimHostObject {
  WNDPROC pfnProc = nullptr;
  SimHostU16String kTitle;
  DWORD dwStyle = 0;
  // Moved only by width and height changes here; the client area sits inside it offset by
  // FrameOf's edges.
  RECT kRect = {0, 0, 0, 0};  // outer rectangle, screen coordinates
  int iClientWidth = 0;
  // Stays at the last size while minimised; GetClientRect reports 0 x 0 instead.
  int iClientHeight = 0;
  bool bMinimized = false;
  bool bVisible = false;
  // Always iClientWidth * iClientHeight entries; window DCs draw into it and Present shows it.
  SimHostVector<uint32_t> kPixels;  // client area, 0x00RRGGBB, top-down
  bool bUpdate = false;
  // Bounding box of everything invalidated, in client pixels; meaningful only while bUpdate is
  // set.
  RECT kUpdate = {0, 0, 0, 0};
  // The back end chosen when the window was created; it never changes afterwards.
  int iBackend = SIMWIN32_BACKEND_HEADLESS;
  void* pvSdl = nullptr;
};

struct Bitmap : SimHostObject {
  // These defaults describe the shared one-pixel 32-bit stock bitmap that CreateCompatibleDC
  // selects.
  int iWidth = 1;
  int iHeight = 1;
  bool bTopDown = true;
  int iBitCount = 32;
  // Bytes per row, rounded up to a multiple of 4 by CreateDIBSection.
  int iStride = 4;
  // Red, green and blue masks, read for 16- and 32-bit pixels only.
  uint32_t auiMasks[3] = {0xFF0000u, 0x00FF00u, 0x0000FFu};
  RGBQUAD akPalette[256];
  unsigned uiPaletteSize = 0;
  // Owned and freed by DeleteObject, except for the stock bitmap, whose pixel is static.
  uint8_t* pubBits = nullptr;
  // The memory DC holding this bitmap. SelectObject refuses it to a second DC and DeleteObject
  // refuses to free it while it is set; the stock bitmap never sets it.
  HDC hSelectedInto = nullptr;
  bool bStock = false;
};

struct Dc : SimHostObject {
  HWND hWindow = nullptr;  // window DC; null for a memory DC
  // Only memory DCs select bitmaps; a window DC draws into its window's pixels instead.
  Bitmap* pkSelected = nullptr;
  // Set to 1 by SetPixelFormat; SwapBuffers and wglCreateContext require it to be set on that same
  // DC.
  int iPixelFormat = 0;
};

struct Global : SimHostObject {
  SimHostVector<uint8_t> kBytes;
  // Lock count from GlobalLock and GlobalUnlock; nothing else reads it.
  unsigned uiLocks = 0;
};

struct Timer {
  HWND hWnd;
  UINT_PTR uiID;
  UINT uiElapse;
  // Due time on NowMs's clock; set to now plus the period each time the timer's message is
  // removed.
  uint64_t ullDue;
  // Carried in the WM_TIMER lParam, so DispatchMessageW calls it instead of the window procedure.
  TIMERPROC pfnProc;
};

struct WndClass {
  SimHostU16String kName;
  WNDPROC pfnProc;
  HICON hIcon;
  HICON hIconSm;
};

struct State : SimHostObject {
  // Recursive because locked functions call other locked ones, for example BeginPaint calling
  // GetDC.
  std::recursive_mutex kMutex;
  SimHostHashMap<const void*, ObjectKind> kObjects;
  SimHostVector<WndClass> kClasses;
  SimHostVector<Window*> kWindows;
  // Posted messages only; WM_QUIT, WM_PAINT and WM_TIMER are produced by PeekMessageW from flags
  // and timers instead of being queued.
  std::deque<MSG, SimHostAllocator<MSG>> kQueue;
  bool bQuit = false;
  int iQuitCode = 0;
  SimHostVector<Timer> kTimers;
  // Bit 0x80 set means down; nothing sets a toggle bit.
  BYTE aubKeys[256] = {};
  POINT kCursor = {0, 0};
  HWND hCapture = nullptr;
  HWND hActive = nullptr;
  HCURSOR hCursor = nullptr;
  // When set, NowMs, and so message times and timer due times, reads ullVirtualMs and moves only
  // when a test advances it.
  bool bVirtualClock = false;
  // The virtual clock also drives the performance counter, and Sleep moves
  // it instead of waiting.
  bool bVirtualTime = false;
  uint64_t ullVirtualMs = 0;
  // Called when a message is asked for (not while it runs).
  void (*pfnPumpHook)(void*) = nullptr;
  void* pvPumpHookArg = nullptr;
  // Stops a hook that itself calls PeekMessageW from being called again inside itself.
  bool bInPumpHook = false;
  int iSelectedBackend = SIMWIN32_BACKEND_AUTO;
  // Windows shown through SDL. While any exist, PeekMessageW pumps SDL and the clipboard uses the
  // desktop's clipboard.
  unsigned uiSdlWindows = 0;
  bool bClipOpen = false;
  bool bClipLocked = false;
  bool bClipChanged = false;
  SimHostMap<UINT, HGLOBAL> kClipData;
  // One-pixel bitmap shared by every new memory DC; never freed.
  Bitmap kStockBitmap;
  int iStockBrush = 0;
  // The arrow cursor's handle is this field's address; its value is unused.
  int iArrowCursor = 0;
};

// Lazily built on first use; every global of this file lives here.
State& S() {
  // Never destroyed: other threads may still set timers while the process ends.
  static State* pkState = new State();
  return *pkState;
}

typedef std::lock_guard<std::recursive_mutex> Lock;

// Succeeds only for a live handle of the given kind. For example, passing a DC as a window gives
// null.
template <class T>
T* As(const void* pvHandle, ObjectKind eKind) {
  State& s = S();
  auto it = s.kObjects.find(pvHandle);
  return (it != s.kObjects.end() && it->second == eKind) ? static_cast<T*>(const_cast<void*>(pvHandle)) : nullptr;
}

Window* AsWindow(HWND h) { return As<Window>(h, KIND_WINDOW); }
Dc* AsDc(HDC h) { return As<Dc>(h, KIND_DC); }
Bitmap* AsBitmap(const void* h) { return As<Bitmap>(h, KIND_BITMAP); }
Global* AsGlobal(HGLOBAL h) { return As<Global>(h, KIND_GLOBAL); }

// Monotonic, so it never steps back when the wall clock is changed.
uint64_t RealMs() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000u + static_cast<uint64_t>(ts.tv_nsec) / 1000000u;
}

uint64_t NowMs() {
  State& s = S();
  return s.bVirtualClock ? s.ullVirtualMs : RealMs();
}

// The non-client edges a style adds around the client area.
void FrameOf(DWORD dwStyle, LONG& l, LONG& t, LONG& r, LONG& b) {
  // WS_CAPTION is two style bits: either one alone gives a thin 3-pixel edge, and the 23-pixel
  // caption comes only with both. For example, WS_OVERLAPPEDWINDOW has a thick frame: 8 on the
  // left, right and bottom, and 31 on top.
  const LONG lBorder = (dwStyle & WS_THICKFRAME) ? 8 : ((dwStyle & WS_CAPTION) ? 3 : 0);
  const LONG lCaption = ((dwStyle & WS_CAPTION) == WS_CAPTION) ? 23 : 0;
  l = r = b = lBorder;
  t = lBorder + lCaption;
}

POINT ClientOrigin(const Window& w) {
  LONG l, t, r, b;
  FrameOf(w.dwStyle, l, t, r, b);
  POINT p = {w.kRect.left + l, w.kRect.top + t};
  return p;
}

// The result is kept even when conversion stops at an unpaired surrogate, so the text then ends
// there.
template <class String>
std::string ToUtf8(const String& k) {
  std::string kOut;
  SimWin32Text::ToUtf8(k.data(), k.size(), kOut);
  return kOut;
}

using SimWin32Text::FromUtf8;

SimHostU16String FromWide(LPCWSTR p) {
  SimHostU16String k;
  // Values up to 0xFFFF are integer resource or atom values rather than strings, and give an empty
  // name.
  if (p != nullptr && reinterpret_cast<uintptr_t>(p) > 0xFFFF) {
    for (; *p != 0; ++p) k += static_cast<char16_t>(*p);
  }
  return k;
}

// The procedure is copied under the lock and called without it, so the procedure may call anything
// here and may even destroy the window. An unknown window gets 0 and no call.
LRESULT Send(HWND hWnd, UINT uiMsg, WPARAM w, LPARAM l) {
  WNDPROC pfn = nullptr;
  {
    Lock kLock(S().kMutex);
    Window* pk = AsWindow(hWnd);
    if (pk == nullptr) return 0;
    pfn = pk->pfnProc;
  }
  return pfn != nullptr ? pfn(hWnd, uiMsg, w, l) : 0;
}

// Callers hold the lock. Time and cursor position are stamped when the message is posted, not when
// it is read.
void Post(HWND hWnd, UINT uiMsg, WPARAM w, LPARAM l, bool bFront = false) {
  State& s = S();
  MSG m;
  m.hwnd = hWnd;
  m.message = uiMsg;
  m.wParam = w;
  m.lParam = l;
  m.time = static_cast<DWORD>(NowMs());
  m.pt = s.kCursor;
  if (bFront) {
    s.kQueue.push_front(m);
  } else {
    s.kQueue.push_back(m);
  }
}

void InvalidateAll(Window& w) {
  w.bUpdate = true;
  w.kUpdate = {0, 0, w.iClientWidth, w.iClientHeight};
}

// The window shows its pixels in [x, x + cx) x [y, y + cy), or all of them.
void Present(Window& w, int x, int y, int cx, int cy) {
  // Headless windows show nothing; their pixels are read by tests.
  if (w.pvSdl != nullptr) SimWin32Sdl::Present(w.pvSdl, w.kPixels.data(), w.iClientWidth, w.iClientHeight, x, y, cx, cy);
}

void Present(Window& w) { Present(w, 0, 0, w.iClientWidth, w.iClientHeight); }

WPARAM MouseKeyFlags() {
  const State& s = S();
  WPARAM w = 0;
  if (s.aubKeys[VK_LBUTTON] & 0x80) w |= MK_LBUTTON;
  if (s.aubKeys[VK_RBUTTON] & 0x80) w |= MK_RBUTTON;
  if (s.aubKeys[VK_SHIFT] & 0x80) w |= MK_SHIFT;
  if (s.aubKeys[VK_CONTROL] & 0x80) w |= MK_CONTROL;
  return w;
}

// Each coordinate is cut to 16 bits; a negative one becomes its two's complement word, which
// GET_X_LPARAM and GET_Y_LPARAM read back as negative.
LPARAM PointParam(LONG x, LONG y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

// --- pixels --------------------------------------------------------------------

struct Surface {
  uint8_t* pubBits;
  int iWidth;
  int iHeight;
  int iStride;
  bool bTopDown;
  int iBitCount;
  const uint32_t* puiMasks;
  const RGBQUAD* pkPalette;
  unsigned uiPaletteSize;
  // Set only for a window's own pixels, so BitBlt knows to show what it drew there.
  Window* pkWindow;
};

const uint32_t kWindowMasks[3] = {0xFF0000u, 0x00FF00u, 0x0000FFu};

// Fails for a window that no longer exists, a memory DC with nothing selected, or a bitmap without
// bits.
bool SurfaceOf(Dc* pkDc, Surface& kOut) {
  if (pkDc == nullptr) return false;
  if (pkDc->hWindow != nullptr) {
    Window* pkW = AsWindow(pkDc->hWindow);
    if (pkW == nullptr) return false;
    kOut = {reinterpret_cast<uint8_t*>(pkW->kPixels.data()), pkW->iClientWidth, pkW->iClientHeight,
            pkW->iClientWidth * 4, true, 32, kWindowMasks, nullptr, 0, pkW};
    return true;
  }
  Bitmap* pkB = pkDc->pkSelected;
  if (pkB == nullptr) return false;
  kOut = {pkB->pubBits, pkB->iWidth, pkB->iHeight, pkB->iStride, pkB->bTopDown, pkB->iBitCount,
          pkB->auiMasks, pkB->akPalette, pkB->uiPaletteSize, nullptr};
  return kOut.pubBits != nullptr;
}

uint8_t* RowOf(const Surface& s, int y) {
  // Bottom-up bitmaps store the last row first. For example, with height 10, row y = 0 is stored
  // row 9.
  const int iRow = s.bTopDown ? y : s.iHeight - 1 - y;
  return s.pubBits + static_cast<size_t>(iRow) * static_cast<size_t>(s.iStride);
}

// Number of trailing zero bits; 0 for an empty mask.
int ShiftOf(uint32_t m) {
  int i = 0;
  while (m != 0 && (m & 1u) == 0) {
    m >>= 1;
    ++i;
  }
  return i;
}

// A channel under a mask to 8 bits, as both stand-ins widen channels.
uint32_t Expand(uint32_t v, uint32_t uiMask) {
  if (uiMask == 0) return 0;
  // For example, the mask 0x7C00 gives shift 10, maximum 0x1F and 5 bits.
  const uint32_t uiMax = uiMask >> ShiftOf(uiMask);
  unsigned uiBits = 0;
  while ((uiMax >> uiBits) != 0) ++uiBits;
  return SimWidenChannel((v & uiMask) >> ShiftOf(uiMask), uiBits);
}

uint32_t Reduce(uint32_t c, uint32_t uiMask) {
  if (uiMask == 0) return 0;
  const uint32_t uiMax = uiMask >> ShiftOf(uiMask);
  // Rounds to the nearest step. For example, with the mask 0x7C00, 128 gives (128 * 31 + 127) /
  // 255 = 16, stored at bit 10.
  return ((c * uiMax + 127u) / 255u) << ShiftOf(uiMask);
}

uint32_t ReadRGB(const Surface& s, const uint8_t* pubRow, int x) {
  uint32_t v = 0;
  switch (s.iBitCount) {
    case 8: {
      const unsigned i = pubRow[x];
      // An index beyond the palette reads as black.
      if (i >= s.uiPaletteSize) return 0;
      const RGBQUAD& q = s.pkPalette[i];
      return (static_cast<uint32_t>(q.rgbRed) << 16) | (static_cast<uint32_t>(q.rgbGreen) << 8) | q.rgbBlue;
    }
    case 16:
      v = static_cast<uint32_t>(pubRow[2 * x]) | (static_cast<uint32_t>(pubRow[2 * x + 1]) << 8);
      break;
    // 24-bit pixels are stored blue, green, red and ignore the masks.
    case 24:
      return (static_cast<uint32_t>(pubRow[3 * x + 2]) << 16) | (static_cast<uint32_t>(pubRow[3 * x + 1]) << 8) |
             pubRow[3 * x];
    default:
      // 32-bit pixels are read in host byte order and then picked apart by the masks.
      memcpy(&v, pubRow + 4 * x, 4);
      break;
  }
  return (Expand(v, s.puiMasks[0]) << 16) | (Expand(v, s.puiMasks[1]) << 8) | Expand(v, s.puiMasks[2]);
}

void WriteRGB(const Surface& s, uint8_t* pubRow, int x, uint32_t rgb) {
  const uint32_t r = (rgb >> 16) & 0xFF, g = (rgb >> 8) & 0xFF, b = rgb & 0xFF;
  switch (s.iBitCount) {
    case 8: {
      // Nearest palette entry by squared RGB distance, the first entry winning a tie; with an
      // empty palette, index 0 is written.
      unsigned uiBest = 0;
      int iBest = 1 << 30;
      for (unsigned i = 0; i < s.uiPaletteSize; ++i) {
        const RGBQUAD& q = s.pkPalette[i];
        const int dr = q.rgbRed - static_cast<int>(r), dg = q.rgbGreen - static_cast<int>(g),
                  db = q.rgbBlue - static_cast<int>(b);
        const int d = dr * dr + dg * dg + db * db;
        if (d < iBest) {
          iBest = d;
          uiBest = i;
        }
      }
      pubRow[x] = static_cast<uint8_t>(uiBest);
      return;
    }
    case 24:
      pubRow[3 * x] = static_cast<uint8_t>(b);
      pubRow[3 * x + 1] = static_cast<uint8_t>(g);
      pubRow[3 * x + 2] = static_cast<uint8_t>(r);
      return;
    default:
      break;
  }
  const uint32_t v = Reduce(r, s.puiMasks[0]) | Reduce(g, s.puiMasks[1]) | Reduce(b, s.puiMasks[2]);
  if (s.iBitCount == 16) {
    pubRow[2 * x] = static_cast<uint8_t>(v);
    pubRow[2 * x + 1] = static_cast<uint8_t>(v >> 8);
  } else {
    memcpy(pubRow + 4 * x, &v, 4);
  }
}

// Every 16-bit pixel of a mask set widened once: a whole-screen copy would
// otherwise work out each channel's shift and width for every pixel. Called
// under the stand-in's lock, which guards the cache.
const uint32_t* Widened16(const uint32_t* puiMasks) {
  static uint32_t s_auiMasks[3] = {0, 0, 0};
  static SimHostVector<uint32_t> s_kTable;
  // Rebuilt whenever the masks differ from the last ones used, so alternating two 16-bit formats
  // rebuilds it each time.
  if (s_kTable.empty() || memcmp(s_auiMasks, puiMasks, sizeof s_auiMasks) != 0) {
    s_kTable.resize(65536);
    for (uint32_t v = 0; v < 65536; ++v) {
      s_kTable[v] = (Expand(v, puiMasks[0]) << 16) | (Expand(v, puiMasks[1]) << 8) | Expand(v, puiMasks[2]);
    }
    memcpy(s_auiMasks, puiMasks, sizeof s_auiMasks);
  }
  return s_kTable.data();
}

// Converts one row of cx pixels; 16-bit sources into 0x00RRGGBB surfaces
// (the window's own format) take the table, every other pair the general
// per-pixel path, with the same results.
void ConvertRow(const Surface& d, uint8_t* pubD, int x, const Surface& s, const uint8_t* pubS, int x1, int cx) {
  // Only a destination with the window's own masks may take the table, since the table yields
  // exactly that layout.
  if (s.iBitCount == 16 && d.iBitCount == 32 && memcmp(d.puiMasks, kWindowMasks, sizeof kWindowMasks) == 0) {
    const uint32_t* puiTable = Widened16(s.puiMasks);
    for (int i = 0; i < cx; ++i) {
      const uint8_t* pub = pubS + 2 * static_cast<size_t>(x1 + i);
      const uint32_t v = puiTable[static_cast<uint32_t>(pub[0]) | (static_cast<uint32_t>(pub[1]) << 8)];
      memcpy(pubD + 4 * static_cast<size_t>(x + i), &v, 4);
    }
    return;
  }
  for (int i = 0; i < cx; ++i) WriteRGB(d, pubD, x + i, ReadRGB(s, pubS, x1 + i));
}

// Decides whether BitBlt can copy raw bytes: same depth and, for 8-bit, an identical palette; for
// 16 and 32 bits, identical masks.
bool SameFormat(const Surface& a, const Surface& b) {
  if (a.iBitCount != b.iBitCount) return false;
  if (a.iBitCount == 8) {
    return a.uiPaletteSize == b.uiPaletteSize &&
           memcmp(a.pkPalette, b.pkPalette, a.uiPaletteSize * sizeof(RGBQUAD)) == 0;
  }
  // 24-bit surfaces have a single fixed layout.
  if (a.iBitCount == 24) return true;
  return memcmp(a.puiMasks, b.puiMasks, 3 * sizeof(uint32_t)) == 0;
}

// --- input ---------------------------------------------------------------------

void InjectKey(HWND hWnd, int iVk, bool bDown) {
  State& s = S();
  // Key codes outside 1 to 255 are ignored entirely.
  if (iVk <= 0 || iVk > 255) return;
  const bool bWasDown = (s.aubKeys[iVk] & 0x80) != 0;
  // The key state changes even when the window is invalid, so GetKeyState still follows injected
  // keys.
  s.aubKeys[iVk] = bDown ? 0x80 : 0;
  if (AsWindow(hWnd) == nullptr) return;
  // Counting the key itself makes Alt's own press and release system keys, although its state bit
  // was just cleared on release.
  const bool bAlt = (s.aubKeys[VK_MENU] & 0x80) != 0 || iVk == VK_MENU;
  const bool bCtrl = (s.aubKeys[VK_CONTROL] & 0x80) != 0;
  // Alt without Control makes the key a system key, as Windows does.
  const bool bSys = bAlt && !bCtrl;
  const UINT uiMsg = bDown ? (bSys ? WM_SYSKEYDOWN : WM_KEYDOWN) : (bSys ? WM_SYSKEYUP : WM_KEYUP);
  // Repeat count 1. Bit 29 marks Alt, bit 30 a key that was already down (so a second press
  // without release repeats), and bit 31 a release.
  LPARAM l = 1;
  if (bSys) l |= 1L << 29;
  if (!bDown || bWasDown) l |= 1L << 30;
  if (!bDown) l |= static_cast<LPARAM>(1u << 31);
  Post(hWnd, uiMsg, static_cast<WPARAM>(iVk), l);
}

void InjectMove(HWND hWnd, int x, int y) {
  State& s = S();
  Window* pk = AsWindow(hWnd);
  if (pk == nullptr) return;
  const POINT o = ClientOrigin(*pk);
  // The cursor is kept in screen coordinates, from the client origin plus the point.
  s.kCursor = {o.x + x, o.y + y};
  const bool bInside = x >= 0 && y >= 0 && x < pk->iClientWidth && y < pk->iClientHeight;
  // Moves outside the client area reach the window only while it holds the capture.
  if (bInside || s.hCapture == hWnd) Post(hWnd, WM_MOUSEMOVE, MouseKeyFlags(), PointParam(x, y));
}

void InjectButton(HWND hWnd, int iVk, bool bDown, int x, int y) {
  State& s = S();
  Window* pk = AsWindow(hWnd);
  if (pk == nullptr || (iVk != VK_LBUTTON && iVk != VK_RBUTTON)) return;
  const POINT o = ClientOrigin(*pk);
  s.kCursor = {o.x + x, o.y + y};
  // Set before MouseKeyFlags, so a press carries its own button flag and a release does not.
  s.aubKeys[iVk] = bDown ? 0x80 : 0;
  UINT uiMsg;
  if (iVk == VK_LBUTTON) {
    uiMsg = bDown ? WM_LBUTTONDOWN : WM_LBUTTONUP;
  } else {
    uiMsg = bDown ? WM_RBUTTONDOWN : WM_RBUTTONUP;
  }
  Post(hWnd, uiMsg, MouseKeyFlags(), PointParam(x, y));
}

void InjectWheel(HWND hWnd, int iDelta, bool bHorizontal, int x, int y) {
  State& s = S();
  Window* pk = AsWindow(hWnd);
  if (pk == nullptr) return;
  const POINT o = ClientOrigin(*pk);
  s.kCursor = {o.x + x, o.y + y};
  // The delta goes in the high word. Unlike the button messages, the point is in screen
  // coordinates, as Windows gives wheel messages.
  Post(hWnd, bHorizontal ? WM_MOUSEHWHEEL : WM_MOUSEWHEEL,
       MAKEWPARAM(static_cast<WORD>(MouseKeyFlags()), static_cast<WORD>(static_cast<short>(iDelta))),
       PointParam(s.kCursor.x, s.kCursor.y));
}

void InjectPointer(HWND hWnd, UINT uiMsg, UINT uiID, bool bPrimary, int x, int y) {
  Window* pk = AsWindow(hWnd);
  if (pk == nullptr) return;
  const POINT o = ClientOrigin(*pk);
  DWORD dwFlags = bPrimary ? POINTER_MESSAGE_FLAG_PRIMARY : 0;
  // Every pointer message except WM_POINTERUP is marked in contact, and only WM_POINTERDOWN is
  // marked new.
  if (uiMsg != WM_POINTERUP) dwFlags |= POINTER_MESSAGE_FLAG_INCONTACT;
  if (uiMsg == WM_POINTERDOWN) dwFlags |= POINTER_MESSAGE_FLAG_NEW;
  // Pointer points are in screen coordinates.
  Post(hWnd, uiMsg, MAKEWPARAM(static_cast<WORD>(uiID), static_cast<WORD>(dwFlags)), PointParam(o.x + x, o.y + y));
}

void ResizeClient(HWND hWnd, int iWidth, int iHeight) {
  WINDOWPOS kPos = {};
  {
    Lock kLock(S().kMutex);
    Window* pk = AsWindow(hWnd);
    // Negative or oversized sizes change nothing and send no message.
    if (pk == nullptr || iWidth < 0 || iHeight < 0 ||
        static_cast<uint64_t>(iWidth) * static_cast<uint64_t>(iHeight) * 4u > kMaxBytes)
      return;
    kPos.hwnd = hWnd;
    kPos.flags = SWP_NOMOVE;
    // A 0 x 0 size means minimised: the size and pixels are kept, and DefWindowProcW reports
    // SIZE_MINIMIZED with 0 x 0.
    if (iWidth == 0 && iHeight == 0) {
      pk->bMinimized = true;
    } else {
      LONG l, t, r, b;
      FrameOf(pk->dwStyle, l, t, r, b);
      pk->bMinimized = false;
      pk->iClientWidth = iWidth;
      pk->iClientHeight = iHeight;
      // Resizing clears the client area to black; the whole window is then invalidated so the
      // program repaints it.
      pk->kPixels.assign(static_cast<size_t>(iWidth) * static_cast<size_t>(iHeight), 0u);
      pk->kRect.right = pk->kRect.left + l + iWidth + r;
      pk->kRect.bottom = pk->kRect.top + t + iHeight + b;
      kPos.x = pk->kRect.left;
      kPos.y = pk->kRect.top;
      kPos.cx = pk->kRect.right - pk->kRect.left;
      kPos.cy = pk->kRect.bottom - pk->kRect.top;
      InvalidateAll(*pk);
    }
  }
  // Sent after the lock is released; DefWindowProcW turns it into WM_SIZE.
  Send(hWnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&kPos));
}

// SIMWIN32_BACKGROUND=1: the program runs while another one keeps the
// keyboard focus, so the windows it shows are not activated (Windows then
// only flashes their taskbar buttons); none is active until the user
// activates one (an SDL window that gains the focus).
bool ShownInBackground() {
  const char* pc = getenv("SIMWIN32_BACKGROUND");
  return pc != nullptr && strcmp(pc, "1") == 0;
}

void ShowState(HWND hWnd, bool bShow) {
  const bool bActivate = bShow && !ShownInBackground();
  WINDOWPOS kPos = {};
  {
    Lock kLock(S().kMutex);
    Window* pk = AsWindow(hWnd);
    // Showing a shown window, or hiding a hidden one, sends nothing.
    if (pk == nullptr || pk->bVisible == bShow) return;
    pk->bVisible = bShow;
    kPos = {hWnd, nullptr, pk->kRect.left, pk->kRect.top, pk->kRect.right - pk->kRect.left,
            pk->kRect.bottom - pk->kRect.top,
            static_cast<UINT>(SWP_NOMOVE | SWP_NOSIZE | (bShow ? SWP_SHOWWINDOW : SWP_HIDEWINDOW))};
    // The full invalidation makes the next PeekMessageW produce WM_PAINT.
    if (bShow) InvalidateAll(*pk);
    if (bActivate) S().hActive = hWnd;
  }
  // Sent without the lock, so the procedure can call back in.
  Send(hWnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&kPos));
  if (bActivate) Send(hWnd, WM_ACTIVATE, WA_ACTIVE, 0);
}

// A brush or a rendering context: a handle with nothing behind it.
int* NewHostHandle() {
  // Freed with std::free by DeleteObject or wglDeleteContext.
  int* pi = static_cast<int*>(std::malloc(sizeof(int)));
  if (pi == nullptr) throw std::bad_alloc();
  *pi = 0;
  return pi;
}

HGLOBAL NewGlobal(size_t tBytes) {
  // Zero bytes are allowed, but GlobalLock gives null for such a block. Callers hold the lock.
  if (tBytes > kMaxBytes) return nullptr;
  Global* pk = new Global();
  pk->kBytes.assign(tBytes, 0);
  S().kObjects[pk] = KIND_GLOBAL;
  return pk;
}

void FreeGlobal(HGLOBAL h) {
  Global* pk = AsGlobal(h);
  if (pk == nullptr) return;
  // Removed from the table first, so the freed address no longer passes As.
  S().kObjects.erase(pk);
  delete pk;
}

void ClearClipboardData() {
  State& s = S();
  // The clipboard owns every handle it holds.
  for (auto& rk : s.kClipData) FreeGlobal(rk.second);
  s.kClipData.clear();
}

}  // namespace

// --- what the SDL back end calls -----------------------------------------------

namespace SimWin32Core {

HWND WindowOfBackend(void* pvBackendWindow) {
  Lock kLock(S().kMutex);
  // Linear search over all windows.
  for (Window* pk : S().kWindows) {
    if (pk->pvSdl == pvBackendWindow) return reinterpret_cast<HWND>(pk);
  }
  return nullptr;
}

void* BackendOf(HWND hWnd) {
  Lock kLock(S().kMutex);
  Window* pk = AsWindow(hWnd);
  return pk != nullptr ? pk->pvSdl : nullptr;
}

bool VirtualTimeMs(uint64_t* pullMs) {
  Lock kLock(S().kMutex);
  // Only full virtual time answers; a merely virtual clock leaves the host's timing alone.
  if (!S().bVirtualTime) return false;
  *pullMs = S().ullVirtualMs;
  return true;
}

bool VirtualSleep(uint32_t uiMs) {
  Lock kLock(S().kMutex);
  if (!S().bVirtualTime) return false;
  S().ullVirtualMs += uiMs;
  return true;
}

// WM_CLOSE goes only to SDL windows, after the lock is released, because a procedure that destroys
// its window changes kWindows.
void CloseAll() {
  std::vector<HWND> kShown;
  {
    Lock kLock(S().kMutex);
    for (Window* pk : S().kWindows) {
      if (pk->pvSdl != nullptr) kShown.push_back(reinterpret_cast<HWND>(pk));
    }
  }
  for (HWND h : kShown) SimWin32_TestClose(h);
}

void Text(HWND hWnd, const std::u16string& kText) {
  Lock kLock(S().kMutex);
  if (AsWindow(hWnd) == nullptr) return;
  // One WM_CHAR per UTF-16 unit, so a character beyond U+FFFF arrives as two messages, its
  // surrogates in order.
  for (char16_t c : kText) Post(hWnd, WM_CHAR, c, 1);
}

void Activate(HWND hWnd, bool bActive) {
  {
    Lock kLock(S().kMutex);
    if (AsWindow(hWnd) == nullptr) return;
    // Deactivating clears the active window only if it was this one.
    if (bActive) {
      S().hActive = hWnd;
    } else if (S().hActive == hWnd) {
      S().hActive = nullptr;
    }
  }
  Send(hWnd, WM_ACTIVATE, bActive ? WA_ACTIVE : WA_INACTIVE, 0);
}

void Expose(HWND hWnd) {
  Lock kLock(S().kMutex);
  Window* pk = AsWindow(hWnd);
  if (pk == nullptr) return;
  InvalidateAll(*pk);
  // Redraws at once from the pixels already held and also asks the program for a full repaint.
  Present(*pk);
}

}  // namespace SimWin32Core

extern "C" {

// --- controls ------------------------------------------------------------------

void SimWin32_SelectBackend(int eBackend) {
  Lock kLock(S().kMutex);
  // Read by CreateWindowExW only, so windows already open keep their back end.
  S().iSelectedBackend = eBackend;
}

int SimWin32_WindowBackend(HWND hWnd) {
  Lock kLock(S().kMutex);
  Window* pk = AsWindow(hWnd);
  return pk == nullptr ? 0 : pk->iBackend;
}

const char* SimWin32_WindowBackendName(HWND hWnd) {
  return SimWin32_WindowBackend(hWnd) == SIMWIN32_BACKEND_SDL ? "SDL" : "headless";
}

void SimWin32_TestReset(void) {
  State& s = S();
  // Windows, classes, handles, the active window and the virtual time value all survive a reset.
  Lock kLock(s.kMutex);
  memset(s.aubKeys, 0, sizeof(s.aubKeys));
  s.kCursor = {0, 0};
  s.hCapture = nullptr;
  s.kQueue.clear();
  s.bQuit = false;
  s.kTimers.clear();
  s.bVirtualClock = false;
  s.bVirtualTime = false;
  s.pfnPumpHook = nullptr;
  s.pvPumpHookArg = nullptr;
  s.bClipOpen = false;
  s.bClipLocked = false;
  s.bClipChanged = false;
  ClearClipboardData();
}

void SimWin32_TestUseVirtualClock(BOOL bVirtual) {
  State& s = S();
  Lock kLock(s.kMutex);
  // Seeding from real time keeps message times from jumping back when switching over; switching
  // off goes back to real time.
  if (bVirtual && !s.bVirtualClock) s.ullVirtualMs = RealMs();
  s.bVirtualClock = bVirtual != FALSE;
}

void SimWin32_TestUseVirtualTime(BOOL bVirtual) {
  State& s = S();
  Lock kLock(s.kMutex);
  // Turning virtual time on also makes the clock virtual, and turning it off leaves the clock
  // virtual.
  if (bVirtual && !s.bVirtualClock) s.ullVirtualMs = RealMs();
  s.bVirtualClock = s.bVirtualClock || bVirtual != FALSE;
  s.bVirtualTime = bVirtual != FALSE;
}

// Called from PeekMessageW, without the lock, before each look at the queue.
void SimWin32_TestSetPumpHook(void (*pfnHook)(void*), void* pvArg) {
  State& s = S();
  Lock kLock(s.kMutex);
  s.pfnPumpHook = pfnHook;
  s.pvPumpHookArg = pvArg;
}

void SimWin32_TestAdvanceClock(DWORD dwMilliseconds) {
  Lock kLock(S().kMutex);
  // Moves the value even while the clock is real. Enabling the virtual clock afterwards reseeds it
  // from real time.
  S().ullVirtualMs += dwMilliseconds;
}

unsigned SimWin32_TestTimerCount(HWND hWnd) {
  Lock kLock(S().kMutex);
  unsigned n = 0;
  for (const Timer& t : S().kTimers) n += t.hWnd == hWnd ? 1u : 0u;
  return n;
}

void SimWin32_TestText(HWND hWnd, const char* pcUTF8) {
  if (pcUTF8 != nullptr) SimWin32Core::Text(hWnd, SimWin32Text::FromUtf8(pcUTF8));
}

void SimWin32_TestKey(HWND hWnd, int iVirtualKey, BOOL bDown) {
  Lock kLock(S().kMutex);
  InjectKey(hWnd, iVirtualKey, bDown != FALSE);
}

void SimWin32_TestMouseMove(HWND hWnd, int iX, int iY) {
  Lock kLock(S().kMutex);
  InjectMove(hWnd, iX, iY);
}

void SimWin32_TestMouseButton(HWND hWnd, int iVirtualKey, BOOL bDown, int iX, int iY) {
  Lock kLock(S().kMutex);
  InjectButton(hWnd, iVirtualKey, bDown != FALSE, iX, iY);
}

void SimWin32_TestMouseWheel(HWND hWnd, int iDelta, BOOL bHorizontal, int iX, int iY) {
  Lock kLock(S().kMutex);
  InjectWheel(hWnd, iDelta, bHorizontal != FALSE, iX, iY);
}

void SimWin32_TestPointer(HWND hWnd, UINT uiMessage, UINT uiPointerID, BOOL bPrimary, int iX, int iY) {
  Lock kLock(S().kMutex);
  InjectPointer(hWnd, uiMessage, uiPointerID, bPrimary != FALSE, iX, iY);
}

// Sent directly rather than queued; DefWindowProcW answers it by destroying the window.
void SimWin32_TestClose(HWND hWnd) { Send(hWnd, WM_CLOSE, 0, 0); }

void SimWin32_TestResize(HWND hWnd, int iClientWidth, int iClientHeight) {
  ResizeClient(hWnd, iClientWidth, iClientHeight);
}

BOOL SimWin32_TestClientPixel(HWND hWnd, int iX, int iY, DWORD* pdwRGB) {
  Lock kLock(S().kMutex);
  Window* pk = AsWindow(hWnd);
  // The pixel comes back as 0x00RRGGBB.
  if (pk == nullptr || pdwRGB == nullptr || iX < 0 || iY < 0 || iX >= pk->iClientWidth || iY >= pk->iClientHeight)
    return FALSE;
  *pdwRGB = pk->kPixels[static_cast<size_t>(iY) * static_cast<size_t>(pk->iClientWidth) + static_cast<size_t>(iX)];
  return TRUE;
}

void SimWin32_TestLockClipboard(BOOL bLocked) {
  Lock kLock(S().kMutex);
  // While locked, OpenClipboard fails, as when another program holds the clipboard.
  S().bClipLocked = bLocked != FALSE;
}

void SimWin32_TestSetClipboardText8(const char* pcText) {
  Lock kLock(S().kMutex);
  ClearClipboardData();
  // Works without the clipboard open. Every format is replaced by CF_TEXT holding the text plus a
  // terminating 0.
  const size_t n = pcText != nullptr ? strlen(pcText) : 0;
  HGLOBAL h = NewGlobal(n + 1);
  if (h == nullptr) return;
  if (n > 0) memcpy(AsGlobal(h)->kBytes.data(), pcText, n);
  S().kClipData[CF_TEXT] = h;
}

// --- resources -----------------------------------------------------------------

namespace {

// The program's resources; set before main runs (SimWin32Resources.h).
const SimWin32Resources* s_pkProgramResources = nullptr;

// Resources are found through the program's module; LoadStringW, like
// FindResource, also takes null for it.
bool IsProgramModule(HINSTANCE hInstance) { return hInstance == GetModuleHandleW(nullptr); }

// Strings as UTF-16, kept for the pointers that LoadStringW hands out (a
// C++ function: it returns a C++ type).
extern "C++" SimHostMap<const SimWin32ResourceString*, SimHostU16String>& WideStrings() {
  // Keyed by the entry's address, so each entry's converted text stays put for pointers handed
  // out.
  static SimHostMap<const SimWin32ResourceString*, SimHostU16String> s_kStrings;
  return s_kStrings;
}

}  // namespace

const SimWin32Resources* SimWin32_SetProgramResources(const SimWin32Resources* pkResources) {
  Lock kLock(S().kMutex);
  const SimWin32Resources* pkOld = s_pkProgramResources;
  s_pkProgramResources = pkResources;
  // Converted strings belong to the old table's entries, so pointers returned earlier with a
  // buffer size of 0 must no longer be used.
  WideStrings().clear();
  return pkOld;
}

int WINAPI LoadStringW(HINSTANCE hInstance, UINT uID, LPWSTR lpBuffer, int cchBufferMax) {
  Lock kLock(S().kMutex);
  // A null buffer or a negative size is refused.
  if (lpBuffer == nullptr || cchBufferMax < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const SimHostU16String* pkText = nullptr;
  const SimWin32Resources* pk = s_pkProgramResources;
  // A null instance is accepted here, unlike in LoadIconW.
  if (pk != nullptr && (hInstance == nullptr || IsProgramModule(hInstance))) {
    for (unsigned int i = 0; i < pk->uiStrings; ++i) {
      const SimWin32ResourceString& rk = pk->pkStrings[i];
      // An entry with null text is skipped, so a later entry with the same ID can still be found.
      if (rk.pcText != nullptr && rk.uiID == uID) {
        SimHostU16String& rkWide = WideStrings()[&rk];
        // Converted once on first use. A string that converts to empty is converted again on each
        // call and still counts as not found.
        if (rkWide.empty()) {
          const std::u16string kText = SimWin32Text::FromUtf8(rk.pcText);
          rkWide.assign(kText.begin(), kText.end());
        }
        pkText = &rkWide;
        break;
      }
    }
  }
  // Windows keeps no empty strings: one is not found either.
  if (pkText == nullptr || pkText->empty()) {
    if (cchBufferMax > 0) lpBuffer[0] = 0;
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return 0;
  }
  if (cchBufferMax == 0) {
    // The buffer receives a read-only pointer to the string itself (not
    // terminated where it ends: the length says where).
    *reinterpret_cast<const WCHAR**>(lpBuffer) = reinterpret_cast<const WCHAR*>(pkText->data());
    return static_cast<int>(pkText->size());
  }
  // Cut to the buffer, always terminated.
  const size_t tCopy = std::min(pkText->size(), static_cast<size_t>(cchBufferMax) - 1);
  for (size_t i = 0; i < tCopy; ++i) lpBuffer[i] = static_cast<WCHAR>((*pkText)[i]);
  lpBuffer[tCopy] = 0;
  return static_cast<int>(tCopy);
}

HICON WINAPI LoadIconW(HINSTANCE hInstance, LPCWSTR lpIconName) {
  State& s = S();
  Lock kLock(s.kMutex);
  // A null instance asks for the system's own icons, which the stand-in has not.
  const SimWin32Resources* pk = s_pkProgramResources;
  // The instance must be the program's module itself; null, meaning system icons, always fails.
  if (pk == nullptr || !IsProgramModule(hInstance) || lpIconName == nullptr) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  const uintptr_t uiName = reinterpret_cast<uintptr_t>(lpIconName);
  std::string kName;
  if (!IS_INTRESOURCE(lpIconName)) {
    // Names are found without regard to case.
    SimWin32Text::ToUtf8(reinterpret_cast<const char16_t*>(lpIconName), static_cast<size_t>(-1), kName);
    for (char& c : kName) {
      // Only ASCII letters are upper-cased, which matches the table's capital names. For example,
      // "appicon" finds "APPICON".
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
  }
  for (unsigned int i = 0; i < pk->uiIcons; ++i) {
    const SimWin32ResourceIcon& rk = pk->pkIcons[i];
    // Numbered requests match only numbered entries, and ID 0 never matches.
    const bool bFound = IS_INTRESOURCE(lpIconName) ? (rk.pcName == nullptr && rk.uiID != 0 && rk.uiID == uiName)
                                                   : (rk.pcName != nullptr && kName == rk.pcName);
    // An icon without images is treated as missing.
    if (bFound && rk.uiImages > 0) {
      // Shared, as icons loaded this way are: the same handle every time,
      // never destroyed.
      s.kObjects[&rk] = KIND_ICON;
      // The handle is the table entry itself, so SimWin32_TestIconImages reads its images straight
      // from the table.
      return reinterpret_cast<HICON>(const_cast<SimWin32ResourceIcon*>(&rk));
    }
  }
  SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
  return nullptr;
}

unsigned int SimWin32_TestIconImages(HICON hIcon, SimWin32IconImage* pkImages, unsigned int uiCapacity) {
  Lock kLock(S().kMutex);
  const SimWin32ResourceIcon* pk = As<SimWin32ResourceIcon>(hIcon, KIND_ICON);
  if (pk == nullptr) return 0;
  // Copies at most uiCapacity images; a null array copies none, but the full count is still
  // returned.
  for (unsigned int i = 0; i < pk->uiImages && i < uiCapacity && pkImages != nullptr; ++i) {
    pkImages[i] = pk->pkImages[i];
  }
  return pk->uiImages;
}

BOOL SimWin32_TestClassIcons(LPCWSTR lpClassName, HICON* phIcon, HICON* phIconSm) {
  Lock kLock(S().kMutex);
  const SimHostU16String kName = FromWide(lpClassName);
  for (const WndClass& c : S().kClasses) {
    if (c.kName == kName) {
      if (phIcon != nullptr) *phIcon = c.hIcon;
      if (phIconSm != nullptr) *phIconSm = c.hIconSm;
      return TRUE;
    }
  }
  return FALSE;
}

HCURSOR WINAPI LoadCursorW(HINSTANCE hInstance, LPCWSTR lpCursorName) {
  State& s = S();
  Lock kLock(s.kMutex);
  // Only the system arrow, asked with a null instance, exists; every other cursor gives null.
  if (hInstance != nullptr || lpCursorName != IDC_ARROW) return nullptr;
  s.kObjects[&s.iArrowCursor] = KIND_CURSOR;
  return reinterpret_cast<HCURSOR>(&s.iArrowCursor);
}

HCURSOR WINAPI SetCursor(HCURSOR hCursor) {
  Lock kLock(S().kMutex);
  // Only remembered and returned; nothing in this file shows it.
  HCURSOR hOld = S().hCursor;
  S().hCursor = hCursor;
  return hOld;
}

// --- classes and windows -------------------------------------------------------

ATOM WINAPI RegisterClassExW(const WNDCLASSEXW* lpwcx) {
  State& s = S();
  Lock kLock(s.kMutex);
  // cbSize must be exactly that of WNDCLASSEXW, and a window procedure is required.
  if (lpwcx == nullptr || lpwcx->cbSize != sizeof(WNDCLASSEXW) || lpwcx->lpfnWndProc == nullptr) return 0;
  const SimHostU16String kName = FromWide(lpwcx->lpszClassName);
  if (kName.empty()) return 0;
  for (const WndClass& c : s.kClasses) {
    // Names must be unique, so CreateWindowExW finds at most one class per name.
    if (c.kName == kName) return 0;  // the class exists already
  }
  s.kClasses.push_back({kName, lpwcx->lpfnWndProc, lpwcx->hIcon, lpwcx->hIconSm});
  // The first class gets 0xC001, and the atom grows with the number of classes registered.
  return static_cast<ATOM>(0xC000 + s.kClasses.size());
}

// Windows of a removed class keep running on the procedure they were created with.
BOOL WINAPI UnregisterClassW(LPCWSTR lpClassName, HINSTANCE /*hInstance*/) {
  State& s = S();
  Lock kLock(s.kMutex);
  const SimHostU16String kName = FromWide(lpClassName);
  for (size_t i = 0; i < s.kClasses.size(); ++i) {
    if (s.kClasses[i].kName == kName) {
      s.kClasses.erase(s.kClasses.begin() + static_cast<std::ptrdiff_t>(i));
      return TRUE;
    }
  }
  return FALSE;
}

HWND WINAPI CreateWindowExW(DWORD /*dwExStyle*/, LPCWSTR lpClassName, LPCWSTR lpWindowName, DWORD dwStyle, int X,
                            int Y, int nWidth, int nHeight, HWND /*hWndParent*/, HMENU /*hMenu*/,
                            HINSTANCE /*hInstance*/, LPVOID /*lpParam*/) {
  State& s = S();
  Window* pk = nullptr;
  {
    Lock kLock(s.kMutex);
    const SimHostU16String kName = FromWide(lpClassName);
    WNDPROC pfn = nullptr;
    for (const WndClass& c : s.kClasses) {
      if (c.kName == kName) pfn = c.pfnProc;
    }
    LONG l, t, r, b;
    FrameOf(dwStyle, l, t, r, b);
    // Client size is the outer size less the frame. For example, WS_OVERLAPPEDWINDOW at 640 x 480
    // gives 624 x 441; a frame larger than the size gives 0.
    const int iClientW = std::max(0, nWidth - static_cast<int>(l + r));
    const int iClientH = std::max(0, nHeight - static_cast<int>(t + b));
    // An unknown class or an oversized client area returns null before any message is sent.
    if (pfn == nullptr || static_cast<uint64_t>(iClientW) * static_cast<uint64_t>(iClientH) * 4u > kMaxBytes)
      return nullptr;
    pk = new Window();
    pk->pfnProc = pfn;
    pk->kTitle = FromWide(lpWindowName);
    // The window starts hidden, so ShowState sees a change and sends its messages.
    pk->dwStyle = dwStyle & ~static_cast<DWORD>(WS_VISIBLE);
    pk->kRect = {X, Y, X + nWidth, Y + nHeight};
    pk->iClientWidth = iClientW;
    pk->iClientHeight = iClientH;
    pk->kPixels.assign(static_cast<size_t>(iClientW) * static_cast<size_t>(iClientH), 0u);

    int iBackend = s.iSelectedBackend;
    if (iBackend == SIMWIN32_BACKEND_AUTO) {
      const char* pcX = getenv("DISPLAY");
      const char* pcW = getenv("WAYLAND_DISPLAY");
      // Automatic choice uses SDL only when an X11 or Wayland display is named and non-empty.
      iBackend = ((pcX != nullptr && *pcX != 0) || (pcW != nullptr && *pcW != 0)) ? SIMWIN32_BACKEND_SDL
                                                                                   : SIMWIN32_BACKEND_HEADLESS;
    }
    if (iBackend == SIMWIN32_BACKEND_SDL) {
      // A window that was to show on the display and cannot runs headless
      // (its frames go to files): said, never done unannounced.
      if (!SimWin32Sdl::StartVideo()) {
        fprintf(stderr, "[SDL window] SDL's video did not start (%s): the window runs headless\n",
                SimWin32Sdl::Error().c_str());
      } else {
        pk->pvSdl =
            SimWin32Sdl::OpenWindow(ToUtf8(pk->kTitle), iClientW, iClientH, (dwStyle & WS_THICKFRAME) != 0);
        if (pk->pvSdl == nullptr) {
          fprintf(stderr, "[SDL window] cannot open a window of %d x %d pixels (%s): the window runs headless\n",
                  iClientW, iClientH, SimWin32Sdl::Error().c_str());
        }
      }
    }
    // Records the back end the window really got, after any fallback.
    pk->iBackend = pk->pvSdl != nullptr ? SIMWIN32_BACKEND_SDL : SIMWIN32_BACKEND_HEADLESS;
    if (pk->pvSdl != nullptr) ++s.uiSdlWindows;
    // Registered before WM_CREATE, so the procedure can already use the handle.
    s.kObjects[pk] = KIND_WINDOW;
    s.kWindows.push_back(pk);
  }
  HWND h = reinterpret_cast<HWND>(pk);
  // WM_CREATE returning -1 destroys the window, sending WM_DESTROY, and creation returns null.
  if (Send(h, WM_CREATE, 0, 0) == -1) {
    DestroyWindow(h);
    return nullptr;
  }
  // WS_VISIBLE is taken from the caller's style, since the stored style dropped it.
  if (dwStyle & WS_VISIBLE) ShowState(h, true);
  return h;
}

BOOL WINAPI DestroyWindow(HWND hWnd) {
  State& s = S();
  {
    Lock kLock(s.kMutex);
    if (AsWindow(hWnd) == nullptr) return FALSE;
  }
  // WM_DESTROY is sent without the lock, while the handle is still valid.
  Send(hWnd, WM_DESTROY, 0, 0);
  Lock kLock(s.kMutex);
  Window* pk = AsWindow(hWnd);
  // Checked again, since the procedure may have destroyed the window itself during WM_DESTROY.
  if (pk == nullptr) return FALSE;
  s.kTimers.erase(std::remove_if(s.kTimers.begin(), s.kTimers.end(), [&](const Timer& t) { return t.hWnd == hWnd; }),
                  s.kTimers.end());
  // Messages already posted to the window are dropped with it.
  s.kQueue.erase(std::remove_if(s.kQueue.begin(), s.kQueue.end(), [&](const MSG& m) { return m.hwnd == hWnd; }),
                 s.kQueue.end());
  if (s.hCapture == hWnd) s.hCapture = nullptr;
  if (s.hActive == hWnd) s.hActive = nullptr;
  if (pk->pvSdl != nullptr) {
    SimWin32Sdl::CloseWindow(pk->pvSdl);
    --s.uiSdlWindows;
  }
  s.kWindows.erase(std::find(s.kWindows.begin(), s.kWindows.end(), pk));
  s.kObjects.erase(pk);
  delete pk;
  return TRUE;
}

BOOL WINAPI IsWindow(HWND hWnd) {
  Lock kLock(S().kMutex);
  return AsWindow(hWnd) != nullptr ? TRUE : FALSE;
}

BOOL WINAPI IsWindowVisible(HWND hWnd) {
  Lock kLock(S().kMutex);
  Window* pk = AsWindow(hWnd);
  return pk != nullptr && pk->bVisible ? TRUE : FALSE;
}

BOOL WINAPI EnumWindows(WNDENUMPROC lpEnumFunc, LPARAM lParam) {
  if (lpEnumFunc == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  SimHostVector<HWND> kWindows;
  {
    Lock kLock(S().kMutex);
    // Newest window first, copied under the lock so the callback may create or destroy windows.
    for (auto it = S().kWindows.rbegin(); it != S().kWindows.rend(); ++it) kWindows.push_back(reinterpret_cast<HWND>(*it));
  }
  for (HWND h : kWindows) {
    // The callback returning FALSE stops the walk, yet TRUE is still returned.
    if (!lpEnumFunc(h, lParam)) break;
  }
  return TRUE;
}

BOOL WINAPI ShowWindow(HWND hWnd, int nCmdShow) {
  bool bWasVisible;
  {
    Lock kLock(S().kMutex);
    Window* pk = AsWindow(hWnd);
    if (pk == nullptr) return FALSE;
    bWasVisible = pk->bVisible;
  }
  // Every command except SW_HIDE shows the window; minimising and maximising are not told apart.
  ShowState(hWnd, nCmdShow != SW_HIDE);
  return bWasVisible ? TRUE : FALSE;
}

BOOL WINAPI UpdateWindow(HWND hWnd) {
  bool bPaint;
  {
    Lock kLock(S().kMutex);
    Window* pk = AsWindow(hWnd);
    if (pk == nullptr) return FALSE;
    // Only a visible window with something to repaint gets WM_PAINT, sent directly instead of
    // through the queue.
    bPaint = pk->bUpdate && pk->bVisible;
  }
  if (bPaint) Send(hWnd, WM_PAINT, 0, 0);
  return TRUE;
}

BOOL WINAPI SetWindowTextW(HWND hWnd, LPCWSTR lpString) {
  Lock kLock(S().kMutex);
  Window* pk = AsWindow(hWnd);
  if (pk == nullptr) return FALSE;
  pk->kTitle = FromWide(lpString);
  if (pk->pvSdl != nullptr) SimWin32Sdl::SetTitle(pk->pvSdl, ToUtf8(pk->kTitle));
  return TRUE;
}

int WINAPI GetWindowTextW(HWND hWnd, LPWSTR lpString, int nMaxCount) {
  Lock kLock(S().kMutex);
  Window* pk = AsWindow(hWnd);
  if (pk == nullptr || lpString == nullptr || nMaxCount <= 0) return 0;
  // Cut to fit with the terminating 0. For example, a title "Game" with nMaxCount 3 gives "Ga" and
  // returns 2.
  const int n = std::min(static_cast<int>(pk->kTitle.size()), nMaxCount - 1);
  for (int i = 0; i < n; ++i) lpString[i] = static_cast<WCHAR>(pk->kTitle[static_cast<size_t>(i)]);
  lpString[n] = 0;
  return n;
}

BOOL WINAPI GetWindowRect(HWND hWnd, LPRECT lpRect) {
  Lock kLock(S().kMutex);
  Window* pk = AsWindow(hWnd);
  if (pk == nullptr || lpRect == nullptr) return FALSE;
  *lpRect = pk->kRect;
  return TRUE;
}

BOOL WINAPI GetClientRect(HWND hWnd, LPRECT lpRect) {
  Lock kLock(S().kMutex);
  Window* pk = AsWindow(hWnd);
  if (pk == nullptr || lpRect == nullptr) return FALSE;
  *lpRect = {0, 0, pk->bMinimized ? 0 : pk->iClientWidth, pk->bMinimized ? 0 : pk->iClientHeight};
  return TRUE;
}

BOOL WINAPI SetRect(LPRECT lprc, int xLeft, int yTop, int xRight, int yBottom) {
  if (lprc == nullptr) return FALSE;
  *lprc = {xLeft, yTop, xRight, yBottom};
  return TRUE;
}

BOOL WINAPI AdjustWindowRect(LPRECT lpRect, DWORD dwStyle, BOOL bMenu) {
  if (lpRect == nullptr) return FALSE;
  LONG l, t, r, b;
  FrameOf(dwStyle, l, t, r, b);
  lpRect->left -= l;
  // A menu adds 20 pixels on top. For example, {0, 0, 640, 480} with WS_OVERLAPPEDWINDOW and no
  // menu becomes {-8, -31, 648, 488}.
  lpRect->top -= t + (bMenu ? 20 : 0);
  lpRect->right += r;
  lpRect->bottom += b;
  return TRUE;
}

BOOL WINAPI ScreenToClient(HWND hWnd, LPPOINT lpPoint) {
  Lock kLock(S().kMutex);
  Window* pk = AsWindow(hWnd);
  if (pk == nullptr || lpPoint == nullptr) return FALSE;
  const POINT o = ClientOrigin(*pk);
  lpPoint->x -= o.x;
  lpPoint->y -= o.y;
  return TRUE;
}

HWND WINAPI GetActiveWindow(void) {
  Lock kLock(S().kMutex);
  // The active window is checked again, since it may have been destroyed.
  return AsWindow(S().hActive) != nullptr ? S().hActive : nullptr;
}

LRESULT WINAPI DefWindowProcW(HWND hWnd, UINT Msg, WPARAM /*wParam*/, LPARAM lParam) {
  switch (Msg) {
    case WM_CLOSE:
      DestroyWindow(hWnd);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // Begin and end clear the update area; otherwise PeekMessageW would return WM_PAINT again
      // and again.
      if (BeginPaint(hWnd, &ps) != nullptr) EndPaint(hWnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND:
      // Reports the background erased without drawing anything.
      return 1;
    case WM_SETCURSOR: {
      if (LOWORD(lParam) == HTCLIENT) SetCursor(LoadCursorW(nullptr, IDC_ARROW));
      return TRUE;
    }
    case WM_WINDOWPOSCHANGED: {
      const WINDOWPOS* pk = reinterpret_cast<const WINDOWPOS*>(lParam);
      // Sizes from ResizeClient and showing a window produce WM_SIZE; hiding does not.
      if (pk != nullptr && (!(pk->flags & SWP_NOSIZE) || (pk->flags & SWP_SHOWWINDOW))) {
        bool bMin;
        int w, h;
        {
          Lock kLock(S().kMutex);
          Window* pkW = AsWindow(hWnd);
          if (pkW == nullptr) return 0;
          bMin = pkW->bMinimized;
          w = bMin ? 0 : pkW->iClientWidth;
          h = bMin ? 0 : pkW->iClientHeight;
        }
        Send(hWnd, WM_SIZE, bMin ? SIZE_MINIMIZED : SIZE_RESTORED, PointParam(w, h));
      }
      return 0;
    }
    default:
      return 0;
  }
}

// --- painting ------------------------------------------------------------------

HDC WINAPI GetDC(HWND hWnd) {
  Lock kLock(S().kMutex);
  if (AsWindow(hWnd) == nullptr) return nullptr;
  // Each call makes a new DC, which ReleaseDC or EndPaint must free.
  Dc* pk = new Dc();
  pk->hWindow = hWnd;
  S().kObjects[pk] = KIND_DC;
  return reinterpret_cast<HDC>(pk);
}

int WINAPI ReleaseDC(HWND hWnd, HDC hDC) {
  Lock kLock(S().kMutex);
  Dc* pk = AsDc(hDC);
  // Only a window DC released with its own window is freed; memory DCs go through DeleteDC.
  if (pk == nullptr || pk->hWindow == nullptr || pk->hWindow != hWnd) return 0;
  S().kObjects.erase(pk);
  delete pk;
  return 1;
}

BOOL WINAPI InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL /*bErase*/) {
  Lock kLock(S().kMutex);
  Window* pk = AsWindow(hWnd);
  if (pk == nullptr) return FALSE;
  // Clipped to the client area and merged into one bounding box. For example, {0, 0, 10, 10} then
  // {20, 20, 30, 30} gives {0, 0, 30, 30}.
  RECT r = lpRect != nullptr ? *lpRect : RECT{0, 0, pk->iClientWidth, pk->iClientHeight};
  r.left = std::max<LONG>(r.left, 0);
  r.top = std::max<LONG>(r.top, 0);
  r.right = std::min<LONG>(r.right, pk->iClientWidth);
  r.bottom = std::min<LONG>(r.bottom, pk->iClientHeight);
  // A rectangle that is empty after clipping changes nothing but still succeeds.
  if (r.left >= r.right || r.top >= r.bottom) return TRUE;
  if (!pk->bUpdate) {
    pk->kUpdate = r;
  } else {
    pk->kUpdate.left = std::min(pk->kUpdate.left, r.left);
    pk->kUpdate.top = std::min(pk->kUpdate.top, r.top);
    pk->kUpdate.right = std::max(pk->kUpdate.right, r.right);
    pk->kUpdate.bottom = std::max(pk->kUpdate.bottom, r.bottom);
  }
  pk->bUpdate = true;
  return TRUE;
}

HDC WINAPI BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint) {
  Lock kLock(S().kMutex);
  Window* pk = AsWindow(hWnd);
  if (pk == nullptr || lpPaint == nullptr) return nullptr;
  memset(lpPaint, 0, sizeof(*lpPaint));
  // With nothing pending, the paint rectangle is empty; the update area is cleared either way.
  lpPaint->rcPaint = pk->bUpdate ? pk->kUpdate : RECT{0, 0, 0, 0};
  pk->bUpdate = false;
  lpPaint->hdc = GetDC(hWnd);
  return lpPaint->hdc;
}

BOOL WINAPI EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint) {
  if (lpPaint == nullptr) return FALSE;
  ReleaseDC(hWnd, lpPaint->hdc);
  return TRUE;
}

// --- messages ------------------------------------------------------------------

BOOL WINAPI PeekMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg) {
  State& s = S();
  bool bSdl;
  void (*pfnHook)(void*) = nullptr;
  void* pvHookArg = nullptr;
  {
    Lock kLock(s.kMutex);
    bSdl = s.uiSdlWindows > 0;
    // The pump hook is taken at most once per nesting level.
    if (s.pfnPumpHook != nullptr && !s.bInPumpHook) {
      pfnHook = s.pfnPumpHook;
      pvHookArg = s.pvPumpHookArg;
      s.bInPumpHook = true;
    }
  }
  if (pfnHook != nullptr) {
    pfnHook(pvHookArg);
    Lock kLock(s.kMutex);
    s.bInPumpHook = false;
  }
  // SDL is pumped without the lock and before the queue is read, so events it turns into messages
  // are already queued.
  if (bSdl) SimWin32Sdl::Pump();
  // A null message pointer still runs the hook and the pump, then returns FALSE.
  if (lpMsg == nullptr) return FALSE;
  Lock kLock(s.kMutex);
  // Without PM_REMOVE, messages are only copied, and a due timer stays due.
  const bool bRemove = (wRemoveMsg & PM_REMOVE) != 0;
  auto fInRange = [&](UINT m) {
    // A filter of 0 and 0 means every message.
    return (wMsgFilterMin == 0 && wMsgFilterMax == 0) || (m >= wMsgFilterMin && m <= wMsgFilterMax);
  };
  for (auto it = s.kQueue.begin(); it != s.kQueue.end(); ++it) {
    // A null hWnd takes messages of every window and also thread messages posted to no window.
    if ((hWnd == nullptr || it->hwnd == hWnd) && fInRange(it->message)) {
      *lpMsg = *it;
      if (bRemove) s.kQueue.erase(it);
      return TRUE;
    }
  }
  // The quit message comes only after all posted messages, whatever window filter is given.
  if (s.bQuit && fInRange(WM_QUIT)) {
    *lpMsg = {nullptr, WM_QUIT, static_cast<WPARAM>(s.iQuitCode), 0, static_cast<DWORD>(NowMs()), s.kCursor};
    if (bRemove) s.bQuit = false;
    return TRUE;
  }
  // Windows are checked oldest first; WM_PAINT is not removed even with PM_REMOVE.
  if (fInRange(WM_PAINT)) {
    for (Window* pk : s.kWindows) {
      HWND h = reinterpret_cast<HWND>(pk);
      if ((hWnd == nullptr || h == hWnd) && pk->bUpdate && pk->bVisible && !pk->bMinimized) {
        // Stays until the window validates itself (BeginPaint).
        *lpMsg = {h, WM_PAINT, 0, 0, static_cast<DWORD>(NowMs()), s.kCursor};
        return TRUE;
      }
    }
  }
  if (fInRange(WM_TIMER)) {
    const uint64_t ullNow = NowMs();
    for (Timer& t : s.kTimers) {
      if ((hWnd == nullptr || t.hWnd == hWnd) && t.ullDue <= ullNow) {
        *lpMsg = {t.hWnd, WM_TIMER, t.uiID, reinterpret_cast<LPARAM>(t.pfnProc), static_cast<DWORD>(ullNow),
                  s.kCursor};
        // Rescheduled from now, not from the due time, so a late timer fires once and does not
        // catch up.
        if (bRemove) t.ullDue = ullNow + t.uiElapse;
        return TRUE;
      }
    }
  }
  return FALSE;
}

BOOL WINAPI TranslateMessage(const MSG* lpMsg) {
  State& s = S();
  Lock kLock(s.kMutex);
  // Only WM_KEYDOWN is translated; system keys with Alt produce no characters.
  if (lpMsg == nullptr || lpMsg->message != WM_KEYDOWN) return FALSE;
  Window* pk = AsWindow(lpMsg->hwnd);
  if (pk == nullptr) return FALSE;
  const int vk = static_cast<int>(lpMsg->wParam);
  const bool bShift = (s.aubKeys[VK_SHIFT] & 0x80) != 0;
  const bool bCtrl = (s.aubKeys[VK_CONTROL] & 0x80) != 0;
  int c = 0;
  if (vk == VK_BACK || vk == VK_TAB || vk == VK_RETURN || vk == VK_ESCAPE) {
    c = vk;
  } else if (bCtrl && vk >= 'A' && vk <= 'Z') {
    // Control with a letter gives control codes. For example, Ctrl+C gives 3.
    c = vk - 'A' + 1;
  } else if (!bCtrl && pk->iBackend != SIMWIN32_BACKEND_SDL) {
    // A US keyboard; SDL windows get their printable text from SDL instead.
    static const char acShiftDigits[] = ")!@#$%^&*(";
    if (vk >= 'A' && vk <= 'Z') {
      c = bShift ? vk : vk + 32;
    } else if (vk >= '0' && vk <= '9') {
      c = bShift ? acShiftDigits[vk - '0'] : vk;
    } else if (vk == VK_SPACE) {
      c = ' ';
    } else if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD0 + 9) {
      c = '0' + (vk - VK_NUMPAD0);
    } else if (vk >= VK_MULTIPLY && vk <= VK_DIVIDE && vk != VK_SEPARATOR) {
      // Indexed from VK_MULTIPLY; the blank stands for VK_SEPARATOR, which the condition leaves
      // out.
      static const char acPad[] = "*+ -./";
      c = acPad[vk - VK_MULTIPLY];
    } else if (vk == VK_OEM_PLUS) {
      c = bShift ? '+' : '=';
    } else if (vk == VK_OEM_COMMA) {
      c = bShift ? '<' : ',';
    } else if (vk == VK_OEM_MINUS) {
      c = bShift ? '_' : '-';
    } else if (vk == VK_OEM_PERIOD) {
      c = bShift ? '>' : '.';
    }
  }
  if (c == 0) return FALSE;
  // A posted character is read before the input queued behind its key.
  Post(lpMsg->hwnd, WM_CHAR, static_cast<WPARAM>(c), lpMsg->lParam, true);
  return TRUE;
}

LRESULT WINAPI DispatchMessageW(const MSG* lpMsg) {
  if (lpMsg == nullptr || lpMsg->hwnd == nullptr) return 0;
  // A timer with a procedure calls it with the message time instead of calling the window
  // procedure.
  if (lpMsg->message == WM_TIMER && lpMsg->lParam != 0) {
    TIMERPROC pfn = reinterpret_cast<TIMERPROC>(lpMsg->lParam);
    pfn(lpMsg->hwnd, WM_TIMER, lpMsg->wParam, lpMsg->time);
    return 0;
  }
  return Send(lpMsg->hwnd, lpMsg->message, lpMsg->wParam, lpMsg->lParam);
}

BOOL WINAPI PostMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  Lock kLock(S().kMutex);
  // A null window is allowed and posts a thread message, which DispatchMessageW does not deliver.
  if (hWnd != nullptr && AsWindow(hWnd) == nullptr) return FALSE;
  Post(hWnd, Msg, wParam, lParam);
  return TRUE;
}

void WINAPI PostQuitMessage(int nExitCode) {
  Lock kLock(S().kMutex);
  // Only a flag: WM_QUIT is delivered once and carries the last exit code given.
  S().bQuit = true;
  S().iQuitCode = nExitCode;
}

LRESULT WINAPI SendMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam) {
  return Send(hWnd, Msg, wParam, lParam);
}

// --- timers --------------------------------------------------------------------

UINT_PTR WINAPI SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc) {
  State& s = S();
  Lock kLock(s.kMutex);
  if (hWnd == nullptr || AsWindow(hWnd) == nullptr) return 0;
  // Periods under 10 ms are raised. For example, 1 ms becomes 10.
  const UINT uiElapse = std::max(uElapse, kTimerMinimum);
  const uint64_t ullDue = NowMs() + uiElapse;
  for (Timer& t : s.kTimers) {
    // The same window and ID replace the timer and restart its period.
    if (t.hWnd == hWnd && t.uiID == nIDEvent) {
      t = {hWnd, nIDEvent, uiElapse, ullDue, lpTimerFunc};
      return nIDEvent != 0 ? nIDEvent : 1;
    }
  }
  s.kTimers.push_back({hWnd, nIDEvent, uiElapse, ullDue, lpTimerFunc});
  // Returns the ID, or 1 when the ID is 0.
  return nIDEvent != 0 ? nIDEvent : 1;
}

BOOL WINAPI KillTimer(HWND hWnd, UINT_PTR uIDEvent) {
  State& s = S();
  Lock kLock(s.kMutex);
  const size_t n = s.kTimers.size();
  s.kTimers.erase(std::remove_if(s.kTimers.begin(), s.kTimers.end(),
                                 [&](const Timer& t) { return t.hWnd == hWnd && t.uiID == uIDEvent; }),
                  s.kTimers.end());
  // An unknown timer is reported as FALSE and leaves the queue untouched.
  if (s.kTimers.size() == n) return FALSE;
  // WM_TIMER messages for this timer already posted to the queue are dropped too.
  s.kQueue.erase(std::remove_if(s.kQueue.begin(), s.kQueue.end(),
                                [&](const MSG& m) {
                                  return m.hwnd == hWnd && m.message == WM_TIMER && m.wParam == uIDEvent;
                                }),
                 s.kQueue.end());
  return TRUE;
}

// --- keyboard, mouse, cursor ---------------------------------------------------

SHORT WINAPI GetKeyState(int nVirtKey) {
  Lock kLock(S().kMutex);
  if (nVirtKey <= 0 || nVirtKey > 255) return 0;
  // -128 is 0xFF80, so the high bit that callers test for a pressed key is set; no toggle bit is
  // ever set.
  return (S().aubKeys[nVirtKey] & 0x80) ? static_cast<SHORT>(-128) : static_cast<SHORT>(0);
}

HWND WINAPI SetCapture(HWND hWnd) {
  Lock kLock(S().kMutex);
  HWND hOld = S().hCapture;
  Window* pk = AsWindow(hWnd);
  // An invalid window leaves the capture as it was.
  if (pk == nullptr) return hOld;
  S().hCapture = hWnd;
  if (pk->pvSdl != nullptr) SimWin32Sdl::CaptureMouse(true);
  return hOld;
}

BOOL WINAPI ReleaseCapture(void) {
  Lock kLock(S().kMutex);
  Window* pk = AsWindow(S().hCapture);
  // SDL's capture is released only if the captured window is an SDL window.
  if (pk != nullptr && pk->pvSdl != nullptr) SimWin32Sdl::CaptureMouse(false);
  S().hCapture = nullptr;
  return TRUE;
}

HWND WINAPI GetCapture(void) {
  Lock kLock(S().kMutex);
  return S().hCapture;
}

BOOL WINAPI GetCursorPos(LPPOINT lpPoint) {
  Lock kLock(S().kMutex);
  if (lpPoint == nullptr) return FALSE;
  *lpPoint = S().kCursor;
  return TRUE;
}

// --- clipboard and global memory -----------------------------------------------

BOOL WINAPI OpenClipboard(HWND /*hWndNewOwner*/) {
  State& s = S();
  Lock kLock(s.kMutex);
  // The owner is ignored. The clipboard cannot be opened twice or while a test locks it.
  if (s.bClipOpen || s.bClipLocked) return FALSE;
  s.bClipOpen = true;
  // Starts each opening unchanged, so GetClipboardData reads the desktop's text until something is
  // written.
  s.bClipChanged = false;
  return TRUE;
}

BOOL WINAPI CloseClipboard(void) {
  State& s = S();
  Lock kLock(s.kMutex);
  if (!s.bClipOpen) return FALSE;
  s.bClipOpen = false;
  // Writes made during this opening go to the desktop clipboard as CF_UNICODETEXT, or as empty
  // text when that format is absent.
  if (s.bClipChanged && s.uiSdlWindows > 0) {
    std::u16string kText;
    auto it = s.kClipData.find(CF_UNICODETEXT);
    if (it != s.kClipData.end()) {
      const Global* pk = AsGlobal(it->second);
      // Reads little-endian UTF-16 up to a terminating 0 or the end of the block.
      for (size_t i = 0; pk != nullptr && i + 1 < pk->kBytes.size(); i += 2) {
        const char16_t c = static_cast<char16_t>(pk->kBytes[i] | (pk->kBytes[i + 1] << 8));
        if (c == 0) break;
        kText += c;
      }
    }
    SimWin32Sdl::SetClipboardText(ToUtf8(kText));
  }
  return TRUE;
}

BOOL WINAPI EmptyClipboard(void) {
  State& s = S();
  Lock kLock(s.kMutex);
  if (!s.bClipOpen) return FALSE;
  // Frees every block the clipboard held.
  ClearClipboardData();
  s.bClipChanged = true;
  return TRUE;
}

HANDLE WINAPI GetClipboardData(UINT uFormat) {
  State& s = S();
  Lock kLock(s.kMutex);
  if (!s.bClipOpen) return nullptr;
  // With SDL windows and nothing written in this opening, the text is read from the desktop each
  // time. The handle it replaces is freed.
  if (uFormat == CF_UNICODETEXT && s.uiSdlWindows > 0 && !s.bClipChanged) {
    // The system clipboard of the desktop this runs on.
    std::string kUtf8;
    if (SimWin32Sdl::GetClipboardText(kUtf8)) {
      const std::u16string kText = FromUtf8(kUtf8);
      HGLOBAL h = NewGlobal((kText.size() + 1) * 2);
      if (h != nullptr) {
        Global* pk = AsGlobal(h);
        for (size_t i = 0; i < kText.size(); ++i) {
          pk->kBytes[2 * i] = static_cast<uint8_t>(kText[i]);
          pk->kBytes[2 * i + 1] = static_cast<uint8_t>(kText[i] >> 8);
        }
        auto it = s.kClipData.find(CF_UNICODETEXT);
        if (it != s.kClipData.end()) FreeGlobal(it->second);
        s.kClipData[CF_UNICODETEXT] = h;
      }
    }
  }
  auto it = s.kClipData.find(uFormat);
  // The handle stays owned by the clipboard.
  return it != s.kClipData.end() ? it->second : nullptr;
}

HANDLE WINAPI SetClipboardData(UINT uFormat, HANDLE hMem) {
  State& s = S();
  Lock kLock(s.kMutex);
  // Only blocks from GlobalAlloc are accepted; null, which asks for delayed rendering, is refused.
  if (!s.bClipOpen || AsGlobal(hMem) == nullptr) return nullptr;
  auto it = s.kClipData.find(uFormat);
  // The clipboard takes ownership and frees the block it replaces, unless the same block is set
  // again.
  if (it != s.kClipData.end() && it->second != hMem) FreeGlobal(it->second);
  s.kClipData[uFormat] = hMem;
  s.bClipChanged = true;
  return hMem;
}

BOOL WINAPI IsClipboardFormatAvailable(UINT format) {
  Lock kLock(S().kMutex);
  // Works without the clipboard open and looks only at the data held here, not the desktop's.
  return S().kClipData.count(format) != 0 ? TRUE : FALSE;
}

HGLOBAL WINAPI GlobalAlloc(UINT /*uFlags*/, size_t dwBytes) {
  Lock kLock(S().kMutex);
  // Flags are ignored: every block is zero-filled and lives until GlobalFree or the clipboard
  // frees it.
  return NewGlobal(dwBytes);
}

LPVOID WINAPI GlobalLock(HGLOBAL hMem) {
  Lock kLock(S().kMutex);
  Global* pk = AsGlobal(hMem);
  // Zero-size blocks cannot be locked.
  if (pk == nullptr || pk->kBytes.empty()) return nullptr;
  ++pk->uiLocks;
  return pk->kBytes.data();
}

BOOL WINAPI GlobalUnlock(HGLOBAL hMem) {
  Lock kLock(S().kMutex);
  Global* pk = AsGlobal(hMem);
  if (pk == nullptr || pk->uiLocks == 0) return FALSE;
  --pk->uiLocks;
  // TRUE while locks remain, FALSE when the last lock is undone.
  return pk->uiLocks > 0 ? TRUE : FALSE;
}

size_t WINAPI GlobalSize(HGLOBAL hMem) {
  Lock kLock(S().kMutex);
  Global* pk = AsGlobal(hMem);
  return pk == nullptr ? 0 : pk->kBytes.size();
}

HGLOBAL WINAPI GlobalFree(HGLOBAL hMem) {
  Lock kLock(S().kMutex);
  // Returns null on success and the handle itself when it is not a live block.
  if (AsGlobal(hMem) == nullptr) return hMem;
  FreeGlobal(hMem);
  return nullptr;
}

// --- device contexts and bitmaps -----------------------------------------------

HBITMAP WINAPI CreateDIBSection(HDC /*hdc*/, const BITMAPINFO* pbmi, UINT usage, void** ppvBits, HANDLE hSection,
                                DWORD /*offset*/) {
  if (ppvBits != nullptr) *ppvBits = nullptr;
  if (pbmi == nullptr || usage != DIB_RGB_COLORS || hSection != nullptr) return nullptr;
  const BITMAPINFOHEADER& h = pbmi->bmiHeader;
  // Width must be positive; the sign of the height gives the row order, negative meaning top-down.
  if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biWidth <= 0 || h.biHeight == 0 || h.biPlanes != 1) return nullptr;
  const int iBits = h.biBitCount;
  if (iBits != 8 && iBits != 16 && iBits != 24 && iBits != 32) return nullptr;
  const int64_t llHeight = h.biHeight < 0 ? -static_cast<int64_t>(h.biHeight) : h.biHeight;
  // Rows are padded to 4 bytes. For example, 3 pixels at 24 bits give (72 + 31) / 32 * 4 = 12
  // bytes.
  const uint64_t ullStride = ((static_cast<uint64_t>(h.biWidth) * static_cast<uint64_t>(iBits) + 31u) / 32u) * 4u;
  if (ullStride * static_cast<uint64_t>(llHeight) > kMaxBytes) return nullptr;
  // The colour table (or the masks) follows the header.
  const uint8_t* pubAfter = reinterpret_cast<const uint8_t*>(pbmi) + h.biSize;
  Bitmap* pk = new Bitmap();
  pk->iWidth = h.biWidth;
  pk->iHeight = static_cast<int>(llHeight);
  pk->bTopDown = h.biHeight < 0;
  pk->iBitCount = iBits;
  pk->iStride = static_cast<int>(ullStride);
  if (iBits == 8) {
    if (h.biCompression != BI_RGB) {
      delete pk;
      return nullptr;
    }
    // A colour count of 0, or of 256 or more, means a full table of 256 entries.
    pk->uiPaletteSize = (h.biClrUsed > 0 && h.biClrUsed < 256) ? h.biClrUsed : 256;
    memcpy(pk->akPalette, pubAfter, pk->uiPaletteSize * sizeof(RGBQUAD));
  } else if (h.biCompression == BI_BITFIELDS && (iBits == 16 || iBits == 32)) {
    // The three masks are read as the three words after the header.
    memcpy(pk->auiMasks, pubAfter, sizeof(pk->auiMasks));
  } else if (h.biCompression == BI_RGB) {
    // Plain 16-bit pixels use 5 bits per channel; plain 32-bit pixels keep the default masks.
    if (iBits == 16) {
      pk->auiMasks[0] = 0x7C00;
      pk->auiMasks[1] = 0x03E0;
      pk->auiMasks[2] = 0x001F;
    }
  } else {
    delete pk;
    return nullptr;
  }
  // The pixels start zeroed, that is black.
  pk->pubBits = static_cast<uint8_t*>(calloc(static_cast<size_t>(ullStride * static_cast<uint64_t>(llHeight)), 1));
  if (pk->pubBits == nullptr) {
    delete pk;
    return nullptr;
  }
  Lock kLock(S().kMutex);
  S().kObjects[pk] = KIND_BITMAP;
  // The bits pointer is handed out only on success; every failure leaves it null.
  if (ppvBits != nullptr) *ppvBits = pk->pubBits;
  return reinterpret_cast<HBITMAP>(pk);
}

HDC WINAPI CreateCompatibleDC(HDC /*hdc*/) {
  State& s = S();
  Lock kLock(s.kMutex);
  if (s.kStockBitmap.pubBits == nullptr) {
    // The one-pixel bitmap every new memory DC holds.
    static uint8_t aubStockPixel[4] = {};
    s.kStockBitmap.pubBits = aubStockPixel;
    s.kStockBitmap.bStock = true;
    s.kObjects[&s.kStockBitmap] = KIND_BITMAP;
  }
  Dc* pk = new Dc();
  pk->pkSelected = &s.kStockBitmap;
  s.kObjects[pk] = KIND_DC;
  return reinterpret_cast<HDC>(pk);
}

HGDIOBJ WINAPI SelectObject(HDC hdc, HGDIOBJ h) {
  State& s = S();
  Lock kLock(s.kMutex);
  Dc* pkDc = AsDc(hdc);
  if (pkDc == nullptr) return nullptr;
  // Brushes are not tracked: selecting any brush returns the stock brush as the previous one.
  if (As<int>(h, KIND_BRUSH) != nullptr) {
    s.kObjects[&s.iStockBrush] = KIND_BRUSH;
    return &s.iStockBrush;
  }
  Bitmap* pkB = AsBitmap(h);
  // Bitmaps go only into memory DCs.
  if (pkB == nullptr || pkDc->hWindow != nullptr) return nullptr;
  // A bitmap held by another DC is refused; the stock bitmap may sit in any number of them.
  if (!pkB->bStock && pkB->hSelectedInto != nullptr && pkB->hSelectedInto != hdc) return nullptr;
  Bitmap* pkOld = pkDc->pkSelected;
  if (pkOld != nullptr && !pkOld->bStock) pkOld->hSelectedInto = nullptr;
  if (!pkB->bStock) pkB->hSelectedInto = hdc;
  pkDc->pkSelected = pkB;
  // Returns the previous bitmap, the stock one for a fresh DC, which callers select back before
  // deleting.
  return pkOld;
}

BOOL WINAPI DeleteObject(HGDIOBJ ho) {
  State& s = S();
  Lock kLock(s.kMutex);
  Bitmap* pkB = AsBitmap(ho);
  if (pkB != nullptr) {
    // Deleting the stock bitmap is a no-op that succeeds.
    if (pkB->bStock) return TRUE;
    // A bitmap still selected into a DC is not freed.
    if (pkB->hSelectedInto != nullptr) return FALSE;
    s.kObjects.erase(pkB);
    free(pkB->pubBits);
    delete pkB;
    return TRUE;
  }
  int* piBrush = As<int>(ho, KIND_BRUSH);
  if (piBrush != nullptr) {
    if (piBrush == &s.iStockBrush) return TRUE;
    s.kObjects.erase(piBrush);
    std::free(piBrush);
    return TRUE;
  }
  return FALSE;
}

BOOL WINAPI DeleteDC(HDC hdc) {
  State& s = S();
  Lock kLock(s.kMutex);
  Dc* pk = AsDc(hdc);
  // Window DCs are refused here; ReleaseDC frees them.
  if (pk == nullptr || pk->hWindow != nullptr) return FALSE;
  // The selected bitmap is let go, so DeleteObject can free it afterwards.
  if (pk->pkSelected != nullptr && !pk->pkSelected->bStock) pk->pkSelected->hSelectedInto = nullptr;
  s.kObjects.erase(pk);
  delete pk;
  return TRUE;
}

BOOL WINAPI BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop) {
  Lock kLock(S().kMutex);
  Surface d, s;
  // Only SRCCOPY is done; any other operation fails without drawing.
  if (rop != SRCCOPY || !SurfaceOf(AsDc(hdc), d) || !SurfaceOf(AsDc(hdcSrc), s)) return FALSE;
  // Clipped to both surfaces.
  if (x1 < 0) { x -= x1; cx += x1; x1 = 0; }
  if (y1 < 0) { y -= y1; cy += y1; y1 = 0; }
  if (x < 0) { x1 -= x; cx += x; x = 0; }
  if (y < 0) { y1 -= y; cy += y; y = 0; }
  cx = std::min({cx, d.iWidth - x, s.iWidth - x1});
  cy = std::min({cy, d.iHeight - y, s.iHeight - y1});
  if (cx > 0 && cy > 0) {
    const bool bSame = SameFormat(d, s);
    const size_t tRowBytes = static_cast<size_t>(cx) * static_cast<size_t>(d.iBitCount / 8);
    for (int j = 0; j < cy; ++j) {
      uint8_t* pubD = RowOf(d, y + j);
      const uint8_t* pubS = RowOf(s, y1 + j);
      if (bSame) {
        const size_t tPix = static_cast<size_t>(d.iBitCount / 8);
        // memmove, since source and destination may be the same surface.
        memmove(pubD + static_cast<size_t>(x) * tPix, pubS + static_cast<size_t>(x1) * tPix, tRowBytes);
      } else {
        ConvertRow(d, pubD, x, s, pubS, x1, cx);
      }
    }
  }
  // Only the drawn part of a window is shown.
  if (d.pkWindow != nullptr && cx > 0 && cy > 0) Present(*d.pkWindow, x, y, cx, cy);
  return TRUE;
}

int WINAPI GetDeviceCaps(HDC hdc, int index) {
  Lock kLock(S().kMutex);
  if (AsDc(hdc) == nullptr) return 0;
  // Every DC reports 32 bits per pixel, and 0 for any other query.
  return index == BITSPIXEL ? 32 : 0;
}

// The colour is dropped; brushes only exist as handles.
HBRUSH WINAPI CreateSolidBrush(COLORREF /*color*/) {
  Lock kLock(S().kMutex);
  int* pi = NewHostHandle();
  S().kObjects[pi] = KIND_BRUSH;
  return reinterpret_cast<HBRUSH>(pi);
}

int WINAPI ChoosePixelFormat(HDC hdc, const PIXELFORMATDESCRIPTOR* ppfd) {
  Lock kLock(S().kMutex);
  // Format 1 is offered for any request of the right size.
  return (AsDc(hdc) != nullptr && ppfd != nullptr && ppfd->nSize == sizeof(PIXELFORMATDESCRIPTOR)) ? 1 : 0;
}

BOOL WINAPI SetPixelFormat(HDC hdc, int format, const PIXELFORMATDESCRIPTOR* /*ppfd*/) {
  Lock kLock(S().kMutex);
  Dc* pk = AsDc(hdc);
  // Only window DCs take a pixel format, and only format 1.
  if (pk == nullptr || pk->hWindow == nullptr || format != 1) return FALSE;
  pk->iPixelFormat = format;
  return TRUE;
}

BOOL WINAPI SwapBuffers(HDC hdc) {
  Lock kLock(S().kMutex);
  Dc* pk = AsDc(hdc);
  // Shows nothing; only reports whether this DC has a pixel format.
  return (pk != nullptr && pk->iPixelFormat != 0) ? TRUE : FALSE;
}

HGLRC WINAPI wglCreateContext(HDC hdc) {
  Lock kLock(S().kMutex);
  Dc* pk = AsDc(hdc);
  if (pk == nullptr || pk->iPixelFormat == 0) return nullptr;
  int* pi = NewHostHandle();
  S().kObjects[pi] = KIND_GLRC;
  return reinterpret_cast<HGLRC>(pi);
}

// A null context always succeeds; no current context is kept.
BOOL WINAPI wglMakeCurrent(HDC hdc, HGLRC hglrc) {
  Lock kLock(S().kMutex);
  if (hglrc == nullptr) return TRUE;
  return (AsDc(hdc) != nullptr && As<int>(hglrc, KIND_GLRC) != nullptr) ? TRUE : FALSE;
}

BOOL WINAPI wglDeleteContext(HGLRC hglrc) {
  Lock kLock(S().kMutex);
  int* pi = As<int>(hglrc, KIND_GLRC);
  // Only handles from wglCreateContext are freed.
  if (pi == nullptr) return FALSE;
  S().kObjects.erase(pi);
  std::free(pi);
  return TRUE;
}

}  // extern "C"
