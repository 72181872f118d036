/*
 * Builds a slider between two arrow buttons and moves one scrolled object by the opposite of each
 * slider value change, along the slider's orientation. The bar observes its slider through
 * OnNotification. m_iOldValue holds the last value seen and is the baseline both for the move and
 * for arrow steps. A press on an arrow registers a timer callback, and DoAnimate steps the slider
 * each interval while that arrow stays pressed; release, click and drag end remove the callback.
 * The scrolled object is kept as a pointer plus ID and found again by ID when needed. Streaming
 * rebuilds the children and finds slider and buttons again as children 0 to 2.
 */
#include "GUIScrollBar.h"

#include <climits>
#include <cstdint>

#include "GUI.h"
#include "GUIButton.h"
#include "GUIComponentManager.h"
#include "GUIDataPool.h"
#include "GUIEventHandler.h"
#include "GUIException.h"
#include "GUIFactory.h"
#include "GUILayouterAnchor.h"
#include "GUISlider.h"
#include "GUIStandardIDs.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITimer.h"
#include "GUITrace.h"
#include "GUIValue.h"

namespace
{
// Skips a null child, so callers can anchor whatever children exist; the flags are passed to
// SetAnchors in the order top, bottom, left, right.
void Anchor(CGUIObject* pkObject, bool bTop, bool bBottom, bool bLeft, bool bRight)
{
    if (pkObject != nullptr)
    {
        // The object owns the layouter from here on.
        CGUILayouterAnchor* pkAnchor = new CGUILayouterAnchor(pkObject);
        pkAnchor->SetAnchors(bTop, bBottom, bLeft, bRight);
    }
}

// Shorthand for the component manager's event handler, asked which object is pressed or dragged.
CGUIEventHandler& Events()
{
    return CGUIComponentManager::GetInstance().GetEventHandler();
}
} // namespace

// Leaves the bar without children; ReadFromStream supplies them.
CGUIScrollBar::CGUIScrollBar()
    : CGUICompositeObject(), CGUIObserver(), m_uiScrollInterval(40), m_bScrollDownRight(false), m_iOldValue(0),
      m_pkScrolledObject(), m_pkSlider(nullptr), m_pkUpLeftButton(nullptr), m_pkDownRightButton(nullptr),
      m_eScrolledObject(NO_HANDLE), m_bAutoStretch(true)
{
    Init();
}

CGUIScrollBar::CGUIScrollBar(CGUICompositeObject* pkParent, CGUIObject* pkScrolledObject,
                             const unsigned int& uiStepSize, const CGUIRange::Base_t& eBase,
                             const CGUICommonEnums::Orientation_t& eStyle, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, 0.0f, 0.0f, BUTTON_SIZE, BUTTON_SIZE, eID), CGUIObserver(),
      m_uiScrollInterval(40), m_bScrollDownRight(false), m_iOldValue(0), m_pkScrolledObject(), m_pkSlider(nullptr),
      m_pkUpLeftButton(nullptr), m_pkDownRightButton(nullptr), m_eScrolledObject(NO_HANDLE), m_bAutoStretch(true)
{
    // Init runs first because it nulls every pointer; children and the scrolled object set before
    // it would be lost.
    Init();
    // The slider exists only after this, so its settings below must follow it.
    CreateChildObjects(uiStepSize, eBase, eStyle);
    // After Init, which resets the scrolled object to null.
    SetScrolledObject(pkScrolledObject);
    if (m_pkSlider != nullptr)
    {
        m_pkSlider->SetMaximumLevelIsAlwaysValid(true);
        m_pkSlider->SetMinValue(0);
        m_pkSlider->SetSliderTrackDistance(0.0f);
    }
    // A bar built in code shows its slider between the arrows from the start.
    AdaptSliderSize();
}

