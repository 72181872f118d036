// Geometry objects and shapes on the recording wrapper: what each shape
// draws, in which colour and line width, the outline inset of thick lines,
// bound colours, the illegal shape, the polygon's relative points and
// transform, and the drawing points that follow every change of the list.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GUIGeometryObject.h"
#include "GUIProperties.h"
#include "GUIShape.h"

#include "TraceCapture.h"
#include "test_button_support.h"

namespace
{

using namespace TestSupport;

class ShapesTest : public CControlTestBase
{
protected:
    /// The primitives drawn by the object's DoDraw, each with its style.
    std::vector<std::string> Drawn(CGUIObject& rkObject)
    {
        Gfx().ClearRecords();
        EXPECT_TRUE(rkObject.DoDraw());
        std::vector<std::string> kDrawn;
        for (const std::string& rkRecord : Gfx().m_kStyled)
        {
            if (rkRecord.compare(0, 9, "LineWidth") != 0 && rkRecord.compare(0, 4, "Clip") != 0)
            {
                kDrawn.push_back(rkRecord);
            }
        }
        return kDrawn;
    }
};

using Shape_t = CGUIGeometryObject::PrimitiveShape_t;

TEST_F(ShapesTest, ThicknessZeroDrawsOnlyTheFillOfClosedShapes)
{
    const char* const cpcFill = " color=0xFF112233 width=0";
    struct
    {
        Shape_t eShape;
        std::string kFilled; // the only primitive of the filled shape; "" for none
    } akCases[] = {
        {CGUIGeometryObject::PS_LINE1, ""},
        {CGUIGeometryObject::PS_LINE2, ""},
        {CGUIGeometryObject::PS_VERTICAL_LINE, ""},
        {CGUIGeometryObject::PS_HORIZONTAL_LINE, ""},
        {CGUIGeometryObject::PS_ELLIPSE, "Ellipse 10 20 110 70 1"},
        {CGUIGeometryObject::PS_RECTANGLE, "FilledRect 10 20 110 70 255 clip 0 0 800 480"},
        {CGUIGeometryObject::PS_ARC, "Arc 10 20 110 70 0 90 0 1"},
        {CGUIGeometryObject::PS_RING, "Ring 10 20 110 70 20 0 90 0 1"},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(static_cast<int>(rkCase.eShape));
        CGUIGeometryObject kObject(nullptr, 10, 20, 100, 50, 0xFF112233u, rkCase.eShape, 0.0f, true, Handle(1));
        const std::vector<std::string> kFilled = Drawn(kObject);
        EXPECT_EQ(kFilled, rkCase.kFilled.empty() ? std::vector<std::string>{}
                                                  : std::vector<std::string>{rkCase.kFilled + cpcFill});
        kObject.SetFilled(false);
        EXPECT_TRUE(Drawn(kObject).empty());
    }
}

TEST_F(ShapesTest, AThickOutlineStaysInsideAndFollowsTheFill)
{
    // Thickness 3 on 100 x 50 at (10, 20): the outline is inset by 1, the
    // fill covers the whole rectangle, each in its own colour.
    const std::string kBorder = " color=0xFF0000FF width=3";
    const std::string kFill = " color=0xFF00FF00 width=3";
    struct
    {
        Shape_t eShape;
        std::vector<std::string> kDrawn;
    } akCases[] = {
        {CGUIGeometryObject::PS_RECTANGLE,
         {"FilledRect 10 20 110 70 255 clip 0 0 800 480" + kFill, "Rect 11 21 109 69 255" + kBorder}},
        {CGUIGeometryObject::PS_ELLIPSE, {"Ellipse 10 20 110 70 1" + kFill, "Ellipse 11 21 109 69 0" + kBorder}},
        {CGUIGeometryObject::PS_ARC, {"Arc 10 20 110 70 30 120 45 1" + kFill, "Arc 11 21 109 69 30 120 45 0" + kBorder}},
        {CGUIGeometryObject::PS_RING,
         {"Ring 10 20 110 70 8 30 120 45 1" + kFill, "Ring 11 21 109 69 8 30 120 45 0" + kBorder}},
        // The line shapes take the fill colour and the inset, never the border.
        {CGUIGeometryObject::PS_LINE1, {"Line 11 21 109 69 255" + kFill}},
        {CGUIGeometryObject::PS_LINE2, {"Line 11 69 109 21 255" + kFill}},
        {CGUIGeometryObject::PS_VERTICAL_LINE, {"Line 59.5 20 59.5 70 255" + kFill}},
        {CGUIGeometryObject::PS_HORIZONTAL_LINE, {"Line 10 44.5 110 44.5 255" + kFill}},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(static_cast<int>(rkCase.eShape));
        CGUIGeometryObject kObject(nullptr, 10, 20, 100, 50, 0xFF00FF00u, 0xFF0000FFu, rkCase.eShape, 3.0f, true,
                                   Handle(1));
        kObject.SetStartAngle(30);
        kObject.SetEndAngle(120);
        kObject.SetRotationAngle(45);
        kObject.SetRingWidth(8);
        EXPECT_EQ(Drawn(kObject), rkCase.kDrawn);
    }

    // A vertical line in an object 10 wide at x 0 lies at x 4.5; the inset
    // follows SetThickness.
    CGUIGeometryObject kLine(nullptr, 0, 0, 10, 30, 0xFF000000u, CGUIGeometryObject::PS_VERTICAL_LINE, 1.0f, false,
                             Handle(2));
    EXPECT_EQ(Drawn(kLine), (std::vector<std::string>{"Line 4.5 0 4.5 30 255 color=0xFF000000 width=1"}));
    kLine.SetShape(CGUIGeometryObject::PS_LINE1);
    kLine.SetThickness(5);
    EXPECT_EQ(Drawn(kLine), (std::vector<std::string>{"Line 2 2 8 28 255 color=0xFF000000 width=5"}));
}

TEST_F(ShapesTest, ABoundColourIsTakenAtTheNextRedrawWithoutInvalidating)
{
    Properties().SetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR, 0xFF101010u);
    CGUIGeometryObject kObject(nullptr, 0, 0, 20, 20, 0xFF000000u, CGUIGeometryObject::PS_RECTANGLE, 0.0f, true,
                               Handle(1));
    kObject.SetColor(GUI_PROP_DEFAULT_COLOR);
    EXPECT_EQ(kObject.GetColor(), 0xFF101010u);
    Gfx().ResetInvalidation();
    Properties().SetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR, 0xFF202020u);
    EXPECT_EQ(kObject.GetColor(), 0xFF202020u);
    EXPECT_TRUE(Gfx().InvalidatedRects().empty());
    EXPECT_EQ(Drawn(kObject),
              (std::vector<std::string>{"FilledRect 0 0 20 20 255 clip 0 0 800 480 color=0xFF202020 width=0"}));
    // A fixed colour drops the binding.
    kObject.SetColor(0xFF303030u);
    Properties().SetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR, 0xFF404040u);
    EXPECT_EQ(kObject.GetColor(), 0xFF303030u);
}

