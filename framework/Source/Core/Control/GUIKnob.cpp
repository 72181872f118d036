/*
 * A rotary control on the abstract bar's integer range. A drag gives an angle: the pointer's
 * position about the control's centre, or the drag distance along one axis. That angle is kept
 * between the start and end angles and turned into a range value by the circular slider's helpers.
 * Two angles are kept: m_vSmoothAngle follows the drag, and m_vDrawAngle is what is drawn, either
 * that angle or the angle of the value. The drawing is a rotated knob image over a background
 * image, or else a filled circle with a line whose ends CalculateLinePoints caches from the draw
 * angle, radius and line length. Every path that can publish a value change holds a life watch and
 * stops if the knob is gone.
 */
#include "GUIKnob.h"

#include <cmath>

#include "GUICircularSlider.h"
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
// CalculateLinePoints uses this to turn the draw angle, in degrees, into radians for std::cos and
// std::sin.
const float cvRadiansPerDegree = 0.017453292f;
// Starting values of the knob and line colour slots; the copy constructor uses them too, before
// CopyAttributes overwrites them.
const unsigned int cuiDefaultKnobColor = 0xFF888888u;
const unsigned int cuiDefaultLineColor = 0xFFFF0000u;

// Each call fetches the graphics wrapper again from the component manager singleton.
CGfxWrap& Gfx()
{
    return CGUIComponentManager::GetInstance().GetGfxWrap();
}

/// A number read from a file: NaN and infinities become 0.
float FiniteOrZero(float vValue)
{
    // For example, an infinite radius in a stream becomes 0, while 12.5 is kept.
    return std::isfinite(vValue) ? vValue : 0.0f;
}

/// A start angle below -180 and an end angle above 180 are moved by a turn.
float NormalisedStart(float vAngle)
{
    // One turn at most: -200 becomes 160, -180 stays, -600 becomes -240. Only Init and
    // ReadFromStream apply this; SetStartAngle stores its angle as given.
    return vAngle < -180.0f ? vAngle + 360.0f : vAngle;
}

float NormalisedEnd(float vAngle)
{
    // 200 becomes -160, 180 stays; so the default end of 360 becomes 0.
    return vAngle > 180.0f ? vAngle - 360.0f : vAngle;
}
} // namespace

CGUIKnob::CGUIKnob()
    : CGUIAbstractBar(), CGUIColorPropertyObserver(), m_eDragOrientation(CGUICommonEnums::OR_HORIZONTAL),
      m_bAxisControl(false), m_bSmoothControl(false), m_eImageBG(DUMMY_IMAGE), m_eImageKnob(DUMMY_IMAGE),
      m_uiKnobColor(cuiDefaultKnobColor), m_vKnobRadius(50.0f), m_uiLineColor(cuiDefaultLineColor),
      m_vLineWidth(3.0f), m_vLineLength(15.0f), m_vStartAngle(0.0f), m_vEndAngle(0.0f), m_vDrawAngle(0.0f),
      m_vSmoothAngle(0.0f), m_vLineStartX(0.0f), m_vLineEndX(0.0f), m_vLineStartY(0.0f), m_vLineEndY(0.0f),
      m_iImageWidth(0), m_iImageHeight(0)
{
    // Range 0 to 10, value 0, step 1, angles 0 to 360; the end is stored as 0 after NormalisedEnd.
    Init(0.0f, 360.0f, 0, 0, 10, 1, CGUIRange::BASE_AT_MINIMUM);
}

