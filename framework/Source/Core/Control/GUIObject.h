#ifndef GUI_OBJECT_H
#define GUI_OBJECT_H

#include "GUIAnimatable.h"
#include "GUIBehaviour.h"
#include "GUILayouter.h"
#include "GUILifeWatch.h"
#include "GUIRect.h"

class CGUICompositeObject;
class CGUIBehaviourDecorator;
class CGUIBitmapPlane;
class CGUIObserver;
class CGUIValue;
class CDataPoolConnector;
class CDataPoolEntry;

/// ID of a bitmap plane in the graphics wrapper; 0 is the wrapper's dummy plane.
typedef unsigned int GUIBitmapPlaneID_t;

/// Base class of every element of the GUI tree.
///
/// Two geometries: the setters change the real geometry, the redraw phase
/// copies it into the visible geometry (UpdateInvalidation), which drawing
/// and hit testing use. Whoever changes geometry, visibility or looks calls
/// InvalidateArea() once: the old area is invalidated at once, the new one
/// in the next redraw.
///
/// Ownership: an object owns its behaviour decorator, its layouter and its
/// data-pool connector; its parent composite owns it. Objects are built and destroyed only while the
/// graphics wrapper is installed.
class CGUIObject : public CGUIBehaviour, public CGUIAnimatable
{
public:
    enum FourWayFocus_t
    {
        FOCUS_LEFT = 0,
        FOCUS_RIGHT = 1,
        FOCUS_UP = 2,
        FOCUS_DOWN = 3
    };

    static constexpr int GUI_OBJECT = -22;
    static constexpr unsigned int GUIOBJECT_CLASS_VERSION = 7;
    static constexpr unsigned int GUIOBJECT_CLASS_MINVERSION = 1;

    static constexpr const char* XMLTAG_CONTROLCLASSID = "ControlClassID";
    static constexpr const char* XMLTAG_UUID = "UUID";
    static constexpr const char* XMLTAG_XPOS = "XPos";
    static constexpr const char* XMLTAG_YPOS = "YPos";
    static constexpr const char* XMLTAG_WIDTH = "Width";
    static constexpr const char* XMLTAG_HEIGHT = "Height";
    static constexpr const char* XMLTAG_OBJECTID = "ObjectID";
    static constexpr const char* XMLTAG_FOCUSSABLE = "Focussable";
    static constexpr const char* XMLTAG_INVISIBLE = "Invisible";
    static constexpr const char* XMLTAG_GRAYEDOUT = "GrayedOut";
    static constexpr const char* XMLTAG_DISABLED = "Disabled";
    static constexpr const char* XMLTAG_CLICKTHROUGH = "ClickThrough";
    static constexpr const char* XMLTAG_ALPHA = "Alpha";
    static constexpr const char* XMLTAG_OVERRIDDENNEIGHBORS = "OverriddenNeighbors";
    static constexpr const char* XMLTAG_NEIGHBORRIGHT = "NeighborRight";
    static constexpr const char* XMLTAG_NEIGHBORLEFT = "NeighborLeft";
    static constexpr const char* XMLTAG_NEIGHBORTOP = "NeighborTop";
    static constexpr const char* XMLTAG_NEIGHBORBOTTOM = "NeighborBottom";

    /// Where the running focus traversal must stop, and the first object
    /// asked to take the focus in it (cleared by the root's initialisation).
    static const CGUIObject* ms_pkFocusTerminatingObj;
    static const CGUIObject* ms_pkFirstRequestedObj;

    /// Used by factories before streaming: empty rectangle at 0, 0, no
    /// parent, no ID; does not invalidate.
    CGUIObject();
    /// Joins pkParent (when given) and invalidates its area.
    CGUIObject(CGUICompositeObject* pkParent, const float& vXPos, const float& vYPos, const float& vWidth,
               const float& vHeight, const ObjectHandle_t& eID);
    CGUIObject(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID);
    /// Copies the object's own fields (geometry, ID, neighbours, flags,
    /// alpha); tree links, behaviour, layouter and bitmap plane are not
    /// shared: the copy has none of them.
    CGUIObject(const CGUIObject& rkOther);
    CGUIObject& operator=(const CGUIObject& rkOther);

