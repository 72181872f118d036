#ifndef GUI_TOUCH_SCROLL_VIEW_H
#define GUI_TOUCH_SCROLL_VIEW_H

#include "GUICommonEnums.h"
#include "GUIEasing.h"
#include "GUIPoint.h"
#include "GUIScrollView.h"
#include "SafeGUIObjectPtr.h"

/// A scroll view driven by dragging: the content follows the finger along
/// the destination axis, coasts after a fast release with an eased
/// deceleration, bounces off (or stops at) the ends of the scroll range, and
/// snaps one child (the active object) so that its centre comes to rest at
/// the destination position. All movement goes through the scroll bars.
///
/// Ownership: as the scroll view; the active object is not owned and reads
/// null once destroyed. GUI thread only.
class CGUITouchScrollView : public CGUIScrollView
{
public:
    static constexpr unsigned int GUITOUCHSCROLLVIEW_CLASS_VERSION = 5;
    static constexpr unsigned int GUITOUCHSCROLLVIEW_CLASS_MIN_VERSION = 3;
    static constexpr const char* XMLTAG_TOUCHSCROLLVIEW = "GUITouchScrollView";
    static constexpr const char* XMLTAG_TARGETDIRECTION = "TargetDirection";
    static constexpr const char* XMLTAG_TARGETPOSITIONCENTER = "TargetPositionCenter";
    static constexpr const char* XMLTAG_ONLYDIRECTCHILDREN = "OnlyScrollToDirectChildren";
    static constexpr const char* XMLTAG_KINETICVERTICAL = "KineticScrollingVertical";
    static constexpr const char* XMLTAG_KINETICHORIZONTAL = "KineticScrollingHorizontal";
    static constexpr const char* XMLTAG_BOUNCEBACKFACTOR = "BounceBackFactor";
    static constexpr const char* XMLTAG_EASINGTYPE = "EasingType";
    static constexpr const char* XMLTAG_EASINGDURATION = "EasingDuration";
    /// A release later than this after the last drag step does not coast (ms).
    static constexpr unsigned int KINETIC_RELEASE_TIME = 200;
    /// Drag speeds are measured per this many ms (one animation step).
    static constexpr float SPEED_TIME_UNIT = 20.0f;
    /// Below this speed a run-out with a target turns into snapping.
    static constexpr float SNAP_SPEED = 3.0f;

    /// For factories: no children, enabled, inertia 3.
    CGUITouchScrollView();
    /// A scroll view with its parts, enabled, inertia 3.
    CGUITouchScrollView(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                        const float& vHeight, const ObjectHandle_t& eID);
    /// The scroll view's copy and the touch settings; no active object.
    CGUITouchScrollView(const CGUITouchScrollView& rkOther);
    CGUITouchScrollView& operator=(const CGUITouchScrollView& rkOther);
    virtual ~CGUITouchScrollView();

    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;
    /// A press stops any animation (true).
    virtual bool DoButtonDown(const float& vAbsX, const float& vAbsY) override;
    /// The content follows the drag along the destination axis.
    virtual bool DoDrag(const float& vDeltaX, const float& vDeltaY, const float& vAbsX, const float& vAbsY) override;
    /// Coasts, snaps or ends the drag.
    virtual bool DoDragEnd(const float& vAbsX, const float& vAbsY) override;
    /// With a target and the mouse: snaps the child closest to the point.
    virtual bool DoClick(const float& vAbsX, const float& vAbsY) override;
    /// Snaps the focused object with an animation.
    virtual void ScrollToFocussedObject() override;
    /// Snaps the object at once and focuses it.
    virtual void ScrollToObject(CGUIObject* pActiveObject) override;
    /// One step of the run-out or of the snapping.
    virtual void DoAnimate(const float& vTimes) override;
    /// Also ends the axis of the animation and focuses the active object.
    virtual void StopScrollingAnimation() override;
    /// Snaps the object with an animation.
    virtual void ScrollToObjectAnimated(CGUIObject* pActiveObject);

    /// The focussable descendant whose centre lies closest to the point along
    /// the destination axis; the earlier one on a tie; null for none.
    CGUIObject* FindClosestObjectToPosition(const CGUICompositeObject* pSearchInObject,
                                            const float& vAbsPosInXDirection,
                                            const float& vAbsPosInYDirection) const;
    /// The destination point on the screen (-1 on an axis that is not set).
    float GetAbsDestinationPosX() const;
    float GetAbsDestinationPosY() const;
    CGUIObject* GetActiveObject() const { return m_pActiveObject.get(); }

