// The animation screen on the demo's generated dialog: the easing names, the
// drop from the top of the image's lane to its bottom with the buttons
// greyed out meanwhile, the clip chosen by the general-resource list, and
// the video's buttons. A drop under way goes with the screen.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "DemoAnimation.h"
#include "DemoDialogTestEnv.h"
#include "GUIImage.h"
#include "GUIStreamReaderXML.h"
#include "GUIStreamWriterXML.h"
#include "GUIVideo.h"
#include "MjpegAviWriter.h"
#include "ZovStringText.h"

using TestSupport::FromUTF8;

namespace
{

/// A clip of uiFrames small frames.
TestSupport::AviBytes Clip(unsigned int uiFrames)
{
    // Every frame is the same JPEG of one 16 by 8 solid image, so the spec's height of 8 matches
    // the frames; "00dc" is the AVI chunk tag for compressed video frames of stream 0.
    TestSupport::AviSpec kSpec;
    kSpec.uiHeight = 8;
    const TestSupport::AviBytes kFrame = TestSupport::EncodeJpeg(TestSupport::SolidImage(16, 8, 200, 40, 40));
    for (unsigned int i = 0; i < uiFrames; ++i)
    {
        kSpec.kChunks.push_back({"00dc", kFrame});
    }
    return TestSupport::WriteAvi(kSpec).kBytes;
}

// Fixture holding the animation dialog; each test may load the clips first and then opens the
// screen on that dialog.
class DemoAnimationTest : public ::testing::Test
{
protected:
    /// The two clips (25 and 5 frames) in a general-resource list named
    /// kList, read as the runtime reads it.
    void LoadClips(const char* pcList)
    {
        // The frame counts matter: TheVideoButtons needs the first clip's 25 frames to clamp its
        // jumps at frame 24.
        m_kEnv.Files().m_kFiles["clip1.avi"] = Clip(25);
        m_kEnv.Files().m_kFiles["clip2.avi"] = Clip(5);
        // The test program has the demo's general-resource slots.
        CGUIResourceManager& rkResources = m_kEnv.Resources();
        // The three slots are written to a general-resource list named pcList and read back, so
        // the screen finds them as if loaded from that file; the name "OneVideo" fixes the first
        // clip, any other lets either play.
        rkResources.RegisterGeneralResource(FromUTF8("events.dat"), RES_EVENT_RECORD, false);
        rkResources.RegisterGeneralResource(FromUTF8("clip1.avi"), RES_VIDEO1, false);
        rkResources.RegisterGeneralResource(FromUTF8("clip2.avi"), RES_VIDEO2, false);
        ASSERT_TRUE(m_kEnv.Resources().WriteGeneralResourcesToFile(FromUTF8(pcList)));
        ASSERT_TRUE(m_kEnv.Resources().RegisterGeneralResourcesFromFile(FromUTF8(pcList)));
    }
    // The new screen is constructed before reset deletes the previous one, and Init runs only
    // after the old screen is gone, so repeated opens in a loop start from one live screen.
    DemoAnimation& Open()
    {
        m_pkScreen.reset(new DemoAnimation());
        m_pkScreen->Init();
        return *m_pkScreen;
    }
    CGUIImage* Image() { return m_kEnv.Find<CGUIImage>(ANIMATION_IMG); }
    CGUIVideo* Video() { return m_kEnv.Find<CGUIVideo>(OBJ_VIDEO); }
    CGUICompositeObject* Buttons() { return m_kEnv.Find<CGUICompositeObject>(ANIMATION_CONTAINER); }
    /// Whether every easing button is greyed out (false: none is).
    bool Greyed()
    {
        // Both "all" and "any" are tracked so that a mix of greyed and active buttons fails the
        // expectation; with no children bAll stays true and bAny false, which also fails.
        bool bAll = true, bAny = false;
        for (unsigned int i = 0; i < Buttons()->GetNumberOfChildren(); ++i)
        {
            bAll = bAll && Buttons()->GetChild(i)->IsGrayedOut();
            bAny = bAny || Buttons()->GetChild(i)->IsGrayedOut();
        }
        EXPECT_EQ(bAll, bAny) << "all buttons alike";
        return bAll;
    }
    /// The image's resting place: its lane's bottom edge.
    float Bottom() { return Image()->GetParent()->GetHeight() - Image()->GetHeight(); }

    DemoTest::CDemoDialogEnv m_kEnv{DLG_ANIMATION};
    CGUIStreamReaderXML m_kReader;
    CGUIStreamWriterXML m_kWriter;
    std::unique_ptr<DemoAnimation> m_pkScreen;
};

} // namespace

