/*
 * Sits between the component manager and the platform's input media: each poll takes one event
 * from the wrapped media and, depending on state, passes it on, passes it on and stores a
 * time-stamped copy in the record list, or swaps it for the next due record. Recording and replay
 * share that list and the time origin m_uiStartTime, and record times are offsets from it. The
 * list reaches the file only through StopRecording, and StartPlayback reloads it from the file, as
 * does each loop pass.
 */
#include "GUIPlaybackInput.h"

#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIFileSysWrap.h"
#include "GUIResourceFileHandler.h"
#include "GUITimer.h"
#include "GUITrace.h"
#include "Zov_File.h"

namespace
{
/// Time and type, the part every record starts with.
const unsigned int cuiRecordHead = 8;
/// Live input that arrives later than this after the replay's time origin
/// ends the replay (when that is asked for).
const unsigned int cuiStopPlaybackDelay = 1000;

// The five key types make a 16-byte record; every other type, read or written, takes the 18-byte
// pointer layout.
bool IsKeyboardType(int iType)
{
    return iType == ET_KEYDOWN || iType == ET_KEYUP || iType == ET_CHAR || iType == ET_HOTKEYDOWN ||
           iType == ET_HOTKEYUP;
}

// Little-endian: the bytes 0x10 0x27 0x00 0x00 give 10000.
unsigned int Get32(const unsigned char* pubBytes)
{
    return static_cast<unsigned int>(pubBytes[0]) | (static_cast<unsigned int>(pubBytes[1]) << 8) |
           (static_cast<unsigned int>(pubBytes[2]) << 16) | (static_cast<unsigned int>(pubBytes[3]) << 24);
}

void Put32(unsigned char* pubBytes, unsigned int uiValue)
{
    pubBytes[0] = static_cast<unsigned char>(uiValue);
    pubBytes[1] = static_cast<unsigned char>(uiValue >> 8);
    pubBytes[2] = static_cast<unsigned char>(uiValue >> 16);
    pubBytes[3] = static_cast<unsigned char>(uiValue >> 24);
}

/// Reads exactly uiCount bytes, or reports how the file fell short.
bool ReadExactly(Zov_File& rkFile, unsigned char* pubBuffer, unsigned int uiCount, Zov_String& rkError)
{
    // Taken before the read so the message names the byte where the short read began.
    const unsigned int uiPosition = rkFile.GetPosition();
    if (rkFile.GetRemainingBytes() < uiCount)
    {
        rkError = Zov_String("the file ends inside the record at byte ") + Zov_String(uiPosition);
        return false;
    }
    if (rkFile.Read8(pubBuffer, uiCount) != uiCount)
    {
        rkError = Zov_String("the record at byte ") + Zov_String(uiPosition) + " cannot be read";
        return false;
    }
    return true;
}

/// "minutes:seconds" of a record time, without leading zeros (65 s is 1:5).
Zov_String RuntimeText(unsigned int uiTime)
{
    // Integer division drops the remainder: 125999 ms gives 125 s and the text 2:5.
    const unsigned int uiSeconds = uiTime / 1000;
    return Zov_String(uiSeconds / 60) + ":" + Zov_String(uiSeconds % 60);
}

/// The record's bytes; returns their number.
unsigned int EncodeRecord(const CGUIPlaybackInput::RecordedEvent& rkRecord, unsigned char* pubBytes)
{
    const CGUIEvent* pkEvent = rkRecord.pkEvent;
    Put32(pubBytes, rkRecord.uiTime);
    Put32(pubBytes + 4, static_cast<unsigned int>(pkEvent->GetType()));
    if (IsKeyboardType(pkEvent->GetType()))
    {
        const CGUIKeyboardEvent* pkKey = static_cast<const CGUIKeyboardEvent*>(pkEvent);
        Put32(pubBytes + 8, pkKey->GetKeyContent());
        Put32(pubBytes + 12, static_cast<unsigned int>(pkKey->GetKeyIdentifier()));
        return CGUIPlaybackInput::cuiKeyboardRecordSize;
    }
    // RecordEvent and ReadRecords both store every non-key event as a CGUIMouseEvent, so this cast
    // matches what the list holds.
    const CGUIMouseEvent* pkMouse = static_cast<const CGUIMouseEvent*>(pkEvent);
    Put32(pubBytes + 8, static_cast<unsigned int>(pkMouse->GetX()));
    Put32(pubBytes + 12, static_cast<unsigned int>(pkMouse->GetY()));
    pubBytes[16] = pkMouse->IsLeftButtonPressed() ? 1 : 0;
    pubBytes[17] = pkMouse->IsRightButtonPressed() ? 1 : 0;
    return CGUIPlaybackInput::cuiMouseRecordSize;
}
} // namespace

