/*
 * Animates five attributes of one object, one record each. m_eType maps a record index to its
 * attribute and m_bEnabled decides whether a step touches it. Record bounds-checks the index and
 * returns a copy, so every setter copies, changes the copy and writes it back with
 * SetAnimatedAttribute. ApplyAnimation takes each enabled record's value for the elapsed time and
 * sets it through SetAnimatedObjectNthAttribute. Streams at version 2 hold one tagged block per
 * attribute. Older streams hold a count and leave the remaining records as they were.
 */
#include "GUIAnimationStdGUIObject.h"

#include "GUIException.h"
#include "GUIFactory.h"
#include "GUIObject.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIStreamingException.h"
#include "GUITrace.h"

// Stream tags in record order, so tag i names the block of record i.
const char* const CGUIAnimationStdGUIObject::XMLTAG_ATTRIBUTES[NUM_ATTRIBUTES] = {"XPosition", "YPosition", "Width",
                                                                                 "Height", "Alpha"};

CGUIAnimationStdGUIObject::CGUIAnimationStdGUIObject()
{
    // No object; the five records start at 0 to 0 with linear easing.
    Init(CGUIEasing::EASE_LINEAR);
}

CGUIAnimationStdGUIObject::CGUIAnimationStdGUIObject(CGUIObject* pkAnimatedObject,
                                                     const CGUIEasing::EasingType_t& eEasing,
                                                     const unsigned int& uiDuration, const unsigned int& uiStepTime)
    : CGUIAnimation(pkAnimatedObject, uiDuration, uiStepTime, false)
{
    Init(eEasing);
    // With a null object SetValues returns early, so both start and target stay 0.
    SetStartValues(pkAnimatedObject);
    SetTargetValues(pkAnimatedObject);
}

void CGUIAnimationStdGUIObject::Init(const CGUIEasing::EasingType_t& eEasing)
{
    // Clearing first leaves exactly NUM_ATTRIBUTES records, record i at index i.
    RemoveAnimatedAttributes();
    for (unsigned int i = 0; i < NUM_ATTRIBUTES; ++i)
    {
        // The index itself is cast to the attribute type, so record i animates the attribute whose
        // enum value is i.
        m_eType[i] = static_cast<CGUIAnimatedAttribute::AnimatedAttribute_t>(i);
        m_bEnabled[i] = true;
        AddAnimatedAttribute(CGUIAnimatedAttribute(m_eType[i], eEasing, 0.0f, 0.0f));
    }
    // Set inside Init, so both constructors get the tag.
    SetXMLTag("GUIAnimationStdGUIObject");
}

CGUIAnimatedAttribute CGUIAnimationStdGUIObject::Record(const unsigned int& uiN) const
{
    // An index of 5 or more throws, so every value accessor of an out-of-range record throws
    // instead of reading past the records.
    if (uiN >= NUM_ATTRIBUTES)
    {
        GUILOG_THROW_EXCEPTION(CGUIException(), Zov_String("CGUIAnimationStdGUIObject: No attribute ") +
                                                    Zov_String(uiN) + ".\n");
    }
    // Returned by value: changing the result does not reach the animation without a
    // SetAnimatedAttribute.
    return GetAnimatedAttribute(uiN);
}

void CGUIAnimationStdGUIObject::SetValues(const CGUIObject* pkObject, bool bStart)
{
    if (pkObject == nullptr)
    {
        return;
    }
    for (unsigned int i = 0; i < NUM_ATTRIBUTES; ++i)
    {
        // Each record is copied, one end is replaced by the object's present value of that
        // attribute, and the copy is written back.
        CGUIAnimatedAttribute kRecord = Record(i);
        const Zov_Value vValue = CGUIAnimatedAttribute::GetObjectValue(*pkObject, m_eType[i]);
        if (bStart)
        {
            kRecord.SetStartValue(vValue);
        }
        else
        {
            kRecord.SetTargetValue(vValue);
        }
        SetAnimatedAttribute(i, kRecord);
    }
}

void CGUIAnimationStdGUIObject::SetStartValues(const CGUIObject* pkObject)
{
    SetValues(pkObject, true);
}

void CGUIAnimationStdGUIObject::SetTargetValues(const CGUIObject* pkObject)
{
    SetValues(pkObject, false);
}

void CGUIAnimationStdGUIObject::SetStartValueForNthAttribute(const unsigned int& uiN, const float& vValue)
{
    CGUIAnimatedAttribute kRecord = Record(uiN);
    kRecord.SetStartValue(vValue);
    SetAnimatedAttribute(uiN, kRecord);
}

float CGUIAnimationStdGUIObject::GetStartValueForNthAttribute(const unsigned int& uiN) const
{
    return Record(uiN).GetStartValue();
}

void CGUIAnimationStdGUIObject::SetTargetValueForNthAttribute(const unsigned int& uiN, const float& vValue)
{
    CGUIAnimatedAttribute kRecord = Record(uiN);
    kRecord.SetTargetValue(vValue);
    SetAnimatedAttribute(uiN, kRecord);
}

float CGUIAnimationStdGUIObject::GetTargetValueForNthAttribute(const unsigned int& uiN) const
{
    return Record(uiN).GetTargetValue();
}

void CGUIAnimationStdGUIObject::SetEasingForNthAttribute(const unsigned int& uiN,
                                                         const CGUIEasing::EasingType_t& eEasing)
{
    CGUIAnimatedAttribute kRecord = Record(uiN);
    kRecord.SetEasingType(eEasing);
    SetAnimatedAttribute(uiN, kRecord);
}

CGUIEasing::EasingType_t CGUIAnimationStdGUIObject::GetEasingForNthAttribute(const unsigned int& uiN) const
{
    return Record(uiN).GetEasingType();
}

