#include "FreeTypeLookupCache.h"

#include <cstring>

namespace
{

/// Mixes the parts of a key into a table index (the tables' sizes are
/// powers of two).
inline unsigned int Slot(uintptr_t a, uintptr_t b, uintptr_t c, unsigned int uiEntries)
{
    uintptr_t h = a * 0x9E3779B1u ^ b * 0x85EBCA77u ^ c * 0xC2B2AE3Du;
    h ^= h >> 15;
    return static_cast<unsigned int>(h) & (uiEntries - 1u);
}

inline uintptr_t Face(FTC_FaceID pFace) { return reinterpret_cast<uintptr_t>(pFace); }

} // namespace

CFreeTypeLookupCache::CFreeTypeLookupCache(FTC_Manager pkManager, unsigned int uiHeldBytes)
    : m_pkManager(pkManager), m_uiHeldLimit(uiHeldBytes), m_uiHeldBytes(0)
{
    std::memset(m_akGlyphs, 0, sizeof(m_akGlyphs));
    std::memset(m_akSBits, 0, sizeof(m_akSBits));
    std::memset(m_akKerning, 0, sizeof(m_akKerning));
}

CFreeTypeLookupCache::~CFreeTypeLookupCache() { ReleaseAll(); }

void CFreeTypeLookupCache::Drop(SBitEntry_t& rkEntry)
{
    if (rkEntry.pkNode != nullptr)
    {
        FTC_Node_Unref(rkEntry.pkNode, m_pkManager);
        m_uiHeldBytes -= rkEntry.uiBytes;
    }
    std::memset(&rkEntry, 0, sizeof(rkEntry));
}

void CFreeTypeLookupCache::ReleaseAll()
{
    for (SBitEntry_t& rkEntry : m_akSBits)
    {
        Drop(rkEntry);
    }
    std::memset(m_akGlyphs, 0, sizeof(m_akGlyphs));
    std::memset(m_akKerning, 0, sizeof(m_akKerning));
}

FT_UInt CFreeTypeLookupCache::GlyphIndex(FTC_CMapCache pkCache, FTC_FaceID pFace, FT_Int iCharmap, FT_UInt32 uiChar)
{
    GlyphEntry_t& rkEntry = m_akGlyphs[Slot(Face(pFace), static_cast<uintptr_t>(iCharmap), uiChar, GLYPH_ENTRIES)];
    if (rkEntry.pFace == pFace && pFace != nullptr && rkEntry.iCharmap == iCharmap && rkEntry.uiChar == uiChar)
    {
        return rkEntry.uiGlyph;
    }
    const FT_UInt uiGlyph = FTC_CMapCache_Lookup(pkCache, pFace, iCharmap, uiChar);
    // 0 is also FreeType's answer to a failed lookup: it is asked again.
    if (uiGlyph != 0 && pFace != nullptr)
    {
        rkEntry.pFace = pFace;
        rkEntry.iCharmap = iCharmap;
        rkEntry.uiChar = uiChar;
        rkEntry.uiGlyph = uiGlyph;
    }
    return uiGlyph;
}

FT_Error CFreeTypeLookupCache::SBit(FTC_SBitCache pkCache, const FTC_ImageTypeRec& rkType, FT_UInt uiGlyph,
                                    FTC_SBit& rpkSBit)
{
    SBitEntry_t& rkEntry = m_akSBits[Slot(Face(rkType.face_id), rkType.width * 0x10000u + rkType.height, uiGlyph,
                                          SBIT_ENTRIES)];
    if (rkEntry.pFace == rkType.face_id && rkEntry.pFace != nullptr && rkEntry.uiWidth == rkType.width &&
        rkEntry.uiHeight == rkType.height && rkEntry.iFlags == rkType.flags && rkEntry.uiGlyph == uiGlyph)
    {
        rpkSBit = rkEntry.pkSBit;
        return 0;
    }
    FTC_ImageTypeRec kType = rkType;
    FTC_Node pkNode = nullptr;
    rpkSBit = nullptr;
    const FT_Error iError = FTC_SBitCache_Lookup(pkCache, &kType, uiGlyph, &rpkSBit, &pkNode);
    if (pkNode == nullptr)
    {
        return iError;
    }
    // Held only without error, with pixels of the cache's own (not the
    // form FreeType gives a glyph too large for it), and within the limit.
    const unsigned int uiBytes =
        rpkSBit != nullptr ? static_cast<unsigned int>(rpkSBit->pitch < 0 ? -rpkSBit->pitch : rpkSBit->pitch) *
                                     rpkSBit->height +
                                 static_cast<unsigned int>(sizeof(*rpkSBit))
                           : 0;
    Drop(rkEntry);
    if (iError != 0 || rpkSBit == nullptr || rpkSBit->buffer == nullptr || rkType.face_id == nullptr ||
        m_uiHeldBytes + uiBytes > m_uiHeldLimit)
    {
        // Still valid until FreeType's cache is next asked for something.
        FTC_Node_Unref(pkNode, m_pkManager);
        return iError;
    }
    rkEntry.pFace = rkType.face_id;
    rkEntry.uiWidth = rkType.width;
    rkEntry.uiHeight = rkType.height;
    rkEntry.iFlags = rkType.flags;
    rkEntry.uiGlyph = uiGlyph;
    rkEntry.pkNode = pkNode;
    rkEntry.pkSBit = rpkSBit;
    rkEntry.uiBytes = uiBytes;
    m_uiHeldBytes += uiBytes;
    return 0;
}

FT_Error CFreeTypeLookupCache::Kerning(FT_Face pkFace, const FTC_ImageTypeRec& rkType, FT_UInt uiLeft,
                                       FT_UInt uiRight, FT_Pos& rlX)
{
    KerningEntry_t& rkEntry =
        m_akKerning[Slot(Face(rkType.face_id) ^ (rkType.width * 0x10000u + rkType.height), uiLeft, uiRight,
                         KERNING_ENTRIES)];
    if (rkEntry.pFace == rkType.face_id && rkEntry.pFace != nullptr && rkEntry.uiWidth == rkType.width &&
        rkEntry.uiHeight == rkType.height && rkEntry.uiLeft == uiLeft && rkEntry.uiRight == uiRight)
    {
        rlX = rkEntry.lX;
        return 0;
    }
    FT_Vector kKerning;
    const FT_Error iError = FT_Get_Kerning(pkFace, uiLeft, uiRight, FT_KERNING_DEFAULT, &kKerning);
    if (iError != 0)
    {
        return iError;
    }
    rlX = kKerning.x;
    if (rkType.face_id != nullptr)
    {
        rkEntry.pFace = rkType.face_id;
        rkEntry.uiWidth = rkType.width;
        rkEntry.uiHeight = rkType.height;
        rkEntry.uiLeft = uiLeft;
        rkEntry.uiRight = uiRight;
        rkEntry.lX = rlX;
    }
    return 0;
}
