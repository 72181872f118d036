// Motion-JPEG frames per second: a 320 x 240 clip of ten different frames
// (no Huffman tables of their own, as motion-JPEG stores them) decoded frame
// after frame into RGB565 and into ARGB32 (BGRA_8888), once with a fresh
// decompressor for every frame and once with one kept for all of them. The
// "items_per_second" counter is frames per second.
#include <benchmark/benchmark.h>

#include <vector>

#include "GUIVideoData.h"
#include "GUIVideoDecoderMJPEG.h"
#include "MjpegAviWriter.h"
#include "Zov_ROMFile.h"

namespace
{

const unsigned int cuiWidth = 320;
const unsigned int cuiHeight = 240;
const unsigned int cuiFrames = 10;

const TestSupport::AviBytes& Clip()
{
    static const TestSupport::AviBytes s_kClip = [] {
        TestSupport::AviSpec kSpec;
        kSpec.uiWidth = cuiWidth;
        kSpec.uiHeight = cuiHeight;
        TestSupport::JpegOptions kOptions;
        kOptions.iQuality = 80;
        for (unsigned int i = 0; i < cuiFrames; ++i)
        {
            kSpec.kChunks.push_back({"00dc", TestSupport::StripHuffmanTables(TestSupport::EncodeJpeg(
                                                 TestSupport::PatternImage(cuiWidth, cuiHeight, i), kOptions))});
        }
        return TestSupport::WriteAvi(kSpec).kBytes;
    }();
    return s_kClip;
}

void BM_DecodeFrames(benchmark::State& rkState)
{
    const bool b16Bit = rkState.range(0) == 2;
    const bool bKeep = rkState.range(1) != 0;
    const TestSupport::AviBytes& rkClip = Clip();
    Zov_ROMFile kFile(rkClip.data(), static_cast<Zov_UInt>(rkClip.size()));
    CGUIVideoData kVideo;
    CGUIVideoDecoderMJPEG kDecoder;
    if (!kDecoder.Decode(kVideo, &kFile))
    {
        rkState.SkipWithError("the clip does not parse");
        return;
    }
    kDecoder.SetBPP(b16Bit ? 2 : 4);
    kDecoder.SetDestinationFormat(b16Bit ? CGUICommonEnums::RGB_565 : CGUICommonEnums::BGRA_8888);
    kDecoder.SetKeepDecompressor(bKeep);
    std::vector<unsigned char> kPixels(size_t(cuiWidth) * cuiHeight * (b16Bit ? 2 : 4));
    unsigned int uiFrame = 0;
    for (auto _ : rkState)
    {
        const CGUIVideoData::Frames_t kEntry = kVideo.GetFrame(uiFrame);
        if (!kDecoder.DecodeFrame(kVideo.GetData() + kEntry.Offset, kEntry.Size, kPixels.data()))
        {
            rkState.SkipWithError("a frame did not decode");
            return;
        }
        benchmark::DoNotOptimize(kPixels.data());
        uiFrame = (uiFrame + 1) % cuiFrames;
    }
    rkState.SetItemsProcessed(static_cast<int64_t>(rkState.iterations()));
    rkState.SetLabel(std::string(b16Bit ? "RGB565" : "ARGB32") + (bKeep ? ", kept decompressor" : ", per frame"));
}

} // namespace

BENCHMARK(BM_DecodeFrames)->ArgsProduct({{2, 4}, {0, 1}})->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