// Matching is exact and case-sensitive: "Linear", the empty name and "bouncy" all give EASE_NONE.
TEST(DemoAnimationEasings, EachNameChoosesItsEasing)
{
    const struct
    {
        const char* pcName;
        CGUIEasing::EasingType_t eEasing;
    } akCases[] = {{"back", CGUIEasing::EASE_IN_BACK},         {"bounce", CGUIEasing::EASE_OUT_BOUNCE},
                   {"circ", CGUIEasing::EASE_IN_CIRC},         {"cube", CGUIEasing::EASE_IN_OUT_CUBIC},
                   {"elastic", CGUIEasing::EASE_OUT_ELASTIC},  {"expo", CGUIEasing::EASE_IN_EXPO},
                   {"quad", CGUIEasing::EASE_IN_QUAD},         {"quart", CGUIEasing::EASE_OUT_QUART},
                   {"sine", CGUIEasing::EASE_IN_OUT_SINE},     {"linear", CGUIEasing::EASE_LINEAR},
                   {"Linear", CGUIEasing::EASE_NONE},          {"", CGUIEasing::EASE_NONE},
                   {"bouncy", CGUIEasing::EASE_NONE}};
    for (const auto& rkCase : akCases)
    {
        EXPECT_EQ(rkCase.eEasing, DemoAnimation::EasingOf(FromUTF8(rkCase.pcName))) << rkCase.pcName;
    }
}

TEST_F(DemoAnimationTest, TheImageDropsToItsLanesBottomWithTheButtonsGreyedMeanwhile)
{
    ASSERT_NE(nullptr, Image());
    // X is read before the screen opens, so the check after the drop shows the image never moves
    // sideways.
    const float vX = Image()->GetRelXPos();
    Open();
    // The end position is the lane's height minus the image's height, the same value Bottom
    // computes.
    EXPECT_EQ(Bottom(), m_pkScreen->GetEndY());
    for (const char* pcEasing : {"linear", "bounce"})
    {
        SCOPED_TRACE(pcEasing);
        m_pkScreen->HandleCallAPI("StartAnimation", pcEasing);
        EXPECT_TRUE(Greyed());
        // With the linear easing the image is near half its path after 500 ms, so the drop lasts
        // about 1000 ms; the further 520 ms carries it past its end.
        m_kEnv.Run(500);
        EXPECT_TRUE(Greyed());
        if (std::string(pcEasing) == "linear")
        {
            // For example, a lane bottom at 200 expects a Y between 99 and 101 here.
            EXPECT_NEAR(Bottom() / 2.0f, Image()->GetRelYPos(), 1.0f) << "halfway after half the time";
        }
        m_kEnv.Run(520);
        EXPECT_EQ(Bottom(), Image()->GetRelYPos());
        EXPECT_EQ(vX, Image()->GetRelXPos());
        EXPECT_FALSE(Greyed());
        EXPECT_EQ(0u, m_kEnv.Animations().GetAllAnimations().GetQuantity()) << "the drop deletes itself";
    }
    // Every start begins again at the top.
    m_pkScreen->HandleCallAPI("StartAnimation", "linear");
    // Ten milliseconds after a new start the image is still within 10 pixels of the top, so a
    // start resets Y instead of going on from the bottom.
    m_kEnv.Run(10);
    EXPECT_LT(Image()->GetRelYPos(), 10.0f);
}

TEST_F(DemoAnimationTest, AnUnknownEasingMovesNothingVertically)
{
    Open();
    // "wobble" has no easing; eleven runs of 100 ms reach past the drop's length and Y stays put
    // at each step, and the buttons end up active.
    const float vY = Image()->GetRelYPos();
    m_pkScreen->HandleCallAPI("StartAnimation", "wobble");
    for (int i = 0; i < 11; ++i)
    {
        m_kEnv.Run(100);
        EXPECT_EQ(vY, Image()->GetRelYPos());
    }
    EXPECT_FALSE(Greyed());
}

TEST_F(DemoAnimationTest, ADropUnderWayGoesWithTheScreen)
{
    Open();
    m_pkScreen->HandleCallAPI("StartAnimation", "linear");
    m_kEnv.Run(300);
    // Deleting the screen must delete its drop; the dialog then goes and the timer runs on, so a
    // step left behind would reach a removed image.
    m_pkScreen.reset();
    EXPECT_EQ(0u, m_kEnv.Animations().GetAllAnimations().GetQuantity());
    m_kEnv.Remove(DLG_ANIMATION);
    m_kEnv.Run(1000, 100);
}

