/*
 * Draws a pointer in software at the last mouse position the event handler reported. Update and
 * SetCursorImage invalidate the cursor's rectangle before a change and again after it, so both the
 * spot the cursor left and the spot it now covers are repainted. DoDraw paints the current image
 * when the graphics wrapper has it, else the arrow from the line table. Width and height follow
 * the image or fall back to the arrow box, and only feed the invalidated rectangle.
 */
#include "GUIFakeMouseCursor.h"

#include "GUIComponentManager.h"
#include "GUIEventHandler.h"
#include "GUIRect.h"
#include "GUIResourceManager.h"
#include "GUIStandardIDs.h"
#include "GfxWrap.h"

namespace
{
/// One line of the arrow, relative to the cursor position.
struct ArrowLine_t
{
    // DoDraw draws the lines in table order, so the black edges at the end of the table are
    // painted over the white body.
    bool m_bWhite;
    float m_vX1, m_vY1, m_vX2, m_vY2;
};

/// A white body under a black left edge and upper diagonal; tip at (1, 1).
const ArrowLine_t cakArrow[] = {
    {true, 1, 1, 1, 15}, {true, 2, 2, 2, 14},  {true, 3, 3, 3, 13},  {true, 1, 2, 9, 10},
    {true, 1, 3, 8, 10}, {true, 1, 4, 7, 10}, {false, 1, 1, 1, 15}, {false, 1, 1, 10, 10},
};
} // namespace

CGUIFakeMouseCursor::CGUIFakeMouseCursor()
    : m_eCursorImage(IMG_STDCTRL_FAKE_MOUSE_CURSOR), m_uiPosX(0), m_uiPosY(0), m_uiWidth(m_cSW_CURSOR_WIDTH),
      m_uiHeight(m_cSW_CURSOR_HEIGHT)
{
}

CGUIFakeMouseCursor::~CGUIFakeMouseCursor()
{
}

void CGUIFakeMouseCursor::Invalidate()
{
    const float vX = static_cast<float>(m_uiPosX);
    const float vY = static_cast<float>(m_uiPosY);
    // For example, at (100, 50) with the 16 x 16 arrow the rectangle runs from (100, 50) to (117,
    // 67).
    CGUIComponentManager::GetInstance().GetGfxWrap().InvalidateRect(
        vX, vY, vX + static_cast<float>(m_uiWidth) + 1.0f, vY + static_cast<float>(m_uiHeight) + 1.0f);
}

void CGUIFakeMouseCursor::Update()
{
    unsigned int uiX = 0;
    unsigned int uiY = 0;
    CGUIComponentManager::GetInstance().GetEventHandler().GetLastMousePos(uiX, uiY);
    // A pointer that did not move causes no repaint.
    if (uiX == m_uiPosX && uiY == m_uiPosY)
    {
        return;
    }
    // Invalidate reads the stored position, so it runs once before the assignment for the old spot
    // and once after it for the new one.
    Invalidate();
    m_uiPosX = uiX;
    m_uiPosY = uiY;
    Invalidate();
}

void CGUIFakeMouseCursor::SetCursorImage(const ImageResource_t& eImage)
{
    if (eImage == m_eCursorImage)
    {
        return;
    }
    // Uses the old size, which the new image may not share.
    Invalidate();
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    // The early return above keeps this from freeing the image that is about to be kept.
    rkResources.FreeImageResource(m_eCursorImage);
    m_eCursorImage = eImage;
    rkResources.RequestImageResource(m_eCursorImage);
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    // An image that is not loaded gets the arrow's box, which matches what DoDraw then draws.
    if (rkGfx.ImageExists(m_eCursorImage))
    {
        m_uiWidth = rkGfx.GetImgWidth(m_eCursorImage);
        m_uiHeight = rkGfx.GetImgHeight(m_eCursorImage);
    }
    else
    {
        m_uiWidth = m_cSW_CURSOR_WIDTH;
        m_uiHeight = m_cSW_CURSOR_HEIGHT;
    }
    Invalidate();
}

bool CGUIFakeMouseCursor::DoDraw()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const float vX = static_cast<float>(m_uiPosX);
    const float vY = static_cast<float>(m_uiPosY);
    if (rkGfx.ImageExists(m_eCursorImage))
    {
        rkGfx.BlitImg(m_eCursorImage, vX, vY);
        return true;
    }
    rkGfx.SetLineWidth(1.0f);
    for (const ArrowLine_t& rkLine : cakArrow)
    {
        // 255 gives white, 0 black; the alpha of 255 makes each line opaque.
        const unsigned char ubLevel = rkLine.m_bWhite ? 255 : 0;
        rkGfx.SetForegroundColor(ubLevel, ubLevel, ubLevel, 255);
        rkGfx.Line(CGUIRect(vX + rkLine.m_vX1, vY + rkLine.m_vY1, vX + rkLine.m_vX2, vY + rkLine.m_vY2));
    }
    return true;
}
