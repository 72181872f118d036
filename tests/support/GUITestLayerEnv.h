// A display environment with layers for tests: the main layer 0 over an
// 800 x 480 RGB565 screen and one extra layer, with every layer update the
// environment hands on recorded.
#ifndef ONDRIVEL_TEST_GUI_TEST_LAYER_ENV_H
#define ONDRIVEL_TEST_GUI_TEST_LAYER_ENV_H

#include <vector>

#include "GUIComponentManager.h"
#include "GfxEnv.h"
#include "GfxWrap.h"

namespace TestSupport
{

/// Main layer 0 (800 x 480) and the hidden extra layer EXTRA_LAYER_ID of
/// EXTRA_WIDTH x EXTRA_HEIGHT, both RGB565 without buffers. m_kUpdates lists
/// what changed in each UpdateLayer call (CGfxEnv::LayerUpdate_t).
/// Install binds a graphics wrapper and makes the environment the component
/// manager's for the environment's lifetime (the one it replaces comes back).
class CWrapperLayerEnv : public CGfxEnv
{
public:
    static constexpr unsigned int EXTRA_LAYER_ID = 2;
    static constexpr unsigned int EXTRA_WIDTH = 320;
    static constexpr unsigned int EXTRA_HEIGHT = 240;

    CWrapperLayerEnv() : CGfxEnv(SM_FRAMEBUFFER, CGUICommonEnums::RGB_565, 800, 480, 1, nullptr, false)
    {
        LayerConfiguration_t kExtra;
        kExtra.m_uiLayerID = EXTRA_LAYER_ID;
        kExtra.m_ePixFormat = CGUICommonEnums::RGB_565;
        kExtra.m_uiWidth = EXTRA_WIDTH;
        kExtra.m_uiHeight = EXTRA_HEIGHT;
        kExtra.m_uiPaddedWidth = EXTRA_WIDTH;
        kExtra.m_ubAlpha = 255;
        AddLayer(kExtra);
    }
    ~CWrapperLayerEnv() override
    {
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        if (m_bInstalled && rkManager.HasGfxEnv() && &rkManager.GetGfxEnv() == this) rkManager.SetGfxEnv(m_pkPrevious);
    }
    CWrapperLayerEnv(const CWrapperLayerEnv&) = delete;
    CWrapperLayerEnv& operator=(const CWrapperLayerEnv&) = delete;

    void UpdateLayer(const LayerConfiguration_t&, const LayerUpdate_t& eWhat) override { m_kUpdates.push_back(eWhat); }

    void Install(CGfxWrap& rkWrap)
    {
        SetGfxWrap(&rkWrap);
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        m_pkPrevious = rkManager.HasGfxEnv() ? &rkManager.GetGfxEnv() : nullptr;
        rkManager.SetGfxEnv(this);
        m_bInstalled = true;
    }
    /// The layer's record as it stands (a default record for an unknown ID).
    LayerConfiguration_t Layer(unsigned int uiID) const
    {
        LayerConfiguration_t kLayer;
        GetLayerConfigForID(uiID, kLayer);
        return kLayer;
    }

    std::vector<int> m_kUpdates;

private:
    bool m_bInstalled = false;
    CGfxEnv* m_pkPrevious = nullptr;
};

} // namespace TestSupport

#endif // ONDRIVEL_TEST_GUI_TEST_LAYER_ENV_H
