/*
 * Lays out and draws a text that belongs to a GUI object. The text is an owned string or a
 * localisation ID, the latter with an optional shaped local copy for right-to-left scripts. It is
 * broken into lines that fit an area given by a position relative to the object, a width and a
 * height. Setters mark m_bAdaptText, and AdaptText rebuilds the line list lazily through
 * BuildLayout, CreateStringList and the string, hyphen and ellipsis fitting. Measuring and drawing
 * reach AdaptText before they read the lines. Placement turns alignment and rotation into absolute
 * start coordinates, and streaming reads every field into locals before the text changes.
 */
#include "GUIText.h"

#include <cmath>

#include "ArabicUTFConverter.h"
#include "FntWrap.h"
#include "GUIBiDiHelper.h"
#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIFactory.h"
#include "GUIObject.h"
#include "GUIProperties.h"
#include "GUIResourceCounts.h"
#include "GUIResourceManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITrace.h"
#include "GfxWrap.h"
#include "StringOperations.h"

// Not const, unlike the strings below; the hyphen and ellipsis fitting measure and append whatever
// they hold.
Zov_String CGUIText::ms_kHyphen;
Zov_String CGUIText::ms_kEllipsis;
const Zov_String CGUIText::ms_ckSingleSpace(" ");
const Zov_String CGUIText::ms_ckEmptyString("");
const CGUIText::ExtendedString_t CGUIText::ms_ckEmptyExtendedString(Zov_String(""), 0.0f, 0.0f);
// A mark is a backslash followed by a minus; a further backslash in front of it escapes it, and
// such a pair is left in the text.
const Zov_String CGUIText::ms_ckHyphenationMark("\\-");

namespace
{
CGUIComponentManager& Manager()
{
    return CGUIComponentManager::GetInstance();
}

CGfxWrap& Gfx()
{
    return Manager().GetGfxWrap();
}

CGUILocalisationHandler& Localisation()
{
    return Manager().GetLocalisationHandler();
}

CGUIProperties& Properties()
{
    return Manager().GetProperties();
}

CGUIResourceManager& Resources()
{
    return Manager().GetResourceManager();
}

/// The largest float: an area of this extent limits nothing.
constexpr float cvUnlimited = 3.40282347e38f;

const unsigned short cusBackslash = 0x5C;
const unsigned short cusSpace = 0x20;

/// The first uiCount characters (SubString takes 0 as "to the end").
Zov_String Head(const Zov_String& kText, unsigned int uiCount)
{
    return uiCount == 0 ? Zov_String("") : kText.SubString(0, uiCount);
}

/// The characters from uiFrom to the end.
Zov_String Tail(const Zov_String& kText, unsigned int uiFrom)
{
    return uiFrom >= kText.GetLength() ? Zov_String("") : kText.SubString(uiFrom);
}

// An index past the end, or a string without a buffer, gives 0, which matches neither a space nor
// a backslash.
unsigned short UnitAt(const Zov_String& kText, unsigned int uiIndex)
{
    const unsigned short* pusUnits = kText.GetInternalUTF16();
    return (pusUnits != nullptr && uiIndex < kText.GetLength()) ? pusUnits[uiIndex] : 0;
}

/// The position of the last space among the first uiCount characters, or npos.
unsigned int LastSpace(const Zov_String& kText, unsigned int uiCount)
{
    // Counts down, so the last space before position uiCount wins; e.g. "ab cd ef" with uiCount 6
    // gives 5.
    for (unsigned int i = uiCount; i > 0; --i)
    {
        if (UnitAt(kText, i - 1) == cusSpace)
        {
            return i - 1;
        }
    }
    return Zov_String::npos;
}

// The streaming loops pair tag i with colour slot INDEX_COLOR_STANDARD + i, so the tags follow the
// slot order: standard, highlighted, grayed out, pressed.
const char* const apcColorTags[4] = {CGUIText::XMLTAG_TEXT_COLOR_STANDARD, CGUIText::XMLTAG_TEXT_COLOR_HIGHLIGHTED,
                                     CGUIText::XMLTAG_TEXT_COLOR_GRAYEDOUT, CGUIText::XMLTAG_TEXT_COLOR_PRESSED};

/// Restores the font wrapper's rotation and the wrapper's clip rectangle on
/// every exit of a drawing.
class CPrintScope
{
public:
    CPrintScope() : m_bClipSaved(false) {}
    ~CPrintScope()
    {
        // A destructor never throws: a missing wrapper leaves nothing to restore.
        try
        {
            // Reset whether or not the drawing turned the font; the scope does not record it.
            if (Manager().HasFntWrap())
            {
                Manager().GetFntWrap().SetRotation(CGUICommonEnums::RO_0);
            }
            // Restored only after SaveClip, so a return before it leaves the wrapper's clip alone.
            if (m_bClipSaved)
            {
                Gfx().SetCliprect(m_kSavedClip);
            }
        }
        catch (...)
        {
        }
    }
    void SaveClip()
    {
        Gfx().GetCliprect(m_kSavedClip);
        m_bClipSaved = true;
    }

private:
    CPrintScope(const CPrintScope&);
    CPrintScope& operator=(const CPrintScope&);
    bool m_bClipSaved;
    CGUIRect m_kSavedClip;
};
} // namespace

// --- construction -----------------------------------------------------------------------------

CGUIText::CGUIText(const CGUIObject* pkContainingObject, const Zov_String& kText, const float& vRelXPos,
                   const float& vRelYPos, const bool& bSingleLine)
{
    // Init touches neither the text storage nor the ID, and StoreOwnText reads both, so they are
    // set before it.
    m_pkText = new Zov_String("");
    m_eTextID = TEXT_START_TAG;
    Init(pkContainingObject, vRelXPos, vRelYPos, bSingleLine);
    StoreOwnText(kText);
}

CGUIText::CGUIText(const CGUIObject* pkContainingObject, const Zov_String* pkText, const float& vRelXPos,
                   const float& vRelYPos, const bool& bSingleLine)
{
    m_pkText = new Zov_String("");
    m_eTextID = TEXT_START_TAG;
    Init(pkContainingObject, vRelXPos, vRelYPos, bSingleLine);
    // A null pointer keeps the empty string.
    if (pkText != nullptr)
    {
        StoreOwnText(*pkText);
    }
}

CGUIText::CGUIText(const CGUIObject* pkContainingObject, const TextResource_t& eTextID, const float& vRelXPos,
                   const float& vRelYPos, const bool& bSingleLine)
{
    m_eTextID = eTextID;
    Init(pkContainingObject, vRelXPos, vRelYPos, bSingleLine);
    // An unknown ID is logged and replaced by DUMMY_TEXT, which PrintText never draws.
    if (!Localisation().IsValidID(m_eTextID))
    {
        GUILOG(GUI_TRACE_ERROR, Zov_String("CGUIText::CGUIText: The text ID ") + Zov_String(static_cast<int>(eTextID)) +
                                    " is out of range. Using DUMMY_TEXT instead.\n");
        m_eTextID = DUMMY_TEXT;
    }
    // Observing the localisation handler is what lets OnNotification fetch the text again after a
    // change.
    RegisterWithLocalisation();
    // DUMMY_TEXT gets no shaped copy; any other ID may get one while BiDi is active.
    if (m_eTextID != DUMMY_TEXT)
    {
        ShapeTextIDCopy();
    }
}

// Prepares only the state operator= reads before it writes: a font ID, the alignment property it
// compares, and the text storage in the source's form (an observed DUMMY_TEXT ID, or an empty
// owned string). Init is not run, so operator= also creates the colour slots.
CGUIText::CGUIText(const CGUIText& rkOther) : CGUIColorPropertyObserver(), CGUIStreamableObject()
{
    m_eFont = DUMMY_FONT;
    m_eTextAlignmentProperty = GUI_PROP_DEFAULT_TEXT_ALIGNMENT;
    if (rkOther.IsTextID())
    {
        m_eTextID = DUMMY_TEXT;
        RegisterWithLocalisation();
    }
    else
    {
        m_eTextID = TEXT_START_TAG;
        m_pkText = new Zov_String("");
    }
    *this = rkOther;
}

void CGUIText::Init(const CGUIObject* pkContainingObject, const float& vRelXPos, const float& vRelYPos,
                    const bool& bSingleLine)
{
    CGUIProperties& rkProperties = Properties();
    SetXMLTag(XMLTAG_STANDARDTEXT);
    m_fFontSpacing = 0.0f;
    m_pkParentObject = pkContainingObject;
    m_vXAdjustment = 0.0f;
    m_vYAdjustment = 0.0f;
    m_vRequiredTextWidth = 0.0f;
    m_vRequiredTextHeight = 0.0f;
    m_vRequiredOrgTextWidth = 0.0f;
    m_vRequiredOrgTextHeight = 0.0f;
    m_vLineHeight = 0.0f;
    // The default font comes from a global property; it is requested from the resource manager
    // only when a containing object exists.
    m_eFont = static_cast<FontResource_t>(rkProperties.GetGlobalIntegerProperty(GUI_PROP_DEFAULT_FONT));
    // Creates the four colour slots in index order; SetTextColor below fills them all with the
    // default text colour.
    for (unsigned int i = INDEX_COLOR_STANDARD; i <= INDEX_COLOR_PRESSED; ++i)
    {
        AddColorProperty(i, false, 0u, DUMMY_PROPERTY);
    }
    m_eTextAlignmentProperty = GUI_PROP_DEFAULT_TEXT_ALIGNMENT;
    const unsigned int uiColor = rkProperties.GetGlobalColorProperty(GUI_PROP_DEFAULT_TEXT_COLOR);
    SetTextColor(uiColor, uiColor, uiColor, uiColor);
    m_fFontSpacing = rkProperties.GetGlobalFloatProperty(GUI_PROP_DEFAULT_FONT_SPACING);
    m_bSingleLine = bSingleLine;
    m_bTextIDLocalCopy = false;
    m_vRelXPos = vRelXPos;
    m_vRelYPos = vRelYPos;
    m_bTextCut = false;
    m_bTextIsBiDi = false;
    m_bUseEllipsis = true;
    // The area reaches to the object's right and bottom edges: e.g. an object 200 wide with
    // vRelXPos 10 gives a text width of 190. Without an object the area is 0 by 0 and no font is
    // held.
    if (pkContainingObject != nullptr)
    {
        m_vTextWidth = pkContainingObject->GetWidth() - vRelXPos;
        m_vTextHeight = pkContainingObject->GetHeight() - vRelYPos;
        HoldFont(m_eFont);
    }
    else
    {
        m_vTextWidth = 0.0f;
        m_vTextHeight = 0.0f;
    }
    m_eVerAligned = V_TOP;
    m_eHorAligned = H_LEFT;
    m_bAdaptText = true;
    m_vLineSpacing = 1.0f;
    m_bAutoSize = false;
    m_eRotation = CGUICommonEnums::RO_0;
}

