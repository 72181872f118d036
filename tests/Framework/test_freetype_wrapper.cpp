// The FreeType font wrapper with DejaVu Sans: widths and fitting characters
// against advances FreeType gives when asked directly here, glyph pixels
// against FreeType's own rendering, rotation by 180 degrees, missing glyphs,
// characters outside the basic plane, large sizes, face sharing and
// unloading, a small glyph cache and broken or missing font files; the
// wrapper's own tables of recent glyph indexes, bitmaps and kerning pairs
// against FreeType's answers.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_CACHE_H

#include "FntWrapFreeType.h"
#include "FreeTypeLookupCache.h"
#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIResourceFileHandler.h"
#include "GUIResourceManager.h"
#include "GfxEnv.h"
#include "GfxWrapZelm.h"
#include "GUITestPixelHarness.h"
#include "MemoryFileSys.h"
#include "TraceCapture.h"
#include "ZovStringText.h"
#include "Zelm_Screen.h"


namespace
{

using TestSupport::CTraceCapture;
using TestSupport::FromUnits;
using TestSupport::FromUTF8;

// Both the wrapper and CReferenceFace open the face from this path, so the expected numbers come
// from the same font file that the wrapper draws with.
const char* const cpcSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const cpcSerif = "/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf";

// Lets a test name any integer as a font ID, including -1 for the default font and -3 for an
// invalid one.
FontResource_t Fnt(int i)
{
    return static_cast<FontResource_t>(i);
}

/// FreeType asked directly: advances, kerning and glyph images of one face
/// at one pixel size, hinted as the wrapper's glyph cache hints.
class CReferenceFace
{
public:
    // Each reference face owns its own FT_Library, apart from the wrapper's library and cache
    // manager, and is set to the same pixel size in both directions.
    CReferenceFace(const char* pcPath, unsigned int uiSize)
    {
        FT_Init_FreeType(&m_pkLibrary);
        FT_New_Face(m_pkLibrary, pcPath, 0, &m_pkFace);
        FT_Set_Pixel_Sizes(m_pkFace, uiSize, uiSize);
    }
    // The face belongs to the library, so it is released first.
    ~CReferenceFace()
    {
        FT_Done_Face(m_pkFace);
        FT_Done_FreeType(m_pkLibrary);
    }
    // FreeType answers 0 for a code point the face lacks; 0 is the missing-glyph index, which is
    // also passed to Advance as it stands.
    FT_UInt Glyph(uint32_t c) const { return FT_Get_Char_Index(m_pkFace, c); }
    // The outline is loaded without embedded bitmaps, and advance.x in 26.6 fixed point is rounded
    // to the nearest pixel: 480 units (7.5 px) + 32 = 512, >> 6 = 8.
    int Advance(FT_UInt g) const
    {
        FT_Load_Glyph(m_pkFace, g, FT_LOAD_NO_BITMAP);
        return static_cast<int>((m_pkFace->glyph->advance.x + 32) >> 6);
    }
    // The first character has no previous glyph (0), so it gets no kerning, as does a face without
    // kerning. The result is rounded up: 70 units (about 1.09 px) + 63 = 133, >> 6 = 2.
    int Kerning(FT_UInt a, FT_UInt b) const
    {
        if (!FT_HAS_KERNING(m_pkFace) || a == 0 || b == 0)
        {
            return 0;
        }
        FT_Vector k;
        FT_Get_Kerning(m_pkFace, a, b, FT_KERNING_DEFAULT, &k);
        return static_cast<int>((k.x + 63) >> 6);
    }
    /// Pen position after each character of the code points.
    std::vector<int> Pens(const std::vector<uint32_t>& kText) const
    {
        // The kerning with the previous glyph is added before each advance, so for "AV" the pens
        // are adv(A), then adv(A) + kern(A,V) + adv(V).
        std::vector<int> kPens;
        int iPen = 0;
        FT_UInt uiPrev = 0;
        for (uint32_t c : kText)
        {
            const FT_UInt g = Glyph(c);
            iPen += Kerning(uiPrev, g) + Advance(g);
            kPens.push_back(iPen);
            uiPrev = g;
        }
        return kPens;
    }
    // This guards the empty text, for which Pens is empty and back() may not be called.
    int Width(const std::vector<uint32_t>& kText) const { return kText.empty() ? 0 : Pens(kText).back(); }
    // The design-unit ascender times the 16.16 y_scale gives 26.6 pixels, rounded up like the
    // kerning. The descender is normally negative, so the line height the tests expect is
    // Ascender() - Descender().
    int Ascender() const { return static_cast<int>((FT_MulFix(m_pkFace->ascender, m_pkFace->size->metrics.y_scale) + 63) >> 6); }
    int Descender() const
    {
        return static_cast<int>((FT_MulFix(m_pkFace->descender, m_pkFace->size->metrics.y_scale) + 63) >> 6);
    }
    /// The glyph's coverage rows (width x height, by pitch) and bearings.
    std::vector<uint8_t> Render(FT_UInt g, int& w, int& h, int& left, int& top) const
    {
        // FT_LOAD_RENDER leaves an 8-bit coverage bitmap in the glyph slot. bitmap_left is the
        // offset from the pen, and bitmap_top is the height of the top row above the baseline.
        FT_Load_Glyph(m_pkFace, g, FT_LOAD_NO_BITMAP | FT_LOAD_RENDER);
        const FT_Bitmap& b = m_pkFace->glyph->bitmap;
        w = static_cast<int>(b.width);
        h = static_cast<int>(b.rows);
        left = m_pkFace->glyph->bitmap_left;
        top = m_pkFace->glyph->bitmap_top;
        // Rows may be padded to the pitch, so each row is copied on its own into a buffer exactly
        // w bytes wide.
        std::vector<uint8_t> kPixels(static_cast<size_t>(w) * h);
        for (int r = 0; r < h; ++r)
        {
            std::memcpy(kPixels.data() + r * w, b.buffer + r * b.pitch, w);
        }
        return kPixels;
    }

private:
    FT_Library m_pkLibrary = nullptr;
    FT_Face m_pkFace = nullptr;
};

// A minimal UTF-8 decoder with no validation. The lead byte decides how many continuation bytes
// follow and masks its own payload; each continuation byte then adds six bits. Malformed input
// would read past the sequence.
std::vector<uint32_t> CodePoints(const char* pcUTF8)
{
    std::vector<uint32_t> kResult;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(pcUTF8);
    while (*p)
    {
        uint32_t c = *p++;
        int n = 0;
        if (c >= 0xF0) { c &= 0x07; n = 3; }
        else if (c >= 0xE0) { c &= 0x0F; n = 2; }
        else if (c >= 0xC0) { c &= 0x1F; n = 1; }
        while (n-- > 0) c = (c << 6) | (*p++ & 0x3F);
        kResult.push_back(c);
    }
    return kResult;
}

/// The wrapper on a white-on-black RGB565 screen of the pixel harness, the
/// resource manager holding the fonts.
class FreeTypeWrapperTest : public ::testing::Test
{
protected:
    // The 400 x 400 screen is narrower than the 300 px "W W" measured below, and kBand samples all
    // cuiW columns.
    static constexpr unsigned int cuiW = 400;
    static constexpr unsigned int cuiH = 400;

