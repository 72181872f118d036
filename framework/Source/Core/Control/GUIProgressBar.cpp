/*
 * Shows a value within a range as a bar control, either as a filled part of a bar rectangle inside
 * the object or, as an activity bar, as a band that the animation timer moves along it step by
 * step. The bar holds two image IDs, requested from the resource manager when set and freed when
 * replaced or destroyed. Drawing stretches the background over the visible area, then clips to the
 * bar rectangle and draws the foreground as a colour fill, a cropped image, a nine-patch, tiles or
 * two moving copies. Streaming reads everything into locals before the bar changes.
 */
#include "GUIProgressBar.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "GUIComponentManager.h"
#include "GUIFactory.h"
#include "GUIResourceManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITimer.h"
#include "GUIValue.h"
#include "GfxWrap.h"

namespace
{
// Default of the foreground colour property registered by Init and the copy constructor; the fill
// takes the foreground colour whenever no foreground image is set.
const unsigned int cuiForegroundDefault = 0xFF1177FFu;

// Fetched on each call instead of being held, so the bar keeps no pointer to the drawing wrapper.
CGfxWrap& Gfx()
{
    return CGUIComponentManager::GetInstance().GetGfxWrap();
}

/// A number read from a file: NaN and infinities become 0.
float Finite(float vValue)
{
    return std::isfinite(vValue) ? vValue : 0.0f;
}

/// To the nearest whole pixel, halves upwards; also left of the screen's
/// edge, so that the two copies of the activity band meet without a gap.
float Rounded(float vValue)
{
    // For example 2.5 gives 3, 2.4 gives 2 and -2.5 gives -2, because floor rounds towards minus
    // infinity.
    return std::floor(vValue + 0.5f);
}

/// The whole pixels of a length, within 0 ... uiMax.
unsigned int WholePixels(float vLength, unsigned int uiMax)
{
    // The negated test also turns NaN into 0; other lengths are truncated, so 3.9 with uiMax 10
    // gives 3 and 12.7 gives 10.
    if (!(vLength > 0.0f))
    {
        return 0;
    }
    return vLength >= static_cast<float>(uiMax) ? uiMax : static_cast<unsigned int>(vLength);
}

/// The border of a background image that keeps its ends unscaled: half the
/// length minus one, 0 for an image shorter than 2.
unsigned int EndBorder(unsigned int uiLength)
{
    // For example an image 40 pixels long gives a border of 19 and one 9 long gives 3; lengths 0
    // and 1 give 0.
    const unsigned int uiHalf = uiLength / 2;
    return uiHalf == 0 ? 0 : uiHalf - 1;
}
} // namespace

// The members already hold DUMMY_IMAGE, so Init's SetImages requests and frees nothing here.
CGUIProgressBar::CGUIProgressBar()
    : CGUIAbstractBar(), CGUIColorPropertyObserver(), m_eImgBackground(DUMMY_IMAGE), m_eImgForeground(DUMMY_IMAGE),
      m_eStyle(CGUICommonEnums::OR_HORIZONTAL), m_vBarX(0.0f), m_vBarY(0.0f), m_vBarWidth(0.0f), m_vBarHeight(0.0f),
      m_eProgressBarType(PBT_PROGRESSBAR_TYPE_NORMAL), m_eLoopMode(LM_FILL_UP), m_bLoopDirection(true), m_kNinePatch()
{
    Init(DUMMY_IMAGE, DUMMY_IMAGE);
}

// Delegates to the full constructor, so every constructor that takes a parent ends in the same
// Init.
CGUIProgressBar::CGUIProgressBar(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID)
    : CGUIProgressBar(pkParent, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), DUMMY_IMAGE,
                      DUMMY_IMAGE, eID)
{
}

CGUIProgressBar::CGUIProgressBar(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                                 const float& vHeight, const ObjectHandle_t& eID)
    : CGUIProgressBar(pkParent, vX, vY, vWidth, vHeight, DUMMY_IMAGE, DUMMY_IMAGE, eID)
{
}

