#include "DemoLayer.h"

#include <cstdint>

#include "DemoIDs.h"
#include "DemoLookup.h"
#include "GUI.h"
#include "GUIBaseSlider.h"
#include "GUICompositeObject.h"
#include "GUIComponentManager.h"
#include "GUITimer.h"
#include "GfxEnv.h"

unsigned char DemoLayer::s_ubValue = 0;

namespace
{

CGfxEnv* Environment()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    return rkManager.HasGfxEnv() ? &rkManager.GetGfxEnv() : nullptr;
}

} // namespace

DemoLayer::DemoLayer() : m_kLayerData()
{
}

DemoLayer::~DemoLayer()
{
    DeInit();
}

void DemoLayer::Init()
{
    if (!CGUI::IsCreated())
    {
        return;
    }
    m_pkDialog = DemoLookup::Dialog(DLG_LAYER);
    if (m_pkDialog == nullptr)
    {
        return;
    }
    CGUIBaseSlider* pkSlider = dynamic_cast<CGUIBaseSlider*>(m_pkDialog->GetObjectByID(SLIDER_HORIZONTAL, false));
    m_pkAlphaSlider = pkSlider;
    if (pkSlider != nullptr)
    {
        pkSlider->AddValueObserver(this);
    }

    CGfxEnv* pkEnv = Environment();
    const bool bHasLayers = pkEnv != nullptr && pkEnv->GetNumberOfLayers() > 1;
    if (CGUIObject* pkControls = m_pkDialog->GetObjectByID(OBJ_PAGECONTAINER, false))
    {
        pkControls->SetInvisible(!bHasLayers);
    }
    if (CGUIObject* pkNotSupported = m_pkDialog->GetObjectByID(RICH_TEXT_FIELD, false))
    {
        pkNotSupported->SetInvisible(bHasLayers);
    }

    for (unsigned int i = 0; i < LAYER_COUNT; ++i)
    {
        LayerData_t& rkData = m_kLayerData[i];
        rkData = LayerData_t();
        CGfxEnv::LayerConfiguration_t kConfig;
        if (pkEnv == nullptr || !pkEnv->GetLayerConfigForID(i, kConfig) || kConfig.m_bMainLayer)
        {
            continue;
        }
        rkData.ID = kConfig.m_uiLayerID;
        unsigned int uiWidth = 0, uiHeight = 0;
        unsigned char ubBPP = 0;
        // A layer whose buffers cannot be described is never filled.
        rkData.Active = pkEnv->GetLayerBufferSize(rkData.ID, uiWidth, uiHeight, ubBPP);
        rkData.Width = uiWidth;
        rkData.Height = uiHeight;
        rkData.BPP = ubBPP;
    }
    CGUIComponentManager::GetInstance().GetTimer().AddAnimationCallback(FILL_TIME, this);
}

void DemoLayer::DeInit()
{
    if (CGUIObject* pkSlider = m_pkAlphaSlider.get())
    {
        if (pkSlider->DataPoolConnectorExists())
        {
            pkSlider->RemoveValueObserver(this);
        }
    }
    m_pkAlphaSlider = nullptr;
    CGUIComponentManager::GetInstance().GetTimer().RemoveAnimationCallback(this);
}

void DemoLayer::HandleCallAPI(const Zov_String& kAPI, Zov_String kParam)
{
    int iLayer = 0;
    if (kAPI != "LayerContent" || !kParam.ToInt(iLayer) || iLayer < 1 || iLayer > 4)
    {
        return;
    }
    LayerData_t& rkData = m_kLayerData[iLayer];
    if (rkData.Active)
    {
        rkData.Running = !rkData.Running;
    }
}

void DemoLayer::OnNotification(const CGUIValue& /*kValue*/, const CGUIObject* pkUpdatedObject, unsigned int /*uiX*/,
                               unsigned int /*uiY*/)
{
    const CGUIBaseSlider* pkSlider = dynamic_cast<const CGUIBaseSlider*>(m_pkAlphaSlider.get());
    CGfxEnv* pkEnv = Environment();
    if (pkUpdatedObject == nullptr || pkUpdatedObject->GetID() != SLIDER_HORIZONTAL || pkSlider == nullptr ||
        pkEnv == nullptr)
    {
        return;
    }
    const unsigned char ubAlpha = static_cast<unsigned char>(pkSlider->GetRange().GetValue() & 0xFF);
    for (const LayerData_t& rkData : m_kLayerData)
    {
        if (rkData.Active)
        {
            pkEnv->SetLayerAlpha(rkData.ID, ubAlpha);
            pkEnv->InvalidateLayer(rkData.ID);
        }
    }
}

unsigned int DemoLayer::Shade32(unsigned char ubValue)
{
    const uint32_t v = ubValue;
    return static_cast<unsigned int>(0xFF000000u + ((v + 5u) << 16) + ((v + 10u) << 8) + v);
}

void DemoLayer::DoAnimate(const float& /*vTimes*/)
{
    CGfxEnv* pkEnv = Environment();
    if (pkEnv == nullptr)
    {
        return;
    }
    for (const LayerData_t& rkData : m_kLayerData)
    {
        if (!rkData.Running)
        {
            continue;
        }
        const size_t tPixels = static_cast<size_t>(rkData.Width) * rkData.Height;
        if (void* pvBuffer = pkEnv->GetRenderBuffer(rkData.ID))
        {
            if (rkData.BPP == 2)
            {
                const uint16_t uwPixel = static_cast<uint16_t>(s_ubValue + (s_ubValue << 8));
                uint16_t* puwPixels = static_cast<uint16_t*>(pvBuffer);
                for (size_t t = 0; t < tPixels; ++t)
                {
                    puwPixels[t] = uwPixel;
                }
            }
            else if (rkData.BPP == 4)
            {
                const uint32_t uiPixel = Shade32(s_ubValue);
                uint32_t* puiPixels = static_cast<uint32_t*>(pvBuffer);
                for (size_t t = 0; t < tPixels; ++t)
                {
                    puiPixels[t] = uiPixel;
                }
            }
        }
        s_ubValue = static_cast<unsigned char>(s_ubValue + FILL_STEP);
        pkEnv->InvalidateLayer(rkData.ID);
    }
}
