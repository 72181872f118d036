// The class table of the standard factory.
//
// One row per standard class ID, in ID order from -1 downward:
//     {ID, "class name", creation callback}
// A class that is not part of the program yet has the callback nullptr; the
// factory then reports its ID as unavailable. When a class lands, include its
// header and put its creator into its row, for example
//     {GUI_BUTTON, "CGUIButton", &NewControl<CGUIButton>},
// or, for a constructor with arguments, a small function beside the
// templates below. Never add or drop a row: a test checks that every ID of
// each family has exactly one.
#include "GUIStandardFactoryTable.h"

#include "GUIAnimatedImage.h"
#include "GUIAnimationAttribute.h"
#include "GUIAnimationBlinking.h"
#include "GUIAnimationMove.h"
#include "GUIAnimationMoveInOut.h"
#include "GUIAnimationSize.h"
#include "GUIAnimationStdGUIObject.h"
#include "GUIAnimationTrigger.h"
#include "GUIAutoRepeatBehaviour.h"
#include "GUIBaseButton.h"
#include "GUIBaseCheckBox.h"
#include "GUIBaseInputField.h"
#include "GUIBaseMessageBox.h"
#include "GUIBaseRadioButton.h"
#include "GUIBaseSlider.h"
#include "GUIBaseTextField.h"
#include "GUIBlendButton.h"
#include "GUIButton.h"
#include "GUICalendar.h"
#include "GUICallAPICmd.h"
#include "GUICarousel.h"
#include "GUICenterFocusContainer.h"
#include "GUIChart.h"
#include "GUICheckBox.h"
#include "GUICircularSlider.h"
#include "GUIClock.h"
#include "GUIComboBox.h"
#include "GUIComboBoxHeader.h"
#include "GUICompositeBehaviour.h"
#include "GUICompositeObject.h"
#include "GUIConditionalBehaviour.h"
#include "GUIDelayCmd.h"
#include "GUIEdit.h"
#include "GUIEditableText.h"
#include "GUIExpandingComposite.h"
#include "GUIFragmentContainer.h"
#include "GUIGauge.h"
#include "GUIGeometryObject.h"
#include "GUIGraph.h"
#include "GUIGroupContainer.h"
#include "GUIHotkeysBehaviour.h"
#include "GUIIconButton.h"
#include "GUIImage.h"
#include "GUIImageStack.h"
#include "GUIInputField.h"
#include "GUIKeyboard.h"
#include "GUIKeyboardBehaviour.h"
#include "GUIKnob.h"
#include "GUILayerContainer.h"
#include "GUIListBox.h"
#include "GUIListItem.h"
#include "GUIObject.h"
#include "GUIOnscreenKeyboard.h"
#include "GUIPlot.h"
#include "GUIPrimitiveButton.h"
#include "GUILayouterAlignToParent.h"
#include "GUILayouterAnchor.h"
#include "GUILayouterGrid.h"
#include "GUILayouterList.h"
#include "GUILayouterPercentage.h"
#include "GUILayouterReposition.h"
#include "GUILoadAnimationsCmd.h"
#include "GUILoadDialogCmd.h"
#include "GUIMultiCmdBehaviour.h"
#include "GUIMultiTouchBehaviour.h"
#include "GUIObjectStateBehaviour.h"
#include "GUIObjectVisualsBehaviour.h"
#include "GUIPageContainer.h"
#include "GUIPlaybackSoundCmd.h"
#include "GUIProgressBar.h"
#include "GUIQuitCmd.h"
#include "GUIRadialProgressBar.h"
#include "GUIRadialSlider.h"
#include "GUIRadioButton.h"
#include "GUIRadioButtonGroup.h"
#include "GUIRangeSlider.h"
#include "GUIRepositionCompositeObject.h"
#include "GUIRichText.h"
#include "GUIScrollBar.h"
#include "GUIScrollView.h"
#include "GUIScrollingText.h"
#include "GUIScrollingTextField.h"
#include "GUISegmentBar.h"
#include "GUISetDataPoolCmd.h"
#include "GUISetObjectStateCmd.h"
#include "GUISetObjectVisualsCmd.h"
#include "GUIShape.h"
#include "GUISingleCmdBehaviour.h"
#include "GUISlider.h"
#include "GUISplitContainer.h"
#include "GUIStartAnimationChainCmd.h"
#include "GUIStopAnimationChainCmd.h"
#include "GUISwitchResourceSetsCmd.h"
#include "GUITabClientArea.h"
#include "GUITabContainer.h"
#include "GUITabItem.h"
#include "GUITabSwitchBehaviour.h"
#include "GUIText.h"
#include "GUITextField.h"
#include "GUIToggleBehaviour.h"
#include "GUITouchScrollView.h"
#include "GUITransitionCmd.h"
#include "GUIVideo.h"
#include "GUIWheel.h"
#include "GUIWheelContainer.h"

