// What the on-screen keyboard draws (through the recording wrapper and the
// fixed-metric font: 8 pixels a character, ascender 9, descender 3) and how
// it streams: round trips in every form, the older class versions, refused
// versions, cut streams, and layouts that are missing or cannot be read.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "GUIOnscreenKeyboard.h"
#include "GUIProperties.h"

#include "GUITestStreams.h"
#include "TraceCapture.h"
#include "test_osk_support.h"

namespace
{

using TestSupport::COskFixture;
using TestSupport::CTraceCapture;
using TestSupport::FromUTF8;
using TestSupport::LoadControl;
using TestSupport::OskLayout;
using TestSupport::ToStd;
using TestSupport::Without;

// Adds helpers that rerun the environment's layout pass and read back what the recording graphics
// and the font captured. Each helper clears both records first, so a result holds that one pass
// only.
class OskDrawTest : public COskFixture
{
protected:
    /// Draws the whole keyboard again and returns the texts drawn.
    std::vector<std::string> Redraw(CGUIOnscreenKeyboard& rkKeyboard)
    {
        // Invalidating the whole keyboard first makes every key draw again; without it only the
        // area already invalid would be redrawn.
        rkKeyboard.InvalidateArea();
        return RedrawInvalidated();
    }
    // Draws only what is already invalidated. The partial-redraw test relies on this to see that
    // keys outside the dirty rectangle are skipped.
    std::vector<std::string> RedrawInvalidated()
    {
        Gfx().ClearRecords();
        m_kEnv.m_kScope.Fnt().m_kCalls.clear();
        // The layout pass does the drawing here; the font calls it records are returned as the
        // texts drawn.
        m_kEnv.Layout();
        return m_kEnv.m_kScope.Fnt().m_kCalls;
    }
    /// Whether a styled record starts with kStart and holds kPart.
    bool Drawn(const std::string& kStart, const std::string& kPart = "")
    {
        // Scans only the records that begin with kStart. The default empty kPart is found at
        // position 0 of any record, so any such record then counts.
        for (const std::string& rkRecord : m_kEnv.m_kScope.Gfx().StyledStartingWith(kStart))
        {
            if (rkRecord.find(kPart) != std::string::npos) return true;
        }
        return false;
    }
    static bool Has(const std::vector<std::string>& kTexts, const std::string& kText)
    {
        for (const std::string& rkText : kTexts)
        {
            if (rkText == kText) return true;
        }
        return false;
    }
};

// The keyboard is given no layout at all, and then a layout with no pages; both must draw the grey
// field with the same centred message.
TEST_F(OskDrawTest, WithoutLayoutTheKeyboardSaysSoInTheMiddle)
{
    CGUIOnscreenKeyboard* pkKeyboard =
        new CGUIOnscreenKeyboard(&m_kEnv.Root(), 0, 200, 400, 100, static_cast<ObjectHandle_t>(20));
    // The message is centred in the keyboard's rectangle: x = 0 + (400 − 16·8)/2 = 136 and y = 200
    // + (100 − 12)/2 = 244.
    const std::vector<std::string> kTexts = Redraw(*pkKeyboard);
    EXPECT_TRUE(Drawn("FilledRect 0 200 400 300", "color=0xFFCCCCCC"));
    // 16 characters of 8 x 12 in 400 x 100.
    EXPECT_EQ(kTexts, std::vector<std::string>{"Text 136 244 No Layout Loaded"});

    OskLayout* pkNoPages = new OskLayout();
    pkKeyboard->SetLayout(pkNoPages);
    // Equal texts show that the keyboard treats a page-less layout exactly like a missing one.
    EXPECT_EQ(Redraw(*pkKeyboard), kTexts) << "a layout without pages is none";
}

TEST_F(OskDrawTest, KeysAreNinePatchImagesOrColoursWithCentredLabels)
{
    CGUIOnscreenKeyboard* pkKeyboard = NewKeyboard(0);
    std::vector<std::string> kTexts = Redraw(*pkKeyboard);
    // Each label centred across its key, at half the line height less the
    // font height (50 - (9 - 3)) below the key's top.
    EXPECT_EQ(kTexts.size(), 8u);
    EXPECT_TRUE(Has(kTexts, "Text 36 222 a"));
    // Space is the wide key of the second line, spanning 160..320, so x = 160 + (160 − 5·8)/2 =
    // 220. Its line starts at 250, so y = 250 + 22 = 272.
    EXPECT_TRUE(Has(kTexts, "Text 220 272 Space"));
    EXPECT_TRUE(Drawn("Blit -41"));
    // The -44 blit only shows up once a key is held, so its absence here means no key is drawn as
    // pressed.
    EXPECT_FALSE(Drawn("Blit -44"));
    EXPECT_FALSE(Drawn("FilledRect")) << "with images no colour is filled";

    // A pressed key (no overlay): the pressed image and its label in the
    // selected colour on top.
    pkKeyboard->SetFontColorSelected(0xFF00FF00u);
    // The point (120, 225) lies inside key b, which spans 80..160 and 200..250.
    m_kEnv.Feed(TestSupport::Mouse(ET_LBUTTONDOWN, 120, 225));
    kTexts = Redraw(*pkKeyboard);
    EXPECT_TRUE(Drawn("Blit -44"));
    // The pressed key is drawn last, so its label, at 80 + 36 = 116, is the final text call.
    EXPECT_EQ(kTexts.back(), "Text 116 222 b");
    // The recording graphics keeps the colour last set, which must be the selected font colour
    // used for that label.
    EXPECT_EQ(Gfx().m_uiImplColor, 0xFF00FF00u);
    // Releasing here ensures the later press starts from an unpressed keyboard.
    m_kEnv.Feed(TestSupport::Mouse(ET_LBUTTONUP, 120, 225));

    // Colours take the images' places.
    pkKeyboard->SetBackgroundColor(0xFF102030u);
    pkKeyboard->SetBackgroundColorSelected(0xFF405060u);
    // Setting a background colour resets the matching image to DUMMY_IMAGE, which is how colours
    // take the images' places.
    EXPECT_EQ(pkKeyboard->GetBackgroundImage(), DUMMY_IMAGE);
    EXPECT_EQ(pkKeyboard->GetBackgroundImageSelected(), DUMMY_IMAGE);
    m_kEnv.Feed(TestSupport::Mouse(ET_LBUTTONDOWN, 120, 225));
    Redraw(*pkKeyboard);
    EXPECT_FALSE(Drawn("Blit"));
    EXPECT_TRUE(Drawn("FilledRect 0 200 400 300", "color=0xFF102030"));
    // Only the pressed key b, at 80 200 160 250, is filled in the selected colour.
    EXPECT_TRUE(Drawn("FilledRect 80 200 160 250", "color=0xFF405060"));
    m_kEnv.Feed(TestSupport::Mouse(ET_LBUTTONUP, 120, 225));
}

TEST_F(OskDrawTest, OnlyKeysInTheInvalidatedAreaAreDrawn)
{
    CGUIOnscreenKeyboard* pkKeyboard = NewKeyboard(0);
    Redraw(*pkKeyboard);
    // The rectangle lies inside key c alone, the wide first-line key at 160..320. Only its label
    // is redrawn, at 160 + (160 − 8)/2 = 236.
    Gfx().InvalidateRect(CGUIRect(170, 210, 180, 220));
    EXPECT_EQ(RedrawInvalidated(), std::vector<std::string>{"Text 236 222 c"});
}

TEST_F(OskDrawTest, TheOverlayRisesAKeyHighAndStaysFiveInside)
{
    using TestSupport::OskKey;
    CGUIOnscreenKeyboard* pkKeyboard = NewKeyboard(0);
    // A layout of two lines of two keys gives each key 200 x 50 on the 400 x 100 keyboard.
    OskLayout* pkLayout = new OskLayout();
    pkLayout->AddPage(TestSupport::OskPage(
        OskLayout::PT_LOWERCASE,
        {TestSupport::OskLine({OskKey(OskLayout::KT_PRINTABLE_KEY, "q", 'q'), OskKey(OskLayout::KT_PRINTABLE_KEY, "w", 'w')}),
         TestSupport::OskLine({OskKey(OskLayout::KT_PRINTABLE_KEY, "x", 'x'), OskKey(OskLayout::KT_PRINTABLE_KEY, "y", 'y')})}));
    ReplaceLayout(*pkKeyboard, pkLayout);
    pkKeyboard->SetUseOverlay(true);
    pkKeyboard->SetOverlayColor(0xFF00FF00u);
    pkKeyboard->SetFontColorSelected(0xFF0000FFu);
    struct Case_t
    {
        // This is the press column on the second line: 100 falls inside key x (0..200) and 300
        // inside key y (200..400).
        int iX;
        // The overlay is one key wide and two lines high. It is pushed inward so that its outer
        // edge stays 5 inside the keyboard, giving 5..205 and 195..395.
        const char* pcOverlay;
        // The label is centred in the overlay's top row: 5 + (200 − 8)/2 = 101, or 195 + 96 = 291.
        const char* pcLabel;
        // The area is the union of the pressed key and its overlay, for example 0..200 joined with
        // 5..205, which gives 0..205.
        const char* pcArea; ///< the key and its overlay
        // The label of the covered key is repainted at 0 + 96 = 96 or 200 + 96 = 296.
        const char* pcAbove; ///< the label of the key under the overlay
    } akCases[] = {{100, "FilledRect 5 200 205 300", "Text 101 222 x", "0 200 205 300", "Text 96 222 q"},
                   {300, "FilledRect 195 200 395 300", "Text 291 222 y", "195 200 400 300", "Text 296 222 w"}};
    for (const Case_t& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcOverlay);
        // The press draws at once, so the records are cleared before feeding it.
        Gfx().ClearRecords();
        m_kEnv.m_kScope.Fnt().m_kCalls.clear();
        m_kEnv.Feed(TestSupport::Mouse(ET_LBUTTONDOWN, rkCase.iX, 275));
        // The press has the overlay drawn over the key above.
        EXPECT_TRUE(Drawn(rkCase.pcOverlay, "color=0xFF00FF00"));
        EXPECT_EQ(m_kEnv.m_kScope.Fnt().m_kCalls.back(), rkCase.pcLabel);
        EXPECT_EQ(Gfx().m_uiImplColor, 0xFF0000FFu);
        // The release has the key and the whole overlay drawn over.
        pkKeyboard->DoButtonUp(static_cast<float>(rkCase.iX), 275);
        EXPECT_EQ(Gfx().InvalidatedRects(), std::vector<std::string>{rkCase.pcArea});
        EXPECT_TRUE(Has(RedrawInvalidated(), rkCase.pcAbove));
        // The release is still fed so the environment also sees the button come up before the next
        // case presses.
        m_kEnv.Feed(TestSupport::Mouse(ET_LBUTTONUP, rkCase.iX, 275));
    }
}

