// Event recording and playback: the record file's layout, replays at
// speed 1 and 2 on the timer's virtual clock, late replays, looping, live
// input during a replay, dropped time stamps, and record files that are
// truncated or hostile.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GUIComponentManager.h"
#include "GUIEvent.h"
#include "GUIException.h"
#include "GUIPlaybackInput.h"
#include "GUIResourceFileHandler.h"
#include "GUITimer.h"

#include "GUIInputTestSupport.h"
#include "MemoryFileSys.h"
#include "TraceCapture.h"
#include "Zov_MemoryFile.h"

using TestSupport::CMemoryFileSys;
using TestSupport::CScriptedInputMedia;
using TestSupport::CTraceCapture;
using TestSupport::Key;
using TestSupport::Mouse;

namespace
{

// Bytes of a record file exactly as stored: tests write them into the in-memory file map or
// compare them with what a recording wrote.
typedef std::vector<unsigned char> EventRecordBytes;

// Appends the value low byte first, e.g. 100 gives 64 00 00 00, and -20 cast to unsigned gives EC
// FF FF FF.
void Put32(EventRecordBytes& rkBytes, unsigned int uiValue)
{
    for (int i = 0; i < 4; ++i)
    {
        // Shifts by 0, 8, 16 and 24 bits; the cast keeps only the low 8 bits of each shift.
        rkBytes.push_back(static_cast<unsigned char>(uiValue >> (8 * i)));
    }
}

/// A pointer record as the file stores it.
EventRecordBytes MouseRecord(unsigned int uiTime, int iType, int iX, int iY, unsigned char ubLeft,
                             unsigned char ubRight)
{
    // 18 bytes: time, type, x and y as four 32-bit words, then one byte for each button; there is
    // no room for modifiers or wheel delta, which is why replayed pointer events report both as 0.
    EventRecordBytes kBytes;
    Put32(kBytes, uiTime);
    Put32(kBytes, static_cast<unsigned int>(iType));
    Put32(kBytes, static_cast<unsigned int>(iX));
    Put32(kBytes, static_cast<unsigned int>(iY));
    kBytes.push_back(ubLeft);
    kBytes.push_back(ubRight);
    return kBytes;
}

// 16 bytes: time, type, content and key identifier as four 32-bit words; the head shared with
// pointer records is the first 8 bytes (time and type).
EventRecordBytes KeyRecord(unsigned int uiTime, int iType, unsigned int uiContent, int iKey)
{
    EventRecordBytes kBytes;
    Put32(kBytes, uiTime);
    Put32(kBytes, static_cast<unsigned int>(iType));
    Put32(kBytes, uiContent);
    Put32(kBytes, static_cast<unsigned int>(iKey));
    return kBytes;
}

// Concatenates the parts in the given order, so a file's records appear in the order they are
// listed.
EventRecordBytes EventRecordJoin(std::initializer_list<EventRecordBytes> kParts)
{
    EventRecordBytes kAll;
    for (const EventRecordBytes& rkPart : kParts)
    {
        kAll.insert(kAll.end(), rkPart.begin(), rkPart.end());
    }
    return kAll;
}

/// "type x y left right" of a pointer event, "type content key" of a key event.
std::string EventRecordDescribe(const CGUIEvent* pkEvent)
{
    // ReplayFor and the tests treat the text "none" as "no event this pass".
    if (pkEvent == nullptr)
    {
        return "none";
    }
    // Key events read "Key type content key modifiers"; the 'a' key pressed in the first test
    // reads "Key 0 97 20 0".
    if (const CGUIKeyboardEvent* pkKey = dynamic_cast<const CGUIKeyboardEvent*>(pkEvent))
    {
        return TestSupport::Call("Key", pkKey->GetType(), pkKey->GetKeyContent(),
                                 static_cast<int>(pkKey->GetKeyIdentifier()), pkKey->GetModifiers());
    }
    // Every event that is not a keyboard event is described as a pointer event: "Mouse type x y
    // left right modifiers wheel", the buttons showing as 1 or 0.
    const CGUIMouseEvent* pkMouse = dynamic_cast<const CGUIMouseEvent*>(pkEvent);
    return TestSupport::Call("Mouse", pkMouse->GetType(), pkMouse->GetX(), pkMouse->GetY(),
                             pkMouse->IsLeftButtonPressed(), pkMouse->IsRightButtonPressed(), pkMouse->GetModifiers(),
                             pkMouse->GetWheelDelta());
}

/// A live media that notes its own destruction.
class CLiveMedia : public CScriptedInputMedia
{
public:
    // Lets a test see whether deleting the playback instance also deleted the media it wraps.
    ~CLiveMedia() override
    {
        if (m_pbDeleted) *m_pbDeleted = true;
    }
    // Stays null except in the test that watches for the deletion.
    bool* m_pbDeleted = nullptr;
};

/// Files in memory, the timer on a step-mode clock at 1000 ms, a live media
/// installed; the playback media wraps it when a test creates one.
class EventRecordTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // In step mode the clock moves only through Advance, so every time in these tests is
        // exact.
        Timer().SetStepMode(true);
        // The clock starts 1000 ms in, which shows that recorded times count from the start of the
        // recording: an event at clock 1100 is written as 100.
        Advance(1000);
        // The manager owns this media; m_pkLive is only a handle to it, and becomes stale once a
        // playback instance is deleted and takes it along.
        m_pkLive = new CLiveMedia();
        Manager().SetInputMedia(m_pkLive);
    }
    void TearDown() override
    {
        // Deleting the playback instance first also deletes the live media it wraps;
        // DeleteInputMedia then covers tests that never created an instance.
        CGUIPlaybackInput::DeleteInstance();
        Manager().DeleteInputMedia();
        // The manager is a singleton that outlives each test, so its file handler and timer are
        // deleted here as well.
        Manager().DeleteResourceFileHandler();
        Manager().DeleteTimer();
    }

    static CGUIComponentManager& Manager() { return CGUIComponentManager::GetInstance(); }
    static CGUITimer& Timer() { return Manager().GetTimer(); }
    static void Advance(unsigned int uiMs)
    {
        // Setting the step to uiMs before one tick moves the clock by exactly uiMs.
        Timer().SetStepDuration(uiMs);
        Timer().NextTick();
    }
    // Valid only after CreateInstance has put the playback media in the manager's place; before
    // that the manager holds the live media.
    static CGUIPlaybackInput& Playback() { return static_cast<CGUIPlaybackInput&>(Manager().GetInputMedia()); }

    /// One pass of the playback media's wait; the event, described.
    std::string Pass()
    {
        // The caller owns the returned event, so it is freed right after being described.
        std::unique_ptr<CGUIEvent> pkEvent(Playback().GetEvent(0));
        return EventRecordDescribe(pkEvent.get());
    }

    /// Steps the clock by 1 ms up to uiSpan ms; each delivered event with the
    /// ms since the call began.
    std::vector<std::pair<unsigned int, std::string>> ReplayFor(unsigned int uiSpan)
    {
        std::vector<std::pair<unsigned int, std::string>> kDelivered;
        // uiSpan + 1 passes, each polling before it advances, so the first element of each pair is
        // the ms elapsed since the call: ReplayFor(1100) polls at 0 through 1100.
        for (unsigned int uiMs = 0; uiMs <= uiSpan; ++uiMs)
        {
            const std::string kEvent = Pass();
            if (kEvent != "none")
            {
                kDelivered.emplace_back(uiMs, kEvent);
            }
            Advance(1);
        }
        return kDelivered;
    }

    // Record files are read from and written to its m_kFiles map by name.
    CMemoryFileSys m_kFiles;
    CLiveMedia* m_pkLive = nullptr;
};

