// The layer container: children drawn into a display layer of their own at
// layer coordinates, the layer's visible part with and without clipping,
// visibility following the container, the target coming back when a child
// throws, the placeholder without a layer, the registration as it changes,
// and the stream in every form and older version.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GUIException.h"
#include "GUILayerContainer.h"
#include "GfxEnvNull.h"

#include "GUITestLayerEnv.h"
#include "GUITestStreams.h"
#include "TraceCapture.h"
#include "test_button_support.h"

namespace
{

using namespace TestSupport;

constexpr unsigned int cuiLayer = CWrapperLayerEnv::EXTRA_LAYER_ID;

/// A box filled green over its area; throws while drawing when asked to.
class CLayerTestBox : public CGUIObject
{
public:
    CLayerTestBox(CGUICompositeObject* pkParent, float vX, float vY, float vW, float vH)
        : CGUIObject(pkParent, vX, vY, vW, vH, Handle(0))
    {
    }
    bool DoDraw() override
    {
        CGfxWrap& rkGfx = CGUIComponentManager::GetInstance().GetGfxWrap();
        rkGfx.SetForegroundColor(0xFF00FF00u);
        rkGfx.FilledRect(GetAbsRect());
        if (m_bThrow) throw CGUIException();
        return true;
    }
    bool m_bThrow = false;
};

class LayerContainerTest : public CControlTestBase
{
protected:
    void SetUp() override
    {
        CControlTestBase::SetUp();
        m_kEnv.Install(Gfx());
    }
    CGfxEnv::LayerConfiguration_t Layer() const { return m_kEnv.Layer(cuiLayer); }
    std::string VisiblePart() const
    {
        const CGfxEnv::LayerConfiguration_t k = Layer();
        return Call("", k.m_iVisibleXPos, k.m_iVisibleYPos, k.m_uiVisibleWidth, k.m_uiVisibleHeight).substr(1);
    }
    std::string RenderingOffset()
    {
        float vX = 0.0f, vY = 0.0f;
        Gfx().GetRenderingOffset(vX, vY);
        return Call("", vX, vY).substr(1);
    }

    CWrapperLayerEnv m_kEnv;
};

/// One redraw of the whole screen for a tree without the root object, as
/// the main loop's redraw phase runs it.
void Redraw(CGUICompositeObject& rkTop)
{
    rkTop.UpdateInvalidation();
    rkTop.HandleDraw(CGUIRect(0, 0, 800, 480));
}

TEST_F(LayerContainerTest, ChildrenDrawAtLayerCoordinatesAndTheTargetComesBack)
{
    CGUICompositeObject kRoot(nullptr, 0, 0, 800, 480, Handle(0));
    CGUILayerContainer* pkLayer = new CGUILayerContainer(&kRoot, 100, 50, 200, 100, Handle(1));
    pkLayer->SetLayerID(cuiLayer);
    new CLayerTestBox(pkLayer, 10, 10, 20, 20);
    ASSERT_TRUE(pkLayer->IsLayerActive());
    EXPECT_EQ(Layer().m_pkConnectedObject, pkLayer);

    Gfx().ClearRecords();
    Redraw(kRoot);
    EXPECT_EQ(Gfx().CallsStartingWith("FilledRect"),
              std::vector<std::string>{"FilledRect 10 10 30 30 255 clip 110 60 130 80"});
    EXPECT_EQ(Gfx().StyledStartingWith("RenderingOffset"),
              (std::vector<std::string>{"RenderingOffset -100 -50", "RenderingOffset 0 0"}));
    EXPECT_EQ(m_kEnv.GetActiveLayerID(), 0u);
    EXPECT_TRUE(Layer().m_bVisible);
    EXPECT_TRUE(Layer().m_bModified);
    // Without clipping the whole container is the visible part.
    EXPECT_EQ(VisiblePart(), "0 0 200 100");

    // A child that throws leaves neither the layer nor the offset behind.
    CLayerTestBox* pkThrowing = new CLayerTestBox(pkLayer, 40, 10, 20, 20);
    pkThrowing->m_bThrow = true;
    EXPECT_THROW(Redraw(kRoot), CGUIException);
    EXPECT_EQ(m_kEnv.GetActiveLayerID(), 0u);
    EXPECT_EQ(RenderingOffset(), "0 0");
}

TEST_F(LayerContainerTest, WithClippingTheVisiblePartIsTheOneInsideEveryAncestor)
{
    struct
    {
        float vX, vY;
        const char* pcVisible;
    } akCases[] = {
        {50, 20, "0 0 100 80"},     // inside the 200 x 200 frame
        {150, 20, "0 0 50 80"},     // the right half outside
        {-40, -30, "40 30 60 50"},  // left and top parts outside
        {300, 20, "40 30 0 0"},     // entirely outside: no size, the position kept
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcVisible);
        CGUICompositeObject kRoot(nullptr, 0, 0, 800, 480, Handle(0));
        CGUICompositeObject* pkFrame = new CGUICompositeObject(&kRoot, 300, 100, 200, 200, Handle(1));
        CGUILayerContainer* pkLayer = new CGUILayerContainer(pkFrame, rkCase.vX, rkCase.vY, 100, 80, Handle(2));
        pkLayer->SetLayerID(cuiLayer);
        pkLayer->SetApplyClipping(true);
        Redraw(kRoot);
        EXPECT_EQ(VisiblePart(), rkCase.pcVisible);
    }
}

