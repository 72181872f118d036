// Global properties: the standard defaults, invalid IDs with their trace
// lines, notification, dynamic properties (IDs, reuse, stable references),
// and the properties file written, read back and refused when hostile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BinaryStreamBuilder.h"
#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIProperties.h"
#include "GUIStreamReaderBinary.h"
#include "GUIStreamReaderXML.h"
#include "GUIStreamWriterXML.h"
#include "GUISubject.h"
#include "ResourceTestWrappers.h"
#include "TraceCapture.h"
#include "ZovStringText.h"

namespace
{

using TestSupport::CResourceTestScope;
using TestSupport::CTraceCapture;
using TestSupport::FromUTF8;
using TestSupport::ToStd;

// Casts a plain number to the property ID type, so tests can name slots by number, including
// values outside the valid range such as -19, 21 or 0x7FFFFFFF.
GlobalProperty_t PropertiesProp(int i)
{
    return static_cast<GlobalProperty_t>(i);
}

// Copies the characters one per byte, with no terminator, into the byte vector form the in-memory
// file map holds; an empty string gives an empty file.
std::vector<unsigned char> PropertiesBytes(const std::string& kText)
{
    return std::vector<unsigned char>(kText.begin(), kText.end());
}

/// Counts the plain notifications it receives.
class CCountingObserver : public CGUIObserver
{
public:
    using CGUIObserver::OnNotification;
    // The using declaration keeps the base class's other OnNotification overloads visible, which
    // this override alone would hide; only calls to this parameterless form are counted.
    void OnNotification() override { ++m_uiCount; }
    // Starts at zero for each observer, so a count read after a test step is the number of
    // notifications since construction.
    unsigned int m_uiCount = 0;
};

/// A properties file of the XML form: version, first ID, count and one
/// integer block per value.
std::string PropertiesXml(int iVersion, int iFirst, int iCount, const std::vector<int>& kValues, bool bClose = true)
{
    // The count is written as given, independently of kValues.size(), so a test can claim more or
    // fewer blocks than follow; for example PropertiesXml(2, 20, 1, {5}) yields a version-2 file
    // whose one block gives property 20 the integer 5.
    std::string kText = "<Properties>\n<FileVersion>" + std::to_string(iVersion) + "</FileVersion>\n<IDofFirstProp>" +
                        std::to_string(iFirst) + "</IDofFirstProp>\n<PropertyCount>" + std::to_string(iCount) +
                        "</PropertyCount>\n";
    for (int iValue : kValues)
    {
        kText += "<GlobalProp>\n<ClassVersion>2</ClassVersion>\n<PropertyType>0</PropertyType>\n<PropertyValue>" +
                 std::to_string(iValue) + "</PropertyValue>\n<Comment>c</Comment>\n</GlobalProp>\n";
    }
    // With bClose false the closing Properties tag is left out, which the tests use to make a file
    // that ends early.
    return bClose ? kText + "</Properties>\n" : kText;
}

class PropertiesTest : public ::testing::Test
{
protected:
    // Each test begins and ends by deleting the manager's properties, so the next Props() call
    // works on a new service and no values, dynamic slots or observers carry over between tests.
    PropertiesTest()
    {
        CGUIComponentManager::GetInstance().DeleteProperties();
    }
    ~PropertiesTest() override { CGUIComponentManager::GetInstance().DeleteProperties(); }

    // Every access goes through the component manager's singleton, so after DeleteProperties a
    // later call reaches the newly made service.
    CGUIProperties& Props() { return CGUIComponentManager::GetInstance().GetProperties(); }
    // The in-memory file system's map from file name to contents; tests plant input files here and
    // read written files back from it.
    std::map<std::string, std::vector<unsigned char>>& Files() { return m_kScope.Files().m_kFiles; }
    // Number of handles the manager's resource file handler has not yet closed; reads and writes
    // that finish or fail are expected to bring this back to zero.
    unsigned int OpenFiles() { return CGUIComponentManager::GetInstance().GetResourceFileHandler().GetOpenFileCount(); }