// The new bar gets its own copies of slider and buttons, registered as its children.
CGUIScrollBar::CGUIScrollBar(const CGUIScrollBar& rkOther)
    : CGUICompositeObject(rkOther), CGUIObserver(), m_uiScrollInterval(40), m_bScrollDownRight(false),
      m_iOldValue(0), m_pkScrolledObject(), m_pkSlider(nullptr), m_pkUpLeftButton(nullptr),
      m_pkDownRightButton(nullptr), m_eScrolledObject(NO_HANDLE), m_bAutoStretch(true)
{
    Init();
    m_uiScrollInterval = rkOther.m_uiScrollInterval;
    m_bAutoStretch = rkOther.m_bAutoStretch;
    // Only the pointer is taken, so original and copy scroll the same object.
    m_pkScrolledObject = rkOther.m_pkScrolledObject.get();
    m_eScrolledObject = rkOther.m_eScrolledObject;
    if (rkOther.m_pkSlider != nullptr)
    {
        m_pkSlider = new CGUISlider(*rkOther.m_pkSlider);
        AddObject(m_pkSlider);
        // The copy observes its own slider, not the original's.
        m_pkSlider->AddValueObserver(this);
        // The baseline is the copied slider's value, so the first change moves the object only by
        // the difference from it.
        m_iOldValue = m_pkSlider->GetRange().GetValue();
    }
    if (rkOther.m_pkUpLeftButton != nullptr)
    {
        m_pkUpLeftButton = new CGUIButton(*rkOther.m_pkUpLeftButton);
        AddObject(m_pkUpLeftButton);
    }
    if (rkOther.m_pkDownRightButton != nullptr)
    {
        m_pkDownRightButton = new CGUIButton(*rkOther.m_pkDownRightButton);
        AddObject(m_pkDownRightButton);
    }
    // Layouters are not copied with their objects.
    AnchorChildren(m_pkSlider != nullptr ? m_pkSlider->GetOrientation() : CGUICommonEnums::OR_HORIZONTAL);
}

CGUIScrollBar::~CGUIScrollBar()
{
    // The children go with the composite; the observer part leaves the
    // slider before that.
    m_pkSlider = nullptr;
    m_pkUpLeftButton = nullptr;
    m_pkDownRightButton = nullptr;
    m_pkScrolledObject = nullptr;
    m_eScrolledObject = NO_HANDLE;
}

// Every constructor calls this first; it resets all members and sets the XML tag the bar streams
// under.
void CGUIScrollBar::Init()
{
    m_uiScrollInterval = 40;
    m_bScrollDownRight = false;
    m_iOldValue = 0;
    m_pkScrolledObject = nullptr;
    m_pkSlider = nullptr;
    m_pkUpLeftButton = nullptr;
    m_pkDownRightButton = nullptr;
    m_eScrolledObject = NO_HANDLE;
    m_bAutoStretch = true;
    SetXMLTag(XMLTAG_SCROLLBAR);
}

// The slider is anchored on all four sides so it stretches with the bar; each arrow keeps its own
// end and the two sides across the bar. Any other orientation anchors the slider only.
void CGUIScrollBar::AnchorChildren(const CGUICommonEnums::Orientation_t& eStyle)
{
    Anchor(m_pkSlider, true, true, true, true);
    if (eStyle == CGUICommonEnums::OR_HORIZONTAL)
    {
        Anchor(m_pkUpLeftButton, true, true, true, false);
        Anchor(m_pkDownRightButton, true, true, false, true);
    }
    else if (eStyle == CGUICommonEnums::OR_VERTICAL)
    {
        Anchor(m_pkUpLeftButton, true, false, true, true);
        Anchor(m_pkDownRightButton, false, true, true, true);
    }
}

