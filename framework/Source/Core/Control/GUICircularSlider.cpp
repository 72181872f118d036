/*
 * Turns an integer range into a knob position on a circular arc and back: the value maps linearly
 * to an angle between the start and end angles, and the knob's rectangle sits on a circle of the
 * given radius around the control's center. Pointer events go MoveToPointer, GetAngle, then
 * UpdateValue, which clamps the angle, sets the range value and notifies; changes from code or
 * keys go SetValue, Increase or Decrease, then UpdateAngle and CalculateKnobRect. Each
 * notification is followed by a life-watch check, since a listener may destroy the slider. The
 * five images are held through NGUIHeldImages and a stream replaces them only after it was read
 * completely.
 */
#include "GUICircularSlider.h"

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "GUIComponentManager.h"
#include "GUIFactory.h"
#include "GUIHeldImages.h"
#include "GUIProperties.h"
#include "GUIResourceManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIValue.h"
#include "GfxWrap.h"

namespace
{
const float cvPi = 3.1415927f;
const float cvRadiansPerDegree = 0.017453292f;

CGfxWrap& Gfx()
{
    return CGUIComponentManager::GetInstance().GetGfxWrap();
}

/// A number read from a file: NaN and infinities become 0.
float FiniteOrZero(float vValue)
{
    // Keeps the angle and knob math below from ever starting at NaN or infinity taken from a file.
    return std::isfinite(vValue) ? vValue : 0.0f;
}
} // namespace

CGUICircularSlider::CGUICircularSlider()
    : CGUIAbstractBar(), m_kKnobRect(), m_eCSldBG(DUMMY_IMAGE), m_eCSldKnobNormal(DUMMY_IMAGE),
      m_eCSldKnobHighlighted(DUMMY_IMAGE), m_eCSldKnobPressed(DUMMY_IMAGE), m_eCSldKnobGrayedOut(DUMMY_IMAGE),
      m_vKnobSize(10.0f), m_vMinimumKnobSize(10.0f), m_bSmoothControl(false), m_vRadius(80.0f),
      m_vStartAngle(0.0f), m_vEndAngle(360.0f), m_vAngle(0.0f)
{
    // Default slider: radius 80, a full turn from 0 to 360 degrees, value 0 in 0..10 with step 1,
    // counted from the minimum.
    Init(80.0f, 0.0f, 360.0f, 0, 0, 10, 1, CGUIRange::BASE_AT_MINIMUM);
}

CGUICircularSlider::CGUICircularSlider(CGUICompositeObject* pkParent, const float& vX, const float& vY,
                                       const float& vWidth, const float& vHeight, const Zov_Value& vRadius,
                                       const Zov_Value& vStartAngle, const Zov_Value& vEndAngle, const int& iValue,
                                       const int& iMin, const int& iMax, const unsigned int& uiStepSize,
                                       const CGUIRange::Base_t& eBase, const ObjectHandle_t& eID)
    : CGUIAbstractBar(pkParent, vX, vY, vWidth, vHeight, eID), m_kKnobRect(), m_eCSldBG(DUMMY_IMAGE),
      m_eCSldKnobNormal(DUMMY_IMAGE), m_eCSldKnobHighlighted(DUMMY_IMAGE), m_eCSldKnobPressed(DUMMY_IMAGE),
      m_eCSldKnobGrayedOut(DUMMY_IMAGE), m_vKnobSize(10.0f), m_vMinimumKnobSize(10.0f), m_bSmoothControl(false),
      m_vRadius(vRadius), m_vStartAngle(vStartAngle), m_vEndAngle(vEndAngle), m_vAngle(vStartAngle)
{
    // The initializer list only gives every member a defined value; Init assigns the angles again
    // and then sets range, base, step and value in that order.
    Init(vRadius, vStartAngle, vEndAngle, iValue, iMin, iMax, uiStepSize, eBase);
}

