/*
 * Holds a shared command and runs no motion. Its first step stops it, and the stop notification
 * hands the command to the command handler. Reading takes the command from the factory manager and
 * forces the duration to 0.
 */
#include "GUIAnimationTrigger.h"

#include "GUICommandHandler.h"
#include "GUIFactory.h"
#include "GUIFactoryManager.h"
#include "GUIStreamWriter.h"

namespace
{
const char* const cpcXMLTag = "GUIAnimationTrigger";
// Used only by the command constructor; the default constructor keeps the base step time.
const unsigned int cuiStepTime = 25;
} // namespace

CGUIAnimationTrigger::CGUIAnimationTrigger()
{
    SetXMLTag(cpcXMLTag);
}

CGUIAnimationTrigger::CGUIAnimationTrigger(CGUICommandPtr pkCommand)
    : CGUIAnimation(nullptr, 0, cuiStepTime, false), m_pkCommand(pkCommand)
{
    SetXMLTag(cpcXMLTag);
}

void CGUIAnimationTrigger::ApplyAnimation(unsigned int)
{
    // The observers told of the stop may delete this trigger: nothing may
    // follow the call.
    StopAnimation();
}

void CGUIAnimationTrigger::OnStatusChanged(AnimationStatus_t eStatus)
{
    // The command is queued before the base call, while this object is certainly alive; observers
    // told afterwards may delete it.
    if (eStatus == ANIMATION_STOPPED && m_pkCommand)
    {
        GETCMDHDL.Execute(m_pkCommand);
    }
    CGUIAnimation::OnStatusChanged(eStatus);
}

void CGUIAnimationTrigger::ReadFromStream()
{
    ReadAnimationFrameStart(TRIGGER_ANIMATION_CLASS_VERSION, 0);
    SetDuration(0);
    const CGUICommandPtr pkCommand = CGUIComponentManager::GetInstance().GetFactoryManager().LoadCommandFromStream();
    ReadAnimationFrameEnd();
    // Assigned after the frame end, so a read that throws keeps the old command.
    m_pkCommand = pkCommand;
}

void CGUIAnimationTrigger::WriteToStream(bool bWriteClassID)
{
    WriteAnimationFrameStart(bWriteClassID, ANIMATION_TRIGGER, TRIGGER_ANIMATION_CLASS_VERSION);
    CGUIStreamWriter::GetInstance().WriteCommandToFile(m_pkCommand);
    WriteAnimationFrameEnd(bWriteClassID);
}
