/*
 * Collects runtime, CPU share, memory, redraw and refresh times, object count and frame rates. It
 * shows them as a text box with an optional memory bar on screen, as a line on the trace console,
 * or both. The render loop calls the hooks (BeginLoop, BeginProcess, EndLoop, Start/End Redraw and
 * Refresh, Start/EndMeasurementFPS) to take readings. A timer callback at the update interval
 * (DoAnimate) turns them into text lines in Update, and Draw paints those lines. Every clock and
 * memory figure goes through the Readings_t function table, the platform's functions unless
 * SetReadings replaces them. The instance registers itself with the component manager in its
 * constructor and unregisters in its destructor.
 */
#include "GUIProfiler.h"

#include <cmath>

#include "GUI.h"
#include "GUICompositeObject.h"
#include "GUIComponentManager.h"
#include "GUIResourceManager.h"
#include "GUIStandardIDs.h"
#include "GUITimer.h"
#include "GUITrace.h"
#include "GfxWrap.h"

namespace
{
// Upper limit of a displayed frame rate; a higher computed rate shows as this value.
const Zov_UInt cuiMaxFPS = 9999;
/// Frame rates are recalculated at most this often (ms).
const Zov_UInt cuiFPSCalculationInterval = 200;
/// The text whose size gives the box's width and line height.
const char* const cpcLineTemplate = "XXXX: XXXXXXXXXX";

const unsigned int cuiRed = 0xFFFF1111u;
const unsigned int cuiOrange = 0xFFFFCC44u;
const unsigned int cuiGreen = 0xFF11CC11u;
const unsigned int cuiBlue = 0xFF1111CCu;
const unsigned int cuiGrey = 0xFF888888u;

/// Outline colours of redrawn rectangles, taken in turn.
const unsigned int cauiOutlineColors[8] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFF00FFu,
                                           0xFFFFFF00u, 0xFF00FFFFu, 0xFFFFFFFFu, 0xFF888888u};

// Aggregate-initialised, so the functions must stay in the order of Readings_t's fields: tick
// clock, ticks to milliseconds and to microseconds, then the heap figures.
const CGUIProfiler::Readings_t ckPlatformReadings = {
    Zov_GetTicks64,     Zov_GetMS,           Zov_GetMicroSec,
    Zov_GetAvailableMemory, Zov_GetUsedMemory, Zov_GetUsedMemoryMax,
    Zov_GetUsedMemoryLargestBlock, Zov_GetNumAllocs};

// The 64-bit tick count of a time split into two 32-bit words, with the high word shifted up.
unsigned long long Ticks(const Zov_Time64& tTime)
{
    return (static_cast<unsigned long long>(tTime.m_uiHigh) << 32) | tTime.m_uiLow;
}

Zov_Time64 Add(const Zov_Time64& tA, const Zov_Time64& tB)
{
    // Adding as one 64-bit number carries a low-word overflow into the high word: 0xFFFFFFFF plus
    // 1 gives high 1, low 0.
    const unsigned long long ullSum = Ticks(tA) + Ticks(tB);
    Zov_Time64 tResult;
    tResult.m_uiHigh = static_cast<Zov_UInt>(ullSum >> 32);
    tResult.m_uiLow = static_cast<Zov_UInt>(ullSum);
    return tResult;
}

Zov_String TwoDigits(unsigned int uiValue)
{
    // Pads minutes and seconds to two digits: 7 gives 07, 42 stays 42.
    return uiValue < 10 ? Zov_String("0") + Zov_String(uiValue) : Zov_String(uiValue);
}

Zov_String Number(size_t tValue)
{
    // The heap figures are 32-bit on both targets.
    return Zov_String(static_cast<unsigned int>(tValue));
}

CGfxWrap& Gfx()
{
    return CGUIComponentManager::GetInstance().GetGfxWrap();
}
} // namespace

// Points at the platform table until SetReadings is called. Only the pointer is stored, so a
// replacement table must outlive its use.
const CGUIProfiler::Readings_t* CGUIProfiler::ms_pkReadings = &ckPlatformReadings;
// Index of the last outline colour used, shared by all calls and advanced before each use.
unsigned int CGUIProfiler::ms_uiOutlineColorIndex = 0;

// --- frame-rate counter --------------------------------------------------------------------

CGUIProfiler::CGUIFramerateCounter::CGUIFramerateCounter()
    : m_uiFrames(0), m_kStartTime(Readings().pfGetTicks64()), m_kDeltaTime{0, 0}, m_uiFPS(0),
      m_kFPSTextPrefix("FPS: ")
{
}

// The label is placed before the number in the counter's text.
CGUIProfiler::CGUIFramerateCounter::CGUIFramerateCounter(Zov_String kLabel)
    : m_uiFrames(0), m_kStartTime(Readings().pfGetTicks64()), m_kDeltaTime{0, 0}, m_uiFPS(0),
      m_kFPSTextPrefix(kLabel)
{
}

