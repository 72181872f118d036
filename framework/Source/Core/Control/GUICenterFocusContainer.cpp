/*
 * Moves a composite inside its parent so that the middle of its centre object approaches a focus
 * point given relative to the parent, and turns drags over it into four-way focus moves.
 * SetCenterObject and GetFocus choose the centre object and renew the timer registration. Each
 * timer tick then runs DoAnimate, which shifts the container's relative position by a share of the
 * remaining distance and unregisters once it is close enough or the centre object is gone. DoDrag
 * adds up pointer deltas and turns each whole sensitivity into one focus move through the GUI
 * root, with StopFocus forced on until DoDragEnd restores it. Streaming writes the composite part
 * first and the container's fields after it, between comment tags; streams older than version 3
 * carry those fields before the composite part.
 */
#include "GUICenterFocusContainer.h"

#include <cmath>

#include "GUI.h"
#include "GUIComponentManager.h"
#include "GUIFactory.h"
#include "GUIEventHandler.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITimer.h"

namespace
{

/// The focussable objects below rkComposite, at any depth.
unsigned int CountFocussableDescendants(const CGUICompositeObject& rkComposite)
{
    // Each child counts itself when focussable and then, if it is a composite, everything below
    // it, so a focussable composite with two focussable children adds 3.
    unsigned int uiCount = 0;
    for (const ListNode<CGUIObject*>* pkNode = rkComposite.GetChildObjectsList().GetBegin().GetNode();
         pkNode != nullptr; pkNode = pkNode->m_pkNext)
    {
        const CGUIObject* pkChild = pkNode->m_tValue;
        uiCount += pkChild->IsFocussable() ? 1u : 0u;
        if (pkChild->IsCompositeObject())
        {
            uiCount += CountFocussableDescendants(*static_cast<const CGUICompositeObject*>(pkChild));
        }
    }
    return uiCount;
}

/// Takes whole sensitivities from a drag total while more than one is in it
/// and returns how many (at most uiBound; the total loses them all the same),
/// with rbNegative telling the direction. Counted, not stepped: far out a
/// float total no longer changes when one sensitivity is taken from it. A
/// total that is infinite or not a number is used up.
unsigned int TakeFocusMoves(float& rvTotal, unsigned int uiSensitivity, unsigned int uiBound, bool& rbNegative)
{
    // Set before any early return, so the caller always gets a direction, even for zero moves.
    rbNegative = rvTotal < 0.0f;
    // A sensitivity of 0 switches the axis off; the total is kept and goes on growing with each
    // drag step.
    if (uiSensitivity == 0)
    {
        return 0;
    }
    // A NaN fails every comparison below and would never leave the total, so it is cleared here.
    if (std::isnan(rvTotal))
    {
        rvTotal = 0.0f;
        return 0;
    }
    const double dStep = static_cast<double>(uiSensitivity);
    const double dMagnitude = std::fabs(static_cast<double>(rvTotal));
    // A total of at most one step gives no move: with sensitivity 30, a total of 30 stays and
    // waits for more.
    if (!(dMagnitude > dStep))
    {
        return 0;
    }
    // fmod of an infinite value is NaN, so the total is cleared and the full bound is returned.
    if (std::isinf(dMagnitude))
    {
        rvTotal = 0.0f;
        return uiBound;
    }
    // What the moves leave lies in (0, step]: a total of exactly n steps keeps one.
    double dRest = std::fmod(dMagnitude, dStep);
    // Example with step 30: for 95, the rest is 5 and the moves are round(90 / 30) = 3, leaving 5;
    // for 90, fmod gives 0, so the rest becomes 30 and the moves are 2, leaving 30; for -95, the
    // total becomes -5.
    dRest = dRest > 0.0 ? dRest : dStep;
    // round absorbs the small inexactness of the double division, so whole multiples count
    // exactly.
    const double dMoves = std::round((dMagnitude - dRest) / dStep);
    rvTotal = static_cast<float>(rbNegative ? -dRest : dRest);
    // Clamped to the bound, while the total has already lost all the moves.
    return dMoves < static_cast<double>(uiBound) ? static_cast<unsigned int>(dMoves) : uiBound;
}

} // namespace

