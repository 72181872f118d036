/*
 * Keeps a tab page's headline in one of two forms, a literal string or a localisation text ID,
 * with TEXT_START_TAG as the ID marking the string form. The two SetText overloads clear the form
 * not in use, so GetText and WriteToStream never see both. ReadFromStream reads the composite part
 * first and then the headline in a layout chosen by the stream version. It replaces an ID the
 * localisation handler does not know, and finally calls Refresh on a parent client area.
 * WriteToStream writes the same order back at the current version.
 */
#include "GUITabItem.h"

#include "GUIComponentManager.h"
#include "GUIFactory.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITabClientArea.h"
#include "GUITrace.h"

namespace
{
// Element names of the headline; version 2 streams hold the ID first and the string only for the
// literal form, older ones the string first.
const char* const cpcTextID = "TextID";
const char* const cpcText = "Text";
} // namespace

// TEXT_START_TAG as the ID marks m_kText as the headline, which GetText and WriteToStream test.
CGUITabItem::CGUITabItem() : CGUICompositeObject(), m_kText("Headline"), m_eTextID(TEXT_START_TAG)
{
    SetXMLTag(XMLTAG_TABITEM);
}

CGUITabItem::CGUITabItem(const float& vX, const float& vY, const float& vWidth, const float& vHeight,
                         const Zov_String& kHeadline, const ObjectHandle_t& eID)
    : CGUICompositeObject(nullptr, vX, vY, vWidth, vHeight, eID), m_kText(kHeadline), m_eTextID(TEXT_START_TAG)
{
    SetXMLTag(XMLTAG_TABITEM);
}

CGUITabItem::CGUITabItem(const CGUIRect& kRect, const Zov_String& kHeadline, const ObjectHandle_t& eID)
    : CGUITabItem(kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), kHeadline, eID)
{
}

// Only the ID is used; the string stays empty and is never written.
CGUITabItem::CGUITabItem(const float& vX, const float& vY, const float& vWidth, const float& vHeight,
                         const TextResource_t& eHeadline, const ObjectHandle_t& eID)
    : CGUICompositeObject(nullptr, vX, vY, vWidth, vHeight, eID), m_kText(), m_eTextID(eHeadline)
{
    SetXMLTag(XMLTAG_TABITEM);
}

CGUITabItem::CGUITabItem(const CGUIRect& kRect, const TextResource_t& eHeadline, const ObjectHandle_t& eID)
    : CGUITabItem(kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), eHeadline, eID)
{
}

CGUITabItem::~CGUITabItem()
{
}

void CGUITabItem::SetText(const Zov_String& kText)
{
    m_kText = kText;
    m_eTextID = TEXT_START_TAG;
}

void CGUITabItem::SetText(const TextResource_t& eTextID)
{
    m_kText = Zov_String();
    m_eTextID = eTextID;
}

Zov_String CGUITabItem::GetText() const
{
    if (m_eTextID == TEXT_START_TAG)
    {
        return m_kText;
    }
    // Nothing is cached in the page: each call copies the handler's current text for the ID.
    return *CGUIComponentManager::GetInstance().GetLocalisationHandler().GetText(m_eTextID);
}

void CGUITabItem::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The returned version chooses the headline layout read below; 0 is the oldest version
    // accepted.
    const unsigned int uiVersion = ReadStreamingHeader(GUITABITEM_CLASS_VERSION, 0);
    // The composite's part precedes the page's block, the same order WriteToStream uses.
    CGUICompositeObject::ReadFromStream();
    rkReader.DeleteCommentTag(XMLTAG_TABITEM);
    Zov_String kText;
    TextResource_t eTextID = TEXT_START_TAG;
    if (uiVersion >= 2)
    {
        eTextID = rkReader.ReadTextID(cpcTextID);
        if (eTextID == TEXT_START_TAG)
        {
            kText = rkReader.ReadString(cpcText);
        }
    }
    else
    {
        // Older streams hold both elements, the string first, whatever form the headline had.
        kText = rkReader.ReadString(cpcText);
        eTextID = rkReader.ReadTextID(cpcTextID);
        // These versions wrote 0 beside a headline string.
        if (!kText.IsEmpty() && eTextID == DUMMY_TEXT)
        {
            eTextID = TEXT_START_TAG;
        }
    }
    rkReader.DeleteCommentTag(Zov_String("/") + XMLTAG_TABITEM);
    // TEXT_START_TAG and DUMMY_TEXT pass unchecked; any other ID the handler does not know is
    // logged and becomes DUMMY_TEXT.
    if (eTextID != TEXT_START_TAG && eTextID != DUMMY_TEXT &&
        !CGUIComponentManager::GetInstance().GetLocalisationHandler().IsValidID(eTextID))
    {
        GUILOG(GUI_TRACE_ERROR, Zov_String("CGUITabItem::ReadFromStream: Encountered invalid text ID ") +
                                    Zov_String(static_cast<int>(eTextID)) + ".\n");
        eTextID = DUMMY_TEXT;
    }
    // Going through SetText clears the form not chosen.
    if (eTextID == TEXT_START_TAG)
    {
        SetText(kText);
    }
    else
    {
        SetText(eTextID);
    }
    // The parent is cast at run time; a page with no parent, or with another kind of parent, is
    // left as it is.
    if (CGUITabClientArea* pkClientArea = dynamic_cast<CGUITabClientArea*>(GetParent()))
    {
        pkClientArea->Refresh();
    }
}

void CGUITabItem::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_TABITEM, GUITABITEM_CLASS_VERSION);
    CGUICompositeObject::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_TABITEM);
    // The string follows only for the literal form, which is what the version 2 reader expects.
    rkWriter.WriteTextID(m_eTextID, cpcTextID);
    if (m_eTextID == TEXT_START_TAG)
    {
        rkWriter.WriteString(m_kText, cpcText);
    }
    rkWriter.WriteCommentTag(Zov_String("/") + XMLTAG_TABITEM);
    WriteStreamingFooter(bWriteClassID);
}
