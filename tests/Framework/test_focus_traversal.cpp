// Focus traversal: forwards and backwards through the logical order (wrap at
// the root, cyclic and stop-focus composites, the loop guard) and the
// four-way search (sectors with their diagonals, explicit neighbour chains,
// the nearest candidate and equal distances, a dialog file whose objects lie
// far away or have non-finite geometry).
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "GUI.h"
#include "GUIFactoryManager.h"
#include "GUIInputTestSupport.h"
#include "GUIStandardFactory.h"
#include "GUIStreamReaderXML.h"
#include "TestDataDir.h"
#include "TraceCapture.h"
#include "Zov_MemoryFile.h"

using TestSupport::CInputTestEnv;
using TestSupport::CProbe;
using TestSupport::Key;

namespace
{

/// Plain focussable objects and (unfocussable) composites, by name.
class FocusTraversal : public ::testing::Test
{
protected:
    CGUIObject* Leaf(CGUICompositeObject* pkParent, const std::string& kName, float x = 0, float y = 0, int iID = 0)
    {
        CProbe* pkObject = new CProbe(pkParent ? pkParent : &m_kEnv.Root(), kName, x, y, 10, 10, nullptr, iID);
        pkObject->m_bHandled = false;  // keys fall through to the focus search
        m_kNames[pkObject] = kName;
        return pkObject;
    }
    CGUICompositeObject* Panel(CGUICompositeObject* pkParent, const std::string& kName)
    {
        CGUICompositeObject* pkPanel =
            new CGUICompositeObject(pkParent ? pkParent : &m_kEnv.Root(), 0, 0, 400, 300, static_cast<ObjectHandle_t>(0));
        m_kNames[pkPanel] = kName;
        return pkPanel;
    }
    std::string Focus() const
    {
        const CGUIObject* pkFocus = const_cast<CInputTestEnv&>(m_kEnv).Handler().GetFocussedObject();
        auto it = m_kNames.find(pkFocus);
        return pkFocus == nullptr ? "none" : (it == m_kNames.end() ? "?" : it->second);
    }
    CGUIObject* Focussed() { return m_kEnv.Handler().GetFocussedObject(); }
    /// Moves the focus forwards (backwards) n times and names each stop.
    std::string Walk(int n, bool bForward = true)
    {
        std::string kStops;
        for (int i = 0; i < n; ++i)
        {
            if (bForward)
                Focussed()->FocusNext(nullptr, false);
            else
                Focussed()->FocusPrevious(nullptr, false);
            kStops += (kStops.empty() ? "" : " ") + Focus();
        }
        return kStops;
    }

    CInputTestEnv m_kEnv;
    std::map<const CGUIObject*, std::string> m_kNames;
};

/// A focussed object that keeps the focus for the first n requests.
class CClaimingProbe : public CProbe
{
public:
    using CProbe::CProbe;
    bool ClaimFocus() override { return m_iClaims-- > 0; }
    int m_iClaims = 0;
};

} // namespace

TEST_F(FocusTraversal, RootWrapsToItsFirstChildInBothDirections)
{
    CGUIObject* pkA = Leaf(nullptr, "A");
    Leaf(nullptr, "B");
    CGUIObject* pkC = Leaf(nullptr, "C");
    ASSERT_TRUE(pkC->RequestFocus());
    EXPECT_EQ("A B C A", Walk(4));
    ASSERT_TRUE(pkA->RequestFocus());
    EXPECT_EQ("C B A", Walk(3, false));
}

TEST_F(FocusTraversal, ContainersAreEnteredAndLeftAndOnlyTheButtonsAreVisited)
{
    CGUICompositeObject* pkP1 = Panel(nullptr, "P1");
    CGUIObject* pkA = Leaf(pkP1, "A");
    Leaf(pkP1, "B");
    Leaf(nullptr, "C");
    CGUICompositeObject* pkP2 = Panel(nullptr, "P2");
    CGUICompositeObject* pkP3 = Panel(pkP2, "P3");
    Leaf(pkP3, "D");
    Panel(pkP2, "Empty");
    ASSERT_TRUE(pkA->RequestFocus());
    EXPECT_EQ("B C D A", Walk(4));
    EXPECT_EQ("D C B A", Walk(4, false));
    // A composite made focussable is offered the focus when the traversal
    // leaves it upwards.
    pkP1->SetFocussable(true);
    ASSERT_TRUE(pkA->RequestFocus());
    EXPECT_EQ("B P1 A", Walk(3)) << "a focussed composite passes the focus into its children";
}

