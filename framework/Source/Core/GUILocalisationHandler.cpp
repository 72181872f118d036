#include "GUILocalisationHandler.h"

#include "GUIComponentManager.h"

void CGUILocalisationHandler::CreateInstance()
{
    if (!CGUIComponentManager::GetInstance().HasLocalisationHandler())
    {
        new CGUILocalisationHandler();
    }
}

void CGUILocalisationHandler::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteLocalisationHandler();
}

CGUILocalisationHandler::CGUILocalisationHandler()
{
    CGUIComponentManager::GetInstance().SetLocalisationHandler(this);
}

CGUILocalisationHandler::~CGUILocalisationHandler()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // A replaced service must not unregister its successor.
    if (rkManager.HasLocalisationHandler() && &rkManager.GetLocalisationHandler() == this)
    {
        rkManager.SetLocalisationHandler(nullptr);
    }
}
