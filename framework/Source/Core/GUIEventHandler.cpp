#include "GUIEventHandler.h"

#include "GUIComponentManager.h"

void CGUIEventHandler::CreateInstance()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (!rkManager.HasEventHandler())
    {
        rkManager.SetEventHandler(new CGUIEventHandler());
    }
}

void CGUIEventHandler::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteEventHandler();
}

CGUIEventHandler::CGUIEventHandler()
{
}

CGUIEventHandler::~CGUIEventHandler()
{
}