CGUIProgressBar::CGUIProgressBar(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                 const ImageResource_t& eBackground, const ImageResource_t& eForeground,
                                 const ObjectHandle_t& eID)
    : CGUIProgressBar(pkParent, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), eBackground,
                      eForeground, eID)
{
}

// Init takes the foreground first, hence the swapped order of the two image arguments here.
CGUIProgressBar::CGUIProgressBar(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                                 const float& vHeight, const ImageResource_t& eBackground,
                                 const ImageResource_t& eForeground, const ObjectHandle_t& eID)
    : CGUIAbstractBar(pkParent, vX, vY, vWidth, vHeight, eID), CGUIColorPropertyObserver(),
      m_eImgBackground(DUMMY_IMAGE), m_eImgForeground(DUMMY_IMAGE), m_eStyle(CGUICommonEnums::OR_HORIZONTAL),
      m_vBarX(0.0f), m_vBarY(0.0f), m_vBarWidth(0.0f), m_vBarHeight(0.0f),
      m_eProgressBarType(PBT_PROGRESSBAR_TYPE_NORMAL), m_eLoopMode(LM_FILL_UP), m_bLoopDirection(true), m_kNinePatch()
{
    Init(eForeground, eBackground);
}

// Init is not run; the colour property is registered before CopyAttributes because that copies the
// foreground colour into it. The images start as DUMMY_IMAGE, so CopyAttributes requests the other
// bar's images anew for this one.
CGUIProgressBar::CGUIProgressBar(const CGUIProgressBar& rkOther)
    : CGUIAbstractBar(rkOther), CGUIColorPropertyObserver(), m_eImgBackground(DUMMY_IMAGE),
      m_eImgForeground(DUMMY_IMAGE), m_eStyle(CGUICommonEnums::OR_HORIZONTAL), m_vBarX(0.0f), m_vBarY(0.0f),
      m_vBarWidth(0.0f), m_vBarHeight(0.0f), m_eProgressBarType(PBT_PROGRESSBAR_TYPE_NORMAL), m_eLoopMode(LM_FILL_UP),
      m_bLoopDirection(true), m_kNinePatch()
{
    SetXMLTag(XMLTAG_PROGRESSBAR);
    AddColorProperty(INDEX_FOREGROUNDCOLOR, false, cuiForegroundDefault, DUMMY_PROPERTY);
    CopyAttributes(rkOther);
}

// SetImages in CopyAttributes frees the images this bar held before and requests the other's; an
// activity type restarts its timer callback.
CGUIProgressBar& CGUIProgressBar::operator=(const CGUIProgressBar& rkOther)
{
    if (this != &rkOther)
    {
        CGUIAbstractBar::operator=(rkOther);
        CopyAttributes(rkOther);
    }
    return *this;
}

CGUIProgressBar::~CGUIProgressBar()
{
    // Removes the timer callback first, so the timer cannot animate the bar after it is gone.
    DeInit();
}

void CGUIProgressBar::Init(ImageResource_t eForeground, ImageResource_t eBackground)
{
    // A progress bar never takes the keyboard focus.
    SetFocussable(false);
    m_eStyle = CGUICommonEnums::OR_HORIZONTAL;
    // The defaults: range 0 to 100 and value 0.
    SetRange(0, 100);
    SetValue(CGUIValue(0));
    m_eLoopMode = LM_FILL_UP;
    m_eProgressBarType = PBT_PROGRESSBAR_TYPE_NORMAL;
    m_vBarX = 0.0f;
    m_vBarY = 0.0f;
    // The bar rectangle starts as the whole object; SetWidth and SetHeight keep it at the same
    // distance from the object's size later.
    m_vBarWidth = m_vWidth;
    m_vBarHeight = m_vHeight;
    SetImages(eForeground, eBackground);
    m_bLoopDirection = true;
    // Registers the foreground colour property with its default before any colour is read or
    // copied.
    AddColorProperty(INDEX_FOREGROUNDCOLOR, false, cuiForegroundDefault, DUMMY_PROPERTY);
    m_kNinePatch.Assign(0, 0, 0, 0);
    SetXMLTag(XMLTAG_PROGRESSBAR);
}

