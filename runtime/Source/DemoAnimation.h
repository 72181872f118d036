#ifndef DEMO_ANIMATION_H
#define DEMO_ANIMATION_H

#include "DemoBase.h"
#include "DemoIDs.h"
#include "GUIAnimation.h"
#include "GUIEasing.h"

class CGUIImage;
class CGUIVideo;

/// Greys out the easing buttons while the image drops.
class AnimationObserver : public CGUIAnimationObserver
{
public:
    /// pkButtonParent: the composite of the buttons (may be null; not owned).
    explicit AnimationObserver(CGUICompositeObject* pkButtonParent)
        : m_pkButtonParent(pkButtonParent), m_pkRunning(nullptr)
    {
    }
    /// Deletes a drop that is still under way: it would step the image and
    /// report to an observer that is gone.
    virtual ~AnimationObserver();

    /// Running: the buttons are greyed out; any other status: enabled.
    virtual void OnStatusChanged(CGUIAnimation::AnimationStatus_t eStatus, CGUIAnimation* pAnimation) override;
    /// The composite and all its children greyed out or enabled.
    void GreyOutButtons(const bool& bToggle);

    /// The drop under way, null when none is.
    CGUIAnimation* GetRunningAnimation() const { return m_pkRunning; }

private:
    AnimationObserver(const AnimationObserver&);
    AnimationObserver& operator=(const AnimationObserver&);

    CGUICompositeObject* m_pkButtonParent;
    CGUIAnimation* m_pkRunning;
};

/// Screen class of the dialog "Animation": an image dropped from the top of
/// its parent to the bottom with an easing chosen by name, and a video with
/// its controls.
class DemoAnimation : public DemoBase
{
public:
    /// The two clips of the general-resource list.
    static const GeneralResource_t ResourceIDs[2];
    /// The general-resource list that holds only the first clip.
    static const char* const ONE_VIDEO_LIST;
    /// The drop's duration in ms and its step time.
    static constexpr unsigned int DROP_TIME = 1000;
    static constexpr unsigned int DROP_STEP = 10;
    /// Frames "Rewind" and "Forward" skip.
    static constexpr unsigned int SKIP_FRAMES = 10;
    /// The bottom bar's height, when the drop's end is taken from the dialog.
    static constexpr float BOTTOM_BAR_HEIGHT = 38.0f;

    DemoAnimation();
    virtual ~DemoAnimation();

    virtual void Init() override;
    /// Deletes the animation observer.
    virtual void DeInit() override;
    /// "StartAnimation" (the parameter names the easing) and "Video" (the
    /// parameter names the action).
    virtual void HandleCallAPI(const Zov_String& kAPI, Zov_String kParam) override;

    /// The vertical easing of "StartAnimation" for a name; EASE_NONE for a
    /// name it does not know.
    static CGUIEasing::EasingType_t EasingOf(const Zov_String& kName);

    AnimationObserver* GetAnimationObserver() const { return m_pkAnimObserver; }
    float GetEndY() const { return m_vEndY; }

private:
    void HandleVideo(const Zov_String& kParam);

    CGUIImage* m_pkAnimatedImage;
    CGUIVideo* m_pkVideo;
    AnimationObserver* m_pkAnimObserver;
    float m_vStartX;
    float m_vStartY;
    float m_vEndX;
    float m_vEndY;
    unsigned int m_uiDuration;
};

#endif // DEMO_ANIMATION_H
