// Video control: clips of solid-colour frames written at test time play on
// the timer's step-mode clock, one frame per interval; the end stops on the
// start frame or loops; the time bar and the diagonal are drawn as the
// control's looks say; the general resource and the frame image are held
// once and given back; streams round-trip, old versions load and versions
// out of range are refused without changing any count.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIFactoryManager.h"
#include "GUIGeneralResourceManager.h"
#include "GUIStandardFactory.h"
#include "GUIStreamReaderBinary.h"
#include "GUIStreamReaderXML.h"
#include "GUIStreamWriterXML.h"
#include "GUIStreamingException.h"
#include "GUITestPixelHarness.h"
#include "GUITestStreams.h"
#include "GUIStandardIDs.h"
#include "GUITimer.h"
#include "GUIVideo.h"
#include "GUIVideoData.h"
#include "MjpegAviWriter.h"
#include "ResourceTestWrappers.h"
#include "TraceCapture.h"
#include "Zov_MemoryFile.h"

using namespace TestSupport;
typedef CGUICommonEnums CE;

namespace
{

/// Records colours with the drawing and keeps the pixels of memory images,
/// on an RGB565 screen.
class CVideoGfxWrap : public CResourceGfxWrap
{
public:
    // Sets the screen to RGB565 so every frame image holds 16-bit pixels, which Pixel reads two
    // bytes at a time.
    CVideoGfxWrap() { m_eScreenFormat = CE::RGB_565; }
    void LoadImgImpl(void* pvPixels, const unsigned int& uiWidth, const unsigned int& uiHeight,
                     const unsigned int& uiFormat, const ImageResource_t& eID) override
    {
        CResourceGfxWrap::LoadImgImpl(pvPixels, uiWidth, uiHeight, uiFormat, eID);
        // Keeps the pointer to the image's pixels rather than a copy, so later reads see the
        // buffer as it is then; the GotoFrame test overwrites those pixels through this pointer.
        m_kPixels[static_cast<int>(eID)] = static_cast<const unsigned char*>(pvPixels);
    }
    void UnloadImg(const ImageResource_t& eID) override
    {
        CResourceGfxWrap::UnloadImg(eID);
        // Dropping the entry on unload is what lets ExpectNothingHeld check that no frame image
        // outlives its control.
        m_kPixels.erase(static_cast<int>(eID));
    }
    void SetForegroundColorImpl(const unsigned char& r, const unsigned char& g, const unsigned char& b,
                                const unsigned char& a) override
    {
        CResourceGfxWrap::SetForegroundColorImpl(r, g, b, a);
        char acColor[16];
        // Records the colour as eight hex digits; the drawing tests compare against strings such
        // as "Color FFFF0000" for red and "Color FF888888" for grey.
        std::snprintf(acColor, sizeof(acColor), "%08X", m_uiImplColor);
        Log(Call("Color", acColor));
    }
    std::map<int, const unsigned char*> m_kPixels;
};

// RGB565: red is the top 5 bits, green the middle 6 and blue the low 5, so each pure colour sets
// one channel to its maximum and white sets all of them.
const uint16_t cusRed = 0xF800, cusGreen = 0x07E0, cusBlue = 0x001F, cusWhite = 0xFFFF;

/// A 16 x 8 frame of one colour, exact after decoding (RGB at quality 100).
AviBytes SolidFrame(uint16_t usColor)
{
    JpegOptions kExact;
    kExact.iQuality = 100;
    kExact.bRgb = true;
    // Each channel is widened to 8 bits: red 0xF800 >> 11 = 31, and 31 * 255 / 31 = 255; green
    // (0x07E0 >> 5) & 63 = 63 gives 255. A channel is then always 0 or 255, so it maps back to the
    // same 565 value after decoding.
    const unsigned char r = static_cast<unsigned char>((usColor >> 11) * 255 / 31);
    const unsigned char g = static_cast<unsigned char>(((usColor >> 5) & 63) * 255 / 63);
    const unsigned char b = static_cast<unsigned char>((usColor & 31) * 255 / 31);
    return EncodeJpeg(SolidImage(16, 8, r, g, b), kExact);
}

/// A clip of one solid frame per colour.
AviBytes Clip(const std::vector<uint16_t>& rkColors, unsigned int uiMicroSeconds = 40000, long long llTotal = -1)
{
    AviSpec kSpec;
    kSpec.uiHeight = 8;
    kSpec.uiMicroSecPerFrame = uiMicroSeconds;
    kSpec.llTotalFrames = llTotal;
    // One "00dc" chunk per colour, in order, so frame i of the clip has colour i of the list.
    for (uint16_t usColor : rkColors) kSpec.kChunks.push_back({"00dc", SolidFrame(usColor)});
    return WriteAvi(kSpec).kBytes;
}

class VideoControlTest : public ::testing::Test
{
protected:
    VideoControlTest()
    {
        // The clips stand in for entries of the general-resource list, which
        // stay registered when no control uses them.
        Resources().KeepDynamicGeneralResources(true);
        Timer().SetStepMode(true);
        // Serves one 1000 ms step in step mode before the test body runs, so every test starts on
        // a clock that has already been served once.
        Advance(1000);
    }
    // Drops the timer used by this test so its step mode and step duration do not carry into the
    // next test.
    ~VideoControlTest() override { CGUIComponentManager::GetInstance().DeleteTimer(); }

