#ifndef GUI_CENTER_FOCUS_CONTAINER_H
#define GUI_CENTER_FOCUS_CONTAINER_H

#include "GUICompositeObject.h"
#include "SafeGUIObjectPtr.h"

/// A composite that moves itself inside its parent so that the focused
/// descendant (the centre object) ends up with its centre on a fixed focus
/// point of the parent: a strip of items larger than the screen with the
/// current item kept in the middle.
///
/// The movement is a damped approach stepped by the timer every 30 ms: each
/// step covers 1 / max(1, inertia / periods) of the remaining distance per
/// axis, and the container snaps onto the exact position once the remainder
/// is at most 0.025 x inertia pixels on both axes. An inertia of 0 or less
/// leaves that axis alone. Dragging over the container does not move it:
/// every drag-sensitivity amount of pixels moves the focus one step the
/// other way (a drag to the left focuses the object to the right), and the
/// newly focused child is then centred.
///
/// Ownership: the centre object is a reference that reads null once the
/// object is destroyed; the container creates nothing. GUI thread only.
class CGUICenterFocusContainer : public CGUICompositeObject
{
public:
    static constexpr unsigned int GUICENTERFOCUSCONTAINER_CLASS_VERSION = 3;
    static constexpr unsigned int GUICENTERFOCUSCONTAINER_CLASS_MIN_VERSION = 2;
    /// Timer period of the approach in ms.
    static constexpr unsigned int ANIMATION_INTERVAL = 30;

    static constexpr const char* XMLTAG_CENTERFOCUSCONTAINER = "GUICenterFocusContainer";
    static constexpr const char* XMLTAG_CENTERONCHILDRENONLY = "CenterOnChildrenOnly";
    static constexpr const char* XMLTAG_INERTIAX = "InertiaX";
    static constexpr const char* XMLTAG_INERTIAY = "InertiaY";
    static constexpr const char* XMLTAG_CENTERX = "CenterX";
    static constexpr const char* XMLTAG_CENTERY = "CenterY";
    static constexpr const char* XMLTAG_VERTICALDRAGSENSITIVITY = "VerticalDragSensitivity";
    static constexpr const char* XMLTAG_HORIZONTALDRAGSENSITIVITY = "HorizontalDragSensitivity";

    /// Focus point 0, 0; registered with the timer.
    CGUICenterFocusContainer();
    /// Focus point (vCenterX, vCenterY), relative to the parent.
    CGUICenterFocusContainer(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                             const float& vHeight, const float& vCenterX, const float& vCenterY,
                             const ObjectHandle_t& eID);
    /// The other's settings; no centre object; registered with the timer.
    CGUICenterFocusContainer(const CGUICenterFocusContainer& rkOther);
    /// The composite part (the target's children go) and the other's
    /// settings; the centre object goes.
    CGUICenterFocusContainer& operator=(const CGUICenterFocusContainer& rkOther);
    ~CGUICenterFocusContainer() override;

    // --- CGUICompositeObject -----------------------------------------------------------
    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    /// Turns the drag into four-way focus moves; true when either sensitivity is set.
    bool DoDrag(const float& vDeltaX, const float& vDeltaY, const float& vAbsX, const float& vAbsY) override;
    /// Ends a drag (true); false when none was in progress.
    bool DoDragEnd(const float& vAbsX, const float& vAbsY) override;
    /// A focused descendant (with the immediate-children switch: a focused
    /// child) becomes the centre object.
    void GetFocus() override;
    /// One step of the approach.
    void DoAnimate(const float& vTimes) override;

    /// A descendant (or the container itself) to centre; anything else is ignored.
    void SetCenterObject(CGUIObject* pkObject);
    CGUIObject* GetCenterObject() const { return m_pkCenterObject.get(); }
    /// Puts the centre object on the focus point at once, on both axes.
    void JumpToCenterObject();
    /// The focus point relative to the parent; starts a new approach.
    void SetFocusCenter(float vCenterX, float vCenterY);
    float GetFocusCenterRelX() const { return m_vFocusCenterX; }
    float GetFocusCenterRelY() const { return m_vFocusCenterY; }
    /// The focus point in absolute coordinates (the parent's current
    /// position, 0 without parent, plus the focus point).
    float GetFocusCenterCurrentAbsX() const;
    float GetFocusCenterCurrentAbsY() const;
    void SetCenterOnImmediateChildrenOnly(bool bCenterOnImmediateChildrenOnly)
    {
        m_bCenterOnImmediateChildrenOnly = bCenterOnImmediateChildrenOnly;
    }
    bool GetCenterOnImmediateChildrenOnly() const { return m_bCenterOnImmediateChildrenOnly; }
    /// Horizontal, then vertical inertia; starts a new approach, so that an
    /// axis switched on moves at once.
    void SetInertia(float vInertiaX, float vInertiaY);
    float GetInertiaX() const { return m_vInertiaX; }
    float GetInertiaY() const { return m_vInertiaY; }
    /// Horizontal, then vertical drag distance per focus move (the order of
    /// SetInertia and SetFocusCenter); 0 switches that axis off. Takes effect
    /// with the next drag step.
    void SetDragSensitivity(unsigned int uiHorizontal, unsigned int uiVertical);
    unsigned int GetHorizontalDragSensitivity() const { return m_uiHorDragSensitivity; }
    unsigned int GetVerticalDragSensitivity() const { return m_uiVertDragSensitivity; }
    /// The drag distance not yet turned into focus moves.
    float GetTotalDragX() const { return m_vTotalDragX; }
    float GetTotalDragY() const { return m_vTotalDragY; }
    bool IsDragging() const { return m_bDragging; }

private:
    void Init();
    void CopySettings(const CGUICenterFocusContainer& rkOther);
    /// Removes and adds the timer registration: a fresh approach.
    void RenewTimer();
    void StopTimer();
    void StartDrag(float vAbsX, float vAbsY);

    CSafeGUIObjectPtr m_pkCenterObject;
    bool m_bCenterOnImmediateChildrenOnly = false;
    float m_vInertiaX = 15.0f;
    float m_vInertiaY = 15.0f;
    float m_vFocusCenterX = 0.0f;
    float m_vFocusCenterY = 0.0f;
    float m_vTotalDragX = 0.0f;
    float m_vTotalDragY = 0.0f;
    unsigned int m_uiVertDragSensitivity = 30;
    unsigned int m_uiHorDragSensitivity = 30;
    bool m_bStopFocusState = false;
    bool m_bDragging = false;
};

#endif // GUI_CENTER_FOCUS_CONTAINER_H