void CGUIProfiler::CGUIFramerateCounter::StartMeasurement()
{
    // Restarts only the span; frames and accumulated time go on until Recalculate resets them.
    m_kStartTime = Readings().pfGetTicks64();
}

void CGUIProfiler::CGUIFramerateCounter::StopMeasurement()
{
    // Adds the span since the last start to the accumulated time, so several measured spans
    // between recalculations add up.
    m_kDeltaTime = Add(m_kDeltaTime, Readings().pfGetTicks64() - m_kStartTime);
}

void CGUIProfiler::CGUIFramerateCounter::Recalculate()
{
    // Frames per accumulated millisecond: 30 frames over 500 ms give 30 x 1000 / 500 = 60.
    const Zov_UInt uiMS = Readings().pfGetMS(m_kDeltaTime);
    // With no time measured, the last rate stays shown, but the frame count is still cleared
    // below.
    if (uiMS != 0)
    {
        // In 64 bits: frames x 1000 may not fit 32.
        const unsigned long long ullRate = static_cast<unsigned long long>(m_uiFrames) * 1000u / uiMS;
        m_uiFPS = ullRate > cuiMaxFPS ? cuiMaxFPS : static_cast<unsigned int>(ullRate);
    }
    m_kFPSText = m_kFPSTextPrefix + Zov_String(m_uiFPS);
    m_uiFrames = 0;
    m_kDeltaTime = Zov_Time64{0, 0};
}

// --- life ------------------------------------------------------------------------------------

void CGUIProfiler::CreateInstance()
{
    // The result of new is not kept here. The constructor registers the object with the component
    // manager, and DeleteInstance goes through the manager to remove it.
    if (!CGUIComponentManager::GetInstance().HasProfiler())
    {
        new CGUIProfiler();
    }
}

void CGUIProfiler::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteProfiler();
}

void CGUIProfiler::SetReadings(const Readings_t* pkReadings)
{
    // A null table restores the platform readings.
    ms_pkReadings = pkReadings != nullptr ? pkReadings : &ckPlatformReadings;
}

const CGUIProfiler::Readings_t& CGUIProfiler::Readings()
{
    return *ms_pkReadings;
}

CGUIProfiler::CGUIProfiler()
    : m_bActive(false), m_bDisplayActive(false), m_bConsoleActive(false), m_bCPUProfilingActive(false),
      m_bMemoryProfilingActive(false), m_bMemoryUsageBarActive(false), m_bGraphicsProfilingActive(false),
      m_bInvalidationActive(false), m_bFPSActive(false), m_bRuntimeActive(false), m_bObjectCountActive(false),
      m_uiUpdateInterval(500), m_uiBackColor(0xFF888888u), m_uiTextColor(0xFF000000u),
      m_eFontID(DUMMY_FONT), m_vPosX(0.0f), m_vPosY(0.0f), m_uiLineCount(0),
      m_vLineHeight(0.0f), m_vMaxBoxHeight(0.0f), m_vColumnWidth(0.0f), m_uiLinesPerColumn(0),
      m_vMemoryBarPosX(0.0f), m_vMemoryBarPosY(0.0f), m_vMemoryBarWidth(0.0f), m_vMemoryBarHeight(10.0f), m_tLoopBegin{0, 0}, m_tProcessBegin{0, 0}, m_uiCPUUsage(0),
      // As the durations below: the first load is shown, a 0 % too (the
      // line would stay empty while the load stays 0).
      m_uiLastCPUUsage(0xFFFFFFFFu),
      m_tMemoryUsed(0), m_tMemoryUsageWarning(0), m_tMemoryUsageAlert(0), m_tMemoryUsedMax(0),
      m_tMemoryUsedLargestBlock(0), m_tMemoryNumAllocs(0), m_uiStartRedraw(0), m_uiLastRedraw(0xFFFFFFFFu),
      m_uiDurationRedraw(0), m_uiStartRefresh(0), m_uiLastRefresh(0xFFFFFFFFu), m_uiDurationRefresh(0),
      m_vScreenWidth(0.0f), m_vScreenHeight(0.0f), m_vMemoryUsageCurrent(0.0f), m_vMemoryUsageWarning(0.0f),
      m_vMemoryUsageAlert(0.0f), m_vMemoryUsageMax(0.0f), m_uiObjectCount(0), m_bRectChanged(false),
      m_tStartTime(Readings().pfGetTicks64()), m_kInternalTimer(m_tStartTime),
      m_eLastCounterID(INVALID_COUNTER_ID)
{
    // An empty box until CalcBackRectangle measures one.
    m_kBackRect.Assign(0.0f, 0.0f, 0.0f, 0.0f);
    // Two counters from the start, so the list already holds two lines' worth when FPS is switched
    // on.
    AddCounter("FPS:");
    AddCounter("AbsFPS:");
    SetBackColor(m_uiBackColor);
    SetTextColor(m_uiTextColor);
    Update();
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // Created through the component manager before any wrapper exists, the
    // profiler has no screen; the bar then stays empty until it is sized.
    if (rkManager.HasGfxWrap())
    {
        m_vScreenWidth = static_cast<float>(rkManager.GetGfxWrap().GetPhysicalScreenWidth());
        m_vScreenHeight = static_cast<float>(rkManager.GetGfxWrap().GetPhysicalScreenHeight());
    }
    // The bar starts as wide as the screen along its bottom edge: on an 800 x 480 screen it sits
    // at y 470 with the default height of 10.
    m_vMemoryBarWidth = m_vScreenWidth;
    m_vMemoryBarPosY = m_vScreenHeight - m_vMemoryBarHeight;
    rkManager.SetProfiler(this);
}

