/*
 * Keeps a description of the display and a table of layer records, which are searched by ID in
 * insertion order. The constructor builds main layer 0 from the screen's size, format and first
 * buffers. Later layers come in through AddLayer, and InitLayers hands each record to the
 * platform's InitLayer. The setters for visibility, alpha, chroma key and clip rectangle change a
 * record and pass it with a LayerUpdate_t to the virtual UpdateLayer; each of them refuses the
 * main layer. SetActiveLayerID and InvalidateLayer do nothing until a CGfxWrap is bound with
 * SetGfxWrap.
 */
#include "GfxEnv.h"

#include "GUIComponentManager.h"
#include "GUIObject.h"
#include "GUIRect.h"
#include "GUITrace.h"
#include "GfxWrap.h"

namespace
{
// Logs at warning level with no source file or line; the layer table uses it for its refusals.
void Warn(const Zov_String& kText)
{
    CGUITrace::LogAtLevel(GUI_TRACE_WARNING, kText, "", 0);
}
} // namespace

CGfxEnv::LayerConfiguration_t::LayerConfiguration_t()
    : m_uiLayerID(0), m_bMainLayer(false), m_ePixFormat(CGUICommonEnums::IMAGE_FORMAT), m_uiNumBuffers(0),
      m_pkBuffers{nullptr, nullptr}, m_pkRenderBuffer(nullptr), m_pkDisplayBuffer(nullptr), m_bCached(false),
      m_iXPos(0), m_iYPos(0), m_uiWidth(0), m_uiHeight(0), m_uiPaddedWidth(0), m_ubAlpha(255), m_bVisible(false),
      m_iVisibleXPos(0), m_iVisibleYPos(0), m_uiVisibleWidth(0), m_uiVisibleHeight(0), m_bChromaKeyActive(false),
      m_uiChromaKey(0), m_ubChromaKeyAlpha(0), m_pkConnectedObject(nullptr), m_bModified(false)
{
}

CGfxEnv::CGfxEnv(const SurfaceMode_t& eSurfaceMode, const CGUICommonEnums::ImageType_t& eColorFormat,
                 const unsigned& uiWidth, const unsigned& uiHeight, const unsigned& uiBufferCount,
                 void** ppkBuffers, const bool& bResizable)
    : m_eSurfaceMode(eSurfaceMode), m_eColorFormat(eColorFormat), m_uiWidth(uiWidth), m_uiHeight(uiHeight),
      m_ubBPP(0), m_uiBufferCount(uiBufferCount), m_ppkBuffers(ppkBuffers), m_bResizable(bResizable),
      m_bNeedsManualMerge(true), m_bSupportsCopy(false), m_kName("Default"), m_uiActiveLayerID(0),
      m_uiActiveLayerIndex(0), m_pkGfxWrap(nullptr), m_iMainLayerID(-1), m_ubGlobalAlpha(255), m_bVSyncEnabled(true)
{
    // Computed in the body from the colour format already stored, since GetBPPFromScreenFormat
    // reads m_eColorFormat.
    m_ubBPP = GetBPPFromScreenFormat();
    // Every environment gets an uncached main layer 0 here, and through AddLayer this also sets
    // m_iMainLayerID to 0. A later record marked main is still added, but SetMainLayerID keeps ID
    // 0 and warns.
    AddMainLayer(0, false);
}

CGfxEnv::~CGfxEnv()
{
}

void CGfxEnv::DeleteInstance()
{
    // Static, so deletion goes through the component manager that holds the environment.
    CGUIComponentManager::GetInstance().DeleteGfxEnv();
}

bool CGfxEnv::RefreshScreen(const Zov_TListDoubleLinked<CGUIRect>& rkRects)
{
    // Each rectangle goes to the one-rectangle RefreshScreen in list order. Its results are
    // ignored, and true comes back even for an empty list.
    for (ListNode<CGUIRect>* pkNode = rkRects.GetBegin().GetNode(); pkNode != nullptr; pkNode = pkNode->m_pkNext)
    {
        RefreshScreen(pkNode->m_tValue);
    }
    return true;
}

