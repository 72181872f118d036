/*
 * Keeps the layout of an editable text in two parallel lists: for each cursor place, the width
 * accumulated from its line's start, and for each line, its text and width. Editing (Insert,
 * RemoveString, ClearText) first stores the new text, then patches both lists in place. It
 * measures only neighbouring character pairs for kerning, and falls back to RebuildLists when the
 * direction flips or the lists fall out of step. The cursor and the two selection ends each cache
 * an index plus a node of the width list; SyncCursors re-finds the nodes after every list change.
 * Right-to-left text is kept on one line and measured over its internal form by embedding levels,
 * which leaves turning points that cursor geometry and hit testing read. In password mode the real
 * text lives in a separate string and the stored text holds one mask character per inserted unit.
 */
#include "GUIEditableText.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "ArabicUTFConverter.h"
#include "GUIBidi.h"
#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIObject.h"
#include "GUIProperties.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITrace.h"
#include "GfxWrap.h"

namespace
{
// All measuring goes through this wrapper with whatever font is currently selected on it, which is
// why the measuring code calls SelectFont before calling Width.
CGfxWrap& Gfx()
{
    return CGUIComponentManager::GetInstance().GetGfxWrap();
}

/// The largest float: an extent of this size limits nothing.
constexpr float cvUnlimited = 3.40282347e38f;

// A space is the only break opportunity the wrapping knows: lines are cut just after the last
// space that still fits.
const unsigned short cusSpace = 0x20;

// Clamped head: a count at or beyond the length returns the whole text, and zero returns an empty
// string without calling SubString; e.g. Head("abc", 5) is "abc".
Zov_String Head(const Zov_String& kText, unsigned int uiCount)
{
    if (uiCount == 0)
    {
        return Zov_String("");
    }
    return uiCount >= kText.GetLength() ? kText : kText.SubString(0, uiCount);
}

// A start at or past the end gives an empty string, so callers can cut at the length without
// checking it first.
Zov_String Tail(const Zov_String& kText, unsigned int uiFrom)
{
    return uiFrom >= kText.GetLength() ? Zov_String("") : kText.SubString(uiFrom);
}

// Out of range, or without an internal UTF-16 buffer, the answer is 0, which never equals a space,
// so the space searches simply find nothing.
unsigned short UnitAt(const Zov_String& kText, unsigned int uiIndex)
{
    const unsigned short* pusUnits = kText.GetInternalUTF16();
    return (pusUnits != nullptr && uiIndex < kText.GetLength()) ? pusUnits[uiIndex] : 0;
}

// A one-unit substring, used to measure a character alone or paired with its neighbour for
// kerning.
Zov_String Unit(const Zov_String& kText, unsigned int uiIndex)
{
    return kText.SubString(uiIndex, 1);
}

// Used after an insertion to decide whether the line above may now take a head of the current
// line.
bool ContainsSpace(const Zov_String& kText)
{
    for (unsigned int i = 0; i < kText.GetLength(); ++i)
    {
        if (UnitAt(kText, i) == cusSpace)
        {
            return true;
        }
    }
    return false;
}

/// The position of the last space among the first uiEnd units; npos for none.
unsigned int LastSpaceBefore(const Zov_String& kText, unsigned int uiEnd)
{
    // Counting down from uiEnd makes the first hit the last space; e.g. for "ab cd ef" with uiEnd
    // 7, index 6 is checked first and 5 is returned.
    for (unsigned int i = uiEnd; i > 0; --i)
    {
        if (UnitAt(kText, i - 1) == cusSpace)
        {
            return i - 1;
        }
    }
    return Zov_String::npos;
}

/// Whether an embedding level runs right to left.
bool IsRtlLevel(int iLevel)
{
    // The direction comes from the level through EmbeddingDirection; only levels it maps to R
    // count as right to left.
    return EmbeddingDirection(iLevel) == GUIBidi::R;
}
} // namespace

// Declared with 1024: a resolver of another size makes this definition fail to compile.
int CGUIEditableText::ms_aiEmbeddingLevels[GUIBidi::BIDI_MAX_UNITS];

// --- CursorIndex_t ---------------------------------------------------------------------------

CGUIEditableText::CursorIndex_t& CGUIEditableText::CursorIndex_t::operator++()
{
    // Steps only while both the index and the node have a successor, so the two stay paired; at
    // the last place the cursor stays put rather than running off the list.
    if (m_pList != nullptr && m_uiCursorIndex + 1 < m_pList->GetQuantity() && m_kCursorIter.GetNode() != nullptr &&
        m_kCursorIter.GetNode()->m_pkNext != nullptr)
    {
        ++m_uiCursorIndex;
        ++m_kCursorIter;
    }
    return *this;
}

CGUIEditableText::CursorIndex_t& CGUIEditableText::CursorIndex_t::operator--()
{
    // Symmetric to the increment: at place 0 or at the first node nothing moves.
    if (m_uiCursorIndex > 0 && m_kCursorIter.GetNode() != nullptr && m_kCursorIter.GetNode()->m_pkPrevious != nullptr)
    {
        --m_uiCursorIndex;
        --m_kCursorIter;
    }
    return *this;
}

// Re-finds the node for an index after the list changed. The index is clamped to the last entry,
// e.g. 9 on a four-entry list seats at 3.
void CGUIEditableText::CursorIndex_t::Seat(unsigned int uiIndex)
{
    // An empty list leaves index 0 with an iterator that holds no node; every reader of the node
    // checks for null.
    if (m_pList == nullptr || m_pList->IsEmpty())
    {
        m_uiCursorIndex = 0;
        m_kCursorIter = WidthListIterator();
        return;
    }
    const unsigned int uiCount = m_pList->GetQuantity();
    const unsigned int uiTarget = uiIndex < uiCount ? uiIndex : uiCount - 1;
    ListNode<float>* pkNode = nullptr;
    // Walks from whichever end is nearer: a target in the first half from the front, the rest
    // backwards from the end, so at most half the list is walked.
    if (uiTarget < uiCount / 2)
    {
        pkNode = m_pList->GetBegin().GetNode();
        for (unsigned int i = 0; i < uiTarget && pkNode != nullptr; ++i)
        {
            pkNode = pkNode->m_pkNext;
        }
    }
    else
    {
        pkNode = m_pList->GetEnd().GetNode();
        for (unsigned int i = uiCount - 1; i > uiTarget && pkNode != nullptr; --i)
        {
            pkNode = pkNode->m_pkPrevious;
        }
    }
    m_uiCursorIndex = uiTarget;
    m_kCursorIter = WidthListIterator(pkNode);
}

// --- construction ------------------------------------------------------------------------------

CGUIEditableText::CGUIEditableText(const CGUIObject* pkParentObject, const Zov_String& kText, const float& vXPos,
                                   const float& vYPos, const float& vTextWidth, bool bWordWrap)
    : CGUIText(pkParentObject, kText, vXPos, vYPos, !bWordWrap)
{
    Init(vTextWidth);
}

CGUIEditableText::CGUIEditableText(const CGUIObject* pkParentObject, const Zov_String* pkText, const float& vXPos,
                                   const float& vYPos, const float& vTextWidth, bool bWordWrap)
    : CGUIText(pkParentObject, pkText, vXPos, vYPos, !bWordWrap)
{
    Init(vTextWidth);
}

CGUIEditableText::CGUIEditableText(const CGUIObject* pkParentObject, const TextResource_t& eTextID,
                                   const float& vXPos, const float& vYPos, const float& vTextWidth, bool bWordWrap)
    : CGUIText(pkParentObject, eTextID, vXPos, vYPos, !bWordWrap)
{
    Init(vTextWidth);
}

CGUIEditableText::CGUIEditableText(const CGUIEditableText& rkOther) : CGUIText(rkOther)
{
    AddColorProperty(INDEX_COLOR_SELECTION, false, rkOther.GetSelectionColor(), DUMMY_PROPERTY);
    m_kIndexOfWidthList.SetList(&m_kAccumulatedWidth);
    m_kSelStartIndexOfWidthList.SetList(&m_kAccumulatedWidth);
    m_kSelEndIndexOfWidthList.SetList(&m_kAccumulatedWidth);
    m_pkPassword = new Zov_String("");
    m_kPwdChar = Zov_String("*");
    m_bUseEllipsis = false;
    CopyAttributes(rkOther);
}

CGUIEditableText& CGUIEditableText::operator=(const CGUIEditableText& rkOther)
{
    if (this != &rkOther)
    {
        CGUIText::operator=(rkOther);
        CopyAttributes(rkOther);
    }
    return *this;
}

CGUIEditableText::~CGUIEditableText()
{
    delete m_pkPassword;
    m_pkPassword = nullptr;
    m_kAccumulatedWidth.RemoveAll();
    ResetTurningPoints();
}

CGUIText* CGUIEditableText::Clone() const
{
    return new CGUIEditableText(*this);
}

void CGUIEditableText::Init(const float& vTextWidth)
{
    m_eRotation = CGUICommonEnums::RO_0;
    m_kIndexOfWidthList.SetList(&m_kAccumulatedWidth);
    m_kSelStartIndexOfWidthList.SetList(&m_kAccumulatedWidth);
    m_kSelEndIndexOfWidthList.SetList(&m_kAccumulatedWidth);
    AddColorProperty(INDEX_COLOR_SELECTION, false,
                     CGUIComponentManager::GetInstance().GetProperties().GetGlobalColorProperty(
                         GUI_PROP_DEFAULT_HIGHLIGHT_COLOR),
                     DUMMY_PROPERTY);
    m_vCursorWidth = 1.0f;
    m_bPasswordMode = false;
    m_bUseEllipsis = false;
    m_bCursorVisible = false;
    m_pkPassword = new Zov_String("");
    m_kPwdChar = Zov_String("*");
    SetXMLTag(XMLTAG_EDITABLETEXT);
    if (!m_bSingleLine)
    {
        SetTextWidth(vTextWidth);
    }
    RebuildLists();
    if (m_bSingleLine)
    {
        SetTextHeight(m_vLineHeight);
    }
}

void CGUIEditableText::CopyAttributes(const CGUIEditableText& rkSource)
{
    if (&rkSource != this)
    {
        m_kAccumulatedWidth = rkSource.m_kAccumulatedWidth;
        m_kListStringsExtended = rkSource.m_kListStringsExtended;
    }
    m_kIndexOfWidthList.Seat(0);
    m_kSelStartIndexOfWidthList.Seat(0);
    m_kSelEndIndexOfWidthList.Seat(0);
    SetIndexOfWidthList(rkSource.m_kIndexOfWidthList.GetCursorIndex());
    SetSelection(rkSource.m_kSelStartIndexOfWidthList.GetCursorIndex(),
                 rkSource.m_kSelEndIndexOfWidthList.GetCursorIndex());
    m_kPwdChar = rkSource.m_kPwdChar;
    if (rkSource.m_pkPassword != nullptr)
    {
        if (m_pkPassword == nullptr)
        {
            m_pkPassword = new Zov_String("");
        }
        *m_pkPassword = *rkSource.m_pkPassword;
    }
    m_bCursorVisible = rkSource.m_bCursorVisible;
    m_bPasswordMode = rkSource.m_bPasswordMode;
    m_vCursorWidth = rkSource.m_vCursorWidth;
    m_vLineHeight = rkSource.m_vLineHeight;
    m_vTextWidth = rkSource.m_vTextWidth;
    m_vTextHeight = rkSource.m_vTextHeight;
    m_bUseEllipsis = false;
    SetColorProperty(INDEX_COLOR_SELECTION, rkSource.GetSelectionColor());
    m_bAdaptText = false;
}

// --- small helpers ------------------------------------------------------------------------------

Zov_String CGUIEditableText::WorkText() const
{
    const Zov_String& kStored = *GetText();
    return IsRightToLeft() ? ArabicUTFConverter::GetInternTextData(kStored, false) : kStored;
}

unsigned int CGUIEditableText::TextLength() const
{
    const Zov_String& kStored = *GetText();
    if (!IsRightToLeft())
    {
        return kStored.GetLength();
    }
    unsigned int uiLength = 0;
    ArabicUTFConverter::GetTextInUTF16(kStored, uiLength);
    return uiLength;
}