CGUICircularSlider::CGUICircularSlider(const CGUICircularSlider& rkOther)
    : CGUIAbstractBar(rkOther), m_kKnobRect(), m_eCSldBG(DUMMY_IMAGE), m_eCSldKnobNormal(DUMMY_IMAGE),
      m_eCSldKnobHighlighted(DUMMY_IMAGE), m_eCSldKnobPressed(DUMMY_IMAGE), m_eCSldKnobGrayedOut(DUMMY_IMAGE),
      m_vKnobSize(10.0f), m_vMinimumKnobSize(10.0f), m_bSmoothControl(false), m_vRadius(80.0f),
      m_vStartAngle(0.0f), m_vEndAngle(360.0f), m_vAngle(0.0f)
{
    // No Init here: the images start at DUMMY_IMAGE so this slider holds none of its own before
    // CopyAttributes takes over the source's, and the geometry comes from the source.
    SetXMLTag(XMLTAG_CIRCULARSLIDER);
    CopyAttributes(rkOther);
}

CGUICircularSlider& CGUICircularSlider::operator=(const CGUICircularSlider& rkOther)
{
    if (this != &rkOther)
    {
        CGUIAbstractBar::operator=(rkOther);
        CopyAttributes(rkOther);
    }
    return *this;
}

CGUICircularSlider::~CGUICircularSlider()
{
    DeInit();
}

void CGUICircularSlider::Init(const Zov_Value& vRadius, const Zov_Value& vStartAngle, const Zov_Value& vEndAngle,
                              const int& iValue, const int& iMin, const int& iMax, const unsigned int& uiStepSize,
                              const CGUIRange::Base_t& eBase)
{
    SetXMLTag(XMLTAG_CIRCULARSLIDER);
    // Clears the images without freeing: Init runs only on fresh objects, whose image members are
    // already DUMMY_IMAGE.
    m_eCSldBG = m_eCSldKnobNormal = m_eCSldKnobHighlighted = m_eCSldKnobPressed = m_eCSldKnobGrayedOut = DUMMY_IMAGE;
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (rkManager.GetProperties().GetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES))
    {
        SetStandardImages();
    }
    // The minimum is set before SetKnobSize below, which raises any smaller size to it.
    m_vMinimumKnobSize = 10.0f;
    m_vKnobSize = 10.0f;
    m_bSmoothControl = false;
    m_vRadius = vRadius;
    m_vStartAngle = vStartAngle;
    m_vEndAngle = vEndAngle;
    // Places a first angle from whatever range the base holds now; SetRange and SetValue below
    // place it again.
    UpdateAngle();
    // Knob size from the global property; SetKnobSize also builds the knob rectangle, while
    // SetImages would set it from the knob image's height instead.
    SetKnobSize(static_cast<Zov_Value>(rkManager.GetProperties().GetGlobalIntegerProperty(GUI_PROP_SLIDER_KNOB_SIZE)));
    SetRange(iMin, iMax);
    SetBase(eBase);
    SetStepSize(uiStepSize);
    // The knob shows the value from the start, not only after the first
    // change: SetValue places the angle and the knob rectangle.
    SetValue(CGUIValue(iValue));
}

void CGUICircularSlider::DeInit()
{
    // Gives back every image this slider holds.
    NGUIHeldImages::Free(
        {&m_eCSldBG, &m_eCSldKnobNormal, &m_eCSldKnobHighlighted, &m_eCSldKnobPressed, &m_eCSldKnobGrayedOut});
}

