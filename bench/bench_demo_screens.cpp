// Whole-screen drawing of the demo: every screen of the menu started the way
// the demo tests start it (in-process on the generated GUI, from an archive
// in memory) but over the real Zelm graphics wrapper on an 800 x 480 RGB565
// display in memory and the FreeType font wrapper, as the board program
// installs them. For each screen a full redraw and one typical interaction
// frame, and the menu's slide, each twice: with the wrapper's filtered
// (bilinear) blitting on, as the programs start, and off (the Settings
// screen's "Bilinear" button, F6 on the desktop), the name ending in
// "/filtered" or "/unfiltered":
//
//   screen/<Name>/redraw        the whole display invalidated and redrawn
//   screen/Controls/slider      one move of a drag on the horizontal slider
//   screen/Keyboard/key         one tap on a key of the on-screen keyboard
//   screen/Container/carousel   one move of a drag on the carousel
//   screen/Advanced/wheel       one move of a drag on the vertical wheel
//   screen/Advanced/clock       one second of the clock
//   screen/Animation/video      the clip's next frame decoded and drawn
//   screen/Data/tick            one sample fed to the charts
//   screen/<Name>/step          50 ms of the main loop (the other screens)
//   screen/Menu/slide           one 20 ms step of the menu sliding open
//
// Counters: ms per frame (the time column: the thread's CPU time, so that
// other processes on a shared core do not count), and "pixel", the share
// of the frame's wall time spent inside the graphics wrapper's drawing calls (shapes,
// image and glyph blits, nine-patches, the copy to the display), measured
// by a wrapper derived from the Zelm one. The rest is the object tree, the
// layout, text shaping and the controls' own logic. "kept_KiB" is what the
// wrapper's nine-patch cache holds after the frames (pieces and records).
//
// Measure in the optimised build, pinned to one core, with repetitions and
// medians, e.g.
//   taskset -c 2 ./build/bench/bench/ondrivel_bench_demo_screens
//     --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// The firmware variant (-DONDRIVEL_TARGET=firmware) runs the same frames
// through the firmware build's loop table. tools/bench.sh runs it from the
// -O3 build and from build/bench-O2 (-O2, as a firmware is built). A frame
// that cannot be measured is an error of the run (status 1).
#include <benchmark/benchmark.h>
#include <gtest/gtest.h>

#include <time.h>

#include <cstdio>

#include <functional>
#include <string>
#include <vector>

#include "DemoData.h"
#include "DemoIDs.h"
#include "DemoScreenEnv.h"
#include "FntWrapFreeType.h"
#include "GUIBaseSlider.h"
#include "GUIButton.h"
#include "GUIEdit.h"
#include "GUIComponentManager.h"
#include "GUIVideo.h"
#include "GfxEnv.h"
#include "GfxWrapZelm.h"
#include "Menu.h"

// The program runs the real demo, its clips included: it has the demo's
// general-resource slots, as the demo programs do (the framework's default
// holds only the standard keyboard layouts, and a clip's ID would be no
// slot: the video would have no frames).
extern const unsigned int cuiNOFGeneralResources =
    static_cast<unsigned int>(NOF_GENERALRESOURCES - RES_START_TAG - 1);

namespace
{

/// Whether a frame could not be measured (the screen, its object or the
/// clip missing): the run reports it and ends with status 1, so that a
/// figure missing from the table is not taken for a measured one.
bool& Failed()
{
    static bool s_bFailed = false;
    return s_bFailed;
}
void Fail(benchmark::State& state, const std::string& kWhy)
{
    Failed() = true;
    state.SkipWithError(kWhy.c_str());
}

/// The thread's CPU time in seconds, for the frame: on a shared machine the
/// wall clock counts the time other processes held the core. (A system call
/// here, too slow for every drawing call.)
double CpuNow()
{
    timespec kTime;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &kTime);
    return static_cast<double>(kTime.tv_sec) + 1e-9 * static_cast<double>(kTime.tv_nsec);
}
/// The monotonic clock in seconds (no system call), for the drawing calls
/// and the frame's share.
double Now()
{
    timespec kTime;
    clock_gettime(CLOCK_MONOTONIC, &kTime);
    return static_cast<double>(kTime.tv_sec) + 1e-9 * static_cast<double>(kTime.tv_nsec);
}

