/*
 * Implements the platform-independent part of the graphics wrapper. Drawing front ends add the
 * rendering offset and global alpha, then call virtual Impl methods or overloaded primitives.
 * Invalidation collects non-overlapping rectangles, and RedrawGUI walks them once per frame,
 * drawing the GUI into each one and calling Refresh with that rectangle's place in the frame.
 * Bitmap planes sit in a slot array addressed by slot index plus one, with 0 meaning the screen;
 * DrawToBitmap and DrawToScreen switch the target and swap the shared invalidated and clipping
 * rectangles.
 */
#include "GfxWrap.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "FntWrap.h"
#include "GUI.h"
#include "GUIBitmapPlane.h"
#include "GUIComponentManager.h"
#include "GUIImageData.h"
#include "GUINinePatch.h"
#include "GUIObject.h"
#include "GUIPoint.h"
#include "GUIProfiler.h"
#include "GUIResourceCounts.h"
#include "GUISemaphoreLock.h"
#include "GUIStandardIDs.h"
#include "GUITrace.h"
#include "GfxEnv.h"
#include "WorkingMemory.h"

namespace
{
unsigned int ImageIndex(const ImageResource_t& eID)
{
    // Turns the image ID into a table index relative to IMG_START_TAG; IsLegalImageID compares
    // that index with m_uiNOFImages.
    return IDTableIndex(static_cast<int>(eID), IMG_START_TAG);
}

Zov_String IntText(float vValue)
{
    // Truncates toward zero for log text, so 12.7 prints as 12.
    return Zov_String(static_cast<int>(vValue));
}
} // namespace

// --- scopes ------------------------------------------------------------------------------

CGfxWrap::CGlobalAlphaScope::CGlobalAlphaScope(CGfxWrap& rkWrap, unsigned char ubAlpha)
    : m_rkWrap(rkWrap), m_ubSaved(rkWrap.GetGlobalAlpha())
{
    // The saved alpha is read before the new one is multiplied with the current factor, so nested
    // scopes compound: 128 inside 128 gives 64. The destructor restores the exact saved byte
    // through SetGlobalAlpha, without multiplying again.
    m_rkWrap.UpdateGlobalAlpha(ubAlpha);
}

CGfxWrap::CGlobalAlphaScope::~CGlobalAlphaScope()
{
    m_rkWrap.SetGlobalAlpha(m_ubSaved);
}

CGfxWrap::CRenderTargetScope::CRenderTargetScope(CGfxWrap& rkWrap)
    : m_rkWrap(rkWrap), m_uiTarget(rkWrap.GetUsedBitmapPlaneID()), m_kInvalidatedRect(rkWrap.GetInvalidatedRect())
{
    // Captures the render target, the invalidated rectangle and the clipping rectangle, so code
    // that switches planes temporarily can be undone on scope exit, even on an exception.
    rkWrap.GetCliprect(m_kClippingRect);
}

CGfxWrap::CRenderTargetScope::~CRenderTargetScope()
{
    // The target is switched back only if it changed, which avoids DrawToBitmap's finish and
    // rectangle resets.
    if (m_rkWrap.GetUsedBitmapPlaneID() != m_uiTarget)
    {
        m_rkWrap.DrawToBitmap(m_uiTarget);
    }
    // Assigned to the members directly, because SetCliprect would intersect the saved clip with
    // the invalidated rectangle again and log.
    m_rkWrap.m_kInvalidatedRect = m_kInvalidatedRect;
    m_rkWrap.m_kClippingRect = m_kClippingRect;
}

// --- construction ------------------------------------------------------------------------

void CGfxWrap::DeleteInstance()
{
    // Static, so deletion goes through the component manager that holds the wrapper.
    CGUIComponentManager::GetInstance().DeleteGfxWrap();
}

CGfxWrap::CGfxWrap()
    : m_uiScreenWidth(0), m_uiScreenHeight(0), m_bDoubleBufferingEnforcesFlipping(false),
      m_kInvalidatedRect(0.0f, 0.0f, 0.0f, 0.0f), m_kClippingRect(0.0f, 0.0f, 0.0f, 0.0f), m_vLineWidth(1.0f),
      m_pkGfxEnv(nullptr), m_uiNOFImages(cuiNOFImageResources), m_uiColor(0), m_ubAlpha(255),
      m_vGlobalAlphaFactor(1.0f), m_bInvalidationInLastFrame(true), m_vRenderingOffsetX(0.0f),
      m_vRenderingOffsetY(0.0f), m_kWrapperName("UNDEF"), m_bOptimizedBlit(true), m_bFilteredBlit(true),
      m_pkWorkingMemory(nullptr), m_bForceRefresh(false), m_eScreenFormat(CGUICommonEnums::IMAGE_FORMAT),
      m_pkDummyBitmap(nullptr), m_pkDummyGUIObject(nullptr), m_kRealInvalidatedRect(0.0f, 0.0f, 0.0f, 0.0f),
      m_kRealClipRect(0.0f, 0.0f, 0.0f, 0.0f), m_uiUsedRenderBitmapID(0), m_bCurrentlyRedrawing(false),
      m_bDebugOutput(false)
{
    m_kGfxWrapSemaphore.Create("GfxWrapSemaphore");
    // The wrapper installs itself as the component manager's wrapper on construction; the
    // destructor undoes this only if it is still the installed one.
    CGUIComponentManager::GetInstance().SetGfxWrap(this);
    m_pkWorkingMemory = new WorkingMemory(2000);
}

CGfxWrap::~CGfxWrap()
{
    // Planes still held (DeInit not called) are the wrapper's: they go with
    // it, each exactly once.
    DeleteAllBitmapPlanes();
    // Glyph copies made by LoadGlyphData and never released are still owned here and freed with
    // the wrapper.
    for (unsigned char* pubBuffer : m_apubGlyphBuffers)
    {
        delete[] pubBuffer;
    }
    m_apubGlyphBuffers.clear();
    delete m_pkWorkingMemory;
    m_pkWorkingMemory = nullptr;
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    // A wrapper deleted directly must not stay installed; one that was
    // replaced leaves its successor alone.
    if (rkManager.HasGfxWrap() && &rkManager.GetGfxWrap() == this)
    {
        rkManager.SetGfxWrap(nullptr);
    }
}

