// What most graphics-library tests set up: bitmaps owned by a unique_ptr
// that hands them back to the library, and a fixture holding the library
// and one screen of a given format for the length of a test.
#ifndef ZELM_TEST_FIXTURE_H
#define ZELM_TEST_FIXTURE_H

#include <gtest/gtest.h>

#include <memory>

#include "Zelm.h"
#include "Zelm_Bitmap.h"
#include "Zelm_Screen.h"

struct ZelmTestRelease {
  void operator()(Zelm_Bitmap* p) const {
    if (p) p->Release();
  }
};
typedef std::unique_ptr<Zelm_Bitmap, ZelmTestRelease> ZelmTestBitmapPtr;

// The library and a screen of tpl_uiFormat, tpl_uiW x tpl_uiH pixels with
// one buffer of library memory. A fixture that adds its own SetUp calls this
// one first (and stops on its fatal failures); its TearDown releases its own
// bitmaps before calling this one.
template <Zov_UInt tpl_uiFormat, Zov_UInt tpl_uiW = 8, Zov_UInt tpl_uiH = 8>
class ZelmTestScreenFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pkZelm = Zelm::Init();
    ASSERT_NE(m_pkZelm, nullptr);
    m_pkScreen = m_pkZelm->CreateScreen(static_cast<Zelm::BitmapType>(tpl_uiFormat), tpl_uiW, tpl_uiH, 1, nullptr,
                                        Zelm::BBT_ZELM);
    ASSERT_NE(m_pkScreen, nullptr);
  }
  void TearDown() override {
    if (m_pkScreen) m_pkScreen->Release();
    Zelm::Exit();
  }
  // A bitmap of library memory made by the screen (null when refused).
  ZelmTestBitmapPtr MakeBitmap(Zov_UInt uiType, Zov_UInt w, Zov_UInt h) {
    return ZelmTestBitmapPtr(
        m_pkScreen->CreateBitmap(static_cast<Zelm::BitmapType>(uiType), w, h, Zelm::BBT_ZELM, nullptr));
  }

  Zelm* m_pkZelm = nullptr;
  Zelm_Screen* m_pkScreen = nullptr;
};

#endif