/// Time spent in the wrapper's drawing calls, outermost calls only (a
/// nine-patch calls the image blit, a rectangle may call lines).
struct PixelClock
{
    static double& Seconds()
    {
        static double s_dSeconds = 0.0;
        return s_dSeconds;
    }
    static int& Depth()
    {
        static int s_iDepth = 0;
        return s_iDepth;
    }
};

class CTimedCall
{
public:
    CTimedCall() : m_bOuter(PixelClock::Depth()++ == 0)
    {
        if (m_bOuter)
        {
            m_dStart = Now();
        }
    }
    ~CTimedCall()
    {
        --PixelClock::Depth();
        if (m_bOuter)
        {
            PixelClock::Seconds() += Now() - m_dStart;
        }
    }

private:
    bool m_bOuter;
    double m_dStart = 0.0;
};

/// The Zelm wrapper with its drawing calls timed.
class CTimedGfxWrapZelm : public CGfxWrapZelm
{
public:
    explicit CTimedGfxWrapZelm(CGfxEnv* pkEnv) : CGfxWrapZelm(pkEnv) {}

    using CGfxWrap::BlitImgNinePatch;
    void Line(const float& vX1, const float& vY1, const float& vX2, const float& vY2) override
    {
        CTimedCall kTime;
        CGfxWrapZelm::Line(vX1, vY1, vX2, vY2);
    }
    void Rect(const float& vX1, const float& vY1, const float& vX2, const float& vY2) override
    {
        CTimedCall kTime;
        CGfxWrapZelm::Rect(vX1, vY1, vX2, vY2);
    }
    void FilledRect(const float& vX1, const float& vY1, const float& vX2, const float& vY2) override
    {
        CTimedCall kTime;
        CGfxWrapZelm::FilledRect(vX1, vY1, vX2, vY2);
    }
    void Ellipse(const float& vX1, const float& vY1, const float& vX2, const float& vY2, const bool& bFilled) override
    {
        CTimedCall kTime;
        CGfxWrapZelm::Ellipse(vX1, vY1, vX2, vY2, bFilled);
    }
    void Arc(const float& vX1, const float& vY1, const float& vX2, const float& vY2, const float& vStart,
             const float& vEnd, const float& vRotation, const bool& bFilled) override
    {
        CTimedCall kTime;
        CGfxWrapZelm::Arc(vX1, vY1, vX2, vY2, vStart, vEnd, vRotation, bFilled);
    }
    void Ring(const float& vX1, const float& vY1, const float& vX2, const float& vY2, const float& vWidth,
              const float& vStart, const float& vEnd, const float& vRotation, const bool& bFilled) override
    {
        CTimedCall kTime;
        CGfxWrapZelm::Ring(vX1, vY1, vX2, vY2, vWidth, vStart, vEnd, vRotation, bFilled);
    }
    void Polygon(float* pvPoints, const unsigned int& uiCount, const bool& bFilled) override
    {
        CTimedCall kTime;
        CGfxWrapZelm::Polygon(pvPoints, uiCount, bFilled);
    }
    bool Refresh(const RefreshCall_t eRefreshCall) override
    {
        CTimedCall kTime;
        return CGfxWrapZelm::Refresh(eRefreshCall);
    }
    void BlitImgNinePatch(const ImageResource_t& eID, const CGUIRect& kRect, unsigned int uiTop, unsigned int uiBottom,
                          unsigned int uiLeft, unsigned int uiRight, const unsigned char& ubAlpha) override
    {
        CTimedCall kTime;
        CGfxWrapZelm::BlitImgNinePatch(eID, kRect, uiTop, uiBottom, uiLeft, uiRight, ubAlpha);
    }

protected:
    void BlitImgExtImpl(const ImageResource_t& eID, const unsigned int& uiSrcX, const unsigned int& uiSrcY,
                        const unsigned int& uiSrcWidth, const unsigned int& uiSrcHeight, const float& vDestX,
                        const float& vDestY, const float& vDestWidth, const float& vDestHeight,
                        const unsigned char& ubAlpha, const float& vAngle, const float& vRotCenterX,
                        const float& vRotCenterY) override
    {
        CTimedCall kTime;
        CGfxWrapZelm::BlitImgExtImpl(eID, uiSrcX, uiSrcY, uiSrcWidth, uiSrcHeight, vDestX, vDestY, vDestWidth,
                                     vDestHeight, ubAlpha, vAngle, vRotCenterX, vRotCenterY);
    }
    void BlitImgExtImpl(const CGUIImageData& kData, const float& vX, const float& vY) override
    {
        CTimedCall kTime;
        CGfxWrapZelm::BlitImgExtImpl(kData, vX, vY);
    }
};

