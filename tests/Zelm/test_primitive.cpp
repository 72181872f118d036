/*
 * Exercises Zelm_Primitive through gtest: per-vertex pitches of each layout, index buffers of
 * every kind, lock counting and state flags, coordinate resizing, 2D and 3D transforms,
 * perspective projection, face normals, reference lengths, buffer sharing between primitives and
 * the static scratch buffers. Every test runs between Zelm::Init and Zelm::Exit through the
 * fixture. Most primitives sit in a unique_ptr whose deleter calls Release. The sharing tests
 * create some with new and call Release by hand, so they control which side goes first.
 * ExpectBlockSize writes every byte of a buffer and, under AddressSanitizer, checks that the next
 * byte is poisoned, which pins each allocation to exactly count times pitch.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>

#include "ZelmTestBitmap.h"
#include "Zelm.h"
#include "Zelm_Primitive.h"
#include "Zelm_Screen.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
// Blocks beyond the test heap come back as null, so that the handling of a
// refused allocation runs.
// (allocator_may_return_null is set for every test program, in
// tests/support/SanitizerDefaults.cpp.)
#endif

namespace {

// Short alias for the class under test, used for its methods and its enumerators alike.
typedef Zelm_Primitive P;

// Primitives are disposed of through Release, not delete; the null check lets an empty PrimPtr go
// out of scope without a call.
struct PrimDeleter {
  void operator()(P* p) const {
    if (p) p->Release();
  }
};
typedef std::unique_ptr<P, PrimDeleter> PrimPtr;

// Builds a primitive with no screen (null first argument) from a layout bitmask and a base vertex
// count; the tests read that count back through GetBasesize.
PrimPtr Make(Zov_UInt uiLayout, unsigned short usSize) { return PrimPtr(new P(nullptr, uiLayout, usSize)); }

// Exactly tBytes usable bytes at pv: the byte after them belongs to nobody.
void ExpectBlockSize(const void* pv, size_t tBytes) {
  // An ASSERT in a helper returns from the helper only, so the calling test goes on with its next
  // statement.
  ASSERT_NE(pv, nullptr);
  // Touching every byte shows the block is at least this large.
  std::memset(const_cast<void*>(pv), 0xA5, tBytes);
#if defined(__SANITIZE_ADDRESS__)
  // A block larger than tBytes would leave this byte addressable and fail the check; the streamed
  // size names the expectation that failed.
  EXPECT_TRUE(__asan_address_is_poisoned(static_cast<const char*>(pv) + tBytes)) << tBytes;
#endif
}

// Writes x,y pairs in order under a write-only lock, so the state moves just as after a real fill;
// it assumes the 8-byte CLF_XY pitch and no more values than twice the vertex count.
void WritePoints2(P* p, std::initializer_list<Zov_Float> kXY) {
  Zov_Float* pf = reinterpret_cast<Zov_Float*>(p->Lock(P::BT_COORD, P::LF_WRITEONLY));
  ASSERT_NE(pf, nullptr);
  for (Zov_Float f : kXY) *pf++ = f;
  p->Unlock(P::BT_COORD);
}

class PrimitiveTest : public ::testing::Test {
 protected:
  // Without a running library the test body has nothing to run against; a fatal failure in SetUp
  // skips it.
  void SetUp() override { ASSERT_NE(Zelm::Init(), nullptr); }
  // Pairs with the Init in SetUp; the scratch-buffer test shows that after Exit and a new Init
  // those static buffers start empty.
  void TearDown() override { Zelm::Exit(); }
};

// --- Layouts -----------------------------------------------------------------

TEST_F(PrimitiveTest, LayoutsGiveCoordinateAndAttributePitches) {
  // Each row gives a layout bitmask, the expected bytes per vertex of the coordinate and attribute
  // buffers, and whether the coordinates count as 3D. A pitch of 0 means no buffer of that type
  // exists. For example CLF_XY | ALF_COLOR | ALF_UV1 gives 8 coordinate bytes and 4 + 8 = 12
  // attribute bytes. The last three rows are attribute combinations that get no attribute buffer
  // at all.
  struct Case {
    Zov_UInt uiLayout;
    Zov_UInt uiCoordPitch;
    Zov_UInt uiAttribPitch;
    bool b3d;
  } akCases[] = {
      {P::CLF_XY, 8, 0, false},
      {P::CLF_XYZ, 12, 0, true},
      {P::CLF_Z, 0, 0, true},  // depth alone has no points
      {0, 0, 0, false},
      {P::CLF_XY | P::ALF_COLOR, 8, 4, false},
      {P::CLF_XY | P::ALF_UV1, 8, 8, false},
      {P::CLF_XY | P::ALF_COLOR | P::ALF_UV1, 8, 12, false},
      {P::CLF_XY | P::ALF_UV1 | P::ALF_UV2, 8, 20, false},
      {P::CLF_XYZ | P::ALF_COLOR | P::ALF_UV1 | P::ALF_UV2, 12, 20, true},
      {P::CLF_XY | P::ALF_RL, 8, 4, false},
      {P::CLF_XY | P::ALF_COLOR | P::ALF_RL, 8, 8, false},
      {P::CLF_XY | P::ALF_UV2, 8, 0, false},
      {P::CLF_XY | P::ALF_UV1 | P::ALF_RL, 8, 0, false},
      {P::CLF_XY | P::ALF_COLOR | P::ALF_UV2, 8, 0, false},
  };
  // Every layout is built with base size 5, so each buffer that exists must hold exactly 5
  // records.
  for (const Case& c : akCases) {
    SCOPED_TRACE(c.uiLayout);
    PrimPtr p = Make(c.uiLayout, 5);
    EXPECT_EQ(p->GetLayout(), c.uiLayout);
    // Allocating the buffers in the constructor does not change the state; it stays SF_EMPTY until
    // something is written.
    EXPECT_EQ(p->GetState(), static_cast<Zov_UInt>(P::SF_EMPTY));
    EXPECT_EQ(p->GetBasesize(), 5);
    EXPECT_EQ(p->IsCoord3d(), c.b3d);
    EXPECT_EQ(p->GetPitch(P::BT_COORD), c.uiCoordPitch);
    EXPECT_EQ(p->GetPitch(P::BT_ATTRIB), c.uiAttribPitch);
    // The buffers that can always be added later.
    EXPECT_EQ(p->GetPitch(P::BT_INDEX), 2u);
    EXPECT_EQ(p->GetPitch(P::BT_INDEXATTRIB), 4u);
    // Transformed and normal records are 12 bytes whatever the layout, so even a flat CLF_XY
    // primitive transforms into 3D points.
    EXPECT_EQ(p->GetPitch(P::BT_TRANSFORMED), 12u);
    EXPECT_EQ(p->GetPitch(P::BT_NORMAL), 12u);
    EXPECT_EQ(p->GetPitch(P::BT_INDEXNORMAL), 12u);
    // CheckBuffer passes for the 5 records held and fails for 6, so its second argument is a
    // required count.
    if (c.uiCoordPitch) {
      EXPECT_TRUE(p->CheckBuffer(P::BT_COORD, 5, 0));
      EXPECT_FALSE(p->CheckBuffer(P::BT_COORD, 6, 0));
      EXPECT_EQ(p->GetCount(P::BT_COORD), 5);
      // For CLF_XYZ this is 5 * 12 = 60 bytes, with the byte at offset 60 poisoned.
      ExpectBlockSize(p->GetBuffer(P::BT_COORD, 0), 5 * c.uiCoordPitch);
    } else {
      // CLF_Z alone and layout 0 have no coordinate fragment, so there is no buffer, AddBuffer
      // refuses to add one, and no vertex is in use.
      EXPECT_EQ(p->GetBuffer(P::BT_COORD, 0), nullptr);
      EXPECT_FALSE(p->AddBuffer(P::BT_COORD, 5, 0));
      EXPECT_EQ(p->GetVertexCount(), 0);
    }
    if (c.uiAttribPitch) {
      EXPECT_TRUE(p->CheckBuffer(P::BT_ATTRIB, 5, 0));
      ExpectBlockSize(p->GetBuffer(P::BT_ATTRIB, 0), 5 * c.uiAttribPitch);
    } else {
      // An absent attribute buffer fails even a zero-count check, so CheckBuffer also tests that
      // the buffer exists.
      EXPECT_FALSE(p->CheckBuffer(P::BT_ATTRIB, 0, 0));
      EXPECT_FALSE(p->AddBuffer(P::BT_ATTRIB, 5, 0));
    }
  }
  // Normals come with NLF_NORMAL.
  PrimPtr n = Make(P::CLF_XYZ | P::NLF_NORMAL, 3);
  EXPECT_TRUE(n->CheckBuffer(P::BT_NORMAL, 3, 0));
  // Three normals of 12 bytes make a 36-byte block.
  ExpectBlockSize(n->GetBuffer(P::BT_NORMAL, 0), 36);
  // CLF_XYZ without NLF_NORMAL has no normal buffer; the temporary primitive is released at the
  // end of the statement.
  EXPECT_FALSE(Make(P::CLF_XYZ, 3)->CheckBuffer(P::BT_NORMAL, 0, 0));
}

// A base size of 0 allocates no coordinates even though the layout has them.
TEST_F(PrimitiveTest, SizeZeroHasNoCoordinates) {
  PrimPtr p = Make(P::CLF_XY, 0);
  EXPECT_EQ(p->GetBuffer(P::BT_COORD, 0), nullptr);
  EXPECT_FALSE(p->CheckBuffer(P::BT_COORD, 0, 0));
  EXPECT_EQ(p->GetVertexCount(), 0);
  Zov_UInt uiPitch = 0;
  // GetCount returns the points and reports the pitch through its reference argument; with no
  // points it still reports the 8 bytes CLF_XY would use.
  EXPECT_EQ(p->GetCoord(uiPitch), nullptr);
  EXPECT_EQ(uiPitch, 8u);
}

// GetBuffer's second argument picks one attribute fragment and yields its address inside the first
// record. Fragments follow the order colour, UV1, UV2, and colour, RL. With colour, UV1 and UV2
// present, UV2 starts after 4 bytes of colour and 8 of UV1, at offset 12.
TEST_F(PrimitiveTest, AttributeFragmentsAreAddressedInsideTheRecord) {
  struct Case {
    Zov_UInt uiLayout;
    Zov_UInt uiFragment;
    // A negative offset marks a fragment the layout lacks, or a request for several fragments at
    // once.
    int iOffset;  // -1: null
  } akCases[] = {
      {P::ALF_COLOR | P::ALF_UV1 | P::ALF_UV2, P::ALF_COLOR, 0},
      {P::ALF_COLOR | P::ALF_UV1 | P::ALF_UV2, P::ALF_UV1, 4},
      {P::ALF_COLOR | P::ALF_UV1 | P::ALF_UV2, P::ALF_UV2, 12},
      {P::ALF_UV1 | P::ALF_UV2, P::ALF_UV1, 0},
      {P::ALF_UV1 | P::ALF_UV2, P::ALF_UV2, 8},
      {P::ALF_UV1 | P::ALF_UV2, P::ALF_COLOR, -1},
      {P::ALF_COLOR | P::ALF_RL, P::ALF_RL, 4},
      {P::ALF_RL, P::ALF_RL, 0},
      {P::ALF_RL, P::ALF_COLOR, -1},
      // Several fragments at once name no single address.
      {P::ALF_COLOR | P::ALF_UV1 | P::ALF_UV2, P::ALF_COLOR | P::ALF_UV1, -1},
  };
  for (const Case& c : akCases) {
    SCOPED_TRACE(testing::Message() << c.uiLayout << "/" << c.uiFragment);
    // CLF_XY is added so each layout also has coordinates; two vertices are enough to address the
    // first record.
    PrimPtr p = Make(P::CLF_XY | c.uiLayout, 2);
    Zov_UByte* pub = p->GetBuffer(P::BT_ATTRIB, 0);
    ASSERT_NE(pub, nullptr);
    Zov_UByte* pubFrag = p->GetBuffer(P::BT_ATTRIB, c.uiFragment);
    if (c.iOffset < 0) {
      EXPECT_EQ(pubFrag, nullptr);
    } else {
      EXPECT_EQ(pubFrag, pub + c.iOffset);
    }
    // Fragments apply to attribute buffers only.
    EXPECT_EQ(p->GetBuffer(P::BT_COORD, c.uiFragment), p->GetBuffer(P::BT_COORD, 0));
    // CheckBuffer with a fragment asks whether the layout holds any of its bits, so the combined
    // colour|UV1 request passes here although GetBuffer returns null for it.
    EXPECT_EQ(p->CheckBuffer(P::BT_ATTRIB, 0, c.uiFragment), (c.uiLayout & c.uiFragment) != 0);
  }
}

// --- Index buffers -------------------------------------------------------------

TEST_F(PrimitiveTest, IndexBuffersHoldTheIndicesOfTheirKind) {
  // Each row gives an index kind, an element count, the expected indices-per-element pitch in
  // bytes and the exact block size. A fan or stripe stores 2 bytes per element plus two extra
  // indices: 4 elements need (4 + 2) * 2 = 12 bytes. A trilist needs 4 * 6 = 24 and a line list 4
  // * 4 = 16. The long fan needs 65537 indices, 131074 bytes, which a 16-bit count would have
  // wrapped to 1 index.
  struct Case {
    Zov_UInt uiLayout;
    unsigned short usCount;
    Zov_UInt uiPitch;
    size_t tBytes;
  } akCases[] = {
      {P::IBLT_FAN, 4, 2, 12},       // 4 triangles around one centre: 6 indices
      {P::IBLT_STRIPE, 4, 2, 12},
      {P::IBLT_TRILIST, 4, 6, 24},
      {P::IBLT_LINELIST, 4, 4, 16},
      // The two extra indices of a long fan do not wrap the size.
      {P::IBLT_FAN, 65535, 2, 131074},
      {P::IBLT_STRIPE, 65534, 2, 131072},
  };
  for (const Case& c : akCases) {
    SCOPED_TRACE(testing::Message() << c.uiLayout << "/" << c.usCount);
    PrimPtr p = Make(P::CLF_XY, 4);
    EXPECT_FALSE(p->CheckBuffer(P::BT_INDEX, 0, 0));
    // For BT_INDEX the third argument of AddBuffer is the index kind.
    ASSERT_TRUE(p->AddBuffer(P::BT_INDEX, c.usCount, c.uiLayout));
    EXPECT_EQ(p->GetCount(P::BT_INDEX), c.usCount);
    EXPECT_EQ(p->GetPitch(P::BT_INDEX), c.uiPitch);
    EXPECT_TRUE(p->CheckBuffer(P::BT_INDEX, 0, c.uiLayout));
    EXPECT_TRUE(p->CheckBuffer(P::BT_INDEX, c.usCount, 0));
    // The kind is also kept in the primitive's state word, in the bits this mask selects.
    EXPECT_EQ(p->GetState() & 0x1E0u, c.uiLayout);
    ExpectBlockSize(p->GetBuffer(P::BT_INDEX, 0), c.tBytes);
  }
}

// Replacing an index buffer must also replace its kind. Refused kinds and out-of-range buffer
// types must leave everything as it was.
TEST_F(PrimitiveTest, NewIndexKindReplacesTheOldAndUnknownKindsAreRefused) {
  PrimPtr p = Make(P::CLF_XY, 4);
  ASSERT_TRUE(p->AddBuffer(P::BT_INDEX, 4, P::IBLT_FAN));
  // The second call replaces count and kind together, so the pitch becomes the trilist's 6 bytes
  // per element.
  ASSERT_TRUE(p->AddBuffer(P::BT_INDEX, 2, P::IBLT_TRILIST));
  // A fan kind left behind would have readers walk 6 indices as 2 + 2.
  EXPECT_FALSE(p->CheckBuffer(P::BT_INDEX, 0, P::IBLT_FAN));
  EXPECT_TRUE(p->CheckBuffer(P::BT_INDEX, 0, P::IBLT_TRILIST));
  EXPECT_EQ(p->GetPitch(P::BT_INDEX), 6u);

  // Each refused kind below must leave this block, its count of 2 and the trilist kind untouched.
  Zov_UByte* pubBefore = p->GetBuffer(P::BT_INDEX, 0);
  // The rejected values are no kind, two kinds at once, a bit outside the kinds, and IBLT_QUANTITY
  // itself.
  const Zov_UInt auiBad[] = {0u, P::IBLT_TRILIST | P::IBLT_FAN, 0x400u, P::IBLT_QUANTITY};
  for (Zov_UInt uiBad : auiBad) {
    EXPECT_FALSE(p->AddBuffer(P::BT_INDEX, 3, uiBad)) << uiBad;
  }
  EXPECT_EQ(p->GetBuffer(P::BT_INDEX, 0), pubBefore);
  EXPECT_EQ(p->GetCount(P::BT_INDEX), 2);
  // The wider mask also covers the bit just above 0x1E0, which must stay clear after the refusals.
  EXPECT_EQ(p->GetState() & 0x3E0u, static_cast<Zov_UInt>(P::IBLT_TRILIST));

  // Per-element colours.
  EXPECT_FALSE(p->CheckBuffer(P::BT_INDEXATTRIB, 0, P::IALF_COLOR));
  // BT_INDEXATTRIB needs no layout flag. Two elements of 4 bytes make the 8-byte block checked
  // below, and CheckBuffer then reports IALF_COLOR as present.
  ASSERT_TRUE(p->AddBuffer(P::BT_INDEXATTRIB, 2, 0));
  EXPECT_TRUE(p->CheckBuffer(P::BT_INDEXATTRIB, 0, P::IALF_COLOR));
  ExpectBlockSize(p->GetBuffer(P::BT_INDEXATTRIB, 0), 8);

  // Types outside the table.
  EXPECT_FALSE(p->AddBuffer(P::BT_QUANTITY, 1, 0));
  EXPECT_FALSE(p->CheckBuffer(99, 0, 0));
  EXPECT_EQ(p->GetBuffer(99, 0), nullptr);
  // A refused Lock must not be counted, and the matching Unlock must not take the count below
  // zero.
  EXPECT_EQ(p->Lock(P::BT_QUANTITY, P::LF_READWRITE), nullptr);
  EXPECT_EQ(p->GetLockCount(), 0u);
  p->Unlock(P::BT_QUANTITY);
  EXPECT_EQ(p->GetCount(42), 0);
}

TEST_F(PrimitiveTest, CheckIndicesFindsIndicesOutsideTheVertices) {
  // Each row gives the number of stored indices for its kind and count: a trilist of 2 holds 6, a
  // line list of 3 holds 6, a fan of 2 holds 2 + 2 = 4, and a stripe of 3 holds 3 + 2 = 5.
  struct Case {
    Zov_UInt uiLayout;
    unsigned short usCount;
    size_t tEntries;
  } akCases[] = {{P::IBLT_TRILIST, 2, 6}, {P::IBLT_LINELIST, 3, 6}, {P::IBLT_FAN, 2, 4}, {P::IBLT_STRIPE, 3, 5}};
  for (const Case& c : akCases) {
    SCOPED_TRACE(c.uiLayout);
    PrimPtr p = Make(P::CLF_XY, 4);
    EXPECT_TRUE(p->CheckIndices());  // no index buffer
    ASSERT_TRUE(p->AddBuffer(P::BT_INDEX, c.usCount, c.uiLayout));
    unsigned short* pus = reinterpret_cast<unsigned short*>(p->Lock(P::BT_INDEX, P::LF_WRITEONLY));
    // The indices cycle through 0..3, all below the 4 vertices; the writes after Unlock go through
    // the pointer from the lock into the same buffer.
    for (size_t i = 0; i < c.tEntries; ++i) pus[i] = static_cast<unsigned short>(i % 4);
    p->Unlock(P::BT_INDEX);
    EXPECT_TRUE(p->CheckIndices());
    pus[c.tEntries - 1] = 4;  // the last entry of the last element
    EXPECT_FALSE(p->CheckIndices());
    // The largest 16-bit value is also out of range for 4 vertices.
    pus[c.tEntries - 1] = 0xFFFF;
    EXPECT_FALSE(p->CheckIndices());
    pus[c.tEntries - 1] = 3;
    // Fewer vertices in use make a valid index invalid.
    ASSERT_TRUE(p->ResizeCoordBuffer(3));
    EXPECT_FALSE(p->CheckIndices());
  }
}

// --- Locks and state ---------------------------------------------------------

TEST_F(PrimitiveTest, LocksMoveTheStateAndCount) {
  // The locks below check the state after each unlock: a read-write lock on coordinates sets
  // exactly SF_LOCKED, and its unlock turns the state into SF_FILLED.
  PrimPtr p = Make(P::CLF_XY, 3);
  Zov_UByte* pub = p->Lock(P::BT_COORD, P::LF_READWRITE);
  EXPECT_EQ(pub, p->GetBuffer(P::BT_COORD, 0));
  EXPECT_EQ(p->GetState(), static_cast<Zov_UInt>(P::SF_LOCKED));
  EXPECT_EQ(p->GetLockCount(), 1u);
  p->Unlock(P::BT_COORD);
  EXPECT_EQ(p->GetState(), static_cast<Zov_UInt>(P::SF_FILLED));
  EXPECT_EQ(p->GetLockCount(), 0u);

  // A read-only lock changes nothing but the count.
  p->Lock(P::BT_COORD, P::LF_READONLY);
  EXPECT_EQ(p->GetState(), static_cast<Zov_UInt>(P::SF_FILLED));
  // Unlocking a different type from the one locked still ends that single read-only lock: the
  // count returns to 0 and SF_FILLED stays.
  p->Unlock(P::BT_TRANSFORMED);
  EXPECT_EQ(p->GetState(), static_cast<Zov_UInt>(P::SF_FILLED));
  EXPECT_EQ(p->GetLockCount(), 0u);

  // Writing the transformed buffer makes the primitive a 3D one.
  ASSERT_TRUE(p->AddBuffer(P::BT_TRANSFORMED, 3, 0));
  // AddBuffer only allocates; CheckBuffer fails until a write to the transformed buffer is
  // recorded in the state.
  EXPECT_FALSE(p->CheckBuffer(P::BT_TRANSFORMED, 0, 0));  // holds no result yet
  EXPECT_FALSE(p->IsCoord3d());
  p->Lock(P::BT_TRANSFORMED, P::LF_WRITEONLY);
  p->Unlock(P::BT_TRANSFORMED);
  // The mask keeps the low state bits, which after a write-only unlock of BT_TRANSFORMED hold
  // SF_TRANSFORMED.
  EXPECT_EQ(p->GetState() & 0x1Fu, static_cast<Zov_UInt>(P::SF_TRANSFORMED));
  EXPECT_TRUE(p->IsCoord3d());
  EXPECT_TRUE(p->CheckBuffer(P::BT_TRANSFORMED, 0, 0));
  Zov_UInt uiPitch = 0;
  // GetCoord now returns the transformed block with its 12-byte pitch instead of the 8-byte source
  // points.
  EXPECT_EQ(p->GetCoord(uiPitch), p->GetBuffer(P::BT_TRANSFORMED, 0));
  EXPECT_EQ(uiPitch, 12u);

  // Other buffers leave the state; a coordinate unlock drops the transform.
  p->Lock(P::BT_INDEXATTRIB, P::LF_READWRITE);
  p->Unlock(P::BT_INDEXATTRIB);
  EXPECT_EQ(p->GetState() & 0x1Fu, static_cast<Zov_UInt>(P::SF_TRANSFORMED));
  p->Lock(P::BT_COORD, P::LF_WRITEONLY);
  p->Unlock(P::BT_COORD);
  // A coordinate write makes the transformed points stale, so the state falls back to plain
  // SF_FILLED and GetCoord returns the source points again.
  EXPECT_EQ(p->GetState(), static_cast<Zov_UInt>(P::SF_FILLED));
  EXPECT_FALSE(p->IsCoord3d());
  EXPECT_EQ(p->GetCoord(uiPitch), p->GetBuffer(P::BT_COORD, 0));
  EXPECT_EQ(uiPitch, 8u);

  // Only the last flag of nested locks counts.
  p->Lock(P::BT_COORD, P::LF_READWRITE);
  p->Lock(P::BT_COORD, P::LF_READONLY);
  p->Unlock(P::BT_COORD);
  // After one of the two unlocks SF_LOCKED is still set beside SF_FILLED.
  EXPECT_EQ(p->GetState(), static_cast<Zov_UInt>(P::SF_FILLED | P::SF_LOCKED));
  p->Unlock(P::BT_COORD);
  EXPECT_EQ(p->GetLockCount(), 0u);

  // An unlock without a lock neither wraps the count nor changes the state.
  p->Lock(P::BT_COORD, P::LF_READWRITE);
  const Zov_UInt uiLockedState = p->GetState();
  // One lock is followed by two unlocks: the count stops at 0 and the state keeps the value it had
  // while locked.
  p->Unlock(P::BT_NORMAL);
  p->Unlock(P::BT_COORD);
  EXPECT_EQ(p->GetLockCount(), 0u);
  EXPECT_EQ(p->GetState(), uiLockedState);
}

// Resizing within the allocated capacity keeps the block and changes only the count. Growing past
// it reallocates both the coordinate and the transformed buffers.
TEST_F(PrimitiveTest, ResizeCoordBufferGrowsButNeverShrinks) {
  PrimPtr p = Make(P::CLF_XY, 10);
  Zov_UByte* pubOld = p->GetBuffer(P::BT_COORD, 0);
  // Without a destination, Transform2d writes the primitive's own transformed buffer, allocated
  // here for all 10 vertices.
  ASSERT_TRUE(p->Transform2d(Zelm_Matrix2(true), Zelm_Vector2(), 0));
  EXPECT_EQ(p->GetCount(P::BT_TRANSFORMED), 10);

  // Shrinking to 4 keeps the 10-record block. Count and base size drop to 4, and the transform is
  // dropped, so the state returns to SF_FILLED.
  ASSERT_TRUE(p->ResizeCoordBuffer(4));
  EXPECT_EQ(p->GetBuffer(P::BT_COORD, 0), pubOld);
  EXPECT_EQ(p->GetCoordBuffersize(), 10);
  EXPECT_EQ(p->GetCount(P::BT_COORD), 4);
  EXPECT_EQ(p->GetBasesize(), 4);
  EXPECT_EQ(p->GetState(), static_cast<Zov_UInt>(P::SF_FILLED));
  EXPECT_FALSE(p->CheckBuffer(P::BT_TRANSFORMED, 0, 0));

  // Back up to the capacity: still the same block.
  ASSERT_TRUE(p->ResizeCoordBuffer(10));
  EXPECT_EQ(p->GetBuffer(P::BT_COORD, 0), pubOld);

  // 300 exceeds the capacity of 10, so a new block of 300 * 8 = 2400 bytes is allocated, and the
  // transformed buffer grows to 300 * 12 = 3600.
  ASSERT_TRUE(p->ResizeCoordBuffer(300));
  EXPECT_EQ(p->GetCoordBuffersize(), 300);
  EXPECT_EQ(p->GetBasesize(), 300);
  ExpectBlockSize(p->GetBuffer(P::BT_COORD, 0), 300 * 8);
  // The transformed buffer keeps up.
  EXPECT_EQ(p->GetCount(P::BT_TRANSFORMED), 300);
  ExpectBlockSize(p->GetBuffer(P::BT_TRANSFORMED, 0), 300 * 12);

  // A primitive without coordinate fragment cannot hold vertices.
  PrimPtr q = Make(P::ALF_COLOR, 4);
  // ALF_COLOR without a coordinate flag has no coordinate buffer to resize, so the base size stays
  // 0.
  EXPECT_FALSE(q->ResizeCoordBuffer(8));
  EXPECT_EQ(q->GetBasesize(), 0);
  EXPECT_EQ(q->GetVertexCount(), 0);
}

// --- Transforms ---------------------------------------------------------------

const Zelm_Matrix2 kM2(1.5f, -0.25f, 0.75f, 2.0f);
const Zelm_Vector2 kT2(10.0f, -20.0f);
const Zelm_Matrix3 kM3(1.5f, -0.25f, 0.5f, 0.75f, 2.0f, -1.0f, 0.125f, 3.0f, 0.5f);
const Zelm_Vector3 kT3(10.0f, -20.0f, 30.0f);
const double kTol = 1e-4;
// Marks output slots a transform must not write: an exact compare against it shows a coordinate
// was left alone.
const Zov_Float kSentinel = -12345.0f;

// Transform2d into a caller's array must give the same x and y for both coordinate layouts under
// each flag, and must leave z and unused slots untouched.
TEST_F(PrimitiveTest, Transform2dIntoADestination) {
  // Both layouts: only x and y are read, only x and y are written.
  for (Zov_UInt uiLayout : {static_cast<Zov_UInt>(P::CLF_XY), static_cast<Zov_UInt>(P::CLF_XYZ)}) {
    SCOPED_TRACE(uiLayout);
    PrimPtr p = Make(uiLayout, 3);
    const double ad[3][3] = {{1, 2, 7}, {-3, 0.5, 8}, {100, -40, 9}};
    Zov_Float* pf = reinterpret_cast<Zov_Float*>(p->Lock(P::BT_COORD, P::LF_WRITEONLY));
    // Floats per point, 2 for CLF_XY and 3 for CLF_XYZ, so the z column of ad is written only for
    // the 3D layout.
    const Zov_UInt uiStride = p->GetPitch(P::BT_COORD) / 4;
    for (int i = 0; i < 3; ++i)
      for (Zov_UInt j = 0; j < uiStride; ++j) pf[i * uiStride + j] = static_cast<Zov_Float>(ad[i][j]);
    p->Unlock(P::BT_COORD);

    for (Zov_UInt uiFlags : {0u, static_cast<Zov_UInt>(P::TF_TRANSLATION_ONLY), static_cast<Zov_UInt>(P::TF_SCALE_ONLY),
                             static_cast<Zov_UInt>(P::TF_NO_TRANSLATION)}) {
      SCOPED_TRACE(uiFlags);
      // Four slots for three vertices: the fourth shows the transform stops at the vertex count.
      Zelm_Coord3D akOut[4];
      for (Zelm_Coord3D& c : akOut) c = {kSentinel, kSentinel, kSentinel};
      p->Transform2d(kM2, kT2, akOut, uiFlags);
      for (int i = 0; i < 3; ++i) {
        const double x = ad[i][0], y = ad[i][1];
        double ex, ey;
        // Translation only adds kT2: the point (1, 2) goes to (11, -18).
        if (uiFlags == P::TF_TRANSLATION_ONLY) {
          ex = x + kT2.x;
          ey = y + kT2.y;
        } else if (uiFlags == P::TF_SCALE_ONLY) {
          ex = kM2[0][0] * x + kT2.x;
          ey = kM2[1][1] * y + kT2.y;
        } else {  // no-translation is not examined
          ex = kM2[0][0] * x + kM2[0][1] * y + kT2.x;
          ey = kM2[1][0] * x + kM2[1][1] * y + kT2.y;
        }
        EXPECT_NEAR(akOut[i].x, ex, kTol);
        EXPECT_NEAR(akOut[i].y, ey, kTol);
        // z keeps the sentinel, so the 2D transform writes only x and y of each Zelm_Coord3D.
        EXPECT_EQ(akOut[i].z, kSentinel);
      }
      EXPECT_EQ(akOut[3].x, kSentinel);  // only the vertices in use
    }
  }
}

// Transform3d is checked on a flat primitive and a 3D one with the same x and y values; the flat
// one behaves as if z were 0.
TEST_F(PrimitiveTest, Transform3dOfFlatAndSolidPrimitives) {
  const double ad[2][3] = {{1, 2, 3}, {-4, 0.5, -6}};
  PrimPtr p2 = Make(P::CLF_XY, 2);
  WritePoints2(p2.get(), {1, 2, -4, 0.5f});
  PrimPtr p3 = Make(P::CLF_XYZ, 2);
  Zov_Float* pf = reinterpret_cast<Zov_Float*>(p3->Lock(P::BT_COORD, P::LF_WRITEONLY));
  for (int i = 0; i < 6; ++i) pf[i] = static_cast<Zov_Float>(ad[i / 3][i % 3]);
  p3->Unlock(P::BT_COORD);

  for (bool b3d : {false, true}) {
    for (Zov_UInt uiFlags : {0u, static_cast<Zov_UInt>(P::TF_TRANSLATION_ONLY), static_cast<Zov_UInt>(P::TF_SCALE_ONLY),
                             static_cast<Zov_UInt>(P::TF_ASSIGN_DEPTH)}) {
      SCOPED_TRACE(testing::Message() << b3d << "/" << uiFlags);
      Zelm_Coord3D akOut[2];
      for (Zelm_Coord3D& c : akOut) c = {kSentinel, kSentinel, kSentinel};
      (b3d ? p3 : p2)->Transform3d(kM3, kT3, akOut, uiFlags);
      for (int i = 0; i < 2; ++i) {
        const double x = ad[i][0], y = ad[i][1], z = b3d ? ad[i][2] : 0.0;
        double e[3];
        if (!b3d && uiFlags == P::TF_ASSIGN_DEPTH) {
          // Only the depth is placed; x and y stay as they were.
          e[0] = kSentinel;
          e[1] = kSentinel;
          e[2] = kT3.z;
        } else if (uiFlags & P::TF_TRANSLATION_ONLY) {
          e[0] = x + kT3.x;
          e[1] = y + kT3.y;
          e[2] = z + kT3.z;
        } else if (uiFlags & P::TF_SCALE_ONLY) {
          e[0] = kM3[0][0] * x + kT3.x;
          e[1] = kM3[1][1] * y + kT3.y;
          // For the 3D point (1, 2, 3) this gives (11.5, -16, 0.5 * 3 + 30 = 31.5); a flat point's
          // depth is just kT3.z, 30.
          e[2] = (b3d ? kM3[2][2] * z : 0.0) + kT3.z;
        } else {
          // Row r of kM3 times (x, y, z) plus the r-th translation; for a flat primitive z is 0,
          // so the third column drops out.
          for (int r = 0; r < 3; ++r) e[r] = kM3[r][0] * x + kM3[r][1] * y + kM3[r][2] * z + kT3[r];
        }
        EXPECT_NEAR(akOut[i].x, e[0], kTol);
        EXPECT_NEAR(akOut[i].y, e[1], kTol);
        EXPECT_NEAR(akOut[i].z, e[2], kTol);
      }
    }
  }
}

// The primitive's own transforms fill its transformed buffer, and they switch what GetCoord and
// IsCoord3d report. Projecting and transforming again each update the state.
TEST_F(PrimitiveTest, OwnTransformsFillTheTransformedBufferAndSwitchTheView) {
  PrimPtr p = Make(P::CLF_XY, 4);
  WritePoints2(p.get(), {0, 0, 1, 0, 1, 1, 0, 1});
  ASSERT_TRUE(p->ResizeCoordBuffer(2));  // capacity 4, two in use

  // Identity plus (5, 6, 7): vertex 1 at (1, 0) becomes (6, 6, 7), the flat point taking its depth
  // from the translation.
  ASSERT_TRUE(p->Transform3d(Zelm_Matrix3(true), Zelm_Vector3(5, 6, 7), 0));
  // The first transformation allocates for the whole capacity.
  EXPECT_EQ(p->GetCount(P::BT_TRANSFORMED), 4);
  EXPECT_EQ(p->GetState(), static_cast<Zov_UInt>(P::SF_FILLED | P::SF_TRANSFORMED3D));
  EXPECT_TRUE(p->IsCoord3d());
  Zov_UInt uiPitch = 0;
  const Zelm_Coord3D* pk = reinterpret_cast<const Zelm_Coord3D*>(p->GetCoord(uiPitch));
  ASSERT_NE(pk, nullptr);
  EXPECT_EQ(uiPitch, 12u);
  EXPECT_EQ(pk[1].x, 6.0f);
  EXPECT_EQ(pk[1].y, 6.0f);
  EXPECT_EQ(pk[1].z, 7.0f);

  // With a null destination the projection goes to the shared scratch buffer, as the projection
  // test shows; here only the SF_PROJECTED flag matters.
  p->Project3d(Zelm_Matrix3(true), Zelm_Vector2(), 1, 100, pk, nullptr, 2, 0);
  EXPECT_TRUE(p->GetState() & P::SF_PROJECTED);
  // The second transform rewrites x and y of the same records through which pk still reads: (1, 0)
  // plus (-1, -2) gives (0, -2).
  ASSERT_TRUE(p->Transform2d(Zelm_Matrix2(true), Zelm_Vector2(-1, -2), 0));
  // Transforming again drops the projection and the 3D view.
  EXPECT_EQ(p->GetState(), static_cast<Zov_UInt>(P::SF_FILLED | P::SF_TRANSFORMED2D));
  EXPECT_FALSE(p->IsCoord3d());
  EXPECT_EQ(pk[1].x, 0.0f);
  EXPECT_EQ(pk[1].y, -2.0f);
  EXPECT_EQ(pk[1].z, 7.0f);  // the 2D transform leaves the depth
}

// --- Projection --------------------------------------------------------------

TEST_F(PrimitiveTest, Project3dDividesByDepthAndMarksPointsOutsideTheRange) {
  // Diagonal scale: x by 200, y by 150 and depth by 0.5. The divisor w is 0.5 * z, and the source
  // depth z is what the 1..100 range is applied to.
  const Zelm_Matrix3 kScale(200, 0, 0, 0, 150, 0, 0, 0, 0.5f);
  const Zelm_Vector2 kCenter(160, 120);
  const Zov_Float fNaN = std::numeric_limits<Zov_Float>::quiet_NaN();
  const Zelm_Coord3D akSrc[] = {{10, 20, 10}, {-5, 3, 1}, {1, 1, 0.5f}, {1, 1, 100.5f}, {7, 7, fNaN}, {-30, 0, 100}};
  // Depths 10, 1 and 100 are inside, so both ends of the range count; 0.5, 100.5 and NaN are
  // outside.
  const bool abInside[] = {true, true, false, false, false, true};
  const size_t n = sizeof(akSrc) / sizeof(akSrc[0]);

  PrimPtr p = Make(P::CLF_XYZ, 1);
  Zelm_Coord3D akDst[n];
  for (Zelm_Coord3D& c : akDst) c = {kSentinel, kSentinel, kSentinel};
  ASSERT_TRUE(p->Project3d(kScale, kCenter, 1.0f, 100.0f, akSrc, akDst, n, 0));
  for (size_t i = 0; i < n; ++i) {
    SCOPED_TRACE(i);
    // Points outside get z = 0 while their x and y slots keep what was there.
    if (!abInside[i]) {
      EXPECT_EQ(akDst[i].z, 0.0f);
      EXPECT_EQ(akDst[i].x, kSentinel);
      EXPECT_EQ(akDst[i].y, kSentinel);
      continue;
    }
    const double w = 0.5 * akSrc[i].z;
    // For (10, 20, 10): w = 5, so x = 160 + 2 * 200 = 560 and y = 120 + 4 * 150 = 720.
    EXPECT_NEAR(akDst[i].x, 160.0 + akSrc[i].x / w * 200.0, kTol);
    EXPECT_NEAR(akDst[i].y, 120.0 + akSrc[i].y / w * 150.0, kTol);
    // The stored depth is the reciprocal 1/w: 0.2 for w = 5.
    EXPECT_NEAR(akDst[i].z, 1.0 / w, 1e-6);
  }
  // This primitive was never filled, so SF_PROJECTED is its whole state.
  EXPECT_EQ(p->GetState(), static_cast<Zov_UInt>(P::SF_PROJECTED));

  // In place, and into the shared buffer, alike.
  Zelm_Coord3D akInPlace[n];
  std::memcpy(akInPlace, akSrc, sizeof(akSrc));
  // Source and destination may be the same array.
  ASSERT_TRUE(p->Project3d(kScale, kCenter, 1.0f, 100.0f, akInPlace, akInPlace, n, 0));
  // A null destination writes the shared projected buffer, whose capacity must then cover all n
  // points.
  ASSERT_TRUE(p->Project3d(kScale, kCenter, 1.0f, 100.0f, akSrc, nullptr, n, 0));
  Zov_UInt uiPitch = 0;
  const Zelm_Coord3D* pkShared = P::GetSharedProjected(uiPitch);
  ASSERT_NE(pkShared, nullptr);
  EXPECT_EQ(uiPitch, 12u);
  EXPECT_GE(P::GetSharedProjectedCapacity(), n);
  for (size_t i = 0; i < n; ++i) {
    // Outside points are compared on z only, since their x and y slots keep whatever they held
    // before.
    EXPECT_EQ(akInPlace[i].z, akDst[i].z) << i;
    EXPECT_EQ(pkShared[i].z, akDst[i].z) << i;
    if (abInside[i]) {
      EXPECT_EQ(akInPlace[i].x, akDst[i].x) << i;
      EXPECT_EQ(pkShared[i].y, akDst[i].y) << i;
    }
  }
  // A null source is refused.
  EXPECT_FALSE(p->Project3d(kScale, kCenter, 1, 100, nullptr, akDst, 1, 0));
}

// --- Derived data ---------------------------------------------------------------

TEST_F(PrimitiveTest, FaceNormalsOfATriangleList) {
  // AddFaceNormals needs an index buffer and fails when any index is past the vertices in use. It
  // still fills the faces it can, and it regrows the normal buffer to match the triangle count.
  PrimPtr p = Make(P::CLF_XYZ, 5);
  // The first triangle, (0,0,0), (4,0,0), (0,3,0), lies in the z = 0 plane.
  const double ad[5][3] = {{0, 0, 0}, {4, 0, 0}, {0, 3, 0}, {1, 2, 3}, {-2, 5, 1}};
  Zov_Float* pf = reinterpret_cast<Zov_Float*>(p->Lock(P::BT_COORD, P::LF_WRITEONLY));
  for (int i = 0; i < 15; ++i) pf[i] = static_cast<Zov_Float>(ad[i / 3][i % 3]);
  p->Unlock(P::BT_COORD);

  EXPECT_FALSE(p->AddFaceNormals());  // no index buffer
  ASSERT_TRUE(p->AddBuffer(P::BT_INDEX, 3, P::IBLT_TRILIST));
  unsigned short* pus = reinterpret_cast<unsigned short*>(p->Lock(P::BT_INDEX, P::LF_WRITEONLY));
  const unsigned short ausIdx[9] = {0, 1, 2, 2, 3, 4, 4, 1, 3};
  std::memcpy(pus, ausIdx, sizeof(ausIdx));
  p->Unlock(P::BT_INDEX);

  ASSERT_TRUE(p->AddFaceNormals());
  ASSERT_TRUE(p->CheckBuffer(P::BT_INDEXNORMAL, 3, 0));
  const Zov_Float* pfN = reinterpret_cast<const Zov_Float*>(p->GetBuffer(P::BT_INDEXNORMAL, 0));
  for (int t = 0; t < 3; ++t) {
    const double* a = ad[ausIdx[t * 3]];
    const double* b = ad[ausIdx[t * 3 + 1]];
    const double* c = ad[ausIdx[t * 3 + 2]];
    const double u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    const double v[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
    // Cross product of the two edges from the first corner, then normalised: (4,0,0) x (0,3,0) =
    // (0,0,12), length 12, giving (0,0,1).
    double n[3] = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]};
    const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(pfN[t * 3 + k], n[k] / len, 1e-5) << t << "/" << k;
  }
  EXPECT_NEAR(pfN[2], 1.0, 1e-6);  // (4,0,0) x (0,3,0) points along +z

  // An index past the vertices in use: that face gets no normal, the others
  // do, and nothing outside the buffer is read.
  pus[5] = 5;
  EXPECT_FALSE(p->AddFaceNormals());
  // The second face's three floats are zeroed, while the first face keeps its normal.
  EXPECT_EQ(pfN[3], 0.0f);
  EXPECT_EQ(pfN[4], 0.0f);
  EXPECT_EQ(pfN[5], 0.0f);
  EXPECT_NEAR(pfN[2], 1.0, 1e-6);
  pus[5] = 4;
  ASSERT_TRUE(p->ResizeCoordBuffer(4));  // vertex 4 is no longer in use
  EXPECT_FALSE(p->AddFaceNormals());

  // A grown index buffer gets a normal buffer to match.
  ASSERT_TRUE(p->AddBuffer(P::BT_INDEX, 40, P::IBLT_TRILIST));
  // All-zero indices are in range but make every triangle degenerate, and the call still succeeds.
  std::memset(p->GetBuffer(P::BT_INDEX, 0), 0, 40 * 6);
  EXPECT_TRUE(p->AddFaceNormals());
  EXPECT_GE(p->GetCount(P::BT_INDEXNORMAL), 40);
}

TEST_F(PrimitiveTest, FaceNormalsNeedA3dTriangleKind) {
  // A fan gets the buffer but no values.
  PrimPtr f = Make(P::CLF_XYZ, 4);
  ASSERT_TRUE(f->AddBuffer(P::BT_INDEX, 2, P::IBLT_FAN));
  EXPECT_TRUE(f->AddFaceNormals());
  EXPECT_TRUE(f->CheckBuffer(P::BT_INDEXNORMAL, 2, 0));

  PrimPtr l = Make(P::CLF_XYZ, 4);
  ASSERT_TRUE(l->AddBuffer(P::BT_INDEX, 2, P::IBLT_LINELIST));
  // Line lists have no faces, so no normals are made.
  EXPECT_FALSE(l->AddFaceNormals());

  PrimPtr flat = Make(P::CLF_XY, 4);
  ASSERT_TRUE(flat->AddBuffer(P::BT_INDEX, 1, P::IBLT_TRILIST));
  // A flat CLF_XY trilist is refused.
  EXPECT_FALSE(flat->AddFaceNormals());
  // A flat buffer seen as 3D through its transformed state still has only
  // 8-byte points: they are not read as 12-byte ones.
  flat->Lock(P::BT_TRANSFORMED, P::LF_WRITEONLY);
  flat->Unlock(P::BT_TRANSFORMED);
  ASSERT_TRUE(flat->IsCoord3d());
  std::memset(flat->GetBuffer(P::BT_INDEX, 0), 0, 6);
  // The all-zero indices are in range, so only the 8-byte point pitch can cause this refusal.
  EXPECT_FALSE(flat->AddFaceNormals());
}

// FillRefLengths writes into the RL fragment of each attribute record the length of the edge from
// that vertex to the next. The last vertex pairs with the first.
TEST_F(PrimitiveTest, ReferenceLengthsCloseTheOutline) {
  // RL alone sits at offset 0 and after colour at offset 4, so both positions are covered.
  for (Zov_UInt uiAttr : {static_cast<Zov_UInt>(P::ALF_RL), static_cast<Zov_UInt>(P::ALF_COLOR | P::ALF_RL)}) {
    SCOPED_TRACE(uiAttr);
    PrimPtr p = Make(P::CLF_XY | uiAttr, 4);
    WritePoints2(p.get(), {0, 0, 10, 0, 10, 10, 0, 10});
    Zov_UByte* pubAttr = p->GetBuffer(P::BT_ATTRIB, 0);
    std::memset(pubAttr, 0, 4 * p->GetPitch(P::BT_ATTRIB));
    // A 10 by 10 square: each of the four sides is 10.
    p->FillRefLengths();
    const Zov_UByte* pubRL = p->GetBuffer(P::BT_ATTRIB, P::ALF_RL);
    for (int k = 0; k < 4; ++k) {
      Zov_Float f;
      std::memcpy(&f, pubRL + k * p->GetPitch(P::BT_ATTRIB), 4);
      EXPECT_EQ(f, 10.0f) << k;
    }
    if (uiAttr & P::ALF_COLOR) {
      EXPECT_EQ(pubAttr[0], 0);  // colours untouched
    }

    // A triangle: 3-4-5.
    WritePoints2(p.get(), {0, 0, 3, 0, 3, 4, 0, 0});
    // Only the first three points stay in use, so the fourth pair written above is ignored.
    ASSERT_TRUE(p->ResizeCoordBuffer(3));
    p->FillRefLengths();
    // Edges (0,0)-(3,0) = 3 and (3,0)-(3,4) = 4, and the closing edge (3,4)-(0,0) = 5.
    const double adExpect[3] = {3, 4, 5};
    for (int k = 0; k < 3; ++k) {
      Zov_Float f;
      std::memcpy(&f, pubRL + k * p->GetPitch(P::BT_ATTRIB), 4);
      EXPECT_NEAR(f, adExpect[k], 1e-6) << k;
    }
  }
  // More vertices than attribute records: only the records there are.
  PrimPtr g = Make(P::CLF_XY | P::ALF_RL, 2);
  ASSERT_TRUE(g->ResizeCoordBuffer(50));
  std::memset(g->GetBuffer(P::BT_COORD, 0), 0, 50 * 8);
  // This has no expectation: under AddressSanitizer a write past the 2 attribute records would
  // fail the test.
  g->FillRefLengths();
  // Nothing for 3D primitives.
  PrimPtr s = Make(P::CLF_XYZ | P::ALF_RL, 2);
  Zov_UByte* pub = s->GetBuffer(P::BT_ATTRIB, P::ALF_RL);
  std::memset(s->GetBuffer(P::BT_COORD, 0), 0x40, 24);
  std::memset(pub, 0, 8);
  s->FillRefLengths();
  EXPECT_EQ(pub[0], 0);
}

// --- Sharing --------------------------------------------------------------------

TEST_F(PrimitiveTest, DestroyingTheSourceCutsItsBorrowersLoose) {
  // Raw pointer so the source can be released while its borrowers live on.
  P* pkSource = new P(nullptr, P::CLF_XY | P::ALF_COLOR, 8);
  PrimPtr a = Make(P::CLF_XY | P::ALF_COLOR, 3);
  PrimPtr b = Make(P::CLF_XY | P::ALF_COLOR, 5);
  // Both borrowers take the source's attribute block; they also take its vertex count of 8.
  ASSERT_TRUE(a->ShareBufferFrom(pkSource, P::BT_ATTRIB));
  ASSERT_TRUE(b->ShareBufferFrom(pkSource, P::BT_ATTRIB));
  EXPECT_EQ(a->GetBuffer(P::BT_ATTRIB, 0), pkSource->GetBuffer(P::BT_ATTRIB, 0));
  EXPECT_TRUE(a->IsShared(P::BT_ATTRIB));
  EXPECT_EQ(a->GetShareSource(), pkSource);
  EXPECT_EQ(a->GetBasesize(), 8);  // the source's vertex count comes along
  EXPECT_EQ(pkSource->GetShareTargetCount(), 2u);
  // Sharing twice does not list a borrower twice.
  ASSERT_TRUE(a->ShareBufferFrom(pkSource, P::BT_ATTRIB));
  EXPECT_EQ(pkSource->GetShareTargetCount(), 2u);
  // The borrowed records are written through either primitive.
  a->GetBuffer(P::BT_ATTRIB, 0)[0] = 0x5A;
  EXPECT_EQ(pkSource->GetBuffer(P::BT_ATTRIB, 0)[0], 0x5A);

  // Releasing the source detaches both borrowers. The attribute buffer and share link are gone,
  // and the base size returns to their own coordinate count: 3 for a, 5 for b.
  pkSource->Release();
  for (P* p : {a.get(), b.get()}) {
    EXPECT_EQ(p->GetBuffer(P::BT_ATTRIB, 0), nullptr);
    EXPECT_FALSE(p->CheckBuffer(P::BT_ATTRIB, 0, 0));
    EXPECT_FALSE(p->IsShared(P::BT_ATTRIB));
    EXPECT_EQ(p->GetShareSource(), nullptr);
    EXPECT_EQ(p->GetBasesize(), p->GetCount(P::BT_COORD));
  }
  EXPECT_EQ(a->GetBasesize(), 3);
  // The borrowers' own buffers are intact.
  std::memset(a->GetBuffer(P::BT_COORD, 0), 0, 3 * 8);
}

// A borrower that goes away must remove itself from its source's list. Dropping a share by hand
// does the same.
TEST_F(PrimitiveTest, DestroyingABorrowerLeavesTheSourceList) {
  PrimPtr src = Make(P::CLF_XYZ, 4);
  P* pkBorrower = new P(nullptr, P::CLF_XYZ, 2);
  ASSERT_TRUE(pkBorrower->ShareBufferFrom(src.get(), P::BT_COORD));
  // The borrowed points bring the source's count of 4 instead of the borrower's own 2.
  EXPECT_EQ(pkBorrower->GetVertexCount(), 4);
  pkBorrower->Release();  // must not free the source's points
  EXPECT_EQ(src->GetShareTargetCount(), 0u);
  // The source's 4 * 12 = 48 bytes are still writable after the borrower is gone.
  std::memset(src->GetBuffer(P::BT_COORD, 0), 0, 48);

  // DropShares by hand also leaves the list.
  PrimPtr c = Make(P::CLF_XYZ, 2);
  ASSERT_TRUE(c->ShareBufferFrom(src.get(), P::BT_COORD));
  c->DropShares(src.get());
  EXPECT_EQ(src->GetShareTargetCount(), 0u);
  EXPECT_EQ(c->GetBuffer(P::BT_COORD, 0), nullptr);
  // c gave up its own points when it borrowed, so dropping the share leaves it with none.
  EXPECT_EQ(c->GetBasesize(), 0);
  EXPECT_EQ(c->GetVertexCount(), 0);
}

// Each refused share below would pair records of different shape, borrow from nothing or from
// itself, or name an unknown type.
TEST_F(PrimitiveTest, SharingIsRefusedWhereRecordsWouldBeMisread) {
  PrimPtr xy = Make(P::CLF_XY | P::ALF_COLOR, 4);
  PrimPtr xyz = Make(P::CLF_XYZ | P::ALF_UV1, 4);
  PrimPtr plain = Make(P::CLF_XY, 4);
  Zov_UByte* pubOwn = xyz->GetBuffer(P::BT_COORD, 0);
  EXPECT_FALSE(xyz->ShareBufferFrom(xy.get(), P::BT_COORD));       // 8-byte points read as 12
  EXPECT_FALSE(xyz->ShareBufferFrom(xy.get(), P::BT_ATTRIB));      // colour read as UV
  EXPECT_FALSE(plain->ShareBufferFrom(xy.get(), P::BT_ATTRIB));    // no attributes here
  EXPECT_FALSE(xy->ShareBufferFrom(plain.get(), P::BT_INDEX));     // nothing to borrow
  EXPECT_FALSE(xy->ShareBufferFrom(nullptr, P::BT_COORD));
  EXPECT_FALSE(xy->ShareBufferFrom(xy.get(), P::BT_COORD));
  EXPECT_FALSE(xy->ShareBufferFrom(plain.get(), P::BT_QUANTITY));
  // The refusals must leave xyz's own points and create no share links on either side.
  EXPECT_EQ(xyz->GetBuffer(P::BT_COORD, 0), pubOwn);
  EXPECT_EQ(xy->GetShareTargetCount() + plain->GetShareTargetCount(), 0u);
  EXPECT_EQ(xyz->GetShareSource(), nullptr);

  // Index buffers bring their kind along.
  ASSERT_TRUE(xy->AddBuffer(P::BT_INDEX, 2, P::IBLT_TRILIST));
  ASSERT_TRUE(plain->AddBuffer(P::BT_INDEX, 5, P::IBLT_FAN));
  // plain had its own 5-element fan. Borrowing takes xy's count of 2 and its trilist kind, so the
  // pitch becomes 6.
  ASSERT_TRUE(plain->ShareBufferFrom(xy.get(), P::BT_INDEX));
  EXPECT_TRUE(plain->CheckBuffer(P::BT_INDEX, 0, P::IBLT_TRILIST));
  EXPECT_FALSE(plain->CheckBuffer(P::BT_INDEX, 0, P::IBLT_FAN));
  EXPECT_EQ(plain->GetPitch(P::BT_INDEX), 6u);
  EXPECT_EQ(plain->GetCount(P::BT_INDEX), 2);
}

TEST_F(PrimitiveTest, SharedBuffersStayValidWhenEitherSideRegrows) {
  PrimPtr src = Make(P::CLF_XY, 4);
  PrimPtr dst = Make(P::CLF_XY, 2);
  ASSERT_TRUE(dst->ShareBufferFrom(src.get(), P::BT_COORD));
  // The borrower sees the source's capacity of 4, not its own 2.
  EXPECT_EQ(dst->GetCoordBuffersize(), 4);

  // The source regrows: the borrower follows the new block.
  ASSERT_TRUE(src->ResizeCoordBuffer(100));
  EXPECT_EQ(dst->GetBuffer(P::BT_COORD, 0), src->GetBuffer(P::BT_COORD, 0));
  EXPECT_EQ(dst->GetCount(P::BT_COORD), 100);
  // AddBuffer on the source replaces its coordinates with 3 records. The borrower follows that
  // block too, and its vertices in use drop to at most 3.
  ASSERT_TRUE(src->AddBuffer(P::BT_COORD, 3, 0));
  EXPECT_EQ(dst->GetBuffer(P::BT_COORD, 0), src->GetBuffer(P::BT_COORD, 0));
  EXPECT_EQ(dst->GetCount(P::BT_COORD), 3);
  EXPECT_LE(dst->GetVertexCount(), 3);
  ASSERT_TRUE(src->ResizeCoordBuffer(3));

  // Within the borrowed capacity the borrower keeps writing the source's
  // points; beyond it, it gets a block of its own and the source keeps its.
  ASSERT_TRUE(dst->ResizeCoordBuffer(2));
  EXPECT_TRUE(dst->IsShared(P::BT_COORD));
  // 50 exceeds it, so the borrower takes a block of its own.
  ASSERT_TRUE(dst->ResizeCoordBuffer(50));
  EXPECT_FALSE(dst->IsShared(P::BT_COORD));
  EXPECT_NE(dst->GetBuffer(P::BT_COORD, 0), src->GetBuffer(P::BT_COORD, 0));
  // Both blocks must be writable in full, each by its owner.
  std::memset(dst->GetBuffer(P::BT_COORD, 0), 0, 50 * 8);
  std::memset(src->GetBuffer(P::BT_COORD, 0), 0, 3 * 8);

  // Transforming into a borrowed transformed buffer that is too small
  // likewise takes a block of its own.
  PrimPtr t = Make(P::CLF_XY, 2);
  // t's transformed buffer holds 2 records, which dst then borrows.
  ASSERT_TRUE(t->Transform2d(Zelm_Matrix2(true), Zelm_Vector2(), 0));
  ASSERT_TRUE(dst->ShareBufferFrom(t.get(), P::BT_TRANSFORMED));
  EXPECT_EQ(src->GetShareTargetCount(), 0u);  // one owner at a time
  // dst has 50 vertices but the borrowed block holds 2, so the transform allocates 50 * 12 = 600
  // bytes of its own.
  ASSERT_TRUE(dst->Transform2d(Zelm_Matrix2(true), Zelm_Vector2(), 0));
  EXPECT_FALSE(dst->IsShared(P::BT_TRANSFORMED));
  ExpectBlockSize(dst->GetBuffer(P::BT_TRANSFORMED, 0), 50 * 12);
}

// Chained borrowing links straight to the owner, and lending back is refused. A lender that starts
// borrowing takes the buffer from its own borrowers.
TEST_F(PrimitiveTest, BorrowedBuffersAlwaysComeFromTheirOwner) {
  P* pkA = new P(nullptr, P::CLF_XY | P::ALF_COLOR, 4);
  P* pkB = new P(nullptr, P::CLF_XY | P::ALF_COLOR, 4);
  PrimPtr c = Make(P::CLF_XY | P::ALF_COLOR, 4);
  ASSERT_TRUE(pkB->ShareBufferFrom(pkA, P::BT_ATTRIB));
  // c borrows from pkB, which itself borrows from pkA, so c is linked straight to pkA.
  ASSERT_TRUE(c->ShareBufferFrom(pkB, P::BT_ATTRIB));
  EXPECT_EQ(c->GetShareSource(), pkA);
  EXPECT_EQ(c->GetBuffer(P::BT_ATTRIB, 0), pkA->GetBuffer(P::BT_ATTRIB, 0));
  // Borrowing back what one lent is refused.
  EXPECT_FALSE(pkA->ShareBufferFrom(pkB, P::BT_ATTRIB));
  // Releasing the middle primitive leaves c's buffer, since it came from pkA.
  pkB->Release();
  EXPECT_NE(c->GetBuffer(P::BT_ATTRIB, 0), nullptr);
  // Releasing the owner cuts c loose.
  pkA->Release();
  EXPECT_EQ(c->GetBuffer(P::BT_ATTRIB, 0), nullptr);

  // A lender that starts borrowing the same type takes it from its own
  // borrowers.
  PrimPtr d = Make(P::CLF_XY, 4);
  PrimPtr e = Make(P::CLF_XY, 4);
  PrimPtr f = Make(P::CLF_XY, 4);
  ASSERT_TRUE(e->ShareBufferFrom(d.get(), P::BT_COORD));
  // e does not follow d to f: it is left with no points and no vertices.
  ASSERT_TRUE(d->ShareBufferFrom(f.get(), P::BT_COORD));
  EXPECT_EQ(e->GetBuffer(P::BT_COORD, 0), nullptr);
  EXPECT_EQ(e->GetVertexCount(), 0);
  EXPECT_EQ(d->GetBuffer(P::BT_COORD, 0), f->GetBuffer(P::BT_COORD, 0));
}

// --- Scratch buffers and the factory --------------------------------------------

TEST_F(PrimitiveTest, ScratchBuffersOnlyGrowAndGoAtTeardown) {
  // The static scratch buffers only grow, and they are freed together by RemoveGlobalBuffer.
  Zov_UInt uiPitch = 0;
  // Nothing is allocated yet: a null pointer and capacity 0, though the 12-byte pitch is already
  // reported.
  EXPECT_EQ(P::GetSharedCoords(uiPitch), nullptr);
  EXPECT_EQ(uiPitch, 12u);
  EXPECT_EQ(P::GetSharedCoordsCapacity(), 0u);

  // 10 records of 12 bytes make a 120-byte block.
  ASSERT_TRUE(P::ResizeGlobalCoordBuffer(10));
  Zelm_Coord3D* pk = P::GetSharedCoords(uiPitch);
  ExpectBlockSize(pk, 120);
  // A smaller request keeps the block and its capacity of 10.
  ASSERT_TRUE(P::ResizeGlobalCoordBuffer(4));
  EXPECT_EQ(P::GetSharedCoords(uiPitch), pk);
  EXPECT_EQ(P::GetSharedCoordsCapacity(), 10u);
  // Twice the largest 16-bit vertex count is still one request.
  ASSERT_TRUE(P::ResizeGlobalProjectedBuffer(2u * 65535u));
  // 2 * 65535 = 131070, beyond 16 bits, is kept in full.
  EXPECT_EQ(P::GetSharedProjectedCapacity(), 131070u);
#if defined(__SANITIZE_ADDRESS__)
  // A growth that cannot be had keeps what was there.
  EXPECT_FALSE(P::ResizeGlobalCoordBuffer(0x7FFFFFFFu));
  EXPECT_EQ(P::GetSharedCoords(uiPitch), pk);
  EXPECT_EQ(P::GetSharedCoordsCapacity(), 10u);
#endif

  // Both scratch buffers go at once: coordinates and projected points alike.
  P::RemoveGlobalBuffer();
  EXPECT_EQ(P::GetSharedCoords(uiPitch), nullptr);
  EXPECT_EQ(P::GetSharedProjected(uiPitch), nullptr);
  EXPECT_EQ(P::GetSharedProjectedCapacity(), 0u);
  // The library start leaves them empty.
  ASSERT_TRUE(P::ResizeGlobalProjectedBuffer(3));
  // This restart ends the library run early; the fixture's TearDown calls Exit again after the
  // Init below.
  Zelm::Exit();
  ASSERT_NE(Zelm::Init(), nullptr);
  EXPECT_EQ(P::GetSharedProjected(uiPitch), nullptr);
  EXPECT_EQ(P::GetSharedProjectedCapacity(), 0u);
}

TEST_F(PrimitiveTest, TheScreenCreatesPrimitives) {
  // An 8x8 RGB565 test screen is built on the instance Init returns.
  ZelmTestScreen kScreen(Zelm::Init(), Zelm::BM_RGB565, 8, 8);
  kScreen.Init(1, nullptr, Zelm::BBT_ZELM);
  Zelm::Exit();
  ASSERT_TRUE(kScreen.IsValid());
  // CreatePrimitive ties the primitive to the screen and allocates the 7 points and 7 normals the
  // layout asks for; the caller releases it.
  P* p = kScreen.CreatePrimitive(P::CLF_XYZ | P::NLF_NORMAL, 7, 0);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->GetScreen(), &kScreen);
  EXPECT_EQ(p->GetLayout(), static_cast<Zov_UInt>(P::CLF_XYZ | P::NLF_NORMAL));
  EXPECT_TRUE(p->CheckBuffer(P::BT_COORD, 7, 0));
  EXPECT_TRUE(p->CheckBuffer(P::BT_NORMAL, 7, 0));
  p->Release();
}

}  // namespace
