/*
 * Runs a drawing benchmark through the framework's graphics wrapper, then logs the results and
 * draws them on screen. The constructor creates a polling input media and a root object whose
 * Refresh runs one framework cycle, and it works out the frame buffer's geometry. Run does the
 * primitive tests first. It then does the text tests once per listed font and the blit tests once
 * per listed image. Each test is timed between StartTest and EndTest, and MakeRecord turns the
 * times into a TimeData_t record. Scores are harmonic means of the operations per second.
 */
#include "GUIBenchmark.h"

#include <cmath>

#include "GUIComponentManager.h"
#include "GUINinePatch.h"
#include "GUIPoint.h"
#include "GUIProfiler.h"
#include "GUIRect.h"
#include "GUIResourceManager.h"
#include "GUIStandardIDs.h"
#include "GUITrace.h"
#include "GfxEnv.h"
#include "GfxWrap.h"

namespace
{
// The clock table holds the tick counter, the conversion from ticks to microseconds and the wait.
// SetClock swaps in another table, and every timing call goes through s_pkClock.
const CGUIBenchmark::Clock_t ckPlatformClock = {&Zov_GetTicks64, &Zov_GetMicroSec, &Zov_Wait};
const CGUIBenchmark::Clock_t* s_pkClock = &ckPlatformClock;

// Built on the first call and then kept, so every log line reuses one prefix string.
const Zov_String& Info()
{
    static const Zov_String kInfo("INFO: ");
    return kInfo;
}

/// An "INFO: " line without source position.
void LogInfo(const Zov_String& kText)
{
    CGUIComponentManager::GetInstance().GetTrace().Log(Info(), kText);
}

/// A float truncated toward zero into a signed 32-bit integer; values beyond
/// the range saturate and NaN gives 0, so the conversion is always defined.
int SaturateToInt(float vValue)
{
    // NaN is the only value that compares unequal to itself.
    if (!(vValue == vValue))
    {
        return 0;
    }
    // 2^31 is exactly representable as a float. Converting any value at or above it to int would
    // be undefined.
    if (vValue >= 2147483648.0f)
    {
        return 2147483647;
    }
    if (vValue <= -2147483648.0f)
    {
        // Spells INT_MIN without using an out-of-range literal.
        return -2147483647 - 1;
    }
    return static_cast<int>(vValue);
}

/// The unsigned remainder; a modulus that wrapped to 0 leaves the value.
uint32_t Mod(uint32_t uiValue, uint32_t uiModulus)
{
    // The position functions use this, where width or height plus 100 wraps to 0 for sizes near
    // 2^32.
    return uiModulus != 0 ? uiValue % uiModulus : uiValue;
}

uint8_t Low8(uint32_t uiValue)
{
    return static_cast<uint8_t>(uiValue & 0xFFu);
}

/// The medium texts: 8-bit text, one ISO 8859-1 character a byte.
const Zov_String* MediumTexts()
{
    // BenchmarkText indexes these by run modulo 10, so consecutive runs cycle through all ten
    // strings.
    static const Zov_String akTexts[10] = {
        Zov_String("rtERFe rHTRh ERgTZj $% h$&JH 534 ZJ%453g$%\xA7H"),
        Zov_String("RE%$%$G 46H $5g $%H Z f ZUM(O( )/& j5$H%\xA7G 3h5$&J%/&(K"),
        Zov_String("op\xC4?=()8nk/B$%Tc43v659pt4um\xDF"
                   "0v3z57j(6&Zc34ct5& 5$T3 %/i6"),
        Zov_String("bgB 4th $T ok3g p4g h4tJ &4H \xA7$t j/K&(L 98&/%g  435h46j k"),
        Zov_String("23 R$\xA7"
                   "5z %/K 8l)/L 786/J H\xA7$2 T6/ (L98n\xD6 = 0\xFC\xE4 ? = .;67j5H$%42f3"),
        Zov_String("r1W E\xA7"
                   "4t% Z&/U& $Z%\xA7"
                   "4t %$3 rg ZJ ,i7:867J% &H$ JU&J% ZHT4T&J% /K&7%J&$H"),
        Zov_String("rt hZT k8/&jK:O8 ;tb 5 \xA7H%&J/K8 l7Li6$% \xA7G2$G h56jK/L9l8\xF6:7,6m%N$5t zJM%h4GEW"),
        Zov_String("M hjk._IO8)\xD6"
                   "0)(l/(&K% 64H%\xA7 G$&j5k&%J$%H\xA7GrwEW hjzthe j56K%J $HeRG wvwegrG H\xA7% $ 34"),
        Zov_String("\xF6p\xD6O:l P_po_\\) _89/L 867K %&4 hJ KI;/&%M 4 4 Hr 5e$GW wE AAdQf GRthETRH nzm ut mZRt MTU,z"),
        Zov_String(";iz &/;\xD6LZ J)=&% H&H j th ZUK (&J I KZTh TB FDvRDg h6tJ ztH T ZUi l(9(KJ z HTrG HZTj RTG REG "
                   "HrzJ"),
    };
    return akTexts;
}

/// The long texts: entry 0 is the typesetting filler paragraph (its five
/// pieces joined as they are), the others are empty.
const Zov_String* LongTexts()
{
    static const Zov_String akTexts[5] = {
        Zov_String("Lorem Ipsum is simply dummy text of the printing and typesetting industry. Lorem Ipsum has been "
                   "the industry's"
                   " standard dummy text ever since the 1500s, when an unknown printer took a galley of type and "
                   "scrambled it to make a type specimen book."
                   " It has survived not only five centuries, but also the leap into electronic typesetting, "
                   "remaining essentially unchanged."
                   " It was popularised in the 1960s with the release of Letraset sheets containing Lorem Ipsum "
                   "passages, and more recently with desktop publishing"
                   "software like Aldus PageMaker including versions of Lorem Ipsum."),
        Zov_String(), Zov_String(), Zov_String(), Zov_String()};
    return akTexts;
}

CGUIComponentManager& Manager()
{
    return CGUIComponentManager::GetInstance();
}

/// n / Σ 1/ops over the present records in order (single precision); 0
/// without records, and 0 when a present record measured no operation at
/// all (instead of an infinite term).
float HarmonicScore(const CGUIBenchmark::TimeData_t* const* ppkRecords, unsigned int uiCount)
{
    float vSum = 0.0f;
    unsigned int uiPresent = 0;
    bool bZero = false;
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        const CGUIBenchmark::TimeData_t& rkRecord = *ppkRecords[i];
        if (!rkRecord.DataPresent)
        {
            continue;
        }
        ++uiPresent;
        // A zero rate in a record that has data makes the whole score 0 instead of being skipped.
        if (rkRecord.OperationsPerSecond == 0)
        {
            bZero = true;
            continue;
        }
        vSum += 1.0f / static_cast<float>(rkRecord.OperationsPerSecond);
    }
    if (uiPresent == 0 || bZero || !(vSum > 0.0f))
    {
        return 0.0f;
    }
    // Example: two records with 100 and 400 ops/s give a sum of 0.01 + 0.0025 = 0.0125, and the
    // score is 2 / 0.0125 = 160. Records without data neither add a term nor count in n.
    return static_cast<float>(uiPresent) / vSum;
}

Zov_String IntText(float vValue)
{
    return Zov_String(SaturateToInt(vValue));
}

/// From the time per run on: "<t>;ms/run ;<ops>;/s ;<draw>;ms ;<refresh>;ms\n".
Zov_String ResultTail(const CGUIBenchmark::TimeData_t& rkData)
{
    // The times are truncated through SaturateToInt, and the rate is printed as an unsigned
    // number. Example: "3;ms/run ;2500;/s ;1;ms ;12;ms\n".
    return IntText(rkData.TimePerRun) + ";ms/run ;" +
           Zov_String(static_cast<unsigned int>(rkData.OperationsPerSecond)) + ";/s ;" + IntText(rkData.DrawTime) +
           ";ms ;" + IntText(rkData.RefreshTime) + ";ms\n";
}

Zov_String StandardLine(const CGUIBenchmark::TimeData_t& rkData)
{
    return rkData.Name + ": ;" + ResultTail(rkData);
}

