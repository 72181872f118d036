/*
 * Base bitmap that keeps the pixel size, the clip rectangle, the view and projection settings and
 * the link to a screen; its drawing, palette and colour methods do nothing or return 0 here. The
 * clip methods trim blit and fill rectangles to the clip rectangle in 64-bit arithmetic. SetView
 * and RecalculatePrescaleMatrix build a diagonal perspective matrix that ProjectPoint,
 * BackprojectPoint and GetViewFrustum read, and push it into the screen's render state. DebugText
 * and DebugTextMeasure walk a string with the same advances, one drawing glyphs and the other only
 * summing their sizes.
 */
#include "Zelm_Bitmap.h"

#include <cmath>
#include <cstdint>

#include "Zelm_DebugFont.h"
#include "Zelm_Screen.h"

namespace {
// π/180, degrees to radians for the std::tan calls.
const Zov_Float kDegToRad = 0.017453292f;
// Every near distance below this is raised to it, which keeps 1 / vN and vN x tan away from zero.
const Zov_Float kMinNear = 2.0f;

// Clip edges are compared as signed 32-bit values: a bitmap of width 0 has a
// maximum of 0xFFFFFFFF, which must act as -1 (nothing inside), not as a huge
// edge.
inline int64_t Edge(Zov_UInt uiEdge) { return static_cast<Zov_Int>(uiEdge); }
}  // namespace

// The clip rectangle starts as the whole bitmap, and m_uiPixelWidth/Height record the pixel size
// that RecalculatePrescaleMatrix caps view sizes against. While m_pkScreen is null, GetState reads
// 0 and UpdateViewStates does nothing.
Zelm_Bitmap::Zelm_Bitmap(Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UByte ubBitmapBufferType)
    : m_uiType(Zelm::BM_UNKNWON),
      m_uiWidth(uiWidth),
      m_uiHeight(uiHeight),
      m_pkScreen(nullptr),
      m_pkData(nullptr),
      m_uiPitch(0),
      m_bLocked(false),
      m_ubBBT(ubBitmapBufferType),
      m_kPerspective(),
      m_uiClipMinX(0),
      m_uiClipMinY(0),
      m_uiClipMaxX(uiWidth - 1),
      m_uiClipMaxY(uiHeight - 1),
      m_vAspect(1.0f),
      m_vNear(kMinNear),
      m_vFar(5000.0f),
      m_vFOV(90.0f),
      m_vOffsetX(0.0f),
      m_vOffsetY(0.0f),
      m_vScaleX(1.0f),
      m_vScaleY(1.0f),
      m_vCenterX(uiWidth * 0.5f),
      m_vCenterY(uiHeight * 0.5f),
      m_uiPixelWidth(uiWidth),
      m_uiPixelHeight(uiHeight) {
  // With the defaults, the near distance 1 is raised to 2, so vH = 2 x tan 45° = 2; a 640-wide
  // bitmap gets entry[0][0] = 320 / 2 = 160 and entry[2][2] = 0.5. An empty bitmap keeps the
  // default-built matrix.
  if (uiWidth != 0 && uiHeight != 0) {
    Zelm_Bitmap::SetView(1.0f, Zelm_Vector2(1.0f, 1.0f), Zelm_Vector2(0.0f, 0.0f), 1.0f, 5000.0f, 90.0f);
  }
}

Zelm_Bitmap::~Zelm_Bitmap() {}

// The object must come from new and must not be used after this call.
void Zelm_Bitmap::Release() { delete this; }

// Formats implement the drawing operations they support; the base draws
// nothing.
void Zelm_Bitmap::Blit(Zelm_Bitmap*, Zov_UInt, Zov_UInt, Zov_UInt, Zov_UInt, Zov_Int, Zov_Int, Zov_Flag, Zov_UByte,
                       Zelm_Color) {}
void Zelm_Bitmap::BlitAlpha(Zelm_Bitmap*, Zelm_Bitmap*, Zov_UInt, Zov_UInt, Zov_UInt, Zov_UInt, Zov_Int, Zov_Int,
                            Zov_Flag, Zov_UByte) {}
void Zelm_Bitmap::BlitColor(Zelm_Bitmap*, Zov_UInt, Zov_UInt, Zov_UInt, Zov_UInt, Zov_Int, Zov_Int,
                            Zelm_ColorARGB32, Zov_Flag, Zov_UByte) {}
