#ifndef GUI_PLAYBACK_SOUND_CMD_H
#define GUI_PLAYBACK_SOUND_CMD_H

#include "GUICommand.h"
#include "GUIStreamingTypes.h"

/// Plays a sound resource through the installed sound wrapper without
/// waiting for its end.
///
/// The command holds one request of its sound in the resource manager, so
/// that the sound stays loaded while the command exists: taken when an ID is
/// read (only once the whole command is read), handed back when another ID
/// replaces it and when the command goes. Without a sound wrapper no
/// request is taken and nothing is played.
class CGUIPlaybackSoundCmd : public CGUICommand
{
public:
    static constexpr unsigned int PLAYBACKSOUNDCMD_CLASSVERSION = 1;
    static constexpr const char* XMLTAG_SOUNDID = "SoundID";
    /// PlaySnd flag: play without waiting for the end of the sound.
    static constexpr unsigned int PLAY_WITHOUT_WAITING = 2;

    /// DUMMY_SOUND (0): nothing requested.
    CGUIPlaybackSoundCmd();
    /// Hands its sound request back.
    virtual ~CGUIPlaybackSoundCmd();

    virtual void ReadFromStream();
    virtual void WriteToStream(bool bWriteClassID);
    /// PlaySnd(ID, 2) of the sound wrapper; without one a warning.
    virtual void Do();

    SoundResource_t GetSoundID() const { return m_eID; }
    /// Takes the new sound's request, then hands back the old one.
    void SetSoundID(SoundResource_t eID);

private:
    SoundResource_t m_eID;
    /// Whether m_eID's request is held (a sound wrapper was there to take it).
    bool m_bRequested;
};

#endif // GUI_PLAYBACK_SOUND_CMD_H
