/*
 * Plays PCM WAV sounds through the waveOut interface, with one slot per sound ID that holds the
 * samples, a device opened in that sound's format and a single wave header. LoadSnd reads and
 * checks the file, works out the sound's duration, opens the device and only then stores the slot;
 * UnloadSnd and the destructor stop, close and free it. PlaySnd rewinds the header through
 * StopSnd, prepares and writes it, and may poll the header's flags in WaitForHeader, whose
 * time-out is the duration plus the wait margin. Volume goes to and comes from the device of the
 * lowest loaded ID.
 */
#include "SndWrapWin.h"

#include <cstring>

#include "GUIComponentManager.h"
#include "GUIResourceFileHandler.h"
#include "GUITrace.h"
#include "Zov_File.h"
#include "Zov_Platform.h"

namespace
{
// The ID's numeric value as text, for log messages.
Zov_String IDText(const SoundResource_t& eID)
{
    return Zov_String(static_cast<int>(eID));
}

// The header's flags as the device last wrote them.
DWORD HeaderFlags(const WAVEHDR& rkHeader)
{
    // The volatile read makes each poll in WaitForHeader load the flags again, so the loop cannot
    // keep a value the compiler read once.
    return *static_cast<const volatile DWORD*>(&rkHeader.dwFlags);
}
} // namespace

void CSndWrapWin::CreateInstance()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // A second call keeps the wrapper already installed.
    if (!rkManager.HasSndWrap())
    {
        rkManager.SetSndWrap(new CSndWrapWin());
    }
}

CSndWrapWin::CSndWrapWin() : m_kSlots(m_uiNOFSounds, nullptr), m_uiWaitMarginMs(WAIT_MARGIN_MS)
{
}

CSndWrapWin::~CSndWrapWin()
{
    // Walks the whole table, which can be longer than the current sound count after SetNOFSounds;
    // UnloadSnd skips empty slots.
    for (unsigned int i = 0; i < m_kSlots.size(); ++i)
    {
        UnloadSnd(static_cast<SoundResource_t>(i));
    }
}

CSndWrapWin::SoundSlot_t* CSndWrapWin::Slot(const SoundResource_t& eID) const
{
    const int iIndex = static_cast<int>(eID);
    // A negative ID is rejected before the unsigned cast, where -1 would otherwise wrap to a huge
    // index.
    if (iIndex < 0 || static_cast<unsigned int>(iIndex) >= m_kSlots.size())
    {
        return nullptr;
    }
    return m_kSlots[static_cast<unsigned int>(iIndex)];
}

CSndWrapWin::SoundSlot_t* CSndWrapWin::FirstLoaded() const
{
    for (SoundSlot_t* pkSlot : m_kSlots)
    {
        if (pkSlot != nullptr)
        {
            return pkSlot;
        }
    }
    return nullptr;
}

void CSndWrapWin::FreeSlot(SoundSlot_t* pkSlot)
{
    if (pkSlot == nullptr)
    {
        return;
    }
    // Data the slot does not own is left to its owner; only owned data is released here.
    if (pkSlot->bOwnsData)
    {
        delete[] reinterpret_cast<unsigned char*>(pkSlot->kHeader.lpData);
    }
    delete pkSlot;
}

bool CSndWrapWin::ReadWaveFile(const Zov_String& kPath, CSndWaveReader::Format_t& rkFormat,
                               CSndWaveReader::Data_t& rkData, Zov_String& rkError)
{
    CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    Zov_File* pkFile = rkFiles.Open(kPath, CGUIResourceFileHandler::BUFFERING_DEFAULT);
    if (pkFile == nullptr)
    {
        rkError = "the file cannot be opened";
        return false;
    }
    const bool bRead = CSndWaveReader::Read(*pkFile, rkFormat, rkData, rkError);
    // The file is closed whether or not the read succeeded.
    rkFiles.Close(pkFile);
    return bRead;
}