void Zelm_Bitmap::Blit2Color(Zelm_Bitmap*, Zov_UInt, Zov_UInt, Zov_UInt, Zov_UInt, Zov_Int, Zov_Int,
                             Zelm_ColorARGB32, Zelm_ColorARGB32, Zov_Flag, Zov_UByte) {}
void Zelm_Bitmap::StretchBlit(Zelm_Bitmap*, Zov_UInt, Zov_UInt, Zov_UInt, Zov_UInt, Zov_UInt, Zov_UInt, Zov_Int,
                              Zov_Int, Zov_Flag, Zov_UByte, Zelm_Color) {}
void Zelm_Bitmap::StretchBlitAlpha(Zelm_Bitmap*, Zelm_Bitmap*, Zov_UInt, Zov_UInt, Zov_UInt, Zov_UInt, Zov_UInt,
                                   Zov_UInt, Zov_Int, Zov_Int, Zov_Flag, Zov_UByte) {}
void Zelm_Bitmap::StretchBlitColor(Zelm_Bitmap*, Zov_UInt, Zov_UInt, Zov_UInt, Zov_UInt, Zov_UInt, Zov_UInt, Zov_Int,
                                   Zov_Int, Zelm_ColorARGB32, Zov_Flag, Zov_UByte) {}
void Zelm_Bitmap::StretchBlit2Color(Zelm_Bitmap*, Zov_UInt, Zov_UInt, Zov_UInt, Zov_UInt, Zov_UInt, Zov_UInt,
                                    Zov_Int, Zov_Int, Zelm_ColorARGB32, Zelm_ColorARGB32, Zov_Flag, Zov_UByte) {}
void Zelm_Bitmap::RotBlit(Zelm_Bitmap*, Zov_UInt, Zov_UInt, Zov_UInt, Zov_UInt, Zov_Value, Zov_Value, Zov_Value,
                          Zov_Flag, Zov_Value, Zov_Value, Zov_Value, Zov_Value, Zov_UByte, Zelm_Color) {}
void Zelm_Bitmap::RotBlitAlpha(Zelm_Bitmap*, Zelm_Bitmap*, Zov_UInt, Zov_UInt, Zov_UInt, Zov_UInt, Zov_Value,
                               Zov_Value, Zov_Value, Zov_Flag, Zov_Value, Zov_Value, Zov_Value, Zov_Value, Zov_UByte) {}
void Zelm_Bitmap::RotBlitColor(Zelm_Bitmap*, Zov_UInt, Zov_UInt, Zov_UInt, Zov_UInt, Zov_Value, Zov_Value,
                               Zelm_ColorARGB32, Zov_Value, Zov_Flag, Zov_Value, Zov_Value, Zov_Value, Zov_Value,
                               Zov_UByte) {}
void Zelm_Bitmap::RotBlit2Color(Zelm_Bitmap*, Zov_UInt, Zov_UInt, Zov_UInt, Zov_UInt, Zov_Value, Zov_Value,
                                Zelm_ColorARGB32, Zelm_ColorARGB32, Zov_Value, Zov_Flag, Zov_Value, Zov_Value,
                                Zov_Value, Zov_Value, Zov_UByte) {}
void Zelm_Bitmap::DrawDot(Zov_Value, Zov_Value, Zov_Value, Zelm_Color, Zov_Flag) {}
void Zelm_Bitmap::RenderPrimitivePoly(const void*, Zov_UInt, Zov_UInt, Zov_Flag, Zelm_Color) {}

// The maximum is cut to the last pixel and the minimum is held at or below the maximum: width 100
// with max 150 and min 120 gives max 99 and min 99, a one-pixel column.
void Zelm_Bitmap::SetCliprect(Zov_UInt ulMinX, Zov_UInt ulMinY, Zov_UInt ulMaxX, Zov_UInt ulMaxY) {
  const Zov_UInt uiMaxX = (ulMaxX >= m_uiWidth) ? m_uiWidth - 1 : ulMaxX;
  const Zov_UInt uiMaxY = (ulMaxY >= m_uiHeight) ? m_uiHeight - 1 : ulMaxY;
  m_uiClipMaxX = uiMaxX;
  m_uiClipMaxY = uiMaxY;
  m_uiClipMinX = (ulMinX < uiMaxX) ? ulMinX : uiMaxX;
  m_uiClipMinY = (ulMinY < uiMaxY) ? ulMinY : uiMaxY;
}