    // The default harness is built with uiCache 16384, uiFaces 10 and uiSizes 10.
    // SmallCacheBudgetKeepsResultsRight tears it down and builds it again with 2048, 1 and 1.
    void SetUp() override { Build(16384, 10, 10); }
    void Build(unsigned int uiCache, unsigned int uiFaces, unsigned int uiSizes)
    {
        // The count of open files is taken before the harness exists, so TearDown can require
        // every file opened since then to be closed. Build takes the count again when a test
        // rebuilds.
        m_uiFilesBefore = CGUIComponentManager::GetInstance().GetResourceFileHandler().GetOpenFileCount();
        m_pkHarness.reset(new TestSupport::CPixelHarness(cuiW, cuiH, false, 16, uiCache, uiFaces, uiSizes));
        m_pkHarness->AddFontFile(cpcSerif);
        m_pkGfx = &m_pkHarness->Gfx();
        m_pkFnt = &m_pkHarness->Fnt();
        // A black screen means that Coverage and LitPixels see only what the test itself draws.
        m_pkHarness->Clear(0x000000);
    }
    // The harness is destroyed before the checks, so a face left open or a file left unclosed by
    // any test fails here. A second call after an explicit TearDown and Build is harmless.
    void TearDown() override
    {
        m_pkHarness.reset();
        EXPECT_EQ(CFntWrapFreeType::GetOpenFaceCount(), 0u);
        EXPECT_EQ(CGUIComponentManager::GetInstance().GetResourceFileHandler().GetOpenFileCount(), m_uiFilesBefore);
    }
    void Register(int iID, const char* pcPath, unsigned int uiSize, CFntWrap::GUIFont_t eStyle = CFntWrap::FNT_NORMAL)
    {
        m_pkHarness->RegisterFont(iID, pcPath, uiSize, eStyle);
    }
    void Measure(const Zov_String& kText, float& w, float& h) { m_pkFnt->RequiredSpace(&kText, w, h); }
    uint16_t Pixel(unsigned x, unsigned y) const { return m_pkHarness->Pixel(x, y); }
    /// The green channel as coverage 0..255 (white text on black).
    int Coverage(unsigned x, unsigned y) const { return ((Pixel(x, y) >> 5) & 63) * 255 / 63; }
    unsigned int LitPixels() const { return m_pkHarness->InkCount(0x000000, CGUIRect(0, 0, cuiW, cuiH)); }
    /// Writes the screen as a PNG beside the test program for a person to see.
    void Dump(const char* pcName) const { m_pkHarness->DumpPNG(std::string("freetype_wrapper_") + pcName); }
    TestSupport::CMemoryFileSys& Files() { return m_pkHarness->Files(); }

