// Test doubles of the platform wrappers for tests of the GUI object tree:
// a graphics wrapper that records what it is asked to draw, a bitmap plane
// that records its drawing, a font wrapper with fixed metrics, a root object
// that tests may build, and a scope that installs and removes them.
#ifndef ONDRIVEL_TEST_GUI_TEST_WRAPPERS_H
#define ONDRIVEL_TEST_GUI_TEST_WRAPPERS_H

#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "BmpBytes.h"
#include "FntWrap.h"
#include "GUIFileSysWrap.h"
#include "GUI.h"
#include "GUIBitmapPlane.h"
#include "GUIComponentManager.h"
#include "GUIImageData.h"
#include "GUIEventHandler.h"
#include "GUIFactoryManager.h"
#include "GUITimer.h"
#include "GfxWrap.h"
#include "ZovStringText.h"
#include "Zov_File.h"

namespace TestSupport
{

/// Joins the arguments with blanks: Call("Fill", 1, 2) is "Fill 1 2".
template <class... A>
std::string Call(const char* pcName, const A&... args)
{
    std::ostringstream kOut;
    kOut << pcName;
    ((kOut << ' ' << args), ...);
    return kOut.str();
}

/// The blank-separated fields of a recorded call, the name first:
/// CallFields("Fill 1 2") is {"Fill", "1", "2"}.
inline std::vector<std::string> CallFields(const std::string& kCall)
{
    std::vector<std::string> kFields;
    for (size_t tStart = 0, t = 0; t != std::string::npos; tStart = t + 1)
    {
        t = kCall.find(' ', tStart);
        kFields.push_back(kCall.substr(tStart, t == std::string::npos ? std::string::npos : t - tStart));
    }
    return kFields;
}

/// A bitmap plane that records its drawing in the wrapper's call list.
class CRecordingBitmapPlane : public CGUIBitmapPlane
{
public:
    CRecordingBitmapPlane(unsigned int uiID, const CGUIObject& rkParent, float vWidth, float vHeight,
                          std::vector<std::string>* pkCalls)
        : CGUIBitmapPlane(uiID, rkParent, vWidth, vHeight), m_pkCalls(pkCalls)
    {
        SetBytesPerPixel(2);
        SetFormat(CGUICommonEnums::RGB_565);
    }
    void DoDraw() override { Log(Call("PlaneDraw", GetID())); }
    void Clear(unsigned char r, unsigned char g, unsigned char b, unsigned char a) override
    {
        Log(Call("PlaneClear", GetID(), +r, +g, +b, +a));
    }
    void GetData(Zov_TArray<unsigned char>* pkData) override
    {
        for (unsigned int i = 0; i < pkData->GetQuantity(); ++i)
        {
            (*pkData)[i] = static_cast<unsigned char>(GetID());
        }
    }
    bool DrawToBitmap() override
    {
        Log(Call("PlaneTarget", GetID()));
        return true;
    }
    bool DrawToScreen() override
    {
        Log(Call("ScreenTarget", GetID()));
        return true;
    }

private:
    void Log(const std::string& kLine)
    {
        if (m_pkCalls != nullptr)
        {
            m_pkCalls->push_back(kLine);
        }
    }
    std::vector<std::string>* m_pkCalls;
};

/// A graphics wrapper that draws nothing and records every primitive, blit,
/// refresh and image load as a line of m_kCalls (when m_bRecord is set),
/// and the same with the primitives' colours and line widths in m_kStyled.
/// Images are sizes only: AddImage makes one "loaded".
class CRecordingGfxWrap : public CGfxWrap
{
public:
    CRecordingGfxWrap(unsigned int uiWidth = 800, unsigned int uiHeight = 480)
    {
        m_uiScreenWidth = uiWidth;
        m_uiScreenHeight = uiHeight;
        m_kWrapperName = "Recording";
    }

    // The front ends taking rectangles stay visible beside the primitives.
    using CGfxWrap::Arc;
    using CGfxWrap::BlitImgNinePatch;
    using CGfxWrap::Ellipse;
    using CGfxWrap::FilledRect;
    using CGfxWrap::Line;
    using CGfxWrap::Polygon;
    using CGfxWrap::Rect;
    using CGfxWrap::Ring;

    unsigned int GetVirtualScreenWidth() override { return m_uiScreenWidth; }
    unsigned int GetVirtualScreenHeight() override { return m_uiScreenHeight; }
    unsigned int GetPhysicalScreenWidth() override { return m_uiScreenWidth; }
    unsigned int GetPhysicalScreenHeight() override { return m_uiScreenHeight; }

