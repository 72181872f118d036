#ifndef GUI_TEXT_H
#define GUI_TEXT_H

#include "GUICommonEnums.h"
#include "GUIColorPropertyObserver.h"
#include "GUILocalisationHandler.h"
#include "GUIRect.h"
#include "GUIStandardIDs.h"
#include "GUIStreamableObject.h"
#include "GUIStreamingTypes.h"
#include "Zov_String.h"
#include "Zov_TListDoubleLinked.h"

class CGUIObject;

/// The text that controls show: a label, the text of a text field, a list
/// entry or a tab. It is no GUI object: a control owns it, tells it its
/// containing object and calls PrintText from its own drawing.
///
/// A text holds either a string of its own or a text ID resolved through
/// the localisation handler, a font, four state colours (colour slots 0 to
/// 3 of the colour-property base, each a fixed ARGB colour or bound to a
/// global property), an alignment, a rotation and a text area placed
/// relative to the containing object.
///
/// Layout is lazy: every setter that changes what the layout depends on only
/// marks it stale; AdaptText rebuilds it once, at the next draw or
/// measurement. A multi-line text is broken at line feeds and spaces (and at
/// soft hyphenation marks, the two characters backslash and minus), a single
/// line is shortened with the process-wide ellipsis string when it does not
/// fit. Every position the placement operations return is an absolute screen
/// coordinate.
///
/// Ownership: the text owns its string and its lists and holds one request
/// on its font at the resource manager while it has one; the containing
/// object is not owned. An ID text is registered with the localisation
/// handler exactly while it is an ID text. GUI thread only.
///
/// The rich, scrolling and editable texts derive from it and hook into the
/// virtual operations (drawing, layout, fitting, geometry, streaming).
class CGUIText : public CGUIColorPropertyObserver, public CGUIStreamableObject
{
public:
    /// Horizontal alignment, one byte. H_PROPERTY takes the alignment from
    /// the global property set with SetTextAlignmentProperty.
    enum HorAligned_t : unsigned char
    {
        H_LEFT = 0,
        H_CENTERED = 1,
        H_RIGHT = 2,
        H_PROPERTY = 3
    };

    /// Vertical alignment, one byte.
    enum VerAligned_t : unsigned char
    {
        V_TOP = 0,
        V_CENTERED = 1,
        V_BOTTOM = 2
    };

    /// Bits of the stream field "ColorPropertyFlags" (class version 4): the
    /// colours whose bit is set are stored as property IDs.
    enum TextColorTypeFlags_t
    {
        TEXT_COLOR_STANDARD_IS_PROPERTY = 1,
        TEXT_COLOR_HIGHLIGHTED_IS_PROPERTY = 2,
        TEXT_COLOR_GRAYED_OUT_IS_PROPERTY = 4,
        TEXT_COLOR_PRESSED_IS_PROPERTY = 8
    };

    /// One laid-out line: its text and measured size.
    class ExtendedString_t
    {
    public:
        ExtendedString_t() : m_vWidth(0.0f), m_vHeight(0.0f) {}
        ExtendedString_t(const Zov_String& kText, float vWidth, float vHeight)
            : m_kStrText(kText), m_vWidth(vWidth), m_vHeight(vHeight)
        {
        }
        const Zov_String& GetText() const { return m_kStrText; }
        float GetWidth() const { return m_vWidth; }
        float GetHeight() const { return m_vHeight; }
        void SetText(const Zov_String& kText) { m_kStrText = kText; }
        void SetWidth(float vWidth) { m_vWidth = vWidth; }
        void SetHeight(float vHeight) { m_vHeight = vHeight; }
        bool operator==(const ExtendedString_t& rkOther) const
        {
            return m_kStrText == rkOther.m_kStrText && m_vWidth == rkOther.m_vWidth &&
                   m_vHeight == rkOther.m_vHeight;
        }

        Zov_String m_kStrText;
        float m_vWidth;
        float m_vHeight;
    };

    typedef Zov_TListDoubleLinked<ExtendedString_t> LineList_t;

    static constexpr int TT_STANDARD_TEXT_ID = -2;
    static constexpr unsigned int TEXT_CLASS_VERSION = 7;
    static constexpr unsigned int TEXT_CLASS_MINVERSION = 2;

