// The button keyboard: pages of buttons built from version-1 and version-2
// layout files (widths, page order, special and page keys), refused and
// broken layouts, the shared look of the buttons, loading by resource, the
// stream versions, and typing and page switching through clicks.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GUIButton.h"
#include "GUIEdit.h"
#include "GUIKeyboard.h"
#include "GUIKeyboardBehaviour.h"
#include "GUILayouterPercentage.h"
#include "GUIProperties.h"
#include "GUIResourceManager.h"
#include "GUISetObjectStateCmd.h"
#include "GUIStandardFactory.h"
#include "GUIText.h"
#include "Zov_MemoryFile.h"

#include "GUIControlTestHelpers.h"
#include "GUIInputTestSupport.h"
#include "GUITestResources.h"
#include "GUITestStreams.h"
#include "MemoryFileSys.h"
#include "TraceCapture.h"
#include "ZovStringText.h"

namespace
{

using TestSupport::ToStd;

// Casts a small test number to an object handle.
ObjectHandle_t HotkeysKeyboardID(int i)
{
    return static_cast<ObjectHandle_t>(i);
}

// --- layout files -------------------------------------------------------------

/// Write the real count.
constexpr long long kReal = std::numeric_limits<long long>::min();

// One key: its label, its weight (version 2 only, written as one unsigned byte) and how many
// sub-keys to write after it.
struct KeyDef_t
{
    std::string kLabel;
    int iWeight;
    int iSubKeys;
};

// vWidth is written only by version 1. llCount replaces the key count written, CharCount in
// version 1 or NumKeys in version 2.
struct RowDef_t
{
    float vWidth;                 ///< version 1
    std::vector<KeyDef_t> kKeys;
    long long llCount = kReal;    ///< the count written
};

// uiType is written only by version 2. llCount replaces the row count written, RowCount in version
// 1 or Rows in version 2.
struct PageDef_t
{
    unsigned int uiType;          ///< version 2
    std::vector<RowDef_t> kRows;
    long long llCount = kReal;
};

// Builds a version-1 row in which every label becomes a key of weight 1 without sub-keys.
RowDef_t Row1(float vWidth, std::vector<std::string> kLabels)
{
    RowDef_t kRow{vWidth, {}};
    for (const std::string& rk : kLabels) kRow.kKeys.push_back({rk, 1, 0});
    return kRow;
}

// The width is 0 because version 2 writes no row width.
RowDef_t Row2(std::vector<KeyDef_t> kKeys)
{
    return RowDef_t{0.0f, kKeys};
}

/// A layout file of the version as the layout files hold it: XML text, or
/// the plain binary form (big-endian, no padding, no header word).
std::string LayoutFile(bool bXML, int iVersion, const std::vector<PageDef_t>& rkPages, long long llPages = kReal)
{
    // Writes through the singleton stream writer, so the form set up below decides between XML and
    // binary. For a version other than 1 or 2 only the tag and the version are written, with no
    // closing tag, so the file ends right after the version.
    auto fnWrite = [&] {
        CGUIStreamWriter& w = CGUIStreamWriter::GetInstance();
        // For example, llPages = 4000000000 is written as that unsigned value instead of the real
        // number of pages.
        auto Count = [](long long llGiven, size_t tReal) { return llGiven != kReal ? llGiven : static_cast<long long>(tReal); };
        w.WriteCommentTag("KeyboardLayout");
        w.WriteInt(iVersion, "Version");
        if (iVersion != 1 && iVersion != 2) return;
        // Only version 2 writes a page count; version-1 groups simply follow one another.
        if (iVersion == 2) w.WriteUInt(unsigned(Count(llPages, rkPages.size())), "Pages");
        for (const PageDef_t& rkPage : rkPages)
        {
            w.WriteCommentTag(iVersion == 1 ? "Group" : "Page");
            if (iVersion == 1)
            {
                w.WriteInt(int(Count(rkPage.llCount, rkPage.kRows.size())), "RowCount");
            }
            else
            {
                w.WriteUInt(rkPage.uiType, "Type");
                w.WriteUInt(unsigned(Count(rkPage.llCount, rkPage.kRows.size())), "Rows");
            }
            for (const RowDef_t& rkRow : rkPage.kRows)
            {
                w.WriteCommentTag("Row");
                if (iVersion == 1)
                {
                    w.WriteFloat(rkRow.vWidth, "RowWidth");
                    w.WriteInt(int(Count(rkRow.llCount, rkRow.kKeys.size())), "CharCount");
                    for (const KeyDef_t& rkKey : rkRow.kKeys) w.WriteString(TestSupport::FromUTF8(rkKey.kLabel.c_str()), "Char");
                }
                else
                {
                    w.WriteInt(int(Count(rkRow.llCount, rkRow.kKeys.size())), "NumKeys");
                    for (const KeyDef_t& rkKey : rkRow.kKeys)
                    {
                        w.WriteCommentTag("Key");
                        // Every key is written with type 1 and code 0x41. The expected codes come
                        // from the labels instead, so this code value is not what the tests check.
                        w.WriteUInt(1, "Type");
                        w.WriteString(TestSupport::FromUTF8(rkKey.kLabel.c_str()), "String");
                        w.WriteHex(0x41, "Code");
                        // The cast keeps the low eight bits, so a weight must lie between 0 and
                        // 255; the tests use 255 at most.
                        w.WriteUByte(static_cast<unsigned char>(rkKey.iWeight), "Weight");
                        w.WriteUInt(unsigned(rkKey.iSubKeys), "NumSubKeys");
                        // Each sub-key gets a fixed string and code, and the weight test expects
                        // no buttons for them.
                        for (int s = 0; s < rkKey.iSubKeys; ++s)
                        {
                            w.WriteCommentTag("SubKey");
                            w.WriteUInt(1, "Type");
                            w.WriteString(Zov_String("x"), "String");
                            w.WriteHex(0x78, "Code");
                            w.WriteCommentTag("/SubKey");
                        }
                        w.WriteCommentTag("/Key");
                    }
                }
                w.WriteCommentTag("/Row");
            }
            w.WriteCommentTag(iVersion == 1 ? "/Group" : "/Page");
        }
        w.WriteCommentTag("/KeyboardLayout");
    };
    // Starts from the XML form. For binary the form switches to big-endian with no alignment
    // padding.
    TestSupport::StreamForm_t kForm = TestSupport::XMLForm();
    if (!bXML)
    {
        kForm.bBinary = true;
        kForm.bLittle = false;
        kForm.uiAlignment = 0;
    }
    const std::string kBytes = TestSupport::WriteStream(kForm, fnWrite);
    // A binary stream starts with a four-byte word that layout files do not carry, so it is cut
    // off; XML is returned whole.
    return bXML ? kBytes : kBytes.substr(4);
}

/// Four version-1 groups; group 0 holds the rows given.
std::vector<PageDef_t> Groups(std::vector<RowDef_t> kFirst)
{
    // The expected output of such a file shows four containers, -4 to -1, with only the first
    // visible and only it filled. The type 0 is never written for version 1.
    return {{0, kFirst}, {0, {}}, {0, {}}, {0, {}}};
}

// --- looking at a keyboard ------------------------------------------------------

std::string F(float v)
{
    // Rounds to three decimals, then prints with the stream's default six significant digits.
    // 255/256 therefore prints as "0.996", and 0.1 computed in float prints as "0.1".
    std::ostringstream k;
    k << std::round(v * 1000.0f) / 1000.0f;
    return k.str();
}

/// "caption(code)" of a key, "caption>page" of a page key.
std::string HotkeysKeyboardKey(const CGUIObject& rkObject)
{
    // Anything that is not a button prints "?". A button with a keyboard behaviour prints its key
    // code, and one whose command is a set-object-state command prints that command's target, e.g.
    // "123>-2". Any other button ends in "[-]".
    const CGUIButton* pkButton = dynamic_cast<const CGUIButton*>(&rkObject);
    if (pkButton == nullptr) return "?";
    const std::string kCaption = pkButton->GetLabel() ? ToStd(*pkButton->GetLabel()->GetText()) : "";
    if (auto* pkKey = dynamic_cast<const CGUIKeyboardBehaviour*>(pkButton->GetBehaviour()))
    {
        return kCaption + "(" + std::to_string(pkKey->GetKeyCode()) + ")";
    }
    if (auto* pkShow = dynamic_cast<const CGUISetObjectStateCmd*>(pkButton->GetCommand().RawPtr()))
    {
        return kCaption + ">" + std::to_string(int(pkShow->GetTargetObject()));
    }
    return kCaption + "[-]";
}

/// Every page: "<id><v or ->: key key | key" (rows split by "|").
std::string Pages(const CGUIKeyboard& rkKeyboard)
{
    // A new row is detected when a button's Y percentage differs from the previous button's. A
    // button without a percentage layouter counts as Y -1.
    std::string kOut;
    for (unsigned int i = 0; i < rkKeyboard.GetNumberOfChildren(); ++i)
    {
        const CGUIObject* pkPage = rkKeyboard.GetChild(i);
        kOut += (kOut.empty() ? "" : "; ") + std::to_string(int(pkPage->GetID())) + (pkPage->IsInvisible() ? "-" : "v") + ":";
        // A page that is not composite prints only its header.
        if (!pkPage->IsCompositeObject()) continue;
        const CGUICompositeObject* pkComposite = static_cast<const CGUICompositeObject*>(pkPage);
        float vRow = -1.0f;
        for (unsigned int j = 0; j < pkComposite->GetNumberOfChildren(); ++j)
        {
            const CGUIObject* pkButton = pkComposite->GetChild(j);
            const auto* pkLayouter = dynamic_cast<const CGUILayouterPercentage*>(pkButton->GetLayouter());
            const float vY = pkLayouter ? pkLayouter->GetYPosPercentage() : -1.0f;
            kOut += std::string(j > 0 && vY != vRow ? " |" : "") + " " + HotkeysKeyboardKey(*pkButton);
            vRow = vY;
        }
    }
    return kOut;
}

/// The fractions of the buttons of a page: "x+w@y/h" each.
std::string Fractions(const CGUIKeyboard& rkKeyboard, unsigned int uiPage)
{
    std::string kOut;
    const CGUICompositeObject* pkPage = static_cast<const CGUICompositeObject*>(rkKeyboard.GetChild(uiPage));
    for (unsigned int j = 0; j < pkPage->GetNumberOfChildren(); ++j)
    {
        const auto* pk = dynamic_cast<const CGUILayouterPercentage*>(pkPage->GetChild(j)->GetLayouter());
        // One button without a percentage layouter replaces the whole result, including what was
        // already gathered.
        if (pk == nullptr) return "no layouter";
        kOut += (kOut.empty() ? "" : " ") + F(pk->GetXPosPercentage()) + "+" + F(pk->GetWidthPercentage()) + "@" +
                F(pk->GetYPosPercentage()) + "/" + F(pk->GetHeightPercentage());
    }
    return kOut;
}

CGUIButton* HotkeysKeyboardButton(const CGUIKeyboard& rkKeyboard, unsigned int uiPage, unsigned int uiKey)
{
    // Treats the page as composite; the result is null when the child is not a button.
    return dynamic_cast<CGUIButton*>(
        static_cast<const CGUICompositeObject*>(rkKeyboard.GetChild(uiPage))->GetChild(uiKey));
}

// --- fixture -------------------------------------------------------------------

class ButtonKeyboardTest : public ::testing::Test
{
protected:
    ButtonKeyboardTest()
    {
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        rkManager.GetProperties().ApplyStandardProperties();
        rkManager.GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
        TestSupport::CKitFactory::Install();
        // Images -45 to -41 (20x20) are the keyboard's default images, as the look test shows, and
        // 1 to 5 (10x10) are the ones the tests set.
        for (int iID = -45; iID <= -41; ++iID) m_kImages.Add(iID, 20, 20);
        for (int iID = 1; iID <= 5; ++iID) m_kImages.Add(iID, 10, 10);
        // The keyboard lies at 0,100 and is 400x200, so the clicks at y 150 in the click test fall
        // in its area.
        m_pkKeyboard = new CGUIKeyboard(&m_kEnv.Root(), 0, 100, 400, 200, NO_HANDLE, HotkeysKeyboardID(70));
    }
    ~ButtonKeyboardTest() override
    {
        // The children go first, so the check that follows finds no resource request still held by
        // a button. The managers are then deleted, and the next test rebuilds them.
        m_kEnv.Root().RemoveAllChildren();
        EXPECT_NO_RESOURCE_REQUESTS();
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        rkManager.DeleteResourceManager();
        rkManager.DeleteGeneralResourceManager();
        rkManager.DeleteProperties();
    }

