/*
 * Implements small direct-mapped tables in front of FreeType's caches. SetType finds or assigns a
 * serial number for the current font. The inline lookups in the header return an entry when its
 * serial and key match, and the LookUp methods here ask FreeType and fill the slot. Only the
 * bitmap table holds references into FreeType's cache; their bytes are counted in m_uiHeldBytes
 * against m_uiHeldLimit and given back by Drop. The glyph and kerning tables hold plain values, so
 * Clear can simply zero them.
 */
#include "FreeTypeLookupCache.h"

#include <cstring>

CFreeTypeLookupCache::CFreeTypeLookupCache(FTC_Manager pkManager, unsigned int uiHeldBytes)
    : m_pkManager(pkManager), m_uiHeldLimit(uiHeldBytes), m_uiHeldBytes(0), m_uiNextType(0), m_uiLastSerial(0),
      m_pkType(nullptr), m_uiSlotShift(0)
{
    // Zeroed here because Clear never touches the bitmap table, and Drop must never see a node it
    // did not reference.
    std::memset(m_akSBits, 0, sizeof(m_akSBits));
    Clear();
}

CFreeTypeLookupCache::~CFreeTypeLookupCache() { ReleaseAll(); }

void CFreeTypeLookupCache::Drop(SBitEntry_t& rkEntry)
{
    if (rkEntry.pkNode != nullptr)
    {
        // Gives back the reference taken in LookUpSBit together with its counted bytes; an empty
        // entry has a null node and returns nothing.
        FTC_Node_Unref(rkEntry.pkNode, m_pkManager);
        m_uiHeldBytes -= rkEntry.uiBytes;
    }
    std::memset(&rkEntry, 0, sizeof(rkEntry));
}

void CFreeTypeLookupCache::Clear()
{
    std::memset(m_akTypes, 0, sizeof(m_akTypes));
    std::memset(m_akGlyphs, 0, sizeof(m_akGlyphs));
    std::memset(m_akKerning, 0, sizeof(m_akKerning));
    m_uiNextType = 0;
    m_uiLastSerial = 0;
    m_pkType = nullptr;
    m_uiSlotShift = 0;
}

void CFreeTypeLookupCache::ReleaseAll()
{
    for (SBitEntry_t& rkEntry : m_akSBits)
    {
        Drop(rkEntry);
    }
    Clear();
}

void CFreeTypeLookupCache::SetType(const FTC_ImageTypeRec& rkType, FT_Int iCharmap)
{
    m_pkType = nullptr;
    m_uiSlotShift = 0;
    // With no face there is no current font: glyph lookups then return 0, bitmap lookups return an
    // error, and kerning is computed without being stored.
    if (rkType.face_id == nullptr)
    {
        return;
    }
    for (const Type_t& rkKnown : m_akTypes)
    {
        if (rkKnown.uiSerial != 0 && rkKnown.kType.face_id == rkType.face_id && rkKnown.kType.width == rkType.width &&
            rkKnown.kType.height == rkType.height && rkKnown.kType.flags == rkType.flags &&
            rkKnown.iCharmap == iCharmap)
        {
            m_pkType = &rkKnown;
            m_uiSlotShift = rkKnown.uiSerial;
            return;
        }
    }
    if (m_uiLastSerial == 0xFFFFFFFFu)
    {
        // Serial numbers run out only after billions of font changes: then
        // everything is forgotten and numbering starts again.
        ReleaseAll();
    }
    // The slot's font gets a new serial number: its entries are never
    // matched again, and the bitmaps they hold go back to the cache.
    Type_t& rkSlot = m_akTypes[m_uiNextType];
    // Slots are reused round-robin, so the ninth new font takes the slot of the first and
    // invalidates that font's bitmaps.
    m_uiNextType = (m_uiNextType + 1u) % TYPES;
    if (rkSlot.uiSerial != 0)
    {
        for (SBitEntry_t& rkEntry : m_akSBits)
        {
            if (rkEntry.uiType == rkSlot.uiSerial)
            {
                Drop(rkEntry);
            }
        }
    }
    rkSlot.kType = rkType;
    rkSlot.iCharmap = iCharmap;
    rkSlot.uiSerial = ++m_uiLastSerial;
    m_pkType = &rkSlot;
    m_uiSlotShift = rkSlot.uiSerial;
}

