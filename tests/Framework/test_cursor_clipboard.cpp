// The software mouse cursor (invalidation when the pointer moves, the arrow
// and image drawing through the recording wrapper, on top of the tree) and
// the clipboard (round trip and its wait setting).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GUIClipboard.h"
#include "GUIFakeMouseCursor.h"
#include "GUIInputTestSupport.h"

using TestSupport::Call;
using TestSupport::CGUITestScope;
using TestSupport::CScriptedInputMedia;
using TestSupport::CTestRoot;
using TestSupport::Mouse;
using TestSupport::ToStd;

namespace
{

typedef std::vector<std::string> Lines;

/// Records lines with the colour they are drawn in (0xAARRGGBB as handed to the platform).
class CColourLineGfxWrap : public TestSupport::CRecordingGfxWrap
{
public:
    using CRecordingGfxWrap::Line;
    // std::hex prints the colour in lower case without a prefix, which is how Arrow spells its
    // colours, for example "ffffffff".
    void Line(const float& x1, const float& y1, const float& x2, const float& y2) override
    {
        std::ostringstream kColour;
        kColour << std::hex << m_uiImplColor;
        Log(Call("Line", x1, y1, x2, y2, kColour.str(), GetLineWidth()));
    }
};

class FakeMouseCursorTest : public ::testing::Test
{
protected:
    FakeMouseCursorTest() : m_pkMedia(new CScriptedInputMedia())
    {
        // The media never waits, so RunOnce returns at once even though no events are scripted.
        m_pkMedia->m_bNeverWait = true;
        CGUIComponentManager::GetInstance().SetInputMedia(m_pkMedia);
        m_pkRoot.reset(new CTestRoot(400, 300));
        // A first pass is run and its records are cleared, so each test starts from an empty call
        // log.
        m_pkRoot->RunOnce();
        Gfx().m_kCalls.clear();
    }
    ~FakeMouseCursorTest() override
    {
        // The root is destroyed first, while the input media it ran with is still installed.
        m_pkRoot.reset();
        CGUIComponentManager::GetInstance().DeleteInputMedia();
    }
    CColourLineGfxWrap& Gfx() { return m_kScope.Gfx(); }
    /// The pointer as the event handler sees it.
    void PointerAt(int x, int y)
    {
        // The event goes straight to the event handler, without a main loop pass, so the cursor
        // sees the new position immediately.
        std::unique_ptr<CGUIEvent> pkEvent(Mouse(ET_MOUSEMOVE, x, y));
        CGUIComponentManager::GetInstance().GetEventHandler().HandleEvent(pkEvent.get());
    }
    // The redraw uses up the invalidated rectangles, so later checks see only those added after
    // this call.
    void ClearInvalidations() { Gfx().RedrawGUI(); }
    /// The arrow's eight lines at (x, y) in the colours white and black.
    static Lines Arrow(float x, float y)
    {
        const float avLines[8][4] = {{1, 1, 1, 15}, {2, 2, 2, 14},  {3, 3, 3, 13}, {1, 2, 9, 10},
                                     {1, 3, 8, 10}, {1, 4, 7, 10}, {1, 1, 1, 15}, {1, 1, 10, 10}};
        Lines kLines;
        for (int i = 0; i < 8; ++i)
        {
            kLines.push_back(Call("Line", x + avLines[i][0], y + avLines[i][1], x + avLines[i][2], y + avLines[i][3],
                                  i < 6 ? "ffffffff" : "ff000000", 1));
        }
        return kLines;
    }

