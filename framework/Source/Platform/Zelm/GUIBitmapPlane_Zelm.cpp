/*
 * Implements a bitmap plane for the Zelm renderer. The plane's pixels live in a Zelm texture with
 * power-of-two sides, of which only the top-left width by height area is used, and a four-vertex
 * primitive gives the plane's rectangle. The object draws into the plane between DrawToBitmap,
 * which locks the texture and makes it the render target, and FinishDrawToBitmap, which unlocks
 * it. Each change of size or UV corner recomputes the texture axes in UpdateUVValues. DoDraw uses
 * those axes to show the plane either with a plain blit or, when it is scaled or rotated, as a
 * textured primitive.
 */
#include "GUIBitmapPlane_Zelm.h"

#include <cstring>

#include "GUIComponentManager.h"
#include "GUICompositeObject.h"
#include "GUIObject.h"
#include "GfxWrapZelm.h"
#include "Zelm_Bitmap.h"
#include "Zelm_Matrix3.h"
#include "Zelm_Primitive.h"
#include "Zelm_Screen.h"
#include "Zelm_Texture.h"

namespace
{
// Pi divided by 180; turns the plane's angles from degrees into radians.
const float cvDegToRad = 0.017453292f;

// Smallest power of two not below the value: 100 gives 128, 128 stays 128 and 0 gives 1. Values
// above 2^31 stop at 0x80000000.
unsigned int NextPowerOfTwo(unsigned int uiValue)
{
    unsigned int uiResult = 1;
    while (uiResult < uiValue && uiResult < 0x80000000u)
    {
        uiResult <<= 1;
    }
    return uiResult;
}

// Drops the fraction; zero, negative and NaN sizes become 0.
unsigned int Truncated(float vValue)
{
    return vValue > 0.0f ? static_cast<unsigned int>(vValue) : 0;
}
} // namespace

unsigned char CGUIBitmapPlane_Zelm::BytesPerPixelOfType(unsigned int uiType)
{
    // Bytes per pixel of a screen bitmap type. An unknown type gives 0, which makes GetData copy
    // nothing.
    switch (uiType)
    {
    case Zelm::BM_RGB32:
    case Zelm::BM_ARGB32:
    case Zelm::BM_RGB32RLE8:
    case Zelm::BM_RGB32RLE16:
        return 4;
    case Zelm::BM_RGB565:
    case Zelm::BM_RGB555:
    case Zelm::BM_ARGB4444:
        return 2;
    case Zelm::BM_ALPHA8:
    case Zelm::BM_ALPHA5_2:
    case Zelm::BM_ALPHA1:
        return 1;
    default:
        return 0;
    }
}

CGUIBitmapPlane_Zelm::CGUIBitmapPlane_Zelm(unsigned int uiID, const CGUIObject& rkParent, float vWidth, float vHeight)
    : CGUIBitmapPlane(uiID, rkParent, vWidth, vHeight), m_pkTexture(nullptr), m_pkPrimitive(nullptr), m_ubAlpha(255)
{
    // The texture is created first, so that m_vTexUsedU and m_vTexUsedV are known when the UV
    // setters below call UpdateUVValues.
    CreateTexture();
    // The corners default to the whole used area: U is 0 on the left and 1 on the right, V is 0 at
    // the top and 1 at the bottom.
    SetTopLeftU(0.0f);
    SetTopLeftV(0.0f);
    SetBottomLeftU(0.0f);
    SetBottomLeftV(1.0f);
    SetBottomRightU(1.0f);
    SetBottomRightV(1.0f);
    SetTopRightU(1.0f);
    SetTopRightV(0.0f);
    CGfxWrapZelm* pkWrap = Wrapper();
    if (pkWrap != nullptr && pkWrap->GetScreen() != nullptr)
    {
        m_pkPrimitive = pkWrap->GetScreen()->CreatePrimitive(3, 4, 0);
    }
    // Without a screen, the texture and the primitive both stay null, and DoDraw then draws
    // nothing.
    UpdateVertices();
    UpdateUVValues();
}

CGUIBitmapPlane_Zelm::~CGUIBitmapPlane_Zelm()
{
    delete m_pkTexture;
    m_pkTexture = nullptr;
    if (m_pkPrimitive != nullptr)
    {
        m_pkPrimitive->Release();
        m_pkPrimitive = nullptr;
    }
}

