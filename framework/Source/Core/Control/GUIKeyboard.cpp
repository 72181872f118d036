/*
 * Builds an on-screen keyboard as a composite of four page containers holding buttons, read from a
 * layout file, and sends the key codes of pressed keys to a target object. LoadLayout picks an XML
 * or binary stream reader by file suffix. BuildFromLayout checks the version, replaces all
 * children with four pages and lets BuildVersion1 or BuildVersion2 read rows, whose counts
 * CheckedCount bounds against the bytes left before the row vectors are sized. CreateKeyboardRow
 * and CreateKeyboardButton turn each key into a button styled by ApplyLook from the keyboard's
 * font, colours and images, and UpdateButtons reapplies that look when the font or colours change.
 * ReadFromStream stages every setting and applies it only once the whole record was read.
 */
#include "GUIKeyboard.h"

#include <cmath>
#include <memory>
#include <vector>

#include "GUI.h"
#include "GUIButton.h"
#include "GUIComponentManager.h"
#include "GUIEventHandler.h"
#include "GUIFactory.h"
#include "GUIFileSysWrap.h"
#include "GUIKeyboardBehaviour.h"
#include "GUILayouterPercentage.h"
#include "GUIProperties.h"
#include "GUIResourceFileHandler.h"
#include "GUIResourceManager.h"
#include "GUISetObjectStateCmd.h"
#include "GUIStreamReader.h"
#include "GUIStreamReaderBinary.h"
#include "GUIStreamReaderXML.h"
#include "GUIStreamWriter.h"
#include "GUIStreamingException.h"
#include "GUIText.h"
#include "GUITrace.h"
#include "Zov_File.h"

namespace
{
// Tags of the keyboard's own streamed record; the colour tags are indexed from
// INDEX_COLOR_STANDARD in the order the colour loops use.
const char* const XMLTAG_LAYOUT = "Layout";
const char* const XMLTAG_TARGETOBJECT = "TargetObject";
const char* const XMLTAG_FONT = "Font";
const char* const apcColorTags[4] = {"TextColorStandard", "TextColorHighlighted", "TextColorGrayedOut",
                                     "TextColorPressed"};
const char* const XMLTAG_IMAGENORMAL = "ImageIDNormal";
const char* const XMLTAG_IMAGEHIGHLIGHTED = "ImageIDHighlighted";
const char* const XMLTAG_IMAGEPRESSED = "ImageIDPressed";
const char* const XMLTAG_IMAGEGRAYEDOUT = "ImageIDGrayedOut";
const char* const XMLTAG_IMAGEFOCUSED = "ImageIDFocused";

// Value of all four text-colour slots after Init.
const unsigned int cuiDefaultColor = 0xFF000000u;

/// The pages by container index: capital letters, lower case, numbers,
/// symbols.
const ObjectHandle_t aePageIDs[4] = {OBJ_KEYBOARD_LAYOUT_ABC_CAPITAL, OBJ_KEYBOARD_LAYOUT_ABC,
                                     OBJ_KEYBOARD_LAYOUT_123, OBJ_KEYBOARD_LAYOUT_SYM};

/// The fewest bytes that one element takes in any form of a layout file
/// (the binary form with 8-bit alignment): a version-1 row (width, count,
/// one character), a version-2 page (type, rows), row (count and a key),
/// key (type, empty text, code, weight, sub-key count) and sub-key.
const unsigned int cuiMinRowBytesV1 = 9;
// These minimums keep CheckedCount's byte test below what any real file can hold, so a count it
// refuses can never have fitted.
const unsigned int cuiMinCharBytes = 1;
const unsigned int cuiMinPageBytes = 8;
const unsigned int cuiMinRowBytesV2 = 18;
const unsigned int cuiMinKeyBytes = 14;
const unsigned int cuiMinSubKeyBytes = 9;

CGUIComponentManager& Components()
{
    return CGUIComponentManager::GetInstance();
}

// Wraps one UTF-16 code unit as a one-character string, used for the captions of the special keys.
Zov_String OneUnit(unsigned short usUnit)
{
    const unsigned short ausText[2] = {usUnit, 0};
    return Zov_String(ausText, 1);
}

/// Refuses a layout element (logged, then a streaming exception that
/// LoadLayout reports).
[[noreturn]] void Refuse(CGUIStreamReader& rkReader, const Zov_String& kWhat)
{
    // Logs first, because the thrown exception carries only the reader's current line, not the
    // reason.
    GUILOG(GUI_TRACE_ERROR, Zov_String("CGUIKeyboard::LoadLayout: ") + kWhat + ".\n");
    throw CGUIStreamingException(Zov_String(), rkReader.GetCurLine(), Zov_String(), Zov_String());
}

/// A count of elements of at least uiMinBytes each: refused when negative,
/// above uiMax, or more than the bytes left can hold.
unsigned int CheckedCount(CGUIStreamReader& rkReader, long long llCount, unsigned int uiMax, unsigned int uiMinBytes,
                          const char* pcWhat)
{
    // Worked case: 20 version-2 rows need at least 20 * 18 = 360 bytes, so with 300 bytes left the
    // count is refused. With no streaming file nothing is left, so any count above 0 is refused
    // and 0 passes. A count is at most uiMax before it is multiplied, so the product cannot
    // overflow.
    Zov_File* pkFile = rkReader.GetStreamingFile();
    const unsigned long long ullRemaining = pkFile != nullptr ? pkFile->GetRemainingBytes() : 0u;
    if (llCount < 0 || llCount > static_cast<long long>(uiMax) ||
        static_cast<unsigned long long>(llCount) * uiMinBytes > ullRemaining)
    {
        // A negative count is shown signed, so a refused -1 is logged as -1 and not as a huge
        // unsigned number.
        const Zov_String kCount = llCount < 0 ? Zov_String(static_cast<int>(llCount))
                                              : Zov_String(static_cast<unsigned int>(llCount));
        Refuse(rkReader, Zov_String("Invalid number of ") + pcWhat + " " + kCount);
    }
    return static_cast<unsigned int>(llCount);
}
} // namespace

