#ifndef GUI_GENERAL_RESOURCE_MANAGER_H
#define GUI_GENERAL_RESOURCE_MANAGER_H

/// Table of general resources (raw files registered by ID).
///
/// A service of the component manager, created by its first request
/// (CreateInstance) and deleted through DeleteInstance.
class CGUIGeneralResourceManager
{
    friend class CGUIComponentManager;

public:
    /// Creates the service and installs it unless the component manager holds one.
    static void CreateInstance();
    /// Has the component manager delete the service.
    static void DeleteInstance();

private:
    CGUIGeneralResourceManager();
    ~CGUIGeneralResourceManager();
    CGUIGeneralResourceManager(const CGUIGeneralResourceManager&);
    CGUIGeneralResourceManager& operator=(const CGUIGeneralResourceManager&);
};

#endif // GUI_GENERAL_RESOURCE_MANAGER_H
