#ifndef GUI_PROFILER_H
#define GUI_PROFILER_H

#include <cstddef>

#include "GUIAnimatable.h"
#include "GUIRect.h"
#include "GUIStreamingTypes.h"
#include "Zov_Platform.h"
#include "Zov_String.h"
#include "Zov_TListDoubleLinked.h"

class CGUICompositeObject;

/// The built-in measuring overlay: running time, object count, CPU load of
/// the main loop, heap figures, redraw and refresh durations and two frame
/// rates, drawn in a box over the GUI and/or written to the trace, plus a
/// heap-use bar and outlines of every redrawn rectangle.
///
/// A service of the component manager, created by its first request
/// (CreateInstance) and deleted through DeleteInstance; it outlives the
/// component manager's shutdown of the other handlers. Everything is off at
/// construction: while the master switch is off every hook returns after
/// one flag test. The main loop and the graphics wrapper's redraw call the
/// hooks; the figures are refreshed by a timer callback at the update
/// interval. All of it runs in the GUI thread.
class CGUIProfiler : public CGUIAnimatable
{
    friend class CGUIComponentManager;
    friend class CGUI;
    friend class CGfxWrap;

public:
    /// Frame-rate counters, numbered in the order they were added.
    enum FPSCounterID : signed char
    {
        INVALID_COUNTER_ID = -1,
        DEFAULT_FPS = 0,
        DEFAULT_ABS_FPS = 1
    };

    /// Where time and heap figures are read. The platform's services by
    /// default; tests put a virtual clock and heap in their place. Ticks
    /// are only ever compared, subtracted and converted by pfGetMS and
    /// pfGetMicroSec.
    struct Readings_t
    {
        Zov_Time64 (*pfGetTicks64)();
        Zov_UInt (*pfGetMS)(const Zov_Time64&);
        Zov_UInt (*pfGetMicroSec)(const Zov_Time64&);
        size_t (*pfGetAvailableMemory)();
        size_t (*pfGetUsedMemory)();
        size_t (*pfGetUsedMemoryMax)();
        size_t (*pfGetUsedMemoryLargestBlock)();
        size_t (*pfGetNumAllocs)();
    };

    /// Counts frames over a measured time and turns them into a rate.
    class CGUIFramerateCounter
    {
    public:
        CGUIFramerateCounter();
        explicit CGUIFramerateCounter(Zov_String kLabel);
        virtual ~CGUIFramerateCounter() {}

        void StartMeasurement();
        /// Adds the time since StartMeasurement to the measured time.
        void StopMeasurement();
        void CountFrame() { ++m_uiFrames; }
        /// Frames per second of the measured time (at most 9999; kept when
        /// no time was measured), then a new measurement period.
        void Recalculate();
        Zov_String GetText() const { return m_kFPSText; }
        unsigned int GetFPS() const { return m_uiFPS; }

    private:
        unsigned int m_uiFrames;
        Zov_Time64 m_kStartTime;
        Zov_Time64 m_kDeltaTime;
        unsigned int m_uiFPS;
        Zov_String m_kFPSTextPrefix;
        Zov_String m_kFPSText;
    };

    /// Creates the service unless the component manager holds one; the new
    /// object registers itself.
    static void CreateInstance();
    /// Has the component manager delete the service.
    static void DeleteInstance();
    /// Null installs the platform's readings again. The readings must stay
    /// valid while installed.
    static void SetReadings(const Readings_t* pkReadings);

