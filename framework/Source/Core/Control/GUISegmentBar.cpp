/*
 * Draws an integer value as a row or column of segments and turns pointer positions back into a
 * value. Every change to the range, geometry, orientation or stretch mode goes through
 * UpdateValues, which derives the segment count, the drawn segment size and the step from one
 * segment to the next (the advance). DoDraw and CalculateValue only read those derived fields, so
 * the fields are stale until UpdateValues runs. The two image handles are held through the
 * resource manager: SetImages requests new ones before freeing old ones, and DeInit frees both.
 * Streaming reads every field into locals before the bar changes.
 */
#include "GUISegmentBar.h"

#include <climits>
#include <cmath>

#include "GUIComponentManager.h"
#include "GUIFactory.h"
#include "GUIResourceManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITrace.h"
#include "GUIValue.h"
#include "GfxWrap.h"

namespace
{
/// A number read from a file: NaN and infinities become 0.
float FiniteOrZero(float vValue)
{
    return std::isfinite(vValue) ? vValue : 0.0f;
}

// Shorthand for the component manager's resource manager, through which both image handles are
// requested and freed.
CGUIResourceManager& Resources()
{
    return CGUIComponentManager::GetInstance().GetResourceManager();
}
} // namespace

// The member defaults match the ones Init sets again, and Init also runs UpdateValues, so the
// derived sizes and advances are valid from construction on.
CGUISegmentBar::CGUISegmentBar()
    : CGUIAbstractBar(), m_eOrientation(CGUICommonEnums::OR_HORIZONTAL), m_eInactiveImage(DUMMY_IMAGE),
      m_eActiveImage(DUMMY_IMAGE), m_kSegmentNinePatch(), m_bAutoStretch(true), m_vMarginX(0.0f), m_vMarginY(0.0f),
      m_vSegmentWidth(16.0f), m_vSegmentHeight(16.0f), m_vGapBetweenSegments(0.0f), m_vScaledSegmentWidth(0.0f),
      m_vScaledSegmentHeight(0.0f), m_vAdvanceX(0.0f), m_vAdvanceY(0.0f), m_uiNumberOfSegments(0),
      m_ullRefusedSpan(0)
{
    Init();
}

// Same defaults as the default constructor, placed in the parent at the given position and size;
// Init's UpdateValues then derives the segment sizes from that size.
CGUISegmentBar::CGUISegmentBar(CGUICompositeObject* pkParent, const float& vX, const float& vY,
                               const float& vWidth, const float& vHeight, const ObjectHandle_t& eID)
    : CGUIAbstractBar(pkParent, vX, vY, vWidth, vHeight, eID), m_eOrientation(CGUICommonEnums::OR_HORIZONTAL),
      m_eInactiveImage(DUMMY_IMAGE), m_eActiveImage(DUMMY_IMAGE), m_kSegmentNinePatch(), m_bAutoStretch(true),
      m_vMarginX(0.0f), m_vMarginY(0.0f), m_vSegmentWidth(16.0f), m_vSegmentHeight(16.0f),
      m_vGapBetweenSegments(0.0f), m_vScaledSegmentWidth(0.0f), m_vScaledSegmentHeight(0.0f), m_vAdvanceX(0.0f),
      m_vAdvanceY(0.0f), m_uiNumberOfSegments(0), m_ullRefusedSpan(0)
{
    Init();
}

