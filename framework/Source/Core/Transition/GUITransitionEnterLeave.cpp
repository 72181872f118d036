/*
 * Slides one object over or off the other along an axis, by the travel size from GetTravelSize.
 * InitTransition records the reference position from the source, or from the destination when
 * there is no source. It places the destination at that position, or one travel distance to the
 * side in the enter modes, and orders their drawing. Each UpdateTransition moves only the
 * destination in the enter modes, or only the source in the leave modes, starting from that
 * recorded position. EndTransition does nothing, so both objects stay where the last step left
 * them.
 */
#include "GUITransitionEnterLeave.h"

#include "GUICompositeObject.h"

CGUITransitionEnterLeave::CGUITransitionEnterLeave(const unsigned int& uiTransitionTime,
                                                   const EnterLeaveMode_t& eMode,
                                                   const CGUIEasing::EasingType_t& eEasingType,
                                                   const bool& bAutoDelete)
    : CGUITransitionBase(uiTransitionTime, bAutoDelete), m_eMode(eMode), m_vSrcPosX(0.0f), m_vSrcPosY(0.0f),
      m_eEasingType(eEasingType)
{
}

CGUITransitionEnterLeave::~CGUITransitionEnterLeave()
{
    FinishBeforeDestruction();
}

void CGUITransitionEnterLeave::InitTransition()
{
    CGUIObject* pkSource = GetSource();
    CGUIObject* pkDest = GetDest();
    // The same distance as every step uses, so that an entering destination
    // starts where the first step takes it from.
    float vWidth = 0.0f;
    float vHeight = 0.0f;
    GetTravelSize(vWidth, vHeight);
    // Without a source the destination comes to, or stays at, its own place.
    const CGUIObject* pkReference = pkSource != nullptr ? pkSource : pkDest;
    if (pkReference != nullptr)
    {
        m_vSrcPosX = pkReference->GetRelXPos();
        m_vSrcPosY = pkReference->GetRelYPos();
    }
    if (pkDest != nullptr)
    {
        float vX = m_vSrcPosX;
        float vY = m_vSrcPosY;
        // Example for ENTER_FROM_LEFT with the reference at x 100 and a width of 300: the
        // destination starts at -200. The leave modes take the default and put the destination
        // exactly under the source.
        switch (m_eMode)
        {
            case ENTER_FROM_LEFT: vX -= vWidth; break;
            case ENTER_FROM_RIGHT: vX += vWidth; break;
            case ENTER_FROM_TOP: vY -= vHeight; break;
            case ENTER_FROM_BOTTOM: vY += vHeight; break;
            default: break;
        }
        pkDest->SetRelXPos(vX);
        pkDest->SetRelYPos(vY);
    }
    // The moving object is drawn over the other one; both share the parent
    // the transition command gave them.
    if (pkSource != nullptr && pkDest != nullptr && pkSource->GetParent() != nullptr &&
        pkSource->GetParent() == pkDest->GetParent())
    {
        if (IsEnterMode())
        {
            pkSource->GetParent()->DrawOnTopOf(pkDest, pkSource);
        }
        else
        {
            pkSource->GetParent()->DrawOnTopOf(pkSource, pkDest);
        }
    }
}

void CGUITransitionEnterLeave::UpdateTransition(float vProgress)
{
    CGUIObject* pkMoved = IsEnterMode() ? GetDest() : GetSource();
    if (pkMoved == nullptr)
    {
        return;
    }
    float vWidth = 0.0f;
    float vHeight = 0.0f;
    GetTravelSize(vWidth, vHeight);
    const float x0 = m_vSrcPosX;
    const float y0 = m_vSrcPosY;
    // Invalidated before and after the move, so both the vacated area and the newly covered area
    // repaint.
    pkMoved->InvalidateArea();
    switch (m_eMode)
    {
        // Eases from x0 towards x0 + vWidth and subtracts vWidth. So, if Ease yields its start at
        // progress 0 and start plus change at 1, the destination runs from x0 - vWidth, where
        // InitTransition put it, to x0.
        case ENTER_FROM_LEFT: pkMoved->SetRelXPos(Ease(m_eEasingType, vProgress, x0, vWidth) - vWidth); break;
        case ENTER_FROM_RIGHT: pkMoved->SetRelXPos(Ease(m_eEasingType, vProgress, x0, -vWidth) + vWidth); break;
        case ENTER_FROM_TOP: pkMoved->SetRelYPos(Ease(m_eEasingType, vProgress, y0, vHeight) - vHeight); break;
        case ENTER_FROM_BOTTOM: pkMoved->SetRelYPos(Ease(m_eEasingType, vProgress, y0, -vHeight) + vHeight); break;
        // A leaving source runs from x0 to x0 - vWidth, uncovering the destination placed under
        // it.
        case LEAVE_TO_LEFT: pkMoved->SetRelXPos(Ease(m_eEasingType, vProgress, x0, -vWidth)); break;
        case LEAVE_TO_RIGHT: pkMoved->SetRelXPos(Ease(m_eEasingType, vProgress, x0, vWidth)); break;
        case LEAVE_TO_TOP: pkMoved->SetRelYPos(Ease(m_eEasingType, vProgress, y0, -vHeight)); break;
        case LEAVE_TO_BOTTOM: pkMoved->SetRelYPos(Ease(m_eEasingType, vProgress, y0, vHeight)); break;
    }
    pkMoved->InvalidateArea();
}

void CGUITransitionEnterLeave::EndTransition()
{
}
