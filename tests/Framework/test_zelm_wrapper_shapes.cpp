// The Zelm graphics wrapper's curved and free shapes (arcs, rings, ellipse
// outlines, polygons) against cairo drawing the same geometry, the merge of
// a layer into the main layer, and the bitmap plane's textured 3D path
// against a model of where its four corners land.
#include <gtest/gtest.h>

#if ONDRIVEL_HAVE_CAIRO

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GUIBitmapPlane_Zelm.h"
#include "GUIComponentManager.h"
#include "GUIObject.h"
#include "GfxEnv.h"
#include "GfxWrapZelm.h"
#include "Zelm_Matrix3.h"
#include "Zelm_Screen.h"

namespace
{

void* s_apvZelmWrapperShapesNoBuffers[2] = {nullptr, nullptr};

const double cdZelmWrapperShapesPi = 3.14159265358979323846;

/// A wrapper over one ARGB32 screen, black, drawing opaque white.
class CCanvas
{
public:
    CCanvas(unsigned int w, unsigned int h)
        : m_uiW(w), m_uiH(h),
          m_kEnv(CGfxEnv::SM_FRAMEBUFFER, CGUICommonEnums::ARGB_8888, w, h, 1, s_apvZelmWrapperShapesNoBuffers, false),
          m_kWrap(&m_kEnv)
    {
        m_kWrap.CreateScreen();
        m_kWrap.SetInvalidatedRect(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h));
        m_kWrap.SetCliprect(CGUIRect(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)));
        m_kWrap.SetForegroundColor(0, 0, 0, 255);
        m_kWrap.FilledRect(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h));
        m_kWrap.SetForegroundColor(255, 255, 255, 255);
    }
    CGfxWrapZelm& Wrap() { return m_kWrap; }
    uint32_t Pixel(unsigned int x, unsigned int y)
    {
        const Zelm_Bitmap* pk = m_kWrap.GetRenderBitmap();
        uint32_t v;
        std::memcpy(&v, static_cast<const uint8_t*>(pk->GetData()) + y * pk->GetPitch() + 4 * x, 4);
        return v;
    }
    /// How much of each pixel is covered (green over black, 0 to 1).
    std::vector<double> Coverage()
    {
        std::vector<double> k(static_cast<size_t>(m_uiW) * m_uiH);
        for (unsigned int y = 0; y < m_uiH; ++y)
            for (unsigned int x = 0; x < m_uiW; ++x)
                k[y * m_uiW + x] = ((Pixel(x, y) >> 8) & 0xFF) / 255.0;
        return k;
    }

private:
    unsigned int m_uiW, m_uiH;
    CGfxEnv m_kEnv;
    CGfxWrapZelm m_kWrap;
};

/// cairo's coverage of the path that fnPath makes, filled or stroked with
/// square-cut ends and bevelled corners (the wrapper's outlines are strokes
/// of butt-ended segments) or round ones (a polygon's sides start with a
/// round cap). The library's lines are centred on whole
/// coordinates (pixel x spans x - 0.5 to x + 0.5), its polygon fills sample
/// pixel x at x + 0.5, as cairo does.
std::vector<double> Reference(unsigned int w, unsigned int h, const std::function<void(cairo_t*)>& fnPath,
                              bool bFill, double dLineWidth = 1.0, bool bRoundJoins = false)
{
    cairo_surface_t* pkSurface = cairo_image_surface_create(CAIRO_FORMAT_A8, static_cast<int>(w), static_cast<int>(h));
    cairo_t* pkCr = cairo_create(pkSurface);
    if (!bFill)
    {
        cairo_translate(pkCr, 0.5, 0.5);
    }
    fnPath(pkCr);
    if (bFill)
    {
        cairo_fill(pkCr);
    }
    else
    {
        // The library draws clipped anti-aliased lines wider than one pixel
        // (the wrapper's are) half a pixel narrower than asked; its own line
        // tests pin that.
        cairo_set_line_width(pkCr, dLineWidth > 1.0 ? dLineWidth - 0.5 : dLineWidth);
        cairo_set_line_cap(pkCr, CAIRO_LINE_CAP_BUTT);
        cairo_set_line_join(pkCr, bRoundJoins ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_BEVEL);
        cairo_stroke(pkCr);
    }
    cairo_surface_flush(pkSurface);
    const unsigned char* pub = cairo_image_surface_get_data(pkSurface);
    const int iStride = cairo_image_surface_get_stride(pkSurface);
    std::vector<double> k(static_cast<size_t>(w) * h);
    for (unsigned int y = 0; y < h; ++y)
        for (unsigned int x = 0; x < w; ++x)
            k[y * w + x] = pub[y * iStride + x] / 255.0;
    cairo_destroy(pkCr);
    cairo_surface_destroy(pkSurface);
    return k;
}

