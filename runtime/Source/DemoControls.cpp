#include "DemoControls.h"

DemoControls::DemoControls() : m_uiColor(0) {}

DemoControls::~DemoControls()
{
    DeInit();
}

void DemoControls::Init() {}

void DemoControls::DeInit() {}

void DemoControls::HandleCallAPI(const Zov_String& /*kAPI*/, Zov_String /*kParam*/) {}

void DemoControls::SetColor(const unsigned int& uiColor)
{
    m_uiColor = uiColor;
}

unsigned int DemoControls::GetColor() const
{
    return m_uiColor;
}
