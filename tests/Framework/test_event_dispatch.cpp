// Event handler: clicks, the drag threshold, double and long clicks on the
// virtual clock, keys, the wheel, modal dialogs, the focus queue,
// objects that destroy themselves inside their handlers, and pointer
// coordinates at the limits of the int range. Input is scripted
// through the test media and one main-loop iteration per event.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "GUIInputTestSupport.h"
#include "GUIPlaybackInput.h"
#include "TestDataDir.h"
#include "TraceCapture.h"
#include "Zov_MemoryFile.h"

using TestSupport::CInputTestEnv;
using TestSupport::CProbe;
using TestSupport::CProbeComposite;
using TestSupport::Key;
using TestSupport::Mouse;

namespace
{

// Lines written by the probes in call order, such as "A:Click 20,30".
typedef std::vector<std::string> Journal;

/// The journal without focus notices.
Journal NoFocus(const Journal& rkJournal)
{
    // Any line that contains "Focus" anywhere is dropped, so both "A:GetFocus" and "A:LoseFocus"
    // go.
    Journal kResult;
    for (const std::string& rkLine : rkJournal)
    {
        if (rkLine.find("Focus") == std::string::npos) kResult.push_back(rkLine);
    }
    return kResult;
}

/// The journal lines that start with kPrefix.
Journal Only(const Journal& rkJournal, const std::string& kPrefix)
{
    Journal kResult;
    for (const std::string& rkLine : rkJournal)
    {
        // compare on the first kPrefix.size() characters is a prefix test. A line shorter than the
        // prefix compares unequal and is dropped.
        if (rkLine.compare(0, kPrefix.size(), kPrefix) == 0) kResult.push_back(rkLine);
    }
    return kResult;
}

/// A root of 400 x 300 with a large button A (0,0 200x200) and a small
/// button B (250,0 50x50), both journalling.
class EventDispatch : public ::testing::Test
{
protected:
    // Both probes are created as children of the root with handles 1 and 2. Layout runs once,
    // after both exist.
    EventDispatch()
        : m_pkA(new CProbe(&m_kEnv.Root(), "A", 0, 0, 200, 200, &m_kJournal, 1)),
          m_pkB(new CProbe(&m_kEnv.Root(), "B", 250, 0, 50, 50, &m_kJournal, 2))
    {
        m_kEnv.Layout();
    }
    // Keeps every line that contains "Click", so DoubleClick and LongClick lines stay as well.
    Journal Filter() const
    {
        Journal kResult;
        for (const std::string& rkLine : m_kJournal)
        {
            if (rkLine.find("Click") != std::string::npos) kResult.push_back(rkLine);
        }
        return kResult;
    }

    // The declaration order matters: the constructor's initialisers use m_kEnv and m_kJournal, so
    // both must be declared before the probe pointers.
    CInputTestEnv m_kEnv;
    Journal m_kJournal;
    CProbe* m_pkA;
    CProbe* m_pkB;
};

} // namespace

TEST_F(EventDispatch, PressAndReleaseOnAButtonClicksIt)
{
    // Click feeds a press and a release at the same point.
    m_kEnv.Click(20, 30);
    // Every press on a draggable object also ends with a drag end.
    EXPECT_EQ((Journal{"A:ButtonDown 20,30", "A:ButtonUp 20,30", "A:Click 20,30", "A:DragEnd 20,30"}),
              NoFocus(m_kJournal));
    // After the release, the focus stays on A while the pressed object and the left-button state
    // are cleared.
    EXPECT_EQ(m_pkA, m_kEnv.Handler().GetFocussedObject()) << "a press focusses the clickable object";
    EXPECT_EQ(nullptr, m_kEnv.Handler().GetPressedObject());
    EXPECT_FALSE(m_kEnv.Handler().IsLeftMouseButtonPressed());
}

