#ifndef GUI_DRAW_CLIP_H
#define GUI_DRAW_CLIP_H

#include "GUIRect.h"
#include "GfxWrap.h"

/// Sets the clip for drawing an object of area kArea within kRect to the
/// part they share (rkClip); false, clip left alone, when that part is empty
/// or outside the wrapper's invalidated area, so nothing is to be drawn.
inline bool GUIClipForDraw(CGfxWrap& rkWrap, const CGUIRect& kArea, const CGUIRect& kRect, CGUIRect& rkClip)
{
    rkClip = kArea;
    rkClip.InterSect(kRect);
    if (!rkClip.IsComprehensive() || !rkClip.Overlaps(rkWrap.GetInvalidatedRect()))
    {
        return false;
    }
    rkWrap.SetCliprect(rkClip);
    return true;
}

#endif // GUI_DRAW_CLIP_H
