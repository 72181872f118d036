#ifndef GUI_MULTI_CMD_BEHAVIOUR_H
#define GUI_MULTI_CMD_BEHAVIOUR_H

#include "GUICmdBehaviour.h"
#include "Zov_TArray.h"

/// One command slot per behaviour type (slot i for type i, 0 to 27): an
/// event queues the command of its type's slot.
class CGUIMultiCmdBehaviour : public CGUICmdBehaviour
{
public:
    static constexpr unsigned int GUI_MULTI_CMD_BEHAVIOUR_CLASS_VERSION = 3;
    static constexpr unsigned int GUI_MULTI_CMD_BEHAVIOUR_CLASS_MIN_VERSION = 2;
    /// Slots of the behaviour, one per type below BT_DUMMY.
    static constexpr unsigned int NUMBER_OF_SLOTS = BT_DUMMY;
    /// Pairs that version 2 streams hold (slots 0 to 25).
    static constexpr unsigned int VERSION2_SLOTS = 26;

    /// 28 empty slots.
    CGUIMultiCmdBehaviour();
    virtual ~CGUIMultiCmdBehaviour();

    /// The slot of the type takes the command; types above 27 are ignored.
    void SetCmdForBehaviour(CGUICommandPtr pkCommand, const BehaviourType_t& eBehaviourType);
    /// The command of the type's slot; none for types above 27.
    CGUICommandPtr GetCmdForBehaviour(const BehaviourType_t& eBehaviourType) const;

    virtual void ExecuteCommand(const BehaviourType_t& eFromBehaviour) override;
    /// A behaviour whose slots refer to the same commands.
    virtual CGUIBehaviourDecorator* Clone() const override;

    /// Version 3: "BehaviourCount" pairs; version 2: 26 pairs. Pairs are
    /// placed by their position; pairs beyond the 28th are read and dropped
    /// with a warning; slots the stream does not reach keep their commands.
    /// A stream that fails halfway changes no slot.
    virtual void ReadFromStream() override;
    /// Version 3 with all 28 slots, empty ones as command class ID 0.
    virtual void WriteToStream(bool bWriteClassID) override;

private:
    CGUIMultiCmdBehaviour(const CGUIMultiCmdBehaviour& rkOther);
    CGUIMultiCmdBehaviour& operator=(const CGUIMultiCmdBehaviour&);

    Zov_TArray<CGUICommandPtr> m_apkCommands;
};

#endif // GUI_MULTI_CMD_BEHAVIOUR_H
