/*
 * Maps the bar's range value to a needle angle in degrees and from that to a tip offset that
 * drawing and invalidation both use. Each change of value, angles or length goes through
 * UpdateNeedleAngle and CalculateEndpoint, so m_vAngle, m_vEndX and m_vEndY always describe the
 * needle as it is drawn. A value change repaints only the rectangles of the old and the new
 * needle. Simulating gauges share one static start time, so they swing in phase. Streaming reads
 * every field into locals first and applies them only once the whole gauge was read.
 */
#include "GUIGauge.h"

#include <algorithm>
#include <cmath>

#include "GUIComponentManager.h"
#include "GUIFactory.h"
#include "GUIHeldImages.h"
#include "GUIResourceManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITimer.h"
#include "GUIValue.h"
#include "GfxWrap.h"

// Counts the gauges whose m_bSimulating is set; when the last one stops, ms_bSimulationStarted is
// cleared, so the next simulation's first step takes a fresh start time.
unsigned int CGUIGauge::ms_uiSimulatingGauges = 0;
bool CGUIGauge::ms_bSimulationStarted = false;
unsigned int CGUIGauge::ms_uiSimulationStart = 0;

namespace
{
const unsigned int cuiNeedleDefault = 0xFFFF0000u;
const unsigned int cuiShadowDefault = 0x88222222u;
// Pi divided by 180, turning the stored degrees into the radians that std::sin and std::cos
// expect.
const float cvRadiansPerDegree = 0.017453292f;

CGfxWrap& Gfx()
{
    return CGUIComponentManager::GetInstance().GetGfxWrap();
}

/// A number read from a file: NaN and infinities become 0.
float Finite(float vValue)
{
    // For example, a NaN angle read from a file becomes 0, so the sine and cosine of the needle
    // stay finite.
    return std::isfinite(vValue) ? vValue : 0.0f;
}
} // namespace

CGUIGauge::CGUIGauge()
    : CGUIAbstractBar(), CGUIColorPropertyObserver(), m_vMinAngle(0.0f), m_vMaxAngle(180.0f), m_vAngle(0.0f),
      m_vEndX(0.0f), m_vEndY(0.0f), m_vNeedleLength(50.0f), m_vNeedleWidth(3.0f), m_eGaugeImage(DUMMY_IMAGE),
      m_eNeedleImage(DUMMY_IMAGE), m_bSimulate(false), m_bSimulating(false)
{
    Init(0, 100, 0.0f, 180.0f, DUMMY_IMAGE);
}

CGUIGauge::CGUIGauge(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                     const float& vHeight, int iMin, int iMax, Zov_Value vMinAngle, Zov_Value vMaxAngle,
                     ImageResource_t eGaugeImage, const Zov_Value& vNeedleLength, const ObjectHandle_t& eID)
    : CGUIAbstractBar(pkParent, vX, vY, vWidth, vHeight, eID), CGUIColorPropertyObserver(), m_vMinAngle(0.0f),
      m_vMaxAngle(180.0f), m_vAngle(0.0f), m_vEndX(0.0f), m_vEndY(0.0f), m_vNeedleLength(50.0f),
      m_vNeedleWidth(3.0f), m_eGaugeImage(DUMMY_IMAGE), m_eNeedleImage(DUMMY_IMAGE), m_bSimulate(false),
      m_bSimulating(false)
{
    Init(iMin, iMax, vMinAngle, vMaxAngle, eGaugeImage);
    // Set after Init, because Init resets the needle length to 50.
    SetNeedleLength(vNeedleLength);
}

CGUIGauge::CGUIGauge(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                     const float& vHeight, int iMin, int iMax, Zov_Value vMinAngle, Zov_Value vMaxAngle,
                     ImageResource_t eGaugeImage, ImageResource_t eNeedleImage, const ObjectHandle_t& eID)
    : CGUIAbstractBar(pkParent, vX, vY, vWidth, vHeight, eID), CGUIColorPropertyObserver(), m_vMinAngle(0.0f),
      m_vMaxAngle(180.0f), m_vAngle(0.0f), m_vEndX(0.0f), m_vEndY(0.0f), m_vNeedleLength(50.0f),
      m_vNeedleWidth(3.0f), m_eGaugeImage(DUMMY_IMAGE), m_eNeedleImage(DUMMY_IMAGE), m_bSimulate(false),
      m_bSimulating(false)
{
    Init(iMin, iMax, vMinAngle, vMaxAngle, eGaugeImage);
    // Set after Init, which leaves no needle image held.
    SetNeedleImage(eNeedleImage);
}

