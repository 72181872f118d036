/*
 * Gives names to the IDs the framework itself uses: one handle for "no object", the dummy image
 * and dummy font, the three framework fonts and the 77 control images. The image and font families
 * each sit just above their start tag, so their table slots count up from 0. For example,
 * IMG_STDCTRL_SEGMENT_UNFILLED is -77 and lands in slot -77 + 78 - 1 = 0, and FNT_KEYBOARD is -2
 * and lands in slot -2 + 3 - 1 = 0.
 */
#ifndef GUI_STANDARD_IDS_H
#define GUI_STANDARD_IDS_H

#include "GUIStreamingTypes.h"

/// The IDs the framework itself names: the dummy entries, the standard
/// fonts and the standard images of the controls. Each ID family starts
/// above its start tag, and an ID's slot in its table is ID - start tag - 1;
/// the application's generated IDs follow the dummy entry (0) from 1 up.
/// They are constants of the ID types, so that the types stay open for the
/// application's own definitions.

/// No object: anonymous objects and "none" in object references.
constexpr ObjectHandle_t NO_HANDLE = static_cast<ObjectHandle_t>(0);

/// The image family: start tag, the dummy image (draws nothing, ignored by
/// requests and frees).
constexpr int IMG_START_TAG = -78;
// The dummy image comes right after the 77 standard images, so it is in slot 0 + 78 - 1 = 77. The
// application's first generated image, 1, is therefore in slot 78.
constexpr ImageResource_t DUMMY_IMAGE = static_cast<ImageResource_t>(0);

/// The font family: start tag, the keyboard font, the default font and the
/// dummy font.
constexpr int FNT_START_TAG = -3;
// The keyboard font is the lowest font ID, in slot 0. A font ID below -2 would equal the start tag
// or fall under it.
constexpr FontResource_t FNT_KEYBOARD = static_cast<FontResource_t>(-2);
// The default font is in slot -1 + 3 - 1 = 1.
constexpr FontResource_t FNT_DEFAULT = static_cast<FontResource_t>(-1);
// The dummy font is in slot 2, and the application's fonts from 1 up take slots 3 and higher.
constexpr FontResource_t DUMMY_FONT = static_cast<FontResource_t>(0);