CGUIText& CGUIText::operator=(const CGUIText& rkOther)
{
    if (this == &rkOther)
    {
        return *this;
    }
    // The copy is not bound to the source's containing object, so PrintText, PreparePrint and
    // InvalidateArea do nothing for it until it has one.
    m_pkParentObject = nullptr;
    for (unsigned int i = INDEX_COLOR_STANDARD; i <= INDEX_COLOR_PRESSED; ++i)
    {
        // A copy-constructed text never ran Init, so its slots are created here before they are
        // set.
        if (i >= GetNOFColorProperties())
        {
            AddColorProperty(i, false, 0u, DUMMY_PROPERTY);
        }
        SetColorProperty(i, rkOther.GetColorProperty(i));
    }
    m_vLineHeight = rkOther.m_vLineHeight;
    m_vTextWidth = rkOther.m_vTextWidth;
    m_vTextHeight = rkOther.m_vTextHeight;
    m_bSingleLine = rkOther.m_bSingleLine;
    m_vLineSpacing = rkOther.m_vLineSpacing;
    m_vRequiredOrgTextWidth = rkOther.m_vRequiredOrgTextWidth;
    m_vRequiredOrgTextHeight = rkOther.m_vRequiredOrgTextHeight;
    m_bTextIsBiDi = rkOther.m_bTextIsBiDi;
    m_vRelXPos = rkOther.m_vRelXPos;
    m_vRelYPos = rkOther.m_vRelYPos;
    // Changing the property first goes through left alignment, so the observer on the old property
    // goes before the new property is stored.
    if (rkOther.m_eTextAlignmentProperty != m_eTextAlignmentProperty)
    {
        SetAlignedHorizontal(H_LEFT); // stops observing the old property
        m_eTextAlignmentProperty = rkOther.m_eTextAlignmentProperty;
    }
    // With H_PROPERTY this registers the observer on the property now stored.
    SetAlignedHorizontal(rkOther.m_eHorAligned);
    m_eVerAligned = rkOther.m_eVerAligned;
    m_vXAdjustment = rkOther.m_vXAdjustment;
    m_vYAdjustment = rkOther.m_vYAdjustment;
    m_bUseEllipsis = rkOther.m_bUseEllipsis;
    HoldFont(rkOther.m_eFont);
    m_fFontSpacing = rkOther.m_fFontSpacing;
    m_bTextCut = rkOther.m_bTextCut;
    m_vRequiredTextWidth = rkOther.m_vRequiredTextWidth;
    m_vRequiredTextHeight = rkOther.m_vRequiredTextHeight;
    m_bAutoSize = rkOther.m_bAutoSize;
    m_eRotation = rkOther.m_eRotation;
    SetXMLTag(rkOther.GetXMLTag());
    // An ID is copied as an ID, so the copy follows language changes on its own; a string is taken
    // with its hyphenation marks put back, so the copy collects them again at its first layout.
    if (rkOther.IsTextID())
    {
        SetTextID(rkOther.m_eTextID);
    }
    else
    {
        Zov_String kText;
        rkOther.RestoreHyphenationMarks(kText);
        if (rkOther.m_bTextIsBiDi)
        {
            // Already shaped: it is kept as it is, shaped again it would be
            // reordered once more.
            StoreOwnText(kText);
            *m_pkText = kText;
            m_bTextIsBiDi = true;
        }
        else
        {
            // A plain string goes through the normal path, which shapes it when BiDi is active.
            SetTextString(kText);
        }
    }
    // The lines are not copied: the copy lays itself out anew.
    m_kListStringsExtended.RemoveAll();
    m_bAdaptText = true;
    return *this;
}

CGUIText::~CGUIText()
{
    // Each release is guarded by its flag and by a check that the handler or resource manager
    // still exists.
    UnregisterFromLocalisation();
    delete m_pkText;
    m_pkText = nullptr;
    m_pkParentObject = nullptr;
    m_kListStringsExtended.RemoveAll();
    ReleaseFont();
}

CGUIText* CGUIText::Clone() const
{
    return new CGUIText(*this);
}

// --- registrations and resources ------------------------------------------------------------

void CGUIText::RegisterWithLocalisation()
{
    // The flag keeps the text from being added to the handler twice.
    if (!m_bLocalisationObserved)
    {
        Localisation().AddObserver(this);
        m_bLocalisationObserved = true;
    }
}

void CGUIText::UnregisterFromLocalisation()
{
    if (m_bLocalisationObserved)
    {
        // Cleared even when the handler is already gone, so no later call tries again.
        m_bLocalisationObserved = false;
        if (Manager().HasLocalisationHandler())
        {
            Localisation().RemoveObserver(this);
        }
    }
}

void CGUIText::HoldFont(const FontResource_t& eFont)
{
    // The new font is requested before the old one is released, so keeping the same font never
    // lets its count reach zero in between.
    Resources().RequestFontResource(eFont);
    ReleaseFont();
    m_eFont = eFont;
    m_bFontHeld = true;
}

void CGUIText::ReleaseFont()
{
    if (m_bFontHeld)
    {
        // Cleared even without a resource manager, so the font is never released twice.
        m_bFontHeld = false;
        if (Manager().HasResourceManager())
        {
            Resources().FreeFontResource(m_eFont);
        }
    }
}

// --- text content ---------------------------------------------------------------------------

const Zov_String* CGUIText::GetText() const
{
    // A shaped local copy is returned in place of the handler's text; a string text without
    // storage returns the shared empty string.
    if (IsTextID() && !m_bTextIDLocalCopy)
    {
        return Localisation().GetText(m_eTextID);
    }
    return m_pkText != nullptr ? m_pkText : &ms_ckEmptyString;
}

void CGUIText::StoreOwnText(const Zov_String& kText)
{
    const Zov_String kCopy(kText); // kText may be the stored text itself
    // A string text no longer needs the language notifications.
    if (IsTextID())
    {
        UnregisterFromLocalisation();
        m_eTextID = TEXT_START_TAG;
    }
    m_bTextIDLocalCopy = false;
    if (m_pkText == nullptr)
    {
        m_pkText = new Zov_String(kCopy);
    }
    else
    {
        *m_pkText = kCopy;
    }
    m_bTextIsBiDi = false;
    // When the converter reports a change, the shaped form replaces the stored text and marks it
    // right-to-left, which EffectiveHorAlignment then aligns right unless centred.
    if (CGUIBiDiHelper::IsActive())
    {
        bool bConverted = false;
        const Zov_String kShaped = ArabicUTFConverter::ConvertArabic(kCopy, bConverted);
        if (bConverted)
        {
            *m_pkText = kShaped;
            m_bTextIsBiDi = true;
        }
    }
    // Recorded marks belong to the old text: kept, they would be written
    // back into the new one.
    m_kHyphens.RemoveAll();
    m_bAdaptText = true;
}

void CGUIText::SetTextString(const Zov_String& kText)
{
    StoreOwnText(kText);
}

Zov_String CGUIText::GetLogicalText() const
{
    Zov_String kText;
    RestoreHyphenationMarks(kText);
    // A right-to-left text is held shaped, in display order; reordering it
    // once more gives back the letters in the order they were given.
    return m_bTextIsBiDi ? ArabicUTFConverter::GetInternTextData(kText, true) : kText;
}

void CGUIText::SetTextString(const Zov_String* pkText)
{
    if (pkText != nullptr)
    {
        SetTextString(*pkText);
    }
}

void CGUIText::SetTextID(const TextResource_t& eTextID)
{
    TextResource_t eID = eTextID;
    // An unknown ID is only logged and kept, except TEXT_START_TAG: it marks the string form and
    // cannot be stored as an ID, so it becomes DUMMY_TEXT.
    if (!Localisation().IsValidID(eID))
    {
        GUILOG(GUI_TRACE_WARNING, Zov_String("CGUIText::SetTextID: Text ID ") + Zov_String(static_cast<int>(eID)) +
                                      " is not a valid ID. \n");
        if (eID == TEXT_START_TAG)
        {
            eID = DUMMY_TEXT;
        }
    }
    // Coming from a string: the owned string is freed and the handler is observed from now on.
    if (!IsTextID())
    {
        delete m_pkText;
        m_pkText = nullptr;
        m_bTextIDLocalCopy = false;
        m_eTextID = eID;
        RegisterWithLocalisation();
        m_bTextIsBiDi = false;
        m_kHyphens.RemoveAll();
        m_bAdaptText = true;
    }
    else if (m_eTextID != eID)
    {
        delete m_pkText;
        m_pkText = nullptr;
        m_bTextIDLocalCopy = false;
        m_eTextID = eID;
        m_bTextIsBiDi = false;
        m_kHyphens.RemoveAll();
        m_bAdaptText = true;
    }
    // ShapeTextIDCopy returns at once when a local copy still exists, i.e. for an unchanged ID.
    if (eID != DUMMY_TEXT)
    {
        ShapeTextIDCopy();
    }
}

void CGUIText::ShapeTextIDCopy()
{
    if (!CGUIBiDiHelper::IsActive() || m_bTextIDLocalCopy || !IsTextID())
    {
        return;
    }
    bool bConverted = false;
    const Zov_String kShaped = ArabicUTFConverter::ConvertArabic(*Localisation().GetText(m_eTextID), bConverted);
    if (bConverted)
    {
        delete m_pkText;
        m_pkText = new Zov_String(kShaped);
        m_bTextIDLocalCopy = true;
        m_bTextIsBiDi = true;
        m_bAdaptText = true;
    }
}