    /// Colour slots of the four states.
    static constexpr unsigned int INDEX_COLOR_STANDARD = 0;
    static constexpr unsigned int INDEX_COLOR_HIGHLIGHTED = 1;
    static constexpr unsigned int INDEX_COLOR_GRAYEDOUT = 2;
    static constexpr unsigned int INDEX_COLOR_PRESSED = 3;

    static constexpr const char* XMLTAG_STANDARDTEXT = "StandardText";
    static constexpr const char* XMLTAG_TEXTTYPEID = "TextTypeID";
    static constexpr const char* XMLTAG_TEXTID = "TextID";
    static constexpr const char* XMLTAG_TEXT = "Text";
    static constexpr const char* XMLTAG_TEXT_COLOR_PROPERTY_FLAGS = "ColorPropertyFlags";
    static constexpr const char* XMLTAG_TEXT_COLOR_STANDARD = "TextColorStandard";
    static constexpr const char* XMLTAG_TEXT_COLOR_HIGHLIGHTED = "TextColorHighlighted";
    static constexpr const char* XMLTAG_TEXT_COLOR_GRAYEDOUT = "TextColorGrayedOut";
    static constexpr const char* XMLTAG_TEXT_COLOR_PRESSED = "TextColorPressed";
    static constexpr const char* XMLTAG_TEXTFONTID = "TextFontID";
    static constexpr const char* XMLTAG_TEXTFONTSPACING = "TextFontSpacing";
    static constexpr const char* XMLTAG_LINESPACING = "LineSpacing";
    static constexpr const char* XMLTAG_SINGLELINE = "SingleLine";
    static constexpr const char* XMLTAG_VERTICALALIGNMENT = "VerticalAlignment";
    static constexpr const char* XMLTAG_HORIZONTALALIGNMENT = "HorizontalAlignment";
    static constexpr const char* XMLTAG_TEXTXPOS = "TextXPos";
    static constexpr const char* XMLTAG_TEXTYPOS = "TextYPos";
    static constexpr const char* XMLTAG_TEXTWIDTH = "TextWidth";
    static constexpr const char* XMLTAG_TEXTHEIGHT = "TextHeight";
    static constexpr const char* XMLTAG_AUTOSIZE = "AutoSize";
    static constexpr const char* XMLTAG_ROTATION = "Rotation";

    static const Zov_String ms_ckSingleSpace;
    static const Zov_String ms_ckEmptyString;
    static const ExtendedString_t ms_ckEmptyExtendedString;
    /// The soft hyphenation mark inside texts: backslash and minus.
    static const Zov_String ms_ckHyphenationMark;
    static constexpr unsigned int ms_cuiHyphMarkLength = 2;
    /// Appended where a word is hyphenated; shared by every text, empty
    /// until the application sets it.
    static Zov_String ms_kHyphen;
    /// Appended where a text is cut; shared by every text, empty until the
    /// application sets it.
    static Zov_String ms_kEllipsis;

    // --- construction ------------------------------------------------------------
    /// A string text: the text keeps its own copy of kText. Its area is the
    /// containing object's size minus the position (0 by 0 without one);
    /// its font is requested only when a containing object is given.
    CGUIText(const CGUIObject* pkContainingObject, const Zov_String& kText, const float& vRelXPos,
             const float& vRelYPos, const bool& bSingleLine);
    /// The same with a copy of *pkText; null gives the empty text.
    CGUIText(const CGUIObject* pkContainingObject, const Zov_String* pkText, const float& vRelXPos,
             const float& vRelYPos, const bool& bSingleLine);
    /// An ID text; an ID the localisation handler does not know is logged
    /// and replaced by DUMMY_TEXT.
    CGUIText(const CGUIObject* pkContainingObject, const TextResource_t& eTextID, const float& vRelXPos,
             const float& vRelYPos, const bool& bSingleLine);
    /// A copy of every attribute and of the text (with its hyphenation
    /// marks), without containing object, line list or specific clip.
    CGUIText(const CGUIText& rkOther);
    /// Copies as the copy constructor does; the containing object is cleared.
    CGUIText& operator=(const CGUIText& rkOther);

    virtual ~CGUIText();