TEST_F(EventRecordTest, RecordingPassesEventsOnAndWritesTheFileLayout)
{
    CTraceCapture kTrace;
    // false selects the explicit mode: nothing records or replays until StartRecording or
    // StartPlayback is called.
    CGUIPlaybackInput::CreateInstance(false, Zov_String("rec.dat"));
    Playback().StartRecording();
    const unsigned int auiAt[] = {100, 300, 600};
    unsigned int uiNow = 0;
    for (unsigned int i = 0; i < 3; ++i)
    {
        // Moves the clock to 1100, 1300 and 1600, which are 100, 300 and 600 ms after
        // StartRecording.
        Advance(auiAt[i] - uiNow);
        uiNow = auiAt[i];
        // Shift and a wheel delta of 2 reach the caller but are not part of the record layout.
        m_pkLive->AddEvent(Mouse(ET_LBUTTONDOWN, 10 + static_cast<int>(i), -20, CGUIEvent::GKM_SHIFT, 2.0f));
        // Recording passes the live event on unchanged.
        EXPECT_EQ(Pass(), "Mouse 7 " + std::to_string(10 + i) + " -20 1 0 1 2");
    }
    // No Advance before the key, so its record shares the 600 ms stamp of the last click.
    m_pkLive->AddEvent(Key(ET_KEYDOWN, GK_A, 'a'));
    EXPECT_EQ(Pass(), "Key 0 97 20 0");
    Playback().StopRecording(false);

    // The record is stored at ms since recording began, in the order the events passed through.
    const EventRecordBytes kExpected = EventRecordJoin({MouseRecord(100, ET_LBUTTONDOWN, 10, -20, 1, 0),
                                  MouseRecord(300, ET_LBUTTONDOWN, 11, -20, 1, 0),
                                  MouseRecord(600, ET_LBUTTONDOWN, 12, -20, 1, 0), KeyRecord(600, ET_KEYDOWN, 'a', GK_A)});
    EXPECT_EQ(m_kFiles.m_kFiles["rec.dat"], kExpected);
    EXPECT_TRUE(kTrace.Contains("Input events successfully recorded in File rec.dat. Runtime: 0:0"));
    // Writing the file does not empty the in-memory record list.
    EXPECT_EQ(Playback().GetEventRecordList().GetQuantity(), 4u) << "the records stay after writing";
}