void CGUIText::CreateLocalTextCopy()
{
    if (IsTextID() && !m_bTextIDLocalCopy)
    {
        const Zov_String kText(*Localisation().GetText(m_eTextID));
        delete m_pkText;
        m_pkText = new Zov_String(kText);
        m_bTextIDLocalCopy = true;
    }
}

void CGUIText::OnNotification()
{
    // The base class handles the colour properties first.
    CGUIColorPropertyObserver::OnNotification();
    if (IsTextID())
    {
        // Drops the text (and its shaped copy) and takes it again in the
        // current language.
        const TextResource_t eID = m_eTextID;
        SetTextID(DUMMY_TEXT);
        SetTextID(eID);
    }
    // The notification may come from the alignment property, whose value EffectiveHorAlignment
    // reads, so the layout is marked stale.
    if (m_eTextAlignmentProperty != DUMMY_PROPERTY)
    {
        m_bAdaptText = true;
    }
    if (m_pkParentObject != nullptr)
    {
        // The containing object is held as const; the cast is needed to ask it for a repaint.
        const_cast<CGUIObject*>(m_pkParentObject)->InvalidateArea();
    }
}

// --- font, spacing and colours ------------------------------------------------------------------

void CGUIText::SetFont(const FontResource_t& eFont)
{
    // The second test catches a text made without a containing object, whose font was never
    // requested.
    if (eFont != m_eFont || !m_bFontHeld)
    {
        HoldFont(eFont);
        m_bAdaptText = true;
    }
}

unsigned int CGUIText::GetFontSize() const
{
    return Resources().GetFontSize(m_eFont);
}

void CGUIText::SetFontSpacing(const float& vSpacing)
{
    if (vSpacing != m_fFontSpacing)
    {
        m_fFontSpacing = vSpacing;
        m_bAdaptText = true;
    }
}

void CGUIText::SelectFont() const
{
    CGfxWrap& rkGfx = Gfx();
    try
    {
        rkGfx.SetFont(m_eFont);
    }
    catch (const CGUIException&)
    {
        // Logged by the font wrapper; the text is measured and drawn in the
        // font selected before rather than not at all.
    }
    rkGfx.SetFontSpacing(m_fFontSpacing);
}

void CGUIText::SetTextColor(const unsigned int& uiStandard, const unsigned int& uiHighlighted,
                            const unsigned int& uiGrayedOut, const unsigned int& uiPressed)
{
    SetColorProperty(INDEX_COLOR_STANDARD, uiStandard);
    SetColorProperty(INDEX_COLOR_HIGHLIGHTED, uiHighlighted);
    SetColorProperty(INDEX_COLOR_GRAYEDOUT, uiGrayedOut);
    SetColorProperty(INDEX_COLOR_PRESSED, uiPressed);
}

void CGUIText::SetTextColor(const GlobalProperty_t& eStandard, const GlobalProperty_t& eHighlighted,
                            const GlobalProperty_t& eGrayedOut, const GlobalProperty_t& ePressed)
{
    SetColorProperty(INDEX_COLOR_STANDARD, eStandard);
    SetColorProperty(INDEX_COLOR_HIGHLIGHTED, eHighlighted);
    SetColorProperty(INDEX_COLOR_GRAYEDOUT, eGrayedOut);
    SetColorProperty(INDEX_COLOR_PRESSED, ePressed);
}

void CGUIText::SetTextColorStandard(const unsigned int& uiColor)
{
    SetColorProperty(INDEX_COLOR_STANDARD, uiColor);
}

void CGUIText::SetTextColorStandard(const GlobalProperty_t& eProperty)
{
    SetColorProperty(INDEX_COLOR_STANDARD, eProperty);
}

void CGUIText::SetTextColorHighlighted(const unsigned int& uiColor)
{
    SetColorProperty(INDEX_COLOR_HIGHLIGHTED, uiColor);
}

void CGUIText::SetTextColorHighlighted(const GlobalProperty_t& eProperty)
{
    SetColorProperty(INDEX_COLOR_HIGHLIGHTED, eProperty);
}

void CGUIText::SetTextColorGrayedOut(const unsigned int& uiColor)
{
    SetColorProperty(INDEX_COLOR_GRAYEDOUT, uiColor);
}

void CGUIText::SetTextColorGrayedOut(const GlobalProperty_t& eProperty)
{
    SetColorProperty(INDEX_COLOR_GRAYEDOUT, eProperty);
}

void CGUIText::SetTextColorPressed(const unsigned int& uiColor)
{
    SetColorProperty(INDEX_COLOR_PRESSED, uiColor);
}

void CGUIText::SetTextColorPressed(const GlobalProperty_t& eProperty)
{
    SetColorProperty(INDEX_COLOR_PRESSED, eProperty);
}

void CGUIText::GetTextColor(unsigned int& ruiStandard, unsigned int& ruiHighlighted, unsigned int& ruiGrayedOut,
                            unsigned int& ruiPressed) const
{
    ruiStandard = GetTextColorStandard();
    ruiHighlighted = GetTextColorHighlighted();
    ruiGrayedOut = GetTextColorGrayedOut();
    ruiPressed = GetTextColorPressed();
}

void CGUIText::GetTextColor(GlobalProperty_t& reStandard, GlobalProperty_t& reHighlighted,
                            GlobalProperty_t& reGrayedOut, GlobalProperty_t& rePressed) const
{
    GlobalProperty_t* apeOut[4] = {&reStandard, &reHighlighted, &reGrayedOut, &rePressed};
    for (unsigned int i = 0; i < 4; ++i)
    {
        // A fixed colour comes back cast to the property type; the outputs do not show which kind
        // a slot holds.
        const ColorValue_t kValue = GetColorProperty(i);
        *apeOut[i] = kValue.eType == CT_PROPERTY ? kValue.iProperty : static_cast<GlobalProperty_t>(kValue.uiColor);
    }
}

// --- geometry and switches ----------------------------------------------------------------------

float CGUIText::GetTextWidth() const
{
    return m_vTextWidth;
}

float CGUIText::GetTextHeight() const
{
    return m_vTextHeight;
}

void CGUIText::SetTextWidth(const float& vWidth)
{
    float vNew = vWidth;
    // With auto size the argument is ignored: e.g. an object 120 wide and vRelXPos 8 give 112
    // whatever is passed.
    if (m_bAutoSize && m_pkParentObject != nullptr)
    {
        vNew = m_pkParentObject->GetWidth() - m_vRelXPos;
    }
    // Only a real change marks the layout stale.
    if (vNew != m_vTextWidth)
    {
        m_vTextWidth = vNew;
        m_bAdaptText = true;
    }
}

void CGUIText::SetTextHeight(const float& vHeight)
{
    float vNew = vHeight;
    if (m_bAutoSize && m_pkParentObject != nullptr)
    {
        vNew = m_pkParentObject->GetHeight() - m_vRelYPos;
    }
    if (vNew != m_vTextHeight)
    {
        m_vTextHeight = vNew;
        // A single line does not depend on the height, unless it runs along it.
        const bool bTurned = m_eRotation == CGUICommonEnums::RO_90 || m_eRotation == CGUICommonEnums::RO_270;
        if (!m_bSingleLine || bTurned)
        {
            m_bAdaptText = true;
        }
    }
}

void CGUIText::SetTextSingleLine(const bool& bSingleLine)
{
    if (bSingleLine == m_bSingleLine)
    {
        return;
    }
    m_bSingleLine = bSingleLine;
    m_bAdaptText = true;
    if (!bSingleLine && m_bTextIDLocalCopy)
    {
        // The copy may have lost its hyphenation marks to the single line;
        // the lines are broken from the handler's text.
        delete m_pkText;
        m_pkText = nullptr;
        m_bTextIDLocalCopy = false;
        ShapeTextIDCopy();
    }
}

// Positions only move the text; the lines stay as they are, so no new layout is marked.
void CGUIText::SetRelXPos(const float& vRelXPos)
{
    m_vRelXPos = vRelXPos;
}

float CGUIText::GetRelXPos() const
{
    return m_vRelXPos;
}

void CGUIText::SetRelYPos(const float& vRelYPos)
{
    m_vRelYPos = vRelYPos;
}

float CGUIText::GetRelYPos() const
{
    return m_vRelYPos;
}

void CGUIText::SetRelRect(const CGUIRect& kRect)
{
    SetRelXPos(kRect.GetX1());
    SetRelYPos(kRect.GetY1());
    SetTextWidth(kRect.GetWidth());
    SetTextHeight(kRect.GetHeight());
}

void CGUIText::SetLineSpacing(float vLineSpacing)
{
    if (vLineSpacing != m_vLineSpacing)
    {
        m_vLineSpacing = vLineSpacing;
        m_bAdaptText = true;
    }
}

float CGUIText::GetLineSpacing() const
{
    return m_vLineSpacing;
}

void CGUIText::SetRotation(const CGUICommonEnums::Rotation_t& eRotation)
{
    if (eRotation != m_eRotation)
    {
        m_eRotation = eRotation;
        m_bAdaptText = true;
    }
}

void CGUIText::SetAutoSize(const bool& bAutoSize)
{
    if (bAutoSize != m_bAutoSize)
    {
        m_bAutoSize = bAutoSize;
        m_bAdaptText = true;
    }
}

// Added after rounding in FinishX and FinishY; no new layout is needed.
void CGUIText::SetAdjustment(const float& vXAdjustment, const float& vYAdjustment)
{
    m_vXAdjustment = vXAdjustment;
    m_vYAdjustment = vYAdjustment;
}

void CGUIText::GetAdjustment(float& rvXAdjustment, float& rvYAdjustment) const
{
    rvXAdjustment = m_vXAdjustment;
    rvYAdjustment = m_vYAdjustment;
}

void CGUIText::SetUseEllipsis(const bool& bUseEllipsis)
{
    if (bUseEllipsis != m_bUseEllipsis)
    {
        m_bUseEllipsis = bUseEllipsis;
        m_bAdaptText = true;
    }
}

// --- alignment ----------------------------------------------------------------------------------

