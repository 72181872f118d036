#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "../../tools/aa_tables/AATableRule.h"
#include "Zelm.h"
#include "Zelm_AATables.h"
#include "Zelm_PolygonBuffers.h"

// Requests far beyond any real bitmap must fail softly instead of aborting the
// test program, so the allocator may say no.
// (allocator_may_return_null is set for every test program, in
// tests/support/SanitizerDefaults.cpp.)

namespace {

class PolygonBuffers : public ::testing::Test {
 protected:
  void SetUp() override { Zelm_InitPolyDraw(); }
  void TearDown() override { Zelm_ExitPolyDraw(); }
};

int PolygonBuffersPopCount(Zov_UInt v) {
  int n = 0;
  for (; v; v &= v - 1) ++n;
  return n;
}

// ---------------------------------------------------------------------------
// Computed tables

TEST(PolygonTables, LineFilterFollowsGaussian) {
  Zelm_InitLineFilter();
  EXPECT_EQ(g_Zelm_ubFilter[0], 255);
  EXPECT_EQ(g_Zelm_ubFilter[32], 93);
  EXPECT_EQ(g_Zelm_ubFilter[64], 4);
  for (int i = 0; i <= 64; ++i) {
    const double dExact = 255.0 / std::exp((i / 32.0) * (i / 32.0));
    EXPECT_NEAR(g_Zelm_ubFilter[i], dExact, 1.0) << i;
    EXPECT_LE(g_Zelm_ubFilter[i], dExact + 1e-3) << "truncated, never rounded up: " << i;
    if (i > 0) {
      EXPECT_LE(g_Zelm_ubFilter[i], g_Zelm_ubFilter[i - 1]);
    }
  }
}

TEST(PolygonTables, GammaRamp) {
  Zelm_InitGammaRamp(2.2f);
  EXPECT_EQ(g_Zelm_ubGammaRamp[0], 0);
  EXPECT_EQ(g_Zelm_ubGammaRamp[1], 21);
  EXPECT_EQ(g_Zelm_ubGammaRamp[64], 136);
  EXPECT_EQ(g_Zelm_ubGammaRamp[128], 186);
  EXPECT_EQ(g_Zelm_ubGammaRamp[255], 255);
  for (int i = 0; i < 256; ++i) {
    EXPECT_NEAR(g_Zelm_ubGammaRamp[i], std::floor(std::pow(i / 255.0, 1 / 2.2) * 255.0 + 0.5), 1.0) << i;
  }

  // Identity for gamma 1, and for gammas that are not positive numbers.
  for (float fGamma : {1.0f, 0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN(),
                       std::numeric_limits<float>::infinity()}) {
    Zelm_InitGammaRamp(fGamma);
    for (int i = 0; i < 256; ++i) ASSERT_EQ(g_Zelm_ubGammaRamp[i], i) << "gamma " << fGamma << " entry " << i;
  }
  Zelm_InitGammaRamp(2.2f);
}

TEST_F(PolygonBuffers, PopulationLookup) {
  const int aiStart[] = {0, 8, 17, 25};
  for (int n = 0; n < 4; ++n) EXPECT_EQ(g_aucPoplookup[n], aiStart[n]);
  EXPECT_EQ(g_aucPoplookup[29], 246);
  EXPECT_EQ(g_aucPoplookup[30], 255);
  for (int n = 0; n <= 30; ++n) EXPECT_EQ(g_aucPoplookup[n], n * 255 / 30);
}

// ---------------------------------------------------------------------------
// Constant coverage tables against the reference rows and the generator

const Zov_UInt kClipmasks[16] = {0x3FFFFFFF, 0x3FFFFFDE, 0x3FFF7BDE, 0x3DEF7BDE, 0x3DEF7B9C, 0x3DEF739C,
                                 0x3DCE739C, 0x39CE7398, 0x39CE6318, 0x398C6318, 0x318C6310, 0x318C4210,
                                 0x31884210, 0x21084210, 0x21084000, 0x21000000};

// Normal pointing up (row 0) and pointing left (row 16), d = 0..31.
const Zov_UInt kRow0[32] = {0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFF,
                            0x3FFFFFFE, 0x3FFFFBDE, 0x3FEF7BDE, 0x3DEF7BDE, 0x3DEF7B9C, 0x3DEF739C, 0x3DEE739C,
                            0x39CE739C, 0x39CE7398, 0x39CE6318, 0x398C6318, 0x318C6318, 0x318C6310, 0x318C4210,
                            0x31884210, 0x21084210, 0x21084000, 0x21080000, 0x20000000, 0,          0,
                            0,          0,          0,          0};
const Zov_UInt kRow16[32] = {0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFE7,
                             0x3FFFFFE3, 0x3FFFFFE0, 0x3FFFFCE0, 0x3FFFFC60, 0x3FFFFC20, 0x3FFFBC00, 0x3FFF9C00,
                             0x3FFF8400, 0x3FFF8000, 0x3FF38000, 0x3FF18000, 0x3FF00000, 0x3EF00000, 0x3E300000,
                             0x3E100000, 0x1E000000, 0x0E000000, 0x02000000, 0,          0,          0,
                             0,          0,          0,          0};
const int kArea[32] = {255, 255, 255, 255, 255, 255, 239, 239, 223, 207, 191, 175, 175, 159, 143, 127,
                       111, 111, 95,  79,  63,  47,  47,  31,  15,  0,   0,   0,   0,   0,   0,   0};

TEST(AATables, ReferenceRows) {
  for (int j = 0; j < 16; ++j) {
    EXPECT_EQ(g_auiClipmasks[j], kClipmasks[j]) << j;
    EXPECT_EQ(AATableRule::ClipMask(j), kClipmasks[j]) << j;
  }
  for (int d = 0; d < 32; ++d) {
    EXPECT_EQ(g_auiEdgemasks[0 * 32 + d], kRow0[d]) << "row 0, d " << d;
    EXPECT_EQ(g_auiEdgemasks[16 * 32 + d], kRow16[d]) << "row 16, d " << d;
    EXPECT_EQ(g_aucEdgeArea[0 * 32 + d], kArea[d]) << "row 0, d " << d;
    EXPECT_EQ(g_aucEdgeArea[16 * 32 + d], kArea[d]) << "row 16, d " << d;
  }
}

// The committed table source is exactly what the generator's rule gives.
TEST(AATables, GeneratedTablesMatchRule) {
  for (int i = 0; i < 2048; ++i) {
    ASSERT_EQ(g_auiEdgemasks[i], AATableRule::EdgeMask(i / 32, i % 32)) << "entry " << i;
    ASSERT_EQ(g_aucEdgeArea[i], AATableRule::EdgeArea(i / 32, i % 32)) << "entry " << i;
  }
}

// Properties that hold for every row: 30-bit masks, sample sets that shrink
// as the centre moves to the normal's side, full far on the other side and
// empty far on this one, areas that agree with the sample counts, and the
// mirror images: row 48 (a vertical edge with ny = +0) is row 16, and row 32
// (normal down) holds the samples row 0 leaves out at the mirrored distance.
TEST(AATables, RowsAreConsistent) {
  for (int r = 0; r < 64; ++r) {
    for (int d = 0; d < 32; ++d) {
      const Zov_UInt m = g_auiEdgemasks[r * 32 + d];
      ASSERT_EQ(m & 0xC0000000u, 0u) << r << "/" << d;
      if (d > 0) {
        ASSERT_EQ(m & ~g_auiEdgemasks[r * 32 + d - 1], 0u) << "row " << r << " grows at d " << d;
        ASSERT_LE(g_aucEdgeArea[r * 32 + d], g_aucEdgeArea[r * 32 + d - 1]) << r << "/" << d;
      }
      ASSERT_NEAR(PolygonBuffersPopCount(m) * 255 / 30, g_aucEdgeArea[r * 32 + d], 40) << r << "/" << d;
    }
    EXPECT_EQ(g_auiEdgemasks[r * 32 + 0], 0x3FFFFFFFu) << r;
    EXPECT_EQ(g_aucEdgeArea[r * 32 + 0], 255) << r;
    EXPECT_EQ(g_auiEdgemasks[r * 32 + 31], 0u) << r;
    EXPECT_EQ(g_aucEdgeArea[r * 32 + 31], 0) << r;
  }
  for (int d = 0; d < 32; ++d) EXPECT_EQ(g_auiEdgemasks[48 * 32 + d], kRow16[d]) << d;
}

// ---------------------------------------------------------------------------
// Work buffers

TEST_F(PolygonBuffers, StartUpCapacities) {
  EXPECT_EQ(g_pkEdges_count, 16u);
  EXPECT_EQ(g_pkBuckets_count, 16u);
  EXPECT_EQ(g_pkAABuckets_count, 16u);
  EXPECT_EQ(g_pkAEs_count, 16u);
  EXPECT_EQ(g_pkClipped1_count, 16u);
  EXPECT_EQ(g_pkClipped2_count, 16u);
  ASSERT_EQ(g_pkScans_count, 256u);
  for (int i = 0; i < 256; ++i) ASSERT_EQ(g_pkScans[i], nullptr) << i;
}

TEST_F(PolygonBuffers, GrowthKeepsOrReplaces) {
  // Not larger than the capacity: the same block with its contents.
  Zelm_Coord2D* pk = Zelm_PolyGetClippedBuffer1(16);
  ASSERT_NE(pk, nullptr);
  pk[15].x = 42.0f;
  EXPECT_EQ(Zelm_PolyGetClippedBuffer1(3), pk);
  EXPECT_EQ(Zelm_PolyGetClippedBuffer1(16)[15].x, 42.0f);
  EXPECT_EQ(g_pkClipped1_count, 16u);

  // Larger: exactly the requested count, every element writable.
  Zelm_Coord2D* pkBig = Zelm_PolyGetClippedBuffer1(1000);
  ASSERT_NE(pkBig, nullptr);
  EXPECT_EQ(g_pkClipped1_count, 1000u);
  pkBig[999].y = 1.0f;
  // Buffers never shrink.
  EXPECT_EQ(Zelm_PolyGetClippedBuffer1(17), pkBig);
  EXPECT_EQ(g_pkClipped1_count, 1000u);

  // The other getters follow the same rule.
  EXPECT_NE(Zelm_PolyGetEdgeBuffer(40), nullptr);
  EXPECT_EQ(g_pkEdges_count, 40u);
  EXPECT_NE(Zelm_PolyGetBucketBuffer(41), nullptr);
  EXPECT_EQ(g_pkBuckets_count, 41u);
  EXPECT_NE(Zelm_PolyGetAABucketBuffer(42), nullptr);
  EXPECT_EQ(g_pkAABuckets_count, 42u);
  EXPECT_NE(Zelm_PolyGetAETBuffer(43), nullptr);
  EXPECT_EQ(g_pkAEs_count, 43u);
  EXPECT_NE(Zelm_PolyGetClippedBuffer2(44), nullptr);
  EXPECT_EQ(g_pkClipped2_count, 44u);
  g_pkEdges[39].m_bLeft = 1;
  g_pkAABuckets[41].ybot = 1;
}

TEST_F(PolygonBuffers, GrownScanBufferIsAllNull) {
  Zelm_AAEdgeBucket kEdge;
  Zelm_AAEdgeBucket** ppk = Zelm_PolyGetScanBuffer(256);
  ppk[5] = &kEdge;  // a fill that forgot its invariant
  ppk = Zelm_PolyGetScanBuffer(1002);
  ASSERT_NE(ppk, nullptr);
  EXPECT_EQ(g_pkScans_count, 1002u);
  for (int i = 0; i < 1002; ++i) ASSERT_EQ(ppk[i], nullptr) << i;
}

TEST_F(PolygonBuffers, ReleaseIsIdempotentAndGettersStartAfresh) {
  Zelm_ExitPolyDraw();
  EXPECT_EQ(g_pkEdges, nullptr);
  EXPECT_EQ(g_pkScans, nullptr);
  EXPECT_EQ(g_pkClipped2_count, 0u);
  Zelm_ExitPolyDraw();  // frees nothing the second time (the sanitizer would see a double free)
  Zelm_AAEdgeBucket** ppk = Zelm_PolyGetScanBuffer(3);
  ASSERT_NE(ppk, nullptr);
  EXPECT_EQ(g_pkScans_count, 3u);
  EXPECT_EQ(ppk[2], nullptr);
  // A second start-up without release must not leak (the leak checker runs at exit).
  Zelm_InitPolyDraw();
  Zelm_InitPolyDraw();
  EXPECT_EQ(g_pkScans_count, 256u);
}

TEST_F(PolygonBuffers, AllocationFailureLeavesNullAndZero) {
#if defined(__SANITIZE_ADDRESS__)
  EXPECT_EQ(Zelm_PolyGetAABucketBuffer(0xFFFFFFFFu), nullptr);
  EXPECT_EQ(g_pkAABuckets, nullptr);
  EXPECT_EQ(g_pkAABuckets_count, 0u);
  EXPECT_EQ(Zelm_PolyGetScanBuffer(0xFFFFFFFFu), nullptr);
  EXPECT_EQ(g_pkScans_count, 0u);
  // The next reasonable request succeeds again.
  EXPECT_NE(Zelm_PolyGetAABucketBuffer(8), nullptr);
  EXPECT_EQ(g_pkAABuckets_count, 8u);
  EXPECT_NE(Zelm_PolyGetScanBuffer(8), nullptr);
#else
  GTEST_SKIP() << "needs the sanitizer's allocator to refuse huge blocks";
#endif
}

TEST(PolygonBuffersLibrary, StartedAndStoppedWithTheLibrary) {
  ASSERT_NE(Zelm::Init(), nullptr);
  EXPECT_EQ(g_pkScans_count, 256u);
  EXPECT_EQ(g_pkEdges_count, 16u);
  EXPECT_EQ(g_Zelm_ubGammaRamp[64], 136);
  EXPECT_EQ(g_Zelm_ubFilter[32], 93);
  EXPECT_EQ(g_aucPoplookup[30], 255);
  Zelm::Exit();
  EXPECT_EQ(g_pkScans, nullptr);
  EXPECT_EQ(g_pkScans_count, 0u);
  EXPECT_EQ(g_pkEdges, nullptr);
}

// ---------------------------------------------------------------------------
// Anti-aliased edge setup

class AASetup : public PolygonBuffers {
 protected:
  static const int kMaxX = 19;
  static const int kMaxY = 9;

