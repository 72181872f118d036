#ifndef GUI_ONSCREEN_KEYBOARD_H
#define GUI_ONSCREEN_KEYBOARD_H

#include "GUIColorPropertyObserver.h"
#include "GUIGeneralResourceManager.h"
#include "GUINinePatch.h"
#include "GUIObject.h"
#include "GUIOnscreenKeyboardLayout.h"
#include "GUIStreamingTypes.h"

class CGUIEdit;

/// A self-drawn keyboard: one object without children that shows one page of
/// a keyboard layout at a time and sends the key that is released to a
/// target edit control (an edit, or the edit of an input field), as a key
/// down or a character.
///
/// Page keys switch pages. Holding a key for LONG_PRESS_TIME shows its
/// sub-keys in a popup above it, enlarging the keyboard upward while the
/// popup would not fit; holding backspace repeats it every REPEAT_TIME. The
/// pressed key can be shown magnified in an overlay one key height taller.
///
/// The key area is the bottom GetKeyAreaHeight() pixels of the object; the
/// layout's key rectangles are relative to its top-left corner. The keyboard
/// holds one request on its font and each of its three images, owns its
/// layout and is never focussable. Key codes and labels of a target in
/// password mode never reach the trace.
class CGUIOnscreenKeyboard : public CGUIObject, public CGUIColorPropertyObserver
{
public:
    typedef CGUIOnscreenKeyboardLayout::KeyboardKey_t KeyboardKey_t;

    static constexpr unsigned int GUIONSCREENKEYBOARD_CLASS_VERSION = 3;
    static constexpr unsigned int GUIONSCREENKEYBOARD_CLASS_MIN_VERSION = 1;

    /// Colour slots.
    static constexpr unsigned int INDEX_FONT_COLOR = 0;                ///< labels
    static constexpr unsigned int INDEX_FONT_COLOR_SELECTED = 1;       ///< label of the pressed key or sub-key
    static constexpr unsigned int INDEX_BACKGROUND_COLOR = 2;          ///< keyboard and popup background
    static constexpr unsigned int INDEX_BACKGROUND_COLOR_SELECTED = 3; ///< pressed key without image, pressed sub-key
    static constexpr unsigned int INDEX_BACKGROUND_COLOR_OVERLAY = 4;  ///< overlay without image

    /// Time until a held key shows its sub-keys or starts repeating, in ms.
    static constexpr unsigned int LONG_PRESS_TIME = 500;
    /// Interval of a held backspace, in ms.
    static constexpr unsigned int REPEAT_TIME = 250;
    /// How far the popup and the overlay stay inside the keyboard's edges.
    static constexpr float EDGE_MARGIN = 5.0f;

    /// The pressed key of the current page and the pressed sub-key of its popup.
    struct SelectedButton_t
    {
        bool bSelected;
        unsigned int uiLineIndex;
        unsigned int uiKeyIndex;
        bool bSubCharsSelected;
        unsigned int uiSubCharLineIndex;
        unsigned int uiSubCharsKeyIndex;
    };

    /// Hands a general resource's file to a keyboard's LoadLayout.
    class OnScreenKeyboardLayoutInterpreter : public CGUIGeneralResourceInterpreter
    {
    public:
        OnScreenKeyboardLayoutInterpreter(CGUIOnscreenKeyboard* pkObject, const Zov_String& kFileExtension)
            : m_pkObject(pkObject), m_kFileExtension(kFileExtension)
        {
        }
        virtual ~OnScreenKeyboardLayoutInterpreter() {}
        virtual void Interpret(Zov_File* pkFile) override;

    private:
        CGUIOnscreenKeyboard* m_pkObject; ///< not owned
        Zov_String m_kFileExtension;
    };

    /// For factories: the defaults, no layout.
    CGUIOnscreenKeyboard();
    CGUIOnscreenKeyboard(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                         const float& vHeight, const ObjectHandle_t& eID);
    ~CGUIOnscreenKeyboard() override;

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    /// The pointer handlers always answer true.
    bool DoButtonDown(const float& vAbsX, const float& vAbsY) override;
    bool DoButtonUp(const float& vAbsX, const float& vAbsY) override;
    bool DoDrag(const float& vDeltaX, const float& vDeltaY, const float& vAbsX, const float& vAbsY) override;
    /// The end of a press that was released elsewhere: the keyboard closes
    /// its popup and takes back its size, and nothing is typed.
    bool DoDragEnd(const float& vAbsX, const float& vAbsY) override;
    void SetWidth(const float& vWidth) override;
    /// The height of the object and of its key area.
    void SetHeight(const float& vHeight) override;
    bool DoDraw() override;
    bool IsHighlightable() const override { return false; }
    /// The long-press timer fired.
    void DoAnimate(const float& vTimes) override;
    void OnColorPropertyChange() override { InvalidateArea(); }