    // Loads into the fixture's keyboard; the static overload serves keyboards made inside a test.
    bool Load(const std::string& kBytes, bool bXML = true) { return Load(*m_pkKeyboard, kBytes, bXML); }
    static bool Load(CGUIKeyboard& rkKeyboard, std::string kBytes, bool bXML = true)
    {
        // kBytes is a copy owned by this call, so the buffer the memory file reads lives until
        // LoadLayout returns. An empty string gives a null buffer of length 0. "xml" or "bin"
        // tells LoadLayout which form to read.
        Zov_MemoryFile kFile(kBytes.empty() ? nullptr : &kBytes[0], static_cast<Zov_UInt>(kBytes.size()),
                             FS_READACCESS);
        return rkKeyboard.LoadLayout(&kFile, Zov_String(bXML ? "xml" : "bin"));
    }
    /// A layout file registered as a general resource.
    GeneralResource_t AddLayout(const std::string& kName, const std::string& kBytes)
    {
        // The bytes go into the fake file system under the same name the resource is registered
        // with.
        m_kFiles.m_kFiles[kName] = TestSupport::CMemoryFileSys::Bytes(kBytes.begin(), kBytes.end());
        // Stands in for an entry of the general-resource list, which stays
        // registered while nothing uses it.
        CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
        rkResources.KeepDynamicGeneralResources(true);
        return rkResources.RegisterDynamicGeneralResource(TestSupport::FromUTF8(kName.c_str()), false);
    }