CGfxWrapZelm* CGUIBitmapPlane_Zelm::Wrapper() const
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // Null when the component manager has no graphics wrapper or the wrapper is not the Zelm one,
    // so every caller checks the result.
    return rkManager.HasGfxWrap() ? dynamic_cast<CGfxWrapZelm*>(&rkManager.GetGfxWrap()) : nullptr;
}

void CGUIBitmapPlane_Zelm::CreateTexture()
{
    CGfxWrapZelm* pkWrap = Wrapper();
    Zelm_Screen* pkScreen = pkWrap != nullptr ? pkWrap->GetScreen() : nullptr;
    if (pkScreen == nullptr)
    {
        return;
    }
    const unsigned int uiType = pkScreen->GetType();
    m_eFormat = pkWrap->GetScreenFormat();
    m_ubBPP = BytesPerPixelOfType(uiType);
    // Width and height are rounded up to powers of two, so a 100 by 30 plane gets a 128 by 32
    // texture.
    const unsigned int uiW = NextPowerOfTwo(Truncated(m_vWidth));
    const unsigned int uiH = NextPowerOfTwo(Truncated(m_vHeight));
    Zelm_Texture* pkTexture = pkScreen->CreateTexture(static_cast<Zelm::BitmapType>(uiType), uiW, uiH, 0);
    if (pkTexture == nullptr)
    {
        return;
    }
    // A texture that cannot be locked is deleted, and the plane stays without one.
    if (pkTexture->Lock(0, true) == nullptr)
    {
        delete pkTexture;
        return;
    }
    pkTexture->Unlock(0, 0, 0, 0);
    SetTexture(pkTexture);
    Zelm_Bitmap* pkBitmap = pkTexture->GetBitmap(0);
    if (pkBitmap->GetWidth() != 0)
    {
        // The fraction of the texture the plane uses: 100 / 128 = 0.78125 across and 30 / 32 =
        // 0.9375 down.
        m_vTexUsedU = m_vWidth / static_cast<float>(pkBitmap->GetWidth());
    }
    if (pkBitmap->GetHeight() != 0)
    {
        m_vTexUsedV = m_vHeight / static_cast<float>(pkBitmap->GetHeight());
    }
}

void CGUIBitmapPlane_Zelm::SetTexture(Zelm_Texture* pkTexture)
{
    // From here the plane owns the texture, and the destructor deletes it.
    m_pkTexture = pkTexture;
    UpdateUVValues();
}

Zelm_Bitmap* CGUIBitmapPlane_Zelm::GetInternalBitmap() const
{
    return m_pkTexture != nullptr ? m_pkTexture->GetBitmap(0) : nullptr;
}

void CGUIBitmapPlane_Zelm::SetWidth(float vWidth, bool bExpandCentered)
{
    // The base class changes the size first, and the vertices and UV axes are then rebuilt from
    // the new size.
    CGUIBitmapPlane::SetWidth(vWidth, bExpandCentered);
    UpdateVertices();
    UpdateUVValues();
}

void CGUIBitmapPlane_Zelm::SetHeight(float vHeight, bool bExpandCentered)
{
    CGUIBitmapPlane::SetHeight(vHeight, bExpandCentered);
    UpdateVertices();
    UpdateUVValues();
}

// Each UV setter stores the value through the base class and then recomputes the texture axes.
#define ONDRIVEL_PLANE_UV_SETTER(NAME)                                                                                 \
    void CGUIBitmapPlane_Zelm::NAME(float vValue)                                                                      \
    {                                                                                                                  \
        CGUIBitmapPlane::NAME(vValue);                                                                                 \
        UpdateUVValues();                                                                                              \
    }
ONDRIVEL_PLANE_UV_SETTER(SetTopLeftU)
ONDRIVEL_PLANE_UV_SETTER(SetTopLeftV)
ONDRIVEL_PLANE_UV_SETTER(SetBottomLeftU)
ONDRIVEL_PLANE_UV_SETTER(SetBottomLeftV)
ONDRIVEL_PLANE_UV_SETTER(SetBottomRightU)
ONDRIVEL_PLANE_UV_SETTER(SetBottomRightV)
ONDRIVEL_PLANE_UV_SETTER(SetTopRightU)
ONDRIVEL_PLANE_UV_SETTER(SetTopRightV)
#undef ONDRIVEL_PLANE_UV_SETTER

