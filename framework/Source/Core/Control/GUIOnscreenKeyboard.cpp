/*
 * An on-screen keyboard control that draws the pages of a key layout, follows one pressed key
 * through pointer down, drag and release, and sends the chosen key code to an edit control. Layout
 * data arrives through a general-resource interpreter into LoadLayout, and CalcKeyRects places
 * each key in keyboard-relative coordinates, which KeyAreaX and KeyAreaY shift onto the screen. A
 * press starts a timer. When the timer fires, DoAnimate either repeats backspace or opens a
 * sub-character popup, growing the keyboard upward if the popup does not fit above the key.
 * Release types the selected key or sub-key, or switches page for page keys, then restores the
 * resting size. Fonts and images are held through balanced request/free calls in ReplaceFont and
 * ReplaceImage.
 */
#include "GUIOnscreenKeyboard.h"

#include <cmath>
#include <memory>

#include "GUI.h"
#include "GUIBaseInputField.h"
#include "GUIComponentManager.h"
#include "GUIEdit.h"
#include "GUIEditableText.h"
#include "GUIEventHandler.h"
#include "GUIException.h"
#include "GUIFactory.h"
#include "GUIFileSysWrap.h"
#include "GUIKeyboardBehaviour.h"
#include "GUIResourceFileHandler.h"
#include "GUIResourceManager.h"
#include "GUIStandardIDs.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIStreamingException.h"
#include "GUITimer.h"
#include "GUITrace.h"
#include "GfxWrap.h"

typedef CGUIOnscreenKeyboardLayout Layout;

namespace
{
// The XML tag names the control. The block tag opens the keyboard's own stream section, which
// "/GUIOnscreenKeyboard" closes; reader and writer must use the same pair.
const char* const cpcXMLTag = "OnScreenKeyboard";
const char* const cpcBlock = "GUIOnscreenKeyboard";
const unsigned int cuiBlack = 0xFF000000u;
const unsigned int cuiWhite = 0xFFFFFFFFu;
const unsigned int cuiGrey = 0xFFCCCCCCu;
const unsigned int cuiDarkGrey = 0xFF888888u;
// Key code that marks backspace among special keys. A held backspace repeats instead of opening a
// popup (DoAnimate), and its release does not delete once more (EndPress).
const unsigned int cuiBackspace = 8;

// Each call looks up the component manager singleton again, so the accessors hold no pointer that
// could outlive the managers.
CGUIComponentManager& Components()
{
    return CGUIComponentManager::GetInstance();
}

CGUIResourceManager& Resources()
{
    return Components().GetResourceManager();
}

CGfxWrap& Gfx()
{
    return Components().GetGfxWrap();
}

bool IsBackspace(const Layout::KeyboardKey_t& rkKey)
{
    return rkKey.eType == Layout::KT_SPECIAL_KEY && rkKey.uiKeyCode == cuiBackspace;
}

/// The page a page key switches to; PT_UNKNOWN for any other key.
Layout::KeyboardPageType_t PageOfKey(Layout::KeyboardKeyType_t eType)
{
    switch (eType)
    {
    case Layout::KT_PAGE_UPPERCASE:
        return Layout::PT_UPPERCASE;
    case Layout::KT_PAGE_LOWERCASE:
        return Layout::PT_LOWERCASE;
    case Layout::KT_PAGE_NUMBERS:
        return Layout::PT_NUMBERS;
    case Layout::KT_PAGE_SYMBOLS:
        return Layout::PT_SYMBOLS;
    default:
        return Layout::PT_UNKNOWN;
    }
}

// Builds a literal colour (CT_COLOR) rather than a global-property reference. It supplies the
// white overlay default for streams older than version 2.
ColorValue_t PlainColor(unsigned int uiColor)
{
    ColorValue_t kColor;
    kColor.eType = CT_COLOR;
    kColor.uiColor = uiColor;
    return kColor;
}
} // namespace

// --- construction ----------------------------------------------------------------

CGUIOnscreenKeyboard::CGUIOnscreenKeyboard() : CGUIObject()
{
    Init();
}

CGUIOnscreenKeyboard::CGUIOnscreenKeyboard(CGUICompositeObject* pkParent, const float& vX, const float& vY,
                                           const float& vWidth, const float& vHeight, const ObjectHandle_t& eID)
    : CGUIObject(pkParent, vX, vY, vWidth, vHeight, eID)
{
    Init();
}

// Both constructors share this. The base-class geometry is already set, so the original Y and
// height captured below are the real resting geometry.
void CGUIOnscreenKeyboard::Init()
{
    SetXMLTag(cpcXMLTag);
    m_eLayout = DUMMY_RESOURCE;
    m_eFont = DUMMY_FONT;
    m_eImage = DUMMY_IMAGE;
    m_eImageSelected = DUMMY_IMAGE;
    m_eImageOverlay = DUMMY_IMAGE;
    // The handles were just set to dummy values, so each Replace call sees a change, requests the
    // standard resource and frees the dummy one. The overlay and the selected image both start on
    // the pressed-button image.
    ReplaceFont(m_eFont, FNT_KEYBOARD);
    ReplaceImage(m_eImage, IMG_STDCTRL_KEYBOARDBTN_STANDARD);
    ReplaceImage(m_eImageSelected, IMG_STDCTRL_KEYBOARDBTN_PRESSED);
    ReplaceImage(m_eImageOverlay, IMG_STDCTRL_KEYBOARDBTN_PRESSED);
    m_kNinePatch.Assign(5, 5, 5, 5);
    m_eTargetObject = NO_HANDLE;
    m_pkEdit = nullptr;
    m_ubCurrentPageIndex = 0;
    m_pkLayout = nullptr;
    m_bShowSubChars = false;
    m_kSubCharsRect = CGUIRect();
    ResetSelection();
    m_bUseOverlay = false;
    m_bAllowSubChars = false;
    m_bExpanded = false;
    // ResetKeyboard returns to this resting position and height, and key lines are always divided
    // over m_vOriginalHeight, even while the keyboard is expanded.
    m_vOriginalYPos = GetRelYPos();
    m_vOriginalHeight = GetHeight();
    m_bTimerTriggered = false;
    AddColorProperty(INDEX_FONT_COLOR, false, cuiBlack, DUMMY_PROPERTY);
    AddColorProperty(INDEX_FONT_COLOR_SELECTED, false, cuiBlack, DUMMY_PROPERTY);
    AddColorProperty(INDEX_BACKGROUND_COLOR, false, cuiGrey, DUMMY_PROPERTY);
    AddColorProperty(INDEX_BACKGROUND_COLOR_SELECTED, false, cuiDarkGrey, DUMMY_PROPERTY);
    AddColorProperty(INDEX_BACKGROUND_COLOR_OVERLAY, false, cuiWhite, DUMMY_PROPERTY);
    // Not focussable. With no target set, GetObject types into the focussed object, which must
    // remain the edit control rather than the keyboard.
    SetFocussable(false);
}

