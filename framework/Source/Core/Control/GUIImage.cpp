/*
 * Draws one image resource stretched through a nine-patch, centred, or tiled over the control, and
 * keeps one resource-manager request for the held ID. Every constructor starts from DUMMY_IMAGE
 * through Init. After that the image changes only through NGUIHeldImages::Replace, called from
 * SetImage, which can also resize the control to the image, or from ReadFromStream. The
 * destructor's DeInit frees the held ID. DrawTiled, built on TileSpan, blits only the tiles that
 * meet the clip rect.
 */
#include "GUIImage.h"

#include <cmath>

#include "GUIComponentManager.h"
#include "GUIFactory.h"
#include "GUIHeldImages.h"
#include "GUIResourceManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GfxWrap.h"

namespace
{
CGfxWrap& Gfx()
{
    return CGUIComponentManager::GetInstance().GetGfxWrap();
}

CGUIResourceManager& Resources()
{
    return CGUIComponentManager::GetInstance().GetResourceManager();
}

/// The tiles [ruiFirst, ruiEnd) of size vTile laid from vStart over vLength
/// that meet [vClip1, vClip2); false when none does. Tiles are counted, not
/// stepped, so that a huge area cannot make the loop run on the spot.
bool TileSpan(double vStart, double vLength, double vTile, double vClip1, double vClip2, unsigned int& ruiFirst,
              unsigned int& ruiEnd)
{
    // The span ends at the area's end or at the clip's right edge, whichever comes first.
    const double vEdge = std::fmin(vStart + vLength, vClip2);
    // Gives up on non-finite input, an empty area, or a clip that ends before the area starts or
    // starts after it ends.
    if (!std::isfinite(vStart) || !std::isfinite(vEdge) || !std::isfinite(vClip1) || vEdge <= vStart ||
        vEdge <= vClip1)
    {
        return false;
    }
    // The clip lies on the screen, so the counts stay small; the cap only
    // keeps the conversion defined.
    const double vCap = 1.0e7;
    // Example: start 10, length 100, tile 32 and clip [50, 80) give an edge of 80, a first tile of
    // floor(40 / 32) = 1 and an end of ceil(70 / 32) = 3, so tiles 1 and 2 cover x 42 to 106.
    const double vFirst = vClip1 > vStart ? std::floor((vClip1 - vStart) / vTile) : 0.0;
    const double vEnd = std::ceil((vEdge - vStart) / vTile);
    ruiFirst = static_cast<unsigned int>(std::fmin(vFirst, vCap));
    ruiEnd = static_cast<unsigned int>(std::fmin(vEnd, vCap));
    // False when both bounds were capped to the same value.
    return ruiFirst < ruiEnd;
}
} // namespace

CGUIImage::CGUIImage() : CGUIObject(), m_eImage(DUMMY_IMAGE), m_kNinePatch(), m_eBlitType(IBT_STRETCH)
{
    Init(DUMMY_IMAGE, true);
}

CGUIImage::CGUIImage(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ImageResource_t& eImage,
                     const bool& bStretchBlit, const ObjectHandle_t& eID)
    : CGUIImage(pkParent, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), eImage, bStretchBlit,
                eID)
{
}

CGUIImage::CGUIImage(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                     const float& vHeight, const ImageResource_t& eImage, const bool& bStretchBlit,
                     const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID), m_eImage(DUMMY_IMAGE), m_kNinePatch(),
      m_eBlitType(IBT_STRETCH)
{
    Init(DUMMY_IMAGE, bStretchBlit);
    // No fit here: the control keeps the given size and the image is drawn into it.
    SetImage(eImage, false);
}

CGUIImage::CGUIImage(CGUICompositeObject* pkParent, const float& vX, const float& vY, const ImageResource_t& eImage,
                     const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, 0.0f, 0.0f, eID), m_eImage(DUMMY_IMAGE), m_kNinePatch(), m_eBlitType(IBT_CENTER)
{
    // There is no given size: the blit type is centre, and SetImage with fitting sizes the control
    // to the image.
    Init(DUMMY_IMAGE, false);
    SetImage(eImage, true);
    // Invalidated once the control has taken the image's size.
    InvalidateArea();
}

CGUIImage::CGUIImage(const CGUIImage& rkOther)
    : CGUIObject(rkOther), m_eImage(DUMMY_IMAGE), m_kNinePatch(), m_eBlitType(IBT_STRETCH)
{
    Init(DUMMY_IMAGE, true);
    // Init leaves the image at DUMMY_IMAGE; CopyAttributes then requests the source's image for
    // this copy through SetImage.
    CopyAttributes(rkOther);
}

CGUIImage& CGUIImage::operator=(const CGUIImage& rkOther)
{
    if (this != &rkOther)
    {
        CGUIObject::operator=(rkOther);
        CopyAttributes(rkOther);
    }
    return *this;
}