Zov_String NinePatchLine(const CGUIBenchmark::TimeData_t& rkData)
{
    // Alpha is widened to int before it is formatted.
    return rkData.Name + ": " + Zov_String(rkData.FactorX, 2) + " " + Zov_String(rkData.FactorY, 2) + " " +
           Zov_String(static_cast<int>(rkData.Alpha)) + " ;" + ResultTail(rkData);
}

Zov_String ScaledLine(const CGUIBenchmark::TimeData_t& rkData)
{
    // Same as NinePatchLine but without FactorY, which scaled records leave at 0.
    return rkData.Name + ": " + Zov_String(rkData.FactorX, 2) + " " + Zov_String(static_cast<int>(rkData.Alpha)) +
           " ;" + ResultTail(rkData);
}

} // namespace

// --- records -----------------------------------------------------------------------------------------

CGUIBenchmark::TimeData_t::TimeData_t()
    : DataPresent(false), Name(""), TimePerRun(0.0f), OperationsPerSecond(0), DrawTime(0.0f), RefreshTime(0.0f),
      HasAdditionalData(false), FactorX(0.0f), FactorY(0.0f), Alpha(0)
{
}

CGUIBenchmark::TimeData_t::TimeData_t(bool bDataPresent, const Zov_String& kName, float vTimePerRun,
                                      uint32_t uiOperationsPerSecond, float vDrawTime, float vRefreshTime,
                                      bool bHasAdditionalData, float vFactorX, float vFactorY, uint8_t ubAlpha)
    : DataPresent(bDataPresent), Name(kName), TimePerRun(vTimePerRun), OperationsPerSecond(uiOperationsPerSecond),
      DrawTime(vDrawTime), RefreshTime(vRefreshTime), HasAdditionalData(bHasAdditionalData), FactorX(vFactorX),
      FactorY(vFactorY), Alpha(ubAlpha)
{
}

// --- root object ------------------------------------------------------------------------------------

CGUIBenchmark::GUIHelper::GUIHelper(const uint32_t& uiWidth, const uint32_t& uiHeight)
    : CGUI(0.0f, 0.0f, static_cast<float>(uiWidth), static_cast<float>(uiHeight), static_cast<ObjectHandle_t>(0)),
      m_uiWidth(uiWidth), m_uiHeight(uiHeight), m_tDrawTime(), m_uiDrawTime(0), m_uiRefreshTime(0)
{
    m_tDrawTime.m_uiHigh = 0;
    m_tDrawTime.m_uiLow = 0;
    // Refresh sums the profiler's refresh duration, so profiling and graphics profiling are both
    // switched on here.
    CGUIProfiler& rkProfiler = Manager().GetProfiler();
    rkProfiler.SetActive(true);
    rkProfiler.SetGraphicsProfilingActive(true);
}

CGUIBenchmark::GUIHelper::~GUIHelper() {}

void CGUIBenchmark::GUIHelper::Refresh()
{
    // Runs one framework cycle per call. Its profiled duration accumulates in m_uiRefreshTime
    // until ResetTimer.
    InvalidateArea();
    RunOnce();
    m_uiRefreshTime += Manager().GetProfiler().GetRefreshDuration();
}

void CGUIBenchmark::GUIHelper::SetColor(const uint32_t& uiColor)
{
    // uiColor is laid out as 0xAARRGGBB. Example: 0xFF55BB66 gives red 0x55, green 0xBB, blue 0x66
    // and alpha 255.
    SetColor(Low8(uiColor >> 16), Low8(uiColor >> 8), Low8(uiColor), Low8(uiColor >> 24));
}

void CGUIBenchmark::GUIHelper::SetColor(const uint8_t& ubRed, const uint8_t& ubGreen, const uint8_t& ubBlue,
                                        const uint8_t& ubAlpha)
{
    CGfxWrap& rkWrap = Manager().GetGfxWrap();
    // Alpha is scaled by the wrapper's global alpha factor and clamped to 0..255. For example,
    // alpha 200 with factor 0.5 gives 100.
    const float vAlpha = static_cast<float>(ubAlpha) * rkWrap.GetGlobalAlphaFactor();
    const int iAlpha = SaturateToInt(vAlpha);
    const unsigned char ubScaled = static_cast<unsigned char>(iAlpha < 0 ? 0 : (iAlpha > 255 ? 255 : iAlpha));
    rkWrap.SetForegroundColorImpl(ubRed, ubGreen, ubBlue, ubScaled);
}

// Fills the whole width x height rect in the color. Callers set the screen as the clip area first
// (ClipToScreen), because the wrapper clips drawing.
void CGUIBenchmark::GUIHelper::Clear(const uint32_t& uiColor)
{
    SetColor(uiColor);
    Manager().GetGfxWrap().FilledRect(
        CGUIRect(0.0f, 0.0f, static_cast<float>(m_uiWidth), static_cast<float>(m_uiHeight)));
}

void CGUIBenchmark::GUIHelper::Clear(const uint8_t& ubRed, const uint8_t& ubGreen, const uint8_t& ubBlue,
                                     const uint8_t& ubAlpha)
{
    SetColor(ubRed, ubGreen, ubBlue, ubAlpha);
    Manager().GetGfxWrap().FilledRect(
        CGUIRect(0.0f, 0.0f, static_cast<float>(m_uiWidth), static_cast<float>(m_uiHeight)));
}

void CGUIBenchmark::GUIHelper::StartDraw()
{
    // StartDraw and EndDraw bracket a single drawing call. Only one start time is kept, so pairs
    // must not nest.
    m_tDrawTime = s_pkClock->pfGetTicks64();
}

void CGUIBenchmark::GUIHelper::EndDraw()
{
    // The tick unit is the platform's: the difference is converted, never
    // taken as microseconds as it stands.
    const Zov_Time64 tNow = s_pkClock->pfGetTicks64();
    // Accumulates microseconds over all items of all runs until ResetTimer.
    m_uiDrawTime += s_pkClock->pfGetMicroSec(tNow - m_tDrawTime);
}

void CGUIBenchmark::GUIHelper::ResetTimer()
{
    m_uiDrawTime = 0;
    m_uiRefreshTime = 0;
}

void CGUIBenchmark::GUIHelper::GetTime(float& vDrawTime, float& vRefreshTime)
{
    // Draw time is kept in microseconds and handed out in milliseconds. Refresh time is handed out
    // as the profiler reported it, without conversion.
    vDrawTime = static_cast<float>(m_uiDrawTime) / 1000.0f;
    vRefreshTime = static_cast<float>(m_uiRefreshTime);
}

// --- input media -------------------------------------------------------------------------------------

CGUIBenchmark::InputHelper::InputHelper() : CGUIInputMedia(false, Polling)
{
    // Registers itself as the manager's input media. Each poll calls StopIdle, so a cycle does not
    // stay waiting for input.
    Manager().SetInputMedia(this);
}

CGUIBenchmark::InputHelper::~InputHelper() {}

void CGUIBenchmark::InputHelper::PollEvent()
{
    StopIdle();
}

// --- construction ------------------------------------------------------------------------------------

void CGUIBenchmark::SetClock(const Clock_t* pkClock)
{
    // A null clock restores the platform clock.
    s_pkClock = (pkClock != nullptr) ? pkClock : &ckPlatformClock;
}