void CGUIAnimationStdGUIObject::SetEnabledNthAttribute(const unsigned int& uiN, const bool& bEnabled)
{
    // Unlike the value accessors, an out-of-range index is silently ignored here.
    if (uiN < NUM_ATTRIBUTES)
    {
        m_bEnabled[uiN] = bEnabled;
    }
}

bool CGUIAnimationStdGUIObject::GetEnabledNthAttribute(const unsigned int& uiN) const
{
    // An out-of-range index reads as off.
    return uiN < NUM_ATTRIBUTES && m_bEnabled[uiN];
}

void CGUIAnimationStdGUIObject::SetAnimatedObjectNthAttribute(const unsigned int& uiN, const float& vValue)
{
    CGUIObject* pkObject = GetAnimatedObject();
    if (pkObject == nullptr)
    {
        return;
    }
    // A larger n sets nothing, but the area is still invalidated.
    if (uiN < NUM_ATTRIBUTES)
    {
        CGUIAnimatedAttribute::ApplyValue(*pkObject, m_eType[uiN], vValue);
    }
    pkObject->InvalidateArea();
}

float CGUIAnimationStdGUIObject::GetAnimatedObjectNthAttribute(const unsigned int& uiN) const
{
    const CGUIObject* pkObject = GetAnimatedObject();
    if (pkObject == nullptr || uiN >= NUM_ATTRIBUTES)
    {
        return 0.0f;
    }
    return CGUIAnimatedAttribute::GetObjectValue(*pkObject, m_eType[uiN]);
}

void CGUIAnimationStdGUIObject::ApplyAnimation(unsigned int uiElapsedTime)
{
    CGUIObject* pkObject = GetAnimatedObject();
    if (pkObject == nullptr)
    {
        return;
    }
    pkObject->InvalidateArea();
    for (unsigned int i = 0; i < NUM_ATTRIBUTES; ++i)
    {
        if (m_bEnabled[i])
        {
            // Disabled records are skipped, so their attributes keep whatever value they have.
            // Each enabled set also invalidates inside SetAnimatedObjectNthAttribute.
            SetAnimatedObjectNthAttribute(i, Record(i).GetValueAt(uiElapsedTime, GetDuration()));
        }
    }
    pkObject->InvalidateArea();
}

void CGUIAnimationStdGUIObject::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const unsigned int uiVersion = ReadAnimationFrameStart(STDGUIOBJECT_ANIMATION_CLASS_VERSION, 0);
    // Read into copies: a stream that fails halfway changes nothing.
    CGUIAnimatedAttribute akRecords[NUM_ATTRIBUTES];
    bool abEnabled[NUM_ATTRIBUTES];
    for (unsigned int i = 0; i < NUM_ATTRIBUTES; ++i)
    {
        // The copies start as the present state, so anything a layout does not hold keeps its
        // value. Example: a version 1 count of 3 leaves records 3 and 4 and their flags unchanged.
        akRecords[i] = Record(i);
        abEnabled[i] = m_bEnabled[i];
    }
    if (uiVersion >= 2)
    {
        for (unsigned int i = 0; i < NUM_ATTRIBUTES; ++i)
        {
            // Each block holds, in order: its opening tag, Enabled, then easing, start and target,
            // then the closing tag.
            rkReader.DeleteCommentTag(XMLTAG_ATTRIBUTES[i]);
            abEnabled[i] = rkReader.ReadBool("Enabled");
            akRecords[i].ReadValues("EasingType", "StartValue", "TargetValue");
            rkReader.DeleteCommentTag(Zov_String("/") + XMLTAG_ATTRIBUTES[i]);
        }
    }
    else
    {
        const int iCount = rkReader.ReadInt("NumOfAttr");
        // The count is checked before the loop, so the loop never indexes past the five copies; a
        // count of 6 or -1 throws.
        if (iCount < 0 || iCount > static_cast<int>(NUM_ATTRIBUTES))
        {
            GUILOG_THROW_EXCEPTION(
                CGUIStreamingException(Zov_String(), rkReader.GetCurLine(), Zov_String(), Zov_String()),
                Zov_String("CGUIAnimationStdGUIObject::ReadFromStream: Invalid NumOfAttr ") + Zov_String(iCount) +
                    ", at most " + Zov_String(NUM_ATTRIBUTES) + ".\n");
        }
        for (unsigned int i = 0; i < static_cast<unsigned int>(iCount); ++i)
        {
            akRecords[i].ReadValues("EasingType", "StartValue", "TargetValue");
            // Version 1 streams have no enable flags, so every record they hold is switched on.
            abEnabled[i] = true;
        }
    }
    // The copies are committed only after the frame end, so a throw anywhere before leaves the
    // records and flags untouched.
    ReadAnimationFrameEnd();
    for (unsigned int i = 0; i < NUM_ATTRIBUTES; ++i)
    {
        SetAnimatedAttribute(i, akRecords[i]);
        m_bEnabled[i] = abEnabled[i];
    }
}

void CGUIAnimationStdGUIObject::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // Always version 2, with all five blocks written, disabled ones included.
    WriteAnimationFrameStart(bWriteClassID, ANIMATION_STDGUIOBJECT, STDGUIOBJECT_ANIMATION_CLASS_VERSION);
    for (unsigned int i = 0; i < NUM_ATTRIBUTES; ++i)
    {
        rkWriter.WriteCommentTag(XMLTAG_ATTRIBUTES[i]);
        rkWriter.WriteBool(m_bEnabled[i], "Enabled");
        Record(i).WriteValues("EasingType", "StartValue", "TargetValue");
        rkWriter.WriteCommentTag(Zov_String("/") + XMLTAG_ATTRIBUTES[i]);
    }
    WriteAnimationFrameEnd(bWriteClassID);
}
