// Speed of the stretch into RGB565, Zelm beside pixman in the same run on
// the same pixels: a 256x256 image enlarged 2x (to 512x512) and shrunk 0.5x
// (to 128x128), bilinear and nearest, from an RGB565 and from an ARGB32
// source (pixman reads the latter as x8r8g8b8: the plain stretch ignores
// source alpha), and the forms the image and nine-patch blits use: RGB565
// through an A8 alpha bitmap, ARGB32 through its own alpha, at global alpha
// 255 and 128, and RGB565 with a colour key. The rows ending in _perpixel
// draw the same stretch through the library's per-pixel walk (each pixel
// blended by the out-of-line mix), the form the row loops replace, beside
// the same pixman operation. The ninepatch rows draw 44 key faces of 64x48
// from one 32x32 face with an A8 alpha bitmap (a rounded rectangle: border,
// flat inside, soft corners) in the nine pieces the graphics wrapper draws
// (corners unscaled, sides and centre stretched), as the on-screen
// keyboard does, on both sides.
// Both sides produce the same output size with the same filter; their
// sample positions differ (pixman samples pixel centres, Zelm spans the
// source corner to corner), so only the speed is compared. The "MPix/s"
// counter is destination megapixels per second; after the run a summary
// prints Zelm/pixman per pair.
//
// Zelm is reached through the bitmap base and the screen's bitmap factory.

#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <vector>

#include "BenchCommon.h"
#include "Zelm.h"
#include "Zelm_Bitmap.h"
#include "Zelm_PixelA8_Access.h"
#include "Zelm_PixelRGB565_Access.h"
#include "Zelm_Screen.h"
#include "Zelm_StretchBlit.h"