TEST_F(FocusTraversal, CyclicCompositeKeepsTheFocusInsideAndStopFocusKeepsItAtTheObject)
{
    Leaf(nullptr, "X");
    CGUICompositeObject* pkCyclic = Panel(nullptr, "Cyc");
    pkCyclic->SetCyclicFocus(true);
    CGUIObject* pkA = Leaf(pkCyclic, "A");
    Leaf(pkCyclic, "B");
    CGUIObject* pkY = Leaf(nullptr, "Y");
    ASSERT_TRUE(pkA->RequestFocus());
    EXPECT_EQ("B A B", Walk(3));
    EXPECT_EQ("A B A", Walk(3, false));

    pkY->SetStopFocus(true);
    ASSERT_TRUE(pkY->RequestFocus());
    EXPECT_FALSE(pkY->FocusNext(nullptr, false));
    EXPECT_EQ("Y", Focus());

    // A stop-focus composite ends the traversal at its last child.
    CGUICompositeObject* pkStop = Panel(nullptr, "Stop");
    pkStop->SetStopFocus(true);
    Leaf(pkStop, "S1");
    CGUIObject* pkS2 = Leaf(pkStop, "S2");
    ASSERT_TRUE(pkS2->RequestFocus());
    EXPECT_FALSE(pkS2->FocusNext(nullptr, false));
    EXPECT_EQ("S2", Focus());
}

TEST_F(FocusTraversal, WithoutFocusTheRootFocussesAnyAndMisuseIsTraced)
{
    Leaf(nullptr, "A");
    CGUIObject* pkB = Leaf(nullptr, "B");
    EXPECT_EQ("none", Focus());
    EXPECT_TRUE(pkB->FocusNext(nullptr, false));
    EXPECT_EQ("A", Focus());
    TestSupport::CTraceCapture kTrace;
    EXPECT_FALSE(pkB->FocusNext(nullptr, false));
    EXPECT_TRUE(kTrace.Contains("CGUIObject::FocusNext: Warning, called with default parameters on unfocussed "
                                "object. This offences against our calling convention.\n"));
    EXPECT_FALSE(m_kEnv.Root().FocusNext(&m_kEnv.Root(), true));
    EXPECT_TRUE(kTrace.Contains("CGUICompositeObject::FocusNext: Panic, pRefObj is not a child of current object.\n"));
}

TEST_F(FocusTraversal, LoopGuardEndsATraversalWithNothingToFocusVisitingEachCandidateOnce)
{
    CGUIObject* pkA = Leaf(nullptr, "A", 0, 0, 1);
    CGUIObject* pkB = Leaf(nullptr, "B", 0, 0, 2);
    CGUICompositeObject* pkPanel = Panel(nullptr, "P");
    CGUIObject* pkC = Leaf(pkPanel, "C", 0, 0, 3);
    ASSERT_TRUE(pkA->RequestFocus());
    pkB->SetDisabled(true);
    pkC->SetDisabled(true);
    TestSupport::CTraceCapture kTrace;
    EXPECT_FALSE(pkA->FocusNext(nullptr, false));
    EXPECT_EQ("A", Focus());
    std::map<std::string, int> kRequests;
    for (const std::string& rkLine : kTrace.m_kLines)
    {
        const std::size_t uiAt = rkLine.find("Calling RequestFocus() on object #");
        if (uiAt != std::string::npos) ++kRequests[rkLine.substr(uiAt)];
    }
    ASSERT_FALSE(kRequests.empty());
    for (const auto& rkRequest : kRequests)
    {
        EXPECT_EQ(1, rkRequest.second) << rkRequest.first;
    }
    EXPECT_TRUE(kTrace.Contains("CGUIObject::FocusNextDown: Calling RequestFocus() on object #2 ("));
}