void CGUICircularSlider::CopyAttributes(const CGUICircularSlider& rkOther)
{
    // Image IDs go through ReplaceImages as in SetImages, so the copy holds its own requests; the
    // knob size is copied as is, not taken from the knob image's height.
    const ImageResource_t aeImages[5] = {rkOther.m_eCSldBG, rkOther.m_eCSldKnobNormal,
                                         rkOther.m_eCSldKnobHighlighted, rkOther.m_eCSldKnobPressed,
                                         rkOther.m_eCSldKnobGrayedOut};
    ReplaceImages(aeImages);
    m_kKnobRect = rkOther.m_kKnobRect;
    m_vKnobSize = rkOther.m_vKnobSize;
    m_vMinimumKnobSize = rkOther.m_vMinimumKnobSize;
    m_bSmoothControl = rkOther.m_bSmoothControl;
    m_vRadius = rkOther.m_vRadius;
    m_vStartAngle = rkOther.m_vStartAngle;
    m_vEndAngle = rkOther.m_vEndAngle;
    m_vAngle = rkOther.m_vAngle;
    InvalidateArea();
}

// --- images -----------------------------------------------------------------------------------

void CGUICircularSlider::ReplaceImages(const ImageResource_t (&aeNew)[5])
{
    // Old and new IDs are paired by position: background, then knob normal, highlighted, pressed,
    // grayed out.
    NGUIHeldImages::Replace(
        {&m_eCSldBG, &m_eCSldKnobNormal, &m_eCSldKnobHighlighted, &m_eCSldKnobPressed, &m_eCSldKnobGrayedOut},
        {aeNew[0], aeNew[1], aeNew[2], aeNew[3], aeNew[4]});
    InvalidateArea();
}

void CGUICircularSlider::SetImages(const ImageResource_t& eBackground, const ImageResource_t& eKnobNormal,
                                   const ImageResource_t& eKnobHighlighted, const ImageResource_t& eKnobPressed,
                                   const ImageResource_t& eKnobGrayedOut)
{
    const ImageResource_t aeImages[5] = {eBackground, eKnobNormal, eKnobHighlighted, eKnobPressed, eKnobGrayedOut};
    ReplaceImages(aeImages);
    // The knob follows the normal knob image: its height becomes the knob size, raised to
    // m_vMinimumKnobSize if smaller.
    SetKnobSize(static_cast<Zov_Value>(Gfx().GetImgHeight(m_eCSldKnobNormal)));
}

void CGUICircularSlider::GetImages(ImageResource_t& reBackground, ImageResource_t& reKnobNormal,
                                   ImageResource_t& reKnobHighlighted, ImageResource_t& reKnobPressed,
                                   ImageResource_t& reKnobGrayedOut) const
{
    reBackground = m_eCSldBG;
    reKnobNormal = m_eCSldKnobNormal;
    reKnobHighlighted = m_eCSldKnobHighlighted;
    reKnobPressed = m_eCSldKnobPressed;
    reKnobGrayedOut = m_eCSldKnobGrayedOut;
}

void CGUICircularSlider::SetStandardImages()
{
    SetImages(IMG_STDCTRL_SLD_BG, IMG_STDCTRL_SLD_KNOB_NORMAL, IMG_STDCTRL_SLD_KNOB_HIGHLIGHTED,
              IMG_STDCTRL_SLD_KNOB_PRESSED, DUMMY_IMAGE);
}

// --- geometry ---------------------------------------------------------------------------------

void CGUICircularSlider::SetKnobSize(const Zov_Value& vSize)
{
    // Example: with the minimum 10, a size of 6 becomes 10 and 24 stays 24.
    m_vKnobSize = vSize < m_vMinimumKnobSize ? m_vMinimumKnobSize : vSize;
    CalculateKnobRect();
}

void CGUICircularSlider::SetStartAngle(const Zov_Value& vAngle)
{
    m_vStartAngle = vAngle;
    // The value follows the geometry: a new start, end or radius keeps the current angle, clamps
    // it into the arc and reads the value back from it.
    UpdateValue();
}

void CGUICircularSlider::SetEndAngle(const Zov_Value& vAngle)
{
    m_vEndAngle = vAngle;
    UpdateValue();
}

void CGUICircularSlider::SetRadius(const Zov_Value& vRadius)
{
    m_vRadius = vRadius;
    UpdateValue();
}

