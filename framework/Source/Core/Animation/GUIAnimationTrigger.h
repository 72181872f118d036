#ifndef GUI_ANIMATION_TRIGGER_H
#define GUI_ANIMATION_TRIGGER_H

#include "GUIAnimation.h"
#include "GUICommand.h"

/// Runs a command one step after it was started, so that an animation chain
/// fires commands at set offsets.
///
/// The first step stops the trigger; every stop of a running trigger (its
/// own first step, a caller's or a chain's StopAnimation) hands the command
/// to the command handler once, which runs it in the next command phase.
/// The command is shared: the trigger holds one reference to it.
class CGUIAnimationTrigger : public CGUIAnimation
{
public:
    static constexpr unsigned int TRIGGER_ANIMATION_CLASS_VERSION = 2;

    /// No command.
    CGUIAnimationTrigger();
    /// No object, duration 0, step time 25 ms, not deleted after it finishes.
    explicit CGUIAnimationTrigger(CGUICommandPtr pkCommand);

    CGUICommandPtr GetCommand() const { return m_pkCommand; }
    /// Replaces the command (null for none).
    void SetCommand(CGUICommandPtr pkCommand) { m_pkCommand = pkCommand; }

    /// Stops the trigger, whatever the time.
    virtual void ApplyAnimation(unsigned int uiElapsedTime) override;
    /// Queues the command on ANIMATION_STOPPED, then tells the observers.
    virtual void OnStatusChanged(AnimationStatus_t eStatus) override;

    /// The duration read with the base block is set to 0; the command read
    /// replaces the present one.
    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;

private:
    CGUICommandPtr m_pkCommand;
};

#endif // GUI_ANIMATION_TRIGGER_H
