/*
 * Gives the framework the host's files: a read copies the whole file into a memory file, and a
 * write collects its bytes in memory and stores them only when that file object is deleted. Every
 * write file shares one failure counter, which StoreFailures reports. The path queries run stat on
 * the UTF-8 path from HostPath. A file that cannot be read comes back as an empty memory file with
 * no flags, not as null.
 */
#include "HostFileSys.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "Zov_MemoryFile.h"

namespace DemoGUI
{

namespace
{

// Raised by each write file whose bytes could not be stored; nothing resets it, so it counts from
// program start.
unsigned int s_uiStoreFailures = 0;

/// Holds the bytes of a file read whole, so that they outlive the memory
/// file over them (a base is built before the next one).
struct CBytesHolder
{
    // CHostReadFile lists this base before Zov_MemoryFile, so the vector is built first and
    // already holds the moved bytes when the memory file takes their address.
    std::vector<unsigned char> m_aubData;
};

/// A host file read into memory.
class CHostReadFile : private CBytesHolder, public Zov_MemoryFile
{
public:
    // An empty vector passes a null pointer and size 0 rather than the data pointer of an empty
    // vector.
    CHostReadFile(std::vector<unsigned char>&& raubData, unsigned int uiFlags)
        : CBytesHolder{std::move(raubData)},
          Zov_MemoryFile(m_aubData.empty() ? nullptr : m_aubData.data(), static_cast<Zov_UInt>(m_aubData.size()),
                         uiFlags)
    {
    }
};

/// A host file being written: the bytes grow in memory and are stored when
/// the file is deleted.
class CHostWriteFile : public Zov_File
{
public:
    CHostWriteFile(const std::string& kPath, unsigned int uiFlags) : m_kPath(kPath), m_uiPosition(0)
    {
        // Write access always, plus read access only when the caller asked for it, which ReadBytes
        // checks.
        m_uiStatus = FS_WRITEACCESS | (uiFlags & FS_READACCESS);
        SetEndian(uiFlags);
    }
    ~CHostWriteFile() override
    {
        // A destructor cannot report failure, so a failed store is only counted.
        if (!WriteHostFile(m_kPath, m_aubData))
        {
            ++s_uiStoreFailures;
        }
    }

    Zov_UInt Read8(unsigned char* pubBuffer, Zov_UInt uiCount) override { return ReadBytes(pubBuffer, uiCount, 1); }
    Zov_UInt Read16(unsigned short* puiBuffer, Zov_UInt uiCount) override { return ReadBytes(puiBuffer, uiCount, 2); }
    Zov_UInt Read32(unsigned int* puiBuffer, Zov_UInt uiCount) override { return ReadBytes(puiBuffer, uiCount, 4); }
    Zov_UInt Write8(const unsigned char* pubBuffer, Zov_UInt uiCount) override
    {
        return WriteBytes(pubBuffer, uiCount, 1);
    }
    Zov_UInt Write16(const unsigned short* puiBuffer, Zov_UInt uiCount) override
    {
        return WriteBytes(puiBuffer, uiCount, 2);
    }
    Zov_UInt Write32(const unsigned int* puiBuffer, Zov_UInt uiCount) override
    {
        return WriteBytes(puiBuffer, uiCount, 4);
    }
    bool Seek(Zov_UInt uiPosition, Zov_UInt uiOrigin) override
    {
        // Origin 0 is the start, 1 the position and 2 the end. Seeking never grows the file: with
        // 10 bytes and position 4, Seek(3, 1) gives 7, but Seek(7, 1) asks for 11 and fails with
        // ERR_NOSPACE.
        const Zov_UInt uiBase = uiOrigin == 0 ? 0 : uiOrigin == 1 ? m_uiPosition : GetFilesize();
        if (uiOrigin > 2 || uiBase + uiPosition > GetFilesize())
        {
            m_eError = uiOrigin > 2 ? ERR_UNKNOWNPARAM : ERR_NOSPACE;
            return false;
        }
        m_uiPosition = uiBase + uiPosition;
        m_eError = ERR_NONE;
        return true;
    }
    Zov_UInt GetFilesize() override { return static_cast<Zov_UInt>(m_aubData.size()); }
    Zov_UInt GetPosition() override { return m_uiPosition; }

private:
    Zov_UInt WriteBytes(const void* pvBuffer, Zov_UInt uiCount, Zov_UInt uiValueSize)
    {
        if (pvBuffer == nullptr)
        {
            return 0;
        }
        // The values are copied first so that swapping their bytes leaves the caller's buffer
        // untouched.
        const size_t tBytes = static_cast<size_t>(uiCount) * uiValueSize;
        std::vector<unsigned char> aubValues(static_cast<const unsigned char*>(pvBuffer),
                                             static_cast<const unsigned char*>(pvBuffer) + tBytes);
        if (m_bNeedSwap && uiValueSize > 1)
        {
            SwapBytes(aubValues.data(), uiCount, uiValueSize);
        }
        // Writing past the end grows the data. Writing inside it overwrites in place and keeps the
        // bytes after it.
        if (m_uiPosition + tBytes > m_aubData.size())
        {
            m_aubData.resize(m_uiPosition + tBytes);
        }
        std::memcpy(m_aubData.data() + m_uiPosition, aubValues.data(), tBytes);
        m_uiPosition += static_cast<Zov_UInt>(tBytes);
        return static_cast<Zov_UInt>(tBytes);
    }
    Zov_UInt ReadBytes(void* pvBuffer, Zov_UInt uiCount, Zov_UInt uiValueSize)
    {
        if ((m_uiStatus & FS_READACCESS) == 0 || pvBuffer == nullptr)
        {
            m_eError = ERR_NOREADACCESS;
            return 0;
        }
        const size_t tLeft = m_aubData.size() - m_uiPosition;
        // Only whole values are read, and the result counts bytes, not values. For Read16 of 3
        // values with 5 bytes left, the count is min(6, 4) = 4 and ERR_ENDOFFILE is set.
        const size_t tBytes = std::min<size_t>(static_cast<size_t>(uiCount) * uiValueSize, tLeft - tLeft % uiValueSize);
        std::memcpy(pvBuffer, m_aubData.data() + m_uiPosition, tBytes);
        if (m_bNeedSwap && uiValueSize > 1)
        {
            SwapBytes(pvBuffer, static_cast<Zov_UInt>(tBytes / uiValueSize), uiValueSize);
        }
        m_uiPosition += static_cast<Zov_UInt>(tBytes);
        if (tBytes < static_cast<size_t>(uiCount) * uiValueSize)
        {
            m_eError = ERR_ENDOFFILE;
        }
        return static_cast<Zov_UInt>(tBytes);
    }

