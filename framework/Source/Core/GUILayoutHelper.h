#ifndef GUI_LAYOUT_HELPER_H
#define GUI_LAYOUT_HELPER_H

#include "GUIRect.h"

class CGUIObject;

/// Geometry computed from the real (not yet drawn) relative positions of an
/// object and its ancestors. Here only what the object model relies on.
class CGUILayoutHelper
{
public:
    /// 0 for null; otherwise the sum of the real relative x positions of the
    /// object and all its ancestors.
    static float GetCurrentAbsXPos(const CGUIObject* pkObject);
    static float GetCurrentAbsYPos(const CGUIObject* pkObject);
    /// The rectangle at that absolute position with the real size.
    static CGUIRect GetCurrentAbsRect(const CGUIObject* pkObject);
};

#endif // GUI_LAYOUT_HELPER_H
