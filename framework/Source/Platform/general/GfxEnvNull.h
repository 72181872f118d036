#ifndef GFX_ENV_NULL_H
#define GFX_ENV_NULL_H

#include "GfxEnv.h"

/// The display environment used while none is installed: a frame buffer
/// of RGB_565, 0 x 0 pixels, one buffer without memory, not resizable.
/// Every operation does nothing.
class CGfxEnvNull : public CGfxEnv
{
public:
    CGfxEnvNull();
    virtual ~CGfxEnvNull();

    virtual bool IsNull() const { return true; }
};

#endif // GFX_ENV_NULL_H
