// Shared pieces of the rich and scrolling text tests: a fixed-metric font
// wrapper whose character width depends on the selected font (so that a run
// measured or drawn in the wrong font shows), and that notes with every text
// it draws the font, the colour, the rotation and the clip rectangle.
#ifndef ONDRIVEL_TEST_RICH_TEXT_SUPPORT_H
#define ONDRIVEL_TEST_RICH_TEXT_SUPPORT_H

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "GUIComponentManager.h"
#include "GfxWrap.h"

#include "GUITestWrappers.h"
#include "ZovStringText.h"

namespace TestSupport
{

/// Installs itself in place of the scope's font wrapper for its lifetime.
/// Fonts without a width of their own have m_vCharWidth.
class CStyledFntWrap : public CFixedMetricFntWrap
{
public:
    explicit CStyledFntWrap(float vCharWidth = 8.0f, float vHeight = 12.0f) : CFixedMetricFntWrap(vCharWidth, vHeight)
    {
    }

    void Text(const float& vX, const float& vY, const Zov_String* pkText) override
    {
        CFixedMetricFntWrap::Text(vX, vY, pkText);
        CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
        CGUIRect kClip;
        rkGfx.GetCliprect(kClip);
        char acColor[16];
        std::snprintf(acColor, sizeof(acColor), "%08X", rkGfx.GetForegroundColor());
        m_kStyled.push_back(Call("Text", vX, vY, pkText ? ToStd(*pkText) : std::string("(null)"),
                                 "font=" + std::to_string(static_cast<int>(GetFont())), std::string("color=") + acColor,
                                 "rot=" + std::to_string(static_cast<int>(GetRotation())),
                                 Call("clip", kClip.GetX1(), kClip.GetY1(), kClip.GetX2(), kClip.GetY2())));
    }
    void RequiredSpace(const Zov_String* pkText, float& vWidth, float& vHeight) override
    {
        ++m_uiMeasurements;
        const auto it = m_kCharWidths.find(static_cast<int>(GetFont()));
        const float vChar = it != m_kCharWidths.end() ? it->second : m_vCharWidth;
        vWidth = (pkText ? static_cast<float>(pkText->GetLength()) : 0.0f) * (vChar + m_vSpacing);
        vHeight = m_vHeight;
    }

    /// Character widths by font ID.
    std::map<int, float> m_kCharWidths;
    /// "Text x y text font=F color=AARRGGBB rot=R clip x1 y1 x2 y2" per text drawn.
    std::vector<std::string> m_kStyled;
};

} // namespace TestSupport

#endif
