/*
 * Lays out the children of a composite GUI object one after another along a horizontal or vertical
 * row, keeps one current child at a snapping position, and scrolls the row by drag, by value or by
 * eased animation, wrapping round when cyclic. A single position number describes the row: where
 * the first child's leading edge lies. GetPositionForNodeIndex and GetNodeIndexForPosition convert
 * between that position and a triple of current index, turn count and that child's offset. Drags
 * and animation ticks feed a position into TakePosition, which picks the current child and offset,
 * and AdjustNodesPosition then places the children. An animation is kept as start and target
 * triples and eased between them on each timer tick; changes of the current child reach the data
 * pool connector directly when nothing scrolls, or once as the animation stops.
 */
#include "GUIWheelContainer.h"

#include <cmath>

#include "GUIComponentManager.h"
#include "GUIFactory.h"
#include "GUIDataPool.h"
#include "GUIEventHandler.h"
#include "GUIHeldImages.h"
#include "GUIResourceManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITimer.h"
#include "GUITrace.h"
#include "GUIValue.h"
#include "GfxWrap.h"

namespace
{
// Shortcut to the resource manager held by the component manager singleton.
CGUIResourceManager& Resources()
{
    return CGUIComponentManager::GetInstance().GetResourceManager();
}

// Current timer time; the drag and animation timestamps are taken from this clock.
unsigned int Now()
{
    return CGUIComponentManager::GetInstance().GetTimer().GetTime();
}

// Logged by AdjustNodesPosition when the current child iterator, or a step from it, has no node.
const char* const cpcIterOutOfRange = "CGUIWheelContainer::AdjustNodesRelativePositions Iter OutOfRange!\n";
} // namespace

// --- construction ------------------------------------------------------------------------------

CGUIWheelContainer::CGUIWheelContainer() : CGUICompositeObject()
{
    Init();
}

CGUIWheelContainer::CGUIWheelContainer(CGUICompositeObject* pkParent, const float& vX, const float& vY,
                                       const float& vWidth, const float& vHeight, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID)
{
    Init();
}

// The base is default-constructed, so Init binds the iterator to this object's own child list
// before the assignment copies the wheel settings.
CGUIWheelContainer::CGUIWheelContainer(const CGUIWheelContainer& rkOther) : CGUICompositeObject()
{
    Init();
    *this = rkOther;
}

CGUIWheelContainer::~CGUIWheelContainer()
{
    // DeInit(true) also gives back the background image, which the DeInit(false) done before
    // streaming keeps.
    DeInit(true);
}

void CGUIWheelContainer::Init()
{
    // The safe iterator must be bound to this object's child list before SafeIterAt results are
    // assigned to it.
    m_kCurrentNodeSafeIter.SetList(&m_kChildObjectsList);
    m_kNinePatch = CGUINinePatch();
    SetXMLTag(XMLTAG_WHEELCONTAINER);
    // With no children yet this iterator has no node; AddObject replaces it with the first child.
    m_kCurrentNodeSafeIter = SafeIterAt(0);
}

void CGUIWheelContainer::DeInit(bool bFreeImage)
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // The manager is asked for a timer and a resource manager before either is used, so teardown
    // still works where they are absent.
    if (rkManager.HasTimer())
    {
        rkManager.GetTimer().RemoveAnimationCallback(this);
    }
    // The current child iterator goes back to the first child, or to no node when the list is
    // empty.
    m_kCurrentNodeSafeIter = SafeIterAt(0);
    if (bFreeImage)
    {
        // The ID goes with its request, so that nothing can free it twice.
        const ImageResource_t eImage = m_eBGImage;
        m_eBGImage = DUMMY_IMAGE;
        if (rkManager.HasResourceManager())
        {
            Resources().FreeImageResource(eImage);
        }
    }
}

CGUIWheelContainer& CGUIWheelContainer::operator=(const CGUIWheelContainer& rkOther)
{
    if (this == &rkOther)
    {
        return *this;
    }
    m_uiCurrentNodeIndex = rkOther.m_uiCurrentNodeIndex;
    m_vCurrentScrollPosX = rkOther.m_vCurrentScrollPosX;
    m_vCurrentScrollPosY = rkOther.m_vCurrentScrollPosY;
    m_vTargetPos = rkOther.m_vTargetPos;
    m_iAniStartNodeIndex = rkOther.m_iAniStartNodeIndex;
    m_iAniStartNodeCycle = rkOther.m_iAniStartNodeCycle;
    m_vAniStartScrollPos = rkOther.m_vAniStartScrollPos;
    m_iAniTargetNodeIndex = rkOther.m_iAniTargetNodeIndex;
    m_iAniTargetNodeCycle = rkOther.m_iAniTargetNodeCycle;
    m_vAniTargetScrollPos = rkOther.m_vAniTargetScrollPos;
    m_bCyclic = rkOther.m_bCyclic;
    m_uiDragTimeStamp = rkOther.m_uiDragTimeStamp;
    m_uiDragStarted = rkOther.m_uiDragStarted;
    m_kDragStart = rkOther.m_kDragStart;
    m_vDistance = rkOther.m_vDistance;
    // The image goes through SetBGImage, so m_eBGImage changes only through the held-image
    // replacement.
    SetBGImage(rkOther.m_eBGImage);
    m_eDirection = rkOther.m_eDirection;
    m_eEasingType = rkOther.m_eEasingType;
    m_vEasingDuration = rkOther.m_vEasingDuration;
    m_kNinePatch = rkOther.m_kNinePatch;
    m_vTargetSnappingPos = rkOther.m_vTargetSnappingPos;
    m_vMinimumDragDistance = rkOther.m_vMinimumDragDistance;
    m_vSwipeDistance = rkOther.m_vSwipeDistance;
    m_vScrollPos = rkOther.m_vScrollPos;
    m_bCenterChildren = rkOther.m_bCenterChildren;
    // The index names a child of this container from now on; one that it
    // does not have is brought into range as a streamed one is.
    m_kCurrentNodeSafeIter = SafeIterAt(m_uiCurrentNodeIndex);
    // An index at or beyond this container's child count gives a null node; AdaptWheel then wraps
    // it modulo the count and snaps the row.
    if (m_kCurrentNodeSafeIter.GetNode() == nullptr && GetNumberOfChildren() != 0)
    {
        AdaptWheel();
    }
    else
    {
        AdjustNodesPosition();
    }
    return *this;
}

