// A video in the running desktop program: the runtime loads a written dialog
// whose video control plays a generated clip of solid-colour frames (a
// general resource of the written list), and the screenshots show the
// first frame's colour, then the next one's 40 ms later.
#include <gtest/gtest.h>

#include <string>

#include "GUI.h"
#include "GUICompositeObject.h"
#include "GUITimer.h"
#include "GUIVideo.h"
#include "KorvanelDialogRun.h"
#include "MjpegAviWriter.h"
#include "TraceCapture.h"
#include "ZovStringText.h"

namespace
{

/// A 16 x 8 frame of one colour that decodes exactly (RGB, quality 100).
TestSupport::AviBytes VideoRunFrame(unsigned char r, unsigned char g, unsigned char b)
{
    TestSupport::JpegOptions kExact;
    kExact.iQuality = 100;
    kExact.bRgb = true;
    return TestSupport::StripHuffmanTables(TestSupport::EncodeJpeg(TestSupport::SolidImage(16, 8, r, g, b), kExact));
}

} // namespace

TEST(VideoRun, TheRunningProgramShowsOneFrameAfterTheOther)
{
    KorvanelTest::CDialogRun kRun(160, 120);
    ASSERT_FALSE(kRun.Folder().empty());
    TestSupport::AviSpec kSpec;
    kSpec.uiWidth = 16;
    kSpec.uiHeight = 8;
    kSpec.uiMicroSecPerFrame = 40000;
    kSpec.kChunks = {{"00dc", VideoRunFrame(255, 0, 0)}, {"00dc", VideoRunFrame(0, 255, 0)},
                     {"00dc", VideoRunFrame(0, 0, 255)}};
    const TestSupport::AviBytes kClip = TestSupport::WriteAvi(kSpec).kBytes;
    ASSERT_TRUE(kRun.WriteFile("clip.avi", std::string(kClip.begin(), kClip.end())));
    GeneralResource_t eClip = DUMMY_RESOURCE;
    ASSERT_TRUE(kRun.WriteResourceLists([&eClip](CGUIResourceManager& rkResources) {
        eClip = rkResources.RegisterDynamicGeneralResource(TestSupport::FromUTF8("clip.avi"), false);
    }));
    ASSERT_NE(DUMMY_RESOURCE, eClip);
    ASSERT_TRUE(kRun.WriteDialog([eClip] {
        CGUICompositeObject* pkDialog =
            new CGUICompositeObject(nullptr, 0, 0, 160, 120, static_cast<ObjectHandle_t>(1));
        CGUIVideo* pkVideo = new CGUIVideo(pkDialog, 20, 10, 120, 90, static_cast<ObjectHandle_t>(2));
        pkVideo->SetMovie(eClip);
        pkVideo->SetAutoStart(true);
        return pkDialog;
    }));

    // The script's steps come one per pass of the program's loop, and a pass
    // may sleep until the video's next frame is due: each screenshot is
    // taken with the playback paused on the frame just noted. A pointer
    // move after resuming ends the loop's wait, which was computed while
    // nothing was playing.
    struct Note_t
    {
        unsigned int uiFrame = 999;
        unsigned int uiTime = 0;
    } kFirst, kResumed, kSecond;
    auto Video = [] {
        return dynamic_cast<CGUIVideo*>(CGUI::GetInstance().GetObjectByID(static_cast<ObjectHandle_t>(2), false));
    };
    auto PauseAndNote = [Video](Note_t& rkNote) {
        return [Video, &rkNote] {
            CGUIVideo* pkVideo = Video();
            if (pkVideo == nullptr) return;
            pkVideo->Pause();
            rkNote.uiFrame = pkVideo->GetCurrentFrame();
            rkNote.uiTime = CGUIComponentManager::GetInstance().GetTimer().GetTime();
        };
    };
    kRun.Do(PauseAndNote(kFirst))
        .Capture("first")
        .Do([&] {
            if (Video() != nullptr) Video()->Resume();
            kResumed.uiTime = CGUIComponentManager::GetInstance().GetTimer().GetTime();
        })
        .Move(1, 1)
        .Wait(40)
        .Do(PauseAndNote(kSecond))
        .Capture("second");
    TestSupport::CTraceCapture kTrace;
    ASSERT_EQ(KORVANEL_EXIT_CLEAN, kRun.Run());
    EXPECT_TRUE(kRun.Completed());
    EXPECT_FALSE(kTrace.Contains("ERROR: ")) << "the written list knows the clip";

    EXPECT_EQ(0u, kFirst.uiFrame);
    EXPECT_EQ(1u, kSecond.uiFrame);
    EXPECT_GE(kSecond.uiTime - kResumed.uiTime, 40u);
    EXPECT_LT(kSecond.uiTime - kResumed.uiTime, 80u);
    const struct
    {
        const char* pcName;
        uint32_t uiColor;
    } akFrames[] = {{"first", 0xFF0000u}, {"second", 0x00FF00u}};
    for (const auto& rkFrame : akFrames)
    {
        const KorvanelTest::CFrame& rkShot = kRun.Frame(rkFrame.pcName);
        ASSERT_EQ(160u, rkShot.uiWidth) << rkFrame.pcName;
        EXPECT_EQ(0u, rkShot.CountOtherThan(rkFrame.uiColor, 20, 10, 140, 100)) << rkFrame.pcName;
        // Around the control the background stays.
        const uint32_t uiBackground = rkShot.Pixel(0, 0);
        EXPECT_NE(rkFrame.uiColor, uiBackground);
        EXPECT_EQ(0u, rkShot.CountOtherThan(uiBackground, 0, 0, 160, 10)) << rkFrame.pcName;
        EXPECT_EQ(0u, rkShot.CountOtherThan(uiBackground, 0, 100, 160, 120)) << rkFrame.pcName;
        EXPECT_EQ(0u, rkShot.CountOtherThan(uiBackground, 0, 10, 20, 100)) << rkFrame.pcName;
        EXPECT_EQ(0u, rkShot.CountOtherThan(uiBackground, 140, 10, 160, 100)) << rkFrame.pcName;
    }
}