CGUIProfiler::~CGUIProfiler()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (rkManager.HasTimer())
    {
        rkManager.GetTimer().RemoveAnimationCallback(this);
    }
    // The resource manager may have gone before the profiler (it lives to
    // the end of the program); its counts went with it.
    if (m_eFontID != 0 && rkManager.HasResourceManager())
    {
        rkManager.GetResourceManager().FreeFontResource(m_eFontID);
    }
    // The list holds the counters by pointer and owns them: each is deleted before the list itself
    // is emptied.
    for (ListNode<CGUIFramerateCounter*>* pkNode = m_kCounterList.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        delete pkNode->m_tValue;
    }
    m_kCounterList.RemoveAll();
    // A replaced service must not unregister its successor.
    if (rkManager.HasProfiler() && &rkManager.GetProfiler() == this)
    {
        rkManager.SetProfiler(nullptr);
    }
}

// --- switches and settings -----------------------------------------------------------------

void CGUIProfiler::SetActive(const bool& bActive)
{
    m_bActive = bActive;
    CheckUpdateTimer();
}

void CGUIProfiler::SetDisplayActive(const bool& bActive)
{
    m_bDisplayActive = bActive;
    CheckUpdateTimer();
}

void CGUIProfiler::SetConsoleActive(const bool& bActive)
{
    m_bConsoleActive = bActive;
    CheckUpdateTimer();
}

void CGUIProfiler::SwitchLines(bool& rbSwitch, const bool& bActive, unsigned int uiLines)
{
    // Only a real change alters the line count, so setting the same value twice does not add its
    // lines twice.
    if (rbSwitch == bActive)
    {
        return;
    }
    rbSwitch = bActive;
    // The line count sums the lines of all switched-on items and decides the box's height and
    // columns.
    m_uiLineCount = bActive ? m_uiLineCount + uiLines : m_uiLineCount - uiLines;
    m_bRectChanged = true;
}

void CGUIProfiler::SetFPSActive(const bool& bActive)
{
    // One line per counter in the list at the time of switching.
    SwitchLines(m_bFPSActive, bActive, m_kCounterList.GetQuantity());
}

void CGUIProfiler::SetUpdateInterval(const unsigned& uiInterval)
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (rkManager.HasTimer())
    {
        // Removed first so that CheckUpdateTimer registers again with the new interval; an
        // interval of 0 leaves the profiler without a callback.
        rkManager.GetTimer().RemoveAnimationCallback(this);
    }
    m_uiUpdateInterval = uiInterval;
    CheckUpdateTimer();
}

void CGUIProfiler::SetFont(const FontResource_t& eFontID)
{
    // Without this check the same font would be freed and then requested again.
    if (eFontID == m_eFontID)
    {
        return;
    }
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    // The old font's request is released before the new one is taken, so only one request is held
    // at a time.
    rkResources.FreeFontResource(m_eFontID);
    m_eFontID = eFontID;
    rkResources.RequestFontResource(m_eFontID);
    m_bRectChanged = true;
}

void CGUIProfiler::SetPosition(const float& vX, const float& vY)
{
    m_vPosX = vX;
    m_vPosY = vY;
    m_bRectChanged = true;
}

void CGUIProfiler::SetMaxBoxHeight(const float& vHeight)
{
    // Negative heights become 0, which CalcBackRectangle treats as no limit.
    m_vMaxBoxHeight = vHeight > 0.0f ? vHeight : 0.0f;
    m_bRectChanged = true;
}

CGUIRect CGUIProfiler::GetMemoryUsageBarRect() const
{
    return CGUIRect(m_vMemoryBarPosX, m_vMemoryBarPosY, m_vMemoryBarPosX + m_vMemoryBarWidth,
                    m_vMemoryBarPosY + m_vMemoryBarHeight);
}

void CGUIProfiler::SetMemoryUsageBarPosition(const float& vX, const float& vY)
{
    m_vMemoryBarPosX = vX;
    m_vMemoryBarPosY = vY;
}

void CGUIProfiler::SetMemoryUsageBarSize(const float& vWidth, const float& vHeight)
{
    m_vMemoryBarWidth = vWidth;
    m_vMemoryBarHeight = vHeight;
}

void CGUIProfiler::SetMemoryAvailable(const size_t& tAvailable)
{
    // Only the platform figure is set, while GetMemoryAvailable reads through the readings table;
    // a replaced table may report another value.
    Zov_SetAvailableMemory(tAvailable);
}

