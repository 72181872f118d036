// A whole run of the desktop program on a GUI the test writes: a work folder
// as the current directory, the configuration, the resource lists and the
// dialog written with the framework's own writers, then the program started
// headless on virtual time (timers, animations and clicks see only the time
// the script lets pass), driven by a script of input, waits and screenshots
// from inside its message loop, and closed at the script's end. Each
// screenshot is written as a PNG file and read back, so a test checks what a
// user would have seen on the screen.
//
//     KorvanelTest::CDialogRun kRun(320, 240);
//     kRun.WriteResourceLists([](CGUIResourceManager& rk) { rk.RegisterFontResource(...); });
//     kRun.WriteDialog([] { return MakeMyDialog(); });
//     kRun.Wait(100).Capture("start").Tap(50, 40).Wait(300).Capture("after");
//     ASSERT_EQ(KORVANEL_EXIT_CLEAN, kRun.Run());
//     EXPECT_EQ(0xFF0000u, kRun.Frame("after").Pixel(55, 45));
//
// A run may instead start an application on a GUI made elsewhere (its own
// configuration included) with the application's root object:
//
//     kRun.WriteGUI([](const std::string& kFolder) { return MakeMyGUI(kFolder); });
//     kRun.SetApplicationRoot(&CMyRoot::CreateRoot);
//
// Desktop build only (the program's Windows layer over the stand-in).
#ifndef ONDRIVEL_TEST_KORVANEL_DIALOG_RUN_H
#define ONDRIVEL_TEST_KORVANEL_DIALOG_RUN_H

#if ONDRIVEL_DESKTOP

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../Desktop/DesktopRunSupport.h"
#include "BmpBytes.h"
#include "GUI.h"
#include "GUICompositeObject.h"
#include "GUIDataPool.h"
#include "GUIInputMedia.h"
#include "GUIProperties.h"
#include "GUIResourceManager.h"
#include "GUIStreamWriterXML.h"
#include "GUIValue.h"
#include "KorvanelFixtures.h"
#include "KorvanelGUI.h"
#include "KorvanelStartupWin.h"
#include "PngFrameRead.h"
#include "SimPngWriter.h"
#include "SimWin32.h"
#include "SimWin32Window.h"

namespace KorvanelTest
{

/// A box [x0, x1) x [y0, y1) of pixels; empty (x0 = x1) when none were found.
struct Box_t
{
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Empty() const { return x1 <= x0; }
    int Width() const { return x1 - x0; }
    int Height() const { return y1 - y0; }
};

/// One screenshot, as read back from its PNG file: 0x00RRGGBB pixels.
struct CFrame
{
    unsigned int uiWidth = 0;
    unsigned int uiHeight = 0;
    std::vector<uint32_t> auiPixels;

