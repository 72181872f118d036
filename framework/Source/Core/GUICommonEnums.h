#ifndef GUI_COMMON_ENUMS_H
#define GUI_COMMON_ENUMS_H

/// Enumerations shared by the framework and its wrappers.
class CGUICommonEnums
{
public:
    /// Axis of a control that lays out or moves along one direction
    /// (sliders, scroll bars, wheels, page and split containers), one byte.
    enum Orientation_t : unsigned char
    {
        OR_HORIZONTAL = 0,
        OR_VERTICAL = 1
    };

    /// The side at which a control places a sub-area (tab buttons, page
    /// indicators); streamed as Int, held in one byte.
    enum Alignment_t : unsigned char
    {
        ALIGN_TOP = 0,
        ALIGN_BOTTOM = 1,
        ALIGN_LEFT = 2,
        ALIGN_RIGHT = 3
    };

    /// Pixel formats of screens, layers and images. The top byte is the
    /// number of bytes per pixel (RGB_565_A8 excepted, which has 3).
    enum ImageType_t
    {
        IMAGE_FORMAT = 0,          ///< keep the image's own format
        ALPHA_8 = 0x1000000,
        ALPHA_4 = 0x1000001,
        LUM_8 = 0x1000002,
        LUM_4 = 0x1000003,
        RGB_565 = 0x2000000,
        BGR_565 = 0x2000001,
        ABGR_4444 = 0x2000002,
        BGRA_4444 = 0x2000003,
        RGB_565_A8 = 0x2000004,
        ARGB_4444 = 0x2000005,
        RGBA_4444 = 0x2000006,
        RGB_888 = 0x3000000,
        BGR_888 = 0x3000001,
        ARGB_8888 = 0x4000000,
        ABGR_8888 = 0x4000001,
        RGBA_8888 = 0x4000002,
        BGRA_8888 = 0x4000003,
        RGB_8888 = 0x4000004
    };

    /// Rotation of texts and of the display, one byte.
    enum Rotation_t : unsigned char
    {
        RO_0 = 0,
        RO_90 = 1,
        RO_180 = 2,
        RO_270 = 3
    };

    /// Graphics wrapper named by a runtime configuration, one byte.
    enum GraphicsWrapper_t : unsigned char
    {
        WYX = 0,
        ZELM = 1,
        VESK = 2,
        OGL = 3,
        OGLES = 4
    };

    /// Font wrapper named by a runtime configuration, one byte.
    enum FontWrapper_t : unsigned char
    {
        FREETYPE = 0,
        GLYPHLIB = 1
    };

    /// Scale of a data display's axis (graph), one byte.
    enum AxisStyle_t : unsigned char
    {
        AS_LINEAR = 0,
        AS_LOGARITHMIC = 1
    };

    /// Which helper lines a data display draws (horizontal lines at the y
    /// ticks, vertical lines at the x ticks, or both), or which axes a touch
    /// scroll follows; one byte.
    enum AxisAlignment_t : unsigned char
    {
        AA_NONE = 0,
        AA_HORIZONTAL = 1,
        AA_VERTICAL = 2,
        AA_BOTH = 3
    };
};

#endif // GUI_COMMON_ENUMS_H
