// The control test kit checked on its own, where a fault in a helper would
// hide faults in the tests that use it: the stream helpers notice streams
// that do not round-trip, cut streams that are accepted and state that a
// failed read changed; the resource, notification, command, data-pool,
// text-table and state helpers; the recording wrapper's colours; the pixel
// harness.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "GUIStreamableObject.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"

#include "GUIControlTestHelpers.h"
#include "GUIInputTestSupport.h"
#include "GUITestPixelHarness.h"
#include "GUITestStreams.h"
#include "ResourceTestWrappers.h"

namespace
{

using namespace TestSupport;

/// The messages of the failures fn reports, kept from this test's result.
std::vector<std::string> FailuresOf(const std::function<void()>& fn)
{
    ::testing::TestPartResultArray kResults;
    {
        ::testing::ScopedFakeTestPartResultReporter kReporter(
            ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &kResults);
        // fn runs while the fake reporter is installed, so its failures land in kResults instead
        // of failing the enclosing test. The reporter is removed at the end of this block, before
        // the messages are read. Failures raised on other threads still reach the real test.
        fn();
    }
    std::vector<std::string> kMessages;
    // Messages are kept in the order the failures were reported, so index 0 is the first failure
    // fn raised.
    for (int i = 0; i < kResults.size(); ++i) kMessages.push_back(kResults.GetTestPartResult(i).message());
    return kMessages;
}

/// Whether fn reports at least one failure and the first holds kPart.
::testing::AssertionResult FailsWith(const std::function<void()>& fn, const std::string& kPart)
{
    const std::vector<std::string> kMessages = FailuresOf(fn);
    if (kMessages.empty()) return ::testing::AssertionFailure() << "no failure";
    // Only the first failure is matched against kPart; later failures from the same call are
    // ignored.
    if (kMessages[0].find(kPart) == std::string::npos)
        return ::testing::AssertionFailure() << "first failure: " << kMessages[0];
    return ::testing::AssertionSuccess();
}

/// A streamable with two fields, class version 3 (minimum 2). ms_iReadDrift
/// is added to the value read, so that a non-zero drift makes a stream that
/// does not read back as written.
class CKitStreamable : public CGUIStreamableObject
{
public:
    // The tag set here is the element name that WriteXML wraps around the fields, as the expected
    // text checked later shows.
    CKitStreamable() { SetXMLTag("KitStreamable"); }
    void WriteToStream(bool bWriteClassID) override
    {
        // Writes class ID 5 under "KitClassID" and class version 3. LoadKitStreamable checks the
        // same ID, and the expected XML carries both values.
        WriteStreamingHeader(bWriteClassID, "KitClassID", 5, 3);
        CGUIStreamWriter::GetInstance().WriteInt(m_iValue, "Value");
        CGUIStreamWriter::GetInstance().WriteString(m_kName, "Name");
        WriteStreamingFooter(bWriteClassID);
    }
    void ReadFromStream() override
    {
        // The current version is 3 and the oldest still read is 2. The version test relies on
        // this: 2 is read, while 1 and 4 are refused.
        ReadStreamingHeader(3, 2);
        // With ms_iReadDrift at 1, a written -7 reads back as -6, so writing the read object again
        // gives a different stream.
        m_iValue = CGUIStreamReader::GetInstance().ReadInt("Value") + ms_iReadDrift;
        m_kName = CGUIStreamReader::GetInstance().ReadString("Name");
    }
    int m_iValue = 0;
    // The drift is static so one switch affects every object that LoadKitStreamable creates. It
    // must be set back to 0 afterwards, or later round trips in the process drift too.
    static int ms_iReadDrift;
    Zov_String m_kName;
};

// Starts at zero, so round trips read exactly what was written unless a test sets a drift.
int CKitStreamable::ms_iReadDrift = 0;

/// Reads a whole element as the factory manager does for sub-objects.
std::unique_ptr<CKitStreamable> LoadKitStreamable()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The opening tag, the class ID and the closing tag are consumed here rather than in
    // ReadFromStream. This gives the same element framing that the stream helpers expect of
    // sub-objects.
    rkReader.DeleteCommentTag("KitStreamable");
    // A wrong class ID throws CGUIException, which belongs to the exception family the cut-stream
    // helper counts as a proper refusal.
    if (rkReader.ReadInt("KitClassID") != 5) throw CGUIException();
    std::unique_ptr<CKitStreamable> pkObject(new CKitStreamable());
    pkObject->ReadFromStream();
    rkReader.DeleteCommentTag("/KitStreamable");
    return pkObject;
}

