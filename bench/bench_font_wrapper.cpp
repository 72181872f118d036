// Speed of text and of the Zelm graphics wrapper, RGB565 throughout:
//
//   text_ondrivel/<px>/warm   200 glyphs of DejaVu Sans through the FreeType
//                             font wrapper and the Zelm wrapper, glyph cache
//                             warm (the same text every iteration)
//   text_ondrivel/<px>/cold   the same with the font's face dropped from the
//                             caches before every call (face reopened,
//                             every glyph rendered again)
//   text_cairo/<px>/warm|cold cairo with cairo-ft on the same font file into
//                             a CAIRO_FORMAT_RGB16_565 surface; cold makes a
//                             new FreeType face and font face every call
//   fill_wrapper / fill_direct       a 64 x 64 opaque filled rectangle through
//                                    the wrapper and straight on the bitmap
//   blit_wrapper / blit_direct       a 64 x 64 RGB565 image blit likewise
//
// Sizes 14 and 32 px. Counters: glyphs or pixels per second.

#include <benchmark/benchmark.h>
#include <cairo-ft.h>
#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "FntWrapFreeType.h"
#include "GUIComponentManager.h"
#include "GUIResourceManager.h"
#include "GfxEnv.h"
#include "GfxWrapZelm.h"
#include "Pelk_Bitmap.h"
#include "Zelm_Screen.h"