void CGUIText::SetAlignedHorizontal(const HorAligned_t& eHorAligned)
{
    // The alignment property is observed while H_PROPERTY is set and the observer is removed for
    // any other alignment; without a bound property neither happens.
    m_eHorAligned = eHorAligned;
    if (m_eTextAlignmentProperty != DUMMY_PROPERTY)
    {
        if (eHorAligned == H_PROPERTY)
        {
            Properties().AddObserver(m_eTextAlignmentProperty, this);
        }
        else
        {
            Properties().RemoveObserver(m_eTextAlignmentProperty, this);
        }
    }
}

void CGUIText::SetAlignedVertical(const VerAligned_t& eVerAligned)
{
    m_eVerAligned = eVerAligned;
}

void CGUIText::SetAligned(const VerAligned_t& eVerAligned, const HorAligned_t& eHorAligned)
{
    SetAlignedHorizontal(eHorAligned);
    SetAlignedVertical(eVerAligned);
}

// Binding a property also switches to H_PROPERTY, so its value takes effect at once;
// DUMMY_PROPERTY unbinds it.
void CGUIText::SetTextAlignmentProperty(const GlobalProperty_t& eProperty)
{
    if (eProperty == m_eTextAlignmentProperty)
    {
        return;
    }
    if (m_eTextAlignmentProperty != DUMMY_PROPERTY)
    {
        Properties().RemoveObserver(m_eTextAlignmentProperty, this);
    }
    m_eTextAlignmentProperty = eProperty;
    if (eProperty != DUMMY_PROPERTY)
    {
        Properties().AddObserver(eProperty, this);
    }
    m_eHorAligned = H_PROPERTY;
}

CGUIText::HorAligned_t CGUIText::EffectiveHorAlignment() const
{
    if (m_eHorAligned == H_PROPERTY && m_eTextAlignmentProperty != DUMMY_PROPERTY)
    {
        // Only the low byte of the property's value counts: e.g. 0x0102 gives 0x02.
        return static_cast<HorAligned_t>(Properties().GetGlobalIntegerProperty(m_eTextAlignmentProperty) & 0xFF);
    }
    // A right-to-left text is aligned right unless centred, so left alignment also becomes right
    // for it.
    if (m_bTextIsBiDi && m_eHorAligned != H_CENTERED)
    {
        return H_RIGHT;
    }
    return m_eHorAligned;
}

// --- placement ----------------------------------------------------------------------------------

float CGUIText::ContainerAbsXPos() const
{
    return m_pkParentObject != nullptr ? m_pkParentObject->GetAbsXPos() : 0.0f;
}

float CGUIText::ContainerAbsYPos() const
{
    return m_pkParentObject != nullptr ? m_pkParentObject->GetAbsYPos() : 0.0f;
}

// The x where drawing starts for a block w wide and h high; the rotation moves the start to
// another corner of the box. E.g. centred, unrotated, X0 100, area 200, text 80: 100 + (200 - 80)
// / 2 = 160. Turned by 90 degrees the height lies along x, so left alignment starts at X0 + h.
float CGUIText::PlaceX(HorAligned_t eAlign, float w, float h) const
{
    const float X0 = ContainerAbsXPos() + m_vRelXPos;
    const float tw = m_vTextWidth;
    switch (eAlign)
    {
    case H_LEFT:
    // H_PROPERTY reaching here is placed like left.
    case H_PROPERTY:
        switch (m_eRotation)
        {
        case CGUICommonEnums::RO_90: return X0 + h;
        case CGUICommonEnums::RO_180: return X0 + w;
        case CGUICommonEnums::RO_270: return X0;
        default: return X0;
        }
    case H_CENTERED:
        switch (m_eRotation)
        {
        case CGUICommonEnums::RO_90: return X0 + tw - (tw - h) / 2.0f;
        case CGUICommonEnums::RO_180: return X0 + tw - (tw - w) / 2.0f;
        case CGUICommonEnums::RO_270: return X0 + (tw - h) / 2.0f;
        default: return X0 + (tw - w) / 2.0f;
        }
    case H_RIGHT:
        switch (m_eRotation)
        {
        case CGUICommonEnums::RO_90: return X0 + tw;
        case CGUICommonEnums::RO_180: return X0 + tw;
        case CGUICommonEnums::RO_270: return X0 + tw - h;
        default: return X0 + tw - w;
        }
    default:
        return 0.0f;
    }
}

// The vertical counterpart: e.g. bottom-aligned, unrotated, Y0 50, area height 40, text height 12:
// 50 + 40 - 12 = 78.
float CGUIText::PlaceY(float w, float h) const
{
    const float Y0 = ContainerAbsYPos() + m_vRelYPos;
    const float th = m_vTextHeight;
    switch (m_eVerAligned)
    {
    case V_TOP:
        switch (m_eRotation)
        {
        case CGUICommonEnums::RO_90: return Y0;
        case CGUICommonEnums::RO_180: return Y0 + h;
        case CGUICommonEnums::RO_270: return Y0 + w;
        default: return Y0;
        }
    case V_CENTERED:
        switch (m_eRotation)
        {
        case CGUICommonEnums::RO_90: return Y0 + (th - w) / 2.0f;
        case CGUICommonEnums::RO_180: return Y0 + th - (th - h) / 2.0f;
        case CGUICommonEnums::RO_270: return Y0 + w + (th - w) / 2.0f;
        default: return Y0 + (th - h) / 2.0f;
        }
    case V_BOTTOM:
        switch (m_eRotation)
        {
        case CGUICommonEnums::RO_90: return Y0 + th - w;
        case CGUICommonEnums::RO_180: return Y0 + th;
        case CGUICommonEnums::RO_270: return Y0 + th;
        default: return Y0 + th - h;
        }
    default:
        return 0.0f;
    }
}

// Adds the wrapper's offset for the alignment, rounds up to a whole pixel, then adds the own
// adjustment: e.g. 160.3 with offset 0 and adjustment 2 gives 163.
float CGUIText::FinishX(float vX, HorAligned_t eAlign) const
{
    return std::ceil(vX + Gfx().GetTextXPosAdjustment(eAlign)) + m_vXAdjustment;
}

float CGUIText::FinishY(float vY) const
{
    return std::ceil(vY + Gfx().GetTextYPosAdjustment(m_eVerAligned)) + m_vYAdjustment;
}

float CGUIText::GetHorStartAbsXPos()
{
    float w = 0.0f;
    float h = 0.0f;
    GetRequiredTextSpace(w, h);
    // A measured height of 0 takes the line height, so centring still has a box to work with.
    if (h == 0.0f)
    {
        h = m_vLineHeight;
    }
    const HorAligned_t eAlign = EffectiveHorAlignment();
    return FinishX(PlaceX(eAlign, w, h), eAlign);
}

float CGUIText::GetVerStartAbsYPos()
{
    float w = 0.0f;
    float h = 0.0f;
    GetRequiredTextSpace(w, h);
    if (h == 0.0f)
    {
        h = m_vLineHeight;
    }
    const bool bUpright = m_eRotation == CGUICommonEnums::RO_0 || m_eRotation == CGUICommonEnums::RO_180;
    if (m_eVerAligned == V_CENTERED && bUpright)
    {
        // The font's internal leading sits above the glyphs: centre what is
        // drawn, not the line box.
        const float I = static_cast<float>(static_cast<int>(Gfx().GetInternalLeading()));
        const float Y0 = ContainerAbsYPos() + m_vRelYPos;
        const float th = m_vTextHeight;
        const float vOffset = (th - (h - I)) / 2.0f - I;
        // Turned by 180 degrees the text hangs from its start, so the offset is counted from the
        // bottom.
        const float y = m_eRotation == CGUICommonEnums::RO_0 ? Y0 + vOffset : Y0 + th - vOffset;
        return FinishY(y);
    }
    return FinishY(PlaceY(w, h));
}

float CGUIText::GetPrintLineAbsXPos(const float& vWidth, const float& vHeight)
{
    const HorAligned_t eAlign = EffectiveHorAlignment();
    return FinishX(PlaceX(eAlign, vWidth, vHeight), eAlign);
}

float CGUIText::GetPrintLineAbsYPos(const float& vWidth, const float& vHeight)
{
    return FinishY(PlaceY(vWidth, vHeight));
}

// Uses the line's own measured box; a line number past the list, or a fitting single line with no
// list, falls back to the whole text's box.
float CGUIText::GetPrintLineAbsXPos(unsigned int uiLine)
{
    AdaptText();
    unsigned int i = 0;
    for (Zov_TIterator<ExtendedString_t> it = m_kListStringsExtended.GetBegin(); it.GetNode() != nullptr; ++it, ++i)
    {
        if (i == uiLine)
        {
            return GetPrintLineAbsXPos(it->m_vWidth, it->m_vHeight);
        }
    }
    return GetPrintLineAbsXPos();
}

float CGUIText::GetPrintLineAbsYPos(unsigned int uiLine)
{
    AdaptText();
    unsigned int i = 0;
    for (Zov_TIterator<ExtendedString_t> it = m_kListStringsExtended.GetBegin(); it.GetNode() != nullptr; ++it, ++i)
    {
        if (i == uiLine)
        {
            return GetPrintLineAbsYPos(it->m_vWidth, it->m_vHeight);
        }
    }
    return GetPrintLineAbsYPos();
}

float CGUIText::GetPrintLineAbsXPos()
{
    float w = 0.0f;
    float h = 0.0f;
    GetRequiredTextSpace(w, h);
    return GetPrintLineAbsXPos(w, h);
}

float CGUIText::GetPrintLineAbsYPos()
{
    float w = 0.0f;
    float h = 0.0f;
    GetRequiredTextSpace(w, h);
    return GetPrintLineAbsYPos(w, h);
}

// --- measuring ------------------------------------------------------------------------------------

void CGUIText::Measure(const Zov_String& kText, float& rvWidth, float& rvHeight)
{
    rvWidth = 0.0f;
    rvHeight = 0.0f;
    Gfx().RequiredSpace(&kText, rvWidth, rvHeight);
}

