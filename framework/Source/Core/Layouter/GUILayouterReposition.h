#ifndef GUI_LAYOUTER_REPOSITION_H
#define GUI_LAYOUTER_REPOSITION_H

#include "GUIGroupLayouter.h"
#include "GUILayoutHelper.h"

/// Stacks the visible children of its composite from one edge, a border
/// from it and a gap apart (CGUILayoutHelper::RepositionChildren with the
/// border on both ends); with resize the composite fits the stack.
class CGUILayouterReposition : public CGUIGroupLayouter
{
public:
    static constexpr unsigned int REPOSITION_CLASS_VERSION = 3;
    static constexpr const char* XMLTAG_BASEPOINT = "BasePoint";
    static constexpr const char* XMLTAG_GAPBETWEENCHILDREN = "GapBetweenChildren";
    static constexpr const char* XMLTAG_BORDERSPACE = "BorderSpace";
    static constexpr const char* XMLTAG_RESIZEOBJECT = "ResizeObject";

    /// Border 0 and resize on; binds to the composite (which may be null)
    /// and lays it out at once.
    CGUILayouterReposition(CGUICompositeObject* pkObject, const CGUILayoutHelper::RepositionAlignment_t& eBasePoint,
                           const float& vGap, bool bTakeOverParentLayout);

    void SetBasePoint(const CGUILayoutHelper::RepositionAlignment_t& eBasePoint) { m_eBasePoint = eBasePoint; }
    void SetBorder(const float& vBorder) { m_vBorder = vBorder; }
    void SetGap(const float& vGap) { m_vGap = vGap; }
    void SetResizeObject(const bool& bResize) { m_bResizeObject = bResize; }
    CGUILayoutHelper::RepositionAlignment_t GetBasePoint() const { return m_eBasePoint; }
    float GetBorder() const { return m_vBorder; }
    float GetGap() const { return m_vGap; }
    bool GetResizeObject() const { return m_bResizeObject; }

    /// Refuses a gap or border that is not a finite number.
    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    void DoLayout(const eMovedEdges_t eMovedEdges) override;

protected:
    bool LayoutAction() override;

private:
    CGUILayoutHelper::RepositionAlignment_t m_eBasePoint;
    float m_vGap;
    float m_vBorder;
    bool m_bResizeObject;
};

#endif // GUI_LAYOUTER_REPOSITION_H
