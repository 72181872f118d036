/*
 * Lays out a view of three direct children: a clipper (child 0) holding a container (its child 0),
 * and a horizontal and a vertical scroll bar (children 1 and 2), both scrolling the container.
 * Once all parts exist, added objects go into the container. AdjustScrollBars is the central
 * relayout: it places the bars, sizes the clipper to the space they leave, grows the container to
 * its content, applies the visibility policies until they settle, resets the bar ranges and keeps
 * the focused descendant in view. ScrollToObject moves the bars at once, or over timer ticks when
 * inertia exceeds 1. m_bReading stops part detection and relayout while streaming.
 */
#include "GUIScrollView.h"

#include "GUIFloatCast.h"

#include <climits>
#include <cmath>
#include <cstdint>

#include "GUIAbstractBar.h"
#include "GUIComponentManager.h"
#include "GUIEventHandler.h"
#include "GUIFactory.h"
#include "GUIScrollBar.h"
#include "GUIStandardIDs.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITimer.h"
#include "GUITrace.h"
#include "GUIValue.h"

namespace
{
// Sets the bar's value; the bar then moves the container through its slider's notification. pkBar
// must not be null.
void MoveBar(CGUIScrollBar* pkBar, int iValue)
{
    pkBar->SetValue(CGUIValue(iValue));
}

int BarValue(const CGUIScrollBar* pkBar)
{
    // 0 without a slider, since GetRange would throw.
    return pkBar->GetSlider() != nullptr ? pkBar->GetRange().GetValue() : 0;
}

bool IsShown(const CGUIObject* pkObject)
{
    // Null counts as hidden.
    return pkObject != nullptr && !pkObject->IsInvisible();
}
} // namespace

// Used for pixel distances and for the viewport borders written as ints.
int CGUIScrollView::TruncateToInt(double dValue)
{
    return CGUIFloatCast::ToInt(dValue);
}

// Builds no parts and does not call Init; parts and policies come from the stream.
CGUIScrollView::CGUIScrollView()
    : CGUICompositeObject(), m_pkClipper(nullptr), m_pkHorScrollBar(nullptr), m_pkVerScrollBar(nullptr),
      m_eVerticalScrollBarPolicy(ALWAYS_VISIBLE), m_eHorizontalScrollBarPolicy(ALWAYS_VISIBLE),
      m_vScrollingInertia(1.0f), m_vViewportXBorder(0.0f), m_vViewportYBorder(0.0f), m_iHorScrollPos(0),
      m_iVerScrollPos(0), m_bIsVerticalScrollBarAtRight(true), m_bIsHorizontalScrollBarAtBottom(true),
      m_bAutoAdjustScrollViewLayout(true), m_bAutoAdjustContainerSize(true), m_bReading(false)
{
    SetXMLTag(XMLTAG_SCROLLVIEW);
}

CGUIScrollView::CGUIScrollView(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                               const float& vHeight, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID), m_pkClipper(nullptr), m_pkHorScrollBar(nullptr),
      m_pkVerScrollBar(nullptr), m_eVerticalScrollBarPolicy(ALWAYS_VISIBLE),
      m_eHorizontalScrollBarPolicy(ALWAYS_VISIBLE), m_vScrollingInertia(1.0f), m_vViewportXBorder(0.0f),
      m_vViewportYBorder(0.0f), m_iHorScrollPos(0), m_iVerScrollPos(0), m_bIsVerticalScrollBarAtRight(true),
      m_bIsHorizontalScrollBarAtBottom(true), m_bAutoAdjustScrollViewLayout(true), m_bAutoAdjustContainerSize(true),
      m_bReading(false)
{
    // Builds the parts and sets the defaults, with AUTOMATIC policies.
    Init();
}

CGUIScrollView::CGUIScrollView(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID)
    : CGUIScrollView(pkParent, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), eID)
{
}

// Builds fresh parts through Init, then takes the other view's settings; scroll positions are not
// copied.
CGUIScrollView::CGUIScrollView(const CGUIScrollView& rkOther)
    : CGUICompositeObject(rkOther), m_pkClipper(nullptr), m_pkHorScrollBar(nullptr), m_pkVerScrollBar(nullptr),
      m_eVerticalScrollBarPolicy(ALWAYS_VISIBLE), m_eHorizontalScrollBarPolicy(ALWAYS_VISIBLE),
      m_vScrollingInertia(1.0f), m_vViewportXBorder(0.0f), m_vViewportYBorder(0.0f), m_iHorScrollPos(0),
      m_iVerScrollPos(0), m_bIsVerticalScrollBarAtRight(true), m_bIsHorizontalScrollBarAtBottom(true),
      m_bAutoAdjustScrollViewLayout(true), m_bAutoAdjustContainerSize(true), m_bReading(false)
{
    Init();
    operator=(rkOther);
}

