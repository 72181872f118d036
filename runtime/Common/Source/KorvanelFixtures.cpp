#include "KorvanelFixtures.h"

#include "GUICompositeObject.h"
#include "GUIObject.h"
#include "GUIResourceManager.h"
#include "GUIComponentManager.h"
#include "GUIStreamFileBinding.h"
#include "GUIStreamWriterXML.h"
#include "Zov_MemoryFile.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace NKorvanel
{

const char* const FIXTURE_DIALOG_NAME = "Main";

namespace
{

/// Room for one fixture file; the files are a few kilobytes.
const unsigned int cuiFixtureFileBytes = 64u * 1024u;

/// Lets kWrite stream into memory, then stores the text as kFolder/pcName
/// through the C library, which every variant has (the firmware's own files
/// are read-only). false when the text does not fit or cannot be stored.
template <class WriteFunction>
bool WriteFixtureFile(const Zov_String& kFolder, const char* pcName, WriteFunction kWrite)
{
    // Zero-filled: the text ends at the first 0 byte.
    std::vector<unsigned char> aubText(cuiFixtureFileBytes + 1, 0);
    Zov_MemoryFile kMemory(aubText.data(), cuiFixtureFileBytes, FS_READACCESS | FS_WRITEACCESS);
    CGUIWriteCheckedFile kChecked(kMemory);
    try
    {
        if (!kWrite(kChecked) || kChecked.ShortWrite())
        {
            return false;
        }
    }
    catch (...)
    {
        return false;
    }
    const Zov_String kPath = kFolder + "/" + pcName;
    unsigned char* pubPath = kPath.ToUTF8_Alloc();
    std::FILE* pkFile = std::fopen(reinterpret_cast<const char*>(pubPath), "wb");
    delete[] pubPath;
    if (pkFile == nullptr)
    {
        return false;
    }
    const size_t tLength = std::strlen(reinterpret_cast<const char*>(aubText.data()));
    const bool bWritten = std::fwrite(aubText.data(), 1, tLength, pkFile) == tLength;
    return std::fclose(pkFile) == 0 && bWritten;
}

bool WriteConfiguration(Zov_File& rkFile, const FixtureConfiguration& rkConfiguration)
{
    CGUIStreamWriterXML kWriter;
    CGUIWriterBinding kBinding(kWriter, &rkFile);
    kWriter.WriteCommentTag("Configuration");
    kWriter.WriteStreamingFileHeader(6);
    kWriter.WriteCommentTag("Display");
    kWriter.WriteInt(static_cast<int>(rkConfiguration.uiWidth), "ScreenWidth");
    kWriter.WriteInt(static_cast<int>(rkConfiguration.uiHeight), "ScreenHeight");
    kWriter.WriteBool(false, "Resizable");
    kWriter.WriteCommentTag("/Display");
    kWriter.WriteCommentTag("Layers");
    kWriter.WriteUInt(0, "LayerCount");
    kWriter.WriteCommentTag("/Layers");
    kWriter.WriteString(Zov_String(), "ResourcePathPrefix");
    kWriter.WriteCommentTag("Resources");
    const std::pair<const char*, const Zov_String*> akLists[] = {
        {"Animations", &rkConfiguration.kAnimations},
        {"Images", &rkConfiguration.kImages},
        {"Fonts", &rkConfiguration.kFonts},
        {"Sounds", &rkConfiguration.kSounds},
        {"GeneralResources", &rkConfiguration.kGeneralResources},
        {"DataPool", &rkConfiguration.kDataPool},
        {"Properties", &rkConfiguration.kProperties},
        {"Language", &rkConfiguration.kLanguage}};
    for (const auto& rkList : akLists)
    {
        kWriter.WriteString(*rkList.second, rkList.first);
    }
    kWriter.WriteCommentTag("/Resources");
    kWriter.WriteBool(true, "BackgroundEnabled");
    kWriter.WriteHex(rkConfiguration.uiBackgroundColor, "BackgroundColor");
    kWriter.WriteString(rkConfiguration.kDialog, "Dialog");
    kWriter.WriteInt(0, "StreamingMode");
    kWriter.WriteBool(false, "ProfilingActive");
    kWriter.WriteUInt(1, "GfxWrap");
    kWriter.WriteUInt(0, "FntWrap");
    kWriter.WriteUInt(16384, "FTCacheSize");
    kWriter.WriteUInt(10, "FTMaxFaces");
    kWriter.WriteCommentTag("/Configuration");
    return true;
}

} // namespace

bool WriteFixtureConfiguration(const Zov_String& kFolder, const FixtureConfiguration& rkConfiguration)
{
    return WriteFixtureFile(kFolder, "KorvanelConfig.xml",
                            [&](Zov_File& rkFile) { return WriteConfiguration(rkFile, rkConfiguration); });
}

bool WriteFixtureDialog(const Zov_String& kFolder, const char* pcFileName, CGUIObject* pkDialog)
{
    return WriteFixtureFile(kFolder, pcFileName, [&](Zov_File& rkFile) {
        CGUIStreamWriterXML kWriter;
        return CGUIComponentManager::GetInstance().GetResourceManager().WriteDialogToFile(&rkFile, pkDialog);
    });
}

bool WriteFixtureGUI(const Zov_String& kFolder, unsigned int uiWidth, unsigned int uiHeight)
{
    FixtureConfiguration kConfiguration;
    kConfiguration.uiWidth = uiWidth;
    kConfiguration.uiHeight = uiHeight;
    kConfiguration.kDialog = FIXTURE_DIALOG_NAME;
    const float vWidth = static_cast<float>(uiWidth);
    const float vHeight = static_cast<float>(uiHeight);
    CGUICompositeObject kDialog(nullptr, 0.0f, 0.0f, vWidth, vHeight, static_cast<ObjectHandle_t>(1));
    // The picture, the text and the button, top to bottom.
    new CGUIObject(&kDialog, vWidth / 4, vHeight / 8, vWidth / 2, vHeight / 4, static_cast<ObjectHandle_t>(2));
    new CGUIObject(&kDialog, vWidth / 4, vHeight / 2, vWidth / 2, vHeight / 8, static_cast<ObjectHandle_t>(3));
    new CGUIObject(&kDialog, vWidth * 3 / 8, vHeight * 3 / 4, vWidth / 4, vHeight / 8, static_cast<ObjectHandle_t>(4));
    return WriteFixtureConfiguration(kFolder, kConfiguration) &&
           WriteFixtureDialog(kFolder, (std::string(FIXTURE_DIALOG_NAME) + ".xml").c_str(), &kDialog);
}

} // namespace NKorvanel
