// Shared pieces of the range slider, circular slider, knob and segment bar
// tests: the slider fixture with a handle, track and band image, the knob's
// standard images, and the recorded blits taken apart.
#ifndef ONDRIVEL_TEST_KNOBS_SUPPORT_H
#define ONDRIVEL_TEST_KNOBS_SUPPORT_H

#include <sstream>
#include <string>
#include <vector>

#include "test_sliders_support.h"

namespace TestSupport
{

/// The range slider's images: handle 20 x 20, track 10 x 6, band 4 x 4.
constexpr int IMG_HANDLE = 7;
constexpr int IMG_TRACK = 8;
constexpr int IMG_BAND = 9;

/// One recorded image blit.
struct Blit_t
{
    int iImage;
    float x, y, w, h;
    float vAngle;
};

class CKnobTestBase : public CSliderTestBase
{
protected:
    void SetUp() override
    {
        CSliderTestBase::SetUp();
        m_kImages.Add(IMG_HANDLE, 20, 20);
        m_kImages.Add(IMG_TRACK, 10, 6);
        m_kImages.Add(IMG_BAND, 4, 4);
        m_kImages.Add(IMG_STDCTRL_KNOB_BG, 100, 100);
        m_kImages.Add(IMG_STDCTRL_KNOB_HANDLE, 60, 50);
        Gfx().ClearRecords();
    }

    /// The recorded image blits in order ("Blit id sx sy sw sh dx dy dw dh a angle cx cy").
    std::vector<Blit_t> BlitRecords()
    {
        std::vector<Blit_t> kResult;
        for (const std::string& rkLine : Blits())
        {
            std::istringstream kIn(rkLine.substr(5));
            Blit_t k{};
            float vSkip = 0.0f;
            kIn >> k.iImage >> vSkip >> vSkip >> vSkip >> vSkip >> k.x >> k.y >> k.w >> k.h >> vSkip >> k.vAngle;
            kResult.push_back(k);
        }
        return kResult;
    }
};

} // namespace TestSupport

#endif // ONDRIVEL_TEST_KNOBS_SUPPORT_H