// Copies settings only, through the setters so their checks apply. The two auto-adjust flags are
// set directly, and the final AdjustScrollBars lays out with all of them.
CGUIScrollView& CGUIScrollView::operator=(const CGUIScrollView& rkOther)
{
    if (this == &rkOther)
    {
        return *this;
    }
    SetVerticalScrollBarAtRight(rkOther.m_bIsVerticalScrollBarAtRight);
    SetHorizontalScrollBarAtBottom(rkOther.m_bIsHorizontalScrollBarAtBottom);
    SetHorizontalScrollbarPolicy(rkOther.m_eHorizontalScrollBarPolicy);
    SetVerticalScrollbarPolicy(rkOther.m_eVerticalScrollBarPolicy);
    SetScrollingInertia(rkOther.m_vScrollingInertia);
    SetScrollingViewport(rkOther.m_vViewportXBorder, rkOther.m_vViewportYBorder);
    m_bAutoAdjustScrollViewLayout = rkOther.m_bAutoAdjustScrollViewLayout;
    m_bAutoAdjustContainerSize = rkOther.m_bAutoAdjustContainerSize;
    AdjustScrollBars();
    return *this;
}

CGUIScrollView::~CGUIScrollView()
{
    // The children go with the composite; once this body has run, their
    // removal no longer reaches this class.
    m_pkClipper = nullptr;
    m_pkHorScrollBar = nullptr;
    m_pkVerScrollBar = nullptr;
}

void CGUIScrollView::Init()
{
    m_bIsVerticalScrollBarAtRight = true;
    m_bIsHorizontalScrollBarAtBottom = true;
    m_eVerticalScrollBarPolicy = AUTOMATIC;
    m_eHorizontalScrollBarPolicy = AUTOMATIC;
    m_vScrollingInertia = 1.0f;
    m_vViewportXBorder = 0.0f;
    m_vViewportYBorder = 0.0f;
    m_bAutoAdjustScrollViewLayout = true;
    m_bAutoAdjustContainerSize = true;
    // Each part is taken as built: an object under construction does not
    // yet answer as what it will be, so AddObject cannot tell its kind.
    m_pkClipper = new CGUICompositeObject(this, 0.0f, 0.0f, m_vWidth, m_vHeight, NO_HANDLE);
    m_pkClipper->SetClickThrough(true);
    // Created without a parent and added to the clipper explicitly, so it becomes the clipper's
    // child 0, where GetContainer looks.
    CGUICompositeObject* pkContainer = new CGUICompositeObject(nullptr, 0.0f, 0.0f, m_vWidth, m_vHeight, NO_HANDLE);
    m_pkClipper->AddObject(pkContainer);
    pkContainer->SetClickThrough(true);
    // Both bars scroll the container with step size 1.
    m_pkHorScrollBar = new CGUIScrollBar(this, pkContainer, 1, CGUIRange::BASE_AT_MINIMUM,
                                         CGUICommonEnums::OR_HORIZONTAL, NO_HANDLE);
    m_pkHorScrollBar->SetHeight(SCROLLBAR_SIZE);
    m_pkHorScrollBar->SetWidth(m_vWidth);
    m_pkVerScrollBar = new CGUIScrollBar(this, pkContainer, 1, CGUIRange::BASE_AT_MINIMUM,
                                         CGUICommonEnums::OR_VERTICAL, NO_HANDLE);
    m_pkVerScrollBar->SetHeight(m_vHeight);
    m_pkVerScrollBar->SetWidth(SCROLLBAR_SIZE);
    m_pkHorScrollBar->SetFocussable(false);
    m_pkVerScrollBar->SetFocussable(false);
    // First layout with all parts in place.
    AdjustScrollBars();
    // -1 marks no saved scroll position, as SaveScrollPosition also writes for a bar without
    // slider.
    m_iHorScrollPos = -1;
    m_iVerScrollPos = -1;
    SetXMLTag(XMLTAG_SCROLLVIEW);
    // Distinct tags for the parts in the stream.
    TagParts();
}

void CGUIScrollView::TagParts()
{
    if (m_pkClipper != nullptr)
    {
        m_pkClipper->SetXMLTag(XMLTAG_CLIPPER);
    }
    if (CGUICompositeObject* pkContainer = GetContainer())
    {
        pkContainer->SetXMLTag(XMLTAG_CONTAINER);
    }
    if (m_pkHorScrollBar != nullptr)
    {
        m_pkHorScrollBar->SetXMLTag(XMLTAG_HORIZONTALBAR);
    }
    if (m_pkVerScrollBar != nullptr)
    {
        m_pkVerScrollBar->SetXMLTag(XMLTAG_VERTICALBAR);
    }
}

// --- parts ------------------------------------------------------------------------------------

CGUICompositeObject* CGUIScrollView::GetContainer() const
{
    // The container is the clipper's first child, and only if it is a composite; otherwise null.
    if (m_pkClipper == nullptr)
    {
        return nullptr;
    }
    CGUIObject* pkFirst = m_pkClipper->GetChild(0);
    return pkFirst != nullptr && pkFirst->IsCompositeObject() ? static_cast<CGUICompositeObject*>(pkFirst) : nullptr;
}

