/*
 * Carries a target handle and three changes (position, size and alpha), kept as separate members
 * but passed around as Change_t through GetPosition, GetSize and GetAlpha. ReadChange and
 * WriteChange stream each change as one group framed by comment tags, with the tags taken from a
 * Group_t table. Positions and sizes are stored as floats and checked by ReadFiniteTarget; alpha
 * is stored as one unsigned byte. Do hands the three changes to the static ApplyVisualsRule, which
 * either sets each value at once or starts an animation that keeps running after the call returns.
 */
#include "GUISetObjectVisualsCmd.h"

#include <cmath>

#include "GUI.h"
#include "GUIAnimationAttribute.h"
#include "GUIAnimationMove.h"
#include "GUIAnimationSize.h"
#include "GUIFactory.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIStreamingException.h"
#include "GUITrace.h"

namespace
{
// The zero handle stands for "no target"; ApplyVisualsRule returns at once for it.
const ObjectHandle_t ceNoHandle = static_cast<ObjectHandle_t>(0);

/// The tags of one group of the stream; no second target for the alpha.
struct Group_t
{
    // The tags that open and close the group.
    const char* pcOpen;
    const char* pcClose;
    // The tags of the group's first and second target values.
    const char* pcFirst;
    // Null marks the alpha group; ReadChange and WriteChange then stream one byte in place of two
    // floats.
    const char* pcSecond;
};
// Each closing tag is the opening tag with a leading slash.
const Group_t ckPosition = {CGUISetObjectVisualsCmd::XMLTAG_POSITION, "/Position",
                            CGUISetObjectVisualsCmd::XMLTAG_TARGETX, CGUISetObjectVisualsCmd::XMLTAG_TARGETY};
const Group_t ckSize = {CGUISetObjectVisualsCmd::XMLTAG_SIZE, "/Size", CGUISetObjectVisualsCmd::XMLTAG_TARGETWIDTH,
                        CGUISetObjectVisualsCmd::XMLTAG_TARGETHEIGHT};
const Group_t ckAlpha = {CGUISetObjectVisualsCmd::XMLTAG_ALPHA, "/Alpha", CGUISetObjectVisualsCmd::XMLTAG_TARGETALPHA,
                         nullptr};

// Reads one group in exactly the order WriteChange writes it. An easing value outside the known
// curves throws.
CGUISetObjectVisualsCmd::Change_t ReadChange(CGUIStreamReader& rkReader, const Group_t& rkGroup)
{
    CGUISetObjectVisualsCmd::Change_t kChange;
    rkReader.DeleteCommentTag(rkGroup.pcOpen);
    kChange.bActive = rkReader.ReadBool(CGUISetObjectVisualsCmd::XMLTAG_ACTIVE);
    if (rkGroup.pcSecond != nullptr)
    {
        // ReadFiniteTarget reads through CGUIStreamReader::GetInstance, the same reader
        // ReadFromStream passes in as rkReader.
        kChange.vFirst = CGUISetObjectVisualsCmd::ReadFiniteTarget(rkGroup.pcFirst, "CGUISetObjectVisualsCmd");
        kChange.vSecond = CGUISetObjectVisualsCmd::ReadFiniteTarget(rkGroup.pcSecond, "CGUISetObjectVisualsCmd");
    }
    else
    {
        // The alpha byte is widened to float. vSecond is set to 0 so the struct is fully defined.
        kChange.vFirst = rkReader.ReadUByte(rkGroup.pcFirst);
        kChange.vSecond = 0.0f;
    }
    kChange.bAnimate = rkReader.ReadBool(CGUISetObjectVisualsCmd::XMLTAG_ANIMATE);
    kChange.uiDuration = rkReader.ReadUInt(CGUISetObjectVisualsCmd::XMLTAG_DURATION);
    const int iEasing = rkReader.ReadInt(CGUISetObjectVisualsCmd::XMLTAG_EASINGTYPE);
    // The valid range is 0 up to EASE_NUM_OF - 1. For example, -1 or EASE_NUM_OF itself throws,
    // and the message names the group through its opening tag.
    if (iEasing < 0 || iEasing >= static_cast<int>(CGUIEasing::EASE_NUM_OF))
    {
        GUILOG_THROW_EXCEPTION(CGUIStreamingException(Zov_String(), rkReader.GetCurLine(), Zov_String(), Zov_String()),
                               Zov_String("CGUISetObjectVisualsCmd::ReadFromStream: Invalid easing type ") +
                                   Zov_String(iEasing) + " of " + rkGroup.pcOpen + ".\n");
    }
    kChange.eEasing = static_cast<CGUIEasing::EasingType_t>(iEasing);
    rkReader.DeleteCommentTag(rkGroup.pcClose);
    return kChange;
}

// Mirror of ReadChange; the order of the writes must match the order of its reads.
void WriteChange(CGUIStreamWriter& rkWriter, const Group_t& rkGroup, const CGUISetObjectVisualsCmd::Change_t& rkChange)
{
    rkWriter.WriteCommentTag(rkGroup.pcOpen);
    rkWriter.WriteBool(rkChange.bActive, CGUISetObjectVisualsCmd::XMLTAG_ACTIVE);
    if (rkGroup.pcSecond != nullptr)
    {
        rkWriter.WriteFloat(rkChange.vFirst, rkGroup.pcFirst);
        rkWriter.WriteFloat(rkChange.vSecond, rkGroup.pcSecond);
    }
    else
    {
        // vFirst of the alpha group comes from an unsigned byte in GetAlpha, so a value from 0 to
        // 255 survives the cast unchanged.
        rkWriter.WriteUByte(static_cast<unsigned char>(rkChange.vFirst), rkGroup.pcFirst);
    }
    rkWriter.WriteBool(rkChange.bAnimate, CGUISetObjectVisualsCmd::XMLTAG_ANIMATE);
    rkWriter.WriteUInt(rkChange.uiDuration, CGUISetObjectVisualsCmd::XMLTAG_DURATION);
    rkWriter.WriteInt(static_cast<int>(rkChange.eEasing), CGUISetObjectVisualsCmd::XMLTAG_EASINGTYPE);
    rkWriter.WriteCommentTag(rkGroup.pcClose);
}

/// Hands the new animation to its handler for good: deleted when finished,
/// started now.
void Launch(CGUIAnimation* pkAnimation)
{
    pkAnimation->SetDeletedAfterFinish(true);
    pkAnimation->StartAnimation();
}
} // namespace