// Defaults are 10 runs, 50 primitives and 50 blits per run, and 200 texts per run. The three text
// tests start off and all other tests start on.
CGUIBenchmark::CGUIBenchmark(const uint32_t& uiWidth, const uint32_t& uiHeight, const uint32_t& uiStride,
                             const uint8_t& ubBitsPerPixel, uint8_t* pkFramebuffer)
    : m_uiWidth(uiWidth), m_uiHeight(uiHeight), m_uiStride(uiStride), m_ubBitsPerPixel(ubBitsPerPixel),
      m_pkFrameBuffer(pkFramebuffer), m_uiNumberOfRuns(10), m_uiNumberOfPrimitives(50), m_uiNumberOfTexts(200),
      m_uiNumberOfBlits(50), m_pkGUI(nullptr), m_pkGfxWrap(nullptr), m_pkInput(nullptr),
      m_eImageID(DUMMY_IMAGE), m_uiImageWidth(0), m_uiImageHeight(0),
      m_eFontID(DUMMY_FONT), m_kSummaryFontName(""),
      m_eSummaryFontID(DUMMY_FONT), m_bSummaryFontRequested(false), m_uiWaitTime(0), m_tTime(),
      m_uiStartMS(0), m_uiEndMS(0), m_vRedrawTime(0.0f), m_vRefreshTime(0.0f), m_ullFrameBufferBytes(0),
      m_bFillScreenActive(true), m_bPrimitiveLineActive(true), m_bPrimitiveRectActive(true),
      m_bPrimitiveEllipseActive(true), m_bPrimitiveArcActive(true), m_bPrimitiveRingActive(true),
      m_bTextSingleActive(false), m_bTextMediumActive(false), m_bTextLongActive(false), m_vTextScore(0.0f),
      m_bBlitImgActive(true), m_bBlitImgNinePatchActive(true), m_bBlitImgExtActive(true),
      m_bBlitSubImageActive(true), m_bRotateActive(true), m_bRotateSubImageActive(true), m_vBlitScore(0.0f),
      m_vNextLine(0.0f), m_vNextColumn(0.0f)
{
    m_tTime.m_uiHigh = 0;
    m_tTime.m_uiLow = 0;
    // The input media first: the root object's construction may already
    // wait for input, and the media must end that wait at once.
    m_pkInput = new InputHelper();
    m_pkGUI = new GUIHelper(m_uiWidth, m_uiHeight);
    m_pkGfxWrap = &Manager().GetGfxWrap();
    // ClipToScreen uses m_pkGfxWrap, so it must come after m_pkGfxWrap is set.
    ClipToScreen();

    CGfxEnv& rkEnv = Manager().GetGfxEnv();
    // A stride of 0 means: derive it as width x environment bits per pixel / 8, clamped to 32
    // bits. For example, 800 pixels at 32 bits give 3200 bytes.
    if (m_uiStride == 0)
    {
        const uint64_t ullStride = (static_cast<uint64_t>(m_uiWidth) * rkEnv.GetBPP()) >> 3;
        m_uiStride = ullStride > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<uint32_t>(ullStride);
    }
    // A depth of 0 means: use the environment's depth.
    if (m_ubBitsPerPixel == 0)
    {
        m_ubBitsPerPixel = rkEnv.GetBPP();
    }
    if (m_pkFrameBuffer != nullptr)
    {
        // The caller's buffer: it vouches for its lines of the stride.
        m_ullFrameBufferBytes = static_cast<uint64_t>(m_uiHeight) * m_uiStride;
    }
    else
    {
        // Without a caller buffer, the environment's first frame buffer is used. If there is none,
        // m_pkFrameBuffer stays null and the fill test writes nothing.
        void** ppvBuffers = rkEnv.GetFrameBuffers();
        if (ppvBuffers != nullptr && ppvBuffers[0] != nullptr)
        {
            m_pkFrameBuffer = static_cast<uint8_t*>(ppvBuffers[0]);
            // The environment's surface ends the fill, whatever size, stride
            // or depth the benchmark was given.
            unsigned int uiPadded = 0;
            unsigned int uiLines = 0;
            unsigned char ubBytes = 0;
            const int iMain = rkEnv.GetMainLayerID();
            if (iMain >= 0 && rkEnv.GetLayerBufferSize(static_cast<unsigned>(iMain), uiPadded, uiLines, ubBytes))
            {
                // Example: 1024 padded x 600 lines x 4 bytes gives 2457600 bytes.
                m_ullFrameBufferBytes = static_cast<uint64_t>(uiPadded) * uiLines * ubBytes;
            }
            else
            {
                // Fallback when the layer's size is not available: width x height x whole bytes
                // per pixel from the environment.
                m_ullFrameBufferBytes =
                    static_cast<uint64_t>(rkEnv.GetWidth()) * rkEnv.GetHeight() * (rkEnv.GetBPP() / 8u);
            }
        }
    }
    // VSync is switched off so that refreshes are not held to the display rate.
    rkEnv.SetVSyncEnabled(false);
}

CGUIBenchmark::~CGUIBenchmark()
{
    // Both lists own their strings, which AddTestImage and AddTestFont created with new. The
    // strings are deleted before the nodes are removed.
    for (ListNode<Zov_String*>* pkNode = m_kImageList.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        delete pkNode->m_tValue;
    }
    m_kImageList.RemoveAll();
    for (ListNode<Zov_String*>* pkNode = m_kFontList.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        delete pkNode->m_tValue;
    }
    m_kFontList.RemoveAll();
    delete m_pkGUI;
    m_pkGUI = nullptr;
}

void CGUIBenchmark::ClipToScreen()
{
    // The wrapper clips every drawing call to the area being redrawn, and
    // the benchmark draws outside the redraw cycle (which empties that area
    // after every frame): the whole screen is that area while it draws.
    const CGUIRect kScreen(0.0f, 0.0f, static_cast<float>(m_uiWidth), static_cast<float>(m_uiHeight));
    m_pkGfxWrap->SetInvalidatedRect(kScreen);
    m_pkGfxWrap->SetCliprect(kScreen);
}

// --- configuration -------------------------------------------------------------------------------------

void CGUIBenchmark::AddTestImage(const Zov_String& kImageName)
{
    // The list holds a heap copy of the name, and the destructor deletes it.
    m_kImageList.AddAtEnd(new Zov_String(kImageName));
}

void CGUIBenchmark::AddTestFont(const Zov_String& kFontName)
{
    m_kFontList.AddAtEnd(new Zov_String(kFontName));
}

void CGUIBenchmark::SetFontForSummary(const Zov_String& kFontName)
{
    m_kSummaryFontName = kFontName;
    // An empty name stores the empty name and returns, leaving m_eSummaryFontID and its request as
    // they were.
    if (kFontName == Zov_String(""))
    {
        return;
    }
    CGUIResourceManager& rkResources = Manager().GetResourceManager();
    if (m_bSummaryFontRequested)
    {
        // The previous request is given back first, so repeated calls leave only one request
        // outstanding.
        rkResources.FreeFontResource(m_eSummaryFontID);
    }
    m_eSummaryFontID = rkResources.RegisterDynamicFont(kFontName, 10, CFntWrap::FNT_NORMAL, true);
    rkResources.RequestFontResource(m_eSummaryFontID);
    // PrintSummaryLine treats id 0 as no font, so a failed registration is not marked as
    // requested.
    m_bSummaryFontRequested = (m_eSummaryFontID != 0);
}

void CGUIBenchmark::SetAll(bool bActive)
{
    // Sets all fifteen switches, including the text tests that are off by default.
    m_bFillScreenActive = m_bPrimitiveLineActive = m_bPrimitiveRectActive = bActive;
    m_bPrimitiveEllipseActive = m_bPrimitiveArcActive = m_bPrimitiveRingActive = bActive;
    m_bTextSingleActive = m_bTextMediumActive = m_bTextLongActive = bActive;
    m_bBlitImgActive = m_bBlitImgNinePatchActive = m_bBlitImgExtActive = bActive;
    m_bBlitSubImageActive = m_bRotateActive = m_bRotateSubImageActive = bActive;
}

// --- timing and resources ------------------------------------------------------------------------------

uint32_t CGUIBenchmark::GetTime()
{
    // Stores the raw ticks in m_tTime and returns them in microseconds as 32 bits. EndTest
    // subtracts two results in unsigned arithmetic, which stays correct across one wrap.
    m_tTime = s_pkClock->pfGetTicks64();
    return s_pkClock->pfGetMicroSec(m_tTime);
}

bool CGUIBenchmark::StartTest()
{
    if (m_pkGUI == nullptr || m_pkGfxWrap == nullptr)
    {
        GUILOG(GUI_TRACE_ERROR, "StartTest: either GUI or GFXWwap not initialized.\n");
        return false;
    }
    // The start time and the helper's draw and refresh sums are reset together, because EndTest
    // reads all of them.
    m_uiStartMS = GetTime();
    m_pkGUI->ResetTimer();
    return true;
}

