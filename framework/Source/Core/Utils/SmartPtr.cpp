/*
 * Implements RefCounted's atomic count changes, its self-deletion at zero and a trace warning when
 * an object dies still referenced.
 */
#include "SmartPtr.h"

#include "GUIComponentManager.h"
#include "GUITrace.h"
#include "Zov_Platform.h"

namespace NSmartPtr
{

RefCounted::~RefCounted()
{
    if (m_iRefCount != 0)
    {
        CGUIComponentManager::GetInstance().GetTrace().Log("WARNING: ",
                                                           "RefCounted::~RefCounted: reference count not 0.");
    }
}

void RefCounted::AddRef()
{
    Zov_Atomic_sem::increment(&m_iRefCount);
}

void RefCounted::Release()
{
    // Only the release that brings the count to 0 deletes.
    if (Zov_Atomic_sem::decrement(&m_iRefCount) == 0)
    {
        delete this;
    }
}

} // namespace NSmartPtr
