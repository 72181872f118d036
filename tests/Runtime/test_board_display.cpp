// The board's display environment over the simulated display controller:
// vertical sync, the placing and clipping of a layer's window, the copy-back
// of refreshed rectangles, and two layers composed with alpha and chroma key.
#include <gtest/gtest.h>

#if ONDRIVEL_FIRMWARE

#include <array>
#include <atomic>
#include <cstdint>
#include <thread>
#include <vector>

#include "GUIRect.h"
#include "GfxEnvRVAPI.h"
#include "SimRZA2M.h"
#include "r_cache_l1_rza2.h"
#include "SimRtos.h"
#include "TraceCapture.h"

namespace {

const unsigned kuiW = 800, kuiH = 480;
const unsigned kuiLayerW = 160, kuiLayerH = 120;

// Exposes the layer records, as the graphics wrapper and the layer objects
// would change them.
class CTestEnvRVAPI : public CGfxEnvRVAPI {
 public:
  explicit CTestEnvRVAPI(void** ppkBuffers)
      : CGfxEnvRVAPI(SM_FRAMEBUFFER, CGUICommonEnums::RGB_565, kuiW, kuiH, 2, ppkBuffers, false) {}
  LayerConfiguration_t& Layer(unsigned uiID) { return *FindLayer(uiID); }
};

// The firmware's two layers: main layer 1 over the whole screen, layer 2 of
// 160 x 120 with chroma key 0xFFFF (key alpha 0), both RGB565 with two
// buffers.
class BoardDisplay : public ::testing::Test {
 protected:
  void SetUp() override {
    SimRtos_TestStartScheduler();
    SimRZA2M_VdcSetAutoVsync(0);
    SimRZA2M_VdcReset();
    m_aMain[0].assign(kuiW * kuiH, 0);
    m_aMain[1].assign(kuiW * kuiH, 0);
    m_aLayer[0].assign(kuiLayerW * kuiLayerH, 0);
    m_aLayer[1].assign(kuiLayerW * kuiLayerH, 0);
    m_apvMain[0] = m_aMain[1].data();
    m_apvMain[1] = m_aMain[0].data();
    m_pkEnv = new CTestEnvRVAPI(m_apvMain);
    m_pkEnv->SetVSyncEnabled(false);
    m_pkEnv->SetMainLayerProperties(1, true);
    CGfxEnv::LayerConfiguration_t kLayer;
    kLayer.m_uiLayerID = 2;
    kLayer.m_ePixFormat = CGUICommonEnums::RGB_565;
    kLayer.m_uiNumBuffers = 2;
    kLayer.m_pkBuffers[0] = m_aLayer[1].data();
    kLayer.m_pkBuffers[1] = m_aLayer[0].data();
    kLayer.m_bCached = true;
    kLayer.m_uiWidth = kuiLayerW;
    kLayer.m_uiHeight = kuiLayerH;
    kLayer.m_uiPaddedWidth = kuiLayerW;
    kLayer.m_ubAlpha = 255;
    kLayer.m_bChromaKeyActive = true;
    kLayer.m_uiChromaKey = 0xFFFF;
    kLayer.m_ubChromaKeyAlpha = 0;
    ASSERT_TRUE(m_pkEnv->AddLayer(kLayer));
    m_pkEnv->InitLayers();
  }
  void TearDown() override {
    delete m_pkEnv;
    SimRZA2M_VdcReset();
    SimRZA2M_VdcSetAutoVsync(1);
  }

  SimRZA2M_Layer Shown(vdc_layer_id_t eLayer) {
    SimRZA2M_Layer k;
    EXPECT_EQ(SimRZA2M_VdcGetLayer(eLayer, &k), 0);
    return k;
  }

