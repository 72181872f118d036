#include "MyGUI.h"

#include <cstdlib>
#include <functional>
#include <string>
#include <utility>

#include "BoxObserver.h"
#include "DemoAdvanced.h"
#include "DemoAnimation.h"
#include "DemoBackground.h"
#include "DemoContainer.h"
#include "DemoControls.h"
#include "DemoData.h"
#include "DemoKeyboard.h"
#include "DemoLayer.h"
#include "DemoSettings.h"
#include "GUIAnimationHandler.h"
#include "GUIAnimationStdGUIObject.h"
#include "GUIBaseCheckBox.h"
#include "GUIBaseButton.h"
#include "GUIBaseMessageBox.h"
#include "GUIBiDiHelper.h"
#include "GUICommandHandler.h"
#include "GUIComponentManager.h"
#include "GUIDataPool.h"
#include "GUIEventHandler.h"
#include "GUIPlaybackInput.h"
#include "GUIProfiler.h"
#include "GUIProperties.h"
#include "GUIResourceManager.h"
#include "GUISwitchResourceSetsCmd.h"
#include "GUITextField.h"
#include "GUITimer.h"
#include "GUIValue.h"
#include "GfxWrap.h"
#include "Menu.h"

const Zov_String CMyGUI::DIALOG_NAME_ANIMATION("Animation");
const Zov_String CMyGUI::DIALOG_NAME_LAYER("Layer");
const Zov_String CMyGUI::DIALOG_NAME_DATA("Data");
const Zov_String CMyGUI::DIALOG_NAME_SETTINGS("Settings");
const Zov_String CMyGUI::DIALOG_NAME_PLAYGROUND("Playground");
const Zov_String CMyGUI::DIALOG_NAME_KEYBOARD("Keyboard");
const Zov_String CMyGUI::DIALOG_NAME_CONTAINER("Container");
const Zov_String CMyGUI::DIALOG_NAME_CONTROLS("Controls");
const Zov_String CMyGUI::DIALOG_NAME_ADVANCED("Advanced");
const Zov_String CMyGUI::DIALOG_NAME_EXTRAS("Extras");
const char* const CMyGUI::EVENT_RECORD_FILE = "other_resources/EventRecord.dat";

namespace
{

/// A call of the root's made in a later command phase, after the commands
/// queued before it.
class DeferredCall : public CGUICommand
{
public:
    explicit DeferredCall(std::function<void()> fnCall) : CGUICommand(0, 0, true), m_fnCall(std::move(fnCall)) {}
    void Do() override { m_fnCall(); }

private:
    std::function<void()> m_fnCall;
};

/// One row of the dialog table, in the order the dispatcher tests the names.
struct DialogRow_t
{
    const Zov_String* pkName;
    ObjectHandle_t eID;
    CMyGUI::SelectedMenu_t eMenu;
};

const DialogRow_t ckDialogs[] = {
    {&CMyGUI::DIALOG_NAME_ADVANCED, DLG_ADVANCED, CMyGUI::MENU_ADVANCED},
    {&CMyGUI::DIALOG_NAME_ANIMATION, DLG_ANIMATION, CMyGUI::MENU_ANIMATION},
    {&CMyGUI::DIALOG_NAME_CONTROLS, DLG_CONTROLS, CMyGUI::MENU_CONTROLS},
    {&CMyGUI::DIALOG_NAME_CONTAINER, DLG_CONTAINER, CMyGUI::MENU_CONTAINER},
    {&CMyGUI::DIALOG_NAME_DATA, DLG_DATA, CMyGUI::MENU_DATA},
    {&CMyGUI::DIALOG_NAME_KEYBOARD, DLG_KEYBOARD, CMyGUI::MENU_KEYBOARD},
    {&CMyGUI::DIALOG_NAME_EXTRAS, DLG_EXTRAS, CMyGUI::MENU_EXTRAS},
    {&CMyGUI::DIALOG_NAME_LAYER, DLG_LAYER, CMyGUI::MENU_LAYER},
    {&CMyGUI::DIALOG_NAME_PLAYGROUND, DLG_PLAYGROUND, CMyGUI::MENU_PLAYGROUND},
    {&CMyGUI::DIALOG_NAME_SETTINGS, DLG_SETTINGS, CMyGUI::MENU_SETTINGS}};

const DialogRow_t* FindDialog(const Zov_String& kName)
{
    for (const DialogRow_t& rkRow : ckDialogs)
    {
        if (*rkRow.pkName == kName)
        {
            return &rkRow;
        }
    }
    return nullptr;
}

const DialogRow_t* FindDialog(const ObjectHandle_t& eID)
{
    for (const DialogRow_t& rkRow : ckDialogs)
    {
        if (rkRow.eID == eID)
        {
            return &rkRow;
        }
    }
    return nullptr;
}

/// The menu's sizes by root height.
struct MenuSizeRow_t
{
    unsigned int uiRootHeight;
    CMyGUI::MenuSize_t kSize;
};

const MenuSizeRow_t ckMenuSizes[] = {{480, {734.0f, 74.0f, 66.0f, 64.0f, 66.0f}},
                                     {320, {240.0f, 200.0f, 40.0f, 40.0f, 60.0f}},
                                     {272, {442.0f, 48.0f, 39.0f, 38.0f, 38.0f}},
                                     {720, {1174.0f, 116.0f, 106.0f, 106.0f, 106.0f}},
                                     {854, {396.0f, 140.0f, 66.0f, 64.0f, 66.0f}}};

/// The message box's sizes by root height; every other height takes the
/// first row's.
struct BoxSizeRow_t
{
    unsigned int uiRootHeight;
    float vWidth;
    float vHeight;
};

const BoxSizeRow_t ckBoxSizes[] = {{272, 200.0f, 140.0f}, {480, 300.0f, 250.0f}, {720, 480.0f, 375.0f}, {854, 360.0f, 220.0f}};

/// The API names the root forwards to the data screen.
const char* const cpcDataAPIs[] = {"ZoomIn",      "ZoomOut",      "ChartType",  "SelectData", "ZoomInGraph",
                                   "ZoomOutGraph", "ZoomInPlot", "ZoomOutPlot", "AutoRefresh"};

unsigned int RootHeight(const CGUIObject& rkRoot)
{
    const float vHeight = rkRoot.GetHeight();
    return vHeight > 0.0f ? static_cast<unsigned int>(vHeight + 0.5f) : 0u;
}

template <class T>
void DeleteScreen(T*& rpkScreen)
{
    delete rpkScreen;
    rpkScreen = nullptr;
}

template <class T>
T* Ensure(T*& rpkScreen)
{
    if (rpkScreen == nullptr)
    {
        rpkScreen = new T();
    }
    return rpkScreen;
}

} // namespace

