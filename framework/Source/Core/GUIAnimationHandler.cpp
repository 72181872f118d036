#include "GUIAnimationHandler.h"

#include "GUIComponentManager.h"

void CGUIAnimationHandler::CreateInstance()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (!rkManager.HasAnimationHandler())
    {
        rkManager.SetAnimationHandler(new CGUIAnimationHandler());
    }
}

void CGUIAnimationHandler::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteAnimationHandler();
}

CGUIAnimationHandler::CGUIAnimationHandler()
{
}

CGUIAnimationHandler::~CGUIAnimationHandler()
{
}