TEST_F(DemoAnimationTest, TheListOneVideoAlwaysPlaysTheFirstClip)
{
    // Eight opens, each expected to start the first clip at frame 0.
    LoadClips("OneVideo");
    for (int i = 0; i < 8; ++i)
    {
        Open();
        EXPECT_EQ(RES_VIDEO1, Video()->GetVideoID());
        EXPECT_EQ(0u, Video()->GetCurrentFrame());
    }
}

TEST_F(DemoAnimationTest, AnyOtherListPlaysEitherClip)
{
    LoadClips("TwoVideos");
    std::set<int> kSeen;
    for (int i = 0; i < 32; ++i)
    {
        Open();
        kSeen.insert(static_cast<int>(Video()->GetVideoID()));
    }
    EXPECT_EQ((std::set<int>{RES_VIDEO1, RES_VIDEO2}), kSeen);
}

TEST_F(DemoAnimationTest, TheVideoButtons)
{
    LoadClips("OneVideo");
    Open();
    // With 25 frames the last is 24: Forward adds 10 up to 24 (13 to 23, 14 to 24), Rewind takes
    // 10 down to 0 (17 to 7, 7 to 0), Start and Stop go to 0, an unknown or empty action leaves
    // the frame.
    ASSERT_EQ(25u, Video()->GetLengthInFrames());
    const struct
    {
        unsigned int uiFrom;
        const char* pcAction;
        unsigned int uiTo;
    } akCases[] = {{20, "Forward", 24}, {14, "Forward", 24}, {13, "Forward", 23}, {24, "Forward", 24},
                   {7, "Rewind", 0},    {10, "Rewind", 0},   {17, "Rewind", 7},   {12, "Start", 0},
                   {12, "Stop", 0},     {12, "Unknown", 12}, {12, "", 12}};
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(std::to_string(rkCase.uiFrom) + " " + rkCase.pcAction);
        Video()->GotoFrame(rkCase.uiFrom);
        ASSERT_EQ(rkCase.uiFrom, Video()->GetCurrentFrame());
        m_pkScreen->HandleCallAPI("Video", rkCase.pcAction);
        EXPECT_EQ(rkCase.uiTo, Video()->GetCurrentFrame());
    }
    // Play runs the clip on the timer, Pause holds it, Stop returns to 0.
    Video()->GotoFrame(0);
    m_pkScreen->HandleCallAPI("Video", "Play");
    // Two hundred milliseconds in steps of 40 ms must advance at least one frame while playing.
    m_kEnv.Run(200, 40);
    const unsigned int uiPlayed = Video()->GetCurrentFrame();
    EXPECT_GT(uiPlayed, 0u);
    m_pkScreen->HandleCallAPI("Video", "Pause");
    // The frame is read straight after Pause, so the next 200 ms must leave it unchanged.
    const unsigned int uiPaused = Video()->GetCurrentFrame();
    m_kEnv.Run(200, 40);
    EXPECT_EQ(uiPaused, Video()->GetCurrentFrame());
    m_pkScreen->HandleCallAPI("Video", "Stop");
    EXPECT_EQ(0u, Video()->GetCurrentFrame());
}

TEST(DemoAnimationScreen, MissingObjectsLeaveOutOnlyTheirPart)
{
    // Without the buttons' container the drop still runs; without a video
    // its buttons do nothing.
    {
        DemoTest::CDemoDialogEnv kEnv(DLG_ANIMATION);
        kEnv.Remove(ANIMATION_CONTAINER);
        kEnv.Remove(OBJ_VIDEO);
        DemoAnimation kScreen;
        kScreen.Init();
        kScreen.HandleCallAPI("Video", "Forward");
        kScreen.HandleCallAPI("StartAnimation", "quad");
        kEnv.Run(1100, 100);
        CGUIImage* pkImage = kEnv.Find<CGUIImage>(ANIMATION_IMG);
        // Even without the container and with the quad easing, 1100 ms brings the image to its
        // lane's bottom.
        EXPECT_EQ(pkImage->GetParent()->GetHeight() - pkImage->GetHeight(), pkImage->GetRelYPos());
    }
    // Without the image nothing moves; without the dialog nothing at all.
    for (ObjectHandle_t eRemoved : {ANIMATION_IMG, DLG_ANIMATION})
    {
        DemoTest::CDemoDialogEnv kEnv(DLG_ANIMATION);
        kEnv.Remove(eRemoved);
        DemoAnimation kScreen;
        kScreen.Init();
        kScreen.HandleCallAPI("StartAnimation", "linear");
        kScreen.HandleCallAPI("Video", "Play");
        EXPECT_EQ(0u, kEnv.Animations().GetAllAnimations().GetQuantity());
    }
}
