#ifndef GUI_FACTORY_MANAGER_H
#define GUI_FACTORY_MANAGER_H

#include "GUICommand.h"
#include "Zov_String.h"
#include "Zov_TListDoubleLinked.h"

class CGUIFactory;
class CGUIObject;
class CGUILayouter;
class CGUIBehaviourDecorator;

/// Creates objects, behaviours, layouters, commands, texts and animations by
/// class ID from streams, asking its factories in the order of adding.
///
/// A service of the component manager, created by its first request
/// (CreateInstance) and deleted through DeleteInstance. Here the part the
/// object tree reads itself with: controls, behaviours and layouters at the
/// active reader's position.
class CGUIFactoryManager
{
public:
    /// Creates the service and installs it unless the component manager holds one.
    static void CreateInstance();
    /// Has the component manager delete the service.
    static void DeleteInstance();

    CGUIFactoryManager();
    /// Deletes the factories added with bDelete.
    virtual ~CGUIFactoryManager();

    /// Appends a factory; with bDelete the manager deletes it when it is destroyed.
    void AddUserFactory(CGUIFactory* pkFactory, const bool& bDelete);

    /// Loads one control element (opening tag, "ControlClassID", the
    /// control's own data, closing tag). Unknown IDs and streaming failures
    /// throw CGUIStreamingControlException, which carries the partly read
    /// control to the caller; any other failure deletes the control and
    /// passes on.
    CGUIObject* LoadDialogFromStream();
    /// An optional sub-object: null for class ID 0; an unknown ID or a
    /// failure while reading throws CGUIStreamingException.
    CGUIBehaviourDecorator* LoadBehaviourFromStream();
    CGUILayouter* LoadLayouterFromStream();
    /// A command in a shared pointer; empty for class ID 0.
    CGUICommandPtr LoadCommandFromStream();

    CGUIObject* GetCurrentlyStreamingObject() const { return m_pkCurrentlyStreamingObject; }
    bool CurrentlyStreamingObjectExists() const { return m_bCurrentlyStreamingObjectExists; }
    bool DialogLoadingError() const { return m_bDialogLoadingError; }
    void SetCurrentFileName(const Zov_String& kName) { m_kCurrentFileName = kName; }
    const Zov_String& GetCurrentFileName() const { return m_kCurrentFileName; }

private:
    CGUIFactoryManager(const CGUIFactoryManager&);
    CGUIFactoryManager& operator=(const CGUIFactoryManager&);

    struct FactoryEntry
    {
        bool DeleteAtRemove;
        CGUIFactory* Factory;
        bool operator==(const FactoryEntry& rkOther) const { return Factory == rkOther.Factory; }
        bool operator>(const FactoryEntry& rkOther) const { return Factory > rkOther.Factory; }
    };
    typedef Zov_TListDoubleLinked<FactoryEntry> FactoryList;

    Zov_String m_kCurrentFileName;
    FactoryList m_kFactories;
    CGUIObject* m_pkCurrentlyStreamingObject;
    bool m_bCurrentlyStreamingObjectExists;
    bool m_bDialogLoadingError;
};

#endif // GUI_FACTORY_MANAGER_H