TEST_F(EventRecordTest, StopRecordingAfterKeysLeavesOutFirstAndLastAndNamesTheFileUsed)
{
    CTraceCapture kTrace;
    // The prefix is put in front of the written path, so the file lands at "out/keys.dat" and the
    // trace names that path.
    Manager().GetResourceFileHandler().SetResourcePathPrefix(Zov_String("out"));
    CGUIPlaybackInput::CreateInstance(false, Zov_String("keys.dat"));
    Playback().StartRecording();
    const int aiKeys[] = {GK_A, GK_B, GK_C, GK_D};
    for (int iKey : aiKeys)
    {
        // Keys at 700, 1400, 2100 and 2800 ms into the recording; StopRecording(true) drops the
        // first and last, leaving B at 1400 and C at 2100.
        Advance(700);
        m_pkLive->AddEvent(Key(ET_KEYDOWN, static_cast<GUIKeyIdentifier_t>(iKey)));
        // The result is ignored; the pass is only what moves the live key through the recorder.
        Pass();
    }
    Playback().StopRecording(true);
    EXPECT_EQ(m_kFiles.m_kFiles["out/keys.dat"],
              EventRecordJoin({KeyRecord(1400, ET_KEYDOWN, 0, GK_B), KeyRecord(2100, ET_KEYDOWN, 0, GK_C)}));
    EXPECT_TRUE(kTrace.Contains("Input events successfully recorded in File out/keys.dat. Runtime: 0:2\n"));
    // Only the given file name must appear in the trace, not that other name.
    EXPECT_FALSE(kTrace.Contains("EventRecord.dat"));
}

