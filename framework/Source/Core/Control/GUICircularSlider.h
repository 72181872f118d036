#ifndef GUI_CIRCULAR_SLIDER_H
#define GUI_CIRCULAR_SLIDER_H

#include "GUIAbstractBar.h"
#include "GUIStandardIDs.h"

/// A knob image that moves along a circle around the object's centre. The
/// knob's angle between a start and an end angle selects the value of the
/// bar's range; a press, click or drag anywhere in the object moves the knob
/// to the pointer's angle. With smooth control the knob stays under the
/// pointer; without it the knob snaps to the angle of the stepped value.
///
/// Angles are degrees: 0 points from the centre straight up and angles grow
/// clockwise on the screen (90 to the right); pointer angles lie in
/// [-180, 180). Every image other than DUMMY_IMAGE stands for one request
/// on the resource manager while the slider holds it. GUI thread only.
class CGUICircularSlider : public CGUIAbstractBar
{
public:
    static constexpr unsigned int GUICIRCULARSLIDER_CLASS_VERSION = 1;
    static constexpr unsigned int GUICIRCULARSLIDER_CLASS_MIN_VERSION = 1;
    static constexpr const char* XMLTAG_CIRCULARSLIDER = "GUICircularSlider";
    static constexpr const char* XMLTAG_SMOOTHCONTROL = "SmoothControl";
    static constexpr const char* XMLTAG_IMAGEID_BACKGROUND = "ImageIDBackground";
    static constexpr const char* XMLTAG_IMAGEID_KNOBNORMAL = "ImageIDKnobNormal";
    static constexpr const char* XMLTAG_IMAGEID_KNOBHIGHLIGHTED = "ImageIDKnobHighlighted";
    static constexpr const char* XMLTAG_IMAGEID_KNOBPRESSED = "ImageIDKnobPressed";
    static constexpr const char* XMLTAG_IMAGEID_KNOBGRAYEDOUT = "ImageIDKnobGrayedOut";
    static constexpr const char* XMLTAG_CIRCLERADIUS = "CircleRadius";
    static constexpr const char* XMLTAG_STARTANGLE = "StartAngle";
    static constexpr const char* XMLTAG_ENDANGLE = "EndAngle";

    /// For factories: radius 80, angles 0 ... 360, value 0 in 0 ... 10.
    CGUICircularSlider();
    CGUICircularSlider(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                       const float& vHeight, const Zov_Value& vRadius, const Zov_Value& vStartAngle,
                       const Zov_Value& vEndAngle, const int& iValue, const int& iMin, const int& iMax,
                       const unsigned int& uiStepSize, const CGUIRange::Base_t& eBase, const ObjectHandle_t& eID);
    /// Every attribute; the copy holds image requests of its own.
    CGUICircularSlider(const CGUICircularSlider& rkOther);
    CGUICircularSlider& operator=(const CGUICircularSlider& rkOther);
    /// Frees the images.
    virtual ~CGUICircularSlider();

    /// A start angle above the end angle is read as 360 degrees lower. The
    /// images read replace the held ones once the whole slider was read; the
    /// knob size is not taken from them.
    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;

    /// Each moves the knob to the pointer's angle (anywhere in the object);
    /// true.
    virtual bool DoButtonDown(const float& vAbsX, const float& vAbsY) override;
    virtual bool DoClick(const float& vAbsX, const float& vAbsY) override;
    virtual bool DoDrag(const float& vDeltaX, const float& vDeltaY, const float& vAbsX, const float& vAbsY) override;
    virtual bool DoDragEnd(const float& vAbsX, const float& vAbsY) override;
    /// The background stretched over the object, then the knob image of the
    /// state (pressed, highlighted or focussed, grayed out, normal) unscaled
    /// in the knob rectangle.
    virtual bool DoDraw() override;

    /// The value with the change check; the knob moves to its angle.
    virtual bool SetValue(const CGUIValue& kValue) override;
    using CGUIAbstractBar::SetValue;
    /// One step with the change check (false, so that the key travels on);
    /// the knob moves to the new value's angle.
    virtual bool Increase() override;
    virtual bool Decrease() override;
    /// The bar's limits with the change check; the knob moves to the value's
    /// angle within them.
    void SetRange(const int& iMin, const int& iMax);

