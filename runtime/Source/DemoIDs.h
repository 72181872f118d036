// The IDs of the demo's designed GUI: objects, images, fonts, data-pool
// entries, texts, global properties and general resources. The screens'
// code and the generator of the demo's GUI files both take their values
// from here, so the code and the files cannot drift apart.
//
// Each family is one table (an X-macro: ENTRY(name, value)) from which the
// enumeration is built. The framework declares the opaque families
// (ObjectHandle_t, ImageResource_t, FontResource_t, DataPoolResource_t and
// SoundResource_t) with their underlying type only, so the demo defines
// them here; the framework's own entries (negative IDs, the dummy 0) are
// the constants of GUIStandardIDs.h. Texts, global properties and general
// resources are enumerations of the framework: the demo's IDs are
// constants of those types. The counts that size the resource tables
// follow from the tables (DemoResourceCounts.cpp).
#ifndef DEMO_IDS_H
#define DEMO_IDS_H

#include "GUIGeneralResourceManager.h"
#include "GUILocalisationHandler.h"
#include "GUIProperties.h"
#include "GUIStandardIDs.h"
#include "GUIStreamingTypes.h"

/// Objects: the ten dialogs and the objects the demo's code looks up. Object
/// IDs need only be unique within a dialog (one dialog is open at a time),
/// so SLIDER_HORIZONTAL serves three screens.
#define DEMO_OBJECT_TABLE(ENTRY)          \
    ENTRY(DLG_ANIMATION, 1)               \
    ENTRY(OBJ_PULSE, 2)                   \
    ENTRY(DLG_LAYER, 3)                   \
    ENTRY(DLG_DATA, 4)                    \
    ENTRY(DLG_SETTINGS, 5)                \
    ENTRY(RICH_TEXT_FIELD, 6)             \
    ENTRY(NORMAL_TEXT_FIELD, 7)           \
    ENTRY(SLIDER_HORIZONTAL, 9)           \
    ENTRY(PROGRESS_HORIZONTAL, 10)        \
    ENTRY(VERTICAL_WHEEL, 13)             \
    ENTRY(ANIMATION_IMG, 25)              \
    ENTRY(CAROUSEL_TEST, 26)              \
    ENTRY(SLIDER_TILT, 27)                \
    ENTRY(SLIDER_RADIUS, 28)              \
    ENTRY(DLG_PLAYGROUND, 29)             \
    ENTRY(DLG_KEYBOARD, 30)               \
    ENTRY(DLG_CONTAINER, 31)              \
    ENTRY(IMG_CHANGE, 34)                 \
    ENTRY(ANIMATION_CONTAINER, 35)        \
    ENTRY(GAUGE_ANIMATED, 36)             \
    ENTRY(EASING_TYPES, 37)               \
    ENTRY(TEXT_BACKDROP, 39)              \
    ENTRY(INFO_TEXT, 40)                  \
    ENTRY(INFO_CONTAINER, 41)             \
    ENTRY(TRANSITION_TYPE, 42)            \
    ENTRY(NUMBER_OF_ELEMENTS, 43)         \
    ENTRY(TEXT_WIDTH, 44)                 \
    ENTRY(BG_TYPES, 47)                   \
    ENTRY(OBJ_BACKGROUND_IMAGE, 48)       \
    ENTRY(SLIDER_R, 49)                   \
    ENTRY(SLIDER_G, 50)                   \
    ENTRY(SLIDER_B, 51)                   \
    ENTRY(GEO_COLOR, 52)                  \
    ENTRY(EDIT_PASSWORD, 53)              \
    ENTRY(IMG_BOTTOMBAR, 55)              \
    ENTRY(CHK_SHOWPASS, 56)               \
    ENTRY(CHK_NEON, 57)                   \
    ENTRY(CHK_FPS, 58)                    \
    ENTRY(CHK_INVALIDATION, 59)           \
    ENTRY(OBJ_BACKGROUND_GEO, 60)         \
    ENTRY(OBJ_KEYBOARD, 61)               \
    ENTRY(DLG_CONTROLS, 65)               \
    ENTRY(OBJ_SEGMENT_BAR, 67)            \
    ENTRY(DLG_ADVANCED, 68)               \
    ENTRY(OBJ_CALENDAR_TEXT, 69)          \
    ENTRY(OBJ_CALENDAR, 70)               \
    ENTRY(OBJ_CHART, 71)                  \
    ENTRY(OBJ_RANGESLIDER, 72)            \
    ENTRY(OBJ_RANGE_TEXT, 73)             \
    ENTRY(TXT_VERSION, 74)                \
    ENTRY(OBJ_CLOCK_TEXT, 75)             \
    ENTRY(OBJ_CLOCK, 76)                  \
    ENTRY(OBJ_KNOB, 77)                   \
    ENTRY(OBJ_CIRC_SLIDER, 78)            \
    ENTRY(OBJ_CIRC_TEXT, 79)              \
    ENTRY(OBJ_VIDEO, 81)                  \
    ENTRY(OBJ_LAYER1, 82)                 \
    ENTRY(OBJ_LAYER2, 83)                 \
    ENTRY(OBJ_LAYER3, 84)                 \
    ENTRY(OBJ_LAYER4, 85)                 \
    ENTRY(OBJ_GRAPH, 86)                  \
    ENTRY(OBJ_PLOT, 87)                   \
    ENTRY(OBJ_PAGECONTAINER, 88)          \
    ENTRY(OBJ_WHEELCONTAINER, 89)         \
    ENTRY(OBJ_RADIAL_SLIDER, 90)          \
    ENTRY(IMG_PLATFORM, 91)               \
    ENTRY(DLG_EXTRAS, 92)                 \
    ENTRY(BTN_LAYER1, 93)                 \
    ENTRY(BTN_LAYER2, 94)                 \
    ENTRY(BTN_LAYER3, 95)                 \
    ENTRY(BTN_LAYER4, 96)

