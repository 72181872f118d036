/*
 * Runs the shared life of every animation: construction registers it with the animation handler,
 * and StartAnimation looks up the object, records the start time and registers a timer callback.
 * Each DoAnimate call then passes the elapsed time to the derived ApplyAnimation until the
 * duration is reached. Pause and continue keep the elapsed time in m_uiExpiredTime, which marks a
 * pause while it is nonzero, and shift the start time on resume. Every status change goes to the
 * observers through OnStatusChanged. Calls that can reach observer code check a life watch, so
 * nothing touches an animation deleted in the meantime. The streaming helpers give derived
 * animations a common frame around their own block.
 */
#include "GUIAnimation.h"

#include "GUI.h"
#include "GUIAnimationHandler.h"
#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUILifeWatch.h"
#include "GUIObject.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUITimer.h"
#include "GUITrace.h"

CGUIAnimation::CGUIAnimation()
    : m_pkAnimatedAttributes(nullptr), m_uiID(0), m_uiDuration(0), m_uiStepTime(0), m_uiStartTime(0),
      m_uiExpiredTime(0), m_eAnimatedObject(static_cast<ObjectHandle_t>(0)), m_pkAnimatedObject(nullptr),
      m_pkAnimatedObjectKey(nullptr), m_bDeletedAfterFinish(false), m_pkLifeWatch(nullptr)
{
    // Registers even a default-built animation; ID, object and duration are set later, for example
    // by ReadFromStream.
    Init();
}

// Sets both the safe pointer and the comparison key to pkObject; the object ID stays 0, so
// UpdateAnimatedObjectPointer leaves this pointer as it is at start.
CGUIAnimation::CGUIAnimation(CGUIObject* pkObject, unsigned int uiDuration, unsigned int uiStepTime,
                             bool bDeleteAfterFinish)
    : m_pkAnimatedAttributes(nullptr), m_uiID(0), m_uiDuration(uiDuration), m_uiStepTime(uiStepTime),
      m_uiStartTime(0), m_uiExpiredTime(0), m_eAnimatedObject(static_cast<ObjectHandle_t>(0)),
      m_pkAnimatedObject(pkObject), m_pkAnimatedObjectKey(pkObject), m_bDeletedAfterFinish(bDeleteAfterFinish), m_pkLifeWatch(nullptr)
{
    Init();
}

void CGUIAnimation::Init()
{
    // Runs inside the base constructor, so the handler is given an object whose derived part is
    // not built yet; virtual calls made on it from there reach only CGUIAnimation's versions.
    GETANIMATIONHDL.AddAnimation(this);
    m_kAnimationObserver.RemoveAll();
    // Derived constructors replace this tag with their own, and the frame helpers write it around
    // the derived block.
    SetXMLTag(XMLTAG_ANIMATIONSTARTTAG);
}

CGUIAnimation::~CGUIAnimation()
{
    // Any call still running on this animation (an observer deleted it) must
    // not touch it any more.
    CGUILifeWatch::Destroyed(m_pkLifeWatch);
    m_pkLifeWatch = nullptr;
    // Qualified calls: during destruction the derived parts are already gone, so derived overrides
    // such as the ones that make the object visible do not run here.
    CGUIAnimation::StopAnimation();
    CGUIAnimation::OnStatusChanged(ANIMATION_DELETED);
    // The handler may be the one deleting this animation; it is then no
    // longer installed, and no new one may be brought up here.
    if (CGUIAnimationHandler* pkHandler = CGUIAnimationHandler::GetExisting())
    {
        pkHandler->NotifyOfDestruction(this);
    }
    // The list is owned by the animation and is created lazily by AddAnimatedAttribute.
    delete m_pkAnimatedAttributes;
    m_pkAnimatedAttributes = nullptr;
}

unsigned int CGUIAnimation::Now()
{
    return CGUIComponentManager::GetInstance().GetTimer().GetTime();
}

void CGUIAnimation::Schedule()
{
    // A step time of 0 is replaced once and stored, so later schedules and WriteToStream see the
    // chosen value.
    if (m_uiStepTime == 0)
    {
        const CGUIAnimationHandler* pkHandler = CGUIAnimationHandler::GetExisting();
        m_uiStepTime =
            (pkHandler != nullptr) ? pkHandler->GetDefaultStepTime() : CGUIAnimationHandler::DEFAULT_STEP_TIME;
    }
    // Registers this animation's timer callback at that step time; StopAnimation and
    // PauseAnimation remove it again.
    CGUIComponentManager::GetInstance().GetTimer().AddAnimationCallback(m_uiStepTime, this);
}

