/*
 * Binds a composite object to a layer of the display environment. Construction and SetLayerID
 * register the container as the layer's object through CheckLayerID, and ReleaseLayer undoes only
 * its own registration. DoDraw saves the active layer and the rendering offset, switches to the
 * container's layer and sets m_bRestorePending. RestoreTarget puts the saved layer and offset back
 * exactly once, whether it is called from DoPostDraw or from HandleDraw, including when a child
 * throws. HandleDraw then tells the environment which part of the layer shows. Every environment
 * access goes through Env(), and each caller skips its layer calls when that returns null.
 */
#include "GUILayerContainer.h"

#include "GUIComponentManager.h"
#include "GUIFactory.h"
#include "GUIFloatCast.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GfxEnv.h"
#include "GfxWrap.h"

namespace
{
// Tags of the container's own stream fields. cpcEndTag closes them, and it is written and read
// only from version 3 on.
const char* const cpcEndTag = "/GUILayerContainer";
const char* const cpcLayerID = "LayerID";
const char* const cpcUserContent = "UserContent";
const char* const cpcApplyClipping = "ApplyClipping";

/// The installed display environment; null when none is (which has no
/// layers, as the null environment). Asking the component manager for one
/// would install a null environment that nobody takes down again.
CGfxEnv* Env()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    return rkManager.HasGfxEnv() ? &rkManager.GetGfxEnv() : nullptr;
}
} // namespace

CGUILayerContainer::CGUILayerContainer()
    : CGUICompositeObject(), m_bLayerActive(false), m_uiLayerID(0), m_bUserContent(false), m_bApplyClipping(false),
      m_vRenderingXPos(0.0f), m_vRenderingYPos(0.0f), m_uiCurrentActiveLayer(0), m_bRestorePending(false)
{
    Init();
}

CGUILayerContainer::CGUILayerContainer(CGUICompositeObject* pkParent, const float& vX, const float& vY,
                                       const float& vWidth, const float& vHeight, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID), m_bLayerActive(false), m_uiLayerID(0),
      m_bUserContent(false), m_bApplyClipping(false), m_vRenderingXPos(0.0f), m_vRenderingYPos(0.0f),
      m_uiCurrentActiveLayer(0), m_bRestorePending(false)
{
    Init();
}

CGUILayerContainer::CGUILayerContainer(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                       const ObjectHandle_t& eID)
    : CGUILayerContainer(pkParent, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), eID)
{
}

CGUILayerContainer::~CGUILayerContainer()
{
    // A program that already took its display environment down has no
    // layer left to hide.
    if (Env() != nullptr)
    {
        // The layer is hidden whether or not this container was accepted as its object.
        // ReleaseLayer then drops the registration only when it is this container's.
        Env()->SetLayerVisible(m_uiLayerID, false);
        ReleaseLayer();
    }
}

void CGUILayerContainer::Init()
{
    SetXMLTag(XMLTAG_LAYERCONTAINER);
    m_vRenderingXPos = 0.0f;
    m_vRenderingYPos = 0.0f;
    // Init runs after the initialiser lists, so m_uiLayerID is 0 here. A new container therefore
    // tries to take layer 0, which only works when the environment knows 0 as a layer other than
    // the main layer.
    CheckLayerID();
}

void CGUILayerContainer::CheckLayerID()
{
    // Worked out anew on every change: a container moved to an unknown layer,
    // or refused because the layer has another object, holds no layer.
    m_bLayerActive = false;
    if (Env() == nullptr)
    {
        return;
    }
    CGfxEnv& rkEnv = *Env();
    CGfxEnv::LayerConfiguration_t kLayer;
    // A main layer is refused whether the layer's own configuration flags it or the environment
    // names it as the main layer.
    if (rkEnv.IsNull() || !rkEnv.GetLayerConfigForID(m_uiLayerID, kLayer) || kLayer.m_bMainLayer ||
        rkEnv.IsMainLayer(m_uiLayerID))
    {
        return;
    }
    // Registering does not prove success: per the comment above, a layer may keep another object.
    rkEnv.SetObjectForLayerID(m_uiLayerID, this);
    // The configuration is read again after registering. Only when it now names this container
    // does the container count as holding the layer.
    m_bLayerActive = rkEnv.GetLayerConfigForID(m_uiLayerID, kLayer) && kLayer.m_pkConnectedObject == this;
}

void CGUILayerContainer::ReleaseLayer()
{
    // Only our own registration goes: a layer that refused this container
    // keeps the object it has.
    m_bLayerActive = false;
    if (Env() == nullptr)
    {
        return;
    }
    CGfxEnv& rkEnv = *Env();
    CGfxEnv::LayerConfiguration_t kLayer;
    // The identity check keeps a release from clearing another object that owns the layer.
    if (rkEnv.GetLayerConfigForID(m_uiLayerID, kLayer) && kLayer.m_pkConnectedObject == this)
    {
        rkEnv.SetObjectForLayerID(m_uiLayerID, nullptr);
    }
}