// Init is not run here: the initializer list supplies defaults, the XML tag is set directly, and
// CopyAttributes overwrites every attribute and takes this copy's own hold on each source image
// through SetImages.
CGUISegmentBar::CGUISegmentBar(const CGUISegmentBar& rkOther)
    : CGUIAbstractBar(rkOther), m_eOrientation(CGUICommonEnums::OR_HORIZONTAL), m_eInactiveImage(DUMMY_IMAGE),
      m_eActiveImage(DUMMY_IMAGE), m_kSegmentNinePatch(), m_bAutoStretch(true), m_vMarginX(0.0f), m_vMarginY(0.0f),
      m_vSegmentWidth(16.0f), m_vSegmentHeight(16.0f), m_vGapBetweenSegments(0.0f), m_vScaledSegmentWidth(0.0f),
      m_vScaledSegmentHeight(0.0f), m_vAdvanceX(0.0f), m_vAdvanceY(0.0f), m_uiNumberOfSegments(0),
      m_ullRefusedSpan(0)
{
    SetXMLTag(XMLTAG_SEGMENTBARCLASS);
    CopyAttributes(rkOther);
}

CGUISegmentBar& CGUISegmentBar::operator=(const CGUISegmentBar& rkOther)
{
    // Self-assignment is skipped; otherwise CopyAttributes swaps images through SetImages, so this
    // bar's previous images are freed only after the source's images are requested.
    if (this != &rkOther)
    {
        CGUIAbstractBar::operator=(rkOther);
        CopyAttributes(rkOther);
    }
    return *this;
}

CGUISegmentBar::~CGUISegmentBar()
{
    // DeInit frees the two image requests this bar holds.
    DeInit();
}

void CGUISegmentBar::Init()
{
    m_kSegmentNinePatch.Assign(0, 0, 0, 0);
    m_eOrientation = CGUICommonEnums::OR_HORIZONTAL;
    m_bAutoStretch = true;
    m_vMarginX = 0.0f;
    m_vMarginY = 0.0f;
    m_vSegmentWidth = 16.0f;
    m_vSegmentHeight = 16.0f;
    m_vGapBetweenSegments = 0.0f;
    UpdateValues();
    SetXMLTag(XMLTAG_SEGMENTBARCLASS);
}

void CGUISegmentBar::DeInit()
{
    // This is checked once before the loop. Without a resource manager, the handles are only reset
    // to DUMMY_IMAGE and nothing is freed.
    const bool bResources = CGUIComponentManager::GetInstance().HasResourceManager();
    for (ImageResource_t* peHeld : {&m_eInactiveImage, &m_eActiveImage})
    {
        // The handle is cleared before the free, so the bar never keeps a handle it no longer
        // holds a request on.
        const ImageResource_t eImage = *peHeld;
        *peHeld = DUMMY_IMAGE;
        if (bResources)
        {
            Resources().FreeImageResource(eImage);
        }
    }
}

void CGUISegmentBar::CopyAttributes(const CGUISegmentBar& rkOther)
{
    // This goes through SetImages so the destination takes its own hold on each image instead of
    // sharing the source's.
    SetImages(rkOther.m_eInactiveImage, rkOther.m_eActiveImage);
    m_eOrientation = rkOther.m_eOrientation;
    m_kSegmentNinePatch = rkOther.m_kSegmentNinePatch;
    m_bAutoStretch = rkOther.m_bAutoStretch;
    m_vMarginX = rkOther.m_vMarginX;
    m_vMarginY = rkOther.m_vMarginY;
    m_vSegmentWidth = rkOther.m_vSegmentWidth;
    m_vSegmentHeight = rkOther.m_vSegmentHeight;
    m_vGapBetweenSegments = rkOther.m_vGapBetweenSegments;
    // Every input to the layout is copied first, then the derived sizes are computed once for this
    // bar's own width and height.
    UpdateValues();
}

// --- attributes -------------------------------------------------------------------------------

void CGUISegmentBar::SetImages(const ImageResource_t& eInactive, const ImageResource_t& eActive)
{
    // Copies: the arguments may be this bar's own members.
    const ImageResource_t aeNew[] = {eInactive, eActive};
    ImageResource_t* apeHeld[] = {&m_eInactiveImage, &m_eActiveImage};
    for (unsigned int i = 0; i < 2; ++i)
    {
        // Unchanged slots are skipped, so setting the same image twice never adds a second
        // request.
        if (*apeHeld[i] != aeNew[i])
        {
            // New before old: an image that stays in use is never unloaded between.
            Resources().RequestImageResource(aeNew[i]);
            const ImageResource_t eOld = *apeHeld[i];
            *apeHeld[i] = aeNew[i];
            Resources().FreeImageResource(eOld);
        }
    }
}

