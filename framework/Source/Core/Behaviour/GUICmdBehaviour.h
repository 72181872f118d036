#ifndef GUI_CMD_BEHAVIOUR_H
#define GUI_CMD_BEHAVIOUR_H

#include "GUIBehaviourDecorator.h"
#include "GUICommand.h"

/// What happened to the object, as the command behaviours name it. Stored in
/// one byte; streams carry it as a 32-bit integer.
enum BehaviourType_t : unsigned char
{
    BT_CLICK = 0,
    BT_LONG_CLICK = 1,
    BT_DOUBLE_CLICK = 2,
    BT_BUTTON_DOWN = 3,
    BT_BUTTON_UP = 4,
    BT_FOCUS_PREVIOUS = 5,
    BT_FOCUS_NEXT = 6,
    BT_DECREASE = 7,
    BT_INCREASE = 8,
    BT_DRAG = 9,
    BT_MOUSE_ENTER = 10,
    BT_MOUSE_LEAVE = 11,
    BT_MOUSE_MOVE = 12,
    BT_WHEEL_UP = 13,
    BT_WHEEL_DOWN = 14,
    BT_USER_EVENT = 15,
    BT_KEY_DOWN = 16,
    BT_KEY_UP = 17,
    BT_CHAR = 18,
    BT_GETFOCUS = 19,
    BT_LOSEFOCUS = 20,
    BT_DRAGEND = 21,
    BT_ONCREATE = 22,
    BT_ONDELETE = 23,
    BT_ONSHOW = 24,
    BT_ONHIDE = 25,
    BT_SCALE = 26,
    BT_ONDATAPOOL = 27,
    /// No type: matches no event.
    BT_DUMMY = 28
};

/// A behaviour type read from a stream: values outside the enumeration
/// become BT_DUMMY, so that a large number is never cut to a valid type.
BehaviourType_t BehaviourTypeFromStream(int iValue);

/// Base of the behaviours that turn the events of their object into
/// commands. Every hook names its event with one BehaviourType_t and hands
/// it to ExecuteCommand, then declines the event (returns false), so the
/// object and the other handlers still get it. Mouse moves and user events
/// are not passed on.
///
/// Commands are never run here: a due command is handed to the command
/// handler, which runs it in a later command phase.
class CGUICmdBehaviour : public CGUIBehaviourDecorator
{
public:
    virtual ~CGUICmdBehaviour();

    virtual bool DoClick(const float&, const float&) override;
    virtual bool DoLongClick(const float&, const float&) override;
    virtual bool DoDoubleClick(const float&, const float&) override;
    virtual bool DoButtonDown(const float&, const float&) override;
    virtual bool DoButtonUp(const float&, const float&) override;
    virtual bool DoDrag(const float&, const float&, const float&, const float&) override;
    virtual bool DoDragEnd(const float&, const float&) override;
    virtual bool DoMouseEnter(const float&, const float&) override;
    virtual bool DoMouseLeave(const float&, const float&) override;
    virtual bool FocusPrevious(CGUIObject*, const bool&) override;
    virtual bool FocusNext(CGUIObject*, const bool&) override;
    virtual void GetFocus() override;
    virtual void LoseFocus() override;
    virtual bool Decrease() override;
    virtual bool Increase() override;
    virtual bool DoKeyDown(const GUIKeyIdentifier_t&, const unsigned int&) override;
    virtual bool DoKeyUp(const GUIKeyIdentifier_t&, const unsigned int&) override;
    virtual bool DoChar(const unsigned int&, const GUIKeyIdentifier_t&, const unsigned int&) override;
    /// A negative delta is BT_WHEEL_UP, zero and above BT_WHEEL_DOWN.
    virtual bool DoScroll(const float&, const float&, const float& vDelta, const bool&) override;
    virtual bool DoScale(const float&) override;
    virtual void OnCreate() override;
    virtual void OnDelete() override;
    virtual void OnShow() override;
    virtual void OnHide() override;
    virtual void OnDataPool(const DataPoolResource_t&) override;

    /// Decides whether the event is one this behaviour reacts to and, if
    /// so, hands its command to the command handler.
    virtual void ExecuteCommand(const BehaviourType_t& eFromBehaviour) = 0;

protected:
    CGUICmdBehaviour();
    CGUICmdBehaviour(const CGUICmdBehaviour& rkOther);

    /// Queues the command with the command handler; nothing for null.
    static void Queue(const CGUICommandPtr& pkCommand);

private:
    CGUICmdBehaviour& operator=(const CGUICmdBehaviour&);
};

#endif // GUI_CMD_BEHAVIOUR_H
