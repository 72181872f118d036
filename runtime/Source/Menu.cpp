#include "Menu.h"

#include <cmath>

#include "GUI.h"
#include "GUIAnimationAttribute.h"
#include "GUIButton.h"
#include "GUICallAPICmd.h"
#include "GUICommandHandler.h"
#include "GUIComponentManager.h"
#include "GUIGeometryObject.h"
#include "GUIInputMedia.h"
#include "GUITransitionBase.h"
#include "GfxEnv.h"
#include "MyGUI.h"

const Zov_String MenuNames[MENU_ENTRY_COUNT] = {"Animation", "Controls", "Advanced",   "Data",  "Container",
                                                "Keyboard",  "Settings", "Playground", "Layer", "Extras"};
const ObjectHandle_t MenuObjects[MENU_ENTRY_COUNT] = {DLG_ANIMATION, DLG_CONTROLS, DLG_ADVANCED,   DLG_DATA,  DLG_CONTAINER,
                                                      DLG_KEYBOARD,  DLG_SETTINGS, DLG_PLAYGROUND, DLG_LAYER, DLG_EXTRAS};
const ImageResource_t MenuIcons[MENU_ENTRY_COUNT] = {IMG_ICON_DYNAMICS, IMG_ICON_CONTROLS, IMG_ICON_ADVANCED,
                                                     IMG_ICON_DATA,     IMG_ICON_CONTAINER, IMG_ICON_TEXT,
                                                     IMG_ICON_SETTINGS, IMG_ICON_PLAYGROUND, IMG_ICON_LAYER,
                                                     IMG_ICON_EXTRAS};

namespace
{

/// The rows of the tables that only some displays and inputs get.
const unsigned int cuiFixedEntries = 8;
const unsigned int cuiLayerRow = 8;
const unsigned int cuiExtrasRow = 9;

bool HasSeveralLayers()
{
    return CGUIComponentManager::GetInstance().GetGfxEnv().GetNumberOfLayers() > 1;
}

bool HasMultipleTouches()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    return rkManager.HasInputMedia() && rkManager.GetInputMedia().GetMulitpleTouches();
}

void SetAllImages(CGUIButton& rkButton, const ImageResource_t& eImage)
{
    rkButton.SetImages(eImage, eImage, eImage, eImage, eImage);
}

/// The "Clean" call that heads a dialog switch; one exists from the click
/// until the command handler has run the switch and let go of it.
class SwitchHead : public CGUICallAPICmd
{
public:
    SwitchHead() : CGUICallAPICmd("Clean", Zov_String()) { ms_pkQueued = this; }
    ~SwitchHead() override
    {
        if (ms_pkQueued == this)
        {
            ms_pkQueued = nullptr;
        }
    }
    static bool IsQueued() { return ms_pkQueued != nullptr; }

private:
    static const SwitchHead* ms_pkQueued;
};

const SwitchHead* SwitchHead::ms_pkQueued = nullptr;

} // namespace

