/*
 * Draws and measures text with FreeType on behalf of the GUI's font interface. The constructor
 * builds a FreeType library that allocates through CFreeTypeEnv, a cache manager that opens faces
 * on demand through FTCM_RequestCallback, a charmap cache, a small-bitmap cache and a lookup cache
 * in front of them. m_kReferencedFonts maps each font ID's slot to the face ID that actually
 * serves it, so IDs with the same file and style share one face, and it also caches the width of a
 * space. SetFont must run before Text, RequiredSpace or GetGlyphMetrics: it stores the current
 * scaler, size, metrics and charmap index in static members shared by every instance, and the text
 * calls draw nothing while that state is empty.
 */
#include "FntWrapFreeType.h"

#include <cfloat>
#include <cstring>

#include "FreeTypeEnv.h"
#include "FreeTypeLookupCache.h"
#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIImageData.h"
#include "GUIResourceCounts.h"
#include "GUIResourceFileHandler.h"
#include "GUIResourceManager.h"
#include "GUIStandardIDs.h"
#include "GUITrace.h"
#include "GfxWrap.h"
#include "Zov_File.h"
#include "Zov_Platform.h"

#include FT_MODULE_H
#include FT_SIZES_H

// Created by the constructor and destroyed together with the cache manager; ReleaseFreeType only
// clears the pointer.
FTC_SBitCache CFntWrapFreeType::ms_kFTGlyphBitmapCache = nullptr;
// Scaler of the current font. A null face_id means there is no current font; pixel = 1 makes width
// and height pixel sizes rather than points.
FTC_ScalerRec CFntWrapFreeType::ms_kCurFTFontAttributes = {nullptr, 0, 0, 1, 0, 0};
// The current size and the metrics after it are filled by LookupFont and emptied by
// ResetCurrentFont.
FT_Size CFntWrapFreeType::ms_kCurFTFont = nullptr;
bool CFntWrapFreeType::ms_bCurFontLoaded = false;
unsigned int CFntWrapFreeType::ms_uiIndexOfUnicodeCharmap = 0;
int CFntWrapFreeType::ms_iDescender = 0;
int CFntWrapFreeType::ms_iAscender = 0;
int CFntWrapFreeType::ms_iInternalLeading = 0;
unsigned int CFntWrapFreeType::ms_uiOpenFaces = 0;
// When set, GetFontInfo asks only this source and never the resource manager; assigning an empty
// function restores the resource manager.
std::function<bool(FontResource_t, CFntWrapFreeType::FontInfo_t&)> CFntWrapFreeType::ms_kFontInfoSource;

namespace
{
/// Embedded bitmaps are not used.
const FT_Int32 ciLoadFlags = FT_LOAD_NO_BITMAP;

// The cache manager keys faces by font ID stored in the pointer itself; FontOfFace turns it back.
// Font ID 0 becomes the null face ID, which LookupFont refuses.
FTC_FaceID FaceID(FontResource_t eFont)
{
    return reinterpret_cast<FTC_FaceID>(static_cast<intptr_t>(eFont));
}

FontResource_t FontOfFace(FTC_FaceID pFaceID)
{
    return static_cast<FontResource_t>(static_cast<int>(reinterpret_cast<intptr_t>(pFaceID)));
}

// Rounds a 26.6 fixed-point value up to whole pixels, e.g. 950 gives (950 + 63) >> 6 = 15, and 64
// gives exactly 1.
int CeilPixels(FT_Long lValue)
{
    return static_cast<int>((lValue + 63) >> 6);
}

// UTF-16 high (leading) surrogate range.
bool IsHighSurrogate(unsigned int c)
{
    return c >= 0xD800 && c <= 0xDBFF;
}

// UTF-16 low (trailing) surrogate range.
bool IsLowSurrogate(unsigned int c)
{
    return c >= 0xDC00 && c <= 0xDFFF;
}

/// Copies a FreeType bitmap row by row (by its pitch, which may exceed the
/// width or be negative for bottom-up bitmaps) into contiguous 8-bit
/// coverage; 1-bit bitmaps become 0 or 255.
bool CopyCoverage(const unsigned char* pubSource, int iPitch, int iWidth, int iHeight, unsigned char ubPixelMode,
                  Zov_TArray<unsigned char>& rkTarget)
{
    // Nothing to copy; the caller then has no pixels for the glyph.
    if (pubSource == nullptr || iWidth <= 0 || iHeight <= 0)
    {
        return false;
    }
    const unsigned long long ullSize = static_cast<unsigned long long>(iWidth) * static_cast<unsigned long long>(iHeight);
    // Keeps the pixel count within the signed 32-bit range before it is narrowed for SetQuantity.
    if (ullSize > 0x7FFFFFFFull)
    {
        return false;
    }
    // The buffer only grows, so one allocation is reused by every later glyph that needs copying.
    if (rkTarget.GetQuantity() < ullSize)
    {
        rkTarget.SetQuantity(static_cast<Zov_UInt>(ullSize), false);
    }
    // Row stride in bytes; the sign only decides the row order below.
    const unsigned int uiAbsPitch = static_cast<unsigned int>(iPitch < 0 ? -iPitch : iPitch);
    for (int r = 0; r < iHeight; ++r)
    {
        // A negative pitch means the first row in memory is the bottom row.
        const unsigned char* pubRow =
            pubSource + static_cast<long long>(iPitch < 0 ? (iHeight - 1 - r) : r) * uiAbsPitch;
        unsigned char* pubDst = rkTarget.GetArray() + static_cast<size_t>(r) * static_cast<size_t>(iWidth);
        if (ubPixelMode == FT_PIXEL_MODE_MONO)
        {
            for (int c = 0; c < iWidth; ++c)
            {
                // One bit per pixel, most significant bit first: column 10 reads byte 1 with mask
                // 0x20.
                pubDst[c] = (pubRow[c >> 3] & (0x80 >> (c & 7))) ? 255 : 0;
            }
        }
        else if (ubPixelMode == FT_PIXEL_MODE_GRAY)
        {
            // Copies the width, but never more than one row's stride.
            std::memcpy(pubDst, pubRow, static_cast<size_t>(iWidth) <= uiAbsPitch ? iWidth : uiAbsPitch);
        }
        else
        {
            // Any other pixel mode is refused; rows already written stay in the buffer.
            return false;
        }
    }
    return true;
}
} // namespace

