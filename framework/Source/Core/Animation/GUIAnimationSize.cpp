/*
 * Resizes one object through two records, width at index 0 and height at index 1. ApplyAnimation
 * applies both eased values and, if asked, moves the object by half of each size change so its
 * centre stays put. Reading accepts three stream layouts chosen by version, fills copies of the
 * records and commits them only after the frame end. Writing always uses the newest layout.
 */
#include "GUIAnimationSize.h"

#include "GUIFactory.h"
#include "GUIObject.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"

namespace
{
// These indices must match the order in which SetRecords adds the records.
const unsigned int cuiWidth = 0;
const unsigned int cuiHeight = 1;
const char* const cpcXMLTag = "GUIAnimationSize";
} // namespace

CGUIAnimationSize::CGUIAnimationSize() : m_bKeepCenterPosition(false)
{
    SetRecords(CGUIAnimatedAttribute(CGUIAnimatedAttribute::ATTR_WIDTH, CGUIEasing::EASE_NONE, 0.0f, 0.0f),
               CGUIAnimatedAttribute(CGUIAnimatedAttribute::ATTR_HEIGHT, CGUIEasing::EASE_NONE, 0.0f, 0.0f));
    SetXMLTag(cpcXMLTag);
}

CGUIAnimationSize::CGUIAnimationSize(CGUIObject* pAnimatedObject, CGUIEasing::EasingType_t eEasingWidth,
                                     CGUIEasing::EasingType_t eEasingHeight, float vStartWidth,
                                     float vStartHeight, float vTargetWidth, float vTargetHeight,
                                     bool bKeepCenterPosition, unsigned int uiDuration, unsigned int uiStepTime)
    : CGUIAnimation(pAnimatedObject, uiDuration, uiStepTime, false), m_bKeepCenterPosition(bKeepCenterPosition)
{
    SetRecords(CGUIAnimatedAttribute(CGUIAnimatedAttribute::ATTR_WIDTH, eEasingWidth, vStartWidth, vTargetWidth),
               CGUIAnimatedAttribute(CGUIAnimatedAttribute::ATTR_HEIGHT, eEasingHeight, vStartHeight,
                                     vTargetHeight));
    SetXMLTag(cpcXMLTag);
}

void CGUIAnimationSize::SetRecords(const CGUIAnimatedAttribute& rkWidth, const CGUIAnimatedAttribute& rkHeight)
{
    // Clearing first keeps exactly two records, at the indices cuiWidth and cuiHeight.
    RemoveAnimatedAttributes();
    AddAnimatedAttribute(rkWidth);
    AddAnimatedAttribute(rkHeight);
}

void CGUIAnimationSize::ApplyAnimation(unsigned int uiElapsedTime)
{
    CGUIObject* pkObject = GetAnimatedObject();
    if (pkObject == nullptr)
    {
        return;
    }
    pkObject->InvalidateArea();
    // The size before the step is kept so the centre shift below can use the real change.
    const float vOldWidth = pkObject->GetWidth();
    const float vOldHeight = pkObject->GetHeight();
    GetAnimatedAttribute(cuiWidth).ApplyEasedValue(*pkObject, uiElapsedTime, GetDuration());
    GetAnimatedAttribute(cuiHeight).ApplyEasedValue(*pkObject, uiElapsedTime, GetDuration());
    if (m_bKeepCenterPosition)
    {
        // The shift is half the actual growth, read back after the step, so any clamping or an
        // untouched side is already counted. Example: width 100 to 120 at x 50 moves x to 40, and
        // the centre stays at 100.
        pkObject->SetRelXPos(pkObject->GetRelXPos() - (pkObject->GetWidth() - vOldWidth) * 0.5f);
        pkObject->SetRelYPos(pkObject->GetRelYPos() - (pkObject->GetHeight() - vOldHeight) * 0.5f);
    }
    pkObject->InvalidateArea();
}

void CGUIAnimationSize::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const unsigned int uiVersion =
        ReadAnimationFrameStart(SIZE_ANIMATION_CLASS_VERSION, SIZE_ANIMATION_CLASS_MIN_VERSION);
    // The copies are changed and written back only after ReadAnimationFrameEnd, so a read that
    // throws leaves the records as they were.
    CGUIAnimatedAttribute kWidth = GetAnimatedAttribute(cuiWidth);
    CGUIAnimatedAttribute kHeight = GetAnimatedAttribute(cuiHeight);
    // Version 4 holds one block per side. Version 3 holds flat per-side tags. Older streams
    // interleave the fields: both easings, then both starts, then both targets, as in apcTags.
    if (uiVersion >= 4)
    {
        kWidth.ReadBlock("Width", "StartValue", "TargetValue");
        kHeight.ReadBlock("Height", "StartValue", "TargetValue");
    }
    else if (uiVersion == 3)
    {
        kWidth.ReadValues("EasingTypeWidth", "StartWidth", "TargetWidth");
        kHeight.ReadValues("EasingTypeHeight", "StartHeight", "TargetHeight");
    }
    else
    {
        static const char* const apcTags[6] = {"EasingTypeWidth", "EasingTypeHeight", "StartWidth",
                                               "StartHeight",     "TargetWidth",      "TargetHeight"};
        CGUIAnimatedAttribute::ReadInterleaved(kWidth, kHeight, apcTags);
    }
    // KeepCenterPosition follows the size fields in every version.
    const bool bKeepCenterPosition = rkReader.ReadBool("KeepCenterPosition");
    ReadAnimationFrameEnd();
    SetRecords(kWidth, kHeight);
    m_bKeepCenterPosition = bKeepCenterPosition;
}

void CGUIAnimationSize::WriteToStream(bool bWriteClassID)
{
    WriteAnimationFrameStart(bWriteClassID, ANIMATION_SIZE, SIZE_ANIMATION_CLASS_VERSION);
    // Always written as version 4 blocks, whatever version was read.
    GetAnimatedAttribute(cuiWidth).WriteBlock("Width", "StartValue", "TargetValue");
    GetAnimatedAttribute(cuiHeight).WriteBlock("Height", "StartValue", "TargetValue");
    CGUIStreamWriter::GetInstance().WriteBool(m_bKeepCenterPosition, "KeepCenterPosition");
    WriteAnimationFrameEnd(bWriteClassID);
}