void CGUIAnimation::StartAnimation()
{
    // A running animation keeps its start time.
    if (IsAnimating())
    {
        return;
    }
    if (m_uiID == 0)
    {
        GUILOG(GUI_TRACE_WARNING, "CGUIAnimation::Start: This Animation has not been added to the AnimationHandler "
                                  "and therefore cannot be started!\n                      Add the Animation with "
                                  "GETANIMATIONHDL.AddAnimation().\n");
        return;
    }
    // The object is resolved before InitAttributes, so derived set-up sees the current pointer.
    UpdateAnimatedObjectPointer();
    InitAttributes();
    m_uiStartTime = Now();
    // Clears any kept pause time, so an animation started again begins at elapsed 0.
    m_uiExpiredTime = 0;
    Schedule();
    OnStatusChanged(ANIMATION_RUNNING);
}

void CGUIAnimation::DoAnimate(const float&)
{
    const unsigned int uiNow = Now();
    // Decided before the step: the step may take time of its own. The clock
    // wraps after 49.7 days: only the elapsed time (an unsigned difference)
    // can be compared with the duration, never the sum start + duration.
    const bool bAtEnd = uiNow - m_uiStartTime >= m_uiDuration;
    // Notices whether ApplyAnimation, StopAnimation or an observer destroys this animation; each
    // Gone check below returns before a member is touched again.
    CGUILifeWatch kWatch(m_pkLifeWatch);
    // Example: start 4294967000 and now 200 after the wrap give an elapsed time of 496 in unsigned
    // arithmetic; with a duration of 400, bAtEnd is true, and this last step is still applied with
    // 496 before stopping.
    ApplyAnimation(uiNow - m_uiStartTime);
    if (!bAtEnd || kWatch.Gone())
    {
        return;
    }
    // Stopping first means observers hear STOPPED before FINISHED, and the timer callback is
    // already removed when they run.
    StopAnimation();
    if (kWatch.Gone())
    {
        return;
    }
    OnStatusChanged(ANIMATION_FINISHED);
    if (kWatch.Gone() || !m_bDeletedAfterFinish)
    {
        return;
    }
    // GetExisting creates no handler; without one, the animation is not deleted here.
    if (CGUIAnimationHandler* pkHandler = CGUIAnimationHandler::GetExisting())
    {
        // Deletes this animation: nothing may touch it afterwards.
        pkHandler->RemoveAnimation(this);
    }
}

void CGUIAnimation::StopAnimation()
{
    // Stopping twice, or stopping an unregistered animation, sends nothing.
    if (!IsAnimating() || m_uiID == 0)
    {
        return;
    }
    CGUIComponentManager::GetInstance().GetTimer().RemoveAnimationCallback(this);
    OnStatusChanged(ANIMATION_STOPPED);
}

void CGUIAnimation::PauseAnimation()
{
    // A second pause would overwrite the kept elapsed time, so a nonzero m_uiExpiredTime refuses
    // it.
    if (!IsAnimating() || m_uiExpiredTime != 0 || m_uiID == 0)
    {
        return;
    }
    // Example: started at 1000 and paused at 1300, so 300 ms are kept.
    m_uiExpiredTime = Now() - m_uiStartTime;
    CGUIComponentManager::GetInstance().GetTimer().RemoveAnimationCallback(this);
    OnStatusChanged(ANIMATION_PAUSED);
}

void CGUIAnimation::ContinueAnimation()
{
    if (IsAnimating() || m_uiExpiredTime == 0 || m_uiID == 0)
    {
        return;
    }
    // The object may have been destroyed while the animation was paused; the safe pointer is then
    // null, and the ID is looked up again, which can also yield null.
    if (m_pkAnimatedObject.get() == nullptr)
    {
        SetObjectPointer(LookUpObject());
    }
    // Continuing at 5000 with 300 kept gives a start of 4700, so the next step sees 300 ms plus
    // the time since continuing.
    m_uiStartTime = Now() - m_uiExpiredTime;
    m_uiExpiredTime = 0;
    Schedule();
    OnStatusChanged(ANIMATION_RUNNING);
}

