// Value types: rectangles (half-open), points, ranges and the variant value,
// including their stream forms through the XML writer and reader and through
// the binary reader (bytes built here from the binary layout).
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "GUIComponentManager.h"
#include "GUIObserver.h"
#include "GUIPoint.h"
#include "GUIRange.h"
#include "GUIRect.h"
#include "GUIStreamReaderBinary.h"
#include "GUIStreamReaderXML.h"
#include "GUIStreamWriterXML.h"
#include "GUIStreamingException.h"
#include "GUITrace.h"
#include "GUIValue.h"
#include "Zov_MemoryFile.h"

#include "BinaryStreamBuilder.h"
#include "TraceCapture.h"

namespace
{

using TestSupport::CBinaryBytes;
using TestSupport::CTraceCapture;
using TestSupport::ToStd;

/// Runs fnWrite with an XML writer on a memory file and returns the text.
std::string ValuesWriteXML(const std::function<void()>& fnWrite)
{
    // The 16384-byte buffer only needs to hold the longest text written here.
    std::vector<unsigned char> aubBuffer(16384);
    Zov_MemoryFile kFile(aubBuffer.data(), static_cast<Zov_UInt>(aubBuffer.size()), FS_READACCESS | FS_WRITEACCESS);
    CGUIStreamWriterXML kWriter;
    kWriter.SetStreamingFile(&kFile);
    fnWrite();
    // The text ends at the file's position after writing, so the buffer's unused bytes are left
    // out.
    return std::string(reinterpret_cast<const char*>(aubBuffer.data()), kFile.GetPosition());
}

/// Runs fnRead with a reader of the given kind bound to an exactly sized
/// heap copy of the bytes, so that any read past the end is caught.
void ReadWith(CGUIStreamReader& rkReader, const std::vector<unsigned char>& aubBytes,
              const std::function<void()>& fnRead)
{
    std::vector<unsigned char> aubExact(aubBytes);
    // An empty input passes a null buffer with size zero instead of the address of an empty
    // vector.
    Zov_MemoryFile kFile(aubExact.empty() ? nullptr : aubExact.data(), static_cast<Zov_UInt>(aubExact.size()),
                         FS_READACCESS);
    rkReader.SetStreamingFile(&kFile);
    // The reader is unbound on both the normal and the throwing path. Either way it never keeps a
    // pointer to kFile, which ends with this function.
    try
    {
        fnRead();
    }
    catch (...)
    {
        rkReader.ResetStreamingFile();
        // The exception is rethrown unchanged so that EXPECT_THROW in the callers can see its
        // type.
        throw;
    }
    rkReader.ResetStreamingFile();
}

void ValuesReadXML(const std::string& kText, const std::function<void()>& fnRead)
{
    CGUIStreamReaderXML kReader;
    ReadWith(kReader, std::vector<unsigned char>(kText.begin(), kText.end()), fnRead);
}

void ReadBinary(const CBinaryBytes& rkBytes, const std::function<void()>& fnRead)
{
    CGUIStreamReaderBinary kReader;
    // The ASSERT inside the lambda returns only from the lambda. When the header does not read as
    // 1, fnRead is skipped and the failure is recorded.
    ReadWith(kReader, rkBytes.m_aubBytes, [&]() {
        ASSERT_EQ(kReader.ReadStreamingFileHeader(), 1);
        fnRead();
    });
}

// A quiet NaN tests comparisons that must fail and conversions that must not turn it into a
// number.
const float cvNaN = std::numeric_limits<float>::quiet_NaN();

} // namespace

// --- rectangle and point ---------------------------------------------------

TEST(GUIRect, ValidOnlyWhenItEnclosesAnArea)
{
    // By these cases a rectangle is valid only when x2 > x1 and y2 > y1. A NaN corner makes it
    // invalid, while negative coordinates are fine.
    const struct
    {
        float x1, y1, x2, y2;
        bool bValid;
    } akCases[] = {
        {0, 0, 10, 10, true},  {0, 0, 0, 10, false},     {0, 0, 10, 0, false},
        {5, 0, 1, 10, false},  {cvNaN, 0, 10, 10, false}, {0, 0, 10, cvNaN, false},
        {-3, -3, -2, -2, true},
    };
    for (const auto& rkCase : akCases)
    {
        const CGUIRect kRect(rkCase.x1, rkCase.y1, rkCase.x2, rkCase.y2);
        EXPECT_EQ(kRect.IsComprehensive(), rkCase.bValid) << rkCase.x1 << "," << rkCase.y1 << "," << rkCase.x2 << ","
                                                         << rkCase.y2;
    }
    EXPECT_FALSE(CGUIRect().IsComprehensive());
    // A point with a width and a height gives the far corner (2 + 4, 3 + 5) = (6, 8).
    EXPECT_EQ(CGUIRect(CGUIPoint(2, 3), 4, 5), CGUIRect(2, 3, 6, 8));
    EXPECT_EQ(CGUIRect(CGUIPoint(2, 3), CGUIPoint(6, 8)), CGUIRect(2, 3, 6, 8));
    // A zero width yields an invalid rectangle even when built from a point and a size.
    EXPECT_FALSE(CGUIRect(CGUIPoint(2, 3), 0, 5).IsComprehensive());
}

TEST(GUIRect, InsideIsHalfOpen)
{
    const CGUIRect kRect(0, 0, 10, 10);
    EXPECT_TRUE(kRect.IsInside(0, 0));
    // Only the right and bottom edges are excluded, so 9.99 is inside and 10 is not.
    EXPECT_TRUE(kRect.IsInside(9.99f, 9.99f));
    EXPECT_FALSE(kRect.IsInside(10, 5));
    EXPECT_FALSE(kRect.IsInside(5, 10));
    EXPECT_FALSE(kRect.IsInside(-0.01f, 5));
    EXPECT_FALSE(kRect.IsInside(cvNaN, 5));
    // A rectangle with no width contains no point, not even its own corner.
    EXPECT_FALSE(CGUIRect(0, 0, 0, 10).IsInside(0, 0));
}

TEST(GUIRect, OverlapNeedsACommonArea)
{
    const CGUIRect kRect(0, 0, 10, 10);
    EXPECT_TRUE(kRect.Overlaps(CGUIRect(5, 5, 20, 20)));
    EXPECT_TRUE(kRect.Overlaps(CGUIRect(2, 2, 3, 3)));
    // Rectangles that only share an edge have no common area, so they do not overlap.
    EXPECT_FALSE(kRect.Overlaps(CGUIRect(10, 0, 20, 10)));  // touches on the right
    EXPECT_FALSE(kRect.Overlaps(CGUIRect(0, -5, 10, 0)));   // touches on the top
    // An invalid rectangle overlaps nothing, whichever side of the call it is on.
    EXPECT_FALSE(kRect.Overlaps(CGUIRect(5, 5, 5, 20)));    // invalid other
    EXPECT_FALSE(CGUIRect(5, 5, 5, 20).Overlaps(kRect));
}