/// The 77 standard images of the controls, -77 to -1.
constexpr ImageResource_t IMG_STDCTRL_SEGMENT_UNFILLED = static_cast<ImageResource_t>(-77);
// The standard images run without a gap from -77 to -1, so slots 0 to 76 are each used once. A new
// standard image below -77 would need IMG_START_TAG to move down with it, which would shift the
// slot of every image ID, the application's as well.
constexpr ImageResource_t IMG_STDCTRL_SEGMENT_FILLED = static_cast<ImageResource_t>(-76);
constexpr ImageResource_t IMG_STDCTRL_KNOB_BG = static_cast<ImageResource_t>(-75);
constexpr ImageResource_t IMG_STDCTRL_KNOB_HANDLE = static_cast<ImageResource_t>(-74);
constexpr ImageResource_t IMG_STDCTRL_CIRCULAR_BG = static_cast<ImageResource_t>(-73);
constexpr ImageResource_t IMG_STDCTRL_CIRCULAR_KNOB = static_cast<ImageResource_t>(-72);
constexpr ImageResource_t IMG_STDCTRL_CIRCULAR_KNOB_H = static_cast<ImageResource_t>(-71);
constexpr ImageResource_t IMG_STDCTRL_CIRCULAR_KNOB_P = static_cast<ImageResource_t>(-70);
constexpr ImageResource_t IMG_STDCTRL_CIRCULAR_KNOB_G = static_cast<ImageResource_t>(-69);
// The four clock images take -68 to -65, which are slots 9 to 12.
constexpr ImageResource_t IMG_STDCTRL_CLOCK_BG = static_cast<ImageResource_t>(-68);
constexpr ImageResource_t IMG_STDCTRL_CLOCK_HOUR = static_cast<ImageResource_t>(-67);
constexpr ImageResource_t IMG_STDCTRL_CLOCK_MINUTE = static_cast<ImageResource_t>(-66);
constexpr ImageResource_t IMG_STDCTRL_CLOCK_SECOND = static_cast<ImageResource_t>(-65);
// The five combobox button images are consecutive, -64 to -60, which are slots 13 to 17.
constexpr ImageResource_t IMG_STDCTRL_COMBOBOX_BTN = static_cast<ImageResource_t>(-64);
constexpr ImageResource_t IMG_STDCTRL_COMBOBOX_BTN_H = static_cast<ImageResource_t>(-63);
constexpr ImageResource_t IMG_STDCTRL_COMBOBOX_BTN_P = static_cast<ImageResource_t>(-62);
constexpr ImageResource_t IMG_STDCTRL_COMBOBOX_BTN_G = static_cast<ImageResource_t>(-61);
constexpr ImageResource_t IMG_STDCTRL_COMBOBOX_BTN_F = static_cast<ImageResource_t>(-60);
constexpr ImageResource_t IMG_STDCTRL_BUTTON_LEFT = static_cast<ImageResource_t>(-59);
constexpr ImageResource_t IMG_STDCTRL_BUTTON_RIGHT = static_cast<ImageResource_t>(-58);
constexpr ImageResource_t IMG_STDCTRL_BUTTON_UP = static_cast<ImageResource_t>(-57);
constexpr ImageResource_t IMG_STDCTRL_BUTTON_DOWN = static_cast<ImageResource_t>(-56);
// Horizontal and vertical scrollbar images alternate, back then slider, from -55 to -52.
constexpr ImageResource_t IMG_STDCTRL_SCROLLBAR_BACK_H = static_cast<ImageResource_t>(-55);
constexpr ImageResource_t IMG_STDCTRL_SCROLLBAR_SLD_H = static_cast<ImageResource_t>(-54);
constexpr ImageResource_t IMG_STDCTRL_SCROLLBAR_BACK_V = static_cast<ImageResource_t>(-53);
constexpr ImageResource_t IMG_STDCTRL_SCROLLBAR_SLD_V = static_cast<ImageResource_t>(-52);
constexpr ImageResource_t IMG_STDCTRL_PROGRESS_BG = static_cast<ImageResource_t>(-51);
constexpr ImageResource_t IMG_STDCTRL_PROGRESS_H = static_cast<ImageResource_t>(-50);
constexpr ImageResource_t IMG_STDCTRL_PROGRESS_V = static_cast<ImageResource_t>(-49);
constexpr ImageResource_t IMG_STDCTRL_FAKE_MOUSE_CURSOR = static_cast<ImageResource_t>(-48);
constexpr ImageResource_t IMG_STDCTRL_GAUGE_NEEDLE = static_cast<ImageResource_t>(-47);
constexpr ImageResource_t IMG_STDCTRL_GAUGE = static_cast<ImageResource_t>(-46);
// The five keyboard button images take -45 to -41. STANDARD is the last of the group here, unlike
// the input field group that follows, where it comes first.
constexpr ImageResource_t IMG_STDCTRL_KEYBOARDBTN_FOCUSED = static_cast<ImageResource_t>(-45);
constexpr ImageResource_t IMG_STDCTRL_KEYBOARDBTN_PRESSED = static_cast<ImageResource_t>(-44);
constexpr ImageResource_t IMG_STDCTRL_KEYBOARDBTN_HIGHLIGHTED = static_cast<ImageResource_t>(-43);
constexpr ImageResource_t IMG_STDCTRL_KEYBOARDBTN_GRAYED_OUT = static_cast<ImageResource_t>(-42);
constexpr ImageResource_t IMG_STDCTRL_KEYBOARDBTN_STANDARD = static_cast<ImageResource_t>(-41);
constexpr ImageResource_t IMG_STDCTRL_INPUTFIELD_STANDARD = static_cast<ImageResource_t>(-40);
constexpr ImageResource_t IMG_STDCTRL_INPUTFIELD_HIGHLIGHTED = static_cast<ImageResource_t>(-39);
constexpr ImageResource_t IMG_STDCTRL_INPUTFIELD_FOCUSSED = static_cast<ImageResource_t>(-38);
constexpr ImageResource_t IMG_STDCTRL_INPUTFIELD_GRAYEDOUT = static_cast<ImageResource_t>(-37);
// The placeholder image is -36, which is slot -36 + 78 - 1 = 41.
constexpr ImageResource_t IMG_STDCTRL_PLACEHOLDER = static_cast<ImageResource_t>(-36);
constexpr ImageResource_t IMG_STDCTRL_MENUITEM_SELECTED = static_cast<ImageResource_t>(-35);
constexpr ImageResource_t IMG_STDCTRL_MENUITEM_FOCUSED = static_cast<ImageResource_t>(-34);
constexpr ImageResource_t IMG_STDCTRL_MENUITEM_PRESSED = static_cast<ImageResource_t>(-33);
constexpr ImageResource_t IMG_STDCTRL_MENUITEM_HIGHLIGHTED = static_cast<ImageResource_t>(-32);
constexpr ImageResource_t IMG_STDCTRL_MENUITEM_GRAYED_OUT = static_cast<ImageResource_t>(-31);
constexpr ImageResource_t IMG_STDCTRL_MENUITEM_STANDARD = static_cast<ImageResource_t>(-30);
// The image button states take -29 to -25, in the same state order as the menu items above them.
constexpr ImageResource_t IMG_STDCTRL_IMGBTN_FOCUSED = static_cast<ImageResource_t>(-29);
constexpr ImageResource_t IMG_STDCTRL_IMGBTN_PRESSED = static_cast<ImageResource_t>(-28);
constexpr ImageResource_t IMG_STDCTRL_IMGBTN_HIGHLIGHTED = static_cast<ImageResource_t>(-27);
constexpr ImageResource_t IMG_STDCTRL_IMGBTN_GRAYED_OUT = static_cast<ImageResource_t>(-26);
constexpr ImageResource_t IMG_STDCTRL_IMGBTN_STANDARD = static_cast<ImageResource_t>(-25);
// The slider background and the three knob states take -24 to -21.
constexpr ImageResource_t IMG_STDCTRL_SLD_BG = static_cast<ImageResource_t>(-24);
constexpr ImageResource_t IMG_STDCTRL_SLD_KNOB_NORMAL = static_cast<ImageResource_t>(-23);
constexpr ImageResource_t IMG_STDCTRL_SLD_KNOB_HIGHLIGHTED = static_cast<ImageResource_t>(-22);
constexpr ImageResource_t IMG_STDCTRL_SLD_KNOB_PRESSED = static_cast<ImageResource_t>(-21);
// The radio button images are ten IDs: five selected states (-20 to -16), then five not-selected
// states (-15 to -11).
constexpr ImageResource_t IMG_STDCTRL_RB_SELECTED_FOCUSSED = static_cast<ImageResource_t>(-20);
constexpr ImageResource_t IMG_STDCTRL_RB_SELECTED_HIGHLIGHTED = static_cast<ImageResource_t>(-19);
constexpr ImageResource_t IMG_STDCTRL_RB_SELECTED_PRESSED = static_cast<ImageResource_t>(-18);
constexpr ImageResource_t IMG_STDCTRL_RB_SELECTED_NORMAL = static_cast<ImageResource_t>(-17);
constexpr ImageResource_t IMG_STDCTRL_RB_SELECTED_GRAYEDOUT = static_cast<ImageResource_t>(-16);
constexpr ImageResource_t IMG_STDCTRL_RB_NOTSELECTED_FOCUSSED = static_cast<ImageResource_t>(-15);
constexpr ImageResource_t IMG_STDCTRL_RB_NOTSELECTED_HIGHLIGHTED = static_cast<ImageResource_t>(-14);
constexpr ImageResource_t IMG_STDCTRL_RB_NOTSELECTED_PRESSED = static_cast<ImageResource_t>(-13);
constexpr ImageResource_t IMG_STDCTRL_RB_NOTSELECTED_NORMAL = static_cast<ImageResource_t>(-12);
constexpr ImageResource_t IMG_STDCTRL_RB_NOTSELECTED_GRAYEDOUT = static_cast<ImageResource_t>(-11);
// The checkbox images are the reverse of the radio buttons: not-selected first (-10 to -6), then
// selected (-5 to -1).
constexpr ImageResource_t IMG_STDCTRL_CHECKBOX_NOTSELECTED_FOCUSSED = static_cast<ImageResource_t>(-10);
constexpr ImageResource_t IMG_STDCTRL_CHECKBOX_NOTSELECTED_HIGHLIGHTED = static_cast<ImageResource_t>(-9);
constexpr ImageResource_t IMG_STDCTRL_CHECKBOX_NOTSELECTED_PRESSED = static_cast<ImageResource_t>(-8);
constexpr ImageResource_t IMG_STDCTRL_CHECKBOX_NOTSELECTED_NORMAL = static_cast<ImageResource_t>(-7);
constexpr ImageResource_t IMG_STDCTRL_CHECKBOX_NOTSELECTED_GRAYEDOUT = static_cast<ImageResource_t>(-6);
constexpr ImageResource_t IMG_STDCTRL_CHECKBOX_SELECTED_FOCUSSED = static_cast<ImageResource_t>(-5);
constexpr ImageResource_t IMG_STDCTRL_CHECKBOX_SELECTED_HIGHLIGHTED = static_cast<ImageResource_t>(-4);
constexpr ImageResource_t IMG_STDCTRL_CHECKBOX_SELECTED_PRESSED = static_cast<ImageResource_t>(-3);
constexpr ImageResource_t IMG_STDCTRL_CHECKBOX_SELECTED_NORMAL = static_cast<ImageResource_t>(-2);
// The last standard image, -1, is in slot 76, right before DUMMY_IMAGE in slot 77.
constexpr ImageResource_t IMG_STDCTRL_CHECKBOX_SELECTED_GRAYEDOUT = static_cast<ImageResource_t>(-1);

#endif // GUI_STANDARD_IDS_H
