#ifndef GUI_ANIMATION_HANDLER_H
#define GUI_ANIMATION_HANDLER_H

#include "GUIComponentManager.h"
#include "Zov_String.h"
#include "Zov_TListDoubleLinked.h"

/// The animation handler of the component manager (created on first use).
#define GETANIMATIONHDL (CGUIComponentManager::GetInstance().GetAnimationHandler())

class CGUIAnimation;
class CGUIAnimationChain;
class CGUIAnimationObserver;
class CGUIObject;

/// The registry of all animations and animation chains by numeric ID.
///
/// Animations and chains register themselves when they are constructed and
/// unregister themselves when they are destroyed; the handler owns what it
/// holds (its remove operations delete). It also decides what happens to
/// the animations of a destroyed GUI object, supplies the default step time
/// and reads the animations file.
///
/// A service of the component manager, created by its first request
/// (CreateInstance) and deleted through DeleteInstance. GUI thread only.
class CGUIAnimationHandler
{
public:
    typedef Zov_TListDoubleLinked<CGUIAnimation*> AnimationPtrList;
    typedef Zov_TListDoubleLinked<CGUIAnimationChain*> AnimationChainPtrList;

    /// What happens to the animations of a destroyed object; 8 bits.
    enum DeletionPolicy_t : unsigned char
    {
        DP_STOP = 0,  ///< stopped and detached from the object
        DP_REMOVE = 1 ///< deleted
    };

    /// Step time of animations that name none, in ms.
    static const unsigned int DEFAULT_STEP_TIME = 20;

    /// Creates the service and installs it unless the component manager holds one.
    static void CreateInstance();
    /// Has the component manager delete the service.
    static void DeleteInstance();
    /// The installed handler, or null; never creates one (for destructors,
    /// which may run while the handler itself is being deleted).
    static CGUIAnimationHandler* GetExisting();

    CGUIAnimationHandler();
    /// Deletes every animation and chain still registered.
    ~CGUIAnimationHandler();

    /// Gives the animation a new ID and registers it; returns the ID (0 for null).
    unsigned int AddAnimation(CGUIAnimation* pkNewAnimation);
    /// Gives the chain a new ID and registers it; returns the ID.
    unsigned int AddAnimationChain(CGUIAnimationChain* pkAnimationChain);

    /// The first registered entry with that ID, or null.
    CGUIAnimation* GetAnimation(unsigned int uiID) const;
    CGUIAnimationChain* GetAnimationChain(unsigned int uiID) const;

    /// Removes and deletes a registered entry; false (and nothing deleted)
    /// for one that is not registered.
    bool RemoveAnimation(CGUIAnimation* pkAnimation);
    bool RemoveAnimationChain(CGUIAnimationChain* pkAnimationChain);
    void RemoveAllAnimations();
    void RemoveAllAnimationChains();
    /// Removes and deletes every animation of the object.
    void RemoveAllAnimations(CGUIObject* pkObject);
    /// Stops every animation of the object and clears its object pointer
    /// (the object ID stays).
    void StopAllAnimations(CGUIObject* pkObject);
    /// Stops every registered animation.
    void StopAllAnimations();

    /// Start or stop the chain with that ID; nothing when there is none.
    void StartAnimationChain(const unsigned int& uiID);
    void StopAnimationChain(const unsigned int& uiID);
    void StartAllAnimationChains();
    void StopAllAnimationChains();

    /// Whether any registered animation animates the object.
    bool ObjHasAnimations(const CGUIObject* pkObject) const;
    /// The registered animations of the object, in order of registration
    /// (not owned by the list); for null, those without an object.
    AnimationPtrList GetAnimationsOfObject(const CGUIObject* pkObject) const;
    /// The handler's other name of GetAnimationsOfObject (both are its
    /// interface); the same list.
    AnimationPtrList GetAnimations(const CGUIObject* pkObject) const { return GetAnimationsOfObject(pkObject); }
    /// Every registered animation, in order of registration (a name of its
    /// own: GetAnimations takes an object and returns a list of its own).
    const AnimationPtrList& GetAllAnimations() const { return m_kAnimations; }
    const AnimationChainPtrList& GetAnimationChains() const { return m_kAnimationChains; }

    void SetDeletionPolicy(const DeletionPolicy_t& eDeletionPolicy) { m_eDeletionPolicy = eDeletionPolicy; }
    DeletionPolicy_t GetDeletionPolicy() const { return m_eDeletionPolicy; }
    unsigned int GetDefaultStepTime() const { return m_uiDefaultStepTime; }
    void SetDefaultSteptime(const unsigned int& uiStepTime) { m_uiDefaultStepTime = uiStepTime; }

    /// Called by every GUI object's destructor: stops or deletes the
    /// object's animations as the deletion policy says.
    void NotifyOfDestruction(CGUIObject* pkDeletedObject);
    /// Called by the destructors: unregister without deleting.
    void NotifyOfDestruction(CGUIAnimation* pkAnimation);
    void NotifyOfDestruction(CGUIAnimationChain* pkAnimationChain);
    /// Removes the observer from every registered animation.
    void NotifyOfDestruction(CGUIAnimationObserver* pkObserver);

    /// Reads the animations file through the resource file handler and the
    /// active stream reader. Never throws; false after a failure, with the
    /// animations and chains read before it left registered.
    bool ReadAnimationsFromFile(const Zov_String& rkPath);
    /// Reads the file's content at the active reader's position.
    void ReadFromStream();

    /// Writes every registered animation and chain in the layout of the
    /// animations file through the active stream writer.
    void WriteToStream();
    /// Writes the animations file at kPath (the name as given) through the
    /// file system and the active stream writer, to be read back by
    /// ReadAnimationsFromFile. Never throws; false with an error line when
    /// the file cannot be opened or written.
    bool WriteAnimationsToFile(const Zov_String& kPath);

    /// Re-registers an animation that has read its ID from a stream: reports
    /// an ID an earlier registered animation already uses; appends the
    /// animation when it is not registered yet.
    void AddAnimationInternal(CGUIAnimation* pkNewAnimation);
    void AddAnimationChainInternal(CGUIAnimationChain* pkAnimationChain);

    /// RemoveAllAnimations, then RemoveAllAnimationChains.
    void DeInit();

private:
    CGUIAnimationHandler(const CGUIAnimationHandler&);
    CGUIAnimationHandler& operator=(const CGUIAnimationHandler&);

    unsigned int GenerateAnimationId() const;
    unsigned int GenerateAnimationChainId() const;

    AnimationPtrList m_kAnimations;
    AnimationChainPtrList m_kAnimationChains;
    DeletionPolicy_t m_eDeletionPolicy;
    unsigned int m_uiDefaultStepTime;
};

#endif // GUI_ANIMATION_HANDLER_H