TEST(GUIRect, UnionAndIntersection)
{
    // A default rectangle is invalid, and a union with it takes over the other rectangle as it is.
    CGUIRect kUnion;
    kUnion.Union(CGUIRect(1, 2, 3, 4));
    EXPECT_EQ(kUnion, CGUIRect(1, 2, 3, 4));
    kUnion.Union(CGUIRect(7, 7, 7, 9));  // invalid: no change
    EXPECT_EQ(kUnion, CGUIRect(1, 2, 3, 4));
    // The union takes the smallest x1 and y1 and the largest x2 and y2: (-1, 2) to (3, 10).
    kUnion.Union(CGUIRect(-1, 3, 2, 10));
    EXPECT_EQ(kUnion, CGUIRect(-1, 2, 3, 10));

    CGUIRect kCut(0, 0, 10, 10);
    // The intersection takes the larger x1 and y1 and the smaller x2 and y2: (5, 0) to (10, 8).
    kCut.InterSect(CGUIRect(5, -5, 20, 8));
    EXPECT_EQ(kCut, CGUIRect(5, 0, 10, 8));

    CGUIRect kCorner(0, 0, 10, 10);
    // Touching at a single corner gives x1 = x2 = 10. The rectangle is flagged invalid but keeps
    // those corners.
    kCorner.InterSect(CGUIRect(10, 10, 20, 20));
    EXPECT_FALSE(kCorner.IsComprehensive());
    EXPECT_EQ(kCorner.GetX1(), 10);  // the computed corners stay
    EXPECT_EQ(kCorner.GetX2(), 10);

    CGUIRect kAgainstInvalid(0, 0, 10, 10);
    // Against an invalid rectangle the result is invalid, and its own corners stay, as x2 = 10
    // shows.
    kAgainstInvalid.InterSect(CGUIRect(1, 1, 1, 5));
    EXPECT_FALSE(kAgainstInvalid.IsComprehensive());
    EXPECT_EQ(kAgainstInvalid.GetX2(), 10);

    CGUIRect kInvalid(4, 4, 2, 2);
    // An invalid rectangle is left untouched by an intersection.
    kInvalid.InterSect(CGUIRect(0, 0, 10, 10));
    EXPECT_EQ(kInvalid.GetX1(), 4);
    EXPECT_FALSE(kInvalid.IsComprehensive());
}

TEST(GUIRect, MovesKeepTheFlagAndNormaliseRepairsOnlyValidRectangles)
{
    CGUIRect kRect(1, 2, 4, 6);
    // Move adds the offset to both corners. MoveTo then places the first corner at the origin and
    // keeps the size 3 x 4.
    kRect.Move(CGUIPoint(10, 20));
    EXPECT_EQ(kRect, CGUIRect(11, 22, 14, 26));
    kRect.MoveTo(0, 0);
    EXPECT_EQ(kRect, CGUIRect(0, 0, 3, 4));

    CGUIRect kEmpty(5, 5, 5, 9);
    kEmpty.Move(1, 1);
    EXPECT_FALSE(kEmpty.IsComprehensive());

    // A flagged-valid rectangle whose corners fell out of order (the move
    // makes the corners equal in float) is reordered and flagged anew.
    CGUIRect kCollapsed(0, 0, 1, 1);
    // At 1e9 adjacent floats are 64 apart, so 1e9 + 0 and 1e9 + 1 both round to 1e9. The corners
    // become equal while the valid flag set at construction remains.
    kCollapsed.Move(1e9f, 0);
    ASSERT_TRUE(kCollapsed.IsComprehensive());
    kCollapsed.Normalise();
    EXPECT_FALSE(kCollapsed.IsComprehensive());

    CGUIRect kFlaggedInvalid(8, 8, 2, 2);
    // Normalise leaves a rectangle already flagged invalid as it is, so its out-of-order corners
    // stay.
    kFlaggedInvalid.Normalise();
    EXPECT_EQ(kFlaggedInvalid.GetX1(), 8);

    CGUIRect kGrow(10, 10, 20, 20);
    // Expand moves both edges on the chosen axis: 10 - 2 = 8 and 20 + 2 = 22. A negative amount
    // shrinks the rectangle, and -5 vertically makes both y edges 15.
    kGrow.Expand(2, CGUIRect::EXPAND_HORIZONTAL);
    EXPECT_EQ(kGrow, CGUIRect(8, 10, 22, 20));
    kGrow.Expand(-5, CGUIRect::EXPAND_VERTICAL);
    EXPECT_FALSE(kGrow.IsComprehensive());
    kGrow.Assign(0, 0, 10, 10);
    // After Assign gives a valid rectangle, a zero width makes it invalid again.
    kGrow.SetWidth(0);
    EXPECT_FALSE(kGrow.IsComprehensive());
}

TEST(GUIPoint, UnaryMinusNegatesThePointItself)
{
    CGUIPoint kPoint(3, -4);
    // Unary minus changes the point itself and returns a reference to it, not a new point.
    CGUIPoint& rkResult = -kPoint;
    EXPECT_EQ(&rkResult, &kPoint);
    EXPECT_EQ(kPoint, CGUIPoint(-3, 4));
    // A default point is the origin.
    EXPECT_EQ(CGUIPoint(), CGUIPoint(0, 0));
}

TEST(GUIRect, StreamsThroughXMLAndBinary)
{
    // The constructor takes corners, while the stream carries position and size. The binary bytes
    // below hold width 640 - (-12.5) = 652.5 and height 480.25 - 3 = 477.25.
    const CGUIRect kRect(-12.5f, 3, 640, 480.25f);
    const std::string kXML = ValuesWriteXML([&]() { kRect.WriteToStream(); });
    // The XML starts with the class version, then the X element.
    EXPECT_EQ(kXML.find("<ClassVersion>1</ClassVersion>\n<X>"), 0u);
    EXPECT_NE(kXML.find("<Width>"), std::string::npos);
    CGUIRect kRead;
    ValuesReadXML(kXML, [&]() { kRead.ReadFromStream(); });
    EXPECT_EQ(kRead, kRect);

    CGUIRect kBinary;
    // The words after the header are the class version, then X, Y, width and height.
    CBinaryBytes kBytes(true, 2);
    kBytes.U32(1).F32(-12.5f).F32(3).F32(652.5f).F32(477.25f);
    ReadBinary(kBytes, [&]() { kBinary.ReadFromStream(); });
    EXPECT_EQ(kBinary, kRect);
}

