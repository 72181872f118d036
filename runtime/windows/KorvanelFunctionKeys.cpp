// The desktop program's developer keys on the runtime's root object.
#include <windows.h>

#include <functional>
#include <memory>

#include "GUIBitmapWriter.h"
#include "GUIComponentManager.h"
#include "GUIEvent.h"
#include "GUIException.h"
#include "GUIFileSysWrap.h"
#include "GUIProfiler.h"
#include "GUIStreamFileBinding.h"
#include "GUIStreamWriterXML.h"
#include "GUITrace.h"
#include "GfxWrap.h"
#include "KorvanelGUI.h"
#include "Zov_File.h"

namespace
{

const char* const SCREENSHOT_PREFIX = "screenshot";
const char* const EXPORT_FILE = "export.xml";

/// A file name as the W calls take it; owns the text.
class CWideName
{
public:
    explicit CWideName(const Zov_String& kName) : m_pusText(kName.ToUTF16_Alloc()) {}
    ~CWideName() { delete[] m_pusText; }
    LPCWSTR Get() const { return reinterpret_cast<LPCWSTR>(m_pusText); }
    bool IsValid() const { return m_pusText != nullptr; }

private:
    CWideName(const CWideName&);
    CWideName& operator=(const CWideName&);
    unsigned short* m_pusText;
};

/// True when anything by that name is there, a symbolic link (also one that
/// points nowhere) included: directory searches report links themselves.
bool NameTaken(const Zov_String& kName)
{
    const CWideName kWide(kName);
    WIN32_FIND_DATAW kData;
    HANDLE hFind = FindFirstFileW(kWide.Get(), &kData);
    if (hFind == INVALID_HANDLE_VALUE)
    {
        return false;
    }
    FindClose(hFind);
    return true;
}

void LogWriteFailure(const Zov_String& kName)
{
    CGUIComponentManager::GetInstance().GetTrace().Log(
        "ERROR: ", Zov_String("CKorvanelGUI::DoKeyDown: Could not write ") + kName + ".\n");
}

/// Writes a file of that name so that it appears whole or not at all and no
/// symbolic link at the name is written through: fWrite fills a fresh
/// temporary file beside it (false when that failed), which then replaces
/// whatever had the name (a link itself, not its target). A failure is
/// logged and leaves no temporary file.
bool WriteReplacing(const Zov_String& kName, const std::function<bool(const Zov_String&)>& fWrite)
{
    static unsigned int s_uiCounter = 0;
    Zov_String kTemporary;
    do
    {
        kTemporary = Zov_String("~") + kName + "." + Zov_String(++s_uiCounter) + ".tmp";
    } while (NameTaken(kTemporary));
    const CWideName kWideTemporary(kTemporary);
    const CWideName kWideName(kName);
    if (!kWideTemporary.IsValid() || !kWideName.IsValid() || !fWrite(kTemporary) ||
        !MoveFileExW(kWideTemporary.Get(), kWideName.Get(), MOVEFILE_REPLACE_EXISTING))
    {
        DeleteFileW(kWideTemporary.Get());
        LogWriteFailure(kName);
        return false;
    }
    return true;
}

/// The size of a regular file; -1 when there is none by that name.
long long FileSize(const Zov_String& kName)
{
    const CWideName kWide(kName);
    WIN32_FILE_ATTRIBUTE_DATA kData;
    if (!kWide.IsValid() || !GetFileAttributesExW(kWide.Get(), GetFileExInfoStandard, &kData) ||
        (kData.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    {
        return -1;
    }
    return (static_cast<long long>(kData.nFileSizeHigh) << 32) | kData.nFileSizeLow;
}

/// The whole GUI, as the root object draws it, into the next free
/// "screenshot_<n>.bmp".
void WriteScreenshot(CGUI& rkRoot)
{
    CGfxWrap& rkGfxWrap = CGUIComponentManager::GetInstance().GetGfxWrap();
    const unsigned int uiPlane = rkGfxWrap.CreateBitmapPlane(rkRoot, rkRoot.GetWidth(), rkRoot.GetHeight());
    try
    {
        rkRoot.RenderToBitmap(uiPlane, 0.0f, 0.0f);
        const CGUIBitmapPlane& rkPlane = rkGfxWrap.GetBitmapPlane(uiPlane);
        // The writer says nothing about failures; a file of the full size
        // tells that every byte arrived.
        const long long llExpected = 54ll + static_cast<long long>(static_cast<unsigned int>(rkPlane.GetWidth())) *
                                                static_cast<unsigned int>(rkPlane.GetHeight()) * 4ll;
        WriteReplacing(CGUIBitmapWriter::GetFreeFilename(SCREENSHOT_PREFIX), [&](const Zov_String& kTemporary) {
            CGUIBitmapWriter::WriteBitmapPlaneToBMP(kTemporary, uiPlane);
            return FileSize(kTemporary) == llExpected;
        });
    }
    catch (...)
    {
        rkGfxWrap.DeleteBitmapPlane(uiPlane);
        throw;
    }
    rkGfxWrap.DeleteBitmapPlane(uiPlane);
}

/// The root object and its whole tree, class IDs included, as an XML stream
/// into "export.xml" in the current directory.
void WriteExport(CGUI& rkRoot)
{
    WriteReplacing(EXPORT_FILE, [&](const Zov_String& kTemporary) {
        std::unique_ptr<Zov_File> pkFile(
            CGUIComponentManager::GetInstance().GetFileSystem().OpenPlatformFile(kTemporary, FS_WRITEACCESS));
        if (!pkFile || !pkFile->IsOpen())
        {
            return false;
        }
        CGUIWriteCheckedFile kChecked(*pkFile);
        {
            CGUIStreamWriterXML kWriter;
            CGUIWriterBinding kBinding(kWriter, &kChecked);
            rkRoot.WriteToStream(true);
        }
        return !kChecked.ShortWrite();
    });
}

} // namespace

namespace
{

/// The overlays show only while the profiler (and, for its box, its
/// display) is on, which otherwise only the configuration's profiling or
/// the demo's frame-rate switch does: a key that switches an overlay on
/// switches those on too. Switching an overlay off leaves them, since the
/// configuration or the demo may show more in the box.
void ShowProfiler(CGUIProfiler& rkProfiler, bool bOverlayOn, bool bBox)
{
    if (!bOverlayOn)
    {
        return;
    }
    rkProfiler.SetActive(true);
    if (bBox)
    {
        rkProfiler.SetDisplayActive(true);
    }
}

} // namespace

namespace NKorvanel
{

bool CKorvanelGUI::DoKeyDown(const GUIKeyIdentifier_t& eKey, const unsigned int& /*uiModifiers*/)
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    CGUIProfiler& rkProfiler = rkManager.GetProfiler();
    switch (eKey)
    {
    case GK_F1:
        WriteScreenshot(*this);
        break;
    case GK_F2:
    {
        // Both take the negation of the CPU switch, also when they differed.
        const bool bActive = !rkProfiler.IsCPUProfilingActive();
        rkProfiler.SetCPUProfilingActive(bActive);
        rkProfiler.SetGraphicsProfilingActive(bActive);
        ShowProfiler(rkProfiler, bActive, true);
        InvalidateArea();
        break;
    }
    case GK_F3:
    {
        const bool bActive = !rkProfiler.IsMemoryProfilingActive();
        rkProfiler.SetMemoryProfilingActive(bActive);
        rkProfiler.SetMemoryUsageBarActive(bActive);
        ShowProfiler(rkProfiler, bActive, true);
        InvalidateArea();
        break;
    }
    case GK_F4:
        rkProfiler.SetInvalidationActive(!rkProfiler.IsInvalidationActive());
        // The rectangles are drawn by an active profiler, box or not.
        ShowProfiler(rkProfiler, rkProfiler.IsInvalidationActive(), false);
        InvalidateArea();
        break;
    case GK_F5:
        WriteExport(*this);
        break;
    case GK_F6:
    {
        CGfxWrap& rkGfxWrap = rkManager.GetGfxWrap();
        rkGfxWrap.SetFilteredBlit(!rkGfxWrap.GetFilteredBlit());
        InvalidateArea();
        break;
    }
    default:
        break;
    }
    return false;
}

} // namespace NKorvanel
