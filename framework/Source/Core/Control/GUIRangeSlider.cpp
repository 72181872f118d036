/*
 * Implements a two-handle range slider on top of the abstract bar. The first value is the bar's
 * own range; the second lives in m_kRange2, whose limits, base and step are copied from the first
 * by FollowLimits before each use. Values become handle rectangles in object-local pixels through
 * CalculateHandle. In the other direction, pointer events move the rectangles, and CalculateValues
 * turns their leading edges back into values: the lower goes to the bar and the higher to
 * m_kRange2, whose value is sent to the connector as column 1. The slider owns three images, for
 * background, band and handles. DoButtonDown records the grabbed part in m_eMovingHandle and
 * DoDragEnd clears it. While a part is grabbed or m_bSelfUpdate is set, CalculateHandle leaves the
 * handles where the pointer put them.
 */
#include "GUIRangeSlider.h"

#include <cmath>
#include <cstdint>

#include "GUIComponentManager.h"
#include "GUIDataPool.h"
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
    // Every drawing call and image-size query goes through the component manager's graphics
    // wrapper.
    return CGUIComponentManager::GetInstance().GetGfxWrap();
}

/// The pixel place along a track of the length that a value stands for; 0
/// for a range of one value.
float ValueToPlace(const CGUIRange& rkRange, int iValue, float vTrack)
{
    // The span is taken in double so max minus min cannot overflow int. Example: range 0..100 on a
    // track of 180 puts value 50 at 50 * 180 / 100 = 90.
    const double dSpan = static_cast<double>(rkRange.GetMaxValue()) - rkRange.GetMinValue();
    if (dSpan == 0.0)
    {
        return 0.0f;
    }
    return static_cast<float>((static_cast<double>(iValue) - rkRange.GetMinValue()) * vTrack / dSpan);
}

/// The value a pixel place along a track of the length stands for: the
/// minimum plus the place's share of the span (truncated); the minimum on a
/// track without length.
int PlaceToValue(const CGUIRange& rkRange, float vPlace, float vTrack)
{
    // Example: range 0..100 on track 180. Place 90 gives trunc(100 * 90 / 180) = 50. Place 89
    // gives trunc(49.44) = 49, and value 50 sits at 90 > 89, so 49 stays.
    const int iMin = rkRange.GetMinValue();
    const int64_t llSpan = static_cast<int64_t>(rkRange.GetMaxValue()) - iMin;
    // The negated tests also catch NaN, since every comparison with NaN is false. A place of 0 or
    // less, or a track of 0, gives the minimum.
    if (!(vTrack > 0.0f) || !std::isfinite(vTrack) || !(vPlace > 0.0f))
    {
        return iMin; // also a place that is no number
    }
    // Multiplied first: whole pixels of whole pixels per unit give whole units.
    const double dOffset = std::trunc(static_cast<double>(llSpan) * vPlace / vTrack);
    // A place beyond the track end is clamped to the span, so it gives the maximum.
    int64_t llOffset = dOffset < static_cast<double>(llSpan) ? static_cast<int64_t>(dOffset) : llSpan;
    // A handle placed for a value, its place rounded to a float, may lie a
    // hair short of the exact place: the value must still come back, or a
    // press on a handle would lose it.
    if (llOffset < llSpan && ValueToPlace(rkRange, static_cast<int>(iMin + llOffset + 1), vTrack) <= vPlace)
    {
        ++llOffset;
    }
    return static_cast<int>(iMin + llOffset);
}
} // namespace

CGUIRangeSlider::CGUIRangeSlider()
    : CGUIAbstractBar(), m_eOrientation(CGUICommonEnums::OR_HORIZONTAL), m_eBackground(DUMMY_IMAGE),
      m_eRange(DUMMY_IMAGE), m_eHandle(DUMMY_IMAGE), m_vBackgroundMargin(0.0f), m_eMovingHandle(MP_NONE),
      m_kHandle1(0.0f, 0.0f, 1.0f, 1.0f), m_kHandle2(0.0f, 0.0f, 1.0f, 1.0f), m_vHandleWidth(0.0f),
      m_vHandleHeight(0.0f), m_vRangeWidth(0.0f), m_vRangeHeight(0.0f), m_vBackgroundWidth(0.0f),
      m_vBackgroundHeight(0.0f), m_vBackgroundPosX(0.0f), m_vBackgroundPosY(0.0f), m_kRangeRect(), m_kRange2(),
      m_bSelfUpdate(false)
{
    // Init sets limits 0..100, step 1 and the XML tag; the images stay dummies until set.
    Init();
}

