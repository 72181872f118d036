/*
 * Turns pointer positions on a horizontal or vertical track into integer values of the bar's range
 * and back, and draws a default track and round knob. SetSliderTrackDistance derives the minimum
 * and maximum knob positions from the size along the track, the knob size and the free distance,
 * and each setter of those inputs calls it again. DoDraw computes the knob rectangle from the
 * value or, while dragging, from the recorded pointer, and keeps its absolute inner part, which
 * DoButtonDown and DoClick use for hit tests, so a press lands on the knob only after a draw. A
 * drag sets the dragging flag and moves the value through SetSliderPos and GetSliderValue;
 * DoDragEnd clears the flag so the knob returns to its value's position.
 */
#include "GUIBaseSlider.h"

#include <cmath>
#include <cstdint>

#include "GUIComponentManager.h"
#include "GUIFactory.h"
#include "GUIProperties.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITrace.h"
#include "GUIValue.h"
#include "GfxWrap.h"

namespace
{
/// A position read from a file: NaN and infinities become 0.
float FiniteOrZero(float vValue)
{
    // Used only on the three streamed positions: NaN gives 0, while 12.5 stays 12.5.
    return std::isfinite(vValue) ? vValue : 0.0f;
}

/// Adds 0.5 and truncates towards zero, staying a float (no conversion that
/// a huge or undefined number could overflow).
float RoundHalfUp(float vValue)
{
    // Used for knob rectangle coordinates: 12.4 gives 12 and 12.5 gives 13, while -0.7 gives 0
    // (trunc of -0.2) and -1.5 gives -1.
    return std::trunc(vValue + 0.5f);
}

} // namespace

CGUIBaseSlider::CGUIBaseSlider()
    : CGUIAbstractBar(), m_eStyle(CGUICommonEnums::OR_HORIZONTAL), m_bDraggingMode(false), m_bStartOnKnob(false),
      m_kRelDraggingPoint(), m_kKnobAbsRect(), m_vSliderMaxPos(0.0f), m_vSliderMinPos(0.0f),
      m_vKnobSizeHorizontal(0.0f), m_vKnobSizeVertical(0.0f), m_vSliderTrackDistance(0.0f), m_vDiffKnobMouse(0.0f),
      m_vMinimumKnobSize(10.0f), m_eSliderMode(SM_JUMPTOCLICK), m_iScrollDistance(40)
{
    // The range is 0 to 0, so GetSliderValue returns 0 for any pointer until a real range is set.
    Init(0, 0, 0, 0, CGUIRange::BASE_AT_MINIMUM);
}

CGUIBaseSlider::CGUIBaseSlider(CGUICompositeObject* pkParent, const CGUIRect& kRect, const int& iValue,
                               const int& iMin, const int& iMax, const unsigned int& uiStepSize,
                               const CGUIRange::Base_t& eBase, const CGUICommonEnums::Orientation_t& eOrientation,
                               const ObjectHandle_t& eID)
    : CGUIBaseSlider(pkParent, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), iValue, iMin,
                     iMax, uiStepSize, eBase, eOrientation, eID)
{
}

CGUIBaseSlider::CGUIBaseSlider(CGUICompositeObject* pkParent, const float& vX, const float& vY,
                               const float& vWidth, const float& vHeight, const int& iValue, const int& iMin,
                               const int& iMax, const unsigned int& uiStepSize, const CGUIRange::Base_t& eBase,
                               const CGUICommonEnums::Orientation_t& eOrientation, const ObjectHandle_t& eID)
    : CGUIAbstractBar(pkParent, vX, vY, vWidth, vHeight, eID), m_eStyle(eOrientation), m_bDraggingMode(false),
      m_bStartOnKnob(false), m_kRelDraggingPoint(), m_kKnobAbsRect(), m_vSliderMaxPos(0.0f), m_vSliderMinPos(0.0f),
      m_vKnobSizeHorizontal(0.0f), m_vKnobSizeVertical(0.0f), m_vSliderTrackDistance(0.0f), m_vDiffKnobMouse(0.0f),
      m_vMinimumKnobSize(10.0f), m_eSliderMode(SM_JUMPTOCLICK), m_iScrollDistance(40)
{
    // Init runs once the size is known, so the knob size it sets already yields track positions:
    // with width 100, a knob of 20 and distance 0, a horizontal track spans 0 to 80.
    Init(iValue, iMin, iMax, uiStepSize, eBase);
}