CGUIImage::~CGUIImage()
{
    DeInit();
}

void CGUIImage::Init(const ImageResource_t& eImage, const bool& bStretchBlit)
{
    m_eImage = eImage;
    SetStretchBlit(bStretchBlit);
    m_kNinePatch.Assign(0, 0, 0, 0);
    SetFocussable(false);
    SetXMLTag(XMLTAG_IMAGE);
}

void CGUIImage::DeInit()
{
    // The ID goes with its request, so that nothing can free it twice.
    const ImageResource_t eImage = m_eImage;
    m_eImage = DUMMY_IMAGE;
    if (CGUIComponentManager::GetInstance().HasResourceManager())
    {
        Resources().FreeImageResource(eImage);
    }
}

void CGUIImage::CopyAttributes(const CGUIImage& rkSource)
{
    // Only a differing ID triggers a request; the blit type and nine-patch are copied as they are.
    SetImage(rkSource.m_eImage, false);
    m_eBlitType = rkSource.m_eBlitType;
    m_kNinePatch = rkSource.m_kNinePatch;
}

void CGUIImage::SetImage(const ImageResource_t& eImage, const bool& bFitToImage)
{
    // With the same ID there is neither a request nor a free, and no fitting to the image either.
    if (eImage == m_eImage)
    {
        return;
    }
    NGUIHeldImages::Replace({&m_eImage}, {eImage});
    if (bFitToImage)
    {
        // The size is read after the switch, from the image now held.
        SetWidth(static_cast<float>(Gfx().GetImgWidth(m_eImage)));
        SetHeight(static_cast<float>(Gfx().GetImgHeight(m_eImage)));
    }
}

// --- drawing ------------------------------------------------------------------------------------

unsigned int CGUIImage::DrawTiled(const ImageResource_t& eImage, const CGUIRect& kArea, unsigned char ubAlpha,
                                  const ImageResource_t& eGrid)
{
    CGfxWrap& rkGfx = Gfx();
    // When eGrid is given, the tiles use that image's size as their grid, while eImage is drawn
    // into each cell.
    const bool bOwnGrid = eGrid == DUMMY_IMAGE;
    const unsigned int uiWidth = rkGfx.GetImgWidth(bOwnGrid ? eImage : eGrid);
    const unsigned int uiHeight = rkGfx.GetImgHeight(bOwnGrid ? eImage : eGrid);
    CGUIRect kClip;
    rkGfx.GetCliprect(kClip);
    unsigned int uiFirstColumn = 0, uiEndColumn = 0, uiFirstRow = 0, uiEndRow = 0;
    // Tiles outside the clip would be cut away whole: with small tiles on a
    // large control they would cost most of the redraw.
    if (uiWidth == 0 || uiHeight == 0 || !kClip.IsComprehensive() ||
        !TileSpan(kArea.GetX1(), kArea.GetWidth(), uiWidth, kClip.GetX1(), kClip.GetX2(), uiFirstColumn,
                  uiEndColumn) ||
        !TileSpan(kArea.GetY1(), kArea.GetHeight(), uiHeight, kClip.GetY1(), kClip.GetY2(), uiFirstRow, uiEndRow))
    {
        // No tile is drawn, and 0 is reported, for an image without size, a clip rect that is not
        // comprehensive, or an area that misses the clip.
        return 0;
    }
    const float vWidth = static_cast<float>(uiWidth);
    const float vHeight = static_cast<float>(uiHeight);
    for (unsigned int uiRow = uiFirstRow; uiRow < uiEndRow; ++uiRow)
    {
        const float vY = kArea.GetY1() + static_cast<float>(uiRow) * vHeight;
        for (unsigned int uiColumn = uiFirstColumn; uiColumn < uiEndColumn; ++uiColumn)
        {
            const float vX = kArea.GetX1() + static_cast<float>(uiColumn) * vWidth;
            // The plain blit is used only at full alpha and the image's own size; otherwise the
            // extended blit draws each cell at the grid size and the given alpha.
            if (ubAlpha == 255 && bOwnGrid)
            {
                rkGfx.BlitImg(eImage, vX, vY);
            }
            else
            {
                rkGfx.BlitImgExt(eImage, vX, vY, vWidth, vHeight, false, ubAlpha);
            }
        }
    }
    // The number of tiles blitted; for example, rows [0, 2) and columns [1, 3) give 2 × 2 = 4.
    return (uiEndRow - uiFirstRow) * (uiEndColumn - uiFirstColumn);
}

