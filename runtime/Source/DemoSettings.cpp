/*
 * Keeps the chosen gauge easing, background image and transition, and runs the "Settings" dialog
 * that selects them. Three fixed tables map each combo box's entry index to a value. Init selects
 * the stored values in the combo boxes, sets their headers from the language file, writes the
 * version text, sets the logo and sets the check boxes from stored flags. The "Clean" call commits
 * all three selections. GetChosenTransition reads the current transition selection without storing
 * it. A change of the background combo box stores the new background at once and previews it on
 * the dialog.
 */
#include "DemoSettings.h"

#include "DemoBackground.h"
#include "DemoIDs.h"
#include "DemoLookup.h"
#include "GUI.h"
#include "GUICheckBox.h"
#include "GUIComboBox.h"
#include "GUIListBox.h"
#include "GUIListItem.h"
#include "GUICompositeObject.h"
#include "GUIComponentManager.h"
#include "GUIImage.h"
#include "GUILocalisationHandler.h"
#include "GUIStandardIDs.h"
#include "GUIText.h"
#include "GUITextField.h"
#include "GfxEnv.h"
#include "GfxWrap.h"


namespace
{

/// The index of the first entry equal to the value; 0 when none is.
template <typename T, int N>
int IndexOf(const T (&akTable)[N], const T& rkValue)
{
    // A linear search; the first match wins if a value appears twice.
    for (int i = 0; i < N; ++i)
    {
        if (akTable[i] == rkValue)
        {
            return i;
        }
    }
    // Example: the default easing EASE_NONE is in no table entry, so index 0 (EASE_OUT_EXPO) is
    // shown. The stored value stays EASE_NONE until "Clean" commits a selection.
    return 0;
}

/// The entry at the combo box's selection; a selection outside the table
/// (none, or a combo box with more entries than the table) keeps the value.
template <typename T, int N>
void TakeSelection(const CGUIComboBox* pkCombo, const T (&akTable)[N], T& rkValue)
{
    if (pkCombo == nullptr)
    {
        return;
    }
    const int iIndex = pkCombo->GetSelection();
    // Negative or too-large indices leave rkValue unchanged.
    if (iIndex >= 0 && iIndex < N)
    {
        rkValue = akTable[iIndex];
    }
}

CGUIComboBox* FindComboBox(CGUICompositeObject* pkDialog, ObjectHandle_t eID)
{
    // pkDialog must not be null; Init checks it before every call.
    return dynamic_cast<CGUIComboBox*>(pkDialog->GetObjectByID(eID, false));
}

} // namespace

DemoSettings::DemoSettings()
    : m_kEasings(), m_kBackground(), m_kTransitions(), m_pkCombo1(nullptr), m_pkCombo2(nullptr),
      m_pkCombo3(nullptr), m_eGaugeEasing(CGUIEasing::EASE_NONE), m_eBackgroundImage(DUMMY_IMAGE),
      m_eTransitionType(CGUITransitionCmd::ENTER_FROM_TOP), m_uiBackgroundColor(0xFFFFFFFFu),
      m_eImageMode(IM_LIGHT_MODE), m_bNeonActive(true), m_bFPSActive(false), m_bInvalidationActive(false)
{
}

DemoSettings::~DemoSettings() {}

void DemoSettings::FillTables()
{
    const CGUIEasing::EasingType_t akEasings[EASING_COUNT] = {CGUIEasing::EASE_OUT_EXPO, CGUIEasing::EASE_IN_QUAD,
                                                              CGUIEasing::EASE_IN_OUT_SINE,
                                                              CGUIEasing::EASE_OUT_CIRC};
    const ImageResource_t akBackground[BACKGROUND_COUNT] = {IMG_BACKGROUNDIMAGE, IMG_ONDRIVEL_DEMO_BACKGROUND_NATIVE,
                                                            IMG_ONDRIVEL_DEMO_BACKGROUND_RLE,
                                                            IMG_ONDRIVEL_DEMO_BACKGROUND_RAW};
    const CGUITransitionCmd::TransitionType_t akTransitions[TRANSITION_COUNT] = {
        CGUITransitionCmd::PUSH_FROM_RIGHT, CGUITransitionCmd::BLEND_ONLY_SIMPLE, CGUITransitionCmd::ENTER_FROM_TOP,
        CGUITransitionCmd::LEAVE_TO_BOTTOM, CGUITransitionCmd::DISSOLVE};
    // The tables are rewritten with the same constants on every Init.
    for (int i = 0; i < EASING_COUNT; ++i) m_kEasings[i] = akEasings[i];
    for (int i = 0; i < BACKGROUND_COUNT; ++i) m_kBackground[i] = akBackground[i];
    for (int i = 0; i < TRANSITION_COUNT; ++i) m_kTransitions[i] = akTransitions[i];
}