    virtual ~CGUIObject();

    // --- streaming -------------------------------------------------------
    virtual void ReadFromStream();
    virtual void WriteToStream(bool bWriteClassID);

    // --- focus traversal -------------------------------------------------
    /// Called without a reference object (null, false) on the focussed
    /// object, moves the focus forwards (backwards) in the logical order of
    /// the tree; the traversal calls them with a reference object itself.
    /// True when some object took the focus.
    virtual bool FocusPrevious(CGUIObject* pkReferenceObject, const bool& bSubtreeDone);
    virtual bool FocusNext(CGUIObject* pkReferenceObject, const bool& bSubtreeDone);

    // --- geometry setters (real geometry; they do not invalidate) --------
    virtual void SetRelXPos(const float& vXPos);
    virtual void SetRelYPos(const float& vYPos);
    virtual void SetWidth(const float& vWidth);
    virtual void SetHeight(const float& vHeight);

    /// No change when already the parent; refused when this object is the
    /// new parent or one of its ancestors; null leaves the current parent.
    virtual void SetParent(CGUICompositeObject* pkParent);

    /// The object under the point (half-open visible rectangle), or null.
    virtual CGUIObject* FindObject(const float& vX, const float& vY);
    virtual bool FocusAny();
    /// Draws nothing; every control overrides it.
    virtual bool DoDraw();
    virtual bool DoDrawSnapshot();
    /// Asked of the focussed object when another wants the focus; true keeps it.
    virtual bool ClaimFocus();
    virtual void RefreshLayout(CGUILayouter::eMovedEdges_t eMovedEdges) const;
    virtual void SetGrayedOut(const bool& bGrayedOut);
    virtual void SetInvisible(const bool& bInvisible);
    virtual void SetDisabled(const bool& bDisabled);
    virtual void SetFocussable(const bool& bFocussable);
    virtual bool IsHighlightable() const;
    virtual bool IsCompositeObject() const { return false; }
    virtual void CreateSnapshot(unsigned int uiBackColor);
    virtual void EnableSnapshotDrawing();
    virtual void DisableSnapshotDrawing(bool bDeleteSnapshot);
    /// Publishes the value into the bound data-pool entries (cell 0, 0)
    /// when a connector exists; returns false. Controls override it to
    /// show the value.
    virtual bool SetValue(const CGUIValue& kValue);
    /// A delivered data-pool entry: tells the behaviour decorator, then
    /// SetValue of the cell (0, 0).
    virtual bool SetValue(CDataPoolEntry& rkEntry);
    /// Offers this object to the root's four-way search; always false.
    virtual bool FourWayNext(FourWayFocus_t eDirection);
    virtual bool CreateBitmapPlane();
    virtual void HandleDraw(const CGUIRect& kRect);
    /// The traversal enters this object going forwards (backwards).
    virtual bool FocusNextDown();
    virtual bool FocusPreviousDown();
    /// Whether this object lies in the direction's sector as seen from the
    /// focussed object (centres of the visible geometry; diagonals included
    /// as the four-way search defines them).
    bool IsInSector(FourWayFocus_t eDirection) const;

    // --- tree --------------------------------------------------------------
    /// For composites only: leave the old parent, store the new one, re-lay
    /// and invalidate.
    void SetParentInternal(CGUICompositeObject* pkParent);
    CGUICompositeObject* GetParent() const { return m_pkParentObject; }
    /// True when pkObject is a composite ancestor of this object.
    bool IsDescendantOf(const CGUIObject* pkObject) const;
    virtual CGUIObject* GetObjectByID(const ObjectHandle_t& eID, const bool& bOnlyVisible);
    void SetID(const ObjectHandle_t& eID) { m_eID = eID; }
    ObjectHandle_t GetID() const { return m_eID; }

