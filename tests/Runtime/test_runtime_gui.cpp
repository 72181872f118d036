// The runtime's root object: what it takes from the configuration, the
// stream reader of each streaming mode, the GUI it streams (only the
// configured files, the dialog as its only child, replaced by a second
// stream), failures that leave no half-built tree, and the background; and
// the custom extension factory it installs.
#include <gtest/gtest.h>

#include <string>

#include "Configurator.h"
#include "CustomExtensionFactory.h"
#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIFactoryManager.h"
#include "GUIResourceManager.h"
#include "GUIStreamReaderBinary.h"
#include "GUIStreamReaderXML.h"
#include "GUITestWrappers.h"
#include "KorvanelGUI.h"
#include "RuntimeTestFiles.h"
#include "TraceCapture.h"

namespace
{

using TestSupport::CGUITestScope;
using TestSupport::CTraceCapture;

/// The dialog file "Dlg.xml": a composite with two plain children.
const char* const cpcRootDialog =
    "<Dialog>\n<FileVersion>1</FileVersion>\n"
    "<GUICompositeObject>\n<ControlClassID>-21</ControlClassID>\n<ClassVersion>1</ClassVersion>\n"
    "<ClassVersion>7</ClassVersion>\n<GUIObject>\n<XPos>0</XPos>\n<YPos>0</YPos>\n<Width>320</Width>\n"
    "<Height>240</Height>\n<ObjectID>1</ObjectID>\n<Focussable>false</Focussable>\n<Invisible>false</Invisible>\n"
    "<GrayedOut>false</GrayedOut>\n<Disabled>false</Disabled>\n<ClickThrough>false</ClickThrough>\n"
    "<Alpha>255</Alpha>\n<OverriddenNeighbors>false</OverriddenNeighbors>\n<GUIBehaviour>\n"
    "<BehaviourClassID>0</BehaviourClassID>\n</GUIBehaviour>\n<GUILayouter>\n<LayouterClassID>0</LayouterClassID>\n"
    "</GUILayouter>\n</GUIObject>\n<Children>\n<ChildCount>0</ChildCount>\n</Children>\n"
    "</GUICompositeObject>\n</Dialog>\n";

/// A configurator read from a configuration text, set for the root class
/// while it lives.
class RootConfig
{
public:
    // Writes the text to an in-memory file named "root_config.xml" before loading it, and installs
    // the configurator even if loading failed, so tests can still check Loaded().
    explicit RootConfig(const std::string& kText) : m_kFile("root_config.xml", kText)
    {
        m_bLoaded = m_kConfig.LoadConfiguration(m_kFile.Name());
        NKorvanel::CKorvanelGUI::SetConfigurator(&m_kConfig);
    }
    // Clears the static configurator before the members go, so a root built later never sees a
    // destroyed configurator; the last part of the background test relies on this to build a root
    // with no configurator.
    ~RootConfig() { NKorvanel::CKorvanelGUI::SetConfigurator(nullptr); }
    bool Loaded() const { return m_bLoaded; }

private:
    RuntimeTest::CMemoryFile m_kFile;
    NKorvanel::Configurator m_kConfig;
    // Holds the result of LoadConfiguration from the constructor.
    bool m_bLoaded;
};

// Each test gets a 320 x 240 GUI scope and the dialog file "Dlg.xml" in memory for its whole run.
class RuntimeRoot : public ::testing::Test
{
protected:
    CGUITestScope<> m_kScope{320u, 240u};
    RuntimeTest::CMemoryFile m_kDialog{"Dlg.xml", cpcRootDialog};
};

} // namespace

TEST_F(RuntimeRoot, StreamsTheConfiguredDialogAsItsOnlyChildAndAgainOnASecondStream)
{
    // Version 1 naming "Dlg"; constructing the root streams the dialog at once, so the child count
    // is already 1 before any explicit StreamGUI call.
    RootConfig kConfig(RuntimeTest::ConfigText(1, "Dlg"));
    ASSERT_TRUE(kConfig.Loaded());
    NKorvanel::CKorvanelGUI kRoot(0, 0, 320, 240, static_cast<ObjectHandle_t>(0));
    EXPECT_EQ(1u, kRoot.GetNumberOfChildren());
    EXPECT_NE(nullptr, dynamic_cast<CGUIStreamReaderXML*>(kRoot.GetStreamReader()));
    EXPECT_TRUE(kRoot.IsBackgroundEnabled());
    // The background colour comes from the configuration text, not from the white default a root
    // without a configurator gets.
    EXPECT_EQ(0xFF102030u, kRoot.GetBackgroundColor());
    // Version 1 predicts no extensions and adds no prefixes.
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    EXPECT_FALSE(rkResources.GetPredictResourceFileExtension());
    EXPECT_FALSE(rkResources.GetAddResourceFilePrefix());
    // A second stream replaces the existing dialog instead of adding to it, which is why the child
    // count stays 1.
    kRoot.StreamGUI();
    EXPECT_EQ(1u, kRoot.GetNumberOfChildren());
    // Every file opened while streaming has been closed again.
    EXPECT_EQ(0u, RuntimeTest::CMemoryFile::Files().GetOpenFileCount());
}