TEST_F(EventDispatch, MovingByTheDragThresholdDragsInsteadOfClickingUnlessLegacy)
{
    m_kEnv.Feed(Mouse(ET_LBUTTONDOWN, 50, 50));
    m_kEnv.Feed(Mouse(ET_MOUSEMOVE, 70, 50));
    // Each Drag entry carries the move from the previous point: 70 − 50 = 20, then 100 − 70 = 30.
    // Drags are reported even before the threshold is passed.
    m_kEnv.Feed(Mouse(ET_MOUSEMOVE, 100, 50));  // 50 pixels from the press: a drag
    m_kEnv.Feed(Mouse(ET_LBUTTONUP, 100, 50));
    EXPECT_EQ((Journal{"A:ButtonDown 50,50", "A:Drag 20,0", "A:Drag 30,0", "A:ButtonUp 100,50", "A:DragEnd 100,50"}),
              NoFocus(m_kJournal));

    // Below the threshold (39 pixels) a release still clicks.
    m_kJournal.clear();
    // A full second passes between tries, so a second press never falls inside the 300 ms
    // double-click window.
    m_kEnv.Advance(1000);
    m_kEnv.Feed(Mouse(ET_LBUTTONDOWN, 50, 50));
    m_kEnv.Feed(Mouse(ET_MOUSEMOVE, 89, 50));
    m_kEnv.Feed(Mouse(ET_LBUTTONUP, 89, 50));
    EXPECT_EQ(1u, Only(m_kJournal, "A:Click").size());

    m_kJournal.clear();
    m_kEnv.Advance(1000);
    // In legacy mode the same 50-pixel move still ends in a click.
    m_kEnv.Handler().SetLegacyBehaviour(true);
    m_kEnv.Feed(Mouse(ET_LBUTTONDOWN, 50, 50));
    m_kEnv.Feed(Mouse(ET_MOUSEMOVE, 100, 50));
    m_kEnv.Feed(Mouse(ET_LBUTTONUP, 100, 50));
    EXPECT_EQ(1u, Only(m_kJournal, "A:Click").size());
}

TEST_F(EventDispatch, LeavingThePressedButtonUnpressesItAndComingBackPressesAgain)
{
    // (240, 20) lies between A, which ends at x 200, and B, which starts at x 250, so this press
    // and release hit neither button.
    m_kEnv.Feed(Mouse(ET_LBUTTONDOWN, 240, 20 + 0 * 10));
    m_kJournal.clear();
    m_kEnv.Feed(Mouse(ET_LBUTTONUP, 240, 20));
    m_kEnv.Advance(1000);

    m_kEnv.Feed(Mouse(ET_LBUTTONDOWN, 270, 45));
    EXPECT_EQ(m_pkB, m_kEnv.Handler().GetPressedObject());
    // y 55 is below B's bottom edge at 50. The pointer is only 10 pixels from the press, so B is
    // unpressed without a drag starting.
    m_kEnv.Feed(Mouse(ET_MOUSEMOVE, 270, 55));  // outside B, within the drag threshold
    EXPECT_EQ(nullptr, m_kEnv.Handler().GetPressedObject());
    m_kEnv.Feed(Mouse(ET_MOUSEMOVE, 270, 40));
    EXPECT_EQ(m_pkB, m_kEnv.Handler().GetPressedObject());
    m_kEnv.Feed(Mouse(ET_LBUTTONUP, 270, 40));
    EXPECT_EQ((Journal{"B:Click 270,40"}), Only(m_kJournal, "B:Click"));
}

