#ifndef SND_WRAP_H
#define SND_WRAP_H

#include "GUIStreamingTypes.h"
#include "Zov_String.h"

/// The abstract sound wrapper: loads, unloads and plays sounds by ID.
/// Owned by the application, installed in the component manager before the
/// root object is built.
class CSndWrap
{
public:
    /// Has the component manager delete the sound wrapper.
    static void DeleteInstance();

    virtual ~CSndWrap();

    /// The number of sound slots.
    virtual unsigned int GetNOFSounds() const { return m_uiNOFSounds; }

    /// The base keeps its fixed count: warns and returns false.
    virtual bool SetNOFSounds(unsigned int uiNOFSounds);

    /// Loads the sound file as eID for the output device; the base has no
    /// output and does nothing.
    virtual void LoadSnd(const Zov_String& /*kPath*/, const SoundResource_t& /*eID*/, unsigned int /*uiDeviceID*/) {}
    /// Drops the sound of eID; the base does nothing.
    virtual void UnloadSnd(const SoundResource_t& /*eID*/) {}

protected:
    /// uiNOFSounds: the starting number of sound slots.
    explicit CSndWrap(unsigned int uiNOFSounds = 0);

    unsigned int m_uiNOFSounds;

private:
    CSndWrap(const CSndWrap&);
    CSndWrap& operator=(const CSndWrap&);
};

#endif // SND_WRAP_H