/// What the board program installs (DemoTest::CZelmScopeOn), with the
/// drawing calls timed.
typedef DemoTest::CDemoScreenEnvOn<DemoTest::CZelmScopeOn<CTimedGfxWrapZelm>> CEnv;

/// Runs fnFrame once per iteration (fnBetween, untimed, before it), reports
/// the frame's time and the share of it inside the drawing calls.
void RunFrames(benchmark::State& state, CEnv& rkEnv, const std::function<void()>& fnFrame,
               const std::function<void()>& fnBetween = nullptr)
{
    if (!rkEnv.Ready())
    {
        Fail(state, "the demo's GUI could not be started");
        return;
    }
    double dTotal = 0.0, dPixel = 0.0;
    for (auto _ : state)
    {
        if (fnBetween)
        {
            fnBetween();
        }
        PixelClock::Seconds() = 0.0;
        const double dCpuStart = CpuNow();
        const double dStart = Now();
        fnFrame();
        const double dWall = Now() - dStart;
        state.SetIterationTime(CpuNow() - dCpuStart);
        dTotal += dWall;
        dPixel += PixelClock::Seconds();
    }
    state.counters["pixel"] = dTotal > 0.0 ? dPixel / dTotal : 0.0;
    const CGfxWrapZelm* pkWrap = dynamic_cast<const CGfxWrapZelm*>(&CGUIComponentManager::GetInstance().GetGfxWrap());
    state.counters["kept_KiB"] = pkWrap != nullptr ? pkWrap->GetNinePatchCache().GetBytes() / 1024.0 : 0.0;
}

/// The wrapper's filtered blitting on or off, as the Settings screen's
/// "Bilinear" button switches it, before the screen settles.
void Filter(CEnv& rkEnv, bool bFiltered)
{
    if (rkEnv.Ready())
    {
        CGUIComponentManager::GetInstance().GetGfxWrap().SetFilteredBlit(bFiltered);
    }
}

void FullRedraw()
{
    CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
    rkGfx.InvalidateRect(0.0f, 0.0f, static_cast<float>(CEnv::WIDTH), static_cast<float>(CEnv::HEIGHT));
    rkGfx.RedrawGUI();
}

void BM_Redraw(benchmark::State& state, bool bFiltered, const char* pcDialog)
{
    CEnv kEnv(pcDialog);
    Filter(kEnv, bFiltered);
    // Let the opening settle (transitions, first layouts).
    for (int i = 0; i < 40; ++i)
    {
        if (kEnv.Ready())
        {
            kEnv.Step(50);
        }
    }
    RunFrames(state, kEnv, [] { FullRedraw(); });
}

void Settle(CEnv& rkEnv)
{
    for (int i = 0; i < 40; ++i)
    {
        rkEnv.Step(50);
    }
}

/// The object eID of the dialog as a T, once the dialog is ready; skips the
/// benchmark with "<pcWhat> not found" where there is none.
template <class T>
T* FindOrSkip(benchmark::State& state, CEnv& rkEnv, ObjectHandle_t eID, const char* pcWhat)
{
    T* pkObject = rkEnv.Ready() ? dynamic_cast<T*>(rkEnv.Root().GetObjectByID(eID, false)) : nullptr;
    if (pkObject == nullptr)
    {
        Fail(state, std::string(pcWhat) + " not found");
    }
    return pkObject;
}

