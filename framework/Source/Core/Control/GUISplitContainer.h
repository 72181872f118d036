#ifndef GUI_SPLIT_CONTAINER_H
#define GUI_SPLIT_CONTAINER_H

#include "GUIColorPropertyObserver.h"
#include "GUICommonEnums.h"
#include "GUICompositeObject.h"
#include "GUIStandardIDs.h"
#include "GUIStreamingTypes.h"

/// Divides its area into two panes (its first two children) on both sides
/// of a splitter bar. Dragging the bar moves the border between the panes,
/// a double click puts it back near the middle; the bar is highlighted
/// while the pointer is over it or drags it, and is drawn over the children
/// as a stretched image or a filled rectangle.
///
/// At most two children. Colours: INDEX_COLOR (bar), INDEX_COLORHIGHLIGHTED
/// (highlighted bar), fixed or bound to global colour properties. Each bar
/// image other than DUMMY_IMAGE holds one request. None of the setters
/// invalidates.
class CGUISplitContainer : public CGUICompositeObject, public CGUIColorPropertyObserver
{
public:
    static constexpr unsigned int GUISPLITCONTAINER_CLASS_VERSION = 2;
    static constexpr unsigned int GUISPLITCONTAINER_CLASS_MIN_VERSION = 0;
    static constexpr unsigned int INDEX_COLOR = 0;
    static constexpr unsigned int INDEX_COLORHIGHLIGHTED = 1;
    static constexpr const char* XMLTAG_SPLITCONTAINER = "GUISplitContainer";

    /// Horizontal, position 0, bar size 5, black bar, no images.
    CGUISplitContainer();
    /// The same at the rectangle, the bar in the middle of the height.
    CGUISplitContainer(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                       const float& vHeight, const ObjectHandle_t& eID);
    CGUISplitContainer(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID);
    /// Frees both images.
    virtual ~CGUISplitContainer();

    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;
    virtual bool DoDoubleClick(const float& vAbsX, const float& vAbsY) override;
    virtual bool DoButtonDown(const float& vAbsX, const float& vAbsY) override;
    virtual bool DoButtonUp(const float& vAbsX, const float& vAbsY) override;
    virtual bool DoDrag(const float& vDeltaX, const float& vDeltaY, const float& vAbsX, const float& vAbsY) override;
    virtual bool DoDragEnd(const float& vAbsX, const float& vAbsY) override;
    virtual bool DoMouseEnter(const float& vAbsX, const float& vAbsY) override;
    virtual bool DoMouseLeave(const float& vAbsX, const float& vAbsY) override;
    virtual bool DoMouseMove(const float& vAbsX, const float& vAbsY) override;
    /// Values equal to the current one or not above 20 are ignored; a change
    /// along the split axis scales the bar position with it.
    virtual void SetWidth(const float& vWidth) override;
    virtual void SetHeight(const float& vHeight) override;
    /// Refused (false) once there are two children; the new child fills the
    /// empty pane (pane 1 first).
    virtual bool AddObject(CGUIObject* pkObject) override;
    /// Index 0 makes the object pane 1 (an existing child becomes pane 2),
    /// index 1 makes it pane 2 of a container with one child; every other
    /// case adds nothing and returns false.
    virtual bool AddObject(CGUIObject* pkObject, const unsigned int& uiIndex);
    /// A removed pane 1 is followed by pane 2.
    virtual void RemoveObject(CGUIObject* pkObject) override;
    /// Draws the bar; always true.
    virtual bool DoPostDraw() override;

    /// Clamps the position into half the bar size from both ends (the upper
    /// clamp wins for a container thinner than the bar), then lays out.
    void SetHandlePosition(const float& vPosition);
    /// (extent - bar size) / 2, unclamped, then lays out.
    void CenterSplitterHandle();
    void SetHandleSize(const float& vSize);
    void SetHandleOrientation(const CGUICommonEnums::Orientation_t& eOrientation);
    void SetHandleImage(const ImageResource_t& eImage, const ImageResource_t& eImageHighlighted);
    void SetHandleColor(const unsigned int& uiColor, const unsigned int& uiColorHighlighted);
    void SetHandleColor(const GlobalProperty_t& eColor, const GlobalProperty_t& eColorHighlighted);
    void GetHandleColor(unsigned int& uiColor, unsigned int& uiColorHighlighted) const;
    void SetHandleEnlarge(const unsigned int& uiHandleEnlarge) { m_uiSplitterEnlarge = uiHandleEnlarge; }
    float GetHandleSize() const { return m_vSplitterSize; }
    CGUICommonEnums::Orientation_t GetHandleOrientation() const { return m_eSplitterOrientation; }
    float GetHandlePosition() const { return m_vSplitterPosition; }
    void GetHandleImage(ImageResource_t& eImage, ImageResource_t& eImageHighlighted) const;
    unsigned int GetHandleEnlarge() const { return m_uiSplitterEnlarge; }

    /// Whether the absolute point lies on the bar, widened by the enlarge
    /// value on both sides along the split axis; false before the first layout.
    bool IsInsideSplitter(const float& vAbsX, const float& vAbsY) const;

    CGUIObject* GetFirstPane() const { return m_pkContainer1; }
    CGUIObject* GetSecondPane() const { return m_pkContainer2; }
    /// The bar relative to the container (invalid before the first layout).
    const CGUIRect& GetSplitterRect() const { return m_kSplitterRect; }
    bool IsHandleHighlighted() const { return m_bInsideHandle; }

private:
    void Init();
    void DeInit();
    void SetHandlePosition(const float& vAbsX, const float& vAbsY);
    /// Places the panes and the bar from the position, then invalidates the children.
    void AdjustContainers();
    /// The container's extent along the split axis.
    float SplitExtent() const;
    void InvalidateAll() { InvalidateArea(); }

    CGUICommonEnums::Orientation_t m_eSplitterOrientation;
    float m_vSplitterPosition;
    float m_vSplitterSize;
    ImageResource_t m_eSplitterImage;
    ImageResource_t m_eSplitterImageH;
    unsigned int m_uiSplitterEnlarge;
    CGUIObject* m_pkContainer1;
    CGUIObject* m_pkContainer2;
    CGUIRect m_kSplitterRect;
    bool m_bInsideHandle;
    bool m_bDragging;
};

#endif // GUI_SPLIT_CONTAINER_H
