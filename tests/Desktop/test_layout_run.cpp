// Layouters in a running program: the desktop program loads a dialog
// written with the XML writer whose panel stacks its children and whose
// children are anchored or sized by fractions; the panel is widened while
// the program runs, and the screenshots show every child where its rule
// puts it.
#include <gtest/gtest.h>

#include "CustomExtensionFactory.h"
#include "GUI.h"
#include "GUILayouterAnchor.h"
#include "GUILayouterPercentage.h"
#include "GUILayouterReposition.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "KorvanelDialogRun.h"
#include "TraceCapture.h"

namespace
{

const int ciBoxClassID = 1;
const int ciPanelClassID = 2;

/// An object (or composite) of the application that fills its rectangle
/// with one colour, streamed with its own class ID and the colour.
template <class Base, int ClassID>
class CFilled : public Base
{
public:
    CFilled() { this->SetXMLTag("LayoutRunFilled"); }
    CFilled(CGUICompositeObject* pkParent, float x, float y, float w, float h, unsigned int uiColor)
        : Base(pkParent, x, y, w, h, static_cast<ObjectHandle_t>(ClassID * 10 + 1)), m_uiColor(uiColor)
    {
        this->SetXMLTag("LayoutRunFilled");
    }
    bool DoDraw() override
    {
        CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
        rkGfx.SetForegroundColor(m_uiColor);
        rkGfx.FilledRect(this->GetAbsRect());
        return true;
    }
    void WriteToStream(bool bWriteClassID) override
    {
        this->WriteStreamingHeader(bWriteClassID, CGUIObject::XMLTAG_CONTROLCLASSID, ClassID, 1);
        Base::WriteToStream(false);
        CGUIStreamWriter::GetInstance().WriteHex(m_uiColor, "Color");
        this->WriteStreamingFooter(bWriteClassID);
    }
    void ReadFromStream() override
    {
        this->ReadStreamingHeader(1, 1);
        Base::ReadFromStream();
        m_uiColor = CGUIStreamReader::GetInstance().ReadHex("Color");
    }
    static CGUIObject* Create() { return new CFilled(); }

    unsigned int m_uiColor = 0;
};

typedef CFilled<CGUIObject, ciBoxClassID> CBox;
typedef CFilled<CGUICompositeObject, ciPanelClassID> CPanel;

const unsigned int cuiGrey = 0xFF808080u;
const unsigned int cuiLayoutRunRed = 0xFFFF0000u;
const unsigned int cuiLayoutRunGreen = 0xFF00FF00u;
const unsigned int cuiLayoutRunBlue = 0xFF0000FFu;
const ObjectHandle_t cePanelID = static_cast<ObjectHandle_t>(7);

/// A 320 x 240 dialog with a grey 200-wide panel at (20, 20) that stacks
/// its children from the top (border 6, gap 4) and fits its height to them:
/// a red 50 x 20 box kept 10 from the panel's right edge, a green box at a
/// tenth of the panel's width and half of it wide, and a blue 40 x 10 box
/// centred (no horizontal anchor).
CGUIObject* LayoutDialog()
{
    CGUICompositeObject* pkDialog = new CGUICompositeObject(nullptr, 0, 0, 320, 240, static_cast<ObjectHandle_t>(1));
    CPanel* pkPanel = new CPanel(pkDialog, 20, 20, 200, 150, cuiGrey);
    pkPanel->SetID(cePanelID);
    CBox* pkRight = new CBox(pkPanel, 140, 0, 50, 20, cuiLayoutRunRed);
    (new CGUILayouterAnchor(pkRight))->SetAnchors(true, false, false, true);
    CBox* pkFraction = new CBox(pkPanel, 0, 0, 30, 30, cuiLayoutRunGreen);
    new CGUILayouterPercentage(pkFraction, 0.1f, -1.0f, 0.5f, -1.0f);
    CBox* pkCentred = new CBox(pkPanel, 80, 0, 40, 10, cuiLayoutRunBlue);
    (new CGUILayouterAnchor(pkCentred))->SetAnchors(true, false, false, false);
    CGUILayouterReposition* pkStack =
        new CGUILayouterReposition(pkPanel, CGUILayoutHelper::REPOSITION_ALIGN_TOP, 4.0f, false);
    pkStack->SetBorder(6.0f);
    return pkDialog;
}

/// Whether the frame shows the box [x0, x1) x [y0, y1) in the colour, with
/// the panel's grey on its left and right.
void ExpectBox(const KorvanelTest::CFrame& rkFrame, unsigned int uiColor, int x0, int y0, int x1, int y1)
{
    const uint32_t uiShown = KorvanelTest::ShownColor(uiColor);
    const uint32_t uiGrey = KorvanelTest::ShownColor(cuiGrey);
    EXPECT_EQ(0u, rkFrame.CountOtherThan(uiShown, x0, y0, x1, y1)) << std::hex << uiColor << " at " << std::dec << x0;
    EXPECT_EQ(uiGrey, rkFrame.Pixel(x0 - 1, (y0 + y1) / 2)) << std::hex << uiColor;
    EXPECT_EQ(uiGrey, rkFrame.Pixel(x1, (y0 + y1) / 2)) << std::hex << uiColor;
}

} // namespace

