#ifndef DEMO_BACKGROUND_H
#define DEMO_BACKGROUND_H

#include "GUIStreamingTypes.h"

class CGUICompositeObject;

/// The background of a demo dialog: one of the three background images, or
/// the coloured background geometry when the choice is no background image.
class DemoBackground
{
public:
    /// True for the three background images (native, RAW and RLE).
    static bool IsImage(ImageResource_t eImage);
    /// Shows eImage in the dialog's background image and hides its
    /// background geometry, or, when eImage is no background image, hides the
    /// image (set to no image first when bResetImage) and shows the geometry
    /// in uiColor. Either object may be missing.
    /// Then sets the ink of what stands on the background (ShowInk).
    static void Show(CGUICompositeObject* pkDialog, ImageResource_t eImage, unsigned int uiColor, bool bResetImage);

    /// The ink of the texts and marks that stand on the dialogs' background
    /// (the properties PROP_BACKDROP_TEXT_COLOR, PROP_BACKDROP_GRAYED_COLOR
    /// and PROP_BACKDROP_ACCENT_COLOR). A background image is drawn for its
    /// skin: the skin's text, greyed and accent colours. A colour may be any
    /// the user mixed: each of the skin's colours that reads on it is kept,
    /// the others give way to black or white, whichever reads better (and
    /// the greyed ink to a mix of that with the background that still
    /// reads).
    static void ShowInk(ImageResource_t eImage, unsigned int uiColor);

    /// The least contrast ratio (1 for equal colours to 21 for black on
    /// white) that each ink keeps against a colour background.
    static constexpr float TEXT_CONTRAST = 4.5f;
    static constexpr float ACCENT_CONTRAST = 3.0f;
    static constexpr float GRAYED_CONTRAST = 2.5f;

private:
    DemoBackground();
};

#endif // DEMO_BACKGROUND_H
