#ifndef GUI_TAB_CONTAINER_H
#define GUI_TAB_CONTAINER_H

#include "GUICommonEnums.h"
#include "GUICompositeObject.h"
#include "GUINinePatch.h"
#include "GUIStandardIDs.h"
#include "GUIStreamingTypes.h"

class CGUIRadioButtonGroup;
class CGUITabClientArea;
class CGUITabItem;

/// Shows one of several pages (CGUITabItem) at a time and a row or column of
/// tab buttons to switch between them. The container has exactly two
/// sub-objects: the button box (a radio button group with the XML tag
/// "GUITabButtonBox", one image radio button per page) and the client area
/// (which holds the pages). The buttons are generated from the container's
/// settings and the pages' headlines; a click on one shows its page
/// (through a CGUITabItemBehaviour on the button) and makes it the current
/// tab, which later rebuilds keep.
///
/// The ten button images are settings handed to the buttons, which hold the
/// image requests. Other children added to the container go to the client
/// area, which accepts only pages. Not copyable. GUI thread only.
class CGUITabContainer : public CGUICompositeObject
{
public:
    static constexpr unsigned int GUITABCONTAINER_CLASS_VERSION = 2;
    static constexpr const char* XMLTAG_TABCONTAINER = "GUITabContainer";
    static constexpr const char* XMLTAG_TABBUTTONBOX = "GUITabButtonBox";

    CGUITabContainer();
    CGUITabContainer(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                     const float& vHeight, const ObjectHandle_t& eID);
    CGUITabContainer(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID);

    virtual ~CGUITabContainer();
    /// Init's counterpart, with nothing to release: the sub-objects and the
    /// pages are children, which go with the composite.
    void DeInit();

    /// Reads the sub-objects and the settings, then rebuilds the buttons.
    virtual void ReadFromStream() override;
    /// The buttons' generated behaviours are left out (they are not part of
    /// the file); the buttons keep them.
    virtual void WriteToStream(bool bWriteClassID) override;
    /// A changed size lays out the sub-objects and rebuilds the buttons.
    virtual void SetWidth(const float& vWidth) override;
    virtual void SetHeight(const float& vHeight) override;
    /// The sub-objects go into the container; anything else into the client
    /// area (CGUIIllegalChildException for what is not a page).
    virtual bool AddObject(CGUIObject* pkObject) override;
    /// A sub-object leaves its member; for a page of the client area, the
    /// page's button leaves the button box and is deleted (the page stays).
    virtual void RemoveObject(CGUIObject* pkObject) override;
    /// Adds the page to the client area (made anew when it is missing);
    /// false for null.
    virtual bool AddObject(CGUITabItem* pkTabItem);

    /// Shows page uiIndex and hides the others, when there is such a page;
    /// the buttons' selection stays.
    void SetCurrentTabIndex(const unsigned int& uiIndex);
    unsigned int GetCurrentTabIndex() const { return m_uiActiveTabIndex; }
    unsigned int GetNumberOfTabs() const { return m_uiNumberOfTabs; }
    CGUITabClientArea* GetClientArea() const { return m_pkClientArea; }
    CGUIRadioButtonGroup* GetButtonBox() const { return m_pkButtonBox; }
    CGUINinePatch& GetNinePatch() { return m_kNinePatch; }