CGUIBaseSlider::CGUIBaseSlider(const CGUIBaseSlider& rkOther)
    : CGUIAbstractBar(rkOther), m_eStyle(rkOther.m_eStyle), m_bDraggingMode(false), m_bStartOnKnob(false),
      m_kRelDraggingPoint(), m_kKnobAbsRect(), m_vSliderMaxPos(0.0f), m_vSliderMinPos(0.0f),
      m_vKnobSizeHorizontal(0.0f), m_vKnobSizeVertical(0.0f), m_vSliderTrackDistance(0.0f), m_vDiffKnobMouse(0.0f),
      m_vMinimumKnobSize(10.0f), m_eSliderMode(rkOther.m_eSliderMode), m_iScrollDistance(rkOther.m_iScrollDistance)
{
    SetXMLTag(XMLTAG_BASESLIDER);
    // Overwrites the geometry that the initialiser list zeroed, including the source's dragging
    // flag; the press-on-knob flag and the hit-test rectangle stay cleared until the next draw.
    CopyAttributes(rkOther);
}

CGUIBaseSlider& CGUIBaseSlider::operator=(const CGUIBaseSlider& rkOther)
{
    if (this != &rkOther)
    {
        // The bar's own assignment runs first, then the slider geometry is copied; the target
        // keeps its own mode and scroll distance.
        CGUIAbstractBar::operator=(rkOther);
        CopyAttributes(rkOther);
    }
    return *this;
}

CGUIBaseSlider::~CGUIBaseSlider()
{
}

void CGUIBaseSlider::Init(const int& iValue, const int& iMin, const int& iMax, const unsigned int& uiStepSize,
                          const CGUIRange::Base_t& eBase)
{
    SetXMLTag(XMLTAG_BASESLIDER);
    // Zeroed before the knob size is set so that SetSliderTrackDistance starts from an empty
    // track; the minimum of 10 must already be in place because the knob-size setters clamp
    // against it along the track.
    m_vSliderTrackDistance = 0.0f;
    m_vSliderMinPos = 0.0f;
    m_vSliderMaxPos = 0.0f;
    m_vDiffKnobMouse = 0.0f;
    m_vKnobSizeHorizontal = 0.0f;
    m_vKnobSizeVertical = 0.0f;
    m_vMinimumKnobSize = 10.0f;
    // Both sizes come from the global property, and each setter recomputes the track limits: a
    // property of 6 on a horizontal slider gives a horizontal size of 10 (the minimum) and a
    // vertical size of 6.
    SetKnobSize(static_cast<Zov_Value>(
        CGUIComponentManager::GetInstance().GetProperties().GetGlobalIntegerProperty(GUI_PROP_SLIDER_KNOB_SIZE)));
    m_bDraggingMode = false;
    m_bStartOnKnob = false;
    m_eSliderMode = SM_JUMPTOCLICK;
    m_iScrollDistance = 40;
    // The value comes last, after the range it has to lie in.
    SetBase(eBase);
    SetRange(iMin, iMax);
    SetStepSize(uiStepSize);
    SetValue(CGUIValue(iValue));
}

void CGUIBaseSlider::CopyAttributes(const CGUIBaseSlider& rkSource)
{
    // The knob rectangle, the press-on-knob flag, the mode and the scroll distance are not copied.
    m_vKnobSizeHorizontal = rkSource.m_vKnobSizeHorizontal;
    m_vKnobSizeVertical = rkSource.m_vKnobSizeVertical;
    m_vSliderMinPos = rkSource.m_vSliderMinPos;
    m_vSliderMaxPos = rkSource.m_vSliderMaxPos;
    m_vSliderTrackDistance = rkSource.m_vSliderTrackDistance;
    m_vDiffKnobMouse = rkSource.m_vDiffKnobMouse;
    m_eStyle = rkSource.m_eStyle;
    m_kRelDraggingPoint = rkSource.m_kRelDraggingPoint;
    m_bDraggingMode = rkSource.m_bDraggingMode;
    m_vMinimumKnobSize = rkSource.m_vMinimumKnobSize;
}