CGUIKnob::CGUIKnob(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                   const float& vHeight, const Zov_Value& vStartAngle, const Zov_Value& vEndAngle, const int& iValue,
                   const int& iMin, const int& iMax, const unsigned int& uiStepSize, const CGUIRange::Base_t& eBase,
                   const ObjectHandle_t& eID)
    : CGUIAbstractBar(pkParent, vX, vY, vWidth, vHeight, eID), CGUIColorPropertyObserver(),
      m_eDragOrientation(CGUICommonEnums::OR_HORIZONTAL), m_bAxisControl(false), m_bSmoothControl(false),
      m_eImageBG(DUMMY_IMAGE), m_eImageKnob(DUMMY_IMAGE), m_uiKnobColor(cuiDefaultKnobColor), m_vKnobRadius(50.0f),
      m_uiLineColor(cuiDefaultLineColor), m_vLineWidth(3.0f), m_vLineLength(15.0f), m_vStartAngle(0.0f),
      m_vEndAngle(0.0f), m_vDrawAngle(0.0f), m_vSmoothAngle(0.0f), m_vLineStartX(0.0f), m_vLineEndX(0.0f),
      m_vLineStartY(0.0f), m_vLineEndY(0.0f), m_iImageWidth(0), m_iImageHeight(0)
{
    Init(vStartAngle, vEndAngle, iValue, iMin, iMax, uiStepSize, eBase);
}

CGUIKnob::CGUIKnob(const CGUIKnob& rkOther)
    : CGUIAbstractBar(rkOther), CGUIColorPropertyObserver(), m_eDragOrientation(CGUICommonEnums::OR_HORIZONTAL),
      m_bAxisControl(false), m_bSmoothControl(false), m_eImageBG(DUMMY_IMAGE), m_eImageKnob(DUMMY_IMAGE),
      m_uiKnobColor(cuiDefaultKnobColor), m_vKnobRadius(50.0f), m_uiLineColor(cuiDefaultLineColor),
      m_vLineWidth(3.0f), m_vLineLength(15.0f), m_vStartAngle(0.0f), m_vEndAngle(0.0f), m_vDrawAngle(0.0f),
      m_vSmoothAngle(0.0f), m_vLineStartX(0.0f), m_vLineEndX(0.0f), m_vLineStartY(0.0f), m_vLineEndY(0.0f),
      m_iImageWidth(0), m_iImageHeight(0)
{
    // Init is not run here, so no standard images are requested; CopyAttributes takes the other
    // knob's images instead.
    SetXMLTag(XMLTAG_KNOB);
    // The two slots must exist before CopyAttributes sets them by index.
    AddColorProperty(INDEX_KNOBCOLOR, false, cuiDefaultKnobColor, DUMMY_PROPERTY);
    AddColorProperty(INDEX_LINECOLOR, false, cuiDefaultLineColor, DUMMY_PROPERTY);
    CopyAttributes(rkOther);
}

CGUIKnob& CGUIKnob::operator=(const CGUIKnob& rkOther)
{
    if (this != &rkOther)
    {
        CGUIAbstractBar::operator=(rkOther);
        CopyAttributes(rkOther);
    }
    return *this;
}

CGUIKnob::~CGUIKnob()
{
    // Gives back the two held images.
    DeInit();
}

void CGUIKnob::Init(const Zov_Value& vStartAngle, const Zov_Value& vEndAngle, const int& iValue, const int& iMin,
                    const int& iMax, const unsigned int& uiStepSize, const CGUIRange::Base_t& eBase)
{
    SetXMLTag(XMLTAG_KNOB);
    // The base SetRange is called by name, so the knob's override, which turns the knob to its
    // value, does not run before the angles are set.
    CGUIAbstractBar::SetRange(iMin, iMax);
    SetBase(eBase);
    SetStepSize(uiStepSize);
    m_eDragOrientation = CGUICommonEnums::OR_HORIZONTAL;
    m_bAxisControl = false;
    m_bSmoothControl = false;
    m_eImageBG = DUMMY_IMAGE;
    m_eImageKnob = DUMMY_IMAGE;
    m_iImageWidth = 0;
    m_iImageHeight = 0;
    // Without this global property both images stay DUMMY_IMAGE, and DoDraw draws the circle and
    // line.
    if (CGUIComponentManager::GetInstance().GetProperties().GetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES))
    {
        SetStandardImages();
    }
    m_vStartAngle = NormalisedStart(vStartAngle);
    m_vEndAngle = NormalisedEnd(vEndAngle);
    m_uiKnobColor = cuiDefaultKnobColor;
    m_vKnobRadius = 50.0f;
    m_uiLineColor = cuiDefaultLineColor;
    m_vLineWidth = 3.0f;
    m_vLineLength = 15.0f;
    // Runs after the angles are normalised, so TurnToValue places the value between them; it also
    // publishes the value through CheckForValueChange.
    SetValue(CGUIValue(iValue));
    AddColorProperty(INDEX_KNOBCOLOR, false, m_uiKnobColor, DUMMY_PROPERTY);
    AddColorProperty(INDEX_LINECOLOR, false, m_uiLineColor, DUMMY_PROPERTY);
}