uint32_t CGUIBenchmark::EndTest()
{
    m_uiEndMS = GetTime();
    m_pkGUI->GetTime(m_vRedrawTime, m_vRefreshTime);
    // Returns the elapsed time of the whole test, including clears and refreshes. The draw and
    // refresh sums go to m_vRedrawTime and m_vRefreshTime for MakeRecord.
    return m_uiEndMS - m_uiStartMS;
}

bool CGUIBenchmark::SetTestImage(const Zov_String& kImageName)
{
    LogInfo(Zov_String("Using Image: ") + kImageName + "\n");
    CGUIResourceManager& rkResources = Manager().GetResourceManager();
    // An image registered by an earlier call is released before the new one is registered.
    if (m_eImageID != 0)
    {
        rkResources.FreeImageResource(m_eImageID);
    }
    m_eImageID = rkResources.RegisterDynamicImage(kImageName, true);
    rkResources.RequestImageResource(m_eImageID);
    // Counts as loaded only with a non-zero id that the wrapper knows. On failure both sizes are 0
    // and the request is given back.
    const bool bLoaded = (m_eImageID != 0) && m_pkGfxWrap->ImageExists(m_eImageID);
    m_uiImageWidth = bLoaded ? m_pkGfxWrap->GetImgWidth(m_eImageID) : 0;
    m_uiImageHeight = bLoaded ? m_pkGfxWrap->GetImgHeight(m_eImageID) : 0;
    if (bLoaded)
    {
        return true;
    }
    rkResources.FreeImageResource(m_eImageID);
    m_eImageID = DUMMY_IMAGE;
    return false;
}

bool CGUIBenchmark::SetTestFont(const Zov_String& kFontName, const uint32_t& uiFontSize)
{
    LogInfo(Zov_String("Using Font: ") + kFontName + "\n");
    CGUIResourceManager& rkResources = Manager().GetResourceManager();
    if (m_eFontID != 0)
    {
        rkResources.FreeFontResource(m_eFontID);
    }
    // The caller chooses the size (Run passes 20). The font is set on the wrapper so that the text
    // tests draw with it.
    m_eFontID = rkResources.RegisterDynamicFont(kFontName, uiFontSize, CFntWrap::FNT_NORMAL, false);
    rkResources.RequestFontResource(m_eFontID);
    m_pkGfxWrap->SetFont(m_eFontID);
    return true;
}

// --- run sequence ------------------------------------------------------------------------------------

CGUIBenchmark::TimeData_t CGUIBenchmark::MakeRecord(const char* pcName, uint32_t uiTime, uint32_t uiPerRun,
                                                    bool bFill, bool bAdditional, float vFactorX, float vFactorY,
                                                    uint8_t ubAlpha)
{
    // No run means nothing was drawn: the per-run values are 0, not the
    // quotients of a division by zero.
    const float vRuns = static_cast<float>(m_uiNumberOfRuns);
    float vTimePerRun = 0.0f;
    float vDrawTime = 0.0f;
    float vRefreshTime = 0.0f;
    if (m_uiNumberOfRuns != 0)
    {
        // Example: 10 runs taking 45000 µs give 4.5 ms per run. Every test except FillScreen
        // rounds this up to 5; FillScreen keeps the fraction.
        vTimePerRun = static_cast<float>(uiTime) / vRuns / 1000.0f;
        if (!bFill)
        {
            vTimePerRun = std::ceil(vTimePerRun);
        }
        // Draw and refresh times are averaged per run.
        vDrawTime = m_vRedrawTime / vRuns;
        vRefreshTime = m_vRefreshTime / vRuns;
    }
    uint32_t uiOperations = 0;
    // Total items drawn, computed in 64 bits so that the per-run count x runs cannot overflow.
    const uint64_t ullItems = static_cast<uint64_t>(uiPerRun) * m_uiNumberOfRuns;
    if (!bFill && ullItems != 0)
    {
        if (uiTime == 0)
        {
            // Faster than the clock can tell.
            uiOperations = 2147483647u;
        }
        else
        {
            // Example: 500 items in 45000 µs give 90 µs per item, and 1000000 / 90 = 11111
            // operations per second.
            const float vPerItem = static_cast<float>(uiTime) / static_cast<float>(ullItems);
            const int iOperations = SaturateToInt(1000000.0f / vPerItem);
            uiOperations = iOperations > 0 ? static_cast<uint32_t>(iOperations) : 0u;
        }
    }
    // A 200 ms pause after each test. It lies outside the timed span, because the test has already
    // called EndTest.
    s_pkClock->pfWait(200, false);
    return TimeData_t(true, Zov_String(pcName), vTimePerRun, uiOperations, vDrawTime, vRefreshTime, bAdditional,
                      vFactorX, vFactorY, ubAlpha);
}

void CGUIBenchmark::RunPrimitiveTests()
{
    if (m_bFillScreenActive)
    {
        LogInfo("Fillscreen...\n");
        // FillScreen has no per-item count, so its record holds time per run and a rate of 0.
        m_kFillScreenData = MakeRecord("FillScreen", BenchmarkFillScreen(), 0, true, false, 0.0f, 0.0f, 0);
    }
    const uint32_t P = m_uiNumberOfPrimitives;
    RunPlainRow(m_bPrimitiveLineActive, "Line...\n", "Line", &CGUIBenchmark::BenchmarkLine, P, m_kLineData);
    // Each row holds a progress text, record name, test method and filled flag. The outlined and
    // filled variants of a shape share one switch and one method.
    struct Row_t
    {
        bool bActive;
        const char* pcProgress;
        const char* pcName;
        uint32_t (CGUIBenchmark::*pfTest)(const bool&);
        bool bFilled;
        TimeData_t* pkRecord;
    };
    const Row_t akRows[] = {
        {m_bPrimitiveRectActive, "Rect...\n", "Rect", &CGUIBenchmark::BenchmarkRect, false, &m_kRectData[0]},
        {m_bPrimitiveRectActive, "FilledRect...\n", "FilledRect", &CGUIBenchmark::BenchmarkRect, true,
         &m_kRectData[1]},
        {m_bPrimitiveEllipseActive, "Ellipse...\n", "Ellipse", &CGUIBenchmark::BenchmarkEllipse, false,
         &m_kEllipseData[0]},
        {m_bPrimitiveEllipseActive, "FilledEllipse...\n", "FilledEllipse", &CGUIBenchmark::BenchmarkEllipse, true,
         &m_kEllipseData[1]},
        {m_bPrimitiveArcActive, "Arc...\n", "Arc", &CGUIBenchmark::BenchmarkArc, false, &m_kArcData[0]},
        {m_bPrimitiveArcActive, "FilledArc...\n", "FilledArc", &CGUIBenchmark::BenchmarkArc, true, &m_kArcData[1]},
        {m_bPrimitiveRingActive, "Ring...\n", "Ring", &CGUIBenchmark::BenchmarkRing, false, &m_kRingData[0]},
        {m_bPrimitiveRingActive, "FilledRing...\n", "FilledRing", &CGUIBenchmark::BenchmarkRing, true,
         &m_kRingData[1]},
    };
    for (const Row_t& rkRow : akRows)
    {
        if (!rkRow.bActive)
        {
            continue;
        }
        LogInfo(rkRow.pcProgress);
        // Calls the member through its pointer, passing the row's filled flag.
        const uint32_t uiTime = (this->*rkRow.pfTest)(rkRow.bFilled);
        *rkRow.pkRecord = MakeRecord(rkRow.pcName, uiTime, P, false, false, 0.0f, 0.0f, 0);
    }
}

void CGUIBenchmark::RunPlainRow(bool bActive, const char* pcProgress, const char* pcName,
                                uint32_t (CGUIBenchmark::*pfTest)(), uint32_t uiPerRun, TimeData_t& rkRecord)
{
    if (!bActive)
    {
        return;
    }
    LogInfo(pcProgress);
    const uint32_t uiTime = (this->*pfTest)();
    rkRecord = MakeRecord(pcName, uiTime, uiPerRun, false, false, 0.0f, 0.0f, 0);
}