bool CGUIScrollView::AddObject(CGUIObject* pkObject)
{
    bool bAdded = false;
    CGUICompositeObject* pkContainer = GetContainer();
    // With more than two direct children the parts are taken as complete, and new objects go into
    // the container.
    if (pkContainer != nullptr && GetNumberOfChildren() > 2)
    {
        bAdded = pkContainer->AddObject(pkObject);
    }
    else
    {
        bAdded = CGUICompositeObject::AddObject(pkObject);
        // Outside a read, a composite added directly fills the first empty slot: clipper, then
        // horizontal bar, then vertical bar. A composite that is not a scroll bar leaves a bar
        // slot null.
        if (bAdded && !m_bReading && pkObject->IsCompositeObject())
        {
            CGUIScrollBar* pkBar = dynamic_cast<CGUIScrollBar*>(pkObject);
            if (m_pkClipper == nullptr)
            {
                m_pkClipper = static_cast<CGUICompositeObject*>(pkObject);
            }
            else if (m_pkHorScrollBar == nullptr)
            {
                m_pkHorScrollBar = pkBar;
            }
            else if (m_pkVerScrollBar == nullptr)
            {
                m_pkVerScrollBar = pkBar;
            }
        }
    }
    // Relayout after each addition, except while reading.
    if (!m_bReading)
    {
        AdjustScrollBars();
    }
    return bAdded;
}

void CGUIScrollView::RemoveObject(CGUIObject* pkObject)
{
    if (pkObject == nullptr)
    {
        return;
    }
    // A direct child always leaves the view itself: left in the list it
    // would dangle once it is destroyed. A part may be half destroyed here
    // (its destructor calls this): the container is not looked up then.
    const bool bDirect = pkObject == m_pkClipper || pkObject == m_pkHorScrollBar ||
                         pkObject == m_pkVerScrollBar || pkObject->GetParent() == this;
    // Falls back to the view's own list when there is no container.
    CGUICompositeObject* pkContainer = bDirect ? nullptr : GetContainer();
    if (bDirect || pkContainer == nullptr)
    {
        if (pkObject == m_pkClipper)
        {
            m_pkClipper = nullptr;
        }
        if (pkObject == m_pkHorScrollBar)
        {
            m_pkHorScrollBar = nullptr;
        }
        if (pkObject == m_pkVerScrollBar)
        {
            m_pkVerScrollBar = nullptr;
        }
        CGUICompositeObject::RemoveObject(pkObject);
    }
    else
    {
        // Content objects leave the container.
        pkContainer->RemoveObject(pkObject);
    }
    // Relayout after each removal, except while reading.
    if (!m_bReading)
    {
        AdjustScrollBars();
    }
}

// --- settings ---------------------------------------------------------------------------------

void CGUIScrollView::SetVerticalScrollbarPolicy(ScrollBarPolicy ePolicy)
{
    // Only stored; it takes effect at the next AdjustScrollBars.
    m_eVerticalScrollBarPolicy = ePolicy;
}

void CGUIScrollView::SetHorizontalScrollbarPolicy(ScrollBarPolicy ePolicy)
{
    m_eHorizontalScrollBarPolicy = ePolicy;
}

void CGUIScrollView::SetVerticalScrollBarAtRight(bool bIsAtRight)
{
    // Relayout only on a real change.
    if (bIsAtRight != m_bIsVerticalScrollBarAtRight)
    {
        m_bIsVerticalScrollBarAtRight = bIsAtRight;
        AdjustScrollBars();
    }
}

void CGUIScrollView::SetHorizontalScrollBarAtBottom(bool bIsAtBottom)
{
    if (bIsAtBottom != m_bIsHorizontalScrollBarAtBottom)
    {
        m_bIsHorizontalScrollBarAtBottom = bIsAtBottom;
        AdjustScrollBars();
    }
}

bool CGUIScrollView::IsVerticalScrollBarAtRight() const
{
    // False without a vertical bar, whatever the flag says.
    return m_pkVerScrollBar != nullptr && m_bIsVerticalScrollBarAtRight;
}

bool CGUIScrollView::IsHorizontalScrollBarAtBottom() const
{
    // False without a horizontal bar.
    return m_pkHorScrollBar != nullptr && m_bIsHorizontalScrollBarAtBottom;
}

void CGUIScrollView::SetScrollingInertia(float vInertia)
{
    // Written so that NaN is refused as well.
    if (!(vInertia >= 1.0f))
    {
        GUILOG(GUI_TRACE_WARNING, Zov_String("CGUIScrollView::SetScrollingInertia  ") + Zov_String(vInertia, 6) +
                                      " is not a legal value. Must be >= 1 \n");
        // An illegal value keeps the previous inertia.
        return;
    }
    m_vScrollingInertia = vInertia;
}

void CGUIScrollView::SetScrollingViewport(float vX, float vY)
{
    // Each border is checked on its own; an illegal one keeps its old value while the other is
    // still set.
    if (!(vX >= 0.0f))
    {
        GUILOG(GUI_TRACE_WARNING, Zov_String("CGUIScrollView::SetScrollingViewport  vX=") + Zov_String(vX, 6) +
                                      " is not a legal value. Must be >= 0 \n");
    }
    else
    {
        m_vViewportXBorder = vX;
    }
    if (!(vY >= 0.0f))
    {
        GUILOG(GUI_TRACE_WARNING, Zov_String("CGUIScrollView::SetScrollingViewport  vY=") + Zov_String(vY, 6) +
                                      " is not a legal value. Must be >= 0 \n");
    }
    else
    {
        m_vViewportYBorder = vY;
    }
}