TEST_F(EventDispatch, DoubleClickWithinThreeHundredMillisecondsOnTheSameObject)
{
    m_kEnv.Click(10, 10);
    // The second click comes 299 ms after the first. The journal shows the first Click, then the
    // DoubleClick, then the second Click.
    m_kEnv.Advance(299);
    m_kEnv.Click(10, 10);
    EXPECT_EQ((Journal{"A:Click 10,10", "A:DoubleClick 10,10", "A:Click 10,10"}), Filter());

    m_kJournal.clear();
    // 300 ms is already outside the window.
    m_kEnv.Advance(300);
    m_kEnv.Click(10, 10);
    EXPECT_EQ((Journal{"A:Click 10,10"}), Filter()) << "300 ms later: a single click";

    m_kJournal.clear();
    m_kEnv.Advance(10);
    // Only 10 ms later, but a click on another object is not a double click.
    m_kEnv.Click(260, 10);
    EXPECT_EQ((Journal{"B:Click 260,10"}), Filter()) << "another object: a single click";
}

TEST_F(EventDispatch, HoldingStillForOneSecondLongClicksOnceWithoutFurtherInput)
{
    m_kEnv.Feed(Mouse(ET_LBUTTONDOWN, 30, 30));
    // Right after the press, the idle time equals the one-second long-click delay.
    EXPECT_EQ(1000u, m_kEnv.Handler().GetIdleTime());
    m_kEnv.Advance(400);
    // After 400 ms, 1000 − 400 = 600 ms remain.
    EXPECT_EQ(600u, m_kEnv.Handler().GetIdleTime()) << "the loop sleeps only until the long click is due";
    m_kEnv.Idle();
    EXPECT_TRUE(Only(m_kJournal, "A:LongClick").empty());
    m_kEnv.Advance(600);
    EXPECT_EQ(0u, m_kEnv.Handler().GetIdleTime());
    m_kEnv.Idle();
    // Five more seconds of holding give no second long click.
    m_kEnv.Advance(5000);
    m_kEnv.Idle();
    EXPECT_EQ((Journal{"A:LongClick 30,30"}), Only(m_kJournal, "A:LongClick"));
    EXPECT_EQ(1000u, m_kEnv.Handler().GetIdleTime());
    m_kEnv.Feed(Mouse(ET_LBUTTONUP, 30, 30));

    // Moved 40 pixels away before the time is up: no long click.
    m_kJournal.clear();
    m_kEnv.Feed(Mouse(ET_LBUTTONDOWN, 30, 30));
    // A move of 40 pixels, from 30 to 70, cancels the pending long click.
    m_kEnv.Feed(Mouse(ET_MOUSEMOVE, 70, 30));
    m_kEnv.Advance(1000);
    m_kEnv.Idle();
    EXPECT_TRUE(Only(m_kJournal, "A:LongClick").empty());
}

TEST_F(EventDispatch, RightButtonActsAsASecondLeftButton)
{
    // Click is given the right-button event types instead of the default left ones.
    m_kEnv.Click(260, 20, ET_RBUTTONDOWN, ET_RBUTTONUP);
    EXPECT_EQ((Journal{"B:Click 260,20"}), Filter());
    EXPECT_FALSE(m_kEnv.Handler().IsRightMouseButtonPressed());
}

TEST_F(EventDispatch, SecondButtonDownWithoutReleaseIsDiscarded)
{
    TestSupport::CTraceCapture kTrace;
    m_kEnv.Feed(Mouse(ET_LBUTTONDOWN, 10, 10));
    m_kEnv.Feed(Mouse(ET_LBUTTONDOWN, 260, 10));
    // The second press, on B, is dropped, so A stays pressed.
    EXPECT_TRUE(kTrace.Contains("CGUIEventHandler: Detected consecutive ET_LBUTTONDOWN events. Discarding. \n"));
    EXPECT_EQ(m_pkA, m_kEnv.Handler().GetPressedObject());
}

TEST_F(EventDispatch, WheelModifiersMustEqualTheScrollModifiers)
{
    // Shift with Control is reported as a plain scroll, and only Shift alone is marked "mod". The
    // modifiers must match exactly, not merely contain the scroll modifiers.
    m_kEnv.Feed(Mouse(ET_MOUSEWHEEL, 10, 10, CGUIEvent::GKM_SHIFT | CGUIEvent::GKM_CONTROL, 3.0f));
    m_kEnv.Feed(Mouse(ET_MOUSEWHEEL, 10, 10, CGUIEvent::GKM_SHIFT, -2.0f));
    EXPECT_EQ((Journal{"A:Scroll 3", "A:Scroll -2 mod"}), Only(m_kJournal, "A:Scroll"));
}

