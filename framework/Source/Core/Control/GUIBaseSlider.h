#ifndef GUI_BASE_SLIDER_H
#define GUI_BASE_SLIDER_H

#include "GUIAbstractBar.h"
#include "GUICommonEnums.h"
#include "GUIPoint.h"

/// A straight slider: a knob that moves along a horizontal or vertical track
/// and selects an integer value of the bar's range. It maps pointer
/// positions to values and back, handles the click modes and dragging of
/// the knob, and draws a default look of lines and ellipses in the default
/// colours. The image slider replaces only the drawing.
///
/// Positions are pixels relative to the object; the knob's position along
/// the track is its left (top) edge, between the minimum and the maximum
/// position. GUI thread only.
class CGUIBaseSlider : public CGUIAbstractBar
{
public:
    /// What a click beside the knob does; streamed as UInt.
    enum SliderMode_t : unsigned int
    {
        SM_NONE = 0,          ///< nothing (a warning is logged)
        SM_JUMPTOCLICK = 1,   ///< a click or a drag anywhere sets the value under the pointer
        SM_SCROLLTOCLICK = 2  ///< a click moves by the scroll distance; only a drag started on the knob moves it
    };

    static constexpr unsigned int GUIBASESLIDER_CLASS_VERSION = 5;
    static constexpr const char* XMLTAG_BASESLIDER = "GUIBaseSlider";
    static constexpr const char* XMLTAG_ORIENTATION = "Orientation";
    static constexpr const char* XMLTAG_SLIDERORIENTATION = "SliderOrientation";
    static constexpr const char* XMLTAG_MINPOS = "MinPos";
    static constexpr const char* XMLTAG_MAXPOS = "MaxPos";
    static constexpr const char* XMLTAG_TRACKDISTANCE = "TrackDistance";
    static constexpr const char* XMLTAG_SCROLLMODE = "ScrollMode";
    static constexpr const char* XMLTAG_SCROLLDISTANCE = "ScrollDistance";

    /// For factories: horizontal, value 0 in 0 ... 0.
    CGUIBaseSlider();
    CGUIBaseSlider(CGUICompositeObject* pkParent, const CGUIRect& kRect, const int& iValue, const int& iMin,
                   const int& iMax, const unsigned int& uiStepSize, const CGUIRange::Base_t& eBase,
                   const CGUICommonEnums::Orientation_t& eOrientation, const ObjectHandle_t& eID);
    CGUIBaseSlider(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                   const float& vHeight, const int& iValue, const int& iMin, const int& iMax,
                   const unsigned int& uiStepSize, const CGUIRange::Base_t& eBase,
                   const CGUICommonEnums::Orientation_t& eOrientation, const ObjectHandle_t& eID);
    /// The bar's copy and the geometry (CopyAttributes); a copy also clicks
    /// like its source (mode and scroll distance).
    CGUIBaseSlider(const CGUIBaseSlider& rkOther);
    /// The bar's assignment and the geometry; mode and scroll distance stay
    /// the target's own.
    CGUIBaseSlider& operator=(const CGUIBaseSlider& rkOther);

    virtual ~CGUIBaseSlider();

    /// Positions and distance are taken as stored (a number that is not
    /// finite as 0); the knob sizes are not streamed.
    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;

    /// A press on the drawn knob starts a knob drag (true).
    virtual bool DoButtonDown(const float& vAbsX, const float& vAbsY) override;
    virtual bool DoDrag(const float& vDeltaX, const float& vDeltaY, const float& vAbsX, const float& vAbsY) override;
    /// The knob snaps to the position of the value.
    virtual bool DoDragEnd(const float& vAbsX, const float& vAbsY) override;
    virtual bool DoClick(const float& vAbsX, const float& vAbsY) override;
    /// The track limits follow a change along the track.
    virtual void SetWidth(const float& vWidth) override;
    virtual void SetHeight(const float& vHeight) override;
    /// The default look: the track as three lines, the knob as a dark
    /// ellipse with a 2-pixel rim around one in the state's colour.
    virtual bool DoDraw() override;
    /// The knob rectangle relative to the object: at the dragging point
    /// while dragging, else at the value.
    virtual CGUIRect CalculateKnobRect();

