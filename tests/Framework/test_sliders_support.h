// Shared pieces of the slider and scroll bar tests: the control fixture with
// the slider's and the scroll bar's standard images added (each of its own
// size), a knob image of 20 x 30, and the timer on its step-mode clock.
#ifndef ONDRIVEL_TEST_SLIDERS_SUPPORT_H
#define ONDRIVEL_TEST_SLIDERS_SUPPORT_H

#include <string>
#include <vector>

#include "GUISlider.h"
#include "GUITimer.h"

#include "test_button_support.h"

namespace TestSupport
{

/// The application's knob image of 20 x 30.
constexpr int IMG_20x30 = 6;

/// The slider's five images: background, normal, highlighted, pressed and
/// grayed-out knob.
inline std::vector<int> ImagesOf(const CGUISlider& rkSlider)
{
    ImageResource_t e[5];
    rkSlider.GetImages(e[0], e[1], e[2], e[3], e[4]);
    return {e[0], e[1], e[2], e[3], e[4]};
}

class CSliderTestBase : public CControlTestBase
{
protected:
    void SetUp() override
    {
        CControlTestBase::SetUp();
        m_kImages.Add(IMG_STDCTRL_SLD_BG, 40, 6);
        m_kImages.Add(IMG_STDCTRL_SLD_KNOB_NORMAL, 12, 18);
        m_kImages.Add(IMG_STDCTRL_SLD_KNOB_HIGHLIGHTED, 13, 19);
        m_kImages.Add(IMG_STDCTRL_SLD_KNOB_PRESSED, 14, 20);
        for (int iID = IMG_STDCTRL_BUTTON_LEFT; iID <= IMG_STDCTRL_SCROLLBAR_SLD_V; ++iID)
        {
            m_kImages.Add(iID, 20, 20);
        }
        m_kImages.Add(IMG_20x30, 20, 30);
        Timer().SetStepMode(true);
        Gfx().ClearRecords();
    }

    CGUITimer& Timer() { return CGUIComponentManager::GetInstance().GetTimer(); }
    /// Lets uiMilliseconds pass on the step-mode clock and serves the timer.
    void Tick(unsigned int uiMilliseconds)
    {
        Timer().SetStepDuration(uiMilliseconds);
        Timer().NextTick();
        Timer().Process();
    }
    /// The destination "x y w h" of each recorded image blit of the image.
    std::vector<std::string> BlitTargets(int iImage)
    {
        std::vector<std::string> kTargets;
        for (const std::string& rkBlit : Blits())
        {
            std::vector<std::string> kFields;
            size_t tStart = 0;
            for (size_t t = rkBlit.find(' '); ; t = rkBlit.find(' ', tStart))
            {
                kFields.push_back(rkBlit.substr(tStart, t == std::string::npos ? std::string::npos : t - tStart));
                if (t == std::string::npos) break;
                tStart = t + 1;
            }
            if (kFields.size() > 9 && std::stoi(kFields[1]) == iImage)
            {
                kTargets.push_back(kFields[6] + " " + kFields[7] + " " + kFields[8] + " " + kFields[9]);
            }
        }
        return kTargets;
    }
};

} // namespace TestSupport

#endif // ONDRIVEL_TEST_SLIDERS_SUPPORT_H