// How many characters fit in vMaxLength: counted from the start, or with bFromEnd the index from
// which the tail fits (0 when all fits). E.g. 300 characters of which about 40 fit: the
// 64-character piece is already too wide, so the search runs on those 64 only.
unsigned int CGUIText::FittingChars(const Zov_String& kText, float vMaxLength, bool bFromEnd)
{
    // A line narrower than the ellipsis leaves a negative length: nothing fits.
    const float vLength = vMaxLength > 0.0f ? vMaxLength : 0.0f;
    const unsigned int uiLength = kText.GetLength();
    if (uiLength == 0)
    {
        return 0;
    }
    // Only the characters near the line's end matter: the search runs on a
    // piece that just overflows the line (doubled until it does), so a long
    // text costs per line what the line holds, not what the text holds.
    unsigned int uiPiece = uiLength < 64u ? uiLength : 64u;
    Zov_String kPiece;
    for (;;)
    {
        kPiece = uiPiece == uiLength ? kText : (bFromEnd ? Tail(kText, uiLength - uiPiece) : Head(kText, uiPiece));
        float w = 0.0f;
        float h = 0.0f;
        Measure(kPiece, w, h);
        if (w > vLength)
        {
            break;
        }
        if (uiPiece == uiLength)
        {
            // Everything fits: from the start that is the whole length, from the end the tail
            // starts at index 0.
            return bFromEnd ? 0u : uiLength;
        }
        // Doubling ends at the whole text: e.g. 300 characters go 64, 128, 256, 300.
        uiPiece = uiPiece > uiLength / 2u ? uiLength : uiPiece * 2u;
    }
    unsigned int uiNum = 0;
    Gfx().FittingNumChars(&kPiece, vLength, uiNum, bFromEnd);
    // Kept within the piece, which both refinement loops assume.
    uiNum = uiNum <= uiPiece ? uiNum : uiPiece;
    // The wrapper's halving search may stop a few characters short of the
    // longest piece that fits; a word that fits must not go to the next line.
    float w = 0.0f;
    float h = 0.0f;
    if (!bFromEnd)
    {
        while (uiNum < uiPiece)
        {
            Measure(Head(kPiece, uiNum + 1), w, h);
            if (w > vLength)
            {
                break;
            }
            ++uiNum;
        }
        return uiNum;
    }
    // From the end, uiNum is the first index of the fitting tail within the piece; it moves toward
    // 0 while one more character still fits.
    while (uiNum > 0)
    {
        Measure(Tail(kPiece, uiNum - 1), w, h);
        if (w > vLength)
        {
            break;
        }
        --uiNum;
    }
    // Turns the index in the piece back into an index in the whole text.
    return (uiLength - uiPiece) + uiNum;
}

float CGUIText::GetLineLength() const
{
    // Lines run along the height when the text is turned by 90 or 270 degrees.
    const bool bTurned = m_eRotation == CGUICommonEnums::RO_90 || m_eRotation == CGUICommonEnums::RO_270;
    return bTurned ? m_vTextHeight : m_vTextWidth;
}

void CGUIText::GetRequiredTextSpace(float& rvWidth, float& rvHeight)
{
    // Lays out first when stale, so the sizes belong to the current text and area.
    AdaptText();
    rvWidth = m_vRequiredTextWidth;
    rvHeight = m_vRequiredTextHeight;
}

void CGUIText::GetRequiredOrgTextSpace(float& rvWidth, float& rvHeight)
{
    // Measures the whole text as one line without marks, regardless of wrapping, and stores it in
    // the fields the single-line layout and FitStringWithEllipsis read.
    AdaptText();
    Zov_String kWhole(*GetText());
    StripHyphenationMarks(kWhole, nullptr, 0);
    SelectFont();
    Measure(kWhole, m_vRequiredOrgTextWidth, m_vRequiredOrgTextHeight);
    rvWidth = m_vRequiredOrgTextWidth;
    rvHeight = m_vRequiredOrgTextHeight;
}

float CGUIText::GetRequiredTextHeightForWidth(float vWidth)
{
    // A width of 0 stands for the current width. The layout made here is for the temporary area;
    // restoring the saved sizes marks it stale when they differ.
    if (vWidth == 0.0f)
    {
        vWidth = m_vTextWidth;
    }
    // The own area is changed for the measurement, not what a derived text
    // may present as its area (a scrolling text's window).
    const float vSavedWidth = m_vTextWidth;
    const float vSavedHeight = m_vTextHeight;
    CGUIText::SetTextWidth(vWidth);
    CGUIText::SetTextHeight(cvUnlimited);
    AdaptText();
    const float vHeight = m_vRequiredTextHeight;
    CGUIText::SetTextWidth(vSavedWidth);
    CGUIText::SetTextHeight(vSavedHeight);
    return vHeight;
}

// Lays out with unlimited height in several lines, then sets the height to what the lines need:
// e.g. three lines with a space height of 20 and spacing 1 need 20 + 2 * 20 = 60.
void CGUIText::FitHeightToContainedText()
{
    SetTextHeight(cvUnlimited);
    SetTextSingleLine(false);
    float w = 0.0f;
    float h = 0.0f;
    GetRequiredTextSpace(w, h);
    SetTextHeight(h);
}

// A single line reports 1 without a layout; an empty text in several lines reports 0.
unsigned int CGUIText::GetNumberOfLines()
{
    if (m_bSingleLine)
    {
        return 1;
    }
    AdaptText();
    return m_kListStringsExtended.GetQuantity();
}

// --- layout -----------------------------------------------------------------------------------------

void CGUIText::AdaptText()
{
    if (!m_bAdaptText)
    {
        return;
    }
    // Cleared before the build, so a build that throws is not retried on every call until
    // something changes.
    m_bAdaptText = false;
    try
    {
        BuildLayout();
    }
    catch (const CGUIException&)
    {
        // Logged where it was thrown; an empty layout draws nothing.
        m_kListStringsExtended.RemoveAll();
        m_vRequiredTextWidth = 0.0f;
        m_vRequiredTextHeight = 0.0f;
    }
}

void CGUIText::BuildLayout()
{
    // Auto size follows the object's size at each layout, also when it changed without a call to
    // the setters.
    if (m_bAutoSize && m_pkParentObject != nullptr)
    {
        m_vTextWidth = m_pkParentObject->GetWidth() - m_vRelXPos;
        m_vTextHeight = m_pkParentObject->GetHeight() - m_vRelYPos;
    }
    m_bTextCut = false;
    // A text still holding marks gets them collected below, so the old positions go first.
    if (ContainsHyphenationMarks(*GetText()))
    {
        m_kHyphens.RemoveAll();
    }
    SelectFont();
    m_kListStringsExtended.RemoveAll();

    if (!m_bSingleLine)
    {
        const Zov_String kText(*GetText());
        if (!kText.IsEmpty())
        {
            // Each paragraph is stripped of its marks, with positions counted in the stripped
            // paragraphs joined without their line breaks: e.g. "ab\-cd" then "ef\-g" record 2 and
            // 4 + 2 = 6.
            Zov_TListDoubleLinked<Zov_String> kParagraphs = StringOperations::TokenizeString(kText, '\n');
            unsigned int uiOffset = 0;
            for (Zov_TIterator<Zov_String> it = kParagraphs.GetBegin(); it.GetNode() != nullptr; ++it)
            {
                Zov_String kParagraph(*it);
                CollectHyphenationMarks(kParagraph, uiOffset);
                uiOffset += kParagraph.GetLength();
                m_kListStringsExtended.AddAtEnd(ExtendedString_t(kParagraph, 0.0f, 0.0f));
            }
        }
        // Runs with the line height of the previous layout: the first layout
        // of a text (line height still 0) keeps every line.
        CreateStringList();
        float vSpaceWidth = 0.0f;
        float vSpaceHeight = 0.0f;
        // The line pitch comes from a single space, so every line has the same pitch whatever its
        // characters.
        Measure(ms_ckSingleSpace, vSpaceWidth, vSpaceHeight);
        m_vLineHeight = m_vLineSpacing * vSpaceHeight;
        float vWidest = 0.0f;
        for (Zov_TIterator<ExtendedString_t> it = m_kListStringsExtended.GetBegin(); it.GetNode() != nullptr; ++it)
        {
            if (it->m_vWidth > vWidest)
            {
                vWidest = it->m_vWidth;
            }
        }
        const unsigned int uiLines = m_kListStringsExtended.GetQuantity();
        m_vRequiredTextWidth = vWidest;
        m_vRequiredTextHeight = vSpaceHeight;
        // E.g. 4 lines, space height 18, spacing 1.5: line height 27 and required height 18 + 3 *
        // 27 = 99.
        if (uiLines >= 2)
        {
            m_vRequiredTextHeight += m_vLineHeight * static_cast<float>(uiLines - 1);
        }
        return;
    }

    // For one line the marks are removed from a string the text owns (an ID gets a local copy
    // first), so the line shown has none.
    if (ContainsHyphenationMarks(*GetText()))
    {
        CreateLocalTextCopy();
        if (m_pkText == nullptr)
        {
            m_pkText = new Zov_String("");
        }
        CollectHyphenationMarks(*m_pkText, 0);
    }
    const Zov_String kText(*GetText());
    Measure(kText, m_vRequiredOrgTextWidth, m_vRequiredOrgTextHeight);
    // E.g. a measured height of 16 with spacing 1.25 gives a line height of 20; a text measuring 0
    // high takes a space's height instead.
    m_vLineHeight = m_vRequiredOrgTextHeight * m_vLineSpacing;
    if (m_vLineHeight == 0.0f)
    {
        float vSpaceWidth = 0.0f;
        Measure(ms_ckSingleSpace, vSpaceWidth, m_vLineHeight);
    }
    // Only a text longer than the line gets a list entry, cut with an ellipsis; a fitting line
    // leaves the list empty and PrintText draws GetText directly.
    if (GetLineLength() < m_vRequiredOrgTextWidth)
    {
        const ExtendedString_t kLine = FitStringWithEllipsis(kText, false);
        m_kListStringsExtended.AddAtEnd(kLine);
        m_vRequiredTextWidth = kLine.m_vWidth;
        m_vRequiredTextHeight = kLine.m_vHeight;
    }
    else
    {
        m_vRequiredTextWidth = m_vRequiredOrgTextWidth;
        m_vRequiredTextHeight = m_vRequiredOrgTextHeight;
    }
}

