/*
 * Evaluates one animated attribute record along its easing curve and writes the result into a GUI
 * object through that object's setters. It also streams the record's easing, start and target
 * values through the shared stream reader and writer. GetValueAt gives CGUIEasing the elapsed
 * time, the start value, the change and the duration, and ApplyEasedValue passes that result to
 * ApplyValue, which clamps sizes and wraps alpha. The readers filter stream numbers through
 * EasingFromInt and assign members only after every read has returned.
 */
#include "GUIAnimatedAttribute.h"

#include <cmath>

#include "GUIObject.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"

namespace
{
// WriteBlock and ReadBlock both store the easing under this one tag, so the two sides stay
// matched.
const char* const cpcEasingTag = "EasingType";
}

Zov_Value CGUIAnimatedAttribute::GetValueAt(unsigned int uiElapsedTime, unsigned int uiDuration) const
{
    // Only a valid curve with a duration above 0 snaps to the target once time runs out;
    // EASE_NONE, easing numbers out of range and a zero duration all go on to CGUIEasing.
    if (m_eEasingType != CGUIEasing::EASE_NONE && m_eEasingType < CGUIEasing::EASE_NUM_OF && uiDuration > 0 &&
        uiElapsedTime >= uiDuration)
    {
        // Every curve ends on start + change; start + (target - start) may
        // miss the target by a rounding step.
        return m_vTargetValue;
    }
    CGUIEasing kEasing;
    // The curve is given the change rather than the target: with start 10 and target 30 it
    // receives 20.
    return kEasing(m_eEasingType, static_cast<float>(uiElapsedTime), m_vStartValue, m_vTargetValue - m_vStartValue,
                   static_cast<float>(uiDuration));
}

void CGUIAnimatedAttribute::ApplyEasedValue(CGUIObject& rkObject, unsigned int uiElapsedTime,
                                            unsigned int uiDuration) const
{
    // With EASE_NONE the object keeps whatever value it already has.
    if (m_eEasingType != CGUIEasing::EASE_NONE)
    {
        ApplyValue(rkObject, m_eAttributeType, GetValueAt(uiElapsedTime, uiDuration));
    }
}

unsigned char CGUIAnimatedAttribute::AlphaOf(Zov_Value vValue)
{
    // fmod keeps the low bits of values beyond the range of int exactly (a
    // float above 2^24 is an integer anyway).
    float vLow = std::fmod(std::trunc(vValue), 256.0f);
    // fmod keeps the sign of its first operand, so -1 stays -1 here and the addition turns it into
    // 255.
    if (vLow < 0.0f)
    {
        vLow += 256.0f;
    }
    return static_cast<unsigned char>(vLow);
}

void CGUIAnimatedAttribute::ApplyValue(CGUIObject& rkObject, AnimatedAttribute_t eAttribute, Zov_Value vValue)
{
    // This check is what lets AlphaOf and the size clamps assume a finite value; a NaN or infinite
    // curve result leaves the object untouched.
    if (!std::isfinite(vValue))
    {
        return;
    }
    switch (eAttribute)
    {
    case ATTR_XPOS:
        rkObject.SetRelXPos(vValue);
        break;
    case ATTR_YPOS:
        rkObject.SetRelYPos(vValue);
        break;
    case ATTR_WIDTH:
        rkObject.SetWidth(vValue < 0.0f ? 0.0f : vValue);
        break;
    case ATTR_HEIGHT:
        rkObject.SetHeight(vValue < 0.0f ? 0.0f : vValue);
        break;
    case ATTR_ALPHA:
        rkObject.SetAlpha(AlphaOf(vValue));
        break;
    default:
        break;
    }
}

Zov_Value CGUIAnimatedAttribute::GetObjectValue(const CGUIObject& rkObject, AnimatedAttribute_t eAttribute)
{
    switch (eAttribute)
    {
    case ATTR_XPOS:
        return rkObject.GetRelXPos();
    case ATTR_YPOS:
        return rkObject.GetRelYPos();
    case ATTR_WIDTH:
        return rkObject.GetWidth();
    case ATTR_HEIGHT:
        return rkObject.GetHeight();
    case ATTR_ALPHA:
        return static_cast<Zov_Value>(rkObject.GetAlpha());
    default:
        return 0.0f;
    }
}

