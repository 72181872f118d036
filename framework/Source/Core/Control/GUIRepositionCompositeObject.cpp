/*
 * Implements a composite that stacks its children using a base point, a gap and a border. The
 * constructors set these three values and the XML tag. RepositionChildren hands them to the layout
 * helper. Streaming writes the base composite's data first and then the three fields inside
 * comment tags. Reading accepts three older layouts chosen by stream version and restacks once at
 * the end.
 */
#include "GUIRepositionCompositeObject.h"

#include "GUIFactory.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"

CGUIRepositionCompositeObject::CGUIRepositionCompositeObject()
    : CGUICompositeObject(), m_eBasePoint(CGUILayoutHelper::REPOSITION_ALIGN_INVALID), m_vGap(0.0f), m_vBorder(0.0f)
{
    SetXMLTag(XMLTAG_REPOSITIONCOMPOSITEOBJECT);
}

CGUIRepositionCompositeObject::CGUIRepositionCompositeObject(
    CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth, const float& vHeight,
    const CGUILayoutHelper::RepositionAlignment_t& eBasePoint, const float& vGap, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID), m_eBasePoint(eBasePoint), m_vGap(vGap),
      m_vBorder(0.0f)
{
    SetXMLTag(XMLTAG_REPOSITIONCOMPOSITEOBJECT);
}

// Delegates using the rectangle's top-left corner and size, so both constructors set the fields
// the same way.
CGUIRepositionCompositeObject::CGUIRepositionCompositeObject(
    CGUICompositeObject* pkParent, const CGUIRect& kRect, const CGUILayoutHelper::RepositionAlignment_t& eBasePoint,
    const float& vGap, const ObjectHandle_t& eID)
    : CGUIRepositionCompositeObject(pkParent, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(),
                                    eBasePoint, vGap, eID)
{
}

CGUIRepositionCompositeObject::~CGUIRepositionCompositeObject() {}

void CGUIRepositionCompositeObject::RepositionChildren()
{
    // The layout helper does both the stacking and the fitting of this object's size, using the
    // border, gap and base point as they stand.
    CGUILayoutHelper::RepositionChildren(this, m_vBorder, m_vGap, m_eBasePoint, true, true);
}

void CGUIRepositionCompositeObject::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The version returned, not the class constant, decides where the three fields sit in the
    // stream.
    const unsigned int uiVersion = ReadStreamingHeader(GUIREPOSITIONCOMPOSITEOBJECT_CLASS_VERSION,
                                                       GUIREPOSITIONCOMPOSITEOBJECT_CLASS_MIN_VERSION);
    int iBasePoint = 0;
    float vGap = 0.0f;
    float vBorder = 0.0f;
    // One reader keeps the field names and order the same in every branch. The values go into
    // locals so the members change only after the base data is read.
    auto fnOwnFields = [&] {
        iBasePoint = rkReader.ReadInt("BasePoint");
        vGap = rkReader.ReadFloat("GapBetweenChildren");
        vBorder = rkReader.ReadFloat("BorderSpace");
    };
    // Versions 0 and 1 stored these fields before the base composite's data. Version 2 stored them
    // after it. Version 3 adds the comment tags that WriteToStream emits.
    if (uiVersion <= 1)
    {
        fnOwnFields();
        CGUICompositeObject::ReadFromStream();
    }
    else if (uiVersion == 2)
    {
        CGUICompositeObject::ReadFromStream();
        fnOwnFields();
    }
    else
    {
        CGUICompositeObject::ReadFromStream();
        rkReader.DeleteCommentTag(XMLTAG_REPOSITIONCOMPOSITEOBJECT);
        fnOwnFields();
        rkReader.DeleteCommentTag(Zov_String("/") + XMLTAG_REPOSITIONCOMPOSITEOBJECT);
    }
    // Values outside the list stack nothing, as the layout helper treats them.
    m_eBasePoint = static_cast<CGUILayoutHelper::RepositionAlignment_t>(iBasePoint);
    m_vGap = vGap;
    m_vBorder = vBorder;
    // The children were added by the base read without restacking, so one pass here lays them out.
    RepositionChildren();
}

void CGUIRepositionCompositeObject::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_REPOSITION_COMPOSITE_OBJECT,
                         GUIREPOSITIONCOMPOSITEOBJECT_CLASS_VERSION);
    // False keeps the base part from writing a class ID of its own inside this object's header.
    CGUICompositeObject::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_REPOSITIONCOMPOSITEOBJECT);
    rkWriter.WriteInt(static_cast<int>(m_eBasePoint), "BasePoint");
    rkWriter.WriteFloat(m_vGap, "GapBetweenChildren");
    rkWriter.WriteFloat(m_vBorder, "BorderSpace");
    rkWriter.WriteCommentTag(Zov_String("/") + XMLTAG_REPOSITIONCOMPOSITEOBJECT);
    WriteStreamingFooter(bWriteClassID);
}
