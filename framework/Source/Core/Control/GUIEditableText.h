#ifndef GUI_EDITABLE_TEXT_H
#define GUI_EDITABLE_TEXT_H

#include "GUIText.h"
#include "Zov_TList.h"

/// The text of an edit control: a text that changes character by character
/// and knows, for every place between two characters, where a cursor
/// standing there is drawn.
///
/// Beside the text it keeps the width list: one entry per cursor place, the
/// distance of that place from the start of its line. A single-line text
/// has length + 1 entries (entry 0 is 0); a multi-line text has one run of
/// n + 1 entries per line of n characters, in line order. Every public
/// operation keeps the list in step with the text. A single-line text is
/// never broken: its text area is as wide as the text plus the cursor. A
/// multi-line text is wrapped at spaces into lines no wider than its text
/// width (a word that is wider alone is cut between characters, and every
/// line keeps at least one character); line feeds are ordinary characters.
/// The lines drawn are the lines the cursor places belong to.
///
/// Right-to-left text (shaped Arabic while bidirectional processing is
/// active) is measured in its internal, logical form from the text area's
/// right edge; its left-to-right runs are kept as embeddings and reflected
/// when drawn. Right-to-left text is always single-line: a multi-line text
/// that turns right-to-left becomes single-line with a warning.
///
/// In password mode the stored text holds one masking character per real
/// character and the real text is kept apart (GetPassword); a stream never
/// receives the real text.
///
/// Places are given to the public operations as (character in the line,
/// line) pairs. Operations on a text without a string of its own (an ID
/// text) or with an empty width list change nothing. GUI thread only.
class CGUIEditableText : public CGUIText
{
public:
    /// A place: character position within a line and line number.
    class CursorPos_t
    {
    public:
        CursorPos_t(unsigned int uiCharIndex = 0, unsigned int uiLineIndex = 0)
            : m_uiCharIndex(uiCharIndex), m_uiLineIndex(uiLineIndex)
        {
        }
        bool operator==(const CursorPos_t& rkOther) const
        {
            return m_uiCharIndex == rkOther.m_uiCharIndex && m_uiLineIndex == rkOther.m_uiLineIndex;
        }
        bool operator!=(const CursorPos_t& rkOther) const { return !(*this == rkOther); }

        unsigned int m_uiCharIndex;
        unsigned int m_uiLineIndex;
    };

    typedef Zov_TListDoubleLinked<float> WidthList;
    typedef Zov_TIterator<float> WidthListIterator;

    /// One position in the width list: its index and an iterator standing on
    /// the entry of that index (none while the list has no such entry).
    class CursorIndex_t
    {
    public:
        CursorIndex_t() : m_uiCursorIndex(0), m_pList(nullptr) {}
        unsigned int GetCursorIndex() const { return m_uiCursorIndex; }
        const WidthListIterator& GetCursorIter() const { return m_kCursorIter; }
        void SetCursorIndex(unsigned int uiIndex, const WidthListIterator& rkIter)
        {
            m_uiCursorIndex = uiIndex;
            m_kCursorIter = rkIter;
        }
        void SetList(WidthList* pList) { m_pList = pList; }
        WidthList* GetList() const { return m_pList; }
        /// Steps to the next entry while one exists.
        CursorIndex_t& operator++();
        /// Steps to the previous entry while the index is above 0.
        CursorIndex_t& operator--();
        bool operator<(unsigned int uiIndex) const { return m_uiCursorIndex < uiIndex; }
        bool operator>(unsigned int uiIndex) const { return m_uiCursorIndex > uiIndex; }
        bool operator!=(const CursorIndex_t& rkOther) const
        {
            return m_uiCursorIndex != rkOther.m_uiCursorIndex ||
                   m_kCursorIter.GetNode() != rkOther.m_kCursorIter.GetNode();
        }
        /// Stands on the entry of the index (the last one when the index is
        /// beyond the list; on none for an empty or missing list).
        void Seat(unsigned int uiIndex);

    private:
        unsigned int m_uiCursorIndex;
        WidthListIterator m_kCursorIter;
        WidthList* m_pList;
    };

    /// A left-to-right run inside right-to-left text: places start < p <= end.
    struct LeftEmbedding
    {
        unsigned int m_uiStartLtR;
        unsigned int m_uiEndLtR;
        bool operator==(const LeftEmbedding& rkOther) const
        {
            return m_uiStartLtR == rkOther.m_uiStartLtR && m_uiEndLtR == rkOther.m_uiEndLtR;
        }
    };
    struct RightEmbedding
    {
        unsigned int m_uiStartRtL;
        unsigned int m_uiEndRtL;
        bool operator==(const RightEmbedding& rkOther) const
        {
            return m_uiStartRtL == rkOther.m_uiStartRtL && m_uiEndRtL == rkOther.m_uiEndRtL;
        }
    };
    /// The turning points of right-to-left text, each list newest (highest) first.
    struct BidiTurningPoint_t
    {
        Zov_TList<unsigned int> fromRtLIndex;
        Zov_TList<unsigned int> fromLtRIndex;
        Zov_TList<LeftEmbedding> leftEmbeddingLevels;
        Zov_TList<RightEmbedding> rightEmbeddingLevels;
    };