    // Collects the trace lines written during the test; Contains is used with parts of lines, so
    // an expected text may be given without its severity prefix.
    CTraceCapture m_kTrace;
    CResourceTestScope<> m_kScope;
    // The reader and writer live for the whole test so that each test can check afterwards that
    // neither still holds a streaming file.
    CGUIStreamReaderXML m_kReader;
    CGUIStreamWriterXML m_kWriter;
};

TEST_F(PropertiesTest, StandardTableGivesTheEighteenDefaults)
{
    // 39 slots cover IDs -18 to 20: eighteen negative IDs, zero and twenty positive ones. Before
    // ApplyStandardProperties each of them is an integer 0.
    EXPECT_EQ(39u, Props().GetNOFProperties());
    for (int iID = -18; iID <= 20; ++iID)
    {
        EXPECT_EQ(CGUIValue::ZOV_INT, Props().GetGlobalProperty(PropertiesProp(iID)).GetType()) << iID;
        EXPECT_EQ(0, Props().GetGlobalIntegerProperty(PropertiesProp(iID))) << iID;
    }

    Props().ApplyStandardProperties();
    struct Expected_t
    {
        GlobalProperty_t eID;
        CGUIValue::GUIValue_t eType;
        unsigned int uiNumber; // integers and colours
        float vNumber;         // floats
    };
    // Nineteen rows: the eighteen standard IDs, which the two asserts below pin to -18 up to -1,
    // followed by DUMMY_PROPERTY.
    const Expected_t akExpected[] = {
        {GUI_PROP_DEFAULT_LINE_WIDTH, CGUIValue::ZOV_INT, 3, 0},
        {GUI_PROP_DEFAULT_TEXT_ALIGNMENT, CGUIValue::ZOV_INT, 0, 0},
        {GUI_PROP_DEFAULT_TEXT_COLOR, CGUIValue::ZOV_HEX, 0xFF444444u, 0},
        {GUI_PROP_DEFAULT_PRESSED_TEXT_COLOR, CGUIValue::ZOV_HEX, 0xFF646464u, 0},
        {GUI_PROP_DEFAULT_HIGHLIGHT_TEXT_COLOR, CGUIValue::ZOV_HEX, 0xFF7D7D7Du, 0},
        {GUI_PROP_DEFAULT_COLOR, CGUIValue::ZOV_HEX, 0xFFADADADu, 0},
        {GUI_PROP_DEFAULT_PRESSED_COLOR, CGUIValue::ZOV_HEX, 0xFF3D3D3Du, 0},
        {GUI_PROP_DEFAULT_HIGHLIGHT_COLOR, CGUIValue::ZOV_HEX, 0xFFDFDFDFu, 0},
        {GUI_PROP_DEFAULT_FOREGROUND_COLOR, CGUIValue::ZOV_HEX, 0xFFFFFFFFu, 0},
        {GUI_PROP_DEFAULT_BACKGROUND_COLOR, CGUIValue::ZOV_HEX, 0xFF000000u, 0},
        {GUI_PROP_DEFAULT_FONT, CGUIValue::ZOV_INT, 0xFFFFFFFFu, 0},
        {GUI_PROP_DEFAULT_FONT_SIZE, CGUIValue::ZOV_FLOAT, 0, 13.0f},
        {GUI_PROP_DEFAULT_FONT_SPACING, CGUIValue::ZOV_FLOAT, 0, 0.0f},
        {GUI_PROP_DEFAULT_BG_LIGHT_COLOR, CGUIValue::ZOV_HEX, 0xFF999999u, 0},
        {GUI_PROP_DEFAULT_BG_DARK_COLOR, CGUIValue::ZOV_HEX, 0xFF777777u, 0},
        {GUI_PROP_SLIDER_KNOB_SIZE, CGUIValue::ZOV_INT, 16, 0},
        {GUI_PROP_LISTBOX_DRAGGED_FRAME_COLOR, CGUIValue::ZOV_HEX, 0x80A6B6DFu, 0},
        {GUI_PROP_USE_STANDARD_IMAGES, CGUIValue::ZOV_BOOL, 1, 0},
        {DUMMY_PROPERTY, CGUIValue::ZOV_INT, 0, 0},
    };
    // Pins the first and last standard IDs, so the eighteen standard rows map onto slots 0 to 17
    // of the table.
    ASSERT_EQ(-18, static_cast<int>(GUI_PROP_DEFAULT_LINE_WIDTH));
    ASSERT_EQ(-1, static_cast<int>(GUI_PROP_USE_STANDARD_IMAGES));
    for (const Expected_t& rkRow : akExpected)
    {
        const CGUIValue& rkValue = Props().GetGlobalProperty(rkRow.eID);
        EXPECT_EQ(rkRow.eType, rkValue.GetType()) << rkRow.eID;
        // Floats are compared through the float getter; every other type is read through the
        // colour getter as an unsigned number, so the boolean row compares as 1 and the font's
        // 0xFFFFFFFF is checked again below as the integer -1.
        if (rkRow.eType == CGUIValue::ZOV_FLOAT)
        {
            EXPECT_FLOAT_EQ(rkRow.vNumber, Props().GetGlobalFloatProperty(rkRow.eID)) << rkRow.eID;
        }
        else
        {
            EXPECT_EQ(rkRow.uiNumber, Props().GetGlobalColorProperty(rkRow.eID)) << rkRow.eID;
        }
    }
    EXPECT_EQ(-1, Props().GetGlobalIntegerProperty(GUI_PROP_DEFAULT_FONT));
    EXPECT_TRUE(Props().GetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES));
}

