#include "DemoDialogs.h"

#include "DemoControls.h"
#include "DemoImages.h"

#include <functional>
#include <string>
#include <vector>

#include "GUIButton.h"
#include "GUICalendar.h"
#include "GUICallAPICmd.h"
#include "GUICarousel.h"
#include "GUIChart.h"
#include "GUICheckBox.h"
#include "GUIClock.h"
#include "GUIComboBox.h"
#include "GUICompositeObject.h"
#include "GUIEdit.h"
#include "GUIGraph.h"
#include "GUIImage.h"
#include "GUIListBox.h"
#include "GUIListItem.h"
#include "GUILayerContainer.h"
#include "GUIPageContainer.h"
#include "GUIPlot.h"
#include "GUIRadioButton.h"
#include "GUIRadioButtonGroup.h"
#include "GUIRichText.h"
#include "GUIScrollingTextField.h"
#include "GUISlider.h"
#include "GUIStartAnimationChainCmd.h"
#include "GUIStopAnimationChainCmd.h"
#include "GUISwitchResourceSetsCmd.h"
#include "GUITextField.h"
#include "GUIToggleBehaviour.h"
#include "GUIVideo.h"
#include "GUIWheel.h"
#include "GUIWheelContainer.h"
#include "GUIGeometryObject.h"
#include "GUIGauge.h"
#include "GUIKnob.h"
#include "GUICircularSlider.h"
#include "GUIOnscreenKeyboard.h"
#include "GUIRadialProgressBar.h"
#include "GUIRadialSlider.h"
#include "GUIRangeSlider.h"
#include "GUISegmentBar.h"