void CGUIProgressBar::DeInit()
{
    StopActivity();
    // Each held ID is set back to DUMMY_IMAGE before it is freed, so the bar never names an image
    // it gave back. Without a resource manager the IDs are only dropped.
    ImageResource_t* apeHeld[] = {&m_eImgForeground, &m_eImgBackground};
    const bool bResources = CGUIComponentManager::GetInstance().HasResourceManager();
    for (ImageResource_t* peHeld : apeHeld)
    {
        const ImageResource_t eImage = *peHeld;
        *peHeld = DUMMY_IMAGE;
        if (bResources)
        {
            CGUIComponentManager::GetInstance().GetResourceManager().FreeImageResource(eImage);
        }
    }
}

void CGUIProgressBar::CopyAttributes(const CGUIProgressBar& rkOther)
{
    // SetTypeOfProgressBar comes last so that an activity type starts its callback with everything
    // else already copied.
    SetImages(rkOther.m_eImgForeground, rkOther.m_eImgBackground);
    m_eLoopMode = rkOther.m_eLoopMode;
    m_eStyle = rkOther.m_eStyle;
    m_vBarX = rkOther.m_vBarX;
    m_vBarY = rkOther.m_vBarY;
    m_vBarWidth = rkOther.m_vBarWidth;
    m_vBarHeight = rkOther.m_vBarHeight;
    m_kNinePatch = rkOther.m_kNinePatch;
    SetForegroundColor(rkOther.GetForegroundColor());
    SetTypeOfProgressBar(rkOther.m_eProgressBarType);
    InvalidateArea();
}

// --- attributes -------------------------------------------------------------------------------

void CGUIProgressBar::SetImages(ImageResource_t eForeground, ImageResource_t eBackground)
{
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    ImageResource_t* apeHeld[] = {&m_eImgForeground, &m_eImgBackground};
    const ImageResource_t aeNew[] = {eForeground, eBackground};
    // Only an ID that differs is touched: the new image is requested before the old one is freed,
    // so setting the held IDs again requests and frees nothing.
    for (unsigned int i = 0; i < 2; ++i)
    {
        if (*apeHeld[i] != aeNew[i])
        {
            rkResources.RequestImageResource(aeNew[i]);
            const ImageResource_t eOld = *apeHeld[i];
            *apeHeld[i] = aeNew[i];
            rkResources.FreeImageResource(eOld);
        }
    }
    InvalidateArea();
}

void CGUIProgressBar::StopActivity()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // Tolerates a missing timer, so destruction works without one.
    if (rkManager.HasTimer())
    {
        rkManager.GetTimer().RemoveAnimationCallback(this);
    }
}

void CGUIProgressBar::SetTypeOfProgressBar(ProgressBarType_t eType)
{
    // Stopping first means a repeated call never leaves two callbacks registered. An activity bar
    // restarts forwards and is animated only with a non-zero interval; other types stay without a
    // callback.
    StopActivity();
    m_eProgressBarType = eType;
    if (m_eProgressBarType == PBT_PROGRESSBAR_TYPE_ACTIVITY)
    {
        m_bLoopDirection = true;
        if (m_uiAnimationInterval != 0)
        {
            CGUIComponentManager::GetInstance().GetTimer().AddAnimationCallback(m_uiAnimationInterval, this);
        }
    }
}

void CGUIProgressBar::SetVertical(bool bVertical)
{
    m_eStyle = bVertical ? CGUICommonEnums::OR_VERTICAL : CGUICommonEnums::OR_HORIZONTAL;
    InvalidateArea();
}

void CGUIProgressBar::SetBarRect(const CGUIRect& kRect)
{
    m_vBarX = kRect.GetX1();
    m_vBarY = kRect.GetY1();
    m_vBarWidth = kRect.GetWidth();
    m_vBarHeight = kRect.GetHeight();
    InvalidateArea();
}

void CGUIProgressBar::SetBarXPos(const Zov_Value& vX)
{
    m_vBarX = vX;
    InvalidateArea();
}