    // Settings of the buttons; each setter rebuilds them.
    void SetButtonPosition(const CGUICommonEnums::Alignment_t& eTabButtonPosition);
    CGUICommonEnums::Alignment_t GetButtonPosition() const { return m_eTabButtonAlignment; }
    void SetButtonSize(const float& vWidth, const float& vHeight);
    void GetButtonSize(float& rvWidth, float& rvHeight) const;
    /// The limits of automatic sizing.
    void SetButtonMaxSize(const float& vWidth, const float& vHeight);
    void GetButtonMaxSize(float& rvWidth, float& rvHeight) const;
    /// Divides the box's length among the buttons (at most the maximum size).
    void SetButtonAutoSize(const bool& bButtonAutoSize);
    bool GetButtonAutoSize() const { return m_bAutoSizeButtons; }
    void SetCenterButtons(const bool& bCenterButtons);
    bool GetCenterButtons() const { return m_bCenterButtons; }
    void SetButtonImages(const ImageResource_t& eImageNotSelectedStandard,
                         const ImageResource_t& eImageNotSelectedHighlighted,
                         const ImageResource_t& eImageNotSelectedPressed,
                         const ImageResource_t& eImageNotSelectedFocussed,
                         const ImageResource_t& eImageNotSelectedGrayedOut, const ImageResource_t& eImageSelectedStandard,
                         const ImageResource_t& eImageSelectedHighlighted, const ImageResource_t& eImageSelectedPressed,
                         const ImageResource_t& eImageSelectedFocussed, const ImageResource_t& eImageSelectedGrayedOut);
    void GetButtonImages(ImageResource_t& reImageNotSelectedStandard, ImageResource_t& reImageNotSelectedHighlighted,
                         ImageResource_t& reImageNotSelectedPressed, ImageResource_t& reImageNotSelectedFocussed,
                         ImageResource_t& reImageNotSelectedGrayedOut, ImageResource_t& reImageSelectedStandard,
                         ImageResource_t& reImageSelectedHighlighted, ImageResource_t& reImageSelectedPressed,
                         ImageResource_t& reImageSelectedFocussed, ImageResource_t& reImageSelectedGrayedOut) const;
    void SetFontID(const FontResource_t& eFontID);
    FontResource_t GetFontID() const { return m_eFontID; }
    /// Each colour fixed (CT_COLOR) or bound to a global property (CT_PROPERTY).
    void SetButtonTextColor(const ColorValue_t& kColorStandard, const ColorValue_t& kColorHighlighted,
                            const ColorValue_t& kColorPressed, const ColorValue_t& kColorGrayedOut);
    void GetButtonTextColor(ColorValue_t& rkColorStandard, ColorValue_t& rkColorHighlighted,
                            ColorValue_t& rkColorPressed, ColorValue_t& rkColorGrayedOut) const;

    /// Matches the number of buttons to the pages, then rebuilds them.
    void RefreshButtons();
    /// Finds the sub-objects among the children by their XML tags, or
    /// creates the missing ones.
    void GetOrCreateSubObjects();
    /// Places the button box at its side and the client area beside it.
    void AdjustContainers();
    /// One button per page: deletes the surplus, adds the missing.
    void AdjustTabButtonCount();
    /// Sizes, places and dresses every page's button and shows the current page.
    void UpdateTabButtons();

private:
    CGUITabContainer(const CGUITabContainer&);
    CGUITabContainer& operator=(const CGUITabContainer&);

    /// The defaults, the XML tag, the sub-objects and their places.
    void Init();
    /// Takes child 0 as the button box and child 1 as the client area when
    /// they are of those classes (after reading).
    void AdoptStreamedSubObjects();
    /// Whether the buttons lie in a column (left or right) rather than a row.
    bool ButtonsInColumn() const;

    CGUICommonEnums::Alignment_t m_eTabButtonAlignment;
    unsigned int m_uiActiveTabIndex;
    float m_vButtonWidth;
    float m_vButtonHeight;
    float m_vMaxButtonWidth;
    float m_vMaxButtonHeight;
    bool m_bAutoSizeButtons;
    bool m_bCenterButtons;
    ImageResource_t m_eImageNotSelectedStandard;
    ImageResource_t m_eImageNotSelectedHighlighted;
    ImageResource_t m_eImageNotSelectedPressed;
    ImageResource_t m_eImageNotSelectedFocussed;
    ImageResource_t m_eImageNotSelectedGrayedOut;
    ImageResource_t m_eImageSelectedStandard;
    ImageResource_t m_eImageSelectedHighlighted;
    ImageResource_t m_eImageSelectedPressed;
    ImageResource_t m_eImageSelectedFocussed;
    ImageResource_t m_eImageSelectedGrayedOut;
    CGUINinePatch m_kNinePatch;
    FontResource_t m_eFontID;
    ColorValue_t m_kTextColorStandard;
    ColorValue_t m_kTextColorHighlighted;
    ColorValue_t m_kTextColorPressed;
    ColorValue_t m_kTextColorGrayedOut;
    CGUIRadioButtonGroup* m_pkButtonBox;
    CGUITabClientArea* m_pkClientArea;
    unsigned int m_uiNumberOfTabs;
    bool m_bInCreateSubObjects;
};

#endif // GUI_TAB_CONTAINER_H
