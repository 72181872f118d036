/*
 * Animates one attribute record of one object. Each step invalidates the object, calls
 * ApplyEasedValue of record 0 with the elapsed time and the duration, and invalidates again.
 * SetRecord keeps the list at a single record, and both constructors and ReadFromStream go through
 * it. On any status other than running, the object is made visible before the observers hear of
 * the change. Streaming wraps the record's type, easing and values in the base frame.
 */
#include "GUIAnimationAttribute.h"

#include "GUIFactory.h"
#include "GUIObject.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"

namespace
{
const char* const cpcXMLTag = "GUIAnimationAttribute";
// Step time used by the full constructor; the default constructor keeps the base's 0, which
// Schedule replaces with the handler's default.
const unsigned int cuiStepTime = 10;
} // namespace

CGUIAnimationAttribute::CGUIAnimationAttribute()
{
    SetRecord(CGUIAnimatedAttribute());
    SetXMLTag(cpcXMLTag);
}

CGUIAnimationAttribute::CGUIAnimationAttribute(CGUIObject* pkAnimatedObject, const unsigned int& uiDuration,
                                               const CGUIAnimatedAttribute::AnimatedAttribute_t& eTargetAttribute,
                                               const CGUIEasing::EasingType_t& eEasingType,
                                               const float& vStartValue, const float& vTargetValue)
    : CGUIAnimation(pkAnimatedObject, uiDuration, cuiStepTime, false)
{
    SetRecord(CGUIAnimatedAttribute(eTargetAttribute, eEasingType, vStartValue, vTargetValue));
    SetXMLTag(cpcXMLTag);
}

void CGUIAnimationAttribute::SetRecord(const CGUIAnimatedAttribute& rkRecord)
{
    // Clearing first leaves exactly one record, so index 0 is the record just given.
    RemoveAnimatedAttributes();
    AddAnimatedAttribute(rkRecord);
}

void CGUIAnimationAttribute::ApplyAnimation(unsigned int uiElapsedTime)
{
    CGUIObject* pkObject = GetAnimatedObject();
    if (pkObject == nullptr)
    {
        return;
    }
    // Called both before and after the change, so the object's old state and its new one are each
    // covered.
    pkObject->InvalidateArea();
    // Throws if the records were emptied through RemoveAnimatedAttributes.
    GetAnimatedAttribute(0).ApplyEasedValue(*pkObject, uiElapsedTime, GetDuration());
    pkObject->InvalidateArea();
}

void CGUIAnimationAttribute::OnStatusChanged(AnimationStatus_t eStatus)
{
    CGUIObject* pkObject = GetAnimatedObject();
    // Covers paused, stopped and finished, but not DELETED, which the base destructor sends
    // without reaching this override.
    if (eStatus != ANIMATION_RUNNING && pkObject != nullptr)
    {
        pkObject->SetInvisible(false);
    }
    CGUIAnimation::OnStatusChanged(eStatus);
}

void CGUIAnimationAttribute::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    ReadAnimationFrameStart(ANIMATION_ATTRIBUTE_CLASS_VERSION, 0);
    const CGUIAnimatedAttribute::AnimatedAttribute_t eAttribute =
        CGUIAnimatedAttribute::AttributeFromInt(rkReader.ReadInt("TargetAttribute"));
    // Placeholder easing and values; ReadValues fills them in from the named fields.
    CGUIAnimatedAttribute kRecord(eAttribute, CGUIEasing::EASE_NONE, 0.0f, 0.0f);
    kRecord.ReadValues("EasingType", "StartValue", "TargetValue");
    ReadAnimationFrameEnd();
    // The record is replaced only after the whole element has been read, so a throw while reading
    // keeps the old record.
    SetRecord(kRecord);
}

void CGUIAnimationAttribute::WriteToStream(bool bWriteClassID)
{
    // Copied first, so a missing record throws before anything is written.
    const CGUIAnimatedAttribute kRecord = GetAnimatedAttribute(0);
    WriteAnimationFrameStart(bWriteClassID, ANIMATION_ATTRIBUTE, ANIMATION_ATTRIBUTE_CLASS_VERSION);
    CGUIStreamWriter::GetInstance().WriteInt(static_cast<int>(kRecord.GetAttributeType()), "TargetAttribute");
    kRecord.WriteValues("EasingType", "StartValue", "TargetValue");
    WriteAnimationFrameEnd(bWriteClassID);
}
