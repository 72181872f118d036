// The fragment container: the placeholder, a fragment loaded from a dialog
// file in memory at the first drawing with its size taken over, refused
// recursions (by ancestor ID, by a file naming itself), refused names, no
// retry of a failed load until the name changes, the application deleting
// the fragment, snapshot mode through a root of its own, and the stream.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GUIBitmapPlane.h"
#include "GUIFragmentContainer.h"

#include "GUITestStreams.h"
#include "TraceCapture.h"
#include "test_button_support.h"

namespace
{

using namespace TestSupport;

const char* const cpcRecursion = "ERROR: CGUIFragmentContainer::SetFragmentName: Recursion detected.\n";

/// A root that counts the dialogs it is asked to load; with m_bSnapshot it
/// answers with a 300 x 200 object of its own, to be shown through the
/// plane m_uiPlane.
class CFragmentRoot : public CTestRoot
{
public:
    CFragmentRoot() : CTestRoot(800, 480) {}
    CGUIObject* LoadDialog(const Zov_String& kName, bool& bUseSnapshot, GUIBitmapPlaneID_t& eBitmapPlaneID) override
    {
        ++m_uiCalls;
        if (!m_bSnapshot) return CGUI::LoadDialog(kName, bUseSnapshot, eBitmapPlaneID);
        bUseSnapshot = true;
        eBitmapPlaneID = m_uiPlane;
        return new CGUIObject(nullptr, 0, 0, 300, 200, Handle(0));
    }
    unsigned int m_uiCalls = 0;
    bool m_bSnapshot = false;
    GUIBitmapPlaneID_t m_uiPlane = 0;
};

/// The object as the file of a dialog.
std::vector<unsigned char> DialogFile(CGUIObject& rkTop)
{
    const std::string kText = DialogFileXML(rkTop);
    return std::vector<unsigned char>(kText.begin(), kText.end());
}

/// The trace lines that hold kLine.
unsigned int TraceCount(const CTraceCapture& rkTrace, const std::string& kLine)
{
    return static_cast<unsigned int>(std::count_if(rkTrace.m_kLines.begin(), rkTrace.m_kLines.end(),
                                                   [&kLine](const std::string& k) { return k.find(kLine) != std::string::npos; }));
}

/// The control fixture with a root object, a 300 x 200 fragment "Frag.xml"
/// (a composite of ID 7 with one child) in the memory file system, and a
/// container of 50 x 40 at 10, 20 in a composite of ID 3.
class FragmentTest : public CControlTestBase
{
protected:
    void SetUp() override
    {
        CControlTestBase::SetUp();
        m_pkRoot.reset(new CFragmentRoot());
        CGUICompositeObject kFragment(nullptr, 0, 0, 300, 200, Handle(7));
        new CGUIObject(&kFragment, 5, 5, 20, 20, Handle(8));
        m_kFiles.m_kFiles["Frag.xml"] = DialogFile(kFragment);
        m_pkParent = new CGUICompositeObject(m_pkRoot.get(), 0, 0, 400, 400, Handle(3));
        m_pkContainer = new CGUIFragmentContainer(m_pkParent, 10, 20, 50, 40, Handle(4));
    }
    void TearDown() override
    {
        // The root takes the component manager's services with it, the
        // memory file system among them, which is the fixture's own.
        m_pkRoot->RemoveAllChildren();
        EXPECT_NO_RESOURCE_REQUESTS();
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        rkManager.SetFileSystem(nullptr);
        m_pkRoot.reset();
        rkManager.SetFileSystem(&m_kFiles);
        CControlTestBase::TearDown();
    }
    void Draw()
    {
        m_pkRoot->UpdateInvalidation();
        m_pkRoot->HandleDraw(CGUIRect(0, 0, 800, 480));
    }

