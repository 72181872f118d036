/*
 * A container that shows its child objects as pages of its own size, side by side when horizontal
 * and stacked when vertical, and moves between them by dragging, by clicking the page indicators,
 * or by index through ScrollTo, ScrollToAnimated and SetValue. A position is the offset of the
 * first page along the direction: 0 shows page 0, and -i times the page size shows page i. Drags
 * move the pages at once through AdjustPosition, which also picks a target page and an easing
 * curve. The end of a drag or a scroll call starts a timer callback; DoAnimate eases toward the
 * target, and StopScrollingAnimation snaps to it and reports the index to the value observers. The
 * three image IDs are held as resource requests, taken and released through ReplaceImage and
 * DeInit.
 */
#include "GUIPageContainer.h"

#include <climits>
#include <cmath>

#include "GUIComponentManager.h"
#include "GUIEventHandler.h"
#include "GUIFactory.h"
#include "GUIResourceManager.h"
#include "GUIScrollView.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITimer.h"
#include "GUIValue.h"
#include "GfxWrap.h"

namespace
{
typedef CGUICommonEnums CE;

// The timer's clock, in the same unit as the easing durations and the drag time stamps;
// differences are taken in unsigned arithmetic.
unsigned int Now()
{
    return CGUIComponentManager::GetInstance().GetTimer().GetTime();
}

/// Requests the new image, then frees the held one, when they differ.
void ReplaceImage(ImageResource_t& reHeld, ImageResource_t eImage)
{
    // Equal IDs return early, so a request already held is neither released nor taken twice.
    if (reHeld == eImage)
    {
        return;
    }
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    rkResources.RequestImageResource(eImage);
    const ImageResource_t eOld = reHeld;
    reHeld = eImage;
    rkResources.FreeImageResource(eOld);
}

} // namespace

CGUIPageContainer::CGUIPageContainer() : CGUICompositeObject()
{
    // The default constructor sets a swipe distance of 0, while the parented constructor below
    // sets 60.
    InitMembers(0.0f);
    Init();
}

CGUIPageContainer::CGUIPageContainer(CGUICompositeObject* pkParent, const float& vX, const float& vY,
                                     const float& vWidth, const float& vHeight, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID)
{
    InitMembers(60.0f);
    Init();
}

CGUIPageContainer::CGUIPageContainer(const CGUIPageContainer& rkToBeCopied) : CGUICompositeObject()
{
    // The base is default-constructed, so the copy starts without the source's pages; operator=
    // then copies only the settings and the glide state.
    InitMembers(0.0f);
    Init();
    operator=(rkToBeCopied);
}

CGUIPageContainer& CGUIPageContainer::operator=(const CGUIPageContainer& rkSource)
{
    if (this == &rkSource)
    {
        return *this;
    }
    m_eDirection = rkSource.m_eDirection;
    m_bDragActive = rkSource.m_bDragActive;
    m_vMinimumDragDistance = rkSource.m_vMinimumDragDistance;
    m_vSwipeDistance = rkSource.m_vSwipeDistance;
    m_vOverShoot = rkSource.m_vOverShoot;
    // Through ReplaceImage, this object takes its own request for each of the source's images and
    // frees the image it held before.
    ReplaceImage(m_eBGImage, rkSource.m_eBGImage);
    m_kNinePatch = rkSource.m_kNinePatch;
    m_eIndicatorAlignment = rkSource.m_eIndicatorAlignment;
    ReplaceImage(m_ePageIndicatorInactive, rkSource.m_ePageIndicatorInactive);
    ReplaceImage(m_ePageIndicatorActive, rkSource.m_ePageIndicatorActive);
    m_vIndicatorWidth = rkSource.m_vIndicatorWidth;
    m_vIndicatorHeight = rkSource.m_vIndicatorHeight;
    m_bIndicatorsActive = rkSource.m_bIndicatorsActive;
    m_uiDragTimeStamp = rkSource.m_uiDragTimeStamp;
    m_uiDragStarted = rkSource.m_uiDragStarted;
    m_kDragStart = rkSource.m_kDragStart;
    m_eCurrentEasingType = rkSource.m_eCurrentEasingType;
    m_vCurrentEasingDuration = rkSource.m_vCurrentEasingDuration;
    m_eEasingTypeNormal = rkSource.m_eEasingTypeNormal;
    m_vEasingDurationNormal = rkSource.m_vEasingDurationNormal;
    m_eEasingTypeBounce = rkSource.m_eEasingTypeBounce;
    m_vEasingDurationBounce = rkSource.m_vEasingDurationBounce;
    m_uiCurrentIndex = rkSource.m_uiCurrentIndex;
    m_vMaxPosition = rkSource.m_vMaxPosition;
    m_vCurrentPosition = rkSource.m_vCurrentPosition;
    m_vTargetPosition = rkSource.m_vTargetPosition;
    // The source's page is not among this container's children: the page
    // is taken again by the index, once there is one.
    m_pkCurrentElement = m_uiCurrentIndex < GetNumberOfChildren() ? GetChild(m_uiCurrentIndex) : nullptr;
    return *this;
}

