/*
 * A radial bar the pointer sets: button down, click, drag and drag end all pass the point to
 * TrackPointer. TrackPointer turns the point into an angle measured from the end angle towards the
 * start angle, then into a level of the range, then into knob rectangles at the fill's two ends.
 * The m_bSelfUpdate flag, set by TrackPointer, lets exactly one CalculateValues pass change the
 * level; that pass clears the flag. The knob image is replaced through SetKnobImage, which also
 * refreshes the knob size, and DeInit frees it on destruction. Every value or size change
 * recomputes the handles.
 */
#include "GUIRadialSlider.h"

#include <cmath>

#include "GUIComponentManager.h"
#include "GUIFactory.h"
#include "GUIHeldImages.h"
#include "GUIResourceManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIValue.h"
#include "GfxWrap.h"

namespace
{
CGfxWrap& Gfx()
{
    return CGUIComponentManager::GetInstance().GetGfxWrap();
}

const float cvPi = 3.1415927f;
const float cvRadiansPerDegree = 0.017453292f;
} // namespace

CGUIRadialSlider::CGUIRadialSlider()
    : CGUIRadialBar(), m_eImageKnob(DUMMY_IMAGE), m_bDoubleEnded(false), m_vKnobWidth(0.0f), m_vKnobHeight(0.0f),
      m_kHandle1(), m_kHandle2(), m_bSelfUpdate(false), m_eMovingHandle(MP_NONE), m_vCurrentAngle(0.0f),
      m_vCurrentAngle2(0.0f), m_vCurrentDrawAngle(0.0f), m_vCurrentDrawAngle2(0.0f)
{
    Init();
}

CGUIRadialSlider::CGUIRadialSlider(CGUICompositeObject* pkParent, const float& vX, const float& vY,
                                   const float& vWidth, const float& vHeight, const ObjectHandle_t& eID)
    : CGUIRadialBar(pkParent, vX, vY, vWidth, vHeight, eID), m_eImageKnob(DUMMY_IMAGE), m_bDoubleEnded(false),
      m_vKnobWidth(0.0f), m_vKnobHeight(0.0f), m_kHandle1(), m_kHandle2(), m_bSelfUpdate(false),
      m_eMovingHandle(MP_NONE), m_vCurrentAngle(0.0f), m_vCurrentAngle2(0.0f), m_vCurrentDrawAngle(0.0f),
      m_vCurrentDrawAngle2(0.0f)
{
    Init();
}

CGUIRadialSlider::CGUIRadialSlider(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID)
    : CGUIRadialSlider(pkParent, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), eID)
{
}

CGUIRadialSlider::CGUIRadialSlider(const CGUIRadialSlider& rkOther)
    : CGUIRadialBar(rkOther), m_eImageKnob(DUMMY_IMAGE), m_bDoubleEnded(rkOther.m_bDoubleEnded), m_vKnobWidth(0.0f),
      m_vKnobHeight(0.0f), m_kHandle1(), m_kHandle2(), m_bSelfUpdate(false), m_eMovingHandle(MP_NONE),
      m_vCurrentAngle(0.0f), m_vCurrentAngle2(0.0f), m_vCurrentDrawAngle(0.0f), m_vCurrentDrawAngle2(0.0f)
{
    SetXMLTag(XMLTAG_RADIALSLIDER);
    // Goes through SetKnobImage, so the knob size is read again. The handles stay empty because
    // CalculateHandle is not called here.
    SetKnobImage(rkOther.m_eImageKnob);
}

CGUIRadialSlider& CGUIRadialSlider::operator=(const CGUIRadialSlider& rkOther)
{
    if (this != &rkOther)
    {
        CGUIRadialBar::operator=(rkOther);
        m_bDoubleEnded = rkOther.m_bDoubleEnded;
        SetKnobImage(rkOther.m_eImageKnob);
        // The angles and the knob size may have changed, so the handles are rebuilt.
        CalculateHandle();
    }
    return *this;
}

CGUIRadialSlider::~CGUIRadialSlider()
{
    DeInit();
}

void CGUIRadialSlider::Init()
{
    SetFocussable(false);
    SetRange(0, 100);
    SetValue(CGUIValue(0));
    SetXMLTag(XMLTAG_RADIALSLIDER);
}

void CGUIRadialSlider::DeInit()
{
    const ImageResource_t eImage = m_eImageKnob;
    // The member is cleared before the free, so it never keeps an ID already handed back; the free
    // happens only when a resource manager exists.
    m_eImageKnob = DUMMY_IMAGE;
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (rkManager.HasResourceManager())
    {
        rkManager.GetResourceManager().FreeImageResource(eImage);
    }
}

void CGUIRadialSlider::SetKnobImage(const ImageResource_t& eImage)
{
    NGUIHeldImages::Replace({&m_eImageKnob}, {eImage});
    // The knob size follows every image change; CalculateImageSizes also invalidates the area.
    CalculateImageSizes();
}

