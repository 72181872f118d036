// The demo's GUI as the generator writes it: every dialog loads through the
// standard factory and holds the objects the screens look up, with their
// classes; every image, font and general resource of the lists has its file
// in the packed archive; every language file has a line for every text ID;
// the keyboard layouts read back.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "DemoDialogs.h"
#include "DemoGUIWriter.h"
#include "DemoIDs.h"
#include "DemoImages.h"
#include "GUIResourceCounts.h"
#include "GUIBaseButton.h"
#include "GUIBaseTextField.h"
#include "GUIBiDiHelper.h"
#include "GUICalendar.h"
#include "GUICarousel.h"
#include "GUIChart.h"
#include "GUICheckBox.h"
#include "GUICircularSlider.h"
#include "GUIClock.h"
#include "GUIComboBox.h"
#include "GUIComponentManager.h"
#include "GUIEdit.h"
#include "GUIFactoryManager.h"
#include "GUIGauge.h"
#include "GUIGeometryObject.h"
#include "GUIGraph.h"
#include "GUIImage.h"
#include "GUILayerContainer.h"
#include "GUIKnob.h"
#include "GUILocalisationHandler.h"
#include "GUIOnscreenKeyboard.h"
#include "GUIPlaybackInput.h"
#include "GUIEvent.h"
#include "RuntimeTestFiles.h"
#include "Zov_File.h"
#include "GUIPageContainer.h"
#include "GUIPlot.h"
#include "GUIRadialProgressBar.h"
#include "GUIRadialSlider.h"
#include "GUIRangeSlider.h"
#include "GUIResourceFileHandler.h"
#include "GUIResourceManager.h"
#include "GUISegmentBar.h"
#include "GUISlider.h"
#include "GUIStandardFactory.h"
#include "GUIStreamReaderXML.h"
#include "GUITestStreams.h"
#include "GUITestWrappers.h"
#include "GUITextField.h"
#include "GUIVideo.h"
#include "GUIWheel.h"
#include "GUIWheelContainer.h"
#include "HostFileSys.h"
#include "TestDataDir.h"
#include "ZovStringText.h"

// This program runs the real demo (its clips included), so it has the demo's
// general-resource slots, as the demo programs do; the framework's default
// holds only the standard keyboard layouts.
extern const unsigned int cuiNOFGeneralResources =
    static_cast<unsigned int>(NOF_GENERALRESOURCES - RES_START_TAG - 1);