TEST(GUIRect, RefusedAndTruncatedStreamsLeaveTheRectangle)
{
    CTraceCapture kTrace;
    CGUIRect kRect(1, 1, 2, 2);
    // A newer version (2) and a negative one (-1) are both refused. Only the message for 2 is
    // checked below.
    for (const char* pcVersion : {"2", "-1"})
    {
        const std::string kXML = std::string("<ClassVersion>") + pcVersion +
                                 "</ClassVersion>\n<X>0</X>\n<Y>0</Y>\n<Width>5</Width>\n<Height>5</Height>\n";
        EXPECT_THROW(ValuesReadXML(kXML, [&]() { kRect.ReadFromStream(); }), CGUIStreamingException);
    }
    EXPECT_TRUE(kTrace.Contains("CGUIRect::ReadFromStream: Incompatible class version! Current version is 1, read "
                                "version is 2.\n"));

    CBinaryBytes kBytes(false, 0);
    // Four words where five are needed. The rectangle must still be (1, 1, 2, 2) afterwards, so it
    // is not changed until the whole record has been read.
    kBytes.U32(0).F32(5).F32(5).F32(5);  // Height missing
    EXPECT_THROW(ReadBinary(kBytes, [&]() { kRect.ReadFromStream(); }), CGUIStreamingException);
    EXPECT_EQ(kRect, CGUIRect(1, 1, 2, 2));
}

// --- range -----------------------------------------------------------------

TEST(GUIRange, ValueSnapsToTheGridAndTheLevelIsAFraction)
{
    // A default range is used here with new bounds. A value of 37 on a grid of 10 goes down to 30,
    // and the level is 30 / 100.
    CGUIRange kRange;
    kRange.SetRange(0, 100);
    kRange.SetStepSize(10);
    kRange.SetValue(37);
    EXPECT_EQ(kRange.GetValue(), 30);
    EXPECT_FLOAT_EQ(kRange.GetLevel(), 0.3f);
    // Values beyond either bound are clamped: 150 gives 100, and -5 gives 0.
    kRange.SetValue(150);
    EXPECT_EQ(kRange.GetValue(), 100);
    EXPECT_FLOAT_EQ(kRange.GetLevel(), 1.0f);
    kRange.SetValue(-5);
    EXPECT_EQ(kRange.GetValue(), 0);

    kRange.SetValue(90);
    // Increase reports whether the value moved. From 100 it stays and returns false, and the same
    // holds for Decrease at 0.
    EXPECT_TRUE(kRange.Increase());
    EXPECT_EQ(kRange.GetValue(), 100);
    EXPECT_FALSE(kRange.Increase());
    EXPECT_EQ(kRange.GetValue(), 100);
    kRange.SetValue(0);
    EXPECT_FALSE(kRange.Decrease());

    CGUIRange kOdd;
    // In 0 to 95 with steps of 10, the maximum 95 is off the grid and goes down to 90 unless the
    // flag allows it.
    kOdd.SetRange(0, 95);
    kOdd.SetStepSize(10);
    kOdd.SetValue(95);
    EXPECT_EQ(kOdd.GetValue(), 90);
    kOdd.SetMaximumLevelIsAlwaysValid(true);
    kOdd.SetValue(95);
    EXPECT_EQ(kOdd.GetValue(), 95);

    CGUIRange kNegative;
    kNegative.SetRange(-25, 25);
    kNegative.SetStepSize(10);
    kNegative.SetValue(-1);  // rounds towards the minimum's grid: -25 + 20
    EXPECT_EQ(kNegative.GetValue(), -5);

    // A range of one value has a span of zero, and its level is reported as 0.
    CGUIRange kEmpty;
    kEmpty.SetRange(7, 7);
    EXPECT_EQ(kEmpty.GetValue(), 7);
    EXPECT_EQ(kEmpty.GetLevel(), 0.0f);
}

TEST(GUIRange, BoundsBaseAndPercentages)
{
    CGUIRange kRange;
    // Bounds given the wrong way round are swapped.
    kRange.SetRange(100, 0);
    EXPECT_EQ(kRange.GetMinValue(), 0);
    EXPECT_EQ(kRange.GetMaxValue(), 100);

    kRange.SetStepSize(1);
    // With the base at the maximum, 30 percent counts down from 100, so 70. A percentage of 250 is
    // limited to 100 and gives 0.
    kRange.SetBase(CGUIRange::BASE_AT_MAXIMUM);
    kRange.SetLevelPercentage(30);
    EXPECT_EQ(kRange.GetValue(), 70);
    kRange.SetLevelPercentage(250);  // limited to 100
    EXPECT_EQ(kRange.GetValue(), 0);

    CGUIRange kMirror;
    // Changing the base mirrors the value already set: 0 + 100 - 30 = 70. Switching back gives 30
    // again.
    kMirror.SetValue(30);
    kMirror.SetBase(CGUIRange::BASE_AT_MAXIMUM);
    EXPECT_EQ(kMirror.GetValue(), 70);
    EXPECT_FLOAT_EQ(kMirror.GetLevel(), 0.3f);
    kMirror.SetBase(CGUIRange::BASE_AT_MINIMUM);
    EXPECT_EQ(kMirror.GetValue(), 30);

    CGUIRange kLevel;
    // 0.456 of 100 is 45.6, kept as 45. NaN gives the minimum, and 7 is held at the maximum.
    kLevel.SetLevel(0.456f);
    EXPECT_EQ(kLevel.GetValue(), 45);
    kLevel.SetLevel(cvNaN);
    EXPECT_EQ(kLevel.GetValue(), 0);
    kLevel.SetLevel(7.0f);
    EXPECT_EQ(kLevel.GetValue(), 100);

    // Step sizes given as a share of the span 100: 25 percent is 25, and 0.1 is 10.
    kLevel.SetStepSizeLevelPercentage(25);
    EXPECT_EQ(kLevel.GetStepSize(), 25u);
    kLevel.SetStepSizeLevel(0.1f);
    EXPECT_EQ(kLevel.GetStepSize(), 10u);

    // The value is clamped into new bounds without rounding to the grid.
    CGUIRange kShrink;
    kShrink.SetStepSize(10);
    kShrink.SetValue(80);
    kShrink.SetRange(0, 55);
    EXPECT_EQ(kShrink.GetValue(), 55);
    EXPECT_FLOAT_EQ(kShrink.GetLevel(), 1.0f);
}