TEST_F(PropertiesTest, InvalidIDsAreLoggedAndChangeNothing)
{
    // -18 is the lowest valid ID, and a valid set writes no trace line at all.
    Props().SetGlobalIntegerProperty(PropertiesProp(-18), 7);
    EXPECT_EQ(7, Props().GetGlobalIntegerProperty(PropertiesProp(-18))) << "-18 is slot 0";
    EXPECT_TRUE(m_kTrace.m_kLines.empty());

    // -19 and 21 are the first IDs just outside either end of the range; each set is refused with
    // a trace line naming its ID.
    Props().SetGlobalIntegerProperty(PropertiesProp(-19), 1);
    Props().SetGlobalIntegerProperty(PropertiesProp(21), 1);
    EXPECT_TRUE(m_kTrace.Contains("ERROR: CGUIProperties::SetGlobalProperty: Invalid property ID -19.\n"));
    EXPECT_TRUE(m_kTrace.Contains("ERROR: CGUIProperties::SetGlobalProperty: Invalid property ID 21.\n"));
    // Neither refused set added a slot or spilled into the neighbouring valid slot 20.
    EXPECT_EQ(39u, Props().GetNOFProperties());
    EXPECT_EQ(0, Props().GetGlobalIntegerProperty(PropertiesProp(20)));

    // Unlike the setters, a getter given an invalid ID logs and then throws CGUIException.
    EXPECT_THROW(Props().GetGlobalIntegerProperty(PropertiesProp(-19)), CGUIException);
    EXPECT_TRUE(m_kTrace.Contains("ERROR: CGUIProperties::GetGlobalProperty: Invalid property ID -19.\n"));
    // The largest int appears in decimal in the trace line.
    EXPECT_THROW(Props().GetGlobalTextProperty(PropertiesProp(0x7FFFFFFF)), CGUIException);
    EXPECT_TRUE(m_kTrace.Contains("CGUIProperties::GetGlobalProperty: Invalid property ID 2147483647.\n"));

    CCountingObserver kObserver;
    // 39 is the slot count, one past the highest ID 20, and -100 lies far below the range; both
    // calls are refused, so the observer ends up attached to no subject.
    Props().AddObserver(PropertiesProp(39), &kObserver);
    Props().RemoveObserver(PropertiesProp(-100), &kObserver);
    EXPECT_TRUE(m_kTrace.Contains("ERROR: CGUIProperties::AddObserver: Invalid property ID 39.\n"));
    EXPECT_TRUE(m_kTrace.Contains("ERROR: CGUIProperties::RemoveObserver: Invalid property ID -100.\n"));
    EXPECT_EQ(0u, kObserver.GetSubjectList().GetQuantity());
}