    /// The pixel at (x, y); 0xFFFFFFFF outside the frame.
    uint32_t Pixel(int iX, int iY) const
    {
        if (iX < 0 || iY < 0 || static_cast<unsigned int>(iX) >= uiWidth || static_cast<unsigned int>(iY) >= uiHeight)
        {
            return 0xFFFFFFFFu;
        }
        return auiPixels[static_cast<size_t>(iY) * uiWidth + static_cast<size_t>(iX)];
    }
    /// Pixels inside [x0, x1) x [y0, y1) that differ from uiColor.
    unsigned int CountOtherThan(uint32_t uiColor, int iX0, int iY0, int iX1, int iY1) const
    {
        unsigned int n = 0;
        for (int y = iY0; y < iY1; ++y)
        {
            for (int x = iX0; x < iX1; ++x)
            {
                n += Pixel(x, y) != uiColor ? 1u : 0u;
            }
        }
        return n;
    }
    /// Pixels inside [x0, x1) x [y0, y1) that differ from those of rkOther.
    unsigned int CountChanged(const CFrame& rkOther, int iX0, int iY0, int iX1, int iY1) const
    {
        unsigned int n = 0;
        for (int y = iY0; y < iY1; ++y)
        {
            for (int x = iX0; x < iX1; ++x)
            {
                n += Pixel(x, y) != rkOther.Pixel(x, y) ? 1u : 0u;
            }
        }
        return n;
    }
    /// Pixels inside [x0, x1) x [y0, y1) of the colour uiColor.
    unsigned int CountOf(uint32_t uiColor, int iX0, int iY0, int iX1, int iY1) const
    {
        return static_cast<unsigned int>((iX1 - iX0) * (iY1 - iY0)) - CountOtherThan(uiColor, iX0, iY0, iX1, iY1);
    }
    /// The box of the pixels inside [x0, x1) x [y0, y1) that are (bEqual) or
    /// are not (!bEqual) of the colour uiColor.
    Box_t BoxOf(uint32_t uiColor, bool bEqual, int iX0, int iY0, int iX1, int iY1) const
    {
        return BoxOf(uiColor, bEqual, iX0, iY0, iX1, iY1, iY1 - iY0 + 1);
    }
    /// The same, leaving out the columns in which iSkipRun or more pixels on
    /// end are counted (a text cursor, a line of the text's full height that
    /// comes and goes as it blinks).
    Box_t BoxOf(uint32_t uiColor, bool bEqual, int iX0, int iY0, int iX1, int iY1, int iSkipRun) const
    {
        std::vector<bool> kSkipped(static_cast<size_t>(std::max(0, iX1 - iX0)), false);
        for (int x = iX0; x < iX1 && iSkipRun <= iY1 - iY0; ++x)
        {
            int iRun = 0;
            for (int y = iY0; y < iY1; ++y)
            {
                iRun = (Pixel(x, y) == uiColor) == bEqual ? iRun + 1 : 0;
                if (iRun >= iSkipRun) kSkipped[static_cast<size_t>(x - iX0)] = true;
            }
        }
        Box_t kBox;
        bool bAny = false;
        for (int y = iY0; y < iY1; ++y)
        {
            for (int x = iX0; x < iX1; ++x)
            {
                if ((Pixel(x, y) == uiColor) != bEqual || kSkipped[static_cast<size_t>(x - iX0)]) continue;
                if (!bAny) kBox = {x, y, x + 1, y + 1};
                bAny = true;
                kBox.x0 = std::min(kBox.x0, x);
                kBox.y0 = std::min(kBox.y0, y);
                kBox.x1 = std::max(kBox.x1, x + 1);
                kBox.y1 = std::max(kBox.y1, y + 1);
            }
        }
        return kBox;
    }
};

/// The 0x00RRGGBB colour an RGB565 screen shows for a configured 0xAARRGGBB
/// colour (each channel widened by repeating its top bits).
inline uint32_t ShownColor(uint32_t uiColor)
{
    const uint32_t uiR = (uiColor >> 19) & 0x1F, uiG = (uiColor >> 10) & 0x3F, uiB = (uiColor >> 3) & 0x1F;
    return (((uiR << 3) | (uiR >> 2)) << 16) | (((uiG << 2) | (uiG >> 4)) << 8) | ((uiB << 3) | (uiB >> 2));
}

/// The object of the running GUI with the ID, as T; nullptr when there is
/// none or it is of another class.
template <class T = CGUIObject>
T* Find(int iID)
{
    return dynamic_cast<T*>(CGUI::GetInstance().GetObjectByID(static_cast<ObjectHandle_t>(iID), false));
}

/// The cell (x, y) of a data-pool entry as text.
inline std::string PoolText(DataPoolResource_t eEntry, unsigned int uiX = 0, unsigned int uiY = 0)
{
    CGUIValue kValue;
    CGUIDataPool::Get(eEntry, kValue, uiX, uiY);
    return TestSupport::ToStd(kValue.ToString());
}

class CDialogRun
{
public:
    /// Hook calls before a run counts as stuck and is closed.
    static const unsigned long culMaxPolls = 2000000ul;

    CDialogRun(unsigned int uiWidth, unsigned int uiHeight)
    {
        m_kConfiguration.uiWidth = uiWidth;
        m_kConfiguration.uiHeight = uiHeight;
        m_kConfiguration.kDialog = "Main";
    }
    ~CDialogRun() { SimWin32_TestSetPumpHook(nullptr, nullptr); }

