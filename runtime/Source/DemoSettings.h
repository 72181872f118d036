#ifndef DEMO_SETTINGS_H
#define DEMO_SETTINGS_H

#include "DemoBase.h"
#include "GUIEasing.h"
#include "GUIStreamingTypes.h"
#include "GUITransitionCmd.h"

/// Screen class of the dialog "Settings": gauge easing, background and
/// transition in three combo boxes, the display switches in three check
/// boxes, the version text and the platform logo. The root hands the
/// settings in with the setters before Init and reads them back with the
/// getters after "Clean".
class DemoSettings : public DemoBase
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

    DemoSettings();
    virtual ~DemoSettings();

    virtual void Init() override;
    /// Does nothing.
    virtual void DeInit() override;
    /// "Clean": the chosen values are read from the combo boxes.
    virtual void HandleCallAPI(const Zov_String& kAPI, Zov_String kParam) override;

    ImageMode_t GetImageMode() const { return m_eImageMode; }
    CGUIEasing::EasingType_t GetEasing() const { return m_eGaugeEasing; }
    ImageResource_t GetBackgroundImage() const { return m_eBackgroundImage; }
    CGUITransitionCmd::TransitionType_t GetTransition() const { return m_eTransitionType; }
    void SetEasing(CGUIEasing::EasingType_t eEasing) { m_eGaugeEasing = eEasing; }
    void SetBackgroundImage(ImageResource_t eImage) { m_eBackgroundImage = eImage; }
    void SetBackgroundColor(const unsigned int& uiColor) { m_uiBackgroundColor = uiColor; }
    void SetTransition(CGUITransitionCmd::TransitionType_t eTransition) { m_eTransitionType = eTransition; }
    void SetNeonActive(const bool& bActive) { m_bNeonActive = bActive; }
    void SetFPSActive(const bool& bActive) { m_bFPSActive = bActive; }
    void SetInvalidationActive(const bool& bActive) { m_bInvalidationActive = bActive; }

protected:
    CGUIEasing::EasingType_t m_eGaugeEasing;
    ImageResource_t m_eBackgroundImage;
    CGUITransitionCmd::TransitionType_t m_eTransitionType;
    unsigned int m_uiBackgroundColor;
    ImageMode_t m_eImageMode;
    bool m_bNeonActive;
    bool m_bFPSActive;
    bool m_bInvalidationActive;
};

#endif // DEMO_SETTINGS_H
