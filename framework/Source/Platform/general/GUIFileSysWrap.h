#ifndef GUI_FILE_SYS_WRAP_H
#define GUI_FILE_SYS_WRAP_H

#include "Zov_String.h"

class Zov_File;

/// The file-system wrapper: opens platform files and answers path questions
/// in the platform's terms.
///
/// GetInstance() is the process-wide wrapper of the platform, made on first
/// use and destroyed at program exit; its users never delete it. The
/// component manager falls back to it and never deletes it either.
class CGUIFileSysWrap
{
public:
    /// The separator of POSIX paths and of paths inside resource archives.
    static const Zov_String ms_DirSepPOSIX;

    /// The process-wide wrapper; never null.
    static CGUIFileSysWrap& GetInstance();

    CGUIFileSysWrap();
    virtual ~CGUIFileSysWrap();

    /// A new platform file for the path (handed to the platform as UTF-8)
    /// with the given Zov_File access flags. The caller owns and deletes it;
    /// whether it opened shows in its IsOpen() and last error.
    virtual Zov_File* OpenPlatformFile(const Zov_String& kPath, unsigned int uiFlags) const;

    /// The path in the platform's form (unchanged here).
    virtual Zov_String MakePlatformPath(const Zov_String& kPath) const;

    /// Whether a file of that name exists (this base knows no files: false).
    virtual bool CheckIfFileExists(const Zov_String& kPath) const;

    /// The platform's directory separator.
    virtual const Zov_String& GetDirSeparator() const;

    /// Called when the root object is destroyed.
    virtual void DeInit();

private:
    CGUIFileSysWrap(const CGUIFileSysWrap&);
    CGUIFileSysWrap& operator=(const CGUIFileSysWrap&);
};

#endif // GUI_FILE_SYS_WRAP_H