    /// The work folder (the program's current directory); empty on failure.
    const std::string& Folder() const { return m_kFolder.Path(); }
    /// The configuration Run writes; its file names may be changed.
    NKorvanel::FixtureConfiguration& Configuration() { return m_kConfiguration; }

    /// Builds the dialog with the test wrappers installed and writes it with
    /// the XML stream writer as kName + ".xml"; the dialog is deleted again.
    bool WriteDialog(const std::function<CGUIObject*()>& kBuild, const std::string& kName = "Main")
    {
        TestSupport::CGUITestScope<> kScope;
        std::unique_ptr<CGUIObject> kDialog(kBuild());
        return kDialog && NKorvanel::WriteFixtureDialog(Path(""), (kName + ".xml").c_str(), kDialog.get());
    }

    /// Registers resources through kRegister and writes the image, font and
    /// general-resource lists with the resource manager's own writers, which
    /// the configuration then names "Images", "Fonts" and "Resources" (the
    /// runtime adds the families' prefixes and the reader's suffix:
    /// "images_Images.xml", "fonts_Fonts.xml",
    /// "other_resources_Resources.xml"). The registrations are dropped again: the
    /// program reads the lists. (Sounds need the program's sound wrapper to
    /// be listed: a test that plays one writes its list with WriteFile.)
    bool WriteResourceLists(const std::function<void(CGUIResourceManager&)>& kRegister)
    {
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        bool bWritten = false;
        {
            TestSupport::CGUITestScope<> kScope;
            CGUIResourceManager& rkResources = rkManager.GetResourceManager();
            kRegister(rkResources);
            CGUIStreamWriterXML kWriter;
            try
            {
                bWritten = rkResources.WriteImageResourcesToFile(Path("images_Images.xml")) &&
                           rkResources.WriteFontResourcesToFile(Path("fonts_Fonts.xml")) &&
                           rkResources.WriteGeneralResourcesToFile(Path("other_resources_Resources.xml"));
            }
            catch (...)
            {
                bWritten = false;
            }
        }
        rkManager.DeleteResourceManager();
        m_kConfiguration.kImages = "Images";
        m_kConfiguration.kFonts = "Fonts";
        m_kConfiguration.kGeneralResources = "Resources";
        return bWritten;
    }

    /// Writes the framework's standard properties (the default colours among
    /// them), as a designed GUI's properties file brings them, and names the
    /// file "Properties" in the configuration ("properties_Properties.xml").
    bool WriteStandardProperties()
    {
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        bool bWritten = false;
        {
            TestSupport::CGUITestScope<> kScope;
            CGUIProperties& rkProperties = rkManager.GetProperties();
            rkProperties.ApplyStandardProperties();
            CGUIStreamWriterXML kWriter;
            try
            {
                rkProperties.WriteGlobalPropertiesToFile(Path("properties_Properties.xml"));
                bWritten = true;
            }
            catch (...)
            {
                bWritten = false;
            }
        }
        rkManager.DeleteProperties();
        m_kConfiguration.kProperties = "Properties";
        return bWritten;
    }

    /// A whole GUI that kWrite writes into the work folder (its argument),
    /// configuration included, as an application's generator makes it: Run
    /// then keeps that configuration and writes none of its own.
    bool WriteGUI(const std::function<bool(const std::string&)>& kWrite)
    {
        m_bOwnConfiguration = false;
        return !Folder().empty() && kWrite(Folder());
    }

    /// The application's root object, which the program builds in place of
    /// the plain runtime root during Run (the one installed before comes
    /// back afterwards); null, the default, leaves the installed one.
    void SetApplicationRoot(NKorvanel::CKorvanelGUI::ApplicationRootFactory_t pfnRoot) { m_pfnRoot = pfnRoot; }

    /// Any other file of the GUI (a language or animations file, an image).
    bool WriteFile(const std::string& kName, const std::string& kBytes)
    {
        FILE* pk = std::fopen((Folder() + "/" + kName).c_str(), "wb");
        if (pk == nullptr) return false;
        const bool bWritten = std::fwrite(kBytes.data(), 1, kBytes.size(), pk) == kBytes.size();
        return std::fclose(pk) == 0 && bWritten;
    }

