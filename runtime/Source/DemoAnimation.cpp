/*
 * Drives the Animation dialog: an image dropped down its parent with an easing chosen by name, and
 * a video worked by transport commands. Init looks up the image, the video and the button
 * composite, works out where the drop starts and ends, and loads one of two clips into the video.
 * HandleCallAPI turns "StartAnimation" into a self-deleting move animation and "Video" into a
 * command on the video. The AnimationObserver is attached to every drop that is started while it
 * exists; it greys the buttons out while a drop runs and remembers that drop, so deleting the
 * observer in DeInit also removes it.
 */
#include "DemoAnimation.h"

#include <cstdlib>

#include "DemoLookup.h"
#include "GUIAnimationHandler.h"
#include "GUIAnimationMove.h"
#include "GUIComponentManager.h"
#include "GUIImage.h"
#include "GUIResourceManager.h"
#include "GUIVideo.h"

// Order matters: index 0 is the only clip used when the resource list is ONE_VIDEO_LIST.
const GeneralResource_t DemoAnimation::ResourceIDs[2] = {RES_VIDEO1, RES_VIDEO2};
const char* const DemoAnimation::ONE_VIDEO_LIST = "OneVideo";

namespace
{

// Pairs a parameter of "StartAnimation" with the vertical easing of the drop.
struct EasingName_t
{
    const char* pcName;
    CGUIEasing::EasingType_t eEasing;
};

// EasingOf scans this table in order and returns the first match, so a name listed twice would
// always use its first entry.
const EasingName_t ckEasings[] = {{"back", CGUIEasing::EASE_IN_BACK},     {"bounce", CGUIEasing::EASE_OUT_BOUNCE},
                                  {"circ", CGUIEasing::EASE_IN_CIRC},     {"cube", CGUIEasing::EASE_IN_OUT_CUBIC},
                                  {"elastic", CGUIEasing::EASE_OUT_ELASTIC}, {"expo", CGUIEasing::EASE_IN_EXPO},
                                  {"quad", CGUIEasing::EASE_IN_QUAD},     {"quart", CGUIEasing::EASE_OUT_QUART},
                                  {"sine", CGUIEasing::EASE_IN_OUT_SINE}, {"linear", CGUIEasing::EASE_LINEAR}};

} // namespace

// --- observer ----------------------------------------------------------------------------------

AnimationObserver::~AnimationObserver()
{
    // Cleared before the calls below, so if OnStatusChanged runs during the removal it no longer
    // finds the drop recorded as running.
    CGUIAnimation* pkRunning = m_pkRunning;
    m_pkRunning = nullptr;
    if (pkRunning != nullptr)
    {
        // The link to this observer is cut before the handler removes the animation, so the
        // animation keeps no pointer to it once it is gone.
        pkRunning->RemoveAnimationObserver(this);
        // With no handler only the observer link is cut.
        if (CGUIAnimationHandler* pkHandler = CGUIAnimationHandler::GetExisting())
        {
            pkHandler->RemoveAnimation(pkRunning);
        }
    }
    // The observer base tells the animation handler that this observer is gone.
}

void AnimationObserver::OnStatusChanged(CGUIAnimation::AnimationStatus_t eStatus, CGUIAnimation* pAnimation)
{
    // Only a running status records the animation; any other status forgets it, but only if it is
    // the recorded one, so a status from another animation leaves the record alone.
    if (eStatus == CGUIAnimation::ANIMATION_RUNNING)
    {
        m_pkRunning = pAnimation;
    }
    else if (pAnimation == m_pkRunning)
    {
        m_pkRunning = nullptr;
    }
    // Greyed out while running, enabled for every other status, whichever animation reported it.
    GreyOutButtons(eStatus == CGUIAnimation::ANIMATION_RUNNING);
}

void AnimationObserver::GreyOutButtons(const bool& bToggle)
{
    if (m_pkButtonParent != nullptr)
    {
        m_pkButtonParent->SetGrayedOut(bToggle, bToggle);
    }
}

// --- the screen --------------------------------------------------------------------------------

DemoAnimation::DemoAnimation()
    : m_pkAnimatedImage(nullptr), m_pkVideo(nullptr), m_pkAnimObserver(nullptr), m_vStartX(-1.0f), m_vStartY(-1.0f),
      m_vEndX(-1.0f), m_vEndY(-1.0f), m_uiDuration(0)
{
}

// DeInit deletes the observer, which in turn removes any drop still under way.
DemoAnimation::~DemoAnimation()
{
    DeInit();
}

CGUIEasing::EasingType_t DemoAnimation::EasingOf(const Zov_String& kName)
{
    for (const EasingName_t& rkEasing : ckEasings)
    {
        if (kName == rkEasing.pcName)
        {
            return rkEasing.eEasing;
        }
    }
    return CGUIEasing::EASE_NONE;
}