void CGUIBitmapPlane_Zelm::SetAlphaValues(unsigned char ubAlpha, unsigned char, unsigned char, unsigned char)
{
    // Only the first alpha is kept and the other three are ignored. DoDraw applies this one value
    // to the whole plane.
    m_ubAlpha = ubAlpha;
}

void CGUIBitmapPlane_Zelm::UpdateVertices()
{
    if (m_pkPrimitive == nullptr)
    {
        return;
    }
    float* pvCoords = reinterpret_cast<float*>(m_pkPrimitive->Lock(Zelm_Primitive::BT_COORD, 0));
    if (pvCoords == nullptr)
    {
        return;
    }
    // The rectangle is centred on the origin with corners (-w/2,-h/2), (-w/2,h/2), (w/2,h/2) and
    // (w/2,-h/2) at z 0, so a 100 by 30 plane spans -50..50 and -15..15.
    const float w2 = m_vWidth / 2.0f;
    const float h2 = m_vHeight / 2.0f;
    const float avVertices[12] = {-w2, -h2, 0.0f, -w2, h2, 0.0f, w2, h2, 0.0f, w2, -h2, 0.0f};
    std::memcpy(pvCoords, avVertices, sizeof(avVertices));
    m_pkPrimitive->Unlock(Zelm_Primitive::BT_COORD);
}

void CGUIBitmapPlane_Zelm::UpdateUVValues()
{
    // Zero factors or zero UV spans would divide by zero, so in those cases the previous axes are
    // kept.
    if (m_vTexUsedU == 0.0f || m_vTexUsedV == 0.0f)
    {
        return;
    }
    // Only the top-left corner, the top-right U and the bottom-left V are read; the other corner
    // values do not affect the axes.
    const float vTopLeftU = GetTopLeftU();
    const float vTopLeftV = GetTopLeftV();
    const float vTopRightU = GetTopRightU();
    const float vBottomLeftV = GetBottomLeftV();
    const float vDeltaU = vTopRightU - vTopLeftU;
    const float vDeltaV = vBottomLeftV - vTopLeftV;
    if (vDeltaU == 0.0f || vDeltaV == 0.0f)
    {
        return;
    }
    const float w = m_vWidth;
    const float h = m_vHeight;
    // Each axis is the full texture's extent in plane units divided by the UV span. A 100-wide
    // plane that uses 0.78125 of its texture, with U from 0 to 1, gets a U axis 128 long.
    m_v3U = Zelm_Vector3((w / m_vTexUsedU) / vDeltaU, 0.0f, 0.0f);
    m_v3V = Zelm_Vector3(0.0f, (h / m_vTexUsedV) / vDeltaV, 0.0f);
    const float su = w / vDeltaU;
    const float sv = h / vDeltaV;
    // The texture start normally lies at the left edge, shifted by the U offset: x = -50 - 100 * 0
    // = -50. With U mirrored (top-left 1, top-right 0) the span is -1, su is -100 and x = 100 - 50
    // = 50, which is the right edge.
    m_v3TexStart.x = (vTopRightU < vTopLeftU) ? (w - su * vTopRightU) - w / 2.0f : -w / 2.0f - su * vTopLeftU;
    m_v3TexStart.y = (vBottomLeftV < vTopLeftV) ? (h - sv * vBottomLeftV) - h / 2.0f : -h / 2.0f - sv * vTopLeftV;
    m_v3TexStart.z = 0.0f;
}

