#include "DemoKeyboard.h"

DemoKeyboard::DemoKeyboard() {}

DemoKeyboard::~DemoKeyboard()
{
    DeInit();
}

void DemoKeyboard::Init() {}

void DemoKeyboard::DeInit() {}

void DemoKeyboard::HandleCallAPI(const Zov_String& /*kAPI*/, const Zov_String& /*kParam*/) {}

void DemoKeyboard::LoadLayout(int /*iActiveLanguage*/) {}