    CGUITimer& Timer() { return CGUIComponentManager::GetInstance().GetTimer(); }
    CVideoGfxWrap& Gfx() { return m_kScope.Gfx(); }
    CGUIResourceManager& Resources() { return m_kScope.Manager(); }

    /// Lets uiMs pass on the step clock and serves the timer.
    void Advance(unsigned int uiMs)
    {
        // The duration must be set before NextTick, which advances the clock by it; Process then
        // serves the timer so playing controls move on.
        Timer().SetStepDuration(uiMs);
        Timer().NextTick();
        Timer().Process();
    }
    GeneralResource_t AddClip(const std::string& kName, const AviBytes& rkBytes)
    {
        // Writing to the file map under an existing name replaces that file's bytes; the name is
        // then registered as a dynamic general resource and its ID returned.
        m_kScope.Files().m_kFiles[kName] = rkBytes;
        return Resources().RegisterDynamicGeneralResource(FromUTF8(kName.c_str()), false);
    }
    /// The pixel of the control's frame image.
    uint16_t Pixel(const CGUIVideo& rkVideo, unsigned int x = 3, unsigned int y = 2)
    {
        auto it = Gfx().m_kPixels.find(static_cast<int>(rkVideo.GetImageID()));
        // 0x1234 is none of the test colours, so a control without a frame image fails any colour
        // check instead of matching by chance.
        if (it == Gfx().m_kPixels.end()) return 0x1234;
        uint16_t us;
        // Rows are 16 pixels of 2 bytes; the default (3, 2) reads at byte 2 * (2 * 16 + 3) = 70.
        // memcpy avoids an unaligned 16-bit read.
        std::memcpy(&us, it->second + 2 * (y * 16 + x), 2);
        return us;
    }
    unsigned int Opened(const std::string& kName)
    {
        unsigned int n = 0;
        // Counts every open of the file so far; the bool comparison adds 0 or 1 per recorded open.
        for (const std::string& rk : m_kScope.Files().m_kOpened) n += rk == kName;
        return n;
    }
    void ExpectNothingHeld(GeneralResource_t eClip)
    {
        EXPECT_EQ(0, Resources().GetGeneralResourceRequestCount(eClip));
        EXPECT_NO_RESOURCE_REQUESTS();
        EXPECT_TRUE(Gfx().m_kPixels.empty()) << "no frame image left";
    }

    // Provides the graphics wrapper, the resource manager and the file map that all helpers above
    // work through.
    CResourceTestScope<CVideoGfxWrap> m_kScope;
};

} // namespace

// --- playback --------------------------------------------------------------------------

TEST_F(VideoControlTest, PlaysOneFramePerFrameTime)
{
    const struct
    {
        unsigned int uiMicroSeconds;
        unsigned int uiInterval; ///< ms
    } akCases[] = {{40000, 40}, {40999, 40}, {1000, 1}, {999, 1}, {0, 1}};
    for (const auto& rkCase : akCases)
    {
        CGUIVideo kVideo(nullptr, 0, 0, 32, 16, NO_HANDLE);
        kVideo.SetMovie(AddClip("clip.avi", Clip({cusRed, cusGreen, cusBlue}, rkCase.uiMicroSeconds)));
        ASSERT_EQ(cusRed, Pixel(kVideo)) << "the start frame is shown at once";
        kVideo.Play();
        // With an interval above 1 ms, the control must still show frame 0 one millisecond before
        // the interval ends; the last millisecond then moves it to frame 1.
        if (rkCase.uiInterval > 1)
        {
            Advance(rkCase.uiInterval - 1);
            EXPECT_EQ(0u, kVideo.GetCurrentFrame()) << rkCase.uiMicroSeconds;
            Advance(1);
        }
        else
        {
            Advance(1);
        }
        EXPECT_EQ(1u, kVideo.GetCurrentFrame()) << rkCase.uiMicroSeconds << " us";
        EXPECT_EQ(cusGreen, Pixel(kVideo));
    }
}