// The span from INT_MIN to INT_MAX is 2^32 - 1, beyond int. These checks show that levels, bases
// and steps still reach the exact ends.
TEST(GUIRange, FullIntegerRangeNeverOverflows)
{
    CGUIRange kRange;
    kRange.SetRange(INT_MIN, INT_MAX);
    kRange.SetLevelPercentage(100);
    EXPECT_EQ(kRange.GetValue(), INT_MAX);
    EXPECT_FLOAT_EQ(kRange.GetLevel(), 1.0f);
    kRange.SetLevelPercentage(0);
    EXPECT_EQ(kRange.GetValue(), INT_MIN);
    // The base at the maximum swaps the ends: level 0 now gives INT_MAX, and 100 percent gives
    // INT_MIN.
    kRange.SetBase(CGUIRange::BASE_AT_MAXIMUM);
    EXPECT_EQ(kRange.GetValue(), INT_MAX);
    kRange.SetLevelPercentage(100);
    EXPECT_EQ(kRange.GetValue(), INT_MIN);

    kRange.SetStepSizeLevelPercentage(100);
    // One step of the whole span (0xFFFFFFFF) goes from INT_MIN to INT_MAX in one Increase, and
    // back in one Decrease.
    EXPECT_EQ(kRange.GetStepSize(), 0xFFFFFFFFu);
    EXPECT_TRUE(kRange.Increase());
    EXPECT_EQ(kRange.GetValue(), INT_MAX);
    EXPECT_FALSE(kRange.Increase());
    EXPECT_TRUE(kRange.Decrease());
    EXPECT_EQ(kRange.GetValue(), INT_MIN);

    kRange.SetStepSize(0x80000001u);  // above INT_MAX: one step, then the minimum
    kRange.SetValue(INT_MAX - 1);
    // The grid starts at INT_MIN. INT_MIN + 2147483649 = 1, and the next point would pass INT_MAX,
    // so INT_MAX - 1 goes down to 1.
    EXPECT_EQ(kRange.GetValue(), 1);  // INT_MIN + one step
}

TEST(GUIRange, ClipToBoundsClampsWithoutRoundingOrStoring)
{
    struct Case_t
    {
        int iMin, iMax, iIn, iOut;
    };
    // Each case gives bounds, an input and the clamped output, including inputs at the far ends of
    // int against small bounds.
    const Case_t akCases[] = {
        {0, 100, -1, 0},     {0, 100, 0, 0},      {0, 100, 37, 37},
        {0, 100, 100, 100},  {0, 100, 101, 100},  {-25, 25, -26, -25},
        {-25, 25, 26, 25},   {7, 7, 3, 7},        {7, 7, 9, 7},
        {-5, -1, INT_MAX, -1}, {1, 5, INT_MIN, 1},
        {INT_MIN, INT_MAX, INT_MIN, INT_MIN}, {INT_MIN, INT_MAX, INT_MAX, INT_MAX},
    };
    for (const Case_t& rkCase : akCases)
    {
        CGUIRange kRange;
        kRange.SetRange(rkCase.iMin, rkCase.iMax);
        kRange.SetStepSize(10); // the grid plays no part
        const int iStored = kRange.GetValue();
        int iValue = rkCase.iIn;
        // ClipToBounds changes only its argument. The stored value is compared before and after to
        // show it is not touched.
        kRange.ClipToBounds(iValue);
        EXPECT_EQ(rkCase.iOut, iValue) << rkCase.iMin << " ... " << rkCase.iMax << ": " << rkCase.iIn;
        EXPECT_EQ(iStored, kRange.GetValue());
    }
}

TEST(GUIRange, StreamsThroughXMLAndBinary)
{
    CGUIRange kRange;
    kRange.SetRange(-20, 80);
    kRange.SetStepSize(5);
    // The value 42 goes down to 40 on the grid starting at -20. The base at the maximum then
    // mirrors it to -20 + 80 - 40 = 20, the value that is written.
    kRange.SetValue(42);
    kRange.SetBase(CGUIRange::BASE_AT_MAXIMUM);
    kRange.SetMaximumLevelIsAlwaysValid(true);

    const std::string kXML = ValuesWriteXML([&]() { kRange.WriteToStream(true); });
    EXPECT_EQ(kXML, "<ClassVersion>1</ClassVersion>\n<Base>1</Base>\n"
                    "<ExtremeLevelsAreAlwaysValid>true</ExtremeLevelsAreAlwaysValid>\n"
                    "<MinValue>-20</MinValue>\n<MaxValue>80</MaxValue>\n<StepSize>5</StepSize>\n<Value>20</Value>\n");

    CGUIRange kRead;
    ValuesReadXML(kXML, [&]() { kRead.ReadFromStream(); });
    EXPECT_EQ(kRead.GetBase(), CGUIRange::BASE_AT_MAXIMUM);
    EXPECT_TRUE(kRead.GetMaximumLevelIsAlwaysValid());
    EXPECT_EQ(kRead.GetMinValue(), -20);
    EXPECT_EQ(kRead.GetMaxValue(), 80);
    EXPECT_EQ(kRead.GetStepSize(), 5u);
    EXPECT_EQ(kRead.GetValue(), 20);
    // 0.4 is (20 - (-20)) / 100.
    EXPECT_FLOAT_EQ(kRead.GetLevel(), 0.4f);  // the level of the value read

    // Base 0x101: only the low byte counts.
    CGUIRange kBinary;
    CBinaryBytes kBytes(false, 3);
    kBytes.U32(1).U32(0x101).U32(0).U32(static_cast<uint32_t>(-20)).U32(80).U32(5).U32(20);
    ReadBinary(kBytes, [&]() { kBinary.ReadFromStream(); });
    EXPECT_EQ(kBinary.GetBase(), CGUIRange::BASE_AT_MAXIMUM);
    EXPECT_FALSE(kBinary.GetMaximumLevelIsAlwaysValid());
    EXPECT_EQ(kBinary.GetValue(), 20);
    EXPECT_FLOAT_EQ(kBinary.GetLevel(), 0.4f);

    // Mirroring for the base already gives the value read: the level must
    // still be that of the value.
    CGUIRange kMirrored;
    // Base at the maximum in 0 to 100 with the value 100. The level must be (100 - 0) / 100 = 1.0.
    CBinaryBytes kMirrorBytes(true, 0);
    kMirrorBytes.U32(1).U32(1).U32(0).U32(0).U32(100).U32(1).U32(100);
    ReadBinary(kMirrorBytes, [&]() { kMirrored.ReadFromStream(); });
    EXPECT_EQ(kMirrored.GetValue(), 100);
    EXPECT_FLOAT_EQ(kMirrored.GetLevel(), 1.0f);
}

TEST(GUIRange, UnknownBaseOrTruncatedStreamChangesNothing)
{
    CTraceCapture kTrace;
    CGUIRange kRange;
    kRange.SetValue(33);
    // Three refused streams in turn: an unknown base, a missing value and a newer class version.
    CBinaryBytes kBadBase(true, 2);
    kBadBase.U32(1).U32(2).U32(1).U32(0).U32(10).U32(1).U32(5);
    EXPECT_THROW(ReadBinary(kBadBase, [&]() { kRange.ReadFromStream(); }), CGUIStreamingException);
    EXPECT_TRUE(kTrace.Contains("CGUIRange::ReadFromStream: Unknown base 2.\n"));

    CBinaryBytes kShort(true, 2);
    kShort.U32(1).U32(1).U32(1).U32(0).U32(10).U32(1);  // no value
    EXPECT_THROW(ReadBinary(kShort, [&]() { kRange.ReadFromStream(); }), CGUIStreamingException);

    CBinaryBytes kNewer(true, 2);
    kNewer.U32(2);
    EXPECT_THROW(ReadBinary(kNewer, [&]() { kRange.ReadFromStream(); }), CGUIStreamingException);

    // After all three failures the range still holds 33, the base at the minimum and the default
    // maximum 100.
    EXPECT_EQ(kRange.GetValue(), 33);
    EXPECT_EQ(kRange.GetBase(), CGUIRange::BASE_AT_MINIMUM);
    EXPECT_EQ(kRange.GetMaxValue(), 100);
}

