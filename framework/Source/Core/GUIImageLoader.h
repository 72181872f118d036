#ifndef GUI_IMAGE_LOADER_H
#define GUI_IMAGE_LOADER_H

#include "Zov_String.h"
#include "Zov_TListDoubleLinked.h"

class CGUIImageData;
class CGUIImageDecoder;

/// Decodes image files through the registered image decoders, which it owns.
///
/// A service of the component manager, created by its first request
/// (CreateInstance) and deleted through DeleteInstance.
class CGUIImageLoader
{
public:
    /// A registered decoder and how often it decoded an image.
    struct ImageDecoderEntry_t
    {
        CGUIImageDecoder* m_pkImageDecoder;
        unsigned int m_uiNumCalls;

        bool operator==(const ImageDecoderEntry_t& rkOther) const
        {
            return m_pkImageDecoder == rkOther.m_pkImageDecoder;
        }
        /// Used more often: tried earlier.
        bool operator>(const ImageDecoderEntry_t& rkOther) const { return m_uiNumCalls > rkOther.m_uiNumCalls; }
    };

    /// Creates the service and installs it unless the component manager holds one.
    static void CreateInstance();
    /// Has the component manager delete the service.
    static void DeleteInstance();

    CGUIImageLoader();
    virtual ~CGUIImageLoader();

    /// Registers a decoder; the loader owns and deletes it. Null is ignored.
    void AddDecoder(CGUIImageDecoder* pkDecoder);
    /// Appends the extensions of every registered decoder to the list
    /// (each once).
    void AddSupportedFileExtensions(Zov_TListDoubleLinked<Zov_String>& rkExtensions);
    /// Decodes the file at kPath, opened through the resource file handler,
    /// with the decoders that support its extension (case-insensitive),
    /// those used most often first. False when none succeeds.
    bool LoadImg(CGUIImageData& rkData, const Zov_String& kPath);
    /// Deletes every decoder.
    void DeInit();

    unsigned int GetDecoderCount() const { return m_kDecoderList.GetQuantity(); }

private:
    CGUIImageLoader(const CGUIImageLoader&);
    CGUIImageLoader& operator=(const CGUIImageLoader&);

    Zov_TListDoubleLinked<ImageDecoderEntry_t> m_kDecoderList;
};

#endif // GUI_IMAGE_LOADER_H