Menu::Menu(CGUICompositeObject* pkParent, const float& vMenuWidth, const float& vMenuHeight, const float& vButtonWidth,
           const float& vButtonHeight, const float& vIconSize)
    : CGUICompositeObject(pkParent, 0.0f, 0.0f, vMenuWidth, vButtonHeight, NO_HANDLE), m_pkButton(nullptr),
      m_pkButtonBox(nullptr), m_bExpanded(false), m_vIconSize(vIconSize), m_uiTotalIconCount(0),
      m_uiIconCountPerLine(1)
{
    // Only the menu itself: its buttons stay clickable.
    CGUIObject::SetDisabled(true);
    const bool bLayers = HasSeveralLayers();
    const bool bMultiTouch = HasMultipleTouches();
    const unsigned int uiIconCount = cuiFixedEntries + (bLayers ? 1u : 0u) + (bMultiTouch ? 1u : 0u);

    m_pkButton = new CGUIButton(this, 0.0f, 0.0f, vButtonWidth, vButtonHeight, DUMMY_TEXT, CGUICommandPtr(), NO_HANDLE);
    SetAllImages(*m_pkButton, IMG_MENU_DOWN);
    m_pkButton->SetBehaviour(new MenuBehaviour(this));

    m_pkButtonBox = new CGUICompositeObject(this, vButtonWidth, -vMenuHeight, vMenuWidth, vMenuHeight, NO_HANDLE);
    CGUIGeometryObject* pkStrip = new CGUIGeometryObject(m_pkButtonBox, 0.0f, 0.0f, vMenuWidth, vMenuHeight,
                                                         0xCCCCCCCCu, CGUIGeometryObject::PS_RECTANGLE, 0.0f, true,
                                                         NO_HANDLE);
    // The strip takes the skin's opaque panel colour, so that the dialog's
    // title does not show through it; without that property (a root that
    // is not the demo's) it keeps its translucent grey.
    if (CGUIComponentManager::GetInstance().GetProperties().GetNOFProperties() > MAP_PROPID_TO_ARRAY(PROP_PANEL_COLOR))
    {
        pkStrip->SetColor(PROP_PANEL_COLOR);
    }

    // One centred row when the icons fit; otherwise as many per row as fit,
    // and always at least one, so that a box narrower than an icon still
    // lays its icons out one below the other.
    const float vFreeWidth = vMenuWidth - vButtonWidth;
    const float vRowWidth = vIconSize * static_cast<float>(uiIconCount);
    float vOffsetX = std::floor((vFreeWidth - vRowWidth) / 2.0f);
    m_uiIconCountPerLine = uiIconCount;
    if (vRowWidth > vFreeWidth)
    {
        const float vFit = vIconSize > 0.0f ? std::floor(vFreeWidth / vIconSize) : 0.0f;
        m_uiIconCountPerLine = vFit >= 1.0f ? static_cast<unsigned int>(vFit) : 1u;
        vOffsetX = 0.0f;
    }
    const float vOffsetY = 0.0f;
    m_uiTotalIconCount = uiIconCount;

    unsigned int uiPosition = 0;
    for (; uiPosition < cuiFixedEntries; ++uiPosition)
    {
        CreateMenuButton(uiPosition, uiPosition, vOffsetX, vOffsetY);
    }
    if (bLayers)
    {
        CreateMenuButton(uiPosition++, cuiLayerRow, vOffsetX, vOffsetY);
    }
    if (bMultiTouch)
    {
        CreateMenuButton(uiPosition, cuiExtrasRow, vOffsetX, vOffsetY);
    }
}

void Menu::CreateMenuButton(const unsigned int& uiIndex, const unsigned int& uiIconIndex, const float& vIconX,
                            const float& vIconY)
{
    if (uiIconIndex >= MENU_ENTRY_COUNT || m_pkButtonBox == nullptr)
    {
        return;
    }
    const unsigned int uiPerLine = m_uiIconCountPerLine > 0 ? m_uiIconCountPerLine : 1u;
    const unsigned int uiColumn = uiIndex % uiPerLine;
    const unsigned int uiRow = uiIndex / uiPerLine;
    const unsigned int uiFullRows = m_uiTotalIconCount / uiPerLine;
    const unsigned int uiRemainder = m_uiTotalIconCount % uiPerLine;
    float vCentring = 0.0f;
    if (uiRemainder != 0 && uiIconIndex + 1 > uiFullRows * uiPerLine)
    {
        vCentring = m_vIconSize * static_cast<float>(uiPerLine - uiRemainder) / 2.0f;
    }
    const float vX = vIconX + vCentring + m_vIconSize * static_cast<float>(uiColumn);
    const float vY = vIconY + ROW_GAP + (m_vIconSize + ROW_GAP) * static_cast<float>(uiRow);
    CGUIButton* pkButton =
        new CGUIButton(m_pkButtonBox, vX, vY, m_vIconSize, m_vIconSize, DUMMY_TEXT, CGUICommandPtr(), NO_HANDLE);
    SetAllImages(*pkButton, MenuIcons[uiIconIndex]);
    pkButton->SetBehaviour(new DialogSwitch(this, MenuObjects[uiIconIndex], MenuNames[uiIconIndex]));
}