CGUIOnscreenKeyboard::~CGUIOnscreenKeyboard()
{
    // The animation callback is removed before anything is freed, so a pending timer cannot call
    // DoAnimate on a half-destroyed keyboard. Resources are given back only while a resource
    // manager still exists.
    StopTimer();
    delete m_pkLayout;
    m_pkLayout = nullptr;
    if (Components().HasResourceManager())
    {
        ReplaceFont(m_eFont, DUMMY_FONT);
        ReplaceImage(m_eImage, DUMMY_IMAGE);
        ReplaceImage(m_eImageSelected, DUMMY_IMAGE);
        ReplaceImage(m_eImageOverlay, DUMMY_IMAGE);
    }
}

// Swaps a held image handle while keeping request/free balanced: the new handle is requested once
// and the old one freed once. An equal handle returns early, so repeated calls do not inflate the
// count. Example: held A, new B gives request B, store B, free A.
void CGUIOnscreenKeyboard::ReplaceImage(ImageResource_t& reHeld, const ImageResource_t& eNew)
{
    if (reHeld == eNew)
    {
        return;
    }
    Resources().RequestImageResource(eNew);
    const ImageResource_t eOld = reHeld;
    reHeld = eNew;
    Resources().FreeImageResource(eOld);
}

// Font counterpart of ReplaceImage, with the same request-new, store, free-old order and the same
// early return for an unchanged handle.
void CGUIOnscreenKeyboard::ReplaceFont(FontResource_t& reHeld, const FontResource_t& eNew)
{
    if (reHeld == eNew)
    {
        return;
    }
    Resources().RequestFontResource(eNew);
    const FontResource_t eOld = reHeld;
    reHeld = eNew;
    Resources().FreeFontResource(eOld);
}

// --- streams ---------------------------------------------------------------------

void CGUIOnscreenKeyboard::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The version read here decides which optional fields follow; the header check enforces the
    // minimum class version.
    const unsigned int uiVersion =
        ReadStreamingHeader(GUIONSCREENKEYBOARD_CLASS_VERSION, GUIONSCREENKEYBOARD_CLASS_MIN_VERSION);
    CGUIObject::ReadFromStream();
    // Everything is read before the keyboard changes: a cut stream leaves
    // its resource requests, its layout and its timer as they were.
    rkReader.DeleteCommentTag(cpcBlock);
    const GeneralResource_t eLayout = rkReader.ReadGeneralResourceID("Layout");
    const FontResource_t eFont = rkReader.ReadFontID("Font");
    const ColorValue_t kFontColor = rkReader.ReadColor("FontColor");
    const ColorValue_t kFontColorSelected = rkReader.ReadColor("FontColorSelected");
    const ImageResource_t eImage = rkReader.ReadImageID("ButtonImage");
    const ColorValue_t kBackground = rkReader.ReadColor("BackgroundColor");
    const ImageResource_t eImageSelected = rkReader.ReadImageID("ButtonImageSelected");
    const ColorValue_t kBackgroundSelected = rkReader.ReadColor("BackgroundColorSelected");
    // Version 1 has a white overlay in use, versions 1 and 2 allow sub-keys.
    ImageResource_t eImageOverlay = DUMMY_IMAGE;
    ColorValue_t kOverlay = PlainColor(cuiWhite);
    bool bUseOverlay = true;
    bool bAllowSubChars = true;
    if (uiVersion >= 2)
    {
        eImageOverlay = rkReader.ReadImageID("OverlayImage");
        kOverlay = rkReader.ReadColor("BackgroundColorOverlay");
        bUseOverlay = rkReader.ReadBool("UseOverlay");
    }
    if (uiVersion >= 3)
    {
        bAllowSubChars = rkReader.ReadBool("AllowSubChars");
    }
    CGUINinePatch kNinePatch;
    kNinePatch.ReadFromStream();
    const ObjectHandle_t eTarget = rkReader.ReadObjectID("TargetObject");
    rkReader.DeleteCommentTag("/GUIOnscreenKeyboard");

    // Colours first: an unknown property is refused before anything else changes.
    SetColorProperty(INDEX_FONT_COLOR, kFontColor);
    SetColorProperty(INDEX_FONT_COLOR_SELECTED, kFontColorSelected);
    SetColorProperty(INDEX_BACKGROUND_COLOR, kBackground);
    SetColorProperty(INDEX_BACKGROUND_COLOR_SELECTED, kBackgroundSelected);
    SetColorProperty(INDEX_BACKGROUND_COLOR_OVERLAY, kOverlay);
    ReplaceFont(m_eFont, eFont);
    ReplaceImage(m_eImage, eImage);
    ReplaceImage(m_eImageSelected, eImageSelected);
    ReplaceImage(m_eImageOverlay, eImageOverlay);
    m_bUseOverlay = bUseOverlay;
    m_bAllowSubChars = bAllowSubChars;
    m_kNinePatch = kNinePatch;
    m_eTargetObject = eTarget;

    // With the attributes applied, all press and layout state is dropped: timer, owned layout,
    // cached edit, page, selection, popup and expansion. The resting geometry is then taken again
    // from the base-class values just read.
    StopTimer();
    delete m_pkLayout;
    m_pkLayout = nullptr;
    m_pkEdit = nullptr;
    m_ubCurrentPageIndex = 0;
    ResetSelection();
    CloseSubChars();
    m_bExpanded = false;
    m_bTimerTriggered = false;
    m_vOriginalYPos = GetRelYPos();
    m_vOriginalHeight = GetHeight();
    SetFocussable(false);
    // Cleared before loading, so a dummy layout ID in the stream leaves the ID dummy (LoadLayout
    // returns at once for it) and WriteToStream writes it back unchanged.
    m_eLayout = DUMMY_RESOURCE;
    LoadLayout(eLayout);
    InvalidateArea();
}

