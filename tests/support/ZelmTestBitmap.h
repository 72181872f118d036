// A bitmap for tests of the graphics library that records every drawing call
// it receives, and a screen whose bitmap factory makes such bitmaps. Pixel
// memory comes from the library (AllocBitmapBuffer/FreeBitmapBuffer) exactly
// as for a real pixel format; the row length follows the format's buffer
// size, so a test bitmap of type BM_ARGB32 holds real 32-bit pixels.
#ifndef ZELM_TEST_BITMAP_H
#define ZELM_TEST_BITMAP_H

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Zelm.h"
#include "Zelm_Bitmap.h"
#include "Zelm_Screen.h"

// Stands in for a real bitmap: pixel memory is real, but every drawing override only appends a
// line to the log and leaves the pixels untouched. The overrides of SetCliprect, SetView and
// RecalculatePrescaleMatrix call the base first so its state stays real, and DebugText calls the
// base after logging. A null log makes every call silent.
class ZelmTestBitmap : public Zelm_Bitmap {
 public:
  // Every call, as "Name arg arg ...", in order. Shared by all bitmaps of a
  // ZelmTestScreen so that the order across buffers is visible.
  typedef std::vector<std::string> CallLog;

  // With a supplied pBuffer the bitmap uses it as is. Otherwise it asks the screen's owner for
  // memory. Without a screen or owner m_pkData stays null, and callers such as
  // ZelmSmallFormat_Exact check for that before writing.
  ZelmTestBitmap(Zelm_Screen* pkScreen, Zov_UInt uiType, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UByte ubBBT,
                 void* pBuffer, CallLog* pkLog, int iId)
      : Zelm_Bitmap(uiWidth, uiHeight, ubBBT), m_pkLog(pkLog), m_iId(iId) {
    m_uiType = uiType;
    m_pkScreen = pkScreen;
    Zelm* pkOwner = pkScreen ? pkScreen->GetOwner() : nullptr;
    m_pkData = pBuffer ? pBuffer : (pkOwner ? pkOwner->AllocBitmapBuffer(uiType, ubBBT, uiWidth, uiHeight) : nullptr);
    // The pitch is the buffer size of one row of the format, whichever way the memory came. A
    // bitmap with a null m_pkData still gets a pitch.
    m_uiPitch = Zelm::GetBitmapBufferSize(uiType, uiWidth, 1);
  }
  // The memory goes back through the owner with the bitmap's own buffer type. The "Destroy" line
  // is written into the screen's log, so the screen's log must still exist at this point.
  ~ZelmTestBitmap() override {
    Zelm* pkOwner = m_pkScreen ? m_pkScreen->GetOwner() : nullptr;
    if (pkOwner) pkOwner->FreeBitmapBuffer(m_pkData, m_ubBBT);
    Log("Destroy");
  }

  int Id() const { return m_iId; }

  // Keep the base's overloads visible beside the overrides below.
  using Zelm_Bitmap::ColorFromRGB;
  using Zelm_Bitmap::DrawDot;
  using Zelm_Bitmap::GetPalette;
  using Zelm_Bitmap::SetPalette;
  using Zelm_Bitmap::SetView;

