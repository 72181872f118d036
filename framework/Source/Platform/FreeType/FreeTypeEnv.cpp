#include "FreeTypeEnv.h"

#include <cstring>
#include <new>

#include "FntWrapFreeType.h"
#include "GUIComponentManager.h"
#include "GUIResourceFileHandler.h"
#include "GUITrace.h"
#include "Zov_File.h"
#include "Zov_Platform.h"

bool CFreeTypeEnv::ms_bFakeBoldAndItalic = false;
bool CFreeTypeEnv::ms_bDisableKerning = false;

namespace
{

/// A face's stream record with a read buffer: FreeType reads a font in many
/// small pieces (table directory, table headers, each glyph's outline), each
/// of which would otherwise be a seek and a read of the file. Reads go
/// through a window of the file of BUFFER bytes; a read at least that long
/// goes to the file directly, and so does every read when the window could
/// not be had (a file read in place needs none). The record is the first
/// member, so FreeType's stream handle is the whole object.
struct BufferedFontStream_t
{
    static constexpr unsigned long BUFFER = 4096;
    FT_StreamRec kRecord;
    unsigned long ulStart;      ///< file offset of the window
    unsigned long ulLength;     ///< bytes in the window
    unsigned char* pubBuffer;   ///< BUFFER bytes, or null
};

} // namespace

void* CFreeTypeEnv::FreeType_AllocFunc(FT_Memory, long lSize)
{
    return lSize > 0 ? Zov_Malloc(static_cast<size_t>(lSize)) : nullptr;
}

void CFreeTypeEnv::FreeType_FreeFunc(FT_Memory, void* pvBlock)
{
    Zov_Free(pvBlock);
}

void* CFreeTypeEnv::FreeType_ReAllocFunc(FT_Memory, long lCurSize, long lNewSize, void* pvBlock)
{
    void* pvNew = lNewSize > 0 ? Zov_Malloc(static_cast<size_t>(lNewSize)) : nullptr;
    if (pvNew == nullptr)
    {
        Zov_PlatformStringOut("FreeType_ReAllocFunc:: Failed to allocate shared memory. \n");
        return nullptr;
    }
    if (pvBlock != nullptr)
    {
        const long lKeep = lCurSize < lNewSize ? lCurSize : lNewSize;
        if (lKeep > 0)
        {
            std::memcpy(pvNew, pvBlock, static_cast<size_t>(lKeep));
        }
        Zov_Free(pvBlock);
    }
    return pvNew;
}

unsigned long CFreeTypeEnv::FreeType_Stream_IoFunc(FT_Stream pkStream, unsigned long ulOffset,
                                                   unsigned char* pubBuffer, unsigned long ulCount)
{
    Zov_File* pkFile = static_cast<Zov_File*>(pkStream->descriptor.pointer);
    if (pkFile == nullptr)
    {
        return ulCount == 0 ? 1 : 0;
    }
    // FreeType takes a non-zero result of a pure seek as failure; a seek past
    // the end must fail rather than leave the position where it was.
    if (ulOffset > pkStream->size)
    {
        return ulCount == 0 ? 1 : 0;
    }
    if (ulCount == 0 || pubBuffer == nullptr)
    {
        return pkFile->Seek(static_cast<Zov_UInt>(ulOffset), 0) ? 0 : 1;
    }
    const unsigned long ulLeft = pkStream->size - ulOffset;
    const unsigned long ulRead = ulCount < ulLeft ? ulCount : ulLeft;
    BufferedFontStream_t* pkBuffered = reinterpret_cast<BufferedFontStream_t*>(pkStream);
    if (ulRead >= BufferedFontStream_t::BUFFER || pkBuffered->pubBuffer == nullptr)
    {
        if (!pkFile->Seek(static_cast<Zov_UInt>(ulOffset), 0))
        {
            return 0;
        }
        return pkFile->Read8(pubBuffer, static_cast<Zov_UInt>(ulRead));
    }
    if (ulOffset < pkBuffered->ulStart || ulOffset + ulRead > pkBuffered->ulStart + pkBuffered->ulLength)
    {
        // The window moves to the read: as much of the file as it holds.
        pkBuffered->ulLength = 0;
        if (!pkFile->Seek(static_cast<Zov_UInt>(ulOffset), 0))
        {
            return 0;
        }
        const unsigned long ulWindow = ulLeft < BufferedFontStream_t::BUFFER ? ulLeft : BufferedFontStream_t::BUFFER;
        pkBuffered->ulStart = ulOffset;
        pkBuffered->ulLength = pkFile->Read8(pkBuffered->pubBuffer, static_cast<Zov_UInt>(ulWindow));
    }
    const unsigned long ulAvailable =
        ulOffset >= pkBuffered->ulStart && ulOffset < pkBuffered->ulStart + pkBuffered->ulLength
            ? pkBuffered->ulStart + pkBuffered->ulLength - ulOffset
            : 0;
    const unsigned long ulCopy = ulRead < ulAvailable ? ulRead : ulAvailable;
    if (ulCopy > 0)
    {
        std::memcpy(pubBuffer, pkBuffered->pubBuffer + (ulOffset - pkBuffered->ulStart), ulCopy);
    }
    return ulCopy;
}