void CGUIScrollBar::CreateChildObjects(const unsigned int& uiStepSize, const CGUIRange::Base_t& eBase,
                                       const CGUICommonEnums::Orientation_t& eStyle)
{
    const CGUIRect kButtonRect(0.0f, 0.0f, BUTTON_SIZE, BUTTON_SIZE);
    // Clamps the step for the signed parameter, e.g. 3000000000 becomes INT_MAX (2147483647).
    const int iStep = uiStepSize > static_cast<unsigned int>(INT_MAX) ? INT_MAX : static_cast<int>(uiStepSize);
    m_pkSlider = new CGUISlider(this, kButtonRect, 0, 0, iStep, uiStepSize, eBase, eStyle, NO_HANDLE);
    m_pkSlider->SetStretchImages(true);
    m_pkSlider->AddValueObserver(this);
    m_pkUpLeftButton = new CGUIButton(this, kButtonRect, Zov_String(), CGUICommandPtr(), NO_HANDLE);
    m_pkDownRightButton = new CGUIButton(this, kButtonRect, Zov_String(), CGUICommandPtr(), NO_HANDLE);
    // Baseline for OnNotification, so the first real change is measured from the slider's start
    // value.
    m_iOldValue = m_pkSlider->GetRange().GetValue();
    // The bar itself takes no focus.
    SetFocussable(false, false);

    ImageResource_t eBackground = DUMMY_IMAGE;
    ImageResource_t eKnob = DUMMY_IMAGE;
    ImageResource_t eUpLeft = DUMMY_IMAGE;
    ImageResource_t eDownRight = DUMMY_IMAGE;
    if (eStyle == CGUICommonEnums::OR_HORIZONTAL)
    {
        if (m_pkParentObject != nullptr)
        {
            // A horizontal bar spans its parent's width; its height stays BUTTON_SIZE from the
            // constructor.
            SetWidth(m_pkParentObject->GetWidth());
        }
        eBackground = IMG_STDCTRL_SCROLLBAR_BACK_H;
        eKnob = IMG_STDCTRL_SCROLLBAR_SLD_H;
        m_pkSlider->GetNinePatch().Assign(2, 2, 0, 0);
        eUpLeft = IMG_STDCTRL_BUTTON_LEFT;
        eDownRight = IMG_STDCTRL_BUTTON_RIGHT;
        // Square arrows of the bar's height. For a bar at x 0, width 300, height 20, the right
        // arrow starts at 0 + 300 - 20 = 280.
        m_pkUpLeftButton->SetRelRect(CGUIRect(0.0f, 0.0f, m_vHeight, m_vHeight));
        m_pkDownRightButton->SetRelRect(
            CGUIRect(CGUIPoint(m_vXPosRel + m_vWidth - m_vHeight, 0.0f), m_vHeight, m_vYPosRel + m_vHeight));
    }
    else if (eStyle == CGUICommonEnums::OR_VERTICAL)
    {
        if (m_pkParentObject != nullptr)
        {
            // A vertical bar spans its parent's height.
            SetHeight(m_pkParentObject->GetHeight());
        }
        eBackground = IMG_STDCTRL_SCROLLBAR_BACK_V;
        eKnob = IMG_STDCTRL_SCROLLBAR_SLD_V;
        m_pkSlider->GetNinePatch().Assign(0, 0, 2, 2);
        eUpLeft = IMG_STDCTRL_BUTTON_UP;
        eDownRight = IMG_STDCTRL_BUTTON_DOWN;
        // Square arrows of the bar's width; the lower one starts at the bar's bottom minus that
        // width.
        m_pkUpLeftButton->SetRelRect(CGUIRect(0.0f, 0.0f, m_vWidth, m_vWidth));
        m_pkDownRightButton->SetRelRect(
            CGUIRect(CGUIPoint(0.0f, m_vYPosRel + m_vHeight - m_vWidth), m_vXPosRel + m_vWidth, m_vWidth));
    }
    else
    {
        // An unknown orientation leaves the slider and buttons with their initial rects and no
        // images; only the slider is anchored.
        GUILOG(GUI_TRACE_ERROR, "CGUIScrollBar:  Illegal orientation value supplied. Ignored. \n");
        AnchorChildren(eStyle);
        return;
    }
    // The slider covers the whole bar for now; AdaptSliderSize later narrows it to the space
    // between the arrows.
    m_pkSlider->SetHeight(m_vHeight);
    m_pkSlider->SetWidth(m_vWidth);
    m_pkSlider->SetImages(eBackground, eKnob, eKnob, eKnob, DUMMY_IMAGE);
    m_pkUpLeftButton->GetNinePatch().Assign(5, 5, 5, 5);
    m_pkUpLeftButton->SetImages(eUpLeft, eUpLeft, eUpLeft, eUpLeft, eUpLeft);
    m_pkDownRightButton->GetNinePatch().Assign(5, 5, 5, 5);
    m_pkDownRightButton->SetImages(eDownRight, eDownRight, eDownRight, eDownRight, eDownRight);
    // Anchored in their final places: each anchor keeps the distances that
    // the bar's own layout gives, and a bar read back captures the same.
    AnchorChildren(eStyle);
}