    // --- virtual interface (the derived texts override parts of it) --------------------
    using CGUIColorPropertyObserver::OnNotification;
    /// A bound colour property, the alignment property or the localisation
    /// handler changed: colours are read again, an ID text takes its text
    /// in the current language, the containing object is invalidated.
    virtual void OnNotification() override;

    virtual float GetTextHeight() const;
    virtual float GetTextWidth() const;
    /// Lays the text out when stale; the size of the laid-out text.
    virtual void GetRequiredTextSpace(float& rvWidth, float& rvHeight);
    /// The size of the whole text on one line (hyphenation marks removed).
    virtual void GetRequiredOrgTextSpace(float& rvWidth, float& rvHeight);
    /// The height the text needs at the width (0: the current width); the
    /// area is left as it was.
    virtual float GetRequiredTextHeightForWidth(float vWidth);
    /// Draws the lines inside the text area (clipped), in the colour of the
    /// containing object's state. Nothing without containing object or for
    /// DUMMY_TEXT. No exception leaves it.
    virtual void PrintText();
    virtual void SetFont(const FontResource_t& eFont);
    /// The four colours as fixed colours, in the order standard,
    /// highlighted, grayed out, pressed.
    virtual void SetTextColor(const unsigned int& uiStandard, const unsigned int& uiHighlighted,
                              const unsigned int& uiGrayedOut, const unsigned int& uiPressed);
    /// The four colours bound to global colour properties.
    virtual void SetTextColor(const GlobalProperty_t& eStandard, const GlobalProperty_t& eHighlighted,
                              const GlobalProperty_t& eGrayedOut, const GlobalProperty_t& ePressed);
    /// An unknown ID is logged as a warning; TEXT_START_TAG then becomes
    /// DUMMY_TEXT, any other unknown ID is kept.
    virtual void SetTextID(const TextResource_t& eTextID);
    /// Leaves ID mode and stores the string (shaped when bidirectional
    /// processing is active).
    virtual void SetTextString(const Zov_String& kText);
    /// With auto size and a containing object the argument is ignored and
    /// the area follows the containing object.
    virtual void SetTextWidth(const float& vWidth);
    virtual void SetTextHeight(const float& vHeight);
    virtual void SetTextSingleLine(const bool& bSingleLine);
    virtual void SetRelXPos(const float& vRelXPos);
    virtual float GetRelXPos() const;
    virtual void SetRelYPos(const float& vRelYPos);
    virtual float GetRelYPos() const;
    /// A new copy (owned by the caller), as the copy constructor makes it.
    virtual CGUIText* Clone() const;
    virtual void SetLineSpacing(float vLineSpacing);
    virtual float GetLineSpacing() const;
    /// Reads the fields after the class header's opening tag and class ID.
    /// Nothing of the text changes unless the whole text was read.
    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;

    // --- text content ----------------------------------------------------------------
    /// The text shown: the localisation handler's text for an ID text
    /// without local copy, else the own string. Never null.
    const Zov_String* GetText() const;
    bool IsTextID() const { return m_eTextID != TEXT_START_TAG; }
    TextResource_t GetTextID() const { return m_eTextID; }
    /// Does nothing for null.
    void SetTextString(const Zov_String* pkText);
    bool IsBidi() const { return m_bTextIsBiDi; }
    /// The string text as the application gave it: a right-to-left text
    /// back in logical order with nominal letters, and the hyphenation
    /// marks in place (GetText is the form drawn). This is what is
    /// streamed.
    Zov_String GetLogicalText() const;

    // --- font and spacing ------------------------------------------------------------
    FontResource_t GetFont() const { return m_eFont; }
    /// The resource manager's size of the font.
    unsigned int GetFontSize() const;
    void SetFontSpacing(const float& vSpacing);
    float GetFontSpacing() const { return m_fFontSpacing; }