void CGUIKnob::DeInit()
{
    NGUIHeldImages::Free({&m_eImageBG, &m_eImageKnob});
}

void CGUIKnob::CopyAttributes(const CGUIKnob& rkOther)
{
    // Comes first because ReplaceImages also reads the size of the new knob image.
    ReplaceImages(rkOther.m_eImageBG, rkOther.m_eImageKnob);
    m_eDragOrientation = rkOther.m_eDragOrientation;
    m_bAxisControl = rkOther.m_bAxisControl;
    m_bSmoothControl = rkOther.m_bSmoothControl;
    // Copies each slot as it is, a fixed colour or a global property; TakeSlotColors then resolves
    // both slots into the fields DoDraw reads.
    for (unsigned int i = INDEX_KNOBCOLOR; i <= INDEX_LINECOLOR; ++i)
    {
        SetColorProperty(i, rkOther.GetColorProperty(i));
    }
    TakeSlotColors();
    m_vKnobRadius = rkOther.m_vKnobRadius;
    m_vLineWidth = rkOther.m_vLineWidth;
    m_vLineLength = rkOther.m_vLineLength;
    m_vStartAngle = rkOther.m_vStartAngle;
    m_vEndAngle = rkOther.m_vEndAngle;
    m_vDrawAngle = rkOther.m_vDrawAngle;
    m_vSmoothAngle = rkOther.m_vSmoothAngle;
    // The line ends are not copied; they are derived again from the copied draw angle, radius and
    // line length.
    CalculateLinePoints();
    InvalidateArea();
}

// --- images and looks -------------------------------------------------------------------------

void CGUIKnob::ReplaceImages(const ImageResource_t& eBackground, const ImageResource_t& eKnob)
{
    NGUIHeldImages::Replace({&m_eImageBG, &m_eImageKnob}, {eBackground, eKnob});
    // Cached for the source rectangle of the rotated blit in DoDraw.
    m_iImageWidth = static_cast<int>(Gfx().GetImgWidth(m_eImageKnob));
    m_iImageHeight = static_cast<int>(Gfx().GetImgHeight(m_eImageKnob));
    InvalidateArea();
}

void CGUIKnob::SetImages(const ImageResource_t& eBackground, const ImageResource_t& eKnob)
{
    ReplaceImages(eBackground, eKnob);
}

void CGUIKnob::GetImages(ImageResource_t& reBackground, ImageResource_t& reKnob) const
{
    reBackground = m_eImageBG;
    reKnob = m_eImageKnob;
}

void CGUIKnob::SetStandardImages()
{
    SetImages(IMG_STDCTRL_KNOB_BG, IMG_STDCTRL_KNOB_HANDLE);
}

void CGUIKnob::SetKnobRadius(const Zov_Value& vRadius)
{
    // Only a changed radius recomputes the line ends and redraws.
    if (vRadius != m_vKnobRadius)
    {
        m_vKnobRadius = vRadius;
        CalculateLinePoints();
        InvalidateArea();
    }
}

void CGUIKnob::SetLineWidth(const Zov_Value& vWidth)
{
    if (vWidth != m_vLineWidth)
    {
        // The width only affects drawing, so the line ends stay as they are.
        m_vLineWidth = vWidth;
        InvalidateArea();
    }
}

