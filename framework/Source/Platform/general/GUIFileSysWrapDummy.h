#ifndef GUI_FILE_SYS_WRAP_DUMMY_H
#define GUI_FILE_SYS_WRAP_DUMMY_H

#include "GUIFileSysWrap.h"

/// File-system wrapper of a platform without a file system of its own
/// (the firmware, which reads its files through the resource file handler):
/// every question has a negative answer, paths stay as they are and the
/// separator is "/". Platform files are opened through the core library's
/// stub I/O.
class CGUIFileSysWrapDummy : public CGUIFileSysWrap
{
public:
    CGUIFileSysWrapDummy();
    ~CGUIFileSysWrapDummy() override;

    Zov_String GetExecutablePath() override { return Zov_String(); }
    Zov_String GetHomePath() const override { return Zov_String(); }
    const Zov_String& GetDirSeparator() const override { return ms_DirSepPOSIX; }
    bool SetCurrentPath(const Zov_String&) override { return true; }
};

#endif // GUI_FILE_SYS_WRAP_DUMMY_H