/// An ellipse as the wrapper's rectangle gives it: the shape spans the
/// pixel centres x1 to x2 - 1 and y1 to y2 - 1. Angles in degrees run
/// counter-clockwise on the screen from the +x axis; the rotation turns the
/// whole shape clockwise on the screen.
struct CEllipse
{
    double x1, y1, x2, y2, dRotation;
    double Cx() const { return (x1 + x2 - 1.0) / 2.0; }
    double Cy() const { return (y1 + y2 - 1.0) / 2.0; }
    double A() const { return (x2 - 1.0 - x1) / 2.0; }
    double B() const { return (y2 - 1.0 - y1) / 2.0; }
    /// Path of the arc from dFrom to dTo degrees (either direction) on
    /// semi-axes shrunk by dInset, continuing the current path.
    void Arc(cairo_t* pkCr, double dFrom, double dTo, double dInset = 0.0) const
    {
        cairo_save(pkCr);
        cairo_translate(pkCr, Cx(), Cy());
        cairo_rotate(pkCr, dRotation * cdZelmWrapperShapesPi / 180.0);
        const int ciSteps = 720;
        for (int i = 0; i <= ciSteps; ++i)
        {
            const double t = (dFrom + (dTo - dFrom) * i / ciSteps) * cdZelmWrapperShapesPi / 180.0;
            cairo_line_to(pkCr, (A() - dInset) * std::cos(t), -(B() - dInset) * std::sin(t));
        }
        cairo_restore(pkCr);
    }
    void Centre(cairo_t* pkCr) const { cairo_line_to(pkCr, Cx(), Cy()); }
};

/// What a shape of the wrapper and cairo's reference share: the covered area
/// and its centre. Anti-aliasing differs in how edge pixels are shaded
/// (cairo takes the exact area, Zelm approximates per span and blends
/// overlapping segment ends), and the wrapper approximates curves by 32 or
/// 64 straight steps (for the radii here at most 0.1 pixel off the curve).
/// So the area may differ by a few per cent and the centre by a fraction of
/// a pixel; a wrong angle, direction, radius, offset or fill rule moves
/// either by far more. Pixels that cairo sees fully inside or fully outside
/// with all their neighbours (no edge within a pixel) must match exactly.
/// rkActual is the coverage already divided by the colour's alpha share.
void ExpectLikeReference(const std::vector<double>& rkActual, const std::vector<double>& rkReference,
                         unsigned int w, unsigned int h, double dAreaShare, double dCentre, const std::string& rkWhat,
                         unsigned char ubAlpha = 255)
{
    double dAreaA = 0, dAreaR = 0, dXA = 0, dYA = 0, dXR = 0, dYR = 0;
    int iWrong = 0;
    for (unsigned int y = 0; y < h; ++y)
    {
        for (unsigned int x = 0; x < w; ++x)
        {
            const double a = rkActual[y * w + x], r = rkReference[y * w + x];
            dAreaA += a;
            dAreaR += r;
            dXA += a * x;
            dYA += a * y;
            dXR += r * x;
            dYR += r * y;
            if (x == 0 || y == 0 || x + 1 == w || y + 1 == h)
            {
                continue;
            }
            bool bAllIn = true, bAllOut = true;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                {
                    const double n = rkReference[(y + dy) * w + (x + dx)];
                    bAllIn = bAllIn && n == 1.0;
                    bAllOut = bAllOut && n == 0.0;
                }
            // ARGB32 blends an anti-aliased fill's inside too (never stores
            // it), whose 8-bit arithmetic may end up two steps low.
            if ((bAllIn && a < 1.0 - 2.5 / ubAlpha) || (bAllOut && a > 0.0))
            {
                if (iWrong++ < 5)
                {
                    ADD_FAILURE() << rkWhat << ": pixel " << x << "," << y << " is " << a << ", cairo " << r;
                }
            }
        }
    }
    EXPECT_EQ(iWrong, 0) << rkWhat;
    ASSERT_GT(dAreaR, 0.0) << rkWhat;
    ASSERT_GT(dAreaA, 0.0) << rkWhat;
    EXPECT_NEAR(dAreaA, dAreaR, dAreaShare * dAreaR) << rkWhat;
    EXPECT_NEAR(dXA / dAreaA, dXR / dAreaR, dCentre) << rkWhat;
    EXPECT_NEAR(dYA / dAreaA, dYR / dAreaR, dCentre) << rkWhat;
}