// Turns the paragraph list into lines: each paragraph's lines are inserted before it and the
// paragraph is removed, while B counts down the room left. E.g. room 50, line height 20: two lines
// fit (50, 30, 10); the second takes the rest of its paragraph with an ellipsis, and all later
// paragraphs are dropped.
void CGUIText::CreateStringList()
{
    const bool bTurned = m_eRotation == CGUICommonEnums::RO_90 || m_eRotation == CGUICommonEnums::RO_270;
    // The room across the lines: the height when upright, the width when turned.
    float B = bTurned ? m_vTextWidth : m_vTextHeight;
    const float H = m_vLineHeight;

    // Less than two lines of room, e.g. 30 with a line height of 20.
    if (2.0f * H > B)
    {
        // At most one line fits: the first paragraph.
        if (m_kListStringsExtended.IsEmpty())
        {
            GUILOG(GUI_TRACE_ERROR, "CGUIText::CreateStringList: No strings in list.\n");
            return;
        }
        const Zov_String kFirst = m_kListStringsExtended.GetBegin()->m_kStrText;
        const ExtendedString_t kLine = FitStringWithEllipsis(kFirst, false);
        if (m_kListStringsExtended.GetQuantity() > 1)
        {
            m_bTextCut = true;
        }
        m_kListStringsExtended.RemoveAll();
        m_kListStringsExtended.AddAtEnd(kLine);
        return;
    }

    unsigned int uiParagraphStart = 0;
    Zov_TSafeIterator<ExtendedString_t> it = m_kListStringsExtended.GetBeginSafe();
    while (it.GetNode() != nullptr)
    {
        const Zov_String kParagraph = it->m_kStrText;
        // The last paragraph needs no forced ellipsis when its final line holds all of it; an
        // earlier one gets one, since text follows it.
        const bool bLast = it.GetNode()->m_pkNext == nullptr;
        // Every paragraph starts at its own offset, also after one that could
        // not be placed completely.
        unsigned int uiCharIndex = uiParagraphStart;
        uiParagraphStart += kParagraph.GetLength();
        Zov_String kCurrent = kParagraph;
        bool bInserted = false;
        while (H <= B)
        {
            B -= H;
            ExtendedString_t kLine;
            Zov_String kRest;
            if (H > B)
            {
                // The last line that fits takes the rest of the paragraph.
                kLine = FitStringWithEllipsis(kCurrent, !bLast);
                kRest = Zov_String("");
            }
            else
            {
                FitString(kLine, kCurrent, kRest, uiCharIndex);
            }
            // A step that places nothing ends this paragraph, so a line too short for a single
            // character cannot loop forever.
            if (kCurrent == kRest)
            {
                break;
            }
            kCurrent = kRest;
            // Empty pieces are not inserted as lines.
            if (!kLine.m_kStrText.IsEmpty())
            {
                m_kListStringsExtended.AddBefore(kLine, it);
                bInserted = true;
            }
            if (kCurrent.IsEmpty())
            {
                break;
            }
        }
        // The room ran out: this paragraph and all later ones are removed, and the text counts as
        // cut when the paragraph was not finished or others followed.
        if (H > B)
        {
            if (!kCurrent.IsEmpty() || !bLast)
            {
                m_bTextCut = true;
            }
            while (it.GetNode() != nullptr)
            {
                m_kListStringsExtended.Remove(it);
                ++it;
            }
            return;
        }
        // A paragraph is replaced by its lines; one that produced none stays in the list as it
        // was.
        if (bInserted)
        {
            m_kListStringsExtended.Remove(it);
        }
        ++it;
    }
}

// Splits kText into one line that fits GetLineLength and the rest, advancing ruiCharIndex (the
// position in the stripped text) by what the line takes, which FitStringWithHyphen needs to match
// the recorded marks.
void CGUIText::FitString(ExtendedString_t& rkLine, const Zov_String& kText, Zov_String& rkRest,
                         unsigned int& ruiCharIndex)
{
    if (kText.IsEmpty())
    {
        rkLine = ms_ckEmptyExtendedString;
        rkRest = Zov_String("");
        return;
    }
    SelectFont();
    const Zov_String kWhole(kText); // kRest may be kText itself
    const unsigned int uiLength = kWhole.GetLength();
    const float L = GetLineLength();
    float w = 0.0f;
    float h = 0.0f;
    const unsigned int n = FittingChars(kWhole, L, m_bTextIsBiDi);
    // Right-to-left text is fitted from the end, so "all fits" is index 0 there rather than the
    // full length.
    if (n == (m_bTextIsBiDi ? 0u : uiLength))
    {
        // The whole text fits.
        Measure(kWhole, w, h);
        rkLine = ExtendedString_t(kWhole, w, h);
        rkRest = Zov_String("");
        ruiCharIndex += uiLength;
        return;
    }
    Zov_String kLineText;
    if (!m_bTextIsBiDi)
    {
        // Breaks after the last space within the fitting part and keeps the space on the line:
        // e.g. "one two three" with 9 fitting gives "one two " and "three".
        const unsigned int s = LastSpace(kWhole, n);
        // A space at position 0 leaves no word before it and counts as no space.
        if (s != Zov_String::npos && s != 0)
        {
            kLineText = Head(kWhole, s + 1);
            rkRest = Tail(kWhole, s + 1);
        }
        else
        {
            // The first word alone is longer than the line: a recorded hyphenation point inside it
            // is tried, otherwise it is cut hard.
            unsigned int uiWordEnd = kWhole.Find(ms_ckSingleSpace);
            if (uiWordEnd == Zov_String::npos)
            {
                uiWordEnd = uiLength;
            }
            unsigned int k = 0;
            Zov_String kHyphenated;
            if (!m_kHyphens.IsEmpty())
            {
                Zov_String kWord = Head(kWhole, uiWordEnd);
                // k counts the word's characters placed before the hyphen; 0 means no point
                // fitted.
                k = FitStringWithHyphen(ms_ckEmptyString, kWord, ruiCharIndex, kHyphenated);
            }
            if (k > 0)
            {
                Measure(kHyphenated, w, h);
                rkLine = ExtendedString_t(kHyphenated, w, h);
                rkRest = Tail(kWhole, k);
                ruiCharIndex += k;
                return;
            }
            // Hard cut at the last fitting character.
            kLineText = Head(kWhole, n);
            rkRest = Tail(kWhole, n);
        }
    }
    else
    {
        // Right-to-left text in display order: lines are taken from the end.
        const Zov_String kFitted = Tail(kWhole, n);
        // The line starts at the first space of the fitting tail, so a word cut at the line's edge
        // moves to the rest; a space that is the tail's last character leaves no word and is
        // ignored.
        const unsigned int s = kFitted.Find(ms_ckSingleSpace);
        if (s != Zov_String::npos && s + 1 != kFitted.GetLength())
        {
            kLineText = Tail(kWhole, n + s);
            rkRest = Head(kWhole, n + s);
        }
        else
        {
            kLineText = kFitted;
            rkRest = Head(kWhole, n);
        }
    }
    // The hyphenated and whole-text paths advance the index themselves and return earlier.
    ruiCharIndex += kLineText.GetLength();
    Measure(kLineText, w, h);
    rkLine = ExtendedString_t(kLineText, w, h);
}

// Walks the recorded positions from the last one and takes the first inside the word whose part
// plus hyphen still fits after kPrefix; returns the prefix length plus the part's length, or the
// prefix length alone. E.g. a word at index 100 with marks at 102 and 106: 106 is tried first,
// giving the part of 6 characters.
unsigned int CGUIText::FitStringWithHyphen(const Zov_String& kPrefix, Zov_String& rkWord, unsigned int uiCharIndex,
                                           Zov_String& rkHyphenated) const
{
    rkHyphenated = Zov_String("");
    const unsigned int uiPrefixLength = kPrefix.GetLength();
    if (m_kHyphens.IsEmpty())
    {
        return uiPrefixLength;
    }
    const unsigned int uiWordEnd = uiCharIndex + rkWord.GetLength();
    // The lines run along the text's own extent (its height when turned).
    const float L = GetLineLength();
    for (Zov_TIterator<unsigned int> it = m_kHyphens.GetEnd(); it.GetNode() != nullptr; --it)
    {
        const unsigned int p = *it;
        // A mark at the word's first character would give an empty part; one past its end belongs
        // to a later word.
        if (p > uiWordEnd || p <= uiCharIndex)
        {
            continue;
        }
        const Zov_String kPart = Head(rkWord, p - uiCharIndex) + ms_kHyphen;
        const Zov_String kCandidate = kPrefix + kPart;
        float w = 0.0f;
        float h = 0.0f;
        Measure(kCandidate, w, h);
        if (w <= L)
        {
            rkHyphenated = kPart;
            // The hyphen is not counted, since the caller advances the text by real characters.
            return kCandidate.GetLength() - ms_kHyphen.GetLength();
        }
    }
    return uiPrefixLength;
}

CGUIText::ExtendedString_t CGUIText::FitStringWithEllipsis(const Zov_String& kText, bool bForceEllipsis)
{
    if (kText.IsEmpty())
    {
        return ms_ckEmptyExtendedString;
    }
    SelectFont();
    float w = 0.0f;
    float h = 0.0f;
    // In single-line mode BuildLayout has just measured this whole text, so that measurement is
    // reused.
    if (m_bSingleLine)
    {
        w = m_vRequiredOrgTextWidth;
        h = m_vRequiredOrgTextHeight;
    }
    else
    {
        Measure(kText, w, h);
    }
    const float L = GetLineLength();
    // With ellipses off an overlong line is returned whole and clipped when drawn.
    if (!m_bUseEllipsis || (!bForceEllipsis && w <= L))
    {
        return ExtendedString_t(kText, w, h);
    }
    float e = 0.0f;
    float vEllipsisHeight = 0.0f;
    Measure(ms_kEllipsis, e, vEllipsisHeight);
    const unsigned int n = FittingChars(kText, L - e, m_bTextIsBiDi);
    // Set for every shortened line, a forced one included.
    m_bTextCut = true;
    const Zov_String kLine = m_bTextIsBiDi ? ms_kEllipsis + Tail(kText, n) : Head(kText, n) + ms_kEllipsis;
    Measure(kLine, w, h);
    return ExtendedString_t(kLine, w, h);
}