namespace
{

/// The names in the archive's name table (big-endian numbers).
std::set<std::string> ArchiveNames(const std::vector<unsigned char>& kArchive)
{
    // Parses only the archive's header and name table. A header word at offset 0 picks the layout,
    // and the word at offset 8 gives the name count. Each entry is a 0-terminated name padded to
    // the alignment, followed by 8 bytes that are skipped unread. The result is a set, so a name
    // stored twice appears once.
    std::set<std::string> kNames;
    // Reads the 4 bytes at t as one big-endian number; for example, bytes 00 00 01 02 give 258.
    // When fewer than 4 bytes remain it yields 0, so a short or empty archive gives a count of 0
    // and an empty set rather than a read past the end.
    auto Word = [&kArchive](size_t t) {
        return t + 4 <= kArchive.size() ? (static_cast<unsigned int>(kArchive[t]) << 24) |
                                              (static_cast<unsigned int>(kArchive[t + 1]) << 16) |
                                              (static_cast<unsigned int>(kArchive[t + 2]) << 8) | kArchive[t + 3]
                                        : 0u;
    };
    // Version 2 headers are 32 bytes long and name their own name alignment.
    const bool bVersion2 = Word(0) >= 2;
    // The loop below also stops at the end of the data, so a count larger than the table ends the
    // loop early instead of overrunning.
    const unsigned int uiCount = Word(8);
    // An alignment of 0 in a version 2 header falls back to 4, which also keeps the modulo below
    // from dividing by zero; headers below version 2 always use 4.
    const size_t tAlign = bVersion2 && Word(16) != 0 ? Word(16) : 4;
    // The name table starts right after the header: 32 bytes in version 2, 16 otherwise.
    size_t t = bVersion2 ? 32 : 16;
    for (unsigned int i = 0; i < uiCount && t < kArchive.size(); ++i)
    {
        // With alignment 4, reading a 5-character name moves t by 5. Padding then adds 4 - 5 % 4 =
        // 3 (its 0 byte and 2 padding bytes), and the skip adds 8. A 4-character name gets 4 - 0 =
        // 4, a whole extra word that starts with its 0 byte.
        std::string kName;
        // Stops at the 0 byte without consuming it; the padding step counts that byte.
        while (t < kArchive.size() && kArchive[t] != 0)
        {
            kName += static_cast<char>(kArchive[t++]);
        }
        // The name, its 0 byte and the padding fill a multiple of the alignment.
        t += tAlign - kName.size() % tAlign;
        // Skips the 8 bytes that follow each padded name; collecting names does not need them.
        t += 8;
        kNames.insert(kName);
    }
    return kNames;
}

// The class test stored in each Required entry. It is true when the object's dynamic type is T or
// derives from it, and false for a null pointer or an unrelated class.
template <class T>
bool Is(const CGUIObject* pkObject)
{
    return dynamic_cast<const T*>(pkObject) != nullptr;
}

// One object a dialog must hold: where to look, which ID, and the class test it must pass.
struct Required
{
    const char* pcDialog; ///< null: every dialog
    // Looked up with GetObjectByID after a cast to ObjectHandle_t.
    int iID;
    // Only printed in failure messages; the check itself is fnIs.
    const char* pcClass;
    // Called only with a non-null object, since the test checks for null first.
    std::function<bool(const CGUIObject*)> fnIs;
};

/// The objects the screens and the root look up, with their classes.
std::vector<Required> RequiredObjects()
{
    // The same ID can be required in several dialogs with different classes. OBJ_PAGECONTAINER
    // must be a CGUIPageContainer in "Container" but only a CGUICompositeObject in "Layer", and
    // SLIDER_HORIZONTAL is required in three dialogs. Entries with a null dialog name are checked
    // in every dialog that is loaded.
    return {
        {nullptr, OBJ_BACKGROUND_GEO, "CGUIGeometryObject", Is<CGUIGeometryObject>},
        {nullptr, OBJ_BACKGROUND_IMAGE, "CGUIImage", Is<CGUIImage>},
        {nullptr, INFO_TEXT, "CGUITextField", Is<CGUITextField>},
        {nullptr, TEXT_BACKDROP, "CGUIObject", Is<CGUIObject>},
        {nullptr, INFO_CONTAINER, "CGUICompositeObject", Is<CGUICompositeObject>},
        {"Animation", ANIMATION_IMG, "CGUIImage", Is<CGUIImage>},
        {"Animation", ANIMATION_CONTAINER, "CGUICompositeObject", Is<CGUICompositeObject>},
        {"Animation", OBJ_VIDEO, "CGUIVideo", Is<CGUIVideo>},
        {"Animation", IMG_BOTTOMBAR, "CGUIImage", Is<CGUIImage>},
        {"Controls", PROGRESS_HORIZONTAL, "CGUIRadialProgressBar", Is<CGUIRadialProgressBar>},
        {"Controls", IMG_CHANGE, "CGUIImage", Is<CGUIImage>},
        {"Controls", SLIDER_HORIZONTAL, "CGUIBaseSlider", Is<CGUIBaseSlider>},
        {"Controls", GEO_COLOR, "CGUIGeometryObject", Is<CGUIGeometryObject>},
        {"Controls", SLIDER_R, "CGUIBaseSlider", Is<CGUIBaseSlider>},
        {"Controls", SLIDER_G, "CGUIBaseSlider", Is<CGUIBaseSlider>},
        {"Controls", SLIDER_B, "CGUIBaseSlider", Is<CGUIBaseSlider>},
        {"Controls", OBJ_RANGESLIDER, "CGUIRangeSlider", Is<CGUIRangeSlider>},
        {"Controls", OBJ_RANGE_TEXT, "CGUIBaseTextField", Is<CGUIBaseTextField>},
        {"Controls", OBJ_SEGMENT_BAR, "CGUISegmentBar", Is<CGUISegmentBar>},
        {"Controls", OBJ_RADIAL_SLIDER, "CGUIRadialSlider", Is<CGUIRadialSlider>},
        {"Advanced", OBJ_CALENDAR, "CGUICalendar", Is<CGUICalendar>},
        {"Advanced", OBJ_CALENDAR_TEXT, "CGUIBaseTextField", Is<CGUIBaseTextField>},
        {"Advanced", OBJ_CLOCK, "CGUIClock", Is<CGUIClock>},
        {"Advanced", OBJ_CLOCK_TEXT, "CGUIBaseTextField", Is<CGUIBaseTextField>},
        {"Advanced", OBJ_KNOB, "CGUIKnob", Is<CGUIKnob>},
        {"Advanced", OBJ_CIRC_SLIDER, "CGUICircularSlider", Is<CGUICircularSlider>},
        {"Advanced", OBJ_CIRC_TEXT, "CGUIBaseTextField", Is<CGUIBaseTextField>},
        {"Advanced", GAUGE_ANIMATED, "CGUIGauge", Is<CGUIGauge>},
        {"Advanced", VERTICAL_WHEEL, "CGUIWheel", Is<CGUIWheel>},
        {"Data", OBJ_CHART, "CGUIChart", Is<CGUIChart>},
        {"Data", OBJ_GRAPH, "CGUIGraph", Is<CGUIGraph>},
        {"Data", OBJ_PLOT, "CGUIPlot", Is<CGUIPlot>},
        {"Data", SLIDER_HORIZONTAL, "CGUIBaseSlider", Is<CGUIBaseSlider>},
        {"Container", CAROUSEL_TEST, "CGUICarousel", Is<CGUICarousel>},
        {"Container", SLIDER_TILT, "CGUIBaseSlider", Is<CGUIBaseSlider>},
        {"Container", SLIDER_RADIUS, "CGUIBaseSlider", Is<CGUIBaseSlider>},
        {"Container", NUMBER_OF_ELEMENTS, "CGUIBaseSlider", Is<CGUIBaseSlider>},
        {"Container", OBJ_PAGECONTAINER, "CGUIPageContainer", Is<CGUIPageContainer>},
        {"Container", OBJ_WHEELCONTAINER, "CGUIWheelContainer", Is<CGUIWheelContainer>},
        {"Keyboard", EDIT_PASSWORD, "CGUIEdit", Is<CGUIEdit>},
        {"Keyboard", CHK_SHOWPASS, "CGUIBaseCheckBox", Is<CGUIBaseCheckBox>},
        {"Keyboard", OBJ_KEYBOARD, "CGUIOnscreenKeyboard", Is<CGUIOnscreenKeyboard>},
        {"Keyboard", NORMAL_TEXT_FIELD, "CGUITextField", Is<CGUITextField>},
        {"Keyboard", RICH_TEXT_FIELD, "CGUITextField", Is<CGUITextField>},
        {"Keyboard", TEXT_WIDTH, "CGUIBaseSlider", Is<CGUIBaseSlider>},
        {"Layer", SLIDER_HORIZONTAL, "CGUIBaseSlider", Is<CGUIBaseSlider>},
        {"Layer", OBJ_PAGECONTAINER, "CGUICompositeObject", Is<CGUICompositeObject>},
        {"Layer", RICH_TEXT_FIELD, "CGUITextField", Is<CGUITextField>},
        {"Layer", OBJ_LAYER1, "CGUILayerContainer", Is<CGUILayerContainer>},
        {"Layer", OBJ_LAYER2, "CGUILayerContainer", Is<CGUILayerContainer>},
        {"Layer", OBJ_LAYER3, "CGUILayerContainer", Is<CGUILayerContainer>},
        {"Layer", OBJ_LAYER4, "CGUILayerContainer", Is<CGUILayerContainer>},
        {"Settings", EASING_TYPES, "CGUIComboBox", Is<CGUIComboBox>},
        {"Settings", BG_TYPES, "CGUIComboBox", Is<CGUIComboBox>},
        {"Settings", TRANSITION_TYPE, "CGUIComboBox", Is<CGUIComboBox>},
        {"Settings", CHK_NEON, "CGUICheckBox", Is<CGUICheckBox>},
        {"Settings", CHK_FPS, "CGUICheckBox", Is<CGUICheckBox>},
        {"Settings", CHK_INVALIDATION, "CGUICheckBox", Is<CGUICheckBox>},
        {"Settings", TXT_VERSION, "CGUITextField", Is<CGUITextField>},
        {"Settings", IMG_PLATFORM, "CGUIImage", Is<CGUIImage>},
    };
}

/// The generated GUI, written once for the tests of this file.
class DemoResources : public ::testing::Test
{
protected:
    // Runs once before the suite's tests. It writes the generated GUI into a temporary folder
    // under its own 800 x 480 GUI scope. It then deletes the resource manager and animation
    // handler that the component manager held while writing.
    static void SetUpTestSuite()
    {
        ms_pkFolder = new RuntimeTest::CTempFolder("kv_demo_gui");
        // This scope ends with the function, before any test builds its own scope.
        TestSupport::CGUITestScope<> kScope(800u, 480u);
        std::string kError;
        // An empty folder path skips the writer through the short-circuit, leaving ms_bWritten
        // false.
        ms_bWritten = !ms_pkFolder->Path().empty() && DemoGUI::WriteDemoGUI(ms_pkFolder->Path(), kError);
        // Kept in a static so each test's SetUp can print the writer's message when writing
        // failed.
        ms_kError = kError;
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        rkManager.DeleteResourceManager();
        rkManager.DeleteAnimationHandler();
    }
    // Runs once after the suite's last test; Folder() must not be called after this.
    static void TearDownTestSuite()
    {
        delete ms_pkFolder;
        ms_pkFolder = nullptr;
    }