void CGfxWrap::DeleteAllBitmapPlanes()
{
    // Each slot is nulled before its plane is deleted, so no slot points at a freed plane while
    // delete runs. The array keeps its length.
    for (unsigned int i = 0; i < m_apBitmaps.GetQuantity(); ++i)
    {
        CGUIBitmapPlane* pkPlane = m_apBitmaps[i];
        m_apBitmaps[i] = nullptr;
        delete pkPlane;
    }
    // The dummy plane goes before the dummy object it was created with as parent.
    delete m_pkDummyBitmap;
    m_pkDummyBitmap = nullptr;
    CGUIObject* pkDummyObject = m_pkDummyGUIObject;
    m_pkDummyGUIObject = nullptr;
    delete pkDummyObject;
}

void CGfxWrap::DeInit()
{
    DeleteAllBitmapPlanes();
}

// --- simple virtual operations -----------------------------------------------------------------

void CGfxWrap::SetScreenSize(const unsigned& uiWidth, const unsigned& uiHeight)
{
    // Ignored when no environment is bound.
    if (m_pkGfxEnv != nullptr)
    {
        m_pkGfxEnv->SetScreenSize(uiWidth, uiHeight);
    }
}

void CGfxWrap::SetWindowCaption(const Zov_String& kCaption)
{
    if (m_pkGfxEnv != nullptr)
    {
        m_pkGfxEnv->SetWindowCaption(kCaption);
    }
}

float CGfxWrap::SetLineWidth(const float& vWidth)
{
    // Returns the previous width so callers can restore it.
    const float vOld = m_vLineWidth;
    m_vLineWidth = vWidth;
    return vOld;
}

void CGfxWrap::SetRenderingOffset(const float& vX, const float& vY)
{
    // Added by the front ends below (lines, rectangles, shapes, polygons, text and the full
    // BlitImgExt). The other blit overloads pass through that BlitImgExt, so the offset is added
    // exactly once.
    m_vRenderingOffsetX = vX;
    m_vRenderingOffsetY = vY;
}

void CGfxWrap::GetRenderingOffset(float& vX, float& vY) const
{
    vX = m_vRenderingOffsetX;
    vY = m_vRenderingOffsetY;
}

// --- invalidation and clipping ------------------------------------------------------------------

void CGfxWrap::InvalidateRect(const CGUIRect& kRect)
{
    // Empty rectangles are dropped, and so is any invalidation that comes while RedrawGUI is
    // drawing.
    if (!kRect.IsComprehensive() || m_bCurrentlyRedrawing)
    {
        return;
    }
    // Example: the list holds A (0,0,10,10) and B (20,0,30,10). A new rectangle (8,0,22,10)
    // overlaps A, becomes (0,0,22,10) and A is removed. The walk restarts, the rectangle now
    // overlaps B and becomes (0,0,30,10), which is appended alone.
    CGUIRect kMerged(kRect);
    // Each merge may make the grown rectangle overlap entries already passed,
    // so the walk starts again; the list never holds two overlapping entries.
    bool bMerged = true;
    while (bMerged)
    {
        bMerged = false;
        for (ListNode<CGUIRect>* pkNode = m_kInvalidatedRectList.GetBegin().GetNode(); pkNode != nullptr;
             pkNode = pkNode->m_pkNext)
        {
            if (pkNode->m_tValue.Overlaps(kMerged))
            {
                kMerged.Union(pkNode->m_tValue);
                m_kInvalidatedRectList.Remove(pkNode);
                bMerged = true;
                break;
            }
        }
    }
    m_kInvalidatedRectList.AddAtEnd(kMerged);
}

void CGfxWrap::SetInvalidatedRect(const float& vX1, const float& vY1, const float& vX2, const float& vY2)
{
    // This is the rectangle SetCliprect intersects with, so it must be set first whenever both
    // change.
    m_kInvalidatedRect.Assign(vX1, vY1, vX2, vY2);
    if (m_bDebugOutput)
    {
        GUILOG(GUI_TRACE_DEBUG, Zov_String("CGfxWrap::SetInvalidatedRect: vX1: ") + IntText(vX1) + ", vY1: " +
                                    IntText(vY1) + ", vX2: " + IntText(vX2) + ", vY2: " + IntText(vY2) + ".\n");
    }
}

void CGfxWrap::SetInvalidatedRect(const CGUIRect& kRect)
{
    SetInvalidatedRect(kRect.GetX1(), kRect.GetY1(), kRect.GetX2(), kRect.GetY2());
}

void CGfxWrap::ResetInvalidatedRect()
{
    m_kInvalidatedRect.Assign(0.0f, 0.0f, 0.0f, 0.0f);
}

void CGfxWrap::ResetInvalidation()
{
    // Clears both the collected rectangles and the current one.
    m_kInvalidatedRectList.RemoveAll();
    ResetInvalidatedRect();
}

void CGfxWrap::SetCliprect(const CGUIRect& kRect)
{
    // The clip is the requested rectangle cut to the invalidated one. A clip of (0,0,100,100)
    // against invalidated (50,50,200,200), for example, gives (50,50,100,100).
    m_kClippingRect = kRect;
    m_kClippingRect.InterSect(m_kInvalidatedRect);
    // Tests the invalidated rectangle, not the intersection: with no invalidated area the clip is
    // forced to the empty rectangle.
    if (!m_kInvalidatedRect.IsComprehensive())
    {
        m_kClippingRect.Assign(0.0f, 0.0f, 0.0f, 0.0f);
    }
    if (m_bDebugOutput)
    {
        GUILOG(GUI_TRACE_DEBUG,
               Zov_String("CGfxWrap::SetCliprect: Clp ") + IntText(m_kClippingRect.GetX1()) + " " +
                   IntText(m_kClippingRect.GetY1()) + " " + IntText(m_kClippingRect.GetX2()) + " " +
                   IntText(m_kClippingRect.GetY2()) +
                   (m_kClippingRect.IsComprehensive() ? " comprehensive.\n" : " non-comprehensive.\n"));
    }
}