void Zelm_Bitmap::SetPalette(Zov_UInt, Zov_UInt) {}

Zov_UInt Zelm_Bitmap::GetPalette(Zov_UInt) { return 0; }

// Packs the channels as 0x00RRGGBB for the one-word SetPalette, which does nothing in this class.
void Zelm_Bitmap::SetPalette(Zov_UInt uiIndex, Zov_UByte ubR, Zov_UByte ubG, Zov_UByte ubB) {
  SetPalette(uiIndex, (static_cast<Zov_UInt>(ubR) << 16) | (static_cast<Zov_UInt>(ubG) << 8) | ubB);
}

// Unpacks the same 0x00RRGGBB layout that the setter builds.
void Zelm_Bitmap::GetPalette(Zov_UInt uiIndex, Zov_UByte& rubR, Zov_UByte& rubG, Zov_UByte& rubB) {
  const Zov_UInt uiColor = GetPalette(uiIndex);
  rubR = static_cast<Zov_UByte>(uiColor >> 16);
  rubG = static_cast<Zov_UByte>(uiColor >> 8);
  rubB = static_cast<Zov_UByte>(uiColor);
}

Zelm_Color Zelm_Bitmap::ColorFromRGB(Zov_UByte, Zov_UByte, Zov_UByte) { return 0; }

Zelm_Color Zelm_Bitmap::ColorFromRGB(Zov_UInt uiColor) {
  return ColorFromRGB(static_cast<Zov_UByte>(uiColor >> 16), static_cast<Zov_UByte>(uiColor >> 8),
                      static_cast<Zov_UByte>(uiColor));
}

Zelm_Color Zelm_Bitmap::ColorFromARGB(Zov_UByte, Zov_UByte ubR, Zov_UByte ubG, Zov_UByte ubB) {
  return ColorFromRGB(ubR, ubG, ubB);
}

// The channels are premultiplied and then passed to ColorFromARGB, which in this class drops the
// alpha.
Zelm_Color Zelm_Bitmap::PremulColorFromARGB(Zov_UByte ubA, Zov_UByte ubR, Zov_UByte ubG, Zov_UByte ubB) {
  // Rounded c x a / 255 per channel.
  auto Premul = [ubA](Zov_UByte ubC) {
    const Zov_UInt uiP = static_cast<Zov_UInt>(ubC) * ubA;
    // (p + (p >> 8) + 1) >> 8 rounds p / 255: c = 200, a = 128 gives p = 25600, (25600 + 100 + 1)
    // >> 8 = 100, and 200 x 128 / 255 = 100.4.
    return static_cast<Zov_UByte>((uiP + (uiP >> 8) + 1) >> 8);
  };
  return ColorFromARGB(ubA, Premul(ubR), Premul(ubG), Premul(ubB));
}

bool Zelm_Bitmap::ColorToRGB(Zelm_Color, Zov_UByte&, Zov_UByte&, Zov_UByte&) { return false; }

bool Zelm_Bitmap::HasAlpha() { return false; }

Zelm_Screen* Zelm_Bitmap::GetScreen() { return m_pkScreen; }

Zov_Int Zelm_Bitmap::DebugFontChar(Zov_UByte, Zov_UInt, Zov_UInt, Zelm_Color) { return 0; }

void Zelm_Bitmap::DrawDot(const Zelm_Vector2& kCenter, Zov_Value vRadius, Zelm_Color kColor, Zov_Flag uiFlags) {
  DrawDot(kCenter.x, kCenter.y, vRadius, kColor, uiFlags);
}

// True only when the bitmap is attached to a screen whose format type equals its own.
bool Zelm_Bitmap::IsNative() const { return m_pkScreen && m_uiType == m_pkScreen->m_uiType; }

const Zov_MixedType& Zelm_Bitmap::GetState(Zov_UInt uiState) const {
  // A bitmap without a screen, or a state number out of range, reads as 0
  // instead of reaching through a null pointer or past the table.
  static const Zov_MixedType s_kNone = {0};
  if (!m_pkScreen || uiState >= Zelm_RenderState::Zelm_RS_QUANTITY) return s_kNone;
  return m_pkScreen->RenderState.Get(static_cast<Zelm_RenderState::RenderStates>(uiState));
}

