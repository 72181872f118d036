// A file-system wrapper over files kept in memory, for tests of what reads
// and writes through the wrapper (resource file handler, BMP writer) in both
// build variants: the firmware has no disk.
#ifndef ONDRIVEL_TEST_MEMORY_FILE_SYS_H
#define ONDRIVEL_TEST_MEMORY_FILE_SYS_H

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GUIComponentManager.h"
#include "GUIFileSysWrap.h"
#include "Zov_MemoryFile.h"
#include "ZovStringText.h"

namespace TestSupport
{

/// A file open for writing whose bytes grow without limit into m_kData.
class CGrowingMemoryFile : public Zov_MemoryFile
{
public:
    CGrowingMemoryFile() : Zov_MemoryFile(&m_ubDummy, 1, FS_WRITEACCESS) {}
    Zov_UInt Write8(const unsigned char* pubBuffer, Zov_UInt uiCount) override
    {
        m_kData.insert(m_kData.end(), pubBuffer, pubBuffer + uiCount);
        return uiCount;
    }
    Zov_UInt GetPosition() override { return static_cast<Zov_UInt>(m_kData.size()); }
    std::string Text() const { return std::string(m_kData.begin(), m_kData.end()); }

    std::vector<unsigned char> m_kData;

private:
    unsigned char m_ubDummy = 0;
};

/// Files by UTF-8 path. Reading opens a memory file over the stored bytes;
/// writing collects the bytes and stores them when the file is deleted.
/// Installed in the component manager while it lives.
class CMemoryFileSys : public CGUIFileSysWrap
{
public:
    typedef std::vector<unsigned char> Bytes;

    explicit CMemoryFileSys(const char* pcSeparator = "/") : m_kSeparator(pcSeparator)
    {
        CGUIComponentManager::GetInstance().SetFileSystem(this);
    }
    ~CMemoryFileSys() override { CGUIComponentManager::GetInstance().SetFileSystem(nullptr); }

    Zov_File* OpenPlatformFile(const Zov_String& kPath, unsigned int uiFlags) const override
    {
        const std::string kName = ToStd(kPath);
        m_kOpened.push_back(kName);
        if (uiFlags & FS_WRITEACCESS)
        {
            return new CWriteFile(const_cast<CMemoryFileSys*>(this), kName);
        }
        std::map<std::string, Bytes>::iterator it = m_kFiles.find(kName);
        if (it == m_kFiles.end() || it->second.empty())
        {
            return new Zov_MemoryFile(nullptr, 0, FS_READACCESS);
        }
        return new Zov_MemoryFile(it->second.data(), static_cast<Zov_UInt>(it->second.size()), uiFlags);
    }

    bool CheckIfFileExists(const Zov_String& kPath) const override { return m_kFiles.count(ToStd(kPath)) != 0; }

    const Zov_String& GetDirSeparator() const override { return m_kSeparator; }

    /// Stored files; a test adds inputs and inspects outputs here.
    mutable std::map<std::string, Bytes> m_kFiles;
    /// Every path asked for, in order.
    mutable std::vector<std::string> m_kOpened;

private:
    /// Stores its bytes in the owner's files when deleted.
    class CWriteFile : public CGrowingMemoryFile
    {
    public:
        CWriteFile(CMemoryFileSys* pkOwner, const std::string& kName) : m_pkOwner(pkOwner), m_kName(kName) {}
        ~CWriteFile() override { m_pkOwner->m_kFiles[m_kName] = m_kData; }

    private:
        CMemoryFileSys* m_pkOwner;
        std::string m_kName;
    };

    Zov_String m_kSeparator;
};

} // namespace TestSupport

#endif
