#ifndef GUI_BITMAP_PLANE_H
#define GUI_BITMAP_PLANE_H

#include "GUICommonEnums.h"
#include "Zov_TArray.h"

class CGUIObject;

/// ID of a bitmap plane in the graphics wrapper; 0 is the wrapper's dummy plane.
typedef unsigned int GUIBitmapPlaneID_t;

/// The platform-independent part of an offscreen plane that belongs to one
/// GUI object: geometry, texture coordinates and projection settings. The
/// graphics wrapper creates, keeps and deletes planes by ID; its derived
/// plane owns the pixels and draws. Here the drawing operations are
/// placeholders.
class CGUIBitmapPlane
{
public:
    static constexpr float ms_vNear = 1.0f;
    static constexpr float ms_vFar = 32000.0f;

    /// Only the graphics wrapper constructs planes.
    CGUIBitmapPlane(GUIBitmapPlaneID_t uiID, const CGUIObject& rkParentObject, const float& vWidth,
                    const float& vHeight);

    /// bExpandCentered false keeps the 2D left (top) edge in place.
    virtual void SetWidth(float vWidth, bool bExpandCentered);
    virtual void SetHeight(float vHeight, bool bExpandCentered);
    /// Reports an error: the wrapper in use cannot draw planes.
    virtual void DoDraw();
    virtual void GetData(Zov_TArray<unsigned char>* /*pkData*/) {}
    virtual void Clear(unsigned char, unsigned char, unsigned char, unsigned char) {}
    virtual void SetAlphaValues(unsigned char, unsigned char, unsigned char, unsigned char) {}
    virtual void SetTopLeftU(float vU) { m_avUVValues[0] = vU * m_vTexUsedU; }
    virtual float GetTopLeftU() { return GetU(0); }
    virtual void SetTopLeftV(float vV) { m_avUVValues[1] = vV * m_vTexUsedV; }
    virtual float GetTopLeftV() { return GetV(1); }
    virtual void SetBottomLeftU(float vU) { m_avUVValues[2] = vU * m_vTexUsedU; }
    virtual float GetBottomLeftU() { return GetU(2); }
    virtual void SetBottomLeftV(float vV) { m_avUVValues[3] = vV * m_vTexUsedV; }
    virtual float GetBottomLeftV() { return GetV(3); }
    virtual void SetBottomRightU(float vU) { m_avUVValues[4] = vU * m_vTexUsedU; }
    virtual float GetBottomRightU() { return GetU(4); }
    virtual void SetBottomRightV(float vV) { m_avUVValues[5] = vV * m_vTexUsedV; }
    virtual float GetBottomRightV() { return GetV(5); }
    virtual void SetTopRightU(float vU) { m_avUVValues[6] = vU * m_vTexUsedU; }
    virtual float GetTopRightU() { return GetU(6); }
    virtual void SetTopRightV(float vV) { m_avUVValues[7] = vV * m_vTexUsedV; }
    virtual float GetTopRightV() { return GetV(7); }
    /// Distance at which the plane is seen at its 2D size, recomputed when
    /// the graphics wrapper's virtual screen size changed.
    virtual float Get2DPlaneDistance();
    virtual ~CGUIBitmapPlane() {}
    virtual bool FinishDrawToBitmap() { return true; }
    virtual bool DrawToBitmap() { return true; }
    virtual bool DrawToScreen() { return true; }

    // 2D placement relative to the parent object.
    void SetXPos2D(float vX);
    void SetYPos2D(float vY);
    void SetPos2D(float vX, float vY)
    {
        SetXPos2D(vX);
        SetYPos2D(vY);
    }
    float GetXPos2D() const;
    float GetYPos2D() const;

    // 3D placement and rotation (degrees).
    void SetPos3D(float vX, float vY, float vZ)
    {
        m_vXPos = vX;
        m_vYPos = vY;
        m_vZPos = vZ;
    }
    void SetXPos3D(float vX) { m_vXPos = vX; }
    void SetYPos3D(float vY) { m_vYPos = vY; }
    void SetZPos3D(float vZ) { m_vZPos = vZ; }
    float GetXPos() const { return m_vXPos; }
    float GetYPos() const { return m_vYPos; }
    float GetZPos() const { return m_vZPos; }
    void RotateX(float vAngle) { m_vXAngle = vAngle; }
    void RotateY(float vAngle) { m_vYAngle = vAngle; }
    void RotateZ(float vAngle) { m_vZAngle = vAngle; }
    float GetXAngle() const { return m_vXAngle; }
    float GetYAngle() const { return m_vYAngle; }
    float GetZAngle() const { return m_vZAngle; }
    void ResetRotation() { m_vXAngle = m_vYAngle = m_vZAngle = 0.0f; }

