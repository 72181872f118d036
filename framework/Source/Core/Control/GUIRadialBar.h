#ifndef GUI_RADIAL_BAR_H
#define GUI_RADIAL_BAR_H

#include "GUIAbstractBar.h"
#include "GUIColorPropertyObserver.h"

/// Shows the level of the bar's range as the filled part of a ring (or of a
/// pie) between a start and an end angle: the whole ring in the unfilled
/// colour, the share of the level in the filled colour. Primitives only.
///
/// Angles are degrees, 0 pointing from the centre to the right, growing
/// counter-clockwise on the screen (90 up). The bar runs from the start
/// angle to the end angle; with the defaults 180 and 0 it is the upper half
/// ring. The fill grows from the start angle towards the end angle (base at
/// the minimum), or from the end angle towards the start angle (base at the
/// maximum), whichever of the two is the larger.
///
/// Base of the radial slider and the radial progress bar; no class ID of its
/// own. Its stream block "GUIRadialBar" follows the subclass's header.
class CGUIRadialBar : public CGUIAbstractBar, public CGUIColorPropertyObserver
{
public:
    static constexpr unsigned int GUIRADIALBAR_CLASS_VERSION = 1;
    static constexpr unsigned int INDEX_UNFILLEDCOLOR = 0;
    static constexpr unsigned int INDEX_FILLEDCOLOR = 1;
    static constexpr const char* XMLTAG_RADIALBAR = "GUIRadialBar";

    /// Unfilled 0xFF888888, filled 0xFFFF0000, ring 20 wide from 180 to 0
    /// degrees, no arcs.
    CGUIRadialBar();
    CGUIRadialBar(CGUICompositeObject* pkParent, const float& vX, const float& vY, const float& vWidth,
                  const float& vHeight, const ObjectHandle_t& eID);
    CGUIRadialBar(CGUICompositeObject* pkParent, const CGUIRect& kRect, const ObjectHandle_t& eID);
    /// The bar's copy, both colour slots as they are (a bound colour stays
    /// bound to its property), ring width, angles, arcs and centre flag.
    CGUIRadialBar(const CGUIRadialBar& rkOther);
    /// The object part and the attributes of CopyAttributes; the range, the
    /// arcs and the centre flag stay the target's own.
    CGUIRadialBar& operator=(const CGUIRadialBar& rkOther);
    virtual ~CGUIRadialBar();

    /// Reads version 1 only; a number that is not finite is taken as 0.
    virtual void ReadFromStream() override;
    /// The radial-bar block; it carries no class ID whatever bWriteClassID says.
    virtual void WriteToStream(bool bWriteClassID) override;
    /// The unfilled ring, then the filled part; true.
    virtual bool DoDraw() override;

    /// The whole ring in the unfilled colour.
    virtual void DrawUnfilled();
    /// The share of the level in the filled colour.
    virtual void DrawFilled();

    /// Both colour slots, ring width, angles and total angle of rkSource.
    void CopyAttributes(const CGUIRadialBar& rkSource);

    void SetUnfilledColor(const unsigned int& uiColor) { SetColorProperty(INDEX_UNFILLEDCOLOR, uiColor); }
    void SetUnfilledColor(const GlobalProperty_t& eProperty) { SetColorProperty(INDEX_UNFILLEDCOLOR, eProperty); }
    void SetFilledColor(const unsigned int& uiColor) { SetColorProperty(INDEX_FILLEDCOLOR, uiColor); }
    void SetFilledColor(const GlobalProperty_t& eProperty) { SetColorProperty(INDEX_FILLEDCOLOR, eProperty); }
    unsigned int GetUnfilledColor() const { return GetColorValue(INDEX_UNFILLEDCOLOR); }
    unsigned int GetFilledColor() const { return GetColorValue(INDEX_FILLEDCOLOR); }

    /// Plain accessors: none of them redraws.
    void SetBarWidth(const Zov_Value& vWidth) { m_vBarWidth = vWidth; }
    Zov_Value GetBarWidth() const { return m_vBarWidth; }
    void SetCenterFilled(const bool& bFilled) { m_bCenterFilled = bFilled; }
    bool IsCenterFilled() const { return m_bCenterFilled; }
    void SetUseArcs(const bool& bUseArcs) { m_bUseArcs = bUseArcs; }
    bool GetUseArcs() const { return m_bUseArcs; }
    /// Each stores the angle and recomputes the total angle.
    void SetStartAngle(const Zov_Value& vAngle);
    void SetEndAngle(const Zov_Value& vAngle);
    Zov_Value GetStartAngle() const { return m_vStartAngle; }
    Zov_Value GetEndAngle() const { return m_vEndAngle; }
    /// |start - end|.
    Zov_Value GetTotalAngle() const { return m_vTotalAngle; }

protected:
    /// The member defaults, both colour slots and the XML tag "GUIRadialBar".
    void Init();
    /// The visible rectangle in absolute coordinates.
    CGUIRect DrawRect() const;
    /// The angles between which the filled part lies: from the start angle
    /// towards the end angle (base at the minimum) or from the end angle
    /// towards the start angle (base at the maximum), by the level's share
    /// of the total angle. rvFrom is the fixed end, rvTo the moving tip.
    void FillAngles(Zov_Value& rvFrom, Zov_Value& rvTo) const;
    /// A ring segment (or a pie with arcs) of R between the two angles.
    void DrawSegment(const CGUIRect& kRect, Zov_Value vFrom, Zov_Value vTo) const;
    /// The colour of the slot with its alpha scaled by the global alpha factor.
    void UseColor(unsigned int uiIndex) const;

    bool m_bUseArcs;
    bool m_bCenterFilled;
    Zov_Value m_vBarWidth;
    Zov_Value m_vStartAngle;
    Zov_Value m_vEndAngle;
    Zov_Value m_vTotalAngle;
};

#endif // GUI_RADIAL_BAR_H