CGUICenterFocusContainer::CGUICenterFocusContainer() : CGUICompositeObject()
{
    Init();
}

CGUICenterFocusContainer::CGUICenterFocusContainer(CGUICompositeObject* pkParent, const float& vX, const float& vY,
                                                   const float& vWidth, const float& vHeight, const float& vCenterX,
                                                   const float& vCenterY, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID), m_vFocusCenterX(vCenterX),
      m_vFocusCenterY(vCenterY)
{
    Init();
}

CGUICenterFocusContainer::CGUICenterFocusContainer(const CGUICenterFocusContainer& rkOther)
    : CGUICompositeObject(rkOther)
{
    // Init comes first because it sets default inertias that would otherwise overwrite the copied
    // settings.
    Init();
    CopySettings(rkOther);
}

CGUICenterFocusContainer& CGUICenterFocusContainer::operator=(const CGUICenterFocusContainer& rkOther)
{
    if (this != &rkOther)
    {
        CGUICompositeObject::operator=(rkOther);
        // The other's centre object is a descendant of the other and not of this container, so it
        // is dropped.
        m_pkCenterObject = nullptr;
        CopySettings(rkOther);
    }
    return *this;
}

void CGUICenterFocusContainer::CopySettings(const CGUICenterFocusContainer& rkOther)
{
    m_bCenterOnImmediateChildrenOnly = rkOther.m_bCenterOnImmediateChildrenOnly;
    m_vInertiaX = rkOther.m_vInertiaX;
    m_vInertiaY = rkOther.m_vInertiaY;
    m_vFocusCenterX = rkOther.m_vFocusCenterX;
    m_vFocusCenterY = rkOther.m_vFocusCenterY;
    m_uiVertDragSensitivity = rkOther.m_uiVertDragSensitivity;
    m_uiHorDragSensitivity = rkOther.m_uiHorDragSensitivity;
}

CGUICenterFocusContainer::~CGUICenterFocusContainer()
{
    // Unregisters, so that the timer keeps no callback to this object.
    StopTimer();
    m_pkCenterObject = nullptr;
}

void CGUICenterFocusContainer::Init()
{
    m_bCenterOnImmediateChildrenOnly = false;
    // Registered at construction, so an approach runs from the start; DoAnimate unregisters while
    // there is no centre object.
    CGUIComponentManager::GetInstance().GetTimer().AddAnimationCallback(ANIMATION_INTERVAL, this);
    m_vInertiaX = 15.0f;
    m_vInertiaY = 15.0f;
    m_vTotalDragX = 0.0f;
    m_vTotalDragY = 0.0f;
    // The qualified calls use the CGUIObject versions directly, bypassing any override.
    CGUIObject::SetFocussable(false);
    CGUIObject::SetDisabled(false);
    m_bDragging = false;
    m_bStopFocusState = IsStopFocus();
    SetXMLTag(XMLTAG_CENTERFOCUSCONTAINER);
}

void CGUICenterFocusContainer::RenewTimer()
{
    CGUITimer& rkTimer = CGUIComponentManager::GetInstance().GetTimer();
    rkTimer.RemoveAnimationCallback(this);
    rkTimer.AddAnimationCallback(ANIMATION_INTERVAL, this);
}

void CGUICenterFocusContainer::StopTimer()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // Without a timer (for example while the manager shuts down) there is nothing to unregister,
    // and GetTimer is not called.
    if (rkManager.HasTimer())
    {
        rkManager.GetTimer().RemoveAnimationCallback(this);
    }
}

// --- streaming ---------------------------------------------------------------------------------