    void SetKineticScrolling(bool bVertical, bool bHorizontal)
    {
        m_bKineticScrollingVertical = bVertical;
        m_bKineticScrollingHorizontal = bHorizontal;
    }
    bool HasKineticScrollingVertical() const { return m_bKineticScrollingVertical; }
    bool HasKineticScrollingHorizontal() const { return m_bKineticScrollingHorizontal; }
    /// The axis of dragging and snapping, and the target position of the
    /// active object's centre from the view's left or top edge (not above 0:
    /// no target).
    void SetDestination(CGUICommonEnums::AxisAlignment_t eDirection, float vPosition)
    {
        m_eDestinationDirection = eDirection;
        m_vDestination = vPosition;
    }
    CGUICommonEnums::AxisAlignment_t GetDestinationDirection() const { return m_eDestinationDirection; }
    float GetDestinationPosition() const { return m_vDestination; }
    float GetBounceBackFactor() const { return m_vBounceBackFactor; }
    void SetBounceBackFactor(float vFactor) { m_vBounceBackFactor = vFactor; }
    bool ScrollsToImmediateChildrenOnly() const { return m_bScrollToImmediateChildrenOnly; }
    void SetScrollToImmediateChildrenOnly(bool bOnly) { m_bScrollToImmediateChildrenOnly = bOnly; }
    void SetActiveObjectDistanceFactor(float vFactor) { m_vActiveObjectDistanceFactor = vFactor; }
    /// The run-out's curve and its duration in ms (not above 0: no run-out).
    void SetEasing(CGUIEasing::EasingType_t eType, float vDuration)
    {
        m_eEasingType = eType;
        m_vEasingDuration = vDuration;
    }
    CGUIEasing::EasingType_t GetEasingType() const { return m_eEasingType; }
    float GetEasingDuration() const { return m_vEasingDuration; }
    /// The place among the container's children of the child that holds the
    /// active object; -1 without one.
    int GetElementIndexOfActiveObject() const;
    /// The axis of the running animation (AA_NONE when none runs).
    CGUICommonEnums::AxisAlignment_t GetScrollAnimationDirection() const { return m_eScrollAnimationDirection; }

protected:
    /// The object to snap: a descendant of the clipper (with the
    /// direct-children setting, the container's child that holds it); null
    /// without a target position.
    CGUIObject* GetValidScrollTarget(CGUIObject* pActiveObject);
    bool HasTargetPosition() const;
    bool HasTargetPositionInScrollDirection() const;
    bool HasTargetPositionInDragDirection() const;
    /// Distance of the object's centre from the point along the destination
    /// axis (the largest float for none).
    float CalcDistanceToObject(const CGUIObject* pkObject, const float& vAbsPosInXDirection,
                               const float& vAbsPosInYDirection) const;

    CSafeGUIObjectPtr m_pActiveObject;
    unsigned int m_uiLastDrag;
    CGUIPoint m_kDragStart;
    float m_vScrollSpeedX;
    float m_vScrollSpeedY;
    float m_vBounceBackFactor;
    float m_vDestination;
    CGUICommonEnums::AxisAlignment_t m_eDestinationDirection;
    bool m_bScrollToImmediateChildrenOnly;
    bool m_bKineticScrollingVertical;
    bool m_bKineticScrollingHorizontal;
    CGUICommonEnums::AxisAlignment_t m_eScrollAnimationDirection;
    CGUICommonEnums::AxisAlignment_t m_eCurrentDragDirection;
    float m_vActiveObjectDistanceFactor;
    unsigned int m_uiDragTimeStamp;
    float m_vStartScrollSpeedX;
    float m_vStartScrollSpeedY;
    CGUIEasing::EasingType_t m_eEasingType;
    float m_vEasingDuration;
    bool m_bDragActive;

private:
    /// The touch defaults of a new view.
    void InitTouch();
    void CopySettings(const CGUITouchScrollView& rkOther);
    bool HorizontalSet() const;
    bool VerticalSet() const;
    /// Closest candidate below the composite, with its distance.
    CGUIObject* FindClosest(const CGUICompositeObject* pkSearchIn, float vX, float vY, float& rvDistance) const;
};

#endif // GUI_TOUCH_SCROLL_VIEW_H
