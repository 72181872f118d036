#ifndef GUI_RANGE_SLIDER_H
#define GUI_RANGE_SLIDER_H

#include "GUIAbstractBar.h"
#include "GUICommonEnums.h"

/// Selects an interval: two handles on one track, the first value in the
/// bar's range and the second in a range of its own with the same limits,
/// step and base. Either handle can be dragged, the band between them can
/// be dragged as a whole (as long as no handle would reach an end of the
/// track), and a click on the track beside the handles moves the nearer
/// one there. Drawn with three images: track, band and handle.
///
/// The first value notifies the data pool with cell (0, 0), the second,
/// after a drag or a click, with cell (1, 0); a data-pool entry of two
/// columns sets both. Positions are pixels relative to the object. The
/// slider holds one request on each of its images. GUI thread only.
class CGUIRangeSlider : public CGUIAbstractBar
{
public:
    /// The part a press grabbed.
    enum MovingPart_t : unsigned char
    {
        MP_NONE = 0,
        MP_HANDLE1 = 1,
        MP_HANDLE2 = 2,
        MP_MIDDLE = 3 ///< the band between the handles
    };

    static constexpr unsigned int GUIRANGESLIDER_CLASS_VERSION = 2;
    static constexpr unsigned int GUIRANGESLIDER_CLASS_MIN_VERSION = 1;
    static constexpr const char* XMLTAG_RANGESLIDER = "GUIRangeSlider";
    static constexpr const char* XMLTAG_BACKGROUNDIMAGE = "BackgroundImage";
    static constexpr const char* XMLTAG_HANDLEIMAGE = "HandleImage";
    static constexpr const char* XMLTAG_RANGEIMAGE = "RangeImage";
    static constexpr const char* XMLTAG_ORIENTATION = "Orientation";
    static constexpr const char* XMLTAG_BACKGROUNDMARGIN = "BackgroundMargin";
    static constexpr const char* XMLTAG_MARGINX = "MarginX";
    static constexpr const char* XMLTAG_MARGINY = "MarginY";
    static constexpr const char* XMLTAG_VALUE2 = "Value2";

    /// For factories: horizontal, both values 0 in 0 ... 100, no images.
    CGUIRangeSlider();
    CGUIRangeSlider(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                    const float& vHeight, const ObjectHandle_t& eID);
    /// Every attribute and both values; the copy holds image requests of its own.
    CGUIRangeSlider(const CGUIRangeSlider& rkOther);
    CGUIRangeSlider& operator=(const CGUIRangeSlider& rkOther);
    /// Frees the images.
    virtual ~CGUIRangeSlider();

    /// The images read replace the held ones once the whole slider was read.
    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;

    /// Grabs handle 1, else handle 2, else the band (across the whole
    /// object); true when a part was grabbed.
    virtual bool DoButtonDown(const float& vAbsX, const float& vAbsY) override;
    virtual bool DoDrag(const float& vDeltaX, const float& vDeltaY, const float& vAbsX, const float& vAbsY) override;
    virtual bool DoDragEnd(const float& vAbsX, const float& vAbsY) override;
    /// Beside both handles the nearer one moves there; between them nothing
    /// moves. False while a part is grabbed.
    virtual bool DoClick(const float& vAbsX, const float& vAbsY) override;
    /// The handles are placed anew for the new size.
    virtual void SetWidth(const float& vWidth) override;
    virtual void SetHeight(const float& vHeight) override;
    /// Track, band, then handle 1 and handle 2 on top.
    virtual bool DoDraw() override;
    virtual bool IsHighlightable() const override { return false; }

    /// The first value with the change check; the handles are placed.
    virtual bool SetValue(const CGUIValue& kValue) override;
    /// Cell (0, 0) as the first value and, in an entry of two columns or
    /// more, cell (1, 0) as the second.
    virtual bool SetValue(CDataPoolEntry& rkEntry) override;
    /// The second value; the handles are placed. Notifies nobody.
    virtual bool SetValue2(const CGUIValue& kValue);
    const CGUIRange& GetRange2() const { return m_kRange2; }
    /// Every value change (keys, animation, limits) places the handles.
    virtual bool OnValueChange() override;

