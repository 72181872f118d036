// Streams of the geometry object, the shape, the split, group and reposition
// containers and the message box: round trips in every form through the
// factory, one fixture per older class version (edited from what the class
// writes), refused versions, streams cut after every element, hostile point
// counts, refused children, and a written message box that still closes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GUIBaseButton.h"
#include "GUIBaseMessageBox.h"
#include "GUICommandHandler.h"
#include "GUIGeometryObject.h"
#include "GUIGroupContainer.h"
#include "GUIProperties.h"
#include "GUIRepositionCompositeObject.h"
#include "GUIShape.h"
#include "GUISplitContainer.h"
#include "GUIStandardFactory.h"
#include "SafeGUIObjectPtr.h"

#include "GUIInputTestSupport.h"
#include "GUITestStreams.h"
#include "TraceCapture.h"
#include "test_button_support.h"

namespace
{

using namespace TestSupport;

// Has an empty body, so every test here gets only the setup and teardown that CControlTestBase
// provides.
class ShapeStreamTest : public CControlTestBase
{
};

const char* const cpcObjectFrom = "<ClassVersion>7</ClassVersion>\n<GUIObject>";
const char* const cpcObjectTo = "</GUIObject>\n";

// Gives "x y width height" from the relative position and size, or "none" for a null object.
// substr(1) drops the leading character that Call puts before the first value when the name is
// empty.
std::string ShapesStreamRectOf(const CGUIObject* pkObject)
{
    if (pkObject == nullptr) return "none";
    return Call("", pkObject->GetRelXPos(), pkObject->GetRelYPos(), pkObject->GetWidth(), pkObject->GetHeight())
        .substr(1);
}

// --- geometry object ----------------------------------------------------------------------------

TEST_F(ShapeStreamTest, GeometryObjectRoundTripsAndReadsEveryOlderVersion)
{
    // Fill and border differ, and the angles and ring width are set away from their defaults, so a
    // field the writer or reader drops shows up as a failed check in some form.
    CGUIGeometryObject kRing(nullptr, 1, 2, 30, 40, 0xFF00FF00u, 0xFF0000FFu, CGUIGeometryObject::PS_RING, 2.0f, true,
                             Handle(3));
    kRing.SetStartAngle(10);
    kRing.SetEndAngle(200);
    kRing.SetRotationAngle(30);
    kRing.SetRingWidth(7);
    // The lambda gets the original and the loaded copy, and it runs for every stream form
    // RoundTripAllForms produces.
    RoundTripAllForms(kRing, [](const CGUIGeometryObject&, CGUIGeometryObject& rkLoaded) {
        EXPECT_EQ(rkLoaded.GetShape(), CGUIGeometryObject::PS_RING);
        EXPECT_EQ(rkLoaded.GetThickness(), 2.0f);
        EXPECT_EQ(rkLoaded.GetColor(), 0xFF00FF00u);
        EXPECT_EQ(rkLoaded.GetBorderColor(), 0xFF0000FFu);
        EXPECT_TRUE(rkLoaded.GetFilled());
        EXPECT_EQ(rkLoaded.GetEndAngle(), 200.0f);
        EXPECT_EQ(rkLoaded.GetRingWidth(), 7.0f);
        EXPECT_EQ(ShapesStreamRectOf(&rkLoaded), "1 2 30 40");
    });
    // A bound colour stays bound.
    kRing.SetColor(GUI_PROP_DEFAULT_COLOR);
    // The check is on the colour's type rather than its value: CT_PROPERTY means the loaded object
    // still refers to the property and not to a resolved number.
    RoundTripAllForms(kRing, [](const CGUIGeometryObject&, CGUIGeometryObject& rkLoaded) {
        EXPECT_EQ(rkLoaded.GetColorProperty(CGUIGeometryObject::INDEX_COLOR).eType, CT_PROPERTY);
    });

    // The literal colour is restored before writing, so kV5 and the versions cut from it carry
    // 0xFF00FF00, matching the fill expected in every case below.
    kRing.SetColor(0xFF00FF00u);
    const std::string kV5 = WriteXML(kRing);
    const std::string kObject = Part(kV5, cpcObjectFrom, cpcObjectTo);
    // This is the geometry object's own section in its version 2 layout. It has a single Color,
    // shape 5, thickness 3 and filled, with no border colour, angles or ring width.
    const std::string kOwnV2 =
        "<GUIGeometryObject>\n<Color>0xFF00FF00</Color>\n<PrimitiveShape>5</PrimitiveShape>\n"
        "<Thickness>3.000000</Thickness>\n<Filled>true</Filled>\n</GUIGeometryObject>\n";
    // Without drops the named element and WithClassVersion rewrites the version number. Version 4
    // therefore lacks only RingWidth, and version 3 also lacks the three angles.
    const std::string kV4 = WithClassVersion(Without(kV5, "RingWidth"), 4);
    const std::string kV3 =
        WithClassVersion(Without(Without(Without(Without(kV5, "RingWidth"), "StartAngle"), "EndAngle"),
                                 "RotationAngle"),
                         3);
    // Each case pairs a stream with the fill, border and three angles expected after reading it
    // into kTarget.
    struct
    {
        std::string kXML;
        unsigned int uiFill, uiBorder;
        float vStart, vEnd, vRotation;
    } akCases[] = {
        // 0 and 1: own fields first, one colour for the fill; the border stays
        // black. Up to 2 the angles stay as they were.
        {"<GUIGeometryObject>\n<ControlClassID>-11</ControlClassID>\n<ClassVersion>0</ClassVersion>\n"
         "<Color>0xFF00FF00</Color>\n<PrimitiveShape>5</PrimitiveShape>\n<Thickness>3.000000</Thickness>\n"
         "<Filled>true</Filled>\n" +
             kObject + "</GUIGeometryObject>\n",
         0xFF00FF00u, 0xFF000000u, 5, 6, 7},
        {"<GUIGeometryObject>\n<ControlClassID>-11</ControlClassID>\n<ClassVersion>1</ClassVersion>\n"
         "<Color>0xFF00FF00</Color>\n<PrimitiveShape>5</PrimitiveShape>\n<Thickness>3.000000</Thickness>\n"
         "<Filled>true</Filled>\n" +
             kObject + "</GUIGeometryObject>\n",
         0xFF00FF00u, 0xFF000000u, 5, 6, 7},
        // 2: the one colour is fill and border.
        {"<GUIGeometryObject>\n<ControlClassID>-11</ControlClassID>\n<ClassVersion>2</ClassVersion>\n" + kObject +
             kOwnV2 + "</GUIGeometryObject>\n",
         0xFF00FF00u, 0xFF00FF00u, 5, 6, 7},
        // 3: the angles go back to 0 ... 90; 4: they are read.
        {kV3, 0xFF00FF00u, 0xFF0000FFu, 0, 90, 0},
        {kV4, 0xFF00FF00u, 0xFF0000FFu, 10, 200, 30},
    };
    for (const auto& rkCase : akCases)
    {
        // The first 90 characters include the class version, which is enough to tell the cases
        // apart in a failure message.
        SCOPED_TRACE(rkCase.kXML.substr(0, 90));
        // Read into an object that had other angles and ring width 20.
        CGUIGeometryObject kTarget;
        // The preset angles 5, 6 and 7 show which versions leave the angles alone (0 to 2) and
        // which reset them (3, to 0, 90 and 0).
        kTarget.SetStartAngle(5);
        kTarget.SetEndAngle(6);
        kTarget.SetRotationAngle(7);
        // Reading starts at the first ClassVersion element, so the ControlClassID header is
        // skipped and ReadFromStream on an existing object sees the version first.
        ReadXML(rkCase.kXML.substr(rkCase.kXML.find("<ClassVersion>")), [&kTarget] {
            kTarget.ReadFromStream();
            return true;
        });
        EXPECT_EQ(kTarget.GetColor(), rkCase.uiFill);
        EXPECT_EQ(kTarget.GetBorderColor(), rkCase.uiBorder);
        EXPECT_EQ(kTarget.GetStartAngle(), rkCase.vStart);
        EXPECT_EQ(kTarget.GetEndAngle(), rkCase.vEnd);
        EXPECT_EQ(kTarget.GetRotationAngle(), rkCase.vRotation);
        // No case carries RingWidth, so the 20 the target started with survives every version.
        EXPECT_EQ(kTarget.GetRingWidth(), 20.0f);
        // The rectangle 1 2 30 40 comes from kRing's object section, which every case shares
        // through kObject or kV5.
        EXPECT_EQ(ShapesStreamRectOf(&kTarget), "1 2 30 40");
        // Loaded through the factory as well.
        std::unique_ptr<CGUIGeometryObject> pkLoaded = ReadXML(rkCase.kXML, &LoadControl<CGUIGeometryObject>);
        ASSERT_TRUE(pkLoaded);
        EXPECT_EQ(pkLoaded->GetBorderColor(), rkCase.uiBorder);
    }
}

// --- shape --------------------------------------------------------------------------------------

TEST_F(ShapeStreamTest, ShapeRoundTripsAndRefusesHostilePointCounts)
{
    CGUIShape kShape(nullptr, 1, 2, 100, 50, Handle(3));
    // The points are (0,0), (10,1), (20,2), (30,3) and (40,4), so point 4 has x 40.
    for (int i = 0; i < 5; ++i) kShape.AddPoint(CGUIPoint(static_cast<float>(i * 10), static_cast<float>(i)));
    kShape.SetRelative(true);
    kShape.SetFilled(true);
    kShape.SetLineWidth(3);
    kShape.SetColor(0xFF00FF00u);
    // The border is bound to the default colour property so the round trip can check it stays a
    // property.
    kShape.SetBorderColor(GUI_PROP_DEFAULT_COLOR);
    kShape.SetTransformActive(true);
    kShape.SetScale(CGUIPoint(2, 3));
    kShape.SetRotation(45);
    kShape.SetTranslate(CGUIPoint(-4, 5));
    RoundTripAllForms(kShape, [](const CGUIShape&, CGUIShape& rkLoaded) {
        EXPECT_EQ(rkLoaded.GetNumberOfPoints(), 5u);
        // The draw count matches the point count, so the drawing array is rebuilt on load as well.
        EXPECT_EQ(rkLoaded.GetDrawCount(), 5u);
        EXPECT_EQ(rkLoaded.GetPoint(4).m_vX, 40.0f);
        EXPECT_TRUE(rkLoaded.GetRelative());
        EXPECT_TRUE(rkLoaded.GetFilled());
        EXPECT_EQ(rkLoaded.GetScale().m_vY, 3.0f);
        EXPECT_EQ(rkLoaded.GetTranslate().m_vX, -4.0f);
        EXPECT_EQ(rkLoaded.GetColorProperty(CGUIShape::INDEX_BORDERCOLOR).eType, CT_PROPERTY);
    });

    // Reading the same number of points keeps the drawing array, another
    // number makes a new one of the new size.
    const std::string kXML = WriteXML(kShape);
    // kBody starts at the class version so ReadFromStream can be called on an existing shape.
    const std::string kBody = kXML.substr(kXML.find("<ClassVersion>"));
    CGUIShape kTarget(nullptr, 0, 0, 10, 10, Handle(4));
    for (int i = 0; i < 5; ++i) kTarget.AddPoint(CGUIPoint(0, 0));
    // The address of the drawing array is kept, so the reads below can tell reuse from
    // reallocation.
    const CGUIPoint* pkBefore = kTarget.GetDrawPoints();
    ReadXML(kBody, [&kTarget] {
        kTarget.ReadFromStream();
        return true;
    });
    // Five points read into a shape that had five: the same array is kept.
    EXPECT_EQ(kTarget.GetDrawPoints(), pkBefore);
    kTarget.AddPoint(CGUIPoint(1, 1));
    ReadXML(kBody, [&kTarget] {
        kTarget.ReadFromStream();
        return true;
    });
    // After a sixth point was added, reading five gives a draw count of five, so the array was
    // resized to the stream's count.
    EXPECT_EQ(kTarget.GetDrawCount(), 5u);

    // Negative or more than the bytes left can hold: a logged error and a
    // streaming exception before anything is allocated.
    for (const char* pcCount : {"-1", "9000", "2147483647"})
    {
        SCOPED_TRACE(pcCount);
        CTraceCapture kTrace;
        // Replaced swaps only the count and leaves the five points in place. This way 9000 and
        // 2147483647 exceed what the remaining bytes can hold, and -1 is negative.
        const std::string kHostile = Replaced(kXML, "<PointCount>5<", std::string("<PointCount>") + pcCount + "<");
        // The load has to throw CGUIStreamingException, and the trace has to name the refused
        // count exactly as written.
        EXPECT_THROW(ReadXML(kHostile, &LoadControl<CGUIShape>), CGUIStreamingException);
        EXPECT_TRUE(kTrace.Contains(std::string("CGUIShape::ReadFromStream: Invalid point count ") + pcCount));
    }

    // Many points that the stream does hold load.
    CGUIShape kLarge(nullptr, 1, 2, 100, 50, Handle(5));
    // 12000 points is more than the refused 9000. The limit therefore follows the length of the
    // stream, not a fixed maximum.
    for (int i = 0; i < 12000; ++i) kLarge.AddPoint(CGUIPoint(static_cast<float>(i % 100), static_cast<float>(i)));
    std::unique_ptr<CGUIShape> pkLoaded = ReadXML(WriteXML(kLarge), &LoadControl<CGUIShape>);
    ASSERT_TRUE(pkLoaded);
    EXPECT_EQ(pkLoaded->GetNumberOfPoints(), 12000u);
    EXPECT_EQ(pkLoaded->GetPoint(11999).m_vY, 11999.0f);
}

// --- containers ---------------------------------------------------------------------------------

TEST_F(ShapeStreamTest, ContainersRoundTripWithTheirChildren)
{
    CGUISplitContainer kSplit(nullptr, 0, 0, 200, 100, Handle(1));
    new CGUIObject(&kSplit, 0, 0, 10, 10, Handle(2));
    new CGUIObject(&kSplit, 0, 0, 10, 10, Handle(3));
    // Vertical orientation, bar 6 wide at 70: the first pane ends at 70 - 3 = 67, the second
    // starts at 73 and is 200 - 73 = 127 wide, as checked below.
    kSplit.SetHandleOrientation(CGUICommonEnums::OR_VERTICAL);
    kSplit.SetHandleSize(6);
    kSplit.SetHandlePosition(70);
    kSplit.SetHandleEnlarge(4);
    kSplit.SetHandleImage(Img(IMG_8x8), Img(IMG_30x10));
    kSplit.SetHandleColor(0xFF010203u, 0xFF040506u);
    RoundTripAllForms(kSplit, [](const CGUISplitContainer&, CGUISplitContainer& rkLoaded) {
        EXPECT_EQ(rkLoaded.GetHandleOrientation(), CGUICommonEnums::OR_VERTICAL);
        EXPECT_EQ(rkLoaded.GetHandlePosition(), 70.0f);
        EXPECT_EQ(rkLoaded.GetHandleEnlarge(), 4u);
        // GetHandleImage and GetHandleColor fill their two out parameters; only the second of each
        // is compared.
        ImageResource_t e1, e2;
        rkLoaded.GetHandleImage(e1, e2);
        EXPECT_EQ(e2, Img(IMG_30x10));
        unsigned int c1, c2;
        rkLoaded.GetHandleColor(c1, c2);
        EXPECT_EQ(c2, 0xFF040506u);
        EXPECT_EQ(ShapesStreamRectOf(rkLoaded.GetFirstPane()), "0 0 67 100");
        EXPECT_EQ(ShapesStreamRectOf(rkLoaded.GetSecondPane()), "73 0 127 100");
    });

    CGUIGroupContainer kGroup(nullptr, 0, 0, 200, 100, Handle(1));
    // The child reaches x 220, past the width of 200, so the group would grow if auto size applied
    // while loading.
    new CGUIObject(&kGroup, 180, 10, 40, 20, Handle(2));
    kGroup.SetFrameMargin(4, 6);
    kGroup.SetFrameColor(0x80FF0000u);
    kGroup.SetAutoSize(true);
    kGroup.SetLabel(Zov_String("Title"));
    RoundTripAllForms(kGroup, [](const CGUIGroupContainer&, CGUIGroupContainer& rkLoaded) {
        EXPECT_EQ(rkLoaded.GetFrameMarginY(), 6.0f);
        EXPECT_EQ(rkLoaded.GetFrameColor(), 0x80FF0000u);
        EXPECT_TRUE(rkLoaded.GetAutoSize());
        ASSERT_NE(rkLoaded.GetLabel(), nullptr);
        EXPECT_EQ(ToStd(*rkLoaded.GetLabel()->GetText()), "Title");
        EXPECT_EQ(rkLoaded.GetLabel()->GetContainingObject(), &rkLoaded);
        // Auto size was off while the children were read.
        EXPECT_EQ(rkLoaded.GetWidth(), 200.0f);
    });
    // After the label is removed, the writer still emits a GUIText element, but with text type ID
    // 0 and nothing else.
    kGroup.SetText(nullptr);
    const std::string kNoLabel = WriteXML(kGroup);
    EXPECT_NE(kNoLabel.find("<GUIText>\n<TextTypeID>0</TextTypeID>\n</GUIText>\n"), std::string::npos);
    RoundTripAllForms(kGroup, [](const CGUIGroupContainer&, CGUIGroupContainer& rkLoaded) {
        EXPECT_EQ(rkLoaded.GetLabel(), nullptr);
    });

    // Bottom alignment, gap 2 and border 5 with heights 20, 30 and 40 give a height of
    // 5+20+2+30+2+40+5 = 104. The bottom edge stays at 150, so y becomes 46, and the first child
    // sits at 104-5-20 = 79.
    CGUIRepositionCompositeObject kStack(nullptr, 0, 100, 50, 50, CGUILayoutHelper::REPOSITION_ALIGN_BOTTOM, 2,
                                         Handle(1));
    kStack.SetBorder(5);
    for (float vHeight : {20.0f, 30.0f, 40.0f}) new CGUIObject(&kStack, 0, 0, 10, vHeight, Handle(2));
    kStack.RepositionChildren();
    RoundTripAllForms(kStack, [](const CGUIRepositionCompositeObject&, CGUIRepositionCompositeObject& rkLoaded) {
        EXPECT_EQ(rkLoaded.GetBasePoint(), CGUILayoutHelper::REPOSITION_ALIGN_BOTTOM);
        EXPECT_EQ(rkLoaded.GetGap(), 2.0f);
        // Stacked once after reading.
        EXPECT_EQ(ShapesStreamRectOf(&rkLoaded), "0 46 50 104");
        EXPECT_EQ(rkLoaded.GetChild(0)->GetRelYPos(), 79.0f);
    });

    // Older versions of the split (no enlarge) and of the reposition
    // object (own fields first, or without their comment tags).
    {
        // The split writes version 2. Removing SplitterEnlarge and labelling the stream version 1
        // must load with enlarge 0 and the position unchanged.
        const std::string kV2 = WriteXML(kSplit);
        std::unique_ptr<CGUISplitContainer> pkV1 =
            ReadXML(WithClassVersion(Without(kV2, "SplitterEnlarge"), 1), &LoadControl<CGUISplitContainer>);
        ASSERT_TRUE(pkV1);
        EXPECT_EQ(pkV1->GetHandleEnlarge(), 0u);
        EXPECT_EQ(pkV1->GetHandlePosition(), 70.0f);
    }
    const std::string kV3 = WriteXML(kStack);
    const std::string kOwn = "<BasePoint>0</BasePoint>\n<GapBetweenChildren>2.000000</GapBetweenChildren>\n"
                             "<BorderSpace>5.000000</BorderSpace>\n";
    // The composite base's section runs from the second ClassVersion in kV3, the first belonging
    // to the reposition object itself, up to where the object's own fields begin.
    const std::string kComposite =
        kV3.substr(kV3.find("<ClassVersion>", kV3.find("<ClassVersion>") + 1),
                   kV3.find("<GUIRepositionCompositeObject>\n<BasePoint>") -
                       kV3.find("<ClassVersion>", kV3.find("<ClassVersion>") + 1));
    // Each variant is this header, the version number, and then the two sections in the order of
    // that version.
    const std::string kOpen = "<GUIRepositionCompositeObject>\n<ControlClassID>-3</ControlClassID>\n<ClassVersion>";
    for (const std::string& rkXML :
         {kOpen + "0</ClassVersion>\n" + kOwn + kComposite + "</GUIRepositionCompositeObject>\n",
          kOpen + "1</ClassVersion>\n" + kOwn + kComposite + "</GUIRepositionCompositeObject>\n",
          kOpen + "2</ClassVersion>\n" + kComposite + kOwn + "</GUIRepositionCompositeObject>\n"})
    {
        SCOPED_TRACE(rkXML.substr(0, 100));
        std::unique_ptr<CGUIRepositionCompositeObject> pkLoaded =
            ReadXML(rkXML, &LoadControl<CGUIRepositionCompositeObject>);
        ASSERT_TRUE(pkLoaded);
        // All three versions stack from the top once read: child 2 lands at 5+20+2+30+2 = 59, and
        // the height comes to 104.
        EXPECT_EQ(pkLoaded->GetBasePoint(), CGUILayoutHelper::REPOSITION_ALIGN_TOP);
        ASSERT_EQ(pkLoaded->GetNumberOfChildren(), 3u);
        EXPECT_EQ(pkLoaded->GetChild(2)->GetRelYPos(), 59.0f);
        EXPECT_EQ(pkLoaded->GetHeight(), 104.0f);
    }
}

// The three children of a plain composite are spliced in place of an empty split's children block,
// so the split is offered one pane too many.
TEST_F(ShapeStreamTest, AThirdStreamedPaneIsDeletedNotLost)
{
    CGUICompositeObject kThree(nullptr, 0, 0, 200, 100, Handle(1));
    for (int i = 0; i < 3; ++i) new CGUIObject(&kThree, 0, 0, 10, 10, Handle(2 + i));
    const std::string kThreeXML = WriteXML(kThree);
    CGUISplitContainer kSplit(nullptr, 0, 0, 200, 100, Handle(1));
    std::string kXML = WriteXML(kSplit);
    kXML = Replaced(kXML, "<Children>\n<ChildCount>0</ChildCount>\n</Children>\n",
                    Part(kThreeXML, "<Children>", "</Children>\n"));
    // LeakSanitizer reports the third child if nobody deletes it.
    std::unique_ptr<CGUISplitContainer> pkLoaded = ReadXML(kXML, &LoadControl<CGUISplitContainer>);
    ASSERT_TRUE(pkLoaded);
    // The first two streamed children become the panes. The second gets the lower area below a bar
    // from 47 to 52 of the 100-high split.
    ASSERT_EQ(pkLoaded->GetNumberOfChildren(), 2u);
    EXPECT_EQ(pkLoaded->GetFirstPane()->GetID(), Handle(2));
    EXPECT_EQ(pkLoaded->GetSecondPane()->GetID(), Handle(3));
    EXPECT_EQ(ShapesStreamRectOf(pkLoaded->GetSecondPane()), "0 52 200 48");
}

TEST_F(ShapeStreamTest, VersionsOutsideTheRangeAndCutStreamsChangeNothing)
{
    CGUIGeometryObject kGeometry(nullptr, 1, 2, 30, 40, 0xFF00FF00u, CGUIGeometryObject::PS_ARC, 2.0f, true,
                                 Handle(3));
    CGUIShape kShape(nullptr, 1, 2, 100, 50, Handle(3));
    kShape.AddPoint(CGUIPoint(1, 2));
    kShape.AddPoint(CGUIPoint(3, 4));
    CGUISplitContainer kSplit(nullptr, 0, 0, 200, 100, Handle(1));
    new CGUIObject(&kSplit, 0, 0, 10, 10, Handle(2));
    kSplit.SetHandleImage(Img(IMG_8x8), Img(IMG_30x10));
    CGUIGroupContainer kGroup(nullptr, 0, 0, 200, 100, Handle(1));
    kGroup.SetLabel(Zov_String("Title"));
    CGUIRepositionCompositeObject kStack(nullptr, 0, 0, 50, 50, CGUILayoutHelper::REPOSITION_ALIGN_TOP, 2,
                                         Handle(1));
    new CGUIObject(&kStack, 0, 0, 10, 10, Handle(2));
    CGUIBaseMessageBox kBox(nullptr, 0, 0, 200, 100, Zov_String("Text"), false, Handle(1));

    // The refusal trace gives the class name, the highest version read and the version found. The
    // message box accepts only 2 and 3, so both 4 and 1 are refused, and its trace also names the
    // lowest accepted version.
    ExpectVersionRefused(WithClassVersion(WriteXML(kGeometry), 6), &LoadControl<CGUIGeometryObject>,
                         VersionRefusedTrace("GUIGeometryObject", 5, 6));
    ExpectVersionRefused(WithClassVersion(WriteXML(kShape), 2), &LoadControl<CGUIShape>,
                         VersionRefusedTrace("GUIShape", 1, 2));
    ExpectVersionRefused(WithClassVersion(WriteXML(kSplit), 3), &LoadControl<CGUISplitContainer>,
                         VersionRefusedTrace("GUISplitContainer", 2, 3));
    ExpectVersionRefused(WithClassVersion(WriteXML(kGroup), 2), &LoadControl<CGUIGroupContainer>,
                         VersionRefusedTrace("GUIGroupContainer", 1, 2));
    ExpectVersionRefused(WithClassVersion(WriteXML(kStack), 4), &LoadControl<CGUIRepositionCompositeObject>,
                         VersionRefusedTrace("GUIRepositionCompositeObject", 3, 4));
    ExpectVersionRefused(WithClassVersion(WriteXML(kBox), 4), &LoadControl<CGUIBaseMessageBox>,
                         VersionRefusedTrace("GUIBaseMessageBox", 3, 4));
    ExpectVersionRefused(WithClassVersion(WriteXML(kBox), 1), &LoadControl<CGUIBaseMessageBox>,
                         VersionRefusedTrace("GUIBaseMessageBox", 3, 1, 2));

    // Each object is fed its own written stream, cut after every element in turn.
    CutObjectAfterEveryElement(kGeometry);
    CutObjectAfterEveryElement(kShape);
    CutObjectAfterEveryElement(kSplit);
    CutObjectAfterEveryElement(kGroup);
    CutObjectAfterEveryElement(kStack);
    CutObjectAfterEveryElement(kBox);

    // An existing split reading a cut stream keeps its images and requests.
    const std::string kXML = WriteStream(XMLForm(), [&kSplit] { kSplit.WriteToStream(false); });
    // The target already holds an image. After the read is cut before SplitterColor and throws,
    // the image request counts must be what they were before.
    CGUISplitContainer kTarget(nullptr, 0, 0, 100, 100, Handle(4));
    kTarget.SetHandleImage(Img(IMG_40x40), DUMMY_IMAGE);
    const std::string kBefore = RequestCounts();
    EXPECT_THROW(ReadXML(kXML.substr(0, kXML.find("<SplitterColor>")), [&kTarget] {
                     kTarget.ReadFromStream();
                     return true;
                 }),
                 CGUIException);
    EXPECT_EQ(RequestCounts(), kBefore);
}

// --- message box --------------------------------------------------------------------------------

TEST(MessageBoxStream, AWrittenBoxReadBackStillClosesWithItsOKButton)
{
    // Both forms are written and read back, since their child layouts differ.
    for (bool bModal : {false, true})
    {
        SCOPED_TRACE(bModal ? "modal" : "plain");
        CInputTestEnv kEnv(480, 272);
        // The standard factory is registered for the loads that follow.
        Factories().AddUserFactory(new CGUIStandardFactory(), true);
        std::string kXML;
        {
            CGUICompositeObject kParent(nullptr, 0, 0, 480, 272, Handle(1));
            CGUIBaseMessageBox* pkBox =
                new CGUIBaseMessageBox(&kParent, 50, 60, 200, 100, Zov_String("Saved"), bModal, Handle(9));
            // A second button, which in the modal form comes before the
            // container's OK button among the box's own children.
            new CGUIBaseButton(pkBox, 150, 0, 40, 20, Zov_String("Help"), CGUICommandPtr(), Handle(10));
            kXML = WriteXML(*pkBox);
        }
        std::unique_ptr<CGUIBaseMessageBox> pkLoaded = ReadXML(kXML, &LoadControl<CGUIBaseMessageBox>);
        ASSERT_TRUE(pkLoaded);
        // Writing the loaded box again gives the same text as the original, so nothing read is
        // lost or added.
        EXPECT_EQ(WriteXML(*pkLoaded), kXML);
        // Nothing points at the children Init made; the button in the OK
        // button's place is the OK button.
        EXPECT_EQ(pkLoaded->GetBackground(), nullptr);
        EXPECT_EQ(pkLoaded->GetTextField(), nullptr);
        ASSERT_NE(pkLoaded->GetOKButton(), nullptr);
        EXPECT_EQ(ToStd(*pkLoaded->GetOKButton()->GetLabel()->GetText()), "OK");
        // With the background and text field unset after loading, these setters still have to
        // leave the box usable for the drag and clicks below.
        pkLoaded->SetText(Zov_String("ignored"));
        pkLoaded->SetBackgroundColor(0xFF000000u);

        // The released box is handed to the environment's root. CSafeGUIObjectPtr then reports
        // null once the box has been deleted.
        CGUIBaseMessageBox* pkBox = pkLoaded.release();
        kEnv.Root().AddObject(pkBox);
        CSafeGUIObjectPtr kBox(pkBox);
        kEnv.Layout();
        // A drag moves the panel (in the modal form the container).
        kEnv.Feed(Mouse(ET_LBUTTONDOWN, 60, 70));
        kEnv.Feed(Mouse(ET_MOUSEMOVE, 80, 90));
        kEnv.Feed(Mouse(ET_MOUSEMOVE, 90, 100));
        kEnv.Feed(Mouse(ET_LBUTTONUP, 90, 100));
        EXPECT_EQ(pkBox->GetContainer()->GetRelXPos(), 80.0f);
        EXPECT_EQ(pkBox->GetContainer()->GetRelYPos(), 90.0f);
        kEnv.Layout();
        // Help is the box's last child, so its centre is clicked after layout.
        const CGUIRect kHelp = pkBox->GetChild(pkBox->GetNumberOfChildren() - 1)->GetAbsRect();
        kEnv.Click(static_cast<int>(kHelp.GetCenter().m_vX), static_cast<int>(kHelp.GetCenter().m_vY));
        ASSERT_NE(kBox.get(), nullptr) << "Help does not close the box";
        // The OK button sits at 50,60 inside the container, now at 80,90, and is 100 by 30. It
        // spans 130 to 230 and 150 to 180, and 180,165 is its centre.
        kEnv.Click(180, 165);
        EXPECT_EQ(kBox.get(), nullptr);
    }
}

TEST(MessageBoxStream, AVersionTwoBoxTakesItsFirstChildAsOKButtonOrNone)
{
    CInputTestEnv kEnv(480, 272);
    Factories().AddUserFactory(new CGUIStandardFactory(), true);
    // Version 2 carries no place: the first child counts when it is a button.
    for (bool bButtonFirst : {true, false})
    {
        SCOPED_TRACE(bButtonFirst ? "button first" : "panel first");
        // Without the panel removed, the box's first child is the background and not a button.
        CGUIBaseMessageBox kBox(nullptr, 0, 0, 200, 100, Zov_String(), false, Handle(9));
        if (bButtonFirst)
        {
            CGUIObject* pkPanel = kBox.GetChild(0);
            kBox.RemoveObject(pkPanel);
            delete pkPanel;
        }
        std::string kXML = WithClassVersion(WriteXML(kBox), 2);
        const size_t uiOwn = kXML.find("<GUIBaseMessageBox>\n<OKButtonHolder>");
        ASSERT_NE(uiOwn, std::string::npos);
        // Removes the box's own section up to and including its closing tag; 21 is the length of
        // "</GUIBaseMessageBox>" plus the newline.
        kXML.erase(uiOwn, kXML.find("</GUIBaseMessageBox>\n", uiOwn) + 21 - uiOwn);
        std::unique_ptr<CGUIBaseMessageBox> pkLoaded = ReadXML(kXML, &LoadControl<CGUIBaseMessageBox>);
        ASSERT_TRUE(pkLoaded);
        // With the panel removed, the OK button is child 0 and is adopted; otherwise the first
        // child is not a button and no OK button is set.
        EXPECT_EQ(pkLoaded->GetOKButton(), bButtonFirst ? pkLoaded->GetChild(0) : nullptr);
    }
}

} // namespace