size_t CGUIProfiler::GetMemoryAvailable() const
{
    return Readings().pfGetAvailableMemory();
}

void CGUIProfiler::SetMemoryThresholds(const size_t& tWarning, const size_t& tAlert)
{
    m_tMemoryUsageWarning = tWarning;
    m_tMemoryUsageAlert = tAlert;
}

void CGUIProfiler::GetMemoryThresholds(size_t& rtWarning, size_t& rtAlert) const
{
    rtWarning = m_tMemoryUsageWarning;
    rtAlert = m_tMemoryUsageAlert;
}

size_t CGUIProfiler::GetMemoryUsed() const
{
    return Readings().pfGetUsedMemory();
}

size_t CGUIProfiler::GetMemoryMax() const
{
    return Readings().pfGetUsedMemoryMax();
}

size_t CGUIProfiler::GetMemoryLargestBlock() const
{
    return Readings().pfGetUsedMemoryLargestBlock();
}

void CGUIProfiler::ClearMemoryMax()
{
    Zov_ClearUsedMemoryMax();
}

void CGUIProfiler::ClearMemoryLargestBlock()
{
    Zov_ClearUsedMemoryLargestBlock();
}

void CGUIProfiler::CheckUpdateTimer()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // The callback runs only while the profiler is active and at least one output, display or
    // console, is on.
    if (!m_bActive || (!m_bDisplayActive && !m_bConsoleActive))
    {
        // Switching off must not bring a timer to life.
        if (rkManager.HasTimer())
        {
            rkManager.GetTimer().RemoveAnimationCallback(this);
        }
        return;
    }
    CGUITimer& rkTimer = rkManager.GetTimer();
    // Not added a second time while already animating, and never with an interval of 0.
    if (!rkTimer.IsAnimating(this) && m_uiUpdateInterval != 0)
    {
        rkTimer.AddAnimationCallback(m_uiUpdateInterval, this);
    }
}

// --- updates -------------------------------------------------------------------------------

void CGUIProfiler::DoAnimate(const float&)
{
    // Called by the timer at the update interval; the console line is built from the texts Update
    // has just refreshed.
    Update();
    if (m_bConsoleActive)
    {
        ConsoleOutput();
    }
}

void CGUIProfiler::Update()
{
    // The box is measured only while active (the font needs the wrappers);
    // a change made while inactive waits for the first active update.
    if (m_bRectChanged && m_bActive)
    {
        CalcBackRectangle();
        m_bRectChanged = false;
    }
    if (!m_bActive || (!m_bDisplayActive && !m_bConsoleActive))
    {
        return;
    }
    if (m_bRuntimeActive)
    {
        // Runtime since construction: 3725000 ms give 1 hour with 125 seconds left, shown as Time:
        // 1:02:05.
        const Zov_UInt uiMS = Readings().pfGetMS(Readings().pfGetTicks64() - m_tStartTime);
        const unsigned int uiHours = uiMS / 3600000u;
        const unsigned int uiSeconds = uiMS / 1000u - uiHours * 3600u;
        m_kTimeRuntime = Zov_String("Time: ") + Zov_String(uiHours) + ":" + TwoDigits(uiSeconds / 60u) + ":" +
                         TwoDigits(uiSeconds % 60u);
    }
    // Each text is rebuilt only when its value changed since the last update.
    if (m_bCPUProfilingActive && m_uiCPUUsage != m_uiLastCPUUsage)
    {
        m_kCPUUsage = Zov_String("CPU: ") + Zov_String(m_uiCPUUsage) + "%";
        m_uiLastCPUUsage = m_uiCPUUsage;
    }
    if (m_bGraphicsProfilingActive)
    {
        if (m_uiDurationRedraw != m_uiLastRedraw)
        {
            m_kTimeRedraw = Zov_String("DRW: ") + Zov_String(m_uiDurationRedraw) + "ms";
            m_uiLastRedraw = m_uiDurationRedraw;
        }
        if (m_uiDurationRefresh != m_uiLastRefresh)
        {
            m_kTimeRefresh = Zov_String("RFR: ") + Zov_String(m_uiDurationRefresh) + "ms";
            m_uiLastRefresh = m_uiDurationRefresh;
        }
    }
    if (m_bObjectCountActive)
    {
        UpdateObjectCount();
    }
    if (m_bMemoryProfilingActive)
    {
        UpdateMemoryValues();
    }
    // The box and bar are invalidated so that the next redraw paints them with the new texts.
    if (m_bDisplayActive)
    {
        CGfxWrap& rkGfx = Gfx();
        rkGfx.InvalidateRect(m_kBackRect);
        if (m_bMemoryUsageBarActive)
        {
            rkGfx.InvalidateRect(m_vMemoryBarPosX, m_vMemoryBarPosY, m_vMemoryBarPosX + m_vMemoryBarWidth,
                                 m_vMemoryBarPosY + m_vMemoryBarHeight);
        }
    }
}