void CGUIKnob::SetLineLength(const Zov_Value& vLength)
{
    if (vLength != m_vLineLength)
    {
        m_vLineLength = vLength;
        CalculateLinePoints();
        InvalidateArea();
    }
}

void CGUIKnob::TakeSlotColors()
{
    // DoDraw reads these fields, not the slots, so every slot change has to pass through here.
    m_uiKnobColor = GetColorValue(INDEX_KNOBCOLOR);
    m_uiLineColor = GetColorValue(INDEX_LINECOLOR);
}

void CGUIKnob::SetKnobColor(const unsigned int& uiColor)
{
    SetColorProperty(INDEX_KNOBCOLOR, uiColor);
    TakeSlotColors();
    InvalidateArea();
}

void CGUIKnob::SetKnobColor(const GlobalProperty_t& eProperty)
{
    SetColorProperty(INDEX_KNOBCOLOR, eProperty);
    TakeSlotColors();
    InvalidateArea();
}

void CGUIKnob::SetLineColor(const unsigned int& uiColor)
{
    SetColorProperty(INDEX_LINECOLOR, uiColor);
    TakeSlotColors();
    InvalidateArea();
}

void CGUIKnob::SetLineColor(const GlobalProperty_t& eProperty)
{
    SetColorProperty(INDEX_LINECOLOR, eProperty);
    TakeSlotColors();
    InvalidateArea();
}

void CGUIKnob::OnColorPropertyChange()
{
    TakeSlotColors();
}

// --- angles and values ------------------------------------------------------------------------

void CGUIKnob::SetStartAngle(const Zov_Value& vAngle)
{
    // The new span only takes effect through UpdateValue, which clamps the smooth angle into it
    // and derives the value again.
    m_vStartAngle = vAngle;
    UpdateValue();
}

void CGUIKnob::SetEndAngle(const Zov_Value& vAngle)
{
    m_vEndAngle = vAngle;
    UpdateValue();
}

float CGUIKnob::GetAngle(const float& vAbsX, const float& vAbsY) const
{
    // The pointer is taken relative to the centre of the full width and height.
    return CGUICircularSlider::PointerAngle(vAbsX - GetAbsXPos() - m_vWidth / 2.0f,
                                            vAbsY - GetAbsYPos() - m_vHeight / 2.0f);
}

int CGUIKnob::GetSliderValue(const Zov_Value& vAngle) const
{
    return CGUICircularSlider::AngleToValue(m_kRange, m_vStartAngle, m_vEndAngle, vAngle);
}

void CGUIKnob::UpdateValue()
{
    // The order matters: clamp the angle, derive the value, publish it, and only then, if the knob
    // still exists, derive the draw angle from the published value.
    m_vSmoothAngle = CGUICircularSlider::ClampAngle(m_vSmoothAngle, m_vStartAngle, m_vEndAngle);
    m_kRange.SetValue(GetSliderValue(m_vSmoothAngle));
    CGUILifeWatch kWatch(LifeWatch());
    CheckForValueChange();
    if (kWatch.Gone())
    {
        return;
    }
    AdjustDrawAngle();
    InvalidateArea();
}

void CGUIKnob::AdjustDrawAngle()
{
    // With smooth control the drawing follows the drag exactly; without it the knob snaps to the
    // angle of the integer value.
    const float vAngle = m_bSmoothControl ? m_vSmoothAngle
                                          : CGUICircularSlider::ValueToAngle(m_kRange, m_kRange.GetValue(),
                                                                             m_vStartAngle, m_vEndAngle);
    m_vDrawAngle = CGUICircularSlider::ClampAngle(vAngle, m_vStartAngle, m_vEndAngle);
    CalculateLinePoints();
    InvalidateArea();
}

