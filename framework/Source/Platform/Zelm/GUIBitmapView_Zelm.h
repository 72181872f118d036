#ifndef GUI_BITMAP_VIEW_ZELM_H
#define GUI_BITMAP_VIEW_ZELM_H

#include "Zelm_Bitmap.h"

/// A bitmap shell shown over pixel memory it does not own (glyph coverage,
/// the nine-patch cache's pieces), so that the blitters read it without a
/// copy. It is only ever a source: it never locks, draws or clears, and it
/// never frees the pixels.
class CGUIBitmapView_Zelm : public Zelm_Bitmap
{
public:
    CGUIBitmapView_Zelm(Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UByte ubBufferType);
    ~CGUIBitmapView_Zelm() override;
    void* Lock() override { return nullptr; }
    void Unlock(Zov_UInt, Zov_UInt, Zov_UInt, Zov_UInt) override {}
    void DrawLine(const Zelm_Vector2&, const Zelm_Vector2&, Zelm_Color, Zov_Flag, Zov_Value, Zov_Value) override {}
    void DrawPolygon(const Zelm_Coord2D*, Zov_UInt, Zelm_Color, Zov_Flag) override {}
    void Clear(Zelm_Color) override {}
    void FillRect(Zov_UInt, Zov_UInt, Zov_Int, Zov_Int, Zelm_ColorARGB32, Zov_Flag) override {}
    /// Shows uiHeight rows of uiWidth pixels of the bitmap type uiType,
    /// uiPitch bytes apart, at pubData (constant memory to the library).
    void Show(Zov_UInt uiType, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiPitch, unsigned char* pubData);
};

#endif // GUI_BITMAP_VIEW_ZELM_H