void CGUIScrollView::SetWidth(const float& vWidth)
{
    // Relayout only on a real size change.
    if (vWidth != m_vWidth)
    {
        CGUICompositeObject::SetWidth(vWidth);
        AdjustScrollBars();
    }
}

void CGUIScrollView::SetHeight(const float& vHeight)
{
    if (vHeight != m_vHeight)
    {
        CGUICompositeObject::SetHeight(vHeight);
        AdjustScrollBars();
    }
}

// --- layout -----------------------------------------------------------------------------------

void CGUIScrollView::AdjustClipperSize()
{
    // Does nothing when automatic layout is off or there is no clipper.
    if (!m_bAutoAdjustScrollViewLayout || m_pkClipper == nullptr)
    {
        return;
    }
    const bool bVertical = IsShown(m_pkVerScrollBar);
    const bool bHorizontal = IsShown(m_pkHorScrollBar);
    float vX = 0.0f;
    // Worked case: view 300 wide with a 20-wide vertical bar at x 280. At right, the clipper spans
    // 0 to 280; with the bar on the left at x 0, it spans 20 to 300. Heights follow the same rule
    // with the horizontal bar.
    float vRight = m_vWidth;
    if (bVertical && !m_bIsVerticalScrollBarAtRight)
    {
        vX = m_pkVerScrollBar->GetRelXPos() + m_pkVerScrollBar->GetWidth();
    }
    else if (bVertical)
    {
        vRight = m_pkVerScrollBar->GetRelXPos();
    }
    float vY = 0.0f;
    float vBottom = m_vHeight;
    if (bHorizontal && !m_bIsHorizontalScrollBarAtBottom)
    {
        vY = m_pkHorScrollBar->GetRelYPos() + m_pkHorScrollBar->GetHeight();
    }
    else if (bHorizontal)
    {
        vBottom = m_pkHorScrollBar->GetRelYPos();
    }
    const float vWidth = vRight - vX;
    const float vHeight = vBottom - vY;
    // The position is set every time; size, container and redraw only when the size changed.
    m_pkClipper->SetRelXPos(vX);
    m_pkClipper->SetRelYPos(vY);
    if (vWidth != m_pkClipper->GetWidth() || vHeight != m_pkClipper->GetHeight())
    {
        // A view smaller than its bars gives a clipper of size 0, not a negative one.
        m_pkClipper->SetWidth(vWidth > 0.0f ? vWidth : 0.0f);
        m_pkClipper->SetHeight(vHeight > 0.0f ? vHeight : 0.0f);
        AdjustContainerSize();
        InvalidateArea();
    }
}

// Sets the container to the larger of the clipper size and the far edge of each visible child. For
// a clipper 280 x 180 and a child at y 150, 100 high, the height becomes 250. The container can
// shrink as content does, but never below the clipper.
void CGUIScrollView::AdjustContainerSize()
{
    CGUICompositeObject* pkContainer = GetContainer();
    if (!m_bAutoAdjustContainerSize || pkContainer == nullptr || m_pkClipper == nullptr)
    {
        return;
    }
    float vWidth = m_pkClipper->GetWidth();
    float vHeight = m_pkClipper->GetHeight();
    for (ListNode<CGUIObject*>* pkNode = pkContainer->GetChildObjectsList().GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        const CGUIObject* pkChild = pkNode->m_tValue;
        if (!pkChild->IsInvisible())
        {
            vWidth = std::fmax(vWidth, pkChild->GetRelXPos() + pkChild->GetWidth());
            vHeight = std::fmax(vHeight, pkChild->GetRelYPos() + pkChild->GetHeight());
        }
    }
    pkContainer->SetWidth(vWidth);
    pkContainer->SetHeight(vHeight);
}

// Returns true when the bar's visibility changed, and in that case resizes the clipper first. An
// unknown policy, or AUTOMATIC without scrolled object or clipper, leaves visibility as it was.
bool CGUIScrollView::ApplyPolicy(CGUIScrollBar* pkBar, ScrollBarPolicy ePolicy, const CGUIObject* pkScrolled,
                                 bool bVertical)
{
    if (pkBar == nullptr)
    {
        return false;
    }
    const bool bWasVisible = !pkBar->IsInvisible();
    if (ePolicy == ALWAYS_VISIBLE)
    {
        pkBar->SetInvisible(false);
    }
    else if (ePolicy == NEVER_VISIBLE)
    {
        pkBar->SetInvisible(true);
    }
    else if (ePolicy == AUTOMATIC && pkScrolled != nullptr && m_pkClipper != nullptr)
    {
        const float vClipper = bVertical ? m_pkClipper->GetHeight() : m_pkClipper->GetWidth();
        const float vSize = bVertical ? pkScrolled->GetHeight() : pkScrolled->GetWidth();
        // The end includes the object's position, which scrolling shifts; the bar hides only when
        // the clipper covers both size and end. Example: clipper 180, container 250 high, so the
        // vertical bar shows.
        const float vEnd = vSize + (bVertical ? pkScrolled->GetRelYPos() : pkScrolled->GetRelXPos());
        pkBar->SetInvisible(vClipper >= vSize && vClipper >= vEnd);
    }
    // Visibility changed when the old visible state equals the new invisible state.
    if (bWasVisible == pkBar->IsInvisible())
    {
        AdjustClipperSize();
        return true;
    }
    return false;
}