// ---------------------------------------------------------------------------
// Clipping. All arithmetic is 64-bit, so no offset, size or their sum can
// wrap; the clip edges are signed 32-bit values.

bool Zelm_Bitmap::ClipBlitrect(const Zelm_Bitmap* pkSource, Zov_UInt& uiWidth, Zov_UInt& uiHeight, Zov_UInt& uiSrcX,
                               Zov_UInt& uiSrcY, Zov_Int& iDstX, Zov_Int& iDstY) const {
  // A source origin outside the source, or no source at all, zeroes the size and reports false.
  if (!pkSource || uiSrcX >= pkSource->m_uiWidth || uiSrcY >= pkSource->m_uiHeight) {
    uiWidth = 0;
    uiHeight = 0;
    return false;
  }
  int64_t lW = uiWidth, lH = uiHeight;
  int64_t lSrcX = uiSrcX, lSrcY = uiSrcY;
  int64_t lDstX = iDstX, lDstY = iDstY;
  const int64_t lSrcW = pkSource->m_uiWidth, lSrcH = pkSource->m_uiHeight;
  // Trims to the source first: source width 50, srcX 40 and width 20 give width 10.
  if (lSrcX + lW > lSrcW) lW = lSrcW - lSrcX;
  if (lSrcY + lH > lSrcH) lH = lSrcH - lSrcY;

  const int64_t lMinX = Edge(m_uiClipMinX), lMinY = Edge(m_uiClipMinY);
  const int64_t lMaxX = Edge(m_uiClipMaxX), lMaxY = Edge(m_uiClipMaxY);
  // Rejects only rectangles wholly off the clip. A rectangle starting exactly at max + 1, or
  // ending exactly at min, passes and comes out with width or height 0, so true does not promise
  // pixels.
  if (lDstX > lMaxX + 1 || lDstY > lMaxY + 1 || lDstX + lW < lMinX || lDstY + lH < lMinY) {
    uiWidth = 0;
    uiHeight = 0;
    return false;
  }
  // Cutting on the left moves the source origin by the same amount: min 10, dstX 4, width 20, srcX
  // 0 give d = 6, width 14, srcX 6, dstX 10.
  if (lDstX < lMinX) {
    const int64_t d = lMinX - lDstX;
    lW -= d;
    lSrcX += d;
    lDstX = lMinX;
  }
  if (lDstY < lMinY) {
    const int64_t d = lMinY - lDstY;
    lH -= d;
    lSrcY += d;
    lDstY = lMinY;
  }
  // Right edge: max 99, dstX 90 and width 20 give width 100 - 90 = 10.
  if (lDstX + lW > lMaxX + 1) lW = lMaxX + 1 - lDstX;
  if (lDstY + lH > lMaxY + 1) lH = lMaxY + 1 - lDstY;
  // A clip rectangle with its minimum above its maximum (possible only for a
  // bitmap without pixels) leaves nothing.
  if (lW < 0) lW = 0;
  if (lH < 0) lH = 0;

  // After the cuts, every value fits its 32-bit type again.
  uiWidth = static_cast<Zov_UInt>(lW);
  uiHeight = static_cast<Zov_UInt>(lH);
  uiSrcX = static_cast<Zov_UInt>(lSrcX);
  uiSrcY = static_cast<Zov_UInt>(lSrcY);
  iDstX = static_cast<Zov_Int>(lDstX);
  iDstY = static_cast<Zov_Int>(lDstY);
  return true;
}

