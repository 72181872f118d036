#include "GfxWrap.h"

#include "GUIComponentManager.h"

void CGfxWrap::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteGfxWrap();
}

CGfxWrap::CGfxWrap() : m_ubAlpha(255), m_vGlobalAlphaFactor(1.0f)
{
    CGUIComponentManager::GetInstance().SetGfxWrap(this);
}

CGfxWrap::~CGfxWrap()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // A wrapper deleted directly must not stay installed; one that was
    // replaced leaves its successor alone.
    if (rkManager.HasGfxWrap() && &rkManager.GetGfxWrap() == this)
    {
        rkManager.SetGfxWrap(nullptr);
    }
}