    static constexpr int TT_EDITABLE_TEXT_ID = -1;
    static constexpr unsigned int EDITABLE_TEXT_CLASS_VERSION = 5;
    static constexpr unsigned int EDITABLE_TEXT_CLASS_MINVERSION = 2;
    /// Colour slot of the selection, after the four state colours.
    static constexpr unsigned int INDEX_COLOR_SELECTION = 4;
    /// No turning point.
    static constexpr unsigned int ms_uiInvalidPivot = 0xFFFFFFFFu;

    static constexpr const char* XMLTAG_EDITABLETEXT = "GUIEditableText";
    static constexpr const char* XMLTAG_CURSORWIDTH = "CursorWidth";
    static constexpr const char* XMLTAG_SELECTIONCOLOR = "SelectionColor";
    static constexpr const char* XMLTAG_PASSWORDMODE = "PasswordMode";
    static constexpr const char* XMLTAG_PASSWORDCHARACTER = "PasswordCharacter";

    // --- construction ----------------------------------------------------------------
    /// A string text at (vXPos, vYPos) of the containing object; single-line
    /// unless bWordWrap, when it wraps at vTextWidth.
    CGUIEditableText(const CGUIObject* pkParentObject, const Zov_String& kText, const float& vXPos,
                     const float& vYPos, const float& vTextWidth, bool bWordWrap);
    /// The same with a copy of *pkText (null: the empty text).
    CGUIEditableText(const CGUIObject* pkParentObject, const Zov_String* pkText, const float& vXPos,
                     const float& vYPos, const float& vTextWidth, bool bWordWrap);
    /// An ID text: it has no string of its own to edit until one is set.
    CGUIEditableText(const CGUIObject* pkParentObject, const TextResource_t& eTextID, const float& vXPos,
                     const float& vYPos, const float& vTextWidth, bool bWordWrap);
    CGUIEditableText(const CGUIEditableText& rkOther);
    CGUIEditableText& operator=(const CGUIEditableText& rkOther);
    virtual ~CGUIEditableText();

    // --- overrides of the text object --------------------------------------------------
    using CGUIText::OnNotification;
    /// As the text object; an ID text then measures its new text.
    virtual void OnNotification() override;
    /// Selection under the text, the text, the cursor over it.
    virtual void PrintText() override;
    /// A new font measures the whole text again; the cursor goes to place 0.
    virtual void SetFont(const FontResource_t& eFont) override;
    /// Replaces the whole text (in password mode the real text); the cursor
    /// ends after it. The text already shown changes nothing.
    virtual void SetTextString(const Zov_String& rkTextString) override;
    using CGUIText::SetTextString;
    /// As the text object; the width list follows the new text.
    virtual void SetTextID(const TextResource_t& eTextID) override;
    /// Only the flag; SetWordWrap switches the lists.
    virtual void SetTextSingleLine(const bool& bSingleLine) override;
    virtual CGUIText* Clone() const override;
    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;
    /// The real text: in password mode the unmasked text, else the text shown.
    virtual const Zov_String* GetPassword() const;

    // --- editing ---------------------------------------------------------------------------
    /// Inserts at the cursor; the cursor ends after the inserted characters.
    void Insert(const Zov_String& kInsChars);
    /// Removes from place (start, start line) to place (end, end line).
    void Delete(unsigned int uiCursorPosAtStartLine, unsigned int uiCursorPosAtEndLine, unsigned int uiStartLine,
                unsigned int uiEndLine);
    void DeleteSelection();
    /// Shows the text masked (on) or as it is (off); the cursor ends after it.
    void SetPasswordMode(bool bPasswordMode);
    bool IsPasswordMode() const { return m_bPasswordMode; }
    /// The masking string, one character: a longer one is cut to its first
    /// character (the caller's string too) with a warning; an empty one is
    /// refused with a warning. Texts already shown keep their masking.
    void SetPasswordCharacter(Zov_String& kPwdStr);
    const Zov_String& GetPasswordCharacter() const { return m_kPwdChar; }

    // --- cursor -----------------------------------------------------------------------------
    /// Beyond the line (or the lines) the cursor goes to the last place.
    void SetCursorPosition(unsigned int uiCursorPosAtLine, unsigned int uiCurrentLine);
    CursorPos_t GetCursorPosition() const;

