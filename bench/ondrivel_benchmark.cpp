// The system's graphics benchmark run headless: the Zelm graphics wrapper
// over an 800 x 480 RGB565 display environment in memory and the FreeType
// font wrapper, as the board program installs them, then the benchmark
// through the framework's runner. The trace goes to standard output, so the
// progress, summary and score lines are printed as the benchmark writes them.
//
//   ./build/bench/bench/ondrivel_benchmark [--benchmark-image=PATH]...
//        [--benchmark-font=PATH]... [--benchmark-summary-font=PATH]
//        [--benchmark-runs=N] [--benchmark-primitives=N] [--benchmark-texts=N]
//        [--benchmark-blits=N]
//
// Without an image it tests a 160 x 120 24-bit BMP it writes into the
// temporary directory; without a font it tests DejaVu Sans, which also
// serves for the summaries.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FntWrapFreeType.h"
#include "GUIBenchmarkRunner.h"
#include "GUIComponentManager.h"
#include "GUITrace.h"
#include "GfxEnv.h"
#include "GfxWrapZelm.h"

namespace
{

const char* const cpcDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const unsigned int cuiWidth = 800;
const unsigned int cuiHeight = 480;

void Put16(std::vector<unsigned char>& rkOut, unsigned int v)
{
    rkOut.push_back(static_cast<unsigned char>(v));
    rkOut.push_back(static_cast<unsigned char>(v >> 8));
}

void Put32(std::vector<unsigned char>& rkOut, unsigned int v)
{
    Put16(rkOut, v & 0xFFFFu);
    Put16(rkOut, v >> 16);
}

/// A 160 x 120 bottom-up 24-bit BMP with colour gradients and a frame, so
/// that scaled and rotated blits have edges to filter.
bool WriteTestImage(const std::string& kPath)
{
    const unsigned int w = 160, h = 120, uiRow = w * 3;
    std::vector<unsigned char> kFile;
    kFile.push_back('B');
    kFile.push_back('M');
    Put32(kFile, 54 + uiRow * h);
    Put32(kFile, 0);
    Put32(kFile, 54);
    Put32(kFile, 40);
    Put32(kFile, w);
    Put32(kFile, h);
    Put16(kFile, 1);
    Put16(kFile, 24);
    Put32(kFile, 0);
    Put32(kFile, uiRow * h);
    Put32(kFile, 2835);
    Put32(kFile, 2835);
    Put32(kFile, 0);
    Put32(kFile, 0);
    for (unsigned int y = 0; y < h; ++y)
    {
        for (unsigned int x = 0; x < w; ++x)
        {
            const bool bFrame = x < 4 || y < 4 || x >= w - 4 || y >= h - 4;
            kFile.push_back(static_cast<unsigned char>(bFrame ? 255 : (x * 255) / w));
            kFile.push_back(static_cast<unsigned char>(bFrame ? 255 : (y * 255) / h));
            kFile.push_back(static_cast<unsigned char>(bFrame ? 255 : ((x ^ y) & 16) ? 200 : 40));
        }
    }
    std::FILE* pkFile = std::fopen(kPath.c_str(), "wb");
    if (pkFile == nullptr)
    {
        return false;
    }
    const bool bWritten = std::fwrite(kFile.data(), 1, kFile.size(), pkFile) == kFile.size();
    return std::fclose(pkFile) == 0 && bWritten;
}

} // namespace

int main(int argc, char** argv)
{
    GUIBenchmarkSettings_t kSettings;
    for (int i = 1; i < argc; ++i)
    {
        if (!GUIBenchmarkParseArgument(argv[i], kSettings))
        {
            std::fprintf(stderr, "ondrivel_benchmark: unknown argument %s\n", argv[i]);
            return 2;
        }
    }
    std::string kImagePath;
    if (kSettings.kImages.empty())
    {
        const char* pcTmp = std::getenv("TMPDIR");
        kImagePath = std::string(pcTmp != nullptr ? pcTmp : "/tmp") + "/ondrivel_benchmark_image.bmp";
        if (!WriteTestImage(kImagePath))
        {
            std::fprintf(stderr, "ondrivel_benchmark: cannot write %s\n", kImagePath.c_str());
            return 1;
        }
        kSettings.kImages.push_back(Zov_String(kImagePath.c_str()));
    }
    if (kSettings.kFonts.empty())
    {
        kSettings.kFonts.push_back(Zov_String(cpcDefaultFont));
    }
    if (kSettings.kSummaryFont == Zov_String(""))
    {
        kSettings.kSummaryFont = kSettings.kFonts.front();
    }

    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    rkManager.GetTrace().CreateStdOutTrace();

    // The display's memory: the benchmark's fill test writes it directly,
    // everything else draws into it through the wrapper.
    std::vector<uint16_t> kFrame(cuiWidth * cuiHeight, 0);
    void* apvBuffers[2] = {kFrame.data(), nullptr};
    CGfxEnv* pkEnv = new CGfxEnv(CGfxEnv::SM_FRAMEBUFFER, CGUICommonEnums::RGB_565, cuiWidth, cuiHeight, 1,
                                 apvBuffers, false);
    rkManager.SetGfxEnv(pkEnv);
    int iResult = 1;
    if (CGfxWrapZelm::CreateInstance(pkEnv) && CFntWrapFreeType::CreateInstance(16384, 10, 10))
    {
        iResult = GUIBenchmarkRun(kSettings) ? 0 : 1;
    }
    // The order of the platform's teardown.
    rkManager.DeleteInputMedia();
    rkManager.DeleteFntWrap();
    rkManager.DeleteGfxWrap();
    rkManager.DeleteGfxEnv();
    rkManager.DeleteInstances();
    if (!kImagePath.empty())
    {
        std::remove(kImagePath.c_str());
    }
    return iResult;
}
