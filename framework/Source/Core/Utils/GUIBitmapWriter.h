#ifndef GUI_BITMAP_WRITER_H
#define GUI_BITMAP_WRITER_H

#include "GUIBitmapPlane.h"
#include "GUICommonEnums.h"
#include "Zov_String.h"

/// Writes pixel buffers to 32-bit BMP files (blue, green, red, alpha per
/// pixel, rows bottom first, no padding) through the file-system wrapper,
/// for screenshots and debugging dumps. All operations are static.
class CGUIBitmapWriter
{
public:
    /// The 12 bytes after the "BM" signature.
    struct BITMAPINFOHEADER
    {
        unsigned int bmp_size;
        unsigned int bmp_app;
        unsigned int bmp_offset;
    };
    typedef BITMAPINFOHEADER BMP;

    /// The 40-byte DIB header.
    struct DIB_HEADER
    {
        unsigned int dib_size;
        unsigned int dib_w;
        unsigned int dib_h;
        unsigned short dib_planes;
        unsigned short dib_bits;
        unsigned int dib_compression;
        unsigned int dib_rawsize;
        unsigned int dib_xres;
        unsigned int dib_yres;
        unsigned int dib_palette;
        unsigned int dib_important;
    };
    typedef DIB_HEADER DIB;

    /// A picture of the whole GUI (the root object must exist) into the next
    /// free file named after kPrefix.
    static void CreateScreenshot(const Zov_String& kPrefix);

    /// The content of the graphics wrapper's bitmap plane into exactly kFileName.
    static void WriteBitmapPlaneToBMP(const Zov_String& kFileName, const GUIBitmapPlaneID_t& uiPlane);

    /// A top-down pixel buffer of the given format into the next free file
    /// named after kPrefix (see GetFreeFilename).
    static void WriteBufferToBMP(const Zov_String& kPrefix, unsigned char* pubData, const unsigned& uiWidth,
                                 const unsigned& uiHeight, const unsigned& uiBytesPerPixel,
                                 const CGUICommonEnums::ImageType_t& eFormat);

    /// The content of a bitmap plane, given by its attributes (width and
    /// height truncated to whole pixels, bytes per pixel, format, whether its
    /// rows are stored bottom first) and its pixels, into exactly kFileName.
    static void WriteBitmapPlaneDataToBMP(const Zov_String& kFileName, float vWidth, float vHeight,
                                          unsigned char ubBPP, CGUICommonEnums::ImageType_t eFormat,
                                          bool bYFlipped, unsigned char* pubPlaneData);

    /// prefix + "_" + counter + ".bmp" for the first counter, from the last
    /// one returned on, whose file does not exist.
    static Zov_String GetFreeFilename(const Zov_String& kPrefix);

    /// Converts a buffer into BMP pixel data (allocated with new[]; the
    /// caller frees it), ruiSize its byte count. Null with size 0 for a null
    /// buffer, for a size beyond 32 bits, or when uiBytesPerPixel is smaller
    /// than the format's pixels. Formats other than LUM_8, RGB_565,
    /// ARGB_8888, ABGR_8888, RGBA_8888 and BGRA_8888 become opaque red.
    static unsigned char* CreateBMPData(unsigned char* pubData, const unsigned& uiWidth, const unsigned& uiHeight,
                                        const unsigned& uiBytesPerPixel, const CGUICommonEnums::ImageType_t& eFormat,
                                        const bool& bBottomUp, unsigned& ruiSize);

    /// Writes header and BMP pixel data (width x height x 4 bytes) to the
    /// file; nothing when it cannot be opened for writing.
    static void WriteBMP(const Zov_String& kFileName, unsigned char* pubBmpData, const unsigned& uiWidth,
                         const unsigned& uiHeight);

private:
    CGUIBitmapWriter();

    static unsigned int ms_uiFileCounter;
};

#endif // GUI_BITMAP_WRITER_H