CGfxEnv::LayerConfiguration_t* CGfxEnv::FindLayer(const unsigned& uiID)
{
    // Linear search in table order, where the first record with the ID wins; an unknown ID gives
    // null.
    for (unsigned int i = 0; i < m_akLayers.GetQuantity(); ++i)
    {
        if (m_akLayers[i].m_uiLayerID == uiID)
        {
            return &m_akLayers[i];
        }
    }
    return nullptr;
}

bool CGfxEnv::UpdateLayerBuffers(const unsigned& uiLayerID, void* pkRenderBuffer, void* pkDisplayBuffer,
                                 const unsigned&, const unsigned&)
{
    LayerConfiguration_t* pkLayer = FindLayer(uiLayerID);
    if (pkLayer == nullptr)
    {
        return false;
    }
    // The width and height parameters are not used; only the two buffer pointers are stored.
    pkLayer->m_pkRenderBuffer = pkRenderBuffer;
    pkLayer->m_pkDisplayBuffer = pkDisplayBuffer;
    return true;
}

bool CGfxEnv::AddLayer(const LayerConfiguration_t& kLayer)
{
    // Keeping IDs unique here is what lets every lookup stop at its first match.
    if (FindLayer(kLayer.m_uiLayerID) != nullptr)
    {
        Warn(Zov_String("CGfxEnv::AddLayer: Another Layer with ID (") + Zov_String(kLayer.m_uiLayerID) +
             ") is already configured! Layer will not be added.\n");
        return false;
    }
    // The main ID is claimed before the record is stored. If another main layer exists,
    // SetMainLayerID only warns and the record is still added with its main flag set.
    if (kLayer.m_bMainLayer)
    {
        SetMainLayerID(kLayer.m_uiLayerID);
    }
    m_akLayers.AddElement(kLayer, true);
    return true;
}

void CGfxEnv::AddMainLayer(const unsigned& uiLayerID, const bool& bCached)
{
    LayerConfiguration_t kLayer;
    kLayer.m_uiLayerID = uiLayerID;
    kLayer.m_bMainLayer = true;
    kLayer.m_ePixFormat = m_eColorFormat;
    // A record has room for two buffers; more are not described.
    kLayer.m_uiNumBuffers = m_uiBufferCount > 2 ? 2 : m_uiBufferCount;
    // Without frame buffers both pointers stay null. With three buffers, for example, only the
    // first two are copied.
    if (m_ppkBuffers != nullptr)
    {
        for (unsigned int i = 0; i < kLayer.m_uiNumBuffers; ++i)
        {
            kLayer.m_pkBuffers[i] = m_ppkBuffers[i];
        }
    }
    kLayer.m_bCached = bCached;
    kLayer.m_uiWidth = m_uiWidth;
    // The padded width starts equal to the width, so GetLayerBufferSize reports the screen width
    // for the main layer.
    kLayer.m_uiPaddedWidth = m_uiWidth;
    kLayer.m_uiHeight = m_uiHeight;
    kLayer.m_ubAlpha = 255;
    kLayer.m_bVisible = true;
    kLayer.m_uiVisibleWidth = m_uiWidth;
    kLayer.m_uiVisibleHeight = m_uiHeight;
    AddLayer(kLayer);
}

void CGfxEnv::SetMainLayerProperties(const unsigned& uiLayerID, const bool& bCached)
{
    // Every record flagged main is renumbered and gets the cache flag.
    for (unsigned int i = 0; i < m_akLayers.GetQuantity(); ++i)
    {
        if (m_akLayers[i].m_bMainLayer)
        {
            m_akLayers[i].m_bCached = bCached;
            m_akLayers[i].m_uiLayerID = uiLayerID;
        }
    }
    // Written directly, bypassing SetMainLayerID's one-time check; this is how the main layer
    // moves off ID 0.
    m_iMainLayerID = static_cast<int>(uiLayerID);
}

void CGfxEnv::InitLayers()
{
    for (unsigned int i = 0; i < m_akLayers.GetQuantity(); ++i)
    {
        InitLayer(m_akLayers[i]);
    }
}

