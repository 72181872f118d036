// Localisation: language files with and without byte-order mark, CR LF and
// LF line ends, escaped line breaks, growth of the table, placeholders,
// non-ASCII texts written and read back, and failed loads that keep the
// current language.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUILocalisationHandler.h"
#include "ResourceTestWrappers.h"
#include "TraceCapture.h"
#include "ZovStringText.h"

namespace
{

using TestSupport::CTraceCapture;
using TestSupport::FromUTF8;
using TestSupport::ToStd;

TextResource_t LocalisationText(int i)
{
    return static_cast<TextResource_t>(i);
}

// Prefix that the loader looks for at the start of a language file. The "no mark" and "short file"
// cases show that a file without it still loads, but a warning is traced.
const std::string kBOM = "\xEF\xBB\xBF";

/// Counts the plain notifications it receives.
class CLanguageObserver : public CGUIObserver
{
public:
    using CGUIObserver::OnNotification;
    // The using declaration keeps the base class's other OnNotification overloads visible. Only
    // this parameterless one is counted, and tests use the count to see whether a load or a
    // fragment change told observers.
    void OnNotification() override { ++m_uiCount; }
    unsigned int m_uiCount = 0;
};

class LocalisationTest : public ::testing::Test
{
protected:
    // The manager keeps the handler between tests, so deleting it first means the Handler() call
    // below gets a fresh one with the default table size that the tests expect.
    LocalisationTest()
    {
        CGUIComponentManager::GetInstance().DeleteLocalisationHandler();
        Handler().AddObserver(&m_kObserver);
    }
    // Deletes the handler again so that no handler holding the address of this fixture's observer
    // outlives the fixture.
    ~LocalisationTest() override { CGUIComponentManager::GetInstance().DeleteLocalisationHandler(); }

    CGUILocalisationHandler& Handler() { return CGUIComponentManager::GetInstance().GetLocalisationHandler(); }
    void Put(const std::string& kName, const std::string& kBytes)
    {
        // Fills the resource scope's in-memory file map under kName and replaces any earlier bytes
        // stored there. Loads and writes by that name then use this map.
        m_kScope.Files().m_kFiles[kName] = std::vector<unsigned char>(kBytes.begin(), kBytes.end());
    }
    // Dereferences the result without a check. This relies on the handler returning the empty
    // dummy text, not null, for unset or invalid IDs, as Get(0), Get(30) and Get(41) show.
    std::string Get(int iID) { return ToStd(*Handler().GetText(LocalisationText(iID))); }
    /// Loads the bytes as "t.lng" into the handler.
    void Load(const std::string& kBytes)
    {
        Put("t.lng", kBytes);
        // The name already contains a dot, so no extension is appended and the entry stored by Put
        // is found as is.
        Handler().LoadLocalisationFile(FromUTF8("t.lng"));
    }

    // Collects trace lines so tests can look for warnings and errors. The case loop clears it for
    // each case.
    CTraceCapture m_kTrace;
    // Provides the in-memory files that Put fills and WriteLocalisationFile writes into.
    TestSupport::CResourceTestScope<> m_kScope;
    CLanguageObserver m_kObserver;
};

TEST_F(LocalisationTest, LineEndsMarksAndEscapes)
{
    struct Case_t
    {
        const char* pcName;
        std::string kFile;
        std::vector<std::string> kTexts; // IDs 1 upward
        bool bWarning;
    };
    // Lines split only at LF, and a CR right before an LF is dropped. Any other CR stays in the
    // text, so "a\rb\r" with no LF is a single text. A backslash followed by n becomes a line
    // break. Empty lines still take an ID. A line with invalid UTF-8 yields an empty text but
    // keeps its ID, so "end" still lands at ID 3.
    const std::vector<Case_t> akCases = {
        {"CR LF", kBOM + "Hello\r\nWorld\r\n", {"Hello", "World"}, false},
        {"no final line end", kBOM + "Hello\r\nWorld", {"Hello", "World"}, false},
        {"LF only", kBOM + "Hello\nWorld\n", {"Hello", "World"}, false},
        {"lone CR stays", kBOM + "a\rb\nc\r", {"a\rb", "c\r"}, false},
        {"only CRs are one line", kBOM + "a\rb\r", {"a\rb\r"}, false},
        {"escaped line break", kBOM + "A\\nB\r\n", {"A\nB"}, false},
        {"empty lines count", kBOM + "\r\n\nx\n", {"", "", "x"}, false},
        {"no mark", "Hello\r\nWorld\r\n", {"Hello", "World"}, true},
        {"only a mark", kBOM, {""}, false},
        {"short file", "h", {"h"}, true},
        {"broken UTF-8 gives an empty text", kBOM + "ok\n\xFFz\nend", {"ok", "", "end"}, false},
        {"non-ASCII", kBOM + "Grüße\nПривет\nمرحبا بكم\n", {"Grüße", "Привет", "مرحبا بكم"}, false},
    };
    for (const Case_t& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcName);
        // The handler is reset for each case, because a load overwrites only the IDs the file
        // covers. Texts from the previous case would otherwise stay in later slots, as the growth
        // test shows with "long 6".
        CGUIComponentManager::GetInstance().DeleteLocalisationHandler();
        m_kTrace.m_kLines.clear();
        Load(rkCase.kFile);
        for (size_t i = 0; i < rkCase.kTexts.size(); ++i)
        {
            // The file's first line goes to ID 1, so expected text i belongs to ID i + 1.
            EXPECT_EQ(rkCase.kTexts[i], Get(static_cast<int>(i) + 1)) << "ID " << i + 1;
        }
        EXPECT_EQ("", Get(0)) << "the dummy text is never read";
        // Each file here has at most three lines, well below the default 31 slots, so the table
        // keeps its default size.
        EXPECT_EQ(31u, Handler().GetNOFLocalisationTexts());
        EXPECT_EQ(rkCase.bWarning,
                  m_kTrace.Contains("WARNING: CGUILocalisationTable::LoadLocalisationFile: Language file does not "
                                    "contain a UTF-8 byte-order mark.\n"));
        // The loader must have closed the file on every path, including the cases with a missing
        // mark or broken UTF-8.
        EXPECT_EQ(0u, CGUIComponentManager::GetInstance().GetResourceFileHandler().GetOpenFileCount());
    }
}