TEST_F(EventDispatch, GesturesGoToTheObjectAtTheirFocusPoint)
{
    m_kEnv.Feed(new CGUIGestureEvent(ET_SCALE, 260, 10, 42.0f, 30.0f, 30.0f, 0));
    // (390, 290) lies inside the root but in no child, so no probe hears this gesture.
    m_kEnv.Feed(new CGUIGestureEvent(ET_SCALE, 390, 290, 7.0f, 5.0f, 5.0f, 0));  // nothing there
    EXPECT_EQ((Journal{"B:Scale 42"}), NoFocus(m_kJournal));
}

TEST_F(EventDispatch, HoverEnterLeaveAndMoveFollowThePointer)
{
    // Entering B first leaves A, so A:Leave comes before B:Enter.
    m_kEnv.Feed(Mouse(ET_MOUSEMOVE, 10, 10));
    m_kEnv.Feed(Mouse(ET_MOUSEMOVE, 260, 10));
    EXPECT_EQ((Journal{"A:Enter", "A:Move", "A:Leave", "B:Enter", "B:Move"}), NoFocus(m_kJournal));
    EXPECT_EQ(m_pkB, m_kEnv.Handler().GetHighlightedObject());
}

TEST_F(EventDispatch, KeysGoToTheFocusAndActionPressesAndClicksIt)
{
    ASSERT_TRUE(m_pkB->RequestFocus());
    m_kJournal.clear();
    // Unhandled probe results let the handler's own key handling run. That handling turns
    // GK_ACTION into a press and a click at (-1, -1), and GK_PAGEUP into Increase.
    m_pkB->m_bHandled = false;  // let the keys fall through to the built-in handling
    m_kEnv.Feed(Key(ET_KEYDOWN, GK_ACTION));
    EXPECT_EQ(m_pkB, m_kEnv.Handler().GetPressedObject());
    m_kEnv.Feed(Key(ET_KEYUP, GK_ACTION));
    EXPECT_EQ(nullptr, m_kEnv.Handler().GetPressedObject());
    m_kEnv.Feed(Key(ET_CHAR, GK_A, 'a'));
    m_kEnv.Feed(Key(ET_KEYDOWN, GK_PAGEUP));
    EXPECT_EQ((Journal{"B:KeyDown 1", "B:Click -1,-1", "B:KeyUp 1", "B:Char 97", "B:KeyDown 7", "B:Increase"}),
              Only(m_kJournal, "B:"));
    // Only key events were fed, so the handler records no mouse use.
    EXPECT_FALSE(m_kEnv.Handler().MouseWasUsed());
}