TEST_F(PropertiesTest, EverySetNotifiesAndTypedSettersKeepTheirTypes)
{
    CCountingObserver kObserver;
    Props().AddObserver(GUI_PROP_DEFAULT_COLOR, &kObserver);
    // Setting the same colour twice gives two notifications: a set notifies even when the value
    // does not change.
    Props().SetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR, 0x80112233u);
    Props().SetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR, 0x80112233u);
    EXPECT_EQ(2u, kObserver.m_uiCount) << "an unchanged value notifies as well";
    // The colour setter stores its value with the hex type.
    EXPECT_EQ(CGUIValue::ZOV_HEX, Props().GetGlobalProperty(GUI_PROP_DEFAULT_COLOR).GetType());
    EXPECT_EQ(0x80112233u, Props().GetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR));

    // UTF-8 text with non-ASCII letters round-trips through the text setter and getter unchanged.
    Props().SetGlobalTextProperty(PropertiesProp(1), FromUTF8("Grüße"));
    EXPECT_EQ(CGUIValue::ZOV_STRING, Props().GetGlobalProperty(PropertiesProp(1)).GetType());
    EXPECT_EQ("Grüße", ToStd(Props().GetGlobalTextProperty(PropertiesProp(1))));
    Props().SetGlobalFloatProperty(PropertiesProp(2), 2.5f);
    EXPECT_FLOAT_EQ(2.5f, Props().GetGlobalFloatProperty(PropertiesProp(2)));
    Props().SetGlobalBoolProperty(PropertiesProp(3), true);
    EXPECT_EQ(CGUIValue::ZOV_BOOL, Props().GetGlobalProperty(PropertiesProp(3)).GetType());
    // The three-argument form converts the given string value to the requested type before storing
    // it; the stored result reads back as the integer 16.
    Props().SetGlobalProperty(PropertiesProp(4), CGUIValue(FromUTF8("16"), CGUIValue::ZOV_STRING), CGUIValue::ZOV_HEX);
    EXPECT_EQ(16, Props().GetGlobalIntegerProperty(PropertiesProp(4))) << "the three-argument form converts";

    // After RemoveObserver the next set no longer reaches the observer, so the count stays at the
    // two sets above.
    Props().RemoveObserver(GUI_PROP_DEFAULT_COLOR, &kObserver);
    Props().SetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR, 0);
    EXPECT_EQ(2u, kObserver.m_uiCount);
}