// Non-null from just before the playback media is built until its destructor runs; it doubles as
// the single-instance flag and is the target of every forwarded call.
CGUIInputMedia* CGUIPlaybackInput::ms_pkControlledInputMedia = nullptr;

// --- life ------------------------------------------------------------------------------

void CGUIPlaybackInput::CreateInstance(bool bAutomaticMode, const Zov_String& kEventRecordFileName)
{
    if (ms_pkControlledInputMedia != nullptr)
    {
        GUILOG(GUI_TRACE_ERROR, "CGUIPlaybackInput::CreateInstance: only one instance allowed.\n");
        return;
    }
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (!rkManager.HasInputMedia())
    {
        GUILOG_THROW_EXCEPTION(CGUIException(),
                               "CGUIPlaybackInput::CreateInstance: CGUIPlaybackInput requires an existing "
                               "InputMedia to work!Please instantiate your InputMedia and then create an instance "
                               "of GUIPlaybackInput.\n");
    }
    // Taken before construction; if the constructor throws, the catch clears it again so a later
    // CreateInstance is not refused.
    ms_pkControlledInputMedia = &rkManager.GetInputMedia();
    CGUIPlaybackInput* pkPlayback = nullptr;
    try
    {
        pkPlayback = new CGUIPlaybackInput(bAutomaticMode, kEventRecordFileName);
    }
    catch (...)
    {
        // The platform's media stays installed and is not wrapped.
        ms_pkControlledInputMedia = nullptr;
        throw;
    }
    rkManager.SetInputMedia(pkPlayback);
}

void CGUIPlaybackInput::DeleteInstance()
{
    if (ms_pkControlledInputMedia != nullptr)
    {
        CGUIInputMedia::DeleteInstance();
    }
}

CGUIPlaybackInput::CGUIPlaybackInput(bool bAutomaticMode, const Zov_String& kEventRecordFileName)
    : CGUIInputMedia(true, Polling), m_bIsRecording(false), m_bIsPlaying(false), m_bLoopPlayback(false),
      m_bStopPlaybackOnUserInput(true), m_bIgnoreUserInput(false), m_uiStartTime(Now()),
      m_kEventRecordFilename(kEventRecordFileName), m_vPlaybackSpeed(1.0f)
{
    // Automatic mode replays when the file loads; a missing or damaged file starts a recording
    // instead. A file that loads with no records counts as a replay, so nothing is recorded.
    if (bAutomaticMode)
    {
        StartPlayback(false, false);
        if (!m_bIsPlaying)
        {
            StartRecording();
        }
    }
}

CGUIPlaybackInput::~CGUIPlaybackInput()
{
    ClearEventRecordList();
    CGUIInputMedia* pkWrapped = ms_pkControlledInputMedia;
    // Cleared before the manager is touched, so a CGUIPlaybackInput::DeleteInstance reached from
    // here finds no instance and does nothing.
    ms_pkControlledInputMedia = nullptr;
    if (pkWrapped == nullptr)
    {
        return;
    }
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // When the manager still holds this object, or no media at all, the wrapped media is put back
    // and deleted through the base DeleteInstance.
    if (!rkManager.HasInputMedia() || &rkManager.GetInputMedia() == this)
    {
        rkManager.SetInputMedia(pkWrapped);
        CGUIInputMedia::DeleteInstance();
    }
    else
    {
        // Another media was installed meanwhile: it stays, only ours goes.
        delete pkWrapped;
    }
}

