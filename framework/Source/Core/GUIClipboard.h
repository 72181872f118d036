#ifndef GUI_CLIPBOARD_H
#define GUI_CLIPBOARD_H

/// Holds one text for copy, cut and paste between text fields.
///
/// A service of the component manager, created by its first request
/// (CreateInstance) and deleted through DeleteInstance.
class CGUIClipboard
{
    friend class CGUIComponentManager;

public:
    /// Creates the service and installs it unless the component manager holds one.
    static void CreateInstance();
    /// Has the component manager delete the service.
    static void DeleteInstance();

private:
    CGUIClipboard();
    virtual ~CGUIClipboard();
    CGUIClipboard(const CGUIClipboard&);
    CGUIClipboard& operator=(const CGUIClipboard&);
};

#endif // GUI_CLIPBOARD_H
