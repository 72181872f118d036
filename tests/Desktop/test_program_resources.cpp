// The desktop program's resources: the string table and icons of its resource
// script, as the Windows stand-in answers LoadStringW and LoadIconW from them,
// and the window the display environment makes of them.
#include <string>
#include <vector>

#include "DesktopTestSupport.h"
#include "GUIException.h"
#include "SimWin32Resources.h"
#include "TraceCapture.h"

using namespace DesktopTest;

// The table of tests/Desktop/data/resources/fixture.rc, read at build time.
extern const SimWin32Resources g_kFixtureResources;

namespace
{

std::u16string Wide(const WCHAR* pc, size_t tLength)
{
    return std::u16string(reinterpret_cast<const char16_t*>(pc), tLength);
}

std::vector<std::pair<unsigned, unsigned>> Images(HICON hIcon)
{
    SimWin32IconImage akImages[8];
    const unsigned int n = SimWin32_TestIconImages(hIcon, akImages, 8);
    std::vector<std::pair<unsigned, unsigned>> k;
    for (unsigned int i = 0; i < n && i < 8; ++i)
    {
        k.emplace_back(akImages[i].usWidth, akImages[i].usHeight);
    }
    return k;
}

const std::vector<std::pair<unsigned, unsigned>> s_kIconSizes = {{16, 16}, {32, 32}, {48, 48}, {256, 256}};

TEST(ProgramResources, StringTableAnswersAsWindowsDoes)
{
    const HINSTANCE hProgram = GetModuleHandleW(nullptr);
    ASSERT_NE(nullptr, hProgram);
    int iOther = 0;
    const HINSTANCE hOther = reinterpret_cast<HINSTANCE>(&iOther);
    EXPECT_EQ(nullptr, GetModuleHandleW(u"user32.dll"));
    const struct
    {
        HINSTANCE hInstance;
        UINT uiID;
        int iCapacity;
        int iResult;
        const char16_t* pcText;
    } akCases[] = {
        {hProgram, 103, 100, 8, u"Korvanel"},
        {hProgram, 109, 100, 8, u"KORVANEL"},
        {nullptr, 103, 100, 8, u"Korvanel"},  // null stands for the program, as for FindResource
        {hProgram, 103, 4, 3, u"Kor"},        // cut to the buffer, terminated
        {hProgram, 103, 1, 0, u""},           // room for the terminator only
        {hProgram, 104, 100, 0, u""},         // no such string
        {hOther, 103, 100, 0, u""},            // another module
    };
    for (const auto& rkCase : akCases)
    {
        WCHAR acBuffer[100];
        acBuffer[0] = u'?';
        EXPECT_EQ(rkCase.iResult, LoadStringW(rkCase.hInstance, rkCase.uiID, acBuffer, rkCase.iCapacity))
            << rkCase.uiID << " into " << rkCase.iCapacity;
        EXPECT_EQ(std::u16string(rkCase.pcText), Wide(acBuffer, std::char_traits<char16_t>::length(
                                                                    reinterpret_cast<char16_t*>(acBuffer))))
            << rkCase.uiID << " into " << rkCase.iCapacity;
    }
    // A buffer size of 0 hands out a read-only pointer to the string itself.
    const WCHAR* pcText = nullptr;
    ASSERT_EQ(8, LoadStringW(hProgram, 109, reinterpret_cast<LPWSTR>(&pcText), 0));
    ASSERT_NE(nullptr, pcText);
    EXPECT_EQ(u"KORVANEL", Wide(pcText, 8));
}

TEST(ProgramResources, IconsHaveEveryImageSizeAndAreShared)
{
    const HINSTANCE hProgram = GetModuleHandleW(nullptr);
    for (UINT uiID : {107u, 108u})
    {
        const HICON hIcon = LoadIconW(hProgram, MAKEINTRESOURCEW(uiID));
        ASSERT_NE(nullptr, hIcon) << uiID;
        EXPECT_EQ(s_kIconSizes, Images(hIcon)) << uiID;
        EXPECT_EQ(hIcon, LoadIconW(hProgram, MAKEINTRESOURCEW(uiID))) << "one shared handle";
        // A null instance asks for the system's icons, not the program's.
        EXPECT_EQ(nullptr, LoadIconW(nullptr, MAKEINTRESOURCEW(uiID)));
    }
    EXPECT_NE(LoadIconW(hProgram, MAKEINTRESOURCEW(107)), LoadIconW(hProgram, MAKEINTRESOURCEW(108)));
    EXPECT_EQ(nullptr, LoadIconW(hProgram, MAKEINTRESOURCEW(103))) << "a string is no icon";
    EXPECT_EQ(nullptr, LoadIconW(hProgram, u"KORVANEL")) << "the icons have numbers, not names";
    EXPECT_EQ(0u, SimWin32_TestIconImages(reinterpret_cast<HICON>(hProgram), nullptr, 0));
}

TEST(ProgramResources, ScriptEscapesDefinesAndNamedIconsReachTheTable)
{
    const SimWin32Resources* pkProgram = SimWin32_SetProgramResources(&g_kFixtureResources);
    const HINSTANCE hProgram = GetModuleHandleW(nullptr);
    const struct
    {
        UINT uiID;
        const char16_t* pcText;
    } akStrings[] = {
        {201, u"say \"hi\" and \"bye\""}, {202, u"a\tb; c\\d\ne"}, {203, u"Gr\u00FC\u00DFe"}, {65535, u"last"},
        {103, u""}, // the program's own table is not installed now
    };
    for (const auto& rkCase : akStrings)
    {
        WCHAR acBuffer[64];
        const int n = LoadStringW(hProgram, rkCase.uiID, acBuffer, 64);
        EXPECT_EQ(std::u16string(rkCase.pcText), Wide(acBuffer, n > 0 ? static_cast<size_t>(n) : 0)) << rkCase.uiID;
    }
    // A numbered icon, and one named by a word, found without regard to case.
    EXPECT_EQ(s_kIconSizes, Images(LoadIconW(hProgram, MAKEINTRESOURCEW(7))));
    const HICON hNamed = LoadIconW(hProgram, u"appicon");
    EXPECT_EQ(s_kIconSizes, Images(hNamed));
    EXPECT_EQ(hNamed, LoadIconW(hProgram, u"APPICON"));
    EXPECT_EQ(nullptr, LoadIconW(hProgram, MAKEINTRESOURCEW(0)));
    EXPECT_EQ(nullptr, LoadIconW(hProgram, MAKEINTRESOURCEW(107)));
    SimWin32_SetProgramResources(pkProgram);
}

class ProgramWindow : public ::testing::Test
{
protected:
    CHeadlessScope m_kHeadless;
};

TEST_F(ProgramWindow, TitleClassAndIconsComeFromTheResources)
{
    // The class stays registered for the process (as on Windows) with the
    // icons of the first environment; this one shall register it.
    UnregisterClassW(u"KORVANEL", GetModuleHandleW(nullptr));
    std::unique_ptr<CGfxEnvWin> pkEnv = MakeEnv(64, 48);
    HWND hWnd = static_cast<HWND>(pkEnv->GetWindowHandle());
    ASSERT_NE(nullptr, hWnd);
    WCHAR acText[32];
    ASSERT_EQ(8, GetWindowTextW(hWnd, acText, 32));
    EXPECT_EQ(u"Korvanel", Wide(acText, 8));
    HICON hIcon = nullptr, hIconSm = nullptr;
    ASSERT_TRUE(SimWin32_TestClassIcons(u"KORVANEL", &hIcon, &hIconSm));
    EXPECT_EQ(LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(107)), hIcon);
    EXPECT_EQ(LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(108)), hIconSm);
    EXPECT_EQ(s_kIconSizes, Images(hIconSm));
}

TEST_F(ProgramWindow, WithoutAStringTableTheWindowCannotBeMade)
{
    // A program built without its resources has no class name to register
    // the window class under: creating the window fails, as on Windows.
    const SimWin32Resources* pkProgram = SimWin32_SetProgramResources(nullptr);
    ASSERT_NE(nullptr, pkProgram);
    TestSupport::CTraceCapture kTrace;
    EXPECT_THROW(MakeEnv(64, 48), CGUIException);
    SimWin32_SetProgramResources(pkProgram);
    EXPECT_TRUE(kTrace.Contains("NKorvanel::Init: Could not initialize application.\n"));

    WCHAR acText[16];
    EXPECT_EQ(8, LoadStringW(nullptr, 103, acText, 16)) << "the table is back";
}

} // namespace
