#ifndef GUI_IMAGE_DECODER_H
#define GUI_IMAGE_DECODER_H

#include "GUICommonEnums.h"
#include "Zov_String.h"
#include "Zov_TListDoubleLinked.h"

class CGUIImageData;
class Zov_File;

/// Base of an application-supplied image decoder: the file extensions and
/// target formats it supports, and a colour conversion that writes pixels
/// in any target format. Registered with and owned by the image loader.
class CGUIImageDecoder
{
public:
    struct SupportedImageTypes_t
    {
        CGUICommonEnums::ImageType_t eImageType;
        bool bSupported;
    };

    static constexpr unsigned int NOF_IMAGE_TYPES = 19;

    CGUIImageDecoder();
    virtual ~CGUIImageDecoder();

    /// Decodes the file into the image data; true on success.
    virtual bool LoadImg(CGUIImageData& rkData, Zov_File* pkFile) = 0;

    /// The extensions (without the dot) a subclass adds itself.
    Zov_TListDoubleLinked<Zov_String>& GetSupportedFileExtensions() { return m_kSupportedFileExtensions; }

    /// Writes uiCount pixels of one colour in eTarget format at pubDest +
    /// ruiWritePos and advances ruiWritePos past them (uiCount x
    /// ubBytesPerPixel bytes).
    ///
    /// The colour is split into 8-bit channels by its source format:
    /// RGB_565 (the pixel's two stored bytes, high byte first, loaded as a
    /// little-endian number), ARGB_8888 (0xAARRGGBB) or LUM_8 (the lowest
    /// byte); other sources give all channels 0. 16-bit targets are written
    /// low byte first, channels reduced by dropping low bits. When source and
    /// target are equal the colour's own bytes are copied uiCount times: 1-
    /// and 2-byte formats low byte first, 3- and 4-byte formats high byte
    /// first (as ARGB_8888 is written a, r, g, b). An unsupported target is
    /// reported and its pixels skipped unwritten.
    void WriteConvertedColor(const unsigned int& uiColor, const CGUICommonEnums::ImageType_t& eSource,
                             const CGUICommonEnums::ImageType_t& eTarget, unsigned char* pubDest,
                             unsigned int& ruiWritePos, const unsigned char& ubBytesPerPixel,
                             const unsigned int& uiCount);

    /// Whether the decoder writes the target format (none at construction).
    bool IsImageTypeSupported(CGUICommonEnums::ImageType_t eType) const;

protected:
    void SetImageTypeSupported(CGUICommonEnums::ImageType_t eType, bool bSupported);

    SupportedImageTypes_t m_kSupportedImageTypes[NOF_IMAGE_TYPES];
    Zov_TListDoubleLinked<Zov_String> m_kSupportedFileExtensions;

private:
    CGUIImageDecoder(const CGUIImageDecoder&);
    CGUIImageDecoder& operator=(const CGUIImageDecoder&);
};

#endif // GUI_IMAGE_DECODER_H