CGUIRangeSlider::CGUIRangeSlider(CGUICompositeObject* pkParent, const float& vX, const float& vY,
                                 const float& vWidth, const float& vHeight, const ObjectHandle_t& eID)
    : CGUIAbstractBar(pkParent, vX, vY, vWidth, vHeight, eID), m_eOrientation(CGUICommonEnums::OR_HORIZONTAL),
      m_eBackground(DUMMY_IMAGE), m_eRange(DUMMY_IMAGE), m_eHandle(DUMMY_IMAGE), m_vBackgroundMargin(0.0f),
      m_eMovingHandle(MP_NONE), m_kHandle1(0.0f, 0.0f, 1.0f, 1.0f), m_kHandle2(0.0f, 0.0f, 1.0f, 1.0f),
      m_vHandleWidth(0.0f), m_vHandleHeight(0.0f), m_vRangeWidth(0.0f), m_vRangeHeight(0.0f),
      m_vBackgroundWidth(0.0f), m_vBackgroundHeight(0.0f), m_vBackgroundPosX(0.0f), m_vBackgroundPosY(0.0f),
      m_kRangeRect(), m_kRange2(), m_bSelfUpdate(false)
{
    Init();
}

CGUIRangeSlider::CGUIRangeSlider(const CGUIRangeSlider& rkOther)
    : CGUIAbstractBar(rkOther), m_eOrientation(CGUICommonEnums::OR_HORIZONTAL), m_eBackground(DUMMY_IMAGE),
      m_eRange(DUMMY_IMAGE), m_eHandle(DUMMY_IMAGE), m_vBackgroundMargin(0.0f), m_eMovingHandle(MP_NONE),
      m_kHandle1(0.0f, 0.0f, 1.0f, 1.0f), m_kHandle2(0.0f, 0.0f, 1.0f, 1.0f), m_vHandleWidth(0.0f),
      m_vHandleHeight(0.0f), m_vRangeWidth(0.0f), m_vRangeHeight(0.0f), m_vBackgroundWidth(0.0f),
      m_vBackgroundHeight(0.0f), m_vBackgroundPosX(0.0f), m_vBackgroundPosY(0.0f), m_kRangeRect(), m_kRange2(),
      m_bSelfUpdate(false)
{
    // Init is not called here: the limits and values come with the abstract bar's copy, and the
    // tag is set directly.
    SetXMLTag(XMLTAG_RANGESLIDER);
    CopyAttributes(rkOther);
}

CGUIRangeSlider& CGUIRangeSlider::operator=(const CGUIRangeSlider& rkOther)
{
    if (this != &rkOther)
    {
        CGUIAbstractBar::operator=(rkOther);
        CopyAttributes(rkOther);
    }
    return *this;
}

CGUIRangeSlider::~CGUIRangeSlider()
{
    DeInit();
}

void CGUIRangeSlider::Init()
{
    m_vBackgroundMargin = 0.0f;
    // Level 0, range 0..100 and step 1 go through the bar's own setters, because the slider's
    // overrides would re-place handles before any size is known.
    CGUIAbstractBar::SetLevel(0.0f);
    CGUIAbstractBar::SetRange(0, 100);
    CGUIAbstractBar::SetStepSize(1);
    m_eMovingHandle = MP_NONE;
    // The second range starts as a copy of the first, so both share the limits and the value.
    m_kRange2 = m_kRange;
    m_kHandle1 = CGUIRect(0.0f, 0.0f, 1.0f, 1.0f);
    m_kHandle2 = CGUIRect(0.0f, 0.0f, 1.0f, 1.0f);
    SetXMLTag(XMLTAG_RANGESLIDER);
}

void CGUIRangeSlider::DeInit()
{
    // All three held images are freed together through the held-images helper.
    NGUIHeldImages::Free({&m_eBackground, &m_eRange, &m_eHandle});
}