TEST_F(LocalisationTest, TablesGrowAndKeepTextsBeyondTheFile)
{
    std::string kLong = kBOM;
    for (int i = 1; i <= 40; ++i)
    {
        kLong += "long " + std::to_string(i) + "\r\n";
    }
    // Forty lines exceed the default 31 slots, so the table grows to 41.
    Load(kLong);
    EXPECT_EQ(41u, Handler().GetNOFLocalisationTexts()) << "31 + 10";
    EXPECT_EQ("long 1", Get(1));
    EXPECT_EQ("long 40", Get(40));
    // Each successful load notifies observers once.
    EXPECT_EQ(1u, m_kObserver.m_uiCount);
    EXPECT_EQ("t.lng", ToStd(Handler().GetLocalisationFilename()));

    Put("short.lng", kBOM + "s1\ns2\ns3\ns4\ns5\n");
    // "short" has no dot, so the loader looks for "short.lng", but it stores the name exactly as
    // given.
    Handler().LoadLocalisationFile(FromUTF8("short"));
    EXPECT_EQ("short", ToStd(Handler().GetLocalisationFilename())) << "the name as the caller gave it";
    EXPECT_EQ("s5", Get(5));
    // The five-line file overwrites only IDs 1 to 5. IDs 6 to 40 keep the previous language's
    // texts.
    EXPECT_EQ("long 6", Get(6));
    EXPECT_EQ("long 40", Get(40));
    EXPECT_EQ(41u, Handler().GetNOFLocalisationTexts()) << "loading never shrinks the table";
    EXPECT_EQ(2u, m_kObserver.m_uiCount);
    // With 41 slots, the valid IDs run from 0 to 40. Both 41 and negative IDs fail.
    EXPECT_FALSE(Handler().IsValidID(LocalisationText(41)));
    EXPECT_FALSE(Handler().IsValidID(LocalisationText(-1)));
    EXPECT_EQ("", Get(41)) << "an invalid ID yields the dummy text";
}

TEST_F(LocalisationTest, FileNamesGetTheExtensionOnlyWithoutAnyDot)
{
    Put("de.lng", kBOM + "Hallo\n");
    // Stored without an extension. The requested name contains a dot in its leading "./", so
    // nothing is appended and this exact entry is found.
    Put("./lang/de", kBOM + "Servus\n");
    // "de" has no dot, so it resolves to "de.lng".
    Handler().LoadLocalisationFile(FromUTF8("de"));
    EXPECT_EQ("Hallo", Get(1));
    Handler().LoadLocalisationFile(FromUTF8("./lang/de"));
    EXPECT_EQ("Servus", Get(1));
    EXPECT_EQ("./lang/de", ToStd(Handler().GetLocalisationFilename()));
}

