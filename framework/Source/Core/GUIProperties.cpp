#include "GUIProperties.h"

#include "GUIComponentManager.h"

void CGUIProperties::CreateInstance()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (!rkManager.HasProperties())
    {
        rkManager.SetProperties(new CGUIProperties());
    }
}

void CGUIProperties::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteProperties();
}

CGUIProperties::CGUIProperties()
{
}

CGUIProperties::~CGUIProperties()
{
}
