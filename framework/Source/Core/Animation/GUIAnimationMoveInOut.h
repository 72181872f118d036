#ifndef GUI_ANIMATION_MOVE_IN_OUT_H
#define GUI_ANIMATION_MOVE_IN_OUT_H

#include "GUIAnimation.h"

/// Slides one object out of its parent's area over one of its edges, or
/// back in from there to where it was.
///
/// Each start takes the object's present relative position as its home and
/// works out the position just outside the parent on the chosen side; the
/// steps move between the two along one curve per axis (an axis with
/// EASE_NONE stays). An animation that moves out hides its object whenever
/// it stops running and leaves it where the last step put it.
///
/// Records: 0 the x position, 1 the y position, for reference (home to
/// outside as of the last start); the steps use the members.
class CGUIAnimationMoveInOut : public CGUIAnimation
{
public:
    static constexpr unsigned int MOVEINOUT_ANIMATION_CLASS_VERSION = 3;
    static constexpr unsigned int MOVEINOUT_ANIMATION_CLASS_MIN_VERSION = 2;

    /// The edge the object leaves or enters by.
    enum MoveDirection_t : int
    {
        MOVE_TOP = 0,
        MOVE_BOTTOM = 1,
        MOVE_LEFT = 2,
        MOVE_RIGHT = 3
    };

    /// MOVE_BOTTOM, both easings EASE_NONE, moving in, positions 0.
    CGUIAnimationMoveInOut();

    bool IsMovingOut() const { return m_bMoveOut; }
    void SetMovingOut(bool bMoveOut) { m_bMoveOut = bMoveOut; }
    MoveDirection_t GetDirection() const { return m_eDirection; }
    void SetDirection(MoveDirection_t eDirection) { m_eDirection = eDirection; }
    CGUIEasing::EasingType_t GetEasingX() const { return m_eEasingX; }
    CGUIEasing::EasingType_t GetEasingY() const { return m_eEasingY; }
    void SetEasing(CGUIEasing::EasingType_t eEasingX, CGUIEasing::EasingType_t eEasingY);
    float GetOriginalXPos() const { return m_vOriginalXPos; }
    float GetOriginalYPos() const { return m_vOriginalYPos; }
    float GetOutOfScreenXPos() const { return m_vOutOfScreenX; }
    float GetOutOfScreenYPos() const { return m_vOutOfScreenY; }

    /// Takes the object's present position as home, works out the position
    /// outside the parent (an edge of a parent that is missing gives none:
    /// that axis stays home) and makes the object visible.
    virtual void InitAttributes() override;
    virtual void ApplyAnimation(unsigned int uiElapsedTime) override;
    /// Hides the object of an animation moving out when the status is not
    /// ANIMATION_RUNNING, then tells the observers.
    virtual void OnStatusChanged(AnimationStatus_t eStatus) override;

    /// Reading ends with InitAttributes: an object found at reading is made
    /// visible and its position taken as home.
    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;

private:
    void RebuildRecords();

    MoveDirection_t m_eDirection;
    float m_vOriginalXPos;
    float m_vOriginalYPos;
    CGUIEasing::EasingType_t m_eEasingX;
    CGUIEasing::EasingType_t m_eEasingY;
    float m_vOutOfScreenX;
    float m_vOutOfScreenY;
    bool m_bMoveOut;
};

#endif // GUI_ANIMATION_MOVE_IN_OUT_H
