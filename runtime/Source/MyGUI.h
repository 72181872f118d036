#ifndef DEMO_MY_GUI_H
#define DEMO_MY_GUI_H

#include "DemoIDs.h"
#include "DemoSettings.h"
#include "GUIEasing.h"
#include "GUIObserver.h"
#include "GUITransitionCmd.h"
#include "KorvanelGUI.h"
#include "SafeGUIObjectPtr.h"
#include "Zov_String.h"

class BoxObserver;
class CGUIBaseMessageBox;
class DemoAdvanced;
class DemoAnimation;
class DemoContainer;
class DemoControls;
class DemoData;
class DemoKeyboard;
class DemoLayer;
class Menu;

/// The demo application's root object. By the time its constructor body
/// runs, the runtime root has streamed the GUI and the first dialog is its
/// child; it then opens that dialog's screen, adds the screen menu and the
/// demo's run-time settings.
///
/// Every call-API command of the dialogs and of the menu ends in DoCallAPI,
/// which acts itself or forwards to the screen class of the open dialog.
/// Screen classes exist only while their dialog is open; what must outlive
/// a visit (the clock's time, the background colour, the settings) is kept
/// here and handed back on the next visit.
class CMyGUI : public NKorvanel::CKorvanelGUI, public CGUIObserver
{
public:
    enum SelectedMenu_t
    {
        MENU_UNKNOWN = 0,
        MENU_ANIMATION = 1,
        MENU_ADVANCED = 2,
        MENU_CONTAINER = 3,
        MENU_CONTROLS = 4,
        MENU_DATA = 5,
        MENU_KEYBOARD = 6,
        MENU_EXTRAS = 7,
        MENU_LAYER = 8,
        MENU_PLAYGROUND = 9,
        MENU_SETTINGS = 10,
        MENU_COUNT = 11
    };

    /// The dialogs' names: the base names of their files and the API names
    /// that open their screens.
    static const Zov_String DIALOG_NAME_ANIMATION;
    static const Zov_String DIALOG_NAME_LAYER;
    static const Zov_String DIALOG_NAME_DATA;
    static const Zov_String DIALOG_NAME_SETTINGS;
    static const Zov_String DIALOG_NAME_PLAYGROUND;
    static const Zov_String DIALOG_NAME_KEYBOARD;
    static const Zov_String DIALOG_NAME_CONTAINER;
    static const Zov_String DIALOG_NAME_CONTROLS;
    static const Zov_String DIALOG_NAME_ADVANCED;
    static const Zov_String DIALOG_NAME_EXTRAS;

    /// The event record file of the playback input.
    static const char* const EVENT_RECORD_FILE;
    /// The clock's time before the advanced screen was ever opened: 06:30:00.
    static constexpr unsigned int START_TIME = 23400;
    /// Pixels the pointer must move before a press becomes a drag.
    static constexpr int DRAG_THRESHOLD = 40;
    /// The background colour until the controls screen mixes another.
    static constexpr unsigned int DEFAULT_BACKGROUND_COLOR = 0xFFF5F5F4u;
    /// The message box's text keeps this many pixels from the panel's sides
    /// and top and from its button.
    static constexpr float MESSAGE_BOX_MARGIN = 16.0f;
    /// The message box's colours: the panel and the ink of its text and
    /// of its OK label.
    static constexpr unsigned int MESSAGE_BOX_COLOR = 0xFFEFEFEFu;
    static constexpr unsigned int MESSAGE_BOX_INK = 0xFF000000u;
    /// The info box's backdrop animation: duration and step in ms.
    static constexpr unsigned int INFO_BOX_TIME = 300;
    static constexpr unsigned int INFO_BOX_STEP = 25;
    /// Where the profiler shows its figures (F2, F3, the frame rate), in the
    /// upright picture: its box in the title row, between the dialogs'
    /// titles (which end at 480) and their info button (from 748), no
    /// higher than the row (below it every screen has controls from y = 66
    /// on), its lines in as many columns as that takes; the memory bar this
    /// high along the bottom edge, below every control. A flipped picture
    /// takes both along.
    static constexpr float PROFILER_BOX_LEFT = 490.0f;
    static constexpr float PROFILER_BOX_RIGHT = 746.0f;
    static constexpr float PROFILER_BOX_MAX_HEIGHT = 65.0f;
    static constexpr float MEMORY_BAR_HEIGHT = 6.0f;