// Each bar with a scrolled object is fitted along the view's edge so it does not overlap the other
// visible bar. For example, with a horizontal bar at the bottom at y 180, the vertical bar ends at
// 180.
void CGUIScrollView::LayOutBars()
{
    const bool bHorizontal = IsShown(m_pkHorScrollBar);
    const bool bVertical = IsShown(m_pkVerScrollBar);
    if (m_pkVerScrollBar != nullptr && m_pkVerScrollBar->GetScrolledObject() != nullptr)
    {
        float vY = m_pkVerScrollBar->GetRelYPos();
        if (bHorizontal && !m_bIsHorizontalScrollBarAtBottom)
        {
            // A top horizontal bar is taken to start at 0, so the vertical bar begins below it.
            vY = m_pkHorScrollBar->GetHeight();
        }
        const float vEnd = bHorizontal && m_bIsHorizontalScrollBarAtBottom ? m_pkHorScrollBar->GetRelYPos() : m_vHeight;
        m_pkVerScrollBar->SetRelYPos(vY);
        m_pkVerScrollBar->SetHeight(vEnd - vY);
    }
    if (m_pkHorScrollBar != nullptr && m_pkHorScrollBar->GetScrolledObject() != nullptr)
    {
        float vX = m_pkHorScrollBar->GetRelXPos();
        if (bVertical && !m_bIsVerticalScrollBarAtRight)
        {
            vX = m_pkVerScrollBar->GetWidth();
        }
        const float vEnd = bVertical && m_bIsVerticalScrollBarAtRight ? m_pkVerScrollBar->GetRelXPos() : m_vWidth;
        m_pkHorScrollBar->SetRelXPos(vX);
        m_pkHorScrollBar->SetWidth(vEnd - vX);
    }
}

void CGUIScrollView::AdjustScrollBars()
{
    if (m_bAutoAdjustScrollViewLayout)
    {
        if (m_pkHorScrollBar != nullptr)
        {
            // Worked case: view height 200 and bar 20 put the bottom bar at y 180.
            m_pkHorScrollBar->SetRelYPos(
                m_bIsHorizontalScrollBarAtBottom ? m_vHeight - m_pkHorScrollBar->GetHeight() : 0.0f);
        }
        if (m_pkVerScrollBar != nullptr)
        {
            m_pkVerScrollBar->SetRelXPos(m_bIsVerticalScrollBarAtRight ? m_vWidth - m_pkVerScrollBar->GetWidth()
                                                                       : 0.0f);
        }
    }
    CGUICompositeObject* pkContainer = GetContainer();
    if (pkContainer == nullptr)
    {
        // Without a container there is nothing to scroll, so the rest is skipped.
        return;
    }
    AdjustClipperSize();
    AdjustContainerSize();
    const CGUIObject* pkHorScrolled = m_pkHorScrollBar != nullptr ? m_pkHorScrollBar->GetScrolledObject() : nullptr;
    const CGUIObject* pkVerScrolled = m_pkVerScrollBar != nullptr ? m_pkVerScrollBar->GetScrolledObject() : nullptr;

    // Showing one bar narrows the clipper, which may bring the other; the
    // passes are bounded, since nothing else guarantees that they settle.
    const bool bBothBars = m_pkHorScrollBar != nullptr && m_pkVerScrollBar != nullptr;
    unsigned int uiPass = 0;
    bool bChanged = false;
    do
    {
        bChanged = ApplyPolicy(m_pkVerScrollBar, m_eVerticalScrollBarPolicy, pkVerScrolled, true);
        // The horizontal call comes first in the condition, so it runs even when the vertical bar
        // already changed.
        bChanged = ApplyPolicy(m_pkHorScrollBar, m_eHorizontalScrollBarPolicy, pkHorScrolled, false) || bChanged;
        if (m_bAutoAdjustScrollViewLayout)
        {
            LayOutBars();
        }
        ++uiPass;
    } while (bBothBars && bChanged && uiPass < MAX_ADJUST_PASSES);
    if (bBothBars && bChanged)
    {
        GUILOG(GUI_TRACE_WARNING,
               Zov_String("CGUIScrollView::AdjustScrollBars: the scroll bars did not settle in ") +
                   Zov_String(MAX_ADJUST_PASSES) + " passes; their visibility stays as the last pass left it.\n");
    }

    if (m_pkClipper != nullptr)
    {
        // The container is never smaller than the clipper after the bars settle.
        if (pkContainer->GetWidth() < m_pkClipper->GetWidth())
        {
            pkContainer->SetWidth(m_pkClipper->GetWidth());
        }
        if (pkContainer->GetHeight() < m_pkClipper->GetHeight())
        {
            pkContainer->SetHeight(m_pkClipper->GetHeight());
        }
        // Ranges are reset only after visibility has settled, so they use the final clipper
        // lengths.
        if (pkVerScrolled != nullptr)
        {
            m_pkVerScrollBar->RecalculateScrollingRange(m_pkClipper->GetHeight());
        }
        if (pkHorScrolled != nullptr)
        {
            m_pkHorScrollBar->RecalculateScrollingRange(m_pkClipper->GetWidth());
        }
    }
    // The focused descendant is kept in view after every relayout.
    ScrollToFocussedObject();
}

