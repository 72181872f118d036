// Resource list files, the colours file and the dialog file: every list
// written and read back, the file-name rules of resource sets, growth of the
// tables, the font entries' special cases, and truncated, hostile and
// unwritable files refused with their trace lines.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "BinaryStreamBuilder.h"
#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIObject.h"
#include "GUIGeneralResourceManager.h"
#include "GUIResourceCounts.h"
#include "GUIResourceManager.h"
#include "GUIStreamReaderBinary.h"
#include "GUIStreamReaderXML.h"
#include "GUIStreamWriterXML.h"
#include "ResourceTestWrappers.h"
#include "TraceCapture.h"
#include "ZovStringText.h"

namespace
{

using TestSupport::CResourceTestScope;
using TestSupport::ImageID;
using TestSupport::FontID;
using TestSupport::CTraceCapture;
using TestSupport::FromUTF8;
using TestSupport::ToStd;

// Each character becomes one byte, so the in-memory file holds the text exactly.
std::vector<unsigned char> ResourceListBytes(const std::string& kText)
{
    return std::vector<unsigned char>(kText.begin(), kText.end());
}

// Each byte becomes one character, so the result can be compared or searched as text.
std::string ResourceListText(const std::vector<unsigned char>& kBytes)
{
    return std::string(kBytes.begin(), kBytes.end());
}

/// Lines of a text without their leading and trailing blanks.
std::vector<std::string> TrimmedLines(const std::string& kText)
{
    // Blank lines stay in the result as empty strings, so indices match the lines of the file.
    std::vector<std::string> kLines;
    std::istringstream kIn(kText);
    std::string kLine;
    while (std::getline(kIn, kLine))
    {
        const size_t tStart = kLine.find_first_not_of(" \t\r");
        const size_t tEnd = kLine.find_last_not_of(" \t\r");
        // When tStart is found, tEnd is found as well, so the length tEnd - tStart + 1 is at least
        // 1. A line made only of blanks becomes "".
        kLines.push_back(tStart == std::string::npos ? "" : kLine.substr(tStart, tEnd - tStart + 1));
    }
    return kLines;
}

/// An images list of the XML form with the given first ID, count and
/// entries (path, permanent).
std::string ImagesXml(int iFirst, int iCount, const std::vector<std::pair<std::string, bool>>& kEntries,
                      bool bClose = true)
{
    // The declared count is written as given and need not match the number of entries, which the
    // refusal tests rely on. Passing bClose as false leaves out the closing tag.
    std::string kText = "<Images>\n<FileVersion>1</FileVersion>\n<IDofFirstImage>" + std::to_string(iFirst) +
                        "</IDofFirstImage>\n<ImageCount>" + std::to_string(iCount) + "</ImageCount>\n";
    for (const auto& rkEntry : kEntries)
    {
        kText += "<Image>\n<ImagePath>" + rkEntry.first + "</ImagePath>\n<Permanent>" +
                 (rkEntry.second ? "true" : "false") + "</Permanent>\n<Comment>x</Comment>\n</Image>\n";
    }
    return bClose ? kText + "</Images>\n" : kText;
}

// The style is written as a plain integer, so out-of-range and negative values can be fed to the
// reader.
std::string FontXml(const std::string& kPath, int iSize, int iStyle)
{
    return "<Font>\n<FontPath>" + kPath + "</FontPath>\n<FontSize>" + std::to_string(iSize) +
           "</FontSize>\n<FontStyle>" + std::to_string(iStyle) +
           "</FontStyle>\n<Permanent>false</Permanent>\n<Comment>c</Comment>\n</Font>\n";
}

// Each test gets a fresh resource scope with in-memory files, an XML reader and writer, and a
// trace capture.
class ResourceListTest : public ::testing::Test
{
protected:
    CGUIResourceManager& Rm() { return m_kScope.Manager(); }
    std::map<std::string, std::vector<unsigned char>>& Files() { return m_kScope.Files().m_kFiles; }

