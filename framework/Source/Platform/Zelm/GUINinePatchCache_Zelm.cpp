#include "GUINinePatchCache_Zelm.h"

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <new>

#include "GUIBitmapView_Zelm.h"
#include "Zelm.h"
#include "Zelm_Bitmap.h"
#include "Zelm_RGB565Loops.h"
#include "Zelm_RenderState.h"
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
    /// The piece's colour rows (RGB565), then its coverage rows (A8), each
    /// uiWidth pixels (padded) long; null for a piece of one pixel.
    uint8_t* pubPixels;
    Zov_UInt uiWidth;
    /// The one pixel's colour and coverage.
    uint16_t usColor;
    uint8_t ubCoverage;
    /// Stretched where the board's loop table draws (one pixel only).
    bool bTable;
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

/// The heap memory a block of ulBytes takes (a piece's record and its
/// pixels are a block each): the firmware's heap rounds every block up to
/// 16 bytes and puts a header of 16 bytes in front of it; the desktop's
/// allocators take no more (a header of 8 or 16 bytes, blocks rounded to 8
/// or 16). The heap publishes no such figure (its count of used memory
/// holds the blocks of every task), so it is stated here.
uint64_t BlockBytes(uint64_t ulBytes)
{
    const uint64_t culGrain = 16u, culHeader = 16u;
    return (ulBytes + culGrain - 1u) / culGrain * culGrain + culHeader;
}

bool Inside(int64_t lValue)
{
    return lValue > -clCoordLimit && lValue < clCoordLimit;
}

/// The bitmap has pixel memory whose rows hold its width in pixels of
/// uiBytes.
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
    // A blitted piece gains only the padding of its rows: kept where its
    // rows are narrow (the corners), where their remainders cost the most.
    if (!rkPiece.bStretch && (rkPiece.uiSrcWidth != rkPiece.uiDstWidth || rkPiece.uiSrcHeight != rkPiece.uiDstHeight ||
                              rkPiece.uiDstWidth >= 2u * cuiGroup))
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

/// Whether a stretch into pkBitmap runs the board's loop table (the
/// firmware's, chosen by the render state of the bitmap's screen).
bool TableLoops(const Zelm_Bitmap* pkBitmap, Zov_Flag ulFlags)
{
#ifdef ONDRIVEL_FIRMWARE
    return ZelmRGB565_TableLoopAllowed(pkBitmap, ulFlags);
#else
    (void)pkBitmap;
    (void)ulFlags;
    return false;
#endif
}

/// Whether the piece is stretched by the board's loop table, where only a
/// piece of one pixel is kept. That table stretches through an alpha map
/// in its own way, at any size (its own included): its filtered samples mix
/// the colour with finer fractions than its plain stretch and the coverage
/// along its own walk, its unfiltered walk picks other rows than the plain
/// stretch of an A8 bitmap, and the rows and columns it picks change with
/// the clip rectangle. No colour and coverage kept from the public blits
/// give its pixels, so there a stretched piece is kept only where it mixes
/// equal pixels (a fill), and otherwise stretched as it is drawn. Unscaled,
/// the kept copy goes through the same alpha blit as the image would.
bool StretchedByTable(const Zelm_Bitmap* pkTarget, const CGUINinePatchCache_Zelm::Piece_t& rkPiece)
{
    return rkPiece.bStretch && TableLoops(pkTarget, rkPiece.ulFlags);
}

/// Whether the draw the piece stands for copies the source's pixels: the
/// unscaled blit, and the stretch at the same size without filtering (its
/// step is then exactly one source pixel from the rectangle's first). The
/// filtered stretch mixes neighbours even at the same size: its step falls
/// short of one pixel by a unit of the last place.
bool Copies(const CGUINinePatchCache_Zelm::Piece_t& rkPiece)
{
    return rkPiece.uiDstWidth == rkPiece.uiSrcWidth && rkPiece.uiDstHeight == rkPiece.uiSrcHeight &&
           (!rkPiece.bStretch ||
            !Zelm_StretchBlitParam::IsBilinear(rkPiece.ulFlags, rkPiece.uiSrcWidth, rkPiece.uiSrcHeight));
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

/// A bitmap of the library over the rows at pubRows (uiBytes a pixel), to
/// stretch into; null where the library would lay them out otherwise.
Zelm_Bitmap* RowsBitmap(Zelm_Screen* pkScreen, Zelm::BitmapType eType, unsigned int uiBytes, Zov_UInt uiWidth,
                        Zov_UInt uiHeight, uint8_t* pubRows)
{
    Zelm_Bitmap* pkBitmap = pkScreen->CreateBitmap(eType, uiWidth, uiHeight, Zelm::BBT_RAM, pubRows);
    if (pkBitmap != nullptr && (pkBitmap->m_pkData != pubRows || pkBitmap->m_uiPitch != uiBytes * uiWidth))
    {
        pkBitmap->Release();
        pkBitmap = nullptr;
    }
    return pkBitmap;
}

bool SamePiece(const CGUINinePatchCache_Zelm::Piece_t& a, const CGUINinePatchCache_Zelm::Piece_t& b)
{
    return a.uiSlot == b.uiSlot && a.uiSrcX == b.uiSrcX && a.uiSrcY == b.uiSrcY && a.uiSrcWidth == b.uiSrcWidth &&
           a.uiSrcHeight == b.uiSrcHeight && a.uiDstWidth == b.uiDstWidth && a.uiDstHeight == b.uiDstHeight &&
           a.ulFlags == b.ulFlags && a.bStretch == b.bStretch;
}
} // namespace

