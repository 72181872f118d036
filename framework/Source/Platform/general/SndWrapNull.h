#ifndef SND_WRAP_NULL_H
#define SND_WRAP_NULL_H

#include "SndWrap.h"

/// Sound wrapper of a system without sound (the firmware): accepts every
/// call, plays nothing, and keeps any number of sound slots so that sounds
/// registered at run time find room. Announces itself with three warning
/// lines when constructed.
class CSndWrapNull : public CSndWrap
{
public:
    /// Creates and installs a null sound wrapper unless a sound wrapper is
    /// installed already (then nothing happens and nothing is traced).
    static void CreateInstance();

    CSndWrapNull();
    explicit CSndWrapNull(unsigned int uiNOFSounds);
    ~CSndWrapNull() override;

    /// Stores the count; always true.
    bool SetNOFSounds(unsigned int uiNOFSounds) override;

private:
    static void Announce();
};

#endif // SND_WRAP_NULL_H
