#include "DemoSettings.h"

#include "GUIStandardIDs.h"

DemoSettings::DemoSettings()
    : m_eGaugeEasing(CGUIEasing::EASE_NONE), m_eBackgroundImage(DUMMY_IMAGE),
      m_eTransitionType(CGUITransitionCmd::ENTER_FROM_TOP), m_uiBackgroundColor(0xFFFFFFFFu),
      m_eImageMode(IM_LIGHT_MODE), m_bNeonActive(true), m_bFPSActive(false), m_bInvalidationActive(false)
{
}

DemoSettings::~DemoSettings() {}

void DemoSettings::Init() {}

void DemoSettings::DeInit() {}

void DemoSettings::HandleCallAPI(const Zov_String& /*kAPI*/, Zov_String /*kParam*/) {}
