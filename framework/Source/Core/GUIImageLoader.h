#ifndef GUI_IMAGE_LOADER_H
#define GUI_IMAGE_LOADER_H

/// Decodes image files through the registered image decoders.
///
/// A service of the component manager, created by its first request
/// (CreateInstance) and deleted through DeleteInstance.
class CGUIImageLoader
{
public:
    /// Creates the service and installs it unless the component manager holds one.
    static void CreateInstance();
    /// Has the component manager delete the service.
    static void DeleteInstance();

    CGUIImageLoader();
    virtual ~CGUIImageLoader();

private:
    CGUIImageLoader(const CGUIImageLoader&);
    CGUIImageLoader& operator=(const CGUIImageLoader&);
};

#endif // GUI_IMAGE_LOADER_H