/// Files written through it hold at most m_uiRoom bytes; 0 makes them
/// impossible to create.
class CTightFileSys : public CMemoryFileSys
{
public:
    Zov_File* OpenPlatformFile(const Zov_String& kPath, unsigned int uiFlags) const override
    {
        // Reads go to the in-memory files; only opening for writing is restricted.
        if ((uiFlags & FS_WRITEACCESS) == 0)
        {
            return CMemoryFileSys::OpenPlatformFile(kPath, uiFlags);
        }
        // Each open for writing gets a fresh zero-filled buffer of m_uiRoom bytes; with 0 room no
        // buffer pointer is passed.
        m_kRoom.assign(m_uiRoom, 0);
        return new Zov_MemoryFile(m_kRoom.empty() ? nullptr : m_kRoom.data(), m_uiRoom, FS_WRITEACCESS);
    }
    unsigned int m_uiRoom = 0;
    // mutable because OpenPlatformFile is const yet refills the buffer.
    mutable EventRecordBytes m_kRoom;
};

TEST_F(EventRecordTest, ARecordingThatCannotBeWrittenIsReportedNotAnnounced)
{
    struct Case
    {
        unsigned int m_uiRoom;
        const char* m_pcError;
    };
    // Two 18-byte pointer records need 36 bytes, so 20 bytes of room lets the file open but not
    // take the whole recording, while 0 room fails at creation.
    const Case akCases[] = {{0, "The event record file lost.dat cannot be created; the recording is lost.\n"},
                            {20, "Writing the event record file lost.dat failed; the recording is incomplete.\n"}};
    CTightFileSys kTight;
    for (const Case& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.m_uiRoom);
        kTight.m_uiRoom = rkCase.m_uiRoom;
        CGUIPlaybackInput::CreateInstance(false, Zov_String("lost.dat"));
        Playback().StartRecording();
        for (int i = 0; i < 2; ++i)
        {
            Advance(10);
            m_pkLive->AddEvent(Mouse(ET_MOUSEMOVE, i, i));
            Pass();
        }
        // Started after recording, so only StopRecording's messages are checked.
        CTraceCapture kTrace;
        Playback().StopRecording(false);
        EXPECT_TRUE(kTrace.Contains(rkCase.m_pcError));
        EXPECT_FALSE(kTrace.Contains("successfully recorded"));
        // Deleting the instance deletes the live media too, so a new one is installed for the next
        // case and for TearDown.
        CGUIPlaybackInput::DeleteInstance();
        Manager().SetInputMedia(m_pkLive = new CLiveMedia());
    }
}

struct SpeedCase
{
    float m_vSpeed;
    std::vector<unsigned int> m_kAt;
};

TEST_F(EventRecordTest, ReplayKeepsTheRecordedGapsDividedByTheSpeed)
{
    // Records at 100, 400 and 1000 ms. A record is delivered once its due
    // time lies strictly behind the replay position, and each delivery
    // moves the origin, so every gap is the recorded one (divided by the
    // speed) plus the 1 ms step that makes it strictly behind.
    m_kFiles.m_kFiles["three.dat"] = EventRecordJoin({MouseRecord(100, ET_LBUTTONDOWN, 1, 2, 1, 0),
                                           MouseRecord(400, ET_LBUTTONUP, 3, 4, 0, 0),
                                           KeyRecord(1000, ET_CHAR, 'x', GK_X)});
    // Speed 1: 100 + 1 = 101, then 300 + 1 later gives 402, then 600 + 1 later gives 1003; speed 2
    // halves the gaps: 50 + 1 = 51, 51 + 151 = 202, 202 + 301 = 503.
    const SpeedCase akCases[] = {{1.0f, {101, 402, 1003}}, {2.0f, {51, 202, 503}}};
    CGUIPlaybackInput::CreateInstance(false, Zov_String("three.dat"));
    for (const SpeedCase& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.m_vSpeed);
        // Set before StartPlayback, because a change of speed during a replay is refused.
        Playback().SetPlaybackSpeed(rkCase.m_vSpeed);
        // The same instance is replayed for both cases; starting again replays its records from
        // the first.
        Playback().StartPlayback(false, false);
        ASSERT_TRUE(Playback().IsPlaying());
        // 1100 ms reaches past the last delivery, at 1003 ms for speed 1.
        const auto kDelivered = ReplayFor(1100);
        ASSERT_EQ(kDelivered.size(), 3u);
        for (unsigned int i = 0; i < 3; ++i)
        {
            EXPECT_EQ(kDelivered[i].first, rkCase.m_kAt[i]) << i;
        }
        // Replayed events carry no modifiers and no wheel delta.
        EXPECT_EQ(kDelivered[0].second, "Mouse 7 1 2 1 0 0 0");
        EXPECT_EQ(kDelivered[1].second, "Mouse 6 3 4 0 0 0 0");
        EXPECT_EQ(kDelivered[2].second, "Key 2 120 43 0");
        EXPECT_FALSE(Playback().IsPlaying()) << "without looping the replay ends with its records";
    }
}