TEST(ControlKitStreams, RoundTripsInEveryFormAndNoticesADriftingStream)
{
    CKitStreamable kObject;
    kObject.m_iValue = -7;
    // A two-byte UTF-8 character in the name makes every form carry a multi-byte string field.
    kObject.m_kName = FromUTF8("gr\xC3\xBCn");
    std::vector<std::string> kSeen;
    // The check receives the original object a and the read-back object b. Each call appends one
    // entry, so kSeen counts the forms that were read.
    RoundTripAllForms(kObject, LoadKitStreamable, [&kSeen](const CKitStreamable& a, CKitStreamable& b) {
        EXPECT_EQ(b.m_iValue, a.m_iValue);
        EXPECT_TRUE(b.m_kName == a.m_kName);
        kSeen.push_back("read");
    });
    // 9 is one XML form plus eight binary forms. A form skipped by RoundTripAllForms would show up
    // as a smaller count.
    EXPECT_EQ(kSeen.size(), 9u) << "XML and eight binary forms";
    EXPECT_EQ(WriteXML(kObject), "<KitStreamable>\n<KitClassID>5</KitClassID>\n<ClassVersion>3</ClassVersion>\n"
                                 "<Value>-7</Value>\n<Name>gr\xC3\xBCn</Name>\n</KitStreamable>\n");

    // The binary forms differ in padding and byte order.
    std::vector<std::string> kBinaries;
    for (const StreamForm_t& rkForm : AllStreamForms())
    {
        // Only binary forms are collected; the XML form is checked separately through its exact
        // text above.
        if (rkForm.bBinary) kBinaries.push_back(WriteObject(rkForm, kObject));
    }
    // Only neighbouring forms are compared, so this proves each binary form differs from the one
    // listed before it.
    for (size_t i = 1; i < kBinaries.size(); ++i) EXPECT_NE(kBinaries[i], kBinaries[i - 1]);

    CKitStreamable::ms_iReadDrift = 1;
    // The check callback is empty, so any failure here comes from the kit's own comparison of the
    // rewritten stream. Its message is what FailsWith matches.
    EXPECT_TRUE(FailsWith(
        [&] { RoundTripAllForms(kObject, LoadKitStreamable, [](const CKitStreamable&, CKitStreamable&) {}); },
        "written again, the stream differs"));
    // The drift is reset so the later tests in this file read without drift.
    CKitStreamable::ms_iReadDrift = 0;
}