// --- variant value ---------------------------------------------------------

namespace
{
// The value is taken by copy, so the caller's argument is not converted.
CGUIValue Converted(CGUIValue kValue, CGUIValue::GUIValue_t eType)
{
    kValue.ConvertTo(eType);
    return kValue;
}

// One expected result for each accessor, checked in the loop below.
struct ConversionCase
{
    const char* pcName;
    CGUIValue kValue;
    int iInt;
    unsigned int uiUInt;
    short sShort;
    unsigned short usUShort;
    signed char byByte;
    unsigned char ubUByte;
    float vFloat;
    Zov_Fixed fxFix;
    bool bBool;
    const char* pcString;
};
} // namespace

TEST(GUIValue, ConversionTable)
{
    // Examples from the rows: 3.75 as fixed is 3.75 * 65536 = 0x3C000, and ubyte 200 read as a
    // signed byte is 200 - 256 = -56. Out-of-range floats saturate in the int, for example 1e10
    // gives INT_MAX, whose low bits make the short -1. 1e300 is beyond float and becomes infinity.
    // Fixed 300.25 as a byte keeps 300 - 256 = 44. The text "true" is the only bool text accepted,
    // so "TRUE" is false, and the text "2.5" gives 0 as an int.
    const ConversionCase akCases[] = {
        {"int -2", CGUIValue(-2), -2, 0xFFFFFFFEu, -2, 0xFFFE, -2, 254, -2.0f, -0x20000, true, "-2"},
        {"float 3.75", CGUIValue(3.75), 3, 3, 3, 3, 3, 3, 3.75f, 0x3C000, true, "3.750000"},
        {"float -1", CGUIValue(-1.0), -1, 0xFFFFFFFFu, -1, 0, -1, 0, -1.0f, -0x10000, true, "-1.000000"},
        {"value -1", Converted(CGUIValue(-1.0), CGUIValue::ZOV_VALUE), -1, 0xFFFFFFFFu, -1, 0xFFFF, -1, 255, -1.0f,
         -0x10000, true, "-1.000000"},
        {"float 1e10", CGUIValue(1e10), INT_MAX, 0x7FFFFFFFu, -1, 0xFFFF, -1, 255, 1e10f, INT_MAX, true,
         "10000000000.000000"},
        {"float -1e10", CGUIValue(-1e10), INT_MIN, 0x80000000u, 0, 0, 0, 0, -1e10f, INT_MIN, true,
         "-10000000000.000000"},
        {"double beyond float", CGUIValue(1e300), INT_MAX, 0x7FFFFFFFu, -1, 0xFFFF, -1, 255, HUGE_VALF, INT_MAX, true,
         "inf"},
        {"string 42", CGUIValue("42"), 42, 42, 42, 42, 42, 42, 42.0f, 42 << 16, false, "42"},
        {"string 2.5", CGUIValue("2.5"), 0, 0, 0, 0, 0, 0, 2.5f, 0x28000, false, "2.5"},
        {"string true", CGUIValue("true"), 0, 0, 0, 0, 0, 0, 0.0f, 0, true, "true"},
        {"string TRUE", CGUIValue("TRUE"), 0, 0, 0, 0, 0, 0, 0.0f, 0, false, "TRUE"},
        {"bool", CGUIValue(true), 1, 1, 1, 1, 1, 1, 1.0f, 0x10000, true, "true"},
        {"byte -1", CGUIValue(static_cast<signed char>(-1)), -1, 0xFFFFFFFFu, -1, 0xFFFF, -1, 255, -1.0f, -0x10000,
         true, "-1"},
        {"ubyte 200", CGUIValue(static_cast<unsigned char>(200)), 200, 200, 200, 200, -56, 200, 200.0f, 200 << 16,
         true, "200"},
        {"char 7", CGUIValue('7'), 7, 7, 7, 7, 7, 7, 7.0f, 7 << 16, true, "7"},
        {"char a", CGUIValue('a'), 0, 0, 0, 0, 0, 0, 0.0f, 0, true, "a"},
        {"wchar 7", CGUIValue(static_cast<unsigned short>(0x37)), 7, 7, 7, 7, 7, 7, 7.0f, 7 << 16, true, "7"},
        {"wchar euro", CGUIValue(static_cast<unsigned short>(0x20AC)), 0, 0, 0, 0, 0, 0, 0.0f, 0, true,
         "\xE2\x82\xAC"},
        {"short -300", CGUIValue(static_cast<short>(-300)), -300, 0xFFFFFED4u, -300, 0xFED4, -44, 212, -300.0f,
         -300 * 65536, true, "-300"},
        {"ushort 65535", Converted(CGUIValue(65535), CGUIValue::ZOV_USHORT), 65535, 65535, -1, 0xFFFF, -1, 255,
         65535.0f, -0x10000, true, "65535"},
        {"uint max", CGUIValue(0xFFFFFFFFu), -1, 0xFFFFFFFFu, -1, 0xFFFF, -1, 255, 4294967296.0f, -0x10000, true,
         "4294967295"},
        {"hex", CGUIValue(Zov_String("0xFF"), CGUIValue::ZOV_HEX), 255, 255, 255, 255, -1, 255, 255.0f, 255 << 16,
         true, "0xff"},
        {"hex 0", CGUIValue(Zov_String("0"), CGUIValue::ZOV_HEX), 0, 0, 0, 0, 0, 0, 0.0f, 0, false, "0x00000000"},
        {"fixed -1.5", Converted(CGUIValue(-1.5), CGUIValue::ZOV_FIXED), -2, 0xFFFFFFFEu, -2, 0xFFFE, -2, 254, -1.5f,
         -0x18000, true, "-2"},
        {"fixed 300.25", Converted(CGUIValue(300.25), CGUIValue::ZOV_FIXED), 300, 300, 300, 300, 44, 44, 300.25f,
         0x12C4000, true, "300"},
        {"pointer", CGUIValue(static_cast<void*>(nullptr)), 0, 0, 0, 0, 0, 0, 0.0f, 0, false, "0x00000000"},
    };
    for (const ConversionCase& rkCase : akCases)
    {
        // The case name labels every failure in the loop.
        SCOPED_TRACE(rkCase.pcName);
        const CGUIValue& rkValue = rkCase.kValue;
        EXPECT_EQ(rkValue.ToInt(), rkCase.iInt);
        EXPECT_EQ(rkValue.ToUInt(), rkCase.uiUInt);
        EXPECT_EQ(rkValue.ToShort(), rkCase.sShort);
        EXPECT_EQ(rkValue.ToUShort(), rkCase.usUShort);
        EXPECT_EQ(rkValue.ToByte(), rkCase.byByte);
        EXPECT_EQ(rkValue.ToUByte(), rkCase.ubUByte);
        EXPECT_EQ(rkValue.ToFloat(), rkCase.vFloat);
        // ToValue must give the same float as ToFloat for every row.
        EXPECT_EQ(rkValue.ToValue(), rkCase.vFloat);
        EXPECT_EQ(rkValue.ToFix(), rkCase.fxFix);
        EXPECT_EQ(rkValue.ToBool(), rkCase.bBool);
        EXPECT_EQ(ToStd(rkValue.ToString()), rkCase.pcString);
    }
}

