/*
 * Static helpers shared by the graph and the plot: label decimals and texts, grid index arithmetic
 * clamped so drawing loops stay bounded, and the numbered line-colour slots from a first slot on.
 * Streaming runs ReadLineColors, which checks the count against the bytes left and keeps at most
 * ten colours, then ApplyLineColors, which checks every bound property before emptying and
 * refilling the slots. SetLineColor and CopyLineColors keep slots contiguous from the first slot,
 * filling gaps with opaque black.
 */
#include "GUIGraphAxis.h"

#include <cmath>

#include "GUIColorPropertyObserver.h"
#include "GUIComponentManager.h"
#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIStreamingException.h"
#include "GUITrace.h"
#include "Zov_File.h"

namespace
{
/// A colour takes at least two 32-bit values in a binary stream (type and
/// colour or property) and more in an XML one.
const unsigned int cuiMinColorBytes = 8;
/// Grid indices stay far inside long long and exact in a double.
const double cdMaxGridIndex = 1125899906842624.0; // 2^50

// NaN becomes 0 and anything beyond ±2^50 is clamped, so the cast to long long is always defined,
// even when a tiny step makes the quotient huge or infinite.
long long ClampIndex(double dIndex)
{
    if (std::isnan(dIndex)) return 0;
    if (dIndex > cdMaxGridIndex) return static_cast<long long>(cdMaxGridIndex);
    if (dIndex < -cdMaxGridIndex) return -static_cast<long long>(cdMaxGridIndex);
    return static_cast<long long>(dIndex);
}
} // namespace

// Multiplies the label step by 10 until it is a whole number of at least 1. Example: spacing 20 at
// 0.0625 gives 1.25, 12.5, then 125, so 2 decimals. If no whole step appears, the loop stops with
// 7.
void CGUIGraphAxis::CalcDecimals(unsigned int uiSpacing, float vScaling, bool& rbFloat, unsigned char& rubDecimals)
{
    rubDecimals = 0;
    float vFactor = 1.0f;
    while (rubDecimals <= 6)
    {
        // In float, as the labels are computed: 20 x 0.05 is exactly 1 there.
        const float vStep = vFactor * static_cast<float>(uiSpacing) * vScaling;
        if (vStep >= 1.0f && vStep == std::floor(vStep))
        {
            break;
        }
        // Only ever set here, so a caller that recomputes must clear it first.
        rbFloat = true;
        ++rubDecimals;
        vFactor *= 10.0f;
    }
}

Zov_String CGUIGraphAxis::LabelText(float vValue, bool bFloat, unsigned char ubDecimals)
{
    if (bFloat)
    {
        return Zov_String(vValue, ubDecimals);
    }
    return Zov_String(TruncToInt(vValue));
}

int CGUIGraphAxis::TruncToInt(float vValue)
{
    if (std::isnan(vValue)) return 0;
    // 2147483647.0f rounds to 2^31, so this catches every float the int cast could not hold, since
    // casting an out-of-range float is undefined.
    if (vValue >= 2147483647.0f) return 2147483647;
    if (vValue <= -2147483648.0f) return -2147483647 - 1;
    return static_cast<int>(vValue);
}

float CGUIGraphAxis::OffsetRemainder(float vOffset, unsigned int uiSpacing)
{
    if (!std::isfinite(vOffset) || uiSpacing == 0) return 0.0f;
    // Truncating before fmod keeps the sign. Example: offset -47.8, spacing 20 gives -47, then -7.
    return static_cast<float>(std::fmod(std::trunc(static_cast<double>(vOffset)), static_cast<double>(uiSpacing)));
}

long long CGUIGraphAxis::GridFloor(double vOrigin, double vStep, double vLimit)
{
    // Expects vStep above 0; an infinite or NaN quotient is clamped by ClampIndex rather than
    // overflowing the cast.
    return ClampIndex(std::floor((vLimit - vOrigin) / vStep));
}

long long CGUIGraphAxis::GridCeil(double vOrigin, double vStep, double vLimit)
{
    return ClampIndex(std::ceil((vLimit - vOrigin) / vStep));
}

bool CGUIGraphAxis::GridCap(long long jFirst, long long& rjLast)
{
    if (rjLast < jFirst) return false;
    // Example: indices 0 to 100000 are cut to 0 to 65535.
    if (rjLast - jFirst >= MAX_GRID_STEPS) rjLast = jFirst + MAX_GRID_STEPS - 1;
    return true;
}

void CGUIGraphAxis::WriteLineColors(const CGUIColorPropertyObserver& rkColors, unsigned int uiFirstSlot,
                                    unsigned int uiCount)
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    // A larger count is written as 10, matching what ReadLineColors keeps.
    const unsigned int uiWritten = uiCount < MAX_LINE_COLORS ? uiCount : MAX_LINE_COLORS;
    rkWriter.WriteInt(static_cast<int>(uiWritten), "LineColors");
    for (unsigned int i = 0; i < uiWritten; ++i)
    {
        rkWriter.WriteColor(rkColors.GetColorProperty(uiFirstSlot + i), "Color");
    }
}