void CGUIBitmapPlane_Zelm::Clear(unsigned char ubR, unsigned char ubG, unsigned char ubB, unsigned char ubA)
{
    if (m_pkTexture == nullptr)
    {
        return;
    }
    // Normally the texture is locked only for the clear and is unlocked again right after it.
    Zelm_Bitmap* pkBitmap = m_pkTexture->Lock(0, true);
    if (pkBitmap != nullptr)
    {
        pkBitmap->Clear(pkBitmap->ColorFromARGB(ubA, ubR, ubG, ubB));
        m_pkTexture->Unlock(0, 0, 0, 0);
        return;
    }
    // Cleared while the object draws into the plane: the texture is locked
    // for that drawing already and is cleared in place, lock kept.
    if (m_pkTexture->IsLocked() && GetInternalBitmap() != nullptr)
    {
        pkBitmap = GetInternalBitmap();
        pkBitmap->Clear(pkBitmap->ColorFromARGB(ubA, ubR, ubG, ubB));
    }
}

bool CGUIBitmapPlane_Zelm::DrawToBitmap()
{
    if (m_pkTexture == nullptr)
    {
        return true;
    }
    // The texture stays locked until FinishDrawToBitmap, so every call needs that counterpart.
    // With no texture there is nothing to draw into, and true is returned.
    Zelm_Bitmap* pkBitmap = m_pkTexture->Lock(0, true);
    if (pkBitmap == nullptr)
    {
        return false;
    }
    CGfxWrapZelm* pkWrap = Wrapper();
    if (pkWrap != nullptr)
    {
        pkWrap->SetRenderBitmap(pkBitmap);
    }
    // The view takes the parent object's aspect ratio; a zero height leaves the bitmap's view as
    // it was.
    if (m_rkParentObject.GetHeight() != 0.0f)
    {
        pkBitmap->SetView(m_rkParentObject.GetWidth() / m_rkParentObject.GetHeight(), Zelm_Vector2(1.0f, 1.0f),
                          Zelm_Vector2(0.0f, 0.0f), ms_vNear, ms_vFar, m_vFOV);
    }
    return true;
}

bool CGUIBitmapPlane_Zelm::FinishDrawToBitmap()
{
    if (m_pkTexture == nullptr)
    {
        return false;
    }
    // Ends the lock taken in DrawToBitmap; returns false only when there is no texture.
    m_pkTexture->Unlock(0, 0, 0, 0);
    return true;
}

void CGUIBitmapPlane_Zelm::GetData(Zov_TArray<unsigned char>* pkData)
{
    Zelm_Bitmap* pkBitmap = GetInternalBitmap();
    // The caller sizes the array, and an empty array receives nothing.
    if (pkBitmap == nullptr || pkData == nullptr || pkData->GetQuantity() == 0)
    {
        return;
    }
    // Remembered so that a texture already locked for drawing is still locked after the read.
    const bool bLocked = m_pkTexture->IsLocked();
    const unsigned char* pubPixels = static_cast<const unsigned char*>(pkBitmap->Lock());
    if (pubPixels != nullptr)
    {
        // The row count is the plane's height capped by the bitmap's, so a 30-high plane in a
        // 32-high texture copies 30 rows.
        const unsigned long long ullRows = Truncated(m_vHeight) < pkBitmap->GetHeight() ? Truncated(m_vHeight)
                                                                                         : pkBitmap->GetHeight();
        // The destination is packed at width times bytes per pixel (100 * 4 = 400), while the
        // source advances by the bitmap's pitch. A row longer than the pitch is cut to the pitch.
        unsigned long long ullRowBytes = static_cast<unsigned long long>(Truncated(m_vWidth)) * m_ubBPP;
        const unsigned long long ullDstPitch = ullRowBytes;
        if (ullRowBytes > pkBitmap->GetPitch())
        {
            ullRowBytes = pkBitmap->GetPitch();
        }
        const unsigned long long ullSize = pkData->GetQuantity();
        for (unsigned long long r = 0; r < ullRows; ++r)
        {
            const unsigned long long ullDst = r * ullDstPitch;
            if (ullDst >= ullSize)
            {
                break;
            }
            // The last row is cut where the array ends, and the loop stops once a row would start
            // past the end.
            const unsigned long long ullCount = (ullDst + ullRowBytes > ullSize) ? ullSize - ullDst : ullRowBytes;
            std::memcpy(pkData->GetArray() + ullDst, pubPixels + r * pkBitmap->GetPitch(),
                        static_cast<size_t>(ullCount));
        }
    }
    if (!bLocked)
    {
        pkBitmap->Unlock(0, 0, 0, 0);
    }
}