void CGUIKnob::CalculateLinePoints()
{
    // The 90 degree offset puts angle 0 at the top. With radius 50 and length 15 at angle 0: start
    // (0, 50), end (0, 35), and DoDraw subtracts these from the centre, so the line runs from
    // cy-50 to cy-35. At angle 90 the cosine is -1, so the line lies right of the centre: positive
    // angles turn clockwise.
    const float vRadians = (m_vDrawAngle + 90.0f) * cvRadiansPerDegree;
    const float vCos = std::cos(vRadians);
    const float vSin = std::sin(vRadians);
    m_vLineStartX = m_vKnobRadius * vCos;
    m_vLineStartY = m_vKnobRadius * vSin;
    m_vLineEndX = (m_vKnobRadius - m_vLineLength) * vCos;
    m_vLineEndY = (m_vKnobRadius - m_vLineLength) * vSin;
}

void CGUIKnob::TurnToValue()
{
    // Both angles go to the value's angle, clamped into the span, so smooth and snapped drawing
    // agree until the next drag.
    m_vSmoothAngle = CGUICircularSlider::ClampAngle(
        CGUICircularSlider::ValueToAngle(m_kRange, m_kRange.GetValue(), m_vStartAngle, m_vEndAngle), m_vStartAngle,
        m_vEndAngle);
    m_vDrawAngle = m_vSmoothAngle;
    CalculateLinePoints();
    InvalidateArea();
}

bool CGUIKnob::SetValue(const CGUIValue& kValue)
{
    // Returns true even when the watched knob is gone, without touching it further.
    m_kRange.SetValue(kValue.ToInt());
    CGUILifeWatch kWatch(LifeWatch());
    CheckForValueChange();
    if (kWatch.Gone())
    {
        return true;
    }
    TurnToValue();
    return true;
}

void CGUIKnob::SetRange(const int& iMin, const int& iMax)
{
    // The watch is taken before the base call, so a knob deleted during it is left untouched.
    CGUILifeWatch kWatch(LifeWatch());
    CGUIAbstractBar::SetRange(iMin, iMax);
    if (kWatch.Gone())
    {
        return;
    }
    TurnToValue();
}

bool CGUIKnob::Increase()
{
    CGUILifeWatch kWatch(LifeWatch());
    // Returns false on every path, whatever the base call did.
    CGUIAbstractBar::Increase();
    if (kWatch.Gone())
    {
        return false;
    }
    // A key step turns the knob too: the next drag starts from there.
    TurnToValue();
    return false;
}

bool CGUIKnob::Decrease()
{
    CGUILifeWatch kWatch(LifeWatch());
    CGUIAbstractBar::Decrease();
    if (kWatch.Gone())
    {
        return false;
    }
    TurnToValue();
    return false;
}

// --- events -----------------------------------------------------------------------------------

bool CGUIKnob::DoDrag(const float& vDeltaX, const float& vDeltaY, const float& vAbsX, const float& vAbsY)
{
    // Without axis control the angle follows the pointer's absolute position. With it, one pixel
    // is one degree: a drag 10 px right adds 10 degrees; in the other orientation a drag 10 px up
    // (dy -10) also adds 10 degrees.
    if (!m_bAxisControl)
    {
        m_vSmoothAngle = GetAngle(vAbsX, vAbsY);
    }
    else if (m_eDragOrientation == CGUICommonEnums::OR_HORIZONTAL)
    {
        m_vSmoothAngle += vDeltaX;
    }
    else
    {
        // Upwards turns clockwise.
        m_vSmoothAngle -= vDeltaY;
    }
    UpdateValue();
    return true;
}

bool CGUIKnob::DoDragEnd(const float& vAbsX, const float& vAbsY)
{
    // With axis control the end adds no delta; it only derives the value again from the current
    // angle.
    if (!m_bAxisControl)
    {
        m_vSmoothAngle = GetAngle(vAbsX, vAbsY);
    }
    UpdateValue();
    return true;
}

// --- drawing ----------------------------------------------------------------------------------

