/*
 * Turns a text with configurable tag markup into styled runs, breaks those runs into lines, and
 * draws them through the graphics wrapper in any of four rotations. ParseTextToRich runs after
 * every setter that changes tags, fonts, colours, text or list sign; through ApplyTag and
 * FormatFromOpenTags it turns the markup into measured fragments in m_kOriginalRichTextFragments,
 * and right-to-left text is shaped run by run. The layout is built lazily: AdaptText runs
 * BuildRichLayout when the layout is stale, and BuildRichLayout splits, carries and shortens
 * copies of those fragments into m_kRichTextFragments, with one width per line in m_kLineWidths.
 * PrintText draws only that laid-out list. Copy assignment and stream reading set
 * m_bParseSuspended so that the parse runs once, after all fields are in place, and the bold,
 * italic and bold-italic fonts stay requested from the resource manager while they are held.
 */
#include "GUIRichText.h"

#include <algorithm>
#include <vector>

#include "ArabicUTFConverter.h"
#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIFactory.h"
#include "GUIObject.h"
#include "GUIResourceManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITrace.h"
#include "GfxWrap.h"
#include "Zov_Printf.h"

namespace
{
// Shorthands for the component manager singleton and for the graphics wrapper and resource manager
// it hands out; each call asks GetInstance again.
CGUIComponentManager& Manager()
{
    return CGUIComponentManager::GetInstance();
}

CGfxWrap& Gfx()
{
    return Manager().GetGfxWrap();
}

CGUIResourceManager& Resources()
{
    return Manager().GetResourceManager();
}

// UTF-16 code units, compared directly against the string's internal buffer.
const unsigned short cusSpace = 0x20;
const unsigned short cusLineFeed = 0x0A;

/// The first uiCount characters (SubString takes 0 as "to the end").
Zov_String Head(const Zov_String& kText, unsigned int uiCount)
{
    // For example, Head("abc", 2) gives "ab", and Head("abc", 0) gives "" instead of the whole
    // text.
    return uiCount == 0 ? Zov_String("") : kText.SubString(0, uiCount);
}

/// The characters from uiFrom to the end.
Zov_String Tail(const Zov_String& kText, unsigned int uiFrom)
{
    // A start at or past the end gives an empty string, e.g. Tail("abc", 3) is "", so callers may
    // pass the position just behind a tag that ends the text.
    return uiFrom >= kText.GetLength() ? Zov_String("") : kText.SubString(uiFrom);
}

/// uiCount characters from uiFrom.
Zov_String Middle(const Zov_String& kText, unsigned int uiFrom, unsigned int uiCount)
{
    // A count of 0 happens for an empty tag such as "<>"; without the guard its name would become
    // the whole rest of the text.
    return uiCount == 0 ? Zov_String("") : kText.SubString(uiFrom, uiCount);
}

/// The characters before a right-to-left run's first letter, in the order
/// they show right of it: reversed, except that runs of digits keep theirs.
Zov_String LeadInDisplayOrder(const Zov_String& kLead)
{
    // Walks from the end backwards, taking one code unit at a time, or a whole run of digits in
    // its own order. Example: "12. " gives the chunks " ", "." and "12", so the result is " .12".
    const unsigned short* pusUnits = kLead.GetInternalUTF16();
    const unsigned int uiLength = kLead.GetLength();
    std::vector<unsigned short> kOut;
    kOut.reserve(uiLength + 1);
    unsigned int uiEnd = uiLength;
    while (uiEnd > 0)
    {
        unsigned int uiStart = uiEnd - 1;
        const bool bDigit = pusUnits[uiStart] >= '0' && pusUnits[uiStart] <= '9';
        while (bDigit && uiStart > 0 && pusUnits[uiStart - 1] >= '0' && pusUnits[uiStart - 1] <= '9')
        {
            --uiStart;
        }
        kOut.insert(kOut.end(), pusUnits + uiStart, pusUnits + uiEnd);
        uiEnd = uiStart;
    }
    // An empty lead gives an empty string and never builds one from an empty buffer.
    if (kOut.empty())
    {
        return Zov_String("");
    }
    const Zov_UInt uiCount = static_cast<Zov_UInt>(kOut.size());
    // The terminating zero is appended for the string constructor but is not counted in uiCount.
    kOut.push_back(0);
    return Zov_String(kOut.data(), uiCount);
}

bool StartsWithSpace(const Zov_String& kText)
{
    // Only the plain space 0x20 counts; line feeds have already become spaces when preformatting
    // is on.
    return !kText.IsEmpty() && kText.GetInternalUTF16()[0] == cusSpace;
}

bool EndsWithSpace(const Zov_String& kText)
{
    return !kText.IsEmpty() && kText.GetInternalUTF16()[kText.GetLength() - 1] == cusSpace;
}

bool IsTurned(CGUICommonEnums::Rotation_t eRotation)
{
    // At 90 and 270 degrees a line runs vertically, so the text's width and height swap roles in
    // layout and drawing.
    return eRotation == CGUICommonEnums::RO_90 || eRotation == CGUICommonEnums::RO_270;
}

/// What the text of a tag name at uiPos starts with.
bool StartsWithAt(const Zov_String& kText, const Zov_String& kPrefix, unsigned int uiPos)
{
    // An empty prefix never matches, so the inner tag loop of ParseMarkup cannot spin on an empty
    // opening tag; Find from uiPos must return uiPos itself, not a later hit.
    return !kPrefix.IsEmpty() && kText.Find(kPrefix, uiPos) == uiPos;
}

/// Keeps the wrapper's clip rectangle, line width and font rotation and the
/// text's adjustments as they were before a drawing, on every exit.
class CRichPrintScope
{
public:
    // Stores the adjustments both by reference and by value, and reads the line width and clip
    // rectangle from the wrapper here; it must therefore be built before PrintText changes any of
    // them.
    CRichPrintScope(float& rvXAdjustment, float& rvYAdjustment)
        : m_rvXAdjustment(rvXAdjustment), m_rvYAdjustment(rvYAdjustment), m_vX(rvXAdjustment),
          m_vY(rvYAdjustment), m_vLineWidth(Gfx().GetLineWidth())
    {
        Gfx().GetCliprect(m_kClip);
    }
    // Writes the saved adjustments back and resets the font rotation to RO_0, not to the rotation
    // it had before; the line width is set only if drawing changed it.
    ~CRichPrintScope()
    {
        m_rvXAdjustment = m_vX;
        m_rvYAdjustment = m_vY;
        // A destructor never throws: a missing wrapper leaves nothing to restore.
        try
        {
            if (Manager().HasFntWrap())
            {
                Manager().GetFntWrap().SetRotation(CGUICommonEnums::RO_0);
            }
            CGfxWrap& rkGfx = Gfx();
            if (rkGfx.GetLineWidth() != m_vLineWidth)
            {
                rkGfx.SetLineWidth(m_vLineWidth);
            }
            rkGfx.SetCliprect(m_kClip);
        }
        catch (...)
        {
        }
    }

private:
    // Declared and not defined: the scope holds references into one text and restores it exactly
    // once.
    CRichPrintScope(const CRichPrintScope&);
    CRichPrintScope& operator=(const CRichPrintScope&);
    // References to the text's own adjustment members; the scope must not outlive that text.
    float& m_rvXAdjustment;
    float& m_rvYAdjustment;
    float m_vX;
    float m_vY;
    float m_vLineWidth;
    CGUIRect m_kClip;
};
} // namespace

/// The state of one layout: line length F, length left on the line A,
/// height left for further lines B.
struct CGUIRichText::LayoutState_t
{
    float vFull;
    float vAvailable;
    float vBudget;
    // The height of every line: the tallest fragment of the whole text times the line spacing.
    float vLineHeight;
    // Index of the current line, which is also its index in kWidths.
    unsigned int uiLine;
    // Set once no further line fits; later fragments are then skipped, and the text is marked as
    // cut.
    bool bStopped;
    // True while nothing has been placed on the current line yet; the line's indentation is then
    // taken from the next fragment.
    bool bLineStart;
    // One width per line, indentation included; it grows by one entry with each AddEmptyLine.
    std::vector<float> kWidths;
};

// A fragment starts without a font, in the default tag colour, breakable and outside any list.
CGUIRichText::CRichTextFragment::CRichTextFragment()
    : m_eFontID(DUMMY_FONT), m_uiColorStandard(DEFAULT_TAG_COLOR), m_uiColorHighlighted(DEFAULT_TAG_COLOR),
      m_uiColorGrayedOut(DEFAULT_TAG_COLOR), m_uiColorPressed(DEFAULT_TAG_COLOR), m_vWidth(0.0f), m_vHeight(0.0f),
      m_uiLine(0), m_eFontStyle(CFntWrap::FNT_NORMAL), m_bLineBreakAllowed(true), m_uiForcedLineBreaks(0),
      m_uiPartOfListItem(0), m_eListType(LT_NONE), m_bStartsListItem(false), m_uiCharOffset(0),
      m_bRightToLeft(false)
{
}

// --- construction ---------------------------------------------------------------------------------

CGUIRichText::CGUIRichText(const CGUIObject* pkContainingObject, const Zov_String& kText, const float& vRelXPos,
                           const float& vRelYPos, const bool& bSingleLine)
    : CGUIText(pkContainingObject, kText, vRelXPos, vRelYPos, bSingleLine)
{
    // Init must come first, so that the parse finds the default tags and the style fonts marked as
    // not held.
    Init();
    ParseTextToRich();
}

