#include "DemoData.h"

#include <cmath>

#include "DemoLookup.h"
#include "GUIBaseSlider.h"
#include "GUIChart.h"
#include "GUIComponentManager.h"
#include "GUIGraph.h"
#include "GUIPlot.h"
#include "GUITimer.h"
#include "GUIValue.h"

namespace
{

/// The waves' phases (radians), kept across openings of the screen.
const float cfPhase1Start = 0.0f;
const float cfPhase2Start = 90.0f;
float s_fPhase1 = cfPhase1Start;
float s_fPhase2 = cfPhase2Start;

/// The waves' next samples (sine and cosine).
float Wave1()
{
    return DemoData::WAVE_AMPLITUDE * std::sin(s_fPhase1);
}
float Wave2()
{
    return DemoData::WAVE_AMPLITUDE * std::cos(s_fPhase2);
}

/// Zooming in shows less of the data, larger. The graph's scales are value
/// units per pixel on both axes, and so is the plot's y scale: zooming in
/// halves them. The plot's x scale is the other way round, pixels between
/// two samples: zooming in doubles it. So the same button stretches the
/// curves on all three.
const float cfZoomIn = 0.5f;
const float cfZoomOut = 2.0f;

/// Multiplies the x or the y scaling by its factor, as the parameter names
/// the axis; false for any other parameter.
bool ScaleAxis(const Zov_String& kAxis, float fFactorX, float fFactorY, float& rfX, float& rfY)
{
    if (kAxis == "X")
    {
        rfX *= fFactorX;
        return true;
    }
    if (kAxis == "Y")
    {
        rfY *= fFactorY;
        return true;
    }
    return false;
}

template <class T>
void Scale(T* pkObject, const Zov_String& kAxis, float fFactorX, float fFactorY)
{
    if (pkObject == nullptr)
    {
        return;
    }
    float fX = 0.0f;
    float fY = 0.0f;
    pkObject->GetScaling(fX, fY);
    if (ScaleAxis(kAxis, fFactorX, fFactorY, fX, fY))
    {
        pkObject->SetScaling(fX, fY);
    }
}

/// The chart's next representation: the five that draw data in turn.
CGUIChart::DataRepresentation_t NextRepresentation(CGUIChart::DataRepresentation_t eRepresentation)
{
    switch (eRepresentation)
    {
    case CGUIChart::POINTS: return CGUIChart::POINTS_AND_LINES;
    case CGUIChart::POINTS_AND_LINES:
    case CGUIChart::LINES: return CGUIChart::BARS;
    case CGUIChart::BARS: return CGUIChart::STACKED_LINES;
    case CGUIChart::STACKED_LINES: return CGUIChart::STACKED_BARS;
    default: return CGUIChart::POINTS;
    }
}

} // namespace

float TestFunction1::Calculate(const float& fInput)
{
    return fInput * fInput + fInput + 0.5f;
}

float TestFunction2::Calculate(const float& fInput)
{
    return 5.0f * fInput + 4.0f;
}

float TestFunction3::Calculate(const float& fInput)
{
    return 20.0f * std::sin(fInput);
}

DemoData::DemoData()
    : m_pkChart(nullptr), m_pkGraph(nullptr), m_pkPlot(nullptr), m_pkRefreshSlider(nullptr), m_pkFunction1(nullptr),
      m_pkFunction2(nullptr), m_pkFunction3(nullptr), m_bAutoRefresh(false), m_uiRefreshInterval(0)
{
}

DemoData::~DemoData()
{
    DeInit();
}

void DemoData::Init()
{
    m_pkDialog = DemoLookup::Dialog(DLG_DATA);
    if (m_pkDialog == nullptr)
    {
        return;
    }
    m_pkChart = DemoLookup::Find<CGUIChart>(m_pkDialog, OBJ_CHART);
    m_pkGraph = DemoLookup::Find<CGUIGraph>(m_pkDialog, OBJ_GRAPH);
    m_pkPlot = DemoLookup::Find<CGUIPlot>(m_pkDialog, OBJ_PLOT);
    m_pkRefreshSlider = DemoLookup::Find<CGUIBaseSlider>(m_pkDialog, SLIDER_HORIZONTAL);
    if (m_pkChart != nullptr)
    {
        // The chart's values are not stored with the dialog: a series of
        // readings inside the shown y range, so every representation has
        // something to draw.
        for (unsigned int i = 0; i < CHART_VALUES; ++i)
        {
            const float fI = static_cast<float>(i);
            m_pkChart->AddData(70.0f + 12.0f * std::sin(fI * 0.4f) + 5.0f * std::sin(fI * 1.3f), 0);
        }
        m_pkChart->SetRangeX(20, 30);
        m_pkChart->SetRangeY(50.0f, 90.0f);
        m_pkChart->JumpToDataPoint(0);
    }
    if (m_pkGraph != nullptr && m_pkFunction1 == nullptr)
    {
        m_pkFunction1 = new TestFunction1();
        m_pkFunction2 = new TestFunction2();
        m_pkFunction3 = new TestFunction3();
        m_pkGraph->SetFunction(0, m_pkFunction1);
        m_pkGraph->SetFunction(1, m_pkFunction2);
        m_pkGraph->SetFunction(2, m_pkFunction3);
    }
    if (m_pkPlot != nullptr)
    {
        m_bAutoRefresh = false;
        m_uiRefreshInterval = START_REFRESH_INTERVAL;
        m_pkPlot->SetRefresh(m_bAutoRefresh, m_uiRefreshInterval);
        LevelPlot();
    }
    if (m_pkRefreshSlider != nullptr)
    {
        m_pkRefreshSlider->AddValueObserver(this);
    }
    CGUIComponentManager::GetInstance().GetTimer().AddAnimationCallback(FEED_INTERVAL, this);
}

