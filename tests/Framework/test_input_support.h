// Shared pieces of the input field tests: a fixture with a root object, the
// recording wrapper, the fixed-metric font (8 x 12 pixels a character), the
// step-mode timer, the standard properties, the four standard input-field
// images in memory, the standard factory and the kit's counting command,
// and a clipboard without wait.
#ifndef ONDRIVEL_TEST_INPUT_SUPPORT_H
#define ONDRIVEL_TEST_INPUT_SUPPORT_H

#include <gtest/gtest.h>

#include <string>

#include "GUIBaseInputField.h"
#include "GUIClipboard.h"
#include "GUIProperties.h"
#include "GUIResourceManager.h"
#include "GUIStandardFactory.h"

#include "GUIControlTestHelpers.h"
#include "GUIInputTestSupport.h"
#include "GUITestResources.h"
#include "MemoryFileSys.h"

namespace TestSupport
{

/// The input fixture (root 400 x 300, recording wrapper, fixed-metric font
/// of 8 x 12 pixels, step-mode timer) with the standard properties, the four
/// standard input-field images in memory, the standard factory and the
/// kit's counting command, and a clipboard without wait. The objects of a
/// test are children of the root (or gone before the test ends), so that no
/// image is requested at its end.
class CInputFieldFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        rkManager.DeleteResourceManager();
        Properties().ApplyStandardProperties();
        rkManager.GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
        CKitFactory::Install();
        for (int iID = -40; iID <= -37; ++iID) m_kImages.Add(iID, 30, 30);
        Clipboard().SetPutWait(0);
        Clipboard().ClearClipboard();
    }
    void TearDown() override
    {
        m_kEnv.Root().RemoveAllChildren();
        EXPECT_NO_RESOURCE_REQUESTS();
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        rkManager.DeleteResourceManager();
        rkManager.DeleteProperties();
        Clipboard().ClearClipboard();
    }

    CGUIBaseInputField* NewField(const char* pcText, float vX = 20, float vY = 20, float vWidth = 100,
                                 float vHeight = 30)
    {
        CGUIBaseInputField* pkField = new CGUIBaseInputField(&m_kEnv.Root(), vX, vY, vWidth, vHeight,
                                                             FromUTF8(pcText), CGUIEdit::AC_ALL,
                                                             static_cast<ObjectHandle_t>(3));
        m_kEnv.Layout();
        return pkField;
    }
    static std::string Rect(const CGUIObject& rkObject)
    {
        return Call("", rkObject.GetRelXPos(), rkObject.GetRelYPos(), rkObject.GetWidth(), rkObject.GetHeight())
            .substr(1);
    }
    static std::string Selection(const CGUIBaseInputField& rkField)
    {
        return std::to_string(rkField.GetLabel()->GetSelectionStart().m_uiCharIndex) + ".." +
               std::to_string(rkField.GetLabel()->GetSelectionEnd().m_uiCharIndex);
    }
    static CGUIClipboard& Clipboard() { return CGUIComponentManager::GetInstance().GetClipboard(); }
    static CGUIProperties& Properties() { return CGUIComponentManager::GetInstance().GetProperties(); }
    /// The image request counts (the labels' fonts left out).
    static std::string ImageRequests()
    {
        std::string kCounts = RequestCounts();
        const size_t tFont = kCounts.find("font");
        if (tFont != std::string::npos) kCounts = kCounts.substr(0, tFont == 0 ? 0 : tFont - 1);
        return kCounts;
    }
    std::string Clipped() { return ToStd(Clipboard().GetString()); }
    CRecordingGfxWrap& Gfx() { return m_kEnv.m_kScope.Gfx(); }

    CInputTestEnv m_kEnv;
    CMemoryFileSys m_kFiles;
    CFakeImages m_kImages{m_kFiles};
};

} // namespace TestSupport

#endif