    // Members are constructed in declaration order, so the capture exists before the scope is
    // built and outlives it.
    CTraceCapture m_kTrace;
    CResourceTestScope<> m_kScope;
    // The tests expect both the reader and the writer to be detached from any file once each list
    // operation returns.
    CGUIStreamReaderXML m_kReader;
    CGUIStreamWriterXML m_kWriter;
};

TEST_F(ResourceListTest, EveryListIsWrittenAndReadBack)
{
    // The written list spans IDs -77 to 96, the lowest and highest registered. That is 96 - (-77)
    // + 1 = 174 IDs, the count checked below.
    Rm().RegisterImageResource(FromUTF8("std/first.png"), ImageID(-77), true);
    // The angle brackets and ampersand check that a path survives XML escaping on the way out and
    // back in.
    Rm().RegisterImageResource(FromUTF8("app/<b&c>.png"), ImageID(1), false);
    Rm().RegisterImageResource(FromUTF8("app/last.png"), ImageID(96), false);
    Rm().RegisterFontResource(FromUTF8("kbd.ttf"), FontID(-2), 14, CFntWrap::FNT_BOLD, true);
    Rm().RegisterFontResource(FromUTF8("x.ttf"), FontID(3), 20, CFntWrap::FNT_ITALIC, false);
    const SoundResource_t eSound = Rm().RegisterDynamicSound(FromUTF8("beep.wav"), true);
    Rm().RegisterGeneralResource(FromUTF8("de.kbd"), KBD_LAYOUT_GERMAN, true);
    Rm().RegisterGeneralResource(FromUTF8("ar.kbd"), KBD_LAYOUT_ARABIC, false);
    const ColorResource_t eColor = Rm().RegisterDynamicColor(0xFF112233u);

    EXPECT_TRUE(Rm().WriteImageResourcesToFile(FromUTF8("images.xml")));
    EXPECT_TRUE(Rm().WriteFontResourcesToFile(FromUTF8("fonts.xml")));
    EXPECT_TRUE(Rm().WriteSoundResourcesToFile(FromUTF8("sounds.xml")));
    EXPECT_TRUE(Rm().WriteGeneralResourcesToFile(FromUTF8("general.xml")));
    EXPECT_TRUE(Rm().WriteColorResourcesToFile(FromUTF8("colors.xml")));
    EXPECT_EQ(nullptr, m_kWriter.GetStreamingFile()) << "the writer is detached";

    // The first nine lines are the frame and the first entry, whose comment names its ID.
    const std::vector<std::string> kImages = TrimmedLines(ResourceListText(Files()["images.xml"]));
    ASSERT_GE(kImages.size(), 10u);
    EXPECT_EQ((std::vector<std::string>{"<Images>", "<FileVersion>1</FileVersion>",
                                        "<IDofFirstImage>-77</IDofFirstImage>", "<ImageCount>174</ImageCount>",
                                        "<Image>", "<ImagePath>std/first.png</ImagePath>",
                                        "<Permanent>true</Permanent>", "<Comment>ImageID -77</Comment>", "</Image>"}),
              std::vector<std::string>(kImages.begin(), kImages.begin() + 9));
    EXPECT_EQ("</Images>", kImages[kImages.size() - 1]);
    // Colour values are written as eight hex digits with a 0x prefix.
    EXPECT_NE(std::string::npos, ResourceListText(Files()["colors.xml"]).find("<Value>0xFF112233</Value>"));

    // Scramble every registration, then read the lists back.
    Rm().RegisterImageResource(FromUTF8("junk"), ImageID(-77), false);
    // The permanence flags flip too, so reading back must restore flags as well as paths.
    Rm().RegisterImageResource(FromUTF8("junk"), ImageID(1), true);
    Rm().RegisterFontResource(FromUTF8("junk"), FontID(3), 1, CFntWrap::FNT_NORMAL, true);
    Rm().RegisterSoundResource(FromUTF8("junk"), eSound, false);
    Rm().RegisterGeneralResource(FromUTF8("junk"), KBD_LAYOUT_ARABIC, true);
    Rm().SetGlobalColor(eColor, 7);
    // This is the table size before reading back. Reading must not change it, which the check
    // below confirms.
    const unsigned int uiImages = m_kScope.Gfx().GetNOFImages();
    EXPECT_TRUE(Rm().RegisterImageResourcesFromFile(FromUTF8("images.xml")));
    EXPECT_TRUE(Rm().RegisterFontResourcesFromFile(FromUTF8("fonts.xml")));
    EXPECT_TRUE(Rm().RegisterSoundResourcesFromFile(FromUTF8("sounds.xml")));
    EXPECT_TRUE(Rm().RegisterGeneralResourcesFromFile(FromUTF8("general.xml")));
    EXPECT_TRUE(Rm().RegisterColorResourcesFromFile(FromUTF8("colors.xml")));

    EXPECT_EQ("std/first.png", ToStd(Rm().GetImagePath(ImageID(-77))));
    EXPECT_TRUE(Rm().IsImagePermanent(ImageID(-77)));
    EXPECT_EQ("app/<b&c>.png", ToStd(Rm().GetImagePath(ImageID(1))));
    EXPECT_FALSE(Rm().IsImagePermanent(ImageID(1)));
    EXPECT_EQ("app/last.png", ToStd(Rm().GetImagePath(ImageID(96))));
    // ID 2 lies inside the written range but had no path, so it reads back empty.
    EXPECT_EQ("", ToStd(Rm().GetImagePath(ImageID(2))));
    EXPECT_EQ("kbd.ttf", ToStd(Rm().GetFontPath(FontID(-2))));
    EXPECT_EQ(14u, Rm().GetFontSize(FontID(-2)));
    EXPECT_EQ(CFntWrap::FNT_BOLD, Rm().GetFontStyle(FontID(-2)));
    EXPECT_EQ(20u, Rm().GetFontSize(FontID(3)));
    EXPECT_EQ(CFntWrap::FNT_ITALIC, Rm().GetFontStyle(FontID(3)));
    EXPECT_FALSE(Rm().IsFontPermanent(FontID(3)));
    EXPECT_EQ("beep.wav", ToStd(Rm().GetSoundPath(eSound)));
    EXPECT_TRUE(Rm().IsSoundPermanent(eSound));
    EXPECT_EQ("ar.kbd", ToStd(Rm().GetGeneralResourcePath(KBD_LAYOUT_ARABIC)));
    EXPECT_FALSE(Rm().IsGeneralResourcePermanent(KBD_LAYOUT_ARABIC));
    EXPECT_TRUE(Rm().IsGeneralResourcePermanent(KBD_LAYOUT_GERMAN));
    EXPECT_EQ(0xFF112233u, Rm().GetColorValue(eColor));
    EXPECT_EQ(uiImages, m_kScope.Gfx().GetNOFImages()) << "the tables keep their sizes";
    // ID 97 is past the last written ID, 96, so it has no request count and -1 is reported.
    EXPECT_EQ(-1, Rm().GetImageRequestCount(ImageID(97)));
    // Each successful read records the name it was given.
    EXPECT_EQ("images.xml", ToStd(Rm().GetImagesFilename()));
    EXPECT_EQ("fonts.xml", ToStd(Rm().GetFontsFilename()));
    EXPECT_EQ("sounds.xml", ToStd(Rm().GetSoundsFilename()));
    EXPECT_EQ("general.xml", ToStd(Rm().GetGeneralResourcesFilename()));
    // Every list file opened by the writes and reads above has been closed again.
    EXPECT_EQ(0u, CGUIComponentManager::GetInstance().GetResourceFileHandler().GetOpenFileCount());
    EXPECT_EQ(nullptr, m_kReader.GetStreamingFile()) << "the reader is detached";
}

TEST_F(ResourceListTest, ResourceSetsFollowTheSuffixAndPrefixRules)
{
    // With both options on, "Light" is looked up as "images_Light.xml", with the list's prefix and
    // the ".xml" extension added.
    Files()["images_Light.xml"] = ResourceListBytes(ImagesXml(-77, 1, {{"light.png", false}}));
    Files()["images_Dark.xml"] = ResourceListBytes(ImagesXml(-77, 1, {{"dark.png", false}}));
    // The colours file for the same set carries no prefix.
    Files()["Light.xml"] =
        ResourceListBytes("<Colors>\n<FileVersion>1</FileVersion>\n<IDofFirstColor>0</IDofFirstColor>\n"
                          "<ColorCount>0</ColorCount>\n</Colors>\n");
    Rm().SetPredictResourceFileExtension(true);
    Rm().SetAddResourceFilePrefix(true);

    EXPECT_TRUE(Rm().RegisterImageResourcesFromFile(FromUTF8("Light")));
    EXPECT_TRUE(m_kTrace.Contains(
        "DEBUG: CGUIResourceManager::RegisterImageResourcesFromFile: Opening file 'images_Light.xml'.\n"));
    // The stored name is the one given, without prefix or extension.
    EXPECT_EQ("Light", ToStd(Rm().GetImagesFilename()));
    EXPECT_EQ("light.png", ToStd(Rm().GetImagePath(ImageID(-77))));
    EXPECT_TRUE(Rm().RegisterColorResourcesFromFile(FromUTF8("Light"))) << "colours: the suffix, never a prefix";

    // Switching the set re-registers the paths.
    Rm().RequestImageResource(ImageID(-77));
    EXPECT_TRUE(Rm().RegisterImageResourcesFromFile(FromUTF8("Dark")));
    EXPECT_EQ("Dark", ToStd(Rm().GetImagesFilename()));
    EXPECT_EQ((std::vector<std::string>{"LoadImg light.png -77", "LoadImg dark.png -77"}),
              m_kScope.Gfx().CallsStartingWith("LoadImg"))
        << "a requested image is loaded again from its new path";
    // This releases the request made above.
    Rm().FreeImageResource(ImageID(-77));

    // The binary reader on top adds ".bin"; a missing set changes nothing.
    {
        // While a binary reader exists, the predicted extension is ".bin". Neither set file exists
        // under that name, so both reads fail.
        CGUIStreamReaderBinary kBinary;
        EXPECT_FALSE(Rm().RegisterImageResourcesFromFile(FromUTF8("Light")));
        EXPECT_TRUE(m_kTrace.Contains(
            "ERROR: CGUIResourceManager::RegisterImageResourcesFromFile: Could not load file 'images_Light.bin'.\n"));
        EXPECT_FALSE(Rm().RegisterFontResourcesFromFile(FromUTF8("Light")));
        EXPECT_TRUE(
            m_kTrace.Contains("ERROR: CGUIResourceManager::RegisterFontResourcesFromFile: Could not load file "
                              "'fonts_Light.bin'\n"));
    }
    // A failed read keeps the previously stored name.
    EXPECT_EQ("Dark", ToStd(Rm().GetImagesFilename()));
    // Once the binary reader is gone, ".xml" is used again. General resources take the prefix
    // "other_resources_", and sounds take "sounds_".
    EXPECT_FALSE(Rm().RegisterGeneralResourcesFromFile(FromUTF8("Light")));
    EXPECT_TRUE(m_kTrace.Contains("Could not load file 'other_resources_Light.xml'.\n"));
    EXPECT_FALSE(Rm().RegisterSoundResourcesFromFile(FromUTF8("Light")));
    EXPECT_TRUE(m_kTrace.Contains("Could not load file 'sounds_Light.xml'.\n"));
}

TEST_F(ResourceListTest, ListsGrowTablesAndOwnersAndLeaveOtherEntries)
{
    // This ID is registered outside the list. The 180-entry list below covers ID 50 with an empty
    // path and replaces it.
    Rm().RegisterImageResource(FromUTF8("keep.png"), ImageID(50), false);
    std::vector<std::pair<std::string, bool>> kEntries;
    // 180 entries from -77 cover IDs -77 to 102. Only the first entry and the last, ID 102, have
    // paths.
    for (int i = 0; i < 180; ++i)
    {
        kEntries.push_back({i == 179 ? "new.png" : "", false});
    }
    kEntries[0].first = "first.png";
    Files()["grow.xml"] = ResourceListBytes(ImagesXml(-77, 180, kEntries));
    EXPECT_TRUE(Rm().RegisterImageResourcesFromFile(FromUTF8("grow.xml")));
    // The graphics table grows to the list's 180 entries.
    EXPECT_EQ(180u, m_kScope.Gfx().GetNOFImages());
    EXPECT_EQ("new.png", ToStd(Rm().GetImagePath(ImageID(102))));
    // A grown, unrequested slot reports 0 requests, whereas an ID outside the table reports -1.
    EXPECT_EQ(0, Rm().GetImageRequestCount(ImageID(101)));

    // A list covering fewer IDs leaves the others as they were.
    Rm().RegisterImageResource(FromUTF8("keep.png"), ImageID(50), false);
    // Two entries from ID 1 touch only IDs 1 and 2, so IDs 50 and -77 keep their paths.
    Files()["short.xml"] = ResourceListBytes(ImagesXml(1, 2, {{"one.png", true}, {"two.png", false}}));
    EXPECT_TRUE(Rm().RegisterImageResourcesFromFile(FromUTF8("short.xml")));
    EXPECT_EQ("one.png", ToStd(Rm().GetImagePath(ImageID(1))));
    EXPECT_EQ("keep.png", ToStd(Rm().GetImagePath(ImageID(50))));
    EXPECT_EQ("first.png", ToStd(Rm().GetImagePath(ImageID(-77))));

    // A count of 0 reads the frame and stores the name.
    Files()["empty.xml"] = ResourceListBytes(ImagesXml(-77, 0, {}));
    EXPECT_TRUE(Rm().RegisterImageResourcesFromFile(FromUTF8("empty.xml")));
    EXPECT_EQ("empty.xml", ToStd(Rm().GetImagesFilename()));
    // The empty list does not shrink the grown table.
    EXPECT_EQ(180u, m_kScope.Gfx().GetNOFImages());

    // Colours: a file reaching past the table grows it with zeros.
    Files()["colors.xml"] =
        ResourceListBytes("<Colors>\n<FileVersion>1</FileVersion>\n<IDofFirstColor>0</IDofFirstColor>\n"
                          "<ColorCount>3</ColorCount>\n"
                          "<Color>\n<Value>0x11111111</Value>\n<Comment>c</Comment>\n</Color>\n"
                          "<Color>\n<Value>0x22222222</Value>\n<Comment>c</Comment>\n</Color>\n"
                          "<Color>\n<Value>0x33333333</Value>\n<Comment>c</Comment>\n</Color>\n</Colors>\n");
    EXPECT_TRUE(Rm().RegisterColorResourcesFromFile(FromUTF8("colors.xml")));
    // ID 0 keeps 0 even though the file lists 0x11111111 first. ID 2 takes the third value.
    EXPECT_EQ(0u, Rm().GetColorValue(static_cast<ColorResource_t>(0))) << "ID 0 is never taken from a file";
    EXPECT_EQ(0x33333333u, Rm().GetColorValue(static_cast<ColorResource_t>(2)));
}

TEST_F(ResourceListTest, EntriesPastTheApplicationsImagesKeepTheirFlagsOnEveryRead)
{
    // The application's last image and two IDs past its images.
    const int iOwnLast = static_cast<int>(m_kScope.Gfx().GetNOFImages()) - 77 - 1;
    // The list starts on that ID and reaches two IDs past it, so reading it grows the table by
    // two.
    Files()["past.xml"] =
        ResourceListBytes(ImagesXml(iOwnLast, 3, {{"own.png", true}, {"past1.png", true}, {"past2.png", false}}));
    // The second read runs on an already-grown table and must give the same paths and flags as the
    // first.
    for (int iRead = 1; iRead <= 2; ++iRead)
    {
        SCOPED_TRACE(iRead);
        EXPECT_TRUE(Rm().RegisterImageResourcesFromFile(FromUTF8("past.xml")));
        EXPECT_TRUE(Rm().IsImagePermanent(ImageID(iOwnLast)));
        EXPECT_TRUE(Rm().IsImagePermanent(ImageID(iOwnLast + 1)));
        EXPECT_FALSE(Rm().IsImagePermanent(ImageID(iOwnLast + 2)));
        EXPECT_EQ("past1.png", ToStd(Rm().GetImagePath(ImageID(iOwnLast + 1))));
        EXPECT_EQ("past2.png", ToStd(Rm().GetImagePath(ImageID(iOwnLast + 2))));
    }
    // Written and read back, the list writes the same bytes again.
    EXPECT_TRUE(Rm().WriteImageResourcesToFile(FromUTF8("written.xml")));
    const std::vector<unsigned char> kWritten = Files()["written.xml"];
    EXPECT_TRUE(Rm().RegisterImageResourcesFromFile(FromUTF8("written.xml")));
    EXPECT_TRUE(Rm().IsImagePermanent(ImageID(iOwnLast + 1)));
    EXPECT_TRUE(Rm().WriteImageResourcesToFile(FromUTF8("written.xml")));
    EXPECT_EQ(ResourceListText(kWritten), ResourceListText(Files()["written.xml"]));

    // The manager initialised again keeps the graphics wrapper's grown count
    // but starts with the application's table: the next read grows the
    // table too, and the entries past the application's images keep path
    // and flag (they were dropped without a word).
    Rm().Init();
    // After Init, reading the list again must grow the table again and restore both extra entries
    // with their flags.
    EXPECT_TRUE(Rm().RegisterImageResourcesFromFile(FromUTF8("past.xml")));
    EXPECT_TRUE(Rm().IsImagePermanent(ImageID(iOwnLast + 1)));
    EXPECT_FALSE(Rm().IsImagePermanent(ImageID(iOwnLast + 2)));
    EXPECT_EQ("past1.png", ToStd(Rm().GetImagePath(ImageID(iOwnLast + 1))));
    EXPECT_EQ("past2.png", ToStd(Rm().GetImagePath(ImageID(iOwnLast + 2))));
    EXPECT_TRUE(Rm().WriteImageResourcesToFile(FromUTF8("written.xml")));
    EXPECT_EQ(ResourceListText(kWritten), ResourceListText(Files()["written.xml"]));
    // A dynamic image registered afterwards takes a slot of its own.
    const ImageResource_t eDynamic = Rm().RegisterDynamicImage(FromUTF8("dyn.png"), false);
    // The dynamic slot lies above every ID the list covers, and registering it leaves the list's
    // entries untouched.
    EXPECT_GT(static_cast<int>(eDynamic), iOwnLast + 2);
    EXPECT_EQ("past1.png", ToStd(Rm().GetImagePath(ImageID(iOwnLast + 1))));
}

TEST_F(ResourceListTest, FontEntriesWithoutPathAndWithWideStyles)
{
    // This clears the font wrapper's earlier calls, so only the registrations from this list
    // remain.
    m_kScope.Fnt().m_kCalls.clear();
    // Eight entries from -2 give IDs -2 to 5. ID 0 has an empty path with size 0, and ID 5 has an
    // empty path with size 9 and style 2.
    Files()["fonts.xml"] = ResourceListBytes(
        "<Fonts>\n<FileVersion>1</FileVersion>\n<IDofFirstFont>-2</IDofFirstFont>\n"
        "<FontCount>8</FontCount>\n" +
        FontXml("kbd.ttf", 12, 260) + FontXml("def.ttf", 10, 1) + FontXml("", 0, 0) + FontXml("a.ttf", 8, 0) +
        FontXml("b.ttf", 8, 0) + FontXml("c.ttf", 8, 0) + FontXml("d.ttf", 8, 0) + FontXml("", 9, 2) + "</Fonts>\n");
    EXPECT_TRUE(Rm().RegisterFontResourcesFromFile(FromUTF8("fonts.xml")));
    // 260 & 0xFF = 4, the value registered as FNT_BOLD.
    EXPECT_EQ(CFntWrap::FNT_BOLD, Rm().GetFontStyle(FontID(-2))) << "260: only the low 8 bits count";
    // Only ID 5, with an empty path but a size, draws the warning. ID 0, with an empty path and
    // size 0, draws none.
    EXPECT_TRUE(m_kTrace.Contains("WARNING: CGUIResourceManager::RegisterFontResourcesFromFile fonts.xml: Could not "
                                  "register font 5. Uninitialized font path.\n"));
    EXPECT_FALSE(m_kTrace.Contains("Could not register font 0."));
    EXPECT_EQ(9u, Rm().GetFontSize(FontID(5))) << "registered with the empty path all the same";
    EXPECT_EQ("", ToStd(Rm().GetFontPath(FontID(5))));
}

TEST_F(ResourceListTest, FontStylesOutsideTheStyleFlagsAreTakenAsNormalWithAWarning)
{
    // Only the low 8 bits of the style are used. Within them, 1, 2 and 4 are flags: 263 keeps 7,
    // and 5 keeps bold with italic. Any other bit set, as in 10, 238 or -1 (255), leads to the
    // normal style and a warning.
    const struct
    {
        int iStyle;
        CFntWrap::GUIFont_t eRegistered;
        bool bWarned;
    } akCases[] = {
        {10, CFntWrap::FNT_NORMAL, true},   // an unknown bit beside underlined
        {238, CFntWrap::FNT_NORMAL, true},
        {-1, CFntWrap::FNT_NORMAL, true},   // low 8 bits 255
        {5, static_cast<CFntWrap::GUIFont_t>(5), false},  // bold and italic together
        {263, static_cast<CFntWrap::GUIFont_t>(7), false}, // every flag, above the low 8 bits
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.iStyle);
        // Lines from earlier cases are cleared so that each case's warning is checked on its own.
        m_kTrace.m_kLines.clear();
        Files()["fonts.xml"] =
            ResourceListBytes("<Fonts>\n<FileVersion>1</FileVersion>\n<IDofFirstFont>3</IDofFirstFont>\n"
                              "<FontCount>1</FontCount>\n" +
                              FontXml("f.ttf", 12, rkCase.iStyle) + "</Fonts>\n");
        EXPECT_TRUE(Rm().RegisterFontResourcesFromFile(FromUTF8("fonts.xml")));
        EXPECT_EQ(rkCase.eRegistered, Rm().GetFontStyle(FontID(3)));
        EXPECT_EQ("f.ttf", ToStd(Rm().GetFontPath(FontID(3))));
        // The warning prints the masked value, so -1 is reported as 255.
        EXPECT_EQ(rkCase.bWarned,
                  m_kTrace.Contains("WARNING: CGUIResourceManager::RegisterFontResourcesFromFile fonts.xml: Invalid "
                                    "style " +
                                    std::to_string(rkCase.iStyle & 0xFF) + " of font 3; the normal style is taken.\n"));
    }
}

