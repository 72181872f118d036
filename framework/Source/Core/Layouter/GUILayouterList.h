#ifndef GUI_LAYOUTER_LIST_H
#define GUI_LAYOUTER_LIST_H

#include "GUIGroupLayouter.h"
#include "GUILayoutHelper.h"

/// Flows the visible children of its composite as a list that wraps inside
/// the composite (CGUILayoutHelper::AdjustListArrangement, items keep their
/// sizes).
class CGUILayouterList : public CGUIGroupLayouter
{
public:
    static constexpr unsigned int LIST_CLASS_VERSION = 2;
    static constexpr const char* XMLTAG_LISTBASEPOINT = "ListBasePoint";

    /// No object, no take-over, rows from left to right.
    CGUILayouterList();

    void SetBasePoint(CGUILayoutHelper::ListAlignment_t eBasePoint) { m_eBasePoint = eBasePoint; }
    CGUILayoutHelper::ListAlignment_t GetBasePoint() const { return m_eBasePoint; }

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    void DoLayout(const eMovedEdges_t eMovedEdges) override;

protected:
    bool LayoutAction() override;

private:
    CGUILayoutHelper::ListAlignment_t m_eBasePoint;
};

#endif // GUI_LAYOUTER_LIST_H
