// Optimised row loops of the firmware build: one function pointer per loop,
// for the most used fill, blit, colour-blit and stretch cases between RGB565,
// ARGB32 and A8, filled once by neonloops_init at library start. The bitmap
// operations call through the table instead of their template loops when the
// render state OPTIMIZED_BLIT is OB_NEON and no colour key is asked for.
//
// The loops have their own arithmetic (packed RGB565 blends with weights out
// of 64, even-rounded 8-bit weights, low-bit replication when widening
// RGB565, bilinear fractions of 5, 6 or 8 bits, no half-pixel centring), so
// their values differ in the low bits from the template loops'. They are
// plain integer code; a vector version must store exactly the same values.
// The copy loops accept a source and destination in one bitmap (scrolling)
// and give the result of a copy from an unchanged source; the blending loops
// walk the top row first, left to right, whatever the overlap.
//
// The desktop build has no table: this header declares nothing there and the
// bitmap operations always run their template loops.
#ifndef ZELM_NEON_NEONLOOPS_H
#define ZELM_NEON_NEONLOOPS_H

#include "Zov_Types.h"

#ifdef ONDRIVEL_FIRMWARE

#include <cstdint>

// --- Loop kinds ------------------------------------------------------------
// d: destination start, s: source start, m: alpha map or coverage mask
// start; pitches in bytes; a: global alpha; c: colour in the destination's
// pixel format (RGB565 pixel, ARGB32 value or byte).
typedef void neonloops_blit_t(void* d, const void* s, Zov_UInt uiDstPitch, Zov_UInt uiSrcPitch, Zov_UInt uiWidth,
                              Zov_UInt uiHeight);
typedef void neonloops_blit_ag_t(void* d, const void* s, Zov_UInt uiDstPitch, Zov_UInt uiSrcPitch, Zov_UInt uiWidth,
                                 Zov_UInt uiHeight, Zov_UByte a);
typedef void neonloops_blitsrca_t(void* d, const void* s, const void* m, Zov_UInt uiDstPitch, Zov_UInt uiSrcPitch,
                                  Zov_UInt uiMapPitch, Zov_UInt uiWidth, Zov_UInt uiHeight);
typedef void neonloops_blitsrca_ag_t(void* d, const void* s, const void* m, Zov_UInt uiDstPitch, Zov_UInt uiSrcPitch,
                                     Zov_UInt uiMapPitch, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UByte a);
typedef void neonloops_blitcolor_t(void* d, const void* m, Zov_UInt uiDstPitch, Zov_UInt uiMaskPitch, Zov_UInt c,
                                   Zov_UInt uiWidth, Zov_UInt uiHeight);
typedef void neonloops_blitcolor_ag_t(void* d, const void* m, Zov_UInt uiDstPitch, Zov_UInt uiMaskPitch, Zov_UInt c,
                                      Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UByte a);
typedef void neonloops_fill_t(void* d, Zov_UInt uiPitch, Zov_UInt c, Zov_UInt uiWidth, Zov_UInt uiHeight);
typedef void neonloops_fill_ag_t(void* d, Zov_UInt uiPitch, Zov_UInt c, Zov_UInt uiWidth, Zov_UInt uiHeight,
                                 Zov_UByte a);

// Stretch loops: s is the source bitmap's buffer start; sx, sy the unsigned
// 16.16 source position of the first destination pixel, step x and step y
// the advance per destination pixel, end x and end y the exclusive end of the
// source rectangle, which no sample reaches.
typedef void neonloops_stretch_t(void* d, const void* s, Zov_UInt uiDstPitch, Zov_UInt uiSrcPitch, Zov_UInt uiWidth,
                                 Zov_UInt uiHeight, Zov_UInt sx, Zov_UInt sy, Zov_UInt uiStepX, Zov_UInt uiStepY,
                                 Zov_UInt uiEndX, Zov_UInt uiEndY);
typedef void neonloops_stretch_ag_t(void* d, const void* s, Zov_UInt uiDstPitch, Zov_UInt uiSrcPitch, Zov_UInt uiWidth,
                                    Zov_UInt uiHeight, Zov_UInt sx, Zov_UInt sy, Zov_UInt uiStepX, Zov_UInt uiStepY,
                                    Zov_UInt uiEndX, Zov_UInt uiEndY, Zov_UByte a);
typedef void neonloops_stretchsrca_t(void* d, const void* s, const void* m, Zov_UInt uiDstPitch, Zov_UInt uiSrcPitch,
                                     Zov_UInt uiMapPitch, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt sx, Zov_UInt sy,
                                     Zov_UInt uiStepX, Zov_UInt uiStepY, Zov_UInt uiEndX, Zov_UInt uiEndY);
