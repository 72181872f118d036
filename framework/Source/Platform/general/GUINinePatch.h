#ifndef GUI_NINE_PATCH_H
#define GUI_NINE_PATCH_H

/// The four border widths of a nine-patch image: corners are drawn
/// unscaled, edges stretched in one direction, the centre in both.
class CGUINinePatch
{
public:
    CGUINinePatch() : m_uiTopBorder(0), m_uiBottomBorder(0), m_uiLeftBorder(0), m_uiRightBorder(0) {}
    CGUINinePatch(unsigned int uiTop, unsigned int uiBottom, unsigned int uiLeft, unsigned int uiRight)
        : m_uiTopBorder(uiTop), m_uiBottomBorder(uiBottom), m_uiLeftBorder(uiLeft), m_uiRightBorder(uiRight)
    {
    }
    void Assign(unsigned int uiTop, unsigned int uiBottom, unsigned int uiLeft, unsigned int uiRight)
    {
        m_uiTopBorder = uiTop;
        m_uiBottomBorder = uiBottom;
        m_uiLeftBorder = uiLeft;
        m_uiRightBorder = uiRight;
    }
    void Assign(const CGUINinePatch& rkOther) { *this = rkOther; }

    unsigned int GetTop() const { return m_uiTopBorder; }
    unsigned int GetBottom() const { return m_uiBottomBorder; }
    unsigned int GetLeft() const { return m_uiLeftBorder; }
    unsigned int GetRight() const { return m_uiRightBorder; }

    /// "NinePatchBorders", then "Top", "Bottom", "Left", "Right" as unsigned
    /// integers, then "/NinePatchBorders", through the active reader.
    void ReadFromStream();
    void WriteToStream() const;

private:
    unsigned int m_uiTopBorder;
    unsigned int m_uiBottomBorder;
    unsigned int m_uiLeftBorder;
    unsigned int m_uiRightBorder;
};

#endif // GUI_NINE_PATCH_H