/// A drag held on the object, moved back and forth by iDistance along one
/// axis each frame.
void BM_Drag(benchmark::State& state, bool bFiltered, const char* pcDialog, ObjectHandle_t eID, bool bVertical,
             int iDistance)
{
    CEnv kEnv(pcDialog);
    Filter(kEnv, bFiltered);
    CGUIObject* pkObject = FindOrSkip<CGUIObject>(state, kEnv, eID, "object");
    if (pkObject == nullptr)
    {
        return;
    }
    Settle(kEnv);
    const CGUIRect kRect = pkObject->GetAbsRect();
    const int iX = static_cast<int>(kRect.GetX1() + kRect.GetWidth() / 2);
    const int iY = static_cast<int>(kRect.GetY1() + kRect.GetHeight() / 2);
    kEnv.Feed(TestSupport::Mouse(ET_LBUTTONDOWN, iX, iY));
    int iStep = 0;
    RunFrames(state, kEnv, [&] {
        const int iOffset = (iStep++ & 1) ? 0 : iDistance;
        kEnv.Feed(TestSupport::Mouse(ET_MOUSEMOVE, bVertical ? iX : iX + iOffset, bVertical ? iY + iOffset : iY));
    });
    kEnv.Feed(TestSupport::Mouse(ET_LBUTTONUP, iX, iY));
}

/// uiMs of the main loop per frame.
void BM_Step(benchmark::State& state, bool bFiltered, const char* pcDialog, unsigned int uiMs)
{
    CEnv kEnv(pcDialog);
    Filter(kEnv, bFiltered);
    if (kEnv.Ready())
    {
        Settle(kEnv);
    }
    RunFrames(state, kEnv, [&kEnv, uiMs] { kEnv.Step(uiMs); });
}

/// The next frame of the animation screen's clip, decoded and drawn.
void BM_VideoFrame(benchmark::State& state, bool bFiltered)
{
    CEnv kEnv("Animation");
    Filter(kEnv, bFiltered);
    CGUIVideo* pkVideo = FindOrSkip<CGUIVideo>(state, kEnv, OBJ_VIDEO, "video");
    if (pkVideo == nullptr)
    {
        return;
    }
    pkVideo->Play();
    Settle(kEnv);
    pkVideo->Pause();
    if (pkVideo->GetLengthInFrames() == 0)
    {
        Fail(state, "the video has no frames (is the clip in the demo's GUI?)");
        return;
    }
    unsigned int uiFrame = 0;
    RunFrames(state, kEnv, [&] {
        uiFrame = (uiFrame + 1) % pkVideo->GetLengthInFrames();
        pkVideo->GotoFrame(uiFrame);
        kEnv.Step(1);
    });
}

void BM_KeyTap(benchmark::State& state, bool bFiltered)
{
    CEnv kEnv("Keyboard");
    Filter(kEnv, bFiltered);
    CGUIObject* pkKeyboard = FindOrSkip<CGUIObject>(state, kEnv, OBJ_KEYBOARD, "keyboard");
    if (pkKeyboard == nullptr)
    {
        return;
    }
    Settle(kEnv);
    // A letter in the middle of the second row.
    const CGUIRect kRect = pkKeyboard->GetAbsRect();
    const int iX = static_cast<int>(kRect.GetX1() + kRect.GetWidth() * 0.45f);
    const int iY = static_cast<int>(kRect.GetY1() + kRect.GetHeight() * 0.375f);
    // Every tap types into the password field: it is set back to its text
    // (untimed, redrawn) every few taps, so that a frame's cost does not grow
    // with the number of frames measured.
    CGUIEdit* pkField = FindOrSkip<CGUIEdit>(state, kEnv, EDIT_PASSWORD, "password field");
    if (pkField == nullptr)
    {
        return;
    }
    const Zov_String kStart = pkField->GetLabel()->GetLogicalText();
    const unsigned int uiTapsPerText = 8;
    unsigned int uiTaps = 0;
    RunFrames(
        state, kEnv, [&] { kEnv.Tap(iX, iY); },
        [&] {
            if (++uiTaps > uiTapsPerText)
            {
                pkField->SetTextString(kStart);
                kEnv.Step(50);
                uiTaps = 1;
            }
        });
}

/// The menu sliding open and shut: each frame one 20 ms step of the slide;
/// a new slide starts (untimed) when the last one ended.
void BM_MenuSlide(benchmark::State& state, bool bFiltered)
{
    CEnv kEnv("Controls");
    Filter(kEnv, bFiltered);
    Menu* pkMenu = kEnv.Ready() ? kEnv.Root().GetMenu() : nullptr;
    if (pkMenu == nullptr)
    {
        Fail(state, "menu not found");
        return;
    }
    Settle(kEnv);
    const CGUIRect kToggle = pkMenu->GetToggleButton()->GetAbsRect();
    const unsigned int uiSteps = Menu::SLIDE_TIME / 20;
    unsigned int uiStep = uiSteps;
    RunFrames(
        state, kEnv, [&] { kEnv.Step(20); },
        [&] {
            if (uiStep++ >= uiSteps)
            {
                kEnv.Tap(static_cast<int>(kToggle.GetX1() + kToggle.GetWidth() / 2),
                         static_cast<int>(kToggle.GetY1() + kToggle.GetHeight() / 2));
                uiStep = 1;
            }
        });
}