namespace DemoGUI
{

const DialogInfo DEMO_DIALOGS[10] = {{DLG_ANIMATION, "Animation"}, {DLG_CONTROLS, "Controls"},
                                     {DLG_ADVANCED, "Advanced"},   {DLG_DATA, "Data"},
                                     {DLG_CONTAINER, "Container"}, {DLG_KEYBOARD, "Keyboard"},
                                     {DLG_SETTINGS, "Settings"},   {DLG_PLAYGROUND, "Playground"},
                                     {DLG_LAYER, "Layer"},         {DLG_EXTRAS, "Extras"}};

namespace
{

// --- building blocks ------------------------------------------------------------------------

CGUICommandPtr Call(const char* pcAPI, const Zov_String& kParam = Zov_String())
{
    return CGUICommandPtr(new CGUICallAPICmd(Zov_String(pcAPI), kParam));
}

/// A message box's parameter that names a text of the language files, so
/// that the box speaks the language chosen when it opens.
Zov_String TextParameter(TextResource_t eText)
{
    return Zov_String((std::string(1, DEMO_TEXT_PARAMETER_MARK) + std::to_string(static_cast<int>(eText))).c_str());
}

void StyleText(CGUIText* pkText, FontResource_t eFont, CGUIText::HorAligned_t eHorizontal,
               GlobalProperty_t eColor = PROP_TEXT_COLOR_DEFAULT, GlobalProperty_t eHighlighted = PROP_TEXT_COLOR_HIGHLIGHT,
               GlobalProperty_t eGrayed = PROP_TEXT_COLOR_GRAYED, GlobalProperty_t ePressed = PROP_TEXT_COLOR_PRESSED)
{
    if (pkText == nullptr)
    {
        return;
    }
    pkText->SetFont(eFont);
    pkText->SetAligned(CGUIText::V_CENTERED, eHorizontal);
    pkText->SetTextColor(eColor, eHighlighted, eGrayed, ePressed);
}

/// A text that stands on the dialog's background, in the background's ink
/// in every state (the root chooses that ink for the background shown).
void StyleBackdropText(CGUIText* pkText, FontResource_t eFont, CGUIText::HorAligned_t eHorizontal)
{
    StyleText(pkText, eFont, eHorizontal, PROP_BACKDROP_TEXT_COLOR, PROP_BACKDROP_ACCENT_COLOR,
              PROP_BACKDROP_GRAYED_COLOR, PROP_BACKDROP_ACCENT_COLOR);
}

/// A text field without background.
CGUITextField* Label(CGUICompositeObject* pkParent, float x, float y, float w, float h, TextResource_t eText,
                     FontResource_t eFont = FNT_TEXT, CGUIText::HorAligned_t eAlign = CGUIText::H_LEFT,
                     ObjectHandle_t eID = NO_HANDLE, bool bMultiLine = false)
{
    CGUITextField* pkField = new CGUITextField(pkParent, x, y, w, h, eText, bMultiLine, DUMMY_IMAGE, eID);
    StyleBackdropText(pkField->GetText(), eFont, eAlign);
    return pkField;
}

CGUITextField* StringLabel(CGUICompositeObject* pkParent, float x, float y, float w, float h, const char* pcText,
                           FontResource_t eFont = FNT_TEXT, CGUIText::HorAligned_t eAlign = CGUIText::H_LEFT,
                           ObjectHandle_t eID = NO_HANDLE)
{
    CGUITextField* pkField =
        new CGUITextField(pkParent, x, y, w, h, Zov_String(pcText, 0, Zov_String::eUTF8), false, DUMMY_IMAGE, eID);
    StyleBackdropText(pkField->GetText(), eFont, eAlign);
    return pkField;
}

/// A text field that a screen fills with a control's value, centred.
CGUIBaseTextField* ValueField(CGUICompositeObject* pkParent, float x, float y, float w, float h, ObjectHandle_t eID)
{
    CGUIBaseTextField* pkField = new CGUIBaseTextField(pkParent, x, y, w, h, Zov_String(), false, 0, eID);
    StyleBackdropText(pkField->GetText(), FNT_TEXT, CGUIText::H_CENTERED);
    return pkField;
}

void Face(CGUIButton* pkButton)
{
    pkButton->SetImages(IMG_BUTTON_NORMAL, IMG_BUTTON_PRESSED, IMG_BUTTON_HIGHLIGHTED, IMG_BUTTON_GRAYED,
                        IMG_BUTTON_FOCUSED);
    pkButton->GetNinePatch().Assign(8, 8, 8, 8);
    StyleText(pkButton->GetLabel(), FNT_BUTTON, CGUIText::H_CENTERED);
}

/// A button with a label of the language files.
CGUIButton* TextButton(CGUICompositeObject* pkParent, float x, float y, float w, float h, TextResource_t eText,
                       CGUICommandPtr pkCommand, ObjectHandle_t eID = NO_HANDLE)
{
    CGUIButton* pkButton = new CGUIButton(pkParent, x, y, w, h, eText, pkCommand, eID);
    Face(pkButton);
    return pkButton;
}

/// A button with a label that no language changes (names, symbols).
CGUIButton* StringButton(CGUICompositeObject* pkParent, float x, float y, float w, float h, const char* pcText,
                         CGUICommandPtr pkCommand, ObjectHandle_t eID = NO_HANDLE)
{
    CGUIButton* pkButton =
        new CGUIButton(pkParent, x, y, w, h, Zov_String(pcText, 0, Zov_String::eUTF8), pkCommand, eID);
    Face(pkButton);
    return pkButton;
}

CGUISlider* Slider(CGUICompositeObject* pkParent, float x, float y, float w, float h, int iValue, int iMin, int iMax,
                   ObjectHandle_t eID)
{
    CGUISlider* pkSlider = new CGUISlider(pkParent, x, y, w, h, iValue, iMin, iMax, 1, CGUIRange::BASE_AT_MINIMUM,
                                          CGUICommonEnums::OR_HORIZONTAL, eID);
    pkSlider->SetStandardImages();
    return pkSlider;
}

CGUICheckBox* CheckBox(CGUICompositeObject* pkParent, float x, float y, float w, float h, TextResource_t eText,
                       CGUICommandPtr pkCommand, ObjectHandle_t eID)
{
    CGUICheckBox* pkBox = new CGUICheckBox(pkParent, x, y, w, h, false, eID);
    pkBox->SetStandardImages();
    pkBox->SetLabel(eText);
    StyleBackdropText(pkBox->GetLabel(), FNT_TEXT, CGUIText::H_LEFT);
    pkBox->SetCommand(pkCommand);
    return pkBox;
}

/// What every dialog has: the background colour and image (the root shows
/// one of them), the title, the info button and the hidden info box.
CGUICompositeObject* Frame(ObjectHandle_t eDialog, TextResource_t eTitle)
{
    CGUICompositeObject* pkDialog =
        new CGUICompositeObject(nullptr, 0.0f, 0.0f, DIALOG_WIDTH, DIALOG_HEIGHT, eDialog);
    CGUIGeometryObject* pkBackground = new CGUIGeometryObject(pkDialog, 0.0f, 0.0f, DIALOG_WIDTH, DIALOG_HEIGHT,
                                                              0xFFF5F5F4u, CGUIGeometryObject::PS_RECTANGLE, 0.0f,
                                                              true, OBJ_BACKGROUND_GEO);
    pkBackground->SetInvisible(true);
    CGUIImage* pkImage = new CGUIImage(pkDialog, 0.0f, 0.0f, DIALOG_WIDTH, DIALOG_HEIGHT,
                                       IMG_ONDRIVEL_DEMO_BACKGROUND_RAW, false, OBJ_BACKGROUND_IMAGE);
    pkImage->SetClickThrough(true);
    // The title ends at 480, wide enough for the longest in every language:
    // the title row's right part is the profiler's.
    Label(pkDialog, 80.0f, 12.0f, 400.0f, 40.0f, eTitle, HEADER_FNT);
    new CGUIButton(pkDialog, 748.0f, 10.0f, Call("InfoText"), IMG_INFO_BUTTON, IMG_INFO_BUTTON, IMG_INFO_BUTTON,
                   IMG_INFO_BUTTON, IMG_INFO_BUTTON, NO_HANDLE);
    return pkDialog;
}

/// The info box: a container with a backdrop and the info text over it,
/// both of the same rectangle, hidden until "InfoText" shows them. Added
/// last, so it is drawn above the dialog's content.
void InfoBox(CGUICompositeObject* pkDialog)
{
    CGUICompositeObject* pkContainer = new CGUICompositeObject(pkDialog, 180.0f, 120.0f, 440.0f, 240.0f, INFO_CONTAINER);
    pkContainer->SetClickThrough(true);
    CGUIBaseTextField* pkBackdrop = new CGUIBaseTextField(pkContainer, 0.0f, 0.0f, 440.0f, 240.0f, Zov_String(),
                                                          false, 0xF0202A36u, TEXT_BACKDROP);
    pkBackdrop->SetBackgroundColor(PROP_INFO_BACK_COLOR);
    pkBackdrop->SetClickThrough(true);
    CGUITextField* pkText =
        new CGUITextField(pkContainer, 0.0f, 0.0f, 440.0f, 240.0f, TXT_INFO, true, DUMMY_IMAGE, INFO_TEXT);
    StyleText(pkText->GetText(), FNT_TEXT_LARGE, CGUIText::H_CENTERED, PROP_INFO_TEXT_COLOR);
    pkText->SetClickThrough(true);
    for (CGUIObject* pkObject : {static_cast<CGUIObject*>(pkContainer), static_cast<CGUIObject*>(pkBackdrop),
                                 static_cast<CGUIObject*>(pkText)})
    {
        pkObject->SetInvisible(true);
    }
}

// --- the dialogs ----------------------------------------------------------------------------

CGUICompositeObject* Animation()
{
    CGUICompositeObject* pkDialog = Frame(DLG_ANIMATION, TXT_TITLE_ANIMATION);
    // The ball drops from the top to the bottom of its lane.
    CGUICompositeObject* pkLane = new CGUICompositeObject(pkDialog, 40.0f, 76.0f, 120.0f, 360.0f, NO_HANDLE);
    new CGUIImage(pkLane, 36.0f, 0.0f, 48.0f, 48.0f, IMG_BALL, false, ANIMATION_IMG);
    CGUICompositeObject* pkEasings =
        new CGUICompositeObject(pkDialog, 180.0f, 80.0f, 300.0f, 340.0f, ANIMATION_CONTAINER);
    const char* const apcEasings[] = {"back", "bounce", "circ", "cube", "elastic",
                                      "expo", "quad",   "quart", "sine", "linear"};
    for (int i = 0; i < 10; ++i)
    {
        StringButton(pkEasings, static_cast<float>(i % 2) * 150.0f, static_cast<float>(i / 2) * 64.0f, 140.0f, 54.0f,
                     apcEasings[i], Call("StartAnimation", apcEasings[i]));
    }
    new CGUIVideo(pkDialog, 500.0f, 80.0f, 240.0f, 136.0f, OBJ_VIDEO);
    struct Control_t
    {
        const char* pcLabel;
        const char* pcParam;
    };
    const Control_t akControls[] = {{"|<", "Start"},  {"\xE2\x96\xB6", "Play"}, {"||", "Pause"},
                                    {"\xE2\x96\xA0", "Stop"}, {"<<", "Rewind"}, {">>", "Forward"}};
    for (int i = 0; i < 6; ++i)
    {
        StringButton(pkDialog, 500.0f + static_cast<float>(i % 3) * 82.0f, 230.0f + static_cast<float>(i / 3) * 58.0f,
                     76.0f, 50.0f, akControls[i].pcLabel, Call("Video", akControls[i].pcParam));
    }
    new CGUIImage(pkDialog, 0.0f, 442.0f, 800.0f, 38.0f, IMG_BOTTOM_BAR, false, IMG_BOTTOMBAR);
    InfoBox(pkDialog);
    return pkDialog;
}

CGUICompositeObject* Controls()
{
    CGUICompositeObject* pkDialog = Frame(DLG_CONTROLS, TXT_TITLE_CONTROLS);
    Slider(pkDialog, 40.0f, 100.0f, 300.0f, 32.0f, 50, 0, 300, SLIDER_HORIZONTAL);
    new CGUIImage(pkDialog, 360.0f, 84.0f, 64.0f, 64.0f, IMG_ROUND_BUTTON_STD_GRAY, false, IMG_CHANGE);
    CGUIRadialProgressBar* pkProgress = new CGUIRadialProgressBar(pkDialog, 440.0f, 70.0f, 90.0f, 90.0f, PROGRESS_HORIZONTAL);
    pkProgress->SetRange(0, 300);
    pkProgress->SetValue(CGUIValue(50));
    pkProgress->SetBarWidth(12.0f);
    pkProgress->SetFilledColor(PROP_BACKDROP_ACCENT_COLOR);
    pkProgress->SetUnfilledColor(PROP_PANEL_BORDER_COLOR);
    // The colour mixer.
    Slider(pkDialog, 40.0f, 180.0f, 300.0f, 32.0f, 0xF5, 0, 255, SLIDER_R);
    Slider(pkDialog, 40.0f, 220.0f, 300.0f, 32.0f, 0xF5, 0, 255, SLIDER_G);
    Slider(pkDialog, 40.0f, 260.0f, 300.0f, 32.0f, 0xF4, 0, 255, SLIDER_B);
    new CGUIGeometryObject(pkDialog, 360.0f, 180.0f, 112.0f, 112.0f, 0xFFF5F5F4u, 0xFF56606Eu,
                           CGUIGeometryObject::PS_RECTANGLE, 2.0f, true, GEO_COLOR);
    CGUIRangeSlider* pkRangeSlider = new CGUIRangeSlider(pkDialog, 40.0f, 316.0f, 300.0f, 40.0f, OBJ_RANGESLIDER);
    pkRangeSlider->SetImages(IMG_STDCTRL_SLD_BG, IMG_STDCTRL_SLD_KNOB_NORMAL, IMG_STDCTRL_PROGRESS_H);
    pkRangeSlider->SetRange(0, 100);
    pkRangeSlider->SetValue(CGUIValue(20));
    pkRangeSlider->SetValue2(CGUIValue(80));
    CGUIBaseTextField* pkRange =
        new CGUIBaseTextField(pkDialog, 360.0f, 320.0f, 160.0f, 32.0f, Zov_String("20 - 80"), false, 0, OBJ_RANGE_TEXT);
    StyleBackdropText(pkRange->GetText(), FNT_TEXT, CGUIText::H_LEFT);
    CGUISegmentBar* pkSegments = new CGUISegmentBar(pkDialog, 560.0f, 190.0f, 210.0f, 44.0f, OBJ_SEGMENT_BAR);
    pkSegments->SetImages(IMG_STDCTRL_SEGMENT_UNFILLED, IMG_STDCTRL_SEGMENT_FILLED);
    pkSegments->SetRange(0, 10);
    pkSegments->SetValue(CGUIValue(DemoControls::SEGMENT_START_VALUE));
    StringButton(pkDialog, 560.0f, 250.0f, 90.0f, 50.0f, "\xE2\x88\x92", Call("DecSegment"));
    StringButton(pkDialog, 680.0f, 250.0f, 90.0f, 50.0f, "+", Call("IncSegment"));
    // Shares its value with the segment bar (a data-pool entry the root adds).
    CGUIRadialSlider* pkRadial = new CGUIRadialSlider(pkDialog, 600.0f, 70.0f, 110.0f, 110.0f, OBJ_RADIAL_SLIDER);
    pkRadial->SetRange(0, 10);
    pkRadial->SetValue(CGUIValue(DemoControls::SEGMENT_START_VALUE));
    pkRadial->SetBarWidth(14.0f);
    pkRadial->SetFilledColor(PROP_BACKDROP_ACCENT_COLOR);
    pkRadial->SetUnfilledColor(PROP_PANEL_BORDER_COLOR);
    // A check box and radio buttons to try. The check box switches NEON
    // blitting as the settings screen's does (the screens tick both after
    // the root's switch). Wide enough for the longest language's label; the
    // radio buttons, whose labels are digits, are as wide as box and digit.
    CheckBox(pkDialog, 40.0f, 380.0f, 208.0f, 32.0f, TXT_NEON, Call("ChangeNeon"), CHK_NEON);
    CGUIRadioButtonGroup* pkGroup = new CGUIRadioButtonGroup(pkDialog, 268.0f, 370.0f, 240.0f, 52.0f, NO_HANDLE);
    for (int i = 0; i < 3; ++i)
    {
        CGUIRadioButton* pkRadio = new CGUIRadioButton(pkGroup, static_cast<float>(i) * 90.0f, 10.0f, 60.0f, 32.0f,
                                                       i == 0, NO_HANDLE);
        pkRadio->SetStandardImages();
        pkRadio->SetLabel(Zov_String(i + 1));
        StyleBackdropText(pkRadio->GetLabel(), FNT_TEXT, CGUIText::H_LEFT);
    }
    InfoBox(pkDialog);
    return pkDialog;
}

CGUICompositeObject* Advanced()
{
    CGUICompositeObject* pkDialog = Frame(DLG_ADVANCED, TXT_TITLE_ADVANCED);
    CGUICalendar* pkCalendar = new CGUICalendar(pkDialog, 24.0f, 80.0f, 260.0f, 230.0f, OBJ_CALENDAR);
    pkCalendar->SetHeadlineFont(FNT_BUTTON);
    pkCalendar->SetFont(FNT_TEXT_SMALL);
    pkCalendar->SetInactiveFont(FNT_TEXT_SMALL);
    // The calendar stands on the background: its texts in the background's
    // ink.
    pkCalendar->SetHeadlineColor(PROP_BACKDROP_TEXT_COLOR);
    pkCalendar->SetFontColor(PROP_BACKDROP_TEXT_COLOR);
    pkCalendar->SetInactiveFontColor(PROP_BACKDROP_GRAYED_COLOR);
    // The picked day stands in a marker: without one the calendar draws no
    // mark at all. A rim, open inside, so that the day's number keeps the
    // ink of the background; its corners are 8 pixels.
    pkCalendar->SetImages(DUMMY_IMAGE, IMG_CALENDAR_MARKER);
    pkCalendar->GetMarkerNinePatch().Assign(8, 8, 8, 8);
    ValueField(pkDialog, 24.0f, 320.0f, 260.0f, 32.0f, OBJ_CALENDAR_TEXT);
    CGUIClock* pkClock = new CGUIClock(pkDialog, 300.0f, 80.0f, 160.0f, 160.0f, 6, 30, 0, OBJ_CLOCK);
    pkClock->SetImages(IMG_STDCTRL_CLOCK_BG, IMG_STDCTRL_CLOCK_HOUR, IMG_STDCTRL_CLOCK_MINUTE, IMG_STDCTRL_CLOCK_SECOND);
    // The clock runs by itself; the screen only sets its time.
    pkClock->SetAutoStart(true);
    ValueField(pkDialog, 300.0f, 250.0f, 160.0f, 32.0f, OBJ_CLOCK_TEXT);
    CGUIKnob* pkKnob = new CGUIKnob(pkDialog, 480.0f, 80.0f, 110.0f, 110.0f, Zov_Value(-135.0f), Zov_Value(135.0f), 0,
                                    -50, 50, 1, CGUIRange::BASE_AT_MINIMUM, OBJ_KNOB);
    pkKnob->SetStandardImages();
    CGUICircularSlider* pkCircular = new CGUICircularSlider(
        pkDialog, 480.0f, 196.0f, 110.0f, 110.0f, Zov_Value(DEMO_CIRCULAR_RADIUS), Zov_Value(-135.0f),
        Zov_Value(135.0f), 0, -50, 50, 1, CGUIRange::BASE_AT_MINIMUM, OBJ_CIRC_SLIDER);
    // The slider's standard images are the straight slider's: the circular
    // ones are set by hand.
    pkCircular->SetImages(IMG_STDCTRL_CIRCULAR_BG, IMG_STDCTRL_CIRCULAR_KNOB, IMG_STDCTRL_CIRCULAR_KNOB_H,
                          IMG_STDCTRL_CIRCULAR_KNOB_P, IMG_STDCTRL_CIRCULAR_KNOB_G);
    ValueField(pkDialog, 480.0f, 320.0f, 110.0f, 32.0f, OBJ_CIRC_TEXT);
    new CGUIGauge(pkDialog, 610.0f, 70.0f, 160.0f, 160.0f, 0, 300, Zov_Value(DEMO_GAUGE_MIN_ANGLE),
                  Zov_Value(DEMO_GAUGE_MAX_ANGLE), IMG_STDCTRL_GAUGE, IMG_STDCTRL_GAUGE_NEEDLE, GAUGE_ANIMATED);
    // The wheel shows the gauge's value and sets it: a vertical wheel over
    // the gauge's range in steps of 1, so every value the gauge passes has
    // its entry. Entries are not stored in the dialog; the range is, and
    // the wheel builds them from it on loading.
    CGUIWheel* pkWheel = new CGUIWheel(pkDialog, 620.0f, 250.0f, 80.0f, 150.0f, VERTICAL_WHEEL);
    pkWheel->SetMinValue(0);
    pkWheel->SetMaxValue(300);
    pkWheel->SetStepSize(1);
    pkWheel->SetCyclic(false);
    pkWheel->SetDefaultNodeSize(80.0f, 30.0f);
    pkWheel->SetEntriesColor(PROP_BACKDROP_GRAYED_COLOR);
    pkWheel->SetFocussedEntryColor(PROP_BACKDROP_ACCENT_COLOR);
    pkWheel->SetEntriesFont(FNT_TEXT);
    pkWheel->SetFocussedEntryFont(FNT_TEXT_LARGE);
    pkWheel->SetDirection(CGUICommonEnums::OR_VERTICAL);
    TextButton(pkDialog, 480.0f, 376.0f, 110.0f, 50.0f, TXT_KNOB, Call("ToggleKnob"));
    StringButton(pkDialog, 24.0f, 376.0f, 120.0f, 50.0f, "300", Call("HighWheel"));
    StringButton(pkDialog, 154.0f, 376.0f, 120.0f, 50.0f, "150", Call("MiddleWheel"));
    StringButton(pkDialog, 284.0f, 376.0f, 120.0f, 50.0f, "0", Call("LowWheel"));
    InfoBox(pkDialog);
    return pkDialog;
}

CGUICompositeObject* Data()
{
    CGUICompositeObject* pkDialog = Frame(DLG_DATA, TXT_TITLE_DATA);
    // The chart's and the graph's colours follow the skin: axes and labels
    // in the text colour, helper lines greyed, each series or function in a
    // chart colour of its own (a graph function without one draws in the
    // transparent colour 0).
    CGUIChart* pkChart = new CGUIChart(pkDialog, 24.0f, 70.0f, 370.0f, 200.0f, OBJ_CHART);
    pkChart->SetAxisColor(PROP_BACKDROP_TEXT_COLOR);
    pkChart->SetTextLabelColor(PROP_BACKDROP_TEXT_COLOR);
    pkChart->SetHorizontalHelperLineColor(PROP_BACKDROP_GRAYED_COLOR);
    pkChart->SetVerticalHelperLineColor(PROP_BACKDROP_GRAYED_COLOR);
    // A picked value (after "Bars") in a chart colour of its own, not in the
    // chart's default black.
    pkChart->SetSelectionColor(PROP_CHART_COLOR_3);
    pkChart->SetLineColor(0, PROP_CHART_COLOR_1);
    pkChart->SetPointColor(0, PROP_CHART_COLOR_2);
    pkChart->SetBarColor(0, PROP_CHART_COLOR_1);
    const char* const apcChart[][3] = {{"X+", "ZoomIn", "X"},
                                       {"X\xE2\x88\x92", "ZoomOut", "X"},
                                       {"Y+", "ZoomIn", "Y"},
                                       {"Y\xE2\x88\x92", "ZoomOut", "Y"}};
    // The zoom signs are narrow; the two words below the chart take the
    // rest of its width (they are longer in some languages).
    for (int i = 0; i < 4; ++i)
    {
        StringButton(pkDialog, 24.0f + static_cast<float>(i) * 52.0f, 276.0f, 48.0f, 44.0f, apcChart[i][0],
                     Call(apcChart[i][1], apcChart[i][2]));
    }
    TextButton(pkDialog, 232.0f, 276.0f, 76.0f, 44.0f, TXT_CHART_TYPE, Call("ChartType", ""));
    TextButton(pkDialog, 312.0f, 276.0f, 82.0f, 44.0f, TXT_BARS, Call("SelectData", ""));
    CGUIGraph* pkGraph = new CGUIGraph(pkDialog, 410.0f, 70.0f, 370.0f, 200.0f, OBJ_GRAPH);
    pkGraph->SetAxisColor(PROP_BACKDROP_TEXT_COLOR);
    pkGraph->SetHelperLinesColor(PROP_BACKDROP_GRAYED_COLOR);
    pkGraph->SetLineColor(0, PROP_CHART_COLOR_1);
    pkGraph->SetLineColor(1, PROP_CHART_COLOR_2);
    pkGraph->SetLineColor(2, PROP_CHART_COLOR_3);
    pkGraph->SetLineWidth(2.0f);
    const char* const apcGraph[][3] = {{"X+", "ZoomInGraph", "X"},
                                       {"X\xE2\x88\x92", "ZoomOutGraph", "X"},
                                       {"Y+", "ZoomInGraph", "Y"},
                                       {"Y\xE2\x88\x92", "ZoomOutGraph", "Y"}};
    for (int i = 0; i < 4; ++i)
    {
        StringButton(pkDialog, 410.0f + static_cast<float>(i) * 62.0f, 276.0f, 58.0f, 44.0f, apcGraph[i][0],
                     Call(apcGraph[i][1], apcGraph[i][2]));
    }
    // Two sources: the screen feeds a sine and a cosine wave of amplitude
    // 10, which 0.2 units a pixel keep inside the plot.
    CGUIPlot* pkPlot = new CGUIPlot(pkDialog, 24.0f, 330.0f, 560.0f, 140.0f, OBJ_PLOT);
    pkPlot->SetScaling(10.0f, 0.2f);
    pkPlot->SetAxisColor(PROP_BACKDROP_TEXT_COLOR);
    pkPlot->SetNumberOfDataSources(2);
    pkPlot->SetLineColor(0, PROP_CHART_COLOR_1);
    pkPlot->SetLineColor(1, PROP_CHART_COLOR_2);
    Slider(pkDialog, 600.0f, 340.0f, 180.0f, 32.0f, 250, 50, 1000, SLIDER_HORIZONTAL);
    StringButton(pkDialog, 600.0f, 384.0f, 88.0f, 44.0f, "X+", Call("ZoomInPlot", "X"));
    StringButton(pkDialog, 692.0f, 384.0f, 88.0f, 44.0f, "Y+", Call("ZoomInPlot", "Y"));
    StringButton(pkDialog, 600.0f, 432.0f, 54.0f, 40.0f, "X\xE2\x88\x92", Call("ZoomOutPlot", "X"));
    StringButton(pkDialog, 658.0f, 432.0f, 54.0f, 40.0f, "Y\xE2\x88\x92", Call("ZoomOutPlot", "Y"));
    TextButton(pkDialog, 716.0f, 432.0f, 64.0f, 40.0f, TXT_AUTO, Call("AutoRefresh"));
    InfoBox(pkDialog);
    return pkDialog;
}

CGUICompositeObject* Container()
{
    CGUICompositeObject* pkDialog = Frame(DLG_CONTAINER, TXT_TITLE_CONTAINER);
    CGUICarousel* pkCarousel = new CGUICarousel(pkDialog, 24.0f, 70.0f, 440.0f, 260.0f, CAROUSEL_TEST);
    const ImageResource_t aeCards[] = {IMG_CAROUSELIMG, IMG_CAROUSELIMG2, IMG_CAROUSELIMG3, IMG_CAROUSELIMG4,
                                       IMG_CAROUSELIMG5};
    // The cards' size is written with them: the carousel sizes the entries
    // that the screen appends after its first one. The card images are
    // stretched over the cards' size (their corners kept), which the
    // carousel scales.
    // The front card stands whole inside the carousel over both sliders'
    // whole ranges, in flow mode too: its middle lies r cos t below the
    // carousel's, and it is h (1 + p sin t) high (card height h, perspective
    // p: 0.5, 1.2 in flow mode). So r cos t + p h / 2 sin t, at most
    // sqrt(r^2 + (p h / 2)^2) over every tilt, must stay within half the
    // carousel's height less half a card: sqrt(75^2 + 48^2) = 89 < 130 - 40.
    const float vCardWidth = static_cast<float>(CARD_WIDTH) * 8.0f / 15.0f;
    const float vCardHeight = static_cast<float>(CARD_HEIGHT) * 8.0f / 15.0f;
    const int iStartTilt = 80;
    const int iMinRadius = 30;
    const int iMaxRadius = 75;
    for (ImageResource_t eCard : aeCards)
    {
        CGUIButton* pkCard = new CGUIButton(pkCarousel, 0.0f, 0.0f, vCardWidth, vCardHeight, Zov_String(),
                                            CGUICommandPtr(), NO_HANDLE);
        pkCard->SetImages(eCard, eCard, eCard, eCard, eCard);
        pkCard->GetNinePatch().Assign(12, 12, 12, 12);
    }
    pkCarousel->SetRadius(static_cast<float>(iMaxRadius));
    pkCarousel->SetTiltAngle(static_cast<float>(iStartTilt));
    // Flow mode spaces the cards by a number of entries of its own (0 would
    // stack them all on one angle): 45 degrees apart, the front card's
    // neighbours stand beside it, and the farthest shown (index distance
    // 8 / 4 + 1 = 3, at 135 degrees) keep a positive size under the flow
    // perspective, 1 + 1.2 sin t cos 135 > 0.
    const unsigned int uiFlowEntries = 8;
    pkCarousel->SetNumberOfFlowModeEntries(uiFlowEntries);
    Slider(pkDialog, 24.0f, 344.0f, 200.0f, 32.0f, iStartTilt, 0, 90, SLIDER_TILT);
    Slider(pkDialog, 24.0f, 388.0f, 200.0f, 32.0f, iMaxRadius, iMinRadius, iMaxRadius, SLIDER_RADIUS);
    Slider(pkDialog, 24.0f, 432.0f, 200.0f, 32.0f, 5, 1, 10, NUMBER_OF_ELEMENTS);
    TextButton(pkDialog, 240.0f, 340.0f, 120.0f, 40.0f, TXT_FLOW, Call("ToggleFlow"));
    TextButton(pkDialog, 240.0f, 386.0f, 120.0f, 40.0f, TXT_DRAG, Call("ToggleDrag"));
    TextButton(pkDialog, 240.0f, 432.0f, 120.0f, 40.0f, TXT_CYCLIC, Call("ToggleCyclic"));
    // Pages side by side, swiped left and right, with a dot per page.
    CGUIPageContainer* pkPages = new CGUIPageContainer(pkDialog, 480.0f, 70.0f, 300.0f, 190.0f, OBJ_PAGECONTAINER);
    pkPages->SetDirection(CGUICommonEnums::OR_HORIZONTAL);
    pkPages->SetIndicatorImages(IMG_STDCTRL_CIRCULAR_KNOB_G, IMG_STDCTRL_CIRCULAR_KNOB);
    const ImageResource_t aeIcons[] = {IMG_ICON_DYNAMICS, IMG_ICON_CONTROLS, IMG_ICON_DATA};
    const TextResource_t aePages[] = {TXT_PAGE_1, TXT_PAGE_2, TXT_PAGE_3};
    for (int i = 0; i < 3; ++i)
    {
        CGUICompositeObject* pkPage = new CGUICompositeObject(pkPages, 0.0f, 0.0f, 300.0f, 190.0f, NO_HANDLE);
        new CGUIImage(pkPage, 117.0f, 40.0f, 66.0f, 66.0f, aeIcons[i], false, NO_HANDLE);
        Label(pkPage, 0.0f, 120.0f, 300.0f, 40.0f, aePages[i], FNT_TEXT_LARGE, CGUIText::H_CENTERED);
    }
    CGUIWheelContainer* pkWheel = new CGUIWheelContainer(pkDialog, 480.0f, 280.0f, 300.0f, 190.0f, OBJ_WHEELCONTAINER);
    for (int i = 1; i <= 7; ++i)
    {
        StringLabel(pkWheel, 0.0f, 0.0f, 300.0f, 44.0f, std::to_string(i * 10).c_str(), FNT_TEXT_LARGE,
                    CGUIText::H_CENTERED);
    }
    InfoBox(pkDialog);
    return pkDialog;
}

CGUICompositeObject* Keyboard()
{
    CGUICompositeObject* pkDialog = Frame(DLG_KEYBOARD, TXT_TITLE_KEYBOARD);
    // The sample texts stand at the left, between the title row and the
    // keyboard; the controls at the right of the texts' widest.
    // The password field on a field-coloured box; masked until the check
    // box shows it.
    CGUIGeometryObject* pkFieldBox = new CGUIGeometryObject(pkDialog, 420.0f, 76.0f, 360.0f, 44.0f, 0xFFFFFFFFu,
                                                            0xFFB8C2CCu, CGUIGeometryObject::PS_RECTANGLE, 1.0f,
                                                            true, NO_HANDLE);
    // The box follows the skin like the text on it.
    pkFieldBox->SetColor(PROP_FIELD_COLOR);
    pkFieldBox->SetBorderColor(PROP_PANEL_BORDER_COLOR);
    CGUIEdit* pkPassword =
        new CGUIEdit(pkDialog, 428.0f, 76.0f, 344.0f, 44.0f, Zov_String("Ondrivel"), CGUIEdit::AC_ALL, EDIT_PASSWORD);
    StyleText(pkPassword->GetLabel(), FNT_TEXT, CGUIText::H_LEFT);
    pkPassword->GetLabel()->SetPasswordMode(true);
    CheckBox(pkDialog, 420.0f, 136.0f, 210.0f, 32.0f, TXT_SHOW_PASSWORD, CGUICommandPtr(), CHK_SHOWPASS);
    // The fields' height is the line length of a text turned by a quarter:
    // it fits every word of the two texts in every language as the
    // narrowest width does (the widest, Russian's bold "Форматированный",
    // takes more than 170 pixels).
    Label(pkDialog, 24.0f, 70.0f, 380.0f, 180.0f, TXT_NORMAL_SAMPLE, FNT_TEXT, CGUIText::H_LEFT, NORMAL_TEXT_FIELD,
          true);
    CGUITextField* pkRich = new CGUITextField(pkDialog, 24.0f, 70.0f, 380.0f, 180.0f, Zov_String(), true, DUMMY_IMAGE,
                                              RICH_TEXT_FIELD);
    CGUIRichText* pkRichText = new CGUIRichText(pkRich, TXT_RICH_SAMPLE, 0.0f, 0.0f, false);
    pkRich->SetText(pkRichText);
    StyleBackdropText(pkRichText, FNT_TEXT, CGUIText::H_LEFT);
    // Bold runs in the bold face of the same size (the menu's font); italic
    // ones stay upright (the demo ships no italic face).
    pkRichText->SetRichFonts(FNT_TEXT, MENU_FONT, FNT_TEXT, MENU_FONT);
    pkRich->SetInvisible(true);
    // The narrowest width still fits every word of the two texts on a line
    // alone and all their lines into the fields' height, in every language,
    // and, turned by a quarter, all their lines into the width.
    Slider(pkDialog, 420.0f, 192.0f, 200.0f, 32.0f, 380, 190, 380, TEXT_WIDTH);
    TextButton(pkDialog, 640.0f, 130.0f, 140.0f, 44.0f, TXT_MORE, Call("EnableRichText"));
    StringButton(pkDialog, 640.0f, 186.0f, 140.0f, 44.0f, "\xE2\x86\xBB", Call("RotateText"));
    CGUIOnscreenKeyboard* pkKeyboard = new CGUIOnscreenKeyboard(pkDialog, 24.0f, 252.0f, 752.0f, 222.0f, OBJ_KEYBOARD);
    pkKeyboard->LoadLayout(KBD_LAYOUT_ENGLISH);
    pkKeyboard->SetFont(FNT_KEYBOARD);
    pkKeyboard->SetFontColor(PROP_TEXT_COLOR_DEFAULT);
    pkKeyboard->SetFontColorSelected(PROP_TEXT_COLOR_PRESSED);
    pkKeyboard->SetTargetObject(EDIT_PASSWORD);
    // Letters without a key of their own (Arabic's alif forms) come with a
    // long press. Its popup is drawn in the keyboard's colours, which
    // follow the skin as the labels on it do (set as properties: the
    // colour setters would drop the key images).
    pkKeyboard->SetAllowSubChars(true);
    pkKeyboard->SetColorProperty(CGUIOnscreenKeyboard::INDEX_BACKGROUND_COLOR, PROP_PANEL_COLOR);
    pkKeyboard->SetColorProperty(CGUIOnscreenKeyboard::INDEX_BACKGROUND_COLOR_SELECTED, PROP_PANEL_BORDER_COLOR);
    InfoBox(pkDialog);
    return pkDialog;
}

/// The space between a combo box's list entry and the list's edges.
const float COMBO_ITEM_MARGIN = 8.0f;

CGUICompositeObject* Settings()
{
    CGUICompositeObject* pkDialog = Frame(DLG_SETTINGS, TXT_TITLE_SETTINGS);
    Label(pkDialog, 24.0f, 66.0f, 220.0f, 28.0f, TXT_EASING, FNT_TEXT_SMALL);
    Label(pkDialog, 260.0f, 66.0f, 220.0f, 28.0f, TXT_BACKGROUND, FNT_TEXT_SMALL);
    Label(pkDialog, 496.0f, 66.0f, 220.0f, 28.0f, TXT_TRANSITION, FNT_TEXT_SMALL);
    // The entries in the order of the settings screen's tables.
    struct Combo_t
    {
        float vX;
        ObjectHandle_t eID;
        std::vector<TextResource_t> kEntries;
    };
    const Combo_t akCombos[] = {
        {24.0f, EASING_TYPES, {TXT_EASE_OUT_EXPO, TXT_EASE_IN_QUAD, TXT_EASE_IN_OUT_SINE, TXT_EASE_OUT_CIRC}},
        {260.0f, BG_TYPES, {TXT_BG_COLOUR, TXT_BG_NATIVE, TXT_BG_RLE, TXT_BG_RAW}},
        {496.0f, TRANSITION_TYPE,
         {TXT_PUSH_FROM_RIGHT, TXT_BLEND, TXT_ENTER_FROM_TOP, TXT_LEAVE_TO_BOTTOM, TXT_DISSOLVE}}};
    for (const Combo_t& rkCombo : akCombos)
    {
        CGUIComboBox* pkCombo = new CGUIComboBox(pkDialog, rkCombo.vX, 96.0f, 220.0f, 40.0f, 40.0f, rkCombo.eID);
        pkCombo->SetHeaderButtonImages(IMG_STDCTRL_COMBOBOX_BTN, IMG_STDCTRL_COMBOBOX_BTN_P,
                                       IMG_STDCTRL_COMBOBOX_BTN_H, IMG_STDCTRL_COMBOBOX_BTN_G,
                                       IMG_STDCTRL_COMBOBOX_BTN_F);
        StyleText(pkCombo->GetHeaderLabel(), FNT_TEXT, CGUIText::H_LEFT);
        // The open list lies on an opaque field of the skin's colour, in a
        // frame of its border colour.
        pkCombo->SetFrameBorderColor(PROP_PANEL_BORDER_COLOR);
        if (CGUIListBox* pkList = pkCombo->GetListBox())
        {
            pkList->SetBgColor(PROP_FIELD_COLOR);
        }
        // Each entry is a text of the language files, so the list follows
        // the language (the settings screen renews the header's copy).
        for (const TextResource_t eEntry : rkCombo.kEntries)
        {
            pkCombo->AddItem(Zov_String(), true);
            CGUIListBox* pkList = pkCombo->GetListBox();
            CGUIListItem* pkItem = pkList != nullptr ? pkList->GetItem(pkList->GetItemCount() - 1) : nullptr;
            if (pkItem != nullptr && pkItem->GetText() != nullptr)
            {
                // Inside a margin, centred in its row: a right-to-left
                // entry stands at the right edge.
                CGUIText* pkText = pkItem->GetText();
                pkText->SetTextID(eEntry);
                pkText->SetRelXPos(COMBO_ITEM_MARGIN);
                pkText->SetRelYPos(0.0f);
                pkText->SetTextWidth(pkItem->GetWidth() - 2.0f * COMBO_ITEM_MARGIN);
                pkText->SetTextHeight(pkItem->GetHeight());
                // The chosen entry's highlight text on a skin colour, not
                // on the fixed grey (pale blue on grey in the dark skin).
                pkItem->SetSelectedColor(PROP_PANEL_BORDER_COLOR);
            }
        }
    }
    CheckBox(pkDialog, 24.0f, 200.0f, 250.0f, 32.0f, TXT_NEON, Call("ChangeNeon"), CHK_NEON);
    CheckBox(pkDialog, 24.0f, 240.0f, 250.0f, 32.0f, TXT_FPS, Call("ChangeShowFPS"), CHK_FPS);
    CheckBox(pkDialog, 24.0f, 280.0f, 250.0f, 32.0f, TXT_INVALIDATION, Call("ChangeShowInvalidation"), CHK_INVALIDATION);
    TextButton(pkDialog, 24.0f, 324.0f, 250.0f, 44.0f, TXT_BILINEAR, Call("ChangeBlitBilinear"));
    TextButton(pkDialog, 300.0f, 196.0f, 220.0f, 48.0f, TXT_SKIN, Call("ToggleSkin"));
    Label(pkDialog, 300.0f, 252.0f, 220.0f, 28.0f, TXT_LANGUAGE, FNT_TEXT_SMALL);
    struct Language_t
    {
        const char* pcLabel;
        const char* pcFile;
        const char* pcAPI;
    };
    const Language_t akLanguages[] = {{"English", "English.lng", "SetEnglish"},
                                      {"Deutsch", "German.lng", "SetGerman"},
                                      {"\xD0\xA0\xD1\x83\xD1\x81\xD1\x81\xD0\xBA\xD0\xB8\xD0\xB9", "Russian.lng", "SetRussian"},
                                      {"\xD8\xA7\xD9\x84\xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A\xD8\xA9", "Arabic.lng", "SetArabic"}};
    for (int i = 0; i < 4; ++i)
    {
        // The language file first, then the root learns the language.
        CGUICommandPtr pkSwitch(new CGUISwitchResourceSetsCmd(RT_TEXT, Zov_String(akLanguages[i].pcFile)));
        pkSwitch->AddAdditionalCmd(Call(akLanguages[i].pcAPI), false);
        StringButton(pkDialog, 300.0f + static_cast<float>(i % 2) * 116.0f, 284.0f + static_cast<float>(i / 2) * 50.0f,
                     110.0f, 44.0f, akLanguages[i].pcLabel, pkSwitch);
    }
    CGUITextField* pkVersion =
        new CGUITextField(pkDialog, 24.0f, 392.0f, 560.0f, 70.0f, Zov_String(), true, DUMMY_IMAGE, TXT_VERSION);
    StyleBackdropText(pkVersion->GetText(), FNT_TEXT_SMALL, CGUIText::H_LEFT);
    new CGUIImage(pkDialog, 600.0f, 404.0f, 160.0f, 48.0f, IMG_RZ_LOGO, false, IMG_PLATFORM);
    InfoBox(pkDialog);
    return pkDialog;
}

CGUICompositeObject* Playground()
{
    CGUICompositeObject* pkDialog = Frame(DLG_PLAYGROUND, TXT_TITLE_PLAYGROUND);
    TextButton(pkDialog, 24.0f, 90.0f, 220.0f, 50.0f, TXT_MESSAGE,
               Call("ShowMessageBox", TextParameter(TXT_MSG_PLAYGROUND)));
    StringButton(pkDialog, 24.0f, 160.0f, 105.0f, 50.0f, "\xE2\x86\x94", Call("FlipV"));
    StringButton(pkDialog, 139.0f, 160.0f, 105.0f, 50.0f, "\xE2\x86\x95", Call("FlipH"));
    StringButton(pkDialog, 24.0f, 230.0f, 105.0f, 50.0f, "90\xC2\xB0", Call("Rotate90"));
    StringButton(pkDialog, 139.0f, 230.0f, 105.0f, 50.0f, "270\xC2\xB0", Call("Rotate270"));
    CGUIScrollingTextField* pkTicker = new CGUIScrollingTextField(
        pkDialog, 280.0f, 90.0f, 480.0f, 50.0f, TXT_INFO, false, true, false, 40, 2, DUMMY_IMAGE, NO_HANDLE);
    StyleBackdropText(pkTicker->GetText(), FNT_TEXT_LARGE, CGUIText::H_LEFT);
    // Only the scrolling condition is stored, not the switch of manual
    // scrolling: the ticker runs by its condition.
    if (CGUIScrollingText* pkScrolling = dynamic_cast<CGUIScrollingText*>(pkTicker->GetText()))
    {
        pkScrolling->SetAnimationMode(CGUIScrollingText::SCROLL_ALWAYS);
    }
    // The pulse that the animation chain of the animations file moves along
    // its lane (the chain's positions are the lane's, so that a flipped
    // picture takes the pulse's way along with the lane).
    CGUICompositeObject* pkLane = new CGUICompositeObject(pkDialog, PULSE_LANE_X, 300.0f, PULSE_LANE_WIDTH, 64.0f,
                                                          NO_HANDLE);
    pkLane->SetClickThrough(true);
    new CGUIImage(pkLane, 0.0f, 0.0f, 64.0f, 64.0f, IMG_ROUND_BUTTON_HOVER_BLUE, false, OBJ_PULSE);
    // "Start" switches the pulse: ticked, the chain runs (it repeats for
    // ever); the next tap unticks it and stops the chain where it is.
    CGUIStartAnimationChainCmd* pkStart = new CGUIStartAnimationChainCmd();
    pkStart->SetAnimationChainID(static_cast<AnimationHandle_t>(DEMO_PULSE_CHAIN));
    CGUIStopAnimationChainCmd* pkStop = new CGUIStopAnimationChainCmd();
    pkStop->SetAnimationChainID(static_cast<AnimationHandle_t>(DEMO_PULSE_CHAIN));
    CGUIToggleBehaviour* pkSwitch = new CGUIToggleBehaviour();
    pkSwitch->SetTrueCommand(CGUICommandPtr(pkStart));
    pkSwitch->SetFalseCommand(CGUICommandPtr(pkStop));
    CheckBox(pkDialog, 24.0f, 305.0f, 220.0f, 40.0f, TXT_START, CGUICommandPtr(), NO_HANDLE)
        ->SetBehaviour(pkSwitch);
    for (int i = 0; i < 3; ++i)
    {
        new CGUIImage(pkDialog, 300.0f + static_cast<float>(i) * 160.0f, 200.0f, 64.0f, 64.0f,
                      i == 0 ? IMG_ROUND_BUTTON_HOVER_BLUE : (i == 1 ? IMG_ROUND_BUTTON_PRESSED_GREEN
                                                                     : IMG_ROUND_BUTTON_STD_GRAY),
                      false, NO_HANDLE);
    }
    InfoBox(pkDialog);
    return pkDialog;
}

CGUICompositeObject* Layer()
{
    CGUICompositeObject* pkDialog = Frame(DLG_LAYER, TXT_TITLE_LAYER);
    // The layer controls, shown only on a display with more than one layer.
    CGUICompositeObject* pkControls =
        new CGUICompositeObject(pkDialog, 24.0f, 76.0f, 752.0f, 300.0f, OBJ_PAGECONTAINER);
    Slider(pkControls, 0.0f, 10.0f, 300.0f, 32.0f, 255, 0, 255, SLIDER_HORIZONTAL);
    // Per display layer 1 to 4: the button that starts or stops the
    // screen's fill of the layer, and the container that shows the layer
    // below it (the root hides the containers while the info box shows, since
    // a layer is drawn above the dialog). A container whose layer the
    // display lacks shows nothing.
    // The screen greys out the buttons of layers the display lacks.
    const ObjectHandle_t aeLayers[] = {OBJ_LAYER1, OBJ_LAYER2, OBJ_LAYER3, OBJ_LAYER4};
    const ObjectHandle_t aeButtons[] = {BTN_LAYER1, BTN_LAYER2, BTN_LAYER3, BTN_LAYER4};
    const TextResource_t aeLabels[] = {TXT_LAYER_1, TXT_LAYER_2, TXT_LAYER_3, TXT_LAYER_4};
    for (int i = 0; i < 4; ++i)
    {
        const std::string kNumber = std::to_string(i + 1);
        TextButton(pkControls, static_cast<float>(i) * 150.0f, 70.0f, 140.0f, 50.0f, aeLabels[i],
                   Call("LayerContent", Zov_String(kNumber.c_str())), aeButtons[i]);
        CGUILayerContainer* pkLayer = new CGUILayerContainer(pkControls, static_cast<float>(i) * 176.0f, 180.0f,
                                                             LAYER_WIDTH, LAYER_HEIGHT, aeLayers[i]);
        pkLayer->SetLayerID(static_cast<unsigned int>(i + 1));
    }
    Label(pkDialog, 24.0f, 200.0f, 752.0f, 60.0f, TXT_NO_LAYERS, FNT_TEXT_LARGE, CGUIText::H_CENTERED, RICH_TEXT_FIELD,
          true);
    InfoBox(pkDialog);
    return pkDialog;
}

CGUICompositeObject* Extras()
{
    CGUICompositeObject* pkDialog = Frame(DLG_EXTRAS, TXT_TITLE_EXTRAS);
    TextButton(pkDialog, 24.0f, 90.0f, 260.0f, 50.0f, TXT_PLAYBACK, Call("StartPlayback"));
    TextButton(pkDialog, 24.0f, 160.0f, 260.0f, 50.0f, TXT_MESSAGE,
               Call("ExtrasMessageBox", TextParameter(TXT_MSG_PLAYBACK)));
    InfoBox(pkDialog);
    return pkDialog;
}

} // namespace

CGUICompositeObject* BuildDialog(ObjectHandle_t eDialog)
{
    switch (eDialog)
    {
    case DLG_ANIMATION: return Animation();
    case DLG_CONTROLS: return Controls();
    case DLG_ADVANCED: return Advanced();
    case DLG_DATA: return Data();
    case DLG_CONTAINER: return Container();
    case DLG_KEYBOARD: return Keyboard();
    case DLG_SETTINGS: return Settings();
    case DLG_PLAYGROUND: return Playground();
    case DLG_LAYER: return Layer();
    case DLG_EXTRAS: return Extras();
    default: return nullptr;
    }
}

} // namespace DemoGUI