    // --- switches ---------------------------------------------------------------------
    void SetActive(const bool& bActive);
    bool IsActive() const { return m_bActive; }
    void SetDisplayActive(const bool& bActive);
    bool IsDisplayActive() const { return m_bDisplayActive; }
    void SetConsoleActive(const bool& bActive);
    bool IsConsoleActive() const { return m_bConsoleActive; }
    void SetCPUProfilingActive(const bool& bActive) { SwitchLines(m_bCPUProfilingActive, bActive, 1); }
    bool IsCPUProfilingActive() const { return m_bCPUProfilingActive; }
    void SetMemoryProfilingActive(const bool& bActive) { SwitchLines(m_bMemoryProfilingActive, bActive, 4); }
    bool IsMemoryProfilingActive() const { return m_bMemoryProfilingActive; }
    void SetMemoryUsageBarActive(const bool& bActive) { m_bMemoryUsageBarActive = bActive; }
    bool IsMemoryUsageBarActive() const { return m_bMemoryUsageBarActive; }
    void SetGraphicsProfilingActive(const bool& bActive) { SwitchLines(m_bGraphicsProfilingActive, bActive, 2); }
    bool IsGraphicsProfilingActive() const { return m_bGraphicsProfilingActive; }
    void SetInvalidationActive(const bool& bActive) { m_bInvalidationActive = bActive; }
    bool IsInvalidationActive() const { return m_bInvalidationActive; }
    void SetFPSActive(const bool& bActive);
    bool IsFPSActive() const { return m_bFPSActive; }
    void SetRuntimeActive(const bool& bActive) { SwitchLines(m_bRuntimeActive, bActive, 1); }
    bool GetRuntimeActive() const { return m_bRuntimeActive; }
    void SetObjectCountActive(const bool& bActive) { SwitchLines(m_bObjectCountActive, bActive, 1); }
    bool GetObjectCountActive() const { return m_bObjectCountActive; }

    // --- settings ---------------------------------------------------------------------
    /// Milliseconds between updates; takes effect at once. 0 stops the updates.
    void SetUpdateInterval(const unsigned& uiInterval);
    unsigned int GetUpdateInterval() const { return m_uiUpdateInterval; }
    void SetBackColor(const unsigned& uiColor) { m_uiBackColor = uiColor; }
    void SetTextColor(const unsigned& uiColor) { m_uiTextColor = uiColor; }
    /// Requests the new font from the resource manager and frees the old one.
    void SetFont(const FontResource_t& eFontID);
    void SetPosition(const float& vX, const float& vY);
    /// The box's greatest height in pixels: the lines that do not fit below
    /// one another continue in further columns to the right, each as wide as
    /// one line, so that the box fits a space that is wide but low. 0 (the
    /// default) stacks every line in one column.
    void SetMaxBoxHeight(const float& vHeight);
    float GetMaxBoxHeight() const { return m_vMaxBoxHeight; }
    void SetMemoryUsageBarPosition(const float& vX, const float& vY);
    void SetMemoryUsageBarSize(const float& vWidth, const float& vHeight);
    /// The bar's rectangle, from its position and size.
    CGUIRect GetMemoryUsageBarRect() const;
    void SetMemoryAvailable(const size_t& tAvailable);
    size_t GetMemoryAvailable() const;
    /// Bytes of heap use above which the bar turns orange (warning) and red
    /// (alert). 0 means no threshold.
    void SetMemoryThresholds(const size_t& tWarning, const size_t& tAlert);
    void GetMemoryThresholds(size_t& rtWarning, size_t& rtAlert) const;

    // --- readings ---------------------------------------------------------------------
    unsigned int GetCPUUsage() const { return m_uiCPUUsage; }
    unsigned int GetRedrawDuration() const { return m_uiDurationRedraw; }
    unsigned int GetRefreshDuration() const { return m_uiDurationRefresh; }
    unsigned int GetObjectCount() const { return m_uiObjectCount; }
    size_t GetMemoryUsed() const;
    size_t GetMemoryMax() const;
    size_t GetMemoryLargestBlock() const;
    void ClearMemoryMax();
    void ClearMemoryLargestBlock();
    /// The number of lines the enabled groups contribute to the box.
    unsigned int GetLineCount() const { return m_uiLineCount; }
    const CGUIRect& GetBackRect() const { return m_kBackRect; }
    /// The counter's rate; 0 when no counter has that ID.
    unsigned int GetFPS(const FPSCounterID& eID) const;

    /// The timer callback: refreshes the figures and writes the console line.
    void DoAnimate(const float& vTimes) override;

protected:
    /// Registers itself with the component manager. The graphics wrapper
    /// should exist: the bar's size comes from its screen size (0 without one).
    CGUIProfiler();
    /// Unregisters itself when the component manager still holds it.
    ~CGUIProfiler() override;

private:
    CGUIProfiler(const CGUIProfiler&);
    CGUIProfiler& operator=(const CGUIProfiler&);

    // Hooks of the main loop and the graphics wrapper's redraw.
    void BeginLoop();
    void BeginProcess();
    void EndLoop();
    void StartMeasurementFPS();
    void EndMeasurementFPS();
    void StartRedraw();
    void EndRedraw();
    void StartRefresh();
    void EndRefresh();
    void DisplayInvalidation(const CGUIRect& kRect);
    void Draw() const;

