#ifndef GUI_BENCHMARK_H
#define GUI_BENCHMARK_H

#include <cstdint>

#include "GUI.h"
#include "GUIInputMedia.h"
#include "GUIStreamingTypes.h"
#include "Zov_Platform.h"
#include "Zov_String.h"
#include "Zov_TListDoubleLinked.h"

class CGfxWrap;

/// The graphics benchmark: measures how fast the installed graphics wrapper,
/// font wrapper and display draw. It fills the frame buffer, draws lines,
/// rectangles, ellipses, arcs and rings (outlined and filled), texts of
/// three lengths with every registered font and blits every registered image
/// in six ways; every run of a test is presented through one main-loop
/// iteration. Results go to the trace as "INFO: " lines (and onto the screen
/// when a summary font is set), followed by a primitive, a text and a blit
/// score.
///
/// Nothing in the system constructs it: an application builds it in place of
/// its own root object, after the display environment, the graphics wrapper
/// and (for texts and summaries) the font wrapper are installed and while no
/// root object exists. It brings its own root object and its own input media
/// (which stays installed after the benchmark is gone, for the platform's
/// teardown). Everything runs in the GUI thread; Run holds it throughout.
class CGUIBenchmark
{
    friend class CGUIBenchmarkTestAccess;

public:
    /// One measured test variant.
    struct TimeData_t
    {
        TimeData_t();
        TimeData_t(bool bDataPresent, const Zov_String& kName, float vTimePerRun, uint32_t uiOperationsPerSecond,
                   float vDrawTime, float vRefreshTime, bool bHasAdditionalData, float vFactorX, float vFactorY,
                   uint8_t ubAlpha);

        bool DataPresent;
        Zov_String Name;
        /// Milliseconds per run.
        float TimePerRun;
        /// Items drawn per second; 0 for the fill test.
        uint32_t OperationsPerSecond;
        /// Milliseconds per run inside the timed drawing calls.
        float DrawTime;
        /// Milliseconds per run refreshing the display.
        float RefreshTime;
        bool HasAdditionalData;
        float FactorX;
        float FactorY;
        uint8_t Alpha;
    };

    /// The benchmark's root object: presents a run through one main-loop
    /// iteration and accumulates the time of the timed drawing calls and of
    /// the display refreshes.
    class GUIHelper : public CGUI
    {
    public:
        /// Switches the profiler and its graphics profiling on, so that every
        /// refresh of the display is timed.
        GUIHelper(const uint32_t& uiWidth, const uint32_t& uiHeight);
        ~GUIHelper() override;

        /// Invalidates the screen, runs one main-loop iteration and adds the
        /// profiler's refresh duration (ms) to the refresh accumulator.
        void Refresh();
        /// 0xAARRGGBB; the alpha is scaled by the wrapper's global alpha factor.
        void SetColor(const uint32_t& uiColor);
        void SetColor(const uint8_t& ubRed, const uint8_t& ubGreen, const uint8_t& ubBlue, const uint8_t& ubAlpha);
        /// SetColor, then a filled rectangle over the whole screen.
        void Clear(const uint32_t& uiColor);
        void Clear(const uint8_t& ubRed, const uint8_t& ubGreen, const uint8_t& ubBlue, const uint8_t& ubAlpha);
        void StartDraw();
        /// Adds the microseconds since StartDraw to the draw accumulator.
        void EndDraw();
        void ResetTimer();
        /// Draw time in ms (microseconds / 1000) and refresh time in ms.
        void GetTime(float& vDrawTime, float& vRefreshTime);
        /// The benchmark never waits for input.
        unsigned int GetIdleTime() const { return 0; }

    private:
        uint32_t m_uiWidth;
        uint32_t m_uiHeight;
        Zov_Time64 m_tDrawTime;
        uint32_t m_uiDrawTime;
        uint32_t m_uiRefreshTime;
    };

    /// A direct, polled input media whose every poll ends the wait at once,
    /// so a main-loop iteration never sleeps. Installs itself.
    class InputHelper : public CGUIInputMedia
    {
    public:
        InputHelper();
        ~InputHelper() override;
        void PollEvent() override;
    };

    /// Where time comes from: the platform's clock and wait unless a test
    /// installs a virtual clock. Ticks are only ever subtracted and turned
    /// into microseconds by pfGetMicroSec.
    struct Clock_t
    {
        Zov_Time64 (*pfGetTicks64)();
        Zov_UInt (*pfGetMicroSec)(const Zov_Time64&);
        bool (*pfWait)(unsigned int uiMilliseconds, bool bBusy);
    };
    /// Null installs the platform's clock again; the clock must stay valid
    /// while installed.
    static void SetClock(const Clock_t* pkClock);

    /// Installs the input media and the root object, takes the graphics
    /// wrapper and clips it to the screen. A stride, bits per pixel or frame
    /// buffer of 0 / null is taken from the display environment. A frame
    /// buffer given here must hold uiHeight lines of the stride.
    CGUIBenchmark(const uint32_t& uiWidth, const uint32_t& uiHeight, const uint32_t& uiStride,
                  const uint8_t& ubBitsPerPixel, uint8_t* pkFramebuffer);
    /// Deletes the path strings and the root object; the input media stays
    /// installed.
    ~CGUIBenchmark();