CGUIRichText::CGUIRichText(const CGUIObject* pkContainingObject, const Zov_String* pkText, const float& vRelXPos,
                           const float& vRelYPos, const bool& bSingleLine)
    : CGUIText(pkContainingObject, pkText, vRelXPos, vRelYPos, bSingleLine)
{
    Init();
    ParseTextToRich();
}

CGUIRichText::CGUIRichText(const CGUIObject* pkContainingObject, const TextResource_t& eTextID,
                           const float& vRelXPos, const float& vRelYPos, const bool& bSingleLine)
    : CGUIText(pkContainingObject, eTextID, vRelXPos, vRelYPos, bSingleLine)
{
    Init();
    ParseTextToRich();
}

// Init sets m_bStyleFontsHeld to false before the assignment, so the ReleaseStyleFonts reached
// through SetRichFonts frees nothing that this object never requested.
CGUIRichText::CGUIRichText(const CGUIRichText& rkOther) : CGUIText(rkOther)
{
    Init();
    *this = rkOther;
}

// With the defaults the markup reads like "<b>bold</b>", "<br>" or "<ul><li>item".
void CGUIRichText::Init()
{
    m_eFontBold = DUMMY_FONT;
    m_eFontItalic = DUMMY_FONT;
    m_eFontBoldItalic = DUMMY_FONT;
    m_kTagBold = "b";
    m_kTagItalic = "i";
    m_kTagUnderlined = "u";
    m_kTagColor = "color";
    m_kTagNoBreak = "nobr";
    m_kTagLineBreak = "br";
    m_kTagUnorderedList = "ul";
    m_kTagOrderedList = "ol";
    m_kTagListItem = "li";
    m_kTagOpening = "<";
    m_kTagClosing = ">";
    m_kTagFinished = "/";
    m_bPreformatText = true;
    m_vSpaceWidth = 0.0f;
    m_vUnorderedListSignWidth = 0.0f;
    // Indentation of list lines, in the same units as the measured widths.
    m_vListIndentation = 5.0f;
    m_kUnorderedListSign = "* ";
    m_bStyleFontsHeld = false;
    m_bParseSuspended = false;
    SetXMLTag(XMLTAG_RICHTEXT);
}

CGUIRichText& CGUIRichText::operator=(const CGUIRichText& rkOther)
{
    if (this == &rkOther)
    {
        return *this;
    }
    // Everything is taken over first and parsed once, with the source's
    // tags and preformatting, so the copy shows what the source shows.
    m_bParseSuspended = true;
    CGUIText::operator=(rkOther);
    // SetRichFonts makes requests of the copy's own, so the copy and the source each free their
    // style fonts in their own destructors. Any DUMMY_FONT style of the source is replaced by its
    // normal font, and the call's own parse returns at once while the parse is suspended.
    SetRichFonts(rkOther.GetFont(), rkOther.m_eFontBold, rkOther.m_eFontItalic, rkOther.m_eFontBoldItalic);
    m_kTagBold = rkOther.m_kTagBold;
    m_kTagItalic = rkOther.m_kTagItalic;
    m_kTagUnderlined = rkOther.m_kTagUnderlined;
    m_kTagColor = rkOther.m_kTagColor;
    m_kTagNoBreak = rkOther.m_kTagNoBreak;
    m_kTagLineBreak = rkOther.m_kTagLineBreak;
    m_kTagUnorderedList = rkOther.m_kTagUnorderedList;
    m_kTagOrderedList = rkOther.m_kTagOrderedList;
    m_kTagListItem = rkOther.m_kTagListItem;
    m_kTagOpening = rkOther.m_kTagOpening;
    m_kTagClosing = rkOther.m_kTagClosing;
    m_kTagFinished = rkOther.m_kTagFinished;
    m_bPreformatText = rkOther.m_bPreformatText;
    m_vSpaceWidth = rkOther.m_vSpaceWidth;
    m_vUnorderedListSignWidth = rkOther.m_vUnorderedListSignWidth;
    m_vListIndentation = rkOther.m_vListIndentation;
    m_kUnorderedListSign = rkOther.m_kUnorderedListSign;
    // The flag is cleared before the one parse; otherwise ParseTextToRich would return without
    // building any fragment.
    m_bParseSuspended = false;
    ParseTextToRich();
    return *this;
}

CGUIRichText::~CGUIRichText()
{
    // Frees the style fonts only if this object still holds them.
    ReleaseStyleFonts();
    m_kLineWidths.SetQuantity(0, false);
    m_kRichTextFragments.RemoveAll();
    m_kOriginalRichTextFragments.RemoveAll();
}

CGUIRichText* CGUIRichText::Clone() const
{
    // The caller owns the returned copy.
    return new CGUIRichText(*this);
}

// --- fonts, colours, text ----------------------------------------------------------------------------

void CGUIRichText::HoldStyleFonts(const FontResource_t& eBold, const FontResource_t& eItalic,
                                  const FontResource_t& eBoldItalic)
{
    // The new fonts are requested before the old ones are freed, so a font ID kept across the
    // change has a request outstanding the whole time.
    CGUIResourceManager& rkResources = Resources();
    rkResources.RequestFontResource(eBold);
    rkResources.RequestFontResource(eItalic);
    rkResources.RequestFontResource(eBoldItalic);
    ReleaseStyleFonts();
    m_eFontBold = eBold;
    m_eFontItalic = eItalic;
    m_eFontBoldItalic = eBoldItalic;
    m_bStyleFontsHeld = true;
}

void CGUIRichText::ReleaseStyleFonts()
{
    // A second release, or a release before any hold, does nothing, so the destructor and
    // HoldStyleFonts can both call it.
    if (!m_bStyleFontsHeld)
    {
        return;
    }
    m_bStyleFontsHeld = false;
    // Without a resource manager the flag is still cleared but nothing is freed.
    if (Manager().HasResourceManager())
    {
        CGUIResourceManager& rkResources = Resources();
        rkResources.FreeFontResource(m_eFontBold);
        rkResources.FreeFontResource(m_eFontItalic);
        rkResources.FreeFontResource(m_eFontBoldItalic);
    }
}

void CGUIRichText::SetRichFonts(const FontResource_t& eNormal, const FontResource_t& eBold,
                                const FontResource_t& eItalic, const FontResource_t& eBoldItalic)
{
    CGUIText::SetFont(eNormal);
    // After this call a style font is DUMMY_FONT only if eNormal is; each style without a font of
    // its own shows in the normal font.
    HoldStyleFonts(eBold == DUMMY_FONT ? eNormal : eBold, eItalic == DUMMY_FONT ? eNormal : eItalic,
                   eBoldItalic == DUMMY_FONT ? eNormal : eBoldItalic);
    ParseTextToRich();
}

void CGUIRichText::SetFont(const FontResource_t& eFont)
{
    // All four styles get the same font, so bold and italic tags then change nothing visible;
    // underlining still shows.
    SetRichFonts(eFont, eFont, eFont, eFont);
}

void CGUIRichText::SetTextColor(const unsigned int& uiStandard, const unsigned int& uiHighlighted,
                                const unsigned int& uiGrayedOut, const unsigned int& uiPressed)
{
    // The fragments hold copies of the colours taken in PlainRun, so new colours reach the screen
    // only through a new parse.
    CGUIText::SetTextColor(uiStandard, uiHighlighted, uiGrayedOut, uiPressed);
    ParseTextToRich();
}

void CGUIRichText::SetTextColor(const GlobalProperty_t& eStandard, const GlobalProperty_t& eHighlighted,
                                const GlobalProperty_t& eGrayedOut, const GlobalProperty_t& ePressed)
{
    CGUIText::SetTextColor(eStandard, eHighlighted, eGrayedOut, ePressed);
    ParseTextToRich();
}

void CGUIRichText::SetTextID(const TextResource_t& eTextID)
{
    // Preformatting is switched back on with each new text, even if it had been disabled for the
    // text before.
    CGUIText::SetTextID(eTextID);
    m_bPreformatText = true;
    ParseTextToRich();
}

void CGUIRichText::SetTextString(const Zov_String& kText)
{
    CGUIText::SetTextString(kText);
    m_bPreformatText = true;
    ParseTextToRich();
}

void CGUIRichText::OnNotification()
{
    // The four colours are compared before and after the base notification; only a change
    // reparses, because the fragments hold their own copies of the colours.
    unsigned int auiBefore[4];
    GetTextColor(auiBefore[0], auiBefore[1], auiBefore[2], auiBefore[3]);
    CGUIText::OnNotification();
    unsigned int auiAfter[4];
    GetTextColor(auiAfter[0], auiAfter[1], auiAfter[2], auiAfter[3]);
    for (unsigned int i = 0; i < 4; ++i)
    {
        if (auiBefore[i] != auiAfter[i])
        {
            ParseTextToRich();
            return;
        }
    }
}

void CGUIRichText::SetTag(Zov_String& rkTag, const Zov_String& kTag)
{
    // Takes one of the tag members by reference, so a single setter serves every tag; an unchanged
    // tag costs no parse.
    if (rkTag != kTag)
    {
        rkTag = kTag;
        ParseTextToRich();
    }
}

void CGUIRichText::EnablePreformatting(bool bEnable)
{
    if (bEnable != m_bPreformatText)
    {
        m_bPreformatText = bEnable;
        ParseTextToRich();
    }
}

// The indentation is read only by the layout and by drawing, not by the parse, so marking the
// layout stale is enough here.
void CGUIRichText::SetListIndentation(float vIndentation)
{
    if (vIndentation != m_vListIndentation)
    {
        m_vListIndentation = vIndentation;
        InvalidateLayout();
    }
}

