/*
 * Drives the "Layer" dialog's screen over the display's extra hardware layers. Init records the
 * size and pixel format of each non-main layer in m_kLayerData. It gives a keyless 16- or 32-bit
 * layer a see-through colour key and fills its buffers with that key. It greys out the buttons of
 * layers that are missing and registers a FILL_TIME animation callback. HandleCallAPI switches a
 * layer's Running flag. DoAnimate then fills each running layer's render buffer with the shared
 * shade s_ubValue, advancing it as it goes, and OnNotification applies the slider's value as the
 * alpha of every active layer. DeInit removes the slider observer and the callback that Init
 * added.
 */
#include "DemoLayer.h"

#include <cstddef>
#include <cstdint>

#include "DemoIDs.h"
#include "DemoLookup.h"
#include "GUI.h"
#include "GUIBaseSlider.h"
#include "GUICompositeObject.h"
#include "GUIComponentManager.h"
#include "GUITimer.h"
#include "GfxEnv.h"

// One value shared by every instance. It is not reset by Init, so the shade carries on across
// openings of the screen.
unsigned char DemoLayer::s_ubValue = 0;

namespace
{

CGfxEnv* Environment()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // Null when no graphics environment exists; every caller checks for this before use.
    return rkManager.HasGfxEnv() ? &rkManager.GetGfxEnv() : nullptr;
}

/// Every pixel of a layer buffer (2 or 4 bytes a pixel) becomes uiPixel;
/// other pixel sizes are left alone.
void FillPixels(void* pvBuffer, size_t tPixels, unsigned char ubBPP, uint32_t uiPixel)
{
    // For 2-byte pixels only the low 16 bits of uiPixel are stored.
    if (ubBPP == 2)
    {
        uint16_t* puwPixels = static_cast<uint16_t*>(pvBuffer);
        for (size_t t = 0; t < tPixels; ++t)
        {
            puwPixels[t] = static_cast<uint16_t>(uiPixel);
        }
    }
    else if (ubBPP == 4)
    {
        uint32_t* puiPixels = static_cast<uint32_t*>(pvBuffer);
        for (size_t t = 0; t < tPixels; ++t)
        {
            puiPixels[t] = uiPixel;
        }
    }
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
    // More than one layer means there is at least one layer besides the main one.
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
        // The entry is reset first, so a layer skipped below stays inactive and not running,
        // whatever an earlier Init left in it.
        rkData = LayerData_t();
        CGfxEnv::LayerConfiguration_t kConfig;
        // The loop index is used as the layer ID to query. A missing layer or the main layer keeps
        // its zeroed entry.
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
        // A layer's buffers start out zeroed, which an opaque format shows
        // as a black box until its fill runs: the layer starts see-through
        // instead, filled with its colour key in every buffer it flips
        // between. A layer without a key (the desktop's come from the
        // configuration, which has none) gets the board's: white, shown with
        // alpha 0.
        if (rkData.Active && !kConfig.m_bChromaKeyActive && (ubBPP == 2 || ubBPP == 4))
        {
            kConfig.m_bChromaKeyActive = true;
            // Only 2- and 4-byte formats reach this point, so the key is always one of the two
            // constants.
            kConfig.m_uiChromaKey = ubBPP == 2 ? SEE_THROUGH_KEY_16 : SEE_THROUGH_KEY_32;
            kConfig.m_ubChromaKeyAlpha = 0;
            pkEnv->SetLayerChromaKey(rkData.ID, true, kConfig.m_uiChromaKey, kConfig.m_ubChromaKeyAlpha);
        }
        if (rkData.Active && kConfig.m_bChromaKeyActive)
        {
            const size_t tPixels = static_cast<size_t>(uiWidth) * uiHeight;
            // At most the first two configured buffers are filled, and a null buffer is skipped.
            for (unsigned int b = 0; b < kConfig.m_uiNumBuffers && b < 2; ++b)
            {
                if (kConfig.m_pkBuffers[b] != nullptr)
                {
                    FillPixels(kConfig.m_pkBuffers[b], tPixels, ubBPP, kConfig.m_uiChromaKey);
                }
            }
            // The render buffer is filled as well, so the first frame drawn is see-through too.
            if (void* pvBuffer = pkEnv->GetRenderBuffer(rkData.ID))
            {
                FillPixels(pvBuffer, tPixels, ubBPP, kConfig.m_uiChromaKey);
            }
            pkEnv->InvalidateLayer(rkData.ID);
        }
    }
    // Layers 1 to 4 have a button each; one whose layer the display lacks
    // (or the main layer) can start nothing and is greyed out.
    const ObjectHandle_t aeButtons[] = {BTN_LAYER1, BTN_LAYER2, BTN_LAYER3, BTN_LAYER4};
    // Button i - 1 belongs to layer i; layer 0 has no button.
    for (unsigned int i = 1; i < LAYER_COUNT; ++i)
    {
        if (CGUIObject* pkButton = m_pkDialog->GetObjectByID(aeButtons[i - 1], false))
        {
            pkButton->SetGrayedOut(!m_kLayerData[i].Active);
        }
    }
    // Registered on each Init; DeInit removes it.
    CGUIComponentManager::GetInstance().GetTimer().AddAnimationCallback(FILL_TIME, this);
}

void DemoLayer::DeInit()
{
    if (CGUIObject* pkSlider = m_pkAlphaSlider.get())
    {
        // The observer is removed only while the slider still reports a data pool connector.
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
    // The parameter must parse as an integer from 1 to 4; for example, "3" toggles
    // m_kLayerData[3], and "0" or "x" does nothing.
    if (kAPI != "LayerContent" || !kParam.ToInt(iLayer) || iLayer < 1 || iLayer > 4)
    {
        return;
    }
    LayerData_t& rkData = m_kLayerData[iLayer];
    // An inactive layer never starts running.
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
    // Only the low byte of the slider's value is used; for example, 300 becomes 44.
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
    // Example: v = 10 gives 0xFF000000 + (15 << 16) + (20 << 8) + 10 = 0xFF0F140A.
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
            // For 16-bit layers the shade goes into both bytes; for example, a value of 5 gives
            // 0x0505.
            FillPixels(pvBuffer, tPixels, rkData.BPP,
                       rkData.BPP == 2 ? static_cast<uint32_t>(s_ubValue + (s_ubValue << 8)) : Shade32(s_ubValue));
        }
        // The shade advances once per running layer, so two running layers get different shades in
        // the same tick. It wraps modulo 256.
        s_ubValue = static_cast<unsigned char>(s_ubValue + FILL_STEP);
        pkEnv->InvalidateLayer(rkData.ID);
    }
}