ListNode<float>* CGUIEditableText::EntryNode(unsigned int uiIndex) const
{
    const unsigned int uiCount = m_kAccumulatedWidth.GetQuantity();
    // Out-of-range indices give nullptr; callers such as EntryValue turn that into 0.
    if (uiIndex >= uiCount)
    {
        return nullptr;
    }
    ListNode<float>* pkNode = nullptr;
    // Same nearer-end walk as Seat, without clamping.
    if (uiIndex < uiCount / 2)
    {
        pkNode = m_kAccumulatedWidth.GetBegin().GetNode();
        for (unsigned int i = 0; i < uiIndex && pkNode != nullptr; ++i)
        {
            pkNode = pkNode->m_pkNext;
        }
    }
    else
    {
        pkNode = m_kAccumulatedWidth.GetEnd().GetNode();
        for (unsigned int i = uiCount - 1; i > uiIndex && pkNode != nullptr; --i)
        {
            pkNode = pkNode->m_pkPrevious;
        }
    }
    return pkNode;
}

float CGUIEditableText::EntryValue(unsigned int uiIndex) const
{
    const ListNode<float>* pkNode = EntryNode(uiIndex);
    // A missing entry reads as 0 width.
    return pkNode != nullptr ? pkNode->m_tValue : 0.0f;
}

ListNode<CGUIText::ExtendedString_t>* CGUIEditableText::LineNode(unsigned int uiLine) const
{
    // Lines are walked from the first; an index past the last line gives nullptr and LineLength
    // then gives 0.
    ListNode<ExtendedString_t>* pkNode = m_kListStringsExtended.GetBegin().GetNode();
    for (unsigned int i = 0; i < uiLine && pkNode != nullptr; ++i)
    {
        pkNode = pkNode->m_pkNext;
    }
    return pkNode;
}

unsigned int CGUIEditableText::LineLength(unsigned int uiLine) const
{
    const ListNode<ExtendedString_t>* pkNode = LineNode(uiLine);
    return pkNode != nullptr ? pkNode->m_tValue.m_kStrText.GetLength() : 0;
}

unsigned int CGUIEditableText::LineStart(unsigned int uiLine) const
{
    unsigned int uiStart = 0;
    const ListNode<ExtendedString_t>* pkNode = m_kListStringsExtended.GetBegin().GetNode();
    for (unsigned int i = 0; i < uiLine && pkNode != nullptr; ++i, pkNode = pkNode->m_pkNext)
    {
        uiStart += pkNode->m_tValue.m_kStrText.GetLength() + 1;
    }
    return uiStart;
}

void CGUIEditableText::ShiftEntries(ListNode<float>* pkFrom, unsigned int uiCount, float vDelta)
{
    // Adds the delta to at most uiCount entries from pkFrom on, stopping at the list's end; a null
    // start changes nothing.
    for (unsigned int i = 0; i < uiCount && pkFrom != nullptr; ++i, pkFrom = pkFrom->m_pkNext)
    {
        pkFrom->m_tValue += vDelta;
    }
}

void CGUIEditableText::RemoveEntriesAfter(unsigned int uiIndex, unsigned int uiCount)
{
    // Keeps the entry at uiIndex itself and removes up to uiCount of its successors; e.g. index 2
    // with count 3 removes entries 3, 4 and 5.
    ListNode<float>* pkNode = EntryNode(uiIndex);
    for (unsigned int i = 0; i < uiCount && pkNode != nullptr && pkNode->m_pkNext != nullptr; ++i)
    {
        m_kAccumulatedWidth.Remove(pkNode->m_pkNext);
    }
}

float CGUIEditableText::Width(const Zov_String& kText)
{
    // The empty string is answered without a call to the graphics wrapper.
    if (kText.IsEmpty())
    {
        return 0.0f;
    }
    float w = 0.0f;
    float h = 0.0f;
    Gfx().RequiredSpace(&kText, w, h);
    return w;
}

float CGUIEditableText::SpaceHeight() const
{
    // The line height is derived from the height of a single space in this text's font, not from
    // any character of the text.
    SelectFont();
    float w = 0.0f;
    float h = 0.0f;
    Gfx().RequiredSpace(&ms_ckSingleSpace, w, h);
    return h;
}

void CGUIEditableText::SyncCursors()
{
    // Each cursor caches a list node; after nodes were added or removed this finds the node again
    // for the same index, clamped to the new last entry.
    m_kIndexOfWidthList.Seat(m_kIndexOfWidthList.GetCursorIndex());
    m_kSelStartIndexOfWidthList.Seat(m_kSelStartIndexOfWidthList.GetCursorIndex());
    m_kSelEndIndexOfWidthList.Seat(m_kSelEndIndexOfWidthList.GetCursorIndex());
}

bool CGUIEditableText::StoreText(const Zov_String& kText)
{
    // Returns whether storing the text changed the base class's bidi flag; callers then rebuild
    // the lists as a whole, since incremental measuring keeps one direction.
    const bool bWasRightToLeft = m_bTextIsBiDi;
    CGUIText::SetTextString(kText);
    return bWasRightToLeft != m_bTextIsBiDi;
}

void CGUIEditableText::EnsureMinimumTextWidth()
{
    // The text area is never narrower than the containing object, so clicks and drawing cover the
    // whole control even for a short text.
    if (m_pkParentObject != nullptr && m_pkParentObject->GetWidth() > m_vTextWidth)
    {
        m_vTextWidth = m_pkParentObject->GetWidth();
    }
}

// --- layout -----------------------------------------------------------------------------------------

void CGUIEditableText::AdaptText()
{
    // Nothing is laid out again unless the base class reports the layout as stale.
    if (!IsLayoutStale())
    {
        return;
    }
    if (m_bSingleLine)
    {
        CGUIText::AdaptText();
        if (!m_kListStringsExtended.IsEmpty())
        {
            // Never shortened nor broken: the area follows the text.
            m_kListStringsExtended.RemoveAll();
            // The single line takes its unshortened required size from the base's measurement.
            m_vRequiredTextWidth = m_vRequiredOrgTextWidth;
            m_vRequiredTextHeight = m_vRequiredOrgTextHeight;
        }
        return;
    }
    // The lines stay those the cursor places belong to; only their size
    // is taken again.
    m_bAdaptText = false;
    const float vSpaceHeight = SpaceHeight();
    m_vLineHeight = m_vLineSpacing * vSpaceHeight;
    float vWidest = 0.0f;
    for (Zov_TIterator<ExtendedString_t> it = m_kListStringsExtended.GetBegin(); it.GetNode() != nullptr; ++it)
    {
        vWidest = std::max(vWidest, it->m_vWidth);
        it->m_vHeight = m_vLineHeight;
    }
    const unsigned int uiLines = m_kListStringsExtended.GetQuantity();
    m_vRequiredTextWidth = vWidest;
    // The first line counts at the font's space height and each further line at the spaced line
    // height; e.g. three lines with space height 10 and spacing 1.5 give 10 + 2 * 15 = 40.
    m_vRequiredTextHeight = vSpaceHeight;
    if (uiLines >= 2)
    {
        m_vRequiredTextHeight += m_vLineHeight * static_cast<float>(uiLines - 1);
    }
}

void CGUIEditableText::CollectHyphenationMarks(Zov_String&, unsigned int)
{
}

// Discards both lists and all turning points and measures the whole text again; the editing
// methods fall back to this whenever incremental patching cannot follow a change.
void CGUIEditableText::RebuildLists()
{
    m_kAccumulatedWidth.RemoveAll();
    m_kListStringsExtended.RemoveAll();
    ResetTurningPoints();
    // Right-to-left text is never wrapped: the text is switched to a single line with a warning.
    if (!m_bSingleLine && IsRightToLeft())
    {
        GUILOG(GUI_TRACE_WARNING, "CGUIEditableText: right-to-left text is edited on a single line.\n");
        m_bSingleLine = true;
    }
    if (m_bSingleLine)
    {
        // An unlimited width lets the base layout neither wrap nor shorten the single line.
        SetTextWidth(cvUnlimited);
        AdaptText();
        if (HasTextString())
        {
            // Entry 0 is the place before the first character; the measuring then adds one entry
            // per character behind it.
            m_kAccumulatedWidth.AddAtEnd(0.0f);
            m_kIndexOfWidthList.Seat(0);
            if (IsRightToLeft())
            {
                ComputeBidiWidths(*GetText(), 0);
            }
            else
            {
                ComputeWidths(*GetText(), 0);
            }
        }
        else
        {
            // An empty single line is as wide as the cursor, widened to the containing object.
            m_vTextWidth = m_vCursorWidth;
            EnsureMinimumTextWidth();
        }
    }
    else if (HasTextString())
    {
        // Line by line, each prefix measured whole: the longest head that
        // fits (cut by the same rule as an edit), then the rest.
        const float W = m_vTextWidth;
        m_vLineHeight = m_vLineSpacing * SpaceHeight();
        SelectFont();
        const Zov_String kText(*GetText());
        const unsigned int uiLength = kText.GetLength();
        // Each pass measures growing heads of the rest until one exceeds W, then AdjustStr picks
        // the cut. E.g. rest "ab cd" with room for four characters: at m = 5 the width overflows,
        // the cut falls after the space at k = 3, the line is "ab " and the rest "cd".
        unsigned int uiPos = 0;
        std::vector<float> kEntries;
        // A do/while, so an empty text still gets one empty line with its single entry 0.
        do
        {
            const Zov_String kRest = Tail(kText, uiPos);
            const unsigned int uiRest = kRest.GetLength();
            // Each line's run of entries starts again at 0, and a line of k characters gets k + 1
            // entries, matching LineStart.
            kEntries.assign(1, 0.0f);
            unsigned int m = 0;
            while (m < uiRest)
            {
                ++m;
                kEntries.push_back(Width(Head(kRest, m)));
                if (kEntries.back() > W)
                {
                    break;
                }
            }
            unsigned int k = m;
            // Only an overflowing head is cut; when the whole rest fits, k is its full length and
            // the loop ends.
            if (m > 0 && kEntries.back() > W)
            {
                k = AdjustStr(kRest, kEntries.data(), m);
            }
            for (unsigned int i = 0; i <= k; ++i)
            {
                m_kAccumulatedWidth.AddAtEnd(kEntries[i]);
            }
            m_kListStringsExtended.AddAtEnd(ExtendedString_t(Head(kRest, k), kEntries[k], m_vLineHeight));
            uiPos += k;
        } while (uiPos < uiLength);
        // The height counts every line at the spaced line height.
        m_vTextHeight = m_vLineHeight * static_cast<float>(m_kListStringsExtended.GetQuantity());
        m_bAdaptText = true;
    }
    // The cursors still hold nodes of the discarded list; they are seated on the new one by index.
    SyncCursors();
}

unsigned int CGUIEditableText::AdjustStr(const Zov_String& kLine, const float* pvEntries, unsigned int uiLength) const
{
    // pvEntries holds uiLength + 1 accumulated widths, entry i being the width of the first i
    // characters, so entry f + 1 tells whether character f still fits.
    const float W = m_vTextWidth;
    // f: the characters that fit, up to the first that does not.
    unsigned int f = 0;
    while (f < uiLength && pvEntries[f + 1] <= W)
    {
        ++f;
    }
    if (f == 0)
    {
        f = 1; // a character wider than the line stays on it alone
    }
    // When everything fits, the whole line is kept and no space is searched for.
    if (f >= uiLength)
    {
        return uiLength;
    }
    // Cuts just after the last space among the fitting characters; e.g. "ab cd" with four fitting
    // characters cuts at 3. Without such a space the cut falls after the last fitting character.
    for (unsigned int s = f; s > 0; --s)
    {
        if (UnitAt(kLine, s - 1) == cusSpace)
        {
            return s;
        }
    }
    return f;
}

