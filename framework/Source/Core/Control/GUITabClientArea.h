#ifndef GUI_TAB_CLIENT_AREA_H
#define GUI_TAB_CLIENT_AREA_H

#include "GUICompositeObject.h"
#include "SafeGUIObjectPtr.h"

class CGUITabContainer;
class CGUITabItem;

/// The client area of a tab container: a composite that holds the pages
/// (CGUITabItem) and nothing else. Every page added or removed makes the
/// container match its tab buttons to the pages.
///
/// The container pointer is not owning and reads null once the container is
/// destroyed. Not copyable. GUI thread only.
class CGUITabClientArea : public CGUICompositeObject
{
public:
    static constexpr unsigned int GUITABCLIENTAREA_CLASS_VERSION = 1;
    static constexpr const char* XMLTAG_TABCLIENTAREA = "GUITabClientArea";

    /// No container.
    CGUITabClientArea();
    /// The container is the parent when the parent is a tab container.
    CGUITabClientArea(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                      const float& vHeight, const ObjectHandle_t& eID);

    virtual ~CGUITabClientArea();

    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;
    /// Pages only, then Refresh; null and any other class throw
    /// CGUIIllegalChildException.
    virtual bool AddObject(CGUIObject* pkObject) override;
    virtual bool AddObject(CGUITabItem* pkTabItem);
    /// The composite's RemoveObject, then Refresh.
    virtual void RemoveObject(CGUIObject* pkObject) override;

    /// With a container that holds this area, its RefreshButtons.
    void Refresh();
    void SetContainer(CGUITabContainer* pkContainer);
    CGUITabContainer* GetContainer() const;

private:
    CGUITabClientArea(const CGUITabClientArea&);
    CGUITabClientArea& operator=(const CGUITabClientArea&);

    CSafeGUIObjectPtr m_pkTabContainer;
};

#endif // GUI_TAB_CLIENT_AREA_H