void CGUIBitmapPlane_Zelm::DoDraw()
{
    CGfxWrapZelm* pkWrap = Wrapper();
    if (pkWrap == nullptr || pkWrap->GetRenderBitmap() == nullptr || pkWrap->IsClipEmpty())
    {
        return;
    }
    const unsigned int uiVW = pkWrap->GetVirtualScreenWidth();
    const unsigned int uiVH = pkWrap->GetVirtualScreenHeight();
    // Zero sizes would give a zero aspect ratio or divide by zero in the auto scale.
    if (uiVW == 0 || uiVH == 0 || m_vGUIObjectInitWidth == 0.0f || m_vGUIObjectInitHeight == 0.0f)
    {
        return;
    }
    Zelm_Bitmap* pkTarget = pkWrap->GetRenderBitmap();
    const float vAspect = pkTarget->GetAspect();
    // The target's view is saved here and restored at the end of the transformed path; the plain
    // path leaves the view unchanged.
    const Zelm_Vector2 kScaleSaved = pkTarget->GetViewScaling();
    const Zelm_Vector2 kOffsetSaved = pkTarget->GetViewOffset();
    const float vNear = pkTarget->GetViewNear();
    const float vFar = pkTarget->GetViewFar();
    const float vFOV = pkTarget->GetViewFOV();

    float vScaleX = 1.0f;
    float vScaleY = 1.0f;
    // With auto scaling, the plane follows the parent's growth since its initial size, so a parent
    // grown from 200 to 300 wide scales x by 1.5.
    if (m_bAutoScale)
    {
        vScaleX = m_rkParentObject.GetWidth() / m_vGUIObjectInitWidth;
        vScaleY = m_rkParentObject.GetHeight() / m_vGUIObjectInitHeight;
    }
    // When there is no scaling and no rotation, the plane is copied pixel by pixel to the parent
    // object's visible position instead of being rendered as a primitive.
    if (vScaleX == 1.0f && vScaleY == 1.0f && m_vXAngle == 0.0f && m_vYAngle == 0.0f && m_vZAngle == 0.0f)
    {
        Zelm_Bitmap* pkSource = GetInternalBitmap();
        const float* pvCoords =
            m_pkPrimitive != nullptr
                ? reinterpret_cast<const float*>(m_pkPrimitive->Lock(Zelm_Primitive::BT_COORD, Zelm_Primitive::LF_READONLY))
                : nullptr;
        if (pvCoords != nullptr && pkSource != nullptr)
        {
            // The source offset is how far the texture start lies past the first vertex. With the
            // default UVs both are -w/2, so the copy starts at 0.
            const float vSrcX = m_v3TexStart.x - pvCoords[0];
            const float vSrcY = m_v3TexStart.y - pvCoords[1];
            const Zov_UInt uiSrcX = vSrcX > 0.0f ? static_cast<Zov_UInt>(vSrcX) : 0;
            const Zov_UInt uiSrcY = vSrcY > 0.0f ? static_cast<Zov_UInt>(vSrcY) : 0;
            const CGUICompositeObject* pkParent = m_rkParentObject.GetParent();
            const float vParentX = pkParent != nullptr ? pkParent->GetAbsXPos() : 0.0f;
            const float vParentY = pkParent != nullptr ? pkParent->GetAbsYPos() : 0.0f;
            const Zov_Int iDstX = static_cast<Zov_Int>(vParentX + m_rkParentObject.GetVisibleRelXPos());
            const Zov_Int iDstY = static_cast<Zov_Int>(vParentY + m_rkParentObject.GetVisibleRelYPos());
            const unsigned int uiSrcType = pkSource->GetType();
            const unsigned int uiDstType = pkTarget->GetType();
            auto kHasOwnAlpha = [](unsigned int t) {
                return t == Zelm::BM_RGB32RLE8 || t == Zelm::BM_RGB32RLE16 || t == Zelm::BM_ARGB32;
            };
            // Only the plane's own part of the texture is shown: the rest of
            // the power-of-two texture is padding the object never drew.
            const Zov_UInt uiW = Truncated(m_vWidth) < pkSource->GetWidth() ? Truncated(m_vWidth) : pkSource->GetWidth();
            const Zov_UInt uiH =
                Truncated(m_vHeight) < pkSource->GetHeight() ? Truncated(m_vHeight) : pkSource->GetHeight();
            // BlitAlpha is used when the source carries per-pixel alpha and the target does not;
            // otherwise a plain blit applies the plane's alpha.
            if (kHasOwnAlpha(uiSrcType) && !kHasOwnAlpha(uiDstType))
            {
                pkTarget->BlitAlpha(pkSource, pkSource, uiW, uiH, uiSrcX, uiSrcY, iDstX, iDstY, 0, m_ubAlpha);
            }
            else
            {
                pkTarget->Blit(pkSource, uiW, uiH, uiSrcX, uiSrcY, iDstX, iDstY, 0, m_ubAlpha, 0);
            }
        }
        // The read-only lock is released only when it was taken.
        if (m_pkPrimitive != nullptr && pvCoords != nullptr)
        {
            m_pkPrimitive->Unlock(Zelm_Primitive::BT_COORD);
        }
        return;
    }
    Zelm_Screen* pkScreen = pkWrap->GetScreen();
    // The transformed path needs the screen's render state, the texture and the primitive.
    if (pkScreen == nullptr || m_pkTexture == nullptr || m_pkPrimitive == nullptr)
    {
        return;
    }
    Zelm_RenderState& rkState = pkScreen->RenderState;
    rkState.Set(Zelm_RenderState::TEXTUREENABLE, true);
    rkState.Set(Zelm_RenderState::TEXTURE, static_cast<void*>(m_pkTexture));
    rkState.Set(Zelm_RenderState::TEXTUREMODE, 2);
    rkState.Set(Zelm_RenderState::ALPHAENABLE, true);
    rkState.Set(Zelm_RenderState::ALPHA, static_cast<Zov_UInt>(m_ubAlpha));
    // For this draw, the view uses the virtual screen's aspect ratio, the scale and the centre of
    // projection.
    pkTarget->SetView(static_cast<float>(uiVW) / static_cast<float>(uiVH), Zelm_Vector2(vScaleX, vScaleY),
                      Zelm_Vector2(GetCenterOfProjectionAbsX(), GetCenterOfProjectionAbsY()), ms_vNear, ms_vFar,
                      m_vFOV);
    Zelm_Matrix3 kRotation;
    kRotation.FromEulerAnglesXYZ(m_vXAngle * cvDegToRad, m_vYAngle * cvDegToRad, m_vZAngle * cvDegToRad);
    const Zelm_Vector3 kTranslation(m_vXPos, m_vYPos, m_vZPos);
    // The rotation turns the texture start and both axes along with the primitive, so the texture
    // moves with the rotated plane.
    const Zelm_Vector3 kOrigin = kTranslation + kRotation * m_v3TexStart;
    const Zelm_Vector3 kU = kRotation * m_v3U;
    const Zelm_Vector3 kV = kRotation * m_v3V;
    rkState.Set(Zelm_RenderState::TEXORIGINX, kOrigin.x - 1.0f);
    rkState.Set(Zelm_RenderState::TEXORIGINY, kOrigin.y - 1.0f);
    rkState.Set(Zelm_RenderState::TEXORIGINZ, kOrigin.z);
    rkState.Set(Zelm_RenderState::TEXUAXISX, kU.x + 1.0f);
    rkState.Set(Zelm_RenderState::TEXUAXISY, kU.y);
    rkState.Set(Zelm_RenderState::TEXUAXISZ, kU.z);
    rkState.Set(Zelm_RenderState::TEXVAXISX, kV.x);
    rkState.Set(Zelm_RenderState::TEXVAXISY, kV.y + 1.0f);
    rkState.Set(Zelm_RenderState::TEXVAXISZ, kV.z);
    pkTarget->DrawPrimitive(m_pkPrimitive, kRotation, kTranslation, Zelm_Bitmap::PRIM_FILLED);
    // Texturing is switched off and the saved view restored, so later drawing on the target is not
    // affected.
    rkState.Set(Zelm_RenderState::TEXTUREENABLE, false);
    pkTarget->SetView(vAspect, kScaleSaved, kOffsetSaved, vNear, vFar, vFOV);
}
