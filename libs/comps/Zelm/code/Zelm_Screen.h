// The drawing target of the framework: a bitmap that owns one to eight
// buffers of one pixel format, a render state and, for ARGB32 screens, a
// division table for premultiplied alpha. Every drawing operation goes to the
// active buffer; the platform shows the display buffer. The screen is also the
// factory of bitmaps, textures, patterns and primitives.
#ifndef ZELM_SCREEN_H
#define ZELM_SCREEN_H

#include "Zelm.h"
#include "Zelm_Bitmap.h"
#include "Zelm_RenderState.h"

class Zelm_Texture;
class Zelm_Pattern;
class Zelm_Primitive;

class Zelm_Screen : public Zelm_Bitmap {
 public:
  enum { MAX_BUFFERS = 8 };

  // Creates uiBuffers library-owned buffers of eFormat. uiViewDepth is
  // passed on by the library object and not used.
  Zelm_Screen(Zelm* pkInstance, Zelm::ScreenLayer eType, Zelm::BitmapType eFormat, Zov_UInt uiViewDepth,
              Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiBuffers);
  // No buffers yet: Init follows.
  Zelm_Screen(Zelm* pkInstance, Zelm::ScreenLayer eType, Zelm::BitmapType eFormat, Zov_UInt uiWidth,
              Zov_UInt uiHeight);
  ~Zelm_Screen() override;

  // Creates the buffers, each over the matching entry of ppBitmapBuffer (null
  // array or entry: the library allocates when ubBitmapBufferType is
  // BBT_ZELM). A count of 0 or above MAX_BUFFERS, or a buffer that cannot be
  // created, makes the screen invalid. Returns 0.
  Zov_UInt Init(Zov_UInt uiBuffers, void** ppBitmapBuffer, Zov_UByte ubBitmapBufferType);

  bool IsValid() const { return m_bIsValid; }
  Zelm* GetOwner() const { return m_pkInstance; }
  Zov_UInt GetBufferCount() const { return m_uiBufferCount; }
  Zov_UInt GetActiveBuffer() const { return m_uiActiveBuffer; }
  Zov_UInt GetDisplayBufferIndex() const { return m_uiDisplayBuffer; }
  Zelm::ScreenLayer GetScreenType() const { return m_eScreenType; }
  const Zov_UByte* GetPostDivideTable() const { return m_ubaaDiv64kTable; }

  // --- Bitmap operations: forwarded to the active buffer ------------------
  void* Lock() override;
  void Unlock(Zov_UInt uiX1, Zov_UInt uiY1, Zov_UInt uiX2, Zov_UInt uiY2) override;
  ZELM_BITMAP_BLIT_OVERRIDES
  ZELM_BITMAP_2COLOR_OVERRIDES
  void DrawLine(const Zelm_Vector2& kStart, const Zelm_Vector2& kEnd, Zelm_Color kColor, Zov_Flag ulFlags,
                Zov_Value vStartWidth, Zov_Value vEndWidth) override;
  void DrawPolygon(const Zelm_Coord2D* pkVertices, Zov_UInt uiCount, Zelm_Color kColor, Zov_Flag ulFlags) override;
  void DrawPrimitive(Zelm_Primitive* pkPrimitive, Zov_Flag ulFlags) override;
  void DrawPrimitive(Zelm_Primitive* pkPrimitive, const Zelm_Matrix2& kRotation, const Zelm_Vector2& kTranslation,
                     Zov_Flag ulFlags) override;
  void DrawPrimitive(Zelm_Primitive* pkPrimitive, const Zelm_Matrix3& kRotation, const Zelm_Vector3& kTranslation,
                     Zov_Flag ulFlags) override;
  void DrawDot(Zov_Value vCenterX, Zov_Value vCenterY, Zov_Value vRadius, Zelm_Color kColor,
               Zov_Flag uiFlags) override;
  void Clear(Zelm_Color clColor) override;
  void FillRect(Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_Int iX1, Zov_Int iY1, Zelm_ColorARGB32 clColor,
                Zov_Flag ulFlags) override;
  void SetCliprect(Zov_UInt ulMinX, Zov_UInt ulMinY, Zov_UInt ulMaxX, Zov_UInt ulMaxY) override;
  void SetPalette(Zov_UInt uiIndex, Zov_UInt uiColor) override;
  Zov_UInt GetPalette(Zov_UInt uiIndex) override;
  Zelm_Color ColorFromRGB(Zov_UByte ubR, Zov_UByte ubG, Zov_UByte ubB) override;
  Zelm_Color ColorFromARGB(Zov_UByte ubA, Zov_UByte ubR, Zov_UByte ubG, Zov_UByte ubB) override;
  bool ColorToRGB(Zelm_Color uiColor, Zov_UByte& rubR, Zov_UByte& rubG, Zov_UByte& rubB) override;
  void SetView(Zov_Value vAspect, const Zelm_Vector2& kScale, const Zelm_Vector2& kOffset, Zov_Value vNear,
               Zov_Value vFar, Zov_Value vFOV) override;
  void DebugText(const char* acText, Zov_UInt uiX, Zov_UInt uiY, Zov_UInt uiColor) override;
  Zelm_Screen* GetScreen() override;
  void RecalculatePrescaleMatrix(Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_Value vNear, Zov_Value vFar,
                                 Zov_Value vFOVx, Zov_Value vFOVy) override;