// --- streaming ---------------------------------------------------------------------------------

void CGUIWheelContainer::ReadFromStream()
{
    // DeInit(false) removes any animation callback and resets the current child but keeps the
    // background image, which SetBGImage below replaces.
    DeInit(false);
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const unsigned int uiVersion =
        ReadStreamingHeader(GUIWHEELCONTAINER_CLASS_VERSION, GUIWHEELCONTAINER_CLASS_MIN_VERSION);
    CGUICompositeObject::ReadFromStream();
    // The fields go to locals first: a stream that ends halfway leaves the
    // settings and the request on the background image as they were.
    rkReader.DeleteCommentTag(XMLTAG_WHEELCONTAINER);
    const unsigned int uiDirection = rkReader.ReadUInt(XMLTAG_ORIENTATION);
    const bool bCyclic = rkReader.ReadBool(XMLTAG_CYCLIC);
    const float vSnapping = rkReader.ReadFloat(XMLTAG_SNAPPINGPOSITION);
    float vMinimumDragDistance = m_vMinimumDragDistance;
    float vSwipeDistance = m_vSwipeDistance;
    // Version 1 streams carry no drag and swipe distances; the values already set stay.
    if (uiVersion > 1)
    {
        vMinimumDragDistance = rkReader.ReadFloat(XMLTAG_MINIMUMDRAGDISTANCE);
        vSwipeDistance = rkReader.ReadFloat(XMLTAG_SWIPEDISTANCE);
    }
    const unsigned int uiCurrentIndex = rkReader.ReadUInt(XMLTAG_CURRENTINDEX);
    const bool bCenterChildren = rkReader.ReadBool(XMLTAG_CENTERCHILDREN);
    const ImageResource_t eImage = rkReader.ReadImageID(XMLTAG_BACKGROUNDIMAGEID);
    CGUINinePatch kNinePatch;
    kNinePatch.ReadFromStream();
    const int iEasingType = rkReader.ReadInt(XMLTAG_EASINGTYPE);
    const int iEasingDuration = rkReader.ReadInt(XMLTAG_EASINGDURATION);
    rkReader.DeleteCommentTag(Zov_String("/") + XMLTAG_WHEELCONTAINER);

    SetBGImage(eImage);
    // Only the low byte of the stored orientation is taken, as with the easing type below.
    m_eDirection = static_cast<CGUICommonEnums::Orientation_t>(uiDirection & 0xFFu);
    m_bCyclic = bCyclic;
    m_vTargetSnappingPos = vSnapping;
    m_vMinimumDragDistance = vMinimumDragDistance;
    m_vSwipeDistance = vSwipeDistance;
    m_uiCurrentNodeIndex = uiCurrentIndex;
    m_bCenterChildren = bCenterChildren;
    m_kNinePatch = kNinePatch;
    SetEasing(static_cast<CGUIEasing::EasingType_t>(static_cast<unsigned char>(iEasingType & 0xFF)),
              static_cast<float>(iEasingDuration));
    // Wraps the streamed index onto a child, places it at the snapping position and lays out the
    // row.
    AdaptWheel();
}

void CGUIWheelContainer::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // Always written at the current class version, so the two distances that version 1 lacked are
    // written too.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_WHEELCONTAINER, GUIWHEELCONTAINER_CLASS_VERSION);
    CGUICompositeObject::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_WHEELCONTAINER);
    rkWriter.WriteUInt(m_eDirection, XMLTAG_ORIENTATION);
    rkWriter.WriteBool(m_bCyclic, XMLTAG_CYCLIC);
    rkWriter.WriteFloat(m_vTargetSnappingPos, XMLTAG_SNAPPINGPOSITION);
    rkWriter.WriteFloat(m_vMinimumDragDistance, XMLTAG_MINIMUMDRAGDISTANCE);
    rkWriter.WriteFloat(m_vSwipeDistance, XMLTAG_SWIPEDISTANCE);
    rkWriter.WriteUInt(m_uiCurrentNodeIndex, XMLTAG_CURRENTINDEX);
    rkWriter.WriteBool(m_bCenterChildren, XMLTAG_CENTERCHILDREN);
    rkWriter.WriteImageID(m_eBGImage, XMLTAG_BACKGROUNDIMAGEID);
    m_kNinePatch.WriteToStream();
    rkWriter.WriteInt(m_eEasingType, XMLTAG_EASINGTYPE);
    // SetEasing keeps the duration within the int range.
    rkWriter.WriteInt(static_cast<int>(m_vEasingDuration), XMLTAG_EASINGDURATION);
    rkWriter.WriteCommentTag(Zov_String("/") + XMLTAG_WHEELCONTAINER);
    WriteStreamingFooter(bWriteClassID);
}