void CGfxWrap::ResetCliprect()
{
    m_kClippingRect.Assign(0.0f, 0.0f, 0.0f, 0.0f);
}

void CGfxWrap::GetCliprect(CGUIRect& rkRect) const
{
    rkRect = m_kClippingRect;
}

// --- redraw cycle -------------------------------------------------------------------------------

void CGfxWrap::StartHandleDraw(const CGUIRect& kRect)
{
    // Asks the GUI to draw its objects within the rectangle.
    CGUI::GetInstance().HandleDraw(kRect);
}

void CGfxWrap::RedrawGUI()
{
    // Alpha starts each frame fully opaque, whatever an earlier frame left behind.
    m_ubAlpha = 255;
    m_vGlobalAlphaFactor = 1.0f;
    // A pending forced refresh is done once, before this frame's invalidation is looked at.
    if (m_bForceRefresh)
    {
        m_bForceRefresh = false;
        Refresh(FORCED_REFRESH);
    }
    // Runs before the list is read, so invalidation reported here counts for this frame.
    CGUI::GetInstance().UpdateInvalidation();
    if (m_bDoubleBufferingEnforcesFlipping)
    {
        // This frame's own rectangles are copied before last frame's are merged in. Each frame
        // therefore also redraws the previous frame's areas, and only its own rectangles are
        // carried on to the next frame.
        Zov_TListDoubleLinked<CGUIRect> kThisFrame(m_kInvalidatedRectList);
        for (ListNode<CGUIRect>* pkNode = m_kLastFrameInvalidatedRectList.GetBegin().GetNode(); pkNode != nullptr;
             pkNode = pkNode->m_pkNext)
        {
            InvalidateRect(pkNode->m_tValue);
        }
        m_kLastFrameInvalidatedRectList = kThisFrame;
    }
    StartRedrawGUI();
    // With nothing to draw now or in the last frame, only the start and end hooks run.
    if (m_kInvalidatedRectList.IsEmpty() && !m_bInvalidationInLastFrame)
    {
        EndRedrawGUI();
        return;
    }
    CGUIProfiler& rkProfiler = CGUIComponentManager::GetInstance().GetProfiler();
    rkProfiler.StartRedraw();
    // A frame after a drawn one still goes through the guard below once, even if its list is
    // empty.
    m_bInvalidationInLastFrame = false;

    // Whatever happens while objects draw, the wrapper leaves the redraw
    // state: the list is emptied and invalidation works again. Otherwise one
    // exception would drop every later invalidation for good.
    struct CRedrawEnd
    {
        CGfxWrap& m_rkWrap;
        ~CRedrawEnd()
        {
            // Runs on every exit from here on, including the early return for an empty list.
            m_rkWrap.EndRedrawGUI();
            m_rkWrap.ResetInvalidation();
            m_rkWrap.m_bCurrentlyRedrawing = false;
            m_rkWrap.m_ubAlpha = 255;
            m_rkWrap.m_vGlobalAlphaFactor = 1.0f;
        }
    } kEnd{*this};

    if (m_kInvalidatedRectList.IsEmpty())
    {
        return;
    }
    // Makes the next frame run the guarded path even if it has nothing to draw.
    m_bInvalidationInLastFrame = true;
    // From here on InvalidateRect ignores calls, until the guard clears the flag.
    m_bCurrentlyRedrawing = true;
    rkProfiler.StartMeasurementFPS();
    if (m_pkGfxEnv != nullptr)
    {
        // Layers connected to objects take the objects' current positions before anything is
        // drawn.
        m_pkGfxEnv->UpdateLayerPositions();
    }
    // Taken before the loop so that each rectangle can be classified by its index.
    const unsigned int uiCount = m_kInvalidatedRectList.GetQuantity();
    unsigned int uiIndex = 0;
    for (ListNode<CGUIRect>* pkNode = m_kInvalidatedRectList.GetBegin().GetNode(); pkNode != nullptr;
         pkNode = pkNode->m_pkNext, ++uiIndex)
    {
        const CGUIRect kRect = pkNode->m_tValue;
        if (!kRect.IsComprehensive())
        {
            continue;
        }
        // The rectangle becomes the current invalidated area before the clear and the draw, which
        // both work within it.
        SetInvalidatedRect(kRect);
        ClearInvalidRect();
        StartHandleDraw(m_kInvalidatedRect);
        rkProfiler.DisplayInvalidation(m_kInvalidatedRect);
        const bool bLast = (uiIndex + 1 == uiCount);
        if (bLast)
        {
            // The overlay may draw anywhere on the finished frame.
            const CGUIRect kDrawn(m_kInvalidatedRect);
            // Widened to the physical screen for the profiler overlay, then restored so that
            // Refresh gets the area that was drawn.
            m_kInvalidatedRect.Assign(0.0f, 0.0f, static_cast<float>(GetPhysicalScreenWidth()),
                                      static_cast<float>(GetPhysicalScreenHeight()));
            rkProfiler.Draw();
            m_kInvalidatedRect = kDrawn;
            rkProfiler.EndMeasurementFPS();
        }
        // One rectangle gives SINGLE_REFRESH. Three give FIRST_REFRESH_OF_FRAME,
        // INTERMEDIATE_REFRESH and LAST_REFRESH_OF_FRAME in list order.
        RefreshCall_t eKind = SINGLE_REFRESH;
        if (uiCount >= 2)
        {
            eKind = (uiIndex == 0) ? FIRST_REFRESH_OF_FRAME : (bLast ? LAST_REFRESH_OF_FRAME : INTERMEDIATE_REFRESH);
        }
        // The profiler's redraw time ends and refresh time starts at the frame's first refresh,
        // and refresh time ends at its last.
        if (eKind == SINGLE_REFRESH || eKind == FIRST_REFRESH_OF_FRAME)
        {
            rkProfiler.EndRedraw();
            rkProfiler.StartRefresh();
        }
        Refresh(eKind);
        if (eKind == SINGLE_REFRESH || eKind == LAST_REFRESH_OF_FRAME)
        {
            rkProfiler.EndRefresh();
        }
    }
}

