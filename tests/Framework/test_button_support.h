// Shared pieces of the button and image control tests: a recording wrapper
// that also notes every clip change, and a fixture with that wrapper, the
// fixed-metric font, fake image files of known size (the five standard
// image-button images and a few of the application's), the standard factory
// and the kit's counting command, a clip over the whole screen, and the
// check that no resource is requested once a test's objects are gone.
#ifndef ONDRIVEL_TEST_BUTTON_SUPPORT_H
#define ONDRIVEL_TEST_BUTTON_SUPPORT_H

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GUIComponentManager.h"
#include "GUIProperties.h"
#include "GUIResourceManager.h"
#include "GUIStandardFactory.h"

#include "GUIControlTestHelpers.h"
#include "GUITestIDs.h"
#include "GUITestResources.h"
#include "GUITestWrappers.h"
#include "MemoryFileSys.h"

namespace TestSupport
{

/// The recording wrapper with a line "Clip x1 y1 x2 y2" for every clip set
/// (the clip as the wrapper keeps it: cut to the rectangle being redrawn).
class CClipRecordingGfxWrap : public CRecordingGfxWrap
{
public:
    void SetCliprect(const CGUIRect& kRect) override
    {
        CRecordingGfxWrap::SetCliprect(kRect);
        Log(m_kClippingRect.IsComprehensive() ? Call("Clip", m_kClippingRect.GetX1(), m_kClippingRect.GetY1(),
                                                      m_kClippingRect.GetX2(), m_kClippingRect.GetY2())
                                                : std::string("Clip none"));
    }
};

/// Image IDs of the application's fake images and their sizes.
constexpr int IMG_50x20 = 1;
constexpr int IMG_40x40 = 2;
constexpr int IMG_30x10 = 3;
constexpr int IMG_200x100 = 4;
constexpr int IMG_8x8 = 5;

inline ImageResource_t Img(int iID)
{
    return static_cast<ImageResource_t>(iID);
}

class CControlTestBase : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        rkManager.DeleteResourceManager();
        // The defaults a designed GUI's properties file brings.
        rkManager.GetProperties().ApplyStandardProperties();
        rkManager.GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
        CKitFactory::Install();
        // The standard image-button images, each of its own size.
        m_kImages.Add(IMG_STDCTRL_IMGBTN_STANDARD, 21, 11);
        m_kImages.Add(IMG_STDCTRL_IMGBTN_GRAYED_OUT, 22, 12);
        m_kImages.Add(IMG_STDCTRL_IMGBTN_HIGHLIGHTED, 23, 13);
        m_kImages.Add(IMG_STDCTRL_IMGBTN_PRESSED, 24, 14);
        m_kImages.Add(IMG_STDCTRL_IMGBTN_FOCUSED, 25, 15);
        m_kImages.Add(IMG_50x20, 50, 20);
        m_kImages.Add(IMG_40x40, 40, 40);
        m_kImages.Add(IMG_30x10, 30, 10);
        m_kImages.Add(IMG_200x100, 200, 100);
        m_kImages.Add(IMG_8x8, 8, 8);
        ClipTo(CGUIRect(0.0f, 0.0f, 800.0f, 480.0f));
        Gfx().ClearRecords();
    }
    void TearDown() override
    {
        EXPECT_NO_RESOURCE_REQUESTS();
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        rkManager.DeleteResourceManager();
        rkManager.DeleteLocalisationHandler();
        rkManager.DeleteProperties();
    }

    /// The rectangle being redrawn and the clip.
    void ClipTo(const CGUIRect& kRect)
    {
        Gfx().SetInvalidatedRect(kRect);
        Gfx().SetCliprect(kRect);
    }
    /// The recorded image blits, each "Blit <id> ...".
    std::vector<std::string> Blits() { return m_kScope.Gfx().CallsStartingWith("Blit "); }
    /// The IDs of the recorded image blits, in order.
    std::vector<int> BlitIDs()
    {
        std::vector<int> kIDs;
        for (const std::string& rkBlit : Blits()) kIDs.push_back(std::stoi(rkBlit.substr(5)));
        return kIDs;
    }

    CClipRecordingGfxWrap& Gfx() { return m_kScope.Gfx(); }
    CFixedMetricFntWrap& Fnt() { return m_kScope.Fnt(); }
    CGUIResourceManager& Resources() { return CGUIComponentManager::GetInstance().GetResourceManager(); }
    CGUIProperties& Properties() { return CGUIComponentManager::GetInstance().GetProperties(); }

    CGUITestScope<CClipRecordingGfxWrap> m_kScope;
    CMemoryFileSys m_kFiles;
    CFakeImages m_kImages{m_kFiles};
};

/// Switches the standard images off for its lifetime (as the factory does
/// while it constructs a control).
class CNoStandardImages
{
public:
    CNoStandardImages() : m_bSaved(Properties().GetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES))
    {
        Properties().SetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES, false);
    }
    ~CNoStandardImages() { Properties().SetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES, m_bSaved); }

private:
    static CGUIProperties& Properties() { return CGUIComponentManager::GetInstance().GetProperties(); }
    bool m_bSaved;
};

} // namespace TestSupport

#endif // ONDRIVEL_TEST_BUTTON_SUPPORT_H