TEST_F(RuntimeRoot, VersionFourSwitchesResourceNamePredictionOnBeforeLoading)
{
    RootConfig kConfig(RuntimeTest::ConfigText(4, "Dlg"));
    NKorvanel::CKorvanelGUI kRoot(0, 0, 320, 240, static_cast<ObjectHandle_t>(0));
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    EXPECT_TRUE(rkResources.GetPredictResourceFileExtension());
    EXPECT_TRUE(rkResources.GetAddResourceFilePrefix());
    // The resource manager belongs to the shared component manager, so both flags are reset here
    // to stop them carrying into later tests.
    rkResources.SetPredictResourceFileExtension(false);
    rkResources.SetAddResourceFilePrefix(false);
}

// The streaming mode picks the reader: 0 gives XML, 1 gives binary, 2 gives none and logs "unknown
// file-type", and 5 gives none without that message.
TEST_F(RuntimeRoot, EachStreamingModeInstallsItsReader)
{
    struct Case
    {
        int iMode;
        bool bXML;
        bool bBinary;
        bool bMessage;
    };
    for (const Case& rkCase : {Case{0, true, false, false}, Case{1, false, true, false}, Case{2, false, false, true},
                               Case{5, false, false, false}})
    {
        SCOPED_TRACE(rkCase.iMode);
        // No dialog: construction succeeds whatever the reader.
        RootConfig kConfig(RuntimeTest::ConfigText(1, "", rkCase.iMode));
        // Started before the root is built so it catches the messages logged during construction.
        CTraceCapture kTrace;
        NKorvanel::CKorvanelGUI kRoot(0, 0, 320, 240, static_cast<ObjectHandle_t>(0));
        EXPECT_EQ(rkCase.bXML, dynamic_cast<CGUIStreamReaderXML*>(kRoot.GetStreamReader()) != nullptr);
        EXPECT_EQ(rkCase.bBinary, dynamic_cast<CGUIStreamReaderBinary*>(kRoot.GetStreamReader()) != nullptr);
        EXPECT_EQ(rkCase.bMessage, kTrace.Contains("ERROR: unknown file-type.\n"));
        EXPECT_TRUE(kTrace.Contains("StreamGUI: No dialog name configured.\n"));
        EXPECT_EQ(0u, kRoot.GetNumberOfChildren());
    }
}

TEST_F(RuntimeRoot, AFailedStreamLeavesNoTreeAndFailsTheConstruction)
{
    // Two ways to fail: a dialog name with no file behind it under the XML mode, and, for the
    // empty entry, the existing "Dlg" under mode 2.
    for (const char* pcDialog : {"NoSuchDialog", ""})
    {
        SCOPED_TRACE(pcDialog);
        // Mode 2 creates no reader, so even a present dialog cannot be read.
        const bool bNoReader = std::string(pcDialog).empty();
        RootConfig kConfig(RuntimeTest::ConfigText(1, bNoReader ? "Dlg" : pcDialog, bNoReader ? 2 : 0));
        // Both failures surface as a CGUIException thrown from the constructor.
        EXPECT_THROW(NKorvanel::CKorvanelGUI(0, 0, 320, 240, static_cast<ObjectHandle_t>(0)), CGUIException);
        // No root stays registered after the throw, and the open-file check below shows the failed
        // stream closed what it opened.
        EXPECT_FALSE(CGUI::IsCreated());
        EXPECT_EQ(0u, RuntimeTest::CMemoryFile::Files().GetOpenFileCount());
    }
}