void CGUIRangeSlider::CopyAttributes(const CGUIRangeSlider& rkOther)
{
    m_eOrientation = rkOther.m_eOrientation;
    m_vBackgroundMargin = rkOther.m_vBackgroundMargin;
    // A copy never starts in the middle of a drag, even when the source is being dragged.
    m_eMovingHandle = MP_NONE;
    m_kRange2 = rkOther.m_kRange2;
    m_kHandle1 = rkOther.m_kHandle1;
    m_kHandle2 = rkOther.m_kHandle2;
    // The argument order matches ReplaceImages' parameters: background, handle, range.
    ReplaceImages(rkOther.m_eBackground, rkOther.m_eHandle, rkOther.m_eRange);
    CalculateImageSizes();
    // Handles are placed after the sizes, since both their size and the track length depend on the
    // handle image.
    CalculateHandle();
}

// --- images -----------------------------------------------------------------------------------

void CGUIRangeSlider::ReplaceImages(const ImageResource_t& eBackground, const ImageResource_t& eHandle,
                                    const ImageResource_t& eRange)
{
    NGUIHeldImages::Replace({&m_eBackground, &m_eHandle, &m_eRange}, {eBackground, eHandle, eRange});
}

void CGUIRangeSlider::SetImages(const ImageResource_t& eBackgroundImage, const ImageResource_t& eHandle,
                                const ImageResource_t& eRange)
{
    // Only the sizes are refreshed: the handles keep their places until the next CalculateHandle.
    ReplaceImages(eBackgroundImage, eHandle, eRange);
    CalculateImageSizes();
}

void CGUIRangeSlider::GetImages(ImageResource_t& reBackgroundImage, ImageResource_t& reHandle,
                                ImageResource_t& reRange) const
{
    reBackgroundImage = m_eBackground;
    reHandle = m_eHandle;
    reRange = m_eRange;
}

void CGUIRangeSlider::CalculateImageSizes()
{
    CGfxWrap& rkGfx = Gfx();
    m_vBackgroundWidth = static_cast<Zov_Value>(rkGfx.GetImgWidth(m_eBackground));
    m_vBackgroundHeight = static_cast<Zov_Value>(rkGfx.GetImgHeight(m_eBackground));
    m_vHandleWidth = static_cast<Zov_Value>(rkGfx.GetImgWidth(m_eHandle));
    m_vHandleHeight = static_cast<Zov_Value>(rkGfx.GetImgHeight(m_eHandle));
    m_vRangeWidth = static_cast<Zov_Value>(rkGfx.GetImgWidth(m_eRange));
    m_vRangeHeight = static_cast<Zov_Value>(rkGfx.GetImgHeight(m_eRange));
    // The handle rectangles keep their top-left corners and take the new image size.
    m_kHandle1.Assign(m_kHandle1.GetTopLeft(), m_vHandleWidth, m_vHandleHeight);
    m_kHandle2.Assign(m_kHandle2.GetTopLeft(), m_vHandleWidth, m_vHandleHeight);
    InvalidateArea();
}

// --- values -----------------------------------------------------------------------------------

void CGUIRangeSlider::SetOrientation(const CGUICommonEnums::Orientation_t& eOrientation)
{
    m_eOrientation = eOrientation;
    CalculateHandle();
}

void CGUIRangeSlider::FollowLimits()
{
    if (m_kRange2.GetBase() != m_kRange.GetBase())
    {
        // SetBase and SetRange run only when the value differs. The step, the maximum-level flag
        // and the level recalculation run every time, so the second range's level fits the current
        // limits.
        m_kRange2.SetBase(m_kRange.GetBase());
    }
    if (m_kRange2.GetMinValue() != m_kRange.GetMinValue() || m_kRange2.GetMaxValue() != m_kRange.GetMaxValue())
    {
        m_kRange2.SetRange(m_kRange.GetMinValue(), m_kRange.GetMaxValue());
    }
    m_kRange2.SetMaximumLevelIsAlwaysValid(m_kRange.GetMaximumLevelIsAlwaysValid());
    m_kRange2.SetStepSize(m_kRange.GetStepSize());
    m_kRange2.CalcLevel();
}

bool CGUIRangeSlider::SetValue(const CGUIValue& kValue)
{
    CGUILifeWatch kWatch(LifeWatch());
    // The bar may notify observers that delete the slider, so the watch guards the handle update.
    CGUIAbstractBar::SetValue(kValue);
    if (kWatch.Gone())
    {
        return true;
    }
    CalculateHandle();
    return true;
}

