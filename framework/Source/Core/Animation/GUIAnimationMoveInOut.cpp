/*
 * Slides one object between a home position and a point just outside its parent on one edge.
 * InitAttributes takes the object's present relative position as home, works out the outside point
 * for m_eDirection and rebuilds the two records from those members. ApplyAnimation eases between
 * the members, choosing the way by m_bMoveOut, and OnStatusChanged hides an object that has moved
 * out. Direction and move flag must be set before InitAttributes runs, because the outside point
 * is only worked out there.
 */
#include "GUIAnimationMoveInOut.h"

#include "GUICompositeObject.h"
#include "GUIFactory.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIStreamingException.h"
#include "GUITrace.h"

CGUIAnimationMoveInOut::CGUIAnimationMoveInOut()
    : m_eDirection(MOVE_BOTTOM), m_vOriginalXPos(0.0f), m_vOriginalYPos(0.0f), m_eEasingX(CGUIEasing::EASE_NONE),
      m_eEasingY(CGUIEasing::EASE_NONE), m_vOutOfScreenX(0.0f), m_vOutOfScreenY(0.0f), m_bMoveOut(false)
{
    // Builds the two records at once, so indices 0 and 1 exist even before any InitAttributes.
    RebuildRecords();
    SetXMLTag("GUIAnimationMoveInOut");
}

void CGUIAnimationMoveInOut::SetEasing(CGUIEasing::EasingType_t eEasingX, CGUIEasing::EasingType_t eEasingY)
{
    m_eEasingX = eEasingX;
    m_eEasingY = eEasingY;
    // The records carry the easing, so they are rebuilt; their positions stay those of the last
    // InitAttributes.
    RebuildRecords();
}

void CGUIAnimationMoveInOut::RebuildRecords()
{
    // Clearing first keeps the count at exactly two; without it each rebuild would append another
    // pair.
    RemoveAnimatedAttributes();
    AddAnimatedAttribute(
        CGUIAnimatedAttribute(CGUIAnimatedAttribute::ATTR_XPOS, m_eEasingX, m_vOriginalXPos, m_vOutOfScreenX));
    AddAnimatedAttribute(
        CGUIAnimatedAttribute(CGUIAnimatedAttribute::ATTR_YPOS, m_eEasingY, m_vOriginalYPos, m_vOutOfScreenY));
}

void CGUIAnimationMoveInOut::InitAttributes()
{
    CGUIObject* pkObject = GetAnimatedObject();
    if (pkObject == nullptr)
    {
        return;
    }
    m_vOriginalXPos = pkObject->GetRelXPos();
    m_vOriginalYPos = pkObject->GetRelYPos();
    // Both outside coordinates start at home, so only the axis of the chosen edge moves. Example:
    // MOVE_LEFT, object at (40, 10) with width 100, gives outside (-100, 10).
    m_vOutOfScreenX = m_vOriginalXPos;
    m_vOutOfScreenY = m_vOriginalYPos;
    const CGUICompositeObject* pkParent = pkObject->GetParent();
    switch (m_eDirection)
    {
    case MOVE_TOP:
        // Minus the object's own height puts its bottom edge at the parent's top, so MOVE_TOP
        // needs no parent.
        m_vOutOfScreenY = -pkObject->GetHeight();
        break;
    case MOVE_BOTTOM:
        if (pkParent != nullptr)
        {
            // The parent's height puts the object's top edge at the parent's bottom. Without a
            // parent the y axis stays home and nothing moves.
            m_vOutOfScreenY = pkParent->GetHeight();
        }
        break;
    case MOVE_LEFT:
        m_vOutOfScreenX = -pkObject->GetWidth();
        break;
    case MOVE_RIGHT:
        if (pkParent != nullptr)
        {
            m_vOutOfScreenX = pkParent->GetWidth();
        }
        break;
    }
    RebuildRecords();
    // An earlier move-out may have hidden the object in OnStatusChanged, so each start shows it
    // again.
    pkObject->SetInvisible(false);
}

