// Shared pieces of the editable text tests: a text whose width list, lines
// and protected operations are reachable, on the text tests' fixture (the
// recording wrapper, the fixed-metric font of 8 x 12 pixels per character,
// a containing object at (10, 20) of 200 x 100).
#ifndef ONDRIVEL_TEST_EDITABLE_TEXT_SUPPORT_H
#define ONDRIVEL_TEST_EDITABLE_TEXT_SUPPORT_H

#include <string>
#include <vector>

#include "GUIEditableText.h"

#include "test_text_support.h"

namespace TestSupport
{

class CEditProbe : public CGUIEditableText
{
public:
    using CGUIEditableText::CGUIEditableText;
    using CGUIEditableText::AdaptText;
    using CGUIEditableText::GetPrintLineAbsXPos;
    using CGUIEditableText::GetVerStartAbsYPos;
    using CGUIEditableText::RemoveString;
    using CGUIEditableText::SetIndexOfWidthList;
    using CGUIEditableText::SetSelection;
    using CGUIEditableText::AdjustStr;
    using CGUIEditableText::AdjustWidths;
    using CGUIEditableText::Iterator;
    using CGUIEditableText::MoveCurrentWidthIndexToSafePos;
    /// Iterators on line uiLine and on the first entry of its run.
    Iterator LineIter(unsigned int uiLine) const
    {
        Iterator it = GetLines().GetBegin();
        for (unsigned int i = 0; i < uiLine && it.GetNode() != nullptr; ++i) ++it;
        return it;
    }
    WidthListIterator EntryIter(unsigned int uiIndex) const
    {
        WidthListIterator it = m_kAccumulatedWidth.GetBegin();
        for (unsigned int i = 0; i < uiIndex && it.GetNode() != nullptr; ++i) ++it;
        return it;
    }

    std::vector<float> Widths() const
    {
        std::vector<float> kValues;
        for (Zov_TIterator<float> it = m_kAccumulatedWidth.GetBegin(); it.GetNode() != nullptr; ++it)
        {
            kValues.push_back(*it);
        }
        return kValues;
    }
    /// The texts of the lines (empty for a single-line text).
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> kLines;
        for (Zov_TIterator<ExtendedString_t> it = GetLines().GetBegin(); it.GetNode() != nullptr; ++it)
        {
            kLines.push_back(ToStd(it->GetText()));
        }
        return kLines;
    }
    std::string Text() const { return ToStd(*GetText()); }
    std::string Password() const { return ToStd(*GetPassword()); }
    unsigned int Cursor() const { return m_kIndexOfWidthList.GetCursorIndex(); }
    unsigned int SelStart() const { return m_kSelStartIndexOfWidthList.GetCursorIndex(); }
    unsigned int SelEnd() const { return m_kSelEndIndexOfWidthList.GetCursorIndex(); }
    /// Whether each cursor's iterator stands on the entry of its index.
    bool CursorsSeated() const
    {
        const CursorIndex_t* apkCursors[3] = {&m_kIndexOfWidthList, &m_kSelStartIndexOfWidthList,
                                             &m_kSelEndIndexOfWidthList};
        for (const CursorIndex_t* pkCursor : apkCursors)
        {
            ListNode<float>* pkNode = m_kAccumulatedWidth.GetBegin().GetNode();
            for (unsigned int i = 0; i < pkCursor->GetCursorIndex() && pkNode != nullptr; ++i)
            {
                pkNode = pkNode->m_pkNext;
            }
            if (pkNode != pkCursor->GetCursorIter().GetNode())
            {
                return false;
            }
        }
        return true;
    }
};

/// A run of widths, for readable expectations.
inline std::vector<float> Widths(std::initializer_list<float> kValues)
{
    return std::vector<float>(kValues);
}

} // namespace TestSupport

#endif