bool CGUIRangeSlider::SetValue(CDataPoolEntry& rkEntry)
{
    CGUILifeWatch kWatch(LifeWatch());
    CGUIAbstractBar::SetValue(rkEntry);
    if (kWatch.Gone())
    {
        return true;
    }
    unsigned int uiColumns = 0;
    unsigned int uiRows = 0;
    rkEntry.GetQuantity(uiColumns, uiRows);
    // With more than one column, cell (1, 0) of the entry is the second value, the same cell
    // CalculateValues sends out.
    if (uiColumns > 1)
    {
        SetValue2(rkEntry.Get(1, 0));
    }
    return true;
}

bool CGUIRangeSlider::SetValue2(const CGUIValue& kValue)
{
    // The limits are copied first, so the second value is taken against the first range's current
    // limits.
    FollowLimits();
    m_kRange2.SetValue(kValue.ToInt());
    CalculateHandle();
    return true;
}

bool CGUIRangeSlider::OnValueChange()
{
    CalculateHandle();
    // The handles are re-placed and false is returned.
    return false;
}

void CGUIRangeSlider::SetRange(int iMinValue, int iMaxValue)
{
    // Changing the limits changes where every value sits on the track, so each limit, step, base
    // and size setter ends with CalculateHandle.
    CGUIAbstractBar::SetRange(iMinValue, iMaxValue);
    CalculateHandle();
}

void CGUIRangeSlider::SetMinValue(int iMinValue)
{
    SetRange(iMinValue, m_kRange.GetMaxValue());
}

void CGUIRangeSlider::SetMaxValue(int iMaxValue)
{
    SetRange(m_kRange.GetMinValue(), iMaxValue);
}

void CGUIRangeSlider::SetStepSize(unsigned int uiStepSize)
{
    CGUIAbstractBar::SetStepSize(uiStepSize);
    CalculateHandle();
}

void CGUIRangeSlider::SetBase(CGUIRange::Base_t eBase)
{
    CGUIAbstractBar::SetBase(eBase);
    CalculateHandle();
}

void CGUIRangeSlider::SetWidth(const float& vWidth)
{
    CGUIAbstractBar::SetWidth(vWidth);
    CalculateHandle();
}

void CGUIRangeSlider::SetHeight(const float& vHeight)
{
    CGUIAbstractBar::SetHeight(vHeight);
    CalculateHandle();
}

void CGUIRangeSlider::CalculateHandle()
{
    // While a part is grabbed the handles follow the pointer: the values the
    // data pool hands back meanwhile must not pull them away.
    if (m_bSelfUpdate || m_eMovingHandle != MP_NONE)
    {
        return;
    }
    FollowLimits();
    // The two values are read after FollowLimits, so both fit the same limits.
    const int iFirst = m_kRange.GetValue();
    const int iSecond = m_kRange2.GetValue();
    if (IsHorizontal())
    {
        // Example: width 200 and handle width 20 give a track of 180. Value 50 of 0..100 puts the
        // handle at x 90, with its centre at 100, the middle of the object. The handles are
        // centred across the track.
        const float vTrack = m_vWidth - m_vHandleWidth;
        const float vY = (m_vHeight - m_vHandleHeight) / 2.0f;
        m_kHandle1.Assign(CGUIPoint(ValueToPlace(m_kRange, iFirst, vTrack), vY), m_vHandleWidth, m_vHandleHeight);
        m_kHandle2.Assign(CGUIPoint(ValueToPlace(m_kRange, iSecond, vTrack), vY), m_vHandleWidth, m_vHandleHeight);
    }
    else if (IsVertical())
    {
        const float vTrack = m_vHeight - m_vHandleHeight;
        const float vX = (m_vWidth - m_vHandleWidth) / 2.0f;
        m_kHandle1.Assign(CGUIPoint(vX, ValueToPlace(m_kRange, iFirst, vTrack)), m_vHandleWidth, m_vHandleHeight);
        m_kHandle2.Assign(CGUIPoint(vX, ValueToPlace(m_kRange, iSecond, vTrack)), m_vHandleWidth, m_vHandleHeight);
    }
    // With neither orientation, the handles stay where they are but the area is still redrawn.
    InvalidateArea();
}

