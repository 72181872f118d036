// Abstract base of every drawable or readable image of the graphics library:
// the pixel-format bitmaps and the screen. It holds size, type, pixel memory,
// the clip rectangle and a perspective view, declares the drawing and
// conversion operations each format implements, and supplies the clipping of
// blits and fills shared by all formats, colour helpers, a debug-text printer
// and the projection math of 3D primitives.
#ifndef ZELM_BITMAP_H
#define ZELM_BITMAP_H

#include "Zelm.h"
#include "Zelm_Matrix2.h"
#include "Zelm_Matrix3.h"
#include "Zelm_RenderState.h"
#include "Zelm_Vector2.h"
#include "Zelm_Vector3.h"
#include "Zov_Types.h"

class Zelm_Primitive;
class Zelm_Screen;

// The blit family as every pixel format overrides it: unscaled, stretched
// and rotated, each plain, through an alpha bitmap and as a colour through a
// coverage bitmap; the two-colour glyph blits apart, since not every format
// has them in every build.
#define ZELM_BITMAP_BLIT_OVERRIDES                                                                                     \
  void Blit(Zelm_Bitmap* pkSource, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX, Zov_UInt uiSrcY,              \
            Zov_Int iDstX, Zov_Int iDstY, Zov_Flag ulFlags, Zov_UByte ubAlpha, Zelm_Color cColorKey) override;         \
  void BlitAlpha(Zelm_Bitmap* pkSource, Zelm_Bitmap* pkAlpha, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX,    \
                 Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY, Zov_Flag ulFlags, Zov_UByte ubAlpha) override;         \
  void BlitColor(Zelm_Bitmap* pkSource, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX, Zov_UInt uiSrcY,         \
                 Zov_Int iDstX, Zov_Int iDstY, Zelm_ColorARGB32 clCol, Zov_Flag ulFlags, Zov_UByte ubAlpha) override;  \
  void StretchBlit(Zelm_Bitmap* pkSource, Zov_UInt uiSrcWidth, Zov_UInt uiSrcHeight, Zov_UInt uiSrcX, Zov_UInt uiSrcY, \
                   Zov_UInt uiDstWidth, Zov_UInt uiDstHeight, Zov_Int iDstX, Zov_Int iDstY, Zov_Flag ulFlags,          \
                   Zov_UByte ubAlpha, Zelm_Color cColorKey) override;                                                  \
  void StretchBlitAlpha(Zelm_Bitmap* pkSource, Zelm_Bitmap* pkAlpha, Zov_UInt uiSrcWidth, Zov_UInt uiSrcHeight,        \
                        Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_UInt uiDstWidth, Zov_UInt uiDstHeight, Zov_Int iDstX,    \
                        Zov_Int iDstY, Zov_Flag ulFlags, Zov_UByte ubAlpha) override;                                  \
  void StretchBlitColor(Zelm_Bitmap* pkAlpha, Zov_UInt uiSrcWidth, Zov_UInt uiSrcHeight, Zov_UInt uiSrcX,              \
                        Zov_UInt uiSrcY, Zov_UInt uiDstWidth, Zov_UInt uiDstHeight, Zov_Int iDstX, Zov_Int iDstY,      \
                        Zelm_ColorARGB32 cCol, Zov_Flag ulFlags, Zov_UByte ubAlpha) override;                          \
  void RotBlit(Zelm_Bitmap* pkSource, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX, Zov_UInt uiSrcY,           \
               Zov_Value vDstX, Zov_Value vDstY, Zov_Value vAngle, Zov_Flag ulFlags, Zov_Value vStretchX,              \
               Zov_Value vStretchY, Zov_Value vRotPosX, Zov_Value vRotPosY, Zov_UByte ubAlpha, Zelm_Color cColorKey)   \
      override;                                                                                                        \
  void RotBlitAlpha(Zelm_Bitmap* pkSource, Zelm_Bitmap* pkAlpha, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX, \
                    Zov_UInt uiSrcY, Zov_Value vDstX, Zov_Value vDstY, Zov_Value vAngle, Zov_Flag ulFlags,             \
                    Zov_Value vStretchX, Zov_Value vStretchY, Zov_Value vRotPosX, Zov_Value vRotPosY,                  \
                    Zov_UByte ubAlpha) override;                                                                       \
  void RotBlitColor(Zelm_Bitmap* pkSource, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX, Zov_UInt uiSrcY,      \
                    Zov_Value vDstX, Zov_Value vDstY, Zelm_ColorARGB32 cCol, Zov_Value vAngle, Zov_Flag ulFlags,       \
                    Zov_Value vStretchX, Zov_Value vStretchY, Zov_Value vRotPosX, Zov_Value vRotPosY,                  \
                    Zov_UByte ubAlpha) override;
