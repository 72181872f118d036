// The standard animations in a running program: the desktop program loads a
// dialog of filled boxes and an animations file, both written with the XML
// stream writer; a parallel chain of the file moves one box, grows one about
// its centre, fades one to alpha 127 and blinks one, and the screenshots at
// chosen moments of the virtual clock show each in its pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "CustomExtensionFactory.h"
#include "GUIAnimationAttribute.h"
#include "GUIAnimationBlinking.h"
#include "GUIAnimationChain.h"
#include "GUIAnimationHandler.h"
#include "GUIAnimationMove.h"
#include "GUIAnimationSize.h"
#include "GUIInputMedia.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriterXML.h"
#include "KorvanelDialogRun.h"
#include "TraceCapture.h"
#include "Zov_MemoryFile.h"

namespace
{

const int ciBoxClass = 5601;
const uint32_t cuiBackground = 0xFFFFFFFFu;
const uint32_t cuiRed = 0xFFFF0000u;
const uint32_t cuiBlue = 0xFF0000FFu;
const uint32_t cuiBlack = 0xFF000000u;
const uint32_t cuiGreen = 0xFF00FF00u;
const unsigned int cuiChain = 7;

enum BoxID_t
{
    MOVED = 2,
    GROWN = 3,
    FADED = 4,
    BLINKING = 5
};

/// A plain object that fills its area in one colour, streamed as class
/// ciBoxClass with the colour after the object's fields.
class CFilledBox : public CGUIObject
{
public:
    CFilledBox() : m_uiColor(0) {}
    CFilledBox(CGUICompositeObject* pkParent, float x, float y, float w, float h, int iID, uint32_t uiColor)
        : CGUIObject(pkParent, x, y, w, h, static_cast<ObjectHandle_t>(iID)), m_uiColor(uiColor)
    {
    }
    bool DoDraw() override
    {
        CGfxWrap& rkWrap = CGUIComponentManager::GetInstance().GetGfxWrap();
        rkWrap.SetForegroundColor(m_uiColor);
        rkWrap.FilledRect(GetAbsRect());
        return true;
    }
    void WriteToStream(bool bWriteClassID) override
    {
        WriteStreamingHeader(bWriteClassID, XMLTAG_CONTROLCLASSID, ciBoxClass, 1);
        CGUIObject::WriteToStream(false);
        CGUIStreamWriter::GetInstance().WriteHex(m_uiColor, "Color");
        WriteStreamingFooter(bWriteClassID);
    }
    void ReadFromStream() override
    {
        ReadStreamingHeader(1, 1);
        CGUIObject::ReadFromStream();
        m_uiColor = CGUIStreamReader::GetInstance().ReadHex("Color");
    }

    uint32_t m_uiColor;
};

CGUIObject* NewBox()
{
    return new CFilledBox();
}

CGUIObject* BoxDialog()
{
    CGUICompositeObject* pkDialog = new CGUICompositeObject(nullptr, 0, 0, 160, 120, static_cast<ObjectHandle_t>(1));
    new CFilledBox(pkDialog, 10, 10, 20, 20, MOVED, cuiRed);
    new CFilledBox(pkDialog, 30, 70, 20, 20, GROWN, cuiBlue);
    new CFilledBox(pkDialog, 100, 10, 20, 20, FADED, cuiBlack);
    new CFilledBox(pkDialog, 100, 70, 20, 20, BLINKING, cuiGreen);
    return pkDialog;
}

/// The animations file: four animations of the boxes (by ID) and one
/// parallel chain that starts them together, written by the handler. Moves
/// and growth last 256 ms: every linear step is then a binary fraction, so
/// the growth about the centre, which shifts the box by each step's change,
/// ends on whole pixels whatever the steps' timing.
std::string AnimationsFile()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    rkManager.DeleteAnimationHandler();
    CGUIAnimation* apkAnimations[] = {
        new CGUIAnimationMove(nullptr, CGUIEasing::EASE_LINEAR, CGUIEasing::EASE_NONE, 10, 10, 50, 10, 256, false,
                              10),
        new CGUIAnimationSize(nullptr, CGUIEasing::EASE_LINEAR, CGUIEasing::EASE_LINEAR, 20, 20, 40, 40, true, 256,
                              10),
        new CGUIAnimationAttribute(nullptr, 300, CGUIAnimatedAttribute::ATTR_ALPHA, CGUIEasing::EASE_OUT_QUAD, 255,
                                   127),
        new CGUIAnimationBlinking()};
    const BoxID_t aeBoxes[] = {MOVED, GROWN, FADED, BLINKING};
    CGUIAnimationBlinking* pkBlink = static_cast<CGUIAnimationBlinking*>(apkAnimations[3]);
    pkBlink->SetOnTime(300);
    pkBlink->SetOffTime(200);
    pkBlink->SetDuration(60000);
    CGUIAnimationChain* pkChain = new CGUIAnimationChain(CGUIAnimationChain::PARALLEL_ANIMATION, false);
    pkChain->SetID(cuiChain);
    for (unsigned int i = 0; i < 4; ++i)
    {
        apkAnimations[i]->SetAnimatedObjectID(static_cast<ObjectHandle_t>(aeBoxes[i]));
        pkChain->AddAnimation(apkAnimations[i], 0);
    }
    std::string kBuffer(1 << 16, '\0');
    {
        Zov_MemoryFile kFile(reinterpret_cast<unsigned char*>(&kBuffer[0]), static_cast<Zov_UInt>(kBuffer.size()),
                             FS_WRITEACCESS);
        CGUIStreamWriterXML kWriter;
        kWriter.SetStreamingFile(&kFile);
        rkManager.GetAnimationHandler().WriteToStream();
        kBuffer.resize(kFile.GetPosition());
        kWriter.SetStreamingFile(nullptr);
    }
    // The program brings up its own handler.
    rkManager.DeleteAnimationHandler();
    return kBuffer;
}