void CGUIAnimationMoveInOut::ApplyAnimation(unsigned int uiElapsedTime)
{
    CGUIObject* pkObject = GetAnimatedObject();
    if (pkObject == nullptr)
    {
        return;
    }
    // Invalidating before and after the change lets both the old and the new area be redrawn.
    pkObject->InvalidateArea();
    const float avHome[] = {m_vOriginalXPos, m_vOriginalYPos};
    const float avOut[] = {m_vOutOfScreenX, m_vOutOfScreenY};
    const CGUIEasing::EasingType_t aeEasing[] = {m_eEasingX, m_eEasingY};
    const CGUIAnimatedAttribute::AnimatedAttribute_t aeAttribute[] = {CGUIAnimatedAttribute::ATTR_XPOS,
                                                                      CGUIAnimatedAttribute::ATTR_YPOS};
    for (unsigned int i = 0; i < 2; ++i)
    {
        // Moving out runs home to outside, moving in runs outside to home. A temporary record is
        // built per axis each step, so the stored records are never read here.
        const float vFrom = m_bMoveOut ? avHome[i] : avOut[i];
        const float vTo = m_bMoveOut ? avOut[i] : avHome[i];
        CGUIAnimatedAttribute(aeAttribute[i], aeEasing[i], vFrom, vTo)
            .ApplyEasedValue(*pkObject, uiElapsedTime, GetDuration());
    }
    pkObject->InvalidateArea();
}

void CGUIAnimationMoveInOut::OnStatusChanged(AnimationStatus_t eStatus)
{
    CGUIObject* pkObject = GetAnimatedObject();
    // Any status other than running hides a moved-out object. The base call comes last, so
    // observers already see it hidden.
    if (eStatus != ANIMATION_RUNNING && m_bMoveOut && pkObject != nullptr)
    {
        pkObject->SetInvisible(true);
    }
    CGUIAnimation::OnStatusChanged(eStatus);
}

void CGUIAnimationMoveInOut::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const unsigned int uiVersion =
        ReadAnimationFrameStart(MOVEINOUT_ANIMATION_CLASS_VERSION, MOVEINOUT_ANIMATION_CLASS_MIN_VERSION);
    int iEasingX = 0;
    int iEasingY = 0;
    // Version 3 wraps each easing in its own EasingX/EasingY comment tags. Older streams hold flat
    // EasingTypeX/EasingTypeY values.
    if (uiVersion >= 3)
    {
        rkReader.DeleteCommentTag("EasingX");
        iEasingX = rkReader.ReadInt("EasingType");
        rkReader.DeleteCommentTag("/EasingX");
        rkReader.DeleteCommentTag("EasingY");
        iEasingY = rkReader.ReadInt("EasingType");
        rkReader.DeleteCommentTag("/EasingY");
    }
    else
    {
        iEasingX = rkReader.ReadInt("EasingTypeX");
        iEasingY = rkReader.ReadInt("EasingTypeY");
    }
    const int iDirection = rkReader.ReadInt("Direction");
    const bool bMoveOut = rkReader.ReadBool("MoveOutOfScreen");
    // The direction is checked before any member of this class changes, so a bad value such as 4
    // throws and leaves the direction, easings and flag as they were.
    if (iDirection < MOVE_TOP || iDirection > MOVE_RIGHT)
    {
        GUILOG_THROW_EXCEPTION(
            CGUIStreamingException(Zov_String(), rkReader.GetCurLine(), Zov_String(), Zov_String()),
            Zov_String("CGUIAnimationMoveInOut::ReadFromStream: Invalid direction ") + Zov_String(iDirection) +
                ".\n");
    }
    m_eEasingX = CGUIAnimatedAttribute::EasingFromInt(iEasingX);
    m_eEasingY = CGUIAnimatedAttribute::EasingFromInt(iEasingY);
    m_eDirection = static_cast<MoveDirection_t>(iDirection);
    m_bMoveOut = bMoveOut;
    // Records are rebuilt first because InitAttributes returns early without an object. Then the
    // new easings still land in the records, paired with the old positions.
    RebuildRecords();
    InitAttributes();
    ReadAnimationFrameEnd();
}

void CGUIAnimationMoveInOut::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // Writing always uses the version 3 layout, so a version 2 stream is written back in the newer
    // form.
    WriteAnimationFrameStart(bWriteClassID, ANIMATION_MOVE_IN_OUT, MOVEINOUT_ANIMATION_CLASS_VERSION);
    rkWriter.WriteCommentTag("EasingX");
    rkWriter.WriteInt(static_cast<int>(m_eEasingX), "EasingType");
    rkWriter.WriteCommentTag("/EasingX");
    rkWriter.WriteCommentTag("EasingY");
    rkWriter.WriteInt(static_cast<int>(m_eEasingY), "EasingType");
    rkWriter.WriteCommentTag("/EasingY");
    rkWriter.WriteInt(static_cast<int>(m_eDirection), "Direction");
    rkWriter.WriteBool(m_bMoveOut, "MoveOutOfScreen");
    WriteAnimationFrameEnd(bWriteClassID);
}