void CGUIRichText::SetUnorderedListSign(const Zov_String& kSign)
{
    // The sign becomes part of each item's run text during the parse, so a new sign needs a new
    // parse.
    if (kSign != m_kUnorderedListSign)
    {
        m_kUnorderedListSign = kSign;
        ParseTextToRich();
    }
}

// --- parsing -----------------------------------------------------------------------------------------

void CGUIRichText::PreformatText()
{
    // An ID text is preformatted in a copy of its own: the handler's text
    // is shared by every text showing it.
    CreateLocalTextCopy();
    // Without a text there is nothing to format, and the fragments stay empty.
    if (m_pkText == nullptr)
    {
        return;
    }
    const Zov_String& kText = *m_pkText;
    const unsigned int uiLength = kText.GetLength();
    const unsigned short* pusUnits = kText.GetInternalUTF16();
    std::vector<unsigned short> kOut;
    kOut.reserve(uiLength + 1);
    // Line feeds become spaces, and each run of spaces collapses to one. Example: "\n a  b \n"
    // becomes " a b ".
    for (unsigned int i = 0; i < uiLength; ++i)
    {
        const unsigned short usUnit = pusUnits[i] == cusLineFeed ? cusSpace : pusUnits[i];
        if (usUnit == cusSpace && !kOut.empty() && kOut.back() == cusSpace)
        {
            continue;
        }
        kOut.push_back(usUnit);
    }
    // At most one leading and one trailing space can remain after collapsing; both are dropped, so
    // " a b " ends as "a b".
    size_t tStart = 0;
    if (!kOut.empty() && kOut.front() == cusSpace)
    {
        tStart = 1;
    }
    // The size check keeps a single remaining space from being both skipped at the front and
    // popped at the back; such a text becomes empty.
    if (kOut.size() > tStart && kOut.back() == cusSpace)
    {
        kOut.pop_back();
    }
    // The count of units kept after the skipped leading space; it is 0 for a text made only of
    // whitespace.
    const size_t tCount = kOut.size() > tStart ? kOut.size() - tStart : 0;
    // A lone line feed keeps the length: the contents tell whether anything changed.
    if (tCount == uiLength && std::equal(kOut.begin() + static_cast<long>(tStart), kOut.end(), pusUnits))
    {
        return;
    }
    // The terminator for the string constructor; tCount does not include it.
    kOut.push_back(0);
    *m_pkText = tCount == 0 ? Zov_String("") : Zov_String(&kOut[tStart], static_cast<Zov_UInt>(tCount));
}

FontResource_t CGUIRichText::StyleFont(unsigned char ubStyle) const
{
    // The underline bit plays no part in choosing the font; it is drawn as a line in PrintText.
    const bool bBold = (ubStyle & CFntWrap::FNT_BOLD) != 0;
    const bool bItalic = (ubStyle & CFntWrap::FNT_ITALIC) != 0;
    FontResource_t eFont = GetFont();
    if (bBold && bItalic)
    {
        eFont = m_eFontBoldItalic;
    }
    else if (bBold)
    {
        eFont = m_eFontBold;
    }
    else if (bItalic)
    {
        eFont = m_eFontItalic;
    }
    // A style without a font of its own is shown in the normal font.
    return eFont == DUMMY_FONT ? GetFont() : eFont;
}

unsigned int CGUIRichText::ColorTagValue(const Zov_String& kName) const
{
    // Only called for names that contain the colour tag; the value is whatever follows it.
    const unsigned int uiAt = kName.Find(m_kTagColor);
    // Example: the name "color80FF0000" leaves "80FF0000", read below as 0x80FF0000, which
    // PreparePrintForFragment draws as red with alpha 0x80.
    const Zov_String kValue = Tail(kName, uiAt + m_kTagColor.GetLength());
    if (kValue.IsEmpty())
    {
        return DEFAULT_TAG_COLOR;
    }
    // Read from a buffer of the value's own size: a value of any length is
    // read whole (extra digits wrap, they never overflow anything).
    std::vector<unsigned char> kBuffer(kValue.ToUTF8(nullptr) + 1, 0);
    // The zero-filled byte after the converted text ends the string for Zov_sscanf.
    kValue.ToUTF8(&kBuffer[0]);
    unsigned int uiColor = 0;
    // The value is read as hexadecimal; leading whitespace is skipped, but any other leading
    // character, such as "=", fails the read, and the default colour is used.
    if (Zov_sscanf(reinterpret_cast<const char*>(&kBuffer[0]), "%x", &uiColor) != 1)
    {
        return DEFAULT_TAG_COLOR;
    }
    return uiColor;
}

void CGUIRichText::AddTextFragment(CRichTextFragment& rkFragment)
{
    // The run's own font is selected before measuring, so its width and height are those of its
    // style; no colour or rotation is set for measuring.
    PreparePrintForFragment(rkFragment, false);
    Measure(rkFragment.m_kText, rkFragment.m_vWidth, rkFragment.m_vHeight);
    // The parse result: the layout copies from this list and never changes it.
    m_kOriginalRichTextFragments.AddAtEnd(rkFragment);
}

/// The state of a parse: the open tags (the most recent last), the list
/// and item the text is in, and the index of the next run's first character.
struct CGUIRichText::ParseState_t
{
    std::vector<Zov_String> kOpen;
    ListType_t eListType = LT_NONE;
    // The current item's number in its list; it is 0 before the first item tag.
    unsigned int uiItem = 0;
    unsigned int uiOffset = 0;
    // Makes sure the warning about too many open tags is logged only once per parse.
    bool bTooManyTags = false;
};

void CGUIRichText::ParseTextToRich()
{
    // Set during copy assignment and stream reading; they call this once more when all fields are
    // in place.
    if (m_bParseSuspended)
    {
        return;
    }
    // Marked stale before the fragments go, so the next draw rebuilds the layout even when this
    // parse ends early or throws.
    InvalidateLayout();
    m_kOriginalRichTextFragments.RemoveAll();
    // With no font at all nothing can be measured, and the text stays without fragments.
    if (GetFont() == DUMMY_FONT && m_eFontBold == DUMMY_FONT && m_eFontItalic == DUMMY_FONT &&
        m_eFontBoldItalic == DUMMY_FONT)
    {
        return;
    }
    try
    {
        // A failure partway would leave some fragments parsed; the handler below drops them all.
        ParseMarkup();
    }
    catch (const CGUIException&)
    {
        // Logged where it was thrown (no graphics wrapper yet, a font the
        // wrapper refuses): nothing is drawn until the next parse.
        m_kOriginalRichTextFragments.RemoveAll();
    }
}

void CGUIRichText::ParseMarkup()
{
    // Preformatting changes the stored text itself, before it is copied for parsing.
    if (m_bPreformatText)
    {
        PreformatText();
    }
    m_vLineHeight = 0.0f;
    // The base font is selected so that the space and the unordered list sign are measured in it;
    // the layout and GetListSignSpace rely on those widths.
    SelectFont();
    float vHeight = 0.0f;
    Measure(ms_ckSingleSpace, m_vSpaceWidth, vHeight);
    Measure(m_kUnorderedListSign, m_vUnorderedListSignWidth, vHeight);

    // A right-to-left text is held shaped and in display order, which turns
    // its tags around as well: the markup is parsed in logical order, and
    // each run is shaped on its own (AddRun).
    const Zov_String kText(IsBidi() ? ArabicUTFConverter::GetInternTextData(*GetText(), true) : *GetText());
    // Hyphen positions of an earlier parse are dropped only when the new text carries marks of its
    // own; AddRun collects the new ones run by run at each run's offset.
    if (ContainsHyphenationMarks(kText))
    {
        m_kHyphens.RemoveAll();
    }
    const unsigned int uiLength = kText.GetLength();
    const unsigned int uiOpeningLength = m_kTagOpening.GetLength();
    const unsigned int uiClosingLength = m_kTagClosing.GetLength();
    // An empty opening tag turns markup off: the whole text becomes one run.
    auto fnNextOpening = [&](unsigned int uiFrom) {
        return uiOpeningLength == 0 ? Zov_String::npos : kText.Find(m_kTagOpening, uiFrom);
    };
    ParseState_t kState;
    // Breaks of tags that no text followed go to the next run; at the end of
    // the text an empty run carries them, so that they start their lines.
    unsigned int uiPendingBreaks = 0;
    unsigned int uiPos = 0;
    while (uiPos < uiLength)
    {
        // A plain run in the current list state; this is used only for text before the first tag,
        // because each later pass starts at a tag.
        CRichTextFragment kRun = PlainRun(kState);
        const unsigned int uiOpen = fnNextOpening(uiPos);
        if (uiOpen == Zov_String::npos)
        {
            AddRun(kRun, Tail(kText, uiPos), kState);
            break;
        }
        // Text before the first tag takes no style, as no tag is open yet.
        if (uiOpen > uiPos)
        {
            AddRun(kRun, Middle(kText, uiPos, uiOpen - uiPos), kState);
        }
        uiPos = uiOpen;
        const unsigned int uiItemBefore = kState.uiItem;

        // All tags that follow each other directly.
        while (uiPos < uiLength && StartsWithAt(kText, m_kTagOpening, uiPos))
        {
            const unsigned int uiNameStart = uiPos + uiOpeningLength;
            const unsigned int uiClose =
                uiClosingLength == 0 ? Zov_String::npos : kText.Find(m_kTagClosing, uiNameStart);
            // A tag with no closing mark takes the rest of the text as its name, and parsing ends
            // there.
            if (uiClose == Zov_String::npos)
            {
                ApplyTag(Tail(kText, uiNameStart), kState);
                uiPos = uiLength;
            }
            else
            {
                ApplyTag(Middle(kText, uiNameStart, uiClose - uiNameStart), kState);
                uiPos = uiClose + uiClosingLength;
            }
        }

        // Rebuilt after the tags, so the format reflects every tag open now; FormatFromOpenTags
        // also returns and consumes the pending breaks.
        kRun = PlainRun(kState);
        const unsigned int uiBreaks = FormatFromOpenTags(kState, kRun);
        // Starts an item only if an item tag was met in this group of tags. Example: in
        // "<ul><li>a<li>b" the second item tag moves uiItem from 1 to 2.
        kRun.m_bStartsListItem = kState.uiItem != uiItemBefore && kState.eListType != LT_NONE;

        const unsigned int uiNext = fnNextOpening(uiPos);
        Zov_String kRunText;
        if (uiNext == Zov_String::npos)
        {
            kRunText = Tail(kText, uiPos);
            uiPos = uiLength;
        }
        else
        {
            kRunText = Middle(kText, uiPos, uiNext - uiPos);
            uiPos = uiNext;
        }
        // The sign or number is put in front of the item's first run, e.g. "3. " for the third
        // item of an ordered list, so it is measured, split and drawn as text.
        if (kRun.m_bStartsListItem)
        {
            kRunText = (kState.eListType == LT_UNORDERED ? m_kUnorderedListSign : Zov_String(kState.uiItem) + ". ") +
                       kRunText;
        }
        // After the tag loop the next character is never an opening tag, so an empty run text
        // happens only at the end of the text. Example: "a<br><br>" ends in an empty run carrying
        // 2 breaks.
        if (kRunText.IsEmpty())
        {
            uiPendingBreaks += uiBreaks;
        }
        else
        {
            kRun.m_uiForcedLineBreaks = uiPendingBreaks + uiBreaks;
            uiPendingBreaks = 0;
            AddRun(kRun, kRunText, kState);
        }
    }
    // Without this run, breaks at the very end of the text would be lost, and the empty lines they
    // make would not appear.
    if (uiPendingBreaks > 0)
    {
        CRichTextFragment kRun = PlainRun(kState);
        kRun.m_uiForcedLineBreaks = uiPendingBreaks;
        AddRun(kRun, Zov_String(""), kState);
    }
}

