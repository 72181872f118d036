#include "DemoLayer.h"

DemoLayer::DemoLayer() {}

DemoLayer::~DemoLayer()
{
    DeInit();
}

void DemoLayer::Init() {}

void DemoLayer::DeInit() {}

void DemoLayer::HandleCallAPI(const Zov_String& /*kAPI*/, Zov_String /*kParam*/) {}