  // Lock hands out m_pkData directly, with no copy or mapping; Unlock only clears the flag and
  // records the rectangle.
  void* Lock() override {
    m_bLocked = true;
    Log("Lock");
    return m_pkData;
  }
  void Unlock(Zov_UInt a, Zov_UInt b, Zov_UInt c, Zov_UInt d) override {
    m_bLocked = false;
    Log("Unlock", a, b, c, d);
  }
  void Blit(Zelm_Bitmap* s, Zov_UInt w, Zov_UInt h, Zov_UInt sx, Zov_UInt sy, Zov_Int dx, Zov_Int dy, Zov_Flag f,
            Zov_UByte a, Zelm_Color k) override {
    // The unary plus promotes the byte alpha to int, so an alpha of 200 is logged as "200" rather
    // than as a raw character. Every override below does the same for its byte arguments.
    Log("Blit", s, w, h, sx, sy, dx, dy, f, +a, k);
  }
  void BlitAlpha(Zelm_Bitmap* s, Zelm_Bitmap* m, Zov_UInt w, Zov_UInt h, Zov_UInt sx, Zov_UInt sy, Zov_Int dx,
                 Zov_Int dy, Zov_Flag f, Zov_UByte a) override {
    Log("BlitAlpha", s, m, w, h, sx, sy, dx, dy, f, +a);
  }
  void BlitColor(Zelm_Bitmap* s, Zov_UInt w, Zov_UInt h, Zov_UInt sx, Zov_UInt sy, Zov_Int dx, Zov_Int dy,
                 Zelm_ColorARGB32 c, Zov_Flag f, Zov_UByte a) override {
    Log("BlitColor", s, w, h, sx, sy, dx, dy, c, f, +a);
  }
  void Blit2Color(Zelm_Bitmap* s, Zov_UInt w, Zov_UInt h, Zov_UInt sx, Zov_UInt sy, Zov_Int dx, Zov_Int dy,
                  Zelm_ColorARGB32 c1, Zelm_ColorARGB32 c2, Zov_Flag f, Zov_UByte a) override {
    Log("Blit2Color", s, w, h, sx, sy, dx, dy, c1, c2, f, +a);
  }
  void StretchBlit(Zelm_Bitmap* s, Zov_UInt sw, Zov_UInt sh, Zov_UInt sx, Zov_UInt sy, Zov_UInt dw, Zov_UInt dh,
                   Zov_Int dx, Zov_Int dy, Zov_Flag f, Zov_UByte a, Zelm_Color k) override {
    Log("StretchBlit", s, sw, sh, sx, sy, dw, dh, dx, dy, f, +a, k);
  }
  void StretchBlitAlpha(Zelm_Bitmap* s, Zelm_Bitmap* m, Zov_UInt sw, Zov_UInt sh, Zov_UInt sx, Zov_UInt sy,
                        Zov_UInt dw, Zov_UInt dh, Zov_Int dx, Zov_Int dy, Zov_Flag f, Zov_UByte a) override {
    Log("StretchBlitAlpha", s, m, sw, sh, sx, sy, dw, dh, dx, dy, f, +a);
  }
  void StretchBlitColor(Zelm_Bitmap* m, Zov_UInt sw, Zov_UInt sh, Zov_UInt sx, Zov_UInt sy, Zov_UInt dw,
                        Zov_UInt dh, Zov_Int dx, Zov_Int dy, Zelm_ColorARGB32 c, Zov_Flag f, Zov_UByte a) override {
    Log("StretchBlitColor", m, sw, sh, sx, sy, dw, dh, dx, dy, c, f, +a);
  }
  void StretchBlit2Color(Zelm_Bitmap* m, Zov_UInt sw, Zov_UInt sh, Zov_UInt sx, Zov_UInt sy, Zov_UInt dw,
                         Zov_UInt dh, Zov_Int dx, Zov_Int dy, Zelm_ColorARGB32 c1, Zelm_ColorARGB32 c2, Zov_Flag f,
                         Zov_UByte a) override {
    Log("StretchBlit2Color", m, sw, sh, sx, sy, dw, dh, dx, dy, c1, c2, f, +a);
  }
  void RotBlit(Zelm_Bitmap* s, Zov_UInt w, Zov_UInt h, Zov_UInt sx, Zov_UInt sy, Zov_Value dx, Zov_Value dy,
               Zov_Value ang, Zov_Flag f, Zov_Value stx, Zov_Value sty, Zov_Value rx, Zov_Value ry, Zov_UByte a,
               Zelm_Color k) override {
    Log("RotBlit", s, w, h, sx, sy, dx, dy, ang, f, stx, sty, rx, ry, +a, k);
  }
  void RotBlitAlpha(Zelm_Bitmap* s, Zelm_Bitmap* m, Zov_UInt w, Zov_UInt h, Zov_UInt sx, Zov_UInt sy, Zov_Value dx,
                    Zov_Value dy, Zov_Value ang, Zov_Flag f, Zov_Value stx, Zov_Value sty, Zov_Value rx,
                    Zov_Value ry, Zov_UByte a) override {
    Log("RotBlitAlpha", s, m, w, h, sx, sy, dx, dy, ang, f, stx, sty, rx, ry, +a);
  }
  void RotBlitColor(Zelm_Bitmap* s, Zov_UInt w, Zov_UInt h, Zov_UInt sx, Zov_UInt sy, Zov_Value dx, Zov_Value dy,
                    Zelm_ColorARGB32 c, Zov_Value ang, Zov_Flag f, Zov_Value stx, Zov_Value sty, Zov_Value rx,
                    Zov_Value ry, Zov_UByte a) override {
    Log("RotBlitColor", s, w, h, sx, sy, dx, dy, c, ang, f, stx, sty, rx, ry, +a);
  }
  void RotBlit2Color(Zelm_Bitmap* s, Zov_UInt w, Zov_UInt h, Zov_UInt sx, Zov_UInt sy, Zov_Value dx, Zov_Value dy,
                     Zelm_ColorARGB32 c1, Zelm_ColorARGB32 c2, Zov_Value ang, Zov_Flag f, Zov_Value stx,
                     Zov_Value sty, Zov_Value rx, Zov_Value ry, Zov_UByte a) override {
    Log("RotBlit2Color", s, w, h, sx, sy, dx, dy, c1, c2, ang, f, stx, sty, rx, ry, +a);
  }
  void DrawLine(const Zelm_Vector2& s, const Zelm_Vector2& e, Zelm_Color c, Zov_Flag f, Zov_Value w1,
                Zov_Value w2) override {
    Log("DrawLine", s.x, s.y, e.x, e.y, c, f, w1, w2);
  }
  void DrawPolygon(const Zelm_Coord2D* v, Zov_UInt n, Zelm_Color c, Zov_Flag f) override {
    Log("DrawPolygon", v, n, c, f);
  }
  void DrawPrimitive(Zelm_Primitive* p, Zov_Flag f) override { Log("DrawPrimitive", p, f); }
  void DrawPrimitive(Zelm_Primitive* p, const Zelm_Matrix2& r, const Zelm_Vector2& t, Zov_Flag f) override {
    // Only r[0][0] and the translation are recorded, so two calls whose matrices differ in other
    // cells produce the same log line.
    Log("DrawPrimitive2", p, r[0][0], t.x, t.y, f);
  }
  void DrawPrimitive(Zelm_Primitive* p, const Zelm_Matrix3& r, const Zelm_Vector3& t, Zov_Flag f) override {
    Log("DrawPrimitive3", p, r[0][0], t.x, t.y, t.z, f);
  }
  void DrawDot(Zov_Value x, Zov_Value y, Zov_Value r, Zelm_Color c, Zov_Flag f) override {
    Log("DrawDot", x, y, r, c, f);
  }
  void Clear(Zelm_Color c) override { Log("Clear", c); }
  void FillRect(Zov_UInt w, Zov_UInt h, Zov_Int x, Zov_Int y, Zelm_ColorARGB32 c, Zov_Flag f) override {
    Log("FillRect", w, h, x, y, c, f);
  }
  void SetCliprect(Zov_UInt a, Zov_UInt b, Zov_UInt c, Zov_UInt d) override {
    // The base is called before logging, so a test reading the clip rectangle after this call sees
    // the new values.
    Zelm_Bitmap::SetCliprect(a, b, c, d);
    Log("SetCliprect", a, b, c, d);
  }
  void SetPalette(Zov_UInt i, Zov_UInt c) override { Log("SetPalette", i, c); }
  Zov_UInt GetPalette(Zov_UInt i) override {
    Log("GetPalette", i);
    // Each index gives a distinct, predictable value: index 5 returns 0x00102035.
    return 0x00102030u + i;
  }
  // A recognisable packing: 0xAARRGGBB with the bitmap's id in the top byte.
  Zelm_Color ColorFromRGB(Zov_UByte r, Zov_UByte g, Zov_UByte b) override {
    Log("ColorFromRGB", +r, +g, +b);
    // The top byte carries the bitmap's id instead of alpha, so a test can tell which bitmap
    // produced a colour. Id 2 with r 0x11, g 0x22, b 0x33 gives 0x02112233.
    return (static_cast<Zov_UInt>(m_iId) << 24) | (static_cast<Zov_UInt>(r) << 16) | (static_cast<Zov_UInt>(g) << 8) | b;
  }
  Zelm_Color ColorFromARGB(Zov_UByte a, Zov_UByte r, Zov_UByte g, Zov_UByte b) override {
    Log("ColorFromARGB", +a, +r, +g, +b);
    // Unlike ColorFromRGB, the top byte here is the given alpha and the id takes no part.
    return (static_cast<Zov_UInt>(a) << 24) | (static_cast<Zov_UInt>(r) << 16) | (static_cast<Zov_UInt>(g) << 8) | b;
  }
  bool ColorToRGB(Zelm_Color c, Zov_UByte& r, Zov_UByte& g, Zov_UByte& b) override {
    Log("ColorToRGB", c);
    // The top byte is ignored, so a colour from ColorFromRGB or ColorFromARGB comes back with its
    // r, g and b intact. The call never reports failure.
    r = static_cast<Zov_UByte>(c >> 16);
    g = static_cast<Zov_UByte>(c >> 8);
    b = static_cast<Zov_UByte>(c);
    return true;
  }
  void SetView(Zov_Value a, const Zelm_Vector2& s, const Zelm_Vector2& o, Zov_Value n, Zov_Value fa,
               Zov_Value fov) override {
    Zelm_Bitmap::SetView(a, s, o, n, fa, fov);
    Log("SetView", a, s.x, s.y, o.x, o.y, n, fa, fov);
  }
  void DebugText(const char* t, Zov_UInt x, Zov_UInt y, Zov_UInt c) override {
    // A null text is logged as "(null)" because streaming a null const char* into an ostream is
    // undefined. The base still receives the original pointer.
    Log("DebugText", t ? t : "(null)", x, y, c);
    Zelm_Bitmap::DebugText(t, x, y, c);
  }
  void RecalculatePrescaleMatrix(Zov_UInt w, Zov_UInt h, Zov_Value n, Zov_Value f, Zov_Value fx,
                                 Zov_Value fy) override {
    Zelm_Bitmap::RecalculatePrescaleMatrix(w, h, n, f, fx, fy);
    Log("RecalculatePrescaleMatrix", w, h, n, f, fx, fy);
  }
  // Glyph width: the character's low nibble (so 'A' = 0x41 is 1 wide);
  // m_iGlyphWidth overrides it when not negative.
  Zov_Int DebugFontChar(Zov_UByte ch, Zov_UInt x, Zov_UInt y, Zelm_Color c) override {
    Log("DebugFontChar", +ch, x, y, c);
    // With the default of -1, '0' (0x30) is 0 wide and 'Z' (0x5A) is 10 wide. Any value of 0 or
    // more, including 0, fixes the width for every character.
    return m_iGlyphWidth >= 0 ? m_iGlyphWidth : (ch & 0x0F);
  }

