#include "GUIProfiler.h"

#include "GUIComponentManager.h"

void CGUIProfiler::CreateInstance()
{
    if (!CGUIComponentManager::GetInstance().HasProfiler())
    {
        new CGUIProfiler();
    }
}

void CGUIProfiler::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteProfiler();
}

CGUIProfiler::CGUIProfiler() : m_bActive(false)
{
    CGUIComponentManager::GetInstance().SetProfiler(this);
}

CGUIProfiler::~CGUIProfiler()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // A replaced service must not unregister its successor.
    if (rkManager.HasProfiler() && &rkManager.GetProfiler() == this)
    {
        rkManager.SetProfiler(nullptr);
    }
}
