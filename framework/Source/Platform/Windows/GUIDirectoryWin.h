#ifndef GUI_DIRECTORY_WIN_H
#define GUI_DIRECTORY_WIN_H

#ifdef ONDRIVEL_DESKTOP

#include "GUIDirectory.h"

/// One entry of a Windows file system; the attribute questions ask Windows
/// about the entry's full path each time.
class CGUIDirInfoWin : public CGUIDirInfo
{
public:
    explicit CGUIDirInfoWin(const Zov_String& kName, const Zov_String& kDirectory = Zov_String());
    ~CGUIDirInfoWin() override;

    /// A drive, "..", or an entry Windows finds.
    bool Exists() const override;
    /// A drive, "..", or an entry with the directory attribute; an entry that
    /// is not found is logged and is no directory.
    bool IsDir() const override;
    /// Neither a link nor a directory.
    bool IsFile() const override;
    /// A shell link (suffix "lnk") or a symbolic link (reparse point).
    bool IsSymLink() const override;
    bool IsHidden() const override;
    bool IsSystem() const override;
    bool IsExecutable() const override;
    bool IsWritable() const override;
    unsigned long long GetSize() const override;
    DateTime_t GetDateTime(int iKind) const override;

private:
    bool IsDotDot() const;
};

/// A directory of a Windows file system: read with the directory search,
/// changed with the file API.
class CGUIDirectoryWin : public CGUIDirectory
{
public:
    CGUIDirectoryWin(const Zov_String& kPath, const Zov_String& kNameFilter);
    CGUIDirectoryWin(const Zov_String& kPath, const StringList_t& kNameFilters, unsigned int uiFilterFlags,
                     SortFlag_t eSort, bool bSort);
    ~CGUIDirectoryWin() override;

    bool Exists() const override;
    bool IsReadable() const override;
    bool IsDrive() const override;
    bool CreateSubDir(const Zov_String& kName) override;
    bool RemoveFile(const Zov_String& kName) override;
    bool Rename(const Zov_String& kOldName, const Zov_String& kNewName) override;
    /// Removes the subdirectory; with bRecursive also everything in it. A
    /// symbolic link is removed itself and never descended through, so a
    /// removal cannot reach beyond the subdirectory.
    bool RemoveSubDir(const Zov_String& kName, bool bRecursive) override;
    /// Lists the entries matching any name filter ("*.*" without one), each
    /// once, then filters and sorts them.
    void Update() override;

private:
    Zov_String EntryPath(const Zov_String& kName) const;
};

#endif // ONDRIVEL_DESKTOP

#endif // GUI_DIRECTORY_WIN_H
