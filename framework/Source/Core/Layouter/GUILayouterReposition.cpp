/*
 * Stacks the children of a composite from one edge, a gap apart and a border from the edges,
 * through the layout helper. The constructor binds the composite and runs a pass at once, and
 * DoLayout reruns the pass whatever moved. Three stream versions differ in whether the group data
 * comes first and whether a resize switch is present.
 */
#include "GUILayouterReposition.h"

#include "GUICompositeObject.h"
#include "GUIFactory.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"

CGUILayouterReposition::CGUILayouterReposition(CGUICompositeObject* pkObject,
                                               const CGUILayoutHelper::RepositionAlignment_t& eBasePoint,
                                               const float& vGap, bool bTakeOverParentLayout)
    : CGUIGroupLayouter(nullptr, bTakeOverParentLayout),
      m_eBasePoint(eBasePoint),
      m_vGap(vGap),
      m_vBorder(0.0f),
      m_bResizeObject(true)
{
    SetXMLTag("GUILayouterReposition");
    SetAssociatedObject(pkObject);
    // The pass runs at construction, so a composite passed in is arranged before the constructor
    // returns.
    RunLayoutPass();
}

bool CGUILayouterReposition::LayoutAction()
{
    if (!CGUIGroupLayouter::LayoutAction())
    {
        return false;
    }
    // m_bResizeObject decides whether the composite is fitted to the stacked children; m_vBorder
    // is 0 unless it is set or read.
    CGUILayoutHelper::RepositionChildren(GetComposite(), m_vBorder, m_vGap, m_eBasePoint, m_bResizeObject, true);
    return true;
}

void CGUILayouterReposition::DoLayout(const eMovedEdges_t /*eMovedEdges*/)
{
    // The moved edges are ignored, so any change restacks every child.
    RunLayoutPass();
}

void CGUILayouterReposition::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const unsigned int uiVersion = ReadStreamingHeader(REPOSITION_CLASS_VERSION, 0);
    int iBasePoint = 0;
    float vGap = 0.0f;
    float vBorder = 0.0f;
    // Streams before version 2 have no resize switch: such layouters resize.
    bool bResize = true;
    // Version 3 reads the group data first, as WriteToStream writes it. Versions 2 and 1 read
    // their own fields first. For a version 1 stream, bResize keeps its default of true.
    if (uiVersion >= 3)
    {
        CGUIGroupLayouter::ReadFromStream();
        iBasePoint = rkReader.ReadInt(XMLTAG_BASEPOINT);
        vGap = ReadFiniteFloat(XMLTAG_GAPBETWEENCHILDREN);
        vBorder = ReadFiniteFloat(XMLTAG_BORDERSPACE);
        bResize = rkReader.ReadBool(XMLTAG_RESIZEOBJECT);
    }
    else if (uiVersion == 2)
    {
        iBasePoint = rkReader.ReadInt(XMLTAG_BASEPOINT);
        vGap = ReadFiniteFloat(XMLTAG_GAPBETWEENCHILDREN);
        vBorder = ReadFiniteFloat(XMLTAG_BORDERSPACE);
        bResize = rkReader.ReadBool(XMLTAG_RESIZEOBJECT);
        CGUIGroupLayouter::ReadFromStream();
    }
    else
    {
        iBasePoint = rkReader.ReadInt(XMLTAG_BASEPOINT);
        vGap = ReadFiniteFloat(XMLTAG_GAPBETWEENCHILDREN);
        vBorder = ReadFiniteFloat(XMLTAG_BORDERSPACE);
        CGUIGroupLayouter::ReadFromStream();
    }
    // Values outside the list move nothing and are written back unchanged.
    m_eBasePoint = static_cast<CGUILayoutHelper::RepositionAlignment_t>(iBasePoint);
    // The members change only after every read has succeeded, so a throw while reading leaves this
    // layouter's own fields as they were.
    m_vGap = vGap;
    m_vBorder = vBorder;
    m_bResizeObject = bResize;
}

void CGUILayouterReposition::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_LAYOUTERCLASSID, LAYOUTER_REPOSITION, REPOSITION_CLASS_VERSION);
    // This is the version 3 order: group data, then base point, gap, border and resize, exactly as
    // the version 3 branch reads them back.
    CGUIGroupLayouter::WriteToStream(false);
    rkWriter.WriteInt(m_eBasePoint, XMLTAG_BASEPOINT);
    rkWriter.WriteFloat(m_vGap, XMLTAG_GAPBETWEENCHILDREN);
    rkWriter.WriteFloat(m_vBorder, XMLTAG_BORDERSPACE);
    rkWriter.WriteBool(m_bResizeObject, XMLTAG_RESIZEOBJECT);
    WriteStreamingFooter(bWriteClassID);
}