// --- scrolled object --------------------------------------------------------------------------

void CGUIScrollBar::SetScrolledObject(CGUIObject* pkObject)
{
    // A null object keeps the previous ID, so ResolveScrolledObject can still find an object by
    // that ID later.
    m_pkScrolledObject = pkObject;
    if (pkObject != nullptr)
    {
        m_eScrolledObject = pkObject->GetID();
    }
}

// Returns the cached pointer when it is live or when no ID is known. Otherwise it searches by ID
// and caches the result, even a null one, so the search repeats next time.
CGUIObject* CGUIScrollBar::ResolveScrolledObject()
{
    if (m_pkScrolledObject.get() != nullptr || m_eScrolledObject == NO_HANDLE)
    {
        return m_pkScrolledObject.get();
    }
    // The bar's own dialog first: another dialog may use the same ID.
    const CGUIObject* pkRoot = CGUI::IsCreated() ? &CGUI::GetInstance() : nullptr;
    CGUIObject* pkDialog = this;
    // Climbs to the topmost ancestor below the GUI root, which is taken as the bar's dialog.
    while (pkDialog->GetParent() != nullptr && pkDialog->GetParent() != pkRoot)
    {
        pkDialog = pkDialog->GetParent();
    }
    CGUIObject* pkFound = pkDialog->GetObjectByID(m_eScrolledObject, false);
    if (pkFound == nullptr && pkRoot != nullptr)
    {
        // Falls back to a search of the whole GUI.
        pkFound = CGUI::GetInstance().GetObjectByID(m_eScrolledObject, false);
    }
    m_pkScrolledObject = pkFound;
    return pkFound;
}

void CGUIScrollBar::OnNotification(const CGUIValue& kObservedValue, const CGUIObject* /*pkUpdatedObject*/,
                                   unsigned int /*uiX*/, unsigned int /*uiY*/)
{
    // Worked case: the value goes from 10 to 30, the difference is 20, and a horizontal object
    // moves 20 to the left.
    const int iValue = kObservedValue.ToInt();
    // Subtracted in 64 bits: two int values may differ by more than INT_MAX.
    const float vDifference = static_cast<float>(static_cast<int64_t>(iValue) - m_iOldValue);
    CGUIObject* pkObject = ResolveScrolledObject();
    // A zero difference or a missing object moves nothing.
    if (pkObject != nullptr && vDifference != 0.0f && m_pkSlider != nullptr)
    {
        if (m_pkSlider->GetOrientation() == CGUICommonEnums::OR_HORIZONTAL)
        {
            pkObject->SetRelXPos(pkObject->GetRelXPos() - vDifference);
        }
        else if (m_pkSlider->GetOrientation() == CGUICommonEnums::OR_VERTICAL)
        {
            pkObject->SetRelYPos(pkObject->GetRelYPos() - vDifference);
        }
        pkObject->InvalidateArea();
    }
    // The baseline follows every value, even when no object was found, so an object found later
    // follows only later changes.
    m_iOldValue = iValue;
}

// --- arrows -----------------------------------------------------------------------------------

void CGUIScrollBar::StopRepeat()
{
    // Removes the callback only when the manager has a timer.
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (rkManager.HasTimer())
    {
        rkManager.GetTimer().RemoveAnimationCallback(this);
    }
}

bool CGUIScrollBar::IsRepeatArrowPressed() const
{
    // m_bScrollDownRight, set in DoButtonDown, tells which arrow the repeat belongs to.
    const CGUIButton* pkArrow = m_bScrollDownRight ? m_pkDownRightButton : m_pkUpLeftButton;
    return pkArrow != nullptr && Events().GetPressedObject() == pkArrow;
}