// --- scrolling --------------------------------------------------------------------------------

void CGUIScrollView::ScrollToFocussedObject()
{
    CGUIObject* pkFocussed = CGUIComponentManager::GetInstance().GetEventHandler().GetFocussedObject();
    // Only a focused object inside this view is scrolled to.
    if (pkFocussed != nullptr && pkFocussed->IsDescendantOf(this))
    {
        ScrollToObject(pkFocussed);
    }
}

void CGUIScrollView::ScrollToObject(CGUIObject* pkObject)
{
    // A target that is gone or outside the view also ends any running animation.
    if (pkObject == nullptr || !pkObject->IsDescendantOf(this))
    {
        if (IsAnimating())
        {
            StopScrollingAnimation();
        }
        return;
    }
    if (m_pkHorScrollBar == nullptr || m_pkVerScrollBar == nullptr || m_pkClipper == nullptr ||
        m_pkHorScrollBar->GetSlider() == nullptr || m_pkVerScrollBar->GetSlider() == nullptr)
    {
        return;
    }
    const CGUIRect kClipper = m_pkClipper->GetCurrentAbsRect();
    // The target area is the clipper shrunk by the viewport borders on each side.
    const CGUIRect kView(kClipper.GetX1() + m_vViewportXBorder, kClipper.GetY1() + m_vViewportYBorder,
                         kClipper.GetX2() - m_vViewportXBorder, kClipper.GetY2() - m_vViewportYBorder);
    const CGUIRect kObject = pkObject->GetCurrentAbsRect();
    // An object fully inside that area needs no scrolling, and the animation ends.
    if (kObject.IsComprehensive() && kView.IsComprehensive() && kObject.GetX1() >= kView.GetX1() &&
        kObject.GetX1() < kView.GetX2() && kObject.GetY1() >= kView.GetY1() && kObject.GetY1() < kView.GetY2() &&
        kObject.GetX2() <= kView.GetX2() && kObject.GetY2() <= kView.GetY2())
    {
        if (IsAnimating())
        {
            StopScrollingAnimation();
        }
        return;
    }

    // Inertia above 1 means the approach runs over timer ticks, through DoAnimate.
    const bool bAnimated = m_vScrollingInertia > 1.0f;
    if (bAnimated && !IsAnimating())
    {
        StartScrollingAnimation();
    }
    // Per axis: the distance to move the content, and whether the axis has
    // arrived (animated approach only).
    struct Axis_t
    {
        CGUIScrollBar* pkBar;
        float vStart, vSize, vViewStart, vViewEnd, vVisibleStart;
        int iNewValue;
        bool bDone;
    } akAxes[2] = {
        {m_pkHorScrollBar, kObject.GetX1(), pkObject->GetWidth(), kView.GetX1(), kView.GetX2(),
         pkObject->GetAbsXPos(), 0, false},
        {m_pkVerScrollBar, kObject.GetY1(), pkObject->GetHeight(), kView.GetY1(), kView.GetY2(),
         pkObject->GetAbsYPos(), 0, false},
    };
    for (Axis_t& rkAxis : akAxes)
    {
        // An object larger than the view is aligned by its absolute position with the view start
        // instead of being fitted.
        const bool bLarger = rkAxis.vSize > rkAxis.vViewEnd - rkAxis.vViewStart;
        float vLow = std::fmin(0.0f, rkAxis.vStart - rkAxis.vViewStart);
        float vHigh = std::fmax(0.0f, rkAxis.vStart + rkAxis.vSize - rkAxis.vViewEnd);
        if (bLarger)
        {
            vLow = rkAxis.vVisibleStart - rkAxis.vViewStart;
            vHigh = vLow;
        }
        // The larger correction wins. Worked case: view 100 to 380, object 400 to 450, so low is
        // 0, high is 70 and the bar value grows by 70. Object 50 to 90 gives -50.
        float vDistance = std::fabs(vHigh) > std::fabs(vLow) ? vHigh : vLow;
        const int iValue = BarValue(rkAxis.pkBar);
        if (!bAnimated)
        {
            // Without animation the bar jumps the whole distance at once.
            rkAxis.iNewValue = CGUIAbstractBar::ClampToInt(static_cast<int64_t>(iValue) + TruncateToInt(vDistance));
            continue;
        }
        if (bLarger)
        {
            vDistance = rkAxis.vStart - rkAxis.vViewStart;
        }
        // Worked case: distance 70, inertia 2, a step of 35 this tick. A step that truncates to 0
        // but is not zero becomes 1 or -1, so the approach always moves.
        float vStep = vDistance / m_vScrollingInertia;
        int iStep = TruncateToInt(vStep);
        if (vStep != 0.0f && iStep == 0)
        {
            iStep = vStep > 0.0f ? 1 : -1;
        }
        rkAxis.iNewValue = CGUIAbstractBar::ClampToInt(static_cast<int64_t>(iValue) + iStep);
        const CGUIRange& rkRange = rkAxis.pkBar->GetRange();
        // An axis has arrived within one range step, or when it would push past a limit the bar
        // already sits at.
        rkAxis.bDone = std::fabs(vDistance) <= static_cast<float>(rkRange.GetStepSize()) ||
                       (rkAxis.iNewValue < rkRange.GetMinValue() && iValue == rkRange.GetMinValue()) ||
                       (rkAxis.iNewValue > rkRange.GetMaxValue() && iValue == rkRange.GetMaxValue());
    }
    // Stopping still lets this tick's move happen below.
    if (bAnimated && akAxes[0].bDone && akAxes[1].bDone)
    {
        StopScrollingAnimation();
    }
    // Both bars are set; an axis that needs no move gets its present value again.
    MoveBar(m_pkHorScrollBar, akAxes[0].iNewValue);
    MoveBar(m_pkVerScrollBar, akAxes[1].iNewValue);
}