    TestSupport::CInputTestEnv m_kEnv{800, 480};
    TestSupport::CMemoryFileSys m_kFiles;
    // m_kFiles is declared before m_kImages, so it is already constructed when m_kImages is built
    // with it.
    TestSupport::CFakeImages m_kImages{m_kFiles};
    std::vector<std::string> m_kJournal;
    CGUIKeyboard* m_pkKeyboard;
};

/// A version-2 layout with one row per page: each page's type and labels.
std::string FourPages(bool bXML, const std::vector<std::pair<unsigned int, std::vector<std::string>>>& rkPages)
{
    std::vector<PageDef_t> kPages;
    for (const auto& rkPage : rkPages)
    {
        RowDef_t kRow;
        for (const std::string& rk : rkPage.second) kRow.kKeys.push_back({rk, 1, 0});
        kPages.push_back({rkPage.first, {kRow}});
    }
    return LayoutFile(bXML, 2, kPages);
}

// The types are 2, 1, 3, 4 in file order. "123", "abc", "ABC" and "SYM" become page keys and the
// rest become plain keys, as the expected output of the page-order test shows.
const std::vector<std::pair<unsigned int, std::vector<std::string>>> akStandardPages = {
    {2, {"Q", "W", "123", "abc"}},
    {1, {"q", "w", "ABC", "SYM"}},
    {3, {"1", "2", "ABC"}},
    {4, {"!", "?", "ABC"}},
};

TEST_F(ButtonKeyboardTest, AVersion1RowIsCentredAndItsKeysShareItsWidth)
{
    // Each case runs on the XML form and on the binary form with the same expectations.
    for (bool bXML : {true, false})
    {
        SCOPED_TRACE(bXML ? "xml" : "binary");
        ASSERT_TRUE(
            Load(LayoutFile(bXML, 1, Groups({Row1(0.8f, {"a", "b", "c", "d"}), Row1(1.0f, {"e", "f"})})), bXML));
        // The first row, of width 0.8, is centred from 0.1, and each of its four keys is 0.8 / 4 =
        // 0.2 wide. Two rows give each row half the height. In pixels of the 400x200 keyboard: 0.1
        // x 400 = 40, 0.2 x 400 = 80, and 0.5 x 200 = 100.
        EXPECT_EQ("0.1+0.2@0/0.5 0.3+0.2@0/0.5 0.5+0.2@0/0.5 0.7+0.2@0/0.5 0+0.5@0.5/0.5 0.5+0.5@0.5/0.5",
                  Fractions(*m_pkKeyboard, 0));
        // Each code is its label's character code, 'a' being 97.
        EXPECT_EQ("-4v: a(97) b(98) c(99) d(100) | e(101) f(102); -3-:; -2-:; -1-:", Pages(*m_pkKeyboard));
        // The layouters placed the pages and every button, the last of each
        // row too: the keyboard is 400 x 200.
        std::string kPlaces;
        for (unsigned int i = 0; i < 6; ++i)
        {
            const CGUIButton* pk = HotkeysKeyboardButton(*m_pkKeyboard, 0, i);
            kPlaces += " " + F(pk->GetRelXPos()) + "," + F(pk->GetRelYPos()) + " " + F(pk->GetWidth()) + "x" +
                       F(pk->GetHeight());
        }
        EXPECT_EQ(" 40,0 80x100 120,0 80x100 200,0 80x100 280,0 80x100 0,100 200x100 200,100 200x100", kPlaces);
        EXPECT_EQ(400.0f, m_pkKeyboard->GetChild(0)->GetWidth());
    }
}

TEST_F(ButtonKeyboardTest, AVersion2RowSharesItsWidthByWeight)
{
    for (bool bXML : {true, false})
    {
        SCOPED_TRACE(bXML ? "xml" : "binary");
        // Weights of 255 + 1 and 150 + 75 wrap 8 bits, and still share their rows.
        const std::vector<PageDef_t> kPages = {{2,
                                                {Row2({{"a", 1, 0}, {"b", 2, 7}, {"c", 1, 0}}), Row2({{"d", 3, 0}}),
                                                 Row2({{"e", 255, 0}, {"f", 1, 0}}),
                                                 Row2({{"g", 150, 0}, {"h", 75, 0}, {"i", 75, 0}})}}};
        // Shares by weight: 1, 2, 1 of 4 give 0.25, 0.5, 0.25; 255 and 1 of 256 give 0.996 and
        // 0.004; 150, 75, 75 of 300 give 0.5, 0.25, 0.25. Four rows give each row 0.25 of the
        // height. Key b's seven sub-keys add no buttons.
        ASSERT_TRUE(Load(LayoutFile(bXML, 2, kPages), bXML));
        EXPECT_EQ("0+0.25@0/0.25 0.25+0.5@0/0.25 0.75+0.25@0/0.25 0+1@0.25/0.25 0+0.996@0.5/0.25 "
                  "0.996+0.004@0.5/0.25 0+0.5@0.75/0.25 0.5+0.25@0.75/0.25 0.75+0.25@0.75/0.25",
                  Fractions(*m_pkKeyboard, 0));
        // Sub-keys are skipped; the codes come from the labels, not the file.
        EXPECT_EQ("-4v: a(97) b(98) c(99) | d(100) | e(101) f(102) | g(103) h(104) i(105); -3-:; -2-:; -1-:",
                  Pages(*m_pkKeyboard));
    }
}

TEST_F(ButtonKeyboardTest, PagesFillTheContainersInFileOrderAndOnlyKnownTypesAreBuilt)
{
    // Numbers first: the file's first page goes to the capital-letter
    // container whatever its type; a page of an unknown type and a fifth
    // page are read and not built.
    std::vector<PageDef_t> kPages = {{3, {Row2({{"1", 1, 0}})}},
                                     {0, {Row2({{"u", 1, 0}})}},
                                     {2, {Row2({{"A", 1, 0}})}},
                                     {4, {Row2({{"!", 1, 0}})}},
                                     {1, {Row2({{"a", 1, 0}})}}};
    ASSERT_TRUE(Load(LayoutFile(true, 2, kPages)));
    // Page i of the file fills container i. The type-3 page fills -4, the type-0 page leaves -3
    // empty, and the type-2 and type-4 pages fill -2 and -1. The fifth page is read but builds
    // nothing.
    EXPECT_EQ("-4v: 1(49); -3-:; -2-: A(65); -1-: !(33)", Pages(*m_pkKeyboard));
    // Any file the drawn keyboard reads is read here too: 255 pages.
    kPages.resize(255, PageDef_t{3, {Row2({{"1", 1, 0}})}});
    ASSERT_TRUE(Load(LayoutFile(false, 2, kPages), false));
    EXPECT_EQ("-4v: 1(49); -3-:; -2-: A(65); -1-: !(33)", Pages(*m_pkKeyboard));

    // With the standard pages each page key names its page's container, e.g. "123" points to -2.
    ASSERT_TRUE(Load(FourPages(true, akStandardPages)));
    EXPECT_EQ("-4v: Q(81) W(87) 123>-2 abc>-3; -3-: q(113) w(119) ABC>-4 SYM>-1; -2-: 1(49) 2(50) ABC>-4; "
              "-1-: !(33) ?(63) ABC>-4",
              Pages(*m_pkKeyboard));
}

TEST_F(ButtonKeyboardTest, SpecialKeysHaveTheirSymbolsAndCodesPageKeysACommandInsteadOfAKey)
{
    // "SPACE", "ENTER" and "BACK" get symbols and the codes 32, 13 and 8. "Space" is an ordinary
    // label coded by its first letter, 83. The empty label gets code 0, "ab" gets the code of 'a',
    // and "123" becomes a page key.
    ASSERT_TRUE(Load(LayoutFile(true, 1, Groups({Row1(1, {"SPACE", "ENTER", "BACK", "Space", "", "ab", "123"})}))));
    EXPECT_EQ(u8"-4v: \u2423(32) \u23CE(13) \u232B(8) Space(83) (0) ab(97) 123>-2; -3-:; -2-:; -1-:",
              Pages(*m_pkKeyboard));
    // The page key shows its page, then hides its own.
    CGUIButton* pkPageKey = HotkeysKeyboardButton(*m_pkKeyboard, 0, 6);
    // A page key has no key behaviour. Its command clears all four states of page -2 without
    // toggling, and its additional command sets invisible on OBJ_KEYBOARD_LAYOUT_ABC_CAPITAL, the
    // page that holds the key.
    EXPECT_EQ(nullptr, pkPageKey->GetBehaviour());
    auto* pkShow = dynamic_cast<CGUISetObjectStateCmd*>(pkPageKey->GetCommand().RawPtr());
    ASSERT_NE(nullptr, pkShow);
    EXPECT_FALSE(pkShow->IsToggle() || pkShow->GetFocussable() || pkShow->GetInvisible() || pkShow->GetGrayedOut() ||
                 pkShow->GetDisabled());
    auto* pkHide = dynamic_cast<CGUISetObjectStateCmd*>(pkShow->GetAdditionalCmd(0).RawPtr());
    ASSERT_NE(nullptr, pkHide);
    EXPECT_EQ(OBJ_KEYBOARD_LAYOUT_ABC_CAPITAL, pkHide->GetTargetObject());
    EXPECT_TRUE(pkHide->GetInvisible() && !pkHide->IsToggle() && !pkHide->GetFocussable());
    // Keys are not focussable and carry the keyboard's nine-patch.
    const CGUIButton* pkSpace = HotkeysKeyboardButton(*m_pkKeyboard, 0, 0);
    // Keys are not focussable, so a click on one leaves the focus where it was; their nine-patch
    // has borders of 5.
    EXPECT_FALSE(pkSpace->IsFocussable());
    EXPECT_EQ(5u, pkSpace->GetNinePatch().GetLeft());
    EXPECT_EQ(5u, pkSpace->GetNinePatch().GetBottom());
}

TEST_F(ButtonKeyboardTest, ClicksTypeIntoTheFocussedEditAndSwitchPages)
{
    CGUIEdit* pkEdit =
        new CGUIEdit(&m_kEnv.Root(), 0, 0, 300, 30, Zov_String(""), CGUIEdit::AC_ALL, HotkeysKeyboardID(5));
    ASSERT_TRUE(Load(FourPages(true, akStandardPages)));
    m_kEnv.Layout();
    pkEdit->RequestFocus();
    // Row of four keys, 100 wide, 200 high, from y 100.
    m_kEnv.Click(50, 150);
    m_kEnv.Click(150, 150);
    m_kEnv.Idle();
    EXPECT_EQ("QW", ToStd(*pkEdit->GetLabel()->GetText()));
    // The focus stays on the edit because the keys are not focussable.
    EXPECT_EQ(pkEdit, m_kEnv.Handler().GetFocussedObject());
    m_kEnv.Click(250, 150); // "123"
    m_kEnv.Idle();
    // "123" shows page -2 and hides page -4, while the other two stay hidden.
    EXPECT_EQ("-4-; -3-; -2v; -1-", [&] {
        std::string k;
        for (int i = 0; i < 4; ++i)
        {
            const CGUIObject* pk = m_pkKeyboard->GetChild(unsigned(i));
            k += (i ? "; " : "") + std::to_string(int(pk->GetID())) + (pk->IsInvisible() ? "-" : "v");
        }
        return k;
    }());
    // A second layout gives the newly shown page's buttons their places before the next click.
    m_kEnv.Layout();
    // Three keys are 133.3 pixels wide each, so x 180 lies between 133.3 and 266.7.
    m_kEnv.Click(180, 150); // "2" on a row of three
    EXPECT_EQ("QW2", ToStd(*pkEdit->GetLabel()->GetText()));
}

TEST_F(ButtonKeyboardTest, AnUnknownVersionLeavesTheKeyboardAsItWas)
{
    ASSERT_TRUE(Load(FourPages(true, akStandardPages)));
    const std::string kBefore = Pages(*m_pkKeyboard);
    const CGUIObject* pkFirst = m_pkKeyboard->GetChild(0);
    for (int iVersion : {3, 0, -1})
    {
        TestSupport::CTraceCapture kTrace;
        // For versions 3, 0 and -1 the file holds only the version. Each is refused with the
        // trace, and the keyboard keeps its very same page objects rather than rebuilt ones.
        EXPECT_FALSE(Load(LayoutFile(true, iVersion, {})));
        EXPECT_TRUE(kTrace.Contains("ERROR: CGUIKeyboard::LoadLayout: Please select valid keyboard-layout.\n"));
        EXPECT_EQ(kBefore, Pages(*m_pkKeyboard));
        EXPECT_EQ(pkFirst, m_pkKeyboard->GetChild(0));
    }
    // A null file is refused too and changes nothing.
    EXPECT_FALSE(m_pkKeyboard->LoadLayout(nullptr, Zov_String("xml")));
    EXPECT_EQ(kBefore, Pages(*m_pkKeyboard));
}

TEST_F(ButtonKeyboardTest, BrokenLayoutsAreRefusedWithoutLeaks)
{
    // The forced counts: 256 keys or rows go past what a row or page may hold. 200 keys and
    // 4000000000 pages fit their fields, but the binary file ends long before that many entries.
    // Each case is refused with its own message.
    const float vNaN = std::numeric_limits<float>::quiet_NaN();
    RowDef_t kTooMany = Row2({{"a", 1, 0}});
    kTooMany.llCount = 256;
    RowDef_t kBeyond = Row2({{"a", 1, 0}});
    kBeyond.llCount = 200;
    RowDef_t kNegative = Row1(1, {"a"});
    kNegative.llCount = -7;
    PageDef_t kRowsBeyond{2, {Row2({{"a", 1, 0}})}};
    kRowsBeyond.llCount = 256;
    const struct
    {
        const char* pcName;
        std::string kFile;
        const char* pcError;
    } akCases[] = {
        {"weights adding up to 0", LayoutFile(true, 2, {{2, {Row2({{"a", 0, 0}, {"b", 0, 0}})}}}),
         "Row without weight"},
        {"a version-2 row without keys", LayoutFile(true, 2, {{2, {Row2({})}}}), "Row without weight"},
        {"an empty version-1 row", LayoutFile(true, 1, Groups({Row1(0.5f, {})})), "Empty row"},
        {"a version-1 row width that is no number", LayoutFile(true, 1, Groups({Row1(vNaN, {"a"})})),
         "Invalid row width"},
        {"more keys than a row may hold", LayoutFile(true, 2, {{2, {kTooMany}}}), "Invalid number of keys 256"},
        {"more keys than the file holds", LayoutFile(false, 2, {{2, {kBeyond}}}), "Invalid number of keys 200"},
        {"a negative count", LayoutFile(true, 1, Groups({kNegative})), "Invalid number of characters -7"},
        {"more rows than a page may hold", LayoutFile(true, 2, {kRowsBeyond}), "Invalid number of rows 256"},
        {"more pages than the file holds", LayoutFile(false, 2, {{2, {Row2({{"a", 1, 0}})}}}, 4000000000LL),
         "Invalid number of pages 4000000000"},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcName);
        CGUIKeyboard* pkKeyboard = new CGUIKeyboard(&m_kEnv.Root(), 0, 0, 100, 100, NO_HANDLE, HotkeysKeyboardID(71));
        TestSupport::CTraceCapture kTrace;
        // XML files start with '<', which picks the form for Load.
        EXPECT_FALSE(Load(*pkKeyboard, rkCase.kFile, rkCase.kFile[0] == '<'));
        EXPECT_TRUE(kTrace.Contains(std::string("ERROR: CGUIKeyboard::LoadLayout: ") + rkCase.pcError + ".\n"));
        // Every case also ends with the streaming-exception trace.
        EXPECT_TRUE(kTrace.Contains("ERROR: CGUIKeyboard::LoadLayout: Caught a streaming exception."));
        delete pkKeyboard;
        // After the keyboard is deleted, no resource request may remain from the partial build.
        EXPECT_NO_RESOURCE_REQUESTS();
    }

