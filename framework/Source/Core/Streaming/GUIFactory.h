#ifndef GUI_FACTORY_H
#define GUI_FACTORY_H

#include "SmartPtr.h"
#include "Zov_TArray.h"

class CGUIObject;
class CGUILayouter;
class CGUIBehaviourDecorator;
class CGUICommand;
class CGUIText;
class CGUIAnimation;

/// Class IDs written into streamed files, one 32-bit family per kind of
/// streamed object. In each family the framework's standard IDs run downward
/// from -1, the lowest value is the family's start tag, 0 means "none" and
/// the application's own IDs run from 1; the last value is reserved for the
/// framework's internal use.
enum ControlClassID_t : int
{
    CTRL_START_TAG = -87,
    GUI_UNUSED16 = -86,
    GUI_UNUSED15 = -85,
    GUI_UNUSED14 = -84,
    GUI_UNUSED13 = -83,
    GUI_UNUSED12 = -82,
    GUI_UNUSED11 = -81,
    GUI_UNUSED10 = -80,
    GUI_UNUSED9 = -79,
    GUI_UNUSED8 = -78,
    GUI_UNUSED7 = -77,
    GUI_UNUSED6 = -76,
    GUI_UNUSED5 = -75,
    GUI_UNUSED4 = -74,
    GUI_UNUSED3 = -73,
    GUI_UNUSED2 = -72,
    GUI_UNUSED1 = -71,
    GUI_ONSCREEN_KEYBOARD = -70,
    GUI_RADIALSLIDER = -69,
    GUI_RADIALPROGRESSBAR = -68,
    GUI_TABCLIENTAREA = -67,
    GUI_GRAPH = -66,
    GUI_LAYERCONTAINER = -65,
    GUI_VIDEO = -64,
    GUI_PAGECONTAINER = -63,
    GUI_WHEELCONTAINER = -62,
    GUI_GROUPCONTAINER = -61,
    GUI_RANGESLIDER = -60,
    GUI_CLOCK = -59,
    GUI_CALENDAR = -58,
    GUI_SEGMENTBAR = -57,
    GUI_KNOB = -56,
    GUI_FRAGMENTCONTAINER = -55,
    GUI_CHART = -54,
    GUI_TABITEM = -53,
    GUI_SPLITCONTAINER = -52,
    GUI_TABCONTAINER = -51,
    GUI_PRIMITIVE_BUTTON = -50,
    GUI_WHEEL = -49,
    GUI_TOUCHSCROLLVIEW = -48,
    GUI_SCROLLING_TEXTFIELD = -47,
    GUI_IMAGE_STACK = -46,
    GUI_EDITABLE_TEXT_CONTAINER = -45,
    GUI_MULTILINEEDIT = -44,
    GUI_TEXTFIELD = -43,
    GUI_CAROUSEL = -42,
    GUI_ANIMATEDIMAGE = -41,
    GUI_INPUTFIELD = -40,
    GUI_MENUITEM = -39,
    GUI_MENUITEMSEPARATOR = -38,
    GUI_MENU = -37,
    GUI_MENU_BAR = -36,
    GUI_LISTBOX = -35,
    GUI_LISTITEM = -34,
    GUI_COMBOBOXHEADER = -33,
    GUI_COMBOBOX = -32,
    GUI_TABLEVIEW = -31,
    GUI_CENTERFOCUSCONTAINER = -30,
    GUI_SCROLLVIEW = -29,
    GUI_EDIT = -28,
    GUI_BLENDBUTTON = -27,
    GUI_EXPANDINGCOMPOSITE = -26,
    GUI_CHECKBOX = -25,
    GUI_RADIOBUTTONGROUP = -24,
    GUI_SHAPE = -23,
    GUI_OBJECT = -22,
    GUI_COMPOSITEOBJECT = -21,
    GUI_BUTTON = -20,
    GUI_BASEBUTTON = -19,
    GUI_IMAGE = -18,
    GUI_BASESLIDER = -17,
    GUI_SLIDER = -16,
    GUI_BASERADIOBUTTON = -15,
    GUI_RADIOBUTTON = -14,
    GUI_BASETEXTFIELD = -13,
    GUI_GAUGE = -12,
    GUI_GEOMETRYOBJECT = -11,
    GUI_BASECHECKBOX = -10,
    GUI_PLOT = -9,
    GUI_BASEINPUTFIELD = -8,
    GUI_BASEMESSAGEBOX = -7,
    GUI_CIRCULARSLIDER = -6,
    GUI_KEYBOARD = -5,
    GUI_SCROLLBAR = -4,
    GUI_REPOSITION_COMPOSITE_OBJECT = -3,
    GUI_ICONBUTTON = -2,
    GUI_PROGRESSBAR = -1,
    DUMMY_CONTROL = 0,
    ONDRIVEL_INTERNAL_CONTROL = 0x7FFFFFFF
};

