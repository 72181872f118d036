#ifndef GUI_FILE_SYS_WRAP_H
#define GUI_FILE_SYS_WRAP_H

#include "GUIDirectory.h"
#include "Zov_String.h"
#include "Zov_TListDoubleLinked.h"

class Zov_File;

/// The file-system wrapper: directory listing, path conventions and file
/// tests of the platform, and the path arithmetic common to all platforms
/// (splitting, file names and suffixes, normalising "." and "..", relative
/// paths).
///
/// GetInstance() is the process-wide wrapper of the platform, made on first
/// use and destroyed at program exit; its users never delete it. The
/// component manager falls back to it and never deletes it either.
///
/// The platform questions have negative answers here (no file, no drive,
/// nothing listed), so a wrapper needs to answer only what its platform has.
class CGUIFileSysWrap
{
public:
    /// The separators of Windows and POSIX paths (archives use POSIX).
    static const Zov_String ms_DirSepWin;
    static const Zov_String ms_DirSepPOSIX;
    static const Zov_String& GetWinDirSeparator() { return ms_DirSepWin; }
    static const Zov_String& GetPOSIXDirSeparator() { return ms_DirSepPOSIX; }

    /// The process-wide wrapper; never null.
    static CGUIFileSysWrap& GetInstance();

    CGUIFileSysWrap();
    virtual ~CGUIFileSysWrap();

    virtual Zov_String GetExecutablePath();
    virtual Zov_TListDoubleLinked<CGUIDirInfo*>& GetDrives();
    virtual Zov_String GetHomePath() const;
    virtual const Zov_String& GetRootPath() const;
    /// The platform's directory separator.
    virtual const Zov_String& GetDirSeparator() const;
    virtual bool SetCurrentPath(const Zov_String& kPath);
    virtual CGUIDirectory* DirAlloc(const Zov_String& kPath, const Zov_String& kNameFilter) const;
    virtual CGUIDirectory* DirAlloc(const Zov_String& kPath, const Zov_TListDoubleLinked<Zov_String>& kFilters,
                                    unsigned int uiFlags, CGUIDirectory::SortFlag_t eSort, bool bSort) const;
    /// The path in the platform's form (unchanged here).
    virtual Zov_String MakePlatformPath(const Zov_String& kPath) const;
    /// Removes "." components and collapses "name/.." pairs; leading ".."
    /// of a relative path stay. The root of an absolute path stays: "/a/../b"
    /// gives "/b" and "/../x" gives "/x". False (result untouched) when the
    /// separator is not one ASCII character.
    virtual bool MakeNormalizedPlatformPath(const Zov_String& kPath, Zov_String& rkResult) const;
    /// The path that leads from directory kFrom to kTo ("." for equal paths);
    /// false when none can be made.
    virtual bool CreateRelativePath(const Zov_String& kFrom, const Zov_String& kTo, Zov_String& rkResult) const;
    /// The path with a separator at its end (an empty path stays empty).
    virtual Zov_String MakeDirectoryPath(const Zov_String& kPath) const;
    virtual bool IsStrAbsolute(const Zov_String& kPath) const;
    virtual bool IsDrive(const Zov_String& kPath) const;
    virtual bool CpFile(Zov_String kFrom, Zov_String kTo, bool bOverwrite, bool bKeepDate);
    /// A new platform file for the path (handed to the platform as UTF-8)
    /// with the given Zov_File access flags. The caller owns and deletes it;
    /// whether it opened shows in its IsOpen() and last error.
    virtual Zov_File* OpenPlatformFile(const Zov_String& kPath, unsigned int uiFlags) const;
    virtual bool CheckIfFileOrDirectoryExists(const Zov_String& kPath) const;
    /// Whether a file of that name exists (this base knows no files: false).
    virtual bool CheckIfFileExists(const Zov_String& kPath) const;
    virtual bool CheckIfDirectoryExists(const Zov_String& kPath) const;
    /// -1: unknown.
    virtual long long GetFileDateTime(const Zov_String& kPath) const;
    /// -1: unknown.
    virtual long long GetFileSize(const Zov_String& kPath) const;
    virtual bool RemoveFile(const Zov_String& kPath) const;

    /// The current directory in the platform's form.
    const Zov_String& GetCurrentPath() const { return m_kCurrentPath; }
    /// The directory part of a path: a drive unchanged; otherwise the platform
    /// form up to its last separator, or empty without one.
    Zov_String GetPath(const Zov_String& kPath) const;
    /// An absolute path unchanged; otherwise current path + separator + path,
    /// normalised (false when that fails).
    bool MakeAbsolutePath(const Zov_String& kPath, Zov_String& rkResult) const;

    /// Splits kOrg at the first (bFromLeftMost) or last occurrence of the
    /// separator; without one, left is kOrg and right empty.
    void SeparateString(const Zov_String& kOrg, Zov_String& rkLeft, Zov_String& rkRight,
                        const Zov_String& kSeparator, bool bFromLeftMost) const;
    /// The part after the last separator; the path itself when that is empty.
    Zov_String GetFileName(const Zov_String& kPath) const;
    /// The text after the last dot of the file name.
    Zov_String GetFileSuffix(const Zov_String& kPath) const;
    /// 0 for null, -1 for a separator that is not one ASCII character.
    int CountNumberOfSeparators(const char* pcUTF8Path) const;

    /// Deletes every drive entry. Called when the root object is destroyed
    /// and by the destructor.
    virtual void DeInit();

protected:
    Zov_String m_kCurrentPath;
    Zov_TListDoubleLinked<CGUIDirInfo*> m_kDrivesList;

private:
    CGUIFileSysWrap(const CGUIFileSysWrap&);
    CGUIFileSysWrap& operator=(const CGUIFileSysWrap&);
};

#endif // GUI_FILE_SYS_WRAP_H