CMyGUI::CMyGUI(float vX, float vY, float vWidth, float vHeight, ObjectHandle_t eID)
    : NKorvanel::CKorvanelGUI(vX, vY, vWidth, vHeight, eID), m_pkDialogAdvanced(nullptr), m_pkDialogAnimation(nullptr),
      m_pkDialogContainer(nullptr), m_pkDialogControls(nullptr), m_pkDialogData(nullptr), m_pkDialogKeyboard(nullptr),
      m_pkDialogLayer(nullptr), m_pkDialogSettings(nullptr), m_pkBoxObserver(nullptr), m_pkMenu(nullptr),
      m_eTransitionType(CGUITransitionCmd::ENTER_FROM_TOP), m_eBackgroundImage(IMG_ONDRIVEL_DEMO_BACKGROUND_RAW),
      m_eGaugeEasingType(CGUIEasing::EASE_IN_OUT_SINE), m_eSelectedMenu(MENU_ANIMATION),
      m_uiBackgroundColor(DEFAULT_BACKGROUND_COLOR), m_eImageMode(DemoSettings::IM_LIGHT_MODE),
      m_eActiveLanguage(DemoSettings::ENGLISH), m_uiCurrentTime(START_TIME), m_uiCurrentIdleTime(0),
      m_bUseOptimizedBlit(true), m_bUseFPS(false), m_bUseFilteredBlit(false), m_bUseInvalidation(false),
      m_bSkinToggle(false)
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // The display switches show what the wrapper and the profiler do now: a
    // switch that started from a value of its own would seem dead on its
    // first toggle.
    CGfxWrap& rkGfxWrap = rkManager.GetGfxWrap();
    CGUIProfiler& rkProfiler = rkManager.GetProfiler();
    m_bUseOptimizedBlit = rkGfxWrap.GetOptimizedBlit();
    m_bUseFilteredBlit = rkGfxWrap.GetFilteredBlit();
    m_bUseFPS = rkProfiler.IsActive() && rkProfiler.IsDisplayActive() && rkProfiler.IsFPSActive();
    m_bUseInvalidation = rkProfiler.IsInvalidationActive();

    CGUITimer& rkTimer = rkManager.GetTimer();
    std::srand(rkTimer.GetTime());
    rkManager.GetEventHandler().SetDragThreshold(DRAG_THRESHOLD);
    rkManager.GetAnimationHandler().SetDeletionPolicy(CGUIAnimationHandler::DP_STOP);
    // Neither plays nor records until asked to.
    CGUIPlaybackInput::CreateInstance(false, EVENT_RECORD_FILE);

    const ObjectHandle_t eStartDialog = GetNumberOfChildren() > 0 ? GetChild(0)->GetID() : NO_HANDLE;
    InitDialog(eStartDialog);
    m_uiCurrentIdleTime = rkTimer.GetTime();

    CGUIBiDiHelper::SetActive(true);
    // The segment bar and the radial slider of the controls screen share a
    // value through an entry of their own. It starts with the value their
    // dialog gives them, before they are bound: a bound object takes the
    // entry's value at once, and a new entry holds 0.
    const DataPoolResource_t eShared = CGUIDataPool::RegisterDynamicDataPoolResource();
    CGUIDataPool::Set(eShared, CGUIValue(DemoControls::SEGMENT_START_VALUE));
    CGUIDataPool::AutoRegister(eShared, OBJ_SEGMENT_BAR);
    CGUIDataPool::AutoRegister(eShared, OBJ_RADIAL_SLIDER);

    // The demo's configuration names a smaller font for the profiler, which
    // the start-up sets after this.
    CGUIResourceManager& rkResources = rkManager.GetResourceManager();
    rkProfiler.SetFont(rkResources.GetFontPath(FNT_DEFAULT).IsEmpty() ? FNT_BEBASNEUE_SMALL : FNT_DEFAULT);
    PlaceProfiler();

    MenuSize_t kSize;
    if (GetMenuSize(RootHeight(*this), kSize))
    {
        m_pkMenu = new Menu(this, kSize.vMenuWidth, kSize.vMenuHeight, kSize.vButtonWidth, kSize.vButtonHeight,
                            kSize.vIconSize);
    }
    ChangeBackground(DLG_ANIMATION);
    // The root alone: its children stay enabled.
    CGUIObject::SetDisabled(true);
}

Zov_String CMyGUI::SkinImageSet(const Zov_String& kCurrent, bool bDark)
{
    if (bDark)
    {
        return Zov_String(kCurrent == "Light" ? "Dark" : "DarkSimple");
    }
    return Zov_String(kCurrent == "Dark" ? "Light" : "LightSimple");
}