TEST_F(OskDrawTest, ThePopupIsOutlinedAndShowsThePressedSubKey)
{
    CGUIOnscreenKeyboard* pkKeyboard = NewKeyboard(0);
    pkKeyboard->SetAllowSubChars(true);
    pkKeyboard->SetBackgroundColorSelected(0xFF405060u);
    m_kEnv.Feed(TestSupport::Mouse(ET_LBUTTONDOWN, 40, 225));
    // 500 ms is the hold after which the sub-key popup opens.
    Wait(500);
    // The point (125, 130) lies in sub-key 1, the middle cell of the top row at 85..165 and
    // 105..155.
    m_kEnv.Feed(TestSupport::Mouse(ET_MOUSEMOVE, 125, 130));
    const std::vector<std::string> kTexts = Redraw(*pkKeyboard);
    // The popup is filled grey and outlined in black over the same rectangle.
    EXPECT_TRUE(Drawn("FilledRect 5 105 245 205", "color=0xFFCCCCCC"));
    EXPECT_TRUE(Drawn("Rect 5 105 245 205", "color=0xFF000000"));
    EXPECT_TRUE(Drawn("FilledRect 85 105 165 155", "color=0xFF405060"));
    // Sub-key labels are centred in their cells: 85 + 36 = 121 and 105 + 22 = 127.
    EXPECT_TRUE(Has(kTexts, "Text 121 127 \xC3\xA1"));
    // Sub-key 5 is the bottom-right cell at 165..245 and 155..205, so its label sits at 201, 177.
    EXPECT_TRUE(Has(kTexts, "Text 201 177 \xC3\xA5"));
    m_kEnv.Feed(TestSupport::Mouse(ET_LBUTTONUP, 125, 130));
}