void CGUIOnscreenKeyboard::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // Always writes the current version, including the version 2 and 3 fields, in the exact order
    // ReadFromStream reads them. The base class is written without its own class ID.
    WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, GUI_ONSCREEN_KEYBOARD,
                         GUIONSCREENKEYBOARD_CLASS_VERSION);
    CGUIObject::WriteToStream(false);
    rkWriter.WriteCommentTag(cpcBlock);
    rkWriter.WriteGeneralResourceID(m_eLayout, "Layout");
    rkWriter.WriteFontID(m_eFont, "Font");
    rkWriter.WriteColor(GetColorProperty(INDEX_FONT_COLOR), "FontColor");
    rkWriter.WriteColor(GetColorProperty(INDEX_FONT_COLOR_SELECTED), "FontColorSelected");
    rkWriter.WriteImageID(m_eImage, "ButtonImage");
    rkWriter.WriteColor(GetColorProperty(INDEX_BACKGROUND_COLOR), "BackgroundColor");
    rkWriter.WriteImageID(m_eImageSelected, "ButtonImageSelected");
    rkWriter.WriteColor(GetColorProperty(INDEX_BACKGROUND_COLOR_SELECTED), "BackgroundColorSelected");
    rkWriter.WriteImageID(m_eImageOverlay, "OverlayImage");
    rkWriter.WriteColor(GetColorProperty(INDEX_BACKGROUND_COLOR_OVERLAY), "BackgroundColorOverlay");
    rkWriter.WriteBool(m_bUseOverlay, "UseOverlay");
    rkWriter.WriteBool(m_bAllowSubChars, "AllowSubChars");
    m_kNinePatch.WriteToStream();
    rkWriter.WriteObjectID(m_eTargetObject, "TargetObject");
    rkWriter.WriteCommentTag("/GUIOnscreenKeyboard");
    WriteStreamingFooter(bWriteClassID);
}

// --- layouts ---------------------------------------------------------------------

void CGUIOnscreenKeyboard::OnScreenKeyboardLayoutInterpreter::Interpret(Zov_File* pkFile)
{
    // Called back by the general resource manager with the opened layout file. It forwards the
    // file and the extension captured at construction; with no keyboard set it does nothing.
    if (m_pkObject != nullptr)
    {
        m_pkObject->LoadLayout(pkFile, m_kFileExtension);
    }
}

void CGUIOnscreenKeyboard::LoadLayout(const GeneralResource_t& eLayout)
{
    // A dummy ID is ignored and does not overwrite the stored layout ID.
    if (eLayout == DUMMY_RESOURCE)
    {
        return;
    }
    // Stored before the path lookup, so even a layout whose file is missing keeps its ID and is
    // written out again by WriteToStream.
    m_eLayout = eLayout;
    CGUIResourceManager& rkResources = Resources();
    const Zov_String kPath = rkResources.GetGeneralResourcePath(eLayout);
    if (kPath.IsEmpty())
    {
        GUILOG(GUI_TRACE_ERROR, "layout file not found!\n");
        return;
    }
    OnScreenKeyboardLayoutInterpreter kInterpreter(this, Components().GetFileSystem().GetFileSuffix(kPath));
    // The resource stays requested only while the interpreter runs. It is freed on the normal
    // path, after a CGUIException, and before any other exception is rethrown, so each path frees
    // exactly once. Whether the layout parsed is not reported to the caller.
    rkResources.RequestGeneralResource(eLayout);
    try
    {
        Components().GetGeneralResourceManager().ApplyInterpreter(eLayout, kInterpreter);
    }
    catch (CGUIException&)
    {
        // The file could not be loaded (already traced): the keyboard keeps
        // what it has.
    }
    catch (...)
    {
        rkResources.FreeGeneralResource(eLayout);
        throw;
    }
    rkResources.FreeGeneralResource(eLayout);
}

// Reads a layout from an open file while a CGUIKeyboardLayoutReading object lives for the inner
// scope. A null file skips reading but still recomputes key rects for the layout already held. An
// existing layout object is read over in place; on any exception it is deleted, leaving no layout,
// so DoDraw shows the placeholder. Returns true only when at least one page was read.
bool CGUIOnscreenKeyboard::LoadLayout(Zov_File* pkFile, const Zov_String& kFileExtension)
{
    bool bLoaded = false;
    {
        CGUIKeyboardLayoutReading kReading(pkFile, kFileExtension);
        if (pkFile != nullptr)
        {
            if (m_pkLayout == nullptr)
            {
                m_pkLayout = new CGUIOnscreenKeyboardLayout();
            }
            // The selection and the popup belong to the layout read over.
            StopTimer();
            ResetSelection();
            CloseSubChars();
            try
            {
                m_pkLayout->ReadFromStream();
                bLoaded = m_pkLayout->GetNumberOfPages() > 0;
            }
            catch (CGUIStreamingException& rkException)
            {
                GUILOG(GUI_TRACE_ERROR,
                       Zov_String("CGUIOnscreenKeyboard::LoadLayout: Caught a streaming exception.") +
                           rkException.Report());
                delete m_pkLayout;
                m_pkLayout = nullptr;
            }
            catch (...)
            {
                GUILOG(GUI_TRACE_ERROR, "CGUIOnscreenKeyboard::LoadLayout: Could not read layout.");
                delete m_pkLayout;
                m_pkLayout = nullptr;
            }
        }
    }
    // Keys are laid out over the full current height, so that height becomes the resting height
    // the line division in GetKeyIndex and DoDraw uses.
    m_vOriginalHeight = GetHeight();
    if (m_pkLayout != nullptr)
    {
        m_pkLayout->CalcKeyRects(GetWidth(), GetHeight());
    }
    InvalidateArea();
    return bLoaded;
}

bool CGUIOnscreenKeyboard::LoadLayout(const Zov_String& kLayoutFile)
{
    // The file's suffix is passed on as the extension that tells the reader the format. A null
    // file from Open is handled by the overload, which then skips reading.
    Zov_File* pkFile =
        Components().GetResourceFileHandler().Open(kLayoutFile, CGUIResourceFileHandler::BUFFERING_DEFAULT);
    return LoadLayout(pkFile, Components().GetFileSystem().GetFileSuffix(kLayoutFile));
}

void CGUIOnscreenKeyboard::SetLayout(CGUIOnscreenKeyboardLayout* pkLayout)
{
    if (pkLayout != m_pkLayout)
    {
        StopTimer();
        ResetSelection();
        CloseSubChars();
        // The layout held before is not deleted: it belongs to the caller
        // again, who may take it back.
        m_pkLayout = pkLayout;
    }
    // Runs even for the same pointer, so calling SetLayout again with the held layout just re-fits
    // its keys to the current size. A null layout is allowed and draws the placeholder.
    if (m_pkLayout != nullptr)
    {
        m_pkLayout->CalcKeyRects(GetWidth(), GetHeight());
    }
    m_vOriginalHeight = GetHeight();
    InvalidateArea();
}

// --- attributes ------------------------------------------------------------------

void CGUIOnscreenKeyboard::SetFont(const FontResource_t& eFont)
{
    ReplaceFont(m_eFont, eFont);
}

void CGUIOnscreenKeyboard::SetBackgroundImage(const ImageResource_t& eImage)
{
    ReplaceImage(m_eImage, eImage);
}

void CGUIOnscreenKeyboard::SetBackgroundImageSelected(const ImageResource_t& eImage)
{
    ReplaceImage(m_eImageSelected, eImage);
}

