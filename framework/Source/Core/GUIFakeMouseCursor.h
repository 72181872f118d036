#ifndef GUI_FAKE_MOUSE_CURSOR_H
#define GUI_FAKE_MOUSE_CURSOR_H

#include "GUIStreamingTypes.h"

/// A pointer drawn by the GUI itself on displays whose platform shows none.
/// The root object owns it once the application enables it, moves it in
/// each main-loop iteration (Update) to the last pointer position the event
/// handler saw, and draws it after all children, so it is always on top.
/// It shows an image when that image is loaded, else a small arrow drawn
/// with lines. GUI thread only.
class CGUIFakeMouseCursor
{
public:
    /// The size of the drawn arrow's box.
    static constexpr unsigned int m_cSW_CURSOR_WIDTH = 16;
    static constexpr unsigned int m_cSW_CURSOR_HEIGHT = 16;

    /// At 0, 0 with the standard cursor image; draws and invalidates nothing.
    CGUIFakeMouseCursor();
    ~CGUIFakeMouseCursor();

    /// Follows the pointer: the old and the new rectangle are invalidated
    /// when it moved.
    void Update();
    /// Changes the image; the size follows the image when it is loaded.
    void SetCursorImage(const ImageResource_t& eImage);
    /// Draws the image, or the arrow; always true.
    bool DoDraw();

private:
    CGUIFakeMouseCursor(const CGUIFakeMouseCursor&);
    CGUIFakeMouseCursor& operator=(const CGUIFakeMouseCursor&);

    /// The cursor's rectangle, one pixel wider and higher than its size.
    void Invalidate();

    ImageResource_t m_eCursorImage;
    unsigned int m_uiPosX;
    unsigned int m_uiPosY;
    unsigned int m_uiWidth;
    unsigned int m_uiHeight;
};

#endif // GUI_FAKE_MOUSE_CURSOR_H