void CGUIEditableText::AdjustStr(Zov_String* pkResultStr, Zov_String* pkStrToAnalyse, Zov_String* pkRestStr,
                                 WidthListIterator& StartWidthIter)
{
    if (pkStrToAnalyse == nullptr)
    {
        return;
    }
    const Zov_String kLine(*pkStrToAnalyse); // the result may be the analysed string
    const unsigned int n = kLine.GetLength();
    std::vector<float> kEntries;
    // The entries are copied from the iterator's node on: one per place of the analysed line.
    ListNode<float>* pkNode = StartWidthIter.GetNode();
    for (unsigned int i = 0; i <= n && pkNode != nullptr; ++i, pkNode = pkNode->m_pkNext)
    {
        kEntries.push_back(pkNode->m_tValue);
    }
    // Entries missing at the list's end count as not fitting.
    kEntries.resize(n + 1, std::numeric_limits<float>::max());
    // An empty line is cut at 0, since AdjustStr would force one character onto it.
    const unsigned int k = n == 0 ? 0u : AdjustStr(kLine, kEntries.data(), n);
    // The iterator moves to the cut's entry, stopping at the list's last node if the list is
    // shorter.
    for (unsigned int i = 0; i < k && StartWidthIter.GetNode() != nullptr && StartWidthIter.GetNode()->m_pkNext; ++i)
    {
        ++StartWidthIter;
    }
    if (pkResultStr != nullptr)
    {
        *pkResultStr = Head(kLine, k);
    }
    if (pkRestStr != nullptr)
    {
        *pkRestStr = Tail(kLine, k);
    }
}

void CGUIEditableText::AdjustWidths(Iterator& StartStrIter, WidthListIterator& StartWidthIter,
                                    WidthListIterator& EndWidthIter)
{
    unsigned int uiLine = 0;
    ListNode<ExtendedString_t>* pkLine = m_kListStringsExtended.GetBegin().GetNode();
    // Finds the index of the line the string iterator stands on; an iterator outside the list
    // leaves everything unchanged.
    while (pkLine != nullptr && pkLine != StartStrIter.GetNode())
    {
        pkLine = pkLine->m_pkNext;
        ++uiLine;
    }
    if (pkLine == nullptr)
    {
        return;
    }
    AdjustWidths(uiLine);
    // The line may have been shortened by the wrapping, so its first and last entries are found
    // again afterwards.
    const unsigned int uiStart = LineStart(uiLine);
    StartWidthIter = WidthListIterator(EntryNode(uiStart));
    EndWidthIter = WidthListIterator(EntryNode(uiStart + LineLength(uiLine)));
}

unsigned int CGUIEditableText::MoveCurrentWidthIndexToSafePos(unsigned int uiCurrentWidthIndex,
                                                              unsigned int uiCursorPosAtCurrentLine, Iterator& StrIter)
{
    // Moves the cursor to a place that wrapping will not move, and returns how many characters lie
    // between that place and the original cursor; without a line nothing moves and the offset is
    // returned as it came.
    ListNode<ExtendedString_t>* pkLine = StrIter.GetNode();
    if (pkLine == nullptr)
    {
        return uiCursorPosAtCurrentLine;
    }
    unsigned int uiChar = uiCursorPosAtCurrentLine;
    unsigned int uiPlace = uiCurrentWidthIndex;
    // A place index larger than its character offset lies on a line after the first.
    if (pkLine->m_pkPrevious != nullptr && uiCurrentWidthIndex > uiChar)
    {
        // The end of the line above; before the word after its last space,
        // which the wrapping may pull down.
        const Zov_String& kAbove = pkLine->m_pkPrevious->m_tValue.m_kStrText;
        // The place just before the current line's first place is the end place of the line above.
        uiPlace = uiCurrentWidthIndex - uiChar - 1;
        const unsigned int uiSpace = LastSpaceBefore(kAbove, kAbove.GetLength());
        if (uiSpace != Zov_String::npos)
        {
            const unsigned int d = kAbove.GetLength() - uiSpace - 1;
            // Steps back over the d characters after the last space of the line above, and counts
            // them into the returned offset.
            uiPlace = uiPlace >= d ? uiPlace - d : 0u;
            uiChar += d;
        }
    }
    else
    {
        // The first line: just after its last space before the cursor.
        const Zov_String& kLine = pkLine->m_tValue.m_kStrText;
        // E.g. the first line "ab cd" with the cursor at 4: the last space is at 2, the new place
        // is 3 and the returned offset is 1.
        const unsigned int uiSpace = LastSpaceBefore(kLine, std::min(uiChar, kLine.GetLength()));
        if (uiSpace != Zov_String::npos)
        {
            uiPlace = uiSpace + 1;
            uiChar = uiChar - uiSpace - 1;
        }
        else
        {
            // Without a space before it, the cursor keeps its place and the offset is 0.
            uiChar = 0;
        }
    }
    // Seating the cursor also collapses the selection onto it.
    SetIndexOfWidthList(uiPlace);
    return uiChar;
}

void CGUIEditableText::JoinWithLineAbove(unsigned int uiLine)
{
    // Appends line uiLine to the line above. Its entries, which counted from 0, are shifted by the
    // width of the line above plus the kerning of the new pair, and its boundary entry 0 is
    // removed.
    ListNode<ExtendedString_t>* pkLine = LineNode(uiLine);
    if (uiLine == 0 || pkLine == nullptr)
    {
        return;
    }
    ListNode<ExtendedString_t>* pkAbove = pkLine->m_pkPrevious;
    const unsigned int uiStart = LineStart(uiLine);
    const unsigned int uiLength = pkLine->m_tValue.m_kStrText.GetLength();
    ListNode<float>* pkFirst = EntryNode(uiStart);
    // The line's first entry must follow the last entry of the line above, which holds that line's
    // width.
    if (pkAbove == nullptr || pkFirst == nullptr || pkFirst->m_pkPrevious == nullptr)
    {
        return;
    }
    const float vAboveWidth = pkFirst->m_pkPrevious->m_tValue;
    const Zov_String& kAbove = pkAbove->m_tValue.m_kStrText;
    const Zov_String& kBelow = pkLine->m_tValue.m_kStrText;
    // The neighbours now touch: their kerning joins the shift.
    float vShift = vAboveWidth;
    if (!kAbove.IsEmpty() && !kBelow.IsEmpty())
    {
        SelectFont();
        const Zov_String kLast = Unit(kAbove, kAbove.GetLength() - 1);
        const Zov_String kFirst = Unit(kBelow, 0);
        // The pair's width less both singles is their kerning. E.g. above "ab" of width 20, below
        // "cd" with entries 0, 10, 20, and kerning -1 give shifted entries 29 and 39.
        vShift += Width(kLast + kFirst) - Width(kLast) - Width(kFirst);
    }
    ShiftEntries(pkFirst->m_pkNext, uiLength, vShift);
    // The boundary entry goes after the shift: the merged line has one place fewer than the two
    // lines had.
    m_kAccumulatedWidth.Remove(pkFirst);
    pkAbove->m_tValue.m_kStrText = kAbove + kBelow;
    // The merged width is read from the new last entry of the line above.
    const ListNode<float>* pkLast = EntryNode(LineStart(uiLine - 1) + pkAbove->m_tValue.m_kStrText.GetLength());
    pkAbove->m_tValue.m_vWidth = pkLast != nullptr ? pkLast->m_tValue : 0.0f;
    m_kListStringsExtended.Remove(pkLine);
}

void CGUIEditableText::AdjustWidths(unsigned int uiLine)
{
    const float W = m_vTextWidth;
    // Only the lines from uiLine on are examined; lines before it keep their cut.
    unsigned int uiCurrent = uiLine;
    std::vector<float> kEntries;
    // Each pass cuts the current line; its rest becomes a new line when it
    // does not fit either, or goes in front of the next line, which then
    // may overflow in turn.
    for (;;)
    {
        ListNode<ExtendedString_t>* pkLine = LineNode(uiCurrent);
        if (pkLine == nullptr)
        {
            return;
        }
        const Zov_String kText = pkLine->m_tValue.m_kStrText;
        const unsigned int n = kText.GetLength();
        const unsigned int uiStart = LineStart(uiCurrent);
        ListNode<float>* pkNode = EntryNode(uiStart);
        kEntries.clear();
        for (unsigned int i = 0; i <= n && pkNode != nullptr; ++i, pkNode = pkNode->m_pkNext)
        {
            kEntries.push_back(pkNode->m_tValue);
        }
        if (kEntries.size() != n + 1)
        {
            return; // lists out of step: leave them rather than read past them
        }
        // The stored width is refreshed from the line's last entry even when no cut follows.
        pkLine->m_tValue.m_vWidth = kEntries[n];
        // A line of one character, or one that fits, ends the chain here.
        if (n <= 1 || kEntries[n] <= W)
        {
            return;
        }
        const unsigned int k = AdjustStr(kText, kEntries.data(), n);
        // A cut at 0 or at the full length would not shorten the line, so the chain ends.
        if (k == 0 || k >= n)
        {
            return;
        }
        const Zov_String kHead = Head(kText, k);
        const Zov_String kRest = Tail(kText, k);
        // The rest's first character loses its kerning with the cut one.
        SelectFont();
        const float vFirst = Width(Unit(kText, k));
        // The base is the cut entry plus the kerning the rest's first character had with the cut
        // one. E.g. entries 30 and 39 with a solo width of 10 give kerning -1 and base 29, so that
        // character's entry becomes 10.
        const float vBase = kEntries[k] + (kEntries[k + 1] - kEntries[k] - vFirst);
        pkLine->m_tValue.m_kStrText = kHead;
        pkLine->m_tValue.m_vWidth = kEntries[k];
        // The rest's entries follow the cut entry: rebase them and put the
        // line boundary (a new first entry 0) in front of them.
        ListNode<float>* pkCut = EntryNode(uiStart + k);
        // Subtracting the base makes the rest's entries count from its own start.
        ShiftEntries(pkCut->m_pkNext, n - k, -vBase);
        WidthListIterator kCutIter(pkCut);
        // The new entry 0 goes in front of the rest's entries as the new line's first place,
        // adding the one place a further line needs.
        m_kAccumulatedWidth.AddAfter(0.0f, kCutIter);
        const float vRestWidth = kEntries[n] - vBase;
        ListNode<ExtendedString_t>* pkNext = pkLine->m_pkNext;
        Zov_TIterator<ExtendedString_t> kLineIter(pkLine);
        m_kListStringsExtended.AddAfter(ExtendedString_t(kRest, vRestWidth, m_vLineHeight), kLineIter);
        // The next pass examines the new rest line, which may overflow in turn.
        ++uiCurrent;
        if (pkNext != nullptr && vRestWidth <= W)
        {
            // The rest fits: the next line takes it in front of its text.
            JoinWithLineAbove(uiCurrent + 1);
        }
    }
}

// --- measuring ------------------------------------------------------------------------------------------