#define ZELM_BITMAP_2COLOR_OVERRIDES                                                                                   \
  void Blit2Color(Zelm_Bitmap* pkSource, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX, Zov_UInt uiSrcY,        \
                  Zov_Int iDstX, Zov_Int iDstY, Zelm_ColorARGB32 clCol1, Zelm_ColorARGB32 clCol2, Zov_Flag ulFlags,    \
                  Zov_UByte ubAlpha) override;                                                                         \
  void StretchBlit2Color(Zelm_Bitmap* pkAlpha, Zov_UInt uiSrcWidth, Zov_UInt uiSrcHeight, Zov_UInt uiSrcX,             \
                         Zov_UInt uiSrcY, Zov_UInt uiDstWidth, Zov_UInt uiDstHeight, Zov_Int iDstX, Zov_Int iDstY,     \
                         Zelm_ColorARGB32 cCol1, Zelm_ColorARGB32 cCol2, Zov_Flag ulFlags, Zov_UByte ubAlpha)          \
      override;                                                                                                        \
  void RotBlit2Color(Zelm_Bitmap* pkSource, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX, Zov_UInt uiSrcY,     \
                     Zov_Value vDstX, Zov_Value vDstY, Zelm_ColorARGB32 cCol1, Zelm_ColorARGB32 cCol2,                 \
                     Zov_Value vAngle, Zov_Flag ulFlags, Zov_Value vStretchX, Zov_Value vStretchY, Zov_Value vRotPosX, \
                     Zov_Value vRotPosY, Zov_UByte ubAlpha) override;

class Zelm_Bitmap {
 public:
  // Flags of the blits (one 32-bit word; the same bit means the same in every
  // pixel format). Anti-aliasing 0x10000, high-quality anti-aliasing 0x20000
  // and no-clip 0x100000 are shared by all flag sets.
  enum DrawBlit_Flags {
    BLIT_COLORKEY = 0x1,           // source pixels equal to the colour key are transparent
    BLIT_BILINEAR = 0x40000,       // bilinear sampling in stretched and rotated blits
    BLIT_NOCLIP = 0x100000,        // the caller guarantees the drawing lies inside the clip rectangle
    BLIT_ASPECT = 0x200000,
    BLIT_COPY_ONLY_ALPHA = 0x200000
  };
  enum DrawDot_Flags { DOT_NONE = 0, DOT_ANTIALIAS = 0x10000, DOT_HQAA = 0x20000, DOT_NOCLIP = 0x100000 };
  enum DrawLine_Flags {
    LINE_NONE = 0,
    LINE_ROUND_START = 0x1,
    LINE_ROUND_END = 0x2,
    LINE_ANTIALIAS = 0x10000,
    LINE_HQAA = 0x20000,
    LINE_NOCLIP = 0x100000,
    LINE_WIDE_S = 0x1000000,
    LINE_WIDE_T = 0x2000000,
    LINE_WIDE = 0x3000000,
    LINE_WIDE_2 = 0x4000000,
    LINE_PATTERN = 0x8000000,
    LINE_ADVANCEPATTERN = 0x10000000
  };
  enum DrawPolygon_Flags {
    POLY_NONE = 0,
    POLY_USE_RENDERSTATE = 0x1,
    POLY_EXTRUDE = 0x80,
    POLY_HINT_CW = 0x100,
    POLY_HINT_CCW = 0x200,
    POLY_ANTIALIAS = 0x10000,
    POLY_HQAA = 0x20000,
    POLY_NOCLIP = 0x100000
  };
  enum DrawPrimitive_Flags {
    PRIM_POINTS = 0x1,
    PRIM_LINES = 0x2,
    PRIM_FILLED = 0x4,
    PRIM_CLOSED = 0x8,
    PRIM_ROUND_CONNECT = 0x10,
    PRIM_INDEX = 0x20,
    PRIM_INDEXCOLOR = 0x40,
    PRIM_FILLEDEXTRUDE = 0x80,
    PRIM_HINT_CW = 0x100,
    PRIM_HINT_CCW = 0x200,
    PRIM_RHWPRESENT = 0x400,
    PRIM_ROUND_START = 0x800,
    PRIM_ROUND_END = 0x1000,
    PRIM_ROUND = 0x1810,
    PRIM_ANTIALIAS = 0x10000,
    PRIM_HQAA = 0x20000,
    PRIM_NOCLIP = 0x100000,
    PRIM_NOCULLING = 0x400000,
    PRIM_3DWIDTH = 0x800000,
    PRIM_ADVANCEPATTERN = 0x10000000
  };
  // Render modes of primitive drawing.
  enum Primitive_RenderModes {
    LINELIST = 1,
    TRILIST = 2,
    STRIPE = 3,
    FAN = 4,
    LINE = 16,
    POLY = 32,
    CLOSED = 64,
    POINTS = 128,
    LINE_CLOSED = 80,
    LINE_LINELIST = 17,
    LINE_TRILIST = 18,
    LINE_STRIPE = 19,
    LINE_FAN = 20,
    POLY_TRILIST = 34,
    POLY_STRIPE = 35,
    POLY_FAN = 36
  };

