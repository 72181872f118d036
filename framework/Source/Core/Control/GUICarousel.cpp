/*
 * Places its children on a circle seen at a tilt, turned by a rotation angle, and keeps the child
 * nearest the viewer as the selected one. Each child's unscaled size is stored when it is added;
 * ArrangeChildren derives every child's size, position and drawing order from that size, the
 * rotation, the tilt and the perspective factor. Keys, SetValue, drags and the animation timer
 * change the rotation, and the selected index follows. Only the selected child can take focus.
 * Each selection change is published to the data pool, and every path that publishes uses a life
 * watch because observers may delete the carousel. Streaming writes the carousel at rest on its
 * selected child.
 */
#include "GUICarousel.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "GUIComponentManager.h"
#include "GUIFactory.h"
#include "GUIDataPool.h"
#include "GUIEvent.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITimer.h"
#include "GUIValue.h"

// Shared by every carousel: when set, DoKeyDown swaps the direction of the cursor keys.
bool CGUICarousel::ms_bInvertInput = false;

namespace
{
// The component manager's timer, which drives DoAnimate through animation callbacks.
CGUITimer& Timer()
{
    return CGUIComponentManager::GetInstance().GetTimer();
}
} // namespace

// Unlike the placing constructor, this leaves cursor-key rotation and the radius at their member
// initial values.
CGUICarousel::CGUICarousel() : CGUICompositeObject()
{
    InitCarousel();
}

CGUICarousel::CGUICarousel(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                           const float& vHeight, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID)
{
    m_bRotateByCursorKeys = true;
    // Child centres swing by up to one radius from the middle, so this radius lets them span the
    // carousel's full width.
    m_vRadius = vWidth * 0.5f;
    InitCarousel();
}

// The stored child sizes are not copied, so only children added to this copy get entries.
CGUICarousel::CGUICarousel(const CGUICarousel& rkOther) : CGUICompositeObject(rkOther)
{
    InitCarousel();
    CopySettings(rkOther);
}

CGUICarousel& CGUICarousel::operator=(const CGUICarousel& rkOther)
{
    if (this != &rkOther)
    {
        // While set, any RemoveObject call made by the base assignment for the old children leaves
        // their sizes, the selection and the arrangement alone.
        m_bRemovingAll = true;
        CGUICompositeObject::operator=(rkOther);
        m_bRemovingAll = false;
        CopySettings(rkOther);
    }
    return *this;
}

void CGUICarousel::CopySettings(const CGUICarousel& rkOther)
{
    // The stored sizes name the other's children: they are not copied.
    m_vRotationAngle = rkOther.m_vRotationAngle;
    // The tilt is set last because SetTiltAngle also converts it to radians and calls
    // ArrangeChildren, which should see all the other settings.
    m_vTargetAngle = rkOther.m_vTargetAngle;
    m_iCarouselItemIndex = rkOther.m_iCarouselItemIndex;
    m_bRotateByCursorKeys = rkOther.m_bRotateByCursorKeys;
    m_vRadius = rkOther.m_vRadius;
    m_vPerspectiveFactor = rkOther.m_vPerspectiveFactor;
    m_bFlowMode = rkOther.m_bFlowMode;
    m_uiNOFEntries = rkOther.m_uiNOFEntries;
    m_bVertical = rkOther.m_bVertical;
    SetTiltAngle(rkOther.m_vTiltDegrees);
}

CGUICarousel::~CGUICarousel()
{
    // The children go with the composite, which no longer calls back here.
    m_OriginalSizes.RemoveAll();
}

// The carousel itself takes no focus; focus goes to the selected child through
// EnforceFocusBehaviour. Setting the tilt here also sets the radians that ArrangeChildren reads.
void CGUICarousel::InitCarousel()
{
    CGUIObject::SetDisabled(false);
    CGUIObject::SetFocussable(false);
    SetXMLTag(XMLTAG_CAROUSEL);
    SetTiltAngle(0.0f);
}