void CGUIProgressBar::SetBarYPos(const Zov_Value& vY)
{
    m_vBarY = vY;
    InvalidateArea();
}

void CGUIProgressBar::SetBarWidth(const Zov_Value& vWidth)
{
    m_vBarWidth = vWidth;
    InvalidateArea();
}

void CGUIProgressBar::SetBarHeight(const Zov_Value& vHeight)
{
    m_vBarHeight = vHeight;
    InvalidateArea();
}

void CGUIProgressBar::SetFullRangeSize(const Zov_Value& vSize)
{
    // Clamps to 0 ... the object's extent along the orientation: with width 200, a size of 250
    // gives a bar width of 200, and -5 or NaN gives 0.
    const Zov_Value vLimit = IsVertical() ? m_vHeight : m_vWidth;
    Zov_Value vLength = vSize > 0.0f ? vSize : 0.0f;
    if (vLength > vLimit)
    {
        vLength = vLimit;
    }
    (IsVertical() ? m_vBarHeight : m_vBarWidth) = vLength;
    InvalidateArea();
}

Zov_Value CGUIProgressBar::GetFullRangeSize() const
{
    return IsVertical() ? m_vBarHeight : m_vBarWidth;
}

void CGUIProgressBar::SetWidth(const float& vWidth)
{
    // Must run before the base setter changes m_vWidth: with width 200 and bar width 180, a new
    // width of 300 gives a bar width of 280.
    m_vBarWidth += vWidth - m_vWidth;
    CGUIAbstractBar::SetWidth(vWidth);
}

void CGUIProgressBar::SetHeight(const float& vHeight)
{
    m_vBarHeight += vHeight - m_vHeight;
    CGUIAbstractBar::SetHeight(vHeight);
}

// --- value ------------------------------------------------------------------------------------

bool CGUIProgressBar::IncrementValue(bool bInc)
{
    // Computed in 64 bits so that a step past an int limit does not overflow before ClampToInt.
    const int64_t llStep = m_kRange.GetStepSize();
    int64_t llNext = static_cast<int64_t>(m_kRange.GetValue()) + (bInc ? llStep : -llStep);
    const int64_t llMin = m_kRange.GetMinValue();
    const int64_t llMax = m_kRange.GetMaxValue();
    // Only activity bars wrap or turn; a normal bar passes the stepped value on unchanged.
    if (m_eProgressBarType == PBT_PROGRESSBAR_TYPE_ACTIVITY)
    {
        // Limits reached or passed: a step that does not divide the span
        // must wrap as well, or the value would stay at the last step.
        switch (m_eLoopMode)
        {
        case LM_LOOP_MODE:
            // With range 0 to 100 and step 30, the value 90 steps to 120 and wraps to 0; reaching
            // the maximum exactly also wraps.
            if (llNext >= llMax)
            {
                llNext = llMin;
            }
            else if (llNext <= llMin)
            {
                llNext = llMax;
            }
            break;
        case LM_REVERTLOOP_MODE:
            // Only the direction flips; this step itself is passed on unchanged, and the following
            // calls move the other way.
            if (llNext >= llMax || llNext <= llMin)
            {
                m_bLoopDirection = !m_bLoopDirection;
            }
            break;
        case LM_FILL_UP:
        case LM_FILL_UP_TILE:
            // Unlike the loop mode the maximum itself is shown: with step 50 the values run 0, 50,
            // 100, then 150 wraps to 0.
            if (llNext > llMax)
            {
                llNext = llMin;
            }
            else if (llNext < llMin)
            {
                llNext = llMax;
            }
            break;
        default:
            break;
        }
    }
    SetValue(CGUIValue(ClampToInt(llNext)));
    // Always true, whether or not the value changed.
    return true;
}

bool CGUIProgressBar::Increase()
{
    // Steps in the current loop direction, which LM_REVERTLOOP_MODE flips at the limits.
    return IncrementValue(m_bLoopDirection);
}

bool CGUIProgressBar::Decrease()
{
    return IncrementValue(!m_bLoopDirection);
}