// --- font information --------------------------------------------------------------------------

void CFntWrapFreeType::SetFontInfoSource(const std::function<bool(FontResource_t, FontInfo_t&)>& kSource)
{
    // Replaces the source for every later GetFontInfo call.
    ms_kFontInfoSource = kSource;
}

CFntWrapFreeType::FontInfo_t CFntWrapFreeType::GetFontInfo(FontResource_t eFont)
{
    // Defaults for a source that fills nothing: empty path, size 0, normal style. The source's
    // return value is not checked.
    FontInfo_t kInfo;
    kInfo.uiSize = 0;
    kInfo.eStyle = CFntWrap::FNT_NORMAL;
    if (ms_kFontInfoSource)
    {
        ms_kFontInfoSource(eFont, kInfo);
        return kInfo;
    }
    // Without a source, path, size and style come from the resource manager.
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    kInfo.kPath = rkResources.GetFontPath(eFont);
    kInfo.uiSize = rkResources.GetFontSize(eFont);
    kInfo.eStyle = rkResources.GetFontStyle(eFont);
    return kInfo;
}

// --- construction ------------------------------------------------------------------------------

bool CFntWrapFreeType::CreateInstance(const unsigned int& uiCacheSize, const unsigned int& uiMaxFaces,
                                      const unsigned int& uiMaxSizeObjects)
{
    // Only one font wrapper per component manager: a second call returns false and creates
    // nothing.
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (rkManager.HasFntWrap())
    {
        return false;
    }
    // The component manager holds the new object; the destructor unregisters it only if it is
    // still the registered one.
    rkManager.SetFntWrap(new CFntWrapFreeType(uiCacheSize, uiMaxFaces, uiMaxSizeObjects));
    return true;
}

CFntWrapFreeType::CFntWrapFreeType(const unsigned int& uiCacheSize, const unsigned int& uiMaxFaces,
                                   const unsigned int& uiMaxSizeObjects)
    : m_uiCacheSize(uiCacheSize), m_uiMaxNumFaces(uiMaxFaces), m_uiMaxNumSizeObjects(uiMaxSizeObjects),
      m_pkFreeTypeLibrary(nullptr), m_pkFTCManager(nullptr), m_pkFTMapChache(nullptr), m_pkLookups(nullptr),
      m_hFreetypeMemoryManager(nullptr)
{
    // FreeType allocates through CFreeTypeEnv via this record. It must outlive the library, so
    // ReleaseFreeType deletes it last.
    m_hFreetypeMemoryManager = new FT_MemoryRec_();
    m_hFreetypeMemoryManager->user = nullptr;
    m_hFreetypeMemoryManager->alloc = &CFreeTypeEnv::FreeType_AllocFunc;
    m_hFreetypeMemoryManager->free = &CFreeTypeEnv::FreeType_FreeFunc;
    m_hFreetypeMemoryManager->realloc = &CFreeTypeEnv::FreeType_ReAllocFunc;

    // The destructor does not run for a constructor that throws: every
    // failure below frees what was made so far.
    auto kFail = [this](const char* pcText) {
        ReleaseFreeType();
        GUILOG_THROW_EXCEPTION(CGUIException(), pcText);
    };
    if (FT_New_Library(m_hFreetypeMemoryManager, &m_pkFreeTypeLibrary) != 0)
    {
        kFail("CFntWrapFreeType::CFntWrapFreeType: Error while initialization!\n");
    }
    // A new library has no drivers or renderers; without them no face could be opened.
    FT_Add_Default_Modules(m_pkFreeTypeLibrary);
    // Faces, sizes and bytes held by the cache are bounded by the three limits; faces missing from
    // the cache are opened by FTCM_RequestCallback.
    if (FTC_Manager_New(m_pkFreeTypeLibrary, uiMaxFaces, uiMaxSizeObjects, uiCacheSize,
                        &CFntWrapFreeType::FTCM_RequestCallback, nullptr, &m_pkFTCManager) != 0)
    {
        kFail("CFntWrapFreeType::CFntWrapFreeType: Error while initialization of cache manager!\n");
    }
    if (FTC_CMapCache_New(m_pkFTCManager, &m_pkFTMapChache) != 0)
    {
        kFail("CFntWrapFreeType::CFntWrapFreeType: Error while initialization of charmap cache!\n");
    }
    // Kept in a static member, so every instance shares this cache pointer.
    if (FTC_SBitCache_New(m_pkFTCManager, &ms_kFTGlyphBitmapCache) != 0)
    {
        kFail("CFntWrapFreeType::CFntWrapFreeType: Error while initialization of small bitmap cache!\n");
    }
    // Half of the cache's bytes may stay with recent glyphs, so that a long
    // text does not look each glyph up in FreeType's cache again.
    m_pkLookups = new CFreeTypeLookupCache(m_pkFTCManager, uiCacheSize / 2);
    // The current-font state is static and may still hold values from an earlier instance.
    ResetCurrentFont();
    // Each slot starts unresolved (DUMMY_FONT) and with -1 meaning the space width is not measured
    // yet.
    m_kReferencedFonts.SetQuantity(m_uiNOFFonts, false);
    for (unsigned int i = 0; i < m_kReferencedFonts.GetQuantity(); ++i)
    {
        m_kReferencedFonts[i].eFontID = DUMMY_FONT;
        m_kReferencedFonts[i].iWhitespaceXAdvance = -1;
    }
    GUILOG(GUI_TRACE_DEBUG, "CFntWrapFreeType:Init OK!\n");
}

