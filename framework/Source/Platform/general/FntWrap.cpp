#include "FntWrap.h"

#include "GUIComponentManager.h"

void CFntWrap::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteFntWrap();
}

CFntWrap::CFntWrap()
{
}

CFntWrap::~CFntWrap()
{
}