void CGUISegmentBar::GetImages(ImageResource_t& reInactive, ImageResource_t& reActive) const
{
    reInactive = m_eInactiveImage;
    reActive = m_eActiveImage;
}

void CGUISegmentBar::SetNinePatch(const CGUINinePatch& kNinePatch)
{
    m_kSegmentNinePatch = kNinePatch;
    // The nine-patch only affects how each segment image is stretched, not the layout, so no
    // UpdateValues is needed.
    InvalidateArea();
}

void CGUISegmentBar::SetOrientation(const CGUICommonEnums::Orientation_t& eOrientation)
{
    if (eOrientation == m_eOrientation || eOrientation >= 2)
    {
        return;
    }
    m_eOrientation = eOrientation;
    UpdateValues();
}

void CGUISegmentBar::SetAutoStretch(const bool& bAutoStretch)
{
    if (bAutoStretch != m_bAutoStretch)
    {
        m_bAutoStretch = bAutoStretch;
        UpdateValues();
    }
}

void CGUISegmentBar::SetMargin(const float& vMarginX, const float& vMarginY)
{
    // Written as negated comparisons so that NaN is rejected along with negative values.
    if (!(vMarginX >= 0.0f) || !(vMarginY >= 0.0f))
    {
        return;
    }
    m_vMarginX = vMarginX;
    m_vMarginY = vMarginY;
    UpdateValues();
}

void CGUISegmentBar::GetMargin(float& rvMarginX, float& rvMarginY) const
{
    rvMarginX = m_vMarginX;
    rvMarginY = m_vMarginY;
}

void CGUISegmentBar::SetSegmentSize(const float& vWidth, const float& vHeight)
{
    // Same check as SetMargin: NaN or negative sizes leave the old size in place.
    if (!(vWidth >= 0.0f) || !(vHeight >= 0.0f))
    {
        return;
    }
    m_vSegmentWidth = vWidth;
    m_vSegmentHeight = vHeight;
    UpdateValues();
}

void CGUISegmentBar::GetSegmentSize(float& rvWidth, float& rvHeight) const
{
    rvWidth = m_vSegmentWidth;
    rvHeight = m_vSegmentHeight;
}

void CGUISegmentBar::SetGap(const float& vGap)
{
    // Negative gaps are accepted, which makes segments overlap. NaN and infinities are refused,
    // since they would carry into every derived size and advance.
    if (vGap != m_vGapBetweenSegments && std::isfinite(vGap))
    {
        m_vGapBetweenSegments = vGap;
        UpdateValues();
    }
}

void CGUISegmentBar::SetWidth(const float& vWidth)
{
    CGUIAbstractBar::SetWidth(vWidth);
    // With auto stretch the segment size depends on the object's width and height, so it is
    // derived again after the base class resizes.
    UpdateValues();
}

void CGUISegmentBar::SetHeight(const float& vHeight)
{
    CGUIAbstractBar::SetHeight(vHeight);
    UpdateValues();
}

void CGUISegmentBar::SetRange(int iMinValue, int iMaxValue)
{
    CGUIAbstractBar::SetRange(iMinValue, iMaxValue);
    // Limits that keep the value change no value, but the number of segments.
    UpdateValues();
}

void CGUISegmentBar::SetMinValue(int iMinValue)
{
    // Routed through SetRange so the segment count follows the new minimum; SetMaxValue does the
    // same for the maximum.
    SetRange(iMinValue, m_kRange.GetMaxValue());
}

void CGUISegmentBar::SetMaxValue(int iMaxValue)
{
    SetRange(m_kRange.GetMinValue(), iMaxValue);
}