// --- hyphenation marks -----------------------------------------------------------------------------

bool CGUIText::ContainsHyphenationMarks(const Zov_String& kText) const
{
    // E.g. a, backslash, minus, b holds a mark; a, backslash, backslash, minus, b holds only an
    // escaped one.
    unsigned int uiFrom = 0;
    for (;;)
    {
        const unsigned int p = kText.Find(ms_ckHyphenationMark, uiFrom);
        if (p == Zov_String::npos)
        {
            return false;
        }
        if (p == 0 || UnitAt(kText, p - 1) != cusBackslash)
        {
            return true;
        }
        // Skips past the escaped pair and searches on.
        uiFrom = p + 2;
    }
}

// Removes each unescaped mark and records its position in the stripped text plus uiOffset: e.g.
// "ab\-cd\-e" becomes "abcde" with positions 2 and 4.
void CGUIText::StripHyphenationMarks(Zov_String& rkText, Zov_TListDoubleLinked<unsigned int>* pkPositions,
                                     unsigned int uiOffset)
{
    unsigned int uiFrom = 0;
    for (;;)
    {
        const unsigned int p = rkText.Find(ms_ckHyphenationMark, uiFrom);
        if (p == Zov_String::npos)
        {
            return;
        }
        if (p == 0 || UnitAt(rkText, p - 1) != cusBackslash)
        {
            rkText = Head(rkText, p) + Tail(rkText, p + ms_cuiHyphMarkLength);
            if (pkPositions != nullptr)
            {
                pkPositions->AddAtEnd(p + uiOffset);
            }
            uiFrom = p >= 2 ? p - 2 : p;
        }
        else
        {
            // The escaped pair stays in the text, backslashes included.
            uiFrom = p + 1;
        }
    }
}

void CGUIText::CollectHyphenationMarks(Zov_String& rkText, unsigned int uiOffset)
{
    StripHyphenationMarks(rkText, &m_kHyphens, uiOffset);
}

// Rebuilds the marked text from the stored stripped text and the recorded positions, each kept
// within the text and not before the previous one. A text still holding marks, or with none
// recorded, is returned as stored. E.g. "abcde" with 2 and 4 gives back "ab\-cd\-e".
void CGUIText::RestoreHyphenationMarks(Zov_String& rkOut) const
{
    const Zov_String& kStored = *GetText();
    if (m_kHyphens.IsEmpty() || ContainsHyphenationMarks(kStored))
    {
        rkOut = kStored;
        return;
    }
    rkOut = Zov_String("");
    const unsigned int uiLength = kStored.GetLength();
    unsigned int uiDone = 0;
    for (Zov_TIterator<unsigned int> it = m_kHyphens.GetBegin(); it.GetNode() != nullptr; ++it)
    {
        unsigned int p = *it;
        p = p > uiLength ? uiLength : p;
        p = p < uiDone ? uiDone : p;
        if (p > uiDone)
        {
            rkOut += kStored.SubString(uiDone, p - uiDone);
        }
        rkOut += ms_ckHyphenationMark;
        uiDone = p;
    }
    rkOut += Tail(kStored, uiDone);
}

// --- drawing -------------------------------------------------------------------------------------------

void CGUIText::PreparePrint()
{
    // Needs the containing object for the state colour; without one nothing is prepared.
    if (m_pkParentObject == nullptr)
    {
        return;
    }
    SelectFont();
    Manager().GetFntWrap().SetRotation(m_eRotation);
    const unsigned int uiColor = GetColorValue(StateColorIndex());
    // Bytes 2, 1, 0 and then 3 of the colour are passed: e.g. 0x80FF2010 passes 0xFF, 0x20, 0x10
    // and 0x80.
    Gfx().SetForegroundColor(static_cast<unsigned char>(uiColor >> 16), static_cast<unsigned char>(uiColor >> 8),
                             static_cast<unsigned char>(uiColor), static_cast<unsigned char>(uiColor >> 24));
}

// Pressed wins over highlighted or focussed, which win over grayed out.
unsigned int CGUIText::StateColorIndex() const
{
    if (m_pkParentObject == nullptr)
    {
        return INDEX_COLOR_STANDARD;
    }
    if (m_pkParentObject->IsPressed())
    {
        return INDEX_COLOR_PRESSED;
    }
    if (m_pkParentObject->IsHighlighted() || m_pkParentObject->IsFocussed())
    {
        return INDEX_COLOR_HIGHLIGHTED;
    }
    if (m_pkParentObject->IsGrayedOut())
    {
        return INDEX_COLOR_GRAYEDOUT;
    }
    return INDEX_COLOR_STANDARD;
}

bool CGUIText::PrepareClipRect()
{
    CGfxWrap& rkGfx = Gfx();
    CGUIRect kClip;
    // A specific clip rectangle, relative to the containing object, replaces the text area when it
    // has width and height; either is then cut to the current clip.
    if (m_kSpecificClipRect.GetWidth() > 0.0f && m_kSpecificClipRect.GetHeight() > 0.0f)
    {
        kClip.Assign(m_kSpecificClipRect.GetX1() + ContainerAbsXPos(), m_kSpecificClipRect.GetY1() + ContainerAbsYPos(),
                     m_kSpecificClipRect.GetX2() + ContainerAbsXPos(), m_kSpecificClipRect.GetY2() + ContainerAbsYPos());
    }
    else
    {
        const float X0 = ContainerAbsXPos() + m_vRelXPos;
        const float Y0 = ContainerAbsYPos() + m_vRelYPos;
        kClip.Assign(X0, Y0, X0 + m_vTextWidth, Y0 + m_vTextHeight);
    }
    CGUIRect kCurrent;
    rkGfx.GetCliprect(kCurrent);
    kClip.InterSect(kCurrent);
    // Nothing left to draw: the wrapper's clip stays unchanged and false is returned.
    if (!kClip.IsComprehensive())
    {
        return false;
    }
    rkGfx.SetCliprect(kClip);
    return true;
}

bool CGUIText::CanDrawText(const char* pcCaller)
{
    if (Manager().HasFntWrap())
    {
        return true;
    }
    GUILOG(GUI_TRACE_WARNING, Zov_String(pcCaller) + ": No font wrapper; the text is not drawn.\n");
    return false;
}

