// Writes the runtime's fixture GUI (configuration and dialog) into the folder
// named on the command line, with the framework's XML stream writer.
#include <cstdio>

#include "KorvanelFixtures.h"
#include "OffscreenWrappers.h"

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fputs("usage: KV_MakeFixtures <folder>\n", stderr);
        return 2;
    }
    const bool bWritten = RunWithOffscreenWrappers(
        [&argv] { return NKorvanel::WriteFixtureGUI(Zov_String(argv[1], 0, Zov_String::eUTF8), 800, 480); });
    if (!bWritten)
    {
        std::fprintf(stderr, "KV_MakeFixtures: cannot write the fixture GUI into '%s'\n", argv[1]);
        return 1;
    }
    return 0;
}
