/*
 * Reacts only when the backdrop animation finishes: it then starts a text fade, 0 to 255 when
 * showing or 255 to 0 when hiding, and has the GUI redraw its children if the GUI exists.
 */
#include "BoxObserver.h"

#include "GUI.h"
#include "TextAnimation.h"

BoxObserver::BoxObserver(bool bShow) : m_bShow(bShow), m_pkTextAnimation(nullptr) {}

BoxObserver::~BoxObserver()
{
    delete m_pkTextAnimation;
}

void BoxObserver::OnStatusChanged(CGUIAnimation::AnimationStatus_t eStatus, CGUIAnimation* /*pkAnimation*/)
{
    if (eStatus != CGUIAnimation::ANIMATION_FINISHED)
    {
        return;
    }
    // A second report replaces the fade rather than leaking the first.
    delete m_pkTextAnimation;
    m_pkTextAnimation = m_bShow ? new TextAnimation(0, 255) : new TextAnimation(255, 0);
    if (CGUI::IsCreated())
    {
        CGUI::GetInstance().InvalidateChildren();
    }
}
