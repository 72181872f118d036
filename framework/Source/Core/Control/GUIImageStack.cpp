/*
 * Runs a stack-of-images control: a list of requested images is paged forward or back by drags,
 * page keys or a value, and each page step is a timed transition that blends the image behind into
 * the front image. ShowNext and ShowPrevious start a transition through StartTransition, which
 * registers a timer callback. DoAnimate then moves the percentage each step until EndTransition
 * removes the callback, syncs the image control's own image and notifies the data pool. DoDraw
 * reads the same percentage to place, scale and fade both images. Streaming writes version 3 and
 * reads versions 0 to 3, replacing the list only at the end.
 */
#include "GUIImageStack.h"

#include <cmath>

#include "GUIAnimatedImage.h"
#include "GUIBehaviourDecorator.h"
#include "GUIComponentManager.h"
#include "GUICopyMembers.h"
#include "GUIEvent.h"
#include "GUIFactory.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITimer.h"
#include "GUIValue.h"
#include "GfxWrap.h"

namespace
{
// Gives null when the manager has no timer, so Init, DeInit and the stop paths skip the removal
// then; StartTransition, StartAnimation and DoKeyDown call GetTimer directly instead.
CGUITimer* ExistingTimer()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    return rkManager.HasTimer() ? &rkManager.GetTimer() : nullptr;
}

const float cvDefaultMaxScale = 1.0f;
const float cvDefaultMinScale = 0.15f;
const float cvDefaultStaticScale = 0.5f;

/// A scale read from a file: NaN and infinities give the default.
float FiniteOr(float vValue, float vDefault)
{
    // NaN, +inf and -inf all fall back to vDefault; any finite value, even negative or zero, is
    // kept.
    return std::isfinite(vValue) ? vValue : vDefault;
}
} // namespace

CGUIImageStack::CGUIImageStack()
    : CGUIImage(), m_eDirection(AD_NONE), m_vAnimationPercentage(0.0f), m_aImageIDs(), m_uiFrameDelay(0),
      m_uiVisibleImageIndex(0), m_vMaxScale(cvDefaultMaxScale), m_vMinScale(cvDefaultMinScale),
      m_vStaticScale(cvDefaultStaticScale), m_vDragStartY(0.0f), m_bInTransition(false)
{
    Init();
}

CGUIImageStack::CGUIImageStack(CGUICompositeObject* pkParent, const float& vX, const float& vY,
                               const float& vWidth, const float& vHeight, const unsigned int& uiFrameDelay,
                               const ObjectHandle_t& eID)
    : CGUIImage(pkParent, vX, vY, vWidth, vHeight, DUMMY_IMAGE, true, eID), m_eDirection(AD_NONE),
      m_vAnimationPercentage(0.0f), m_aImageIDs(), m_uiFrameDelay(uiFrameDelay), m_uiVisibleImageIndex(0),
      m_vMaxScale(cvDefaultMaxScale), m_vMinScale(cvDefaultMinScale), m_vStaticScale(cvDefaultStaticScale),
      m_vDragStartY(0.0f), m_bInTransition(false)
{
    Init();
}

CGUIImageStack::CGUIImageStack(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                               const unsigned int& uiFrameDelay, const ObjectHandle_t& eID)
    : CGUIImageStack(pkParent, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), uiFrameDelay, eID)
{
}

CGUIImageStack::CGUIImageStack(const CGUIImageStack& rkOther)
    : CGUIImage(rkOther), m_eDirection(rkOther.m_eDirection), m_vAnimationPercentage(0.0f), m_aImageIDs(),
      m_uiFrameDelay(rkOther.m_uiFrameDelay), m_uiVisibleImageIndex(rkOther.m_uiVisibleImageIndex),
      m_vMaxScale(rkOther.m_vMaxScale), m_vMinScale(rkOther.m_vMinScale), m_vStaticScale(rkOther.m_vStaticScale),
      m_vDragStartY(rkOther.m_vDragStartY), m_bInTransition(false)
{
    Init();
    // Init takes the object's focus settings back to a stack's.
    SetFocussable(rkOther.m_bIsFocussable);
    SetDisabled(rkOther.m_bIsDisabled);
    // Init emptied the list; the copy then requests each of the other stack's images for itself,
    // so both stacks free their own.
    CGUIAnimatedImage::ReplaceImageList(m_aImageIDs, rkOther.m_aImageIDs);
}