// --- geometry ---------------------------------------------------------------------------------

void CGUIBaseSlider::SetSliderTrackDistance(Zov_Value vDistance)
{
    // The far end is the last place where the knob's left or top edge still fits. Example: width
    // 100, knob 10 and distance 5 give far 90, maximum 85, minimum 5 and a track length of 80.
    const Zov_Value vFar = IsHorizontal() ? m_vWidth - m_vKnobSizeHorizontal : m_vHeight - m_vKnobSizeVertical;
    Zov_Value vMax = vFar - vDistance;
    Zov_Value vMin = vDistance;
    // The track is too short for the distance at both ends: width 14, knob 10 and distance 5 give
    // far 4 and maximum -1, so the positions become -1 and 5, keeping the minimum at or below the
    // maximum.
    if (vMax < vDistance)
    {
        vMin = vMax;
        vMax = vDistance;
    }
    // Compared before storing, so the repeated calls with unchanged inputs that the size and knob
    // setters make cause no redraw.
    const bool bChanged =
        vMax != m_vSliderMaxPos || vMin != m_vSliderMinPos || vDistance != m_vSliderTrackDistance;
    m_vSliderMaxPos = vMax;
    m_vSliderMinPos = vMin;
    m_vSliderTrackDistance = vDistance;
    if (bChanged)
    {
        InvalidateArea();
    }
}

Zov_Value CGUIBaseSlider::GetSliderTrackLength() const
{
    // fabs keeps the length non-negative even when SetSliderMinPos, SetSliderMaxPos or a stream
    // leave the two positions in the wrong order.
    return std::fabs(m_vSliderMaxPos - m_vSliderMinPos);
}

void CGUIBaseSlider::SetKnobSize(const Zov_Value& vSize)
{
    SetKnobSizeHorizontal(vSize);
    SetKnobSizeVertical(vSize);
}

void CGUIBaseSlider::SetKnobSizeHorizontal(const Zov_Value& vSize)
{
    // The minimum applies only along the track, so on a vertical slider the horizontal size may
    // stay below it, for example 4.
    m_vKnobSizeHorizontal = (IsHorizontal() && vSize < m_vMinimumKnobSize) ? m_vMinimumKnobSize : vSize;
    SetSliderTrackDistance(m_vSliderTrackDistance);
}

void CGUIBaseSlider::SetKnobSizeVertical(const Zov_Value& vSize)
{
    m_vKnobSizeVertical = (IsVertical() && vSize < m_vMinimumKnobSize) ? m_vMinimumKnobSize : vSize;
    SetSliderTrackDistance(m_vSliderTrackDistance);
}

void CGUIBaseSlider::SetWidth(const float& vWidth)
{
    CGUIAbstractBar::SetWidth(vWidth);
    // Only the size along the track affects the positions; a width change on a vertical slider
    // leaves them as they are.
    if (IsHorizontal())
    {
        SetSliderTrackDistance(m_vSliderTrackDistance);
    }
}

void CGUIBaseSlider::SetHeight(const float& vHeight)
{
    CGUIAbstractBar::SetHeight(vHeight);
    if (IsVertical())
    {
        SetSliderTrackDistance(m_vSliderTrackDistance);
    }
}

void CGUIBaseSlider::ClipToPixelBounds(Zov_Value& vPos) const
{
    // Used while dragging, so a pointer beyond either end pins the knob at that end.
    if (vPos < m_vSliderMinPos)
    {
        vPos = m_vSliderMinPos;
    }
    else if (vPos > m_vSliderMaxPos)
    {
        vPos = m_vSliderMaxPos;
    }
}

// --- pixels and values ------------------------------------------------------------------------

