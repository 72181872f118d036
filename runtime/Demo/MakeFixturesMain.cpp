// Writes the runtime's fixture GUI (configuration and dialog) into the folder
// named on the command line, with the framework's XML stream writer.
#include <cstdio>
#include <vector>

#include "GUIComponentManager.h"
#include "GfxEnv.h"
#include "GfxWrap.h"
#include "GfxWrapZelm.h"
#include "FntWrapFreeType.h"
#include "KorvanelFixtures.h"

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fputs("usage: KV_MakeFixtures <folder>\n", stderr);
        return 2;
    }
    // Objects are built before they are written, and building one asks the
    // graphics wrapper (one over a display in memory that nobody shows) and,
    // for texts, the font wrapper.
    std::vector<unsigned short> auiScreen(800u * 480u);
    void* apvBuffers[1] = {auiScreen.data()};
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    CGfxEnv* pkEnv = new CGfxEnv(CGfxEnv::SM_FRAMEBUFFER, CGUICommonEnums::RGB_565, 800, 480, 1, apvBuffers, false);
    rkManager.SetGfxEnv(pkEnv);
    const bool bReady = CGfxWrapZelm::CreateInstance(pkEnv) && CFntWrapFreeType::CreateInstance(16384, 10, 10);
    const bool bWritten =
        bReady && NKorvanel::WriteFixtureGUI(Zov_String(argv[1], 0, Zov_String::eUTF8), 800, 480);
    rkManager.DeleteFntWrap();
    CGfxWrap::DeleteInstance();
    CGfxEnv::DeleteInstance();
    if (!bWritten)
    {
        std::fprintf(stderr, "KV_MakeFixtures: cannot write the fixture GUI into '%s'\n", argv[1]);
        return 1;
    }
    return 0;
}