    /// A BMP image whose pixel (x, y) is fnRGB(x, y) (0xRRGGBB).
    bool WriteBmp(const std::string& kName, unsigned int uiWidth, unsigned int uiHeight,
                  const std::function<uint32_t(unsigned int, unsigned int)>& fnRGB)
    {
        const std::vector<uint8_t> kBytes = TestSupport::MakeBmp24(uiWidth, uiHeight, fnRGB);
        return WriteFile(kName, std::string(kBytes.begin(), kBytes.end()));
    }
    /// A BMP image of one colour (0xRRGGBB).
    bool WriteSolidBmp(const std::string& kName, unsigned int uiWidth, unsigned int uiHeight, uint32_t uiRGB)
    {
        return WriteBmp(kName, uiWidth, uiHeight, [uiRGB](unsigned int, unsigned int) { return uiRGB; });
    }

    // --- the script, run in order from inside the program's message loop ---
    /// Lets uiMilliseconds of virtual time pass while the program runs.
    CDialogRun& Wait(unsigned int uiMilliseconds) { return Add(STEP_WAIT, static_cast<int>(uiMilliseconds)); }
    /// The virtual time each busy pass of the loop takes during the waits
    /// after this step (1 ms until set): a long animation then needs fewer
    /// frames, as on a display of 1000 / uiMilliseconds frames a second.
    CDialogRun& Pace(unsigned int uiMilliseconds)
    {
        return Add(STEP_PACE, static_cast<int>(uiMilliseconds > 0 ? uiMilliseconds : 1));
    }
    /// The left button (a finger) goes down, moves, goes up at client (x, y).
    CDialogRun& Down(int iX, int iY) { return Add(STEP_DOWN, iX, iY); }
    CDialogRun& Move(int iX, int iY) { return Add(STEP_MOVE, iX, iY); }
    CDialogRun& Up(int iX, int iY) { return Add(STEP_UP, iX, iY); }
    /// Down, 50 ms, up.
    CDialogRun& Tap(int iX, int iY) { return Down(iX, iY).Wait(50).Up(iX, iY); }
    /// Down at the first point, a move to each further point and up at the
    /// last, uiStepMs apart.
    CDialogRun& Drag(std::initializer_list<std::pair<int, int>> kPoints, unsigned int uiStepMs)
    {
        if (kPoints.size() == 0) return *this;
        Down(kPoints.begin()->first, kPoints.begin()->second);
        for (auto it = kPoints.begin() + 1; it != kPoints.end(); ++it) Wait(uiStepMs).Move(it->first, it->second);
        return Wait(uiStepMs).Up((kPoints.end() - 1)->first, (kPoints.end() - 1)->second);
    }
    /// A virtual key pressed and released (characters follow as a keyboard
    /// gives them); Shift and the like with KeyDown / KeyUp around it.
    CDialogRun& Key(int iVirtualKey) { return KeyDown(iVirtualKey).KeyUp(iVirtualKey); }
    CDialogRun& KeyDown(int iVirtualKey) { return Add(STEP_KEYDOWN, iVirtualKey); }
    CDialogRun& KeyUp(int iVirtualKey) { return Add(STEP_KEYUP, iVirtualKey); }
    /// Text typed as characters (UTF-8).
    CDialogRun& Text(const std::string& kUTF8)
    {
        Add(STEP_TEXT);
        m_kSteps.back().kText = kUTF8;
        return *this;
    }
    /// The window's picture now, kept as frames/<kName>.png.
    CDialogRun& Capture(const std::string& kName)
    {
        Add(STEP_CAPTURE);
        m_kSteps.back().kText = kName;
        return *this;
    }
    /// Runs kAction inside the loop (to look at or change the running GUI);
    /// the loop then goes on without waiting out its idle time.
    CDialogRun& Do(const std::function<void()>& kAction)
    {
        Add(STEP_ACTION);
        m_kSteps.back().kAction = kAction;
        return *this;
    }