namespace {

const char* const kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const int kW = 4096, kH = 64;
void* s_apvNoBuffers[2] = {nullptr, nullptr};

std::string Text200() {
  const std::string kBase = "The quick brown fox jumps over the lazy dog. ";
  std::string kText;
  while (kText.size() < 200) kText += kBase;
  return kText.substr(0, 200);
}

/// The Zelm wrapper on one RGB565 screen with the FreeType wrapper and one
/// font (ID 1) of the given size.
struct OndrivelText {
  explicit OndrivelText(unsigned int uiSize)
      : m_kEnv(CGfxEnv::SM_FRAMEBUFFER, CGUICommonEnums::RGB_565, kW, kH, 1, s_apvNoBuffers, false),
        m_kGfx(&m_kEnv),
        m_kFnt(1 << 20, 10, 10) {
    m_kGfx.CreateScreen();
    CGUIComponentManager::GetInstance().SetFntWrap(&m_kFnt);
    CGUIComponentManager::GetInstance().GetResourceManager().RegisterFontResource(
        Zov_String(kFontPath), static_cast<FontResource_t>(1), uiSize, CFntWrap::FNT_NORMAL, false);
    m_kGfx.SetInvalidatedRect(0.0f, 0.0f, static_cast<float>(kW), static_cast<float>(kH));
    m_kGfx.SetCliprect(CGUIRect(0.0f, 0.0f, static_cast<float>(kW), static_cast<float>(kH)));
    m_kGfx.SetForegroundColor(255, 255, 255, 255);
    m_kFnt.SetFont(static_cast<FontResource_t>(1));
  }
  ~OndrivelText() {
    CGUIComponentManager::GetInstance().SetFntWrap(nullptr);
    CGUIComponentManager::GetInstance().DeleteResourceManager();
  }
  CGfxEnv m_kEnv;
  CGfxWrapZelm m_kGfx;
  CFntWrapFreeType m_kFnt;
};

void BM_TextOndrivel(benchmark::State& state) {
  const unsigned int uiSize = static_cast<unsigned int>(state.range(0));
  const bool bCold = state.range(1) != 0;
  OndrivelText kSetup(uiSize);
  const Zov_String kText(Text200().c_str());
  for (auto _ : state) {
    if (bCold) {
      kSetup.m_kFnt.UnloadFont(static_cast<FontResource_t>(1));
      kSetup.m_kFnt.SetFont(static_cast<FontResource_t>(1));
    }
    kSetup.m_kGfx.Text(0.0f, 4.0f, &kText);
  }
  benchmark::DoNotOptimize(kSetup.m_kGfx.GetRenderBitmap()->GetData());
  state.counters["glyphs/s"] = benchmark::Counter(200.0 * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_TextCairo(benchmark::State& state) {
  const double vSize = static_cast<double>(state.range(0));
  const bool bCold = state.range(1) != 0;
  FT_Library pkLibrary;
  FT_Init_FreeType(&pkLibrary);
  cairo_surface_t* pkSurface = cairo_image_surface_create(CAIRO_FORMAT_RGB16_565, kW, kH);
  cairo_t* pkCr = cairo_create(pkSurface);
  cairo_set_source_rgb(pkCr, 1, 1, 1);
  const std::string kText = Text200();
  // Each font face owns its FreeType face: cairo may keep scaled fonts of
  // it alive after the font face is dropped, so the face goes with it.
  static cairo_user_data_key_t s_kFaceKey;
  auto kMakeFace = [&]() {
    FT_Face pkFtFace = nullptr;
    FT_New_Face(pkLibrary, kFontPath, 0, &pkFtFace);
    cairo_font_face_t* pkFace = cairo_ft_font_face_create_for_ft_face(pkFtFace, 0);
    cairo_font_face_set_user_data(pkFace, &s_kFaceKey, pkFtFace,
                                  [](void* pv) { FT_Done_Face(static_cast<FT_Face>(pv)); });
    cairo_set_font_face(pkCr, pkFace);
    cairo_set_font_size(pkCr, vSize);
    cairo_font_face_destroy(pkFace);
  };
  kMakeFace();
  for (auto _ : state) {
    if (bCold) kMakeFace();
    cairo_move_to(pkCr, 0, 4 + vSize);
    cairo_show_text(pkCr, kText.c_str());
  }
  cairo_surface_flush(pkSurface);
  benchmark::DoNotOptimize(cairo_image_surface_get_data(pkSurface));
  cairo_destroy(pkCr);
  cairo_surface_destroy(pkSurface);
  cairo_debug_reset_static_data();
  FT_Done_FreeType(pkLibrary);
  state.counters["glyphs/s"] = benchmark::Counter(200.0 * state.iterations(), benchmark::Counter::kIsRate);
}

/// The Zelm wrapper on a 256 x 256 RGB565 screen with one 64 x 64 image.
struct WrapperSetup {
  WrapperSetup()
      : m_kEnv(CGfxEnv::SM_FRAMEBUFFER, CGUICommonEnums::RGB_565, 256, 256, 1, s_apvNoBuffers, false),
        m_kGfx(&m_kEnv),
        m_kPixels(64 * 64) {
    m_kGfx.CreateScreen();
    for (size_t i = 0; i < m_kPixels.size(); ++i) m_kPixels[i] = static_cast<uint16_t>(i * 2654435761u >> 16);
    m_kGfx.LoadImg(m_kPixels.data(), 64, 64, CGUICommonEnums::RGB_565, kImage);
    m_kGfx.SetInvalidatedRect(0.0f, 0.0f, 256.0f, 256.0f);
    m_kGfx.SetCliprect(CGUIRect(0.0f, 0.0f, 256.0f, 256.0f));
    m_kGfx.SetForegroundColor(200, 100, 50, 255);
  }
  static constexpr ImageResource_t kImage = static_cast<ImageResource_t>(1);
  CGfxEnv m_kEnv;
  CGfxWrapZelm m_kGfx;
  std::vector<uint16_t> m_kPixels;
};

void BM_FillWrapper(benchmark::State& state) {
  WrapperSetup kSetup;
  for (auto _ : state) kSetup.m_kGfx.FilledRect(CGUIRect(10.0f, 10.0f, 74.0f, 74.0f));
  state.counters["px/s"] = benchmark::Counter(4096.0 * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_FillDirect(benchmark::State& state) {
  WrapperSetup kSetup;
  Zelm_Bitmap* pkTarget = kSetup.m_kGfx.GetRenderBitmap();
  for (auto _ : state) pkTarget->FillRect(64, 64, 10, 10, 0xFFC86432u, 0);
  state.counters["px/s"] = benchmark::Counter(4096.0 * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_BlitWrapper(benchmark::State& state) {
  WrapperSetup kSetup;
  for (auto _ : state) kSetup.m_kGfx.BlitImg(WrapperSetup::kImage, 10.0f, 10.0f);
  state.counters["px/s"] = benchmark::Counter(4096.0 * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_BlitDirect(benchmark::State& state) {
  WrapperSetup kSetup;
  Zelm_Bitmap* pkTarget = kSetup.m_kGfx.GetRenderBitmap();
  Zelm_Bitmap* pkImage = kSetup.m_kGfx.GetImage(WrapperSetup::kImage)->m_pkBitmap;
  for (auto _ : state) pkTarget->Blit(pkImage, 64, 64, 0, 0, 10, 10, kSetup.m_kGfx.GetBlitFlags(), 255, 0);
  state.counters["px/s"] = benchmark::Counter(4096.0 * state.iterations(), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_TextOndrivel)->ArgNames({"px", "cold"})->Args({14, 0})->Args({14, 1})->Args({32, 0})->Args({32, 1});
BENCHMARK(BM_TextCairo)->ArgNames({"px", "cold"})->Args({14, 0})->Args({14, 1})->Args({32, 0})->Args({32, 1});
BENCHMARK(BM_FillWrapper);
BENCHMARK(BM_FillDirect);
BENCHMARK(BM_BlitWrapper);
BENCHMARK(BM_BlitDirect);

BENCHMARK_MAIN();
