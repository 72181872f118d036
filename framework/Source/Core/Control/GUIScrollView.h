#ifndef GUI_SCROLL_VIEW_H
#define GUI_SCROLL_VIEW_H

#include "GUICompositeObject.h"

class CGUIScrollBar;

/// A composite that shows a larger content through a window.
///
/// Children, in this order: 0 the clipper (a composite as large as the
/// visible area, which clips what its children draw), 1 the horizontal and
/// 2 the vertical scroll bar. The clipper's child 0 is the container that
/// holds the content; everything added to the view once these three exist
/// goes into the container. Each bar moves the container by the opposite of
/// its value's changes. The view sizes clipper and container, shows or
/// hides the bars by their policies, keeps the focused descendant in view
/// (at once, or approaching it by 1/inertia of the distance every 25 ms),
/// and scrolls on wheel events.
///
/// Ownership: clipper, container and bars are ordinary children (deleted
/// with the view); the view keeps plain pointers, cleared when they leave.
/// GUI thread only.
class CGUIScrollView : public CGUICompositeObject
{
public:
    static constexpr unsigned int GUISCROLLVIEW_CLASS_VERSION = 3;
    static constexpr unsigned int GUISCROLLVIEW_CLASS_MIN_VERSION = 2;
    static constexpr const char* XMLTAG_SCROLLVIEW = "GUIScrollView";
    static constexpr const char* XMLTAG_CLIPPER = "GUIClippingContainer";
    static constexpr const char* XMLTAG_CONTAINER = "GUIScrolledContainer";
    static constexpr const char* XMLTAG_HORIZONTALBAR = "GUIHorizontalScrollBar";
    static constexpr const char* XMLTAG_VERTICALBAR = "GUIVerticalScrollBar";
    static constexpr const char* XMLTAG_VERTICALPOLICY = "VerticalScrollbarPolicy";
    static constexpr const char* XMLTAG_HORIZONTALPOLICY = "HorizontalScrollbarPolicy";
    static constexpr const char* XMLTAG_SCROLLINGINERTIA = "ScrollingInertia";
    static constexpr const char* XMLTAG_VIEWPORTXBORDER = "ViewportXBorder";
    static constexpr const char* XMLTAG_VIEWPORTYBORDER = "ViewportYBorder";
    /// Width of the vertical and height of the horizontal bar built in code.
    static constexpr float SCROLLBAR_SIZE = 20.0f;
    /// Interval of the animated approach in ms.
    static constexpr unsigned int SCROLLING_INTERVAL = 25;
    /// Passes of the bar-visibility loop: two bars settle in fewer.
    static constexpr unsigned int MAX_ADJUST_PASSES = 4;

    /// When a bar is shown; one byte.
    enum ScrollBarPolicy : unsigned char
    {
        AUTOMATIC = 0,      ///< shown when the content does not fit
        ALWAYS_VISIBLE = 1,
        NEVER_VISIBLE = 2
    };

    /// For factories: no children (they come with the stream), both
    /// policies ALWAYS_VISIBLE.
    CGUIScrollView();
    /// A view with clipper, container and both bars (20 pixels thick, at the
    /// right and the bottom), both policies AUTOMATIC.
    CGUIScrollView(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                   const float& vHeight, const ObjectHandle_t& eID);
    CGUIScrollView(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID);
    /// The object part, a clipper, container and bars of its own, and the
    /// settings; not the content.
    CGUIScrollView(const CGUIScrollView& rkOther);
    /// Copies the settings (through the setters); not the content.
    CGUIScrollView& operator=(const CGUIScrollView& rkOther);
    virtual ~CGUIScrollView();

    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;
    /// Brings the focused descendant into view.
    virtual void GetFocus() override;
    /// The vertical bar (with the modifier the horizontal one) moves by its
    /// scroll speed: back for a negative delta, forward otherwise. True.
    virtual bool DoScroll(const float& vAbsX, const float& vAbsY, const float& vDelta,
                          const bool& bModifierActive) override;
    virtual void SetWidth(const float& vWidth) override;
    virtual void SetHeight(const float& vHeight) override;
    /// Into the container once clipper and bars exist; before that into the
    /// view, where a composite fills the first empty part it fits.
    virtual bool AddObject(CGUIObject* pkObject) override;
    /// Clipper, bars and other direct children leave the view; content
    /// leaves the container.
    virtual void RemoveObject(CGUIObject* pkObject) override;

