#ifndef KORVANEL_CONFIGURATOR_H
#define KORVANEL_CONFIGURATOR_H

#include "GUICommonEnums.h"
#include "GUIResourceTables.h"
#include "GUIStreamingTypes.h"
#include "GfxEnv.h"
#include "Zov_String.h"
#include "Zov_TArray.h"
#include "GUIStreamReader.h"


namespace NKorvanel
{

/// The runtime's configuration file ("KorvanelConfig.xml" by default): which
/// streamed GUI to load, the screen, the background, the streaming mode, the
/// profiler and the desktop program's display layers.
///
/// The file is an XML stream opened through the resource file handler. Each
/// format version adds elements; an element is read only when the file's
/// version is at least the one that introduced it. Versions 1 to
/// MAX_FILE_VERSION are understood.
///
/// Numbers that size memory or loops later (layer count, layer sizes, buffer
/// count, colour format, screen size) are checked against the limits below
/// while reading: a value outside them fails the file like a missing element.
class Configurator
{
public:
    static constexpr unsigned int MAX_FILE_VERSION = 6;
    /// Largest screen or layer edge in pixels.
    static constexpr unsigned int MAX_SCREEN_SIZE = 16384;
    /// Largest number of display layers.
    static constexpr unsigned int MAX_LAYERS = 16;
    /// A layer record holds at most this many buffers.
    static constexpr unsigned int MAX_LAYER_BUFFERS = 2;
    /// Largest memory of one layer's buffers together, in bytes.
    static constexpr unsigned long long MAX_LAYER_BYTES = 256ull * 1024u * 1024u;

    Configurator();
    ~Configurator();

    /// Reads the file. true when it was read completely or kName is empty
    /// (nothing read, defaults kept); false when it cannot be opened; a broken
    /// file throws CGUIStreamingException naming the file, the line and the
    /// element being read. Fields read before a failure keep their values.
    bool LoadConfiguration(const Zov_String& kName);

    int GetScreenWidth() const { return m_iScreenWidth; }
    int GetScreenHeight() const { return m_iScreenHeight; }
    bool IsResizable() const { return m_bResizable; }
    const Zov_String& GetResourcePathPrefix() const { return m_kResourcePathPrefix; }
    const Zov_String& GetImageFileName() const { return m_kImageResFile; }
    const Zov_String& GetFontFileName() const { return m_kFontResFile; }
    const Zov_String& GetSoundFileName() const { return m_kSoundResFile; }
    const Zov_String& GetGenResFileName() const { return m_kGenResFile; }
    const Zov_String& GetDataPoolFileName() const { return m_kDataPoolFile; }
    const Zov_String& GetPropertyFileName() const { return m_kPropResFile; }
    const Zov_String& GetLanguageFileName() const { return m_kLanguageFile; }
    const Zov_String& GetAnimationsFileName() const { return m_kAnimationsResFile; }
    bool IsBackgroundEnabled() const { return m_bBkgEnabled; }
    unsigned int GetBackgroundColor() const { return m_uiBkgColor; }
    Zov_String GetDialogFileName() const { return m_kDialogFile; }
    FileType_t GetStreamingMode() const { return m_eStreamingMode; }
    bool IsProfilingActive() const { return m_bProfilingActive; }
    unsigned int GetMemoryAvailable() const { return m_uiMemoryAvailable; }
    unsigned int GetMemoryUsageWarning() const { return m_uiMemoryUsageWarning; }
    unsigned int GetMemoryUsageAlert() const { return m_uiMemoryUsageAlert; }
    FontResource_t GetProfilingFont() const { return m_eProfilingFont; }
    CGUICommonEnums::GraphicsWrapper_t GetGfxWrap() const { return m_eGfxWrap; }
    CGUICommonEnums::FontWrapper_t GetFntWrap() const { return m_eFntWrap; }
    unsigned int GetFTCacheSize() const { return m_uiFTCacheSize; }
    unsigned int GetFTMaxFaces() const { return m_uiFTMaxFaces; }
    unsigned int GetVersion() const { return m_uiVersion; }

    unsigned int GetLayerCount() const { return m_kLayerConfig.GetQuantity(); }
    /// The layer record at uiIndex in file order; false (rkLayer untouched)
    /// when there is none.
    bool GetLayerConfig(unsigned int uiIndex, CGfxEnv::LayerConfiguration_t& rkLayer) const;

private:
    Configurator(const Configurator&);
    Configurator& operator=(const Configurator&);

    /// Elements 1 to 45 of the file, from the open reader.
    void ReadElements(CGUIStreamReader& rkReader);
    void ReadLayers(CGUIStreamReader& rkReader);

    // Typed reads that first note the element, so that a failure can name it.
    void Tag(CGUIStreamReader& rkReader, const char* pcTag);
    template <class T>
    T Read(CGUIStreamReader& rkReader, const char* pcTag, T (CGUIStreamReader::*pfRead)(const char*))
    {
        m_pcElement = pcTag;
        return (rkReader.*pfRead)(pcTag);
    }
    int Int(CGUIStreamReader& rkReader, const char* pcTag) { return Read(rkReader, pcTag, &CGUIStreamReader::ReadInt); }
    unsigned int UInt(CGUIStreamReader& rkReader, const char* pcTag)
    {
        return Read(rkReader, pcTag, &CGUIStreamReader::ReadUInt);
    }
    bool Bool(CGUIStreamReader& rkReader, const char* pcTag) { return Read(rkReader, pcTag, &CGUIStreamReader::ReadBool); }
    unsigned int Hex(CGUIStreamReader& rkReader, const char* pcTag)
    {
        return Read(rkReader, pcTag, &CGUIStreamReader::ReadHex);
    }
    Zov_String String(CGUIStreamReader& rkReader, const char* pcTag)
    {
        return Read(rkReader, pcTag, &CGUIStreamReader::ReadString);
    }
    /// A number that must lie in uiMin..uiMax.
    unsigned int Bounded(CGUIStreamReader& rkReader, const char* pcTag, unsigned int uiMin, unsigned int uiMax);
    /// Traces the value that breaks the limits of pcTag and throws.
    void Refuse(CGUIStreamReader& rkReader, const char* pcTag, const Zov_String& kValue, const char* pcWhy);

    unsigned int m_uiVersion;
    int m_iScreenWidth;
    int m_iScreenHeight;
    bool m_bResizable;
    Zov_String m_kResourcePathPrefix;
    Zov_String m_kAnimationsResFile;
    Zov_String m_kImageResFile;
    Zov_String m_kFontResFile;
    Zov_String m_kSoundResFile;
    Zov_String m_kGenResFile;
    Zov_String m_kDataPoolFile;
    Zov_String m_kPropResFile;
    Zov_String m_kLanguageFile;
    bool m_bBkgEnabled;
    unsigned int m_uiBkgColor;
    Zov_String m_kDialogFile;
    FileType_t m_eStreamingMode;
    bool m_bProfilingActive;
    unsigned int m_uiMemoryAvailable;
    unsigned int m_uiMemoryUsageWarning;
    unsigned int m_uiMemoryUsageAlert;
    FontResource_t m_eProfilingFont;
    CGUICommonEnums::GraphicsWrapper_t m_eGfxWrap;
    CGUICommonEnums::FontWrapper_t m_eFntWrap;
    unsigned int m_uiFTCacheSize;
    unsigned int m_uiFTMaxFaces;
    Zov_TArray<CGfxEnv::LayerConfiguration_t> m_kLayerConfig;

    /// The element being read, for the report of a failure.
    const char* m_pcElement;
};

} // namespace NKorvanel

#endif // KORVANEL_CONFIGURATOR_H