void CGUIOnscreenKeyboard::SetOverlayImage(const ImageResource_t& eImage)
{
    ReplaceImage(m_eImageOverlay, eImage);
}

// Choosing a colour drops the image, because drawing uses the image whenever it is not DUMMY_IMAGE
// and would otherwise hide the colour. The template lets literal colours and global properties
// share this path through the matching SetColorProperty overload.
template <class Color>
void CGUIOnscreenKeyboard::ReplaceImageByColor(ImageResource_t& reImage, unsigned int uiIndex, const Color& kColor)
{
    ReplaceImage(reImage, DUMMY_IMAGE);
    SetColorProperty(uiIndex, kColor);
}

void CGUIOnscreenKeyboard::SetBackgroundColor(const unsigned int& uiColor)
{
    ReplaceImageByColor(m_eImage, INDEX_BACKGROUND_COLOR, uiColor);
}

void CGUIOnscreenKeyboard::SetBackgroundColor(const GlobalProperty_t& eProperty)
{
    ReplaceImageByColor(m_eImage, INDEX_BACKGROUND_COLOR, eProperty);
}

void CGUIOnscreenKeyboard::SetBackgroundColorSelected(const unsigned int& uiColor)
{
    ReplaceImageByColor(m_eImageSelected, INDEX_BACKGROUND_COLOR_SELECTED, uiColor);
}

void CGUIOnscreenKeyboard::SetBackgroundColorSelected(const GlobalProperty_t& eProperty)
{
    ReplaceImageByColor(m_eImageSelected, INDEX_BACKGROUND_COLOR_SELECTED, eProperty);
}

void CGUIOnscreenKeyboard::SetOverlayColor(const unsigned int& uiColor)
{
    ReplaceImageByColor(m_eImageOverlay, INDEX_BACKGROUND_COLOR_OVERLAY, uiColor);
}

void CGUIOnscreenKeyboard::SetOverlayColor(const GlobalProperty_t& eProperty)
{
    ReplaceImageByColor(m_eImageOverlay, INDEX_BACKGROUND_COLOR_OVERLAY, eProperty);
}

void CGUIOnscreenKeyboard::SetTargetObject(const ObjectHandle_t& eTarget)
{
    // The cached edit pointer is cleared so the next GetObject resolves the new target instead of
    // the old one.
    m_eTargetObject = eTarget;
    m_pkEdit = nullptr;
}

void CGUIOnscreenKeyboard::SetPageIndex(const unsigned char& ubIndex)
{
    // An index outside the current layout's pages, or having no layout, leaves the page unchanged.
    if (m_pkLayout != nullptr && ubIndex < m_pkLayout->GetNumberOfPages())
    {
        m_ubCurrentPageIndex = ubIndex;
    }
}

void CGUIOnscreenKeyboard::SetWidth(const float& vWidth)
{
    // Width changes only re-fit the keys; the resting height stays as it is.
    CGUIObject::SetWidth(vWidth);
    if (m_pkLayout != nullptr)
    {
        m_pkLayout->CalcKeyRects(GetWidth(), GetHeight());
    }
}

void CGUIOnscreenKeyboard::SetHeight(const float& vHeight)
{
    // An explicit height becomes the resting height. ExpandKeyboard and ResetKeyboard call
    // CGUIObject::SetHeight directly so their temporary sizes never reach this override.
    CGUIObject::SetHeight(vHeight);
    m_vOriginalHeight = GetHeight();
    if (m_pkLayout != nullptr)
    {
        m_pkLayout->CalcKeyRects(GetWidth(), GetHeight());
    }
}

// --- geometry --------------------------------------------------------------------

float CGUIOnscreenKeyboard::KeyAreaX() const
{
    return GetAbsXPos();
}

float CGUIOnscreenKeyboard::KeyAreaY() const
{
    // Keys occupy the bottom m_vOriginalHeight of the control. After an upward expansion the key
    // area stays at the old top. Example: resting top 400, height 200, expanded to 260 with top
    // 340 gives 340 + 260 - 200 = 400.
    return GetAbsYPos() + GetVisibleHeight() - m_vOriginalHeight;
}

CGUIRect CGUIOnscreenKeyboard::ScreenRect(const KeyboardKey_t& rkKey) const
{
    CGUIRect kRect(rkKey.kRect);
    kRect.Move(KeyAreaX(), KeyAreaY());
    return kRect;
}

// The overlay keeps the key's width and bottom but reaches one key height higher. It is shifted
// sideways, keeping its width, to stay EDGE_MARGIN inside the keyboard's left and right edges. If
// it cannot fit, the right-edge shift is applied last.
CGUIRect CGUIOnscreenKeyboard::OverlayRect(const CGUIRect& rkRect) const
{
    const float vHeight = rkRect.GetHeight();
    float vX1 = rkRect.GetX1();
    float vX2 = rkRect.GetX2();
    const float vLeft = GetAbsXPos() + EDGE_MARGIN;
    const float vRight = GetAbsXPosREdge() - EDGE_MARGIN;
    if (vX1 < vLeft)
    {
        vX2 += vLeft - vX1;
        vX1 = vLeft;
    }
    if (vX2 > vRight)
    {
        vX1 -= vX2 - vRight;
        vX2 = vRight;
    }
    return CGUIRect(vX1, rkRect.GetY1() - vHeight, vX2, rkRect.GetY2());
}

void CGUIOnscreenKeyboard::InvalidateKey(const KeyboardKey_t& rkKey)
{
    const CGUIRect kRect = ScreenRect(rkKey);
    CGfxWrap& rkGfx = Gfx();
    rkGfx.InvalidateRect(kRect);
    // The overlay reaches a key height above the key, possibly beyond the
    // keyboard: it must be drawn and, after the release, drawn over.
    if (m_bUseOverlay && rkKey.eType == Layout::KT_PRINTABLE_KEY)
    {
        rkGfx.InvalidateRect(OverlayRect(kRect));
    }
}

// Rows times the parent key's height, or zero without sub-keys. Callers compare it with the key's
// top, its distance from the key area's top, to decide whether the popup fits above the key inside
// the keyboard.
float CGUIOnscreenKeyboard::PopupHeight(const KeyboardKey_t& rkKey)
{
    if (rkKey.GetNumberOfSubKeys() == 0)
    {
        return 0.0f;
    }
    return static_cast<float>(rkKey.pkSubChars->uiNumRows) * rkKey.kRect.GetHeight();
}