// --- settings ----------------------------------------------------------------------------------

void CGUIWheelContainer::SetCyclic(bool bCyclic)
{
    if (bCyclic == m_bCyclic)
    {
        return;
    }
    // Wrapping changes which child a stored position maps to, so current child and offset are
    // derived again from m_vScrollPos.
    m_bCyclic = bCyclic;
    AdjustCurrentScrollPosAndNode();
}

void CGUIWheelContainer::SetDirection(const CGUICommonEnums::Orientation_t& eDirection)
{
    if (eDirection == m_eDirection)
    {
        return;
    }
    m_eDirection = eDirection;
    // Changing the axis changes every extent along the row, so the row is rebuilt around the
    // current child.
    AdaptWheel();
}

void CGUIWheelContainer::SetTargetSnappingPosition(const float& vPosition)
{
    if (vPosition == m_vTargetSnappingPos)
    {
        return;
    }
    m_vTargetSnappingPos = vPosition;
    AdaptWheel();
}

void CGUIWheelContainer::SetCenterChildren(const bool& bCenterChildren)
{
    if (bCenterChildren == m_bCenterChildren)
    {
        return;
    }
    m_bCenterChildren = bCenterChildren;
    AdaptWheel();
}

void CGUIWheelContainer::SetBGImage(const ImageResource_t& eImage)
{
    if (eImage == m_eBGImage)
    {
        return;
    }
    // m_eBGImage is changed only through NGUIHeldImages::Replace.
    NGUIHeldImages::Replace({&m_eBGImage}, {eImage});
    InvalidateArea();
}

void CGUIWheelContainer::SetNinePatch(const CGUINinePatch& kNinePatch)
{
    m_kNinePatch = kNinePatch;
    InvalidateArea();
}

void CGUIWheelContainer::SetEasing(const CGUIEasing::EasingType_t& eType, const float& vEasingTime)
{
    m_eEasingType = eType;
    // Written as an int: a duration outside the int range would make the
    // conversion undefined.
    const float vLimit = 1.0e9f;
    // vEasingTime == vEasingTime is false only for NaN, which becomes 0; anything else is clamped
    // to plus or minus 1e9, so 5e9 is stored as 1e9.
    m_vEasingDuration = vEasingTime == vEasingTime ? std::fmax(-vLimit, std::fmin(vLimit, vEasingTime)) : 0.0f;
}

void CGUIWheelContainer::GetEasing(CGUIEasing::EasingType_t& reType, float& rvEasingTime) const
{
    reType = m_eEasingType;
    rvEasingTime = m_vEasingDuration;
}

void CGUIWheelContainer::SetWidth(const float& vWidth)
{
    CGUICompositeObject::SetWidth(vWidth);
    // The extents along the row and the centring across it depend on the container's size, so the
    // row is rebuilt.
    AdaptWheel();
}

void CGUIWheelContainer::SetHeight(const float& vHeight)
{
    CGUICompositeObject::SetHeight(vHeight);
    AdaptWheel();
}

// --- children ----------------------------------------------------------------------------------

bool CGUIWheelContainer::AddObject(CGUIObject* pkObject)
{
    const bool bAdded = CGUICompositeObject::AddObject(pkObject);
    // The first child added becomes current; a later insertion can shift the current child's place
    // in the list, so its index is recounted.
    if (m_kCurrentNodeSafeIter.GetNode() == nullptr)
    {
        SetCurrentNodeSafeIter(m_kChildObjectsList.GetBeginSafe());
    }
    else
    {
        m_uiCurrentNodeIndex = GetNodeIndexFromIter(m_kCurrentNodeSafeIter);
    }
    AdjustNodesPosition();
    return bAdded;
}

void CGUIWheelContainer::RemoveObject(CGUIObject* pkObject)
{
    CGUICompositeObject::RemoveObject(pkObject);
    // With no children left there is nothing to lay out or select.
    if (GetNumberOfChildren() == 0)
    {
        return;
    }
    // A removed current child has left its iterator null.
    CGUILifeWatch kWatch(LifeWatch());
    // The existing current child is passed back in so that its index is recounted after the
    // removal shifted it.
    SetCurrentNodeSafeIter(m_kCurrentNodeSafeIter.GetNode() != nullptr ? m_kCurrentNodeSafeIter
                                                                          : m_kChildObjectsList.GetBeginSafe());
    if (kWatch.Gone())
    {
        return;
    }
    AdjustNodesPosition();
}

// --- current child -----------------------------------------------------------------------------

CGUIWheelContainer::SafeIterator CGUIWheelContainer::SafeIterAt(unsigned int uiIndex)
{
    // Walks uiIndex steps from the first child; an index at or beyond the count yields an iterator
    // with no node.
    ListNode<CGUIObject*>* pkNode = m_kChildObjectsList.GetBegin().GetNode();
    for (unsigned int i = 0; pkNode != nullptr && i < uiIndex; ++i)
    {
        pkNode = pkNode->m_pkNext;
    }
    return SafeIterator(&m_kChildObjectsList, pkNode);
}

