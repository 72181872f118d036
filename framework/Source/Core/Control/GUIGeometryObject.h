#ifndef GUI_GEOMETRY_OBJECT_H
#define GUI_GEOMETRY_OBJECT_H

#include "GUIColorPropertyObserver.h"
#include "GUIObject.h"
#include "GUIStreamingTypes.h"

/// A passive control that draws one primitive into its rectangle: a
/// diagonal, a centre line, an ellipse, a rectangle, an arc (a pie when
/// filled) or a ring segment, with an optional fill and an outline.
///
/// Colours live in the slots INDEX_BORDERCOLOR (outline of the closed
/// shapes) and INDEX_COLOR (fill, and the colour of the four line shapes);
/// each is a fixed ARGB value or bound to a global colour property. A
/// property change updates the slot but does not redraw the object.
/// It takes no input and is never highlighted.
class CGUIGeometryObject : public CGUIObject, public CGUIColorPropertyObserver
{
public:
    /// Streamed as Int; other values log an error on every redraw.
    enum PrimitiveShape_t : int
    {
        PS_LINE1 = 0,           ///< top-left to bottom-right
        PS_LINE2 = 1,           ///< bottom-left to top-right
        PS_VERTICAL_LINE = 2,   ///< through the horizontal centre
        PS_HORIZONTAL_LINE = 3, ///< through the vertical centre
        PS_ELLIPSE = 4,
        PS_RECTANGLE = 5,
        PS_ARC = 6,
        PS_RING = 7
    };

    static constexpr unsigned int GUIGEOMETRYOBJECT_CONTROL_CLASS_VERSION = 5;
    static constexpr unsigned int GUIGEOMETRYOBJECT_CONTROL_CLASS_MIN_VERSION = 0;
    static constexpr unsigned int INDEX_BORDERCOLOR = 0;
    static constexpr unsigned int INDEX_COLOR = 1;
    static constexpr const char* XMLTAG_GEOMETRYOBJECT = "GUIGeometryObject";

    /// For factories: an unfilled black rectangle outline of thickness 1.
    CGUIGeometryObject();
    /// The shape with the given fill colour and a black border; arcs and
    /// rings span 0 to 90 degrees with ring width 20.
    CGUIGeometryObject(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                       const float& vHeight, const unsigned int& uiColor, const PrimitiveShape_t& eShape,
                       const float& vThickness, const bool& bFilled, const ObjectHandle_t& eID);
    /// The same with an explicit border colour (the first colour is the fill).
    CGUIGeometryObject(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                       const float& vHeight, const unsigned int& uiColor, const unsigned int& uiBorderColor,
                       const PrimitiveShape_t& eShape, const float& vThickness, const bool& bFilled,
                       const ObjectHandle_t& eID);
    CGUIGeometryObject(const CGUIGeometryObject& rkOther);
    CGUIGeometryObject& operator=(const CGUIGeometryObject& rkOther);
    virtual ~CGUIGeometryObject();

    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;
    virtual bool DoDraw() override;
    virtual bool IsHighlightable() const override { return false; }

    /// Every attribute of this class, bound colours staying bound.
    void CopyAttributes(const CGUIGeometryObject& rkSource);

    unsigned int GetColor() const { return GetColorValue(INDEX_COLOR); }
    /// Fixes the fill colour and invalidates the object.
    void SetColor(const unsigned int& uiColor);
    /// Binds the fill colour to a global colour property.
    void SetColor(const GlobalProperty_t& eColorProperty);
    unsigned int GetBorderColor() const { return GetColorValue(INDEX_BORDERCOLOR); }
    /// Fixes the border colour and invalidates the object.
    void SetBorderColor(const unsigned int& uiColor);
    /// Binds the border colour to a global colour property.
    void SetBorderColor(const GlobalProperty_t& eColorProperty);

    // The plain setters store the value and invalidate the object.
    void SetShape(const PrimitiveShape_t& eShape);
    PrimitiveShape_t GetShape() const { return m_eShape; }
    /// Also keeps the outline inset at (thickness - 1) / 2.
    void SetThickness(const float& vThickness);
    float GetThickness() const { return m_vThickness; }
    void SetFilled(const bool& bFilled);
    bool GetFilled() const { return m_bFilled; }
    void SetStartAngle(const float& vAngle);
    float GetStartAngle() const { return m_vStartAngle; }
    void SetEndAngle(const float& vAngle);
    float GetEndAngle() const { return m_vEndAngle; }
    void SetRotationAngle(const float& vAngle);
    float GetRotationAngle() const { return m_vRotationAngle; }
    void SetRingWidth(const float& vRingWidth);
    float GetRingWidth() const { return m_vRingWidth; }

protected:
    /// Not focussable, XML tag, both slots (black border, white fill), inset.
    void Init();

    PrimitiveShape_t m_eShape;
    float m_vThickness;
    bool m_bFilled;
    float m_vStartAngle;
    float m_vEndAngle;
    float m_vRotationAngle;
    float m_vRingWidth;
    /// (m_vThickness - 1) * 0.5: the outline's inset on every side, so that
    /// a thick outline stays inside the object.
    float m_vDimensionAdjustment;

private:
    void UpdateDimensionAdjustment() { m_vDimensionAdjustment = (m_vThickness - 1.0f) * 0.5f; }
};

#endif // GUI_GEOMETRY_OBJECT_H