enum BehaviourClassID_t : int
{
    BEHAVIOUR_START_TAG = -13,
    BEHAVIOUR_MULTITOUCH = -12,
    BEHAVIOUR_TOGGLE = -11,
    BEHAVIOUR_CONDITIONAL = -10,
    BEHAVIOUR_OBJECT_VISUALS = -9,
    BEHAVIOUR_TABSWITCH = -8,
    BEHAVIOUR_AUTOREPEAT = -7,
    BEHAVIOUR_KEYBOARD = -6,
    BEHAVIOUR_OBJECT_STATE = -5,
    BEHAVIOUR_COMPOSITE = -4,
    BEHAVIOUR_HOTKEY = -3,
    BEHAVIOUR_SINGLE_CMD = -2,
    BEHAVIOUR_MULTI_CMD = -1,
    DUMMY_BEHAVIOUR = 0,
    ONDRIVEL_INTERNAL_BHV = 0x7FFFFFFF
};

enum CommandClassID_t : int
{
    COMMAND_START_TAG = -14,
    CMD_SETDATAPOOL = -13,
    CMD_STOP_ANIMATIONCHAIN = -12,
    CMD_CALLAPI = -11,
    CMD_DELAY = -10,
    CMD_SETOBJECTVISUALS = -9,
    CMD_SWITCH_RESOURCESETS = -8,
    CMD_START_ANIMATIONCHAIN = -7,
    CMD_LOAD_ANIMATIONS = -6,
    CMD_SETOBJECTSTATE = -5,
    CMD_DIALOG_TRANSITION = -4,
    CMD_PLAYBACK_SOUND = -3,
    CMD_LOAD_DIALOG = -2,
    CMD_QUIT = -1,
    DUMMY_COMMAND = 0,
    ONDRIVEL_INTERNAL_CMD = 0x7FFFFFFF
};

enum LayouterClassID_t : int
{
    LAYOUTER_START_TAG = -7,
    LAYOUTER_PERCENTAGE = -6,
    LAYOUTER_ALIGN_TO_PARENT = -5,
    LAYOUTER_LIST = -4,
    LAYOUTER_GRID = -3,
    LAYOUTER_REPOSITION = -2,
    LAYOUTER_ANCHOR = -1,
    DUMMY_LAYOUTER = 0,
    ONDRIVEL_INTERNAL_LAYOUTER = 0x7FFFFFFF
};

enum TextTypeID_t : int
{
    TT_START_TAG = -5,
    TT_RICH_TEXT = -4,
    TT_SCROLLING_TEXT = -3,
    TT_STANDARD_TEXT = -2,
    TT_EDITABLE_TEXT = -1,
    TT_DUMMY_TEXT = 0,
    ONDRIVEL_INTERNAL_TT = 0x7FFFFFFF
};

enum AnimationType_t : int
{
    ANIMATION_TYPE_START_TAG = -8,
    ANIMATION_TRIGGER = -7,
    ANIMATION_ATTRIBUTE = -6,
    ANIMATION_STDGUIOBJECT = -5,
    ANIMATION_BLINKING = -4,
    ANIMATION_MOVE_IN_OUT = -3,
    ANIMATION_SIZE = -2,
    ANIMATION_MOVE = -1,
    DUMMY_ANIMATION_TYPE = 0,
    ONDRIVEL_INTERNAL_ANIMATION_TYPE = 0x7FFFFFFF
};

typedef CGUIObject* (*ControlCreateCallback)();
typedef CGUILayouter* (*LayouterCreateCallback)();
typedef CGUIBehaviourDecorator* (*BehaviourCreateCallback)();
typedef CGUICommand* (*CommandCreateCallback)();
typedef CGUIText* (*TextCreateCallback)();
typedef CGUIAnimation* (*AnimationCreateCallback)();