/// Images of the application, 1 to 96. IDs without an entry have no file
/// in any image set.
#define DEMO_IMAGE_TABLE(ENTRY)                       \
    ENTRY(IMG_ICON_DYNAMICS, 1)                       \
    ENTRY(IMG_MENU_DOWN, 2)                           \
    ENTRY(IMG_ICON_CONTROLS, 3)                       \
    ENTRY(IMG_ICON_CONTAINER, 4)                      \
    ENTRY(IMG_ICON_DATA, 5)                           \
    ENTRY(IMG_BUTTON_NORMAL, 6)                       \
    ENTRY(IMG_BUTTON_PRESSED, 7)                      \
    ENTRY(IMG_BUTTON_HIGHLIGHTED, 8)                  \
    ENTRY(IMG_ICON_SETTINGS, 9)                       \
    ENTRY(IMG_ICON_ADVANCED, 10)                      \
    ENTRY(IMG_BUTTON_GRAYED, 11)                      \
    ENTRY(IMG_BUTTON_FOCUSED, 12)                     \
    ENTRY(IMG_ICON_LAYER, 13)                         \
    ENTRY(IMG_BALL, 14)                               \
    ENTRY(IMG_BACKGROUNDIMAGE, 15)                    \
    ENTRY(IMG_BOTTOM_BAR, 16)                         \
    ENTRY(IMG_INFO_BUTTON, 17)                        \
    ENTRY(IMG_CALENDAR_MARKER, 18)                    \
    ENTRY(IMG_CAROUSELIMG, 31)                        \
    ENTRY(IMG_ICON_TEXT, 40)                          \
    ENTRY(IMG_ICON_PLAYGROUND, 41)                    \
    ENTRY(IMG_ONDRIVEL_DEMO_BACKGROUND_NATIVE, 49)    \
    ENTRY(IMG_ONDRIVEL_DEMO_BACKGROUND_RAW, 50)       \
    ENTRY(IMG_ONDRIVEL_DEMO_BACKGROUND_RLE, 51)       \
    ENTRY(IMG_ROUND_BUTTON_HOVER_BLUE, 72)            \
    ENTRY(IMG_ROUND_BUTTON_PRESSED_GREEN, 73)         \
    ENTRY(IMG_ROUND_BUTTON_STD_GRAY, 74)              \
    ENTRY(IMG_CAROUSELIMG2, 75)                       \
    ENTRY(IMG_CAROUSELIMG3, 76)                       \
    ENTRY(IMG_CAROUSELIMG4, 77)                       \
    ENTRY(IMG_CAROUSELIMG5, 78)                       \
    ENTRY(IMG_RZ_LOGO, 94)                            \
    ENTRY(IMG_MENU_UP, 95)                            \
    ENTRY(IMG_ICON_EXTRAS, 96)

/// The highest application image ID: the image tables end with it.
#define DEMO_LAST_IMAGE 96

/// Fonts of the application, 1 to 9 (the standard fonts are FNT_KEYBOARD
/// and FNT_DEFAULT).
#define DEMO_FONT_TABLE(ENTRY)     \
    ENTRY(HEADER_FNT, 1)           \
    ENTRY(MENU_FONT, 2)            \
    ENTRY(FNT_TEXT_SMALL, 3)       \
    ENTRY(FNT_TEXT, 4)             \
    ENTRY(FNT_TEXT_LARGE, 5)       \
    ENTRY(FNT_TITLE, 6)            \
    ENTRY(FNT_BUTTON, 7)           \
    ENTRY(FNT_NUMBERS, 8)          \
    ENTRY(FNT_BEBASNEUE_SMALL, 9)

