/*
 * Holds a bar control's value in a CGUIRange and reacts to every change of it. Each setter changes
 * the range first and then calls CheckForValueChange. That method compares the value with
 * m_iOldValue and, when they differ, calls the OnValueChange hook, tells data-pool observers and
 * invalidates the area. Animated changes register the bar as a timer animation callback; each
 * DoAnimate call moves from the last reported value toward m_iTargetValue, and range changes
 * re-clamp that target. Streaming reads into copies and assigns them only after the whole record
 * is read.
 */
#include "GUIAbstractBar.h"

#include <climits>
#include <cstdint>

#include "GUIComponentManager.h"
#include "GUIDataPool.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITimer.h"
#include "GUIValue.h"

CGUIAbstractBar::CGUIAbstractBar()
    : CGUIObject(), m_kRange(), m_iOldValue(0), m_uiAnimationSpeed(1), m_uiAnimationInterval(30), m_iTargetValue(0)
{
    Init();
}

CGUIAbstractBar::CGUIAbstractBar(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID)
    : CGUIAbstractBar(pkParent, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), eID)
{
}

CGUIAbstractBar::CGUIAbstractBar(CGUICompositeObject* pkParent, const float& vX, const float& vY,
                                 const float& vWidth, const float& vHeight, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID), m_kRange(), m_iOldValue(0), m_uiAnimationSpeed(1),
      m_uiAnimationInterval(30), m_iTargetValue(0)
{
    Init();
}

// The copy counts the copied value as already reported and as its target, so copying never
// notifies, and the new object is not registered with the timer.
CGUIAbstractBar::CGUIAbstractBar(const CGUIAbstractBar& rkOther)
    : CGUIObject(rkOther), m_kRange(rkOther.m_kRange), m_iOldValue(rkOther.m_kRange.GetValue()),
      m_uiAnimationSpeed(rkOther.m_uiAnimationSpeed), m_uiAnimationInterval(rkOther.m_uiAnimationInterval),
      m_iTargetValue(rkOther.m_kRange.GetValue())
{
}

CGUIAbstractBar& CGUIAbstractBar::operator=(const CGUIAbstractBar& rkOther)
{
    if (this != &rkOther)
    {
        CGUIObject::operator=(rkOther);
        // This bar's running animation stops before the new range arrives. m_iOldValue keeps this
        // bar's last reported value, so the check notifies when the copied value differs.
        StopValueAnimation();
        m_kRange = rkOther.m_kRange;
        m_uiAnimationSpeed = rkOther.m_uiAnimationSpeed;
        m_uiAnimationInterval = rkOther.m_uiAnimationInterval;
        m_iTargetValue = m_kRange.GetValue();
        CheckForValueChange();
    }
    return *this;
}

CGUIAbstractBar::~CGUIAbstractBar()
{
}

void CGUIAbstractBar::Init()
{
    // A range of 0 to 1 at 0; CalcLevel makes the level agree with that value.
    m_kRange = CGUIRange();
    m_kRange.SetRange(0, 1);
    m_kRange.SetValue(0);
    m_kRange.CalcLevel();
    m_iOldValue = m_kRange.GetValue();
    m_uiAnimationSpeed = 1;
    m_uiAnimationInterval = 30;
    m_iTargetValue = 0;
    SetXMLTag(XMLTAG_ABSTRACTBAR);
}

// --- value ------------------------------------------------------------------------------------

void CGUIAbstractBar::CheckForValueChange()
{
    const int iValue = m_kRange.GetValue();
    // An unchanged value is not reported, so calling this after any setter does nothing when the
    // value stayed the same.
    if (iValue == m_iOldValue)
    {
        return;
    }
    // A true return means the subclass has drawn the change itself, so no invalidation follows.
    const bool bOwnRedraw = OnValueChange();
    // Taken before the observers hear of it: an observer that changes the
    // value again gets a check of its own against this value.
    m_iOldValue = iValue;
    if (m_pkDataPoolConnector != nullptr)
    {
        // Observers may delete this bar; the watch tells whether it still exists before any member
        // is touched again.
        CGUILifeWatch kWatch(LifeWatch());
        m_pkDataPoolConnector->NotifyObservers(CGUIValue(iValue), this, 0, 0);
        if (kWatch.Gone())
        {
            return;
        }
    }
    if (!bOwnRedraw)
    {
        InvalidateArea();
    }
}

bool CGUIAbstractBar::SetValue(const CGUIValue& kValue)
{
    m_kRange.SetValue(kValue.ToInt());
    CheckForValueChange();
    return true;
}

bool CGUIAbstractBar::Increase()
{
    // Observers hear only of a step the range actually made.
    if (m_kRange.Increase())
    {
        CheckForValueChange();
    }
    return false;
}