CGUISetObjectVisualsCmd::CGUISetObjectVisualsCmd()
    : CGUICommand(0, 0, true), m_eTargetObject(ceNoHandle), m_bChangePosition(false), m_vTargetX(0.0f),
      m_vTargetY(0.0f), m_bAnimatePosition(false), m_uiPositionDuration(0), m_ePositionEasing(CGUIEasing::EASE_NONE),
      m_bChangeSize(false), m_vTargetWidth(0.0f), m_vTargetHeight(0.0f), m_bAnimateSize(false), m_uiSizeDuration(0),
      m_eSizeEasing(CGUIEasing::EASE_NONE), m_bChangeAlpha(false), m_ubTargetAlpha(0), m_bAnimateAlpha(false),
      m_uiAlphaDuration(0), m_eAlphaEasing(CGUIEasing::EASE_NONE)
{
    SetXMLTag("GUISetObjectVisualsCmd");
}

CGUISetObjectVisualsCmd::CGUISetObjectVisualsCmd(
    ObjectHandle_t eTargetObject, bool bChangePosition, float vTargetX, float vTargetY, bool bAnimatePosition,
    unsigned int uiPositionDuration, CGUIEasing::EasingType_t ePositionEasing, bool bChangeSize, float vTargetWidth,
    float vTargetHeight, bool bAnimateSize, unsigned int uiSizeDuration, CGUIEasing::EasingType_t eSizeEasing,
    bool bChangeAlpha, unsigned char ubTargetAlpha, bool bAnimateAlpha, unsigned int uiAlphaDuration,
    CGUIEasing::EasingType_t eAlphaEasing)
    : CGUICommand(0, 0, true), m_eTargetObject(eTargetObject), m_bChangePosition(bChangePosition),
      m_vTargetX(vTargetX), m_vTargetY(vTargetY), m_bAnimatePosition(bAnimatePosition),
      m_uiPositionDuration(uiPositionDuration), m_ePositionEasing(ePositionEasing), m_bChangeSize(bChangeSize),
      m_vTargetWidth(vTargetWidth), m_vTargetHeight(vTargetHeight), m_bAnimateSize(bAnimateSize),
      m_uiSizeDuration(uiSizeDuration), m_eSizeEasing(eSizeEasing), m_bChangeAlpha(bChangeAlpha),
      m_ubTargetAlpha(ubTargetAlpha), m_bAnimateAlpha(bAnimateAlpha), m_uiAlphaDuration(uiAlphaDuration),
      m_eAlphaEasing(eAlphaEasing)
{
    SetXMLTag("GUISetObjectVisualsCmd");
}