    /// Loads the layout of a general resource (the XML reader for the
    /// extension "xml", the binary reader otherwise) and keeps its ID for
    /// the stream; DUMMY_RESOURCE does nothing. A resource without path is
    /// logged ("layout file not found!") and changes nothing.
    void LoadLayout(const GeneralResource_t& eLayout);
    /// Reads a layout from the file with the reader of the extension; a
    /// file that cannot be read leaves the keyboard without layout. The
    /// file is given back to the resource file handler. True when a layout
    /// with pages was read (without a file: false, nothing changes).
    bool LoadLayout(Zov_File* pkFile, const Zov_String& kFileExtension);
    /// The same for a file opened through the resource file handler.
    bool LoadLayout(const Zov_String& kLayoutFile);
    /// Takes ownership of the layout without deleting the one held before
    /// (the caller frees or keeps it) and computes its rectangles for the
    /// keyboard's size.
    void SetLayout(CGUIOnscreenKeyboardLayout* pkLayout);
    CGUIOnscreenKeyboardLayout* GetLayout() const { return m_pkLayout; }
    /// The general resource of the layout, as streamed.
    GeneralResource_t GetLayoutResource() const { return m_eLayout; }

    /// Each requests the new resource and frees the old one when they differ.
    void SetFont(const FontResource_t& eFont);
    void SetBackgroundImage(const ImageResource_t& eImage);
    void SetBackgroundImageSelected(const ImageResource_t& eImage);
    void SetOverlayImage(const ImageResource_t& eImage);
    FontResource_t GetFont() const { return m_eFont; }
    ImageResource_t GetBackgroundImage() const { return m_eImage; }
    ImageResource_t GetBackgroundImageSelected() const { return m_eImageSelected; }
    ImageResource_t GetOverlayImage() const { return m_eImageOverlay; }

    void SetFontColor(const unsigned int& uiColor) { SetColorProperty(INDEX_FONT_COLOR, uiColor); }
    void SetFontColor(const GlobalProperty_t& eProperty) { SetColorProperty(INDEX_FONT_COLOR, eProperty); }
    void SetFontColorSelected(const unsigned int& uiColor) { SetColorProperty(INDEX_FONT_COLOR_SELECTED, uiColor); }
    void SetFontColorSelected(const GlobalProperty_t& eProperty)
    {
        SetColorProperty(INDEX_FONT_COLOR_SELECTED, eProperty);
    }
    /// The colour takes the place of the matching image: the image is freed
    /// and becomes DUMMY_IMAGE.
    void SetBackgroundColor(const unsigned int& uiColor);
    void SetBackgroundColor(const GlobalProperty_t& eProperty);
    void SetBackgroundColorSelected(const unsigned int& uiColor);
    void SetBackgroundColorSelected(const GlobalProperty_t& eProperty);
    void SetOverlayColor(const unsigned int& uiColor);
    void SetOverlayColor(const GlobalProperty_t& eProperty);
    unsigned int GetFontColor() const { return GetColorValue(INDEX_FONT_COLOR); }
    unsigned int GetFontColorSelected() const { return GetColorValue(INDEX_FONT_COLOR_SELECTED); }
    unsigned int GetBackgroundColor() const { return GetColorValue(INDEX_BACKGROUND_COLOR); }
    unsigned int GetBackgroundColorSelected() const { return GetColorValue(INDEX_BACKGROUND_COLOR_SELECTED); }
    unsigned int GetOverlayColor() const { return GetColorValue(INDEX_BACKGROUND_COLOR_OVERLAY); }

    /// The borders with which all three images are stretched.
    CGUINinePatch& GetNinePatch() { return m_kNinePatch; }

    /// Stores the target and forgets the edit resolved before.
    void SetTargetObject(const ObjectHandle_t& eTarget);
    ObjectHandle_t GetTargetObject() const { return m_eTargetObject; }
    void SetUseOverlay(const bool& bUseOverlay) { m_bUseOverlay = bUseOverlay; }
    bool GetUseOverlay() const { return m_bUseOverlay; }
    void SetAllowSubChars(const bool& bAllowSubChars) { m_bAllowSubChars = bAllowSubChars; }
    bool GetAllowSubChars() const { return m_bAllowSubChars; }
    /// Only an index below the page count of the loaded layout is taken; no
    /// redraw, the selection is kept.
    void SetPageIndex(const unsigned char& ubIndex);
    unsigned char GetPageIndex() const { return m_ubCurrentPageIndex; }