unsigned int CGUIPlaybackInput::Now()
{
    // Timer milliseconds; elapsed times are unsigned differences of these, so they stay right when
    // the timer wraps: 5 minus 0xFFFFFFFB gives 10.
    return CGUIComponentManager::GetInstance().GetTimer().GetTime();
}

// --- forwarded operations ------------------------------------------------------------------

void CGUIPlaybackInput::StopIdle()
{
    // Forwarding needs no null check: the wrapped pointer is set for this object's whole life.
    ms_pkControlledInputMedia->StopIdle();
}

void CGUIPlaybackInput::SetSize(const int& iWidth, const int& iHeight)
{
    ms_pkControlledInputMedia->SetSize(iWidth, iHeight);
}

void CGUIPlaybackInput::GetSize(int& iWidth, int& iHeight) const
{
    ms_pkControlledInputMedia->GetSize(iWidth, iHeight);
}

void CGUIPlaybackInput::SetOffset(const int& iX, const int& iY)
{
    ms_pkControlledInputMedia->SetOffset(iX, iY);
}

void CGUIPlaybackInput::GetOffset(int& iX, int& iY) const
{
    ms_pkControlledInputMedia->GetOffset(iX, iY);
}

bool CGUIPlaybackInput::GetMulitpleTouches() const
{
    return ms_pkControlledInputMedia->GetMulitpleTouches();
}

// --- states --------------------------------------------------------------------------------

void CGUIPlaybackInput::SetPlaybackSpeed(const float& vPlaybackSpeed)
{
    // Due times are recomputed from the speed at every check while the time origin was set under
    // the old speed, so a change mid-replay would shift the remaining records.
    if (m_bIsPlaying)
    {
        GUILOG(GUI_TRACE_ERROR, "CGUIPlaybackInput::SetPlaybackSpeed: can't change speed during playback.\n");
        return;
    }
    // Negative (or not-a-number) speeds would turn record times into
    // meaningless due times; they are ignored like 0.
    if (vPlaybackSpeed > 0.0f)
    {
        m_vPlaybackSpeed = vPlaybackSpeed;
    }
}

void CGUIPlaybackInput::StartPlayback(const bool& bLoop, const bool& bIgnoreUserInput)
{
    // Recording and replay exclude each other; a call in either state is dropped without a log.
    if (m_bIsRecording || m_bIsPlaying)
    {
        return;
    }
    GUILOG(GUI_TRACE_DEBUG, "CGUIPlaybackInput: PLAYBACK STARTED \n");
    // The list is reloaded from the file; a missing or damaged file leaves the replay off although
    // the start was already logged.
    m_bIsPlaying = ReadRecordedEvents();
    m_bLoopPlayback = bLoop;
    m_bIgnoreUserInput = bIgnoreUserInput;
    // The origin is taken after loading so the time spent reading the file does not count against
    // the first record.
    m_uiStartTime = Now();
}

void CGUIPlaybackInput::StopPlayback()
{
    GUILOG(GUI_TRACE_DEBUG, "CGUIPlaybackInput: PLAYBACK STOPPED \n");
    m_bIsPlaying = false;
}

void CGUIPlaybackInput::StartRecording()
{
    if (m_bIsRecording || m_bIsPlaying)
    {
        return;
    }
    GUILOG(GUI_TRACE_DEBUG, "CGUIPlaybackInput: RECORDING STARTED \n");
    m_bIsRecording = true;
    m_uiStartTime = Now();
    ClearEventRecordList();
}

void CGUIPlaybackInput::StopRecording(const bool& bKeyboardUsed)
{
    GUILOG(GUI_TRACE_DEBUG, "CGUIPlaybackInput: RECORDING STOPPED \n");
    m_bIsRecording = false;
    WriteRecordedEvents(bKeyboardUsed);
}

// --- polling ---------------------------------------------------------------------------------

