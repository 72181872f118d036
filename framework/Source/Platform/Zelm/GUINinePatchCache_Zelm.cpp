#include "GUINinePatchCache_Zelm.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "Zelm.h"
#include "Zelm_Bitmap.h"
#include "Zelm_BitmapA8.h"
#include "Zelm_BitmapRGB565.h"
#include "Zelm_Screen.h"
#include "Zelm_StretchBlitParam.h"

struct CGUINinePatchCache_Zelm::Entry_t
{
    Piece_t kPiece;
    /// The bitmaps the piece was made from: a slot whose image was replaced
    /// without being unloaded holds other bitmaps.
    const Zelm_Bitmap* pkFromImage;
    const Zelm_Bitmap* pkFromAlpha;
    Entry_t* pkPrev;
    Entry_t* pkNext;
    /// The stretched colour and coverage; both null for a piece of one pixel.
    Zelm_Bitmap* pkColor;
    Zelm_Bitmap* pkCoverage;
    /// The one pixel's colour and coverage.
    uint16_t usColor;
    uint8_t ubCoverage;
    unsigned int uiBytes;
    unsigned int uiFrame;
};

namespace
{
const int64_t clCoordLimit = Zelm_StretchBlitParam::COORD_LIMIT;

/// A kept piece's rows are whole groups of eight pixels (the alpha blit's
/// vector step), the columns beyond the piece covering nothing: a blended
/// pixel of coverage 0 stays as it is, and rows without a remainder of
/// fewer pixels blend without going through a copy of their end.
const Zov_UInt cuiGroup = 8;

Zov_UInt PaddedWidth(Zov_UInt uiWidth)
{
    return (uiWidth + cuiGroup - 1) / cuiGroup * cuiGroup;
}

/// What the two bitmaps of a kept piece cost beside their pixels: the
/// objects and the heap's bookkeeping of four blocks.
const unsigned int cuiBitmapsOverhead =
    static_cast<unsigned int>(sizeof(Zelm_BitmapRGB565) + sizeof(Zelm_BitmapA8)) + 4u * 16u;

bool Inside(int64_t lValue)
{
    return lValue > -clCoordLimit && lValue < clCoordLimit;
}

/// The bitmap's memory holds uiHeight rows of uiWidth pixels of uiBytes.
bool HoldsRows(const Zelm_Bitmap* pkBitmap, unsigned int uiBytes)
{
    return pkBitmap->m_pkData != nullptr &&
           static_cast<uint64_t>(pkBitmap->m_uiPitch) >= static_cast<uint64_t>(pkBitmap->m_uiWidth) * uiBytes;
}

/// Whether the cache keeps this piece: an RGB565 image with an A8 alpha map
/// of its size drawn into RGB565, filtering the only flag, and a geometry
/// the stretch draws (the source rectangle inside the image, every size and
/// edge within the stretch's coordinate range): where the stretch would
/// refuse it, the kept piece must not draw either.
bool Keeps(const Zelm_Bitmap* pkTarget, const Zelm_Bitmap* pkImage, const Zelm_Bitmap* pkAlpha,
           const CGUINinePatchCache_Zelm::Piece_t& rkPiece, Zov_Int iX, Zov_Int iY)
{
    if (pkTarget == nullptr || pkImage == nullptr || pkAlpha == nullptr)
    {
        return false;
    }
    if (pkTarget->m_uiType != Zelm::BM_RGB565 || pkImage->m_uiType != Zelm::BM_RGB565 ||
        pkAlpha->m_uiType != Zelm::BM_ALPHA8 || !HoldsRows(pkImage, 2) || !HoldsRows(pkAlpha, 1) ||
        pkAlpha->m_uiWidth != pkImage->m_uiWidth || pkAlpha->m_uiHeight != pkImage->m_uiHeight)
    {
        return false;
    }
    if ((rkPiece.ulFlags & ~static_cast<Zov_Flag>(Zelm_Bitmap::BLIT_BILINEAR)) != 0)
    {
        return false;
    }
    const int64_t lSW = rkPiece.uiSrcWidth, lSH = rkPiece.uiSrcHeight;
    const int64_t lDW = rkPiece.uiDstWidth, lDH = rkPiece.uiDstHeight;
    if (lSW == 0 || lSH == 0 || lDW == 0 || lDH == 0 || lSW >= clCoordLimit || lSH >= clCoordLimit ||
        lDW >= clCoordLimit || lDH >= clCoordLimit)
    {
        return false;
    }
    if (rkPiece.uiSrcX + lSW > pkImage->m_uiWidth || rkPiece.uiSrcY + lSH > pkImage->m_uiHeight)
    {
        return false;
    }
    return Inside(iX) && Inside(iY) && Inside(iX + lDW - 1) && Inside(iY + lDH - 1);
}

/// Whether the piece's source rectangle is one colour at one coverage
/// (given back): every sample of the stretch, filtered or not, mixes only
/// pixels of the rectangle, and a mix of equal pixels is that pixel.
bool OnePixel(const Zelm_Bitmap* pkImage, const Zelm_Bitmap* pkAlpha, const CGUINinePatchCache_Zelm::Piece_t& rkPiece,
              uint16_t& rusColor, uint8_t& rubCoverage)
{
    const uint8_t* pubColor = static_cast<const uint8_t*>(pkImage->m_pkData) +
                              static_cast<size_t>(rkPiece.uiSrcY) * pkImage->m_uiPitch + 2u * rkPiece.uiSrcX;
    const uint8_t* pubAlpha = static_cast<const uint8_t*>(pkAlpha->m_pkData) +
                              static_cast<size_t>(rkPiece.uiSrcY) * pkAlpha->m_uiPitch + rkPiece.uiSrcX;
    std::memcpy(&rusColor, pubColor, 2);
    rubCoverage = *pubAlpha;
    for (Zov_UInt y = 0; y < rkPiece.uiSrcHeight; ++y)
    {
        for (Zov_UInt x = 0; x < rkPiece.uiSrcWidth; ++x)
        {
            uint16_t usColor;
            std::memcpy(&usColor, pubColor + 2u * x, 2);
            if (usColor != rusColor || pubAlpha[x] != rubCoverage)
            {
                return false;
            }
        }
        pubColor += pkImage->m_uiPitch;
        pubAlpha += pkAlpha->m_uiPitch;
    }
    return true;
}

/// The RGB565 pixel as the 0xAARRGGBB (opaque) whose fill stores it again:
/// each channel widened by repeating its top bits.
Zelm_ColorARGB32 OpaqueOf(uint16_t usColor)
{
    const uint32_t r = (usColor >> 11) & 0x1Fu, g = (usColor >> 5) & 0x3Fu, b = usColor & 0x1Fu;
    return 0xFF000000u | ((r << 3 | r >> 2) << 16) | ((g << 2 | g >> 4) << 8) | (b << 3 | b >> 2);
}

bool SamePiece(const CGUINinePatchCache_Zelm::Piece_t& a, const CGUINinePatchCache_Zelm::Piece_t& b)
{
    return a.uiSlot == b.uiSlot && a.uiSrcX == b.uiSrcX && a.uiSrcY == b.uiSrcY && a.uiSrcWidth == b.uiSrcWidth &&
           a.uiSrcHeight == b.uiSrcHeight && a.uiDstWidth == b.uiDstWidth && a.uiDstHeight == b.uiDstHeight &&
           a.ulFlags == b.ulFlags;
}
} // namespace

