#ifndef KORVANEL_FIXTURES_H
#define KORVANEL_FIXTURES_H

#include "Zov_String.h"

namespace NKorvanel
{

/// Name of the fixture GUI's dialog (its file is this name plus ".xml").
extern const char* const FIXTURE_DIALOG_NAME;
/// Background colour the fixture configuration asks for.
const unsigned int FIXTURE_BACKGROUND_COLOR = 0xFF203040u;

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
