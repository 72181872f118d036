/*
 * Arranges a composite's children as a wrapping list. The group layouter's action runs first, and
 * only if it succeeds does the list helper place the children inside the composite by the stored
 * base point. From version 2 on, streams carry the base point after the group data; older streams
 * carry it before.
 */
#include "GUILayouterList.h"

#include "GUICompositeObject.h"
#include "GUIFactory.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"

CGUILayouterList::CGUILayouterList() : m_eBasePoint(CGUILayoutHelper::LIST_ALIGN_HORIZONTAL)
{
    SetXMLTag("GUILayouterList");
}

bool CGUILayouterList::LayoutAction()
{
    // A failed group action stops here: nothing is arranged and false is passed on.
    if (!CGUIGroupLayouter::LayoutAction())
    {
        return false;
    }
    CGUICompositeObject* pkComposite = GetComposite();
    if (pkComposite != nullptr)
    {
        // The rectangle starts at 0,0 and has the composite's size, so the children are placed in
        // the composite's own coordinates.
        CGUILayoutHelper::AdjustListArrangement(
            pkComposite, CGUIRect(0.0f, 0.0f, pkComposite->GetWidth(), pkComposite->GetHeight()), false, m_eBasePoint);
    }
    return true;
}

void CGUILayouterList::DoLayout(const eMovedEdges_t /*eMovedEdges*/)
{
    // The moved edges are ignored, so any change reruns the whole pass.
    RunLayoutPass();
}

void CGUILayouterList::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const unsigned int uiVersion = ReadStreamingHeader(LIST_CLASS_VERSION, 0);
    int iBasePoint = 0;
    if (uiVersion >= 2)
    {
        CGUIGroupLayouter::ReadFromStream();
        iBasePoint = rkReader.ReadInt(XMLTAG_LISTBASEPOINT);
    }
    else
    {
        iBasePoint = rkReader.ReadInt(XMLTAG_LISTBASEPOINT);
        CGUIGroupLayouter::ReadFromStream();
    }
    // Values outside the list arrange nothing and are written back unchanged.
    m_eBasePoint = static_cast<CGUILayoutHelper::ListAlignment_t>(iBasePoint);
}

void CGUILayouterList::WriteToStream(bool bWriteClassID)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_LAYOUTERCLASSID, LAYOUTER_LIST, LIST_CLASS_VERSION);
    CGUIGroupLayouter::WriteToStream(false);
    // This is the version 2 order, with group data before the base point, which is what the
    // version 2 branch of ReadFromStream expects.
    CGUIStreamWriter::GetInstance().WriteInt(m_eBasePoint, XMLTAG_LISTBASEPOINT);
    WriteStreamingFooter(bWriteClassID);
}
