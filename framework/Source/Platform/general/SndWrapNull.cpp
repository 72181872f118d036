#include "SndWrapNull.h"

CSndWrapNull::CSndWrapNull(unsigned int uiNOFSounds) : CSndWrap(uiNOFSounds)
{
}

CSndWrapNull::~CSndWrapNull()
{
}

bool CSndWrapNull::SetNOFSounds(unsigned int uiNOFSounds)
{
    m_uiNOFSounds = uiNOFSounds;
    return true;
}
