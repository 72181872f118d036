#ifndef SMART_PTR_H
#define SMART_PTR_H

namespace NSmartPtr
{

/// Base of intrusively reference-counted objects. Count changes are atomic
/// (Zov_Atomic_sem), so shared pointers to one object may be copied and
/// dropped in different tasks; the object deletes itself when the last
/// reference goes.
class RefCounted
{
public:
    RefCounted() : m_iRefCount(0) {}

    /// A copy is a new object: it starts without references.
    RefCounted(const RefCounted&) : m_iRefCount(0) {}
    /// Assignment copies the contents only; the count belongs to the object.
    RefCounted& operator=(const RefCounted&) { return *this; }

    /// Warns when references are still held; never throws.
    virtual ~RefCounted();

    void AddRef();
    /// Drops one reference; the object deletes itself at 0.
    void Release();
    int RefCount() const { return m_iRefCount; }

private:
    volatile int m_iRefCount;
};

/// Shared pointer to a RefCounted object (T derives from RefCounted).
template <class T>
class SharedPtr
{
public:
    SharedPtr() : m_RawPtr(nullptr) {}

    SharedPtr(T* pkRaw) : m_RawPtr(pkRaw)
    {
        if (m_RawPtr) m_RawPtr->AddRef();
    }

    SharedPtr(const SharedPtr& rkOther) : m_RawPtr(rkOther.m_RawPtr)
    {
        if (m_RawPtr) m_RawPtr->AddRef();
    }

    /// From a shared pointer to a derived class.
    template <class U>
    SharedPtr(const SharedPtr<U>& rkOther) : m_RawPtr(rkOther.RawPtr())
    {
        if (m_RawPtr) m_RawPtr->AddRef();
    }

    ~SharedPtr()
    {
        if (m_RawPtr) m_RawPtr->Release();
    }

    SharedPtr& operator=(const SharedPtr& rkOther)
    {
        Assign(rkOther.m_RawPtr);
        return *this;
    }

    SharedPtr& operator=(T* pkRaw)
    {
        Assign(pkRaw);
        return *this;
    }

    /// Holds pkRaw. The new object gains its reference before the old one
    /// loses its own, so assigning the held object to itself is harmless.
    void Assign(T* pkRaw)
    {
        if (pkRaw) pkRaw->AddRef();
        T* pkOld = m_RawPtr;
        m_RawPtr = pkRaw;
        if (pkOld) pkOld->Release();
    }

    T* operator->() const { return m_RawPtr; }
    T& operator*() const { return *m_RawPtr; }
    T* RawPtr() const { return m_RawPtr; }
    explicit operator bool() const { return m_RawPtr != nullptr; }
    bool operator!() const { return m_RawPtr == nullptr; }

    bool operator==(const SharedPtr& rkOther) const { return m_RawPtr == rkOther.m_RawPtr; }
    bool operator!=(const SharedPtr& rkOther) const { return m_RawPtr != rkOther.m_RawPtr; }

private:
    T* m_RawPtr;
};

} // namespace NSmartPtr

#endif // SMART_PTR_H