const unsigned int cuiZelmWrapperShapesW = 96;
const unsigned int cuiZelmWrapperShapesH = 80;

TEST(ZelmWrapperShapes, ArcsAndRingsMatchCairo)
{
    const struct
    {
        const char* pcName;
        CEllipse kShape;
        double dStart, dEnd, dRingWidth; // ring width 0: an arc
        bool bFilled;
        unsigned char ubAlpha = 255;
    } akCases[] = {
        {"quarter pie", {10, 8, 71, 69, 0}, 0, 90, 0, true},
        {"translucent pie", {10, 8, 71, 69, 0}, 100, 260, 0, true, 128},
        {"translucent ring outline", {8, 6, 73, 71, 0}, 0, 300, 10, false, 128},
        {"pie across 0 degrees", {10, 8, 71, 59, 0}, -60, 45, 0, true},
        {"turned three-quarter pie", {14, 10, 85, 61, 30}, 45, 315, 0, true},
        {"angles given downwards", {10, 8, 71, 69, 0}, 200, 100, 0, true},
        {"pie outline", {10, 8, 71, 69, 0}, 30, 150, 0, false},
        {"half ring", {8, 6, 73, 71, 0}, 0, 180, 12, true},
        {"translucent ring", {8, 6, 73, 71, 0}, 45, 270, 12, true, 96},
        {"turned elliptic ring", {10, 12, 89, 67, -20}, 90, 330, 9, true},
        {"ring outline", {8, 6, 73, 71, 0}, 210, 330, 14, false},
    };
    for (const auto& rkCase : akCases)
    {
        const CEllipse& e = rkCase.kShape;
        CCanvas kCanvas(cuiZelmWrapperShapesW, cuiZelmWrapperShapesH);
        const float vLineWidth = 2.0f;
        kCanvas.Wrap().SetLineWidth(vLineWidth);
        kCanvas.Wrap().SetForegroundColor(255, 255, 255, rkCase.ubAlpha);
        if (rkCase.dRingWidth > 0)
        {
            kCanvas.Wrap().Ring(static_cast<float>(e.x1), static_cast<float>(e.y1), static_cast<float>(e.x2),
                                static_cast<float>(e.y2), static_cast<float>(rkCase.dRingWidth),
                                static_cast<float>(rkCase.dStart), static_cast<float>(rkCase.dEnd),
                                static_cast<float>(e.dRotation), rkCase.bFilled);
        }
        else
        {
            kCanvas.Wrap().Arc(static_cast<float>(e.x1), static_cast<float>(e.y1), static_cast<float>(e.x2),
                               static_cast<float>(e.y2), static_cast<float>(rkCase.dStart),
                               static_cast<float>(rkCase.dEnd), static_cast<float>(e.dRotation), rkCase.bFilled);
        }
        const std::vector<double> kReference = Reference(
            cuiZelmWrapperShapesW, cuiZelmWrapperShapesH,
            [&](cairo_t* pkCr) {
                const double dLo = std::fmin(rkCase.dStart, rkCase.dEnd), dHi = std::fmax(rkCase.dStart, rkCase.dEnd);
                if (rkCase.dRingWidth > 0)
                {
                    e.Arc(pkCr, dLo, dHi);
                    e.Arc(pkCr, dHi, dLo, rkCase.dRingWidth);
                }
                else
                {
                    e.Centre(pkCr);
                    e.Arc(pkCr, dLo, dHi);
                }
                cairo_close_path(pkCr);
            },
            rkCase.bFilled, vLineWidth);
        // White at alpha a over black leaves a / 255 of the coverage.
        std::vector<double> kCoverage = kCanvas.Coverage();
        for (double& rd : kCoverage)
        {
            rd = std::fmin(1.0, rd * 255.0 / rkCase.ubAlpha);
        }
        ExpectLikeReference(kCoverage, kReference, cuiZelmWrapperShapesW, cuiZelmWrapperShapesH,
                            rkCase.bFilled ? 0.03 : 0.08, rkCase.bFilled ? 0.1 : 0.2, rkCase.pcName, rkCase.ubAlpha);
    }
}