void CSndWrapWin::LoadSnd(const Zov_String& kPath, const SoundResource_t& eID, unsigned int uiDeviceID)
{
    const int iIndex = static_cast<int>(eID);
    if (iIndex < 0 || static_cast<unsigned int>(iIndex) >= m_kSlots.size())
    {
        GUILOG(GUI_TRACE_ERROR, "CSndWrapWin::LoadSnd: Sound ID " + IDText(eID) + " is outside the sound table.\n");
        return;
    }
    // An ID that is already loaded keeps its sound, and the new path is ignored without a message.
    if (m_kSlots[static_cast<unsigned int>(iIndex)] != nullptr)
    {
        return;
    }
    if (uiDeviceID >= waveOutGetNumDevs())
    {
        GUILOG(GUI_TRACE_ERROR, "CSndWrapWin::LoadSnd: Invalid device ID " + Zov_String(uiDeviceID) + " .\n");
        return;
    }

    CSndWaveReader::Format_t kFormat;
    CSndWaveReader::Data_t kData;
    Zov_String kError;
    if (!ReadWaveFile(kPath, kFormat, kData, kError))
    {
        GUILOG(GUI_TRACE_ERROR, "CSndWrapWin::LoadSnd: Could not load sound '" + kPath + "'.\n");
        GUILOG(GUI_TRACE_ERROR, "CSndWrapWin::LoadSnd: " + kError + ".\n");
        return;
    }
    SoundSlot_t* pkSlot = new SoundSlot_t();
    // Zeroing clears the header's flags and bPaused, so the first play finds the header neither
    // prepared nor queued.
    std::memset(pkSlot, 0, sizeof(*pkSlot));
    pkSlot->kHeader.lpData = reinterpret_cast<LPSTR>(const_cast<unsigned char*>(kData.pubData));
    pkSlot->kHeader.dwBufferLength = kData.uiLength;
    // Ownership is recorded before the format checks so that FreeSlot releases the data on every
    // failure path below.
    pkSlot->bOwnsData = kData.bOwnsData;

    if (kFormat.usFormatTag != WAVE_FORMAT_PCM)
    {
        GUILOG(GUI_TRACE_ERROR, "CSndWrapWin::LoadSnd: Invalid wave format " +
                                    Zov_String(static_cast<int>(static_cast<short>(kFormat.usFormatTag))) + ".\n");
        FreeSlot(pkSlot);
        return;
    }
    if (!CSndWaveReader::CheckPCM(kFormat, kData.uiLength, kError))
    {
        GUILOG(GUI_TRACE_ERROR, "CSndWrapWin::LoadSnd: Unsupported wave format in '" + kPath + "': " + kError + ".\n");
        FreeSlot(pkSlot);
        return;
    }

    WAVEFORMATEX kWaveFormat;
    kWaveFormat.wFormatTag = kFormat.usFormatTag;
    kWaveFormat.nChannels = kFormat.usChannels;
    kWaveFormat.nSamplesPerSec = kFormat.uiSamplesPerSec;
    kWaveFormat.nAvgBytesPerSec = kFormat.uiAvgBytesPerSec;
    kWaveFormat.nBlockAlign = kFormat.usBlockAlign;
    kWaveFormat.wBitsPerSample = kFormat.usBitsPerSample;
    kWaveFormat.cbSize = 0;
    // How long the sound plays, for the time-out of the waits (the byte rate
    // is at least 1 after CheckPCM).
    pkSlot->uiDurationMs = static_cast<unsigned int>(static_cast<unsigned long long>(kData.uiLength) * 1000u /
                                                     kFormat.uiAvgBytesPerSec);
    // With CALLBACK_NULL the device reports completion only through the header's flags, which
    // WaitForHeader polls. For example, 88200 bytes at 44100 bytes per second gives a duration of
    // 2000 ms.
    if (waveOutOpen(&pkSlot->hDevice, uiDeviceID, &kWaveFormat, 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR)
    {
        GUILOG(GUI_TRACE_ERROR, "CSndWrapWin::LoadSnd: Could not open device.\n");
        FreeSlot(pkSlot);
        return;
    }
    // The slot is stored only after every step succeeds, so a failed load leaves the ID empty and
    // a later LoadSnd may try again.
    m_kSlots[static_cast<unsigned int>(iIndex)] = pkSlot;
}

void CSndWrapWin::UnloadSnd(const SoundResource_t& eID)
{
    SoundSlot_t* pkSlot = Slot(eID);
    if (pkSlot == nullptr)
    {
        return;
    }
    // Stopping first makes the device return the header and unprepares it before the device is
    // closed and the data freed.
    StopSnd(eID);
    waveOutClose(pkSlot->hDevice);
    FreeSlot(pkSlot);
    m_kSlots[static_cast<unsigned int>(static_cast<int>(eID))] = nullptr;
}

bool CSndWrapWin::WaitForHeader(const SoundResource_t& eID, SoundSlot_t& rkSlot, DWORD dwFlag, bool bSet,
                                bool bStopPaused)
{
    const Zov_UInt uiStart = Zov_GetMS(Zov_GetTicks64());
    // For example, a 2000 ms sound with the default margin may be waited on for up to 3000 ms.
    const Zov_UInt uiLimit = rkSlot.uiDurationMs + m_uiWaitMarginMs;
    while (((HeaderFlags(rkSlot.kHeader) & dwFlag) != 0) != bSet)
    {
        if (bStopPaused && rkSlot.bPaused)
        {
            // Stopping a paused sound returns its header, so the next test of the flags ends the
            // wait; continue skips the time-out check and the sleep.
            StopSnd(eID);
            continue;
        }
        if (Zov_GetMS(Zov_GetTicks64()) - uiStart >= uiLimit)
        {
            return false;
        }
        Sleep(WAIT_STEP_MS);
    }
    return true;
}

bool CSndWrapWin::PlaySnd(const SoundResource_t& eID, unsigned int uiFlags)
{
    SoundSlot_t* pkSlot = Slot(eID);
    if (pkSlot == nullptr)
    {
        GUILOG(GUI_TRACE_ERROR, "CSndWrapWin::Play: Sound with ID " + IDText(eID) + " not loaded.\n");
        return false;
    }
    // PLAY_IMMEDIATE skips both checks on the header's queue state.
    if ((uiFlags & PLAY_IMMEDIATE) == 0)
    {
        const bool bQueued = (HeaderFlags(pkSlot->kHeader) & WHDR_INQUEUE) != 0;
        if ((uiFlags & PLAY_NO_RESTART) != 0)
        {
            // When both PLAY_NO_RESTART and PLAY_WAIT_QUEUE are set, PLAY_NO_RESTART wins and a
            // queued sound goes on playing.
            if (bQueued)
            {
                return true;
            }
        }
        else if ((uiFlags & PLAY_WAIT_QUEUE) != 0 && bQueued &&
                 !WaitForHeader(eID, *pkSlot, WHDR_INQUEUE, false, true))
        {
            GUILOG(GUI_TRACE_ERROR, "CSndWrapWin::PlaySnd: Sound with ID " + IDText(eID) +
                                        " did not finish in time; it is stopped.\n");
            StopSnd(eID);
        }
    }
    // The reset and unprepare are done on every call, so that each play starts the sound from its
    // beginning on a freshly prepared header.
    StopSnd(eID);
    if (waveOutPrepareHeader(pkSlot->hDevice, &pkSlot->kHeader, sizeof(WAVEHDR)) != MMSYSERR_NOERROR ||
        waveOutWrite(pkSlot->hDevice, &pkSlot->kHeader, sizeof(WAVEHDR)) != MMSYSERR_NOERROR)
    {
        return false;
    }
    pkSlot->bPaused = false;
    // The wait happens only when the two low bits hold exactly 1; the values 2 and 3 return
    // without waiting.
    if ((uiFlags & PLAY_SYNC_MASK) == 1 && !WaitForHeader(eID, *pkSlot, WHDR_DONE, true, false))
    {
        GUILOG(GUI_TRACE_ERROR, "CSndWrapWin::PlaySnd: Sound with ID " + IDText(eID) +
                                    " did not finish in time; it is stopped.\n");
        StopSnd(eID);
        return false;
    }
    return true;
}

bool CSndWrapWin::PauseSnd(const SoundResource_t& eID)
{
    SoundSlot_t* pkSlot = Slot(eID);
    if (pkSlot == nullptr)
    {
        GUILOG(GUI_TRACE_ERROR, "CSndWrapWin::PauseSnd: Sound with ID " + IDText(eID) + " not loaded.\n");
        return false;
    }
    // Each sound has its own device, so this pauses only this sound.
    if (waveOutPause(pkSlot->hDevice) != MMSYSERR_NOERROR)
    {
        return false;
    }
    pkSlot->bPaused = true;
    return true;
}

bool CSndWrapWin::ResumeSnd(const SoundResource_t& eID)
{
    SoundSlot_t* pkSlot = Slot(eID);
    if (pkSlot == nullptr)
    {
        GUILOG(GUI_TRACE_ERROR, "CSndWrapWin::Play: Sound with ID " + IDText(eID) + " not loaded.\n");
        return false;
    }
    if (waveOutRestart(pkSlot->hDevice) != MMSYSERR_NOERROR)
    {
        return false;
    }
    pkSlot->bPaused = false;
    return true;
}

bool CSndWrapWin::StopSnd(const SoundResource_t& eID)
{
    SoundSlot_t* pkSlot = Slot(eID);
    if (pkSlot == nullptr)
    {
        GUILOG(GUI_TRACE_ERROR, "CSndWrapWin::Play: Sound with ID " + IDText(eID) + " not loaded.\n");
        return false;
    }
    if (waveOutReset(pkSlot->hDevice) != MMSYSERR_NOERROR)
    {
        return false;
    }
    // The device has given the header back; it is prepared again for the
    // next play.
    if ((pkSlot->kHeader.dwFlags & WHDR_PREPARED) != 0)
    {
        waveOutUnprepareHeader(pkSlot->hDevice, &pkSlot->kHeader, sizeof(WAVEHDR));
    }
    pkSlot->bPaused = false;
    return true;
}

bool CSndWrapWin::SetVolume(unsigned char ubVolume)
{
    if (ubVolume > 100)
    {
        GUILOG(GUI_TRACE_ERROR, "CSndWrapWin::SetVolume: Sound level has to be between 0% and 100%.\n");
        return false;
    }
    // Only this one device's volume is set.
    SoundSlot_t* pkSlot = FirstLoaded();
    if (pkSlot == nullptr)
    {
        GUILOG(GUI_TRACE_ERROR, "CSndWrapWin::SetVolume: No sound loaded.\n");
        return false;
    }
    // For example, a volume of 50 gives 0.5 * 65535 + 0.5, which truncates to 32768.
    const DWORD dwLevel = static_cast<DWORD>(ubVolume / 100.0 * 65535.0 + 0.5);
    // The low word sets the left channel and the high word the right, so both get the same level.
    return waveOutSetVolume(pkSlot->hDevice, dwLevel | (dwLevel << 16)) == MMSYSERR_NOERROR;
}

unsigned char CSndWrapWin::GetVolume()
{
    SoundSlot_t* pkSlot = FirstLoaded();
    if (pkSlot == nullptr)
    {
        GUILOG(GUI_TRACE_ERROR, "CSndWrapWin::GetVolume: No sound loaded.\n");
        return 0;
    }
    DWORD dwVolume = 0;
    if (waveOutGetVolume(pkSlot->hDevice, &dwVolume) != MMSYSERR_NOERROR)
    {
        return 0;
    }
    // Only the high (right-channel) word is read; 32768 maps back to 50.
    return static_cast<unsigned char>((dwVolume >> 16) / 65535.0 * 100.0 + 0.5);
}

bool CSndWrapWin::SetNOFSounds(unsigned int uiNOFSounds)
{
    m_uiNOFSounds = uiNOFSounds;
    // The table only grows; a smaller count keeps the extra slots and their loaded sounds.
    if (uiNOFSounds > m_kSlots.size())
    {
        m_kSlots.resize(uiNOFSounds, nullptr);
    }
    return true;
}