    /// Take effect at the next AdjustScrollBars.
    virtual void SetVerticalScrollbarPolicy(ScrollBarPolicy ePolicy);
    virtual void SetHorizontalScrollbarPolicy(ScrollBarPolicy ePolicy);
    ScrollBarPolicy GetVerticalScrollbarPolicy() const { return m_eVerticalScrollBarPolicy; }
    ScrollBarPolicy GetHorizontalScrollbarPolicy() const { return m_eHorizontalScrollBarPolicy; }
    /// Places the bars, sizes clipper and container, shows or hides the bars
    /// by their policies, recomputes their ranges and scrolls the focused
    /// descendant into view.
    virtual void AdjustScrollBars();
    virtual void ScrollToFocussedObject();
    /// Scrolls until the object lies inside the clipper less the borders:
    /// at once with an inertia up to 1, else animated.
    virtual void ScrollToObject(CGUIObject* pkObject);
    /// Values below 1 are refused with a warning.
    virtual void SetScrollingInertia(float vInertia);
    float GetScrollingInertia() const { return m_vScrollingInertia; }
    /// Margins kept free inside the clipper; negative values are refused
    /// with a warning, each border on its own.
    virtual void SetScrollingViewport(float vX, float vY);
    float GetViewportXBorder() const { return m_vViewportXBorder; }
    float GetViewportYBorder() const { return m_vViewportYBorder; }
    /// One step of the animated approach to the focused descendant.
    virtual void DoAnimate(const float& vTimes) override;
    /// The clipper's child 0 when it is a composite, else null.
    virtual CGUICompositeObject* GetContainer() const;
    virtual CGUICompositeObject* GetClipper() const { return m_pkClipper; }
    CGUIScrollBar* GetHorizontalScrollbar() const { return m_pkHorScrollBar; }
    CGUIScrollBar* GetVerticalScrollbar() const { return m_pkVerScrollBar; }
    /// Notes both bars' values (-1 for a missing bar).
    virtual void SaveScrollPosition();
    /// Gives each bar its noted value (the bar's range decides what stays).
    virtual void RestoreScrollPosition();
    /// On change: stores the side and re-runs AdjustScrollBars.
    virtual void SetVerticalScrollBarAtRight(bool bIsAtRight);
    virtual void SetHorizontalScrollBarAtBottom(bool bIsAtBottom);
    /// False when that bar does not exist.
    virtual bool IsVerticalScrollBarAtRight() const;
    virtual bool IsHorizontalScrollBarAtBottom() const;
    /// Registers with the timer (every 25 ms) unless already registered.
    virtual void StartScrollingAnimation();
    virtual void StopScrollingAnimation();

    /// A distance or duration in whole units, truncated towards zero and
    /// saturated to int (NaN as 0): values from files and from long flicks
    /// must not make the conversion undefined.
    static int TruncateToInt(double dValue);

    void SetAutoAdjustScrollViewLayout(bool bAutoAdjust) { m_bAutoAdjustScrollViewLayout = bAutoAdjust; }
    bool GetAutoAdjustScrollViewLayout() const { return m_bAutoAdjustScrollViewLayout; }
    void SetAutoAdjustContainerSize(bool bAutoAdjust) { m_bAutoAdjustContainerSize = bAutoAdjust; }
    bool GetAutoAdjustContainerSize() const { return m_bAutoAdjustContainerSize; }

protected:
    /// The clipper fills the view less the visible bars.
    virtual void AdjustClipperSize();
    /// The container covers the clipper and every visible child it holds.
    virtual void AdjustContainerSize();

    CGUICompositeObject* m_pkClipper;
    CGUIScrollBar* m_pkHorScrollBar;
    CGUIScrollBar* m_pkVerScrollBar;
    ScrollBarPolicy m_eVerticalScrollBarPolicy;
    ScrollBarPolicy m_eHorizontalScrollBarPolicy;
    float m_vScrollingInertia;
    float m_vViewportXBorder;
    float m_vViewportYBorder;
    int m_iHorScrollPos;
    int m_iVerScrollPos;
    bool m_bIsVerticalScrollBarAtRight;
    bool m_bIsHorizontalScrollBarAtBottom;
    bool m_bAutoAdjustScrollViewLayout;
    bool m_bAutoAdjustContainerSize;

private:
    /// Clipper, container and bars of the code-built view.
    void Init();
    /// The XML tags and click-through flags of the parts found.
    void TagParts();
    /// Applies the bar's policy; true when its visibility changed.
    bool ApplyPolicy(CGUIScrollBar* pkBar, ScrollBarPolicy ePolicy, const CGUIObject* pkScrolled, bool bVertical);
    /// Places the bars along the edges left free by the other bar.
    void LayOutBars();
    /// True while the stream's children are added: the parts are found
    /// afterwards.
    bool m_bReading;
};

#endif // GUI_SCROLL_VIEW_H
