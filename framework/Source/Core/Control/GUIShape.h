#ifndef GUI_SHAPE_H
#define GUI_SHAPE_H

#include "GUIColorPropertyObserver.h"
#include "GUIObject.h"
#include "GUIPoint.h"
#include "GUIStreamingTypes.h"
#include "Zov_TArray.h"

/// A free polygon from a list of points in the object's own coordinates
/// (absolute, or each relative to the previous one), optionally filled,
/// with an outline of a chosen width; the polygon can be scaled about the
/// object's top-left corner, rotated about its centre (clockwise on the
/// screen for positive angles) and moved before drawing. It takes no input.
///
/// Colours live in the slots INDEX_BORDERCOLOR (outline) and INDEX_COLOR
/// (fill), each fixed or bound to a global colour property.
class CGUIShape : public CGUIObject, public CGUIColorPropertyObserver
{
public:
    static constexpr unsigned int GUI_SHAPE_CLASS_VERSION = 1;
    static constexpr unsigned int GUI_SHAPE_CLASS_MIN_VERSION = 0;
    static constexpr unsigned int INDEX_BORDERCOLOR = 0;
    static constexpr unsigned int INDEX_COLOR = 1;
    static constexpr const char* XMLTAG_SHAPE = "GUIShape";

    /// For factories: no points, line width 1, black outline, white fill,
    /// neither relative, filled nor transformed.
    CGUIShape();
    CGUIShape(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
              const float& vHeight, const ObjectHandle_t& eID);
    CGUIShape(const CGUIShape& rkOther);
    CGUIShape& operator=(const CGUIShape& rkOther);
    virtual ~CGUIShape();

    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;
    virtual bool DoDraw() override;

    /// Every attribute of this class, the points included.
    void CopyAttributes(const CGUIShape& rkSource);

    unsigned int GetColor() const { return GetColorValue(INDEX_COLOR); }
    unsigned int GetBorderColor() const { return GetColorValue(INDEX_BORDERCOLOR); }
    void SetColor(const unsigned int& uiColor);
    void SetColor(const GlobalProperty_t& eColorProperty);
    void SetBorderColor(const unsigned int& uiColor);
    void SetBorderColor(const GlobalProperty_t& eColorProperty);

    // The setters store the value and invalidate the object.
    void SetLineWidth(const float& vLineWidth);
    float GetLineWidth() const { return m_vLineWidth; }
    void SetRelative(const bool& bRelative);
    bool GetRelative() const { return m_bRelative; }
    void SetFilled(const bool& bFilled);
    bool GetFilled() const { return m_bFilled; }
    void SetTransformActive(const bool& bActive);
    bool GetTransformActive() const { return m_bTransformActive; }
    void SetScale(const CGUIPoint& kScale);
    CGUIPoint GetScale() const { return m_kScale; }
    void SetRotation(const float& vRotation);
    float GetRotation() const { return m_vRotation; }
    void SetTranslate(const CGUIPoint& kTranslate);
    CGUIPoint GetTranslate() const { return m_kTranslate; }

    /// Appends a point; the drawing points follow at once.
    void AddPoint(CGUIPoint kPoint);
    /// Removes every point; the drawing points follow at once.
    void ClearPoints();
    unsigned int GetNumberOfPoints() const { return m_kPoints.GetQuantity(); }
    /// The point as given (0, 0 beyond the list).
    CGUIPoint GetPoint(unsigned int uiIndex) const;

    /// The points in screen coordinates as last computed for drawing (as
    /// many as there are points; null without points).
    const CGUIPoint* GetDrawPoints() const { return m_pkDrawPoints; }
    unsigned int GetDrawCount() const { return m_uiDrawCount; }

    /// Computes the drawing points from the points, the relative flag, the
    /// transform and the object's place on screen. With bReallocate, or
    /// whenever the number of points changed, the array is made anew.
    void UpdatePoints(bool bReallocate);

protected:
    /// XML tag and both slots (black outline, white fill).
    void Init();
    /// Empties the points and releases the drawing points.
    void DeInit();

    float m_vLineWidth;
    bool m_bRelative;
    Zov_TArray<CGUIPoint> m_kPoints;
    bool m_bFilled;
    bool m_bTransformActive;
    CGUIPoint m_kScale;
    float m_vRotation;
    CGUIPoint m_kTranslate;
    unsigned int m_uiDrawCount;
    CGUIPoint* m_pkDrawPoints;
};

#endif // GUI_SHAPE_H