bool CGUIKnob::DoDraw()
{
    CGfxWrap& rkGfx = Gfx();
    const float vAX = GetAbsXPos();
    const float vAY = GetAbsYPos();
    // The background is drawn in both modes. A knob image is then stretched to the control,
    // rotated by the draw angle about its centre (0.5, 0.5), and drawing ends there.
    rkGfx.BlitImgExt(m_eImageBG, vAX, vAY, m_vWidth, m_vHeight, true, 255);
    if (m_eImageKnob != DUMMY_IMAGE)
    {
        // A negative cached size would wrap in the unsigned cast, so it is clamped to 0 first.
        rkGfx.BlitImgExt(m_eImageKnob, 0, 0, static_cast<unsigned int>(m_iImageWidth > 0 ? m_iImageWidth : 0),
                         static_cast<unsigned int>(m_iImageHeight > 0 ? m_iImageHeight : 0), vAX, vAY, m_vWidth,
                         m_vHeight, 255, m_vDrawAngle, 0.5f, 0.5f);
        return true;
    }
    // The circle is centred on the visible size, and its radius does not scale with the control.
    const float vCX = vAX + m_vWidthVisible / 2.0f;
    const float vCY = vAY + m_vHeightVisible / 2.0f;
    const float vR = m_vKnobRadius;
    rkGfx.SetForegroundColor(m_uiKnobColor);
    rkGfx.Ellipse(CGUIRect(vCX - vR, vCY - vR, vCX + vR, vCY + vR), true);
    // The wrapper's line width is shared by everything drawn after the knob.
    const float vOldWidth = rkGfx.SetLineWidth(m_vLineWidth);
    rkGfx.SetForegroundColor(m_uiLineColor);
    rkGfx.Line(CGUIRect(vCX - m_vLineStartX, vCY - m_vLineStartY, vCX - m_vLineEndX, vCY - m_vLineEndY));
    rkGfx.SetLineWidth(vOldWidth);
    return true;
}

// --- streaming --------------------------------------------------------------------------------