// Packs the position members into one Change_t so that writing and applying can share code with
// size and alpha.
CGUISetObjectVisualsCmd::Change_t CGUISetObjectVisualsCmd::GetPosition() const
{
    return Change_t{m_bChangePosition, m_vTargetX, m_vTargetY, m_bAnimatePosition, m_uiPositionDuration,
                    m_ePositionEasing};
}

CGUISetObjectVisualsCmd::Change_t CGUISetObjectVisualsCmd::GetSize() const
{
    return Change_t{m_bChangeSize, m_vTargetWidth, m_vTargetHeight, m_bAnimateSize, m_uiSizeDuration, m_eSizeEasing};
}

CGUISetObjectVisualsCmd::Change_t CGUISetObjectVisualsCmd::GetAlpha() const
{
    // Alpha is widened to float and has no second value.
    return Change_t{m_bChangeAlpha, static_cast<float>(m_ubTargetAlpha), 0.0f, m_bAnimateAlpha, m_uiAlphaDuration,
                    m_eAlphaEasing};
}

void CGUISetObjectVisualsCmd::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The minimum version is 0, so any version up to the current one is accepted.
    ReadStreamingHeader(SETOBJECTVISUALS_COMMAND_CLASS_VERSION, 0);
    const ObjectHandle_t eTarget = rkReader.ReadObjectID(XMLTAG_TARGETOBJECTID);
    const Change_t kPosition = ReadChange(rkReader, ckPosition);
    const Change_t kSize = ReadChange(rkReader, ckSize);
    const Change_t kAlpha = ReadChange(rkReader, ckAlpha);
    // Members are assigned only after all three groups and the base class part have been read.
    CGUICommand::ReadFromStream();
    m_eTargetObject = eTarget;
    m_bChangePosition = kPosition.bActive;
    m_vTargetX = kPosition.vFirst;
    m_vTargetY = kPosition.vSecond;
    m_bAnimatePosition = kPosition.bAnimate;
    m_uiPositionDuration = kPosition.uiDuration;
    m_ePositionEasing = kPosition.eEasing;
    m_bChangeSize = kSize.bActive;
    m_vTargetWidth = kSize.vFirst;
    m_vTargetHeight = kSize.vSecond;
    m_bAnimateSize = kSize.bAnimate;
    m_uiSizeDuration = kSize.uiDuration;
    m_eSizeEasing = kSize.eEasing;
    m_bChangeAlpha = kAlpha.bActive;
    // kAlpha.vFirst came from ReadUByte, so it lies between 0 and 255 and the cast loses nothing.
    m_ubTargetAlpha = static_cast<unsigned char>(kAlpha.vFirst);
    m_bAnimateAlpha = kAlpha.bAnimate;
    m_uiAlphaDuration = kAlpha.uiDuration;
    m_eAlphaEasing = kAlpha.eEasing;
}

