#ifndef GUI_ILLEGAL_CHILD_EXCEPTION_H
#define GUI_ILLEGAL_CHILD_EXCEPTION_H

#include "GUIException.h"

/// Thrown by composites that accept only some kinds of children when
/// AddObject is given another kind. Reports like its base.
class CGUIIllegalChildException : public CGUIException
{
public:
    CGUIIllegalChildException() {}
    virtual ~CGUIIllegalChildException() {}
};

#endif // GUI_ILLEGAL_CHILD_EXCEPTION_H