TEST(GUIValue, NaNAndUnknownTypesConvertToZero)
{
    // NaN converts to zero and compares unequal to itself, even through the same object.
    const CGUIValue kNaN(static_cast<double>(cvNaN));
    EXPECT_EQ(kNaN.ToInt(), 0);
    EXPECT_EQ(kNaN.ToUShort(), 0);
    EXPECT_EQ(kNaN.ToFix(), 0);
    EXPECT_EQ(ToStd(kNaN.ToString()), "nan");
    EXPECT_FALSE(kNaN == kNaN);
    EXPECT_TRUE(kNaN != kNaN);

    // Type 40 is not among the known types, so every accessor gives zero or an empty text and
    // every comparison is false. Converting to that type fails, while IsConvertibleTo still
    // reports true for an int.
    CGUIValue kUnknown(Zov_String("12"), static_cast<CGUIValue::GUIValue_t>(40));
    EXPECT_EQ(kUnknown.ToInt(), 0);
    EXPECT_EQ(ToStd(kUnknown.ToString()), "");
    EXPECT_EQ(kUnknown.ToChar(), 0);
    EXPECT_FALSE(kUnknown == CGUIValue(0));
    EXPECT_FALSE(kUnknown < CGUIValue(1));
    EXPECT_FALSE(kUnknown > CGUIValue(-1));
    EXPECT_FALSE(kUnknown.ConvertTo(static_cast<CGUIValue::GUIValue_t>(40)));
    EXPECT_TRUE(kUnknown.IsConvertibleTo(CGUIValue::ZOV_INT));

    // 99999999999 exceeds int and is not parsed, so the result is 0, not a clamped value.
    EXPECT_EQ(CGUIValue("99999999999").ToInt(), 0);  // too large: not parsed

    // Built from a text with a numeric type, the number waits for ConvertTo.
    CGUIValue kLater(Zov_String("12"), CGUIValue::ZOV_INT);
    EXPECT_EQ(kLater.ToInt(), 0);
}

TEST(GUIValue, CharactersAndPointers)
{
    // An int digit becomes its character, so 7 gives '7'. An empty text gives 0.
    EXPECT_EQ(CGUIValue(7).ToChar(), '7');
    EXPECT_EQ(CGUIValue('x').ToChar(), 'x');
    EXPECT_EQ(CGUIValue("").ToChar(), 0);
    // The text is read one byte per unit, so the first byte 0xC3 is returned.
    EXPECT_EQ(CGUIValue("\xC3\xA9").ToWChar(), 0xC3);  // an 8-bit text: one unit per byte
    EXPECT_EQ(CGUIValue(static_cast<unsigned short>(0x20AC)).ToWChar(), 0x20AC);
    // A wide character read as a char keeps only its low byte, 0xAC.
    EXPECT_EQ(CGUIValue(static_cast<unsigned short>(0x20AC)).ToChar(), static_cast<char>(0xAC));

    // The whole pointer survives construction, copies and assignment.
    int iTarget = 0;
    void* const pvAddress = &iTarget;
    const CGUIValue kPointer(pvAddress);
    CGUIValue kCopy(kPointer);
    CGUIValue kAssigned("text");
    kAssigned = kPointer;
    // The full pointer is checked after construction, copy and assignment. Assignment also
    // replaces the text type with the pointer type.
    EXPECT_EQ(kPointer.ToPointer(), pvAddress);
    EXPECT_EQ(kCopy.ToPointer(), pvAddress);
    EXPECT_EQ(kAssigned.ToPointer(), pvAddress);
    EXPECT_EQ(kAssigned.GetType(), CGUIValue::ZOV_POINTER);
    EXPECT_TRUE(kCopy == kPointer);
    char acExpected[40];
    // The expected text is the address printed with %#llx, the form ToString is compared against.
    std::snprintf(acExpected, sizeof(acExpected), "%#llx",
                  static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(pvAddress)));
    EXPECT_EQ(ToStd(kPointer.ToString()), acExpected);
    EXPECT_EQ(CGUIValue(5).ToPointer(), nullptr);
    // Converting to the type the value already has returns false.
    EXPECT_FALSE(kCopy.ConvertTo(CGUIValue::ZOV_POINTER));
}

// Each ConvertTo keeps the previous form: "12" becomes int 12, hex gives "0xc", and string keeps
// "0xc". Bool tests "0xc" against "true" and gets false. Char takes the first character of
// "false".
TEST(GUIValue, ConvertToChangesTypeAndNumber)
{
    CGUIValue kValue("12");
    ASSERT_TRUE(kValue.ConvertTo(CGUIValue::ZOV_INT));
    EXPECT_EQ(kValue.GetType(), CGUIValue::ZOV_INT);
    EXPECT_EQ(kValue.ToInt(), 12);
    ASSERT_TRUE(kValue.ConvertTo(CGUIValue::ZOV_HEX));
    EXPECT_EQ(ToStd(kValue.ToString()), "0xc");
    ASSERT_TRUE(kValue.ConvertTo(CGUIValue::ZOV_STRING));
    EXPECT_EQ(ToStd(kValue.ToString()), "0xc");
    ASSERT_TRUE(kValue.ConvertTo(CGUIValue::ZOV_BOOL));
    EXPECT_FALSE(kValue.ToBool());  // "0xc" is not "true"
    ASSERT_TRUE(kValue.ConvertTo(CGUIValue::ZOV_CHAR));
    EXPECT_EQ(ToStd(kValue.ToString()), "f");  // first character of "false"

    CGUIValue kFloat(2.5);
    // 2.5 as fixed is 2.5 * 65536 = 0x28000. As a short it is truncated to 2.
    ASSERT_TRUE(kFloat.ConvertTo(CGUIValue::ZOV_FIXED));
    EXPECT_EQ(kFloat.ToFix(), 0x28000);
    ASSERT_TRUE(kFloat.ConvertTo(CGUIValue::ZOV_SHORT));
    EXPECT_EQ(kFloat.ToShort(), 2);
}

