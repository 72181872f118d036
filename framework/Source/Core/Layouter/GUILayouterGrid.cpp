/*
 * Implements the grid layouter. Its layout step runs the group step, then passes the composite
 * with the row, column and same-size settings to CGUILayoutHelper::AlignToGrid. Counts are
 * streamed as Ints through ReadCount and CountToStream, which keep them in range. Version 2
 * records put the group block before the grid values and version 1 records put it after them; the
 * writer always writes version 2.
 */
#include "GUILayouterGrid.h"

#include <climits>

#include "GUIFactory.h"
#include "GUILayoutHelper.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIStreamingException.h"
#include "GUITrace.h"

namespace
{
/// A count streamed as Int: a negative one would turn into a huge unsigned
/// count, so it is refused.
unsigned int ReadCount(const Zov_String& kXMLTag, const char* pcTag)
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const int iCount = rkReader.ReadInt(pcTag);
    if (iCount < 0)
    {
        GUILOG_THROW_EXCEPTION(CGUIStreamingException(Zov_String(), rkReader.GetCurLine(), Zov_String(), Zov_String()),
                               kXMLTag + "::ReadFromStream: " + pcTag + " must not be negative, read " +
                                   Zov_String(iCount) + ".\n");
    }
    return static_cast<unsigned int>(iCount);
}

/// The Int a count is streamed as; counts beyond its range are written as
/// its largest value, which reads back.
int CountToStream(unsigned int uiCount)
{
    // A count of 3000000000 is written as INT_MAX, which reads back as a valid count.
    return uiCount > static_cast<unsigned int>(INT_MAX) ? INT_MAX : static_cast<int>(uiCount);
}
} // namespace

CGUILayouterGrid::CGUILayouterGrid() : m_uiRow(0), m_uiColumn(0), m_bMakeSameSize(false)
{
    SetXMLTag("GUILayouterGrid");
}

bool CGUILayouterGrid::LayoutAction()
{
    // The group step fails without an object, or with take-over but no parent; then no child is
    // arranged and false is passed on.
    if (!CGUIGroupLayouter::LayoutAction())
    {
        return false;
    }
    // GetComposite passes null when the bound object is not a composite.
    CGUILayoutHelper::AlignToGrid(GetComposite(), m_uiRow, m_uiColumn, m_bMakeSameSize);
    return true;
}

void CGUILayouterGrid::DoLayout(const eMovedEdges_t /*eMovedEdges*/)
{
    // The edge is ignored: every change lays out the whole grid again inside one pass.
    RunLayoutPass();
}

void CGUILayouterGrid::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const unsigned int uiVersion = ReadStreamingHeader(GRID_CLASS_VERSION, 0);
    // The grid values are collected in locals and stored only after every read, so a negative
    // count that throws leaves row, column and same-size unchanged.
    unsigned int uiRow = 0;
    unsigned int uiColumn = 0;
    bool bMakeSameSize = false;
    // The read order must match the version read: version 2 puts the group block first, older
    // records put it last.
    if (uiVersion >= 2)
    {
        CGUIGroupLayouter::ReadFromStream();
        uiRow = ReadCount(m_kXMLTag, XMLTAG_ROW);
        uiColumn = ReadCount(m_kXMLTag, XMLTAG_COLUMN);
        bMakeSameSize = rkReader.ReadBool(XMLTAG_MAKESAMESIZE);
    }
    else
    {
        uiRow = ReadCount(m_kXMLTag, XMLTAG_ROW);
        uiColumn = ReadCount(m_kXMLTag, XMLTAG_COLUMN);
        bMakeSameSize = rkReader.ReadBool(XMLTAG_MAKESAMESIZE);
        CGUIGroupLayouter::ReadFromStream();
    }
    m_uiRow = uiRow;
    m_uiColumn = uiColumn;
    m_bMakeSameSize = bMakeSameSize;
}

void CGUILayouterGrid::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_LAYOUTERCLASSID, LAYOUTER_GRID, GRID_CLASS_VERSION);
    // The group block comes right after the header, matching the version 2 read order.
    CGUIGroupLayouter::WriteToStream(false);
    rkWriter.WriteInt(CountToStream(m_uiRow), XMLTAG_ROW);
    rkWriter.WriteInt(CountToStream(m_uiColumn), XMLTAG_COLUMN);
    rkWriter.WriteBool(m_bMakeSameSize, XMLTAG_MAKESAMESIZE);
    WriteStreamingFooter(bWriteClassID);
}