  Zelm_Bitmap(Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UByte ubBitmapBufferType);

  // --- Virtual operations, in slot order ---------------------------------
  virtual void Release();
  virtual void* Lock() = 0;
  virtual void Unlock(Zov_UInt uiX1, Zov_UInt uiY1, Zov_UInt uiX2, Zov_UInt uiY2) = 0;
  virtual void Blit(Zelm_Bitmap* pkSource, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX, Zov_UInt uiSrcY,
                    Zov_Int iDstX, Zov_Int iDstY, Zov_Flag ulFlags, Zov_UByte ubAlpha, Zelm_Color cColorKey);
  virtual void BlitAlpha(Zelm_Bitmap* pkSource, Zelm_Bitmap* pkAlpha, Zov_UInt uiWidth, Zov_UInt uiHeight,
                         Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY, Zov_Flag ulFlags,
                         Zov_UByte ubAlpha);
  virtual void BlitColor(Zelm_Bitmap* pkSource, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX,
                         Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY, Zelm_ColorARGB32 clCol, Zov_Flag ulFlags,
                         Zov_UByte ubAlpha);
  virtual void Blit2Color(Zelm_Bitmap* pkSource, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX,
                          Zov_UInt uiSrcY, Zov_Int iDstX, Zov_Int iDstY, Zelm_ColorARGB32 clCol1,
                          Zelm_ColorARGB32 clCol2, Zov_Flag ulFlags, Zov_UByte ubAlpha);
  virtual void StretchBlit(Zelm_Bitmap* pkSource, Zov_UInt uiSrcWidth, Zov_UInt uiSrcHeight, Zov_UInt uiSrcX,
                           Zov_UInt uiSrcY, Zov_UInt uiDstWidth, Zov_UInt uiDstHeight, Zov_Int iDstX, Zov_Int iDstY,
                           Zov_Flag ulFlags, Zov_UByte ubAlpha, Zelm_Color cColorKey);
  virtual void StretchBlitAlpha(Zelm_Bitmap* pkSource, Zelm_Bitmap* pkAlpha, Zov_UInt uiSrcWidth,
                                Zov_UInt uiSrcHeight, Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_UInt uiDstWidth,
                                Zov_UInt uiDstHeight, Zov_Int iDstX, Zov_Int iDstY, Zov_Flag ulFlags,
                                Zov_UByte ubAlpha);
  virtual void StretchBlitColor(Zelm_Bitmap* pkAlpha, Zov_UInt uiSrcWidth, Zov_UInt uiSrcHeight, Zov_UInt uiSrcX,
                                Zov_UInt uiSrcY, Zov_UInt uiDstWidth, Zov_UInt uiDstHeight, Zov_Int iDstX,
                                Zov_Int iDstY, Zelm_ColorARGB32 cCol, Zov_Flag ulFlags, Zov_UByte ubAlpha);
  virtual void StretchBlit2Color(Zelm_Bitmap* pkAlpha, Zov_UInt uiSrcWidth, Zov_UInt uiSrcHeight, Zov_UInt uiSrcX,
                                 Zov_UInt uiSrcY, Zov_UInt uiDstWidth, Zov_UInt uiDstHeight, Zov_Int iDstX,
                                 Zov_Int iDstY, Zelm_ColorARGB32 cCol1, Zelm_ColorARGB32 cCol2, Zov_Flag ulFlags,
                                 Zov_UByte ubAlpha);
  virtual void RotBlit(Zelm_Bitmap* pkSource, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX, Zov_UInt uiSrcY,
                       Zov_Value vDstX, Zov_Value vDstY, Zov_Value vAngle, Zov_Flag ulFlags, Zov_Value vStretchX,
                       Zov_Value vStretchY, Zov_Value vRotPosX, Zov_Value vRotPosY, Zov_UByte ubAlpha,
                       Zelm_Color cColorKey);
  virtual void RotBlitAlpha(Zelm_Bitmap* pkSource, Zelm_Bitmap* pkAlpha, Zov_UInt uiWidth, Zov_UInt uiHeight,
                            Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_Value vDstX, Zov_Value vDstY, Zov_Value vAngle,
                            Zov_Flag ulFlags, Zov_Value vStretchX, Zov_Value vStretchY, Zov_Value vRotPosX,
                            Zov_Value vRotPosY, Zov_UByte ubAlpha);
  virtual void RotBlitColor(Zelm_Bitmap* pkSource, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX,
                            Zov_UInt uiSrcY, Zov_Value vDstX, Zov_Value vDstY, Zelm_ColorARGB32 cCol,
                            Zov_Value vAngle, Zov_Flag ulFlags, Zov_Value vStretchX, Zov_Value vStretchY,
                            Zov_Value vRotPosX, Zov_Value vRotPosY, Zov_UByte ubAlpha);
  virtual void RotBlit2Color(Zelm_Bitmap* pkSource, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiSrcX,
                             Zov_UInt uiSrcY, Zov_Value vDstX, Zov_Value vDstY, Zelm_ColorARGB32 cCol1,
                             Zelm_ColorARGB32 cCol2, Zov_Value vAngle, Zov_Flag ulFlags, Zov_Value vStretchX,
                             Zov_Value vStretchY, Zov_Value vRotPosX, Zov_Value vRotPosY, Zov_UByte ubAlpha);
  virtual void DrawLine(const Zelm_Vector2& kStart, const Zelm_Vector2& kEnd, Zelm_Color kColor, Zov_Flag ulFlags,
                        Zov_Value vStartWidth, Zov_Value vEndWidth) = 0;
  virtual void DrawPolygon(const Zelm_Coord2D* pkVertices, Zov_UInt uiCount, Zelm_Color kColor,
                           Zov_Flag ulFlags) = 0;
  virtual void DrawPrimitive(Zelm_Primitive* pkPrimitive, Zov_Flag ulFlags);
  virtual void DrawPrimitive(Zelm_Primitive* pkPrimitive, const Zelm_Matrix2& kRotation,
                             const Zelm_Vector2& kTranslation, Zov_Flag ulFlags);
  virtual void DrawPrimitive(Zelm_Primitive* pkPrimitive, const Zelm_Matrix3& kRotation,
                             const Zelm_Vector3& kTranslation, Zov_Flag ulFlags);
  virtual void DrawDot(Zov_Value vCenterX, Zov_Value vCenterY, Zov_Value vRadius, Zelm_Color kColor,
                       Zov_Flag uiFlags);
  virtual void Clear(Zelm_Color clColor) = 0;
  virtual void FillRect(Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_Int iX1, Zov_Int iY1, Zelm_ColorARGB32 clColor,
                        Zov_Flag ulFlags) = 0;
  virtual void SetCliprect(Zov_UInt ulMinX, Zov_UInt ulMinY, Zov_UInt ulMaxX, Zov_UInt ulMaxY);
  virtual void SetPalette(Zov_UInt uiIndex, Zov_UInt uiColor);
  virtual Zov_UInt GetPalette(Zov_UInt uiIndex);
  virtual Zelm_Color ColorFromRGB(Zov_UByte ubR, Zov_UByte ubG, Zov_UByte ubB);
  virtual Zelm_Color ColorFromARGB(Zov_UByte ubA, Zov_UByte ubR, Zov_UByte ubG, Zov_UByte ubB);
  virtual Zelm_Color PremulColorFromARGB(Zov_UByte ubA, Zov_UByte ubR, Zov_UByte ubG, Zov_UByte ubB);
  // Splits a pixel value into 8-bit channels; false (outputs untouched) when
  // the format has no conversion.
  virtual bool ColorToRGB(Zelm_Color uiColor, Zov_UByte& rubR, Zov_UByte& rubG, Zov_UByte& rubB);
  virtual bool HasAlpha();
  virtual void SetView(Zov_Value vAspect, const Zelm_Vector2& kScale, const Zelm_Vector2& kOffset, Zov_Value vNear,
                       Zov_Value vFar, Zov_Value vFOV);
  virtual void DebugText(const char* acText, Zov_UInt uiX, Zov_UInt uiY, Zov_UInt uiColor);
  virtual void DebugTextMeasure(const char* acText, Zov_UInt uiX, Zov_UInt uiY, Zov_UInt& ruiWidth,
                                Zov_UInt& ruiHeight);
  virtual Zelm_Screen* GetScreen();
  virtual void RecalculatePrescaleMatrix(Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_Value vNear, Zov_Value vFar,
                                         Zov_Value vFOVx, Zov_Value vFOVy);
  virtual ~Zelm_Bitmap();
  // Draws one glyph of the debug font; returns the glyph width (0: no glyph).
  virtual Zov_Int DebugFontChar(Zov_UByte ubChar, Zov_UInt uiX, Zov_UInt uiY, Zelm_Color kColor);
  virtual void RenderPrimitivePoly(const void* pvValues, Zov_UInt uiCount, Zov_UInt uiPitch, Zov_Flag ulFlags,
                                   Zelm_Color kColor);