TEST(ZelmWrapperShapes, EllipsesMatchCairo)
{
    // Outlines of three widths; filled ones that are no circle (a circle is
    // one dot), opaque and translucent.
    const struct
    {
        CEllipse kShape;
        float vLineWidth;
        bool bFilled;
        unsigned char ubAlpha;
    } akCases[] = {
        {{10, 8, 71, 69, 0}, 1.0f, false, 255},
        {{6, 10, 90, 61, 0}, 3.0f, false, 255},
        {{20.5, 15.25, 60.5, 70.75, 0}, 2.0f, false, 160},
        {{6, 10, 90, 61, 0}, 1.0f, true, 255},
        {{12.5, 4, 52.5, 75, 0}, 1.0f, true, 128},
    };
    for (const auto& rkCase : akCases)
    {
        const CEllipse& e = rkCase.kShape;
        CCanvas kCanvas(cuiZelmWrapperShapesW, cuiZelmWrapperShapesH);
        kCanvas.Wrap().SetLineWidth(rkCase.vLineWidth);
        kCanvas.Wrap().SetForegroundColor(255, 255, 255, rkCase.ubAlpha);
        kCanvas.Wrap().Ellipse(static_cast<float>(e.x1), static_cast<float>(e.y1), static_cast<float>(e.x2),
                               static_cast<float>(e.y2), rkCase.bFilled);
        const std::vector<double> kReference = Reference(
            cuiZelmWrapperShapesW, cuiZelmWrapperShapesH,
            [&](cairo_t* pkCr) {
                e.Arc(pkCr, 0, 360);
                cairo_close_path(pkCr);
            },
            rkCase.bFilled, rkCase.vLineWidth);
        std::vector<double> kCoverage = kCanvas.Coverage();
        for (double& rd : kCoverage)
        {
            rd = std::fmin(1.0, rd * 255.0 / rkCase.ubAlpha);
        }
        ExpectLikeReference(kCoverage, kReference, cuiZelmWrapperShapesW, cuiZelmWrapperShapesH,
                            rkCase.bFilled ? 0.03 : 0.08, rkCase.bFilled ? 0.1 : 0.2,
                            std::string(rkCase.bFilled ? "filled" : "outline") + " ellipse, width " +
                                std::to_string(rkCase.vLineWidth) + ", alpha " + std::to_string(rkCase.ubAlpha),
                            rkCase.ubAlpha);
    }
}