CGUIPageContainer::~CGUIPageContainer()
{
    // Releases the three image requests; the current page is only a pointer to a child and is not
    // deleted here.
    DeInit();
    m_pkCurrentElement = nullptr;
}

void CGUIPageContainer::InitMembers(float vSwipeDistance)
{
    m_eDirection = CE::OR_VERTICAL;
    m_bDragActive = true;
    m_vMinimumDragDistance = 0.0f;
    // The smallest drag past a page edge that flips to the neighbouring page; see
    // GetValidPosition.
    m_vSwipeDistance = vSwipeDistance;
    // How far past the first or the last page a drag may pull before it is clamped; see
    // AdjustPosition.
    m_vOverShoot = 100.0f;
    // DUMMY_IMAGE stands for no image held, so DeInit and the drawing code skip it.
    m_eBGImage = DUMMY_IMAGE;
    m_eIndicatorAlignment = CE::ALIGN_BOTTOM;
    m_ePageIndicatorInactive = DUMMY_IMAGE;
    m_ePageIndicatorActive = DUMMY_IMAGE;
    m_vIndicatorWidth = 0.0f;
    m_vIndicatorHeight = 0.0f;
    m_bIndicatorsActive = true;
    m_uiDragTimeStamp = 0;
    m_uiDragStarted = 0;
    m_kDragStart = CGUIPoint(0.0f, 0.0f);
    m_eCurrentEasingType = CGUIEasing::EASE_NONE;
    m_vCurrentEasingDuration = 0.0f;
    m_eEasingTypeNormal = CGUIEasing::EASE_OUT_EXPO;
    // Durations are in timer units: DoAnimate compares them with the time elapsed on the timer.
    m_vEasingDurationNormal = 1500.0f;
    m_eEasingTypeBounce = CGUIEasing::EASE_OUT_EXPO;
    m_vEasingDurationBounce = 1500.0f;
    m_pkCurrentElement = nullptr;
    m_uiCurrentIndex = 0;
    m_vMaxPosition = 0.0f;
    m_vCurrentPosition = 0.0f;
    m_vTargetPosition = 0.0f;
}

void CGUIPageContainer::Init()
{
    m_kNinePatch.Assign(0, 0, 0, 0);
    SetXMLTag(XMLTAG_PAGECONTAINER);
}

void CGUIPageContainer::DeInit()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    ImageResource_t* apeImages[3] = {&m_eBGImage, &m_ePageIndicatorActive, &m_ePageIndicatorInactive};
    for (ImageResource_t* peImage : apeImages)
    {
        // The component manager may no longer have a resource manager during teardown; the request
        // is then not released.
        if (*peImage != DUMMY_IMAGE && rkManager.HasResourceManager())
        {
            rkManager.GetResourceManager().FreeImageResource(*peImage);
        }
        // Freed IDs are forgotten: a later free or replacement must not
        // release another holder's request.
        *peImage = DUMMY_IMAGE;
    }
}

// --- settings ---------------------------------------------------------------------------------

void CGUIPageContainer::SetDirection(const CE::Orientation_t& eDirection)
{
    if (eDirection != m_eDirection)
    {
        m_eDirection = eDirection;
        // Pages are laid out again along the new axis, and the indicator rectangles with them.
        ArrangeChildren();
    }
}

void CGUIPageContainer::SetBGImage(const ImageResource_t& eBGImage)
{
    if (eBGImage != m_eBGImage)
    {
        ReplaceImage(m_eBGImage, eBGImage);
        InvalidateArea();
    }
}

void CGUIPageContainer::SetIndicatorAlignment(const CE::Alignment_t& eAlignment)
{
    if (eAlignment != m_eIndicatorAlignment)
    {
        m_eIndicatorAlignment = eAlignment;
        InvalidateArea();
    }
}

void CGUIPageContainer::SetIndicatorImages(const ImageResource_t& eImageInactive, const ImageResource_t& eImageActive)
{
    if (eImageInactive != m_ePageIndicatorInactive)
    {
        ReplaceImage(m_ePageIndicatorInactive, eImageInactive);
        InvalidateArea();
    }
    if (eImageActive != m_ePageIndicatorActive)
    {
        ReplaceImage(m_ePageIndicatorActive, eImageActive);
        InvalidateArea();
    }
}

void CGUIPageContainer::GetIndicatorImages(ImageResource_t& eImageInactive, ImageResource_t& eImageActive) const
{
    eImageInactive = m_ePageIndicatorInactive;
    eImageActive = m_ePageIndicatorActive;
}

void CGUIPageContainer::SetIndicatorSize(const float& vWidth, const float& vHeight)
{
    m_vIndicatorWidth = vWidth;
    m_vIndicatorHeight = vHeight;
    InvalidateArea();
}

void CGUIPageContainer::GetIndicatorSize(float& vWidth, float& vHeight) const
{
    vWidth = m_vIndicatorWidth;
    vHeight = m_vIndicatorHeight;
}