void CGUICenterFocusContainer::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const unsigned int uiVersion =
        ReadStreamingHeader(GUICENTERFOCUSCONTAINER_CLASS_VERSION, GUICENTERFOCUSCONTAINER_CLASS_MIN_VERSION);
    // The fields are read into locals preset with the current values and stored only after the
    // whole object has been read.
    bool bChildrenOnly = m_bCenterOnImmediateChildrenOnly;
    float vInertiaX = m_vInertiaX;
    float vInertiaY = m_vInertiaY;
    float vCenterX = m_vFocusCenterX;
    float vCenterY = m_vFocusCenterY;
    int iVertical = static_cast<int>(m_uiVertDragSensitivity);
    int iHorizontal = static_cast<int>(m_uiHorDragSensitivity);
    auto fnReadFields = [&]() {
        bChildrenOnly = rkReader.ReadBool(XMLTAG_CENTERONCHILDRENONLY);
        vInertiaX = rkReader.ReadFloat(XMLTAG_INERTIAX);
        vInertiaY = rkReader.ReadFloat(XMLTAG_INERTIAY);
        vCenterX = rkReader.ReadFloat(XMLTAG_CENTERX);
        vCenterY = rkReader.ReadFloat(XMLTAG_CENTERY);
        iVertical = rkReader.ReadInt(XMLTAG_VERTICALDRAGSENSITIVITY);
        iHorizontal = rkReader.ReadInt(XMLTAG_HORIZONTALDRAGSENSITIVITY);
    };
    // Version 2 streams hold the fields before the composite part; version 3 holds them after it,
    // between comment tags, as WriteToStream writes them.
    if (uiVersion < 3)
    {
        fnReadFields();
        CGUICompositeObject::ReadFromStream();
    }
    else
    {
        CGUICompositeObject::ReadFromStream();
        rkReader.DeleteCommentTag(XMLTAG_CENTERFOCUSCONTAINER);
        fnReadFields();
        rkReader.DeleteCommentTag(Zov_String("/") + XMLTAG_CENTERFOCUSCONTAINER);
    }
    m_bCenterOnImmediateChildrenOnly = bChildrenOnly;
    m_vInertiaX = vInertiaX;
    m_vInertiaY = vInertiaY;
    m_vFocusCenterX = vCenterX;
    m_vFocusCenterY = vCenterY;
    m_uiVertDragSensitivity = static_cast<unsigned int>(iVertical);
    m_uiHorDragSensitivity = static_cast<unsigned int>(iHorizontal);
}

void CGUICenterFocusContainer::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_CENTERFOCUSCONTAINER,
                         GUICENTERFOCUSCONTAINER_CLASS_VERSION);
    CGUICompositeObject::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_CENTERFOCUSCONTAINER);
    rkWriter.WriteBool(m_bCenterOnImmediateChildrenOnly, XMLTAG_CENTERONCHILDRENONLY);
    rkWriter.WriteFloat(m_vInertiaX, XMLTAG_INERTIAX);
    rkWriter.WriteFloat(m_vInertiaY, XMLTAG_INERTIAY);
    rkWriter.WriteFloat(m_vFocusCenterX, XMLTAG_CENTERX);
    rkWriter.WriteFloat(m_vFocusCenterY, XMLTAG_CENTERY);
    rkWriter.WriteInt(static_cast<int>(m_uiVertDragSensitivity), XMLTAG_VERTICALDRAGSENSITIVITY);
    rkWriter.WriteInt(static_cast<int>(m_uiHorDragSensitivity), XMLTAG_HORIZONTALDRAGSENSITIVITY);
    rkWriter.WriteCommentTag(Zov_String("/") + XMLTAG_CENTERFOCUSCONTAINER);
    WriteStreamingFooter(bWriteClassID);
}

// --- centre object and focus point -------------------------------------------------------------