// The captions that CreateKeyboardButton puts on the BACK, SPACE and ENTER keys in place of those
// words.
const Zov_String CGUIKeyboard::ms_kSpace = OneUnit(0x2423);
const Zov_String CGUIKeyboard::ms_kEnter = OneUnit(0x23CE);
const Zov_String CGUIKeyboard::ms_kBackspace = OneUnit(0x232B);
// Labels that mark a key as a page key; CreateKeyboardButton compares each layout label against
// them.
const Zov_String CGUIKeyboard::ms_kSymLayout = Zov_String("SYM");
const Zov_String CGUIKeyboard::ms_kABCCapitalLayout = Zov_String("ABC");
const Zov_String CGUIKeyboard::ms_kAbcLayout = Zov_String("abc");
const Zov_String CGUIKeyboard::ms_k123Layout = Zov_String("123");

// Called by the general resource manager with the layout's contents; the interpreter only forwards
// them, with the suffix taken from the resource path, to the keyboard's LoadLayout.
void CGUIKeyboard::KeyboardLayoutInterpreter::Interpret(Zov_File* pkFile)
{
    if (m_pkObject != nullptr)
    {
        m_pkObject->LoadLayout(pkFile, m_kFileExtension);
    }
}

CGUIKeyboard::CGUIKeyboard() : CGUICompositeObject()
{
    Init();
}

CGUIKeyboard::CGUIKeyboard(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                           const float& vHeight, ObjectHandle_t eTargetObject, const ObjectHandle_t& eID)
    : CGUICompositeObject(pkParent, vX, vY, vWidth, vHeight, eID)
{
    // Init resets the target, so the target passed in is set after it.
    Init();
    m_eTargetObject = eTargetObject;
}

// Sets the standard font, button images and colours but no layout; the keyboard stays empty until
// SetLayout or a stream gives it buttons.
void CGUIKeyboard::Init()
{
    SetXMLTag(XMLTAG_KEYBOARD);
    m_eTargetObject = NO_HANDLE;
    m_eLayout = DUMMY_RESOURCE;
    m_eFont = FNT_KEYBOARD;
    m_eImageNormal = IMG_STDCTRL_KEYBOARDBTN_STANDARD;
    m_eImageHighlighted = IMG_STDCTRL_KEYBOARDBTN_HIGHLIGHTED;
    m_eImagePressed = IMG_STDCTRL_KEYBOARDBTN_PRESSED;
    m_eImageGrayedOut = IMG_STDCTRL_KEYBOARDBTN_GRAYED_OUT;
    m_eImageFocused = IMG_STDCTRL_KEYBOARDBTN_FOCUSED;
    for (unsigned int i = INDEX_COLOR_STANDARD; i <= INDEX_COLOR_PRESSED; ++i)
    {
        AddColorProperty(i, false, cuiDefaultColor, DUMMY_PROPERTY);
    }
}