bool CGUISegmentBar::OnValueChange()
{
    // DoDraw reads the value from the range to pick active images; the InvalidateArea at the end
    // of UpdateValues is what brings the new value to screen.
    UpdateValues();
    return true;
}

// --- layout and values ------------------------------------------------------------------------

void CGUISegmentBar::UpdateValues()
{
    // The difference is taken in 64 bits: a maximum of INT_MAX and a minimum of INT_MIN give a
    // span of about 4.3 billion, which fits here but not in an int.
    const uint64_t ullSpan =
        static_cast<uint64_t>(static_cast<int64_t>(m_kRange.GetMaxValue()) - m_kRange.GetMinValue());
    uint64_t ullSegments = ullSpan;
    if (ullSpan > MAX_SEGMENTS)
    {
        ullSegments = MAX_SEGMENTS;
        // Only a span that differs from the last refused one is logged, so repeated layouts of the
        // same oversized bar log once.
        if (ullSpan != m_ullRefusedSpan)
        {
            m_ullRefusedSpan = ullSpan;
            GUILOG(GUI_TRACE_ERROR, Zov_String("CGUISegmentBar::UpdateValues: a span of ") +
                                        Zov_String(static_cast<unsigned int>(ullSpan)) +
                                        " values asks for too many segments; only the first " +
                                        Zov_String(MAX_SEGMENTS) + " are shown.\n");
        }
    }
    // Up to MAX_SEGMENTS the count equals the span: range 0 ... 10 gives 10 segments, range 5 ...
    // 8 gives 3.
    m_uiNumberOfSegments = static_cast<unsigned int>(ullSegments);
    const float vSegments = static_cast<float>(m_uiNumberOfSegments);
    if (!m_bAutoStretch)
    {
        // Fixed size: the segments keep m_vSegmentWidth and m_vSegmentHeight whatever the object's
        // size, so they may overrun or underfill it.
        m_vScaledSegmentWidth = m_vSegmentWidth;
        m_vScaledSegmentHeight = m_vSegmentHeight;
    }
    else if (m_uiNumberOfSegments == 0)
    {
        // No segment to stretch (the limits are equal).
        m_vScaledSegmentWidth = 0.0f;
        m_vScaledSegmentHeight = 0.0f;
    }
    else if (IsVertical())
    {
        // Vertical: each segment spans the full inner width, and the inner height minus all gaps
        // is shared equally among the segments.
        m_vScaledSegmentWidth = m_vWidth - 2.0f * m_vMarginX;
        m_vScaledSegmentHeight =
            (m_vHeight - 2.0f * m_vMarginY - (vSegments - 1.0f) * m_vGapBetweenSegments) / vSegments;
    }
    else
    {
        // Example: width 200, margin X 5, gap 2 and 10 segments give (200 - 10 - 9 * 2) / 10 =
        // 17.2 per segment, and an advance of 17.2 + 2 = 19.2.
        m_vScaledSegmentWidth =
            (m_vWidth - 2.0f * m_vMarginX - (vSegments - 1.0f) * m_vGapBetweenSegments) / vSegments;
        m_vScaledSegmentHeight = m_vHeight - 2.0f * m_vMarginY;
    }
    // The advance is zero across the bar, so the segments line up along one axis only.
    m_vAdvanceX = IsVertical() ? 0.0f : m_vGapBetweenSegments + m_vScaledSegmentWidth;
    m_vAdvanceY = IsVertical() ? m_vGapBetweenSegments + m_vScaledSegmentHeight : 0.0f;
    InvalidateArea();
}