int CGUIBaseSlider::GetSliderValue(const float& vAbsX, const float& vAbsY) const
{
    const int iMin = m_kRange.GetMinValue();
    const int iMax = m_kRange.GetMaxValue();
    // The span is a double because the int difference would overflow for a range from INT_MIN to
    // INT_MAX.
    const double dSpan = static_cast<double>(iMax) - static_cast<double>(iMin);
    if (dSpan == 0.0)
    {
        return 0;
    }
    double dOffset = 0.0;
    // The offset is measured from the knob's centre at the minimum position. With the object at x
    // 0, minimum position 5 and knob 10, a pointer at x 110 gives offset 100. An orientation that
    // is neither horizontal nor vertical leaves the offset at 0.
    if (IsHorizontal())
    {
        dOffset = static_cast<double>(vAbsX) - GetAbsXPos() - m_vSliderMinPos - m_vKnobSizeHorizontal * 0.5;
    }
    else if (IsVertical())
    {
        dOffset = static_cast<double>(vAbsY) - GetAbsYPos() - m_vSliderMinPos - m_vKnobSizeVertical * 0.5;
    }
    // A track without length has no pixel for any value but the first:
    // dividing by it would give infinities that no integer holds.
    const double dTrack = GetSliderTrackLength();
    if (!(dTrack > 0.0) || !std::isfinite(dTrack))
    {
        return iMin;
    }
    // offset / (track / span), multiplied first so that whole pixels of a
    // whole number of pixels per unit give whole units.
    const double dUnits = dOffset * dSpan / dTrack;
    // Example: range 0 to 100, track 200 and offset 101 give 50.5 units. At the minimum base,
    // floor gives 50. At the maximum base, 100 - ceil(50.5) gives 49, so values grow towards the
    // start of the track.
    double dValue = (m_kRange.GetBase() == CGUIRange::BASE_AT_MAXIMUM) ? iMax - std::ceil(dUnits)
                                                                       : iMin + std::floor(dUnits);
    // A pointer before the first knob centre clamps to the minimum and one beyond the track clamps
    // to the maximum, so the int cast only ever sees a value inside the range.
    if (!(dValue > iMin))
    {
        dValue = iMin; // also NaN
    }
    else if (dValue > iMax)
    {
        dValue = iMax;
    }
    return static_cast<int>(dValue);
}

void CGUIBaseSlider::SetSliderPos(const float& vAbsX, const float& vAbsY)
{
    // SetValue may end with this object destroyed, so members are touched only when the watch
    // shows it still exists.
    CGUILifeWatch kWatch(LifeWatch());
    SetValue(CGUIValue(GetSliderValue(vAbsX, vAbsY)));
    if (kWatch.Gone())
    {
        return;
    }
    // KnobPosAlongTrack reads this dragging point while dragging, so the knob follows the pointer
    // instead of jumping between value positions.
    m_kRelDraggingPoint = CGUIPoint(vAbsX - GetAbsXPos(), vAbsY - GetAbsYPos());
    InvalidateArea();
}

Zov_Value CGUIBaseSlider::KnobPosAlongTrack(Zov_Value vDraggingPos, Zov_Value vKnobSize) const
{
    if (m_bDraggingMode)
    {
        // At the pointer, kept on the track.
        Zov_Value vPos = vDraggingPos - vKnobSize * 0.5f;
        ClipToPixelBounds(vPos);
        return vPos;
    }
    // When not dragging, the knob sits at the level times the track length from the minimum:
    // minimum 5, track 80 and level 0.25 give 25. At the maximum base the level is mirrored, so
    // the same level gives 65.
    const Zov_Value vLevel = m_kRange.GetLevel();
    const Zov_Value vFraction = (m_kRange.GetBase() == CGUIRange::BASE_AT_MAXIMUM) ? 1.0f - vLevel : vLevel;
    return m_vSliderMinPos + vFraction * GetSliderTrackLength();
}

CGUIRect CGUIBaseSlider::CalculateKnobRect()
{
    Zov_Value vLeft = 0.0f;
    Zov_Value vTop = 0.0f;
    if (IsHorizontal())
    {
        vLeft = KnobPosAlongTrack(m_kRelDraggingPoint.m_vX, m_vKnobSizeHorizontal);
        // Across the track the knob is centred: height 30 and a vertical knob size of 10 put its
        // top at 10.
        vTop = m_vHeight * 0.5f - m_vKnobSizeVertical * 0.5f;
    }
    else if (IsVertical())
    {
        vTop = KnobPosAlongTrack(m_kRelDraggingPoint.m_vY, m_vKnobSizeVertical);
        vLeft = m_vWidth * 0.5f - m_vKnobSizeHorizontal * 0.5f;
    }
    // All four numbers are rounded half up. An orientation that is neither horizontal nor vertical
    // gives a knob at 0,0 relative to the object.
    return CGUIRect(CGUIPoint(RoundHalfUp(vLeft), RoundHalfUp(vTop)), RoundHalfUp(m_vKnobSizeHorizontal),
                    RoundHalfUp(m_vKnobSizeVertical));
}