TEST_F(FocusTraversal, FourWaySectorsIncludeTheirDiagonalsAsDefined)
{
    // The focussed object's centre is at (205, 155); dy is positive upwards.
    CGUIObject* pkF = Leaf(nullptr, "F", 200, 150);
    ASSERT_TRUE(pkF->RequestFocus());
    const struct
    {
        float dx, dy;
        const char* pcSectors;  // L R U D
    } akCases[] = {
        {-50, 0, "L"},  {50, 0, "R"},   {0, 50, "U"},   {0, -50, "D"},  {-50, 50, "L"},
        {-50, -50, "D"}, {50, 50, "U"}, {50, -50, "R"}, {-50, 49, "L"}, {-49, 50, "U"},
    };
    for (const auto& rkCase : akCases)
    {
        CGUIObject* pkC = Leaf(nullptr, "C", 200 + rkCase.dx, 150 - rkCase.dy);
        std::string kSectors;
        const char* apcNames[] = {"L", "R", "U", "D"};
        for (int i = 0; i < 4; ++i)
        {
            if (pkC->IsInSector(static_cast<CGUIObject::FourWayFocus_t>(i))) kSectors += apcNames[i];
        }
        EXPECT_EQ(rkCase.pcSectors, kSectors) << rkCase.dx << "," << rkCase.dy;
        delete pkC;
    }
}

TEST_F(FocusTraversal, ArrowKeysFocusTheNearestObjectInTheSectorWithinTheStopFocusScope)
{
    CGUIObject* pkF = Leaf(nullptr, "F", 100, 100);
    Leaf(nullptr, "Far", 300, 100);
    Leaf(nullptr, "Near", 160, 110);
    Leaf(nullptr, "Up", 100, 20);
    ASSERT_TRUE(pkF->RequestFocus());
    m_kEnv.Feed(Key(ET_KEYDOWN, GK_RIGHT));
    EXPECT_EQ("Near", Focus());
    m_kEnv.Feed(Key(ET_KEYDOWN, GK_RIGHT));
    EXPECT_EQ("Far", Focus());
    m_kEnv.Feed(Key(ET_KEYDOWN, GK_LEFT));
    EXPECT_EQ("Near", Focus());
    m_kEnv.Feed(Key(ET_KEYDOWN, GK_DOWN));
    EXPECT_EQ("Near", Focus()) << "nothing below";

    // Inside a stop-focus container only its own children are candidates.
    CGUICompositeObject* pkScope = Panel(nullptr, "Scope");
    pkScope->SetStopFocus(true);
    CGUIObject* pkS1 = Leaf(pkScope, "S1", 100, 200);
    Leaf(pkScope, "S2", 250, 200);
    Leaf(nullptr, "Out", 140, 200);
    ASSERT_TRUE(pkS1->RequestFocus());
    m_kEnv.Feed(Key(ET_KEYDOWN, GK_RIGHT));
    EXPECT_EQ("S2", Focus());
}

TEST_F(FocusTraversal, ExplicitNeighbourChainsComeFirstAndLoopsFallThroughToGeometry)
{
    CGUIObject* pkF = Leaf(nullptr, "F", 100, 100, 1);
    CGUIObject* pkN1 = Leaf(nullptr, "N1", 0, 250, 2);
    CGUIObject* pkN2 = Leaf(nullptr, "N2", 300, 250, 3);
    Leaf(nullptr, "Geo", 150, 100, 4);
    pkF->SetNeighborRightID(static_cast<ObjectHandle_t>(2));
    pkN1->SetNeighborRightID(static_cast<ObjectHandle_t>(3));
    pkN1->SetDisabled(true);
    ASSERT_TRUE(pkF->RequestFocus());
    m_kEnv.Root().FourWayFocusNext(CGUIObject::FOCUS_RIGHT);
    EXPECT_EQ("N2", Focus()) << "the disabled neighbour passes on to its own neighbour";

    // N1 and N2 name each other and neither takes the focus: the geometric
    // search decides.
    pkN2->SetDisabled(true);
    pkN2->SetNeighborRightID(static_cast<ObjectHandle_t>(2));
    ASSERT_TRUE(pkF->RequestFocus());
    m_kEnv.Root().FourWayFocusNext(CGUIObject::FOCUS_RIGHT);
    EXPECT_EQ("Geo", Focus());
}