void CGUISegmentBar::CalculateValue(const float& vAbsX, const float& vAbsY)
{
    const bool bVertical = IsVertical();
    const double dAdvance = bVertical ? m_vAdvanceY : m_vAdvanceX;
    // Segments that do not advance along the bar (a gap of minus a segment
    // or less) map no position to a segment.
    if (!(dAdvance > 0.0) || !std::isfinite(dAdvance))
    {
        return;
    }
    // The position is measured along the bar's axis only, from the first segment's edge just past
    // the margin.
    const double dPosition =
        bVertical ? static_cast<double>(vAbsY) - GetAbsYPos() - m_vMarginY : static_cast<double>(vAbsX) - GetAbsXPos() - m_vMarginX;
    double dCount = 0.0;
    // A position before the first segment, in the leading margin or outside the object, leaves the
    // count at 0.
    if (dPosition >= 0.0)
    {
        // Each advance covers a segment plus the gap after it, so a gap counts for the segment
        // before it. With an advance of 19.2, position 5 gives 1, position 18 (in the first gap)
        // gives 1, and position 20 gives 2.
        dCount = std::floor(dPosition / dAdvance) + 1.0;
    }
    // The range clamps what lies beyond the last segment; an int holds it.
    const unsigned int uiCount = dCount < static_cast<double>(INT_MAX) ? static_cast<unsigned int>(dCount) : INT_MAX;
    // The value goes out last: an observer may delete the bar.
    InvalidateArea();
    SetValue(CGUIValue(uiCount));
}

// --- events and drawing -----------------------------------------------------------------------

bool CGUISegmentBar::DoButtonDown(const float& vAbsX, const float& vAbsY)
{
    // Press, click and drag all map the pointer position to a value the same way, and each reports
    // the event as handled.
    CalculateValue(vAbsX, vAbsY);
    return true;
}

bool CGUISegmentBar::DoClick(const float& vAbsX, const float& vAbsY)
{
    CalculateValue(vAbsX, vAbsY);
    return true;
}

bool CGUISegmentBar::DoDrag(const float& /*vDeltaX*/, const float& /*vDeltaY*/, const float& vAbsX,
                            const float& vAbsY)
{
    CalculateValue(vAbsX, vAbsY);
    return true;
}

bool CGUISegmentBar::DoDraw()
{
    const float vWidth = m_vScaledSegmentWidth;
    const float vHeight = m_vScaledSegmentHeight;
    // Nothing is drawn when the derived size is not positive and finite, for example with zero
    // segments, or when margins and gaps take up more than the object.
    if (!(vWidth > 0.0f) || !(vHeight > 0.0f) || !std::isfinite(vWidth) || !std::isfinite(vHeight))
    {
        return true;
    }
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    // Drawing starts at the top-left inner corner and steps by the advances, matching the
    // positions CalculateValue measures from.
    float vX = GetAbsXPos() + m_vMarginX;
    float vY = GetAbsYPos() + m_vMarginY;
    // A value below 0 (a range below 0) shows no active segment.
    const int iValue = m_kRange.GetValue();
    const unsigned int uiActive = iValue > 0 ? static_cast<unsigned int>(iValue) : 0u;
    for (unsigned int i = 0; i < m_uiNumberOfSegments; ++i)
    {
        // With a value of 3, segments 0, 1 and 2 get the active image and the rest get the
        // inactive one.
        rkGfx.BlitImgNinePatch(i < uiActive ? m_eActiveImage : m_eInactiveImage,
                               CGUIRect(vX, vY, vX + vWidth, vY + vHeight), m_kSegmentNinePatch, 255);
        vX += m_vAdvanceX;
        vY += m_vAdvanceY;
    }
    return true;
}

// --- streaming --------------------------------------------------------------------------------