bool CGUIScrollView::DoScroll(const float& /*vAbsX*/, const float& /*vAbsY*/, const float& vDelta,
                              const bool& bModifierActive)
{
    // The modifier selects the horizontal bar.
    CGUIScrollBar* pkBar = bModifierActive ? m_pkHorScrollBar : m_pkVerScrollBar;
    if (pkBar != nullptr && pkBar->GetSlider() != nullptr)
    {
        const int64_t llSpeed = pkBar->GetScrollSpeed();
        const int64_t llValue = BarValue(pkBar);
        // Only the sign of the delta counts: one scroll-speed step per event.
        MoveBar(pkBar, CGUIAbstractBar::ClampToInt(vDelta < 0.0f ? llValue - llSpeed : llValue + llSpeed));
    }
    // The event is always consumed, with or without a bar.
    return true;
}

void CGUIScrollView::GetFocus()
{
    // Relayout, which also scrolls to the focused descendant, before the base focus handling.
    AdjustScrollBars();
    CGUICompositeObject::GetFocus();
}

void CGUIScrollView::SaveScrollPosition()
{
    // -1 stays for a bar that is missing or has no slider.
    m_iHorScrollPos = -1;
    m_iVerScrollPos = -1;
    if (m_pkHorScrollBar != nullptr && m_pkHorScrollBar->GetSlider() != nullptr)
    {
        m_iHorScrollPos = BarValue(m_pkHorScrollBar);
    }
    if (m_pkVerScrollBar != nullptr && m_pkVerScrollBar->GetSlider() != nullptr)
    {
        m_iVerScrollPos = BarValue(m_pkVerScrollBar);
    }
}

void CGUIScrollView::RestoreScrollPosition()
{
    if (m_pkHorScrollBar != nullptr)
    {
        // A saved -1 is also applied as a value.
        MoveBar(m_pkHorScrollBar, m_iHorScrollPos);
    }
    if (m_pkVerScrollBar != nullptr)
    {
        MoveBar(m_pkVerScrollBar, m_iVerScrollPos);
    }
}

void CGUIScrollView::StartScrollingAnimation()
{
    CGUITimer& rkTimer = CGUIComponentManager::GetInstance().GetTimer();
    // Registers the callback only once.
    if (!rkTimer.IsAnimating(this))
    {
        rkTimer.AddAnimationCallback(SCROLLING_INTERVAL, this);
    }
}

void CGUIScrollView::StopScrollingAnimation()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // Removes the callback only when the manager has a timer.
    if (rkManager.HasTimer())
    {
        rkManager.GetTimer().RemoveAnimationCallback(this);
    }
}

void CGUIScrollView::DoAnimate(const float& /*vTimes*/)
{
    // Each tick takes one more inertia step toward the focused object; ScrollToObject ends the
    // animation on arrival.
    ScrollToFocussedObject();
    InvalidateArea();
}

// --- streaming --------------------------------------------------------------------------------

