#ifndef GUI_PROPERTIES_H
#define GUI_PROPERTIES_H

/// Global properties by GlobalProperty_t.
///
/// A service of the component manager, created by its first request
/// (CreateInstance) and deleted through DeleteInstance.
class CGUIProperties
{
public:
    /// Creates the service and installs it unless the component manager holds one.
    static void CreateInstance();
    /// Has the component manager delete the service.
    static void DeleteInstance();

    CGUIProperties();
    virtual ~CGUIProperties();

private:
    CGUIProperties(const CGUIProperties&);
    CGUIProperties& operator=(const CGUIProperties&);
};

#endif // GUI_PROPERTIES_H
