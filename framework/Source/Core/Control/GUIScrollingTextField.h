#ifndef GUI_SCROLLING_TEXT_FIELD_H
#define GUI_SCROLLING_TEXT_FIELD_H

#include "GUIScrollingText.h"
#include "GUITextField.h"

/// A text field whose text is a scrolling text (a ticker in a field). A
/// field read from a stream keeps the text class the stream names: a
/// standard text read into it stays a standard text, and the field's
/// scrolling operations then do nothing.
class CGUIScrollingTextField : public CGUITextField
{
public:
    static constexpr int GUI_SCROLLING_TEXTFIELD_ID = -47;
    static constexpr unsigned int SCROLLINGTEXTFIELD_CLASS_VERSION = 4;
    static constexpr unsigned int SCROLLINGTEXTFIELD_CLASS_MINVERSION = 4;
    static constexpr const char* XMLTAG_SCROLLINGTEXTFIELD = "GUIScrollingTextField";

    /// For factories: no text (it comes from the stream).
    CGUIScrollingTextField();
    CGUIScrollingTextField(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                           const float& vHeight, const Zov_String& kText, const bool& bMultiLine,
                           const bool& bAnimationActive, const bool& bScrollVertical, const int& iAnimationTime,
                           const int& iAnimationStepSize, const ImageResource_t& eBackgroundImg,
                           const ObjectHandle_t& eID);
    CGUIScrollingTextField(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                           const float& vHeight, const TextResource_t& eTextID, const bool& bMultiLine,
                           const bool& bAnimationActive, const bool& bScrollVertical, const int& iAnimationTime,
                           const int& iAnimationStepSize, const ImageResource_t& eBackgroundImg,
                           const ObjectHandle_t& eID);
    CGUIScrollingTextField(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Zov_String& kText,
                           const bool& bMultiLine, const bool& bAnimationActive, const bool& bScrollVertical,
                           const int& iAnimationTime, const int& iAnimationStepSize,
                           const ImageResource_t& eBackgroundImg, const ObjectHandle_t& eID);
    CGUIScrollingTextField(CGUICompositeObject* pkParent, const CGUIRect& kRect, const TextResource_t& eTextID,
                           const bool& bMultiLine, const bool& bAnimationActive, const bool& bScrollVertical,
                           const int& iAnimationTime, const int& iAnimationStepSize,
                           const ImageResource_t& eBackgroundImg, const ObjectHandle_t& eID);
    /// A copy with a resting copy of the text.
    CGUIScrollingTextField(const CGUIScrollingTextField& rkOther);
    CGUIScrollingTextField& operator=(const CGUIScrollingTextField& rkOther);
    /// Deletes the text, which ends its scrolling.
    virtual ~CGUIScrollingTextField();

    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;

    /// Starts or stops the text's scrolling (its SetAnimationActive).
    void SetAnimationActive(bool bAnimationActive);
    /// Whether the text scrolls.
    bool GetAnimationActive() const;
    void SetScrollVertical(bool bScrollVertical);
    /// The text when it is a scrolling text, else null.
    CGUIScrollingText* GetScrollingText() const;

private:
    void Init(bool bAnimationActive, bool bScrollVertical, int iAnimationTime, int iAnimationStepSize);
};

#endif // GUI_SCROLLING_TEXT_FIELD_H