void CGUIRadialSlider::CalculateImageSizes()
{
    m_vKnobWidth = static_cast<Zov_Value>(Gfx().GetImgWidth(m_eImageKnob));
    m_vKnobHeight = static_cast<Zov_Value>(Gfx().GetImgHeight(m_eImageKnob));
    InvalidateArea();
}

// --- value ------------------------------------------------------------------------------------

bool CGUIRadialSlider::SetValue(const CGUIValue& kValue)
{
    // The base SetValue may end this object's life; when Gone reports that, no member is touched
    // afterwards.
    CGUILifeWatch kWatch(LifeWatch());
    CGUIAbstractBar::SetValue(kValue);
    if (kWatch.Gone())
    {
        return true;
    }
    // The knob rectangles follow every value change.
    CalculateHandle();
    return true;
}

void CGUIRadialSlider::SetWidth(const float& vWidth)
{
    CGUIRadialBar::SetWidth(vWidth);
    // The knob radius depends on the width, so the handles move with it.
    CalculateHandle();
}

void CGUIRadialSlider::SetHeight(const float& vHeight)
{
    CGUIRadialBar::SetHeight(vHeight);
    CalculateHandle();
}

CGUIPoint CGUIRadialSlider::KnobCentre(float vAngle) const
{
    // The midline of the ring. Example: width 200 and bar width 20 give a radius of 90; at angle
    // 90 the knob centre lies 90 above the visible centre, because screen y grows downwards, hence
    // the minus on the sine.
    const float vRadius = m_vWidth * 0.5f - m_vBarWidth * 0.5f;
    const float vRadians = vAngle * cvRadiansPerDegree;
    return CGUIPoint(GetAbsXPos() + m_vWidthVisible * 0.5f + vRadius * std::cos(vRadians),
                     GetAbsYPos() + m_vHeightVisible * 0.5f - vRadius * std::sin(vRadians));
}

CGUIRect CGUIRadialSlider::KnobRect(float vAngle) const
{
    const CGUIPoint kCentre = KnobCentre(vAngle);
    // The knob image is centred on that point.
    return CGUIRect(CGUIPoint(kCentre.m_vX - m_vKnobWidth * 0.5f, kCentre.m_vY - m_vKnobHeight * 0.5f), m_vKnobWidth,
                    m_vKnobHeight);
}

void CGUIRadialSlider::CalculateHandle()
{
    Zov_Value vFrom = 0.0f;
    Zov_Value vTo = 0.0f;
    FillAngles(vFrom, vTo);
    m_kHandle1 = KnobRect(vFrom);
    // Handle 1 sits at the fixed end of the fill, handle 2 at its moving tip.
    m_kHandle2 = KnobRect(vTo);
    if (!m_bSelfUpdate)
    {
        InvalidateArea();
    }
}

float CGUIRadialSlider::GetAngle(const float& vAbsX, const float& vAbsY) const
{
    const float vDX = vAbsX - GetAbsXPos() - m_vWidth * 0.5f;
    // The y offset is flipped so that "up" is positive, the same convention KnobCentre uses.
    const float vDY = m_vHeight * 0.5f - (vAbsY - GetAbsYPos());
    // Example: start 180, end 0, pointer straight above the centre gives atan2 = 90, minus 0, so
    // 90. With start 0 and end 180 it gives 90 - 180 = -90, which the negation below turns into
    // 90.
    float vAngle = std::atan2(vDY, vDX) * 180.0f / cvPi - m_vEndAngle;
    // Counted towards the start angle, so that the bar's sector is 0 ... T
    // whichever way the bar runs.
    if (m_vStartAngle < m_vEndAngle)
    {
        vAngle = -vAngle;
    }
    // Brings the angle into 0 ... 360, so the checks in CalculateValues see one turn.
    vAngle = std::fmod(vAngle, 360.0f);
    if (vAngle < 0.0f)
    {
        vAngle += 360.0f;
    }
    // A tiny negative angle rounds up to 360; a broken one (NaN) counts as 0.
    return vAngle < 360.0f ? vAngle : 0.0f;
}

void CGUIRadialSlider::CalculateValues()
{
    const float vTotal = m_vTotalAngle;
    const bool bSelfUpdate = m_bSelfUpdate;
    // Cleared before any early return, so any later call not made through TrackPointer changes
    // nothing.
    m_bSelfUpdate = false;
    // A bar without sector maps no pointer to a level.
    if (!bSelfUpdate || !(vTotal > 0.0f) || !std::isfinite(vTotal))
    {
        return;
    }
    float vAngle = m_vCurrentAngle;
    if (vAngle > vTotal)
    {
        // A pointer outside the sector snaps to the nearer limit; the gap is split at its middle.
        // Example: total 180 gives a threshold of 180 + 90 = 270, so 200 snaps to 180 (start side)
        // and 300 snaps to 0 (end side).
        vAngle = vAngle > vTotal + (360.0f - vTotal) * 0.5f ? 0.0f : vTotal;
    }
    // 0 at the end angle, 1 at the start angle. The fill grows from the start
    // angle (base at the minimum) or from the end angle (base at the
    // maximum); the range measures levels from its base end, so the same
    // level puts the knob under the pointer for both bases.
    const float vFraction = vAngle / vTotal;
    // Example: start 180, end 0, pointer at 45 gives fraction 45 / 180 = 0.25 and level 0.75.
    // FillAngles then sweeps 135 from 180 to 45, which puts the tip under the pointer.
    m_kRange.SetLevel(1.0f - vFraction);
    CheckForValueChange();
}

