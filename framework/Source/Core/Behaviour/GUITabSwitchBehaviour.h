#ifndef GUI_TABSWITCH_BEHAVIOUR_H
#define GUI_TABSWITCH_BEHAVIOUR_H

#include "GUIBehaviourDecorator.h"
#include "GUIStreamingTypes.h"

/// A click shows one child of a container and hides all its other
/// children, as the tab buttons of a tab view do.
///
/// It has no Clone of its own: a clone is a plain decorator that reacts to
/// nothing.
class CGUITabSwitchBehaviour : public CGUIBehaviourDecorator
{
public:
    static constexpr unsigned int GUI_TABSWITCH_BEHAVIOUR_CLASS_VERSION = 2;

    /// No container, no child.
    CGUITabSwitchBehaviour();
    /// The container and the child to show.
    CGUITabSwitchBehaviour(const ObjectHandle_t& eContainerID, const ObjectHandle_t& eChildID);
    virtual ~CGUITabSwitchBehaviour();

    /// Versions 1 and 2 read alike. A stream that fails changes nothing.
    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;

    /// Every direct child of the container with the target's ID is shown,
    /// every other one hidden (their own children keep their state). A
    /// container that is missing or no composite, or a NO_HANDLE container
    /// or target, does nothing. Declines the click.
    virtual bool DoClick(const float& vAbsX, const float& vAbsY) override;

    ObjectHandle_t GetContainer() const { return m_eContainer; }
    ObjectHandle_t GetTargetObject() const { return m_eTargetObject; }

private:
    CGUITabSwitchBehaviour(const CGUITabSwitchBehaviour&);
    CGUITabSwitchBehaviour& operator=(const CGUITabSwitchBehaviour&);

    ObjectHandle_t m_eContainer;
    ObjectHandle_t m_eTargetObject;
};

#endif // GUI_TABSWITCH_BEHAVIOUR_H