void CGUIPageContainer::SetNormalEasing(const CGUIEasing::EasingType_t& eEasing, const float& vEasingTime)
{
    m_eEasingTypeNormal = eEasing;
    m_vEasingDurationNormal = vEasingTime;
}

void CGUIPageContainer::GetNormalEasing(CGUIEasing::EasingType_t& eEasing, float& vEasingTime) const
{
    eEasing = m_eEasingTypeNormal;
    vEasingTime = m_vEasingDurationNormal;
}

void CGUIPageContainer::SetBounceEasing(const CGUIEasing::EasingType_t& eEasing, const float& vEasingTime)
{
    m_eEasingTypeBounce = eEasing;
    m_vEasingDurationBounce = vEasingTime;
}

void CGUIPageContainer::GetBounceEasing(CGUIEasing::EasingType_t& eEasing, float& vEasingTime) const
{
    eEasing = m_eEasingTypeBounce;
    vEasingTime = m_vEasingDurationBounce;
}

// --- pages ------------------------------------------------------------------------------------

float CGUIPageContainer::PageSize() const
{
    // Horizontal pages step by the width and vertical pages by the height; any other orientation
    // gives 0, which GetValidPosition treats as having no pages.
    if (m_eDirection == CE::OR_HORIZONTAL)
    {
        return m_vWidth;
    }
    return m_eDirection == CE::OR_VERTICAL ? m_vHeight : 0.0f;
}

// Keeps the index and the pointer consistent after the page count changes. No pages gives index 0
// and a null page; an index past the end moves to the last page.
void CGUIPageContainer::RetakeCurrentElement()
{
    const unsigned int uiCount = GetNumberOfChildren();
    if (uiCount == 0)
    {
        m_uiCurrentIndex = 0;
        m_pkCurrentElement = nullptr;
        return;
    }
    if (m_uiCurrentIndex >= uiCount)
    {
        m_uiCurrentIndex = uiCount - 1;
    }
    m_pkCurrentElement = GetChild(m_uiCurrentIndex);
}

bool CGUIPageContainer::AddObject(CGUIObject* pkObject)
{
    const bool bAdded = CGUICompositeObject::AddObject(pkObject);
    // One indicator rectangle per page; ArrangeChildren fills them in.
    m_kIndicatorRects.SetQuantity(GetNumberOfChildren(), true);
    // Runs whether or not the base accepted the object, so the layout always follows the children
    // actually present.
    ArrangeChildren();
    return bAdded;
}

void CGUIPageContainer::RemoveObject(CGUIObject* pkObject)
{
    CGUICompositeObject::RemoveObject(pkObject);
    m_kIndicatorRects.SetQuantity(GetNumberOfChildren(), true);
    // The page that left may have been the current one.
    RetakeCurrentElement();
    if (GetNumberOfChildren() > 0)
    {
        ArrangeChildren();
    }
}

void CGUIPageContainer::SetWidth(const float& vWidth)
{
    // Every page is resized to the container's size, so a size change has to lay the pages out
    // again.
    CGUIObject::SetWidth(vWidth);
    ArrangeChildren();
}

void CGUIPageContainer::SetHeight(const float& vHeight)
{
    CGUIObject::SetHeight(vHeight);
    ArrangeChildren();
}

// Returns the size of one indicator and the top-left offset and step of the first indicator, all
// relative to the container. A zero width or height falls back to the active image's size. For
// example, a width of 300, 4 pages and indicators 20 wide at the bottom give rvX0 = (300 - 80) / 2
// = 110 and rvDX = 20, so the indicators start at 110, 130, 150 and 170.
void CGUIPageContainer::IndicatorLayout(float& rvW, float& rvH, float& rvX0, float& rvY0, float& rvDX,
                                        float& rvDY) const
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    rvW = m_vIndicatorWidth > 0.0f ? m_vIndicatorWidth : static_cast<float>(rkGfx.GetImgWidth(m_ePageIndicatorActive));
    rvH = m_vIndicatorHeight > 0.0f ? m_vIndicatorHeight
                                    : static_cast<float>(rkGfx.GetImgHeight(m_ePageIndicatorActive));
    const float vCount = static_cast<float>(GetNumberOfChildren());
    rvX0 = 0.0f;
    rvY0 = 0.0f;
    rvDX = 0.0f;
    rvDY = 0.0f;
    switch (m_eIndicatorAlignment)
    {
    case CE::ALIGN_TOP:
        // The row of indicators is centred horizontally; when it is wider than the container, rvX0
        // goes negative.
        rvX0 = (m_vWidth - vCount * rvW) * 0.5f;
        rvDX = rvW;
        break;
    case CE::ALIGN_BOTTOM:
        rvX0 = (m_vWidth - vCount * rvW) * 0.5f;
        rvY0 = m_vHeight - rvH;
        rvDX = rvW;
        break;
    case CE::ALIGN_LEFT:
        rvY0 = (m_vHeight - vCount * rvH) * 0.5f;
        rvDY = rvH;
        break;
    case CE::ALIGN_RIGHT:
        rvX0 = m_vWidth - rvW;
        rvY0 = (m_vHeight - vCount * rvH) * 0.5f;
        rvDY = rvH;
        break;
    // Any other alignment leaves both steps at 0, so every indicator lands on the container's
    // top-left corner.
    default:
        break;
    }
}

