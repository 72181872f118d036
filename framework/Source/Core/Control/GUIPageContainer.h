#ifndef GUI_PAGE_CONTAINER_H
#define GUI_PAGE_CONTAINER_H

#include "GUICommonEnums.h"
#include "GUICompositeObject.h"
#include "GUIEasing.h"
#include "GUINinePatch.h"
#include "GUIPoint.h"
#include "GUIRect.h"
#include "GUIStreamingTypes.h"
#include "Zov_TArray.h"

/// Shows its children as full-size pages in a row (horizontal) or a column
/// (vertical). The pages follow a drag and, on release, glide to the page
/// that the drag distance chose (with the bounce curve after an over-drag
/// past either end). A row of page indicators is drawn over the pages and
/// can be clicked. The current page index can be set, with or without a
/// glide, and is reported to the data pool when a glide ends.
///
/// Ownership: the pages are the composite's children; the container holds
/// one request on each of its three images. GUI thread only.
class CGUIPageContainer : public CGUICompositeObject
{
public:
    static constexpr unsigned int GUIPAGECONTAINER_CLASS_VERSION = 2;
    static constexpr unsigned int GUIPAGECONTAINER_CLASS_MIN_VERSION = 0;
    static constexpr const char* XMLTAG_PAGECONTAINER = "GUIPageContainer";
    static constexpr const char* XMLTAG_ORIENTATION = "Orientation";
    static constexpr const char* XMLTAG_DRAGACTIVE = "DragActive";
    static constexpr const char* XMLTAG_DRAGDISTANCE = "DragDistance";
    static constexpr const char* XMLTAG_SWIPEDISTANCE = "SwipeDistance";
    static constexpr const char* XMLTAG_OVERSHOOT = "Overshoot";
    static constexpr const char* XMLTAG_AUTORESIZE = "AutoResize";
    static constexpr const char* XMLTAG_CURRENTINDEX = "CurrentIndex";
    static constexpr const char* XMLTAG_BACKGROUNDIMAGEID = "BackgroundImageID";
    static constexpr const char* XMLTAG_INDICATORS = "Indicators";
    static constexpr const char* XMLTAG_ALIGNMENT = "Alignment";
    static constexpr const char* XMLTAG_INDICATORACTIVE = "IndicatorActive";
    static constexpr const char* XMLTAG_INDICATORINACTIVE = "IndicatorInactive";
    static constexpr const char* XMLTAG_INDICATORWIDTH = "IndicatorWidth";
    static constexpr const char* XMLTAG_INDICATORHEIGHT = "IndicatorHeight";
    static constexpr const char* XMLTAG_INDICATORNAVIGATION = "IndicatorNavigation";
    static constexpr const char* XMLTAG_NORMALEASING = "NormalEasing";
    static constexpr const char* XMLTAG_BOUNCEEASING = "BounceEasing";
    static constexpr const char* XMLTAG_EASINGTYPE = "EasingType";
    static constexpr const char* XMLTAG_EASINGDURATION = "EasingDuration";
    /// Interval of the glide in ms.
    static constexpr unsigned int ANIMATION_INTERVAL = 20;

    /// For factories: vertical, swipe distance 0.
    CGUIPageContainer();
    /// Vertical, swipe distance 60.
    CGUIPageContainer(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                      const float& vHeight, const ObjectHandle_t& eID);
    /// A container without pages and with the source's settings.
    CGUIPageContainer(const CGUIPageContainer& rkToBeCopied);
    /// Copies the settings (each image requested once more); not the pages.
    CGUIPageContainer& operator=(const CGUIPageContainer& rkSource);
    virtual ~CGUIPageContainer();

    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;
    /// A click on an indicator (with navigation on) glides to its page.
    virtual bool DoClick(const float& vAbsX, const float& vAbsY) override;
    /// Ends a running glide at its target; with dragging on, notes the press.
    virtual bool DoButtonDown(const float& vAbsX, const float& vAbsY) override;
    /// The pages follow the drag once it passed the minimum distance.
    virtual bool DoDrag(const float& vDeltaX, const float& vDeltaY, const float& vAbsX, const float& vAbsY) override;
    /// Glides to the page the drag chose.
    virtual bool DoDragEnd(const float& vAbsX, const float& vAbsY) override;
    /// The size of the container and of every page.
    virtual void SetWidth(const float& vWidth) override;
    virtual void SetHeight(const float& vHeight) override;
    /// The background image as a nine-patch.
    virtual bool DoDraw() override;
    /// Glides to the page of the value; ignored while the container is dragged.
    virtual bool SetValue(const CGUIValue& rkValue) override;
    using CGUIObject::SetValue;
    virtual bool AddObject(CGUIObject* pkObject) override;
    virtual void RemoveObject(CGUIObject* pkObject) override;
    /// The page indicators over the pages.
    virtual bool DoPostDraw() override;

    /// Shows the page at the next timer step; an index beyond the pages does
    /// nothing.
    virtual void ScrollTo(unsigned int uiNodeIndex);
    /// Glides to the page with the normal curve.
    virtual void ScrollToAnimated(unsigned int uiNodeIndex);
    virtual unsigned int GetCurrentIndex() const { return m_uiCurrentIndex; }
    /// One step of the glide.
    virtual void DoAnimate(const float& vTimes) override;
    virtual void StartScrollingAnimation();
    /// Ends a running glide at its target and reports the page.
    virtual void StopScrollingAnimation();

