#ifndef GUI_CONDITIONAL_BEHAVIOUR_H
#define GUI_CONDITIONAL_BEHAVIOUR_H

#include "GUICmdBehaviour.h"
#include "GUIValue.h"

/// One command that is queued after a data-pool notification of the object
/// when a cell of a data-pool entry compares true with a stored value
/// (current value on the left, stored value on the right, in the stored
/// value's type). Clicks and other events do nothing.
///
/// It has no Clone of its own: a clone is a plain decorator that reacts to
/// nothing.
class CGUIConditionalBehaviour : public CGUICmdBehaviour
{
public:
    static constexpr unsigned int GUI_CONDITIONAL_BEHAVIOUR_CLASS_VERSION = 1;

    /// Comparisons; any other value never holds.
    enum Operation_t : unsigned char
    {
        OP_LESS = 0,
        OP_LESS_EQUAL = 1,
        OP_EQUAL = 2,
        OP_NOT_EQUAL = 3,
        OP_GREATER_EQUAL = 4,
        OP_GREATER = 5
    };

    /// Data-pool ID 0 (none), cell (0, 0), OP_EQUAL, the default value, no command.
    CGUIConditionalBehaviour();
    virtual ~CGUIConditionalBehaviour();

    void SetCommand(CGUICommandPtr pkCmd) { m_pkCommand = pkCmd; }
    CGUICommandPtr GetCommand() const { return m_pkCommand; }
    void SetDataPoolID(const DataPoolResource_t& eID) { m_eDataPoolID = eID; }
    DataPoolResource_t GetDataPoolID() const { return m_eDataPoolID; }
    void SetIndex(const unsigned int& uiX, const unsigned int& uiY);
    void GetIndex(unsigned int& uiX, unsigned int& uiY) const;
    void SetOperation(const Operation_t& eOperation) { m_eOperation = eOperation; }
    Operation_t GetOperation() const { return m_eOperation; }
    void SetValue(const CGUIValue& kValue) { m_kValue = kValue; }
    const CGUIValue& GetValue() const { return m_kValue; }

    /// Reacts to BT_ONDATAPOOL only; data-pool ID 0 never runs.
    virtual void ExecuteCommand(const BehaviourType_t& eFromBehaviour) override;

    /// The value is read as text and converted to the stored type; a type
    /// that text cannot be converted to leaves a text value (with a warning).
    /// A stream that fails halfway changes nothing.
    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;

private:
    CGUIConditionalBehaviour(const CGUIConditionalBehaviour&);
    CGUIConditionalBehaviour& operator=(const CGUIConditionalBehaviour&);

    /// Whether c compares true with the stored value.
    bool Holds(const CGUIValue& kCurrent) const;

    DataPoolResource_t m_eDataPoolID;
    unsigned int m_uiX;
    unsigned int m_uiY;
    Operation_t m_eOperation;
    CGUIValue m_kValue;
    CGUICommandPtr m_pkCommand;
};

#endif // GUI_CONDITIONAL_BEHAVIOUR_H