void CFreeTypeEnv::FreeType_CloseStreamFunc(FT_Stream pkStream)
{
    if (pkStream == nullptr)
    {
        return;
    }
    Zov_File* pkFile = static_cast<Zov_File*>(pkStream->descriptor.pointer);
    if (pkFile != nullptr)
    {
        CGUIComponentManager::GetInstance().GetResourceFileHandler().Close(pkFile);
    }
    delete[] static_cast<unsigned char*>(pkStream->pathname.pointer);
    BufferedFontStream_t* pkBuffered = reinterpret_cast<BufferedFontStream_t*>(pkStream);
    delete[] pkBuffered->pubBuffer;
    delete pkBuffered;
    if (CFntWrapFreeType::ms_uiOpenFaces > 0)
    {
        --CFntWrapFreeType::ms_uiOpenFaces;
    }
}

FT_Error CFreeTypeEnv::LoadRequestedFont(FontResource_t eID, FT_Face& rkFace, const FT_Library& rkLibrary)
{
    const CFntWrapFreeType::FontInfo_t kInfo = CFntWrapFreeType::GetFontInfo(eID);
    const Zov_String kID(static_cast<int>(eID));
    if (kInfo.kPath.GetLength() == 0)
    {
        GUILOG(GUI_TRACE_WARNING,
               Zov_String("CFreeTypeEnv::LoadRequestedFont: FontPath for FontID ") + kID + " is empty.\n");
        return 1;
    }
    GUILOG(GUI_TRACE_DEBUG, Zov_String("CFreeTypeEnv::LoadRequestedFont: Opening File '") + kInfo.kPath + "'.\n");
    CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    // Never read whole: a face stays open as long as the cache keeps it, and
    // a font file is large (the two of the demo hold 1.4 MB), while FreeType
    // takes only its tables and the outlines of the glyphs it renders. A
    // file of an archive in constant memory is read in place below, any
    // other through the stream's read window.
    Zov_File* pkFile = rkFiles.Open(kInfo.kPath, CGUIResourceFileHandler::BUFFERING_OFF);
    if (pkFile == nullptr)
    {
        GUILOG(GUI_TRACE_WARNING,
               Zov_String("CFreeTypeEnv::LoadRequestedFont: Could not load font with id ") + kID + "\n");
        return 1;
    }
    BufferedFontStream_t* pkBuffered = new (std::nothrow) BufferedFontStream_t();
    FT_Stream pkStream = pkBuffered != nullptr ? &pkBuffered->kRecord : nullptr;
    if (pkStream == nullptr)
    {
        rkFiles.Close(pkFile);
        GUILOG(GUI_TRACE_ERROR, Zov_String("CFreeTypeEnv::LoadRequestedFont: Could not load font with id ") + kID +
                                    ". not enough memory\n");
        return 64;
    }
    unsigned char* pubPath = kInfo.kPath.ToUTF8_Alloc();
    pkStream->size = pkFile->GetFilesize();
    pkStream->pos = 0;
    pkStream->descriptor.pointer = pkFile;
    pkStream->pathname.pointer = pubPath;
    // A file in constant memory (an archive in flash) is read in place;
    // any other through the stream's read buffer.
    pkStream->base = const_cast<unsigned char*>(pkFile->GetConstantData());
    pkStream->read = pkStream->base != nullptr ? nullptr : &CFreeTypeEnv::FreeType_Stream_IoFunc;
    if (pkStream->base == nullptr)
    {
        pkBuffered->pubBuffer = new (std::nothrow) unsigned char[BufferedFontStream_t::BUFFER];
    }
    pkStream->close = &CFreeTypeEnv::FreeType_CloseStreamFunc;
    ++CFntWrapFreeType::ms_uiOpenFaces;

    FT_Open_Args kArgs;
    std::memset(&kArgs, 0, sizeof(kArgs));
    kArgs.flags = FT_OPEN_STREAM;
    kArgs.stream = pkStream;
    // On failure FreeType closes the stream itself (and with it the file).
    const FT_Error iError = FT_Open_Face(rkLibrary, &kArgs, 0, &rkFace);
    if (iError == 64)
    {
        GUILOG(GUI_TRACE_ERROR, Zov_String("out of memory id: ") + kID + "!!\n");
        return iError;
    }
    if (iError != 0)
    {
        GUILOG(GUI_TRACE_ERROR, Zov_String("CFreeTypeEnv::LoadRequestedFont: FreeType returned error code ") +
                                    Zov_String(static_cast<int>(iError)) + ". Could not load font with id " + kID +
                                    "\n");
        return iError;
    }
    if (ms_bFakeBoldAndItalic && (kInfo.eStyle & CFntWrap::FNT_ITALIC) != 0)
    {
        FT_Matrix kShear;
        kShear.xx = 0x10000;
        kShear.xy = 7864;
        kShear.yx = 0;
        kShear.yy = 0x10000;
        FT_Vector kDelta;
        kDelta.x = 0;
        kDelta.y = 0;
        FT_Set_Transform(rkFace, &kShear, &kDelta);
    }
    return 0;
}
