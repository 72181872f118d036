// The board's touch input media over the simulated touch panel: reports of
// the driver's task become mirrored mouse events, repeated reports that
// hardly moved are dropped.
#include <gtest/gtest.h>

#if ONDRIVEL_FIRMWARE

#include <memory>

#include "GUIComponentManager.h"
#include "GUIEvent.h"
#include "GUIInputRZA2M.h"
#include "GUIInputTestSupport.h"
#include "SimRZA2M.h"
#include "SimRtos.h"
#include "TraceCapture.h"

namespace {

struct Expected {
  bool bEvent;
  EventType_t eType;
  int iX, iY;
  bool bLeft;
};

class BoardTouch : public ::testing::Test {
 protected:
  void SetUp() override {
    SimRtos_TestStartScheduler();
    CGUIInputRZA2M::CreateInstance(0, 0, 800, 480, 2, 30, 10);
    ASSERT_TRUE(CGUIComponentManager::GetInstance().HasInputMedia());
    m_pkMedia = &CGUIComponentManager::GetInstance().GetInputMedia();
  }
  void TearDown() override {
    CGUIInputMedia::DeleteInstance();
    EXPECT_FALSE(SimRZA2M_TouchIsOpen());
  }

  // One report through the driver's task; what the GUI task then finds.
  // bDirect: handed to the media as the driver would, for states the
  // simulated driver does not pass on.
  void Report(TpEvt_EntryType eState, uint16_t unX, uint16_t unY, const Expected& k, bool bDirect = false) {
    if (bDirect) {
      TP_TouchFinger_st kFinger;
      kFinger.eState = eState;
      kFinger.unPosX = unX;
      kFinger.unPosY = unY;
      static_cast<CGUIInputRZA2M*>(m_pkMedia)->AddEvent(kFinger);
    } else {
      SimRZA2M_TouchReport(eState, unX, unY);
      SimRZA2M_TouchFlush();
    }
    std::unique_ptr<CGUIEvent> pkEvent(m_pkMedia->RetrieveEvent());
    ASSERT_EQ(pkEvent != nullptr, k.bEvent);
    if (!k.bEvent) return;
    ASSERT_EQ(pkEvent->GetType(), k.eType);
    const CGUIMouseEvent* pkMouse = static_cast<const CGUIMouseEvent*>(pkEvent.get());
    EXPECT_EQ(pkMouse->GetX(), k.iX);
    EXPECT_EQ(pkMouse->GetY(), k.iY);
    EXPECT_EQ(pkMouse->IsLeftButtonPressed(), k.bLeft);
    EXPECT_FALSE(pkMouse->IsRightButtonPressed());
  }

