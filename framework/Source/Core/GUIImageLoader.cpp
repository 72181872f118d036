/*
 * Holds the registered image decoders, each with a count of its successful loads. It loads an
 * image by trying, most used first, each decoder whose extensions match the path, opening the file
 * anew for every attempt through the resource file handler. The loader owns the decoders: DeInit,
 * which the destructor also runs, deletes them. While a loader exists, Pelk's error messages go to
 * the trace.
 */
#include "GUIImageLoader.h"

#include "GUIComponentManager.h"
#include "GUIImageData.h"
#include "GUIImageDecoder.h"
#include "GUIResourceFileHandler.h"
#include "GUITrace.h"
#include "Pelk.h"
#include "Zov_File.h"

namespace
{

unsigned short ImageLoaderLower(unsigned short uiUnit)
{
    // Only ASCII A-Z are folded; other UTF-16 units compare as they are.
    return (uiUnit >= 'A' && uiUnit <= 'Z') ? static_cast<unsigned short>(uiUnit + ('a' - 'A')) : uiUnit;
}

/// Whether kPath ends in "." followed by kExtension, ignoring ASCII case.
bool ImageLoaderHasExtension(const Zov_String& kPath, const Zov_String& kExtension)
{
    const unsigned int uiPath = kPath.GetLength();
    const unsigned int uiExt = kExtension.GetLength();
    // A path longer than the extension is required: this rejects a bare "png" and keeps
    // puiPath[-1] inside the string. An empty extension never matches.
    if (uiExt == 0 || uiPath <= uiExt)
    {
        return false;
    }
    const unsigned short* puiPath = kPath.GetInternalUTF16() + (uiPath - uiExt);
    const unsigned short* puiExt = kExtension.GetInternalUTF16();
    if (puiPath[-1] != '.')
    {
        return false;
    }
    // Example: "icon.PNG" checked against "png" starts at index 5, finds '.' at index 4 and
    // matches after folding; "iconpng" fails at the dot check.
    for (unsigned int i = 0; i < uiExt; ++i)
    {
        if (ImageLoaderLower(puiPath[i]) != ImageLoaderLower(puiExt[i]))
        {
            return false;
        }
    }
    return true;
}

/// Hands the image decoders' reason for a failed load to the trace.
void ImageLoaderPelkErrorToTrace(const char* acMessage)
{
    // A null message is traced as an empty line.
    GUILOG(GUI_TRACE_ERROR, Zov_String(acMessage != nullptr ? acMessage : "") + "\n");
}

} // namespace

void CGUIImageLoader::CreateInstance()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // A second call keeps the existing loader and creates nothing.
    if (!rkManager.HasImageLoader())
    {
        rkManager.SetImageLoader(new CGUIImageLoader());
    }
}

void CGUIImageLoader::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteImageLoader();
}

CGUIImageLoader::CGUIImageLoader()
{
    // Pelk's error output goes to the trace from here until the destructor clears it.
    Pelk::SetErrorOutput(&ImageLoaderPelkErrorToTrace);
}

CGUIImageLoader::~CGUIImageLoader()
{
    DeInit();
    // Loads after the loader is gone (at the end of the program, when the
    // trace may be gone too) stay silent.
    Pelk::SetErrorOutput(nullptr);
}

void CGUIImageLoader::AddDecoder(CGUIImageDecoder* pkDecoder)
{
    if (pkDecoder == nullptr)
    {
        return;
    }
    // Entries compare equal by decoder pointer alone, so registering the same decoder twice keeps
    // one entry and DeInit deletes it once.
    ImageDecoderEntry_t kEntry = {pkDecoder, 0};
    m_kDecoderList.AddUniqueAtEnd(kEntry);
}

void CGUIImageLoader::AddSupportedFileExtensions(Zov_TListDoubleLinked<Zov_String>& rkExtensions)
{
    for (Zov_TIterator<ImageDecoderEntry_t> it = m_kDecoderList.GetBegin(); it.IsInsideList(); ++it)
    {
        Zov_TListDoubleLinked<Zov_String>& rkOwn = it->m_pkImageDecoder->GetSupportedFileExtensions();
        for (Zov_TIterator<Zov_String> itExt = rkOwn.GetBegin(); itExt.IsInsideList(); ++itExt)
        {
            // The list is appended to rather than cleared first, and extensions already in it are
            // not added again.
            rkExtensions.AddUniqueAtEnd(*itExt);
        }
    }
}

bool CGUIImageLoader::LoadImg(CGUIImageData& rkData, const Zov_String& kPath)
{
    // Most used first; the sort is stable, so equals keep their order.
    m_kDecoderList.Sort(false, [](ImageDecoderEntry_t kLeft, ImageDecoderEntry_t kRight) { return kLeft > kRight; });
    CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    // Example: decoders A with 3 loads and B with 5 that both list "png" are tried B first; a
    // newly added decoder with 0 loads comes last.
    for (Zov_TIterator<ImageDecoderEntry_t> it = m_kDecoderList.GetBegin(); it.IsInsideList(); ++it)
    {
        bool bSupported = false;
        Zov_TListDoubleLinked<Zov_String>& rkOwn = it->m_pkImageDecoder->GetSupportedFileExtensions();
        for (Zov_TIterator<Zov_String> itExt = rkOwn.GetBegin(); itExt.IsInsideList() && !bSupported; ++itExt)
        {
            bSupported = ImageLoaderHasExtension(kPath, *itExt);
        }
        if (!bSupported)
        {
            continue;
        }
        // Each decoder tried gets a freshly opened file and so reads from the start. A file that
        // cannot be opened ends the load at once with false, without the warning below.
        Zov_File* pkFile = rkFiles.Open(kPath, CGUIResourceFileHandler::BUFFERING_DEFAULT);
        if (pkFile == nullptr)
        {
            return false;
        }
        const bool bLoaded = it->m_pkImageDecoder->LoadImg(rkData, pkFile);
        rkFiles.Close(pkFile);
        // A failed decoder's file is already closed, and the loop goes on with the next matching
        // decoder.
        if (bLoaded)
        {
            // Only successful loads count toward the order used in later calls.
            ++it->m_uiNumCalls;
            return true;
        }
    }
    // Reached when no decoder lists the extension or every matching decoder failed.
    GUILOG(GUI_TRACE_WARNING, Zov_String("CGUIImageLoader::LoadImg: No decoder could load '") + kPath + "'.\n");
    return false;
}

void CGUIImageLoader::DeInit()
{
    for (Zov_TIterator<ImageDecoderEntry_t> it = m_kDecoderList.GetBegin(); it.IsInsideList(); ++it)
    {
        // RemoveAll then empties the list, so a second DeInit, such as the destructor's after an
        // explicit call, deletes nothing.
        delete it->m_pkImageDecoder;
        it->m_pkImageDecoder = nullptr;
    }
    m_kDecoderList.RemoveAll();
}
