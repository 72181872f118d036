// The demo's playground on its generated dialog and animations file, on the
// step-mode clock: "Start" is a switch for the pulse, ticked while the pulse
// runs; a second tap stops it where it is, a third starts it again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DemoScreenEnv.h"
#include "GUICheckBox.h"
#include "Menu.h"

namespace
{

using DemoTest::CDemoScreenEnv;

/// "Start" lies at 24, 305 (220 x 40).
const int ciStartX = 134;
const int ciStartY = 325;

class DemoPlayground : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_kEnv.Ready());
        m_pkPulse = m_kEnv.Find<CGUIObject>(OBJ_PULSE);
        ASSERT_NE(nullptr, m_pkPulse);
        m_pkSwitch = dynamic_cast<CGUICheckBox*>(HitObject(ciStartX, ciStartY));
        ASSERT_NE(nullptr, m_pkSwitch) << "\"Start\" is a check box";
    }
    CGUIObject* HitObject(int iX, int iY)
    {
        CGUICompositeObject* pkDialog =
            dynamic_cast<CGUICompositeObject*>(m_kEnv.Root().GetObjectByID(DLG_PLAYGROUND, false));
        for (unsigned int i = 0; pkDialog != nullptr && i < pkDialog->GetNumberOfChildren(); ++i)
        {
            CGUIObject* pkChild = pkDialog->GetChild(i);
            if (dynamic_cast<CGUICheckBox*>(pkChild) != nullptr && pkChild->GetAbsXPos() <= iX &&
                pkChild->GetAbsYPos() <= iY && pkChild->GetAbsXPos() + pkChild->GetWidth() > iX &&
                pkChild->GetAbsYPos() + pkChild->GetHeight() > iY)
            {
                return pkChild;
            }
        }
        return nullptr;
    }
    /// The pulse's x after each of uiSteps steps of 50 ms.
    std::vector<float> Watch(unsigned int uiSteps)
    {
        std::vector<float> avX;
        for (unsigned int i = 0; i < uiSteps; ++i)
        {
            m_kEnv.Step(50);
            avX.push_back(m_pkPulse->GetRelXPos());
        }
        return avX;
    }
    static bool Moves(const std::vector<float>& rkX)
    {
        for (float v : rkX)
        {
            if (v != rkX.front())
            {
                return true;
            }
        }
        return false;
    }

    CDemoScreenEnv m_kEnv{"Playground"};
    CGUIObject* m_pkPulse = nullptr;
    CGUICheckBox* m_pkSwitch = nullptr;
};

} // namespace

TEST_F(DemoPlayground, StartIsASwitchThatStopsThePulseOnTheSecondTap)
{
    EXPECT_FALSE(Moves(Watch(6))) << "the pulse rests until started";
    EXPECT_FALSE(m_pkSwitch->IsSelected());

    m_kEnv.Tap(ciStartX, ciStartY);
    EXPECT_TRUE(m_pkSwitch->IsSelected());
    // The chain repeats: after one of its 1.9 s rounds it still runs.
    Watch(40);
    EXPECT_TRUE(Moves(Watch(6))) << "the pulse runs";

    m_kEnv.Tap(ciStartX, ciStartY);
    EXPECT_FALSE(m_pkSwitch->IsSelected());
    m_kEnv.Step(50);
    EXPECT_FALSE(Moves(Watch(20))) << "the second tap stopped the pulse";

    m_kEnv.Tap(ciStartX, ciStartY);
    EXPECT_TRUE(m_pkSwitch->IsSelected());
    EXPECT_TRUE(Moves(Watch(6))) << "the third tap starts it again";
}

TEST_F(DemoPlayground, ThePulseStartsAgainAfterTheScreenWasLeftWhileItRan)
{
    m_kEnv.Tap(ciStartX, ciStartY);
    Watch(5);
    // Away to the animation screen and back, as the menu's icons switch.
    for (const char* pcScreen : {"Animation", "Playground"})
    {
        const ObjectHandle_t eDialog = std::string(pcScreen) == "Animation" ? DLG_ANIMATION : DLG_PLAYGROUND;
        DialogSwitch kSwitch(nullptr, eDialog, Zov_String(pcScreen));
        kSwitch.DoClick(0.0f, 0.0f);
        for (int i = 0; i < 12; ++i)
        {
            m_kEnv.Step(50);
        }
        ASSERT_NE(nullptr, m_kEnv.Root().GetObjectByID(eDialog, false)) << pcScreen;
    }
    m_pkPulse = m_kEnv.Find<CGUIObject>(OBJ_PULSE);
    ASSERT_NE(nullptr, m_pkPulse);
    EXPECT_FALSE(Moves(Watch(6))) << "a new playground rests";
    m_kEnv.Tap(ciStartX, ciStartY);
    EXPECT_TRUE(Moves(Watch(6)));
    m_kEnv.Tap(ciStartX, ciStartY);
    m_kEnv.Step(50);
    EXPECT_FALSE(Moves(Watch(20)));
}