TEST_F(PropertiesTest, DynamicPropertiesGrowByTenAndReuseFreedSlots)
{
    // References to a static slot here and to a dynamic slot below are taken before the table
    // grows; the end of the test writes through them.
    Props().SetGlobalIntegerProperty(PropertiesProp(-18), 5);
    CGUIValue& rkStatic = Props().GetGlobalProperty(PropertiesProp(-18));

    // The first dynamic ID is 21, just past the static IDs, and the table grows from 39 to 49
    // slots, giving IDs up to 30.
    EXPECT_EQ(PropertiesProp(21), Props().AddDynamicProperty(CGUIValue(11)));
    EXPECT_EQ(49u, Props().GetNOFProperties());
    // The second dynamic property fits into the ten slots already added, so no further growth
    // happens.
    EXPECT_EQ(PropertiesProp(22), Props().AddDynamicProperty(CGUIValue(12)));
    EXPECT_EQ(49u, Props().GetNOFProperties());
    CGUIValue& rkDynamic = Props().GetGlobalProperty(PropertiesProp(22));

    CCountingObserver kObserver;
    // Removing a dynamic property also detaches the observers of its slot.
    Props().AddObserver(PropertiesProp(21), &kObserver);
    Props().RemoveDynamicProperty(PropertiesProp(21));
    EXPECT_EQ(0u, kObserver.GetSubjectList().GetQuantity()) << "the observer lost its subject";
    // A freed slot is left holding a value of unsigned integer type.
    EXPECT_EQ(CGUIValue::ZOV_UINT, Props().GetGlobalProperty(PropertiesProp(21)).GetType());
    EXPECT_EQ(PropertiesProp(21), Props().AddDynamicProperty(CGUIValue(13))) << "the freed slot is handed out again";
    EXPECT_EQ(13, Props().GetGlobalIntegerProperty(PropertiesProp(21)));

    // Two more growths: earlier references still address their slots.
    for (int i = 0; i < 20; ++i)
    {
        // 21 and 22 are in use, so these twenty adds fill IDs 23 to 30, grow to 59 slots for IDs
        // 31 to 40, and grow again to 69 slots for IDs 41 and 42. Value 100 + i lands at ID 23 +
        // i, so ID 37 holds 114.
        Props().AddDynamicProperty(CGUIValue(100 + i));
    }
    EXPECT_EQ(69u, Props().GetNOFProperties());
    // The references taken before both growths still write the slots they named.
    rkStatic = CGUIValue(6);
    rkDynamic = CGUIValue(7);
    EXPECT_EQ(6, Props().GetGlobalIntegerProperty(PropertiesProp(-18)));
    EXPECT_EQ(7, Props().GetGlobalIntegerProperty(PropertiesProp(22)));
    EXPECT_EQ(114, Props().GetGlobalIntegerProperty(PropertiesProp(37)));

    // A static slot is never freed: its ID stays the application's.
    m_kTrace.m_kLines.clear();
    // Static IDs 20 and -18 are refused by RemoveDynamicProperty: the observer keeps its one
    // subject, the property at 20, and the value at -18 stays 6.
    Props().AddObserver(PropertiesProp(20), &kObserver);
    Props().RemoveDynamicProperty(PropertiesProp(20));
    Props().RemoveDynamicProperty(PropertiesProp(-18));
    EXPECT_TRUE(m_kTrace.Contains("ERROR: CGUIProperties::RemoveDynamicProperty: Invalid property ID 20.\n"));
    EXPECT_TRUE(m_kTrace.Contains("ERROR: CGUIProperties::RemoveDynamicProperty: Invalid property ID -18.\n"));
    EXPECT_EQ(1u, kObserver.GetSubjectList().GetQuantity());
    EXPECT_EQ(6, Props().GetGlobalIntegerProperty(PropertiesProp(-18)));
    // 69 is the slot count; the highest ID after the growths is 50, so 69 is out of range.
    Props().RemoveDynamicProperty(PropertiesProp(69));
    EXPECT_TRUE(m_kTrace.Contains("ERROR: CGUIProperties::RemoveDynamicProperty: Invalid property ID 69.\n"));
    // The last add in the loop took ID 42, so the next one is 43; the refused removals freed no
    // static slot.
    EXPECT_EQ(PropertiesProp(43), Props().AddDynamicProperty(CGUIValue(1)))
        << "the next free dynamic slot, not a static one";
}