TEST_F(ShapesTest, AnIllegalShapeLogsOnEveryRedrawAndDrawsNothing)
{
    CGUIGeometryObject kObject(nullptr, 0, 0, 20, 20, 0xFF000000u, static_cast<Shape_t>(8), 1.0f, true, Handle(1));
    CTraceCapture kTrace;
    EXPECT_TRUE(Drawn(kObject).empty());
    EXPECT_TRUE(Drawn(kObject).empty());
    unsigned int uiLogged = 0;
    for (const std::string& rkLine : kTrace.m_kLines)
    {
        if (rkLine.find("CGUIGeometryObject::DoDraw: Illegal shape. \n") != std::string::npos) ++uiLogged;
    }
    EXPECT_EQ(uiLogged, 2u);
    EXPECT_FALSE(kObject.IsHighlightable());
    EXPECT_FALSE(kObject.IsFocussable());
}

// --- shape --------------------------------------------------------------------------------------

std::unique_ptr<CGUIShape> MakeShape(float vWidth, float vHeight, const std::vector<CGUIPoint>& kPoints)
{
    std::unique_ptr<CGUIShape> pkShape(new CGUIShape(nullptr, 5, 7, vWidth, vHeight, Handle(1)));
    for (const CGUIPoint& rkPoint : kPoints) pkShape->AddPoint(rkPoint);
    return pkShape;
}