  bool SetupEdges(const std::vector<Zelm_Coord2D>& akV) {
    m_akBuckets.assign(akV.size() + 1, Zelm_AAEdgeBucket());
    m_apkScan.assign(kMaxY + 2, nullptr);
    m_iStart = -1;
    return SetupAAPolygon(kMaxY, kMaxX, m_akBuckets.data(), akV.data(), sizeof(Zelm_Coord2D), m_apkScan.data(),
                          m_iStart, static_cast<Zov_UInt>(akV.size()));
  }
  int FiledEdges() const {
    int n = 0;
    for (size_t r = 0; r < m_apkScan.size(); ++r)
      for (const Zelm_AAEdgeBucket* e = m_apkScan[r]; e; e = e->next) ++n;
    return n;
  }
  bool ScanAllNull() const {
    for (const Zelm_AAEdgeBucket* e : m_apkScan)
      if (e) return false;
    return true;
  }

  std::vector<Zelm_AAEdgeBucket> m_akBuckets;
  std::vector<Zelm_AAEdgeBucket*> m_apkScan;
  Zov_Int m_iStart = -1;
};

// Every field of one sloped edge, worked out by hand: from (2, 1.25) down to
// (6, 5.5) (the second vertex is the lower end).
TEST_F(AASetup, SlopedEdgeFields) {
  ASSERT_TRUE(SetupEdges({{2.0f, 1.25f}, {6.0f, 5.5f}, {1.0f, 5.5f}}));
  EXPECT_EQ(m_iStart, 1);
  EXPECT_EQ(FiledEdges(), 3);
  const Zelm_AAEdgeBucket& e = m_akBuckets[1];  // built at vertex 1
  const double Dx = 4.0, Dy = 4.25, len = std::sqrt(Dx * Dx + Dy * Dy);
  const double nx = -Dy / (0.8 * len), ny = Dx / (0.8 * len);
  EXPECT_EQ(e.ybot, 5);
  EXPECT_FLOAT_EQ(e.X1, 6.0f);
  EXPECT_FLOAT_EQ(e.xslope, static_cast<float>(Dx / Dy));
  EXPECT_NEAR(e.xipol, 2.0 + 0.75 * Dx / Dy, 1e-5);  // x at y = 2
  EXPECT_EQ(e.xsleft, 2);
  EXPECT_EQ(e.xsright, 2);  // floor(2.7059)
  EXPECT_EQ(e.edgeflags, 1);
  EXPECT_NEAR(e.nx, nx * 67108864.0, 64.0);
  EXPECT_NEAR(e.ny, ny * 67108864.0, 64.0);
  const double dist = (1.5 - 1.25) * ny + (2.5 - 2.0) * nx + 1.0;
  EXPECT_NEAR(e.dist, dist * 67108864.0, 64.0);
  // |nx| > |ny|: steep, and ny >= 0: oct 3; s = trunc(16 * |ny|).
  EXPECT_EQ(e.normalmask, (static_cast<int>(16 * ny) + 16 * 3) * 32);
  EXPECT_EQ(static_cast<Zov_UInt>(e.cliptop), kClipmasks[4]);  // upper end a quarter down its row
  EXPECT_EQ(static_cast<Zov_UInt>(e.clipbot), ~kClipmasks[8] & 0x3FFFFFFFu);
  // Filed under its first row.
  bool bFound = false;
  for (const Zelm_AAEdgeBucket* p = m_apkScan[1]; p; p = p->next) bFound |= (p == &e);
  EXPECT_TRUE(bFound);
}

TEST_F(AASetup, HorizontalEdgeAndRowBorders) {
  // Upper edge (2,3)-(8,3) lies inside row 3 and runs right to left in vertex
  // order: (X0, Y0) is the current vertex (2,3).
  ASSERT_TRUE(SetupEdges({{8.0f, 3.0f}, {2.0f, 3.0f}, {5.0f, 7.0f}}));
  const Zelm_AAEdgeBucket& h = m_akBuckets[1];
  EXPECT_EQ(h.edgeflags, 3);
  EXPECT_FLOAT_EQ(h.xslope, 1.0f);
  EXPECT_FLOAT_EQ(h.xipol, 0.0f);
  EXPECT_EQ(h.xsleft, 2);
  EXPECT_EQ(h.xsright, 8);
  EXPECT_EQ(static_cast<Zov_UInt>(h.cliptop), 0x3FFFFFFFu);  // on the row border
  EXPECT_EQ(h.clipbot, 0);
  EXPECT_EQ(h.ybot, 3);
  // The edge from (2,3) down to (5,7) ends on a row border.
  const Zelm_AAEdgeBucket& s = m_akBuckets[2];
  EXPECT_EQ(s.ybot, 7);
  EXPECT_EQ(s.clipbot, 0);
  EXPECT_EQ(static_cast<Zov_UInt>(s.cliptop), 0x3FFFFFFFu);
}

TEST_F(AASetup, RightAndBottomLimits) {
  // x = iMaxX + 1 is accepted and used as iMaxX + 0.99.
  ASSERT_TRUE(SetupEdges({{1.0f, 1.0f}, {20.0f, 2.0f}, {3.0f, 5.0f}}));
  EXPECT_FLOAT_EQ(m_akBuckets[1].X1, 19.99f);
  EXPECT_EQ(m_akBuckets[1].xsright, 19);

  // A vertex on the bottom limit: the edge ends in row iMaxY + 1 and a
  // horizontal edge there is filed under iMaxY + 1.
  ASSERT_TRUE(SetupEdges({{1.0f, 1.0f}, {9.0f, 10.0f}, {3.0f, 10.0f}}));
  EXPECT_EQ(m_akBuckets[1].ybot, kMaxY + 1);
  ASSERT_NE(m_apkScan[kMaxY + 1], nullptr);
  EXPECT_EQ(m_apkScan[kMaxY + 1], &m_akBuckets[2]);
  EXPECT_EQ(m_akBuckets[2].edgeflags, 3);
}

// Every refusal leaves the scan list all null, so the next polygon starts
// clean whatever the caller does.
TEST_F(AASetup, RefusalsLeaveScanListNull) {
  const float fNaN = std::numeric_limits<float>::quiet_NaN();
  const float fInf = std::numeric_limits<float>::infinity();
  const std::vector<std::vector<Zelm_Coord2D>> aCases = {
      {{1, 1}, {20.01f, 2}, {3, 5}},       // right of iMaxX + 1
      {{-0.5f, 1}, {5, 2}, {3, 5}},        // left of 0
      {{1, 1}, {5, -0.1f}, {3, 5}},        // above 0
      {{1, 1}, {5, 2}, {3, 10.5f}},        // below iMaxY + 1
      {{1, 1}, {5, 2}, {fNaN, 5}},         // not a number, last vertex
      {{fNaN, fNaN}, {5, 2}, {3, 5}},      // not a number, first vertex
      {{1, 1}, {fInf, 2}, {3, 5}},         // infinite
      {{1, 1}, {5, 2}, {5, 2}},            // two equal vertices: 2 edges
      {{1, 10}, {5, 10}, {8, 10}},         // everything in row iMaxY + 1
      {{2, 2}, {2, 2}, {2, 2}},            // a point
  };
  for (size_t i = 0; i < aCases.size(); ++i) {
    EXPECT_FALSE(SetupEdges(aCases[i])) << "case " << i;
    EXPECT_TRUE(ScanAllNull()) << "case " << i;
  }
  // Two equal consecutive vertices build exactly 2 edges before giving up.
  EXPECT_FALSE(SetupEdges({{1, 1}, {5, 2}, {5, 2}}));
  EXPECT_EQ(m_iStart, 1);
  // Null or empty input.
  Zov_Int iStart;
  EXPECT_FALSE(SetupAAPolygon(kMaxY, kMaxX, nullptr, nullptr, 8, nullptr, iStart, 3));
  EXPECT_FALSE(SetupEdges({}));
}

}  // namespace