CFntWrapFreeType::~CFntWrapFreeType()
{
    GUILOG(GUI_TRACE_DEBUG, "CFntWrapFreeType::~CFntWrapFreeType\n");
    // Frees FreeType first, then empties the static current-font state that pointed into it.
    ReleaseFreeType();
    ResetCurrentFont();
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // Clears the registration only when the manager still points at this object, so a different
    // registered wrapper is left alone.
    if (rkManager.HasFntWrap() && &rkManager.GetFntWrap() == this)
    {
        rkManager.SetFntWrap(nullptr);
    }
}

// Order matters: cached lookups hold cache nodes, the manager holds faces of the library, and the
// library still allocates through the memory record while it shuts down. Every member is
// null-checked, so a half-built object from the constructor is released too.
void CFntWrapFreeType::ReleaseFreeType()
{
    // The glyphs held in the cache go back to it before it is destroyed.
    delete m_pkLookups;
    m_pkLookups = nullptr;
    // The cache manager releases every face first (closing each face's file).
    if (m_pkFTCManager != nullptr)
    {
        FTC_Manager_Done(m_pkFTCManager);
        m_pkFTCManager = nullptr;
    }
    ms_kFTGlyphBitmapCache = nullptr;
    if (m_pkFreeTypeLibrary != nullptr)
    {
        FT_Done_Library(m_pkFreeTypeLibrary);
        m_pkFreeTypeLibrary = nullptr;
    }
    delete m_hFreetypeMemoryManager;
    m_hFreetypeMemoryManager = nullptr;
}

// Same values as the static initializers; afterwards RenderTextInternal and GetGlyphMetrics return
// without drawing.
void CFntWrapFreeType::ResetCurrentFont()
{
    ms_kCurFTFontAttributes.face_id = nullptr;
    ms_kCurFTFontAttributes.width = 0;
    ms_kCurFTFontAttributes.height = 0;
    ms_kCurFTFontAttributes.pixel = 1;
    ms_kCurFTFontAttributes.x_res = 0;
    ms_kCurFTFontAttributes.y_res = 0;
    ms_kCurFTFont = nullptr;
    ms_bCurFontLoaded = false;
    ms_uiIndexOfUnicodeCharmap = 0;
    ms_iDescender = 0;
    ms_iAscender = 0;
    ms_iInternalLeading = 0;
}

// Called by the cache manager when a face it needs is not cached; the face ID carries the font ID.
FT_Error CFntWrapFreeType::FTCM_RequestCallback(FTC_FaceID pFaceID, FT_Library pkLibrary, FT_Pointer,
                                                FT_Face* ppkFace)
{
    return CFreeTypeEnv::LoadRequestedFont(FontOfFace(pFaceID), *ppkFace, pkLibrary);
}

// --- font table --------------------------------------------------------------------------------

bool CFntWrapFreeType::ValidIndex(const FontResource_t& eFont) const
{
    // A slot is valid only inside both the counted font number and the allocated table.
    const unsigned int uiIndex = IDTableIndex(static_cast<int>(eFont), FNT_START_TAG);
    return uiIndex < m_uiNOFFonts && uiIndex < m_kReferencedFonts.GetQuantity();
}

const CFntWrapFreeType::FreeTypeFontEntry_t& CFntWrapFreeType::GetEntry(const FontResource_t& eFont) const
{
    // Invalid IDs get one shared read-only entry: unresolved, space width unknown.
    static const FreeTypeFontEntry_t ckNone = {DUMMY_FONT, -1};
    return ValidIndex(eFont) ? m_kReferencedFonts[IDTableIndex(static_cast<int>(eFont), FNT_START_TAG)] : ckNone;
}

// Returns the face ID that serves eFont; callers treat a result of 0 as not resolved yet.
FontResource_t CFntWrapFreeType::GetReferencedFontID(const FontResource_t& eFont) const
{
    if (!ValidIndex(eFont))
    {
        GUILOG(GUI_TRACE_ERROR, Zov_String("CFntWrapFreeType::GetReferencedFontID: The font id ") +
                                    Zov_String(static_cast<int>(eFont)) + " is invalid. Returning DUMMY_FONT. \n");
        return DUMMY_FONT;
    }
    return m_kReferencedFonts[IDTableIndex(static_cast<int>(eFont), FNT_START_TAG)].eFontID;
}