void CGUIEditableText::ComputeWidths(const Zov_String& kAdjustedStr, unsigned int uiStart)
{
    // The entry at the insertion place must exist; an empty list or a place past its end changes
    // nothing.
    const unsigned int uiCount = m_kAccumulatedWidth.GetQuantity();
    if (uiCount == 0 || uiStart > uiCount - 1 || !HasTextString())
    {
        return;
    }
    SelectFont();
    // S is the entry at the insertion place; vStart is the old width up to it.
    ListNode<float>* S = EntryNode(uiStart);
    const float vStart = S->m_tValue;
    Zov_String L;
    Zov_String R;
    unsigned int c = uiStart;
    unsigned int l = 0;
    // A single line's stored text already holds the insertion, so the right part R begins with the
    // inserted characters.
    if (m_bSingleLine)
    {
        const Zov_String& kText = *GetText();
        L = Head(kText, uiStart);
        R = Tail(kText, uiStart);
    }
    else
    {
        // The height is set again at the end from the line count.
        m_vTextHeight = cvUnlimited;
        if (m_kListStringsExtended.IsEmpty())
        {
            // An empty multi-line list gets one empty line so that the splice has a line to go
            // into.
            m_kListStringsExtended.AddAtEnd(ExtendedString_t(Zov_String(""), 0.0f, m_vLineHeight));
        }
        const CursorPos_t kPos = GetCursorPositionFromIndex(uiStart);
        c = kPos.m_uiCharIndex;
        l = kPos.m_uiLineIndex;
        ListNode<ExtendedString_t>* pkLine = LineNode(l);
        if (pkLine == nullptr)
        {
            return;
        }
        L = Head(pkLine->m_tValue.m_kStrText, c);
        R = Tail(pkLine->m_tValue.m_kStrText, c);
        // Multi-line text is spliced into its line here, since the line texts are kept apart from
        // the stored text.
        pkLine->m_tValue.m_kStrText = L + kAdjustedStr + R;
    }

    // One entry per new place, directly after S: a single line counts its
    // text, a multi-line text what its line gained.
    unsigned int uiNew = kAdjustedStr.GetLength();
    if (m_bSingleLine)
    {
        // The count of missing entries for length + 1 places; e.g. seven characters with five
        // entries need three new ones.
        const unsigned int uiWanted = GetText()->GetLength() + 1;
        uiNew = uiWanted > uiCount ? uiWanted - uiCount : 0;
    }
    // The new entries are all 0, so their order among themselves does not matter; the loop below
    // fills them.
    WidthListIterator kIter(S);
    for (unsigned int i = 0; i < uiNew; ++i)
    {
        m_kAccumulatedWidth.AddAfter(0.0f, kIter);
    }

    // Each new character adds the width of the pair it forms with the one
    // before, less that one's own width: kerning between neighbours counts
    // without measuring the whole text.
    float T = Width(L);
    Zov_String kPrevious = L.IsEmpty() ? Zov_String("") : Unit(L, L.GetLength() - 1);
    float P = Width(kPrevious);
    ListNode<float>* pkEntry = S;
    const unsigned int uiInserted = std::min(uiNew, kAdjustedStr.GetLength());
    for (unsigned int i = 0; i < uiInserted; ++i)
    {
        pkEntry = pkEntry->m_pkNext;
        if (pkEntry == nullptr)
        {
            break;
        }
        const Zov_String kChar = Unit(kAdjustedStr, i);
        const float w = Width(kPrevious + kChar) - P;
        T += w;
        pkEntry->m_tValue = T;
        kPrevious = kChar;
        if (i + 1 < uiInserted)
        {
            P = Width(kChar);
        }
    }
    // D is how far the old right part moves: its entries were measured from vStart and now follow
    // T.
    float D = T - vStart;
    // A single line's R still begins with the inserted characters, which are stripped off to find
    // the old right part.
    const Zov_String kRight = m_bSingleLine ? Tail(R, uiInserted) : R;
    if (uiInserted > 0 && pkEntry != nullptr && pkEntry->m_pkNext != nullptr && !kRight.IsEmpty())
    {
        // The first character behind the insertion has a new neighbour:
        // its kerning changes with it.
        const Zov_String kNext = Unit(kRight, 0);
        // The old advance of the first right character: its entry, not yet shifted, minus vStart.
        const float vOld = pkEntry->m_pkNext->m_tValue - vStart;
        D += Width(kPrevious + kNext) - Width(kPrevious) - vOld;
    }
    if (pkEntry != nullptr)
    {
        const unsigned int uiRight = R.GetLength();
        // Only the old right part's entries are shifted; for a single line those are the ones
        // behind the inserted characters.
        ShiftEntries(pkEntry->m_pkNext, m_bSingleLine ? (uiRight > uiInserted ? uiRight - uiInserted : 0) : uiRight,
                     D);
    }

    if (m_bSingleLine)
    {
        // A single line is as wide as its last entry plus the cursor, so the cursor after the last
        // character still shows.
        m_vTextWidth = *m_kAccumulatedWidth.GetEnd() + m_vCursorWidth;
        EnsureMinimumTextWidth();
        return;
    }
    unsigned int uiCurrent = l;
    if (ContainsSpace(kAdjustedStr) && l > 0)
    {
        // A space may let the line above take a head of this line.
        JoinWithLineAbove(l);
        uiCurrent = l - 1;
    }
    // Rewrapping starts at the highest line the insertion can have changed.
    AdjustWidths(uiCurrent);
    // The height follows the line count after the rewrap.
    m_vTextHeight = m_vLineHeight * static_cast<float>(m_kListStringsExtended.GetQuantity());
    m_bAdaptText = true;
}

void CGUIEditableText::ComputeBidiWidths(const Zov_String&, unsigned int uiStart)
{
    const unsigned int uiCount = m_kAccumulatedWidth.GetQuantity();
    if (uiCount == 0 || uiStart > uiCount - 1 || !HasTextString())
    {
        return;
    }
    SelectFont();
    // The passed string is not used: every place is measured again over the internal form of the
    // whole stored text.
    const Zov_String Q = WorkText();
    const unsigned int n = Q.GetLength();
    // One entry per place of the internal form.
    if (n + 1 > uiCount)
    {
        // Missing entries are added after the start entry; their values are all written by the
        // walk below.
        WidthListIterator kIter(EntryNode(uiStart));
        for (unsigned int i = uiCount; i < n + 1; ++i)
        {
            m_kAccumulatedWidth.AddAfter(0.0f, kIter);
        }
    }
    else
    {
        float vDropped = 0.0f;
        // Surplus entries are dropped from the end; their values are recomputed anyway.
        while (m_kAccumulatedWidth.GetQuantity() > n + 1)
        {
            m_kAccumulatedWidth.RemoveEnd(vDropped);
        }
    }

    // The levels of the whole text: the resolver covers the first
    // BIDI_MAX_UNITS units; behind them a unit takes the direction of its
    // own class (a neutral that of the unit before it).
    // The levels live in buffers that every measuring reuses: the shared
    // array for the resolved units, and for a longer text a buffer that grows
    // to the longest text measured and is kept.
    const unsigned int uiResolved = static_cast<unsigned int>(GUIBidi::BIDI_MAX_UNITS);
    static std::vector<int> s_kLongLevels;
    int* kLevels = ms_aiEmbeddingLevels;
    if (n > uiResolved)
    {
        if (s_kLongLevels.size() < n)
        {
            s_kLongLevels.resize(n);
        }
        kLevels = s_kLongLevels.data();
    }
    // Levels are always resolved over the whole internal form into the chosen buffer.
    GetEmbeddingLevels(Q, kLevels);
    if (n > uiResolved)
    {
        GUILOG(GUI_TRACE_WARNING, Zov_String("CGUIEditableText: right-to-left text of ") + Zov_String(n) +
                                      " characters; directions after the first 1024 follow their characters.\n");
        for (unsigned int i = uiResolved; i < n; ++i)
        {
            const int iClass = GUIBidi::ClassFromChN(UnitAt(Q, i));
            if (iClass == GUIBidi::R || iClass == GUIBidi::AL)
            {
                kLevels[i] = 1;
            }
            else if (iClass == GUIBidi::L || iClass == GUIBidi::EN || iClass == GUIBidi::AN)
            {
                kLevels[i] = 2;
            }
            else
            {
                // A neutral at or behind the resolver's limit copies the level before it; that
                // index is at least the limit, so it is never negative.
                kLevels[i] = kLevels[i - 1];
            }
        }
    }

    // The walk fills the entries and records each left-to-right run as a field with its turning
    // points. E.g. with units 0 and 1 on right-to-left levels and 2 and 3 on left-to-right ones:
    // entries 1 and 2 get the widths of 1 and 2 units, entries 3 and 4 get those of 4 and 3 units,
    // and field {2, 4} is recorded.
    ResetTurningPoints();
    unsigned int r = ms_uiInvalidPivot;
    unsigned int l = ms_uiInvalidPivot;
    ListNode<float>* I = m_kAccumulatedWidth.GetBegin().GetNode();
    bool bWalking = I != nullptr;
    for (unsigned int i = 1; i <= n && bWalking; ++i)
    {
        if (IsRtlLevel(kLevels[i - 1]))
        {
            I = I->m_pkNext;
            if (I == nullptr)
            {
                bWalking = false;
                break;
            }
            const float w = Width(Head(Q, i));
            // A zero-width prefix leaves the entry's earlier value in place.
            if (w != 0.0f)
            {
                I->m_tValue = w;
            }
            // The last right-to-left unit before a left-to-right one becomes the run's start r.
            if (i < n && !IsRtlLevel(kLevels[i]))
            {
                r = i;
            }
        }
        else
        {
            if (i == 1)
            {
                // A text that starts left to right has its run start at place 0.
                r = 0;
            }
            if (r == ms_uiInvalidPivot)
            {
                r = i - 1;
            }
            l = i;
            // l advances to the end of the left-to-right run.
            while (l < n && !IsRtlLevel(kLevels[l]))
            {
                ++l;
            }
            // The run reads left to right while the text around it reads
            // from the right edge: its places take their prefixes downwards.
            for (unsigned int k = l; k >= r + 1; --k)
            {
                I = I->m_pkNext;
                if (I == nullptr)
                {
                    bWalking = false;
                    break;
                }
                I->m_tValue = Width(Head(Q, k));
            }
            // The run's units were all handled by the inner loop, so the outer loop goes on behind
            // it.
            i = l;
        }
        if (r != ms_uiInvalidPivot && l != ms_uiInvalidPivot)
        {
            // Both ends known: the run is stored as a field, and its ends as turning points, then
            // reset for the next run.
            if (r > l)
            {
                m_kBidiTurnPoints.rightEmbeddingLevels.AddUnique(RightEmbedding{l, r});
            }
            else
            {
                m_kBidiTurnPoints.leftEmbeddingLevels.AddUnique(LeftEmbedding{r, l});
            }
            m_kBidiTurnPoints.fromRtLIndex.AddUnique(r);
            m_kBidiTurnPoints.fromLtRIndex.AddUnique(l);
            r = ms_uiInvalidPivot;
            l = ms_uiInvalidPivot;
        }
    }

    LeftEmbedding kField{0, 0};
    // When the last unit lies in a left-to-right field, the widest prefix sits in the entry after
    // the field's start, because the run's entries run downwards; e.g. field {2, 4} and four units
    // give the width from entry 3.
    if (n > 0 && GetLTRpivotField(n - 1, kField))
    {
        m_vTextWidth = EntryValue(kField.m_uiStartLtR + 1) + m_vCursorWidth;
    }
    else
    {
        m_vTextWidth = *m_kAccumulatedWidth.GetEnd() + m_vCursorWidth;
    }
    EnsureMinimumTextWidth();
    // Entries may have been added or removed, so the cursors are seated again.
    SyncCursors();
}

// --- turning points ------------------------------------------------------------------------------------

void CGUIEditableText::ResetTurningPoints()
{
    m_kBidiTurnPoints.fromRtLIndex.RemoveAll();
    m_kBidiTurnPoints.fromLtRIndex.RemoveAll();
    m_kBidiTurnPoints.leftEmbeddingLevels.RemoveAll();
    m_kBidiTurnPoints.rightEmbeddingLevels.RemoveAll();
}

namespace
{
/// The turning point nearest to the index on one side (bBelow: the largest
/// not above it, else the smallest not below it); a single turning point
/// answers for every index.
unsigned int NearestTurningPoint(Zov_TList<unsigned int>& rkList, unsigned int uiIndex, bool bBelow)
{
    // E.g. turning points {2, 7} and index 5: below gives 2, above gives 7; with no point on the
    // wanted side the invalid pivot is returned.
    unsigned int uiValue = 0;
    if (rkList.GetQuantity() == 0)
    {
        return CGUIEditableText::ms_uiInvalidPivot;
    }
    if (rkList.GetQuantity() == 1)
    {
        rkList.GetFirst(uiValue);
        return uiValue;
    }
    unsigned int uiBest = CGUIEditableText::ms_uiInvalidPivot;
    for (bool b = rkList.GetFirst(uiValue); b; b = rkList.GetNext(uiValue))
    {
        const bool bOnSide = bBelow ? uiValue <= uiIndex : uiValue >= uiIndex;
        const bool bNearer = uiBest == CGUIEditableText::ms_uiInvalidPivot || (bBelow ? uiValue > uiBest : uiValue < uiBest);
        if (bOnSide && bNearer)
        {
            uiBest = uiValue;
        }
    }
    return uiBest;
}
} // namespace

unsigned int CGUIEditableText::GetRtlTurnPnt(unsigned int uiIndex)
{
    // The run start nearest at or below the index.
    return NearestTurningPoint(m_kBidiTurnPoints.fromRtLIndex, uiIndex, true);
}

