// Shared pieces of the on-screen keyboard tests: a layout built in code, an
// edit control that journals what it receives, and a fixture with the
// keyboard's standard images in memory on top of the input-field fixture
// (root 400 x 300, recording wrapper, fixed-metric font of 8 x 12 pixels,
// step-mode timer, standard factory).
#ifndef ONDRIVEL_TEST_OSK_SUPPORT_H
#define ONDRIVEL_TEST_OSK_SUPPORT_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GUIEdit.h"
#include "GUIEditableText.h"
#include "GUIOnscreenKeyboard.h"
#include "GUIOnscreenKeyboardLayout.h"
#include "GUIStreamWriterXML.h"

#include "GUITestStreams.h"
#include "GUITestWrappers.h"
#include "MemoryFileSys.h"
#include "test_input_support.h"

namespace TestSupport
{

typedef CGUIOnscreenKeyboardLayout OskLayout;

/// A key of width ubWidth; sub-keys are printable keys of the given labels.
inline OskLayout::KeyboardKey_t* OskKey(OskLayout::KeyboardKeyType_t eType, const char* pcLabel,
                                        unsigned int uiCode, unsigned char ubWidth = 1,
                                        const std::vector<const char*>& kSubKeys = {})
{
    OskLayout::KeyboardSubChars_t* pkSubKeys = nullptr;
    if (!kSubKeys.empty())
    {
        pkSubKeys = new OskLayout::KeyboardSubChars_t();
        for (const char* pcSub : kSubKeys)
        {
            const Zov_String kSub = FromUTF8(pcSub);
            pkSubKeys->AddKey(
                new OskLayout::KeyboardKey_t(OskLayout::KT_PRINTABLE_KEY, kSub, kSub.GetInternalUTF16()[0], 1, nullptr));
        }
    }
    return new OskLayout::KeyboardKey_t(eType, FromUTF8(pcLabel), uiCode, ubWidth, pkSubKeys);
}

inline OskLayout::KeyboardLine_t* OskLine(const std::vector<OskLayout::KeyboardKey_t*>& kKeys)
{
    OskLayout::KeyboardLine_t* pkLine = new OskLayout::KeyboardLine_t();
    for (OskLayout::KeyboardKey_t* pkKey : kKeys) pkLine->AddKey(pkKey);
    return pkLine;
}

inline OskLayout::KeyboardPage_t* OskPage(OskLayout::KeyboardPageType_t eType,
                                          const std::vector<OskLayout::KeyboardLine_t*>& kLines)
{
    OskLayout::KeyboardPage_t* pkPage = new OskLayout::KeyboardPage_t(eType);
    for (OskLayout::KeyboardLine_t* pkLine : kLines) pkPage->AddLine(pkLine);
    return pkPage;
}

/// Page 0, lower case, two lines:
///     a (6 sub-keys)  b  c (weight 2, 2 sub-keys)  d (2 sub-keys)
///     ABC  SYM  space (weight 2)  backspace
/// page 1, upper case: "A", "abc"; page 2, numbers: the cursor and editing
/// keys, "1" and a symbol; with bSymbols page 3, symbols: "!", "abc".
inline OskLayout* MakeOskLayout(bool bSymbols = true)
{
    OskLayout* pkLayout = new OskLayout();
    pkLayout->AddPage(OskPage(
        OskLayout::PT_LOWERCASE,
        {OskLine({OskKey(OskLayout::KT_PRINTABLE_KEY, "a", 'a', 1,
                         {"\xC3\xA0", "\xC3\xA1", "\xC3\xA2", "\xC3\xA3", "\xC3\xA4", "\xC3\xA5"}),
                  OskKey(OskLayout::KT_PRINTABLE_KEY, "b", 'b'),
                  OskKey(OskLayout::KT_PRINTABLE_KEY, "c", 'c', 2, {"\xC3\xA7", "\xC4\x8D"}),
                  OskKey(OskLayout::KT_PRINTABLE_KEY, "d", 'd', 1, {"\xC4\x8F", "\xC4\x91"})}),
         OskLine({OskKey(OskLayout::KT_PAGE_UPPERCASE, "ABC", 0), OskKey(OskLayout::KT_PAGE_SYMBOLS, "SYM", 0),
                  OskKey(OskLayout::KT_SPECIAL_KEY, "Space", 32, 2),
                  OskKey(OskLayout::KT_SPECIAL_KEY, "\xE2\x8C\xAB", 8)})}));
    pkLayout->AddPage(OskPage(OskLayout::PT_UPPERCASE, {OskLine({OskKey(OskLayout::KT_PRINTABLE_KEY, "A", 'A'),
                                                                  OskKey(OskLayout::KT_PAGE_LOWERCASE, "abc", 0)})}));
    pkLayout->AddPage(OskPage(
        OskLayout::PT_NUMBERS,
        {OskLine({OskKey(OskLayout::KT_SPECIAL_KEY, "\xE2\x86\x90", 0x2190),
                  OskKey(OskLayout::KT_SPECIAL_KEY, "\xE2\x86\x92", 0x2192),
                  OskKey(OskLayout::KT_SPECIAL_KEY, "Del", 127), OskKey(OskLayout::KT_SPECIAL_KEY, "\xE2\x8F\x8E", 13),
                  OskKey(OskLayout::KT_PRINTABLE_KEY, "1", '1'), OskKey(OskLayout::KT_PRINTABLE_KEY, "\xE2\x82\xAC", 0x20AC),
                  OskKey(OskLayout::KT_SEPARATOR, "", 0)})}));
    if (bSymbols)
    {
        pkLayout->AddPage(OskPage(OskLayout::PT_SYMBOLS, {OskLine({OskKey(OskLayout::KT_PRINTABLE_KEY, "!", '!'),
                                                                   OskKey(OskLayout::KT_PAGE_LOWERCASE, "abc", 0)})}));
    }
    return pkLayout;
}

/// The layout as an XML file.
inline std::vector<unsigned char> OskLayoutXML(OskLayout& rkLayout)
{
    const std::string kText = WrittenXML([&rkLayout] { rkLayout.WriteToStream(false); });
    return std::vector<unsigned char>(kText.begin(), kText.end());
}

/// A key's or a line's rectangle as "x1 y1 x2 y2".
inline std::string RectText(const CGUIRect& rkRect)
{
    return Call("", rkRect.GetX1(), rkRect.GetY1(), rkRect.GetX2(), rkRect.GetY2()).substr(1);
}

/// An edit control that journals the keys and characters it is sent, and
/// then handles them as any edit does.
class CJournalEdit : public CGUIEdit
{
public:
    CJournalEdit(CGUICompositeObject* pkParent, int iID)
        : CGUIEdit(pkParent, 10, 10, 200, 30, Zov_String(""), CGUIEdit::AC_ALL, static_cast<ObjectHandle_t>(iID))
    {
    }
    bool DoKeyDown(const GUIKeyIdentifier_t& eKey, const unsigned int& uiModifiers) override
    {
        m_kCalls.push_back("KeyDown " + std::to_string(eKey) + " " + std::to_string(uiModifiers));
        return CGUIEdit::DoKeyDown(eKey, uiModifiers);
    }
    bool DoChar(const unsigned int& uiChar, const GUIKeyIdentifier_t& eKey, const unsigned int& uiModifiers) override
    {
        m_kCalls.push_back("Char " + std::to_string(uiChar) + " " + std::to_string(eKey) + " " +
                           std::to_string(uiModifiers));
        return CGUIEdit::DoChar(uiChar, eKey, uiModifiers);
    }
    std::string Text() const { return ToStd(*GetLabel()->GetPassword()); }

