#include "GUICommandHandler.h"

#include "GUIComponentManager.h"

void CGUICommandHandler::CreateInstance()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (!rkManager.HasCommandHandler())
    {
        rkManager.SetCommandHandler(new CGUICommandHandler());
    }
}

void CGUICommandHandler::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteCommandHandler();
}

CGUICommandHandler::CGUICommandHandler()
{
}

CGUICommandHandler::~CGUICommandHandler()
{
}

void CGUICommandHandler::Process()
{
}

unsigned int CGUICommandHandler::GetIdleTime()
{
    return 1000;
}

void CGUICommandHandler::DeInit()
{
}