// Counts from the first child; a null iterator gives 0 and a node not in the list gives the child
// count.
unsigned int CGUIWheelContainer::GetNodeIndexFromIter(const Iterator& kNodeIter) const
{
    if (kNodeIter.GetNode() == nullptr)
    {
        return 0;
    }
    unsigned int uiIndex = 0;
    for (ListNode<CGUIObject*>* pkNode = m_kChildObjectsList.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext, ++uiIndex)
    {
        if (pkNode == kNodeIter.GetNode())
        {
            return uiIndex;
        }
    }
    return uiIndex;
}

void CGUIWheelContainer::SetCurrentNode(unsigned int uiNodeIndex)
{
    // Also applies when the current iterator has lost its node, even for an unchanged index.
    if (m_kCurrentNodeSafeIter.GetNode() == nullptr || uiNodeIndex != m_uiCurrentNodeIndex)
    {
        SetCurrentNodeSafeIter(SafeIterAt(uiNodeIndex));
    }
}

void CGUIWheelContainer::SetCurrentNodeSafeIter(const SafeIterator& kNodeSafeIter)
{
    // A null iterator leaves the current child as it is.
    if (kNodeSafeIter.GetNode() == nullptr)
    {
        return;
    }
    const unsigned int uiIndex = GetNodeIndexFromIter(kNodeSafeIter);
    // A node not found in the list resets to the first child without a report.
    if (uiIndex >= GetNumberOfChildren())
    {
        m_uiCurrentNodeIndex = 0;
        m_kCurrentNodeSafeIter = m_kChildObjectsList.GetBeginSafe();
        return;
    }
    // Same node at the same index: nothing changes and nothing is reported.
    if (uiIndex == m_uiCurrentNodeIndex && kNodeSafeIter.GetNode() == m_kCurrentNodeSafeIter.GetNode())
    {
        return;
    }
    m_uiCurrentNodeIndex = uiIndex;
    m_kCurrentNodeSafeIter = kNodeSafeIter;
    // While the row scrolls, the index is reported once the animation stops.
    if (!IsScrolling())
    {
        ReportCurrentIndex();
    }
}

void CGUIWheelContainer::ReportCurrentIndex()
{
    // The value sent is the index; nothing is sent without a connector or without a current child.
    if (m_pkDataPoolConnector != nullptr && m_kCurrentNodeSafeIter.GetNode() != nullptr)
    {
        m_pkDataPoolConnector->NotifyObservers(CGUIValue(m_uiCurrentNodeIndex), this, 0, 0);
    }
}

// Steps forward; stepping past the last child returns the first and sets rbWrapped, which
// AdjustNodesPosition uses to keep a non-cyclic row in order.
CGUIWheelContainer::Iterator CGUIWheelContainer::GetNextNodeCyclic(Iterator kIter, bool& rbWrapped) const
{
    rbWrapped = false;
    if (kIter.GetNode() == nullptr)
    {
        return kIter;
    }
    ++kIter;
    if (kIter.GetNode() == nullptr)
    {
        rbWrapped = true;
        return m_kChildObjectsList.GetBegin();
    }
    return kIter;
}

// Steps back; stepping before the first child returns GetEnd, the node the loops below treat as
// the last child.
CGUIWheelContainer::Iterator CGUIWheelContainer::GetPreviousNodeCyclic(Iterator kIter) const
{
    if (kIter.GetNode() == nullptr)
    {
        return kIter;
    }
    --kIter;
    return kIter.GetNode() != nullptr ? kIter : m_kChildObjectsList.GetEnd();
}

float CGUIWheelContainer::GetCurrentScrollPosForCurrentDirection() const
{
    return IsHorizontal() ? m_vCurrentScrollPosX : m_vCurrentScrollPosY;
}

void CGUIWheelContainer::SetCurrentScrollPosForCurrentDirection(float vCurrentScrollPos)
{
    if (IsHorizontal())
    {
        m_vCurrentScrollPosX = vCurrentScrollPos;
    }
    else
    {
        m_vCurrentScrollPosY = vCurrentScrollPos;
    }
}

// --- the position line -------------------------------------------------------------------------

float CGUIWheelContainer::SizeOf(const CGUIObject* pkChild) const
{
    // Extent of a child along the row: its width when horizontal, else its height.
    return IsHorizontal() ? pkChild->GetWidth() : pkChild->GetHeight();
}

// Sum of all children's extents along the row, 0 without children; this is the length of one turn.
float CGUIWheelContainer::GetTotalSize() const
{
    float vTotal = 0.0f;
    for (ListNode<CGUIObject*>* pkNode = m_kChildObjectsList.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        vTotal += SizeOf(pkNode->m_tValue);
    }
    return vTotal;
}