const char* const kScreens[] = {"Animation", "Controls", "Advanced",   "Data",  "Container",
                                "Keyboard",  "Settings", "Playground", "Extras"};

/// Registers the frame under its name twice, filtered and unfiltered,
/// fnRegister(name, bFiltered) making each.
template <class tRegister>
void RegisterBoth(const std::string& kName, tRegister fnRegister)
{
    for (const bool bFiltered : {true, false})
    {
        fnRegister((kName + (bFiltered ? "/filtered" : "/unfiltered")).c_str(), bFiltered)
            ->Unit(benchmark::kMillisecond)
            ->UseManualTime();
    }
}

void Register()
{
    for (const char* pcScreen : kScreens)
    {
        RegisterBoth(std::string("screen/") + pcScreen + "/redraw", [pcScreen](const char* pcName, bool bFiltered) {
            return benchmark::RegisterBenchmark(pcName, BM_Redraw, bFiltered, pcScreen);
        });
    }
    struct Drag_t
    {
        const char* pcName;
        const char* pcDialog;
        ObjectHandle_t eID;
        bool bVertical;
        int iDistance;
    };
    for (const Drag_t& rkDrag : {Drag_t{"screen/Controls/slider", "Controls", SLIDER_HORIZONTAL, false, 40},
                                 Drag_t{"screen/Container/carousel", "Container", CAROUSEL_TEST, false, 60},
                                 Drag_t{"screen/Advanced/wheel", "Advanced", VERTICAL_WHEEL, true, 30}})
    {
        RegisterBoth(rkDrag.pcName, [rkDrag](const char* pcName, bool bFiltered) {
            return benchmark::RegisterBenchmark(pcName, BM_Drag, bFiltered, rkDrag.pcDialog, rkDrag.eID,
                                                rkDrag.bVertical, rkDrag.iDistance);
        });
    }
    RegisterBoth("screen/Keyboard/key", [](const char* pcName, bool bFiltered) {
        return benchmark::RegisterBenchmark(pcName, BM_KeyTap, bFiltered);
    });
    struct Step_t
    {
        const char* pcName;
        const char* pcDialog;
        unsigned int uiMs;
    };
    for (const Step_t& rkStep :
         {Step_t{"screen/Advanced/clock", "Advanced", 1000},
          Step_t{"screen/Data/tick", "Data", DemoData::FEED_INTERVAL}, Step_t{"screen/Settings/step", "Settings", 50},
          Step_t{"screen/Playground/step", "Playground", 50}, Step_t{"screen/Extras/step", "Extras", 50}})
    {
        RegisterBoth(rkStep.pcName, [rkStep](const char* pcName, bool bFiltered) {
            return benchmark::RegisterBenchmark(pcName, BM_Step, bFiltered, rkStep.pcDialog, rkStep.uiMs);
        });
    }
    RegisterBoth("screen/Animation/video", [](const char* pcName, bool bFiltered) {
        return benchmark::RegisterBenchmark(pcName, BM_VideoFrame, bFiltered);
    });
    RegisterBoth("screen/Menu/slide", [](const char* pcName, bool bFiltered) {
        return benchmark::RegisterBenchmark(pcName, BM_MenuSlide, bFiltered);
    });
}

} // namespace

int main(int argc, char** argv)
{
    // The generated GUI is written once, before any wrapper is installed.
    if (DemoTest::GeneratedFiles().empty())
    {
        std::fprintf(stderr, "ondrivel_bench_demo_screens: the demo's GUI could not be generated\n");
        return 1;
    }
    Register();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (Failed())
    {
        std::fprintf(stderr, "ondrivel_bench_demo_screens: a frame could not be measured (see ERROR OCCURRED)\n");
        return 1;
    }
    return 0;
}