bool CMyGUI::DoKeyDown(const GUIKeyIdentifier_t& eKey, const unsigned int& uiModifiers)
{
    const bool bHandled = NKorvanel::CKorvanelGUI::DoKeyDown(eKey, uiModifiers);
    // A key that showed the box while the menu is open shows it when the
    // menu closes.
    SyncProfilerBox();
    return bHandled;
}

void CMyGUI::OnMenuExpanded(bool bExpanded)
{
    if (bExpanded)
    {
        // Shown again on closing only if shown now (or asked for while the
        // menu is open).
        if (!m_bProfilerBoxHidden)
        {
            m_bProfilerBoxWanted = false;
        }
        m_bProfilerBoxHidden = true;
        SyncProfilerBox();
        return;
    }
    if (m_bProfilerBoxHidden && m_bProfilerBoxWanted)
    {
        CGUIComponentManager::GetInstance().GetProfiler().SetDisplayActive(true);
    }
    m_bProfilerBoxHidden = false;
}

void CMyGUI::SyncProfilerBox()
{
    if (!m_bProfilerBoxHidden)
    {
        return;
    }
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    CGUIProfiler& rkProfiler = rkManager.GetProfiler();
    if (rkProfiler.IsDisplayActive())
    {
        m_bProfilerBoxWanted = true;
        rkProfiler.SetDisplayActive(false);
        // Hidden, the box is no longer drawn over what lies below it.
        if (rkManager.HasGfxWrap())
        {
            rkManager.GetGfxWrap().InvalidateRect(rkProfiler.GetBackRect());
        }
    }
}

CGUI* CMyGUI::CreateRoot(float vX, float vY, float vWidth, float vHeight)
{
    return new CMyGUI(vX, vY, vWidth, vHeight, NO_HANDLE);
}

CMyGUI::~CMyGUI()
{
    // The screens point into their dialogs, which the bases delete next.
    Cleanup();
    CGUIProfiler::DeleteInstance();
}

bool CMyGUI::GetMenuSize(unsigned int uiRootHeight, MenuSize_t& rkSize)
{
    for (const MenuSizeRow_t& rkRow : ckMenuSizes)
    {
        if (rkRow.uiRootHeight == uiRootHeight)
        {
            rkSize = rkRow.kSize;
            return true;
        }
    }
    return false;
}

void CMyGUI::GetMessageBoxSize(float vRootWidth, float vRootHeight, float& rvWidth, float& rvHeight)
{
    const unsigned int uiHeight = vRootHeight > 0.0f ? static_cast<unsigned int>(vRootHeight + 0.5f) : 0u;
    rvWidth = ckBoxSizes[0].vWidth;
    rvHeight = ckBoxSizes[0].vHeight;
    for (const BoxSizeRow_t& rkRow : ckBoxSizes)
    {
        if (rkRow.uiRootHeight == uiHeight)
        {
            rvWidth = rkRow.vWidth;
            rvHeight = rkRow.vHeight;
        }
    }
    if (rvWidth > vRootWidth)
    {
        rvWidth = vRootWidth - 20.0f;
    }
    if (rvHeight > vRootHeight)
    {
        rvHeight = vRootHeight - 20.0f;
    }
}

CMyGUI::SelectedMenu_t CMyGUI::MenuOfDialog(const Zov_String& kName)
{
    const DialogRow_t* pkRow = FindDialog(kName);
    return pkRow != nullptr ? pkRow->eMenu : MENU_UNKNOWN;
}

CMyGUI::SelectedMenu_t CMyGUI::MenuOfDialog(const ObjectHandle_t& eID)
{
    const DialogRow_t* pkRow = FindDialog(eID);
    return pkRow != nullptr ? pkRow->eMenu : MENU_UNKNOWN;
}

void CMyGUI::InitDialog(const ObjectHandle_t& eObjectID)
{
    m_eSelectedMenu = MENU_UNKNOWN;
    const DialogRow_t* pkRow = FindDialog(eObjectID);
    Zov_String kName;
    if (pkRow != nullptr)
    {
        kName = *pkRow->pkName;
        m_eSelectedMenu = pkRow->eMenu;
    }
    DoCallAPI(kName, Zov_String());
}

