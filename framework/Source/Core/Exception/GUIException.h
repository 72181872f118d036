#ifndef GUI_EXCEPTION_H
#define GUI_EXCEPTION_H

#include "Zov_String.h"

/// Base of the framework's exceptions. Thrown by value, caught by reference at
/// the boundaries of the main-loop phases, command execution, dialog loading
/// and start-up, where the catcher traces Report() and goes on.
///
/// The class is defined entirely in this header: the core library's stacks
/// throw the stack-underflow exception, so its vtable and type information
/// must not depend on an object file of the framework library.
class CGUIException
{
public:
    CGUIException() {}
    virtual ~CGUIException() {}

    /// Describes the failure.
    virtual Zov_String Report() const
    {
        return Zov_String("A CGUIException is thrown: ");
    }
};

#endif // GUI_EXCEPTION_H