namespace
{
// Creators for classes built with a default constructor. Each instantiation is a function without
// arguments whose address fits the creator field of its family's descriptor, so a row stays a
// plain brace initializer.
template <class T>
CGUIObject* NewControl()
{
    // The new object converts implicitly to the family's return type, so T must derive from
    // CGUIObject. A class that does not fails to compile at its row, not at run time.
    return new T();
}

// The same pattern for behaviours: T must derive from CGUIBehaviourDecorator. A behaviour whose
// constructor needs arguments gets its own function instead, as hotkeys and keyboard do further
// down.
template <class T>
CGUIBehaviourDecorator* NewBehaviour()
{
    return new T();
}

// T must derive from CGUICommand. The factory manager hands commands out in a CGUICommandPtr, so a
// command created here lives as long as its last holder.
template <class T>
CGUICommand* NewCommand()
{
    return new T();
}

// Only the grid and list rows use this template. The other four layouters take their owner in the
// constructor and use the hand-written functions further down.
template <class T>
CGUILayouter* NewLayouter()
{
    return new T();
}

// Every row of akAnimations uses this template, so each listed animation class must stay
// default-constructible while it has a row.
template <class T>
CGUIAnimation* NewAnimation()
{
    return new T();
}

// A standard text gets its containing object from the control that reads it.
CGUIText* NewStandardText()
{
    // The row's creator takes no arguments, so these five values are fixed here for every standard
    // text any stream creates. Changing one, for instance the last flag that the row note reads as
    // single line, changes every text before its own data is read.
    return new CGUIText(nullptr, Zov_String(""), 0.0f, 0.0f, true);
}

// An editable text: an ID text without containing object, no word wrap.
CGUIText* NewEditableText()
{
    // Unlike the other three text creators, this one passes DUMMY_TEXT and one value more. The row
    // note reads the third 0.0f as text width 0 and the false as no word wrap.
    return new CGUIEditableText(nullptr, DUMMY_TEXT, 0.0f, 0.0f, 0.0f, false);
}

// The scrolling and rich texts likewise; their fields come from the stream.
CGUIText* NewScrollingText()
{
    // Same arguments as the standard text, so a scrolling text starts from the same values as a
    // plain one.
    return new CGUIScrollingText(nullptr, Zov_String(""), 0.0f, 0.0f, true);
}

CGUIText* NewRichText()
{
    // All four text creators pass nullptr as the containing object. A text constructor reached
    // from here must therefore cope with having none.
    return new CGUIRichText(nullptr, Zov_String(""), 0.0f, 0.0f, true);
}

// Hotkeys that leave unhandled keys to the objects.
CGUIBehaviourDecorator* NewHotkeysBehaviour()
{
    // The false flag is the only construction-time choice, and it holds for every hotkeys
    // behaviour this table creates.
    return new CGUIHotkeysBehaviour(false);
}

// A key that types into the focused object; its code comes from the stream.
CGUIBehaviourDecorator* NewKeyboardBehaviour()
{
    // Key code 0 and NO_HANDLE are what every keyboard behaviour created here starts with. The row
    // points here because the template can only call a constructor without arguments.
    return new CGUIKeyboardBehaviour(0, NO_HANDLE);
}

// Files of older designers still name retired classes; they load as plain
// objects so that the rest of the dialog survives.
const ControlDescriptor akControls[] = {
    {GUI_PROGRESSBAR, "CGUIProgressBar", &NewControl<CGUIProgressBar>},
    {GUI_ICONBUTTON, "CGUIIconButton", &NewControl<CGUIIconButton>},
    {GUI_REPOSITION_COMPOSITE_OBJECT, "CGUIRepositionCompositeObject", &NewControl<CGUIRepositionCompositeObject>},
    {GUI_SCROLLBAR, "CGUIScrollBar", &NewControl<CGUIScrollBar>},
    {GUI_KEYBOARD, "CGUIKeyboard", &NewControl<CGUIKeyboard>},
    {GUI_CIRCULARSLIDER, "CGUICircularSlider", &NewControl<CGUICircularSlider>},
    {GUI_BASEMESSAGEBOX, "CGUIBaseMessageBox", &NewControl<CGUIBaseMessageBox>},
    {GUI_BASEINPUTFIELD, "CGUIBaseInputField", &NewControl<CGUIBaseInputField>},
    {GUI_PLOT, "CGUIPlot", &NewControl<CGUIPlot>},
    {GUI_BASECHECKBOX, "CGUIBaseCheckBox", &NewControl<CGUIBaseCheckBox>},
    {GUI_GEOMETRYOBJECT, "CGUIGeometryObject", &NewControl<CGUIGeometryObject>},
    {GUI_GAUGE, "CGUIGauge", &NewControl<CGUIGauge>},
    {GUI_BASETEXTFIELD, "CGUIBaseTextField", &NewControl<CGUIBaseTextField>},
    {GUI_RADIOBUTTON, "CGUIRadioButton", &NewControl<CGUIRadioButton>},
    {GUI_BASERADIOBUTTON, "CGUIBaseRadioButton", &NewControl<CGUIBaseRadioButton>},
    {GUI_SLIDER, "CGUISlider", &NewControl<CGUISlider>},
    {GUI_BASESLIDER, "CGUIBaseSlider", &NewControl<CGUIBaseSlider>},
    {GUI_IMAGE, "CGUIImage", &NewControl<CGUIImage>},
    {GUI_BASEBUTTON, "CGUIBaseButton", &NewControl<CGUIBaseButton>},
    {GUI_BUTTON, "CGUIButton", &NewControl<CGUIButton>},
    {GUI_COMPOSITEOBJECT, "CGUICompositeObject", &NewControl<CGUICompositeObject>},
    {GUI_OBJECT, "CGUIObject", &NewControl<CGUIObject>},
    {GUI_SHAPE, "CGUIShape", &NewControl<CGUIShape>},
    {GUI_RADIOBUTTONGROUP, "CGUIRadioButtonGroup", &NewControl<CGUIRadioButtonGroup>},
    {GUI_CHECKBOX, "CGUICheckBox", &NewControl<CGUICheckBox>},
    {GUI_EXPANDINGCOMPOSITE, "CGUIExpandingComposite", &NewControl<CGUIExpandingComposite>},
    {GUI_BLENDBUTTON, "CGUIBlendButton", &NewControl<CGUIBlendButton>},
    {GUI_EDIT, "CGUIEdit", &NewControl<CGUIEdit>},
    {GUI_SCROLLVIEW, "CGUIScrollView", &NewControl<CGUIScrollView>},
    {GUI_CENTERFOCUSCONTAINER, "CGUICenterFocusContainer", &NewControl<CGUICenterFocusContainer>},
    {GUI_TABLEVIEW, "CGUIObject", &NewControl<CGUIObject>},
    {GUI_COMBOBOX, "CGUIComboBox", &NewControl<CGUIComboBox>},
    {GUI_COMBOBOXHEADER, "CGUIComboBoxHeader", &NewControl<CGUIComboBoxHeader>},
    {GUI_LISTITEM, "CGUIListItem", &NewControl<CGUIListItem>},
    {GUI_LISTBOX, "CGUIListBox", &NewControl<CGUIListBox>},
    {GUI_MENU_BAR, "CGUIObject", &NewControl<CGUIObject>},
    {GUI_MENU, "CGUIObject", &NewControl<CGUIObject>},
    {GUI_MENUITEMSEPARATOR, "CGUIObject", &NewControl<CGUIObject>},
    {GUI_MENUITEM, "CGUIObject", &NewControl<CGUIObject>},
    {GUI_INPUTFIELD, "CGUIInputField", &NewControl<CGUIInputField>},
    {GUI_ANIMATEDIMAGE, "CGUIAnimatedImage", &NewControl<CGUIAnimatedImage>},
    {GUI_CAROUSEL, "CGUICarousel", &NewControl<CGUICarousel>},
    {GUI_TEXTFIELD, "CGUITextField", &NewControl<CGUITextField>},
    {GUI_MULTILINEEDIT, "CGUIObject", &NewControl<CGUIObject>},
    {GUI_EDITABLE_TEXT_CONTAINER, "CGUIObject", &NewControl<CGUIObject>},
    {GUI_IMAGE_STACK, "CGUIImageStack", &NewControl<CGUIImageStack>},
    {GUI_SCROLLING_TEXTFIELD, "CGUIScrollingTextField", &NewControl<CGUIScrollingTextField>},
    {GUI_TOUCHSCROLLVIEW, "CGUITouchScrollView", &NewControl<CGUITouchScrollView>},
    {GUI_WHEEL, "CGUIWheel", &NewControl<CGUIWheel>},
    {GUI_PRIMITIVE_BUTTON, "CGUIPrimitiveButton", &NewControl<CGUIPrimitiveButton>},
    {GUI_TABCONTAINER, "CGUITabContainer", &NewControl<CGUITabContainer>},
    {GUI_SPLITCONTAINER, "CGUISplitContainer", &NewControl<CGUISplitContainer>},
    {GUI_TABITEM, "CGUITabItem", &NewControl<CGUITabItem>},
    {GUI_CHART, "CGUIChart", &NewControl<CGUIChart>},
    {GUI_FRAGMENTCONTAINER, "CGUIFragmentContainer", &NewControl<CGUIFragmentContainer>},
    {GUI_KNOB, "CGUIKnob", &NewControl<CGUIKnob>},
    {GUI_SEGMENTBAR, "CGUISegmentBar", &NewControl<CGUISegmentBar>},
    {GUI_CALENDAR, "CGUICalendar", &NewControl<CGUICalendar>},
    {GUI_CLOCK, "CGUIClock", &NewControl<CGUIClock>},
    {GUI_RANGESLIDER, "CGUIRangeSlider", &NewControl<CGUIRangeSlider>},
    {GUI_GROUPCONTAINER, "CGUIGroupContainer", &NewControl<CGUIGroupContainer>},
    {GUI_WHEELCONTAINER, "CGUIWheelContainer", &NewControl<CGUIWheelContainer>},
    {GUI_PAGECONTAINER, "CGUIPageContainer", &NewControl<CGUIPageContainer>},
    {GUI_VIDEO, "CGUIVideo", &NewControl<CGUIVideo>},
    {GUI_LAYERCONTAINER, "CGUILayerContainer", &NewControl<CGUILayerContainer>},
    {GUI_GRAPH, "CGUIGraph", &NewControl<CGUIGraph>},
    {GUI_TABCLIENTAREA, "CGUITabClientArea", &NewControl<CGUITabClientArea>},
    {GUI_RADIALPROGRESSBAR, "CGUIRadialProgressBar", &NewControl<CGUIRadialProgressBar>},
    {GUI_RADIALSLIDER, "CGUIRadialSlider", &NewControl<CGUIRadialSlider>},
    {GUI_ONSCREEN_KEYBOARD, "CGUIOnscreenKeyboard", &NewControl<CGUIOnscreenKeyboard>},
    {GUI_UNUSED1, "CGUIObject", &NewControl<CGUIObject>},
    {GUI_UNUSED2, "CGUIObject", &NewControl<CGUIObject>},
    {GUI_UNUSED3, "CGUIObject", &NewControl<CGUIObject>},
    {GUI_UNUSED4, "CGUIObject", &NewControl<CGUIObject>},
    {GUI_UNUSED5, "CGUIObject", &NewControl<CGUIObject>},
    {GUI_UNUSED6, "CGUIObject", &NewControl<CGUIObject>},
    {GUI_UNUSED7, "CGUIObject", &NewControl<CGUIObject>},
    {GUI_UNUSED8, "CGUIObject", &NewControl<CGUIObject>},
    {GUI_UNUSED9, "CGUIObject", &NewControl<CGUIObject>},
    {GUI_UNUSED10, "CGUIObject", &NewControl<CGUIObject>},
    {GUI_UNUSED11, "CGUIObject", &NewControl<CGUIObject>},
    {GUI_UNUSED12, "CGUIObject", &NewControl<CGUIObject>},
    {GUI_UNUSED13, "CGUIObject", &NewControl<CGUIObject>},
    {GUI_UNUSED14, "CGUIObject", &NewControl<CGUIObject>},
    {GUI_UNUSED15, "CGUIObject", &NewControl<CGUIObject>},
    {GUI_UNUSED16, "CGUIObject", &NewControl<CGUIObject>},
};

// Twelve behaviour rows. BEHAVIOUR_HOTKEY and BEHAVIOUR_KEYBOARD use the hand-written creators
// above and the rest use NewBehaviour. The class-name string is what the standard factory's trace
// prints if a row's creator is ever set to nullptr.
const BehaviourDescriptor akBehaviours[] = {
    {BEHAVIOUR_MULTI_CMD, "CGUIMultiCmdBehaviour", &NewBehaviour<CGUIMultiCmdBehaviour>},
    {BEHAVIOUR_SINGLE_CMD, "CGUISingleCmdBehaviour", &NewBehaviour<CGUISingleCmdBehaviour>},
    {BEHAVIOUR_HOTKEY, "CGUIHotkeysBehaviour", &NewHotkeysBehaviour},
    {BEHAVIOUR_COMPOSITE, "CGUICompositeBehaviour", &NewBehaviour<CGUICompositeBehaviour>},
    {BEHAVIOUR_OBJECT_STATE, "CGUIObjectStateBehaviour", &NewBehaviour<CGUIObjectStateBehaviour>},
    {BEHAVIOUR_KEYBOARD, "CGUIKeyboardBehaviour", &NewKeyboardBehaviour},
    {BEHAVIOUR_AUTOREPEAT, "CGUIAutoRepeatBehaviour", &NewBehaviour<CGUIAutoRepeatBehaviour>},
    {BEHAVIOUR_TABSWITCH, "CGUITabSwitchBehaviour", &NewBehaviour<CGUITabSwitchBehaviour>},
    {BEHAVIOUR_OBJECT_VISUALS, "CGUIObjectVisualsBehaviour", &NewBehaviour<CGUIObjectVisualsBehaviour>},
    {BEHAVIOUR_CONDITIONAL, "CGUIConditionalBehaviour", &NewBehaviour<CGUIConditionalBehaviour>},
    {BEHAVIOUR_TOGGLE, "CGUIToggleBehaviour", &NewBehaviour<CGUIToggleBehaviour>},
    {BEHAVIOUR_MULTITOUCH, "CGUIMultitouchBehaviour", &NewBehaviour<CGUIMultitouchBehaviour>},
};

// Thirteen command rows, all default-constructed. The factory manager reads the older ID 10002 as
// CMD_CALLAPI before a factory is asked, so that ID needs no row of its own.
const CommandDescriptor akCommands[] = {
    {CMD_QUIT, "CGUIQuitCmd", &NewCommand<CGUIQuitCmd>},
    {CMD_LOAD_DIALOG, "CGUILoadDialogCmd", &NewCommand<CGUILoadDialogCmd>},
    {CMD_PLAYBACK_SOUND, "CGUIPlaybackSoundCmd", &NewCommand<CGUIPlaybackSoundCmd>},
    {CMD_DIALOG_TRANSITION, "CGUITransitionCmd", &NewCommand<CGUITransitionCmd>},
    {CMD_SETOBJECTSTATE, "CGUISetObjectStateCmd", &NewCommand<CGUISetObjectStateCmd>},
    {CMD_LOAD_ANIMATIONS, "CGUILoadAnimationsCmd", &NewCommand<CGUILoadAnimationsCmd>},
    {CMD_START_ANIMATIONCHAIN, "CGUIStartAnimationChainCmd", &NewCommand<CGUIStartAnimationChainCmd>},
    {CMD_SWITCH_RESOURCESETS, "CGUISwitchResourceSetsCmd", &NewCommand<CGUISwitchResourceSetsCmd>},
    {CMD_SETOBJECTVISUALS, "CGUISetObjectVisualsCmd", &NewCommand<CGUISetObjectVisualsCmd>},
    {CMD_DELAY, "CGUIDelayCmd", &NewCommand<CGUIDelayCmd>},
    {CMD_CALLAPI, "CGUICallAPICmd", &NewCommand<CGUICallAPICmd>},
    {CMD_STOP_ANIMATIONCHAIN, "CGUIStopAnimationChainCmd", &NewCommand<CGUIStopAnimationChainCmd>},
    {CMD_SETDATAPOOL, "CGUISetDataPoolCmd", &NewCommand<CGUISetDataPoolCmd>},
};

// Layouters are created unbound; their owner binds them after reading.
CGUILayouter* NewLayouterAnchor()
{
    // The nullptr owner is why this function and the three below exist: NewLayouter can only call
    // a constructor without arguments.
    return new CGUILayouterAnchor(nullptr);
}

CGUILayouter* NewLayouterReposition()
{
    // The reposition layouter starts with the alignment REPOSITION_ALIGN_INVALID, 0.0f and false,
    // whatever element later reads it.
    return new CGUILayouterReposition(nullptr, CGUILayoutHelper::REPOSITION_ALIGN_INVALID, 0.0f, false);
}

CGUILayouter* NewLayouterAlignToParent()
{
    // Only the null owner is passed, as for the anchor layouter.
    return new CGUILayouterAlignToParent(nullptr);
}

CGUILayouter* NewLayouterPercentage()
{
    // Four -1.0f values follow the null owner; every percentage layouter created here starts from
    // them.
    return new CGUILayouterPercentage(nullptr, -1.0f, -1.0f, -1.0f, -1.0f);
}

// Six rows. An ID outside them makes the standard factory return null without a trace, and the
// manager asks the next factory.
const LayouterDescriptor akLayouters[] = {
    {LAYOUTER_ANCHOR, "CGUILayouterAnchor", &NewLayouterAnchor},
    {LAYOUTER_REPOSITION, "CGUILayouterReposition", &NewLayouterReposition},
    {LAYOUTER_GRID, "CGUILayouterGrid", &NewLayouter<CGUILayouterGrid>},
    {LAYOUTER_LIST, "CGUILayouterList", &NewLayouter<CGUILayouterList>},
    {LAYOUTER_ALIGN_TO_PARENT, "CGUILayouterAlignToParent", &NewLayouterAlignToParent},
    {LAYOUTER_PERCENTAGE, "CGUILayouterPercentage", &NewLayouterPercentage},
};

// Texts are created without parent, with DUMMY_TEXT at 0, 0.
const TextTypeDescriptor akTextTypes[] = {
    {TT_EDITABLE_TEXT, "CGUIEditableText", &NewEditableText}, // (text width 0, no word wrap)
    {TT_STANDARD_TEXT, "CGUIText", &NewStandardText}, // (empty string, single line)
    {TT_SCROLLING_TEXT, "CGUIScrollingText", &NewScrollingText}, // (single line)
    {TT_RICH_TEXT, "CGUIRichText", &NewRichText},                // (single line)
};

// Seven animation rows, all built through NewAnimation. LoadAnimationFromStream reaches them
// through CreateAnimation and casts the result to the type it asks for.
const AnimationDescriptor akAnimations[] = {
    {ANIMATION_MOVE, "CGUIAnimationMove", &NewAnimation<CGUIAnimationMove>},
    {ANIMATION_SIZE, "CGUIAnimationSize", &NewAnimation<CGUIAnimationSize>},
    {ANIMATION_MOVE_IN_OUT, "CGUIAnimationMoveInOut", &NewAnimation<CGUIAnimationMoveInOut>},
    {ANIMATION_BLINKING, "CGUIAnimationBlinking", &NewAnimation<CGUIAnimationBlinking>},
    {ANIMATION_STDGUIOBJECT, "CGUIAnimationStdGUIObject", &NewAnimation<CGUIAnimationStdGUIObject>},
    {ANIMATION_ATTRIBUTE, "CGUIAnimationAttribute", &NewAnimation<CGUIAnimationAttribute>},
    {ANIMATION_TRIGGER, "CGUIAnimationTrigger", &NewAnimation<CGUIAnimationTrigger>},
};

// N is deduced from the array's type, so a table's count always equals its rows: adding or
// dropping a row needs no count edited anywhere. Only a real array binds to the reference
// parameter; a pointer does not compile.
template <class Descriptor, unsigned int N>
NGUIStandardFactoryTable::Table_t<Descriptor> TableOf(const Descriptor (&akRows)[N])
{
    // Initialised from the array and its count. The arrays are defined at namespace scope and so
    // have static storage, which keeps a returned table valid for the whole run.
    NGUIStandardFactoryTable::Table_t<Descriptor> kTable = {akRows, N};
    return kTable;
}
} // namespace

