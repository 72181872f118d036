#ifndef DEMO_BOX_OBSERVER_H
#define DEMO_BOX_OBSERVER_H

#include "GUIAnimation.h"

class TextAnimation;

/// Watches the info box's backdrop animation: once it has finished, the
/// info text is faded in (or out) and the screen is redrawn.
class BoxObserver : public CGUIAnimationObserver
{
public:
    explicit BoxObserver(bool bShow);
    /// Deletes the text fade; the observer base detaches from the animation.
    virtual ~BoxObserver();

    virtual void OnStatusChanged(CGUIAnimation::AnimationStatus_t eStatus, CGUIAnimation* pkAnimation) override;

    bool IsShowing() const { return m_bShow; }
    /// The running or finished text fade; null before the backdrop finished.
    TextAnimation* GetTextAnimation() const { return m_pkTextAnimation; }

private:
    BoxObserver(const BoxObserver&);
    BoxObserver& operator=(const BoxObserver&);

    bool m_bShow;
    TextAnimation* m_pkTextAnimation;
};

#endif // DEMO_BOX_OBSERVER_H
