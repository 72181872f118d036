#ifndef GUI_ONSCREEN_KEYBOARD_LAYOUT_H
#define GUI_ONSCREEN_KEYBOARD_LAYOUT_H

#include <memory>

#include "GUIRect.h"
#include "Zov_String.h"
#include "Zov_TArray.h"

class CGUIStreamReader;
class Zov_File;

/// One keyboard layout in memory: pages of lines of keys; a key has a type,
/// a label, a code, a width in units of its line and optionally sub-keys
/// (alternative characters offered after a long press).
///
/// The layout reads and writes itself through the current stream reader and
/// writer, without a stream file header. Version 2 is read and written;
/// version 1 (four fixed pages of character strings) is read. Reading
/// survives hostile files: counts are capped (MAX_COUNT, and never more
/// items than the bytes left can hold), lines without width are refused,
/// and a read that fails leaves the layout empty.
///
/// Key rectangles are relative to the keyboard's key area and are computed
/// by CalcKeyRects for a keyboard size. Everything is owned through its
/// parent: deleting a page deletes its lines, a line its keys, a key its
/// sub-keys.
class CGUIOnscreenKeyboardLayout
{
public:
    /// What a page holds (8 bits).
    enum KeyboardPageType_t : unsigned char
    {
        PT_UNKNOWN = 0,
        PT_LOWERCASE = 1,
        PT_UPPERCASE = 2,
        PT_NUMBERS = 3,
        PT_SYMBOLS = 4
    };

    /// What a key does (8 bits).
    enum KeyboardKeyType_t : unsigned char
    {
        KT_UNKNOWN = 0,
        KT_PRINTABLE_KEY = 1, ///< types its code
        KT_SPECIAL_KEY = 2,   ///< space, enter, backspace, cursor keys: a symbol, sent as a code
        KT_SEPARATOR = 3,     ///< a gap that types nothing
        KT_PAGE_UPPERCASE = 4,
        KT_PAGE_LOWERCASE = 5,
        KT_PAGE_NUMBERS = 6,
        KT_PAGE_SYMBOLS = 7
    };

    /// The version written; versions 1 and 2 are read.
    static constexpr int LAYOUT_VERSION = 2;
    /// The most pages a layout, lines a page, keys a line and sub-keys a key
    /// may have (a page's index has 8 bits).
    static constexpr unsigned int MAX_COUNT = 255;
    /// More sub-keys than this are shown in two rows.
    static constexpr unsigned int MAX_SUBKEYS_IN_ONE_ROW = 5;

    /// Labels of the version-1 special keys: the return symbol and the
    /// erase-to-the-left symbol.
    static const Zov_String ms_kEnterLabel;
    static const Zov_String ms_kBackspaceLabel;

    struct KeyboardSubChars_t;

    struct KeyboardKey_t
    {
        /// Takes ownership of pkSubChars (may be null).
        KeyboardKey_t(KeyboardKeyType_t eKeyType, const Zov_String& kLabel, unsigned int uiCode,
                      unsigned char ubKeyWidth, KeyboardSubChars_t* pkSubKeys);
        ~KeyboardKey_t();

        /// The number of sub-keys (0 without a list).
        unsigned int GetNumberOfSubKeys() const;
        /// Null when there is no such sub-key.
        KeyboardKey_t* GetSubKey(unsigned int uiIndex) const;

        KeyboardKeyType_t eType;
        Zov_String kString;      ///< the label; for printable keys also the text it stands for
        unsigned int uiKeyCode;  ///< the code sent to the target
        unsigned char ubWidth;   ///< width in units of its line
        CGUIRect kRect;          ///< main keys: in the key area; sub-keys: on screen, as last drawn
        KeyboardSubChars_t* pkSubChars; ///< owned; null without sub-keys

    private:
        KeyboardKey_t(const KeyboardKey_t&);
        KeyboardKey_t& operator=(const KeyboardKey_t&);
    };

    struct KeyboardSubChars_t
    {
        KeyboardSubChars_t() : uiNumRows(1) {}
        ~KeyboardSubChars_t();
        /// Takes ownership; the row count follows the number of sub-keys.
        void AddKey(KeyboardKey_t* pkKey);

        unsigned int uiNumRows; ///< 1, or 2 with more than five sub-keys
        Zov_TArray<KeyboardKey_t*> pkKeys;

    private:
        KeyboardSubChars_t(const KeyboardSubChars_t&);
        KeyboardSubChars_t& operator=(const KeyboardSubChars_t&);
    };

