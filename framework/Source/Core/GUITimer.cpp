#include "GUITimer.h"

#include "GUIComponentManager.h"
#include "Zov_Platform.h"

void CGUITimer::CreateInstance()
{
    if (!CGUIComponentManager::GetInstance().HasTimer())
    {
        new CGUITimer();
    }
}

void CGUITimer::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteTimer();
}

CGUITimer::CGUITimer()
{
    CGUIComponentManager::GetInstance().SetTimer(this);
}

CGUITimer::~CGUITimer()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // A timer that was replaced must not unregister its successor.
    if (rkManager.HasTimer() && &rkManager.GetTimer() == this)
    {
        rkManager.SetTimer(nullptr);
    }
}

unsigned int CGUITimer::GetTime()
{
    return Zov_GetMS(Zov_GetTicks64());
}