    /// Requests the new images, frees the old ones (an image in both sets
    /// stays loaded) and takes the knob size from the normal knob's height.
    void SetImages(const ImageResource_t& eBackground, const ImageResource_t& eKnobNormal,
                   const ImageResource_t& eKnobHighlighted, const ImageResource_t& eKnobPressed,
                   const ImageResource_t& eKnobGrayedOut);
    void GetImages(ImageResource_t& reBackground, ImageResource_t& reKnobNormal, ImageResource_t& reKnobHighlighted,
                   ImageResource_t& reKnobPressed, ImageResource_t& reKnobGrayedOut) const;
    /// The straight slider's standard images, no grayed-out knob.
    void SetStandardImages();

    /// At least the minimum knob size (10).
    void SetKnobSize(const Zov_Value& vSize);
    Zov_Value GetKnobSize() const { return m_vKnobSize; }
    /// Each stores, then takes the value from the knob's angle (clamped to
    /// the new angles).
    void SetStartAngle(const Zov_Value& vAngle);
    void SetEndAngle(const Zov_Value& vAngle);
    void SetRadius(const Zov_Value& vRadius);
    Zov_Value GetStartAngle() const { return m_vStartAngle; }
    Zov_Value GetEndAngle() const { return m_vEndAngle; }
    Zov_Value GetRadius() const { return m_vRadius; }
    void SetSmoothControl(const bool& bSmooth) { m_bSmoothControl = bSmooth; }
    bool GetSmoothControl() const { return m_bSmoothControl; }
    /// The knob's current angle.
    Zov_Value GetAngle() const { return m_vAngle; }
    /// The knob rectangle relative to the object.
    const CGUIRect& GetKnobRect() const { return m_kKnobRect; }

    /// The angle of an absolute pointer position around the object's centre.
    float GetAngle(const float& vAbsX, const float& vAbsY) const;
    /// The value the angle selects (see AngleToValue).
    int GetSliderValue(const Zov_Value& vAngle) const;
    /// The knob's angle clamped into the angles; the value taken from it.
    void UpdateValue();
    /// The knob's angle taken from the value.
    void UpdateAngle();
    /// The knob rectangle for the knob's angle (snapped to the value's angle
    /// first without smooth control). The argument is not used.
    void CalculateKnobRect(const int& iUnused = 0);

    // Angle arithmetic shared by the dial controls (this slider and the
    // knob); angles as above.

    /// The angle of the offset (dx, dy) from a centre, in [-180, 180).
    static float PointerAngle(float vDX, float vDY);
    /// Below the start angle the start angle, else above the end angle the
    /// end angle (an angle that is no number counts as the start angle).
    static float ClampAngle(float vAngle, float vStartAngle, float vEndAngle);
    /// The angle of the value between the angles, from the start angle with
    /// the base at the minimum, from the end angle with the base at the
    /// maximum; 0 for a range of one value. Not clamped.
    static float ValueToAngle(const CGUIRange& rkRange, int iValue, float vStartAngle, float vEndAngle);
    /// The value whose angle the given one reaches: the fraction of the way
    /// from the start to the end angle in whole steps of the span, counted
    /// from the base end; 0 for a range of one value, the base end's value
    /// when both angles are equal. An angle made by ValueToAngle gives its
    /// value back.
    static int AngleToValue(const CGUIRange& rkRange, float vStartAngle, float vEndAngle, float vAngle);

protected:
    /// Angles, the knob and the range as the constructors state them.
    void Init(const Zov_Value& vRadius, const Zov_Value& vStartAngle, const Zov_Value& vEndAngle,
              const int& iValue, const int& iMin, const int& iMax, const unsigned int& uiStepSize,
              const CGUIRange::Base_t& eBase);
    /// Frees the five images.
    void DeInit();
    /// Requests the new images, then frees the held ones.
    void ReplaceImages(const ImageResource_t (&aeNew)[5]);
    ImageResource_t KnobImage() const;

    CGUIRect m_kKnobRect;
    ImageResource_t m_eCSldBG;
    ImageResource_t m_eCSldKnobNormal;
    ImageResource_t m_eCSldKnobHighlighted;
    ImageResource_t m_eCSldKnobPressed;
    ImageResource_t m_eCSldKnobGrayedOut;
    Zov_Value m_vKnobSize;
    Zov_Value m_vMinimumKnobSize;
    bool m_bSmoothControl;
    Zov_Value m_vRadius;
    Zov_Value m_vStartAngle;
    Zov_Value m_vEndAngle;
    Zov_Value m_vAngle;

private:
    void CopyAttributes(const CGUICircularSlider& rkOther);
    /// The pointer's angle becomes the knob's, then UpdateValue.
    void MoveToPointer(const float& vAbsX, const float& vAbsY);
};

#endif // GUI_CIRCULAR_SLIDER_H