void CGUIText::PrintText()
{
    // A DUMMY_TEXT ID is never drawn.
    if (m_pkParentObject == nullptr || (IsTextID() && m_eTextID == DUMMY_TEXT) || !CanDrawText("CGUIText::PrintText"))
    {
        return;
    }
    // Declared before the try, so rotation and clip are restored on every return inside it and
    // after a caught exception.
    CPrintScope kScope;
    try
    {
        PreparePrint();
        AdaptText();
        // Saved after PreparePrint and before PrepareClipRect narrows the clip.
        kScope.SaveClip();
        if (!PrepareClipRect())
        {
            return;
        }
        CGfxWrap& rkGfx = Gfx();
        CGUIRect C;
        rkGfx.GetCliprect(C);
        // An empty list means a single line that fits, or no text at all; it is drawn from
        // GetText.
        if (m_kListStringsExtended.IsEmpty())
        {
            rkGfx.Text(GetHorStartAbsXPos(), GetVerStartAbsYPos(), GetText());
            return;
        }
        const float h = m_vLineHeight;
        const bool bUpright = m_eRotation == CGUICommonEnums::RO_0 || m_eRotation == CGUICommonEnums::RO_180;
        // Upright text starts at the first line's own x (lines may differ in width) and at the
        // block's y; turned text the other way round.
        const float x0 = bUpright ? GetPrintLineAbsXPos(0u) : GetHorStartAbsXPos();
        const float y0 = bUpright ? GetVerStartAbsYPos() : GetPrintLineAbsYPos(0u);
        float i = 0.0f;
        for (Zov_TIterator<ExtendedString_t> it = m_kListStringsExtended.GetBegin(); it.GetNode() != nullptr;
             ++it, i += 1.0f)
        {
            const ExtendedString_t& rkLine = *it;
            switch (m_eRotation)
            {
            case CGUICommonEnums::RO_90:
            {
                // Turned by 90 degrees the lines step left; a line left of the clip ends the loop,
                // since all later ones lie further left.
                const float x = x0 - i * h;
                if (x < C.GetX1())
                {
                    return;
                }
                if (x - h <= C.GetX2())
                {
                    rkGfx.Text(x, GetPrintLineAbsYPos(rkLine.m_vWidth, rkLine.m_vHeight), &rkLine.m_kStrText);
                }
                break;
            }
            case CGUICommonEnums::RO_180:
            {
                // Upside down the lines step up: lines below the clip are skipped and the first
                // one above it ends the loop.
                const float y = y0 - i * h;
                if (y - h > C.GetY2())
                {
                    break;
                }
                if (y + h < C.GetY1())
                {
                    return;
                }
                rkGfx.Text(GetPrintLineAbsXPos(rkLine.m_vWidth, rkLine.m_vHeight), y, &rkLine.m_kStrText);
                break;
            }
            case CGUICommonEnums::RO_270:
            {
                // Turned by 270 degrees the lines step right; the first line right of the clip
                // ends the loop.
                const float x = x0 + i * h;
                if (x > C.GetX2())
                {
                    return;
                }
                if (x + h >= C.GetX1())
                {
                    rkGfx.Text(x, GetPrintLineAbsYPos(rkLine.m_vWidth, rkLine.m_vHeight), &rkLine.m_kStrText);
                }
                break;
            }
            default:
            {
                // Upright the lines step down: lines above the clip are skipped and the first one
                // below it ends the loop.
                const float y = y0 + i * h;
                if (y > C.GetY2())
                {
                    return;
                }
                if (y + h >= C.GetY1())
                {
                    rkGfx.Text(GetPrintLineAbsXPos(rkLine.m_vWidth, rkLine.m_vHeight), y, &rkLine.m_kStrText);
                }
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

// Invalidates the drawn box grown by 4 on each side and cut to the containing object, e.g.
// unrotated at (10, 20), 50 by 12, gives (6, 16) to (64, 36). When the object's
// CalculateInvalidatedRect returns false, the wrapper's InvalidateRect is called directly.
void CGUIText::InvalidateArea()
{
    if (m_pkParentObject == nullptr || m_pkParentObject->IsInvisible())
    {
        return;
    }
    float w = 0.0f;
    float h = 0.0f;
    GetRequiredTextSpace(w, h);
    const float x = GetPrintLineAbsXPos();
    const float y = GetPrintLineAbsYPos();
    // The start lies on another corner of the box when the text is turned.
    CGUIRect kRect;
    switch (m_eRotation)
    {
    case CGUICommonEnums::RO_90: kRect.Assign(x - h, y, x, y + w); break;
    case CGUICommonEnums::RO_180: kRect.Assign(x - w, y - h, x, y); break;
    case CGUICommonEnums::RO_270: kRect.Assign(x, y - w, x + h, y); break;
    default: kRect.Assign(x, y, x + w, y + h); break;
    }
    kRect.Assign(kRect.GetX1() - 4.0f, kRect.GetY1() - 4.0f, kRect.GetX2() + 4.0f, kRect.GetY2() + 4.0f);
    kRect.InterSect(m_pkParentObject->GetAbsRect());
    if (!m_pkParentObject->CalculateInvalidatedRect(kRect))
    {
        Gfx().InvalidateRect(kRect);
    }
}

// --- streaming -------------------------------------------------------------------------------------------

void CGUIText::WriteFontColors() const
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // Each slot is written with its kind, fixed or property, the layout read back for versions
    // above 4.
    for (unsigned int i = 0; i < 4; ++i)
    {
        rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_STANDARD + i), apcColorTags[i]);
    }
}

void CGUIText::ReadFontColors(unsigned int uiVersion, ColorValue_t akColors[4]) const
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Three layouts: above version 4 each colour carries its kind; version 4 has a flag word whose
    // bit i makes slot i a property (e.g. 5 makes standard and grayed out properties); older
    // versions hold fixed hex colours only.
    if (uiVersion > 4)
    {
        for (unsigned int i = 0; i < 4; ++i)
        {
            akColors[i] = rkReader.ReadColor(apcColorTags[i]);
        }
    }
    else if (uiVersion == 4)
    {
        const int iFlags = rkReader.ReadInt(XMLTAG_TEXT_COLOR_PROPERTY_FLAGS);
        for (unsigned int i = 0; i < 4; ++i)
        {
            if ((iFlags & (1 << i)) != 0)
            {
                akColors[i].eType = CT_PROPERTY;
                akColors[i].iProperty = static_cast<GlobalProperty_t>(rkReader.ReadInt(apcColorTags[i]));
            }
            else
            {
                akColors[i].eType = CT_COLOR;
                akColors[i].uiColor = rkReader.ReadHex(apcColorTags[i]);
            }
        }
    }
    else
    {
        for (unsigned int i = 0; i < 4; ++i)
        {
            akColors[i].eType = CT_COLOR;
            akColors[i].uiColor = rkReader.ReadHex(apcColorTags[i]);
        }
    }
    for (unsigned int i = 0; i < 4; ++i)
    {
        if (akColors[i].eType == CT_PROPERTY)
        {
            // An unknown property is logged and thrown here, before the text
            // changes.
            (void)Properties().GetGlobalColorProperty(akColors[i].iProperty);
        }
    }
}

FontResource_t CGUIText::UsableFontID(const FontResource_t& eFont, const char* pcCaller) const
{
    const int iFont = static_cast<int>(eFont);
    // Checked only with a font wrapper, which knows the number of fonts: e.g. with 3 fonts a table
    // index of 3 or more falls back to the default font.
    if (Manager().HasFntWrap() && IDTableIndex(iFont, FNT_START_TAG) >= Gfx().GetNOFFonts())
    {
        // Selecting it would make every drawing of the text fail.
        GUILOG(GUI_TRACE_ERROR, Zov_String(pcCaller) + ": Invalid font ID " + Zov_String(iFont) +
                                    ". Using the default font instead.\n");
        return static_cast<FontResource_t>(Properties().GetGlobalIntegerProperty(GUI_PROP_DEFAULT_FONT));
    }
    return eFont;
}

void CGUIText::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // The field order must match ReadFromStream; the fields later versions added (line spacing,
    // auto size, rotation) are always written.
    WriteStreamingHeader(bWriteClassID, XMLTAG_TEXTTYPEID, TT_STANDARD_TEXT, TEXT_CLASS_VERSION);
    WriteFontColors();
    rkWriter.WriteFontID(m_eFont, XMLTAG_TEXTFONTID);
    rkWriter.WriteFloat(m_fFontSpacing, XMLTAG_TEXTFONTSPACING);
    rkWriter.WriteFloat(m_vLineSpacing, XMLTAG_LINESPACING);
    rkWriter.WriteBool(m_bSingleLine, XMLTAG_SINGLELINE);
    rkWriter.WriteInt(static_cast<int>(m_eVerAligned), XMLTAG_VERTICALALIGNMENT);
    rkWriter.WriteInt(static_cast<int>(m_eHorAligned), XMLTAG_HORIZONTALALIGNMENT);
    rkWriter.WriteFloat(m_vRelXPos, XMLTAG_TEXTXPOS);
    rkWriter.WriteFloat(m_vRelYPos, XMLTAG_TEXTYPOS);
    rkWriter.WriteFloat(m_vTextWidth, XMLTAG_TEXTWIDTH);
    rkWriter.WriteFloat(m_vTextHeight, XMLTAG_TEXTHEIGHT);
    rkWriter.WriteBool(m_bAutoSize, XMLTAG_AUTOSIZE);
    rkWriter.WriteUInt(static_cast<unsigned int>(m_eRotation), XMLTAG_ROTATION);
    rkWriter.WriteTextID(m_eTextID, XMLTAG_TEXTID);
    if (!IsTextID())
    {
        // The text as it was given: the shaped form would be shaped again
        // when read.
        rkWriter.WriteString(GetLogicalText(), XMLTAG_TEXT);
    }
    WriteStreamingFooter(bWriteClassID);
}

void CGUIText::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const unsigned int uiVersion = ReadStreamingHeader(TEXT_CLASS_VERSION, TEXT_CLASS_MINVERSION);

    // Every field goes into a local first: a stream that fails halfway
    // changes nothing of the text.
    ColorValue_t akColors[4];
    ReadFontColors(uiVersion, akColors);
    FontResource_t eFont = rkReader.ReadFontID(XMLTAG_TEXTFONTID);
    const float vFontSpacing = rkReader.ReadFloat(XMLTAG_TEXTFONTSPACING);
    // Fields added later are read only from the version that has them: older streams keep the
    // current line spacing and get no auto size and no rotation.
    const bool bHasLineSpacing = uiVersion >= 4;
    const float vLineSpacing = bHasLineSpacing ? rkReader.ReadFloat(XMLTAG_LINESPACING) : m_vLineSpacing;
    const bool bSingleLine = rkReader.ReadBool(XMLTAG_SINGLELINE);
    const VerAligned_t eVerAligned = static_cast<VerAligned_t>(rkReader.ReadInt(XMLTAG_VERTICALALIGNMENT));
    const HorAligned_t eHorAligned = static_cast<HorAligned_t>(rkReader.ReadInt(XMLTAG_HORIZONTALALIGNMENT));
    const float vXPos = rkReader.ReadFloat(XMLTAG_TEXTXPOS);
    const float vYPos = rkReader.ReadFloat(XMLTAG_TEXTYPOS);
    const float vWidth = rkReader.ReadFloat(XMLTAG_TEXTWIDTH);
    const float vHeight = rkReader.ReadFloat(XMLTAG_TEXTHEIGHT);
    const bool bAutoSize = uiVersion >= 6 ? rkReader.ReadBool(XMLTAG_AUTOSIZE) : false;
    unsigned int uiRotation = uiVersion >= 7 ? rkReader.ReadUInt(XMLTAG_ROTATION) : 0u;
    const TextResource_t eTextID = rkReader.ReadTextID(XMLTAG_TEXTID);
    Zov_String kText;
    if (eTextID == TEXT_START_TAG)
    {
        kText = rkReader.ReadString(XMLTAG_TEXT);
    }

    // Any value past RO_270 is taken as RO_0.
    if (uiRotation > static_cast<unsigned int>(CGUICommonEnums::RO_270))
    {
        GUILOG(GUI_TRACE_WARNING, Zov_String("CGUIText::ReadFromStream: Invalid rotation ") + Zov_String(uiRotation) +
                                      ". Using RO_0 instead.\n");
        uiRotation = 0;
    }
    eFont = UsableFontID(eFont, "CGUIText::ReadFromStream");

    // Adjustments are not streamed and are reset by each read.
    m_vXAdjustment = 0.0f;
    m_vYAdjustment = 0.0f;
    for (unsigned int i = 0; i < 4; ++i)
    {
        SetColorProperty(INDEX_COLOR_STANDARD + i, akColors[i]);
    }
    HoldFont(eFont);
    m_fFontSpacing = vFontSpacing;
    // SetLineSpacing marks the layout only on a change; the flag at the end marks it anyway.
    if (bHasLineSpacing)
    {
        SetLineSpacing(vLineSpacing);
    }
    m_bSingleLine = bSingleLine;
    m_eVerAligned = eVerAligned;
    m_eHorAligned = eHorAligned;
    m_vRelXPos = vXPos;
    m_vRelYPos = vYPos;
    m_vTextWidth = vWidth;
    m_vTextHeight = vHeight;
    m_bAutoSize = bAutoSize;
    m_eRotation = static_cast<CGUICommonEnums::Rotation_t>(uiRotation);
    if (eTextID == TEXT_START_TAG)
    {
        SetTextString(kText);
    }
    else if (Localisation().IsValidID(eTextID))
    {
        SetTextID(eTextID);
    }
    else
    {
        GUILOG(GUI_TRACE_ERROR, Zov_String("CGUIText::ReadFromStream: Encountered invalid text ID ") +
                                    Zov_String(static_cast<int>(eTextID)) + ".\n");
        SetTextID(DUMMY_TEXT);
    }
    // The fields above were assigned without their setters, so the layout is marked stale here.
    m_bAdaptText = true;
}
