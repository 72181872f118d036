#ifndef GUI_GROUP_LAYOUTER_H
#define GUI_GROUP_LAYOUTER_H

#include "GUILayouter.h"

class CGUICompositeObject;

/// Base of the layouters that arrange the children of their composite. With
/// take-over the composite first fills its parent, and the layout then
/// depends on the parent's size instead of the composite's own.
///
/// Streams as a block of its own ("ClassVersion", "TakeOverParentLayout")
/// inside the subclass's record, without class ID and tags.
class CGUIGroupLayouter : public CGUILayouter
{
public:
    static constexpr unsigned int GROUP_LAYOUTER_CLASS_VERSION = 1;
    static constexpr const char* XMLTAG_TAKEOVERPARENTLAYOUT = "TakeOverParentLayout";

    /// No object, no take-over.
    CGUIGroupLayouter();
    CGUIGroupLayouter(CGUICompositeObject* pkObject, bool bTakeOverParentLayout);

    void SetTakeOverParentLayout(bool bTakeOver) { m_bTakeOverParentLayout = bTakeOver; }
    bool GetTakeOverParentLayout() const { return m_bTakeOverParentLayout; }

    /// The group block only.
    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool IsDependentOnParentSize() const override { return m_bTakeOverParentLayout; }
    void DoLayout(const eMovedEdges_t eMovedEdges) override = 0;
    /// Binds like every layouter; an object that is no composite is bound
    /// all the same, with an error, and its layout arranges nothing.
    void SetAssociatedObject(CGUIObject* pkObject) override;
    bool IsGroupLayouter() const override { return true; }

protected:
    /// The first step of every group layout: false without an object, and
    /// with take-over when the object has no parent; with take-over the
    /// object first fills its parent. Subclasses arrange the children when
    /// it answers true.
    virtual bool LayoutAction();

    /// Runs LayoutAction as one layout pass of this layouter (nothing when
    /// a pass of it already runs); the edge does not matter to groups.
    void RunLayoutPass();

    /// The bound object when it is a composite, else null.
    CGUICompositeObject* GetComposite() const;

    bool m_bTakeOverParentLayout;
};

#endif // GUI_GROUP_LAYOUTER_H