// --- alpha and colour -----------------------------------------------------------------------------

void CGfxWrap::SetGlobalAlpha(const unsigned char& ubAlpha)
{
    m_ubAlpha = ubAlpha;
    // Stores both the byte and the factor the other alpha math uses; 128 gives a factor of 128 /
    // 255.
    m_vGlobalAlphaFactor = static_cast<float>(ubAlpha) / 255.0f;
}

void CGfxWrap::UpdateGlobalAlpha(const unsigned char& ubAlpha)
{
    SetGlobalAlpha(ApplyGlobalAlpha(ubAlpha));
}

unsigned char CGfxWrap::ApplyGlobalAlpha(unsigned char ubAlpha) const
{
    // A factor of 1 leaves the alpha as it is. Alpha 200 with a factor of 128 / 255 gives 100.39,
    // which becomes 100. Results above 255 are clamped.
    const float vAlpha = static_cast<float>(ubAlpha) * m_vGlobalAlphaFactor;
    if (vAlpha <= 0.0f)
    {
        return 0;
    }
    // The factor is a / 255 in float: 255 * (255 / 255.0f) may land a hair
    // below 255; values that close to the next integer are that integer.
    const float vRounded = static_cast<float>(static_cast<int>(vAlpha + 0.001f));
    return static_cast<unsigned char>(vRounded > 255.0f ? 255.0f : vRounded);
}

void CGfxWrap::SetForegroundColor(const unsigned int& uiARGB)
{
    // ARGB unpacking: 0x80FF0000 gives red 255, green 0, blue 0 and alpha 128.
    SetForegroundColor(static_cast<unsigned char>(uiARGB >> 16), static_cast<unsigned char>(uiARGB >> 8),
                       static_cast<unsigned char>(uiARGB), static_cast<unsigned char>(uiARGB >> 24));
}

void CGfxWrap::SetForegroundColor(const unsigned char& ubRed, const unsigned char& ubGreen,
                                  const unsigned char& ubBlue, const unsigned char& ubAlpha)
{
    // Only the alpha is scaled by the global alpha. The packed m_uiColor and the platform call
    // both get the scaled value.
    const unsigned char ubApplied = ApplyGlobalAlpha(ubAlpha);
    m_uiColor = (static_cast<unsigned int>(ubApplied) << 24) | (static_cast<unsigned int>(ubRed) << 16) |
                (static_cast<unsigned int>(ubGreen) << 8) | ubBlue;
    SetForegroundColorImpl(ubRed, ubGreen, ubBlue, ubApplied);
}

// --- drawing front ends ---------------------------------------------------------------------------

void CGfxWrap::Line(const CGUIRect& kRect)
{
    // Each rectangle front end shifts both corners by the rendering offset, then calls the
    // platform's coordinate overload.
    Line(kRect.GetX1() + m_vRenderingOffsetX, kRect.GetY1() + m_vRenderingOffsetY,
         kRect.GetX2() + m_vRenderingOffsetX, kRect.GetY2() + m_vRenderingOffsetY);
}

void CGfxWrap::Rect(const CGUIRect& kRect)
{
    Rect(kRect.GetX1() + m_vRenderingOffsetX, kRect.GetY1() + m_vRenderingOffsetY,
         kRect.GetX2() + m_vRenderingOffsetX, kRect.GetY2() + m_vRenderingOffsetY);
}

void CGfxWrap::FilledRect(const CGUIRect& kRect)
{
    FilledRect(kRect.GetX1() + m_vRenderingOffsetX, kRect.GetY1() + m_vRenderingOffsetY,
               kRect.GetX2() + m_vRenderingOffsetX, kRect.GetY2() + m_vRenderingOffsetY);
}

void CGfxWrap::Ellipse(const CGUIRect& kRect, const bool& bFilled)
{
    Ellipse(kRect.GetX1() + m_vRenderingOffsetX, kRect.GetY1() + m_vRenderingOffsetY,
            kRect.GetX2() + m_vRenderingOffsetX, kRect.GetY2() + m_vRenderingOffsetY, bFilled);
}

void CGfxWrap::Arc(const CGUIRect& kRect, const float& vStartAngle, const float& vEndAngle,
                   const float& vRotationAngle, const bool& bFilled)
{
    Arc(kRect.GetX1() + m_vRenderingOffsetX, kRect.GetY1() + m_vRenderingOffsetY,
        kRect.GetX2() + m_vRenderingOffsetX, kRect.GetY2() + m_vRenderingOffsetY, vStartAngle, vEndAngle,
        vRotationAngle, bFilled);
}

void CGfxWrap::Ring(const CGUIRect& kRect, const float& vRingWidth, const float& vStartAngle, const float& vEndAngle,
                    const float& vRotationAngle, const bool& bFilled)
{
    Ring(kRect.GetX1() + m_vRenderingOffsetX, kRect.GetY1() + m_vRenderingOffsetY,
         kRect.GetX2() + m_vRenderingOffsetX, kRect.GetY2() + m_vRenderingOffsetY, vRingWidth, vStartAngle,
         vEndAngle, vRotationAngle, bFilled);
}

void CGfxWrap::Polygon(CGUIPoint* pkPoints, const unsigned int& uiCount, const bool& bFilled)
{
    // A null array or zero points draws nothing.
    if (pkPoints == nullptr || uiCount == 0)
    {
        return;
    }
    // Points are flattened into interleaved x, y floats, and the count passed on is the number of
    // floats: 3 points give 6.
    Zov_TArray<float> avPoints(2 * uiCount);
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        avPoints[2 * i] = pkPoints[i].m_vX + m_vRenderingOffsetX;
        avPoints[2 * i + 1] = pkPoints[i].m_vY + m_vRenderingOffsetY;
    }
    Polygon(avPoints.GetArray(), 2 * uiCount, bFilled);
}

// --- texts and fonts ------------------------------------------------------------------------------

namespace
{
CFntWrap& FntWrap()
{
    // Every text and font call goes to the font wrapper the component manager holds.
    return CGUIComponentManager::GetInstance().GetFntWrap();
}
} // namespace