TEST_F(LayerContainerTest, ANegativeStreamedWidthShowsNothingOfTheLayer)
{
    // Read from a stream as it stands: a negative width must reach the
    // display environment as a size it can hold (nothing to show).
    CGUILayerContainer kWritten(nullptr, 100, 50, 30, 40, Handle(1));
    kWritten.SetLayerID(cuiLayer);
    std::string kXML = WriteXML(kWritten);
    kWritten.SetLayerID(0);
    kXML.replace(kXML.find("<Width>30"), 9, "<Width>-5");
    CGUICompositeObject kRoot(nullptr, 0, 0, 800, 480, Handle(0));
    std::unique_ptr<CGUILayerContainer> pkRead = ReadXML(kXML, &LoadControl<CGUILayerContainer>);
    ASSERT_TRUE(pkRead);
    ASSERT_EQ(pkRead->GetWidth(), -5.0f);
    CGUILayerContainer* pkLayer = pkRead.release();
    kRoot.AddObject(pkLayer);
    kRoot.UpdateInvalidation();
    // Drawn itself: a parent would pass over an area without width.
    pkLayer->HandleDraw(CGUIRect(0, 0, 800, 480));
    EXPECT_EQ(VisiblePart(), "0 0 0 40");
}

TEST_F(LayerContainerTest, LayerVisibilityFollowsTheContainerAndDestructionReleasesIt)
{
    CGUICompositeObject kRoot(nullptr, 0, 0, 800, 480, Handle(0));
    CGUILayerContainer* pkLayer = new CGUILayerContainer(&kRoot, 0, 0, 100, 100, Handle(1));
    pkLayer->SetLayerID(cuiLayer);
    Redraw(kRoot);
    ASSERT_TRUE(Layer().m_bVisible);
    pkLayer->SetInvisible(true);
    EXPECT_FALSE(Layer().m_bVisible);
    pkLayer->SetInvisible(false);
    EXPECT_TRUE(Layer().m_bVisible);

    // A second container for the same layer is refused by the environment
    // and holds no layer; going, it leaves the first one's registration.
    {
        CTraceCapture kTrace;
        CGUILayerContainer kSecond(nullptr, 0, 0, 10, 10, Handle(2));
        kSecond.SetLayerID(cuiLayer);
        EXPECT_FALSE(kSecond.IsLayerActive());
        EXPECT_TRUE(kTrace.Contains("CGfxEnv::SetObjectForLayerID: already registered object for layer-id: 2\n"));
    }
    EXPECT_EQ(Layer().m_pkConnectedObject, pkLayer);

    delete pkLayer;
    EXPECT_FALSE(Layer().m_bVisible);
    EXPECT_EQ(Layer().m_pkConnectedObject, nullptr);
}

TEST_F(LayerContainerTest, ChangingToAnUnknownLayerReleasesTheOldAndDrawsIntoTheMainLayer)
{
    CGUICompositeObject kRoot(nullptr, 0, 0, 800, 480, Handle(0));
    CGUILayerContainer* pkLayer = new CGUILayerContainer(&kRoot, 100, 50, 200, 100, Handle(1));
    pkLayer->SetLayerID(cuiLayer);
    pkLayer->SetUserContent(true);
    ASSERT_TRUE(pkLayer->IsLayerActive());
    Redraw(kRoot);
    ASSERT_TRUE(Layer().m_bVisible);

    for (unsigned int uiOther : {7u, 0u})  // unknown, then the main layer
    {
        SCOPED_TRACE(uiOther);
        pkLayer->SetLayerID(uiOther);
        EXPECT_FALSE(pkLayer->IsLayerActive());
        EXPECT_EQ(Layer().m_pkConnectedObject, nullptr);
        EXPECT_TRUE(Layer().m_bVisible) << "released, not hidden";
        // The children and the placeholder draw into the main layer, unmoved.
            Gfx().ClearRecords();
        Redraw(kRoot);
        EXPECT_EQ(Gfx().StyledStartingWith("RenderingOffset"), std::vector<std::string>{"RenderingOffset 0 0"});
        EXPECT_EQ(Gfx().CallsStartingWith("FilledRect 100 50 300 150").size(), 1u);
        EXPECT_EQ(m_kEnv.GetActiveLayerID(), 0u);
    }
    pkLayer->SetLayerID(cuiLayer);
    EXPECT_TRUE(pkLayer->IsLayerActive());
}