    // Each test stops here with the writer's error when the GUI was not written. Otherwise the
    // component manager's file system is swapped for the host one, and the old one is saved for
    // TearDown. The folder becomes the resource path prefix for the bare file names the tests
    // register, such as images_Light.xml.
    void SetUp() override
    {
        ASSERT_TRUE(ms_bWritten) << ms_kError;
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        // Taken before the swap. TearDown restores it only when it was taken, which is only when
        // the written-check above passed.
        m_pkOldFiles = &rkManager.GetFileSystem();
        rkManager.SetFileSystem(&m_kHostFiles);
        rkManager.GetResourceFileHandler().SetResourcePathPrefix(TestSupport::FromUTF8(Folder().c_str()));
    }
    // Undoes SetUp: the prefix is cleared and the saved file system put back. The resource manager
    // is then deleted, so the lists one test registered are not held into the next.
    void TearDown() override
    {
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        rkManager.GetResourceFileHandler().SetResourcePathPrefix(Zov_String());
        if (m_pkOldFiles != nullptr)
        {
            rkManager.SetFileSystem(m_pkOldFiles);
        }
        rkManager.DeleteResourceManager();
    }

    // Valid only between SetUpTestSuite and TearDownTestSuite, while ms_pkFolder is set.
    static const std::string& Folder() { return ms_pkFolder->Path(); }
    /// The resources the dialogs name, and the standard factory.
    void RegisterForDialogs()
    {
        // The ASSERTs here return only from this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well.
        CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
        ASSERT_TRUE(rkResources.RegisterImageResourcesFromFile(Zov_String("images_Light.xml")));
        ASSERT_TRUE(rkResources.RegisterFontResourcesFromFile(Zov_String("fonts_Fonts.xml")));
        ASSERT_TRUE(rkResources.RegisterGeneralResourcesFromFile(Zov_String("other_resources_OneVideo.xml")));
        // The factory manager is created before the standard factory is added to it.
        CGUIFactoryManager::CreateInstance();
        CGUIComponentManager::GetInstance().GetFactoryManager().AddUserFactory(new CGUIStandardFactory, true);
    }

