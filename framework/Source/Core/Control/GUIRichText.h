#ifndef GUI_RICH_TEXT_H
#define GUI_RICH_TEXT_H

#include "FntWrap.h"
#include "GUIText.h"
#include "Zov_TArray.h"

/// A text with inline markup: bold, italic, underlined, coloured and
/// non-breaking runs, forced line breaks and ordered and unordered lists,
/// written as tags such as "<b>bold</b>", "<color0xFFFF0000>red</color0xFFFF0000>",
/// "<br>" or "<ol><li>one</li><li>two</li></ol>".
///
/// The markup is parsed into fragments (runs of one format) whenever the
/// text, the fonts or the colours change; the layout (lazy, like every
/// text's) breaks the fragments into lines of the text area, and drawing
/// prints them fragment by fragment in their own fonts and colours. Tag
/// names and delimiters can be replaced and are streamed with the text.
///
/// Ownership: besides the base text's font the text holds one request on
/// each of its three style fonts (bold, italic, bold-italic). GUI thread
/// only.
class CGUIRichText : public CGUIText
{
public:
    enum ListType_t
    {
        LT_ORDERED = 0,
        LT_UNORDERED = 1,
        LT_NONE = 2
    };

    /// One run of text in one format.
    class CRichTextFragment
    {
    public:
        CRichTextFragment();

        FontResource_t m_eFontID;
        Zov_String m_kText;
        unsigned int m_uiColorStandard;
        unsigned int m_uiColorHighlighted;
        unsigned int m_uiColorGrayedOut;
        unsigned int m_uiColorPressed;
        float m_vWidth;
        float m_vHeight;
        /// The line the run lies on after the layout.
        unsigned int m_uiLine;
        /// CFntWrap::GUIFont_t bits.
        unsigned char m_eFontStyle;
        bool m_bLineBreakAllowed;
        /// Line breaks forced before the run.
        unsigned int m_uiForcedLineBreaks;
        /// Number of the list item the run belongs to (0 outside lists).
        unsigned int m_uiPartOfListItem;
        ListType_t m_eListType;
        /// Whether the run opens its list item (it carries the item's sign).
        bool m_bStartsListItem;
        /// Index of the run's first character among all characters of the
        /// parsed text (hyphenation positions count in it).
        unsigned int m_uiCharOffset;
        /// The run's text is shaped right-to-left text in display order: its
        /// logical start is at its end.
        bool m_bRightToLeft;
    };

    typedef Zov_TListDoubleLinked<CRichTextFragment> FragmentList_t;

    static constexpr unsigned int RICHTEXT_CLASS_VERSION = 3;
    static constexpr const char* XMLTAG_RICHTEXT = "GUIRichText";
    static constexpr const char* XMLTAG_BOLDFONTID = "BoldFontID";
    static constexpr const char* XMLTAG_ITALICFONTID = "ItalicFontID";
    static constexpr const char* XMLTAG_BOLDITALICFONTID = "Bold-ItalicFontID";
    static constexpr const char* XMLTAG_TAGBOLD = "TagBold";
    static constexpr const char* XMLTAG_TAGITALIC = "TagItalic";
    static constexpr const char* XMLTAG_TAGUNDERLINED = "TagUnderlined";
    static constexpr const char* XMLTAG_TAGCOLOR = "TagColor";
    static constexpr const char* XMLTAG_TAGNOBREAK = "TagNoBreak";
    static constexpr const char* XMLTAG_TAGLINEBREAK = "TagLineBreak";
    static constexpr const char* XMLTAG_TAGORDEREDLIST = "TagOrderedList";
    static constexpr const char* XMLTAG_TAGUNORDEREDLIST = "TagUnorderedList";
    static constexpr const char* XMLTAG_TAGLISTITEM = "TagListItem";
    static constexpr const char* XMLTAG_TAGOPENING = "TagOpening";
    static constexpr const char* XMLTAG_TAGCLOSING = "TagClosing";
    static constexpr const char* XMLTAG_TAGFINISHED = "TagFinished";
    /// The colour of a colour tag whose value cannot be read.
    static constexpr unsigned int DEFAULT_TAG_COLOR = 0xFF000000u;
    /// Tags open at once; further opening tags are ignored.
    static constexpr unsigned int MAX_OPEN_TAGS = 100;

    CGUIRichText(const CGUIObject* pkContainingObject, const Zov_String& kText, const float& vRelXPos,
                 const float& vRelYPos, const bool& bSingleLine);
    CGUIRichText(const CGUIObject* pkContainingObject, const Zov_String* pkText, const float& vRelXPos,
                 const float& vRelYPos, const bool& bSingleLine);
    CGUIRichText(const CGUIObject* pkContainingObject, const TextResource_t& eTextID, const float& vRelXPos,
                 const float& vRelYPos, const bool& bSingleLine);
    /// A copy of the text, its fonts, tags and list settings, without
    /// containing object.
    CGUIRichText(const CGUIRichText& rkOther);
    CGUIRichText& operator=(const CGUIRichText& rkOther);
    /// Frees the three style fonts.
    virtual ~CGUIRichText();