TEST(ControlKitStreams, CutsAfterEveryElementAndNoticesAcceptedCutsAndChangedState)
{
    CKitStreamable kObject;
    kObject.m_kName = "abc";
    // Binary: the class ID, version, value and name end 4 elements; XML has
    // 6 lines. Every shorter prefix is read once per form.
    std::vector<size_t> kEnds;
    // kEnds receives the byte offset at which each written element ends. The last end, 20, equals
    // the stream's total size.
    const std::string kBinary = WriteStream({true, true, 2}, [&] { kObject.WriteToStream(true); }, &kEnds);
    EXPECT_EQ(kEnds, (std::vector<size_t>{8, 12, 16, 20}));
    EXPECT_EQ(kBinary.size(), 20u);
    WriteStream(XMLForm(), [&] { kObject.WriteToStream(true); }, &kEnds);
    // The six XML lines are the opening tag, class ID, version, Value, Name and the closing tag.
    EXPECT_EQ(kEnds.size(), 6u);

    int iReads = 0;
    // Every read of a cut stream runs LoadKitStreamable, which must throw because elements are
    // missing.
    CutAfterEveryElement([&] { kObject.WriteToStream(true); }, [&iReads] {
        ++iReads;
        return LoadKitStreamable();
    });
    // 11 is 5 shorter prefixes of the six-line XML form plus 3 shorter prefixes of the
    // four-element binary stream, counted for two binary forms.
    EXPECT_EQ(iReads, 5 + 3 + 3);

    // A reader that ignores the end of the stream, and one that leaves a
    // change behind, do not pass.
    EXPECT_TRUE(FailsWith([&] { CutAfterEveryElement([&] { kObject.WriteToStream(true); },
                                                 [] { return std::unique_ptr<CKitStreamable>(new CKitStreamable()); }); }, "the cut stream was accepted"));
    int iLeft = 0;
    // The third argument renders state before and after each read. iLeft grows with every read, so
    // the first comparison already differs, and its message shows "1", the value after the first
    // read.
    EXPECT_TRUE(FailsWith([&] { CutAfterEveryElement(
                                [&] { kObject.WriteToStream(true); },
                                [&iLeft] {
                                    ++iLeft;
                                    return LoadKitStreamable();
                                },
                                [&iLeft] { return std::to_string(iLeft); }); }, "Which is: \"1\""));
    // Only exceptions of the framework's family count as a refusal.
    EXPECT_TRUE(FailsWith([&] { CutAfterEveryElement([&] { kObject.WriteToStream(true); },
                                                 []() -> bool { throw std::bad_alloc(); }); }, "outside the CGUIException family"));
}

TEST(ControlKitStreams, VersionFixturesAndRefusals)
{
    CKitStreamable kObject;
    kObject.m_iValue = 4;
    // This untouched text, with version 3, is the base from which WithClassVersion derives each
    // fixture.
    const std::string kXML = WriteXML(kObject);
    // An older version the class still reads.
    EXPECT_EQ(ReadXML(WithClassVersion(kXML, 2), LoadKitStreamable)->m_iValue, 4);
    // Too new and too old, with the header's traces.
    ExpectVersionRefused(WithClassVersion(kXML, 4), LoadKitStreamable, VersionRefusedTrace("KitStreamable", 3, 4));
    // The too-old case also passes the minimum 2, matching the extra number the header has for
    // that refusal.
    ExpectVersionRefused(WithClassVersion(kXML, 1), LoadKitStreamable, VersionRefusedTrace("KitStreamable", 3, 1, 2));
    // A trace that is not written, or a version that is read, fails.
    EXPECT_TRUE(FailsWith([&] { ExpectVersionRefused(WithClassVersion(kXML, 4), LoadKitStreamable, VersionRefusedTrace("KitStreamable", 3, 5)); }, "trace lacks"));
    // Version 3 is read without complaint, so expecting a refusal must fail.
    EXPECT_TRUE(FailsWith([&] { ExpectVersionRefused(kXML, LoadKitStreamable, ""); }, "the version was accepted"));
}

