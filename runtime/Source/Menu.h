#ifndef DEMO_MENU_H
#define DEMO_MENU_H

#include "DemoIDs.h"
#include "GUIBehaviourDecorator.h"
#include "GUICompositeObject.h"
#include "GUITransitionCmd.h"
#include "Zov_String.h"

class CGUIButton;

/// Number of entries of the menu tables.
const unsigned int MENU_ENTRY_COUNT = 10;
/// The menu's entries, by table row: the dialog names (the names of the
/// dialogs' files and the API names that open their screens), the dialogs'
/// IDs and the icons.
extern const Zov_String MenuNames[MENU_ENTRY_COUNT];
extern const ObjectHandle_t MenuObjects[MENU_ENTRY_COUNT];
extern const ImageResource_t MenuIcons[MENU_ENTRY_COUNT];

/// The demo's screen menu: a toggle button at the top left that slides a box
/// of icon buttons down into view and back up. The root object builds it as
/// its last child, so it is drawn above the dialogs and survives every
/// dialog switch; each icon switches to one screen.
///
/// Collapsed, the box waits above the screen and the menu is as high as the
/// toggle button; expanded, the box is at the top and the menu as high as
/// the box. In a picture flipped top to bottom all of it is upside down: the
/// menu stands on the bottom edge and the box comes up from below. The entries "Layer" and "Extras" exist only with more than one
/// display layer and with multi-touch input.
class Menu : public CGUICompositeObject
{
public:
    /// The slide between the two states, in milliseconds.
    static constexpr unsigned int SLIDE_TIME = 500;
    /// Pixels above each row of icons.
    static constexpr float ROW_GAP = 5.0f;

    Menu(CGUICompositeObject* pkParent, const float& vMenuWidth, const float& vMenuHeight, const float& vButtonWidth,
         const float& vButtonHeight, const float& vIconSize);

    /// Adds the icon button of table row uiIconIndex at position uiIndex of
    /// the menu, rows starting at (vIconX, vIconY) inside the box.
    void CreateMenuButton(const unsigned int& uiIndex, const unsigned int& uiIconIndex, const float& vIconX,
                          const float& vIconY);
    /// Starts the slide to the other state; nothing without a parent.
    void ExpandCollapse();

    bool IsExpanded() const { return m_bExpanded; }
    CGUIButton* GetToggleButton() const { return m_pkButton; }
    CGUICompositeObject* GetButtonBox() const { return m_pkButtonBox; }
    float GetIconSize() const { return m_vIconSize; }
    unsigned int GetTotalIconCount() const { return m_uiTotalIconCount; }
    unsigned int GetIconCountPerLine() const { return m_uiIconCountPerLine; }

private:
    Menu(const Menu&);
    Menu& operator=(const Menu&);

    CGUIButton* m_pkButton;
    CGUICompositeObject* m_pkButtonBox;
    bool m_bExpanded;
    float m_vIconSize;
    unsigned int m_uiTotalIconCount;
    unsigned int m_uiIconCountPerLine;
};

/// The toggle button's behaviour: a click slides the menu.
class MenuBehaviour : public CGUIBehaviourDecorator
{
public:
    explicit MenuBehaviour(Menu* pkMenu);
    virtual bool DoClick(const float& vAbsX, const float& vAbsY) override;

private:
    Menu* m_pkMenu;
};

/// An icon's behaviour: a click switches from the shown dialog to the
/// icon's dialog. It collapses the menu and queues one command: "Clean"
/// (the root leaves the old screen), then "SetTransition" with the new
/// dialog's name, the transition chosen on the settings screen that loads
/// the new dialog in place of the old one, and the call that opens the new
/// screen.
class DialogSwitch : public CGUIBehaviourDecorator
{
public:
    /// The transition without a demo root, and the time of every switch in ms.
    static constexpr CGUITransitionCmd::TransitionType_t DEFAULT_TRANSITION = CGUITransitionCmd::BLEND_ONLY_SIMPLE;
    static constexpr unsigned int TRANSITION_TIME = 300;
    /// The transition in force: the settings screen's choice while it is
    /// open, else the root's.
    static CGUITransitionCmd::TransitionType_t ChosenTransition();

    DialogSwitch(Menu* pkMenu, const ObjectHandle_t& eID, const Zov_String& kDestName);
    /// Nothing when the icon's dialog is already shown or no dialog is.
    virtual bool DoClick(const float& vAbsX, const float& vAbsY) override;

    ObjectHandle_t GetDialogID() const { return m_eID; }
    const Zov_String& GetDestName() const { return m_kDestName; }

private:
    Menu* m_pkMenu;
    ObjectHandle_t m_eID;
    Zov_String m_kDestName;
};

#endif // DEMO_MENU_H
