#ifndef GUI_REF_CNT_PTR_H
#define GUI_REF_CNT_PTR_H

#include "SmartPtr.h"

namespace NSmartPtr
{

/// Shared pointer through a reference-counted holder that owns one object.
/// Every pointer holds a holder, also when its object is null; copies share
/// the holder, and the last one to drop it deletes holder and object. Count
/// changes are atomic (RefCounted).
template <class T>
class CGUIRefCntPtr
{
public:
    /// Owns one object (may be null) and deletes it with itself.
    class Holder : public RefCounted
    {
    public:
        explicit Holder(T* pkObject) : m_pkObject(pkObject) {}
        ~Holder() override
        {
            delete m_pkObject;
            m_pkObject = nullptr;
        }
        T* m_pkObject;

    private:
        Holder(const Holder&);
        Holder& operator=(const Holder&);
    };

    /// A fresh holder of pkObject (null by default) with count 1.
    explicit CGUIRefCntPtr(T* pkObject = nullptr) : m_pkHolder(new Holder(pkObject)) { m_pkHolder->AddRef(); }

    CGUIRefCntPtr(const CGUIRefCntPtr& rkOther) : m_pkHolder(rkOther.m_pkHolder) { m_pkHolder->AddRef(); }

    ~CGUIRefCntPtr() { m_pkHolder->Release(); }

    /// Takes the new reference first and drops the old one afterwards, so
    /// assigning a pointer to itself is harmless.
    CGUIRefCntPtr& operator=(const CGUIRefCntPtr& rkOther)
    {
        Holder* pkOld = m_pkHolder;
        rkOther.m_pkHolder->AddRef();
        m_pkHolder = rkOther.m_pkHolder;
        pkOld->Release();
        return *this;
    }

    T* Get() const { return m_pkHolder->m_pkObject; }
    T* operator->() const { return m_pkHolder->m_pkObject; }
    T& operator*() const { return *m_pkHolder->m_pkObject; }
    bool IsNull() const { return m_pkHolder->m_pkObject == nullptr; }
    /// References on the holder.
    int RefCount() const { return m_pkHolder->RefCount(); }
    bool operator==(const CGUIRefCntPtr& rkOther) const { return m_pkHolder == rkOther.m_pkHolder; }

private:
    Holder* m_pkHolder;
};

} // namespace NSmartPtr

#endif // GUI_REF_CNT_PTR_H