CGUIKeyboard::~CGUIKeyboard()
{
}

// --- buttons -----------------------------------------------------------------

CGUIButton* CGUIKeyboard::CreateKeyboardButton(const Zov_String& rkLabel, CGUICompositeObject* pkParent)
{
    // Any other label types its first UTF-16 unit, and an empty label types code 0.
    Zov_String kCaption = rkLabel;
    unsigned int uiCode = rkLabel.IsEmpty() ? 0u : rkLabel.GetInternalUTF16()[0];
    if (rkLabel == Zov_String("BACK"))
    {
        kCaption = ms_kBackspace;
        uiCode = 8;
    }
    else if (rkLabel == Zov_String("SPACE"))
    {
        kCaption = ms_kSpace;
        uiCode = 32;
    }
    else if (rkLabel == Zov_String("ENTER"))
    {
        kCaption = ms_kEnter;
        uiCode = 13;
    }
    // The caption and code are settled before the button is made, so a page label such as "ABC"
    // still gets a typing behaviour here that is taken away below.
    CGUIButton* pkButton = CreateKeyboardButton(kCaption, uiCode, pkParent);
    if (pkButton == nullptr)
    {
        return nullptr;
    }

    ObjectHandle_t ePage = NO_HANDLE;
    if (rkLabel == ms_kABCCapitalLayout)
    {
        ePage = OBJ_KEYBOARD_LAYOUT_ABC_CAPITAL;
    }
    else if (rkLabel == ms_kAbcLayout)
    {
        ePage = OBJ_KEYBOARD_LAYOUT_ABC;
    }
    else if (rkLabel == ms_k123Layout)
    {
        ePage = OBJ_KEYBOARD_LAYOUT_123;
    }
    else if (rkLabel == ms_kSymLayout)
    {
        ePage = OBJ_KEYBOARD_LAYOUT_SYM;
    }
    if (ePage != NO_HANDLE)
    {
        // A page key types nothing: it shows its page, then hides its own.
        pkButton->SetBehaviour(nullptr);
        CGUICommandPtr pkShow(new CGUISetObjectStateCmd(ePage, false, false, false, false, false));
        // Without a parent the hiding command targets NO_HANDLE.
        const ObjectHandle_t eOwnPage = pkParent != nullptr ? pkParent->GetID() : NO_HANDLE;
        pkShow->AddAdditionalCmd(CGUICommandPtr(new CGUISetObjectStateCmd(eOwnPage, false, false, true, false, false)),
                                 false);
        pkButton->SetCommand(pkShow);
    }
    return pkButton;
}

CGUIButton* CGUIKeyboard::CreateKeyboardButton(const Zov_String& kLabel, unsigned int uiKeyCode,
                                               CGUICompositeObject* pkParent)
{
    // Made with zero size: CreateKeyboardRow's layouter places it afterwards.
    CGUIButton* pkButton = new CGUIButton(pkParent, 0.0f, 0.0f, 0.0f, 0.0f, kLabel, CGUICommandPtr(), NO_HANDLE);
    ApplyLook(*pkButton);
    pkButton->GetNinePatch().Assign(5, 5, 5, 5);
    pkButton->SetBehaviour(new CGUIKeyboardBehaviour(uiKeyCode, NO_HANDLE));
    return pkButton;
}

void CGUIKeyboard::ApplyLook(CGUIButton& rkButton) const
{
    // A button without label still gets the images.
    if (CGUIText* pkLabel = rkButton.GetLabel())
    {
        pkLabel->SetFont(m_eFont);
        for (unsigned int i = INDEX_COLOR_STANDARD; i <= INDEX_COLOR_PRESSED; ++i)
        {
            pkLabel->SetColorProperty(i, GetColorProperty(i));
        }
    }
    rkButton.SetImages(m_eImageNormal, m_eImagePressed, m_eImageHighlighted, m_eImageGrayedOut, m_eImageFocused);
}

