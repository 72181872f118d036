#ifndef GUI_ANIMATION_H
#define GUI_ANIMATION_H

#include "GUIAnimatable.h"
#include "GUIAnimatedAttribute.h"
#include "GUIStreamableObject.h"
#include "GUIStreamingTypes.h"
#include "SafeGUIObjectPtr.h"
#include "Zov_TListDoubleLinked.h"

class CGUIObject;
class CGUIAnimationObserver;
class CGUILifeWatch;

/// Base of every animation: changes one GUI object over a fixed duration.
///
/// Each step of its timer callback works out the time since the start and
/// hands it to ApplyAnimation, which sets the object's state. An animation
/// registers itself with the animation handler when it is constructed (the
/// handler gives it an ID and owns it) and unregisters itself when it is
/// destroyed. Observers learn of every status change. GUI thread only.
class CGUIAnimation : public CGUIAnimatable, public CGUIStreamableObject
{
public:
    /// Status passed to the observers; 32 bits.
    enum AnimationStatus_t : int
    {
        ANIMATION_RUNNING = 0,  ///< started or continued
        ANIMATION_PAUSED = 1,   ///< paused
        ANIMATION_STOPPED = 2,  ///< a running animation stopped (also just before it finishes or is destroyed)
        ANIMATION_FINISHED = 3, ///< the duration has run out
        ANIMATION_DELETED = 4   ///< being destroyed
    };

    static constexpr const char* XMLTAG_ANIMATIONCLASSID = "AnimationClassID";
    static constexpr const char* XMLTAG_ANIMATIONID = "AnimationID";
    static constexpr const char* XMLTAG_ANIMATIONSTARTTAG = "GUIAnimation";
    static constexpr const char* XMLTAG_ANIMATIONENDTAG = "/GUIAnimation";
    static constexpr unsigned int GUIANIMATION_CLASS_VERSION = 2;
    static constexpr unsigned int GUIANIMATION_CLASS_MINVERSION = 0;

    typedef Zov_TListDoubleLinked<CGUIAnimatedAttribute> AnimatedAttributeList_t;

    CGUIAnimation();
    CGUIAnimation(CGUIObject* pkObject, unsigned int uiDuration, unsigned int uiStepTime, bool bDeleteAfterFinish);

    /// Stops (observers of a running animation hear ANIMATION_STOPPED), sends
    /// ANIMATION_DELETED and leaves the handler.
    virtual ~CGUIAnimation();

    /// The timer callback: applies the elapsed time; at the end stops,
    /// reports ANIMATION_FINISHED and, when so set, has the handler delete it.
    virtual void DoAnimate(const float& vTimes) override;
    /// Starts from the beginning (also a paused animation); a running one is
    /// left alone, an unregistered one (ID 0) is refused with a warning.
    virtual void StartAnimation() override;
    virtual void StopAnimation() override;

    /// Sets the animated object's state for uiElapsedTime ms after the start.
    /// The concrete animation clamps to its duration and does nothing
    /// without an object.
    virtual void ApplyAnimation(unsigned int uiElapsedTime) = 0;
    /// Called by StartAnimation before the first step.
    virtual void InitAttributes() {}

    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;

    /// Tells every observer, the most recently added first.
    virtual void OnStatusChanged(AnimationStatus_t eStatus);

    void PauseAnimation();
    void ContinueAnimation();

    unsigned int GetID() const { return m_uiID; }
    /// Stores the ID without telling the handler.
    void SetID(const unsigned int& uiID) { m_uiID = uiID; }
    unsigned int GetDuration() const { return m_uiDuration; }
    void SetDuration(unsigned int uiDuration) { m_uiDuration = uiDuration; }
    unsigned int GetStepTime() const { return m_uiStepTime; }
    bool IsPaused() const { return m_uiExpiredTime != 0; }

    /// The animated object; null once it has been destroyed.
    CGUIObject* GetAnimatedObject() const { return m_pkAnimatedObject.get(); }
    /// Sets the object pointer only; the object ID stays.
    void SetAnimatedObject(CGUIObject* pkObject) { SetObjectPointer(pkObject); }
    /// Whether pkObject is the object last set or looked up. Unlike
    /// GetAnimatedObject it still answers for an object whose destruction is
    /// in progress, so that the handler finds that object's animations.
    bool AnimatesObject(const CGUIObject* pkObject) const { return m_pkAnimatedObjectKey == pkObject; }
    ObjectHandle_t GetAnimatedObjectID() const { return m_eAnimatedObject; }
    void SetAnimatedObjectID(const ObjectHandle_t& eObject) { m_eAnimatedObject = eObject; }