TEST_F(FocusTraversal, AmongEqualDistancesTheLastOfferedIsTriedFirstThenTheOthers)
{
    CClaimingProbe* pkF = new CClaimingProbe(&m_kEnv.Root(), "F", 100, 100, 10, 10, nullptr, 0);
    m_kNames[pkF] = "F";
    Leaf(nullptr, "E1", 150, 90);
    Leaf(nullptr, "E2", 150, 110);
    Leaf(nullptr, "Farther", 170, 100);
    ASSERT_TRUE(pkF->RequestFocus());
    pkF->m_iClaims = 0;
    m_kEnv.Root().FourWayFocusNext(CGUIObject::FOCUS_RIGHT);
    EXPECT_EQ("E2", Focus());

    ASSERT_TRUE(pkF->RequestFocus());
    pkF->m_iClaims = 1;  // E2 is refused once: E1 at the same distance is next
    m_kEnv.Root().FourWayFocusNext(CGUIObject::FOCUS_RIGHT);
    EXPECT_EQ("E1", Focus());

    ASSERT_TRUE(pkF->RequestFocus());
    pkF->m_iClaims = 100;  // every candidate refused: the search ends
    m_kEnv.Root().FourWayFocusNext(CGUIObject::FOCUS_RIGHT);
    EXPECT_EQ("F", Focus());
}

TEST_F(FocusTraversal, FourWaySearchOverADialogFileWithFarAndNonFiniteGeometry)
{
    // Beside F at (0, 0): "Far" 59990 pixels to the right (its squared
    // distance does not fit an int), "Farther" at 200000 and "Huge" at 1e30
    // (beyond the 32-bit distance), and an object whose XPos is nan, Width
    // inf and Height -inf, at YPos 20.
    std::ifstream kIn(std::string(OndrivelTestDataDir()) + "/hostile/far_and_nan_objects.xml", std::ios::binary);
    std::string kText((std::istreambuf_iterator<char>(kIn)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(kText.empty());
    Zov_MemoryFile kFile(&kText[0], static_cast<Zov_UInt>(kText.size()), FS_READACCESS);
    CGUIFactoryManager& rkFactories = CGUIComponentManager::GetInstance().GetFactoryManager();
    rkFactories.AddUserFactory(new CGUIStandardFactory(), true);
    TestSupport::CTraceCapture kTrace;
    CGUIObject* pkDialog = nullptr;
    {
        CGUIStreamReaderXML kReader;
        pkDialog = rkFactories.LoadDialogFromFile(&kFile);
    }
    ASSERT_NE(nullptr, pkDialog);
    m_kEnv.Root().AddObject(pkDialog);
    m_kEnv.Layout();
    const char* apcNames[] = {"F", "Far", "Farther", "Huge", "Unsized"};
    for (int i = 0; i < 5; ++i)
    {
        m_kNames[m_kEnv.Root().GetObjectByID(static_cast<ObjectHandle_t>(i + 2), false)] = apcNames[i];
    }

    // Non-finite geometry is set to 0 with a warning when the object is read.
    const CGUIObject* pkUnsized = m_kEnv.Root().GetObjectByID(static_cast<ObjectHandle_t>(6), false);
    ASSERT_NE(nullptr, pkUnsized);
    EXPECT_EQ(CGUIRect(0, 20, 0, 20), pkUnsized->GetRelRect());
    for (const char* pcTag : {"XPos", "Width", "Height"})
    {
        EXPECT_TRUE(kTrace.Contains(std::string("WARNING: CGUIObject::ReadFromStream: ") + pcTag +
                                    " of object #6 is not a finite number; set to 0.\n"))
            << pcTag;
    }
    EXPECT_FALSE(kTrace.Contains("YPos of object #6"));

    ASSERT_TRUE(m_kEnv.Root().GetObjectByID(static_cast<ObjectHandle_t>(2), false)->RequestFocus());
    m_kEnv.Feed(Key(ET_KEYDOWN, GK_LEFT));
    EXPECT_EQ("F", Focus()) << "nothing to the left";
    m_kEnv.Feed(Key(ET_KEYDOWN, GK_RIGHT));
    EXPECT_EQ("Far", Focus());
    // Beyond 65535 pixels every distance counts as the farthest: of equal
    // distances the last offered is taken.
    m_kEnv.Feed(Key(ET_KEYDOWN, GK_RIGHT));
    EXPECT_EQ("Huge", Focus());
    m_kEnv.Feed(Key(ET_KEYDOWN, GK_RIGHT));
    EXPECT_EQ("Huge", Focus());

    // The object read with non-finite geometry now lies below F like any other.
    ASSERT_TRUE(m_kEnv.Root().GetObjectByID(static_cast<ObjectHandle_t>(2), false)->RequestFocus());
    m_kEnv.Feed(Key(ET_KEYDOWN, GK_DOWN));
    EXPECT_EQ("Unsized", Focus());
}
