/*
 * Runs the two-point input calibration as its own root object. Clicks fill the point table,
 * drawing shows the target for the next point still missing, and after the second point a queued
 * command ends the main loop. The start-up reads the points back through the getters.
 */
#include "GUIInputCalibration.h"

#include "GUICommand.h"
#include "GUICommandHandler.h"
#include "GUIComponentManager.h"
#include "GfxWrap.h"

namespace
{
/// Ends the main loop when the command handler runs it.
class CCalibrationQuitCmd : public CGUICommand
{
public:
    CCalibrationQuitCmd() : CGUICommand(0, 0, true) {}
    void Do()
    {
        // Quit needs a root object; without one the command does nothing.
        if (CGUI::IsCreated())
        {
            CGUI::GetInstance().Quit();
        }
    }
};
} // namespace

CGUIInputCalibration::CGUIInputCalibration(const unsigned& uiWidth, const unsigned& uiHeight)
    : CGUI(0.0f, 0.0f, static_cast<float>(uiWidth), static_cast<float>(uiHeight), static_cast<ObjectHandle_t>(0)),
      m_ubMargin(10), m_ubPointCount(0), m_avX{0.0f, 0.0f}, m_avY{0.0f, 0.0f}
{
}

CGUIInputCalibration::~CGUIInputCalibration()
{
}

bool CGUIInputCalibration::DoClick(const float& vX, const float& vY)
{
    if (m_ubPointCount < 2)
    {
        m_avX[m_ubPointCount] = vX;
        m_avY[m_ubPointCount] = vY;
        ++m_ubPointCount;
        // After the first point the run goes on; the second point falls through to the quit
        // command below, as does any later click.
        if (m_ubPointCount == 1)
        {
            // The second target shows at once, not at some later redraw.
            InvalidateArea();
            return true;
        }
    }
    CGUIComponentManager::GetInstance().GetCommandHandler().Execute(CGUICommandPtr(new CCalibrationQuitCmd()));
    return true;
}

bool CGUIInputCalibration::DoDraw()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    // The global alpha factor (0 to 1) scales the alpha of every colour drawn: 0.5 gives 127.
    const unsigned char ubAlpha = static_cast<unsigned char>(rkGfx.GetGlobalAlphaFactor() * 255.0f);
    rkGfx.SetForegroundColor(0, 0, 0, ubAlpha);
    rkGfx.FilledRect(0.0f, 0.0f, GetWidth(), GetHeight());
    const float vMargin = static_cast<float>(m_ubMargin);
    if (m_ubPointCount == 0)
    {
        rkGfx.SetForegroundColor(255, 255, 255, ubAlpha);
        rkGfx.Ellipse(0.0f, 0.0f, vMargin, vMargin, true);
    }
    else if (m_ubPointCount == 1)
    {
        // The second target uses the physical screen size, not the root's, so it sits in the
        // display's bottom-right corner, margin pixels wide and high.
        const float vW = static_cast<float>(rkGfx.GetPhysicalScreenWidth());
        const float vH = static_cast<float>(rkGfx.GetPhysicalScreenHeight());
        rkGfx.SetForegroundColor(255, 255, 255, ubAlpha);
        rkGfx.Ellipse(vW - vMargin, vH - vMargin, vW, vH, true);
    }
    return true;
}

void CGUIInputCalibration::GetFirstPoint(int& iX, int& iY) const
{
    iX = static_cast<int>(m_avX[0]);
    iY = static_cast<int>(m_avY[0]);
}

void CGUIInputCalibration::GetSecondPoint(int& iX, int& iY) const
{
    iX = static_cast<int>(m_avX[1]);
    iY = static_cast<int>(m_avY[1]);
}
