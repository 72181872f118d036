#ifndef GUI_OBJECT_STATE_BEHAVIOUR_H
#define GUI_OBJECT_STATE_BEHAVIOUR_H

#include "GUIBehaviourDecorator.h"
#include "GUIStreamingTypes.h"

/// A click sets or toggles the focussable, invisible, grayed-out and
/// disabled states of another object at once, by the rule of the
/// set-object-state command.
///
/// It has no Clone of its own: a clone is a plain decorator that reacts to
/// nothing.
class CGUIObjectStateBehaviour : public CGUIBehaviourDecorator
{
public:
    static constexpr unsigned int GUI_OBJECT_STATE_BEHAVIOUR_CLASS_VERSION = 2;

    /// No target, all flags false.
    CGUIObjectStateBehaviour();
    CGUIObjectStateBehaviour(ObjectHandle_t eObjID, bool bToggle, bool bFocusable, bool bInvisible, bool bGrayedOut,
                             bool bDisabled);
    virtual ~CGUIObjectStateBehaviour();

    /// Version 1 has no toggle flag (it keeps its value). A stream that
    /// fails changes nothing.
    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;

    /// Applies the state rule to the target (an unknown or NO_HANDLE target
    /// does nothing); declines the click.
    virtual bool DoClick(const float& vAbsX, const float& vAbsY) override;

    ObjectHandle_t GetObjectID() const { return m_eObjID; }
    bool GetToggle() const { return m_bToggle; }
    bool GetFocusable() const { return m_bFocusable; }
    bool GetInvisible() const { return m_bInvisible; }
    bool GetGrayedOut() const { return m_bGrayedOut; }
    bool GetDisabled() const { return m_bDisabled; }

private:
    CGUIObjectStateBehaviour(const CGUIObjectStateBehaviour&);
    CGUIObjectStateBehaviour& operator=(const CGUIObjectStateBehaviour&);

    ObjectHandle_t m_eObjID;
    bool m_bToggle;
    bool m_bFocusable;
    bool m_bInvisible;
    bool m_bGrayedOut;
    bool m_bDisabled;
};

#endif // GUI_OBJECT_STATE_BEHAVIOUR_H