CGUIGauge::~CGUIGauge()
{
    // The timer is no longer asked to animate this gauge, and the shared count of simulating
    // gauges drops before the object goes away.
    StopSimulation();
    // Gives back the request held on each image.
    NGUIHeldImages::Free({&m_eGaugeImage, &m_eNeedleImage});
}

void CGUIGauge::Init(int iMin, int iMax, Zov_Value vMinAngle, Zov_Value vMaxAngle, ImageResource_t eGaugeImage)
{
    SetXMLTag(XMLTAG_GAUGE);
    m_eNeedleImage = DUMMY_IMAGE;
    SetGaugeImage(eGaugeImage);
    m_vNeedleLength = 50.0f;
    m_vNeedleWidth = 3.0f;
    AddColorProperty(INDEX_COLOR_NEEDLE, false, cuiNeedleDefault, DUMMY_PROPERTY);
    AddColorProperty(INDEX_COLOR_SHADOW, false, cuiShadowDefault, DUMMY_PROPERTY);
    m_bSimulate = false;
    m_vMinAngle = vMinAngle;
    m_vMaxAngle = vMaxAngle;
    // Kept when the range spans one value, since UpdateNeedleAngle then returns early.
    m_vAngle = vMinAngle;
    SetRange(iMin, iMax);
    SetValue(CGUIValue(m_kRange.GetMinValue()));
    // With the value at the minimum the share is 0, so the needle stands at the minimum angle, or
    // at the maximum angle when the range's base is at the maximum.
    UpdateNeedleAngle();
}

// --- attributes -------------------------------------------------------------------------------

void CGUIGauge::SetGaugeImage(ImageResource_t eImage)
{
    // Nothing is done for the image already held, so setting it again leaves its request as it is.
    if (eImage != m_eGaugeImage)
    {
        NGUIHeldImages::Replace({&m_eGaugeImage}, {eImage});
    }
}

void CGUIGauge::SetNeedleImage(ImageResource_t eImage)
{
    if (eImage != m_eNeedleImage)
    {
        NGUIHeldImages::Replace({&m_eNeedleImage}, {eImage});
    }
}

void CGUIGauge::SetMinAngle(Zov_Value vAngle)
{
    m_vMinAngle = vAngle;
    UpdateNeedleAngle();
    // The whole area is invalidated, because the needle may move anywhere over the dial.
    InvalidateArea();
}

void CGUIGauge::SetMaxAngle(Zov_Value vAngle)
{
    m_vMaxAngle = vAngle;
    UpdateNeedleAngle();
    InvalidateArea();
}

void CGUIGauge::SetNeedleLength(Zov_Value vLength)
{
    m_vNeedleLength = vLength;
    // Only the tip is recomputed; no area is invalidated here.
    CalculateEndpoint();
}

void CGUIGauge::SetNeedleWidth(Zov_Value vWidth)
{
    m_vNeedleWidth = vWidth;
    CalculateEndpoint();
}

// --- simulation -------------------------------------------------------------------------------

void CGUIGauge::StartSimulation()
{
    if (!m_bSimulating)
    {
        m_bSimulating = true;
        // Counted once per gauge, however often StartSimulation is called.
        ++ms_uiSimulatingGauges;
    }
    CGUIComponentManager::GetInstance().GetTimer().AddAnimationCallback(SIMULATION_INTERVAL, this);
}

void CGUIGauge::StopSimulation()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // The callback is removed only when the manager has a timer, so stopping also works when no
    // timer exists.
    if (rkManager.HasTimer())
    {
        rkManager.GetTimer().RemoveAnimationCallback(this);
    }
    if (m_bSimulating)
    {
        m_bSimulating = false;
        if (--ms_uiSimulatingGauges == 0)
        {
            // The next simulation starts its swing afresh.
            ms_bSimulationStarted = false;
        }
    }
}

void CGUIGauge::SetSimulate(bool bSimulate)
{
    m_bSimulate = bSimulate;
    if (m_bSimulate)
    {
        StartSimulation();
    }
    else
    {
        StopSimulation();
    }
}