    CMyGUI(float vX, float vY, float vWidth, float vHeight, ObjectHandle_t eID);
    /// The demo's root at the rectangle, for the start-up code
    /// (NKorvanel::CKorvanelGUI::SetApplicationRoot).
    static CGUI* CreateRoot(float vX, float vY, float vWidth, float vHeight);
    /// Deletes the screen classes (before the base deletes their dialogs),
    /// the box observer and the profiler.
    virtual ~CMyGUI();

    virtual void DoCallAPI(const Zov_String& kAPI, const Zov_String& kParam) override;
    /// The runtime's keys (the desktop's F2 and F3 show the profiler's box),
    /// then the box stays hidden while the menu is open.
    virtual bool DoKeyDown(const GUIKeyIdentifier_t& eKey, const unsigned int& uiModifiers) override;
    /// The menu tells when it opens and closes: the open menu takes the
    /// title row, where the profiler's box stands, so the box is hidden
    /// meanwhile (the profiler's display switch, as it was, comes back).
    void OnMenuExpanded(bool bExpanded);

    /// Opens the screen of the dialog with this ID (none for an ID that is no
    /// dialog of the demo).
    void InitDialog(const ObjectHandle_t& eObjectID);
    void ShowDialog(const ObjectHandle_t& eDialogID);
    /// Shows the chosen background image in the dialog, or the background
    /// colour when no background image is chosen.
    void ChangeBackground(const ObjectHandle_t& eObjectID);
    /// true: the dark skin, false: the light one.
    void ChangeSkin(const bool& bToggle);
    /// Shows or hides the info box.
    void AnimateInfoTxt();
    /// Notes the screen of the dialog named kText as the one being opened.
    void SetTransition(const Zov_String& kText);
    /// Deletes every screen class and the box observer.
    void Cleanup();
    void UpdateOptimizedBlit();
    void UpdateShowFPS();
    void UpdateFilteredBlit();
    void UpdateInvalidation();

    // --- the state, for the screens' tests and for tools -------------------------------
    SelectedMenu_t GetSelectedMenu() const { return m_eSelectedMenu; }
    CGUITransitionCmd::TransitionType_t GetTransitionType() const { return m_eTransitionType; }
    ImageResource_t GetBackgroundImage() const { return m_eBackgroundImage; }
    CGUIEasing::EasingType_t GetGaugeEasingType() const { return m_eGaugeEasingType; }
    unsigned int GetBackgroundColorValue() const { return m_uiBackgroundColor; }
    DemoSettings::ImageMode_t GetImageMode() const { return m_eImageMode; }
    DemoSettings::Language_t GetActiveLanguage() const { return m_eActiveLanguage; }
    unsigned int GetCurrentTime() const { return m_uiCurrentTime; }
    bool IsOptimizedBlitOn() const { return m_bUseOptimizedBlit; }
    bool IsFPSOn() const { return m_bUseFPS; }
    bool IsFilteredBlitOn() const { return m_bUseFilteredBlit; }
    bool IsInvalidationOn() const { return m_bUseInvalidation; }
    /// How the picture is turned now: first the quarter turns clockwise
    /// (0 to 3), then, when mirrored, left and right exchanged. Every screen
    /// opened is shown so.
    unsigned int GetPictureTurns() const { return m_uiPictureTurns; }
    bool IsPictureMirrored() const { return m_bPictureMirrored; }
    Menu* GetMenu() const { return m_pkMenu; }
    BoxObserver* GetBoxObserver() const { return m_pkBoxObserver; }
    DemoAdvanced* GetAdvancedScreen() const { return m_pkDialogAdvanced; }
    DemoAnimation* GetAnimationScreen() const { return m_pkDialogAnimation; }
    DemoContainer* GetContainerScreen() const { return m_pkDialogContainer; }
    DemoControls* GetControlsScreen() const { return m_pkDialogControls; }
    DemoData* GetDataScreen() const { return m_pkDialogData; }
    DemoKeyboard* GetKeyboardScreen() const { return m_pkDialogKeyboard; }
    DemoLayer* GetLayerScreen() const { return m_pkDialogLayer; }
    DemoSettings* GetSettingsScreen() const { return m_pkDialogSettings; }