float CGUISetObjectVisualsCmd::ReadFiniteTarget(const char* pcTag, const char* pcClass)
{
    const float vValue = CGUIStreamReader::GetInstance().ReadFloat(pcTag);
    // std::isfinite rejects both NaN and positive or negative infinity.
    if (std::isfinite(vValue))
    {
        return vValue;
    }
    // NaN or infinity would reach the object's geometry (layout, hit tests,
    // drawing), at once or through an animation.
    GUILOG(GUI_TRACE_WARNING, Zov_String(pcClass) + "::ReadFromStream: " + pcTag +
                                  " is not a finite number; set to 0.\n");
    return 0.0f;
}

void CGUISetObjectVisualsCmd::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    WriteStreamingHeader(bWriteClassID, XMLTAG_COMMANDCLASSID, CMD_SETOBJECTVISUALS,
                         SETOBJECTVISUALS_COMMAND_CLASS_VERSION);
    rkWriter.WriteObjectID(m_eTargetObject, XMLTAG_TARGETOBJECTID);
    WriteChange(rkWriter, ckPosition, GetPosition());
    WriteChange(rkWriter, ckSize, GetSize());
    WriteChange(rkWriter, ckAlpha, GetAlpha());
    CGUICommand::WriteToStream(false);
    WriteStreamingFooter(bWriteClassID);
}

void CGUISetObjectVisualsCmd::Do()
{
    // Passes copies of the three changes packed from the members.
    ApplyVisualsRule(m_eTargetObject, GetPosition(), GetSize(), GetAlpha());
}

// The three changes are independent and are handled in the order position, size, alpha. Each one
// is either set directly or launched as an animation.
void CGUISetObjectVisualsCmd::ApplyVisualsRule(ObjectHandle_t eTarget, const Change_t& rkPosition,
                                               const Change_t& rkSize, const Change_t& rkAlpha)
{
    if (eTarget == ceNoHandle)
    {
        return;
    }
    CGUIObject* pkTarget = CGUI::GetInstance().GetObjectByID(eTarget, false);
    if (pkTarget == nullptr)
    {
        return;
    }
    if (rkPosition.bActive)
    {
        if (rkPosition.bAnimate)
        {
            // The move starts from the object's current relative position, read at this moment,
            // and uses the same easing for both arguments.
            Launch(new CGUIAnimationMove(pkTarget, rkPosition.eEasing, rkPosition.eEasing, pkTarget->GetRelXPos(),
                                         pkTarget->GetRelYPos(), rkPosition.vFirst, rkPosition.vSecond,
                                         rkPosition.uiDuration, false, ANIMATION_STEP_TIME));
        }
        else
        {
            // Both coordinates are set before a single invalidation.
            pkTarget->SetRelXPos(rkPosition.vFirst);
            pkTarget->SetRelYPos(rkPosition.vSecond);
            pkTarget->InvalidateArea();
        }
    }
    if (rkSize.bActive)
    {
        if (rkSize.bAnimate)
        {
            // The resize starts from the object's current width and height, read at this moment.
            Launch(new CGUIAnimationSize(pkTarget, rkSize.eEasing, rkSize.eEasing, pkTarget->GetWidth(),
                                         pkTarget->GetHeight(), rkSize.vFirst, rkSize.vSecond, false,
                                         rkSize.uiDuration, ANIMATION_STEP_TIME));
        }
        else
        {
            // Width and height are both set before a single invalidation.
            pkTarget->SetWidth(rkSize.vFirst);
            pkTarget->SetHeight(rkSize.vSecond);
            pkTarget->InvalidateArea();
        }
    }
    if (rkAlpha.bActive)
    {
        if (rkAlpha.bAnimate)
        {
            // The fade starts from the object's current alpha, converted to float, and ends at the
            // target value.
            Launch(new CGUIAnimationAttribute(pkTarget, rkAlpha.uiDuration, CGUIAnimatedAttribute::ATTR_ALPHA,
                                              rkAlpha.eEasing, static_cast<float>(pkTarget->GetAlpha()),
                                              rkAlpha.vFirst));
        }
        else
        {
            // SetAlpha invalidates the object itself.
            pkTarget->SetAlpha(static_cast<unsigned char>(rkAlpha.vFirst));
        }
    }
}