TEST(ControlKitResources, FakeImagesHaveTheirSizeAndEveryRequestIsListed)
{
    CResourceTestScope<> kScope;
    CGUIResourceManager& rkManager = kScope.Manager();
    // Add takes an ID followed by width and height, as the size checks below show. eOwn
    // additionally passes a colour.
    const ImageResource_t eStandard = kScope.Images().Add(-25, 30, 20);
    const ImageResource_t eOwn = kScope.Images().Add(3, 50, 10, 0xFF0000);
    // Adding fake images requests nothing, so the request list is still empty here.
    EXPECT_EQ(RequestCounts(), "");

    rkManager.RequestImageResource(eStandard);
    rkManager.RequestImageResource(eOwn);
    // eOwn is requested twice, which RequestCounts shows as "image 3:2".
    rkManager.RequestImageResource(eOwn);
    EXPECT_EQ(kScope.Gfx().GetImgWidth(eStandard), 30u);
    EXPECT_EQ(kScope.Gfx().GetImgHeight(eStandard), 20u);
    EXPECT_EQ(kScope.Gfx().GetImgWidth(eOwn), 50u);
    EXPECT_EQ(kScope.Gfx().GetImgHeight(eOwn), 10u);

    // The first and last entry of each table count too.
    rkManager.RequestFontResource(FontID(-2));
    const SoundResource_t eSound = rkManager.RegisterDynamicSound(Zov_String("click.wav"), false);
    rkManager.RequestSoundResource(eSound);
    rkManager.RequestGeneralResource(GeneralID(-4));
    // The ID is derived from the manager's current image table size, so the added image follows
    // the table's length instead of a fixed ID.
    const int iLastImage = static_cast<int>(rkManager.GetNOFImageEntries()) - 78;
    kScope.Images().Add(iLastImage, 1, 1);
    rkManager.RequestImageResource(ImageID(iLastImage));
    // The expected text lists images first, then the font, the sound and the general resource,
    // each with its count of outstanding requests.
    EXPECT_EQ(RequestCounts(), "image -25:1 image 3:2 image " + std::to_string(iLastImage) +
                                   ":1 font -2:1 sound " + std::to_string(static_cast<int>(eSound)) +
                                   ":1 general -4:1");
    // While any request is outstanding, the macro reports a failure containing "resources still
    // requested".
    EXPECT_TRUE(FailsWith([] { EXPECT_NO_RESOURCE_REQUESTS(); }, "resources still requested"));

    rkManager.FreeImageResource(eStandard);
    rkManager.FreeImageResource(eOwn);
    // eOwn is freed twice, once per request, and only then does its count reach zero.
    rkManager.FreeImageResource(eOwn);
    rkManager.FreeImageResource(ImageID(iLastImage));
    rkManager.FreeFontResource(FontID(-2));
    rkManager.FreeSoundResource(eSound);
    rkManager.FreeGeneralResource(GeneralID(-4));
    // Every request has now been matched by a free, so the check passes.
    EXPECT_NO_RESOURCE_REQUESTS();
}