TEST_F(VideoControlTest, LengthInMilliseconds)
{
    CGUIVideo kVideo;
    EXPECT_EQ(0u, kVideo.GetLengthInMS()) << "no video";
    // 100 frames announced (two stored); products past 32 bits stay exact.
    const struct
    {
        unsigned int uiMicroSeconds;
        unsigned int uiMS;
    } akCases[] = {{40000, 4000}, {50000000, 5000000}, {1500, 150}};
    for (const auto& rkCase : akCases)
    {
        // A distinct name per case keeps each clip in its own file and registration.
        kVideo.SetMovie(AddClip("clip" + std::to_string(rkCase.uiMS) + ".avi",
                                Clip({cusRed, cusGreen}, rkCase.uiMicroSeconds, 100)));
        EXPECT_EQ(100u, kVideo.GetLengthInFrames());
        EXPECT_EQ(rkCase.uiMS, kVideo.GetLengthInMS()) << rkCase.uiMicroSeconds;
    }
    // 16 x 8 is the size of every frame from SolidFrame.
    EXPECT_EQ(16u, kVideo.GetVideoWidth());
    EXPECT_EQ(8u, kVideo.GetVideoHeight());
}

TEST_F(VideoControlTest, EndStopsOnTheStartFrameOrLoops)
{
    for (bool bLoop : {false, true})
    {
        CGUIVideo kVideo(nullptr, 0, 0, 32, 16, NO_HANDLE);
        // The start frame is set before the movie, and loading then shows frame 1 at once.
        kVideo.SetStartFrame(1);
        kVideo.SetLoop(bLoop);
        kVideo.SetMovie(AddClip("clip.avi", Clip({cusRed, cusGreen, cusBlue})));
        EXPECT_EQ(1u, kVideo.GetCurrentFrame());
        EXPECT_EQ(cusGreen, Pixel(kVideo));
        kVideo.Play();
        Advance(40);
        EXPECT_EQ(1u, kVideo.GetCurrentFrame()) << "playing starts from position 0, whatever is shown";
        Advance(40);
        EXPECT_EQ(2u, kVideo.GetCurrentFrame());
        EXPECT_EQ(cusBlue, Pixel(kVideo));
        // Three stored frames, so the third step reaches the count: looping goes back to frame 0,
        // and otherwise playback stops on start frame 1 with the time reset to 0.
        Advance(40); // reaches the frame count
        if (bLoop)
        {
            EXPECT_EQ(0u, kVideo.GetCurrentFrame());
            EXPECT_EQ(cusRed, Pixel(kVideo));
            EXPECT_TRUE(kVideo.IsAnimating());
            Advance(40);
            EXPECT_EQ(1u, kVideo.GetCurrentFrame()) << "and goes on";
        }
        else
        {
            EXPECT_EQ(1u, kVideo.GetCurrentFrame()) << "the start frame";
            EXPECT_EQ(cusGreen, Pixel(kVideo));
            EXPECT_FALSE(kVideo.IsAnimating());
            EXPECT_EQ(0.0f, kVideo.GetCurrentTime());
        }
    }
}

TEST_F(VideoControlTest, LateStepsSkipFramesAndControlsKeepTheirPlace)
{
    CGUIVideo kVideo(nullptr, 0, 0, 32, 16, NO_HANDLE);
    kVideo.SetMovie(AddClip("clip.avi", Clip({cusRed, cusGreen, cusBlue, cusWhite, cusRed})));
    kVideo.Play();
    // A single 120 ms step covers three 40 ms frame times, so frames 1 and 2 are skipped and frame
    // 3 (white) is shown.
    Advance(120); // three frame times in one step
    EXPECT_EQ(3u, kVideo.GetCurrentFrame());
    EXPECT_EQ(cusWhite, Pixel(kVideo));
    kVideo.Pause();
    Advance(200);
    EXPECT_EQ(3u, kVideo.GetCurrentFrame()) << "paused";
    kVideo.Resume();
    Advance(40);
    EXPECT_EQ(4u, kVideo.GetCurrentFrame());
    kVideo.Stop();
    // Stop returns to frame 0 rather than to the start frame, which is 0 here anyway.
    EXPECT_EQ(0u, kVideo.GetCurrentFrame());
    EXPECT_FALSE(kVideo.IsAnimating());
}

TEST_F(VideoControlTest, GotoFramePastTheEndDecodesTheCurrentFrameAgain)
{
    CGUIVideo kVideo(nullptr, 0, 0, 32, 16, NO_HANDLE);
    kVideo.SetMovie(AddClip("clip.avi", Clip({cusRed, cusGreen})));
    kVideo.GotoFrame(1);
    // The only frame image is zeroed through the stored pointer, so a green pixel afterwards can
    // only come from decoding again.
    unsigned char* pubPixels = const_cast<unsigned char*>(Gfx().m_kPixels.begin()->second);
    std::memset(pubPixels, 0, 16 * 8 * 2);
    // Clears the call log so that only calls made by the next GotoFrame are counted.
    Gfx().m_kCalls.clear();
    // Frame 7 lies past the two-frame clip: the position stays at 1, and frame 1 is decoded and
    // refreshed exactly once.
    kVideo.GotoFrame(7);
    EXPECT_EQ(1u, kVideo.GetCurrentFrame());
    EXPECT_EQ(cusGreen, Pixel(kVideo));
    EXPECT_EQ(1u, Gfx().CallsStartingWith("RefreshImage").size());
}

