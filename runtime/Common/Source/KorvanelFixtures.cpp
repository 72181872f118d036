#include "KorvanelFixtures.h"

#include "GUICompositeObject.h"
#include "GUIObject.h"
#include "GUIResourceManager.h"
#include "GUIComponentManager.h"
#include "GUIStreamFileBinding.h"
#include "GUIStreamWriterXML.h"
#include "Zov_PlatformFile.h"

namespace NKorvanel
{

const char* const FIXTURE_DIALOG_NAME = "Main";

namespace
{

/// Opens kFolder/pcName for writing; null when it cannot be opened.
Zov_File* OpenForWriting(const Zov_String& kFolder, const char* pcName)
{
    const Zov_String kPath = kFolder + "/" + pcName;
    unsigned char* pubPath = kPath.ToUTF8_Alloc();
    Zov_File* pkFile = new Zov_PlatformFile(reinterpret_cast<const char*>(pubPath), FS_WRITEACCESS);
    delete[] pubPath;
    if (!pkFile->IsOpen())
    {
        delete pkFile;
        return nullptr;
    }
    return pkFile;
}

bool WriteConfiguration(const Zov_String& kFolder, unsigned int uiWidth, unsigned int uiHeight)
{
    Zov_File* pkFile = OpenForWriting(kFolder, "KorvanelConfig.xml");
    if (pkFile == nullptr)
    {
        return false;
    }
    CGUIWriteCheckedFile kChecked(*pkFile);
    {
        CGUIStreamWriterXML kWriter;
        CGUIWriterBinding kBinding(kWriter, &kChecked);
        kWriter.WriteCommentTag("Configuration");
        kWriter.WriteStreamingFileHeader(6);
        kWriter.WriteCommentTag("Display");
        kWriter.WriteInt(static_cast<int>(uiWidth), "ScreenWidth");
        kWriter.WriteInt(static_cast<int>(uiHeight), "ScreenHeight");
        kWriter.WriteBool(false, "Resizable");
        kWriter.WriteCommentTag("/Display");
        kWriter.WriteCommentTag("Layers");
        kWriter.WriteUInt(0, "LayerCount");
        kWriter.WriteCommentTag("/Layers");
        kWriter.WriteString(Zov_String(), "ResourcePathPrefix");
        kWriter.WriteCommentTag("Resources");
        for (const char* pcList : {"Animations", "Images", "Fonts", "Sounds", "GeneralResources", "DataPool",
                                   "Properties", "Language"})
        {
            kWriter.WriteString(Zov_String(), pcList);
        }
        kWriter.WriteCommentTag("/Resources");
        kWriter.WriteBool(true, "BackgroundEnabled");
        kWriter.WriteHex(FIXTURE_BACKGROUND_COLOR, "BackgroundColor");
        kWriter.WriteString(FIXTURE_DIALOG_NAME, "Dialog");
        kWriter.WriteInt(0, "StreamingMode");
        kWriter.WriteBool(false, "ProfilingActive");
        kWriter.WriteUInt(1, "GfxWrap");
        kWriter.WriteUInt(0, "FntWrap");
        kWriter.WriteUInt(16384, "FTCacheSize");
        kWriter.WriteUInt(10, "FTMaxFaces");
        kWriter.WriteCommentTag("/Configuration");
    }
    const bool bWritten = !kChecked.ShortWrite();
    delete pkFile;
    return bWritten;
}

bool WriteDialog(const Zov_String& kFolder, unsigned int uiWidth, unsigned int uiHeight)
{
    Zov_File* pkFile = OpenForWriting(kFolder, "Main.xml");
    if (pkFile == nullptr)
    {
        return false;
    }
    const float vWidth = static_cast<float>(uiWidth);
    const float vHeight = static_cast<float>(uiHeight);
    CGUICompositeObject kDialog(nullptr, 0.0f, 0.0f, vWidth, vHeight, static_cast<ObjectHandle_t>(1));
    // The picture, the text and the button, top to bottom.
    new CGUIObject(&kDialog, vWidth / 4, vHeight / 8, vWidth / 2, vHeight / 4, static_cast<ObjectHandle_t>(2));
    new CGUIObject(&kDialog, vWidth / 4, vHeight / 2, vWidth / 2, vHeight / 8, static_cast<ObjectHandle_t>(3));
    new CGUIObject(&kDialog, vWidth * 3 / 8, vHeight * 3 / 4, vWidth / 4, vHeight / 8, static_cast<ObjectHandle_t>(4));
    bool bWritten = false;
    {
        CGUIStreamWriterXML kWriter;
        bWritten = CGUIComponentManager::GetInstance().GetResourceManager().WriteDialogToFile(pkFile, &kDialog);
    }
    delete pkFile;
    return bWritten;
}

} // namespace

bool WriteFixtureGUI(const Zov_String& kFolder, unsigned int uiWidth, unsigned int uiHeight)
{
    return WriteConfiguration(kFolder, uiWidth, uiHeight) && WriteDialog(kFolder, uiWidth, uiHeight);
}

} // namespace NKorvanel