void CGUIBenchmark::RunTextTests()
{
    const uint32_t P = m_uiNumberOfTexts;
    // Each text record counts m_uiNumberOfTexts operations per run.
    RunPlainRow(m_bTextSingleActive, "Text Single...\n", "TextSingle", &CGUIBenchmark::BenchmarkText_Single, P,
                m_kTextSingleData);
    RunPlainRow(m_bTextMediumActive, "Text Medium...\n", "TextMedium", &CGUIBenchmark::BenchmarkText_Medium, P,
                m_kTextMediumData);
    RunPlainRow(m_bTextLongActive, "Text Long...\n", "TextLong", &CGUIBenchmark::BenchmarkText_Long, P,
                m_kTextLongData);
}

// Example: a 21 x 26 image leaves a 1 x 1 source region for both sub-image variants.
bool CGUIBenchmark::SubImageFits() const
{
    // Source x 10 to W - 10 and y 20 to H - 5 (the rotated variant: x 10,
    // y 20, W - 20 by H - 25) must hold at least one pixel.
    return m_uiImageWidth > 20 && m_uiImageHeight > 25;
}

void CGUIBenchmark::RunBlitTests()
{
    const uint32_t P = m_uiNumberOfBlits;
    RunPlainRow(m_bBlitImgActive, "Image...\n", "BlitImg", &CGUIBenchmark::BenchmarkBlitImg_IDXY, P, m_kBlitImgData);
    if (m_bBlitImgNinePatchActive)
    {
        // Five scale pairs, each run once opaque (i = 0 to 4, alpha 255) and once with alpha 127
        // (i = 5 to 9), give ten records.
        static const float cavX[5] = {1.0f, 1.52f, 4.1f, 0.7f, 0.52f};
        static const float cavY[5] = {1.0f, 0.56f, 1.5f, 4.3f, 0.71f};
        LogInfo("Image Ninepatch...\n");
        for (unsigned int i = 0; i < 10; ++i)
        {
            const uint8_t ubAlpha = (i < 5) ? 255 : 127;
            const uint32_t uiTime = BenchmarkBlitImgNinePatch_IDRNA(cavX[i % 5], cavY[i % 5], ubAlpha);
            m_kBlitImgNinePatchData[i] =
                MakeRecord("NinePatch", uiTime, P, false, true, cavX[i % 5], cavY[i % 5], ubAlpha);
        }
    }
    // Entries 0 and 1 scale down and up fully opaque; entries 2 and 3 do the same with alpha 64.
    static const float cavFactorExt[4] = {0.25f, 4.0f, 0.25f, 4.0f};
    static const float cavFactorSub[4] = {0.5f, 2.0f, 0.5f, 2.0f};
    static const uint8_t caubAlpha[4] = {255, 255, 64, 64};
    if (m_bBlitImgExtActive)
    {
        LogInfo("Image Ext...\n");
        for (unsigned int i = 0; i < 4; ++i)
        {
            const uint32_t uiTime = BenchmarkBlitImgExt_IDXYWHSA(cavFactorExt[i], caubAlpha[i]);
            m_kBlitImgExtData[i] = MakeRecord("BlitImgExt", uiTime, P, false, true, cavFactorExt[i], 0.0f,
                                              caubAlpha[i]);
        }
    }
    // The inset regions of the sub-image variants lie outside images of at
    // most 20 x 25 pixels: those variants are skipped, and their records
    // emptied so that another image's results do not count for this one.
    const bool bSubFits = SubImageFits();
    if (m_bBlitSubImageActive)
    {
        LogInfo("Image Sub...\n");
        for (unsigned int i = 0; i < 4; ++i)
        {
            if (!bSubFits)
            {
                m_kBlitSubImageData[i] = TimeData_t();
                continue;
            }
            const uint32_t uiTime = BenchmarkBlitImgExt_IDRRA(cavFactorSub[i], caubAlpha[i]);
            m_kBlitSubImageData[i] = MakeRecord("BlitSubImage", uiTime, P, false, true, cavFactorSub[i], 0.0f,
                                                caubAlpha[i]);
        }
        if (!bSubFits)
        {
            LogInfo("Image Sub: image too small for its inset region, skipped.\n");
        }
    }
    if (m_bRotateActive)
    {
        LogInfo("Image Rotate...\n");
        // The source region is the whole image, and the record stores factor 1.
        const uint32_t uiTime =
            BenchmarkBlitImgExt_IDXYWHXYWHAAN(0, 0, m_uiImageWidth, m_uiImageHeight, 255);
        m_kRotateData = MakeRecord("Rotate", uiTime, P, false, true, 1.0f, 0.0f, 255);
    }
    if (m_bRotateSubImageActive)
    {
        LogInfo("Image Rotate Sub...\n");
        if (bSubFits)
        {
            const uint32_t uiTime =
                BenchmarkBlitImgExt_IDXYWHXYWHAAN(10, 20, m_uiImageWidth - 20, m_uiImageHeight - 25, 255);
            m_kRotateSubImageData = MakeRecord("RotateSub", uiTime, P, false, true, 1.0f, 0.0f, 255);
        }
        else
        {
            m_kRotateSubImageData = TimeData_t();
            LogInfo("Image Rotate Sub: image too small for its inset region, skipped.\n");
        }
    }
}

void CGUIBenchmark::Run()
{
    // Scores are summed afresh over fonts and images on each Run.
    m_vTextScore = 0.0f;
    m_vBlitScore = 0.0f;
    RunPrimitiveTests();
    // The primitive summary clears the screen, resets the print position and sets the summary
    // font. The text and blit summaries continue below it, so it must come first.
    PrintPrimitivesSummary();

    CGUIResourceManager& rkResources = Manager().GetResourceManager();
    if (m_bTextSingleActive || m_bTextMediumActive || m_bTextLongActive)
    {
        // Each font runs the active text tests again and overwrites their records.
        for (ListNode<Zov_String*>* pkNode = m_kFontList.GetBegin().GetNode(); pkNode != nullptr;
             pkNode = pkNode->m_pkNext)
        {
            if (!SetTestFont(*pkNode->m_tValue, 20))
            {
                continue;
            }
            RunTextTests();
            rkResources.FreeFontResource(m_eFontID);
            m_eFontID = DUMMY_FONT;
            // Each font's score is computed right after its tests and added to the sum.
            // PrintScores divides that sum by the number of listed fonts.
            m_vTextScore += CalcTextScore();
            PrintTextSummary();
        }
    }
    if (m_bBlitImgActive || m_bBlitImgNinePatchActive || m_bBlitImgExtActive || m_bBlitSubImageActive ||
        m_bRotateActive || m_bRotateSubImageActive)
    {
        // Each image runs the active blit tests again and overwrites their records, so each blit
        // summary shows that image's results.
        for (ListNode<Zov_String*>* pkNode = m_kImageList.GetBegin().GetNode(); pkNode != nullptr;
             pkNode = pkNode->m_pkNext)
        {
            if (!SetTestImage(*pkNode->m_tValue))
            {
                continue;
            }
            RunBlitTests();
            rkResources.FreeImageResource(m_eImageID);
            m_eImageID = DUMMY_IMAGE;
            m_vBlitScore += CalcBlitScore();
            PrintBlitSummary();
        }
    }
    // The final scores follow the last blit summary in the same column flow.
    PrintScores();
}

// --- positions -----------------------------------------------------------------------------------------

float CGUIBenchmark::GetXPos(uint32_t r, uint32_t a) const
{
    // Positions are repeatable per (run, item): a product reduced modulo the width plus 100, then
    // shifted by about -50, so values lie from about -50 to width + 50. Terms may wrap in unsigned
    // arithmetic, and the modulo still keeps the result in range. Example: with 10 runs, r = 0, a
    // = 1 and width 800, (30 - 1) x 10 = 290, which gives 239.7.
    const uint32_t N = m_uiNumberOfRuns;
    const uint32_t M = m_uiWidth + 100u;
    if (a & 1u)
    {
        return static_cast<float>(Mod((2u * (N + 5u) - a) * ((r + 10u) * a), M)) - 50.3f;
    }
    return static_cast<float>(Mod((2u * (N + 7u) - a) * ((r + 20u) * a), M)) - 49.7f;
}