void CGUIScrollView::ReadFromStream()
{
    // Parts and settings reset before the read; the parts are found again below.
    m_pkClipper = nullptr;
    m_pkHorScrollBar = nullptr;
    m_pkVerScrollBar = nullptr;
    m_vScrollingInertia = 1.0f;
    m_vViewportXBorder = 0.0f;
    m_vViewportYBorder = 0.0f;

    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const unsigned int uiVersion = ReadStreamingHeader(GUISCROLLVIEW_CLASS_VERSION, GUISCROLLVIEW_CLASS_MIN_VERSION);
    int iVerticalPolicy = 0;
    int iHorizontalPolicy = 0;
    float vInertia = 1.0f;
    int iXBorder = 0;
    int iYBorder = 0;
    // The same five fields, in the same order, in every version.
    auto fnReadFields = [&]() {
        iVerticalPolicy = rkReader.ReadInt(XMLTAG_VERTICALPOLICY);
        iHorizontalPolicy = rkReader.ReadInt(XMLTAG_HORIZONTALPOLICY);
        vInertia = rkReader.ReadFloat(XMLTAG_SCROLLINGINERTIA);
        iXBorder = rkReader.ReadInt(XMLTAG_VIEWPORTXBORDER);
        iYBorder = rkReader.ReadInt(XMLTAG_VIEWPORTYBORDER);
    };
    // The parts are found once all children are read.
    struct CReadingFlag
    {
        explicit CReadingFlag(bool& rbFlag) : m_rbFlag(rbFlag) { m_rbFlag = true; }
        ~CReadingFlag() { m_rbFlag = false; }
        bool& m_rbFlag;
    } kReading(m_bReading);
    // Version 2 has the fields before the children; later versions have them after, inside comment
    // tags.
    if (uiVersion == 2)
    {
        fnReadFields();
        CGUICompositeObject::ReadFromStream();
    }
    else
    {
        CGUICompositeObject::ReadFromStream();
        rkReader.DeleteCommentTag(XMLTAG_SCROLLVIEW);
        fnReadFields();
        rkReader.DeleteCommentTag(Zov_String("/") + XMLTAG_SCROLLVIEW);
    }
    // Cleared here so that the relayout below runs, even though the guard would clear it at exit.
    m_bReading = false;
    // Only the low 8 bits become the policy, e.g. 0x102 gives 2.
    m_eVerticalScrollBarPolicy = static_cast<ScrollBarPolicy>(iVerticalPolicy & 0xFF);
    m_eHorizontalScrollBarPolicy = static_cast<ScrollBarPolicy>(iHorizontalPolicy & 0xFF);
    // An inertia below 1 (NaN included) scrolls at once, as 1 does.
    m_vScrollingInertia = vInertia >= 1.0f ? vInertia : 1.0f;
    // Borders are streamed as ints.
    m_vViewportXBorder = static_cast<float>(iXBorder);
    m_vViewportYBorder = static_cast<float>(iYBorder);

    // Parts by position: clipper as child 0, container as its child 0, bars as children 1 and 2 by
    // type.
    CGUIObject* pkFirst = GetChild(0);
    m_pkClipper = pkFirst != nullptr && pkFirst->IsCompositeObject() ? static_cast<CGUICompositeObject*>(pkFirst)
                                                                       : nullptr;
    CGUICompositeObject* pkContainer = GetContainer();
    if (m_pkClipper != nullptr)
    {
        // Clipper and container take no clicks themselves.
        m_pkClipper->SetClickThrough(true);
    }
    if (pkContainer != nullptr)
    {
        pkContainer->SetClickThrough(true);
    }
    m_pkHorScrollBar = dynamic_cast<CGUIScrollBar*>(GetChild(1));
    m_pkVerScrollBar = dynamic_cast<CGUIScrollBar*>(GetChild(2));
    if (pkContainer != nullptr)
    {
        if (m_pkHorScrollBar != nullptr)
        {
            // The bars are pointed at the container directly, which also updates their scrolled
            // object IDs.
            m_pkHorScrollBar->SetScrolledObject(pkContainer);
        }
        if (m_pkVerScrollBar != nullptr)
        {
            m_pkVerScrollBar->SetScrolledObject(pkContainer);
        }
    }
    TagParts();
    if (m_pkClipper == nullptr)
    {
        GUILOG(GUI_TRACE_ERROR, "CGUIScrollView::ReadFromStream(): Could not find Clipper. \n");
    }
    if (pkContainer == nullptr)
    {
        GUILOG(GUI_TRACE_ERROR, "CGUIScrollView::ReadFromStream(): Could not find Container. \n");
    }
    if (m_pkHorScrollBar == nullptr)
    {
        GUILOG(GUI_TRACE_ERROR, "CGUIScrollView::ReadFromStream(): Could not find horizontal ScrollBar. \n");
    }
    if (m_pkVerScrollBar == nullptr)
    {
        GUILOG(GUI_TRACE_ERROR, "CGUIScrollView::ReadFromStream(): Could not find vertical ScrollBar. \n");
    }
    // One relayout once all parts are known.
    AdjustScrollBars();
}

// Header, composite part with children, then the fields in comment tags: the order the
// non-version-2 branch of ReadFromStream reads. A fractional border comes back as a whole number.
void CGUIScrollView::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_SCROLLVIEW, GUISCROLLVIEW_CLASS_VERSION);
    CGUICompositeObject::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_SCROLLVIEW);
    rkWriter.WriteInt(m_eVerticalScrollBarPolicy, XMLTAG_VERTICALPOLICY);
    rkWriter.WriteInt(m_eHorizontalScrollBarPolicy, XMLTAG_HORIZONTALPOLICY);
    rkWriter.WriteFloat(m_vScrollingInertia, XMLTAG_SCROLLINGINERTIA);
    rkWriter.WriteInt(TruncateToInt(m_vViewportXBorder), XMLTAG_VIEWPORTXBORDER);
    rkWriter.WriteInt(TruncateToInt(m_vViewportYBorder), XMLTAG_VIEWPORTYBORDER);
    rkWriter.WriteCommentTag(Zov_String("/") + XMLTAG_SCROLLVIEW);
    WriteStreamingFooter(bWriteClassID);
}
