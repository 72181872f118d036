// A graphics wrapper for end-to-end tests of the object tree: it records
// like CRecordingGfxWrap and also fills rectangles into a real RGB565
// bitmap of the graphics library, clipped to the wrapper's clip rectangle,
// in the foreground colour with its alpha.
#ifndef ONDRIVEL_TEST_GUI_TEST_PIXEL_WRAP_H
#define ONDRIVEL_TEST_GUI_TEST_PIXEL_WRAP_H

#include <cmath>
#include <cstdint>

#include "GUITestWrappers.h"
#include "RGB565Mix.h"
#include "Zelm.h"
#include "Zelm_Bitmap.h"
#include "Zelm_Screen.h"

namespace TestSupport
{

class CRGB565TestGfxWrap : public CRecordingGfxWrap
{
public:
    CRGB565TestGfxWrap(unsigned int uiWidth, unsigned int uiHeight) : CRecordingGfxWrap(uiWidth, uiHeight)
    {
        m_eScreenFormat = CGUICommonEnums::RGB_565;
        m_pkZelm = Zelm::Init();
        m_pkScreen = m_pkZelm->CreateScreen(Zelm::BM_RGB565, uiWidth, uiHeight, 1, nullptr, Zelm::BBT_ZELM);
        m_pkBitmap = m_pkScreen->CreateBitmap(Zelm::BM_RGB565, uiWidth, uiHeight, Zelm::BBT_ZELM, nullptr);
    }
    ~CRGB565TestGfxWrap() override
    {
        m_pkBitmap->Release();
        m_pkScreen->Release();
        Zelm::Exit();
    }

    using CGfxWrap::FilledRect;
    void FilledRect(const float& x1, const float& y1, const float& x2, const float& y2) override
    {
        CRecordingGfxWrap::FilledRect(x1, y1, x2, y2);
        // Pixel centres decide: a pixel is covered when its centre lies in
        // the rectangle and in the clip rectangle (both half-open).
        CGUIRect kArea(x1, y1, x2, y2);
        kArea.InterSect(m_kClippingRect);
        if (!kArea.IsComprehensive())
        {
            return;
        }
        const int iX1 = static_cast<int>(std::ceil(kArea.GetX1() - 0.5f));
        const int iY1 = static_cast<int>(std::ceil(kArea.GetY1() - 0.5f));
        const int iX2 = static_cast<int>(std::ceil(kArea.GetX2() - 0.5f));
        const int iY2 = static_cast<int>(std::ceil(kArea.GetY2() - 0.5f));
        if (iX2 <= iX1 || iY2 <= iY1)
        {
            return;
        }
        m_pkBitmap->FillRect(static_cast<Zov_UInt>(iX2 - iX1), static_cast<Zov_UInt>(iY2 - iY1), iX1, iY1,
                             m_uiImplColor, 0);
    }

    uint16_t Pixel(unsigned int x, unsigned int y) const { return Pixel565(*m_pkBitmap, x, y); }

private:
    Zelm* m_pkZelm;
    Zelm_Screen* m_pkScreen;
    Zelm_Bitmap* m_pkBitmap;
};

} // namespace TestSupport

#endif // ONDRIVEL_TEST_GUI_TEST_PIXEL_WRAP_H
