// The framework's clipboard on the desktop: the system clipboard through the
// Windows calls, over the stand-in's in-memory clipboard.
#include <cstring>

#include "DesktopTestSupport.h"
#include "GUIClipboard.h"
#include "GUIComponentManager.h"
#include "ZovStringText.h"

using namespace DesktopTest;
using TestSupport::ToStd;

namespace
{

class DesktopClipboard : public ::testing::Test
{
protected:
    DesktopClipboard() : m_rkClipboard(CGUIComponentManager::GetInstance().GetClipboard())
    {
        m_rkClipboard.SetPutWait(0);
    }
    ~DesktopClipboard() override { CGUIClipboard::DeleteInstance(); }

    /// The bytes of the system clipboard's Unicode text block; empty when
    /// there is none.
    static std::vector<unsigned char> SystemUnicodeBytes()
    {
        std::vector<unsigned char> kBytes;
        if (!OpenClipboard(nullptr)) return kBytes;
        HANDLE h = GetClipboardData(CF_UNICODETEXT);
        if (h != nullptr)
        {
            const unsigned char* pub = static_cast<const unsigned char*>(GlobalLock(h));
            kBytes.assign(pub, pub + GlobalSize(h));
            GlobalUnlock(h);
        }
        CloseClipboard();
        return kBytes;
    }

    CHeadlessScope m_kHeadless;
    CGUIClipboard& m_rkClipboard;
};

TEST_F(DesktopClipboard, TextRoundTripsThroughTheSystemClipboard)
{
    const std::string kText = "copy \xC3\xA4 \xF0\x9F\x98\x80";
    m_rkClipboard.PutString(Zov_String(kText.c_str(), 0, Zov_String::eUTF8));
    // UTF-16 with its terminator: 7 units, a surrogate pair, and 0.
    const std::vector<unsigned char> kBytes = SystemUnicodeBytes();
    ASSERT_EQ(20u, kBytes.size());
    EXPECT_EQ(0xE4, kBytes[10]);
    EXPECT_EQ(0x3D, kBytes[14]); // high surrogate 0xD83D
    EXPECT_EQ(0xD8, kBytes[15]);
    EXPECT_EQ(0, kBytes[18]);
    EXPECT_EQ(0, kBytes[19]);
    EXPECT_EQ(kText, ToStd(m_rkClipboard.GetString()));

    m_rkClipboard.ClearClipboard();
    EXPECT_TRUE(m_rkClipboard.GetString().IsEmpty());
    EXPECT_TRUE(SystemUnicodeBytes().empty());
}

TEST_F(DesktopClipboard, AnEmptyStringPutsAnEmptyUnicodeText)
{
    m_rkClipboard.PutString(Zov_String());
    EXPECT_EQ(std::vector<unsigned char>(2, 0), SystemUnicodeBytes());
    EXPECT_TRUE(m_rkClipboard.GetString().IsEmpty());
}

TEST_F(DesktopClipboard, ReadsThatFindNothingGiveAnEmptyString)
{
    SimWin32_TestSetClipboardText8("8-bit only");
    EXPECT_TRUE(m_rkClipboard.GetString().IsEmpty()) << "only Unicode text is asked for";

    m_rkClipboard.PutString("kept");
    SimWin32_TestLockClipboard(TRUE); // another program holds it open
    EXPECT_TRUE(m_rkClipboard.GetString().IsEmpty());
    m_rkClipboard.PutString("lost");
    SimWin32_TestLockClipboard(FALSE);
    EXPECT_EQ("kept", ToStd(m_rkClipboard.GetString()));
}

TEST_F(DesktopClipboard, ATextWithoutTerminatorEndsWithItsBlock)
{
    // Another program's block: "ab" and half a code unit, no terminator.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, 5);
    unsigned char* pub = static_cast<unsigned char*>(GlobalLock(h));
    const unsigned char aubText[5] = {'a', 0, 'b', 0, 'c'};
    memcpy(pub, aubText, sizeof(aubText));
    GlobalUnlock(h);
    ASSERT_EQ(h, SetClipboardData(CF_UNICODETEXT, h));
    CloseClipboard();
    EXPECT_EQ("ab", ToStd(m_rkClipboard.GetString()));
}

} // namespace
