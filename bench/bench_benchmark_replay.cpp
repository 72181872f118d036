// The graphics benchmark's drawing stream, side by side on three back ends.
//
// First the real benchmark (fill test off, text tests on with DejaVu Sans at
// 20 px, one 160 x 120 image) runs once on a capturing graphics wrapper and
// font wrapper: every colour, line width, primitive, blit, text and frame
// hand-over it issues inside its timed tests is recorded, variant by
// variant (a test's start and end are seen through the benchmark's clock).
// Then each variant is replayed on one 800 x 480 RGB565 surface through
//
//   zelm    the Zelm graphics wrapper with the FreeType font wrapper,
//   pixman  fills (outlined rectangles as four fills) and image blits with
//           the wrapper's filter (bilinear), scaling and rotation as
//           transforms and the alpha as a solid mask; no strokes, no text,
//   cairo   everything: strokes and fills of lines, rectangles, ellipses,
//           arcs and rings, image blits (bilinear), and text through cairo-ft
//           with the same font file,
//
// each run doing what the benchmark's runs do: the clear, the items, and a
// frame hand-over (a copy of the surface into a display buffer). The time of
// all runs of a variant gives its operations per second with the benchmark's
// formula, and the primitive, text and blit scores are the benchmark's
// harmonic means over the variants a back end can draw ("-" where it cannot).
//
//   ./build/bench/bench/ondrivel_bench_benchmark_replay [--runs=N] [--reps=N] [--png=DIR]
//
// --png writes the last frame of every variant and back end as a PNG file.
//
// Not part of the tests. Run optimised, without sanitizers, on one core
// (taskset -c 1).
#include <cairo-ft.h>
#include <cairo.h>
#include <pixman.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "FntWrapFreeType.h"
#include "GUIBenchmark.h"
#include "GUIComponentManager.h"
#include "GUIResourceManager.h"
#include "GfxEnv.h"
#include "GfxWrapZelm.h"
#include "ResourceTestWrappers.h"
#include "ZovStringText.h"

