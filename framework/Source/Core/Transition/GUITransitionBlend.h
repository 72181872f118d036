#ifndef GUI_TRANSITION_BLEND_H
#define GUI_TRANSITION_BLEND_H

#include "GUIRect.h"
#include "GUITransitionBase.h"

/// Cross-fade, fade out and in, shrink and zoom.
///
/// The fades change the alpha of the source and the destination: with
/// snapshots (the default) the alpha of their bitmap planes, in the simple
/// modes their own alpha. Shrink and zoom resize the source about its centre
/// (to nothing, or to twice its size) while the destination grows from its
/// centre; both are drawn from snapshots, the destination fully opaque, and
/// are put back to their rectangles at the end.
class CGUITransitionBlend : public CGUITransitionBase
{
public:
    enum BlendMode_t
    {
        BLEND_ONLY = 0,
        BLEND_FADE = 1,
        BLEND_AND_SHRINK = 2,
        BLEND_AND_ZOOM = 3,
        BLEND_ONLY_SIMPLE = 4,
        BLEND_FADE_SIMPLE = 5
    };

    CGUITransitionBlend(const unsigned int& uiTransitionTime, const BlendMode_t& eMode,
                        const CGUIEasing::EasingType_t& eEasingType, const bool& bAutoDelete);
    virtual ~CGUITransitionBlend();

    virtual void InitTransition();
    virtual void EndTransition();
    virtual void UpdateTransition(float vProgress);

    BlendMode_t GetMode() const { return m_eMode; }
    CGUIEasing::EasingType_t GetEasing() const { return m_eEasingType; }
    bool UsesSnapshots() const { return m_bUseSnapShots; }

private:
    bool IsResizing() const { return m_eMode == BLEND_AND_SHRINK || m_eMode == BLEND_AND_ZOOM; }
    /// vAlpha, clamped to 0 to 255 and truncated, as the object's plane alpha
    /// (snapshots) or its own alpha.
    void ApplyAlpha(CGUIObject* pkObject, float vAlpha) const;

    BlendMode_t m_eMode;
    CGUIEasing::EasingType_t m_eEasingType;
    bool m_bUseSnapShots;
    CGUIRect m_srcRect;
    CGUIRect m_destRect;
};

#endif // GUI_TRANSITION_BLEND_H