void CGUICenterFocusContainer::SetCenterObject(CGUIObject* pkObject)
{
    // The same object or a non-descendant is ignored; renewing before the assignment restarts the
    // approach for the new object.
    if (pkObject == m_pkCenterObject.get() || !IsAncestorOf(pkObject))
    {
        return;
    }
    RenewTimer();
    m_pkCenterObject = pkObject;
}

void CGUICenterFocusContainer::JumpToCenterObject()
{
    CGUIObject* pkCenter = m_pkCenterObject.get();
    if (pkCenter == nullptr)
    {
        return;
    }
    // The distance from the object's middle to the focus point: with the focus point at 400, an
    // object at 350 that is 100 wide gives a dx of 0.
    const float vDX = GetFocusCenterCurrentAbsX() - (pkCenter->GetCurrentAbsXPos() + pkCenter->GetWidth() * 0.5f);
    const float vDY = GetFocusCenterCurrentAbsY() - (pkCenter->GetCurrentAbsYPos() + pkCenter->GetHeight() * 0.5f);
    SetRelXPos(m_vXPosRel + vDX);
    SetRelYPos(m_vYPosRel + vDY);
    // The container already stands on the target, so no approach is needed.
    StopTimer();
    InvalidateArea();
}

void CGUICenterFocusContainer::SetFocusCenter(float vCenterX, float vCenterY)
{
    m_vFocusCenterX = vCenterX;
    m_vFocusCenterY = vCenterY;
    RenewTimer();
}

float CGUICenterFocusContainer::GetFocusCenterCurrentAbsX() const
{
    // The focus point follows the parent, so moving the container itself does not shift it.
    return (m_pkParentObject != nullptr ? m_pkParentObject->GetCurrentAbsXPos() : 0.0f) + m_vFocusCenterX;
}

float CGUICenterFocusContainer::GetFocusCenterCurrentAbsY() const
{
    return (m_pkParentObject != nullptr ? m_pkParentObject->GetCurrentAbsYPos() : 0.0f) + m_vFocusCenterY;
}

void CGUICenterFocusContainer::SetInertia(float vInertiaX, float vInertiaY)
{
    m_vInertiaX = vInertiaX;
    m_vInertiaY = vInertiaY;
    RenewTimer();
}

void CGUICenterFocusContainer::SetDragSensitivity(unsigned int uiHorizontal, unsigned int uiVertical)
{
    m_uiHorDragSensitivity = uiHorizontal;
    m_uiVertDragSensitivity = uiVertical;
}

void CGUICenterFocusContainer::GetFocus()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    CGUIObject* pkFocussed = rkManager.HasEventHandler() ? rkManager.GetEventHandler().GetFocussedObject() : nullptr;
    // Only a focused descendant (with the switch, only a direct child) becomes the centre; the
    // composite's own GetFocus runs in every case.
    if (pkFocussed != nullptr && pkFocussed->IsDescendantOf(this) &&
        (!m_bCenterOnImmediateChildrenOnly || pkFocussed->GetParent() == this))
    {
        RenewTimer();
        m_pkCenterObject = pkFocussed;
    }
    CGUICompositeObject::GetFocus();
}

// --- the approach ------------------------------------------------------------------------------