void CGUIKnob::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The base class is read first, in the same order WriteToStream writes it.
    const unsigned int uiVersion = ReadStreamingHeader(GUIKNOB_CLASS_VERSION, GUIKNOB_CLASS_MIN_VERSION);
    CGUIAbstractBar::ReadFromStream();
    rkReader.DeleteCommentTag(XMLTAG_KNOB);
    // Everything is read before the knob changes: a cut stream leaves its
    // images and their requests as they were.
    const bool bAxisControl = rkReader.ReadBool(XMLTAG_AXISCONTROL);
    const int iOrientation = rkReader.ReadInt(XMLTAG_ORIENTATION);
    const bool bSmooth = rkReader.ReadBool(XMLTAG_SMOOTHCONTROL);
    const ImageResource_t eBackground = rkReader.ReadImageID(XMLTAG_IMAGEID_BACKGROUND);
    // A version 1 stream has none of these fields, so the knob's current values are kept.
    ImageResource_t eKnob = m_eImageKnob;
    unsigned int uiKnobColor = m_uiKnobColor;
    unsigned int uiLineColor = m_uiLineColor;
    float vKnobRadius = m_vKnobRadius;
    float vLineWidth = m_vLineWidth;
    float vLineLength = m_vLineLength;
    if (uiVersion >= 2)
    {
        eKnob = rkReader.ReadImageID(XMLTAG_IMAGEID_KNOB);
        uiKnobColor = rkReader.ReadHex(XMLTAG_KNOBCOLOR);
        // A radius, width or length that is not finite is read as 0.
        vKnobRadius = FiniteOrZero(rkReader.ReadFloat(XMLTAG_KNOBRADIUS));
        uiLineColor = rkReader.ReadHex(XMLTAG_LINECOLOR);
        vLineWidth = FiniteOrZero(rkReader.ReadFloat(XMLTAG_LINEWIDTH));
        vLineLength = FiniteOrZero(rkReader.ReadFloat(XMLTAG_LINELENGTH));
    }
    else
    {
        // The state images of the first knobs; the knob image stays.
        for (const char* pcTag : {CGUICircularSlider::XMLTAG_IMAGEID_KNOBNORMAL,
                                  CGUICircularSlider::XMLTAG_IMAGEID_KNOBHIGHLIGHTED,
                                  CGUICircularSlider::XMLTAG_IMAGEID_KNOBPRESSED,
                                  CGUICircularSlider::XMLTAG_IMAGEID_KNOBGRAYEDOUT})
        {
            // These are read only to move past them; their values are dropped.
            rkReader.ReadImageID(pcTag);
        }
    }
    // Both versions end with the two angles, so these reads come after the version-specific part.
    const float vStart = FiniteOrZero(rkReader.ReadFloat(XMLTAG_STARTANGLE));
    const float vEnd = FiniteOrZero(rkReader.ReadFloat(XMLTAG_ENDANGLE));
    rkReader.DeleteCommentTag(Zov_String("/") + XMLTAG_KNOB);

    m_bAxisControl = bAxisControl;
    // The orientation is one byte; a drag along any other turns by -dy.
    m_eDragOrientation = static_cast<CGUICommonEnums::Orientation_t>(static_cast<unsigned int>(iOrientation) & 0xFFu);
    m_bSmoothControl = bSmooth;
    if (uiVersion >= 2)
    {
        // These set the slots to fixed colours, so a global property set on a slot before is
        // replaced.
        SetColorProperty(INDEX_KNOBCOLOR, uiKnobColor);
        SetColorProperty(INDEX_LINECOLOR, uiLineColor);
        TakeSlotColors();
        m_vKnobRadius = vKnobRadius;
        m_vLineWidth = vLineWidth;
        m_vLineLength = vLineLength;
    }
    m_vStartAngle = NormalisedStart(vStart);
    m_vEndAngle = NormalisedEnd(vEnd);
    // Runs after all reads, so a stream cut short leaves the held images as they were.
    ReplaceImages(eBackground, eKnob);
    // Turning to the value read may publish a changed value, and the party
    // notified may delete the knob (re-read in place) or its dialog.
    CGUILifeWatch kWatch(LifeWatch());
    // Publishes and turns to the value read. UpdateValue then derives the value again from that
    // angle under the new span, and AdjustDrawAngle applies the smooth or snapped drawing.
    SetValue(CGUIValue(m_kRange.GetValue()));
    if (kWatch.Gone())
    {
        return;
    }
    UpdateValue();
    if (kWatch.Gone())
    {
        return;
    }
    AdjustDrawAngle();
}

void CGUIKnob::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // Always writes the fields of the current version, in the order ReadFromStream reads them for
    // version 2 and later.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_KNOB, GUIKNOB_CLASS_VERSION);
    CGUIAbstractBar::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_KNOB);
    rkWriter.WriteBool(m_bAxisControl, XMLTAG_AXISCONTROL);
    rkWriter.WriteInt(static_cast<int>(m_eDragOrientation), XMLTAG_ORIENTATION);
    rkWriter.WriteBool(m_bSmoothControl, XMLTAG_SMOOTHCONTROL);
    rkWriter.WriteImageID(m_eImageBG, XMLTAG_IMAGEID_BACKGROUND);
    rkWriter.WriteImageID(m_eImageKnob, XMLTAG_IMAGEID_KNOB);
    rkWriter.WriteHex(m_uiKnobColor, XMLTAG_KNOBCOLOR);
    rkWriter.WriteFloat(m_vKnobRadius, XMLTAG_KNOBRADIUS);
    rkWriter.WriteHex(m_uiLineColor, XMLTAG_LINECOLOR);
    rkWriter.WriteFloat(m_vLineWidth, XMLTAG_LINEWIDTH);
    rkWriter.WriteFloat(m_vLineLength, XMLTAG_LINELENGTH);
    rkWriter.WriteFloat(m_vStartAngle, XMLTAG_STARTANGLE);
    rkWriter.WriteFloat(m_vEndAngle, XMLTAG_ENDANGLE);
    rkWriter.WriteCommentTag(Zov_String("/") + XMLTAG_KNOB);
    WriteStreamingFooter(bWriteClassID);
}
