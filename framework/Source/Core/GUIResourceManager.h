#ifndef GUI_RESOURCE_MANAGER_H
#define GUI_RESOURCE_MANAGER_H

/// Reference-counted image, font, sound and general resources by ID.
///
/// A service of the component manager, created by its first request
/// (CreateInstance) and deleted through DeleteInstance.
class CGUIResourceManager
{
public:
    /// Creates the service and installs it unless the component manager holds one.
    static void CreateInstance();
    /// Has the component manager delete the service.
    static void DeleteInstance();

    CGUIResourceManager();
    ~CGUIResourceManager();

private:
    CGUIResourceManager(const CGUIResourceManager&);
    CGUIResourceManager& operator=(const CGUIResourceManager&);
};

#endif // GUI_RESOURCE_MANAGER_H