// --- streaming ---------------------------------------------------------------------------------

void CGUICarousel::ReadFromStream()
{
    // The stored geometry belongs to the children that go now.
    m_bRemovingAll = true;
    RemoveAllChildren();
    m_bRemovingAll = false;
    // Clears any entries that RemoveObject did not take out, so entries only exist for children
    // read below.
    m_OriginalSizes.RemoveAll();

    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const unsigned int uiVersion = ReadStreamingHeader(GUICAROUSEL_CLASS_VERSION, GUICAROUSEL_CLASS_MIN_VERSION);
    // The locals start from the current values, so a field that an older stream lacks keeps its
    // value. For example, the vertical flag is kept for versions 1 and 2.
    int iSelected = m_iCarouselItemIndex;
    bool bKeys = m_bRotateByCursorKeys;
    float vRadius = m_vRadius;
    float vTilt = m_vTiltDegrees;
    int iEntries = static_cast<int>(m_uiNOFEntries);
    bool bFlowMode = m_bFlowMode;
    float vPerspective = m_vPerspectiveFactor;
    bool bVertical = m_bVertical;
    auto fnReadFields = [&](bool bWithVertical) {
        iSelected = rkReader.ReadInt(XMLTAG_SELECTEDITEMINDEX);
        bKeys = rkReader.ReadBool(XMLTAG_ROTATEBYCURSORKEYS);
        vRadius = rkReader.ReadFloat(XMLTAG_RADIUS);
        vTilt = rkReader.ReadFloat(XMLTAG_TILTANGLE);
        iEntries = rkReader.ReadInt(XMLTAG_NUMBEROFENTRIES);
        bFlowMode = rkReader.ReadBool(XMLTAG_FLOWMODE);
        vPerspective = rkReader.ReadFloat(XMLTAG_PERSPECTIVEFACTOR);
        if (bWithVertical)
        {
            bVertical = rkReader.ReadBool(XMLTAG_VERTICAL);
        }
    };
    // Before version 4, the carousel fields come before the composite's data. From version 4 on,
    // they follow it between comment tags.
    if (uiVersion < 4)
    {
        fnReadFields(uiVersion > 2);
        CGUICompositeObject::ReadFromStream();
    }
    else
    {
        CGUICompositeObject::ReadFromStream();
        rkReader.DeleteCommentTag(XMLTAG_CAROUSEL);
        fnReadFields(true);
        rkReader.DeleteCommentTag(Zov_String("/") + XMLTAG_CAROUSEL);
    }
    // Settings are applied only after the children are read, because each AddObject during the
    // composite read arranges with the settings still in place.
    m_bRotateByCursorKeys = bKeys;
    m_vRadius = vRadius;
    m_uiNOFEntries = static_cast<unsigned int>(iEntries);
    m_bFlowMode = bFlowMode;
    m_vPerspectiveFactor = vPerspective;
    m_bVertical = bVertical;
    SetTiltAngle(vTilt);
    // The index is stored before JumpToObject, so SetSelectedObject there finds the child already
    // selected and neither notifies observers nor moves focus. Only the rotation is set to bring
    // that child to the front.
    m_iCarouselItemIndex = iSelected;
    EnforceFocusBehaviour();
    JumpToObject(GetSelectedObject());
}