    // --- colours ---------------------------------------------------------------------
    void SetTextColorStandard(const unsigned int& uiColor);
    void SetTextColorStandard(const GlobalProperty_t& eProperty);
    void SetTextColorHighlighted(const unsigned int& uiColor);
    void SetTextColorHighlighted(const GlobalProperty_t& eProperty);
    void SetTextColorGrayedOut(const unsigned int& uiColor);
    void SetTextColorGrayedOut(const GlobalProperty_t& eProperty);
    void SetTextColorPressed(const unsigned int& uiColor);
    void SetTextColorPressed(const GlobalProperty_t& eProperty);
    unsigned int GetTextColorStandard() const { return GetColorValue(INDEX_COLOR_STANDARD); }
    unsigned int GetTextColorHighlighted() const { return GetColorValue(INDEX_COLOR_HIGHLIGHTED); }
    unsigned int GetTextColorGrayedOut() const { return GetColorValue(INDEX_COLOR_GRAYEDOUT); }
    unsigned int GetTextColorPressed() const { return GetColorValue(INDEX_COLOR_PRESSED); }
    /// The four current colour values.
    void GetTextColor(unsigned int& ruiStandard, unsigned int& ruiHighlighted, unsigned int& ruiGrayedOut,
                      unsigned int& ruiPressed) const;
    /// The value part of each slot: the property ID for a bound slot.
    void GetTextColor(GlobalProperty_t& reStandard, GlobalProperty_t& reHighlighted, GlobalProperty_t& reGrayedOut,
                      GlobalProperty_t& rePressed) const;

    // --- geometry and layout switches ---------------------------------------------------
    /// Position and size from the rectangle (relative to the containing object).
    void SetRelRect(const CGUIRect& kRect);
    bool IsTextSingleLine() const { return m_bSingleLine; }
    void SetRotation(const CGUICommonEnums::Rotation_t& eRotation);
    CGUICommonEnums::Rotation_t GetRotation() const { return m_eRotation; }
    void SetAutoSize(const bool& bAutoSize);
    bool GetAutoSize() const { return m_bAutoSize; }
    /// Offsets added to every computed drawing position.
    void SetAdjustment(const float& vXAdjustment, const float& vYAdjustment);
    void GetAdjustment(float& rvXAdjustment, float& rvYAdjustment) const;
    /// Clip rectangle relative to the containing object; used while its
    /// width and height are both positive.
    void SetSpecificClipRect(const CGUIRect& kRect) { m_kSpecificClipRect = kRect; }
    const CGUIRect& GetSpecificClipRect() const { return m_kSpecificClipRect; }
    /// Whether the last layout dropped or shortened text.
    bool IsTextCut() const { return m_bTextCut; }
    void SetUseEllipsis(const bool& bUseEllipsis);
    bool GetUseEllipsis() const { return m_bUseEllipsis; }
    static void SetEllipsisString(const Zov_String& kEllipsis) { ms_kEllipsis = kEllipsis; }
    static const Zov_String& GetEllipsisString() { return ms_kEllipsis; }
    static void SetHyphenString(const Zov_String& kHyphen) { ms_kHyphen = kHyphen; }
    static const Zov_String& GetHyphenString() { return ms_kHyphen; }
    /// Stores the pointer only (no layout, no area change).
    void SetContainingObject(const CGUIObject* pkContainingObject) { m_pkParentObject = pkContainingObject; }
    const CGUIObject* GetContainingObject() const { return m_pkParentObject; }

    // --- alignment ---------------------------------------------------------------------
    /// H_PROPERTY with an alignment property observes that property; any
    /// other value stops observing it.
    void SetAlignedHorizontal(const HorAligned_t& eHorAligned);
    void SetAlignedVertical(const VerAligned_t& eVerAligned);
    void SetAligned(const VerAligned_t& eVerAligned, const HorAligned_t& eHorAligned);
    /// Observes the property and switches the alignment to H_PROPERTY.
    void SetTextAlignmentProperty(const GlobalProperty_t& eProperty);
    GlobalProperty_t GetTextAlignmentProperty() const { return m_eTextAlignmentProperty; }
    HorAligned_t GetHorAlign() const { return m_eHorAligned; }
    VerAligned_t GetVerAlign() const { return m_eVerAligned; }

    // --- layout and measuring ------------------------------------------------------------
    /// Makes the area as high as the whole text (multi-line).
    void FitHeightToContainedText();
    /// 1 for a single-line text; else the number of laid-out lines.
    unsigned int GetNumberOfLines();
    /// The laid-out lines (after a layout; empty for a single line that fits).
    const LineList_t& GetLines() const { return m_kListStringsExtended; }
    float GetLineHeight() const { return m_vLineHeight; }

