#ifndef GUI_TRANSITION_PUSH_H
#define GUI_TRANSITION_PUSH_H

#include "GUITransitionBase.h"

/// The destination pushes the source out: both move together by the
/// source's size (the root's without a source), the destination following
/// the source's edge from the side the mode names.
class CGUITransitionPush : public CGUITransitionBase
{
public:
    enum PushMode_t
    {
        FROM_LEFT = 0,
        FROM_RIGHT = 1,
        FROM_TOP = 2,
        FROM_BOTTOM = 3
    };

    CGUITransitionPush(const unsigned int& uiTransitionTime, const PushMode_t& eMode,
                       const CGUIEasing::EasingType_t& eEasingType, const bool& bAutoDelete);
    virtual ~CGUITransitionPush();

    virtual void InitTransition();
    virtual void EndTransition();
    virtual void UpdateTransition(float vProgress);

    PushMode_t GetMode() const { return m_eMode; }
    CGUIEasing::EasingType_t GetEasing() const { return m_eEasingType; }

private:
    PushMode_t m_eMode;
    float m_vSrcPosX;
    float m_vSrcPosY;
    CGUIEasing::EasingType_t m_eEasingType;
};

#endif // GUI_TRANSITION_PUSH_H
