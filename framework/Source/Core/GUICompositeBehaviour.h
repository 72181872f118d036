#ifndef GUI_COMPOSITE_BEHAVIOUR_H
#define GUI_COMPOSITE_BEHAVIOUR_H

#include "GUIBehaviourDecorator.h"
#include "Zov_TListDoubleLinked.h"

class CGUILifeWatch;

/// A behaviour decorator that lets one object carry several: it holds an
/// ordered list of decorators (which see the composite's object as their
/// associated object) and passes the input and focus events on to them in
/// order.
///
/// Most hooks stop at the first decorator that handles the event and return
/// its result; GetFocus, LoseFocus and Decrease reach every decorator
/// (Decrease returns the last one's result). DoScale, OnCreate, OnDelete,
/// OnShow, OnHide and OnDataPool are not passed on.
///
/// A decorator may destroy the composite (for example by deleting its
/// object) during any hook: every running walk, nested ones included, then
/// ends at once without touching the composite. Decorators may also remove
/// themselves or others while a walk runs.
///
/// Ownership: the composite owns its decorators; a held decorator has no
/// object. Removing a decorator, clearing the list and destroying the
/// composite delete them.
class CGUICompositeBehaviour : public CGUIBehaviourDecorator
{
public:
    static constexpr unsigned int COMPOSITE_BEHAVIOUR_CLASS_VERSION = 2;

    CGUICompositeBehaviour();
    /// Deletes every decorator it holds.
    virtual ~CGUICompositeBehaviour();

    virtual bool IsCompositeBehaviour() const override { return true; }
    /// A composite holding a clone of each decorator, in order.
    virtual CGUIBehaviourDecorator* Clone() const override;

    /// Ignores null and a decorator it holds already; otherwise adds it at
    /// the front or the end and makes itself the decorator's parent.
    void AddBehaviour(CGUIBehaviourDecorator* pkBehaviour, bool bAddAtFront);
    /// When held: removes it and clears its parent (which deletes a
    /// decorator that has no object).
    void RemoveBehaviour(CGUIBehaviourDecorator* pkBehaviour);
    /// Removes and deletes every decorator, front first.
    void RemoveAllBehaviours();
    /// Appends a clone of each of rkSource's decorators, in order.
    void CopyBehaviours(const CGUICompositeBehaviour& rkSource);
    /// RemoveAllBehaviours, then CopyBehaviours.
    CGUICompositeBehaviour& operator=(const CGUICompositeBehaviour& rkSource);

    bool HoldsBehaviour(const CGUIBehaviourDecorator* pkBehaviour) const;
    unsigned int GetNumberOfBehaviours() const { return m_kBehaviours.GetQuantity(); }
    /// The decorators in order (to look at; change them through the operations above).
    const Zov_TListDoubleLinked<CGUIBehaviourDecorator*>& GetBehaviours() const { return m_kBehaviours; }

    virtual bool DoClick(const float& vAbsX, const float& vAbsY) override;
    virtual bool DoLongClick(const float& vAbsX, const float& vAbsY) override;
    virtual bool DoDoubleClick(const float& vAbsX, const float& vAbsY) override;
    virtual bool DoButtonDown(const float& vAbsX, const float& vAbsY) override;
    virtual bool DoButtonUp(const float& vAbsX, const float& vAbsY) override;
    virtual bool DoDrag(const float& vDeltaX, const float& vDeltaY, const float& vAbsX, const float& vAbsY) override;
    virtual bool DoDragEnd(const float& vAbsX, const float& vAbsY) override;
    virtual bool DoMouseEnter(const float& vAbsX, const float& vAbsY) override;
    virtual bool DoMouseLeave(const float& vAbsX, const float& vAbsY) override;
    virtual bool DoMouseMove(const float& vAbsX, const float& vAbsY) override;
    virtual bool FocusPrevious(CGUIObject* pkReferenceObject, const bool& bSubtreeDone) override;
    virtual bool FocusNext(CGUIObject* pkReferenceObject, const bool& bSubtreeDone) override;
    virtual void GetFocus() override;
    virtual void LoseFocus() override;
    virtual bool Decrease() override;
    virtual bool Increase() override;
    virtual bool DoKeyDown(const GUIKeyIdentifier_t& eKey, const unsigned int& uiModifiers) override;
    virtual bool DoKeyUp(const GUIKeyIdentifier_t& eKey, const unsigned int& uiModifiers) override;
    virtual bool DoChar(const unsigned int& uiCharCode, const GUIKeyIdentifier_t& eKey,
                        const unsigned int& uiModifiers) override;
    virtual bool DoScroll(const float& vAbsX, const float& vAbsY, const float& vDelta,
                          const bool& bModifierActive) override;
    virtual bool DoUserEvent(CGUIEvent* pkEvent) override;

    /// "NumberOfBehaviours" and that many behaviour blocks (versions 1 and
    /// 2 alike); the decorators read replace the present ones. A stream that
    /// fails halfway keeps the present decorators.
    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;

private:
    CGUICompositeBehaviour(const CGUICompositeBehaviour&);

    /// Offers the call to each decorator in order; with bStopWhenHandled
    /// the walk ends at the first one that returns true. Returns the last
    /// result (false without decorators).
    template <class TCall>
    bool Forward(bool bStopWhenHandled, TCall fCall);

    Zov_TListDoubleLinked<CGUIBehaviourDecorator*> m_kBehaviours;
    /// The innermost running walk; each learns of the composite's destruction.
    CGUILifeWatch* m_pkWalks;
};

#endif // GUI_COMPOSITE_BEHAVIOUR_H