CGUIAnimatedAttribute::AnimatedAttribute_t CGUIAnimatedAttribute::AttributeFromInt(int iValue)
{
    // ATTR_FIRST is 0 and ATTR_COUNT is 5, so only 0 to 4 pass; for example, 5 or -1 becomes
    // ATTR_NONE.
    if (iValue < ATTR_FIRST || iValue >= ATTR_COUNT)
    {
        return ATTR_NONE;
    }
    return static_cast<AnimatedAttribute_t>(iValue);
}

CGUIEasing::EasingType_t CGUIAnimatedAttribute::EasingFromInt(int iValue)
{
    if (iValue < 0 || iValue >= CGUIEasing::EASE_NUM_OF)
    {
        return CGUIEasing::EASE_NONE;
    }
    return static_cast<CGUIEasing::EasingType_t>(iValue);
}

void CGUIAnimatedAttribute::WriteValues(const char* pcEasingTag, const char* pcStartTag,
                                        const char* pcTargetTag) const
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    rkWriter.WriteInt(static_cast<int>(m_eEasingType), pcEasingTag);
    rkWriter.WriteFloat(m_vStartValue, pcStartTag);
    rkWriter.WriteFloat(m_vTargetValue, pcTargetTag);
}

void CGUIAnimatedAttribute::ReadValues(const char* pcEasingTag, const char* pcStartTag, const char* pcTargetTag)
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // All three reads go into locals first, and the members are assigned only after the last read
    // returns, so this ordering must be kept.
    const CGUIEasing::EasingType_t eEasing = EasingFromInt(rkReader.ReadInt(pcEasingTag));
    const Zov_Value vStart = rkReader.ReadFloat(pcStartTag);
    const Zov_Value vTarget = rkReader.ReadFloat(pcTargetTag);
    m_eEasingType = eEasing;
    m_vStartValue = vStart;
    m_vTargetValue = vTarget;
}

void CGUIAnimatedAttribute::WriteBlock(const char* pcBlockTag, const char* pcStartTag, const char* pcTargetTag) const
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // The closing comment tag is the block name with a slash in front; for example, "Pos" is
    // closed by "/Pos".
    rkWriter.WriteCommentTag(pcBlockTag);
    WriteValues(cpcEasingTag, pcStartTag, pcTargetTag);
    rkWriter.WriteCommentTag(Zov_String("/") + pcBlockTag);
}

void CGUIAnimatedAttribute::ReadBlock(const char* pcBlockTag, const char* pcStartTag, const char* pcTargetTag)
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // Tags are taken in the order WriteBlock writes them: opening tag, easing, start value, target
    // value, closing tag.
    rkReader.DeleteCommentTag(pcBlockTag);
    ReadValues(cpcEasingTag, pcStartTag, pcTargetTag);
    rkReader.DeleteCommentTag(Zov_String("/") + pcBlockTag);
}

void CGUIAnimatedAttribute::ReadInterleaved(CGUIAnimatedAttribute& rkFirst, CGUIAnimatedAttribute& rkSecond,
                                            const char* const (&apcTags)[6])
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The working copies keep each record's attribute type and take the six reads; the originals
    // are overwritten only after the last read returns.
    CGUIAnimatedAttribute kFirst(rkFirst);
    CGUIAnimatedAttribute kSecond(rkSecond);
    kFirst.m_eEasingType = EasingFromInt(rkReader.ReadInt(apcTags[0]));
    kSecond.m_eEasingType = EasingFromInt(rkReader.ReadInt(apcTags[1]));
    kFirst.m_vStartValue = rkReader.ReadFloat(apcTags[2]);
    kSecond.m_vStartValue = rkReader.ReadFloat(apcTags[3]);
    kFirst.m_vTargetValue = rkReader.ReadFloat(apcTags[4]);
    kSecond.m_vTargetValue = rkReader.ReadFloat(apcTags[5]);
    rkFirst = kFirst;
    rkSecond = kSecond;
}