  Zov_Int m_iGlyphWidth = -1;

 private:
  template <typename... T>
  void Log(const char* acName, const T&... args) {
    // A bitmap made outside ZelmTestScreen, such as by ZelmSmallFormat_Exact, passes a null log
    // and records nothing.
    if (!m_pkLog) return;
    std::ostringstream kOut;
    // The line reads "#<id> <Name>" followed by each argument after a single space. Pointer
    // arguments print as addresses, so tests compare them against the pointers they passed.
    kOut << "#" << m_iId << " " << acName;
    ((kOut << " " << args), ...);
    m_pkLog->push_back(kOut.str());
  }

  // Not owned; it points into the screen's m_kLog, which every bitmap of that screen shares.
  CallLog* m_pkLog;
  int m_iId;
};

// A screen whose factory makes ZelmTestBitmaps of the formats in
// m_kSupported (all formats but BM_UNKNWON and BM_QUANTITY unless a test says
// otherwise). Build it with the five-argument constructor, then Init.
class ZelmTestScreen : public Zelm_Screen {
 public:
  // The layer is always 1. The supported set starts at BM_RGB32 and stops before BM_QUANTITY, and
  // tests may erase or add entries before creating bitmaps.
  ZelmTestScreen(Zelm* pkInstance, Zelm::BitmapType eFormat, Zov_UInt uiWidth, Zov_UInt uiHeight)
      : Zelm_Screen(pkInstance, static_cast<Zelm::ScreenLayer>(1), eFormat, uiWidth, uiHeight) {
    for (Zov_UInt t = Zelm::BM_RGB32; t < Zelm::BM_QUANTITY; ++t) m_kSupported.insert(t);
  }