void CGUIRangeSlider::CalculateValues()
{
    int iA = 0;
    int iB = 0;
    if (IsHorizontal())
    {
        const float vTrack = m_vWidth - m_vHandleWidth;
        // The handles' leading edges are read back with the same track length CalculateHandle
        // placed them with, so the two conversions stay inverses.
        iA = PlaceToValue(m_kRange, m_kHandle1.GetX1(), vTrack);
        iB = PlaceToValue(m_kRange, m_kHandle2.GetX1(), vTrack);
    }
    else if (IsVertical())
    {
        const float vTrack = m_vHeight - m_vHandleHeight;
        iA = PlaceToValue(m_kRange, m_kHandle1.GetY1(), vTrack);
        iB = PlaceToValue(m_kRange, m_kHandle2.GetY1(), vTrack);
    }
    // The flag keeps CalculateHandle, reached through SetValue, from pulling the handles back onto
    // value positions.
    m_bSelfUpdate = true;
    CGUILifeWatch kWatch(LifeWatch());
    // The lower value goes to the bar, so the first value never exceeds the second; dragging
    // handle 2 below handle 1 swaps the values but not the rectangles.
    SetValue(CGUIValue(iA < iB ? iA : iB));
    if (kWatch.Gone())
    {
        return;
    }
    FollowLimits();
    // The second value is set after the limits follow, since SetValue may have changed them on the
    // bar.
    m_kRange2.SetValue(iA < iB ? iB : iA);
    m_bSelfUpdate = false;
    if (m_pkDataPoolConnector != nullptr)
    {
        // Column 1, row 0: the second value goes out separately from the first, which the bar's
        // SetValue reported.
        m_pkDataPoolConnector->NotifyObservers(CGUIValue(m_kRange2.GetValue()), this, 1, 0);
    }
}

// --- events -----------------------------------------------------------------------------------

CGUIRect CGUIRangeSlider::GetBandRect() const
{
    // The band runs from the centre of the leading handle to the centre of the trailing one.
    // Example: handles at x 40 and 120, width 20, give x 50 to 130. Across the axis the band is
    // the range image's size, centred.
    if (IsHorizontal())
    {
        const bool bFirstLeft = m_kHandle2.GetX1() > m_kHandle1.GetX1();
        const CGUIRect& rkLeft = bFirstLeft ? m_kHandle1 : m_kHandle2;
        const CGUIRect& rkRight = bFirstLeft ? m_kHandle2 : m_kHandle1;
        const float vY1 = (m_vHeight - m_vRangeHeight) / 2.0f;
        return CGUIRect(rkLeft.GetX1() + m_vHandleWidth / 2.0f, vY1, rkRight.GetX2() - m_vHandleWidth / 2.0f,
                        vY1 + m_vRangeHeight);
    }
    if (IsVertical())
    {
        const bool bFirstUpper = m_kHandle2.GetY1() > m_kHandle1.GetY1();
        const CGUIRect& rkUpper = bFirstUpper ? m_kHandle1 : m_kHandle2;
        const CGUIRect& rkLower = bFirstUpper ? m_kHandle2 : m_kHandle1;
        const float vX1 = (m_vWidth - m_vRangeWidth) / 2.0f;
        return CGUIRect(vX1, rkUpper.GetY1() + m_vHandleHeight / 2.0f, vX1 + m_vRangeWidth,
                        rkLower.GetY2() - m_vHandleHeight / 2.0f);
    }
    // With neither orientation the band is an empty rectangle.
    return CGUIRect();
}

bool CGUIRangeSlider::DoButtonDown(const float& vAbsX, const float& vAbsY)
{
    // Handles and band are in object-local coordinates, so the pointer is converted first.
    const float vX = vAbsX - GetAbsXPos();
    const float vY = vAbsY - GetAbsYPos();
    // The band as it stands now (not as last drawn), across the whole object.
    CGUIRect kBand = GetBandRect();
    if (IsHorizontal())
    {
        kBand.Assign(kBand.GetX1(), 0.0f, kBand.GetX2(), m_vHeight);
    }
    else if (IsVertical())
    {
        kBand.Assign(0.0f, kBand.GetY1(), m_vWidth, kBand.GetY2());
    }
    // Handle 1 is tested first, so where the handles overlap, handle 1 is grabbed.
    if (m_kHandle1.IsInside(vX, vY))
    {
        m_eMovingHandle = MP_HANDLE1;
    }
    else if (m_kHandle2.IsInside(vX, vY))
    {
        m_eMovingHandle = MP_HANDLE2;
    }
    else if (kBand.IsInside(vX, vY))
    {
        m_eMovingHandle = MP_MIDDLE;
    }
    else
    {
        m_eMovingHandle = MP_NONE;
        // A press outside every part is left to others, and no value is recalculated.
        return false;
    }
    // The values go out last: an observer may delete the slider.
    InvalidateArea();
    // A press without movement still re-derives the values from the handle places, which is why
    // PlaceToValue must give a handle's own value back.
    CalculateValues();
    return true;
}