    /// The connector binding this object to data-pool entries, created on
    /// first request.
    CDataPoolConnector* GetDataPoolConnector();
    bool DataPoolConnectorExists() const { return m_pkDataPoolConnector != nullptr; }
    void AddValueObserver(CGUIObserver* pkObserver);
    void RemoveValueObserver(CGUIObserver* pkObserver);
    void NotifyValueObservers(const CGUIValue& kValue, unsigned int uiX, unsigned int uiY);
    /// Completes the data pool's auto-registrations for this object's ID.
    void NotifyOfCreation();
    void SetUUID(const UUID_t& kUUID) { m_kUUID = kUUID; }
    const UUID_t& GetUUID() const { return m_kUUID; }

    // --- real geometry -------------------------------------------------------
    void SetRelRect(const CGUIRect& kRect);
    void SetRelXPosREdge(const float& vX) { SetRelXPos(vX - m_vWidth); }
    void SetRelYPosBEdge(const float& vY) { SetRelYPos(vY - m_vHeight); }
    void SetRelXPosCenter(const float& vX) { SetRelXPos(vX - m_vWidth * 0.5f); }
    void SetRelYPosCenter(const float& vY) { SetRelYPos(vY - m_vHeight * 0.5f); }
    CGUIRect GetRelRect() const { return CGUIRect(m_vXPosRel, m_vYPosRel, m_vXPosRel + m_vWidth, m_vYPosRel + m_vHeight); }
    float GetRelXPos() const { return m_vXPosRel; }
    float GetRelYPos() const { return m_vYPosRel; }
    float GetWidth() const { return m_vWidth; }
    float GetHeight() const { return m_vHeight; }
    float GetHalfWidth() const { return m_vWidth * 0.5f; }
    float GetHalfHeight() const { return m_vHeight * 0.5f; }
    float GetRelXPosREdge() const { return m_vXPosRel + m_vWidth; }
    float GetRelYPosBEdge() const { return m_vYPosRel + m_vHeight; }
    float GetRelXPosCenter() const { return m_vXPosRel + m_vWidth * 0.5f; }
    float GetRelYPosCenter() const { return m_vYPosRel + m_vHeight * 0.5f; }

    // --- visible absolute geometry (as drawn) --------------------------------
    float GetAbsXPos() const { return m_vXPosAbsParent + m_vXPosRelVisible; }
    float GetAbsYPos() const { return m_vYPosAbsParent + m_vYPosRelVisible; }
    float GetAbsXPosREdge() const { return GetAbsXPos() + m_vWidthVisible; }
    float GetAbsYPosBEdge() const { return GetAbsYPos() + m_vHeightVisible; }
    float GetAbsXPosCenter() const { return GetAbsXPos() + m_vWidthVisible * 0.5f; }
    float GetAbsYPosCenter() const { return GetAbsYPos() + m_vHeightVisible * 0.5f; }
    CGUIRect GetAbsRect() const
    {
        return CGUIRect(GetAbsXPos(), GetAbsYPos(), GetAbsXPosREdge(), GetAbsYPosBEdge());
    }
    float GetVisibleWidth() const { return m_vWidthVisible; }
    float GetVisibleHeight() const { return m_vHeightVisible; }
    float GetVisibleRelXPos() const { return m_vXPosRelVisible; }
    float GetVisibleRelYPos() const { return m_vYPosRelVisible; }

    // --- absolute geometry computed now from the real positions --------------
    float GetCurrentAbsXPos() const;
    float GetCurrentAbsYPos() const;
    float GetCurrentAbsXPosREdge() const { return GetCurrentAbsXPos() + m_vWidth; }
    float GetCurrentAbsYPosBEdge() const { return GetCurrentAbsYPos() + m_vHeight; }
    float GetCurrentAbsXPosCenter() const { return GetCurrentAbsXPos() + m_vWidth * 0.5f; }
    float GetCurrentAbsYPosCenter() const { return GetCurrentAbsYPos() + m_vHeight * 0.5f; }
    CGUIRect GetCurrentAbsRect() const;

