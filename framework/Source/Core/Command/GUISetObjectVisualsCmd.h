#ifndef GUI_SET_OBJECT_VISUALS_CMD_H
#define GUI_SET_OBJECT_VISUALS_CMD_H

#include "GUICommand.h"
#include "GUIEasing.h"
#include "GUIStreamingTypes.h"

/// Moves, resizes and fades one object, each change at once or as an
/// animation of its own.
///
/// The animations are made for the run, start at once, belong to the
/// animation handler and delete themselves when they finish; the command
/// does not wait for them (its additional commands run while they play).
class CGUISetObjectVisualsCmd : public CGUICommand
{
public:
    static constexpr unsigned int SETOBJECTVISUALS_COMMAND_CLASS_VERSION = 1;
    static constexpr const char* XMLTAG_TARGETOBJECTID = "TargetObjectID";
    static constexpr const char* XMLTAG_POSITION = "Position";
    static constexpr const char* XMLTAG_SIZE = "Size";
    static constexpr const char* XMLTAG_ALPHA = "Alpha";
    static constexpr const char* XMLTAG_ACTIVE = "Active";
    static constexpr const char* XMLTAG_TARGETX = "TargetX";
    static constexpr const char* XMLTAG_TARGETY = "TargetY";
    static constexpr const char* XMLTAG_TARGETWIDTH = "TargetWidth";
    static constexpr const char* XMLTAG_TARGETHEIGHT = "TargetHeight";
    static constexpr const char* XMLTAG_TARGETALPHA = "TargetAlpha";
    static constexpr const char* XMLTAG_ANIMATE = "Animate";
    static constexpr const char* XMLTAG_DURATION = "Duration";
    static constexpr const char* XMLTAG_EASINGTYPE = "EasingType";
    /// Step time of the move and size animations, in ms.
    static constexpr unsigned int ANIMATION_STEP_TIME = 25;

    /// One change (position, size or alpha): whether it is made, its two
    /// target values (alpha: the first), and how it is animated.
    struct Change_t
    {
        bool bActive;
        float vFirst;
        float vSecond;
        bool bAnimate;
        unsigned int uiDuration;
        CGUIEasing::EasingType_t eEasing;
    };

    /// No target, nothing to change.
    CGUISetObjectVisualsCmd();
    CGUISetObjectVisualsCmd(ObjectHandle_t eTargetObject, bool bChangePosition, float vTargetX, float vTargetY,
                            bool bAnimatePosition, unsigned int uiPositionDuration,
                            CGUIEasing::EasingType_t ePositionEasing, bool bChangeSize, float vTargetWidth,
                            float vTargetHeight, bool bAnimateSize, unsigned int uiSizeDuration,
                            CGUIEasing::EasingType_t eSizeEasing, bool bChangeAlpha, unsigned char ubTargetAlpha,
                            bool bAnimateAlpha, unsigned int uiAlphaDuration, CGUIEasing::EasingType_t eAlphaEasing);

    /// An "EasingType" outside the curves is refused (CGUIStreamingException).
    virtual void ReadFromStream();
    virtual void WriteToStream(bool bWriteClassID);
    virtual void Do();

    /// The visuals rule on the object of eTarget (looked up under the root,
    /// invisible objects included; NO_HANDLE and unknown IDs do nothing).
    static void ApplyVisualsRule(ObjectHandle_t eTarget, const Change_t& rkPosition, const Change_t& rkSize,
                                 const Change_t& rkAlpha);
    /// Reads a streamed target position or size as the active reader holds
    /// it; a value that is not a finite number becomes 0 with a WARNING of
    /// pcClass, as an object's own streamed geometry does.
    static float ReadFiniteTarget(const char* pcTag, const char* pcClass);

    ObjectHandle_t GetTargetObject() const { return m_eTargetObject; }
    Change_t GetPosition() const;
    Change_t GetSize() const;
    Change_t GetAlpha() const;

private:
    ObjectHandle_t m_eTargetObject;
    bool m_bChangePosition;
    float m_vTargetX;
    float m_vTargetY;
    bool m_bAnimatePosition;
    unsigned int m_uiPositionDuration;
    CGUIEasing::EasingType_t m_ePositionEasing;
    bool m_bChangeSize;
    float m_vTargetWidth;
    float m_vTargetHeight;
    bool m_bAnimateSize;
    unsigned int m_uiSizeDuration;
    CGUIEasing::EasingType_t m_eSizeEasing;
    bool m_bChangeAlpha;
    unsigned char m_ubTargetAlpha;
    bool m_bAnimateAlpha;
    unsigned int m_uiAlphaDuration;
    CGUIEasing::EasingType_t m_eAlphaEasing;
};

#endif // GUI_SET_OBJECT_VISUALS_CMD_H