void CGUIProgressBar::DoAnimate(const float& vTimes)
{
    // An activity bar moves one step per timer call, whatever vTimes says; other types use the
    // base animation.
    if (m_eProgressBarType == PBT_PROGRESSBAR_TYPE_ACTIVITY)
    {
        Increase();
        return;
    }
    CGUIAbstractBar::DoAnimate(vTimes);
}

// --- drawing ----------------------------------------------------------------------------------

bool CGUIProgressBar::DoDraw()
{
    CGfxWrap& rkGfx = Gfx();
    const float vAX = GetAbsXPos();
    const float vAY = GetAbsYPos();
    const CGUIRect kArea(vAX, vAY, vAX + m_vWidthVisible, vAY + m_vHeightVisible);
    // The ends of the background keep their size, its middle stretches.
    if (IsVertical())
    {
        const unsigned int uiBorder = EndBorder(rkGfx.GetImgHeight(m_eImgBackground));
        rkGfx.BlitImgNinePatch(m_eImgBackground, kArea, uiBorder, uiBorder, 0, 0, 255);
    }
    else
    {
        const unsigned int uiBorder = EndBorder(rkGfx.GetImgWidth(m_eImgBackground));
        rkGfx.BlitImgNinePatch(m_eImgBackground, kArea, 0, 0, uiBorder, uiBorder, 255);
    }

    // The foreground is clipped to the intersection of the current clip and the bar rectangle; the
    // saved clip is restored afterwards so that later drawing is not cut.
    CGUIRect kSaved;
    rkGfx.GetCliprect(kSaved);
    CGUIRect kClip(kSaved);
    kClip.InterSect(CGUIRect(CGUIPoint(vAX + m_vBarX, vAY + m_vBarY), m_vBarWidth, m_vBarHeight));
    rkGfx.SetCliprect(kClip);
    const bool bFills = m_eLoopMode == LM_FILL_UP || m_eLoopMode == LM_FILL_UP_TILE;
    // The moving band is drawn only for an activity bar with a foreground image in a loop mode;
    // everything else shows the filled part.
    if (m_eImgForeground == DUMMY_IMAGE || m_eProgressBarType == PBT_PROGRESSBAR_TYPE_NORMAL ||
        (m_eProgressBarType == PBT_PROGRESSBAR_TYPE_ACTIVITY && bFills))
    {
        DrawTypeNormalBar();
    }
    else
    {
        DrawTypeActivityBar();
    }
    rkGfx.SetCliprect(kSaved);
    return true;
}

CGUIRect CGUIProgressBar::FilledRect() const
{
    // With bar width 200 and level 0.25 the filled part is 50 wide; with the base at the maximum
    // it starts 150 into the bar so that it ends at the bar's far end.
    const float vLevel = m_kRange.GetLevel();
    const bool bAtMaximum = m_kRange.GetBase() == CGUIRange::BASE_AT_MAXIMUM;
    const float vAX = GetAbsXPos();
    const float vAY = GetAbsYPos();
    if (m_eStyle == CGUICommonEnums::OR_HORIZONTAL)
    {
        const float vWidth = m_vBarWidth * vLevel;
        const float vX = vAX + m_vBarX + (bAtMaximum ? m_vBarWidth - vWidth : 0.0f);
        return CGUIRect(CGUIPoint(vX, vAY + m_vBarY), vWidth, m_vBarHeight);
    }
    if (m_eStyle == CGUICommonEnums::OR_VERTICAL)
    {
        // Grows downwards from the top for the base at the minimum.
        const float vHeight = m_vBarHeight * vLevel;
        const float vY = vAY + m_vBarY + (bAtMaximum ? m_vBarHeight - vHeight : 0.0f);
        return CGUIRect(CGUIPoint(vAX + m_vBarX, vY), m_vBarWidth, vHeight);
    }
    // An orientation that is neither horizontal nor vertical fills nothing.
    return CGUIRect(CGUIPoint(0.0f, 0.0f), 0.0f, 0.0f);
}

