#ifndef GUI_KEYBOARD_H
#define GUI_KEYBOARD_H

#include "GUIColorPropertyObserver.h"
#include "GUICompositeObject.h"
#include "GUIGeneralResourceManager.h"
#include "GUIOnscreenKeyboardLayout.h"
#include "GUIStandardIDs.h"
#include "GUIStreamingTypes.h"
#include "Zov_String.h"

class CGUIButton;
class CGUIStreamReader;
class Zov_File;

/// The page containers of a button keyboard.
constexpr ObjectHandle_t OBJ_KEYBOARD_LAYOUT_SYM = static_cast<ObjectHandle_t>(-1);
constexpr ObjectHandle_t OBJ_KEYBOARD_LAYOUT_123 = static_cast<ObjectHandle_t>(-2);
constexpr ObjectHandle_t OBJ_KEYBOARD_LAYOUT_ABC = static_cast<ObjectHandle_t>(-3);
constexpr ObjectHandle_t OBJ_KEYBOARD_LAYOUT_ABC_CAPITAL = static_cast<ObjectHandle_t>(-4);

/// A keyboard made of ordinary buttons, built from a keyboard layout file:
/// four page containers (capital letters, lower case, numbers, symbols) of
/// buttons. A character button types its code into the focused object
/// through a key behaviour; a page button shows another page and hides its
/// own. Images, label font and label colours are the keyboard's and change
/// for all buttons at once.
///
/// Sub-keys of a layout are read and skipped; a button's code always comes
/// from its label.
class CGUIKeyboard : public CGUICompositeObject, public CGUIColorPropertyObserver
{
public:
    static constexpr unsigned int GUI_KEYBOARD_CLASS_VERSION = 3;
    static constexpr unsigned int GUI_KEYBOARD_CLASS_MIN_VERSION = 1;
    static constexpr const char* XMLTAG_KEYBOARD = "GUIKeyboard";

    static constexpr unsigned int INDEX_COLOR_STANDARD = 0;
    static constexpr unsigned int INDEX_COLOR_HIGHLIGHTED = 1;
    static constexpr unsigned int INDEX_COLOR_GRAYEDOUT = 2;
    static constexpr unsigned int INDEX_COLOR_PRESSED = 3;

    /// The most pages, rows of a page and keys of a row a layout file may
    /// hold; more is refused. The same caps as the drawn keyboard's, so that
    /// both keyboards take the same files.
    static constexpr unsigned int MAX_PAGES = CGUIOnscreenKeyboardLayout::MAX_COUNT;
    static constexpr unsigned int MAX_ROWS = CGUIOnscreenKeyboardLayout::MAX_COUNT;
    static constexpr unsigned int MAX_KEYS = CGUIOnscreenKeyboardLayout::MAX_COUNT;

    /// Captions of the space, enter and backspace keys, and the labels of
    /// the page keys.
    static const Zov_String ms_kSpace;
    static const Zov_String ms_kEnter;
    static const Zov_String ms_kBackspace;
    static const Zov_String ms_kSymLayout;
    static const Zov_String ms_kABCCapitalLayout;
    static const Zov_String ms_kAbcLayout;
    static const Zov_String ms_k123Layout;

    /// Hands a general resource's file to a keyboard's LoadLayout.
    class KeyboardLayoutInterpreter : public CGUIGeneralResourceInterpreter
    {
    public:
        KeyboardLayoutInterpreter(CGUIKeyboard* pkObject, const Zov_String& kFileExtension)
            : m_pkObject(pkObject), m_kFileExtension(kFileExtension)
        {
        }
        virtual ~KeyboardLayoutInterpreter() {}
        virtual void Interpret(Zov_File* pkFile) override;

    private:
        CGUIKeyboard* m_pkObject;
        Zov_String m_kFileExtension;
    };

    /// Empty: no layout, no target, the keyboard font and images, black labels.
    CGUIKeyboard();
    CGUIKeyboard(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                 const float& vHeight, ObjectHandle_t eTargetObject, const ObjectHandle_t& eID);
    virtual ~CGUIKeyboard();

    /// Versions 1 to 3. A streamed keyboard keeps the buttons it brings (its
    /// layout is only recorded); the buttons then take the keyboard's images,
    /// font and colours. An unknown colour property is refused before any
    /// field changes.
    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;

