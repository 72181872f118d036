#include "GfxEnv.h"

#include "GUIComponentManager.h"

CGfxEnv::CGfxEnv(const SurfaceMode_t& eSurfaceMode, const CGUICommonEnums::ImageType_t& eColorFormat,
                 const unsigned& uiWidth, const unsigned& uiHeight, const unsigned& uiBufferCount,
                 void** ppkBuffers, const bool& bResizable)
    : m_eSurfaceMode(eSurfaceMode),
      m_eColorFormat(eColorFormat),
      m_uiWidth(uiWidth),
      m_uiHeight(uiHeight),
      m_uiBufferCount(uiBufferCount),
      m_ppkBuffers(ppkBuffers),
      m_bResizable(bResizable)
{
}

CGfxEnv::~CGfxEnv()
{
}

void CGfxEnv::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteGfxEnv();
}