unsigned int CGUIKeyboard::CreateKeyboardRow(CGUICompositeObject* pkParent, unsigned int uiTotalNOFRowsInKeyboard,
                                             unsigned int uiRowIndex, float vXOffset, unsigned int uiNOFButtons,
                                             const float* pvWidths, const Zov_String* pkLabels)
{
    // A missing argument, zero buttons or zero rows adds nothing and returns 0; the zero-row check
    // also keeps the row-height division below defined.
    if (pkParent == nullptr || uiTotalNOFRowsInKeyboard == 0 || uiNOFButtons == 0 || pvWidths == nullptr ||
        pkLabels == nullptr)
    {
        return 0;
    }
    // The parent's child count before this row, which is returned to the caller.
    const unsigned int uiFirst = pkParent->GetNumberOfChildren();
    // Rows share the page's height evenly, e.g. with 4 rows row 2 starts at 0.5 and is 0.25 tall;
    // x and width are fractions of the page as well.
    const float vRowHeight = 1.0f / static_cast<float>(uiTotalNOFRowsInKeyboard);
    const float vY = static_cast<float>(uiRowIndex) * vRowHeight;
    float vX = vXOffset;
    for (unsigned int i = 0; i < uiNOFButtons; ++i)
    {
        CGUIButton* pkButton = CreateKeyboardButton(pkLabels[i], pkParent);
        if (pkButton != nullptr)
        {
            pkButton->SetFocussable(false);
            // Bound to the button, which owns it from here; placed at once,
            // as nothing else lays out the last button of a row.
            CGUILayouterPercentage* pkLayouter =
                new CGUILayouterPercentage(pkButton, vX, vY, pvWidths[i], vRowHeight);
            pkLayouter->DoLayout(CGUILayouter::CHANGED_EDGE_ALL);
        }
        // The position advances even when no button was made, so the keys after it keep their
        // places.
        vX += pvWidths[i];
    }
    return uiFirst;
}

void CGUIKeyboard::UpdateButtons()
{
    // Looks only at direct children whose ID is a page ID and which are composites, and at the
    // first such child for each page; only buttons directly on a page are restyled.
    for (const ObjectHandle_t ePage : aePageIDs)
    {
        for (unsigned int i = 0; i < GetNumberOfChildren(); ++i)
        {
            CGUIObject* pkChild = GetChild(i);
            if (pkChild->GetID() != ePage || !pkChild->IsCompositeObject())
            {
                continue;
            }
            CGUICompositeObject* pkPage = static_cast<CGUICompositeObject*>(pkChild);
            for (unsigned int j = 0; j < pkPage->GetNumberOfChildren(); ++j)
            {
                if (CGUIButton* pkButton = dynamic_cast<CGUIButton*>(pkPage->GetChild(j)))
                {
                    ApplyLook(*pkButton);
                }
            }
            break;
        }
    }
}

// --- settings ----------------------------------------------------------------

void CGUIKeyboard::SetFont(const FontResource_t& eFont)
{
    // Existing buttons take the new font at once.
    m_eFont = eFont;
    UpdateButtons();
}

// Slot i of akColors maps to colour index INDEX_COLOR_STANDARD + i, i.e. standard, highlighted,
// grayed out, pressed, as in Init's loop.
void CGUIKeyboard::ApplyColors(const ColorValue_t akColors[4])
{
    for (unsigned int i = 0; i < 4; ++i)
    {
        if (akColors[i].eType == CT_PROPERTY)
        {
            // An unknown property is logged and thrown here, before any
            // colour changes.
            (void)Components().GetProperties().GetGlobalColorProperty(akColors[i].iProperty);
        }
    }
    for (unsigned int i = 0; i < 4; ++i)
    {
        SetColorProperty(INDEX_COLOR_STANDARD + i, akColors[i]);
    }
}

void CGUIKeyboard::SetColors(const unsigned int& uiStandard, const unsigned int& uiHighlighted,
                             const unsigned int& uiGrayedOut, const unsigned int& uiPressed)
{
    const unsigned int auiColors[4] = {uiStandard, uiHighlighted, uiGrayedOut, uiPressed};
    ColorValue_t akColors[4];
    for (unsigned int i = 0; i < 4; ++i)
    {
        akColors[i].eType = CT_COLOR;
        akColors[i].uiColor = auiColors[i];
    }
    ApplyColors(akColors);
    // Restyles the buttons afterwards; ApplyColors alone does not reach the existing labels.
    UpdateButtons();
}

void CGUIKeyboard::SetColors(const GlobalProperty_t& eStandard, const GlobalProperty_t& eHighlighted,
                             const GlobalProperty_t& eGrayedOut, const GlobalProperty_t& ePressed)
{
    const GlobalProperty_t aeColors[4] = {eStandard, eHighlighted, eGrayedOut, ePressed};
    ColorValue_t akColors[4];
    for (unsigned int i = 0; i < 4; ++i)
    {
        akColors[i].eType = CT_PROPERTY;
        akColors[i].iProperty = aeColors[i];
    }
    ApplyColors(akColors);
    UpdateButtons();
}