float CGUIProfiler::BarPosition(size_t tBytes) const
{
    // A byte count as a distance along the bar, in proportion to the available memory: 25 of 100
    // bytes on a 200-pixel bar give 50. Callers check that the available memory is non-zero.
    return static_cast<float>(tBytes) / static_cast<float>(Readings().pfGetAvailableMemory()) * m_vMemoryBarWidth;
}

void CGUIProfiler::UpdateMemoryValues()
{
    const Readings_t& rkReadings = Readings();
    // With no available memory set, the texts are still updated but the bar positions are not,
    // since they would divide by 0.
    const bool bAvailable = rkReadings.pfGetAvailableMemory() != 0;
    const size_t tUsed = rkReadings.pfGetUsedMemory();
    if (tUsed != m_tMemoryUsed)
    {
        m_tMemoryUsed = tUsed;
        m_kMemoryUsed = Zov_String("Used: ") + Number(tUsed);
        if (bAvailable)
        {
            m_vMemoryUsageCurrent = BarPosition(tUsed);
        }
    }
    const size_t tMax = rkReadings.pfGetUsedMemoryMax();
    if (tMax != m_tMemoryUsedMax)
    {
        m_tMemoryUsedMax = tMax;
        m_kMemoryMax = Zov_String("Max: ") + Number(tMax);
        if (bAvailable)
        {
            m_vMemoryUsageMax = BarPosition(tMax);
        }
    }
    const size_t tLargest = rkReadings.pfGetUsedMemoryLargestBlock();
    if (tLargest != m_tMemoryUsedLargestBlock)
    {
        m_tMemoryUsedLargestBlock = tLargest;
        m_kMemoryLargestBlock = Zov_String("LBlk: ") + Number(tLargest);
    }
    const size_t tAllocs = rkReadings.pfGetNumAllocs();
    if (tAllocs != m_tMemoryNumAllocs)
    {
        m_tMemoryNumAllocs = tAllocs;
        m_kMemoryNumAllocs = Zov_String("Num: ") + Number(tAllocs);
    }
    // Thresholds and maximum are placed again on every update, so a new threshold, bar width or
    // available memory takes effect even when usage is unchanged.
    if (bAvailable)
    {
        m_vMemoryUsageWarning = BarPosition(m_tMemoryUsageWarning);
        m_vMemoryUsageAlert = BarPosition(m_tMemoryUsageAlert);
        m_vMemoryUsageMax = BarPosition(m_tMemoryUsedMax);
    }
}

void CGUIProfiler::UpdateObjectCount()
{
    // Recounted from scratch on each update.
    m_uiObjectCount = 0;
    // Without a root object there is nothing to count.
    if (CGUI::IsCreated())
    {
        GetObjectCount(&CGUI::GetInstance(), m_uiObjectCount);
    }
    m_kObjectCount = Zov_String(m_uiObjectCount);
}

void CGUIProfiler::GetObjectCount(CGUICompositeObject* pkComposite, unsigned& ruiCount)
{
    const unsigned int uiChildren = pkComposite->GetNumberOfChildren();
    // Counts every descendant of the composite but not the composite itself, so the root is not
    // included.
    ruiCount += uiChildren;
    for (unsigned int i = 0; i < uiChildren; ++i)
    {
        CGUIObject* pkChild = pkComposite->GetChild(i);
        // Only composites have children to descend into. Null children are skipped here but were
        // still counted above.
        if (pkChild != nullptr && pkChild->IsCompositeObject())
        {
            GetObjectCount(static_cast<CGUICompositeObject*>(pkChild), ruiCount);
        }
    }
}

void CGUIProfiler::CalcBackRectangle()
{
    CGfxWrap& rkGfx = Gfx();
    // The old box is invalidated before the change and the new one after, so both areas are
    // redrawn when the box moves or shrinks.
    rkGfx.InvalidateRect(m_kBackRect);
    rkGfx.SetFont(m_eFontID);
    rkGfx.SetFontSpacing(0.0f);
    const Zov_String kTemplate(cpcLineTemplate);
    m_vColumnWidth = 0.0f;
    // The template's extent gives every column the same width and every line the same height,
    // whatever the actual texts are.
    rkGfx.RequiredSpace(&kTemplate, m_vColumnWidth, m_vLineHeight);
    // One column, unless the box may be only so high: then as many lines
    // below one another as fit (one at least), the rest in further columns.
    m_uiLinesPerColumn = m_uiLineCount;
    // Example: 10 lines of height 12 with a maximum of 50 give 4.16, so 4 lines per column and (10
    // + 3) / 4 = 3 columns. A maximum below one line still gives one line per column.
    const float vFit = m_vLineHeight > 0.0f ? m_vMaxBoxHeight / m_vLineHeight : 0.0f;
    if (m_vMaxBoxHeight > 0.0f && vFit < static_cast<float>(m_uiLineCount))
    {
        m_uiLinesPerColumn = vFit >= 1.0f ? static_cast<unsigned int>(vFit) : 1u;
    }
    // No lines (m_uiLinesPerColumn 0) still counts as one column, so the box keeps its width and
    // has no height.
    const unsigned int uiColumns =
        m_uiLinesPerColumn > 0 ? (m_uiLineCount + m_uiLinesPerColumn - 1) / m_uiLinesPerColumn : 1u;
    const float vLines = static_cast<float>(m_uiLineCount);
    m_kBackRect.Assign(m_vPosX, m_vPosY, m_vPosX + static_cast<float>(uiColumns) * m_vColumnWidth + vLines,
                       m_vPosY + static_cast<float>(m_uiLinesPerColumn) * m_vLineHeight);
    rkGfx.InvalidateRect(m_kBackRect);
}

