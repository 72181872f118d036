/*
 * Turns command-line arguments into benchmark settings and runs one benchmark with them.
 * GUIBenchmarkParseArgument is called once per argument and fills a GUIBenchmarkSettings_t through
 * ValueOf and ReadCount. GUIBenchmarkRun checks the installed wrappers and that no root object
 * exists, then builds a CGUIBenchmark at the graphics wrapper's physical screen size. It hands the
 * benchmark the settings, runs it and destroys it, afterwards putting back the component manager's
 * earlier input media.
 */
#include "GUIBenchmarkRunner.h"

#include <cstring>
#include <memory>

#include "GUI.h"
#include "GUIBenchmark.h"
#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIInputMedia.h"
#include "GUITrace.h"
#include "GfxWrap.h"

namespace
{

/// The value of "NAME=VALUE" when the argument starts with "NAME=", else null.
const char* ValueOf(const char* pcArgument, const char* pcName)
{
    // Matches only the exact name followed by '=': with pcName "--benchmark-runs",
    // "--benchmark-runs=5" yields "5", while "--benchmark-runsX=5" and a bare "--benchmark-runs"
    // yield null.
    const size_t uiLength = std::strlen(pcName);
    if (std::strncmp(pcArgument, pcName, uiLength) != 0 || pcArgument[uiLength] != '=')
    {
        return nullptr;
    }
    return pcArgument + uiLength + 1;
}

// Stores the value only when the text reads as an int of at least 0; otherwise ruiCount keeps its
// old value and false comes back.
bool ReadCount(const char* pcValue, uint32_t& ruiCount)
{
    int iValue = 0;
    if (!Zov_String(pcValue).ToInt(iValue) || iValue < 0)
    {
        return false;
    }
    ruiCount = static_cast<uint32_t>(iValue);
    return true;
}

} // namespace

bool GUIBenchmarkParseArgument(const char* pcArgument, GUIBenchmarkSettings_t& rkSettings)
{
    if (pcArgument == nullptr)
    {
        return false;
    }
    // The bare switch changes no setting.
    if (std::strcmp(pcArgument, "--benchmark") == 0)
    {
        return true;
    }
    struct Path_t
    {
        const char* pcName;
        std::vector<Zov_String>* pkList;
    };
    // Image and font options may repeat; each occurrence appends one more path.
    const Path_t akPaths[] = {{"--benchmark-image", &rkSettings.kImages}, {"--benchmark-font", &rkSettings.kFonts}};
    for (const Path_t& rkPath : akPaths)
    {
        if (const char* pcValue = ValueOf(pcArgument, rkPath.pcName))
        {
            rkPath.pkList->push_back(Zov_String(pcValue));
            return true;
        }
    }
    if (const char* pcValue = ValueOf(pcArgument, "--benchmark-summary-font"))
    {
        rkSettings.kSummaryFont = Zov_String(pcValue);
        return true;
    }
    struct Count_t
    {
        const char* pcName;
        uint32_t* puiCount;
    };
    const Count_t akCounts[] = {{"--benchmark-runs", &rkSettings.uiRuns},
                                {"--benchmark-primitives", &rkSettings.uiPrimitives},
                                {"--benchmark-texts", &rkSettings.uiTexts},
                                {"--benchmark-blits", &rkSettings.uiBlits},
                                {"--benchmark-wait", &rkSettings.uiWaitTime}};
    for (const Count_t& rkCount : akCounts)
    {
        if (const char* pcValue = ValueOf(pcArgument, rkCount.pcName))
        {
            // Once a count name matches, the parse result is returned, so "--benchmark-runs=-1" is
            // recognised but reports false.
            return ReadCount(pcValue, *rkCount.puiCount);
        }
    }
    return false;
}

bool GUIBenchmarkRun(const GUIBenchmarkSettings_t& kSettings)
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (!rkManager.HasGfxWrap())
    {
        GUILOG(GUI_TRACE_ERROR, "GUIBenchmarkRun: No graphics wrapper installed.\n");
        return false;
    }
    // A font wrapper is required when any test font is listed or the summary font is not the empty
    // string.
    const bool bNeedsFonts = !kSettings.kFonts.empty() || !(kSettings.kSummaryFont == Zov_String(""));
    if (bNeedsFonts && !rkManager.HasFntWrap())
    {
        GUILOG(GUI_TRACE_ERROR, "GUIBenchmarkRun: No font wrapper installed.\n");
        return false;
    }
    if (CGUI::IsCreated())
    {
        GUILOG(GUI_TRACE_ERROR, "GUIBenchmarkRun: A root object exists already.\n");
        return false;
    }
    // Taken before construction so that an input media installed by the benchmark can be told
    // apart from this one afterwards.
    CGUIInputMedia* pkPrevious = rkManager.HasInputMedia() ? &rkManager.GetInputMedia() : nullptr;
    CGfxWrap& rkGfx = rkManager.GetGfxWrap();
    const uint32_t uiWidth = rkGfx.GetPhysicalScreenWidth();
    const uint32_t uiHeight = rkGfx.GetPhysicalScreenHeight();
    bool bRan = false;
    {
        std::unique_ptr<CGUIBenchmark> pkBenchmark;
        try
        {
            pkBenchmark.reset(new CGUIBenchmark(uiWidth, uiHeight, 0, 0, nullptr));
        }
        catch (const CGUIException&)
        {
            GUILOG(GUI_TRACE_ERROR, "GUIBenchmarkRun: The benchmark could not be constructed.\n");
            // The benchmark's input media stays installed when its root
            // object is refused; the program's own comes back below.
        }
        if (pkBenchmark)
        {
            for (const Zov_String& rkImage : kSettings.kImages)
            {
                pkBenchmark->AddTestImage(rkImage);
            }
            for (const Zov_String& rkFont : kSettings.kFonts)
            {
                pkBenchmark->AddTestFont(rkFont);
            }
            // The three text tests are switched on or off together, and on only when at least one
            // test font is given.
            const bool bTexts = !kSettings.kFonts.empty();
            pkBenchmark->SetTextSingle(bTexts);
            pkBenchmark->SetTextMedium(bTexts);
            pkBenchmark->SetTextLong(bTexts);
            pkBenchmark->SetFontForSummary(kSettings.kSummaryFont);
            pkBenchmark->SetSummaryWaitTime(kSettings.uiWaitTime);
            pkBenchmark->SetNumberOfRuns(kSettings.uiRuns);
            pkBenchmark->SetNumberOfPrimitives(kSettings.uiPrimitives);
            pkBenchmark->SetNumberOfTexts(kSettings.uiTexts);
            pkBenchmark->SetNumberOfBlits(kSettings.uiBlits);
            pkBenchmark->Run();
            bRan = true;
        }
        // The benchmark is destroyed before the input media check below, so its input media is not
        // replaced while the benchmark still lives.
        pkBenchmark.reset();
    }
    // The benchmark leaves its own input media installed; the program gets
    // back the one it had.
    CGUIInputMedia* pkHelper = rkManager.HasInputMedia() ? &rkManager.GetInputMedia() : nullptr;
    // Only a changed input media is replaced: the earlier one, possibly null, is installed again
    // and the one left behind is deleted.
    if (pkHelper != pkPrevious)
    {
        rkManager.SetInputMedia(pkPrevious);
        delete pkHelper;
    }
    return bRan;
}