// Places the popup cells for a key's sub-keys in absolute screen coordinates, unlike the main
// keys, which stay keyboard-relative. GetKeyIndex and DrawPopup rely on this. DrawPopup calls it
// on every draw, so the cells follow the key area when the keyboard moves or expands.
void CGUIOnscreenKeyboard::LayOutSubChars(KeyboardKey_t& rkKey)
{
    const unsigned int uiCount = rkKey.GetNumberOfSubKeys();
    if (uiCount == 0 || m_pkLayout == nullptr)
    {
        return;
    }
    // A row count of zero is treated as one. Columns are the count divided by rows, rounded up.
    // Example: 7 sub-keys in 2 rows give (7 + 1) / 2 = 4 columns.
    const unsigned int uiRows = rkKey.pkSubChars->uiNumRows != 0 ? rkKey.pkSubChars->uiNumRows : 1u;
    const unsigned int uiCols = (uiCount + uiRows - 1) / uiRows;
    const float vWidth = m_pkLayout->GetWidth();
    const float vAvailable = vWidth - 2.0f * EDGE_MARGIN;
    float vCellWidth = rkKey.kRect.GetWidth();
    // Cells keep the key's width unless that many columns would be wider than the layout width
    // less both margins; then the width is shared out evenly. Example: 4 columns of 60 in 200
    // available become 50 each.
    if (static_cast<float>(uiCols) * vCellWidth > vAvailable)
    {
        vCellWidth = vAvailable / static_cast<float>(uiCols);
    }
    const float vCellHeight = rkKey.kRect.GetHeight();
    const float vPopupWidth = std::ceil(static_cast<float>(uiCols) * vCellWidth);
    const float vPopupHeight = std::ceil(static_cast<float>(uiRows) * vCellHeight);
    // The popup is centred over the key and snapped down to a whole pixel, then clamped to the
    // margins. The right-hand clamp runs last and wins when both apply.
    float vX = std::floor(rkKey.kRect.GetX1() + rkKey.kRect.GetWidth() * 0.5f - vPopupWidth * 0.5f);
    if (vX < EDGE_MARGIN)
    {
        vX = EDGE_MARGIN;
    }
    if (vX > vWidth - EDGE_MARGIN - vPopupWidth)
    {
        vX = vWidth - EDGE_MARGIN - vPopupWidth;
    }
    // The popup overlaps the key's top by the margin.
    const float vY = std::floor(rkKey.kRect.GetY1() - vPopupHeight + EDGE_MARGIN);
    const float vLeft = vX + KeyAreaX();
    const float vTop = vY + KeyAreaY();
    m_kSubCharsRect = CGUIRect(vLeft, vTop, vLeft + vPopupWidth, vTop + vPopupHeight);
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        // Cells fill row by row. Example: with 4 columns, index 5 goes to column 5 % 4 = 1, row 5
        // / 4 = 1.
        const float vCellX = vLeft + static_cast<float>(i % uiCols) * vCellWidth;
        const float vCellY = vTop + static_cast<float>(i / uiCols) * vCellHeight;
        rkKey.GetSubKey(i)->kRect = CGUIRect(vCellX, vCellY, vCellX + vCellWidth, vCellY + vCellHeight);
    }
}

bool CGUIOnscreenKeyboard::GetKeyIndex(const float& vAbsX, const float& vAbsY, bool& rbSubChars,
                                       unsigned int& ruiLine, unsigned int& ruiKey) const
{
    if (m_pkLayout == nullptr)
    {
        return false;
    }
    if (m_bShowSubChars && m_kSubCharsRect.IsInside(vAbsX, vAbsY))
    {
        const KeyboardKey_t* pkKey = SelectedKey();
        if (pkKey == nullptr)
        {
            return false;
        }
        for (unsigned int i = 0; i < pkKey->GetNumberOfSubKeys(); ++i)
        {
            if (pkKey->GetSubKey(i)->kRect.IsInside(vAbsX, vAbsY))
            {
                rbSubChars = true;
                ruiLine = 0;
                ruiKey = i;
                return true;
            }
        }
        return false;
    }
    const Layout::KeyboardPage_t* pkPage = m_pkLayout->GetPage(m_ubCurrentPageIndex);
    // The negated comparison also rejects a NaN height, so the line division below never uses a
    // zero, negative or NaN height.
    if (pkPage == nullptr || pkPage->pkLines.GetQuantity() == 0 || !(m_vOriginalHeight > 0.0f))
    {
        return false;
    }
    const unsigned int uiLines = pkPage->pkLines.GetQuantity();
    const float vX = vAbsX - KeyAreaX();
    const float vY = vAbsY - KeyAreaY();
    // Points above or below the key area count for the nearest line below:
    // the last one (so also a drag that leaves the keyboard downwards).
    const float vLine = std::floor(vY / (m_vOriginalHeight / static_cast<float>(uiLines)));
    const unsigned int uiLine =
        (vLine >= 0.0f && vLine < static_cast<float>(uiLines)) ? static_cast<unsigned int>(vLine) : uiLines - 1;
    const Layout::KeyboardLine_t& rkLine = *pkPage->pkLines[uiLine];
    for (unsigned int k = 0; k < rkLine.pkKeys.GetQuantity(); ++k)
    {
        if (rkLine.pkKeys[k]->kRect.IsInside(vX, vY))
        {
            rbSubChars = false;
            ruiLine = uiLine;
            ruiKey = k;
            return true;
        }
    }
    return false;
}

// Resolves the stored indices against the current page on every call, so stale indices after a
// page switch or reload give null when GetLine or GetKey find nothing. The key is returned
// non-const because LayOutSubChars writes its sub-key rects.
CGUIOnscreenKeyboard::KeyboardKey_t* CGUIOnscreenKeyboard::SelectedKey() const
{
    if (!m_kLastSelectedButton.bSelected || m_pkLayout == nullptr)
    {
        return nullptr;
    }
    const Layout::KeyboardPage_t* pkPage = m_pkLayout->GetPage(m_ubCurrentPageIndex);
    const Layout::KeyboardLine_t* pkLine =
        pkPage != nullptr ? pkPage->GetLine(m_kLastSelectedButton.uiLineIndex) : nullptr;
    return pkLine != nullptr ? pkLine->GetKey(m_kLastSelectedButton.uiKeyIndex) : nullptr;
}

void CGUIOnscreenKeyboard::ResetSelection()
{
    m_kLastSelectedButton.bSelected = false;
    m_kLastSelectedButton.uiLineIndex = 0;
    m_kLastSelectedButton.uiKeyIndex = 0;
    m_kLastSelectedButton.bSubCharsSelected = false;
    m_kLastSelectedButton.uiSubCharLineIndex = 0;
    m_kLastSelectedButton.uiSubCharsKeyIndex = 0;
}

// Does not invalidate. Callers invalidate the area first, while the popup is still marked as open.
void CGUIOnscreenKeyboard::CloseSubChars()
{
    m_bShowSubChars = false;
    m_kSubCharsRect = CGUIRect();
}