// Resolves reFont to a serving face ID and stores it in its slot. The first other slot with the
// same file path is shared only if it is resolved, not eExcluded, and has the same style;
// otherwise the font serves itself. For example, with fonts 3 and 5 both bold from one file and 3
// resolved, 5 resolves to 3 and the call returns true. It also returns true when the slot was
// resolved already.
bool CFntWrapFreeType::FindFontIDWithSameFont(FontResource_t& reFont, const FontResource_t& eExcluded)
{
    const FontResource_t eReferenced = GetReferencedFontID(reFont);
    if (eReferenced != 0)
    {
        reFont = eReferenced;
        return true;
    }
    if (!ValidIndex(reFont))
    {
        return false;
    }
    const FontInfo_t kInfo = GetFontInfo(reFont);
    // A font with no path stays unresolved.
    if (kInfo.kPath.GetLength() == 0)
    {
        GUILOG(GUI_TRACE_ERROR, Zov_String("CFntWrapFreeType::FindFontIDWithSameFont: The font for ID ") +
                                    Zov_String(static_cast<int>(reFont)) + " was not registered. \n");
        return false;
    }
    const unsigned int uiOwn = IDTableIndex(static_cast<int>(reFont), FNT_START_TAG);
    const unsigned int uiExcluded = IDTableIndex(static_cast<int>(eExcluded), FNT_START_TAG);
    FontResource_t eResult = reFont;
    bool bShared = false;
    for (unsigned int i = 0; i < m_uiNOFFonts && i < m_kReferencedFonts.GetQuantity(); ++i)
    {
        if (i == uiOwn || i == uiExcluded)
        {
            continue;
        }
        // Slot i is taken as font ID i - 2.
        const FontResource_t eOther = static_cast<FontResource_t>(static_cast<int>(i) - 2);
        const FontInfo_t kOther = GetFontInfo(eOther);
        if (kOther.kPath == kInfo.kPath)
        {
            const FontResource_t eOtherFace = m_kReferencedFonts[i].eFontID;
            if (eOtherFace != 0 && eOtherFace != eExcluded && GetFontInfo(eOtherFace).eStyle == kInfo.eStyle)
            {
                eResult = eOtherFace;
                bShared = true;
            }
            // The search stops at the first slot with the same path, even when that slot cannot be
            // shared.
            break;
        }
    }
    // Even without sharing, the slot is marked with its own ID, so the next call returns early.
    m_kReferencedFonts[uiOwn].eFontID = eResult;
    reFont = eResult;
    return bShared;
}

bool CFntWrapFreeType::SetNOFFonts(unsigned int uiNOFFonts)
{
    GUILOG(GUI_TRACE_DEBUG,
           Zov_String("CFntWrapFreeType::SetNOFFonts:Resizing m_aReferencedFontIDs to ") + Zov_String(uiNOFFonts) + "\n");
    // The table only grows; an equal or smaller count changes nothing and returns false.
    if (uiNOFFonts <= m_uiNOFFonts)
    {
        return false;
    }
    const unsigned int uiOld = m_kReferencedFonts.GetQuantity();
    m_kReferencedFonts.SetQuantity(uiNOFFonts, true);
    // Only slots past the old allocated size get the unresolved defaults.
    for (unsigned int i = uiOld; i < uiNOFFonts; ++i)
    {
        m_kReferencedFonts[i].eFontID = DUMMY_FONT;
        m_kReferencedFonts[i].iWhitespaceXAdvance = -1;
    }
    m_uiNOFFonts = uiNOFFonts;
    return true;
}

// Only checks that the file can be opened and closes it again. The face is opened later by the
// cache manager when a size is looked up; here only the table slot is resolved.
void CFntWrapFreeType::LoadFont(const FontResource_t& eFont)
{
    const FontInfo_t kInfo = GetFontInfo(eFont);
    if (kInfo.kPath.GetLength() == 0)
    {
        return;
    }
    CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    Zov_File* pkFile = rkFiles.Open(kInfo.kPath, CGUIResourceFileHandler::BUFFERING_OFF);
    if (pkFile != nullptr)
    {
        rkFiles.Close(pkFile);
        FontResource_t eCopy = eFont;
        FindFontIDWithSameFont(eCopy, DUMMY_FONT);
    }
    else
    {
        GUILOG(GUI_TRACE_WARNING, Zov_String("CFreeTypeEnv::LoadRequestedFont: Could not load font with id ") +
                                      Zov_String(static_cast<int>(eFont)) + "\n");
    }
}

void CFntWrapFreeType::UnloadFont(const FontResource_t& eFont)
{
    // Font 0 and IDs outside the table are ignored.
    if (eFont == 0 || !ValidIndex(eFont))
    {
        return;
    }
    // Every font that shared this face becomes unresolved and resolves again on its next use.
    for (unsigned int i = 0; i < m_kReferencedFonts.GetQuantity(); ++i)
    {
        if (m_kReferencedFonts[i].eFontID == eFont)
        {
            m_kReferencedFonts[i].eFontID = DUMMY_FONT;
        }
    }
    FreeTypeFontEntry_t& rkOwn = m_kReferencedFonts[IDTableIndex(static_cast<int>(eFont), FNT_START_TAG)];
    rkOwn.eFontID = DUMMY_FONT;
    rkOwn.iWhitespaceXAdvance = -1;
    // The face ID may name another file next time; nothing of it is kept.
    if (m_pkLookups != nullptr)
    {
        // The lookup cache holds no per-face record, so all of it is emptied.
        m_pkLookups->ReleaseAll();
    }
    // Removes the face and its sizes from FreeType's cache; the next lookup opens the file again
    // through the callback.
    FTC_Manager_RemoveFaceID(m_pkFTCManager, FaceID(eFont));
    // If the unloaded face was current, there is no current font afterwards.
    if (ms_kCurFTFontAttributes.face_id == FaceID(eFont) || m_eCurFont == eFont)
    {
        m_eCurFont = DUMMY_FONT;
        ResetCurrentFont();
    }
}

// --- current font -----------------------------------------------------------------------------