void DemoSettings::Init()
{
    // The tables are filled before the GUI check, so the index getters and GetChosenTransition
    // have them even when no GUI exists.
    FillTables();
    if (!CGUI::IsCreated())
    {
        return;
    }
    m_pkDialog = DemoLookup::Dialog(DLG_SETTINGS);
    if (m_pkDialog == nullptr)
    {
        return;
    }
    m_pkCombo1 = FindComboBox(m_pkDialog, EASING_TYPES);
    if (m_pkCombo1 != nullptr)
    {
        // The default transition ENTER_FROM_TOP selects index 2. The default background
        // DUMMY_IMAGE is in no table entry, so index 0 is selected.
        m_pkCombo1->SetSelection(GetEasingIndex());
        m_pkCombo1->SetHeaderEditable(false);
    }
    m_pkCombo2 = FindComboBox(m_pkDialog, BG_TYPES);
    if (m_pkCombo2 != nullptr)
    {
        m_pkCombo2->SetSelection(GetBackgroundIndex());
        m_pkCombo2->SetHeaderEditable(false);
        // Observed only after the selection is set: opening the screen makes
        // no preview.
        m_pkCombo2->AddSelectionObserver(this);
    }
    m_pkCombo3 = FindComboBox(m_pkDialog, TRANSITION_TYPE);
    if (m_pkCombo3 != nullptr)
    {
        m_pkCombo3->SetSelection(GetTransitionIndex());
        m_pkCombo3->SetHeaderEditable(false);
    }
    // The lists open to show all their entries (there is room below them).
    for (CGUIComboBox* pkCombo : {m_pkCombo1, m_pkCombo2, m_pkCombo3})
    {
        if (pkCombo != nullptr)
        {
            pkCombo->SetForceVisible(true);
        }
    }
    // Runs after all three selections are set, so each header shows its selected entry.
    RenewHeaders();
    if (CGUITextField* pkVersion = dynamic_cast<CGUITextField*>(m_pkDialog->GetObjectByID(TXT_VERSION, false)))
    {
        if (CGUIText* pkText = pkVersion->GetText())
        {
            // Replaces the field's text with the built version string.
            pkText->SetTextString(VersionText());
        }
    }
    if (CGUIImage* pkLogo = dynamic_cast<CGUIImage*>(m_pkDialog->GetObjectByID(IMG_PLATFORM, false)))
    {
#if ONDRIVEL_FIRMWARE
        pkLogo->SetImage(IMG_RZ_LOGO, false);
#else
        // The desktop program shows no platform logo.
        pkLogo->SetImage(DUMMY_IMAGE, false);
#endif
    }
    // The boxes take the stored flags and are made visible. Nothing in this class reads them back.
    SelectCheckBox(CHK_NEON, m_bNeonActive, true);
    SelectCheckBox(CHK_FPS, m_bFPSActive, true);
    SelectCheckBox(CHK_INVALIDATION, m_bInvalidationActive, true);
}

void DemoSettings::DeInit() {}

Zov_String DemoSettings::VersionText()
{
    // The result has the form "Ondrivel V<version> GFX: <wrapper>(<environment>)\nPlatform:
    // <platform>". Each missing component leaves its part empty, for example "GFX: ()".
    Zov_String kText("Ondrivel V");
    kText += CGUI::GetVersionString();
    kText += " GFX: ";
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (rkManager.HasGfxWrap())
    {
        kText += rkManager.GetGfxWrap().GetWrapperName();
    }
    kText += "(";
    if (rkManager.HasGfxEnv())
    {
        kText += rkManager.GetGfxEnv().GetName();
    }
    kText += ")\nPlatform: ";
    kText += CGUI::GetPlatformString();
    return kText;
}

void DemoSettings::HandleCallAPI(const Zov_String& kAPI, Zov_String /*kParam*/)
{
    // Every other call name is ignored.
    if (kAPI != "Clean")
    {
        return;
    }
    // Commits all three selections. A missing combo box or an out-of-range selection keeps the
    // stored value.
    TakeSelection(m_pkCombo1, m_kEasings, m_eGaugeEasing);
    TakeSelection(m_pkCombo2, m_kBackground, m_eBackgroundImage);
    TakeSelection(m_pkCombo3, m_kTransitions, m_eTransitionType);
}

