/*
 * Constructs the null environment: a 0 x 0 RGB_565 frame buffer without memory.
 */
#include "GfxEnvNull.h"

CGfxEnvNull::CGfxEnvNull()
    : CGfxEnv(SM_FRAMEBUFFER, CGUICommonEnums::RGB_565, 0, 0, 1, nullptr, false)
{
}

CGfxEnvNull::~CGfxEnvNull()
{
}