TEST_F(ResourceListTest, TruncatedListsKeepWhatWasReadAndFail)
{
    Rm().RegisterImageResourcesFromFile(FromUTF8("none"));
    Files()["ok.xml"] = ResourceListBytes(ImagesXml(-77, 1, {{"ok.png", false}}));
    // A good read comes first, so that the stored name can be checked after the failure.
    ASSERT_TRUE(Rm().RegisterImageResourcesFromFile(FromUTF8("ok.xml")));
    const std::string kFull = ImagesXml(1, 3, {{"a.png", false}, {"b.png", true}, {"c.png", false}});
    // The cut falls inside the second entry: its path is present, but its flag and everything
    // after it are missing.
    const std::string kCut = kFull.substr(0, kFull.find("<Permanent>true"));
    Files()["cut.xml"] = ResourceListBytes(kCut);
    m_kTrace.m_kLines.clear();
    EXPECT_FALSE(Rm().RegisterImageResourcesFromFile(FromUTF8("cut.xml")));
    EXPECT_TRUE(
        m_kTrace.Contains("ERROR: CGUIResourceManager::RegisterImageResourcesFromFile: Caught a streaming exception."));
    EXPECT_TRUE(m_kTrace.Contains("cut.xml")) << "the report names the file";
    EXPECT_EQ("a.png", ToStd(Rm().GetImagePath(ImageID(1)))) << "entries before the cut stay registered";
    // The partly read second entry is not registered, not even its path.
    EXPECT_EQ("", ToStd(Rm().GetImagePath(ImageID(2))));
    EXPECT_EQ("ok.xml", ToStd(Rm().GetImagesFilename())) << "the name changes only on success";
    EXPECT_EQ(nullptr, m_kReader.GetStreamingFile());
    EXPECT_EQ(0u, CGUIComponentManager::GetInstance().GetResourceFileHandler().GetOpenFileCount());

    // Every shorter prefix of a good list fails cleanly too.
    for (size_t tLength = 0; tLength < kFull.size(); tLength += 7)
    {
        Files()["prefix.xml"] = ResourceListBytes(kFull.substr(0, tLength));
        EXPECT_FALSE(Rm().RegisterImageResourcesFromFile(FromUTF8("prefix.xml"))) << tLength;
    }
}