void CGUIKeyboard::GetColors(unsigned int& ruiStandard, unsigned int& ruiHighlighted, unsigned int& ruiGrayedOut,
                             unsigned int& ruiPressed) const
{
    ruiStandard = GetColorValue(INDEX_COLOR_STANDARD);
    ruiHighlighted = GetColorValue(INDEX_COLOR_HIGHLIGHTED);
    ruiGrayedOut = GetColorValue(INDEX_COLOR_GRAYEDOUT);
    ruiPressed = GetColorValue(INDEX_COLOR_PRESSED);
}

// Only stores the IDs: existing buttons keep their images until UpdateButtons runs, as it does
// after a font, colour or layout change, and new buttons take them through ApplyLook.
void CGUIKeyboard::SetImages(const ImageResource_t& eNormal, const ImageResource_t& eHighlighted,
                             const ImageResource_t& ePressed, const ImageResource_t& eGrayedOut,
                             const ImageResource_t& eFocused)
{
    m_eImageNormal = eNormal;
    m_eImageHighlighted = eHighlighted;
    m_eImagePressed = ePressed;
    m_eImageGrayedOut = eGrayedOut;
    m_eImageFocused = eFocused;
}

void CGUIKeyboard::GetImages(ImageResource_t& reNormal, ImageResource_t& reHighlighted, ImageResource_t& rePressed,
                             ImageResource_t& reGrayedOut, ImageResource_t& reFocused) const
{
    reNormal = m_eImageNormal;
    reHighlighted = m_eImageHighlighted;
    rePressed = m_eImagePressed;
    reGrayedOut = m_eImageGrayedOut;
    reFocused = m_eImageFocused;
}

void CGUIKeyboard::HandleKey(unsigned int uiKeyCode)
{
    // A set target is looked up by ID each time; without one the key goes to whatever holds the
    // focus. When neither exists the key is dropped.
    CGUIObject* pkTarget = (m_eTargetObject != NO_HANDLE)
                               ? CGUI::GetInstance().GetObjectByID(m_eTargetObject, false)
                               : Components().GetEventHandler().GetFocussedObject();
    if (pkTarget != nullptr)
    {
        CGUIKeyboardBehaviour::SendKey(*pkTarget, uiKeyCode);
    }
}

// --- layouts -----------------------------------------------------------------

void CGUIKeyboard::SetLayout(const GeneralResource_t& eLayout)
{
    // DUMMY_RESOURCE never clears a layout; the keyboard keeps its buttons.
    if (eLayout == DUMMY_RESOURCE)
    {
        return;
    }
    if (m_eLayout == DUMMY_RESOURCE && GetNumberOfChildren() > 0)
    {
        // A streamed keyboard brought its buttons with it.
        m_eLayout = eLayout;
        return;
    }
    // The same layout again is not reloaded.
    if (eLayout == m_eLayout)
    {
        return;
    }
    m_eLayout = eLayout;
    // LoadLayout logs and returns on failure, yet m_eLayout already names the new layout.
    LoadLayout(eLayout);
    UpdateButtons();
}

void CGUIKeyboard::LoadLayout(const GeneralResource_t& eLayout)
{
    if (eLayout == DUMMY_RESOURCE)
    {
        return;
    }
    CGUIResourceManager& rkResources = Components().GetResourceManager();
    const Zov_String kPath = rkResources.GetGeneralResourcePath(eLayout);
    if (kPath.IsEmpty())
    {
        GUILOG(GUI_TRACE_ERROR, "layout file not found!\n");
        return;
    }
    KeyboardLayoutInterpreter kInterpreter(this, Components().GetFileSystem().GetFileSuffix(kPath));
    // The request holds the resource while the interpreter reads it, and the matching free below
    // runs whether or not reading threw.
    rkResources.RequestGeneralResource(eLayout);
    try
    {
        Components().GetGeneralResourceManager().ApplyInterpreter(eLayout, kInterpreter);
    }
    catch (CGUIException&)
    {
        // The file could not be loaded (traced already): the keyboard keeps
        // what it has, and the request is given back below.
    }
    rkResources.FreeGeneralResource(eLayout);
}

