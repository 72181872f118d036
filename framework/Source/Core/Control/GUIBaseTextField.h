#ifndef GUI_BASE_TEXT_FIELD_H
#define GUI_BASE_TEXT_FIELD_H

#include "GUIColorPropertyObserver.h"
#include "GUIObject.h"
#include "GUIText.h"

/// A control that shows one text object over a plain background colour
/// (colour slot 0; fully transparent draws no background). Not focussable.
/// It accepts values (SetValue, data pool) and shows them as text.
///
/// The field owns its text object (which may be missing) from creation,
/// SetLabel, SetText or reading until it is replaced or the field dies; the
/// field is the text's containing object.
class CGUIBaseTextField : public CGUIObject, public CGUIColorPropertyObserver
{
public:
    static constexpr int GUI_BASETEXTFIELD_ID = -13;
    static constexpr unsigned int BASETEXTFIELD_CLASS_VERSION = 5;
    static constexpr unsigned int BASETEXTFIELD_CLASS_MINVERSION = 2;
    static constexpr unsigned int INDEX_BACKGROUNDCOLOR = 0;
    static constexpr const char* XMLTAG_BASETEXTFIELD = "GUIBaseTextField";
    static constexpr const char* XMLTAG_BASETEXTFIELD_BACKGROUNDCOLOR = "BackgroundColor";

    /// For factories: no text, transparent background.
    CGUIBaseTextField();
    CGUIBaseTextField(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                      const float& vHeight, const Zov_String& kText, const bool& bMultiLine,
                      const unsigned int& uiBackgroundColor, const ObjectHandle_t& eID);
    CGUIBaseTextField(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Zov_String& kText,
                      const bool& bMultiLine, const unsigned int& uiBackgroundColor, const ObjectHandle_t& eID);
    CGUIBaseTextField(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                      const float& vHeight, const TextResource_t& eTextID, const bool& bMultiLine,
                      const unsigned int& uiBackgroundColor, const ObjectHandle_t& eID);
    CGUIBaseTextField(CGUICompositeObject* pkParent, const CGUIRect& kRect, const TextResource_t& eTextID,
                      const bool& bMultiLine, const unsigned int& uiBackgroundColor, const ObjectHandle_t& eID);
    /// Copies the object's fields, the background colour (fixed or bound)
    /// and a clone of the text, which gets the copy as containing object.
    CGUIBaseTextField(const CGUIBaseTextField& rkOther);
    CGUIBaseTextField& operator=(const CGUIBaseTextField& rkOther);

    virtual ~CGUIBaseTextField();

    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;
    /// The text area keeps its margin to the field's edges (never below 0).
    virtual void SetWidth(const float& vWidth) override;
    virtual void SetHeight(const float& vHeight) override;
    /// Fills the background when its alpha is not 0, then prints the text.
    virtual bool DoDraw() override;
    /// Shows the value as text, invalidates the field and hands the value
    /// to the data-pool connector's observers; true.
    virtual bool SetValue(const CGUIValue& kValue) override;
    using CGUIObject::SetValue;

    /// Not focussable; a new single-line or multi-line text at 0, 0.
    void Init(const Zov_String& kText, bool bMultiLine);
    /// The same with an ID text.
    void Init(const TextResource_t& eTextID, bool bMultiLine);
    /// Deletes the text.
    void DeInit();

    /// Sets the text's string; without a text a single-line text at 0, 0 is
    /// created for it.
    void SetLabel(const Zov_String& kText);
    /// Takes ownership of pkText (null removes the text); the old text is
    /// invalidated and deleted.
    void SetText(CGUIText* pkText);
    /// The text object, or null.
    CGUIText* GetText() const { return m_pkText; }

    unsigned int GetBackgroundColor() const { return GetColorValue(INDEX_BACKGROUNDCOLOR); }
    void SetBackgroundColor(const unsigned int& uiColor);
    void SetBackgroundColor(const GlobalProperty_t& eProperty);

protected:
    /// Reads the whole field part; the text read goes to rpkText (owned by
    /// the caller until it is taken over).
    void ReadBaseTextField(CGUIText*& rpkText);

    CGUIText* m_pkText;

private:
    void InitBackground(unsigned int uiColor);
};

#endif // GUI_BASE_TEXT_FIELD_H