/// One class a factory can create: its class ID, its name (not owned; for
/// messages) and the callback that makes a new object of it.
template <class Callback>
struct CGUIFactoryDescriptor
{
    CGUIFactoryDescriptor() : m_iID(0), m_kClassName(""), m_pkCreate(nullptr) {}
    CGUIFactoryDescriptor(int iID, const char* pcClassName, Callback pkCreate)
        : m_iID(iID), m_kClassName(pcClassName), m_pkCreate(pkCreate)
    {
    }
    int m_iID;
    const char* m_kClassName;
    Callback m_pkCreate;
};
typedef CGUIFactoryDescriptor<ControlCreateCallback> ControlDescriptor;
typedef CGUIFactoryDescriptor<LayouterCreateCallback> LayouterDescriptor;
typedef CGUIFactoryDescriptor<BehaviourCreateCallback> BehaviourDescriptor;
typedef CGUIFactoryDescriptor<CommandCreateCallback> CommandDescriptor;
typedef CGUIFactoryDescriptor<TextCreateCallback> TextTypeDescriptor;
typedef CGUIFactoryDescriptor<AnimationCreateCallback> AnimationDescriptor;

/// Turns a class ID read from a stream into a new, default-constructed
/// object that then reads itself. The factory manager asks its factories in
/// turn; each returns a new object owned by the caller, or null for an ID it
/// does not know. The base versions know no ID.
///
/// The descriptor arrays serve factories that create objects from
/// registered descriptors (an application's factory): CreateFromDescriptors
/// finds the first descriptor with the ID, in the order of registering.
class CGUIFactory : public NSmartPtr::RefCounted
{
public:
    CGUIFactory() {}
    /// Empties the descriptor arrays.
    virtual ~CGUIFactory();

    virtual CGUIObject* CreateControl(const ControlClassID_t&) { return nullptr; }
    virtual CGUILayouter* CreateLayouter(const LayouterClassID_t&) { return nullptr; }
    virtual CGUIBehaviourDecorator* CreateBehaviour(const BehaviourClassID_t&) { return nullptr; }
    virtual CGUICommand* CreateCommand(const CommandClassID_t&) { return nullptr; }
    virtual CGUIText* CreateText(const TextTypeID_t&) { return nullptr; }
    virtual CGUIAnimation* CreateAnimation(const AnimationType_t&) { return nullptr; }

    /// Empties the six descriptor arrays.
    void Clear();

    /// Register appends the descriptor unless one with the same ID is
    /// registered already, which stays in charge (false); Unregister removes
    /// the descriptor with the ID; Get copies the array.
    bool RegisterControl(const ControlDescriptor& kDescriptor);
    void UnregisterControl(const int& iID);
    void GetControls(Zov_TArray<ControlDescriptor>& rkControls) const;
    bool RegisterBehaviour(const BehaviourDescriptor& kDescriptor);
    void UnregisterBehaviour(const int& iID);
    void GetBehaviours(Zov_TArray<BehaviourDescriptor>& rkBehaviours) const;
    bool RegisterCommand(const CommandDescriptor& kDescriptor);
    void UnregisterCommand(const int& iID);
    void GetCommands(Zov_TArray<CommandDescriptor>& rkCommands) const;
    bool RegisterLayouter(const LayouterDescriptor& kDescriptor);
    void UnregisterLayouter(const int& iID);
    void GetLayouters(Zov_TArray<LayouterDescriptor>& rkLayouters) const;
    bool RegisterText(const TextTypeDescriptor& kDescriptor);
    void UnregisterText(const int& iID);
    void GetTextTypes(Zov_TArray<TextTypeDescriptor>& rkTextTypes) const;
    bool RegisterAnimation(const AnimationDescriptor& kDescriptor);
    void UnregisterAnimation(const int& iID);
    void GetAnimations(Zov_TArray<AnimationDescriptor>& rkAnimations) const;

protected:
    /// What the first descriptor with the ID creates; null when none has it
    /// or its callback is missing.
    template <class Callback>
    static auto CreateFromDescriptors(const Zov_TArray<CGUIFactoryDescriptor<Callback>>& rkDescriptors, int iID)
        -> decltype(Callback()())
    {
        for (unsigned int i = 0; i < rkDescriptors.GetQuantity(); ++i)
        {
            if (rkDescriptors[i].m_iID == iID)
            {
                return rkDescriptors[i].m_pkCreate != nullptr ? rkDescriptors[i].m_pkCreate() : nullptr;
            }
        }
        return nullptr;
    }

    Zov_TArray<ControlDescriptor> m_kControlVector;
    Zov_TArray<BehaviourDescriptor> m_kBehaviourVector;
    Zov_TArray<CommandDescriptor> m_kCommandVector;
    Zov_TArray<LayouterDescriptor> m_kLayouterVector;
    Zov_TArray<TextTypeDescriptor> m_kTextTypeVector;
    Zov_TArray<AnimationDescriptor> m_kAnimationVector;

private:
    CGUIFactory(const CGUIFactory&);
    CGUIFactory& operator=(const CGUIFactory&);
};

#endif // GUI_FACTORY_H
