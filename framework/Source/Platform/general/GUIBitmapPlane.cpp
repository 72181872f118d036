/*
 * Keeps the geometry of a plane tied to one parent GUI object and converts between the plane's
 * stored position and its 2D position inside the parent. The stored position is the offset of the
 * plane's centre from the parent's centre. Each resize records the parent's size at that moment,
 * so the corrected sizes can follow later parent resizes while auto-scaling is on. The 2D setters
 * also move the plane to the depth where it appears at its 2D size; that depth is cached per
 * virtual screen size of the graphics wrapper.
 */
#include "GUIBitmapPlane.h"

#include <cmath>

#include "GUIComponentManager.h"
#include "GUIObject.h"
#include "GUITrace.h"
#include "GfxWrap.h"

CGUIBitmapPlane::CGUIBitmapPlane(GUIBitmapPlaneID_t uiID, const CGUIObject& rkParentObject, const float& vWidth,
                                 const float& vHeight)
    : m_vGUIObjectInitWidth(rkParentObject.GetWidth()), m_vGUIObjectInitHeight(rkParentObject.GetHeight()),
      m_bAutoScale(true), m_vTexUsedU(1.0f), m_vTexUsedV(1.0f), m_uiScreenWidth(0), m_uiScreenHeight(0),
      m_v2DPlaneDistance(0.0f), m_bYFlipped(false), m_uiID(uiID), m_rkParentObject(rkParentObject), m_vXPos(0.0f),
      m_vYPos(0.0f), m_vZPos(0.0f), m_vXAngle(0.0f), m_vYAngle(0.0f), m_vZAngle(0.0f), m_vWidth(vWidth),
      m_vHeight(vHeight), m_ubBPP(0), m_eFormat(CGUICommonEnums::IMAGE_FORMAT), m_bDepthTest(false), m_vFOV(50.0f)
{
    // A zero size is only logged; the plane is still built with it.
    if (vWidth == 0.0f || vHeight == 0.0f)
    {
        CGUITrace::LogAtLevel(GUI_TRACE_WARNING, "CGUIBitmapPlane: Width or Height == 0\n", "", 0);
    }
    // Eight slots hold U and V for each corner, in the order top-left, bottom-left, bottom-right,
    // top-right. They must exist before the setters below write into them by index.
    m_avUVValues.SetQuantity(8, false);
    // Virtual calls in a constructor reach this class's setters, which is
    // what the corners need here.
    SetTopLeftUV(0.0f, 0.0f);
    SetBottomLeftUV(0.0f, 1.0f);
    SetBottomRightUV(1.0f, 1.0f);
    // The defaults map the whole texture with V growing downwards. Because the used fraction
    // starts at 1, the stored values equal the given ones.
    SetTopRightUV(1.0f, 0.0f);
}

void CGUIBitmapPlane::SetWidth(float vWidth, bool bExpandCentered)
{
    if (!bExpandCentered)
    {
        // This shift keeps the left edge fixed. For example, an offset of 0 with width 100 (left
        // edge -50) grown to 140 becomes offset 20, and the left edge stays at 20 - 70 = -50.
        m_vXPos += (vWidth - m_vWidth) / 2.0f;
    }
    m_vWidth = vWidth;
    // Corrected widths scale from this new parent width, so the explicit size is not rescaled by
    // earlier parent changes.
    m_vGUIObjectInitWidth = m_rkParentObject.GetWidth();
}

void CGUIBitmapPlane::SetHeight(float vHeight, bool bExpandCentered)
{
    if (!bExpandCentered)
    {
        m_vYPos += (vHeight - m_vHeight) / 2.0f;
    }
    m_vHeight = vHeight;
    m_vGUIObjectInitHeight = m_rkParentObject.GetHeight();
}

void CGUIBitmapPlane::DoDraw()
{
    GUILOG(GUI_TRACE_ERROR, "DoDraw of an CGUIBaseBitmap has been called! This may happen, if the used GfxWrapper "
                            "does not support render2Bitmap\n");
}

