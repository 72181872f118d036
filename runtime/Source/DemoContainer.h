#ifndef DEMO_CONTAINER_H
#define DEMO_CONTAINER_H

#include "DemoBase.h"
#include "DemoIDs.h"
#include "GUIAnimatable.h"
#include "GUIObserver.h"

class CGUIBaseSlider;
class CGUICarousel;
class CGUIPageContainer;
class CGUIWheelContainer;

/// Base of the carousel's slider observers: registered with the slider's
/// data-pool connector at construction (an error is logged when there is no
/// slider), so that it hears every value change of the slider; the
/// observer base detaches it when it is deleted.
class SliderObserver : public CGUIObserver
{
protected:
    /// pcMissing: the message logged when there is no slider.
    SliderObserver(CGUICarousel* pkTargetObject, CGUIBaseSlider* pkSlider, const char* pcMissing);

    CGUICarousel* m_pkTargetObject;
};

/// The slider sets the carousel's tilt angle.
class ObsvSliderTilt : public SliderObserver
{
public:
    ObsvSliderTilt(CGUICarousel* pkTargetObject, CGUIBaseSlider* pkSlider);

    using CGUIObserver::OnNotification;
    virtual void OnNotification(const CGUIValue& kObservedValue, const CGUIObject* pkUpdatedObject, unsigned int uiX,
                                unsigned int uiY) override;
};

/// The slider sets the carousel's radius.
class ObsvSliderRadius : public SliderObserver
{
public:
    ObsvSliderRadius(CGUICarousel* pkTargetObject, CGUIBaseSlider* pkSlider);

    using CGUIObserver::OnNotification;
    virtual void OnNotification(const CGUIValue& kObservedValue, const CGUIObject* pkUpdatedObject, unsigned int uiX,
                                unsigned int uiY) override;
};

/// The slider sets the number of the carousel's entries: entries are
/// appended (numbered on, with the card images in turn) or taken from the
/// end and deleted. At least one entry stays: new entries take its alpha.
class ObsvSliderCount : public SliderObserver
{
public:
    /// The entries a dialog's carousel is loaded with.
    static constexpr unsigned int START_COUNT = 5;

    ObsvSliderCount(CGUICarousel* pkTargetObject, CGUIBaseSlider* pkSlider);

    using CGUIObserver::OnNotification;
    virtual void OnNotification(const CGUIValue& kObservedValue, const CGUIObject* pkUpdatedObject, unsigned int uiX,
                                unsigned int uiY) override;

    unsigned int GetCount() const { return m_uiCount; }

private:
    /// Appends one button to the carousel, numbered m_uiCount + 1.
    void AppendEntry(bool bSimpleSkin, unsigned char ubAlpha);

    ImageResource_t m_eImages[5];
    unsigned int m_uiCount;
};

/// Screen class of the dialog "Container": a carousel driven by three
/// sliders (tilt, radius, number of entries), a page container and a wheel
/// container.
class DemoContainer : public DemoBase, public CGUIAnimatable
{
public:
    /// The perspective of the carousel in flow mode and in normal mode.
    static constexpr float FLOW_PERSPECTIVE = 1.2f;
    static constexpr float NORMAL_PERSPECTIVE = 0.5f;
    /// Nine-patch border of the numbered buttons of the simple skins.
    static constexpr unsigned int LABEL_BORDER = 5;

    DemoContainer();
    virtual ~DemoContainer();

    virtual void Init() override;
    /// Deletes the observers.
    virtual void DeInit() override;
    /// "ToggleFlow", "ToggleDrag" and "ToggleCyclic"; kParam is not used and
    /// any other name does nothing.
    virtual void HandleCallAPI(const Zov_String& kAPI, Zov_String kParam) override;
    /// Switches the carousel between normal and flow mode, keeping the
    /// selected entry in front.
    void ChangeCarouselMode();

    /// Whether the skin in use is one of the simple skins (numbered buttons
    /// instead of pictures).
    static bool IsSimpleSkin();

    bool IsFlowModeActive() const { return m_bFlowModeActive; }
    ObsvSliderTilt* GetTiltObserver() const { return m_pkObserverTilt; }
    ObsvSliderRadius* GetRadiusObserver() const { return m_pkObserverRadius; }
    ObsvSliderCount* GetCountObserver() const { return m_pkObserverNumber; }

private:
    ObsvSliderTilt* m_pkObserverTilt;
    ObsvSliderRadius* m_pkObserverRadius;
    ObsvSliderCount* m_pkObserverNumber;
    CGUICarousel* m_pkCarousel;
    bool m_bFlowModeActive;
    CGUIPageContainer* m_pkPageContainer;
    CGUIWheelContainer* m_pkWheelContainer;
};

#endif // DEMO_CONTAINER_H