CGUIRichText::CRichTextFragment CGUIRichText::PlainRun(const ParseState_t& rkState) const
{
    // Takes the text's current colours for all four states; a colour tag overwrites them later.
    CRichTextFragment kRun;
    GetTextColor(kRun.m_uiColorStandard, kRun.m_uiColorHighlighted, kRun.m_uiColorGrayedOut, kRun.m_uiColorPressed);
    kRun.m_eFontID = StyleFont(CFntWrap::FNT_NORMAL);
    kRun.m_uiPartOfListItem = rkState.uiItem;
    kRun.m_eListType = rkState.eListType;
    return kRun;
}

void CGUIRichText::AddRun(CRichTextFragment& rkRun, Zov_String kRunText, ParseState_t& rkState)
{
    // The offset counts the characters of the run texts, list signs included, not the characters
    // of the markup; the hyphen positions and m_uiCharOffset use the same count.
    CollectHyphenationMarks(kRunText, rkState.uiOffset);
    rkRun.m_uiCharOffset = rkState.uiOffset;
    // The next run starts where this one ends, so the offsets of the runs follow each other
    // without gaps.
    rkState.uiOffset += kRunText.GetLength();
    rkRun.m_kText = kRunText;
    // Only runs that ConvertArabic actually shaped are marked right-to-left; a run without Arabic
    // letters stays as it is.
    if (IsBidi())
    {
        // The run belongs to a right-to-left paragraph: what stands before
        // its first Arabic letter (a list sign, an item number) comes first
        // from the right, numbers keeping their own order.
        const unsigned short* pusUnits = kRunText.GetInternalUTF16();
        const unsigned int uiLength = kRunText.GetLength();
        // uiLead counts the characters before the first Arabic letter, e.g. 3 for "3. " followed
        // by Arabic text.
        unsigned int uiLead = 0;
        while (uiLead < uiLength && !ArabicUTFConverter::IsArabicChar(pusUnits[uiLead]))
        {
            ++uiLead;
        }
        bool bShaped = false;
        const Zov_String kShaped = ArabicUTFConverter::ConvertArabic(Tail(kRunText, uiLead), bShaped);
        if (bShaped)
        {
            // The lead goes after the shaped text in display order. Example: the lead "3. "
            // becomes " .3" and stands at the right end of the run.
            rkRun.m_kText = kShaped + LeadInDisplayOrder(Head(kRunText, uiLead));
            rkRun.m_bRightToLeft = true;
        }
    }
    AddTextFragment(rkRun);
}

void CGUIRichText::ApplyTag(const Zov_String& kName, ParseState_t& rkState) const
{
    std::vector<Zov_String>& rkOpen = rkState.kOpen;
    // A name counts as a closing tag if the finish marker appears anywhere in it; the closed name
    // is the name without its first character, e.g. "/b" closes "b".
    if (!m_kTagFinished.IsEmpty() && kName.Find(m_kTagFinished) != Zov_String::npos)
    {
        const Zov_String kClosed = Tail(kName, 1);
        // Searches from the newest open tag, so with nested duplicates the innermost one is
        // closed.
        for (size_t i = rkOpen.size(); i > 0; --i)
        {
            if (rkOpen[i - 1] == kClosed)
            {
                rkOpen.erase(rkOpen.begin() + static_cast<long>(i - 1));
                // Closing a list queues a line break for the text that follows and leaves list
                // mode; list state is single, so nested lists are not stacked.
                if (kClosed == m_kTagOrderedList || kClosed == m_kTagUnorderedList)
                {
                    rkOpen.push_back(m_kTagLineBreak);
                    rkState.eListType = LT_NONE;
                    rkState.uiItem = 0;
                }
                return;
            }
        }
        // An unmatched closing tag is logged and ignored; it changes nothing in the state.
        GUILOG(GUI_TRACE_ERROR, Zov_String("CGUIRichText::ParseTextToRich: Closing tag /") + kClosed +
                                    " found. But it wasn't opened before!\n");
        return;
    }
    // Opening a list restarts item numbering at 0; the first item tag makes it 1.
    if (kName == m_kTagOrderedList || kName == m_kTagUnorderedList)
    {
        rkState.eListType = kName == m_kTagOrderedList ? LT_ORDERED : LT_UNORDERED;
        rkState.uiItem = 0;
    }
    else if (kName == m_kTagListItem)
    {
        // An item needs no closing tag: a new one ends the item still open
        // in its list, so that a long list does not fill the open tags.
        for (size_t i = rkOpen.size(); i > 0; --i)
        {
            // The search stops at the nearest list tag, so an item tag of an enclosing list is not
            // removed.
            if (rkOpen[i - 1] == m_kTagOrderedList || rkOpen[i - 1] == m_kTagUnorderedList)
            {
                break;
            }
            if (rkOpen[i - 1] == m_kTagListItem)
            {
                rkOpen.erase(rkOpen.begin() + static_cast<long>(i - 1));
                break;
            }
        }
        // The first item at the very start of the text gets no break, and so no empty first line.
        if (!m_kOriginalRichTextFragments.IsEmpty())
        {
            rkOpen.push_back(m_kTagLineBreak);
        }
        ++rkState.uiItem;
    }
    // Every run walks the open tags: a text that never closes its tags must
    // not make parsing take the square of its length.
    if (rkOpen.size() >= MAX_OPEN_TAGS)
    {
        // Tags past the limit are dropped, although list and item tags have already changed the
        // list state above.
        if (!rkState.bTooManyTags)
        {
            rkState.bTooManyTags = true;
            GUILOG(GUI_TRACE_WARNING, Zov_String("CGUIRichText::ParseTextToRich: More than ") +
                                          Zov_String(MAX_OPEN_TAGS) + " open tags. Further tags are ignored.\n");
        }
        return;
    }
    // Unknown names are kept as well; FormatFromOpenTags simply gives them no effect.
    rkOpen.push_back(kName);
}

unsigned int CGUIRichText::FormatFromOpenTags(ParseState_t& rkState, CRichTextFragment& rkRun) const
{
    std::vector<Zov_String>& rkOpen = rkState.kOpen;
    // The style bits collect across all open tags. Example: "<b><u>" yields bold and underlined.
    unsigned char ubStyle = CFntWrap::FNT_NORMAL;
    unsigned int uiBreaks = 0;
    // From the most recent tag to the oldest, so the oldest colour wins.
    for (size_t i = rkOpen.size(); i > 0; --i)
    {
        const Zov_String& kName = rkOpen[i - 1];
        if (kName == m_kTagBold)
        {
            ubStyle |= CFntWrap::FNT_BOLD;
        }
        else if (kName == m_kTagItalic)
        {
            ubStyle |= CFntWrap::FNT_ITALIC;
        }
        else if (kName == m_kTagUnderlined)
        {
            ubStyle |= CFntWrap::FNT_UNDERLINED;
        }
        else if (kName == m_kTagNoBreak)
        {
            // A run inside the no-break tag is never split; the layout moves it to a new line or
            // shortens it.
            rkRun.m_bLineBreakAllowed = false;
        }
        else if (kName == m_kTagLineBreak)
        {
            // Each open break tag adds one forced line break to the run after it.
            ++uiBreaks;
        }
        else if (!m_kTagColor.IsEmpty() && kName.Find(m_kTagColor) != Zov_String::npos)
        {
            // Later assignments overwrite earlier ones, and the loop ends at the oldest tag, whose
            // colour is therefore kept.
            const unsigned int uiColor = ColorTagValue(kName);
            rkRun.m_uiColorStandard = uiColor;
            rkRun.m_uiColorHighlighted = uiColor;
            rkRun.m_uiColorGrayedOut = uiColor;
            rkRun.m_uiColorPressed = uiColor;
        }
    }
    rkRun.m_eFontStyle = ubStyle;
    // The font follows the style bits through StyleFont, so a missing style font falls back to the
    // normal one.
    rkRun.m_eFontID = StyleFont(ubStyle);
    // A break applies once: to the run that follows it.
    for (size_t i = rkOpen.size(); i > 0; --i)
    {
        // Erasing from the end keeps the indices still to be visited valid.
        if (rkOpen[i - 1] == m_kTagLineBreak)
        {
            rkOpen.erase(rkOpen.begin() + static_cast<long>(i - 1));
        }
    }
    return uiBreaks;
}