void CMyGUI::DoCallAPI(const Zov_String& kAPI, const Zov_String& kParam)
{
    if (kAPI == "EnableRichText" || kAPI == "RotateText")
    {
        if (m_pkDialogKeyboard != nullptr)
        {
            m_pkDialogKeyboard->HandleCallAPI(kAPI, kParam);
        }
    }
    else if (kAPI == "ChangeNeon")
    {
        m_bUseOptimizedBlit = !m_bUseOptimizedBlit;
        UpdateOptimizedBlit();
    }
    else if (kAPI == "ChangeBlitBilinear")
    {
        m_bUseFilteredBlit = !m_bUseFilteredBlit;
        UpdateFilteredBlit();
    }
    else if (kAPI == "ChangeShowFPS")
    {
        m_bUseFPS = !m_bUseFPS;
        UpdateShowFPS();
    }
    else if (kAPI == "ChangeShowInvalidation")
    {
        m_bUseInvalidation = !m_bUseInvalidation;
        UpdateInvalidation();
    }
    else if (kAPI == "ToggleSkin")
    {
        m_bSkinToggle = !m_bSkinToggle;
        ChangeSkin(m_bSkinToggle);
        ChangeBackground(DLG_SETTINGS);
    }
    else if (kAPI == "StartAnimation" || kAPI == "Video")
    {
        if (m_pkDialogAnimation != nullptr)
        {
            m_pkDialogAnimation->HandleCallAPI(kAPI, kParam);
        }
    }
    else if (kAPI == "StartPlayback")
    {
        EnableMouseCursor();
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        CGUIPlaybackInput* pkPlayback =
            rkManager.HasInputMedia() ? dynamic_cast<CGUIPlaybackInput*>(&rkManager.GetInputMedia()) : nullptr;
        if (pkPlayback != nullptr)
        {
            // Looped, but a touch, click or key (after the replay's first
            // second) ends it: a replay that ignored the user could only be
            // left by killing the program.
            pkPlayback->StopPlaybackOnUserInput(true);
            pkPlayback->StartPlayback(true, false);
        }
    }
    else if (kAPI == "SetArabic" || kAPI == "SetGerman" || kAPI == "SetEnglish" || kAPI == "SetRussian")
    {
        m_eActiveLanguage = kAPI == "SetArabic"   ? DemoSettings::ARABIC
                            : kAPI == "SetGerman" ? DemoSettings::GERMAN
                            : kAPI == "SetEnglish" ? DemoSettings::ENGLISH
                                                   : DemoSettings::RUSSIAN;
        if (m_pkDialogSettings != nullptr)
        {
            m_pkDialogSettings->RenewHeaders();
        }
        FollowReadingDirection();
        InvalidateAll();
    }
    else if (kAPI == "ToggleKnob" || kAPI == "HighWheel" || kAPI == "MiddleWheel" || kAPI == "LowWheel")
    {
        if (m_pkDialogAdvanced != nullptr)
        {
            m_pkDialogAdvanced->HandleCallAPI(kAPI, kParam);
        }
    }
    else if (kAPI == "DecSegment" || kAPI == "IncSegment")
    {
        if (m_pkDialogControls != nullptr)
        {
            m_pkDialogControls->HandleCallAPI(kAPI, kParam);
        }
    }
    else if (OpenScreen(kAPI))
    {
    }
    else if (kAPI.Find("MessageBox") != Zov_String::npos)
    {
        ShowMessageBox(kParam);
    }
    else if (kAPI == "Clean")
    {
        LeaveScreen(kParam);
    }
    else if (kAPI == "SetTransition")
    {
        SetTransition(kParam);
    }
    else if (kAPI == "InfoText")
    {
        AnimateInfoTxt();
    }
    else if (kAPI == "Rotate90" || kAPI == "Rotate270")
    {
        TurnQuarter(kAPI == "Rotate90" ? 90u : 270u);
    }
    else if (kAPI == "FlipH" || kAPI == "FlipV")
    {
        // FlipH flips about the horizontal axis (top and bottom change
        // places), FlipV about the vertical one (left and right): Flip(true)
        // mirrors the x positions. The whole picture, the menu with it, and
        // every screen opened later.
        Flip(kAPI == "FlipV");
        NoteFlip(kAPI == "FlipV");
    }
    else
    {
        bool bData = false;
        for (const char* pcName : cpcDataAPIs)
        {
            bData = bData || kAPI == pcName;
        }
        if (bData)
        {
            if (m_pkDialogData != nullptr)
            {
                m_pkDialogData->HandleCallAPI(kAPI, kParam);
            }
        }
        else if (kAPI == "LayerContent")
        {
            if (m_pkDialogLayer != nullptr)
            {
                m_pkDialogLayer->HandleCallAPI(kAPI, kParam);
            }
        }
        else if (m_pkDialogContainer != nullptr)
        {
            // "ToggleCyclic", "ToggleDrag", "ToggleFlow" and whatever else.
            m_pkDialogContainer->HandleCallAPI(kAPI, kParam);
        }
    }
}

bool CMyGUI::OpenScreen(const Zov_String& kName)
{
    const DialogRow_t* pkRow = FindDialog(kName);
    if (pkRow == nullptr)
    {
        return false;
    }
    switch (pkRow->eMenu)
    {
    case MENU_ADVANCED:
    {
        if (m_pkDialogAdvanced == nullptr)
        {
            // The gauge moves with the easing chosen on the settings screen.
            m_pkDialogAdvanced = new DemoAdvanced(m_eGaugeEasingType, m_eGaugeEasingType);
        }
        // The clock went on while the screen was closed: whole seconds.
        m_uiCurrentTime += (CGUIComponentManager::GetInstance().GetTimer().GetTime() - m_uiCurrentIdleTime) / 1000u;
        m_pkDialogAdvanced->Init(m_uiCurrentTime);
        m_pkDialogAdvanced->SetLanguage(m_eActiveLanguage);
        break;
    }
    case MENU_ANIMATION:
        Ensure(m_pkDialogAnimation)->Init();
        break;
    case MENU_CONTROLS:
        Ensure(m_pkDialogControls)->Init();
        m_pkDialogControls->SetColor(m_uiBackgroundColor);
        m_pkDialogControls->ShowNeon(m_bUseOptimizedBlit);
        break;
    case MENU_CONTAINER:
        Ensure(m_pkDialogContainer)->Init();
        break;
    case MENU_DATA:
        Ensure(m_pkDialogData)->Init();
        break;
    case MENU_KEYBOARD:
        Ensure(m_pkDialogKeyboard)->Init();
        m_pkDialogKeyboard->LoadLayout(m_eActiveLanguage);
        break;
    case MENU_LAYER:
        Ensure(m_pkDialogLayer)->Init();
        break;
    case MENU_SETTINGS:
    {
        DemoSettings* pkSettings = Ensure(m_pkDialogSettings);
        pkSettings->SetEasing(m_eGaugeEasingType);
        pkSettings->SetBackgroundImage(m_eBackgroundImage);
        pkSettings->SetBackgroundColor(m_uiBackgroundColor);
        pkSettings->SetTransition(m_eTransitionType);
        pkSettings->SetNeonActive(m_bUseOptimizedBlit);
        pkSettings->SetFPSActive(m_bUseFPS);
        pkSettings->SetInvalidationActive(m_bUseInvalidation);
        pkSettings->Init();
        break;
    }
    default: // "Extras" and "Playground" have no screen class
        break;
    }
    ShowDialog(pkRow->eID);
    return true;
}

