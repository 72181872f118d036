// An 800x480 image control tiled with an RGB565 image of 1x1, 8x8 and 64x64
// pixels, redrawn through the Zelm wrapper into an 800x480 RGB565 screen:
//
//   tiled_full/<tile>   the whole screen invalidated and redrawn
//   tiled_dirty/<tile>  a 100x100 rectangle in the middle invalidated and
//                       redrawn
//
// The counter "blits" is the number of image blits per redraw: every tile
// when the whole screen is redrawn (384,000 for 1x1), only the tiles that
// meet the dirty rectangle otherwise.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "GUIComponentManager.h"
#include "GUIImage.h"
#include "GUIResourceManager.h"
#include "GfxEnv.h"
#include "GfxWrapZelm.h"
#include "GUITestWrappers.h"

namespace {

const unsigned int kW = 800, kH = 480;
void* s_apvNoBuffers[2] = {nullptr, nullptr};

/// The Zelm wrapper, counting the image blits it draws.
class CCountingZelm : public CGfxWrapZelm {
 public:
  explicit CCountingZelm(CGfxEnv* pkEnv) : CGfxWrapZelm(pkEnv) {}
  using CGfxWrapZelm::BlitImgExtImpl;
  void BlitImgExtImpl(const ImageResource_t& eID, const unsigned int& uiSrcX, const unsigned int& uiSrcY,
                      const unsigned int& uiSrcWidth, const unsigned int& uiSrcHeight, const float& vDestX,
                      const float& vDestY, const float& vDestWidth, const float& vDestHeight,
                      const unsigned char& ubAlpha, const float& vAngle, const float& vRotCenterX,
                      const float& vRotCenterY) override {
    ++m_ullBlits;
    CGfxWrapZelm::BlitImgExtImpl(eID, uiSrcX, uiSrcY, uiSrcWidth, uiSrcHeight, vDestX, vDestY, vDestWidth,
                                 vDestHeight, ubAlpha, vAngle, vRotCenterX, vRotCenterY);
  }
  unsigned long long m_ullBlits = 0;
};

void BM_Tiled(benchmark::State& state, bool bDirty) {
  const unsigned int uiTile = static_cast<unsigned int>(state.range(0));
  CGfxEnv kEnv(CGfxEnv::SM_FRAMEBUFFER, CGUICommonEnums::RGB_565, kW, kH, 1, s_apvNoBuffers, false);
  CGUIComponentManager::GetInstance().SetGfxEnv(&kEnv);
  {
    CCountingZelm kGfx(&kEnv);
    kGfx.CreateScreen();
    TestSupport::CFixedMetricFntWrap kFnt;
    std::vector<uint16_t> ausPixels(static_cast<size_t>(uiTile) * uiTile);
    for (size_t i = 0; i < ausPixels.size(); ++i) ausPixels[i] = static_cast<uint16_t>(i * 2654435761u);
    const ImageResource_t eImage = CGUIComponentManager::GetInstance().GetResourceManager().RegisterDynamicImage(
        ausPixels.data(), uiTile, uiTile, CGUICommonEnums::RGB_565, false);
    {
      std::unique_ptr<TestSupport::CTestRoot> pkRoot(new TestSupport::CTestRoot(kW, kH));
      CGUIImage* pkImage = new CGUIImage(pkRoot.get(), 0, 0, kW, kH, eImage, false, static_cast<ObjectHandle_t>(2));
      pkImage->SetBlitType(CGUIImage::IBT_TILED);
      kGfx.RedrawGUI();
      kGfx.m_ullBlits = 0;
      for (auto _ : state) {
        if (bDirty) {
          kGfx.InvalidateRect(350.0f, 190.0f, 450.0f, 290.0f);
        } else {
          kGfx.InvalidateRect(0.0f, 0.0f, static_cast<float>(kW), static_cast<float>(kH));
        }
        kGfx.RedrawGUI();
      }
      state.counters["blits"] =
          benchmark::Counter(static_cast<double>(kGfx.m_ullBlits) / static_cast<double>(state.iterations()));
      pkRoot->RemoveAllChildren();
      kGfx.DeInit();
    }
  }
  CGUIComponentManager::GetInstance().SetGfxEnv(nullptr);
}

void BM_TiledFull(benchmark::State& state) { BM_Tiled(state, false); }
void BM_TiledDirty(benchmark::State& state) { BM_Tiled(state, true); }

BENCHMARK(BM_TiledFull)->Name("tiled_full")->Arg(1)->Arg(8)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TiledDirty)->Name("tiled_dirty")->Arg(1)->Arg(8)->Arg(64)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
