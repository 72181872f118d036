/*
 * Reveals the destination tile by tile by invalidating only chosen cells of a 10 by 10 grid laid
 * over it, so the rest of the screen keeps the source's pixels. InitTransition clears the grid,
 * records both relative rectangles and parks the destination at cvParkedPosition. The first
 * UpdateTransition parks the source and moves the destination back without invalidating anything.
 * Each later step adds the tiles next to set ones and invalidates them. EndTransition restores
 * both positions and repaints both areas, and the step rate comes from FrameRateFor at
 * construction.
 */
#include "GUITransitionDissolve.h"

namespace
{
/// Steps per second of a dissolve lasting one second.
const float cvStepsPerSecond = 21.0f;
} // namespace

CGUITransitionDissolve::CGUITransitionDissolve(const unsigned int& uiTransitionTime, const bool& bAutoDelete)
    : CGUITransitionBase(uiTransitionTime, bAutoDelete), m_bFirstStepOfTransition(true)
{
    // The grid is cleared here as well as in InitTransition, so IsTileSet reads false before any
    // run.
    ClearTiles();
    m_uiFrameRate = FrameRateFor(uiTransitionTime);
}

CGUITransitionDissolve::~CGUITransitionDissolve()
{
    FinishBeforeDestruction();
}

unsigned int CGUITransitionDissolve::FrameRateFor(unsigned int uiTransitionTime)
{
    if (uiTransitionTime == 0)
    {
        return MAX_FRAME_RATE;
    }
    // Example: 1000 ms gives 1 * 21 = 21 steps per second, and 500 ms gives 42.
    const float vRate = 1000.0f / static_cast<float>(uiTransitionTime) * cvStepsPerSecond;
    // Compared as a float, so a rate above MAX_FRAME_RATE is capped before the conversion to
    // unsigned.
    if (vRate >= static_cast<float>(MAX_FRAME_RATE))
    {
        return MAX_FRAME_RATE;
    }
    const unsigned int uiRate = static_cast<unsigned int>(vRate);
    // Times longer than 21000 ms give a rate below 1, which is raised to 1; for example, 100000 ms
    // gives 0.21 and so 1.
    return uiRate == 0 ? 1 : uiRate;
}

void CGUITransitionDissolve::ClearTiles()
{
    for (unsigned int x = 0; x < cuiHorizontalTiles; ++x)
    {
        for (unsigned int y = 0; y < cuiVerticalTiles; ++y)
        {
            m_abTiles[x][y] = false;
        }
    }
}

bool CGUITransitionDissolve::HasSetNeighbour(unsigned int uiX, unsigned int uiY) const
{
    // Only the four edge neighbours count, each guarded against the grid border, so the set grows
    // by Manhattan distance and its front is a diamond.
    return (uiX > 0 && m_abTiles[uiX - 1][uiY]) || (uiY > 0 && m_abTiles[uiX][uiY - 1]) ||
           (uiX + 1 < cuiHorizontalTiles && m_abTiles[uiX + 1][uiY]) ||
           (uiY + 1 < cuiVerticalTiles && m_abTiles[uiX][uiY + 1]);
}

void CGUITransitionDissolve::InitTransition()
{
    ClearTiles();
    // Reset so that a restarted transition again begins with the swap step.
    m_bFirstStepOfTransition = true;
    if (CGUIObject* pkSource = GetSource())
    {
        m_kSourceRect = pkSource->GetRelRect();
    }
    if (CGUIObject* pkDest = GetDest())
    {
        m_kDestinationRect = pkDest->GetRelRect();
        // Only X is parked and Y stays; the real X is put back from m_kDestinationRect on the
        // first step.
        pkDest->SetRelXPos(cvParkedPosition);
    }
}

void CGUITransitionDissolve::UpdateTransition(float /*vProgress*/)
{
    CGUIObject* pkDest = GetDest();
    if (m_bFirstStepOfTransition)
    {
        // Nothing is invalidated: the screen keeps showing the source.
        if (CGUIObject* pkSource = GetSource())
        {
            pkSource->SetRelXPos(cvParkedPosition);
        }
        if (pkDest != nullptr)
        {
            pkDest->SetRelXPos(m_kDestinationRect.GetX1());
        }
        m_bFirstStepOfTransition = false;
        return;
    }
    if (pkDest == nullptr)
    {
        return;
    }
    // New tiles go into a copy while the scan reads m_abTiles, so a tile set in this step spreads
    // only in the next one: one ring per step.
    bool abNext[cuiHorizontalTiles][cuiVerticalTiles];
    for (unsigned int x = 0; x < cuiHorizontalTiles; ++x)
    {
        for (unsigned int y = 0; y < cuiVerticalTiles; ++y)
        {
            abNext[x][y] = m_abTiles[x][y];
        }
    }
    // The seed is set on the live grid after the copy, so it feeds its neighbours every step; the
    // seed tile itself enters the copy only once one of its neighbours is set, a step later.
    m_abTiles[cuiSeedX][cuiSeedY] = true;
    // Example: a destination 400 wide gives tiles 40 wide, so tile x = 3 spans vLeft + 120 to
    // vLeft + 160.
    const float vTileWidth = pkDest->GetWidth() / static_cast<float>(cuiHorizontalTiles);
    const float vTileHeight = pkDest->GetHeight() / static_cast<float>(cuiVerticalTiles);
    // Where the destination is now: its drawn position may still be the
    // parked one when no redraw came between the steps.
    const float vLeft = pkDest->GetCurrentAbsXPos();
    const float vTop = pkDest->GetCurrentAbsYPos();
    for (unsigned int y = 0; y < cuiVerticalTiles; ++y)
    {
        for (unsigned int x = 0; x < cuiHorizontalTiles; ++x)
        {
            // Tiles set earlier are invalidated again whenever they have a set neighbour.
            if (HasSetNeighbour(x, y))
            {
                abNext[x][y] = true;
                const float vX = vLeft + static_cast<float>(x) * vTileWidth;
                const float vY = vTop + static_cast<float>(y) * vTileHeight;
                InvalidateNow(*pkDest, CGUIRect(vX, vY, vX + vTileWidth, vY + vTileHeight));
            }
        }
    }
    for (unsigned int x = 0; x < cuiHorizontalTiles; ++x)
    {
        for (unsigned int y = 0; y < cuiVerticalTiles; ++y)
        {
            m_abTiles[x][y] = abNext[x][y];
        }
    }
}

void CGUITransitionDissolve::EndTransition()
{
    if (CGUIObject* pkSource = GetSource())
    {
        pkSource->SetRelXPos(m_kSourceRect.GetX1());
        pkSource->SetRelYPos(m_kSourceRect.GetY1());
        // The screen still shows the source's old pixels where no tile
        // reached: its area is repainted now, whatever happens to it next.
        InvalidateCurrentArea(pkSource);
        pkSource->InvalidateArea();
    }
    if (CGUIObject* pkDest = GetDest())
    {
        // Y is restored as well, although only X was changed.
        pkDest->SetRelXPos(m_kDestinationRect.GetX1());
        pkDest->SetRelYPos(m_kDestinationRect.GetY1());
        InvalidateCurrentArea(pkDest);
        pkDest->InvalidateArea();
    }
}