void CGfxWrap::Text(const float& vX, const float& vY, const Zov_String* pkText)
{
    // Text is the only font call that adds the rendering offset.
    FntWrap().Text(vX + m_vRenderingOffsetX, vY + m_vRenderingOffsetY, pkText);
}

void CGfxWrap::SetFont(const FontResource_t& eFont)
{
    FntWrap().SetFont(eFont);
}

void CGfxWrap::SetFontSpacing(const float& vSpacing)
{
    FntWrap().SetFontSpacing(vSpacing);
}

void CGfxWrap::RequiredSpace(const Zov_String* pkText, float& vWidth, float& vHeight)
{
    FntWrap().RequiredSpace(pkText, vWidth, vHeight);
}

void CGfxWrap::FittingNumChars(const Zov_String* pkText, float vMaxWidth, unsigned int& uiNumChars,
                               const bool& bStartAtEnd)
{
    FntWrap().FittingNumChars(pkText, vMaxWidth, uiNumChars, bStartAtEnd);
}

float CGfxWrap::GetAscender() const
{
    return FntWrap().GetAscender();
}

float CGfxWrap::GetDescender() const
{
    return FntWrap().GetDescender();
}

float CGfxWrap::GetInternalLeading() const
{
    return FntWrap().GetInternalLeading();
}

float CGfxWrap::GetTextXPosAdjustment(CGUIText::HorAligned_t eAlignment)
{
    return FntWrap().GetTextXPosAdjustment(eAlignment);
}

float CGfxWrap::GetTextYPosAdjustment(CGUIText::VerAligned_t eAlignment)
{
    return FntWrap().GetTextYPosAdjustment(eAlignment);
}

bool CGfxWrap::SetNOFFonts(unsigned int uiNOFFonts)
{
    return FntWrap().SetNOFFonts(uiNOFFonts);
}

unsigned int CGfxWrap::GetNOFFonts()
{
    return FntWrap().GetNOFFonts();
}

void CGfxWrap::LoadFont(const FontResource_t& eFont)
{
    FntWrap().LoadFont(eFont);
}

void CGfxWrap::UnloadFont(const FontResource_t& eFont)
{
    FntWrap().UnloadFont(eFont);
}

// --- images ----------------------------------------------------------------------------------------

bool CGfxWrap::SetNOFImages(unsigned int uiNOFImages)
{
    // Locked so that image table changes do not interleave with loads.
    CGUISemaphoreLock kLock(m_kGfxWrapSemaphore);
    return SetNOFImagesImpl(uiNOFImages);
}

bool CGfxWrap::SetNOFImagesImpl(unsigned int uiNOFImages)
{
    // The base wrapper refuses any change to the image count, with two warnings.
    CGUITrace::LogAtLevel(GUI_TRACE_WARNING,
                          "CGfxWrap::SetNOFImagesImpl: Total number of images is fix for this GfxWrapper. Dynamic "
                          "images are not supported\n",
                          "", 0);
    CGUITrace::LogAtLevel(GUI_TRACE_WARNING,
                          Zov_String(" Request for a total of ") + Zov_String(uiNOFImages) +
                              " images has been ignored. \n",
                          "", 0);
    return false;
}

void CGfxWrap::LoadImg(const Zov_String& kPath, const ImageResource_t& eID)
{
    CGUISemaphoreLock kLock(m_kGfxWrapSemaphore);
    // An ID that already has an image is not reloaded, and nothing is reported.
    if (!ImageExists(eID))
    {
        LoadImgImpl(kPath, eID);
    }
}

void CGfxWrap::LoadImg(void* pMemory, const unsigned int& uiWidth, const unsigned int& uiHeight,
                       const unsigned int& uiImageType, const ImageResource_t& eID)
{
    CGUISemaphoreLock kLock(m_kGfxWrapSemaphore);
    if (!ImageExists(eID))
    {
        LoadImgImpl(pMemory, uiWidth, uiHeight, uiImageType, eID);
    }
}

bool CGfxWrap::IsLegalImageID(const ImageResource_t& eID) const
{
    return ImageIndex(eID) < m_uiNOFImages;
}

unsigned int CGfxWrap::ImgDimension(const ImageResource_t& eID, const char* pcCaller,
                                    unsigned int (CGfxWrap::*pfImpl)(const ImageResource_t&) const) const
{
    // Shared check for width and height: an illegal ID logs an error and gives 0.
    if (!IsLegalImageID(eID))
    {
        GUILOG(GUI_TRACE_ERROR, Zov_String("CGfxWrap::") + pcCaller + ": Illegal image ID (" +
                                    Zov_String(static_cast<int>(eID)) + ") supplied.\n");
        return 0;
    }
    // The dummy image and an image not loaded give 0 without a message.
    if (eID == DUMMY_IMAGE || !ImageExists(eID))
    {
        return 0;
    }
    // Calls the platform's width or height method through the member pointer.
    return (this->*pfImpl)(eID);
}

unsigned int CGfxWrap::GetImgWidth(const ImageResource_t& eID) const
{
    return ImgDimension(eID, "GetImgWidth", &CGfxWrap::GetImgWidthImpl);
}

unsigned int CGfxWrap::GetImgHeight(const ImageResource_t& eID) const
{
    return ImgDimension(eID, "GetImgHeight", &CGfxWrap::GetImgHeightImpl);
}

void CGfxWrap::BlitImgExt(const ImageResource_t& eID, const unsigned int& uiSrcX, const unsigned int& uiSrcY,
                          const unsigned int& uiSrcWidth, const unsigned int& uiSrcHeight, const float& vDestX,
                          const float& vDestY, const float& vDestWidth, const float& vDestHeight,
                          const unsigned char& ubAlpha, const float& vAngle, const float& vRotCenterX,
                          const float& vRotCenterY)
{
    if (!IsLegalImageID(eID))
    {
        GUILOG(GUI_TRACE_ERROR, Zov_String("CGfxWrap::BlitImgExt: Illegal image ID (") +
                                    Zov_String(static_cast<int>(eID)) + ") supplied.\n");
        return;
    }
    if (eID == DUMMY_IMAGE || !ImageExists(eID))
    {
        return;
    }
    // The full blit is where the rendering offset and the global alpha are applied; every other
    // blit front end comes through here.
    BlitImgExtImpl(eID, uiSrcX, uiSrcY, uiSrcWidth, uiSrcHeight, vDestX + m_vRenderingOffsetX,
                   vDestY + m_vRenderingOffsetY, vDestWidth, vDestHeight, ApplyGlobalAlpha(ubAlpha), vAngle,
                   vRotCenterX, vRotCenterY);
}

