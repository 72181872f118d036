#ifndef GUI_TRANSITION_ROTATION_H
#define GUI_TRANSITION_ROTATION_H

#include "GUITransitionBase.h"

/// The source turns away about the x or y axis to the half-way angle of 90
/// degrees, then the destination turns in from the other side; both are
/// drawn from snapshots on their rotated bitmap planes.
///
/// Without a source the first half shows nothing and the destination turns
/// in; without a destination the source is hidden past the half-way point.
/// The destination is shown at the end in every case.
class CGUITransitionRotation : public CGUITransitionBase
{
public:
    enum RotationMode_t
    {
        X_AXIS_CW = 0,
        X_AXIS_CCW = 1,
        Y_AXIS_CW = 2,
        Y_AXIS_CCW = 3
    };

    CGUITransitionRotation(const unsigned int& uiTransitionTime, const RotationMode_t& eMode,
                           const CGUIEasing::EasingType_t& eEasingType, const bool& bAutoDelete);
    virtual ~CGUITransitionRotation();

    virtual void InitTransition();
    virtual void EndTransition();
    virtual void UpdateTransition(float vProgress);

    RotationMode_t GetMode() const { return m_eMode; }
    CGUIEasing::EasingType_t GetEasing() const { return m_eEasingType; }
    /// The object turning now (null before the first step without a source).
    CGUIObject* GetRotatedObject() const { return m_pkRotatedObject.get(); }
    /// 0 while the source turns, 180 while the destination does.
    float GetRotationOffset() const { return m_vRotationOffset; }

private:
    RotationMode_t m_eMode;
    CGUIEasing::EasingType_t m_eEasingType;
    CSafeGUIObjectPtr m_pkRotatedObject;
    float m_vRotationOffset;
};

#endif // GUI_TRANSITION_ROTATION_H
