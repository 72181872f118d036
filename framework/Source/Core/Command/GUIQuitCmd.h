#ifndef GUI_QUIT_CMD_H
#define GUI_QUIT_CMD_H

#include "GUICommand.h"

/// Ends the main loop: the iteration in progress is the last one.
class CGUIQuitCmd : public CGUICommand
{
public:
    static constexpr unsigned int QUITCMD_CLASSVERSION = 1;

    CGUIQuitCmd();

    virtual void ReadFromStream();
    virtual void WriteToStream(bool bWriteClassID);
    /// Quit of the root object.
    virtual void Do();
};

#endif // GUI_QUIT_CMD_H
