#include "GUIResourceManager.h"

#include "GUIComponentManager.h"

void CGUIResourceManager::CreateInstance()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (!rkManager.HasResourceManager())
    {
        rkManager.SetResourceManager(new CGUIResourceManager());
    }
}

void CGUIResourceManager::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteResourceManager();
}

CGUIResourceManager::CGUIResourceManager()
{
}

CGUIResourceManager::~CGUIResourceManager()
{
}