    const SelectedButton_t& GetSelection() const { return m_kLastSelectedButton; }
    /// Whether the sub-key popup is open, and where it was last laid out.
    bool IsSubCharsShown() const { return m_bShowSubChars; }
    const CGUIRect& GetSubCharsRect() const { return m_kSubCharsRect; }
    /// Whether the keyboard is enlarged for the popup.
    bool IsExpanded() const { return m_bExpanded; }
    /// The height of the key area (the object's height when not enlarged).
    float GetKeyAreaHeight() const { return m_vOriginalHeight; }

    /// The key under the absolute point: a sub-key of the open popup
    /// (rbSubChars true, line 0) or a key of the current page; false for none.
    bool GetKeyIndex(const float& vAbsX, const float& vAbsY, bool& rbSubChars, unsigned int& ruiLine,
                     unsigned int& ruiKey) const;

private:
    CGUIOnscreenKeyboard(const CGUIOnscreenKeyboard&);
    CGUIOnscreenKeyboard& operator=(const CGUIOnscreenKeyboard&);

    void Init();
    /// The selected key of the current page; null when none is selected or
    /// the selection no longer names a key.
    KeyboardKey_t* SelectedKey() const;
    void ResetSelection();
    void StartTimer(unsigned int uiMs);
    void StopTimer();
    /// Types the selected key (or sub-key) into the target, or switches the
    /// page for a page key.
    void InsertKey();
    /// InsertKey; false when the target deleted the keyboard meanwhile
    /// (nothing of it may be touched then).
    bool InsertKeyAndLive();
    /// The end of a press: the timer stops, the popup closes, the key is
    /// typed (bType; not a backspace that repeated), the size comes back.
    void EndPress(bool bType);
    /// Resolves the target into m_pkEdit.
    CGUIEdit* GetObject();
    void ExpandKeyboard(float vNeededHeight);
    void ResetKeyboard();
    /// Closes the popup; its area no longer takes hits.
    void CloseSubChars();

    /// The top-left corner of the key area on screen.
    float KeyAreaX() const;
    float KeyAreaY() const;
    /// A key's rectangle on screen.
    CGUIRect ScreenRect(const KeyboardKey_t& rkKey) const;
    /// The overlay of a key whose screen rectangle is rkRect.
    CGUIRect OverlayRect(const CGUIRect& rkRect) const;
    /// Invalidates a key's rectangle and, where it has one, its overlay.
    void InvalidateKey(const KeyboardKey_t& rkKey);
    /// Height the popup of the key needs; 0 without sub-keys.
    static float PopupHeight(const KeyboardKey_t& rkKey);
    /// Places the popup of the key and its sub-keys (m_kSubCharsRect and
    /// the sub-keys' rectangles).
    void LayOutSubChars(KeyboardKey_t& rkKey);

    void DrawPopup(KeyboardKey_t& rkKey, float vFontHeight);
    void DrawSelectedBackground(const CGUIRect& rkRect) const;
    void DrawKey(const Zov_String& kLabel, float vX, float vY, float vWidth, float vHeight,
                 unsigned int uiColor) const;
    void DrawNoLayout() const;

    /// Requests eNew and frees the held one when they differ.
    static void ReplaceImage(ImageResource_t& reHeld, const ImageResource_t& eNew);
    static void ReplaceFont(FontResource_t& reHeld, const FontResource_t& eNew);
    /// A colour (or property) in the slot takes the place of the image.
    template <class Color>
    void ReplaceImageByColor(ImageResource_t& reImage, unsigned int uiIndex, const Color& kColor);

    GeneralResource_t m_eLayout;
    FontResource_t m_eFont;
    ImageResource_t m_eImage;
    ImageResource_t m_eImageSelected;
    ImageResource_t m_eImageOverlay;
    CGUINinePatch m_kNinePatch;
    ObjectHandle_t m_eTargetObject;
    CGUIEdit* m_pkEdit; ///< not owned; valid only during a key insertion
    unsigned char m_ubCurrentPageIndex;
    CGUIOnscreenKeyboardLayout* m_pkLayout;
    bool m_bShowSubChars;
    CGUIRect m_kSubCharsRect;
    SelectedButton_t m_kLastSelectedButton;
    bool m_bUseOverlay;
    bool m_bAllowSubChars;
    bool m_bExpanded;
    float m_vOriginalYPos;
    float m_vOriginalHeight;
    bool m_bTimerTriggered;
};

#endif // GUI_ONSCREEN_KEYBOARD_H
