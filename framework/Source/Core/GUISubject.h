#ifndef GUI_SUBJECT_H
#define GUI_SUBJECT_H

#include "Zov_String.h"
#include "Zov_TListDoubleLinked.h"

class CGUIObserver;
class CGUIObject;
class CGUIValue;

/// Sender side of the framework's observer pattern: an ordered list of
/// observers, each at most once, notified in order of registration.
///
/// A notification pass walks the list with a safe iterator, so an observer
/// may add or remove observers (itself included) from inside its handler:
/// an observer removed before its turn is skipped, one added during the pass
/// is notified at the end of the same pass. A subject must not be destroyed
/// from inside one of its own passes.
class CGUISubject
{
public:
    CGUISubject();

    /// Tells every observer that it lost this subject (ClearObservers).
    virtual ~CGUISubject();

    /// Appends the observer unless it is listed already; null is refused with
    /// an error line.
    void AddObserver(CGUIObserver* pkObserver);

    /// Takes the observer out of the list and tells it in any case; null is
    /// refused with an error line.
    void RemoveObserver(CGUIObserver* pkObserver);

    /// Drops every observer, telling each in list order.
    void ClearObservers();

    void NotifyObservers();
    void NotifyObservers(const Zov_String& kMessage);
    void NotifyObservers(const CGUIObject* pkUpdatedObject);
    void NotifyObservers(const CGUIValue& kValue, const CGUIObject* pkUpdatedObject,
                         unsigned int uiX, unsigned int uiY);

    const Zov_TListDoubleLinked<CGUIObserver*>& GetObserverList() const { return m_pObserverList; }

    /// For the observer's destructor only: drops the observer without calling it.
    void NotifyOfObserverDestruction(CGUIObserver* pkObserver);

private:
    CGUISubject(const CGUISubject&);
    CGUISubject& operator=(const CGUISubject&);

    Zov_TListDoubleLinked<CGUIObserver*> m_pObserverList;
};

#endif // GUI_SUBJECT_H
