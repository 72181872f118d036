#ifndef GUI_GRAPH_AXIS_H
#define GUI_GRAPH_AXIS_H

#include "GUIStreamingTypes.h"
#include "Zov_String.h"
#include "Zov_TArray.h"

class CGUIColorPropertyObserver;

/// What the graph and the plot share: the decimals of axis labels, the label
/// texts, grid walks that end however hostile the geometry, and the stream
/// part and setter of their numbered line colours.
class CGUIGraphAxis
{
public:
    /// Line colours a data display keeps and writes.
    static constexpr unsigned int MAX_LINE_COLORS = 10;
    /// Grid positions a drawing loop visits at most (no display is wider).
    static constexpr long long MAX_GRID_STEPS = 65536;

    /// The decimals that make labels uiSpacing pixels apart read as whole
    /// multiples of a power of ten at vScaling value units per pixel: 0 to
    /// 7; rbFloat is set when decimals are needed (it is never cleared).
    static void CalcDecimals(unsigned int uiSpacing, float vScaling, bool& rbFloat, unsigned char& rubDecimals);

    /// A label: the value with ubDecimals decimals (at most 6) when bFloat,
    /// else the decimal text of the value truncated towards zero.
    static Zov_String LabelText(float vValue, bool bFloat, unsigned char ubDecimals);

    /// vValue truncated towards zero as an int, held within the int range
    /// (0 for a value that is not a number).
    static int TruncToInt(float vValue);

    /// The offset truncated to whole pixels, modulo the spacing, with the
    /// sign of the offset (0 for an offset that is not finite).
    static float OffsetRemainder(float vOffset, unsigned int uiSpacing);

    /// floor((vLimit - vOrigin) / vStep) and ceil of the same: the index of
    /// the last grid position vOrigin + j * vStep (vStep > 0) not above
    /// vLimit, and of the first not below it; held within +-2^50.
    static long long GridFloor(double vOrigin, double vStep, double vLimit);
    static long long GridCeil(double vOrigin, double vStep, double vLimit);
    /// Limits the indices jFirst to rjLast to MAX_GRID_STEPS; false when
    /// there are none.
    static bool GridCap(long long jFirst, long long& rjLast);

    /// Writes "LineColors" (at most MAX_LINE_COLORS) and a "Color" for each
    /// slot from uiFirstSlot on.
    static void WriteLineColors(const CGUIColorPropertyObserver& rkColors, unsigned int uiFirstSlot,
                                unsigned int uiCount);
    /// Reads "LineColors" and its colours. A count below 0 or beyond the
    /// bytes left is refused (error, CGUIStreamingException); colours past
    /// the tenth are read and dropped with a warning. pcClass names the
    /// class in the trace.
    static Zov_TArray<ColorValue_t> ReadLineColors(const char* pcClass);
    /// Empties the line-colour slots and fills them from rkColors (each
    /// slot first opaque black, then the colour or property); an unknown
    /// property is refused before any slot changes.
    static void ApplyLineColors(CGUIColorPropertyObserver& rkColors, unsigned int uiFirstSlot,
                                const Zov_TArray<ColorValue_t>& rkLineColors);
    /// Sets line colour uiIndex (below MAX_LINE_COLORS; others are
    /// ignored): slots between the count and the index are created opaque
    /// black and the count grows to index + 1. False when ignored.
    static bool SetLineColor(CGUIColorPropertyObserver& rkColors, unsigned int uiFirstSlot,
                             unsigned int& ruiCount, unsigned int uiIndex, const ColorValue_t& kColor);
    /// Copies the first uiCount line colours (fixed or bound) of another
    /// control into the slots.
    static void CopyLineColors(CGUIColorPropertyObserver& rkColors, const CGUIColorPropertyObserver& rkFrom,
                               unsigned int uiFirstSlot, unsigned int uiCount);
    /// A fixed colour and a bound property as colour values.
    static ColorValue_t Fixed(unsigned int uiColor);
    static ColorValue_t Bound(GlobalProperty_t eProperty);
    /// Empties the slots of every line colour.
    static void RemoveLineColors(CGUIColorPropertyObserver& rkColors, unsigned int uiFirstSlot);

    /// Logs "<pcClass>::ReadFromStream: <kWhat>" as an error and throws a
    /// CGUIStreamingException.
    [[noreturn]] static void Refuse(const char* pcClass, const Zov_String& kWhat);
    /// Logs "<pcClass>::ReadFromStream: <kWhat>" as a warning (a value
    /// replaced by a safe default).
    static void Warn(const char* pcClass, const Zov_String& kWhat);
};

#endif // GUI_GRAPH_AXIS_H