bool CFntWrapFreeType::LookupFont(FTC_ScalerRec& rkScaler, FT_Size& rkSize, int& riDescender, int& riAscender,
                                  int& riInternalLeading, unsigned int& ruiCharmapIndex)
{
    // No face: no font is current, and nothing is looked up.
    if (rkScaler.face_id == nullptr)
    {
        return false;
    }
    // Opens the face through FTCM_RequestCallback if needed, and returns the size object for the
    // scaler's pixel size.
    const FT_Error iError = FTC_Manager_LookupSize(m_pkFTCManager, &rkScaler, &rkSize);
    if (iError != 0)
    {
        // The loaded flag is global, so any failed lookup makes the text calls draw nothing until
        // a later lookup succeeds.
        ms_bCurFontLoaded = false;
        rkSize = nullptr;
        // Only the text of the trace line depends on the error code.
        if (iError == 64)
        {
            GUILOG(GUI_TRACE_ERROR, "CFntWrapFreeType::LookupFont: Out of memory.\n");
        }
        else if (iError == 2)
        {
            GUILOG(GUI_TRACE_ERROR, "CFntWrapFreeType::LookupFont: Unknown format for font-file. Maybe bitmap-font?\n");
        }
        else
        {
            GUILOG(GUI_TRACE_ERROR, Zov_String("CFntWrapFreeType::LookupFont: Could not look up font with ID ") +
                                        Zov_String(static_cast<int>(m_eCurFont)) +
                                        " in freetype cache. Freetype error " + Zov_String(static_cast<int>(iError)) +
                                        ".\n");
        }
        return false;
    }
    ms_bCurFontLoaded = true;
    FT_Face pkFace = rkSize->face;
    const FT_Fixed lScale = rkSize->metrics.y_scale;
    // Design units times y_scale give 26.6 values, rounded up: with 2048 units per em at 16
    // pixels, y_scale is 32768, and an ascender of 1900 becomes 950, that is 15 pixels.
    riDescender = CeilPixels(FT_MulFix(pkFace->descender, lScale));
    riAscender = CeilPixels(FT_MulFix(pkFace->ascender, lScale));
    // Line height minus em height: ascender 15, descender -3 and an em of 16 pixels give 2.
    riInternalLeading = riAscender - riDescender - CeilPixels(FT_MulFix(pkFace->units_per_EM, lScale));
    // A face whose scaled ascender rounds to 0 takes ascent and descent from the size metrics,
    // truncated to pixels; the internal leading keeps its first value.
    if (riAscender == 0)
    {
        riAscender = static_cast<int>(rkSize->metrics.ascender >> 6);
        riDescender = static_cast<int>(rkSize->metrics.descender >> 6);
    }
    // Falls back to the face's first charmap, so the lookups below use whatever encoding that
    // charmap has; only a face with no charmap fails.
    if (FT_Select_Charmap(pkFace, FT_ENCODING_UNICODE) != 0)
    {
        if (pkFace->num_charmaps == 0 || pkFace->charmaps == nullptr)
        {
            GUILOG(GUI_TRACE_ERROR,
                   Zov_String("CFntWrapFreeType::LookupFont: Could not select Unicode Charmap for font with id ") +
                       Zov_String(static_cast<int>(m_eCurFont)) + "\n");
            return false;
        }
        FT_Set_Charmap(pkFace, pkFace->charmaps[0]);
    }
    // The index goes to the lookup cache's SetType; a negative index becomes 0.
    const FT_Int iIndex = pkFace->charmap != nullptr ? FT_Get_Charmap_Index(pkFace->charmap) : 0;
    ruiCharmapIndex = iIndex > 0 ? static_cast<unsigned int>(iIndex) : 0;
    return true;
}

// Not used for the default font itself, or when the default has no valid slot or no path.
// m_eCurFont keeps the requested font, while the static state describes the default face.
bool CFntWrapFreeType::FallBackToDefaultFont(const FontResource_t& eFont)
{
    if (eFont == FNT_DEFAULT || !ValidIndex(FNT_DEFAULT))
    {
        return false;
    }
    FontResource_t eDefault = FNT_DEFAULT;
    const FontInfo_t kDefault = GetFontInfo(eDefault);
    if (kDefault.kPath.GetLength() == 0)
    {
        return false;
    }
    if (GetReferencedFontID(eDefault) == 0)
    {
        FindFontIDWithSameFont(eDefault, DUMMY_FONT);
    }
    else
    {
        eDefault = GetReferencedFontID(eDefault);
    }
    // The requested font's size is kept unless it is 0; then the default's size is used.
    const unsigned int uiSize = GetFontInfo(eFont).uiSize != 0 ? GetFontInfo(eFont).uiSize : kDefault.uiSize;
    ms_kCurFTFontAttributes.face_id = FaceID(eDefault);
    ms_kCurFTFontAttributes.width = uiSize;
    ms_kCurFTFontAttributes.height = uiSize;
    return LookupFont(ms_kCurFTFontAttributes, ms_kCurFTFont, ms_iDescender, ms_iAscender, ms_iInternalLeading,
                      ms_uiIndexOfUnicodeCharmap);
}

void CFntWrapFreeType::SetFont(const FontResource_t& eFont)
{
    // Nothing to do when the font is current and already resolved.
    if (eFont == m_eCurFont && eFont != 0 && GetReferencedFontID(eFont) != 0)
    {
        return;
    }
    // The slot is resolved before GetReferencedFontID is used for the face ID below.
    if (eFont != 0 && ValidIndex(eFont) && GetReferencedFontID(eFont) == 0)
    {
        FontResource_t eCopy = eFont;
        FindFontIDWithSameFont(eCopy, DUMMY_FONT);
    }
    CFntWrap::SetFont(eFont);
    // m_eCurFont is read after the base class call; 0 there leaves the static state as it was.
    if (m_eCurFont == 0)
    {
        return;
    }
    // A square pixel size: width and height both take the font's size.
    ms_kCurFTFontAttributes.face_id = FaceID(GetReferencedFontID(eFont));
    const unsigned int uiSize = GetFontInfo(eFont).uiSize;
    ms_kCurFTFontAttributes.width = uiSize;
    ms_kCurFTFontAttributes.height = uiSize;
    if (!LookupFont(ms_kCurFTFontAttributes, ms_kCurFTFont, ms_iDescender, ms_iAscender, ms_iInternalLeading,
                    ms_uiIndexOfUnicodeCharmap))
    {
        GUILOG(GUI_TRACE_WARNING, Zov_String("CFntWrapFreeType::SetFont: font ") +
                                      Zov_String(static_cast<int>(eFont)) + " not loaded.\n");
        // Text in the default font rather than no text at all.
        if (!FallBackToDefaultFont(eFont))
        {
            // With neither font, no font is current and text calls draw nothing.
            ResetCurrentFont();
        }
    }
}

