// Wrappers and a scope for tests of the resource manager: the owners of the
// resource tables (graphics, font and sound wrapper) accept new counts and
// record every load and unload; the scope installs them with a resource file
// handler over a memory file system and a fresh resource manager.
#ifndef ONDRIVEL_TEST_RESOURCE_TEST_WRAPPERS_H
#define ONDRIVEL_TEST_RESOURCE_TEST_WRAPPERS_H

#include <string>
#include <vector>

#include "GUIComponentManager.h"
#include "GUIResourceFileHandler.h"
#include "GUIResourceManager.h"
#include "GUITestResources.h"
#include "GUITestWrappers.h"
#include "MemoryFileSys.h"
#include "SndWrap.h"
#include "ZovStringText.h"

namespace TestSupport
{

/// IDs of the resource families from plain numbers.
inline ImageResource_t ImageID(int i)
{
    return static_cast<ImageResource_t>(i);
}
inline FontResource_t FontID(int i)
{
    return static_cast<FontResource_t>(i);
}
inline SoundResource_t SoundID(int i)
{
    return static_cast<SoundResource_t>(i);
}
inline GeneralResource_t GeneralID(int i)
{
    return static_cast<GeneralResource_t>(i);
}
inline ColorResource_t ColorID(int i)
{
    return static_cast<ColorResource_t>(i);
}

/// Image counts may grow (unless m_bAcceptGrowth is cleared); unloads are
/// recorded and drop the image.
class CResourceGfxWrap : public CRecordingGfxWrap
{
public:
    bool SetNOFImagesImpl(unsigned int uiNOFImages) override
    {
        Log(Call("SetNOFImages", uiNOFImages));
        if (!m_bAcceptGrowth)
        {
            return false;
        }
        m_uiNOFImages = uiNOFImages;
        return true;
    }
    void UnloadImg(const ImageResource_t& eID) override
    {
        Log(Call("UnloadImg", static_cast<int>(eID)));
        m_kImages.erase(static_cast<int>(eID));
    }
    void RefreshImage(const ImageResource_t& eID, void*) override { Log(Call("RefreshImage", static_cast<int>(eID))); }
    bool m_bAcceptGrowth = true;
};

/// Font counts may grow; loads and unloads are recorded in m_kCalls.
class CResourceFntWrap : public CFixedMetricFntWrap
{
public:
    bool SetNOFFonts(unsigned int uiNOFFonts) override
    {
        m_kCalls.push_back(Call("SetNOFFonts", uiNOFFonts));
        m_uiNOFFonts = uiNOFFonts;
        return true;
    }
    void LoadFont(const FontResource_t& eID) override { m_kCalls.push_back(Call("LoadFont", static_cast<int>(eID))); }
    void UnloadFont(const FontResource_t& eID) override
    {
        m_kCalls.push_back(Call("UnloadFont", static_cast<int>(eID)));
    }
};

/// Sound counts may grow; loads and unloads are recorded.
class CResourceSndWrap : public CSndWrap
{
public:
    explicit CResourceSndWrap(unsigned int uiNOFSounds) : CSndWrap(uiNOFSounds)
    {
        CGUIComponentManager::GetInstance().SetSndWrap(this);
    }
    ~CResourceSndWrap() override { CGUIComponentManager::GetInstance().SetSndWrap(nullptr); }
    bool SetNOFSounds(unsigned int uiNOFSounds) override
    {
        m_kCalls.push_back(Call("SetNOFSounds", uiNOFSounds));
        m_uiNOFSounds = uiNOFSounds;
        return true;
    }
    void LoadSnd(const Zov_String& kPath, const SoundResource_t& eID, unsigned int uiDevice) override
    {
        m_kCalls.push_back(Call("LoadSnd", ToStd(kPath), static_cast<int>(eID), uiDevice));
    }
    void UnloadSnd(const SoundResource_t& eID) override
    {
        m_kCalls.push_back(Call("UnloadSnd", static_cast<int>(eID)));
    }
    std::vector<std::string> m_kCalls;
};

/// Installs the wrappers above (1 sound slot, as an application without
/// sounds has), a resource file handler over a memory file system and a
/// fresh resource manager with fresh general resources; removes all of them
/// at its end.
template <class GfxWrapT = CResourceGfxWrap>
class CResourceTestScope
{
public:
    CResourceTestScope() : m_pkGfx(new GfxWrapT()), m_pkFnt(new CResourceFntWrap()), m_pkSnd(new CResourceSndWrap(1))
    {
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        rkManager.DeleteResourceManager();
        rkManager.DeleteGeneralResourceManager();
        rkManager.DeleteResourceFileHandler();
        rkManager.SetResourceFileHandler(new CGUIResourceFileHandler());
    }
    ~CResourceTestScope()
    {
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        rkManager.DeleteResourceManager();
        rkManager.DeleteGeneralResourceManager();
        rkManager.DeleteResourceFileHandler();
        m_pkGfx->DeInit();
        delete m_pkSnd;
        delete m_pkFnt;
        delete m_pkGfx;
    }
    CGUIResourceManager& Manager() { return CGUIComponentManager::GetInstance().GetResourceManager(); }
    GfxWrapT& Gfx() { return *m_pkGfx; }
    CResourceFntWrap& Fnt() { return *m_pkFnt; }
    CResourceSndWrap& Snd() { return *m_pkSnd; }
    CMemoryFileSys& Files() { return m_kFiles; }
    /// Image files of known size for the IDs a test names.
    CFakeImages& Images() { return m_kImages; }

private:
    CResourceTestScope(const CResourceTestScope&) = delete;
    CResourceTestScope& operator=(const CResourceTestScope&) = delete;
    CMemoryFileSys m_kFiles;
    CFakeImages m_kImages{m_kFiles};
    GfxWrapT* m_pkGfx;
    CResourceFntWrap* m_pkFnt;
    CResourceSndWrap* m_pkSnd;
};

} // namespace TestSupport

#endif