void CGUILayerContainer::SetLayerID(const unsigned int& uiLayerID)
{
    // Same ID: the registration stays as it is, and nothing is released or checked again.
    if (uiLayerID == m_uiLayerID)
    {
        return;
    }
    // The old layer is released under its old ID before the ID changes. Its visibility is left as
    // it was.
    ReleaseLayer();
    m_uiLayerID = uiLayerID;
    CheckLayerID();
}

void CGUILayerContainer::SetInvisible(const bool& bInvisible)
{
    CGUIObject::SetInvisible(bInvisible);
    if (Env() != nullptr)
    {
        // The layer follows the object's visibility even when the container does not hold it.
        Env()->SetLayerVisible(m_uiLayerID, !bInvisible);
    }
}

// --- drawing ------------------------------------------------------------------------------------

void CGUILayerContainer::HandleDraw(const CGUIRect& kClipRect)
{
    // An invisible container neither draws its children nor updates the layer's visible area.
    if (m_bIsInvisible)
    {
        return;
    }
    try
    {
        // DoDraw of this container runs inside the composite's HandleDraw and switches the target.
        // RestoreTarget must run on both paths, or later siblings would draw into this layer with
        // this offset.
        if (m_bApplyClipping)
        {
            CGUICompositeObject::HandleDraw(kClipRect);
        }
        else
        {
            // The whole layer is drawn again whenever any part of it is.
            CGUICompositeObject::HandleDraw(GetAbsRect());
        }
    }
    catch (...)
    {
        RestoreTarget();
        throw;
    }
    // When DoPostDraw has already restored, m_bRestorePending is false, and this call does
    // nothing.
    RestoreTarget();
    if (Env() == nullptr)
    {
        return;
    }
    CGfxEnv& rkEnv = *Env();
    if (!m_bApplyClipping)
    {
        // The main layer's visible area is left alone. Any other layer shows the container's full
        // size from the layer origin.
        if (!rkEnv.IsMainLayer(m_uiLayerID))
        {
            // A streamed size may be negative: the layer then shows nothing.
            rkEnv.SetLayerVisibleSize(m_uiLayerID, CGUIFloatCast::ToUInt(m_vWidth), CGUIFloatCast::ToUInt(m_vHeight));
            rkEnv.SetLayerVisiblePos(m_uiLayerID, 0, 0);
        }
        return;
    }
    const float vAbsX = GetAbsXPos();
    const float vAbsY = GetAbsYPos();
    // With clipping, the visible part is the container's rectangle cut by each ancestor's
    // rectangle. Example: a container at (100,50) of size 200×100 inside a parent spanning
    // (150,0)-(250,120) keeps (150,50)-(250,120). That gives a size of 100×70 at layer position
    // (50,0).
    CGUIRect kVisible = GetAbsRect();
    for (const CGUICompositeObject* pkAncestor = GetParent(); pkAncestor != nullptr;
         pkAncestor = pkAncestor->GetParent())
    {
        kVisible.InterSect(pkAncestor->GetAbsRect());
    }
    if (kVisible.IsComprehensive())
    {
        rkEnv.SetLayerVisibleSize(m_uiLayerID, CGUIFloatCast::ToUInt(kVisible.GetX2() - kVisible.GetX1()),
                                  CGUIFloatCast::ToUInt(kVisible.GetY2() - kVisible.GetY1()));
        rkEnv.SetLayerVisiblePos(m_uiLayerID, CGUIFloatCast::ToInt(kVisible.GetX1() - vAbsX),
                                 CGUIFloatCast::ToInt(kVisible.GetY1() - vAbsY));
    }
    else
    {
        // No visible part: the layer gets a visible size of 0 by 0.
        rkEnv.SetLayerVisibleSize(m_uiLayerID, 0, 0);
    }
}