// Inverse of GetPositionForNodeIndex: finds the child whose leading edge lies at the smallest
// offset that is not negative, the turn it belongs to and that offset. With three children of 100:
// -150 gives index 2, cycle 0, offset 50; 150 gives index 2, cycle -1, offset 50; -300 gives index
// 0, cycle 1, offset 0.
void CGUIWheelContainer::GetNodeIndexForPosition(const float& vOffset, int& riIndex, int& riCycle,
                                                 float& rvScrollPos) const
{
    const int iCount = static_cast<int>(GetNumberOfChildren());
    // A NaN or infinite position counts as 0.
    float p = std::isfinite(vOffset) ? vOffset : 0.0f;
    riIndex = 0;
    riCycle = 0;
    if (iCount == 0)
    {
        rvScrollPos = p;
        return;
    }
    const float vTotal = GetTotalSize();
    // One turn of wrapping toward zero; the returned triple describes the reduced position, which
    // is the same place only on a cyclic row.
    if (p < -vTotal)
    {
        p += vTotal;
    }
    if (p > vTotal)
    {
        p -= vTotal;
    }
    int k = 0;
    if (p < 0.0f)
    {
        // Forward from the first child until the leading edge is reached.
        for (ListNode<CGUIObject*>* pkNode = m_kChildObjectsList.GetBegin().GetNode(); pkNode != nullptr;
             pkNode = pkNode->m_pkNext)
        {
            // k names the child after the one just passed; passing the last child starts the next
            // turn at index 0.
            if (++k == iCount)
            {
                k = 0;
                ++riCycle;
            }
            p += SizeOf(pkNode->m_tValue);
            if (p >= 0.0f)
            {
                break;
            }
        }
    }
    else
    {
        // Backward from the last child, one turn back when passing the front.
        for (ListNode<CGUIObject*>* pkNode = m_kChildObjectsList.GetEnd().GetNode(); pkNode != nullptr;
             pkNode = pkNode->m_pkPrevious)
        {
            const float vSize = SizeOf(pkNode->m_tValue);
            // Stops as soon as stepping back over this child would make the offset negative.
            if (p - vSize < 0.0f)
            {
                break;
            }
            if (--k < 0)
            {
                k += iCount;
                --riCycle;
            }
            p -= vSize;
        }
    }
    riIndex = k;
    rvScrollPos = p;
}

// Position of the first child's leading edge when child iIndex of turn iCycle has its leading edge
// at vScrollPos: vScrollPos minus the extents before that child minus iCycle turns. With three
// children of 100, (2, 0, 50) gives -150 and (0, 1, 0) gives -300.
float CGUIWheelContainer::GetPositionForNodeIndex(const int& iIndex, const int& iCycle, const float& vScrollPos) const
{
    const int iCount = static_cast<int>(GetNumberOfChildren());
    if (iCount == 0)
    {
        return vScrollPos;
    }
    // An index up to one count out of range on either side is wrapped once, so -1 names the last
    // child.
    long long llIndex = iIndex;
    if (llIndex < 0)
    {
        llIndex += iCount;
    }
    if (llIndex >= iCount)
    {
        llIndex -= iCount;
    }
    float vBefore = 0.0f;
    long long i = 0;
    for (ListNode<CGUIObject*>* pkNode = m_kChildObjectsList.GetBegin().GetNode(); pkNode != nullptr && i < llIndex;
         pkNode = pkNode->m_pkNext, ++i)
    {
        vBefore += SizeOf(pkNode->m_tValue);
    }
    return vScrollPos - vBefore - static_cast<float>(iCycle) * GetTotalSize();
}

// Turns a first-child position into a current child and its offset, then lays out the row; drags,
// animation ticks and SetCyclic all arrive here.
void CGUIWheelContainer::TakePosition(float vPosition)
{
    int iIndex = 0;
    int iCycle = 0;
    float vOffset = 0.0f;
    GetNodeIndexForPosition(vPosition, iIndex, iCycle, vOffset);
    // On a cyclic row every turn maps to a child; on a non-cyclic one only turn 0 does.
    if (m_bCyclic || iCycle == 0)
    {
        // SetCurrentNode may notify observers that destroy this object; the watch tells whether it
        // is still alive.
        CGUILifeWatch kWatch(LifeWatch());
        SetCurrentNode(static_cast<unsigned int>(iIndex));
        if (kWatch.Gone())
        {
            return;
        }
    }
    else
    {
        // Beyond an end of a non-cyclic row (an easing that overshoots): the
        // end child stays current, its offset where the position puts it.
        vOffset = vPosition - GetPositionForNodeIndex(static_cast<int>(m_uiCurrentNodeIndex), 0, 0.0f);
    }
    SetCurrentScrollPosForCurrentDirection(vOffset);
    AdjustNodesPosition();
}

void CGUIWheelContainer::SetScrollPosition(const float& vScrollPosition)
{
    // Kept as the stored position that SetCyclic and later drag steps continue from.
    m_vScrollPos = vScrollPosition;
    TakePosition(vScrollPosition);
}

void CGUIWheelContainer::AdjustCurrentScrollPosAndNode()
{
    TakePosition(m_vScrollPos);
}

void CGUIWheelContainer::AdaptWheel()
{
    // Rebuilds the row around the current child: both offsets cleared, index wrapped, the child
    // placed at the snapping position and m_vScrollPos set to match.
    m_vCurrentScrollPosX = 0.0f;
    m_vCurrentScrollPosY = 0.0f;
    const unsigned int uiCount = GetNumberOfChildren();
    if (uiCount != 0)
    {
        // Any index of a file lands on a child.
        m_uiCurrentNodeIndex %= uiCount;
    }
    m_kCurrentNodeSafeIter = SafeIterAt(m_uiCurrentNodeIndex);
    m_vScrollPos = GetPositionForNodeIndex(static_cast<int>(m_uiCurrentNodeIndex), 0, m_vTargetSnappingPos);
    SetCurrentScrollPosForCurrentDirection(m_vTargetSnappingPos);
    AdjustNodesPosition();
}