bool CGUIImage::DoDraw()
{
    // Nothing is drawn without an image.
    if (m_eImage == DUMMY_IMAGE)
    {
        return true;
    }
    CGfxWrap& rkGfx = Gfx();
    const float vL = GetAbsXPos();
    const float vT = GetAbsYPos();
    // The object's alpha reaches every blit through the graphics wrapper's
    // global alpha, which the tree multiplies in around each object: handing
    // it to the blits as well would apply it twice (128 would show at 25 %).
    switch (m_eBlitType)
    {
    case IBT_STRETCH:
        // Stretched through the nine-patch into the visible size.
        rkGfx.BlitImgNinePatch(m_eImage, CGUIRect(vL, vT, vL + m_vWidthVisible, vT + m_vHeightVisible),
                               m_kNinePatch, 255);
        break;
    case IBT_CENTER:
    {
        const float vWidth = static_cast<float>(rkGfx.GetImgWidth(m_eImage));
        const float vHeight = static_cast<float>(rkGfx.GetImgHeight(m_eImage));
        // Centred on the full size: a 100 × 60 control with a 40 × 20 image blits at 30, 20 from
        // its corner, and an image larger than the control gets negative offsets.
        const float vX = vL + (m_vWidth - vWidth) * 0.5f;
        const float vY = vT + (m_vHeight - vHeight) * 0.5f;
        rkGfx.BlitImg(m_eImage, vX, vY);
        break;
    }
    case IBT_TILED:
        // Tiles start at the top-left corner and cover the full size; DrawTiled skips those
        // outside the clip.
        DrawTiled(m_eImage, CGUIRect(vL, vT, vL + m_vWidth, vT + m_vHeight), 255);
        break;
    default:
        // An unknown blit type, which a stream can hold, draws nothing.
        break;
    }
    return true;
}

// --- streaming ----------------------------------------------------------------------------------

void CGUIImage::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const unsigned int uiVersion = ReadStreamingHeader(GUIIMAGE_CLASS_VERSION, GUIIMAGE_CLASS_MIN_VERSION);
    // The image, the placement and the nine-patch are taken over only once
    // the whole control was read, so that a stream that fails halfway changes
    // no request count.
    ImageResource_t eImage = DUMMY_IMAGE;
    BlitType_t eBlitType = m_eBlitType;
    // Streams older than version 3 carry no nine-patch, so the current one is kept.
    CGUINinePatch kNinePatch(m_kNinePatch);
    if (uiVersion >= 3)
    {
        CGUIObject::ReadFromStream();
        rkReader.DeleteCommentTag(XMLTAG_IMAGE);
        eImage = rkReader.ReadImageID(XMLTAG_IMAGEID);
        // Version 3 has no nine-patch and resets it; later versions read it below.
        kNinePatch.Assign(0, 0, 0, 0);
        if (uiVersion == 3)
        {
            eBlitType = rkReader.ReadBool(XMLTAG_STRETCHBLIT) ? IBT_STRETCH : IBT_CENTER;
        }
        else
        {
            // The int is cast as it is; a value outside the known types reaches DoDraw's default
            // and draws nothing.
            eBlitType = static_cast<BlitType_t>(rkReader.ReadInt(XMLTAG_BLITTYPE));
            kNinePatch.ReadFromStream();
        }
        rkReader.DeleteCommentTag(Zov_String("/") + XMLTAG_IMAGE);
    }
    else
    {
        // Versions below 3 hold the image fields before the base.
        eImage = rkReader.ReadImageID(XMLTAG_IMAGEID);
        eBlitType = rkReader.ReadBool(XMLTAG_STRETCHBLIT) ? IBT_STRETCH : IBT_CENTER;
        unsigned char ubAlpha = 255;
        if (uiVersion == 1)
        {
            ubAlpha = rkReader.ReadUByte(XMLTAG_ALPHA);
        }
        CGUIObject::ReadFromStream();
        if (uiVersion == 1)
        {
            // The control's own alpha of the oldest files wins over the object's.
            m_ubAlpha = ubAlpha;
        }
    }
    // Replace requests the read image before freeing the held one, so reading the same ID again
    // leaves it loaded with its count unchanged.
    NGUIHeldImages::Replace({&m_eImage}, {eImage});
    m_eBlitType = eBlitType;
    m_kNinePatch = kNinePatch;
}

void CGUIImage::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_IMAGE, GUIIMAGE_CLASS_VERSION);
    CGUIObject::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_IMAGE);
    rkWriter.WriteImageID(m_eImage, XMLTAG_IMAGEID);
    // The blit type as an int, then the nine-patch: the layout that ReadFromStream reads for
    // versions above 3.
    rkWriter.WriteInt(static_cast<int>(m_eBlitType), XMLTAG_BLITTYPE);
    m_kNinePatch.WriteToStream();
    rkWriter.WriteCommentTag(Zov_String("/") + XMLTAG_IMAGE);
    WriteStreamingFooter(bWriteClassID);
}