TEST_F(LayerContainerTest, StreamRoundTripsHidesTheLayerAndReadsOlderVersions)
{
    CGUILayerContainer kLayer(nullptr, 1, 2, 30, 40, Handle(3));
    kLayer.SetLayerID(7);
    kLayer.SetUserContent(true);
    kLayer.SetApplyClipping(true);
    new CGUIObject(&kLayer, 1, 1, 5, 5, Handle(4));
    RoundTripAllForms(kLayer, [](const CGUILayerContainer&, CGUILayerContainer& rkLoaded) {
        EXPECT_EQ(rkLoaded.GetLayerID(), 7u);
        EXPECT_TRUE(rkLoaded.GetUserContent());
        EXPECT_TRUE(rkLoaded.GetApplyClipping());
        EXPECT_EQ(rkLoaded.GetNumberOfChildren(), 1u);
    });

    // Read for the extra layer, which is hidden until the first drawing.
    kLayer.SetLayerID(cuiLayer);
    const std::string kV3 = WriteXML(kLayer);
    kLayer.SetLayerID(0);
    m_kEnv.SetLayerVisible(cuiLayer, true);
    {
        std::unique_ptr<CGUILayerContainer> pkRead = ReadXML(kV3, &LoadControl<CGUILayerContainer>);
        ASSERT_TRUE(pkRead);
        EXPECT_TRUE(pkRead->IsLayerActive());
        EXPECT_FALSE(Layer().m_bVisible);
    }

    // Version 2 has no comment tags; version 1 neither, nor the clipping flag.
    const std::string kOwn = "<GUILayerContainer>\n<LayerID>2</LayerID>\n<UserContent>true</UserContent>\n"
                             "<ApplyClipping>true</ApplyClipping>\n</GUILayerContainer>\n";
    ASSERT_NE(kV3.find(kOwn), std::string::npos);
    const std::string kBare = "<LayerID>2</LayerID>\n<UserContent>true</UserContent>\n";
    std::string kV2 = WithClassVersion(kV3, 2);
    kV2.replace(kV2.find(kOwn), kOwn.size(), kBare + "<ApplyClipping>true</ApplyClipping>\n");
    std::string kV1 = WithClassVersion(kV3, 1);
    kV1.replace(kV1.find(kOwn), kOwn.size(), kBare);
    for (const auto& rkCase : {std::make_pair(kV2, true), std::make_pair(kV1, false)})
    {
        std::unique_ptr<CGUILayerContainer> pkRead = ReadXML(rkCase.first, &LoadControl<CGUILayerContainer>);
        ASSERT_TRUE(pkRead);
        EXPECT_EQ(pkRead->GetLayerID(), cuiLayer);
        EXPECT_TRUE(pkRead->GetUserContent());
        EXPECT_EQ(pkRead->GetApplyClipping(), rkCase.second);
    }

    ExpectVersionRefused(WithClassVersion(kV3, 4), &LoadControl<CGUILayerContainer>,
                         VersionRefusedTrace("GUILayerContainer", 3, 4));
    CutObjectAfterEveryElement(kLayer);
    // Nothing read halfway stays registered.
    EXPECT_EQ(Layer().m_pkConnectedObject, nullptr);
}

// On the null display environment (no layers at all) a container of user
// content draws the placeholder: grey over its area, one red diagonal.
class LayerPlaceholderTest : public CControlTestBase
{
};

TEST_F(LayerPlaceholderTest, OnTheNullEnvironmentUserContentDrawsGreyWithARedDiagonal)
{
    CGfxEnvNull kNull;
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    CGfxEnv* pkPrevious = rkManager.HasGfxEnv() ? &rkManager.GetGfxEnv() : nullptr;
    rkManager.SetGfxEnv(&kNull);
    {
        CGUICompositeObject kRoot(nullptr, 0, 0, 800, 480, Handle(0));
        CGUILayerContainer* pkLayer = new CGUILayerContainer(&kRoot, 100, 50, 200, 100, Handle(1));
        pkLayer->SetLayerID(cuiLayer);
        EXPECT_FALSE(pkLayer->IsLayerActive());
        Gfx().ClearRecords();
        Redraw(kRoot);
        EXPECT_TRUE(Gfx().StyledStartingWith("FilledRect").empty()) << "not user content: nothing";
        pkLayer->SetUserContent(true);
        pkLayer->SetAlpha(128);
        Gfx().ClearRecords();
        Redraw(kRoot);
        const std::vector<std::string> kDrawn = Gfx().StyledStartingWith("FilledRect");
        ASSERT_EQ(kDrawn.size(), 1u);
        EXPECT_EQ(kDrawn[0].substr(0, 22), "FilledRect 100 50 300 ");
        EXPECT_NE(kDrawn[0].find("color=0x80888888"), std::string::npos) << kDrawn[0];
        const std::vector<std::string> kLines = Gfx().StyledStartingWith("Line ");
        ASSERT_EQ(kLines.size(), 1u);
        EXPECT_EQ(kLines[0].substr(0, 20), "Line 100 50 300 150 ");
        EXPECT_NE(kLines[0].find("color=0x80FF0000"), std::string::npos) << kLines[0];
    }
    rkManager.SetGfxEnv(pkPrevious);
}

} // namespace