typedef void neonloops_stretchsrca_ag_t(void* d, const void* s, const void* m, Zov_UInt uiDstPitch, Zov_UInt uiSrcPitch,
                                        Zov_UInt uiMapPitch, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt sx,
                                        Zov_UInt sy, Zov_UInt uiStepX, Zov_UInt uiStepY, Zov_UInt uiEndX,
                                        Zov_UInt uiEndY, Zov_UByte a);
typedef void neonloops_stretchcolor_t(void* d, const void* m, Zov_UInt uiDstPitch, Zov_UInt uiMaskPitch,
                                      Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt sx, Zov_UInt sy, Zov_UInt uiStepX,
                                      Zov_UInt uiStepY, Zov_UInt uiEndX, Zov_UInt uiEndY, Zov_UInt c);
typedef void neonloops_stretchcolor_ag_t(void* d, const void* m, Zov_UInt uiDstPitch, Zov_UInt uiMaskPitch,
                                         Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt sx, Zov_UInt sy,
                                         Zov_UInt uiStepX, Zov_UInt uiStepY, Zov_UInt uiEndX, Zov_UInt uiEndY,
                                         Zov_UInt c, Zov_UByte a);

// --- The table -------------------------------------------------------------
// X(entry name without prefix, kind). neonloops_<name> is the table pointer,
// <name>_loop the loop neonloops_init stores into it.
#define NEONLOOPS_UNSCALED(X)                \
  X(blit_a8_a8, blit)                        \
  X(blit_a8_rgb565, blit)                    \
  X(blit_a8_argb32, blit)                    \
  X(blit_rgb565_rgb565, blit)                \
  X(blit_rgb565_rgb565_ag, blit_ag)          \
  X(blit_rgb565_argb32, blit)                \
  X(blit_rgb565_argb32_as, blit)             \
  X(blit_rgb565_argb32_ag, blit_ag)          \
  X(blit_rgb565_argb32_as_ag, blit_ag)       \
  X(blit_argb32_argb32, blit)                \
  X(blit_argb32_argb32_as, blit)             \
  X(blit_argb32_rgb32_ag, blit_ag)           \
  X(blit_argb32_argb32_as_ag, blit_ag)       \
  X(blit_argb32_rgb565, blit)                \
  X(blit_argb32_rgb565_ag, blit_ag)          \
  X(blit_rgb565_rgb565a8_as, blitsrca)       \
  X(blit_rgb565_rgb565a8_as_ag, blitsrca_ag) \
  X(blit_argb32_rgb565a8, blitsrca)          \
  X(blit_argb32_rgb565a8_as, blitsrca)       \
  X(blit_argb32_rgb565a8_as_ag, blitsrca_ag) \
  X(blitcolor_rgb565_a8, blitcolor)          \
  X(blitcolor_rgb565_a8_ag, blitcolor_ag)    \
  X(blitcolor_argb32_a8, blitcolor)          \
  X(blitcolor_argb32_a8_ag, blitcolor_ag)    \
  X(fill_a8, fill)                           \
  X(fill_a8_ag, fill_ag)                     \
  X(fill_rgb565, fill)                       \
  X(fill_rgb565_ag, fill_ag)                 \
  X(fill_argb32, fill)                       \
  X(fill_argb32_ag, fill_ag)

#define NEONLOOPS_STRETCH(X)                                    \
  X(stretchblit_nearest_rgb565_rgb565, stretch)                 \
  X(stretchblit_nearest_rgb565_rgb565_ag, stretch_ag)           \
  X(stretchblit_bilinear_rgb565_rgb565, stretch)                \
  X(stretchblit_bilinear_rgb565_rgb565_ag, stretch_ag)          \
  X(stretchblit_nearest_argb32_rgb565, stretch)                 \
  X(stretchblit_nearest_argb32_rgb565_ag, stretch_ag)           \
  X(stretchblit_bilinear_argb32_rgb565, stretch)                \
  X(stretchblit_bilinear_argb32_rgb565_ag, stretch_ag)          \
  X(stretchblit_nearest_rgb565_argb32, stretch)                 \
  X(stretchblit_nearest_rgb565_argb32_as_ag, stretch_ag)        \
  X(stretchblit_bilinear_rgb565_argb32, stretch)                \
  X(stretchblit_bilinear_rgb565_argb32_as_ag, stretch_ag)       \
  X(stretchblit_nearest_argb32_argb32, stretch)                 \
  X(stretchblit_nearest_argb32_argb32_as_ag, stretch_ag)        \
  X(stretchblit_bilinear_argb32_argb32, stretch)                \
  X(stretchblit_bilinear_argb32_argb32_as_ag, stretch_ag)       \
  X(stretchblit_nearest_rgb565_rgb565a8_as_ag, stretchsrca_ag)  \
  X(stretchblit_bilinear_rgb565_rgb565a8_as_ag, stretchsrca_ag) \
  X(stretchblit_nearest_argb32_rgb565a8, stretchsrca)           \
  X(stretchblit_nearest_argb32_rgb565a8_as_ag, stretchsrca_ag)  \
  X(stretchblit_bilinear_argb32_rgb565a8, stretchsrca)          \
  X(stretchblit_bilinear_argb32_rgb565a8_as_ag, stretchsrca_ag) \
  X(stretchblitcolor_nearest_rgb565_a8, stretchcolor)           \
  X(stretchblitcolor_nearest_rgb565_a8_ag, stretchcolor_ag)     \
  X(stretchblitcolor_bilinear_rgb565_a8, stretchcolor)          \
  X(stretchblitcolor_bilinear_rgb565_a8_ag, stretchcolor_ag)    \
  X(stretchblitcolor_nearest_argb32_a8, stretchcolor)           \
  X(stretchblitcolor_nearest_argb32_a8_ag, stretchcolor_ag)     \
  X(stretchblitcolor_bilinear_argb32_a8, stretchcolor)          \
  X(stretchblitcolor_bilinear_argb32_a8_ag, stretchcolor_ag)