/// Data-pool entries of the application (the root adds one more at run
/// time for the segment bar and the radial slider).
#define DEMO_DATAPOOL_TABLE(ENTRY) \
    ENTRY(DP_PROGRESS, 1)          \
    ENTRY(DP_SWITCH, 2)

/// Texts of the language files, one line each, from ID 1.
#define DEMO_TEXT_TABLE(ENTRY)        \
    ENTRY(TXT_TITLE_ANIMATION, 1)     \
    ENTRY(TXT_TITLE_CONTROLS, 2)      \
    ENTRY(TXT_TITLE_ADVANCED, 3)      \
    ENTRY(TXT_TITLE_DATA, 4)          \
    ENTRY(TXT_TITLE_CONTAINER, 5)     \
    ENTRY(TXT_TITLE_KEYBOARD, 6)      \
    ENTRY(TXT_TITLE_SETTINGS, 7)      \
    ENTRY(TXT_TITLE_PLAYGROUND, 8)    \
    ENTRY(TXT_TITLE_LAYER, 9)         \
    ENTRY(TXT_TITLE_EXTRAS, 10)       \
    ENTRY(TXT_INFO, 11)               \
    ENTRY(TXT_PLAY, 12)               \
    ENTRY(TXT_PAUSE, 13)              \
    ENTRY(TXT_STOP, 14)               \
    ENTRY(TXT_LANGUAGE, 15)           \
    ENTRY(TXT_SKIN, 16)               \
    ENTRY(TXT_NEON, 17)               \
    ENTRY(TXT_FPS, 18)                \
    ENTRY(TXT_INVALIDATION, 19)       \
    ENTRY(TXT_EASING, 20)             \
    ENTRY(TXT_BACKGROUND, 21)         \
    ENTRY(TXT_TRANSITION, 22)         \
    ENTRY(TXT_SHOW_PASSWORD, 23)      \
    ENTRY(TXT_RICH_SAMPLE, 24)        \
    ENTRY(TXT_NORMAL_SAMPLE, 25)      \
    ENTRY(TXT_NO_LAYERS, 26)          \
    ENTRY(TXT_MESSAGE, 27)            \
    ENTRY(TXT_PLAYBACK, 28)           \
    ENTRY(TXT_START, 29)              \
    ENTRY(TXT_MORE, 30)               \
    ENTRY(TXT_EASE_OUT_EXPO, 31)      \
    ENTRY(TXT_EASE_IN_QUAD, 32)       \
    ENTRY(TXT_EASE_IN_OUT_SINE, 33)   \
    ENTRY(TXT_EASE_OUT_CIRC, 34)      \
    ENTRY(TXT_BG_COLOUR, 35)          \
    ENTRY(TXT_BG_NATIVE, 36)          \
    ENTRY(TXT_BG_RLE, 37)             \
    ENTRY(TXT_BG_RAW, 38)             \
    ENTRY(TXT_PUSH_FROM_RIGHT, 39)    \
    ENTRY(TXT_BLEND, 40)              \
    ENTRY(TXT_ENTER_FROM_TOP, 41)     \
    ENTRY(TXT_LEAVE_TO_BOTTOM, 42)    \
    ENTRY(TXT_DISSOLVE, 43)           \
    ENTRY(TXT_BILINEAR, 44)           \
    ENTRY(TXT_LAYER_1, 45)            \
    ENTRY(TXT_LAYER_2, 46)            \
    ENTRY(TXT_LAYER_3, 47)            \
    ENTRY(TXT_LAYER_4, 48)            \
    ENTRY(TXT_KNOB, 49)               \
    ENTRY(TXT_CHART_TYPE, 50)         \
    ENTRY(TXT_BARS, 51)               \
    ENTRY(TXT_AUTO, 52)               \
    ENTRY(TXT_FLOW, 53)               \
    ENTRY(TXT_DRAG, 54)               \
    ENTRY(TXT_CYCLIC, 55)             \
    ENTRY(TXT_PAGE_1, 56)             \
    ENTRY(TXT_PAGE_2, 57)             \
    ENTRY(TXT_PAGE_3, 58)             \
    ENTRY(TXT_MSG_QUARTER_TURN, 59)   \
    ENTRY(TXT_MSG_PLAYGROUND, 60)     \
    ENTRY(TXT_MSG_PLAYBACK, 61)       \
    ENTRY(TXT_OK, 62)