CGUINinePatchCache_Zelm::CGUINinePatchCache_Zelm(unsigned int uiBudget)
    : m_pkFirst(nullptr), m_pkLast(nullptr), m_uiBudget(uiBudget), m_uiBytes(0), m_uiCount(0), m_uiMade(0), m_uiFrame(0)
{
}

CGUINinePatchCache_Zelm::~CGUINinePatchCache_Zelm()
{
    Clear();
}

bool CGUINinePatchCache_Zelm::Draw(Zelm_Screen* pkScreen, Zelm_Bitmap* pkTarget, Zelm_Bitmap* pkImage,
                                   Zelm_Bitmap* pkAlpha, const Piece_t& rkPiece, Zov_Int iX, Zov_Int iY,
                                   Zov_UByte ubAlpha)
{
    if (m_uiBudget == 0 || !Keeps(pkTarget, pkImage, pkAlpha, rkPiece, iX, iY))
    {
        return false;
    }
    Entry_t* pkEntry = Find(rkPiece, pkImage, pkAlpha);
    if (pkEntry == nullptr)
    {
        pkEntry = Make(pkScreen, pkImage, pkAlpha, rkPiece);
        if (pkEntry == nullptr)
        {
            return false;
        }
    }
    pkEntry->uiFrame = m_uiFrame;
    if (pkEntry->pkColor == nullptr)
    {
        // One pixel: nothing where it covers nothing; a fill where it covers
        // all at full global alpha; the stretch blends it otherwise.
        if (pkEntry->ubCoverage == 0)
        {
            return true;
        }
        if (pkEntry->ubCoverage != 255 || ubAlpha != 255)
        {
            return false;
        }
        pkTarget->FillRect(rkPiece.uiDstWidth, rkPiece.uiDstHeight, iX, iY, OpaqueOf(pkEntry->usColor), 0);
        return true;
    }
    pkTarget->BlitAlpha(pkEntry->pkColor, pkEntry->pkCoverage, pkEntry->pkColor->m_uiWidth, rkPiece.uiDstHeight, 0,
                        0, iX, iY, 0, ubAlpha);
    return true;
}