    std::unique_ptr<TestSupport::CPixelHarness> m_pkHarness;
    CGfxWrapZelm* m_pkGfx = nullptr;
    CFntWrapFreeType* m_pkFnt = nullptr;
    unsigned int m_uiFilesBefore = 0;
};

TEST_F(FreeTypeWrapperTest, WidthsAndHeightsMatchFreeTypesOwnAdvances)
{
    Register(1, cpcSans, 14);
    Register(2, cpcSans, 32);
    const char* apcTexts[] = {"Hello, World", ("Gr\xC3\xB6\xC3\x9F" "e AVAWAY") /* one text: the escape ends at "e" */,
                              "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82 \xD0\xBC\xD0\xB8\xD1\x80",
                              // Arabic presentation forms: "salam" shaped.
                              "\xEF\xBB\xB3\xEF\xBA\x8E\xEF\xBB\xA0\xEF\xBA\xB3 \xEF\xBA\x8D"};
    for (int iFont = 1; iFont <= 2; ++iFont)
    {
        // This size must match the registration of fonts 1 and 2 above.
        const unsigned int uiSize = iFont == 1 ? 14 : 32;
        CReferenceFace kRef(cpcSans, uiSize);
        m_pkFnt->SetFont(Fnt(iFont));
        EXPECT_EQ(m_pkFnt->GetAscender(), kRef.Ascender());
        EXPECT_EQ(m_pkFnt->GetDescender(), kRef.Descender());
        for (const char* pcText : apcTexts)
        {
            float w = -1, h = -1;
            Measure(FromUTF8(pcText), w, h);
            // Widths are compared exactly as floats, so the wrapper must produce whole pixels
            // rounded as in CReferenceFace.
            EXPECT_EQ(w, kRef.Width(CodePoints(pcText))) << pcText << " at " << uiSize;
            // The height is the line height whatever the characters are.
            EXPECT_EQ(h, kRef.Ascender() - kRef.Descender());
        }
        // Spacing follows every character.
        m_pkFnt->SetFontSpacing(2.0f);
        float w = 0, h = 0;
        Measure(FromUTF8("A B"), w, h);
        // "A B" has three characters, so a spacing of 2 adds 3 * 2 = 6, including after the last
        // character.
        EXPECT_EQ(w, kRef.Width(CodePoints("A B")) + 6);
        // The spacing is reset so that the next font's measurements start without it.
        m_pkFnt->SetFontSpacing(0.0f);
    }
    // Without any font change, an empty text measures 0 by 0 rather than one line high.
    float w = -1, h = -1;
    Measure(FromUTF8(""), w, h);
    EXPECT_EQ(w, 0.0f);
    EXPECT_EQ(h, 0.0f);
}

TEST_F(FreeTypeWrapperTest, FittingCharactersAgreeWithTheReferencePens)
{
    Register(1, cpcSans, 14);
    m_pkFnt->SetFont(Fnt(1));
    CReferenceFace kRef(cpcSans, 14);
    const char* pcText = "The quick brown fox jumps";
    const std::vector<int> kPens = kRef.Pens(CodePoints(pcText));
    const Zov_String kText = FromUTF8(pcText);
    for (float vMax : {0.0f, 5.0f, 37.0f, 80.5f, 120.0f, 1000.0f})
    {
        // A character fits while the pen after it is at most vMax. A width of 0 fits none, 1000
        // fits all 25, and 80.5 shows that a fractional width is compared against whole pens.
        unsigned int uiExpected = 0;
        while (uiExpected < kPens.size() && kPens[uiExpected] <= vMax)
        {
            ++uiExpected;
        }
        // 99 shows whether FittingNumChars wrote its result at all.
        unsigned int uiNum = 99;
        m_pkFnt->FittingNumChars(&kText, vMax, uiNum, false);
        EXPECT_EQ(uiNum, uiExpected) << "width " << vMax;
    }
}

TEST_F(FreeTypeWrapperTest, DrawnGlyphsAreFreeTypesCoverageAtThePen)
{
    Register(1, cpcSans, 32);
    m_pkFnt->SetFont(Fnt(1));
    CReferenceFace kRef(cpcSans, 32);
    const char* pcText = "Ag\xD0\x96";
    const Zov_String kText = FromUTF8(pcText);
    // The y given is the top of the line, so the baseline is at 30 + ascender.
    m_pkGfx->Text(20.0f, 30.0f, &kText);
    Dump("latin_cyrillic");
    int iPen = 0;
    FT_UInt uiPrev = 0;
    int iChecked = 0;
    for (uint32_t c : CodePoints(pcText))
    {
        const FT_UInt g = kRef.Glyph(c);
        // As in Pens, kerning moves the pen before the glyph is drawn and the advance after it.
        iPen += kRef.Kerning(uiPrev, g);
        int w, h, left, top;
        const std::vector<uint8_t> kCov = kRef.Render(g, w, h, left, top);
        // The glyph's top row lies bitmap_top above the baseline, hence 30 + ascender - top.
        const int x0 = 20 + iPen + left;
        const int y0 = 30 + kRef.Ascender() - top;
        for (int r = 0; r < h; ++r)
            for (int col = 0; col < w; ++col)
            {
                EXPECT_NEAR(Coverage(x0 + col, y0 + r), kCov[r * w + col], 9) << c << " at " << col << "," << r;
                ++iChecked;
            }
        iPen += kRef.Advance(g);
        uiPrev = g;
    }
    // This shows that the glyphs were not empty and that the loop compared real pixels.
    EXPECT_GT(iChecked, 300);
}

TEST_F(FreeTypeWrapperTest, TextTurnedBy180IsTheGlyphTurnedAtThePen)
{
    Register(1, cpcSans, 32);
    m_pkFnt->SetFont(Fnt(1));
    CReferenceFace kRef(cpcSans, 32);
    // The rotation is set back to RO_0 right after drawing, so later drawing in the fixture is
    // unturned.
    m_pkFnt->SetRotation(CGUICommonEnums::RO_180);
    const Zov_String kText = FromUTF8("F");
    m_pkFnt->Text(200.0f, 200.0f, &kText);
    m_pkFnt->SetRotation(CGUICommonEnums::RO_0);
    int w, h, left, top;
    const std::vector<uint8_t> kCov = kRef.Render(kRef.Glyph('F'), w, h, left, top);
    // The glyph's right edge lies at x - left; it hangs above y.
    const int px = 200 - (left + w);
    const int py = 200 - h - (kRef.Ascender() - top);
    for (int r = 0; r < h; ++r)
        for (int c = 0; c < w; ++c)
        {
            // Glyph pixel (c, r) appears mirrored in both axes within the box that starts at px,
            // py.
            EXPECT_NEAR(Coverage(px + (w - 1 - c), py + (h - 1 - r)), kCov[r * w + c], 9) << c << "," << r;
        }
    // The column just past the turned glyph's right edge is still black.
    EXPECT_EQ(Pixel(px + w + 1, py + h / 2), 0);
}

TEST_F(FreeTypeWrapperTest, MissingGlyphsAndSurrogatePairsAreOneGlyphEach)
{
    Register(1, cpcSans, 14);
    m_pkFnt->SetFont(Fnt(1));
    CReferenceFace kRef(cpcSans, 14);
    // U+4E00 is not in DejaVu Sans: its missing-glyph shape stands in and
    // the text goes on.
    ASSERT_EQ(kRef.Glyph(0x4E00), 0u);
    // w and h are reused by every Measure in this test.
    float w = 0, h = 0;
    Measure(FromUTF8("A\xE4\xB8\x80" "B"), w, h);
    // The missing glyph is measured with its own advance, glyph 0, between its neighbours.
    EXPECT_EQ(w, kRef.Advance(kRef.Glyph('A')) + kRef.Advance(0) + kRef.Advance(kRef.Glyph('B')));

    // A surrogate pair is one character: the glyph of its code point, once.
    for (uint32_t cp : {0x1D400u, 0x1F600u, 0x10348u})
    {
        // For 0x1F600: 0xF600 >> 10 = 0x3D gives 0xD83D, and 0xF600 & 0x3FF = 0x200 gives 0xDE00.
        const unsigned short usHigh = static_cast<unsigned short>(0xD800 + ((cp - 0x10000) >> 10));
        const unsigned short usLow = static_cast<unsigned short>(0xDC00 + ((cp - 0x10000) & 0x3FF));
        const Zov_String kPair = FromUnits({usHigh, usLow});
        Measure(kPair, w, h);
        EXPECT_EQ(w, kRef.Advance(kRef.Glyph(cp))) << std::hex << cp;
        unsigned int uiNum = 0;
        m_pkFnt->FittingNumChars(&kPair, 1000.0f, uiNum, false);
        // FittingNumChars counts UTF-16 units, so a pair that fits counts as 2.
        EXPECT_EQ(uiNum, 2u);
    }
    // A lone surrogate is a missing glyph of its own.
    Measure(FromUnits({0xD800, 'A'}), w, h);
    // The high surrogate is not joined with the 'A' after it, so the two become two glyphs.
    EXPECT_EQ(w, kRef.Advance(0) + kRef.Advance(kRef.Glyph('A')));
}

TEST_F(FreeTypeWrapperTest, LargeSizesBeyondTheGlyphCacheRenderAndMeasure)
{
    // At 300 px glyphs exceed the 8-bit fields of the small-bitmap cache.
    Register(1, cpcSans, 300);
    m_pkFnt->SetFont(Fnt(1));
    CReferenceFace kRef(cpcSans, 300);
    float w = 0, h = 0;
    Measure(FromUTF8("W W"), w, h);
    EXPECT_EQ(w, kRef.Width(CodePoints("W W")));
    // The measured width is wider than the 400 px screen, so it cannot depend on what is drawn.
    EXPECT_GT(w, 400.0f);
    const Zov_String kText = FromUTF8("g");
    // Drawn at y 0, the large glyph runs partly beyond the screen, and the loop skips those
    // pixels.
    m_pkFnt->Text(10.0f, 0.0f, &kText);
    Dump("large_g");
    int gw, gh, left, top;
    const std::vector<uint8_t> kCov = kRef.Render(kRef.Glyph('g'), gw, gh, left, top);
    unsigned int uiExpectedLit = 0;
    int iWrong = 0;
    for (int r = 0; r < gh; ++r)
        for (int c = 0; c < gw; ++c)
        {
            const int x = 10 + left + c, y = kRef.Ascender() - top + r;
            if (x < 0 || y < 0 || x >= static_cast<int>(cuiW) || y >= static_cast<int>(cuiH))
                continue;
            // Only pixels with visible coverage are counted, to show that more than 1000 of the
            // glyph's pixels were actually compared.
            uiExpectedLit += kCov[r * gw + c] > 8 ? 1 : 0;
            iWrong += std::abs(Coverage(x, y) - kCov[r * gw + c]) > 9 ? 1 : 0;
        }
    EXPECT_GT(uiExpectedLit, 1000u);
    EXPECT_EQ(iWrong, 0);
}

TEST_F(FreeTypeWrapperTest, FacesAreSharedByFileAndStyleAndUnloadedToZero)
{
    Register(1, cpcSans, 14);
    Register(2, cpcSans, 32);
    Register(3, cpcSans, 14, CFntWrap::FNT_BOLD);
    Register(4, cpcSerif, 14);
    // Fonts 1 and 2 share a file and style at different sizes, so both refer to font 1. Bold font
    // 3 refers to itself.
    m_pkFnt->LoadFont(Fnt(1));
    m_pkFnt->LoadFont(Fnt(2));
    m_pkFnt->LoadFont(Fnt(3));
    EXPECT_EQ(m_pkFnt->GetReferencedFontID(Fnt(1)), Fnt(1));
    EXPECT_EQ(m_pkFnt->GetReferencedFontID(Fnt(2)), Fnt(1));
    EXPECT_EQ(m_pkFnt->GetReferencedFontID(Fnt(3)), Fnt(3));
    // LoadFont only resolves references; a face is opened by SetFont.
    EXPECT_EQ(CFntWrapFreeType::GetOpenFaceCount(), 0u);  // faces open on first use

    m_pkFnt->SetFont(Fnt(1));
    m_pkFnt->SetFont(Fnt(2));
    EXPECT_EQ(CFntWrapFreeType::GetOpenFaceCount(), 1u);
    m_pkFnt->SetFont(Fnt(3));
    m_pkFnt->SetFont(Fnt(4));
    EXPECT_EQ(m_pkFnt->GetReferencedFontID(Fnt(4)), Fnt(4));
    // Three faces are open: sans normal, sans bold and serif.
    EXPECT_EQ(CFntWrapFreeType::GetOpenFaceCount(), 3u);

    // Unloading a shared face makes its users resolve again.
    m_pkFnt->UnloadFont(Fnt(1));
    // Font 2 loses its reference to font 1 and answers 0 until it is used again.
    EXPECT_EQ(m_pkFnt->GetReferencedFontID(Fnt(2)), Fnt(0));
    EXPECT_EQ(CFntWrapFreeType::GetOpenFaceCount(), 2u);
    m_pkFnt->UnloadFont(Fnt(3));
    m_pkFnt->UnloadFont(Fnt(4));
    EXPECT_EQ(CFntWrapFreeType::GetOpenFaceCount(), 0u);
    // Font 4 was current, so after unloading it no font is set and texts measure 0.
    EXPECT_EQ(m_pkFnt->GetFont(), Fnt(0));
    float w = -1, h = -1;
    Measure(FromUTF8("abc"), w, h);
    EXPECT_EQ(w, 0.0f);
    EXPECT_EQ(h, 0.0f);
    // Used again, a font opens its face again.
    m_pkFnt->SetFont(Fnt(2));
    Measure(FromUTF8("abc"), w, h);
    // Font 2 keeps its registration at 32 px through the unloading.
    EXPECT_EQ(w, CReferenceFace(cpcSans, 32).Width(CodePoints("abc")));
    EXPECT_EQ(CFntWrapFreeType::GetOpenFaceCount(), 1u);
}

TEST_F(FreeTypeWrapperTest, SmallCacheBudgetKeepsResultsRight)
{
    // TearDown is called by hand, so its checks run on the default harness. gtest calls it again
    // at the end on the rebuilt one.
    TearDown();
    Build(2048, 1, 1);
    Register(1, cpcSans, 14);
    Register(2, cpcSerif, 32);
    CReferenceFace kSans(cpcSans, 14);
    CReferenceFace kSerif(cpcSerif, 32);
    const char* pcText = "Sphinx of black quartz, judge my vow 0123456789";
    // Switching between two faces and sizes for four rounds under a limit of one face makes the
    // wrapper evict and reopen, yet widths stay exact.
    for (int i = 0; i < 4; ++i)
    {
        float w = 0, h = 0;
        m_pkFnt->SetFont(Fnt(1));
        Measure(FromUTF8(pcText), w, h);
        EXPECT_EQ(w, kSans.Width(CodePoints(pcText)));
        m_pkFnt->SetFont(Fnt(2));
        Measure(FromUTF8(pcText), w, h);
        EXPECT_EQ(w, kSerif.Width(CodePoints(pcText)));
        EXPECT_LE(CFntWrapFreeType::GetOpenFaceCount(), 1u);
    }
    const Zov_String kText = FromUTF8(pcText);
    m_pkGfx->Text(0.0f, 0.0f, &kText);
    EXPECT_GT(LitPixels(), 500u);
}

TEST_F(FreeTypeWrapperTest, BrokenOrMissingFontFallsBackToTheDefaultFont)
{
    // The first kilobyte of a real font: a header that promises tables the
    // file does not hold.
    const std::vector<unsigned char>& rkSans = Files().m_kFiles[cpcSans];
    // Font data is taken from the harness's memory file system under the same path as cpcSans.
    Files().m_kFiles["broken.ttf"] = std::vector<unsigned char>(rkSans.begin(), rkSans.begin() + 1024);
    CReferenceFace kRef(cpcSans, 20);
    const char* apcPaths[] = {"/no/such/font.ttf", "broken.ttf"};
    for (const char* pcPath : apcPaths)
    {
        // Font 4 is registered again in each round, with a file that is missing or cannot be read.
        Register(4, pcPath, 20);
        CTraceCapture kTrace;
        float w = -1, h = -1;
        // Without a default font there is no text, and no crash.
        m_pkFnt->SetFont(Fnt(4));
        EXPECT_TRUE(kTrace.Contains("WARNING: CFntWrapFreeType::SetFont: font 4 not loaded.\n")) << pcPath;
        Measure(FromUTF8("Ab"), w, h);
        EXPECT_EQ(w, 0.0f);
        m_pkFnt->UnloadFont(Fnt(4));

        // ID -1 is the default font. The width expected next is the 20 px reference, so the
        // fallback draws with the default font's file at font 4's size, not at 12.
        Register(-1, cpcSans, 12);
        m_pkFnt->SetFont(Fnt(4));
        Measure(FromUTF8("Ab"), w, h);
        EXPECT_EQ(w, kRef.Width(CodePoints("Ab"))) << pcPath;
        const Zov_String kAb = FromUTF8("Ab");
        m_pkGfx->Text(5.0f, 5.0f, &kAb);
        EXPECT_GT(LitPixels(), 20u);
        m_pkFnt->UnloadFont(Fnt(4));
        m_pkFnt->UnloadFont(Fnt(-1));
        // The resource manager is dropped so that the next path starts with no fonts registered.
        CGUIComponentManager::GetInstance().DeleteResourceManager();
    }
}

TEST_F(FreeTypeWrapperTest, FontTableGrowsOnlyAndChecksIDs)
{
    const unsigned int uiFonts = m_pkFnt->GetNOFFonts();
    // The table only grows, so a size smaller than or equal to the current one is refused.
    EXPECT_FALSE(m_pkFnt->SetNOFFonts(uiFonts - 1));
    EXPECT_FALSE(m_pkFnt->SetNOFFonts(uiFonts));
    ASSERT_TRUE(m_pkFnt->SetNOFFonts(uiFonts + 3));
    EXPECT_EQ(m_pkFnt->GetNOFFonts(), uiFonts + 3);
    // New entries start with font ID 0 and a whitespace advance of -1.
    EXPECT_EQ(m_pkFnt->GetEntry(Fnt(static_cast<int>(uiFonts))).eFontID, Fnt(0));
    EXPECT_EQ(m_pkFnt->GetEntry(Fnt(static_cast<int>(uiFonts))).iWhitespaceXAdvance, -1);
    CTraceCapture kTrace;
    EXPECT_EQ(m_pkFnt->GetReferencedFontID(Fnt(-3)), Fnt(0));
    EXPECT_TRUE(kTrace.Contains("The font id -3 is invalid. Returning DUMMY_FONT."));
    // An invalid ID is traced and mapped to 0 when looked up, but SetFont throws.
    EXPECT_THROW(m_pkFnt->SetFont(Fnt(-3)), CGUIException);
    EXPECT_FALSE(CFntWrapFreeType::CreateInstance(100, 1, 1));
}

} // namespace