void CMyGUI::LeaveScreen(const Zov_String& kParam)
{
    DeleteBoxObserver();
    switch (m_eSelectedMenu)
    {
    case MENU_ADVANCED:
        if (m_pkDialogAdvanced != nullptr)
        {
            m_uiCurrentTime = m_pkDialogAdvanced->GetTime();
            m_uiCurrentIdleTime = CGUIComponentManager::GetInstance().GetTimer().GetTime();
            DeleteScreen(m_pkDialogAdvanced);
        }
        break;
    case MENU_CONTROLS:
        if (m_pkDialogControls != nullptr)
        {
            m_uiBackgroundColor = m_pkDialogControls->GetColor();
            DeleteScreen(m_pkDialogControls);
        }
        break;
    case MENU_SETTINGS:
        if (m_pkDialogSettings != nullptr)
        {
            m_pkDialogSettings->HandleCallAPI("Clean", kParam);
            m_eTransitionType = m_pkDialogSettings->GetTransition();
            m_eBackgroundImage = m_pkDialogSettings->GetBackgroundImage();
            m_eGaugeEasingType = m_pkDialogSettings->GetEasing();
            m_eImageMode = m_pkDialogSettings->GetImageMode();
            DeleteScreen(m_pkDialogSettings);
        }
        break;
    case MENU_ANIMATION:
        DeleteScreen(m_pkDialogAnimation);
        break;
    case MENU_CONTAINER:
        DeleteScreen(m_pkDialogContainer);
        break;
    case MENU_DATA:
        DeleteScreen(m_pkDialogData);
        break;
    case MENU_KEYBOARD:
        DeleteScreen(m_pkDialogKeyboard);
        break;
    case MENU_LAYER:
        DeleteScreen(m_pkDialogLayer);
        break;
    case MENU_PLAYGROUND:
        // The pulse's chain would go on with the next playground's pulse,
        // whose "Start" switch opens unticked: it stops with its screen.
        if (CGUIComponentManager::GetInstance().HasAnimationHandler())
        {
            CGUIComponentManager::GetInstance().GetAnimationHandler().StopAnimationChain(
                static_cast<unsigned int>(DEMO_PULSE_CHAIN));
        }
        break;
    default: // no screen class: nothing to leave
        break;
    }
}

void CMyGUI::SetTransition(const Zov_String& kText)
{
    const DialogRow_t* pkRow = FindDialog(kText);
    if (pkRow != nullptr)
    {
        m_eSelectedMenu = pkRow->eMenu;
    }
}

void CMyGUI::ShowDialog(const ObjectHandle_t& eDialogID)
{
    OrientDialog(eDialogID);
    ChangeBackground(eDialogID);
    FollowReadingDirection();
}

void CMyGUI::NoteFlip(bool bLeftRight)
{
    // The orientation is kept as quarter turns followed by a mirror image
    // (left and right exchanged) or none. A left-right flip adds or takes
    // away the mirror. A top-bottom flip is that and a half turn together,
    // and a half turn looks the same in a mirror: two more quarter turns.
    if (!bLeftRight)
    {
        m_uiPictureTurns = (m_uiPictureTurns + 2u) % 4u;
    }
    m_bPictureMirrored = !m_bPictureMirrored;
    PlaceProfiler();
}

void CMyGUI::NoteQuarterTurns(unsigned int uiTurns)
{
    // In a mirror a clockwise turn is an anticlockwise one: turned after the
    // mirror, the picture below it turns back.
    m_uiPictureTurns = (m_uiPictureTurns + (m_bPictureMirrored ? 4u - uiTurns % 4u : uiTurns)) % 4u;
    PlaceProfiler();
}

void CMyGUI::OrientDialog(const ObjectHandle_t& eDialogID)
{
    // A dialog loaded after the picture was turned stands upright, beside
    // the one it replaces, which was turned with the picture (a dialog loaded
    // again is a new object of the same ID).
    for (unsigned int i = 0; i < GetNumberOfChildren(); ++i)
    {
        CGUICompositeObject* pkDialog = dynamic_cast<CGUICompositeObject*>(GetChild(i));
        if (pkDialog == nullptr || pkDialog->GetID() != eDialogID || pkDialog == m_kOrientedDialog.get())
        {
            continue;
        }
        m_kOrientedDialog = pkDialog;
        if (m_uiPictureTurns != 0)
        {
            pkDialog->Rotate(90u * m_uiPictureTurns, false);
        }
        if (m_bPictureMirrored)
        {
            pkDialog->Flip(true);
        }
        return;
    }
}

void CMyGUI::PlaceProfiler()
{
    // Upright or half turned, the title row is at the top or the bottom edge
    // and the bar along the other one, each at the left or the right as the
    // picture is mirrored. Turned by a quarter the title row would stand on
    // end, where no box of lines fits; there the upright places stay.
    const bool bHalf = m_uiPictureTurns == 2u;
    const bool bUpright = m_uiPictureTurns % 2u == 0u;
    const bool bLeftRight = bUpright && (m_bPictureMirrored != bHalf);
    const bool bTopBottom = bUpright && bHalf;
    const float vWidth = GetWidth();
    const float vHeight = GetHeight();
    CGUIProfiler& rkProfiler = CGUIComponentManager::GetInstance().GetProfiler();
    // The box grows to the right and downwards from its corner: the corner
    // of its space that comes first in each direction.
    rkProfiler.SetPosition(bLeftRight ? vWidth - PROFILER_BOX_RIGHT : PROFILER_BOX_LEFT,
                           bTopBottom ? vHeight - PROFILER_BOX_MAX_HEIGHT : 0.0f);
    rkProfiler.SetMaxBoxHeight(PROFILER_BOX_MAX_HEIGHT);
    rkProfiler.SetMemoryUsageBarPosition(0.0f, bTopBottom ? 0.0f : vHeight - MEMORY_BAR_HEIGHT);
    rkProfiler.SetMemoryUsageBarSize(vWidth, MEMORY_BAR_HEIGHT);
}