void CGUICarousel::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_CAROUSEL, GUICAROUSEL_CLASS_VERSION);
    // The turn is not streamed and reading puts the carousel at rest on its
    // selected child: it is written so, even mid-turn, and reads back as it
    // was written.
    const float vLiveRotation = m_vRotationAngle;
    if (GetSelectedObject() != nullptr)
    {
        // This is the rotation that puts the selected child in front. For example, with 4 children
        // and index 1 it is -90 degrees.
        m_vRotationAngle = -(GetDegreesPerChild() * static_cast<float>(m_iCarouselItemIndex));
        ArrangeChildren();
    }
    // Children are written at their stored unscaled sizes, not at the perspective-scaled sizes
    // they currently have.
    RestoreOriginalSizes();
    CGUICompositeObject::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_CAROUSEL);
    rkWriter.WriteInt(m_iCarouselItemIndex, XMLTAG_SELECTEDITEMINDEX);
    rkWriter.WriteBool(m_bRotateByCursorKeys, XMLTAG_ROTATEBYCURSORKEYS);
    rkWriter.WriteFloat(m_vRadius, XMLTAG_RADIUS);
    rkWriter.WriteFloat(m_vTiltDegrees, XMLTAG_TILTANGLE);
    rkWriter.WriteInt(static_cast<int>(m_uiNOFEntries), XMLTAG_NUMBEROFENTRIES);
    rkWriter.WriteBool(m_bFlowMode, XMLTAG_FLOWMODE);
    rkWriter.WriteFloat(m_vPerspectiveFactor, XMLTAG_PERSPECTIVEFACTOR);
    rkWriter.WriteBool(m_bVertical, XMLTAG_VERTICAL);
    rkWriter.WriteCommentTag(Zov_String("/") + XMLTAG_CAROUSEL);
    WriteStreamingFooter(bWriteClassID);
    // The live rotation comes back, and ArrangeChildren scales and places the children for it
    // again.
    m_vRotationAngle = vLiveRotation;
    ArrangeChildren();
}

// --- children ----------------------------------------------------------------------------------

bool CGUICarousel::AddObject(CGUIObject* pkObject)
{
    if (!CGUICompositeObject::AddObject(pkObject))
    {
        return false;
    }
    // The size at adding time is the base that ArrangeChildren scales from.
    m_OriginalSizes.AddAtEnd(sSizeStorage{pkObject, pkObject->GetRelRect(), pkObject->GetWidth(), pkObject->GetHeight()});
    EnforceFocusBehaviour();
    // Outside flow mode the degrees per child depend on the child count, so the rotation must be
    // recomputed to keep the selection in front.
    KeepSelectedInFront();
    ArrangeChildren();
    return true;
}

void CGUICarousel::RemoveObject(CGUIObject* pkObject)
{
    // The index is taken before removal because the selection is adjusted against it.
    const int iRemoved = pkObject != nullptr ? GetIndexOfChild(pkObject) : -1;
    if (iRemoved < 0)
    {
        return;
    }
    if (const sSizeStorage* pkStored = StoredSizeOf(pkObject))
    {
        if (!m_bRemovingAll)
        {
            // A child removed on its own leaves at its unscaled size.
            pkObject->SetWidth(pkStored->vWidth);
            pkObject->SetHeight(pkStored->vHeight);
        }
        // The key is built from the pointer alone.
        m_OriginalSizes.Remove(sSizeStorage{pkObject, CGUIRect(), 0.0f, 0.0f});
    }
    CGUICompositeObject::RemoveObject(pkObject);
    if (m_bRemovingAll)
    {
        return;
    }
    if (iRemoved < m_iCarouselItemIndex)
    {
        // The selected child moved up by one place: it stays selected.
        --m_iCarouselItemIndex;
    }
    else if (m_iCarouselItemIndex >= static_cast<int>(GetNumberOfChildren()))
    {
        m_iCarouselItemIndex = 0;
    }
    EnforceFocusBehaviour();
    KeepSelectedInFront();
    ArrangeChildren();
}

// A linear search by pointer; returns null for a child without an entry.
const CGUICarousel::sSizeStorage* CGUICarousel::StoredSizeOf(const CGUIObject* pkObject) const
{
    for (ListNode<sSizeStorage>* pkNode = m_OriginalSizes.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        if (pkNode->m_tValue.pObj == pkObject)
        {
            return &pkNode->m_tValue;
        }
    }
    return nullptr;
}

