#ifndef GUI_CAROUSEL_H
#define GUI_CAROUSEL_H

#include "GUICompositeObject.h"
#include "GUIRect.h"
#include "Zov_TListDoubleLinked.h"

class CGUIValue;

/// Children on a circle seen at an angle: every child gets an angular
/// position (its index times the degrees per child, plus the rotation), is
/// placed on an ellipse around the carousel's centre, scaled by a
/// perspective factor that grows towards the front, and stacked in drawing
/// order from back to front. The child at the front is the selected one and
/// the only focussable child.
///
/// The carousel turns by dragging (with a run-out after the release, timer
/// steps of 20 ms), by cursor keys, by value (data pool) and by code, always
/// easing towards the angle of the target child (timer steps of 40 ms). In
/// flow mode the angular step comes from a number of entries instead of the
/// number of children, the carousel does not wrap around its ends, and
/// children far from the selection are hidden.
///
/// Angles are in degrees; child i stands in front at rotation -(degrees per
/// child x i).
///
/// Ownership: the carousel owns its children like every composite and keeps
/// the unscaled geometry of each child while it is a child; a child that
/// leaves gets its unscaled size back. GUI thread only.
class CGUICarousel : public CGUICompositeObject
{
public:
    /// The unscaled geometry of one child: its relative rectangle when it
    /// was added. The size is kept as well: the corners' difference may
    /// miss it by a rounding step, and a file written and read again would
    /// drift.
    struct sSizeStorage
    {
        CGUIObject* pObj;
        CGUIRect kRect;
        float vWidth;
        float vHeight;
        bool operator==(const sSizeStorage& rkOther) const { return pObj == rkOther.pObj; }
        bool operator>(const sSizeStorage& rkOther) const { return pObj > rkOther.pObj; }
    };
    /// A child and its depth key during one arrangement.
    struct ZOrderEntry
    {
        CGUIObject* pkObject;
        float vScaleFactor;
    };

    static constexpr unsigned int GUICAROUSEL_CLASS_VERSION = 4;
    static constexpr unsigned int GUICAROUSEL_CLASS_MIN_VERSION = 2;
    /// Timer periods in ms: easing towards a child, and the run-out after a drag.
    static constexpr unsigned int EASING_INTERVAL = 40;
    static constexpr unsigned int RUNOUT_INTERVAL = 20;
    /// Degrees to radians as streamed files expect it.
    static constexpr float DEGREES_TO_RADIANS = 0.017453292f;

    static constexpr const char* XMLTAG_CAROUSEL = "GUICarousel";
    static constexpr const char* XMLTAG_SELECTEDITEMINDEX = "SelectedItemIndex";
    static constexpr const char* XMLTAG_ROTATEBYCURSORKEYS = "RotateByCursorKeys";
    static constexpr const char* XMLTAG_RADIUS = "Radius";
    static constexpr const char* XMLTAG_TILTANGLE = "TiltAngle";
    static constexpr const char* XMLTAG_NUMBEROFENTRIES = "NumberOfEntries";
    static constexpr const char* XMLTAG_FLOWMODE = "FlowMode";
    static constexpr const char* XMLTAG_PERSPECTIVEFACTOR = "PerspectiveFactor";
    static constexpr const char* XMLTAG_VERTICAL = "Vertical";

    /// For factories: radius 50, cursor keys off.
    CGUICarousel();
    /// Radius half the width, cursor keys on.
    CGUICarousel(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                 const float& vHeight, const ObjectHandle_t& eID);
    /// The other's settings and rotation, without children (and so without
    /// stored sizes).
    CGUICarousel(const CGUICarousel& rkOther);
    /// The composite part (the target's children go) and the other's
    /// settings and rotation.
    CGUICarousel& operator=(const CGUICarousel& rkOther);
    ~CGUICarousel() override;

    // --- CGUICompositeObject -----------------------------------------------------------
    void ReadFromStream() override;
    /// Writes the children with their unscaled sizes, then arranges them again.
    void WriteToStream(bool bWriteClassID) override;
    /// Turns by the horizontal (vertical) drag; the front child becomes selected.
    /// Nothing happens over a carousel without children (false).
    bool DoDrag(const float& vDeltaX, const float& vDeltaY, const float& vAbsX, const float& vAbsY) override;
    /// Starts the run-out.
    bool DoDragEnd(const float& vAbsX, const float& vAbsY) override;
    /// The previous (next) child is selected and the carousel turns to it;
    /// outside flow mode the selection wraps around. Return false.
    bool Decrease() override;
    bool Increase() override;
    /// Cursor keys, when enabled: left / up increase, right / down decrease
    /// (swapped by SetInvertInput).
    bool DoKeyDown(const GUIKeyIdentifier_t& eKeyID, const unsigned int& uiModifiers) override;
    void SetWidth(const float& vWidth) override;
    void SetHeight(const float& vHeight) override;
    bool IsHighlightable() const override { return false; }
    /// Turns to the child with the value's index (nothing for an invalid
    /// one) and hands the value on to the value observers. Returns true.
    bool SetValue(const CGUIValue& kValue) override;
    using CGUIObject::SetValue;
    /// Stores the child's unscaled geometry and arranges the children; the
    /// selected child stays in front.
    bool AddObject(CGUIObject* pkObject) override;
    /// The child gets its unscaled size back (its position stays). The
    /// selected child stays selected and in front; when it is the one that
    /// leaves, the child that moves into its place (the first child, when
    /// it was the last) is selected and comes to the front.
    void RemoveObject(CGUIObject* pkObject) override;
    /// One step of easing or of the run-out.
    void DoAnimate(const float& vTimes) override;