    void SwitchLines(bool& rbSwitch, const bool& bActive, unsigned int uiLines);
    void Update();
    void UpdateMemoryValues();
    void UpdateObjectCount();
    void GetObjectCount(CGUICompositeObject* pkComposite, unsigned& ruiCount);
    void CalcBackRectangle();
    void DrawMemoryBar() const;
    void ConsoleOutput() const;
    void CheckUpdateTimer();
    /// Heap use above a threshold; a threshold of 0 is none.
    bool AboveThreshold(size_t tThreshold) const { return tThreshold != 0 && m_tMemoryUsed > tThreshold; }
    FPSCounterID AddCounter(const Zov_String& kLabel);
    CGUIFramerateCounter* GetCounter(const FPSCounterID& eID) const;
    void StartMeasurement(const FPSCounterID& eID) const;
    void StopMeasurement(const FPSCounterID& eID) const;
    void CountFrame(const FPSCounterID& eID) const;
    /// Runs the operation on the counter of the ID, or logs that there is none.
    void OnCounter(const FPSCounterID& eID, const char* pcCaller, void (CGUIFramerateCounter::*pfOperation)()) const;
    void Calculate();
    float BarPosition(size_t tBytes) const;

    static const Readings_t& Readings();
    static unsigned int NowMicro();
    static unsigned int MillisSince(unsigned int uiStartMicro);
    static const Readings_t* ms_pkReadings;
    static unsigned int ms_uiOutlineColorIndex;

    bool m_bActive;
    bool m_bDisplayActive;
    bool m_bConsoleActive;
    bool m_bCPUProfilingActive;
    bool m_bMemoryProfilingActive;
    bool m_bMemoryUsageBarActive;
    bool m_bGraphicsProfilingActive;
    bool m_bInvalidationActive;
    bool m_bFPSActive;
    bool m_bRuntimeActive;
    bool m_bObjectCountActive;

    unsigned int m_uiUpdateInterval;
    unsigned int m_uiBackColor;
    unsigned int m_uiTextColor;
    FontResource_t m_eFontID;
    float m_vPosX;
    float m_vPosY;
    unsigned int m_uiLineCount;
    float m_vLineHeight;
    /// The box's greatest height (0: no limit), and the columns it makes:
    /// their width and the lines each holds.
    float m_vMaxBoxHeight;
    float m_vColumnWidth;
    unsigned int m_uiLinesPerColumn;
    float m_vMemoryBarPosX;
    float m_vMemoryBarPosY;
    float m_vMemoryBarWidth;
    float m_vMemoryBarHeight;
    CGUIRect m_kBackRect;

    Zov_Time64 m_tLoopBegin;
    Zov_Time64 m_tProcessBegin;
    unsigned int m_uiCPUUsage;
    unsigned int m_uiLastCPUUsage;
    size_t m_tMemoryUsed;
    size_t m_tMemoryUsageWarning;
    size_t m_tMemoryUsageAlert;
    size_t m_tMemoryUsedMax;
    size_t m_tMemoryUsedLargestBlock;
    size_t m_tMemoryNumAllocs;
    unsigned int m_uiStartRedraw;
    unsigned int m_uiLastRedraw;
    unsigned int m_uiDurationRedraw;
    unsigned int m_uiStartRefresh;
    unsigned int m_uiLastRefresh;
    unsigned int m_uiDurationRefresh;
    Zov_String m_kCPUUsage;
    Zov_String m_kMemoryUsed;
    Zov_String m_kMemoryMax;
    Zov_String m_kMemoryLargestBlock;
    Zov_String m_kMemoryNumAllocs;
    Zov_String m_kTimeRedraw;
    Zov_String m_kTimeRefresh;
    Zov_String m_kTimeRuntime;
    Zov_String m_kObjectCount;
    float m_vScreenWidth;
    float m_vScreenHeight;
    float m_vMemoryUsageCurrent;
    float m_vMemoryUsageWarning;
    float m_vMemoryUsageAlert;
    float m_vMemoryUsageMax;
    unsigned int m_uiObjectCount;
    bool m_bRectChanged;
    Zov_Time64 m_tStartTime;
    Zov_Time64 m_kInternalTimer;
    Zov_TListDoubleLinked<CGUIFramerateCounter*> m_kCounterList;
    FPSCounterID m_eLastCounterID;
};

#endif // GUI_PROFILER_H
