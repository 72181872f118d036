// What the tests of the graph, plot, clock and calendar share: a fixture
// with the recording wrappers, the resource manager over memory files, the
// standard factory and the timer's step-mode clock; filters of the drawn
// records; field edits of written XML; and Python as an outside oracle.
#ifndef ONDRIVEL_TEST_GRAPHS_SUPPORT_H
#define ONDRIVEL_TEST_GRAPHS_SUPPORT_H

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "GUIComponentManager.h"
#include "GUIProperties.h"
#include "GUIStandardFactory.h"
#include "GUITimer.h"

#include "GUITestStreams.h"
#include "ResourceTestWrappers.h"

namespace GraphsTest
{

using namespace TestSupport;

/// The recording wrappers (8 x 12 pixel characters), a resource manager
/// over memory files, the standard factory, two colour properties and the
/// timer in step mode at 1000 ms.
class CGraphsFixture : public ::testing::Test
{
protected:
    CGraphsFixture()
    {
        Factories().AddUserFactory(new CGUIStandardFactory(), true);
        // Two colour properties at their documented defaults, for colours
        // bound to them.
        CGUIProperties& rkProperties = CGUIComponentManager::GetInstance().GetProperties();
        rkProperties.SetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR, 0xFFADADADu);
        rkProperties.SetGlobalColorProperty(GUI_PROP_DEFAULT_HIGHLIGHT_COLOR, 0xFFDFDFDFu);
        Timer().SetStepMode(true);
        Advance(1000);
    }
    ~CGraphsFixture() override
    {
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        rkManager.DeleteTimer();
        rkManager.DeleteEventHandler();
        rkManager.DeleteFactoryManager();
        rkManager.DeleteProperties();
    }

    CResourceGfxWrap& Gfx() { return m_kScope.Gfx(); }
    CResourceFntWrap& Fnt() { return m_kScope.Fnt(); }
    CGUIResourceManager& Resources() { return m_kScope.Manager(); }
    CGUITimer& Timer() { return CGUIComponentManager::GetInstance().GetTimer(); }

    /// Lets uiMs pass on the step clock and serves the timer once.
    void Advance(unsigned int uiMs)
    {
        Timer().SetStepDuration(uiMs);
        Timer().NextTick();
        Timer().Process();
    }
    /// Forgets what was drawn so far.
    void ClearDrawn()
    {
        Gfx().ClearRecords();
        Fnt().m_kCalls.clear();
    }
    /// The styled lines drawn in the colour (0xAARRGGBB), without the style.
    std::vector<std::string> LinesIn(unsigned int uiColor)
    {
        char acStyle[32];
        std::snprintf(acStyle, sizeof(acStyle), " color=0x%08X ", uiColor);
        std::vector<std::string> kLines;
        for (const std::string& rk : m_kScope.Gfx().m_kStyled)
        {
            const size_t t = rk.find(acStyle);
            if (rk.compare(0, 5, "Line ") == 0 && t != std::string::npos) kLines.push_back(rk.substr(0, t));
        }
        return kLines;
    }
    /// The texts drawn, without their positions.
    std::vector<std::string> Texts()
    {
        std::vector<std::string> kTexts;
        for (const std::string& rk : m_kScope.Fnt().m_kCalls)
        {
            if (rk.compare(0, 5, "Text ") != 0) continue;
            // "Text x y text": the text follows the second blank after the name.
            const size_t tX = rk.find(' ', 5);
            kTexts.push_back(rk.substr(rk.find(' ', tX + 1) + 1));
        }
        return kTexts;
    }

    CResourceTestScope<> m_kScope;
};

/// The XML with the n-th (from 0) "<kTag>...</kTag>" value replaced.
inline std::string WithField(const std::string& kXML, const std::string& kTag, const std::string& kValue,
                             unsigned int uiOccurrence = 0)
{
    const std::string kOpen = "<" + kTag + ">";
    size_t tStart = kXML.find(kOpen);
    for (unsigned int i = 0; i < uiOccurrence && tStart != std::string::npos; ++i)
    {
        tStart = kXML.find(kOpen, tStart + 1);
    }
    const size_t tEnd = tStart == std::string::npos ? tStart : kXML.find("</" + kTag + ">", tStart);
    if (tEnd == std::string::npos)
    {
        ADD_FAILURE() << "no " << kOpen << " #" << uiOccurrence;
        return kXML;
    }
    return kXML.substr(0, tStart + kOpen.size()) + kValue + kXML.substr(tEnd);
}

/// The XML with the element lines "<kTag>...</kTag>\n" of the tag removed.
inline std::string WithoutField(const std::string& kXML, const std::string& kTag)
{
    std::string kResult = kXML;
    const std::string kOpen = "<" + kTag + ">";
    const std::string kClose = "</" + kTag + ">\n";
    for (size_t t = kResult.find(kOpen); t != std::string::npos; t = kResult.find(kOpen, t))
    {
        kResult.erase(t, kResult.find(kClose, t) + kClose.size() - t);
    }
    return kResult;
}

/// The lines a Python 3 script prints (run with "python3 -c"); the test is
/// skipped without Python.
inline std::vector<std::string> PythonLines(const std::string& kScript)
{
    std::vector<std::string> kLines;
    const std::string kCommand = "python3 -c '" + kScript + "' 2>/dev/null";
    FILE* pkPipe = popen(kCommand.c_str(), "r");
    if (pkPipe == nullptr) return kLines;
    char acLine[256];
    while (std::fgets(acLine, sizeof(acLine), pkPipe) != nullptr)
    {
        std::string kLine(acLine);
        while (!kLine.empty() && (kLine.back() == '\n' || kLine.back() == '\r')) kLine.pop_back();
        kLines.push_back(kLine);
    }
    pclose(pkPipe);
    return kLines;
}

} // namespace GraphsTest

#endif // ONDRIVEL_TEST_GRAPHS_SUPPORT_H
