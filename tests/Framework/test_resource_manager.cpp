// The resource manager's tables: index arithmetic of every family, request
// and free counting, permanent entries, dynamic registration with growth by
// 10, the keep and overwrite switches, dynamic colours and the de-init
// report.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "GUIComponentManager.h"
#include "GUIGeneralResourceManager.h"
#include "GUIResourceCounts.h"
#include "GUIResourceManager.h"
#include "GUIStandardIDs.h"
#include "ResourceTestWrappers.h"
#include "TraceCapture.h"
#include "ZovStringText.h"

namespace
{

using TestSupport::CResourceTestScope;
using TestSupport::ImageID;
using TestSupport::FontID;
using TestSupport::SoundID;
using TestSupport::GeneralID;
using TestSupport::ColorID;
using TestSupport::CTraceCapture;
using TestSupport::FromUTF8;
using TestSupport::ToStd;

class ResourceManagerTest : public ::testing::Test
{
protected:
    CGUIResourceManager& Rm() { return m_kScope.Manager(); }
    std::vector<std::string> Calls(const char* pcPrefix) { return m_kScope.Gfx().CallsStartingWith(pcPrefix); }

    CTraceCapture m_kTrace;
    CResourceTestScope<> m_kScope;
};

// Walks the image, font, sound and general tables across their edges: for the 174 images an ID
// maps to entry ID + 77, so -77 is entry 0 and 96 is entry 173, while -78 and 97 fall just
// outside. INT_MAX and INT_MIN check that the offset arithmetic still rejects extreme values.
TEST_F(ResourceManagerTest, IndexArithmeticOfStandardAndApplicationIDs)
{
    // The test program's counts: 174 images, 12 fonts, 1 sound, 5 general
    // resources (the framework's default), 1 colour.
    struct Case
    {
        int iID;
        bool bInRange;
    };
    // Each case pairs an ID with whether the image table accepts it; the in-range ones are both
    // ends and -1, the rest lie one step past either end or at the int limits.
    for (const Case& c : {Case{-77, true}, Case{-1, true}, Case{96, true}, Case{97, false}, Case{-78, false},
                          Case{INT_MAX, false}, Case{INT_MIN, false}})
    {
        SCOPED_TRACE(c.iID);
        // The trace is cleared per ID so the error check only sees the lines of this iteration.
        m_kTrace.m_kLines.clear();
        Rm().RegisterImageResource(FromUTF8("i.png"), ImageID(c.iID), false);
        Rm().RequestImageResource(ImageID(c.iID));
        // An out-of-range ID reports a request count of -1 rather than 0, which is how callers
        // tell a missing entry from an unrequested one.
        EXPECT_EQ(c.bInRange ? 1 : -1, Rm().GetImageRequestCount(ImageID(c.iID)));
        EXPECT_EQ(!c.bInRange, m_kTrace.Contains("ERROR: CGUIResourceManager::RequestImageResource: Invalid image ID " +
                                                 std::to_string(c.iID) + ".\n"));
        // Registration of an out-of-range ID is dropped, so its path query returns the empty
        // string.
        EXPECT_EQ(c.bInRange ? "i.png" : "", ToStd(Rm().GetImagePath(ImageID(c.iID))));
    }
    // Entry 0 is ID -77, entry 173 is ID 96: the loads name these IDs.
    EXPECT_EQ((std::vector<std::string>{"LoadImg i.png -77", "LoadImg i.png -1", "LoadImg i.png 96"}),
              Calls("LoadImg"));

    // With 12 fonts the valid IDs run from -2 to 9 (entry = ID + 2); 10 and -3 are the first IDs
    // outside on each side.
    for (const Case& c : {Case{-2, true}, Case{9, true}, Case{10, false}, Case{-3, false}})
    {
        SCOPED_TRACE(c.iID);
        Rm().RequestFontResource(FontID(c.iID));
        EXPECT_EQ(c.bInRange ? 1 : -1, Rm().GetFontRequestCount(FontID(c.iID)));
    }
    EXPECT_TRUE(m_kTrace.Contains("ERROR: CGUIResourceManager::RequestFontResource: Invalid font ID 10.\n"));

    m_kTrace.m_kLines.clear();
    Rm().RequestSoundResource(SoundID(1));
    // With a single sound only the dummy ID 0 exists in the static table, so ID 1 is rejected.
    EXPECT_TRUE(m_kTrace.Contains("ERROR: CGUIResourceManager::RequestSoundResource: Invalid sound ID.\n"));
    Rm().RequestGeneralResource(GeneralID(1));
    EXPECT_TRUE(m_kTrace.Contains("ERROR: CGUIResourceManager::RequestGeneralResource: Invalid resource ID.\n"));
    EXPECT_EQ(0, Rm().GetGeneralResourceRequestCount(KBD_LAYOUT_GERMAN)) << "-4 is entry 0";
    // With five general resources and -4 at entry 0, -5 lies one below the table and yields -1.
    EXPECT_EQ(-1, Rm().GetGeneralResourceRequestCount(GeneralID(-5)));

    // The dummies are ignored by requests and frees.
    m_kTrace.m_kLines.clear();
    // ID 0 of every family is the dummy; these four calls must neither log nor change any count.
    Rm().RequestImageResource(ImageID(0));
    Rm().FreeFontResource(FontID(0));
    Rm().RequestSoundResource(SoundID(0));
    Rm().FreeGeneralResource(GeneralID(0));
    EXPECT_TRUE(m_kTrace.m_kLines.empty());
    EXPECT_EQ(0, Rm().GetImageRequestCount(ImageID(0)));
}

TEST_F(ResourceManagerTest, RequestsAndFreesCountBackToZero)
{
    // Registering a non-permanent image already issues one UnloadImg on the wrapper, which the
    // unload counts below include.
    Rm().RegisterImageResource(FromUTF8("a.png"), ImageID(5), false);
    Rm().RequestImageResource(ImageID(5));
    Rm().RequestImageResource(ImageID(5));
    // The second request only raises the count from 1 to 2; loading happens on the transition from
    // 0 to 1.
    EXPECT_EQ(1u, Calls("LoadImg").size()) << "loaded once";
    Rm().FreeImageResource(ImageID(5));
    // Dropping the count from 2 to 1 must not unload the image.
    EXPECT_TRUE(Calls("UnloadImg").size() == 1u) << "only the register's own unload so far";
    Rm().FreeImageResource(ImageID(5));
    EXPECT_EQ(2u, Calls("UnloadImg").size());
    EXPECT_EQ(0, Rm().GetImageRequestCount(ImageID(5)));
    // A free when the count is already 0 leaves it at 0 but unloads once more, so the count never
    // goes negative.
    Rm().FreeImageResource(ImageID(5));
    EXPECT_EQ(3u, Calls("UnloadImg").size()) << "a free at 0 unloads again";
    EXPECT_EQ(0, Rm().GetImageRequestCount(ImageID(5)));

    // Without a path: the error, and the request still counts.
    Rm().RequestImageResource(ImageID(6));
    // Both lines are logged together: the missing path and the failed load that follows it.
    EXPECT_TRUE(m_kTrace.Contains("ERROR: CGUIResourceManager::RequestImageResource: No path is set for image ID 6.\n"
                                  "CGUIResourceManager::RequestImageResource: Could not load image.\n"));
    // The failed load still leaves the request counted, so the matching free brings it back to 0.
    EXPECT_EQ(1, Rm().GetImageRequestCount(ImageID(6)));
    Rm().FreeImageResource(ImageID(6));
    EXPECT_EQ(0, Rm().GetImageRequestCount(ImageID(6)));

    // Sounds and general resources load through their owners at the first request.
    m_kScope.Files().m_kFiles["kbd.xml"] = {'k'};
    // The file content is placed in the fake file system first, because the general resource
    // manager reads it on the first request.
    Rm().RegisterGeneralResource(FromUTF8("kbd.xml"), KBD_LAYOUT_ENGLISH, false);
    Rm().RequestGeneralResource(KBD_LAYOUT_ENGLISH);
    Rm().RequestGeneralResource(KBD_LAYOUT_ENGLISH);
    CGUIGeneralResourceManager& rkGenRes = CGUIComponentManager::GetInstance().GetGeneralResourceManager();
    // A size of 1 matches the single byte 'k' stored for kbd.xml, showing the data was loaded
    // exactly once for two requests.
    EXPECT_EQ(1u, rkGenRes.GetResourceData(KBD_LAYOUT_ENGLISH)->GetDataSize());
    Rm().FreeGeneralResource(KBD_LAYOUT_ENGLISH);
    Rm().FreeGeneralResource(KBD_LAYOUT_ENGLISH);
    // The second free brings the count to 0 and releases the data from the general resource
    // manager.
    EXPECT_TRUE(rkGenRes.GetResourceData(KBD_LAYOUT_ENGLISH).IsNull());
    EXPECT_EQ(0, Rm().GetGeneralResourceRequestCount(KBD_LAYOUT_ENGLISH));

    SoundResource_t eSnd = Rm().RegisterDynamicSound(FromUTF8("beep.wav"), false);
    // The first dynamic sound takes ID 1, one past the static table that holds only the dummy.
    ASSERT_EQ(1, static_cast<int>(eSnd));
    // Calls are cleared so the expected list starts at the first request, not at registration.
    m_kScope.Snd().m_kCalls.clear();
    Rm().RequestSoundResource(eSnd);
    Rm().RequestSoundResource(eSnd);
    Rm().FreeSoundResource(eSnd);
    Rm().FreeSoundResource(eSnd);
    // The first request unloads slot 1 before loading beep.wav into it, the second request and
    // first free do nothing, and the last free unloads again.
    EXPECT_EQ((std::vector<std::string>{"UnloadSnd 1", "LoadSnd beep.wav 1 0", "UnloadSnd 1"}), m_kScope.Snd().m_kCalls);
    EXPECT_EQ(0, Rm().GetSoundRequestCount(eSnd));
}

TEST_F(ResourceManagerTest, PermanentEntriesStayUntilDeInit)
{
    Rm().RegisterImageResource(FromUTF8("p.png"), ImageID(-10), true);
    Rm().RequestImageResource(ImageID(-10));
    Rm().FreeImageResource(ImageID(-10));
    Rm().FreeImageResource(ImageID(-10));
    // An explicit UnloadImage on a permanent image is ignored as well as the frees.
    Rm().UnloadImage(ImageID(-10));
    EXPECT_EQ(1u, Calls("UnloadImg").size()) << "only the registration's unload";
    // The permanent image stays in the graphics wrapper even though its count has gone back to 0.
    EXPECT_TRUE(m_kScope.Gfx().ImageExists(ImageID(-10)));

    // Fonts are permanent from Init on: frees never unload them.
    EXPECT_TRUE(Rm().IsFontPermanent(FontID(-1)));
    Rm().RequestFontResource(FontID(-1));
    Rm().FreeFontResource(FontID(-1));
    // The free does not produce an UnloadFont, so the only call is the load from the request.
    EXPECT_EQ((std::vector<std::string>{"LoadFont -1"}), m_kScope.Fnt().m_kCalls);

    m_kScope.Fnt().m_kCalls.clear();
    Rm().DeInit();
    EXPECT_FALSE(m_kScope.Gfx().ImageExists(ImageID(-10))) << "DeInit unloads permanent images";
    // DeInit unloads each of the 12 fonts, since all fonts count as permanent.
    EXPECT_EQ(12u, m_kScope.Fnt().m_kCalls.size()) << "and every permanent font";
    EXPECT_EQ(-1, Rm().GetImageRequestCount(ImageID(-10))) << "tables are empty after DeInit";
    Rm().Init();
    // Init rebuilds the tables, so the same ID is in range again with a count of 0.
    EXPECT_EQ(0, Rm().GetImageRequestCount(ImageID(-10)));
}

TEST_F(ResourceManagerTest, PreloadingLoadsPermanentEntriesAtRegistration)
{
    // With preloading on, registering a permanent entry loads it at once instead of at its first
    // request.
    Rm().EnablePreloading(true);
    Rm().RegisterImageResource(FromUTF8("pre.png"), ImageID(1), true);
    EXPECT_EQ((std::vector<std::string>{"LoadImg pre.png 1"}), Calls("LoadImg"));
    // Removing the image from the fake wrapper would force a reload if the request tried one,
    // which the next check rules out.
    m_kScope.Gfx().m_kImages.erase(1);
    Rm().RequestImageResource(ImageID(1));
    EXPECT_EQ(1u, Calls("LoadImg").size()) << "a request does not load a preloaded permanent image";
    // A permanent font registered with preloading also loads immediately, and its size, style and
    // path are stored as given.
    Rm().RegisterFontResource(FromUTF8("f.ttf"), FontID(3), 20, CFntWrap::FNT_BOLD, true);
    EXPECT_EQ((std::vector<std::string>{"LoadFont 3"}), m_kScope.Fnt().m_kCalls);
    EXPECT_EQ(20u, Rm().GetFontSize(FontID(3)));
    EXPECT_EQ(CFntWrap::FNT_BOLD, Rm().GetFontStyle(FontID(3)));
    EXPECT_EQ("f.ttf", ToStd(Rm().GetFontPath(FontID(3))));
    Rm().FreeImageResource(ImageID(1));
}

TEST_F(ResourceManagerTest, DynamicImagesGrowByTenAndReuseFreeEntries)
{
    // Dynamic image IDs start right after the static table: 174 - 77 = 97, one above the last
    // static ID 96.
    const int iFirst = static_cast<int>(cuiNOFImageResources) - 77;
    std::vector<int> kIDs;
    for (int i = 0; i < 11; ++i)
    {
        // Eleven registrations force two growths of the table, each by 10 entries.
        kIDs.push_back(Rm().RegisterDynamicImage(FromUTF8(("d" + std::to_string(i) + ".png").c_str()), false));
    }
    for (int i = 0; i < 11; ++i)
    {
        EXPECT_EQ(iFirst + i, kIDs[i]);
    }
    // The first registration grows the wrapper from 174 to 184 images; the eleventh finds IDs 97
    // to 106 used and grows it to 194.
    EXPECT_EQ((std::vector<std::string>{"SetNOFImages 184", "SetNOFImages 194"}), Calls("SetNOFImages"));
    EXPECT_TRUE(Rm().IsDynamicImage(ImageID(iFirst)));
    EXPECT_FALSE(Rm().IsDynamicImage(ImageID(iFirst - 1)));

    // A dynamic entry without path requested: no error (it is dynamic).
    Rm().RequestImageResource(ImageID(iFirst + 15));
    EXPECT_FALSE(m_kTrace.Contains("No path is set"));
    Rm().FreeImageResource(ImageID(iFirst + 15));

    // Freed without the keep switch: the path goes and the entry is free again.
    Rm().RequestImageResource(ImageID(iFirst));
    Rm().FreeImageResource(ImageID(iFirst));
    // Without the keep switch the last free clears the path, so the entry counts as free.
    EXPECT_EQ("", ToStd(Rm().GetImagePath(ImageID(iFirst))));
    // The lowest free dynamic entry is reused before any later one.
    EXPECT_EQ(iFirst, Rm().RegisterDynamicImage(FromUTF8("again.png"), false));

    // With the keep switch the path stays; switching it off forgets it.
    Rm().KeepDynamicImages(true);
    Rm().RequestImageResource(ImageID(iFirst));
    Rm().FreeImageResource(ImageID(iFirst));
    EXPECT_EQ("again.png", ToStd(Rm().GetImagePath(ImageID(iFirst))));
    Rm().KeepDynamicImages(false);
    // Turning the keep switch off clears the paths of dynamic entries that are no longer
    // requested.
    EXPECT_EQ("", ToStd(Rm().GetImagePath(ImageID(iFirst))));

    // The graphics wrapper refusing to grow: no ID.
    m_kScope.Gfx().m_bAcceptGrowth = false;
    for (int i = 0; i < 20; ++i)
    {
        Rm().RegisterDynamicImage(FromUTF8("fill.png"), false);
    }
    // When no entry is free and the table cannot grow, registration returns 0, the dummy ID.
    EXPECT_EQ(0, Rm().RegisterDynamicImage(FromUTF8("none.png"), false));
}

TEST_F(ResourceManagerTest, OverwriteAndMustExistSwitches)
{
    struct Case
    {
        bool bOverwrite;
        int iDistinct;
    };
    for (const Case& c : {Case{true, 1}, Case{false, 3}})
    {
        SCOPED_TRACE(c.bOverwrite);
        // A fresh manager over wrappers of the generated sizes.
        CGUIComponentManager::GetInstance().DeleteResourceManager();
        m_kScope.Gfx().SetNOFImages(cuiNOFImageResources);
        m_kScope.Fnt().SetNOFFonts(cuiNOFFontResources);
        CGUIResourceManager& rkRm = Rm();
        rkRm.OverwriteDynamicImages(c.bOverwrite);
        std::vector<int> kIDs;
        for (int i = 0; i < 3; ++i)
        {
            kIDs.push_back(rkRm.RegisterDynamicImage(FromUTF8("same.png"), false));
        }
        std::sort(kIDs.begin(), kIDs.end());
        // With overwrite on, the same path returns the same entry all three times; with it off
        // each registration takes its own entry.
        EXPECT_EQ(c.iDistinct, std::unique(kIDs.begin(), kIDs.end()) - kIDs.begin());

        rkRm.OverwriteDynamicFonts(c.bOverwrite);
        const int iA = rkRm.RegisterDynamicFont(FromUTF8("f.ttf"), 12, CFntWrap::FNT_NORMAL, false);
        const int iB = rkRm.RegisterDynamicFont(FromUTF8("f.ttf"), 12, CFntWrap::FNT_NORMAL, false);
        // A different size makes a distinct font even when overwrite would share path and style.
        const int iC = rkRm.RegisterDynamicFont(FromUTF8("f.ttf"), 14, CFntWrap::FNT_NORMAL, false);
        // With fonts -2 to 9 static, the first dynamic font takes ID 10.
        EXPECT_EQ(10, iA) << "the first dynamic font is cuiNOFFontResources - 2";
        EXPECT_EQ(c.bOverwrite, iA == iB);
        EXPECT_NE(iA, iC) << "another size is another font";
    }

    Rm().DynamicImagesMustExist(true);
    // With the must-exist switch on, a path the file system does not hold is refused with 0 and an
    // error line.
    EXPECT_EQ(0, Rm().RegisterDynamicImage(FromUTF8("missing.png"), false));
    EXPECT_TRUE(m_kTrace.Contains(
        "ERROR: CGUIResourceManager::RegisterDynamicImage: file for dynamic image not found, but file must exist.\n"));
    m_kScope.Files().m_kFiles["there.png"] = {1, 2};
    EXPECT_NE(0, Rm().RegisterDynamicImage(FromUTF8("there.png"), false));
    // The existence check must close each file it opens, leaving no handle behind.
    EXPECT_EQ(0u, CGUIComponentManager::GetInstance().GetResourceFileHandler().GetOpenFileCount());
}

TEST_F(ResourceManagerTest, DynamicMemoryImagesAndRefresh)
{
    unsigned short ausPixels[4] = {};
    // Four 16-bit pixels form a 2 by 2 RGB_565 image registered straight from memory.
    const ImageResource_t eID = Rm().RegisterDynamicImage(ausPixels, 2, 2, CGUICommonEnums::RGB_565, false);
    EXPECT_EQ(static_cast<int>(cuiNOFImageResources) - 77, static_cast<int>(eID));
    // Memory-backed entries carry the path MEMORY in place of a file name.
    EXPECT_EQ("MEMORY", ToStd(Rm().GetImagePath(eID)));
    EXPECT_EQ((std::vector<std::string>{"LoadImgMem 2 2 " + std::to_string(static_cast<int>(eID))}),
              Calls("LoadImgMem"));
    EXPECT_EQ(eID, Rm().RegisterDynamicImage(ausPixels, 2, 2, CGUICommonEnums::RGB_565, false))
        << "an unrequested memory entry is taken again";
    Rm().RefreshImageResource(eID, ausPixels);
    // Refreshing the dummy ID or an ID far beyond the table is ignored, so only the first refresh
    // reaches the wrapper.
    Rm().RefreshImageResource(ImageID(0), ausPixels);
    Rm().RefreshImageResource(ImageID(5000), ausPixels);
    EXPECT_EQ(1u, Calls("RefreshImage").size());
}

TEST_F(ResourceManagerTest, DynamicColoursNeverShareASlot)
{
    const int iA = Rm().RegisterDynamicColor(0u);
    const int iB = Rm().RegisterDynamicColor(0u);
    const int iC = Rm().RegisterDynamicColor(0xFF00FF00u);
    // Colour IDs start at 0 for the one static entry, so the first dynamic colour is 1.
    EXPECT_EQ(1, iA) << "the first dynamic colour follows the one static entry";
    // A value of 0 does not mark a slot free; each registration takes a new slot whatever its
    // colour.
    EXPECT_NE(iA, iB) << "a colour of 0 keeps its slot";
    EXPECT_NE(iB, iC);
    EXPECT_EQ(0xFF00FF00u, Rm().GetColorValue(ColorID(iC)));
    EXPECT_TRUE(Rm().IsDynamicColor(ColorID(iA)));
    EXPECT_FALSE(Rm().IsDynamicColor(ColorID(0)));
    Rm().SetGlobalColor(ColorID(iB), 0x12345678u);
    // Registering a value for the dummy colour ID 0 is ignored, as the check two lines below
    // shows.
    Rm().RegisterColorResource(0x11u, ColorID(0));
    EXPECT_EQ(0x12345678u, Rm().GetColorValue(ColorID(iB)));
    EXPECT_EQ(0u, Rm().GetColorValue(ColorID(0))) << "the dummy colour is never set";
    // Twenty more registrations force the colour table to grow before the final distinctness
    // check.
    for (int i = 0; i < 20; ++i)
    {
        Rm().RegisterDynamicColor(0u);
    }
    std::vector<int> kAll;
    for (int i = 0; i < 5; ++i)
    {
        kAll.push_back(Rm().RegisterDynamicColor(0u));
    }
    std::sort(kAll.begin(), kAll.end());
    // Even after growth, five further registrations of 0 all get distinct IDs.
    EXPECT_EQ(kAll.end(), std::unique(kAll.begin(), kAll.end()));
    // An out-of-range colour ID returns 0 and logs the error checked next.
    EXPECT_EQ(0u, Rm().GetColorValue(ColorID(1000)));
    EXPECT_TRUE(m_kTrace.Contains("ERROR: CGUIResourceManager::GetColorValue: resource ID 1000 is out of range.\n"));
}

TEST_F(ResourceManagerTest, DeInitReportsEveryResourceStillRequested)
{
    Rm().RegisterImageResource(FromUTF8("leak.png"), ImageID(3), false);
    // The open requests below are deliberately left unfreed so DeInit has one leak to report for
    // each family.
    Rm().RequestImageResource(ImageID(3));
    // Image 4 is requested twice without a path, so its report names the path NULL and a count of
    // 2.
    Rm().RequestImageResource(ImageID(4));
    Rm().RequestImageResource(ImageID(4));
    Rm().RegisterFontResource(FromUTF8("f.ttf"), FontID(2), 10, CFntWrap::FNT_NORMAL, true);
    Rm().RequestFontResource(FontID(2));
    const SoundResource_t eSnd = Rm().RegisterDynamicSound(FromUTF8("s.wav"), false);
    Rm().RequestSoundResource(eSnd);
    m_kScope.Files().m_kFiles["g.bin"] = {1};
    Rm().RegisterGeneralResource(FromUTF8("g.bin"), KBD_LAYOUT_ARABIC, false);
    Rm().RequestGeneralResource(KBD_LAYOUT_ARABIC);
    m_kTrace.m_kLines.clear();
    Rm().DeInit();
    const std::vector<std::string> kExpected = {
        "DEBUG: CGUIResourceManager::DeInit: RequestCount for non-permanent image with ID 3 (path = 'leak.png') "
        "should be 0 but is 1. Forgot to free the resource?\n",
        "DEBUG: CGUIResourceManager::DeInit: RequestCount for non-permanent image with ID 4 (path = 'NULL') should "
        "be 0 but is 2. Forgot to free the resource?\n",
        "DEBUG: CGUIResourceManager::DeInit: RequestCount for non-permanent font with ID 2 ('f.ttf') is not 0. "
        "Forgot to free the resource?\n",
        "DEBUG: CGUIResourceManager::DeInit: RequestCount for non-permanent sound with ID 1 (path = 's.wav') is not "
        "0. Forgot to free the resource?\n",
        "DEBUG: CGUIResourceManager::DeInit: Request count for non-permanent general resource with ID -1 (path = "
        "'g.bin') is not 0. Forgot to free the resource?\n"};
    std::vector<std::string> kReports;
    for (const std::string& rkLine : m_kTrace.m_kLines)
    {
        // Only the DeInit lines are compared; other trace output from unloading is ignored.
        if (rkLine.find("CGUIResourceManager::DeInit") != std::string::npos)
        {
            kReports.push_back(rkLine);
        }
    }
    EXPECT_EQ(kExpected, kReports);
    EXPECT_FALSE(CGUIComponentManager::GetInstance().HasGeneralResourceManager()) << "deleted by DeInit";
    Rm().RequestImageResource(ImageID(3));
    // After DeInit the tables are empty, so even a registered ID is rejected.
    EXPECT_TRUE(m_kTrace.Contains("Invalid image ID 3.\n")) << "every request is out of range after DeInit";
}

TEST_F(ResourceManagerTest, QueriesOutOfRangeAreLoggedWithTheirDefaults)
{
    // The trace is cleared so each default below is paired with exactly the error line it logs.
    m_kTrace.m_kLines.clear();
    EXPECT_EQ("", ToStd(Rm().GetFontPath(FontID(100))));
    EXPECT_EQ(0u, Rm().GetFontSize(FontID(100)));
    EXPECT_EQ(CFntWrap::FNT_NORMAL, Rm().GetFontStyle(FontID(100)));
    // Setting a style on an out-of-range font logs an error and stores nothing.
    Rm().SetFontStyle(FontID(100), CFntWrap::FNT_BOLD);
    EXPECT_FALSE(Rm().IsImagePermanent(ImageID(-100)));
    EXPECT_FALSE(Rm().IsSoundPermanent(SoundID(7)));
    EXPECT_EQ(-1, Rm().GetSoundRequestCount(SoundID(7)));
    EXPECT_EQ("", ToStd(Rm().GetSoundPath(SoundID(7))));
    EXPECT_EQ("", ToStd(Rm().GetGeneralResourcePath(GeneralID(50))));
    // Each out-of-range query logs one error naming its method and the ID it received.
    for (const char* pcLine :
         {"ERROR: CGUIResourceManager::GetFontPath: font ID 100 is out of range.\n",
          "ERROR: CGUIResourceManager::GetFontSize: font ID 100 is out of range.\n",
          "ERROR: CGUIResourceManager::GetFontStyle: font ID 100 is out of range.\n",
          "ERROR: CGUIResourceManager::SetFontStyle: font ID 100 is out of range.\n",
          "ERROR: CGUIResourceManager::IsImagePermanent: image ID -100 is out of range.\n",
          "ERROR: CGUIResourceManager::GetSoundRequestCount: sound ID 7 is out of range.\n",
          "ERROR: CGUIResourceManager::GetGeneralResourcePath: resource ID 50 is out of range.\n"})
    {
        EXPECT_TRUE(m_kTrace.Contains(pcLine)) << pcLine;
    }
    // A font without path reports size 0 and FNT_NORMAL whatever was stored.
    Rm().SetFontStyle(FontID(1), CFntWrap::FNT_ITALIC);
    // A font entry without a path reports FNT_NORMAL even after a style has been set on it.
    EXPECT_EQ(CFntWrap::FNT_NORMAL, Rm().GetFontStyle(FontID(1)));
}

// The standard image names lie where the tables expect them: the first and
// last of the list and the families the controls use, each at its number.
TEST(StandardIDs, NamesStandForTheirNumbers)
{
    const struct
    {
        ImageResource_t eID;
        int iNumber;
    } akImages[] = {{IMG_STDCTRL_SEGMENT_UNFILLED, -77},
                    {IMG_STDCTRL_FAKE_MOUSE_CURSOR, -48},
                    {IMG_STDCTRL_IMGBTN_FOCUSED, -29},
                    {IMG_STDCTRL_IMGBTN_STANDARD, -25},
                    {IMG_STDCTRL_SLD_BG, -24},
                    {IMG_STDCTRL_SLD_KNOB_PRESSED, -21},
                    {IMG_STDCTRL_RB_SELECTED_FOCUSSED, -20},
                    {IMG_STDCTRL_RB_NOTSELECTED_GRAYEDOUT, -11},
                    {IMG_STDCTRL_CHECKBOX_NOTSELECTED_FOCUSSED, -10},
                    {IMG_STDCTRL_CHECKBOX_SELECTED_GRAYEDOUT, -1},
                    {DUMMY_IMAGE, 0}};
    for (const auto& rkImage : akImages) EXPECT_EQ(static_cast<int>(rkImage.eID), rkImage.iNumber);
    // IMG_START_TAG sits one below the first standard image -77, marking the start of the table.
    EXPECT_EQ(IMG_START_TAG, -78);
    EXPECT_EQ(static_cast<int>(FNT_KEYBOARD), FNT_START_TAG + 1);
    // The sum is -10 only if FNT_DEFAULT is -1 and DUMMY_FONT is 0, so one line checks both
    // values.
    EXPECT_EQ(static_cast<int>(FNT_DEFAULT) * 10 + static_cast<int>(DUMMY_FONT), -10);
    EXPECT_EQ(static_cast<int>(NO_HANDLE), 0);
}

} // namespace