/// Each channel of the shown pixel within one step of a 5-6-5 screen of the
/// 0x00RRGGBB colour.
::testing::AssertionResult Near(uint32_t uiShown, uint32_t uiExpected)
{
    for (int iShift : {16, 8, 0})
    {
        const int iDelta = static_cast<int>((uiShown >> iShift) & 0xFF) - static_cast<int>((uiExpected >> iShift) & 0xFF);
        if (std::abs(iDelta) > 8)
        {
            return ::testing::AssertionFailure() << std::hex << uiShown << " is not near " << uiExpected;
        }
    }
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(AnimationRun, BoxesMoveGrowFadeAndBlinkOnTheScreen)
{
    CustomExtensionFactory::GetInstance()->RegisterControl(ControlDescriptor(ciBoxClass, "CFilledBox", &NewBox));
    KorvanelTest::CDialogRun kRun(160, 120);
    ASSERT_FALSE(kRun.Folder().empty());
    kRun.Configuration().uiBackgroundColor = cuiBackground;
    kRun.Configuration().kAnimations = "Boxes";
    ASSERT_TRUE(kRun.WriteDialog(&BoxDialog));
    ASSERT_TRUE(kRun.WriteResourceLists([](CGUIResourceManager&) {}));
    ASSERT_TRUE(kRun.WriteFile("animations_Boxes.xml", AnimationsFile()));

    // The chain starts 20 ms in; the blinking box shows for the first 300 ms
    // of every 500.
    kRun.Wait(20)
        .Capture("before")
        .Do([] {
            // As a command would: the loop waits for input no longer.
            GETANIMATIONHDL.StartAnimationChain(cuiChain);
            CGUIComponentManager::GetInstance().GetInputMedia().StopIdle();
        })
        .Wait(150)
        .Capture("150")
        .Wait(250)
        .Capture("400")
        .Wait(250)
        .Capture("650");
    TestSupport::CTraceCapture kTrace;
    ASSERT_EQ(KORVANEL_EXIT_CLEAN, kRun.Run());
    EXPECT_TRUE(kRun.Completed());
    EXPECT_FALSE(kTrace.Contains("ERROR: "));

    using KorvanelTest::ShownColor;
    const uint32_t uiWhite = ShownColor(cuiBackground);
    const KorvanelTest::CFrame& rkBefore = kRun.Frame("before");
    ASSERT_EQ(160u, rkBefore.uiWidth);
    EXPECT_EQ(0u, rkBefore.CountOtherThan(ShownColor(cuiRed), 10, 10, 30, 30));
    EXPECT_EQ(0u, rkBefore.CountOtherThan(ShownColor(cuiBlue), 30, 70, 50, 90));
    EXPECT_EQ(0u, rkBefore.CountOtherThan(ShownColor(cuiBlack), 100, 10, 120, 30));
    EXPECT_EQ(0u, rkBefore.CountOtherThan(ShownColor(cuiGreen), 100, 70, 120, 90));

    // Halfway through the move and the growth; the blinking box on.
    const KorvanelTest::CFrame& rkMid = kRun.Frame("150");
    EXPECT_EQ(uiWhite, rkMid.Pixel(10, 20)) << "the moved box left its start";
    EXPECT_EQ(ShownColor(cuiRed), rkMid.Pixel(35, 20));
    EXPECT_EQ(ShownColor(cuiBlue), rkMid.Pixel(27, 67));
    EXPECT_EQ(0u, rkMid.CountOtherThan(ShownColor(cuiGreen), 100, 70, 120, 90));

    // Both at their ends: moved to (50, 10); 40 x 40 about the same centre;
    // faded to alpha 127 over the white background; the blinking box off.
    for (const char* pcName : {"400", "650"})
    {
        const KorvanelTest::CFrame& rkFrame = kRun.Frame(pcName);
        EXPECT_EQ(0u, rkFrame.CountOtherThan(ShownColor(cuiRed), 50, 10, 70, 30)) << pcName;
        EXPECT_EQ(0u, rkFrame.CountOtherThan(uiWhite, 10, 10, 50, 30)) << pcName;
        EXPECT_EQ(0u, rkFrame.CountOtherThan(ShownColor(cuiBlue), 20, 60, 60, 100)) << pcName;
        EXPECT_EQ(uiWhite, rkFrame.Pixel(19, 80)) << pcName;
        EXPECT_EQ(uiWhite, rkFrame.Pixel(60, 80)) << pcName;
        // Black at alpha 127 over white: 255 * (1 - 127 / 255) = 128 per channel.
        EXPECT_TRUE(Near(rkFrame.Pixel(110, 20), 0x808080u)) << pcName;
        EXPECT_EQ(0u, rkFrame.CountOtherThan(rkFrame.Pixel(110, 20), 100, 10, 120, 30)) << pcName;
    }
    EXPECT_EQ(0u, kRun.Frame("400").CountOtherThan(uiWhite, 100, 70, 120, 90)) << "off from 301 to 499";
    EXPECT_EQ(0u, kRun.Frame("650").CountOtherThan(ShownColor(cuiGreen), 100, 70, 120, 90)) << "on again";
}