unsigned int CGUIEditableText::GetLtrTurnPnt(unsigned int uiIndex)
{
    // The run end nearest at or above the index.
    return NearestTurningPoint(m_kBidiTurnPoints.fromLtRIndex, uiIndex, false);
}

bool CGUIEditableText::IsInLtRField(unsigned int uiIndex)
{
    LeftEmbedding kField{0, 0};
    return GetLTRpivotField(uiIndex, kField);
}

bool CGUIEditableText::GetLTRpivotField(unsigned int uiIndex, LeftEmbedding& rkField)
{
    LeftEmbedding kField{0, 0};
    Zov_TList<LeftEmbedding>& rkList = m_kBidiTurnPoints.leftEmbeddingLevels;
    for (bool b = rkList.GetFirst(kField); b; b = rkList.GetNext(kField))
    {
        // A field holds the places after its start up to its end, e.g. field {2, 4} holds 3 and 4
        // but not 2; the first matching field is returned.
        if (kField.m_uiStartLtR < uiIndex && uiIndex <= kField.m_uiEndLtR)
        {
            rkField = kField;
            return true;
        }
    }
    return false;
}

// --- position conversions ----------------------------------------------------------------------------------

CGUIEditableText::CursorPos_t CGUIEditableText::GetCursorPositionFromIndex(unsigned int x) const
{
    // An index outside the list gives (0, 0).
    if (x >= m_kAccumulatedWidth.GetQuantity())
    {
        return CursorPos_t(0, 0);
    }
    if (m_bSingleLine || m_kListStringsExtended.IsEmpty())
    {
        return CursorPos_t(x, 0);
    }
    unsigned int A = 0;
    unsigned int l = 0;
    unsigned int uiLastA = 0;
    for (Zov_TIterator<ExtendedString_t> it = m_kListStringsExtended.GetBegin(); it.GetNode() != nullptr; ++it, ++l)
    {
        const unsigned int n = it->m_kStrText.GetLength();
        if (A + n + l >= x)
        {
            return CursorPos_t(x - A - l, l);
        }
        uiLastA = A;
        A += n;
    }
    // Only when the lists are out of step: the last line, within reach.
    const unsigned int uiLast = l - 1;
    const unsigned int uiBefore = uiLastA + uiLast;
    return CursorPos_t(x >= uiBefore ? std::min(x - uiBefore, LineLength(uiLast)) : 0, uiLast);
}

unsigned int CGUIEditableText::LinePosToIndexOfWidthList(const CursorPos_t& rkPos) const
{
    // A single line's place is its character index, clamped to the last entry.
    if (m_bSingleLine)
    {
        const unsigned int uiCount = m_kAccumulatedWidth.GetQuantity();
        const unsigned int uiLast = uiCount > 0 ? uiCount - 1 : 0;
        return std::min(rkPos.m_uiCharIndex, uiLast);
    }
    unsigned int B = 0;
    unsigned int l = 0;
    for (Zov_TIterator<ExtendedString_t> it = m_kListStringsExtended.GetBegin(); it.GetNode() != nullptr; ++it, ++l)
    {
        const unsigned int n = it->m_kStrText.GetLength();
        if (l == rkPos.m_uiLineIndex)
        {
            // The inverse of GetCursorPositionFromIndex: each earlier line adds its characters and
            // one end place, and the character index is clamped to the line's length; e.g. (0, 1)
            // with lines "ab " and "cd" gives 4.
            return l + B + std::min(rkPos.m_uiCharIndex, n);
        }
        B += n;
    }
    return rkPos.m_uiLineIndex;
}

CGUIEditableText::CursorPos_t CGUIEditableText::GetCursorPosByCharIndex(unsigned int x) const
{
    // A single line clamps the character index to the text's length in its internal form.
    if (m_bSingleLine)
    {
        if (!HasTextString() || GetText()->IsEmpty() || x == 0)
        {
            return CursorPos_t(0, 0);
        }
        return CursorPos_t(std::min(x, TextLength()), 0);
    }
    unsigned int uiSum = 0;
    unsigned int l = 0;
    for (Zov_TIterator<ExtendedString_t> it = m_kListStringsExtended.GetBegin(); it.GetNode() != nullptr; ++it, ++l)
    {
        const unsigned int n = it->m_kStrText.GetLength();
        // A character index at a line boundary belongs to the end of the earlier line: index 3
        // with lines "ab " and "cd" gives (3, 0).
        if (uiSum + n >= x)
        {
            return CursorPos_t(x - uiSum, l);
        }
        uiSum += n;
    }
    // An index beyond all lines gives (0, 0).
    return CursorPos_t(0, 0);
}

CGUIEditableText::CursorPos_t CGUIEditableText::GetLastCursorPos() const
{
    const unsigned int uiCount = m_kAccumulatedWidth.GetQuantity();
    if (uiCount == 0)
    {
        return CursorPos_t(0, 0);
    }
    // The last entry is the place behind the last character of the last line.
    return GetCursorPositionFromIndex(uiCount - 1);
}

Zov_String CGUIEditableText::GetStrOfLine(unsigned int uiCurrentLine) const
{
    // A single line is the whole stored text.
    if (m_bSingleLine)
    {
        return HasTextString() ? *GetText() : Zov_String("");
    }
    const ListNode<ExtendedString_t>* pkLine = LineNode(uiCurrentLine);
    return pkLine != nullptr ? pkLine->m_tValue.m_kStrText : Zov_String("");
}

void CGUIEditableText::PlaceCursorAtCharIndex(unsigned int uiCharIndex)
{
    // Converts a character index of the text to a place and seats the cursor, which also collapses
    // the selection.
    SetIndexOfWidthList(LinePosToIndexOfWidthList(GetCursorPosByCharIndex(uiCharIndex)));
}

// --- editing -------------------------------------------------------------------------------------------------

void CGUIEditableText::Insert(const Zov_String& kInsChars)
{
    if (kInsChars.IsEmpty())
    {
        return;
    }
    const Zov_String kInsert(kInsChars); // may be the password string itself
    // A text whose lists were never built is measured first, so the cursor's place is valid.
    if (HasTextString() && m_kAccumulatedWidth.IsEmpty())
    {
        RebuildLists();
    }
    const unsigned int i0 = m_kIndexOfWidthList.GetCursorIndex();
    const unsigned int l = GetCursorPositionFromIndex(i0).m_uiLineIndex;
    const unsigned int uiAt = i0 >= l ? i0 - l : 0;
    // The real text takes the insertion at the same offset as the stored text.
    if (m_bPasswordMode && m_pkPassword != nullptr)
    {
        *m_pkPassword = Head(*m_pkPassword, uiAt) + kInsert + Tail(*m_pkPassword, uiAt);
    }
    // Without a stored text only the real text was updated.
    if (!HasTextString())
    {
        return;
    }
    const bool bRightToLeft = IsRightToLeft();
    const Zov_String kWork = WorkText();
    const Zov_String kLeft = Head(kWork, uiAt);
    const Zov_String kRight = Tail(kWork, uiAt);
    unsigned int k = kInsert.GetLength();
    if (bRightToLeft)
    {
        // For right-to-left text, k becomes the insertion's length in the internal form, which is
        // what the cursor advances by.
        ArabicUTFConverter::GetTextInUTF16(kInsert, k);
    }
    Zov_String s(kInsert);
    if (m_bPasswordMode)
    {
        s = Zov_String("");
        // One mask character per unit of the inserted text, so mask and real text keep equal
        // lengths.
        for (unsigned int i = 0; i < kInsert.GetLength(); ++i)
        {
            s += m_kPwdChar;
        }
        k = s.GetLength();
    }
    const unsigned int uiNewPos = kLeft.GetLength() + k;
    // A flipped direction, or a wrapped right-to-left text, cannot be patched and is measured as a
    // whole.
    if (StoreText(kLeft + s + kRight) || (!m_bSingleLine && IsRightToLeft()))
    {
        // The text changed its direction: measured anew as a whole.
        RebuildLists();
        if (m_bSingleLine)
        {
            SetIndexOfWidthList(uiNewPos);
        }
        else
        {
            PlaceCursorAtCharIndex(uiNewPos);
        }
        return;
    }
    if (m_bSingleLine)
    {
        if (IsRightToLeft())
        {
            // Right-to-left text is measured again as a whole from the cursor's old place.
            ComputeBidiWidths(s, i0);
        }
        else
        {
            ComputeWidths(s, i0);
        }
        SyncCursors();
        // The cursor goes behind the inserted characters and the selection collapses onto it.
        SetIndexOfWidthList(i0 + k);
        EnsureMinimumTextWidth();
        return;
    }
    // A cursor line missing from the line list means the lists are out of step; they are rebuilt.
    if (LineNode(l) == nullptr)
    {
        RebuildLists();
        PlaceCursorAtCharIndex(uiNewPos);
        return;
    }
    ComputeWidths(s, i0);
    SyncCursors();
    // The wrapping may move the insertion to another line, so the cursor is placed by character
    // index rather than by place.
    PlaceCursorAtCharIndex(uiNewPos);
}

void CGUIEditableText::Delete(unsigned int uiCursorPosAtStartLine, unsigned int uiCursorPosAtEndLine,
                              unsigned int uiStartLine, unsigned int uiEndLine)
{
    // Line positions become places first; RemoveString removes the places between them.
    RemoveString(LinePosToIndexOfWidthList(CursorPos_t(uiCursorPosAtStartLine, uiStartLine)),
                 LinePosToIndexOfWidthList(CursorPos_t(uiCursorPosAtEndLine, uiEndLine)));
}

void CGUIEditableText::DeleteSelection()
{
    // Removes the text between the selection's ends.
    RemoveString(m_kSelStartIndexOfWidthList.GetCursorIndex(), m_kSelEndIndexOfWidthList.GetCursorIndex());
}

