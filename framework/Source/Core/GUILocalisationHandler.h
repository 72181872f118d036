#ifndef GUI_LOCALISATION_HANDLER_H
#define GUI_LOCALISATION_HANDLER_H

#include "GUIStreamingTypes.h"
#include "GUISubject.h"
#include "Zov_String.h"
#include "Zov_TArray.h"

/// IDs of the texts: the dummy text 0, the application's texts from 1 (its
/// IDs are plain numbers cast to this type). The table index is the ID.
enum TextResource_t : int
{
    TEXT_START_TAG = -1,
    DUMMY_TEXT = 0
};

/// Number of text slots, the dummy included. The application supplies it
/// with its generated IDs; the framework's default is the dummy alone.
extern const unsigned int cuiNOFTextResources;

/// The texts of one language by text ID, read from a language file: UTF-8
/// with an optional byte-order mark, one text per line, the first line the
/// text of ID 1; a backslash and "n" inside a line is a line break. A text
/// may hold placeholders "{n}" that the n-th fragment of its fragment array
/// replaces when the text is fetched.
///
/// A language file is read completely before any text changes: a load that
/// fails leaves every text as it was. GUI thread only.
class CGUILocalisationTable
{
public:
    enum LineEndType_t : unsigned char
    {
        LINE_END_NONE = 0,
        LINE_END_CR = 1,  ///< a one-byte line end (a line feed)
        LINE_END_CRLF = 2 ///< carriage return and line feed
    };

    /// cuiNOFTextResources slots, the dummy text in slot 0, null elsewhere.
    CGUILocalisationTable();
    ~CGUILocalisationTable();

    /// Reads a language file into the table (growing it by 10 slots at a
    /// time as needed); slots beyond the file's last line keep their texts.
    /// Failures are logged and thrown as CGUIException.
    void LoadLocalisationFile(const Zov_String& kPath);
    /// Writes the texts of IDs 1 and up as a language file (byte-order mark,
    /// CR LF line ends, line breaks escaped); false when it cannot be written.
    bool WriteLocalisationFile(const Zov_String& kPath) const;

    /// Null for an invalid ID; the formatted text for an ID with fragments;
    /// else the stored text (null when none). Owned by the table.
    const Zov_String* GetText(const TextResource_t& eID) const;
    /// Replaces the text of a valid ID (escaped line breaks become line
    /// feeds); an invalid ID is logged and throws CGUIException.
    void SetText(TextResource_t eID, const Zov_String& kText);

    /// A new text in the first empty slot beyond the application's, or in
    /// the first of 10 new slots.
    TextResource_t AddDynamicText(const Zov_String& kText);
    /// Frees a text made by AddDynamicText; false for other IDs.
    bool FreeDynamicText(const TextResource_t& eID);

    /// Gives a text that has one uiNOFFragments empty fragments (replacing
    /// earlier ones); false for an invalid ID or one without text.
    bool RegisterTextFragments(const TextResource_t& eID, const unsigned int& uiNOFFragments);
    /// Drops the fragments and the formatted copy of the ID.
    void UnregisterTextFragments(const TextResource_t& eID);
    /// Sets fragment uiIndex (placeholder "{uiIndex + 1}"); false when the ID
    /// has no such fragment.
    bool SetTextFragment(const TextResource_t& eID, const unsigned int& uiIndex, const Zov_String& kFragment);

    /// Resizes the table; texts, fragments and copies of dropped slots are
    /// deleted, new slots are null. True.
    bool SetNOFLocalisationTexts(unsigned int uiNOFTexts);
    unsigned int GetNOFLocalisationTexts() const { return m_apLocalisationText.GetQuantity(); }
    unsigned int GetNOFReadTextResources() const { return m_uiNOFReadTexts; }

    bool IsValidID(const TextResource_t& eID) const
    {
        return static_cast<int>(eID) >= 0 && static_cast<unsigned int>(eID) < m_apLocalisationText.GetQuantity();
    }
    const Zov_String* GetDummyText() const { return &ms_kDummyTextStr; }

private:
    friend class CGUILocalisationHandler;
    CGUILocalisationTable(const CGUILocalisationTable&);
    CGUILocalisationTable& operator=(const CGUILocalisationTable&);