// --- glyphs and text -----------------------------------------------------------------------------

// Inline: it runs for every character of a text, and its common case (a
// cached bitmap of contiguous coverage rows) is a few field copies.
inline bool CFntWrapFreeType::LoadGlyph(FT_UInt uiGlyph, FTC_ImageTypeRec& rkType, unsigned char*& rpubPixels,
                                        int& riWidth, int& riHeight, int& riLeft, int& riTop, int& riAdvance,
                                        bool& rbFailed)
{
    // The lookup table names the font by rkType (SetType), as every caller set it.
    (void)rkType;
    // The fast path uses a cached gray bitmap in place when its rows are contiguous (pitch equals
    // width); everything else goes to LoadGlyphOther.
    FTC_SBit pkSBit = nullptr;
    const FT_Error iError = m_pkLookups->SBit(ms_kFTGlyphBitmapCache, uiGlyph, pkSBit);
    if (iError == 0 && pkSBit != nullptr && pkSBit->buffer != nullptr && pkSBit->format == FT_PIXEL_MODE_GRAY &&
        pkSBit->pitch == pkSBit->width)
    {
        rbFailed = false;
        riAdvance = pkSBit->xadvance;
        riLeft = pkSBit->left;
        riTop = pkSBit->top;
        riWidth = pkSBit->width;
        riHeight = pkSBit->height;
        rpubPixels = pkSBit->buffer;
        return true;
    }
    return LoadGlyphOther(uiGlyph, iError, pkSBit, rpubPixels, riWidth, riHeight, riLeft, riTop, riAdvance,
                          rbFailed);
}

bool CFntWrapFreeType::LoadGlyphOther(FT_UInt uiGlyph, FT_Error iError, FTC_SBit pkSBit, unsigned char*& rpubPixels,
                                      int& riWidth, int& riHeight, int& riLeft, int& riTop, int& riAdvance,
                                      bool& rbFailed)
{
    // Outputs are cleared first. A false return with rbFailed still false means only the advance
    // and metrics are valid, e.g. an empty glyph such as a space.
    rbFailed = false;
    rpubPixels = nullptr;
    riWidth = riHeight = riLeft = riTop = riAdvance = 0;
    // Only a failed lookup or a failed direct rendering sets rbFailed, and that ends
    // RenderTextInternal.
    if (iError != 0 || pkSBit == nullptr)
    {
        GUILOG(GUI_TRACE_DEBUG, Zov_String("CFntWrapFreeType::RenderText: Error while getting image! Error code #") +
                                    Zov_String(static_cast<int>(iError)) + ".\n");
        rbFailed = true;
        return false;
    }
    // The cache's fields are bytes: a glyph too large for them comes back
    // without pixels and with width 255. Such glyphs are rendered directly.
    if (pkSBit->buffer == nullptr && pkSBit->width == 255)
    {
        // The current size must be active on the face, so that FT_Load_Glyph renders at it.
        if (ms_kCurFTFont == nullptr || FT_Activate_Size(ms_kCurFTFont) != 0)
        {
            rbFailed = true;
            return false;
        }
        FT_Face pkFace = ms_kCurFTFont->face;
        if (FT_Load_Glyph(pkFace, uiGlyph, ciLoadFlags | FT_LOAD_RENDER) != 0)
        {
            rbFailed = true;
            return false;
        }
        const FT_GlyphSlot pkSlot = pkFace->glyph;
        // Advance rounded to the nearest pixel: 26.6 value 1000 gives (1000 + 32) >> 6 = 16.
        riAdvance = static_cast<int>((pkSlot->advance.x + 32) >> 6);
        riLeft = pkSlot->bitmap_left;
        riTop = pkSlot->bitmap_top;
        riWidth = static_cast<int>(pkSlot->bitmap.width);
        riHeight = static_cast<int>(pkSlot->bitmap.rows);
        // Pixels go into m_kGlyphPixels, which the next glyph needing a copy overwrites.
        if (CopyCoverage(pkSlot->bitmap.buffer, pkSlot->bitmap.pitch, riWidth, riHeight, pkSlot->bitmap.pixel_mode,
                         m_kGlyphPixels))
        {
            rpubPixels = m_kGlyphPixels.GetArray();
        }
        return rpubPixels != nullptr;
    }
    riAdvance = pkSBit->xadvance;
    riLeft = pkSBit->left;
    riTop = pkSBit->top;
    riWidth = pkSBit->width;
    riHeight = pkSBit->height;
    // A cached glyph with no pixels keeps its metrics and is not a failure.
    if (pkSBit->buffer == nullptr)
    {
        return false;
    }
    if (pkSBit->format == FT_PIXEL_MODE_GRAY && pkSBit->pitch == pkSBit->width)
    {
        rpubPixels = pkSBit->buffer;
        return true;
    }
    // Other formats or padded rows are turned into contiguous 8-bit coverage.
    if (CopyCoverage(pkSBit->buffer, pkSBit->pitch, riWidth, riHeight, pkSBit->format, m_kGlyphPixels))
    {
        rpubPixels = m_kGlyphPixels.GetArray();
    }
    return rpubPixels != nullptr;
}