CGUINinePatchCache_Zelm::CGUINinePatchCache_Zelm(unsigned int uiBudget)
    : m_pkColorView(nullptr), m_pkCoverageView(nullptr), m_pkFirst(nullptr), m_pkLast(nullptr), m_uiBudget(uiBudget),
      m_uiBytes(0), m_uiCount(0), m_uiMade(0), m_uiFrame(0)
{
}

CGUINinePatchCache_Zelm::~CGUINinePatchCache_Zelm()
{
    Clear();
    delete m_pkColorView;
    delete m_pkCoverageView;
}

bool CGUINinePatchCache_Zelm::Draw(Zelm_Screen* pkScreen, Zelm_Bitmap* pkTarget, Zelm_Bitmap* pkImage,
                                   Zelm_Bitmap* pkAlpha, const Piece_t& rkPiece, Zov_Int iX, Zov_Int iY,
                                   Zov_UByte ubAlpha)
{
    if (m_uiBudget == 0 || !Keeps(pkTarget, pkImage, pkAlpha, rkPiece, iX, iY))
    {
        return false;
    }
    const bool bTable = StretchedByTable(pkTarget, rkPiece);
    Entry_t* pkEntry = Find(rkPiece, bTable, pkImage, pkAlpha);
    if (pkEntry == nullptr)
    {
        pkEntry = Make(pkScreen, pkImage, pkAlpha, rkPiece, bTable);
        if (pkEntry == nullptr)
        {
            return false;
        }
    }
    pkEntry->uiFrame = m_uiFrame;
    if (pkEntry->pubPixels == nullptr)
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
    const Zov_UInt uiHeight = rkPiece.uiDstHeight;
    m_pkColorView->Show(Zelm::BM_RGB565, pkEntry->uiWidth, uiHeight, 2u * pkEntry->uiWidth, pkEntry->pubPixels);
    m_pkCoverageView->Show(Zelm::BM_ALPHA8, pkEntry->uiWidth, uiHeight, pkEntry->uiWidth,
                           pkEntry->pubPixels + 2u * pkEntry->uiWidth * uiHeight);
    pkTarget->BlitAlpha(m_pkColorView, m_pkCoverageView, pkEntry->uiWidth, uiHeight, 0, 0, iX, iY, 0, ubAlpha);
    return true;
}