    /// Empties the table: no slots remain.
    void DeleteLocalisationTable();
    /// LINE_END_NONE unless *pubData is a line feed; then the line end's
    /// bytes (a carriage return just before it, within the data from
    /// pubStart on, belongs to it) become 0.
    LineEndType_t HandleEOL(unsigned char* pubData, const unsigned char* pubStart) const;
    /// Scans at most uiLength bytes up to the first line end; sets kText to
    /// the UTF-8 text before it and returns the bytes up to and including
    /// the line end. Without a line end: uiLength, kText unchanged.
    unsigned int ReadLine(unsigned char* pubData, unsigned int uiLength, Zov_String& kText);
    /// Every backslash-n pair becomes a line feed; nothing for null.
    void HandleLineBreak(Zov_String* pkText) const;
    /// A new copy of the text with its placeholders replaced.
    Zov_String* FormatText(const unsigned int& uiIndex) const;
    void DeleteTextFragments(const unsigned int& uiIndex);

    Zov_TArray<Zov_String*> m_apLocalisationText;
    Zov_TArray<Zov_TArray<Zov_String*>*> m_apTextFragments;
    /// Mutable: GetText keeps the last formatted form of a text with fragments.
    mutable Zov_TArray<Zov_String*> m_apLocalCopies;
    unsigned int m_uiNOFReadTexts;
    static const Zov_String ms_kDummyTextStr;
};

/// The current language's texts by text ID; tells its observers when the
/// language changes.
///
/// A service of the component manager, created by its first request
/// (CreateInstance) and deleted through DeleteInstance.
class CGUILocalisationHandler : public CGUISubject
{
public:
    /// Creates the service unless the component manager holds one; the new
    /// object registers itself.
    static void CreateInstance();
    /// Has the component manager delete the service.
    static void DeleteInstance();

    /// Registers itself with the component manager.
    CGUILocalisationHandler();
    /// Unregisters itself when the component manager still holds it.
    virtual ~CGUILocalisationHandler();

    /// Deletes the table.
    void DeInit();

    /// Loads a language file (".lng" is appended to a name without any
    /// "."), then notifies the observers. A failure is logged by the table
    /// and leaves texts, file name and observers alone; nothing is thrown.
    void LoadLocalisationFile(const Zov_String& kPath);
    /// Writes the current texts as a language file; false on failure.
    bool WriteLocalisationFile(const Zov_String& kPath) const;
    /// The name the last loaded file was given by the caller.
    const Zov_String& GetLocalisationFilename() const { return m_kLocalisationFilename; }

    /// The text of the ID; the empty dummy text when there is none. Never null.
    const Zov_String* GetText(const TextResource_t& eID) const;
    bool IsValidID(const TextResource_t& eID) const;

    /// Replaces a text; with bNotify the observers are told. An invalid ID
    /// is logged and throws CGUIException.
    void SetText(TextResource_t eID, const Zov_String& kText, bool bNotify);
    TextResource_t AddDynamicText(const Zov_String& kText);
    bool FreeDynamicText(const TextResource_t& eID);
    bool RegisterTextFragments(const TextResource_t& eID, const unsigned int& uiNOFFragments);
    void UnregisterTextFragments(const TextResource_t& eID);
    /// Sets a fragment; with bNotify the observers are told.
    bool SetTextFragment(const TextResource_t& eID, const unsigned int& uiIndex, const Zov_String& kFragment,
                         const bool& bNotify);
    bool SetNOFLocalisationTexts(unsigned int uiNOFTexts);
    unsigned int GetNOFLocalisationTexts() const;

private:
    CGUILocalisationHandler(const CGUILocalisationHandler&);
    CGUILocalisationHandler& operator=(const CGUILocalisationHandler&);

    /// Creates the table unless one exists.
    void Init();

    CGUILocalisationTable* m_pkLocalisationTable;
    Zov_String m_kLocalisationFilename;
};

#endif // GUI_LOCALISATION_HANDLER_H
