// The host's files for the programs that write the demo's GUI: a
// file-system wrapper whose platform files are the host's own, read and
// written through the C library, in every build variant (the firmware's
// own platform files are read-only stubs). Installed in the component
// manager, it lets the framework's writers (resource lists, dialogs,
// properties, data pool, language files) write into a folder and its
// readers read the folder back.
#ifndef DEMO_HOST_FILE_SYS_H
#define DEMO_HOST_FILE_SYS_H

#include <string>
#include <vector>

#include "GUIFileSysWrapDummy.h"

namespace DemoGUI
{

class CHostFileSys : public CGUIFileSysWrapDummy
{
public:
    CHostFileSys() {}
    ~CHostFileSys() override {}

    /// Reading: the whole file in memory. Writing: the bytes are kept in
    /// memory and stored when the file is deleted; a failure to store them
    /// is noted (StoreFailures).
    Zov_File* OpenPlatformFile(const Zov_String& kPath, unsigned int uiFlags) const override;
    bool CheckIfFileOrDirectoryExists(const Zov_String& kPath) const override;
    bool CheckIfFileExists(const Zov_String& kPath) const override;
    bool CheckIfDirectoryExists(const Zov_String& kPath) const override;
    long long GetFileSize(const Zov_String& kPath) const override;

    /// Written files that could not be stored since the program started.
    static unsigned int StoreFailures();
};

/// The path as the C library takes it (UTF-8).
std::string HostPath(const Zov_String& kPath);
/// Reads a whole host file; false when it cannot be read.
bool ReadHostFile(const std::string& kPath, std::vector<unsigned char>& raubData);
/// Stores the bytes as a host file; false when that fails.
bool WriteHostFile(const std::string& kPath, const unsigned char* pubData, size_t tLength);
inline bool WriteHostFile(const std::string& kPath, const std::vector<unsigned char>& kData)
{
    return WriteHostFile(kPath, kData.data(), kData.size());
}
/// Makes the folder (one level) unless it exists; false when it cannot.
bool MakeHostFolder(const std::string& kPath);

} // namespace DemoGUI

#endif // DEMO_HOST_FILE_SYS_H
