/*
 * Mirrors each subject's registration in the observer's own list: subjects call AddSubject and
 * RemoveSubject, and the destructor pops every entry and tells that subject the observer is gone.
 */
#include "GUIObserver.h"

#include "GUISubject.h"

CGUIObserver::CGUIObserver() : m_bAutoDelete(false)
{
}

CGUIObserver::~CGUIObserver()
{
    CGUISubject* pkSubject = nullptr;
    while (m_kSubjectList.RemoveFront(pkSubject))
    {
        pkSubject->NotifyOfObserverDestruction(this);
    }
}

void CGUIObserver::OnNotification()
{
}

void CGUIObserver::OnNotification(const Zov_String&)
{
}

void CGUIObserver::OnNotification(const CGUIObject*)
{
}

void CGUIObserver::OnNotification(const CGUIValue&, const CGUIObject*, unsigned int, unsigned int)
{
}

void CGUIObserver::RemoveSubject(CGUISubject* pkSubject)
{
    m_kSubjectList.Remove(pkSubject);
    if (m_bAutoDelete && m_kSubjectList.IsEmpty())
    {
        // Callers must not touch the observer after this returns.
        delete this;
    }
}

void CGUIObserver::AddSubject(CGUISubject* pkSubject)
{
    m_kSubjectList.AddUnique(pkSubject);
}