    // Cut after every line: refused, whatever was built stays until the
    // keyboard goes.
    const std::string kFull = FourPages(true, akStandardPages);
    // Each cut ends just after a newline, and the loop stops before the final one, so every piece
    // is shorter than the full file.
    for (size_t t = kFull.find('\n'); t + 1 < kFull.size(); t = kFull.find('\n', t + 1))
    {
        CGUIKeyboard* pkKeyboard = new CGUIKeyboard(&m_kEnv.Root(), 0, 0, 100, 100, NO_HANDLE, HotkeysKeyboardID(71));
        EXPECT_FALSE(Load(*pkKeyboard, kFull.substr(0, t + 1))) << t;
        delete pkKeyboard;
    }
    const std::string kBinary = LayoutFile(false, 1, Groups({Row1(1, {"a", "b"})}));
    // Covers every binary length from 0 up to one byte short; length 0 gives a null buffer.
    for (size_t t = 0; t < kBinary.size(); ++t)
    {
        CGUIKeyboard* pkKeyboard = new CGUIKeyboard(&m_kEnv.Root(), 0, 0, 100, 100, NO_HANDLE, HotkeysKeyboardID(71));
        EXPECT_FALSE(Load(*pkKeyboard, kBinary.substr(0, t), false)) << t;
        delete pkKeyboard;
    }
    EXPECT_NO_RESOURCE_REQUESTS();
}

