#ifndef KORVANEL_FIXTURES_H
#define KORVANEL_FIXTURES_H

#include "Zov_String.h"

class CGUIObject;

namespace NKorvanel
{

/// Name of the fixture GUI's dialog (its file is this name plus ".xml").
extern const char* const FIXTURE_DIALOG_NAME;
/// Background colour the fixture configuration asks for.
const unsigned int FIXTURE_BACKGROUND_COLOR = 0xFF203040u;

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

/// Writes the small GUI the runtime runs when no designed GUI is at hand,
/// with the framework's XML stream writer, into the folder kFolder (which
/// must exist): the configuration "KorvanelConfig.xml" (version 6, screen
/// uiWidth x uiHeight, background on) and the dialog: a composite of the
/// screen's size holding a picture area, a text area and a button area.
/// The GUI has only the object classes the framework streams so far, so the
/// three areas are plain objects. false when a file cannot be written.
bool WriteFixtureGUI(const Zov_String& kFolder, unsigned int uiWidth, unsigned int uiHeight);

} // namespace NKorvanel

#endif // KORVANEL_FIXTURES_H