// Steps from m_iOldValue, the last notified value, not from the slider directly. Worked case: old
// value 95, speed 10, down/right gives 105. The sum is taken in 64 bits and passed through
// CGUIAbstractBar::ClampToInt. Callers make sure the slider exists.
void CGUIScrollBar::StepSlider(bool bDownRight)
{
    const int64_t llSpeed = GetScrollSpeed();
    const int64_t llNext = bDownRight ? m_iOldValue + llSpeed : m_iOldValue - llSpeed;
    m_pkSlider->SetValue(CGUIValue(CGUIAbstractBar::ClampToInt(llNext)));
}

bool CGUIScrollBar::DoButtonDown(const float& /*vAbsX*/, const float& /*vAbsY*/)
{
    const CGUIObject* pkPressed = Events().GetPressedObject();
    // Presses on anything but the two arrows are left to others (false).
    if (pkPressed == nullptr || (pkPressed != m_pkUpLeftButton && pkPressed != m_pkDownRightButton))
    {
        return false;
    }
    m_bScrollDownRight = pkPressed == m_pkDownRightButton;
    // The repeat runs every m_uiScrollInterval through this bar's DoAnimate.
    CGUIComponentManager::GetInstance().GetTimer().AddAnimationCallback(m_uiScrollInterval, this);
    return true;
}

bool CGUIScrollBar::DoButtonUp(const float& /*vAbsX*/, const float& /*vAbsY*/)
{
    // A release ends the repeat wherever the pointer is; the step of the
    // click that may follow is DoClick's.
    StopRepeat();
    // False so other handlers see the release as well.
    return false;
}

void CGUIScrollBar::DoAnimate(const float& /*vTimes*/)
{
    // The repeat lasts only while its arrow is held: a release off the arrow
    // reaches neither DoClick nor, always, this bar.
    if (m_pkSlider == nullptr || !IsRepeatArrowPressed())
    {
        StopRepeat();
        return;
    }
    // One step per tick while the arrow is held; the area is redrawn each time.
    StepSlider(m_bScrollDownRight);
    InvalidateArea();
}

bool CGUIScrollBar::DoClick(const float& /*vAbsX*/, const float& /*vAbsY*/)
{
    // All three children are needed.
    if (m_pkSlider == nullptr || m_pkUpLeftButton == nullptr || m_pkDownRightButton == nullptr)
    {
        return false;
    }
    const CGUIObject* pkPressed = Events().GetPressedObject();
    if (pkPressed == nullptr || (pkPressed != m_pkUpLeftButton && pkPressed != m_pkDownRightButton))
    {
        return false;
    }
    // The single step of a click; the repeat that the press started is then ended.
    StepSlider(pkPressed == m_pkDownRightButton);
    StopRepeat();
    return true;
}

bool CGUIScrollBar::DoDragEnd(const float& /*vAbsX*/, const float& /*vAbsY*/)
{
    const CGUIObject* pkDragged = Events().GetDraggedObject();
    // Only a drag that started on an arrow ends the repeat; false lets the drag end travel on.
    if (pkDragged != nullptr && (pkDragged == m_pkUpLeftButton || pkDragged == m_pkDownRightButton))
    {
        StopRepeat();
    }
    return false;
}

// --- value and range --------------------------------------------------------------------------

bool CGUIScrollBar::SetValue(const CGUIValue& rkValue)
{
    if (m_pkSlider != nullptr)
    {
        // The value becomes an int; the scrolled object follows through the slider's notification
        // to OnNotification.
        m_pkSlider->SetValue(CGUIValue(rkValue.ToInt()));
    }
    else
    {
        // Without a slider the value is passed on unchanged to the bar's own observers.
        NotifyValueObservers(rkValue, 0, 0);
    }
    return true;
}

const CGUIRange& CGUIScrollBar::GetRange() const
{
    if (m_pkSlider == nullptr)
    {
        // Callers that may lack a slider check GetSlider first, as the scroll view's BarValue
        // does.
        GUILOG_THROW_EXCEPTION(CGUIException(), "CGUIScrollBar::GetRange: Slider pointer is null!\n");
    }
    return m_pkSlider->GetRange();
}

unsigned int CGUIScrollBar::GetScrollSpeed() const
{
    // Without a slider the speed is 0, so an arrow step changes nothing.
    return m_pkSlider != nullptr ? m_pkSlider->GetAnimationSpeed() : 0;
}

