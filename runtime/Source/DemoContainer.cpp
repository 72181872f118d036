#include "DemoContainer.h"

DemoContainer::DemoContainer() {}

DemoContainer::~DemoContainer()
{
    DeInit();
}

void DemoContainer::Init() {}

void DemoContainer::DeInit() {}

void DemoContainer::HandleCallAPI(const Zov_String& /*kAPI*/, Zov_String /*kParam*/) {}