    /// The menu's and the message box's sizes for a root height; false (and
    /// nothing set) for a height without a menu.
    struct MenuSize_t
    {
        float vMenuWidth;
        float vMenuHeight;
        float vButtonWidth;
        float vButtonHeight;
        float vIconSize;
    };
    static bool GetMenuSize(unsigned int uiRootHeight, MenuSize_t& rkSize);
    /// The message box's size for a root of that size, before centring.
    static void GetMessageBoxSize(float vRootWidth, float vRootHeight, float& rvWidth, float& rvHeight);
    /// The image set a skin switch selects: for the dark skin "Dark" when the
    /// current set is "Light", else "DarkSimple"; for the light skin "Light"
    /// when the current set is "Dark", else "LightSimple".
    static Zov_String SkinImageSet(const Zov_String& kCurrent, bool bDark);
    /// The row of the dialog table with this name or ID; MENU_UNKNOWN for
    /// none.
    static SelectedMenu_t MenuOfDialog(const Zov_String& kName);
    static SelectedMenu_t MenuOfDialog(const ObjectHandle_t& eID);

private:
    CMyGUI(const CMyGUI&);
    CMyGUI& operator=(const CMyGUI&);

    /// Opens the screen of the dialog named kName; false for any other name.
    bool OpenScreen(const Zov_String& kName);
    /// Leaves the screen noted in m_eSelectedMenu ("Clean").
    void LeaveScreen(const Zov_String& kParam);
    /// The message box of a "MessageBox" call: kText is its text, or names
    /// a text of the language files (DEMO_TEXT_PARAMETER_MARK and its ID).
    void ShowMessageBox(const Zov_String& kText);
    /// The message box showing that text of the language files.
    void ShowTextMessageBox(const TextResource_t& eText);
    /// The empty message box, centred and styled.
    CGUIBaseMessageBox* CreateMessageBox();
    void DeleteBoxObserver();
    /// "Rotate90" and "Rotate270": turns the root by the angle when the
    /// turned picture fits on the display, else says why it does not turn.
    void TurnQuarter(unsigned int uiAngle);
    /// Lays the check boxes of the shown dialogs out for the language's
    /// reading direction.
    void FollowReadingDirection();
    /// Invalidates the whole screen.
    void InvalidateAll();
    /// The picture's new orientation after a flip (bLeftRight: about the
    /// vertical axis, else about the horizontal one) or a quarter turn of
    /// the root.
    void NoteFlip(bool bLeftRight);
    void NoteQuarterTurns(unsigned int uiTurns);
    /// Turns the dialog of that ID shown after the picture was turned as the
    /// picture is, once.
    void OrientDialog(const ObjectHandle_t& eDialogID);
    /// The profiler's box and memory bar where the picture has its title row
    /// and bottom edge.
    void PlaceProfiler();
    /// While the menu is open the profiler's box stays hidden: a box shown
    /// meanwhile (a key, the settings' switch) is hidden again and noted to
    /// show when the menu closes. Nothing while the menu is closed.
    void SyncProfilerBox();

    DemoAdvanced* m_pkDialogAdvanced;
    DemoAnimation* m_pkDialogAnimation;
    DemoContainer* m_pkDialogContainer;
    DemoControls* m_pkDialogControls;
    DemoData* m_pkDialogData;
    DemoKeyboard* m_pkDialogKeyboard;
    DemoLayer* m_pkDialogLayer;
    DemoSettings* m_pkDialogSettings;
    BoxObserver* m_pkBoxObserver;
    /// The menu (a child: the tree owns it); null for a height without menu.
    Menu* m_pkMenu;
    CGUITransitionCmd::TransitionType_t m_eTransitionType;
    ImageResource_t m_eBackgroundImage;
    CGUIEasing::EasingType_t m_eGaugeEasingType;
    SelectedMenu_t m_eSelectedMenu;
    unsigned int m_uiBackgroundColor;
    DemoSettings::ImageMode_t m_eImageMode;
    DemoSettings::Language_t m_eActiveLanguage;
    unsigned int m_uiCurrentTime;
    unsigned int m_uiCurrentIdleTime;
    bool m_bUseOptimizedBlit;
    bool m_bUseFPS;
    bool m_bUseFilteredBlit;
    bool m_bUseInvalidation;
    /// "ToggleSkin" alternates: true after an odd number of calls.
    bool m_bSkinToggle;
    /// The picture's orientation (see GetPictureTurns), and the dialog last
    /// shown in it (cleared when the dialog is deleted).
    unsigned int m_uiPictureTurns = 0;
    bool m_bPictureMirrored = false;
    CSafeGUIObjectPtr m_kOrientedDialog;
    /// The menu is open and hides the profiler's box; whether the box shows
    /// again when the menu closes.
    bool m_bProfilerBoxHidden = false;
    bool m_bProfilerBoxWanted = false;
};

#endif // DEMO_MY_GUI_H