Zov_Value CGUIRangeSlider::PlaceOnTrack(const float& vAbsX, const float& vAbsY) const
{
    const bool bHorizontal = IsHorizontal();
    // The result is a centre place clamped to [half a handle, length minus half a handle].
    // Example: width 200 and handle 20 turn pointer x 5 into 10 and pointer x 198 into 190.
    const float vHalf = (bHorizontal ? m_vHandleWidth : m_vHandleHeight) / 2.0f;
    const float vFar = (bHorizontal ? m_vWidth : m_vHeight) - vHalf;
    float vPlace = bHorizontal ? vAbsX - GetAbsXPos() : vAbsY - GetAbsYPos();
    if (vPlace > vFar)
    {
        vPlace = vFar;
    }
    // Last, so that a track shorter than a handle keeps the handle at 0.
    return vPlace < vHalf ? vHalf : vPlace;
}

void CGUIRangeSlider::PutHandleAt(CGUIRect& rkHandle, Zov_Value vPlace)
{
    if (IsHorizontal())
    {
        // The handle is centred on the place, so place 10 with a 20-wide handle gives x1 0. With
        // neither orientation the vertical branch runs, but every caller checks the orientation
        // first.
        rkHandle.MoveTo(vPlace - m_vHandleWidth / 2.0f, rkHandle.GetY1());
    }
    else
    {
        rkHandle.MoveTo(rkHandle.GetX1(), vPlace - m_vHandleHeight / 2.0f);
    }
}

void CGUIRangeSlider::MoveHandle(const float& vDeltaX, const float& vDeltaY, const float& vAbsX,
                                 const float& vAbsY)
{
    if (!IsHorizontal() && !IsVertical())
    {
        return;
    }
    switch (m_eMovingHandle)
    {
    case MP_HANDLE1:
        // A handle follows the absolute pointer position, not the delta, so it cannot drift from
        // the pointer.
        PutHandleAt(m_kHandle1, PlaceOnTrack(vAbsX, vAbsY));
        break;
    case MP_HANDLE2:
        PutHandleAt(m_kHandle2, PlaceOnTrack(vAbsX, vAbsY));
        break;
    case MP_MIDDLE:
    {
        // The band moves only while both handles stay clear of both ends.
        CGUIRect kFirst(m_kHandle1);
        CGUIRect kSecond(m_kHandle2);
        const float vEnd = IsHorizontal() ? m_vWidth : m_vHeight;
        if (IsHorizontal())
        {
            kFirst.Move(vDeltaX, 0.0f);
            kSecond.Move(vDeltaX, 0.0f);
        }
        else
        {
            kFirst.Move(0.0f, vDeltaY);
            kSecond.Move(0.0f, vDeltaY);
        }
        const bool bHorizontal = IsHorizontal();
        auto fnClear = [bHorizontal, vEnd](const CGUIRect& rkHandle) {
            const float vLow = bHorizontal ? rkHandle.GetX1() : rkHandle.GetY1();
            const float vHigh = bHorizontal ? rkHandle.GetX2() : rkHandle.GetY2();
            return vLow > 0.0f && vHigh < vEnd;
        };
        if (fnClear(kFirst) && fnClear(kSecond))
        {
            m_kHandle1 = kFirst;
            m_kHandle2 = kSecond;
        }
        break;
    }
    default:
        break;
    }
}