    using CGUIText::OnNotification;
    /// A colour that follows a property changed: the text is parsed again.
    virtual void OnNotification() override;
    virtual void PrintText() override;
    /// The same font for the normal text and the three styles.
    virtual void SetFont(const FontResource_t& eFont) override;
    virtual void SetTextColor(const unsigned int& uiStandard, const unsigned int& uiHighlighted,
                              const unsigned int& uiGrayedOut, const unsigned int& uiPressed) override;
    virtual void SetTextColor(const GlobalProperty_t& eStandard, const GlobalProperty_t& eHighlighted,
                              const GlobalProperty_t& eGrayedOut, const GlobalProperty_t& ePressed) override;
    /// The new text is preformatted (preformatting is switched on again).
    virtual void SetTextID(const TextResource_t& eTextID) override;
    using CGUIText::SetTextString;
    /// The new text is preformatted (preformatting is switched on again).
    virtual void SetTextString(const Zov_String& kText) override;
    virtual CGUIRichText* Clone() const override;
    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;

    /// The base font and the three style fonts; a style given as DUMMY_FONT
    /// takes the normal font.
    virtual void SetRichFonts(const FontResource_t& eNormal, const FontResource_t& eBold,
                              const FontResource_t& eItalic, const FontResource_t& eBoldItalic);
    FontResource_t GetFontBold() const { return m_eFontBold; }
    FontResource_t GetFontItalic() const { return m_eFontItalic; }
    FontResource_t GetFontBoldItalic() const { return m_eFontBoldItalic; }

    // --- tag names and delimiters (a change parses the text again) ---------------
    void SetFormatTagBold(const Zov_String& kTag) { SetTag(m_kTagBold, kTag); }
    void SetFormatTagItalic(const Zov_String& kTag) { SetTag(m_kTagItalic, kTag); }
    void SetFormatTagUnderlined(const Zov_String& kTag) { SetTag(m_kTagUnderlined, kTag); }
    void SetFormatTagNoBreak(const Zov_String& kTag) { SetTag(m_kTagNoBreak, kTag); }
    void SetFormatTagLineBreak(const Zov_String& kTag) { SetTag(m_kTagLineBreak, kTag); }
    void SetFormatTagUnorderedList(const Zov_String& kTag) { SetTag(m_kTagUnorderedList, kTag); }
    void SetFormatTagOrderedList(const Zov_String& kTag) { SetTag(m_kTagOrderedList, kTag); }
    void SetFormatTagListItem(const Zov_String& kTag) { SetTag(m_kTagListItem, kTag); }
    void SetFormatTagColor(const Zov_String& kTag) { SetTag(m_kTagColor, kTag); }
    void SetFormatTagOpening(const Zov_String& kTag) { SetTag(m_kTagOpening, kTag); }
    void SetFormatTagClosing(const Zov_String& kTag) { SetTag(m_kTagClosing, kTag); }
    void SetFormatTagFinished(const Zov_String& kTag) { SetTag(m_kTagFinished, kTag); }
    const Zov_String& GetFormatTagBold() const { return m_kTagBold; }
    const Zov_String& GetFormatTagItalic() const { return m_kTagItalic; }
    const Zov_String& GetFormatTagUnderlined() const { return m_kTagUnderlined; }
    const Zov_String& GetFormatTagNoBreak() const { return m_kTagNoBreak; }
    const Zov_String& GetFormatTagLineBreak() const { return m_kTagLineBreak; }
    const Zov_String& GetFormatTagUnorderedList() const { return m_kTagUnorderedList; }
    const Zov_String& GetFormatTagOrderedList() const { return m_kTagOrderedList; }
    const Zov_String& GetFormatTagListItem() const { return m_kTagListItem; }
    const Zov_String& GetFormatTagColor() const { return m_kTagColor; }
    const Zov_String& GetFormatTagOpening() const { return m_kTagOpening; }
    const Zov_String& GetFormatTagClosing() const { return m_kTagClosing; }
    const Zov_String& GetFormatTagFinished() const { return m_kTagFinished; }

    /// Preformatting turns line feeds into spaces, shrinks runs of spaces to
    /// one and trims the text; it changes the stored text. Switching it on
    /// preformats the text at once.
    void EnablePreformatting(bool bEnable);
    bool IsTextPreformatted() const { return m_bPreformatText; }
    void SetListIndentation(float vIndentation);
    float GetListIndentation() const { return m_vListIndentation; }
    void SetUnorderedListSign(const Zov_String& kSign);
    const Zov_String& GetUnorderedListSign() const { return m_kUnorderedListSign; }

