#ifndef GUI_SCROLL_BAR_H
#define GUI_SCROLL_BAR_H

#include "GUICommonEnums.h"
#include "GUICompositeObject.h"
#include "GUIObserver.h"
#include "GUIRange.h"
#include "SafeGUIObjectPtr.h"

class CGUIButton;
class CGUISlider;

/// A slider between two arrow buttons that scrolls one object: the bar
/// observes its slider and moves the scrolled object by the opposite of
/// every value change, along the slider's orientation. The arrows step the
/// slider by the scroll speed, once per click and every scroll interval
/// while held.
///
/// Ownership: slider and buttons are children 0 to 2 (owned through the
/// child list); the bar keeps plain pointers to them, cleared when a child
/// leaves. The scrolled object is not owned; the bar holds a pointer that
/// reads null once the object is destroyed, and its ID, by which it finds
/// the object again (first in the bar's own dialog). GUI thread only.
class CGUIScrollBar : public CGUICompositeObject, public CGUIObserver
{
public:
    static constexpr unsigned int GUISCROLLBAR_CLASS_VERSION = 4;
    static constexpr unsigned int GUISCROLLBAR_CLASS_MIN_VERSION = 1;
    static constexpr const char* XMLTAG_SCROLLBAR = "GUIScrollBar";
    static constexpr const char* XMLTAG_SCROLLINTERVAL = "ScrollInterval";
    static constexpr const char* XMLTAG_SCROLLEDOBJECT = "ScrolledObject";
    static constexpr const char* XMLTAG_ANIMATIONSCROLLSPEED = "AnimationScrollSpeed";
    static constexpr const char* XMLTAG_OLDVALUE = "OldValue";
    /// The size of the arrow buttons of the default look.
    static constexpr float BUTTON_SIZE = 20.0f;

    /// For factories: no children (they come with the stream).
    CGUIScrollBar();
    /// A bar of the default look along the parent's width (horizontal) or
    /// height (vertical): range 0 ... uiStepSize, the maximum always a valid
    /// value, track distance 0, the slider between the arrows.
    CGUIScrollBar(CGUICompositeObject* pkParent, CGUIObject* pkScrolledObject, const unsigned int& uiStepSize,
                  const CGUIRange::Base_t& eBase, const CGUICommonEnums::Orientation_t& eStyle,
                  const ObjectHandle_t& eID);
    /// Copies the object part, the scroll interval, stretching and the
    /// scrolled object, and copies of the slider and the arrow buttons.
    CGUIScrollBar(const CGUIScrollBar& rkOther);
    CGUIScrollBar& operator=(const CGUIScrollBar&) = delete;

    virtual ~CGUIScrollBar();

    /// Starts with no children and no scrolled object; finds slider and
    /// buttons among the children read (warnings for missing ones) and
    /// sizes the slider and its knob.
    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;
    /// A press on an arrow starts the repeat (true).
    virtual bool DoButtonDown(const float& vAbsX, const float& vAbsY) override;
    /// Any release ends the repeat; false, so that the release travels on.
    virtual bool DoButtonUp(const float& vAbsX, const float& vAbsY) override;
    /// A click on an arrow steps once and ends the repeat (true).
    virtual bool DoClick(const float& vAbsX, const float& vAbsY) override;
    /// The end of a drag of an arrow ends the repeat; false.
    virtual bool DoDragEnd(const float& vAbsX, const float& vAbsY) override;
    /// With a slider the slider takes the value (and the scrolled object
    /// follows); without, the bar's value observers hear of it. True.
    virtual bool SetValue(const CGUIValue& rkValue) override;
    using CGUIObject::SetValue;
    /// A child that leaves is forgotten.
    virtual void RemoveObject(CGUIObject* pkObject) override;

    /// The slider's value changed: the scrolled object moves by the opposite.
    using CGUIObserver::OnNotification;
    virtual void OnNotification(const CGUIValue& kObservedValue, const CGUIObject* pkUpdatedObject, unsigned int uiX,
                                unsigned int uiY) override;
    /// One step of the arrow repeat; the repeat ends once the arrow is no
    /// longer pressed.
    virtual void DoAnimate(const float& vTimes) override;

    /// Stores the object and, when not null, its ID.
    void SetScrolledObject(CGUIObject* pkObject);
    CGUIObject* GetScrolledObject() const { return m_pkScrolledObject.get(); }
    ObjectHandle_t GetScrolledObjectID() const { return m_eScrolledObject; }
    CGUISlider* GetSlider() const { return m_pkSlider; }
    CGUIButton* GetUpLeftButton() const { return m_pkUpLeftButton; }
    CGUIButton* GetDownRightButton() const { return m_pkDownRightButton; }

    /// The slider's range; without a slider an error is logged and
    /// CGUIException thrown.
    const CGUIRange& GetRange() const;
    /// The slider's animation speed: the step of an arrow (0 without slider).
    unsigned int GetScrollSpeed() const;
    void SetScrollSpeed(const unsigned int& uiSpeed);
    unsigned int GetScrollInterval() const { return m_uiScrollInterval; }
    void SetScrollInterval(const unsigned int& uiInterval) { m_uiScrollInterval = uiInterval; }

    /// Both arrow buttons invisible (or visible again).
    void HideButtons(const bool& bHide);
    /// Places the slider between the visible arrows (over the whole bar when
    /// an arrow is hidden).
    void AdaptSliderSize();
    /// Knob length L x L / (span + L) for a slider of length L.
    void AdaptKnobSize();
    /// The range follows the scrolled object's extent beyond the clipper:
    /// 0 ... extent - clipper + position (0 ... 0 when that is not positive),
    /// the value kept as far as the range allows.
    void RecalculateScrollingRange(float vClipperSize);

protected:
    /// The defaults of the members and the XML tag.
    void Init();
    /// Slider and arrow buttons of the default look.
    void CreateChildObjects(const unsigned int& uiStepSize, const CGUIRange::Base_t& eBase,
                            const CGUICommonEnums::Orientation_t& eStyle);

    unsigned int m_uiScrollInterval;
    bool m_bScrollDownRight;
    int m_iOldValue;
    CSafeGUIObjectPtr m_pkScrolledObject;
    CGUISlider* m_pkSlider;
    CGUIButton* m_pkUpLeftButton;
    CGUIButton* m_pkDownRightButton;
    ObjectHandle_t m_eScrolledObject;
    bool m_bAutoStretch;

private:
    /// Anchors each child along the orientation.
    void AnchorChildren(const CGUICommonEnums::Orientation_t& eStyle);
    /// The scrolled object, found by its ID when only the ID is known.
    CGUIObject* ResolveScrolledObject();
    /// The arrow of the running repeat is still the pressed object.
    bool IsRepeatArrowPressed() const;
    void StopRepeat();
    /// The slider set to the old value plus or minus the scroll speed.
    void StepSlider(bool bDownRight);
};

#endif // GUI_SCROLL_BAR_H
