#ifndef KORVANEL_STARTUP_H
#define KORVANEL_STARTUP_H

#include "KorvanelBase.h"

namespace NKorvanel
{

/// The firmware's start-up object: builds the board's wrappers - the
/// display environment over the video display controller with the main
/// layer and a hidden 160 x 120 overlay layer, the Zelm graphics wrapper,
/// the FreeType font wrapper, the null sound wrapper and the touch input.
class CKorvanelStartup : public CKorvanelBase
{
public:
    CKorvanelStartup() {}
    virtual ~CKorvanelStartup() {}

    /// Throws CGUIException (after an error line naming the group) when a
    /// wrapper cannot be created.
    virtual void ConstructWrapperClasses() override;
};

} // namespace NKorvanel

/// The program's arguments (argv[0] the program), read as options by the
/// next OndrivelStart: the board simulator's way to ask for the graphics
/// benchmark ("--benchmark..."). The strings must outlive that call.
void OndrivelSetArguments(int iArgc, const char* const* ppcArgv);
/// The GUI task's routine: from the resource archive in flash through the
/// configuration, the wrappers and the main loop to the shutdown, in the
/// calling task.
void OndrivelStart();
/// How the last OndrivelStart ended (CKorvanelBase::EXIT_CLEAN and its
/// siblings), for a simulator that turns it into the process's status.
int OndrivelExitStatus();

#endif // KORVANEL_STARTUP_H
