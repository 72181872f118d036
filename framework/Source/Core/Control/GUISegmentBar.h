#ifndef GUI_SEGMENT_BAR_H
#define GUI_SEGMENT_BAR_H

#include <cstdint>

#include "GUIAbstractBar.h"
#include "GUICommonEnums.h"
#include "GUINinePatch.h"

/// Shows an integer value as a row or column of equal segments: the first
/// value segments are drawn with the active image, the rest with the
/// inactive one, each stretched as a nine-patch. A touch or a drag on a
/// segment sets the value to the number of segments up to and including
/// it. The bar shows (maximum - minimum) segments, at most MAX_SEGMENTS,
/// counted from 0 whatever the minimum.
///
/// The segments fill the object (auto stretch) or have a fixed size; a gap
/// lies between neighbours and margins around them. The bar holds one
/// request on each of its two images. It is never highlighted. GUI thread
/// only.
class CGUISegmentBar : public CGUIAbstractBar
{
public:
    static constexpr unsigned int SEGMENTBAR_CONTROL_CLASS_VERSION = 1;
    static constexpr unsigned int SEGMENTBAR_CONTROL_CLASS_MIN_VERSION = 1;
    /// More segments than a display can show are not drawn: a bar of a span
    /// of billions would otherwise blit billions of images per redraw.
    static constexpr unsigned int MAX_SEGMENTS = 1000;
    /// The class's XML tag; its own fields stand in a block of another name.
    static constexpr const char* XMLTAG_SEGMENTBARCLASS = "SegmentBar";
    static constexpr const char* XMLTAG_SEGMENTBAR = "GUISegmentBar";
    static constexpr const char* XMLTAG_INACTIVEIMAGE = "InactiveImage";
    static constexpr const char* XMLTAG_ACTIVEIMAGE = "ActiveImage";
    static constexpr const char* XMLTAG_ORIENTATION = "Orientation";
    static constexpr const char* XMLTAG_MARGINX = "MarginX";
    static constexpr const char* XMLTAG_MARGINY = "MarginY";
    static constexpr const char* XMLTAG_GAP = "Gap";
    static constexpr const char* XMLTAG_SEGMENTWIDTH = "SegmentWidth";
    static constexpr const char* XMLTAG_SEGMENTHEIGHT = "SegmentHeight";
    static constexpr const char* XMLTAG_AUTOSTRETCH = "AutoStretch";

    /// For factories: horizontal, auto stretch, no margins, no gap, one
    /// segment (the bar's range 0 ... 1).
    CGUISegmentBar();
    CGUISegmentBar(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                   const float& vHeight, const ObjectHandle_t& eID);
    /// Every attribute; the copy holds image requests of its own.
    CGUISegmentBar(const CGUISegmentBar& rkOther);
    CGUISegmentBar& operator=(const CGUISegmentBar& rkOther);
    /// Frees the images.
    virtual ~CGUISegmentBar();

    /// The images read replace the held ones once the whole bar was read.
    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;

    /// Each sets the value for the pointer's segment; true.
    virtual bool DoButtonDown(const float& vAbsX, const float& vAbsY) override;
    virtual bool DoClick(const float& vAbsX, const float& vAbsY) override;
    virtual bool DoDrag(const float& vDeltaX, const float& vDeltaY, const float& vAbsX, const float& vAbsY) override;
    /// The segment sizes follow the object's size.
    virtual void SetWidth(const float& vWidth) override;
    virtual void SetHeight(const float& vHeight) override;
    /// The segments from the top-left, active ones first.
    virtual bool DoDraw() override;
    virtual bool IsHighlightable() const override { return false; }
    /// The segments are laid out again (and redrawn); true.
    virtual bool OnValueChange() override;

    /// The bar's limits with the change check; the segments are laid out
    /// for the new span.
    void SetRange(int iMinValue, int iMaxValue);
    void SetMinValue(int iMinValue);
    void SetMaxValue(int iMaxValue);

    /// Requests each new image that differs from the held one and frees the
    /// held one after. No redraw.
    void SetImages(const ImageResource_t& eInactive, const ImageResource_t& eActive);
    void GetImages(ImageResource_t& reInactive, ImageResource_t& reActive) const;
    CGUINinePatch GetNinePatch() const { return m_kSegmentNinePatch; }
    /// The borders of both images' nine-patches; redraws.
    void SetNinePatch(const CGUINinePatch& kNinePatch);
    /// Ignored when unchanged or neither horizontal nor vertical.
    void SetOrientation(const CGUICommonEnums::Orientation_t& eOrientation);
    CGUICommonEnums::Orientation_t GetOrientation() const { return m_eOrientation; }
    void SetAutoStretch(const bool& bAutoStretch);
    bool GetAutoStretch() const { return m_bAutoStretch; }
    /// Ignored unless both are at least 0.
    void SetMargin(const float& vMarginX, const float& vMarginY);
    void GetMargin(float& rvMarginX, float& rvMarginY) const;
    /// The size of a segment without auto stretch; ignored unless both are
    /// at least 0.
    void SetSegmentSize(const float& vWidth, const float& vHeight);
    void GetSegmentSize(float& rvWidth, float& rvHeight) const;
    /// Any finite value; a gap that leaves no room for the segments makes
    /// the bar ignore touches (see CalculateValue).
    void SetGap(const float& vGap);
    float GetGap() const { return m_vGapBetweenSegments; }

    /// The number of segments drawn.
    unsigned int GetNumberOfSegments() const { return m_uiNumberOfSegments; }
    /// The size of one drawn segment and the step to the next one.
    float GetScaledSegmentWidth() const { return m_vScaledSegmentWidth; }
    float GetScaledSegmentHeight() const { return m_vScaledSegmentHeight; }
    float GetAdvanceX() const { return m_vAdvanceX; }
    float GetAdvanceY() const { return m_vAdvanceY; }

    /// Segment count, sizes and advances from the range and the geometry.
    void UpdateValues();
    /// The value for an absolute pointer position: 0 before the first
    /// segment, else the number of segments up to the pointer (the range
    /// clamps it). Ignored when the segments do not advance along the bar.
    void CalculateValue(const float& vAbsX, const float& vAbsY);

protected:
    void Init();
    /// Frees both images.
    void DeInit();
    bool IsVertical() const { return m_eOrientation == CGUICommonEnums::OR_VERTICAL; }

    CGUICommonEnums::Orientation_t m_eOrientation;
    ImageResource_t m_eInactiveImage;
    ImageResource_t m_eActiveImage;
    CGUINinePatch m_kSegmentNinePatch;
    bool m_bAutoStretch;
    float m_vMarginX;
    float m_vMarginY;
    float m_vSegmentWidth;
    float m_vSegmentHeight;
    float m_vGapBetweenSegments;
    float m_vScaledSegmentWidth;
    float m_vScaledSegmentHeight;
    float m_vAdvanceX;
    float m_vAdvanceY;
    unsigned int m_uiNumberOfSegments;

private:
    void CopyAttributes(const CGUISegmentBar& rkOther);
    /// The span last refused as too many segments (logged once).
    uint64_t m_ullRefusedSpan;
};

#endif // GUI_SEGMENT_BAR_H