  // --- Non-virtual helpers ------------------------------------------------
  void SetPalette(Zov_UInt uiIndex, Zov_UByte ubR, Zov_UByte ubG, Zov_UByte ubB);
  void GetPalette(Zov_UInt uiIndex, Zov_UByte& rubR, Zov_UByte& rubG, Zov_UByte& rubB);
  Zelm_Color ColorFromRGB(Zov_UInt uiColor);
  void DrawDot(const Zelm_Vector2& kCenter, Zov_Value vRadius, Zelm_Color kColor, Zov_Flag uiFlags);
  // View mapping the rectangle (vMinX, vMinY)-(vMaxX, vMaxY) onto the bitmap.
  void SetView(Zov_Value vMinX, Zov_Value vMinY, Zov_Value vMaxX, Zov_Value vMaxY);

  // Perspective projection: false for a point before the near or beyond the
  // far plane (*pvRHW then 1 or 0); otherwise the 2D point and 1/w.
  bool ProjectPoint(const Zelm_Vector3& kPos3d, Zelm_Vector2& rkPos2d, Zov_Value* pvRHW = nullptr) const;
  // The points on the near and on the far plane that project to kPos2d.
  void BackprojectPoint(const Zelm_Vector2& kPos2d, Zelm_Vector3& rkStart3d, Zelm_Vector3& rkEnd3d) const;
  // Eight corners of the view volume over the clip rectangle widened by
  // vTolerance: four on the near plane, then four on the far plane.
  void GetViewFrustum(Zelm_Vector3* akVertices, Zov_Value vTolerance = 0.0f) const;