namespace
{

// The font file used in all three places: the capture hands it to the benchmark as its test font,
// the zelm back end registers it as font resource 1, and the cairo back end opens it with
// FreeType, so every text variant is drawn with the same outlines.
const char* const cpcFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
// The size of the benchmark, of the shared RGB565 surface and of the display buffer; at two bytes
// a pixel each buffer is 800 * 480 * 2 = 768000 bytes.
const unsigned int W = 800, H = 480;
// The size the capture reports for every loaded image and the size of the image MakeImage builds,
// so the recorded source rectangles fit the replayed image.
const unsigned int IW = 160, IH = 120;
// Registered as a whole pixel size (20) for the zelm font wrapper and set as the cairo font size.
const float cvFontSize = 20.0f;

// --- the recorded stream ----------------------------------------------------------------------

struct Op_t
{
    // One kind for each wrapper call the capture records; PRESENT stands for the benchmark's frame
    // hand-over (Refresh).
    enum Kind_t
    {
        COLOR,
        WIDTH,
        LINE,
        RECT,
        FILLRECT,
        ELLIPSE,
        ARC,
        RING,
        BLIT,
        TEXT,
        PRESENT
    } eKind;
    // Float arguments by kind: v[0..3] the corners of LINE, RECT, FILLRECT, ELLIPSE, ARC and RING,
    // plus v[4], v[5] the start and end angles and v[6] the ring width; for BLIT v[0..6] are dx,
    // dy, dw, dh, angle, cx, cy; WIDTH keeps its width in v[0]; TEXT its x, y in v[0], v[1].
    float v[9];
    // Unsigned arguments: r, g, b of COLOR, or sx, sy, sw, sh of BLIT.
    unsigned int u[4];
    // The alpha of COLOR and BLIT, 0 to 255.
    unsigned char a;
    // Set only by ELLIPSE, ARC and RING.
    bool bFilled;
    // The text twice: UTF-8 for cairo_show_text, and the original string for the zelm font
    // wrapper.
    std::string kUTF8;
    Zov_String kText;
};

// One timed test of the benchmark: its recorded stream, the name it is reported under, its score
// group and its item count.
struct Variant_t
{
    std::string kName;
    int iGroup;  // 0 primitives, 1 texts, 2 blits
    // Items over all runs, the per-run count times the runs (50 * 10 = 500 by default for a
    // primitive); the M in Rate.
    uint64_t ullItems;
    std::vector<Op_t> kOps;
};

// Filled by Capture in the order of its name list; main may thin it with --only.
std::vector<Variant_t> g_kVariants;
// Null outside a timed test, so Record drops everything the benchmark issues in its setup, its
// image and font loading and between tests.
std::vector<Op_t>* g_pkCurrent = nullptr;

// Appends to the stream of the test in progress, or drops the op when none is open.
void Record(const Op_t& rkOp)
{
    if (g_pkCurrent != nullptr) g_pkCurrent->push_back(rkOp);
}

// Zeroes every slot so unused fields read the same in all ops; Plain, for example, reads v[4],
// which only blits set.
Op_t MakeOp(Op_t::Kind_t eKind)
{
    Op_t kOp;
    kOp.eKind = eKind;
    std::fill(kOp.v, kOp.v + 9, 0.0f);
    std::fill(kOp.u, kOp.u + 4, 0u);
    kOp.a = 0;
    kOp.bFilled = false;
    return kOp;
}

/// Records the drawing the benchmark issues; images load at 160 x 120.
class CCaptureGfxWrap : public TestSupport::CResourceGfxWrap
{
public:
    CCaptureGfxWrap() { m_bRecord = false; }
    // Corners are stored as given, not ordered; ToInt and Curve take the minimum, maximum or
    // absolute difference themselves.
    void Line(const float& x1, const float& y1, const float& x2, const float& y2) override { Box(Op_t::LINE, x1, y1, x2, y2); }
    void Rect(const float& x1, const float& y1, const float& x2, const float& y2) override { Box(Op_t::RECT, x1, y1, x2, y2); }
    void FilledRect(const float& x1, const float& y1, const float& x2, const float& y2) override
    {
        Box(Op_t::FILLRECT, x1, y1, x2, y2);
    }
    void Ellipse(const float& x1, const float& y1, const float& x2, const float& y2, const bool& f) override
    {
        Box(Op_t::ELLIPSE, x1, y1, x2, y2, f);
    }
    // The unnamed float is not kept; the zelm replay passes 0.0f in its place. Box builds the op
    // without recording it so the angles go in before the single Record.
    void Arc(const float& x1, const float& y1, const float& x2, const float& y2, const float& s, const float& e,
             const float&, const bool& f) override
    {
        Op_t kOp = Box(Op_t::ARC, x1, y1, x2, y2, f, false);
        kOp.v[4] = s;
        kOp.v[5] = e;
        Record(kOp);
    }
    // The width goes into v[6] after the angles; the zelm replay moves it back before them in its
    // call.
    void Ring(const float& x1, const float& y1, const float& x2, const float& y2, const float& w, const float& s,
              const float& e, const float&, const bool& f) override
    {
        Op_t kOp = Box(Op_t::RING, x1, y1, x2, y2, f, false);
        kOp.v[4] = s;
        kOp.v[5] = e;
        kOp.v[6] = w;
        Record(kOp);
    }
    // The image id is not kept: the replay has only one image. cx and cy are recorded as given;
    // the replay reads them as fractions of the destination size.
    void BlitImgExtImpl(const ImageResource_t&, const unsigned int& sx, const unsigned int& sy, const unsigned int& sw,
                        const unsigned int& sh, const float& dx, const float& dy, const float& dw, const float& dh,
                        const unsigned char& a, const float& angle, const float& cx, const float& cy) override
    {
        Op_t kOp = MakeOp(Op_t::BLIT);
        kOp.u[0] = sx;
        kOp.u[1] = sy;
        kOp.u[2] = sw;
        kOp.u[3] = sh;
        const float v[7] = {dx, dy, dw, dh, angle, cx, cy};
        std::copy(v, v + 7, kOp.v);
        kOp.a = a;
        Record(kOp);
    }
    // Records the frame hand-over and reports success without drawing anything.
    bool Refresh(const RefreshCall_t) override
    {
        Record(MakeOp(Op_t::PRESENT));
        return true;
    }
    void SetForegroundColorImpl(const unsigned char& r, const unsigned char& g, const unsigned char& b,
                                const unsigned char& a) override
    {
        Op_t kOp = MakeOp(Op_t::COLOR);
        kOp.u[0] = r;
        kOp.u[1] = g;
        kOp.u[2] = b;
        kOp.a = a;
        Record(kOp);
    }
    // Records the width and still goes through the base class, so the benchmark gets back the
    // value it would otherwise get.
    float SetLineWidth(const float& vWidth) override
    {
        Op_t kOp = MakeOp(Op_t::WIDTH);
        kOp.v[0] = vWidth;
        Record(kOp);
        return CGfxWrap::SetLineWidth(vWidth);
    }
    // Reads no file: only the size 160 x 120 is stored under the id, which is the size of the
    // image MakeImage builds for the replay.
    void LoadImgImpl(const Zov_String&, const ImageResource_t& eID) override { m_kImages[static_cast<int>(eID)] = {IW, IH}; }

private:
    // Shared by the corner-based kinds; Arc and Ring pass bRecord false so they can add angles and
    // width before recording.
    Op_t Box(Op_t::Kind_t eKind, float x1, float y1, float x2, float y2, bool bFilled = false, bool bRecord = true)
    {
        Op_t kOp = MakeOp(eKind);
        kOp.v[0] = x1;
        kOp.v[1] = y1;
        kOp.v[2] = x2;
        kOp.v[3] = y2;
        kOp.bFilled = bFilled;
        if (bRecord) Record(kOp);
        return kOp;
    }
};

// Records each text with its position; nothing is drawn.
class CCaptureFntWrap : public TestSupport::CResourceFntWrap
{
public:
    void Text(const float& x, const float& y, const Zov_String* pkText) override
    {
        Op_t kOp = MakeOp(Op_t::TEXT);
        kOp.v[0] = x;
        kOp.v[1] = y;
        kOp.kText = *pkText;
        kOp.kUTF8 = TestSupport::ToStd(*pkText);
        Record(kOp);
    }
};

// The benchmark's clock during the capture: every reading is one tick later;
// a conversion of an absolute reading (a test's start or end, not a span)
// opens or closes a variant.
const uint64_t cullEpoch = 1ull << 40;
// Starts at 2^40 so every absolute reading is at least cullEpoch, while a span (the difference of
// two readings) stays far below it; that is how CaptureMicro tells a test's start or end from a
// duration.
uint64_t g_ullTick = cullEpoch;
// The stream of the test in progress; g_pkCurrent points here between its start and its end.
std::vector<Op_t> g_kOpen;
// One stream per finished test, in the order the benchmark ran them.
std::vector<std::vector<Op_t>> g_kClosed;

// Each call returns the next tick, split into its high and low 32-bit halves.
Zov_Time64 CaptureTicks()
{
    const uint64_t t = g_ullTick++;
    Zov_Time64 k;
    k.m_uiHigh = static_cast<Zov_UInt>(t >> 32);
    k.m_uiLow = static_cast<Zov_UInt>(t);
    return k;
}

// Absolute conversions alternate: the first opens a fresh g_kOpen, the next copies it into
// g_kClosed and closes it. A stray absolute conversion would shift the pairing, which Capture
// notices only if the number of streams then differs from its name list.
Zov_UInt CaptureMicro(const Zov_Time64& t)
{
    const uint64_t v = (static_cast<uint64_t>(t.m_uiHigh) << 32) | t.m_uiLow;
    if (v >= cullEpoch)
    {
        if (g_pkCurrent == nullptr)
        {
            g_kOpen.clear();
            g_pkCurrent = &g_kOpen;
        }
        else
        {
            g_kClosed.push_back(g_kOpen);
            g_pkCurrent = nullptr;
        }
    }
    // Ticks are returned as microseconds, so a span of n readings reads as n µs.
    return static_cast<Zov_UInt>(v);
}

// The third entry answers every call with true.
const CGUIBenchmark::Clock_t ckCaptureClock = {&CaptureTicks, &CaptureMicro, [](unsigned int, bool) { return true; }};

/// Runs the benchmark on the capturing wrappers and names the variants.
bool Capture(uint32_t uiRuns)
{
    // The two capturing wrappers are created with new here and deleted only after the resource
    // manager has been deleted.
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    CCaptureGfxWrap* pkGfx = new CCaptureGfxWrap();
    CCaptureFntWrap* pkFnt = new CCaptureFntWrap();
    // Installed before the benchmark is built and removed after the inner block destroys it, so
    // each reading it takes goes through CaptureTicks and CaptureMicro.
    CGUIBenchmark::SetClock(&ckCaptureClock);
    {
        CGUIBenchmark kBenchmark(W, H, 0, 0, nullptr);
        // These settings decide which tests run and in what order; they must agree with the name
        // list below.
        kBenchmark.SetFillScreen(false);
        kBenchmark.SetTextSingle(true);
        kBenchmark.SetTextMedium(true);
        kBenchmark.SetTextLong(true);
        // Each variant's item count is its per-run count times these runs.
        kBenchmark.SetNumberOfRuns(uiRuns);
        kBenchmark.AddTestFont(cpcFont);
        kBenchmark.AddTestImage("replay.bmp");
        kBenchmark.Run();
    }
    // Teardown order: the clock, the input media and the resources go first, then the wrappers are
    // deinitialised and deleted, then the remaining instances.
    CGUIBenchmark::SetClock(nullptr);
    rkManager.DeleteInputMedia();
    rkManager.DeleteResourceManager();
    pkGfx->DeInit();
    delete pkFnt;
    delete pkGfx;
    rkManager.DeleteInstances();

    // uiPerRun is the count of items a test draws in one run, the M per run of the benchmark's
    // rate.
    struct Name_t
    {
        std::string kName;
        int iGroup;
        uint32_t uiPerRun;
    };
    std::vector<Name_t> kNames;
    // The names follow the order of the timed tests; position is the only link between a captured
    // stream and its name, so a change of order in the benchmark must be mirrored here.
    for (const char* pc : {"Line", "Rect", "FilledRect", "Ellipse", "FilledEllipse", "Arc", "FilledArc", "Ring",
                           "FilledRing"})
        kNames.push_back({pc, 0, 50});
    for (const char* pc : {"TextSingle", "TextMedium", "TextLong"}) kNames.push_back({pc, 1, 200});
    kNames.push_back({"BlitImg", 2, 50});
    // Ten nine-patch labels, one per captured stream, kept as text.
    const char* apcNine[10] = {"1.00 1.00 255", "1.52 0.56 255", "4.10 1.50 255", "0.70 4.30 255", "0.52 0.71 255",
                               "1.00 1.00 127", "1.52 0.56 127", "4.10 1.50 127", "0.70 4.30 127", "0.52 0.71 127"};
    for (const char* pc : apcNine) kNames.push_back({std::string("NinePatch ") + pc, 2, 50});
    for (const char* pc : {"0.25 255", "4.00 255", "0.25 64", "4.00 64"}) kNames.push_back({std::string("BlitImgExt ") + pc, 2, 50});
    for (const char* pc : {"0.50 255", "2.00 255", "0.50 64", "2.00 64"}) kNames.push_back({std::string("BlitSubImage ") + pc, 2, 50});
    kNames.push_back({"Rotate", 2, 50});
    kNames.push_back({"RotateSub", 2, 50});
    // With the settings above 9 + 3 + 1 + 10 + 4 + 4 + 2 = 33 streams are expected; any other
    // count stops the replay.
    if (g_kClosed.size() != kNames.size())
    {
        std::fprintf(stderr, "captured %zu variants, expected %zu\n", g_kClosed.size(), kNames.size());
        return false;
    }
    for (size_t i = 0; i < kNames.size(); ++i)
    {
        // Each closed stream is copied into a variant; the default 10 runs give 500 items for a
        // primitive and 2000 for a text.
        g_kVariants.push_back({kNames[i].kName, kNames[i].iGroup,
                               static_cast<uint64_t>(kNames[i].uiPerRun) * uiRuns, g_kClosed[i]});
    }
    return true;
}

// --- the source image and the display ------------------------------------------------------

std::vector<uint16_t> g_kImage(IW* IH);
// The one surface every back end draws on; each clears it itself as the captured stream does.
std::vector<uint16_t> g_kSurface(W* H);
// The frame hand-over target; after the last run of a variant it holds that variant's last frame,
// which --png writes.
std::vector<uint16_t> g_kDisplay(W* H);

// A 4-pixel border at full red, green and blue; inside, red rises with x and green with y (x = 80
// gives r = 80 * 31 / 160 = 15), and blue switches between 25 and 5 in 16-pixel squares by bit 4
// of x ^ y. main calls it before any back end is built.
void MakeImage()
{
    for (unsigned int y = 0; y < IH; ++y)
    {
        for (unsigned int x = 0; x < IW; ++x)
        {
            const bool bFrame = x < 4 || y < 4 || x >= IW - 4 || y >= IH - 4;
            const unsigned int r = bFrame ? 31 : (x * 31) / IW;
            const unsigned int g = bFrame ? 63 : (y * 63) / IH;
            const unsigned int b = bFrame ? 31 : (((x ^ y) & 16) ? 25 : 5);
            g_kImage[y * IW + x] = static_cast<uint16_t>((r << 11) | (g << 5) | b);
        }
    }
}

// Every back end hands over the same way, so the copy costs the same in all columns.
void Present()
{
    std::memcpy(g_kDisplay.data(), g_kSurface.data(), g_kSurface.size() * 2);
}

// --- back ends -----------------------------------------------------------------------------

class CBackend
{
public:
    virtual ~CBackend() {}
    virtual const char* Name() const = 0;
    virtual bool Supports(Op_t::Kind_t eKind) const = 0;
    virtual void Play(const Op_t& rkOp) = 0;
    // A variant counts for a back end only if every op kind in it is supported; otherwise it is
    // not timed and shows as "-".
    bool CanDraw(const Variant_t& rkVariant) const
    {
        for (const Op_t& rkOp : rkVariant.kOps)
            if (!Supports(rkOp.eKind)) return false;
        return true;
    }
};

class CZelmBackend : public CBackend
{
public:
    // Wraps g_kSurface as an RGB565 frame buffer, creates the Zelm graphics wrapper and the
    // FreeType font wrapper, and registers font 1 and image 1 from g_kImage.
    CZelmBackend()
    {
        void* apvBuffers[2] = {g_kSurface.data(), nullptr};
        m_pkEnv = new CGfxEnv(CGfxEnv::SM_FRAMEBUFFER, CGUICommonEnums::RGB_565, W, H, 1, apvBuffers, false);
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        rkManager.SetGfxEnv(m_pkEnv);
        CGfxWrapZelm::CreateInstance(m_pkEnv);
        CFntWrapFreeType::CreateInstance(1 << 20, 10, 10);
        m_pkGfx = static_cast<CGfxWrapZelm*>(&rkManager.GetGfxWrap());
        rkManager.GetResourceManager().RegisterFontResource(Zov_String(cpcFont), static_cast<FontResource_t>(1),
                                                            static_cast<unsigned int>(cvFontSize), CFntWrap::FNT_NORMAL,
                                                            false);
        m_pkGfx->LoadImg(g_kImage.data(), IW, IH, CGUICommonEnums::RGB_565, kImage);
        const CGUIRect kScreen(0.0f, 0.0f, static_cast<float>(W), static_cast<float>(H));
        // The whole screen is set as invalidated rectangle and clip rectangle before any op is
        // played.
        m_pkGfx->SetInvalidatedRect(kScreen);
        m_pkGfx->SetCliprect(kScreen);
        m_pkGfx->SetFont(static_cast<FontResource_t>(1));
    }
    // Deletes the resources, then the font wrapper, graphics wrapper and environment, the reverse
    // of the construction.
    ~CZelmBackend() override
    {
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        rkManager.DeleteResourceManager();
        rkManager.DeleteFntWrap();
        rkManager.DeleteGfxWrap();
        rkManager.DeleteGfxEnv();
    }
    const char* Name() const override { return "zelm"; }
    bool Supports(Op_t::Kind_t) const override { return true; }
    // Calls the same wrapper methods the benchmark called during the capture, with the recorded
    // arguments.
    void Play(const Op_t& o) override
    {
        switch (o.eKind)
        {
        case Op_t::COLOR: m_pkGfx->SetForegroundColorImpl(o.u[0], o.u[1], o.u[2], o.a); break;
        case Op_t::WIDTH: m_pkGfx->SetLineWidth(o.v[0]); break;
        case Op_t::LINE: m_pkGfx->Line(o.v[0], o.v[1], o.v[2], o.v[3]); break;
        case Op_t::RECT: m_pkGfx->Rect(o.v[0], o.v[1], o.v[2], o.v[3]); break;
        case Op_t::FILLRECT: m_pkGfx->FilledRect(o.v[0], o.v[1], o.v[2], o.v[3]); break;
        case Op_t::ELLIPSE: m_pkGfx->Ellipse(o.v[0], o.v[1], o.v[2], o.v[3], o.bFilled); break;
        // 0.0f stands in the slot whose value the capture does not keep.
        case Op_t::ARC: m_pkGfx->Arc(o.v[0], o.v[1], o.v[2], o.v[3], o.v[4], o.v[5], 0.0f, o.bFilled); break;
        // The ring width goes back from v[6] to its place before the angles.
        case Op_t::RING: m_pkGfx->Ring(o.v[0], o.v[1], o.v[2], o.v[3], o.v[6], o.v[4], o.v[5], 0.0f, o.bFilled); break;
        case Op_t::BLIT:
            // Always the one registered image, whatever the benchmark blitted.
            m_pkGfx->BlitImgExtImpl(kImage, o.u[0], o.u[1], o.u[2], o.u[3], o.v[0], o.v[1], o.v[2], o.v[3], o.a, o.v[4],
                                    o.v[5], o.v[6]);
            break;
        case Op_t::TEXT: m_pkGfx->Text(o.v[0], o.v[1], &o.kText); break;
        case Op_t::PRESENT: Present(); break;
        }
    }

private:
    static constexpr ImageResource_t kImage = static_cast<ImageResource_t>(1);
    CGfxEnv* m_pkEnv;
    CGfxWrapZelm* m_pkGfx;
};

/// A blit at the source's own size without rotation: the wrapper copies it
/// at whole pixels without filtering.
bool Plain(const Op_t& o)
{
    // True only for angle zero and a destination size equal to the source size as floats: sw = 160
    // with dw = 160.0 is plain, dw = 160.5 is not.
    return o.v[4] == 0.0f && o.v[2] == static_cast<float>(o.u[2]) && o.v[3] == static_cast<float>(o.u[3]);
}

/// Float corners to whole pixels (as the fills of the wrappers do).
struct IntRect_t
{
    int x, y, w, h;
};
// Orders the corners, then floors both, so the far edge loses its partial pixel: (10.7, 5.2)-(3.1,
// 20.9) gives x 3, y 5, w 7, h 15.
IntRect_t ToInt(float x1, float y1, float x2, float y2)
{
    const int ix1 = static_cast<int>(std::floor(std::min(x1, x2))), iy1 = static_cast<int>(std::floor(std::min(y1, y2)));
    const int ix2 = static_cast<int>(std::floor(std::max(x1, x2))), iy2 = static_cast<int>(std::floor(std::max(y1, y2)));
    return {ix1, iy1, ix2 - ix1, iy2 - iy1};
}

class CPixmanBackend : public CBackend
{
public:
    // Both images use the existing buffers directly as r5g6b5. The bilinear filter is set once on
    // the image; transforms are changed per blit.
    CPixmanBackend()
    {
        m_pkDest = pixman_image_create_bits(PIXMAN_r5g6b5, W, H, reinterpret_cast<uint32_t*>(g_kSurface.data()), W * 2);
        m_pkImage = pixman_image_create_bits(PIXMAN_r5g6b5, IW, IH, reinterpret_cast<uint32_t*>(g_kImage.data()), IW * 2);
        pixman_image_set_filter(m_pkImage, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    }
    ~CPixmanBackend() override
    {
        pixman_image_unref(m_pkImage);
        pixman_image_unref(m_pkDest);
    }
    const char* Name() const override { return "pixman"; }
    // Outlined rectangles become four fills; lines, curves and text cannot be drawn here.
    bool Supports(Op_t::Kind_t e) const override
    {
        return e == Op_t::COLOR || e == Op_t::WIDTH || e == Op_t::FILLRECT || e == Op_t::RECT || e == Op_t::BLIT ||
               e == Op_t::PRESENT;
    }
    void Play(const Op_t& o) override
    {
        switch (o.eKind)
        {
        case Op_t::COLOR:
        {
            // Premultiplied 16-bit channels.
            const unsigned int a = o.a;
            // 16-bit channels scaled by 257 so that 255 maps to 65535; r = 255 at a = 128 gives
            // 255 * 128 * 257 / 255 = 32896.
            m_kColor.alpha = static_cast<uint16_t>(a * 257);
            m_kColor.red = static_cast<uint16_t>(o.u[0] * a * 257 / 255);
            m_kColor.green = static_cast<uint16_t>(o.u[1] * a * 257 / 255);
            m_kColor.blue = static_cast<uint16_t>(o.u[2] * a * 257 / 255);
            // An opaque colour uses SRC, which does not read the destination; any other alpha
            // blends with OVER.
            m_eOp = (a == 255) ? PIXMAN_OP_SRC : PIXMAN_OP_OVER;
            break;
        }
        // Truncated to whole pixels, at least 1: 2.7 gives 2, 0.5 gives 1.
        case Op_t::WIDTH: m_iWidth = std::max(1, static_cast<int>(o.v[0])); break;
        case Op_t::FILLRECT: Fill(ToInt(o.v[0], o.v[1], o.v[2], o.v[3])); break;
        case Op_t::RECT:
        {
            const IntRect_t r = ToInt(o.v[0], o.v[1], o.v[2], o.v[3]);
            // The width is limited by the rectangle. For {10, 10, 100, 50} at width 3: top
            // {10,10,100,3}, bottom {10,57,100,3}, left {10,13,3,44}, right {107,13,3,44}; when a
            // side strip's height comes out zero or negative, Fill skips it.
            const int lw = std::min(m_iWidth, std::min(r.w, r.h));
            Fill({r.x, r.y, r.w, lw});
            Fill({r.x, r.y + r.h - lw, r.w, lw});
            Fill({r.x, r.y + lw, lw, r.h - 2 * lw});
            Fill({r.x + r.w - lw, r.y + lw, lw, r.h - 2 * lw});
            break;
        }
        case Op_t::BLIT: Blit(o); break;
        case Op_t::PRESENT: Present(); break;
        default: break;
        }
    }

private:
    void Fill(IntRect_t r)
    {
        // To the surface, so the 16-bit rectangle fields hold it.
        const int x1 = std::max(r.x, 0), y1 = std::max(r.y, 0);
        const int x2 = std::min(r.x + r.w, static_cast<int>(W)), y2 = std::min(r.y + r.h, static_cast<int>(H));
        // Empty rectangles and a fully transparent colour draw nothing.
        if (x2 <= x1 || y2 <= y1 || m_kColor.alpha == 0) return;
        const pixman_rectangle16_t k = {static_cast<int16_t>(x1), static_cast<int16_t>(y1), static_cast<uint16_t>(x2 - x1),
                                        static_cast<uint16_t>(y2 - y1)};
        pixman_image_fill_rectangles(m_eOp, m_pkDest, &m_kColor, 1, &k);
    }
    /// A solid mask of the alpha, or none for an opaque blit.
    static pixman_image_t* AlphaMask(unsigned char ubAlpha)
    {
        // A solid mask created here must be unreferenced by the caller; opaque blits need none.
        if (ubAlpha == 255) return nullptr;
        const pixman_color_t kAlpha = {0, 0, 0, static_cast<uint16_t>(ubAlpha * 257)};
        return pixman_image_create_solid_fill(&kAlpha);
    }
    void Blit(const Op_t& o)
    {
        const double sx = o.u[0], sy = o.u[1], sw = o.u[2], sh = o.u[3];
        const double dx = o.v[0], dy = o.v[1], dw = o.v[2], dh = o.v[3];
        // Empty source or destination sizes and zero alpha draw nothing.
        if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0 || o.a == 0) return;
        if (Plain(o))
        {
            // Unscaled and unrotated: a copy at whole pixels, as the wrapper does.
            pixman_image_set_transform(m_pkImage, nullptr);
            const int ix = static_cast<int>(std::floor(dx)), iy = static_cast<int>(std::floor(dy));
            pixman_image_t* pkMask = AlphaMask(o.a);
            // Opaque plain blits copy with SRC; with a mask they blend by the alpha with OVER.
            pixman_image_composite32(pkMask ? PIXMAN_OP_OVER : PIXMAN_OP_SRC, m_pkImage, pkMask, m_pkDest,
                                     static_cast<int>(sx), static_cast<int>(sy), 0, 0, ix, iy, static_cast<int>(sw),
                                     static_cast<int>(sh));
            if (pkMask) pixman_image_unref(pkMask);
            return;
        }
        // v[5] and v[6] are fractions of the destination size: dw = 160 with v[5] = 0.5 puts the
        // centre 80 pixels right of dx.
        const double cx = dx + dw * o.v[5], cy = dy + dh * o.v[6];
        // Negative, because the transform maps destination points back to the source and so undoes
        // the blit's rotation.
        const double t = -o.v[4] * M_PI / 180.0;
        // Destination point -> source point: undo the rotation about the
        // centre, then map the destination rectangle onto the source region.
        pixman_f_transform f;
        pixman_f_transform_init_identity(&f);
        pixman_f_transform_translate(&f, nullptr, -cx, -cy);
        pixman_f_transform_rotate(&f, nullptr, std::cos(t), std::sin(t));
        pixman_f_transform_translate(&f, nullptr, cx - dx, cy - dy);
        // Source pixels per destination pixel: a 160-wide source drawn 640 wide samples 0.25
        // source pixel per destination pixel.
        pixman_f_transform_scale(&f, nullptr, sw / dw, sh / dh);
        pixman_f_transform_translate(&f, nullptr, sx, sy);
        pixman_transform k;
        pixman_transform_from_pixman_f_transform(&k, &f);
        // Left on the image; the next plain blit clears it again.
        pixman_image_set_transform(m_pkImage, &k);
        // The destination box of the (rotated) rectangle, on the surface.
        double bx1 = 1e9, by1 = 1e9, bx2 = -1e9, by2 = -1e9;
        // The forward rotation by the blit's angle, applied to the four destination corners to get
        // the box the rotated image covers; at angle 0 the box is dx..dx+dw by dy..dy+dh.
        const double s = std::sin(-t), c = std::cos(-t);
        for (int i = 0; i < 4; ++i)
        {
            const double px = ((i & 1) ? dx + dw : dx) - cx, py = ((i & 2) ? dy + dh : dy) - cy;
            const double qx = cx + px * c - py * s, qy = cy + px * s + py * c;
            bx1 = std::min(bx1, qx), by1 = std::min(by1, qy), bx2 = std::max(bx2, qx), by2 = std::max(by2, qy);
        }
        // Rounded outward and clamped to the surface; a box wholly off-screen draws nothing.
        const int x1 = std::max(0, static_cast<int>(std::floor(bx1))), y1 = std::max(0, static_cast<int>(std::floor(by1)));
        const int x2 = std::min(static_cast<int>(W), static_cast<int>(std::ceil(bx2)));
        const int y2 = std::min(static_cast<int>(H), static_cast<int>(std::ceil(by2)));
        if (x2 <= x1 || y2 <= y1) return;
        pixman_image_t* pkMask = AlphaMask(o.a);
        // Only the box is composited; where it lies outside the image, pixman's default repeat
        // gives transparent samples, which OVER leaves unchanged.
        pixman_image_composite32(PIXMAN_OP_OVER, m_pkImage, pkMask, m_pkDest, x1, y1, 0, 0, x1, y1, x2 - x1, y2 - y1);
        if (pkMask) pixman_image_unref(pkMask);
    }
    pixman_image_t* m_pkDest;
    pixman_image_t* m_pkImage;
    // Opaque black until the stream's first COLOR.
    pixman_color_t m_kColor = {0, 0, 0, 0xFFFF};
    pixman_op_t m_eOp = PIXMAN_OP_SRC;
    int m_iWidth = 1;
};

class CCairoBackend : public CBackend
{
public:
    // Wraps the same surface and image buffers as RGB16_565 images, creates the context, and loads
    // the font through FreeType so cairo-ft renders the same file.
    CCairoBackend()
    {
        m_pkSurface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(g_kSurface.data()),
                                                          CAIRO_FORMAT_RGB16_565, W, H, W * 2);
        m_pkImage = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(g_kImage.data()),
                                                        CAIRO_FORMAT_RGB16_565, IW, IH, IW * 2);
        m_pkCr = cairo_create(m_pkSurface);
        FT_Init_FreeType(&m_pkLibrary);
        FT_New_Face(m_pkLibrary, cpcFont, 0, &m_pkFace);
        m_pkFont = cairo_ft_font_face_create_for_ft_face(m_pkFace, 0);
        cairo_set_font_face(m_pkCr, m_pkFont);
        cairo_set_font_size(m_pkCr, cvFontSize);
        cairo_font_extents_t kExtents;
        cairo_font_extents(m_pkCr, &kExtents);
        // The ascent at 20 px, used to turn the wrapper's top-left text position into cairo's
        // baseline position.
        m_dAscent = kExtents.ascent;
    }
    ~CCairoBackend() override
    {
        cairo_destroy(m_pkCr);
        cairo_font_face_destroy(m_pkFont);
        cairo_surface_destroy(m_pkImage);
        cairo_surface_destroy(m_pkSurface);
        // Clears cairo's static data before the FreeType face and library that its font was built
        // on are released.
        cairo_debug_reset_static_data();
        FT_Done_Face(m_pkFace);
        FT_Done_FreeType(m_pkLibrary);
    }
    const char* Name() const override { return "cairo"; }
    bool Supports(Op_t::Kind_t) const override { return true; }
    void Play(const Op_t& o) override
    {
        cairo_t* cr = m_pkCr;
        const double x1 = o.v[0], y1 = o.v[1], x2 = o.v[2], y2 = o.v[3];
        switch (o.eKind)
        {
        // cairo takes unpremultiplied components from 0 to 1.
        case Op_t::COLOR: cairo_set_source_rgba(cr, o.u[0] / 255.0, o.u[1] / 255.0, o.u[2] / 255.0, o.a / 255.0); break;
        case Op_t::WIDTH: cairo_set_line_width(cr, o.v[0]); break;
        case Op_t::LINE:
            cairo_move_to(cr, x1, y1);
            cairo_line_to(cr, x2, y2);
            cairo_stroke(cr);
            break;
        case Op_t::RECT:
            cairo_rectangle(cr, x1, y1, x2 - x1, y2 - y1);
            cairo_stroke(cr);
            break;
        case Op_t::FILLRECT:
            cairo_rectangle(cr, x1, y1, x2 - x1, y2 - y1);
            cairo_fill(cr);
            break;
        case Op_t::ELLIPSE:
        case Op_t::ARC:
        case Op_t::RING: Curve(o); break;
        case Op_t::BLIT: Blit(o); break;
        case Op_t::TEXT:
            // Down by the ascent from the recorded top to the baseline.
            cairo_move_to(cr, x1, y1 + m_dAscent);
            cairo_show_text(cr, o.kUTF8.c_str());
            break;
        case Op_t::PRESENT:
            // Flushes cairo's pending drawing into the buffer before it is copied.
            cairo_surface_flush(m_pkSurface);
            Present();
            break;
        }
    }