    std::string m_kPath;
    std::vector<unsigned char> m_aubData;
    Zov_UInt m_uiPosition;
};

bool StatPath(const Zov_String& kPath, struct stat& rkStat)
{
    return ::stat(HostPath(kPath).c_str(), &rkStat) == 0;
}

} // namespace

std::string HostPath(const Zov_String& kPath)
{
    // The UTF-8 copy is an array freed with delete[]; a null result gives an empty path.
    unsigned char* pubPath = kPath.ToUTF8_Alloc();
    std::string kResult(pubPath != nullptr ? reinterpret_cast<const char*>(pubPath) : "");
    delete[] pubPath;
    return kResult;
}

bool ReadHostFile(const std::string& kPath, std::vector<unsigned char>& raubData)
{
    std::FILE* pkFile = std::fopen(kPath.c_str(), "rb");
    if (pkFile == nullptr)
    {
        return false;
    }
    raubData.clear();
    // Reads in 64 KiB chunks until fread returns 0. ferror then tells a read error from the end of
    // the file.
    unsigned char aubChunk[65536];
    size_t tRead = 0;
    while ((tRead = std::fread(aubChunk, 1, sizeof(aubChunk), pkFile)) > 0)
    {
        raubData.insert(raubData.end(), aubChunk, aubChunk + tRead);
    }
    const bool bRead = std::ferror(pkFile) == 0;
    std::fclose(pkFile);
    return bRead;
}

bool WriteHostFile(const std::string& kPath, const unsigned char* pubData, size_t tLength)
{
    std::FILE* pkFile = std::fopen(kPath.c_str(), "wb");
    if (pkFile == nullptr)
    {
        return false;
    }
    // With no bytes, fwrite is never called, yet the file is still created and left empty. fclose
    // is checked because buffered bytes reach the file only then.
    const bool bWritten = tLength == 0 || std::fwrite(pubData, 1, tLength, pkFile) == tLength;
    return std::fclose(pkFile) == 0 && bWritten;
}

bool MakeHostFolder(const std::string& kPath)
{
    // An existing path counts only if it is a directory. Only the last level is made, so its
    // parent must already exist.
    if (::mkdir(kPath.c_str(), 0755) == 0 || errno == EEXIST)
    {
        struct stat kStat;
        return ::stat(kPath.c_str(), &kStat) == 0 && S_ISDIR(kStat.st_mode);
    }
    return false;
}

Zov_File* CHostFileSys::OpenPlatformFile(const Zov_String& kPath, unsigned int uiFlags) const
{
    const std::string kHostPath = HostPath(kPath);
    // Nothing touches the disk here. The host file is created, or truncated, only when the write
    // file is deleted.
    if ((uiFlags & FS_WRITEACCESS) != 0)
    {
        return new CHostWriteFile(kHostPath, uiFlags);
    }
    std::vector<unsigned char> aubData;
    struct stat kStat;
    // No read flag, a missing path, a non-regular file or a failed read all give the same unopened
    // file.
    if ((uiFlags & FS_READACCESS) == 0 || ::stat(kHostPath.c_str(), &kStat) != 0 || !S_ISREG(kStat.st_mode) ||
        !ReadHostFile(kHostPath, aubData))
    {
        // A file that is not open, as the platform files report one.
        return new CHostReadFile(std::vector<unsigned char>(), 0);
    }
    return new CHostReadFile(std::move(aubData), uiFlags);
}

bool CHostFileSys::CheckIfFileOrDirectoryExists(const Zov_String& kPath) const
{
    struct stat kStat;
    return StatPath(kPath, kStat);
}

bool CHostFileSys::CheckIfFileExists(const Zov_String& kPath) const
{
    struct stat kStat;
    return StatPath(kPath, kStat) && S_ISREG(kStat.st_mode);
}

bool CHostFileSys::CheckIfDirectoryExists(const Zov_String& kPath) const
{
    struct stat kStat;
    return StatPath(kPath, kStat) && S_ISDIR(kStat.st_mode);
}

long long CHostFileSys::GetFileSize(const Zov_String& kPath) const
{
    struct stat kStat;
    // -1 for a missing path and for anything that is not a regular file, directories included.
    return StatPath(kPath, kStat) && S_ISREG(kStat.st_mode) ? static_cast<long long>(kStat.st_size) : -1;
}

unsigned int CHostFileSys::StoreFailures()
{
    return s_uiStoreFailures;
}

} // namespace DemoGUI