TEST_F(EventDispatch, ModalDialogHoldsTheInputAndExceptionsStayUsable)
{
    CProbeComposite* pkDialog = new CProbeComposite(&m_kEnv.Root(), "D", 300, 100, 100, 100, &m_kJournal, 10);
    CProbe* pkInside = new CProbe(pkDialog, "I", 10, 10, 50, 50, &m_kJournal, 11);
    CProbeComposite* pkToolbar = new CProbeComposite(&m_kEnv.Root(), "T", 0, 250, 400, 50, &m_kJournal, 20);
    CProbe* pkTool = new CProbe(pkToolbar, "X", 0, 0, 50, 50, &m_kJournal, 21);
    m_kEnv.Layout();
    ASSERT_TRUE(m_pkA->RequestFocus());
    m_kEnv.Feed(Mouse(ET_LBUTTONDOWN, 10, 10));
    ASSERT_EQ(m_pkA, m_kEnv.Handler().GetPressedObject());

    TestSupport::CTraceCapture kTrace;
    m_kEnv.Handler().SetModalDialog(pkDialog);
    EXPECT_EQ(pkDialog, m_kEnv.Handler().GetCurrentModalDialog());
    EXPECT_EQ(nullptr, m_kEnv.Handler().GetPressedObject());
    EXPECT_TRUE(kTrace.Contains("CGUIEventHandler::SetModalDialog: Forced de-pressing of old object.\n"));
    EXPECT_EQ(pkInside, m_kEnv.Handler().GetFocussedObject()) << "the focus moves into the dialog";
    m_kEnv.Feed(Mouse(ET_LBUTTONUP, 10, 10));

    m_kJournal.clear();
    m_kEnv.Advance(1000);
    // (260, 10) is on B, outside the dialog, so the click is swallowed.
    m_kEnv.Click(260, 10);  // outside: nothing pressed, nothing focussed, nothing clicked
    EXPECT_TRUE(Filter().empty());
    EXPECT_EQ(pkInside, m_kEnv.Handler().GetFocussedObject());
    m_kEnv.Advance(1000);
    m_kEnv.Click(320, 120);
    m_kEnv.Advance(1000);
    // The exception lets the toolbar's X, at (10, 260), receive clicks while the dialog is still
    // modal.
    m_kEnv.Handler().AddModalDialogException(pkToolbar);
    m_kEnv.Click(10, 260);
    EXPECT_EQ((Journal{"I:Click 320,120", "X:Click 10,260"}), Filter());

    // Destroying the modal dialog releases it; nothing points at it any more.
    delete pkDialog;
    EXPECT_EQ(nullptr, m_kEnv.Handler().GetCurrentModalDialog());
    m_kEnv.Advance(1000);
    m_kEnv.Click(260, 10);
    EXPECT_EQ((Journal{"B:Click 260,10"}), Only(Filter(), "B:"));
    (void)pkTool;
}

TEST_F(EventDispatch, NestedModalDialogsAndModalLoopSteps)
{
    CProbeComposite* pkOuter = new CProbeComposite(&m_kEnv.Root(), "O", 0, 200, 200, 100, &m_kJournal, 30);
    CProbe* pkOK = new CProbe(pkOuter, "OK", 0, 0, 50, 50, &m_kJournal, 31);
    CProbe* pkCancel = new CProbe(pkOuter, "C", 100, 0, 50, 50, &m_kJournal, 32);
    CProbeComposite* pkInner = new CProbeComposite(&m_kEnv.Root(), "N", 300, 200, 100, 100, &m_kJournal, 40);
    new CProbe(pkInner, "Y", 0, 0, 50, 50, &m_kJournal, 41);
    m_kEnv.Layout();
    CGUIEventHandler& rkHandler = m_kEnv.Handler();
    rkHandler.SetModalDialog(pkOuter);
    rkHandler.SetModalDialog(pkInner);
    // The inner dialog is now current. OK sits in the outer one and so counts as outside.
    EXPECT_FALSE(rkHandler.IsWithinModalDialogIfAny(pkOK)) << "only the innermost dialog counts";
    rkHandler.ReleaseModalDialog(pkInner);
    EXPECT_EQ(pkOuter, rkHandler.GetCurrentModalDialog());
    EXPECT_TRUE(rkHandler.IsObjModalDialog(pkOuter));
    EXPECT_FALSE(rkHandler.IsObjModalDialog(pkInner));
    TestSupport::CTraceCapture kTrace;
    // A second release of a dialog that is no longer modal only writes a trace.
    rkHandler.ReleaseModalDialog(pkInner);
    EXPECT_TRUE(kTrace.Contains("CGUIEventHandler::ReleaseModalDialog: Trying to release a non-modal dialog."));

    // One step of an application's modal loop per event.
    const ObjectHandle_t eOK = static_cast<ObjectHandle_t>(31);
    const ObjectHandle_t eCancel = static_cast<ObjectHandle_t>(32);
    const ObjectHandle_t eNone = static_cast<ObjectHandle_t>(0);
    std::unique_ptr<CGUIEvent> pkDown(Mouse(ET_LBUTTONDOWN, 110, 210));
    std::unique_ptr<CGUIEvent> pkUp(Mouse(ET_LBUTTONUP, 110, 210));
    // The press on C at (110, 210) answers eNone and leaves C pressed. The release then answers
    // C's handle.
    EXPECT_EQ(eNone, rkHandler.HandleModalEvents(pkDown.get(), eOK, eCancel, eNone));
    EXPECT_EQ(static_cast<CGUIObject*>(pkCancel), rkHandler.GetPressedObject());
    EXPECT_EQ(eCancel, rkHandler.HandleModalEvents(pkUp.get(), eOK, eCancel, eNone));
    // Escape on the focussed OK button answers Cancel.
    ASSERT_TRUE(pkOK->RequestFocus());
    pkOK->m_bHandled = false;
    pkOuter->m_bHandled = false;
    std::unique_ptr<CGUIEvent> pkEscape(Key(ET_KEYDOWN, GK_ESCAPE));
    EXPECT_EQ(eCancel, rkHandler.HandleModalEvents(pkEscape.get(), eOK, eCancel, eNone));
    std::unique_ptr<CGUIEvent> pkEscapeUp(Key(ET_KEYUP, GK_ESCAPE));
    // The Escape release on the focussed OK answers eOK. A null event answers eNone.
    EXPECT_EQ(eOK, rkHandler.HandleModalEvents(pkEscapeUp.get(), eOK, eCancel, eNone));
    EXPECT_EQ(eNone, rkHandler.HandleModalEvents(nullptr, eOK, eCancel, eNone));
    (void)pkCancel;
}