bool CGUIKeyboard::LoadLayout(const Zov_String& rkLayoutFile)
{
    // Close below is called even when Open returned null.
    Zov_File* pkFile = Components().GetResourceFileHandler().Open(rkLayoutFile, CGUIResourceFileHandler::BUFFERING_DEFAULT);
    return LoadLayout(pkFile, Components().GetFileSystem().GetFileSuffix(rkLayoutFile));
}

bool CGUIKeyboard::LoadLayout(Zov_File* pkFile, const Zov_String& kFileExtension)
{
    // The new reader is the current one until it is deleted.
    std::unique_ptr<CGUIStreamReader> pkReader;
    // Only the exact suffix "xml" selects XML; any other suffix, including an empty one, is read
    // as binary.
    if (kFileExtension == Zov_String("xml"))
    {
        pkReader.reset(new CGUIStreamReaderXML());
    }
    else
    {
        pkReader.reset(new CGUIStreamReaderBinary());
    }
    // The reader is made before this check, so it is also deleted on this path.
    if (pkFile == nullptr)
    {
        return false;
    }
    bool bBuilt = false;
    pkReader->SetStreamingFile(pkFile);
    try
    {
        bBuilt = BuildFromLayout(*pkReader);
    }
    catch (CGUIStreamingException& rkException)
    {
        GUILOG(GUI_TRACE_ERROR,
               Zov_String("CGUIKeyboard::LoadLayout: Caught a streaming exception.") + rkException.Report());
    }
    catch (...)
    {
        GUILOG(GUI_TRACE_ERROR, "CGUIKeyboard::LoadLayout: Could not read layout.");
    }
    // Detaches the file before Close, so the reader never holds a closed file.
    pkReader->ResetStreamingFile();
    // A file that the handler did not open (a general resource's contents)
    // stays with its owner.
    Components().GetResourceFileHandler().Close(pkFile);
    return bBuilt;
}

bool CGUIKeyboard::BuildFromLayout(CGUIStreamReader& rkReader)
{
    rkReader.DeleteCommentTag("KeyboardLayout");
    const int iVersion = rkReader.ReadInt("Version");
    // Checked before RemoveAllChildren, so a file of unknown version leaves the current buttons in
    // place.
    if (iVersion != 1 && iVersion != 2)
    {
        GUILOG(GUI_TRACE_ERROR, "CGUIKeyboard::LoadLayout: Please select valid keyboard-layout.\n");
        return false;
    }
    RemoveAllChildren();
    CGUICompositeObject* apkPages[4];
    for (unsigned int i = 0; i < 4; ++i)
    {
        // Container i gets page ID aePageIDs[i], which is the order BuildVersion1 fills by group
        // and BuildVersion2 by page index.
        apkPages[i] = new CGUICompositeObject(this, 0.0f, 0.0f, 0.0f, 0.0f, aePageIDs[i]);
        new CGUILayouterPercentage(apkPages[i], 0.0f, 0.0f, 1.0f, 1.0f);
    }
    if (iVersion == 1)
    {
        BuildVersion1(rkReader, apkPages);
    }
    else
    {
        BuildVersion2(rkReader, apkPages);
    }
    // Only the capital-letter page is left visible, then one layout pass over the keyboard places
    // the pages and the buttons already placed inside them.
    rkReader.DeleteCommentTag("/KeyboardLayout");
    apkPages[2]->SetInvisible(true);
    apkPages[1]->SetInvisible(true);
    apkPages[3]->SetInvisible(true);
    apkPages[0]->SetInvisible(false);
    RefreshLayout(CGUILayouter::CHANGED_EDGE_ALL);
    return true;
}