// --- events -----------------------------------------------------------------------------------

bool CGUIBaseSlider::DoButtonDown(const float& vAbsX, const float& vAbsY)
{
    // The rectangle is the inner knob of the last DoDraw, or the default rectangle before any draw
    // and after a read.
    if (!m_kKnobAbsRect.IsInside(vAbsX, vAbsY))
    {
        // A press beside the knob grabs nothing: an offset kept from an
        // earlier grab would put the value off the pointer in a later drag.
        m_bStartOnKnob = false;
        m_vDiffKnobMouse = 0.0f;
        return false;
    }
    m_bStartOnKnob = true;
    if (IsHorizontal())
    {
        // This is the pointer's distance from the knob centre, taken as the stored rectangle's
        // left edge plus half the knob size; DoDrag subtracts it so an off-centre grab does not
        // make the knob jump. Example: left 102, knob 10 and pointer 110 give 3.
        m_vDiffKnobMouse = vAbsX - (m_kKnobAbsRect.GetX1() + m_vKnobSizeHorizontal * 0.5f);
        return true;
    }
    if (IsVertical())
    {
        m_vDiffKnobMouse = vAbsY - (m_kKnobAbsRect.GetY1() + m_vKnobSizeVertical * 0.5f);
        return true;
    }
    // With neither orientation the press is not taken.
    return false;
}

bool CGUIBaseSlider::DoDrag(const float& /*vDeltaX*/, const float& /*vDeltaY*/, const float& vAbsX,
                            const float& vAbsY)
{
    // The flag is set even when nothing moves, so DoClick refuses the click and DoDragEnd has a
    // drag to end.
    m_bDraggingMode = true;
    // In jump mode a drag moves the knob from anywhere; in scroll mode it does so only when
    // DoButtonDown found the press on the knob.
    const bool bMoves =
        m_eSliderMode == SM_JUMPTOCLICK || (m_eSliderMode == SM_SCROLLTOCLICK && m_bStartOnKnob);
    if (!bMoves)
    {
        return false;
    }
    if (IsHorizontal())
    {
        // The grab offset is taken off only along the track; the other coordinate plays no part in
        // GetSliderValue for this orientation.
        SetSliderPos(vAbsX - m_vDiffKnobMouse, vAbsY);
        return true;
    }
    if (IsVertical())
    {
        SetSliderPos(vAbsX, vAbsY - m_vDiffKnobMouse);
        return true;
    }
    return false;
}

bool CGUIBaseSlider::DoDragEnd(const float& /*vAbsX*/, const float& /*vAbsY*/)
{
    if (!m_bDraggingMode)
    {
        return false;
    }
    m_bDraggingMode = false;
    m_bStartOnKnob = false;
    // The redraw puts the knob back at its value's position instead of at the dragging point.
    InvalidateArea();
    return true;
}

bool CGUIBaseSlider::DoClick(const float& vAbsX, const float& vAbsY)
{
    // Any click ends a knob grab, so a later drag in scroll mode needs a new press on the knob.
    m_bStartOnKnob = false;
    switch (m_eSliderMode)
    {
    case SM_JUMPTOCLICK:
        // While the dragging flag is still set, the drag has already set the value, so the click
        // is refused.
        if (m_bDraggingMode)
        {
            return false;
        }
        SetValue(CGUIValue(GetSliderValue(vAbsX, vAbsY)));
        return true;
    case SM_SCROLLTOCLICK:
    {
        if (m_bDraggingMode)
        {
            return false;
        }
        // A click on the knob itself is taken but changes nothing.
        if (m_kKnobAbsRect.IsInside(vAbsX, vAbsY))
        {
            return true;
        }
        // 64-bit, so the value plus or minus the scroll distance cannot overflow before
        // ClampToInt. The value under the pointer gives the direction: value 50, distance 40 and a
        // pointer at value 10 give 10. A pointer at exactly the value moves it up.
        const int64_t llValue = m_kRange.GetValue();
        const int64_t llNext = GetSliderValue(vAbsX, vAbsY) < llValue ? llValue - m_iScrollDistance
                                                                      : llValue + m_iScrollDistance;
        SetValue(CGUIValue(ClampToInt(llNext)));
        return true;
    }
    // SM_NONE ends here, and so does any other stored mode, including one read from a stream.
    default:
        GUILOG(GUI_TRACE_WARNING, "invalid state\n");
        return false;
    }
}