    // --- drawing and invalidation ----------------------------------------------------------
    /// Invalidates the screen area of the text (grown by 4 pixels, clipped to
    /// the containing object and its ancestors).
    void InvalidateArea();

protected:
    /// Common initialisation of the constructors.
    void Init(const CGUIObject* pkContainingObject, const float& vRelXPos, const float& vRelYPos,
              const bool& bSingleLine);

    // --- layout (virtual hooks of the derived texts) ---------------------------------------
    /// Rebuilds the layout when it is stale.
    virtual void AdaptText();
    virtual float GetHorStartAbsXPos();
    virtual float GetVerStartAbsYPos();
    /// Start of a line (or block) of the size.
    virtual float GetPrintLineAbsXPos(const float& vWidth, const float& vHeight);
    virtual float GetPrintLineAbsYPos(const float& vWidth, const float& vHeight);
    /// Start of a laid-out line; beyond the lines, of the whole text.
    virtual float GetPrintLineAbsXPos(unsigned int uiLine);
    virtual float GetPrintLineAbsYPos(unsigned int uiLine);
    /// Start of the whole laid-out text.
    virtual float GetPrintLineAbsXPos();
    virtual float GetPrintLineAbsYPos();
    /// Fits the head of kText into one line; kRest is what is left and
    /// ruiCharIndex advances by the characters placed.
    virtual void FitString(ExtendedString_t& rkLine, const Zov_String& kText, Zov_String& rkRest,
                           unsigned int& ruiCharIndex);
    /// Selects font, spacing and rotation and picks the state colour.
    virtual void PreparePrint();
    /// Removes the hyphenation marks from rkText and records their
    /// positions (plus uiOffset).
    virtual void CollectHyphenationMarks(Zov_String& rkText, unsigned int uiOffset);

    /// Narrows the wrapper's clip rectangle to the text area; false (clip
    /// unchanged) when nothing of it is visible.
    bool PrepareClipRect();
    /// Whether the font wrapper is there to draw with; without it a text is
    /// skipped, with a trace line naming pcCaller.
    static bool CanDrawText(const char* pcCaller);
    /// An ID text without local copy copies the handler's text.
    void CreateLocalTextCopy();
    bool ContainsHyphenationMarks(const Zov_String& kText) const;
    void SetTextCut(bool bTextCut) { m_bTextCut = bTextCut; }
    float GetRequiredTextWidth() const { return m_vRequiredTextWidth; }
    void SetRequiredTextWidth(float vWidth) { m_vRequiredTextWidth = vWidth; }
    float GetRequiredTextHeight() const { return m_vRequiredTextHeight; }
    void SetRequiredTextHeight(float vHeight) { m_vRequiredTextHeight = vHeight; }
    /// Reads the four colours in the form of the class version into out
    /// values (validated; nothing of the text changes).
    void ReadFontColors(unsigned int uiVersion, ColorValue_t akColors[4]) const;
    void WriteFontColors() const;
    /// Marks the layout stale.
    void InvalidateLayout() { m_bAdaptText = true; }
    bool IsLayoutStale() const { return m_bAdaptText; }
    /// The extent of a line along the text: the width, or the height when
    /// the text is turned by 90 or 270 degrees.
    float GetLineLength() const;
    /// Selects the text's font and spacing on the graphics wrapper.
    void SelectFont() const;
    /// The colour slot (INDEX_COLOR_...) of the containing object's state:
    /// pressed, highlighted or focussed, grayed out, else standard.
    unsigned int StateColorIndex() const;
    /// The font when the font wrapper knows it; otherwise the default font,
    /// logged as "<pcCaller>: Invalid font ID ...". Without a font wrapper
    /// every ID is taken as it is.
    FontResource_t UsableFontID(const FontResource_t& eFont, const char* pcCaller) const;
    /// Measures the text with the text's font already selected.
    static void Measure(const Zov_String& kText, float& rvWidth, float& rvHeight);
    /// The number of leading characters (or with bFromEnd the index from
    /// which the trailing characters) of kText that fit into vMaxLength;
    /// a length below 0 counts as 0.
    static unsigned int FittingChars(const Zov_String& kText, float vMaxLength, bool bFromEnd);