TEST_F(EventDispatch, FocusRequestsInsideFocusHandlersApplyInOrderAfterTheCurrentChange)
{
    CProbe* pkC = new CProbe(&m_kEnv.Root(), "C", 0, 250, 20, 20, &m_kJournal, 3);
    ASSERT_TRUE(m_pkA->RequestFocus());
    m_kJournal.clear();
    // B requests focus for C inside its own GetFocus. The request waits until B's change ends, so
    // the journal shows B gaining focus and then losing it to C.
    m_pkB->m_kAction = [&](const std::string& kCall) {
        if (kCall == "GetFocus") pkC->RequestFocus();
    };
    ASSERT_TRUE(m_pkB->RequestFocus());
    EXPECT_EQ((Journal{"A:LoseFocus", "B:GetFocus", "B:LoseFocus", "C:GetFocus"}), m_kJournal)
        << "the change to C waits until B's change is finished";
    EXPECT_EQ(pkC, m_kEnv.Handler().GetFocussedObject());
    EXPECT_EQ(m_pkB, m_kEnv.Handler().GetFormerlyFocussedObject());
}

TEST_F(EventDispatch, ObjectsDestroyedInsideTheirHandlersLeaveNoDanglingPointer)
{
    // A child of a journalling composite deletes itself in DoButtonDown: the
    // walk ends there, the composite hears nothing, and the release after it
    // finds nothing pressed or dragged.
    CProbeComposite* pkPanel = new CProbeComposite(&m_kEnv.Root(), "P", 0, 220, 200, 80, &m_kJournal, 50);
    CProbe* pkSelfish = new CProbe(pkPanel, "S", 0, 0, 50, 50, &m_kJournal, 51);
    m_kEnv.Layout();
    bool bDestroyed = false;
    pkSelfish->m_pbDestroyed = &bDestroyed;
    pkSelfish->m_bHandled = false;
    pkSelfish->m_kAction = [pkSelfish](const std::string& kCall) {
        // Matches "ButtonDown" at the start of each journalled call name.
        if (kCall.compare(0, 10, "ButtonDown") == 0) delete pkSelfish;
    };
    m_kEnv.Feed(Mouse(ET_LBUTTONDOWN, 10, 230));
    EXPECT_TRUE(bDestroyed);
    EXPECT_EQ((Journal{"S:ButtonDown 10,230"}), Only(NoFocus(m_kJournal), "S:"));
    EXPECT_TRUE(Only(NoFocus(m_kJournal), "P:").empty()) << "the walk ended with the destroyed object";
    CGUIEventHandler& rkHandler = m_kEnv.Handler();
    // Every pointer the handler kept to S must be null after S deletes itself.
    EXPECT_EQ(nullptr, rkHandler.GetPressedObject());
    EXPECT_EQ(nullptr, rkHandler.GetFocussedObject());
    EXPECT_EQ(nullptr, rkHandler.GetDraggedObject());
    EXPECT_EQ(nullptr, rkHandler.GetObjectUnderMousePointer());
    // The move and release after S is gone must not reach freed memory.
    m_kEnv.Feed(Mouse(ET_MOUSEMOVE, 60, 230));
    m_kEnv.Feed(Mouse(ET_LBUTTONUP, 60, 230));

    // A focussed, highlighted, pressed and modal object that goes in its
    // own click handler.
    CProbeComposite* pkDialog = new CProbeComposite(&m_kEnv.Root(), "D", 300, 100, 100, 100, &m_kJournal, 60);
    CProbe* pkClose = new CProbe(pkDialog, "K", 0, 0, 50, 50, &m_kJournal, 61);
    m_kEnv.Layout();
    rkHandler.SetModalDialog(pkDialog);
    // K deletes its own dialog from within its click handler, while K is focussed, highlighted,
    // pressed and inside the modal dialog.
    pkClose->m_kAction = [pkDialog](const std::string& kCall) {
        if (kCall.compare(0, 5, "Click") == 0) delete pkDialog;
    };
    m_kEnv.Advance(1000);
    m_kEnv.Feed(Mouse(ET_MOUSEMOVE, 310, 110));
    m_kEnv.Click(310, 110);
    EXPECT_EQ(nullptr, rkHandler.GetCurrentModalDialog());
    EXPECT_EQ(nullptr, rkHandler.GetHighlightedObject());
    EXPECT_NE(static_cast<CGUIObject*>(pkClose), rkHandler.GetFocussedObject());
    // The next events and the long-click check run on a clean state.
    m_kEnv.Feed(Mouse(ET_MOUSEMOVE, 20, 20));
    m_kEnv.Advance(2000);
    m_kEnv.Idle();
    m_kEnv.Click(20, 20);
    EXPECT_FALSE(Only(m_kJournal, "A:Click").empty());
}

