/*
 * Forwards every event hook of a command behaviour to the subclass's ExecuteCommand, passing a
 * BehaviourType_t that names the event and dropping the event's own arguments. Each hook that has
 * a result returns false. The subclass decides from the type alone whether to act, and if so it
 * calls Queue, which passes a non-null command on to the handler named by GETCMDHDL.
 * BehaviourTypeFromStream turns a streamed integer back into a type.
 */
#include "GUICmdBehaviour.h"

#include "GUICommandHandler.h"

// The range check runs on the full int before the cast. A straight cast of 261 to the one-byte
// enum would give 5, BT_FOCUS_PREVIOUS. Here 261, like -1 or 29, yields BT_DUMMY, while 5 itself
// passes through unchanged.
BehaviourType_t BehaviourTypeFromStream(int iValue)
{
    if (iValue < BT_CLICK || iValue > BT_DUMMY)
    {
        return BT_DUMMY;
    }
    return static_cast<BehaviourType_t>(iValue);
}

// The decorator base gets nullptr; the class has no fields of its own.
CGUICmdBehaviour::CGUICmdBehaviour() : CGUIBehaviourDecorator(nullptr)
{
}

CGUICmdBehaviour::CGUICmdBehaviour(const CGUICmdBehaviour& rkOther) : CGUIBehaviourDecorator(rkOther)
{
}

CGUICmdBehaviour::~CGUICmdBehaviour()
{
}

void CGUICmdBehaviour::Queue(const CGUICommandPtr& pkCommand)
{
    if (pkCommand)
    {
        GETCMDHDL.Execute(pkCommand);
    }
}

// Every hook ignores its arguments, so the command chosen depends only on the event type passed to
// ExecuteCommand.
bool CGUICmdBehaviour::DoClick(const float&, const float&)
{
    ExecuteCommand(BT_CLICK);
    return false;
}

bool CGUICmdBehaviour::DoLongClick(const float&, const float&)
{
    ExecuteCommand(BT_LONG_CLICK);
    return false;
}

bool CGUICmdBehaviour::DoDoubleClick(const float&, const float&)
{
    ExecuteCommand(BT_DOUBLE_CLICK);
    return false;
}

bool CGUICmdBehaviour::DoButtonDown(const float&, const float&)
{
    ExecuteCommand(BT_BUTTON_DOWN);
    return false;
}

bool CGUICmdBehaviour::DoButtonUp(const float&, const float&)
{
    ExecuteCommand(BT_BUTTON_UP);
    return false;
}

bool CGUICmdBehaviour::DoDrag(const float&, const float&, const float&, const float&)
{
    ExecuteCommand(BT_DRAG);
    return false;
}

bool CGUICmdBehaviour::DoDragEnd(const float&, const float&)
{
    ExecuteCommand(BT_DRAGEND);
    return false;
}

bool CGUICmdBehaviour::DoMouseEnter(const float&, const float&)
{
    ExecuteCommand(BT_MOUSE_ENTER);
    return false;
}

bool CGUICmdBehaviour::DoMouseLeave(const float&, const float&)
{
    ExecuteCommand(BT_MOUSE_LEAVE);
    return false;
}

bool CGUICmdBehaviour::FocusPrevious(CGUIObject*, const bool&)
{
    ExecuteCommand(BT_FOCUS_PREVIOUS);
    return false;
}

bool CGUICmdBehaviour::FocusNext(CGUIObject*, const bool&)
{
    ExecuteCommand(BT_FOCUS_NEXT);
    return false;
}

// The focus changes have no result to return, so they only forward the type.
void CGUICmdBehaviour::GetFocus()
{
    ExecuteCommand(BT_GETFOCUS);
}

void CGUICmdBehaviour::LoseFocus()
{
    ExecuteCommand(BT_LOSEFOCUS);
}

bool CGUICmdBehaviour::Decrease()
{
    ExecuteCommand(BT_DECREASE);
    return false;
}

bool CGUICmdBehaviour::Increase()
{
    ExecuteCommand(BT_INCREASE);
    return false;
}

bool CGUICmdBehaviour::DoKeyDown(const GUIKeyIdentifier_t&, const unsigned int&)
{
    ExecuteCommand(BT_KEY_DOWN);
    return false;
}

bool CGUICmdBehaviour::DoKeyUp(const GUIKeyIdentifier_t&, const unsigned int&)
{
    ExecuteCommand(BT_KEY_UP);
    return false;
}

bool CGUICmdBehaviour::DoChar(const unsigned int&, const GUIKeyIdentifier_t&, const unsigned int&)
{
    ExecuteCommand(BT_CHAR);
    return false;
}

bool CGUICmdBehaviour::DoScroll(const float&, const float&, const float& vDelta, const bool&)
{
    ExecuteCommand(vDelta < 0.0f ? BT_WHEEL_UP : BT_WHEEL_DOWN);
    return false;
}

bool CGUICmdBehaviour::DoScale(const float&)
{
    ExecuteCommand(BT_SCALE);
    return false;
}

void CGUICmdBehaviour::OnCreate()
{
    ExecuteCommand(BT_ONCREATE);
}

void CGUICmdBehaviour::OnDelete()
{
    ExecuteCommand(BT_ONDELETE);
}

void CGUICmdBehaviour::OnShow()
{
    ExecuteCommand(BT_ONSHOW);
}

void CGUICmdBehaviour::OnHide()
{
    ExecuteCommand(BT_ONHIDE);
}

// The data-pool resource is not passed on, so a subclass must fetch any value it needs itself.
void CGUICmdBehaviour::OnDataPool(const DataPoolResource_t&)
{
    ExecuteCommand(BT_ONDATAPOOL);
}