bool CGUIAbstractBar::Decrease()
{
    if (m_kRange.Decrease())
    {
        CheckForValueChange();
    }
    return false;
}

void CGUIAbstractBar::SetLevel(Zov_Value vLevel)
{
    m_kRange.SetLevel(vLevel);
    CheckForValueChange();
}

void CGUIAbstractBar::SetLevelPercentage(unsigned int uiPercentage)
{
    m_kRange.SetLevelPercentage(uiPercentage);
    CheckForValueChange();
}

void CGUIAbstractBar::SetMinValue(int iMinValue)
{
    // Keeps the current maximum and goes through SetRange, so the animation target is re-clamped.
    SetRange(iMinValue, m_kRange.GetMaxValue());
}

void CGUIAbstractBar::SetMaxValue(int iMaxValue)
{
    SetRange(m_kRange.GetMinValue(), iMaxValue);
}

void CGUIAbstractBar::SetRange(int iMinValue, int iMaxValue)
{
    m_kRange.SetRange(iMinValue, iMaxValue);
    // Re-clamped before the check, so an animation never aims at a value the new range cannot
    // hold.
    AfterRangeChange();
    CheckForValueChange();
}

void CGUIAbstractBar::SetStepSize(unsigned int uiStepSize)
{
    m_kRange.SetStepSize(uiStepSize);
    AfterRangeChange();
    CheckForValueChange();
}

void CGUIAbstractBar::SetStepSizeLevel(Zov_Value vLevel)
{
    m_kRange.SetStepSizeLevel(vLevel);
    AfterRangeChange();
    CheckForValueChange();
}

void CGUIAbstractBar::SetStepSizeLevelPercentage(unsigned int uiPercentage)
{
    m_kRange.SetStepSizeLevelPercentage(uiPercentage);
    AfterRangeChange();
    CheckForValueChange();
}

void CGUIAbstractBar::SetBase(CGUIRange::Base_t eBase)
{
    m_kRange.SetBase(eBase);
    // The range mirrors the value but leaves its level; the drawing of every
    // bar reads the level as the place of the value between the limits.
    m_kRange.CalcLevel();
    CheckForValueChange();
}

void CGUIAbstractBar::SetMaximumLevelIsAlwaysValid(bool bValid)
{
    m_kRange.SetMaximumLevelIsAlwaysValid(bValid);
    AfterRangeChange();
    CheckForValueChange();
}

// --- animation --------------------------------------------------------------------------------

int CGUIAbstractBar::ClampToInt(int64_t llValue)
{
    // Example: 2147483647 + 5 in 64 bits becomes INT_MAX instead of wrapping to a negative value.
    if (llValue < INT_MIN)
    {
        return INT_MIN;
    }
    return llValue > INT_MAX ? INT_MAX : static_cast<int>(llValue);
}

int CGUIAbstractBar::ReachableValue(int iValue) const
{
    // Clamped to the limits first, then moved onto a step by the range.
    if (iValue < m_kRange.GetMinValue())
    {
        iValue = m_kRange.GetMinValue();
    }
    else if (iValue > m_kRange.GetMaxValue())
    {
        iValue = m_kRange.GetMaxValue();
    }
    m_kRange.RoundToNextStep(iValue);
    return iValue;
}

void CGUIAbstractBar::AfterRangeChange()
{
    // Only a running animation has a target to fix; otherwise m_iTargetValue is left as it is.
    if (IsValueAnimating())
    {
        m_iTargetValue = ReachableValue(m_iTargetValue);
    }
}

bool CGUIAbstractBar::IsValueAnimating() const
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // False when no timer is installed.
    return rkManager.HasTimer() && rkManager.GetTimer().IsAnimating(this);
}

void CGUIAbstractBar::StopValueAnimation()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // Without a timer there is nothing to remove.
    if (rkManager.HasTimer())
    {
        rkManager.GetTimer().RemoveAnimationCallback(this);
    }
}

void CGUIAbstractBar::AnimateToValue(int iTargetValue)
{
    m_iTargetValue = ReachableValue(iTargetValue);
    if (m_uiAnimationInterval == 0)
    {
        // The timer ignores an interval of 0: the bar would never get there.
        SetValue(CGUIValue(m_iTargetValue));
        return;
    }
    CGUITimer& rkTimer = CGUIComponentManager::GetInstance().GetTimer();
    // One callback per bar: a new target during a running animation redirects the running one.
    if (!rkTimer.IsAnimating(this))
    {
        rkTimer.AddAnimationCallback(m_uiAnimationInterval, this);
    }
}