void CGfxWrap::BlitImg(const ImageResource_t& eID, const float& vX, const float& vY)
{
    const unsigned int uiWidth = GetImgWidth(eID);
    const unsigned int uiHeight = GetImgHeight(eID);
    // The whole image at its own size and alpha 255, which the global alpha may still lower.
    BlitImgExt(eID, 0, 0, uiWidth, uiHeight, vX, vY, static_cast<float>(uiWidth), static_cast<float>(uiHeight), 255,
               0.0f, 0.5f, 0.5f);
}

void CGfxWrap::BlitImgExt(const ImageResource_t& eID, const float& vX, const float& vY, const float& vWidth,
                          const float& vHeight, const bool& bStretch, const unsigned char& ubAlpha)
{
    if (eID == DUMMY_IMAGE)
    {
        return;
    }
    const unsigned int uiImgWidth = GetImgWidth(eID);
    const unsigned int uiImgHeight = GetImgHeight(eID);
    // Stretching scales the whole image into the box.
    if (bStretch)
    {
        BlitImgExt(eID, 0, 0, uiImgWidth, uiImgHeight, vX, vY, vWidth, vHeight, ubAlpha, 0.0f, 0.5f, 0.5f);
        return;
    }
    // Without stretching the image is cropped from its top-left to the smaller of image and box
    // and drawn at 1:1. A 100 x 40 image in a 60 x 80 box, for example, draws 60 x 40. A negative
    // box size gives a source size of 0.
    const float vCutWidth = (static_cast<float>(uiImgWidth) < vWidth) ? static_cast<float>(uiImgWidth) : vWidth;
    const float vCutHeight = (static_cast<float>(uiImgHeight) < vHeight) ? static_cast<float>(uiImgHeight) : vHeight;
    const unsigned int uiCutWidth = vCutWidth > 0.0f ? static_cast<unsigned int>(vCutWidth) : 0;
    const unsigned int uiCutHeight = vCutHeight > 0.0f ? static_cast<unsigned int>(vCutHeight) : 0;
    BlitImgExt(eID, 0, 0, uiCutWidth, uiCutHeight, vX, vY, vCutWidth, vCutHeight, ubAlpha, 0.0f, 0.5f, 0.5f);
}

void CGfxWrap::BlitImgExt(const ImageResource_t& eID, const CGUIRect& kRect, const bool& bStretch,
                          const unsigned char& ubAlpha)
{
    BlitImgExt(eID, kRect.GetX1(), kRect.GetY1(), kRect.GetWidth(), kRect.GetHeight(), bStretch, ubAlpha);
}

void CGfxWrap::BlitImgNinePatch(const ImageResource_t& eID, const CGUIRect& kRect, const CGUINinePatch& kBorders,
                                const unsigned char& ubAlpha)
{
    BlitImgNinePatch(eID, kRect, kBorders.GetTop(), kBorders.GetBottom(), kBorders.GetLeft(), kBorders.GetRight(),
                     ubAlpha);
}

void CGfxWrap::BlitImgNinePatch(const ImageResource_t& eID, const CGUIRect& kRect, unsigned int uiTop,
                                unsigned int uiBottom, unsigned int uiLeft, unsigned int uiRight,
                                const unsigned char& ubAlpha)
{
    if (eID == DUMMY_IMAGE)
    {
        return;
    }
    const float vW = kRect.GetWidth();
    const float vH = kRect.GetHeight();
    const float vIW = static_cast<float>(GetImgWidth(eID));
    const float vIH = static_cast<float>(GetImgHeight(eID));
    // An image at least as large as the rectangle in both directions is simply stretched into it.
    if (vIW >= vW && vIH >= vH)
    {
        BlitImgExt(eID, kRect, true, ubAlpha);
        return;
    }
    auto kMin = [](float a, float b) { return a < b ? a : b; };
    float l = 0.0f, r = 0.0f, t = 0.0f, b = 0.0f;
    // Borders count only on an axis where the rectangle is larger than the image.
    if (vIW < vW)
    {
        l = kMin(kMin(static_cast<float>(uiLeft), vIW), vW);
        // The right border gets at most what the left one leaves of the image width, so the centre
        // width cw cannot wrap below 0.
        r = kMin(kMin(static_cast<float>(uiRight), vIW), vIW - l);
    }
    if (vIH < vH)
    {
        t = kMin(kMin(static_cast<float>(uiTop), vIH), vH);
        b = kMin(kMin(static_cast<float>(uiBottom), vIH), vIH - t);
    }
    const unsigned int L = static_cast<unsigned int>(l);
    const unsigned int R = static_cast<unsigned int>(r);
    const unsigned int T = static_cast<unsigned int>(t);
    const unsigned int B = static_cast<unsigned int>(b);
    const unsigned int iw = static_cast<unsigned int>(vIW);
    const unsigned int ih = static_cast<unsigned int>(vIH);
    const unsigned int cw = iw - L - R;
    const unsigned int ch = ih - T - B;
    // Example: a 30 x 30 image with borders of 10 in a 100 x 20 rectangle gives l = r = 10 and t =
    // b = 0, so cw = 10 and ch = 30. Only the middle row is drawn: source columns 0-10 and 20-30
    // go to 10-wide edges, and the 10-wide centre is stretched to 80.
    const float dw = vW - l - r;
    const float dh = vH - t - b;
    const float x1 = kRect.GetX1();
    const float y1 = kRect.GetY1();
    const float x2 = kRect.GetX2();
    const float y2 = kRect.GetY2();
    auto kPiece = [&](unsigned int sx, unsigned int sy, unsigned int sw, unsigned int sh, float dx, float dy,
                      float dwp, float dhp) {
        BlitImgExt(eID, sx, sy, sw, sh, dx, dy, dwp, dhp, ubAlpha, 0.0f, 0.5f, 0.5f);
    };
    // Row by row (top, middle, bottom), each left, right, centre.
    auto kRow = [&](unsigned int sy, unsigned int sh, float dy, float dhp) {
        if (L != 0)
        {
            kPiece(0, sy, L, sh, x1, dy, l, dhp);
        }
        if (R != 0)
        {
            kPiece(iw - R, sy, R, sh, x2 - r, dy, r, dhp);
        }
        if (cw != 0)
        {
            kPiece(L, sy, cw, sh, x1 + l, dy, dw, dhp);
        }
    };
    if (T != 0)
    {
        kRow(0, T, y1, t);
    }
    // The middle row is skipped when the borders fill the height or the image has no centre rows.
    if (dh > 0.0f && ch != 0)
    {
        kRow(T, ch, y1 + t, dh);
    }
    if (B != 0)
    {
        kRow(ih - B, B, y2 - b, b);
    }
}