void CGUIScrollBar::SetScrollSpeed(const unsigned int& uiSpeed)
{
    if (m_pkSlider != nullptr)
    {
        m_pkSlider->SetAnimationSpeed(uiSpeed);
    }
}

// Clears the pointer of a leaving child before the composite removes it, so no member keeps
// pointing at it.
void CGUIScrollBar::RemoveObject(CGUIObject* pkObject)
{
    if (pkObject != nullptr && pkObject == m_pkSlider)
    {
        // A slider that leaves no longer moves the scrolled object.
        if (m_pkSlider->DataPoolConnectorExists())
        {
            // The bar leaves the observers of the slider's data pool connector, where one exists.
            m_pkSlider->GetDataPoolConnector()->RemoveObserver(this);
        }
        m_pkSlider = nullptr;
    }
    if (pkObject != nullptr && pkObject == m_pkUpLeftButton)
    {
        m_pkUpLeftButton = nullptr;
    }
    if (pkObject != nullptr && pkObject == m_pkDownRightButton)
    {
        m_pkDownRightButton = nullptr;
    }
    CGUICompositeObject::RemoveObject(pkObject);
}

// --- sizes ------------------------------------------------------------------------------------

void CGUIScrollBar::HideButtons(const bool& bHide)
{
    // Each button is handled only if present.
    if (m_pkUpLeftButton != nullptr)
    {
        m_pkUpLeftButton->SetInvisible(bHide);
    }
    if (m_pkDownRightButton != nullptr)
    {
        m_pkDownRightButton->SetInvisible(bHide);
    }
}

// Needs slider and both arrows and a horizontal or vertical slider; otherwise nothing changes.
void CGUIScrollBar::AdaptSliderSize()
{
    if (m_pkSlider == nullptr || m_pkUpLeftButton == nullptr || m_pkDownRightButton == nullptr)
    {
        return;
    }
    const CGUICommonEnums::Orientation_t eOrientation = m_pkSlider->GetOrientation();
    if (eOrientation != CGUICommonEnums::OR_HORIZONTAL && eOrientation != CGUICommonEnums::OR_VERTICAL)
    {
        return;
    }
    // One rule for both axes: the place and the length along the slider.
    const bool bHorizontal = eOrientation == CGUICommonEnums::OR_HORIZONTAL;
    // Member pointers pick the axis, so one rule serves both orientations.
    float (CGUIObject::*pfnPos)() const = bHorizontal ? &CGUIObject::GetRelXPos : &CGUIObject::GetRelYPos;
    float (CGUIObject::*pfnLength)() const = bHorizontal ? &CGUIObject::GetWidth : &CGUIObject::GetHeight;
    void (CGUIObject::*pfnSetPos)(const float&) = bHorizontal ? &CGUIObject::SetRelXPos : &CGUIObject::SetRelYPos;
    void (CGUIObject::*pfnSetLength)(const float&) = bHorizontal ? &CGUIObject::SetWidth : &CGUIObject::SetHeight;
    const float vBarLength = (this->*pfnLength)();
    CGUIObject* pkUpLeft = m_pkUpLeftButton;
    CGUIObject* pkDownRight = m_pkDownRightButton;
    CGUIObject* pkSlider = m_pkSlider;
    if (!pkUpLeft->IsInvisible() && !pkDownRight->IsInvisible())
    {
        // Worked case: bar length 300, arrows 20 at 0. The start is 20, the length 300 - 20 - 20 =
        // 260, and the far arrow moves to 20 + 260 = 280. A bar shorter than both arrows gets a
        // slider of length 0 with the far arrow at its start.
        const float vStart = (pkUpLeft->*pfnPos)() + (pkUpLeft->*pfnLength)();
        const float vLength = vBarLength - (pkUpLeft->*pfnLength)() - (pkDownRight->*pfnLength)();
        (pkSlider->*pfnSetPos)(vStart);
        (pkSlider->*pfnSetLength)(vLength > 0.0f ? vLength : 0.0f);
        (pkDownRight->*pfnSetPos)(vStart + (pkSlider->*pfnLength)());
    }
    else
    {
        (pkSlider->*pfnSetPos)(0.0f);
        (pkSlider->*pfnSetLength)(vBarLength);
    }
    // Redraws after the children moved.
    InvalidateArea();
}

