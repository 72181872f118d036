// The desktop program's entry point.
#include <windows.h>

#include "KorvanelStartupWin.h"

int WINAPI WinMain(HINSTANCE hInstance, HINSTANCE /*hPrevInstance*/, LPSTR /*lpCmdLine*/, int /*nShowCmd*/)
{
    return KorvanelRunDesktop(hInstance);
}
