#ifndef GUI_SINGLE_CMD_BEHAVIOUR_H
#define GUI_SINGLE_CMD_BEHAVIOUR_H

#include "GUICmdBehaviour.h"

/// One command for one behaviour type: the command is queued whenever the
/// object sees an event of that type.
class CGUISingleCmdBehaviour : public CGUICmdBehaviour
{
public:
    static constexpr unsigned int GUI_SINGLE_CMD_BEHAVIOUR_CLASS_VERSION = 1;

    /// Type BT_DUMMY, no command.
    CGUISingleCmdBehaviour();
    virtual ~CGUISingleCmdBehaviour();

    /// The command and the type it reacts to.
    void SetCmdForBehaviour(CGUICommandPtr pkCommand, const BehaviourType_t& eBehaviourType);
    CGUICommandPtr GetCommand() const { return m_pkCommand; }
    BehaviourType_t GetBehaviourType() const { return m_eBehaviourType; }

    virtual void ExecuteCommand(const BehaviourType_t& eFromBehaviour) override;
    /// The same type and a second reference to the same command.
    virtual CGUIBehaviourDecorator* Clone() const override;

    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;

private:
    CGUISingleCmdBehaviour(const CGUISingleCmdBehaviour& rkOther);
    CGUISingleCmdBehaviour& operator=(const CGUISingleCmdBehaviour&);

    BehaviourType_t m_eBehaviourType;
    CGUICommandPtr m_pkCommand;
};

#endif // GUI_SINGLE_CMD_BEHAVIOUR_H