FT_UInt CFreeTypeLookupCache::LookUpGlyphIndex(FTC_CMapCache pkCache, FT_UInt32 uiChar)
{
    if (m_pkType == nullptr)
    {
        return 0;
    }
    // Example: with serial 3, Slot(0x41, 256) is (0x41 ^ 183) & 255 = 246. The slot is taken over
    // only when the answer is non-zero.
    GlyphEntry_t& rkEntry = m_akGlyphs[Slot(uiChar, GLYPH_ENTRIES)];
    const FT_UInt uiGlyph = FTC_CMapCache_Lookup(pkCache, m_pkType->kType.face_id, m_pkType->iCharmap, uiChar);
    // 0 is also FreeType's answer to a failed lookup: it is asked again.
    if (uiGlyph != 0)
    {
        rkEntry.uiType = m_pkType->uiSerial;
        rkEntry.uiChar = uiChar;
        rkEntry.uiGlyph = uiGlyph;
    }
    return uiGlyph;
}

FT_Error CFreeTypeLookupCache::LookUpSBit(FTC_SBitCache pkCache, FT_UInt uiGlyph, FTC_SBit& rpkSBit)
{
    rpkSBit = nullptr;
    if (m_pkType == nullptr)
    {
        return FT_Err_Invalid_Argument;
    }
    SBitEntry_t& rkEntry = m_akSBits[Slot(uiGlyph, SBIT_ENTRIES)];
    FTC_ImageTypeRec kType = m_pkType->kType;
    FTC_Node pkNode = nullptr;
    const FT_Error iError = FTC_SBitCache_Lookup(pkCache, &kType, uiGlyph, &rpkSBit, &pkNode);
    if (pkNode == nullptr)
    {
        return iError;
    }
    // Held only without error, with pixels of the cache's own (not the form
    // FreeType gives a glyph too large for it), and within the limit.
    const unsigned int uiBytes =
        rpkSBit != nullptr
            ? static_cast<unsigned int>(rpkSBit->pitch < 0 ? -rpkSBit->pitch : rpkSBit->pitch) * rpkSBit->height +
                  static_cast<unsigned int>(sizeof(*rpkSBit))
            : 0;
    // The slot's old bitmap is released before the new one is judged, so a refused bitmap still
    // leaves the slot empty. Example of the count: pitch -12 and height 20 give 240 bytes plus the
    // record's size.
    Drop(rkEntry);
    if (iError != 0 || rpkSBit == nullptr || rpkSBit->buffer == nullptr || m_uiHeldBytes + uiBytes > m_uiHeldLimit)
    {
        // Valid, as without this table, until FreeType's cache is next asked.
        FTC_Node_Unref(pkNode, m_pkManager);
        return iError;
    }
    rkEntry.uiType = m_pkType->uiSerial;
    rkEntry.uiGlyph = uiGlyph;
    rkEntry.pkNode = pkNode;
    rkEntry.pkSBit = rpkSBit;
    rkEntry.uiBytes = uiBytes;
    m_uiHeldBytes += uiBytes;
    return 0;
}

FT_Error CFreeTypeLookupCache::LookUpKerning(FT_Face pkFace, FT_UInt uiLeft, FT_UInt uiRight, FT_Pos& rlX)
{
    const uint32_t uiType = m_pkType != nullptr ? m_pkType->uiSerial : 0;
    // The kerning table keeps glyph indexes in 16 bits, so pairs with a larger index are answered
    // but not stored.
    const bool bCacheable = uiType != 0 && uiLeft <= 0xFFFFu && uiRight <= 0xFFFFu;
    KerningEntry_t& rkEntry = m_akKerning[PairSlot(uiLeft, uiRight)];
    FT_Vector kKerning;
    const FT_Error iError = FT_Get_Kerning(pkFace, uiLeft, uiRight, FT_KERNING_DEFAULT, &kKerning);
    if (iError != 0)
    {
        return iError;
    }
    rlX = kKerning.x;
    // The offset is stored in 32 bits; a value outside that range is returned to the caller
    // without being stored.
    if (bCacheable && kKerning.x >= -0x7FFFFFFF && kKerning.x <= 0x7FFFFFFF)
    {
        rkEntry.uiType = uiType;
        rkEntry.usLeft = static_cast<uint16_t>(uiLeft);
        rkEntry.usRight = static_cast<uint16_t>(uiRight);
        rkEntry.iX = static_cast<int32_t>(kKerning.x);
    }
    return 0;
}