// --- angles and values ------------------------------------------------------------------------

float CGUICircularSlider::PointerAngle(float vDX, float vDY)
{
    // atan2 gives 0 degrees pointing right; adding 90 moves 0 to the top. With y growing downward,
    // a pointer straight above gives atan2(-1, 0) = -90, so 0; to the right 90; to the left 270,
    // wrapped to -90; straight below 180, wrapped to -180, so results lie in [-180, 180).
    float vAngle = std::atan2(vDY, vDX) * 180.0f / cvPi + 90.0f;
    if (vAngle >= 180.0f)
    {
        vAngle -= 360.0f;
    }
    return vAngle;
}

float CGUICircularSlider::ClampAngle(float vAngle, float vStartAngle, float vEndAngle)
{
    // Assumes start <= end; ReadFromStream shifts the start down a full turn to keep that.
    if (!(vAngle >= vStartAngle))
    {
        return vStartAngle; // also NaN
    }
    return vAngle > vEndAngle ? vEndAngle : vAngle;
}

float CGUICircularSlider::ValueToAngle(const CGUIRange& rkRange, int iValue, float vStartAngle, float vEndAngle)
{
    // The span is taken in 64 bits because INT_MIN to INT_MAX would overflow an int.
    const int64_t llSpan = static_cast<int64_t>(rkRange.GetMaxValue()) - rkRange.GetMinValue();
    if (llSpan == 0)
    {
        // An empty range maps to 0 degrees, not to the start angle; UpdateAngle's clamp then moves
        // it into the arc.
        return 0.0f;
    }
    const double dOffset = static_cast<double>(static_cast<int64_t>(iValue) - rkRange.GetMinValue());
    const double dStep = (static_cast<double>(vEndAngle) - vStartAngle) / static_cast<double>(llSpan);
    // Example: range 0..10, arc 0..360, value 3: step 36, so 108 degrees past the start; with
    // BASE_AT_MAXIMUM the same value lies 108 before the end, at 252.
    const double dAngle = rkRange.GetBase() == CGUIRange::BASE_AT_MAXIMUM ? vEndAngle - dOffset * dStep
                                                                          : vStartAngle + dOffset * dStep;
    // A float holds every angle between two floats; the bounds guard the rest.
    if (!(dAngle > -FLT_MAX))
    {
        // NaN becomes 0 and anything below float range becomes the lowest float; the next line
        // caps the top.
        return std::isnan(dAngle) ? 0.0f : -FLT_MAX;
    }
    return dAngle < FLT_MAX ? static_cast<float>(dAngle) : FLT_MAX;
}

int CGUICircularSlider::AngleToValue(const CGUIRange& rkRange, float vStartAngle, float vEndAngle, float vAngle)
{
    const int iMin = rkRange.GetMinValue();
    const int iMax = rkRange.GetMaxValue();
    const int64_t llSpan = static_cast<int64_t>(iMax) - iMin;
    if (llSpan == 0)
    {
        return 0;
    }
    const bool bAtMaximum = rkRange.GetBase() == CGUIRange::BASE_AT_MAXIMUM;
    const double dTurn = static_cast<double>(vEndAngle) - vStartAngle;
    if (dTurn == 0.0 || !std::isfinite(dTurn))
    {
        // Both ends at one angle: no angle lies between them.
        return bAtMaximum ? iMax : iMin;
    }
    // Fraction of the arc an angle covers, clamped to 0..1: angles before the start count as 0,
    // past the end as 1.
    auto fnFraction = [vStartAngle, dTurn](float vOf) {
        const double dFraction = (static_cast<double>(vOf) - vStartAngle) / dTurn;
        if (!(dFraction > 0.0))
        {
            return 0.0; // also NaN
        }
        return dFraction < 1.0 ? dFraction : 1.0;
    };
    const double dFraction = fnFraction(vAngle);
    // Example: range 0..10, arc 0..360, angle 90: fraction 0.25, offset floor(2.5) = 2, value 2;
    // with BASE_AT_MAXIMUM the offset counts down from 10, giving 8.
    int64_t llOffset = static_cast<int64_t>(std::floor(dFraction * static_cast<double>(llSpan)));
    if (llOffset > llSpan)
    {
        llOffset = llSpan;
    }
    // The angle of a value, rounded to a float, may lie a hair below the
    // exact one: the value must still come back, or every round trip
    // through the angle (a stream, a new radius) would lose one.
    if (llOffset < llSpan)
    {
        // Example: value 3 lies at 108 degrees; if that float gives a fraction just under 0.3,
        // floor yields 2, but the angle of value 3 has that same fraction, which is <= it, so the
        // offset rises to 3.
        const int64_t llNext = bAtMaximum ? iMax - (llOffset + 1) : iMin + (llOffset + 1);
        if (fnFraction(ValueToAngle(rkRange, static_cast<int>(llNext), vStartAngle, vEndAngle)) <= dFraction)
        {
            ++llOffset;
        }
    }
    return static_cast<int>(bAtMaximum ? iMax - llOffset : iMin + llOffset);
}

