#ifndef GUI_BASE_MESSAGE_BOX_H
#define GUI_BASE_MESSAGE_BOX_H

#include "GUICompositeObject.h"
#include "GUIStandardIDs.h"

class CGUIBaseButton;
class CGUIBaseTextField;
class CGUIGeometryObject;

/// A small dialog built in code: a white panel with a centred multi-line
/// text and an "OK" button at the bottom. It can be dragged inside its
/// parent, keeps the focus while it exists (ClaimFocus) and closes itself
/// when its OK button is clicked. The modal form covers the whole parent
/// with a translucent dark layer and carries the panel in a container on it.
///
/// Streamed, it is a plain composite and the place of its OK button: the
/// box's child that holds the button (the box itself in the plain form) and
/// the button's index there, so that a box read back closes on the same
/// button as the box that was written. All pointers refer to children, which
/// the box owns like every composite.
class CGUIBaseMessageBox : public CGUICompositeObject
{
public:
    static constexpr unsigned int GUIBASEMESSAGEBOX_CLASS_VERSION = 3;
    static constexpr unsigned int GUIBASEMESSAGEBOX_CLASS_MIN_VERSION = 2;
    static constexpr unsigned int DIMMING_COLOR = 0x66222222u;
    static constexpr const char* XMLTAG_BASEMESSAGEBOX = "GUIBaseMessageBox";
    static constexpr const char* XMLTAG_OKBUTTONHOLDER = "OKButtonHolder";
    static constexpr const char* XMLTAG_OKBUTTON = "OKButton";

    /// For factories: a non-modal box laid out for 100 x 100.
    CGUIBaseMessageBox();
    CGUIBaseMessageBox(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                       const float& vHeight, const Zov_String& kText, const bool& bModal, const ObjectHandle_t& eID);
    virtual ~CGUIBaseMessageBox();

    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;
    /// A click whose pressed object is the OK button closes the box once the
    /// event is done (in the command phase of the same main-loop pass).
    /// Always true.
    virtual bool DoClick(const float& vAbsX, const float& vAbsY) override;
    /// Notes where the dragged part was grabbed; always true.
    virtual bool DoButtonDown(const float& vAbsX, const float& vAbsY) override;
    /// Moves the panel (modal) or the box inside the parent, never past its
    /// right or bottom edge nor above or left of 0, 0.
    virtual bool DoDrag(const float& vDeltaX, const float& vDeltaY, const float& vAbsX, const float& vAbsY) override;
    /// True: no object outside can take the focus while the box holds it.
    virtual bool ClaimFocus() override { return true; }

    /// Each does nothing when the child it needs is missing.
    void SetBackgroundColor(unsigned int uiColor);
    void SetTextFont(const FontResource_t& eFontID);
    void SetText(const Zov_String& kText);
    void SetButtonFont(const FontResource_t& eFontID);

    CGUIGeometryObject* GetBackground() const { return m_pkBackground; }
    CGUICompositeObject* GetContainer() const { return m_pkContainer; }
    CGUIBaseTextField* GetTextField() const { return m_pkMessageBoxText; }
    CGUIBaseButton* GetOKButton() const { return m_pkOKButton; }
    bool IsModal() const { return m_bModal; }
    /// Whether the OK button was clicked and the box waits to be deleted.
    bool IsClosing() const { return m_bClosing; }

protected:
    void Init(const float& vX, const float& vY, const float& vWidth, const float& vHeight, const bool& bModal);

private:
    /// The button at iIndex of the box's child iHolder (-1: of the box
    /// itself), null when there is none; rpkHolder receives the composite
    /// that holds it.
    CGUIBaseButton* ButtonAt(int iHolder, int iIndex, CGUICompositeObject*& rpkHolder);
    /// Where the OK button is, as ButtonAt takes it; -1, -1 without one.
    void OKButtonPlace(int& riHolder, int& riIndex) const;

    CGUIGeometryObject* m_pkBackground;
    CGUICompositeObject* m_pkContainer;
    CGUIBaseTextField* m_pkMessageBoxText;
    CGUIBaseButton* m_pkOKButton;
    bool m_bModal;
    float m_vDragPosX;
    float m_vDragPosY;
    bool m_bClosing;
};

#endif // GUI_BASE_MESSAGE_BOX_H