void CGUICenterFocusContainer::DoAnimate(const float& vTimes)
{
    CGUIObject* pkCenter = m_pkCenterObject.get();
    if (pkCenter == nullptr)
    {
        StopTimer();
        return;
    }
    const float vDX = GetFocusCenterCurrentAbsX() - (pkCenter->GetCurrentAbsXPos() + pkCenter->GetWidth() * 0.5f);
    const float vDY = GetFocusCenterCurrentAbsY() - (pkCenter->GetCurrentAbsYPos() + pkCenter->GetHeight() * 0.5f);
    // A step that comes late covers as much more of the way; no time, no way.
    const float vPeriods = vTimes > 0.0f ? vTimes : 1.0f;
    const float vFactorX = std::fmax(1.0f, m_vInertiaX / vPeriods);
    const float vFactorY = std::fmax(1.0f, m_vInertiaY / vPeriods);
    const float vRelX = m_vXPosRel;
    const float vRelY = m_vYPosRel;
    float vRestX = 0.0f;
    float vRestY = 0.0f;
    if (m_vInertiaX > 0.0f)
    {
        SetRelXPos(vRelX + vDX / vFactorX);
        // The rest is measured against the inertia and uses the distance before this step: a dx of
        // 0.3 with inertia 15 gives 0.02, which snaps.
        vRestX = std::fabs(vDX / m_vInertiaX);
    }
    if (m_vInertiaY > 0.0f)
    {
        SetRelYPos(vRelY + vDY / vFactorY);
        vRestY = std::fabs(vDY / m_vInertiaY);
    }
    // An axis with inertia 0 or less keeps a rest of 0, so it always counts as settled.
    if (vRestX <= 0.025f && vRestY <= 0.025f)
    {
        StopTimer();
        if (m_vInertiaX > 0.0f)
        {
            // Starts from the position before this step, so the full distance replaces the partial
            // step.
            SetRelXPos(vRelX + vDX);
        }
        if (m_vInertiaY > 0.0f)
        {
            SetRelYPos(vRelY + vDY);
        }
    }
    InvalidateChildren();
}

// --- dragging ----------------------------------------------------------------------------------

void CGUICenterFocusContainer::StartDrag(float, float)
{
    m_vTotalDragX = 0.0f;
    m_vTotalDragY = 0.0f;
    // The StopFocus state is saved and then forced on for the drag; DoDragEnd restores it.
    m_bStopFocusState = IsStopFocus();
    SetStopFocus(true);
    m_bDragging = true;
}

bool CGUICenterFocusContainer::DoDrag(const float& vDeltaX, const float& vDeltaY, const float& vAbsX,
                                      const float& vAbsY)
{
    if (!m_bDragging)
    {
        StartDrag(vAbsX, vAbsY);
    }
    m_vTotalDragX += vDeltaX;
    m_vTotalDragY += vDeltaY;
    // More moves than there are objects to focus in here change nothing more.
    unsigned int uiBound = 0;
    // The subtree is counted only while an axis is active; the bound is at least 1, so a container
    // without focussable descendants still allows one move.
    if (m_uiHorDragSensitivity != 0 || m_uiVertDragSensitivity != 0)
    {
        uiBound = CountFocussableDescendants(*this);
        uiBound = uiBound > 0 ? uiBound : 1;
    }
    // Without a GUI root the moves are still taken from the totals but not carried out.
    const bool bRoot = CGUI::IsCreated();
    // A finger that moves left brings the object on the right into focus.
    bool bNegative = false;
    // The horizontal moves come first; the vertical call then overwrites bNegative with its own
    // direction.
    for (unsigned int uiMoves = TakeFocusMoves(m_vTotalDragX, m_uiHorDragSensitivity, uiBound, bNegative);
         uiMoves > 0 && bRoot; --uiMoves)
    {
        CGUI::GetInstance().FourWayFocusNext(bNegative ? FOCUS_RIGHT : FOCUS_LEFT);
    }
    for (unsigned int uiMoves = TakeFocusMoves(m_vTotalDragY, m_uiVertDragSensitivity, uiBound, bNegative);
         uiMoves > 0 && bRoot; --uiMoves)
    {
        CGUI::GetInstance().FourWayFocusNext(bNegative ? FOCUS_DOWN : FOCUS_UP);
    }
    // While either axis is active, the drag counts as handled even when no move happened.
    return m_uiHorDragSensitivity != 0 || m_uiVertDragSensitivity != 0;
}

bool CGUICenterFocusContainer::DoDragEnd(const float&, const float&)
{
    if (!m_bDragging)
    {
        return false;
    }
    // The totals are not cleared here; the next StartDrag clears them.
    m_bDragging = false;
    SetStopFocus(m_bStopFocusState);
    return true;
}
