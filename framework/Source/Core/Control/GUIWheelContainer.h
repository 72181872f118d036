#ifndef GUI_WHEEL_CONTAINER_H
#define GUI_WHEEL_CONTAINER_H

#include "GUICommonEnums.h"
#include "GUICompositeObject.h"
#include "GUIEasing.h"
#include "GUINinePatch.h"
#include "GUIPoint.h"
#include "GUIStandardIDs.h"
#include "Zov_TListDoubleLinked.h"

class CGUIValue;

/// A row of children along one axis that the user swipes like the entries
/// of a wheel: the children (any objects, of any size) lie one after another
/// in child order, the current one with its leading edge (left or top) at
/// the snapping position. A drag moves the whole row; on release the row
/// snaps, with an eased animation stepped by the timer every 10 ms, to the
/// neighbouring child when the drag went past the swipe distance and back
/// otherwise. A cyclic row wraps around.
///
/// The index of the current child is the container's value: a data-pool
/// entry moves the row there, and the container reports the index to its
/// value observers when it changes during a drag or by code, and once when
/// a scrolling animation stops (not while it runs).
///
/// The position line: a position p puts the first child's leading edge at
/// p; larger positions move the row forward (right or down). A position is
/// also a triple (index, cycle, offset): child `index` of turn `cycle` has
/// its leading edge at `offset`; with T the sum of the children's sizes
/// along the axis and B the sizes before `index`, p = offset - B - cycle x T.
///
/// Ownership: the container owns its children like every composite and
/// holds one request on its background image. GUI thread only.
class CGUIWheelContainer : public CGUICompositeObject
{
public:
    typedef Zov_TIterator<CGUIObject*> Iterator;
    typedef Zov_TSafeIterator<CGUIObject*> SafeIterator;

    static constexpr unsigned int GUIWHEELCONTAINER_CLASS_VERSION = 2;
    static constexpr unsigned int GUIWHEELCONTAINER_CLASS_MIN_VERSION = 0;
    /// Timer period of the scrolling animation in ms.
    static constexpr unsigned int ANIMATION_INTERVAL = 10;

    static constexpr const char* XMLTAG_WHEELCONTAINER = "GUIWheelContainer";
    static constexpr const char* XMLTAG_ORIENTATION = "Orientation";
    static constexpr const char* XMLTAG_CYCLIC = "Cyclic";
    static constexpr const char* XMLTAG_SNAPPINGPOSITION = "SnappingPosition";
    static constexpr const char* XMLTAG_MINIMUMDRAGDISTANCE = "MinimumDragDistance";
    static constexpr const char* XMLTAG_SWIPEDISTANCE = "SwipeDistance";
    static constexpr const char* XMLTAG_CURRENTINDEX = "CurrentIndex";
    static constexpr const char* XMLTAG_CENTERCHILDREN = "CenterChildren";
    static constexpr const char* XMLTAG_BACKGROUNDIMAGEID = "BackgroundImageID";
    static constexpr const char* XMLTAG_EASINGTYPE = "EasingType";
    static constexpr const char* XMLTAG_EASINGDURATION = "EasingDuration";

    /// For factories: no children until the stream has been read.
    CGUIWheelContainer();
    CGUIWheelContainer(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                       const float& vHeight, const ObjectHandle_t& eID);
    /// A container with the other's settings and no children (see operator=).
    CGUIWheelContainer(const CGUIWheelContainer& rkOther);
    /// Copies the container's own settings and state (not the composite
    /// part, not the children); the current child becomes the one at the
    /// copied index. The background image is requested anew.
    CGUIWheelContainer& operator=(const CGUIWheelContainer& rkOther);
    ~CGUIWheelContainer() override;