// --- layout -------------------------------------------------------------------------------------------

void CGUIRichText::PreparePrintForFragment(const CRichTextFragment& rkFragment, bool bColor) const
{
    // Used with bColor false for measuring and with true for drawing; measuring needs only font
    // and spacing.
    CGfxWrap& rkGfx = Gfx();
    try
    {
        // The wrapper's current font decides every following measure, so each run must be prepared
        // before its measure.
        rkGfx.SetFont(rkFragment.m_eFontID);
    }
    catch (const CGUIException&)
    {
        // Logged by the font wrapper; the run is measured and drawn in the
        // font selected before.
    }
    rkGfx.SetFontSpacing(GetFontSpacing());
    if (!bColor)
    {
        return;
    }
    // Rotation and colour are set only for drawing; the destructor of CRichPrintScope puts the
    // rotation back to RO_0.
    Manager().GetFntWrap().SetRotation(GetRotation());
    const unsigned int auiColors[4] = {rkFragment.m_uiColorStandard, rkFragment.m_uiColorHighlighted,
                                       rkFragment.m_uiColorGrayedOut, rkFragment.m_uiColorPressed};
    // StateColorIndex picks the standard, highlighted, grayed-out or pressed colour.
    const unsigned int uiColor = auiColors[StateColorIndex()];
    // The colour is read as 0xAARRGGBB. Example: 0x80FF0000 gives red 255, green 0, blue 0 and
    // alpha 128.
    rkGfx.SetForegroundColor(static_cast<unsigned char>(uiColor >> 16), static_cast<unsigned char>(uiColor >> 8),
                             static_cast<unsigned char>(uiColor), static_cast<unsigned char>(uiColor >> 24));
}

float CGUIRichText::GetListSignSpace(const CRichTextFragment& rkFragment) const
{
    // The unordered sign width was measured in the base font during the parse.
    if (rkFragment.m_eListType == LT_UNORDERED)
    {
        return m_vUnorderedListSignWidth;
    }
    // Selects the base font in the wrapper, so a caller that measures a run afterwards must
    // prepare that run's font again.
    SelectFont();
    float vWidth = 0.0f;
    float vHeight = 0.0f;
    // Ordered numbers differ in width, e.g. "12. " is wider than "3. ", so the space is measured
    // for this item.
    Measure(Zov_String(rkFragment.m_uiPartOfListItem) + ". ", vWidth, vHeight);
    return vWidth;
}

float CGUIRichText::LineIndentation(const CRichTextFragment& rkFragment) const
{
    if (rkFragment.m_eListType == LT_NONE)
    {
        return 0.0f;
    }
    // The item's first line holds its sign as text, and so does text in a list before any item;
    // such lines are indented only by the list indentation.
    if (rkFragment.m_bStartsListItem || rkFragment.m_uiPartOfListItem == 0)
    {
        return m_vListIndentation;
    }
    // Continuation lines of an item are moved further in by the sign's width, so they line up
    // under the item text. Example: indentation 5 and sign width 12 give 17.
    return m_vListIndentation + GetListSignSpace(rkFragment);
}

void CGUIRichText::FitFragmentWithEllipsis(CRichTextFragment& rkFragment, float vLength)
{
    PreparePrintForFragment(rkFragment, false);
    // Measured in the run's font, like the text it ends.
    float vEllipsis = 0.0f;
    float vHeight = 0.0f;
    Measure(ms_kEllipsis, vEllipsis, vHeight);
    // Room for the ellipsis is kept first. Example: 100 available and an ellipsis 12 wide leave 88
    // for characters.
    const unsigned int n = FittingChars(rkFragment.m_kText, vLength - vEllipsis, false);
    // The fragment is then remeasured with the ellipsis in it.
    rkFragment.m_kText = Head(rkFragment.m_kText, n) + ms_kEllipsis;
    Measure(rkFragment.m_kText, rkFragment.m_vWidth, rkFragment.m_vHeight);
}

void CGUIRichText::SplitFragment(CRichTextFragment& rkFragment, float vAvailable, float vWholeLine,
                                 CRichTextFragment& rkRemainder)
{
    // The remainder keeps font, colours and list state, but takes no forced breaks and no item
    // start: those belong to the first part.
    rkRemainder = rkFragment;
    rkRemainder.m_kText = Zov_String("");
    rkRemainder.m_vWidth = 0.0f;
    rkRemainder.m_uiForcedLineBreaks = 0;
    rkRemainder.m_bStartsListItem = false;
    const Zov_String kText(rkFragment.m_kText);
    const unsigned int uiLength = kText.GetLength();
    // An empty or fitting run is left whole, with an empty remainder.
    if (uiLength == 0 || rkFragment.m_vWidth <= vAvailable)
    {
        return;
    }
    PreparePrintForFragment(rkFragment, false);
    // A right-to-left run is cut from its display end instead.
    if (rkFragment.m_bRightToLeft)
    {
        SplitRightToLeftFragment(rkFragment, vAvailable, vWholeLine, rkRemainder);
        return;
    }
    // n is the number of leading characters that fit; if all of them fit there is nothing to
    // split.
    const unsigned int n = FittingChars(kText, vAvailable, false);
    if (n >= uiLength)
    {
        return;
    }
    // Because n is less than the length here, the index n read below lies inside the text.
    const unsigned short* pusUnits = kText.GetInternalUTF16();
    unsigned int uiSplit = Zov_String::npos;
    // After the last space among the fitting characters (one right behind
    // them counts too); the space stays on this line.
    for (unsigned int i = n + 1; i > 0; --i)
    {
        // Example: in "ab cd ef" with n = 4 the space at index 2 gives the split 3: "ab " and "cd
        // ef". With n = 5 the space at index 5 gives "ab cd " and "ef".
        if (pusUnits[i - 1] == cusSpace)
        {
            uiSplit = i;
            break;
        }
    }
    // Without a space, the last hyphen position inside the fitting part is used; positions are
    // offsets in the whole parsed text, so the run's own offset is subtracted.
    if (uiSplit == Zov_String::npos && !m_kHyphens.IsEmpty())
    {
        const unsigned int uiFirst = rkFragment.m_uiCharOffset;
        for (Zov_TIterator<unsigned int> it = m_kHyphens.GetBegin(); it.GetNode() != nullptr; ++it)
        {
            const unsigned int p = *it;
            // Only positions after the run's start and within the n fitting characters count, and
            // a later one replaces an earlier one.
            if (p > uiFirst && p - uiFirst <= n && (uiSplit == Zov_String::npos || p - uiFirst > uiSplit))
            {
                uiSplit = p - uiFirst;
            }
        }
    }
    // With neither a space nor a hyphen, the choice depends on the first word of the whole run.
    if (uiSplit == Zov_String::npos)
    {
        // The first space, if there is one, lies behind the fitting part; without one the whole
        // run is the word.
        unsigned int uiWordEnd = kText.Find(ms_ckSingleSpace);
        uiWordEnd = uiWordEnd == Zov_String::npos ? uiLength : uiWordEnd;
        float vWord = 0.0f;
        float vHeight = 0.0f;
        // Measured in the run's font, selected above by PreparePrintForFragment.
        Measure(Head(kText, uiWordEnd), vWord, vHeight);
        // A word longer than a whole line is cut where the characters stop
        // fitting; a shorter one goes to the next line whole.
        uiSplit = vWord > vWholeLine ? n : 0;
    }
    // A split at 0 leaves the fragment empty and moves the whole run to the remainder; the layout
    // then starts a new line.
    const float vWidth = rkFragment.m_vWidth;
    rkFragment.m_kText = Head(kText, uiSplit);
    Measure(rkFragment.m_kText, rkFragment.m_vWidth, rkFragment.m_vHeight);
    rkRemainder.m_kText = Tail(kText, uiSplit);
    // The remainder's width is derived by subtraction, not measured; it is measured again only
    // when it is split or ellipsized itself.
    rkRemainder.m_vWidth = vWidth - rkFragment.m_vWidth;
    // The remainder's offset moves forward by the split, so hyphen positions still match it.
    rkRemainder.m_uiCharOffset = rkFragment.m_uiCharOffset + uiSplit;
}