// Places the children along the row starting with the current child at the current offset, each
// after the previous by its extent, and centres them across the row when asked.
void CGUIWheelContainer::AdjustNodesPosition()
{
    const unsigned int uiCount = GetNumberOfChildren();
    if (uiCount == 0)
    {
        return;
    }
    const bool bHorizontal = IsHorizontal();
    float vX = 0.0f;
    float vY = 0.0f;
    Iterator kIter(m_kCurrentNodeSafeIter.GetNode());
    if (kIter.GetNode() == nullptr)
    {
        GUILOG(GUI_TRACE_ERROR, cpcIterOutOfRange);
    }
    else
    {
        // A positive offset leaves a gap before the current child; except before the first child
        // of a non-cyclic row, layout starts one child earlier at minus that child's extent.
        if (!(!m_bCyclic && m_uiCurrentNodeIndex == 0) && (m_vCurrentScrollPosX > 0.0f || m_vCurrentScrollPosY > 0.0f))
        {
            // The gap before the current child shows the child before it.
            kIter = GetPreviousNodeCyclic(kIter);
            const float vSize = SizeOf(*kIter);
            (bHorizontal ? vX : vY) = -vSize;
        }
        const float vTotal = GetTotalSize();
        // One placement per child, so wrapping round never places a child twice.
        for (unsigned int i = 0; i < uiCount; ++i)
        {
            if (kIter.GetNode() == nullptr)
            {
                GUILOG(GUI_TRACE_ERROR, cpcIterOutOfRange);
                break;
            }
            CGUIObject* pkChild = *kIter;
            // Both offsets are added; AdaptWheel clears both, and later updates set only the one
            // for the current axis.
            pkChild->SetRelXPos(m_vCurrentScrollPosX + vX);
            pkChild->SetRelYPos(m_vCurrentScrollPosY + vY);
            if (m_bCenterChildren)
            {
                if (bHorizontal)
                {
                    pkChild->SetRelYPos((m_vHeight - pkChild->GetHeight()) * 0.5f);
                }
                else
                {
                    pkChild->SetRelXPos((m_vWidth - pkChild->GetWidth()) * 0.5f);
                }
            }
            (bHorizontal ? vX : vY) += SizeOf(pkChild);
            // With three children of 100 and child 1 current at offset 0: child 1 at 0, child 2 at
            // 100, then child 0 at 200 on a cyclic row but at -100 on a non-cyclic one.
            bool bWrapped = false;
            kIter = GetNextNodeCyclic(kIter, bWrapped);
            if (bWrapped && !m_bCyclic)
            {
                // A non-cyclic row keeps its order: the children before the
                // start child lie before it.
                (bHorizontal ? vX : vY) -= vTotal;
            }
        }
    }
    InvalidateArea();
}

// --- scrolling ---------------------------------------------------------------------------------

void CGUIWheelContainer::StartScrollingAnimation()
{
    CGUITimer& rkTimer = CGUIComponentManager::GetInstance().GetTimer();
    // The timestamp is the time origin DoAnimate measures from; a callback already running is not
    // added again.
    m_uiDragTimeStamp = rkTimer.GetTime();
    if (!rkTimer.IsAnimating(this))
    {
        rkTimer.AddAnimationCallback(ANIMATION_INTERVAL, this);
    }
}

void CGUIWheelContainer::StopScrollingAnimation()
{
    // With no animation running, SetCurrentNodeSafeIter has already reported directly, so nothing
    // is reported here.
    if (!IsScrolling())
    {
        return;
    }
    CGUIComponentManager::GetInstance().GetTimer().RemoveAnimationCallback(this);
    // The changes of the current child while the row scrolled went
    // unreported: the child the animation leaves current is reported now.
    ReportCurrentIndex();
}

// Jumps without animation: the child becomes current at the snapping position and any running
// animation is stopped; an index beyond the children only stops the animation.
void CGUIWheelContainer::ScrollTo(unsigned int uiNodeIndex)
{
    if (m_kCurrentNodeSafeIter.GetNode() != nullptr && uiNodeIndex == GetCurrentIndex())
    {
        return;
    }
    if (uiNodeIndex < GetNumberOfChildren())
    {
        // Changed while the animation still runs, the index is reported once
        // by its end below.
        CGUILifeWatch kWatch(LifeWatch());
        SetCurrentNode(uiNodeIndex);
        if (kWatch.Gone())
        {
            return;
        }
        SetCurrentScrollPosForCurrentDirection(m_vTargetSnappingPos);
        AdjustNodesPosition();
    }
    // Between SetCurrentNode and this stop, the index is reported at most once.
    StopScrollingAnimation();
}