TEST_F(VideoControlTest, MissingOrBrokenFramesKeepTheLastPicture)
{
    // Four frames announced: the second is broken (cut), the last two are
    // not in the file.
    AviSpec kSpec;
    kSpec.uiHeight = 8;
    kSpec.llTotalFrames = 4;
    AviBytes kCut = SolidFrame(cusGreen);
    // Halving the JPEG data leaves frame 1 undecodable, while frames 2 and 3 are announced by
    // llTotalFrames but have no chunk.
    kCut.resize(kCut.size() / 2);
    kSpec.kChunks = {{"00dc", SolidFrame(cusRed)}, {"00dc", kCut}};
    CGUIVideo kVideo(nullptr, 0, 0, 32, 16, NO_HANDLE);
    kVideo.SetMovie(AddClip("clip.avi", WriteAvi(kSpec).kBytes));
    ASSERT_EQ(cusRed, Pixel(kVideo));
    for (unsigned int uiFrame : {1u, 2u, 3u})
    {
        kVideo.GotoFrame(uiFrame);
        EXPECT_EQ(uiFrame, kVideo.GetCurrentFrame());
        EXPECT_EQ(cusRed, Pixel(kVideo)) << "frame " << uiFrame;
    }
}

TEST_F(VideoControlTest, AClipThatDoesNotParseIsAnErrorInTheTrace)
{
    // A clip cut inside its header: the control shows no picture, and the
    // trace says which clip and why at error level, not only in a debug line.
    TestSupport::CTraceCapture kTrace;
    AviBytes kCut = Clip({cusRed});
    // 40 bytes end inside the header, so the clip cannot be parsed at all.
    kCut.resize(40);
    CGUIVideo kVideo(nullptr, 0, 0, 32, 16, NO_HANDLE);
    kVideo.SetMovie(AddClip("cut.avi", kCut));
    EXPECT_TRUE(kTrace.Contains("ERROR: CGUIVideo::SetMovie: 'cut.avi' is no MJPEG video that can be played"));
}

TEST_F(VideoControlTest, AutoStartSwitchedOnTwicePlaysOnce)
{
    CGUIVideo kVideo(nullptr, 0, 0, 32, 16, NO_HANDLE);
    kVideo.SetMovie(AddClip("clip.avi", Clip({cusRed, cusGreen, cusBlue})));
    kVideo.SetAutoStart(true);
    Advance(30);
    // After 30 ms, a second Play would begin the 40 ms interval again and leave frame 0 showing
    // after the next 10 ms; frame 1 proves the first interval ran on.
    kVideo.SetAutoStart(true); // a second Play would restart the interval
    Advance(10);
    EXPECT_EQ(1u, kVideo.GetCurrentFrame());
    EXPECT_TRUE(kVideo.GetAutoStart());
}

// --- drawing ---------------------------------------------------------------------------

TEST_F(VideoControlTest, FrameImageAndTimeBar)
{
    CGUIVideo kVideo(nullptr, 10, 20, 100, 50, NO_HANDLE);
    kVideo.SetShowTimeBar(true);
    kVideo.SetMovie(AddClip("clip.avi", Clip({cusRed, cusGreen, cusBlue})));
    const std::string kImage = std::to_string(static_cast<int>(kVideo.GetImageID()));
    ASSERT_NE("0", kImage);
    // The control is 100 x 50 at (10, 20) and the frame is 16 x 8; the blit stretches the whole
    // frame over the whole control.
    const std::string kBlit = "Blit " + kImage + " 0 0 16 8 10 20 100 50 255 0 0.5 0.5";
    // The bar fills the bottom 10 lines: y from 20 + 50 - 10 = 60 to 70, x from 10 to 110.
    const std::string kGrey = "FilledRect 10 60 110 70";
    struct
    {
        unsigned int uiFrame;
        std::vector<std::string> kCalls;
    } const akCases[] = {
        {0, {kBlit, "Color FF888888", kGrey}},
        {1, {kBlit, "Color FF888888", kGrey, "Color FF0000FF", "FilledRect 10 60 60 70"}},
        {2, {kBlit, "Color FF888888", kGrey, "Color FF0000FF", "FilledRect 10 60 110 70"}},
    };
    for (const auto& rkCase : akCases)
    {
        kVideo.GotoFrame(rkCase.uiFrame);
        Gfx().m_kCalls.clear();
        EXPECT_TRUE(kVideo.DoDraw());
        std::vector<std::string> kDrawn;
        for (const std::string& rk : Gfx().m_kCalls)
        {
            // Cuts each FilledRect record at " 255 " so only the rectangle is compared; if the
            // text is not found, substr keeps the whole record.
            kDrawn.push_back(rk.compare(0, 10, "FilledRect") == 0 ? rk.substr(0, rk.find(" 255 ")) : rk);
        }
        EXPECT_EQ(rkCase.kCalls, kDrawn) << "frame " << rkCase.uiFrame;
    }
}

