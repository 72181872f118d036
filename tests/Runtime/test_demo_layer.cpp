// The demo's layer screen on a small layer dialog (the IDs the screen looks
// up) and a display environment with a 16-bit and a 32-bit extra layer
// whose render buffers the test owns, on the step-mode clock: which layers
// it takes, "LayerContent", the fills and their shades, the alpha slider,
// the "not supported" text, and an end that leaves no callback behind.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "DemoIDs.h"
#include "DemoLayer.h"
#include "GUIButton.h"
#include "GUICompositeObject.h"
#include "GUIComponentManager.h"
#include "GUIInputTestSupport.h"
#include "GUISlider.h"
#include "GUITextField.h"
#include "GfxEnv.h"

namespace
{

/// A display environment of 800 x 480 with its main layer (ID 0) and, when
/// asked, two extra layers: ID 2 of 4 x 3 RGB565 pixels (padded to 5) with
/// the colour key 0xFFFF, and ID 3 of 2 x 2 ARGB8888 pixels without a key,
/// each drawing into a buffer of the test.
class LayerEnv : public CGfxEnv
{
public:
    explicit LayerEnv(bool bExtraLayers)
        : CGfxEnv(SM_FRAMEBUFFER, CGUICommonEnums::RGB_565, 800, 480, 1, nullptr, false), m_auw16(5 * 3, 0xABCD),
          m_aui32(2 * 2, 0x12345678u)
    {
        if (!bExtraLayers)
        {
            return;
        }
        LayerConfiguration_t kLayer16;
        kLayer16.m_uiLayerID = 2;
        kLayer16.m_ePixFormat = CGUICommonEnums::RGB_565;
        kLayer16.m_uiWidth = 4;
        kLayer16.m_uiPaddedWidth = 5;
        kLayer16.m_uiHeight = 3;
        kLayer16.m_pkRenderBuffer = m_auw16.data();
        kLayer16.m_bChromaKeyActive = true;
        kLayer16.m_uiChromaKey = 0xFFFF;
        AddLayer(kLayer16);
        LayerConfiguration_t kLayer32;
        kLayer32.m_uiLayerID = 3;
        kLayer32.m_ePixFormat = CGUICommonEnums::ARGB_8888;
        kLayer32.m_uiWidth = 2;
        kLayer32.m_uiPaddedWidth = 2;
        kLayer32.m_uiHeight = 2;
        kLayer32.m_pkRenderBuffer = m_aui32.data();
        AddLayer(kLayer32);
    }
    unsigned char Alpha(unsigned int uiID) const
    {
        LayerConfiguration_t kLayer;
        GetLayerConfigForID(uiID, kLayer);
        return kLayer.m_ubAlpha;
    }

    std::vector<uint16_t> m_auw16;
    std::vector<uint32_t> m_aui32;
};

/// The layer dialog under a root on the step-mode clock, the environment
/// installed while the test runs.
class DemoLayerTest : public ::testing::Test
{
protected:
    explicit DemoLayerTest(bool bExtraLayers = true) : m_kLayers(bExtraLayers)
    {
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        m_pkOldEnv = rkManager.HasGfxEnv() ? &rkManager.GetGfxEnv() : nullptr;
        rkManager.SetGfxEnv(&m_kLayers);
        m_pkDialog = new CGUICompositeObject(&m_kEnv.Root(), 0, 0, 800, 480, DLG_LAYER);
        m_pkControls = new CGUICompositeObject(m_pkDialog, 24, 76, 752, 300, OBJ_PAGECONTAINER);
        m_pkSlider = new CGUISlider(m_pkControls, 0, 10, 300, 32, 255, 0, 1000, 1, CGUIRange::BASE_AT_MINIMUM,
                                    CGUICommonEnums::OR_HORIZONTAL, SLIDER_HORIZONTAL);
        m_pkText = new CGUITextField(m_pkDialog, 24, 200, 752, 60, Zov_String("not supported"), false, DUMMY_IMAGE,
                                     RICH_TEXT_FIELD);
        m_pkText->SetInvisible(true);
        const ObjectHandle_t aeButtons[] = {BTN_LAYER1, BTN_LAYER2, BTN_LAYER3, BTN_LAYER4};
        for (int i = 0; i < 4; ++i)
        {
            m_apkButtons[i] = new CGUIButton(m_pkControls, static_cast<float>(i) * 150.0f, 70, 140, 50,
                                             Zov_String("Layer"), CGUICommandPtr(), aeButtons[i]);
        }
    }
    ~DemoLayerTest() override
    {
        m_pkScreen.reset();
        CGUIComponentManager::GetInstance().SetGfxEnv(m_pkOldEnv);
    }
    DemoLayer& Open()
    {
        m_pkScreen.reset(new DemoLayer());
        m_pkScreen->Init();
        return *m_pkScreen;
    }
    /// One 100 ms tick of the clock and a main-loop iteration.
    void Tick()
    {
        m_kEnv.Advance(DemoLayer::FILL_TIME);
        m_kEnv.Idle();
    }
    void Call(const char* pcParam) { m_pkScreen->HandleCallAPI("LayerContent", Zov_String(pcParam)); }
    bool Running(unsigned int uiID) const { return m_pkScreen->GetLayerData(uiID).Running; }

