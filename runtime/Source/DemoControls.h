#ifndef DEMO_CONTROLS_H
#define DEMO_CONTROLS_H

#include "DemoBase.h"

/// Screen class of the dialog "Controls": sliders, a radial progress bar,
/// a colour mixer whose colour the root keeps as the dialogs' background
/// colour, a range slider and a segment bar.
class DemoControls : public DemoBase
{
public:
    DemoControls();
    virtual ~DemoControls();

    virtual void Init() override;
    virtual void DeInit() override;
    /// "IncSegment" and "DecSegment".
    virtual void HandleCallAPI(const Zov_String& kAPI, Zov_String kParam) override;

    /// The mixed colour (0xAARRGGBB) the screen starts with and shows.
    void SetColor(const unsigned int& uiColor);
    unsigned int GetColor() const;

private:
    /// The colour handed in until the screen mixes its own.
    unsigned int m_uiColor;
};

#endif // DEMO_CONTROLS_H
