#ifndef GUI_PLAYBACK_INPUT_H
#define GUI_PLAYBACK_INPUT_H

#include "GUIInputMedia.h"
#include "Zov_String.h"
#include "Zov_TListDoubleLinked.h"

class Zov_File;

/// An input media placed in front of the platform's own media: it forwards
/// live input, records it with time stamps into an event record file, or
/// replays such a file into the GUI with the recorded timing (optionally
/// looped, faster or slower, with live input ignored or ending the replay).
///
/// At most one exists. CreateInstance takes the component manager's input
/// media (the wrapped media), installs the playback media in its place and
/// from then on polls the wrapped media itself. Deleting the playback media
/// deletes the wrapped media too: the component manager ends without input
/// media. Everything runs in the GUI thread.
///
/// Event record file: records without header, count or padding up to the
/// end of the file, all fields little-endian: time (4 bytes, unsigned ms
/// since the start of the recording), type (4, EventType_t), then for the
/// key types key content (4) and key identifier (4), for every other type
/// x (4, signed), y (4, signed), left and right button (1 each). Modifiers
/// and wheel deltas are not stored.
class CGUIPlaybackInput : public CGUIInputMedia
{
public:
    /// One recorded event; the record owns the event.
    struct RecordedEvent
    {
        unsigned int uiTime;
        CGUIEvent* pkEvent;

        bool operator==(const RecordedEvent& rkOther) const
        {
            return uiTime == rkOther.uiTime && pkEvent == rkOther.pkEvent;
        }
    };
    typedef Zov_TListDoubleLinked<RecordedEvent> RecordList_t;

    /// Bytes of a key record and of any other record.
    static const unsigned int cuiKeyboardRecordSize = 16;
    static const unsigned int cuiMouseRecordSize = 18;

    /// Wraps the component manager's input media. A second call logs an
    /// error and does nothing; without an input media to wrap a
    /// CGUIException is thrown. In automatic mode an existing recording is
    /// replayed, else a new one is recorded.
    static void CreateInstance(bool bAutomaticMode, const Zov_String& kEventRecordFileName);
    /// Deletes the playback media (and with it the wrapped media) when one exists.
    static void DeleteInstance();

    void StartPlayback(const bool& bLoop, const bool& bIgnoreUserInput);
    /// The remaining records stay in the list.
    void StopPlayback();
    void StartRecording();
    /// Writes the recording; with bKeyboardUsed its first and last record
    /// (the key presses that started and stopped it) are left out.
    void StopRecording(const bool& bKeyboardUsed);
    void StopPlaybackOnUserInput(bool bStopPlaybackOnUserInput) { m_bStopPlaybackOnUserInput = bStopPlaybackOnUserInput; }
    void SetEventRecordFilename(const Zov_String& kEventRecordFilename) { m_kEventRecordFilename = kEventRecordFilename; }
    /// Record times are divided by the speed during a replay. Refused while
    /// replaying; a speed that is not above 0 is ignored.
    void SetPlaybackSpeed(const float& vPlaybackSpeed);

    bool IsRecording() const { return m_bIsRecording; }
    bool IsPlaying() const { return m_bIsPlaying; }
    float GetPlaybackSpeed() const { return m_vPlaybackSpeed; }
    const Zov_String& GetEventRecordFilename() const { return m_kEventRecordFilename; }
    /// The records held now, in time order.
    const RecordList_t& GetEventRecordList() const { return m_kEventRecordList; }
    /// The media this one wraps; null while no playback media exists.
    static CGUIInputMedia* GetControlledInputMedia() { return ms_pkControlledInputMedia; }
    /// Milliseconds until the next record is due (scaled), 0 when none is waiting.
    unsigned int GetTimeUntilNextEvent();

    /// Reads the records of an event record file from its current position
    /// to its end and appends them to rkRecords. Records whose time lies a
    /// whole second or more before the previous accepted one are dropped
    /// ("Wrong timestamp."). Every field is checked against the bytes that
    /// remain: a file that ends inside a record (or cannot be read) gives
    /// false with the reason in rkError; the records read before stay in
    /// the list.
    static bool ReadRecords(Zov_File& rkFile, RecordList_t& rkRecords, Zov_String& rkError);
    /// Deletes every record's event, then empties the list.
    static void ClearRecords(RecordList_t& rkRecords);

    void PollEvent() override;
    void StopIdle() override;
    void SetSize(const int& iWidth, const int& iHeight) override;
    void GetSize(int& iWidth, int& iHeight) const override;
    void SetOffset(const int& iX, const int& iY) override;
    void GetOffset(int& iX, int& iY) const override;
    bool GetMulitpleTouches() const override;

    ~CGUIPlaybackInput() override;

private:
    CGUIPlaybackInput(bool bAutomaticMode, const Zov_String& kEventRecordFileName);
    CGUIPlaybackInput(const CGUIPlaybackInput&);
    CGUIPlaybackInput& operator=(const CGUIPlaybackInput&);

    bool ReadRecordedEvents();
    void WriteRecordedEvents(const bool& bKeyboardUsed);
    void RecordEvent(CGUIEvent* pkEvent);
    CGUIEvent* GetRecordedEvent();
    void ClearEventRecordList() { ClearRecords(m_kEventRecordList); }
    /// A record's time divided by the speed, in whole ms.
    unsigned int ScaledTime(unsigned int uiTime) const;
    static unsigned int Now();

    bool m_bIsRecording;
    bool m_bIsPlaying;
    bool m_bLoopPlayback;
    bool m_bStopPlaybackOnUserInput;
    bool m_bIgnoreUserInput;
    RecordList_t m_kEventRecordList;
    unsigned int m_uiStartTime;
    static CGUIInputMedia* ms_pkControlledInputMedia;
    Zov_String m_kEventRecordFilename;
    float m_vPlaybackSpeed;
};

#endif // GUI_PLAYBACK_INPUT_H