namespace NGUIStandardFactoryTable
{
// The arrays sit in an anonymous namespace and are visible only in this file. These accessors are
// the one way other files reach them, and each call returns a fresh small Table_t by value.
Table_t<ControlDescriptor> Controls()
{
    // Example: CreateControl(GUI_TABLEVIEW) finds the row {GUI_TABLEVIEW, "CGUIObject",
    // &NewControl<CGUIObject>} here and returns a new plain CGUIObject.
    return TableOf(akControls);
}

Table_t<BehaviourDescriptor> Behaviours()
{
    // Feeds CGUIStandardFactory::CreateBehaviour. Each accessor here pairs with exactly one create
    // method of the standard factory.
    return TableOf(akBehaviours);
}

Table_t<CommandDescriptor> Commands()
{
    // Feeds CreateCommand. A command ID without a row here yields null from the standard factory,
    // and the manager asks the next factory.
    return TableOf(akCommands);
}

Table_t<LayouterDescriptor> Layouters()
{
    // Feeds CreateLayouter. The rows are served in the order of akLayouters, with no sorting done
    // here.
    return TableOf(akLayouters);
}

Table_t<TextTypeDescriptor> TextTypes()
{
    // Feeds CreateText. The factory manager's template casts the result to the text type it was
    // asked for.
    return TableOf(akTextTypes);
}

Table_t<AnimationDescriptor> Animations()
{
    // The last family. A new family would need a descriptor type, an array with its rows, an
    // accessor like these and a create method in CGUIStandardFactory that calls CreateFromTable.
    return TableOf(akAnimations);
}
} // namespace NGUIStandardFactoryTable