TEST(ZelmWrapperShapes, PolygonsMatchCairo)
{
    // A convex pentagon, a concave arrow and a self-crossing star (filled by
    // the library's even-odd rule: its middle stays empty).
    const std::vector<std::vector<float>> kPolygons = {
        {48, 6, 86, 34, 72, 74, 24, 74, 10, 34},
        {10, 30, 50, 30, 50, 10, 86, 40, 50, 70, 50, 50, 10, 50},
        {48, 4, 70, 72, 12, 30, 84, 30, 26, 72},
    };
    for (size_t i = 0; i < kPolygons.size(); ++i)
    {
        for (bool bFilled : {true, false})
        {
            std::vector<float> kPoints = kPolygons[i];
            CCanvas kCanvas(cuiZelmWrapperShapesW, cuiZelmWrapperShapesH);
            kCanvas.Wrap().SetLineWidth(2.0f);
            kCanvas.Wrap().Polygon(kPoints.data(), static_cast<unsigned int>(kPoints.size()), bFilled);
            const std::vector<double> kReference = Reference(
                cuiZelmWrapperShapesW, cuiZelmWrapperShapesH,
                [&](cairo_t* pkCr) {
                    cairo_set_fill_rule(pkCr, CAIRO_FILL_RULE_EVEN_ODD);
                    for (size_t p = 0; p < kPoints.size(); p += 2)
                    {
                        cairo_line_to(pkCr, kPoints[p], kPoints[p + 1]);
                    }
                    cairo_close_path(pkCr);
                },
                bFilled, 2.0, true);
            // A side's butt end reaches an eighth of the width past its
            // point (the library's clipped lines do), which at the sharp
            // corners moves some ink outwards.
            ExpectLikeReference(kCanvas.Coverage(), kReference, cuiZelmWrapperShapesW, cuiZelmWrapperShapesH,
                                bFilled ? 0.03 : 0.1, bFilled ? 0.1 : 0.35,
                                "polygon " + std::to_string(i) + (bFilled ? " filled" : " outline"));
        }
    }
}

/// A main layer and a second one of its own pixels, both ARGB32.
class CLayeredCanvas
{
public:
  CLayeredCanvas(const CGfxEnv::LayerConfiguration_t& rkLayer, unsigned char ubGlobalAlpha)
      : m_kEnv(CGfxEnv::SM_FRAMEBUFFER, CGUICommonEnums::ARGB_8888, cuiZelmWrapperShapesW, cuiZelmWrapperShapesH, 1,
               s_apvZelmWrapperShapesNoBuffers, false),
        m_kWrap(&m_kEnv)
  {
      m_kEnv.AddLayer(rkLayer);
      m_kEnv.SetGlobalAlpha(ubGlobalAlpha);
      m_kWrap.CreateScreen();
      // Main layer black, the layer's pixel (x, y) a colour of its own.
      Fill(Main(), [](unsigned, unsigned) { return 0xFF000000u; });
      Fill(Layer(rkLayer.m_uiLayerID), [](unsigned x, unsigned y) { return LayerPixel(x, y); });
    }
    static uint32_t LayerPixel(unsigned x, unsigned y) { return 0xFF000000u | (x * 9u) << 16 | (y * 13u) << 8 | 0x60u; }
    CGfxWrapZelm& Wrap() { return m_kWrap; }
    CGfxEnv& Env() { return m_kEnv; }
    Zelm_Bitmap* Main() { return m_kWrap.GetScreen()->GetActiveBitmap(); }
    Zelm_Bitmap* Layer(unsigned int uiID)
    {
        m_kWrap.SetTargetLayer(uiID);
        Zelm_Bitmap* pk = static_cast<Zelm_Screen*>(m_kWrap.GetRenderBitmap())->GetActiveBitmap();
        m_kWrap.SetTargetLayer(0);
        return pk;
    }
    static uint32_t At(Zelm_Bitmap* pk, unsigned x, unsigned y)
    {
        uint32_t v;
        std::memcpy(&v, static_cast<const uint8_t*>(pk->GetData()) + y * pk->GetPitch() + 4 * x, 4);
        return v;
    }

private:
    template <class F>
    static void Fill(Zelm_Bitmap* pk, F fnPixel)
    {
        for (unsigned y = 0; y < pk->GetHeight(); ++y)
            for (unsigned x = 0; x < pk->GetWidth(); ++x)
            {
                const uint32_t v = fnPixel(x, y);
                std::memcpy(static_cast<uint8_t*>(pk->GetData()) + y * pk->GetPitch() + 4 * x, &v, 4);
            }
    }
    CGfxEnv m_kEnv;
    CGfxWrapZelm m_kWrap;
};

