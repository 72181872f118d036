/*
 * Reads the runtime configuration from an XML stream file into the Configurator's fields: display
 * size, an optional list of layers, resource file names, background, streaming mode, and profiling
 * and wrapper settings. LoadConfiguration opens the file through the component manager's resource
 * file handler, binds an XML reader to it and calls ReadElements, which reads the elements in a
 * fixed order. Elements that only newer file versions carry are read only for those versions.
 * Before each tag, Tag stores the element name in m_pcElement so that a failure can be reported
 * under it. Bounded and Refuse reject bad values by logging and throwing a streaming exception,
 * and LoadConfiguration turns any exception into one report.
 */
#include "Configurator.h"

#include "GUIComponentManager.h"
#include "GUIResourceFileHandler.h"
#include "GUIStreamFileBinding.h"
#include "GUIStreamReaderXML.h"
#include "GUIStreamingException.h"
#include "GUITrace.h"

namespace NKorvanel
{

namespace
{

// Leads every log message of this file.
const char* const cpcPrefix = "Configurator::LoadConfiguration: ";

/// Bytes per pixel of the pixel formats a layer may have; 0 for anything else.
unsigned int LayerBytesPerPixel(unsigned int uiFormat)
{
    switch (uiFormat)
    {
    case CGUICommonEnums::ALPHA_8:
    case CGUICommonEnums::ALPHA_4:
    case CGUICommonEnums::LUM_8:
    case CGUICommonEnums::LUM_4:
    case CGUICommonEnums::RGB_565:
    case CGUICommonEnums::BGR_565:
    case CGUICommonEnums::ABGR_4444:
    case CGUICommonEnums::BGRA_4444:
    case CGUICommonEnums::ARGB_4444:
    case CGUICommonEnums::RGBA_4444:
    case CGUICommonEnums::RGB_888:
    case CGUICommonEnums::BGR_888:
    case CGUICommonEnums::ARGB_8888:
    case CGUICommonEnums::ABGR_8888:
    case CGUICommonEnums::RGBA_8888:
    case CGUICommonEnums::BGRA_8888:
    case CGUICommonEnums::RGB_8888:
        // For these formats the byte count is taken from the top 8 bits of the enumerator value
        // itself.
        return uiFormat >> 24;
    case CGUICommonEnums::RGB_565_A8:
        return 3;
    default:
        return 0;
    }
}

// Puts double quotes around a name for log messages.
Zov_String Quoted(const Zov_String& kName)
{
    return Zov_String("\"") + kName + "\"";
}

} // namespace

// These values stay in force for an empty file name and for every element that an older file
// version does not carry.
Configurator::Configurator()
    : m_uiVersion(0), m_iScreenWidth(0), m_iScreenHeight(0), m_bResizable(false), m_bBkgEnabled(false),
      m_uiBkgColor(0xFF000000u), m_eStreamingMode(FILE_TYPE_XML), m_bProfilingActive(false), m_uiMemoryAvailable(0),
      m_uiMemoryUsageWarning(0), m_uiMemoryUsageAlert(0), m_eProfilingFont(static_cast<FontResource_t>(0)),
      m_eGfxWrap(CGUICommonEnums::ZELM), m_eFntWrap(CGUICommonEnums::FREETYPE), m_uiFTCacheSize(0),
      m_uiFTMaxFaces(0), m_pcElement("")
{
}

Configurator::~Configurator() {}

bool Configurator::GetLayerConfig(unsigned int uiIndex, CGfxEnv::LayerConfiguration_t& rkLayer) const
{
    // An index out of range leaves rkLayer untouched.
    if (uiIndex >= m_kLayerConfig.GetQuantity())
    {
        return false;
    }
    rkLayer = m_kLayerConfig[uiIndex];
    return true;
}

bool Configurator::LoadConfiguration(const Zov_String& kName)
{
    // An empty name reads nothing and counts as success; the fields keep their current values.
    if (kName.IsEmpty())
    {
        return true;
    }
    // While it lives, this reader is the active one of the reader stack.
    CGUIStreamReaderXML kReader;
    CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
    Zov_File* pkFile = rkFiles.Open(kName, CGUIResourceFileHandler::BUFFERING_DEFAULT);
    // A handle that exists but did not open is given back before the open is reported as failed.
    if (pkFile != nullptr && !pkFile->IsOpen())
    {
        rkFiles.Close(pkFile);
        pkFile = nullptr;
    }
    if (pkFile == nullptr)
    {
        GUILOG(GUI_TRACE_ERROR, Zov_String(cpcPrefix) + "Could not open file " + Quoted(kName) + ".\n");
        return false;
    }
    GUILOG(GUI_TRACE_DEBUG, Zov_String(cpcPrefix) + "Opened file " + Quoted(kName) + ".\n");
    // Unbinds the reader and gives the file back on every way out.
    CGUIResourceFileReading kReading(kReader, rkFiles, pkFile);
    try
    {
        ReadElements(kReader);
    }
    catch (...)
    {
        // Whatever was thrown is replaced by one exception that carries the file name, the current
        // line, the element last stored in m_pcElement and the reader's last tag; kReading still
        // does its cleanup as the stack unwinds.
        CGUIStreamingException kException(kName, kReader.GetCurLine(), Zov_String(m_pcElement),
                                          kReader.GetLastReadTag());
        GUILOG(GUI_TRACE_ERROR, kException.Report());
        GUILOG(GUI_TRACE_ERROR,
               Zov_String(cpcPrefix) + "Caught an exception while reading the configuration file.\n");
        throw kException;
    }
    return true;
}

void Configurator::ReadElements(CGUIStreamReader& rkReader)
{
    Tag(rkReader, "Configuration");
    m_pcElement = "FileVersion";
    const int iVersion = rkReader.ReadStreamingFileHeader();
    // Version 0 and negative versions name no format either.
    if (iVersion < 1 || static_cast<unsigned int>(iVersion) > MAX_FILE_VERSION)
    {
        GUILOG(GUI_TRACE_ERROR, Zov_String(cpcPrefix) + "Invalid file version " + Zov_String(iVersion) + ".\n");
        // Thrown inside ReadElements, so LoadConfiguration catches it and rethrows it with the
        // file name and "FileVersion" added.
        throw CGUIStreamingException(Zov_String(), rkReader.GetCurLine(), Zov_String(), Zov_String());
    }
    m_uiVersion = static_cast<unsigned int>(iVersion);
    // Example: for version 4, bV2 and bV3 hold but bV5 does not, so Resizable and Animations are
    // read, while the Display, Layers and Resources tags and the profiling and wrapper block are
    // skipped.
    const bool bV2 = m_uiVersion >= 2;
    const bool bV3 = m_uiVersion >= 3;
    const bool bV5 = m_uiVersion >= 5;
    const bool bV6 = m_uiVersion >= 6;

    if (bV5) Tag(rkReader, "Display");
    m_iScreenWidth = static_cast<int>(Bounded(rkReader, "ScreenWidth", 0, MAX_SCREEN_SIZE));
    m_iScreenHeight = static_cast<int>(Bounded(rkReader, "ScreenHeight", 0, MAX_SCREEN_SIZE));
    if (bV2) m_bResizable = Bool(rkReader, "Resizable");
    if (bV5)
    {
        Tag(rkReader, "/Display");
        ReadLayers(rkReader);
    }
    m_kResourcePathPrefix = String(rkReader, "ResourcePathPrefix");
    if (bV5) Tag(rkReader, "Resources");
    if (bV3) m_kAnimationsResFile = String(rkReader, "Animations");
    m_kImageResFile = String(rkReader, "Images");
    m_kFontResFile = String(rkReader, "Fonts");
    m_kSoundResFile = String(rkReader, "Sounds");
    m_kGenResFile = String(rkReader, "GeneralResources");
    m_kDataPoolFile = String(rkReader, "DataPool");
    m_kPropResFile = String(rkReader, "Properties");
    m_kLanguageFile = String(rkReader, "Language");
    if (bV5) Tag(rkReader, "/Resources");
    m_bBkgEnabled = Bool(rkReader, "BackgroundEnabled");
    m_uiBkgColor = Hex(rkReader, "BackgroundColor");
    m_kDialogFile = String(rkReader, "Dialog");
    // The mode is one byte: only the low 8 bits count.
    m_eStreamingMode = static_cast<FileType_t>(Int(rkReader, "StreamingMode") & 0xFF);
    if (bV5)
    {
        m_bProfilingActive = Bool(rkReader, "ProfilingActive");
        // The Profiling element is present only when profiling is active; otherwise the memory
        // fields and the font keep their values.
        if (m_bProfilingActive)
        {
            Tag(rkReader, "Profiling");
            m_uiMemoryAvailable = UInt(rkReader, "MemoryAvailable");
            m_uiMemoryUsageWarning = UInt(rkReader, "MemoryUsageWarning");
            m_uiMemoryUsageAlert = UInt(rkReader, "MemoryUsageAlert");
            if (bV6) m_eProfilingFont = static_cast<FontResource_t>(Int(rkReader, "Font"));
            Tag(rkReader, "/Profiling");
        }
        // Like the streaming mode, only the low byte of each wrapper value counts.
        m_eGfxWrap = static_cast<CGUICommonEnums::GraphicsWrapper_t>(UInt(rkReader, "GfxWrap") & 0xFF);
        m_eFntWrap = static_cast<CGUICommonEnums::FontWrapper_t>(UInt(rkReader, "FntWrap") & 0xFF);
        m_uiFTCacheSize = UInt(rkReader, "FTCacheSize");
        m_uiFTMaxFaces = UInt(rkReader, "FTMaxFaces");
    }
    Tag(rkReader, "/Configuration");
    // Cleared only on success; after a failure the failing element's name stays for the report.
    m_pcElement = "";
}

void Configurator::ReadLayers(CGUIStreamReader& rkReader)
{
    Tag(rkReader, "Layers");
    // A count of 0 gives a Layers element with no Layer inside.
    const unsigned int uiCount = Bounded(rkReader, "LayerCount", 0, MAX_LAYERS);
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        Tag(rkReader, "Layer");
        CGfxEnv::LayerConfiguration_t kLayer;
        kLayer.m_uiLayerID = UInt(rkReader, "ID");
        kLayer.m_uiWidth = Bounded(rkReader, "Width", 1, MAX_SCREEN_SIZE);
        // A row of the buffer must hold a row of the layer.
        kLayer.m_uiPaddedWidth = Bounded(rkReader, "PaddedWidth", kLayer.m_uiWidth, MAX_SCREEN_SIZE);
        kLayer.m_uiHeight = Bounded(rkReader, "Height", 1, MAX_SCREEN_SIZE);
        const unsigned int uiFormat = UInt(rkReader, "ColorFormat");
        const unsigned int uiBytesPerPixel = LayerBytesPerPixel(uiFormat);
        if (uiBytesPerPixel == 0)
        {
            // Refuse throws, so no layer with an unknown format is ever stored.
            Refuse(rkReader, "ColorFormat", Zov_String(uiFormat), "not a pixel format");
        }
        kLayer.m_ePixFormat = static_cast<CGUICommonEnums::ImageType_t>(uiFormat);
        kLayer.m_uiNumBuffers = Bounded(rkReader, "BufferCount", 1, MAX_LAYER_BUFFERS);
        // The product is formed in 64 bits so that large sizes cannot wrap around before the limit
        // check; for example, padded width 800, height 480, 4 bytes per pixel and 2 buffers give
        // 3,072,000 bytes.
        const unsigned long long ullBytes = static_cast<unsigned long long>(kLayer.m_uiPaddedWidth) *
                                            kLayer.m_uiHeight * uiBytesPerPixel * kLayer.m_uiNumBuffers;
        if (ullBytes > MAX_LAYER_BYTES)
        {
            Refuse(rkReader, "BufferCount", Zov_String(kLayer.m_uiNumBuffers), "the layer's buffers are too large");
        }
        Tag(rkReader, "/Layer");
        // Layers are appended in file order, so an index of GetLayerConfig is a layer's position
        // in the file.
        m_kLayerConfig.AddElement(kLayer, true);
    }
    Tag(rkReader, "/Layers");
}