bool CGUIRangeSlider::DoDrag(const float& vDeltaX, const float& vDeltaY, const float& vAbsX, const float& vAbsY)
{
    if (m_eMovingHandle == MP_NONE)
    {
        // Nothing grabbed means the drag is not this slider's.
        return false;
    }
    MoveHandle(vDeltaX, vDeltaY, vAbsX, vAbsY);
    // The values go out last: an observer may delete the slider.
    InvalidateArea();
    CalculateValues();
    return true;
}

bool CGUIRangeSlider::DoDragEnd(const float& vAbsX, const float& vAbsY)
{
    if (m_eMovingHandle == MP_NONE)
    {
        return false;
    }
    // A zero delta lets a grabbed handle snap to the end position while the band stays put.
    MoveHandle(0.0f, 0.0f, vAbsX, vAbsY);
    CGUILifeWatch kWatch(LifeWatch());
    CalculateValues();
    if (kWatch.Gone())
    {
        return true;
    }
    InvalidateArea();
    // Clearing the grab last lets CalculateHandle place handles from values again. The handles
    // stay where they were dropped until something calls it.
    m_eMovingHandle = MP_NONE;
    return true;
}

bool CGUIRangeSlider::DoClick(const float& vAbsX, const float& vAbsY)
{
    // The grab set by the button-down stays until drag end, so a click while a part is marked as
    // grabbed is left alone and returns false.
    if (m_eMovingHandle != MP_NONE)
    {
        return false;
    }
    if (IsHorizontal() || IsVertical())
    {
        const float vPlace = PlaceOnTrack(vAbsX, vAbsY);
        const bool bHorizontal = IsHorizontal();
        auto fnLow = [bHorizontal](const CGUIRect& r) { return bHorizontal ? r.GetX1() : r.GetY1(); };
        auto fnHigh = [bHorizontal](const CGUIRect& r) { return bHorizontal ? r.GetX2() : r.GetY2(); };
        const bool bFirstLow = fnLow(m_kHandle2) > fnLow(m_kHandle1);
        CGUIRect& rkLow = bFirstLow ? m_kHandle1 : m_kHandle2;
        CGUIRect& rkHigh = bFirstLow ? m_kHandle2 : m_kHandle1;
        // The click moves the nearer handle. Example: with handles at 40..60 and 120..140, a place
        // of 30 moves the lower one, 150 moves the upper one, and 90, between them, moves neither.
        if (vPlace <= fnHigh(rkLow))
        {
            PutHandleAt(rkLow, vPlace);
        }
        else if (vPlace >= fnLow(rkHigh))
        {
            PutHandleAt(rkHigh, vPlace);
        }
    }
    // The values go out last: an observer may delete the slider.
    InvalidateArea();
    // Values are recalculated even when no handle moved.
    CalculateValues();
    return true;
}

// --- drawing ----------------------------------------------------------------------------------

bool CGUIRangeSlider::DoDraw()
{
    CGfxWrap& rkGfx = Gfx();
    const float vAX = GetAbsXPos();
    const float vAY = GetAbsYPos();
    if (IsHorizontal())
    {
        // Along the axis, the background is stretched between the margins; across it, it keeps the
        // image size and is centred. Example: width 200 and margin 5 give width 190 at x 5. This
        // overwrites the width CalculateImageSizes took from the image.
        m_vBackgroundWidth = m_vWidth - 2.0f * m_vBackgroundMargin;
        m_vBackgroundPosX = m_vBackgroundMargin;
        m_vBackgroundPosY = (m_vHeight - m_vBackgroundHeight) / 2.0f;
    }
    else if (IsVertical())
    {
        m_vBackgroundHeight = m_vHeight - 2.0f * m_vBackgroundMargin;
        m_vBackgroundPosX = (m_vWidth - m_vBackgroundWidth) / 2.0f;
        m_vBackgroundPosY = m_vBackgroundMargin;
    }
    if (IsHorizontal() || IsVertical())
    {
        rkGfx.BlitImgExt(m_eBackground, vAX + m_vBackgroundPosX, vAY + m_vBackgroundPosY, m_vBackgroundWidth,
                         m_vBackgroundHeight, true, 255);
        // The band is recalculated from the current handles and kept in m_kRangeRect as drawn.
        m_kRangeRect = GetBandRect();
        CGUIRect kBand(m_kRangeRect);
        kBand.Move(vAX, vAY);
        if (kBand.IsComprehensive())
        {
            // The range image is stretched into the band only when IsComprehensive holds for the
            // band.
            rkGfx.BlitImgExt(m_eRange, kBand, true, 255);
        }
    }
    // Handles are drawn at their image size, handle 2 last, so it lies on top where they overlap.
    rkGfx.BlitImg(m_eHandle, vAX + m_kHandle1.GetX1(), vAY + m_kHandle1.GetY1());
    rkGfx.BlitImg(m_eHandle, vAX + m_kHandle2.GetX1(), vAY + m_kHandle2.GetY1());
    return true;
}