    // Declared first, so it is built before the host file system and the reader, and destroyed
    // after them.
    TestSupport::CGUITestScope<> m_kScope{800u, 480u};
    // SetUp installs this as the component manager's file system for the length of each test.
    DemoGUI::CHostFileSys m_kHostFiles;
    /// The lists and dialogs are XML.
    std::unique_ptr<CGUIStreamReaderXML> m_pkReader{new CGUIStreamReaderXML()};
    // Null until SetUp saves the previous file system.
    CGUIFileSysWrap* m_pkOldFiles = nullptr;

    // Shared by all tests of the suite; created by the suite set-up and deleted by the suite
    // tear-down.
    static RuntimeTest::CTempFolder* ms_pkFolder;
    // False until the writer reports success.
    static bool ms_bWritten;
    // The writer's message, printed when ms_bWritten is false.
    static std::string ms_kError;
};

// The out-of-class definitions the non-inline static members need.
RuntimeTest::CTempFolder* DemoResources::ms_pkFolder = nullptr;
bool DemoResources::ms_bWritten = false;
std::string DemoResources::ms_kError;

} // namespace

// Loads each dialog of DEMO_DIALOGS by name through the factory. It checks the dialog's ID, checks
// that it is a composite, and looks up each Required entry meant for it. The settings and
// container dialogs get extra checks of their items and children.
TEST_F(DemoResources, EveryDialogLoadsAndHoldsTheObjectsItsScreenLooksUpWithTheirClasses)
{
    ASSERT_NO_FATAL_FAILURE(RegisterForDialogs());
    CGUIFactoryManager& rkFactories = CGUIComponentManager::GetInstance().GetFactoryManager();
    const std::vector<Required> kRequired = RequiredObjects();
    for (const DemoGUI::DialogInfo& rkDialog : DemoGUI::DEMO_DIALOGS)
    {
        // Adds the dialog's name to each failure reported in this iteration.
        SCOPED_TRACE(rkDialog.pcName);
        // Owned here and freed at the end of each iteration.
        std::unique_ptr<CGUIObject> pkDialog(rkFactories.LoadDialogFromFile(Zov_String(rkDialog.pcName)));
        ASSERT_NE(nullptr, pkDialog);
        EXPECT_EQ(rkDialog.eID, pkDialog->GetID());
        CGUICompositeObject* pkComposite = dynamic_cast<CGUICompositeObject*>(pkDialog.get());
        ASSERT_NE(nullptr, pkComposite);
        for (const Required& rkObject : kRequired)
        {
            // Entries with a null dialog apply to every dialog; the others apply only to the
            // dialog whose name matches.
            if (rkObject.pcDialog != nullptr && std::string(rkObject.pcDialog) != rkDialog.pcName)
            {
                continue;
            }
            const CGUIObject* pkObject =
                pkComposite->GetObjectByID(static_cast<ObjectHandle_t>(rkObject.iID), false);
            // EXPECT rather than ASSERT, so each missing or wrongly typed object of a dialog is
            // reported. The null test short-circuits, so fnIs never receives null.
            EXPECT_TRUE(pkObject != nullptr && rkObject.fnIs(pkObject))
                << rkObject.iID << " " << rkObject.pcClass;
        }
        // Runs for the settings dialog alone; its combo boxes must hold 4, 4 and 5 items.
        if (rkDialog.eID == DLG_SETTINGS)
        {
            // As many entries as the settings screen's tables, in their order.
            for (const auto& rkCombo : {std::make_pair(EASING_TYPES, 4u), std::make_pair(BG_TYPES, 4u),
                                        std::make_pair(TRANSITION_TYPE, 5u)})
            {
                const CGUIComboBox* pkCombo =
                    dynamic_cast<const CGUIComboBox*>(pkComposite->GetObjectByID(rkCombo.first, false));
                ASSERT_NE(nullptr, pkCombo) << rkCombo.first;
                EXPECT_EQ(rkCombo.second, pkCombo->GetItemCount()) << rkCombo.first;
            }
            // The static_cast relies on the loop above having asserted that BG_TYPES is a combo
            // box.
            const CGUIComboBox* pkBackgrounds =
                static_cast<const CGUIComboBox*>(pkComposite->GetObjectByID(BG_TYPES, false));
            // FindItem gives an item's index: "Colour" must be the first of the 4 entries and
            // "Picture (RAW)" the last.
            EXPECT_EQ(0, pkBackgrounds->FindItem(Zov_String("Colour")));
            EXPECT_EQ(3, pkBackgrounds->FindItem(Zov_String("Picture (RAW)")));
        }
        // The container dialog's carousel must hold exactly five children.
        if (rkDialog.eID == DLG_CONTAINER)
        {
            const CGUIObject* pkCarousel = pkComposite->GetObjectByID(CAROUSEL_TEST, false);
            ASSERT_NE(nullptr, pkCarousel);
            EXPECT_EQ(5u, static_cast<const CGUICarousel*>(pkCarousel)->GetNumberOfChildren());
        }
    }
}