// --- drawing ----------------------------------------------------------------------------------

bool CGUIBaseSlider::DoDraw()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    CGUIProperties& rkProperties = CGUIComponentManager::GetInstance().GetProperties();
    // The track and the outer knob use this fixed colour; only the inner knob takes a property
    // colour.
    rkGfx.SetForegroundColor(0xFF2F2F2Fu);
    const float vAX = GetAbsXPos();
    const float vAY = GetAbsYPos();
    if (IsHorizontal())
    {
        const float vCY = vAY + m_vHeight * 0.5f;
        // The line joins the knob centres at the minimum and maximum positions and has 10-pixel
        // end marks. With minimum 5, maximum 85, knob 10 and the object at 0, it runs from 10 to
        // 90.
        const float vXA = vAX + m_vSliderMinPos + m_vKnobSizeHorizontal * 0.5f;
        const float vXB = vAX + m_vSliderMaxPos + m_vKnobSizeHorizontal * 0.5f;
        rkGfx.Line(CGUIRect(vXA, vCY, vXB, vCY));
        rkGfx.Line(CGUIRect(vXA, vCY - 5.0f, vXA, vCY + 5.0f));
        rkGfx.Line(CGUIRect(vXB, vCY - 5.0f, vXB, vCY + 5.0f));
    }
    else if (IsVertical())
    {
        const float vCX = vAX + m_vWidth * 0.5f;
        const float vYA = vAY + m_vSliderMinPos + m_vKnobSizeVertical * 0.5f;
        const float vYB = vAY + m_vSliderMaxPos + m_vKnobSizeVertical * 0.5f;
        rkGfx.Line(CGUIRect(vCX, vYA, vCX, vYB));
        rkGfx.Line(CGUIRect(vCX - 5.0f, vYA, vCX + 5.0f, vYA));
        rkGfx.Line(CGUIRect(vCX - 5.0f, vYB, vCX + 5.0f, vYB));
    }
    else
    {
        // An orientation that is neither draws nothing and leaves the hit-test rectangle as it
        // was.
        return false;
    }
    // The relative rectangle is moved to absolute coordinates; after the shrink below, it is what
    // the event handlers test against.
    m_kKnobAbsRect = CalculateKnobRect();
    m_kKnobAbsRect.Move(vAX, vAY);
    if (m_kKnobAbsRect.IsComprehensive())
    {
        rkGfx.Ellipse(m_kKnobAbsRect, true);
    }
    // Pressed takes precedence over highlighted or focussed, which take precedence over the
    // default colour.
    GlobalProperty_t eColor = GUI_PROP_DEFAULT_HIGHLIGHT_COLOR;
    if (IsPressed())
    {
        eColor = GUI_PROP_DEFAULT_PRESSED_COLOR;
    }
    else if (!IsHighlighted() && !IsFocussed())
    {
        eColor = GUI_PROP_DEFAULT_COLOR;
    }
    rkGfx.SetForegroundColor(rkProperties.GetGlobalColorProperty(eColor));
    // The knob that counts for presses is the inner one: the 2-pixel rim
    // around it is not on the knob.
    m_kKnobAbsRect.Expand(-2.0f);
    if (m_kKnobAbsRect.IsComprehensive())
    {
        rkGfx.Ellipse(m_kKnobAbsRect, true);
    }
    return true;
}

// --- streaming --------------------------------------------------------------------------------

