// Platform services of the core library. One implementation per target lives
// in Platform/FreeRTOS (firmware) and Platform/Windows (desktop); callers see
// only these declarations.
#ifndef ZOV_PLATFORM_H
#define ZOV_PLATFORM_H

#include <cstddef>

#include "Zov_Types.h"

// Memory
void* Zov_Malloc(size_t tSize);
void Zov_Free(void* pkData);
void* Zov_Memcpy(void* pDest, const void* pSrc, size_t tCount);
void* Zov_Memmove(void* pDest, const void* pSrc, size_t tCount);
void* Zov_Memset(void* pDest, int iValue, size_t tCount);

// Console or debug output of the platform.
void Zov_PlatformStringOut(const char* acMessage);

#endif