void Configurator::Tag(CGUIStreamReader& rkReader, const char* pcTag)
{
    // The name is stored before the reader consumes the tag, so a failure while reading it is
    // reported under that name.
    m_pcElement = pcTag;
    rkReader.DeleteCommentTag(pcTag);
}

unsigned int Configurator::Bounded(CGUIStreamReader& rkReader, const char* pcTag, unsigned int uiMin,
                                   unsigned int uiMax)
{
    // Read signed, so that "-1" is refused as out of range instead of
    // wrapping around to a huge count.
    const long long llValue = Int(rkReader, pcTag);
    // uiMin and uiMax are converted to long long for the comparison, so a value of -1 is below a
    // minimum of 0 and is refused.
    if (llValue < uiMin || llValue > uiMax)
    {
        Refuse(rkReader, pcTag, Zov_String(static_cast<int>(llValue)), "out of range");
    }
    // Reached only for values within the range, because Refuse throws.
    return static_cast<unsigned int>(llValue);
}

void Configurator::Refuse(CGUIStreamReader& rkReader, const char* pcTag, const Zov_String& kValue, const char* pcWhy)
{
    GUILOG(GUI_TRACE_ERROR, Zov_String(cpcPrefix) + "Invalid value " + kValue + " of element \"" + pcTag +
                                "\" in line " + Zov_String(rkReader.GetCurLine()) + " (" + pcWhy + ").\n");
    // Refuse never returns: every caller relies on this throw to stop reading.
    throw CGUIStreamingException(Zov_String(), rkReader.GetCurLine(), Zov_String(pcTag), kValue);
}

} // namespace NKorvanel