void CGUIBaseSlider::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // A minimum of 0 accepts every older version; the layout of the entries depends on the
    // version.
    const unsigned int uiVersion = ReadStreamingHeader(GUIBASESLIDER_CLASS_VERSION, 0);
    unsigned int uiOrientation = 0;
    float vMinPos = 0.0f;
    float vMaxPos = 0.0f;
    float vDistance = 0.0f;
    // Streams before version 5 hold no mode or scroll distance, so the current ones are kept.
    SliderMode_t eMode = m_eSliderMode;
    int iScrollDistance = m_iScrollDistance;
    auto fnReadPositions = [&]() {
        vMinPos = rkReader.ReadFloat(XMLTAG_MINPOS);
        vMaxPos = rkReader.ReadFloat(XMLTAG_MAXPOS);
        vDistance = rkReader.ReadFloat(XMLTAG_TRACKDISTANCE);
    };
    // From version 2 the bar's data comes first. Version 3 adds the enclosing comment tags,
    // version 4 stores the orientation as an unsigned entry under a new tag, and version 5 adds
    // the mode and the scroll distance.
    if (uiVersion >= 2)
    {
        CGUIAbstractBar::ReadFromStream();
        if (uiVersion > 2)
        {
            rkReader.DeleteCommentTag(XMLTAG_BASESLIDER);
        }
        uiOrientation = uiVersion < 4 ? static_cast<unsigned int>(rkReader.ReadInt(XMLTAG_SLIDERORIENTATION))
                                      : rkReader.ReadUInt(XMLTAG_ORIENTATION);
        fnReadPositions();
        if (uiVersion > 4)
        {
            eMode = static_cast<SliderMode_t>(rkReader.ReadUInt(XMLTAG_SCROLLMODE));
            iScrollDistance = rkReader.ReadInt(XMLTAG_SCROLLDISTANCE);
        }
        if (uiVersion > 2)
        {
            rkReader.DeleteCommentTag(Zov_String("/") + XMLTAG_BASESLIDER);
        }
    }
    else
    {
        // Before version 2 the slider's own entries come before the bar's.
        uiOrientation = static_cast<unsigned int>(rkReader.ReadInt(XMLTAG_SLIDERORIENTATION));
        fnReadPositions();
        CGUIAbstractBar::ReadFromStream();
    }
    // The orientation is one byte; values outside the two draw and move nothing.
    m_eStyle = static_cast<CGUICommonEnums::Orientation_t>(uiOrientation & 0xFFu);
    // Members change only after every read. The positions are stored as read, and
    // SetSliderTrackDistance does not recompute them from the knob sizes, which are not streamed.
    m_vSliderMinPos = FiniteOrZero(vMinPos);
    m_vSliderMaxPos = FiniteOrZero(vMaxPos);
    m_vSliderTrackDistance = FiniteOrZero(vDistance);
    m_eSliderMode = eMode;
    m_iScrollDistance = iScrollDistance;
    // The drag state and the hit-test rectangle are cleared, so after a load a press lands on the
    // knob only once the slider has been drawn.
    m_bDraggingMode = false;
    m_bStartOnKnob = false;
    m_kKnobAbsRect = CGUIRect();
}

void CGUIBaseSlider::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // The current layout is always written, entry for entry in the order of ReadFromStream's
    // version-5 branch.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_BASESLIDER, GUIBASESLIDER_CLASS_VERSION);
    CGUIAbstractBar::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_BASESLIDER);
    rkWriter.WriteUInt(static_cast<unsigned int>(m_eStyle), XMLTAG_ORIENTATION);
    rkWriter.WriteFloat(m_vSliderMinPos, XMLTAG_MINPOS);
    rkWriter.WriteFloat(m_vSliderMaxPos, XMLTAG_MAXPOS);
    rkWriter.WriteFloat(m_vSliderTrackDistance, XMLTAG_TRACKDISTANCE);
    rkWriter.WriteUInt(static_cast<unsigned int>(m_eSliderMode), XMLTAG_SCROLLMODE);
    rkWriter.WriteInt(m_iScrollDistance, XMLTAG_SCROLLDISTANCE);
    rkWriter.WriteCommentTag(Zov_String("/") + XMLTAG_BASESLIDER);
    WriteStreamingFooter(bWriteClassID);
}