TEST_F(VideoControlTest, SingleFrameVideoShowsAFullBar)
{
    CGUIVideo kVideo(nullptr, 0, 0, 40, 30, NO_HANDLE);
    kVideo.SetShowTimeBar(true);
    kVideo.SetMovie(AddClip("clip.avi", Clip({cusRed})));
    kVideo.DoDraw();
    const std::vector<std::string> kBars = Gfx().CallsStartingWith("FilledRect");
    ASSERT_EQ(2u, kBars.size());
    EXPECT_EQ(0u, kBars[1].find("FilledRect 0 20 40 30 ")) << kBars[1];
}

TEST_F(VideoControlTest, WithoutAPlayableVideoARedDiagonal)
{
    AviBytes kBroken = Clip({cusRed});
    // Byte 8 begins the RIFF form type, which must read "AVI ".
    kBroken[8] = 'X'; // no "AVI "
    const struct
    {
        const char* pcName;
        GeneralResource_t eClip;
    } akCases[] = {
        {"no video", DUMMY_RESOURCE},
        {"unreadable clip", AddClip("broken.avi", kBroken)},
        {"missing file", Resources().RegisterDynamicGeneralResource(FromUTF8("missing.avi"), false)},
    };
    for (const auto& rkCase : akCases)
    {
        CGUIVideo kVideo(nullptr, 5, 6, 40, 30, NO_HANDLE);
        kVideo.SetMovie(rkCase.eClip);
        kVideo.Play();
        EXPECT_FALSE(kVideo.IsAnimating()) << rkCase.pcName;
        EXPECT_EQ(0u, kVideo.GetLengthInFrames());
        Gfx().m_kCalls.clear();
        EXPECT_TRUE(kVideo.DoDraw());
        // The diagonal runs from the control's top-left corner (5, 6) to (5 + 40, 6 + 30).
        EXPECT_EQ((std::vector<std::string>{"Color FFFF0000", "Line 5 6 45 36 255"}), Gfx().m_kCalls)
            << rkCase.pcName;
        EXPECT_FALSE(kVideo.IsHighlightable());
    }
}

TEST_F(VideoControlTest, FrameLargerThanTheLimitAllocatesNothing)
{
    // The header alone sizes the buffer: a huge frame size is refused before
    // any frame is decoded.
    AviBytes kHuge = Clip({cusRed});
    const uint32_t uiSide = 60000;
    for (size_t tPos : {64u, 68u})
    {
        // Writes 60000 as little-endian 32-bit values at both offsets; the trace shows these
        // fields size the frame: 60000 * 60000 * 2 bytes = 7200000000.
        for (int i = 0; i < 4; ++i) kHuge[tPos + i] = static_cast<unsigned char>(uiSide >> (8 * i));
    }
    CTraceCapture kTrace;
    CGUIVideo kVideo(nullptr, 0, 0, 40, 30, NO_HANDLE);
    kVideo.SetMovie(AddClip("huge.avi", kHuge));
    // An image ID of 0 means no frame image was created for the refused size.
    EXPECT_EQ(0, static_cast<int>(kVideo.GetImageID()));
    EXPECT_TRUE(kTrace.Contains("DEBUG: CGUIVideo::SetMovie: allocating 7200000000 bytes for memory image\n"));
    EXPECT_TRUE(kTrace.Contains("CGUIVideo::SetMovie: a frame of 7200000000 bytes exceeds the limit"));
}

TEST(VideoPixels, FramesAndTimeBarOnAnRGB565Screen)
{
    // The Zelm wrapper draws the frame image stretched over the control and
    // the bar over its bottom 10 lines: the first frame's colour, then the
    // next one's 40 ms later with the bar half blue.
    CPixelHarness kHarness(64, 48, false);
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    // A plain TEST with no fixture, so the clip is put straight into the harness's files and
    // registered with the component manager's resource manager.
    kHarness.Files().m_kFiles["clip.avi"] = Clip({cusRed, cusGreen, cusBlue});
    const GeneralResource_t eClip = rkResources.RegisterDynamicGeneralResource(FromUTF8("clip.avi"), false);
    CGUITimer& rkTimer = CGUIComponentManager::GetInstance().GetTimer();
    rkTimer.SetStepMode(true);
    // Each NextTick below then moves the clock by exactly one 40 ms frame.
    rkTimer.SetStepDuration(40);
    {
        CGUIVideo kVideo(nullptr, 8, 4, 48, 32, NO_HANDLE);
        kVideo.SetShowTimeBar(true);
        kVideo.SetMovie(eClip);
        kVideo.Play();
        const CGUIRect kPicture(8, 4, 56, 26);
        // The control spans y 4 to 36; its bottom 10 lines (26 to 36) hold the bar, and the
        // picture checks use the area above.
        const CGUIRect kBar(8, 26, 56, 36);
        // Half of the 48-pixel width is 24, so the split is at x 8 + 24 = 32, matching frame 1 of
        // 3.
        const CGUIRect kBarLeft(8, 26, 32, 36);
        const CGUIRect kBarRight(32, 26, 56, 36);
        kHarness.Clear(0x000000);
        kVideo.DoDraw();
        EXPECT_EQ(0u, kHarness.InkCount(0xFF0000, kPicture)) << "the first frame";
        EXPECT_EQ(0u, kHarness.InkCount(0x888888, kBar)) << "a grey bar at frame 0";
        // The bounding box of everything drawn must be exactly the control's rectangle (8, 4) to
        // (56, 36).
        EXPECT_EQ(CGUIRect(8, 4, 56, 36), kHarness.InkBox(0x000000)) << "nothing beyond the control";

        rkTimer.NextTick();
        rkTimer.Process();
        kHarness.Clear(0x000000);
        kVideo.DoDraw();
        EXPECT_EQ(0u, kHarness.InkCount(0x00FF00, kPicture)) << "the next frame after 40 ms";
        EXPECT_EQ(0u, kHarness.InkCount(0x0000FF, kBarLeft)) << "half of the bar done";
        EXPECT_EQ(0u, kHarness.InkCount(0x888888, kBarRight));
        kHarness.DumpIfFailed();
    }
}