CGUINinePatchCache_Zelm::Entry_t* CGUINinePatchCache_Zelm::Find(const Piece_t& rkPiece, bool bTable,
                                                                const Zelm_Bitmap* pkImage, const Zelm_Bitmap* pkAlpha)
{
    for (Entry_t* pkEntry = m_pkFirst; pkEntry != nullptr; pkEntry = pkEntry->pkNext)
    {
        if (pkEntry->bTable != bTable || !SamePiece(pkEntry->kPiece, rkPiece))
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
                                                                Zelm_Bitmap* pkAlpha, const Piece_t& rkPiece,
                                                                bool bTable)
{
    uint16_t usColor = 0;
    uint8_t ubCoverage = 0;
    const bool bOne = OnePixel(pkImage, pkAlpha, rkPiece, usColor, ubCoverage);
    if (!bOne && bTable)
    {
        return nullptr;
    }
    const uint64_t ulPixels = static_cast<uint64_t>(PaddedWidth(rkPiece.uiDstWidth)) * rkPiece.uiDstHeight;
    const uint64_t ulBytes = BlockBytes(sizeof(Entry_t)) + (bOne ? 0u : BlockBytes(ulPixels * 3u));
    // A piece of more than a quarter of the budget would push out most of
    // the others: it is drawn from the image.
    if (ulBytes > m_uiBudget / 4u || !MakeRoom(static_cast<unsigned int>(ulBytes)))
    {
        return nullptr;
    }
    if (!bOne && m_pkColorView == nullptr)
    {
        m_pkColorView = new (std::nothrow) CGUIBitmapView_Zelm(0, 0, Zelm::BBT_ROM);
        m_pkCoverageView = new (std::nothrow) CGUIBitmapView_Zelm(0, 0, Zelm::BBT_ROM);
        if (m_pkColorView == nullptr || m_pkCoverageView == nullptr)
        {
            delete m_pkColorView;
            delete m_pkCoverageView;
            m_pkColorView = m_pkCoverageView = nullptr;
            return nullptr;
        }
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
    pkEntry->bTable = bTable;
    pkEntry->uiBytes = static_cast<unsigned int>(ulBytes);
    if (!bOne && !MakePixels(pkScreen, pkEntry, pkImage, pkAlpha))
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

bool CGUINinePatchCache_Zelm::MakePixels(Zelm_Screen* pkScreen, Entry_t* pkEntry, Zelm_Bitmap* pkImage,
                                         Zelm_Bitmap* pkAlpha)
{
    const Piece_t& rkPiece = pkEntry->kPiece;
    const Zov_UInt uiWidth = PaddedWidth(rkPiece.uiDstWidth);
    const Zov_UInt uiHeight = rkPiece.uiDstHeight;
    const size_t tColorBytes = 2u * static_cast<size_t>(uiWidth) * uiHeight;
    // Zeroed: the padding covers nothing.
    uint8_t* pubPixels = new (std::nothrow) uint8_t[tColorBytes + tColorBytes / 2u]();
    if (pubPixels == nullptr)
    {
        return false;
    }
    uint8_t* pubCoverage = pubPixels + tColorBytes;
    bool bMade = true;
    if (Copies(rkPiece))
    {
        // The image's own pixels.
        for (Zov_UInt y = 0; y < uiHeight; ++y)
        {
            std::memcpy(pubPixels + 2u * static_cast<size_t>(y) * uiWidth,
                        static_cast<const uint8_t*>(pkImage->m_pkData) +
                            static_cast<size_t>(rkPiece.uiSrcY + y) * pkImage->m_uiPitch + 2u * rkPiece.uiSrcX,
                        2u * rkPiece.uiSrcWidth);
            std::memcpy(pubCoverage + static_cast<size_t>(y) * uiWidth,
                        static_cast<const uint8_t*>(pkAlpha->m_pkData) +
                            static_cast<size_t>(rkPiece.uiSrcY + y) * pkAlpha->m_uiPitch + rkPiece.uiSrcX,
                        rkPiece.uiSrcWidth);
        }
    }
    else
    {
        bMade = Stretch(pkScreen, rkPiece, pkImage, pkAlpha, pubPixels, pubCoverage, uiWidth);
    }
    if (!bMade)
    {
        delete[] pubPixels;
        return false;
    }
    pkEntry->pubPixels = pubPixels;
    pkEntry->uiWidth = uiWidth;
    return true;
}

bool CGUINinePatchCache_Zelm::Stretch(Zelm_Screen* pkScreen, const Piece_t& rkPiece, Zelm_Bitmap* pkImage,
                                      Zelm_Bitmap* pkAlpha, uint8_t* pubColor, uint8_t* pubCoverage, Zov_UInt uiWidth)
{
    if (pkScreen == nullptr)
    {
        return false;
    }
    const Zov_UInt uiHeight = rkPiece.uiDstHeight;
    Zelm_Bitmap* pkColor = RowsBitmap(pkScreen, Zelm::BM_RGB565, 2, uiWidth, uiHeight, pubColor);
    Zelm_Bitmap* pkCoverage = RowsBitmap(pkScreen, Zelm::BM_ALPHA8, 1, uiWidth, uiHeight, pubCoverage);
    // The rows are stretched by the loops the target's stretch runs (the
    // template loops: the table's pieces are one pixel), which a row bitmap
    // of a screen whose render state chose the table would not be.
    const bool bMade = pkColor != nullptr && pkCoverage != nullptr && !TableLoops(pkColor, rkPiece.ulFlags);
    if (bMade)
    {
        // Stretched at full alpha the colour and the coverage are stored as
        // the stretch through the alpha map mixes them before it blends.
        pkColor->StretchBlit(pkImage, rkPiece.uiSrcWidth, rkPiece.uiSrcHeight, rkPiece.uiSrcX, rkPiece.uiSrcY,
                             rkPiece.uiDstWidth, uiHeight, 0, 0, rkPiece.ulFlags, 255, 0);
        pkCoverage->StretchBlit(pkAlpha, rkPiece.uiSrcWidth, rkPiece.uiSrcHeight, rkPiece.uiSrcX, rkPiece.uiSrcY,
                                rkPiece.uiDstWidth, uiHeight, 0, 0, rkPiece.ulFlags, 255, 0);
    }
    for (Zelm_Bitmap* pkBitmap : {pkColor, pkCoverage})
    {
        if (pkBitmap != nullptr)
        {
            pkBitmap->Release();
        }
    }
    return bMade;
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
    delete[] pkEntry->pubPixels;
    delete pkEntry;
}
