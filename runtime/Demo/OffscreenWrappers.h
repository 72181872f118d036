// The graphics and font wrappers that the GUI writers need, installed over a
// display in memory that nobody shows: objects are built before they are
// written, and building one asks the graphics wrapper for its images and the
// font wrapper for its texts.
#ifndef DEMO_OFFSCREEN_WRAPPERS_H
#define DEMO_OFFSCREEN_WRAPPERS_H

#include <functional>
#include <vector>

#include "FntWrapFreeType.h"
#include "GUIComponentManager.h"
#include "GfxEnv.h"
#include "GfxWrap.h"
#include "GfxWrapZelm.h"

/// Installs a Zelm graphics wrapper over an 800 x 480 RGB565 display in
/// memory and a FreeType font wrapper, runs fnWrite, then removes both and
/// the resource manager's state. False when a wrapper cannot be made (then
/// fnWrite does not run) or fnWrite answers false.
inline bool RunWithOffscreenWrappers(const std::function<bool()>& fnWrite)
{
    std::vector<unsigned short> auiScreen(800u * 480u);
    void* apvBuffers[1] = {auiScreen.data()};
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    CGfxEnv* pkEnv = new CGfxEnv(CGfxEnv::SM_FRAMEBUFFER, CGUICommonEnums::RGB_565, 800, 480, 1, apvBuffers, false);
    rkManager.SetGfxEnv(pkEnv);
    const bool bDone =
        CGfxWrapZelm::CreateInstance(pkEnv) && CFntWrapFreeType::CreateInstance(16384, 10, 10) && fnWrite();
    rkManager.DeleteResourceManager();
    rkManager.DeleteFntWrap();
    CGfxWrap::DeleteInstance();
    CGfxEnv::DeleteInstance();
    return bDone;
}

#endif // DEMO_OFFSCREEN_WRAPPERS_H