    std::unique_ptr<CFragmentRoot> m_pkRoot;
    CGUICompositeObject* m_pkParent = nullptr;
    CGUIFragmentContainer* m_pkContainer = nullptr;
};

TEST_F(FragmentTest, WithoutANameThePlaceholderIsDrawnAndTheRootNeverAsked)
{
    Gfx().SetLineWidth(5);
    Gfx().ClearRecords();
    Draw();
    EXPECT_EQ(m_pkRoot->m_uiCalls, 0u);
    EXPECT_EQ(Gfx().StyledStartingWith("FilledRect"),
              std::vector<std::string>{"FilledRect 10 20 60 60 255 clip 10 20 60 60 color=0xFF44FF11 width=5"});
    EXPECT_EQ(Gfx().StyledStartingWith("Line"),
              (std::vector<std::string>{"LineWidth 2", "Line 10 20 60 60 255 color=0xFFFF66AA width=2",
                                        "Line 60 20 10 60 255 color=0xFFFF66AA width=2", "LineWidth 5"}));
}

TEST_F(FragmentTest, FirstDrawingLoadsTheFragmentAsOnlyChildAndAutoSizeTakesItsSize)
{
    new CGUIObject(m_pkContainer, 0, 0, 5, 5, Handle(9));
    m_pkContainer->SetAutoSize(true);
    m_pkContainer->SetFragmentName(Zov_String("Frag"));
    EXPECT_EQ(m_pkRoot->m_uiCalls, 0u) << "loaded by drawing, not by naming";
    Gfx().ClearRecords();
    Draw();
    EXPECT_EQ(m_pkRoot->m_uiCalls, 1u);
    CGUIObject* pkFragment = m_pkContainer->GetContainedFragment();
    ASSERT_NE(pkFragment, nullptr);
    EXPECT_EQ(pkFragment->GetID(), Handle(7));
    ASSERT_EQ(m_pkContainer->GetNumberOfChildren(), 1u);
    EXPECT_EQ(m_pkContainer->GetChild(0), pkFragment);
    EXPECT_EQ(m_pkContainer->GetWidth(), 300);
    EXPECT_EQ(m_pkContainer->GetHeight(), 200);
    m_pkContainer->SetWidth(100);
    m_pkContainer->SetHeight(100);
    EXPECT_EQ(m_pkContainer->GetWidth(), 300);
    // Loaded in the middle of the redraw, the fragment was drawn in place:
    // its geometry was up to date, no placeholder.
    EXPECT_EQ(pkFragment->GetAbsXPos(), 10);
    EXPECT_EQ(pkFragment->GetAbsYPos(), 20);
    EXPECT_TRUE(Gfx().StyledStartingWith("FilledRect").empty());

    // Drawing again loads nothing; a new name waits for the next reading
    // (or for a drawing without a fragment).
    m_pkContainer->SetFragmentName(Zov_String("Other"));
    Draw();
    EXPECT_EQ(m_pkRoot->m_uiCalls, 1u);

    // The application deletes the fragment: the container forgets it, may
    // be sized again, and loads the name at its next drawing.
    delete pkFragment;
    EXPECT_EQ(m_pkContainer->GetContainedFragment(), nullptr);
    m_pkContainer->SetWidth(100);
    EXPECT_EQ(m_pkContainer->GetWidth(), 100);
    delete m_pkContainer;
}

TEST_F(FragmentTest, AFailedLoadIsNotRetriedUntilTheNameIsSetAgain)
{
    CTraceCapture kTrace;
    m_pkContainer->SetFragmentName(Zov_String("Missing"));
    Draw();
    Draw();
    EXPECT_EQ(m_pkRoot->m_uiCalls, 1u);
    EXPECT_TRUE(kTrace.Contains("could not load dialog 'Missing'.\n"));
    EXPECT_EQ(m_pkContainer->GetContainedFragment(), nullptr);
    m_pkContainer->SetFragmentName(Zov_String("Missing"));
    Draw();
    EXPECT_EQ(m_pkRoot->m_uiCalls, 2u);
}

TEST_F(FragmentTest, NamesLeavingTheResourceFolderAreRefused)
{
    for (const char* pcName : {"../Frag", "/Frag", "\\Frag", "C:Frag", "sub/../../Frag"})
    {
        SCOPED_TRACE(pcName);
        CTraceCapture kTrace;
        m_pkContainer->SetFragmentName(Zov_String(pcName));
        Draw();
        EXPECT_EQ(m_pkContainer->GetContainedFragment(), nullptr);
        EXPECT_TRUE(kTrace.Contains("CGUIFragmentContainer::LoadFragment: Refused file name"));
    }
    EXPECT_EQ(m_pkRoot->m_uiCalls, 0u);
}

TEST_F(FragmentTest, AFragmentHoldingAnAncestorIsRefusedOncePerAttempt)
{
    CTraceCapture kTrace;
    m_pkParent->SetID(Handle(7));
    m_pkContainer->SetFragmentName(Zov_String("Frag"));
    Draw();
    Draw();
    EXPECT_EQ(m_pkContainer->GetContainedFragment(), nullptr);
    EXPECT_EQ(m_pkContainer->GetNumberOfChildren(), 0u);
    EXPECT_EQ(TraceCount(kTrace, cpcRecursion), 1u);
    m_pkContainer->SetFragmentName(Zov_String("Frag"));
    Draw();
    EXPECT_EQ(TraceCount(kTrace, cpcRecursion), 2u);
    // The placeholder stands for the refused fragment.
    EXPECT_FALSE(Gfx().StyledStartingWith("FilledRect 10 20 60 60").empty());
}

TEST_F(FragmentTest, AFileThatIncludesItselfIsRefusedWithoutEndlessNesting)
{
    // Top object without an ID, holding a container that names the file.
    {
        CGUICompositeObject kSelf(nullptr, 0, 0, 100, 100, NO_HANDLE);
        CGUIFragmentContainer* pkInner = new CGUIFragmentContainer(&kSelf, 0, 0, 50, 50, NO_HANDLE);
        pkInner->SetFragmentName(Zov_String("Self"));
        m_kFiles.m_kFiles["Self.xml"] = DialogFile(kSelf);
    }
    CTraceCapture kTrace;
    m_pkContainer->SetFragmentName(Zov_String("Self"));
    Draw();
    // The file is read once: the container inside it, read with it, refuses
    // to load the file that is being loaded.
    EXPECT_EQ(m_pkRoot->m_uiCalls, 1u);
    EXPECT_EQ(TraceCount(kTrace, cpcRecursion), 1u);
    CGUICompositeObject* pkLoaded = dynamic_cast<CGUICompositeObject*>(m_pkContainer->GetContainedFragment());
    ASSERT_NE(pkLoaded, nullptr);
    CGUIFragmentContainer* pkInner = dynamic_cast<CGUIFragmentContainer*>(pkLoaded->GetChild(0));
    ASSERT_NE(pkInner, nullptr);
    EXPECT_EQ(pkInner->GetContainedFragment(), nullptr);

    // Files that include each other in a ring longer than the nesting limit
    // end at the limit.
    for (unsigned int i = 0; i < 12; ++i)
    {
        CGUICompositeObject kLink(nullptr, 0, 0, 100, 100, NO_HANDLE);
        CGUIFragmentContainer* pkNext = new CGUIFragmentContainer(&kLink, 0, 0, 50, 50, NO_HANDLE);
        pkNext->SetFragmentName(Zov_String(("Ring" + std::to_string((i + 1) % 12)).c_str()));
        m_kFiles.m_kFiles["Ring" + std::to_string(i) + ".xml"] = DialogFile(kLink);
    }
    m_pkRoot->m_uiCalls = 0;
    m_pkContainer->SetFragmentName(Zov_String("Ring0"));
    m_pkContainer->RemoveAllChildren();
    Draw();
    EXPECT_EQ(m_pkRoot->m_uiCalls, CGUIFragmentContainer::MAX_NESTING);
    EXPECT_EQ(TraceCount(kTrace, cpcRecursion), 2u);
}

TEST_F(FragmentTest, StreamRoundTripsAndReadingReplacesTheChildrenWithAFreshFragment)
{
    CGUIFragmentContainer kEmpty(nullptr, 1, 2, 30, 40, Handle(5));
    kEmpty.SetFragmentName(Zov_String("Missing"));
    RoundTripAllForms(kEmpty, [](const CGUIFragmentContainer&, CGUIFragmentContainer& rkLoaded) {
        EXPECT_EQ(ToStd(rkLoaded.GetFragmentName()), "Missing");
        EXPECT_FALSE(rkLoaded.GetAutoSize());
        EXPECT_EQ(rkLoaded.GetContainedFragment(), nullptr);
    });

    // Written with its fragment as a child; read, the child read goes and
    // the fragment is loaded anew.
    m_pkContainer->SetAutoSize(true);
    m_pkContainer->SetFragmentName(Zov_String("Frag"));
    Draw();
    ASSERT_NE(m_pkContainer->GetContainedFragment(), nullptr);
    const std::string kXML = WriteXML(*m_pkContainer);
    m_pkRoot->m_uiCalls = 0;
    std::unique_ptr<CGUIFragmentContainer> pkRead = ReadXML(kXML, &LoadControl<CGUIFragmentContainer>);
    ASSERT_TRUE(pkRead);
    EXPECT_EQ(m_pkRoot->m_uiCalls, 1u);
    ASSERT_EQ(pkRead->GetNumberOfChildren(), 1u);
    EXPECT_EQ(pkRead->GetChild(0), pkRead->GetContainedFragment());
    EXPECT_TRUE(pkRead->GetAutoSize());
    EXPECT_EQ(WriteXML(*pkRead), kXML);

    ExpectVersionRefused(WithClassVersion(kXML, 2), &LoadControl<CGUIFragmentContainer>,
                         VersionRefusedTrace("GUIFragmentContainer", 1, 2));
    CutObjectAfterEveryElement(kEmpty);
}

/// A plane that records where it is drawn, its size and its alpha values.
class CSnapshotPlane : public CRecordingBitmapPlane
{
public:
    using CRecordingBitmapPlane::CRecordingBitmapPlane;
    void SetAlphaValues(unsigned char a, unsigned char b, unsigned char c, unsigned char d) override
    {
        m_kAlpha = Call("", +a, +b, +c, +d).substr(1);
    }
    void DoDraw() override
    {
        m_kDrawn.push_back(Call("PlaneDraw", GetID(), GetXPos2D(), GetYPos2D(), GetWidth(), GetHeight(), m_kAlpha));
    }
    std::vector<std::string> m_kDrawn;
    std::string m_kAlpha;
};

class CSnapshotGfxWrap : public CRecordingGfxWrap
{
public:
    CGUIBitmapPlane* CreateGfxDependentBitmap(unsigned int uiID, const CGUIObject& rkParent, const float& vWidth,
                                              const float& vHeight) override
    {
        m_pkPlane = new CSnapshotPlane(uiID, rkParent, vWidth, vHeight, nullptr);
        return m_pkPlane;
    }
    CSnapshotPlane* m_pkPlane = nullptr;
};

TEST(FragmentSnapshot, DrawsThroughThePlaneReloadsEachTimeAndShowsTheName)
{
    CGUITestScope<CSnapshotGfxWrap> kScope;
    CSnapshotGfxWrap& rkGfx = kScope.Gfx();
    CFragmentRoot* pkRoot = new CFragmentRoot();
    std::unique_ptr<CFragmentRoot> kRoot(pkRoot);
    pkRoot->m_bSnapshot = true;
    CGUIFragmentContainer* pkContainer = new CGUIFragmentContainer(pkRoot, 100, 50, 400, 300, Handle(4));
    pkContainer->SetAlpha(200);
    pkContainer->SetAutoSize(true);
    pkContainer->SetFragmentName(Zov_String("Snap"));
    auto Draw = [&] {
        pkRoot->UpdateInvalidation();
        rkGfx.SetInvalidatedRect(CGUIRect(0, 0, 800, 480));
        pkRoot->HandleDraw(CGUIRect(0, 0, 800, 480));
    };

    // Plane 0: nothing drawn but a debug line.
    {
        CTraceCapture kTrace;
        Draw();
        EXPECT_TRUE(kTrace.Contains("DEBUG: CGUIFragmentContainer::DoDraw: bitmapplane not set.\n"));
    }
    ASSERT_NE(pkContainer->GetContainedFragment(), nullptr);
    EXPECT_TRUE(pkContainer->IsSnapshot());
    EXPECT_EQ(pkContainer->GetNumberOfChildren(), 0u) << "a snapshot stays outside the tree";
    EXPECT_EQ(pkContainer->GetWidth(), 300);

    pkRoot->m_uiPlane = rkGfx.CreateBitmapPlane(*pkRoot, 10, 10);
    CSnapshotPlane* pkPlane = rkGfx.m_pkPlane;
    pkPlane->SetPos2D(7, 8);
    const unsigned int uiCallsBefore = pkRoot->m_uiCalls;
    rkGfx.ClearRecords();
    Draw();
    EXPECT_EQ(pkRoot->m_uiCalls, uiCallsBefore + 1) << "loaded again for a fresh snapshot";
    EXPECT_EQ(pkPlane->m_kDrawn,
              std::vector<std::string>{Call("PlaneDraw", pkRoot->m_uiPlane, "100 49.5 300 200 200 200 200 200")});
    EXPECT_EQ(pkPlane->GetXPos2D(), 7);
    EXPECT_EQ(pkPlane->GetYPos2D(), 8);
    // The name over it, centred: "Snap" is 32 x 12 in the fixed metric.
    // Alpha 64 at the container's alpha of 200: 50.
    const std::vector<std::string> kFilled = rkGfx.StyledStartingWith("FilledRect");
    ASSERT_EQ(kFilled.size(), 1u);
    EXPECT_EQ(kFilled[0].substr(0, kFilled[0].find(" clip")), "FilledRect 224 134 276 166 200");
    EXPECT_NE(kFilled[0].find("color=0x32FFFFFF"), std::string::npos) << kFilled[0];
    EXPECT_EQ(kScope.Fnt().m_kCalls.back(), "Text 234 144 Snap");
    rkGfx.DeleteBitmapPlane(pkRoot->m_uiPlane);
    kRoot->RemoveAllChildren();
}

} // namespace