TEST_F(PropertiesTest, FileIsWrittenAndReadBackWithObserversNotified)
{
    // Standard values, a text with XML special characters at 1, a colour at 20 and one dynamic
    // property at 21 are written out.
    Props().ApplyStandardProperties();
    Props().SetGlobalTextProperty(PropertiesProp(1), FromUTF8("Привет <&> مرحبا"));
    Props().SetGlobalColorProperty(PropertiesProp(20), 0xFF102030u);
    Props().AddDynamicProperty(CGUIValue(99));
    Props().WriteGlobalPropertiesToFile(FromUTF8("props.xml"));
    EXPECT_EQ(nullptr, m_kWriter.GetStreamingFile());

    // Reads the written file's bytes from the in-memory file system; operator[] would create an
    // empty entry if the write had produced no file.
    const std::string kText(Files()["props.xml"].begin(), Files()["props.xml"].end());
    // The header records the first ID and only the 39 static slots, and each block's comment names
    // its ID.
    EXPECT_NE(std::string::npos, kText.find("<IDofFirstProp>-18</IDofFirstProp>"));
    EXPECT_NE(std::string::npos, kText.find("<PropertyCount>39</PropertyCount>"));
    EXPECT_NE(std::string::npos, kText.find("<Comment>PropID -18</Comment>"));
    EXPECT_NE(std::string::npos, kText.find("<Comment>PropID 20</Comment>"));
    EXPECT_EQ(std::string::npos, kText.find("PropID 21")) << "dynamic properties are not written";

    // Back into a fresh service.
    CGUIComponentManager::GetInstance().DeleteProperties();
    CCountingObserver kObserver;
    // An observer attached before the read receives exactly one notification from it.
    Props().AddObserver(GUI_PROP_DEFAULT_TEXT_COLOR, &kObserver);
    Props().ReadGlobalPropertiesFromFile(FromUTF8("props.xml"));
    EXPECT_EQ(1u, kObserver.m_uiCount);
    // A successful read remembers the name it was given.
    EXPECT_EQ("props.xml", ToStd(Props().GetPropertyFilename()));
    EXPECT_EQ(39u, Props().GetNOFProperties());
    EXPECT_EQ(0xFF444444u, Props().GetGlobalColorProperty(GUI_PROP_DEFAULT_TEXT_COLOR));
    EXPECT_EQ(CGUIValue::ZOV_HEX, Props().GetGlobalProperty(GUI_PROP_DEFAULT_TEXT_COLOR).GetType());
    EXPECT_FLOAT_EQ(13.0f, Props().GetGlobalFloatProperty(GUI_PROP_DEFAULT_FONT_SIZE));
    EXPECT_TRUE(Props().GetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES));
    // Text with markup characters and several scripts comes back as written.
    EXPECT_EQ("Привет <&> مرحبا", ToStd(Props().GetGlobalTextProperty(PropertiesProp(1))));
    EXPECT_EQ(0xFF102030u, Props().GetGlobalColorProperty(PropertiesProp(20)));
    EXPECT_TRUE(m_kTrace.Contains("DEBUG: CGUIProperties::ReadGlobalPropertiesFromFile: Opening file 'props.xml'.\n"));
    // The read returned its file to the handler and left the reader without a streaming file.
    EXPECT_EQ(0u, OpenFiles());
    EXPECT_EQ(nullptr, m_kReader.GetStreamingFile());
}

TEST_F(PropertiesTest, BinaryFileAndResourceSetNames)
{
    // "IDofFirstProp" 19, two blocks: ID 19 and 20, version 2 in the header word.
    TestSupport::CBinaryBytes kBytes(true, 2, 2);
    // Header words: first ID 19, then a count of 2, so the blocks fill IDs 19 and 20.
    kBytes.U32(19).U32(2);
    for (unsigned int uiValue : {0xABu, 0xCDu})
    {
        // Each block holds class version 2, the hex type, the value and the comment "c".
        kBytes.U32(2).U32(CGUIValue::ZOV_HEX).U32(uiValue).Str("c");
    }
    // With the resource prefix and extension prediction switched on, the name "Dark" is looked for
    // as properties_Dark.bin.
    Files()["properties_Dark.bin"] = kBytes.m_aubBytes;
    m_kScope.Manager().SetAddResourceFilePrefix(true);
    m_kScope.Manager().SetPredictResourceFileExtension(true);
    {
        // The read of "Dark" runs while a binary reader exists and finds the .bin file; after the
        // block the read of "Light" is looked for as properties_Light.xml.
        CGUIStreamReaderBinary kBinary;
        Props().ReadGlobalPropertiesFromFile(FromUTF8("Dark"));
    }
    EXPECT_EQ(0xABu, Props().GetGlobalColorProperty(PropertiesProp(19)));
    EXPECT_EQ(0xCDu, Props().GetGlobalColorProperty(PropertiesProp(20)));
    // The stored file name is the short name as given, without prefix or extension.
    EXPECT_EQ("Dark", ToStd(Props().GetPropertyFilename()));

    Props().ReadGlobalPropertiesFromFile(FromUTF8("Light"));
    EXPECT_TRUE(
        m_kTrace.Contains("ERROR: CGUIProperties::ReadGlobalPropertiesFromFile: Could not open file "
                          "properties_Light.xml.\n"));
    // A failed open leaves the name of the last successful read in place.
    EXPECT_EQ("Dark", ToStd(Props().GetPropertyFilename()));
}