TEST_F(ResourceListTest, HostileFirstIDsAndCountsAreRefusedBeforeAnythingGrows)
{
    struct Case
    {
        int iFirst;
        int iCount;
    };
    const unsigned int uiImages = m_kScope.Gfx().GetNOFImages();
    // The cases overflow, are negative, start below -77, or start or reach far above the table.
    // Each must be refused before any resize, so the table size is unchanged and no SetNOFImages
    // call is recorded.
    for (const Case& c : {Case{-77, 2147483647}, Case{-77, -1}, Case{-78, 1}, Case{-2147483647 - 1, 1},
                          Case{2147483647, 1}, Case{1000000, 1}, Case{-77, 100000}})
    {
        SCOPED_TRACE(std::to_string(c.iFirst) + " " + std::to_string(c.iCount));
        m_kTrace.m_kLines.clear();
        Files()["bad.xml"] = ResourceListBytes(ImagesXml(c.iFirst, c.iCount, {{"x.png", false}}));
        EXPECT_FALSE(Rm().RegisterImageResourcesFromFile(FromUTF8("bad.xml")));
        EXPECT_TRUE(m_kTrace.Contains(
            "ERROR: CGUIResourceManager::RegisterImageResourcesFromFile: Error while reading images from file.\n"));
        EXPECT_EQ(uiImages, m_kScope.Gfx().GetNOFImages());
        EXPECT_TRUE(m_kScope.Gfx().CallsStartingWith("SetNOFImages").empty());
    }

    // The same through the binary reader: a count far beyond the bytes.
    CGUIStreamReaderBinary kBinary;
    TestSupport::CBinaryBytes kBytes(true, 2);
    // A 0 is followed by the count 0x7FFFFFFF, with no entries behind it.
    kBytes.U32(0).U32(0x7FFFFFFFu);
    Files()["sounds_huge.bin"] = kBytes.m_aubBytes;
    Rm().SetAddResourceFilePrefix(true);
    Rm().SetPredictResourceFileExtension(true);
    // With prefix and extension prediction on under the binary reader, "huge" resolves to
    // "sounds_huge.bin".
    EXPECT_FALSE(Rm().RegisterSoundResourcesFromFile(FromUTF8("huge")));
    EXPECT_TRUE(m_kScope.Snd().m_kCalls.empty()) << "the sound wrapper was not asked to grow";

    // Colours: a version other than 1 and a negative first ID.
    Files()["colors.bin"] = TestSupport::CBinaryBytes(true, 2, 2).m_aubBytes;
    Rm().SetPredictResourceFileExtension(true);
    m_kTrace.m_kLines.clear();
    // Colours take no prefix, so "colors" resolves to "colors.bin". Both the version line and the
    // general failure line are expected.
    EXPECT_FALSE(Rm().RegisterColorResourcesFromFile(FromUTF8("colors")));
    EXPECT_TRUE(
        m_kTrace.Contains("ERROR: CGUIResourceManager::RegisterColorResourcesFromFile: Invalid file version 2.\n"));
    EXPECT_TRUE(
        m_kTrace.Contains("ERROR: CGUIResourceManager::RegisterColorResourcesFromFile: Could not read color resources.\n"));
}

