#ifndef GUI_EXPANDING_COMPOSITE_H
#define GUI_EXPANDING_COMPOSITE_H

#include "GUIBehaviourDecorator.h"
#include "GUICompositeObject.h"
#include "GUIEasing.h"
#include "GUIStreamingTypes.h"
#include "SafeGUIObjectPtr.h"
#include "Zov_String.h"

class CGUICheckBox;
class CGUIRepositionCompositeObject;
class CGUIExpandingCompositeBehaviour;

/// A collapsible section: a headline check box across the top (child 0,
/// selected while the section is expanded) and below it a body (child 1, a
/// reposition composite) that stacks the objects added to the section.
/// Clicking the headline folds the section to the headline's height or
/// unfolds it, at once or as a linear height animation stepped every 25 ms;
/// after each change of height the parent's layouter lays out again, so that
/// stacked sections push their neighbours.
///
/// Button and body are children (owned as such); the expand behaviour is
/// owned by the button and is no part of a stream (written, it is the empty
/// behaviour block), so the section still folds after it was written.
class CGUIExpandingComposite : public CGUICompositeObject
{
public:
    static constexpr unsigned int GUIEXPANDINGCOMPOSITE_CLASS_VERSION = 2;
    static constexpr unsigned int GUIEXPANDINGCOMPOSITE_CLASS_MIN_VERSION = 1;
    static constexpr const char* XMLTAG_EXPANDINGCOMPOSITE = "GUIExpandingComposite";
    static constexpr const char* XMLTAG_EXPANDBUTTON = "ExpandButton";
    static constexpr const char* XMLTAG_CONTAINER = "Container";
    /// Period of the height animation in ms.
    static constexpr unsigned int ANIMATION_PERIOD = 25;
    /// The headline button is never lower than this.
    static constexpr float MIN_HEADLINE_HEIGHT = 16.0f;

    /// Headline "Headline", no font, no images, not animated, 500 ms each
    /// way, expanded.
    CGUIExpandingComposite();
    CGUIExpandingComposite(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                           const float& vHeight, const Zov_String& kHeadline, const ObjectHandle_t& eID);
    CGUIExpandingComposite(CGUICompositeObject* pkParent, const CGUIRect& kRect, const Zov_String& kHeadline,
                           const ObjectHandle_t& eID);
    virtual ~CGUIExpandingComposite();

    /// The behaviour goes with the old button; the children read are bound
    /// again as button and body (made anew when the stream did not bring
    /// exactly two).
    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;
    /// Equal values are ignored; otherwise button and body follow.
    virtual void SetWidth(const float& vWidth) override;
    virtual void SetHeight(const float& vHeight) override;
    /// Into the body once the section has its button and body; until then
    /// (while building or streaming) into the section itself.
    virtual bool AddObject(CGUIObject* pkObject) override;
    /// One step of the height animation.
    virtual void DoAnimate(const float& vTimes) override;

    /// Folds an expanded section and unfolds a folded one.
    void Expand();
    bool IsExpanded() const { return m_bExpanded; }
    /// Restacks the body and fits the section's height to the state.
    void AdjustContainer();

    /// The headline's text; its height is not measured again.
    void SetHeadline(const Zov_String& kHeadline);
    Zov_String GetHeadline() const { return m_kHeadline; }
    /// The headline's font; the headline height is measured again.
    void SetFontID(const FontResource_t& eFontID);
    FontResource_t GetFontID() const { return m_eFontID; }
    /// The button's image for all five states while folded and while expanded.
    void SetImages(const ImageResource_t& eImageCollapsed, const ImageResource_t& eImageExpanded);
    void GetImages(ImageResource_t& eImageCollapsed, ImageResource_t& eImageExpanded) const;
    void SetAnimated(const bool& bAnimated) { m_bAnimated = bAnimated; }
    bool GetAnimated() const { return m_bAnimated; }
    void SetAnimationDuration(const unsigned int& uiDurationCollapse, const unsigned int& uiDurationExpand);
    void GetAnimationDuration(unsigned int& uiDurationCollapse, unsigned int& uiDurationExpand) const;
    CGUICheckBox* GetExpandButton() const;
    CGUIRepositionCompositeObject* GetContainer() const;

private:
    CGUIExpandingComposite(const CGUIExpandingComposite&);
    CGUIExpandingComposite& operator=(const CGUIExpandingComposite&);

    void Init();
    void UpdateElements();
    float HeadlineHeight() const;
    /// The expand behaviour while the button still holds it, else null.
    CGUIExpandingCompositeBehaviour* HeldBehaviour() const;
    /// The parent lays out again after a change of height.
    void NotifyParentOfHeight();
    void StopAnimation() override;

    Zov_String m_kHeadline;
    FontResource_t m_eFontID;
    ImageResource_t m_eImageCollapsed;
    ImageResource_t m_eImageExpanded;
    bool m_bAnimated;
    unsigned int m_uiDurationCollapse;
    unsigned int m_uiDurationExpand;
    /// Safe pointers: the application may delete either child.
    CSafeGUIObjectPtr m_pkExpandButton;
    CSafeGUIObjectPtr m_pkContainer;
    CGUIExpandingCompositeBehaviour* m_pkExpandBehaviour;
    bool m_bExpanded;
    CGUIEasing m_kEasing;
    float m_vElapsedTime;
    float m_vCurrentDuration;
    float m_vEaseHeightStart;
    float m_vEaseHeightEnd;
    float m_vHeadlineHeight;
    /// The state the running animation ends in.
    bool m_bExpandTarget;
};

/// The behaviour a section puts on its headline button: a click folds or
/// unfolds the section that is the button's parent, and ends there (true),
/// so the button does not toggle itself; the section selects it.
class CGUIExpandingCompositeBehaviour : public CGUIBehaviourDecorator
{
public:
    CGUIExpandingCompositeBehaviour();
    virtual ~CGUIExpandingCompositeBehaviour();

    virtual bool DoClick(const float& vAbsX, const float& vAbsY) override;

private:
    CGUIExpandingCompositeBehaviour(const CGUIExpandingCompositeBehaviour&);
    CGUIExpandingCompositeBehaviour& operator=(const CGUIExpandingCompositeBehaviour&);
};

#endif // GUI_EXPANDING_COMPOSITE_H