    // --- CGUICompositeObject -----------------------------------------------------------
    /// The held background image is replaced only once the whole container
    /// was read; the streamed current child then rests at the snapping position.
    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool DoButtonDown(const float& vAbsX, const float& vAbsY) override;
    bool DoDrag(const float& vDeltaX, const float& vDeltaY, const float& vAbsX, const float& vAbsY) override;
    bool DoDragEnd(const float& vAbsX, const float& vAbsY) override;
    void SetWidth(const float& vWidth) override;
    void SetHeight(const float& vHeight) override;
    bool DoDraw() override;
    /// Ignored while the user drags the row (the container or one of its
    /// children is the dragged object); else scrolls animated to the child
    /// with the value's index. Returns true.
    bool SetValue(const CGUIValue& kValue) override;
    using CGUIObject::SetValue;
    bool AddObject(CGUIObject* pkObject) override;
    void RemoveObject(CGUIObject* pkObject) override;

    // --- the row ----------------------------------------------------------------------
    /// Rests the current child at the snapping position.
    virtual void AdaptWheel();
    /// Makes the child current and rests it at the snapping position at once.
    virtual void ScrollTo(unsigned int uiNodeIndex);
    /// Scrolls to the child with the eased animation (a cyclic row the
    /// shorter way round).
    virtual void ScrollToAnimated(unsigned int uiNodeIndex);
    virtual unsigned int GetCurrentIndex() const { return m_uiCurrentNodeIndex; }
    /// One step of the scrolling animation.
    void DoAnimate(const float& vTimes) override;
    /// Places every child from the current one on.
    virtual void AdjustNodesPosition();
    /// Takes the current child and its offset from the scroll position.
    virtual void AdjustCurrentScrollPosAndNode();
    virtual void SetCurrentNode(unsigned int uiNodeIndex);
    virtual unsigned int GetCurrentNode() const { return m_uiCurrentNodeIndex; }
    virtual SafeIterator GetCurrentNodeSafeIter() const { return m_kCurrentNodeSafeIter; }
    /// The child's position from the front; 0 for a null iterator, the
    /// number of children when the child is not in the list.
    virtual unsigned int GetNodeIndexFromIter(const Iterator& kNodeIter) const;
    /// Makes the child current and reports a changed index (not while the
    /// row scrolls); a child not in the list makes the first one current.
    virtual void SetCurrentNodeSafeIter(const SafeIterator& kNodeSafeIter);
    /// One child on; past the last the first, with rbWrapped set.
    virtual Iterator GetNextNodeCyclic(Iterator kIter, bool& rbWrapped) const;
    /// One child back; before the first the last.
    virtual Iterator GetPreviousNodeCyclic(Iterator kIter) const;
    /// The offset of the child the placement starts from, along the axis.
    virtual float GetCurrentScrollPosForCurrentDirection() const;
    virtual void SetCurrentScrollPosForCurrentDirection(float vCurrentScrollPos);
    virtual void StartScrollingAnimation();
    /// Ends the scrolling animation; when one was running, the index it
    /// left current is reported once.
    virtual void StopScrollingAnimation();

    /// Moves the row to the position.
    void SetScrollPosition(const float& vScrollPosition);
    float GetScrollPosition() const { return m_vScrollPos; }
    /// The triple of a position (see the class comment); without children
    /// (0, 0, position).
    void GetNodeIndexForPosition(const float& vOffset, int& riIndex, int& riCycle, float& rvScrollPos) const;
    /// The position of a triple, the inverse of GetNodeIndexForPosition.
    float GetPositionForNodeIndex(const int& iIndex, const int& iCycle, const float& vScrollPos) const;
    /// T: the sum of the children's sizes along the axis.
    float GetTotalSize() const;
    /// Whether the scrolling animation runs.
    bool IsScrolling() const { return IsAnimating(); }
    /// The scrolling animation's start and target (index, cycle, offset).
    void GetAnimationStart(int& riIndex, int& riCycle, float& rvOffset) const;
    void GetAnimationTarget(int& riIndex, int& riCycle, float& rvOffset) const;

