// A layer container on the board: the firmware program's own display set-up
// (main layer 1 and the 160 x 120 second layer over the simulated display
// controller, the Zelm wrapper) draws a tree whose layer container fills the
// second layer; the composed display shows the container's child over the
// green main layer at the container's place, and the second layer hides
// with the container.
#include <gtest/gtest.h>

#if ONDRIVEL_FIRMWARE

#include <cstdint>
#include <memory>
#include <vector>

#include "GUIComponentManager.h"
#include "GUIGeometryObject.h"
#include "GUILayerContainer.h"
#include "GfxEnv.h"
#include "GfxWrap.h"
#include "KorvanelStartup.h"
#include "SimRZA2M.h"
#include "SimRtos.h"
#include "GUITestWrappers.h"
#include "RGB565Mix.h"
#include "TraceCapture.h"

namespace
{

const unsigned int cuiBoardW = SIMRZA2M_SCREEN_WIDTH;
const unsigned int cuiBoardH = SIMRZA2M_SCREEN_HEIGHT;

ObjectHandle_t BoardHandle(int iID)
{
    return static_cast<ObjectHandle_t>(iID);
}

/// The 0x00RRGGBB colour an RGB565 layer shows for a 0xRRGGBB colour.
uint32_t BoardShown(uint32_t uiColor)
{
    return TestSupport::From565(TestSupport::To565(uiColor));
}

} // namespace

TEST(BoardLayers, ALayerContainerFillsTheSecondLayerAtItsPlace)
{
    SimRtos_TestStartScheduler();
    SimRZA2M_VdcReset();
    SimRZA2M_VdcSetAutoVsync(1);
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    TestSupport::CTraceCapture kTrace;
    NKorvanel::CKorvanelStartup kStartup;
    kStartup.ConstructWrapperClasses();
    ASSERT_TRUE(rkManager.HasGfxEnv() && rkManager.HasGfxWrap());
    CGfxEnv& rkEnv = rkManager.GetGfxEnv();
    rkEnv.SetVSyncEnabled(false);
    CGfxWrap& rkGfx = rkManager.GetGfxWrap();
    std::vector<uint32_t> auiPixels(cuiBoardW * cuiBoardH);
    {
        std::unique_ptr<TestSupport::CTestRoot> pkRoot(new TestSupport::CTestRoot(cuiBoardW, cuiBoardH));
        new CGUIGeometryObject(pkRoot.get(), 0, 0, cuiBoardW, cuiBoardH, 0xFF00F800u, CGUIGeometryObject::PS_RECTANGLE,
                               0.0f, true, BoardHandle(1));
        CGUILayerContainer* pkLayer = new CGUILayerContainer(pkRoot.get(), 300, 200, 160, 120, BoardHandle(2));
        pkLayer->SetLayerID(2);
        new CGUIGeometryObject(pkLayer, 0, 0, 160, 120, 0xFF0000F8u, CGUIGeometryObject::PS_RECTANGLE, 0.0f, true,
                               BoardHandle(3));
        new CGUIGeometryObject(pkLayer, 10, 10, 40, 30, 0xFFF80000u, CGUIGeometryObject::PS_RECTANGLE, 0.0f, true,
                               BoardHandle(4));
        ASSERT_TRUE(pkLayer->IsLayerActive());
        // Twice: each layer flips between its two buffers.
        for (int i = 0; i < 2; ++i)
        {
            rkGfx.InvalidateRect(CGUIRect(0, 0, static_cast<float>(cuiBoardW), static_cast<float>(cuiBoardH)));
            rkGfx.RedrawGUI();
        }
        SimRZA2M_Layer kSecond;
        ASSERT_EQ(0, SimRZA2M_VdcGetLayer(VDC_LAYER_ID_2_RD, &kSecond));
        EXPECT_EQ(300, kSecond.kRect.hs);
        EXPECT_EQ(200, kSecond.kRect.vs);
        EXPECT_EQ(160, kSecond.kRect.hw);
        EXPECT_EQ(120, kSecond.kRect.vw);

        SimRZA2M_VdcCompose(auiPixels.data());
        auto Pixel = [&](unsigned int x, unsigned int y) { return auiPixels[y * cuiBoardW + x] & 0xFFFFFFu; };
        // The child at layer (10, 10) shows at the screen's (310, 210); the
        // layer's own content around it, the main layer's green outside.
        EXPECT_EQ(BoardShown(0xF80000), Pixel(310, 210));
        EXPECT_EQ(BoardShown(0xF80000), Pixel(349, 239));
        EXPECT_EQ(BoardShown(0x0000F8), Pixel(350, 240));
        EXPECT_EQ(BoardShown(0x0000F8), Pixel(459, 319));
        EXPECT_EQ(BoardShown(0x00F800), Pixel(299, 210));
        EXPECT_EQ(BoardShown(0x00F800), Pixel(460, 320));
        EXPECT_EQ(BoardShown(0x00F800), Pixel(20, 20)) << "nothing drawn at the child's own coordinates";
        unsigned int uiRed = 0;
        for (uint32_t uiPixel : auiPixels) uiRed += (uiPixel & 0xFFFFFFu) == BoardShown(0xF80000);
        EXPECT_EQ(40u * 30u, uiRed);

        // Hidden with the container: the main layer's green everywhere.
        pkLayer->SetInvisible(true);
        rkGfx.InvalidateRect(CGUIRect(0, 0, static_cast<float>(cuiBoardW), static_cast<float>(cuiBoardH)));
        rkGfx.RedrawGUI();
        SimRZA2M_VdcCompose(auiPixels.data());
        EXPECT_EQ(BoardShown(0x00F800), Pixel(310, 210));
        pkRoot->RemoveAllChildren();
    }
    EXPECT_FALSE(kTrace.Contains("ERROR: "));
    kStartup.DestructWrapperClasses();
    SimRZA2M_VdcReset();
}

#endif
