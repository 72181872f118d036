#ifndef GUI_AUTO_PTR_H
#define GUI_AUTO_PTR_H

/// Single owner of one object or one array (from array-new), destroyed with
/// the matching delete when the pointer goes away or is reset. Not copyable:
/// ownership moves only explicitly (release, or moving the pointer).
template <class T>
class CGUIAutoPtr
{
public:
    explicit CGUIAutoPtr(T* ptr = nullptr, bool bIsArray = false) : m_ptr(ptr), m_bIsArray(bIsArray) {}

    CGUIAutoPtr(CGUIAutoPtr&& rkOther) : m_ptr(rkOther.m_ptr), m_bIsArray(rkOther.m_bIsArray)
    {
        rkOther.m_ptr = nullptr;
    }

    CGUIAutoPtr& operator=(CGUIAutoPtr&& rkOther)
    {
        if (this != &rkOther)
        {
            DestroyPointer();
            m_ptr = rkOther.m_ptr;
            m_bIsArray = rkOther.m_bIsArray;
            rkOther.m_ptr = nullptr;
        }
        return *this;
    }

    ~CGUIAutoPtr() { DestroyPointer(); }

    /// Destroys the owned object or array; the pointer is null afterwards.
    void DestroyPointer()
    {
        T* pkOld = m_ptr;
        m_ptr = nullptr;
        if (m_bIsArray)
        {
            delete[] pkOld;
        }
        else
        {
            delete pkOld;
        }
    }

    /// Destroys the owned object and takes ptr, which is of the same kind
    /// (single or array) as before.
    void reset(T* ptr = nullptr)
    {
        if (ptr != m_ptr)
        {
            DestroyPointer();
            m_ptr = ptr;
        }
    }

    /// Destroys the owned object and takes ptr of the given kind.
    void reset(T* ptr, bool bIsArray)
    {
        if (ptr != m_ptr)
        {
            DestroyPointer();
            m_ptr = ptr;
        }
        m_bIsArray = bIsArray;
    }

    /// Gives up ownership.
    T* release()
    {
        T* pkOld = m_ptr;
        m_ptr = nullptr;
        return pkOld;
    }

    T* get() const { return m_ptr; }
    T& operator*() const { return *m_ptr; }
    T* operator->() const { return m_ptr; }
    T& operator[](unsigned int uiIndex) const { return m_ptr[uiIndex]; }
    bool IsArray() const { return m_bIsArray; }

private:
    CGUIAutoPtr(const CGUIAutoPtr&);
    CGUIAutoPtr& operator=(const CGUIAutoPtr&);

    T* m_ptr;
    bool m_bIsArray;
};

#endif // GUI_AUTO_PTR_H