// Uses inclusive right and bottom edges. Unlike ClipBlitrect, a rejection returns false and leaves
// the arguments as they were, and a width of 0 at the clip minimum is rejected (right = x - 1).
// With a clip of 0..99, x = -5 and width 20 give x = 0 and width 15.
bool Zelm_Bitmap::ClipFillrect(Zov_UInt& uiWidth, Zov_UInt& uiHeight, Zov_Int& iDstX, Zov_Int& iDstY) const {
  const int64_t lMinX = Edge(m_uiClipMinX), lMinY = Edge(m_uiClipMinY);
  const int64_t lMaxX = Edge(m_uiClipMaxX), lMaxY = Edge(m_uiClipMaxY);
  int64_t lX = iDstX, lY = iDstY;
  int64_t lW = uiWidth, lH = uiHeight;
  if (lX > lMaxX || lY > lMaxY) return false;
  const int64_t lRight = lX + lW - 1, lBottom = lY + lH - 1;
  if (lMinX > lRight || lMinY > lBottom) return false;
  if (lRight > lMaxX) lW -= lRight - lMaxX;
  if (lBottom > lMaxY) lH -= lBottom - lMaxY;
  if (lX < lMinX) {
    lW -= lMinX - lX;
    lX = lMinX;
  }
  if (lY < lMinY) {
    lH -= lMinY - lY;
    lY = lMinY;
  }
  if (lW < 0) lW = 0;
  if (lH < 0) lH = 0;
  uiWidth = static_cast<Zov_UInt>(lW);
  uiHeight = static_cast<Zov_UInt>(lH);
  iDstX = static_cast<Zov_Int>(lX);
  iDstY = static_cast<Zov_Int>(lY);
  return true;
}

// ---------------------------------------------------------------------------
// View and projection.

void Zelm_Bitmap::UpdateViewStates() {
  // Without a screen, the matrix is kept only in the bitmap.
  if (!m_pkScreen) return;
  Zelm_RenderState& rkState = m_pkScreen->RenderState;
  // BASEDEPTH receives the horizontal scale entry of the matrix, and I_TEXMATVALID is cleared
  // after every view change.
  rkState.Set(Zelm_RenderState::BASEDEPTH, m_kPerspective.m_aafEntry[0][0]);
  rkState.Set(Zelm_RenderState::I_TEXMATVALID, false);
}

void Zelm_Bitmap::SetView(Zov_Value vAspect, const Zelm_Vector2& kScale, const Zelm_Vector2& kOffset,
                          Zov_Value vNear, Zov_Value vFar, Zov_Value vFOV) {
  // vH is half the view height at the near distance, vN x tan(FOV / 2).
  const Zov_Value vN = (vNear < kMinNear) ? kMinNear : vNear;
  const Zov_Value vH = vN * std::tan(vFOV * 0.5f * kDegToRad);
  m_vAspect = vAspect;
  m_vScaleX = kScale.x;
  m_vScaleY = kScale.y;
  m_vOffsetX = kOffset.x;
  m_vOffsetY = kOffset.y;
  m_vCenterX = m_vOffsetX + static_cast<Zov_Value>(m_uiWidth) * 0.5f;
  m_vCenterY = m_vOffsetY + static_cast<Zov_Value>(m_uiHeight) * 0.5f;
  m_vNear = vN;
  m_vFar = vFar;
  m_vFOV = vFOV;
  m_kPerspective = Zelm_Matrix3::ZERO;
  // The diagonal maps x / (z / near) to pixels. For width 640, FOV 90 and near 2 this entry is
  // 160, and a point at x = 2, z = 4 lands 160 pixels right of the centre.
  m_kPerspective.m_aafEntry[0][0] = m_vScaleX * (static_cast<Zov_Value>(m_uiWidth) * 0.5f) * (1.0f / vH);
  m_kPerspective.m_aafEntry[1][1] =
      m_vScaleY * m_vAspect * (static_cast<Zov_Value>(m_uiHeight) * 0.5f) * (1.0f / vH);
  // This makes ProjectPoint's w equal to z / near, 1 on the near plane.
  m_kPerspective.m_aafEntry[2][2] = 1.0f / vN;
  UpdateViewStates();
}

// Maps the rectangle vMin..vMax onto the bitmap: x 0..2 over 640 pixels gives scale 320 and offset
// 0. The aspect is kept; near 1 is raised to 2, far is 1000 and FOV is 90.
void Zelm_Bitmap::SetView(Zov_Value vMinX, Zov_Value vMinY, Zov_Value vMaxX, Zov_Value vMaxY) {
  const Zelm_Vector2 kScale(static_cast<Zov_Value>(m_uiWidth) / (vMaxX - vMinX),
                            static_cast<Zov_Value>(m_uiHeight) / (vMaxY - vMinY));
  const Zelm_Vector2 kOffset(-vMinX * kScale.x, -vMinY * kScale.y);
  SetView(m_vAspect, kScale, kOffset, 1.0f, 1000.0f, 90.0f);
}

