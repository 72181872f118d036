#ifndef DEMO_SETTINGS_H
#define DEMO_SETTINGS_H

#include "DemoBase.h"
#include "GUIEasing.h"
#include "GUIObserver.h"
#include "GUIStreamingTypes.h"
#include "GUITransitionCmd.h"

class CGUIComboBox;

/// Screen class of the dialog "Settings": gauge easing, background and
/// transition in three combo boxes, the display switches in three check
/// boxes, the version text and the platform logo. The root hands the
/// settings in with the setters before Init and reads them back with the
/// getters after "Clean". A background chosen in its combo box shows on
/// the settings dialog at once.
class DemoSettings : public DemoBase, public CGUIObserver
{
public:
    enum ImageMode_t
    {
        IM_DARK_MODE = 0,
        IM_LIGHT_MODE = 1
    };
    enum Language_t
    {
        ENGLISH = 0,
        GERMAN = 1,
        RUSSIAN = 2,
        ARABIC = 3
    };
    /// Entries of the three combo boxes, in their tables' order.
    static constexpr int EASING_COUNT = 4;
    static constexpr int BACKGROUND_COUNT = 4;
    static constexpr int TRANSITION_COUNT = 5;

    DemoSettings();
    /// The observer base detaches the screen from the background combo box;
    /// the dialog owns every object the screen points to.
    virtual ~DemoSettings();

    virtual void Init() override;
    /// Does nothing.
    virtual void DeInit() override;
    /// "Clean": each member takes the table entry of its combo box's
    /// selection. A selection outside the table leaves the member as it is.
    virtual void HandleCallAPI(const Zov_String& kAPI, Zov_String kParam) override;
    /// The background combo box's selection changed: the chosen background
    /// shows on the dialog at once.
    virtual void OnNotification(const CGUIValue& kObservedValue, const CGUIObject* pkUpdatedObject, unsigned int uiX,
                                unsigned int uiY) override;

    /// Shows the chosen background image in the object (a composite within
    /// the dialog, or the dialog itself), or the background colour when the
    /// choice is no background image.
    void ChangeBackground(const ObjectHandle_t& eObjectID);
    /// Selects and shows or hides a check box of the dialog.
    void SelectCheckBox(const ObjectHandle_t& eObjectID, const bool& bSelected, const bool& bVisible) const;

    /// The index of the member's value in its table; 0 when it is not there.
    int GetEasingIndex() const;
    int GetBackgroundIndex() const;
    int GetTransitionIndex() const;

    ImageMode_t GetImageMode() const { return m_eImageMode; }
    CGUIEasing::EasingType_t GetEasing() const { return m_eGaugeEasing; }
    ImageResource_t GetBackgroundImage() const { return m_eBackgroundImage; }
    CGUITransitionCmd::TransitionType_t GetTransition() const { return m_eTransitionType; }
    /// The transition the combo box shows now (the one taken on "Clean"):
    /// the switch that leaves the screen already uses it.
    CGUITransitionCmd::TransitionType_t GetChosenTransition() const;
    /// The combo boxes' entries are texts of the language files, but a
    /// header holds a copy of its entry's string: after a change of the
    /// language each header takes its entry's string again.
    void RenewHeaders() const;
    void SetEasing(CGUIEasing::EasingType_t eEasing) { m_eGaugeEasing = eEasing; }
    void SetBackgroundImage(ImageResource_t eImage) { m_eBackgroundImage = eImage; }
    void SetBackgroundColor(const unsigned int& uiColor) { m_uiBackgroundColor = uiColor; }
    void SetTransition(CGUITransitionCmd::TransitionType_t eTransition) { m_eTransitionType = eTransition; }
    void SetNeonActive(const bool& bActive) { m_bNeonActive = bActive; }
    void SetFPSActive(const bool& bActive) { m_bFPSActive = bActive; }
    void SetInvalidationActive(const bool& bActive) { m_bInvalidationActive = bActive; }

    /// The text the version field shows: framework version, graphics
    /// wrapper, display environment and platform.
    static Zov_String VersionText();

protected:
    CGUIEasing::EasingType_t m_kEasings[EASING_COUNT];
    ImageResource_t m_kBackground[BACKGROUND_COUNT];
    CGUITransitionCmd::TransitionType_t m_kTransitions[TRANSITION_COUNT];
    CGUIComboBox* m_pkCombo1;
    CGUIComboBox* m_pkCombo2;
    CGUIComboBox* m_pkCombo3;
    CGUIEasing::EasingType_t m_eGaugeEasing;
    ImageResource_t m_eBackgroundImage;
    CGUITransitionCmd::TransitionType_t m_eTransitionType;
    unsigned int m_uiBackgroundColor;
    ImageMode_t m_eImageMode;
    bool m_bNeonActive;
    bool m_bFPSActive;
    bool m_bInvalidationActive;

private:
    /// Fills the three tables.
    void FillTables();
};

#endif // DEMO_SETTINGS_H