void CGUIAnimation::OnStatusChanged(AnimationStatus_t eStatus)
{
    CGUILifeWatch kWatch(m_pkLifeWatch);
    // The walk is told to stop once an observer has destroyed this animation, because the observer
    // list is one of its members.
    WalkSafely(m_kAnimationObserver, [&](CGUIAnimationObserver* pkObserver) {
        pkObserver->OnStatusChanged(eStatus, this);
        return !kWatch.Gone();
    });
}

void CGUIAnimation::AddAnimationObserver(CGUIAnimationObserver* pkObserver)
{
    if (pkObserver != nullptr)
    {
        // A null observer is ignored, and one already listed is not added twice, so it hears each
        // change once.
        m_kAnimationObserver.AddUnique(pkObserver);
    }
}

void CGUIAnimation::RemoveAnimationObserver(CGUIAnimationObserver* pkObserver)
{
    m_kAnimationObserver.Remove(pkObserver);
}

void CGUIAnimation::AddAnimatedAttribute(CGUIAnimatedAttribute kAttribute)
{
    // Created on the first append only, so GetAnimatedAttributes returns null until then.
    if (m_pkAnimatedAttributes == nullptr)
    {
        m_pkAnimatedAttributes = new AnimatedAttributeList_t();
    }
    m_pkAnimatedAttributes->AddAtEnd(kAttribute);
}

CGUIAnimatedAttribute CGUIAnimation::GetAnimatedAttribute(const unsigned int& uiIndex) const
{
    if (m_pkAnimatedAttributes != nullptr)
    {
        unsigned int uiPosition = 0;
        // Counts nodes from the front; an index at or past the count falls out of the loop into
        // the exception below.
        for (ListNode<CGUIAnimatedAttribute>* pkNode = m_pkAnimatedAttributes->GetBegin().GetNode();
             pkNode != nullptr; pkNode = pkNode->m_pkNext, ++uiPosition)
        {
            if (uiPosition == uiIndex)
            {
                return pkNode->m_tValue;
            }
        }
    }
    // A made-up record would let a caller animate a property nobody chose.
    GUILOG_THROW_EXCEPTION(CGUIException(), Zov_String("CGUIAnimation::GetAnimatedAttribute: No attribute ") +
                                                Zov_String(uiIndex) + " in animation " + Zov_String(m_uiID) +
                                                ".\n");
}

bool CGUIAnimation::SetAnimatedAttribute(const unsigned int& uiIndex, const CGUIAnimatedAttribute& rkAttribute)
{
    if (m_pkAnimatedAttributes == nullptr)
    {
        return false;
    }
    unsigned int uiPosition = 0;
    // The same walk as GetAnimatedAttribute, but past the end it answers false instead of
    // throwing.
    for (ListNode<CGUIAnimatedAttribute>* pkNode = m_pkAnimatedAttributes->GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext, ++uiPosition)
    {
        if (uiPosition == uiIndex)
        {
            pkNode->m_tValue = rkAttribute;
            return true;
        }
    }
    return false;
}

void CGUIAnimation::RemoveAnimatedAttributes()
{
    if (m_pkAnimatedAttributes != nullptr)
    {
        // Empties the list but keeps it allocated, so GetAnimatedAttributes stays non-null once
        // the list has been created.
        m_pkAnimatedAttributes->RemoveAll();
    }
}

CGUIObject* CGUIAnimation::LookUpObject() const
{
    // ID 0 means no object; CGUI::IsCreated is checked first, so GetInstance is called only once
    // the root exists.
    if (m_eAnimatedObject == 0 || !CGUI::IsCreated())
    {
        return nullptr;
    }
    return CGUI::GetInstance().GetObjectByID(m_eAnimatedObject, false);
}

void CGUIAnimation::UpdateAnimatedObjectPointer()
{
    if (m_eAnimatedObject == 0)
    {
        return;
    }
    // Keeps a pointer that already matches the ID, so no tree search is made on every start.
    if (m_pkAnimatedObject.get() != nullptr && m_pkAnimatedObject->GetID() == m_eAnimatedObject)
    {
        return;
    }
    // May store null when the ID is not found; the key then becomes null as well.
    SetObjectPointer(LookUpObject());
}