// Sets up an animation from the current child and offset to the given child at the snapping
// position; DoAnimate carries it out.
void CGUIWheelContainer::ScrollToAnimated(unsigned int uiNodeIndex)
{
    const unsigned int uiCount = GetNumberOfChildren();
    if (uiCount == 0 || uiNodeIndex >= uiCount)
    {
        return;
    }
    // Nothing to do when the child rests at the snapping position already;
    // a row still on its way there is taken to it.
    if (uiNodeIndex == m_uiCurrentNodeIndex && m_kCurrentNodeSafeIter.GetNode() != nullptr && !IsScrolling() &&
        GetCurrentScrollPosForCurrentDirection() == m_vTargetSnappingPos)
    {
        return;
    }
    // Half of one turn, a turn being the total extent of all children.
    const float vHalf = GetTotalSize() * 0.5f;
    m_iAniStartNodeIndex = static_cast<int>(m_uiCurrentNodeIndex);
    m_iAniStartNodeCycle = 0;
    m_vAniStartScrollPos = GetCurrentScrollPosForCurrentDirection();
    float vBegin = GetPositionForNodeIndex(m_iAniStartNodeIndex, 0, m_vAniStartScrollPos);
    // A begin below minus half a turn is raised by one turn and recorded as cycle -1, for which
    // GetPositionForNodeIndex yields the same raised value.
    if (vBegin < -vHalf)
    {
        // The same place one turn back: the child lies a turn before.
        vBegin += 2.0f * vHalf;
        m_iAniStartNodeCycle = -1;
    }
    float vDistance = GetPositionForNodeIndex(static_cast<int>(uiNodeIndex), 0, m_vTargetSnappingPos) - vBegin;
    // With five children of 100, going from child 0 to child 4 at snapping position 0: the
    // distance -400 exceeds half a turn (250) and becomes 100, so child 4 comes in from before
    // child 0 as index 4 of turn -1 at offset 0.
    if (m_bCyclic && std::fabs(vDistance) > vHalf)
    {
        // The shorter way round.
        vDistance += vDistance <= 0.0f ? 2.0f * vHalf : -2.0f * vHalf;
    }
    GetNodeIndexForPosition(vBegin + vDistance, m_iAniTargetNodeIndex, m_iAniTargetNodeCycle, m_vAniTargetScrollPos);
    // A non-cyclic row has only turn 0.
    if (!m_bCyclic)
    {
        m_iAniStartNodeCycle = 0;
        m_iAniTargetNodeCycle = 0;
    }
    StartScrollingAnimation();
}

void CGUIWheelContainer::DoAnimate(const float&)
{
    if (GetNumberOfChildren() == 0)
    {
        CGUIComponentManager::GetInstance().GetTimer().RemoveAnimationCallback(this);
        return;
    }
    // Unsigned subtraction keeps the elapsed time right across a wraparound of the timer value.
    const unsigned int uiElapsed = Now() - m_uiDragTimeStamp;
    // Begin and end are recomputed on each tick from the stored triples, so they follow changes of
    // the children's extents while the animation runs.
    const float vBegin = GetPositionForNodeIndex(m_iAniStartNodeIndex, m_iAniStartNodeCycle, m_vAniStartScrollPos);
    const float vEnd = GetPositionForNodeIndex(m_iAniTargetNodeIndex, m_iAniTargetNodeCycle, m_vAniTargetScrollPos);
    // SetEasing and the stream keep the duration within the int range.
    if (static_cast<long long>(m_vEasingDuration) < static_cast<long long>(uiElapsed))
    {
        // The last step rests the row exactly on its target, whatever the
        // curve left it at.
        SetScrollPosition(vEnd);
        StopScrollingAnimation();
        return;
    }
    CGUIEasing kEasing;
    // Ease receives the elapsed time, the begin, the change and the duration; the result goes
    // through SetScrollPosition so that the current child follows the row.
    SetScrollPosition(kEasing.Ease(m_eEasingType, static_cast<float>(uiElapsed), vBegin, vEnd - vBegin,
                                   m_vEasingDuration));
}

void CGUIWheelContainer::GetAnimationStart(int& riIndex, int& riCycle, float& rvOffset) const
{
    riIndex = m_iAniStartNodeIndex;
    riCycle = m_iAniStartNodeCycle;
    rvOffset = m_vAniStartScrollPos;
}

void CGUIWheelContainer::GetAnimationTarget(int& riIndex, int& riCycle, float& rvOffset) const
{
    riIndex = m_iAniTargetNodeIndex;
    riCycle = m_iAniTargetNodeCycle;
    rvOffset = m_vAniTargetScrollPos;
}

// --- input -------------------------------------------------------------------------------------

bool CGUIWheelContainer::DoButtonDown(const float& vAbsX, const float& vAbsY)
{
    // Without children the press is not taken.
    if (GetNumberOfChildren() == 0)
    {
        return false;
    }
    if (IsScrolling())
    {
        // The animation jumps to its end; its child is reported as it stops.
        SetCurrentNode(static_cast<unsigned int>(m_iAniTargetNodeIndex));
        SetCurrentScrollPosForCurrentDirection(m_vTargetSnappingPos);
        AdjustNodesPosition();
        // Stopping reports to observers, which may destroy this object; the press still counts as
        // taken.
        CGUILifeWatch kWatch(LifeWatch());
        StopScrollingAnimation();
        if (kWatch.Gone())
        {
            return true;
        }
    }
    // Press point and time feed DoDrag's minimum-distance check; the distance and the drag flag
    // are cleared for DoDragEnd.
    m_kDragStart = CGUIPoint(vAbsX, vAbsY);
    m_uiDragStarted = Now();
    m_vDistance = 0.0f;
    m_bDraggedSincePress = false;
    // The drag continues from the position that puts the current child at the snapping position.
    m_vScrollPos = GetPositionForNodeIndex(static_cast<int>(m_uiCurrentNodeIndex), 0, m_vTargetSnappingPos);
    return true;
}

