// Files the runtime's tests hand to the resource file handler from memory,
// and the texts of small configuration files.
#ifndef RUNTIME_TEST_FILES_H
#define RUNTIME_TEST_FILES_H

#include <cstdlib>
#include <filesystem>
#include <string>

#include <stdlib.h>

#include "GUIComponentManager.h"
#include "GUIResourceFileHandler.h"
#include "TestDataDir.h"
#include "ZovStringText.h"

namespace RuntimeTest
{

/// Registers the text as the memory file kName while it lives.
class CMemoryFile
{
public:
    CMemoryFile(const std::string& kName, const std::string& kText)
        : m_kName(TestSupport::FromUTF8(kName.c_str())), m_kText(kText)
    {
        m_bAdded = Files().AddMemoryResource(m_kName, static_cast<unsigned int>(m_kText.size()),
                                             reinterpret_cast<const unsigned char*>(m_kText.data()));
    }
    ~CMemoryFile() { Files().RemoveMemoryResource(m_kName); }
    CMemoryFile(const CMemoryFile&) = delete;
    CMemoryFile& operator=(const CMemoryFile&) = delete;

    const Zov_String& Name() const { return m_kName; }
    bool Added() const { return m_bAdded; }
    static CGUIResourceFileHandler& Files() { return CGUIComponentManager::GetInstance().GetResourceFileHandler(); }

private:
    Zov_String m_kName;
    std::string m_kText;
    bool m_bAdded;
};

/// A configuration of version 1 to 4 (the versions without groups).
inline std::string ConfigText(int iVersion, const std::string& kDialog, int iStreamingMode = 0,
                              bool bBackground = true, const std::string& kColor = "0xFF102030")
{
    std::string k = "<Configuration>\n<FileVersion>" + std::to_string(iVersion) +
                    "</FileVersion>\n<ScreenWidth>320</ScreenWidth>\n<ScreenHeight>240</ScreenHeight>\n";
    if (iVersion >= 2) k += "<Resizable>false</Resizable>\n";
    k += "<ResourcePathPrefix></ResourcePathPrefix>\n";
    if (iVersion >= 3) k += "<Animations></Animations>\n";
    k += "<Images></Images>\n<Fonts></Fonts>\n<Sounds></Sounds>\n<GeneralResources></GeneralResources>\n"
         "<DataPool></DataPool>\n<Properties></Properties>\n<Language></Language>\n<BackgroundEnabled>" +
         std::string(bBackground ? "true" : "false") + "</BackgroundEnabled>\n<BackgroundColor>" + kColor +
         "</BackgroundColor>\n<Dialog>" + kDialog + "</Dialog>\n<StreamingMode>" + std::to_string(iStreamingMode) +
         "</StreamingMode>\n</Configuration>\n";
    return k;
}

/// A folder of its own below /tmp (named after kPrefix), removed with
/// everything in it at the end; Path() is empty when it could not be made.
class CTempFolder
{
public:
    explicit CTempFolder(const std::string& kPrefix)
    {
        std::string kTemplate = "/tmp/" + kPrefix + "_XXXXXX";
        m_kPath = mkdtemp(&kTemplate[0]) != nullptr ? kTemplate : "";
    }
    ~CTempFolder()
    {
        if (!m_kPath.empty())
        {
            std::error_code kIgnored;
            std::filesystem::remove_all(m_kPath, kIgnored);
        }
    }
    CTempFolder(const CTempFolder&) = delete;
    CTempFolder& operator=(const CTempFolder&) = delete;
    const std::string& Path() const { return m_kPath; }

private:
    std::string m_kPath;
};

/// Packs the files of kFolder into the resource archive kArchive with the
/// project's packer; true when it succeeded.
inline bool PackFolder(const std::string& kFolder, const std::string& kArchive)
{
    std::string kRoot = OndrivelTestDataDir();
    kRoot = kRoot.substr(0, kRoot.rfind("/tests/"));
    const std::string kPack = "python3 '" + kRoot + "/tools/pack_resources.py' '" + kFolder + "' '" + kArchive + "'";
    return std::system(kPack.c_str()) == 0;
}

} // namespace RuntimeTest

#endif