void CGUIEditableText::RemoveString(unsigned int uiStart, unsigned int uiEnd)
{
    if (!HasTextString() || uiStart == uiEnd)
    {
        return;
    }
    const unsigned int N = TextLength();
    const unsigned int K = m_bSingleLine ? 1 : m_kListStringsExtended.GetQuantity();
    const unsigned int uiCount = m_kAccumulatedWidth.GetQuantity();
    // Places run from 0 to the characters plus one end place per further line; anything beyond, or
    // a reversed range, is refused with a debug message.
    if (uiStart > uiEnd || uiEnd > N + (K >= 2 ? K - 1 : 0) || uiEnd >= uiCount)
    {
        GUILOG(GUI_TRACE_DEBUG, "CGUIEditableText::RemoveString: Invalid parameters.\n");
        return;
    }
    const CursorPos_t kStart = GetCursorPositionFromIndex(uiStart);
    const CursorPos_t kEnd = GetCursorPositionFromIndex(uiEnd);
    const unsigned int c1 = kStart.m_uiCharIndex;
    const unsigned int l1 = kStart.m_uiLineIndex;
    const unsigned int c2 = kEnd.m_uiCharIndex;
    const unsigned int l2 = kEnd.m_uiLineIndex;
    // Places become character offsets by subtracting their line index.
    const unsigned int uiFrom = uiStart - l1;
    const unsigned int uiTo = uiEnd - l2;
    const Zov_String kWork = WorkText();
    // The real text loses the same characters as the stored one.
    if (m_bPasswordMode && m_pkPassword != nullptr)
    {
        *m_pkPassword = Head(*m_pkPassword, uiFrom) + Tail(*m_pkPassword, uiTo);
    }
    if (StoreText(Head(kWork, uiFrom) + Tail(kWork, uiTo)))
    {
        RebuildLists();
        if (m_bSingleLine)
        {
            SetIndexOfWidthList(uiFrom);
        }
        else
        {
            PlaceCursorAtCharIndex(uiFrom);
        }
        return;
    }

    if (m_bSingleLine)
    {
        // The cursor goes to the start of the removal, which also collapses the selection.
        SetIndexOfWidthList(uiStart);
        // D is the width of the removed characters.
        const float D = EntryValue(uiEnd) - EntryValue(uiStart);
        RemoveEntriesAfter(uiStart, uiEnd - uiStart);
        if (IsRightToLeft())
        {
            ComputeBidiWidths(*GetText(), uiStart);
        }
        else
        {
            ListNode<float>* pkStart = EntryNode(uiStart);
            // The neighbours of the cut now touch: their kerning is taken
            // with the shift.
            const Zov_String& kText = *GetText();
            float vKerning = 0.0f;
            if (uiStart > 0 && uiStart < kText.GetLength())
            {
                SelectFont();
                const Zov_String kLeft = Unit(kText, uiStart - 1);
                const Zov_String kRight = Unit(kText, uiStart);
                // After the removal, the entry after the start is the old entry after the end, so
                // this difference is the right neighbour's old advance. E.g. removing "bc" from
                // "abcd" with entries 0, 10, 20, 30, 40 gives D = 20, leaves 0, 10, 40, and shifts
                // to 0, 10, 20 when "ad" has no kerning.
                const float vOld = EntryValue(uiStart + 1) - (EntryValue(uiStart) + D);
                vKerning = Width(kLeft + kRight) - Width(kLeft) - vOld;
            }
            // Every entry behind the start is shifted: as many as the new text has characters
            // after it.
            ShiftEntries(pkStart != nullptr ? pkStart->m_pkNext : nullptr, kText.GetLength() - uiStart, vKerning - D);
            m_vTextWidth = *m_kAccumulatedWidth.GetEnd() + m_vCursorWidth;
        }
        EnsureMinimumTextWidth();
        SyncCursors();
        return;
    }

    m_vTextHeight = cvUnlimited;
    ListNode<ExtendedString_t>* pkLine1 = LineNode(l1);
    ListNode<ExtendedString_t>* pkLine2 = LineNode(l2);
    if (pkLine1 == nullptr || pkLine2 == nullptr)
    {
        RebuildLists();
        PlaceCursorAtCharIndex(uiFrom);
        return;
    }
    const Zov_String kTail2 = Tail(pkLine2->m_tValue.m_kStrText, c2);
    const Zov_String J = Head(pkLine1->m_tValue.m_kStrText, c1) + kTail2;
    // The first line keeps its head up to the start and takes the tail of the last line; the lines
    // from l1 + 1 to l2 go.
    pkLine1->m_tValue.m_kStrText = J;
    for (unsigned int i = l1; i < l2; ++i)
    {
        m_kListStringsExtended.Remove(pkLine1->m_pkNext);
    }
    // Line l1's run: its first c1 + 1 entries, then line l2's tail rebased.
    const float vStartValue = EntryValue(uiStart);
    const float vEndValue = EntryValue(uiEnd);
    // The removed places include the end places of the removed lines, so the list stays in step
    // with the lines.
    RemoveEntriesAfter(uiStart, uiEnd - uiStart);
    ListNode<float>* pkStart = EntryNode(uiStart);
    // The tail's entries counted from the last line's start; after the shift they continue from
    // the first line's head.
    float vShift = vStartValue - vEndValue;
    if (c1 > 0 && !kTail2.IsEmpty())
    {
        SelectFont();
        const Zov_String kLeft = Unit(J, c1 - 1);
        const Zov_String kRight = Unit(J, c1);
        // This entry is the tail's first, still holding its old value, so the difference is its
        // old advance.
        const float vOld = pkStart->m_pkNext->m_tValue - vEndValue;
        vShift += Width(kLeft + kRight) - Width(kLeft) - vOld;
    }
    ShiftEntries(pkStart->m_pkNext, kTail2.GetLength(), vShift);

    unsigned int uiCurrent = l1;
    // An emptied line is removed with its one remaining entry, but an empty text keeps one empty
    // line and entry 0.
    if (J.IsEmpty())
    {
        // The line goes with its single entry.
        m_kListStringsExtended.Remove(pkLine1);
        m_kAccumulatedWidth.Remove(pkStart);
        if (m_kListStringsExtended.IsEmpty())
        {
            m_kListStringsExtended.AddAtEnd(ExtendedString_t(Zov_String(""), 0.0f, m_vLineHeight));
        }
        if (m_kAccumulatedWidth.IsEmpty())
        {
            m_kAccumulatedWidth.AddAtEnd(0.0f);
        }
        if (l1 == 0)
        {
            m_vTextHeight = m_vLineHeight * static_cast<float>(m_kListStringsExtended.GetQuantity());
            m_bAdaptText = true;
            SyncCursors();
            PlaceCursorAtCharIndex(uiFrom);
            return;
        }
        // The line above may now have room at its end, so rewrapping starts there.
        uiCurrent = l1 - 1;
    }
    else
    {
        pkLine1->m_tValue.m_vWidth = EntryValue(uiStart + kTail2.GetLength());
        // The shortened line is appended to the line above, and AdjustWidths cuts it again where
        // it overflows.
        if (l1 > 0)
        {
            JoinWithLineAbove(l1);
            uiCurrent = l1 - 1;
        }
    }
    // One line at most is pulled up into room that opened.
    ListNode<ExtendedString_t>* pkCurrent = LineNode(uiCurrent);
    if (pkCurrent != nullptr && pkCurrent->m_pkNext != nullptr &&
        EntryValue(LineStart(uiCurrent) + pkCurrent->m_tValue.m_kStrText.GetLength()) <= m_vTextWidth)
    {
        // The current line fits with room to spare: the next line is appended to it and cut again
        // by AdjustWidths below.
        JoinWithLineAbove(uiCurrent + 1);
    }
    AdjustWidths(uiCurrent);
    m_vTextHeight = m_vLineHeight * static_cast<float>(m_kListStringsExtended.GetQuantity());
    m_bAdaptText = true;
    SyncCursors();
    PlaceCursorAtCharIndex(uiFrom);
}

void CGUIEditableText::ClearText()
{
    // Leaves one entry 0, and one empty line for multi-line text, so the cursor has a place.
    m_kAccumulatedWidth.RemoveAll();
    m_kListStringsExtended.RemoveAll();
    ResetTurningPoints();
    m_kAccumulatedWidth.AddAtEnd(0.0f);
    if (!m_bSingleLine)
    {
        m_kListStringsExtended.AddAtEnd(ExtendedString_t(Zov_String(""), 0.0f, m_vLineHeight));
    }
    CGUIText::SetTextString(Zov_String(""));
    // The real text is cleared only in password mode.
    if (m_bPasswordMode && m_pkPassword != nullptr)
    {
        *m_pkPassword = Zov_String("");
    }
    m_kIndexOfWidthList.Seat(0);
    m_kSelStartIndexOfWidthList.Seat(0);
    m_kSelEndIndexOfWidthList.Seat(0);
    if (m_bSingleLine)
    {
        m_vTextWidth = m_vCursorWidth;
        EnsureMinimumTextWidth();
    }
    else
    {
        m_vTextHeight = m_vLineHeight;
    }
}

void CGUIEditableText::SetTextString(const Zov_String& rkTextString)
{
    // While the object is being read, only the base stores the text; ReadFromStream rebuilds the
    // lists once reading ends.
    if (m_bReadingStream)
    {
        CGUIText::SetTextString(rkTextString);
        m_bTextChangedWhileReading = true;
        return;
    }
    const Zov_String kText(rkTextString); // may be the stored text itself
    // In password mode the new text is compared with the real text, not with the mask.
    const Zov_String& kShown = m_bPasswordMode && m_pkPassword != nullptr ? *m_pkPassword : *GetText();
    const bool bInStep = !m_kAccumulatedWidth.IsEmpty();
    if (!IsTextID() && bInStep && kShown == kText)
    {
        return;
    }
    // The whole text goes through Insert, which masks it in password mode and places the cursor at
    // its end.
    ClearText();
    Insert(kText);
}

void CGUIEditableText::SetTextID(const TextResource_t& eTextID)
{
    CGUIText::SetTextID(eTextID);
    // A text given by ID is measured at once, except while reading, when ReadFromStream does it.
    if (!m_bReadingStream)
    {
        RebuildLists();
    }
}

void CGUIEditableText::OnNotification()
{
    // The check comes before the base call, since only a text given by ID is measured again after
    // the notification.
    const bool bID = IsTextID();
    CGUIText::OnNotification();
    if (bID)
    {
        RebuildLists();
    }
}

void CGUIEditableText::SetTextSingleLine(const bool& bSingleLine)
{
    CGUIText::SetTextSingleLine(bSingleLine);
}

void CGUIEditableText::SetPasswordMode(bool bPasswordMode)
{
    if (bPasswordMode == m_bPasswordMode)
    {
        return;
    }
    // The mode is set before the text is inserted again, so Insert masks or unmasks it.
    m_bPasswordMode = bPasswordMode;
    if (!HasTextString())
    {
        return;
    }
    if (bPasswordMode)
    {
        // Switching on: the shown text is inserted again; Insert keeps it as the real text and
        // stores its mask.
        const Zov_String C(*GetText());
        ClearText();
        Insert(C);
    }
    else
    {
        // Switching off: the real text is copied before ClearText and inserted again unmasked.
        const Zov_String C(m_pkPassword != nullptr ? *m_pkPassword : Zov_String(""));
        ClearText();
        Insert(C);
    }
}

void CGUIEditableText::SetPasswordCharacter(Zov_String& kPwdStr)
{
    // An empty mask is refused with a warning and the current one is kept.
    if (kPwdStr.IsEmpty())
    {
        GUILOG(GUI_TRACE_WARNING, "CGUIEditableText::SetPasswordCharacter: an empty obfuscation string is refused.\n");
        return;
    }
    if (kPwdStr.GetLength() > 1)
    {
        GUILOG(GUI_TRACE_WARNING,
               "CGUIEditableText::SetPasswordMode: password obfuscation string is truncated to one character.\n");
        // Longer strings are cut to their first unit, and the caller's string is changed as well.
        kPwdStr = Head(kPwdStr, 1);
    }
    m_kPwdChar = kPwdStr;
}

const Zov_String* CGUIEditableText::GetPassword() const
{
    // In password mode the real text, otherwise the stored text.
    if (m_bPasswordMode && m_pkPassword != nullptr)
    {
        return m_pkPassword;
    }
    return GetText();
}

// --- cursor and selection --------------------------------------------------------------------------------

void CGUIEditableText::SetIndexOfWidthList(unsigned int uiIndex)
{
    if (m_kAccumulatedWidth.IsEmpty())
    {
        return;
    }
    // Seating the cursor always collapses the selection onto it.
    m_kIndexOfWidthList.Seat(uiIndex);
    ResetSelection();
}

void CGUIEditableText::SetCursorPosition(unsigned int uiCursorPosAtLine, unsigned int uiCurrentLine)
{
    const unsigned int uiCount = m_kAccumulatedWidth.GetQuantity();
    if (uiCount == 0)
    {
        return;
    }
    if (m_bSingleLine)
    {
        // A single line ignores the line index and clamps the position to the last place.
        SetIndexOfWidthList(uiCursorPosAtLine < uiCount ? uiCursorPosAtLine : uiCount - 1);
        return;
    }
    if (uiCurrentLine >= m_kListStringsExtended.GetQuantity())
    {
        // A line past the last puts the cursor at the very end.
        SetIndexOfWidthList(uiCount - 1);
        return;
    }
    SetIndexOfWidthList(LinePosToIndexOfWidthList(CursorPos_t(uiCursorPosAtLine, uiCurrentLine)));
}

CGUIEditableText::CursorPos_t CGUIEditableText::GetCursorPosition() const
{
    return GetCursorPositionFromIndex(m_kIndexOfWidthList.GetCursorIndex());
}

void CGUIEditableText::SetSelection(unsigned int uiStart, unsigned int uiEnd)
{
    if (m_kAccumulatedWidth.IsEmpty())
    {
        return;
    }
    // The start may not exceed the end, and the end must be an existing place; otherwise the
    // selection is left as it was.
    if (uiStart > uiEnd || uiEnd >= m_kAccumulatedWidth.GetQuantity())
    {
        GUILOG(GUI_TRACE_DEBUG, "CGUIEditableText::SetSelection: Invalid parameters.\n");
        return;
    }
    m_kSelStartIndexOfWidthList.Seat(uiStart);
    m_kSelEndIndexOfWidthList.Seat(uiEnd);
}

void CGUIEditableText::ResetSelection()
{
    SetSelection(m_kIndexOfWidthList.GetCursorIndex(), m_kIndexOfWidthList.GetCursorIndex());
}