void CMyGUI::ChangeBackground(const ObjectHandle_t& eObjectID)
{
    if (eObjectID == NO_HANDLE)
    {
        return;
    }
    CGUIObject* pkObject = GetObjectByID(eObjectID, false);
    if (pkObject == nullptr || !pkObject->IsCompositeObject())
    {
        return;
    }
    // The root keeps the hidden image's resource (the settings' preview drops it).
    DemoBackground::Show(static_cast<CGUICompositeObject*>(pkObject), m_eBackgroundImage, m_uiBackgroundColor, false);
}

void CMyGUI::ChangeSkin(const bool& bToggle)
{
    const Zov_String kImageSet =
        SkinImageSet(CGUIComponentManager::GetInstance().GetResourceManager().GetImagesFilename(), bToggle);
    const Zov_String kPropertySet(bToggle ? "Dark" : "Light");
    m_eImageMode = bToggle ? DemoSettings::IM_DARK_MODE : DemoSettings::IM_LIGHT_MODE;
    CGUICommandHandler& rkCommands = GETCMDHDL;
    rkCommands.Execute(CGUICommandPtr(new CGUISwitchResourceSetsCmd(RT_IMAGE, kImageSet)));
    CGUICommandPtr pkProperties(new CGUISwitchResourceSetsCmd(RT_PROPERTY, kPropertySet));
    // The property set brings the skin's ink for the background pictures;
    // on a colour the ink is chosen again, against the new skin's colours.
    pkProperties->AddAdditionalCmd(CGUICommandPtr(new DeferredCall([this]() {
                                       DemoBackground::ShowInk(m_eBackgroundImage, m_uiBackgroundColor);
                                   })),
                                   false);
    rkCommands.Execute(pkProperties);
    if (m_pkDialogSettings != nullptr)
    {
        m_eBackgroundImage = m_pkDialogSettings->GetBackgroundImage();
    }
    InvalidateAll();
}

namespace
{

/// The text ID a message box parameter names ("#" and the ID in decimal),
/// when it names a text of the language files.
bool TextOfParameter(const Zov_String& kParam, TextResource_t& reText)
{
    const unsigned int uiLength = kParam.GetLength();
    const unsigned short* puwUnits = kParam.GetInternalUTF16();
    if (uiLength < 2 || uiLength > 9 || puwUnits[0] != static_cast<unsigned short>(DEMO_TEXT_PARAMETER_MARK))
    {
        return false;
    }
    for (unsigned int i = 1; i < uiLength; ++i)
    {
        if (puwUnits[i] < '0' || puwUnits[i] > '9')
        {
            return false;
        }
    }
    int iID = 0;
    if (!kParam.SubString(1).ToInt(iID) || iID <= 0)
    {
        return false;
    }
    reText = static_cast<TextResource_t>(iID);
    return CGUIComponentManager::GetInstance().GetLocalisationHandler().IsValidID(reText);
}

} // namespace

void CMyGUI::ShowMessageBox(const Zov_String& kText)
{
    TextResource_t eText = DUMMY_TEXT;
    if (TextOfParameter(kText, eText))
    {
        ShowTextMessageBox(eText);
    }
    else
    {
        CreateMessageBox()->SetText(kText);
    }
}

void CMyGUI::ShowTextMessageBox(const TextResource_t& eText)
{
    CGUIBaseMessageBox* pkBox = CreateMessageBox();
    if (pkBox->GetTextField() != nullptr && pkBox->GetTextField()->GetText() != nullptr)
    {
        pkBox->GetTextField()->GetText()->SetTextID(eText);
    }
}

CGUIBaseMessageBox* CMyGUI::CreateMessageBox()
{
    CGUIProperties& rkProperties = CGUIComponentManager::GetInstance().GetProperties();
    rkProperties.SetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR, 0xFF989898u);
    rkProperties.SetGlobalColorProperty(GUI_PROP_DEFAULT_HIGHLIGHT_COLOR, 0xFFA5A5A5u);
    rkProperties.SetGlobalColorProperty(GUI_PROP_DEFAULT_PRESSED_COLOR, 0xFF656565u);
    float vWidth = 0.0f;
    float vHeight = 0.0f;
    GetMessageBoxSize(GetWidth(), GetHeight(), vWidth, vHeight);
    const float vX = (GetWidth() - vWidth) / 2.0f;
    const float vY = (GetHeight() - vHeight) / 2.0f;
    CGUIBaseMessageBox* pkBox = new CGUIBaseMessageBox(this, vX, vY, vWidth, vHeight, Zov_String(), true, NO_HANDLE);
    pkBox->SetBackgroundColor(MESSAGE_BOX_COLOR);
    pkBox->SetTextFont(HEADER_FNT);
    pkBox->SetButtonFont(MENU_FONT);
    CGUIBaseButton* pkOK = pkBox->GetOKButton();
    // The text keeps a margin from the panel's sides and top and from the
    // button below it.
    if (CGUIBaseTextField* pkText = pkBox->GetTextField())
    {
        const float vBottom = pkOK != nullptr ? pkOK->GetRelYPos() : vHeight;
        pkText->SetRelXPos(MESSAGE_BOX_MARGIN);
        pkText->SetRelYPos(MESSAGE_BOX_MARGIN);
        pkText->SetWidth(vWidth - 2.0f * MESSAGE_BOX_MARGIN);
        pkText->SetHeight(vBottom - 2.0f * MESSAGE_BOX_MARGIN);
    }
    // The button's word in the language chosen, in the message text's
    // black: the framework's default text colour (a dark grey) hardly shows
    // on the grey button.
    if (CGUIText* pkLabel = pkOK != nullptr ? pkOK->GetLabel() : nullptr)
    {
        pkLabel->SetTextID(TXT_OK);
        pkLabel->SetTextColor(MESSAGE_BOX_INK, MESSAGE_BOX_INK, MESSAGE_BOX_INK, MESSAGE_BOX_INK);
    }
    return pkBox;
}