// Only width and height are reset; positions stay where ArrangeChildren put them.
void CGUICarousel::RestoreOriginalSizes()
{
    for (ListNode<sSizeStorage>* pkNode = m_OriginalSizes.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        const sSizeStorage& rkStored = pkNode->m_tValue;
        rkStored.pObj->SetWidth(rkStored.vWidth);
        rkStored.pObj->SetHeight(rkStored.vHeight);
    }
}

// Counts through the stored list in the order of adding, and returns false when the index lies
// past its end.
bool CGUICarousel::GetOriginalSize(unsigned int uiIndex, float& rvWidth, float& rvHeight) const
{
    ListNode<sSizeStorage>* pkNode = m_OriginalSizes.GetBegin().GetNode();
    for (unsigned int i = 0; pkNode != nullptr && i < uiIndex; ++i)
    {
        pkNode = pkNode->m_pkNext;
    }
    if (pkNode == nullptr)
    {
        return false;
    }
    rvWidth = pkNode->m_tValue.vWidth;
    rvHeight = pkNode->m_tValue.vHeight;
    return true;
}

CGUIObject* CGUICarousel::GetSelectedObject() const
{
    return m_iCarouselItemIndex >= 0 ? GetChild(static_cast<unsigned int>(m_iCarouselItemIndex)) : nullptr;
}

// After ArrangeChildren, the last entry of the draw order is the child with the greatest depth.
CGUIObject* CGUICarousel::FrontChild() const
{
    ListNode<CGUIObject*>* pkLast = m_kDrawOrderList.GetEnd().GetNode();
    return pkLast != nullptr ? pkLast->m_tValue : nullptr;
}

void CGUICarousel::EnforceFocusBehaviour()
{
    int iIndex = 0;
    for (ListNode<CGUIObject*>* pkNode = m_kChildObjectsList.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext, ++iIndex)
    {
        // Only the child at the selected index can take focus; with index -1 none can.
        pkNode->m_tValue->SetFocussable(iIndex == m_iCarouselItemIndex);
    }
}

// Unknown and already selected children are ignored. Observers hear the new index before focus
// moves to the new child and is taken from the previous one.
void CGUICarousel::SetSelectedObject(CGUIObject* pkObject)
{
    const int iIndex = GetIndexOfChild(pkObject);
    if (iIndex < 0 || iIndex == m_iCarouselItemIndex)
    {
        return;
    }
    CGUIObject* pkPrevious = GetSelectedObject();
    m_iCarouselItemIndex = iIndex;
    if (m_pkDataPoolConnector != nullptr)
    {
        // The observers may delete the carousel (and its children with it).
        CGUILifeWatch kWatch(LifeWatch());
        m_pkDataPoolConnector->NotifyObservers(CGUIValue(iIndex), this, 0, 0);
        if (kWatch.Gone())
        {
            return;
        }
    }
    pkObject->SetFocussable(true);
    pkObject->FocusAny();
    if (pkPrevious != nullptr)
    {
        pkPrevious->SetFocussable(false);
    }
}

// --- settings ----------------------------------------------------------------------------------

void CGUICarousel::SetTiltAngle(float vTiltAngle)
{
    // Not a number counts as 0.
    m_vTiltDegrees = vTiltAngle > 0.0f ? std::fmin(vTiltAngle, 180.0f) : 0.0f;
    // For example, -10 becomes 0 and 200 becomes 180. ArrangeChildren uses the value in radians.
    m_vTiltAngle = m_vTiltDegrees * DEGREES_TO_RADIANS;
    ArrangeChildren();
}

float CGUICarousel::GetTiltAngle() const
{
    return m_vTiltDegrees;
}

void CGUICarousel::SetRadius(float vRadius)
{
    m_vRadius = vRadius;
    ArrangeChildren();
}

void CGUICarousel::SetNumberOfFlowModeEntries(unsigned int uiEntries)
{
    m_uiNOFEntries = uiEntries;
    ArrangeChildren();
}