void CGUIRichText::SplitRightToLeftFragment(CRichTextFragment& rkFragment, float vAvailable, float vWholeLine,
                                            CRichTextFragment& rkRemainder)
{
    // In display order the run's logical start is its end: what fits on this
    // line is a tail of the text, and the rest (its head) goes on.
    const Zov_String kText(rkFragment.m_kText);
    const unsigned int uiLength = kText.GetLength();
    // The fitting part counts from the display end of the run.
    const unsigned int n = FittingChars(kText, vAvailable, true);
    // With n at 0 the run is left whole and the remainder stays empty.
    if (n == 0)
    {
        return;
    }
    const unsigned short* pusUnits = kText.GetInternalUTF16();
    unsigned int uiSplit = Zov_String::npos;
    // Before the first space of the fitting tail (one right in front of it
    // counts too); the space stays on this line.
    for (unsigned int i = n > 0 ? n - 1 : 0; i < uiLength; ++i)
    {
        // The split index starts the part kept on this line; the space there stays on this line.
        // Example: "ab cd" split at 2 keeps " cd" and passes on "ab".
        if (pusUnits[i] == cusSpace)
        {
            uiSplit = i;
            break;
        }
    }
    // Without a space, only the last word, in display order the logically first one, decides
    // between cutting and moving.
    if (uiSplit == Zov_String::npos)
    {
        // uiWordStart runs back to just after the last space, or to 0 if there is no space.
        unsigned int uiWordStart = uiLength;
        while (uiWordStart > 0 && pusUnits[uiWordStart - 1] != cusSpace)
        {
            --uiWordStart;
        }
        float vWord = 0.0f;
        float vHeight = 0.0f;
        Measure(Tail(kText, uiWordStart), vWord, vHeight);
        // A split at the length leaves nothing on this line; the whole run goes on.
        uiSplit = vWord > vWholeLine ? n : uiLength;
    }
    const float vWidth = rkFragment.m_vWidth;
    // The fragment keeps the display tail and the remainder gets the display head.
    rkFragment.m_kText = Tail(kText, uiSplit);
    Measure(rkFragment.m_kText, rkFragment.m_vWidth, rkFragment.m_vHeight);
    rkRemainder.m_kText = Head(kText, uiSplit);
    rkRemainder.m_vWidth = vWidth - rkFragment.m_vWidth;
    // The remainder continues logically after the part kept here, so its offset moves by the kept
    // length, uiLength - uiSplit.
    rkRemainder.m_uiCharOffset = rkFragment.m_uiCharOffset + (uiLength - uiSplit);
}

void CGUIRichText::CarryLastWord(LayoutState_t& rkState, FragmentList_t& rkPending)
{
    // Only the fragment placed last is looked at, and only if it lies on the current line and is
    // not right-to-left.
    ListNode<CRichTextFragment>* pkLast = m_kRichTextFragments.GetEnd().GetNode();
    // Right-to-left fragments are never taken apart here.
    if (pkLast == nullptr || pkLast->m_tValue.m_uiLine != rkState.uiLine || pkLast->m_tValue.m_bRightToLeft)
    {
        return;
    }
    CRichTextFragment& rkLast = pkLast->m_tValue;
    const Zov_String kText(rkLast.m_kText);
    const unsigned int uiLength = kText.GetLength();
    const unsigned short* pusUnits = kText.GetInternalUTF16();
    unsigned int uiWordStart = uiLength;
    while (uiWordStart > 0 && pusUnits[uiWordStart - 1] != cusSpace)
    {
        --uiWordStart;
    }
    // A fragment that ends in a space already allows a break there, so no word has to move.
    if (uiWordStart == uiLength)
    {
        return;
    }
    // The whole fragment is a single word.
    if (uiWordStart == 0)
    {
        // A run that is one word goes whole, unless it is all the line holds.
        if (pkLast->m_pkPrevious == nullptr || pkLast->m_pkPrevious->m_tValue.m_uiLine != rkState.uiLine)
        {
            // Moving the only fragment of the line would leave the line empty, so it stays.
            return;
        }
        // The copy keeps its breaks and item start, because it still begins where the original
        // began.
        CRichTextFragment kWord = rkLast;
        // The line loses the word's width, since the word leaves the line whole.
        rkState.kWidths[rkState.uiLine] -= kWord.m_vWidth;
        m_kRichTextFragments.Remove(pkLast);
        rkPending.Add(kWord);
        return;
    }
    // The word part takes no forced breaks and no item start, and its offset moves to where the
    // word begins.
    CRichTextFragment kWord = rkLast;
    kWord.m_kText = Tail(kText, uiWordStart);
    kWord.m_uiForcedLineBreaks = 0;
    kWord.m_bStartsListItem = false;
    kWord.m_uiCharOffset = rkLast.m_uiCharOffset + uiWordStart;
    // Both parts are measured in their own font, which must be selected again before each measure.
    PreparePrintForFragment(kWord, false);
    Measure(kWord.m_kText, kWord.m_vWidth, kWord.m_vHeight);
    const float vWidth = rkLast.m_vWidth;
    rkLast.m_kText = Head(kText, uiWordStart);
    PreparePrintForFragment(rkLast, false);
    Measure(rkLast.m_kText, rkLast.m_vWidth, rkLast.m_vHeight);
    // Example: "see styles" 70 wide whose head "see " measures 25 takes 45 off the line's width.
    rkState.kWidths[rkState.uiLine] -= vWidth - rkLast.m_vWidth;
    // The caller has already put the remainder back on the pending list before this call.
    rkPending.Add(kWord);
}

void CGUIRichText::ReorderRightToLeftLines()
{
    // The runs of a right-to-left text follow each other from the right:
    // each line's runs are drawn in the reverse order.
    std::vector<CRichTextFragment> kLine;
    FragmentList_t kOrdered;
    CRichTextFragment kFragment;
    const auto fnFlush = [&kLine, &kOrdered]() {
        for (size_t i = kLine.size(); i > 0; --i)
        {
            kOrdered.AddAtEnd(kLine[i - 1]);
        }
        kLine.clear();
    };
    // This relies on the fragments being grouped by line, as BuildRichLayout appends them.
    while (m_kRichTextFragments.RemoveFront(kFragment))
    {
        // A change of line number ends the group collected so far.
        if (!kLine.empty() && kLine.back().m_uiLine != kFragment.m_uiLine)
        {
            fnFlush();
        }
        kLine.push_back(kFragment);
    }
    fnFlush();
    // The flush after the loop handles the last line.
    m_kRichTextFragments = kOrdered;
}

bool CGUIRichText::AddEmptyLine(LayoutState_t& rkState)
{
    // The budget already excludes the first line. Example: a height of 60 with lines of 20 leaves
    // 40, so two more lines fit and a third stops the layout.
    if (rkState.vBudget < rkState.vLineHeight)
    {
        rkState.bStopped = true;
        return false;
    }
    // The new line starts with width 0; its indentation is set when its first fragment arrives.
    rkState.kWidths.push_back(0.0f);
    ++rkState.uiLine;
    rkState.vAvailable = rkState.vFull;
    // Each added line uses up one line height of the budget.
    rkState.vBudget -= rkState.vLineHeight;
    rkState.bLineStart = true;
    return true;
}

void CGUIRichText::AdaptText()
{
    // Only a stale layout is rebuilt, so repeated draws cost nothing until something changes.
    if (!IsLayoutStale())
    {
        return;
    }
    // The flag is cleared before building, so a build that throws does not run again on each draw.
    m_bAdaptText = false;
    try
    {
        // On failure the handler below leaves an empty layout and a required size of 0.
        BuildRichLayout();
    }
    catch (const CGUIException&)
    {
        // Logged where it was thrown; an empty layout draws nothing.
        m_kRichTextFragments.RemoveAll();
        m_kLineWidths.SetQuantity(0, false);
        SetRequiredTextWidth(0.0f);
        SetRequiredTextHeight(0.0f);
    }
}