    struct KeyboardLine_t
    {
        KeyboardLine_t() : uiTotalWidth(1) {}
        ~KeyboardLine_t();
        /// Takes ownership; uiTotalWidth becomes the sum of the widths in 8 bits.
        void AddKey(KeyboardKey_t* pkKey);
        /// Null when there is no such key.
        KeyboardKey_t* GetKey(unsigned int uiIndex) const;
        /// The sum of the key widths (not wrapped).
        unsigned int GetWidthSum() const;

        /// The key widths added up in 8 bits, as stored files know it; the
        /// rectangles are computed from GetWidthSum.
        unsigned int uiTotalWidth;
        CGUIRect kRect;
        Zov_TArray<KeyboardKey_t*> pkKeys;

    private:
        KeyboardLine_t(const KeyboardLine_t&);
        KeyboardLine_t& operator=(const KeyboardLine_t&);
    };

    struct KeyboardPage_t
    {
        explicit KeyboardPage_t(KeyboardPageType_t ePageType = PT_UNKNOWN) : eType(ePageType), ubIndex(0) {}
        ~KeyboardPage_t();
        /// Takes ownership.
        void AddLine(KeyboardLine_t* pkLine);
        /// Null when there is no such line.
        KeyboardLine_t* GetLine(unsigned int uiIndex) const;

        KeyboardPageType_t eType;
        unsigned char ubIndex; ///< position in the page list, set by CalcKeyRects
        Zov_TArray<KeyboardLine_t*> pkLines;

    private:
        KeyboardPage_t(const KeyboardPage_t&);
        KeyboardPage_t& operator=(const KeyboardPage_t&);
    };

    CGUIOnscreenKeyboardLayout();
    virtual ~CGUIOnscreenKeyboardLayout();

    /// Clear, then one layout from the current stream reader. Version 0 logs
    /// an error and leaves the layout empty; a version above 2, a count over
    /// its cap or the bytes left, a line without width and every error of the
    /// reader throw (CGUIStreamingException or another of the CGUIException
    /// family) and leave the layout empty.
    virtual void ReadFromStream();
    /// The layout in version 2 to the current stream writer (the flag is
    /// not used: the layout has no class ID).
    virtual void WriteToStream(bool bWriteClassID);

    /// Deletes every page.
    void Clear();

    /// Page indices and the rectangles of every line and main key. A
    /// non-zero width or height replaces the stored one; zero keeps it.
    void CalcKeyRects(const float& vWidth, const float& vHeight);
    float GetWidth() const { return m_vWidth; }
    float GetHeight() const { return m_vHeight; }

    unsigned int GetNumberOfPages() const { return m_pkPages.GetQuantity(); }
    /// Null when the index is not below the page count.
    KeyboardPage_t* GetPage(const unsigned int& uiIndex) const;
    /// The index of the first page of the type; false (ubIndex unchanged)
    /// when there is none.
    bool FindPage(const KeyboardPageType_t& eType, unsigned char& ubIndex) const;
    /// Appends a page and takes ownership; a page beyond MAX_COUNT is
    /// deleted and false returned.
    bool AddPage(KeyboardPage_t* pkPage);

    /// The key a version-1 file's "Char" stands for (width 1, no sub-keys).
    static KeyboardKey_t* KeyFromVersion1Char(const Zov_String& kChar);

private:
    CGUIOnscreenKeyboardLayout(const CGUIOnscreenKeyboardLayout&);
    CGUIOnscreenKeyboardLayout& operator=(const CGUIOnscreenKeyboardLayout&);

    void ReadVersion1(CGUIStreamReader& rkReader);
    void ReadVersion2(CGUIStreamReader& rkReader);
    KeyboardKey_t* ReadKey(CGUIStreamReader& rkReader);

    Zov_TArray<KeyboardPage_t*> m_pkPages;
    float m_vWidth;
    float m_vHeight;
};

/// The stream reader with which a keyboard reads a layout file, for one
/// scope: the XML reader for the extension "xml", the binary reader for any
/// other; it becomes the current reader and is bound to the file (when
/// there is one). At the end of the scope the reader lets go of the file,
/// the file goes back to the resource file handler (a file the handler did
/// not open is left to its owner) and the reader is deleted.
class CGUIKeyboardLayoutReading
{
public:
    CGUIKeyboardLayoutReading(Zov_File* pkFile, const Zov_String& kFileExtension);
    ~CGUIKeyboardLayoutReading();

private:
    CGUIKeyboardLayoutReading(const CGUIKeyboardLayoutReading&);
    CGUIKeyboardLayoutReading& operator=(const CGUIKeyboardLayoutReading&);

    std::unique_ptr<CGUIStreamReader> m_pkReader;
    Zov_File* m_pkFile;
};

#endif // GUI_ONSCREEN_KEYBOARD_LAYOUT_H
