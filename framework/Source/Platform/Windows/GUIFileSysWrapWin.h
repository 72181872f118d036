#ifndef GUI_FILE_SYS_WRAP_WIN_H
#define GUI_FILE_SYS_WRAP_WIN_H

#ifdef ONDRIVEL_DESKTOP

#include "GUIFileSysWrap.h"

/// The desktop program's file-system wrapper over the Windows file API: paths
/// in Windows form (backslashes, a drive letter and a colon), files opened
/// from their UTF-16 path, directory listings through CGUIDirectoryWin.
/// CGUIFileSysWrap::GetInstance() returns the one instance of the process.
class CGUIFileSysWrapWin : public CGUIFileSysWrap
{
public:
    CGUIFileSysWrapWin();
    ~CGUIFileSysWrapWin() override;

    /// The program's folder with a trailing backslash.
    Zov_String GetExecutablePath() override;
    /// Rebuilds the list: one entry ("A:" and so on) per logical drive.
    Zov_TListDoubleLinked<CGUIDirInfo*>& GetDrives() override;
    /// USERPROFILE; else HOMEDRIVE followed by HOMEPATH; else the root path.
    Zov_String GetHomePath() const override;
    /// "C:".
    const Zov_String& GetRootPath() const override;
    /// One backslash.
    const Zov_String& GetDirSeparator() const override;
    /// Only an absolute drive path; false with a message otherwise or when
    /// the process cannot change to it.
    bool SetCurrentPath(const Zov_String& kPath) override;
    CGUIDirectory* DirAlloc(const Zov_String& kPath, const Zov_String& kNameFilter) const override;
    CGUIDirectory* DirAlloc(const Zov_String& kPath, const Zov_TListDoubleLinked<Zov_String>& kFilters,
                            unsigned int uiFlags, CGUIDirectory::SortFlag_t eSort, bool bSort) const override;
    /// Slashes become backslashes, a trailing separator goes, and the drive
    /// letter of an absolute path becomes upper case ("c:/a/" gives "C:\a").
    Zov_String MakePlatformPath(const Zov_String& kPath) const override;
    /// A drive path ("X:...") or a network path (two leading backslashes).
    bool IsStrAbsolute(const Zov_String& kPath) const override;
    /// The path is an existing logical drive ("C:").
    bool IsDrive(const Zov_String& kPath) const override;
    /// Copies a file (into a folder under its own name when the destination is
    /// a folder). Copying a file onto itself is refused, found by the file's
    /// identity (volume and file index), not by its name. Without bForce a
    /// target of the same time and size counts as copied already.
    bool CpFile(Zov_String kFrom, Zov_String kTo, bool bOverwrite, bool bForce) override;
    /// A platform file opened from the path's UTF-16 text.
    Zov_File* OpenPlatformFile(const Zov_String& kPath, unsigned int uiFlags) const override;
    bool CheckIfFileOrDirectoryExists(const Zov_String& kPath) const override;
    bool CheckIfFileExists(const Zov_String& kPath) const override;
    bool CheckIfDirectoryExists(const Zov_String& kPath) const override;
    /// Last write in seconds since 1970 (UTC); -1 when unknown.
    long long GetFileDateTime(const Zov_String& kPath) const override;
    /// In bytes, 64 bits; -1 when unknown.
    long long GetFileSize(const Zov_String& kPath) const override;
    bool RemoveFile(const Zov_String& kPath) const override;

    /// The attribute bits of the entry the platform form of the path names;
    /// false (and 0) when there is none. A name holding "*" or "?" names
    /// nothing: it is never searched as a pattern.
    bool GetAttributes(const Zov_String& kPath, unsigned long& rulAttributes) const;
    /// Reads the process's current directory into the current path.
    void GetCurrentWorkingDir();
    /// The value of an environment variable; empty when it is not set.
    Zov_String GetEnvStr(const Zov_String& kName) const;
};

#endif // ONDRIVEL_DESKTOP

#endif // GUI_FILE_SYS_WRAP_WIN_H