    bool IsDeletedAfterFinish() const { return m_bDeletedAfterFinish; }
    void SetDeletedAfterFinish(bool bDelete) { m_bDeletedAfterFinish = bDelete; }

    /// Adds the observer at the front unless it is already listed.
    void AddAnimationObserver(CGUIAnimationObserver* pkObserver);
    void RemoveAnimationObserver(CGUIAnimationObserver* pkObserver);
    /// Same as AddAnimationObserver.
    void SetAnimationObserver(CGUIAnimationObserver* pkObserver) { AddAnimationObserver(pkObserver); }

    /// Appends a copy; the list is created on first use.
    void AddAnimatedAttribute(CGUIAnimatedAttribute kAttribute);
    /// The attribute at the 0-based position; throws a CGUIException (and
    /// logs an error) when the index is not below the number of attributes.
    CGUIAnimatedAttribute GetAnimatedAttribute(const unsigned int& uiIndex) const;
    void RemoveAnimatedAttributes();
    /// May be null.
    AnimatedAttributeList_t* GetAnimatedAttributes() const { return m_pkAnimatedAttributes; }

    /// Looks the object up by its ID in the root's tree unless the pointer
    /// already holds that object; without ID the pointer stays as it is.
    void UpdateAnimatedObjectPointer();

protected:
    /// The timer's current time in ms.
    static unsigned int Now();

    /// Replaces the attribute at the 0-based position; false (and nothing
    /// changed) past the end.
    bool SetAnimatedAttribute(const unsigned int& uiIndex, const CGUIAnimatedAttribute& rkAttribute);

    /// The frame every concrete animation is streamed in, up to its own
    /// block: with bWriteClassID the element's opening tag (the XML tag) and
    /// iClassID as "AnimationClassID"; the class's uiVersion as
    /// "ClassVersion"; the base block; the opening tag of the own block.
    void WriteAnimationFrameStart(bool bWriteClassID, int iClassID, unsigned int uiVersion);
    /// The closing tag of the own block and, with bWriteClassID, the
    /// element's closing tag.
    void WriteAnimationFrameEnd(bool bWriteClassID);
    /// Reads the class's "ClassVersion" (checked against uiVersion and
    /// uiMinVersion, which throws for a version out of range), the base block
    /// and the opening tag of the own block; returns the version read.
    unsigned int ReadAnimationFrameStart(unsigned int uiVersion, unsigned int uiMinVersion);
    /// Reads the closing tag of the own block.
    void ReadAnimationFrameEnd();

private:
    CGUIAnimation(const CGUIAnimation&);
    CGUIAnimation& operator=(const CGUIAnimation&);

    void Init();
    void SetObjectPointer(CGUIObject* pkObject)
    {
        m_pkAnimatedObject = pkObject;
        m_pkAnimatedObjectKey = pkObject;
    }
    /// The object of the ID in the root's whole tree; null without root or object.
    CGUIObject* LookUpObject() const;
    /// Registers the timer callback with the step time (the handler's default for 0).
    void Schedule();

    AnimatedAttributeList_t* m_pkAnimatedAttributes;
    unsigned int m_uiID;
    unsigned int m_uiDuration;
    unsigned int m_uiStepTime;
    unsigned int m_uiStartTime;
    unsigned int m_uiExpiredTime;
    ObjectHandle_t m_eAnimatedObject;
    /// Cleared by the object's destruction, so that no step reaches a
    /// destroyed object, whether it was set directly or found by its ID.
    CSafeGUIObjectPtr m_pkAnimatedObject;
    /// The object last set, only compared, never used: the handler looks
    /// for the animations of an object after that object's safe pointers
    /// have been cleared.
    const CGUIObject* m_pkAnimatedObjectKey;
    Zov_TListDoubleLinked<CGUIAnimationObserver*> m_kAnimationObserver;
    bool m_bDeletedAfterFinish;
    /// Calls running on this animation, told when it is destroyed.
    CGUILifeWatch* m_pkLifeWatch;
};

/// Learns of the status changes of the animations it is added to. Its
/// destruction removes it from every registered animation.
class CGUIAnimationObserver
{
public:
    CGUIAnimationObserver() {}
    virtual void OnStatusChanged(CGUIAnimation::AnimationStatus_t eStatus, CGUIAnimation* pkAnimation) = 0;
    virtual ~CGUIAnimationObserver();
};

#endif // GUI_ANIMATION_H