// Sizes each page to the container and places the pages back to back from 0 along the direction.
// It sets m_vMaxPosition to their total extent, for example 3 vertical pages of height 240 give
// 720. It also rebuilds the indicator hit rectangles in absolute coordinates.
void CGUIPageContainer::ArrangeChildren()
{
    m_vMaxPosition = 0.0f;
    float vX = 0.0f;
    float vY = 0.0f;
    for (ListNode<CGUIObject*>* pkNode = m_kDrawOrderList.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        CGUIObject* pkPage = pkNode->m_tValue;
        pkPage->SetWidth(m_vWidth);
        pkPage->SetHeight(m_vHeight);
        pkPage->SetRelXPos(vX);
        pkPage->SetRelYPos(vY);
        if (m_eDirection == CE::OR_HORIZONTAL)
        {
            vX += m_vWidth;
            // Any other direction leaves every page at (0, 0) and m_vMaxPosition at 0.
            m_vMaxPosition = vX;
        }
        else if (m_eDirection == CE::OR_VERTICAL)
        {
            vY += m_vHeight;
            m_vMaxPosition = vY;
        }
    }
    // An index out of range keeps the pointer it had; RetakeCurrentElement is the method that
    // clamps.
    if (m_uiCurrentIndex < GetNumberOfChildren())
    {
        m_pkCurrentElement = GetChild(m_uiCurrentIndex);
    }

    float vW = 0.0f, vH = 0.0f, vX0 = 0.0f, vY0 = 0.0f, vDX = 0.0f, vDY = 0.0f;
    IndicatorLayout(vW, vH, vX0, vY0, vDX, vDY);
    const float vAX = GetAbsXPos();
    const float vAY = GetAbsYPos();
    // These rectangles use the absolute position at the time of layout; DoClick tests against
    // them, whereas DoPostDraw draws from the current absolute position.
    m_kIndicatorRects.SetQuantity(GetNumberOfChildren(), true);
    for (unsigned int i = 0; i < m_kIndicatorRects.GetQuantity(); ++i)
    {
        const float vI = static_cast<float>(i);
        m_kIndicatorRects[i] = CGUIRect(CGUIPoint(vAX + vX0 + vI * vDX, vAY + vY0 + vI * vDY), vW, vH);
    }
}

// Places page 0 at vPosition and each next page one page size further along. For example, a
// vertical position of -240 with height 240 puts page 0 at y = -240 and page 1 at 0. Pages of any
// other direction stay at (0, 0).
void CGUIPageContainer::UpdateChildPositions(float vPosition)
{
    const bool bHorizontal = m_eDirection == CE::OR_HORIZONTAL;
    const bool bVertical = m_eDirection == CE::OR_VERTICAL;
    float vOffset = bHorizontal || bVertical ? vPosition : 0.0f;
    for (ListNode<CGUIObject*>* pkNode = m_kDrawOrderList.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        CGUIObject* pkPage = pkNode->m_tValue;
        pkPage->SetRelXPos(bHorizontal ? vOffset : 0.0f);
        pkPage->SetRelYPos(bVertical ? vOffset : 0.0f);
        if (bHorizontal)
        {
            vOffset += m_vWidth;
        }
        else if (bVertical)
        {
            vOffset += m_vHeight;
        }
    }
    // Every page is invalidated only after all of them have moved, so each repaint sees the final
    // layout.
    for (ListNode<CGUIObject*>* pkNode = m_kDrawOrderList.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        pkNode->m_tValue->InvalidateArea();
    }
}

// Chooses the page that a position stands for and returns that page's position; m_uiCurrentIndex
// is set as a side effect. The threshold is added before truncating toward zero. Example: vertical
// pages of 240, swipe distance 60 and an upward drag give a threshold of -(240 - 60) = -180. A
// position of -70 gives trunc(-250 / 240) = -1, which is page 1 at -240, while -50 gives
// trunc(-230 / 240) = 0, which is page 0.
float CGUIPageContainer::GetValidPosition(float vPosition, float vDistanceForDirection)
{
    const float vPage = PageSize();
    const unsigned int uiCount = GetNumberOfChildren();
    // No page, or pages of no size along the direction: page 0 at 0.
    if (!(vPage > 0.0f) || uiCount == 0)
    {
        m_uiCurrentIndex = 0;
        return 0.0f;
    }
    const double dSteps = std::trunc((static_cast<double>(vPosition) + vDistanceForDirection) / vPage);
    // dSteps == dSteps is false only for NaN, for example a NaN position; that case becomes page
    // 0.
    double dK = dSteps == dSteps ? dSteps : 0.0;
    // A place before page 0 is page 0; one beyond the last page is the last.
    if (dK > 0.0)
    {
        dK = 0.0;
    }
    // Clamps to -(count - 1), so 3 pages allow at most 2 steps.
    if (-dK >= static_cast<double>(uiCount))
    {
        dK = 1.0 - static_cast<double>(uiCount);
    }
    m_uiCurrentIndex = static_cast<unsigned int>(-dK);
    return static_cast<float>(dK * vPage);
}