    /// Geometry, pixels and values, knob offset, orientation, dragging point
    /// and flag, and the minimum knob size of rkSource.
    void CopyAttributes(const CGUIBaseSlider& rkSource);

    /// Keeps d free at both ends: the positions become d and the far end
    /// minus the knob minus d (swapped when the track is too short).
    /// Invalidates when anything changed.
    void SetSliderTrackDistance(Zov_Value vDistance);
    Zov_Value GetSliderTrackDistance() const { return m_vSliderTrackDistance; }
    /// |maximum position - minimum position|.
    Zov_Value GetSliderTrackLength() const;
    /// Both knob sizes; the minimum knob size applies along the track.
    void SetKnobSize(const Zov_Value& vSize);
    void SetKnobSizeHorizontal(const Zov_Value& vSize);
    void SetKnobSizeVertical(const Zov_Value& vSize);
    Zov_Value GetKnobSizeHorizontal() const { return m_vKnobSizeHorizontal; }
    Zov_Value GetKnobSizeVertical() const { return m_vKnobSizeVertical; }
    /// Applies to the next knob size set.
    void SetMinimumKnobSize(Zov_Value vSize) { m_vMinimumKnobSize = vSize; }
    Zov_Value GetMinimumKnobSize() const { return m_vMinimumKnobSize; }
    /// Plain stores, no redraw.
    void SetSliderMaxPos(Zov_Value vPos) { m_vSliderMaxPos = vPos; }
    void SetSliderMinPos(Zov_Value vPos) { m_vSliderMinPos = vPos; }
    Zov_Value GetSliderMaxPos() const { return m_vSliderMaxPos; }
    Zov_Value GetSliderMinPos() const { return m_vSliderMinPos; }
    CGUICommonEnums::Orientation_t GetOrientation() const { return m_eStyle; }

    void SetSliderMode(const SliderMode_t& eMode) { m_eSliderMode = eMode; }
    SliderMode_t GetSliderMode() const { return m_eSliderMode; }
    void SetScrollDistance(const unsigned int& uiDistance) { m_iScrollDistance = static_cast<int>(uiDistance); }
    int GetScrollDistance() const { return m_iScrollDistance; }

    /// The value for an absolute pointer position, within the limits (0 for
    /// a range of one value, the minimum for a track without length).
    int GetSliderValue(const float& vAbsX, const float& vAbsY) const;
    /// Sets the value for an absolute pointer position and records the
    /// dragging point.
    void SetSliderPos(const float& vAbsX, const float& vAbsY);
    /// Clamps a knob position into [minimum position, maximum position].
    void ClipToPixelBounds(Zov_Value& vPos) const;

    /// The knob's absolute rectangle as last drawn (for hit tests).
    const CGUIRect& GetKnobAbsRect() const { return m_kKnobAbsRect; }
    bool IsDragging() const { return m_bDraggingMode; }

protected:
    void Init(const int& iValue, const int& iMin, const int& iMax, const unsigned int& uiStepSize,
              const CGUIRange::Base_t& eBase);
    bool IsHorizontal() const { return m_eStyle == CGUICommonEnums::OR_HORIZONTAL; }
    bool IsVertical() const { return m_eStyle == CGUICommonEnums::OR_VERTICAL; }
    /// The knob's position along the track: at the dragging point while
    /// dragging (within the track), else at the value's level.
    Zov_Value KnobPosAlongTrack(Zov_Value vDraggingPos, Zov_Value vKnobSize) const;

    CGUICommonEnums::Orientation_t m_eStyle;
    bool m_bDraggingMode;
    bool m_bStartOnKnob;
    CGUIPoint m_kRelDraggingPoint;
    CGUIRect m_kKnobAbsRect;
    Zov_Value m_vSliderMaxPos;
    Zov_Value m_vSliderMinPos;
    Zov_Value m_vKnobSizeHorizontal;
    Zov_Value m_vKnobSizeVertical;
    Zov_Value m_vSliderTrackDistance;
    Zov_Value m_vDiffKnobMouse;
    Zov_Value m_vMinimumKnobSize;
    SliderMode_t m_eSliderMode;
    int m_iScrollDistance;
};

#endif // GUI_BASE_SLIDER_H
