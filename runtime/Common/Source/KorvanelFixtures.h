#ifndef KORVANEL_FIXTURES_H
#define KORVANEL_FIXTURES_H

#include "GUIRect.h"
#include "GUIStreamingTypes.h"
#include "Zov_String.h"

class CGUIObject;

namespace NKorvanel
{

/// Name of the fixture GUI's dialog (its file is this name plus ".xml").
extern const char* const FIXTURE_DIALOG_NAME;
/// Background colour the fixture configuration asks for.
const unsigned int FIXTURE_BACKGROUND_COLOR = 0xFF203040u;

/// The fixture's font: DejaVu Sans (package fonts-dejavu-core), which the
/// scripts that run the fixture copy from FIXTURE_FONT_SOURCE into its
/// folder as FIXTURE_FONT_FILE; font ID 1 at 24 pixels.
extern const char* const FIXTURE_FONT_FILE;
extern const char* const FIXTURE_FONT_SOURCE;
const FontResource_t FIXTURE_FONT = static_cast<FontResource_t>(1);
const unsigned int FIXTURE_FONT_SIZE = 24;

/// The fixture's controls (object IDs) and images (image IDs, files of the
/// in-house WYX format in RGB565): the picture, the text field and the
/// image button, whose faces are 24 x 24 with a 3-pixel frame.
const int FIXTURE_PICTURE_ID = 2;
const int FIXTURE_TEXT_ID = 3;
const int FIXTURE_BUTTON_ID = 4;
const ImageResource_t FIXTURE_PICTURE = static_cast<ImageResource_t>(1);
const ImageResource_t FIXTURE_BUTTON_NORMAL = static_cast<ImageResource_t>(2);
const ImageResource_t FIXTURE_BUTTON_PRESSED = static_cast<ImageResource_t>(3);
const unsigned int FIXTURE_PICTURE_WIDTH = 160;
const unsigned int FIXTURE_PICTURE_HEIGHT = 120;
const unsigned int FIXTURE_BUTTON_COLOR = 0x3060C0u;
const unsigned int FIXTURE_BUTTON_PRESSED_COLOR = 0x103070u;
const unsigned int FIXTURE_TEXT_BACKGROUND_COLOR = 0xFF404850u;

/// The picture's pixel (x, y) as 0xRRGGBB: hues across, dark to light
/// downwards, and a white ring around the middle.
unsigned int FixturePicturePixel(unsigned int x, unsigned int y);

/// The area of the fixture control with the object ID on a screen of that
/// size (invalid for other IDs); the picture is centred in its area.
CGUIRect FixtureArea(int iID, unsigned int uiWidth, unsigned int uiHeight);

/// What a written configuration names: the screen, the background and the
/// files the runtime reads at start-up (empty: none).
struct FixtureConfiguration
{
    unsigned int uiWidth = 320;
    unsigned int uiHeight = 240;
    unsigned int uiBackgroundColor = FIXTURE_BACKGROUND_COLOR;
    Zov_String kDialog;
    Zov_String kAnimations;
    Zov_String kImages;
    Zov_String kFonts;
    Zov_String kSounds;
    Zov_String kGeneralResources;
    Zov_String kDataPool;
    Zov_String kProperties;
    Zov_String kLanguage;
};

/// Writes the configuration "KorvanelConfig.xml" (version 6, background on)
/// into the folder kFolder with the framework's XML stream writer.
bool WriteFixtureConfiguration(const Zov_String& kFolder, const FixtureConfiguration& rkConfiguration);

/// Writes the dialog as kFolder/pcFileName with the XML stream writer.
bool WriteFixtureDialog(const Zov_String& kFolder, const char* pcFileName, CGUIObject* pkDialog);

/// Copies the font file FIXTURE_FONT_SOURCE into the folder kFolder as
/// FIXTURE_FONT_FILE, where the fixture's font list names it; false when it
/// cannot be read or written.
bool CopyFixtureFont(const Zov_String& kFolder);

/// Writes the small GUI the runtime runs when no designed GUI is at hand,
/// with the framework's XML stream writer, into the folder kFolder (which
/// must exist): the configuration "KorvanelConfig.xml" (version 6, screen
/// uiWidth x uiHeight, background on), the image and font lists, the
/// generated images, and the dialog: a composite of the screen's size
/// holding an image control with the picture, a text field and an image
/// button with a label. The font file is not written (see FIXTURE_FONT).
/// false when a file cannot be written.
bool WriteFixtureGUI(const Zov_String& kFolder, unsigned int uiWidth, unsigned int uiHeight);

} // namespace NKorvanel

#endif // KORVANEL_FIXTURES_H