float CGUICircularSlider::GetAngle(const float& vAbsX, const float& vAbsY) const
{
    // The pointer is measured from the control's center, taken from the full width and height, not
    // the visible ones.
    return PointerAngle(vAbsX - GetAbsXPos() - m_vWidth / 2.0f, vAbsY - GetAbsYPos() - m_vHeight / 2.0f);
}

int CGUICircularSlider::GetSliderValue(const Zov_Value& vAngle) const
{
    return AngleToValue(m_kRange, m_vStartAngle, m_vEndAngle, vAngle);
}

void CGUICircularSlider::UpdateAngle()
{
    // Clamping after the mapping keeps the angle on the arc also when the range is empty (angle 0)
    // or 0 lies outside start..end.
    m_vAngle = ClampAngle(ValueToAngle(m_kRange, m_kRange.GetValue(), m_vStartAngle, m_vEndAngle), m_vStartAngle,
                          m_vEndAngle);
    InvalidateArea();
}

void CGUICircularSlider::UpdateValue()
{
    m_vAngle = ClampAngle(m_vAngle, m_vStartAngle, m_vEndAngle);
    m_kRange.SetValue(GetSliderValue(m_vAngle));
    // CheckForValueChange may notify listeners that destroy the slider; once Gone holds, no member
    // may be touched.
    CGUILifeWatch kWatch(LifeWatch());
    CheckForValueChange();
    if (kWatch.Gone())
    {
        return;
    }
    CalculateKnobRect();
    InvalidateArea();
}

void CGUICircularSlider::CalculateKnobRect(const int&)
{
    // Without smooth control the knob snaps to the angle of the current value, so a drag moves it
    // in steps; with it the knob stays at the clamped pointer angle.
    if (!m_bSmoothControl)
    {
        UpdateAngle();
    }
    // Undoes PointerAngle's +90: angle 0 gives cos 0 and sin -1, so the knob center lies one
    // radius above the middle; radius 80 in a 200 by 200 control puts it at (100, 20), the
    // rectangle 95..105 by 15..25 for size 10.
    const float vRadians = (m_vAngle - 90.0f) * cvRadiansPerDegree;
    const float vCenterX = m_vWidth / 2.0f + m_vRadius * std::cos(vRadians);
    const float vCenterY = m_vHeight / 2.0f + m_vRadius * std::sin(vRadians);
    const float vHalf = m_vKnobSize / 2.0f;
    // Relative to the control; DoDraw moves a copy to absolute coordinates.
    m_kKnobRect = CGUIRect(vCenterX - vHalf, vCenterY - vHalf, vCenterX + vHalf, vCenterY + vHalf);
    InvalidateArea();
}