private:
    // Builds the path on a unit circle scaled to the radii; the state is restored before stroking,
    // so the line width stays in pixels instead of being scaled by rx and ry.
    void Curve(const Op_t& o)
    {
        cairo_t* cr = m_pkCr;
        const double rx = std::fabs(o.v[2] - o.v[0]) / 2, ry = std::fabs(o.v[3] - o.v[1]) / 2;
        // Degenerate boxes draw nothing.
        if (rx <= 0 || ry <= 0) return;
        const double cx = (o.v[0] + o.v[2]) / 2, cy = (o.v[1] + o.v[3]) / 2;
        // The wrapper's angles run counter-clockwise on the screen, from the
        // smaller to the larger one: cairo's run clockwise, so they are
        // negated and swept the other way.
        double a1 = 0, a2 = -2 * M_PI;
        if (o.eKind != Op_t::ELLIPSE)
        {
            // From 0 to 90 degrees gives a1 = 0, a2 = -pi/2, which cairo_arc_negative sweeps
            // upward on the screen.
            a1 = -std::min(o.v[4], o.v[5]) * M_PI / 180.0;
            a2 = -std::max(o.v[4], o.v[5]) * M_PI / 180.0;
        }
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        if (o.eKind == Op_t::RING)
        {
            // The inner radius in unit space: the width over the larger radius. rx = 100, ry = 50,
            // w = 20 gives 0.8, so the band is 20 px wide horizontally and 10 px vertically.
            const double ri = std::max(0.0, 1.0 - o.v[6] / std::max(rx, ry));
            // Outer arc one way, inner arc back the other way, then closed, so the fill covers the
            // band between them.
            cairo_arc_negative(cr, 0, 0, 1, a1, a2);
            cairo_arc(cr, 0, 0, ri, a2, a1);
            cairo_close_path(cr);
        }
        else
        {
            // A filled arc starts from the centre, making a pie slice; an outlined one stays an
            // open curve.
            if (o.eKind == Op_t::ARC && o.bFilled) cairo_move_to(cr, 0, 0);
            cairo_arc_negative(cr, 0, 0, 1, a1, a2);
            if (o.bFilled) cairo_close_path(cr);
        }
        cairo_restore(cr);
        if (o.bFilled)
            cairo_fill(cr);
        else
            cairo_stroke(cr);
    }
    void Blit(const Op_t& o)
    {
        cairo_t* cr = m_pkCr;
        const double sx = o.u[0], sy = o.u[1], sw = o.u[2], sh = o.u[3];
        const double dx = o.v[0], dy = o.v[1], dw = o.v[2], dh = o.v[3];
        if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0 || o.a == 0) return;
        // Clips to the whole-pixel destination and offsets the source so pixel (sx, sy) lands at
        // (ix, iy); the nearest filter copies pixels as the wrapper does. Paint restores the saved
        // state.
        if (Plain(o))
        {
            const double ix = std::floor(dx), iy = std::floor(dy);
            cairo_save(cr);
            cairo_rectangle(cr, ix, iy, sw, sh);
            cairo_clip(cr);
            cairo_set_source_surface(cr, m_pkImage, ix - sx, iy - sy);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
            Paint(o.a);
            return;
        }
        // Rotates about the centre, then maps the source rectangle onto the destination rectangle;
        // the clip in these coordinates is the rotated destination rectangle.
        const double cx = dx + dw * o.v[5], cy = dy + dh * o.v[6];
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_rotate(cr, o.v[4] * M_PI / 180.0);
        cairo_translate(cr, dx - cx, dy - cy);
        cairo_scale(cr, dw / sw, dh / sh);
        cairo_rectangle(cr, 0, 0, sw, sh);
        cairo_clip(cr);
        cairo_set_source_surface(cr, m_pkImage, -sx, -sy);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
        Paint(o.a);
    }
    /// Paints the clipped source at the alpha and restores the state.
    void Paint(unsigned char ubAlpha)
    {
        if (ubAlpha == 255)
            cairo_paint(m_pkCr);
        else
            cairo_paint_with_alpha(m_pkCr, ubAlpha / 255.0);
        cairo_restore(m_pkCr);
    }
    cairo_surface_t* m_pkSurface;
    cairo_surface_t* m_pkImage;
    cairo_t* m_pkCr;
    FT_Library m_pkLibrary;
    FT_Face m_pkFace;
    cairo_font_face_t* m_pkFont;
    double m_dAscent = 0;
};