void DemoAnimation::Init()
{
    // DeInit first, so a repeated Init deletes the previous observer before making a new one.
    DeInit();
    m_pkDialog = DemoLookup::Dialog(DLG_ANIMATION);
    m_pkAnimatedImage = DemoLookup::Find<CGUIImage>(m_pkDialog, ANIMATION_IMG);
    m_pkVideo = DemoLookup::Find<CGUIVideo>(m_pkDialog, OBJ_VIDEO);
    // Without the dialog no observer is made and the drop coordinates and the video keep the
    // values they had.
    if (m_pkDialog == nullptr)
    {
        return;
    }
    // The composite may be null; the observer then only tracks the drop.
    m_pkAnimObserver = new AnimationObserver(DemoLookup::Find<CGUICompositeObject>(m_pkDialog, ANIMATION_CONTAINER));

    // m_vEndY is set only when the image has a parent; otherwise it keeps -1 and HandleCallAPI
    // works it out on first use. Example: parent height 480, image height 80 gives end Y 400.
    m_vEndX = 0.0f;
    if (m_pkAnimatedImage != nullptr && m_pkAnimatedImage->GetParent() != nullptr)
    {
        // The image comes to rest on its parent's bottom edge.
        m_vEndX = m_pkAnimatedImage->GetRelXPos();
        m_vEndY = m_pkAnimatedImage->GetParent()->GetHeight() - m_pkAnimatedImage->GetHeight();
    }
    // The drop is vertical: same X as the end, starting at the parent's top (Y 0).
    m_vStartX = m_vEndX;
    m_vStartY = 0.0f;
    m_uiDuration = DROP_TIME;

    if (m_pkVideo != nullptr)
    {
        const Zov_String kList = CGUIComponentManager::GetInstance().GetResourceManager().GetGeneralResourcesFilename();
        // std::rand() & 1 is 0 or 1, so either clip is picked; the one-video list always takes the
        // first.
        const GeneralResource_t eMovie = kList == ONE_VIDEO_LIST ? ResourceIDs[0] : ResourceIDs[std::rand() & 1];
        m_pkVideo->SetMovie(eMovie);
        m_pkVideo->GotoFrame(0);
    }
}

void DemoAnimation::DeInit()
{
    delete m_pkAnimObserver;
    m_pkAnimObserver = nullptr;
}

void DemoAnimation::HandleCallAPI(const Zov_String& kAPI, Zov_String kParam)
{
    // Without the image neither API does anything, including the "Video" commands.
    if (m_pkAnimatedImage == nullptr)
    {
        return;
    }
    // -1 is the constructor's value, left when Init found no parent. Example: bar at absolute Y
    // 440 and image height 40 give 400; without a bar, dialog height 480 gives 480 - 38 - 40 =
    // 402.
    if (m_vEndY == -1.0f)
    {
        CGUIImage* pkBar = DemoLookup::Find<CGUIImage>(m_pkDialog, IMG_BOTTOMBAR);
        if (pkBar != nullptr)
        {
            m_vEndY = pkBar->GetAbsYPos() - m_pkAnimatedImage->GetHeight();
        }
        else
        {
            m_vEndY = (m_pkDialog != nullptr ? m_pkDialog->GetHeight() : 0.0f) - BOTTOM_BAR_HEIGHT -
                      m_pkAnimatedImage->GetHeight();
        }
    }
    if (kAPI == "StartAnimation")
    {
        // Each call makes a new move from start to end over m_uiDuration ms with DROP_STEP as its
        // step time.
        CGUIAnimationMove* pkMove =
            new CGUIAnimationMove(m_pkAnimatedImage, CGUIEasing::EASE_NONE, EasingOf(kParam), m_vStartX, m_vStartY,
                                  m_vEndX, m_vEndY, m_uiDuration, false, DROP_STEP);
        if (m_pkAnimObserver != nullptr)
        {
            pkMove->AddAnimationObserver(m_pkAnimObserver);
        }
        // The animation deletes itself after it finishes; no pointer is kept here, only the
        // observer records it while it runs.
        pkMove->SetDeletedAfterFinish(true);
        pkMove->StartAnimation();
    }
    else if (kAPI == "Video")
    {
        HandleVideo(kParam);
    }
}

void DemoAnimation::HandleVideo(const Zov_String& kParam)
{
    if (m_pkVideo == nullptr)
    {
        return;
    }
    // Read once before the branch; only "Rewind" and "Forward" use it.
    const unsigned int uiFrame = m_pkVideo->GetCurrentFrame();
    if (kParam == "Start")
    {
        m_pkVideo->GotoFrame(0);
    }
    else if (kParam == "Play")
    {
        m_pkVideo->Play();
    }
    else if (kParam == "Rewind")
    {
        // Clamped at 0 so the unsigned subtraction cannot wrap: frame 4 goes to 0, frame 25 to 15.
        m_pkVideo->GotoFrame(uiFrame < SKIP_FRAMES ? 0u : uiFrame - SKIP_FRAMES);
    }
    else if (kParam == "Forward")
    {
        // Without a clip there is no last frame to go to.
        const unsigned int uiLength = m_pkVideo->GetLengthInFrames();
        if (uiLength > 0)
        {
            // Clamped to the last frame: with 100 frames, frame 95 goes to 99 and frame 50 to 60.
            m_pkVideo->GotoFrame(uiFrame + SKIP_FRAMES >= uiLength ? uiLength - 1 : uiFrame + SKIP_FRAMES);
        }
    }
    else if (kParam == "Pause")
    {
        m_pkVideo->Pause();
    }
    else if (kParam == "Stop")
    {
        // Stop is followed by a jump to frame 0, so the first frame shows.
        m_pkVideo->Stop();
        m_pkVideo->GotoFrame(0);
    }
}