TEST_F(ResourceListTest, WritersThatFailSaySoAndThrow)
{
    // A file that cannot be created: two lines and the exception.
    class CNoWrite : public TestSupport::CMemoryFileSys
    {
    public:
        // Each file opened through this file system is a write-access memory file with no buffer,
        // so opening a file for writing fails.
        Zov_File* OpenPlatformFile(const Zov_String&, unsigned int) const override
        {
            return new Zov_MemoryFile(nullptr, 0, FS_WRITEACCESS);
        }
    };
    {
        CNoWrite kNoWrite;
        m_kTrace.m_kLines.clear();
        // The sound list writer traces the open failure and the write failure, then throws.
        EXPECT_THROW(Rm().WriteSoundResourcesToFile(FromUTF8("s.xml")), CGUIException);
        EXPECT_TRUE(
            m_kTrace.Contains("ERROR: CGUIResourceManager::WriteSoundResourcesToFile: Could not open file 's.xml'.\n"));
        EXPECT_TRUE(m_kTrace.Contains("ERROR: CGUIResourceManager::WriteSoundResourcesToFile: Could not write sound "
                                      "resources file 's.xml'.\n"));
        // The dialog writer throws on the same open failure.
        CGUIObject kDialog(nullptr, 0.0f, 0.0f, 10.0f, 10.0f, static_cast<ObjectHandle_t>(7));
        EXPECT_THROW(Rm().WriteDialogToFile(FromUTF8("d.xml"), &kDialog), CGUIException);
        EXPECT_TRUE(m_kTrace.Contains("ERROR: CGUIResourceManager::WriteDialogToFile: Could not open file 'd.xml'.\n"));
    }
    // A file that fills up while the list is written: never reported as written.
    class CSmallFile : public TestSupport::CMemoryFileSys
    {
    public:
        Zov_File* OpenPlatformFile(const Zov_String&, unsigned int) const override
        {
            // The 64-byte buffer is too small for the image list, so writing runs out of room part
            // way through.
            return new Zov_MemoryFile(m_aubBuffer, sizeof(m_aubBuffer), FS_WRITEACCESS);
        }
        // The buffer is mutable because the const OpenPlatformFile hands out a pointer for
        // writing.
        mutable unsigned char m_aubBuffer[64] = {};
    };
    CSmallFile kSmall;
    m_kTrace.m_kLines.clear();
    // The list is never reported as written: the writer throws and is left detached.
    EXPECT_THROW(Rm().WriteImageResourcesToFile(FromUTF8("i.xml")), CGUIException);
    EXPECT_TRUE(m_kTrace.Contains(
        "ERROR: CGUIResourceManager::WriteImageResourcesToFile: Could not write image resources file 'i.xml'.\n"));
    EXPECT_EQ(nullptr, m_kWriter.GetStreamingFile());
    // Writing a null dialog through the file overload to an 8-byte buffer returns false with a
    // trace line rather than throwing.
    Zov_MemoryFile kDialogFile(kSmall.m_aubBuffer, 8, FS_WRITEACCESS);
    m_kTrace.m_kLines.clear();
    EXPECT_FALSE(Rm().WriteDialogToFile(&kDialogFile, nullptr));
    EXPECT_TRUE(m_kTrace.Contains("ERROR: CGUIResourceManager::WriteDialogToFile: Could not write dialog."));
}