// --- timer -----------------------------------------------------------------------

void CGUIOnscreenKeyboard::StartTimer(unsigned int uiMs)
{
    // Removing before adding keeps at most one pending callback per keyboard, and a restart begins
    // the delay again.
    CGUITimer& rkTimer = Components().GetTimer();
    rkTimer.RemoveAnimationCallback(this);
    rkTimer.AddAnimationCallback(uiMs, this);
}

void CGUIOnscreenKeyboard::StopTimer()
{
    // Guarded because the destructor may run after the timer is gone.
    if (Components().HasTimer())
    {
        Components().GetTimer().RemoveAnimationCallback(this);
    }
}

// --- pointer ---------------------------------------------------------------------

bool CGUIOnscreenKeyboard::DoButtonDown(const float& vAbsX, const float& vAbsY)
{
    if (m_bShowSubChars)
    {
        // A popup left open by an earlier press offers nothing to this one.
        InvalidateArea();
        CloseSubChars();
    }
    bool bSubChars = false;
    unsigned int uiLine = 0;
    unsigned int uiKey = 0;
    ResetSelection();
    if (GetKeyIndex(vAbsX, vAbsY, bSubChars, uiLine, uiKey))
    {
        m_kLastSelectedButton.bSelected = true;
        m_kLastSelectedButton.uiLineIndex = uiLine;
        m_kLastSelectedButton.uiKeyIndex = uiKey;
        // The timer starts only when the indices resolve to a key. The triggered flag is cleared
        // so an earlier long hold cannot affect this release.
        if (const KeyboardKey_t* pkKey = SelectedKey())
        {
            m_bTimerTriggered = false;
            StartTimer(LONG_PRESS_TIME);
            InvalidateKey(*pkKey);
        }
    }
    return true;
}

bool CGUIOnscreenKeyboard::DoDrag(const float&, const float&, const float& vAbsX, const float& vAbsY)
{
    bool bSubChars = false;
    unsigned int uiLine = 0;
    unsigned int uiKey = 0;
    SelectedButton_t& rkSelection = m_kLastSelectedButton;
    CGfxWrap& rkGfx = Gfx();
    // Leaving all keys clears the selection, so a later release types nothing.
    if (!GetKeyIndex(vAbsX, vAbsY, bSubChars, uiLine, uiKey))
    {
        ResetSelection();
    }
    else if (bSubChars)
    {
        // In the popup, the parent key stays selected and only the sub-key index changes. The
        // popup is redrawn only when the highlighted cell changes.
        if (!rkSelection.bSubCharsSelected || rkSelection.uiSubCharsKeyIndex != uiKey)
        {
            rkGfx.InvalidateRect(m_kSubCharsRect);
        }
        rkSelection.bSubCharsSelected = true;
        rkSelection.uiSubCharLineIndex = uiLine;
        rkSelection.uiSubCharsKeyIndex = uiKey;
    }
    else if (rkSelection.bSelected && rkSelection.uiLineIndex == uiLine && rkSelection.uiKeyIndex == uiKey)
    {
        // Back on the key from its popup: the key itself is meant again.
        if (rkSelection.bSubCharsSelected)
        {
            rkGfx.InvalidateRect(m_kSubCharsRect);
            rkSelection.bSubCharsSelected = false;
            rkSelection.uiSubCharLineIndex = 0;
            rkSelection.uiSubCharsKeyIndex = 0;
        }
    }
    else
    {
        // Moving onto another key counts as a fresh press: the long-press delay restarts, and the
        // old key, the old popup and the new key are redrawn.
        StartTimer(LONG_PRESS_TIME);
        m_bTimerTriggered = false;
        rkGfx.InvalidateRect(m_kSubCharsRect);
        const KeyboardKey_t* pkPrevious = SelectedKey();
        if (pkPrevious != nullptr)
        {
            InvalidateKey(*pkPrevious);
        }
        if (m_bShowSubChars)
        {
            CloseSubChars();
            // The keyboard keeps the size the popup needed until the release.
            if (pkPrevious != nullptr && PopupHeight(*pkPrevious) > pkPrevious->kRect.GetY1())
            {
                ExpandKeyboard(m_vOriginalHeight + PopupHeight(*pkPrevious));
            }
        }
        ResetSelection();
        rkSelection.bSelected = true;
        rkSelection.uiLineIndex = uiLine;
        rkSelection.uiKeyIndex = uiKey;
        if (const KeyboardKey_t* pkKey = SelectedKey())
        {
            InvalidateKey(*pkKey);
        }
    }
    InvalidateArea();
    return true;
}

void CGUIOnscreenKeyboard::DoAnimate(const float&)
{
    // The timer is one-shot here and is restarted only for backspace repeat. The flag tells
    // EndPress that the hold lasted.
    m_bTimerTriggered = true;
    StopTimer();
    KeyboardKey_t* pkKey = SelectedKey();
    if (pkKey == nullptr)
    {
        return;
    }
    if (IsBackspace(*pkKey))
    {
        // The deletion happens now and repeats every REPEAT_TIME for as long as the keyboard
        // survives each insertion.
        if (InsertKeyAndLive())
        {
            StartTimer(REPEAT_TIME);
        }
        return;
    }
    if (m_bAllowSubChars)
    {
        // Set even for a key without sub-keys; DoDraw then falls back to the overlay, since its
        // popup branch needs at least one sub-key.
        m_bShowSubChars = true;
        const float vPopupHeight = PopupHeight(*pkKey);
        if (vPopupHeight > 0.0f)
        {
            // Only a printable key's popup is drawn, and so only it takes hits.
            if (pkKey->eType == Layout::KT_PRINTABLE_KEY)
            {
                LayOutSubChars(*pkKey);
            }
            // Grows only when the popup is taller than the space above the key. Example: with
            // 50-high lines, a second-row key has top 50; a 2-row popup of 100 does not fit, so
            // the height becomes resting height + 100.
            if (vPopupHeight > pkKey->kRect.GetY1())
            {
                ExpandKeyboard(m_vOriginalHeight + vPopupHeight);
            }
        }
        InvalidateArea();
    }
}

// Shared ending of a press. Button-up types the key; drag-end does not. The timer stops first so
// no repeat or popup fires after the release.
void CGUIOnscreenKeyboard::EndPress(bool bType)
{
    StopTimer();
    if (m_bShowSubChars)
    {
        InvalidateArea();
        CloseSubChars();
    }
    if (const KeyboardKey_t* pkKey = SelectedKey())
    {
        InvalidateKey(*pkKey);
        // A held backspace has deleted while it was held.
        if (bType && !(m_bTimerTriggered && IsBackspace(*pkKey)) && !InsertKeyAndLive())
        {
            return;
        }
    }
    ResetSelection();
    ResetKeyboard();
}