void CGUIKeyboard::BuildVersion1(CGUIStreamReader& rkReader, CGUICompositeObject* const apkPages[4])
{
    // Version 1 always has exactly four groups, one per page in aePageIDs order.
    for (unsigned int g = 0; g < 4; ++g)
    {
        rkReader.DeleteCommentTag("Group");
        const unsigned int uiRows = CheckedCount(rkReader, rkReader.ReadInt("RowCount"), MAX_ROWS, cuiMinRowBytesV1,
                                                 "rows");
        for (unsigned int r = 0; r < uiRows; ++r)
        {
            rkReader.DeleteCommentTag("Row");
            // Non-finite widths are refused because they would make every key width and the
            // centring offset non-finite.
            const float vRowWidth = rkReader.ReadFloat("RowWidth");
            if (!std::isfinite(vRowWidth))
            {
                Refuse(rkReader, "Invalid row width");
            }
            const unsigned int uiChars =
                CheckedCount(rkReader, rkReader.ReadInt("CharCount"), MAX_KEYS, cuiMinCharBytes, "characters");
            if (uiChars == 0)
            {
                // The keys share the row's width: an empty row has no share.
                Refuse(rkReader, "Empty row");
            }
            std::vector<Zov_String> kLabels(uiChars);
            for (unsigned int c = 0; c < uiChars; ++c)
            {
                kLabels[c] = rkReader.ReadString("Char");
            }
            rkReader.DeleteCommentTag("/Row");
            // Keys share the row width evenly and the row is centred: a width of 0.8 with 4 keys
            // gives keys 0.2 wide starting at x = 0.1.
            const std::vector<float> kWidths(uiChars, vRowWidth / static_cast<float>(uiChars));
            CreateKeyboardRow(apkPages[g], uiRows, r, (1.0f - vRowWidth) / 2.0f, uiChars, kWidths.data(),
                              kLabels.data());
        }
        rkReader.DeleteCommentTag("/Group");
    }
}

void CGUIKeyboard::BuildVersion2(CGUIStreamReader& rkReader, CGUICompositeObject* const apkPages[4])
{
    const unsigned int uiPages =
        CheckedCount(rkReader, rkReader.ReadUInt("Pages"), MAX_PAGES, cuiMinPageBytes, "pages");
    for (unsigned int p = 0; p < uiPages; ++p)
    {
        rkReader.DeleteCommentTag("Page");
        // Used only to decide below whether the page is built; the page goes to container p,
        // whatever its type.
        const unsigned int uiType = rkReader.ReadUInt("Type");
        const unsigned int uiRows = CheckedCount(rkReader, rkReader.ReadUInt("Rows"), MAX_ROWS, cuiMinRowBytesV2,
                                                 "rows");
        for (unsigned int r = 0; r < uiRows; ++r)
        {
            rkReader.DeleteCommentTag("Row");
            const unsigned int uiKeys =
                CheckedCount(rkReader, rkReader.ReadInt("NumKeys"), MAX_KEYS, cuiMinKeyBytes, "keys");
            std::vector<Zov_String> kLabels(uiKeys);
            std::vector<unsigned char> kWeights(uiKeys);
            unsigned int uiSum = 0;
            for (unsigned int k = 0; k < uiKeys; ++k)
            {
                rkReader.DeleteCommentTag("Key");
                (void)rkReader.ReadUInt("Type");
                kLabels[k] = rkReader.ReadString("String");
                (void)rkReader.ReadHex("Code");
                kWeights[k] = rkReader.ReadUByte("Weight");
                // Added in 32 bits: weights past 255 in all still share the
                // row, as on the drawn keyboard.
                uiSum += kWeights[k];
                const unsigned int uiSubKeys = CheckedCount(rkReader, rkReader.ReadUInt("NumSubKeys"), MAX_KEYS,
                                                            cuiMinSubKeyBytes, "sub-keys");
                // Sub-keys are read past and never built.
                for (unsigned int s = 0; s < uiSubKeys; ++s)
                {
                    rkReader.DeleteCommentTag("SubKey");
                    (void)rkReader.ReadUInt("Type");
                    (void)rkReader.ReadString("String");
                    (void)rkReader.ReadHex("Code");
                    rkReader.DeleteCommentTag("/SubKey");
                }
                rkReader.DeleteCommentTag("/Key");
            }
            // Also catches a row without keys, whose sum stays 0.
            if (uiSum == 0)
            {
                // Each key's width is its share of the weights.
                Refuse(rkReader, "Row without weight");
            }
            rkReader.DeleteCommentTag("/Row");
            // Rows of pages past the fourth, or of a type outside 1 to 4, are read and checked but
            // not built.
            if (uiType >= 1 && uiType <= 4 && p < 4)
            {
                std::vector<float> kWidths(uiKeys);
                for (unsigned int k = 0; k < uiKeys; ++k)
                {
                    // Each width is weight over sum: weights 1, 2, 1 give 0.25, 0.5 and 0.25 of
                    // the row.
                    kWidths[k] = static_cast<float>(kWeights[k]) / static_cast<float>(uiSum);
                }
                CreateKeyboardRow(apkPages[p], uiRows, r, 0.0f, uiKeys, kWidths.data(), kLabels.data());
            }
        }
        rkReader.DeleteCommentTag("/Page");
    }
}

// --- streams -----------------------------------------------------------------