CGUIImageStack& CGUIImageStack::operator=(const CGUIImageStack& rkOther)
{
    if (this != &rkOther)
    {
        // The callback goes first so the timer cannot step this object while its list and settings
        // are being replaced.
        StopAnimation();
        m_bInTransition = false;
        CGUIImage::operator=(rkOther);
        CGUIAnimatedImage::ReplaceImageList(m_aImageIDs, rkOther.m_aImageIDs);
        m_vAnimationPercentage = 0.0f;
        // m_bInTransition and m_vAnimationPercentage are left out here and reset above, so the
        // assigned stack rests at percentage 0.
        CopyMembers(*this, rkOther, &CGUIImageStack::m_eDirection, &CGUIImageStack::m_uiFrameDelay,
                    &CGUIImageStack::m_uiVisibleImageIndex, &CGUIImageStack::m_vMaxScale, &CGUIImageStack::m_vMinScale,
                    &CGUIImageStack::m_vStaticScale, &CGUIImageStack::m_vDragStartY);
    }
    return *this;
}

CGUIImageStack::~CGUIImageStack()
{
    DeInit();
}

void CGUIImageStack::Init()
{
    // The list is only emptied, not freed; each caller calls Init with an empty list.
    m_aImageIDs.SetQuantity(0, false);
    SetFocussable(true);
    SetDisabled(false);
    if (CGUITimer* pkTimer = ExistingTimer())
    {
        pkTimer->RemoveAnimationCallback(this);
    }
    m_bInTransition = false;
    SetXMLTag(XMLTAG_IMAGESTACK);
}

void CGUIImageStack::DeInit()
{
    if (CGUITimer* pkTimer = ExistingTimer())
    {
        pkTimer->RemoveAnimationCallback(this);
    }
    m_bInTransition = false;
    // Frees the list's requests; the image control's own image is freed by the base destructor.
    CGUIAnimatedImage::FreeImageList(m_aImageIDs);
}

// --- images -------------------------------------------------------------------------------------

ImageResource_t CGUIImageStack::GetImage(const unsigned int& uiIndex) const
{
    return CGUIAnimatedImage::ImageAt(m_aImageIDs, uiIndex);
}

void CGUIImageStack::SetImages(Zov_TArray<ImageResource_t>& aImages)
{
    CGUIAnimatedImage::ReplaceImageList(m_aImageIDs, aImages);
    // Re-applies the current index so an index beyond a shorter new list is folded into it and the
    // front image follows.
    SetAnimationIndex(m_uiVisibleImageIndex);
}

void CGUIImageStack::SetAnimationIndex(const unsigned int& uiIndex)
{
    CGUIAnimatedImage::ShowListIndex(*this, m_aImageIDs, m_uiVisibleImageIndex, uiIndex);
}

bool CGUIImageStack::SetValue(const CGUIValue& kValue)
{
    SetAnimationIndex(static_cast<unsigned int>(kValue.ToInt()));
    if (DataPoolConnectorExists())
    {
        NotifyValueObservers(kValue, 0, 0);
    }
    return true;
}

void CGUIImageStack::SetFrameDelay(const unsigned int& uiFrameDelay)
{
    StopAnimation();
    // StartAnimation adds the callback only during an unfinished transition, so outside one this
    // just stores the delay.
    m_uiFrameDelay = uiFrameDelay;
    StartAnimation();
}

// --- transitions --------------------------------------------------------------------------------

void CGUIImageStack::StartTransition(AnimationDirection eDirection, float vPercentage)
{
    m_eDirection = eDirection;
    m_vAnimationPercentage = vPercentage;
    m_bInTransition = true;
    // The percentage runs from here towards 0 (AD_IN) or 100 (AD_OUT) in DoAnimate.
    CGUIComponentManager::GetInstance().GetTimer().AddAnimationCallback(TRANSITION_INTERVAL, this);
}

void CGUIImageStack::ShowNext()
{
    if (m_aImageIDs.GetQuantity() < 2 || IsAnimating())
    {
        return;
    }
    // The index moves at the start, e.g. index 2 of 3 wraps to 0; DoDraw then shows the old front
    // as the image behind at full alpha, so paging starts from the same picture.
    m_uiVisibleImageIndex = (m_uiVisibleImageIndex + 1) % m_aImageIDs.GetQuantity();
    StartTransition(AD_IN, 100.0f);
}

void CGUIImageStack::ShowPrevious()
{
    if (m_aImageIDs.GetQuantity() < 2 || IsAnimating())
    {
        return;
    }
    // The index stays until DoAnimate ends the transition, so the current image stays the front
    // one while it grows and fades.
    StartTransition(AD_OUT, 0.0f);
}

