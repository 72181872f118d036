/*
 * Moves a GUI object by easing its X and Y positions, held as two animated attributes at indices 0
 * and 1. SetRecords replaces the whole attribute list, so construction, the position setters and
 * stream reads all build both records and store them again together. ApplyAnimation eases both for
 * the elapsed time. The stream methods read one of two layouts chosen by class version and always
 * write the block layout.
 */
#include "GUIAnimationMove.h"

#include "GUIFactory.h"
#include "GUIObject.h"

namespace
{
// Indices of the two records; they hold because SetRecords always adds X before Y.
const unsigned int cuiX = 0;
const unsigned int cuiY = 1;
const char* const cpcXMLTag = "GUIAnimationMove";
} // namespace

CGUIAnimationMove::CGUIAnimationMove()
{
    // The default records have no easing and a start and target of 0.
    SetRecords(CGUIAnimatedAttribute(CGUIAnimatedAttribute::ATTR_XPOS, CGUIEasing::EASE_NONE, 0.0f, 0.0f),
               CGUIAnimatedAttribute(CGUIAnimatedAttribute::ATTR_YPOS, CGUIEasing::EASE_NONE, 0.0f, 0.0f));
    SetXMLTag(cpcXMLTag);
}

CGUIAnimationMove::CGUIAnimationMove(CGUIObject* pAnimatedObject, CGUIEasing::EasingType_t eEasingX,
                                     CGUIEasing::EasingType_t eEasingY, float vStartX, float vStartY,
                                     float vTargetX, float vTargetY, unsigned int uiDuration,
                                     bool bUseCurrentPosition, unsigned int uiStepTime)
    : CGUIAnimation(pAnimatedObject, uiDuration, uiStepTime, false)
{
    // The object's current relative position replaces the given start values, but only when an
    // object is given.
    if (bUseCurrentPosition && pAnimatedObject != nullptr)
    {
        vStartX = pAnimatedObject->GetRelXPos();
        vStartY = pAnimatedObject->GetRelYPos();
    }
    SetRecords(CGUIAnimatedAttribute(CGUIAnimatedAttribute::ATTR_XPOS, eEasingX, vStartX, vTargetX),
               CGUIAnimatedAttribute(CGUIAnimatedAttribute::ATTR_YPOS, eEasingY, vStartY, vTargetY));
    SetXMLTag(cpcXMLTag);
}

void CGUIAnimationMove::SetRecords(const CGUIAnimatedAttribute& rkX, const CGUIAnimatedAttribute& rkY)
{
    // Clears first, so the list always holds exactly these two records, in X, Y order.
    RemoveAnimatedAttributes();
    AddAnimatedAttribute(rkX);
    AddAnimatedAttribute(rkY);
}

void CGUIAnimationMove::SetStartPos(float vStartX, float vStartY)
{
    SetPositions(&CGUIAnimatedAttribute::SetStartValue, vStartX, vStartY);
}

void CGUIAnimationMove::SetTargetPos(float vTargetX, float vTargetY)
{
    SetPositions(&CGUIAnimatedAttribute::SetTargetValue, vTargetX, vTargetY);
}

void CGUIAnimationMove::SetPositions(void (CGUIAnimatedAttribute::*pfnSet)(const Zov_Value&), float vX, float vY)
{
    // The records are changed as copies through the member pointer and then stored back through
    // SetRecords.
    CGUIAnimatedAttribute kX = GetAnimatedAttribute(cuiX);
    CGUIAnimatedAttribute kY = GetAnimatedAttribute(cuiY);
    (kX.*pfnSet)(vX);
    (kY.*pfnSet)(vY);
    SetRecords(kX, kY);
}

void CGUIAnimationMove::InitAttributes()
{
    CGUIObject* pkObject = GetAnimatedObject();
    if (pkObject == nullptr)
    {
        return;
    }
    for (unsigned int uiIndex = cuiX; uiIndex <= cuiY; ++uiIndex)
    {
        const CGUIAnimatedAttribute kRecord = GetAnimatedAttribute(uiIndex);
        // Only eased coordinates are set to their start value; one with EASE_NONE leaves the
        // object's position as it is.
        if (kRecord.GetEasingType() != CGUIEasing::EASE_NONE)
        {
            CGUIAnimatedAttribute::ApplyValue(*pkObject, kRecord.GetAttributeType(), kRecord.GetStartValue());
        }
    }
    pkObject->InvalidateArea();
}

void CGUIAnimationMove::ApplyAnimation(unsigned int uiElapsedTime)
{
    CGUIObject* pkObject = GetAnimatedObject();
    if (pkObject == nullptr)
    {
        return;
    }
    // The area is invalidated before and after the move, so both the old and the new area are
    // redrawn.
    pkObject->InvalidateArea();
    GetAnimatedAttribute(cuiX).ApplyEasedValue(*pkObject, uiElapsedTime, GetDuration());
    GetAnimatedAttribute(cuiY).ApplyEasedValue(*pkObject, uiElapsedTime, GetDuration());
    pkObject->InvalidateArea();
}

void CGUIAnimationMove::ReadFromStream()
{
    const unsigned int uiVersion =
        ReadAnimationFrameStart(MOVE_ANIMATION_CLASS_VERSION, MOVE_ANIMATION_CLASS_MIN_VERSION);
    CGUIAnimatedAttribute kX = GetAnimatedAttribute(cuiX);
    CGUIAnimatedAttribute kY = GetAnimatedAttribute(cuiY);
    // Version 3 and later store each coordinate as its own block; older streams interleave the X
    // and Y fields under six tags.
    if (uiVersion >= 3)
    {
        kX.ReadBlock("XPosition", "StartPos", "TargetPos");
        kY.ReadBlock("YPosition", "StartPos", "TargetPos");
    }
    else
    {
        static const char* const apcTags[6] = {"EasingTypeX", "EasingTypeY", "StartXPos",
                                               "StartYPos",   "TargetXPos",  "TargetYPos"};
        CGUIAnimatedAttribute::ReadInterleaved(kX, kY, apcTags);
    }
    ReadAnimationFrameEnd();
    // The read records replace the current ones only after the frame end has been read.
    SetRecords(kX, kY);
}

void CGUIAnimationMove::WriteToStream(bool bWriteClassID)
{
    WriteAnimationFrameStart(bWriteClassID, ANIMATION_MOVE, MOVE_ANIMATION_CLASS_VERSION);
    GetAnimatedAttribute(cuiX).WriteBlock("XPosition", "StartPos", "TargetPos");
    GetAnimatedAttribute(cuiY).WriteBlock("YPosition", "StartPos", "TargetPos");
    WriteAnimationFrameEnd(bWriteClassID);
}
