#ifndef GUI_STACK_UNDERFLOW_EXCEPTION_H
#define GUI_STACK_UNDERFLOW_EXCEPTION_H

#include "GUIException.h"

/// Thrown by the stacks when the top of an empty stack is requested.
/// Reports like its base.
class CGUIStackUnderflowException : public CGUIException
{
public:
    CGUIStackUnderflowException() {}
    virtual ~CGUIStackUnderflowException() {}
};

#endif // GUI_STACK_UNDERFLOW_EXCEPTION_H
