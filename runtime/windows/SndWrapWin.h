#ifndef SND_WRAP_WIN_H
#define SND_WRAP_WIN_H

#include <windows.h>
#include <mmsystem.h>

#include <vector>

#include "SndWaveReader.h"
#include "SndWrap.h"

/// The desktop program's sound wrapper over the waveOut interface: one slot
/// per loaded sound resource, each with the samples of a PCM WAV file, an
/// output device opened for exactly that sound's format and one wave header.
/// Sound files are read through the resource file handler, so they may come
/// from a resource archive (played in place) or from disk (copied).
///
/// All calls come from the GUI thread; the device plays in the background and
/// hands back only the header's in-queue and done flags.
class CSndWrapWin : public CSndWrap
{
public:
    /// Play flags (PlaySnd).
    enum PlayFlag_t
    {
        PLAY_SYNC_MASK = 0x03,   ///< exactly 1 in these bits: wait until the sound is done
        PLAY_WAIT_QUEUE = 0x04,  ///< wait until a playing sound has finished, then restart it
        PLAY_NO_RESTART = 0x08,  ///< a playing sound goes on and is not restarted
        PLAY_IMMEDIATE = 0x10    ///< neither of the two above
    };

    /// Longest wait for a sound, beyond its own duration, before it is
    /// stopped (SetWaitMargin changes it).
    static const unsigned int WAIT_MARGIN_MS = 1000;
    /// The wait between two looks at the header's flags.
    static const unsigned int WAIT_STEP_MS = 5;

    /// Installs a new wrapper unless the component manager has a sound wrapper.
    static void CreateInstance();

    CSndWrapWin();
    ~CSndWrapWin() override;

    unsigned char GetVolume() override;
    bool PauseSnd(const SoundResource_t& eID) override;
    bool PlaySnd(const SoundResource_t& eID, unsigned int uiFlags) override;
    bool ResumeSnd(const SoundResource_t& eID) override;
    bool SetVolume(unsigned char ubVolume) override;
    bool StopSnd(const SoundResource_t& eID) override;
    bool SetNOFSounds(unsigned int uiNOFSounds) override;
    void LoadSnd(const Zov_String& kPath, const SoundResource_t& eID, unsigned int uiDeviceID) override;
    void UnloadSnd(const SoundResource_t& eID) override;

    /// The time a wait for a sound may take beyond the sound's duration.
    void SetWaitMargin(unsigned int uiMilliseconds) { m_uiWaitMarginMs = uiMilliseconds; }

    /// Reads a WAV file through the resource file handler; false with the
    /// reason in rkError when it cannot be opened or is no well-formed
    /// RIFF/WAVE file with "fmt " and "data" chunks.
    static bool ReadWaveFile(const Zov_String& kPath, CSndWaveReader::Format_t& rkFormat,
                             CSndWaveReader::Data_t& rkData, Zov_String& rkError);

private:
    struct SoundSlot_t
    {
        bool bPaused;
        WAVEHDR kHeader;
        HWAVEOUT hDevice;
        bool bOwnsData;
        unsigned int uiDurationMs;
    };

    /// The slot of a loaded sound; null for an empty slot or an ID outside
    /// the table.
    SoundSlot_t* Slot(const SoundResource_t& eID) const;
    /// The slot with the lowest ID; null when no sound is loaded.
    SoundSlot_t* FirstLoaded() const;
    /// Waits, looking every WAIT_STEP_MS, until the header has the flag
    /// (bSet) or lost it (!bSet); a paused sound is stopped when bStopPaused.
    /// False on time-out.
    bool WaitForHeader(const SoundResource_t& eID, SoundSlot_t& rkSlot, DWORD dwFlag, bool bSet, bool bStopPaused);
    static void FreeSlot(SoundSlot_t* pkSlot);

    std::vector<SoundSlot_t*> m_kSlots;
    unsigned int m_uiWaitMarginMs;
};

#endif // SND_WRAP_WIN_H