    // --- selection --------------------------------------------------------------------------
    void ResetSelection();
    /// Moves the cursor to the place and stretches the selection from the
    /// end the cursor does not stand on (from the cursor without selection).
    void ExtendSelection(unsigned int uiCharIndex, unsigned int uiLineIndex);
    void SelectAll();
    bool HasSelection() const;
    CursorPos_t GetSelectionStart() const;
    CursorPos_t GetSelectionEnd() const;
    /// The selected characters of the text shown (masked in password mode).
    Zov_String GetSelectedText() const;

    // --- position conversions ---------------------------------------------------------------
    CursorPos_t GetCursorPositionFromIndex(unsigned int uiIndexOfWidthList) const;
    unsigned int LinePosToIndexOfWidthList(const CursorPos_t& rkPos) const;
    /// A position in the whole text to a place (the end of a line rather than
    /// the start of the next).
    CursorPos_t GetCursorPosByCharIndex(unsigned int uiCharIndex) const;
    CursorPos_t GetLastCursorPos() const;
    Zov_String GetStrOfLine(unsigned int uiCurrentLine) const;

    // --- turning points of right-to-left text ------------------------------------------------
    void ResetTurningPoints();
    unsigned int GetRtlTurnPnt(unsigned int uiIndex);
    unsigned int GetLtrTurnPnt(unsigned int uiIndex);
    bool IsInLtRField(unsigned int uiIndex);
    bool GetLTRpivotField(unsigned int uiIndex, LeftEmbedding& rkField);

    // --- layout switches ------------------------------------------------------------------------
    /// Wraps at vWidth (on) or makes the text one line (off); nothing when the
    /// mode is unchanged. Right-to-left text stays single-line (warning).
    void SetWordWrap(bool bWordWrap, const float& vWidth);

    // --- geometry, hit testing and drawing settings ------------------------------------------------
    /// The cursor's rectangle in screen coordinates.
    CGUIRect GetCursorAbsRect();
    /// The rectangle of one character of a right-to-left text; false for an
    /// index without a following place.
    bool GetRectOfIndex(unsigned int uiIndex, CGUIRect& Rect);
    /// The place nearest to a point relative to the containing object.
    CursorPos_t GetBestCursorPosition(const float& vRelXPos, const float& vRelYPos);
    /// Invalidates the cursor's rectangle when the visibility changes.
    void SetCursorVisible(bool bVisible);
    bool IsCursorVisible() const { return m_bCursorVisible; }
    void ToggleCursor();
    /// Takes effect at the next drawing and measuring.
    void SetCursorWidth(float vWidth) { m_vCursorWidth = vWidth; }
    float GetCursorWidth() const { return m_vCursorWidth; }
    void SetSelectionColor(const unsigned int& uiSelectionColor);
    void SetSelectionColor(const GlobalProperty_t& eSelectionColor);
    unsigned int GetSelectionColor() const;
    void SetEmbeddingDirection(bool bRightToLeft) { m_bRtLEmbedding = bRightToLeft; }
    bool IsLeftToRightEmbedding() const { return m_bRtLEmbedding; }

    BidiTurningPoint_t m_kBidiTurnPoints;

protected:
    void Init(const float& vTextWidth);
    void CopyAttributes(const CGUIEditableText& rkSource);

    /// The lines are the editable text's own: a layout only measures them.
    virtual void AdaptText() override;
    /// Hyphenation marks stay in an editable text.
    virtual void CollectHyphenationMarks(Zov_String& rkText, unsigned int uiOffset) override;

    // --- width bookkeeping ----------------------------------------------------------------------------
    /// kAdjustedStr was inserted at place uiStartIndexOfWidthList (a
    /// single-line text holds it already, a multi-line text takes it into
    /// the place's line here): adds and measures its entries, shifts the
    /// later ones, joins and wraps lines.
    void ComputeWidths(const Zov_String& kAdjustedStr, unsigned int uiStartIndexOfWidthList);
    /// The same for right-to-left text: measures every place again and
    /// rebuilds the turning points.
    void ComputeBidiWidths(const Zov_String& kAdjustedStr, unsigned int uiStartIndexOfWidthList);
    /// Wraps line uiLine and pushes its overflow down as far as it reaches.
    void AdjustWidths(unsigned int uiLine);
    /// Where a line wider than the text width is cut: after its last space
    /// that keeps the line within the width, else after the last character
    /// that fits; at least one character stays.
    unsigned int AdjustStr(const Zov_String& kLine, const float* pvEntries, unsigned int uiLength) const;
    /// A single-line text area at least as wide as the containing object.
    void EnsureMinimumTextWidth();

