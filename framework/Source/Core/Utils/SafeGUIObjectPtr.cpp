/*
 * Keeps a registry of every safe pointer in existence: each constructor appends itself, the
 * destructor removes itself, and NotifyOfDestruction walks the registry, clearing every entry that
 * points at the dying object.
 */
#include "SafeGUIObjectPtr.h"

CSafeGUIObjectPtr::SafePtrList_t& CSafeGUIObjectPtr::SafeGUIObjectPointerList()
{
    static SafePtrList_t s_kList;
    return s_kList;
}

CSafeGUIObjectPtr::CSafeGUIObjectPtr() : m_ptr(nullptr)
{
    SafeGUIObjectPointerList().AddAtEnd(this);
}

CSafeGUIObjectPtr::CSafeGUIObjectPtr(CGUIObject* pkObject) : m_ptr(pkObject)
{
    SafeGUIObjectPointerList().AddAtEnd(this);
}

CSafeGUIObjectPtr::CSafeGUIObjectPtr(const CSafeGUIObjectPtr& rkOther) : m_ptr(rkOther.m_ptr)
{
    SafeGUIObjectPointerList().AddAtEnd(this);
}

CSafeGUIObjectPtr::~CSafeGUIObjectPtr()
{
    m_ptr = nullptr;
    SafeGUIObjectPointerList().Remove(this);
}

// Only the target changes; this pointer is already in the registry, so the list is left alone.
CSafeGUIObjectPtr& CSafeGUIObjectPtr::operator=(const CSafeGUIObjectPtr& rkOther)
{
    m_ptr = rkOther.m_ptr;
    return *this;
}

CSafeGUIObjectPtr& CSafeGUIObjectPtr::operator=(CGUIObject* pkObject)
{
    m_ptr = pkObject;
    return *this;
}

void CSafeGUIObjectPtr::NotifyOfDestruction(const CGUIObject* pkObject)
{
    // Null is skipped, since safe pointers holding null need no clearing.
    if (pkObject == nullptr)
    {
        return;
    }
    for (Zov_TIterator<CSafeGUIObjectPtr*> kIt = SafeGUIObjectPointerList().GetBegin(); kIt.IsInsideList(); ++kIt)
    {
        if ((*kIt)->m_ptr == pkObject)
        {
            (*kIt)->m_ptr = nullptr;
        }
    }
}