void CGUISegmentBar::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The header is checked against the current and minimum supported versions before the base
    // class reads its own fields.
    ReadStreamingHeader(SEGMENTBAR_CONTROL_CLASS_VERSION, SEGMENTBAR_CONTROL_CLASS_MIN_VERSION);
    CGUIAbstractBar::ReadFromStream();
    // Tags are read in exactly the order WriteToStream writes them.
    rkReader.DeleteCommentTag(XMLTAG_SEGMENTBAR);
    // Everything is read before the bar changes: a cut stream leaves its
    // images and their requests as they were.
    const ImageResource_t eInactive = rkReader.ReadImageID(XMLTAG_INACTIVEIMAGE);
    const ImageResource_t eActive = rkReader.ReadImageID(XMLTAG_ACTIVEIMAGE);
    CGUINinePatch kNinePatch;
    kNinePatch.ReadFromStream();
    const unsigned int uiOrientation = rkReader.ReadUInt(XMLTAG_ORIENTATION);
    // Non-finite floats become 0 so that a damaged file cannot feed NaN or infinity into the
    // layout.
    const float vMarginX = FiniteOrZero(rkReader.ReadFloat(XMLTAG_MARGINX));
    const float vMarginY = FiniteOrZero(rkReader.ReadFloat(XMLTAG_MARGINY));
    const float vGap = FiniteOrZero(rkReader.ReadFloat(XMLTAG_GAP));
    const float vSegmentWidth = FiniteOrZero(rkReader.ReadFloat(XMLTAG_SEGMENTWIDTH));
    const float vSegmentHeight = FiniteOrZero(rkReader.ReadFloat(XMLTAG_SEGMENTHEIGHT));
    const bool bAutoStretch = rkReader.ReadBool(XMLTAG_AUTOSTRETCH);
    rkReader.DeleteCommentTag(Zov_String("/") + XMLTAG_SEGMENTBAR);

    m_kSegmentNinePatch = kNinePatch;
    // Neither horizontal nor vertical: laid out as a row.
    m_eOrientation = uiOrientation == CGUICommonEnums::OR_VERTICAL ? CGUICommonEnums::OR_VERTICAL
                                                                    : CGUICommonEnums::OR_HORIZONTAL;
    m_vMarginX = vMarginX;
    m_vMarginY = vMarginY;
    m_vGapBetweenSegments = vGap;
    m_vSegmentWidth = vSegmentWidth;
    m_vSegmentHeight = vSegmentHeight;
    m_bAutoStretch = bAutoStretch;
    // The images are swapped only after every read has succeeded, and the layout is then derived
    // once from all the new fields.
    SetImages(eInactive, eActive);
    UpdateValues();
}

void CGUISegmentBar::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_SEGMENTBAR, SEGMENTBAR_CONTROL_CLASS_VERSION);
    // The base class is streamed with false, so only this object's own header carries a class ID.
    CGUIAbstractBar::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_SEGMENTBAR);
    // The field order must stay in step with ReadFromStream, which expects the same tags in the
    // same sequence.
    rkWriter.WriteImageID(m_eInactiveImage, XMLTAG_INACTIVEIMAGE);
    rkWriter.WriteImageID(m_eActiveImage, XMLTAG_ACTIVEIMAGE);
    m_kSegmentNinePatch.WriteToStream();
    // Orientation is stored as its enum number; ReadFromStream maps any number other than vertical
    // to horizontal.
    rkWriter.WriteUInt(static_cast<unsigned int>(m_eOrientation), XMLTAG_ORIENTATION);
    rkWriter.WriteFloat(m_vMarginX, XMLTAG_MARGINX);
    rkWriter.WriteFloat(m_vMarginY, XMLTAG_MARGINY);
    rkWriter.WriteFloat(m_vGapBetweenSegments, XMLTAG_GAP);
    rkWriter.WriteFloat(m_vSegmentWidth, XMLTAG_SEGMENTWIDTH);
    rkWriter.WriteFloat(m_vSegmentHeight, XMLTAG_SEGMENTHEIGHT);
    rkWriter.WriteBool(m_bAutoStretch, XMLTAG_AUTOSTRETCH);
    rkWriter.WriteCommentTag(Zov_String("/") + XMLTAG_SEGMENTBAR);
    WriteStreamingFooter(bWriteClassID);
}