void CGUIProgressBar::DrawTypeNormalBar()
{
    CGfxWrap& rkGfx = Gfx();
    const CGUIRect kFilled = FilledRect();
    if (m_eImgForeground == DUMMY_IMAGE)
    {
        // Without a foreground image the filled part is a rectangle in the foreground colour.
        rkGfx.SetForegroundColor(GetForegroundColor());
        rkGfx.FilledRect(kFilled);
        return;
    }
    if (m_eLoopMode == LM_FILL_UP)
    {
        const unsigned int uiImgWidth = rkGfx.GetImgWidth(m_eImgForeground);
        const unsigned int uiImgHeight = rkGfx.GetImgHeight(m_eImgForeground);
        // With an image of 200 by 20, a bar of 180 by 20 and a fill 90.6 wide, 90 pixels are
        // copied, taken from x 110 of the image when the base is at the maximum.
        if (m_vBarWidth <= static_cast<float>(uiImgWidth) && m_vBarHeight <= static_cast<float>(uiImgHeight))
        {
            // The image is at least as large as the bar: the filled part of
            // it, unscaled, from the end the fill grows from.
            const unsigned int uiWidth = WholePixels(kFilled.GetWidth(), uiImgWidth);
            const unsigned int uiHeight = WholePixels(kFilled.GetHeight(), uiImgHeight);
            // A fill under one pixel in either direction draws nothing.
            if (uiWidth == 0 || uiHeight == 0)
            {
                return;
            }
            const bool bAtMaximum = m_kRange.GetBase() == CGUIRange::BASE_AT_MAXIMUM;
            rkGfx.BlitImgExt(m_eImgForeground, bAtMaximum ? uiImgWidth - uiWidth : 0,
                             bAtMaximum ? uiImgHeight - uiHeight : 0, uiWidth, uiHeight, kFilled.GetX1(),
                             kFilled.GetY1(), static_cast<float>(uiWidth), static_cast<float>(uiHeight), 255, 0.0f,
                             0.0f, 0.0f);
        }
        else
        {
            // A bar larger than the image stretches it over the filled part with the bar's
            // nine-patch borders.
            rkGfx.BlitImgNinePatch(m_eImgForeground, kFilled, m_kNinePatch, 255);
        }
        return;
    }
    if (m_eLoopMode == LM_FILL_UP_TILE)
    {
        DrawTiles(kFilled);
    }
}

void CGUIProgressBar::DrawTiles(const CGUIRect& kFilled)
{
    CGfxWrap& rkGfx = Gfx();
    const bool bVertical = IsVertical();
    const float vTile = static_cast<float>(bVertical ? rkGfx.GetImgHeight(m_eImgForeground)
                                                     : rkGfx.GetImgWidth(m_eImgForeground));
    // An image without length would never cover the fill.
    if (vTile <= 0.0f || !kFilled.IsComprehensive())
    {
        return;
    }
    CGUIRect kSaved;
    rkGfx.GetCliprect(kSaved);
    CGUIRect kClip(kSaved);
    kClip.InterSect(kFilled);
    // An empty intersection skips the copies, but the saved clip is still restored.
    if (kClip.IsComprehensive())
    {
        rkGfx.SetCliprect(kClip);
        // Copies at 0, one image length, two, ... up to the fill's length;
        // only those that reach into the clip are drawn, so a long bar of a
        // narrow image costs no more than its visible part. Counted in
        // whole copies: a float offset could stop growing.
        const double dStart = bVertical ? kFilled.GetY1() : kFilled.GetX1();
        const double dLength = bVertical ? kFilled.GetHeight() : kFilled.GetWidth();
        const double dClipStart = bVertical ? kClip.GetY1() : kClip.GetX1();
        const double dClipEnd = bVertical ? kClip.GetY2() : kClip.GetX2();
        const double dTile = vTile;
        // The first copy that reaches into the clip, the last that starts
        // before its end (and not beyond the fill's length).
        const double dFirst = std::max(0.0, std::floor((dClipStart - dStart) / dTile));
        // With a fill from x 100, 250 long, tiles 40 wide and a clip from 150 to 260, the first
        // copy is 1 and the last 3, so copies are drawn at 140, 180 and 220.
        const double dLast = std::min(std::floor(dLength / dTile), std::ceil((dClipEnd - dStart) / dTile) - 1.0);
        // A clip holds at most a screen's width of copies; the cap only
        // guards against numbers no screen has.
        const double dCount = std::min(dLast - dFirst + 1.0, 65536.0);
        // A clip that lies wholly before the fill gives a negative count, which draws nothing.
        const unsigned int uiCount = dCount > 0.0 ? static_cast<unsigned int>(dCount) : 0u;
        for (unsigned int i = 0; i < uiCount; ++i)
        {
            const float vOffset = static_cast<float>(dStart + (dFirst + i) * dTile);
            if (bVertical)
            {
                rkGfx.BlitImgExt(m_eImgForeground, kFilled.GetX1(), vOffset, kFilled.GetWidth(), vTile, true, 255);
            }
            else
            {
                rkGfx.BlitImgExt(m_eImgForeground, vOffset, kFilled.GetY1(), vTile, kFilled.GetHeight(), true, 255);
            }
        }
    }
    rkGfx.SetCliprect(kSaved);
}