void Menu::ExpandCollapse()
{
    if (GetParent() == nullptr || m_pkButtonBox == nullptr)
    {
        return;
    }
    const float vBoxHeight = m_pkButtonBox->GetHeight();
    const float vButtonHeight = m_pkButton->GetHeight();
    // Upright the menu hangs from the top edge, grows downwards and the box
    // slides down into view. In a picture flipped top to bottom it stands on
    // the bottom edge: it grows upwards, the toggle button stays at the
    // bottom, and the box slides up into view from below.
    const bool bUpsideDown = GetRelYPos() > 0.0f;
    const float vBottom = GetRelYPos() + GetHeight();
    const float vHeight = m_bExpanded ? vButtonHeight : vBoxHeight;
    float vFrom = m_bExpanded ? 0.0f : -vBoxHeight;
    float vTo = m_bExpanded ? -vBoxHeight : 0.0f;
    if (bUpsideDown)
    {
        vFrom = m_bExpanded ? vButtonHeight - vBoxHeight : vBoxHeight;
        vTo = m_bExpanded ? vButtonHeight : 0.0f;
    }
    CGUIAnimationAttribute* pkSlide =
        new CGUIAnimationAttribute(m_pkButtonBox, SLIDE_TIME, CGUIAnimatedAttribute::ATTR_YPOS,
                                   m_bExpanded ? CGUIEasing::EASE_OUT_EXPO : CGUIEasing::EASE_OUT_BOUNCE, vFrom, vTo);
    pkSlide->SetDeletedAfterFinish(true);
    pkSlide->StartAnimation();

    m_bExpanded = !m_bExpanded;
    InvalidateArea();
    SetAllImages(*m_pkButton, m_bExpanded ? IMG_MENU_UP : IMG_MENU_DOWN);
    SetHeight(vHeight);
    if (bUpsideDown)
    {
        SetRelYPos(vBottom - vHeight);
        m_pkButton->SetRelYPos(vHeight - vButtonHeight);
    }
    InvalidateArea();
    // The root hides what it shows in the title row while the menu takes it.
    if (CMyGUI* pkRoot = dynamic_cast<CMyGUI*>(GetParent()))
    {
        pkRoot->OnMenuExpanded(m_bExpanded);
    }
}

MenuBehaviour::MenuBehaviour(Menu* pkMenu) : CGUIBehaviourDecorator(nullptr), m_pkMenu(pkMenu) {}

bool MenuBehaviour::DoClick(const float& /*vAbsX*/, const float& /*vAbsY*/)
{
    if (m_pkMenu != nullptr)
    {
        m_pkMenu->ExpandCollapse();
    }
    return true;
}

CGUITransitionCmd::TransitionType_t DialogSwitch::ChosenTransition()
{
    const CMyGUI* pkRoot = CGUI::IsCreated() ? dynamic_cast<const CMyGUI*>(&CGUI::GetInstance()) : nullptr;
    if (pkRoot == nullptr)
    {
        return DEFAULT_TRANSITION;
    }
    const DemoSettings* pkSettings = pkRoot->GetSettingsScreen();
    return pkSettings != nullptr ? pkSettings->GetChosenTransition() : pkRoot->GetTransitionType();
}

DialogSwitch::DialogSwitch(Menu* pkMenu, const ObjectHandle_t& eID, const Zov_String& kDestName)
    : CGUIBehaviourDecorator(nullptr), m_pkMenu(pkMenu), m_eID(eID), m_kDestName(kDestName)
{
}

bool DialogSwitch::DoClick(const float& /*vAbsX*/, const float& /*vAbsY*/)
{
    // The shown dialog: the root's first child with an ID (the menu has none).
    ObjectHandle_t eCurrent = NO_HANDLE;
    const CGUIObject* pkCurrent = nullptr;
    if (CGUI::IsCreated())
    {
        CGUI& rkRoot = CGUI::GetInstance();
        for (unsigned int i = 0; i < rkRoot.GetNumberOfChildren() && eCurrent == NO_HANDLE; ++i)
        {
            pkCurrent = rkRoot.GetChild(i);
            eCurrent = pkCurrent->GetID();
        }
    }
    if (eCurrent == NO_HANDLE || eCurrent == m_eID)
    {
        return true;
    }
    // One switch at a time: a second one queued before the first has run, or
    // made while its transition runs (the old dialog is still the first
    // child then), would open its screen without its dialog.
    if (SwitchHead::IsQueued() || CGUITransitionBase::IsPartOfTransition(pkCurrent))
    {
        return true;
    }
    if (m_pkMenu != nullptr)
    {
        m_pkMenu->ExpandCollapse();
    }
    CGUICommandPtr pkClean(new SwitchHead());
    pkClean->AddAdditionalCmd(CGUICommandPtr(new CGUICallAPICmd("SetTransition", m_kDestName)), false);
    pkClean->AddAdditionalCmd(
        CGUICommandPtr(new CGUITransitionCmd(ChosenTransition(), eCurrent, m_kDestName, TRANSITION_TIME)), false);
    pkClean->AddAdditionalCmd(CGUICommandPtr(new CGUICallAPICmd(m_kDestName, Zov_String())), false);
    GETCMDHDL.Execute(pkClean);
    return true;
}