// --- bitmap planes ----------------------------------------------------------------------------------

unsigned int CGfxWrap::GetFreeBitmapID()
{
    // IDs are slot index plus one, with 0 kept for the screen. The first empty slot is reused, so
    // slots [plane, empty, plane] give 2. Otherwise one empty slot is appended and its ID is the
    // new count, so [plane, plane] give 3.
    for (unsigned int i = 0; i < m_apBitmaps.GetQuantity(); ++i)
    {
        if (m_apBitmaps[i] == nullptr)
        {
            return i + 1;
        }
    }
    m_apBitmaps.AddElement(nullptr, true);
    return m_apBitmaps.GetQuantity();
}

CGUIBitmapPlane* CGfxWrap::CreateGfxDependentBitmap(unsigned int uiID, const CGUIObject& rkParent,
                                                    const float& vWidth, const float& vHeight)
{
    // Virtual, so a platform can supply its own plane type; the base creates a plain
    // CGUIBitmapPlane.
    return new CGUIBitmapPlane(uiID, rkParent, vWidth, vHeight);
}

unsigned int CGfxWrap::CreateBitmapPlane(const CGUIObject& rkParent, const float& vWidth, const float& vHeight)
{
    const unsigned int uiID = GetFreeBitmapID();
    CGUIBitmapPlane* pkPlane = CreateGfxDependentBitmap(uiID, rkParent, vWidth, vHeight);
    // The slot exists here, since GetFreeBitmapID either found it empty or appended it.
    m_apBitmaps[uiID - 1] = pkPlane;
    // A new plane always starts at the origin.
    pkPlane->SetPos2D(0.0f, 0.0f);
    return uiID;
}

CGUIBitmapPlane& CGfxWrap::GetBitmapPlane(unsigned int uiID)
{
    // Never fails: ID 0 warns and any ID without a plane logs an error, and both return the dummy
    // plane. Callers recognise the dummy plane by GetID() == 0.
    if (uiID == 0)
    {
        CGUITrace::LogAtLevel(GUI_TRACE_WARNING,
                              "CGfxWrap::GetBitmapPlane: You accessed the dummy bitmap-plane, was this really "
                              "intended?\n",
                              "", 0);
    }
    else if (uiID <= m_apBitmaps.GetQuantity() && m_apBitmaps[uiID - 1] != nullptr)
    {
        return *m_apBitmaps[uiID - 1];
    }
    else
    {
        GUILOG(GUI_TRACE_ERROR, "CGfxWrap::GetBitmapPlane: You tried to access a bitmap-plane that does not exist\n");
    }
    // The dummy plane is made once, on first need, as 1 x 1 with ID 0 and a dummy parent object;
    // both go with DeleteAllBitmapPlanes.
    if (m_pkDummyBitmap == nullptr)
    {
        if (m_pkDummyGUIObject == nullptr)
        {
            m_pkDummyGUIObject = new CGUIObject();
        }
        m_pkDummyBitmap = CreateGfxDependentBitmap(0, *m_pkDummyGUIObject, 1.0f, 1.0f);
    }
    return *m_pkDummyBitmap;
}

void CGfxWrap::DeleteBitmapPlane(unsigned int uiID)
{
    // ID 0, an ID past the array and an empty slot are ignored.
    if (uiID == 0 || uiID > m_apBitmaps.GetQuantity() || m_apBitmaps[uiID - 1] == nullptr)
    {
        return;
    }
    if (uiID == m_uiUsedRenderBitmapID)
    {
        // Drawing must not go on into a plane that is gone.
        DrawToScreen();
    }
    CGUIBitmapPlane* pkPlane = m_apBitmaps[uiID - 1];
    // The slot stays in the array, empty, for GetFreeBitmapID to reuse.
    m_apBitmaps[uiID - 1] = nullptr;
    delete pkPlane;
}

void CGfxWrap::DeleteBitmapPlanes(const CGUIObject* pkObject)
{
    for (unsigned int i = 0; i < m_apBitmaps.GetQuantity(); ++i)
    {
        // Matches planes by the identity of their parent object. The index loop stays valid
        // because deletion empties slots without removing them.
        if (m_apBitmaps[i] != nullptr && &m_apBitmaps[i]->GetParentGUIObject() == pkObject)
        {
            DeleteBitmapPlane(i + 1);
        }
    }
}