// More fonts than the lookup tables name at once (eight), used in turns:
// every width stays FreeType's, so no font is answered from another's
// entries, and a text drawn again after the other fonts is the same pixels.
TEST_F(FreeTypeWrapperTest, ManyFontsInTurnsKeepTheirOwnGlyphsAndKerning)
{
    // The text holds kerning pairs and punctuation, so each font's kerning also enters its width.
    const char* pcText = "AVAWAY To Ty Wa. Yo! fi fl";
    for (int i = 1; i <= 9; ++i)
    {
        // Fonts 1 to 9 alternate between sans (odd) and serif (even), at sizes 10 to 18.
        Register(i, i % 2 ? cpcSans : cpcSerif, 9 + static_cast<unsigned int>(i));
    }
    const Zov_String kText = FromUTF8(pcText);
    // The band of the screen the first text lies in.
    auto kBand = [this]() {
        std::vector<uint16_t> k;
        for (unsigned int y = 0; y < 60; ++y)
            for (unsigned int x = 0; x < cuiW; ++x) k.push_back(Pixel(x, y));
        return k;
    };
    // Three rounds, so lookups come back to fonts already used after the others have passed
    // through.
    for (int iRound = 0; iRound < 3; ++iRound)
    {
        for (int i = 1; i <= 9; ++i)
        {
            m_pkFnt->SetFont(Fnt(i));
            float w = 0, h = 0;
            Measure(kText, w, h);
            EXPECT_EQ(w, CReferenceFace(i % 2 ? cpcSans : cpcSerif, 9 + static_cast<unsigned int>(i))
                             .Width(CodePoints(pcText)))
                << "font " << i << " round " << iRound;
        }
    }
    m_pkFnt->SetFont(Fnt(3));
    m_pkGfx->Text(5.0f, 5.0f, &kText);
    const std::vector<uint16_t> kFirst = kBand();
    EXPECT_GT(LitPixels(), 300u);
    for (int i = 1; i <= 9; ++i)
    {
        m_pkFnt->SetFont(Fnt(i));
        // Drawing at y 200 stays outside the band, so only the lookup tables are disturbed.
        m_pkGfx->Text(5.0f, 200.0f, &kText);
    }
    // The screen is cleared, so the band compared next holds only the redrawn text.
    m_pkHarness->Clear(0x000000);
    m_pkFnt->SetFont(Fnt(3));
    m_pkGfx->Text(5.0f, 5.0f, &kText);
    EXPECT_EQ(kBand(), kFirst);
}

