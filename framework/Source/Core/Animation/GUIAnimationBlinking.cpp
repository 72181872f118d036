/*
 * Blinks one object: each step hides it when IsOnAt finds the elapsed time in the off part of the
 * on-plus-off period. Any status other than running makes the object visible again before the
 * observers hear of it. Reading accepts both the current layout, where the times follow the base
 * block inside the object's own tag, and the first layout, where the times came first and
 * untagged. Writing always uses the current layout.
 */
#include "GUIAnimationBlinking.h"

#include "GUIFactory.h"
#include "GUIObject.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"

CGUIAnimationBlinking::CGUIAnimationBlinking() : m_uiOnTime(0), m_uiOffTime(0)
{
    // Replaces the base tag; the frame helpers and ReadFromStream use it for the object's own
    // block.
    SetXMLTag("GUIAnimationBlinking");
}

bool CGUIAnimationBlinking::IsOnAt(unsigned int uiElapsedTime) const
{
    // 64 bits: the two 32-bit times may add up to 2^32, which would wrap to
    // a period of 0.
    const unsigned long long ullPeriod = static_cast<unsigned long long>(m_uiOnTime) + m_uiOffTime;
    if (ullPeriod == 0)
    {
        return true;
    }
    // Example: with on 300 and off 200, elapsed 300 is on (the remainder equals the on time), 301
    // is off, and 500 is on again. With an on time of 0, the object shows only at exact multiples
    // of the period.
    return uiElapsedTime % ullPeriod <= m_uiOnTime;
}

void CGUIAnimationBlinking::ApplyAnimation(unsigned int uiElapsedTime)
{
    CGUIObject* pkObject = GetAnimatedObject();
    if (pkObject != nullptr)
    {
        pkObject->SetInvisible(!IsOnAt(uiElapsedTime));
    }
}

void CGUIAnimationBlinking::OnStatusChanged(AnimationStatus_t eStatus)
{
    CGUIObject* pkObject = GetAnimatedObject();
    if (eStatus != ANIMATION_RUNNING && pkObject != nullptr)
    {
        pkObject->SetInvisible(false);
    }
    CGUIAnimation::OnStatusChanged(eStatus);
}

void CGUIAnimationBlinking::ReadFromStream()
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The times go into locals first, so a throw while reading leaves the current times unchanged.
    unsigned int uiOnTime = 0;
    unsigned int uiOffTime = 0;
    const unsigned int uiVersion = ReadStreamingHeader(BLINKING_ANIMATION_CLASS_VERSION, 0);
    if (uiVersion >= 2)
    {
        // The same steps as ReadAnimationFrameStart, but reading the header here keeps the version
        // for the branch above.
        CGUIAnimation::ReadFromStream();
        rkReader.DeleteCommentTag(m_kXMLTag);
        uiOnTime = static_cast<unsigned int>(rkReader.ReadInt("OnTime"));
        uiOffTime = static_cast<unsigned int>(rkReader.ReadInt("OffTime"));
        ReadAnimationFrameEnd();
    }
    else
    {
        // The first version kept its times before the base block, untagged.
        uiOnTime = static_cast<unsigned int>(rkReader.ReadInt("OnTime"));
        uiOffTime = static_cast<unsigned int>(rkReader.ReadInt("OffTime"));
        CGUIAnimation::ReadFromStream();
    }
    m_uiOnTime = uiOnTime;
    m_uiOffTime = uiOffTime;
}

void CGUIAnimationBlinking::WriteToStream(bool bWriteClassID)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // Always writes the version 2 layout, matching the first branch of ReadFromStream.
    WriteAnimationFrameStart(bWriteClassID, ANIMATION_BLINKING, BLINKING_ANIMATION_CLASS_VERSION);
    rkWriter.WriteInt(static_cast<int>(m_uiOnTime), "OnTime");
    rkWriter.WriteInt(static_cast<int>(m_uiOffTime), "OffTime");
    WriteAnimationFrameEnd(bWriteClassID);
}
