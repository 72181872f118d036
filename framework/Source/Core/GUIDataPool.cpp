#include "GUIDataPool.h"

void CGUIDataPool::Init()
{
}

void CGUIDataPool::DeInit()
{
}

void CGUIDataPool::ProcessNotifications()
{
}

unsigned int CGUIDataPool::GetNumberOfPendingNotifications()
{
    return 0;
}