    void SetCliprect(const CGUIRect& kRect) override { CGfxWrap::SetCliprect(kRect); }
    float SetLineWidth(const float& vWidth) override
    {
        LogStyle(Call("LineWidth", vWidth));
        return CGfxWrap::SetLineWidth(vWidth);
    }
    void SetRenderingOffset(const float& vX, const float& vY) override
    {
        LogStyle(Call("RenderingOffset", vX, vY));
        CGfxWrap::SetRenderingOffset(vX, vY);
    }

    void Line(const float& x1, const float& y1, const float& x2, const float& y2) override
    {
        LogPrimitive(Call("Line", x1, y1, x2, y2, Alpha()));
    }
    void Rect(const float& x1, const float& y1, const float& x2, const float& y2) override
    {
        LogPrimitive(Call("Rect", x1, y1, x2, y2, Alpha()));
    }
    void FilledRect(const float& x1, const float& y1, const float& x2, const float& y2) override
    {
        LogPrimitive(Call("FilledRect", x1, y1, x2, y2, Alpha(), Clip()));
    }
    void Ellipse(const float& x1, const float& y1, const float& x2, const float& y2, const bool& f) override
    {
        LogPrimitive(Call("Ellipse", x1, y1, x2, y2, f));
    }
    void Arc(const float& x1, const float& y1, const float& x2, const float& y2, const float& s, const float& e,
             const float& r, const bool& f) override
    {
        LogPrimitive(Call("Arc", x1, y1, x2, y2, s, e, r, f));
    }
    void Ring(const float& x1, const float& y1, const float& x2, const float& y2, const float& w, const float& s,
              const float& e, const float& r, const bool& f) override
    {
        LogPrimitive(Call("Ring", x1, y1, x2, y2, w, s, e, r, f));
    }
    void Polygon(float* pvPoints, const unsigned int& uiCount, const bool& bFilled) override
    {
        std::ostringstream kOut;
        kOut << "Polygon " << uiCount << ' ' << bFilled;
        for (unsigned int i = 0; i < uiCount; ++i)
        {
            kOut << ' ' << pvPoints[i];
        }
        LogPrimitive(kOut.str());
    }
    bool Refresh(const RefreshCall_t eKind) override
    {
        Log(Call("Refresh", static_cast<int>(eKind)));
        ++m_uiRefreshes;
        return true;
    }
    bool ImageExists(ImageResource_t eID) const override { return m_kImages.count(static_cast<int>(eID)) != 0; }
    /// An image file is 16 x 16 unless the installed file system holds a
    /// BMP under the path (see CFakeImages): then it has the BMP's size.
    void LoadImgImpl(const Zov_String& kPath, const ImageResource_t& eID) override
    {
        Log(Call("LoadImg", ToStd(kPath), static_cast<int>(eID)));
        m_kImages[static_cast<int>(eID)] = BmpFileSize(kPath);
    }
    void LoadImgImpl(void*, const unsigned int& uiWidth, const unsigned int& uiHeight, const unsigned int&,
                     const ImageResource_t& eID) override
    {
        Log(Call("LoadImgMem", uiWidth, uiHeight, static_cast<int>(eID)));
        m_kImages[static_cast<int>(eID)] = {uiWidth, uiHeight};
    }
    unsigned int GetImageSize(const ImageResource_t& eID) const override
    {
        return GetImgWidthImpl(eID) * GetImgHeightImpl(eID) * 2;
    }
    unsigned int GetImgWidthImpl(const ImageResource_t& eID) const override
    {
        auto it = m_kImages.find(static_cast<int>(eID));
        return it == m_kImages.end() ? 0 : it->second.first;
    }
    unsigned int GetImgHeightImpl(const ImageResource_t& eID) const override
    {
        auto it = m_kImages.find(static_cast<int>(eID));
        return it == m_kImages.end() ? 0 : it->second.second;
    }
    void BlitImgExtImpl(const ImageResource_t& eID, const unsigned int& sx, const unsigned int& sy,
                        const unsigned int& sw, const unsigned int& sh, const float& dx, const float& dy,
                        const float& dw, const float& dh, const unsigned char& a, const float& angle,
                        const float& cx, const float& cy) override
    {
        Log(Call("Blit", static_cast<int>(eID), sx, sy, sw, sh, dx, dy, dw, dh, +a, angle, cx, cy));
    }
    void BlitImgExtImpl(const CGUIImageData& kData, const float& x, const float& y) override
    {
        std::ostringstream kOut;
        kOut << "BlitGlyph " << kData.GetWidth() << ' ' << kData.GetHeight() << ' ' << x << ' ' << y;
        const unsigned char* pubPixels = kData.GetData();
        const unsigned long long ullCount = static_cast<unsigned long long>(kData.GetWidth()) * kData.GetHeight();
        for (unsigned long long i = 0; pubPixels != nullptr && i < ullCount; ++i)
        {
            kOut << ' ' << +pubPixels[i];
        }
        Log(kOut.str());
    }
    void SetForegroundColorImpl(const unsigned char& r, const unsigned char& g, const unsigned char& b,
                                const unsigned char& a) override
    {
        m_uiImplColor = (static_cast<unsigned int>(a) << 24) | (static_cast<unsigned int>(r) << 16) |
                        (static_cast<unsigned int>(g) << 8) | b;
    }
    CGUIBitmapPlane* CreateGfxDependentBitmap(unsigned int uiID, const CGUIObject& rkParent, const float& vWidth,
                                              const float& vHeight) override
    {
        return new CRecordingBitmapPlane(uiID, rkParent, vWidth, vHeight, m_bRecord ? &m_kCalls : nullptr);
    }