// --- resources -------------------------------------------------------------------------

TEST_F(VideoControlTest, SameVideoIsNotReloadedAndAResourceChangeReloads)
{
    const GeneralResource_t eClip = AddClip("clip.avi", Clip({cusRed, cusGreen}));
    {
        CGUIVideo kVideo(nullptr, 0, 0, 32, 16, NO_HANDLE);
        kVideo.SetMovie(eClip);
        EXPECT_EQ(1, Resources().GetGeneralResourceRequestCount(eClip));
        const unsigned int uiOpened = Opened("clip.avi");
        // Setting the same ID again must neither reopen the file nor add a request.
        kVideo.SetMovie(eClip);
        EXPECT_EQ(uiOpened, Opened("clip.avi")) << "no reload";
        EXPECT_EQ(1, Resources().GetGeneralResourceRequestCount(eClip));

        // New contents under the same ID: the general resource is loaded anew
        // and the control follows, keeping its timer and position.
        kVideo.Play();
        Advance(40);
        m_kScope.Files().m_kFiles["clip.avi"] = Clip({cusBlue, cusWhite, cusRed});
        // Registering new bytes under the existing ID makes both the resource manager and the
        // control read the file again, hence at least two more opens.
        Resources().RegisterGeneralResource(FromUTF8("clip.avi"), eClip, false);
        EXPECT_GT(Opened("clip.avi"), uiOpened + 1) << "read by the resource and by the control";
        EXPECT_EQ(cusBlue, Pixel(kVideo)) << "the start frame of the new video";
        EXPECT_TRUE(kVideo.IsAnimating());
        Advance(40);
        // The position was 1 before the reload and one step later is 2, the red third frame of the
        // new clip.
        EXPECT_EQ(2u, kVideo.GetCurrentFrame()) << "the position went on from 1";
        EXPECT_EQ(cusRed, Pixel(kVideo));

        // Another video, then none: each given back.
        const GeneralResource_t eOther = AddClip("other.avi", Clip({cusGreen}));
        kVideo.SetMovie(eOther);
        EXPECT_EQ(0, Resources().GetGeneralResourceRequestCount(eClip));
        EXPECT_EQ(1, Resources().GetGeneralResourceRequestCount(eOther));
        EXPECT_EQ(cusGreen, Pixel(kVideo));
        // DUMMY_RESOURCE clears the video: the request is returned and the frame image and length
        // go to zero.
        kVideo.SetMovie(DUMMY_RESOURCE);
        EXPECT_EQ(0, Resources().GetGeneralResourceRequestCount(eOther));
        EXPECT_EQ(0, static_cast<int>(kVideo.GetImageID()));
        EXPECT_EQ(0u, kVideo.GetLengthInFrames());
    }
    ExpectNothingHeld(eClip);
}

TEST_F(VideoControlTest, CopiesHoldTheirOwnRequest)
{
    const GeneralResource_t eClip = AddClip("clip.avi", Clip({cusRed, cusGreen}));
    {
        CGUIVideo kVideo(nullptr, 0, 0, 32, 16, NO_HANDLE);
        kVideo.SetLoop(true);
        kVideo.SetStartFrame(1);
        kVideo.SetMovie(eClip);
        // The copy takes a request of its own and its own frame image, and keeps the loop and
        // start-frame settings.
        CGUIVideo kCopy(kVideo);
        EXPECT_EQ(2, Resources().GetGeneralResourceRequestCount(eClip));
        EXPECT_TRUE(kCopy.GetLoop());
        EXPECT_EQ(1u, kCopy.GetCurrentFrame());
        EXPECT_NE(kVideo.GetImageID(), kCopy.GetImageID());
        CGUIVideo kAssigned;
        // Assigning a loaded control to an empty one adds a third request and decodes the start
        // frame, green, into the new image.
        kAssigned = kCopy;
        EXPECT_EQ(3, Resources().GetGeneralResourceRequestCount(eClip));
        EXPECT_EQ(cusGreen, Pixel(kAssigned));
    }
    ExpectNothingHeld(eClip);
}