void CGUIGauge::DoAnimate(const float& vTimes)
{
    // Without simulation the bar's own value animation runs.
    if (!m_bSimulate)
    {
        CGUIAbstractBar::DoAnimate(vTimes);
        return;
    }
    const unsigned int uiNow = CGUIComponentManager::GetInstance().GetTimer().GetTime();
    // The first step after no gauge was simulating fixes the shared start, and every simulating
    // gauge measures its time from it.
    if (!ms_bSimulationStarted)
    {
        ms_bSimulationStarted = true;
        ms_uiSimulationStart = uiNow;
    }
    // Unsigned subtraction still gives the elapsed time after the timer's count wraps around.
    const double dTime = static_cast<double>(uiNow - ms_uiSimulationStart);
    const double dSpan = static_cast<double>(m_kRange.GetMaxValue()) - m_kRange.GetMinValue() + 1.0;
    // Example for range 0 ... 100: the span is 101. At 0 ms the swing is 101. At about 7854 ms
    // (pi/2 times 5000) the cosine is 0 and the value is 0. The value runs from the maximum to the
    // minimum and back every pi times 5000 ms, about 15.7 s.
    const double dSwing = std::trunc(std::fabs(dSpan * std::cos(dTime / 5000.0)));
    const double dValue = static_cast<double>(m_kRange.GetMinValue()) + dSwing;
    // The range clamps the top of the swing (span + 1) to the maximum.
    SetValue(CGUIValue(ClampToInt(static_cast<int64_t>(std::min(dValue, 2147483648.0)))));
}

// --- needle -----------------------------------------------------------------------------------

void CGUIGauge::UpdateNeedleAngle()
{
    // Taken in double so that a range such as INT_MIN ... INT_MAX cannot overflow.
    const double dSpan = static_cast<double>(m_kRange.GetMaxValue()) - m_kRange.GetMinValue();
    if (dSpan == 0.0)
    {
        return;
    }
    // In floating point: in integers the share would be only 0 or 1.
    const double dShare = (static_cast<double>(m_kRange.GetValue()) - m_kRange.GetMinValue()) / dSpan;
    const double dSweep = dShare * (static_cast<double>(m_vMaxAngle) - m_vMinAngle);
    // Example: range 0 ... 100, value 25, angles 0 ... 180. The share is 0.25 and the sweep is 45,
    // so the angle is 45, or 135 when the base is at the maximum.
    m_vAngle = static_cast<float>(m_kRange.GetBase() == CGUIRange::BASE_AT_MAXIMUM ? m_vMaxAngle - dSweep
                                                                                   : m_vMinAngle + dSweep);
    CalculateEndpoint();
}

void CGUIGauge::CalculateEndpoint()
{
    const float vRadians = m_vAngle * cvRadiansPerDegree;
    // Example: at 90 degrees with length 50, m_vEndX is about 0 and m_vEndY is 50. Drawing
    // subtracts the offset from the centre, so the tip lies 50 above the centre. At 0 degrees it
    // lies 50 to the left.
    m_vEndX = m_vNeedleLength * std::cos(vRadians);
    m_vEndY = m_vNeedleLength * std::sin(vRadians);
}

CGUIRect CGUIGauge::NeedleRect() const
{
    // The centre is taken from the visible size, as in DrawNeedle's drawn needle.
    const float vCX = GetAbsXPos() + m_vWidthVisible * 0.5f;
    const float vCY = GetAbsYPos() + m_vHeightVisible * 0.5f;
    if (m_eNeedleImage == DUMMY_IMAGE)
    {
        // From the centre to the tip, widened by the needle width, and once
        // more to the right and below for the shadow.
        const float vTipX = vCX - m_vEndX;
        const float vTipY = vCY - m_vEndY;
        const float vWidth = m_vNeedleWidth;
        // Example: centre (100, 100), angle 0, length 50, width 3. The tip is at (50, 100), so the
        // rectangle is 47, 97, 106, 106.
        return CGUIRect(std::min(vTipX, vCX) - vWidth, std::min(vTipY, vCY) - vWidth,
                        std::max(vTipX, vCX) + 2.0f * vWidth, std::max(vTipY, vCY) + 2.0f * vWidth);
    }
    // The bounding box of the image turned about the centre.
    const float vImgWidth = static_cast<float>(Gfx().GetImgWidth(m_eNeedleImage));
    const float vImgHeight = static_cast<float>(Gfx().GetImgHeight(m_eNeedleImage));
    const float vRadians = m_vAngle * cvRadiansPerDegree;
    const float vSin = std::fabs(std::sin(vRadians));
    const float vCos = std::fabs(std::cos(vRadians));
    const float vHalfWidth = (vImgHeight * vSin + vImgWidth * vCos) * 0.5f;
    const float vHalfHeight = (vImgHeight * vCos + vImgWidth * vSin) * 0.5f;
    // Example: a 40 by 10 image at 90 degrees gives half sizes 5 and 20: the turned image stands
    // upright.
    return CGUIRect(vCX - vHalfWidth, vCY - vHalfHeight, vCX + vHalfWidth, vCY + vHalfHeight);
}