TEST_F(PropertiesTest, CountsBeyondTheTableBecomeDynamicProperties)
{
    std::vector<int> kValues;
    // 41 values from -18 on: 39 fill the static slots and the last two, 1039 and 1040, become
    // dynamic properties 21 and 22, which grows the table once to 49 slots. Value 1000 + k lands
    // at ID -18 + k, so ID 20 gets 1038.
    for (int i = 0; i < 41; ++i)
    {
        kValues.push_back(1000 + i);
    }
    Files()["p.xml"] = PropertiesBytes(PropertiesXml(2, -18, 41, kValues));
    Props().ReadGlobalPropertiesFromFile(FromUTF8("p.xml"));
    EXPECT_EQ(49u, Props().GetNOFProperties());
    EXPECT_EQ(1000, Props().GetGlobalIntegerProperty(PropertiesProp(-18)));
    EXPECT_EQ(1038, Props().GetGlobalIntegerProperty(PropertiesProp(20)));
    EXPECT_EQ(1039, Props().GetGlobalIntegerProperty(PropertiesProp(21)));
    EXPECT_EQ(1040, Props().GetGlobalIntegerProperty(PropertiesProp(22)));
}

TEST_F(PropertiesTest, HostileFilesAreRefusedWithTheirTexts)
{
    struct Case_t
    {
        const char* pcName;
        std::string kFile;
        std::vector<std::string> kLines;
        int iExpected20; // property 20 afterwards
        const char* pcFilename; // the name kept afterwards
    };
    // Common prefix of the read's trace lines; some cases give only the end of a line, which still
    // matches.
    const std::string kRead = "CGUIProperties::ReadGlobalPropertiesFromFile: ";
    // A wrong version is an error and keeps no file name; a negative count or one beyond the
    // file's contents is a warning that reads nothing yet keeps the name; a truncated file, whose
    // count of 3 promises more blocks than the one present, keeps the value 5 read at ID 20 before
    // the exception; an unknown root tag throws while streaming; an empty file cannot even be
    // opened.
    const std::vector<Case_t> akCases = {
        {"version 1", PropertiesXml(1, 20, 1, {5}),
         {"ERROR: " + kRead + "Invalid file version, got version 1, expected version 2.\n",
          "ERROR: " + kRead + "Could not read properties.\n"},
         0, ""},
        {"version 3", PropertiesXml(3, 20, 1, {5}),
         {"Invalid file version, got version 3, expected version 2.\n", "Could not read properties.\n"}, 0, ""},
        {"negative count", PropertiesXml(2, 20, -1, {5}),
         {"WARNING: " + kRead + "Invalid property count -1. No properties are read.\n"}, 0, "t.xml"},
        {"count beyond the bytes", PropertiesXml(2, 20, 0x7FFFFFFF, {5}),
         {"WARNING: " + kRead + "Invalid property count 2147483647. No properties are read.\n"}, 0, "t.xml"},
        {"truncated", PropertiesXml(2, 20, 3, {5}, false),
         {"ERROR: " + kRead + "Caught a streaming exception.Problem encountered while streaming file t.xml"}, 5, ""},
        {"wrong tag", "<Props>\n<FileVersion>2</FileVersion>\n", {"Caught a streaming exception."}, 0, ""},
        {"empty", "", {"ERROR: " + kRead + "Could not open file t.xml.\n"}, 0, ""},
    };
    for (const Case_t& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcName);
        // Each case begins with a new service and an empty trace so that values and lines of an
        // earlier case cannot satisfy a later one.
        CGUIComponentManager::GetInstance().DeleteProperties();
        m_kTrace.m_kLines.clear();
        Files()["t.xml"] = PropertiesBytes(rkCase.kFile);
        Props().ReadGlobalPropertiesFromFile(FromUTF8("t.xml"));
        for (const std::string& rkLine : rkCase.kLines)
        {
            EXPECT_TRUE(m_kTrace.Contains(rkLine)) << rkLine;
        }
        // Property 20 shows whether the case got as far as reading its first block.
        EXPECT_EQ(rkCase.iExpected20, Props().GetGlobalIntegerProperty(PropertiesProp(20))) << "what was read stays";
        EXPECT_EQ(39u, Props().GetNOFProperties());
        EXPECT_EQ(rkCase.pcFilename, ToStd(Props().GetPropertyFilename()));
        EXPECT_EQ(0u, OpenFiles()) << "the file went back to the handler";
        EXPECT_EQ(nullptr, m_kReader.GetStreamingFile());
    }
}

