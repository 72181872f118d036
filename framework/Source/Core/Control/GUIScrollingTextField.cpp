/*
 * Builds a text field whose text object is replaced by a scrolling copy of itself, and forwards
 * the scrolling calls to that text. Init does the replacement for every constructor that made a
 * text. ReadFromStream keeps whatever text class the stream names. GetScrollingText is the one
 * check that the text really scrolls, and the forwarding methods do nothing when it returns null.
 * Streaming writes the field's own header around the plain text field data.
 */
#include "GUIScrollingTextField.h"

#include "GUIFactory.h"
#include "GUIStreamReader.h"

CGUIScrollingTextField::CGUIScrollingTextField() : CGUITextField()
{
    // When the base leaves no text, Init only sets the XML tag.
    Init(false, false, static_cast<int>(CGUIScrollingText::DEFAULT_ANIMATION_INTERVAL), 1);
}

CGUIScrollingTextField::CGUIScrollingTextField(CGUICompositeObject* pkParent, const float& vX, const float& vY,
                                               const float& vWidth, const float& vHeight, const Zov_String& kText,
                                               const bool& bMultiLine, const bool& bAnimationActive,
                                               const bool& bScrollVertical, const int& iAnimationTime,
                                               const int& iAnimationStepSize, const ImageResource_t& eBackgroundImg,
                                               const ObjectHandle_t& eID)
    : CGUITextField(pkParent, vX, vY, vWidth, vHeight, kText, bMultiLine, eBackgroundImg, eID)
{
    Init(bAnimationActive, bScrollVertical, iAnimationTime, iAnimationStepSize);
}

CGUIScrollingTextField::CGUIScrollingTextField(CGUICompositeObject* pkParent, const float& vX, const float& vY,
                                               const float& vWidth, const float& vHeight,
                                               const TextResource_t& eTextID, const bool& bMultiLine,
                                               const bool& bAnimationActive, const bool& bScrollVertical,
                                               const int& iAnimationTime, const int& iAnimationStepSize,
                                               const ImageResource_t& eBackgroundImg, const ObjectHandle_t& eID)
    : CGUITextField(pkParent, vX, vY, vWidth, vHeight, eTextID, bMultiLine, eBackgroundImg, eID)
{
    Init(bAnimationActive, bScrollVertical, iAnimationTime, iAnimationStepSize);
}

CGUIScrollingTextField::CGUIScrollingTextField(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                               const Zov_String& kText, const bool& bMultiLine,
                                               const bool& bAnimationActive, const bool& bScrollVertical,
                                               const int& iAnimationTime, const int& iAnimationStepSize,
                                               const ImageResource_t& eBackgroundImg, const ObjectHandle_t& eID)
    : CGUIScrollingTextField(pkParent, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), kText,
                             bMultiLine, bAnimationActive, bScrollVertical, iAnimationTime, iAnimationStepSize,
                             eBackgroundImg, eID)
{
}

CGUIScrollingTextField::CGUIScrollingTextField(CGUICompositeObject* pkParent, const CGUIRect& kRect,
                                               const TextResource_t& eTextID, const bool& bMultiLine,
                                               const bool& bAnimationActive, const bool& bScrollVertical,
                                               const int& iAnimationTime, const int& iAnimationStepSize,
                                               const ImageResource_t& eBackgroundImg, const ObjectHandle_t& eID)
    : CGUIScrollingTextField(pkParent, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), eTextID,
                             bMultiLine, bAnimationActive, bScrollVertical, iAnimationTime, iAnimationStepSize,
                             eBackgroundImg, eID)
{
}

CGUIScrollingTextField::CGUIScrollingTextField(const CGUIScrollingTextField& rkOther) : CGUITextField(rkOther)
{
    // Only the tag is set; the text comes through the base copy as it is, with no Init.
    SetXMLTag(XMLTAG_SCROLLINGTEXTFIELD);
}

CGUIScrollingTextField& CGUIScrollingTextField::operator=(const CGUIScrollingTextField& rkOther)
{
    CGUITextField::operator=(rkOther);
    return *this;
}

CGUIScrollingTextField::~CGUIScrollingTextField()
{
}

void CGUIScrollingTextField::Init(bool bAnimationActive, bool bScrollVertical, int iAnimationTime,
                                  int iAnimationStepSize)
{
    SetXMLTag(XMLTAG_SCROLLINGTEXTFIELD);
    // Without a text there is nothing to wrap, so the scrolling parameters are dropped.
    if (m_pkText == nullptr)
    {
        return;
    }
    // The scrolling text is built from the plain text and handed to the field by SetText. Its
    // condition stays SCROLL_MANUALLY, so only bAnimationActive decides whether it scrolls, and
    // later draws leave that as set.
    CGUIScrollingText* pkText = new CGUIScrollingText(*m_pkText);
    SetText(pkText);
    pkText->SetRotation(CGUICommonEnums::RO_0);
    pkText->SetScrollVertical(bScrollVertical);
    // A non-positive time becomes interval 0. Because the interval is set before activation, the
    // start is then refused even when bAnimationActive is true.
    pkText->SetAnimationInterval(iAnimationTime > 0 ? static_cast<unsigned int>(iAnimationTime) : 0u);
    pkText->SetAnimationStepSize(iAnimationStepSize);
    pkText->SetAnimationActive(bAnimationActive);
}

CGUIScrollingText* CGUIScrollingTextField::GetScrollingText() const
{
    // Null both when the field has no text and when its text is a plain text, such as one read
    // from a stream.
    return dynamic_cast<CGUIScrollingText*>(m_pkText);
}

void CGUIScrollingTextField::SetAnimationActive(bool bAnimationActive)
{
    if (CGUIScrollingText* pkText = GetScrollingText())
    {
        pkText->SetAnimationActive(bAnimationActive);
    }
}

bool CGUIScrollingTextField::GetAnimationActive() const
{
    const CGUIScrollingText* pkText = GetScrollingText();
    return pkText != nullptr && pkText->GetAnimationActive();
}

void CGUIScrollingTextField::SetScrollVertical(bool bScrollVertical)
{
    if (CGUIScrollingText* pkText = GetScrollingText())
    {
        pkText->SetScrollVertical(bScrollVertical);
    }
}

void CGUIScrollingTextField::ReadFromStream()
{
    ReadStreamingHeader(SCROLLINGTEXTFIELD_CLASS_VERSION, SCROLLINGTEXTFIELD_CLASS_MINVERSION);
    CGUITextField::ReadFromStream();
    if (m_pkText != nullptr)
    {
        // Rotation RO_0 is forced on whatever text was read, scrolling or plain.
        m_pkText->SetRotation(CGUICommonEnums::RO_0);
    }
}

void CGUIScrollingTextField::WriteToStream(bool bWriteClassID)
{
    // Writes the scrolling field class id in its own header and passes false, so the base writes
    // no second id.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_SCROLLING_TEXTFIELD,
                         SCROLLINGTEXTFIELD_CLASS_VERSION);
    CGUITextField::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}
