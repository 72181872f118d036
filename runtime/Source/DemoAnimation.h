#ifndef DEMO_ANIMATION_H
#define DEMO_ANIMATION_H

#include "DemoBase.h"

/// Screen class of the dialog "Animation": an image dropped with a chosen
/// easing and a video with its controls.
class DemoAnimation : public DemoBase
{
public:
    DemoAnimation();
    virtual ~DemoAnimation();

    virtual void Init() override;
    virtual void DeInit() override;
    /// "StartAnimation" (the parameter names the easing) and "Video".
    virtual void HandleCallAPI(const Zov_String& kAPI, Zov_String kParam) override;
};

#endif // DEMO_ANIMATION_H