  // Clips a blit of uiWidth x uiHeight pixels from (uiSrcX, uiSrcY) of the
  // source to (iDstX, iDstY) of this bitmap; false (size 0) when nothing is
  // left. May return true with a size of 0 for a rectangle that only touches
  // the clip rectangle's outer edge.
  bool ClipBlitrect(const Zelm_Bitmap* pkSource, Zov_UInt& uiWidth, Zov_UInt& uiHeight, Zov_UInt& uiSrcX,
                    Zov_UInt& uiSrcY, Zov_Int& iDstX, Zov_Int& iDstY) const;
  // Clips a fill rectangle to the clip rectangle; false (values untouched)
  // when it lies wholly outside.
  bool ClipFillrect(Zov_UInt& uiWidth, Zov_UInt& uiHeight, Zov_Int& iDstX, Zov_Int& iDstY) const;

  // A value of the render state of the screen this bitmap belongs to. The
  // bitmap must belong to a screen.
  const Zov_MixedType& GetState(Zov_UInt uiState) const;

  Zov_UInt GetClipMinX() const { return m_uiClipMinX; }
  Zov_UInt GetClipMaxX() const { return m_uiClipMaxX; }
  Zov_UInt GetClipMinY() const { return m_uiClipMinY; }
  Zov_UInt GetClipMaxY() const { return m_uiClipMaxY; }
  Zov_UInt GetWidth() const { return m_uiWidth; }
  Zov_UInt GetHeight() const { return m_uiHeight; }
  Zov_UInt GetType() const { return m_uiType; }
  Zov_UByte GetBufferType() const { return m_ubBBT; }
  Zov_UInt GetPitch() const { return m_uiPitch; }
  void* GetData() const { return m_pkData; }
  bool IsLocked() const { return m_bLocked; }
  Zov_Value GetAspect() const { return m_vAspect; }
  Zov_Value GetViewFOV() const { return m_vFOV; }
  Zelm_Vector2 GetViewOffset() const { return Zelm_Vector2(m_vOffsetX, m_vOffsetY); }
  Zelm_Vector2 GetViewScaling() const { return Zelm_Vector2(m_vScaleX, m_vScaleY); }
  Zov_Value GetViewNear() const { return m_vNear; }
  Zov_Value GetViewFar() const { return m_vFar; }
  Zelm_Vector2 GetViewCenter() const { return Zelm_Vector2(m_vCenterX, m_vCenterY); }
  const Zelm_Matrix3& GetPrescaleMatrix() const { return m_kPerspective; }
  // Distance of the 2D drawing plane: the BASEDEPTH value SetView stores.
  Zov_Value Get2dPlaneDistance() const { return m_kPerspective.m_aafEntry[0][0]; }
  // True for a bitmap in the pixel format of its screen.
  bool IsNative() const;