TEST_F(EventRecordTest, ALateReplayDeliversAtOnceAndKeepsTheFollowingGaps)
{
    m_kFiles.m_kFiles["late.dat"] =
        EventRecordJoin({MouseRecord(100, ET_MOUSEMOVE, 0, 0, 0, 0), MouseRecord(400, ET_MOUSEMOVE, 1, 0, 0, 0)});
    CGUIPlaybackInput::CreateInstance(false, Zov_String("late.dat"));
    Playback().StartPlayback(false, false);
    // The first record was due at 100 ms, so after 500 ms it is overdue and comes out on the very
    // next pass.
    Advance(500);  // a long redraw
    EXPECT_EQ(Pass(), "Mouse 4 0 0 0 0 0 0");
    const auto kDelivered = ReplayFor(400);
    ASSERT_EQ(kDelivered.size(), 1u);
    // The second record's 300 ms gap is counted from the late delivery, plus the 1 ms step: 301,
    // not 400 - 500.
    EXPECT_EQ(kDelivered[0].first, 301u);
}

TEST_F(EventRecordTest, LoopIgnoringUserInputDropsTouchesAndStartsAgain)
{
    m_kFiles.m_kFiles["loop.dat"] =
        EventRecordJoin({MouseRecord(100, ET_LBUTTONDOWN, 5, 5, 1, 0), MouseRecord(200, ET_LBUTTONUP, 5, 5, 0, 0)});
    CGUIPlaybackInput::CreateInstance(false, Zov_String("loop.dat"));
    // Looping and ignoring user input are both on.
    Playback().StartPlayback(true, true);
    Advance(50);
    m_pkLive->AddEvent(Mouse(ET_LBUTTONDOWN, 99, 99));
    EXPECT_EQ(Pass(), "none") << "the touch is dropped";
    // The touch is taken out of the live queue, not left for a later pass.
    EXPECT_EQ(m_pkLive->GetNumberOfQueuedEvents(), 0u);
    const auto kDelivered = ReplayFor(700);
    std::vector<std::string> kEvents;
    for (const auto& rkEntry : kDelivered)
    {
        kEvents.push_back(rkEntry.second);
    }
    // With records at 100 and 200 ms, 700 ms of replay covers at least two rounds of the file.
    ASSERT_GE(kEvents.size(), 4u);
    EXPECT_EQ(kEvents[0], "Mouse 7 5 5 1 0 0 0");
    EXPECT_EQ(kEvents[1], "Mouse 6 5 5 0 0 0 0");
    EXPECT_EQ(kEvents[2], kEvents[0]) << "the file starts again";
    EXPECT_EQ(kEvents[3], kEvents[1]);
    EXPECT_TRUE(Playback().IsPlaying());
}

