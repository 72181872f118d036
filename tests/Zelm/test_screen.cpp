/*
 * Exercises Zelm_Screen through ZelmTestScreen, whose buffers record each call they receive as a
 * string such as "#id Name args" in m_kLog, so the tests can check which buffer got which call and
 * with what arguments. The checks cover the accepted buffer counts, how Flip moves the active and
 * display indices, forwarding of drawing, palette and view calls, locking, post-division of
 * premultiplied ARGB32 pixels, texture creation and locking, and the colour ramps of patterns.
 * Each test depends on the fixture's order: Zelm::Init first, then MakeScreen, and at teardown the
 * screen is destroyed before Zelm::Exit.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ZelmTestBitmap.h"
#include "Zelm_Pattern.h"
#include "Zelm_Primitive.h"
#include "Zelm_Screen.h"
#include "Zelm_Texture.h"
#include "Zelm_TextureFrame.h"

namespace {

// Owns the Zelm instance and at most one screen; each MakeScreen call destroys the previous
// screen, so only the most recently returned pointer stays usable.
class ZelmScreenTest : public ::testing::Test {
 protected:
  // An ASSERT inside SetUp stops the test, so no test body runs without a Zelm instance.
  void SetUp() override { m_pkZelm = Zelm::Init(); ASSERT_NE(m_pkZelm, nullptr); }
  void TearDown() override {
    // The screen was created with m_pkZelm as its owner, so it is destroyed while that owner still
    // exists.
    m_pkScreen.reset();
    Zelm::Exit();
  }
  // Init's result is not checked here; tests read IsValid instead. The returned pointer is owned
  // by m_pkScreen.
  ZelmTestScreen* MakeScreen(Zov_UInt uiBuffers, Zelm::BitmapType eFormat = Zelm::BM_RGB565, Zov_UInt uiW = 32,
                             Zov_UInt uiH = 16) {
    m_pkScreen.reset(new ZelmTestScreen(m_pkZelm, eFormat, uiW, uiH));
    m_pkScreen->Init(uiBuffers, nullptr, Zelm::BBT_ZELM);
    return m_pkScreen.get();
  }
  // The last logged call, or "" when none.
  std::string Last() const { return m_pkScreen->m_kLog.empty() ? "" : m_pkScreen->m_kLog.back(); }

  Zelm* m_pkZelm = nullptr;
  std::unique_ptr<ZelmTestScreen> m_pkScreen;
};

// Each refused count must leave a screen with zero buffers that ignores drawing and answers null
// or 0.
TEST_F(ZelmScreenTest, BufferCountsOutsideOneToEightAreRefused) {
  for (Zov_UInt n : {0u, 9u, 64u, 0xFFFFFFFFu}) {
    ZelmTestScreen* pkScreen = MakeScreen(n);
    EXPECT_FALSE(pkScreen->IsValid()) << n;
    EXPECT_EQ(pkScreen->GetBufferCount(), 0u) << n;
    EXPECT_EQ(pkScreen->GetActiveBitmap(), nullptr);
    // Nothing is reachable, and nothing crashes.
    pkScreen->Flip(0);
    pkScreen->FillRect(1, 1, 0, 0, 0, 0);
    EXPECT_EQ(pkScreen->Lock(), nullptr);
    EXPECT_EQ(pkScreen->ColorFromRGB(1, 2, 3), 0u);
  }
  // One buffer that cannot be created makes the whole screen unusable.
  m_pkScreen.reset(new ZelmTestScreen(m_pkZelm, Zelm::BM_RGB565, 8, 8));
  // Makes one bitmap creation fail partway through Init, after earlier buffers may already have
  // been made.
  m_pkScreen->m_iFailAt = 2;
  m_pkScreen->Init(3, nullptr, Zelm::BBT_ZELM);
  EXPECT_FALSE(m_pkScreen->IsValid());
  // An unsupported format likewise.
  m_pkScreen.reset(new ZelmTestScreen(m_pkZelm, Zelm::BM_RGB565, 8, 8));
  // With an empty supported set, the screen's format is rejected during Init.
  m_pkScreen->m_kSupported.clear();
  m_pkScreen->Init(1, nullptr, Zelm::BBT_ZELM);
  EXPECT_FALSE(m_pkScreen->IsValid());
}

// For n buffers the active index is flip % n and the display index is one behind it; for example,
// n = 3 after 4 flips gives active 1 and display 0. The loop runs 2n + 1 flips, so it wraps around
// twice.
TEST_F(ZelmScreenTest, FlipCyclesActiveAndDisplayForOneToEightBuffers) {
  for (Zov_UInt n = 1; n <= 8; ++n) {
    ZelmTestScreen* pkScreen = MakeScreen(n);
    ASSERT_TRUE(pkScreen->IsValid()) << n;
    EXPECT_EQ(pkScreen->GetBufferCount(), n);
    // Index n is one past the last buffer, so GetBuffer returns null.
    EXPECT_EQ(pkScreen->GetBuffer(n), nullptr);
    for (Zov_UInt uiFlip = 0; uiFlip <= 2 * n; ++uiFlip) {
      const Zov_UInt uiActive = uiFlip % n, uiDisplay = (n - 1 + uiFlip) % n;
      EXPECT_EQ(pkScreen->GetActiveBuffer(), uiActive) << n << "/" << uiFlip;
      EXPECT_EQ(pkScreen->GetDisplayBufferIndex(), uiDisplay) << n << "/" << uiFlip;
      EXPECT_EQ(pkScreen->GetActiveBitmap(), pkScreen->GetBuffer(uiActive));
      EXPECT_EQ(pkScreen->GetDisplayBitmap(), pkScreen->GetBuffer(uiDisplay));
      // The screen shows the active buffer's pixels and pitch.
      EXPECT_EQ(pkScreen->GetData(), pkScreen->GetBuffer(uiActive)->GetData());
      // 32 pixels of 2-byte RGB565 give a pitch of 64 bytes.
      EXPECT_EQ(pkScreen->GetPitch(), 64u);
      // Drawing lands in the active buffer.
      pkScreen->FillRect(3, 4, -1, 2, 0xFF00FF00u, 0x100000);
      EXPECT_EQ(Last(), "#" + std::to_string(pkScreen->TestBuffer(uiActive)->Id()) +
                            " FillRect 3 4 -1 2 4278255360 1048576");
      pkScreen->Flip(0);
    }
  }
}

// The display buffer starts at n - 1, which is 2 for three buffers, so it stays one step behind
// the active buffer from the start.
TEST_F(ZelmScreenTest, ThreeBuffersStartAtActiveZeroDisplayTwo) {
  ZelmTestScreen* pkScreen = MakeScreen(3);
  EXPECT_EQ(pkScreen->GetActiveBuffer(), 0u);
  EXPECT_EQ(pkScreen->GetDisplayBufferIndex(), 2u);
  pkScreen->Flip(0);
  EXPECT_EQ(pkScreen->GetActiveBuffer(), 1u);
  EXPECT_EQ(pkScreen->GetDisplayBufferIndex(), 0u);
  pkScreen->Flip(0);
  EXPECT_EQ(pkScreen->GetActiveBuffer(), 2u);
  EXPECT_EQ(pkScreen->GetDisplayBufferIndex(), 1u);
}

TEST_F(ZelmScreenTest, BufferIndicesAreChecked) {
  ZelmTestScreen* pkScreen = MakeScreen(2);
  pkScreen->SetActiveBuffer(1);
  EXPECT_EQ(pkScreen->GetActiveBuffer(), 1u);
  EXPECT_EQ(pkScreen->GetData(), pkScreen->GetBuffer(1)->GetData());
  // Out-of-range indices, including 0xFFFFFFFF, are ignored and the previous active index is kept.
  pkScreen->SetActiveBuffer(2);
  pkScreen->SetActiveBuffer(0xFFFFFFFFu);
  EXPECT_EQ(pkScreen->GetActiveBuffer(), 1u);
  pkScreen->ShowBuffer(0);
  EXPECT_EQ(pkScreen->GetDisplayBufferIndex(), 0u);
  // ShowBuffer with an index beyond the buffer count leaves the display index unchanged.
  pkScreen->ShowBuffer(8);
  EXPECT_EQ(pkScreen->GetDisplayBufferIndex(), 0u);
  EXPECT_EQ(pkScreen->GetBuffer(8), nullptr);
  EXPECT_EQ(pkScreen->GetBuffer(0xFFFFFFFFu), nullptr);
}

// CopyBuffer must produce exactly three entries on the active buffer: a lock, a blit from the
// display bitmap, and an unlock with zero arguments. In the blit, the arguments 6 7 come first and
// 4 5 appear twice, followed by 0 255 0. With n = 1 the display and active buffers are the same,
// so the buffer is blitted into itself.
TEST_F(ZelmScreenTest, CopyBufferBlitsTheDisplayBufferIntoTheActiveOne) {
  for (Zov_UInt n = 1; n <= 8; ++n) {
    ZelmTestScreen* pkScreen = MakeScreen(n);
    pkScreen->Flip(0);
    pkScreen->m_kLog.clear();
    pkScreen->CopyBuffer(4, 5, 6, 7);
    const std::string kActive = "#" + std::to_string(pkScreen->TestBuffer(pkScreen->GetActiveBuffer())->Id());
    std::ostringstream kBlit;
    kBlit << kActive << " Blit " << static_cast<Zelm_Bitmap*>(pkScreen->GetDisplayBitmap()) << " 6 7 4 5 4 5 0 255 0";
    const std::vector<std::string> kExpected = {kActive + " Lock", kBlit.str(), kActive + " Unlock 0 0 0 0"};
    EXPECT_EQ(pkScreen->m_kLog, kExpected) << n;
  }
}

// After one flip on two buffers, the active buffer is the one whose id the expected prefix "#1 "
// names.
TEST_F(ZelmScreenTest, OperationsReachTheActiveBufferWithTheirArguments) {
  ZelmTestScreen* pkScreen = MakeScreen(2);
  pkScreen->Flip(0);
  Zelm_Bitmap* pkSrc = pkScreen->GetBuffer(0);
  std::ostringstream kSrc;
  kSrc << pkSrc;
  const std::string s = kSrc.str();
  const Zelm_Coord2D akPoly[3] = {{0, 0}, {1, 0}, {0, 1}};
  std::ostringstream kPoly;
  kPoly << static_cast<const Zelm_Coord2D*>(akPoly);
  // A made-up address that is never created as a primitive; the cases compare only how it prints.
  Zelm_Primitive* pkPrim = reinterpret_cast<Zelm_Primitive*>(uintptr_t{0x1234});
  std::ostringstream kPrim;
  kPrim << pkPrim;

  struct Case {
    std::function<void()> fnCall;
    std::string kExpected;
  };
  // PremulColorFromARGB multiplies each colour by alpha / 255 before forwarding: 255 * 128 / 255
  // gives 128 and 2 * 128 / 255 gives 1, so the log shows "128 128 0 1". For ColorToRGB,
  // 0x00A0B0C0 logs as 10531008.
  const std::vector<Case> akCases = {
      {[&] { pkScreen->Blit(pkSrc, 1, 2, 3, 4, -5, 6, 7, 8, 9); }, "Blit " + s + " 1 2 3 4 -5 6 7 8 9"},
      {[&] { pkScreen->BlitAlpha(pkSrc, pkSrc, 1, 2, 3, 4, 5, -6, 7, 8); },
       "BlitAlpha " + s + " " + s + " 1 2 3 4 5 -6 7 8"},
      {[&] { pkScreen->BlitColor(pkSrc, 1, 2, 3, 4, 5, 6, 0xAABBCCDDu, 7, 8); },
       "BlitColor " + s + " 1 2 3 4 5 6 2864434397 7 8"},
      {[&] { pkScreen->Blit2Color(pkSrc, 1, 2, 3, 4, 5, 6, 10, 11, 7, 8); }, "Blit2Color " + s + " 1 2 3 4 5 6 10 11 7 8"},
      {[&] { pkScreen->StretchBlit(pkSrc, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11); },
       "StretchBlit " + s + " 1 2 3 4 5 6 7 8 9 10 11"},
      {[&] { pkScreen->StretchBlitAlpha(pkSrc, pkSrc, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10); },
       "StretchBlitAlpha " + s + " " + s + " 1 2 3 4 5 6 7 8 9 10"},
      {[&] { pkScreen->StretchBlitColor(pkSrc, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11); },
       "StretchBlitColor " + s + " 1 2 3 4 5 6 7 8 9 10 11"},
      {[&] { pkScreen->StretchBlit2Color(pkSrc, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12); },
       "StretchBlit2Color " + s + " 1 2 3 4 5 6 7 8 9 10 11 12"},
      {[&] { pkScreen->RotBlit(pkSrc, 1, 2, 3, 4, 5.5f, 6.5f, 0.25f, 7, 1.5f, 2.5f, 0.5f, 0.75f, 8, 9); },
       "RotBlit " + s + " 1 2 3 4 5.5 6.5 0.25 7 1.5 2.5 0.5 0.75 8 9"},
      {[&] { pkScreen->RotBlitAlpha(pkSrc, pkSrc, 1, 2, 3, 4, 5.5f, 6.5f, 0.25f, 7, 1.5f, 2.5f, 0.5f, 0.75f, 8); },
       "RotBlitAlpha " + s + " " + s + " 1 2 3 4 5.5 6.5 0.25 7 1.5 2.5 0.5 0.75 8"},
      {[&] { pkScreen->RotBlitColor(pkSrc, 1, 2, 3, 4, 5.5f, 6.5f, 99, 0.25f, 7, 1.5f, 2.5f, 0.5f, 0.75f, 8); },
       "RotBlitColor " + s + " 1 2 3 4 5.5 6.5 99 0.25 7 1.5 2.5 0.5 0.75 8"},
      {[&] { pkScreen->RotBlit2Color(pkSrc, 1, 2, 3, 4, 5.5f, 6.5f, 98, 99, 0.25f, 7, 1.5f, 2.5f, 0.5f, 0.75f, 8); },
       "RotBlit2Color " + s + " 1 2 3 4 5.5 6.5 98 99 0.25 7 1.5 2.5 0.5 0.75 8"},
      {[&] { pkScreen->DrawLine(Zelm_Vector2(1, 2), Zelm_Vector2(3, 4), 5, 6, 7.5f, 8.5f); },
       "DrawLine 1 2 3 4 5 6 7.5 8.5"},
      {[&] { pkScreen->DrawPolygon(akPoly, 3, 5, 6); }, "DrawPolygon " + kPoly.str() + " 3 5 6"},
      {[&] { pkScreen->DrawPrimitive(pkPrim, 4); }, "DrawPrimitive " + kPrim.str() + " 4"},
      {[&] { pkScreen->DrawPrimitive(pkPrim, Zelm_Matrix2::IDENTITY, Zelm_Vector2(2, 3), 4); },
       "DrawPrimitive2 " + kPrim.str() + " 1 2 3 4"},
      {[&] { pkScreen->DrawPrimitive(pkPrim, Zelm_Matrix3::IDENTITY, Zelm_Vector3(2, 3, 4), 5); },
       "DrawPrimitive3 " + kPrim.str() + " 1 2 3 4 5"},
      {[&] { pkScreen->DrawDot(1.5f, 2.5f, 3.5f, 4, 5); }, "DrawDot 1.5 2.5 3.5 4 5"},
      {[&] { pkScreen->DrawDot(Zelm_Vector2(1.5f, 2.5f), 3.5f, 4, 5); }, "DrawDot 1.5 2.5 3.5 4 5"},
      {[&] { pkScreen->Clear(0x1234); }, "Clear 4660"},
      {[&] { pkScreen->Unlock(1, 2, 3, 4); }, "Unlock 1 2 3 4"},
      {[&] { EXPECT_EQ(pkScreen->GetPalette(5), 0x00102035u); }, "GetPalette 5"},
      {[&] { EXPECT_EQ(pkScreen->ColorFromRGB(1, 2, 3), 0x01010203u); }, "ColorFromRGB 1 2 3"},
      {[&] { EXPECT_EQ(pkScreen->ColorFromARGB(9, 1, 2, 3), 0x09010203u); }, "ColorFromARGB 9 1 2 3"},
      {[&] { EXPECT_EQ(pkScreen->PremulColorFromARGB(128, 255, 0, 2), 0x80800001u); }, "ColorFromARGB 128 128 0 1"},
      {[&] {
         Zov_UByte r, g, b;
         EXPECT_TRUE(pkScreen->ColorToRGB(0x00A0B0C0u, r, g, b));
         EXPECT_EQ(r, 0xA0);
       },
       "ColorToRGB 10531008"},
      {[&] { pkScreen->DebugText("", 3, 4, 5); }, "DebugText  3 4 5"},
  };
  // Only the first log entry of each call is compared, so any further entries a call produces are
  // ignored.
  for (const Case& c : akCases) {
    pkScreen->m_kLog.clear();
    c.fnCall();
    ASSERT_FALSE(pkScreen->m_kLog.empty()) << c.kExpected;
    EXPECT_EQ(pkScreen->m_kLog.front(), "#1 " + c.kExpected);
  }
  EXPECT_EQ(pkScreen->GetScreen(), pkScreen);
  // Buffers report the screen, not themselves, as their screen.
  EXPECT_EQ(pkScreen->GetBuffer(0)->GetScreen(), pkScreen);
}

// Lock hands out the active buffer's pixels and locks the screen. Unlock releases only the buffer,
// so the screen stays locked until Flip.
TEST_F(ZelmScreenTest, LockRefreshesTheScreenCopyButUnlockDoesNot) {
  ZelmTestScreen* pkScreen = MakeScreen(2);
  EXPECT_FALSE(pkScreen->IsLocked());
  EXPECT_EQ(pkScreen->Lock(), pkScreen->GetBuffer(0)->GetData());
  EXPECT_TRUE(pkScreen->IsLocked());
  pkScreen->Unlock(0, 0, 0, 0);
  EXPECT_FALSE(pkScreen->GetBuffer(0)->IsLocked());
  EXPECT_TRUE(pkScreen->IsLocked());
  pkScreen->Flip(0);
  EXPECT_FALSE(pkScreen->IsLocked());
}

TEST_F(ZelmScreenTest, ClipViewAndPaletteReachEveryBuffer) {
  ZelmTestScreen* pkScreen = MakeScreen(3, Zelm::BM_RGB565, 100, 50);
  // The requested maximum of 500 is clamped to the bitmap's last column and row, 99 and 49 for 100
  // x 50, and the same rectangle is applied to every buffer.
  pkScreen->SetCliprect(10, 10, 500, 500);
  for (Zov_UInt i = 0; i < 3; ++i) {
    Zelm_Bitmap* pkBuffer = pkScreen->GetBuffer(i);
    EXPECT_EQ(pkBuffer->GetClipMinX(), 10u);
    EXPECT_EQ(pkBuffer->GetClipMaxX(), 99u);
    EXPECT_EQ(pkBuffer->GetClipMaxY(), 49u);
  }
  EXPECT_EQ(pkScreen->GetClipMinY(), 10u);
  EXPECT_EQ(pkScreen->GetClipMaxY(), 49u);

  // Set to true first so the test can show that SetView clears it.
  pkScreen->RenderState.Set(Zelm_RenderState::I_TEXMATVALID, true);
  pkScreen->SetView(1.0f, Zelm_Vector2(2.0f, 1.0f), Zelm_Vector2(0.0f, 0.0f), 4.0f, 100.0f, 90.0f);
  // After SetView, the base depth equals the first element of the prescale matrix.
  EXPECT_FLOAT_EQ(pkScreen->RenderState.GetValue(Zelm_RenderState::BASEDEPTH),
                  pkScreen->GetPrescaleMatrix()[0][0]);
  EXPECT_FALSE(pkScreen->RenderState.GetBool(Zelm_RenderState::I_TEXMATVALID));
  for (Zov_UInt i = 0; i < 3; ++i) {
    EXPECT_EQ(pkScreen->GetBuffer(i)->GetPrescaleMatrix(), pkScreen->GetPrescaleMatrix()) << i;
    EXPECT_FLOAT_EQ(pkScreen->GetBuffer(i)->GetViewNear(), 4.0f);
  }

  pkScreen->m_kLog.clear();
  // The value 0x123456 logs as 1193046. Each forwarded call reaches the buffers in index order,
  // and all palette calls come before the recalculation calls.
  pkScreen->SetPalette(7, 0x123456u);
  pkScreen->RecalculatePrescaleMatrix(40, 30, 2.0f, 50.0f, 90.0f, 90.0f);
  const std::vector<std::string> kExpected = {
      "#0 SetPalette 7 1193046", "#1 SetPalette 7 1193046", "#2 SetPalette 7 1193046",
      "#0 RecalculatePrescaleMatrix 40 30 2 50 90 90", "#1 RecalculatePrescaleMatrix 40 30 2 50 90 90",
      "#2 RecalculatePrescaleMatrix 40 30 2 50 90 90"};
  EXPECT_EQ(pkScreen->m_kLog, kExpected);
  // The recalculation resizes the screen: the new width is 40, and a height of 30 moves the bottom
  // clip row to 29.
  EXPECT_EQ(pkScreen->GetWidth(), 40u);
  EXPECT_EQ(pkScreen->GetBuffer(2)->GetClipMaxY(), 29u);
}

TEST_F(ZelmScreenTest, StartUpStatesAndTextureFrame) {
  ZelmTestScreen* pkScreen = MakeScreen(2, Zelm::BM_ARGB32);
  // An ARGB32 screen still reports no alpha.
  EXPECT_FALSE(pkScreen->HasAlpha());
  EXPECT_EQ(pkScreen->GetType(), static_cast<Zov_UInt>(Zelm::BM_ARGB32));
  EXPECT_EQ(pkScreen->GetScreenType(), static_cast<Zelm::ScreenLayer>(1));
  EXPECT_EQ(pkScreen->GetOwner(), m_pkZelm);
  EXPECT_EQ(pkScreen->RenderState.GetParent(), pkScreen);
  EXPECT_FALSE(pkScreen->RenderState.GetBool(Zelm_RenderState::I_TEXMATVALID));
  const Zelm_Polygon_TextureFrame* pkFrame =
      static_cast<const Zelm_Polygon_TextureFrame*>(pkScreen->RenderState.GetPtr(Zelm_RenderState::I_TEXMATCACHE));
  ASSERT_NE(pkFrame, nullptr);
  // The cached texture frame must start all zero bytes, and the buffers share that same pointer.
  const Zelm_Polygon_TextureFrame kZero = {};
  EXPECT_EQ(std::memcmp(pkFrame, &kZero, sizeof(kZero)), 0);
  EXPECT_EQ(pkScreen->GetBuffer(0)->GetState(Zelm_RenderState::I_TEXMATCACHE).pvValue, pkFrame);
  // Only ARGB32 screens carry the division table.
  EXPECT_NE(pkScreen->GetPostDivideTable(), nullptr);
  // MakeScreen(1) builds an RGB565 screen, which has no division table. It also destroys the
  // ARGB32 screen, so pkScreen must not be used after this line.
  EXPECT_EQ(MakeScreen(1)->GetPostDivideTable(), nullptr);
  // Uses m_pkScreen, the replacement screen, rather than the stale pkScreen.
  Zelm_Primitive* pkPrim = m_pkScreen->CreatePrimitive(0x1, 4, 0);
  ASSERT_NE(pkPrim, nullptr);
  pkPrim->Release();
}

// ---------------------------------------------------------------------------

class ZelmPostDivideTest : public ZelmScreenTest {
 protected:
  // Sets up an 8 x 6 single-buffer ARGB32 target and a 4 x 4 premultiplied source made by it. The
  // sentinel fill shows which target pixels a call writes.
  void SetUp() override {
    ZelmScreenTest::SetUp();
    m_pkTarget = MakeScreen(1, Zelm::BM_ARGB32, 8, 6);
    m_pkPremul = static_cast<ZelmTestBitmap*>(m_pkTarget->CreateBitmap(Zelm::BM_ARGB32, 4, 4, Zelm::BBT_ZELM, nullptr));
    Fill(m_pkTarget->GetBuffer(0), kSentinel);
    Fill(m_pkPremul, 0);
  }
  void TearDown() override {
    // The source was made by the screen, so it is released before the base TearDown destroys the
    // screen.
    m_pkPremul->Release();
    ZelmScreenTest::TearDown();
  }
  // Treats the pixels as width * height contiguous 32-bit words, so it relies on rows having no
  // padding.
  static void Fill(Zelm_Bitmap* pkBitmap, Zov_UInt uiValue) {
    Zov_UInt* puiPixels = static_cast<Zov_UInt*>(pkBitmap->GetData());
    for (Zov_UInt i = 0; i < pkBitmap->GetWidth() * pkBitmap->GetHeight(); ++i) puiPixels[i] = uiValue;
  }
  static Zov_UInt& Pixel(Zelm_Bitmap* pkBitmap, Zov_UInt x, Zov_UInt y) {
    return static_cast<Zov_UInt*>(pkBitmap->GetData())[y * pkBitmap->GetWidth() + x];
  }
  static constexpr Zov_UInt kSentinel = 0xDEADBEEFu;
  ZelmTestScreen* m_pkTarget = nullptr;
  ZelmTestBitmap* m_pkPremul = nullptr;
};

// The table holds 256 rows indexed by alpha, each with 256 colour entries, read at a * 256 + c.
// The alpha 0 row is all zero. For example, a = 128 and c = 64 give 64 * 255 / 128 = 127.5, which
// rounds down to 127.
TEST_F(ZelmPostDivideTest, DivisionTableIsTheRoundedDownQuotient) {
  const Zov_UByte* pubTable = m_pkTarget->GetPostDivideTable();
  ASSERT_NE(pubTable, nullptr);
  for (int a = 0; a < 256; ++a) {
    for (int c = 0; c < 256; ++c) {
      const int iExact = a == 0 ? 0 : std::min(255, c * 255 / a);
      // The table is built in single precision: an exact quotient may come
      // out one lower, nothing else.
      const int iEntry = pubTable[a * 256 + c];
      // The lower value is accepted only when c * 255 divides a exactly, where float rounding can
      // fall just below the integer.
      EXPECT_TRUE(iEntry == iExact || (iEntry == iExact - 1 && (c * 255) % a == 0)) << a << " " << c;
    }
  }
}

// A 4 x 4 source placed at (-1, 4) loses source column 0 off the left edge and source rows 2 and 3
// below row 5. Destination columns 0 to 2 therefore take source columns 1 to 3, in rows 4 and 5.
TEST_F(ZelmPostDivideTest, CopiesStraightAlphaIntoTheClippedArea) {
  Pixel(m_pkPremul, 0, 0) = 0x80404040u;
  Pixel(m_pkPremul, 1, 0) = 0x00123456u;
  Pixel(m_pkPremul, 2, 0) = 0xFF102030u;
  Pixel(m_pkPremul, 1, 1) = 0x40404040u;
  // Both bitmaps must be locked; the next test shows that an unlocked one stops the copy.
  m_pkPremul->Lock();
  m_pkTarget->Lock();
  // Destination (-1, 4): only the source columns from 1 and rows 0 to 1 land.
  m_pkTarget->PostDivideARGB32(m_pkPremul, 0, 0, -1, 4, 4, 4);
  Zelm_Bitmap* pkBuffer = m_pkTarget->GetBuffer(0);
  for (Zov_UInt y = 0; y < 6; ++y) {
    for (Zov_UInt x = 0; x < 8; ++x) {
      Zov_UInt uiExpected = kSentinel;
      // Destination (0, 4) comes from source (1, 0), which has alpha 0, so its colour 0x123456 is
      // dropped.
      if (x < 3 && y >= 4) uiExpected = 0;              // alpha 0 (and colour 0x123456) give 0
      if (x == 1 && y == 4) uiExpected = 0xFF102030u;  // alpha 255 keeps the colour
      // Source (1, 1), 0x40404040, gives 64 * 255 / 64 = 255 in each colour channel.
      if (x == 0 && y == 5) uiExpected = 0x40FFFFFFu;  // 64 / 64 saturates at 255
      EXPECT_EQ(Pixel(pkBuffer, x, y), uiExpected) << x << "," << y;
    }
  }
  // The examples: alpha 128 with 64 gives 127; alpha 0 gives all zeros.
  m_pkTarget->PostDivideARGB32(m_pkPremul, 0, 0, 0, 0, 2, 1);
  // 0x80404040 gives 64 * 255 / 128 = 127.5, stored as 0x7F, with the alpha kept at 0x80.
  EXPECT_EQ(Pixel(pkBuffer, 0, 0), 0x807F7F7Fu);
  EXPECT_EQ(Pixel(pkBuffer, 1, 0), 0x00000000u);
}

TEST_F(ZelmPostDivideTest, RefusesUnlockedOrForeignBitmaps) {
  Pixel(m_pkPremul, 0, 0) = 0x80404040u;
  Zelm_Bitmap* pkBuffer = m_pkTarget->GetBuffer(0);
#ifdef ONDRIVEL_DESKTOP
  testing::internal::CaptureStdout();
#endif
  // Neither bitmap is locked yet. The second call has only the source locked. On desktop builds,
  // each call prints the message for the first unlocked bitmap it finds.
  m_pkTarget->PostDivideARGB32(m_pkPremul, 0, 0, 0, 0, 1, 1);
  m_pkPremul->Lock();
  m_pkTarget->PostDivideARGB32(m_pkPremul, 0, 0, 0, 0, 1, 1);
#ifdef ONDRIVEL_DESKTOP
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "[---] Zelm_Screen::PostDivideARGB32: pkBitmapPremul is not locked !\n"
            "[---] Zelm_Screen::PostDivideARGB32: active screen buffer is not locked !\n");
#endif
  EXPECT_EQ(Pixel(pkBuffer, 0, 0), kSentinel);
  m_pkTarget->Lock();
  m_pkTarget->PostDivideARGB32(nullptr, 0, 0, 0, 0, 1, 1);
  // Changes the type in place so the source is no longer ARGB32, and restores it after the call.
  m_pkPremul->m_uiType = Zelm::BM_RGB32;
  m_pkTarget->PostDivideARGB32(m_pkPremul, 0, 0, 0, 0, 1, 1);
  m_pkPremul->m_uiType = Zelm::BM_ARGB32;
  // An x offset of 4 is past the last column of a 4-wide source, so nothing is written.
  m_pkTarget->PostDivideARGB32(m_pkPremul, 4, 0, 0, 0, 1, 1);  // source offset outside
  EXPECT_EQ(Pixel(pkBuffer, 0, 0), kSentinel);
  m_pkTarget->PostDivideARGB32(m_pkPremul, 0, 0, 0, 0, 1, 1);
  // With both bitmaps locked and valid arguments, the same pixel is finally converted.
  EXPECT_EQ(Pixel(pkBuffer, 0, 0), 0x807F7F7Fu);
}

// ---------------------------------------------------------------------------

TEST_F(ZelmScreenTest, TexturesNeedPowerOfTwoSizesAndAtMostElevenLevels) {
  ZelmTestScreen* pkScreen = MakeScreen(1);
  // Passing 10 mipmaps gives 11 levels. The shifts are log2 of 64 and 32, and the masks are the
  // sizes minus one. Every level keeps the full 64 x 32 size.
  Zelm_Texture* pkTexture = pkScreen->CreateTexture(Zelm::BM_RGB565, 64, 32, 10);
  ASSERT_NE(pkTexture, nullptr);
  EXPECT_EQ(pkTexture->GetLevels(), 11u);
  EXPECT_EQ(pkTexture->GetPitchShift(), 6u);
  EXPECT_EQ(pkTexture->GetHeightShift(), 5u);
  EXPECT_EQ(pkTexture->GetXMask(), 63u);
  EXPECT_EQ(pkTexture->GetYMask(), 31u);
  for (Zov_UInt i = 0; i < 11; ++i) {
    ASSERT_NE(pkTexture->GetBitmap(i), nullptr) << i;
    EXPECT_EQ(pkTexture->GetBitmap(i)->GetWidth(), 64u);
    EXPECT_EQ(pkTexture->GetBitmap(i)->GetHeight(), 32u);
  }
  EXPECT_EQ(pkTexture->GetBitmap(11), nullptr);
  EXPECT_EQ(pkTexture->GetBitmap(0xFFFFFFFFu), nullptr);
  pkTexture->Release();

  const struct {
    Zov_UInt uiW, uiH, uiMipMaps;
  } akInvalid[] = {{64, 32, 11}, {48, 32, 0}, {64, 0, 0}, {0, 64, 0}, {64, 33, 0}, {64, 32, 0xFFFFFFFFu}};
  for (const auto& c : akInvalid)
    EXPECT_EQ(pkScreen->CreateTexture(Zelm::BM_RGB565, c.uiW, c.uiH, c.uiMipMaps), nullptr)
        << c.uiW << "x" << c.uiH << " " << c.uiMipMaps;

  // A level that cannot be created: no texture, and the levels made before
  // it are released (the leak check sees them otherwise).
  pkScreen->m_iFailAt = pkScreen->m_iCreated + 2;
  // The failure is set relative to m_iCreated so it falls on a level after earlier levels of this
  // texture were made.
  EXPECT_EQ(pkScreen->CreateTexture(Zelm::BM_RGB565, 8, 8, 4), nullptr);
  // An unknown format is refused even when the sizes are valid.
  EXPECT_EQ(pkScreen->CreateTexture(Zelm::BM_UNKNWON, 8, 8, 0), nullptr);
}

TEST_F(ZelmScreenTest, TextureLocksOneLevelAtATime) {
  ZelmTestScreen* pkScreen = MakeScreen(1);
  // Two mipmaps give levels 0 to 2, so Lock(3) is out of range.
  Zelm_Texture* pkTexture = pkScreen->CreateTexture(Zelm::BM_RGB565, 16, 16, 2);
  ASSERT_NE(pkTexture, nullptr);
  EXPECT_EQ(pkTexture->Lock(3, false), nullptr);
  Zelm_Bitmap* pkLevel = pkTexture->Lock(1, false);
  ASSERT_EQ(pkLevel, pkTexture->GetBitmap(1));
  EXPECT_TRUE(pkLevel->IsLocked());
  // While level 1 is locked, a second lock on any level is refused.
  EXPECT_EQ(pkTexture->Lock(0, true), nullptr);
  // The unlock arguments only describe the area; the held level is unlocked either way.
  pkTexture->Unlock(1, 2, 3, 4);
  EXPECT_FALSE(pkLevel->IsLocked());
  EXPECT_FALSE(pkTexture->IsLocked());
  pkTexture->Unlock(0, 0, 0, 0);  // not locked: nothing happens
  EXPECT_EQ(pkTexture->Lock(2, true), pkTexture->GetBitmap(2));
  pkTexture->Unlock(0, 0, 0, 0);
  pkTexture->Release();
}

// Reference ramp, written from the definition: entry i lies at i x n / 256
// colours; its integer part picks the colour, the 64-step fraction the weight.
const Zov_Int kScreenWeights[64] = {
    0,     0,     0,     0,     0,     0,     0,     0,     0,     0,     0,     1,     3,     5,     10,    17,
    29,    46,    71,    106,   156,   223,   313,   431,   584,   779,   1023,  1325,  1695,  2144,  2679,  3312,
    4053,  4913,  5900,  7023,  8291,  9707,  11278, 13004, 14887, 16924, 19109, 21436, 23893, 26463, 29137, 31890,
    34703, 37548, 40399, 43232, 46019, 48726, 51324, 53786, 56076, 58169, 60047, 61673, 63041, 64120, 64904, 65375};

// Position i * n is measured in 1/256 colours. Its integer part picks colour c0, and the next
// colour c1 wraps to the first. The fraction divided by 4 indexes the 64-step weight. Each byte
// becomes a + floor(w * (b - a) / 65536), which stays within 0..255 because w never exceeds 65375.
// For example, with n = 2 and i = 20, the position is 40 and the weight index 10 gives weight 0,
// so the entry is exactly colour 0.
Zov_UInt ReferenceRampEntry(const std::vector<Zov_UInt>& kColors, Zov_UInt i) {
  const Zov_UInt n = static_cast<Zov_UInt>(kColors.size());
  const Zov_UInt uiPos = i * n;  // in 1/256 colours
  const Zov_UInt c0 = kColors[uiPos / 256], c1 = kColors[(uiPos / 256 + 1) % n];
  const int64_t lW = kScreenWeights[(uiPos % 256) / 4];
  Zov_UInt uiResult = 0;
  for (int iShift = 0; iShift < 32; iShift += 8) {
    const int64_t lA = (c0 >> iShift) & 0xFF, lB = (c1 >> iShift) & 0xFF;
    const int64_t lProduct = lW * (lB - lA);
    // Rounds toward minus infinity for negative products as well, because plain integer division
    // would round them toward zero.
    const int64_t lFloor = lProduct >= 0 ? lProduct / 65536 : -((-lProduct + 65535) / 65536);
    uiResult |= static_cast<Zov_UInt>(lA + lFloor) << iShift;
  }
  return uiResult;
}

TEST_F(ZelmScreenTest, PatternRampsMatchTheBlendDefinition) {
  // The test buffer's ColorFromARGB packs 0xAARRGGBB, so entries read as ARGB.
  ZelmTestScreen* pkScreen = MakeScreen(1);
  const std::vector<std::vector<Zov_UInt>> kPalettes = {
      {0xFF000000u},
      {0xFF0000FFu, 0x80FF0000u},
      {0x00000000u, 0xFFFFFFFFu, 0x12345678u},
      {0xFF112233u, 0x00FFEEDDu, 0x7F808080u, 0x01020304u, 0xFEFDFCFBu, 0x10203040u, 0xA0B0C0D0u},
  };
  std::vector<Zov_UInt> kAll(256);
  // Alpha 255 - i with grey level i gives 256 distinct colours. With n = 256 every position is a
  // whole colour, so entry i is exactly colour i.
  for (Zov_UInt i = 0; i < 256; ++i) kAll[i] = 0x01000000u * (255 - i) + i * 0x010101u;
  std::vector<std::vector<Zov_UInt>> kCases = kPalettes;
  kCases.push_back(kAll);
  for (const auto& kColors : kCases) {
    Zelm_Pattern* pkPattern = pkScreen->CreatePattern(kColors.data(), static_cast<Zov_UInt>(kColors.size()), nullptr);
    ASSERT_NE(pkPattern, nullptr) << kColors.size();
    const Zelm_Color* pkTable = pkPattern->GetColors();
    for (Zov_UInt i = 0; i < 256; ++i) {
      EXPECT_EQ(pkTable[i], ReferenceRampEntry(kColors, i)) << kColors.size() << " colours, entry " << i;
      // The second 256 entries are the first 256 in reverse order.
      EXPECT_EQ(pkTable[256 + i], pkTable[255 - i]) << "reversed entry " << i;
    }
    pkPattern->Release();
  }
  // With two colours the first holds over most of its half and blends near
  // its end; 256 colours map one to one.
  Zelm_Pattern* pkTwo = pkScreen->CreatePattern(kPalettes[1].data(), 2, pkScreen->GetBuffer(0));
  ASSERT_NE(pkTwo, nullptr);
  EXPECT_EQ(pkTwo->aclColors[0], 0xFF0000FFu);
  // At entry 20 the weight is still 0. Entry 127 sits at position 254 with weight index 63, so it
  // blends. Entry 128 lands exactly on the second colour.
  EXPECT_EQ(pkTwo->aclColors[20], 0xFF0000FFu);
  EXPECT_NE(pkTwo->aclColors[127], 0xFF0000FFu);
  EXPECT_EQ(pkTwo->aclColors[128], 0x80FF0000u);
  EXPECT_EQ(pkTwo->aclColors2[0], pkTwo->aclColors[255]);
  pkTwo->Release();
}

TEST_F(ZelmScreenTest, PatternsWithoutUsableColoursAreRefused) {
  ZelmTestScreen* pkScreen = MakeScreen(1);
  std::vector<Zov_UInt> kColors(300, 0xFF00FF00u);
  // Counts of 0, 257 or more, and a null colour array are all refused.
  EXPECT_EQ(pkScreen->CreatePattern(kColors.data(), 0, nullptr), nullptr);
  EXPECT_EQ(pkScreen->CreatePattern(kColors.data(), 257, nullptr), nullptr);
  EXPECT_EQ(pkScreen->CreatePattern(kColors.data(), 0xFFFFFFFFu, nullptr), nullptr);
  EXPECT_EQ(pkScreen->CreatePattern(nullptr, 3, nullptr), nullptr);
  // Constructed directly with a null third argument, the pattern is invalid and its first colour
  // reads 0, whereas CreatePattern with the same null argument succeeded above.
  Zelm_Pattern kDirect(kColors.data(), 2, nullptr);
  EXPECT_FALSE(kDirect.IsValid());
  EXPECT_EQ(kDirect.GetColors()[0], 0u);
}

}  // namespace