void CGUIImageStack::EndTransition()
{
    m_bInTransition = false;
    m_vAnimationPercentage = 0.0f;
    if (CGUITimer* pkTimer = ExistingTimer())
    {
        pkTimer->RemoveAnimationCallback(this);
    }
    // With bFitToImage false the control keeps its size; SetImage does nothing if the front image
    // is already the held one.
    SetImage(GetImage(m_uiVisibleImageIndex), false);
}

void CGUIImageStack::StopAnimation()
{
    // Only the callback goes: a transition holds where it is, and
    // StartAnimation (as SetFrameDelay does) lets it run on to its end, with
    // its page step and notification. A new page step may start meanwhile.
    if (CGUITimer* pkTimer = ExistingTimer())
    {
        pkTimer->RemoveAnimationCallback(this);
    }
}

void CGUIImageStack::StartAnimation()
{
    // The timer serves transitions only: a callback without one would run
    // for ever and keep the stack from paging.
    if (m_bInTransition)
    {
        CGUIComponentManager::GetInstance().GetTimer().AddAnimationCallback(TRANSITION_INTERVAL, this);
    }
}

void CGUIImageStack::DoAnimate(const float& vTimes)
{
    if (!m_bInTransition)
    {
        // Nothing to run: the percentage stays.
        if (CGUITimer* pkTimer = ExistingTimer())
        {
            pkTimer->RemoveAnimationCallback(this);
        }
        return;
    }
    // A transition lasts the frame delay; a delay of 0 ends it at once.
    const float vStep = m_uiFrameDelay == 0
                            ? 100.0f
                            : vTimes * static_cast<float>(TRANSITION_INTERVAL) * 100.0f /
                                  static_cast<float>(m_uiFrameDelay);
    bool bEnded = false;
    if (m_eDirection == AD_IN)
    {
        m_vAnimationPercentage -= vStep;
        // Written as a negated comparison so a NaN percentage also ends the transition.
        bEnded = !(m_vAnimationPercentage > 0.0f);
    }
    else if (m_eDirection == AD_OUT)
    {
        m_vAnimationPercentage += vStep;
        bEnded = !(m_vAnimationPercentage < 100.0f);
        if (bEnded)
        {
            const unsigned int uiCount = m_aImageIDs.GetQuantity();
            // Steps back with wrap-around: index 0 of 3 becomes 2; a list of one keeps 0.
            if (m_uiVisibleImageIndex > 0)
            {
                --m_uiVisibleImageIndex;
            }
            else if (uiCount > 1)
            {
                m_uiVisibleImageIndex = uiCount - 1;
            }
        }
    }
    else
    {
        // AD_NONE has no motion, so a callback in that state ends at the first step.
        bEnded = true;
    }
    // The new page goes out last: an observer may delete the stack.
    InvalidateArea();
    if (bEnded)
    {
        EndTransition();
        if (DataPoolConnectorExists())
        {
            // The index sent is the one after the page step, as EndTransition left it.
            NotifyValueObservers(CGUIValue(m_uiVisibleImageIndex), 0, 0);
        }
    }
}

// --- events -------------------------------------------------------------------------------------

bool CGUIImageStack::DoButtonDown(const float&, const float& vAbsY)
{
    // Only Y is kept; horizontal motion never pages.
    m_vDragStartY = vAbsY;
    return true;
}

bool CGUIImageStack::DoDrag(const float&, const float&, const float&, const float& vAbsY)
{
    // With height 100 the threshold is 50: a drag from 300 up to 240 (60 up) pages forward, and
    // resetting the start to 240 means another 50 are needed for the next page.
    const float vHalf = m_vHeight * 0.5f;
    if (vAbsY - m_vDragStartY > vHalf)
    {
        m_vDragStartY = vAbsY;
        ShowPrevious();
    }
    else if (m_vDragStartY - vAbsY > vHalf)
    {
        m_vDragStartY = vAbsY;
        ShowNext();
    }
    return true;
}

bool CGUIImageStack::DoKeyDown(const GUIKeyIdentifier_t& eKey, const unsigned int&)
{
    // Checked before the key, so with fewer than two images every key, page keys included, is
    // passed on as unhandled.
    if (m_aImageIDs.GetQuantity() < 2)
    {
        return false;
    }
    if (eKey == GK_PAGEDOWN)
    {
        ShowPrevious();
    }
    else if (eKey == GK_PAGEUP)
    {
        ShowNext();
    }
    else
    {
        return false;
    }
    // The running transition steps afresh from now.
    CGUITimer& rkTimer = CGUIComponentManager::GetInstance().GetTimer();
    rkTimer.RemoveAnimationCallback(this);
    rkTimer.AddAnimationCallback(TRANSITION_INTERVAL, this);
    return true;
}