TEST_F(EventDispatch, DisabledHandlingDeliversNothingAndProgrammaticClicksRestoreThePress)
{
    m_kEnv.Handler().SetDisableEventHandling(true);
    m_kEnv.Click(10, 10);
    EXPECT_TRUE(Filter().empty());
    m_kEnv.Handler().SetDisableEventHandling(false);

    m_kEnv.Feed(Mouse(ET_LBUTTONDOWN, 10, 10));
    m_kJournal.clear();
    // The click goes to B's visible centre: 250 + 50/2 = 275 and 0 + 50/2 = 25. The real press on
    // A is then restored.
    EXPECT_TRUE(m_kEnv.Handler().ExecuteClickHandler(m_pkB));
    EXPECT_EQ((Journal{"B:Click 275,25"}), m_kJournal) << "at the centre of the visible rectangle";
    EXPECT_EQ(m_pkA, m_kEnv.Handler().GetPressedObject());
    EXPECT_FALSE(m_kEnv.Handler().ExecuteClickHandler(nullptr));
}

namespace
{

/// Notes drags and clicks with their float arguments as they arrive (the
/// journalling probe would turn them into ints, which far values overflow).
class CFarProbe : public CGUIObject
{
public:
    // Covers (0, 0) to (200, 200) with handle 1. Each counting handler returns true while its
    // counter stays positive after the increment.
    CFarProbe(CGUICompositeObject* pkParent) : CGUIObject(pkParent, 0, 0, 200, 200, static_cast<ObjectHandle_t>(1)) {}
    bool DoDrag(const float& vDX, const float& vDY, const float&, const float&) override
    {
        m_kDrags.emplace_back(vDX, vDY);
        return true;
    }
    bool DoClick(const float&, const float&) override { return ++m_iClicks > 0; }
    bool DoLongClick(const float&, const float&) override { return ++m_iLongClicks > 0; }
    bool DoDragEnd(const float&, const float&) override { return ++m_iDragEnds > 0; }

