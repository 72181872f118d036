#ifndef GUI_LAYOUTER_ALIGN_TO_PARENT_H
#define GUI_LAYOUTER_ALIGN_TO_PARENT_H

#include "GUILayouter.h"

/// Keeps its object at the left, centre or right (top, centre or bottom) of
/// its parent. It aligns on every change of the object's own geometry too,
/// so an aligned object moved along an aligned axis snaps back at once.
class CGUILayouterAlignToParent : public CGUILayouter
{
public:
    enum HorizontalAlignment_t : int
    {
        ALIGN_H_LEFT = 1,
        ALIGN_H_CENTER = 2,
        ALIGN_H_RIGHT = 3,
        ALIGN_H_NONE = 4
    };

    enum VerticalAlignment_t : int
    {
        ALIGN_V_TOP = 1,
        ALIGN_V_CENTER = 2,
        ALIGN_V_BOTTOM = 3,
        ALIGN_V_NONE = 4
    };

    static constexpr unsigned int ALIGNTOPARENT_CLASS_VERSION = 1;
    static constexpr const char* XMLTAG_HORIZONTALALIGNMENT = "HorizontalObjectAlignment";
    static constexpr const char* XMLTAG_VERTICALALIGNMENT = "VerticalObjectAlignment";

    /// Binds to the object (which may be null) with no alignment on either axis.
    explicit CGUILayouterAlignToParent(CGUIObject* pkObject);

    /// Stores both alignments; they apply at the next layout.
    void SetAlignment(const HorizontalAlignment_t& eHorizontal, const VerticalAlignment_t& eVertical);
    HorizontalAlignment_t GetHorizontalAlignment() const { return m_eHorizontalAlignment; }
    VerticalAlignment_t GetVerticalAlignment() const { return m_eVerticalAlignment; }

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool IsDependentOnParentSize() const override { return false; }
    /// Aligns along x for a change of width or x, along y for a change of
    /// height or y, along both for CHANGED_EDGE_ALL. Needs a parent.
    void DoLayout(const eMovedEdges_t eMovedEdges) override;
    void InitLayouter(const eMovedEdges_t eMovedEdges) override { DoLayout(eMovedEdges); }

private:
    HorizontalAlignment_t m_eHorizontalAlignment;
    VerticalAlignment_t m_eVerticalAlignment;
};

#endif // GUI_LAYOUTER_ALIGN_TO_PARENT_H