    /// An iterator over the lines.
    typedef Zov_TIterator<ExtendedString_t> Iterator;
    /// AdjustWidths of the line at StartStrIter (its entries run from
    /// StartWidthIter to EndWidthIter); afterwards the two width iterators
    /// stand on the first and the last entry of that line.
    void AdjustWidths(Iterator& StartStrIter, WidthListIterator& StartWidthIter, WidthListIterator& EndWidthIter);
    /// Cuts *pkStrToAnalyse (a line whose first entry StartWidthIter stands
    /// on) where AdjustStr of the line's entries says: *pkResultStr takes the
    /// characters before the cut, *pkRestStr the others; StartWidthIter
    /// leaves on the entry of the cut. The result may be the analysed string.
    void AdjustStr(Zov_String* pkResultStr, Zov_String* pkStrToAnalyse, Zov_String* pkRestStr,
                   WidthListIterator& StartWidthIter);
    /// Before a multi-line edit re-wraps lines: moves the cursor (width index
    /// uiCurrentWidthIndex, character uiCursorPosAtCurrentLine of line
    /// StrIter) to a place the wrapping will not move and returns the
    /// distance from there to the real place in characters.
    unsigned int MoveCurrentWidthIndexToSafePos(unsigned int uiCurrentWidthIndex,
                                                unsigned int uiCursorPosAtCurrentLine, Iterator& StrIter);

    /// Scratch space of right-to-left measuring, shared by all editable
    /// texts (GUI thread only): the embedding levels of the first 1024 units.
    static int ms_aiEmbeddingLevels[1024];

    /// Moves the cursor to the place and clears the selection.
    void SetIndexOfWidthList(unsigned int uiIndexOfWidthList);
    /// Selects the places from start to end; an invalid range is logged.
    void SetSelection(unsigned int uiStartIndexOfWidthList, unsigned int uiEndIndexOfWidthList);
    /// Removes the characters between two places.
    void RemoveString(unsigned int uiStartIndexOfWidthList, unsigned int uiEndIndexOfWidthList);

    void DrawSelection();
    void DrawCursor();

    WidthList m_kAccumulatedWidth;
    CursorIndex_t m_kIndexOfWidthList;
    CursorIndex_t m_kSelStartIndexOfWidthList;
    CursorIndex_t m_kSelEndIndexOfWidthList;
    float m_vCursorWidth = 1.0f;
    bool m_bCursorVisible = false;
    bool m_bPasswordMode = false;
    Zov_String* m_pkPassword = nullptr;
    Zov_String m_kPwdChar;
    bool m_bRtLEmbedding = false;

private:
    /// Whether the text holds a string of its own (not a bare ID text).
    bool HasTextString() const { return m_pkText != nullptr; }
    /// The text the places count: the stored text, or for right-to-left
    /// text its internal (logical) form.
    Zov_String WorkText() const;
    unsigned int TextLength() const;
    bool IsRightToLeft() const { return m_bTextIsBiDi; }

    ListNode<float>* EntryNode(unsigned int uiIndex) const;
    float EntryValue(unsigned int uiIndex) const;
    ListNode<ExtendedString_t>* LineNode(unsigned int uiLine) const;
    unsigned int LineLength(unsigned int uiLine) const;
    /// The index of the first place of the line.
    unsigned int LineStart(unsigned int uiLine) const;
    /// Adds vDelta to uiCount entries from the node on.
    static void ShiftEntries(ListNode<float>* pkFrom, unsigned int uiCount, float vDelta);
    /// Removes uiCount entries after the entry of the index.
    void RemoveEntriesAfter(unsigned int uiIndex, unsigned int uiCount);
    /// Moves line uiLine onto the end of the line above it.
    void JoinWithLineAbove(unsigned int uiLine);
    /// The width of a text in the text's font (selected before).
    static float Width(const Zov_String& kText);
    float SpaceHeight() const;

    /// Builds lines and width list anew from the whole text.
    void RebuildLists();
    /// Empties both lists (the width list keeps entry 0, a multi-line text
    /// one empty line) and the text; all cursors to place 0.
    void ClearText();
    /// Every cursor stands on the entry of its index again (after the list changed).
    void SyncCursors();
    /// The cursor to the place of a position in the whole text.
    void PlaceCursorAtCharIndex(unsigned int uiCharIndex);
    /// Stores a text through the text object's own operation; true when the
    /// direction of the text changed with it.
    bool StoreText(const Zov_String& kText);
    /// The drawing's right edge of right-to-left places.
    float RightEdge() const;
    /// The place reflected in its left-to-right field.
    static unsigned int Reflect(unsigned int uiPlace, const LeftEmbedding& rkField)
    {
        return rkField.m_uiStartLtR - uiPlace + rkField.m_uiEndLtR + 1;
    }

    /// While a stream is read, SetTextString only stores the text.
    bool m_bReadingStream = false;
    bool m_bTextChangedWhileReading = false;
};

#endif // GUI_EDITABLE_TEXT_H
