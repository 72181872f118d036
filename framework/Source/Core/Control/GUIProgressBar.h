#ifndef GUI_PROGRESS_BAR_H
#define GUI_PROGRESS_BAR_H

#include "GUIAbstractBar.h"
#include "GUIColorPropertyObserver.h"
#include "GUICommonEnums.h"
#include "GUINinePatch.h"

/// Shows the value of the bar's range as a filled bar over a background
/// image: a normal bar whose filled length follows the value, or an
/// activity bar whose value runs on by itself, one step per animation
/// interval, in one of four loop modes.
///
/// The bar area (a rectangle relative to the object) is the full range; the
/// fill is a rectangle in the foreground colour, or the foreground image
/// cut, stretched as a nine-patch or tiled. Display-only: not focussable,
/// never highlighted, no pointer events. Holds one request on each image.
class CGUIProgressBar : public CGUIAbstractBar, public CGUIColorPropertyObserver
{
public:
    enum ProgressBarType_t : int
    {
        PBT_PROGRESSBAR_TYPE_NORMAL = 0,
        PBT_PROGRESSBAR_TYPE_ACTIVITY = 1
    };

    enum LoopMode_t : int
    {
        LM_LOOP_MODE = 0,       ///< up to the maximum, then again from the minimum
        LM_REVERTLOOP_MODE = 1, ///< back and forth between the limits
        LM_FILL_UP = 2,         ///< fills from the base end, the image cut to the filled part
        LM_FILL_UP_TILE = 3     ///< the filled part covered with copies of the image
    };

    static constexpr unsigned int GUIPROGRESSBAR_CLASS_VERSION = 7;
    static constexpr unsigned int GUIPROGRESSBAR_CLASS_MIN_VERSION = 5;
    static constexpr unsigned int INDEX_FOREGROUNDCOLOR = 0;
    static constexpr const char* XMLTAG_PROGRESSBAR = "GUIProgressBar";

    /// For factories: value 0 of 0 ... 100, horizontal, normal, no images,
    /// colour 0xFF1177FF, the bar area the whole object.
    CGUIProgressBar();
    CGUIProgressBar(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID);
    CGUIProgressBar(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                    const float& vHeight, const ObjectHandle_t& eID);
    CGUIProgressBar(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ImageResource_t& eBackground,
                    const ImageResource_t& eForeground, const ObjectHandle_t& eID);
    CGUIProgressBar(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                    const float& vHeight, const ImageResource_t& eBackground, const ImageResource_t& eForeground,
                    const ObjectHandle_t& eID);
    /// The bar's copy, the images (with requests of their own), loop mode,
    /// type (an activity copy runs), orientation, bar area, nine-patch and
    /// the source's current foreground colour as a fixed colour.
    CGUIProgressBar(const CGUIProgressBar& rkOther);
    CGUIProgressBar& operator=(const CGUIProgressBar& rkOther);
    /// Stops the activity and frees the images.
    virtual ~CGUIProgressBar();

    /// Versions 5 to 7. The images read replace the held ones once the whole
    /// bar was read; then the type read is applied (an activity bar starts).
    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;

    /// One step in the current direction (Decrease: against it), with the
    /// loop mode's wrap for an activity bar; true.
    virtual bool Increase() override;
    virtual bool Decrease() override;
    /// The bar width (height) changes by as much as the object's.
    virtual void SetWidth(const float& vWidth) override;
    virtual void SetHeight(const float& vHeight) override;
    /// The background, then the fill clipped to the bar area; the clip in
    /// force before is restored. True.
    virtual bool DoDraw() override;
    virtual bool IsHighlightable() const override { return false; }
    /// Activity: one Increase. Normal: the bar's value animation.
    virtual void DoAnimate(const float& vTimes) override;

    /// The fill of a normal bar (and of an activity bar that fills up).
    virtual void DrawTypeNormalBar();
    /// The running band of an activity bar.
    virtual void DrawTypeActivityBar();

    /// Requests each new image that differs from the held one and frees the
    /// old one (foreground first).
    void SetImages(ImageResource_t eForeground, ImageResource_t eBackground);
    ImageResource_t GetForegroundImage() const { return m_eImgForeground; }
    ImageResource_t GetBackgroundImage() const { return m_eImgBackground; }

    /// Stops the activity, stores the type; an activity bar runs upwards
    /// from now on, one step per animation interval (never with interval 0).
    void SetTypeOfProgressBar(ProgressBarType_t eType);
    ProgressBarType_t GetTypeOfProgressBar() const { return m_eProgressBarType; }
    void SetLoopMode(LoopMode_t eMode) { m_eLoopMode = eMode; }
    LoopMode_t GetLoopMode() const { return m_eLoopMode; }
    void SetVertical(bool bVertical);
    bool IsVertical() const { return m_eStyle == CGUICommonEnums::OR_VERTICAL; }
    CGUICommonEnums::Orientation_t GetOrientation() const { return m_eStyle; }
    bool GetLoopDirection() const { return m_bLoopDirection; }

    /// Each stores and invalidates.
    void SetBarRect(const CGUIRect& kRect);
    void SetBarXPos(const Zov_Value& vX);
    void SetBarYPos(const Zov_Value& vY);
    void SetBarWidth(const Zov_Value& vWidth);
    void SetBarHeight(const Zov_Value& vHeight);
    Zov_Value GetBarXPos() const { return m_vBarX; }
    Zov_Value GetBarYPos() const { return m_vBarY; }
    Zov_Value GetBarWidth() const { return m_vBarWidth; }
    Zov_Value GetBarHeight() const { return m_vBarHeight; }
    /// The bar's length along the fill direction, within 0 ... the object's
    /// width (horizontal) or height (vertical); invalidates.
    void SetFullRangeSize(const Zov_Value& vSize);
    Zov_Value GetFullRangeSize() const;

    void SetForegroundColor(const unsigned int& uiColor) { SetColorProperty(INDEX_FOREGROUNDCOLOR, uiColor); }
    void SetForegroundColor(const GlobalProperty_t& eProperty) { SetColorProperty(INDEX_FOREGROUNDCOLOR, eProperty); }
    unsigned int GetForegroundColor() const { return GetColorValue(INDEX_FOREGROUNDCOLOR); }

    CGUINinePatch& GetNinePatch() { return m_kNinePatch; }
    const CGUINinePatch& GetNinePatch() const { return m_kNinePatch; }

protected:
    void Init(ImageResource_t eForeground, ImageResource_t eBackground);
    /// Stops the activity and frees both images (each ID goes with its request).
    void DeInit();
    /// The value plus (bInc) or minus one step, wrapped by the loop mode of
    /// an activity bar, then set through SetValue; true.
    bool IncrementValue(bool bInc);
    void StopActivity();
    void CopyAttributes(const CGUIProgressBar& rkOther);
    /// The filled rectangle of a normal bar in absolute coordinates.
    CGUIRect FilledRect() const;
    /// Copies of the foreground image over the filled rectangle.
    void DrawTiles(const CGUIRect& kFilled);

    ImageResource_t m_eImgBackground;
    ImageResource_t m_eImgForeground;
    CGUICommonEnums::Orientation_t m_eStyle;
    Zov_Value m_vBarX;
    Zov_Value m_vBarY;
    Zov_Value m_vBarWidth;
    Zov_Value m_vBarHeight;
    ProgressBarType_t m_eProgressBarType;
    LoopMode_t m_eLoopMode;
    bool m_bLoopDirection;
    CGUINinePatch m_kNinePatch;
};

#endif // GUI_PROGRESS_BAR_H