  CGUIInputMedia* m_pkMedia = nullptr;
};

// The panel is turned by 180 degrees: corners swap.
TEST_F(BoardTouch, PositionsAreMirrored) {
  EXPECT_TRUE(SimRZA2M_TouchIsOpen());
  EXPECT_TRUE(m_pkMedia->IsQueued());
  EXPECT_EQ(m_pkMedia->GetAcquisitionType(), CGUIInputMedia::Callback);
  Report(TPEVT_ENTRY_DOWN, 0, 0, {true, ET_LBUTTONDOWN, 800, 480, true});
  Report(TPEVT_ENTRY_MOVE, 800, 480, {true, ET_MOUSEMOVE, 0, 0, true});
  Report(TPEVT_ENTRY_UP, 100, 30, {true, ET_LBUTTONUP, 700, 450, false});
}

// A report in the last state within 2 pixels per axis of the last position
// is dropped; a change of state always passes.
TEST_F(BoardTouch, RepeatedReportsThatHardlyMovedAreDropped) {
  struct Step {
    TpEvt_EntryType eState;
    uint16_t unX, unY;
    Expected k;
  };
  const Step akSteps[] = {
      {TPEVT_ENTRY_DOWN, 400, 240, {true, ET_LBUTTONDOWN, 400, 240, true}},
      {TPEVT_ENTRY_DOWN, 400, 240, {false, ET_LBUTTONDOWN, 0, 0, false}},  // second press, same place
      {TPEVT_ENTRY_MOVE, 410, 250, {true, ET_MOUSEMOVE, 390, 230, true}},
      {TPEVT_ENTRY_MOVE, 412, 252, {false, ET_MOUSEMOVE, 0, 0, false}},    // 2 px on each axis
      {TPEVT_ENTRY_MOVE, 413, 250, {true, ET_MOUSEMOVE, 387, 230, true}},  // 3 px on one axis
      {TPEVT_ENTRY_UP, 413, 250, {true, ET_LBUTTONUP, 387, 230, false}},   // state differs
      {TPEVT_ENTRY_DOWN, 300, 200, {true, ET_LBUTTONDOWN, 500, 280, true}},
      {TPEVT_ENTRY_NONE, 300, 200, {false, ET_LBUTTONDOWN, 0, 0, false}},  // no event, but the last state
      {TPEVT_ENTRY_DOWN, 300, 200, {true, ET_LBUTTONDOWN, 500, 280, true}},
      {TPEVT_ENTRY_UNKNOWN, 10, 10, {false, ET_LBUTTONDOWN, 0, 0, false}},
  };
  int iStep = 0;
  for (const Step& k : akSteps) {
    SCOPED_TRACE(iStep++);
    Report(k.eState, k.unX, k.unY, k.k, (k.eState & TPEVT_ENTRY_ALL) == 0);
  }
}

// A quick tap: the press and its release reach the panel's task before the
// GUI task looks; both arrive, in order (with one pending event the release
// replaced the press and the tap was lost).
TEST_F(BoardTouch, APressAndItsReleaseInOneTickBothArrive) {
  SimRZA2M_TouchReport(TPEVT_ENTRY_DOWN, 300, 200);
  SimRZA2M_TouchReport(TPEVT_ENTRY_UP, 300, 200);
  SimRZA2M_TouchFlush();
  std::unique_ptr<CGUIEvent> pkDown(m_pkMedia->RetrieveEvent());
  std::unique_ptr<CGUIEvent> pkUp(m_pkMedia->RetrieveEvent());
  ASSERT_NE(pkDown, nullptr);
  ASSERT_NE(pkUp, nullptr);
  EXPECT_EQ(pkDown->GetType(), ET_LBUTTONDOWN);
  EXPECT_EQ(pkUp->GetType(), ET_LBUTTONUP);
  EXPECT_EQ(static_cast<const CGUIMouseEvent*>(pkUp.get())->GetX(), 500);
  EXPECT_EQ(m_pkMedia->RetrieveEvent(), nullptr);
}

TEST(BoardTouchLifecycle, InstalledMediaIsKeptAndBrokenPanelGivesNoInput) {
  SimRtos_TestStartScheduler();
  TestSupport::CTraceCapture kTrace;
  CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
  TestSupport::CScriptedInputMedia* pkOther = new TestSupport::CScriptedInputMedia();
  rkManager.SetInputMedia(pkOther);
  CGUIInputRZA2M::CreateInstance(0, 0, 800, 480, 2, 30, 10);
  EXPECT_EQ(&rkManager.GetInputMedia(), pkOther);
  EXPECT_FALSE(SimRZA2M_TouchIsOpen());
  CGUIInputMedia::DeleteInstance();

  SimRZA2M_TouchSetOpenResult(-1);
  CGUIInputRZA2M::CreateInstance(0, 0, 800, 480, 2, 30, 10);
  EXPECT_TRUE(kTrace.Contains("DEBUG: CGUIInputRZA2M: Error initializing touch-screen\n"));
  EXPECT_FALSE(SimRZA2M_TouchIsOpen());
  SimRZA2M_TouchReport(TPEVT_ENTRY_DOWN, 10, 10);
  SimRZA2M_TouchFlush();
  EXPECT_EQ(rkManager.GetInputMedia().RetrieveEvent(), nullptr);
  CGUIInputMedia::DeleteInstance();

  CGUIInputRZA2M::CreateInstance(0, 0, 800, 480, 2, 30, 10);
  EXPECT_TRUE(kTrace.Contains("DEBUG: CGUIInputRZA2M: touch-screen init successful\n"));
  EXPECT_TRUE(SimRZA2M_TouchIsOpen());
  CGUIInputMedia::DeleteInstance();
  EXPECT_FALSE(SimRZA2M_TouchIsOpen());
}

}  // namespace

#endif
