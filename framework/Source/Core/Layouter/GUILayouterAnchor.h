#ifndef GUI_LAYOUTER_ANCHOR_H
#define GUI_LAYOUTER_ANCHOR_H

#include "GUILayouter.h"

/// Keeps the anchored edges of its object at their distance from the
/// parent's edges when the parent is resized. Per axis: the far edge only
/// keeps the far distance, both edges stretch the object, the near edge only
/// keeps the object where it is, and neither keeps the object's centre at
/// the same fraction of the parent's size.
///
/// Distances and fractions are captured from the object's geometry whenever
/// the object moves or is resized by others (InitLayouter); a rule that has
/// nothing captured yet (an object bound or read before it had a parent)
/// captures at its first layout instead of moving the object.
class CGUILayouterAnchor : public CGUILayouter
{
public:
    enum Anchors_t
    {
        ANCHOR_TOP = 1,
        ANCHOR_BOTTOM = 2,
        ANCHOR_LEFT = 4,
        ANCHOR_RIGHT = 8
    };

    static constexpr unsigned int ANCHOR_CLASS_VERSION = 1;
    static constexpr const char* XMLTAG_ANCHORTOP = "AnchorTop";
    static constexpr const char* XMLTAG_ANCHORBOTTOM = "AnchorBottom";
    static constexpr const char* XMLTAG_ANCHORLEFT = "AnchorLeft";
    static constexpr const char* XMLTAG_ANCHORRIGHT = "AnchorRight";
    static constexpr const char* XMLTAG_DISTANCEBOTTOM = "DistanceBottom";
    static constexpr const char* XMLTAG_DISTANCERIGHT = "DistanceRight";

    /// Binds to the object (which may be null) without anchors and captures
    /// its distances and fractions.
    explicit CGUILayouterAnchor(CGUIObject* pkObject);

    /// Stores the anchor bits; an edge newly anchored at the right (bottom)
    /// captures the right (bottom) distance first.
    void SetAnchors(const unsigned char& ubAnchors);
    void SetAnchors(const bool& bTop, const bool& bBottom, const bool& bLeft, const bool& bRight);
    bool IsAnchorSet(Anchors_t eAnchor) const { return (m_ubAnchors & eAnchor) != 0; }
    unsigned char GetAnchors() const { return m_ubAnchors; }
    float GetDistanceRight() const { return m_vDistanceRight; }
    float GetDistanceBottom() const { return m_vDistanceBottom; }
    float GetXFactor() const { return m_vXFactor; }
    float GetYFactor() const { return m_vYFactor; }

    void ReadFromStream() override;
    void WriteToStream(bool bWriteClassID) override;
    bool IsDependentOnParentSize() const override { return true; }
    /// Applies the rule of the x axis for CHANGED_WIDTH, of the y axis for
    /// CHANGED_HEIGHT, of both for CHANGED_EDGE_ALL; moves are ignored.
    void DoLayout(const eMovedEdges_t eMovedEdges) override;
    /// Captures distance and fraction of the axis that changed (both for
    /// CHANGED_EDGE_ALL). The layouter's own moves capture nothing.
    void InitLayouter(const eMovedEdges_t eMovedEdges) override;

private:
    /// What has been captured (or read) so far, per value.
    enum Captured_t
    {
        CAPTURED_DISTANCE_RIGHT = 1,
        CAPTURED_DISTANCE_BOTTOM = 2,
        CAPTURED_X_FACTOR = 4,
        CAPTURED_Y_FACTOR = 8
    };

    /// One axis of the rule: its anchor bits, the object's geometry along
    /// it, and the captured values that belong to it.
    struct Axis_t;
    static const Axis_t ms_kAxisX;
    static const Axis_t ms_kAxisY;

    void Capture(const Axis_t& rkAxis, const CGUIObject& rkObject, float vParentSize);
    void LayoutAxis(const Axis_t& rkAxis, CGUIObject& rkObject, float vParentSize);
    bool IsCaptured(Captured_t eValue) const { return (m_ubCaptured & eValue) != 0; }

    float m_vDistanceBottom;
    float m_vDistanceRight;
    float m_vXFactor;
    float m_vYFactor;
    unsigned char m_ubAnchors;
    unsigned char m_ubCaptured;
};

#endif // GUI_LAYOUTER_ANCHOR_H