TEST(ZelmWrapperMerge, VisiblePartOfALayerLandsAtItsPlaceWithItsAlpha)
{
    const struct
    {
        const char* pcName;
        int x, y;                   // layer position on the screen
        int vx, vy;                 // visible part inside the layer
        unsigned int vw, vh;
        unsigned char ubAlpha, ubGlobal;
        bool bVisible, bModified;
        bool bMerged;
    } akCases[] = {
        {"whole layer", 10, 12, 0, 0, 24, 16, 255, 255, true, true, true},
        {"part of it", 30, 20, 5, 3, 10, 8, 255, 255, true, true, true},
        {"translucent", 4, 40, 0, 0, 24, 16, 128, 255, true, true, true},
        {"under a global alpha", 4, 40, 2, 2, 20, 12, 200, 100, true, true, true},
        {"partly off the top left", -6, -4, 0, 0, 24, 16, 255, 255, true, true, true},
        {"partly off the bottom right", 80, 70, 0, 0, 24, 16, 255, 255, true, true, true},
        {"hidden", 10, 12, 0, 0, 24, 16, 255, 255, false, true, false},
        {"unchanged", 10, 12, 0, 0, 24, 16, 255, 255, true, false, false},
        {"nothing visible", 10, 12, 0, 0, 0, 16, 255, 255, true, true, false},
    };
    for (const auto& c : akCases)
    {
        CGfxEnv::LayerConfiguration_t kLayer;
        kLayer.m_uiLayerID = 3;
        kLayer.m_ePixFormat = CGUICommonEnums::ARGB_8888;
        kLayer.m_uiNumBuffers = 1;
        kLayer.m_uiWidth = kLayer.m_uiPaddedWidth = 24;
        kLayer.m_uiHeight = 16;
        kLayer.m_iXPos = c.x;
        kLayer.m_iYPos = c.y;
        kLayer.m_iVisibleXPos = c.vx;
        kLayer.m_iVisibleYPos = c.vy;
        kLayer.m_uiVisibleWidth = c.vw;
        kLayer.m_uiVisibleHeight = c.vh;
        kLayer.m_ubAlpha = c.ubAlpha;
        kLayer.m_bVisible = c.bVisible;
        kLayer.m_bModified = c.bModified;
        CLayeredCanvas kCanvas(kLayer, c.ubGlobal);
        ASSERT_EQ(kCanvas.Wrap().GetNumberOfScreens(), 2u) << c.pcName;
        kCanvas.Wrap().MergeLayer(0); // the main layer merges into nothing
        kCanvas.Wrap().MergeLayer(1);

        // The model: the visible part, blended with the layer's alpha times
        // the global alpha, at the layer's position plus the visible offset;
        // black elsewhere.
        const unsigned a = c.ubAlpha * c.ubGlobal / 255u;
        int iWrong = 0;
        for (unsigned y = 0; y < cuiZelmWrapperShapesH; ++y)
        {
            for (unsigned x = 0; x < cuiZelmWrapperShapesW; ++x)
            {
                const int lx = static_cast<int>(x) - c.x, ly = static_cast<int>(y) - c.y;
                const bool bInside = c.bMerged && lx >= c.vx && ly >= c.vy && lx < c.vx + static_cast<int>(c.vw) &&
                                     ly < c.vy + static_cast<int>(c.vh);
                const uint32_t uiActual = CLayeredCanvas::At(kCanvas.Main(), x, y);
                bool bMatch = uiActual == 0xFF000000u;
                if (bInside)
                {
                    const uint32_t s = CLayeredCanvas::LayerPixel(static_cast<unsigned>(lx), static_cast<unsigned>(ly));
                    bMatch = (uiActual >> 24) == 0xFF;
                    for (int iShift = 0; iShift < 24; iShift += 8)
                    {
                        // Blends of the library may end up to two 8-bit steps low.
                        const double dWant = ((s >> iShift) & 0xFF) * a / 255.0;
                        const double dGot = (uiActual >> iShift) & 0xFF;
                        bMatch = bMatch && dGot <= dWant + 0.5 && dGot >= dWant - 2.5;
                    }
                }
                if (!bMatch && iWrong++ < 5)
                {
                    ADD_FAILURE() << c.pcName << ": pixel " << x << "," << y << " is " << std::hex << uiActual;
                }
            }
        }
        EXPECT_EQ(iWrong, 0) << c.pcName;
    }
}