void CGUICarousel::SetVertical(bool bVertical)
{
    m_bVertical = bVertical;
    ArrangeChildren();
}

void CGUICarousel::SetWidth(const float& vWidth)
{
    CGUIObject::SetWidth(vWidth);
    ArrangeChildren();
}

void CGUICarousel::SetHeight(const float& vHeight)
{
    CGUIObject::SetHeight(vHeight);
    ArrangeChildren();
}

// Flow mode spaces the children by its entry count, otherwise by the child count. For example, 8
// children give 45 degrees and 5 flow entries give 72. A count of 0 gives 0.
float CGUICarousel::GetDegreesPerChild() const
{
    const unsigned int uiSteps = m_bFlowMode ? m_uiNOFEntries : GetNumberOfChildren();
    return uiSteps != 0 ? 360.0f / static_cast<float>(uiSteps) : 0.0f;
}

// --- arrangement -------------------------------------------------------------------------------

void CGUICarousel::ArrangeChildren()
{
    // Child i sits at angle rotation + i * degrees. Depth is the cosine of that angle and the
    // sideways offset is radius * sine. With tilt 0 and horizontal layout, the front child lies
    // one radius below the centre and all scales stay 1. With tilt 90 and perspective 0.5, a 100
    // wide child measures 150 in front and 50 at the back.
    const unsigned int uiCount = GetNumberOfChildren();
    if (uiCount == 0)
    {
        return;
    }
    const float vCX = m_vWidth * 0.5f;
    const float vCY = m_vHeight * 0.5f;
    const float vDegrees = GetDegreesPerChild();
    const float vSinTilt = std::sin(m_vTiltAngle);
    const float vCosTilt = std::cos(m_vTiltAngle);
    // In flow mode, children more than entries / 4 + 1 places from the selected one are hidden and
    // skipped. For example, 8 entries give 3 places. Skipped children keep their last size and
    // place and are not reordered.
    const long long llVisibleReach = static_cast<long long>(m_uiNOFEntries / 4) + 1;
    std::vector<ZOrderEntry> kDepth;
    kDepth.reserve(uiCount);
    // The stored entries mostly follow the child order: walked alongside,
    // searched only when they do not.
    ListNode<sSizeStorage>* pkHint = m_OriginalSizes.GetBegin().GetNode();
    long long i = 0;
    for (ListNode<CGUIObject*>* pkNode = m_kChildObjectsList.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext, ++i)
    {
        CGUIObject* pkChild = pkNode->m_tValue;
        if (m_bFlowMode && std::llabs(static_cast<long long>(m_iCarouselItemIndex) - i) > llVisibleReach)
        {
            pkChild->SetInvisible(true);
            continue;
        }
        pkChild->SetInvisible(false);
        const sSizeStorage* pkStored = nullptr;
        if (pkHint != nullptr && pkHint->m_tValue.pObj == pkChild)
        {
            pkStored = &pkHint->m_tValue;
            pkHint = pkHint->m_pkNext;
        }
        else
        {
            pkStored = StoredSizeOf(pkChild);
        }
        // A child without a stored entry is scaled from size 0.
        const float vOriginalWidth = pkStored != nullptr ? pkStored->vWidth : 0.0f;
        const float vOriginalHeight = pkStored != nullptr ? pkStored->vHeight : 0.0f;
        const float vAngle = (m_vRotationAngle + static_cast<float>(i) * vDegrees) * DEGREES_TO_RADIANS;
        const float vDepth = std::cos(vAngle);
        const float vSin = std::sin(vAngle);
        const float vScale = 1.0f + m_vPerspectiveFactor * vSinTilt * vDepth;
        const float vWidth = vScale * vOriginalWidth;
        const float vHeight = vScale * vOriginalHeight;
        pkChild->SetWidth(vWidth);
        pkChild->SetHeight(vHeight);
        if (m_bVertical)
        {
            pkChild->SetRelXPos(vCX + m_vRadius * vDepth * vCosTilt - vWidth * 0.5f);
            pkChild->SetRelYPos(vCY - vHeight * 0.5f + m_vRadius * vSin);
        }
        else
        {
            pkChild->SetRelXPos(vCX - vWidth * 0.5f + m_vRadius * vSin);
            pkChild->SetRelYPos(vCY + m_vRadius * vDepth * vCosTilt - vHeight * 0.5f);
        }
        // Ascending depth; equal depths keep the child order.
        const ZOrderEntry kEntry = {pkChild, vDepth};
        // Insertion at the upper bound keeps the list sorted by depth, held in the field
        // vScaleFactor, with ties in child order.
        kDepth.insert(std::upper_bound(kDepth.begin(), kDepth.end(), kEntry,
                                       [](const ZOrderEntry& a, const ZOrderEntry& b) {
                                           return a.vScaleFactor < b.vScaleFactor;
                                       }),
                      kEntry);
        pkChild->InvalidateArea();
    }
    // From back to front: the front child ends up drawn last.
    for (const ZOrderEntry& rkEntry : kDepth)
    {
        // Each call brings a child on top, so the one with the greatest depth ends up above all
        // others.
        DrawOnTop(rkEntry.pkObject);
    }
}