    std::vector<std::pair<float, float>> m_kDrags;
    int m_iClicks = 0;
    int m_iLongClicks = 0;
    int m_iDragEnds = 0;
};

} // namespace

TEST(EventDispatchFarPointer, RecordedPointerAtTheIntLimitsDragsWithoutOverflow)
{
    // A recorded press at (100, 100), moves to x -2147483600 and then to
    // (2147483600, -2147483600), held for a second, released there.
    std::ifstream kIn(std::string(OndrivelTestDataDir()) + "/hostile/pointer_at_int_limits.dat", std::ios::binary);
    std::vector<unsigned char> kBytes((std::istreambuf_iterator<char>(kIn)), std::istreambuf_iterator<char>());
    // The recording must have its exact expected size before being parsed.
    ASSERT_EQ(72u, kBytes.size());
    Zov_MemoryFile kFile(kBytes.data(), static_cast<Zov_UInt>(kBytes.size()), FS_READACCESS);
    CGUIPlaybackInput::RecordList_t kRecords;
    Zov_String kError;
    ASSERT_TRUE(CGUIPlaybackInput::ReadRecords(kFile, kRecords, kError));

    CInputTestEnv kEnv;
    CFarProbe* pkProbe = new CFarProbe(&kEnv.Root());
    kEnv.Layout();
    for (ListNode<CGUIPlaybackInput::RecordedEvent>* pkNode = kRecords.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        // Every record must be a mouse event. Any other kind stops the test.
        const CGUIMouseEvent* pkEvent = dynamic_cast<const CGUIMouseEvent*>(pkNode->m_tValue.pkEvent);
        ASSERT_NE(nullptr, pkEvent);
        // Before the release, one second passes and an idle step runs, so the long-click check
        // runs with the pointer far from the press.
        if (pkEvent->GetType() == ET_LBUTTONUP)
        {
            kEnv.Advance(1000);
            kEnv.Idle();  // the long-click check measures from the press to the far pointer
        }
        // Each event is rebuilt with the recorded type, coordinates and button states, with no
        // modifiers and no wheel value.
        kEnv.Feed(new CGUIMouseEvent(pkEvent->GetType(), pkEvent->GetX(), pkEvent->GetY(),
                                     pkEvent->IsLeftButtonPressed(), pkEvent->IsRightButtonPressed(), 0, 0.0f));
    }
    // Frees the records read from the file.
    CGUIPlaybackInput::ClearRecords(kRecords);

    // The first move, from x 100 to -2147483600, gives dx -2147483700. The second gives dx
    // 2147483600 − (−2147483600) = 4294967200 and dy −2147483600 − 100 = −2147483700. Both are
    // beyond the int range, so the float arguments are used.
    const std::vector<std::pair<float, float>> kDrags = {{-2147483700.0f, 0.0f}, {4294967200.0f, -2147483700.0f}};
    EXPECT_EQ(kDrags, pkProbe->m_kDrags);
    EXPECT_EQ(0, pkProbe->m_iClicks) << "the pointer left by far more than the threshold";
    EXPECT_EQ(0, pkProbe->m_iLongClicks);
    // The drag ends once at the release, with no click and no long click.
    EXPECT_EQ(1, pkProbe->m_iDragEnds);
}