// Unlike SetView, the horizontal and vertical scales come from separate angles, vFOVx and vFOVy;
// only vFOVx is stored in m_vFOV. The clip rectangle is reset to the whole new size.
void Zelm_Bitmap::RecalculatePrescaleMatrix(Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_Value vNear, Zov_Value vFar,
                                            Zov_Value vFOVx, Zov_Value vFOVy) {
  // The drawable size follows the new view size, but never beyond the pixels
  // the bitmap has: a larger size would let every drawing operation write
  // past its buffer.
  if (m_uiWidth > m_uiPixelWidth) m_uiPixelWidth = m_uiWidth;
  if (m_uiHeight > m_uiPixelHeight) m_uiPixelHeight = m_uiHeight;
  if (uiWidth > m_uiPixelWidth) uiWidth = m_uiPixelWidth;
  if (uiHeight > m_uiPixelHeight) uiHeight = m_uiPixelHeight;

  const Zov_Value vN = (vNear < kMinNear) ? kMinNear : vNear;
  const Zov_Value vTx = std::tan(vFOVx * 0.5f * kDegToRad);
  const Zov_Value vHy = vN * std::tan(vFOVy * 0.5f * kDegToRad);
  m_uiClipMinX = 0;
  m_uiClipMinY = 0;
  m_uiClipMaxX = uiWidth - 1;
  m_uiClipMaxY = uiHeight - 1;
  m_uiWidth = uiWidth;
  m_uiHeight = uiHeight;
  m_vCenterX = m_vOffsetX + static_cast<Zov_Value>(uiWidth) * 0.5f;
  m_vCenterY = m_vOffsetY + static_cast<Zov_Value>(uiHeight) * 0.5f;
  m_vNear = vN;
  m_vFar = vFar;
  m_vFOV = vFOVx;
  m_kPerspective = Zelm_Matrix3::ZERO;
  m_kPerspective.m_aafEntry[0][0] = m_vScaleX * (static_cast<Zov_Value>(uiWidth) * 0.5f) / (vN * vTx);
  m_kPerspective.m_aafEntry[1][1] = m_vScaleY * m_vAspect * (static_cast<Zov_Value>(uiHeight) * 0.5f) / vHy;
  m_kPerspective.m_aafEntry[2][2] = 1.0f / vN;
  UpdateViewStates();
}

bool Zelm_Bitmap::ProjectPoint(const Zelm_Vector3& kPos3d, Zelm_Vector2& rkPos2d, Zov_Value* pvRHW) const {
  // Points nearer than the near plane report an RHW of 1 and points beyond the far plane report 0;
  // neither gives a screen position.
  if (kPos3d.z < m_vNear) {
    if (pvRHW) *pvRHW = 1.0f;
    return false;
  }
  if (kPos3d.z > m_vFar) {
    if (pvRHW) *pvRHW = 0.0f;
    return false;
  }
  // Here w = z / near, so the RHW is near / z, and 1 at the near plane.
  const Zov_Value vW = m_kPerspective.m_aafEntry[2][2] * kPos3d.z;
  if (pvRHW) *pvRHW = 1.0f / vW;
  rkPos2d.x = m_vCenterX + kPos3d.x * (m_kPerspective.m_aafEntry[0][0] / vW);
  rkPos2d.y = m_vCenterY + kPos3d.y * (m_kPerspective.m_aafEntry[1][1] / vW);
  return true;
}

// Inverts ProjectPoint at the near and far depths: x = dx x z x m22 / m00, so both points lie on
// the ray seen through the given pixel.
void Zelm_Bitmap::BackprojectPoint(const Zelm_Vector2& kPos2d, Zelm_Vector3& rkStart3d,
                                   Zelm_Vector3& rkEnd3d) const {
  const Zov_Value vDx = kPos2d.x - m_vCenterX;
  const Zov_Value vDy = kPos2d.y - m_vCenterY;
  const Zov_Float(&m)[3][3] = m_kPerspective.m_aafEntry;
  rkStart3d = Zelm_Vector3(vDx * m_vNear * m[2][2] / m[0][0], vDy * m_vNear * m[2][2] / m[1][1], m_vNear);
  rkEnd3d = Zelm_Vector3(vDx * m_vFar * m[2][2] / m[0][0], vDy * m_vFar * m[2][2] / m[1][1], m_vFar);
}

