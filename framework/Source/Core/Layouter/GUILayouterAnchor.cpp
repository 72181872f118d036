/*
 * Implements the anchor rule through one path for both axes. ms_kAxisX and ms_kAxisY bundle member
 * pointers to the object's position and size getters and setters, and to this layouter's distance
 * and factor, so Capture and LayoutAxis serve either axis. InitLayouter captures values after
 * geometry changes made by others, and DoLayout applies the rule on parent resizes inside a layout
 * pass. m_ubCaptured records which values are valid. Streaming stores the anchor flags and both
 * far distances; the factors are not streamed and are captured again.
 */
#include "GUILayouterAnchor.h"

#include "GUICompositeObject.h"
#include "GUIFactory.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "SafeGUIObjectPtr.h"

CGUILayouterAnchor::CGUILayouterAnchor(CGUIObject* pkObject)
    : CGUILayouter(nullptr),
      m_vDistanceBottom(0.0f),
      m_vDistanceRight(0.0f),
      m_vXFactor(0.0f),
      m_vYFactor(0.0f),
      m_ubAnchors(0),
      m_ubCaptured(0)
{
    SetXMLTag("GUILayouterAnchor");
    // Binding captures the object's geometry.
    SetAssociatedObject(pkObject);
}

void CGUILayouterAnchor::SetAnchors(const unsigned char& ubAnchors)
{
    // Keeps only the edges that were off and are now on: old 1 (top) and new 9 (top and right)
    // give 8, so only the right distance is captured.
    const unsigned char ubNew = static_cast<unsigned char>(ubAnchors & ~m_ubAnchors);
    if ((ubNew & ANCHOR_RIGHT) != 0)
    {
        // Captures before the new bits are stored. InitLayouter does not look at the bits, so it
        // takes the distance and factor from the current geometry.
        InitLayouter(CHANGED_WIDTH);
    }
    if ((ubNew & ANCHOR_BOTTOM) != 0)
    {
        InitLayouter(CHANGED_HEIGHT);
    }
    m_ubAnchors = ubAnchors;
}

void CGUILayouterAnchor::SetAnchors(const bool& bTop, const bool& bBottom, const bool& bLeft, const bool& bRight)
{
    const unsigned char ubAnchors = static_cast<unsigned char>((bTop ? ANCHOR_TOP : 0) | (bBottom ? ANCHOR_BOTTOM : 0) |
                                                               (bLeft ? ANCHOR_LEFT : 0) | (bRight ? ANCHOR_RIGHT : 0));
    SetAnchors(ubAnchors);
}

// ubNear and ubFar are the anchor bits of the axis's near and far edges. pvDistance points at the
// far distance, pvFactor at the centre fraction, and the two Captured_t bits mark each of them as
// valid.
struct CGUILayouterAnchor::Axis_t
{
    unsigned char ubNear;
    unsigned char ubFar;
    float (CGUIObject::*pfnPos)() const;
    float (CGUIObject::*pfnSize)() const;
    void (CGUIObject::*pfnSetPos)(const float&);
    void (CGUIObject::*pfnSetSize)(const float&);
    float CGUILayouterAnchor::*pvDistance;
    float CGUILayouterAnchor::*pvFactor;
    Captured_t eDistanceCaptured;
    Captured_t eFactorCaptured;
};

const CGUILayouterAnchor::Axis_t CGUILayouterAnchor::ms_kAxisX = {
    ANCHOR_LEFT, ANCHOR_RIGHT, &CGUIObject::GetRelXPos, &CGUIObject::GetWidth, &CGUIObject::SetRelXPos,
    &CGUIObject::SetWidth, &CGUILayouterAnchor::m_vDistanceRight, &CGUILayouterAnchor::m_vXFactor,
    CAPTURED_DISTANCE_RIGHT, CAPTURED_X_FACTOR};
const CGUILayouterAnchor::Axis_t CGUILayouterAnchor::ms_kAxisY = {
    ANCHOR_TOP, ANCHOR_BOTTOM, &CGUIObject::GetRelYPos, &CGUIObject::GetHeight, &CGUIObject::SetRelYPos,
    &CGUIObject::SetHeight, &CGUILayouterAnchor::m_vDistanceBottom, &CGUILayouterAnchor::m_vYFactor,
    CAPTURED_DISTANCE_BOTTOM, CAPTURED_Y_FACTOR};

