#ifndef SAFE_GUI_OBJECT_PTR_H
#define SAFE_GUI_OBJECT_PTR_H

#include "Zov_TListDoubleLinked.h"

class CGUIObject;

/// Pointer to a GUI object that reads null once the object is destroyed.
///
/// Every safe pointer in existence is listed; the object's destructor calls
/// NotifyOfDestruction, which clears every pointer to it. GUI thread only.
class CSafeGUIObjectPtr
{
public:
    CSafeGUIObjectPtr();
    CSafeGUIObjectPtr(CGUIObject* pkObject);
    CSafeGUIObjectPtr(const CSafeGUIObjectPtr& rkOther);
    ~CSafeGUIObjectPtr();

    CSafeGUIObjectPtr& operator=(const CSafeGUIObjectPtr& rkOther);
    CSafeGUIObjectPtr& operator=(CGUIObject* pkObject);

    void Reset() { m_ptr = nullptr; }
    CGUIObject* get() const { return m_ptr; }
    operator CGUIObject*() const { return m_ptr; }
    CGUIObject& operator*() const { return *m_ptr; }
    CGUIObject* operator->() const { return m_ptr; }

    /// Clears every safe pointer that points at pkObject.
    static void NotifyOfDestruction(const CGUIObject* pkObject);

private:
    typedef Zov_TListDoubleLinked<CSafeGUIObjectPtr*> SafePtrList_t;

    /// The list of all safe pointers, made on first use so that safe pointers
    /// with static storage may exist in any translation unit.
    static SafePtrList_t& SafeGUIObjectPointerList();

    CGUIObject* m_ptr;
};

#endif // SAFE_GUI_OBJECT_PTR_H