// The tables over the wrapper's cache manager: the answers are FreeType's,
// the bitmaps held stay within the limit given (also when a glyph would pass
// it), and releasing them returns every reference.
TEST_F(FreeTypeWrapperTest, LookupTablesAnswerAsFreeTypeAndHoldWithinTheirLimit)
{
    Register(1, cpcSans, 20);
    m_pkFnt->SetFont(Fnt(1));
    // The wrapper's own cache manager is used, so these caches and the tables share its faces and
    // sizes.
    FTC_Manager pkManager = m_pkFnt->GetCacheManager();
    FTC_CMapCache pkCMap = nullptr;
    FTC_SBitCache pkSBits = nullptr;
    ASSERT_EQ(FTC_CMapCache_New(pkManager, &pkCMap), 0);
    ASSERT_EQ(FTC_SBitCache_New(pkManager, &pkSBits), 0);
    FTC_ImageTypeRec kType;
    // The face is requested by font ID 1 cast to a pointer; this is the key that the wrapper's
    // manager resolves.
    kType.face_id = reinterpret_cast<FTC_FaceID>(static_cast<intptr_t>(1));
    kType.width = 20;
    kType.height = 20;
    kType.flags = FT_LOAD_NO_BITMAP;
    FT_Size pkSize = nullptr;
    // The scaler asks for 20 by 20 in pixels (the 1) with no resolution, matching the type above.
    FTC_ScalerRec kScaler = {kType.face_id, 20, 20, 1, 0, 0};
    ASSERT_EQ(FTC_Manager_LookupSize(pkManager, &kScaler, &pkSize), 0);
    // The tables are told which charmap of the face to use for code points.
    const FT_Int iCharmap = FT_Get_Charmap_Index(pkSize->face->charmap);

    const unsigned int uiLimit = 2000;  // a few glyphs of 20 px
    CReferenceFace kRef(cpcSans, 20);
    {
        CFreeTypeLookupCache kTables(pkManager, uiLimit);
        kTables.SetType(kType, iCharmap);
        const char* pcText = "The quick brown fox jumps over the lazy dog. AVAWAY To";
        for (int iRound = 0; iRound < 3; ++iRound)
        {
            FT_UInt uiPrev = 0;
            for (uint32_t c : CodePoints(pcText))
            {
                const FT_UInt g = kTables.GlyphIndex(pkCMap, c);
                EXPECT_EQ(g, kRef.Glyph(c));
                FTC_SBit pkSBit = nullptr;
                // SBit returns 0 on success.
                ASSERT_EQ(kTables.SBit(pkSBits, g, pkSBit), 0);
                ASSERT_NE(pkSBit, nullptr);
                int w, h, left, top;
                const std::vector<uint8_t> kCov = kRef.Render(g, w, h, left, top);
                // The sizes are asserted before the row comparison, so memcmp cannot read past
                // either bitmap.
                ASSERT_EQ(pkSBit->width, w);
                ASSERT_EQ(pkSBit->height, h);
                EXPECT_EQ(pkSBit->left, left);
                EXPECT_EQ(pkSBit->top, top);
                for (int r = 0; r < h; ++r)
                {
                    ASSERT_EQ(std::memcmp(pkSBit->buffer + r * pkSBit->pitch, kCov.data() + r * w, w), 0)
                        << "glyph " << g << " row " << r;
                }
                // Kerning starts with the second character, as in Pens.
                if (uiPrev != 0)
                {
                    FT_Pos lX = -1;
                    ASSERT_EQ(kTables.Kerning(pkSize->face, uiPrev, g, lX), 0);
                    EXPECT_EQ(static_cast<int>((lX + 63) >> 6), kRef.Kerning(uiPrev, g));
                }
                // The limit holds after each lookup, not only at the end.
                EXPECT_LE(kTables.GetHeldBytes(), uiLimit);
                uiPrev = g;
            }
        }
        EXPECT_GT(kTables.GetHeldBytes(), 0u);
        // ReleaseAll gives back every bitmap held, so the count drops to 0.
        kTables.ReleaseAll();
        EXPECT_EQ(kTables.GetHeldBytes(), 0u);
        // Without a font named nothing is answered from the tables.
        FTC_SBit pkSBit = nullptr;
        EXPECT_NE(kTables.SBit(pkSBits, kRef.Glyph('A'), pkSBit), 0);
        EXPECT_EQ(kTables.GlyphIndex(pkCMap, 'A'), 0u);
    }
    // Every reference went back: the manager can drop the face and its nodes.
    m_pkFnt->UnloadFont(Fnt(1));
    EXPECT_EQ(CFntWrapFreeType::GetOpenFaceCount(), 0u);
}