TEST(ControlKitHelpers, CaptureCountingCommandAndDataPoolEntry)
{
    CInputTestEnv kEnv;
    CGUIObject* pkObject = new CGUIObject(&kEnv.Root(), 10, 10, 50, 20, static_cast<ObjectHandle_t>(0));
    CNotificationCapture kCapture;
    pkObject->AddValueObserver(&kCapture);
    // The two numbers after the value appear in the capture's text as "@3,1".
    pkObject->NotifyValueObservers(CGUIValue(42), 3, 1);
    CGUISubject kSubject;
    kSubject.AddObserver(&kCapture);
    kSubject.NotifyObservers(pkObject);
    // One notification names the object and the other names none. The capture keeps them in
    // m_kObjects and m_uiPlain, apart from the value notifications.
    kSubject.NotifyObservers();
    // Only the object's value notification is counted as a value; the subject's two notifications
    // are not.
    ASSERT_EQ(kCapture.m_kValues.size(), 1u);
    EXPECT_EQ(kCapture.m_kValues[0].pkSender, pkObject);
    EXPECT_EQ(kCapture.m_kValues[0].kValue.ToInt(), 42);
    EXPECT_EQ(kCapture.ValueTexts(), std::vector<std::string>{"42@3,1"});
    EXPECT_EQ(kCapture.m_kObjects, std::vector<const CGUIObject*>{pkObject});
    EXPECT_EQ(kCapture.m_uiPlain, 1u);
    // Detaching here means the object no longer points at kCapture when kCapture goes out of
    // scope.
    pkObject->RemoveValueObserver(&kCapture);

    // The command runs once, in the main loop's command phase, and streams
    // its field through the factory manager.
    CKitFactory::Install();
    {
        NSmartPtr::SharedPtr<CCountingCommand> pkCommand = CCountingCommand::Make(7);
        // Execute only queues the command; the check right after shows it has not run yet.
        CGUIComponentManager::GetInstance().GetCommandHandler().Execute(pkCommand);
        EXPECT_EQ(pkCommand->m_uiDone, 0u);
        kEnv.Idle();
        kEnv.Idle();
        // After the idle passes the command has run exactly once.
        EXPECT_EQ(pkCommand->m_uiDone, 1u);
        // The read-back command is compared only by m_iTag, the field it streams.
        RoundTripAllForms(*pkCommand, LoadCommand<CCountingCommand>,
                          [](const CCountingCommand& a, CCountingCommand& b) { EXPECT_EQ(b.m_iTag, a.m_iTag); });
    }
    // Once the scope ends, no command instance is alive, including the copies made by the round
    // trips.
    EXPECT_EQ(CCountingCommand::ms_iAlive, 0);

    // Entries as the data pool hands them to objects.
    CTestDataPoolEntry kOne(CGUIValue(5));
    // An entry of one value is 1 x 1, a list of three is 3 x 1, and (2, 3) gives a 2 x 3 grid.
    CTestDataPoolEntry kRow({CGUIValue(1), CGUIValue(2), CGUIValue(3)});
    CTestDataPoolEntry kGrid(2, 3);
    kGrid.Cell(1, 2, CGUIValue(9)).Cell(2, 0, CGUIValue(8));
    unsigned int x = 0, y = 0;
    kRow.GetQuantity(x, y);
    // x * 10 + y puts both sizes into one number: 3 and 1 give 31.
    EXPECT_EQ(x * 10 + y, 31u);
    kGrid.GetQuantity(x, y);
    // The grid's 2 x 3 gives 23.
    EXPECT_EQ(x * 10 + y, 23u);
    EXPECT_EQ(kOne.Get(0, 0).ToInt(), 5);
    EXPECT_EQ(kRow.Get(2, 0).ToInt(), 3);
    EXPECT_EQ(kGrid.Get(1, 2).ToInt(), 9);
    // (0, 2) was never set, so it reads as the default 0.
    EXPECT_EQ(kGrid.Get(0, 2).ToInt(), 0) << "a cell outside stays unset";
}

TEST(ControlKitHelpers, TextTableSwitchesLanguagesAndTellsObservers)
{
    CResourceTestScope<> kScope;
    // Each list holds one language's texts, and the first language is active at the start.
    CTextTable kTexts(kScope.Files(), {"Yes", "No"}, {"Ja", "Nein"});
    CNotificationCapture kCapture;
    CTextTable::Handler().AddObserver(&kCapture);
    // Text IDs start at 1, so IDs 1 and 2 are the first and second texts of the active language.
    EXPECT_EQ(kTexts.Text(1) + kTexts.Text(2), "YesNo");
    kTexts.Use(1);
    EXPECT_EQ(kTexts.Text(1) + kTexts.Text(2), "JaNein");
    // Switching languages sends one plain notification to the handler's observers.
    EXPECT_EQ(kCapture.m_uiPlain, 1u);
    CTextTable::Handler().RemoveObserver(&kCapture);
}