TEST_F(ButtonKeyboardTest, FontAndColoursReachEveryLabelImagesWaitForAnUpdate)
{
    ASSERT_TRUE(Load(FourPages(true, akStandardPages)));
    // Prints the font, the five images in GetImages order and the pressed text colour as eight hex
    // digits. " %08X" needs 10 of the 12 bytes.
    auto Look = [&](unsigned int uiPage, unsigned int uiKey) {
        const CGUIButton* pk = HotkeysKeyboardButton(*m_pkKeyboard, uiPage, uiKey);
        ImageResource_t ae[5];
        pk->GetImages(ae[0], ae[1], ae[2], ae[3], ae[4]);
        std::string k = std::to_string(int(pk->GetLabel()->GetFont()));
        for (ImageResource_t e : ae) k += " " + std::to_string(int(e));
        char acColor[12];
        std::snprintf(acColor, sizeof(acColor), " %08X", pk->GetLabel()->GetTextColorPressed());
        return k + acColor;
    };
    // Normal, pressed, highlighted, grayed out, focused as the button keeps them.
    EXPECT_EQ("-2 -41 -44 -43 -42 -45 FF000000", Look(0, 0));

    m_pkKeyboard->SetImages(ImageResource_t(1), ImageResource_t(2), ImageResource_t(3), ImageResource_t(4),
                            ImageResource_t(5));
    // SetImages alone leaves the buttons on the default images.
    EXPECT_EQ("-2 -41 -44 -43 -42 -45 FF000000", Look(3, 2));
    m_pkKeyboard->SetColors(0xFF112233u, 0xFF000001u, 0xFF000002u, 0xFF445566u);
    for (unsigned int uiPage = 0; uiPage < 4; ++uiPage)
    {
        // The next SetColors brings the new images to the buttons. SetImages(1, 2, 3, 4, 5)
        // appears in the buttons' order as 1 3 2 4 5, and the fourth colour passed is the pressed
        // text colour.
        EXPECT_EQ("-2 1 3 2 4 5 FF445566", Look(uiPage, 0)) << uiPage;
    }
    m_pkKeyboard->SetFont(FNT_DEFAULT);
    for (unsigned int uiPage = 0; uiPage < 4; ++uiPage)
    {
        // The font reaches the labels of every page: -2 becomes -1.
        EXPECT_EQ("-1 1 3 2 4 5 FF445566", Look(uiPage, 2)) << uiPage;
    }
    unsigned int au[4];
    // GetColors returns the values that were set, not the property-bound ones set later.
    m_pkKeyboard->GetColors(au[0], au[1], au[2], au[3]);
    EXPECT_EQ(0xFF112233u, au[0]);
    EXPECT_EQ(0xFF445566u, au[3]);

    // Colours bound to global properties follow them in the labels.
    CGUIProperties& rkProperties = CGUIComponentManager::GetInstance().GetProperties();
    m_pkKeyboard->SetColors(GUI_PROP_DEFAULT_COLOR, GUI_PROP_DEFAULT_COLOR, GUI_PROP_DEFAULT_COLOR,
                            GUI_PROP_DEFAULT_PRESSED_COLOR);
    // Once the colour is bound, changing the global property changes the labels with no further
    // keyboard call.
    rkProperties.SetGlobalColorProperty(GUI_PROP_DEFAULT_PRESSED_COLOR, 0xFF00FF00u);
    EXPECT_EQ("-1 1 3 2 4 5 FF00FF00", Look(1, 1));
}