bool CGfxWrap::DrawToBitmap(unsigned int uiID)
{
    // Already the target: nothing is finished or reset.
    if (uiID == m_uiUsedRenderBitmapID)
    {
        return true;
    }
    if (uiID == 0)
    {
        return DrawToScreen();
    }
    // The previous plane is finished before the target changes.
    if (m_uiUsedRenderBitmapID != 0)
    {
        FinishDrawToBitmap();
    }
    CGUIBitmapPlane& rkPlane = GetBitmapPlane(uiID);
    if (rkPlane.GetID() == 0)
    {
        CGUITrace::LogAtLevel(GUI_TRACE_WARNING,
                              "CGfxWrap::Draw2Bitmap: You tried to draw to the dummy bitmap! RenderTarget NOT "
                              "changed.\n",
                              "", 0);
        return false;
    }
    // The screen's rectangles are saved only when leaving the screen, for DrawToScreen to restore.
    if (m_uiUsedRenderBitmapID == 0)
    {
        // Only the screen's rectangles are kept: switching from one plane
        // to another must not overwrite them with the first plane's.
        m_kRealInvalidatedRect = m_kInvalidatedRect;
        m_kRealClipRect = m_kClippingRect;
    }
    m_uiUsedRenderBitmapID = uiID;
    const bool bResult = rkPlane.DrawToBitmap();
    // The invalidated rectangle is set first, because SetCliprect intersects with it; the plane's
    // full area then becomes both rectangles.
    SetInvalidatedRect(0.0f, 0.0f, rkPlane.GetWidth(), rkPlane.GetHeight());
    SetCliprect(CGUIRect(0.0f, 0.0f, rkPlane.GetWidth(), rkPlane.GetHeight()));
    return bResult;
}

bool CGfxWrap::FinishDrawToBitmap()
{
    if (m_uiUsedRenderBitmapID == 0)
    {
        return false;
    }
    // Returns false while drawing to the screen; otherwise the active plane finishes.
    return GetBitmapPlane(m_uiUsedRenderBitmapID).FinishDrawToBitmap();
}

bool CGfxWrap::DrawToScreen()
{
    if (m_uiUsedRenderBitmapID == 0)
    {
        CGUITrace::LogAtLevel(GUI_TRACE_WARNING, "CGfxWrap::DrawToScreen: You are already drawing to the screen!\n",
                              "", 0);
        return false;
    }
    FinishDrawToBitmap();
    // The plane is fetched while its ID is still active, before the target resets to 0.
    CGUIBitmapPlane& rkPlane = GetBitmapPlane(m_uiUsedRenderBitmapID);
    // The saved screen rectangles return in the order SetCliprect needs: the invalidated one
    // first, then the clip.
    SetInvalidatedRect(m_kRealInvalidatedRect);
    m_uiUsedRenderBitmapID = 0;
    SetCliprect(m_kRealClipRect);
    return rkPlane.DrawToScreen();
}

Zov_TArray<unsigned char>* CGfxWrap::GetBitmapPlaneData(const unsigned int& uiID)
{
    CGUIBitmapPlane& rkPlane = GetBitmapPlane(uiID);
    // Negative sizes count as 0; a 64 x 32 plane at 4 bytes per pixel gives 8192 bytes.
    const float vW = rkPlane.GetWidth() > 0.0f ? rkPlane.GetWidth() : 0.0f;
    const float vH = rkPlane.GetHeight() > 0.0f ? rkPlane.GetHeight() : 0.0f;
    const unsigned int uiSize =
        static_cast<unsigned int>(vW) * static_cast<unsigned int>(vH) * rkPlane.GetBytesPerPixel();
    // The caller owns the returned array. For an ID without a plane the dummy is sized,
    // DrawToBitmap fails, and the array comes back without data being read.
    Zov_TArray<unsigned char>* pkData = new Zov_TArray<unsigned char>(uiSize);
    // Restores the previous target and rectangles when the method returns.
    CRenderTargetScope kTarget(*this);
    if (DrawToBitmap(uiID))
    {
        GetBitmapPlane(uiID).GetData(pkData);
    }
    return pkData;
}

// --- glyph data -------------------------------------------------------------------------------------

void CGfxWrap::ReleaseGlyphBuffer(CGUIImageData* pkData)
{
    std::vector<unsigned char*>::iterator it =
        std::find(m_apubGlyphBuffers.begin(), m_apubGlyphBuffers.end(), pkData->GetData());
    // Only a buffer this wrapper handed out is deleted and cleared; any other pointer is left in
    // the image data.
    if (pkData->GetData() != nullptr && it != m_apubGlyphBuffers.end())
    {
        delete[] *it;
        m_apubGlyphBuffers.erase(it);
        pkData->SetData(nullptr);
    }
}

void CGfxWrap::LoadGlyphData(CGUIImageData* pkData, const unsigned int& uiWidth, const unsigned int& uiHeight,
                             unsigned char* pubBitmap)
{
    if (pkData == nullptr)
    {
        return;
    }
    // Any earlier copy for this image data is freed before the new one is made.
    ReleaseGlyphBuffer(pkData);
    // Computed in 64 bits: 70000 x 70000 is about 4.9e9, above 0xFFFFFFFF, so it is rejected. A
    // null bitmap or a zero size also leaves the data null.
    const unsigned long long ullSize = static_cast<unsigned long long>(uiWidth) * uiHeight;
    if (pubBitmap == nullptr || ullSize == 0 || ullSize > 0xFFFFFFFFull)
    {
        pkData->SetData(nullptr);
        return;
    }
    // The nothrow form makes allocation failure leave the data null instead of throwing.
    unsigned char* pubCopy = new (std::nothrow) unsigned char[ullSize];
    if (pubCopy == nullptr)
    {
        pkData->SetData(nullptr);
        return;
    }
    std::memcpy(pubCopy, pubBitmap, static_cast<size_t>(ullSize));
    m_apubGlyphBuffers.push_back(pubCopy);
    // The wrapper frees the copy; the image data must not free it again.
    pkData->SetMemoryType(CGUIImageData::MT_MANAGED_EXTERNAL);
    pkData->SetData(pubCopy);
}

void CGfxWrap::UnloadGlyphData(CGUIImageData* pkData)
{
    if (pkData != nullptr)
    {
        // A null pointer is ignored; otherwise only a buffer this wrapper owns is freed.
        ReleaseGlyphBuffer(pkData);
    }
}

// --- working memory -----------------------------------------------------------------------------------

void* CGfxWrap::GetWorkingMemory(const unsigned int& uiSize)
{
    // Null when no working memory exists; otherwise the request goes to the WorkingMemory object.
    return m_pkWorkingMemory != nullptr ? m_pkWorkingMemory->Acquire(uiSize) : nullptr;
}

void CGfxWrap::ReleaseWorkingMemory()
{
    if (m_pkWorkingMemory != nullptr)
    {
        // Calls Release on the working memory, if there is one.
        m_pkWorkingMemory->Release();
    }
}
