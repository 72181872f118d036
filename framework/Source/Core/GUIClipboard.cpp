#include "GUIClipboard.h"

#include "GUIComponentManager.h"

void CGUIClipboard::CreateInstance()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (!rkManager.HasClipboard())
    {
        rkManager.SetClipboard(new CGUIClipboard());
    }
}

void CGUIClipboard::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteClipboard();
}

CGUIClipboard::CGUIClipboard()
{
}

CGUIClipboard::~CGUIClipboard()
{
}