TEST_F(EventRecordTest, LiveInputStopsTheReplayOnlyAfterTheFirstSecond)
{
    // The only record is due at 5000 ms, so no replayed event mixes with the live ones checked
    // here.
    m_kFiles.m_kFiles["slow.dat"] = MouseRecord(5000, ET_LBUTTONDOWN, 1, 1, 1, 0);
    CGUIPlaybackInput::CreateInstance(false, Zov_String("slow.dat"));
    Playback().StartPlayback(false, false);

    // 500 ms after the start of the replay, inside its first second.
    Advance(500);
    m_pkLive->AddEvent(Mouse(ET_LBUTTONDOWN, 7, 8));
    EXPECT_EQ(Pass(), "Mouse 7 7 8 1 0 0 0") << "passed on";
    EXPECT_TRUE(Playback().IsPlaying()) << "within the first second the replay goes on";

    // Now 1500 ms in: live input both stops the replay and is passed on.
    Advance(1000);
    m_pkLive->AddEvent(Mouse(ET_LBUTTONUP, 7, 8));
    EXPECT_EQ(Pass(), "Mouse 6 7 8 0 0 0 0");
    EXPECT_FALSE(Playback().IsPlaying());
    EXPECT_EQ(Pass(), "none") << "passed on once";
    EXPECT_EQ(Playback().GetEventRecordList().GetQuantity(), 1u) << "the records stay";

    // With the stop switched off, late live input leaves the replay running.
    Playback().StopPlaybackOnUserInput(false);
    // Restarting reuses the records kept after the stop.
    Playback().StartPlayback(false, false);
    Advance(2000);
    m_pkLive->AddEvent(Mouse(ET_MOUSEMOVE, 1, 1));
    EXPECT_EQ(Pass(), "Mouse 4 1 1 0 0 0 0");
    EXPECT_TRUE(Playback().IsPlaying());
}

TEST_F(EventRecordTest, RecordsGoingBackAWholeSecondAreDropped)
{
    struct Case
    {
        unsigned int m_uiThird;
        unsigned int m_uiKept;
        bool m_bWrong;
    };
    // The third record goes back from 2500 to 1200 (1300 ms, more than a second) and is dropped
    // with a trace; going back to 2100 (400 ms) is kept.
    const Case akCases[] = {{1200, 2, true}, {2100, 3, false}};
    for (const Case& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.m_uiThird);
        CTraceCapture kTrace;
        m_kFiles.m_kFiles["ts.dat"] = EventRecordJoin({MouseRecord(0, ET_MOUSEMOVE, 0, 0, 0, 0),
                                            MouseRecord(2500, ET_MOUSEMOVE, 1, 0, 0, 0),
                                            MouseRecord(rkCase.m_uiThird, ET_MOUSEMOVE, 2, 0, 0, 0)});
        CGUIPlaybackInput::CreateInstance(false, Zov_String("ts.dat"));
        Playback().StartPlayback(false, false);
        EXPECT_TRUE(Playback().IsPlaying());
        EXPECT_EQ(Playback().GetEventRecordList().GetQuantity(), rkCase.m_uiKept);
        EXPECT_EQ(kTrace.Contains("DEBUG: Wrong timestamp.\n"), rkCase.m_bWrong);
        EXPECT_TRUE(kTrace.Contains("DEBUG: Loading recorded input events from ts.dat \n"));
        EXPECT_TRUE(kTrace.Contains("Input events Successfully loaded. Runtime: 0:2\n"));
        CGUIPlaybackInput::DeleteInstance();
        // DeleteInstance deleted the live media along with the instance, so the next case and
        // TearDown need a new one.
        m_pkLive = new CLiveMedia();
        Manager().SetInputMedia(m_pkLive);
    }
}

