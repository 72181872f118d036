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
    static void Show(CGUICompositeObject* pkDialog, ImageResource_t eImage, unsigned int uiColor, bool bResetImage);

private:
    DemoBackground();
};

#endif // DEMO_BACKGROUND_H
