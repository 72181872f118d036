// The input calibration root: recorded points, the targets it draws and how
// a run ends.
#include "DesktopTestSupport.h"
#include "GUIComponentManager.h"
#include "GUIInputCalibration.h"
#include "GUIInputTestSupport.h"
#include "GUITestWrappers.h"

using namespace DesktopTest;
using TestSupport::CGUITestScope;

namespace
{

class InputCalibration : public ::testing::Test
{
protected:
    // Members are built in declaration order before this body runs, so the headless scope and the
    // graphics scope already exist when the media goes to the manager and the 800x480 root is
    // built after it.
    InputCalibration() : m_pkMedia(new TestSupport::CScriptedInputMedia())
    {
        m_pkMedia->m_bNeverWait = true;
        CGUIComponentManager::GetInstance().SetInputMedia(m_pkMedia);
        m_pkRoot.reset(new CGUIInputCalibration(800, 480));
    }
    ~InputCalibration() override
    {
        // The root goes before the manager deletes the input media, the reverse of construction;
        // the fixture never deletes m_pkMedia itself, so DeleteInputMedia is its only release
        // here.
        m_pkRoot.reset();
        CGUIComponentManager::GetInstance().DeleteInputMedia();
    }
    std::vector<std::string> Ellipses() { return m_kScope.Gfx().CallsStartingWith("Ellipse"); }
    void Draw()
    {
        // Clearing the recorded calls first makes Ellipses and the FilledRect counts see only this
        // draw.
        m_kScope.Gfx().m_kCalls.clear();
        m_pkRoot->DoDraw();
    }

    CHeadlessScope m_kHeadless;
    CGUITestScope<> m_kScope;
    TestSupport::CScriptedInputMedia* m_pkMedia;
    std::unique_ptr<CGUIInputCalibration> m_pkRoot;
};

TEST_F(InputCalibration, TwoClicksAreRecordedTruncatedAndEndTheRun)
{
    // The -1 starting values show that GetFirstPoint writes both outputs before any click: unset
    // points read 0,0.
    int x = -1, y = -1;
    m_pkRoot->GetFirstPoint(x, y);
    EXPECT_EQ(0, x);
    EXPECT_EQ(0, y);

    // Coordinates are truncated toward zero: 4.7,5.2 give 4,5 and 799.9,479.5 give 799,479.
    EXPECT_TRUE(m_pkRoot->DoClick(4.7f, 5.2f));
    EXPECT_TRUE(m_pkRoot->RunOnce()) << "one point: the run goes on";
    EXPECT_TRUE(m_pkRoot->DoClick(799.9f, 479.5f));
    EXPECT_FALSE(m_pkRoot->RunOnce()) << "the second point ends the run";
    m_pkRoot->GetFirstPoint(x, y);
    EXPECT_EQ(4, x);
    EXPECT_EQ(5, y);
    m_pkRoot->GetSecondPoint(x, y);
    EXPECT_EQ(799, x);
    EXPECT_EQ(479, y);

    // A third click before the loop ended records nothing and asks again.
    EXPECT_TRUE(m_pkRoot->DoClick(1.0f, 2.0f));
    EXPECT_FALSE(m_pkRoot->RunOnce());
    m_pkRoot->GetFirstPoint(x, y);
    EXPECT_EQ(4, x);
    m_pkRoot->GetSecondPoint(x, y);
    EXPECT_EQ(799, x);
    EXPECT_EQ(479, y);
}

// Each target sits in a 10x10 box, first at the top-left corner, then at 800-10,480-10 in the
// bottom-right; once both points are in, only the full-screen FilledRect is drawn.
TEST_F(InputCalibration, DrawsBlackWithTheTargetStillToBeClicked)
{
    Draw();
    ASSERT_FALSE(m_kScope.Gfx().CallsStartingWith("FilledRect 0 0 800 480 255").empty());
    EXPECT_EQ(std::vector<std::string>{"Ellipse 0 0 10 10 1"}, Ellipses());
    EXPECT_EQ(0xFFFFFFFFu, m_kScope.Gfx().GetForegroundColor());

    m_pkRoot->DoClick(3.0f, 3.0f);
    Draw();
    EXPECT_EQ(std::vector<std::string>{"Ellipse 790 470 800 480 1"}, Ellipses());

    m_pkRoot->DoClick(797.0f, 477.0f);
    Draw();
    EXPECT_TRUE(Ellipses().empty());
    EXPECT_EQ(1u, m_kScope.Gfx().CallsStartingWith("FilledRect").size());
}

// Closing the window stops CGUI before any click, so both points keep their starting 0,0.
TEST_F(InputCalibration, ClosingTheWindowEndsTheRunWithPointsAtZero)
{
    std::unique_ptr<CGfxEnvWin> pkEnv = MakeEnv(800, 480);
    HWND hWnd = static_cast<HWND>(pkEnv->GetWindowHandle());
    ASSERT_TRUE(m_pkRoot->RunOnce());
    SimWin32_TestClose(hWnd);
    EXPECT_FALSE(CGUI::IsRunning());
    int x = -1, y = -1;
    m_pkRoot->GetFirstPoint(x, y);
    EXPECT_EQ(0, x);
    EXPECT_EQ(0, y);
    m_pkRoot->GetSecondPoint(x, y);
    EXPECT_EQ(0, x);
    EXPECT_EQ(0, y);
}

} // namespace