void CGUIGauge::SmartInvalidation()
{
    // An invisible gauge invalidates nothing.
    if (m_bIsInvisible)
    {
        return;
    }
    CGUIRect kRect = NeedleRect();
    // Clipped to the gauge, so a needle longer than the object does not dirty its surroundings.
    kRect.InterSect(GetAbsRect());
    if (!CalculateInvalidatedRect(kRect))
    {
        Gfx().InvalidateRect(kRect);
    }
}

bool CGUIGauge::OnValueChange()
{
    // Must run before UpdateNeedleAngle: it uses the old angle, so the pixels of the old needle
    // are repainted. The second call covers the new needle.
    SmartInvalidation();
    UpdateNeedleAngle();
    SmartInvalidation();
    return true;
}

// --- drawing ----------------------------------------------------------------------------------

bool CGUIGauge::DoDraw()
{
    DrawGauge();
    DrawNeedle();
    return true;
}

void CGUIGauge::DrawGauge()
{
    if (m_eGaugeImage != DUMMY_IMAGE)
    {
        Gfx().BlitImgExt(m_eGaugeImage, GetAbsXPos(), GetAbsYPos(), m_vWidthVisible, m_vHeightVisible, true, 255);
    }
}

void CGUIGauge::DrawNeedle()
{
    CGfxWrap& rkGfx = Gfx();
    if (m_eNeedleImage != DUMMY_IMAGE)
    {
        const unsigned int uiWidth = rkGfx.GetImgWidth(m_eNeedleImage);
        const unsigned int uiHeight = rkGfx.GetImgHeight(m_eNeedleImage);
        const float vWidth = static_cast<float>(uiWidth);
        const float vHeight = static_cast<float>(uiHeight);
        // The needle image is drawn at its own size, centred in the object's full width and
        // height, and turned by m_vAngle.
        rkGfx.BlitImgExt(m_eNeedleImage, 0, 0, uiWidth, uiHeight, GetAbsXPos() + (m_vWidth - vWidth) * 0.5f,
                         GetAbsYPos() + (m_vHeight - vHeight) * 0.5f, vWidth, vHeight, 255, m_vAngle, 0.5f, 0.5f);
        return;
    }
    const float vCX = GetAbsXPos() + m_vWidthVisible * 0.5f;
    const float vCY = GetAbsYPos() + m_vHeightVisible * 0.5f;
    const float vWidth = m_vNeedleWidth;
    // The shadow is drawn first, shifted down by the needle width, then the hub, then the needle,
    // so the needle lies over both.
    rkGfx.SetForegroundColor(GetShadowColor());
    // SetLineWidth returns the previous width, which is restored at the end.
    const float vLineWidth = rkGfx.SetLineWidth(vWidth);
    rkGfx.Line(CGUIRect(vCX, vCY + vWidth, vCX - m_vEndX, vCY - m_vEndY + vWidth));
    rkGfx.SetForegroundColor(0xEE, 0xEE, 0xEE, 254);
    rkGfx.Ellipse(CGUIRect(vCX - 5.0f, vCY - 5.0f, vCX + 5.0f, vCY + 5.0f), true);
    rkGfx.SetForegroundColor(GetNeedleColor());
    rkGfx.Line(CGUIRect(vCX, vCY, vCX - m_vEndX, vCY - m_vEndY));
    // Whatever is drawn next gets the line width it had before.
    rkGfx.SetLineWidth(vLineWidth);
}

// --- streaming --------------------------------------------------------------------------------

