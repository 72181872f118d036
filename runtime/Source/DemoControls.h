#ifndef DEMO_CONTROLS_H
#define DEMO_CONTROLS_H

#include "DemoBase.h"
#include "GUIObserver.h"

class CGUIBaseSlider;
class CGUIBaseTextField;
class CGUIGeometryObject;
class CGUIImage;
class CGUIRadialProgressBar;
class CGUIRangeSlider;
class CGUISegmentBar;
class CGUIValue;

/// Follows a slider: the radial progress bar shows the slider's value and
/// the image shows which third of the range it lies in.
class ObsvProgressImg : public CGUIObserver
{
public:
    /// The values below LOW_LIMIT show the grey image, those above
    /// HIGH_LIMIT the blue one, those in between the green one.
    static constexpr float LOW_LIMIT = 75.0f;
    static constexpr float HIGH_LIMIT = 225.0f;

    /// Registers with the slider's data-pool connector; without a slider it
    /// logs an error and hears nothing.
    ObsvProgressImg(CGUIRadialProgressBar* pkBar, CGUIImage* pkImage, CGUIBaseSlider* pkSlider);

    using CGUIObserver::OnNotification;
    virtual void OnNotification(const CGUIValue& kValue, const CGUIObject* pkUpdatedObject, unsigned int uiX,
                                unsigned int uiY) override;

private:
    CGUIRadialProgressBar* m_pkTargetObject;
    CGUIImage* m_pkTargetImageObject;
};

/// Mixes the geometry object's colour from three sliders, one colour
/// component each; the geometry's alpha stays.
class ObsvGeometry : public CGUIObserver
{
public:
    /// Registers with each slider that exists, then takes the colour of all
    /// three at once.
    ObsvGeometry(CGUIBaseSlider* pkRed, CGUIBaseSlider* pkGreen, CGUIBaseSlider* pkBlue,
                 CGUIGeometryObject* pkGeometry);

    using CGUIObserver::OnNotification;
    /// The updated slider's own value (its low 8 bits) replaces its
    /// component; the notified value is not used.
    virtual void OnNotification(const CGUIValue& kValue, const CGUIObject* pkUpdatedObject, unsigned int uiX,
                                unsigned int uiY) override;

private:
    CGUIGeometryObject* m_pkGeometry;
    CGUIBaseSlider* m_pkSliderRed;
    CGUIBaseSlider* m_pkSliderGreen;
    CGUIBaseSlider* m_pkSliderBlue;
};

/// Screen class of the dialog "Controls": a slider drives a radial progress
/// bar and swaps an image by value, three sliders mix the colour of a
/// geometry object (the root keeps it as the dialogs' background colour), a
/// range slider's two values are shown as text, two API calls step a
/// segment bar and a check box switches NEON blitting.
class DemoControls : public DemoBase, public CGUIObserver
{
public:
    /// The value the progress slider starts at.
    static constexpr int START_VALUE = 50;
    /// The value the segment bar and the radial slider show when the screen
    /// is first opened: the dialog gives it to both, and the data-pool entry
    /// they share starts with it (it would otherwise hand them its 0 as soon
    /// as the dialog is loaded).
    static constexpr int SEGMENT_START_VALUE = 4;

    DemoControls();
    virtual ~DemoControls();

    virtual void Init() override;
    /// Deletes both observers.
    virtual void DeInit() override;
    /// "IncSegment" and "DecSegment" step the segment bar within 0 and its
    /// maximum.
    virtual void HandleCallAPI(const Zov_String& kAPI, Zov_String kParam) override;

    /// Sets the three colour sliders to the red, green and blue components
    /// of the ARGB colour.
    void SetColor(const unsigned int& uiColor);
    /// The geometry object's colour; 0 without it.
    unsigned int GetColor() const;
    /// Ticks the NEON blitting box when the root's switch is on, unticks it
    /// when it is off (the box's command toggles the switch).
    void ShowNeon(bool bActive);

    using CGUIObserver::OnNotification;
    /// The range slider's two values as text: "20 - 80".
    virtual void OnNotification(const CGUIValue& kValue, const CGUIObject* pkUpdatedObject, unsigned int uiX,
                                unsigned int uiY) override;

private:
    CGUIGeometryObject* m_pkGeometry;
    CGUIBaseSlider* m_pkSliderRed;
    CGUIBaseSlider* m_pkSliderGreen;
    CGUIBaseSlider* m_pkSliderBlue;
    CGUIRangeSlider* m_pkRangeSlider;
    CGUIBaseTextField* m_pkRangeText;
    CGUISegmentBar* m_pkSegmentBar;
    ObsvProgressImg* m_pkProgressImg;
    ObsvGeometry* m_pkGeometryObserver;
    /// The colour handed to SetColor.
    unsigned int m_uiColor;
};

#endif // DEMO_CONTROLS_H