void CGUIPlaybackInput::PollEvent()
{
    ms_pkControlledInputMedia->PollEvent();
    CGUIEvent* pkLive = ms_pkControlledInputMedia->RetrieveEvent();
    // Without a replay live input always passes through, with a copy recorded while recording is
    // on.
    if (!m_bIsPlaying)
    {
        if (m_bIsRecording)
        {
            RecordEvent(pkLive);
        }
        AddEvent(pkLive);
        return;
    }
    if (!m_bIgnoreUserInput && pkLive != nullptr)
    {
        // The origin moves with each delivered record: after a record due at 3000 is delivered at
        // 8000 the origin is 5000, so live input at 8100 gives 3100, above 1000, and ends the
        // replay. The live event is still delivered.
        if (m_bStopPlaybackOnUserInput && Now() - m_uiStartTime > cuiStopPlaybackDelay)
        {
            StopPlayback();
        }
        AddEvent(pkLive);
        return;
    }
    // Ignored or absent live input is deleted here and never reaches the GUI; AddEvent then gets
    // the due record or null.
    delete pkLive;
    AddEvent(GetRecordedEvent());
}

void CGUIPlaybackInput::RecordEvent(CGUIEvent* pkEvent)
{
    if (pkEvent == nullptr)
    {
        return;
    }
    RecordedEvent kRecord;
    kRecord.uiTime = Now() - m_uiStartTime;
    if (IsKeyboardType(pkEvent->GetType()))
    {
        const CGUIKeyboardEvent* pkKey = static_cast<const CGUIKeyboardEvent*>(pkEvent);
        // The caller keeps the live event, which PollEvent passes on to AddEvent; the list owns
        // this copy.
        kRecord.pkEvent = new CGUIKeyboardEvent(pkKey->GetType(), pkKey->GetKeyContent(), pkKey->GetKeyIdentifier(),
                                                pkKey->GetModifiers());
    }
    else
    {
        // Only pointer events carry these fields; anything else (a gesture)
        // is stored with its type and empty pointer fields.
        const CGUIMouseEvent* pkMouse = dynamic_cast<const CGUIMouseEvent*>(pkEvent);
        kRecord.pkEvent =
            pkMouse != nullptr
                ? new CGUIMouseEvent(pkMouse->GetType(), pkMouse->GetX(), pkMouse->GetY(),
                                     pkMouse->IsLeftButtonPressed(), pkMouse->IsRightButtonPressed(),
                                     pkMouse->GetModifiers(), pkMouse->GetWheelDelta())
                : new CGUIMouseEvent(pkEvent->GetType(), 0, 0, false, false, pkEvent->GetModifiers(), 0.0f);
    }
    m_kEventRecordList.AddAtEnd(kRecord);
}

unsigned int CGUIPlaybackInput::ScaledTime(unsigned int uiTime) const
{
    // Example: a record time of 3000 gives 1500 at speed 2 and 6000 at speed 0.5.
    const float vDue = static_cast<float>(uiTime) / m_vPlaybackSpeed;
    // A slow replay of a long recording may not fit 32 bits.
    return vDue >= 4294967040.0f ? 0xFFFFFF00u : static_cast<unsigned int>(vDue);
}

unsigned int CGUIPlaybackInput::GetTimeUntilNextEvent()
{
    if (m_kEventRecordList.IsEmpty())
    {
        return 0;
    }
    // Example: a front record due at 1500 with 1200 elapsed gives 300; once 1500 has passed it
    // gives 0, the same as an empty list.
    const unsigned int uiDue = ScaledTime(m_kEventRecordList.GetBegin().GetNode()->m_tValue.uiTime);
    const unsigned int uiPosition = Now() - m_uiStartTime;
    return uiDue > uiPosition ? uiDue - uiPosition : 0;
}