// akVertices takes 8 entries: the near corners at 0 to 3 and the matching far corners at 4 to 7,
// in the order min/min, max/min, max/max, min/max. The corners come from the clip rectangle
// widened by vTolerance on every side.
void Zelm_Bitmap::GetViewFrustum(Zelm_Vector3* akVertices, Zov_Value vTolerance) const {
  if (!akVertices) return;
  const Zov_Value vMinX = static_cast<Zov_Value>(m_uiClipMinX) - vTolerance;
  const Zov_Value vMinY = static_cast<Zov_Value>(m_uiClipMinY) - vTolerance;
  const Zov_Value vMaxX = static_cast<Zov_Value>(m_uiClipMaxX) + vTolerance;
  const Zov_Value vMaxY = static_cast<Zov_Value>(m_uiClipMaxY) + vTolerance;
  const Zelm_Vector2 akCorner[4] = {Zelm_Vector2(vMinX, vMinY), Zelm_Vector2(vMaxX, vMinY),
                                    Zelm_Vector2(vMaxX, vMaxY), Zelm_Vector2(vMinX, vMaxY)};
  for (int i = 0; i < 4; ++i) BackprojectPoint(akCorner[i], akVertices[i], akVertices[i + 4]);
}

// ---------------------------------------------------------------------------
// Debug text.

void Zelm_Bitmap::DebugText(const char* acText, Zov_UInt uiX, Zov_UInt uiY, Zov_UInt uiColor) {
  if (!acText) return;
  const Zelm_Color kColor = ColorFromRGB(uiColor);
  // Lines are the font height plus 2 apart.
  const Zov_UInt uiLineStep = DebugFont_GetHeight() + 2;
  Zov_UInt x = uiX, y = uiY;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(acText); *p; ++p) {
    switch (*p) {
      case 9:
        // A tab moves to the next multiple of 64 and always advances: x 70 goes to 128, and x 64
        // also goes to 128.
        x = (x & ~63u) + 64;
        break;
      case 10:
        y += uiLineStep;
        x = uiX;
        break;
      case 13:
        break;
      case 32:
        x += 4;
        break;
      default:
        // The glyph's returned width plus a 1-pixel gap; in this class DebugFontChar returns 0, so
        // each character advances 1.
        x += static_cast<Zov_UInt>(DebugFontChar(*p, x, y, kColor)) + 1;
        break;
    }
  }
}

void Zelm_Bitmap::DebugTextMeasure(const char* acText, Zov_UInt uiX, Zov_UInt, Zov_UInt& ruiWidth,
                                   Zov_UInt& ruiHeight) {
  // Mirrors DebugText's advances without drawing. The height starts at the font height plus 1 and
  // grows by the font height plus 2 for each newline.
  const Zov_UInt uiFontHeight = DebugFont_GetHeight();
  ruiWidth = 0;
  ruiHeight = uiFontHeight + 1;
  if (!acText) return;
  auto Widen = [&](Zov_UInt x) {
    // The width is the widest line measured from uiX, including the last glyph's 1-pixel gap: "ab"
    // with 5-pixel glyphs measures 12.
    const Zov_Int iLine = static_cast<Zov_Int>(x - uiX);
    if (iLine > static_cast<Zov_Int>(ruiWidth)) ruiWidth = static_cast<Zov_UInt>(iLine);
  };
  Zov_UInt x = uiX;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(acText); *p; ++p) {
    switch (*p) {
      case 9:
        x = (x & ~63u) + 64;
        break;
      case 10:
        Widen(x);
        ruiHeight += uiFontHeight + 2;
        x = uiX;
        break;
      case 13:
        break;
      case 32:
        x += 4;
        break;
      default: {
        const Zov_UByte* pubGlyph = nullptr;
        Zov_UInt uiGlyphWidth = 0, uiGlyphHeight = 0;
        // Unlike DebugText, a character the font lacks adds nothing here.
        if (DebugFont_GetChar(*p, &pubGlyph, uiGlyphWidth, uiGlyphHeight)) x += uiGlyphWidth + 1;
        break;
      }
    }
  }
  // The last line has no newline after it, so it is measured once the loop ends.
  Widen(x);
}
