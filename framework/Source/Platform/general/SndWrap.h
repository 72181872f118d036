#ifndef SND_WRAP_H
#define SND_WRAP_H

#include "GUIStreamingTypes.h"
#include "Zov_String.h"

/// The abstract sound wrapper: loads, unloads, plays, pauses, resumes and
/// stops sound resources by ID. Owned by the application, installed in the
/// component manager before the root object is built.
///
/// The base answers like a system without sound output (nothing plays,
/// volume 0), so a wrapper overrides only what its platform can do.
class CSndWrap
{
public:
    /// Has the component manager delete the sound wrapper.
    static void DeleteInstance();

    virtual unsigned char GetVolume() { return 0; }
    virtual bool PauseSnd(const SoundResource_t& /*eID*/) { return false; }
    virtual bool PlaySnd(const SoundResource_t& /*eID*/, unsigned int /*uiFlags*/) { return false; }
    virtual bool ResumeSnd(const SoundResource_t& /*eID*/) { return false; }
    virtual bool SetVolume(unsigned char /*ubVolume*/) { return false; }
    virtual bool StopSnd(const SoundResource_t& /*eID*/) { return false; }

    /// The number of sound slots.
    virtual unsigned int GetNOFSounds() const { return m_uiNOFSounds; }

    virtual ~CSndWrap();

    /// The base keeps its fixed count: warns and returns false.
    virtual bool SetNOFSounds(unsigned int uiNOFSounds);

    /// Loads the sound file as eID for the output device; the base has no
    /// output and does nothing.
    virtual void LoadSnd(const Zov_String& /*kPath*/, const SoundResource_t& /*eID*/, unsigned int /*uiDeviceID*/) {}
    /// Drops the sound of eID; the base does nothing.
    virtual void UnloadSnd(const SoundResource_t& /*eID*/) {}

protected:
    /// As many sound slots as the application has sound resources.
    CSndWrap();
    /// uiNOFSounds: the starting number of sound slots.
    explicit CSndWrap(unsigned int uiNOFSounds);

    unsigned int m_uiNOFSounds;

private:
    CSndWrap(const CSndWrap&);
    CSndWrap& operator=(const CSndWrap&);
};

#endif // SND_WRAP_H