void CMyGUI::AnimateInfoTxt()
{
    CGUITextField* pkText = dynamic_cast<CGUITextField*>(GetObjectByID(INFO_TEXT, false));
    CGUIObject* pkBackdrop = GetObjectByID(TEXT_BACKDROP, false);
    CGUIObject* pkContainer = GetObjectByID(INFO_CONTAINER, false);
    if (pkContainer != nullptr && pkContainer->GetParent() != nullptr)
    {
        pkContainer->GetParent()->DrawOnTop(pkContainer);
    }
    DeleteBoxObserver();
    if (pkText == nullptr)
    {
        return;
    }
    const float vX = pkText->GetRelXPos();
    const float vY = pkText->GetRelYPos();
    const float vWidth = pkText->GetWidth();
    const float vHeight = pkText->GetHeight();
    const bool bInvisible = pkText->IsInvisible();

    if (m_eSelectedMenu == MENU_LAYER)
    {
        // The layers' contents would cover the box: hidden while it shows.
        for (ObjectHandle_t eLayer : {OBJ_LAYER1, OBJ_LAYER2, OBJ_LAYER3, OBJ_LAYER4})
        {
            if (CGUIObject* pkLayer = GetObjectByID(eLayer, false))
            {
                pkLayer->SetInvisible(bInvisible);
            }
        }
    }

    CGUIAnimationStdGUIObject* pkAnimation = nullptr;
    if (pkBackdrop != nullptr)
    {
        pkAnimation = new CGUIAnimationStdGUIObject(pkBackdrop, CGUIEasing::EASE_IN_CUBIC, INFO_BOX_TIME, INFO_BOX_STEP);
        pkAnimation->SetEnabledNthAttribute(CGUIAnimatedAttribute::ATTR_ALPHA, false);
    }
    if (!bInvisible)
    {
        // Hide: the backdrop shrinks into the text's bottom right corner.
        pkText->SetInvisible(true);
        pkText->SetAlpha(255);
        if (pkAnimation != nullptr)
        {
            pkAnimation->SetStartValues(pkBackdrop);
            pkAnimation->SetTargetValueForNthAttribute(CGUIAnimatedAttribute::ATTR_XPOS, vX + vWidth);
            pkAnimation->SetTargetValueForNthAttribute(CGUIAnimatedAttribute::ATTR_YPOS, vY + vHeight);
            pkAnimation->SetTargetValueForNthAttribute(CGUIAnimatedAttribute::ATTR_WIDTH, 0.0f);
            pkAnimation->SetTargetValueForNthAttribute(CGUIAnimatedAttribute::ATTR_HEIGHT, 0.0f);
        }
    }
    else
    {
        // Show: the backdrop grows out of that corner to the text's size,
        // then the text fades in.
        if (pkContainer != nullptr)
        {
            pkContainer->SetInvisible(false);
        }
        if (pkBackdrop != nullptr)
        {
            pkBackdrop->SetInvisible(false);
        }
        pkText->SetInvisible(false);
        pkText->SetAlpha(0);
        if (pkAnimation != nullptr)
        {
            pkAnimation->SetStartValueForNthAttribute(CGUIAnimatedAttribute::ATTR_XPOS, vX + vWidth);
            pkAnimation->SetStartValueForNthAttribute(CGUIAnimatedAttribute::ATTR_YPOS, vY + vHeight);
            pkAnimation->SetStartValueForNthAttribute(CGUIAnimatedAttribute::ATTR_WIDTH, 0.0f);
            pkAnimation->SetStartValueForNthAttribute(CGUIAnimatedAttribute::ATTR_HEIGHT, 0.0f);
            pkAnimation->SetTargetValues(pkText);
        }
    }
    m_pkBoxObserver = new BoxObserver(true);
    if (pkAnimation == nullptr)
    {
        // Without a backdrop there is nothing to wait for: the text fades at once.
        m_pkBoxObserver->OnStatusChanged(CGUIAnimation::ANIMATION_FINISHED, nullptr);
        return;
    }
    pkAnimation->AddAnimationObserver(m_pkBoxObserver);
    pkAnimation->SetDeletedAfterFinish(true);
    pkAnimation->StartAnimation();
}

void CMyGUI::DeleteBoxObserver()
{
    delete m_pkBoxObserver;
    m_pkBoxObserver = nullptr;
}

void CMyGUI::Cleanup()
{
    DeleteScreen(m_pkDialogAdvanced);
    DeleteScreen(m_pkDialogAnimation);
    DeleteScreen(m_pkDialogContainer);
    DeleteScreen(m_pkDialogControls);
    DeleteScreen(m_pkDialogData);
    DeleteScreen(m_pkDialogKeyboard);
    DeleteScreen(m_pkDialogSettings);
    DeleteScreen(m_pkDialogLayer);
    DeleteBoxObserver();
}

void CMyGUI::UpdateOptimizedBlit()
{
    CGUIComponentManager::GetInstance().GetGfxWrap().SetOptimizedBlit(m_bUseOptimizedBlit);
    InvalidateAll();
}

void CMyGUI::UpdateFilteredBlit()
{
    CGUIComponentManager::GetInstance().GetGfxWrap().SetFilteredBlit(m_bUseFilteredBlit);
    InvalidateAll();
}