    // --- turning --------------------------------------------------------------------------
    /// Selects the child and eases the shorter way round to it.
    void RotateToObject(CGUIObject* pkObject);
    /// Selects the child and turns to it at once.
    void JumpToObject(CGUIObject* pkObject);
    /// The child at the selected index; null when there is none.
    CGUIObject* GetSelectedObject() const;
    int GetSelectedIndex() const { return m_iCarouselItemIndex; }
    float GetRotationAngle() const { return m_vRotationAngle; }
    float GetTargetAngle() const { return m_vTargetAngle; }

    // --- settings ----------------------------------------------------------------------------
    /// Degrees, clamped to 0 .. 180 (0: a circle seen from above; 90: seen
    /// from the side); arranges the children.
    void SetTiltAngle(float vTiltAngle);
    /// The tilt in degrees, as set and streamed.
    float GetTiltAngle() const;
    void SetRadius(float vRadius);
    float GetRadius() const { return m_vRadius; }
    /// Both take effect with the next arrangement.
    void EnableFlowMode(bool bEnable) { m_bFlowMode = bEnable; }
    bool IsFlowMode() const { return m_bFlowMode; }
    void SetPerspectiveFactor(float vFactor) { m_vPerspectiveFactor = vFactor; }
    float GetPerspectiveFactor() const { return m_vPerspectiveFactor; }
    /// Both arrange the children at once.
    void SetNumberOfFlowModeEntries(unsigned int uiEntries);
    unsigned int GetNumberOfFlowModeEntries() const { return m_uiNOFEntries; }
    void SetVertical(bool bVertical);
    bool IsVertical() const { return m_bVertical; }
    void SetRotateByCursorKeys(bool bRotate) { m_bRotateByCursorKeys = bRotate; }
    bool GetRotateByCursorKeys() const { return m_bRotateByCursorKeys; }
    /// Swaps the meaning of the cursor keys for every carousel.
    static void SetInvertInput(bool bInvert) { ms_bInvertInput = bInvert; }
    static bool GetInvertInput() { return ms_bInvertInput; }
    /// The unscaled size of the child stored at the position (adding
    /// order); false, and both left unchanged, beyond the stored entries.
    bool GetOriginalSize(unsigned int uiIndex, float& rvWidth, float& rvHeight) const;

protected:
    /// Places, scales and stacks the children for the current rotation.
    virtual void ArrangeChildren();
    /// 360 / number of children, or in flow mode 360 / number of entries; 0 when that is 0.
    float GetDegreesPerChild() const;
    /// Only the selected child is focussable.
    void EnforceFocusBehaviour();
    /// Makes the child selected, reports its index and gives it the focus.
    void SetSelectedObject(CGUIObject* pkObject);

private:
    void InitCarousel();
    void CopySettings(const CGUICarousel& rkOther);
    /// The stored entry of the child; null when there is none.
    const sSizeStorage* StoredSizeOf(const CGUIObject* pkObject) const;
    /// Every child that has a stored entry gets its unscaled size back.
    void RestoreOriginalSizes();
    /// The child drawn last: the front child.
    CGUIObject* FrontChild() const;
    /// Sets the target and moves the rotation by whole turns to at most
    /// half a turn from it, so that an easing takes the shorter way.
    void TurnTowards(float vTarget);
    /// After the children changed: the angle of the selected child follows
    /// the new degrees per child and index. At rest the carousel stands on
    /// it at once, an easing or a run-out goes on towards it, a drag keeps
    /// the pointer's rotation.
    void KeepSelectedInFront();
    /// Registers with the timer at the period when not registered yet.
    void StartTimer(unsigned int uiPeriod);
    void StopTimer();

    Zov_TListDoubleLinked<sSizeStorage> m_OriginalSizes;
    float m_vRotationAngle = 0.0f;
    float m_vTargetAngle = 0.0f;
    /// In radians; m_vTiltDegrees keeps the degrees as set, which the
    /// stream carries, so that a file reads back to the same bits.
    float m_vTiltAngle = 0.0f;
    float m_vTiltDegrees = 0.0f;
    int m_iCarouselItemIndex = 0;
    bool m_bRotateByCursorKeys = false;
    float m_vRadius = 50.0f;
    bool m_bDragging = false;
    float m_vPerspectiveFactor = 0.5f;
    bool m_bFlowMode = false;
    unsigned int m_uiNOFEntries = 0;
    bool m_bKineticAnimation = false;
    float m_vDragSpeed = 0.0f;
    bool m_bVertical = false;
    /// Set while every child goes at once: nothing is arranged meanwhile.
    bool m_bRemovingAll = false;

    static bool ms_bInvertInput;
};

#endif // GUI_CAROUSEL_H