    void SetDirection(const CGUICommonEnums::Orientation_t& eDirection);
    CGUICommonEnums::Orientation_t GetDirection() const { return m_eDirection; }
    void SetDragActive(const bool& bDragActive) { m_bDragActive = bDragActive; }
    bool GetDragActive() const { return m_bDragActive; }
    void SetDragDistance(const float& vDragDistance) { m_vMinimumDragDistance = vDragDistance; }
    float GetDragDistance() const { return m_vMinimumDragDistance; }
    void SetSwipeDistance(const float& vSwipeDistance) { m_vSwipeDistance = vSwipeDistance; }
    float GetSwipeDistance() const { return m_vSwipeDistance; }
    void SetOverShoot(const float& vOvershoot) { m_vOverShoot = vOvershoot; }
    float GetOverShoot() const { return m_vOverShoot; }
    void SetBGImage(const ImageResource_t& eBGImage);
    ImageResource_t GetBGImage() const { return m_eBGImage; }
    CGUINinePatch& GetNinePatch() { return m_kNinePatch; }
    void SetIndicatorAlignment(const CGUICommonEnums::Alignment_t& eAlignment);
    CGUICommonEnums::Alignment_t GetIndicatorAlignment() const { return m_eIndicatorAlignment; }
    void SetIndicatorImages(const ImageResource_t& eImageInactive, const ImageResource_t& eImageActive);
    void GetIndicatorImages(ImageResource_t& eImageInactive, ImageResource_t& eImageActive) const;
    void SetIndicatorSize(const float& vWidth, const float& vHeight);
    void GetIndicatorSize(float& vWidth, float& vHeight) const;
    void SetIndicatorsActive(const bool& bIndicatorsActive) { m_bIndicatorsActive = bIndicatorsActive; }
    bool GetIndicatorsActive() const { return m_bIndicatorsActive; }
    void SetNormalEasing(const CGUIEasing::EasingType_t& eEasing, const float& vEasingTime);
    void GetNormalEasing(CGUIEasing::EasingType_t& eEasing, float& vEasingTime) const;
    void SetBounceEasing(const CGUIEasing::EasingType_t& eEasing, const float& vEasingTime);
    void GetBounceEasing(CGUIEasing::EasingType_t& eEasing, float& vEasingTime) const;
    /// The offset of page 0 (page i shows at -i x page size), the extent of
    /// all pages and where the running or next glide ends.
    float GetCurrentPosition() const { return m_vCurrentPosition; }
    float GetMaxPosition() const { return m_vMaxPosition; }
    float GetTargetPosition() const { return m_vTargetPosition; }
    /// The curve and duration of the running or next glide.
    CGUIEasing::EasingType_t GetCurrentEasingType() const { return m_eCurrentEasingType; }
    float GetCurrentEasingDuration() const { return m_vCurrentEasingDuration; }
    CGUIObject* GetCurrentElement() const { return m_pkCurrentElement; }
    /// The absolute hit rectangle of each page's indicator (as arranged last).
    const Zov_TArray<CGUIRect>& GetIndicatorRects() const { return m_kIndicatorRects; }

protected:
    void Init();
    /// Frees the three images.
    void DeInit();
    /// Sizes and stacks the pages, finds the current page and the indicators'
    /// hit rectangles.
    void ArrangeChildren();
    /// Places the pages with page 0 at the position.
    void UpdateChildPositions(float vPosition);
    /// The pages follow a drag step; target, page and curve follow the place.
    void AdjustPosition(float vPositionDelta, float vDistance);
    /// The page nearest the position moved by the distance; sets the index.
    float GetValidPosition(float vPosition, float vDistanceForDirection);

    CGUICommonEnums::Orientation_t m_eDirection;
    bool m_bDragActive;
    float m_vMinimumDragDistance;
    float m_vSwipeDistance;
    float m_vOverShoot;
    ImageResource_t m_eBGImage;
    CGUINinePatch m_kNinePatch;
    CGUICommonEnums::Alignment_t m_eIndicatorAlignment;
    ImageResource_t m_ePageIndicatorInactive;
    ImageResource_t m_ePageIndicatorActive;
    float m_vIndicatorWidth;
    float m_vIndicatorHeight;
    bool m_bIndicatorsActive;
    unsigned int m_uiDragTimeStamp;
    unsigned int m_uiDragStarted;
    CGUIPoint m_kDragStart;
    CGUIEasing::EasingType_t m_eCurrentEasingType;
    float m_vCurrentEasingDuration;
    CGUIEasing::EasingType_t m_eEasingTypeNormal;
    float m_vEasingDurationNormal;
    CGUIEasing::EasingType_t m_eEasingTypeBounce;
    float m_vEasingDurationBounce;
    CGUIObject* m_pkCurrentElement;
    unsigned int m_uiCurrentIndex;
    float m_vMaxPosition;
    float m_vCurrentPosition;
    float m_vTargetPosition;
    Zov_TArray<CGUIRect> m_kIndicatorRects;

private:
    /// The defaults of the table of members.
    void InitMembers(float vSwipeDistance);
    /// The page size along the direction; 0 for an unknown direction.
    float PageSize() const;
    /// The current index kept within the pages (0 without pages) and the
    /// current page taken from it.
    void RetakeCurrentElement();
    /// Indicator size, first offset and step, relative to the container.
    void IndicatorLayout(float& rvW, float& rvH, float& rvX0, float& rvY0, float& rvDX, float& rvDY) const;
    /// Index and target of the page, with the given curve made current.
    void SetTargetPage(unsigned int uiIndex);
};

#endif // GUI_PAGE_CONTAINER_H