  Zelm_Bitmap* CreateBitmap(Zelm::BitmapType eFormat, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UByte ubBBT,
                            void* pBuffer) override {
    // The counter is compared before it is raised and is raised on refusal too, so m_iFailAt
    // counts every call. With m_iFailAt 1, the second call returns null and the third succeeds. An
    // unsupported format also uses up an index.
    if (!m_kSupported.count(eFormat) || m_iFailAt == m_iCreated) {
      ++m_iCreated;
      return nullptr;
    }
    ++m_iCreated;
    // Ids are taken only by bitmaps actually made, so refused calls leave no gaps in the ids.
    return new ZelmTestBitmap(this, eFormat, uiWidth, uiHeight, ubBBT, pBuffer, &m_kLog, m_iNextId++);
  }

  // The buffers log into m_kLog when they go: release them while it exists.
  ~ZelmTestScreen() override { ReleaseBuffers(); }

  // The cast relies on every buffer of this screen coming from its own factory, which CreateBitmap
  // above ensures.
  ZelmTestBitmap* TestBuffer(Zov_UInt i) { return static_cast<ZelmTestBitmap*>(GetBuffer(i)); }

  ZelmTestBitmap::CallLog m_kLog;
  std::set<Zov_UInt> m_kSupported;
  int m_iNextId = 0;
  // Counts every creation call, refused or not, and is what m_iFailAt is compared against.
  int m_iCreated = 0;
  int m_iFailAt = -1;  // index of the creation call that fails, -1 for none
};

#endif