// Moves the pages by a drag delta and picks where they should settle. vDistance is the signed drag
// distance from the button-down point: a negative one, toward later pages, flips forward once the
// pages move past the swipe distance, and a positive one flips back by the same amount.
void CGUIPageContainer::AdjustPosition(float vPositionDelta, float vDistance)
{
    const float vPage = PageSize();
    float vThreshold = 0.0f;
    if (m_eDirection == CE::OR_HORIZONTAL || m_eDirection == CE::OR_VERTICAL)
    {
        vThreshold = vDistance < 0.0f ? -(vPage - m_vSwipeDistance) : -m_vSwipeDistance;
    }
    m_vCurrentPosition += vPositionDelta;
    // The overshoot limit beyond the last page. With 3 pages of 240 and an overshoot of 100 this
    // is 240 - 820 = -580, while the last page itself sits at 240 - 720 = -480.
    const float vLowest = vPage - (m_vMaxPosition + m_vOverShoot);
    const unsigned int uiCount = GetNumberOfChildren();
    if (m_vCurrentPosition < vLowest)
    {
        m_vCurrentPosition = vLowest;
        m_vTargetPosition = vPage - m_vMaxPosition;
        // Without pages there is no last page: page 0.
        m_uiCurrentIndex = uiCount > 0 ? uiCount - 1 : 0;
        // Pulls past either end settle on the end page with the bounce curve; within the range,
        // GetValidPosition picks the page and the normal curve applies.
        m_eCurrentEasingType = m_eEasingTypeBounce;
        m_vCurrentEasingDuration = m_vEasingDurationBounce;
    }
    else if (m_vCurrentPosition > m_vOverShoot)
    {
        m_vCurrentPosition = m_vOverShoot;
        m_vTargetPosition = 0.0f;
        m_uiCurrentIndex = 0;
        m_eCurrentEasingType = m_eEasingTypeBounce;
        m_vCurrentEasingDuration = m_vEasingDurationBounce;
    }
    else
    {
        m_vTargetPosition = GetValidPosition(m_vCurrentPosition, vThreshold);
        m_eCurrentEasingType = m_eEasingTypeNormal;
        m_vCurrentEasingDuration = m_vEasingDurationNormal;
    }
    if (m_uiCurrentIndex < uiCount)
    {
        m_pkCurrentElement = GetChild(m_uiCurrentIndex);
    }
    // Pages follow the finger directly; m_vCurrentPosition is the start of the glide that
    // DoDragEnd begins.
    UpdateChildPositions(m_vCurrentPosition);
}

// Callers check the index against the page count first, since GetChild gets it unchecked here.
void CGUIPageContainer::SetTargetPage(unsigned int uiIndex)
{
    m_uiCurrentIndex = uiIndex;
    m_pkCurrentElement = GetChild(uiIndex);
    m_vTargetPosition = -static_cast<float>(uiIndex) * PageSize();
}

void CGUIPageContainer::ScrollTo(unsigned int uiNodeIndex)
{
    if (uiNodeIndex >= GetNumberOfChildren())
    {
        return;
    }
    m_uiDragTimeStamp = Now();
    SetTargetPage(uiNodeIndex);
    // The glide starts and ends at the same place, so the pages jump at once. The report to the
    // observers still waits until DoAnimate reaches the end of the current easing duration.
    m_vCurrentPosition = m_vTargetPosition;
    StartScrollingAnimation();
}

void CGUIPageContainer::ScrollToAnimated(unsigned int uiNodeIndex)
{
    if (uiNodeIndex >= GetNumberOfChildren())
    {
        return;
    }
    m_uiDragTimeStamp = Now();
    SetTargetPage(uiNodeIndex);
    m_eCurrentEasingType = m_eEasingTypeNormal;
    m_vCurrentEasingDuration = m_vEasingDurationNormal;
    // The pages glide from where they stand now to the chosen page, on the normal curve.
    StartScrollingAnimation();
}

bool CGUIPageContainer::SetValue(const CGUIValue& rkValue)
{
    // A value pushed in while the user drags this container is ignored, so the user's gesture
    // wins; it still counts as accepted.
    if (CGUIComponentManager::GetInstance().GetEventHandler().GetDraggedObject() == this)
    {
        return true;
    }
    // A negative value names no page.
    const int iIndex = rkValue.ToInt();
    if (iIndex >= 0)
    {
        // An index at or past the page count is dropped by ScrollToAnimated.
        ScrollToAnimated(static_cast<unsigned int>(iIndex));
    }
    return true;
}

// --- glide ------------------------------------------------------------------------------------

