#include "GUIResourceFileHandler.h"

#include "GUIComponentManager.h"

void CGUIResourceFileHandler::CreateInstance()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (!rkManager.HasResourceFileHandler())
    {
        rkManager.SetResourceFileHandler(new CGUIResourceFileHandler());
    }
}

void CGUIResourceFileHandler::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteResourceFileHandler();
}

CGUIResourceFileHandler::CGUIResourceFileHandler()
{
}

CGUIResourceFileHandler::~CGUIResourceFileHandler()
{
}
