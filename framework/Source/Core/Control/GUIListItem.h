#ifndef GUI_LIST_ITEM_H
#define GUI_LIST_ITEM_H

#include "GUITextField.h"

class CGUIListBox;

/// One entry of a list box: a text field with a selected flag, a second
/// background colour shown while selected (colour slot 1), and an optional
/// icon for each state drawn at a fixed offset from the visible top-left
/// corner.
///
/// Items are children of their list box's container; the list box keeps
/// them in its item list. An item leaves that list when it is destroyed or
/// moved out of the container. Every icon other than DUMMY_IMAGE stands for
/// one request on the resource manager while the item holds it.
class CGUIListItem : public CGUITextField
{
public:
    static constexpr unsigned int GUILISTITEM_CLASS_VERSION = 3;
    static constexpr unsigned int GUILISTITEM_CLASS_MIN_VERSION = 0;
    static constexpr unsigned int INDEX_COLOR_SELECTED = 1;
    static constexpr const char* XMLTAG_LISTITEM = "GUIListItem";
    static constexpr const char* XMLTAG_SELECTED = "Selected";
    static constexpr const char* XMLTAG_SELECTEDCOLOR = "SelectedColor";
    static constexpr const char* XMLTAG_RELXPOSICON = "RelXPosIcon";
    static constexpr const char* XMLTAG_RELYPOSICON = "RelYPosIcon";
    static constexpr const char* XMLTAG_ICONSELECTED = "IconSelected";
    static constexpr const char* XMLTAG_ICONNORMAL = "IconNormal";

    /// For factories: no text, no icons.
    CGUIListItem();
    /// The text field without parent, then added to the list box (when
    /// given) and arranged there.
    CGUIListItem(CGUIListBox* pkParent, const float& vX, const float& vY, const float& vWidth, const float& vHeight,
                 const Zov_String& kText, const bool& bMultiLine, const float& vRelXPosIcon,
                 const float& vRelYPosIcon, const ImageResource_t& eBackgroundImg, const ObjectHandle_t& eID);
    CGUIListItem(CGUIListBox* pkParent, const CGUIRect& kRect, const Zov_String& kText, const bool& bMultiLine,
                 const float& vRelXPosIcon, const float& vRelYPosIcon, const ImageResource_t& eBackgroundImg,
                 const ObjectHandle_t& eID);
    CGUIListItem(CGUIListBox* pkParent, const float& vX, const float& vY, const float& vWidth, const float& vHeight,
                 const TextResource_t& eTextID, const bool& bMultiLine, const float& vRelXPosIcon,
                 const float& vRelYPosIcon, const ImageResource_t& eBackgroundImg, const ObjectHandle_t& eID);
    /// The text field's copy with the source's flag, colour, icons and
    /// offsets; the copy belongs to no list.
    CGUIListItem(const CGUIListItem& rkOther);
    CGUIListItem& operator=(const CGUIListItem& rkOther);

    /// Leaves its list box's item list, then frees the icons.
    virtual ~CGUIListItem();

    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;
    /// Only a list box (or its container) takes an item: the item is added
    /// to that list box; other parents are refused, without a grandparent
    /// with a warning.
    virtual void SetParent(CGUICompositeObject* pkParent) override;
    /// The text field drawn over the selected colour while selected, then
    /// the icon of the state.
    virtual bool DoDraw() override;

    /// The flag, the selected colour (fixed or bound), the icons and their offsets.
    void CopyAttributes(const CGUIListItem& rkOther);

    /// Invalidates only on a change.
    void SetSelected(const bool& bSelected);
    bool IsSelected() const { return m_bSelected; }
    void SetSelectedColor(const unsigned int& uiSelectedColor);
    void SetSelectedColor(const GlobalProperty_t& eSelectedColor);
    unsigned int GetSelectedColor() const { return GetColorValue(INDEX_COLOR_SELECTED); }
    void SetIconPos(const float& vRelXPosIcon, const float& vRelYPosIcon);
    void GetIconPos(float& rvRelXPosIcon, float& rvRelYPosIcon) const;
    /// Requests the new icons and frees the old ones.
    void SetIconImages(const ImageResource_t& eIconNormal, const ImageResource_t& eIconSelected);
    void GetIconImages(ImageResource_t& reIconNormal, ImageResource_t& reIconSelected) const;

protected:
    void Init(CGUIListBox* pkParent, const float& vRelXPosIcon, const float& vRelYPosIcon);
    /// Frees both icons.
    void DeInit();

private:
    friend class CGUIListBox;

    bool m_bSelected;
    ImageResource_t m_eIconNormal;
    ImageResource_t m_eIconSelected;
    float m_vRelXPosIcon;
    float m_vRelYPosIcon;
    /// The list box whose item list holds this item, or null; kept by that
    /// list box, so that a destroyed item never stays listed, wherever it
    /// was moved before.
    CGUIListBox* m_pkListBox;
};

#endif // GUI_LIST_ITEM_H