    /// Performs every switched-on test and prints the summaries and scores.
    void Run();

    void AddTestImage(const Zov_String& kImageName);
    void AddTestFont(const Zov_String& kFontName);
    /// Registers the font (size 10, permanent) for the on-screen summaries;
    /// "" keeps the previous font.
    void SetFontForSummary(const Zov_String& kFontName);
    /// Seconds the primitives summary stays on the screen.
    void SetSummaryWaitTime(const uint32_t& uiWaitTime) { m_uiWaitTime = uiWaitTime; }
    void SetNumberOfRuns(const uint32_t& uiRuns) { m_uiNumberOfRuns = uiRuns; }
    void SetNumberOfPrimitives(const uint32_t& uiCount) { m_uiNumberOfPrimitives = uiCount; }
    void SetNumberOfTexts(const uint32_t& uiCount) { m_uiNumberOfTexts = uiCount; }
    void SetNumberOfBlits(const uint32_t& uiCount) { m_uiNumberOfBlits = uiCount; }

    void AllOn() { SetAll(true); }
    void AllOff() { SetAll(false); }
    void SetFillScreen(const bool& bActive) { m_bFillScreenActive = bActive; }
    void SetPrimitiveLine(const bool& bActive) { m_bPrimitiveLineActive = bActive; }
    void SetPrimitiveRect(const bool& bActive) { m_bPrimitiveRectActive = bActive; }
    void SetPrimitiveEllipse(const bool& bActive) { m_bPrimitiveEllipseActive = bActive; }
    void SetPrimitiveArc(const bool& bActive) { m_bPrimitiveArcActive = bActive; }
    void SetPrimitiveRing(const bool& bActive) { m_bPrimitiveRingActive = bActive; }
    void SetTextSingle(const bool& bActive) { m_bTextSingleActive = bActive; }
    void SetTextMedium(const bool& bActive) { m_bTextMediumActive = bActive; }
    void SetTextLong(const bool& bActive) { m_bTextLongActive = bActive; }
    void SetBlitImg(const bool& bActive) { m_bBlitImgActive = bActive; }
    void SetBlitImgNinePatch(const bool& bActive) { m_bBlitImgNinePatchActive = bActive; }
    void SetBlitImgExt(const bool& bActive) { m_bBlitImgExtActive = bActive; }
    void SetBlitSubImage(const bool& bActive) { m_bBlitSubImageActive = bActive; }
    void SetRotate(const bool& bActive) { m_bRotateActive = bActive; }
    void SetRotateSubImage(const bool& bActive) { m_bRotateSubImageActive = bActive; }

private:
    CGUIBenchmark(const CGUIBenchmark&);
    CGUIBenchmark& operator=(const CGUIBenchmark&);

    void SetAll(bool bActive);
    /// Makes the whole screen the wrapper's drawing area.
    void ClipToScreen();

    // --- timing and resources ------------------------------------------------------------
    bool StartTest();
    uint32_t EndTest();
    uint32_t GetTime();
    bool SetTestImage(const Zov_String& kImageName);
    bool SetTestFont(const Zov_String& kFontName, const uint32_t& uiFontSize);

    // --- run sequence --------------------------------------------------------------------
    /// Turns a test's total time into a record (per-run values, operations
    /// per second saturated, never NaN or infinite) and waits 200 ms.
    TimeData_t MakeRecord(const char* pcName, uint32_t uiTime, uint32_t uiPerRun, bool bFill,
                          bool bAdditional, float vFactorX, float vFactorY, uint8_t ubAlpha);
    /// A row of one variant whose test takes no arguments.
    void RunPlainRow(bool bActive, const char* pcProgress, const char* pcName, uint32_t (CGUIBenchmark::*pfTest)(),
                     uint32_t uiPerRun, TimeData_t& rkRecord);
    void RunPrimitiveTests();
    void RunTextTests();
    void RunBlitTests();
    /// Whether the inset source regions of the sub-image tests lie inside
    /// the image under test.
    bool SubImageFits() const;

    // --- the tests -----------------------------------------------------------------------
    uint32_t BenchmarkFillScreen();
    uint32_t BenchmarkLine();
    uint32_t BenchmarkRect(const bool& bFilled);
    uint32_t BenchmarkEllipse(const bool& bFilled);
    uint32_t BenchmarkArc(const bool& bFilled);
    uint32_t BenchmarkRing(const bool& bFilled);
    uint32_t BenchmarkText_Single();
    uint32_t BenchmarkText_Medium();
    uint32_t BenchmarkText_Long();
    uint32_t BenchmarkBlitImg_IDXY();
    uint32_t BenchmarkBlitImgExt_IDXYWHSA(const float& vFactor, const uint8_t& ubAlpha);
    uint32_t BenchmarkBlitImgNinePatch_IDRNA(const float& vFactorX, const float& vFactorY, const uint8_t& ubAlpha);
    uint32_t BenchmarkBlitImgExt_IDRRA(const float& vFactor, const uint8_t& ubAlpha);
    uint32_t BenchmarkBlitImgExt_IDXYWHXYWHAAN(uint32_t uiSrcX, uint32_t uiSrcY, uint32_t uiSrcWidth,
                                               uint32_t uiSrcHeight, const uint8_t& ubAlpha);

