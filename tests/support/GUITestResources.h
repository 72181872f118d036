// Resource checks for tests of controls and other holders of resource IDs:
// every request count of the resource manager at a glance, so that a test
// can tell that an object (or a stream that failed halfway) left no request
// behind.
#ifndef ONDRIVEL_TEST_GUI_TEST_RESOURCES_H
#define ONDRIVEL_TEST_GUI_TEST_RESOURCES_H

#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "GUIComponentManager.h"
#include "GUIResourceManager.h"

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
    // Each family's table starts at its first standard ID (see the start tags).
    fnFamily("image", -77, rkResources.GetNOFImageEntries(),
             [&](int i) { return rkResources.GetImageRequestCount(static_cast<ImageResource_t>(i)); });
    fnFamily("font", -2, rkResources.GetNOFFontEntries(),
             [&](int i) { return rkResources.GetFontRequestCount(static_cast<FontResource_t>(i)); });
    fnFamily("sound", 0, rkResources.GetNOFSoundEntries(),
             [&](int i) { return rkResources.GetSoundRequestCount(static_cast<SoundResource_t>(i)); });
    fnFamily("general", -4, rkResources.GetNOFGeneralResourceEntries(),
             [&](int i) { return rkResources.GetGeneralResourceRequestCount(static_cast<GeneralResource_t>(i)); });
    return kOut.str();
}

/// Expects that no image, font, sound or general resource is requested.
#define EXPECT_NO_RESOURCE_REQUESTS() EXPECT_EQ(::TestSupport::RequestCounts(), "") << "resources still requested"

} // namespace TestSupport

#endif // ONDRIVEL_TEST_GUI_TEST_RESOURCES_H
