#ifndef GUI_RADIAL_SLIDER_H
#define GUI_RADIAL_SLIDER_H

#include "GUIPoint.h"
#include "GUIRadialBar.h"

/// A radial bar that the user sets by touching or dragging anywhere in the
/// object: the pointer's angle around the centre selects the level, and a
/// knob image rides on the tip of the filled part (and, double-ended, also
/// on its fixed end), on the middle of the ring.
///
/// The pointer is mapped so that the knob lands under it, whichever end the
/// range is based at: the end angle stands for one end of the range, the
/// start angle for the other. A pointer outside the bar's sector selects
/// the nearer end; a bar without sector (start angle equal to the end
/// angle) leaves the value as it is. Values set through the pointer have a
/// resolution of one percent of the span before the step grid applies.
///
/// Holds one request on its knob image. Range 0 ... 100 by default.
class CGUIRadialSlider : public CGUIRadialBar
{
public:
    enum MovingPart_t : unsigned char
    {
        MP_NONE = 0,
        MP_HANDLE1 = 1,
        MP_HANDLE2 = 2,
        MP_MIDDLE = 3
    };

    static constexpr unsigned int GUIRADIALSLIDER_CLASS_VERSION = 1;
    static constexpr const char* XMLTAG_RADIALSLIDER = "GUIRadialSlider";

    /// For factories: value 0 of 0 ... 100, no knob, not focussable.
    CGUIRadialSlider();
    CGUIRadialSlider(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                     const float& vHeight, const ObjectHandle_t& eID);
    CGUIRadialSlider(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID);
    /// The radial bar's copy, the knob image (with a request of its own) and
    /// the double-ended flag.
    CGUIRadialSlider(const CGUIRadialSlider& rkOther);
    /// The radial bar's assignment, the knob image and the double-ended flag.
    CGUIRadialSlider& operator=(const CGUIRadialSlider& rkOther);
    /// Frees the knob image.
    virtual ~CGUIRadialSlider();

    /// The knob image read replaces the held one once the whole slider was read.
    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;

    /// Each takes the pointer's angle, sets the value for it and redraws; true.
    virtual bool DoButtonDown(const float& vAbsX, const float& vAbsY) override;
    virtual bool DoClick(const float& vAbsX, const float& vAbsY) override;
    virtual bool DoDrag(const float& vDeltaX, const float& vDeltaY, const float& vAbsX, const float& vAbsY) override;
    /// The same, then no part is moving any more.
    virtual bool DoDragEnd(const float& vAbsX, const float& vAbsY) override;
    /// The object's size, then the handles.
    virtual void SetWidth(const float& vWidth) override;
    virtual void SetHeight(const float& vHeight) override;
    /// The value with the change check, then the handles; true.
    virtual bool SetValue(const CGUIValue& kValue) override;
    using CGUIObject::SetValue;
    /// The filled part, then the knob (and the fixed end's knob when
    /// double-ended) on the middle of the ring.
    virtual void DrawFilled() override;

    /// Requests the new knob image, frees the old one and takes its size.
    void SetKnobImage(const ImageResource_t& eImage);
    ImageResource_t GetKnobImage() const { return m_eImageKnob; }
    void SetDoubleEnded(const bool& bDoubleEnded) { m_bDoubleEnded = bDoubleEnded; }
    bool IsDoubleEnded() const { return m_bDoubleEnded; }
    Zov_Value GetKnobWidth() const { return m_vKnobWidth; }
    Zov_Value GetKnobHeight() const { return m_vKnobHeight; }
    MovingPart_t GetMovingHandle() const { return m_eMovingHandle; }

    /// The pointer's angle in [0, 360), counted from the end angle towards
    /// the start angle (counter-clockwise with the start above the end).
    float GetAngle(const float& vAbsX, const float& vAbsY) const;
    /// The level for the last pointer angle, applied when the slider writes
    /// its own value (then the flag is cleared).
    void CalculateValues();
    /// The knob size from the knob image; invalidates.
    void CalculateImageSizes();
    /// The knob centre for an angle, in absolute coordinates as last drawn.
    CGUIPoint KnobCentre(float vAngle) const;
    /// The angles of the tip and of the fixed end of the fill as last drawn.
    float GetCurrentDrawAngle() const { return m_vCurrentDrawAngle; }
    float GetCurrentDrawAngle2() const { return m_vCurrentDrawAngle2; }

protected:
    void Init();
    /// Frees the knob image (the ID goes with its request).
    void DeInit();
    /// Notes the knob rectangles at both ends of the fill; invalidates
    /// unless the slider is writing its own value.
    void CalculateHandle();
    /// The pointer's angle, the value for it and a redraw.
    void TrackPointer(const float& vAbsX, const float& vAbsY);
    /// The knob's rectangle with its centre at the angle.
    CGUIRect KnobRect(float vAngle) const;

    ImageResource_t m_eImageKnob;
    bool m_bDoubleEnded;
    Zov_Value m_vKnobWidth;
    Zov_Value m_vKnobHeight;
    CGUIRect m_kHandle1;
    CGUIRect m_kHandle2;
    bool m_bSelfUpdate;
    MovingPart_t m_eMovingHandle;
    Zov_Value m_vCurrentAngle;
    Zov_Value m_vCurrentAngle2;
    Zov_Value m_vCurrentDrawAngle;
    Zov_Value m_vCurrentDrawAngle2;
};

#endif // GUI_RADIAL_SLIDER_H