void CGUIAbstractBar::DoAnimate(const float& /*vTimes*/)
{
    // At least one unit per step: a speed and a step size of 0 (a stream may
    // say so) would otherwise never arrive.
    int64_t llStep = m_uiAnimationSpeed > m_kRange.GetStepSize() ? m_uiAnimationSpeed : m_kRange.GetStepSize();
    if (llStep < 1)
    {
        llStep = 1;
    }
    // Computed in 64 bits, because a target of INT_MAX and an old value of INT_MIN differ by more
    // than an int holds.
    const int64_t llDifference = static_cast<int64_t>(m_iTargetValue) - m_iOldValue;
    const int64_t llDistance = llDifference < 0 ? -llDifference : llDifference;
    CGUILifeWatch kWatch(LifeWatch());
    // Example: old 10, target 3, speed 2 and step size 1 give a step of 2; the value goes 8, 6, 4,
    // then the distance 1 is below 2, so it lands on 3 and the animation stops.
    if (llDistance < llStep)
    {
        SetValue(CGUIValue(m_iTargetValue));
        if (kWatch.Gone())
        {
            return;
        }
        StopValueAnimation();
    }
    else
    {
        const int iBefore = m_kRange.GetValue();
        // Steps from the last reported value, which the check inside SetValue updates.
        SetValue(CGUIValue(ClampToInt(m_iOldValue + (llDifference < 0 ? -llStep : llStep))));
        if (kWatch.Gone())
        {
            return;
        }
        // A value that SetValue cannot move (a subclass's own limits) would
        // keep the timer stepping for ever.
        if (m_kRange.GetValue() == iBefore)
        {
            StopValueAnimation();
        }
    }
    // Invalidated after every step that leaves the bar alive, also when the subclass drew the
    // change itself.
    InvalidateArea();
}

// --- streaming --------------------------------------------------------------------------------

void CGUIAbstractBar::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const unsigned int uiVersion =
        ReadStreamingHeader(GUIABSTRACTBAR_CLASS_VERSION, GUIABSTRACTBAR_CLASS_MIN_VERSION);
    // Local copies: the members change only after every field is read, so if a read throws the bar
    // stays as it was.
    CGUIRange kRange(m_kRange);
    unsigned int uiSpeed = m_uiAnimationSpeed;
    unsigned int uiInterval = m_uiAnimationInterval;
    auto fnReadAnimation = [&]() {
        uiSpeed = static_cast<unsigned int>(rkReader.ReadInt(XMLTAG_ANIMATIONSPEED));
        uiInterval = static_cast<unsigned int>(rkReader.ReadInt(XMLTAG_ANIMATIONINTERVAL));
    };
    // The versions differ in order. Version 4 reads the object part first and has comment tags
    // around the bar part; 3 is the same without tags; 2 puts range and animation before the
    // object part; older records have no animation fields and keep the current ones.
    if (uiVersion >= 4)
    {
        CGUIObject::ReadFromStream();
        rkReader.DeleteCommentTag(XMLTAG_ABSTRACTBAR);
        kRange.ReadFromStream();
        fnReadAnimation();
        rkReader.DeleteCommentTag(Zov_String("/") + XMLTAG_ABSTRACTBAR);
    }
    else if (uiVersion == 3)
    {
        CGUIObject::ReadFromStream();
        kRange.ReadFromStream();
        fnReadAnimation();
    }
    else if (uiVersion == 2)
    {
        kRange.ReadFromStream();
        fnReadAnimation();
        CGUIObject::ReadFromStream();
    }
    else
    {
        kRange.ReadFromStream();
        CGUIObject::ReadFromStream();
    }
    m_kRange = kRange;
    m_uiAnimationSpeed = uiSpeed;
    m_uiAnimationInterval = uiInterval;
    // Streaming never notifies: the value read counts as heard of.
    m_iOldValue = m_kRange.GetValue();
    // An animation running across the read gets its target clamped to the range just read.
    AfterRangeChange();
}

void CGUIAbstractBar::WriteToStream(bool /*bWriteClassID*/)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // Always the current layout, the one the version 4 branch reads; false is passed for the class
    // ID whatever bWriteClassID says.
    WriteStreamingHeader(false, XMLTAG_CONTROLCLASSID, 0, GUIABSTRACTBAR_CLASS_VERSION);
    CGUIObject::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_ABSTRACTBAR);
    m_kRange.WriteToStream(false);
    rkWriter.WriteInt(static_cast<int>(m_uiAnimationSpeed), XMLTAG_ANIMATIONSPEED);
    rkWriter.WriteInt(static_cast<int>(m_uiAnimationInterval), XMLTAG_ANIMATIONINTERVAL);
    rkWriter.WriteCommentTag(Zov_String("/") + XMLTAG_ABSTRACTBAR);
}
