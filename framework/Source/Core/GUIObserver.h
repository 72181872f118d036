#ifndef GUI_OBSERVER_H
#define GUI_OBSERVER_H

#include "Zov_String.h"
#include "Zov_TListDoubleLinked.h"

class CGUISubject;
class CGUIObject;
class CGUIValue;

/// Receiver side of the framework's observer pattern.
///
/// An observer remembers every subject it is registered with, so that either
/// side may be destroyed first: a dying observer takes itself out of its
/// subjects' lists, a dying subject tells its observers. Registration goes
/// only through the subject (CGUISubject::AddObserver / RemoveObserver).
class CGUIObserver
{
    friend class CGUISubject;

public:
    CGUIObserver();

    /// Leaves every subject it is registered with; the subjects do not call back.
    virtual ~CGUIObserver();

    /// The four notification forms; the defaults ignore the notification.
    virtual void OnNotification();
    virtual void OnNotification(const Zov_String& kMessage);
    virtual void OnNotification(const CGUIObject* pkUpdatedObject);
    virtual void OnNotification(const CGUIValue& kValue, const CGUIObject* pkUpdatedObject,
                                unsigned int uiX, unsigned int uiY);

    /// With auto-delete on, the observer deletes itself as soon as it is
    /// removed from a subject and is left with no subject at all.
    void SetAutoDelete(bool bAutoDelete) { m_bAutoDelete = bAutoDelete; }
    bool GetAutoDelete() const { return m_bAutoDelete; }

    const Zov_TListDoubleLinked<CGUISubject*>& GetSubjectList() const { return m_kSubjectList; }

protected:
    /// Called by the subject after it dropped this observer. Overrides must
    /// call the base version last: it may delete the observer.
    virtual void RemoveSubject(CGUISubject* pkSubject);

    /// Called by the subject after it registered this observer.
    virtual void AddSubject(CGUISubject* pkSubject);

private:
    CGUIObserver(const CGUIObserver&);
    CGUIObserver& operator=(const CGUIObserver&);

    Zov_TListDoubleLinked<CGUISubject*> m_kSubjectList;
    bool m_bAutoDelete;
};

#endif // GUI_OBSERVER_H
