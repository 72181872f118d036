/*
 * Implements the shared font-wrapper logic: it checks font IDs against the table size, refuses to
 * change the font count, and binary-searches how many characters fit a width by measuring cut
 * pieces with the subclass's RequiredSpace. Working memory is borrowed from the component
 * manager's graphics wrapper.
 */
#include "FntWrap.h"

#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIResourceCounts.h"
#include "GUIStandardIDs.h"
#include "GUITrace.h"
#include "GfxWrap.h"

namespace
{
} // namespace

void CFntWrap::DeleteInstance()
{
    CGUIComponentManager::GetInstance().DeleteFntWrap();
}

CFntWrap::CFntWrap()
    : m_eCurFont(DUMMY_FONT), m_vSpacing(0.0f), m_uiNOFFonts(cuiNOFFontResources),
      m_eRotation(CGUICommonEnums::RO_0)
{
}

CFntWrap::~CFntWrap()
{
}

void CFntWrap::SetFont(const FontResource_t& eFont)
{
    const int iID = static_cast<int>(eFont);
    // Table indices at or beyond m_uiNOFFonts throw, and the current font stays unchanged.
    if (IDTableIndex(iID, FNT_START_TAG) >= m_uiNOFFonts)
    {
        GUILOG_THROW_EXCEPTION(CGUIException(),
                               Zov_String("CFntWrap::SetFont: Invalid font ID ") + Zov_String(iID) + ".\n");
    }
    m_eCurFont = eFont;
}

bool CFntWrap::SetNOFFonts(unsigned int uiNOFFonts)
{
    CGUITrace::LogAtLevel(GUI_TRACE_WARNING,
                          "CFntWrap::SetNOFFonts: Total number of fonts is fix for the chosen FntWrapper. Dynamic "
                          "fonts are not supported.\n",
                          "", 0);
    CGUITrace::LogAtLevel(GUI_TRACE_WARNING,
                          Zov_String(" Request for a total of ") + Zov_String(uiNOFFonts) +
                              " fonts has been ignored. \n",
                          "", 0);
    return false;
}

void CFntWrap::FittingNumChars(const Zov_String* pkText, float vMaxWidth, unsigned int& uiNumChars,
                               const bool& bFromEnd)
{
    // A null text yields 0.
    uiNumChars = 0;
    if (pkText == nullptr)
    {
        return;
    }
    const unsigned int uiLen = pkText->GetLength();
    float vWidth = 0.0f;
    float vHeight = 0.0f;
    RequiredSpace(pkText, vWidth, vHeight);
    // When the whole text fits, the answer is every character (front) or index 0 (from end).
    if (vWidth <= vMaxWidth)
    {
        uiNumChars = bFromEnd ? 0 : uiLen;
        return;
    }
    // The binary search narrows uiStep to zero. For example, with 10 characters where 3 fit: the
    // cut at 5 is too wide, so step=2 and mid=3; 3 fits, so lo=3, step=1 and mid=4; 4 is too wide,
    // so step=0 and the result is 3.
    unsigned int uiMid = uiLen / 2;
    unsigned int uiStep = uiLen - uiMid;
    unsigned int uiLo = 0;
    unsigned int uiHi = uiLen;
    while (uiStep != 0)
    {
        Zov_String kHead;
        Zov_String kTail;
        pkText->CutString(uiMid, &kHead, &kTail);
        RequiredSpace(bFromEnd ? &kTail : &kHead, vWidth, vHeight);
        if (!bFromEnd)
        {
            if (vWidth <= vMaxWidth)
            {
                uiStep = uiStep / 2;
                uiLo = uiMid;
                uiMid = uiMid + uiStep;
            }
            else
            {
                uiStep = (uiMid - uiLo) / 2;
                uiMid = uiMid - uiStep;
            }
        }
        else
        {
            // A tail that is too wide moves the cut right; a fitting tail makes the cut the new
            // bound uiHi.
            if (vWidth > vMaxWidth)
            {
                uiStep = (uiHi - uiMid) / 2;
                uiMid = uiMid + uiStep;
            }
            else
            {
                uiStep = uiMid / 2;
                uiHi = uiMid;
                uiMid = uiMid - uiStep;
            }
        }
    }
    // uiLo is the last cut whose head fit; uiHi is the last cut whose tail fit, or uiLen if none
    // did.
    uiNumChars = bFromEnd ? uiHi : uiLo;
}

void* CFntWrap::GetWorkingMemory(const unsigned int& uiSize)
{
    // Pair each call with ReleaseWorkingMemory after the text call.
    return CGUIComponentManager::GetInstance().GetGfxWrap().GetWorkingMemory(uiSize);
}

void CFntWrap::ReleaseWorkingMemory()
{
    CGUIComponentManager::GetInstance().GetGfxWrap().ReleaseWorkingMemory();
}
