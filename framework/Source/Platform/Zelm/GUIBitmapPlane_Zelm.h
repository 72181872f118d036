#ifndef GUI_BITMAP_PLANE_ZELM_H
#define GUI_BITMAP_PLANE_ZELM_H

#include "GUIBitmapPlane.h"
#include "Zelm_Vector3.h"

class Zelm_Bitmap;
class Zelm_Primitive;
class Zelm_Texture;
class CGfxWrapZelm;

/// The offscreen plane of the Zelm graphics wrapper: a texture whose level-0
/// bitmap the object draws into, and a quad through which the plane is drawn
/// when it is scaled or turned in 3D (a plain blit otherwise). Owns its
/// texture and quad; the graphics wrapper creates and deletes planes.
class CGUIBitmapPlane_Zelm : public CGUIBitmapPlane
{
public:
    CGUIBitmapPlane_Zelm(unsigned int uiID, const CGUIObject& rkParent, float vWidth, float vHeight);
    ~CGUIBitmapPlane_Zelm() override;

    void SetWidth(float vWidth, bool bExpandCentered) override;
    void SetHeight(float vHeight, bool bExpandCentered) override;
    void DoDraw() override;
    /// Copies the plane's rows into the array, never more than a row of the
    /// texture holds nor more than the array holds.
    void GetData(Zov_TArray<unsigned char>* pkData) override;
    void Clear(unsigned char ubR, unsigned char ubG, unsigned char ubB, unsigned char ubA) override;
    void SetAlphaValues(unsigned char ubAlpha, unsigned char, unsigned char, unsigned char) override;
    void SetTopLeftU(float vU) override;
    void SetTopLeftV(float vV) override;
    void SetBottomLeftU(float vU) override;
    void SetBottomLeftV(float vV) override;
    void SetBottomRightU(float vU) override;
    void SetBottomRightV(float vV) override;
    void SetTopRightU(float vU) override;
    void SetTopRightV(float vV) override;
    bool FinishDrawToBitmap() override;
    bool DrawToBitmap() override;

    /// The texture's level-0 bitmap, null without texture.
    Zelm_Bitmap* GetInternalBitmap() const;
    void SetTexture(Zelm_Texture* pkTexture);
    Zelm_Texture* GetTexture() const { return m_pkTexture; }
    Zelm_Primitive* GetPrimitive() const { return m_pkPrimitive; }
    unsigned char GetAlpha() const { return m_ubAlpha; }
    const Zelm_Vector3& GetTexStart() const { return m_v3TexStart; }
    const Zelm_Vector3& GetUAxis() const { return m_v3U; }
    const Zelm_Vector3& GetVAxis() const { return m_v3V; }
    float GetTexUsedU() const { return m_vTexUsedU; }
    float GetTexUsedV() const { return m_vTexUsedV; }
    void UpdateVertices();
    void UpdateUVValues();
    void CreateTexture();

    /// Bytes per pixel of a bitmap type of the graphics library, for every
    /// type it creates (sub-byte types count as one byte: rows are bounded
    /// by the bitmap's pitch when copied).
    static unsigned char BytesPerPixelOfType(unsigned int uiType);

private:
    CGfxWrapZelm* Wrapper() const;

    Zelm_Texture* m_pkTexture;
    Zelm_Primitive* m_pkPrimitive;
    Zelm_Vector3 m_v3TexStart;
    Zelm_Vector3 m_v3U;
    Zelm_Vector3 m_v3V;
    unsigned char m_ubAlpha;
};

#endif // GUI_BITMAP_PLANE_ZELM_H