TEST(ControlKitHelpers, VisualStatesAreTheEventHandlers)
{
    CInputTestEnv kEnv;
    CGUIObject* pkA = new CGUIObject(&kEnv.Root(), 10, 10, 50, 20, static_cast<ObjectHandle_t>(0));
    // A second object shows that setting A's state leaves every other object untouched.
    CGUIObject* pkB = new CGUIObject(&kEnv.Root(), 10, 40, 50, 20, static_cast<ObjectHandle_t>(0));
    struct
    {
        bool bPressed, bHighlighted, bFocussed;
    } akCases[] = {{true, false, false}, {false, true, false}, {false, false, true}, {true, true, true}};
    for (const auto& rkCase : akCases)
    {
        SetVisualState(pkA, rkCase.bPressed, rkCase.bHighlighted, rkCase.bFocussed);
        EXPECT_EQ(pkA->IsPressed(), rkCase.bPressed);
        EXPECT_EQ(pkA->IsHighlighted(), rkCase.bHighlighted);
        EXPECT_EQ(pkA->IsFocussed(), rkCase.bFocussed);
        EXPECT_FALSE(pkB->IsPressed() || pkB->IsHighlighted() || pkB->IsFocussed());
    }
    // Clearing all three states afterwards shows that SetVisualState can also take each state
    // away.
    SetVisualState(pkA, false, false, false);
    EXPECT_FALSE(pkA->IsPressed() || pkA->IsHighlighted() || pkA->IsFocussed());
}

TEST(ControlKitRecording, PrimitivesCarryTheirColourAndLineWidth)
{
    CGUITestScope<> kScope;
    CRecordingGfxWrap& rkGfx = kScope.Gfx();
    rkGfx.SetInvalidatedRect(0, 0, 100, 100);
    rkGfx.SetCliprect(CGUIRect(0, 0, 100, 100));
    // The colour is given as 0xAARRGGBB. The styled records print it unchanged, including the
    // alpha 0x80.
    rkGfx.SetForegroundColor(0x80102030u);
    rkGfx.SetLineWidth(3);
    rkGfx.Line(1, 2, 3, 4);
    rkGfx.Rect(1, 2, 3, 4);
    rkGfx.SetForegroundColor(0xFFA0B0C0u);
    // A fractional width is kept as a float and printed as "1.5".
    rkGfx.SetLineWidth(1.5f);
    rkGfx.FilledRect(1, 2, 3, 4);
    rkGfx.Ellipse(0, 0, 10, 10, true);
    rkGfx.Arc(0, 0, 10, 10, 0, 90, 0, false);
    rkGfx.Ring(0, 0, 10, 10, 2, 0, 90, 0, true);
    float avPoints[] = {0, 0, 5, 0, 0, 5};
    rkGfx.Polygon(avPoints, 6, true);
    rkGfx.SetRenderingOffset(7, -2);
    rkGfx.BlitImg(ImageID(0), 0, 0);
    const std::vector<std::string> kOld = {"Line 1 2 3 4 255",
                                           "Rect 1 2 3 4 255",
                                           "FilledRect 1 2 3 4 255 clip 0 0 100 100",
                                           "Ellipse 0 0 10 10 1",
                                           "Arc 0 0 10 10 0 90 0 0",
                                           "Ring 0 0 10 10 2 0 90 0 1",
                                           "Polygon 6 1 0 0 5 0 0 5"};
    // m_kCalls has no colour or width fields and no LineWidth or RenderingOffset records. The
    // styled log adds all of these.
    EXPECT_EQ(rkGfx.m_kCalls, kOld) << "the plain records keep their text";
    const std::vector<std::string> kStyled = {"LineWidth 3",
                                              "Line 1 2 3 4 255 color=0x80102030 width=3",
                                              "Rect 1 2 3 4 255 color=0x80102030 width=3",
                                              "LineWidth 1.5",
                                              "FilledRect 1 2 3 4 255 clip 0 0 100 100 color=0xFFA0B0C0 width=1.5",
                                              "Ellipse 0 0 10 10 1 color=0xFFA0B0C0 width=1.5",
                                              "Arc 0 0 10 10 0 90 0 0 color=0xFFA0B0C0 width=1.5",
                                              "Ring 0 0 10 10 2 0 90 0 1 color=0xFFA0B0C0 width=1.5",
                                              "Polygon 6 1 0 0 5 0 0 5 color=0xFFA0B0C0 width=1.5",
                                              "RenderingOffset 7 -2"};
    EXPECT_EQ(rkGfx.m_kStyled, kStyled);
    // The filter matches by prefix; the Ellipse record is index 5 in kStyled.
    EXPECT_EQ(rkGfx.StyledStartingWith("Ellipse"), std::vector<std::string>{kStyled[5]});
    rkGfx.ClearRecords();
    // ClearRecords empties both logs at once.
    EXPECT_TRUE(rkGfx.m_kCalls.empty() && rkGfx.m_kStyled.empty());
}

