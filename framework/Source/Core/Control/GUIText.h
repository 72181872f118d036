#ifndef GUI_TEXT_H
#define GUI_TEXT_H

#include "Zov_String.h"

/// Text objects. What the root object relies on: the hyphen and the
/// ellipsis that the text classes use when breaking and shortening lines,
/// set by the root's initialisation.
class CGUIText
{
public:
    static Zov_String ms_kHyphen;
    static Zov_String ms_kEllipsis;
};

#endif // GUI_TEXT_H