TEST_F(EventRecordTest, HostileRecordFilesArePlayedWholeOrNotAtAll)
{
    struct Case
    {
        const char* m_pcName;
        EventRecordBytes m_kBytes;
        bool m_bPlays;
        unsigned int m_uiRecords;
    };
    EventRecordBytes kPartialMouse = MouseRecord(10, ET_MOUSEMOVE, 1, 1, 0, 0);
    // 17 of the 18 bytes; the key record below keeps 15 of its 16.
    kPartialMouse.pop_back();
    EventRecordBytes kPartialKey = KeyRecord(10, ET_KEYDOWN, 0, GK_A);
    kPartialKey.pop_back();
    // A file is rejected whole if it ends anywhere inside a record, even after a complete one: 5
    // bytes cut the 8-byte head, and 18 + 8 bytes leave a head without its body.
    const Case akCases[] = {
        {"half a head", EventRecordBytes(5, 0xFF), false, 0},
        {"pointer record one byte short", kPartialMouse, false, 0},
        {"key record one byte short", kPartialKey, false, 0},
        {"a whole record, then a head alone",
         EventRecordJoin({MouseRecord(10, ET_MOUSEMOVE, 1, 1, 0, 0), EventRecordBytes(8, 0)}), false, 0},
        // Unknown types are pointer records; any button byte reads as pressed.
        {"unknown type, odd values", MouseRecord(0xFFFFFFFFu, 0x7FFFFFFF, -2147483647 - 1, 2147483647, 200, 7), true,
         1},
        {"key type with a huge key", KeyRecord(1, ET_HOTKEYUP, 0xFFFFFFFFu, 0x7FFFFFFF), true, 1},
    };
    for (const Case& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.m_pcName);
        CTraceCapture kTrace;
        m_kFiles.m_kFiles["bad.dat"] = rkCase.m_kBytes;
        CGUIPlaybackInput::CreateInstance(false, Zov_String("bad.dat"));
        Playback().StartPlayback(false, false);
        // A file counts as played if the replay runs or at least its records were loaded.
        EXPECT_EQ(Playback().IsPlaying() || Playback().GetEventRecordList().GetQuantity() > 0, rkCase.m_bPlays);
        EXPECT_EQ(Playback().GetEventRecordList().GetQuantity(), rkCase.m_uiRecords);
        EXPECT_EQ(kTrace.Contains("ERROR: CGUIPlaybackInput::ReadRecordedEvents: The event record file bad.dat is "
                                  "damaged"),
                  !rkCase.m_bPlays);
        // For the files with one odd record, polls twice 2 ms apart with those values loaded; any
        // returned event is owned here and freed by the unique_ptr.
        if (rkCase.m_uiRecords == 1)
        {
            std::unique_ptr<CGUIEvent> pkEvent(Playback().GetEvent(0));
            Advance(2);
            pkEvent.reset(Playback().GetEvent(0));
        }
        CGUIPlaybackInput::DeleteInstance();
        // The deleted instance took the live media along; a fresh one is installed.
        m_pkLive = new CLiveMedia();
        Manager().SetInputMedia(m_pkLive);
    }
}

TEST_F(EventRecordTest, ALoopWhoseFileTurnsBadStopsTheReplay)
{
    m_kFiles.m_kFiles["turns.dat"] = MouseRecord(10, ET_MOUSEMOVE, 1, 1, 0, 0);
    CGUIPlaybackInput::CreateInstance(false, Zov_String("turns.dat"));
    Playback().StartPlayback(true, true);
    // The file is replaced after loading, so the first round still delivers its record; only the
    // reload at the start of the next round meets the 3 bytes.
    m_kFiles.m_kFiles["turns.dat"] = EventRecordBytes(3, 0);
    // Capture starts after StartPlayback, so the damage message can only come from the reload
    // during the loop.
    CTraceCapture kTrace;
    Advance(20);
    EXPECT_EQ(Pass(), "Mouse 4 1 1 0 0 0 0");
    EXPECT_FALSE(Playback().IsPlaying());
    EXPECT_TRUE(kTrace.Contains("turns.dat is damaged (the file ends inside the record at byte 0)"));
    EXPECT_TRUE(kTrace.Contains("PLAYBACK STOPPED"));
}

