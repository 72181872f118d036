// Writes the demo's GUI into the folder named on the command line (which
// must exist): every dialog, resource list, image, font, language file,
// clip and the configuration, with the framework's own writers.
#include <cstdio>
#include <string>
#include <vector>

#include "DemoDialogs.h"
#include "DemoGUIWriter.h"
#include "FntWrapFreeType.h"
#include "GUIComponentManager.h"
#include "GfxEnv.h"
#include "GfxWrap.h"
#include "GfxWrapZelm.h"

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fputs("usage: KV_MakeDemo <folder>\n", stderr);
        return 2;
    }
    // Building the dialogs asks the graphics wrapper (one over a display in
    // memory that nobody shows) for images and the font wrapper for texts.
    std::vector<unsigned short> auiScreen(800u * 480u);
    void* apvBuffers[1] = {auiScreen.data()};
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    CGfxEnv* pkEnv = new CGfxEnv(CGfxEnv::SM_FRAMEBUFFER, CGUICommonEnums::RGB_565, 800, 480, 1, apvBuffers, false);
    rkManager.SetGfxEnv(pkEnv);
    std::string kError = "the graphics or font wrapper cannot be created";
    const bool bWritten = CGfxWrapZelm::CreateInstance(pkEnv) && CFntWrapFreeType::CreateInstance(16384, 10, 10) &&
                          (kError.clear(), DemoGUI::WriteDemoGUI(argv[1], kError));
    rkManager.DeleteResourceManager();
    rkManager.DeleteFntWrap();
    CGfxWrap::DeleteInstance();
    CGfxEnv::DeleteInstance();
    if (!bWritten)
    {
        std::fprintf(stderr, "KV_MakeDemo: cannot write the demo's GUI into '%s': %s\n", argv[1], kError.c_str());
        return 1;
    }
    for (const std::string& rkMissing : DemoGUI::MissingObjects())
    {
        std::printf("KV_MakeDemo: not in the dialogs yet (class not in the framework): %s\n", rkMissing.c_str());
    }
    return 0;
}