TEST_F(ShapesTest, TwoPointsDrawNoOutlineButStillReachTheFilledPolygon)
{
    std::unique_ptr<CGUIShape> pkShape = MakeShape(50, 50, {CGUIPoint(0, 0), CGUIPoint(10, 10)});
    pkShape->SetColor(0xFF00FF00u);
    pkShape->SetBorderColor(0xFF0000FFu);
    pkShape->SetLineWidth(2);
    EXPECT_TRUE(Drawn(*pkShape).empty());
    pkShape->SetFilled(true);
    EXPECT_EQ(Drawn(*pkShape), (std::vector<std::string>{"Polygon 4 1 5 7 15 17 color=0xFF00FF00 width=2"}));
    // (The width is the wrapper's from the last outline.) A third point adds
    // the outline over the fill, in the border colour and width.
    pkShape->AddPoint(CGUIPoint(0, 10));
    EXPECT_EQ(Drawn(*pkShape), (std::vector<std::string>{"Polygon 6 1 5 7 15 17 5 17 color=0xFF00FF00 width=2",
                                                         "Polygon 6 0 5 7 15 17 5 17 color=0xFF0000FF width=2"}));
}

TEST_F(ShapesTest, RelativePointsAndTheTransformPlaceThePolygon)
{
    // Relative: each point after the first is an offset from the previous.
    std::unique_ptr<CGUIShape> pkShape =
        MakeShape(100, 100, {CGUIPoint(10, 10), CGUIPoint(20, 0), CGUIPoint(0, 20)});
    pkShape->SetRelative(true);
    EXPECT_EQ(Drawn(*pkShape), (std::vector<std::string>{"Polygon 6 0 15 17 35 17 35 37 color=0xFF000000 width=1"}));

    // Rotation 90 on 100 x 100 turns (100, 50) to (50, 100); scale 2 maps
    // (10, 10) to (20, 20) before the rotation; the translation comes last.
    struct
    {
        CGUIPoint kPoint, kScale;
        float vRotation;
        CGUIPoint kTranslate, kExpected;
    } akCases[] = {
        {CGUIPoint(100, 50), CGUIPoint(1, 1), 90, CGUIPoint(0, 0), CGUIPoint(50, 100)},
        {CGUIPoint(10, 10), CGUIPoint(2, 2), 0, CGUIPoint(0, 0), CGUIPoint(20, 20)},
        {CGUIPoint(10, 10), CGUIPoint(2, 2), 90, CGUIPoint(0, 0), CGUIPoint(80, 20)},
        {CGUIPoint(10, 10), CGUIPoint(2, 2), 90, CGUIPoint(3, -4), CGUIPoint(83, 16)},
    };
    for (const auto& rkCase : akCases)
    {
        std::unique_ptr<CGUIShape> pkOne = MakeShape(100, 100, {rkCase.kPoint});
        pkOne->SetTransformActive(true);
        pkOne->SetScale(rkCase.kScale);
        pkOne->SetRotation(rkCase.vRotation);
        pkOne->SetTranslate(rkCase.kTranslate);
        pkOne->UpdatePoints(false);
        ASSERT_EQ(pkOne->GetDrawCount(), 1u);
        EXPECT_NEAR(pkOne->GetDrawPoints()[0].m_vX, 5 + rkCase.kExpected.m_vX, 1e-3);
        EXPECT_NEAR(pkOne->GetDrawPoints()[0].m_vY, 7 + rkCase.kExpected.m_vY, 1e-3);
    }
}

TEST_F(ShapesTest, PointsChangedAfterDrawingStayInStepWithTheDrawingPoints)
{
    std::unique_ptr<CGUIShape> pkShape = MakeShape(50, 50, {CGUIPoint(0, 0), CGUIPoint(10, 0), CGUIPoint(0, 10)});
    pkShape->SetFilled(true);
    Drawn(*pkShape);
    for (int i = 0; i < 20; ++i) pkShape->AddPoint(CGUIPoint(static_cast<float>(i), 1));
    EXPECT_EQ(pkShape->GetDrawCount(), 23u);
    const std::vector<std::string> kDrawn = Drawn(*pkShape);
    ASSERT_EQ(kDrawn.size(), 2u);
    EXPECT_EQ(kDrawn[1].compare(0, 13, "Polygon 46 0 "), 0) << kDrawn[1];
    pkShape->ClearPoints();
    EXPECT_EQ(pkShape->GetDrawPoints(), nullptr);
    EXPECT_TRUE(Drawn(*pkShape).empty());

    // A copy has points and drawing points of its own.
    std::unique_ptr<CGUIShape> pkOther = MakeShape(50, 50, {CGUIPoint(1, 2), CGUIPoint(3, 4)});
    CGUIShape kCopy(*pkOther);
    pkOther.reset();
    EXPECT_EQ(kCopy.GetDrawCount(), 2u);
    EXPECT_EQ(kCopy.GetPoint(1).m_vY, 4.0f);
}

} // namespace