// --- drawing ------------------------------------------------------------------------------------

void CGUIImageStack::DrawScaled(const ImageResource_t& eImage, float vScale, float vOffset, unsigned char ubAlpha)
{
    if (ubAlpha == 0)
    {
        return;
    }
    const float vWidth = m_vWidth * vScale;
    const float vHeight = m_vHeight * vScale;
    // Centres the scaled image on the control: width 200 at scale 0.5 gives 100 wide, at X offset
    // 200/2 - 100/2 = 50.
    const float vX = GetAbsXPos() + m_vWidth * 0.5f - vWidth * 0.5f;
    // A positive vOffset moves the image down from the centred position.
    const float vY = GetAbsYPos() + m_vHeight * 0.5f - vHeight * 0.5f + vOffset;
    CGUIComponentManager::GetInstance().GetGfxWrap().BlitImgExt(eImage, vX, vY, vWidth, vHeight, true, ubAlpha);
}

bool CGUIImageStack::DoDraw()
{
    const unsigned int uiCount = m_aImageIDs.GetQuantity();
    if (uiCount == 0)
    {
        return false;
    }
    // An out-of-range index draws the first image; the image behind is the previous one with
    // wrap-around, e.g. front 0 of 3 puts 2 behind, and a list of one draws the same image twice.
    const unsigned int uiFront = m_uiVisibleImageIndex < uiCount ? m_uiVisibleImageIndex : 0;
    const unsigned int uiBack = uiFront > 0 ? uiFront - 1 : uiCount - 1;
    const float vPercentage = m_vAnimationPercentage;
    // Both images travel a quarter of the height across a transition.
    const float vQuarter = m_vHeight / 4.0f;
    // The behind image's alpha grows with the whole percent reached.
    const int iPercent = static_cast<int>(std::fmin(std::fmax(vPercentage, 0.0f), 100.0f));
    // At 50 percent the image behind gets 50*255/100 = 127 and the front 128, so the two alphas
    // always add up to 255; at rest (0) the image behind has alpha 0 and is skipped.
    const unsigned char ubBackAlpha = static_cast<unsigned char>(iPercent * 255 / 100);
    // With default scales at 50 percent the image behind is 0.15 + 0.35*0.5 = 0.325 scale and
    // lifted a quarter height times 0.5; at 100 it sits at the static scale with no offset.
    DrawScaled(m_aImageIDs[uiBack], m_vMinScale + (m_vStaticScale - m_vMinScale) * vPercentage / 100.0f,
               -(vQuarter - vPercentage * vQuarter / 100.0f), ubBackAlpha);
    // The front image goes from the static scale at 0 percent to the maximum scale, a quarter
    // height lower, at 100 percent.
    DrawScaled(m_aImageIDs[uiFront], m_vStaticScale + (m_vMaxScale - m_vStaticScale) * vPercentage / 100.0f,
               vPercentage * vQuarter / 100.0f, static_cast<unsigned char>(255 - ubBackAlpha));
    return true;
}

// --- streaming ----------------------------------------------------------------------------------

void CGUIImageStack::ReadScales(float& rvMax, float& rvMin, float& rvStatic) const
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The order max, min, static must match WriteToStream.
    rvMax = FiniteOr(rkReader.ReadFloat(XMLTAG_MAXSCALE), cvDefaultMaxScale);
    rvMin = FiniteOr(rkReader.ReadFloat(XMLTAG_MINSCALE), cvDefaultMinScale);
    rvStatic = FiniteOr(rkReader.ReadFloat(XMLTAG_STATICSCALE), cvDefaultStaticScale);
}

void CGUIImageStack::TakeOver(CGUIAnimatedImage& rkSource)
{
    SetRelXPos(rkSource.GetRelXPos());
    SetRelYPos(rkSource.GetRelYPos());
    SetWidth(rkSource.GetWidth());
    SetHeight(rkSource.GetHeight());
    SetID(rkSource.GetID());
    SetFocussable(rkSource.m_bIsFocussable);
    SetInvisible(rkSource.IsInvisible());
    SetGrayedOut(rkSource.IsGrayedOut());
    SetDisabled(rkSource.IsDisabled());
    SetClickThrough(rkSource.IsClickThrough());
    SetAlpha(rkSource.GetAlpha());
    // Both pass over: the source keeps neither, so each is deleted once.
    SetBehaviour(rkSource.GetBehaviour());
    SetLayouter(rkSource.GetLayouter());
}

