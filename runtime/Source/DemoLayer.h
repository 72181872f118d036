#ifndef DEMO_LAYER_H
#define DEMO_LAYER_H

#include "DemoBase.h"
#include "GUIAnimatable.h"
#include "GUIObserver.h"
#include "SafeGUIObjectPtr.h"

/// Screen class of the dialog "Layer": the display's extra hardware layers.
/// The alpha slider sets the alpha of every extra layer; "LayerContent"
/// (the parameter numbers the layer, 1 to 4) starts or stops the fill of
/// that layer's render buffer with a shade that changes every 100 ms. On a
/// display without extra layers the dialog shows its "not supported" text
/// in place of the layer controls.
class DemoLayer : public DemoBase, public CGUIObserver, public CGUIAnimatable
{
public:
    /// Layer IDs the screen looks at: 0 to LAYER_COUNT - 1.
    static constexpr unsigned int LAYER_COUNT = 5;
    /// Interval of the fill in ms, and what each filled layer adds to the
    /// shade.
    static constexpr unsigned int FILL_TIME = 100;
    static constexpr unsigned char FILL_STEP = 5;
    /// The key colour a layer without one gets, by its pixel size: white.
    static constexpr unsigned int SEE_THROUGH_KEY_16 = 0xFFFFu;
    static constexpr unsigned int SEE_THROUGH_KEY_32 = 0xFFFFFFFFu;

    /// One layer of the display environment.
    struct LayerData_t
    {
        /// The layer exists and is not the main layer.
        bool Active;
        unsigned int ID;
        /// The fill runs.
        bool Running;
        /// Padded width and height in pixels.
        unsigned int Width;
        unsigned int Height;
        unsigned char BPP;
    };

    DemoLayer();
    virtual ~DemoLayer();

    virtual void Init() override;
    virtual void DeInit() override;
    /// "LayerContent": the parameter, 1 to 4, names an active layer whose
    /// fill is started or stopped. Anything else does nothing.
    virtual void HandleCallAPI(const Zov_String& kAPI, Zov_String kParam) override;
    /// The alpha slider moved: every active layer takes its value as alpha.
    virtual void OnNotification(const CGUIValue& kValue, const CGUIObject* pkUpdatedObject, unsigned int uiX,
                                unsigned int uiY) override;
    /// Fills the render buffer of every running layer with the next shade.
    virtual void DoAnimate(const float& vTimes) override;

    const LayerData_t& GetLayerData(unsigned int uiIndex) const { return m_kLayerData[uiIndex]; }
    /// The shade of the next fill; it lives for the whole run, across the
    /// screen's openings.
    static unsigned char GetFillValue() { return s_ubValue; }
    static void SetFillValue(unsigned char ubValue) { s_ubValue = ubValue; }

private:
    DemoLayer(const DemoLayer&);
    DemoLayer& operator=(const DemoLayer&);

    /// The 32-bit shade of v: alpha 255 over red v + 5, green v + 10, blue
    /// v, summed in 32 bits, so that red and green above 255 carry into the
    /// byte above.
    static unsigned int Shade32(unsigned char ubValue);

    /// The alpha slider; reads null once its dialog is gone.
    CSafeGUIObjectPtr m_pkAlphaSlider;
    LayerData_t m_kLayerData[LAYER_COUNT];

    static unsigned char s_ubValue;
};

#endif // DEMO_LAYER_H