/// Global properties of the application, 1 to 20: the colours of the two
/// property sets "Light" and "Dark". The backdrop colours are the ink of
/// what stands on the dialogs' background; the root sets them for the
/// background shown (DemoBackground::ShowInk).
#define DEMO_PROPERTY_TABLE(ENTRY)          \
    ENTRY(PROP_BACKGROUND_COLOR, 1)         \
    ENTRY(PROP_TEXT_COLOR_DEFAULT, 2)       \
    ENTRY(PROP_TEXT_COLOR_HIGHLIGHT, 3)     \
    ENTRY(PROP_TEXT_COLOR_PRESSED, 4)       \
    ENTRY(PROP_TEXT_COLOR_GRAYED, 5)        \
    ENTRY(PROP_TITLE_COLOR, 6)              \
    ENTRY(PROP_PANEL_COLOR, 7)              \
    ENTRY(PROP_PANEL_BORDER_COLOR, 8)       \
    ENTRY(PROP_ACCENT_COLOR, 9)             \
    ENTRY(PROP_ACCENT_DARK_COLOR, 10)       \
    ENTRY(PROP_FIELD_COLOR, 11)             \
    ENTRY(PROP_FIELD_TEXT_COLOR, 12)        \
    ENTRY(PROP_INFO_BACK_COLOR, 13)         \
    ENTRY(PROP_INFO_TEXT_COLOR, 14)         \
    ENTRY(PROP_CHART_COLOR_1, 15)           \
    ENTRY(PROP_CHART_COLOR_2, 16)           \
    ENTRY(PROP_CHART_COLOR_3, 17)           \
    ENTRY(PROP_BACKDROP_TEXT_COLOR, 18)     \
    ENTRY(PROP_BACKDROP_GRAYED_COLOR, 19)   \
    ENTRY(PROP_BACKDROP_ACCENT_COLOR, 20)

/// General resources of the application (the keyboard layouts are the
/// framework's KBD_LAYOUT_GERMAN to KBD_LAYOUT_ARABIC, -4 to -1).
#define DEMO_GENERAL_TABLE(ENTRY) \
    ENTRY(RES_EVENT_RECORD, 1)    \
    ENTRY(RES_VIDEO1, 2)          \
    ENTRY(RES_VIDEO2, 3)

#define DEMO_ID_ENUMERATOR(NAME, VALUE) NAME = VALUE,

enum ObjectHandle_t : int
{
    DEMO_OBJECT_TABLE(DEMO_ID_ENUMERATOR)
    ONDRIVEL_INTERNAL_ID = 0x7FFFFFFF
};

enum ImageResource_t : int
{
    DEMO_IMAGE_TABLE(DEMO_ID_ENUMERATOR)
    NOF_IMAGERESOURCES = DEMO_LAST_IMAGE + 1,
    ONDRIVEL_INTERNAL_IMG = 0x7FFFFFFF
};

enum FontResource_t : int
{
    DEMO_FONT_TABLE(DEMO_ID_ENUMERATOR)
    NOF_FONTRESOURCES,
    ONDRIVEL_INTERNAL_FNT = 0x7FFFFFFF
};

enum DataPoolResource_t : int
{
    DEMO_DATAPOOL_TABLE(DEMO_ID_ENUMERATOR)
    NOF_DATAPOOLRESOURCES,
    ONDRIVEL_INTERNAL_DATAPOOL = 0x7FFFFFFF
};

enum SoundResource_t : int
{
    NOF_SOUNDRESOURCES = 1,
    ONDRIVEL_INTERNAL_SND = 0x7FFFFFFF
};

#undef DEMO_ID_ENUMERATOR

// The families the framework defines: the demo's entries are constants.
#define DEMO_TEXT_CONSTANT(NAME, VALUE) constexpr TextResource_t NAME = static_cast<TextResource_t>(VALUE);
#define DEMO_PROPERTY_CONSTANT(NAME, VALUE) constexpr GlobalProperty_t NAME = static_cast<GlobalProperty_t>(VALUE);
#define DEMO_GENERAL_CONSTANT(NAME, VALUE) constexpr GeneralResource_t NAME = static_cast<GeneralResource_t>(VALUE);
DEMO_TEXT_TABLE(DEMO_TEXT_CONSTANT)
DEMO_PROPERTY_TABLE(DEMO_PROPERTY_CONSTANT)
DEMO_GENERAL_TABLE(DEMO_GENERAL_CONSTANT)
#undef DEMO_TEXT_CONSTANT
#undef DEMO_PROPERTY_CONSTANT
#undef DEMO_GENERAL_CONSTANT

/// A message box's call-API parameter of this mark followed by a text ID in
/// decimal ("#60") shows that text of the language files; any other
/// parameter is the text itself.
constexpr char DEMO_TEXT_PARAMETER_MARK = '#';

/// The animation chain of the animations file (the playground's pulse).
constexpr int DEMO_PULSE_CHAIN = 1;

/// The application's last entry of each of those families.
constexpr int NOF_TEXTRESOURCES = 63;
constexpr int NOF_GLOBALPROPERTIES = 21;
constexpr int NOF_GENERALRESOURCES = 4;

#endif // DEMO_IDS_H