Zov_TArray<ColorValue_t> CGUIGraphAxis::ReadLineColors(const char* pcClass)
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    const int iCount = rkReader.ReadInt("LineColors");
    Zov_File* pkFile = rkReader.GetStreamingFile();
    // Without a file the remaining bytes count as 0, so any positive count is refused.
    const unsigned long long ullRemaining = pkFile != nullptr ? pkFile->GetRemainingBytes() : 0u;
    // Each colour takes at least 8 bytes, so a larger count cannot be in the stream; this stops a
    // huge allocation from a corrupt count.
    if (iCount < 0 || static_cast<unsigned long long>(iCount) > ullRemaining / cuiMinColorBytes)
    {
        Refuse(pcClass, Zov_String("Invalid number of line colors ") + Zov_String(iCount) + ".\n");
    }
    const unsigned int uiCount = static_cast<unsigned int>(iCount);
    Zov_TArray<ColorValue_t> kColors(uiCount < MAX_LINE_COLORS ? uiCount : MAX_LINE_COLORS);
    // Every colour is read, even past the tenth, so the stream stays positioned on the next field.
    for (unsigned int i = 0; i < uiCount; ++i)
    {
        const ColorValue_t kColor = rkReader.ReadColor("Color");
        if (i < MAX_LINE_COLORS)
        {
            kColors[i] = kColor;
        }
    }
    if (uiCount > MAX_LINE_COLORS)
    {
        GUILOG(GUI_TRACE_WARNING, Zov_String(pcClass) + "::ReadFromStream: " + Zov_String(uiCount) +
                                      " line colors read, only the first 10 are kept.\n");
    }
    return kColors;
}

void CGUIGraphAxis::ApplyLineColors(CGUIColorPropertyObserver& rkColors, unsigned int uiFirstSlot,
                                    const Zov_TArray<ColorValue_t>& rkLineColors)
{
    // An unknown property is refused (logged and thrown by the properties)
    // before any slot changes.
    for (unsigned int i = 0; i < rkLineColors.GetQuantity(); ++i)
    {
        if (rkLineColors[i].eType == CT_PROPERTY)
        {
            // Looked up only for its refusal of an unknown property; the result is discarded.
            CGUIComponentManager::GetInstance().GetProperties().GetGlobalColorProperty(rkLineColors[i].iProperty);
        }
    }
    // All ten slots are removed, not just the old count, so no stale slot survives.
    RemoveLineColors(rkColors, uiFirstSlot);
    for (unsigned int i = 0; i < rkLineColors.GetQuantity(); ++i)
    {
        // Each slot is created before it is set.
        rkColors.AddColorProperty(uiFirstSlot + i, false, 0xFF000000u, DUMMY_PROPERTY);
        rkColors.SetColorProperty(uiFirstSlot + i, rkLineColors[i]);
    }
}

bool CGUIGraphAxis::SetLineColor(CGUIColorPropertyObserver& rkColors, unsigned int uiFirstSlot,
                                 unsigned int& ruiCount, unsigned int uiIndex, const ColorValue_t& kColor)
{
    if (uiIndex >= MAX_LINE_COLORS)
    {
        return false;
    }
    // Example: count 2, index 5 creates slots 2 to 4 black, then slot 5, and the count becomes 6.
    for (unsigned int i = ruiCount; i < uiIndex; ++i)
    {
        rkColors.AddColorProperty(uiFirstSlot + i, false, 0xFF000000u, DUMMY_PROPERTY);
    }
    // An index below the count already has a slot and is only set.
    if (uiIndex >= ruiCount)
    {
        rkColors.AddColorProperty(uiFirstSlot + uiIndex, false, 0xFF000000u, DUMMY_PROPERTY);
        ruiCount = uiIndex + 1;
    }
    rkColors.SetColorProperty(uiFirstSlot + uiIndex, kColor);
    return true;
}

void CGUIGraphAxis::CopyLineColors(CGUIColorPropertyObserver& rkColors, const CGUIColorPropertyObserver& rkFrom,
                                   unsigned int uiFirstSlot, unsigned int uiCount)
{
    Zov_TArray<ColorValue_t> kLineColors(uiCount < MAX_LINE_COLORS ? uiCount : MAX_LINE_COLORS);
    for (unsigned int i = 0; i < kLineColors.GetQuantity(); ++i)
    {
        kLineColors[i] = rkFrom.GetColorProperty(uiFirstSlot + i);
    }
    ApplyLineColors(rkColors, uiFirstSlot, kLineColors);
}

ColorValue_t CGUIGraphAxis::Fixed(unsigned int uiColor)
{
    ColorValue_t kColor;
    kColor.eType = CT_COLOR;
    kColor.uiColor = uiColor;
    return kColor;
}

ColorValue_t CGUIGraphAxis::Bound(GlobalProperty_t eProperty)
{
    ColorValue_t kColor;
    kColor.eType = CT_PROPERTY;
    kColor.iProperty = eProperty;
    return kColor;
}

void CGUIGraphAxis::RemoveLineColors(CGUIColorPropertyObserver& rkColors, unsigned int uiFirstSlot)
{
    // Removing slots that were never added is left to the observer.
    for (unsigned int i = 0; i < MAX_LINE_COLORS; ++i)
    {
        rkColors.RemoveColorProperty(uiFirstSlot + i);
    }
}

void CGUIGraphAxis::Refuse(const char* pcClass, const Zov_String& kWhat)
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // The exception carries the reader's current line.
    GUILOG_THROW_EXCEPTION(CGUIStreamingException(Zov_String(), rkReader.GetCurLine(), Zov_String(), Zov_String()),
                           Zov_String(pcClass) + "::ReadFromStream: " + kWhat);
}

void CGUIGraphAxis::Warn(const char* pcClass, const Zov_String& kWhat)
{
    GUILOG(GUI_TRACE_WARNING, Zov_String(pcClass) + "::ReadFromStream: " + kWhat);
}
