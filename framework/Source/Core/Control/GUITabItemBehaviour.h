#ifndef GUI_TAB_ITEM_BEHAVIOUR_H
#define GUI_TAB_ITEM_BEHAVIOUR_H

#include "GUIBehaviourDecorator.h"
#include "SafeGUIObjectPtr.h"

class CGUICompositeObject;

/// The behaviour a tab container puts on each of its tab buttons: a click
/// shows the page of the button's index in the container's client area and
/// hides the others, and makes it the container's current tab. The click
/// goes on (false), so that the button box selects the button.
///
/// Made by the container for each rebuild and not part of a stream: written,
/// it is the empty behaviour block. The client area pointer is not owning and
/// reads null once the area is destroyed.
class CGUITabItemBehaviour : public CGUIBehaviourDecorator
{
public:
    static constexpr const char* XMLTAG_TABITEMBEHAVIOUR = "GUITabItemBehaviour";

    /// Page 0, no client area, not attached.
    CGUITabItemBehaviour();
    explicit CGUITabItemBehaviour(const unsigned int& uiTabItemIndex);
    virtual ~CGUITabItemBehaviour();

    /// A new, unattached behaviour for the same page of the same client area.
    virtual CGUIBehaviourDecorator* Clone() const override;
    /// Shows the page; false, so that the click goes on.
    virtual bool DoClick(const float& vAbsX, const float& vAbsY) override;

    /// The client area (or any composite) whose children are the pages.
    void SetContainer(CGUICompositeObject* pkContainer);
    CGUICompositeObject* GetContainer() const;
    unsigned int GetTabItemIndex() const { return m_uiTabItemIndex; }

private:
    CGUITabItemBehaviour(const CGUITabItemBehaviour&);
    CGUITabItemBehaviour& operator=(const CGUITabItemBehaviour&);

    CSafeGUIObjectPtr m_pkContainer;
    unsigned int m_uiTabItemIndex;
};

#endif // GUI_TAB_ITEM_BEHAVIOUR_H
