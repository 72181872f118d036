#ifndef GUI_FACTORY_MANAGER_H
#define GUI_FACTORY_MANAGER_H

/// Creates objects, behaviours, layouters, commands, texts and animations by
/// class ID from streams, asking its factories in the order of adding.
///
/// A service of the component manager, created by its first request
/// (CreateInstance) and deleted through DeleteInstance.
class CGUIFactoryManager
{
public:
    /// Creates the service and installs it unless the component manager holds one.
    static void CreateInstance();
    /// Has the component manager delete the service.
    static void DeleteInstance();

    CGUIFactoryManager();
    virtual ~CGUIFactoryManager();

private:
    CGUIFactoryManager(const CGUIFactoryManager&);
    CGUIFactoryManager& operator=(const CGUIFactoryManager&);
};

#endif // GUI_FACTORY_MANAGER_H
