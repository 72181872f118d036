#ifndef GUI_GAUGE_H
#define GUI_GAUGE_H

#include "GUIAbstractBar.h"
#include "GUIColorPropertyObserver.h"

/// Shows the value of the bar's range with a needle that turns between a
/// minimum and a maximum angle over a dial image: a rotated needle image, or
/// a drawn needle with a shadow and a hub. A value change redraws only the
/// areas of the old and the new needle. A simulation mode swings the value
/// by itself, for demonstrations.
///
/// Angles are degrees: at 0 the needle points from the centre to the left,
/// angles grow clockwise on the screen (90 up, 180 right). Display-only,
/// never highlighted. Holds one request on each of its two images.
class CGUIGauge : public CGUIAbstractBar, public CGUIColorPropertyObserver
{
public:
    static constexpr unsigned int GUIGAUGE_CLASS_VERSION = 4;
    static constexpr unsigned int INDEX_COLOR_NEEDLE = 0;
    static constexpr unsigned int INDEX_COLOR_SHADOW = 1;
    /// Timer period of the simulation, in ms.
    static constexpr unsigned int SIMULATION_INTERVAL = 20;
    static constexpr const char* XMLTAG_GAUGE = "GUIGauge";

    /// For factories: 0 ... 100 over 0 ... 180 degrees, no images, a red
    /// needle 50 long and 3 wide.
    CGUIGauge();
    CGUIGauge(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
              const float& vHeight, int iMin, int iMax, Zov_Value vMinAngle, Zov_Value vMaxAngle,
              ImageResource_t eGaugeImage, const Zov_Value& vNeedleLength, const ObjectHandle_t& eID);
    CGUIGauge(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
              const float& vHeight, int iMin, int iMax, Zov_Value vMinAngle, Zov_Value vMaxAngle,
              ImageResource_t eGaugeImage, ImageResource_t eNeedleImage, const ObjectHandle_t& eID);
    /// Stops the simulation and frees both images.
    virtual ~CGUIGauge();

    /// Every version up to 4. The images read replace the held ones once the
    /// whole gauge was read; a gauge read with simulation starts it.
    virtual void ReadFromStream() override;
    virtual void WriteToStream(bool bWriteClassID) override;
    /// The dial, then the needle; true.
    virtual bool DoDraw() override;
    virtual bool IsHighlightable() const override { return false; }
    /// Invalidates the old needle's area, turns the needle, invalidates the
    /// new one; true, so the whole gauge is not redrawn.
    virtual bool OnValueChange() override;
    /// Simulation: the value of the swing at the timer's time. Otherwise the
    /// bar's value animation.
    virtual void DoAnimate(const float& vTimes) override;

    /// The dial image, stretched over the object.
    virtual void DrawGauge();
    /// The needle image turned by the angle, or the drawn needle; the line
    /// width in force before is restored.
    virtual void DrawNeedle();

    /// Each requests the new image when it differs and frees the old one.
    void SetGaugeImage(ImageResource_t eImage);
    void SetNeedleImage(ImageResource_t eImage);
    ImageResource_t GetGaugeImage() const { return m_eGaugeImage; }
    ImageResource_t GetNeedleImage() const { return m_eNeedleImage; }
    /// Each stores, turns the needle and invalidates.
    void SetMinAngle(Zov_Value vAngle);
    void SetMaxAngle(Zov_Value vAngle);
    Zov_Value GetMinAngle() const { return m_vMinAngle; }
    Zov_Value GetMaxAngle() const { return m_vMaxAngle; }
    /// Each stores and recomputes the tip.
    void SetNeedleLength(Zov_Value vLength);
    void SetNeedleWidth(Zov_Value vWidth);
    Zov_Value GetNeedleLength() const { return m_vNeedleLength; }
    Zov_Value GetNeedleWidth() const { return m_vNeedleWidth; }
    void SetNeedleColor(const unsigned int& uiColor) { SetColorProperty(INDEX_COLOR_NEEDLE, uiColor); }
    void SetNeedleColor(const GlobalProperty_t& eProperty) { SetColorProperty(INDEX_COLOR_NEEDLE, eProperty); }
    void SetShadowColor(const unsigned int& uiColor) { SetColorProperty(INDEX_COLOR_SHADOW, uiColor); }
    void SetShadowColor(const GlobalProperty_t& eProperty) { SetColorProperty(INDEX_COLOR_SHADOW, eProperty); }
    unsigned int GetNeedleColor() const { return GetColorValue(INDEX_COLOR_NEEDLE); }
    unsigned int GetShadowColor() const { return GetColorValue(INDEX_COLOR_SHADOW); }
    /// On: the gauge swings its value every SIMULATION_INTERVAL ms; off: it stops.
    void SetSimulate(bool bSimulate);
    bool GetSimulate() const { return m_bSimulate; }

    /// The needle's angle for the value; a range of one value keeps it.
    void UpdateNeedleAngle();
    /// The tip offset from the angle and the needle length.
    void CalculateEndpoint();
    /// Invalidates the needle's area (within the gauge and its ancestors).
    void SmartInvalidation();
    /// The area of the needle as it stands, in absolute coordinates.
    CGUIRect NeedleRect() const;
    Zov_Value GetAngle() const { return m_vAngle; }
    Zov_Value GetEndX() const { return m_vEndX; }
    Zov_Value GetEndY() const { return m_vEndY; }

protected:
    void Init(int iMin, int iMax, Zov_Value vMinAngle, Zov_Value vMaxAngle, ImageResource_t eGaugeImage);
    void StartSimulation();
    void StopSimulation();

    Zov_Value m_vMinAngle;
    Zov_Value m_vMaxAngle;
    Zov_Value m_vAngle;
    Zov_Value m_vEndX;
    Zov_Value m_vEndY;
    Zov_Value m_vNeedleLength;
    Zov_Value m_vNeedleWidth;
    ImageResource_t m_eGaugeImage;
    ImageResource_t m_eNeedleImage;
    bool m_bSimulate;

private:
    CGUIGauge(const CGUIGauge&);
    CGUIGauge& operator=(const CGUIGauge&);

    /// Whether this gauge counts among the simulating ones.
    bool m_bSimulating;
    /// The simulations share one start time, taken at the first step of the
    /// first of them and given up when none simulates any more.
    static unsigned int ms_uiSimulatingGauges;
    static bool ms_bSimulationStarted;
    static unsigned int ms_uiSimulationStart;
};

#endif // GUI_GAUGE_H