bool CGfxEnv::GetLayerIndexForID(const unsigned& uiID, unsigned& uiIndex) const
{
    for (unsigned int i = 0; i < m_akLayers.GetQuantity(); ++i)
    {
        if (m_akLayers[i].m_uiLayerID == uiID)
        {
            // The index is written only on success; on failure the caller's value is left as it
            // was.
            uiIndex = i;
            return true;
        }
    }
    return false;
}

bool CGfxEnv::GetLayerConfig(const unsigned& uiIndex, LayerConfiguration_t& rkLayer) const
{
    // An index at or past the layer count gives false and leaves rkLayer untouched; otherwise the
    // record is copied out.
    if (uiIndex >= m_akLayers.GetQuantity())
    {
        return false;
    }
    rkLayer = m_akLayers[uiIndex];
    return true;
}

bool CGfxEnv::GetLayerConfigForID(const unsigned& uiID, LayerConfiguration_t& rkLayer) const
{
    unsigned int uiIndex = 0;
    // Short-circuits, so GetLayerConfig runs only when the ID was found.
    return GetLayerIndexForID(uiID, uiIndex) && GetLayerConfig(uiIndex, rkLayer);
}

void* CGfxEnv::GetRenderBuffer(const unsigned& uiID) const
{
    unsigned int uiIndex = 0;
    // Null both for an unknown ID and for a layer whose render buffer was never set.
    return GetLayerIndexForID(uiID, uiIndex) ? m_akLayers[uiIndex].m_pkRenderBuffer : nullptr;
}

bool CGfxEnv::GetLayerBufferSize(const unsigned& uiID, unsigned& uiWidth, unsigned& uiHeight,
                                 unsigned char& ubBytesPerPixel)
{
    // Uses FindLayer, which is why this method is not const.
    LayerConfiguration_t* pkLayer = FindLayer(uiID);
    if (pkLayer == nullptr)
    {
        return false;
    }
    uiWidth = pkLayer->m_uiPaddedWidth;
    uiHeight = pkLayer->m_uiHeight;
    // Uses the layer's own pixel format, not the screen's; a format outside the known ranges gives
    // 0.
    ubBytesPerPixel = GetBytesPerPixel(pkLayer->m_ePixFormat);
    return true;
}

bool CGfxEnv::SetActiveLayerID(const unsigned& uiID, const bool& bInvalidate)
{
    // False without a bound wrapper or when the ID is already active, and no layer is marked
    // modified in either case.
    if (m_pkGfxWrap == nullptr || uiID == m_uiActiveLayerID)
    {
        return false;
    }
    unsigned int uiIndex = 0;
    bool bResult = false;
    if (GetLayerIndexForID(uiID, uiIndex))
    {
        m_uiActiveLayerID = uiID;
        m_uiActiveLayerIndex = uiIndex;
        m_pkGfxWrap->SetTargetLayer(uiID);
        bResult = true;
    }
    else
    {
        // For an unknown ID the active layer falls back to the main layer and the wrapper is
        // retargeted, yet the result stays false. Nothing changes only when no main layer is set
        // or it is not in the table.
        const unsigned int uiMainID = static_cast<unsigned int>(m_iMainLayerID);
        if (m_iMainLayerID < 0 || !GetLayerIndexForID(uiMainID, uiIndex))
        {
            return false;
        }
        m_uiActiveLayerID = uiMainID;
        m_uiActiveLayerIndex = uiIndex;
        m_pkGfxWrap->SetTargetLayer(uiMainID);
    }
    // Marks whichever layer became active, the requested one or the main layer.
    if (bInvalidate)
    {
        m_akLayers[m_uiActiveLayerIndex].m_bModified = true;
    }
    return bResult;
}

void CGfxEnv::SetMainLayerID(const unsigned& uiID)
{
    // Accepted only while no main layer is set. An ID that converts to -1 is refused, because -1
    // means "none".
    if (m_iMainLayerID == -1 && static_cast<int>(uiID) != -1)
    {
        m_iMainLayerID = static_cast<int>(uiID);
        return;
    }
    // The warning names the current main ID, not the rejected one.
    Warn(Zov_String("CGfxEnv::SetMainLayer: Another Layer with ID (") + Zov_String(m_iMainLayerID) +
         ") has been defined as main-layer. ignoring change\n");
}

