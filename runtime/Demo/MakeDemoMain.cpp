// Writes the demo's GUI into the folder named on the command line (which
// must exist): every dialog, resource list, image, font, language file,
// clip and the configuration, with the framework's own writers.
#include <cstdio>
#include <string>

#include "DemoDialogs.h"
#include "DemoGUIWriter.h"
#include "OffscreenWrappers.h"

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fputs("usage: KV_MakeDemo <folder>\n", stderr);
        return 2;
    }
    std::string kError = "the graphics or font wrapper cannot be created";
    const bool bWritten =
        RunWithOffscreenWrappers([&argv, &kError] { return kError.clear(), DemoGUI::WriteDemoGUI(argv[1], kError); });
    if (!bWritten)
    {
        std::fprintf(stderr, "KV_MakeDemo: cannot write the demo's GUI into '%s': %s\n", argv[1], kError.c_str());
        return 1;
    }
    return 0;
}
