#ifndef GUI_LAYOUTER_H
#define GUI_LAYOUTER_H

#include "GUIStreamableObject.h"

class CGUIObject;

/// A layout rule bound to one object; the object calls it when its own or
/// its parent's geometry changes. The object owns its layouter, and one
/// layouter serves one object.
class CGUILayouter : public CGUIStreamableObject
{
public:
    /// What changed.
    enum eMovedEdges_t
    {
        CHANGED_WIDTH = 0,
        CHANGED_HEIGHT = 1,
        CHANGED_RELXPOS = 2,
        CHANGED_RELYPOS = 3,
        CHANGED_EDGE_ALL = 4
    };

    static constexpr const char* XMLTAG_LAYOUTERCLASSID = "LayouterClassID";

    /// When still its object's layouter, leaves the object without one.
    virtual ~CGUILayouter();

    /// Whether the layout must be redone when the parent's size changes.
    virtual bool IsDependentOnParentSize() const = 0;
    /// Applies the rule after the given change.
    virtual void DoLayout(const eMovedEdges_t eMovedEdges) = 0;
    /// Prepares the rule after association.
    virtual void InitLayouter(const eMovedEdges_t /*eMovedEdges*/) {}
    /// Binds the layouter to an object, or releases it (which deletes it)
    /// with null.
    virtual void SetAssociatedObject(CGUIObject* pkObject);
    virtual bool IsGroupLayouter() const { return false; }

    CGUIObject* GetAssociatedObject() const { return m_pkObject; }

protected:
    explicit CGUILayouter(CGUIObject* pkObject);

    CGUIObject* m_pkObject;

private:
    CGUILayouter(const CGUILayouter&);
    CGUILayouter& operator=(const CGUILayouter&);

    friend class CGUIObject;
};

#endif // GUI_LAYOUTER_H