bool CGfxEnv::IsMainLayer(const unsigned& uiID) const
{
    // A negative main ID means there is no main layer, so every ID then counts as not main.
    return m_iMainLayerID >= 0 && static_cast<unsigned int>(m_iMainLayerID) == uiID;
}

bool CGfxEnv::SetLayerVisible(const unsigned& uiID, const bool& bVisible)
{
    LayerConfiguration_t* pkLayer = FindLayer(uiID);
    // False for an unknown ID, for the main layer or when nothing changes, so UpdateLayer sees
    // only real visibility changes.
    if (pkLayer == nullptr || IsMainLayer(uiID) || pkLayer->m_bVisible == bVisible)
    {
        return false;
    }
    pkLayer->m_bVisible = bVisible;
    UpdateLayer(*pkLayer, LU_VISIBILITY);
    return true;
}

bool CGfxEnv::SetLayerAlpha(const unsigned& uiID, const unsigned char& ubAlpha)
{
    LayerConfiguration_t* pkLayer = FindLayer(uiID);
    // Same refusals as SetLayerVisible. The stored alpha is the caller's value, not scaled by
    // m_ubGlobalAlpha.
    if (pkLayer == nullptr || IsMainLayer(uiID) || pkLayer->m_ubAlpha == ubAlpha)
    {
        return false;
    }
    pkLayer->m_ubAlpha = ubAlpha;
    UpdateLayer(*pkLayer, LU_ALPHA);
    return true;
}

bool CGfxEnv::SetLayerChromaKey(const unsigned& uiID, const bool& bActive, const unsigned& uiKey,
                                const unsigned char& ubKeyAlpha)
{
    LayerConfiguration_t* pkLayer = FindLayer(uiID);
    if (pkLayer == nullptr || IsMainLayer(uiID) ||
        (pkLayer->m_bChromaKeyActive == bActive && pkLayer->m_uiChromaKey == uiKey &&
         pkLayer->m_ubChromaKeyAlpha == ubKeyAlpha))
    {
        return false;
    }
    pkLayer->m_bChromaKeyActive = bActive;
    pkLayer->m_uiChromaKey = uiKey;
    pkLayer->m_ubChromaKeyAlpha = ubKeyAlpha;
    UpdateLayer(*pkLayer, LU_CHROMAKEY);
    return true;
}

bool CGfxEnv::SetLayerVisibleSize(const unsigned& uiID, const unsigned& uiWidth, const unsigned& uiHeight)
{
    LayerConfiguration_t* pkLayer = FindLayer(uiID);
    if (pkLayer == nullptr || IsMainLayer(uiID))
    {
        return false;
    }
    // A size larger than the layer is ignored on that axis without failing. On a 320 x 240 layer,
    // for example, 400 x 200 keeps the old visible width and sets the visible height to 200.
    // UpdateLayer runs even when nothing changed.
    if (uiWidth <= pkLayer->m_uiWidth)
    {
        pkLayer->m_uiVisibleWidth = uiWidth;
    }
    if (uiHeight <= pkLayer->m_uiHeight)
    {
        pkLayer->m_uiVisibleHeight = uiHeight;
    }
    UpdateLayer(*pkLayer, LU_CLIPRECT);
    return true;
}

bool CGfxEnv::SetLayerVisiblePos(const unsigned& uiID, const int& iX, const int& iY)
{
    LayerConfiguration_t* pkLayer = FindLayer(uiID);
    if (pkLayer == nullptr || IsMainLayer(uiID))
    {
        return false;
    }
    // A negative coordinate leaves that axis unchanged, and no upper bound is checked against the
    // layer size.
    if (iX >= 0)
    {
        pkLayer->m_iVisibleXPos = iX;
    }
    if (iY >= 0)
    {
        pkLayer->m_iVisibleYPos = iY;
    }
    UpdateLayer(*pkLayer, LU_CLIPRECT);
    return true;
}

