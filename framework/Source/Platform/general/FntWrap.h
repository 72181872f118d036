#ifndef FNT_WRAP_H
#define FNT_WRAP_H

/// The abstract font wrapper: loads fonts, measures and renders texts for
/// the graphics wrapper. Owned by the application, installed in the
/// component manager before the root object is built.
class CFntWrap
{
public:
    /// Font style, one byte.
    enum GUIFont_t
    {
        FNT_NORMAL = 0,
        FNT_ITALIC = 1,
        FNT_UNDERLINED = 2,
        FNT_BOLD = 4
    };

    /// Has the component manager delete the font wrapper.
    static void DeleteInstance();

    virtual ~CFntWrap();

protected:
    CFntWrap();

private:
    CFntWrap(const CFntWrap&);
    CFntWrap& operator=(const CFntWrap&);
};

#endif // FNT_WRAP_H