// Worked case: slider length 100, range 0 to 300, so span 300 and knob 100 x 100 / 400 = 25. An
// empty span gives the full length. Doubles keep a span from INT_MIN to INT_MAX from overflowing.
void CGUIScrollBar::AdaptKnobSize()
{
    if (m_pkSlider == nullptr)
    {
        return;
    }
    const bool bHorizontal = m_pkSlider->GetOrientation() == CGUICommonEnums::OR_HORIZONTAL;
    const double dLength = bHorizontal ? m_pkSlider->GetWidth() : m_pkSlider->GetHeight();
    const CGUIRange& rkRange = m_pkSlider->GetRange();
    const double dSpan = static_cast<double>(rkRange.GetMaxValue()) - static_cast<double>(rkRange.GetMinValue());
    const double dDenominator = dSpan + dLength;
    // The denominator is zero only when span and length sum to zero; the knob is then 0.
    const Zov_Value vKnob = dDenominator == 0.0 ? 0.0f : static_cast<Zov_Value>(dLength * dLength / dDenominator);
    if (bHorizontal)
    {
        m_pkSlider->SetKnobSizeHorizontal(vKnob);
    }
    else
    {
        m_pkSlider->SetKnobSizeVertical(vKnob);
    }
}

void CGUIScrollBar::RecalculateScrollingRange(float vClipperSize)
{
    CGUIObject* pkObject = ResolveScrolledObject();
    if (pkObject == nullptr || m_pkSlider == nullptr)
    {
        return;
    }
    // The value is kept so that the measurement does not lose the user's scroll position.
    const int iRemembered = m_pkSlider->GetRange().GetValue();
    // The extent is measured from the object's unscrolled place.
    SetValue(CGUIValue(0));
    double dMax = 0.0;
    if (m_pkSlider->GetOrientation() == CGUICommonEnums::OR_HORIZONTAL)
    {
        // Worked case: object width 500, clipper 200, unscrolled x 0, so the maximum is 300.
        dMax = static_cast<double>(pkObject->GetWidth()) - vClipperSize + pkObject->GetRelXPos();
    }
    else if (m_pkSlider->GetOrientation() == CGUICommonEnums::OR_VERTICAL)
    {
        dMax = static_cast<double>(pkObject->GetHeight()) - vClipperSize + pkObject->GetRelYPos();
    }
    // Moving back to the kept value shifts the object to where it was before the measurement.
    SetValue(CGUIValue(iRemembered));
    int iMax = 0;
    // A negative or zero extent gives a range of 0 to 0; extents from INT_MAX up are capped at
    // INT_MAX.
    if (dMax >= static_cast<double>(INT_MAX))
    {
        iMax = INT_MAX;
    }
    else if (dMax > 0.0)
    {
        iMax = static_cast<int>(dMax);
    }
    m_pkSlider->SetRange(0, iMax);
    // Sizes follow the new range; the knob depends on it.
    AdaptSliderSize();
    AdaptKnobSize();
}

// --- streaming --------------------------------------------------------------------------------