    float GetDistanceRight() const;
    float GetDistanceBottom() const;

    // --- state flags ---------------------------------------------------------
    void SetStopFocus(const bool& bStopFocus) { m_bStopFocus = bStopFocus; }
    void SetClickThrough(const bool& bClickThrough) { m_bClickThrough = bClickThrough; }
    /// Stores the alpha (255 opaque) and invalidates.
    void SetAlpha(unsigned char ubAlpha);
    unsigned char GetAlpha() const { return m_ubAlpha; }
    bool IsGrayedOut() const { return m_bIsGrayedOut; }
    bool IsInvisible() const { return m_bIsInvisible; }
    bool IsDisabled() const { return m_bIsDisabled; }
    bool IsClickThrough() const { return m_bClickThrough; }
    bool IsStopFocus() const { return m_bStopFocus; }
    /// Not grayed out, invisible or disabled, no ancestor invisible, and
    /// within the modal dialog if one is open.
    bool IsClickable() const;
    bool IsDragable() const { return IsClickable(); }
    bool IsFocussable() const { return IsClickable() && m_bIsFocussable; }
    bool IsFocussed() const;
    bool IsHighlighted() const;
    bool IsPressed() const;
    bool IsDragged() const;

    // --- behaviour and layouter (owned) -------------------------------------
    /// A new decorator replaces and deletes the old one; null deletes it.
    void SetBehaviour(CGUIBehaviourDecorator* pkBehaviour);
    CGUIBehaviourDecorator* GetBehaviour() const { return m_pkBehaviour; }
    /// A new layouter replaces and deletes the old one and is taken from
    /// the object that held it; null deletes the current one.
    void SetLayouter(CGUILayouter* pkLayouter);
    CGUILayouter* GetLayouter() const { return m_pkLayouter; }

    // --- focus ---------------------------------------------------------------
    bool RequestFocus();
    void SetNeighborRightID(const ObjectHandle_t& eID) { m_eNeighborRightID = eID; }
    void SetNeighborLeftID(const ObjectHandle_t& eID) { m_eNeighborLeftID = eID; }
    void SetNeighborTopID(const ObjectHandle_t& eID) { m_eNeighborTopID = eID; }
    void SetNeighborBottomID(const ObjectHandle_t& eID) { m_eNeighborBottomID = eID; }
    void SetNeighborIDs(const ObjectHandle_t& eLeft, const ObjectHandle_t& eRight, const ObjectHandle_t& eTop,
                        const ObjectHandle_t& eBottom);
    ObjectHandle_t GetNeighborRightID() const { return m_eNeighborRightID; }
    ObjectHandle_t GetNeighborLeftID() const { return m_eNeighborLeftID; }
    ObjectHandle_t GetNeighborTopID() const { return m_eNeighborTopID; }
    ObjectHandle_t GetNeighborBottomID() const { return m_eNeighborBottomID; }