// --- drawing ---------------------------------------------------------------------------------

void CGUIProfiler::Draw() const
{
    // Nothing is drawn while inactive, with the display off, or before the box rect passes
    // IsComprehensive.
    if (!m_bActive || !m_bDisplayActive || !m_kBackRect.IsComprehensive())
    {
        return;
    }
    CGfxWrap& rkGfx = Gfx();
    CGUIRect kClip;
    // The caller's clip rect is saved and restored at the end; in between, the box and the bar
    // each clip drawing to their own area.
    rkGfx.GetCliprect(kClip);
    rkGfx.SetCliprect(m_kBackRect);
    rkGfx.SetForegroundColor(m_uiBackColor);
    rkGfx.FilledRect(m_kBackRect);
    rkGfx.SetFont(m_eFontID);
    rkGfx.SetFontSpacing(0.0f);
    rkGfx.SetForegroundColor(m_uiTextColor);

    // Down the first column, then down the next one to its right.
    const float vTop = m_kBackRect.GetY1();
    float vX = m_vPosX + 2.0f;
    float vY = vTop;
    unsigned int uiRow = 0;
    // Fills a column down to m_uiLinesPerColumn rows, then continues at the top of the next column
    // to the right.
    auto fLine = [&](const Zov_String& kText) {
        if (m_uiLinesPerColumn > 0 && uiRow == m_uiLinesPerColumn)
        {
            uiRow = 0;
            vX += m_vColumnWidth;
            vY = vTop;
        }
        rkGfx.Text(vX, vY, &kText);
        vY += m_vLineHeight;
        ++uiRow;
    };
    // The lines drawn here are the ones m_uiLineCount counts; the column layout from
    // CalcBackRectangle assumes the two agree.
    if (m_bRuntimeActive)
    {
        fLine(m_kTimeRuntime);
    }
    if (m_bObjectCountActive)
    {
        fLine(m_kObjectCount);
    }
    if (m_bCPUProfilingActive)
    {
        fLine(m_kCPUUsage);
    }
    if (m_bMemoryProfilingActive)
    {
        fLine(m_kMemoryUsed);
        fLine(m_kMemoryMax);
        fLine(m_kMemoryLargestBlock);
        fLine(m_kMemoryNumAllocs);
    }
    if (m_bGraphicsProfilingActive)
    {
        fLine(m_kTimeRedraw);
        fLine(m_kTimeRefresh);
    }
    if (m_bFPSActive)
    {
        for (ListNode<CGUIFramerateCounter*>* pkNode = m_kCounterList.GetBegin().GetNode(); pkNode != nullptr;
             pkNode = pkNode->m_pkNext)
        {
            fLine(pkNode->m_tValue->GetText());
        }
    }
    // The bar sets its own clip rect; the saved one is restored after it.
    DrawMemoryBar();
    rkGfx.SetCliprect(kClip);
}

void CGUIProfiler::DrawMemoryBar() const
{
    // Without an available memory figure the positions were never computed, so nothing is drawn.
    if (!m_bMemoryUsageBarActive || Readings().pfGetAvailableMemory() == 0)
    {
        return;
    }
    CGfxWrap& rkGfx = Gfx();
    const float vLeft = m_vMemoryBarPosX;
    const float vTop = m_vMemoryBarPosY;
    const float vBottom = m_vMemoryBarPosY + m_vMemoryBarHeight;
    const float vCurrent = vLeft + m_vMemoryUsageCurrent;
    const float vMax = vLeft + m_vMemoryUsageMax;
    rkGfx.SetCliprect(CGUIRect(vLeft, vTop, vLeft + m_vMemoryBarWidth, vBottom));

    // A threshold of 0 was never set: it neither colours the bar nor draws a line.
    rkGfx.SetForegroundColor(AboveThreshold(m_tMemoryUsageAlert)
                                 ? cuiRed
                                 : (AboveThreshold(m_tMemoryUsageWarning) ? cuiOrange : cuiGreen));
    // Used memory fills from the left in red past the alert, orange past the warning, and green
    // otherwise. The stretch up to the recorded maximum is blue, and the rest up to the bar's end
    // is grey.
    rkGfx.FilledRect(CGUIRect(vLeft, vTop, vCurrent, vBottom));
    if (vCurrent < vMax)
    {
        rkGfx.SetForegroundColor(cuiBlue);
        rkGfx.FilledRect(CGUIRect(vCurrent, vTop, vMax, vBottom));
    }
    rkGfx.SetForegroundColor(cuiGrey);
    rkGfx.FilledRect(CGUIRect(vCurrent > vMax ? vCurrent : vMax, vTop, vLeft + m_vMemoryBarWidth, vBottom));
    // A threshold line is drawn only while usage is still below it; once it is crossed, the bar's
    // colour shows it instead.
    if (m_tMemoryUsageWarning != 0 && m_tMemoryUsed < m_tMemoryUsageWarning)
    {
        const float vX = vLeft + m_vMemoryUsageWarning;
        rkGfx.SetForegroundColor(cuiOrange);
        rkGfx.Line(CGUIRect(vX, vTop, vX, vBottom));
    }
    if (m_tMemoryUsageAlert != 0 && m_tMemoryUsed < m_tMemoryUsageAlert)
    {
        const float vX = vLeft + m_vMemoryUsageAlert;
        rkGfx.SetForegroundColor(cuiRed);
        rkGfx.Line(CGUIRect(vX, vTop, vX, vBottom));
    }
}