CGUITransitionCmd::TransitionType_t DemoSettings::GetChosenTransition() const
{
    // Works on a copy, so the current selection is reported without being stored.
    CGUITransitionCmd::TransitionType_t eType = m_eTransitionType;
    TakeSelection(m_pkCombo3, m_kTransitions, eType);
    return eType;
}

void DemoSettings::RenewHeaders() const
{
    // The entry's text as the language file has it (the list's string of
    // its selection is a copy taken when it was selected, and the entry's
    // own string stands in display order for a right-to-left language).
    const CGUILocalisationHandler& rkTexts = CGUIComponentManager::GetInstance().GetLocalisationHandler();
    for (CGUIComboBox* pkCombo : {m_pkCombo1, m_pkCombo2, m_pkCombo3})
    {
        // Each step tolerates a null from the step before, and that combo box's header is then
        // left as it is.
        CGUIListBox* pkList = pkCombo != nullptr ? pkCombo->GetListBox() : nullptr;
        const int iSelection = pkCombo != nullptr ? pkCombo->GetSelection() : -1;
        const CGUIListItem* pkItem =
            pkList != nullptr && iSelection >= 0 ? pkList->GetItem(static_cast<unsigned int>(iSelection)) : nullptr;
        const CGUIText* pkText = pkItem != nullptr ? pkItem->GetText() : nullptr;
        // Only entries that carry a text ID are looked up; an entry with literal text keeps the
        // current header.
        const Zov_String* pkString = pkText != nullptr && pkText->IsTextID() ? rkTexts.GetText(pkText->GetTextID())
                                                                             : nullptr;
        if (pkString != nullptr)
        {
            pkCombo->SetHeaderText(*pkString);
        }
    }
}

void DemoSettings::OnNotification(const CGUIValue& /*kObservedValue*/, const CGUIObject* /*pkUpdatedObject*/,
                                  unsigned int /*uiX*/, unsigned int /*uiY*/)
{
    // The notified arguments are ignored; the selection is read from the combo box itself and
    // stored without waiting for "Clean".
    if (m_pkCombo2 != nullptr)
    {
        TakeSelection(m_pkCombo2, m_kBackground, m_eBackgroundImage);
        // Passing the dialog's own ID makes ChangeBackground use the dialog itself.
        ChangeBackground(DLG_SETTINGS);
    }
}

void DemoSettings::ChangeBackground(const ObjectHandle_t& eObjectID)
{
    if (eObjectID == NO_HANDLE || m_pkDialog == nullptr)
    {
        return;
    }
    // An ID equal to the dialog's selects the dialog; any other ID is searched inside it. The
    // object found must be a composite.
    CGUICompositeObject* pkObject =
        dynamic_cast<CGUICompositeObject*>(m_pkDialog->GetID() == eObjectID ? m_pkDialog
                                                                            : m_pkDialog->GetObjectByID(eObjectID, false));
    if (pkObject == nullptr)
    {
        return;
    }
    // Unlike the root's, the settings' preview drops the image it hides.
    DemoBackground::Show(pkObject, m_eBackgroundImage, m_uiBackgroundColor, true);
}

void DemoSettings::SelectCheckBox(const ObjectHandle_t& eObjectID, const bool& bSelected, const bool& bVisible) const
{
    if (m_pkDialog == nullptr)
    {
        return;
    }
    // A missing object, or one that is not a CGUICheckBox, is skipped.
    if (CGUICheckBox* pkBox = dynamic_cast<CGUICheckBox*>(m_pkDialog->GetObjectByID(eObjectID, false)))
    {
        pkBox->SetSelected(bSelected);
        pkBox->SetInvisible(!bVisible);
    }
}

int DemoSettings::GetEasingIndex() const
{
    // Returns 0 for a stored value not in the table, as with the default EASE_NONE.
    return IndexOf(m_kEasings, m_eGaugeEasing);
}

int DemoSettings::GetBackgroundIndex() const
{
    return IndexOf(m_kBackground, m_eBackgroundImage);
}

int DemoSettings::GetTransitionIndex() const
{
    return IndexOf(m_kTransitions, m_eTransitionType);
}
