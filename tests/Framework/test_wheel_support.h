// Shared pieces of the wheel tests: a fixture with the resource scope
// (recording graphics wrapper, fixed-metric fonts, fake images), fonts 1
// and 2 and image 5 registered, the standard factory, and the timer on its
// step-mode clock; and readers of a wheel's entries and their placement.
#ifndef ONDRIVEL_TEST_WHEEL_SUPPORT_H
#define ONDRIVEL_TEST_WHEEL_SUPPORT_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FntWrap.h"
#include "GUIComponentManager.h"
#include "GUIFactoryManager.h"
#include "GUIProperties.h"
#include "GUIStandardFactory.h"
#include "GUIText.h"
#include "GUITimer.h"
#include "GUIWheel.h"

#include "GUITestResources.h"
#include "ResourceTestWrappers.h"
#include "ZovStringText.h"

namespace TestSupport
{

class CWheelTestBase : public ::testing::Test
{
protected:
    static constexpr int IMAGE_BACKGROUND = 5;
    static constexpr int FONT_ENTRIES = 1;
    static constexpr int FONT_CURRENT = 2;

    void SetUp() override
    {
        m_kScope.Images().Add(IMAGE_BACKGROUND, 16, 16);
        Resources().RegisterFontResource(FromUTF8("entries.ttf"), FontID(FONT_ENTRIES), 12, CFntWrap::FNT_NORMAL,
                                         false);
        Resources().RegisterFontResource(FromUTF8("current.ttf"), FontID(FONT_CURRENT), 16, CFntWrap::FNT_NORMAL,
                                         false);
        CGUIComponentManager::GetInstance().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
        Timer().SetStepMode(true);
        Advance(1000);
        // The default colour as a configured GUI has it (the table starts at 0).
        m_uiSavedColor = Properties().GetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR);
        Properties().SetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR, 0xFFADADADu);
    }
    void TearDown() override
    {
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        rkManager.DeleteEventHandler();
        rkManager.DeleteFactoryManager();
        rkManager.DeleteTimer();
        Properties().SetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR, m_uiSavedColor);
        EXPECT_NO_RESOURCE_REQUESTS();
    }

    CGUIResourceManager& Resources() { return m_kScope.Manager(); }
    CGUIProperties& Properties() { return CGUIComponentManager::GetInstance().GetProperties(); }
    CGUITimer& Timer() { return CGUIComponentManager::GetInstance().GetTimer(); }
    /// Lets uiMs pass on the step clock and serves the timer.
    void Advance(unsigned int uiMs)
    {
        Timer().SetStepDuration(uiMs);
        Timer().NextTick();
        Timer().Process();
    }

    CResourceTestScope<> m_kScope;
    unsigned int m_uiSavedColor = 0;
};

/// The entries' texts in list order.
inline std::vector<std::string> EntryTexts(const CGUIWheel& rkWheel)
{
    std::vector<std::string> kTexts;
    for (CGUIWheel::Iterator it = rkWheel.GetNodes().GetBegin(); it.GetNode() != nullptr; ++it)
    {
        kTexts.push_back(ToStd(it->m_sNodeText));
    }
    return kTexts;
}

/// Where the entries' text objects lie along the wheel's axis (x when
/// horizontal, y when vertical), in list order.
inline std::vector<float> EntryPositions(const CGUIWheel& rkWheel)
{
    std::vector<float> kPositions;
    const bool bHorizontal = rkWheel.GetDirection() == CGUICommonEnums::OR_HORIZONTAL;
    for (CGUIWheel::Iterator it = rkWheel.GetNodes().GetBegin(); it.GetNode() != nullptr; ++it)
    {
        kPositions.push_back(bHorizontal ? it->m_pkGUIText->GetRelXPos() : it->m_pkGUIText->GetRelYPos());
    }
    return kPositions;
}

/// Adds the entries so that the list holds them in the given order.
inline void AddInOrder(CGUIWheel& rkWheel, const std::vector<std::string>& kTexts)
{
    for (auto it = kTexts.rbegin(); it != kTexts.rend(); ++it)
    {
        rkWheel.AddEntry(FromUTF8(it->c_str()), false);
    }
}

/// The pixel of the wheel's own position.
inline float WheelPixel(const CGUIWheel& rkWheel)
{
    return rkWheel.IndexCycleOffsetToPixel(static_cast<int>(rkWheel.GetCurrentIndex()), 0,
                                           rkWheel.GetCurrentScrollPosForCurrentDirection());
}

} // namespace TestSupport

#endif
