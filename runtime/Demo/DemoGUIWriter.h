// Writes the demo's whole GUI into a folder: the configuration, the ten
// dialogs, the image sets and their files, the fonts, the language files,
// the property sets, the data pool, the animations, the general resources
// (keyboard layouts, clips, the event recording). The runtime reads the
// folder as it is (desktop) or packed into a resource archive (board).
//
// The graphics and font wrappers must be installed: building the dialogs
// loads the images and fonts they name.
#ifndef DEMO_GUI_WRITER_H
#define DEMO_GUI_WRITER_H

#include <string>
#include <vector>

namespace DemoGUI
{

/// The configuration file and the names it gives.
extern const char* const CONFIG_FILE;
extern const char* const START_DIALOG;
extern const char* const FONT_LIST;
extern const char* const GENERAL_LIST;
extern const char* const PROPERTY_SETS[2];
extern const char* const DATA_POOL_FILE;
extern const char* const ANIMATIONS_FILE;
extern const char* const EVENT_RECORD_FILE;

/// The languages: their files and their texts, the line of text ID n at
/// index n - 1 (UTF-8).
const unsigned int LANGUAGE_COUNT = 4;
extern const char* const LANGUAGE_FILES[LANGUAGE_COUNT];
const std::vector<std::string>& LanguageTexts(unsigned int uiLanguage);

/// The font files (copied from the package fonts-dejavu-core) by name in
/// the GUI folder, and where they are copied from.
extern const char* const FONT_FILES[2];
extern const char* const FONT_SOURCES[2];
/// The size of the profiler's font (FNT_BEBASNEUE_SMALL, which the
/// configuration names for the profiler).
const unsigned int PROFILER_FONT_SIZE = 11;

/// The clips: size, frames and frame time.
const unsigned int CLIP_WIDTH = 240;
const unsigned int CLIP_HEIGHT = 136;
const unsigned int CLIP_FRAMES = 25;
const unsigned int CLIP_FRAME_TIME_US = 40000;

/// One recorded pointer event of the event recording: time in ms, down or
/// up, and the screen position.
struct RecordedTap
{
    unsigned int uiTime;
    bool bDown;
    int iX;
    int iY;
};
/// The recording the demo plays in a loop ("StartPlayback"): it opens the
/// menu, visits the controls screen, comes back and drops the ball.
std::vector<RecordedTap> EventRecording();

/// Writes everything into kFolder (which must exist). false, with the
/// reason in rkError, when something cannot be made or written.
bool WriteDemoGUI(const std::string& kFolder, std::string& rkError);

} // namespace DemoGUI

#endif // DEMO_GUI_WRITER_H