void CGUIScrollBar::ReadFromStream()
{
    // Any running repeat ends, since the children are about to be replaced.
    StopRepeat();
    // Detaches from the old slider before its pointer is dropped.
    if (m_pkSlider != nullptr && m_pkSlider->DataPoolConnectorExists())
    {
        m_pkSlider->GetDataPoolConnector()->RemoveObserver(this);
    }
    // No pointer to a child from before the read survives it.
    m_pkSlider = nullptr;
    m_pkUpLeftButton = nullptr;
    m_pkDownRightButton = nullptr;
    m_pkScrolledObject = nullptr;
    m_eScrolledObject = NO_HANDLE;

    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Version 1 reads the interval under AnimationScrollSpeed and skips OldValue, both before the
    // children. Version 2 reads ScrollInterval before the children. Later versions read after the
    // children inside comment tags, and version 4 adds the scrolled object's ID.
    const unsigned int uiVersion = ReadStreamingHeader(GUISCROLLBAR_CLASS_VERSION, GUISCROLLBAR_CLASS_MIN_VERSION);
    unsigned int uiInterval = m_uiScrollInterval;
    ObjectHandle_t eScrolled = NO_HANDLE;
    if (uiVersion == 1)
    {
        uiInterval = static_cast<unsigned int>(rkReader.ReadInt(XMLTAG_ANIMATIONSCROLLSPEED));
        // Read only to move past it; the baseline comes from the slider below.
        rkReader.ReadUInt(XMLTAG_OLDVALUE);
        CGUICompositeObject::ReadFromStream();
    }
    else if (uiVersion == 2)
    {
        uiInterval = static_cast<unsigned int>(rkReader.ReadInt(XMLTAG_SCROLLINTERVAL));
        CGUICompositeObject::ReadFromStream();
    }
    else
    {
        CGUICompositeObject::ReadFromStream();
        rkReader.DeleteCommentTag(XMLTAG_SCROLLBAR);
        uiInterval = static_cast<unsigned int>(rkReader.ReadInt(XMLTAG_SCROLLINTERVAL));
        if (uiVersion >= 4)
        {
            eScrolled = rkReader.ReadObjectID(XMLTAG_SCROLLEDOBJECT);
        }
        rkReader.DeleteCommentTag(Zov_String("/") + XMLTAG_SCROLLBAR);
    }
    m_uiScrollInterval = uiInterval;
    // Found again at the first change of the slider.
    m_eScrolledObject = eScrolled;

    // Children by position: slider, then up/left and down/right arrows, as CreateChildObjects adds
    // them. A child of the wrong type gives null.
    m_pkSlider = dynamic_cast<CGUISlider*>(GetChild(0));
    m_pkUpLeftButton = dynamic_cast<CGUIButton*>(GetChild(1));
    m_pkDownRightButton = dynamic_cast<CGUIButton*>(GetChild(2));
    if (m_pkUpLeftButton == nullptr || m_pkDownRightButton == nullptr)
    {
        GUILOG(GUI_TRACE_WARNING, "CGUIScrollBar::ReadFromStream(): Could not find ScrollBar-Buttons. \n");
    }
    else if (m_pkUpLeftButton->IsInvisible() || m_pkDownRightButton->IsInvisible())
    {
        // If either arrow was invisible, both are hidden, so AdaptSliderSize gives the slider the
        // whole bar.
        HideButtons(true);
    }
    if (m_pkSlider == nullptr)
    {
        GUILOG(GUI_TRACE_WARNING, "CGUIScrollBar::ReadFromStream(): Could not find ScrollBar-Slider. \n");
        return;
    }
    // Registers for value changes on the new slider.
    m_pkSlider->AddValueObserver(this);
    m_pkSlider->SetStretchImages(m_bAutoStretch);
    // The scrolled object was written where this value had put it: only
    // later changes move it.
    m_iOldValue = m_pkSlider->GetRange().GetValue();
    AdaptSliderSize();
    // The knob length is not streamed: it follows from the range and the
    // slider's length as when the bar was written.
    AdaptKnobSize();
}

// Writes the header, the composite part with the children, then the interval and the scrolled
// object's ID inside comment tags. This is the order the version 3 and later branch of
// ReadFromStream expects.
void CGUIScrollBar::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_SCROLLBAR, GUISCROLLBAR_CLASS_VERSION);
    // A live object's current ID is written; once it is gone, the last known ID is written.
    if (m_pkScrolledObject.get() != nullptr)
    {
        m_eScrolledObject = m_pkScrolledObject->GetID();
    }
    CGUICompositeObject::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_SCROLLBAR);
    rkWriter.WriteInt(static_cast<int>(m_uiScrollInterval), XMLTAG_SCROLLINTERVAL);
    rkWriter.WriteObjectID(m_eScrolledObject, XMLTAG_SCROLLEDOBJECT);
    rkWriter.WriteCommentTag(Zov_String("/") + XMLTAG_SCROLLBAR);
    WriteStreamingFooter(bWriteClassID);
}