TEST_F(LocalisationTest, FailedLoadKeepsTheCurrentLanguage)
{
    Load(kBOM + "Hello\nWorld\n");
    ASSERT_EQ(1u, m_kObserver.m_uiCount);
    // The prefix shows up in the traced path, so "missing" is tried as "res/missing.lng": prefix
    // plus name plus the appended extension.
    CGUIComponentManager::GetInstance().GetResourceFileHandler().SetResourcePathPrefix(FromUTF8("res"));
    // A file that cannot be opened is reported through the trace, not an exception.
    EXPECT_NO_THROW(Handler().LoadLocalisationFile(FromUTF8("missing")));
    EXPECT_TRUE(m_kTrace.Contains("ERROR: CGUILocalisationTable::LoadLocalisationFile: Could not open language "
                                  "file: 'res/missing.lng'.\n"));
    EXPECT_EQ("Hello", Get(1));
    EXPECT_EQ("World", Get(2));
    // ID 30 is still valid, so the default 31 slots survive the failed load along with the texts.
    EXPECT_TRUE(Handler().IsValidID(LocalisationText(30)));
    EXPECT_EQ("t.lng", ToStd(Handler().GetLocalisationFilename()));
    EXPECT_EQ(1u, m_kObserver.m_uiCount) << "nothing changed, nobody is told";
}

TEST_F(LocalisationTest, PlaceholdersTakeTheirFragments)
{
    Load(kBOM + "{2} of {1}\nplain\n{1}{1}\n");
    // Registers two fragment slots for ID 1. Both start null, so the raw text is returned
    // unchanged.
    ASSERT_TRUE(Handler().RegisterTextFragments(LocalisationText(1), 2));
    EXPECT_EQ("{2} of {1}", Get(1)) << "null fragments leave their placeholders";
    // Index 1 fills {2], giving "5 of {1}". The last argument false does not notify, so the count
    // stays at the 1 from the load.
    EXPECT_TRUE(Handler().SetTextFragment(LocalisationText(1), 1, FromUTF8("5"), false));
    EXPECT_EQ("5 of {1}", Get(1));
    // Index 0 fills {1}. The true flag notifies and takes the count from 1 to 2.
    EXPECT_TRUE(Handler().SetTextFragment(LocalisationText(1), 0, FromUTF8("3"), true));
    EXPECT_EQ(2u, m_kObserver.m_uiCount);
    const Zov_String* pkFirst = Handler().GetText(LocalisationText(1));
    EXPECT_EQ("5 of 3", ToStd(*pkFirst));
    // Valid indices run below the registered count of 2, so index 2 is refused.
    EXPECT_FALSE(Handler().SetTextFragment(LocalisationText(1), 2, FromUTF8("x"), false)) << "beyond the fragments";
    EXPECT_FALSE(Handler().SetTextFragment(LocalisationText(2), 0, FromUTF8("x"), false)) << "no fragments registered";

    ASSERT_TRUE(Handler().RegisterTextFragments(LocalisationText(3), 1));
    // The fragment is non-ASCII and "{1}{1}" has two matching placeholders, yet only one is
    // replaced.
    Handler().SetTextFragment(LocalisationText(3), 0, FromUTF8("Ж"), false);
    EXPECT_EQ("Ж{1}", Get(3)) << "only the first occurrence";

    // A text without text cannot take fragments; unregistering restores the raw text.
    EXPECT_FALSE(Handler().RegisterTextFragments(LocalisationText(20), 1));
    Handler().UnregisterTextFragments(LocalisationText(1));
    EXPECT_EQ("{2} of {1}", Get(1));
}