void CGUILayouterAnchor::Capture(const Axis_t& rkAxis, const CGUIObject& rkObject, float vParentSize)
{
    const float vPos = (rkObject.*rkAxis.pfnPos)();
    const float vSize = (rkObject.*rkAxis.pfnSize)();
    // Far distance: a parent of 400, position 50 and size 100 give 400 - 150 = 250.
    this->*rkAxis.pvDistance = vParentSize - (vPos + vSize);
    m_ubCaptured |= rkAxis.eDistanceCaptured;
    const float vCentre = vPos + vSize * 0.5f;
    // The factor is taken only when both the centre and the parent size are non-zero; otherwise
    // its old value and capture bit stay as they were.
    if (vCentre != 0.0f && vParentSize != 0.0f)
    {
        // A centre of 100 in a parent of 400 gives 0.25.
        this->*rkAxis.pvFactor = vCentre / vParentSize;
        m_ubCaptured |= rkAxis.eFactorCaptured;
    }
}

void CGUILayouterAnchor::LayoutAxis(const Axis_t& rkAxis, CGUIObject& rkObject, float vParentSize)
{
    const bool bNear = (m_ubAnchors & rkAxis.ubNear) != 0;
    const bool bFar = (m_ubAnchors & rkAxis.ubFar) != 0;
    if (bNear && !bFar)
    {
        // Kept where it is.
        return;
    }
    // The far-only and both-edge rules need the far distance, and the centred rule needs the
    // factor. If that value is missing, this layout captures it and leaves the object where it is.
    if (!IsCaptured(bFar ? rkAxis.eDistanceCaptured : rkAxis.eFactorCaptured))
    {
        Capture(rkAxis, rkObject, vParentSize);
        return;
    }
    const float vPos = (rkObject.*rkAxis.pfnPos)();
    const float vSize = (rkObject.*rkAxis.pfnSize)();
    if (!bFar)
    {
        // Centre kept: factor 0.25, parent grown to 800 and size 100 give 200 - 50 = 150.
        ApplyFinite(rkObject, rkAxis.pfnSetPos, this->*rkAxis.pvFactor * vParentSize - vSize * 0.5f);
    }
    else if (!bNear)
    {
        // Far distance kept: parent 800, size 100 and distance 250 give position 450.
        ApplyFinite(rkObject, rkAxis.pfnSetPos, vParentSize - vSize - this->*rkAxis.pvDistance);
    }
    else
    {
        // Both edges: the position stays and the size stretches, so parent 800, position 50 and
        // distance 250 give size 500.
        ApplyFinite(rkObject, rkAxis.pfnSetSize, vParentSize - this->*rkAxis.pvDistance - vPos);
    }
}

void CGUILayouterAnchor::InitLayouter(const eMovedEdges_t eMovedEdges)
{
    // What the layout itself moved is the rule applied, not a new rule:
    // capturing it again would only add rounding errors.
    if (IsInLayoutPass() || m_pkObject == nullptr || m_pkObject->GetParent() == nullptr)
    {
        return;
    }
    const CGUICompositeObject& rkParent = *m_pkObject->GetParent();
    // Moves capture as well as resizes, so a dragged object keeps its new distance and fraction.
    if (eMovedEdges == CHANGED_WIDTH || eMovedEdges == CHANGED_RELXPOS || eMovedEdges == CHANGED_EDGE_ALL)
    {
        Capture(ms_kAxisX, *m_pkObject, rkParent.GetWidth());
    }
    if (eMovedEdges == CHANGED_HEIGHT || eMovedEdges == CHANGED_RELYPOS || eMovedEdges == CHANGED_EDGE_ALL)
    {
        Capture(ms_kAxisY, *m_pkObject, rkParent.GetHeight());
    }
}