float CGUIBenchmark::GetYPos(uint32_t r, uint32_t a) const
{
    const uint32_t N = m_uiNumberOfRuns;
    const uint32_t M = m_uiHeight + 100u;
    if (a & 1u)
    {
        // Example: with 10 runs, r = 0, a = 1 and height 480, (15 / 2 - 1) x 20 = 6 x 20 = 120,
        // which gives 70.3.
        return static_cast<float>(Mod(((N + 5u) / 2u - a) * ((r + 20u) * a), M)) - 49.7f;
    }
    return static_cast<float>(Mod(((N + 7u) / 2u - a) * ((r + 10u) * a), M)) - 50.3f;
}

void CGUIBenchmark::GetX2Pos(uint32_t r, uint32_t a, float& vX1, float& vX2) const
{
    const uint32_t N = m_uiNumberOfRuns;
    const uint32_t M = m_uiWidth + 100u;
    // K is both the start offset for odd items and the line's horizontal extent, so x2 >= x1.
    // Example: with 10 runs, r = 0, a = 1 and width 800, K = 44 x 10 = 440, giving x1 = 389.7 and
    // x2 = 829.7.
    const uint32_t K = Mod((3u * N - a + 15u) * ((r + 10u) * a), M);
    if (a & 1u)
    {
        vX1 = static_cast<float>(K) - 50.3f;
    }
    else
    {
        vX1 = static_cast<float>(Mod((3u * N - a + 21u) * ((r + 20u) * a), M)) - 49.7f;
    }
    vX2 = vX1 + static_cast<float>(K);
}

void CGUIBenchmark::GetY2Pos(uint32_t r, uint32_t a, float& vY1, float& vY2) const
{
    const uint32_t N = m_uiNumberOfRuns;
    // L is taken without a modulo. Its height-reduced form places odd items, and its width-reduced
    // form gives the extent. Example: with 10 runs, r = 0 and a = 1, L = 4 x 20 = 80, so y1 = 30.3
    // and y2 = 110.3.
    const uint32_t L = ((N + 5u) / 3u - a) * ((r + 20u) * a);
    if (a & 1u)
    {
        vY1 = static_cast<float>(Mod(L, m_uiHeight + 100u)) - 49.7f;
    }
    else
    {
        vY1 = static_cast<float>(Mod(((N + 7u) / 3u - a) * ((r + 10u) * a), m_uiHeight + 100u)) - 50.3f;
    }
    // Taken modulo the width plus 100, not the height.
    vY2 = vY1 + static_cast<float>(Mod(L, m_uiWidth + 100u));
}

// --- the tests ---------------------------------------------------------------------------------------------

uint64_t CGUIBenchmark::FillLimit() const
{
    // The number of bytes the fill may touch, set in the constructor. It is 0 when there is no
    // buffer.
    return m_ullFrameBufferBytes;
}

uint32_t CGUIBenchmark::BenchmarkFillScreen()
{
    if (!StartTest())
    {
        return 0;
    }
    // Without a frame buffer nothing is filled and the test reports a time of 0.
    if (m_pkFrameBuffer == nullptr)
    {
        return 0;
    }
    const uint32_t N = m_uiNumberOfRuns;
    // Only 32, 16 and 8 bits per pixel are filled. Any other depth leaves uiBytes at 0, so no
    // pixel is written, although every run still refreshes.
    const uint32_t uiBytes = (m_ubBitsPerPixel == 32) ? 4u : (m_ubBitsPerPixel == 16) ? 2u
                                                          : (m_ubBitsPerPixel == 8)  ? 1u
                                                                                     : 0u;
    // Only whole pixels inside one line of the stride, and only lines that
    // end inside the buffer, are written.
    const uint64_t ullLimit = FillLimit();
    uint64_t ullColumns = 0;
    uint64_t ullLines = 0;
    if (uiBytes != 0)
    {
        ullColumns = m_uiStride / uiBytes;
        if (ullColumns > m_uiWidth)
        {
            ullColumns = m_uiWidth;
        }
        const uint64_t ullLineBytes = ullColumns * uiBytes;
        if (ullColumns != 0 && ullLimit >= ullLineBytes)
        {
            ullLines = (ullLimit - ullLineBytes) / m_uiStride + 1u;
            if (ullLines > m_uiHeight)
            {
                ullLines = m_uiHeight;
            }
        }
    }
    // Runs count down from N - 1 to 0, while k = N - r counts up from 1.
    for (uint32_t r = N; r-- > 0;)
    {
        const uint32_t k = N - r;
        // The color bytes change with each run, and the % 255 keeps every value below 255. For
        // example, k = 12 gives 240 for ub20.
        const uint8_t ub20 = static_cast<uint8_t>(((20u * k) % 256u) % 255u);
        const uint8_t ub10 = static_cast<uint8_t>(((10u * r) % 256u) % 255u);
        const uint8_t ub30 = static_cast<uint8_t>(((30u * k) % 256u) % 255u);
        const uint8_t ubRun = static_cast<uint8_t>(r % 256u);
        for (uint64_t y = 0; y < ullLines; ++y)
        {
            for (uint64_t x = 0; x < ullColumns; ++x)
            {
                uint8_t* pubPixel = m_pkFrameBuffer + y * m_uiStride + x * uiBytes;
                switch (uiBytes)
                {
                case 4:
                    // The byte order written is fixed; which channel each byte means depends on
                    // the surface.
                    pubPixel[0] = 255;
                    pubPixel[1] = ub20;
                    pubPixel[2] = ub10;
                    pubPixel[3] = ub30;
                    break;
                case 2:
                    pubPixel[0] = ub20;
                    pubPixel[1] = ub30;
                    break;
                default:
                    pubPixel[0] = ubRun;
                    break;
                }
            }
        }
        // Each run ends with one framework cycle, and its duration goes into the refresh sum.
        m_pkGUI->Refresh();
    }
    return EndTest();
}

// The shared frame loop. For each run (counting down) it restores the screen clip and clears the
// screen to a color that shifts with r. Then fnRun prepares the run, fnItem draws uiCount items
// counting down, and one refresh follows. The clear and the refresh are inside the test's total
// time but outside the draw time.
template <class tRun, class tItem>
uint32_t CGUIBenchmark::BenchmarkFrame(uint32_t uiCount, tRun fnRun, tItem fnItem)
{
    if (!StartTest())
    {
        return 0;
    }
    for (uint32_t r = m_uiNumberOfRuns; r-- > 0;)
    {
        // Refresh empties the wrapper's redraw area, so the screen clip must be restored before
        // each run draws.
        ClipToScreen();
        m_pkGUI->Clear(Low8(60u + r), Low8(50u + r), Low8(120u + r), 255);
        fnRun(r);
        for (uint32_t a = uiCount; a-- > 0;)
        {
            fnItem(r, a);
        }
        m_pkGUI->Refresh();
    }
    return EndTest();
}

uint32_t CGUIBenchmark::BenchmarkPrimitive(unsigned int uiKind, bool bFilled)
{
    // The line width is run + 1, so widths go from N down to 1.
    return BenchmarkFrame(
        m_uiNumberOfPrimitives, [this](uint32_t r) { m_pkGfxWrap->SetLineWidth(static_cast<float>(r + 1u)); },
        [this, uiKind, bFilled](uint32_t r, uint32_t a)
        {
            // Color bytes come from the run and the item and wrap through Low8. Alpha varies as
            // well.
            m_pkGUI->SetColor(Low8(r + 6u * a), Low8(r + 6u * a), Low8(r + 16u * a), Low8(r + 10u * a));
            float vX1 = 0.0f, vX2 = 0.0f, vY1 = 0.0f, vY2 = 0.0f;
            GetX2Pos(r, a, vX1, vX2);
            GetY2Pos(r, a, vY1, vY2);
            // Only the drawing call is bracketed; the color and position computations stay out of
            // the draw time.
            m_pkGUI->StartDraw();
            const float vRun = static_cast<float>(r);
            switch (uiKind)
            {
            // The kind selects the primitive: 0 line, 1 rect, 2 ellipse, 3 arc, anything higher
            // ring.
            case 0:
                m_pkGfxWrap->Line(CGUIRect(vX1, vY1, vX2, vY2));
                break;
            case 1:
                if (bFilled)
                {
                    m_pkGfxWrap->FilledRect(CGUIRect(vX1, vY1, vX2, vY2));
                }
                else
                {
                    m_pkGfxWrap->Rect(CGUIRect(vX1, vY1, vX2, vY2));
                }
                break;
            case 2:
                m_pkGfxWrap->Ellipse(CGUIRect(vX1, vY1, vX2, vY2), bFilled);
                break;
            case 3:
                // The angles grow with the run: run 0 uses 180 and 330.
                m_pkGfxWrap->Arc(CGUIRect(vX1, vY1, vX2, vY2), (vRun + 4.0f) * 45.0f,
                                 (vRun + 6.0f) * 45.0f + 60.0f, 0.0f, bFilled);
                break;
            default:
            {
                // Grows the rect by m on each side and passes m - 4 as well. Run 0 grows it by 5
                // and passes 1. The two angles are swapped relative to the arc's: 270 and 240 for
                // run 0.
                const float m = 5.0f * (vRun + 1.0f);
                m_pkGfxWrap->Ring(CGUIRect(vX1 - m, vY1 - m, vX2 + m, vY2 + m), m - 4.0f, (vRun + 6.0f) * 45.0f,
                                  (vRun + 4.0f) * 45.0f + 60.0f, 0.0f, bFilled);
                break;
            }
            }
            m_pkGUI->EndDraw();
        });
}