    /// A new button of pkParent for a layout label: "BACK", "SPACE" and
    /// "ENTER" get their symbol and code, the page labels ("ABC", "abc",
    /// "123", "SYM") a command that shows their page and hides pkParent;
    /// every other label types its first code unit.
    virtual CGUIButton* CreateKeyboardButton(const Zov_String& rkLabel, CGUICompositeObject* pkParent);
    /// A new button of pkParent with the caption, the keyboard's look and a
    /// key behaviour that types uiKeyCode into the focused object.
    virtual CGUIButton* CreateKeyboardButton(const Zov_String& kLabel, unsigned int uiKeyCode,
                                             CGUICompositeObject* pkParent);

    /// Loads the layout (DUMMY_RESOURCE: nothing; the same ID: nothing; a
    /// keyboard that has children but no layout yet only records the ID)
    /// and brings the buttons up to date.
    void SetLayout(const GeneralResource_t& eLayout);
    GeneralResource_t GetLayout() const { return m_eLayout; }

    /// Builds the buttons from the file of a general resource.
    void LoadLayout(const GeneralResource_t& eLayout);
    /// Builds the buttons from a layout file ("xml": the XML form, else the
    /// binary form); true when a layout of version 1 or 2 was built.
    bool LoadLayout(Zov_File* pkFile, const Zov_String& kFileExtension);
    /// Opens the file through the resource file handler and builds from it.
    bool LoadLayout(const Zov_String& rkLayoutFile);

    /// Builds one row of buttons in pkParent, side by side from vXOffset
    /// (fractions of the width), and returns the parent's child count before;
    /// builds nothing and returns 0 when an argument is missing or zero.
    unsigned int CreateKeyboardRow(CGUICompositeObject* pkParent, unsigned int uiTotalNOFRowsInKeyboard,
                                   unsigned int uiRowIndex, float vXOffset, unsigned int uiNOFButtons,
                                   const float* pvWidths, const Zov_String* pkLabels);

    /// Store, then bring the buttons up to date.
    void SetFont(const FontResource_t& eFont);
    FontResource_t GetFont() const { return m_eFont; }
    void SetColors(const unsigned int& uiStandard, const unsigned int& uiHighlighted, const unsigned int& uiGrayedOut,
                   const unsigned int& uiPressed);
    void SetColors(const GlobalProperty_t& eStandard, const GlobalProperty_t& eHighlighted,
                   const GlobalProperty_t& eGrayedOut, const GlobalProperty_t& ePressed);
    void GetColors(unsigned int& ruiStandard, unsigned int& ruiHighlighted, unsigned int& ruiGrayedOut,
                   unsigned int& ruiPressed) const;
    /// Stores the images without touching the buttons there are.
    void SetImages(const ImageResource_t& eNormal, const ImageResource_t& eHighlighted, const ImageResource_t& ePressed,
                   const ImageResource_t& eGrayedOut, const ImageResource_t& eFocused);
    void GetImages(ImageResource_t& reNormal, ImageResource_t& reHighlighted, ImageResource_t& rePressed,
                   ImageResource_t& reGrayedOut, ImageResource_t& reFocused) const;
    /// Gives every button of the four pages the keyboard's images and its
    /// label font and colours.
    void UpdateButtons();

    void SetTargetObject(const ObjectHandle_t& eTargetObject) { m_eTargetObject = eTargetObject; }
    ObjectHandle_t GetTargetObject() const { return m_eTargetObject; }
    /// Sends one key to the target object (by ID under the root, invisible
    /// objects included) or, without a target, to the focused object.
    void HandleKey(unsigned int uiKeyCode);

private:
    CGUIKeyboard(const CGUIKeyboard&);
    CGUIKeyboard& operator=(const CGUIKeyboard&);

    void Init();
    void ApplyColors(const ColorValue_t akColors[4]);
    /// The images, font and colours of the keyboard on one button.
    void ApplyLook(CGUIButton& rkButton) const;
    /// Reads the layout at the reader; false for an unknown version.
    bool BuildFromLayout(CGUIStreamReader& rkReader);
    void BuildVersion1(CGUIStreamReader& rkReader, CGUICompositeObject* const apkPages[4]);
    void BuildVersion2(CGUIStreamReader& rkReader, CGUICompositeObject* const apkPages[4]);

    ObjectHandle_t m_eTargetObject;
    GeneralResource_t m_eLayout;
    FontResource_t m_eFont;
    ImageResource_t m_eImageNormal;
    ImageResource_t m_eImageHighlighted;
    ImageResource_t m_eImagePressed;
    ImageResource_t m_eImageGrayedOut;
    ImageResource_t m_eImageFocused;
};

#endif // GUI_KEYBOARD_H