void CGUIEditableText::ExtendSelection(unsigned int uiCharIndex, unsigned int uiLineIndex)
{
    const unsigned int uiCount = m_kAccumulatedWidth.GetQuantity();
    if (uiCount == 0)
    {
        return;
    }
    // The target place is clamped to the last entry.
    unsigned int n = LinePosToIndexOfWidthList(CursorPos_t(uiCharIndex, uiLineIndex));
    n = std::min(n, uiCount - 1);
    const unsigned int uiCursor = m_kIndexOfWidthList.GetCursorIndex();
    if (n == uiCursor)
    {
        return;
    }
    const unsigned int uiSelStart = m_kSelStartIndexOfWidthList.GetCursorIndex();
    const unsigned int uiSelEnd = m_kSelEndIndexOfWidthList.GetCursorIndex();
    // The anchor is the end the cursor does not stand on. E.g. cursor 3 with no selection,
    // extended to 6, selects 3 to 6; extended then to 1, it selects 1 to 3.
    unsigned int uiAnchor = uiCursor;
    if (HasSelection())
    {
        if (uiCursor == uiSelEnd)
        {
            uiAnchor = uiSelStart;
        }
        else if (uiCursor == uiSelStart)
        {
            uiAnchor = uiSelEnd;
        }
        else
        {
            // A cursor at neither end of the selection only moves, leaving the selection as it is.
            m_kIndexOfWidthList.Seat(n);
            return;
        }
    }
    m_kIndexOfWidthList.Seat(n);
    SetSelection(std::min(uiAnchor, n), std::max(uiAnchor, n));
}

void CGUIEditableText::SelectAll()
{
    const unsigned int uiCount = m_kAccumulatedWidth.GetQuantity();
    if (uiCount == 0)
    {
        return;
    }
    // The cursor goes to the end of the text and everything is selected.
    m_kIndexOfWidthList.Seat(uiCount - 1);
    SetSelection(0, uiCount - 1);
}

bool CGUIEditableText::HasSelection() const
{
    // Compares the two ends' cursor indices; equal ends mean no selection.
    return m_kSelStartIndexOfWidthList != m_kSelEndIndexOfWidthList;
}

CGUIEditableText::CursorPos_t CGUIEditableText::GetSelectionStart() const
{
    return GetCursorPositionFromIndex(m_kSelStartIndexOfWidthList.GetCursorIndex());
}

CGUIEditableText::CursorPos_t CGUIEditableText::GetSelectionEnd() const
{
    return GetCursorPositionFromIndex(m_kSelEndIndexOfWidthList.GetCursorIndex());
}

Zov_String CGUIEditableText::GetSelectedText() const
{
    if (!HasTextString())
    {
        return Zov_String("");
    }
    const unsigned int s = m_kSelStartIndexOfWidthList.GetCursorIndex();
    const unsigned int e = m_kSelEndIndexOfWidthList.GetCursorIndex();
    const unsigned int ls = GetCursorPositionFromIndex(s).m_uiLineIndex;
    const unsigned int le = GetCursorPositionFromIndex(e).m_uiLineIndex;
    // Places become character offsets by subtracting their line index.
    const unsigned int uiFrom = s >= ls ? s - ls : 0;
    const unsigned int uiTo = e >= le ? e - le : 0;
    if (uiTo <= uiFrom)
    {
        return Zov_String("");
    }
    const Zov_String kWork = WorkText();
    // Read from the stored text (its internal form for right-to-left text), so in password mode
    // this returns mask characters.
    return Head(Tail(kWork, uiFrom), uiTo - uiFrom);
}

// --- layout switches ---------------------------------------------------------------------------------------

void CGUIEditableText::SetFont(const FontResource_t& eFont)
{
    // The same font changes nothing, not even the cursor.
    if (eFont == GetFont())
    {
        return;
    }
    CGUIText::SetFont(eFont);
    m_kIndexOfWidthList.Seat(0);
    if (!m_bSingleLine)
    {
        // The height is set again from the line count when the lists are rebuilt.
        m_vTextHeight = cvUnlimited;
    }
    RebuildLists();
    // A single line grows to a taller font's line height.
    if (m_bSingleLine && m_vTextHeight < m_vLineHeight)
    {
        // A taller font must not be clipped by the old line's height.
        m_vTextHeight = m_vLineHeight;
    }
    // The cursor went to 0 before the rebuild; the selection collapses onto it.
    ResetSelection();
}

void CGUIEditableText::SetWordWrap(bool bWordWrap, const float& vWidth)
{
    // The current mode asked for again changes nothing.
    if (m_bSingleLine == !bWordWrap)
    {
        return;
    }
    // Wrapping right-to-left text is refused with a warning and the text stays on one line.
    if (bWordWrap && IsRightToLeft())
    {
        GUILOG(GUI_TRACE_WARNING, "CGUIEditableText: right-to-left text is edited on a single line.\n");
        return;
    }
    SetTextSingleLine(!bWordWrap);
    m_kIndexOfWidthList.Seat(0);
    if (bWordWrap)
    {
        // The wrapping width applies before the lists are rebuilt, so the lines are cut to it.
        SetTextWidth(vWidth);
        m_vTextHeight = cvUnlimited;
    }
    RebuildLists();
    if (!bWordWrap && HasTextString())
    {
        m_vTextHeight = m_vLineHeight;
    }
    ResetSelection();
}

// --- geometry and drawing ------------------------------------------------------------------------------------

float CGUIEditableText::RightEdge() const
{
    // Right-to-left text is laid out from this absolute right edge of the text area.
    const float vAbsX = m_pkParentObject != nullptr ? m_pkParentObject->GetAbsXPos() : 0.0f;
    return vAbsX + GetRelXPos() + m_vTextWidth;
}

CGUIRect CGUIEditableText::GetCursorAbsRect()
{
    const float cw = m_vCursorWidth;
    const float h = m_vLineHeight;
    const ListNode<float>* pkEntry = m_kIndexOfWidthList.GetCursorIter().GetNode();
    if (m_kAccumulatedWidth.IsEmpty() || pkEntry == nullptr)
    {
        // Without entries, or without a node for the cursor, the rectangle is a cursor-sized one
        // at the origin.
        return CGUIRect(0.0f, 0.0f, cw, h);
    }
    const float vEntry = pkEntry->m_tValue;
    const CursorPos_t kPos = GetCursorPositionFromIndex(m_kIndexOfWidthList.GetCursorIndex());
    const unsigned int c = kPos.m_uiCharIndex;
    const unsigned int l = kPos.m_uiLineIndex;
    const float y = GetVerStartAbsYPos() + static_cast<float>(l) * h;
    float x = 0.0f;
    if (!IsRightToLeft())
    {
        if (m_bSingleLine)
        {
            // Left-to-right text: the cursor's entry measured from the printed line's left edge.
            x = vEntry + GetPrintLineAbsXPos();
        }
        else
        {
            x = vEntry + (LineNode(l) != nullptr ? GetPrintLineAbsXPos(l) : 0.0f);
        }
    }
    else
    {
        const float R = RightEdge();
        LeftEmbedding kField{0, 0};
        // Inside a left-to-right field the position is mapped through Reflect and measured from
        // the field's start.
        if (!IsLeftToRightEmbedding() && GetLTRpivotField(c, kField))
        {
            const unsigned int fs = kField.m_uiStartLtR;
            x = R - EntryValue(fs + 1) + (EntryValue(Reflect(c, kField)) - (EntryValue(fs) + cw));
        }
        else
        {
            // Right-to-left text: the cursor stands its entry plus its own width left of the right
            // edge.
            x = R - (vEntry + cw);
        }
    }
    return CGUIRect(x, y, x + cw, y + h);
}

bool CGUIEditableText::GetRectOfIndex(unsigned int uiIndex, CGUIRect& Rect)
{
    // The character between places uiIndex and uiIndex + 1 has a rectangle; the last place has no
    // character after it.
    if (uiIndex + 1 >= m_kAccumulatedWidth.GetQuantity())
    {
        return false;
    }
    const float cw = m_vCursorWidth;
    unsigned int i = uiIndex;
    unsigned int j = uiIndex + 1;
    LeftEmbedding kField{0, 0};
    bool bJInField = false;
    // Ends inside a left-to-right field are mapped through Reflect before their entries are read.
    if (GetLTRpivotField(i, kField))
    {
        i = Reflect(i, kField);
    }
    if (GetLTRpivotField(j, kField))
    {
        j = Reflect(j, kField);
        bJInField = true;
    }
    const float wi = EntryValue(i);
    const float wj = EntryValue(j);
    const float R = RightEdge();
    float x1 = 0.0f;
    float x2 = 0.0f;
    if (!bJInField)
    {
        // Outside a field the character's left and right edges are counted back from the right
        // edge.
        x1 = R - (cw + wj);
        x2 = R - (cw + wi);
    }
    else
    {
        // B is the field's left edge: the text before it and the field's width, counted back from
        // the right edge, with the cursor width; the mapped entries are added from there.
        const float B = R - EntryValue(kField.m_uiStartLtR + 1) - (EntryValue(kField.m_uiStartLtR) + cw);
        x1 = B + wi;
        x2 = B + wj;
    }
    const float y1 = GetVerStartAbsYPos();
    Rect.Assign(x1, y1, x2, y1 + m_vLineHeight);
    return true;
}

CGUIEditableText::CursorPos_t CGUIEditableText::GetBestCursorPosition(const float& vRelXPos, const float& vRelYPos)
{
    const float x = vRelXPos;
    const float y = vRelYPos;
    // Without a parent, entries, lines or a stored text, every point maps to (0, 0).
    if (m_pkParentObject == nullptr || m_kAccumulatedWidth.IsEmpty() ||
        (!m_bSingleLine && m_kListStringsExtended.IsEmpty()) || !HasTextString())
    {
        return CursorPos_t(0, 0);
    }
    const float vAbsX = m_pkParentObject->GetAbsXPos();
    const float h = m_vLineHeight;
    const float top = GetVerStartAbsYPos() - m_pkParentObject->GetAbsYPos();
    unsigned int uiLine = 0;
    unsigned int uiRunStart = 0;
    unsigned int n = 0;
    float xs = 0.0f;
    if (m_bSingleLine)
    {
        n = TextLength();
        xs = GetPrintLineAbsXPos() - vAbsX;
    }
    else
    {
        const unsigned int L = m_kListStringsExtended.GetQuantity();
        if (y >= top + static_cast<float>(L) * h)
        {
            uiLine = L - 1;
        }
        else if (y >= top && h > 0.0f)
        {
            uiLine = static_cast<unsigned int>((y - top) / h);
        }
        uiRunStart = LineStart(uiLine);
        if (LineNode(uiLine) != nullptr)
        {
            n = LineLength(uiLine);
            xs = GetPrintLineAbsXPos(uiLine) - vAbsX;
        }
    }
    // A run without all its entries is read only as far as it goes.
    const unsigned int uiCount = m_kAccumulatedWidth.GetQuantity();
    if (uiRunStart >= uiCount)
    {
        return CursorPos_t(0, uiLine);
    }
    // The line is read only as far as its entries reach.
    n = std::min(n, uiCount - 1 - uiRunStart);
    // xr is the point's distance from the right end of the text area; it counts from the text's
    // start when the text is wider than the control.
    float xr = m_vTextWidth - x;
    if (m_vTextWidth > m_pkParentObject->GetWidth())
    {
        xr = m_vTextWidth - (x - xs);
    }
    const bool bRightToLeft = IsRightToLeft();
    // A left-to-right point left of the text maps to the line's start.
    if (!bRightToLeft && x < xs)
    {
        return CursorPos_t(0, uiLine);
    }
    std::vector<float> E;
    E.reserve(n + 1);
    ListNode<float>* pkNode = EntryNode(uiRunStart);
    for (unsigned int i = 0; i <= n && pkNode != nullptr; ++i, pkNode = pkNode->m_pkNext)
    {
        E.push_back(pkNode->m_tValue);
    }
    if (bRightToLeft)
    {
        // Entries inside left-to-right runs of right-to-left text run downwards; sorted, they give
        // the screen order of the edges.
        std::sort(E.begin(), E.end());
    }
    float p = 0.0f;
    bool F = false;
    unsigned int i = 0;
    // Stops at the first character whose middle lies past the point. E.g. entries 0, 10 and 20
    // with x 14 give 1: the cursor goes before the second character.
    while (i < n)
    {
        if (i + 1 >= E.size())
        {
            ++i;
            break;
        }
        const float w = E[i + 1] - p;
        if (!bRightToLeft)
        {
            if (x < xs + p + 0.5f * w)
            {
                break;
            }
        }
        else
        {
            LeftEmbedding kField{0, 0};
            if (GetLTRpivotField(i, kField) && kField.m_uiEndLtR < E.size())
            {
                // F marks a point that lies within the field's span and is not at its end, which
                // lets the stop also happen half a character earlier.
                F = E[kField.m_uiStartLtR] < xr && xr < E[kField.m_uiEndLtR] && i != kField.m_uiEndLtR;
            }
            if (p + 0.5f * w >= xr)
            {
                break;
            }
            if (F && p - 0.5f * w >= xr)
            {
                break;
            }
        }
        p = E[i + 1];
        ++i;
    }
    // The run start and run end nearest the found index, used to map it into a left-to-right
    // field.
    const unsigned int r = GetRtlTurnPnt(i);
    const unsigned int t = GetLtrTurnPnt(i);
    SetEmbeddingDirection(false);
    unsigned int uiPlace = i;
    if (IsInLtRField(i))
    {
        // Inside a field the index is mirrored between its turning points, r - i + t; at the
        // field's end with the point past the width, the embedding direction is switched on and
        // the index kept.
        uiPlace = r - i + t;
        if (i == t && xr >= p)
        {
            SetEmbeddingDirection(true);
            uiPlace = i;
        }
    }
    else if (i == r)
    {
        if (xr > p)
        {
            if (i == t)
            {
                SetEmbeddingDirection(true);
                uiPlace = i;
            }
            else
            {
                uiPlace = r - i + t;
            }
        }
    }
    // A turning point of another run must not lead off the text.
    if (uiPlace > n)
    {
        // The mirrored index may leave the line; it is clamped to its end place.
        uiPlace = n;
    }
    return CursorPos_t(uiPlace, uiLine);
}