uint32_t CGUIBenchmark::BenchmarkLine()
{
    return BenchmarkPrimitive(0, false);
}

uint32_t CGUIBenchmark::BenchmarkRect(const bool& bFilled)
{
    return BenchmarkPrimitive(1, bFilled);
}

uint32_t CGUIBenchmark::BenchmarkEllipse(const bool& bFilled)
{
    return BenchmarkPrimitive(2, bFilled);
}

uint32_t CGUIBenchmark::BenchmarkArc(const bool& bFilled)
{
    return BenchmarkPrimitive(3, bFilled);
}

uint32_t CGUIBenchmark::BenchmarkRing(const bool& bFilled)
{
    return BenchmarkPrimitive(4, bFilled);
}

uint32_t CGUIBenchmark::BenchmarkText(unsigned int uiKind)
{
    // The run's text, built (and released) outside the timed spans.
    Zov_String kText;
    return BenchmarkFrame(
        m_uiNumberOfTexts,
        [this, uiKind, &kText](uint32_t r)
        {
            // Odd runs draw in one color and even runs in the other, both given as 0xAARRGGBB.
            m_pkGUI->SetColor((r & 1u) ? 0x88CC22AAu : 0xFF55BB66u);
            if (uiKind == 0)
            {
                // Character code 33 + 2r, wrapped to 8 bits: run 0 draws '!' and run 1 draws '#'.
                const char acChar[2] = {static_cast<char>(Low8(33u + 2u * r)), '\0'};
                kText = Zov_String(acChar, 1, Zov_String::eASCII);
            }
            else if (uiKind == 1)
            {
                kText = MediumTexts()[r % 10u];
            }
            else
            {
                // Every run draws the paragraph: the other entries are empty.
                kText = LongTexts()[0];
            }
        },
        [this, &kText](uint32_t r, uint32_t a)
        {
            m_pkGUI->StartDraw();
            const float vX = GetXPos(r, a);
            const float vY = GetYPos(r, a);
            m_pkGfxWrap->Text(vX, vY, &kText);
            m_pkGUI->EndDraw();
        });
}

uint32_t CGUIBenchmark::BenchmarkText_Single()
{
    return BenchmarkText(0);
}

uint32_t CGUIBenchmark::BenchmarkText_Medium()
{
    return BenchmarkText(1);
}

uint32_t CGUIBenchmark::BenchmarkText_Long()
{
    return BenchmarkText(2);
}

template <class tBlit>
uint32_t CGUIBenchmark::BenchmarkBlit(tBlit fnBlit)
{
    // Blits need no per-run preparation. fnBlit receives the run and the item's position, and only
    // the blit itself is timed.
    return BenchmarkFrame(m_uiNumberOfBlits, [](uint32_t) {},
                          [this, &fnBlit](uint32_t r, uint32_t a)
                          {
                              m_pkGUI->StartDraw();
                              fnBlit(r, GetXPos(r, a), GetYPos(r, a));
                              m_pkGUI->EndDraw();
                          });
}

uint32_t CGUIBenchmark::BenchmarkBlitImg_IDXY()
{
    return BenchmarkBlit([this](uint32_t, float vX, float vY) { m_pkGfxWrap->BlitImg(m_eImageID, vX, vY); });
}

uint32_t CGUIBenchmark::BenchmarkBlitImgExt_IDXYWHSA(const float& vFactor, const uint8_t& ubAlpha)
{
    // Scaled size: a 100 x 60 image at factor 0.25 draws 25 x 15.
    const float vWidth = static_cast<float>(m_uiImageWidth);
    const float vHeight = static_cast<float>(m_uiImageHeight);
    return BenchmarkBlit(
        [&](uint32_t, float vX, float vY)
        { m_pkGfxWrap->BlitImgExt(m_eImageID, vX, vY, vWidth * vFactor, vHeight * vFactor, true, ubAlpha); });
}

uint32_t CGUIBenchmark::BenchmarkBlitImgNinePatch_IDRNA(const float& vFactorX, const float& vFactorY,
                                                        const uint8_t& ubAlpha)
{
    const float vWidth = static_cast<float>(m_uiImageWidth) * vFactorX;
    const float vHeight = static_cast<float>(m_uiImageHeight) * vFactorY;
    // Uses 5-pixel borders on all four sides. The target rect is the image size scaled separately
    // in x and y.
    const CGUINinePatch kBorders(5, 5, 5, 5);
    return BenchmarkBlit(
        [&](uint32_t, float vX, float vY)
        { m_pkGfxWrap->BlitImgNinePatch(m_eImageID, CGUIRect(CGUIPoint(vX, vY), vWidth, vHeight), kBorders, ubAlpha); });
}

uint32_t CGUIBenchmark::BenchmarkBlitImgExt_IDRRA(const float& vFactor, const uint8_t& ubAlpha)
{
    // The source corners (10, 20) and (W - 10, H - 5), clipped to the image:
    // nothing outside it is ever read, and an empty region draws nothing.
    const uint32_t uiX1 = m_uiImageWidth < 10u ? m_uiImageWidth : 10u;
    const uint32_t uiY1 = m_uiImageHeight < 20u ? m_uiImageHeight : 20u;
    const uint32_t uiX2 = m_uiImageWidth > 10u ? m_uiImageWidth - 10u : 0u;
    const uint32_t uiY2 = m_uiImageHeight > 5u ? m_uiImageHeight - 5u : 0u;
    const uint32_t uiSrcWidth = uiX2 > uiX1 ? uiX2 - uiX1 : 0u;
    // Example: a 100 x 60 image gives the source region (10, 20) to (90, 55), which is 80 x 35
    // pixels.
    const uint32_t uiSrcHeight = uiY2 > uiY1 ? uiY2 - uiY1 : 0u;
    const float vWidth = static_cast<float>(m_uiImageWidth);
    const float vHeight = static_cast<float>(m_uiImageHeight);
    return BenchmarkBlit(
        [&](uint32_t, float vX, float vY)
        {
            const CGUIRect kDest(CGUIPoint(vX, vY), vWidth * vFactor, vHeight * vFactor);
            if (uiSrcWidth != 0 && uiSrcHeight != 0)
            {
                m_pkGfxWrap->BlitImgExt(m_eImageID, uiX1, uiY1, uiSrcWidth, uiSrcHeight, kDest.GetX1(), kDest.GetY1(),
                                        kDest.GetWidth(), kDest.GetHeight(), ubAlpha, 0.0f, 0.5f, 0.5f);
            }
        });
}