void CGUIProfiler::DisplayInvalidation(const CGUIRect& kRect)
{
    if (!m_bActive || !m_bInvalidationActive)
    {
        return;
    }
    // Each invalidated rect gets the next of the eight colours, so neighbouring rects can be told
    // apart; the first call uses index 1.
    ms_uiOutlineColorIndex = (ms_uiOutlineColorIndex + 1u) % 8u;
    CGfxWrap& rkGfx = Gfx();
    CGUIRect kClip;
    rkGfx.GetCliprect(kClip);
    // Clipped to the rect itself so that nothing is drawn outside it.
    rkGfx.SetCliprect(kRect);
    rkGfx.SetForegroundColor(cauiOutlineColors[ms_uiOutlineColorIndex]);
    rkGfx.SetLineWidth(1.0f);
    rkGfx.Rect(kRect);
    rkGfx.Line(kRect);
    rkGfx.SetCliprect(kClip);
}

void CGUIProfiler::ConsoleOutput() const
{
    if (!m_bActive || !m_bConsoleActive)
    {
        return;
    }
    Zov_String kText;
    if (m_bCPUProfilingActive)
    {
        // Sections are joined with a bar separator. In the memory section an alert takes
        // precedence over a warning.
        kText += m_kCPUUsage + " | ";
    }
    if (m_bMemoryProfilingActive)
    {
        if (AboveThreshold(m_tMemoryUsageAlert))
        {
            kText += "ALERT ";
        }
        else if (AboveThreshold(m_tMemoryUsageWarning))
        {
            kText += "WARNING ";
        }
        kText += m_kMemoryUsed + " " + m_kMemoryMax + " " + m_kMemoryLargestBlock + " " + m_kMemoryNumAllocs + " | ";
    }
    if (m_bGraphicsProfilingActive)
    {
        kText += m_kTimeRedraw + " " + m_kTimeRefresh + " | ";
    }
    if (m_bFPSActive)
    {
        for (ListNode<CGUIFramerateCounter*>* pkNode = m_kCounterList.GetBegin().GetNode(); pkNode != nullptr;
             pkNode = pkNode->m_pkNext)
        {
            kText += pkNode->m_tValue->GetText() + " | ";
        }
    }
    CGUIComponentManager::GetInstance().GetTrace().Log("INFO: ", Zov_String("GUIProfiler: ") + kText + "\n");
}

// --- hooks -----------------------------------------------------------------------------------

void CGUIProfiler::BeginLoop()
{
    if (m_bActive)
    {
        // Timestamps are taken only while active; EndLoop reads them.
        m_tLoopBegin = Readings().pfGetTicks64();
    }
}

void CGUIProfiler::BeginProcess()
{
    if (m_bActive)
    {
        m_tProcessBegin = Readings().pfGetTicks64();
    }
}

void CGUIProfiler::EndLoop()
{
    if (!m_bActive || !m_bCPUProfilingActive)
    {
        return;
    }
    const Zov_Time64 tNow = Readings().pfGetTicks64();
    // Both spans in the same tick unit: only their ratio counts.
    const double dLoop = static_cast<double>(Ticks(tNow - m_tLoopBegin));
    const double dWork = static_cast<double>(Ticks(tNow - m_tProcessBegin));
    // A span of 0 keeps the previous value. A loop of 200 ticks with 50 ticks since BeginProcess
    // gives ceil(25) = 25 %, and more work than loop is capped at 100.
    if (dWork > 0.0 && dLoop > 0.0)
    {
        const double dLoad = std::ceil(dWork * 100.0 / dLoop);
        m_uiCPUUsage = dLoad > 100.0 ? 100u : static_cast<unsigned int>(dLoad);
    }
}

unsigned int CGUIProfiler::NowMicro()
{
    return Readings().pfGetMicroSec(Readings().pfGetTicks64());
}

// Example: a start of 0xFFFFFF00 and a now of 0x00000100 give 0x200 = 512 microseconds, which is 0
// ms.
unsigned int CGUIProfiler::MillisSince(unsigned int uiStartMicro)
{
    // Unsigned: a wrap of the microsecond word in between does no harm.
    return (NowMicro() - uiStartMicro) / 1000u;
}