// A face reads its file whole when the file handler buffers disk files (its
// default), else in pieces through the face's own read window: both give
// FreeType's widths and the same pixels, over glyphs spread through the file.
TEST_F(FreeTypeWrapperTest, FaceReadWholeOrThroughItsWindowDrawsTheSame)
{
    // The characters are spread through the file, so an unbuffered read window has to move.
    const char* pcText = "Wq\xC3\xA9\xD0\x96\xCE\xA9 0123 AVAWAY";
    const Zov_String kText = FromUTF8(pcText);
    const int iWidth = CReferenceFace(cpcSans, 24).Width(CodePoints(pcText));
    CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    std::vector<uint16_t> akDrawn[2];
    // The buffered pass (1) runs first, then the unbuffered one (0).
    for (int iBuffered = 1; iBuffered >= 0; --iBuffered)
    {
        rkFiles.SetDiskBuffering(iBuffered != 0);
        // The previous pass unloaded font 1, so it is registered again.
        Register(1, cpcSans, 24);
        m_pkHarness->Clear(0x000000);
        m_pkFnt->SetFont(Fnt(1));
        float w = 0, h = 0;
        Measure(kText, w, h);
        EXPECT_EQ(w, iWidth) << "buffered " << iBuffered;
        m_pkGfx->Text(3.0f, 3.0f, &kText);
        for (unsigned int y = 0; y < 40; ++y)
            for (unsigned int x = 0; x < cuiW; ++x) akDrawn[iBuffered].push_back(Pixel(x, y));
        // Unloading closes the face, so the next pass opens it under the other buffering mode.
        m_pkFnt->UnloadFont(Fnt(1));
        EXPECT_EQ(CFntWrapFreeType::GetOpenFaceCount(), 0u);
    }
    // Buffering is restored to the default so that later tests read as usual.
    rkFiles.SetDiskBuffering(true);
    EXPECT_EQ(akDrawn[0], akDrawn[1]);
    EXPECT_GT(LitPixels(), 300u);
}
