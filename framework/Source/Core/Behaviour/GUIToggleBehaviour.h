#ifndef GUI_TOGGLE_BEHAVIOUR_H
#define GUI_TOGGLE_BEHAVIOUR_H

#include "GUICmdBehaviour.h"

/// Two commands that alternate on clicks: each click inverts the current
/// state and queues the command of the new state. With the initial state
/// false the first click queues the true command.
///
/// It has no Clone of its own: a clone is a plain decorator that reacts to
/// nothing.
class CGUIToggleBehaviour : public CGUICmdBehaviour
{
public:
    static constexpr unsigned int GUI_TOGGLE_BEHAVIOUR_CLASS_VERSION = 1;

    /// Both states false, no commands.
    CGUIToggleBehaviour();
    virtual ~CGUIToggleBehaviour();

    /// Sets the initial and the current state.
    void SetInitialState(const bool& bState);
    bool GetInitialState() const { return m_bInitialState; }
    bool GetCurrentState() const { return m_bCurrentState; }
    void SetTrueCommand(CGUICommandPtr pkCommand) { m_pkCommandTrue = pkCommand; }
    CGUICommandPtr GetTrueCommand() const { return m_pkCommandTrue; }
    void SetFalseCommand(CGUICommandPtr pkCommand) { m_pkCommandFalse = pkCommand; }
    CGUICommandPtr GetFalseCommand() const { return m_pkCommandFalse; }

    /// Reacts to BT_CLICK only.
    virtual void ExecuteCommand(const BehaviourType_t& eFromBehaviour) override;

    /// A stream that fails halfway changes nothing.
    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;

private:
    CGUIToggleBehaviour(const CGUIToggleBehaviour&);
    CGUIToggleBehaviour& operator=(const CGUIToggleBehaviour&);

    bool m_bInitialState;
    bool m_bCurrentState;
    CGUICommandPtr m_pkCommandTrue;
    CGUICommandPtr m_pkCommandFalse;
};

#endif // GUI_TOGGLE_BEHAVIOUR_H