void CGUIPageContainer::StartScrollingAnimation()
{
    CGUITimer& rkTimer = CGUIComponentManager::GetInstance().GetTimer();
    // The glide's clock starts here. The callback is registered only when it is not already
    // running, so a second start just restarts the clock.
    m_uiDragTimeStamp = rkTimer.GetTime();
    if (!rkTimer.IsAnimating(this))
    {
        rkTimer.AddAnimationCallback(ANIMATION_INTERVAL, this);
    }
}

void CGUIPageContainer::StopScrollingAnimation()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // Does nothing unless a glide is running, so a button press on a resting container reports
    // nothing.
    if (!rkManager.HasTimer() || !rkManager.GetTimer().IsAnimating(this))
    {
        return;
    }
    m_vCurrentPosition = m_vTargetPosition;
    UpdateChildPositions(m_vCurrentPosition);
    rkManager.GetTimer().RemoveAnimationCallback(this);
    // The page goes out last: an observer may delete the container.
    InvalidateArea();
    // Without pages there is no page to report.
    if (GetNumberOfChildren() > 0)
    {
        // Observers get the index of the page the glide ended on.
        NotifyValueObservers(CGUIValue(m_uiCurrentIndex), 0, 0);
    }
}

void CGUIPageContainer::DoAnimate(const float& /*vTimes*/)
{
    const unsigned int uiElapsed = Now() - m_uiDragTimeStamp;
    // A duration of 0 or below has no curve to follow: the pages stand at
    // the target.
    float vPosition = m_vTargetPosition;
    if (m_vCurrentEasingDuration > 0.0f)
    {
        CGUIEasing kEasing;
        // The easing call takes the elapsed time, the start position, the change to cover and the
        // duration, and returns the position at that time.
        vPosition = kEasing(m_eCurrentEasingType, static_cast<float>(uiElapsed), m_vCurrentPosition,
                            m_vTargetPosition - m_vCurrentPosition, m_vCurrentEasingDuration);
    }
    UpdateChildPositions(vPosition);
    // The glide ends on the first tick after the duration, truncated to whole units, has passed;
    // StopScrollingAnimation then sets the exact target.
    if (static_cast<long long>(uiElapsed) > static_cast<long long>(CGUIScrollView::TruncateToInt(m_vCurrentEasingDuration)))
    {
        StopScrollingAnimation();
    }
}

// --- events -----------------------------------------------------------------------------------

bool CGUIPageContainer::DoButtonDown(const float& vAbsX, const float& vAbsY)
{
    // Stopping a glide notifies observers, which may delete this container; the watch tells
    // whether this object still exists before any member is touched.
    CGUILifeWatch kWatch(LifeWatch());
    StopScrollingAnimation();
    if (kWatch.Gone())
    {
        return true;
    }
    if (!m_bDragActive)
    {
        // With dragging switched off the press is not taken.
        return false;
    }
    // The press point is the origin for the drag distance that DoDrag measures against the minimum
    // drag distance and passes on as the swipe direction.
    m_kDragStart = CGUIPoint(vAbsX, vAbsY);
    m_uiDragStarted = Now();
    return true;
}

bool CGUIPageContainer::DoDrag(const float& vDeltaX, const float& vDeltaY, const float& vAbsX, const float& vAbsY)
{
    if (!m_bDragActive)
    {
        return false;
    }
    const bool bHorizontal = m_eDirection == CE::OR_HORIZONTAL;
    // Any direction other than horizontal measures along Y.
    const float vDistance = bHorizontal ? vAbsX - m_kDragStart.m_vX : vAbsY - m_kDragStart.m_vY;
    // Until the finger has moved the minimum drag distance from the press point, the pages do not
    // move and the drag is not taken.
    if (std::fabs(vDistance) < m_vMinimumDragDistance)
    {
        return false;
    }
    m_uiDragTimeStamp = Now();
    AdjustPosition(bHorizontal ? vDeltaX : vDeltaY, vDistance);
    return true;
}

bool CGUIPageContainer::DoDragEnd(const float& /*vAbsX*/, const float& /*vAbsY*/)
{
    if (m_bDragActive)
    {
        // Glides to the page chosen by the last AdjustPosition, on the curve it chose.
        StartScrollingAnimation();
    }
    return m_bDragActive;
}

bool CGUIPageContainer::DoClick(const float& vAbsX, const float& vAbsY)
{
    if (!m_bIndicatorsActive)
    {
        return false;
    }
    for (unsigned int i = 0; i < m_kIndicatorRects.GetQuantity(); ++i)
    {
        const CGUIRect& rkRect = m_kIndicatorRects[i];
        // The rectangle test is half-open, so a point on the shared edge of two adjacent
        // indicators belongs to the later one.
        if (rkRect.IsComprehensive() && rkRect.GetX1() <= vAbsX && vAbsX < rkRect.GetX2() && rkRect.GetY1() <= vAbsY &&
            vAbsY < rkRect.GetY2())
        {
            ScrollToAnimated(i);
            return true;
        }
    }
    return false;
}

// --- drawing ----------------------------------------------------------------------------------

