#ifndef GUI_LIFE_WATCH_H
#define GUI_LIFE_WATCH_H

#include "Zov_TListDoubleLinked.h"

/// Tells a running member function whether its object was destroyed by a
/// call it made (an observer or a callback deleting the object).
///
/// The object keeps the head of a stack of watches (null when none) and
/// calls Destroyed on it in its destructor; each member function that calls
/// out puts a watch on the stack for its duration and looks at Gone after
/// every such call. Nested calls nest their watches.
class CGUILifeWatch
{
public:
    explicit CGUILifeWatch(CGUILifeWatch*& rpkHead) : m_rpkHead(rpkHead), m_pkOuter(rpkHead), m_bGone(false)
    {
        // The watches form a stack of locals: the destructor takes this one
        // off again before it goes, which the optimiser's dangling-pointer
        // check cannot see once the constructor is inlined.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdangling-pointer"
#endif
        m_rpkHead = this;
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic pop
#endif
    }
    ~CGUILifeWatch()
    {
        // The head lives in the object: once it is gone, nothing may touch it.
        if (!m_bGone)
        {
            m_rpkHead = m_pkOuter;
        }
    }
    bool Gone() const { return m_bGone; }

    /// Marks every watch of the stack; called by the watched object's destructor.
    static void Destroyed(CGUILifeWatch* pkHead)
    {
        for (CGUILifeWatch* pkWatch = pkHead; pkWatch != nullptr; pkWatch = pkWatch->m_pkOuter)
        {
            pkWatch->m_bGone = true;
        }
    }

private:
    CGUILifeWatch(const CGUILifeWatch&);
    CGUILifeWatch& operator=(const CGUILifeWatch&);

    CGUILifeWatch*& m_rpkHead;
    CGUILifeWatch* m_pkOuter;
    bool m_bGone;
};

/// Calls rkVisit for every element of the list, front to back, while the
/// visits may remove elements (also the visited one) from it or destroy the
/// list's owner: rkVisit returns false to end the walk, and must do so when
/// the list itself is gone. An element that a visit puts into the gap of a
/// removed one is visited too; other new elements are visited when the walk
/// reaches them.
template <class T, class VisitT>
void WalkSafely(Zov_TListDoubleLinked<T>& rkList, VisitT rkVisit)
{
    Zov_TSafeIterator<T> kIt = rkList.GetBeginSafe();
    while (kIt.GetNode() != nullptr)
    {
        ListNode<T>* pkVisited = kIt.GetNode();
        if (!rkVisit(pkVisited->m_tValue))
        {
            return;
        }
        ListNode<T>* pkNode = kIt.GetNode();
        if (pkNode == nullptr || pkNode == pkVisited)
        {
            ++kIt;
        }
    }
}

#endif // GUI_LIFE_WATCH_H
