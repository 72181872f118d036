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
/// each time; these remember recent answers in direct-mapped tables.
///
/// SetType names the font (face, size, load flags, character map) the next
/// lookups are for; each font named recently has a serial number, and the
/// entries carry the serial of the font they were made for, so that an entry
/// is only ever taken for the same font.
///
/// They hold only answers FreeType gave without error. A small bitmap stays
/// referenced in FreeType's cache while an entry holds it, so its pixels stay
/// valid; the bytes so held are kept to a limit (half the cache's byte
/// limit), so that FreeType can still keep its cache within its own limit.
/// ReleaseAll drops every entry and reference: before a face is removed from
/// the cache manager and before the manager is destroyed.
class CFreeTypeLookupCache
{
public:
    /// uiHeldBytes: the most bitmap bytes the entries may hold referenced.
    CFreeTypeLookupCache(FTC_Manager pkManager, unsigned int uiHeldBytes);
    ~CFreeTypeLookupCache();

    /// The font of the following lookups: rkType for bitmaps (whose size is
    /// the face's active size for kerning) and the character map iCharmap.
    void SetType(const FTC_ImageTypeRec& rkType, FT_Int iCharmap);
    /// FTC_CMapCache_Lookup of the font through the table.
    FT_UInt GlyphIndex(FTC_CMapCache pkCache, FT_UInt32 uiChar)
    {
        const GlyphEntry_t& rkEntry = m_akGlyphs[Slot(uiChar, GLYPH_ENTRIES)];
        if (m_pkType != nullptr && rkEntry.uiType == m_pkType->uiSerial && rkEntry.uiChar == uiChar)
        {
            return rkEntry.uiGlyph;
        }
        return LookUpGlyphIndex(pkCache, uiChar);
    }
    /// FTC_SBitCache_Lookup of the font through the table: the error, and the
    /// bitmap in rpkSBit, valid until the next call or ReleaseAll.
    FT_Error SBit(FTC_SBitCache pkCache, FT_UInt uiGlyph, FTC_SBit& rpkSBit)
    {
        const SBitEntry_t& rkEntry = m_akSBits[Slot(uiGlyph, SBIT_ENTRIES)];
        if (m_pkType != nullptr && rkEntry.uiType == m_pkType->uiSerial && rkEntry.uiGlyph == uiGlyph)
        {
            rpkSBit = rkEntry.pkSBit;
            return 0;
        }
        return LookUpSBit(pkCache, uiGlyph, rpkSBit);
    }
    /// FT_Get_Kerning (default mode) of the face at its active size through
    /// the table: the error, and the horizontal kerning in rlX.
    FT_Error Kerning(FT_Face pkFace, FT_UInt uiLeft, FT_UInt uiRight, FT_Pos& rlX)
    {
        const KerningEntry_t& rkEntry = m_akKerning[PairSlot(uiLeft, uiRight)];
        if (m_pkType != nullptr && rkEntry.uiType == m_pkType->uiSerial && rkEntry.usLeft == uiLeft &&
            rkEntry.usRight == uiRight)
        {
            rlX = rkEntry.iX;
            return 0;
        }
        return LookUpKerning(pkFace, uiLeft, uiRight, rlX);
    }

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
        KERNING_ENTRIES = 1024,
        TYPES = 8
    };
    /// Serial numbers name fonts; 0 is no font (an empty entry).
    struct GlyphEntry_t
    {
        uint32_t uiType;
        FT_UInt32 uiChar;
        FT_UInt uiGlyph;
    };
    struct SBitEntry_t
    {
        uint32_t uiType;
        FT_UInt uiGlyph;
        FTC_Node pkNode;
        FTC_SBit pkSBit;
        unsigned int uiBytes;
    };
    struct KerningEntry_t
    {
        uint32_t uiType;
        uint16_t usLeft;
        uint16_t usRight;
        int32_t iX;
    };
    struct Type_t
    {
        FTC_ImageTypeRec kType;
        FT_Int iCharmap;
        uint32_t uiSerial;
    };
    void Drop(SBitEntry_t& rkEntry);
    void Clear();
    FT_UInt LookUpGlyphIndex(FTC_CMapCache pkCache, FT_UInt32 uiChar);
    FT_Error LookUpSBit(FTC_SBitCache pkCache, FT_UInt uiGlyph, FTC_SBit& rpkSBit);
    FT_Error LookUpKerning(FT_Face pkFace, FT_UInt uiLeft, FT_UInt uiRight, FT_Pos& rlX);
    /// Table indexes (the tables' sizes are powers of two). The characters
    /// and glyphs of a text lie close together, so their own low bits spread
    /// them best: a text of up to as many different characters or glyphs as
    /// the table has entries meets no collision. The font's serial number
    /// moves each font's entries to other places.
    unsigned int Slot(uint32_t uiKey, unsigned int uiEntries) const
    {
        return (uiKey ^ m_uiSlotShift * 61u) & (uiEntries - 1u);
    }
    /// A pair of glyphs: the left one spread by an odd factor (chosen on the
    /// pairs of running text).
    unsigned int PairSlot(uint32_t uiLeft, uint32_t uiRight) const
    {
        return (uiLeft * 97u ^ uiRight ^ m_uiSlotShift * 0x9E37u) & (KERNING_ENTRIES - 1u);
    }

    FTC_Manager m_pkManager;
    unsigned int m_uiHeldLimit;
    unsigned int m_uiHeldBytes;
    /// The fonts named recently, the next slot to reuse, the last serial
    /// number given and the current font (its slot's record; null: none).
    Type_t m_akTypes[TYPES];
    unsigned int m_uiNextType;
    uint32_t m_uiLastSerial;
    const Type_t* m_pkType;
    /// The current font's serial number (0: none), which moves its entries.
    uint32_t m_uiSlotShift;
    GlyphEntry_t m_akGlyphs[GLYPH_ENTRIES];
    SBitEntry_t m_akSBits[SBIT_ENTRIES];
    KerningEntry_t m_akKerning[KERNING_ENTRIES];
};

#endif // FREE_TYPE_LOOKUP_CACHE_H