// --- streams ---------------------------------------------------------------------

class OskStreamTest : public COskFixture
{
protected:
    void SetUp() override
    {
        COskFixture::SetUp();
        std::unique_ptr<OskLayout> pkLayout(TestSupport::MakeOskLayout());
        // The layout exists only as XML in the in-memory file system. Registering the file under
        // KBD_LAYOUT_ENGLISH lets LoadLayout find it by resource.
        m_kFiles.m_kFiles["layouts/english.xml"] = TestSupport::OskLayoutXML(*pkLayout);
        Resources().RegisterGeneralResource(FromUTF8("layouts/english.xml"), KBD_LAYOUT_ENGLISH, false);
    }
    static CGUIResourceManager& Resources() { return CGUIComponentManager::GetInstance().GetResourceManager(); }

    /// A keyboard whose every field differs from the defaults.
    static void Customise(CGUIOnscreenKeyboard& rkKeyboard)
    {
        rkKeyboard.LoadLayout(KBD_LAYOUT_ENGLISH);
        rkKeyboard.SetFont(FNT_DEFAULT);
        rkKeyboard.SetFontColor(0xFF010203u);
        // A property constant is used here, so a read keyboard must keep the colour as a property,
        // not as a plain colour value.
        rkKeyboard.SetFontColorSelected(GUI_PROP_DEFAULT_HIGHLIGHT_COLOR);
        rkKeyboard.SetBackgroundImage(IMG_STDCTRL_KEYBOARDBTN_FOCUSED);
        // Setting the selected colour replaces the selected image, so a read keyboard is expected
        // to hold DUMMY_IMAGE there.
        rkKeyboard.SetBackgroundColorSelected(0xFF040506u);
        rkKeyboard.SetOverlayImage(IMG_STDCTRL_KEYBOARDBTN_GRAYED_OUT);
        rkKeyboard.SetUseOverlay(true);
        rkKeyboard.SetAllowSubChars(false);
        rkKeyboard.GetNinePatch().Assign(1, 2, 3, 4);
        rkKeyboard.SetTargetObject(static_cast<ObjectHandle_t>(7));
    }
    // Here a is the written keyboard and b the keyboard read back. Some fields are compared with
    // fixed values instead, because the customisation decides them.
    static void ExpectSame(const CGUIOnscreenKeyboard& a, CGUIOnscreenKeyboard& b)
    {
        EXPECT_EQ(b.GetLayoutResource(), a.GetLayoutResource());
        ASSERT_NE(b.GetLayout(), nullptr) << "the layout is loaded from its resource";
        // The default layout from MakeOskLayout has four pages; a count of 4 shows that the layout
        // was reloaded from its resource.
        EXPECT_EQ(b.GetLayout()->GetNumberOfPages(), 4u);
        EXPECT_EQ(b.GetFont(), a.GetFont());
        EXPECT_EQ(b.GetFontColor(), a.GetFontColor());
        EXPECT_EQ(b.GetColorProperty(CGUIOnscreenKeyboard::INDEX_FONT_COLOR_SELECTED).eType, CT_PROPERTY);
        EXPECT_EQ(b.GetBackgroundImage(), a.GetBackgroundImage());
        EXPECT_EQ(b.GetBackgroundColor(), a.GetBackgroundColor());
        EXPECT_EQ(b.GetBackgroundImageSelected(), DUMMY_IMAGE);
        EXPECT_EQ(b.GetBackgroundColorSelected(), a.GetBackgroundColorSelected());
        EXPECT_EQ(b.GetOverlayImage(), a.GetOverlayImage());
        EXPECT_EQ(b.GetOverlayColor(), a.GetOverlayColor());
        EXPECT_EQ(b.GetUseOverlay(), a.GetUseOverlay());
        EXPECT_EQ(b.GetAllowSubChars(), a.GetAllowSubChars());
        // The right inset is the fourth value given to Assign.
        EXPECT_EQ(b.GetNinePatch().GetRight(), 4u);
        EXPECT_EQ(b.GetTargetObject(), a.GetTargetObject());
        EXPECT_EQ(b.GetRelRect(), a.GetRelRect());
        // A read keyboard stays unfocussable, as a constructed one does.
        EXPECT_FALSE(b.IsFocussable());
    }
};