TEST_F(VideoControlTest, VideoIDOutsideTheTableIsKeptButNothingIsLoaded)
{
    // A dialog written without its resource list keeps its video ID.
    const GeneralResource_t eClip = AddClip("clip.avi", Clip({cusRed}));
    CTraceCapture kTrace;
    {
        CGUIVideo kVideo(nullptr, 0, 0, 32, 16, NO_HANDLE);
        kVideo.SetMovie(eClip);
        // An ID outside the resource table is stored as given and reported, while the video held
        // before is released.
        kVideo.SetMovie(static_cast<GeneralResource_t>(5000));
        EXPECT_EQ(5000, static_cast<int>(kVideo.GetVideoID()));
        EXPECT_TRUE(kTrace.Contains("ERROR: CGUIVideo::SetMovie: Invalid video ID 5000.\n"));
        EXPECT_EQ(0, static_cast<int>(kVideo.GetImageID())) << "the old video is gone";
        EXPECT_EQ(0, Resources().GetGeneralResourceRequestCount(eClip));
    }
    ExpectNothingHeld(eClip);
}

// --- streams ---------------------------------------------------------------------------

namespace
{

/// The version 1 stream of a video control as the XML writer wrote it (the
/// object part in its version 7): no "ShowTimeBar".
std::string VideoVersion1XML(int iClip)
{
    // Class ID -64 is followed by the video's class version 1 and then the object part's version
    // 7; the ID is put into VideoID.
    return "<GUIVideo>\n<ControlClassID>-64</ControlClassID>\n<ClassVersion>1</ClassVersion>\n"
           "<ClassVersion>7</ClassVersion>\n<GUIObject>\n<XPos>3.000000</XPos>\n<YPos>4.000000</YPos>\n"
           "<Width>32.000000</Width>\n<Height>16.000000</Height>\n<ObjectID>9</ObjectID>\n"
           "<Focussable>true</Focussable>\n<Invisible>false</Invisible>\n<GrayedOut>false</GrayedOut>\n"
           "<Disabled>false</Disabled>\n<ClickThrough>false</ClickThrough>\n<Alpha>255</Alpha>\n"
           "<OverriddenNeighbors>false</OverriddenNeighbors>\n<GUIBehaviour>\n<BehaviourClassID>0</BehaviourClassID>\n"
           "</GUIBehaviour>\n<GUILayouter>\n<LayouterClassID>0</LayouterClassID>\n</GUILayouter>\n</GUIObject>\n"
           "<GUIVideo>\n<VideoID>" +
           std::to_string(iClip) +
           "</VideoID>\n<StartFrame>1</StartFrame>\n<AutoStart>true</AutoStart>\n<Loop>true</Loop>\n</GUIVideo>\n"
           "</GUIVideo>\n";
}

/// Reads a whole control element into an existing video (after its tag and
/// class ID, as the factory manager does); false, as nothing new is made.
bool ReadInto(CGUIVideo& rkVideo)
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Consumes the opening tag and the class ID the way a loader does, so ReadFromStream begins at
    // the version.
    rkReader.DeleteCommentTag("GUIVideo");
    rkReader.ReadInt("ControlClassID");
    rkVideo.ReadFromStream();
    return false;
}

} // namespace

class VideoStreamTest : public VideoControlTest
{
protected:
    // Registers the standard factory so that LoadControl can create a CGUIVideo from a stream; the
    // destructor deletes the factory manager again.
    VideoStreamTest() { Factories().AddUserFactory(new CGUIStandardFactory(), true); }
    ~VideoStreamTest() override { CGUIComponentManager::GetInstance().DeleteFactoryManager(); }
};

