/*
 * Places and sizes one object as fractions of its parent's size. The fractions come from the
 * constructor, SetLayoutParameters or the stream; storing them lays nothing out. DoLayout
 * multiplies each fraction that is not negative by the parent's width or height, hands the product
 * to the matching setter, and checks after each setter that the object still exists before going
 * on.
 */
#include "GUILayouterPercentage.h"

#include "GUICompositeObject.h"
#include "GUIFactory.h"
#include "GUIStreamWriter.h"
#include "SafeGUIObjectPtr.h"

// The base is built without an object, and the object is bound only after all four fractions are
// stored.
CGUILayouterPercentage::CGUILayouterPercentage(CGUIObject* pkObject, float vXPosPercentage, float vYPosPercentage,
                                               float vWidthPercentage, float vHeightPercentage)
    : CGUILayouter(nullptr),
      m_vXPosPercentage(vXPosPercentage),
      m_vYPosPercentage(vYPosPercentage),
      m_vWidthPercentage(vWidthPercentage),
      m_vHeightPercentage(vHeightPercentage)
{
    SetXMLTag("GUILayouterPercentage");
    SetAssociatedObject(pkObject);
}

void CGUILayouterPercentage::SetLayoutParameters(float vXPosPercentage, float vYPosPercentage,
                                                 float vWidthPercentage, float vHeightPercentage)
{
    // The fractions are only stored: the object keeps its geometry until the next DoLayout.
    m_vXPosPercentage = vXPosPercentage;
    m_vYPosPercentage = vYPosPercentage;
    m_vWidthPercentage = vWidthPercentage;
    m_vHeightPercentage = vHeightPercentage;
}

void CGUILayouterPercentage::DoLayout(const eMovedEdges_t /*eMovedEdges*/)
{
    // The pass guard decides whether this call may lay out; when it is inactive, the object is
    // left unchanged.
    CLayoutPass kPass(*this);
    CGUIObject* pkObject = m_pkObject;
    if (!kPass.IsActive() || pkObject == nullptr || pkObject->GetParent() == nullptr)
    {
        return;
    }
    const CGUICompositeObject& rkParent = *pkObject->GetParent();
    const float vParentWidth = rkParent.GetWidth();
    const float vParentHeight = rkParent.GetHeight();
    // A setter may notify, and the party notified may delete the object or
    // its parent: the pass ends there (this layouter's deletion waits for
    // the pass).
    const CSafeGUIObjectPtr kObject(pkObject);
    // For example, 0.25 with a parent 400 wide sets the relative X to 100, while -1 leaves X as it
    // is. X and width scale by the parent's width, Y and height by its height.
    if (m_vXPosPercentage >= 0.0f)
    {
        ApplyFinite(*pkObject, &CGUIObject::SetRelXPos, m_vXPosPercentage * vParentWidth);
    }
    // Each later step first checks the safe pointer, because the setter before it may have deleted
    // the object.
    if (kObject.get() != nullptr && m_vYPosPercentage >= 0.0f)
    {
        ApplyFinite(*pkObject, &CGUIObject::SetRelYPos, m_vYPosPercentage * vParentHeight);
    }
    if (kObject.get() != nullptr && m_vWidthPercentage >= 0.0f)
    {
        ApplyFinite(*pkObject, &CGUIObject::SetWidth, m_vWidthPercentage * vParentWidth);
    }
    if (kObject.get() != nullptr && m_vHeightPercentage >= 0.0f)
    {
        ApplyFinite(*pkObject, &CGUIObject::SetHeight, m_vHeightPercentage * vParentHeight);
    }
    if (kObject.get() != nullptr)
    {
        // The area is invalidated once, after all the setters, and only while the object still
        // exists.
        pkObject->InvalidateArea();
    }
}

void CGUILayouterPercentage::ReadFromStream()
{
    // The version is read but not compared. Every stream has the same four floats, in the order X,
    // Y, width, height, which is the order WriteToStream writes them.
    ReadStreamingHeader(PERCENTAGE_CLASS_VERSION, 0);
    const float vX = ReadFiniteFloat(XMLTAG_XPERCENTAGE);
    const float vY = ReadFiniteFloat(XMLTAG_YPERCENTAGE);
    const float vWidth = ReadFiniteFloat(XMLTAG_WIDTHPERCENTAGE);
    const float vHeight = ReadFiniteFloat(XMLTAG_HEIGHTPERCENTAGE);
    SetLayoutParameters(vX, vY, vWidth, vHeight);
}

void CGUILayouterPercentage::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_LAYOUTERCLASSID, LAYOUTER_PERCENTAGE, PERCENTAGE_CLASS_VERSION);
    rkWriter.WriteFloat(m_vXPosPercentage, XMLTAG_XPERCENTAGE);
    rkWriter.WriteFloat(m_vYPosPercentage, XMLTAG_YPERCENTAGE);
    rkWriter.WriteFloat(m_vWidthPercentage, XMLTAG_WIDTHPERCENTAGE);
    rkWriter.WriteFloat(m_vHeightPercentage, XMLTAG_HEIGHTPERCENTAGE);
    WriteStreamingFooter(bWriteClassID);
}
