/*
 * Tests Zelm_RenderState's defaults, its per-state change callbacks, and the derived states that
 * some sets update. Callbacks are registered per state and fire only when a Set stores a value
 * different from the current one. Booleans compare by the first byte, and floats compare with ==,
 * so a NaN is always a change. Changing any texture-frame state, or the texture pointer, clears
 * I_TEXMATVALID, while LINEPATTERNSCALE recomputes I_LINPATFACTOR and I_LINPATREFLEN. The callback
 * tests record into the shared g_kCalls, which each one clears first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "Zelm_RenderState.h"

namespace {

typedef Zelm_RenderState RS;

// Shared by every callback test and never cleared automatically, so each test empties it before
// setting values and comparing counts or order.
std::vector<RS::RenderStates> g_kCalls;
// Ignores the state pointer and the value and keeps only which state fired, so tests compare call
// order and count.
void Record(Zelm_RenderState*, RS::RenderStates eState, const Zov_MixedType&) { g_kCalls.push_back(eState); }

TEST(ZelmRenderState, DefaultsAfterConstruction) {
  RS kState;
  for (int i = 0; i < RS::Zelm_RS_QUANTITY; ++i) {
    const RS::RenderStates e = static_cast<RS::RenderStates>(i);
    // Skipped because it is the one state with a nonzero default, 0.03125 (1/32), checked below.
    if (e == RS::I_LINPATFACTOR) continue;
    EXPECT_EQ(kState.GetUInt(e), 0u) << "state " << i;
    EXPECT_EQ(kState.GetPtr(e), nullptr) << "state " << i;
  }
  EXPECT_EQ(kState.GetValue(RS::I_LINPATFACTOR), 0.03125f);
  EXPECT_EQ(kState.GetUInt(RS::CULLING), static_cast<Zov_UInt>(RS::CULL_NONE));
  EXPECT_EQ(kState.GetUInt(RS::TEXTUREBLENDING), static_cast<Zov_UInt>(RS::TB_NORMAL));
  EXPECT_EQ(kState.GetUInt(RS::OPTIMIZED_BLIT), static_cast<Zov_UInt>(RS::OB_NONE));
  EXPECT_FALSE(kState.GetBool(RS::ALPHAENABLE));
  EXPECT_EQ(kState.GetParent(), nullptr);
}

TEST(ZelmRenderState, CallbackRunsOnlyOnARealChangeOfEachKind) {
  RS kState;
  g_kCalls.clear();
  kState.RegisterCallback(RS::ALPHAENABLE, Record);
  kState.RegisterCallback(RS::ALPHA, Record);
  kState.RegisterCallback(RS::COLOR1, Record);
  kState.RegisterCallback(RS::LINEWIDTH, Record);
  kState.RegisterCallback(RS::TEXTURE, Record);

  kState.Set(RS::ALPHAENABLE, true);
  kState.Set(RS::ALPHAENABLE, true);
  kState.Set(RS::ALPHA, 128);
  kState.Set(RS::ALPHA, 128);
  kState.Set(RS::COLOR1, 0xFFFFFFFFu);
  kState.Set(RS::COLOR1, 0xFFFFFFFFu);
  kState.Set(RS::LINEWIDTH, 2.5f);
  kState.Set(RS::LINEWIDTH, 2.5f);
  int iTexture = 0;
  kState.Set(RS::TEXTURE, static_cast<void*>(&iTexture));
  kState.Set(RS::TEXTURE, static_cast<void*>(&iTexture));
  // Each state appears once: the second identical Set finds the value already stored and makes no
  // call.
  const std::vector<RS::RenderStates> kOnce = {RS::ALPHAENABLE, RS::ALPHA, RS::COLOR1, RS::LINEWIDTH, RS::TEXTURE};
  EXPECT_EQ(g_kCalls, kOnce);
  EXPECT_TRUE(kState.GetBool(RS::ALPHAENABLE));
  EXPECT_EQ(kState.GetInt(RS::ALPHA), 128);
  EXPECT_EQ(kState.GetColor(RS::COLOR1), 0xFFFFFFFFu);
  EXPECT_EQ(kState.GetPtr(RS::TEXTURE), &iTexture);

  // A NaN never equals itself: every set counts as a change.
  g_kCalls.clear();
  const float vNaN = std::numeric_limits<float>::quiet_NaN();
  kState.Set(RS::LINEWIDTH, vNaN);
  kState.Set(RS::LINEWIDTH, vNaN);
  EXPECT_EQ(g_kCalls.size(), 2u);

  // Removing the callback.
  g_kCalls.clear();
  // Registering a null callback unregisters it; the Set below still stores the value.
  kState.RegisterCallback(RS::ALPHA, nullptr);
  kState.Set(RS::ALPHA, 7);
  EXPECT_TRUE(g_kCalls.empty());
  EXPECT_EQ(kState.GetUInt(RS::ALPHA), 7u);
}

TEST(ZelmRenderState, BoolFormComparesTheFirstByteOnly) {
  RS kState;
  g_kCalls.clear();
  kState.RegisterCallback(RS::TEXTUREENABLE, Record);
  kState.Set(RS::TEXTUREENABLE, 0x100);  // first byte 0
  EXPECT_FALSE(kState.GetBool(RS::TEXTUREENABLE));
  kState.Set(RS::TEXTUREENABLE, false);  // no change in the first byte
  EXPECT_EQ(g_kCalls.size(), 1u);
  kState.Set(RS::TEXTUREENABLE, 0x105);  // first byte 5 reads as true
  EXPECT_TRUE(kState.GetBool(RS::TEXTUREENABLE));
  kState.Set(RS::TEXTUREENABLE, true);  // 5 -> 1 is a change of the byte
  EXPECT_EQ(g_kCalls.size(), 3u);
  // The bool Set rewrote only the first byte, so 0x105 became 0x101 and the upper byte of the
  // earlier int survived.
  EXPECT_EQ(kState.GetUInt(RS::TEXTUREENABLE), 0x101u);
}

TEST(ZelmRenderState, TextureStatesInvalidateTheCachedFrameOnlyWhenChanged) {
  RS kState;
  const RS::RenderStates aeTexture[] = {RS::TEXTUREMODE, RS::TEXORIGINX, RS::TEXORIGINY, RS::TEXORIGINZ,
                                        RS::TEXUAXISX,   RS::TEXUAXISY,  RS::TEXUAXISZ,  RS::TEXVAXISX,
                                        RS::TEXVAXISY,   RS::TEXVAXISZ};
  for (RS::RenderStates e : aeTexture) {
    // The flag is raised again before each state so that every iteration tests that state's effect
    // alone.
    kState.Set(RS::I_TEXMATVALID, true);
    if (e == RS::TEXTUREMODE) {
      // Setting the stored default (0) is not a change, so the flag must survive this call.
      kState.Set(e, 0);
      EXPECT_TRUE(kState.GetBool(RS::I_TEXMATVALID)) << e;
      // TM_PLANE3D differs from the stored 0, so this call counts as a change and must clear the
      // flag.
      kState.Set(e, static_cast<int>(RS::TM_PLANE3D));
    } else {
      kState.Set(e, 0.0f);
      EXPECT_TRUE(kState.GetBool(RS::I_TEXMATVALID)) << e;
      kState.Set(e, 1.0f);
    }
    EXPECT_FALSE(kState.GetBool(RS::I_TEXMATVALID)) << e;
  }
  // The blending is not part of the frame.
  kState.Set(RS::I_TEXMATVALID, true);
  kState.Set(RS::TEXTUREBLENDING, static_cast<int>(RS::TB_ADD));
  kState.Set(RS::TEXTUREENABLE, true);
  EXPECT_TRUE(kState.GetBool(RS::I_TEXMATVALID));
  // Another texture is: the plane mappings are scaled to its size.
  int iTexture = 0;
  kState.Set(RS::TEXTURE, static_cast<void*>(&iTexture));
  EXPECT_FALSE(kState.GetBool(RS::I_TEXMATVALID));
  kState.Set(RS::I_TEXMATVALID, true);
  // The same pointer is not a change, so the flag just raised stays set.
  kState.Set(RS::TEXTURE, static_cast<void*>(&iTexture));
  EXPECT_TRUE(kState.GetBool(RS::I_TEXMATVALID));
}

TEST(ZelmRenderState, PatternScaleSetsFactorAndReferenceLength) {
  RS kState;
  kState.Set(RS::LINEPATTERNSCALE, 4.0f);
  // A scale of 4 gives a factor of 1/4 = 0.25 and a reference length equal to the scale; a scale
  // of 0.5 below gives 2.0 and 0.5.
  EXPECT_EQ(kState.GetValue(RS::I_LINPATFACTOR), 0.25f);
  EXPECT_EQ(kState.GetValue(RS::I_LINPATREFLEN), 4.0f);
  // The same scale again leaves the derived values alone.
  kState.Set(RS::I_LINPATFACTOR, 9.0f);
  kState.Set(RS::LINEPATTERNSCALE, 4.0f);
  EXPECT_EQ(kState.GetValue(RS::I_LINPATFACTOR), 9.0f);
  kState.Set(RS::LINEPATTERNSCALE, 0.5f);
  EXPECT_EQ(kState.GetValue(RS::I_LINPATFACTOR), 2.0f);
  EXPECT_EQ(kState.GetValue(RS::I_LINPATREFLEN), 0.5f);
}

}  // namespace