// --- streaming --------------------------------------------------------------------------------

void CGUIRangeSlider::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Streams below GUIRANGESLIDER_CLASS_MIN_VERSION are refused by the header read.
    const unsigned int uiVersion =
        ReadStreamingHeader(GUIRANGESLIDER_CLASS_VERSION, GUIRANGESLIDER_CLASS_MIN_VERSION);
    CGUIAbstractBar::ReadFromStream();
    rkReader.DeleteCommentTag(XMLTAG_RANGESLIDER);
    // Everything is read before the slider changes: a cut stream leaves its
    // images and their requests as they were.
    const ImageResource_t eBackground = rkReader.ReadImageID(XMLTAG_BACKGROUNDIMAGE);
    const ImageResource_t eHandle = rkReader.ReadImageID(XMLTAG_HANDLEIMAGE);
    const ImageResource_t eRange = rkReader.ReadImageID(XMLTAG_RANGEIMAGE);
    // The orientation is one byte; values outside the two draw no track.
    const CGUICommonEnums::Orientation_t eOrientation =
        static_cast<CGUICommonEnums::Orientation_t>(rkReader.ReadUInt(XMLTAG_ORIENTATION) & 0xFFu);
    float vMargin = m_vBackgroundMargin;
    if (uiVersion >= 2)
    {
        vMargin = rkReader.ReadFloat(XMLTAG_BACKGROUNDMARGIN);
    }
    else
    {
        const float vMarginX = rkReader.ReadFloat(XMLTAG_MARGINX);
        const float vMarginY = rkReader.ReadFloat(XMLTAG_MARGINY);
        // Version 1 streams hold two margins: vertical sliders use the X margin and horizontal
        // ones the Y margin. Any other orientation keeps the current margin.
        if (eOrientation == CGUICommonEnums::OR_VERTICAL)
        {
            vMargin = vMarginX;
        }
        else if (eOrientation == CGUICommonEnums::OR_HORIZONTAL)
        {
            vMargin = vMarginY;
        }
    }
    const int iValue2 = rkReader.ReadInt(XMLTAG_VALUE2);
    rkReader.DeleteCommentTag(Zov_String("/") + XMLTAG_RANGESLIDER);

    m_eOrientation = eOrientation;
    // A margin that is infinite or NaN becomes 0.
    m_vBackgroundMargin = std::isfinite(vMargin) ? vMargin : 0.0f;
    m_eMovingHandle = MP_NONE;
    // The second range takes the streamed limits from the first before value2 is set.
    m_kRange2 = m_kRange;
    m_kRange2.SetValue(iValue2);
    ReplaceImages(eBackground, eHandle, eRange);
    CalculateImageSizes();
    // Sizes come first, since handle placement uses the handle size.
    CalculateHandle();
}

void CGUIRangeSlider::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // The current version is always written, so the margin goes out as a single field.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_RANGESLIDER, GUIRANGESLIDER_CLASS_VERSION);
    CGUIAbstractBar::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_RANGESLIDER);
    rkWriter.WriteImageID(m_eBackground, XMLTAG_BACKGROUNDIMAGE);
    rkWriter.WriteImageID(m_eHandle, XMLTAG_HANDLEIMAGE);
    rkWriter.WriteImageID(m_eRange, XMLTAG_RANGEIMAGE);
    rkWriter.WriteUInt(static_cast<unsigned int>(m_eOrientation), XMLTAG_ORIENTATION);
    rkWriter.WriteFloat(m_vBackgroundMargin, XMLTAG_BACKGROUNDMARGIN);
    rkWriter.WriteInt(m_kRange2.GetValue(), XMLTAG_VALUE2);
    rkWriter.WriteCommentTag(Zov_String("/") + XMLTAG_RANGESLIDER);
    WriteStreamingFooter(bWriteClassID);
}