    /// Writes the configuration and runs the program (with these arguments
    /// after the program name) until the script ends and the window closes.
    /// The program's exit status (KORVANEL_EXIT_CLEAN, ...).
    int Run(const std::vector<std::string>& kArguments = {})
    {
        if (Folder().empty() ||
            (m_bOwnConfiguration && !NKorvanel::WriteFixtureConfiguration(Path(""), m_kConfiguration)))
        {
            return -1;
        }
        mkdir((Folder() + "/frames").c_str(), 0700);
        std::vector<std::string> k = {"Korvanel"};
        k.insert(k.end(), kArguments.begin(), kArguments.end());
        std::vector<const char*> kArgv;
        for (const std::string& rk : k) kArgv.push_back(rk.c_str());
        SimWin32_SetProcessArguments(static_cast<int>(kArgv.size()), kArgv.data());
        SimWin32_TestUseVirtualTime(TRUE);
        m_uiStep = 0;
        m_ulPolls = 0;
        m_bWaiting = false;
        m_bClosed = false;
        m_dwPace = 1;
        SimWin32_TestSetPumpHook(&CDialogRun::Hook, this);
        const NKorvanel::CKorvanelGUI::ApplicationRootFactory_t pfnInstalled =
            NKorvanel::CKorvanelGUI::GetApplicationRoot();
        if (m_pfnRoot != nullptr) NKorvanel::CKorvanelGUI::SetApplicationRoot(m_pfnRoot);
        const int iStatus = KorvanelRunDesktop(nullptr);
        NKorvanel::CKorvanelGUI::SetApplicationRoot(pfnInstalled);
        SimWin32_TestSetPumpHook(nullptr, nullptr);
        m_kScope.Reset();
        return iStatus;
    }

    /// True when every step ran before the program ended.
    bool Completed() const { return m_uiStep == m_kSteps.size(); }
    /// A screenshot by name (an empty frame when there is none).
    const CFrame& Frame(const std::string& kName) const
    {
        static const CFrame s_kNone;
        auto it = m_kFrames.find(kName);
        return it != m_kFrames.end() ? it->second : s_kNone;
    }
    /// The program's window while it runs.
    HWND Window() const { return GetActiveWindow(); }

private:
    enum StepKind_t
    {
        STEP_WAIT,
        STEP_PACE,
        STEP_DOWN,
        STEP_MOVE,
        STEP_UP,
        STEP_KEYDOWN,
        STEP_KEYUP,
        STEP_TEXT,
        STEP_CAPTURE,
        STEP_ACTION
    };
    struct Step_t
    {
        StepKind_t eKind;
        int iA;
        int iB;
        std::string kText;
        std::function<void()> kAction;
    };

    CDialogRun& Add(StepKind_t eKind, int iA = 0, int iB = 0)
    {
        m_kSteps.push_back(Step_t{eKind, iA, iB, std::string(), std::function<void()>()});
        return *this;
    }
    Zov_String Path(const char* pcName) const
    {
        return TestSupport::FromUTF8((Folder() + (*pcName != 0 ? "/" : "") + pcName).c_str());
    }
    static uint64_t NowMs()
    {
        LARGE_INTEGER kCount;
        QueryPerformanceCounter(&kCount);
        return static_cast<uint64_t>(kCount.QuadPart) / 10000u;
    }

    static void Hook(void* pvRun) { static_cast<CDialogRun*>(pvRun)->Poll(); }

