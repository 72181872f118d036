// Shared pieces of the text tests: a text that exposes its placement, and a
// fixture with the recording graphics wrapper, the fixed-metric font (8 x 12
// pixels per character), a containing object at (10, 20) of 200 x 100, a
// clip over the whole screen, the hyphen "-" and the ellipsis "...".
#ifndef ONDRIVEL_TEST_TEXT_SUPPORT_H
#define ONDRIVEL_TEST_TEXT_SUPPORT_H

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GUIComponentManager.h"
#include "GUILocalisationHandler.h"
#include "GUIObject.h"
#include "GUIProperties.h"
#include "GUIResourceManager.h"
#include "GUIText.h"

#include "GUITestResources.h"
#include "GUITestWrappers.h"
#include "MemoryFileSys.h"
#include "ZovStringText.h"

namespace TestSupport
{

inline FontResource_t TextFont(int iID)
{
    return static_cast<FontResource_t>(iID);
}

inline TextResource_t TextRes(int iID)
{
    return static_cast<TextResource_t>(iID);
}

/// A text whose placement and layout hooks are reachable from tests.
class CProbeText : public CGUIText
{
public:
    using CGUIText::CGUIText;
    using CGUIText::AdaptText;
    using CGUIText::GetHorStartAbsXPos;
    using CGUIText::GetPrintLineAbsXPos;
    using CGUIText::GetPrintLineAbsYPos;
    using CGUIText::GetVerStartAbsYPos;
    using CGUIText::InvalidateLayout;

    /// The laid-out lines' texts.
    std::vector<std::string> LineTexts()
    {
        AdaptText();
        std::vector<std::string> kLines;
        for (Zov_TIterator<ExtendedString_t> it = GetLines().GetBegin(); it.GetNode() != nullptr; ++it)
        {
            kLines.push_back(ToStd(it->GetText()));
        }
        return kLines;
    }
};

class CTextTestBase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_kSavedHyphen = CGUIText::GetHyphenString();
        m_kSavedEllipsis = CGUIText::GetEllipsisString();
        CGUIText::SetHyphenString(Zov_String("-"));
        CGUIText::SetEllipsisString(Zov_String("..."));
        m_pkObject.reset(new CGUIObject(nullptr, 10.0f, 20.0f, 200.0f, 100.0f, static_cast<ObjectHandle_t>(1)));
        Gfx().ResetInvalidation();
        Gfx().m_kCalls.clear();
        ClipWholeScreen();
    }
    void TearDown() override
    {
        m_pkObject.reset();
        CGUIText::SetHyphenString(m_kSavedHyphen);
        CGUIText::SetEllipsisString(m_kSavedEllipsis);
        EXPECT_NO_RESOURCE_REQUESTS();
        CGUIComponentManager::GetInstance().DeleteLocalisationHandler();
    }

    /// The rectangle being redrawn and the clip over the whole screen (the
    /// invalidated list stays as it is).
    void ClipWholeScreen()
    {
        Gfx().SetInvalidatedRect(0.0f, 0.0f, 800.0f, 480.0f);
        Gfx().SetCliprect(CGUIRect(0.0f, 0.0f, 800.0f, 480.0f));
    }

    CRecordingGfxWrap& Gfx() { return m_kScope.Gfx(); }
    CFixedMetricFntWrap& Fnt() { return m_kScope.Fnt(); }
    CGUIObject& Object() { return *m_pkObject; }
    CGUIProperties& Properties() { return CGUIComponentManager::GetInstance().GetProperties(); }
    CGUILocalisationHandler& Localisation()
    {
        return CGUIComponentManager::GetInstance().GetLocalisationHandler();
    }
    CGUIResourceManager& Resources() { return CGUIComponentManager::GetInstance().GetResourceManager(); }

    /// The texts drawn since the last call, each as "Text x y text".
    std::vector<std::string> TakeDrawnTexts()
    {
        std::vector<std::string> kCalls;
        kCalls.swap(Fnt().m_kCalls);
        return kCalls;
    }

    CGUITestScope<> m_kScope;
    /// Language files and other inputs, served from memory.
    CMemoryFileSys m_kFiles;
    std::unique_ptr<CGUIObject> m_pkObject;

private:
    Zov_String m_kSavedHyphen;
    Zov_String m_kSavedEllipsis;
};

} // namespace TestSupport

#endif