bool CGUICircularSlider::SetValue(const CGUIValue& kValue)
{
    m_kRange.SetValue(kValue.ToInt());
    CGUILifeWatch kWatch(LifeWatch());
    CheckForValueChange();
    if (kWatch.Gone())
    {
        return true;
    }
    // Angle first, then the knob rectangle built from it.
    UpdateAngle();
    CalculateKnobRect();
    return true;
}

bool CGUICircularSlider::Increase()
{
    CGUILifeWatch kWatch(LifeWatch());
    // The base moves the value by the step and may notify listeners, hence the watch around it.
    CGUIAbstractBar::Increase();
    if (kWatch.Gone())
    {
        return false;
    }
    // A key step moves the knob too: the next smooth drag starts from there.
    UpdateAngle();
    CalculateKnobRect();
    return false;
}

bool CGUICircularSlider::Decrease()
{
    CGUILifeWatch kWatch(LifeWatch());
    CGUIAbstractBar::Decrease();
    if (kWatch.Gone())
    {
        return false;
    }
    UpdateAngle();
    CalculateKnobRect();
    return false;
}

void CGUICircularSlider::SetRange(const int& iMin, const int& iMax)
{
    CGUILifeWatch kWatch(LifeWatch());
    // A new range can move the value and notify; afterwards angle and knob follow the new mapping.
    CGUIAbstractBar::SetRange(iMin, iMax);
    if (kWatch.Gone())
    {
        return;
    }
    UpdateAngle();
    CalculateKnobRect();
}

// --- events -----------------------------------------------------------------------------------

void CGUICircularSlider::MoveToPointer(const float& vAbsX, const float& vAbsY)
{
    m_vAngle = GetAngle(vAbsX, vAbsY);
    // The raw pointer angle may lie outside the arc; UpdateValue clamps it to the nearer end by
    // ClampAngle's rules.
    UpdateValue();
}

bool CGUICircularSlider::DoButtonDown(const float& vAbsX, const float& vAbsY)
{
    // Button down, click, drag and drag end all move the knob to the pointer; drag deltas are not
    // used.
    MoveToPointer(vAbsX, vAbsY);
    return true;
}

bool CGUICircularSlider::DoClick(const float& vAbsX, const float& vAbsY)
{
    MoveToPointer(vAbsX, vAbsY);
    return true;
}

bool CGUICircularSlider::DoDrag(const float& /*vDeltaX*/, const float& /*vDeltaY*/, const float& vAbsX,
                                const float& vAbsY)
{
    MoveToPointer(vAbsX, vAbsY);
    return true;
}

bool CGUICircularSlider::DoDragEnd(const float& vAbsX, const float& vAbsY)
{
    MoveToPointer(vAbsX, vAbsY);
    return true;
}

// --- drawing ----------------------------------------------------------------------------------

ImageResource_t CGUICircularSlider::KnobImage() const
{
    // Pressed wins over highlighted or focussed, which share one image; the grayed-out image shows
    // only when none of those holds.
    if (IsPressed())
    {
        return m_eCSldKnobPressed;
    }
    if (IsHighlighted() || IsFocussed())
    {
        return m_eCSldKnobHighlighted;
    }
    return m_bIsGrayedOut ? m_eCSldKnobGrayedOut : m_eCSldKnobNormal;
}

bool CGUICircularSlider::DoDraw()
{
    CGfxWrap& rkGfx = Gfx();
    const float vAX = GetAbsXPos();
    const float vAY = GetAbsYPos();
    // The background fills the visible size at the control's absolute position.
    rkGfx.BlitImgExt(m_eCSldBG, vAX, vAY, m_vWidthVisible, m_vHeightVisible, true, 255);
    CGUIRect kKnob(m_kKnobRect);
    kKnob.Move(vAX, vAY);
    rkGfx.BlitImgExt(KnobImage(), kKnob, false, 255);
    return true;
}

// --- streaming --------------------------------------------------------------------------------