// For each dialog, the generator's bytes written with shaping off must equal those of a dialog
// built with shaping on. Reading those bytes back and writing again, twice, must leave them
// unchanged. Combo boxes written while open must still read back to their own bytes.
TEST_F(DemoResources, EveryDialogAsTheGeneratorBuildsItReadsBackToTheBytesItWrote)
{
    ASSERT_NO_FATAL_FAILURE(RegisterForDialogs());
    for (const DemoGUI::DialogInfo& rkDialog : DemoGUI::DEMO_DIALOGS)
    {
        SCOPED_TRACE(rkDialog.pcName);
        // The generator runs without right-to-left shaping.
        std::string kGenerated;
        {
            // Shaping stays off only until the closing brace ends this scope.
            TestSupport::CShapingScope kOff(false);
            // A fresh dialog for this write, owned here and freed with the scope.
            std::unique_ptr<CGUICompositeObject> pkGenerated(DemoGUI::BuildDialog(rkDialog.eID));
            ASSERT_NE(nullptr, pkGenerated);
            kGenerated = TestSupport::WriteXML(*pkGenerated);
        }
        // The round trips run with shaping on, as in the right-to-left mode
        // of the demo: the Arabic texts (the settings dialog's language
        // button) are held shaped and still written as they were given.
        TestSupport::CShapingScope kOn(true);
        // The first write: the dialog built as the generator builds it.
        std::unique_ptr<CGUICompositeObject> pkBuilt(DemoGUI::BuildDialog(rkDialog.eID));
        ASSERT_NE(nullptr, pkBuilt);
        // Written under shaping and compared with the unshaped write below.
        const std::string kWritten = TestSupport::WriteXML(*pkBuilt);
        EXPECT_EQ(kWritten, kGenerated);
        // The built dialog is freed before the read one is created, so the two never exist at
        // once.
        pkBuilt.reset();
        // Loads the dialog back from the written bytes, each control through LoadControl.
        std::unique_ptr<CGUIObject> pkDialog = TestSupport::ReadXML(kWritten, &TestSupport::LoadControl<CGUIObject>);
        ASSERT_NE(nullptr, pkDialog);
        // One read and write must reproduce the bytes exactly.
        EXPECT_EQ(TestSupport::WriteXML(*pkDialog), kWritten);
        // A second load starts from what the first wrote.
        std::unique_ptr<CGUIObject> pkAgain =
            TestSupport::ReadXML(TestSupport::WriteXML(*pkDialog), &TestSupport::LoadControl<CGUIObject>);
        // A second round trip, starting from the read dialog's own write, must also reproduce the
        // first bytes.
        ASSERT_NE(nullptr, pkAgain);
        EXPECT_EQ(TestSupport::WriteXML(*pkAgain), kWritten);
        // Written with their lists open, the combo boxes are stored as
        // closed (after a first opening, which chose an item and sized the
        // list), and that reads back to the same bytes.
        std::vector<CGUIComboBox*> kCombos;
        // In dialogs without these combo boxes the dynamic_cast yields null, so kCombos stays
        // empty and the loop below does nothing.
        for (ObjectHandle_t eCombo : {EASING_TYPES, BG_TYPES, TRANSITION_TYPE})
        {
            if (CGUIComboBox* pkCombo = dynamic_cast<CGUIComboBox*>(pkDialog->GetObjectByID(eCombo, false)))
            {
                kCombos.push_back(pkCombo);
                pkCombo->Open();
                pkCombo->Close();
            }
        }
        // The dialog file as written with every combo box closed; each open state below must give
        // this same text.
        const std::string kClosed = TestSupport::DialogFileXML(*pkDialog);
        for (CGUIComboBox* pkCombo : kCombos)
        {
            // Only one combo box is open at a time: each is opened, written both ways, then closed
            // before the next.
            pkCombo->Open();
            EXPECT_TRUE(pkCombo->IsOpen());
            const std::string kOpen = TestSupport::WriteXML(*pkDialog);
            // DialogFileXML of the open dialog must equal the closed text. kOpen, the plain write,
            // is compared only with its own read-back.
            EXPECT_EQ(TestSupport::DialogFileXML(*pkDialog), kClosed);
            pkCombo->Close();
            std::unique_ptr<CGUIObject> pkRead =
                TestSupport::ReadXML(kOpen, &TestSupport::LoadControl<CGUIObject>);
            ASSERT_NE(nullptr, pkRead);
            // Reading the open write and writing it again must give the same bytes.
            EXPECT_EQ(TestSupport::WriteXML(*pkRead), kOpen);
        }
    }
}