TEST_F(ButtonKeyboardTest, ALayoutResourceIsLoadedOnceAndItsRequestGivenBack)
{
    // Both files become registered general resources backed by the fake file system.
    const GeneralResource_t eLayout = AddLayout("layout.xml", FourPages(true, akStandardPages));
    const GeneralResource_t eBinary = AddLayout("layout.bin", LayoutFile(false, 1, Groups({Row1(1, {"z"})})));
    m_pkKeyboard->SetLayout(eLayout);
    EXPECT_EQ(eLayout, m_pkKeyboard->GetLayout());
    EXPECT_EQ(0u, Pages(*m_pkKeyboard).find("-4v: Q(81)"));
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    // After loading, the keyboard holds no request on the layout resource.
    EXPECT_EQ(0, rkResources.GetGeneralResourceRequestCount(eLayout));
    CGUIObject* pkFirst = m_pkKeyboard->GetChild(0);
    m_pkKeyboard->SetLayout(eLayout);
    // Setting the same layout again keeps the same page objects.
    EXPECT_EQ(pkFirst, m_pkKeyboard->GetChild(0)) << "the same layout is not loaded again";
    m_pkKeyboard->SetLayout(eBinary);
    EXPECT_EQ("-4v: z(122); -3-:; -2-:; -1-:", Pages(*m_pkKeyboard));

    // A resource without a path, or whose file is missing: traced, nothing held.
    TestSupport::CTraceCapture kTrace;
    m_pkKeyboard->LoadLayout(GeneralResource_t(-4));
    EXPECT_TRUE(kTrace.Contains("ERROR: layout file not found!\n"));
    const GeneralResource_t eMissing = CGUIComponentManager::GetInstance()
                                           .GetResourceManager()
                                           .RegisterDynamicGeneralResource(Zov_String("missing.xml"), false);
    // The missing file is traced; the keyboard keeps the binary layout's pages, and no request
    // stays on either resource.
    m_pkKeyboard->LoadLayout(eMissing);
    EXPECT_TRUE(kTrace.Contains("CGUIGeneralResourceManager::ApplyInterpreter: Requested resource not found"));
    EXPECT_EQ("-4v: z(122); -3-:; -2-:; -1-:", Pages(*m_pkKeyboard));
    EXPECT_EQ(0, rkResources.GetGeneralResourceRequestCount(eMissing));
    EXPECT_EQ(0, rkResources.GetGeneralResourceRequestCount(eBinary));

    // By file name through the resource file handler.
    m_kFiles.m_kFiles["direct.xml"] = m_kFiles.m_kFiles["layout.xml"];
    // direct.xml is a copy of layout.xml loaded by name; an unknown name fails.
    EXPECT_TRUE(m_pkKeyboard->LoadLayout(Zov_String("direct.xml")));
    EXPECT_FALSE(m_pkKeyboard->LoadLayout(Zov_String("nowhere.xml")));
}