    /// The runs as parsed, and as laid out (after the last layout).
    const FragmentList_t& GetParsedFragments() const { return m_kOriginalRichTextFragments; }
    const FragmentList_t& GetFragments()
    {
        AdaptText();
        return m_kRichTextFragments;
    }
    /// The width of each laid-out line, indentation included.
    const Zov_TArray<float>& GetLineWidths()
    {
        AdaptText();
        return m_kLineWidths;
    }

protected:
    /// Breaks the fragments into lines of the text area.
    virtual void AdaptText() override;

private:
    /// The state of a layout in progress.
    struct LayoutState_t;
    /// The state of a parse in progress.
    struct ParseState_t;

    void Init();
    void SetTag(Zov_String& rkTag, const Zov_String& kTag);
    /// Releases the style fonts held (request counts).
    void ReleaseStyleFonts();
    /// Requests the three fonts, then frees those held before.
    void HoldStyleFonts(const FontResource_t& eBold, const FontResource_t& eItalic, const FontResource_t& eBoldItalic);

    // --- parsing ---------------------------------------------------------------------
    void ParseTextToRich();
    /// Splits the text into runs at its tags.
    void ParseMarkup();
    void PreformatText();
    /// A run in the text's own colours and normal font, in the current list.
    CRichTextFragment PlainRun(const ParseState_t& rkState) const;
    /// Takes the hyphenation marks out of the run's text and appends it.
    void AddRun(CRichTextFragment& rkRun, Zov_String kRunText, ParseState_t& rkState);
    /// Opens or closes the tag of the name.
    void ApplyTag(const Zov_String& kName, ParseState_t& rkState) const;
    /// Gives the run the format of the open tags; the number of breaks
    /// forced before it (taken off the open tags).
    unsigned int FormatFromOpenTags(ParseState_t& rkState, CRichTextFragment& rkRun) const;
    /// Measures the run in its font and appends it to the parsed list.
    void AddTextFragment(CRichTextFragment& rkFragment);
    /// The font of a style; a style font that is DUMMY_FONT gives the
    /// normal font.
    FontResource_t StyleFont(unsigned char ubStyle) const;
    unsigned int ColorTagValue(const Zov_String& kName) const;

    // --- layout ----------------------------------------------------------------------
    void BuildRichLayout();
    /// Starts a new line; false (and the layout stops) when none fits.
    bool AddEmptyLine(LayoutState_t& rkState);
    /// Width of the sign of the fragment's list item in the base font.
    float GetListSignSpace(const CRichTextFragment& rkFragment) const;
    /// The characters that fit into vLength, followed by the ellipsis.
    void FitFragmentWithEllipsis(CRichTextFragment& rkFragment, float vLength);
    /// Splits the fragment so that its head fits into vAvailable; the rest
    /// goes to rkRemainder. vWholeLine is a line's length for the fragment.
    void SplitFragment(CRichTextFragment& rkFragment, float vAvailable, float vWholeLine,
                       CRichTextFragment& rkRemainder);
    /// The same for a right-to-left fragment: its tail fits, its head goes on.
    void SplitRightToLeftFragment(CRichTextFragment& rkFragment, float vAvailable, float vWholeLine,
                                  CRichTextFragment& rkRemainder);
    /// Moves the last word of the line's last run to the front of the
    /// pending runs, for a run that continues that word on the next line.
    void CarryLastWord(LayoutState_t& rkState, FragmentList_t& rkPending);
    /// Puts the runs of every laid-out line into right-to-left order.
    void ReorderRightToLeftLines();
    /// Selects the fragment's font and, when drawing, its state colour.
    void PreparePrintForFragment(const CRichTextFragment& rkFragment, bool bColor) const;
    /// The list indentation of a line whose first fragment this is.
    float LineIndentation(const CRichTextFragment& rkFragment) const;

    FragmentList_t m_kRichTextFragments;
    FragmentList_t m_kOriginalRichTextFragments;
    Zov_TArray<float> m_kLineWidths;
    FontResource_t m_eFontBold;
    FontResource_t m_eFontItalic;
    FontResource_t m_eFontBoldItalic;
    Zov_String m_kTagBold;
    Zov_String m_kTagItalic;
    Zov_String m_kTagUnderlined;
    Zov_String m_kTagColor;
    Zov_String m_kTagNoBreak;
    Zov_String m_kTagLineBreak;
    Zov_String m_kTagUnorderedList;
    Zov_String m_kTagOrderedList;
    Zov_String m_kTagListItem;
    Zov_String m_kTagOpening;
    Zov_String m_kTagClosing;
    Zov_String m_kTagFinished;
    bool m_bPreformatText;
    float m_vSpaceWidth;
    float m_vUnorderedListSignWidth;
    float m_vListIndentation;
    Zov_String m_kUnorderedListSign;

    /// Whether the text holds one request on each style font.
    bool m_bStyleFontsHeld;
    /// Set while several changes are made at once: they parse once at the end.
    bool m_bParseSuspended;
};

#endif // GUI_RICH_TEXT_H