// --- measuring -------------------------------------------------------------------------------

/// The benchmark's rate: 1e6 / (T / M) in single precision, T in microseconds.
float Rate(double dMicro, uint64_t ullItems)
{
    // A zero time gives the largest rate instead of a division by zero.
    if (dMicro <= 0.0) return 2147483647.0f;
    // 500 items in 2500 µs give 1e6 / (2500 / 500) = 200000 operations per second.
    return 1000000.0f / (static_cast<float>(dMicro) / static_cast<float>(ullItems));
}

/// n / sum(1 / rate) over the variants of the group the back end drew; the
/// count of them through rn.
float Harmonic(const std::vector<float>& kRates, int iGroup, unsigned int& rn)
{
    float vSum = 0.0f;
    rn = 0;
    for (size_t i = 0; i < g_kVariants.size(); ++i)
    {
        if (g_kVariants[i].iGroup != iGroup || kRates[i] <= 0.0f) continue;
        vSum += 1.0f / kRates[i];
        ++rn;
    }
    return rn ? static_cast<float>(rn) / vSum : 0.0f;
}

} // namespace

int main(int argc, char** argv)
{
    uint32_t uiRuns = 10;
    int iReps = 3;
    std::string kPngDir;
    std::string kOnly;
    for (int i = 1; i < argc; ++i)
    {
        // A non-number gives 0 runs, which main then rejects; --reps is kept at least 1.
        if (std::strncmp(argv[i], "--runs=", 7) == 0) uiRuns = static_cast<uint32_t>(std::atoi(argv[i] + 7));
        else if (std::strncmp(argv[i], "--reps=", 7) == 0) iReps = std::max(1, std::atoi(argv[i] + 7));
        else if (std::strncmp(argv[i], "--png=", 6) == 0) kPngDir = argv[i] + 6;
        else if (std::strncmp(argv[i], "--only=", 7) == 0) kOnly = argv[i] + 7;
        else if (std::strncmp(argv[i], "--benchmark_", 12) == 0) continue;  // tools/bench.sh passes these to all
        else
        {
            std::fprintf(stderr, "usage: %s [--runs=N] [--reps=N] [--png=DIR] [--only=TEXT]\n", argv[0]);
            return 2;
        }
    }
    // Zero runs or a capture that does not match the name list ends with 1 before anything is
    // replayed.
    if (uiRuns == 0 || !Capture(uiRuns)) return 1;
    MakeImage();
    // Filtered after Capture, so the count check still sees every variant.
    if (!kOnly.empty())
    {
        // Only the variants whose name contains the text (to profile one).
        std::vector<Variant_t> kKept;
        for (const Variant_t& rkVariant : g_kVariants)
            if (rkVariant.kName.find(kOnly) != std::string::npos) kKept.push_back(rkVariant);
        g_kVariants.swap(kKept);
    }

    // All three back ends exist at once (each keeps its own state of the
    // shared surface), and every repetition plays a variant on each of them
    // in turn, so that a disturbance of the machine falls on all alike; the
    // best repetition of each counts.
    std::vector<std::unique_ptr<CBackend>> kBackends;
    kBackends.emplace_back(new CZelmBackend());
    kBackends.emplace_back(new CPixmanBackend());
    kBackends.emplace_back(new CCairoBackend());
    std::vector<std::vector<float>> kRates(kBackends.size());
    std::vector<std::string> kNames;
    for (const auto& pkBackend : kBackends) kNames.push_back(pkBackend->Name());
    for (const Variant_t& rkVariant : g_kVariants)
    {
        // Starts above any real time so the first repetition replaces it; a back end that cannot
        // draw the variant keeps it and gets rate 0 below.
        std::vector<double> kBest(kBackends.size(), 1e30);
        for (int r = 0; r < iReps; ++r)
        {
            for (size_t b = 0; b < kBackends.size(); ++b)
            {
                if (!kBackends[b]->CanDraw(rkVariant)) continue;
                const auto t0 = std::chrono::steady_clock::now();
                // The timed part is the ops alone, frame hand-overs included.
                for (const Op_t& rkOp : rkVariant.kOps) kBackends[b]->Play(rkOp);
                const auto t1 = std::chrono::steady_clock::now();
                kBest[b] = std::min(kBest[b], std::chrono::duration<double, std::micro>(t1 - t0).count());
                if (!kPngDir.empty() && r == iReps - 1)
                {
                    // The last frame of the variant, to compare the back ends by eye.
                    cairo_surface_t* pkShot = cairo_image_surface_create_for_data(
                        reinterpret_cast<unsigned char*>(g_kDisplay.data()), CAIRO_FORMAT_RGB16_565, W, H, W * 2);
                    std::string kFile = kPngDir + "/" + rkVariant.kName + "-" + kBackends[b]->Name() + ".png";
                    // Spaces become underscores only after the directory part, so the directory
                    // name is kept as given.
                    std::replace(kFile.begin() + static_cast<long>(kPngDir.size()) + 1, kFile.end(), ' ', '_');
                    cairo_surface_write_to_png(pkShot, kFile.c_str());
                    cairo_surface_destroy(pkShot);
                }
            }
        }
        for (size_t b = 0; b < kBackends.size(); ++b)
            kRates[b].push_back(kBackends[b]->CanDraw(rkVariant) ? Rate(kBest[b], rkVariant.ullItems) : 0.0f);
    }
    // The back ends are destroyed before printing; their names were copied into kNames first.
    kBackends.clear();
    std::printf("%-26s %12s %12s %12s %10s   (operations per second, %u runs a variant, best of %d)\n", "variant",
                kNames[0].c_str(), kNames[1].c_str(), kNames[2].c_str(), "zelm/best", uiRuns, iReps);
    for (size_t i = 0; i < g_kVariants.size(); ++i)
    {
        std::printf("%-26s", g_kVariants[i].kName.c_str());
        float vBestPeer = 0.0f;
        // Three columns, one per back end in the order they were added.
        for (int b = 0; b < 3; ++b)
        {
            // The best of pixman and cairo; the ratio zelm/best appears only where at least one of
            // them drew the variant.
            if (b > 0) vBestPeer = std::max(vBestPeer, kRates[b][i]);
            if (kRates[b][i] > 0.0f)
                std::printf(" %12u", static_cast<unsigned int>(kRates[b][i]));
            else
                std::printf(" %12s", "-");
        }
        if (vBestPeer > 0.0f)
            std::printf(" %10.2f", kRates[0][i] / vBestPeer);
        std::printf("\n");
    }
    const char* apcScores[3] = {"Primitive Score", "TextScore", "BlitScore"};
    // Each group's harmonic mean is multiplied by its factor before it is printed.
    const float avFactor[3] = {0.205f, 1.0f, 1.0f};
    for (int g = 0; g < 3; ++g)
    {
        std::printf("%-26s", apcScores[g]);
        for (int b = 0; b < 3; ++b)
        {
            unsigned int n = 0;
            // n counts the variants the back end could draw, so pixman's primitive score covers
            // only the variants made of kinds it supports.
            const float v = Harmonic(kRates[b], g, n) * avFactor[g];
            char acText[40];
            if (n == 0)
                std::snprintf(acText, sizeof(acText), "-");
            else
                std::snprintf(acText, sizeof(acText), "%.1f(%u)", v, n);
            std::printf(" %12s", acText);
        }
        std::printf("\n");
    }
    // 9, 3 and 21 (1 + 10 + 4 + 4 + 2) are the group sizes of the name list in Capture.
    std::printf("(n) = variants the score covers: 9 primitive, 3 text, 21 blit when all could be drawn\n");
    return 0;
}