bool CGUIPageContainer::DoDraw()
{
    if (m_eBGImage != DUMMY_IMAGE)
    {
        // The background is stretched over the whole container as a nine-patch, with the
        // container's own alpha.
        CGUIComponentManager::GetInstance().GetGfxWrap().BlitImgNinePatch(m_eBGImage, GetAbsRect(), m_kNinePatch,
                                                                         m_ubAlpha);
    }
    CGUIObject::DoDraw();
    return false;
}

// Indicators are drawn after the pages, so they appear on top; the one for the current page uses
// the active image and the others the inactive one, always fully opaque.
bool CGUIPageContainer::DoPostDraw()
{
    float vW = 0.0f, vH = 0.0f, vX0 = 0.0f, vY0 = 0.0f, vDX = 0.0f, vDY = 0.0f;
    IndicatorLayout(vW, vH, vX0, vY0, vDX, vDY);
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    const float vAX = GetCurrentAbsXPos();
    const float vAY = GetCurrentAbsYPos();
    unsigned int i = 0;
    for (ListNode<CGUIObject*>* pkNode = m_kDrawOrderList.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext, ++i)
    {
        const ImageResource_t eImage =
            pkNode->m_tValue == m_pkCurrentElement ? m_ePageIndicatorActive : m_ePageIndicatorInactive;
        const float vI = static_cast<float>(i);
        rkGfx.BlitImgExt(eImage, CGUIRect(CGUIPoint(vAX + vX0 + vI * vDX, vAY + vY0 + vI * vDY), vW, vH), true, 255);
    }
    return true;
}

// --- streaming --------------------------------------------------------------------------------

void CGUIPageContainer::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const unsigned int uiVersion =
        ReadStreamingHeader(GUIPAGECONTAINER_CLASS_VERSION, GUIPAGECONTAINER_CLASS_MIN_VERSION);
    // Fields are read in the exact order that WriteToStream writes them; the order defines the
    // format, and both sides must change together.
    CGUICompositeObject::ReadFromStream();
    rkReader.DeleteCommentTag(XMLTAG_PAGECONTAINER);
    const unsigned int uiDirection = rkReader.ReadUInt(XMLTAG_ORIENTATION);
    const bool bDragActive = rkReader.ReadBool(XMLTAG_DRAGACTIVE);
    const float vDragDistance = rkReader.ReadFloat(XMLTAG_DRAGDISTANCE);
    const float vSwipeDistance = rkReader.ReadFloat(XMLTAG_SWIPEDISTANCE);
    const float vOverShoot = rkReader.ReadFloat(XMLTAG_OVERSHOOT);
    if (uiVersion == 1)
    {
        // Sizes always follow the container now.
        (void)rkReader.ReadBool(XMLTAG_AUTORESIZE);
    }
    const unsigned int uiIndex = rkReader.ReadUInt(XMLTAG_CURRENTINDEX);
    // The images are held only once the whole container is read: a stream
    // that ends halfway changes no request count.
    const ImageResource_t eBackground = rkReader.ReadImageID(XMLTAG_BACKGROUNDIMAGEID);
    CGUINinePatch kNinePatch;
    kNinePatch.ReadFromStream();
    rkReader.DeleteCommentTag(XMLTAG_INDICATORS);
    const int iAlignment = rkReader.ReadInt(XMLTAG_ALIGNMENT);
    const ImageResource_t eActive = rkReader.ReadImageID(XMLTAG_INDICATORACTIVE);
    const ImageResource_t eInactive = rkReader.ReadImageID(XMLTAG_INDICATORINACTIVE);
    const float vIndicatorWidth = rkReader.ReadFloat(XMLTAG_INDICATORWIDTH);
    const float vIndicatorHeight = rkReader.ReadFloat(XMLTAG_INDICATORHEIGHT);
    // Streams before version 2 have no navigation flag, so indicator clicks stay enabled for them.
    bool bNavigation = true;
    if (uiVersion >= 2)
    {
        bNavigation = rkReader.ReadBool(XMLTAG_INDICATORNAVIGATION);
    }
    rkReader.DeleteCommentTag(Zov_String("/") + XMLTAG_INDICATORS);
    rkReader.DeleteCommentTag(XMLTAG_NORMALEASING);
    const int iNormalType = rkReader.ReadInt(XMLTAG_EASINGTYPE);
    const int iNormalDuration = rkReader.ReadInt(XMLTAG_EASINGDURATION);
    rkReader.DeleteCommentTag(Zov_String("/") + XMLTAG_NORMALEASING);
    rkReader.DeleteCommentTag(XMLTAG_BOUNCEEASING);
    const int iBounceType = rkReader.ReadInt(XMLTAG_EASINGTYPE);
    const int iBounceDuration = rkReader.ReadInt(XMLTAG_EASINGDURATION);
    rkReader.DeleteCommentTag(Zov_String("/") + XMLTAG_BOUNCEEASING);
    rkReader.DeleteCommentTag(Zov_String("/") + XMLTAG_PAGECONTAINER);

    // A glide of the old pages ends without a report.
    CGUIComponentManager::GetInstance().GetTimer().RemoveAnimationCallback(this);
    // Each image is requested and the one held before is freed only after the whole stream has
    // been read.
    ReplaceImage(m_eBGImage, eBackground);
    ReplaceImage(m_ePageIndicatorActive, eActive);
    ReplaceImage(m_ePageIndicatorInactive, eInactive);
    // Enumerations are kept to their low 8 bits; for example a stored 0x101 becomes 1.
    m_eDirection = static_cast<CE::Orientation_t>(uiDirection & 0xFFu);
    m_bDragActive = bDragActive;
    m_vMinimumDragDistance = vDragDistance;
    m_vSwipeDistance = vSwipeDistance;
    m_vOverShoot = vOverShoot;
    m_kNinePatch = kNinePatch;
    m_eIndicatorAlignment = static_cast<CE::Alignment_t>(iAlignment & 0xFF);
    m_vIndicatorWidth = vIndicatorWidth;
    m_vIndicatorHeight = vIndicatorHeight;
    m_bIndicatorsActive = bNavigation;
    m_eEasingTypeNormal = static_cast<CGUIEasing::EasingType_t>(iNormalType & 0xFF);
    // Durations are stored as whole numbers, so reading gives whole timer units.
    m_vEasingDurationNormal = static_cast<float>(iNormalDuration);
    m_eEasingTypeBounce = static_cast<CGUIEasing::EasingType_t>(iBounceType & 0xFF);
    m_vEasingDurationBounce = static_cast<float>(iBounceDuration);
    // An index beyond the pages shows the last one.
    m_uiCurrentIndex = uiIndex;
    // The pages already belong to the container after the base class has read its part, so the
    // index can be clamped against them here.
    RetakeCurrentElement();
    ArrangeChildren();
    // The container opens at rest on the stored page, with no glide and no report to the
    // observers.
    m_vTargetPosition = -static_cast<float>(m_uiCurrentIndex) * PageSize();
    m_vCurrentPosition = m_vTargetPosition;
    UpdateChildPositions(m_vCurrentPosition);
    InvalidateArea();
}