CGUINinePatchCache_Zelm::Entry_t* CGUINinePatchCache_Zelm::Find(const Piece_t& rkPiece, const Zelm_Bitmap* pkImage,
                                                                const Zelm_Bitmap* pkAlpha)
{
    for (Entry_t* pkEntry = m_pkFirst; pkEntry != nullptr; pkEntry = pkEntry->pkNext)
    {
        if (!SamePiece(pkEntry->kPiece, rkPiece))
        {
            continue;
        }
        if (pkEntry->pkFromImage != pkImage || pkEntry->pkFromAlpha != pkAlpha)
        {
            // Made from the bitmaps the slot held before.
            Release(pkEntry);
            return nullptr;
        }
        if (pkEntry != m_pkFirst)
        {
            Unlink(pkEntry);
            Link(pkEntry);
        }
        return pkEntry;
    }
    return nullptr;
}

CGUINinePatchCache_Zelm::Entry_t* CGUINinePatchCache_Zelm::Make(Zelm_Screen* pkScreen, Zelm_Bitmap* pkImage,
                                                                Zelm_Bitmap* pkAlpha, const Piece_t& rkPiece)
{
    uint16_t usColor = 0;
    uint8_t ubCoverage = 0;
    const bool bOne = OnePixel(pkImage, pkAlpha, rkPiece, usColor, ubCoverage);
    const Zov_UInt uiWidth = PaddedWidth(rkPiece.uiDstWidth);
    const Zov_UInt uiHeight = rkPiece.uiDstHeight;
    const uint64_t ulBytes =
        sizeof(Entry_t) + (bOne ? 0u : static_cast<uint64_t>(uiWidth) * uiHeight * 3u + cuiBitmapsOverhead);
    // A piece of more than a quarter of the budget would push out most of
    // the others: it is drawn from the image.
    if (ulBytes > m_uiBudget / 4u || (!bOne && pkScreen == nullptr) || !MakeRoom(static_cast<unsigned int>(ulBytes)))
    {
        return nullptr;
    }
    Entry_t* pkEntry = new (std::nothrow) Entry_t();
    if (pkEntry == nullptr)
    {
        return nullptr;
    }
    pkEntry->kPiece = rkPiece;
    pkEntry->pkFromImage = pkImage;
    pkEntry->pkFromAlpha = pkAlpha;
    pkEntry->usColor = usColor;
    pkEntry->ubCoverage = ubCoverage;
    pkEntry->uiBytes = static_cast<unsigned int>(ulBytes);
    if (!bOne && !MakeBitmaps(pkScreen, pkEntry, pkImage, pkAlpha))
    {
        delete pkEntry;
        return nullptr;
    }
    Link(pkEntry);
    m_uiBytes += pkEntry->uiBytes;
    ++m_uiCount;
    ++m_uiMade;
    return pkEntry;
}

