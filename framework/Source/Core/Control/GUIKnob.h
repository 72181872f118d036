#ifndef GUI_KNOB_H
#define GUI_KNOB_H

#include "GUIAbstractBar.h"
#include "GUIColorPropertyObserver.h"
#include "GUICommonEnums.h"
#include "GUIStandardIDs.h"

/// A rotary control: dragging turns it, either around its centre (the
/// pointer's angle sets the knob) or along one axis (the drag distance turns
/// it, one degree a pixel), and the knob's angle between a start and an end
/// angle selects the value of the bar's range. It is drawn as a rotated knob
/// image over a background image or, without a knob image, as a filled
/// circle with an indicator line from the rim inwards. Presses and clicks do
/// nothing; it is never highlighted.
///
/// Angles are degrees: 0 points straight up, angles grow clockwise on the
/// screen. The colours of the circle and the line live in the slots
/// INDEX_KNOBCOLOR and INDEX_LINECOLOR. Every image other than DUMMY_IMAGE
/// stands for one request on the resource manager while the knob holds it.
/// GUI thread only.
class CGUIKnob : public CGUIAbstractBar, public CGUIColorPropertyObserver
{
public:
    static constexpr unsigned int GUIKNOB_CLASS_VERSION = 2;
    static constexpr unsigned int GUIKNOB_CLASS_MIN_VERSION = 1;
    static constexpr unsigned int INDEX_KNOBCOLOR = 0;
    static constexpr unsigned int INDEX_LINECOLOR = 1;
    static constexpr const char* XMLTAG_KNOB = "GUIKnob";
    static constexpr const char* XMLTAG_AXISCONTROL = "AxisControl";
    static constexpr const char* XMLTAG_ORIENTATION = "Orientation";
    static constexpr const char* XMLTAG_SMOOTHCONTROL = "SmoothControl";
    static constexpr const char* XMLTAG_IMAGEID_BACKGROUND = "ImageIDBackground";
    static constexpr const char* XMLTAG_IMAGEID_KNOB = "ImageIDKnob";
    static constexpr const char* XMLTAG_KNOBCOLOR = "KnobColor";
    static constexpr const char* XMLTAG_KNOBRADIUS = "KnobRadius";
    static constexpr const char* XMLTAG_LINECOLOR = "LineColor";
    static constexpr const char* XMLTAG_LINEWIDTH = "LineWidth";
    static constexpr const char* XMLTAG_LINELENGTH = "LineLength";
    static constexpr const char* XMLTAG_STARTANGLE = "StartAngle";
    static constexpr const char* XMLTAG_ENDANGLE = "EndAngle";

    /// For factories: value 0 in 0 ... 10, angles 0 and 360, which the
    /// normalisation makes 0 and 0: every value is drawn at 0 degrees.
    CGUIKnob();
    /// A start angle below -180 gets 360 added, an end angle above 180 has
    /// 360 taken off.
    CGUIKnob(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
             const float& vHeight, const Zov_Value& vStartAngle, const Zov_Value& vEndAngle, const int& iValue,
             const int& iMin, const int& iMax, const unsigned int& uiStepSize, const CGUIRange::Base_t& eBase,
             const ObjectHandle_t& eID);
    /// Every attribute; the copy holds image requests of its own and its
    /// colour slots follow the same properties.
    CGUIKnob(const CGUIKnob& rkOther);
    CGUIKnob& operator=(const CGUIKnob& rkOther);
    /// Frees the images.
    virtual ~CGUIKnob();

    /// The images read replace the held ones once the whole knob was read;
    /// the colours read are fixed colours.
    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;

    /// Turns the knob: by the drag distance with axis control, else to the
    /// pointer's angle; true.
    virtual bool DoDrag(const float& vDeltaX, const float& vDeltaY, const float& vAbsX, const float& vAbsY) override;
    /// The pointer's angle once more (without axis control); true.
    virtual bool DoDragEnd(const float& vAbsX, const float& vAbsY) override;
    /// The background, then the knob image rotated by the drawn angle, or
    /// the circle and the indicator line without a knob image.
    virtual bool DoDraw() override;
    virtual bool IsHighlightable() const override { return false; }

    /// The value with the change check; the knob turns to its angle.
    virtual bool SetValue(const CGUIValue& kValue) override;
    using CGUIAbstractBar::SetValue;
    /// The limits with the change check; the knob turns to the value's angle.
    virtual void SetRange(const int& iMin, const int& iMax);
    /// One step with the change check (false, so that the key travels on);
    /// the knob turns to the new value's angle.
    virtual bool Increase() override;
    virtual bool Decrease() override;

    /// The slots' colours changed with their properties: the drawing takes
    /// them over (the next redraw shows them).
    virtual void OnColorPropertyChange() override;

