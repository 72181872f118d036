#ifndef FNT_WRAP_FREE_TYPE_H
#define FNT_WRAP_FREE_TYPE_H

#include <functional>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_CACHE_H

#include "FntWrap.h"
#include "Zov_TArray.h"

class CGUIImageData;
class CFreeTypeLookupCache;

/// The font wrapper of both programs: measures and draws text with FreeType
/// and its caches. Faces are loaded lazily by the cache manager through the
/// resource file handler; font resources of the same file and style share
/// one face; glyphs come from the small-bitmap cache as 8-bit coverage and
/// are blitted in the current colour through the graphics wrapper.
///
/// Glyphs the small-bitmap cache cannot hold (its fields are 8 bits wide, so
/// large sizes do not fit) are rendered by FreeType directly. Characters
/// outside the basic plane (surrogate pairs) are one glyph. A font whose file
/// is missing or broken is replaced by the default font (with a warning).
class CFntWrapFreeType : public CFntWrap
{
public:
    /// One per font resource: the font whose face it uses (0 = unresolved)
    /// and its cached space advance (-1 = not measured).
    struct FreeTypeFontEntry_t
    {
        FontResource_t eFontID;
        int iWhitespaceXAdvance;
    };

    /// Path, pixel size and style of a font ID, as the resource manager knows them.
    struct FontInfo_t
    {
        Zov_String kPath;
        unsigned int uiSize;
        CFntWrap::GUIFont_t eStyle;
    };

    static bool CreateInstance(const unsigned int& uiCacheSize, const unsigned int& uiMaxFaces,
                               const unsigned int& uiMaxSizeObjects);

    CFntWrapFreeType(const unsigned int& uiCacheSize, const unsigned int& uiMaxFaces,
                     const unsigned int& uiMaxSizeObjects);
    ~CFntWrapFreeType() override;

    void Text(const float& vX, const float& vY, const Zov_String* pkText) override;
    void SetFont(const FontResource_t& eFont) override;
    void GetGlyphMetrics(char cChar, GlyphMetrics_t& rkMetrics) override;
    void RequiredSpace(const Zov_String* pkText, float& vWidth, float& vHeight) override;
    float GetAscender() const override { return static_cast<float>(ms_iAscender); }
    float GetDescender() const override { return static_cast<float>(ms_iDescender); }
    float GetInternalLeading() const override { return static_cast<float>(ms_iInternalLeading); }
    void LoadFont(const FontResource_t& eFont) override;
    void UnloadFont(const FontResource_t& eFont) override;
    bool SetNOFFonts(unsigned int uiNOFFonts) override;

    virtual void RenderTextInternal(const Zov_String* pkText, const TextOperation_t& eOp, const float& vX,
                                    const float& vY, float& rvWidth, float& rvHeight, float vMaxWidth,
                                    unsigned int& ruiNumChars);
    virtual void RenderGlyphToScreen(const float& vX, const float& vY, CGUIImageData& rkGlyph);

    FontResource_t GetReferencedFontID(const FontResource_t& eFont) const;
    bool FindFontIDWithSameFont(FontResource_t& reFont, const FontResource_t& eExcluded);
    bool LookupFont(FTC_ScalerRec& rkScaler, FT_Size& rkSize, int& riDescender, int& riAscender,
                    int& riInternalLeading, unsigned int& ruiCharmapIndex);

    static FT_Error FTCM_RequestCallback(FTC_FaceID pFaceID, FT_Library pkLibrary, FT_Pointer pRequestData,
                                         FT_Face* ppkFace);

    /// Where path, size and style of a font come from: the resource manager
    /// unless a test installs its own source (an empty function restores it).
    static void SetFontInfoSource(const std::function<bool(FontResource_t, FontInfo_t&)>& kSource);
    static FontInfo_t GetFontInfo(FontResource_t eFont);

    /// Faces the cache manager holds open now (for checks of sharing and
    /// unloading).
    static unsigned int GetOpenFaceCount() { return ms_uiOpenFaces; }
    const FreeTypeFontEntry_t& GetEntry(const FontResource_t& eFont) const;
    FTC_Manager GetCacheManager() const { return m_pkFTCManager; }
    bool IsCurrentFontLoaded() const { return ms_bCurFontLoaded; }

private:
    friend class CFreeTypeEnv;

    CFntWrapFreeType(const CFntWrapFreeType&);
    CFntWrapFreeType& operator=(const CFntWrapFreeType&);

    bool ValidIndex(const FontResource_t& eFont) const;
    void ResetCurrentFont();
    /// Frees the caches, the library and the memory record.
    void ReleaseFreeType();
    /// Tries the default font's face at the size of eFont after eFont failed.
    bool FallBackToDefaultFont(const FontResource_t& eFont);
    /// Glyph pixels of one character; false when the glyph has no image.
    bool LoadGlyph(FT_UInt uiGlyph, FTC_ImageTypeRec& rkType, unsigned char*& rpubPixels, int& riWidth,
                   int& riHeight, int& riLeft, int& riTop, int& riAdvance, bool& rbFailed);
    /// LoadGlyph's cases other than a cached bitmap of contiguous rows: a
    /// failed lookup, a glyph too large for the cache, rows to copy.
    bool LoadGlyphOther(FT_UInt uiGlyph, FT_Error iError, FTC_SBit pkSBit, unsigned char*& rpubPixels, int& riWidth,
                        int& riHeight, int& riLeft, int& riTop, int& riAdvance, bool& rbFailed);

    unsigned int m_uiCacheSize;
    unsigned int m_uiMaxNumFaces;
    unsigned int m_uiMaxNumSizeObjects;
    FT_Library m_pkFreeTypeLibrary;
    FTC_Manager m_pkFTCManager;
    FTC_CMapCache m_pkFTMapChache;
    /// Recent glyph indexes, glyph bitmaps and kerning pairs (owned).
    CFreeTypeLookupCache* m_pkLookups;
    Zov_TArray<FreeTypeFontEntry_t> m_kReferencedFonts;
    FT_Memory m_hFreetypeMemoryManager;
    /// Contiguous coverage rows of the glyph being drawn.
    Zov_TArray<unsigned char> m_kGlyphPixels;

    static FTC_SBitCache ms_kFTGlyphBitmapCache;
    static FTC_ScalerRec ms_kCurFTFontAttributes;
    static FT_Size ms_kCurFTFont;
    static bool ms_bCurFontLoaded;
    static unsigned int ms_uiIndexOfUnicodeCharmap;
    static int ms_iDescender;
    static int ms_iAscender;
    static int ms_iInternalLeading;
    static unsigned int ms_uiOpenFaces;
    static std::function<bool(FontResource_t, FontInfo_t&)> ms_kFontInfoSource;
};

#endif // FNT_WRAP_FREE_TYPE_H