    /// The bar's setters for both values' limits, step and base; the
    /// handles are placed.
    void SetRange(int iMinValue, int iMaxValue);
    void SetMinValue(int iMinValue);
    void SetMaxValue(int iMaxValue);
    void SetStepSize(unsigned int uiStepSize);
    void SetBase(CGUIRange::Base_t eBase);

    /// Requests the new images, frees the old ones (an image in both stays
    /// loaded) and takes the sizes from the new images.
    void SetImages(const ImageResource_t& eBackgroundImage, const ImageResource_t& eHandle,
                   const ImageResource_t& eRange);
    void GetImages(ImageResource_t& reBackgroundImage, ImageResource_t& reHandle, ImageResource_t& reRange) const;
    /// Stores and places the handles.
    void SetOrientation(const CGUICommonEnums::Orientation_t& eOrientation);
    CGUICommonEnums::Orientation_t GetOrientation() const { return m_eOrientation; }
    /// Free space at both ends of the track image.
    void SetBackgroundMargin(const Zov_Value& vMargin) { m_vBackgroundMargin = vMargin; }
    Zov_Value GetBackgroundMargin() const { return m_vBackgroundMargin; }

    const CGUIRect& GetHandle1() const { return m_kHandle1; }
    const CGUIRect& GetHandle2() const { return m_kHandle2; }
    MovingPart_t GetMovingPart() const { return m_eMovingHandle; }
    /// The band between the handles, relative to the object (invalid when
    /// the handles touch or overlap).
    CGUIRect GetBandRect() const;

    /// Image sizes from the images; the handles keep their top-left corners.
    void CalculateImageSizes();
    /// Both values from the handles' places (the smaller one first).
    void CalculateValues();
    /// The handles at the places of the two values; skipped while the
    /// slider writes its own values and while a part is grabbed.
    void CalculateHandle();
    /// Moves the grabbed part for the pointer at the absolute position.
    void MoveHandle(const float& vDeltaX, const float& vDeltaY, const float& vAbsX, const float& vAbsY);

protected:
    void Init();
    /// Frees the three images.
    void DeInit();
    /// Requests the new images, then frees the held ones.
    void ReplaceImages(const ImageResource_t& eBackground, const ImageResource_t& eHandle,
                       const ImageResource_t& eRange);
    bool IsHorizontal() const { return m_eOrientation == CGUICommonEnums::OR_HORIZONTAL; }
    bool IsVertical() const { return m_eOrientation == CGUICommonEnums::OR_VERTICAL; }
    /// The second value's limits, step and base follow the first value's.
    void FollowLimits();

    CGUICommonEnums::Orientation_t m_eOrientation;
    ImageResource_t m_eBackground;
    ImageResource_t m_eRange;
    ImageResource_t m_eHandle;
    Zov_Value m_vBackgroundMargin;
    MovingPart_t m_eMovingHandle;
    CGUIRect m_kHandle1;
    CGUIRect m_kHandle2;
    Zov_Value m_vHandleWidth;
    Zov_Value m_vHandleHeight;
    Zov_Value m_vRangeWidth;
    Zov_Value m_vRangeHeight;
    Zov_Value m_vBackgroundWidth;
    Zov_Value m_vBackgroundHeight;
    Zov_Value m_vBackgroundPosX;
    Zov_Value m_vBackgroundPosY;
    CGUIRect m_kRangeRect;
    CGUIRange m_kRange2;
    bool m_bSelfUpdate;

private:
    void CopyAttributes(const CGUIRangeSlider& rkOther);
    /// The pointer's place along the track, relative to the object, kept a
    /// half handle away from both ends.
    Zov_Value PlaceOnTrack(const float& vAbsX, const float& vAbsY) const;
    /// Moves the handle along the track so that its middle lies at the place.
    void PutHandleAt(CGUIRect& rkHandle, Zov_Value vPlace);
};

#endif // GUI_RANGE_SLIDER_H