    LayerEnv m_kLayers;
    TestSupport::CInputTestEnv m_kEnv{800, 480};
    CGfxEnv* m_pkOldEnv = nullptr;
    CGUICompositeObject* m_pkDialog = nullptr;
    CGUICompositeObject* m_pkControls = nullptr;
    CGUISlider* m_pkSlider = nullptr;
    CGUITextField* m_pkText = nullptr;
    CGUIButton* m_apkButtons[4] = {};
    std::unique_ptr<DemoLayer> m_pkScreen;
};

class DemoLayerSingleTest : public DemoLayerTest
{
protected:
    DemoLayerSingleTest() : DemoLayerTest(false) {}
};

TEST_F(DemoLayerTest, TakesEveryExtraLayerAndShowsTheControls)
{
    DemoLayer& rkScreen = Open();
    EXPECT_FALSE(m_pkControls->IsInvisible());
    EXPECT_TRUE(m_pkText->IsInvisible());
    // 0 is the main layer, 1 and 4 are not configured.
    for (unsigned int uiID : {0u, 1u, 4u})
    {
        EXPECT_FALSE(rkScreen.GetLayerData(uiID).Active) << uiID;
    }
    const DemoLayer::LayerData_t& rk16 = rkScreen.GetLayerData(2);
    EXPECT_TRUE(rk16.Active);
    EXPECT_EQ(2u, rk16.ID);
    EXPECT_EQ(5u, rk16.Width) << "the padded width";
    EXPECT_EQ(3u, rk16.Height);
    EXPECT_EQ(2, rk16.BPP);
    EXPECT_FALSE(rk16.Running);
    EXPECT_EQ(4, rkScreen.GetLayerData(3).BPP);
    // Every layer starts see-through, not as a black box: a keyed layer is
    // filled with its key; one without a key gets white as its key, shown
    // with alpha 0, and is filled with it.
    EXPECT_EQ(std::vector<uint16_t>(5 * 3, 0xFFFF), m_kLayers.m_auw16);
    EXPECT_EQ(std::vector<uint32_t>(2 * 2, DemoLayer::SEE_THROUGH_KEY_32), m_kLayers.m_aui32);
    CGfxEnv::LayerConfiguration_t kKeyed;
    ASSERT_TRUE(m_kLayers.GetLayerConfigForID(3, kKeyed));
    EXPECT_TRUE(kKeyed.m_bChromaKeyActive);
    EXPECT_EQ(DemoLayer::SEE_THROUGH_KEY_32, kKeyed.m_uiChromaKey);
    EXPECT_EQ(0, kKeyed.m_ubChromaKeyAlpha);
    ASSERT_TRUE(m_kLayers.GetLayerConfigForID(2, kKeyed));
    EXPECT_EQ(0xFFFFu, kKeyed.m_uiChromaKey) << "a key of the layer's own stays";
    // The buttons of the main layer and of missing layers start nothing.
    EXPECT_TRUE(m_apkButtons[0]->IsGrayedOut());
    EXPECT_FALSE(m_apkButtons[1]->IsGrayedOut());
    EXPECT_FALSE(m_apkButtons[2]->IsGrayedOut());
    EXPECT_TRUE(m_apkButtons[3]->IsGrayedOut());
}

TEST_F(DemoLayerSingleTest, ShowsTheNotSupportedTextInPlaceOfTheControls)
{
    m_pkText->SetInvisible(true);
    DemoLayer& rkScreen = Open();
    EXPECT_TRUE(m_pkControls->IsInvisible());
    EXPECT_FALSE(m_pkText->IsInvisible());
    for (unsigned int uiID = 0; uiID < DemoLayer::LAYER_COUNT; ++uiID)
    {
        EXPECT_FALSE(rkScreen.GetLayerData(uiID).Active) << uiID;
    }
}

TEST_F(DemoLayerTest, LayerContentTogglesOnlyANumberedActiveLayer)
{
    Open();
    // Numbers outside 1 to 4, no number, layers without a record, another API.
    for (const char* pcParam : {"0", "5", "-2", "abc", "", "1", "4"})
    {
        Call(pcParam);
        for (unsigned int uiID = 0; uiID < DemoLayer::LAYER_COUNT; ++uiID)
        {
            EXPECT_FALSE(Running(uiID)) << '"' << pcParam << "\" started layer " << uiID;
        }
    }
    m_pkScreen->HandleCallAPI("layercontent", Zov_String("2"));
    EXPECT_FALSE(Running(2));
    Call("2");
    EXPECT_TRUE(Running(2));
    Call("2");
    EXPECT_FALSE(Running(2));
}

TEST_F(DemoLayerTest, FillsEachRunningLayerEveryTickWithItsOwnShade)
{
    Open();
    DemoLayer::SetFillValue(16);
    Call("2");
    Call("3");
    Tick();
    // The 16-bit layer (first in ID order) takes v = 16 in both bytes, every
    // pixel of its padded rows; the 32-bit layer the next shade, v = 21.
    EXPECT_EQ(std::vector<uint16_t>(15, 0x1010), m_kLayers.m_auw16);
    EXPECT_EQ(std::vector<uint32_t>(4, 0xFF1A1F15u), m_kLayers.m_aui32);
    EXPECT_EQ(26, DemoLayer::GetFillValue());
    // A stopped layer keeps its pixels; the shade runs on.
    Call("2");
    Tick();
    EXPECT_EQ(std::vector<uint16_t>(15, 0x1010), m_kLayers.m_auw16);
    EXPECT_EQ(std::vector<uint32_t>(4, 0xFF1F241Au), m_kLayers.m_aui32);
    EXPECT_EQ(31, DemoLayer::GetFillValue());
}

TEST_F(DemoLayerTest, ThirtyTwoBitShadesCarryRedAndGreenIntoTheByteAbove)
{
    Open();
    Call("3");
    struct Shade_t
    {
        unsigned char ubValue;
        uint32_t uiPixel;
    };
    // v = 0: alpha 255, red 5, green 10, blue 0. v = 251: green 261 carries
    // 1 into red, red 256 + 1 carries 1 into alpha, which wraps to 0: alpha
    // 0, red 1, green 5, blue 251.
    const Shade_t akShades[] = {{0, 0xFF050A00u}, {100, 0xFF696E64u}, {245, 0xFFFAFFF5u}, {251, 0x000105FBu}};
    for (const Shade_t& rk : akShades)
    {
        DemoLayer::SetFillValue(rk.ubValue);
        Tick();
        EXPECT_EQ(std::vector<uint32_t>(4, rk.uiPixel), m_kLayers.m_aui32) << "v = " << int(rk.ubValue);
    }
    // The value wraps at 256: 251 + 5.
    EXPECT_EQ(0, DemoLayer::GetFillValue());
}

TEST_F(DemoLayerTest, TheAlphaSliderSetsTheLowByteOfItsValueOnEveryExtraLayer)
{
    Open();
    m_pkSlider->SetValue(CGUIValue(300));
    EXPECT_EQ(300 & 0xFF, m_kLayers.Alpha(2));
    EXPECT_EQ(300 & 0xFF, m_kLayers.Alpha(3));
    EXPECT_EQ(255, m_kLayers.Alpha(0)) << "the main layer";
}

TEST_F(DemoLayerTest, LeavingTheScreenStopsTheFillAndTheSlider)
{
    Open();
    Call("2");
    m_pkScreen.reset();
    m_kLayers.m_auw16.assign(15, 0xABCD);
    Tick();
    m_pkSlider->SetValue(CGUIValue(100));
    EXPECT_EQ(std::vector<uint16_t>(15, 0xABCD), m_kLayers.m_auw16);
    EXPECT_EQ(255, m_kLayers.Alpha(2));
}

TEST_F(DemoLayerTest, AScreenWhoseDialogIsGoneEndsCleanly)
{
    Open();
    Call("2");
    delete m_pkDialog;
    m_pkDialog = nullptr;
    m_pkScreen.reset(); // the slider is gone: nothing of it is touched (ASan)
    Tick();
}

TEST_F(DemoLayerTest, WithoutItsDialogTheScreenTakesNoLayer)
{
    m_pkDialog->SetID(static_cast<ObjectHandle_t>(DLG_SETTINGS));
    DemoLayer& rkScreen = Open();
    EXPECT_EQ(nullptr, rkScreen.GetDialog());
    Call("2");
    EXPECT_FALSE(Running(2));
}

} // namespace
