#include "GUIFactoryManager.h"

#include "GUIComponentManager.h"

void CGUIFactoryManager::CreateInstance()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (!rkManager.HasFactoryManager())
    {
        rkManager.SetFactoryManager(new CGUIFactoryManager());
    }
}

void CGUIFactoryManager::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteFactoryManager();
}

CGUIFactoryManager::CGUIFactoryManager()
{
}

CGUIFactoryManager::~CGUIFactoryManager()
{
}