void CGUIRichText::BuildRichLayout()
{
    // With auto size the text takes the parent's size less its own position.
    if (m_bAutoSize && m_pkParentObject != nullptr)
    {
        m_vTextWidth = m_pkParentObject->GetWidth() - m_vRelXPos;
        m_vTextHeight = m_pkParentObject->GetHeight() - m_vRelYPos;
    }
    // The cut flag is set again below wherever text is dropped or shortened.
    SetTextCut(false);
    m_kRichTextFragments.RemoveAll();
    m_kLineWidths.SetQuantity(0, false);
    SetRequiredTextWidth(0.0f);
    SetRequiredTextHeight(0.0f);

    // All lines get the same height, taken from the tallest fragment of the whole text.
    float vHighest = 0.0f;
    for (Zov_TIterator<CRichTextFragment> it = m_kOriginalRichTextFragments.GetBegin(); it.GetNode() != nullptr; ++it)
    {
        vHighest = it->m_vHeight > vHighest ? it->m_vHeight : vHighest;
    }
    LayoutState_t kState;
    kState.vLineHeight = vHighest * m_vLineSpacing;
    m_vLineHeight = kState.vLineHeight;
    // Measured along the line, so it holds for turned rotations as well.
    kState.vFull = GetLineLength();
    kState.vAvailable = kState.vFull;
    // When turned, lines stack along the width, so the budget comes from the width.
    kState.vBudget = (IsTurned(m_eRotation) ? m_vTextWidth : m_vTextHeight) - kState.vLineHeight;
    kState.uiLine = 0;
    kState.bStopped = false;
    kState.bLineStart = true;
    kState.kWidths.push_back(0.0f);

    float vWidest = 0.0f;
    bool bPlacedAny = false;
    bool bPreviousEndedInSpace = false;
    // A working copy: splits and carried words go back into it, and the parse result stays
    // unchanged.
    FragmentList_t kPending(m_kOriginalRichTextFragments);
    CRichTextFragment kFragment;
    while (kPending.RemoveFront(kFragment))
    {
        // Each forced break starts a new line; if the height runs out, the layout stops.
        for (unsigned int i = 0; i < kFragment.m_uiForcedLineBreaks && !kState.bStopped; ++i)
        {
            AddEmptyLine(kState);
        }
        // After the layout has stopped, each remaining fragment only marks the text as cut.
        if (kState.bStopped)
        {
            SetTextCut(true);
            continue;
        }
        // A leading space is dropped at a line start or after a fragment that ends in a space, so
        // two fragments never show a double space.
        if ((kState.bLineStart || bPreviousEndedInSpace) && StartsWithSpace(kFragment.m_kText))
        {
            kFragment.m_kText = Tail(kFragment.m_kText, 1);
            // The width is reduced by the base-font space width, not remeasured, and is kept from
            // going below 0.
            kFragment.m_vWidth = kFragment.m_vWidth > m_vSpaceWidth ? kFragment.m_vWidth - m_vSpaceWidth : 0.0f;
            ++kFragment.m_uiCharOffset;
        }
        // Empty fragments, such as the one that only carries final breaks, place nothing.
        if (kFragment.m_kText.IsEmpty())
        {
            continue;
        }

        bool bNewLineAfter = false;
        bool bPlace = true;
        for (;;)
        {
            // At a line start the indentation comes from this fragment, and the line's width
            // begins with it.
            if (kState.bLineStart)
            {
                // This is set again each time the loop comes back here after a new line.
                const float vIndentation = LineIndentation(kFragment);
                kState.vAvailable = kState.vFull - vIndentation;
                kState.kWidths[kState.uiLine] = vIndentation;
            }
            // A fragment that fits is placed whole.
            if (kFragment.m_vWidth <= kState.vAvailable)
            {
                kState.vAvailable -= kFragment.m_vWidth;
                break;
            }
            // On a single line, or with no height left for another line, the run becomes the last
            // one, ending in the ellipsis.
            if (m_bSingleLine || kState.vLineHeight > kState.vBudget)
            {
                // No further line: the run ends the text, in the ellipsis.
                FitFragmentWithEllipsis(kFragment, kState.vAvailable);
                SetTextCut(true);
                kState.bStopped = true;
                break;
            }
            // A run that must not break moves to a new line once; if it does not fit a whole line
            // either, it is shortened there.
            if (!kFragment.m_bLineBreakAllowed)
            {
                // The new line starts with this run, and the loop checks the fit again.
                if (!kState.bLineStart)
                {
                    AddEmptyLine(kState);
                    continue;
                }
                // Wider than a whole line: shortened to it.
                FitFragmentWithEllipsis(kFragment, kState.vAvailable);
                SetTextCut(true);
                kState.vAvailable -= kFragment.m_vWidth;
                bNewLineAfter = true;
                break;
            }
            CRichTextFragment kRemainder;
            // The width of a full continuation line for this fragment, matching LineIndentation
            // for lines that start no item; SplitFragment uses it to decide whether a word can fit
            // on any later line.
            const float vWholeLine =
                kState.vFull - (kFragment.m_eListType == LT_NONE
                                    ? 0.0f
                                    : m_vListIndentation + (kFragment.m_uiPartOfListItem == 0
                                                                ? 0.0f
                                                                : GetListSignSpace(kFragment)));
            // After the split the fragment holds what fits here, possibly nothing, and the
            // remainder holds the rest.
            SplitFragment(kFragment, kState.vAvailable, vWholeLine, kRemainder);
            // At a line start an empty part means not even a whole line takes the run's first word
            // piece, so layout stops here instead of adding lines forever.
            if (kFragment.m_kText.IsEmpty() && kState.bLineStart)
            {
                // Not one character fits a whole line: another line would
                // not take any either.
                SetTextCut(true);
                kState.bStopped = true;
                bPlace = false;
                break;
            }
            // The remainder is laid out next, on the new line started below.
            if (!kRemainder.m_kText.IsEmpty())
            {
                kPending.Add(kRemainder);
            }
            // A run that continues the previous fragment's last word without a space between them
            // moves that word along with it.
            if (kFragment.m_kText.IsEmpty() && !bPreviousEndedInSpace)
            {
                // The run goes on the word before it ("styles" and its
                // comma): that word goes to the next line with it.
                CarryLastWord(kState, kPending);
            }
            // An empty part is not placed, but the line still ends here.
            if (kFragment.m_kText.IsEmpty())
            {
                bPlace = false;
            }
            else
            {
                kState.vAvailable -= kFragment.m_vWidth;
            }
            bNewLineAfter = true;
            break;
        }
        if (bPlace)
        {
            // Each placed fragment records its line; drawing and right-to-left reordering rely on
            // that number.
            kFragment.m_uiLine = kState.uiLine;
            kState.kWidths[kState.uiLine] += kFragment.m_vWidth;
            // The widest line, indentation included, becomes the required width.
            vWidest = kState.kWidths[kState.uiLine] > vWidest ? kState.kWidths[kState.uiLine] : vWidest;
            // Recorded so that the next fragment can drop its leading space.
            bPreviousEndedInSpace = EndsWithSpace(kFragment.m_kText);
            kState.bLineStart = false;
            bPlacedAny = true;
            m_kRichTextFragments.AddAtEnd(kFragment);
        }
        // After a split or a shortened no-break run the next fragment starts a new line, unless
        // the layout has stopped.
        if (bNewLineAfter && !kState.bStopped)
        {
            AddEmptyLine(kState);
            bPreviousEndedInSpace = false;
        }
    }

    // Right-to-left lines are reordered only after all lines are final.
    if (IsBidi())
    {
        ReorderRightToLeftLines();
    }
    // Every line gets a width, empty lines from breaks included, so drawing can index by line
    // number.
    m_kLineWidths.SetQuantity(static_cast<Zov_UInt>(kState.kWidths.size()), false);
    for (size_t i = 0; i < kState.kWidths.size(); ++i)
    {
        m_kLineWidths[static_cast<Zov_UInt>(i)] = kState.kWidths[i];
    }
    // With nothing placed, the required size stays at 0, as set at the start.
    if (bPlacedAny)
    {
        SetRequiredTextWidth(vWidest);
        // Example: 3 lines of 20 require a height of 60.
        SetRequiredTextHeight(kState.vLineHeight * static_cast<float>(kState.kWidths.size()));
    }
}

// --- drawing ------------------------------------------------------------------------------------------

void CGUIRichText::PrintText()
{
    // Without a parent, with a text ID that names no text, or when the base check fails, nothing
    // is drawn.
    if (m_pkParentObject == nullptr || (IsTextID() && GetTextID() == DUMMY_TEXT) ||
        !CanDrawText("CGUIRichText::PrintText"))
    {
        return;
    }
    try
    {
        // May rebuild the layout; drawing uses only m_kRichTextFragments and m_kLineWidths.
        AdaptText();
        if (m_kRichTextFragments.IsEmpty())
        {
            return;
        }
        // Created after the early returns above, so that every return below, including the ones
        // inside the loop, restores clip, line width, rotation and adjustments.
        CRichPrintScope kScope(m_vXAdjustment, m_vYAdjustment);
        // When PrepareClipRect refuses, the scope still restores everything.
        if (!PrepareClipRect())
        {
            return;
        }
        CGfxWrap& rkGfx = Gfx();
        CGUIRect C;
        // The clip rectangle is used below to skip fragments outside it and to stop once drawing
        // has passed it.
        rkGfx.GetCliprect(C);
        // The base font's internal leading is the reference: each fragment is moved by the
        // difference between its font's leading and this one.
        SelectFont();
        // The leading is truncated to whole units; for example 3.7 counts as 3.
        const float vLeading0 = static_cast<float>(static_cast<int>(rkGfx.GetInternalLeading()));
        // Zeroed here and set to each line's indentation before that line's start position is
        // asked for; the scope writes the earlier values back.
        m_vXAdjustment = 0.0f;
        m_vYAdjustment = 0.0f;
        const float h = m_vLineHeight;
        // The first line's width is passed so that the start position follows its alignment.
        const float vFirstWidth = m_kLineWidths.GetQuantity() > 0 ? m_kLineWidths[0] : 0.0f;
        // When turned, a line runs along y, so the alignment of each line moves y and the line
        // offset moves x.
        const bool bTurned = IsTurned(m_eRotation);
        // The offset of each line is added to x0 or y0 below; x and y move along the line.
        const float x0 = bTurned ? GetHorStartAbsXPos() : GetPrintLineAbsXPos(vFirstWidth, h);
        const float y0 = bTurned ? GetPrintLineAbsYPos(vFirstWidth, h) : GetVerStartAbsYPos();
        float x = x0;
        float y = y0;
        bool bAnyLine = false;
        unsigned int uiLastLine = 0;
        for (Zov_TIterator<CRichTextFragment> it = m_kRichTextFragments.GetBegin(); it.GetNode() != nullptr; ++it)
        {
            const CRichTextFragment& rkFragment = *it;
            const float w = rkFragment.m_vWidth;
            const float fh = rkFragment.m_vHeight;
            const bool bUnderlined = (rkFragment.m_eFontStyle & CFntWrap::FNT_UNDERLINED) != 0;
            // The first fragment and each change of line number start a new line.
            const bool bNewLine = !bAnyLine || rkFragment.m_uiLine != uiLastLine;
            uiLastLine = rkFragment.m_uiLine;
            bAnyLine = true;
            if (bNewLine)
            {
                // A line starts where its alignment puts it, a list line
                // further in by its indentation (measured in the base font).
                const float vLineWidth =
                    rkFragment.m_uiLine < m_kLineWidths.GetQuantity() ? m_kLineWidths[rkFragment.m_uiLine] : 0.0f;
                // List lines are moved in by their indentation through the adjustment set just
                // below.
                const float vIndentation = LineIndentation(rkFragment);
                if (bTurned)
                {
                    m_vYAdjustment = vIndentation;
                    y = GetPrintLineAbsYPos(vLineWidth, h);
                }
                else
                {
                    m_vXAdjustment = vIndentation;
                    x = GetPrintLineAbsXPos(vLineWidth, h);
                }
            }
            // Sets this fragment's font, spacing, rotation and state colour before it is drawn.
            PreparePrintForFragment(rkFragment, true);
            const float vLeading = static_cast<float>(static_cast<int>(rkGfx.GetInternalLeading()));
            const float vOffset = h * static_cast<float>(rkFragment.m_uiLine + 1) - fh + (vLeading - vLeading0);
            switch (m_eRotation)
            {
            case CGUICommonEnums::RO_180:
            {
                // Upside down, lines go upwards from y0, and text runs leftwards.
                const float fy = y0 - vOffset;
                // Later lines lie even further outside the clip, so drawing ends at the first
                // fragment wholly past it.
                if (fy + h < C.GetY1())
                {
                    return;
                }
                // A fragment partly inside the clip is drawn, and the clip cuts it.
                if (fy - h <= C.GetY2())
                {
                    rkGfx.Text(x, fy, &rkFragment.m_kText);
                    if (bUnderlined)
                    {
                        rkGfx.SetLineWidth(1.0f);
                        // Upside down, the underline lies above the text, from x - w to x.
                        rkGfx.Line(x - w, fy - fh, x, fy - fh);
                    }
                }
                // The next fragment of the line goes to the left.
                x -= w;
                break;
            }
            case CGUICommonEnums::RO_90:
            {
                // At 90 degrees lines go leftwards from x0, and text runs downwards along y.
                const float fx = x0 - vOffset;
                // Past the left edge of the clip no later line can show.
                if (fx < C.GetX1())
                {
                    return;
                }
                // A fragment partly inside the clip is drawn, and the clip cuts it.
                if (fx - h <= C.GetX2())
                {
                    rkGfx.Text(fx, y, &rkFragment.m_kText);
                    if (bUnderlined)
                    {
                        rkGfx.SetLineWidth(1.0f);
                        rkGfx.Line(fx - fh, y, fx - fh, y + w);
                    }
                }
                y += w;
                break;
            }
            case CGUICommonEnums::RO_270:
            {
                // At 270 degrees lines go rightwards from x0, and text runs upwards along y.
                const float fx = x0 + vOffset;
                // Past the right edge of the clip no later line can show.
                if (fx > C.GetX2())
                {
                    return;
                }
                if (fx + h >= C.GetX1())
                {
                    rkGfx.Text(fx, y, &rkFragment.m_kText);
                    if (bUnderlined)
                    {
                        rkGfx.SetLineWidth(1.0f);
                        rkGfx.Line(fx + fh, y - w, fx + fh, y);
                    }
                }
                y -= w;
                break;
            }
            default:
            {
                // Unrotated, and for any rotation not handled above, lines go downwards and text
                // runs rightwards.
                const float fy = y0 + vOffset;
                // Past the bottom of the clip no later line can show, so drawing ends.
                if (fy > C.GetY2())
                {
                    return;
                }
                // A fragment partly inside the clip is drawn, and the clip cuts it.
                if (fy + h >= C.GetY1())
                {
                    rkGfx.Text(x, fy, &rkFragment.m_kText);
                    if (bUnderlined)
                    {
                        rkGfx.SetLineWidth(1.0f);
                        // The underline runs along the fragment's bottom edge, from x to x + w.
                        rkGfx.Line(x, fy + fh, x + w, fy + fh);
                    }
                }
                // The next fragment of the line starts where this one ends.
                x += w;
                break;
            }
            }
        }
    }
    catch (const CGUIException&)
    {
        // Logged where it was thrown; the rest of the redraw goes on.
    }
}