void CMyGUI::UpdateShowFPS()
{
    CGUIProfiler& rkProfiler = CGUIComponentManager::GetInstance().GetProfiler();
    rkProfiler.SetActive(m_bUseFPS);
    rkProfiler.SetDisplayActive(m_bUseFPS);
    rkProfiler.SetFPSActive(m_bUseFPS);
    if (m_bProfilerBoxHidden)
    {
        // Shown or not when the menu closes.
        m_bProfilerBoxWanted = m_bUseFPS;
        SyncProfilerBox();
    }
    InvalidateAll();
}

void CMyGUI::UpdateInvalidation()
{
    CGUIComponentManager::GetInstance().GetProfiler().SetInvalidationActive(m_bUseInvalidation);
    // Switched on, the next frames show the rectangles anyway; switched off,
    // the marks drawn so far must go.
    if (!m_bUseInvalidation)
    {
        InvalidateAll();
    }
}

void CMyGUI::TurnQuarter(unsigned int uiAngle)
{
    // A quarter turn swaps the root's width and height. On a display that
    // cannot hold the turned picture (any landscape or portrait one) part of
    // it, the menu's arrow among it, would lie off the display, and the
    // display's uncovered part would keep the old picture: the user could
    // neither reach the controls nor get back to the menu. So the turn runs
    // only where the whole turned picture fits; elsewhere a message box says
    // why, and the picture stays as it is.
    unsigned int uiScreenWidth = static_cast<unsigned int>(GetWidth() + 0.5f);
    unsigned int uiScreenHeight = static_cast<unsigned int>(GetHeight() + 0.5f);
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (rkManager.HasGfxWrap())
    {
        uiScreenWidth = rkManager.GetGfxWrap().GetVirtualScreenWidth();
        uiScreenHeight = rkManager.GetGfxWrap().GetVirtualScreenHeight();
    }
    if (GetRelXPos() + GetHeight() > static_cast<float>(uiScreenWidth) ||
        GetRelYPos() + GetWidth() > static_cast<float>(uiScreenHeight))
    {
        // The language's text with the three sizes put in its places.
        const auto Size = [](unsigned int uiWidth, unsigned int uiHeight) {
            return Zov_String((std::to_string(uiWidth) + "x" + std::to_string(uiHeight)).c_str());
        };
        const unsigned int uiWidth = static_cast<unsigned int>(GetWidth());
        const unsigned int uiHeight = static_cast<unsigned int>(GetHeight());
        CGUILocalisationHandler& rkTexts = rkManager.GetLocalisationHandler();
        rkTexts.RegisterTextFragments(TXT_MSG_QUARTER_TURN, 3);
        rkTexts.SetTextFragment(TXT_MSG_QUARTER_TURN, 0, Size(uiWidth, uiHeight), false);
        rkTexts.SetTextFragment(TXT_MSG_QUARTER_TURN, 1, Size(uiHeight, uiWidth), false);
        rkTexts.SetTextFragment(TXT_MSG_QUARTER_TURN, 2, Size(uiScreenWidth, uiScreenHeight), false);
        ShowTextMessageBox(TXT_MSG_QUARTER_TURN);
        return;
    }
    // The old area first: what the turned picture no longer covers is drawn
    // again (by whatever lies below the root), not left stale.
    InvalidateArea();
    Rotate(uiAngle, false);
    NoteQuarterTurns(uiAngle / 90u);
    InvalidateAll();
}

namespace
{

/// The dialogs' check boxes and radio buttons show the box first and the
/// label after it, in the reading direction: left to right the box at the
/// left, right to left at the right, the label beside it in either case.
/// (A right-to-left label starts at its area's right end, so with the box
/// kept at the left it would stand at the far side of a wide control.)
void MirrorCheckBoxes(CGUIObject* pkObject, bool bRightToLeft)
{
    if (CGUIBaseCheckBox* pkBox = dynamic_cast<CGUIBaseCheckBox*>(pkObject))
    {
        const CGUIBaseCheckBox::CheckBoxLayout_t eLayout = pkBox->GetCheckBoxLayout();
        const CGUIBaseCheckBox::CheckBoxLayout_t eWanted =
            bRightToLeft ? CGUIBaseCheckBox::ICON_RIGHT_AUTOSCALE : CGUIBaseCheckBox::ICON_LEFT_AUTOSCALE;
        if ((eLayout == CGUIBaseCheckBox::ICON_LEFT_AUTOSCALE || eLayout == CGUIBaseCheckBox::ICON_RIGHT_AUTOSCALE) &&
            eLayout != eWanted)
        {
            pkBox->SetCheckBoxLayout(eWanted);
            // A label in the other direction (digits, a name) keeps to the
            // box's side too.
            CGUIText* pkLabel = pkBox->GetLabel();
            if (pkLabel != nullptr &&
                (pkLabel->GetHorAlign() == CGUIText::H_LEFT || pkLabel->GetHorAlign() == CGUIText::H_RIGHT))
            {
                pkLabel->SetAlignedHorizontal(bRightToLeft ? CGUIText::H_RIGHT : CGUIText::H_LEFT);
            }
        }
    }
    if (CGUICompositeObject* pkComposite = dynamic_cast<CGUICompositeObject*>(pkObject))
    {
        for (unsigned int i = 0; i < pkComposite->GetNumberOfChildren(); ++i)
        {
            MirrorCheckBoxes(pkComposite->GetChild(i), bRightToLeft);
        }
    }
}

} // namespace

void CMyGUI::FollowReadingDirection()
{
    MirrorCheckBoxes(this, m_eActiveLanguage == DemoSettings::ARABIC);
}

void CMyGUI::InvalidateAll()
{
    InvalidateArea();
}