CGUIEvent* CGUIPlaybackInput::GetRecordedEvent()
{
    if (!m_bIsPlaying)
    {
        return nullptr;
    }
    CGUIEvent* pkEvent = nullptr;
    if (!m_kEventRecordList.IsEmpty())
    {
        const unsigned int uiNow = Now();
        const unsigned int uiDue = ScaledTime(m_kEventRecordList.GetBegin().GetNode()->m_tValue.uiTime);
        // Strictly earlier: a record due at 1500 is released at the first poll with more than 1500
        // ms elapsed, and at most one record goes out per call.
        if (uiDue < uiNow - m_uiStartTime)
        {
            RecordedEvent kRecord;
            m_kEventRecordList.RemoveFront(kRecord);
            // The caller takes ownership of the returned event.
            pkEvent = kRecord.pkEvent;
            // The origin follows each delivered event, so the gaps stay as
            // recorded even when one event comes late.
            m_uiStartTime = uiNow - uiDue;
        }
    }
    // Checked after the removal so the replay ends, or loops, in the same call that delivers the
    // last record.
    if (m_kEventRecordList.IsEmpty())
    {
        // A looped replay whose file has gone, turned bad or holds nothing
        // ends instead of reading it again in every pass.
        if (m_bLoopPlayback && ReadRecordedEvents() && !m_kEventRecordList.IsEmpty())
        {
            m_uiStartTime = Now();
        }
        else
        {
            StopPlayback();
        }
    }
    return pkEvent;
}

// --- the record file -------------------------------------------------------------------------

void CGUIPlaybackInput::ClearRecords(RecordList_t& rkRecords)
{
    // Record events are deleted by hand because RecordedEvent has no destructor; removing the
    // nodes alone would leave them allocated.
    for (ListNode<RecordedEvent>* pkNode = rkRecords.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        delete pkNode->m_tValue.pkEvent;
        pkNode->m_tValue.pkEvent = nullptr;
    }
    rkRecords.RemoveAll();
}

bool CGUIPlaybackInput::ReadRecords(Zov_File& rkFile, RecordList_t& rkRecords, Zov_String& rkError)
{
    bool bHaveAccepted = false;
    unsigned int uiLastSecond = 0;
    // Reads until the error flag reports end of file or no bytes remain; an empty file yields true
    // with nothing added.
    while (rkFile.GetError() != ERR_ENDOFFILE && rkFile.GetRemainingBytes() > 0)
    {
        // Sized for the larger record; the head is read first to learn the type and with it the
        // length of the rest, 8 or 10 bytes.
        unsigned char aubRecord[cuiMouseRecordSize];
        if (!ReadExactly(rkFile, aubRecord, cuiRecordHead, rkError))
        {
            return false;
        }
        const unsigned int uiTime = Get32(aubRecord);
        const int iType = static_cast<int>(Get32(aubRecord + 4));
        const bool bKeyboard = IsKeyboardType(iType);
        const unsigned int uiRest = (bKeyboard ? cuiKeyboardRecordSize : cuiMouseRecordSize) - cuiRecordHead;
        if (!ReadExactly(rkFile, aubRecord + cuiRecordHead, uiRest, rkError))
        {
            return false;
        }
        const EventType_t eType = static_cast<EventType_t>(iType);
        RecordedEvent kRecord;
        kRecord.uiTime = uiTime;
        if (bKeyboard)
        {
            kRecord.pkEvent = new CGUIKeyboardEvent(eType, Get32(aubRecord + 8),
                                                    static_cast<GUIKeyIdentifier_t>(Get32(aubRecord + 12)), 0);
        }
        else
        {
            // Any type outside the five key types, known or not, is rebuilt as a mouse event.
            kRecord.pkEvent = new CGUIMouseEvent(eType, static_cast<int>(Get32(aubRecord + 8)),
                                                 static_cast<int>(Get32(aubRecord + 12)), aubRecord[16] != 0,
                                                 aubRecord[17] != 0, 0, 0.0f);
        }
        // The order check works in whole seconds: after an accepted record at 2999 ms, one at 2100
        // (same second) is kept and one at 1999 (second 1) is dropped. Only accepted records move
        // uiLastSecond, and the first record is always accepted.
        const unsigned int uiSecond = uiTime / 1000;
        if (bHaveAccepted && uiSecond < uiLastSecond)
        {
            GUILOG(GUI_TRACE_DEBUG, "Wrong timestamp.\n");
            delete kRecord.pkEvent;
            continue;
        }
        rkRecords.AddAtEnd(kRecord);
        bHaveAccepted = true;
        uiLastSecond = uiSecond;
    }
    return true;
}