// Packs the written folder into an archive and reads back its name table. It then checks that the
// paths the image, font and general lists give for the listed IDs are names in the archive. Each
// property set file must be there too.
TEST_F(DemoResources, EveryListedFileIsInTheArchiveAndEveryIdOfTheDemoHasOne)
{
    const std::string kArchive = Folder() + ".bin";
    // The archive path is the folder path with ".bin" appended, so the archive lies beside the
    // folder being packed, not inside it.
    ASSERT_TRUE(RuntimeTest::PackFolder(Folder(), kArchive));
    std::vector<unsigned char> aubArchive;
    ASSERT_TRUE(DemoGUI::ReadHostFile(kArchive, aubArchive));
    // Deleted once read; the checks below use only the bytes in memory.
    std::remove(kArchive.c_str());
    const std::set<std::string> kNames = ArchiveNames(aubArchive);
    EXPECT_TRUE(kNames.count("KorvanelConfig.xml"));
    EXPECT_TRUE(kNames.count("other_resources/EventRecord.dat"));

    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    // Matches the path, converted to std::string, exactly against the archive names. A path must
    // therefore be spelled as the archive stores it, for example
    // "other_resources/EventRecord.dat".
    auto InArchive = [&kNames](const Zov_String& kPath) { return kNames.count(TestSupport::ToStd(kPath)) != 0; };
    // The same image IDs, positive and negative, are checked in each image set.
    const int aiImages[] = {1, 2, 3, 4, 5, 9, 10, 13, 40, 41, 96, 95, 15, 49, 50, 51, 31, 75, 76, 77, 78, 72, 73, 74, 94,
                            -41, -42, -43, -44, -45, -40, -39, -38, -37};
    // Each set's list is registered in turn into the same resource manager. Each ID's path is
    // checked right after that set's registration.
    for (const char* pcSet : DemoGUI::IMAGE_SET_NAMES)
    {
        SCOPED_TRACE(pcSet);
        // An ASSERT, so a set whose list is missing from the archive stops the test before it is
        // registered.
        ASSERT_TRUE(kNames.count(std::string("images_") + pcSet + ".xml"));
        ASSERT_TRUE(rkResources.RegisterImageResourcesFromFile(Zov_String((std::string("images_") + pcSet + ".xml").c_str())));
        for (int iImage : aiImages)
        {
            EXPECT_TRUE(InArchive(rkResources.GetImagePath(static_cast<ImageResource_t>(iImage)))) << iImage;
        }
    }
    ASSERT_TRUE(rkResources.RegisterFontResourcesFromFile(Zov_String("fonts_Fonts.xml")));
    // Fonts come from the one font list, and general resources from the one-video list.
    for (int iFont : {-2, -1, 1, 2, 9})
    {
        EXPECT_TRUE(InArchive(rkResources.GetFontPath(static_cast<FontResource_t>(iFont)))) << iFont;
    }
    ASSERT_TRUE(rkResources.RegisterGeneralResourcesFromFile(Zov_String("other_resources_OneVideo.xml")));
    for (int iGeneral : {-4, -3, -2, -1, 2, 3})
    {
        EXPECT_TRUE(InArchive(rkResources.GetGeneralResourcePath(static_cast<GeneralResource_t>(iGeneral))))
            << iGeneral;
    }
    // Property sets are checked only for their file name in the archive.
    for (const char* pcSet : DemoGUI::PROPERTY_SETS)
    {
        EXPECT_TRUE(kNames.count(std::string("properties_") + pcSet + ".xml")) << pcSet;
    }
}