TEST_F(OskStreamTest, RoundTripsThroughEveryForm)
{
    CGUIOnscreenKeyboard kKeyboard(nullptr, 10, 150, 380, 120, static_cast<ObjectHandle_t>(20));
    Customise(kKeyboard);
    ASSERT_NE(kKeyboard.GetLayout(), nullptr);
    TestSupport::RoundTripAllForms(kKeyboard, [](const CGUIOnscreenKeyboard& a, CGUIOnscreenKeyboard& b) {
        ExpectSame(a, b);
    });
    // After every round trip the layout's request count is back to 0.
    EXPECT_EQ(Resources().GetGeneralResourceRequestCount(KBD_LAYOUT_ENGLISH), 0)
        << "a layout's resource is held only while it is read";
}

TEST_F(OskStreamTest, OlderVersionsReadTheirFieldsAndTheDefaultsOfTheRest)
{
    CGUIOnscreenKeyboard kKeyboard(nullptr, 10, 150, 380, 120, static_cast<ObjectHandle_t>(20));
    Customise(kKeyboard);
    const std::string kXML = TestSupport::WriteXML(kKeyboard);

    // Version 2: no "AllowSubChars"; sub-keys are on.
    auto pkVersion2 = TestSupport::ReadXML(TestSupport::WithClassVersion(Without(kXML, "AllowSubChars"), 2),
                                           &LoadControl<CGUIOnscreenKeyboard>);
    ASSERT_TRUE(pkVersion2);
    // When AllowSubChars is absent, it reads as on.
    EXPECT_TRUE(pkVersion2->GetAllowSubChars());
    // Version 2 still reads the overlay fields that were written.
    EXPECT_EQ(pkVersion2->GetOverlayImage(), IMG_STDCTRL_KEYBOARDBTN_GRAYED_OUT);
    EXPECT_TRUE(pkVersion2->GetUseOverlay());

    // Version 1: no overlay fields either; a white overlay is used.
    std::string kVersion1 = Without(kXML, "AllowSubChars");
    for (const char* pcTag : {"OverlayImage", "BackgroundColorOverlay", "UseOverlay"})
    {
        kVersion1 = Without(kVersion1, pcTag);
    }
    kKeyboard.SetUseOverlay(false);
    auto pkVersion1 = TestSupport::ReadXML(TestSupport::WithClassVersion(kVersion1, 1),
                                           &LoadControl<CGUIOnscreenKeyboard>);
    ASSERT_TRUE(pkVersion1);
    EXPECT_EQ(pkVersion1->GetOverlayImage(), DUMMY_IMAGE);
    // With no overlay colour in the stream, the overlay colour is opaque white.
    EXPECT_EQ(pkVersion1->GetOverlayColor(), 0xFFFFFFFFu);
    EXPECT_TRUE(pkVersion1->GetUseOverlay());
    EXPECT_TRUE(pkVersion1->GetAllowSubChars());
    EXPECT_EQ(pkVersion1->GetBackgroundImage(), IMG_STDCTRL_KEYBOARDBTN_FOCUSED);
    // The fields shared with version 3 keep the written values.
    EXPECT_EQ(pkVersion1->GetTargetObject(), 7);
    EXPECT_EQ(pkVersion1->GetLayout()->GetNumberOfPages(), 4u);
}

