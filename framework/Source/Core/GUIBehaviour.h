#ifndef GUI_BEHAVIOUR_H
#define GUI_BEHAVIOUR_H

#include "GUIStreamableObject.h"

class CGUIObject;
class CGUIEvent;

/// Key identifiers of input events. The enumerators come with the input
/// events; the behaviour interface only passes the type on, so it is
/// declared here with its fixed representation.
enum GUIKeyIdentifier_t : int;

/// The event interface of the framework.
///
/// Every GUI object and every behaviour decorator is a behaviour: the event
/// handler delivers input and focus changes by calling these operations, and
/// each returns whether it handled the event (true stops the offer). The
/// defaults handle nothing. Coordinates are absolute screen positions.
class CGUIBehaviour : public CGUIStreamableObject
{
public:
    static constexpr const char* XMLTAG_BEHAVIOURCLASSID = "BehaviourClassID";
    static constexpr const char* XMLTAG_BEHAVIOURCOUNT = "BehaviourCount";

    CGUIBehaviour() {}
    CGUIBehaviour(const CGUIBehaviour& rkOther) : CGUIStreamableObject(rkOther) {}
    CGUIBehaviour& operator=(const CGUIBehaviour& rkOther)
    {
        CGUIStreamableObject::operator=(rkOther);
        return *this;
    }
    virtual ~CGUIBehaviour() {}

    virtual bool DoClick(const float&, const float&) { return false; }
    virtual bool DoLongClick(const float&, const float&) { return false; }
    virtual bool DoDoubleClick(const float&, const float&) { return false; }
    virtual bool DoButtonDown(const float&, const float&) { return false; }
    virtual bool DoButtonUp(const float&, const float&) { return false; }
    /// vDeltaX, vDeltaY: movement since the last drag event.
    virtual bool DoDrag(const float& /*vDeltaX*/, const float& /*vDeltaY*/, const float& /*vAbsX*/,
                        const float& /*vAbsY*/)
    {
        return false;
    }
    virtual bool DoDragEnd(const float&, const float&) { return false; }
    virtual bool DoMouseEnter(const float&, const float&) { return false; }
    virtual bool DoMouseLeave(const float&, const float&) { return false; }
    virtual bool DoMouseMove(const float&, const float&) { return false; }
    virtual bool FocusPrevious(CGUIObject* /*pkReferenceObject*/, const bool& /*bSubtreeDone*/) { return false; }
    virtual bool FocusNext(CGUIObject* /*pkReferenceObject*/, const bool& /*bSubtreeDone*/) { return false; }
    virtual void GetFocus() {}
    virtual void LoseFocus() {}
    virtual bool Decrease() { return false; }
    virtual bool Increase() { return false; }
    virtual bool DoKeyDown(const GUIKeyIdentifier_t&, const unsigned int& /*uiModifiers*/) { return false; }
    virtual bool DoKeyUp(const GUIKeyIdentifier_t&, const unsigned int& /*uiModifiers*/) { return false; }
    virtual bool DoChar(const unsigned int& /*uiCharCode*/, const GUIKeyIdentifier_t&, const unsigned int&)
    {
        return false;
    }
    virtual bool DoScroll(const float&, const float&, const float& /*vDelta*/, const bool& /*bModifierActive*/)
    {
        return false;
    }
    virtual bool DoUserEvent(CGUIEvent*) { return false; }
    virtual bool DoScale(const float& /*vScale*/) { return false; }
    virtual void OnCreate() {}
    virtual void OnDelete() {}
    virtual void OnShow() {}
    virtual void OnHide() {}
    virtual void OnDataPool(const DataPoolResource_t&) {}
};

#endif // GUI_BEHAVIOUR_H