void CGUICircularSlider::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    ReadStreamingHeader(GUICIRCULARSLIDER_CLASS_VERSION, GUICIRCULARSLIDER_CLASS_MIN_VERSION);
    // Base bar fields come first, then this slider's fields between its comment tags, in the order
    // WriteToStream uses.
    CGUIAbstractBar::ReadFromStream();
    rkReader.DeleteCommentTag(XMLTAG_CIRCULARSLIDER);
    // Everything is read before the slider changes: a cut stream leaves its
    // images and their requests as they were.
    const bool bSmooth = rkReader.ReadBool(XMLTAG_SMOOTHCONTROL);
    ImageResource_t aeImages[5];
    aeImages[0] = rkReader.ReadImageID(XMLTAG_IMAGEID_BACKGROUND);
    aeImages[1] = rkReader.ReadImageID(XMLTAG_IMAGEID_KNOBNORMAL);
    aeImages[2] = rkReader.ReadImageID(XMLTAG_IMAGEID_KNOBHIGHLIGHTED);
    aeImages[3] = rkReader.ReadImageID(XMLTAG_IMAGEID_KNOBPRESSED);
    aeImages[4] = rkReader.ReadImageID(XMLTAG_IMAGEID_KNOBGRAYEDOUT);
    // Radius and angles pass FiniteOrZero, so NaN or infinity in the file reads as 0.
    const float vRadius = FiniteOrZero(rkReader.ReadFloat(XMLTAG_CIRCLERADIUS));
    float vStart = FiniteOrZero(rkReader.ReadFloat(XMLTAG_STARTANGLE));
    const float vEnd = FiniteOrZero(rkReader.ReadFloat(XMLTAG_ENDANGLE));
    rkReader.DeleteCommentTag(Zov_String("/") + XMLTAG_CIRCULARSLIDER);
    if (vStart > vEnd)
    {
        // Keeps start <= end for ClampAngle: start 270 and end 90 become -90 and 90, an arc over
        // the top through 0.
        vStart -= 360.0f;
    }
    m_bSmoothControl = bSmooth;
    m_vRadius = vRadius;
    m_vStartAngle = vStart;
    m_vEndAngle = vEnd;
    // Geometry is stored first, so UpdateAngle then places the angle of the current value on the
    // read arc.
    ReplaceImages(aeImages);
    UpdateAngle();
    CalculateKnobRect();
}

void CGUICircularSlider::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_CIRCULARSLIDER, GUICIRCULARSLIDER_CLASS_VERSION);
    CGUIAbstractBar::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_CIRCULARSLIDER);
    // Field order matches ReadFromStream exactly: smooth flag, five images, radius, start, end;
    // the start is written after any shift, so it stays <= the end.
    rkWriter.WriteBool(m_bSmoothControl, XMLTAG_SMOOTHCONTROL);
    rkWriter.WriteImageID(m_eCSldBG, XMLTAG_IMAGEID_BACKGROUND);
    rkWriter.WriteImageID(m_eCSldKnobNormal, XMLTAG_IMAGEID_KNOBNORMAL);
    rkWriter.WriteImageID(m_eCSldKnobHighlighted, XMLTAG_IMAGEID_KNOBHIGHLIGHTED);
    rkWriter.WriteImageID(m_eCSldKnobPressed, XMLTAG_IMAGEID_KNOBPRESSED);
    rkWriter.WriteImageID(m_eCSldKnobGrayedOut, XMLTAG_IMAGEID_KNOBGRAYEDOUT);
    rkWriter.WriteFloat(m_vRadius, XMLTAG_CIRCLERADIUS);
    rkWriter.WriteFloat(m_vStartAngle, XMLTAG_STARTANGLE);
    rkWriter.WriteFloat(m_vEndAngle, XMLTAG_ENDANGLE);
    rkWriter.WriteCommentTag(Zov_String("/") + XMLTAG_CIRCULARSLIDER);
    WriteStreamingFooter(bWriteClassID);
}
