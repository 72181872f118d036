#ifndef GUI_TRANSITION_DISSOLVE_H
#define GUI_TRANSITION_DISSOLVE_H

#include "GUIRect.h"
#include "GUITransitionBase.h"

/// The destination is revealed tile by tile, spreading from the top-left
/// corner in a diamond-shaped front over a grid of 10 by 10 tiles.
///
/// Both objects are parked far off the screen while it runs: only the tiles
/// invalidated so far are repainted (showing the destination), the rest of
/// the screen keeps the source's pixels. About 21 steps run over the
/// transition time, whatever it is.
class CGUITransitionDissolve : public CGUITransitionBase
{
public:
    static constexpr unsigned int cuiHorizontalTiles = 10;
    static constexpr unsigned int cuiVerticalTiles = 10;
    static constexpr unsigned int cuiSeedX = 0;
    static constexpr unsigned int cuiSeedY = 0;
    /// Where the objects are parked: the largest float.
    static constexpr float cvParkedPosition = 3.4028235e38f;

    CGUITransitionDissolve(const unsigned int& uiTransitionTime, const bool& bAutoDelete);
    virtual ~CGUITransitionDissolve();

    virtual void InitTransition();
    virtual void EndTransition();
    virtual void UpdateTransition(float vProgress);

    /// The step rate that gives about 21 steps over the time, 1 to
    /// MAX_FRAME_RATE (the highest for a time of 0).
    static unsigned int FrameRateFor(unsigned int uiTransitionTime);
    bool IsTileSet(unsigned int uiX, unsigned int uiY) const { return m_abTiles[uiX][uiY]; }

private:
    void ClearTiles();
    bool HasSetNeighbour(unsigned int uiX, unsigned int uiY) const;

    CGUIRect m_kSourceRect;
    CGUIRect m_kDestinationRect;
    bool m_abTiles[cuiHorizontalTiles][cuiVerticalTiles];
    bool m_bFirstStepOfTransition;
};

#endif // GUI_TRANSITION_DISSOLVE_H
