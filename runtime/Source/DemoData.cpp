#include "DemoData.h"

DemoData::DemoData() {}

DemoData::~DemoData()
{
    DeInit();
}

void DemoData::Init() {}

void DemoData::DeInit() {}

void DemoData::HandleCallAPI(const Zov_String& /*kAPI*/, Zov_String /*kParam*/) {}