bool CGUIOnscreenKeyboard::DoButtonUp(const float&, const float&)
{
    EndPress(true);
    return true;
}

bool CGUIOnscreenKeyboard::DoDragEnd(const float&, const float&)
{
    EndPress(false);
    return true;
}

// --- keys ------------------------------------------------------------------------

CGUIEdit* CGUIOnscreenKeyboard::GetObject()
{
    CGUIObject* pkObject = nullptr;
    if (m_eTargetObject != NO_HANDLE)
    {
        if (CGUI::IsCreated())
        {
            pkObject = CGUI::GetInstance().GetObjectByID(m_eTargetObject, false);
        }
    }
    else if (Components().HasEventHandler())
    {
        pkObject = Components().GetEventHandler().GetFocussedObject();
    }
    m_pkEdit = dynamic_cast<CGUIEdit*>(pkObject);
    if (m_pkEdit == nullptr)
    {
        if (CGUIBaseInputField* pkField = dynamic_cast<CGUIBaseInputField*>(pkObject))
        {
            m_pkEdit = pkField->GetEdit();
        }
    }
    return m_pkEdit;
}

// Returns false when the keyboard no longer exists, and the caller must then not touch any member.
// On success the cached edit pointer is dropped so no pointer is held between presses.
bool CGUIOnscreenKeyboard::InsertKeyAndLive()
{
    // The target's observers may delete the keyboard, its dialog or the
    // target itself; a watch (unlike a flag) also holds when the target
    // drives the keyboard again from inside the insertion.
    CGUILifeWatch kWatch(LifeWatch());
    InsertKey();
    if (kWatch.Gone())
    {
        return false;
    }
    m_pkEdit = nullptr;
    return true;
}

// Acts on the selected key, or on its selected sub-key when that index resolves. Printable and
// special keys send their code to the target edit, and nothing happens with no target. Page keys
// switch to the page FindPage returns for that page type. Other keys, and page types with no
// matching page, change nothing.
void CGUIOnscreenKeyboard::InsertKey()
{
    const KeyboardKey_t* pkKey = SelectedKey();
    if (pkKey == nullptr)
    {
        return;
    }
    if (m_kLastSelectedButton.bSubCharsSelected)
    {
        if (const KeyboardKey_t* pkSubKey = pkKey->GetSubKey(m_kLastSelectedButton.uiSubCharsKeyIndex))
        {
            pkKey = pkSubKey;
        }
    }
    // Copies: a page switch resets the selection the key was found by.
    const Layout::KeyboardKeyType_t eType = pkKey->eType;
    const unsigned int uiCode = pkKey->uiKeyCode;
    const bool bTyped = eType == Layout::KT_PRINTABLE_KEY || eType == Layout::KT_SPECIAL_KEY;
    CGUIEdit* pkEdit = GetObject();
    // No key pressed for a password reaches the trace.
    const bool bSecret = pkEdit != nullptr && pkEdit->GetLabel() != nullptr && pkEdit->GetLabel()->IsPasswordMode();
    if (!bSecret)
    {
        GUILOG(GUI_TRACE_DEBUG, Zov_String("char: ") + pkKey->kString + " code: " + Zov_String(uiCode) + "\n");
    }
    if (bTyped)
    {
        if (pkEdit != nullptr)
        {
            CGUIKeyboardBehaviour::SendKey(*pkEdit, uiCode);
        }
        return;
    }
    const Layout::KeyboardPageType_t ePage = PageOfKey(eType);
    unsigned char ubPage = m_ubCurrentPageIndex;
    if (ePage != Layout::PT_UNKNOWN && m_pkLayout != nullptr && m_pkLayout->FindPage(ePage, ubPage))
    {
        m_ubCurrentPageIndex = ubPage;
        // The indices belong to the old page, so the selection is cleared. SelectedKey then
        // returns null until the next press.
        ResetSelection();
        InvalidateArea();
    }
}

// --- size ------------------------------------------------------------------------

void CGUIOnscreenKeyboard::ExpandKeyboard(float vNeededHeight)
{
    // Only the first expansion records the resting Y and height. Later expansions change the size
    // from the current one, but ResetKeyboard still returns to the first record. The area is
    // invalidated before and after, so both the old and the new extent are redrawn.
    if (GetHeight() == vNeededHeight)
    {
        return;
    }
    if (!m_bExpanded)
    {
        m_vOriginalYPos = GetRelYPos();
        m_vOriginalHeight = GetHeight();
        m_bExpanded = true;
    }
    InvalidateArea();
    // Upward: the bottom edge and with it the key area stay where they are.
    SetRelYPos(GetRelYPos() - (vNeededHeight - GetHeight()));
    // The base setter bypasses this class's SetHeight, which would make the expanded height the
    // resting one and stretch the keys over it.
    CGUIObject::SetHeight(vNeededHeight);
    InvalidateArea();
}

void CGUIOnscreenKeyboard::ResetKeyboard()
{
    // Does nothing unless expanded, so each release can call it.
    if (!m_bExpanded)
    {
        return;
    }
    InvalidateArea();
    SetRelYPos(m_vOriginalYPos);
    CGUIObject::SetHeight(m_vOriginalHeight);
    InvalidateArea();
    m_bExpanded = false;
}

// --- drawing ---------------------------------------------------------------------

void CGUIOnscreenKeyboard::DrawNoLayout() const
{
    CGfxWrap& rkGfx = Gfx();
    rkGfx.SetForegroundColor(GetColorValue(INDEX_BACKGROUND_COLOR));
    rkGfx.FilledRect(GetAbsRect());
    const Zov_String kText("No Layout Loaded");
    float vTextWidth = 0.0f;
    float vTextHeight = 0.0f;
    // Both placeholder colours come from the colour properties, and the text is centred in the
    // visible size using its measured extent.
    rkGfx.RequiredSpace(&kText, vTextWidth, vTextHeight);
    rkGfx.SetForegroundColor(GetColorValue(INDEX_FONT_COLOR));
    rkGfx.Text(GetAbsXPos() + (GetVisibleWidth() - vTextWidth) * 0.5f,
               GetAbsYPos() + (GetVisibleHeight() - vTextHeight) * 0.5f, &kText);
}

void CGUIOnscreenKeyboard::DrawSelectedBackground(const CGUIRect& rkRect) const
{
    CGfxWrap& rkGfx = Gfx();
    // A selected-button image, when set, takes precedence over the selected colour.
    if (m_eImageSelected != DUMMY_IMAGE)
    {
        rkGfx.BlitImgNinePatch(m_eImageSelected, rkRect, m_kNinePatch, 255);
        return;
    }
    rkGfx.SetForegroundColor(GetColorValue(INDEX_BACKGROUND_COLOR_SELECTED));
    rkGfx.FilledRect(rkRect);
}