// Draws or only measures the text, starting at vX, vY with the current font. It returns the width,
// the line height and how many UTF-16 units fit before the pen passes vMaxWidth.
void CFntWrapFreeType::RenderTextInternal(const Zov_String* pkText, const TextOperation_t& eOp, const float& vX,
                                          const float& vY, float& rvWidth, float& rvHeight, float vMaxWidth,
                                          unsigned int& ruiNumChars)
{
    rvWidth = 0.0f;
    rvHeight = 0.0f;
    ruiNumChars = 0;
    // Any missing piece of current-font state leaves all results at 0.
    if (pkText == nullptr || pkText->GetLength() == 0 || m_eCurFont == 0 ||
        ms_kCurFTFontAttributes.face_id == nullptr || !ms_bCurFontLoaded || ms_kCurFTFont == nullptr ||
        ms_kCurFTFont->face == nullptr)
    {
        return;
    }
    const unsigned short* pusText = pkText->GetInternalUTF16();
    if (pusText == nullptr)
    {
        return;
    }
    const unsigned int uiLength = pkText->GetLength();
    FT_Face pkFace = ms_kCurFTFont->face;
    // Kerning is used only when the face has it and CFreeTypeEnv has not disabled it.
    const bool bKerning = FT_HAS_KERNING(pkFace) && !CFreeTypeEnv::GetDisableKerning();
    FTC_ImageTypeRec kType;
    kType.face_id = ms_kCurFTFontAttributes.face_id;
    kType.width = ms_kCurFTFontAttributes.width;
    kType.height = ms_kCurFTFontAttributes.height;
    kType.flags = ciLoadFlags;
    CGUIImageData kGlyph;
    kGlyph.SetImageType(CGUICommonEnums::ALPHA_8);
    // kGlyph only points at each glyph's pixels; SetData(nullptr) after the blit drops that
    // pointer before the next glyph.
    kGlyph.SetMemoryType(CGUIImageData::MT_MANAGED_EXTERNAL);
    // Space widths are cached in the current font's own slot.
    FreeTypeFontEntry_t* pkEntry =
        ValidIndex(m_eCurFont) ? &m_kReferencedFonts[static_cast<unsigned int>(static_cast<int>(m_eCurFont) + 2)]
                               : nullptr;
    // Fake bold draws every glyph twice, one pixel apart.
    const bool bFakeBold =
        CFreeTypeEnv::GetFakeBoldAndItalic() && (GetFontInfo(m_eCurFont).eStyle & CFntWrap::FNT_BOLD) != 0;

    // Selects face, size and charmap for the GlyphIndex, SBit and Kerning calls below.
    m_pkLookups->SetType(kType, static_cast<FT_Int>(ms_uiIndexOfUnicodeCharmap));
    float vPen = 0.0f;
    FT_UInt uiPrevious = 0;
    for (unsigned int i = 0; i < uiLength; ++i)
    {
        unsigned int c = pusText[i];
        unsigned int uiUnits = 1;
        // A surrogate pair is one character outside the basic plane.
        if (IsHighSurrogate(c) && i + 1 < uiLength && IsLowSurrogate(pusText[i + 1]))
        {
            // D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. An unpaired
            // surrogate is looked up as it stands.
            c = 0x10000 + ((c - 0xD800) << 10) + (pusText[i + 1] - 0xDC00u);
            uiUnits = 2;
        }
        const FT_UInt uiGlyph = m_pkLookups->GlyphIndex(m_pkFTMapChache, c);
        // Glyph index 0 is the missing glyph; pairs with it are not kerned.
        if (bKerning && uiPrevious != 0 && uiGlyph != 0)
        {
            FT_Vector kKerning;
            kKerning.x = 0;
            const FT_Error iError = m_pkLookups->Kerning(pkFace, uiPrevious, uiGlyph, kKerning.x);
            if (iError != 0)
            {
                GUILOG(GUI_TRACE_DEBUG, Zov_String("CFntWrapFreeType::RenderText: Error while get kerning! Error code #") +
                                            Zov_String(static_cast<int>(iError)) + ".\n");
            }
            else
            {
                // Kerning rounded up to whole pixels: 70 in 26.6 gives 2.
                vPen += static_cast<float>((kKerning.x + 63) >> 6);
            }
        }
        int iAdvance = 0;
        // After the first space has been measured, spaces only advance the pen and load no glyph.
        if (c == 32 && pkEntry != nullptr && pkEntry->iWhitespaceXAdvance != -1)
        {
            iAdvance = pkEntry->iWhitespaceXAdvance;
        }
        else
        {
            unsigned char* pubPixels = nullptr;
            int w = 0, h = 0, iLeft = 0, iTop = 0;
            bool bFailed = false;
            const bool bHasImage = LoadGlyph(uiGlyph, kType, pubPixels, w, h, iLeft, iTop, iAdvance, bFailed);
            // ruiNumChars keeps the count so far; the caller sees zero width and height.
            if (bFailed)
            {
                // Whatever was counted so far stays; the size is unknown.
                rvWidth = 0.0f;
                rvHeight = 0.0f;
                return;
            }
            if (c == 32 && pkEntry != nullptr)
            {
                pkEntry->iWhitespaceXAdvance = iAdvance;
            }
            if (eOp == RENDER_TEXT && bHasImage && w > 0 && h > 0)
            {
                // Distance from the line's top to the bitmap's top: ascender 15 and top 11 put the
                // bitmap 4 pixels down.
                const int iYOff = ms_iAscender - iTop;
                float vPx = 0.0f;
                float vPy = 0.0f;
                int iImgW = w;
                int iImgH = h;
                unsigned char* pubImage = pubPixels;
                const unsigned int uiBytes = static_cast<unsigned int>(w) * static_cast<unsigned int>(h);
                bool bUsedWorkingMemory = false;
                // Turned glyphs need a scratch buffer of w x h bytes; if none is returned, the
                // loops below do nothing and the glyph is not drawn.
                if (m_eRotation != CGUICommonEnums::RO_0)
                {
                    pubImage = static_cast<unsigned char*>(GetWorkingMemory(uiBytes));
                    bUsedWorkingMemory = true;
                }
                switch (m_eRotation)
                {
                // Width and height swap; source pixel (r, col) goes to row col, column h - r - 1,
                // and the pen moves down the y axis.
                case CGUICommonEnums::RO_90:
                    vPx = vX - static_cast<float>(iYOff) - static_cast<float>(h);
                    vPy = vY + vPen;
                    iImgW = h;
                    iImgH = w;
                    for (int r = 0; pubImage != nullptr && r < h; ++r)
                        for (int col = 0; col < w; ++col)
                            pubImage[col * h + (h - r - 1)] = pubPixels[r * w + col];
                    break;
                // Both axes are flipped, and the pen moves left from vX.
                case CGUICommonEnums::RO_180:
                    vPx = vX - vPen - static_cast<float>(iLeft + w);
                    vPy = vY - static_cast<float>(h) - static_cast<float>(iYOff);
                    for (int r = 0; pubImage != nullptr && r < h; ++r)
                        for (int col = 0; col < w; ++col)
                            pubImage[(h - r - 1) * w + (w - col - 1)] = pubPixels[r * w + col];
                    break;
                // Source pixel (r, col) goes to row w - col - 1, column r, and the pen moves up
                // from vY.
                case CGUICommonEnums::RO_270:
                    vPx = static_cast<float>(iYOff) + vX;
                    vPy = vY - vPen - static_cast<float>(w);
                    iImgW = h;
                    iImgH = w;
                    for (int r = 0; pubImage != nullptr && r < h; ++r)
                        for (int col = 0; col < w; ++col)
                            pubImage[h * (w - col - 1) + r] = pubPixels[r * w + col];
                    break;
                // Unturned glyphs use the bitmap in place.
                default:
                    vPx = vX + vPen + static_cast<float>(iLeft);
                    vPy = vY + static_cast<float>(iYOff);
                    break;
                }
                // Without scratch memory a turned glyph has no pixels to show.
                if (pubImage != nullptr)
                {
                    kGlyph.SetWidth(static_cast<unsigned int>(iImgW));
                    kGlyph.SetHeight(static_cast<unsigned int>(iImgH));
                    kGlyph.SetData(pubImage);
                    // Positions are truncated toward zero to whole pixels.
                    const float vGx = static_cast<float>(static_cast<int>(vPx));
                    const float vGy = static_cast<float>(static_cast<int>(vPy));
                    if (bFakeBold)
                    {
                        RenderGlyphToScreen(vGx + 1.0f, vGy, kGlyph);
                    }
                    RenderGlyphToScreen(vGx, vGy, kGlyph);
                    kGlyph.SetData(nullptr);
                }
                if (bUsedWorkingMemory)
                {
                    ReleaseWorkingMemory();
                }
            }
        }
        vPen += static_cast<float>(iAdvance);
        // The glyph that passes vMaxWidth is already drawn and its advance stays in the width, but
        // it is not counted.
        if (vPen > vMaxWidth)
        {
            break;
        }
        ruiNumChars += uiUnits;
        // Spacing follows every counted character, the last one included.
        vPen += m_vSpacing;
        uiPrevious = uiGlyph;
        // Skips the low surrogate of a pair.
        i += uiUnits - 1;
    }
    // The height is always ascender minus descender, whatever the text.
    rvHeight = static_cast<float>(ms_iAscender - ms_iDescender);
    rvWidth = vPen;
}