    void AddImage(int iID, unsigned int uiWidth, unsigned int uiHeight) { m_kImages[iID] = {uiWidth, uiHeight}; }

    /// The calls whose text starts with kPrefix.
    std::vector<std::string> CallsStartingWith(const std::string& kPrefix) const
    {
        std::vector<std::string> kResult;
        for (const std::string& rkCall : m_kCalls)
        {
            if (rkCall.compare(0, kPrefix.size(), kPrefix) == 0)
            {
                kResult.push_back(rkCall);
            }
        }
        return kResult;
    }
    /// Forgets both record lists.
    void ClearRecords()
    {
        m_kCalls.clear();
        m_kStyled.clear();
    }
    /// The styled records whose text starts with kPrefix.
    std::vector<std::string> StyledStartingWith(const std::string& kPrefix) const
    {
        std::vector<std::string> kResult;
        for (const std::string& rkRecord : m_kStyled)
        {
            if (rkRecord.compare(0, kPrefix.size(), kPrefix) == 0) kResult.push_back(rkRecord);
        }
        return kResult;
    }
    /// The drawing style as the styled records show it: " color=0xAARRGGBB
    /// width=W", the colour as drawn (alpha with the global alpha applied).
    std::string Style() const
    {
        char acColor[16];
        std::snprintf(acColor, sizeof(acColor), "0x%08X", m_uiImplColor);
        return Call("", std::string("color=") + acColor, "width=" + Call("", GetLineWidth()).substr(1));
    }
    /// The invalidated rectangles, each as "x1 y1 x2 y2".
    std::vector<std::string> InvalidatedRects() const
    {
        std::vector<std::string> kResult;
        for (ListNode<CGUIRect>* pkNode = GetInvalidatedRectList().GetBegin().GetNode(); pkNode != nullptr;
             pkNode = pkNode->m_pkNext)
        {
            const CGUIRect& r = pkNode->m_tValue;
            kResult.push_back(Call("", r.GetX1(), r.GetY1(), r.GetX2(), r.GetY2()).substr(1));
        }
        return kResult;
    }
    const CGUIRect& GetClip() const { return m_kClippingRect; }
    int Alpha() const { return GetGlobalAlpha(); }
    std::string Clip() const
    {
        return Call("clip", m_kClippingRect.GetX1(), m_kClippingRect.GetY1(), m_kClippingRect.GetX2(),
                    m_kClippingRect.GetY2());
    }