void CGUILayouterAnchor::DoLayout(const eMovedEdges_t eMovedEdges)
{
    CLayoutPass kPass(*this);
    CGUIObject* pkObject = m_pkObject;
    if (!kPass.IsActive() || pkObject == nullptr || pkObject->GetParent() == nullptr)
    {
        return;
    }
    const CGUICompositeObject& rkParent = *pkObject->GetParent();
    // The parent's width is read before the y axis runs, because a change in y may delete the
    // parent.
    const float vParentWidth = rkParent.GetWidth();
    const CSafeGUIObjectPtr kObject(pkObject);
    if (eMovedEdges == CHANGED_HEIGHT || eMovedEdges == CHANGED_EDGE_ALL)
    {
        LayoutAxis(ms_kAxisY, *pkObject, rkParent.GetHeight());
    }
    // The first axis may notify, and the party notified may delete the object
    // or its parent: the pass ends there.
    if (kObject.get() != nullptr && (eMovedEdges == CHANGED_WIDTH || eMovedEdges == CHANGED_EDGE_ALL))
    {
        LayoutAxis(ms_kAxisX, *pkObject, vParentWidth);
    }
}

void CGUILayouterAnchor::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    ReadStreamingHeader(ANCHOR_CLASS_VERSION, 0);
    const bool bTop = rkReader.ReadBool(XMLTAG_ANCHORTOP);
    const bool bBottom = rkReader.ReadBool(XMLTAG_ANCHORBOTTOM);
    const bool bLeft = rkReader.ReadBool(XMLTAG_ANCHORLEFT);
    const bool bRight = rkReader.ReadBool(XMLTAG_ANCHORRIGHT);
    // The flags first: a newly set edge captures its distance, which the
    // streamed distance then replaces.
    SetAnchors(bTop, bBottom, bLeft, bRight);
    const float vDistanceBottom = ReadFiniteFloat(XMLTAG_DISTANCEBOTTOM);
    const float vDistanceRight = ReadFiniteFloat(XMLTAG_DISTANCERIGHT);
    // The streamed distances replace the captured ones and count as captured even without a
    // parent, so the first layout applies them instead of capturing. The factors keep whatever
    // binding or SetAnchors captured.
    m_vDistanceBottom = vDistanceBottom;
    m_vDistanceRight = vDistanceRight;
    m_ubCaptured |= CAPTURED_DISTANCE_BOTTOM | CAPTURED_DISTANCE_RIGHT;
}

void CGUILayouterAnchor::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_LAYOUTERCLASSID, LAYOUTER_ANCHOR, ANCHOR_CLASS_VERSION);
    rkWriter.WriteBool(IsAnchorSet(ANCHOR_TOP), XMLTAG_ANCHORTOP);
    rkWriter.WriteBool(IsAnchorSet(ANCHOR_BOTTOM), XMLTAG_ANCHORBOTTOM);
    rkWriter.WriteBool(IsAnchorSet(ANCHOR_LEFT), XMLTAG_ANCHORLEFT);
    rkWriter.WriteBool(IsAnchorSet(ANCHOR_RIGHT), XMLTAG_ANCHORRIGHT);
    // A distance to an edge that is not anchored is no rule: the layout
    // leaves it as it was captured while the parent may have been resized
    // since. It is written as a reader captures it, from the geometry the
    // object has now, so that what was read writes the same again.
    float vDistanceBottom = m_vDistanceBottom;
    float vDistanceRight = m_vDistanceRight;
    // Without an object or parent, the stored distances are written unchanged.
    if (m_pkObject != nullptr && m_pkObject->GetParent() != nullptr)
    {
        const CGUICompositeObject& rkParent = *m_pkObject->GetParent();
        if (!IsAnchorSet(ANCHOR_BOTTOM))
        {
            // A parent height of 300, y 20 and height 80 give 300 - 100 = 200.
            vDistanceBottom = rkParent.GetHeight() - (m_pkObject->GetRelYPos() + m_pkObject->GetHeight());
        }
        if (!IsAnchorSet(ANCHOR_RIGHT))
        {
            vDistanceRight = rkParent.GetWidth() - (m_pkObject->GetRelXPos() + m_pkObject->GetWidth());
        }
    }
    rkWriter.WriteFloat(vDistanceBottom, XMLTAG_DISTANCEBOTTOM);
    rkWriter.WriteFloat(vDistanceRight, XMLTAG_DISTANCERIGHT);
    WriteStreamingFooter(bWriteClassID);
}
