#ifndef FREE_TYPE_ENV_H
#define FREE_TYPE_ENV_H

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYSTEM_H

#include "GUIStreamingTypes.h"

/// FreeType's hooks into the framework: its memory comes from the core
/// library's heap, its font files are read through the resource file
/// handler, and faces are opened here when the cache manager asks for one.
/// Two process-wide switches: fake bold and italic, and kerning off.
class CFreeTypeEnv
{
public:
    static void SetFakeBoldAndItalic(bool bOn) { ms_bFakeBoldAndItalic = bOn; }
    static bool GetFakeBoldAndItalic() { return ms_bFakeBoldAndItalic; }
    static void SetDisableKerning(bool bOff) { ms_bDisableKerning = bOff; }
    static bool GetDisableKerning() { return ms_bDisableKerning; }

    /// Opens the face of the font ID (file path from the resource manager);
    /// FreeType's error code, 0 on success.
    static FT_Error LoadRequestedFont(FontResource_t eID, FT_Face& rkFace, const FT_Library& rkLibrary);

    static void* FreeType_AllocFunc(FT_Memory pkMemory, long lSize);
    static void FreeType_FreeFunc(FT_Memory pkMemory, void* pvBlock);
    static void* FreeType_ReAllocFunc(FT_Memory pkMemory, long lCurSize, long lNewSize, void* pvBlock);
    /// Seeks to uiOffset and reads ulCount bytes; with no count or buffer
    /// only seeks (0 on success, non-zero when the offset lies past the end).
    static unsigned long FreeType_Stream_IoFunc(FT_Stream pkStream, unsigned long ulOffset, unsigned char* pubBuffer,
                                                unsigned long ulCount);
    static void FreeType_CloseStreamFunc(FT_Stream pkStream);

private:
    static bool ms_bFakeBoldAndItalic;
    static bool ms_bDisableKerning;
};

#endif // FREE_TYPE_ENV_H