void CGfxEnv::InvalidateLayer(const unsigned& uiID)
{
    LayerConfiguration_t* pkLayer = FindLayer(uiID);
    // Does nothing without a wrapper or for an unknown ID, and then the layer is not marked
    // modified.
    if (m_pkGfxWrap == nullptr || pkLayer == nullptr)
    {
        return;
    }
    const float vX = static_cast<float>(pkLayer->m_iXPos);
    const float vY = static_cast<float>(pkLayer->m_iYPos);
    // The rectangle is the position plus the size. A 100 x 50 layer at (10, 20), for example,
    // invalidates (10, 20) to (110, 70).
    m_pkGfxWrap->InvalidateRect(vX, vY, vX + static_cast<float>(pkLayer->m_uiWidth),
                                vY + static_cast<float>(pkLayer->m_uiHeight));
    pkLayer->m_bModified = true;
}

void CGfxEnv::UpdateLayerPositions()
{
    for (unsigned int i = 0; i < m_akLayers.GetQuantity(); ++i)
    {
        LayerConfiguration_t& rkLayer = m_akLayers[i];
        // The main layer and unconnected layers keep their stored positions.
        if (!rkLayer.m_bMainLayer && rkLayer.m_pkConnectedObject != nullptr)
        {
            // The object's float positions are truncated toward zero, so 12.9 becomes 12.
            rkLayer.m_iXPos = static_cast<int>(rkLayer.m_pkConnectedObject->GetAbsXPos());
            rkLayer.m_iYPos = static_cast<int>(rkLayer.m_pkConnectedObject->GetAbsYPos());
        }
    }
}

void CGfxEnv::SetObjectForLayerID(const unsigned& uiID, CGUIObject* pkObject)
{
    LayerConfiguration_t* pkLayer = FindLayer(uiID);
    // The main layer cannot be connected to an object.
    if (pkLayer == nullptr || IsMainLayer(uiID))
    {
        return;
    }
    // A null object always detaches. A second non-null object is refused with an error, so
    // replacing one needs a detach first.
    if (pkObject != nullptr && pkLayer->m_pkConnectedObject != nullptr)
    {
        GUILOG(GUI_TRACE_ERROR, Zov_String("CGfxEnv::SetObjectForLayerID: already registered object for layer-id: ") +
                                    Zov_String(uiID) + "\n");
        return;
    }
    pkLayer->m_pkConnectedObject = pkObject;
}

unsigned char CGfxEnv::ApplyGlobalAlpha(const unsigned char& ubAlpha) const
{
    // Integer product over 255, rounded down: alpha 200 with global alpha 128 gives 25600 / 255 =
    // 100. The product is at most 255 * 255, which fits in unsigned int.
    return static_cast<unsigned char>((static_cast<unsigned int>(ubAlpha) * m_ubGlobalAlpha) / 255u);
}

unsigned char CGfxEnv::GetBytesPerPixel(const CGUICommonEnums::ImageType_t& eFormat) const
{
    const unsigned int uiCode = static_cast<unsigned int>(eFormat);
    // Tested before the ranges, so this format gives 3 whatever its code.
    if (eFormat == CGUICommonEnums::RGB_565_A8)
    {
        return 3;
    }
    // Otherwise the range the format code falls in decides; a code outside the four ranges gives
    // 0.
    if (uiCode >= 0x1000000u && uiCode <= 0x1000003u)
    {
        return 1;
    }
    if (uiCode >= 0x2000000u && uiCode <= 0x2000006u)
    {
        return 2;
    }
    if (uiCode >= 0x3000000u && uiCode <= 0x3000001u)
    {
        return 3;
    }
    if (uiCode >= 0x4000000u && uiCode <= 0x4000004u)
    {
        return 4;
    }
    return 0;
}

unsigned char CGfxEnv::GetBPPFromScreenFormat() const
{
    // The format code's top byte times 8; a code of 0x2000001, for example, gives 2 * 8 = 16.
    return static_cast<unsigned char>((static_cast<unsigned int>(m_eColorFormat) >> 24) * 8u);
}