    /// Requests the new images, frees the old ones (an image in both stays
    /// loaded) and records the knob image's size.
    void SetImages(const ImageResource_t& eBackground, const ImageResource_t& eKnob);
    void GetImages(ImageResource_t& reBackground, ImageResource_t& reKnob) const;
    /// IMG_STDCTRL_KNOB_BG and IMG_STDCTRL_KNOB_HANDLE.
    void SetStandardImages();

    /// Each stores as given, then takes the value from the turned angle.
    void SetStartAngle(const Zov_Value& vAngle);
    void SetEndAngle(const Zov_Value& vAngle);
    Zov_Value GetStartAngle() const { return m_vStartAngle; }
    Zov_Value GetEndAngle() const { return m_vEndAngle; }
    /// Each stores and invalidates when the value changed.
    void SetKnobRadius(const Zov_Value& vRadius);
    void SetLineWidth(const Zov_Value& vWidth);
    void SetLineLength(const Zov_Value& vLength);
    Zov_Value GetKnobRadius() const { return m_vKnobRadius; }
    Zov_Value GetLineWidth() const { return m_vLineWidth; }
    Zov_Value GetLineLength() const { return m_vLineLength; }
    /// A fixed colour or a global colour property to follow; invalidates.
    void SetKnobColor(const unsigned int& uiColor);
    void SetKnobColor(const GlobalProperty_t& eProperty);
    void SetLineColor(const unsigned int& uiColor);
    void SetLineColor(const GlobalProperty_t& eProperty);
    unsigned int GetKnobColor() const { return GetColorValue(INDEX_KNOBCOLOR); }
    unsigned int GetLineColor() const { return GetColorValue(INDEX_LINECOLOR); }
    void SetAxisControl(const bool& bAxisControl) { m_bAxisControl = bAxisControl; }
    bool GetAxisControl() const { return m_bAxisControl; }
    void SetDragOrientation(const CGUICommonEnums::Orientation_t& eOrientation) { m_eDragOrientation = eOrientation; }
    CGUICommonEnums::Orientation_t GetDragOrientation() const { return m_eDragOrientation; }
    void SetSmoothControl(const bool& bSmooth) { m_bSmoothControl = bSmooth; }
    bool GetSmoothControl() const { return m_bSmoothControl; }
    /// The angle the knob is drawn at, and the one the user turned it to.
    Zov_Value GetDrawAngle() const { return m_vDrawAngle; }
    Zov_Value GetSmoothAngle() const { return m_vSmoothAngle; }

    /// The angle of an absolute pointer position around the object's centre.
    float GetAngle(const float& vAbsX, const float& vAbsY) const;
    /// The value the angle selects.
    int GetSliderValue(const Zov_Value& vAngle) const;
    /// The turned angle clamped into the angles; the value taken from it.
    void UpdateValue();
    /// The drawn angle: the turned one with smooth control, else the value's.
    void AdjustDrawAngle();
    /// The indicator line's end points for the drawn angle.
    void CalculateLinePoints();

protected:
    void Init(const Zov_Value& vStartAngle, const Zov_Value& vEndAngle, const int& iValue, const int& iMin,
              const int& iMax, const unsigned int& uiStepSize, const CGUIRange::Base_t& eBase);
    /// Frees both images.
    void DeInit();
    /// Requests the new images, then frees the held ones; records the knob
    /// image's size.
    void ReplaceImages(const ImageResource_t& eBackground, const ImageResource_t& eKnob);
    /// Both angles become the value's angle, and the line follows.
    void TurnToValue();

    CGUICommonEnums::Orientation_t m_eDragOrientation;
    bool m_bAxisControl;
    bool m_bSmoothControl;
    ImageResource_t m_eImageBG;
    ImageResource_t m_eImageKnob;
    /// The slots' colours as the drawing and the stream use them, kept in
    /// step with the slots by every change of a slot.
    unsigned int m_uiKnobColor;
    Zov_Value m_vKnobRadius;
    unsigned int m_uiLineColor;
    Zov_Value m_vLineWidth;
    Zov_Value m_vLineLength;
    Zov_Value m_vStartAngle;
    Zov_Value m_vEndAngle;
    Zov_Value m_vDrawAngle;
    Zov_Value m_vSmoothAngle;
    Zov_Value m_vLineStartX;
    Zov_Value m_vLineEndX;
    Zov_Value m_vLineStartY;
    Zov_Value m_vLineEndY;
    int m_iImageWidth;
    int m_iImageHeight;

private:
    void CopyAttributes(const CGUIKnob& rkOther);
    /// The members take the slots' colours.
    void TakeSlotColors();
};

#endif // GUI_KNOB_H