TEST_F(RuntimeRoot, BackgroundTakesTheGlobalAlphaAndCanBeSwitchedOff)
{
    {
        // The configured colour has alpha 0x80 and RGB 0xFF0000.
        RootConfig kConfig(RuntimeTest::ConfigText(1, "", 0, true, "0x80FF0000"));
        NKorvanel::CKorvanelGUI kRoot(0, 0, 320, 240, static_cast<ObjectHandle_t>(0));
        m_kScope.Gfx().SetGlobalAlpha(128);
        // Cleared so that only the calls made by DoDraw are counted.
        m_kScope.Gfx().m_kCalls.clear();
        EXPECT_TRUE(kRoot.DoDraw());
        const unsigned int uiExpectedAlpha =
            static_cast<unsigned int>(128.0f * m_kScope.Gfx().GetGlobalAlphaFactor());
        // The drawn alpha is 128 scaled by the factor the wrapper reports after
        // SetGlobalAlpha(128), placed in the top byte, with the RGB part 0xFF0000 kept unchanged.
        EXPECT_EQ((uiExpectedAlpha << 24) | 0xFF0000u, m_kScope.Gfx().m_uiImplColor);
        // Exactly one filled rectangle covers the whole 320 x 240 root.
        EXPECT_EQ(1u, m_kScope.Gfx().CallsStartingWith("FilledRect 0 0 320 240").size());
        // Puts the global alpha back to 255 so it does not affect the next blocks of this test.
        m_kScope.Gfx().SetGlobalAlpha(255);
    }
    {
        // With the background switched off, DoDraw returns false and issues no graphics calls.
        RootConfig kConfig(RuntimeTest::ConfigText(1, "", 0, false));
        NKorvanel::CKorvanelGUI kRoot(0, 0, 320, 240, static_cast<ObjectHandle_t>(0));
        m_kScope.Gfx().m_kCalls.clear();
        EXPECT_FALSE(kRoot.DoDraw());
        EXPECT_TRUE(m_kScope.Gfx().m_kCalls.empty());
    }
    // Without a configurator: nothing streamed, a white background.
    NKorvanel::CKorvanelGUI kRoot(0, 0, 320, 240, static_cast<ObjectHandle_t>(0));
    EXPECT_EQ(0xFFFFFFFFu, kRoot.GetBackgroundColor());
    EXPECT_EQ(nullptr, kRoot.GetStreamReader());
}

namespace
{

// Creator functions for the descriptors registered below: one gives a plain object and one gives a
// composite, so the result shows which ID was looked up.
CGUIObject* RootMakeObject()
{
    return new CGUIObject();
}

CGUIObject* RootMakeComposite()
{
    return new CGUICompositeObject();
}

} // namespace

TEST(RuntimeCustomFactory, IsOneInstanceAndCreatesOnlyWhatIsRegistered)
{
    // The factory is a singleton, and repeated calls return the same pointer.
    CustomExtensionFactory* pkFactory = CustomExtensionFactory::GetInstance();
    EXPECT_EQ(pkFactory, CustomExtensionFactory::GetInstance());
    const ControlClassID_t eID = static_cast<ControlClassID_t>(7);
    // Before anything is registered, every Create call for ID 7 returns nullptr.
    EXPECT_EQ(nullptr, pkFactory->CreateControl(eID));
    EXPECT_EQ(nullptr, pkFactory->CreateLayouter(static_cast<LayouterClassID_t>(7)));
    EXPECT_EQ(nullptr, pkFactory->CreateBehaviour(static_cast<BehaviourClassID_t>(7)));
    EXPECT_EQ(nullptr, pkFactory->CreateCommand(static_cast<CommandClassID_t>(7)));
    EXPECT_EQ(nullptr, pkFactory->CreateText(static_cast<TextTypeID_t>(7)));
    EXPECT_EQ(nullptr, pkFactory->CreateAnimation(static_cast<AnimationType_t>(7)));

    CGUITestScope<> kScope;
    pkFactory->RegisterControl(ControlDescriptor(7, "Plain", RootMakeObject));
    pkFactory->RegisterControl(ControlDescriptor(8, "Composite", RootMakeComposite));
    CGUIObject* pkObject = pkFactory->CreateControl(eID);
    EXPECT_NE(nullptr, pkObject);
    // ID 7 gives the plain object, not the composite registered under ID 8.
    EXPECT_EQ(nullptr, dynamic_cast<CGUICompositeObject*>(pkObject));
    // The caller owns the created control and deletes it here.
    delete pkObject;
    // Both IDs are unregistered so the shared factory is empty again for other tests, and ID 7
    // then creates nothing.
    pkFactory->UnregisterControl(7);
    pkFactory->UnregisterControl(8);
    EXPECT_EQ(nullptr, pkFactory->CreateControl(eID));
}