    // --- settings ----------------------------------------------------------------------
    void SetCyclic(bool bCyclic);
    bool IsCyclic() const { return m_bCyclic; }
    void SetDirection(const CGUICommonEnums::Orientation_t& eDirection);
    CGUICommonEnums::Orientation_t GetDirection() const { return m_eDirection; }
    /// Where the current child's leading edge rests, relative to the container.
    void SetTargetSnappingPosition(const float& vPosition);
    float GetTargetSnappingPosition() const { return m_vTargetSnappingPos; }
    void SetCenterChildren(const bool& bCenterChildren);
    bool GetCenterChildren() const { return m_bCenterChildren; }
    /// The background image, drawn as a nine-patch under the children.
    void SetBGImage(const ImageResource_t& eImage);
    ImageResource_t GetBGImage() const { return m_eBGImage; }
    void SetNinePatch(const CGUINinePatch& kNinePatch);
    const CGUINinePatch& GetNinePatch() const { return m_kNinePatch; }
    void SetMinimumDragDistance(const float& vDistance) { m_vMinimumDragDistance = vDistance; }
    float GetMinimumDragDistance() const { return m_vMinimumDragDistance; }
    void SetSwipeDistance(const float& vDistance) { m_vSwipeDistance = vDistance; }
    float GetSwipeDistance() const { return m_vSwipeDistance; }
    /// Easing curve and duration in ms of the scrolling animation (the
    /// duration is kept within +-1e9 ms, and not a number counts as 0).
    void SetEasing(const CGUIEasing::EasingType_t& eType, const float& vEasingTime);
    void GetEasing(CGUIEasing::EasingType_t& reType, float& rvEasingTime) const;

protected:
    /// The size of the child along the axis.
    float SizeOf(const CGUIObject* pkChild) const;
    /// An iterator on the child at the index (null past the end).
    SafeIterator SafeIterAt(unsigned int uiIndex);
    /// Tells the value observers the current index.
    void ReportCurrentIndex();

private:
    void Init();
    /// The current child back on the first one; with bFreeImage the
    /// background image is given back as well.
    void DeInit(bool bFreeImage);
    bool IsHorizontal() const { return m_eDirection == CGUICommonEnums::OR_HORIZONTAL; }
    /// Takes the current child and its offset from the position; a
    /// non-cyclic row beyond its ends keeps its current child.
    void TakePosition(float vPosition);

    SafeIterator m_kCurrentNodeSafeIter;
    unsigned int m_uiCurrentNodeIndex = 0;
    float m_vCurrentScrollPosX = 0.0f;
    float m_vCurrentScrollPosY = 0.0f;
    float m_vTargetPos = 0.0f;
    int m_iAniStartNodeIndex = 0;
    int m_iAniStartNodeCycle = 0;
    float m_vAniStartScrollPos = 0.0f;
    int m_iAniTargetNodeIndex = 0;
    int m_iAniTargetNodeCycle = 0;
    float m_vAniTargetScrollPos = 0.0f;
    bool m_bCyclic = true;
    unsigned int m_uiDragTimeStamp = 0;
    unsigned int m_uiDragStarted = 0;
    CGUIPoint m_kDragStart;
    float m_vDistance = 0.0f;
    ImageResource_t m_eBGImage = DUMMY_IMAGE;
    CGUICommonEnums::Orientation_t m_eDirection = CGUICommonEnums::OR_VERTICAL;
    CGUIEasing::EasingType_t m_eEasingType = CGUIEasing::EASE_OUT_EXPO;
    float m_vEasingDuration = 1500.0f;
    CGUINinePatch m_kNinePatch;
    float m_vTargetSnappingPos = 0.0f;
    float m_vMinimumDragDistance = 10.0f;
    float m_vSwipeDistance = 20.0f;
    float m_vScrollPos = 0.0f;
    bool m_bCenterChildren = true;
    /// A drag step was taken since the last button-down: the release is a
    /// swipe rather than the end of a tap.
    bool m_bDraggedSincePress = false;
};

#endif // GUI_WHEEL_CONTAINER_H