void CGUIRadialSlider::TrackPointer(const float& vAbsX, const float& vAbsY)
{
    m_vCurrentAngle = GetAngle(vAbsX, vAbsY);
    // Set just before CalculateValues, the only place that reads and clears it.
    m_bSelfUpdate = true;
    CGUILifeWatch kWatch(LifeWatch());
    CalculateValues();
    if (kWatch.Gone())
    {
        return;
    }
    // Reached only if the value change left the object alive.
    CalculateHandle();
}

// --- events -----------------------------------------------------------------------------------

bool CGUIRadialSlider::DoButtonDown(const float& vAbsX, const float& vAbsY)
{
    TrackPointer(vAbsX, vAbsY);
    return true;
}

bool CGUIRadialSlider::DoClick(const float& vAbsX, const float& vAbsY)
{
    TrackPointer(vAbsX, vAbsY);
    return true;
}

bool CGUIRadialSlider::DoDrag(const float& /*vDeltaX*/, const float& /*vDeltaY*/, const float& vAbsX,
                              const float& vAbsY)
{
    // The deltas are ignored; only the absolute point counts, the same as for button down and
    // click.
    TrackPointer(vAbsX, vAbsY);
    return true;
}

bool CGUIRadialSlider::DoDragEnd(const float& vAbsX, const float& vAbsY)
{
    CGUILifeWatch kWatch(LifeWatch());
    TrackPointer(vAbsX, vAbsY);
    if (kWatch.Gone())
    {
        return true;
    }
    // Reset only while the object still exists.
    m_eMovingHandle = MP_NONE;
    return true;
}

// --- drawing ----------------------------------------------------------------------------------

void CGUIRadialSlider::DrawFilled()
{
    CGfxWrap& rkGfx = Gfx();
    UseColor(INDEX_FILLEDCOLOR);
    Zov_Value vFrom = 0.0f;
    Zov_Value vTo = 0.0f;
    FillAngles(vFrom, vTo);
    m_vCurrentDrawAngle = vTo;
    // Records the tip and the fixed end of the fill as last drawn.
    m_vCurrentDrawAngle2 = vFrom;
    DrawSegment(DrawRect(), vFrom, vTo);
    // Without a knob image only the filled segment is drawn.
    if (m_eImageKnob == DUMMY_IMAGE)
    {
        return;
    }
    // A double-ended slider also draws a knob at the fixed end; the tip knob is drawn last, on
    // top.
    if (m_bDoubleEnded)
    {
        const CGUIRect kKnob = KnobRect(vFrom);
        // BlitImg gets the knob rectangle's top-left corner.
        rkGfx.BlitImg(m_eImageKnob, kKnob.GetX1(), kKnob.GetY1());
    }
    const CGUIRect kKnob = KnobRect(vTo);
    rkGfx.BlitImg(m_eImageKnob, kKnob.GetX1(), kKnob.GetY1());
}

// --- streaming --------------------------------------------------------------------------------

void CGUIRadialSlider::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Version 1 only: the slider's header, the radial bar's header and block, then the
    // "GUIRadialSlider" block.
    ReadStreamingHeader(GUIRADIALSLIDER_CLASS_VERSION, GUIRADIALSLIDER_CLASS_VERSION);
    CGUIRadialBar::ReadFromStream();
    rkReader.DeleteCommentTag(XMLTAG_RADIALSLIDER);
    const ImageResource_t eKnob = rkReader.ReadImageID("ImageKnob");
    rkReader.DeleteCommentTag(Zov_String("/") + XMLTAG_RADIALSLIDER);
    // Swapped in only now: a stream that fails halfway changes no request.
    SetKnobImage(eKnob);
    // The handles are rebuilt with the angles and knob size just read.
    CalculateHandle();
}

void CGUIRadialSlider::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // Carries the class ID when asked; both inner blocks are written with false.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_RADIALSLIDER, GUIRADIALSLIDER_CLASS_VERSION);
    CGUIRadialBar::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_RADIALSLIDER);
    rkWriter.WriteImageID(m_eImageKnob, "ImageKnob");
    rkWriter.WriteCommentTag(Zov_String("/") + XMLTAG_RADIALSLIDER);
    WriteStreamingFooter(bWriteClassID);
}