void CGUIOnscreenKeyboard::DrawKey(const Zov_String& kLabel, float vX, float vY, float vWidth, float vHeight,
                                   unsigned int uiColor) const
{
    CGfxWrap& rkGfx = Gfx();
    rkGfx.SetForegroundColor(uiColor);
    float vTextWidth = 0.0f;
    float vTextHeight = 0.0f;
    // Centred horizontally. Callers pass a line or key height less the font height as vHeight, and
    // the label is placed half that amount below vY.
    rkGfx.RequiredSpace(&kLabel, vTextWidth, vTextHeight);
    rkGfx.Text(vX + (vWidth - vTextWidth) * 0.5f, vY + vHeight * 0.5f, &kLabel);
}

void CGUIOnscreenKeyboard::DrawPopup(KeyboardKey_t& rkKey, float vFontHeight)
{
    // The popup is laid out again on every draw so its cells match the current key area. It is
    // drawn as a filled background with a black border, with the selected cell highlighted.
    LayOutSubChars(rkKey);
    CGfxWrap& rkGfx = Gfx();
    rkGfx.SetForegroundColor(GetColorValue(INDEX_BACKGROUND_COLOR));
    rkGfx.FilledRect(m_kSubCharsRect);
    rkGfx.SetForegroundColor(cuiBlack);
    rkGfx.Rect(m_kSubCharsRect);
    for (unsigned int i = 0; i < rkKey.GetNumberOfSubKeys(); ++i)
    {
        const KeyboardKey_t& rkSubKey = *rkKey.GetSubKey(i);
        const CGUIRect& rkCell = rkSubKey.kRect;
        unsigned int uiColor = GetColorValue(INDEX_FONT_COLOR);
        if (m_kLastSelectedButton.bSubCharsSelected && m_kLastSelectedButton.uiSubCharsKeyIndex == i)
        {
            rkGfx.SetForegroundColor(GetColorValue(INDEX_BACKGROUND_COLOR_SELECTED));
            rkGfx.FilledRect(rkCell);
            uiColor = GetColorValue(INDEX_FONT_COLOR_SELECTED);
        }
        DrawKey(rkSubKey.kString, rkCell.GetX1(), rkCell.GetY1(), rkCell.GetWidth(),
                rkCell.GetHeight() - vFontHeight, uiColor);
    }
}

bool CGUIOnscreenKeyboard::DoDraw()
{
    CGfxWrap& rkGfx = Gfx();
    // The font is set before any text is measured or drawn, including the placeholder.
    rkGfx.SetFont(m_eFont);
    if (m_pkLayout == nullptr || m_pkLayout->GetNumberOfPages() == 0)
    {
        DrawNoLayout();
        return true;
    }
    const float vFontHeight = rkGfx.GetAscender() - rkGfx.GetDescender();
    const CGUIRect kRedraw = rkGfx.GetInvalidatedRect();
    const float vX0 = KeyAreaX();
    const float vY0 = KeyAreaY();
    // The colour fill runs only without a button image, and only from the key-area top down. While
    // expanded, the strip above the keys is not filled here.
    if (m_eImage == DUMMY_IMAGE)
    {
        rkGfx.SetForegroundColor(GetColorValue(INDEX_BACKGROUND_COLOR));
        rkGfx.FilledRect(CGUIRect(vX0, vY0, GetAbsXPosREdge(), GetAbsYPosBEdge()));
    }
    const Layout::KeyboardPage_t* pkPage = m_pkLayout->GetPage(m_ubCurrentPageIndex);
    if (pkPage == nullptr || pkPage->pkLines.GetQuantity() == 0)
    {
        return true;
    }
    // Lines share the resting height, not the expanded one, matching the line division in
    // GetKeyIndex.
    const float vLineHeight = m_vOriginalHeight / static_cast<float>(pkPage->pkLines.GetQuantity());
    KeyboardKey_t* pkSelected = SelectedKey();
    for (unsigned int j = 0; j < pkPage->pkLines.GetQuantity(); ++j)
    {
        const Layout::KeyboardLine_t& rkLine = *pkPage->pkLines[j];
        for (unsigned int k = 0; k < rkLine.pkKeys.GetQuantity(); ++k)
        {
            const KeyboardKey_t& rkKey = *rkLine.pkKeys[k];
            const CGUIRect kRect = ScreenRect(rkKey);
            // Keys outside the invalidated area are skipped. InvalidateKey therefore also covers
            // the overlay rectangle, so it is drawn and later erased.
            if (!kRect.Overlaps(kRedraw))
            {
                continue;
            }
            if (&rkKey == pkSelected)
            {
                DrawSelectedBackground(kRect);
            }
            else if (m_eImage != DUMMY_IMAGE)
            {
                rkGfx.BlitImgNinePatch(m_eImage, kRect, m_kNinePatch, 255);
            }
            DrawKey(rkKey.kString, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), vLineHeight - vFontHeight,
                    GetColorValue(INDEX_FONT_COLOR));
        }
    }
    // The selected key is drawn again after the loop so its popup, overlay or highlight lies above
    // neighbouring keys. Separators get no highlight.
    if (pkSelected == nullptr)
    {
        return true;
    }
    const CGUIRect kRect = ScreenRect(*pkSelected);
    const float vKeyHeight = kRect.GetHeight();
    const unsigned int uiSelectedColor = GetColorValue(INDEX_FONT_COLOR_SELECTED);
    if (pkSelected->eType == Layout::KT_PRINTABLE_KEY && m_bShowSubChars && pkSelected->GetNumberOfSubKeys() > 0)
    {
        DrawPopup(*pkSelected, vFontHeight);
    }
    else if (pkSelected->eType == Layout::KT_PRINTABLE_KEY && m_bUseOverlay)
    {
        const CGUIRect kOverlay = OverlayRect(kRect);
        if (m_eImageOverlay != DUMMY_IMAGE)
        {
            rkGfx.BlitImgNinePatch(m_eImageOverlay, kOverlay, m_kNinePatch, 255);
        }
        else
        {
            rkGfx.SetForegroundColor(GetColorValue(INDEX_BACKGROUND_COLOR_OVERLAY));
            rkGfx.FilledRect(kOverlay);
        }
        // The label sits in the upper half, above the finger.
        DrawKey(pkSelected->kString, kOverlay.GetX1(), kOverlay.GetY1(), kOverlay.GetWidth(),
                vKeyHeight - vFontHeight, uiSelectedColor);
    }
    else if (pkSelected->eType != Layout::KT_SEPARATOR)
    {
        DrawSelectedBackground(kRect);
        DrawKey(pkSelected->kString, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), vKeyHeight - vFontHeight,
                uiSelectedColor);
    }
    return true;
}
