#include "GUISubject.h"

#include "GUIObserver.h"
#include "GUITrace.h"

namespace
{
/// Calls rkNotify for every observer of the list in order. The walk uses a
/// safe iterator, which the list repairs when a handler adds or removes
/// observers (itself included).
template <class F>
void ForEachObserver(Zov_TListDoubleLinked<CGUIObserver*>& rkList, F rkNotify)
{
    Zov_TSafeIterator<CGUIObserver*> kIt = rkList.GetBeginSafe();
    while (kIt.GetNode() != nullptr)
    {
        ListNode<CGUIObserver*>* pkNotifiedNode = kIt.GetNode();
        CGUIObserver* pkNotified = *kIt;
        rkNotify(pkNotified);
        // When the handler removed its own entry and a new observer took
        // the gap it left, the iterator already stands on that newcomer,
        // which has not been notified yet. (The new node may reuse the
        // freed node's memory, hence the look at the observer as well.)
        ListNode<CGUIObserver*>* pkNode = kIt.GetNode();
        if (pkNode == nullptr || (pkNode == pkNotifiedNode && pkNode->m_tValue == pkNotified))
        {
            ++kIt;
        }
    }
}
} // namespace

CGUISubject::CGUISubject()
{
}

CGUISubject::~CGUISubject()
{
    ClearObservers();
}

void CGUISubject::AddObserver(CGUIObserver* pkObserver)
{
    if (pkObserver == nullptr)
    {
        GUILOG(GUI_TRACE_ERROR, "CGUISubject::AddObserver: Trying to add NULL pointer.\n");
        return;
    }
    m_pObserverList.AddUniqueAtEnd(pkObserver);
    pkObserver->AddSubject(this);
}

void CGUISubject::RemoveObserver(CGUIObserver* pkObserver)
{
    if (pkObserver == nullptr)
    {
        GUILOG(GUI_TRACE_ERROR, "CGUISubject::RemoveObserver: Trying to remove NULL pointer.\n");
        return;
    }
    m_pObserverList.Remove(pkObserver);
    pkObserver->RemoveSubject(this);
}

void CGUISubject::ClearObservers()
{
    // Taking each observer off before telling it keeps both lists in step
    // even when an observer deletes itself or changes the list meanwhile.
    CGUIObserver* pkObserver = nullptr;
    while (m_pObserverList.RemoveFront(pkObserver))
    {
        pkObserver->RemoveSubject(this);
    }
}

void CGUISubject::NotifyObservers()
{
    ForEachObserver(m_pObserverList, [](CGUIObserver* pkObserver) { pkObserver->OnNotification(); });
}

void CGUISubject::NotifyObservers(const Zov_String& kMessage)
{
    ForEachObserver(m_pObserverList,
                    [&kMessage](CGUIObserver* pkObserver) { pkObserver->OnNotification(kMessage); });
}

void CGUISubject::NotifyObservers(const CGUIObject* pkUpdatedObject)
{
    ForEachObserver(m_pObserverList,
                    [pkUpdatedObject](CGUIObserver* pkObserver) { pkObserver->OnNotification(pkUpdatedObject); });
}

void CGUISubject::NotifyObservers(const CGUIValue& kValue, const CGUIObject* pkUpdatedObject, unsigned int uiX,
                                  unsigned int uiY)
{
    ForEachObserver(m_pObserverList, [&kValue, pkUpdatedObject, uiX, uiY](CGUIObserver* pkObserver) {
        pkObserver->OnNotification(kValue, pkUpdatedObject, uiX, uiY);
    });
}

void CGUISubject::NotifyOfObserverDestruction(CGUIObserver* pkObserver)
{
    m_pObserverList.Remove(pkObserver);
}