// --- turning -----------------------------------------------------------------------------------

void CGUICarousel::StartTimer(unsigned int uiPeriod)
{
    // An animation already running keeps its period.
    if (!IsAnimating())
    {
        Timer().AddAnimationCallback(uiPeriod, this);
    }
}

void CGUICarousel::StopTimer()
{
    if (IsAnimating())
    {
        Timer().RemoveAnimationCallback(this);
    }
}

// Selects the child, which may delete the carousel through its observers. It then eases the
// rotation towards that child's front angle through DoAnimate. JumpToObject, by contrast, turns at
// once.
void CGUICarousel::RotateToObject(CGUIObject* pkObject)
{
    const int iIndex = GetIndexOfChild(pkObject);
    if (iIndex < 0)
    {
        return;
    }
    CGUILifeWatch kWatch(LifeWatch());
    SetSelectedObject(pkObject);
    if (kWatch.Gone())
    {
        return;
    }
    TurnTowards(-(GetDegreesPerChild() * static_cast<float>(iIndex)));
    StartTimer(EASING_INTERVAL);
    InvalidateArea();
}

// Shifts the current rotation by whole turns to within 180 degrees of the target, so the easing
// takes the short way. For example, rotation 350 and target -90 give fmod(440, 360) = 80, so the
// rotation becomes -10, the same place.
void CGUICarousel::TurnTowards(float vTarget)
{
    m_vTargetAngle = vTarget;
    // Computed, not stepped: a rotation far out must not keep a loop going.
    if (!std::isfinite(m_vRotationAngle))
    {
        m_vRotationAngle = m_vTargetAngle;
    }
    double dDiff = std::fmod(static_cast<double>(m_vRotationAngle) - m_vTargetAngle, 360.0);
    if (dDiff > 180.0)
    {
        dDiff -= 360.0;
    }
    else if (dDiff < -180.0)
    {
        dDiff += 360.0;
    }
    m_vRotationAngle = static_cast<float>(m_vTargetAngle + dDiff);
}

void CGUICarousel::KeepSelectedInFront()
{
    // Outside flow mode the degrees per child follow the number of
    // children, and a removal may move the selected child's index: the
    // rotation of before would leave another child, or none, in front.
    if (m_bDragging || GetSelectedObject() == nullptr)
    {
        return;
    }
    const float vFront = -(GetDegreesPerChild() * static_cast<float>(m_iCarouselItemIndex));
    if (IsAnimating())
    {
        TurnTowards(vFront);
    }
    else
    {
        m_vRotationAngle = vFront;
    }
}