    CGUITestScope<CColourLineGfxWrap> m_kScope;
    CScriptedInputMedia* m_pkMedia;
    std::unique_ptr<CTestRoot> m_pkRoot;
};

TEST_F(FakeMouseCursorTest, MovingPointerInvalidatesTheOldAndTheNewRectangle)
{
    CGUIFakeMouseCursor kCursor;
    PointerAt(0, 0);
    ClearInvalidations();
    kCursor.Update();
    EXPECT_TRUE(Gfx().InvalidatedRects().empty()) << "the pointer has not moved";
    PointerAt(100, 50);
    ClearInvalidations();
    kCursor.Update();
    // Both the old and the new rectangle are invalidated, each reaching one pixel past the
    // 16-pixel arrow: 0 + 17 and 100 + 17.
    EXPECT_EQ(Lines({"0 0 17 17", "100 50 117 67"}), Gfx().InvalidatedRects());

    ClearInvalidations();
    kCursor.SetCursorImage(static_cast<ImageResource_t>(-48));
    EXPECT_TRUE(Gfx().InvalidatedRects().empty()) << "the current image again";
    Gfx().AddImage(7, 24, 32);
    kCursor.SetCursorImage(static_cast<ImageResource_t>(7));
    // The 24 x 32 image at (100, 50) gives 100 + 25 and 50 + 33. The old 17-pixel rectangle lies
    // inside it.
    EXPECT_EQ(Lines({"100 50 125 83"}), Gfx().InvalidatedRects()) << "the image's size, merged with the old one";
    ClearInvalidations();
    PointerAt(200, 100);
    kCursor.Update();
    ClearInvalidations();
    kCursor.SetCursorImage(static_cast<ImageResource_t>(555));
    // Image 555 is unknown, so the 16 x 16 size is used again. Its rectangle lies inside the old
    // 24 x 32 one, so only the old rectangle appears.
    EXPECT_EQ(Lines({"200 100 225 133"}), Gfx().InvalidatedRects()) << "unknown image: 16 x 16 again, inside";
    Gfx().m_kCalls.clear();
    kCursor.DoDraw();
    // With the unknown image, DoDraw falls back to drawing the arrow.
    EXPECT_EQ(Arrow(200, 100), Gfx().m_kCalls);
}

TEST_F(FakeMouseCursorTest, DrawsTheArrowOrTheImageAtThePointer)
{
    CGUIFakeMouseCursor kCursor;
    PointerAt(100, 50);
    kCursor.Update();
    Gfx().m_kCalls.clear();
    EXPECT_TRUE(kCursor.DoDraw());
    EXPECT_EQ(Arrow(100, 50), Gfx().m_kCalls);

    Gfx().AddImage(-48, 20, 10);
    Gfx().m_kCalls.clear();
    kCursor.DoDraw();
    ASSERT_EQ(1u, Gfx().m_kCalls.size());
    // Once image -48 exists, a single blit replaces the arrow. Its source is the image's full 20 x
    // 10 and its target is the pointer at (100, 50).
    EXPECT_EQ(0u, Gfx().m_kCalls[0].find("Blit -48 0 0 20 10 100 50 ")) << Gfx().m_kCalls[0];
}

TEST_F(FakeMouseCursorTest, TheRootDrawsTheCursorOverEverything)
{
    new CGUIObject(m_pkRoot.get(), 0, 0, 400, 300, static_cast<ObjectHandle_t>(0));
    m_pkRoot->EnableMouseCursor();
    m_pkMedia->AddEvent(Mouse(ET_MOUSEMOVE, 30, 40));
    m_pkRoot->RunOnce();
    const Lines kArrow = Arrow(30, 40);
    Lines kLines = Gfx().CallsStartingWith("Line");
    ASSERT_GE(kLines.size(), kArrow.size());
    // The arrow's eight lines must be the last lines drawn, after the full-size child object.
    EXPECT_EQ(kArrow, Lines(kLines.end() - static_cast<long>(kArrow.size()), kLines.end()));
    EXPECT_EQ(0u, Gfx().m_kCalls.back().find("Refresh")) << "drawn last, before the frame is handed on";
    // The cursor is switched off again so later passes do not draw it.
    m_pkRoot->DisableMouseCursor();
}

TEST(Clipboard, RoundTripAndWaitSetting)
{
    CGUIClipboard& rkClipboard = CGUIComponentManager::GetInstance().GetClipboard();
    EXPECT_EQ(CGUIClipboard::DEFAULT_PUT_WAIT_MS, rkClipboard.GetPutWait());
    EXPECT_TRUE(rkClipboard.GetString().IsEmpty());
    // A wait of 0 lets PutString return without waiting.
    rkClipboard.SetPutWait(0);
    rkClipboard.PutString(Zov_String("copy \xC3\xA4 this", 0, Zov_String::eUTF8));
    EXPECT_EQ(std::string("copy \xC3\xA4 this"), ToStd(rkClipboard.GetString()));
    rkClipboard.PutString("x");
    // The second store replaces the text whole; nothing of the longer earlier text remains.
    EXPECT_EQ("x", ToStd(rkClipboard.GetString())) << "a later store replaces the text whole";
    rkClipboard.ClearClipboard();
    EXPECT_TRUE(rkClipboard.GetString().IsEmpty());
    // After DeleteInstance, the manager reports no clipboard.
    CGUIClipboard::DeleteInstance();
    EXPECT_FALSE(CGUIComponentManager::GetInstance().HasClipboard());
}

} // namespace