void CGUIBitmapPlane::SetXPos2D(float vX)
{
    // The 2D left edge is turned into a centre offset. For a parent 200 wide, a plane 100 wide and
    // x = 10, the offset is 10 - 50 = -40.
    m_vXPos = vX - (m_rkParentObject.GetWidth() - m_vWidth) / 2.0f;
    m_vZPos = Get2DPlaneDistance();
}

void CGUIBitmapPlane::SetYPos2D(float vY)
{
    m_vYPos = vY - (m_rkParentObject.GetHeight() - m_vHeight) / 2.0f;
    m_vZPos = Get2DPlaneDistance();
}

float CGUIBitmapPlane::GetXPos2D() const
{
    return m_vXPos + (m_rkParentObject.GetWidth() - m_vWidth) / 2.0f;
}

float CGUIBitmapPlane::GetYPos2D() const
{
    return m_vYPos + (m_rkParentObject.GetHeight() - m_vHeight) / 2.0f;
}

float CGUIBitmapPlane::Get2DPlaneDistance()
{
    CGfxWrap& rkWrap = CGUIComponentManager::GetInstance().GetGfxWrap();
    const unsigned int uiWidth = rkWrap.GetVirtualScreenWidth();
    const unsigned int uiHeight = rkWrap.GetVirtualScreenHeight();
    // The distance is computed again only when the virtual screen size differs from the one it was
    // cached for.
    if (uiWidth == m_uiScreenWidth && uiHeight == m_uiScreenHeight)
    {
        return m_v2DPlaneDistance;
    }
    m_uiScreenWidth = uiWidth;
    m_uiScreenHeight = uiHeight;
    float vHalfFOV = m_vFOV / 2.0f;
    // A zero field of view would make the tangent zero and the distance divide by zero.
    if (vHalfFOV == 0.0f)
    {
        vHalfFOV = 1.0f;
    }
    // The distance is half the screen width over the tangent of half the field of view, so a plane
    // as wide as the screen just fills the view there.
    m_v2DPlaneDistance = (static_cast<float>(uiWidth) / 2.0f) * (1.0f / std::tan(vHalfFOV * 0.017453292f));
    return m_v2DPlaneDistance;
}

float CGUIBitmapPlane::GetWidthCorrected() const
{
    // With auto-scaling off, or no recorded parent width to divide by, the plain width is
    // returned.
    if (!m_bAutoScale || m_vGUIObjectInitWidth == 0.0f)
    {
        return m_vWidth;
    }
    // For example, width 100 recorded with a parent 200 wide, and a parent now 300 wide, gives
    // 150.
    return m_vWidth * m_rkParentObject.GetWidth() / m_vGUIObjectInitWidth;
}

float CGUIBitmapPlane::GetHeightCorrected() const
{
    if (!m_bAutoScale || m_vGUIObjectInitHeight == 0.0f)
    {
        return m_vHeight;
    }
    return m_vHeight * m_rkParentObject.GetHeight() / m_vGUIObjectInitHeight;
}

float CGUIBitmapPlane::GetCenterOfProjectionAbsX() const
{
    CGfxWrap& rkWrap = CGUIComponentManager::GetInstance().GetGfxWrap();
    // For example, a parent at absolute x 100 that is 200 wide, on a screen 800 wide, gives 100 +
    // 100 - 400 = -200.
    return m_rkParentObject.GetAbsXPos() + m_rkParentObject.GetWidth() / 2.0f -
           static_cast<float>(rkWrap.GetVirtualScreenWidth()) / 2.0f;
}

float CGUIBitmapPlane::GetCenterOfProjectionAbsY() const
{
    CGfxWrap& rkWrap = CGUIComponentManager::GetInstance().GetGfxWrap();
    return m_rkParentObject.GetAbsYPos() + m_rkParentObject.GetHeight() / 2.0f -
           static_cast<float>(rkWrap.GetVirtualScreenHeight()) / 2.0f;
}