void CGUIProgressBar::DrawTypeActivityBar()
{
    const float vLevel = m_kRange.GetLevel();
    const bool bAtMaximum = m_kRange.GetBase() == CGUIRange::BASE_AT_MAXIMUM;
    const float vAX = GetAbsXPos();
    const float vAY = GetAbsYPos();
    float vX1 = 0.0f, vY1 = 0.0f, vX2 = 0.0f, vY2 = 0.0f;
    if (m_eStyle == CGUICommonEnums::OR_HORIZONTAL)
    {
        // With bar width 200 and level 0.3 the copies start at 60 and -140 from the bar's start
        // and together cover -140 to 260; the bar clip keeps 0 to 200, with the band's seam at 60.
        const float vPos = m_vBarX + m_vBarWidth * (bAtMaximum ? 1.0f - vLevel : vLevel);
        vX1 = vAX + vPos;
        vX2 = vAX + vPos - m_vBarWidth;
        vY1 = vY2 = vAY + m_vBarY;
    }
    else if (m_eStyle == CGUICommonEnums::OR_VERTICAL)
    {
        // The vertical band is measured from the bottom for the base at the minimum, so it rises
        // as the value grows.
        const float vPos = m_vBarY + m_vBarHeight * (bAtMaximum ? vLevel : 1.0f - vLevel);
        vX1 = vX2 = vAX + m_vBarX;
        vY1 = vAY + vPos;
        vY2 = vAY + vPos - m_vBarHeight;
    }
    else
    {
        return;
    }
    // Two copies a full bar length apart show one continuous band.
    CGfxWrap& rkGfx = Gfx();
    // The size and both positions are rounded with the same rule, so the two copies stay a whole
    // bar length apart with no gap between them.
    const float vWidth = Rounded(m_vBarWidth);
    const float vHeight = Rounded(m_vBarHeight);
    rkGfx.BlitImgNinePatch(m_eImgForeground, CGUIRect(CGUIPoint(Rounded(vX1), Rounded(vY1)), vWidth, vHeight),
                           m_kNinePatch, 255);
    rkGfx.BlitImgNinePatch(m_eImgForeground, CGUIRect(CGUIPoint(Rounded(vX2), Rounded(vY2)), vWidth, vHeight),
                           m_kNinePatch, 255);
}

// --- streaming --------------------------------------------------------------------------------

