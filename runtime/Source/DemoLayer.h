#ifndef DEMO_LAYER_H
#define DEMO_LAYER_H

#include "DemoBase.h"

/// Screen class of the dialog "Layer".
class DemoLayer : public DemoBase
{
public:
    DemoLayer();
    virtual ~DemoLayer();

    virtual void Init() override;
    virtual void DeInit() override;
    ///  the display's extra layers, their alpha and their fill animations:"LayerContent" (the parameter numbers the layer).
    virtual void HandleCallAPI(const Zov_String& kAPI, Zov_String kParam) override;
};

#endif // DEMO_LAYER_H
