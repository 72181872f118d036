#ifndef GUI_FILE_SYS_WRAP_DUMMY_H
#define GUI_FILE_SYS_WRAP_DUMMY_H

#include "GUIFileSysWrap.h"

/// File-system wrapper of a platform without a file system of its own
/// (the firmware): paths stay as they are, no file exists, the separator is
/// "/", and platform files are opened through the core library's stub I/O.
class CGUIFileSysWrapDummy : public CGUIFileSysWrap
{
public:
    CGUIFileSysWrapDummy();
    virtual ~CGUIFileSysWrapDummy();
};

#endif // GUI_FILE_SYS_WRAP_DUMMY_H
