#ifndef GUI_RESOURCE_FILE_HANDLER_H
#define GUI_RESOURCE_FILE_HANDLER_H

/// Opens files from resource archives, from disk and from registered memory files.
///
/// A service of the component manager, created by its first request
/// (CreateInstance) and deleted through DeleteInstance.
class CGUIResourceFileHandler
{
public:
    /// Creates the service and installs it unless the component manager holds one.
    static void CreateInstance();
    /// Has the component manager delete the service.
    static void DeleteInstance();

    CGUIResourceFileHandler();
    ~CGUIResourceFileHandler();

private:
    CGUIResourceFileHandler(const CGUIResourceFileHandler&);
    CGUIResourceFileHandler& operator=(const CGUIResourceFileHandler&);
};

#endif // GUI_RESOURCE_FILE_HANDLER_H