/// Where a point of a plane lands on the screen: turned by Rx(x) Ry(y) Rz(z)
/// (degrees), moved by the plane's position, projected through the view the
/// plane sets (centre = the object's centre; a 3D unit at depth z is
/// (screen width / 2) / (tan(fov / 2) z) pixels, also vertically, since the
/// view's aspect is the screen's).
struct CPlaneModel
{
    double ax, ay, az;     // degrees
    double tx, ty, tz;     // the plane's 3D position
    double cx, cy;         // centre of projection on the screen
    double dFocal;         // (screen width / 2) / tan(fov / 2)
    void Project(double x, double y, double& rdX, double& rdY) const
    {
        const double a = ax * cdZelmWrapperShapesPi / 180.0, b = ay * cdZelmWrapperShapesPi / 180.0,
                     c = az * cdZelmWrapperShapesPi / 180.0;
        // Rz, then Ry, then Rx (the matrix Rx Ry Rz applied to a column).
        const double x1 = x * std::cos(c) - y * std::sin(c), y1 = x * std::sin(c) + y * std::cos(c), z1 = 0.0;
        const double x2 = x1 * std::cos(b) + z1 * std::sin(b), y2 = y1, z2 = -x1 * std::sin(b) + z1 * std::cos(b);
        const double x3 = x2, y3 = y2 * std::cos(a) - z2 * std::sin(a), z3 = y2 * std::sin(a) + z2 * std::cos(a);
        const double px = x3 + tx, py = y3 + ty, pz = z3 + tz;
        rdX = cx + px * dFocal / pz;
        rdY = cy + py * dFocal / pz;
    }
};

