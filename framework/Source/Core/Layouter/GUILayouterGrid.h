#ifndef GUI_LAYOUTER_GRID_H
#define GUI_LAYOUTER_GRID_H

#include "GUIGroupLayouter.h"

/// Centres the children of its composite in a grid of rows x columns cells
/// (0 counts as 1), one child per cell; with same-size each child takes the
/// size of a cell.
class CGUILayouterGrid : public CGUIGroupLayouter
{
public:
    static constexpr unsigned int GRID_CLASS_VERSION = 2;
    static constexpr const char* XMLTAG_ROW = "Row";
    static constexpr const char* XMLTAG_COLUMN = "Column";
    static constexpr const char* XMLTAG_MAKESAMESIZE = "MakeSameSize";

    /// No object, 0 rows, 0 columns, same-size off.
    CGUILayouterGrid();

    void SetRow(unsigned int uiRow) { m_uiRow = uiRow; }
    void SetColumn(unsigned int uiColumn) { m_uiColumn = uiColumn; }
    void SetMakeSameSize(bool bMakeSameSize) { m_bMakeSameSize = bMakeSameSize; }
    unsigned int GetRow() const { return m_uiRow; }
    unsigned int GetColumn() const { return m_uiColumn; }
    bool GetMakeSameSize() const { return m_bMakeSameSize; }

    /// Refuses negative row and column counts with a CGUIStreamingException.
    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    void DoLayout(const eMovedEdges_t eMovedEdges) override;

protected:
    bool LayoutAction() override;

private:
    unsigned int m_uiRow;
    unsigned int m_uiColumn;
    bool m_bMakeSameSize;
};

#endif // GUI_LAYOUTER_GRID_H