void CGUIProfiler::StartRedraw()
{
    if (m_bActive && m_bGraphicsProfilingActive)
    {
        // A microsecond stamp; EndRedraw turns the span into whole milliseconds.
        m_uiStartRedraw = NowMicro();
    }
}

void CGUIProfiler::EndRedraw()
{
    if (m_bActive && m_bGraphicsProfilingActive)
    {
        m_uiDurationRedraw = MillisSince(m_uiStartRedraw);
    }
}

void CGUIProfiler::StartRefresh()
{
    if (m_bActive && m_bGraphicsProfilingActive)
    {
        m_uiStartRefresh = NowMicro();
    }
}

void CGUIProfiler::EndRefresh()
{
    if (m_bActive && m_bGraphicsProfilingActive)
    {
        m_uiDurationRefresh = MillisSince(m_uiStartRefresh);
    }
}

void CGUIProfiler::StartMeasurementFPS()
{
    if (m_bActive && m_bFPSActive)
    {
        // Starts the span of the measured work only.
        StartMeasurement(DEFAULT_FPS);
    }
}

void CGUIProfiler::EndMeasurementFPS()
{
    if (!m_bActive || !m_bFPSActive)
    {
        return;
    }
    // Both counters count this frame. The first has measured only since StartMeasurementFPS. The
    // second is restarted after Calculate, so it measures from the end of one frame to the end of
    // the next and its rate covers the whole loop.
    StopMeasurement(DEFAULT_FPS);
    CountFrame(DEFAULT_FPS);
    StopMeasurement(DEFAULT_ABS_FPS);
    CountFrame(DEFAULT_ABS_FPS);
    Calculate();
    StartMeasurement(DEFAULT_ABS_FPS);
}

// --- counters --------------------------------------------------------------------------------

CGUIProfiler::FPSCounterID CGUIProfiler::AddCounter(const Zov_String& kLabel)
{
    // The list owns the new counter. A counter is found by its position in the list (GetCounter),
    // and each ID is the last one plus one, so IDs and positions stay in step while counters are
    // only added.
    m_kCounterList.AddAtEnd(new CGUIFramerateCounter(kLabel));
    m_eLastCounterID = static_cast<FPSCounterID>(m_eLastCounterID + 1);
    return m_eLastCounterID;
}

CGUIProfiler::CGUIFramerateCounter* CGUIProfiler::GetCounter(const FPSCounterID& eID) const
{
    // Negative IDs match no position.
    if (eID < 0)
    {
        return nullptr;
    }
    int iPosition = 0;
    for (ListNode<CGUIFramerateCounter*>* pkNode = m_kCounterList.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext, ++iPosition)
    {
        if (iPosition == eID)
        {
            return pkNode->m_tValue;
        }
    }
    return nullptr;
}

unsigned int CGUIProfiler::GetFPS(const FPSCounterID& eID) const
{
    const CGUIFramerateCounter* pkCounter = GetCounter(eID);
    return pkCounter != nullptr ? pkCounter->GetFPS() : 0u;
}

void CGUIProfiler::OnCounter(const FPSCounterID& eID, const char* pcCaller,
                             void (CGUIFramerateCounter::*pfOperation)()) const
{
    CGUIFramerateCounter* pkCounter = GetCounter(eID);
    // An unknown ID is logged with the caller's name and otherwise ignored.
    if (pkCounter == nullptr)
    {
        GUILOG(GUI_TRACE_DEBUG, Zov_String("CGUIProfiler::") + pcCaller + ": There is no Counter with ID: " +
                                    Zov_String(static_cast<int>(eID)) + "\n");
        return;
    }
    (pkCounter->*pfOperation)();
}

void CGUIProfiler::StartMeasurement(const FPSCounterID& eID) const
{
    OnCounter(eID, "StartMeasurement", &CGUIFramerateCounter::StartMeasurement);
}

void CGUIProfiler::StopMeasurement(const FPSCounterID& eID) const
{
    OnCounter(eID, "StopMeasurement", &CGUIFramerateCounter::StopMeasurement);
}

void CGUIProfiler::CountFrame(const FPSCounterID& eID) const
{
    OnCounter(eID, "CountFrame", &CGUIFramerateCounter::CountFrame);
}

void CGUIProfiler::Calculate()
{
    const Zov_Time64 tNow = Readings().pfGetTicks64();
    // Rates are recalculated at most every 200 ms; frames counted in the meantime keep adding up
    // in each counter.
    if (Readings().pfGetMS(tNow - m_kInternalTimer) < cuiFPSCalculationInterval)
    {
        return;
    }
    for (ListNode<CGUIFramerateCounter*>* pkNode = m_kCounterList.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext)
    {
        pkNode->m_tValue->Recalculate();
    }
    // Reset only after a recalculation, so the interval runs from the last one.
    m_kInternalTimer = tNow;
}
