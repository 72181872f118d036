#include "GUILayouterAnchor.h"

#include "GUICompositeObject.h"
#include "GUIFactory.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"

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
    const unsigned char ubNew = static_cast<unsigned char>(ubAnchors & ~m_ubAnchors);
    if ((ubNew & ANCHOR_RIGHT) != 0)
    {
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

void CGUILayouterAnchor::CaptureHorizontal(const CGUIObject& rkObject, float vParentWidth)
{
    m_vDistanceRight = vParentWidth - (rkObject.GetRelXPos() + rkObject.GetWidth());
    m_ubCaptured |= CAPTURED_DISTANCE_RIGHT;
    const float vCentre = rkObject.GetRelXPos() + rkObject.GetWidth() * 0.5f;
    if (vCentre != 0.0f && vParentWidth != 0.0f)
    {
        m_vXFactor = vCentre / vParentWidth;
        m_ubCaptured |= CAPTURED_X_FACTOR;
    }
}

void CGUILayouterAnchor::CaptureVertical(const CGUIObject& rkObject, float vParentHeight)
{
    m_vDistanceBottom = vParentHeight - (rkObject.GetRelYPos() + rkObject.GetHeight());
    m_ubCaptured |= CAPTURED_DISTANCE_BOTTOM;
    const float vCentre = rkObject.GetRelYPos() + rkObject.GetHeight() * 0.5f;
    if (vCentre != 0.0f && vParentHeight != 0.0f)
    {
        m_vYFactor = vCentre / vParentHeight;
        m_ubCaptured |= CAPTURED_Y_FACTOR;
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
    if (eMovedEdges == CHANGED_WIDTH || eMovedEdges == CHANGED_RELXPOS || eMovedEdges == CHANGED_EDGE_ALL)
    {
        CaptureHorizontal(*m_pkObject, rkParent.GetWidth());
    }
    if (eMovedEdges == CHANGED_HEIGHT || eMovedEdges == CHANGED_RELYPOS || eMovedEdges == CHANGED_EDGE_ALL)
    {
        CaptureVertical(*m_pkObject, rkParent.GetHeight());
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
    if (eMovedEdges == CHANGED_HEIGHT || eMovedEdges == CHANGED_EDGE_ALL)
    {
        const float vH = rkParent.GetHeight();
        const bool bTop = IsAnchorSet(ANCHOR_TOP);
        const bool bBottom = IsAnchorSet(ANCHOR_BOTTOM);
        const Captured_t eNeeded = (bBottom || bTop) ? CAPTURED_DISTANCE_BOTTOM : CAPTURED_Y_FACTOR;
        if (bTop && !bBottom)
        {
            // Kept where it is.
        }
        else if (!IsCaptured(eNeeded))
        {
            CaptureVertical(*pkObject, vH);
        }
        else if (bBottom && !bTop)
        {
            ApplyFinite(*pkObject, &CGUIObject::SetRelYPos, vH - pkObject->GetHeight() - m_vDistanceBottom);
        }
        else if (!bBottom && !bTop)
        {
            ApplyFinite(*pkObject, &CGUIObject::SetRelYPos, m_vYFactor * vH - pkObject->GetHeight() * 0.5f);
        }
        else
        {
            ApplyFinite(*pkObject, &CGUIObject::SetHeight, vH - m_vDistanceBottom - pkObject->GetRelYPos());
        }
    }
    if (eMovedEdges == CHANGED_WIDTH || eMovedEdges == CHANGED_EDGE_ALL)
    {
        const float vW = rkParent.GetWidth();
        const bool bLeft = IsAnchorSet(ANCHOR_LEFT);
        const bool bRight = IsAnchorSet(ANCHOR_RIGHT);
        const Captured_t eNeeded = (bRight || bLeft) ? CAPTURED_DISTANCE_RIGHT : CAPTURED_X_FACTOR;
        if (bLeft && !bRight)
        {
            // Kept where it is.
        }
        else if (!IsCaptured(eNeeded))
        {
            CaptureHorizontal(*pkObject, vW);
        }
        else if (bRight && !bLeft)
        {
            ApplyFinite(*pkObject, &CGUIObject::SetRelXPos, vW - pkObject->GetWidth() - m_vDistanceRight);
        }
        else if (!bRight && !bLeft)
        {
            ApplyFinite(*pkObject, &CGUIObject::SetRelXPos, m_vXFactor * vW - pkObject->GetWidth() * 0.5f);
        }
        else
        {
            ApplyFinite(*pkObject, &CGUIObject::SetWidth, vW - m_vDistanceRight - pkObject->GetRelXPos());
        }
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
    rkWriter.WriteFloat(m_vDistanceBottom, XMLTAG_DISTANCEBOTTOM);
    rkWriter.WriteFloat(m_vDistanceRight, XMLTAG_DISTANCERIGHT);
    WriteStreamingFooter(bWriteClassID);
}