bool CGUIWheelContainer::DoDrag(const float& vDeltaX, const float& vDeltaY, const float& vAbsX, const float& vAbsY)
{
    if (GetNumberOfChildren() == 0)
    {
        return false;
    }
    const bool bHorizontal = IsHorizontal();
    // Measured from the press point: until the pointer is the minimum drag distance away, drag
    // steps are ignored and their deltas never move the row.
    const float vFromPress = bHorizontal ? m_kDragStart.m_vX - vAbsX : m_kDragStart.m_vY - vAbsY;
    if (std::fabs(vFromPress) < m_vMinimumDragDistance)
    {
        return false;
    }
    m_uiDragTimeStamp = Now();
    const float vDelta = bHorizontal ? vDeltaX : vDeltaY;
    m_vScrollPos += vDelta;
    m_vDistance += vDelta;
    m_bDraggedSincePress = true;
    const float vTotal = GetTotalSize();
    if (!m_bCyclic)
    {
        // The position stays between the one with the last child at the snapping position and the
        // one with the first child there; with three children of 100 and snapping position 0, from
        // -200 to 0.
        const float vLowest = SizeOf(*m_kChildObjectsList.GetEnd()) - vTotal + m_vTargetSnappingPos;
        m_vScrollPos = std::fmin(std::fmax(m_vScrollPos, vLowest), m_vTargetSnappingPos);
    }
    else
    {
        // A cyclic position is kept within one turn either way by a single step.
        if (m_vScrollPos < -vTotal)
        {
            m_vScrollPos += vTotal;
        }
        if (m_vScrollPos > vTotal)
        {
            m_vScrollPos -= vTotal;
        }
    }
    AdjustCurrentScrollPosAndNode();
    return true;
}

bool CGUIWheelContainer::DoDragEnd(const float&, const float&)
{
    const bool bDragged = m_bDraggedSincePress;
    m_bDraggedSincePress = false;
    const unsigned int uiCount = GetNumberOfChildren();
    // A release without a drag step (a tap, or a press that never left the
    // minimum drag distance) keeps the current child.
    if (uiCount == 0 || !bDragged || m_kCurrentNodeSafeIter.GetNode() == nullptr)
    {
        return true;
    }
    // The start triple is the row as it rests now; the target begins as the child whose leading
    // edge lies at the smallest non-negative offset, vDiff being that offset past the snapping
    // position.
    m_iAniStartNodeIndex = static_cast<int>(m_uiCurrentNodeIndex);
    m_iAniStartNodeCycle = 0;
    m_vAniStartScrollPos = GetCurrentScrollPosForCurrentDirection();
    const float vStart = GetPositionForNodeIndex(m_iAniStartNodeIndex, 0, m_vAniStartScrollPos);
    GetNodeIndexForPosition(vStart, m_iAniTargetNodeIndex, m_iAniTargetNodeCycle, m_vAniTargetScrollPos);
    const float vDiff = m_vAniTargetScrollPos - m_vTargetSnappingPos;
    const float vSize = SizeOf(*m_kCurrentNodeSafeIter);
    m_vAniTargetScrollPos = m_vTargetSnappingPos;
    // Moving toward higher positions, the child before is chosen once vDiff exceeds the swipe
    // distance; otherwise, once no more than the swipe distance of the current child's extent is
    // left beyond vDiff. With extents 100, snapping position 0 and swipe distance 30: a positive
    // drag with vDiff 40 steps back; a negative one steps back with vDiff 80 (20 left), but not
    // with vDiff 50.
    const bool bStepBack = m_vDistance > 0.0f ? vDiff > m_vSwipeDistance : vSize - vDiff <= m_vSwipeDistance;
    if (bStepBack)
    {
        if (m_iAniTargetNodeIndex > 0)
        {
            --m_iAniTargetNodeIndex;
        }
        else if (m_bCyclic)
        {
            m_iAniTargetNodeIndex = static_cast<int>(uiCount) - 1;
            --m_iAniTargetNodeCycle;
        }
        // A non-cyclic row has no child before its first.
    }
    if (!m_bCyclic)
    {
        m_iAniTargetNodeCycle = 0;
    }
    // The animation then eases from the start triple to the target child at the snapping position.
    StartScrollingAnimation();
    return true;
}

bool CGUIWheelContainer::SetValue(const CGUIValue& kValue)
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (rkManager.HasEventHandler())
    {
        // While this container or anything inside it is being dragged, the value is dropped but
        // still reported as taken.
        const CGUIObject* pkDragged = rkManager.GetEventHandler().GetDraggedObject();
        if (pkDragged != nullptr && (pkDragged == this || pkDragged->IsDescendantOf(this)))
        {
            return true;
        }
    }
    // A negative index turns into one beyond every child and is ignored.
    ScrollToAnimated(static_cast<unsigned int>(kValue.ToInt()));
    return true;
}

// --- drawing -----------------------------------------------------------------------------------

bool CGUIWheelContainer::DoDraw()
{
    // Drawn at the visible part's absolute place, the parent's absolute position plus the visible
    // relative offset, with the visible size and the object's alpha.
    const float vX = m_vXPosAbsParent + m_vXPosRelVisible;
    const float vY = m_vYPosAbsParent + m_vYPosRelVisible;
    CGUIComponentManager::GetInstance().GetGfxWrap().BlitImgNinePatch(
        m_eBGImage, CGUIRect(vX, vY, vX + m_vWidthVisible, vY + m_vHeightVisible), m_kNinePatch, m_ubAlpha);
    return false;
}