TEST_F(EventRecordTest, AutomaticModeReplaysAnExistingFileElseRecords)
{
    // true selects the automatic mode: with no file at that name the instance starts recording.
    CGUIPlaybackInput::CreateInstance(true, Zov_String("missing.dat"));
    EXPECT_TRUE(Playback().IsRecording());
    EXPECT_FALSE(Playback().IsPlaying());
    Playback().StartPlayback(false, false);
    EXPECT_FALSE(Playback().IsPlaying()) << "no replay while recording";
    CGUIPlaybackInput::DeleteInstance();

    m_kFiles.m_kFiles["there.dat"] = MouseRecord(10, ET_MOUSEMOVE, 1, 1, 0, 0);
    Manager().SetInputMedia(m_pkLive = new CLiveMedia());
    // In automatic mode an existing file is replayed at once.
    CGUIPlaybackInput::CreateInstance(true, Zov_String("there.dat"));
    EXPECT_TRUE(Playback().IsPlaying());
    EXPECT_FALSE(Playback().IsRecording());
    Playback().StartRecording();
    EXPECT_FALSE(Playback().IsRecording()) << "no recording while replaying";
}

TEST_F(EventRecordTest, OneInstanceWrapsTheMediaAndTakesItAlongWhenDeleted)
{
    bool bDeleted = false;
    m_pkLive->m_pbDeleted = &bDeleted;
    CGUIPlaybackInput::CreateInstance(false, Zov_String("x.dat"));
    // The instance wraps whatever media the manager held and takes its place in the manager.
    EXPECT_EQ(CGUIPlaybackInput::GetControlledInputMedia(), m_pkLive);
    CGUIInputMedia* pkPlayback = &Manager().GetInputMedia();
    EXPECT_NE(pkPlayback, m_pkLive);
    {
        CTraceCapture kTrace;
        // A second instance is refused with a trace; the manager keeps the first.
        CGUIPlaybackInput::CreateInstance(false, Zov_String("y.dat"));
        EXPECT_TRUE(kTrace.Contains("ERROR: CGUIPlaybackInput::CreateInstance: only one instance allowed.\n"));
        EXPECT_EQ(&Manager().GetInputMedia(), pkPlayback);
    }
    // Size and offset belong to the wrapped media.
    Playback().SetOffset(3, 4);
    int iX = 0, iY = 0;
    m_pkLive->GetOffset(iX, iY);
    EXPECT_EQ(iX, 3);
    EXPECT_EQ(iY, 4);

    // Speeds: refused during a replay, 0 and negatives ignored.
    Playback().SetPlaybackSpeed(0.0f);
    Playback().SetPlaybackSpeed(-2.0f);
    EXPECT_EQ(Playback().GetPlaybackSpeed(), 1.0f);
    m_kFiles.m_kFiles["x.dat"] = MouseRecord(10, ET_MOUSEMOVE, 1, 1, 0, 0);
    Playback().StartPlayback(false, false);
    {
        CTraceCapture kTrace;
        // During a replay even a valid speed is refused and the old one kept.
        Playback().SetPlaybackSpeed(3.0f);
        EXPECT_TRUE(kTrace.Contains("can't change speed during playback"));
        EXPECT_EQ(Playback().GetPlaybackSpeed(), 1.0f);
    }

    // Deleting the instance deletes the live media and leaves the manager with none.
    CGUIPlaybackInput::DeleteInstance();
    EXPECT_TRUE(bDeleted);
    EXPECT_FALSE(Manager().HasInputMedia());
    EXPECT_EQ(CGUIPlaybackInput::GetControlledInputMedia(), nullptr);

    CTraceCapture kTrace;
    // With no input media left there is nothing to wrap, so creation throws and nothing is
    // controlled.
    EXPECT_THROW(CGUIPlaybackInput::CreateInstance(false, Zov_String("x.dat")), CGUIException);
    EXPECT_TRUE(kTrace.Contains("requires an existing InputMedia"));
    EXPECT_EQ(CGUIPlaybackInput::GetControlledInputMedia(), nullptr);
}

} // namespace