bool CGUINinePatchCache_Zelm::MakeBitmaps(Zelm_Screen* pkScreen, Entry_t* pkEntry, Zelm_Bitmap* pkImage,
                                          Zelm_Bitmap* pkAlpha)
{
    const Piece_t& rkPiece = pkEntry->kPiece;
    const Zov_UInt uiWidth = PaddedWidth(rkPiece.uiDstWidth);
    const Zov_UInt uiHeight = rkPiece.uiDstHeight;
    Zelm_Bitmap* pkColor = pkScreen->CreateBitmap(Zelm::BM_RGB565, uiWidth, uiHeight, Zelm::BBT_ZELM, nullptr);
    Zelm_Bitmap* pkCoverage = pkScreen->CreateBitmap(Zelm::BM_ALPHA8, uiWidth, uiHeight, Zelm::BBT_ZELM, nullptr);
    // The rows as the bitmaps really hold them.
    const uint64_t ulHeld =
        pkColor == nullptr || pkCoverage == nullptr
            ? 0u
            : sizeof(Entry_t) + cuiBitmapsOverhead +
                  (static_cast<uint64_t>(pkColor->m_uiPitch) + pkCoverage->m_uiPitch) * uiHeight;
    if (ulHeld == 0 || !HoldsRows(pkColor, 2) || !HoldsRows(pkCoverage, 1) ||
        (ulHeld > pkEntry->uiBytes &&
         (ulHeld > m_uiBudget / 4u || !MakeRoom(static_cast<unsigned int>(ulHeld - pkEntry->uiBytes)))))
    {
        if (pkColor != nullptr)
        {
            pkColor->Release();
        }
        if (pkCoverage != nullptr)
        {
            pkCoverage->Release();
        }
        return false;
    }
    if (ulHeld > pkEntry->uiBytes)
    {
        pkEntry->uiBytes = static_cast<unsigned int>(ulHeld);
    }
    // The padding covers nothing.
    std::memset(pkColor->m_pkData, 0, static_cast<size_t>(pkColor->m_uiPitch) * uiHeight);
    std::memset(pkCoverage->m_pkData, 0, static_cast<size_t>(pkCoverage->m_uiPitch) * uiHeight);
    if (rkPiece.uiDstWidth == rkPiece.uiSrcWidth && rkPiece.uiDstHeight == rkPiece.uiSrcHeight)
    {
        // Unscaled: the image's own pixels.
        for (Zov_UInt y = 0; y < uiHeight; ++y)
        {
            std::memcpy(static_cast<uint8_t*>(pkColor->m_pkData) + static_cast<size_t>(y) * pkColor->m_uiPitch,
                        static_cast<const uint8_t*>(pkImage->m_pkData) +
                            static_cast<size_t>(rkPiece.uiSrcY + y) * pkImage->m_uiPitch + 2u * rkPiece.uiSrcX,
                        2u * rkPiece.uiSrcWidth);
            std::memcpy(static_cast<uint8_t*>(pkCoverage->m_pkData) + static_cast<size_t>(y) * pkCoverage->m_uiPitch,
                        static_cast<const uint8_t*>(pkAlpha->m_pkData) +
                            static_cast<size_t>(rkPiece.uiSrcY + y) * pkAlpha->m_uiPitch + rkPiece.uiSrcX,
                        rkPiece.uiSrcWidth);
        }
    }
    else
    {
        // Stretched at full alpha the colour and the coverage are stored as
        // the stretch through the alpha map mixes them before it blends.
        pkColor->StretchBlit(pkImage, rkPiece.uiSrcWidth, rkPiece.uiSrcHeight, rkPiece.uiSrcX, rkPiece.uiSrcY,
                             rkPiece.uiDstWidth, uiHeight, 0, 0, rkPiece.ulFlags, 255, 0);
        pkCoverage->StretchBlit(pkAlpha, rkPiece.uiSrcWidth, rkPiece.uiSrcHeight, rkPiece.uiSrcX, rkPiece.uiSrcY,
                                rkPiece.uiDstWidth, uiHeight, 0, 0, rkPiece.ulFlags, 255, 0);
    }
    pkEntry->pkColor = pkColor;
    pkEntry->pkCoverage = pkCoverage;
    return true;
}

bool CGUINinePatchCache_Zelm::MakeRoom(unsigned int uiBytes)
{
    while (m_uiBytes + static_cast<uint64_t>(uiBytes) > m_uiBudget)
    {
        if (m_pkLast == nullptr || m_pkLast->uiFrame == m_uiFrame)
        {
            return false;
        }
        Release(m_pkLast);
    }
    return true;
}

void CGUINinePatchCache_Zelm::Forget(unsigned int uiSlot)
{
    Entry_t* pkEntry = m_pkFirst;
    while (pkEntry != nullptr)
    {
        Entry_t* pkNext = pkEntry->pkNext;
        if (pkEntry->kPiece.uiSlot == uiSlot)
        {
            Release(pkEntry);
        }
        pkEntry = pkNext;
    }
}

void CGUINinePatchCache_Zelm::Clear()
{
    while (m_pkFirst != nullptr)
    {
        Release(m_pkFirst);
    }
}

void CGUINinePatchCache_Zelm::SetBudget(unsigned int uiBytes)
{
    m_uiBudget = uiBytes;
    while (m_uiBytes > m_uiBudget && m_pkLast != nullptr)
    {
        Release(m_pkLast);
    }
}

void CGUINinePatchCache_Zelm::Link(Entry_t* pkEntry)
{
    pkEntry->pkPrev = nullptr;
    pkEntry->pkNext = m_pkFirst;
    if (m_pkFirst != nullptr)
    {
        m_pkFirst->pkPrev = pkEntry;
    }
    m_pkFirst = pkEntry;
    if (m_pkLast == nullptr)
    {
        m_pkLast = pkEntry;
    }
}

void CGUINinePatchCache_Zelm::Unlink(Entry_t* pkEntry)
{
    (pkEntry->pkPrev != nullptr ? pkEntry->pkPrev->pkNext : m_pkFirst) = pkEntry->pkNext;
    (pkEntry->pkNext != nullptr ? pkEntry->pkNext->pkPrev : m_pkLast) = pkEntry->pkPrev;
    pkEntry->pkPrev = pkEntry->pkNext = nullptr;
}

void CGUINinePatchCache_Zelm::Release(Entry_t* pkEntry)
{
    Unlink(pkEntry);
    m_uiBytes -= pkEntry->uiBytes;
    --m_uiCount;
    if (pkEntry->pkColor != nullptr)
    {
        pkEntry->pkColor->Release();
    }
    if (pkEntry->pkCoverage != nullptr)
    {
        pkEntry->pkCoverage->Release();
    }
    delete pkEntry;
}