void CGUIPageContainer::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_PAGECONTAINER, GUIPAGECONTAINER_CLASS_VERSION);
    CGUICompositeObject::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_PAGECONTAINER);
    // Enumerations are written as plain numbers; ReadFromStream keeps only their low 8 bits.
    rkWriter.WriteUInt(m_eDirection, XMLTAG_ORIENTATION);
    rkWriter.WriteBool(m_bDragActive, XMLTAG_DRAGACTIVE);
    rkWriter.WriteFloat(m_vMinimumDragDistance, XMLTAG_DRAGDISTANCE);
    rkWriter.WriteFloat(m_vSwipeDistance, XMLTAG_SWIPEDISTANCE);
    rkWriter.WriteFloat(m_vOverShoot, XMLTAG_OVERSHOOT);
    rkWriter.WriteUInt(m_uiCurrentIndex, XMLTAG_CURRENTINDEX);
    rkWriter.WriteImageID(m_eBGImage, XMLTAG_BACKGROUNDIMAGEID);
    m_kNinePatch.WriteToStream();
    rkWriter.WriteCommentTag(XMLTAG_INDICATORS);
    rkWriter.WriteInt(m_eIndicatorAlignment, XMLTAG_ALIGNMENT);
    rkWriter.WriteImageID(m_ePageIndicatorActive, XMLTAG_INDICATORACTIVE);
    rkWriter.WriteImageID(m_ePageIndicatorInactive, XMLTAG_INDICATORINACTIVE);
    rkWriter.WriteFloat(m_vIndicatorWidth, XMLTAG_INDICATORWIDTH);
    rkWriter.WriteFloat(m_vIndicatorHeight, XMLTAG_INDICATORHEIGHT);
    // Written in every stream, since the writer always produces the current class version.
    rkWriter.WriteBool(m_bIndicatorsActive, XMLTAG_INDICATORNAVIGATION);
    rkWriter.WriteCommentTag(Zov_String("/") + XMLTAG_INDICATORS);
    rkWriter.WriteCommentTag(XMLTAG_NORMALEASING);
    rkWriter.WriteInt(m_eEasingTypeNormal, XMLTAG_EASINGTYPE);
    // Durations lose their fraction on the way out, so 1500.7 is written as 1500.
    rkWriter.WriteInt(CGUIScrollView::TruncateToInt(m_vEasingDurationNormal), XMLTAG_EASINGDURATION);
    rkWriter.WriteCommentTag(Zov_String("/") + XMLTAG_NORMALEASING);
    rkWriter.WriteCommentTag(XMLTAG_BOUNCEEASING);
    rkWriter.WriteInt(m_eEasingTypeBounce, XMLTAG_EASINGTYPE);
    rkWriter.WriteInt(CGUIScrollView::TruncateToInt(m_vEasingDurationBounce), XMLTAG_EASINGDURATION);
    rkWriter.WriteCommentTag(Zov_String("/") + XMLTAG_BOUNCEEASING);
    rkWriter.WriteCommentTag(Zov_String("/") + XMLTAG_PAGECONTAINER);
    WriteStreamingFooter(bWriteClassID);
}