TEST_F(OskStreamTest, RefusedVersionsAndCutStreamsChangeNoRequestCount)
{
    CGUIOnscreenKeyboard kKeyboard(nullptr, 10, 150, 380, 120, static_cast<ObjectHandle_t>(20));
    Customise(kKeyboard);
    const std::string kXML = TestSupport::WriteXML(kKeyboard);
    // Versions above 3 and below 1 are both refused. The expected trace names the class and the
    // version numbers involved.
    TestSupport::ExpectVersionRefused(TestSupport::WithClassVersion(kXML, 4), &LoadControl<CGUIOnscreenKeyboard>,
                                      TestSupport::VersionRefusedTrace("OnScreenKeyboard", 3, 4));
    TestSupport::ExpectVersionRefused(TestSupport::WithClassVersion(kXML, 0), &LoadControl<CGUIOnscreenKeyboard>,
                                      TestSupport::VersionRefusedTrace("OnScreenKeyboard", 3, 0, 1));
    // The stream is cut after each element in turn; by the test's name, none of these cuts may
    // leave a request count changed.
    TestSupport::CutObjectAfterEveryElement(kKeyboard);
}

TEST_F(OskStreamTest, LayoutsThatAreMissingOrCannotBeRead)
{
    CGUIOnscreenKeyboard* pkKeyboard =
        new CGUIOnscreenKeyboard(&m_kEnv.Root(), 0, 200, 400, 100, static_cast<ObjectHandle_t>(20));
    EXPECT_TRUE(pkKeyboard->LoadLayout(FromUTF8("layouts/english.xml")));
    ASSERT_NE(pkKeyboard->GetLayout(), nullptr);
    EXPECT_EQ(pkKeyboard->GetLayout()->GetPage(0)->GetLine(0)->GetKey(1)->kRect, CGUIRect(80, 0, 160, 50));
    {
        CTraceCapture kTrace;
        // KBD_LAYOUT_GERMAN has no registered file, so the load fails with a trace and the old
        // layout stays.
        pkKeyboard->LoadLayout(KBD_LAYOUT_GERMAN);
        EXPECT_TRUE(kTrace.Contains("layout file not found!\n"));
        EXPECT_NE(pkKeyboard->GetLayout(), nullptr) << "the keyboard keeps its layout";
    }
    {
        // Registered, but no such file.
        Resources().RegisterGeneralResource(FromUTF8("layouts/russian.bin"), KBD_LAYOUT_RUSSIAN, false);
        CTraceCapture kTrace;
        pkKeyboard->LoadLayout(KBD_LAYOUT_RUSSIAN);
        EXPECT_TRUE(kTrace.Contains("Requested resource not found"));
        EXPECT_NE(pkKeyboard->GetLayout(), nullptr);
        // No general resource request is left held after the failed load.
        EXPECT_EQ(TestSupport::RequestCounts().find("general"), std::string::npos);
        // Loading by a name with no file returns false and keeps the current layout.
        EXPECT_FALSE(pkKeyboard->LoadLayout(FromUTF8("layouts/none.xml")));
        EXPECT_NE(pkKeyboard->GetLayout(), nullptr);
    }
    {
        // A file that is no layout: the keyboard has none afterwards.
        m_kFiles.m_kFiles["layouts/broken.bin"] = {0, 0, 0, 2, 0, 0};
        CTraceCapture kTrace;
        // A streaming exception is caught and traced, and the keyboard is left without a layout.
        EXPECT_FALSE(pkKeyboard->LoadLayout(FromUTF8("layouts/broken.bin")));
        EXPECT_TRUE(kTrace.Contains("CGUIOnscreenKeyboard::LoadLayout: Caught a streaming exception."));
        EXPECT_EQ(pkKeyboard->GetLayout(), nullptr);
    }
    {
        // A file that fails in another way.
        class CThrowingFile : public Zov_MemoryFile
        {
        public:
            CThrowingFile() : Zov_MemoryFile(m_aub, sizeof(m_aub), FS_READACCESS) {}
            // Any read throws an exception that is not a streaming one, which takes the other
            // catch path.
            Zov_UInt Read8(unsigned char*, Zov_UInt) override { throw std::runtime_error("disk gone"); }
            unsigned char m_aub[8] = {};
        } kFile;
        CTraceCapture kTrace;
        // This overload reads from the given file, with "xml" as the format.
        EXPECT_FALSE(pkKeyboard->LoadLayout(&kFile, FromUTF8("xml")));
        EXPECT_TRUE(kTrace.Contains("CGUIOnscreenKeyboard::LoadLayout: Could not read layout."));
        EXPECT_EQ(pkKeyboard->GetLayout(), nullptr);
    }
    {
        // Version 0: an empty layout, which is no layout either.
        m_kFiles.m_kFiles["layouts/empty.xml"] = TestSupport::CMemoryFileSys::Bytes(
            {'<', 'K', 'e', 'y', 'b', 'o', 'a', 'r', 'd', 'L', 'a', 'y', 'o', 'u', 't', '>', '\n', '<', 'V', 'e',
             'r', 's', 'i', 'o', 'n', '>', '0', '<', '/', 'V', 'e', 'r', 's', 'i', 'o', 'n', '>', '\n'});
        // A layout file whose version is 0 loads as no layout, and LoadLayout returns false.
        EXPECT_FALSE(pkKeyboard->LoadLayout(FromUTF8("layouts/empty.xml")));
    }
    // Setting a layout replaces the one held without deleting it: the
    // caller takes it back.
    OskLayout* pkFirst = TestSupport::MakeOskLayout();
    ReplaceLayout(*pkKeyboard, pkFirst);
    pkKeyboard->SetLayout(TestSupport::MakeOskLayout(false));
    // MakeOskLayout(false) builds the layout without a symbols page, which leaves three pages.
    EXPECT_EQ(pkKeyboard->GetLayout()->GetNumberOfPages(), 3u);
    EXPECT_EQ(pkFirst->GetNumberOfPages(), 4u) << "still the caller's to use";
    delete pkFirst;
    // The replacements went through SetLayout without any resource, so no general request count
    // appears.
    EXPECT_EQ(TestSupport::RequestCounts().find("general"), std::string::npos);
}

} // namespace