#define NEONLOOPS_DECLARE(name, kind)            \
  extern neonloops_##kind##_t* neonloops_##name; \
  neonloops_##kind##_t name##_loop;
NEONLOOPS_UNSCALED(NEONLOOPS_DECLARE)
NEONLOOPS_STRETCH(NEONLOOPS_DECLARE)
#undef NEONLOOPS_DECLARE

// Fills every entry of the table with its loop; returns 1. The library's
// initialisation calls it once, before any caller may take the table path.
int neonloops_init();

// Clip routine for unscaled blits: clips (x, y, width, height) against a
// clip rectangle of clip width x clip height at the origin. 1 with the
// columns and rows cut at the left and top in dx, dy and the clipped size in
// out width, out height; 0 when nothing is left (sizes then not written).
int neonloops_blit_clip(Zov_Int iX, Zov_Int iY, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiClipWidth,
                        Zov_UInt uiClipHeight, Zov_UInt* puiDX, Zov_UInt* puiDY, Zov_UInt* puiWidth,
                        Zov_UInt* puiHeight);

// --- Stretch clip entries ----------------------------------------------------
// One per stretch entry, named after it with _clip appended. d is the address
// of the clip rectangle's top-left pixel, (x, y) the destination position
// relative to it, clip width x clip height the clip rectangle's size; source
// x and y are 16-bit. The entry clips, derives the 16.16 start and steps from
// the unclipped sizes and calls its table entry; it draws nothing when the
// rectangle is empty, a size is zero or the arguments cannot be sampled
// safely.
#define NEONLOOPS_CLIP_ARGS_stretch                                                                              \
  void *d, const void *s, Zov_UInt uiDstPitch, Zov_UInt uiSrcPitch, Zov_Int iX, Zov_Int iY, Zov_UInt uiDstWidth, \
      Zov_UInt uiDstHeight, Zov_UInt uiSrcWidth, Zov_UInt uiSrcHeight, uint16_t usSrcX, uint16_t usSrcY,         \
      Zov_UInt uiClipWidth, Zov_UInt uiClipHeight
#define NEONLOOPS_CLIP_ARGS_stretch_ag NEONLOOPS_CLIP_ARGS_stretch, Zov_UByte a
#define NEONLOOPS_CLIP_ARGS_stretchsrca                                                                             \
  void *d, const void *s, const void *m, Zov_UInt uiDstPitch, Zov_UInt uiSrcPitch, Zov_UInt uiMapPitch, Zov_Int iX, \
      Zov_Int iY, Zov_UInt uiDstWidth, Zov_UInt uiDstHeight, Zov_UInt uiSrcWidth, Zov_UInt uiSrcHeight,             \
      uint16_t usSrcX, uint16_t usSrcY, Zov_UInt uiClipWidth, Zov_UInt uiClipHeight
#define NEONLOOPS_CLIP_ARGS_stretchsrca_ag NEONLOOPS_CLIP_ARGS_stretchsrca, Zov_UByte a
#define NEONLOOPS_CLIP_ARGS_stretchcolor NEONLOOPS_CLIP_ARGS_stretch, Zov_UInt c
#define NEONLOOPS_CLIP_ARGS_stretchcolor_ag NEONLOOPS_CLIP_ARGS_stretch, Zov_UInt c, Zov_UByte a

#define NEONLOOPS_DECLARE_CLIP(name, kind) void neonloops_##name##_clip(NEONLOOPS_CLIP_ARGS_##kind);
NEONLOOPS_STRETCH(NEONLOOPS_DECLARE_CLIP)
#undef NEONLOOPS_DECLARE_CLIP

#endif  // ONDRIVEL_FIRMWARE

#endif