    // --- drawing -------------------------------------------------------------
    /// Invalidates the visible area now and marks the object, so that the
    /// next redraw also invalidates its new area.
    void InvalidateArea();
    /// Clips kRect to every ancestor; true when nothing is to be invalidated.
    bool CalculateInvalidatedRect(CGUIRect& kRect) const;
    /// Copies the real geometry into the visible geometry (start of every
    /// redraw) and invalidates the new area of a marked object.
    void UpdateInvalidation();
    GUIBitmapPlaneID_t GetBitmapID() const { return m_uiBitmapID; }
    CGUIBitmapPlane& GetBitmapPlane() const;
    bool IsDrawingSnapshot() const { return m_bDrawSnapshot; }
    /// Draws the object alone into the plane uiBitmapID at (vXPos, vYPos);
    /// the object's parent, position and flags and the wrapper's render
    /// target are restored on every exit.
    void RenderToBitmap(unsigned int uiBitmapID, float vXPos, float vYPos);

protected:
    /// The head of this object's life watches. Deletion while notifying: an
    /// observer, the data pool or a command that a member function notifies
    /// or runs may delete this object or its dialog. Such a function makes
    /// the notification its last step, or holds a watch and returns at once
    /// when the object went:
    ///     CGUILifeWatch kWatch(LifeWatch());
    ///     NotifyValueObservers(kValue, 0, 0);
    ///     if (kWatch.Gone()) return;
    /// A caller that goes on after such a function holds a watch as well.
    CGUILifeWatch*& LifeWatch() { return m_pkLifeWatch; }

    /// Outcome of offering the focus to an object during a traversal.
    enum FocusTry_t
    {
        FOCUS_TRY_LOOPED,  ///< back at the traversal's first candidate: it ends
        FOCUS_TRY_TAKEN,
        FOCUS_TRY_REFUSED
    };
    /// Loop guard, trace line (pcCaller, then the ID or the address) and
    /// RequestFocus; the object must not be focussed.
    FocusTry_t TryFocusInTraversal(const char* pcCaller, bool bByAddress);
    /// Start of a traversal on this object: clears the loop guard; true when
    /// this object has the focus, else false with the result in rbResult
    /// (the root's FocusAny when nothing is focussed, false with a trace
    /// line when another object is).
    bool StartFocusTraversal(const char* pcCaller, bool& rbResult);
    /// The first object from this one up (the root excluded) that has stop
    /// focus or is a cyclic composite; null when none.
    const CGUIObject* FindFocusTerminatingObject() const;
    /// The parent's FocusNext or FocusPrevious with this object as reference.
    bool ParentFocusStep(bool bForward);
    /// FocusNextDown or FocusPreviousDown of an object without children.
    bool FocusDownStep(bool bForward, bool bByAddress);

    /// Brings the visible geometry of this object (and of a composite's
    /// subtree) up to date; the composite overrides it.
    virtual void UpdateInvalidationTree() { UpdateInvalidation(); }

    UUID_t m_kUUID;
    float m_vXPosRel;
    float m_vYPosRel;
    float m_vWidth;
    float m_vHeight;
    CGUICompositeObject* m_pkParentObject;
    CGUIBehaviourDecorator* m_pkBehaviour;
    CGUILayouter* m_pkLayouter;
    CDataPoolConnector* m_pkDataPoolConnector;
    ObjectHandle_t m_eID;
    ObjectHandle_t m_eNeighborRightID;
    ObjectHandle_t m_eNeighborLeftID;
    ObjectHandle_t m_eNeighborBottomID;
    ObjectHandle_t m_eNeighborTopID;
    float m_vWidthVisible;
    float m_vHeightVisible;
    float m_vXPosRelVisible;
    float m_vYPosRelVisible;
    float m_vXPosAbsParent;
    float m_vYPosAbsParent;
    bool m_bStopFocus;
    bool m_bClickThrough;
    bool m_bIsFocussable;
    bool m_bIsGrayedOut;
    bool m_bIsInvisible;
    bool m_bIsDisabled;
    bool m_bMarkedForInvalidation;
    bool m_bDrawSnapshot;
    GUIBitmapPlaneID_t m_uiBitmapID;
    unsigned char m_ubAlpha;

private:
    friend class CGUILayouter;
    friend class CGUICompositeObject;

    CGUILifeWatch* m_pkLifeWatch;

    bool FocusStep(CGUIObject* pkReferenceObject, bool bForward);
    void Init(CGUICompositeObject* pkParent, const float& vXPos, const float& vYPos, const float& vWidth,
              const float& vHeight, const ObjectHandle_t& eID);
};

#endif // GUI_OBJECT_H
