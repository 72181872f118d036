#include "GUITransitionPush.h"

namespace
{
/// Moves the object to the coordinate on the push's axis and invalidates it.
void MoveAlong(CGUIObject* pkObject, bool bHorizontal, float vPosition)
{
    if (pkObject == nullptr)
    {
        return;
    }
    if (bHorizontal)
    {
        pkObject->SetRelXPos(vPosition);
    }
    else
    {
        pkObject->SetRelYPos(vPosition);
    }
    pkObject->InvalidateArea();
}
} // namespace

CGUITransitionPush::CGUITransitionPush(const unsigned int& uiTransitionTime, const PushMode_t& eMode,
                                       const CGUIEasing::EasingType_t& eEasingType, const bool& bAutoDelete)
    : CGUITransitionBase(uiTransitionTime, bAutoDelete), m_eMode(eMode), m_vSrcPosX(0.0f), m_vSrcPosY(0.0f),
      m_eEasingType(eEasingType)
{
}

CGUITransitionPush::~CGUITransitionPush()
{
    FinishBeforeDestruction();
}

void CGUITransitionPush::InitTransition()
{
    // Without a source the destination is pushed in to its own place.
    const CGUIObject* pkReference = GetSource() != nullptr ? GetSource() : GetDest();
    if (pkReference != nullptr)
    {
        m_vSrcPosX = pkReference->GetRelXPos();
        m_vSrcPosY = pkReference->GetRelYPos();
    }
    if (CGUIObject* pkDest = GetDest())
    {
        pkDest->SetInvisible(true);
    }
}

void CGUITransitionPush::UpdateTransition(float vProgress)
{
    CGUIObject* pkSource = GetSource();
    CGUIObject* pkDest = GetDest();
    float vWidth = 0.0f;
    float vHeight = 0.0f;
    GetTravelSize(vWidth, vHeight);
    if (pkDest != nullptr)
    {
        pkDest->SetInvisible(false);
    }
    // The source moves by its size away from the side the destination
    // comes from; the destination follows at that distance.
    const bool bHorizontal = m_eMode == FROM_LEFT || m_eMode == FROM_RIGHT;
    const float vDirection = (m_eMode == FROM_LEFT || m_eMode == FROM_TOP) ? 1.0f : -1.0f;
    const float vChange = vDirection * (bHorizontal ? vWidth : vHeight);
    const float vSourcePos = Ease(m_eEasingType, vProgress, bHorizontal ? m_vSrcPosX : m_vSrcPosY, vChange);
    const float vDestPos = vSourcePos - vChange;
    MoveAlong(pkSource, bHorizontal, vSourcePos);
    MoveAlong(pkDest, bHorizontal, vDestPos);
}

void CGUITransitionPush::EndTransition()
{
    if (CGUIObject* pkSource = GetSource())
    {
        pkSource->SetRelXPos(m_vSrcPosX);
        pkSource->SetRelYPos(m_vSrcPosY);
    }
}
