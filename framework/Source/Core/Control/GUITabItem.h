#ifndef GUI_TAB_ITEM_H
#define GUI_TAB_ITEM_H

#include "GUICompositeObject.h"
#include "GUILocalisationHandler.h"
#include "Zov_String.h"

/// A page of a tab container: a composite whose children are the page's
/// content and whose headline (a string or a text ID) becomes the label of
/// the page's tab button. The client area of the container holds the pages.
class CGUITabItem : public CGUICompositeObject
{
public:
    static constexpr unsigned int GUITABITEM_CLASS_VERSION = 2;
    static constexpr const char* XMLTAG_TABITEM = "GUITabItem";

    /// Headline "Headline".
    CGUITabItem();
    /// A page without parent (the client area takes it) with a headline string.
    CGUITabItem(const float& vX, const float& vY, const float& vWidth, const float& vHeight,
                const Zov_String& kHeadline, const ObjectHandle_t& eID);
    CGUITabItem(const CGUIRect& kRect, const Zov_String& kHeadline, const ObjectHandle_t& eID);
    /// The same with a localised headline.
    CGUITabItem(const float& vX, const float& vY, const float& vWidth, const float& vHeight,
                const TextResource_t& eHeadline, const ObjectHandle_t& eID);
    CGUITabItem(const CGUIRect& kRect, const TextResource_t& eHeadline, const ObjectHandle_t& eID);

    virtual ~CGUITabItem();

    /// An invalid text ID is logged and becomes DUMMY_TEXT; afterwards a
    /// page inside a client area lets it rebuild the tab buttons.
    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;

    /// The headline as a string (the text ID becomes TEXT_START_TAG). The
    /// buttons are not rebuilt.
    void SetText(const Zov_String& kText);
    /// The headline as a text ID (the string becomes empty). The buttons
    /// are not rebuilt.
    void SetText(const TextResource_t& eTextID);
    /// The headline: the string, or the localised text of the ID.
    Zov_String GetText() const;
    TextResource_t GetTextID() const { return m_eTextID; }

protected:
    Zov_String m_kText;
    TextResource_t m_eTextID;
};

#endif // GUI_TAB_ITEM_H