    std::vector<std::string> m_kCalls;
    /// Every line of m_kCalls that the wrapper writes itself, primitives
    /// (lines, rectangles, ellipses, arcs, rings, polygons) followed by
    /// Style(), and between them the style changes "LineWidth W" and
    /// "RenderingOffset X Y" (m_kCalls keeps its lines as they were).
    std::vector<std::string> m_kStyled;
    bool m_bRecord = true;
    unsigned int m_uiRefreshes = 0;
    unsigned int m_uiImplColor = 0;
    std::map<int, std::pair<unsigned int, unsigned int>> m_kImages;

protected:
    void Log(const std::string& kLine)
    {
        if (m_bRecord)
        {
            m_kCalls.push_back(kLine);
            m_kStyled.push_back(kLine);
        }
    }
    void LogPrimitive(const std::string& kLine)
    {
        if (m_bRecord)
        {
            m_kCalls.push_back(kLine);
            m_kStyled.push_back(kLine + Style());
        }
    }
    void LogStyle(const std::string& kLine)
    {
        if (m_bRecord) m_kStyled.push_back(kLine);
    }

private:
    static std::pair<unsigned int, unsigned int> BmpFileSize(const Zov_String& kPath)
    {
        std::pair<unsigned int, unsigned int> kSize(16, 16);
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        if (!rkManager.HasFileSystem() || !rkManager.GetFileSystem().CheckIfFileExists(kPath))
        {
            return kSize;
        }
        Zov_File* pkFile = rkManager.GetFileSystem().OpenPlatformFile(kPath, FS_READACCESS);
        std::vector<uint8_t> kHeader(26, 0);
        if (pkFile != nullptr && pkFile->Read8(kHeader.data(), 26) == 26)
        {
            BmpSize(kHeader, kSize.first, kSize.second);
        }
        delete pkFile;
        return kSize;
    }
};

/// A font wrapper whose every character is m_vCharWidth wide (plus the
/// spacing) and m_vHeight high; texts are recorded.
class CFixedMetricFntWrap : public CFntWrap
{
public:
    explicit CFixedMetricFntWrap(float vCharWidth = 8.0f, float vHeight = 12.0f)
        : m_vCharWidth(vCharWidth), m_vHeight(vHeight)
    {
        CGUIComponentManager::GetInstance().SetFntWrap(this);
    }
    ~CFixedMetricFntWrap() override
    {
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        if (rkManager.HasFntWrap() && &rkManager.GetFntWrap() == this)
        {
            rkManager.SetFntWrap(nullptr);
        }
    }
    void Text(const float& vX, const float& vY, const Zov_String* pkText) override
    {
        m_kCalls.push_back(Call("Text", vX, vY, pkText ? ToStd(*pkText) : std::string("(null)")));
    }
    void RequiredSpace(const Zov_String* pkText, float& vWidth, float& vHeight) override
    {
        ++m_uiMeasurements;
        const float vLength = pkText ? static_cast<float>(pkText->GetLength()) : 0.0f;
        vWidth = vLength * (m_vCharWidth + m_vSpacing);
        vHeight = m_vHeight;
    }
    float GetAscender() const override { return m_vHeight * 0.75f; }
    float GetDescender() const override { return m_vHeight * 0.25f; }
    float GetInternalLeading() const override { return m_vInternalLeading; }
    float GetTextXPosAdjustment(CGUIText::HorAligned_t eAlign) override
    {
        return eAlign < 4 ? m_avXAdjustment[eAlign] : 0.0f;
    }
    float GetTextYPosAdjustment(CGUIText::VerAligned_t eAlign) override
    {
        return eAlign < 3 ? m_avYAdjustment[eAlign] : 0.0f;
    }

    float m_vCharWidth;
    float m_vHeight;
    float m_vInternalLeading = 0.0f;
    /// Per-alignment corrections a font may ask of the text objects.
    float m_avXAdjustment[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float m_avYAdjustment[3] = {0.0f, 0.0f, 0.0f};
    unsigned int m_uiMeasurements = 0;
    std::vector<std::string> m_kCalls;
};

/// A root object tests may build (the root's constructor is protected).
class CTestRoot : public CGUI
{
public:
    CTestRoot(float vWidth, float vHeight)
        : CGUI(0.0f, 0.0f, vWidth, vHeight, static_cast<ObjectHandle_t>(0))
    {
    }
};

/// Installs a graphics wrapper and a fixed-metric font wrapper for one test
/// and removes them, with every handler the tree brought to life, at its end.
template <class GfxWrapT = CRecordingGfxWrap>
class CGUITestScope
{
public:
    template <class... A>
    explicit CGUITestScope(A&&... args) : m_pkGfxWrap(new GfxWrapT(std::forward<A>(args)...)), m_pkFntWrap(new CFixedMetricFntWrap())
    {
    }
    ~CGUITestScope()
    {
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        m_pkGfxWrap->DeInit();
        rkManager.DeleteEventHandler();
        rkManager.DeleteFactoryManager();
        rkManager.DeleteTimer();
        delete m_pkFntWrap;
        delete m_pkGfxWrap;
    }
    GfxWrapT& Gfx() { return *m_pkGfxWrap; }
    CFixedMetricFntWrap& Fnt() { return *m_pkFntWrap; }

private:
    CGUITestScope(const CGUITestScope&) = delete;
    CGUITestScope& operator=(const CGUITestScope&) = delete;
    GfxWrapT* m_pkGfxWrap;
    CFixedMetricFntWrap* m_pkFntWrap;
};

} // namespace TestSupport

#endif // ONDRIVEL_TEST_GUI_TEST_WRAPPERS_H
