/*
 * Runs the info text's fade: the constructor looks the text up once and registers with the timer,
 * and each timer call raises the alpha until the end value, then unregisters.
 */
#include "TextAnimation.h"

#include "DemoIDs.h"
#include "GUI.h"
#include "GUIComponentManager.h"
#include "GUITextField.h"
#include "GUITimer.h"

TextAnimation::TextAnimation(unsigned char ubStartVal, unsigned char ubEndVal)
    : m_ubStartVal(ubStartVal), m_ubEndVal(ubEndVal), m_uiCalc(ubStartVal)
{
    if (CGUI::IsCreated())
    {
        m_pkTextField = dynamic_cast<CGUITextField*>(CGUI::GetInstance().GetObjectByID(INFO_TEXT, false));
    }
    CGUIComponentManager::GetInstance().GetTimer().AddAnimationCallback(TICK_TIME, this);
}

void TextAnimation::DoAnimate(const float& vTimes)
{
    // vTimes scales the step: 1.5 elapsed ticks add 24, and the cast truncates toward zero.
    m_uiCalc += static_cast<unsigned int>(vTimes * static_cast<float>(ALPHA_PER_TICK));
    if (m_uiCalc >= m_ubEndVal)
    {
        m_uiCalc = m_ubEndVal;
        CGUIComponentManager::GetInstance().GetTimer().RemoveAnimationCallback(this);
    }
    if (CGUIObject* pkText = m_pkTextField.get())
    {
        pkText->SetAlpha(static_cast<unsigned char>(m_uiCalc & 0xFFu));
        pkText->InvalidateArea();
    }
}
