#ifndef GUI_OBJECT_VISUALS_BEHAVIOUR_H
#define GUI_OBJECT_VISUALS_BEHAVIOUR_H

#include "GUIBehaviourDecorator.h"
#include "GUIStreamingTypes.h"

/// A click puts another object at a stored position, size and alpha at
/// once (each group only when it is active), by the rule of the
/// set-object-visuals command without animation.
///
/// It has no Clone of its own: a clone is a plain decorator that reacts to
/// nothing.
class CGUIObjectVisualsBehaviour : public CGUIBehaviourDecorator
{
public:
    static constexpr unsigned int GUI_OBJECT_VISUALS_BEHAVIOUR_CLASS_VERSION = 1;

    /// No target, no group active, all values 0.
    CGUIObjectVisualsBehaviour();
    CGUIObjectVisualsBehaviour(ObjectHandle_t eTargetObject, bool bChangePosition, float vTargetX, float vTargetY,
                               bool bChangeSize, float vTargetWidth, float vTargetHeight, bool bChangeAlpha,
                               unsigned char ubTargetAlpha);
    virtual ~CGUIObjectVisualsBehaviour();

    /// A stream that fails changes nothing.
    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;

    /// Moves, resizes and fades the target (an unknown or NO_HANDLE target
    /// does nothing); declines the click.
    virtual bool DoClick(const float& vAbsX, const float& vAbsY) override;

    ObjectHandle_t GetTargetObject() const { return m_eTargetObject; }
    bool GetChangePosition() const { return m_bChangePosition; }
    float GetTargetX() const { return m_vTargetX; }
    float GetTargetY() const { return m_vTargetY; }
    bool GetChangeSize() const { return m_bChangeSize; }
    float GetTargetWidth() const { return m_vTargetWidth; }
    float GetTargetHeight() const { return m_vTargetHeight; }
    bool GetChangeAlpha() const { return m_bChangeAlpha; }
    unsigned char GetTargetAlpha() const { return m_ubTargetAlpha; }

private:
    CGUIObjectVisualsBehaviour(const CGUIObjectVisualsBehaviour&);
    CGUIObjectVisualsBehaviour& operator=(const CGUIObjectVisualsBehaviour&);

    ObjectHandle_t m_eTargetObject;
    bool m_bChangePosition;
    float m_vTargetX;
    float m_vTargetY;
    bool m_bChangeSize;
    float m_vTargetWidth;
    float m_vTargetHeight;
    bool m_bChangeAlpha;
    unsigned char m_ubTargetAlpha;
};

#endif // GUI_OBJECT_VISUALS_BEHAVIOUR_H
