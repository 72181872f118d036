#ifndef SND_WRAP_NULL_H
#define SND_WRAP_NULL_H

#include "SndWrap.h"

/// Sound wrapper of a system without sound: keeps any number of sound
/// slots and plays nothing.
class CSndWrapNull : public CSndWrap
{
public:
    explicit CSndWrapNull(unsigned int uiNOFSounds = 0);
    virtual ~CSndWrapNull();

    /// Stores the count; always true.
    virtual bool SetNOFSounds(unsigned int uiNOFSounds);
};

#endif // SND_WRAP_NULL_H