TEST_F(PropertiesTest, WritingFailuresLeaveNoFileBehind)
{
    // A file system without the file: one line, nothing thrown.
    class CNoFile : public TestSupport::CMemoryFileSys
    {
    public:
        Zov_File* OpenPlatformFile(const Zov_String&, unsigned int) const override { return nullptr; }
    };
    {
        // kNoFile lives only for this write; the expected result is one trace line and no
        // exception.
        CNoFile kNoFile;
        Props().WriteGlobalPropertiesToFile(FromUTF8("x.xml"));
    }
    EXPECT_TRUE(m_kTrace.Contains(
        "ERROR: CGUIProperties::WriteGlobalPropertiesToFile: Could not open file 'x.xml'.\n"));

    // A file that fails half-way: the exception reaches the caller and the
    // writer does not keep the deleted file.
    class CFailingFile : public Zov_MemoryFile
    {
    public:
        // A one-byte memory file with write access, whose buffer is never written because Write8
        // is replaced.
        CFailingFile() : Zov_MemoryFile(&m_ubByte, 1, FS_WRITEACCESS) {}
        // The first 20 calls claim one byte written each; the 21st throws, so the write fails part
        // way into the file.
        Zov_UInt Write8(const unsigned char*, Zov_UInt) override
        {
            if (++m_uiWrites > 20)
            {
                throw CGUIException();
            }
            return 1;
        }
        unsigned char m_ubByte = 0;
        unsigned int m_uiWrites = 0;
    };
    class CFailingFileSys : public TestSupport::CMemoryFileSys
    {
    public:
        // Each open hands out a new failing file with its own write counter.
        Zov_File* OpenPlatformFile(const Zov_String&, unsigned int) const override { return new CFailingFile(); }
    };
    {
        CFailingFileSys kFailing;
        // The exception thrown by Write8 is not swallowed by the writer but reaches the caller.
        EXPECT_THROW(Props().WriteGlobalPropertiesToFile(FromUTF8("y.xml")), CGUIException);
    }
    // Even after the exception the writer holds no streaming file.
    EXPECT_EQ(nullptr, m_kWriter.GetStreamingFile());
}

} // namespace

namespace
{

TEST_F(PropertiesTest, EveryTruncationEndsWithTheFileClosed)
{
    // The full file holds the standard values and a Greek text at property 1; the loop then reads
    // every prefix from 1 byte up to one byte short of the whole file.
    Props().ApplyStandardProperties();
    Props().SetGlobalTextProperty(PropertiesProp(1), FromUTF8("ελληνικά"));
    Props().WriteGlobalPropertiesToFile(FromUTF8("full.xml"));
    const std::vector<unsigned char> kFull = Files()["full.xml"];
    for (size_t tLength = 1; tLength < kFull.size(); ++tLength)
    {
        // Each pass replaces cut.xml with a copy of the full file's first tLength bytes.
        Files()["cut.xml"] = std::vector<unsigned char>(kFull.begin(), kFull.begin() + tLength);
        Props().ReadGlobalPropertiesFromFile(FromUTF8("cut.xml"));
        // ASSERT stops the test at the first length that leaves a file open, a streaming file held
        // or the slot count changed, naming that length.
        ASSERT_EQ(0u, OpenFiles()) << tLength;
        ASSERT_EQ(nullptr, m_kReader.GetStreamingFile()) << tLength;
        ASSERT_EQ(39u, Props().GetNOFProperties()) << tLength;
    }
    // Property 1 still holds the text set at the start after all the cut reads.
    EXPECT_EQ("ελληνικά", ToStd(Props().GetGlobalTextProperty(PropertiesProp(1))));
}

} // namespace
