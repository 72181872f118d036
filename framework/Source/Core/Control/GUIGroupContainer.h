#ifndef GUI_GROUP_CONTAINER_H
#define GUI_GROUP_CONTAINER_H

#include "GUICompositeObject.h"
#include "GUIStreamingTypes.h"
#include "GUIText.h"

/// A composite drawn as a titled frame: one-pixel lines inset by a margin,
/// the top edge interrupted by a label. With auto size it grows (never
/// shrinks) to take in every child added, keeping a padding inside the frame.
///
/// The label is owned (not a child) and lays itself out in the container.
class CGUIGroupContainer : public CGUICompositeObject
{
public:
    static constexpr unsigned int GUIGROUPCONTAINER_CLASS_VERSION = 1;
    static constexpr unsigned int GUIGROUPCONTAINER_CLASS_MIN_VERSION = 0;
    static constexpr const char* XMLTAG_GROUPCONTAINER = "GUIGroupContainer";

    /// Margins 0, padding 5, black frame, an empty label at 0, 0, no auto size.
    CGUIGroupContainer();
    CGUIGroupContainer(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                       const float& vHeight, const ObjectHandle_t& eID);
    virtual ~CGUIGroupContainer();

    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;
    virtual bool DoDraw() override;
    /// With auto size an accepted child that reaches past the frame's padding
    /// widens (and the label follows) or heightens the container.
    virtual bool AddObject(CGUIObject* pkObject) override;

    CGUIText* GetLabel() const { return m_pkLabel; }
    /// The label's text (a new label when there is none).
    void SetLabel(const Zov_String& kText);
    void SetLabel(const TextResource_t& eTextID);
    /// Installs a new label (owned from now on; null for none); the old one
    /// is deleted.
    void SetText(CGUIText* pkLabel);

    // The setters store the value and invalidate the container.
    void SetFrameMarginX(const float& vMargin);
    float GetFrameMarginX() const { return m_vFrameMarginX; }
    void SetFrameMarginY(const float& vMargin);
    float GetFrameMarginY() const { return m_vFrameMarginY; }
    void SetFrameMargin(const float& vMarginX, const float& vMarginY);
    void SetFramePadding(const float& vPaddingX, const float& vPaddingY);
    float GetFramePaddingX() const { return m_vFramePaddingX; }
    float GetFramePaddingY() const { return m_vFramePaddingY; }
    void SetFrameColor(const unsigned int& uiColor);
    unsigned int GetFrameColor() const { return m_uiFrameColor; }
    void SetAutoSize(const bool& bAutoSize) { m_bAutoSize = bAutoSize; }
    bool GetAutoSize() const { return m_bAutoSize; }

protected:
    CGUIGroupContainer(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID);
    /// Copies the frame and a clone of the label; no children.
    CGUIGroupContainer(const CGUIGroupContainer& rkOther);
    CGUIGroupContainer& operator=(const CGUIGroupContainer& rkOther);
    void CopyAttributes(const CGUIGroupContainer& rkSource);

private:
    void Init();
    /// Deletes the label.
    void DeInit();

    float m_vFrameMarginX;
    float m_vFrameMarginY;
    float m_vFramePaddingX;
    float m_vFramePaddingY;
    unsigned int m_uiFrameColor;
    CGUIText* m_pkLabel;
    bool m_bAutoSize;
};

#endif // GUI_GROUP_CONTAINER_H