    float m_vLineHeight = 0.0f;
    LineList_t m_kListStringsExtended;
    float m_vTextHeight = 0.0f;
    float m_vTextWidth = 0.0f;
    bool m_bSingleLine = true;
    bool m_bAdaptText = true;
    Zov_String* m_pkText = nullptr;
    float m_vLineSpacing = 1.0f;
    bool m_bTextIDLocalCopy = false;
    Zov_TListDoubleLinked<unsigned int> m_kHyphens;
    float m_vRequiredOrgTextWidth = 0.0f;
    float m_vRequiredOrgTextHeight = 0.0f;
    bool m_bTextIsBiDi = false;
    const CGUIObject* m_pkParentObject = nullptr;
    float m_vRelXPos = 0.0f;
    float m_vRelYPos = 0.0f;
    GlobalProperty_t m_eTextAlignmentProperty = GUI_PROP_DEFAULT_TEXT_ALIGNMENT;
    HorAligned_t m_eHorAligned = H_LEFT;
    VerAligned_t m_eVerAligned = V_TOP;
    float m_vXAdjustment = 0.0f;
    float m_vYAdjustment = 0.0f;
    bool m_bUseEllipsis = true;
    FontResource_t m_eFont = DUMMY_FONT;
    float m_fFontSpacing = 0.0f;
    bool m_bTextCut = false;
    TextResource_t m_eTextID = TEXT_START_TAG;
    CGUICommonEnums::Rotation_t m_eRotation = CGUICommonEnums::RO_0;
    float m_vRequiredTextWidth = 0.0f;
    float m_vRequiredTextHeight = 0.0f;
    CGUIRect m_kSpecificClipRect;
    bool m_bAutoSize = false;

private:
    /// Breaks the paragraphs of the line list into lines.
    virtual void CreateStringList();
    /// The text as one line, shortened with the ellipsis when it does not
    /// fit (or always with bForceEllipsis).
    virtual ExtendedString_t FitStringWithEllipsis(const Zov_String& kText, bool bForceEllipsis);

    /// Fits the longest head of kWord ending at a hyphenation mark (plus the
    /// hyphen string) into the line; the characters taken, or the prefix
    /// length when none fits.
    unsigned int FitStringWithHyphen(const Zov_String& kPrefix, Zov_String& rkWord, unsigned int uiCharIndex,
                                     Zov_String& rkHyphenated) const;
    /// The stored text with its recorded hyphenation marks put back.
    void RestoreHyphenationMarks(Zov_String& rkOut) const;
    /// Removes the hyphenation marks (not the escaped ones) from rkText and
    /// appends their positions plus uiOffset to pkPositions when given.
    static void StripHyphenationMarks(Zov_String& rkText, Zov_TListDoubleLinked<unsigned int>* pkPositions,
                                      unsigned int uiOffset);

    /// Leaves ID mode (unregistering from the localisation handler) and
    /// stores the text, shaped when bidirectional processing is active.
    void StoreOwnText(const Zov_String& kText);
    /// Shapes the handler's text of an ID text when bidirectional
    /// processing is active and keeps it as local copy when it is
    /// right-to-left.
    void ShapeTextIDCopy();
    void RegisterWithLocalisation();
    void UnregisterFromLocalisation();
    /// Requests the font and releases the one held before.
    void HoldFont(const FontResource_t& eFont);
    void ReleaseFont();
    /// The alignment placing the text: the property's value, right for
    /// right-to-left text, or the own alignment.
    HorAligned_t EffectiveHorAlignment() const;
    float FinishX(float vX, HorAligned_t eAlign) const;
    float FinishY(float vY) const;
    float PlaceX(HorAligned_t eAlign, float vWidth, float vHeight) const;
    float PlaceY(float vWidth, float vHeight) const;
    float ContainerAbsXPos() const;
    float ContainerAbsYPos() const;
    /// The layout proper; AdaptText runs it and contains its failures.
    void BuildLayout();

    /// Whether the text holds one request on m_eFont at the resource manager.
    bool m_bFontHeld = false;
    /// Whether the text observes the localisation handler.
    bool m_bLocalisationObserved = false;
};

#endif // GUI_TEXT_H
