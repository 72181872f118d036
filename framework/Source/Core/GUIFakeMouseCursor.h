#ifndef GUI_FAKE_MOUSE_CURSOR_H
#define GUI_FAKE_MOUSE_CURSOR_H

#include "GUIStreamingTypes.h"

/// A pointer drawn by the GUI itself on displays whose platform shows none.
/// The root object owns it once the application enables it, moves it in
/// each main-loop iteration (Update) and draws it after all children.
///
/// What the root relies on: construction without drawing, Update, DoDraw
/// and the cursor image. The drawing itself is not built yet: the cursor
/// follows nothing and draws nothing.
class CGUIFakeMouseCursor
{
public:
    CGUIFakeMouseCursor();
    virtual ~CGUIFakeMouseCursor();

    /// Follows the pointer.
    void Update();
    /// Draws the cursor; always true.
    bool DoDraw();
    void SetCursorImage(const ImageResource_t& eImage);

private:
    CGUIFakeMouseCursor(const CGUIFakeMouseCursor&);
    CGUIFakeMouseCursor& operator=(const CGUIFakeMouseCursor&);
};

#endif // GUI_FAKE_MOUSE_CURSOR_H
