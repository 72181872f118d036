#ifndef DEMO_DATA_H
#define DEMO_DATA_H

#include "DemoBase.h"

/// Screen class of the dialog "Data".
class DemoData : public DemoBase
{
public:
    DemoData();
    virtual ~DemoData();

    virtual void Init() override;
    virtual void DeInit() override;
    ///  a chart, a graph of three functions and a plot fed every 500 ms:the zoom, chart-type, selection and auto-refresh calls.
    virtual void HandleCallAPI(const Zov_String& kAPI, Zov_String kParam) override;
};

#endif // DEMO_DATA_H