void CGUIAnimation::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The reads must follow WriteToStream's order; Duration exists only from version 2 on, so
    // older streams keep the duration already set.
    const unsigned int uiVersion = ReadStreamingHeader(GUIANIMATION_CLASS_VERSION, GUIANIMATION_CLASS_MINVERSION);
    rkReader.DeleteCommentTag(XMLTAG_ANIMATIONSTARTTAG);
    m_uiID = static_cast<unsigned int>(rkReader.ReadInt(XMLTAG_ANIMATIONID));
    m_uiStepTime = static_cast<unsigned int>(rkReader.ReadInt("StepTime"));
    if (uiVersion >= 2)
    {
        m_uiDuration = static_cast<unsigned int>(rkReader.ReadInt("Duration"));
    }
    m_eAnimatedObject = rkReader.ReadObjectID("AnimatedObject");
    if (m_eAnimatedObject != 0)
    {
        // Without a root object there is no tree to look in yet; the pointer
        // stays empty and is looked up when the animation starts.
        SetObjectPointer(LookUpObject());
    }
    m_bDeletedAfterFinish = rkReader.ReadBool("DeleteAfterFinish");
    rkReader.DeleteCommentTag(XMLTAG_ANIMATIONENDTAG);
}

void CGUIAnimation::WriteToStream(bool)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // The base version is written ahead of the start tag and is read back by ReadStreamingHeader
    // in ReadFromStream.
    rkWriter.WriteInt(static_cast<int>(GUIANIMATION_CLASS_VERSION), XMLTAG_CLASSVERSION);
    rkWriter.WriteCommentTag(XMLTAG_ANIMATIONSTARTTAG);
    rkWriter.WriteInt(static_cast<int>(m_uiID), XMLTAG_ANIMATIONID);
    rkWriter.WriteInt(static_cast<int>(m_uiStepTime), "StepTime");
    rkWriter.WriteInt(static_cast<int>(m_uiDuration), "Duration");
    rkWriter.WriteObjectID(m_eAnimatedObject, "AnimatedObject");
    rkWriter.WriteBool(m_bDeletedAfterFinish, "DeleteAfterFinish");
    rkWriter.WriteCommentTag(XMLTAG_ANIMATIONENDTAG);
}

void CGUIAnimation::WriteAnimationFrameStart(bool bWriteClassID, int iClassID, unsigned int uiVersion)
{
    WriteStreamingHeader(bWriteClassID, XMLTAG_ANIMATIONCLASSID, iClassID, uiVersion);
    // Qualified so that a derived WriteToStream, which calls this helper, is not entered again.
    CGUIAnimation::WriteToStream(false);
    CGUIStreamWriter::GetInstance().WriteCommentTag(m_kXMLTag);
}

void CGUIAnimation::WriteAnimationFrameEnd(bool bWriteClassID)
{
    // Closes with the same tag as WriteAnimationFrameStart, prefixed by a slash.
    CGUIStreamWriter::GetInstance().WriteCommentTag(Zov_String("/") + m_kXMLTag);
    WriteStreamingFooter(bWriteClassID);
}

unsigned int CGUIAnimation::ReadAnimationFrameStart(unsigned int uiVersion, unsigned int uiMinVersion)
{
    const unsigned int uiRead = ReadStreamingHeader(uiVersion, uiMinVersion);
    // Qualified for the same reason as in WriteAnimationFrameStart: the derived ReadFromStream is
    // the caller.
    CGUIAnimation::ReadFromStream();
    CGUIStreamReader::GetInstance().DeleteCommentTag(m_kXMLTag);
    // Returns the derived version that was read, so the caller can branch on it.
    return uiRead;
}

void CGUIAnimation::ReadAnimationFrameEnd()
{
    CGUIStreamReader::GetInstance().DeleteCommentTag(Zov_String("/") + m_kXMLTag);
}

CGUIAnimationObserver::~CGUIAnimationObserver()
{
    if (CGUIAnimationHandler* pkHandler = CGUIAnimationHandler::GetExisting())
    {
        // Only a handler that already exists is told; none is created here.
        pkHandler->NotifyOfDestruction(this);
    }
}