void CGUIKeyboard::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const unsigned int uiVersion = ReadStreamingHeader(GUI_KEYBOARD_CLASS_VERSION, GUI_KEYBOARD_CLASS_MIN_VERSION);
    // Starts from the current values, so fields an older version lacks keep what the keyboard had.
    ObjectHandle_t eTarget = m_eTargetObject;
    // Stays DUMMY_RESOURCE before version 3, which SetLayout ignores.
    GeneralResource_t eLayout = DUMMY_RESOURCE;
    FontResource_t eFont = m_eFont;
    ColorValue_t akColors[4];
    for (unsigned int i = 0; i < 4; ++i)
    {
        akColors[i] = GetColorProperty(INDEX_COLOR_STANDARD + i);
    }
    ImageResource_t aeImages[5];
    GetImages(aeImages[0], aeImages[1], aeImages[2], aeImages[3], aeImages[4]);
    if (uiVersion == 1)
    {
        eTarget = rkReader.ReadObjectID(XMLTAG_TARGETOBJECT);
        // Version 1 has the target before the base object's record, later versions after it.
        CGUICompositeObject::ReadFromStream();
    }
    else
    {
        CGUICompositeObject::ReadFromStream();
        if (uiVersion >= 3)
        {
            rkReader.DeleteCommentTag(XMLTAG_KEYBOARD);
            eLayout = rkReader.ReadGeneralResourceID(XMLTAG_LAYOUT);
        }
        eTarget = rkReader.ReadObjectID(XMLTAG_TARGETOBJECT);
        if (uiVersion >= 3)
        {
            for (unsigned int i = 0; i < 4; ++i)
            {
                akColors[i] = rkReader.ReadColor(apcColorTags[i]);
            }
            eFont = rkReader.ReadFontID(XMLTAG_FONT);
            aeImages[0] = rkReader.ReadImageID(XMLTAG_IMAGENORMAL);
            aeImages[1] = rkReader.ReadImageID(XMLTAG_IMAGEHIGHLIGHTED);
            aeImages[2] = rkReader.ReadImageID(XMLTAG_IMAGEPRESSED);
            aeImages[3] = rkReader.ReadImageID(XMLTAG_IMAGEGRAYEDOUT);
            aeImages[4] = rkReader.ReadImageID(XMLTAG_IMAGEFOCUSED);
            rkReader.DeleteCommentTag(Zov_String("/") + XMLTAG_KEYBOARD);
        }
    }
    // Applied only now, so a stream that throws while reading changes none of these settings.
    ApplyColors(akColors);
    m_eTargetObject = eTarget;
    m_eFont = eFont;
    SetImages(aeImages[0], aeImages[1], aeImages[2], aeImages[3], aeImages[4]);
    // The children were just read with the base record, so if no layout is recorded yet SetLayout
    // only records the ID instead of rebuilding.
    SetLayout(eLayout);
    UpdateButtons();
}

void CGUIKeyboard::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // Always writes the version-3-and-later order that ReadFromStream's second branch reads back.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_KEYBOARD, GUI_KEYBOARD_CLASS_VERSION);
    CGUICompositeObject::WriteToStream(false);
    rkWriter.WriteCommentTag(XMLTAG_KEYBOARD);
    rkWriter.WriteGeneralResourceID(m_eLayout, XMLTAG_LAYOUT);
    rkWriter.WriteObjectID(m_eTargetObject, XMLTAG_TARGETOBJECT);
    for (unsigned int i = 0; i < 4; ++i)
    {
        rkWriter.WriteColor(GetColorProperty(INDEX_COLOR_STANDARD + i), apcColorTags[i]);
    }
    rkWriter.WriteFontID(m_eFont, XMLTAG_FONT);
    rkWriter.WriteImageID(m_eImageNormal, XMLTAG_IMAGENORMAL);
    rkWriter.WriteImageID(m_eImageHighlighted, XMLTAG_IMAGEHIGHLIGHTED);
    rkWriter.WriteImageID(m_eImagePressed, XMLTAG_IMAGEPRESSED);
    rkWriter.WriteImageID(m_eImageGrayedOut, XMLTAG_IMAGEGRAYEDOUT);
    rkWriter.WriteImageID(m_eImageFocused, XMLTAG_IMAGEFOCUSED);
    rkWriter.WriteCommentTag(Zov_String("/") + XMLTAG_KEYBOARD);
    WriteStreamingFooter(bWriteClassID);
}
