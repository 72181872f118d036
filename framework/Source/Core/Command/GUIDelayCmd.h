#ifndef GUI_DELAY_CMD_H
#define GUI_DELAY_CMD_H

#include "GUICommand.h"

/// Lets its additional commands run a number of milliseconds after it was
/// queued: the duration is the command's time until next execution, which
/// the handler counts down, and every run restores it, so that the same
/// object waits the full duration each time it is queued.
class CGUIDelayCmd : public CGUICommand
{
public:
    static constexpr unsigned int DELAY_COMMAND_CLASSVERSION = 1;
    static constexpr const char* XMLTAG_DURATION = "Duration";

    /// Duration 0: no wait.
    CGUIDelayCmd();

    /// Reads "Duration" and makes it the time until next execution.
    virtual void ReadFromStream();
    virtual void WriteToStream(bool bWriteClassID);
    /// Finished, and the wait set back to the duration for the next queueing.
    virtual void Do();

    unsigned int GetDuration() const { return m_uiDuration; }
    /// The duration, which is also the wait from now on.
    void SetDuration(unsigned int uiDuration);

private:
    unsigned int m_uiDuration;
};

#endif // GUI_DELAY_CMD_H
