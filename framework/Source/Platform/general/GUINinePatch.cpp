/*
 * Reads and writes a nine-patch's four border widths through the shared stream reader and writer,
 * always in the order top, bottom, left, right, between opening and closing NinePatchBorders tags.
 */
#include "GUINinePatch.h"

#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"

void CGUINinePatch::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    rkReader.DeleteCommentTag("NinePatchBorders");
    // This order must match WriteToStream, or values land in the wrong borders.
    m_uiTopBorder = rkReader.ReadUInt("Top");
    m_uiBottomBorder = rkReader.ReadUInt("Bottom");
    m_uiLeftBorder = rkReader.ReadUInt("Left");
    m_uiRightBorder = rkReader.ReadUInt("Right");
    rkReader.DeleteCommentTag("/NinePatchBorders");
}

void CGUINinePatch::WriteToStream() const
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteCommentTag("NinePatchBorders");
    rkWriter.WriteUInt(m_uiTopBorder, "Top");
    rkWriter.WriteUInt(m_uiBottomBorder, "Bottom");
    rkWriter.WriteUInt(m_uiLeftBorder, "Left");
    rkWriter.WriteUInt(m_uiRightBorder, "Right");
    rkWriter.WriteCommentTag("/NinePatchBorders");
}
