#ifndef GUI_PROPERTIES_H
#define GUI_PROPERTIES_H

#include "GUIStreamingTypes.h"
#include "GUIValue.h"
#include "Zov_String.h"
#include "Zov_TArray.h"

class CGUIObserver;
class CGUISubject;

/// The framework's standard properties: name, ID, default (as text) and
/// type. The application's generated properties follow from ID 1 on.
#define PROPERTY_TABLE(ENTRY)                                                          \
    ENTRY(GUI_PROP_DEFAULT_LINE_WIDTH, -18, "3", ZOV_INT)                              \
    ENTRY(GUI_PROP_DEFAULT_TEXT_ALIGNMENT, -17, "0", ZOV_INT)                          \
    ENTRY(GUI_PROP_DEFAULT_TEXT_COLOR, -16, "0xFF444444", ZOV_HEX)                     \
    ENTRY(GUI_PROP_DEFAULT_PRESSED_TEXT_COLOR, -15, "0xFF646464", ZOV_HEX)             \
    ENTRY(GUI_PROP_DEFAULT_HIGHLIGHT_TEXT_COLOR, -14, "0xFF7D7D7D", ZOV_HEX)           \
    ENTRY(GUI_PROP_DEFAULT_COLOR, -13, "0xFFADADAD", ZOV_HEX)                          \
    ENTRY(GUI_PROP_DEFAULT_PRESSED_COLOR, -12, "0xFF3D3D3D", ZOV_HEX)                  \
    ENTRY(GUI_PROP_DEFAULT_HIGHLIGHT_COLOR, -11, "0xFFDFDFDF", ZOV_HEX)                \
    ENTRY(GUI_PROP_DEFAULT_FOREGROUND_COLOR, -10, "0xFFFFFFFF", ZOV_HEX)               \
    ENTRY(GUI_PROP_DEFAULT_BACKGROUND_COLOR, -9, "0xFF000000", ZOV_HEX)                \
    ENTRY(GUI_PROP_DEFAULT_FONT, -8, "-1", ZOV_INT)                                    \
    ENTRY(GUI_PROP_DEFAULT_FONT_SIZE, -7, "13.0", ZOV_FLOAT)                           \
    ENTRY(GUI_PROP_DEFAULT_FONT_SPACING, -6, "0.0", ZOV_FLOAT)                         \
    ENTRY(GUI_PROP_DEFAULT_BG_LIGHT_COLOR, -5, "0xFF999999", ZOV_HEX)                  \
    ENTRY(GUI_PROP_DEFAULT_BG_DARK_COLOR, -4, "0xFF777777", ZOV_HEX)                   \
    ENTRY(GUI_PROP_SLIDER_KNOB_SIZE, -3, "16", ZOV_INT)                                \
    ENTRY(GUI_PROP_LISTBOX_DRAGGED_FRAME_COLOR, -2, "0x80A6B6DF", ZOV_HEX)             \
    ENTRY(GUI_PROP_USE_STANDARD_IMAGES, -1, "true", ZOV_BOOL)                          \
    ENTRY(DUMMY_PROPERTY, 0, "0", ZOV_INT)

#define GUI_PROPERTY_ENUMERATOR(NAME, ID, DEFAULT, TYPE) NAME = ID,

/// IDs of the global properties: the standard ones negative, the dummy 0,
/// the application's from 1 (its IDs are plain numbers cast to this type).
/// The table index of an ID is ID + 18.
enum GlobalProperty_t : int
{
    GUI_PROP_START_TAG = -19,
    PROPERTY_TABLE(GUI_PROPERTY_ENUMERATOR)
    ONDRIVEL_INTERNAL_GUI_PROP = 0x7FFFFFFF
};

#undef GUI_PROPERTY_ENUMERATOR

/// Table index of an ID and back.
/// Computed unsigned, so IDs below -18 land far beyond any table.
#define MAP_PROPID_TO_ARRAY(ID) (static_cast<unsigned int>(static_cast<int>(ID)) + 18u)
#define UNMAP_PROPENTRY_TO_ARRAY(INDEX) (static_cast<GlobalProperty_t>(static_cast<int>((INDEX) - 18u)))

/// Number of static property slots (18 standard, the dummy and the
/// application's properties). The application supplies it with its
/// generated IDs; the framework's default covers the standard slots and the
/// dummy.
extern const unsigned int cuiNOFGlobalProperties;

/// One slot of the property table. A slot without subject is free.
struct GUI_GlobalProperties_t
{
    CGUIValue kPropertyValue;
    CGUISubject* pkPropertySubject; ///< owned; told of every change
};