    std::vector<std::string> m_kCalls;
};

/// The input fixture with the keyboard's standard images (30 x 30) and a
/// keyboard of 400 x 100 at (0, 200) below the root's other children.
class COskFixture : public CInputFieldFixture
{
protected:
    void SetUp() override
    {
        CInputFieldFixture::SetUp();
        for (int iID = -45; iID <= -41; ++iID) m_kImages.Add(iID, 30, 30);
    }

    /// Gives the keyboard a new layout and deletes the one it held, which
    /// SetLayout hands back to its caller.
    static void ReplaceLayout(CGUIOnscreenKeyboard& rkKeyboard, CGUIOnscreenKeyboardLayout* pkLayout)
    {
        CGUIOnscreenKeyboardLayout* pkOld = rkKeyboard.GetLayout();
        rkKeyboard.SetLayout(pkLayout);
        if (pkOld != pkLayout) delete pkOld;
    }
    /// A keyboard with the layout of MakeOskLayout, targeting the ID.
    CGUIOnscreenKeyboard* NewKeyboard(int iTarget, bool bSymbols = true)
    {
        CGUIOnscreenKeyboard* pkKeyboard =
            new CGUIOnscreenKeyboard(&m_kEnv.Root(), 0, 200, 400, 100, static_cast<ObjectHandle_t>(20));
        pkKeyboard->SetLayout(MakeOskLayout(bSymbols));
        pkKeyboard->SetTargetObject(static_cast<ObjectHandle_t>(iTarget));
        m_kEnv.Layout();
        return pkKeyboard;
    }
    /// The centre of a key of the shown page on screen.
    static void Centre(const CGUIOnscreenKeyboard& rkKeyboard, unsigned int uiLine, unsigned int uiKey, int& riX,
                       int& riY)
    {
        const OskLayout::KeyboardPage_t* pkPage = rkKeyboard.GetLayout()->GetPage(rkKeyboard.GetPageIndex());
        const CGUIRect& rkRect = pkPage->GetLine(uiLine)->GetKey(uiKey)->kRect;
        riX = static_cast<int>(rkKeyboard.GetAbsXPos() + (rkRect.GetX1() + rkRect.GetX2()) / 2);
        riY = static_cast<int>(rkKeyboard.GetAbsYPosBEdge() - rkKeyboard.GetKeyAreaHeight() +
                               (rkRect.GetY1() + rkRect.GetY2()) / 2);
    }
    void Down(int iX, int iY) { m_kEnv.Feed(Mouse(ET_LBUTTONDOWN, iX, iY)); }
    void Move(int iX, int iY) { m_kEnv.Feed(Mouse(ET_MOUSEMOVE, iX, iY)); }
    void Up(int iX, int iY) { m_kEnv.Feed(Mouse(ET_LBUTTONUP, iX, iY)); }
    /// uiMs later, with one main-loop pass (the timer's phase).
    void Wait(unsigned int uiMs)
    {
        m_kEnv.Advance(uiMs);
        m_kEnv.Idle();
    }
    /// A press of 100 ms on a key of the shown page.
    void Tap(const CGUIOnscreenKeyboard& rkKeyboard, unsigned int uiLine, unsigned int uiKey)
    {
        int iX = 0;
        int iY = 0;
        Centre(rkKeyboard, uiLine, uiKey, iX, iY);
        Down(iX, iY);
        Wait(100);
        Up(iX, iY);
    }
};

} // namespace TestSupport

#endif // ONDRIVEL_TEST_OSK_SUPPORT_H