    GUIBitmapPlaneID_t GetID() const { return m_uiID; }
    float GetWidth() const { return m_vWidth; }
    float GetHeight() const { return m_vHeight; }
    /// The plane's size adapted to the parent's size change since it was
    /// created or last resized, while the plane scales automatically.
    float GetWidthCorrected() const;
    float GetHeightCorrected() const;
    void SetBytesPerPixel(unsigned char ubBPP) { m_ubBPP = ubBPP; }
    unsigned char GetBytesPerPixel() const { return m_ubBPP; }
    void SetFormat(CGUICommonEnums::ImageType_t eFormat) { m_eFormat = eFormat; }
    CGUICommonEnums::ImageType_t GetFormat() const { return m_eFormat; }
    void SetAutoScale(bool bAutoScale) { m_bAutoScale = bAutoScale; }
    const CGUIObject& GetParentGUIObject() const { return m_rkParentObject; }
    void SetAlphaValue(unsigned char ubAlpha) { SetAlphaValues(ubAlpha, ubAlpha, ubAlpha, ubAlpha); }
    void SetTopLeftUV(float vU, float vV)
    {
        SetTopLeftU(vU);
        SetTopLeftV(vV);
    }
    void SetBottomLeftUV(float vU, float vV)
    {
        SetBottomLeftU(vU);
        SetBottomLeftV(vV);
    }
    void SetBottomRightUV(float vU, float vV)
    {
        SetBottomRightU(vU);
        SetBottomRightV(vV);
    }
    void SetTopRightUV(float vU, float vV)
    {
        SetTopRightU(vU);
        SetTopRightV(vV);
    }
    void EnableDepthTest() { m_bDepthTest = true; }
    void DisableDepthTest() { m_bDepthTest = false; }
    bool IsDepthTestEnabled() const { return m_bDepthTest; }
    float GetFOV() const { return m_vFOV; }
    void SetFOV(float vFOV) { m_vFOV = vFOV; }
    float GetNear() const { return ms_vNear; }
    float GetFar() const { return ms_vFar; }
    bool IsYFlipped() const { return m_bYFlipped; }
    void SetTexUsed(float vU, float vV)
    {
        m_vTexUsedU = vU;
        m_vTexUsedV = vV;
    }

    /// Offset of the parent object's centre from the screen's centre.
    float GetCenterOfProjectionAbsX() const;
    float GetCenterOfProjectionAbsY() const;

protected:
    float GetU(unsigned int uiIndex) const { return m_vTexUsedU == 0.0f ? 0.0f : m_avUVValues[uiIndex] / m_vTexUsedU; }
    float GetV(unsigned int uiIndex) const { return m_vTexUsedV == 0.0f ? 0.0f : m_avUVValues[uiIndex] / m_vTexUsedV; }

    float m_vGUIObjectInitWidth;
    float m_vGUIObjectInitHeight;
    bool m_bAutoScale;
    Zov_TArray<float> m_avUVValues;
    float m_vTexUsedU;
    float m_vTexUsedV;
    unsigned int m_uiScreenWidth;
    unsigned int m_uiScreenHeight;
    float m_v2DPlaneDistance;
    bool m_bYFlipped;
    GUIBitmapPlaneID_t m_uiID;
    const CGUIObject& m_rkParentObject;
    float m_vXPos;
    float m_vYPos;
    float m_vZPos;
    float m_vXAngle;
    float m_vYAngle;
    float m_vZAngle;
    float m_vWidth;
    float m_vHeight;
    unsigned char m_ubBPP;
    CGUICommonEnums::ImageType_t m_eFormat;
    bool m_bDepthTest;
    float m_vFOV;

private:
    CGUIBitmapPlane(const CGUIBitmapPlane&);
    CGUIBitmapPlane& operator=(const CGUIBitmapPlane&);
};

#endif // GUI_BITMAP_PLANE_H