// Selects the child and sets the rotation directly, with no animation.
void CGUICarousel::JumpToObject(CGUIObject* pkObject)
{
    const int iIndex = GetIndexOfChild(pkObject);
    if (iIndex < 0)
    {
        return;
    }
    CGUILifeWatch kWatch(LifeWatch());
    SetSelectedObject(pkObject);
    if (kWatch.Gone())
    {
        return;
    }
    m_vRotationAngle = -(GetDegreesPerChild() * static_cast<float>(iIndex));
    ArrangeChildren();
}

bool CGUICarousel::SetValue(const CGUIValue& kValue)
{
    // A negative value turns nothing. Observers then always hear the value as given, in addition
    // to any notice from the selection change.
    const int iIndex = kValue.ToInt();
    if (iIndex >= 0)
    {
        CGUILifeWatch kWatch(LifeWatch());
        RotateToObject(GetChild(static_cast<unsigned int>(iIndex)));
        if (kWatch.Gone())
        {
            return true;
        }
    }
    if (m_pkDataPoolConnector != nullptr)
    {
        m_pkDataPoolConnector->NotifyObservers(kValue, this, 0, 0);
    }
    return true;
}

bool CGUICarousel::Increase()
{
    // At the end the index wraps to 0 outside flow mode and stays on the last child in flow mode.
    // For example, 5 children at index 4 give 0 or 4. The method returns false in every case.
    long long llIndex = static_cast<long long>(m_iCarouselItemIndex) + 1;
    if (llIndex >= static_cast<long long>(GetNumberOfChildren()))
    {
        llIndex = m_bFlowMode ? m_iCarouselItemIndex : 0;
    }
    if (llIndex >= 0)
    {
        CGUILifeWatch kWatch(LifeWatch());
        SetSelectedObject(GetChild(static_cast<unsigned int>(llIndex)));
        if (kWatch.Gone())
        {
            return false;
        }
    }
    // The child is already selected here, so this only starts the easing towards it.
    RotateToObject(GetSelectedObject());
    return false;
}

bool CGUICarousel::Decrease()
{
    // At the start the index wraps to the last child outside flow mode and stays at 0 in flow
    // mode.
    long long llIndex = static_cast<long long>(m_iCarouselItemIndex) - 1;
    if (llIndex < 0)
    {
        llIndex = m_bFlowMode ? m_iCarouselItemIndex : static_cast<long long>(GetNumberOfChildren()) - 1;
    }
    if (llIndex >= 0)
    {
        CGUILifeWatch kWatch(LifeWatch());
        SetSelectedObject(GetChild(static_cast<unsigned int>(llIndex)));
        if (kWatch.Gone())
        {
            return false;
        }
    }
    RotateToObject(GetSelectedObject());
    return false;
}

bool CGUICarousel::DoKeyDown(const GUIKeyIdentifier_t& eKeyID, const unsigned int&)
{
    if (!m_bRotateByCursorKeys)
    {
        return false;
    }
    int iDirection = 0;
    if (m_bVertical)
    {
        // Up (or left when horizontal) increases the index and the opposite key decreases it.
        // Other keys, and all keys with cursor rotation off, are not consumed.
        iDirection = eKeyID == GK_UP ? 1 : eKeyID == GK_DOWN ? -1 : 0;
    }
    else
    {
        iDirection = eKeyID == GK_LEFT ? 1 : eKeyID == GK_RIGHT ? -1 : 0;
    }
    if (iDirection == 0)
    {
        return false;
    }
    if (ms_bInvertInput)
    {
        iDirection = -iDirection;
    }
    if (iDirection > 0)
    {
        Increase();
    }
    else
    {
        Decrease();
    }
    return true;
}