TEST_F(ResourceListTest, DialogFileFrameAndNullDialog)
{
    m_kTrace.m_kLines.clear();
    // The name overload with a null dialog returns false after exactly one trace line and creates
    // no file.
    EXPECT_FALSE(Rm().WriteDialogToFile(FromUTF8("none.xml"), nullptr));
    EXPECT_EQ(1u, m_kTrace.m_kLines.size());
    EXPECT_TRUE(m_kTrace.Contains("ERROR: CGUIResourceManager::WriteDialogToFile: Can not write dialog to file. Dialog "
                                  "pointer is NULL.\n"));
    EXPECT_EQ(0u, Files().count("none.xml")) << "no file is created";

    // The buffer is zero-filled and larger than the frame, so the written text is followed by a
    // NUL where the string constructor below stops.
    std::vector<unsigned char> kBuffer(256, 0);
    Zov_MemoryFile kFile(kBuffer.data(), static_cast<Zov_UInt>(kBuffer.size()), FS_WRITEACCESS);
    // Unlike the name overload, the file overload with a null dialog writes the empty frame and
    // succeeds.
    EXPECT_TRUE(Rm().WriteDialogToFile(&kFile, nullptr));
    EXPECT_EQ(0u, kFile.GetPosition()) << "rewound";
    EXPECT_EQ(nullptr, m_kWriter.GetStreamingFile());
    const std::string kText(reinterpret_cast<const char*>(kBuffer.data()));
    EXPECT_EQ((std::vector<std::string>{"<Dialog>", "<FileVersion>1</FileVersion>", "</Dialog>"}),
              TrimmedLines(kText));

    // A dialog goes between the frame's tags with its class ID.
    CGUIObject kDialog(nullptr, 0.0f, 0.0f, 10.0f, 10.0f, static_cast<ObjectHandle_t>(7));
    EXPECT_TRUE(Rm().WriteDialogToFile(FromUTF8("dialog.xml"), &kDialog));
    const std::vector<std::string> kLines = TrimmedLines(ResourceListText(Files()["dialog.xml"]));
    ASSERT_GE(kLines.size(), 4u);
    EXPECT_EQ("<Dialog>", kLines[0]);
    EXPECT_EQ("<FileVersion>1</FileVersion>", kLines[1]);
    EXPECT_NE(std::string::npos, ResourceListText(Files()["dialog.xml"]).find("ControlClassID"));
    EXPECT_EQ("</Dialog>", kLines.back());
}

} // namespace