void CFntWrapFreeType::RenderGlyphToScreen(const float& vX, const float& vY, CGUIImageData& rkGlyph)
{
    // Each glyph is blitted as an 8-bit alpha image by the graphics wrapper.
    CGUIComponentManager::GetInstance().GetGfxWrap().BlitImgExtImpl(rkGlyph, vX, vY);
}

void CFntWrapFreeType::Text(const float& vX, const float& vY, const Zov_String* pkText)
{
    float vWidth = 0.0f;
    float vHeight = 0.0f;
    unsigned int uiNum = 0;
    // FLT_MAX sets no width limit, so the whole text is drawn.
    RenderTextInternal(pkText, RENDER_TEXT, vX, vY, vWidth, vHeight, FLT_MAX, uiNum);
}

void CFntWrapFreeType::RequiredSpace(const Zov_String* pkText, float& vWidth, float& vHeight)
{
    unsigned int uiNum = 0;
    // Measures only: the same walk as Text, with nothing drawn.
    RenderTextInternal(pkText, GET_REQUIRED_SPACE, 0.0f, 0.0f, vWidth, vHeight, FLT_MAX, uiNum);
}

// Sets only width and height, for a single byte taken as code point 0 to 255. With no current
// font, or if the glyph fails to load, rkMetrics is left unchanged.
void CFntWrapFreeType::GetGlyphMetrics(char cChar, GlyphMetrics_t& rkMetrics)
{
    if (ms_kCurFTFontAttributes.face_id == nullptr || !ms_bCurFontLoaded)
    {
        return;
    }
    FTC_ImageTypeRec kType;
    kType.face_id = ms_kCurFTFontAttributes.face_id;
    kType.width = ms_kCurFTFontAttributes.width;
    kType.height = ms_kCurFTFontAttributes.height;
    kType.flags = ciLoadFlags;
    m_pkLookups->SetType(kType, static_cast<FT_Int>(ms_uiIndexOfUnicodeCharmap));
    const FT_UInt uiGlyph = m_pkLookups->GlyphIndex(m_pkFTMapChache, static_cast<unsigned char>(cChar));
    unsigned char* pubPixels = nullptr;
    int w = 0, h = 0, iLeft = 0, iTop = 0, iAdvance = 0;
    bool bFailed = false;
    LoadGlyph(uiGlyph, kType, pubPixels, w, h, iLeft, iTop, iAdvance, bFailed);
    if (!bFailed)
    {
        rkMetrics.vWidth = static_cast<float>(w);
        rkMetrics.vHeight = static_cast<float>(h);
    }
}
