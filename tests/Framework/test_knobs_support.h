// Shared pieces of the range slider, circular slider, knob and segment bar
// tests: the slider fixture with a handle, track and band image and the
// knob's standard images.
#ifndef ONDRIVEL_TEST_KNOBS_SUPPORT_H
#define ONDRIVEL_TEST_KNOBS_SUPPORT_H

#include "test_sliders_support.h"

namespace TestSupport
{

/// The range slider's images: handle 20 x 20, track 10 x 6, band 4 x 4.
constexpr int IMG_HANDLE = 7;
constexpr int IMG_TRACK = 8;
constexpr int IMG_BAND = 9;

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
};

} // namespace TestSupport

#endif // ONDRIVEL_TEST_KNOBS_SUPPORT_H
