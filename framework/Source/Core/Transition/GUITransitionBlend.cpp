/*
 * Implements the blend family's three hooks over the progress the base supplies. InitTransition
 * records the rectangles for shrink and zoom and decides whether snapshots are used. Outside the
 * simple modes it switches source and destination to snapshot drawing with a starting plane alpha;
 * the simple modes only set the destination's own alpha to 0. UpdateTransition maps the progress
 * through the easing to an alpha or a centred size and invalidates both objects on every step.
 * EndTransition turns snapshot drawing off and restores the recorded rectangles; m_bUseSnapShots,
 * fixed in InitTransition, tells ApplyAlpha which alpha to set.
 */
#include "GUITransitionBlend.h"

#include "GUIBitmapPlane.h"

namespace
{
/// Resizes the object to the size about the centre of kRect.
void PlaceCentred(CGUIObject& rkObject, const CGUIRect& kRect, float vWidth, float vHeight)
{
    rkObject.SetWidth(vWidth);
    rkObject.SetHeight(vHeight);
    // The offset keeps the centre of kRect: for X1 100, width 200 and vWidth 100 the object is
    // placed at 150 and spans 150 to 250, centred on 200 as before.
    rkObject.SetRelXPos(kRect.GetX1() + (kRect.GetWidth() - vWidth) * 0.5f);
    rkObject.SetRelYPos(kRect.GetY1() + (kRect.GetHeight() - vHeight) * 0.5f);
}

void SnapshotWithAlpha(CGUIObject& rkObject, unsigned char ubAlpha)
{
    // The snapshot is taken before snapshot drawing is switched on, and the alpha is set on its
    // plane rather than on the object.
    rkObject.CreateSnapshot(0);
    rkObject.EnableSnapshotDrawing();
    rkObject.GetBitmapPlane().SetAlphaValue(ubAlpha);
}
} // namespace

CGUITransitionBlend::CGUITransitionBlend(const unsigned int& uiTransitionTime, const BlendMode_t& eMode,
                                         const CGUIEasing::EasingType_t& eEasingType, const bool& bAutoDelete)
    : CGUITransitionBase(uiTransitionTime, bAutoDelete), m_eMode(eMode), m_eEasingType(eEasingType),
      m_bUseSnapShots(true)
{
}

CGUITransitionBlend::~CGUITransitionBlend()
{
    FinishBeforeDestruction();
}

void CGUITransitionBlend::InitTransition()
{
    CGUIObject* pkSource = GetSource();
    CGUIObject* pkDest = GetDest();
    // The rectangles are taken before any step changes them: every update sizes from them and
    // EndTransition puts them back.
    if (IsResizing())
    {
        if (pkSource != nullptr)
        {
            m_srcRect = pkSource->GetRelRect();
        }
        if (pkDest != nullptr)
        {
            m_destRect = pkDest->GetRelRect();
        }
    }
    // The simple modes never draw from snapshots, so ApplyAlpha sets the objects' own alpha for
    // them.
    if (m_eMode == BLEND_ONLY_SIMPLE || m_eMode == BLEND_FADE_SIMPLE)
    {
        m_bUseSnapShots = false;
    }
    if (m_bUseSnapShots)
    {
        if (pkSource != nullptr)
        {
            // The source plane starts at the object's current alpha until the first update sets
            // it.
            SnapshotWithAlpha(*pkSource, pkSource->GetAlpha());
        }
        if (pkDest != nullptr)
        {
            // Shrink and zoom change no alpha: the destination is seen
            // growing only when it is opaque from the start.
            SnapshotWithAlpha(*pkDest, IsResizing() ? 255 : 0);
        }
    }
    else if (pkDest != nullptr)
    {
        // Only the destination is hidden here; the source keeps its alpha until the first update
        // lowers it.
        pkDest->SetAlpha(0);
    }
}