void DemoData::DeInit()
{
    if (m_pkGraph != nullptr)
    {
        for (unsigned int i = 0; i < 3; ++i)
        {
            m_pkGraph->SetFunction(i, nullptr);
        }
    }
    delete m_pkFunction1;
    delete m_pkFunction2;
    delete m_pkFunction3;
    m_pkFunction1 = nullptr;
    m_pkFunction2 = nullptr;
    m_pkFunction3 = nullptr;
    if (CGUIComponentManager::GetInstance().HasTimer())
    {
        CGUIComponentManager::GetInstance().GetTimer().RemoveAnimationCallback(this);
    }
}

void DemoData::HandleCallAPI(const Zov_String& kAPI, Zov_String kParam)
{
    if (kAPI == "ZoomIn" || kAPI == "ZoomOut")
    {
        if (m_pkChart == nullptr)
        {
            return;
        }
        const bool bIn = kAPI == "ZoomIn";
        if (kParam == "X")
        {
            bIn ? m_pkChart->ZoomInX() : m_pkChart->ZoomOutX();
        }
        else if (kParam == "Y")
        {
            bIn ? m_pkChart->ZoomInY() : m_pkChart->ZoomOutY();
        }
    }
    else if (kAPI == "ChartType")
    {
        if (m_pkChart != nullptr)
        {
            m_pkChart->SetDataRepresentation(NextRepresentation(m_pkChart->GetDataRepresentation()));
        }
    }
    else if (kAPI == "SelectData")
    {
        if (m_pkChart != nullptr)
        {
            m_pkChart->SetShowBarData(!m_pkChart->GetShowBarData());
        }
    }
    else if (kAPI == "ZoomInGraph")
    {
        Scale(m_pkGraph, kParam, cfZoomIn, cfZoomIn);
    }
    else if (kAPI == "ZoomOutGraph")
    {
        Scale(m_pkGraph, kParam, cfZoomOut, cfZoomOut);
    }
    else if (kAPI == "ZoomInPlot")
    {
        Scale(m_pkPlot, kParam, cfZoomOut, cfZoomIn);
    }
    else if (kAPI == "ZoomOutPlot")
    {
        Scale(m_pkPlot, kParam, cfZoomIn, cfZoomOut);
    }
    else if (kAPI == "AutoRefresh")
    {
        if (m_pkPlot != nullptr)
        {
            m_bAutoRefresh = !m_bAutoRefresh;
            m_pkPlot->SetRefresh(m_bAutoRefresh, m_uiRefreshInterval);
            Feed();
        }
    }
}

void DemoData::OnNotification(const CGUIValue& kValue, const CGUIObject* pkUpdatedObject, unsigned int /*uiX*/,
                              unsigned int /*uiY*/)
{
    if (pkUpdatedObject == nullptr || pkUpdatedObject->GetID() != SLIDER_HORIZONTAL || m_pkPlot == nullptr)
    {
        return;
    }
    m_uiRefreshInterval = kValue.ToUInt();
    m_pkPlot->SetRefresh(m_bAutoRefresh, m_uiRefreshInterval);
    Feed();
}

void DemoData::Feed()
{
    // While the plot advances by itself, one sample per advance: a feed
    // slower than the advance would repeat each sample into a staircase.
    CGUITimer& rkTimer = CGUIComponentManager::GetInstance().GetTimer();
    rkTimer.RemoveAnimationCallback(this);
    rkTimer.AddAnimationCallback(m_bAutoRefresh && m_uiRefreshInterval > 0 ? m_uiRefreshInterval : FEED_INTERVAL,
                                 this);
}

void DemoData::DoAnimate(const float& /*vTimes*/)
{
    if (m_pkPlot == nullptr)
    {
        return;
    }
    m_pkPlot->AddData(0, Wave1());
    s_fPhase1 += PHASE_STEP;
    m_pkPlot->AddData(1, Wave2());
    s_fPhase2 += PHASE_STEP;
    if (!m_bAutoRefresh)
    {
        m_pkPlot->Refresh();
    }
}

void DemoData::LevelPlot()
{
    // A new plot holds zeros, but the waves go on where they stopped on the
    // last visit (and the cosine never starts at 0): its trace would jump
    // from the zero line to the first sample. So the samples it shows before
    // the first one are that sample, a level line that the waves continue.
    // With the plot's own advance off, each sample written and advanced.
    const float afLevel[] = {Wave1(), Wave2()};
    for (unsigned int i = 0; i < m_pkPlot->GetBufferSize(); ++i)
    {
        m_pkPlot->AddData(0, afLevel[0]);
        m_pkPlot->AddData(1, afLevel[1]);
        m_pkPlot->Refresh();
    }
}

void DemoData::GetPhases(float& rfPhase1, float& rfPhase2)
{
    rfPhase1 = s_fPhase1;
    rfPhase2 = s_fPhase2;
}

void DemoData::ResetPhases()
{
    s_fPhase1 = cfPhase1Start;
    s_fPhase2 = cfPhase2Start;
}
