#include "DemoAdvanced.h"

DemoAdvanced::DemoAdvanced(CGUIEasing::EasingType_t eEasingUp, CGUIEasing::EasingType_t eEasingDown)
    : m_eEasingUp(eEasingUp), m_eEasingDown(eEasingDown), m_uiTime(0)
{
}

DemoAdvanced::~DemoAdvanced()
{
    DeInit();
}

void DemoAdvanced::Init() {}

void DemoAdvanced::Init(const unsigned int& uiTime)
{
    m_uiTime = uiTime % 86400u;
}

void DemoAdvanced::DeInit() {}

void DemoAdvanced::HandleCallAPI(const Zov_String& /*kAPI*/, Zov_String /*kParam*/) {}

unsigned int DemoAdvanced::GetTime() const
{
    return m_uiTime;
}

void DemoAdvanced::SetLanguage(const int& /*iActiveLanguage*/) {}