TEST(ControlKitPixels, ColoursInkBoxesImagesFontsAndDumps)
{
    // 5-6-5 by the formula: the top 5, 6 and 5 bits of red, green and blue.
    EXPECT_EQ(To565(0x123456), (0x12 >> 3) << 11 | (0x34 >> 2) << 5 | 0x56 >> 3);
    // Every bit that 5-6-5 keeps is set in 0xF8FCF8, and widening repeats the top bits, so all
    // channels come back as 0xFF.
    EXPECT_EQ(From565(To565(0xF8FCF8)), 0xFFFFFFu);
    // Here the lost low bits are zero in both directions. For example, red 0x08 becomes 1, and 1
    // << 3 | 1 >> 2 gives 0x08 again, so the colour survives unchanged.
    EXPECT_EQ(From565(To565(0x081018)), 0x081018u);

    CPixelHarness kHarness(64, 48);
    kHarness.Clear(0x000000);
    // InkBox bounds the pixels that differ from the given background. With nothing drawn, the box
    // is not comprehensive.
    EXPECT_FALSE(kHarness.InkBox(0x000000).IsComprehensive()) << "nothing drawn";
    kHarness.Gfx().SetForegroundColor(0xFF00FC00u);
    // The right and bottom edges are exclusive, as Pixel(13, 8) shows. The fill covers x 3..12 and
    // y 4..8, which is 10 x 5 = 50 pixels, matching InkCount below.
    kHarness.Gfx().FilledRect(3, 4, 13, 9);
    EXPECT_EQ(kHarness.Pixel(3, 4), To565(0x00FC00));
    // Green 0xFC keeps 63 in six bits. Widened, 63 << 2 | 63 >> 4 = 255, so the colour reads back
    // as 0x00FF00.
    EXPECT_EQ(kHarness.PixelRGB(12, 8), 0x00FF00u) << "channels widened by repeating their top bits";
    EXPECT_EQ(kHarness.Pixel(13, 8), 0);
    EXPECT_EQ(kHarness.InkBox(0x000000), CGUIRect(3, 4, 13, 9));
    // The second argument limits the search. The box (3, 4, 13, 9) cut to (5, 0, 64, 6) gives (5,
    // 4, 13, 6).
    EXPECT_EQ(kHarness.InkBox(0x000000, CGUIRect(5, 0, 64, 6)), CGUIRect(5, 4, 13, 6));
    EXPECT_EQ(kHarness.InkCount(0x000000, CGUIRect(0, 0, 64, 48)), 50u);

    // A fake image decoded by the wrapper: 6 x 4, red left of x 2, blue below y 2.
    CGUIResourceManager& rkResources = CGUIComponentManager::GetInstance().GetResourceManager();
    const ImageResource_t eImage = kHarness.Images().Add(5, 6, 4, [](unsigned int x, unsigned int y) {
        // Traced at the blit offset (20, 30): pixel (21, 33) has x 1, so it is red. Pixel (22, 33)
        // has x 2 and y 3, so it is blue. Pixel (25, 31) has y 1, so it is 0xF8FCF8, which widens
        // to white.
        return x < 2 ? 0xF80000u : y >= 2 ? 0x0000F8u : 0xF8FCF8u;
    });
    rkResources.RequestImageResource(eImage);
    EXPECT_EQ(kHarness.Gfx().GetImgWidth(eImage), 6u);
    kHarness.Clear(0x000000);
    kHarness.Gfx().BlitImg(eImage, 20, 30);
    // The 6 x 4 image placed at (20, 30) inks exactly x 20..25 and y 30..33.
    EXPECT_EQ(kHarness.InkBox(0x000000), CGUIRect(20, 30, 26, 34));
    EXPECT_EQ(kHarness.PixelRGB(21, 33), 0xFF0000u);
    EXPECT_EQ(kHarness.PixelRGB(22, 33), 0x0000FFu);
    EXPECT_EQ(kHarness.PixelRGB(25, 31), 0xFFFFFFu);
    rkResources.FreeImageResource(eImage);

    // The two fonts draw, the bold one with more ink.
    unsigned int auiInk[2] = {0, 0};
    const Zov_String kText = FromUTF8("Wg");
    const int aiFonts[2] = {CPixelHarness::FONT_SANS, CPixelHarness::FONT_BOLD};
    for (int i = 0; i < 2; ++i)
    {
        const FontResource_t eFont = FontID(aiFonts[i]);
        rkResources.RequestFontResource(eFont);
        kHarness.Clear(0x000000);
        kHarness.Gfx().SetFont(eFont);
        kHarness.Gfx().Text(10, 10, &kText);
        const CGUIRect kInk = kHarness.InkBox(0x000000);
        EXPECT_TRUE(kInk.IsComprehensive());
        EXPECT_GE(kInk.GetX1(), 10);
        // This only bounds the text's height, so any glyph shapes of the 16-pixel font pass.
        EXPECT_LE(kInk.GetHeight(), 20) << "16-pixel font";
        auiInk[i] = kHarness.InkCount(0x000000, CGUIRect(0, 0, 64, 48));
        rkResources.FreeFontResource(eFont);
    }
    // The bold font must ink more than 10 pixels more than the sans font for the same text.
    EXPECT_GT(auiInk[1], auiInk[0] + 10);

    // The dump holds the layer's pixels.
    kHarness.Clear(0x000000);
    kHarness.Gfx().SetForegroundColor(0xFFF80000u);
    kHarness.Gfx().FilledRect(0, 0, 1, 1);
    const std::string kPath = kHarness.DumpPNG("control_kit_dump");
    // An empty path means the dump was not written.
    ASSERT_FALSE(kPath.empty());
    png_image kImage;
    std::memset(&kImage, 0, sizeof(kImage));
    // libpng's simplified API needs the structure zeroed and the version set before begin_read.
    kImage.version = PNG_IMAGE_VERSION;
    ASSERT_NE(png_image_begin_read_from_file(&kImage, kPath.c_str()), 0);
    // The format is set before PNG_IMAGE_SIZE, because that macro sizes the buffer from the format
    // (three bytes per pixel here).
    kImage.format = PNG_FORMAT_RGB;
    std::vector<uint8_t> kRGB(PNG_IMAGE_SIZE(kImage));
    ASSERT_NE(png_image_finish_read(&kImage, nullptr, kRGB.data(), 0, nullptr), 0);
    // 64 * 100 + 48 = 6448, so the PNG has the harness's full size.
    EXPECT_EQ(kImage.width * 100 + kImage.height, 6448u);
    // The first pixel is the 1 x 1 rectangle in 0xF80000, widened to 0xFF0000 in the dump.
    EXPECT_EQ(kRGB[0] * 65536 + kRGB[1] * 256 + kRGB[2], 0xFF0000);
    // The second pixel is outside the rectangle, so it stays background black.
    EXPECT_EQ(kRGB[3] + kRGB[4] + kRGB[5], 0);
    std::remove(kPath.c_str());
    // The image and both fonts were freed above, so no request is left.
    EXPECT_NO_RESOURCE_REQUESTS();
}

} // namespace