/// Global properties by GlobalProperty_t: typed values shared by the whole
/// GUI, each with a subject whose observers are told of every change.
///
/// A service of the component manager, created by its first request
/// (CreateInstance) and deleted through DeleteInstance. GUI thread only.
///
/// Every slot lives in its own allocation, so a reference returned by
/// GetGlobalProperty stays valid while dynamic properties are added and the
/// table grows; it ends with the slot's removal or the service's end.
class CGUIProperties
{
public:
    /// The file version the properties file is written with and must have.
    static constexpr int PROPERTIES_FILE_VERSION = 2;

    /// One row of a property table: ID, default as text, type.
    struct PropertyTableEntry_t
    {
        GlobalProperty_t eID;
        const char* pcDefault;
        CGUIValue::GUIValue_t eType;
    };

    /// Creates the service and installs it unless the component manager holds one.
    static void CreateInstance();
    /// Has the component manager delete the service.
    static void DeleteInstance();

    CGUIProperties();
    virtual ~CGUIProperties();

    /// Creates the static slots (integer 0, each with a subject) unless a
    /// table exists.
    void Init();
    /// Deletes every slot and its subject; the table has no slots afterwards.
    void DeInit();

    unsigned int GetNOFProperties() const { return m_uiGUIPropertyTableSize; }

    /// Stores the value and notifies the slot's observers, changed or not.
    void SetGlobalProperty(GlobalProperty_t eID, const CGUIValue& kValue);
    /// Stores a copy of the value converted to eType.
    void SetGlobalProperty(GlobalProperty_t eID, const CGUIValue& kValue, const CGUIValue::GUIValue_t& eType);
    void SetGlobalIntegerProperty(GlobalProperty_t eID, int iValue);
    void SetGlobalFloatProperty(GlobalProperty_t eID, float vValue);
    void SetGlobalTextProperty(GlobalProperty_t eID, const Zov_String& kValue);
    void SetGlobalBoolProperty(GlobalProperty_t eID, bool bValue);
    void SetGlobalColorProperty(GlobalProperty_t eID, unsigned int uiColor);

    /// The slot's value; an invalid ID is logged and throws CGUIException.
    CGUIValue& GetGlobalProperty(GlobalProperty_t eID);
    int GetGlobalIntegerProperty(GlobalProperty_t eID);
    unsigned int GetGlobalColorProperty(GlobalProperty_t eID);
    float GetGlobalFloatProperty(GlobalProperty_t eID);
    bool GetGlobalBoolProperty(GlobalProperty_t eID);
    Zov_String GetGlobalTextProperty(GlobalProperty_t eID);

    void AddObserver(GlobalProperty_t eID, CGUIObserver* pkObserver);
    void RemoveObserver(GlobalProperty_t eID, CGUIObserver* pkObserver);

    /// A new property holding the value: the first free dynamic slot, or the
    /// first of 10 new slots.
    GlobalProperty_t AddDynamicProperty(const CGUIValue& kValue);
    /// Frees a dynamic slot (its observers lose their subject). Static slots
    /// are refused like invalid IDs: they belong to the application's IDs.
    void RemoveDynamicProperty(GlobalProperty_t eID);

    /// Applies a table: the three-argument SetGlobalProperty once per row.
    void ApplyPropertyTable(const PropertyTableEntry_t* pkTable, unsigned int uiCount);
    /// Applies the framework's standard table (PROPERTY_TABLE).
    void ApplyStandardProperties();
    /// The framework's standard table, IDs -18 to 0 in order.
    static const PropertyTableEntry_t* GetStandardPropertyTable(unsigned int& ruiCount);

    /// Reads a properties file through the active stream reader; failures
    /// are logged, never thrown.
    void ReadGlobalPropertiesFromFile(const Zov_String& rkPath);
    /// Writes the static properties through the active stream writer. An
    /// exception while writing reaches the caller, with the file deleted and
    /// the writer detached.
    void WriteGlobalPropertiesToFile(const Zov_String& kPath) const;
    /// The name given to the last successful read.
    Zov_String GetPropertyFilename() const { return m_kPropertyFilename; }

private:
    CGUIProperties(const CGUIProperties&);
    CGUIProperties& operator=(const CGUIProperties&);

    /// Whether the ID names a slot (ID + 18 below the table size, unsigned).
    bool IsValidID(GlobalProperty_t eID) const;
    void LogInvalidID(const char* pcOperation, GlobalProperty_t eID) const;
    /// The slot's subject (null for a free slot); an invalid ID is logged
    /// with the operation's name and yields null.
    CGUISubject* SubjectOf(const char* pcOperation, GlobalProperty_t eID) const;
    void ReadPropertiesBody();

    /// One allocation per slot: growing the table moves pointers only.
    Zov_TArray<GUI_GlobalProperties_t*> m_pkGUIPropertyTable;
    unsigned int m_uiGUIPropertyTableSize;
    Zov_String m_kPropertyFilename;
};

#endif // GUI_PROPERTIES_H