  // The pixel loops of every format read these fields directly.
  Zov_UInt m_uiType;
  Zov_UInt m_uiWidth;
  Zov_UInt m_uiHeight;
  Zelm_Screen* m_pkScreen;
  void* m_pkData;
  Zov_UInt m_uiPitch;
  bool m_bLocked;
  Zov_UByte m_ubBBT;
  Zelm_Matrix3 m_kPerspective;
  Zov_UInt m_uiClipMinX;
  Zov_UInt m_uiClipMinY;
  Zov_UInt m_uiClipMaxX;
  Zov_UInt m_uiClipMaxY;
  Zov_Value m_vAspect;
  Zov_Value m_vNear;
  Zov_Value m_vFar;
  Zov_Value m_vFOV;
  Zov_Value m_vOffsetX;
  Zov_Value m_vOffsetY;
  Zov_Value m_vScaleX;
  Zov_Value m_vScaleY;
  Zov_Value m_vCenterX;
  Zov_Value m_vCenterY;

 private:
  // The largest size the bitmap's pixels were made for: a new view size may
  // shrink the drawable area but never make it larger than the pixels.
  Zov_UInt m_uiPixelWidth;
  Zov_UInt m_uiPixelHeight;

  Zelm_Bitmap(const Zelm_Bitmap&) = delete;
  Zelm_Bitmap& operator=(const Zelm_Bitmap&) = delete;
  void UpdateViewStates();
};

#endif