void CGUITransitionBlend::ApplyAlpha(CGUIObject* pkObject, float vAlpha) const
{
    if (pkObject == nullptr)
    {
        return;
    }
    // Elastic and back curves overshoot: the alpha stops at its ends rather
    // than wrapping round to the other end.
    const float vClamped = vAlpha < 0.0f ? 0.0f : (vAlpha > 255.0f ? 255.0f : vAlpha);
    // Truncation, not rounding: 127.9 becomes 127.
    const unsigned char ubAlpha = static_cast<unsigned char>(static_cast<int>(vClamped));
    if (m_bUseSnapShots)
    {
        pkObject->GetBitmapPlane().SetAlphaValue(ubAlpha);
    }
    else
    {
        pkObject->SetAlpha(ubAlpha);
    }
}

void CGUITransitionBlend::UpdateTransition(float vProgress)
{
    switch (m_eMode)
    {
        case BLEND_ONLY:
        case BLEND_ONLY_SIMPLE:
            // With linear easing at progress 0.25 the source gets 191.25, shown as 191, and the
            // destination 63.75, shown as 63.
            ApplyAlpha(GetSource(), Ease(m_eEasingType, vProgress, 255.0f, -255.0f));
            ApplyAlpha(GetDest(), Ease(m_eEasingType, vProgress, 0.0f, 255.0f));
            break;
        case BLEND_FADE:
        case BLEND_FADE_SIMPLE:
        {
            // Each half of the time fades one object over half the duration. For 1000 ms, vHalf is
            // 500; at progress 0.7 vTime is 700, and the destination is eased at 200 of 500. An
            // odd time such as 1001 also gives 500.
            const float vHalf = static_cast<float>(m_uiTransitionTime >> 1);
            const float vTime = static_cast<float>(m_uiTransitionTime) * vProgress;
            if (vProgress < 0.5f)
            {
                ApplyAlpha(GetSource(), EaseOver(m_eEasingType, vTime, 255.0f, -255.0f, vHalf));
            }
            else
            {
                ApplyAlpha(GetDest(), EaseOver(m_eEasingType, vTime - vHalf, 0.0f, 255.0f, vHalf));
            }
            break;
        }
        case BLEND_AND_SHRINK:
        case BLEND_AND_ZOOM:
        {
            // Shrink takes the source from its width w down to 0; zoom takes it up to 2w. The
            // destination always grows from 0 to its recorded size, centred in its recorded
            // rectangle.
            const float vGrowth = m_eMode == BLEND_AND_SHRINK ? -1.0f : 1.0f;
            if (CGUIObject* pkSource = GetSource())
            {
                const float vWidth = m_srcRect.GetWidth();
                const float vHeight = m_srcRect.GetHeight();
                PlaceCentred(*pkSource, m_srcRect, Ease(m_eEasingType, vProgress, vWidth, vGrowth * vWidth),
                             Ease(m_eEasingType, vProgress, vHeight, vGrowth * vHeight));
            }
            if (CGUIObject* pkDest = GetDest())
            {
                PlaceCentred(*pkDest, m_destRect, Ease(m_eEasingType, vProgress, 0.0f, m_destRect.GetWidth()),
                             Ease(m_eEasingType, vProgress, 0.0f, m_destRect.GetHeight()));
            }
            break;
        }
    }
    // Both objects are invalidated after every step, whatever the mode, so that the new alpha or
    // geometry is drawn.
    if (CGUIObject* pkSource = GetSource())
    {
        pkSource->InvalidateArea();
    }
    if (CGUIObject* pkDest = GetDest())
    {
        pkDest->InvalidateArea();
    }
}

void CGUITransitionBlend::EndTransition()
{
    CGUIObject* pkSource = GetSource();
    CGUIObject* pkDest = GetDest();
    if (pkSource != nullptr)
    {
        // The rectangle is restored only in the resizing modes; the fades never moved the objects.
        pkSource->DisableSnapshotDrawing(true);
        if (IsResizing())
        {
            pkSource->SetRelRect(m_srcRect);
        }
        pkSource->InvalidateArea();
    }
    if (pkDest != nullptr)
    {
        pkDest->DisableSnapshotDrawing(true);
        if (IsResizing())
        {
            pkDest->SetRelRect(m_destRect);
        }
        pkDest->InvalidateArea();
    }
}