// Works on a bare table instead of the handler. Unlike the handler, the table returns nullptr for
// an unset or out-of-range ID, and SetText throws on an invalid ID.
TEST_F(LocalisationTest, SetTextAndResizing)
{
    CGUILocalisationTable kTable;
    // SetText turns the backslash-n escape into a line break, the same way loading does.
    kTable.SetText(LocalisationText(3), FromUTF8("same\\nline"));
    const Zov_String* pkStored = kTable.GetText(LocalisationText(3));
    EXPECT_EQ("same\nline", ToStd(*pkStored));
    kTable.SetText(LocalisationText(3), FromUTF8("same\nline"));
    // Setting an equal text keeps the stored string object, so the earlier pointer stays valid and
    // unchanged.
    EXPECT_EQ(pkStored, kTable.GetText(LocalisationText(3))) << "an equal text changes nothing";
    EXPECT_EQ(nullptr, kTable.GetText(LocalisationText(4)));
    EXPECT_EQ(nullptr, kTable.GetText(LocalisationText(31)));

    CTraceCapture kTrace;
    // A fresh table has IDs 0 to 30, so 31 is one past the end. SetText traces the error, then
    // throws.
    EXPECT_THROW(kTable.SetText(LocalisationText(31), FromUTF8("x")), CGUIException);
    EXPECT_TRUE(kTrace.Contains("ERROR: CGUILocalisationTable::SetText: Invalid text ID 31.\n"));
    EXPECT_THROW(kTable.SetText(LocalisationText(-1), FromUTF8("x")), CGUIException);

    kTable.SetText(LocalisationText(10), FromUTF8("{1}"));
    kTable.RegisterTextFragments(LocalisationText(10), 1);
    kTable.SetTextFragment(LocalisationText(10), 0, FromUTF8("f"));
    EXPECT_EQ("f", ToStd(*kTable.GetText(LocalisationText(10))));
    // Shrinking to five slots drops IDs 5 and up, including ID 10 and its registered fragments.
    EXPECT_TRUE(kTable.SetNOFLocalisationTexts(5));
    EXPECT_FALSE(kTable.IsValidID(LocalisationText(5)));
    // Growing back to 31 does not bring back dropped slots. ID 3 survives because it was below 5,
    // but ID 10 returns empty and has no fragments.
    kTable.SetNOFLocalisationTexts(31);
    EXPECT_EQ("same\nline", ToStd(*kTable.GetText(LocalisationText(3)))) << "slots below the size are kept";
    EXPECT_EQ(nullptr, kTable.GetText(LocalisationText(10)));
    EXPECT_FALSE(kTable.SetTextFragment(LocalisationText(10), 0, FromUTF8("f"))) << "the fragments went with the slot";
    // DUMMY_TEXT yields the empty text even on a bare table.
    EXPECT_EQ("", ToStd(*kTable.GetText(DUMMY_TEXT)));

    // Dynamic texts live beyond the application's slots.
    const TextResource_t eDynamic = kTable.AddDynamicText(FromUTF8("dyn"));
    // The first dynamic text takes ID 31, the first ID past the 31 application slots, and the
    // table grows by ten to 41 slots.
    EXPECT_EQ(LocalisationText(31), eDynamic);
    EXPECT_EQ(41u, kTable.GetNOFLocalisationTexts());
    EXPECT_EQ(LocalisationText(32), kTable.AddDynamicText(FromUTF8("dyn2")));
    // ID 3 is an application slot, not a dynamic one, so it cannot be freed.
    EXPECT_FALSE(kTable.FreeDynamicText(LocalisationText(3)));
    EXPECT_TRUE(kTable.FreeDynamicText(eDynamic));
    // A freed dynamic ID is handed out again before a new one.
    EXPECT_EQ(eDynamic, kTable.AddDynamicText(FromUTF8("again")));
}

TEST_F(LocalisationTest, NonAsciiTextsRoundTrip)
{
    // The texts cover placeholder braces, an embedded line break, an empty text, a right-to-left
    // script, a tab with a lone backslash, and a character outside the Basic Multilingual Plane.
    const std::vector<std::string> kTexts = {"Größe: {1} °C", "Съешь же ещё\nэтих булок", "", "مرحبا بالعالم",
                                             "tab\there \\ back", "😀 beyond the BMP"};
    for (size_t i = 0; i < kTexts.size(); ++i)
    {
        // Passing false sets each text without notifying observers.
        Handler().SetText(LocalisationText(static_cast<int>(i) + 1), FromUTF8(kTexts[i].c_str()), false);
    }
    ASSERT_TRUE(Handler().WriteLocalisationFile(FromUTF8("out.lng")));
    const std::vector<unsigned char>& rkBytes = m_kScope.Files().m_kFiles["out.lng"];
    const std::string kWritten(rkBytes.begin(), rkBytes.end());
    // The written file starts with the mark and ends each line in CR LF. A line break inside a
    // text is written as backslash-n, and the empty text becomes an empty line. Only the first
    // four texts are checked byte for byte.
    EXPECT_EQ(0u, kWritten.find(kBOM + "Größe: {1} °C\r\nСъешь же ещё\\nэтих булок\r\n\r\nمرحبا"));

    // A fresh handler ensures the texts read back come only from the written file.
    CGUIComponentManager::GetInstance().DeleteLocalisationHandler();
    Handler().LoadLocalisationFile(FromUTF8("out.lng"));
    for (size_t i = 0; i < kTexts.size(); ++i)
    {
        // Every text survives the round trip, including the lone backslash next to the escaped
        // line break.
        EXPECT_EQ(kTexts[i], Get(static_cast<int>(i) + 1));
    }
    EXPECT_EQ("", Get(30));
    // Loading the written file does not grow the table past the default 31 slots.
    EXPECT_EQ(31u, Handler().GetNOFLocalisationTexts());
}

} // namespace
