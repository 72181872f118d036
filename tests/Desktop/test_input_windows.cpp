// The window input media over the headless window: what each kind of message
// becomes, the key table, rotation, capture, and waking a waiting main loop.
#include <chrono>
#include <thread>

#include "DesktopTestSupport.h"
#include "GUIComponentManager.h"
#include "GUIInputWindows.h"
#include "GUITestWrappers.h"
#include "TraceCapture.h"

using namespace DesktopTest;

namespace
{

/// Shows the base class's stop-idle flag.
class CProbeInputWindows : public CGUIInputWindows
{
public:
    using CGUIInputWindows::CGUIInputWindows;
    bool StopIdleSet() const { return m_bStopIdle; }
};

class WindowInput : public ::testing::Test
{
protected:
    // The members are built in declaration order, so the headless scope exists before the 800 by
    // 480 window is made, and m_hWnd is read from that window before the media is built on it;
    // reordering the fields would hand the media an unset handle.
    WindowInput() : m_pkEnv(MakeEnv(800, 480)), m_hWnd(static_cast<HWND>(m_pkEnv->GetWindowHandle())),
                    m_kMedia(m_hWnd, false)
    {
        // Empties the window's message queue before any test runs, so the first poll of each test
        // sees only the messages that the test itself simulated.
        DrainMessages(m_hWnd);
    }

    /// One poll; the event it produced (owned by the test) or null.
    std::unique_ptr<CGUIEvent> Poll()
    {
        // Each poll turns at most one window message into a queued event, as
        // ALetterGivesKeyDownCharacterAndKeyUpOnePerPoll checks after three simulated keys.
        m_kMedia.PollEvent();
        // RetrieveEvent returns null when nothing is queued; otherwise the caller owns the event,
        // so wrapping it here deletes it when the test is done with it.
        return std::unique_ptr<CGUIEvent>(m_kMedia.RetrieveEvent());
    }
    std::unique_ptr<CGUIMouseEvent> PollMouse()
    {
        std::unique_ptr<CGUIEvent> pk = Poll();
        // The pointer is null both when the poll produced no event and when the event was not a
        // mouse event, so ASSERT_TRUE on the result covers both cases.
        return std::unique_ptr<CGUIMouseEvent>(dynamic_cast<CGUIMouseEvent*>(pk.release()));
    }
    std::unique_ptr<CGUIKeyboardEvent> PollKey()
    {
        std::unique_ptr<CGUIEvent> pk = Poll();
        return std::unique_ptr<CGUIKeyboardEvent>(dynamic_cast<CGUIKeyboardEvent*>(pk.release()));
    }

