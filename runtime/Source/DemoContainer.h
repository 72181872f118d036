#ifndef DEMO_CONTAINER_H
#define DEMO_CONTAINER_H

#include "DemoBase.h"

/// Screen class of the dialog "Container".
class DemoContainer : public DemoBase
{
public:
    DemoContainer();
    virtual ~DemoContainer();

    virtual void Init() override;
    virtual void DeInit() override;
    ///  a carousel driven by three sliders, a page container and a wheel container:"ToggleFlow", "ToggleDrag" and "ToggleCyclic".
    virtual void HandleCallAPI(const Zov_String& kAPI, Zov_String kParam) override;
};

#endif // DEMO_CONTAINER_H