void CGUIEditableText::SetCursorVisible(bool bVisible)
{
    // An unchanged state neither redraws nor changes anything.
    if (bVisible == m_bCursorVisible)
    {
        return;
    }
    m_bCursorVisible = bVisible;
    // Only the cursor's rectangle is invalidated, and only when a graphics wrapper exists.
    if (CGUIComponentManager::GetInstance().HasGfxWrap())
    {
        Gfx().InvalidateRect(GetCursorAbsRect());
    }
}

void CGUIEditableText::ToggleCursor()
{
    // One call per blink flips the cursor between shown and hidden.
    SetCursorVisible(!IsCursorVisible());
}

void CGUIEditableText::SetSelectionColor(const unsigned int& uiSelectionColor)
{
    SetColorProperty(INDEX_COLOR_SELECTION, uiSelectionColor);
}

void CGUIEditableText::SetSelectionColor(const GlobalProperty_t& eSelectionColor)
{
    SetColorProperty(INDEX_COLOR_SELECTION, eSelectionColor);
}

unsigned int CGUIEditableText::GetSelectionColor() const
{
    return GetColorValue(INDEX_COLOR_SELECTION);
}

void CGUIEditableText::PrintText()
{
    // Without a containing object there is no place to draw at, so nothing is drawn.
    if (m_pkParentObject == nullptr)
    {
        return;
    }
    try
    {
        // The selection is drawn before the text, so the characters lie on top of it; a failure
        // here leaves the text to be drawn all the same.
        AdaptText();
        if (HasSelection())
        {
            DrawSelection();
        }
    }
    catch (const CGUIException&)
    {
        // Logged where it was thrown; the text is drawn all the same.
    }
    CGUIText::PrintText();
    if (m_bCursorVisible)
    {
        try
        {
            // The cursor is drawn last, over the text, and any failure while drawing it is
            // swallowed.
            DrawCursor();
        }
        catch (const CGUIException&)
        {
        }
    }
}

void CGUIEditableText::DrawCursor()
{
    // The cursor takes the text's standard colour.
    Gfx().SetForegroundColor(GetTextColorStandard());
    Gfx().FilledRect(GetCursorAbsRect());
}

void CGUIEditableText::DrawSelection()
{
    const unsigned int uiStart = m_kSelStartIndexOfWidthList.GetCursorIndex();
    const unsigned int uiEnd = m_kSelEndIndexOfWidthList.GetCursorIndex();
    const unsigned int uiCount = m_kAccumulatedWidth.GetQuantity();
    // An empty or out-of-range selection draws nothing.
    if (uiStart >= uiEnd || uiEnd >= uiCount)
    {
        return;
    }
    CGfxWrap& rkGfx = Gfx();
    rkGfx.SetForegroundColor(GetSelectionColor());
    const float top = GetVerStartAbsYPos();
    const float h = m_vLineHeight;
    if (m_bSingleLine && !IsRightToLeft())
    {
        // A plain single line needs one rectangle between the two ends' entries.
        const float x0 = GetPrintLineAbsXPos();
        rkGfx.FilledRect(x0 + EntryValue(uiStart), top, x0 + EntryValue(uiEnd), top + h);
        return;
    }
    if (m_bSingleLine)
    {
        // One rectangle per character: mixed directions come apart.
        for (unsigned int u = uiStart; u < uiEnd; ++u)
        {
            CGUIRect kRect;
            if (GetRectOfIndex(u, kRect))
            {
                rkGfx.FilledRect(kRect);
            }
        }
        return;
    }
    // Per line, the part of the selection that lies on it.
    unsigned int uiLineStart = 0;
    unsigned int l = 0;
    for (Zov_TIterator<ExtendedString_t> it = m_kListStringsExtended.GetBegin();
         it.GetNode() != nullptr && uiLineStart <= uiEnd; ++it, ++l)
    {
        const unsigned int n = it->m_kStrText.GetLength();
        const unsigned int uiLineEnd = uiLineStart + n;
        if (uiLineEnd >= uiStart)
        {
            const unsigned int a = std::max(uiStart, uiLineStart);
            const unsigned int b = std::min(uiEnd, uiLineEnd);
            if (b > a)
            {
                const float x0 = GetPrintLineAbsXPos(l);
                const float y = top + static_cast<float>(l) * h;
                rkGfx.FilledRect(x0 + EntryValue(a), y, x0 + EntryValue(b), y + h);
            }
        }
        // The next line starts one place after this line's end place.
        uiLineStart = uiLineEnd + 1;
    }
}

// --- streaming -------------------------------------------------------------------------------------------------

void CGUIEditableText::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_TEXTTYPEID, TT_EDITABLE_TEXT_ID, EDITABLE_TEXT_CLASS_VERSION);
    // A password-mode text writes its real text: the mode is switched off
    // for the text object's fields and back on after them, and the cursor
    // and the selection return to where they stood.
    const bool bUnmask = m_bPasswordMode;
    const unsigned int uiCursor = m_kIndexOfWidthList.GetCursorIndex();
    const unsigned int uiSelStart = m_kSelStartIndexOfWidthList.GetCursorIndex();
    const unsigned int uiSelEnd = m_kSelEndIndexOfWidthList.GetCursorIndex();
    // Restores the mask, the cursor and any selection once the base class wrote its fields.
    const auto Remask = [&] {
        if (bUnmask)
        {
            SetPasswordMode(true);
            SetIndexOfWidthList(uiCursor);
            if (uiSelStart != uiSelEnd)
            {
                SetSelection(uiSelStart, uiSelEnd);
            }
        }
    };
    if (bUnmask)
    {
        // Switching the mode off reinserts the real text, which the base then writes.
        SetPasswordMode(false);
    }
    try
    {
        CGUIText::WriteToStream(false);
    }
    catch (...)
    {
        // The mask comes back even when writing fails, before the failure passes on.
        Remask();
        throw;
    }
    Remask();
    rkWriter.WriteCommentTag(XMLTAG_EDITABLETEXT);
    rkWriter.WriteFloat(m_vCursorWidth, XMLTAG_CURSORWIDTH);
    rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_SELECTION), XMLTAG_SELECTIONCOLOR);
    // The flag is written after the mask returned, so it records the text's true mode.
    rkWriter.WriteBool(m_bPasswordMode, XMLTAG_PASSWORDMODE);
    rkWriter.WriteString(m_kPwdChar, XMLTAG_PASSWORDCHARACTER);
    rkWriter.WriteCommentTag(Zov_String("/") + XMLTAG_EDITABLETEXT);
    WriteStreamingFooter(bWriteClassID);
}

void CGUIEditableText::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // v is the version read; files of version 2 or below hold the editable fields before the base
    // text's.
    const unsigned int v = ReadStreamingHeader(EDITABLE_TEXT_CLASS_VERSION, EDITABLE_TEXT_CLASS_MINVERSION);
    float vCursorWidth = m_vCursorWidth;
    ColorValue_t kSelection;
    bool bPasswordMode = false;
    Zov_String kPwdChar;
    // While reading, SetTextString only stores the text and marks the change, so the lists are
    // built once at the end.
    m_bReadingStream = true;
    m_bTextChangedWhileReading = false;
    try
    {
        if (v > 2)
        {
            CGUIText::ReadFromStream();
            rkReader.DeleteCommentTag(XMLTAG_EDITABLETEXT);
            vCursorWidth = rkReader.ReadFloat(XMLTAG_CURSORWIDTH);
            // Before version 5 the selection colour is a plain hex value.
            if (v < 5)
            {
                kSelection.eType = CT_COLOR;
                kSelection.uiColor = rkReader.ReadHex(XMLTAG_SELECTIONCOLOR);
            }
            else
            {
                kSelection = rkReader.ReadColor(XMLTAG_SELECTIONCOLOR);
            }
            bPasswordMode = rkReader.ReadBool(XMLTAG_PASSWORDMODE);
            kPwdChar = rkReader.ReadString(XMLTAG_PASSWORDCHARACTER);
            rkReader.DeleteCommentTag(Zov_String("/") + XMLTAG_EDITABLETEXT);
        }
        else
        {
            vCursorWidth = rkReader.ReadFloat(XMLTAG_CURSORWIDTH);
            kSelection.eType = CT_COLOR;
            kSelection.uiColor = rkReader.ReadHex(XMLTAG_SELECTIONCOLOR);
            bPasswordMode = rkReader.ReadBool(XMLTAG_PASSWORDMODE);
            kPwdChar = rkReader.ReadString(XMLTAG_PASSWORDCHARACTER);
            CGUIText::ReadFromStream();
        }
        if (kSelection.eType == CT_PROPERTY)
        {
            // An unknown property is refused here, before anything of the
            // editable part changes.
            (void)CGUIComponentManager::GetInstance().GetProperties().GetGlobalColorProperty(kSelection.iProperty);
        }
    }
    catch (...)
    {
        // On failure the reading state ends; if a text was already taken, the lists are rebuilt
        // for it unmasked before the failure passes on.
        m_bReadingStream = false;
        if (m_bTextChangedWhileReading)
        {
            // The text object took a new text: the lists follow it, shown as it is.
            m_bPasswordMode = false;
            *m_pkPassword = Zov_String("");
            m_eRotation = CGUICommonEnums::RO_0;
            RebuildLists();
        }
        throw;
    }
    m_bReadingStream = false;
    m_eRotation = CGUICommonEnums::RO_0;
    m_vCursorWidth = vCursorWidth;
    SetColorProperty(INDEX_COLOR_SELECTION, kSelection);
    // The stream holds the real text, so it is measured unmasked first.
    m_bPasswordMode = false;
    *m_pkPassword = Zov_String("");
    if (!m_bSingleLine)
    {
        m_vTextHeight = cvUnlimited;
    }
    // The read text is measured as a whole with the cursor at its start.
    RebuildLists();
    m_kIndexOfWidthList.Seat(0);
    ResetSelection();
    // The mask character is set before the mode, so switching password mode on masks the read text
    // with it.
    SetPasswordCharacter(kPwdChar);
    SetPasswordMode(bPasswordMode);
}