bool CGUICarousel::DoDrag(const float& vDeltaX, const float& vDeltaY, const float&, const float&)
{
    // Without children there is no front child to select.
    if (GetNumberOfChildren() == 0)
    {
        return false;
    }
    if (!m_bDragging)
    {
        // The first drag event stops any easing so the pointer alone turns the carousel.
        StopTimer();
        m_bDragging = true;
    }
    const float vDelta = m_bVertical ? vDeltaY : vDeltaX;
    // The speed is the mean of the previous speed and the new delta. For example, deltas 10 and 10
    // from rest give 5 and then 7.5.
    m_vDragSpeed = (m_vDragSpeed + vDelta) * 0.5f;
    if (vDelta != 0.0f && m_vRadius != 0.0f)
    {
        // The turn equals 90 * delta / radius degrees. For example, radius 100 and delta 20 give
        // 18 degrees.
        const float vTurn = 180.0f / (2.0f * m_vRadius / vDelta);
        const int iLast = static_cast<int>(GetNumberOfChildren()) - 1;
        float vRotation = m_vRotationAngle;
        if (m_bFlowMode && ((m_iCarouselItemIndex == 0 && vDelta > 0.0f) ||
                            (m_iCarouselItemIndex == iLast && vDelta < 0.0f)))
        {
            // Beyond an end of the flow the carousel follows only reluctantly.
            vRotation += vTurn * 0.2f;
        }
        else
        {
            vRotation += vTurn;
            if (vRotation > 180.0f)
            {
                vRotation -= 360.0f;
            }
            if (vRotation < -180.0f)
            {
                vRotation += 360.0f;
            }
        }
        // A radius of next to nothing must not turn the carousel to infinity.
        if (std::isfinite(vRotation))
        {
            m_vRotationAngle = vRotation;
        }
    }
    ArrangeChildren();
    // The selection follows the child that the drag brings to the front.
    SetSelectedObject(FrontChild());
    return true;
}

bool CGUICarousel::DoDragEnd(const float&, const float&)
{
    // The run-out aims two speed units per degree beyond the current rotation, so a speed of 7.5
    // adds 15 degrees.
    m_vTargetAngle = m_vRotationAngle + 2.0f * m_vDragSpeed;
    m_bKineticAnimation = true;
    // Also over an easing in progress: the run-out takes over its period.
    Timer().AddAnimationCallback(RUNOUT_INTERVAL, this);
    m_vDragSpeed = 0.0f;
    m_bDragging = false;
    return true;
}

void CGUICarousel::DoAnimate(const float& vTimes)
{
    // Each tick covers a tenth of the remaining distance per time unit, with the time capped at
    // 10. For example, 1 unit and 50 degrees left give a 5 degree step.
    const float vStep = std::fmin(vTimes, 10.0f) * 0.1f * (m_vTargetAngle - m_vRotationAngle);
    const int iLast = static_cast<int>(GetNumberOfChildren()) - 1;
    // Every selection below tells the observers, who may delete the carousel.
    CGUILifeWatch kWatch(LifeWatch());
    // In flow mode, at either end the target is reset each tick to the end child's front angle,
    // which pulls a turn past the end back.
    if (m_bFlowMode && (m_iCarouselItemIndex == 0 || m_iCarouselItemIndex == iLast))
    {
        RotateToObject(GetSelectedObject());
        if (kWatch.Gone())
        {
            return;
        }
    }
    m_vRotationAngle += vStep;
    if (std::fabs(m_vTargetAngle - m_vRotationAngle) < 0.1f)
    {
        // Within 0.1 degree the timer stops, but this tick still applies its step.
        StopTimer();
    }
    ArrangeChildren();
    if ((m_bDragging || m_bKineticAnimation) && FrontChild() != nullptr)
    {
        SetSelectedObject(FrontChild());
        if (kWatch.Gone())
        {
            return;
        }
    }
    // The run-out ends once a step drops below 1 degree. The carousel then eases to the selected
    // child, which restarts the timer if it was just stopped.
    if (m_bKineticAnimation && std::fabs(vStep) < 1.0f)
    {
        m_bKineticAnimation = false;
        RotateToObject(GetSelectedObject());
    }
}
