#ifndef GUI_SCROLLING_TEXT_H
#define GUI_SCROLLING_TEXT_H

#include "GUIAnimatable.h"
#include "GUIText.h"

/// A text that moves its content through its area like a ticker:
/// horizontally (one long line) or vertically (a block of lines moving up),
/// one step per timer interval.
///
/// While it scrolls, the area the containing control gave the text becomes
/// a window: the text itself is widened (heightened) to the whole text and
/// moved step by step, drawing is clipped to the window, and the geometry
/// operations report the window, so that controls and layouters keep seeing
/// the ordinary text area. A scrolling condition decides when it scrolls:
/// always, while the containing object has the focus, when the text does
/// not fit (always or while focussed), or only when told to. The condition
/// is looked at when the text is drawn (and after each step in the focus
/// modes): a text that is not drawn does not start, one that scrolls keeps
/// stepping while not drawn.
///
/// "Scrolling" means registered with the framework timer. Destroying the
/// text removes the registration; copies are never registered. A scrolling
/// text is never turned (rotation RO_0). GUI thread only.
class CGUIScrollingText : public CGUIText, public CGUIAnimatable
{
public:
    enum ScrollingCondition_t : unsigned char
    {
        SCROLL_ALWAYS = 0,
        SCROLL_FOCUSED = 1,
        SCROLL_CUT_TEXT_ALWAYS = 2,
        SCROLL_CUT_TEXT_FOCUSED = 3,
        SCROLL_MANUALLY = 4
    };

    static constexpr unsigned int SCROLLINGTEXT_CLASS_VERSION = 2;
    static constexpr unsigned int DEFAULT_ANIMATION_INTERVAL = 30;
    static constexpr const char* XMLTAG_SCROLLINGTEXT = "GUIScrollingText";
    static constexpr const char* XMLTAG_SCROLLINGCONDITION = "ScrollingCondition";
    static constexpr const char* XMLTAG_SCROLLVERTICAL = "ScrollVertical";
    static constexpr const char* XMLTAG_ANIMATIONINTERVAL = "AnimationInterval";
    static constexpr const char* XMLTAG_ANIMATIONSTEPSIZE = "AnimationStepSize";

    /// An empty single-line text without containing object.
    CGUIScrollingText();
    CGUIScrollingText(const CGUIObject* pkContainingObject, const TextResource_t& eTextID, const float& vRelXPos,
                      const float& vRelYPos, const bool& bSingleLine);
    CGUIScrollingText(const CGUIObject* pkContainingObject, const Zov_String& kText, const float& vRelXPos,
                      const float& vRelYPos, const bool& bSingleLine);
    CGUIScrollingText(const CGUIObject* pkContainingObject, const Zov_String* pkText, const float& vRelXPos,
                      const float& vRelYPos, const bool& bSingleLine);
    /// A scrolling copy of a plain text, condition SCROLL_MANUALLY.
    explicit CGUIScrollingText(const CGUIText& rkText);
    /// A resting copy (with the source's window as its area, when the source
    /// scrolls) and its settings; not registered with the timer.
    CGUIScrollingText(const CGUIScrollingText& rkOther);
    /// Stops scrolling, then takes over the source as the copy does.
    CGUIScrollingText& operator=(const CGUIScrollingText& rkOther);
    virtual ~CGUIScrollingText();

    // --- geometry: the window while scrolling ------------------------------------------
    virtual float GetTextHeight() const override;
    virtual float GetTextWidth() const override;
    virtual void SetTextWidth(const float& vWidth) override;
    virtual void SetTextHeight(const float& vHeight) override;
    virtual void SetRelXPos(const float& vRelXPos) override;
    virtual float GetRelXPos() const override;
    virtual void SetRelYPos(const float& vRelYPos) override;
    virtual float GetRelYPos() const override;

    virtual CGUIScrollingText* Clone() const override;
    /// Stops scrolling first; the text rests until its next draw.
    virtual void ReadFromStream() override;
    /// Stops scrolling first, so that the window is written; the text
    /// rests until its next draw.
    virtual void WriteToStream(bool bWriteClassID) override;
    /// One step, whatever vTimes says.
    virtual void DoAnimate(const float& vTimes) override;

    /// Nothing for the current condition; otherwise the condition is
    /// checked at once.
    void SetAnimationMode(ScrollingCondition_t eScrollingCondition);
    ScrollingCondition_t GetAnimationMode() const { return m_eScrollingCondition; }
    /// A text that scrolls restarts in the new direction.
    void SetScrollVertical(bool bScrollVertical);
    bool GetScrollVertical() const { return m_bScrollVertical; }
    /// Milliseconds per step; a text that scrolls goes on at the new pace.
    /// 0 stops it: such a text cannot scroll.
    void SetAnimationInterval(unsigned int uiAnimationInterval);
    unsigned int GetAnimationInterval() const { return m_uiAnimationInterval; }
    /// Pixels per step: positive moves left (up), negative right (down).
    void SetAnimationStepSize(int iAnimationStepSize);
    int GetAnimationStepSize() const { return m_iAnimationStepSize; }
    /// Starts or stops scrolling now, whatever the condition (the means of
    /// SCROLL_MANUALLY; under the other conditions the next check decides).
    void SetAnimationActive(bool bAnimationActive);
    /// Whether the text scrolls.
    bool GetAnimationActive() const { return IsAnimating(); }

    /// Puts the text back at the start of its window: a text that scrolls
    /// starts its pass again, a resting one is where it rests already.
    void ResetTextPosition();
    /// Looks at the condition and starts or stops scrolling.
    void CheckScrollingCondition();
    /// Computes whether the text does not fit its window.
    void UpdateIsTextCut();
    bool IsScrollingTextCut() const { return m_bIsTextCut; }
    /// Draws the text and gives the clip rectangle back as it was.
    virtual void PrintText() override;

protected:
    /// The text's own preparation, the condition check, and the window as
    /// part of the clip rectangle while scrolling.
    virtual void PreparePrint() override;
    /// Marks the cut state as to be checked again when the layout is stale.
    virtual void AdaptText() override;

private:
    void Init();
    void CopySettings(const CGUIScrollingText& rkOther);
    void SetAnimationActiveInternal(bool bAnimationActive);
    /// Gives the text its window's size and position back.
    void RestoreWindowGeometry();
    bool IsScrollingHorizontally() const { return m_bWindowKept && !m_bScrollVertical; }
    bool IsScrollingVertically() const { return m_bWindowKept && m_bScrollVertical; }

    float m_vNonAnimatedTextSize = 0.0f;
    float m_vNonAnimatedTextPos = 0.0f;
    ScrollingCondition_t m_eScrollingCondition = SCROLL_MANUALLY;
    bool m_bScrollVertical = false;
    unsigned int m_uiAnimationInterval = DEFAULT_ANIMATION_INTERVAL;
    int m_iAnimationStepSize = 1;
    bool m_bIsTextCut = false;
    bool m_bTextAttributesUpdated = false;
    /// Whether the window's size and position are kept while the text
    /// itself has the whole text's extent (a window may be 0 wide): set
    /// exactly while the text scrolls.
    bool m_bWindowKept = false;
};

#endif // GUI_SCROLLING_TEXT_H