bool CGUIPlaybackInput::ReadRecordedEvents()
{
    // Cleared first, so every false return leaves the list empty.
    ClearEventRecordList();
    CGUIResourceFileHandler& rkHandler = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    Zov_File* pkFile = rkHandler.Open(m_kEventRecordFilename, CGUIResourceFileHandler::BUFFERING_DEFAULT);
    if (pkFile == nullptr)
    {
        return false;
    }
    GUILOG(GUI_TRACE_DEBUG, Zov_String("Loading recorded input events from ") + m_kEventRecordFilename + " \n");
    pkFile->Reset();
    Zov_String kError;
    const bool bRead = ReadRecords(*pkFile, m_kEventRecordList, kError);
    rkHandler.Close(pkFile);
    if (!bRead)
    {
        // A damaged file is not replayed in part: its timing can no longer be trusted.
        ClearEventRecordList();
        GUILOG(GUI_TRACE_ERROR, Zov_String("CGUIPlaybackInput::ReadRecordedEvents: The event record file ") +
                                    m_kEventRecordFilename + " is damaged (" + kError + "); it is not played.\n");
        return false;
    }
    // The runtime shown is the last record's time, 0 for an empty file that still loads.
    const unsigned int uiLast =
        m_kEventRecordList.IsEmpty() ? 0u : m_kEventRecordList.GetEnd().GetNode()->m_tValue.uiTime;
    GUILOG(GUI_TRACE_DEBUG, Zov_String("Input events Successfully loaded. Runtime: ") + RuntimeText(uiLast) + "\n");
    return true;
}

void CGUIPlaybackInput::WriteRecordedEvents(const bool& bKeyboardUsed)
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // The record file is written under the resource path prefix, while reading opens it by name
    // through the resource file handler.
    const Zov_String kPath = rkManager.GetResourceFileHandler().GetResourcePathPrefix() + m_kEventRecordFilename;
    Zov_File* pkFile = rkManager.GetFileSystem().OpenPlatformFile(kPath, FS_WRITEACCESS);
    if (pkFile == nullptr)
    {
        // A null file returns without any log.
        return;
    }
    if (!pkFile->IsOpen())
    {
        delete pkFile;
        GUILOG(GUI_TRACE_ERROR, Zov_String("CGUIPlaybackInput::WriteRecordedEvents: The event record file ") +
                                    kPath + " cannot be created; the recording is lost.\n");
        return;
    }
    ListNode<RecordedEvent>* pkFirst = m_kEventRecordList.GetBegin().GetNode();
    ListNode<RecordedEvent>* pkEnd = nullptr;
    // With three records only the middle one is written; with one or two nothing is. Times are not
    // rebased, so the first written record keeps its offset from the original start.
    if (bKeyboardUsed)
    {
        // The key presses that started and stopped the recording stay out.
        pkFirst = (pkFirst != nullptr) ? pkFirst->m_pkNext : nullptr;
        pkEnd = m_kEventRecordList.GetEnd().GetNode();
    }
    bool bComplete = true;
    unsigned int uiLast = 0;
    for (ListNode<RecordedEvent>* pkNode = pkFirst; pkNode != nullptr && pkNode != pkEnd; pkNode = pkNode->m_pkNext)
    {
        unsigned char aubRecord[cuiMouseRecordSize];
        const unsigned int uiSize = EncodeRecord(pkNode->m_tValue, aubRecord);
        // The loop stops at the first short write and the rest is not attempted.
        if (pkFile->Write8(aubRecord, uiSize) != uiSize)
        {
            bComplete = false;
            break;
        }
        uiLast = pkNode->m_tValue.uiTime;
    }
    delete pkFile;
    if (!bComplete)
    {
        GUILOG(GUI_TRACE_ERROR, Zov_String("CGUIPlaybackInput::WriteRecordedEvents: Writing the event record file ") +
                                    kPath + " failed; the recording is incomplete.\n");
        return;
    }
    GUILOG(GUI_TRACE_DEBUG, Zov_String("Input events successfully recorded in File ") + kPath +
                                ". Runtime: " + RuntimeText(uiLast) + "\n");
}