TEST(ZelmWrapperPlane, TurnedPlaneLandsWhereItsCornersAreProjected)
{
    const unsigned int w = 160, h = 120;
    CGfxEnv kEnv(CGfxEnv::SM_FRAMEBUFFER, CGUICommonEnums::ARGB_8888, w, h, 1, s_apvZelmWrapperShapesNoBuffers, false);
    ASSERT_TRUE(CGfxWrapZelm::CreateInstance(&kEnv)); // the plane asks the installed wrapper for the screen size
    CGfxWrapZelm& rkWrap = static_cast<CGfxWrapZelm&>(CGUIComponentManager::GetInstance().GetGfxWrap());
    {
        const float pw = 40.0f, ph = 30.0f;
        CGUIObject kObject(nullptr, 60.0f, 45.0f, pw, ph, static_cast<ObjectHandle_t>(0));
        const unsigned int uiID = rkWrap.CreateBitmapPlane(kObject, pw, ph);
        CGUIBitmapPlane_Zelm& rkPlane = dynamic_cast<CGUIBitmapPlane_Zelm&>(rkWrap.GetBitmapPlane(uiID));

        // The plane's quarters: red, green / blue, white.
        const uint32_t auiQuarter[4] = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu};
        ASSERT_TRUE(rkWrap.DrawToBitmap(uiID));
        for (unsigned q = 0; q < 4; ++q)
        {
            const uint32_t c = auiQuarter[q];
            rkWrap.SetForegroundColor(static_cast<unsigned char>(c >> 16), static_cast<unsigned char>(c >> 8),
                                      static_cast<unsigned char>(c), 255);
            const float x = (q % 2) * pw / 2, y = (q / 2) * ph / 2;
            rkWrap.FilledRect(x, y, x + pw / 2, y + ph / 2);
        }
        ASSERT_TRUE(rkWrap.DrawToScreen());

        const struct
        {
            const char* pcName;
            float ax, ay, az, vDepth; // depth as a share of the distance that shows the plane 1:1
        } akCases[] = {
            {"turned about y", 0, 30, 0, 1.0f},
            {"turned about x and z", 25, 0, 15, 1.0f},
            {"all three axes, farther away", -20, 35, -40, 1.4f},
        };
        for (const auto& c : akCases)
        {
            rkWrap.SetInvalidatedRect(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h));
            rkWrap.SetCliprect(CGUIRect(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)));
            rkWrap.SetForegroundColor(0, 0, 0, 255);
            rkWrap.FilledRect(0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h));
            const float vDistance = rkPlane.Get2DPlaneDistance();
            rkPlane.SetPos3D(0.0f, 0.0f, vDistance * c.vDepth);
            rkPlane.RotateX(c.ax);
            rkPlane.RotateY(c.ay);
            rkPlane.RotateZ(c.az);
            rkPlane.DoDraw();

            const CPlaneModel kModel = {c.ax, c.ay, c.az, rkPlane.GetXPos(), rkPlane.GetYPos(), rkPlane.GetZPos(),
                                        60.0 + pw / 2.0, 45.0 + ph / 2.0,
                                        (w / 2.0) / std::tan(rkPlane.GetFOV() / 2.0 * cdZelmWrapperShapesPi / 180.0)};
            // Unturned at that distance the plane would cover its object exactly.
            double dX, dY;
            CPlaneModel kFlat = kModel;
            kFlat.ax = kFlat.ay = kFlat.az = 0;
            kFlat.tz = vDistance;
            kFlat.Project(-pw / 2.0, -ph / 2.0, dX, dY);
            ASSERT_NEAR(dX, 60.0, 0.01) << "the model's focal length";
            ASSERT_NEAR(dY, 45.0, 0.01);

            const Zelm_Bitmap* pkScreen = rkWrap.GetRenderBitmap();
            auto kAt = [pkScreen](int x, int y) {
                uint32_t v;
                std::memcpy(&v, static_cast<const uint8_t*>(pkScreen->GetData()) + y * pkScreen->GetPitch() + 4 * x, 4);
                return v & 0xFFFFFFu;
            };
            // The middle of each quarter shows its colour (blended at the plane's
            // alpha 255, which may end two 8-bit steps low).
            for (unsigned q = 0; q < 4; ++q)
            {
                kModel.Project(((q % 2) ? 1 : -1) * pw / 4.0, ((q / 2) ? 1 : -1) * ph / 4.0, dX, dY);
                const uint32_t uiGot = kAt(static_cast<int>(std::lround(dX)), static_cast<int>(std::lround(dY)));
                for (int iShift = 0; iShift < 24; iShift += 8)
                {
                    EXPECT_NEAR(static_cast<int>((uiGot >> iShift) & 0xFF),
                                static_cast<int>((auiQuarter[q] >> iShift) & 0xFF), 2)
                        << c.pcName << ": quarter " << q << " at " << dX << "," << dY << " is " << std::hex << uiGot;
                }
            }
            // What was drawn spans the projected corners (to a pixel and a half:
            // edge pixels and the texture's sampling).
            double dMinX = 1e9, dMinY = 1e9, dMaxX = -1e9, dMaxY = -1e9;
            for (int iCorner = 0; iCorner < 4; ++iCorner)
            {
                kModel.Project((iCorner & 1 ? 0.5 : -0.5) * pw, (iCorner & 2 ? 0.5 : -0.5) * ph, dX, dY);
                dMinX = std::fmin(dMinX, dX);
                dMinY = std::fmin(dMinY, dY);
                dMaxX = std::fmax(dMaxX, dX);
                dMaxY = std::fmax(dMaxY, dY);
            }
            int iMinX = static_cast<int>(w), iMinY = static_cast<int>(h), iMaxX = -1, iMaxY = -1;
            for (int y = 0; y < static_cast<int>(h); ++y)
                for (int x = 0; x < static_cast<int>(w); ++x)
                    if (kAt(x, y) != 0)
                    {
                        iMinX = std::min(iMinX, x);
                        iMinY = std::min(iMinY, y);
                        iMaxX = std::max(iMaxX, x);
                        iMaxY = std::max(iMaxY, y);
                    }
            EXPECT_NEAR(iMinX, dMinX, 1.5) << c.pcName;
            EXPECT_NEAR(iMinY, dMinY, 1.5) << c.pcName;
            EXPECT_NEAR(iMaxX + 1, dMaxX, 1.5) << c.pcName;
            EXPECT_NEAR(iMaxY + 1, dMaxY, 1.5) << c.pcName;
        }
        rkWrap.DeleteBitmapPlane(uiID);
    } // the object goes while the wrapper is still installed
    CGfxWrap::DeleteInstance();
}

} // namespace

#endif