void CGUIGauge::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const unsigned int uiVersion = ReadStreamingHeader(GUIGAUGE_CLASS_VERSION, 0);
    // Everything is read before the gauge changes: a stream that fails
    // halfway leaves its image requests, colours and simulation.
    float vMinAngle = 0.0f, vMaxAngle = 0.0f, vLength = 0.0f, vWidth = m_vNeedleWidth;
    ImageResource_t eGauge = DUMMY_IMAGE, eNeedle = DUMMY_IMAGE;
    ColorValue_t kNeedle = GetColorProperty(INDEX_COLOR_NEEDLE);
    ColorValue_t kShadow = GetColorProperty(INDEX_COLOR_SHADOW);
    bool bSimulate = false;
    // Versions before 4 carry fixed colours only.
    auto fnColor = [&rkReader, uiVersion](const char* pcTag) {
        if (uiVersion >= 4)
        {
            return rkReader.ReadColor(pcTag);
        }
        ColorValue_t kColor;
        kColor.eType = CT_COLOR;
        kColor.uiColor = rkReader.ReadHex(pcTag);
        return kColor;
    };
    auto fnReadAnglesAndImages = [&]() {
        vMinAngle = rkReader.ReadFloat("MinAngle");
        vMaxAngle = rkReader.ReadFloat("MaxAngle");
        eGauge = rkReader.ReadImageID("GaugeImageID");
        eNeedle = rkReader.ReadImageID("NeedleImageID");
        kNeedle = fnColor("NeedleColor");
    };
    // From version 2 the bar's fields come first, then the gauge's fields between comment tags.
    // Versions 0 and 1 hold the gauge's fields before the bar's.
    if (uiVersion >= 2)
    {
        CGUIAbstractBar::ReadFromStream();
        rkReader.DeleteCommentTag(XMLTAG_GAUGE);
        fnReadAnglesAndImages();
        if (uiVersion > 2)
        {
            kShadow = fnColor("ShadowColor");
        }
        vLength = rkReader.ReadFloat("NeedleLength");
        if (uiVersion > 2)
        {
            vWidth = rkReader.ReadFloat("NeedleWidth");
        }
        bSimulate = rkReader.ReadBool("Simulate");
        rkReader.DeleteCommentTag(Zov_String("/") + XMLTAG_GAUGE);
    }
    else
    {
        fnReadAnglesAndImages();
        vLength = rkReader.ReadFloat("NeedleLength");
        bSimulate = rkReader.ReadBool("Simulate");
        CGUIAbstractBar::ReadFromStream();
    }

    // Colours first: a property the properties refuse throws before the
    // rest changes.
    SetColorProperty(INDEX_COLOR_NEEDLE, kNeedle);
    SetColorProperty(INDEX_COLOR_SHADOW, kShadow);
    // Each number read is passed through Finite before it is stored.
    m_vMinAngle = Finite(vMinAngle);
    m_vMaxAngle = Finite(vMaxAngle);
    m_vNeedleLength = Finite(vLength);
    m_vNeedleWidth = Finite(vWidth);
    // Stopped first, so a gauge that was already simulating is not counted twice when it starts
    // again.
    StopSimulation();
    m_bSimulate = bSimulate;
    if (m_bSimulate)
    {
        StartSimulation();
    }
    UpdateNeedleAngle();
    // Still needed: when the range spans one value, UpdateNeedleAngle returns before computing the
    // tip, and the tip must follow the length just read.
    CalculateEndpoint();
    // The images are replaced last, once the rest of the gauge was read and applied.
    SetGaugeImage(eGauge);
    SetNeedleImage(eNeedle);
}

void CGUIGauge::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // Always writes the current version with every field, in the order that ReadFromStream expects
    // from version 2 on.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_GAUGE, GUIGAUGE_CLASS_VERSION);
    CGUIAbstractBar::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_GAUGE);
    rkWriter.WriteFloat(m_vMinAngle, "MinAngle");
    rkWriter.WriteFloat(m_vMaxAngle, "MaxAngle");
    rkWriter.WriteImageID(m_eGaugeImage, "GaugeImageID");
    rkWriter.WriteImageID(m_eNeedleImage, "NeedleImageID");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_NEEDLE), "NeedleColor");
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_SHADOW), "ShadowColor");
    rkWriter.WriteFloat(m_vNeedleLength, "NeedleLength");
    rkWriter.WriteFloat(m_vNeedleWidth, "NeedleWidth");
    rkWriter.WriteBool(m_bSimulate, "Simulate");
    rkWriter.WriteCommentTag(Zov_String("/") + XMLTAG_GAUGE);
    WriteStreamingFooter(bWriteClassID);
}