TEST(LayoutRun, StackedAnchoredAndFractionalChildrenFollowTheirPanel)
{
    CustomExtensionFactory* pkFactory = CustomExtensionFactory::GetInstance();
    pkFactory->RegisterControl(ControlDescriptor(ciBoxClassID, "LayoutRunBox", &CBox::Create));
    pkFactory->RegisterControl(ControlDescriptor(ciPanelClassID, "LayoutRunPanel", &CPanel::Create));

    KorvanelTest::CDialogRun kRun(320, 240);
    ASSERT_FALSE(kRun.Folder().empty());
    kRun.Configuration().uiBackgroundColor = 0xFF000000u;
    ASSERT_TRUE(kRun.WriteDialog(&LayoutDialog));
    ASSERT_TRUE(kRun.WriteResourceLists([](CGUIResourceManager&) {}));

    CGUIRect kPanelAtStart;
    kRun.Wait(50)
        .Capture("start")
        .Do([&] {
            CGUIObject* pkPanel = CGUI::GetInstance().GetObjectByID(cePanelID, false);
            ASSERT_NE(pkPanel, nullptr);
            kPanelAtStart = pkPanel->GetRelRect();
            pkPanel->SetWidth(280);
            pkPanel->GetParent()->InvalidateArea();
        })
        // The loop sleeps until its idle time (at most a second) ends.
        .Wait(1100)
        .Capture("wide");
    TestSupport::CTraceCapture kTrace;
    ASSERT_EQ(KORVANEL_EXIT_CLEAN, kRun.Run());
    pkFactory->UnregisterControl(ciBoxClassID);
    pkFactory->UnregisterControl(ciPanelClassID);
    EXPECT_TRUE(kRun.Completed());
    EXPECT_FALSE(kTrace.Contains("ERROR: "));

    // The stack: 6 + 20 + 4 + 30 + 4 + 10 + 6 = 80 high; boxes at 6, 30 and 64.
    EXPECT_EQ(kPanelAtStart, CGUIRect(20, 20, 220, 100));
    const KorvanelTest::CFrame& rkStart = kRun.Frame("start");
    ASSERT_EQ(320u, rkStart.uiWidth);
    EXPECT_EQ(0u, rkStart.CountOtherThan(KorvanelTest::ShownColor(cuiGrey), 20, 20, 160, 26));
    EXPECT_EQ(0u, rkStart.CountOtherThan(0, 220, 0, 320, 240)) << "black right of the panel";
    EXPECT_EQ(0u, rkStart.CountOtherThan(0, 0, 100, 320, 240)) << "black below the panel";
    ExpectBox(rkStart, cuiLayoutRunRed, 160, 26, 210, 46);
    ExpectBox(rkStart, cuiLayoutRunGreen, 40, 50, 140, 80);
    ExpectBox(rkStart, cuiLayoutRunBlue, 100, 84, 140, 94);

    // 280 wide: the red box keeps its 10 to the right edge, the green one
    // its fractions, the blue one its centre at half the width.
    const KorvanelTest::CFrame& rkWide = kRun.Frame("wide");
    ASSERT_EQ(320u, rkWide.uiWidth);
    EXPECT_EQ(0u, rkWide.CountOtherThan(KorvanelTest::ShownColor(cuiGrey), 20, 20, 240, 26));
    EXPECT_EQ(0u, rkWide.CountOtherThan(0, 300, 0, 320, 240));
    ExpectBox(rkWide, cuiLayoutRunRed, 240, 26, 290, 46);
    ExpectBox(rkWide, cuiLayoutRunGreen, 48, 50, 188, 80);
    ExpectBox(rkWide, cuiLayoutRunBlue, 140, 84, 180, 94);
}
