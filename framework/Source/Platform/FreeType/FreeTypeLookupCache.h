#ifndef FREE_TYPE_LOOKUP_CACHE_H
#define FREE_TYPE_LOOKUP_CACHE_H

#include <cstdint>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_CACHE_H

/// Front caches of the FreeType font wrapper for the work it repeats on every
/// character of a text: the glyph index of a character, the small bitmap of
/// a glyph and the kerning of a pair of glyphs. FreeType's own caches answer
/// these through a general lookup (and the kerning through the font's tables)
/// each time; these remember recent answers in direct-mapped tables keyed by
/// everything the answer depends on (face, character map, size, glyphs).
///
/// They hold only answers FreeType gave without error. A small bitmap stays
/// referenced in FreeType's cache while an entry holds it, so its pixels stay
/// valid; the bytes so held are kept to half the cache's byte limit, so that
/// FreeType can still keep the cache within its limit. ReleaseAll drops
/// every entry and reference: before a face is removed from the cache
/// manager and before the manager is destroyed.
class CFreeTypeLookupCache
{
public:
    /// uiHeldBytes: the most bitmap bytes the entries may hold referenced.
    CFreeTypeLookupCache(FTC_Manager pkManager, unsigned int uiHeldBytes);
    ~CFreeTypeLookupCache();

    /// FTC_CMapCache_Lookup through the table.
    FT_UInt GlyphIndex(FTC_CMapCache pkCache, FTC_FaceID pFace, FT_Int iCharmap, FT_UInt32 uiChar);
    /// FTC_SBitCache_Lookup through the table: the error, and the bitmap in
    /// rpkSBit, valid until the next call or ReleaseAll.
    FT_Error SBit(FTC_SBitCache pkCache, const FTC_ImageTypeRec& rkType, FT_UInt uiGlyph, FTC_SBit& rpkSBit);
    /// FT_Get_Kerning (default mode) of the face at its active size, which
    /// the caller names by rkType, through the table: the error, and the
    /// horizontal kerning in rlX.
    FT_Error Kerning(FT_Face pkFace, const FTC_ImageTypeRec& rkType, FT_UInt uiLeft, FT_UInt uiRight, FT_Pos& rlX);

    void ReleaseAll();
    /// Bitmap bytes the entries hold referenced now.
    unsigned int GetHeldBytes() const { return m_uiHeldBytes; }

private:
    CFreeTypeLookupCache(const CFreeTypeLookupCache&);
    CFreeTypeLookupCache& operator=(const CFreeTypeLookupCache&);

    enum
    {
        GLYPH_ENTRIES = 256,
        SBIT_ENTRIES = 128,
        KERNING_ENTRIES = 256
    };
    struct GlyphEntry_t
    {
        FTC_FaceID pFace;  ///< null: empty
        FT_Int iCharmap;
        FT_UInt32 uiChar;
        FT_UInt uiGlyph;
    };
    struct SBitEntry_t
    {
        FTC_FaceID pFace;  ///< null: empty
        FT_UInt uiWidth;
        FT_UInt uiHeight;
        FT_Int32 iFlags;
        FT_UInt uiGlyph;
        FTC_Node pkNode;
        FTC_SBit pkSBit;
        unsigned int uiBytes;
    };
    struct KerningEntry_t
    {
        FTC_FaceID pFace;  ///< null: empty
        FT_UInt uiWidth;
        FT_UInt uiHeight;
        FT_UInt uiLeft;
        FT_UInt uiRight;
        FT_Pos lX;
    };
    void Drop(SBitEntry_t& rkEntry);

    FTC_Manager m_pkManager;
    unsigned int m_uiHeldLimit;
    unsigned int m_uiHeldBytes;
    GlyphEntry_t m_akGlyphs[GLYPH_ENTRIES];
    SBitEntry_t m_akSBits[SBIT_ENTRIES];
    KerningEntry_t m_akKerning[KERNING_ENTRIES];
};

#endif // FREE_TYPE_LOOKUP_CACHE_H