TEST_F(VideoStreamTest, RoundTripThroughXMLAndBinary)
{
    const GeneralResource_t eClip = AddClip("clip.avi", Clip({cusRed, cusGreen, cusBlue}));
    {
        CGUIVideo kVideo(nullptr, 3, 4, 32, 16, static_cast<ObjectHandle_t>(9));
        kVideo.SetStartFrame(2);
        kVideo.SetLoop(true);
        kVideo.SetShowTimeBar(true);
        kVideo.SetAutoStart(true);
        kVideo.SetMovie(eClip);
        const std::string kXML = WriteXML(kVideo);
        // The writer puts VideoID, StartFrame, AutoStart, Loop and then ShowTimeBar after the
        // object part.
        EXPECT_NE(std::string::npos, kXML.find("</GUIObject>\n<GUIVideo>\n<VideoID>" + std::to_string(int(eClip)) +
                                               "</VideoID>\n<StartFrame>2</StartFrame>\n<AutoStart>true</AutoStart>\n"
                                               "<Loop>true</Loop>\n<ShowTimeBar>true</ShowTimeBar>\n</GUIVideo>\n"))
            << kXML;
        RoundTripAllForms(kVideo, [this, eClip](const CGUIVideo&, CGUIVideo& rkLoaded) {
            EXPECT_EQ(eClip, rkLoaded.GetVideoID());
            EXPECT_EQ(2u, rkLoaded.GetStartFrame());
            EXPECT_EQ(2u, rkLoaded.GetCurrentFrame()) << "the start frame is shown";
            EXPECT_EQ(cusBlue, Pixel(rkLoaded));
            EXPECT_TRUE(rkLoaded.GetLoop() && rkLoaded.GetShowTimeBar() && rkLoaded.GetAutoStart());
            EXPECT_TRUE(rkLoaded.IsAnimating()) << "auto start plays";
            // Two requests: one by the written control and one by the loaded copy.
            EXPECT_EQ(2, Resources().GetGeneralResourceRequestCount(eClip)) << "one request of its own";
        });
    }
    EXPECT_NO_RESOURCE_REQUESTS();
    ExpectNothingHeld(eClip);
}

TEST_F(VideoStreamTest, VersionOneKeepsTheTimeBarSetting)
{
    const GeneralResource_t eClip = AddClip("clip.avi", Clip({cusRed, cusGreen}));
    for (bool bShown : {false, true})
    {
        CGUIVideo kVideo;
        kVideo.SetShowTimeBar(bShown);
        // Version 1 has no ShowTimeBar element, so reading it into an existing control must leave
        // that setting as it was.
        ASSERT_NO_THROW(ReadXML(VideoVersion1XML(eClip), [&kVideo] { return ReadInto(kVideo); }));
        EXPECT_EQ(bShown, kVideo.GetShowTimeBar());
        EXPECT_EQ(eClip, kVideo.GetVideoID());
        EXPECT_EQ(1u, kVideo.GetStartFrame());
        EXPECT_EQ(cusGreen, Pixel(kVideo));
        EXPECT_TRUE(kVideo.GetLoop());
        EXPECT_TRUE(kVideo.IsAnimating());
        // XPos 3 from the object part shows the base class part was read too.
        EXPECT_EQ(3.0f, kVideo.GetRelXPos());
    }
    // Through the factory manager as well.
    std::unique_ptr<CGUIVideo> pkLoaded = ReadXML(VideoVersion1XML(eClip), &LoadControl<CGUIVideo>);
    ASSERT_NE(nullptr, pkLoaded);
    // A control made by the factory starts with the time bar off, and version 1 does not change
    // that.
    EXPECT_FALSE(pkLoaded->GetShowTimeBar());
    pkLoaded.reset();
    ExpectNothingHeld(eClip);
}

TEST_F(VideoStreamTest, VersionsOutOfRangeAndCutStreamsChangeNothing)
{
    const GeneralResource_t eClip = AddClip("clip.avi", Clip({cusRed, cusGreen}));
    const GeneralResource_t eOld = AddClip("old.avi", Clip({cusBlue}));
    {
        CGUIVideo kWritten(nullptr, 0, 0, 32, 16, NO_HANDLE);
        kWritten.SetShowTimeBar(true);
        kWritten.SetMovie(eClip);
        const std::string kXML = WriteXML(kWritten);
        // Version 1 loads, as the test above shows, while versions 0 and 3 must be refused by the
        // loader with the matching trace.
        for (unsigned int uiVersion : {0u, 3u})
        {
            SCOPED_TRACE(uiVersion);
            ExpectVersionRefused(WithClassVersion(kXML, uiVersion), &LoadControl<CGUIVideo>,
                                 VersionRefusedTrace("GUIVideo", 2, uiVersion, 1));
        }
        CutObjectAfterEveryElement(kWritten);

        // Read into a control that shows another video, a stream that ends
        // early changes nothing of it (the object's own part, without the
        // class ID and the closing tag its loader reads).
        CGUIVideo kShowing(nullptr, 0, 0, 32, 16, NO_HANDLE);
        kShowing.SetMovie(eOld);
        // Writes the object's own part, reads every cut-off prefix of it into kShowing, and
        // compares the state string before and after each attempt.
        CutAfterEveryElement([&kWritten] { kWritten.WriteToStream(false); },
                             [&kShowing] {
                                 kShowing.ReadFromStream();
                                 return false;
                             },
                             [this, &kShowing] {
                                 // The state string joins the request counts, the video ID and one
                                 // pixel, so any change by a failed read shows up in the
                                 // comparison.
                                 return RequestCounts() + " video " + std::to_string(int(kShowing.GetVideoID())) +
                                        " pixel " + std::to_string(Pixel(kShowing));
                             });
        EXPECT_EQ(eOld, kShowing.GetVideoID());
    }
    EXPECT_NO_RESOURCE_REQUESTS();
}