namespace {

const int kSrcSize = 256;

// How the source comes in: opaque (pixman SRC), with a colour key (pixman
// has none: SRC stands beside it), through an A8 alpha bitmap (pixman OVER
// with the A8 image as a mask under the same transform), through its own
// alpha (pixman OVER of a8r8g8b8), or as nine-patch key faces through an
// A8 alpha bitmap. A global alpha below 255 is a solid mask on the pixman
// side (OVER).
enum Kind { OPAQUE, KEYED, ALPHA8, OWN_ALPHA, NINEPATCH };
struct Case {
  const char* name;
  Zelm::BitmapType eSrc;
  pixman_format_code_t eSrcPixman;
  int iDstSize;
  Kind eKind;
  int iAlpha;
  bool bFiltered;
  bool bPerPixel;  // Zelm through the per-pixel walk
};
const Case kCases[] = {
    {"stretch_bilinear_2x_rgb565", Zelm::BM_RGB565, PIXMAN_r5g6b5, 512, OPAQUE, 255, true, false},
    {"stretch_bilinear_0.5x_rgb565", Zelm::BM_RGB565, PIXMAN_r5g6b5, 128, OPAQUE, 255, true, false},
    {"stretch_bilinear_2x_argb32", Zelm::BM_ARGB32, PIXMAN_x8r8g8b8, 512, OPAQUE, 255, true, false},
    {"stretch_bilinear_0.5x_argb32", Zelm::BM_ARGB32, PIXMAN_x8r8g8b8, 128, OPAQUE, 255, true, false},
    {"stretch_bilinear_2x_rgb565_a8", Zelm::BM_RGB565, PIXMAN_r5g6b5, 512, ALPHA8, 255, true, false},
    {"stretch_bilinear_0.5x_rgb565_a8", Zelm::BM_RGB565, PIXMAN_r5g6b5, 128, ALPHA8, 255, true, false},
    {"stretch_bilinear_2x_rgb565_a8_ga", Zelm::BM_RGB565, PIXMAN_r5g6b5, 512, ALPHA8, 128, true, false},
    {"stretch_bilinear_2x_argb32_alpha", Zelm::BM_ARGB32, PIXMAN_a8r8g8b8, 512, OWN_ALPHA, 255, true, false},
    {"stretch_bilinear_0.5x_argb32_alpha", Zelm::BM_ARGB32, PIXMAN_a8r8g8b8, 128, OWN_ALPHA, 255, true, false},
    {"stretch_bilinear_2x_argb32_alpha_ga", Zelm::BM_ARGB32, PIXMAN_a8r8g8b8, 512, OWN_ALPHA, 128, true, false},
    {"stretch_bilinear_2x_rgb565_ga", Zelm::BM_RGB565, PIXMAN_r5g6b5, 512, OPAQUE, 128, true, false},
    {"stretch_bilinear_2x_rgb565_key", Zelm::BM_RGB565, PIXMAN_r5g6b5, 512, KEYED, 255, true, false},
    {"stretch_bilinear_2x_rgb565_a8_perpixel", Zelm::BM_RGB565, PIXMAN_r5g6b5, 512, ALPHA8, 255, true, true},
    {"stretch_nearest_2x_rgb565", Zelm::BM_RGB565, PIXMAN_r5g6b5, 512, OPAQUE, 255, false, false},
    {"stretch_nearest_3x_rgb565", Zelm::BM_RGB565, PIXMAN_r5g6b5, 768, OPAQUE, 255, false, false},
    {"stretch_nearest_1.5x_rgb565", Zelm::BM_RGB565, PIXMAN_r5g6b5, 384, OPAQUE, 255, false, false},
    {"stretch_nearest_0.5x_rgb565", Zelm::BM_RGB565, PIXMAN_r5g6b5, 128, OPAQUE, 255, false, false},
    {"stretch_nearest_2x_rgb565_ga", Zelm::BM_RGB565, PIXMAN_r5g6b5, 512, OPAQUE, 128, false, false},
    {"stretch_nearest_2x_rgb565_ga_perpixel", Zelm::BM_RGB565, PIXMAN_r5g6b5, 512, OPAQUE, 128, false, true},
    {"stretch_nearest_2x_rgb565_a8", Zelm::BM_RGB565, PIXMAN_r5g6b5, 512, ALPHA8, 255, false, false},
    {"stretch_nearest_2x_rgb565_a8_perpixel", Zelm::BM_RGB565, PIXMAN_r5g6b5, 512, ALPHA8, 255, false, true},
    {"stretch_nearest_0.5x_rgb565_a8", Zelm::BM_RGB565, PIXMAN_r5g6b5, 128, ALPHA8, 255, false, false},
    {"stretch_nearest_0.5x_rgb565_a8_perpixel", Zelm::BM_RGB565, PIXMAN_r5g6b5, 128, ALPHA8, 255, false, true},
    {"stretch_nearest_2x_rgb565_a8_ga", Zelm::BM_RGB565, PIXMAN_r5g6b5, 512, ALPHA8, 128, false, false},
    {"ninepatch_bilinear_rgb565_a8", Zelm::BM_RGB565, PIXMAN_r5g6b5, 0, NINEPATCH, 255, true, false},
    {"ninepatch_bilinear_rgb565_a8_perpixel", Zelm::BM_RGB565, PIXMAN_r5g6b5, 0, NINEPATCH, 255, true, true},
    {"ninepatch_nearest_rgb565_a8", Zelm::BM_RGB565, PIXMAN_r5g6b5, 0, NINEPATCH, 255, false, false},
    {"ninepatch_nearest_rgb565_a8_perpixel", Zelm::BM_RGB565, PIXMAN_r5g6b5, 0, NINEPATCH, 255, false, true},
};

// The key faces: 44 keys of 64x48 in rows of 11 over 800x240, drawn from a
// 32x32 face in nine pieces with borders of 8.
const int kFace = 32, kBorder = 8, kKeyW = 64, kKeyH = 48, kKeys = 44, kBoardW = 800, kBoardH = 240;
// The face's colour and coverage: a border of 2 pixels in one colour, the
// inside in another, corners rounded with a radius of 7 and soft edges.
void MakeFace(uint16_t* pColour, uint8_t* pCover) {
  for (int y = 0; y < kFace; ++y)
    for (int x = 0; x < kFace; ++x) {
      const int ex = x < 7 ? 7 - x : (x > kFace - 8 ? x - (kFace - 8) : 0);
      const int ey = y < 7 ? 7 - y : (y > kFace - 8 ? y - (kFace - 8) : 0);
      const int d2 = ex * ex + ey * ey;
      const bool bEdge = x < 2 || y < 2 || x >= kFace - 2 || y >= kFace - 2 || d2 > 25;
      pColour[y * kFace + x] = bEdge ? 0x8410 : 0xDEFB;
      pCover[y * kFace + x] = static_cast<uint8_t>(d2 <= 36 ? 255 : d2 <= 49 ? 255 - (d2 - 36) * 18 : 0);
    }
}
// The pieces of one key at (iX, iY): source and destination rectangles.
struct Piece {
  int sx, sy, sw, sh, dx, dy, dw, dh;
};
std::vector<Piece> KeyPieces(int iX, int iY) {
  const int aS[3][2] = {{0, kBorder}, {kBorder, kFace - 2 * kBorder}, {kFace - kBorder, kBorder}};
  const int aDX[3][2] = {{0, kBorder}, {kBorder, kKeyW - 2 * kBorder}, {kKeyW - kBorder, kBorder}};
  const int aDY[3][2] = {{0, kBorder}, {kBorder, kKeyH - 2 * kBorder}, {kKeyH - kBorder, kBorder}};
  std::vector<Piece> k;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      k.push_back({aS[c][0], aS[r][0], aS[c][1], aS[r][1], iX + aDX[c][0], iY + aDY[r][0], aDX[c][1], aDY[r][1]});
  return k;
}
std::vector<Piece> BoardPieces() {
  std::vector<Piece> k;
  for (int i = 0; i < kKeys; ++i) {
    const std::vector<Piece> p = KeyPieces(8 + (i % 11) * (kKeyW + 8), 8 + (i / 11) * (kKeyH + 8));
    k.insert(k.end(), p.begin(), p.end());
  }
  return k;
}

// The per-pixel walk the stretches of an RGB565 source into RGB565 took
// before they had rows: every pixel through the format's out-of-line blend.
void PerPixelStretch(Zelm_Bitmap* pkDst, Zelm_Bitmap* pkSrc, Zelm_Bitmap* pkAlpha, Zov_UInt sw, Zov_UInt sh,
                     Zov_Int sx, Zov_Int sy, Zov_UInt dw, Zov_UInt dh, Zov_Int dx, Zov_Int dy, Zov_Flag ulFlags,
                     Zov_UByte ubAlpha) {
  typedef Zelm_PixelRGB565_Access A565;
  typedef Zelm_PixelA8_Access AA8;
  // Through an alpha bitmap every pixel was blended; without one, a global
  // alpha of 255 stored it.
  auto kMix = [ubAlpha, pkAlpha](uint16_t* kDst, Zov_UInt c, Zov_UInt a) {
    if (!pkAlpha && ubAlpha == 255) {
      A565::PutPixel(kDst, c);
      return;
    }
    if (ubAlpha != 255) a = Zov_QUICKDIV_255(static_cast<Zov_UInt>(ubAlpha) * a) & 0xFFu;
    A565::BlendPixel(kDst, c, static_cast<Zov_UByte>(a));
  };
  ZelmStretch_Run<A565, AA8, A565>(
      pkSrc, pkAlpha, pkDst, sw, sh, sx, sy, dw, dh, dx, dy, ulFlags,
      [&kMix](uint16_t* kSrc, uint8_t* kA, uint16_t* kDst, Zov_UByte, Zov_UByte) {
        kMix(kDst, A565::GetPixel(kSrc), kA ? AA8::GetPixel(kA) : 255);
      },
      [&kMix, pkSrc, pkAlpha](uint16_t* kSrc, uint8_t* kA, uint16_t* kDst, Zov_UByte fx, Zov_UByte fy) {
        kMix(kDst, A565::Blend4(pkSrc, kSrc, fx, fy), kA ? AA8::Blend4(pkAlpha, kA, fx, fy) : 255);
      });
}

void BM_NinePatchZelm(benchmark::State& state, const Case& c) {
  Zelm_Screen* pkScreen = g_pkBenchLibrary->pkScreen;
  auto kMake = [pkScreen](Zelm::BitmapType eType, int w, int h) {
    return pkScreen ? pkScreen->CreateBitmap(eType, w, h, Zelm::BBT_ZELM, nullptr) : nullptr;
  };
  Zelm_Bitmap* pkSrc = kMake(Zelm::BM_RGB565, kFace, kFace);
  Zelm_Bitmap* pkAlpha = kMake(Zelm::BM_ALPHA8, kFace, kFace);
  Zelm_Bitmap* pkDst = kMake(Zelm::BM_RGB565, kBoardW, kBoardH);
  if (!pkSrc || !pkAlpha || !pkDst || !pkSrc->GetData() || !pkAlpha->GetData() || !pkDst->GetData()) {
    state.SkipWithError("bitmaps not available");
  } else {
    MakeFace(static_cast<uint16_t*>(pkSrc->GetData()), static_cast<uint8_t*>(pkAlpha->GetData()));
    BenchFillRandom(pkDst->GetData(), static_cast<size_t>(pkDst->GetPitch()) * kBoardH);
    const std::vector<Piece> kPieces = BoardPieces();
    const Zov_Flag ulFlags = c.bFiltered ? Zelm_Bitmap::BLIT_BILINEAR : 0;
    for (auto _ : state) {
      for (const Piece& p : kPieces) {
        if (p.sw == p.dw && p.sh == p.dh)
          pkDst->BlitAlpha(pkSrc, pkAlpha, p.sw, p.sh, p.sx, p.sy, p.dx, p.dy, ulFlags, 255);
        else if (c.bPerPixel)
          PerPixelStretch(pkDst, pkSrc, pkAlpha, p.sw, p.sh, p.sx, p.sy, p.dw, p.dh, p.dx, p.dy, ulFlags, 255);
        else
          pkDst->StretchBlitAlpha(pkSrc, pkAlpha, p.sw, p.sh, p.sx, p.sy, p.dw, p.dh, p.dx, p.dy, ulFlags, 255);
      }
      benchmark::DoNotOptimize(pkDst->GetData());
      benchmark::ClobberMemory();
    }
    BenchSetRate(state, static_cast<double>(kKeys) * kKeyW * kKeyH);
  }
  if (pkSrc) pkSrc->Release();
  if (pkAlpha) pkAlpha->Release();
  if (pkDst) pkDst->Release();
}

void BM_NinePatchPixman(benchmark::State& state, const Case& c) {
  std::vector<uint16_t> kColour(kFace * kFace), kDst(kBoardW * kBoardH);
  std::vector<uint8_t> kCover(kFace * kFace);
  MakeFace(kColour.data(), kCover.data());
  BenchFillRandom(kDst.data(), kDst.size() * 2);
  pixman_image_t* pkSrc =
      pixman_image_create_bits(PIXMAN_r5g6b5, kFace, kFace, reinterpret_cast<uint32_t*>(kColour.data()), kFace * 2);
  pixman_image_t* pkMask =
      pixman_image_create_bits(PIXMAN_a8, kFace, kFace, reinterpret_cast<uint32_t*>(kCover.data()), kFace);
  pixman_image_t* pkDst =
      pixman_image_create_bits(PIXMAN_r5g6b5, kBoardW, kBoardH, reinterpret_cast<uint32_t*>(kDst.data()), kBoardW * 2);
  const pixman_filter_t eFilter = c.bFiltered ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST;
  for (pixman_image_t* pk : {pkSrc, pkMask}) {
    pixman_image_set_filter(pk, eFilter, nullptr, 0);
    pixman_image_set_repeat(pk, PIXMAN_REPEAT_PAD);
  }
  // A piece's transform: destination pixels from the piece's corner onto
  // its source rectangle.
  const std::vector<Piece> kPieces = BoardPieces();
  std::vector<pixman_transform_t> kTransforms;
  for (const Piece& p : kPieces) {
    pixman_transform_t t;
    pixman_transform_init_scale(&t, pixman_int_to_fixed(p.sw) / p.dw, pixman_int_to_fixed(p.sh) / p.dh);
    pixman_transform_translate(&t, nullptr, pixman_int_to_fixed(p.sx), pixman_int_to_fixed(p.sy));
    kTransforms.push_back(t);
  }
  for (auto _ : state) {
    for (size_t i = 0; i < kPieces.size(); ++i) {
      const Piece& p = kPieces[i];
      pixman_image_set_transform(pkSrc, &kTransforms[i]);
      pixman_image_set_transform(pkMask, &kTransforms[i]);
      pixman_image_composite32(PIXMAN_OP_OVER, pkSrc, pkMask, pkDst, 0, 0, 0, 0, p.dx, p.dy, p.dw, p.dh);
    }
    benchmark::DoNotOptimize(kDst.data());
    benchmark::ClobberMemory();
  }
  BenchSetRate(state, static_cast<double>(kKeys) * kKeyW * kKeyH);
  pixman_image_unref(pkSrc);
  pixman_image_unref(pkMask);
  pixman_image_unref(pkDst);
}

void BM_Zelm(benchmark::State& state, const Case& c) {
  if (c.eKind == NINEPATCH) {
    BM_NinePatchZelm(state, c);
    return;
  }
  Zelm_Screen* pkScreen = g_pkBenchLibrary->pkScreen;
  Zelm_Bitmap* pkSrc = pkScreen ? pkScreen->CreateBitmap(c.eSrc, kSrcSize, kSrcSize, Zelm::BBT_ZELM, nullptr) : nullptr;
  Zelm_Bitmap* pkDst =
      pkScreen ? pkScreen->CreateBitmap(Zelm::BM_RGB565, c.iDstSize, c.iDstSize, Zelm::BBT_ZELM, nullptr) : nullptr;
  Zelm_Bitmap* pkAlpha =
      pkScreen && c.eKind == ALPHA8
          ? pkScreen->CreateBitmap(Zelm::BM_ALPHA8, kSrcSize, kSrcSize, Zelm::BBT_ZELM, nullptr)
          : nullptr;
  if (!pkSrc || !pkDst || !pkSrc->GetData() || !pkDst->GetData() || (c.eKind == ALPHA8 && !pkAlpha)) {
    state.SkipWithError("bitmaps not available");
  } else {
    BenchFillRandom(pkSrc->GetData(), static_cast<size_t>(pkSrc->GetPitch()) * kSrcSize);
    if (pkAlpha) BenchFillRandom(pkAlpha->GetData(), static_cast<size_t>(pkAlpha->GetPitch()) * kSrcSize);
    const Zov_UByte ubAlpha = static_cast<Zov_UByte>(c.iAlpha);
    const Zov_Flag ulFilter = c.bFiltered ? Zelm_Bitmap::BLIT_BILINEAR : 0;
    for (auto _ : state) {
      if (c.bPerPixel)
        PerPixelStretch(pkDst, pkSrc, pkAlpha, kSrcSize, kSrcSize, 0, 0, c.iDstSize, c.iDstSize, 0, 0, ulFilter,
                        ubAlpha);
      else if (c.eKind == ALPHA8 || c.eKind == OWN_ALPHA)
        pkDst->StretchBlitAlpha(pkSrc, pkAlpha, kSrcSize, kSrcSize, 0, 0, c.iDstSize, c.iDstSize, 0, 0, ulFilter,
                                ubAlpha);
      else
        pkDst->StretchBlit(pkSrc, kSrcSize, kSrcSize, 0, 0, c.iDstSize, c.iDstSize, 0, 0,
                           ulFilter | (c.eKind == KEYED ? Zelm_Bitmap::BLIT_COLORKEY : 0), ubAlpha, 0xF81F);
      benchmark::DoNotOptimize(pkDst->GetData());
      benchmark::ClobberMemory();
    }
    BenchSetRate(state, static_cast<double>(c.iDstSize) * c.iDstSize);
  }
  if (pkSrc) pkSrc->Release();
  if (pkAlpha) pkAlpha->Release();
  if (pkDst) pkDst->Release();
}

void BM_Pixman(benchmark::State& state, const Case& c) {
  if (c.eKind == NINEPATCH) {
    BM_NinePatchPixman(state, c);
    return;
  }
  const pixman_filter_t eFilter = c.bFiltered ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST;
  const int iSrcBpp = PIXMAN_FORMAT_BPP(c.eSrcPixman) / 8;
  std::vector<uint32_t> kSrc(kSrcSize * kSrcSize * iSrcBpp / 4);
  std::vector<uint32_t> kDst(c.iDstSize * c.iDstSize / 2);
  BenchFillRandom(kSrc.data(), kSrc.size() * 4);
  pixman_image_t* pkSrc =
      pixman_image_create_bits(c.eSrcPixman, kSrcSize, kSrcSize, kSrc.data(), kSrcSize * iSrcBpp);
  pixman_image_t* pkDst = pixman_image_create_bits(PIXMAN_r5g6b5, c.iDstSize, c.iDstSize, kDst.data(), c.iDstSize * 2);
  pixman_transform_t kT;
  const pixman_fixed_t fxScale = pixman_int_to_fixed(kSrcSize) / c.iDstSize;
  pixman_transform_init_scale(&kT, fxScale, fxScale);
  pixman_image_set_transform(pkSrc, &kT);
  pixman_image_set_filter(pkSrc, eFilter, nullptr, 0);
  pixman_image_set_repeat(pkSrc, PIXMAN_REPEAT_PAD);
  std::vector<uint32_t> kMaskBits(kSrcSize * kSrcSize / 4);
  BenchFillRandom(kMaskBits.data(), kMaskBits.size() * 4);
  pixman_image_t* pkMask = nullptr;
  if (c.eKind == ALPHA8) {
    pkMask = pixman_image_create_bits(PIXMAN_a8, kSrcSize, kSrcSize, kMaskBits.data(), kSrcSize);
    pixman_image_set_transform(pkMask, &kT);
    pixman_image_set_filter(pkMask, eFilter, nullptr, 0);
    pixman_image_set_repeat(pkMask, PIXMAN_REPEAT_PAD);
  } else if (c.iAlpha != 255) {
    const pixman_color_t kGlobal = {0, 0, 0, static_cast<uint16_t>(c.iAlpha * 257)};
    pkMask = pixman_image_create_solid_fill(&kGlobal);
  }
  const pixman_op_t eOp = (c.eKind == ALPHA8 || c.eKind == OWN_ALPHA || c.iAlpha != 255) ? PIXMAN_OP_OVER
                                                                                        : PIXMAN_OP_SRC;
  for (auto _ : state) {
    pixman_image_composite32(eOp, pkSrc, pkMask, pkDst, 0, 0, 0, 0, 0, 0, c.iDstSize, c.iDstSize);
    benchmark::DoNotOptimize(kDst.data());
    benchmark::ClobberMemory();
  }
  BenchSetRate(state, static_cast<double>(c.iDstSize) * c.iDstSize);
  if (pkMask) pixman_image_unref(pkMask);
  pixman_image_unref(pkSrc);
  pixman_image_unref(pkDst);
}

}  // namespace

int main(int argc, char** argv) { return BenchRunPairs(argc, argv, kCases, BM_Zelm, BM_Pixman, true); }