// The right operand is converted to the left operand's type before comparing. So "10" against int
// 9 compares "10" with "9" as text and is less. uint 1 against int -1 compares 1 with 0xFFFFFFFF
// and is also less.
TEST(GUIValue, ComparisonsConvertTheRightOperandToTheLeftType)
{
    const struct
    {
        const char* pcName;
        CGUIValue kLeft;
        CGUIValue kRight;
        bool bEqual, bGreater, bLess;
    } akCases[] = {
        {"int 5 vs '5'", CGUIValue(5), CGUIValue("5"), true, false, false},
        {"'5' vs int 5", CGUIValue("5"), CGUIValue(5), true, false, false},
        {"int 10 vs '9'", CGUIValue(10), CGUIValue("9"), false, true, false},
        {"'10' vs int 9", CGUIValue("10"), CGUIValue(9), false, false, true},
        {"int -1 vs uint 1", CGUIValue(-1), CGUIValue(1u), false, false, true},
        {"uint 1 vs int -1", CGUIValue(1u), CGUIValue(-1), false, false, true},
        {"bool true vs int 5", CGUIValue(true), CGUIValue(5), true, false, true},
        {"bool true vs int 0", CGUIValue(true), CGUIValue(0), false, true, false},
        {"float 2.5 vs int 2", CGUIValue(2.5), CGUIValue(2), false, true, false},
        {"int 2 vs float 2.5", CGUIValue(2), CGUIValue(2.5), true, false, false},
        {"ubyte 200 vs byte -56", CGUIValue(static_cast<unsigned char>(200)),
         CGUIValue(static_cast<signed char>(-56)), true, false, false},
        {"byte -1 vs ubyte 1", CGUIValue(static_cast<signed char>(-1)), CGUIValue(static_cast<unsigned char>(1)),
         false, false, true},
        {"char 'b' vs 'a'", CGUIValue('b'), CGUIValue('a'), false, true, false},
        {"string vs string", CGUIValue("abc"), CGUIValue("abd"), false, false, true},
        {"fixed 1.5 vs float 1.5", Converted(CGUIValue(1.5), CGUIValue::ZOV_FIXED), CGUIValue(1.5), true, false,
         false},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcName);
        // The four operators are checked for each row, since they need not agree with one another.
        EXPECT_EQ(rkCase.kLeft == rkCase.kRight, rkCase.bEqual);
        EXPECT_EQ(rkCase.kLeft != rkCase.kRight, !rkCase.bEqual);
        EXPECT_EQ(rkCase.kLeft > rkCase.kRight, rkCase.bGreater);
        EXPECT_EQ(rkCase.kLeft < rkCase.kRight, rkCase.bLess);
    }
}

TEST(GUIValue, AssignmentCopiesTypeAndValue)
{
    CGUIValue kValue("some text");
    // Assignment replaces both the type and the value. The short -7 then converts back to the text
    // "-7".
    kValue = CGUIValue(static_cast<short>(-7));
    EXPECT_EQ(kValue.GetType(), CGUIValue::ZOV_SHORT);
    EXPECT_EQ(kValue.ToInt(), -7);
    ASSERT_TRUE(kValue.ConvertTo(CGUIValue::ZOV_STRING));
    EXPECT_EQ(ToStd(kValue.ToString()), "-7");
    kValue = CGUIValue("again");
    EXPECT_EQ(ToStd(kValue.ToString()), "again");
}

namespace
{
/// Every type with a value that exercises its width and sign.
std::vector<CGUIValue> StreamSamples()
{
    // The samples include extremes of float: the smallest subnormal, FLT_MAX and -0.0. There is
    // also a text with XML special characters and a newline, a full 32-bit hex word, and fixed
    // values at the smallest step 1 / 65536.
    return {CGUIValue(-123456),
            CGUIValue(1.0e-30),
            CGUIValue(-3.0e38),
            CGUIValue(0.1),
            CGUIValue(-0.0),
            CGUIValue(1.0e-45),  // the smallest subnormal
            CGUIValue(3.4028234663852886e38),
            CGUIValue("a<b & \"c\"\n\xC3\xA9"),
            CGUIValue(Zov_String("0xDEADBEEF"), CGUIValue::ZOV_HEX),
            CGUIValue(true),
            CGUIValue(static_cast<signed char>(-100)),
            CGUIValue(static_cast<unsigned char>(250)),
            CGUIValue('Z'),
            CGUIValue(static_cast<unsigned short>(0x20AC)),
            CGUIValue(static_cast<short>(-32000)),
            Converted(CGUIValue(65000), CGUIValue::ZOV_USHORT),
            CGUIValue(4000000000u),
            Converted(CGUIValue(-2.0e-20), CGUIValue::ZOV_VALUE),
            Converted(CGUIValue(-1234.0009765625), CGUIValue::ZOV_FIXED),
            Converted(CGUIValue(0.0000152587890625), CGUIValue::ZOV_FIXED)};
}

// Type, equality, fixed form and text must all match, so a change in any one of them shows.
void ExpectSame(const CGUIValue& rkRead, const CGUIValue& rkWritten)
{
    EXPECT_EQ(rkRead.GetType(), rkWritten.GetType());
    EXPECT_TRUE(rkRead == rkWritten) << ToStd(rkRead.ToString()) << " != " << ToStd(rkWritten.ToString());
    EXPECT_EQ(rkRead.ToFix(), rkWritten.ToFix());
    EXPECT_EQ(ToStd(rkRead.ToString()), ToStd(rkWritten.ToString()));
}
} // namespace

TEST(GUIValue, EveryTypeRoundTripsThroughXML)
{
    for (const CGUIValue& rkSample : StreamSamples())
    {
        SCOPED_TRACE(ToStd(rkSample.ToString()));
        // A copy is written so that the sample stays untouched for the comparison after reading.
        CGUIValue kWritten(rkSample);
        const std::string kXML = ValuesWriteXML([&]() { kWritten.WriteToStream(true); });
        EXPECT_EQ(kXML.find("<ClassVersion>2</ClassVersion>\n<PropertyType>"), 0u) << kXML;
        CGUIValue kRead;
        ValuesReadXML(kXML, [&]() { kRead.ReadFromStream(); });
        ExpectSame(kRead, rkSample);
        // For float kinds the bits are compared as well, because == treats -0.0 and 0.0 as equal.
        if (rkSample.GetType() == CGUIValue::ZOV_FLOAT || rkSample.GetType() == CGUIValue::ZOV_VALUE)
        {
            const float vWritten = rkSample.ToFloat();
            const float vRead = kRead.ToFloat();
            EXPECT_EQ(std::memcmp(&vWritten, &vRead, sizeof(float)), 0);
        }
    }
}

