#ifndef GUI_MULTITOUCH_BEHAVIOUR_H
#define GUI_MULTITOUCH_BEHAVIOUR_H

#include "GUIBehaviourDecorator.h"

/// Turns the pinch or the two-finger scroll gesture on its object into a
/// resize or a move of that same object.
///
/// It has no Clone of its own: a clone is a plain decorator that reacts to
/// nothing.
class CGUIMultitouchBehaviour : public CGUIBehaviourDecorator
{
public:
    static constexpr unsigned int GUI_MULTITOUCH_BEHAVIOUR_CLASS_VERSION = 1;

    enum MultitouchType_t : unsigned char
    {
        MT_SCALE = 0,
        MT_SCROLL = 1
    };

    /// Scale, centre not kept, factor 0.
    CGUIMultitouchBehaviour();
    CGUIMultitouchBehaviour(const MultitouchType_t& eType, const bool& bKeepCenter, const float& vFactor);
    virtual ~CGUIMultitouchBehaviour();

    /// A stream that fails changes nothing.
    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;

    /// Scale type: width and height each grow by vScale x factor (never
    /// below 0), around the centre when it is kept. False for the scroll
    /// type; true otherwise, also without an object.
    virtual bool DoScale(const float& vScale) override;
    /// Scroll type: moves the object down by vDelta, or right with the
    /// modifier. False for the scale type; true otherwise, also without an
    /// object.
    virtual bool DoScroll(const float& vAbsX, const float& vAbsY, const float& vDelta,
                          const bool& bModifierActive) override;

    void SetType(const MultitouchType_t& eType) { m_eType = eType; }
    MultitouchType_t GetType() const { return m_eType; }
    void SetKeepCenter(const bool& bKeepCenter) { m_bKeepCenter = bKeepCenter; }
    bool GetKeepCenter() const { return m_bKeepCenter; }
    void SetFactor(const float& vFactor) { m_vFactor = vFactor; }
    float GetFactor() const { return m_vFactor; }

private:
    CGUIMultitouchBehaviour(const CGUIMultitouchBehaviour&);
    CGUIMultitouchBehaviour& operator=(const CGUIMultitouchBehaviour&);

    MultitouchType_t m_eType;
    bool m_bKeepCenter;
    float m_vFactor;
};

#endif // GUI_MULTITOUCH_BEHAVIOUR_H