  // Layer 2 placed at x, y with its visible window, shown by the next flip.
  void PlaceLayer2(int iX, int iY, int iVisX, int iVisY, unsigned uiVisW, unsigned uiVisH) {
    CGfxEnv::LayerConfiguration_t& rk = m_pkEnv->Layer(2);
    rk.m_iXPos = iX;
    rk.m_iYPos = iY;
    rk.m_iVisibleXPos = iVisX;
    rk.m_iVisibleYPos = iVisY;
    rk.m_uiVisibleWidth = uiVisW;
    rk.m_uiVisibleHeight = uiVisH;
    rk.m_bVisible = true;
    rk.m_bModified = true;
    // m_aLayer[0] was just drawn and is shown; m_aLayer[1] is drawn next.
    ASSERT_TRUE(m_pkEnv->UpdateLayerBuffers(2, m_aLayer[1].data(), m_aLayer[0].data(), kuiLayerW, kuiLayerH));
  }

  std::vector<uint16_t> m_aMain[2];
  std::vector<uint16_t> m_aLayer[2];
  void* m_apvMain[2];
  CTestEnvRVAPI* m_pkEnv = nullptr;
};

TEST_F(BoardDisplay, LayersGetSurfacesAndTheSecondStartsHidden) {
  const SimRZA2M_Layer kMain = Shown(VDC_LAYER_ID_0_RD);
  EXPECT_TRUE(kMain.iCreated);
  EXPECT_EQ(kMain.eMode, VDC_DISPSEL_CURRENT);
  EXPECT_EQ(kMain.pvAddress, m_aMain[1].data());  // buffer 0 of the table
  EXPECT_EQ(kMain.uiStride, kuiW * 2);
  const SimRZA2M_Layer kSecond = Shown(VDC_LAYER_ID_2_RD);
  EXPECT_TRUE(kSecond.iCreated);
  EXPECT_EQ(kSecond.eMode, VDC_DISPSEL_BLEND);
  EXPECT_TRUE(kSecond.iAlphaOn);  // hidden: blended with alpha 0
  EXPECT_EQ(kSecond.ubAlpha, 0);
  EXPECT_FALSE(m_pkEnv->NeedsManualMerge());
  EXPECT_TRUE(m_pkEnv->SupportsCopy());
  EXPECT_FALSE(m_pkEnv->UpdateLayerBuffers(7, nullptr, nullptr, 1, 1));

  // Showing applies alpha and key; a later alpha change waits for the next show.
  EXPECT_TRUE(m_pkEnv->SetLayerVisible(2, true));
  SimRZA2M_Layer kShown = Shown(VDC_LAYER_ID_2_RD);
  EXPECT_FALSE(kShown.iAlphaOn);
  EXPECT_TRUE(kShown.iKeyOn);
  EXPECT_EQ(kShown.uiKey, 0xFFFFu);
  EXPECT_EQ(kShown.ubKeyAlpha, 0);
  EXPECT_TRUE(m_pkEnv->SetLayerAlpha(2, 100));
  EXPECT_FALSE(Shown(VDC_LAYER_ID_2_RD).iAlphaOn);
  m_pkEnv->ShowLayer(m_pkEnv->Layer(2));
  kShown = Shown(VDC_LAYER_ID_2_RD);
  EXPECT_TRUE(kShown.iAlphaOn);
  EXPECT_EQ(kShown.ubAlpha, 100);
}

// The window of layer 2 on screen: placed, cut at the screen's edges with
// the address moved to the first pixel shown, or hidden when nothing of it is
// on the screen.
TEST_F(BoardDisplay, LayerWindowIsClippedToTheScreen) {
  struct Case {
    int iX, iY, iVisX, iVisY;
    unsigned uiVisW, uiVisH;
    bool bShown;
    unsigned uiHs, uiVs, uiHw, uiVw;
    unsigned uiFirstX, uiFirstY;  // pixel of the layer's buffer shown first
  };
  const Case akCases[] = {
      {100, 50, 0, 0, 160, 120, true, 100, 50, 160, 120, 0, 0},      // inside
      {-20, -30, 0, 0, 160, 120, true, 0, 0, 140, 90, 20, 30},       // above and left
      {700, 400, 0, 0, 160, 120, true, 700, 400, 100, 80, 0, 0},     // past bottom right
      {-20, 10, 30, 5, 100, 50, true, 10, 15, 100, 50, 30, 5},       // visible window
      {-50, 0, 10, 0, 40, 60, false, 0, 0, 0, 0, 0, 0},              // ends left of it
      {0, -200, 0, 0, 160, 120, false, 0, 0, 0, 0, 0, 0},            // entirely above
      {900, 0, 0, 0, 160, 120, false, 0, 0, 0, 0, 0, 0},             // entirely right
      {10, 10, 150, 110, 100, 100, true, 160, 120, 10, 10, 150, 110}, // window cut to the buffer
  };
  for (const Case& k : akCases) {
    SCOPED_TRACE(testing::Message() << "layer at " << k.iX << ", " << k.iY);
    PlaceLayer2(k.iX, k.iY, k.iVisX, k.iVisY, k.uiVisW, k.uiVisH);
    const SimRZA2M_Layer kShown = Shown(VDC_LAYER_ID_2_RD);
    if (!k.bShown) {
      EXPECT_TRUE(kShown.iAlphaOn);
      EXPECT_EQ(kShown.ubAlpha, 0);
      continue;
    }
    EXPECT_EQ(kShown.kRect.hs, k.uiHs);
    EXPECT_EQ(kShown.kRect.vs, k.uiVs);
    EXPECT_EQ(kShown.kRect.hw, k.uiHw);
    EXPECT_EQ(kShown.kRect.vw, k.uiVw);
    const uint16_t* puwDisplay = m_aLayer[0].data();  // the buffer just drawn
    EXPECT_EQ(kShown.pvAddress, puwDisplay + k.uiFirstX + k.uiFirstY * kuiLayerW);
    EXPECT_LE(k.uiFirstX + kShown.kRect.hw, kuiLayerW);
    EXPECT_LE(k.uiFirstY + kShown.kRect.vw, kuiLayerH);
  }
}

// The rectangles the graphics wrapper refreshed are copied from the buffer
// just shown into the one drawn next, clipped to the screen.
TEST_F(BoardDisplay, RefreshedRectanglesAreCopiedBackClipped) {
  CGfxEnv::LayerConfiguration_t& rkMain = m_pkEnv->Layer(1);
  uint16_t* puwShown = static_cast<uint16_t*>(rkMain.m_pkBuffers[0]);
  uint16_t* puwNext = static_cast<uint16_t*>(rkMain.m_pkBuffers[1]);
  ASSERT_TRUE(m_pkEnv->UpdateLayerBuffers(1, puwNext, puwShown, kuiW, kuiH));
  for (unsigned i = 0; i < kuiW * kuiH; ++i) puwShown[i] = static_cast<uint16_t>(i * 7 + 1);
  m_pkEnv->RefreshScreen(CGUIRect(-10.0f, -10.0f, 5.0f, 5.0f));
  m_pkEnv->RefreshScreen(CGUIRect(900.0f, 10.0f, 950.0f, 20.0f));
  m_pkEnv->RefreshScreen(CGUIRect(790.5f, 470.5f, 2000.0f, 1000.0f));
  for (unsigned y = 0; y < kuiH; ++y) {
    for (unsigned x = 0; x < kuiW; ++x) {
      const bool bCopied = (x <= 5 && y <= 5) || (x >= 790 && y >= 470);
      ASSERT_EQ(puwNext[y * kuiW + x], bCopied ? puwShown[y * kuiW + x] : 0) << x << ", " << y;
    }
  }
}

// The simulator's window is composed again only when what the display shows
// may have changed: a flip, a layer's settings, or frame-buffer memory
// cleaned out of the cache before it is shown; composing changes nothing.
TEST_F(BoardDisplay, TheChangeCountMovesOnlyWithWhatTheDisplayShows) {
  std::vector<uint32_t> auiOut(kuiW * kuiH);
  const unsigned uiStart = SimRZA2M_VdcChangeCount();
  SimRZA2M_VdcCompose(auiOut.data());
  SimRZA2M_VdcCompose(auiOut.data());
  EXPECT_EQ(uiStart, SimRZA2M_VdcChangeCount());
  CGfxEnv::LayerConfiguration_t& rkMain = m_pkEnv->Layer(1);
  ASSERT_TRUE(m_pkEnv->UpdateLayerBuffers(1, rkMain.m_pkBuffers[1], rkMain.m_pkBuffers[0], kuiW, kuiH));
  const unsigned uiFlipped = SimRZA2M_VdcChangeCount();
  EXPECT_GT(uiFlipped, uiStart);
  EXPECT_EQ(0, R_CACHE_L1DataCleanLine(0, 64));
  EXPECT_GT(SimRZA2M_VdcChangeCount(), uiFlipped);
}

// Layer 2 over the main layer: half-transparent where alpha blending is on,
// invisible where the key colour is, by the controller's blend formula.
TEST_F(BoardDisplay, TwoLayersComposeWithAlphaAndChromaKey) {
  auto Widen = [](uint16_t uw) {
    const unsigned r = uw >> 11, g = (uw >> 5) & 63, b = uw & 31;
    return std::array<unsigned, 3>{(r << 3) | (r >> 2), (g << 2) | (g >> 4), (b << 3) | (b >> 2)};
  };
  // Main layer: a gradient; layer 2: a pattern with keyed pixels.
  CGfxEnv::LayerConfiguration_t& rkMain = m_pkEnv->Layer(1);
  uint16_t* puwMain = static_cast<uint16_t*>(rkMain.m_pkBuffers[0]);
  for (unsigned y = 0; y < kuiH; ++y)
    for (unsigned x = 0; x < kuiW; ++x) puwMain[y * kuiW + x] = static_cast<uint16_t>(((x / 25) << 11) | ((y / 8) << 5) | 9);
  ASSERT_TRUE(m_pkEnv->UpdateLayerBuffers(1, rkMain.m_pkBuffers[1], puwMain, kuiW, kuiH));
  uint16_t* puwTop = m_aLayer[0].data();
  for (unsigned y = 0; y < kuiLayerH; ++y)
    for (unsigned x = 0; x < kuiLayerW; ++x)
      puwTop[y * kuiLayerW + x] = (x + y) % 5 == 0 ? 0xFFFF : static_cast<uint16_t>(0xF800 | (x << 5) % 0x7E0 | (y % 32));
  m_pkEnv->Layer(2).m_ubAlpha = 128;
  PlaceLayer2(300, 200, 0, 0, kuiLayerW, kuiLayerH);

  std::vector<uint32_t> auiOut(kuiW * kuiH);
  SimRZA2M_VdcCompose(auiOut.data());
  for (unsigned y = 0; y < kuiH; y += 3) {
    for (unsigned x = 0; x < kuiW; x += 3) {
      const std::array<unsigned, 3> d = Widen(puwMain[y * kuiW + x]);
      std::array<unsigned, 3> e = d;
      if (x >= 300 && x < 460 && y >= 200 && y < 320) {
        const uint16_t uwTop = puwTop[(y - 200) * kuiLayerW + (x - 300)];
        const unsigned a = uwTop == 0xFFFF ? 0 : 128;
        const std::array<unsigned, 3> s = Widen(uwTop);
        for (int c = 0; c < 3; ++c) e[c] = (s[c] * a + d[c] * (255 - a) + 127) / 255;
      }
      const uint32_t uiExpected = (e[0] << 16) | (e[1] << 8) | e[2];
      ASSERT_EQ(auiOut[y * kuiW + x], uiExpected) << x << ", " << y;
    }
  }
}

TEST_F(BoardDisplay, VerticalSyncWaitsForTheBlankAndTimesOut) {
  TestSupport::CTraceCapture kTrace;
  // No blank comes: the wait gives up with a warning instead of hanging.
  m_pkEnv->SetVSyncEnabled(true);
  EXPECT_FALSE(CGfxEnvRVAPI::WaitVSync(1));
  m_pkEnv->EndOfRefresh();
  EXPECT_TRUE(kTrace.Contains("no vertical sync within 100 ms"));

  // Blanks from the display's interrupt end the wait.
  kTrace.m_kLines.clear();
  std::atomic<bool> bDone{false};
  std::thread kInterrupt([&bDone] {
    while (!bDone.load()) {
      SimRZA2M_VdcTriggerVsync();
      std::this_thread::yield();
    }
  });
  EXPECT_TRUE(CGfxEnvRVAPI::WaitVSync(2));
  m_pkEnv->EndOfRefresh();
  bDone = true;
  kInterrupt.join();
  EXPECT_FALSE(kTrace.Contains("no vertical sync"));

  // With vertical sync off, refreshes do not wait at all.
  m_pkEnv->SetVSyncEnabled(false);
  m_pkEnv->EndOfRefresh();
  PlaceLayer2(0, 0, 0, 0, kuiLayerW, kuiLayerH);
  EXPECT_FALSE(kTrace.Contains("no vertical sync"));
}

// Broken layer records are not handed to the controller.
TEST_F(BoardDisplay, UnusableLayersAreNotShown) {
  TestSupport::CTraceCapture kTrace;
  struct Case {
    const char* pcWhat;
    unsigned uiBuffers;
    CGUICommonEnums::ImageType_t eFormat;
    unsigned uiWidth, uiHeight, uiPadded;
  };
  const Case akCases[] = {
      {"no buffer", 0, CGUICommonEnums::RGB_565, 16, 16, 16},
      {"three bytes per pixel", 2, CGUICommonEnums::RGB_888, 16, 16, 16},
      {"too wide", 2, CGUICommonEnums::RGB_565, 5000, 16, 5000},
      {"padding below width", 2, CGUICommonEnums::RGB_565, 16, 16, 8},
      {"no height", 2, CGUICommonEnums::RGB_565, 16, 0, 16},
  };
  std::vector<uint32_t> aBuffer(64);
  unsigned uiID = 3;
  for (const Case& k : akCases) {
    SCOPED_TRACE(k.pcWhat);
    SimRZA2M_VdcReset();
    CGfxEnv::LayerConfiguration_t kLayer;
    kLayer.m_uiLayerID = uiID++;
    kLayer.m_ePixFormat = k.eFormat;
    kLayer.m_uiNumBuffers = k.uiBuffers;
    kLayer.m_pkBuffers[0] = k.uiBuffers > 0 ? aBuffer.data() : nullptr;
    kLayer.m_pkBuffers[1] = k.uiBuffers > 1 ? aBuffer.data() : nullptr;
    kLayer.m_uiWidth = k.uiWidth;
    kLayer.m_uiHeight = k.uiHeight;
    kLayer.m_uiPaddedWidth = k.uiPadded;
    kLayer.m_bVisible = true;
    kLayer.m_uiVisibleWidth = k.uiWidth;
    kLayer.m_uiVisibleHeight = k.uiHeight;
    m_pkEnv->InitLayer(kLayer);
    EXPECT_FALSE(Shown(VDC_LAYER_ID_3_RD).iCreated);
    m_pkEnv->RefreshLayer(kLayer);
    EXPECT_FALSE(Shown(VDC_LAYER_ID_3_RD).iCreated);
  }
  EXPECT_TRUE(kTrace.Contains("CGfxEnvRVAPI::InitLayer: layer "));
}

}  // namespace

#endif