TEST(GUIValue, XMLFormOfEachKind)
{
    CGUIValue kHex(Zov_String("ff"), CGUIValue::ZOV_HEX);
    // Hex is written as 0x and eight upper-case digits. A signed byte -1 is written as 255.
    EXPECT_EQ(ValuesWriteXML([&]() { kHex.WriteToStream(false); }),
              "<ClassVersion>2</ClassVersion>\n<PropertyType>3</PropertyType>\n"
              "<PropertyValue>0x000000FF</PropertyValue>\n");
    CGUIValue kByte(static_cast<signed char>(-1));
    EXPECT_EQ(ValuesWriteXML([&]() { kByte.WriteToStream(true); }),
              "<ClassVersion>2</ClassVersion>\n<PropertyType>5</PropertyType>\n<PropertyValue>255</PropertyValue>\n");

    // Fixed values written with six decimals come back to the nearest step.
    CGUIValue kFixed;
    // -0.000015 * 65536 = -0.98, which goes to the nearest step, -1.
    ValuesReadXML("<ClassVersion>2</ClassVersion>\n<PropertyType>13</PropertyType>\n"
            "<PropertyValue>-0.000015</PropertyValue>\n",
            [&]() { kFixed.ReadFromStream(); });
    EXPECT_EQ(kFixed.ToFix(), -1);

    // Version 1 names the type "Type".
    CGUIValue kOld;
    // In version 1 the element is named Type. Type 9 here is ZOV_SHORT, and 65535 read into a
    // short is -1.
    ValuesReadXML("<ClassVersion>1</ClassVersion>\n<Type>9</Type>\n<PropertyValue>65535</PropertyValue>\n",
            [&]() { kOld.ReadFromStream(); });
    EXPECT_EQ(kOld.GetType(), CGUIValue::ZOV_SHORT);
    EXPECT_EQ(kOld.ToInt(), -1);
}

// Each record is version 2, then type, then one 32-bit word. Only the bits that fit the type are
// kept: bool takes the low byte, so 0x100 is false, and wchar takes the low 16 bits, so 0x120AC
// gives 0x20AC.
TEST(GUIValue, ReadsTheBinaryForm)
{
    const struct
    {
        const char* pcName;
        unsigned int uiType;
        uint32_t uiWord;
        CGUIValue kExpected;
    } akCases[] = {
        {"int", CGUIValue::ZOV_INT, 0xFFFFFFFEu, CGUIValue(-2)},
        {"float", CGUIValue::ZOV_FLOAT, 0x7F7FFFFFu, CGUIValue(3.4028234663852886e38)},
        {"hex", CGUIValue::ZOV_HEX, 0xCAFEu, CGUIValue(Zov_String("cafe"), CGUIValue::ZOV_HEX)},
        {"bool", CGUIValue::ZOV_BOOL, 0x100u, CGUIValue(false)},  // only the low byte counts
        {"byte", CGUIValue::ZOV_BYTE, 0xFFu, CGUIValue(static_cast<signed char>(-1))},
        {"wchar", CGUIValue::ZOV_WCHAR, 0x120ACu, CGUIValue(static_cast<unsigned short>(0x20AC))},
        {"value bits", CGUIValue::ZOV_VALUE, 0x3FC00000u, Converted(CGUIValue(1.5), CGUIValue::ZOV_VALUE)},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcName);
        for (bool bLittle : {false, true})
        {
            // Each case is built twice, with the first constructor argument false and then true,
            // and must read the same both times.
            CBinaryBytes kBytes(bLittle, 2);
            kBytes.U32(2).U32(rkCase.uiType).U32(rkCase.uiWord);
            // The starting text value must be fully replaced, type included.
            CGUIValue kRead("previous");
            ReadBinary(kBytes, [&]() { kRead.ReadFromStream(); });
            ExpectSame(kRead, rkCase.kExpected);
        }
    }

    CGUIValue kText;
    CBinaryBytes kString(false, 3);
    // A string is a terminated byte text following the type word.
    kString.U32(2).U32(CGUIValue::ZOV_STRING).Str("h\xC3\xA9llo");
    ReadBinary(kString, [&]() { kText.ReadFromStream(); });
    EXPECT_EQ(ToStd(kText.ToString()), "h\xC3\xA9llo");

    CGUIValue kFixed;
    CBinaryBytes kFixedBytes(true, 0);
    // With class version 0, a fixed value is stored as a float: -1.5 becomes -1.5 * 65536 =
    // -0x18000.
    kFixedBytes.U32(0).U32(CGUIValue::ZOV_FIXED).F32(-1.5f);
    ReadBinary(kFixedBytes, [&]() { kFixed.ReadFromStream(); });
    EXPECT_EQ(kFixed.GetType(), CGUIValue::ZOV_FIXED);
    EXPECT_EQ(kFixed.ToFix(), -0x18000);
}

TEST(GUIValue, HostileStreamsAreRefusedAndChangeNothing)
{
    CTraceCapture kTrace;
    CGUIValue kValue(77);

    // Refused in turn: an unknown type 15, a type word of 0xFFFFFFFF, a missing value word and a
    // string with no terminator before the end.
    CBinaryBytes kBadType(false, 0);
    kBadType.U32(2).U32(15).U32(0);
    EXPECT_THROW(ReadBinary(kBadType, [&]() { kValue.ReadFromStream(); }), CGUIStreamingException);
    EXPECT_TRUE(kTrace.Contains("CGUIValue::ReadFromStream: Unknown value type 15.\n"));

    CBinaryBytes kNegativeType(false, 0);
    kNegativeType.U32(2).U32(0xFFFFFFFFu).U32(0);
    EXPECT_THROW(ReadBinary(kNegativeType, [&]() { kValue.ReadFromStream(); }), CGUIStreamingException);

    CBinaryBytes kNoValue(false, 2);
    kNoValue.U32(2).U32(CGUIValue::ZOV_INT);
    EXPECT_THROW(ReadBinary(kNoValue, [&]() { kValue.ReadFromStream(); }), CGUIStreamingException);

    CBinaryBytes kUnterminated(false, 0);
    kUnterminated.U32(2).U32(CGUIValue::ZOV_STRING);
    kUnterminated.m_aubBytes.push_back('x');
    EXPECT_THROW(ReadBinary(kUnterminated, [&]() { kValue.ReadFromStream(); }), CGUIStreamingException);

    // After every refusal the value is still int 77.
    EXPECT_EQ(kValue.GetType(), CGUIValue::ZOV_INT);
    EXPECT_EQ(kValue.ToInt(), 77);

    // An address from a file is never taken over.
    CBinaryBytes kPointer(false, 0);
    // A pointer record is accepted as a type, but the address read is not used, so the value holds
    // null.
    kPointer.U32(2).U32(CGUIValue::ZOV_POINTER).U32(0x12345678u);
    ReadBinary(kPointer, [&]() { kValue.ReadFromStream(); });
    EXPECT_EQ(kValue.GetType(), CGUIValue::ZOV_POINTER);
    EXPECT_EQ(kValue.ToPointer(), nullptr);
}
