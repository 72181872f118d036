#ifndef GUI_TRANSITION_ENTER_LEAVE_H
#define GUI_TRANSITION_ENTER_LEAVE_H

#include "GUITransitionBase.h"

/// One object slides: in the enter modes the destination comes in over the
/// source from a side, in the leave modes the source goes out to a side and
/// uncovers the destination. The distance is the source's size (the root's
/// without a source).
class CGUITransitionEnterLeave : public CGUITransitionBase
{
public:
    enum EnterLeaveMode_t
    {
        ENTER_FROM_LEFT = 0,
        ENTER_FROM_RIGHT = 1,
        ENTER_FROM_TOP = 2,
        ENTER_FROM_BOTTOM = 3,
        LEAVE_TO_LEFT = 4,
        LEAVE_TO_RIGHT = 5,
        LEAVE_TO_TOP = 6,
        LEAVE_TO_BOTTOM = 7
    };

    CGUITransitionEnterLeave(const unsigned int& uiTransitionTime, const EnterLeaveMode_t& eMode,
                             const CGUIEasing::EasingType_t& eEasingType, const bool& bAutoDelete);
    virtual ~CGUITransitionEnterLeave();

    virtual void InitTransition();
    virtual void EndTransition();
    virtual void UpdateTransition(float vProgress);

    EnterLeaveMode_t GetMode() const { return m_eMode; }
    CGUIEasing::EasingType_t GetEasing() const { return m_eEasingType; }

private:
    bool IsEnterMode() const { return m_eMode <= ENTER_FROM_BOTTOM; }

    EnterLeaveMode_t m_eMode;
    float m_vSrcPosX;
    float m_vSrcPosY;
    CGUIEasing::EasingType_t m_eEasingType;
};

#endif // GUI_TRANSITION_ENTER_LEAVE_H