    /// The primitive tests' shared frame; uiKind selects the primitive.
    uint32_t BenchmarkPrimitive(unsigned int uiKind, bool bFilled);
    /// The text tests' shared frame; uiKind selects the run's text.
    uint32_t BenchmarkText(unsigned int uiKind);
    /// Every test's frame but the fill's: per run (N - 1 down to 0) the
    /// clear, fnRun(r), fnItem(r, a) for a from uiCount - 1 down to 0, and
    /// the refresh; the test's total time, or 0 when it could not start.
    template <class tRun, class tItem>
    uint32_t BenchmarkFrame(uint32_t uiCount, tRun fnRun, tItem fnItem);
    /// The blit tests' items: fnBlit(r, x, y) inside the timed span.
    template <class tBlit>
    uint32_t BenchmarkBlit(tBlit fnBlit);
    /// The number of bytes from the frame buffer on that the fill test may
    /// write.
    uint64_t FillLimit() const;

    // --- positions (unsigned 32-bit arithmetic, wrapping) ------------------------------------
    float GetXPos(uint32_t uiRuns, uint32_t uiActions) const;
    float GetYPos(uint32_t uiRuns, uint32_t uiActions) const;
    void GetX2Pos(uint32_t uiRuns, uint32_t uiActions, float& vX1, float& vX2) const;
    void GetY2Pos(uint32_t uiRuns, uint32_t uiActions, float& vY1, float& vY2) const;

    // --- summaries and scores ---------------------------------------------------------------
    float CalcTextScore();
    float CalcBlitScore();
    void PrintSummaryLine(const Zov_String& kText, float& vNextLine, float& vNextColumn);
    void PrintPrimitivesSummary();
    void PrintTextSummary();
    void PrintBlitSummary();
    void PrintScores();

    uint32_t m_uiWidth;
    uint32_t m_uiHeight;
    uint32_t m_uiStride;
    uint8_t m_ubBitsPerPixel;
    uint8_t* m_pkFrameBuffer;
    uint32_t m_uiNumberOfRuns;
    uint32_t m_uiNumberOfPrimitives;
    uint32_t m_uiNumberOfTexts;
    uint32_t m_uiNumberOfBlits;
    GUIHelper* m_pkGUI;
    CGfxWrap* m_pkGfxWrap;
    InputHelper* m_pkInput;
    Zov_TListDoubleLinked<Zov_String*> m_kImageList;
    ImageResource_t m_eImageID;
    uint32_t m_uiImageWidth;
    uint32_t m_uiImageHeight;
    Zov_TListDoubleLinked<Zov_String*> m_kFontList;
    FontResource_t m_eFontID;
    Zov_String m_kSummaryFontName;
    FontResource_t m_eSummaryFontID;
    /// Whether the request SetFontForSummary made is still held: it is given
    /// back once, however often Run prints the primitives summary.
    bool m_bSummaryFontRequested;
    uint32_t m_uiWaitTime;
    Zov_Time64 m_tTime;
    /// Clock at the start and end of the current test, in microseconds.
    uint32_t m_uiStartMS;
    uint32_t m_uiEndMS;
    float m_vRedrawTime;
    float m_vRefreshTime;
    /// Bytes of the frame buffer the fill test may write (see FillLimit).
    uint64_t m_ullFrameBufferBytes;

    bool m_bFillScreenActive;
    TimeData_t m_kFillScreenData;
    bool m_bPrimitiveLineActive;
    TimeData_t m_kLineData;
    bool m_bPrimitiveRectActive;
    TimeData_t m_kRectData[2];
    bool m_bPrimitiveEllipseActive;
    TimeData_t m_kEllipseData[2];
    bool m_bPrimitiveArcActive;
    TimeData_t m_kArcData[2];
    bool m_bPrimitiveRingActive;
    TimeData_t m_kRingData[2];
    bool m_bTextSingleActive;
    TimeData_t m_kTextSingleData;
    bool m_bTextMediumActive;
    TimeData_t m_kTextMediumData;
    bool m_bTextLongActive;
    TimeData_t m_kTextLongData;
    float m_vTextScore;
    bool m_bBlitImgActive;
    TimeData_t m_kBlitImgData;
    bool m_bBlitImgNinePatchActive;
    TimeData_t m_kBlitImgNinePatchData[10];
    bool m_bBlitImgExtActive;
    TimeData_t m_kBlitImgExtData[4];
    bool m_bBlitSubImageActive;
    TimeData_t m_kBlitSubImageData[4];
    bool m_bRotateActive;
    TimeData_t m_kRotateData;
    bool m_bRotateSubImageActive;
    TimeData_t m_kRotateSubImageData;
    float m_vBlitScore;
    float m_vNextLine;
    float m_vNextColumn;
};

#endif // GUI_BENCHMARK_H