    CHeadlessScope m_kHeadless;
    std::unique_ptr<CGfxEnvWin> m_pkEnv;
    HWND m_hWnd;
    // The probe subclass is used so tests can read the stop-idle flag; it is built with false as
    // its second argument, which delivers moves without a pressed button.
    CProbeInputWindows m_kMedia;
};

// One row of the key table: a virtual key code, the modifier mask held with it, and the identifier
// that TranslateKey must return.
struct KeyCase
{
    unsigned int uiKey;
    unsigned int uiModifiers;
    GUIKeyIdentifier_t eExpected;
};

// TranslateKey is static, so the table needs no window. Control with A, C, V or X gives an edit
// command, and adding Shift or Alt gives the plain letter back; for example 65 with C is
// GK_SELECT_ALL, but 65 with C | S is GK_A. F11 and F12 (122, 123), 0, 47, 91, 191 and 0xFFFF all
// map to GK_NONE.
TEST(WindowInputKeys, TheKeyTable)
{
    const unsigned int C = CGUIEvent::GKM_CONTROL, S = CGUIEvent::GKM_SHIFT, A = CGUIEvent::GKM_ALT;
    const KeyCase akCases[] = {
        {8, 0, GK_BACKSPACE},   {9, 0, GK_TAB},        {13, 0, GK_ACTION},       {27, 0, GK_ESCAPE},
        {32, 0, GK_SPACE},      {33, 0, GK_PAGEUP},    {34, 0, GK_PAGEDOWN},     {35, 0, GK_END},
        {36, 0, GK_HOME},       {37, 0, GK_LEFT},      {38, 0, GK_UP},           {39, 0, GK_RIGHT},
        {40, 0, GK_DOWN},       {45, 0, GK_INSERT},    {46, 0, GK_DELETE},       {48, 0, GK_0},
        {57, C, GK_9},          {65, 0, GK_A},         {65, C, GK_SELECT_ALL},   {65, C | S, GK_A},
        {67, C, GK_COPY},       {67, C | S, GK_C},     {67, C | A, GK_C},        {86, C, GK_PASTE},
        {88, C, GK_CUT},        {88, S, GK_X},         {90, 0, GK_Z},            {96, 0, GK_NUMPAD0},
        {105, 0, GK_NUMPAD9},   {106, 0, GK_MULTIPLY}, {107, 0, GK_ADD},         {108, 0, GK_SEPARATOR},
        {109, 0, GK_SUBTRACT},  {110, 0, GK_DECIMAL},  {111, 0, GK_DIVIDE},      {112, 0, GK_F1},
        {121, 0, GK_F10},       {122, 0, GK_NONE},     {123, 0, GK_NONE},        {187, 0, GK_PLUS},
        {188, 0, GK_COMMA},     {189, 0, GK_MINUS},    {190, 0, GK_PERIOD},      {0, 0, GK_NONE},
        {47, 0, GK_NONE},       {91, 0, GK_NONE},      {191, 0, GK_NONE},        {0xFFFF, 0, GK_NONE},
    };
    for (const KeyCase& k : akCases)
    {
        EXPECT_EQ(k.eExpected, CGUIInputWindows::TranslateKey(k.uiKey, k.uiModifiers))
            << "key " << k.uiKey << " modifiers " << k.uiModifiers;
    }
}

TEST_F(WindowInput, ControlCCopiesAndControlShiftCIsTheLetter)
{
    // Control is pressed first and gets its own key-down, whose content is VK_CONTROL and whose
    // modifiers already include Control. Control stays held through the whole test, so it is still
    // set when Shift is added later.
    SimWin32_TestKey(m_hWnd, VK_CONTROL, TRUE);
    SimWin32_TestKey(m_hWnd, 'C', TRUE);
    SimWin32_TestKey(m_hWnd, 'C', FALSE);
    std::unique_ptr<CGUIKeyboardEvent> pk = PollKey();
    ASSERT_TRUE(pk);
    EXPECT_EQ(ET_KEYDOWN, pk->GetType());
    EXPECT_EQ(static_cast<unsigned int>(VK_CONTROL), pk->GetKeyContent());
    EXPECT_EQ(static_cast<unsigned int>(CGUIEvent::GKM_CONTROL), pk->GetModifiers());
    pk = PollKey();
    ASSERT_TRUE(pk);
    EXPECT_EQ(ET_KEYDOWN, pk->GetType());
    EXPECT_EQ(GK_COPY, pk->GetKeyIdentifier());
    EXPECT_EQ(67u, pk->GetKeyContent());
    pk = PollKey();
    // The key-down is followed by a character event carrying 3, the control character that
    // Windows' translation makes of Control with C; that event has no key identifier.
    ASSERT_TRUE(pk) << "the character that the key down was translated to";
    EXPECT_EQ(ET_CHAR, pk->GetType());
    EXPECT_EQ(3u, pk->GetKeyContent());
    EXPECT_EQ(GK_NONE, pk->GetKeyIdentifier());
    pk = PollKey();
    ASSERT_TRUE(pk);
    // The key-up keeps the translated identifier GK_COPY while Control is still down.
    EXPECT_EQ(ET_KEYUP, pk->GetType());
    EXPECT_EQ(GK_COPY, pk->GetKeyIdentifier());

    SimWin32_TestKey(m_hWnd, VK_SHIFT, TRUE);
    SimWin32_TestKey(m_hWnd, 'C', TRUE);
    // Discards the Shift key-down, so the next event is the one for C.
    Poll(); // the shift key
    pk = PollKey();
    ASSERT_TRUE(pk);
    EXPECT_EQ(GK_C, pk->GetKeyIdentifier());
    EXPECT_EQ(static_cast<unsigned int>(CGUIEvent::GKM_CONTROL | CGUIEvent::GKM_SHIFT), pk->GetModifiers());
}

TEST_F(WindowInput, ALetterGivesKeyDownCharacterAndKeyUpOnePerPoll)
{
    SimWin32_TestKey(m_hWnd, 'A', TRUE);
    SimWin32_TestKey(m_hWnd, 'A', FALSE);
    SimWin32_TestKey(m_hWnd, VK_F11, TRUE);
    std::unique_ptr<CGUIKeyboardEvent> pk = PollKey();
    ASSERT_TRUE(pk);
    EXPECT_EQ(ET_KEYDOWN, pk->GetType());
    EXPECT_EQ(GK_A, pk->GetKeyIdentifier());
    // After the first poll nothing is waiting in the media's own queue, although three keys have
    // been simulated; the rest stay as window messages until later polls.
    EXPECT_EQ(0u, m_kMedia.GetNumberOfQueuedEvents()) << "one event per poll";
    pk = PollKey();
    ASSERT_TRUE(pk);
    EXPECT_EQ(ET_CHAR, pk->GetType());
    EXPECT_EQ(static_cast<unsigned int>('a'), pk->GetKeyContent());
    pk = PollKey();
    ASSERT_TRUE(pk);
    EXPECT_EQ(ET_KEYUP, pk->GetType());
    pk = PollKey();
    ASSERT_TRUE(pk);
    // F11 still gives a key event, only with GK_NONE. The final empty poll shows that it produces
    // no character event.
    EXPECT_EQ(GK_NONE, pk->GetKeyIdentifier()) << "F11";
    EXPECT_FALSE(Poll());
}

struct RotationCase
{
    CGUICommonEnums::Rotation_t eRotation;
    int iX;
    int iY;
};

TEST_F(WindowInput, RotationMapsTheMessagePoint)
{
    // In the 800 by 480 window the point (10, 20) becomes (20, 789) for RO_90, which is (y, 799 -
    // x); (789, 459) for RO_180, which is (799 - x, 479 - y); and (459, 10) for RO_270, which is
    // (479 - y, x).
    const RotationCase akCases[] = {{CGUICommonEnums::RO_0, 10, 20},
                                    {CGUICommonEnums::RO_90, 20, 789},
                                    {CGUICommonEnums::RO_180, 789, 459},
                                    {CGUICommonEnums::RO_270, 459, 10}};
    for (const RotationCase& k : akCases)
    {
        m_kMedia.SetRotation(k.eRotation);
        SimWin32_TestMouseButton(m_hWnd, VK_LBUTTON, TRUE, 10, 20);
        std::unique_ptr<CGUIMouseEvent> pk = PollMouse();
        ASSERT_TRUE(pk);
        EXPECT_EQ(ET_LBUTTONDOWN, pk->GetType());
        EXPECT_EQ(k.iX, pk->GetX()) << "rotation " << static_cast<int>(k.eRotation);
        EXPECT_EQ(k.iY, pk->GetY()) << "rotation " << static_cast<int>(k.eRotation);
        EXPECT_TRUE(pk->IsLeftButtonPressed());
        SimWin32_TestMouseButton(m_hWnd, VK_LBUTTON, FALSE, 10, 20);
        pk = PollMouse();
        ASSERT_TRUE(pk);
        EXPECT_EQ(ET_LBUTTONUP, pk->GetType());
        EXPECT_FALSE(pk->IsLeftButtonPressed());
    }
}

TEST_F(WindowInput, WheelNotchesAtTheCursor)
{
    // A raw wheel delta of 120 becomes -1.0 and -240 becomes 2.0, so the event holds the raw delta
    // divided by -120, in notches. The third argument, TRUE later on, adds Shift.
    SimWin32_TestMouseWheel(m_hWnd, 120, FALSE, 30, 40);
    std::unique_ptr<CGUIMouseEvent> pk = PollMouse();
    ASSERT_TRUE(pk);
    EXPECT_EQ(ET_MOUSEWHEEL, pk->GetType());
    EXPECT_EQ(-1.0f, pk->GetWheelDelta());
    EXPECT_EQ(30, pk->GetX());
    EXPECT_EQ(40, pk->GetY());
    EXPECT_EQ(0u, pk->GetModifiers());

    // With RO_90 set, the wheel point stays (30, 40); only button and move points go through the
    // rotation.
    m_kMedia.SetRotation(CGUICommonEnums::RO_90); // the wheel is not rotated
    SimWin32_TestMouseButton(m_hWnd, VK_RBUTTON, TRUE, 30, 40);
    // Consumes the right button-down. The button stays held, so the next wheel event reports it as
    // pressed.
    Poll();
    SimWin32_TestMouseWheel(m_hWnd, 120, TRUE, 30, 40);
    pk = PollMouse();
    ASSERT_TRUE(pk);
    EXPECT_EQ(1.0f, pk->GetWheelDelta());
    EXPECT_EQ(static_cast<unsigned int>(CGUIEvent::GKM_SHIFT), pk->GetModifiers());
    EXPECT_EQ(30, pk->GetX());
    EXPECT_TRUE(pk->IsRightButtonPressed());
    EXPECT_FALSE(pk->IsLeftButtonPressed());

    SimWin32_TestMouseWheel(m_hWnd, -240, FALSE, 30, 40);
    pk = PollMouse();
    ASSERT_TRUE(pk);
    EXPECT_EQ(2.0f, pk->GetWheelDelta());
}

TEST_F(WindowInput, MovesAtTheSamePointGiveOneEvent)
{
    SimWin32_TestMouseMove(m_hWnd, 50, 60);
    SimWin32_TestMouseMove(m_hWnd, 50, 60);
    std::unique_ptr<CGUIMouseEvent> pk = PollMouse();
    ASSERT_TRUE(pk);
    EXPECT_EQ(ET_MOUSEMOVE, pk->GetType());
    EXPECT_EQ(50, pk->GetX());
    EXPECT_EQ(60, pk->GetY());
    // The second move at (50, 60) produces no event, while moving a single pixel does; only a
    // changed point gives a move event.
    EXPECT_FALSE(Poll());
    SimWin32_TestMouseMove(m_hWnd, 51, 60);
    EXPECT_TRUE(Poll());
}

TEST_F(WindowInput, MovesOnlyWhilePressedWhenAsked)
{
    // A separate media built with true: a move with no button held queues nothing, but once the
    // left button is down, the button event and the following move are both queued.
    CGUIInputWindows kMedia(m_hWnd, true);
    SimWin32_TestMouseMove(m_hWnd, 5, 5);
    kMedia.PollEvent();
    EXPECT_EQ(0u, kMedia.GetNumberOfQueuedEvents());
    SimWin32_TestMouseButton(m_hWnd, VK_LBUTTON, TRUE, 5, 5);
    SimWin32_TestMouseMove(m_hWnd, 6, 5);
    kMedia.PollEvent();
    kMedia.PollEvent();
    EXPECT_EQ(2u, kMedia.GetNumberOfQueuedEvents());
    SimWin32_TestMouseButton(m_hWnd, VK_LBUTTON, FALSE, 6, 5);
    kMedia.PollEvent();
    // The queued events are never retrieved during the test, and the caller owns them, so they are
    // drained and deleted here.
    while (CGUIEvent* pk = kMedia.RetrieveEvent())
    {
        delete pk;
    }
}

TEST_F(WindowInput, ALeftButtonHeldCapturesMovesOutsideTheWindow)
{
    SimWin32_TestMouseMove(m_hWnd, 900, 100); // outside, not captured: not delivered
    EXPECT_FALSE(Poll());
    // Pressing the left button inside the window captures the mouse, so the later move at (900,
    // -20) is delivered unclipped. Releasing the button ends the capture, and moves outside the
    // window are dropped again.
    SimWin32_TestMouseButton(m_hWnd, VK_LBUTTON, TRUE, 100, 100);
    EXPECT_TRUE(Poll());
    EXPECT_EQ(m_hWnd, GetCapture());
    SimWin32_TestMouseMove(m_hWnd, 900, -20);
    std::unique_ptr<CGUIMouseEvent> pk = PollMouse();
    ASSERT_TRUE(pk);
    EXPECT_EQ(900, pk->GetX());
    EXPECT_EQ(-20, pk->GetY());
    EXPECT_TRUE(pk->IsLeftButtonPressed());
    SimWin32_TestMouseButton(m_hWnd, VK_LBUTTON, FALSE, 900, -20);
    EXPECT_TRUE(Poll());
    EXPECT_EQ(nullptr, GetCapture());
    SimWin32_TestMouseMove(m_hWnd, 901, -20);
    EXPECT_FALSE(Poll());
}

TEST_F(WindowInput, TwoFingersSpreadingGiveAScaleGesture)
{
    // Pointer 1 is marked primary and pointer 2 is not. Each step moves pointer 2 another 10
    // pixels away, widening the gap from 40 up to at most 240, and the loop stops at the first
    // scale event.
    SimWin32_TestPointer(m_hWnd, WM_POINTERDOWN, 1, TRUE, 300, 200);
    SimWin32_TestPointer(m_hWnd, WM_POINTERDOWN, 2, FALSE, 340, 200);
    bool bScaled = false;
    for (int i = 1; i <= 20 && !bScaled; ++i)
    {
        SimWin32_TestPointer(m_hWnd, WM_POINTERUPDATE, 2, FALSE, 340 + 10 * i, 200);
        std::unique_ptr<CGUIEvent> pk = Poll();
        bScaled = pk && pk->GetType() == ET_SCALE;
    }
    EXPECT_TRUE(bScaled);
    SimWin32_TestPointer(m_hWnd, WM_POINTERUP, 2, FALSE, 400, 200);
    SimWin32_TestPointer(m_hWnd, WM_POINTERUP, 1, TRUE, 300, 200);
    // These polls consume what the two pointer-up messages produce, so no events are left over.
    Poll();
    Poll();
}

TEST_F(WindowInput, AQuitMessageStopsIdlingAndEndsTheLoopAlsoWithoutARoot)
{
    // With no root yet, the quit message yields no event and only sets the stop-idle flag. With a
    // running root, WM_CLOSE ends CGUI::IsRunning.
    PostQuitMessage(0);
    EXPECT_FALSE(Poll()) << "no root yet: nothing to ask";
    EXPECT_TRUE(m_kMedia.StopIdleSet());

    TestSupport::CGUITestScope<> kScope;
    TestSupport::CTestRoot kRoot(800, 480);
    kRoot.RunOnce();
    ASSERT_TRUE(CGUI::IsRunning());
    PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
    EXPECT_FALSE(Poll());
    EXPECT_FALSE(CGUI::IsRunning());
}

TEST_F(WindowInput, StopIdleFromAnotherThreadEndsTheWaitAndItsTimerIsConsumed)
{
    const auto kStart = std::chrono::steady_clock::now();
    // StopIdle, called from another thread, cuts short the long wait in GetEvent; the 60-second
    // bound checks that it ended early. It also leaves a single window timer behind.
    std::thread kOther([this]() { m_kMedia.StopIdle(); });
    std::unique_ptr<CGUIEvent> pk(m_kMedia.GetEvent(120000));
    kOther.join();
    EXPECT_FALSE(pk);
    EXPECT_LT(std::chrono::steady_clock::now() - kStart, std::chrono::seconds(60));
    EXPECT_EQ(1u, SimWin32_TestTimerCount(m_hWnd));
    // The window timer comes due (Windows' shortest period) and the next
    // poll takes it without an event and kills it.
    SimWin32_TestAdvanceClock(10);
    EXPECT_FALSE(Poll());
    EXPECT_EQ(0u, SimWin32_TestTimerCount(m_hWnd));
}

TEST_F(WindowInput, StopIdleWithoutAWindowLogsAndStillSetsTheFlag)
{
    TestSupport::CTraceCapture kTrace;
    // With a null window no timer can be created: StopIdle traces the error but still sets the
    // flag.
    CProbeInputWindows kMedia(nullptr, false);
    kMedia.StopIdle();
    EXPECT_TRUE(kMedia.StopIdleSet());
    EXPECT_TRUE(kTrace.Contains("ERROR: CGUIInputWindows::Could not create timer! \n"));
}

TEST_F(WindowInput, CreateInstanceInstallsOnce)
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // The manager must start with no input media. A second CreateInstance keeps the first
    // instance, even with a different argument, and the media is deleted at the end so later tests
    // start without one.
    ASSERT_FALSE(rkManager.HasInputMedia());
    CGUIInputWindows::CreateInstance(m_hWnd, false);
    CGUIInputMedia* pkFirst = &rkManager.GetInputMedia();
    CGUIInputWindows::CreateInstance(m_hWnd, true);
    EXPECT_EQ(pkFirst, &rkManager.GetInputMedia());
    EXPECT_TRUE(pkFirst->GetMulitpleTouches());
    EXPECT_TRUE(pkFirst->IsQueued());
    EXPECT_EQ(CGUIInputMedia::Polling, pkFirst->GetAcquisitionType());
    rkManager.DeleteInputMedia();
}

} // namespace