void CGUIImageStack::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const unsigned int uiVersion = ReadStreamingHeader(GUIIMAGE_STACK_CLASS_VERSION, 0);
    // The images are taken over only once the whole control was read, so
    // that a stream that fails halfway changes no request count.
    Zov_TArray<ImageResource_t> aImages(m_aImageIDs);
    unsigned int uiVisible = m_uiVisibleImageIndex;
    float vMax = m_vMaxScale;
    float vMin = m_vMinScale;
    float vStatic = m_vStaticScale;
    unsigned int uiFrameDelay = m_uiFrameDelay;
    if (uiVersion >= 3)
    {
        // The read order here mirrors WriteToStream: object part, opening tag, images, frame
        // delay, scales, closing tag.
        CGUIObject::ReadFromStream();
        rkReader.DeleteCommentTag(XMLTAG_IMAGESTACK);
        CGUIAnimatedImage::ReadImageList(aImages, "CGUIImageStack");
        uiFrameDelay = static_cast<unsigned int>(rkReader.ReadInt(CGUIAnimatedImage::XMLTAG_FRAMEDELAY));
        // The visible index is not streamed, so a version 3 or 2 stream always shows the first
        // image.
        uiVisible = 0;
        ReadScales(vMax, vMin, vStatic);
        rkReader.DeleteCommentTag(Zov_String("/") + XMLTAG_IMAGESTACK);
    }
    else if (uiVersion == 2)
    {
        // Written as an animated image followed by the scales.
        CGUIAnimatedImage kOld;
        kOld.ReadFromStream();
        rkReader.DeleteCommentTag(XMLTAG_IMAGESTACK);
        // The IDs are copied as values here; ReplaceImageList below makes this stack's own
        // requests for them.
        aImages.SetQuantity(kOld.GetNumberOfImages(), false);
        for (unsigned int i = 0; i < aImages.GetQuantity(); ++i)
        {
            aImages[i] = kOld.GetImage(i);
        }
        uiVisible = 0;
        ReadScales(vMax, vMin, vStatic);
        rkReader.DeleteCommentTag(Zov_String("/") + XMLTAG_IMAGESTACK);
        TakeOver(kOld);
        uiFrameDelay = kOld.GetFrameDelay();
        // The stack is set to stretch blitting after the old object's attributes were taken over.
        SetStretchBlit(true);
    }
    else
    {
        // For versions 0 and 1 the scales come before the animated image's record, the reverse of
        // version 2.
        ReadScales(vMax, vMin, vStatic);
        // The animated image of these versions carried nothing the stack uses.
        CGUIAnimatedImage kDiscarded;
        kDiscarded.ReadFromStream();
    }
    CGUIAnimatedImage::ReplaceImageList(m_aImageIDs, aImages);
    // Folds the index into the list: an old index 5 with 3 images becomes 2, an empty list gives
    // 0.
    m_uiVisibleImageIndex = m_aImageIDs.GetQuantity() != 0 ? uiVisible % m_aImageIDs.GetQuantity() : 0;
    m_uiFrameDelay = uiFrameDelay;
    m_vMaxScale = vMax;
    m_vMinScale = vMin;
    m_vStaticScale = vStatic;
    m_vAnimationPercentage = 0.0f;
    m_bInTransition = false;
    // Keeps the image control's own image on the front image, with its own request.
    SetImage(GetImage(m_uiVisibleImageIndex), false);
    // Reading leaves no transition running, so no timer callback is left for this object.
    if (CGUITimer* pkTimer = ExistingTimer())
    {
        pkTimer->RemoveAnimationCallback(this);
    }
}

void CGUIImageStack::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // Always writes the version 3 layout; the visible index and any running transition are not
    // stored.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_IMAGE_STACK, GUIIMAGE_STACK_CLASS_VERSION);
    CGUIObject::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_IMAGESTACK);
    CGUIAnimatedImage::WriteImageList(m_aImageIDs);
    rkWriter.WriteInt(static_cast<int>(m_uiFrameDelay), CGUIAnimatedImage::XMLTAG_FRAMEDELAY);
    rkWriter.WriteFloat(m_vMaxScale, XMLTAG_MAXSCALE);
    rkWriter.WriteFloat(m_vMinScale, XMLTAG_MINSCALE);
    rkWriter.WriteFloat(m_vStaticScale, XMLTAG_STATICSCALE);
    rkWriter.WriteCommentTag(Zov_String("/") + XMLTAG_IMAGESTACK);
    WriteStreamingFooter(bWriteClassID);
}