void CGUIProgressBar::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The returned version selects the layout: from 6 on the base data come first, from 7 on the
    // orientation and the colour are stored; older streams keep the base last.
    const unsigned int uiVersion = ReadStreamingHeader(GUIPROGRESSBAR_CLASS_VERSION, GUIPROGRESSBAR_CLASS_MIN_VERSION);
    // Everything is read before the bar changes: a stream that fails
    // halfway leaves its image requests, its colour and its activity.
    CGUICommonEnums::Orientation_t eStyle = m_eStyle;
    float avBar[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    int iType = 0, iLoopMode = 0;
    ImageResource_t eBackground = DUMMY_IMAGE, eForeground = DUMMY_IMAGE;
    CGUINinePatch kNinePatch;
    // Streams older than 7 carry no colour, so the current one is set back unchanged.
    ColorValue_t kColor = GetColorProperty(INDEX_FOREGROUNDCOLOR);
    auto fnReadBar = [&]() {
        avBar[0] = rkReader.ReadFloat("BarX");
        avBar[1] = rkReader.ReadFloat("BarY");
        avBar[2] = rkReader.ReadFloat("BarWidth");
        avBar[3] = rkReader.ReadFloat("BarHeight");
        iType = rkReader.ReadInt("ProgressBarType");
        iLoopMode = rkReader.ReadInt("LoopMode");
        eBackground = rkReader.ReadImageID("ImageBackground");
        eForeground = rkReader.ReadImageID("ImageForeground");
        kNinePatch.ReadFromStream();
    };
    auto fnReadVertical = [&]() {
        eStyle = rkReader.ReadBool("DrawVertical") ? CGUICommonEnums::OR_VERTICAL : CGUICommonEnums::OR_HORIZONTAL;
    };
    if (uiVersion >= 6)
    {
        CGUIAbstractBar::ReadFromStream();
        rkReader.DeleteCommentTag(XMLTAG_PROGRESSBAR);
        if (uiVersion >= 7)
        {
            eStyle = static_cast<CGUICommonEnums::Orientation_t>(rkReader.ReadUInt("Orientation"));
        }
        fnReadBar();
        if (uiVersion >= 7)
        {
            kColor = rkReader.ReadColor("ForegroundColor");
        }
        else
        {
            fnReadVertical();
        }
        rkReader.DeleteCommentTag(Zov_String("/") + XMLTAG_PROGRESSBAR);
    }
    else
    {
        fnReadBar();
        fnReadVertical();
        CGUIAbstractBar::ReadFromStream();
    }

    // The colour first: a property the properties refuse throws before the
    // rest changes.
    SetColorProperty(INDEX_FOREGROUNDCOLOR, kColor);
    m_eStyle = eStyle;
    // Non-finite bar numbers from the stream become 0.
    m_vBarX = Finite(avBar[0]);
    m_vBarY = Finite(avBar[1]);
    m_vBarWidth = Finite(avBar[2]);
    m_vBarHeight = Finite(avBar[3]);
    m_eLoopMode = static_cast<LoopMode_t>(iLoopMode);
    m_kNinePatch = kNinePatch;
    // Images are swapped with the usual request before free; SetTypeOfProgressBar comes last so
    // that an activity type starts with the interval the base has just read.
    SetImages(eForeground, eBackground);
    SetTypeOfProgressBar(static_cast<ProgressBarType_t>(iType));
}

void CGUIProgressBar::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // Fields are written in the order of the reader's newest branch: base data, orientation, bar
    // rectangle, type, loop mode, images, nine-patch, then colour.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_PROGRESSBAR, GUIPROGRESSBAR_CLASS_VERSION);
    CGUIAbstractBar::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_PROGRESSBAR);
    rkWriter.WriteUInt(m_eStyle, "Orientation");
    rkWriter.WriteFloat(m_vBarX, "BarX");
    rkWriter.WriteFloat(m_vBarY, "BarY");
    rkWriter.WriteFloat(m_vBarWidth, "BarWidth");
    rkWriter.WriteFloat(m_vBarHeight, "BarHeight");
    rkWriter.WriteInt(m_eProgressBarType, "ProgressBarType");
    rkWriter.WriteInt(m_eLoopMode, "LoopMode");
    rkWriter.WriteImageID(m_eImgBackground, "ImageBackground");
    rkWriter.WriteImageID(m_eImgForeground, "ImageForeground");
    m_kNinePatch.WriteToStream();
    rkWriter.WriteColor(GetColorProperty(INDEX_FOREGROUNDCOLOR), "ForegroundColor");
    rkWriter.WriteCommentTag(Zov_String("/") + XMLTAG_PROGRESSBAR);
    WriteStreamingFooter(bWriteClassID);
}