// For each language file, a table sized for NOF_TEXTRESOURCES is loaded and the count of texts
// read is checked. Each text ID is then compared with the generator's texts for that language.
TEST_F(DemoResources, EveryLanguageFileHasEveryText)
{
    for (unsigned int uiLanguage = 0; uiLanguage < DemoGUI::LANGUAGE_COUNT; ++uiLanguage)
    {
        SCOPED_TRACE(DemoGUI::LANGUAGE_FILES[uiLanguage]);
        CGUILocalisationTable kTable;
        kTable.SetNOFLocalisationTexts(NOF_TEXTRESOURCES);
        // The load's result is not checked here; a failed load shows as a wrong count below.
        kTable.LoadLocalisationFile(Zov_String(DemoGUI::LANGUAGE_FILES[uiLanguage]));
        // Text IDs run from 1 to NOF_TEXTRESOURCES - 1. Were NOF_TEXTRESOURCES 10, the file would
        // have to give 9 texts.
        EXPECT_EQ(static_cast<unsigned int>(NOF_TEXTRESOURCES - 1), kTable.GetNOFReadTextResources());
        const std::vector<std::string>& rkTexts = DemoGUI::LanguageTexts(uiLanguage);
        for (int i = 1; i < NOF_TEXTRESOURCES; ++i)
        {
            const Zov_String* pkText = kTable.GetText(static_cast<TextResource_t>(i));
            // An ASSERT, so a missing text ends the test at the first gap.
            ASSERT_NE(nullptr, pkText) << i;
            // rkTexts is indexed from 0 while IDs start at 1, so ID 1 is compared with rkTexts[0].
            EXPECT_EQ(rkTexts[static_cast<size_t>(i - 1)], TestSupport::ToStd(*pkText)) << i;
        }
    }
}

namespace
{

/// The text IDs of the buttons' labels and the text fields below pkObject.
void CollectTextIDs(const CGUIObject* pkObject, std::set<int>& rkIDs)
{
    // A button's label takes precedence over the text-field test. An object with neither, or with
    // a null text, adds nothing, but its children are still visited.
    const CGUIText* pkText = nullptr;
    if (const CGUIBaseButton* pkButton = dynamic_cast<const CGUIBaseButton*>(pkObject))
    {
        pkText = pkButton->GetLabel();
    }
    else if (const CGUIBaseTextField* pkField = dynamic_cast<const CGUIBaseTextField*>(pkObject))
    {
        pkText = pkField->GetText();
    }
    if (pkText != nullptr)
    {
        // The set keeps each ID once, however many objects use it.
        rkIDs.insert(static_cast<int>(pkText->GetTextID()));
    }
    // Recurses depth-first over composite children, so a composite button or text field
    // contributes its own ID and its children's.
    if (const CGUICompositeObject* pkComposite = dynamic_cast<const CGUICompositeObject*>(pkObject))
    {
        for (unsigned int i = 0; i < pkComposite->GetNumberOfChildren(); ++i)
        {
            CollectTextIDs(pkComposite->GetChild(i), rkIDs);
        }
    }
}

} // namespace

