#ifndef DEMO_DATA_H
#define DEMO_DATA_H

#include "DemoBase.h"
#include "GUIAnimatable.h"
#include "GUIGraphFunction.h"
#include "GUIObserver.h"

class CGUIBaseSlider;
class CGUIChart;
class CGUIGraph;
class CGUIPlot;
class CGUIValue;

/// x * x + x + 0.5
class TestFunction1 : public CGUIGraphFunction
{
public:
    virtual float Calculate(const float& fInput) override;
};

/// 5 * x + 4
class TestFunction2 : public CGUIGraphFunction
{
public:
    virtual float Calculate(const float& fInput) override;
};

/// 20 * sin(x)
class TestFunction3 : public CGUIGraphFunction
{
public:
    virtual float Calculate(const float& fInput) override;
};

/// Screen class of the dialog "Data": a chart, a graph of three functions
/// and a plot that is fed two sine waves every 500 ms; a slider sets the
/// plot's refresh interval; the zoom, chart-type, selection and
/// auto-refresh calls.
class DemoData : public DemoBase, public CGUIAnimatable, public CGUIObserver
{
public:
    /// The plot's refresh interval after Init, and the feed's interval (ms).
    static constexpr unsigned int START_REFRESH_INTERVAL = 250;
    static constexpr unsigned int FEED_INTERVAL = 500;
    /// The number of values the chart gets on opening.
    static constexpr unsigned int CHART_VALUES = 40;
    /// How far each sample moves the phases on, and the waves' amplitude.
    static constexpr float PHASE_STEP = 0.25f;
    static constexpr float WAVE_AMPLITUDE = 10.0f;

    DemoData();
    virtual ~DemoData();

    virtual void Init() override;
    /// Takes the functions from the graph and deletes them; stops the feed.
    virtual void DeInit() override;
    /// "ZoomIn", "ZoomOut" (parameter "X" or "Y"), "ChartType", "SelectData",
    /// "ZoomInGraph", "ZoomOutGraph", "ZoomInPlot", "ZoomOutPlot" (parameter
    /// "X" or "Y"), "AutoRefresh".
    virtual void HandleCallAPI(const Zov_String& kAPI, Zov_String kParam) override;

    /// The slider's value becomes the plot's refresh interval.
    using CGUIObserver::OnNotification;
    virtual void OnNotification(const CGUIValue& kValue, const CGUIObject* pkUpdatedObject, unsigned int uiX,
                                unsigned int uiY) override;

    /// One sample of each wave for the plot, however many intervals passed.
    virtual void DoAnimate(const float& vTimes) override;

    bool GetAutoRefresh() const { return m_bAutoRefresh; }
    unsigned int GetRefreshInterval() const { return m_uiRefreshInterval; }

    /// The phases of the two waves: they run on across openings of the
    /// screen, for the whole run of the program (for tests).
    static void GetPhases(float& rfPhase1, float& rfPhase2);
    static void ResetPhases();

private:
    /// Registers the feed with the timer: at the plot's refresh interval
    /// while the plot advances by itself, else every FEED_INTERVAL.
    void Feed();
    /// Fills every sample of the plot with the waves' next values.
    void LevelPlot();

    CGUIChart* m_pkChart;
    CGUIGraph* m_pkGraph;
    CGUIPlot* m_pkPlot;
    CGUIBaseSlider* m_pkRefreshSlider;
    TestFunction1* m_pkFunction1;
    TestFunction2* m_pkFunction2;
    TestFunction3* m_pkFunction3;
    bool m_bAutoRefresh;
    unsigned int m_uiRefreshInterval;
};

#endif // DEMO_DATA_H