  // The overloads of the base stay visible next to the overrides above.
  using Zelm_Bitmap::ColorFromRGB;
  using Zelm_Bitmap::DrawDot;
  using Zelm_Bitmap::GetPalette;
  using Zelm_Bitmap::SetPalette;
  using Zelm_Bitmap::SetView;

  // --- Factory and buffer control -----------------------------------------
  // A new bitmap of eFormat, or null for a format this build does not have,
  // or when its pixel memory cannot be had.
  virtual Zelm_Bitmap* CreateBitmap(Zelm::BitmapType eFormat, Zov_UInt uiWidth, Zov_UInt uiHeight,
                                    Zov_UByte ubBitmapBufferType, void* pBitmapBuffer);
  // A valid texture, or null (bad size, too many levels, no bitmaps).
  virtual Zelm_Texture* CreateTexture(Zelm::BitmapType eFormat, Zov_UInt uiWidth, Zov_UInt uiHeight,
                                      Zov_UInt uiMipMaps);
  // A pattern of 1 to 256 colours 0xAARRGGBB converted by pkBitmap (the
  // screen when null), or null.
  virtual Zelm_Pattern* CreatePattern(const Zelm_ColorARGB32* pColors, Zov_UInt uiNbOfColors, Zelm_Bitmap* pkBitmap);
  virtual Zelm_Primitive* CreatePrimitive(Zov_UInt uiLayout, unsigned short usSize, Zov_UInt uiFlags);
  virtual Zelm_Bitmap* GetActiveBitmap();
  virtual Zelm_Bitmap* GetDisplayBitmap();
  // Buffer uiBuffer, or null when there is no such buffer.
  virtual Zelm_Bitmap* GetBuffer(Zov_UInt uiBuffer);
  // Copies a premultiplied ARGB32 bitmap into the active buffer as straight
  // alpha. Both must be locked ARGB32 bitmaps.
  virtual void PostDivideARGB32(Zelm_Bitmap* pkBitmapPremul, Zov_UInt uiSrcX, Zov_UInt uiSrcY, Zov_Int iDstX,
                                Zov_Int iDstY, Zov_UInt uiW, Zov_UInt uiH);
  // Index changes outside the buffer count are ignored.
  virtual void ShowBuffer(Zov_UInt uiBuffer);
  virtual void SetActiveBuffer(Zov_UInt uiBuffer);
  virtual void Flip(Zov_Flag ulFlags);
  // Copies a rectangle of the display buffer onto the same place of the
  // active buffer.
  virtual void CopyBuffer(Zov_Int iX, Zov_Int iY, Zov_UInt uiWidth, Zov_UInt uiHeight);
  virtual void CopyBitmapProperties(Zelm_Bitmap* pkSource);

  Zelm_RenderState RenderState;

 protected:
  void InitPostDivide64kTable();
  void CreateTextureFrame();
  void ReleaseBuffers();

  Zov_UByte* m_ubaaDiv64kTable;
  Zelm::ScreenLayer m_eScreenType;
  Zelm_Bitmap* m_apBuffer[MAX_BUFFERS];
  Zov_UInt m_uiBufferCount;
  Zov_UInt m_uiDisplayBuffer;
  Zov_UInt m_uiActiveBuffer;
  bool m_bIsValid;
  Zelm* m_pkInstance;
  // The frame that I_TEXMATCACHE points at; owned here, so that the screen
  // frees its own block whatever the render state holds later.
  void* m_pkTextureFrame;

 private:
  void Construct(Zelm* pkInstance, Zelm::ScreenLayer eType, Zelm::BitmapType eFormat);
  Zelm_Bitmap* Active() const { return m_apBuffer[m_uiActiveBuffer]; }
};

#endif
