// Resources for tests of controls and other holders of resource IDs: image
// files of known size served from memory, and every request count of the
// resource manager at a glance, so that a test can tell that an object (or
// a stream that failed halfway) left no request behind.
#ifndef ONDRIVEL_TEST_GUI_TEST_RESOURCES_H
#define ONDRIVEL_TEST_GUI_TEST_RESOURCES_H

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "GUIComponentManager.h"
#include "GUIResourceManager.h"
#include "GUIStandardIDs.h"

#include "BmpBytes.h"
#include "MemoryFileSys.h"
#include "ZovStringText.h"

namespace TestSupport
{

/// Every non-zero request count (images, fonts, sounds, general resources)
/// as "image -25:1 font 3:2 ..."; "" when none is held or no manager exists.
inline std::string RequestCounts()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (!rkManager.HasResourceManager())
    {
        return "";
    }
    const CGUIResourceManager& rkResources = rkManager.GetResourceManager();
    std::ostringstream kOut;
    auto fnFamily = [&kOut](const char* pcName, int iFirst, unsigned int uiCount, auto fnCount) {
        for (unsigned int i = 0; i < uiCount; ++i)
        {
            const int iID = iFirst + static_cast<int>(i);
            const int iRequests = fnCount(iID);
            if (iRequests != 0)
            {
                kOut << (kOut.tellp() > 0 ? " " : "") << pcName << ' ' << iID << ':' << iRequests;
            }
        }
    };
    // Each family's table starts right above its start tag; the general
    // resources' start tag is -5 (four standard keyboard layouts).
    fnFamily("image", IMG_START_TAG + 1, rkResources.GetNOFImageEntries(),
             [&](int i) { return rkResources.GetImageRequestCount(static_cast<ImageResource_t>(i)); });
    fnFamily("font", FNT_START_TAG + 1, rkResources.GetNOFFontEntries(),
             [&](int i) { return rkResources.GetFontRequestCount(static_cast<FontResource_t>(i)); });
    fnFamily("sound", 0, rkResources.GetNOFSoundEntries(),
             [&](int i) { return rkResources.GetSoundRequestCount(static_cast<SoundResource_t>(i)); });
    fnFamily("general", -4, rkResources.GetNOFGeneralResourceEntries(),
             [&](int i) { return rkResources.GetGeneralResourceRequestCount(static_cast<GeneralResource_t>(i)); });
    return kOut.str();
}

/// Image files of known size in a memory file system, registered with the
/// resource manager under their IDs (standard images negative, the
/// application's positive); loaded, like any image, on the first request.
/// The Zelm wrapper decodes them; the recording wrapper takes their size.
class CFakeImages
{
public:
    explicit CFakeImages(CMemoryFileSys& rkFiles) : m_rkFiles(rkFiles) {}

    /// A w x h image of one colour (0xRRGGBB) under the ID; returns the ID.
    ImageResource_t Add(int iID, unsigned int uiWidth, unsigned int uiHeight, uint32_t uiRGB = 0x808080)
    {
        return Add(iID, uiWidth, uiHeight, [uiRGB](unsigned int, unsigned int) { return uiRGB; });
    }
    /// A w x h image whose pixel (x, y) is fnRGB(x, y) as 0xRRGGBB.
    ImageResource_t Add(int iID, unsigned int uiWidth, unsigned int uiHeight,
                        const std::function<uint32_t(unsigned int, unsigned int)>& fnRGB)
    {
        const std::string kPath = Path(iID);
        const std::vector<uint8_t> kBmp = MakeBmp24(uiWidth, uiHeight, fnRGB);
        m_rkFiles.m_kFiles[kPath] = CMemoryFileSys::Bytes(kBmp.begin(), kBmp.end());
        const ImageResource_t eID = static_cast<ImageResource_t>(iID);
        CGUIComponentManager::GetInstance().GetResourceManager().RegisterImageResource(FromUTF8(kPath.c_str()), eID,
                                                                                       false);
        return eID;
    }
    /// Every standard image (-77 to -1), each w x h in a colour of its own.
    void AddAllStandard(unsigned int uiWidth, unsigned int uiHeight)
    {
        for (int iID = IMG_START_TAG + 1; iID <= -1; ++iID) Add(iID, uiWidth, uiHeight, 0x010101u * static_cast<uint32_t>(-iID));
    }
    /// The file's path: "images/img_<ID>.bmp".
    static std::string Path(int iID) { return "images/img_" + std::to_string(iID) + ".bmp"; }

private:
    CMemoryFileSys& m_rkFiles;
};

/// Expects that no image, font, sound or general resource is requested.
#define EXPECT_NO_RESOURCE_REQUESTS() EXPECT_EQ(::TestSupport::RequestCounts(), "") << "resources still requested"

} // namespace TestSupport

#endif // ONDRIVEL_TEST_GUI_TEST_RESOURCES_H