    /// One poll of the program's loop: at most one step, so that each input
    /// is handled and drawn before the next step looks at the screen.
    void Poll()
    {
        HWND hWnd = GetActiveWindow();
        if (hWnd == nullptr || m_bClosed) return;
        if (++m_ulPolls > culMaxPolls || m_uiStep >= m_kSteps.size())
        {
            m_bClosed = true;
            SimWin32_TestClose(hWnd);
            return;
        }
        Step_t& rkStep = m_kSteps[m_uiStep];
        switch (rkStep.eKind)
        {
            case STEP_WAIT:
                if (!m_bWaiting)
                {
                    m_bWaiting = true;
                    m_ullWaitEnd = NowMs() + static_cast<uint64_t>(rkStep.iA);
                }
                if (NowMs() < m_ullWaitEnd)
                {
                    // A loop that never idles still sees time pass.
                    SimWin32_TestAdvanceClock(m_dwPace);
                    return;
                }
                m_bWaiting = false;
                break;
            case STEP_PACE: m_dwPace = static_cast<DWORD>(rkStep.iA); break;
            case STEP_DOWN:
                SimWin32_TestMouseMove(hWnd, rkStep.iA, rkStep.iB);
                SimWin32_TestMouseButton(hWnd, VK_LBUTTON, TRUE, rkStep.iA, rkStep.iB);
                break;
            case STEP_MOVE: SimWin32_TestMouseMove(hWnd, rkStep.iA, rkStep.iB); break;
            case STEP_UP: SimWin32_TestMouseButton(hWnd, VK_LBUTTON, FALSE, rkStep.iA, rkStep.iB); break;
            case STEP_KEYDOWN: SimWin32_TestKey(hWnd, rkStep.iA, TRUE); break;
            case STEP_KEYUP: SimWin32_TestKey(hWnd, rkStep.iA, FALSE); break;
            case STEP_TEXT: SimWin32_TestText(hWnd, rkStep.kText.c_str()); break;
            case STEP_CAPTURE: CaptureFrame(hWnd, rkStep.kText); break;
            case STEP_ACTION:
                rkStep.kAction();
                // What the action started (an animation, a command) runs at
                // once, not after the loop's idle wait.
                if (CGUIComponentManager::GetInstance().HasInputMedia())
                {
                    CGUIComponentManager::GetInstance().GetInputMedia().StopIdle();
                }
                break;
        }
        ++m_uiStep;
    }

    void CaptureFrame(HWND hWnd, const std::string& kName)
    {
        RECT kClient = {0, 0, 0, 0};
        GetClientRect(hWnd, &kClient);
        const unsigned int uiWidth = static_cast<unsigned int>(kClient.right - kClient.left);
        const unsigned int uiHeight = static_cast<unsigned int>(kClient.bottom - kClient.top);
        std::vector<uint32_t> auiPixels(static_cast<size_t>(uiWidth) * uiHeight, 0);
        for (unsigned int y = 0; y < uiHeight; ++y)
        {
            for (unsigned int x = 0; x < uiWidth; ++x)
            {
                DWORD dwRGB = 0;
                SimWin32_TestClientPixel(hWnd, static_cast<int>(x), static_cast<int>(y), &dwRGB);
                auiPixels[static_cast<size_t>(y) * uiWidth + x] = dwRGB & 0xFFFFFFu;
            }
        }
        const std::string kPath = Folder() + "/frames/" + kName + ".png";
        CFrame& rkFrame = m_kFrames[kName];
        rkFrame = CFrame();
        if (!SimWritePngXRGB(kPath.c_str(), auiPixels.data(), uiWidth, uiHeight, uiWidth)) return;
        TestSupport::ReadPngFrame(kPath, rkFrame.uiWidth, rkFrame.uiHeight, rkFrame.auiPixels);
    }

    DesktopTest::CRunScope m_kScope;
    DesktopTest::CWorkFolder m_kFolder;
    NKorvanel::FixtureConfiguration m_kConfiguration;
    std::vector<Step_t> m_kSteps;
    std::map<std::string, CFrame> m_kFrames;
    size_t m_uiStep = 0;
    unsigned long m_ulPolls = 0;
    bool m_bWaiting = false;
    bool m_bClosed = false;
    bool m_bOwnConfiguration = true;
    DWORD m_dwPace = 1;
    NKorvanel::CKorvanelGUI::ApplicationRootFactory_t m_pfnRoot = nullptr;
    uint64_t m_ullWaitEnd = 0;
};

} // namespace KorvanelTest

#endif // ONDRIVEL_DESKTOP

#endif // ONDRIVEL_TEST_KORVANEL_DIALOG_RUN_H
