#include "DemoAnimation.h"

DemoAnimation::DemoAnimation() {}

DemoAnimation::~DemoAnimation()
{
    DeInit();
}

void DemoAnimation::Init() {}

void DemoAnimation::DeInit() {}

void DemoAnimation::HandleCallAPI(const Zov_String& /*kAPI*/, Zov_String /*kParam*/) {}
