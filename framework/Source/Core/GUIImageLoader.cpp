#include "GUIImageLoader.h"

#include "GUIComponentManager.h"

void CGUIImageLoader::CreateInstance()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (!rkManager.HasImageLoader())
    {
        rkManager.SetImageLoader(new CGUIImageLoader());
    }
}

void CGUIImageLoader::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteImageLoader();
}

CGUIImageLoader::CGUIImageLoader()
{
}

CGUIImageLoader::~CGUIImageLoader()
{
}