bool CGUILayerContainer::DoDraw()
{
    // Reset so that a draw without an environment does not keep a previous draw's layer ID.
    // Nothing is restored in that case anyway, since m_bRestorePending stays false.
    m_uiCurrentActiveLayer = 0;
    const bool bResult = CGUIObject::DoDraw();
    CGfxEnv* pkEnv = Env();
    CGfxWrap& rkWrap = CGUIComponentManager::GetInstance().GetGfxWrap();
    if (pkEnv != nullptr)
    {
        m_uiCurrentActiveLayer = pkEnv->GetActiveLayerID();
        // The previous offset is saved before the layer's offset replaces it, so that
        // RestoreTarget can put it back.
        rkWrap.GetRenderingOffset(m_vRenderingXPos, m_vRenderingYPos);
        // Set before the switch is tried, so the saved layer and offset come back even when
        // SetActiveLayerID fails.
        m_bRestorePending = true;
        if (pkEnv->SetActiveLayerID(m_uiLayerID, true))
        {
            pkEnv->SetLayerVisible(m_uiLayerID, true);
            pkEnv->SetGlobalAlpha(rkWrap.GetGlobalAlpha());
            // The offset cancels the container's absolute position. Example: a child at absolute
            // (110,60) in a container at (100,50) lands at (10,10) on the layer.
            rkWrap.SetRenderingOffset(-GetAbsXPos(), -GetAbsYPos());
        }
    }
    // Only a real environment where this container holds the layer skips the placeholder.
    if (pkEnv != nullptr && !pkEnv->IsNull() && m_bLayerActive)
    {
        return bResult;
    }
    if (m_bUserContent)
    {
        const CGUIRect kArea = GetAbsRect();
        rkWrap.SetForegroundColor(0xFF888888u);
        rkWrap.FilledRect(kArea);
        rkWrap.SetForegroundColor(0xFFFF0000u);
        rkWrap.Line(kArea);
    }
    return bResult;
}

bool CGUILayerContainer::DoPostDraw()
{
    // The previous layer and offset return before the base class's post-drawing runs, so that
    // drawing goes to the target of before DoDraw.
    RestoreTarget();
    return CGUICompositeObject::DoPostDraw();
}

void CGUILayerContainer::RestoreTarget()
{
    if (!m_bRestorePending)
    {
        return;
    }
    // Cleared first, so that a second call from HandleDraw or DoPostDraw restores nothing twice.
    m_bRestorePending = false;
    if (Env() != nullptr)
    {
        Env()->SetActiveLayerID(m_uiCurrentActiveLayer, false);
    }
    CGUIComponentManager::GetInstance().GetGfxWrap().SetRenderingOffset(m_vRenderingXPos, m_vRenderingYPos);
}

// --- streaming ----------------------------------------------------------------------------------

void CGUILayerContainer::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const unsigned int uiVersion =
        ReadStreamingHeader(GUILAYERCONTAINER_CLASS_VERSION, GUILAYERCONTAINER_CLASS_MIN_VERSION);
    CGUICompositeObject::ReadFromStream();
    unsigned int uiLayerID = 0;
    bool bUserContent = false;
    // The clipping flag keeps its current value for versions before 2, which lack the field. Every
    // version carries the layer ID and the user-content flag.
    bool bApplyClipping = m_bApplyClipping;
    // Version 3 wraps the fields in comment tags. Version 2 has the same fields bare. Older
    // versions have no clipping flag.
    if (uiVersion >= 3)
    {
        rkReader.DeleteCommentTag(XMLTAG_LAYERCONTAINER);
        uiLayerID = static_cast<unsigned int>(rkReader.ReadInt(cpcLayerID));
        bUserContent = rkReader.ReadBool(cpcUserContent);
        bApplyClipping = rkReader.ReadBool(cpcApplyClipping);
        rkReader.DeleteCommentTag(cpcEndTag);
    }
    else if (uiVersion == 2)
    {
        uiLayerID = static_cast<unsigned int>(rkReader.ReadInt(cpcLayerID));
        bUserContent = rkReader.ReadBool(cpcUserContent);
        bApplyClipping = rkReader.ReadBool(cpcApplyClipping);
    }
    else
    {
        uiLayerID = static_cast<unsigned int>(rkReader.ReadInt(cpcLayerID));
        bUserContent = rkReader.ReadBool(cpcUserContent);
    }
    // Goes through SetLayerID so that the old layer is released and the new one is checked.
    SetLayerID(uiLayerID);
    m_bUserContent = bUserContent;
    m_bApplyClipping = bApplyClipping;
    if (Env() != nullptr)
    {
        // The layer stays hidden until a successful DoDraw switch shows it again.
        Env()->SetLayerVisible(m_uiLayerID, false);
    }
}

void CGUILayerContainer::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // Always writes the newest layout: comment tags and all three fields.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_LAYERCONTAINER, GUILAYERCONTAINER_CLASS_VERSION);
    CGUICompositeObject::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_LAYERCONTAINER);
    rkWriter.WriteInt(static_cast<int>(m_uiLayerID), cpcLayerID);
    rkWriter.WriteBool(m_bUserContent, cpcUserContent);
    rkWriter.WriteBool(m_bApplyClipping, cpcApplyClipping);
    rkWriter.WriteCommentTag(cpcEndTag);
    WriteStreamingFooter(bWriteClassID);
}