// Loads four dialogs and checks that each listed text ID is used by some button label or text
// field in them.
TEST_F(DemoResources, TheScreensWordsAreTextsOfTheLanguageFiles)
{
    // The words on buttons and pages follow the language; a literal string
    // would stay English in every language.
    ASSERT_NO_FATAL_FAILURE(RegisterForDialogs());
    CGUIFactoryManager& rkFactories = CGUIComponentManager::GetInstance().GetFactoryManager();
    // Each case names a dialog and the text IDs it must use.
    const struct
    {
        const char* pcDialog;
        std::vector<TextResource_t> kTexts;
    } akCases[] = {{"Advanced", {TXT_KNOB}},
                   {"Data", {TXT_CHART_TYPE, TXT_BARS, TXT_AUTO}},
                   {"Container", {TXT_FLOW, TXT_DRAG, TXT_CYCLIC, TXT_PAGE_1, TXT_PAGE_2, TXT_PAGE_3}},
                   {"Settings", {TXT_BILINEAR}}};
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcDialog);
        // Owned here and freed at the end of each case.
        std::unique_ptr<CGUIObject> pkDialog(rkFactories.LoadDialogFromFile(Zov_String(rkCase.pcDialog)));
        ASSERT_NE(nullptr, pkDialog);
        std::set<int> kIDs;
        CollectTextIDs(pkDialog.get(), kIDs);
        for (const TextResource_t eText : rkCase.kTexts)
        {
            // Only presence is tested; other IDs found in the dialog are allowed.
            EXPECT_TRUE(kIDs.count(static_cast<int>(eText))) << eText;
        }
    }
}

// Opens the written recording through the component manager's file system, which SetUp set to the
// host one. It reads the records with the playback input's reader and compares them, in order,
// with the generator's list of taps.
TEST_F(DemoResources, ThePlaybackInputReadsTheEventRecordingAsWritten)
{
    std::unique_ptr<Zov_File> pkFile(CGUIComponentManager::GetInstance().GetFileSystem().OpenPlatformFile(
        TestSupport::FromUTF8((Folder() + "/other_resources/EventRecord.dat").c_str()), FS_READACCESS));
    // The null test short-circuits, so IsOpen is called only on a file that was returned.
    ASSERT_TRUE(pkFile && pkFile->IsOpen());
    CGUIPlaybackInput::RecordList_t kRecords;
    Zov_String kError;
    // Prints the reader's error text when reading fails.
    ASSERT_TRUE(CGUIPlaybackInput::ReadRecords(*pkFile, kRecords, kError)) << TestSupport::ToStd(kError);
    const std::vector<DemoGUI::RecordedTap> kTaps = DemoGUI::EventRecording();
    // Equal counts keep kTaps[i] in range for each record of the loop.
    ASSERT_EQ(kTaps.size(), static_cast<size_t>(kRecords.GetQuantity()));
    size_t i = 0;
    // i advances with the iterator, pairing the n-th record with the n-th tap.
    for (Zov_TIterator<CGUIPlaybackInput::RecordedEvent> kIt = kRecords.GetBegin(); kIt.IsInsideList(); ++kIt, ++i)
    {
        // Each record must hold a mouse event; the cast yields null for any other event.
        const CGUIMouseEvent* pkMouse = dynamic_cast<const CGUIMouseEvent*>((*kIt).pkEvent);
        ASSERT_NE(nullptr, pkMouse) << i;
        EXPECT_EQ(kTaps[i].uiTime, (*kIt).uiTime) << i;
        // A down tap must read back as a left-button-down event, and an up tap as left-button-up.
        EXPECT_EQ(kTaps[i].bDown ? ET_LBUTTONDOWN : ET_LBUTTONUP, pkMouse->GetType()) << i;
        EXPECT_EQ(kTaps[i].iX, pkMouse->GetX()) << i;
        EXPECT_EQ(kTaps[i].iY, pkMouse->GetY()) << i;
        // Down events must report the left button pressed, and up events must report it released.
        EXPECT_EQ(kTaps[i].bDown, pkMouse->IsLeftButtonPressed()) << i;
    }
    // Releases the records read above.
    CGUIPlaybackInput::ClearRecords(kRecords);
}
