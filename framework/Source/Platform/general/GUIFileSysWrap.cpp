#include "GUIFileSysWrap.h"

#include "GUIFileSysWrapDummy.h"
#include "Zov_PlatformFile.h"

const Zov_String CGUIFileSysWrap::ms_DirSepPOSIX("/");

CGUIFileSysWrap& CGUIFileSysWrap::GetInstance()
{
    // Until the desktop platform layer brings its disk wrapper, both builds
    // use the do-nothing wrapper.
    static CGUIFileSysWrapDummy s_kInstance;
    return s_kInstance;
}

CGUIFileSysWrap::CGUIFileSysWrap()
{
}

CGUIFileSysWrap::~CGUIFileSysWrap()
{
}

Zov_File* CGUIFileSysWrap::OpenPlatformFile(const Zov_String& kPath, unsigned int uiFlags) const
{
    unsigned char* pubPath = kPath.ToUTF8_Alloc();
    Zov_File* pkFile = new Zov_PlatformFile(reinterpret_cast<const char*>(pubPath), uiFlags);
    delete[] pubPath;
    return pkFile;
}

Zov_String CGUIFileSysWrap::MakePlatformPath(const Zov_String& kPath) const
{
    return kPath;
}

bool CGUIFileSysWrap::CheckIfFileExists(const Zov_String&) const
{
    return false;
}

const Zov_String& CGUIFileSysWrap::GetDirSeparator() const
{
    return ms_DirSepPOSIX;
}

void CGUIFileSysWrap::DeInit()
{
}
