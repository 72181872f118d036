#include "GUIGeneralResourceManager.h"

#include "GUIComponentManager.h"

void CGUIGeneralResourceManager::CreateInstance()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (!rkManager.HasGeneralResourceManager())
    {
        rkManager.SetGeneralResourceManager(new CGUIGeneralResourceManager());
    }
}

void CGUIGeneralResourceManager::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteGeneralResourceManager();
}

CGUIGeneralResourceManager::CGUIGeneralResourceManager()
{
}

CGUIGeneralResourceManager::~CGUIGeneralResourceManager()
{
}