uint32_t CGUIBenchmark::BenchmarkBlitImgExt_IDXYWHXYWHAAN(uint32_t uiSrcX, uint32_t uiSrcY, uint32_t uiSrcWidth,
                                                          uint32_t uiSrcHeight, const uint8_t& ubAlpha)
{
    // Clipped to the image as well: a region reaching past it is cut.
    if (uiSrcX > m_uiImageWidth)
    {
        uiSrcX = m_uiImageWidth;
    }
    if (uiSrcY > m_uiImageHeight)
    {
        uiSrcY = m_uiImageHeight;
    }
    // X and Y are clamped first, so these subtractions cannot wrap below 0.
    if (uiSrcWidth > m_uiImageWidth - uiSrcX)
    {
        uiSrcWidth = m_uiImageWidth - uiSrcX;
    }
    if (uiSrcHeight > m_uiImageHeight - uiSrcY)
    {
        uiSrcHeight = m_uiImageHeight - uiSrcY;
    }
    const float vWidth = static_cast<float>(m_uiImageWidth);
    const float vHeight = static_cast<float>(m_uiImageHeight);
    return BenchmarkBlit(
        [&](uint32_t r, float vX, float vY)
        {
            // The destination is always the full image size, so a sub-region is stretched to it.
            // The angle argument is r x 35.
            m_pkGfxWrap->BlitImgExt(m_eImageID, uiSrcX, uiSrcY, uiSrcWidth, uiSrcHeight, vX, vY, vWidth, vHeight,
                                    ubAlpha, static_cast<float>(r) * 35.0f, 0.5f, 0.5f);
        });
}

// --- summaries and scores ----------------------------------------------------------------------------

float CGUIBenchmark::CalcTextScore()
{
    const TimeData_t* apkRecords[] = {&m_kTextSingleData, &m_kTextMediumData, &m_kTextLongData};
    // Harmonic mean of the current font's text records that have data; Run sums the result over
    // fonts.
    return HarmonicScore(apkRecords, 3);
}

float CGUIBenchmark::CalcBlitScore()
{
    // 1 + 10 + 4 + 4 + 1 + 1 = 21 slots, one per blit record.
    const TimeData_t* apkRecords[21];
    unsigned int n = 0;
    apkRecords[n++] = &m_kBlitImgData;
    for (const TimeData_t& rkRecord : m_kBlitImgNinePatchData)
    {
        apkRecords[n++] = &rkRecord;
    }
    for (const TimeData_t& rkRecord : m_kBlitImgExtData)
    {
        apkRecords[n++] = &rkRecord;
    }
    for (const TimeData_t& rkRecord : m_kBlitSubImageData)
    {
        apkRecords[n++] = &rkRecord;
    }
    apkRecords[n++] = &m_kRotateData;
    apkRecords[n++] = &m_kRotateSubImageData;
    return HarmonicScore(apkRecords, n);
}

void CGUIBenchmark::PrintSummaryLine(const Zov_String& kText, float& vNextLine, float& vNextColumn)
{
    LogInfo(kText);
    if (m_eSummaryFontID == 0)
    {
        return;
    }
    ClipToScreen();
    float vWidth = 0.0f;
    float vHeight = 0.0f;
    Manager().GetGfxWrap().RequiredSpace(&kText, vWidth, vHeight);
    m_pkGfxWrap->Text(vNextColumn, vNextLine, &kText);
    // The next line goes 4 pixels below the text's height. Past the screen height, printing wraps
    // to a new column 400 pixels to the right.
    vNextLine += vHeight + 4.0f;
    if (vNextLine > static_cast<float>(m_uiHeight))
    {
        vNextLine = 0.0f;
        vNextColumn += 400.0f;
    }
}

void CGUIBenchmark::PrintPrimitivesSummary()
{
    ClipToScreen();
    // The primitive summary starts a fresh screen: opaque black background, print position at the
    // top left, white text.
    m_pkGUI->Clear(0xFF000000u);
    m_vNextLine = 0.0f;
    m_vNextColumn = 0.0f;
    Manager().GetGfxWrap().SetFont(m_eSummaryFontID);
    m_pkGUI->SetColor(0xFFFFFFFFu);
    PrintSummaryLine("Test Summary:\n", m_vNextLine, m_vNextColumn);
    if (m_kFillScreenData.DataPresent)
    {
        // The FillScreen line shows the time per run with 6 digits and no rate, because its record
        // has no operation count.
        PrintSummaryLine(m_kFillScreenData.Name + ": ;" + Zov_String(m_kFillScreenData.TimePerRun, 6) + "ms/run\n",
                         m_vNextLine, m_vNextColumn);
    }
    const TimeData_t* apkRecords[] = {&m_kLineData,       &m_kRectData[0], &m_kRectData[1], &m_kEllipseData[0],
                                      &m_kEllipseData[1], &m_kArcData[0],  &m_kArcData[1],  &m_kRingData[0],
                                      &m_kRingData[1]};
    bool bAny = false;
    for (const TimeData_t* pkRecord : apkRecords)
    {
        if (pkRecord->DataPresent)
        {
            bAny = true;
            PrintSummaryLine(StandardLine(*pkRecord), m_vNextLine, m_vNextColumn);
        }
    }
    if (bAny)
    {
        // Records without data are skipped by HarmonicScore, and the mean is scaled by 0.205.
        const float vScore = HarmonicScore(apkRecords, 9) * 0.205f;
        PrintSummaryLine(Zov_String("Primitive Score: ") + Zov_String(vScore, 6) + "\n", m_vNextLine, m_vNextColumn);
    }
    m_pkGUI->Refresh();
    if (m_uiWaitTime != 0)
    {
        // m_uiWaitTime is in seconds, and the wait takes milliseconds clamped to 32 bits.
        const uint64_t ullMs = static_cast<uint64_t>(m_uiWaitTime) * 1000u;
        s_pkClock->pfWait(ullMs > 0xFFFFFFFFull ? 0xFFFFFFFFu : static_cast<unsigned int>(ullMs), false);
    }
    // SetFontForSummary made one request; it is given back once, not once
    // per run.
    if (!(m_kSummaryFontName == Zov_String("")) && m_bSummaryFontRequested)
    {
        Manager().GetResourceManager().FreeFontResource(m_eSummaryFontID);
        m_bSummaryFontRequested = false;
    }
}

void CGUIBenchmark::PrintTextSummary()
{
    const TimeData_t* apkRecords[] = {&m_kTextSingleData, &m_kTextMediumData, &m_kTextLongData};
    for (const TimeData_t* pkRecord : apkRecords)
    {
        if (pkRecord->DataPresent)
        {
            PrintSummaryLine(StandardLine(*pkRecord), m_vNextLine, m_vNextColumn);
        }
    }
}

void CGUIBenchmark::PrintBlitSummary()
{
    if (m_kBlitImgData.DataPresent)
    {
        PrintSummaryLine(StandardLine(m_kBlitImgData), m_vNextLine, m_vNextColumn);
    }
    for (const TimeData_t& rkRecord : m_kBlitImgNinePatchData)
    {
        if (rkRecord.DataPresent)
        {
            PrintSummaryLine(NinePatchLine(rkRecord), m_vNextLine, m_vNextColumn);
        }
    }
    // Each of these records has a single scale factor, which ScaledLine prints.
    const TimeData_t* apkScaled[] = {&m_kBlitImgExtData[0],    &m_kBlitImgExtData[1],    &m_kBlitImgExtData[2],
                                     &m_kBlitImgExtData[3],    &m_kBlitSubImageData[0], &m_kBlitSubImageData[1],
                                     &m_kBlitSubImageData[2], &m_kBlitSubImageData[3], &m_kRotateData,
                                     &m_kRotateSubImageData};
    for (const TimeData_t* pkRecord : apkScaled)
    {
        if (pkRecord->DataPresent)
        {
            PrintSummaryLine(ScaledLine(*pkRecord), m_vNextLine, m_vNextColumn);
        }
    }
}

void CGUIBenchmark::PrintScores()
{
    const unsigned int uiFonts = m_kFontList.GetQuantity();
    if (uiFonts != 0)
    {
        // The average is the sum of per-font scores divided by the number of names in the list,
        // whether or not each font ran.
        PrintSummaryLine(Zov_String("TextScore: ") + Zov_String(m_vTextScore / static_cast<float>(uiFonts), 6) + "\n",
                         m_vNextLine, m_vNextColumn);
    }
    const unsigned int uiImages = m_kImageList.GetQuantity();
    if (uiImages != 0)
    {
        // The image average likewise divides by the number of listed images, loaded or not.
        PrintSummaryLine(Zov_String("BlitScore: ") + Zov_String(m_vBlitScore / static_cast<float>(uiImages), 6) +
                             "\n",
                         m_vNextLine, m_vNextColumn);
    }
}