TEST_F(ButtonKeyboardTest, HandleKeySendsToTheTargetOrTheFocus)
{
    // The probe, ID 9, is invisible and still receives the keys sent to it as the target.
    TestSupport::CProbe* pkProbe =
        new TestSupport::CProbe(&m_kEnv.Root(), "probe", 0, 0, 10, 10, &m_kJournal, 9);
    pkProbe->SetInvisible(true);
    m_pkKeyboard->SetTargetObject(HotkeysKeyboardID(9));
    // With the target set, code 8 reaches the probe as KeyDown 11, and 0x263A arrives as Char
    // 9786, its decimal value.
    m_pkKeyboard->HandleKey(8);
    m_pkKeyboard->HandleKey(0x263A);
    m_pkKeyboard->SetTargetObject(NO_HANDLE);
    m_pkKeyboard->HandleKey(65); // nothing has the focus
    EXPECT_EQ("probe:KeyDown 11 probe:Char 9786", [&] {
        std::string k;
        for (const std::string& rk : m_kJournal) k += (k.empty() ? "" : " ") + rk;
        return k;
    }());
}

// --- streams -------------------------------------------------------------------

class ButtonKeyboardStreamTest : public ButtonKeyboardTest
{
protected:
    static std::string Describe(const CGUIKeyboard& rkKeyboard)
    {
        // Puts the layout, target, font, the four colours in hex, the five images in decimal and
        // then the pages into one string, so two keyboards compare in a single check.
        unsigned int au[4];
        rkKeyboard.GetColors(au[0], au[1], au[2], au[3]);
        ImageResource_t ae[5];
        rkKeyboard.GetImages(ae[0], ae[1], ae[2], ae[3], ae[4]);
        std::ostringstream k;
        k << int(rkKeyboard.GetLayout()) << " " << int(rkKeyboard.GetTargetObject()) << " " << int(rkKeyboard.GetFont())
          << std::hex;
        for (unsigned int u : au) k << " " << u;
        k << std::dec;
        for (ImageResource_t e : ae) k << " " << int(e);
        return k.str() + " | " + Pages(rkKeyboard);
    }
};