// --- streaming ---------------------------------------------------------------------------------------

void CGUIRichText::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // The header carries the class version that ReadFromStream uses to pick its read order.
    WriteStreamingHeader(bWriteClassID, XMLTAG_TEXTTYPEID, TT_RICH_TEXT, RICHTEXT_CLASS_VERSION);
    // The base fields come first, then the rich-text block between comment tags; this is the order
    // read by the branch for versions above 2.
    CGUIText::WriteToStream(false);
    // The tag strings follow in the same order as apcTagTags in ReadFromStream; changing one order
    // without the other swaps tags.
    rkWriter.WriteCommentTag(XMLTAG_RICHTEXT);
    rkWriter.WriteFontID(m_eFontBold, XMLTAG_BOLDFONTID);
    rkWriter.WriteFontID(m_eFontItalic, XMLTAG_ITALICFONTID);
    rkWriter.WriteFontID(m_eFontBoldItalic, XMLTAG_BOLDITALICFONTID);
    rkWriter.WriteString(m_kTagBold, XMLTAG_TAGBOLD);
    rkWriter.WriteString(m_kTagItalic, XMLTAG_TAGITALIC);
    rkWriter.WriteString(m_kTagUnderlined, XMLTAG_TAGUNDERLINED);
    rkWriter.WriteString(m_kTagColor, XMLTAG_TAGCOLOR);
    rkWriter.WriteString(m_kTagNoBreak, XMLTAG_TAGNOBREAK);
    rkWriter.WriteString(m_kTagLineBreak, XMLTAG_TAGLINEBREAK);
    rkWriter.WriteString(m_kTagOrderedList, XMLTAG_TAGORDEREDLIST);
    rkWriter.WriteString(m_kTagUnorderedList, XMLTAG_TAGUNORDEREDLIST);
    rkWriter.WriteString(m_kTagListItem, XMLTAG_TAGLISTITEM);
    rkWriter.WriteString(m_kTagOpening, XMLTAG_TAGOPENING);
    rkWriter.WriteString(m_kTagClosing, XMLTAG_TAGCLOSING);
    rkWriter.WriteString(m_kTagFinished, XMLTAG_TAGFINISHED);
    rkWriter.WriteCommentTag(Zov_String("/") + XMLTAG_RICHTEXT);
    WriteStreamingFooter(bWriteClassID);
}

void CGUIRichText::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The version picks where the own fields lie relative to the base fields, and whether comment
    // tags frame them.
    const unsigned int uiVersion = ReadStreamingHeader(RICHTEXT_CLASS_VERSION, 0);

    // The style fonts and tags are read into locals and taken over once the
    // whole text was read, so a stream that fails halfway changes no count.
    FontResource_t aeFonts[3] = {DUMMY_FONT, DUMMY_FONT, DUMMY_FONT};
    Zov_String akTags[12];
    static const char* const apcFontTags[3] = {XMLTAG_BOLDFONTID, XMLTAG_ITALICFONTID, XMLTAG_BOLDITALICFONTID};
    static const char* const apcTagTags[12] = {
        XMLTAG_TAGBOLD,        XMLTAG_TAGITALIC,       XMLTAG_TAGUNDERLINED,    XMLTAG_TAGCOLOR,
        XMLTAG_TAGNOBREAK,     XMLTAG_TAGLINEBREAK,    XMLTAG_TAGORDEREDLIST,   XMLTAG_TAGUNORDEREDLIST,
        XMLTAG_TAGLISTITEM,    XMLTAG_TAGOPENING,      XMLTAG_TAGCLOSING,       XMLTAG_TAGFINISHED};
    // Reads the three fonts and then the twelve tags in the writer's order.
    auto fnReadOwnFields = [&]() {
        for (unsigned int i = 0; i < 3; ++i)
        {
            aeFonts[i] = rkReader.ReadFontID(apcFontTags[i]);
        }
        for (unsigned int i = 0; i < 12; ++i)
        {
            akTags[i] = rkReader.ReadString(apcTagTags[i]);
        }
    };
    // Any ParseTextToRich reached while reading returns at once, so nothing is parsed with
    // half-read fields.
    m_bParseSuspended = true;
    try
    {
        // Versions 1 and below hold the own fields before the base fields.
        if (uiVersion <= 1)
        {
            fnReadOwnFields();
            CGUIText::ReadFromStream();
        }
        else if (uiVersion == 2)
        {
            // Version 2 holds them after the base fields, without comment tags.
            CGUIText::ReadFromStream();
            fnReadOwnFields();
        }
        else
        {
            // Later versions frame them in comment tags, matching WriteToStream.
            CGUIText::ReadFromStream();
            rkReader.DeleteCommentTag(XMLTAG_RICHTEXT);
            fnReadOwnFields();
            rkReader.DeleteCommentTag(Zov_String("/") + XMLTAG_RICHTEXT);
        }
    }
    catch (...)
    {
        // The flag must not stay set after a failed read, or the text would never parse again.
        m_bParseSuspended = false;
        throw;
    }
    m_bParseSuspended = false;

    for (unsigned int i = 0; i < 3; ++i)
    {
        // Each read font ID goes through UsableFontID, which logs with this method's name, before
        // it is held.
        aeFonts[i] = UsableFontID(aeFonts[i], "CGUIRichText::ReadFromStream");
    }
    // HoldStyleFonts neither parses nor replaces DUMMY_FONT by the normal font, unlike
    // SetRichFonts.
    HoldStyleFonts(aeFonts[0], aeFonts[1], aeFonts[2]);
    // The same order as apcTagTags, so each read tag lands in its own member.
    Zov_String* apkTags[12] = {&m_kTagBold,        &m_kTagItalic,        &m_kTagUnderlined, &m_kTagColor,
                               &m_kTagNoBreak,     &m_kTagLineBreak,     &m_kTagOrderedList, &m_kTagUnorderedList,
                               &m_kTagListItem,    &m_kTagOpening,       &m_kTagClosing,     &m_kTagFinished};
    for (unsigned int i = 0; i < 12; ++i)
    {
        *apkTags[i] = akTags[i];
    }
    // One parse after fonts and tags are all in place.
    ParseTextToRich();
}