TEST_F(ButtonKeyboardStreamTest, ALoadedKeyboardRoundTripsWithItsButtonsAndDoesNotReload)
{
    const GeneralResource_t eLayout = AddLayout("layout.xml", FourPages(true, akStandardPages));
    m_pkKeyboard->SetImages(ImageResource_t(1), ImageResource_t(2), ImageResource_t(3), ImageResource_t(4),
                            ImageResource_t(5));
    m_pkKeyboard->SetColors(0xFF010203u, 0xFF040506u, 0xFF070809u, 0xFF0A0B0Cu);
    m_pkKeyboard->SetTargetObject(HotkeysKeyboardID(5));
    m_pkKeyboard->SetLayout(eLayout);
    // The round trip through every stream form must open no file, since the streamed buttons are
    // read instead of the layout being loaded again.
    const size_t tOpened = m_kFiles.m_kOpened.size();
    TestSupport::RoundTripAllForms(*m_pkKeyboard, [](const CGUIKeyboard& rkA, CGUIKeyboard& rkB) {
        EXPECT_EQ(Describe(rkA), Describe(rkB));
    });
    EXPECT_EQ(tOpened, m_kFiles.m_kOpened.size()) << "a streamed keyboard does not reload its layout";

    // A streamed keyboard without buttons loads the layout it names.
    CGUIKeyboard kEmpty;
    kEmpty.SetImages(ImageResource_t(1), ImageResource_t(2), ImageResource_t(3), ImageResource_t(4),
                     ImageResource_t(5));
    const std::string kXML = TestSupport::WriteXML(kEmpty);
    // The layout handle is spliced between the empty keyboard's Layout tags. With no buttons in
    // the stream, reading it loads that layout, which gives the same pages as the fixture's
    // keyboard.
    const std::string kWithLayout =
        kXML.substr(0, kXML.find("<Layout>")) + "<Layout>" + std::to_string(int(eLayout)) +
        kXML.substr(kXML.find("</Layout>"));
    std::unique_ptr<CGUIKeyboard> pkLoaded =
        TestSupport::ReadXML(kWithLayout, &TestSupport::LoadControl<CGUIKeyboard>);
    ASSERT_NE(nullptr, pkLoaded);
    // The target is 0 and the colours are defaults because the empty keyboard set neither.
    EXPECT_EQ(std::to_string(int(eLayout)) + " 0 -2 ff000000 ff000000 ff000000 ff000000 1 2 3 4 5 | " +
                  Pages(*m_pkKeyboard),
              Describe(*pkLoaded));
    EXPECT_EQ(5u, HotkeysKeyboardButton(*pkLoaded, 0, 0)->GetNinePatch().GetTop());
}

TEST_F(ButtonKeyboardStreamTest, OlderVersionsCutStreamsAndRefusedVersions)
{
    CGUIKeyboard kKeyboard;
    kKeyboard.SetTargetObject(HotkeysKeyboardID(33));
    const std::string kXML = TestSupport::WriteXML(kKeyboard);
    // The keyboard's own block is the first GUIKeyboard element after the children, up to and
    // including its closing tag.
    const size_t tOwnStart = kXML.find("<GUIKeyboard>\n", kXML.find("</Children>"));
    const size_t tOwnEnd = kXML.find("</GUIKeyboard>\n", tOwnStart) + std::string("</GUIKeyboard>\n").size();
    ASSERT_NE(std::string::npos, tOwnStart);
    const std::string kTarget = "<TargetObject>44</TargetObject>\n";
    // Version 2: only the target after the composite fields.
    const std::string kV2 =
        TestSupport::WithClassVersion(kXML.substr(0, tOwnStart) + kTarget + kXML.substr(tOwnEnd), 2);
    // Version 1: the target before the composite fields.
    const size_t tComposite = kXML.find("<ClassVersion>", kXML.find("<ClassVersion>") + 1);
    const std::string kV1 = TestSupport::WithClassVersion(
        kXML.substr(0, tComposite) + kTarget + kXML.substr(tComposite, tOwnStart - tComposite) + kXML.substr(tOwnEnd),
        1);
    for (const std::string* pkOld : {&kV1, &kV2})
    {
        std::unique_ptr<CGUIKeyboard> pkLoaded = TestSupport::ReadXML(*pkOld, &TestSupport::LoadControl<CGUIKeyboard>);
        ASSERT_NE(nullptr, pkLoaded);
        // Both old forms load target 44 with the default colours and images and no layout, and so
        // build no pages.
        EXPECT_EQ("0 44 -2 ff000000 ff000000 ff000000 ff000000 -41 -43 -44 -42 -45 | ", Describe(*pkLoaded));
    }

    for (unsigned int uiVersion : {4u, 0u})
    {
        // Versions 4 and 0 are refused, each with the trace VersionRefusedTrace builds for it.
        TestSupport::ExpectVersionRefused(TestSupport::WithClassVersion(kXML, uiVersion),
                                          &TestSupport::LoadControl<CGUIKeyboard>,
                                          TestSupport::VersionRefusedTrace("GUIKeyboard", 3, uiVersion, 1));
    }

    // An unknown colour property is refused before the fields change.
    const size_t tColor = kXML.find("<TextColorPressed>");
    // 99999 replaces the pressed colour, and reading starts at the first ClassVersion element. The
    // read throws, and kKept's target is still NO_HANDLE.
    const std::string kBadColor = kXML.substr(0, tColor) + "<TextColorPressed>99999</TextColorPressed>\n" +
                                  kXML.substr(kXML.find("\n", tColor) + 1);
    CGUIKeyboard kKept;
    EXPECT_THROW(TestSupport::ReadXML(kBadColor.substr(kBadColor.find("<ClassVersion>")),
                                      [&] {
                                          kKept.ReadFromStream();
                                          return true;
                                      }),
                 CGUIException);
    EXPECT_EQ(NO_HANDLE, kKept.GetTargetObject());

    // Small, as the cuts grow with the square of the stream: a key and a
    // page key (with its commands).
    ASSERT_TRUE(Load(LayoutFile(true, 1, Groups({Row1(1, {"a", "123"})}))));
    TestSupport::CutObjectAfterEveryElement(*m_pkKeyboard);
}

} // namespace
