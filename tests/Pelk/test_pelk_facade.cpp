// The decoder facade: the decoder table, probing, the choice between attach
// and decode, the temporary ARGB32 image and what reaches the targets (blit or
// stretch, alpha plane, cleared alpha, dither), and clean failures.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "PelkFixtures.h"
#include "Pelk.h"
#include "Pelk_Bitmap.h"
#include "Pelk_Decoder.h"
#include "ZelmTestBitmap.h"
#include "Zelm_Screen.h"
#include "Zov_MemoryFile.h"
#include "Zov_Platform.h"
#include "Zov_ROMFile.h"

namespace {

// The pixel the fake decoder gives (x, y): a distinct colour and alpha each.
uint32_t FakePixel(Zov_UInt x, Zov_UInt y) {
  return (static_cast<uint32_t>(40 * x + 100 * y + 10) << 24) | (0x10 * (x + 1)) << 16 | (0x20 * (y + 1)) << 8 | 0x80;
}

// A decoder of files starting "FAKE", with an image of m_uiW x m_uiH. Like the
// real decoders it writes the whole image at the top-left of the bitmap it is
// given, trusting the facade for the bitmap's size.
class FakeDecoder : public Pelk_Decoder {
 public:
  bool Init(Zov_File* pkFile) override {
    m_pkFile = pkFile;
    unsigned char aub[4] = {};
    return pkFile && pkFile->Read8(aub, 4) == 4 && std::memcmp(aub, "FAKE", 4) == 0;
  }
  void Release() override { ++m_iReleases; }
  Zov_UInt GetWidth() override { return m_uiW; }
  Zov_UInt GetHeight() override { return m_uiH; }
  Zov_UInt GetColorBits() override { return 32; }
  bool HasAlpha() override { return m_bAlpha; }
  bool Load(Zelm_Bitmap* pkBitmap) override {
    if (m_bFail || pkBitmap->GetType() != Zelm::BM_ARGB32) return false;
    uint8_t* pub = static_cast<uint8_t*>(pkBitmap->GetData());
    for (Zov_UInt y = 0; y < m_uiH; ++y) {
      for (Zov_UInt x = 0; x < m_uiW; ++x) {
        reinterpret_cast<uint32_t*>(pub + y * pkBitmap->GetPitch())[x] = FakePixel(x, y);
      }
    }
    return true;
  }
  Pelk::DecoderType GetDecoderType() override { return Pelk::DECODERTYPE_TGA; }

  Zov_UInt m_uiW = 3, m_uiH = 2;
  bool m_bAlpha = true;
  bool m_bFail = false;
  int m_iReleases = 0;
};

// A test bitmap that also keeps the rows a Blit hands it, in the source's
// own bytes, so that a test sees what the facade passed on.
class ReceivingBitmap : public ZelmTestBitmap {
 public:
  using ZelmTestBitmap::ZelmTestBitmap;
  void Blit(Zelm_Bitmap* s, Zov_UInt w, Zov_UInt h, Zov_UInt sx, Zov_UInt sy, Zov_Int dx, Zov_Int dy, Zov_Flag f,
            Zov_UByte a, Zelm_Color k) override {
    const Zov_UInt uiBytes = Zelm::GetBitmapBufferSize(s->GetType(), 1, 1);
    m_kReceived.clear();
    for (Zov_UInt y = 0; y < h; ++y) {
      const uint8_t* pub = static_cast<const uint8_t*>(s->GetData()) + (sy + y) * s->GetPitch() + sx * uiBytes;
      m_kReceived.insert(m_kReceived.end(), pub, pub + w * uiBytes);
    }
    ZelmTestBitmap::Blit(s, w, h, sx, sy, dx, dy, f, a, k);
  }
  uint32_t Received32(size_t i) const {
    uint32_t ui;
    std::memcpy(&ui, m_kReceived.data() + 4 * i, 4);
    return ui;
  }
  std::vector<uint8_t> m_kReceived;
};

class ReceivingScreen : public ZelmTestScreen {
 public:
  using ZelmTestScreen::ZelmTestScreen;
  Zelm_Bitmap* CreateBitmap(Zelm::BitmapType eFormat, Zov_UInt w, Zov_UInt h, Zov_UByte ubBBT, void* p) override {
    if (m_iFailAt == m_iCreated++) return nullptr;
    ZelmTestBitmap* pkBitmap = new ReceivingBitmap(this, eFormat, w, h, ubBBT, p, &m_kLog, m_iNextId++);
    if (!pkBitmap->GetData()) {
      pkBitmap->Release();
      return nullptr;
    }
    return pkBitmap;
  }
};

// A memory file that counts its reads.
class CountingFile : public Zov_MemoryFile {
 public:
  CountingFile(const std::vector<uint8_t>& k)
      : Zov_MemoryFile(const_cast<uint8_t*>(k.data()), static_cast<Zov_UInt>(k.size()), FS_READACCESS) {}
  Zov_UInt Read8(unsigned char* pub, Zov_UInt n) override {
    ++m_iReads;
    return Zov_MemoryFile::Read8(pub, n);
  }
  int m_iReads = 0;
};

// The 32-bit pixel i of a bitmap three pixels wide (as the fake image is),
// read from its memory: ARGB32 targets of the image's size are decoded into
// directly, without a blit.
uint32_t FacadeStored32(Zelm_Bitmap* pkBitmap, Zov_UInt i) {
  uint32_t ui;
  std::memcpy(&ui, static_cast<const uint8_t*>(pkBitmap->GetData()) + (i / 3) * pkBitmap->GetPitch() + 4 * (i % 3), 4);
  return ui;
}

// A logged call without its first argument (a pointer).
std::string WithoutSource(const std::string& kCall) {
  std::istringstream kIn(kCall);
  std::string kOut, kToken;
  for (int i = 0; kIn >> kToken; ++i) {
    if (i == 2) continue;
    kOut += (kOut.empty() ? "" : " ") + kToken;
  }
  return kOut;
}

class PelkFacadeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_pkZelm = Zelm::Init();
    ASSERT_NE(m_pkZelm, nullptr);
    Pelk::Init();
    m_pkSaved = Pelk::apkDecoders[Pelk::DECODERTYPE_TGA];
    Pelk::apkDecoders[Pelk::DECODERTYPE_TGA] = &m_kFake;
    m_pkScreen = new ReceivingScreen(m_pkZelm, Zelm::BM_RGB565, 16, 16);
    m_pkScreen->Init(1, nullptr, Zelm::BBT_ZELM);
    ASSERT_TRUE(m_pkScreen->IsValid());
    m_pkScreen->m_kLog.clear();
    m_tUsed = Zov_GetUsedMemory();
  }
  void TearDown() override {
    delete m_pkScreen;
    Pelk::apkDecoders[Pelk::DECODERTYPE_TGA] = m_pkSaved;
    Pelk::Exit();
    Zelm::Exit();
  }
  // The calls of the bitmap with the given id, pointer arguments left out.
  std::vector<std::string> CallsOf(int iId) const {
    std::vector<std::string> kCalls;
    const std::string kPrefix = "#" + std::to_string(iId) + " ";
    for (const std::string& k : m_pkScreen->m_kLog) {
      if (k.compare(0, kPrefix.size(), kPrefix) == 0 && (k.find(" Blit ") != std::string::npos ||
                                                         k.find(" StretchBlit ") != std::string::npos)) {
        kCalls.push_back(WithoutSource(k));
      }
    }
    return kCalls;
  }

  Zelm* m_pkZelm = nullptr;
  ReceivingScreen* m_pkScreen = nullptr;
  FakeDecoder m_kFake;
  Pelk_Decoder* m_pkSaved = nullptr;
  size_t m_tUsed = 0;
  const std::vector<uint8_t> m_kFakeFile = {'F', 'A', 'K', 'E', 0, 0};
};

TEST_F(PelkFacadeTest, InitFillsTheTableOnceAndExitEmptiesIt) {
  Pelk::apkDecoders[Pelk::DECODERTYPE_TGA] = m_pkSaved;
  Pelk_Decoder* apkBefore[Pelk::DECODERTYPE_QUANTITY];
  std::memcpy(apkBefore, Pelk::apkDecoders, sizeof(apkBefore));
  for (Pelk::DecoderType e : {Pelk::DECODERTYPE_RLE, Pelk::DECODERTYPE_RAW, Pelk::DECODERTYPE_WYX}) {
    ASSERT_NE(Pelk::apkDecoders[e], nullptr);
    EXPECT_EQ(Pelk::apkDecoders[e]->GetDecoderType(), e);
  }
  for (int e = 0; e < Pelk::DECODERTYPE_QUANTITY; ++e) {
    if (Pelk::apkDecoders[e]) {
      EXPECT_EQ(Pelk::apkDecoders[e]->GetDecoderType(), e);
    }
  }
  Pelk::Init();  // no second set of decoders (the sanitizers would see the first one leak)
  EXPECT_EQ(0, std::memcmp(apkBefore, Pelk::apkDecoders, sizeof(apkBefore)));
  Pelk::Exit();
  for (Pelk_Decoder* pk : Pelk::apkDecoders) EXPECT_EQ(pk, nullptr);
  Pelk::Init();
  m_pkSaved = Pelk::apkDecoders[Pelk::DECODERTYPE_TGA];
  Pelk::apkDecoders[Pelk::DECODERTYPE_TGA] = &m_kFake;
}

TEST_F(PelkFacadeTest, ProbingFindsTheFirstDecoderThatAcceptsTheFile) {
  EXPECT_EQ(Pelk::FindDecoder(nullptr), nullptr);
  CountingFile kFake(m_kFakeFile);
  kFake.Seek(3, 0);  // every decoder starts from the beginning
  EXPECT_EQ(Pelk::FindDecoder(&kFake), &m_kFake);
  const std::vector<uint8_t> kJunk(64, 0x5A);
  CountingFile kJunkFile(kJunk);
  EXPECT_EQ(Pelk::FindDecoder(&kJunkFile), nullptr);
  EXPECT_EQ(Pelk::CheckDecoder(&kFake, Pelk::DECODERTYPE_TGA), &m_kFake);
  EXPECT_EQ(Pelk::CheckDecoder(&kFake, Pelk::DECODERTYPE_RLE), nullptr);
  EXPECT_EQ(Pelk::CheckDecoder(&kFake, static_cast<Pelk::DecoderType>(7)), nullptr);
  Zov_UInt w = 0, h = 0, bits = 0;
  bool bAlpha = false;
  ASSERT_TRUE(Pelk::GetImageInfo(&kFake, w, h, bits, bAlpha));
  EXPECT_EQ(w, 3u);
  EXPECT_EQ(h, 2u);
  EXPECT_EQ(bits, 32u);
  EXPECT_TRUE(bAlpha);
  EXPECT_EQ(m_kFake.m_iReleases, 1);
  EXPECT_FALSE(Pelk::GetImageInfo(&kJunkFile, w, h, bits, bAlpha));
}

TEST_F(PelkFacadeTest, LoadWithoutImageReadsNothing) {
  CountingFile kFile(m_kFakeFile);
  EXPECT_FALSE(Pelk::Load_Img(&kFile, m_pkScreen, nullptr, Zelm::BM_RGB565, Zelm::BM_ALPHA8, 0, 0, 0));
  EXPECT_EQ(kFile.m_iReads, 0);
}

TEST_F(PelkFacadeTest, RunLengthFileIsAttachedNotDecoded) {
  const PelkFixture::Bytes kRle = PelkFixture::Rle(8, 5, 1, {0xFF000000, 0xFF00FF00}, {5, 1, 0, 0});
  Zov_ROMFile kRom(kRle.data(), static_cast<Zov_UInt>(kRle.size()));
  Pelk_Bitmap kImg;
  ASSERT_TRUE(Pelk::Load_Img(&kRom, m_pkScreen, &kImg, Zelm::BM_RGB565, Zelm::BM_ALPHA8, 0, 0, 0));
  EXPECT_EQ(kImg.GetType(), Zelm::BM_RGB32RLE8);
  EXPECT_EQ(kImg.m_pkBitmap->GetData(), kRle.data());
  EXPECT_EQ(kImg.m_pkAlpha, nullptr);
}

TEST_F(PelkFacadeTest, ImageWithAlphaGivesColourAndA8Bitmaps) {
  CountingFile kFile(m_kFakeFile);
  {
    Pelk_Bitmap kImg;
    ASSERT_TRUE(Pelk::Load_Img(&kFile, m_pkScreen, &kImg, Zelm::BM_RGB565, Zelm::BM_ALPHA8, 0, 0, 0));
    ASSERT_NE(kImg.m_pkBitmap, nullptr);
    ASSERT_NE(kImg.m_pkAlpha, nullptr);
    EXPECT_EQ(kImg.GetType(), Zelm::BM_RGB565);
    EXPECT_EQ(kImg.GetAlphaType(), Zelm::BM_ALPHA8);
    EXPECT_EQ(kImg.GetWidth(), 3u);
    EXPECT_EQ(kImg.GetHeight(), 2u);
    EXPECT_FALSE(kImg.m_pkBitmap->IsLocked());
    auto* pkColor = static_cast<ReceivingBitmap*>(kImg.m_pkBitmap);
    auto* pkAlpha = static_cast<ReceivingBitmap*>(kImg.m_pkAlpha);
    // Same size: plain blits without clipping.
    EXPECT_EQ(CallsOf(pkColor->Id()), std::vector<std::string>{"#" + std::to_string(pkColor->Id()) +
                                                               " Blit 3 2 0 0 0 0 1048576 255 0"});
    // The alpha plane is written byte by byte, not blitted: it gets each
    // pixel's alpha, the colour target the decoded pixels.
    EXPECT_TRUE(CallsOf(pkAlpha->Id()).empty());
    ASSERT_EQ(pkColor->m_kReceived.size(), 24u);
    const uint8_t* pubAlpha = static_cast<const uint8_t*>(pkAlpha->GetData());
    for (Zov_UInt i = 0; i < 6; ++i) {
      EXPECT_EQ(pubAlpha[(i / 3) * pkAlpha->GetPitch() + i % 3], FakePixel(i % 3, i / 3) >> 24) << i;
      EXPECT_EQ(pkColor->Received32(i), FakePixel(i % 3, i / 3)) << i;
    }
    EXPECT_EQ(m_kFake.m_iReleases, 1);
  }
  EXPECT_EQ(Zov_GetUsedMemory(), m_tUsed);
}

TEST_F(PelkFacadeTest, AlphaWithoutAPlaneIsClearedUnlessTheTargetKeepsIt) {
  CountingFile kFile(m_kFakeFile);
  Pelk_Bitmap kImg;
  ASSERT_TRUE(Pelk::Load_Img(&kFile, m_pkScreen, &kImg, Zelm::BM_ARGB32, Zelm::BM_UNKNWON, 0, 0, 0));
  EXPECT_EQ(kImg.m_pkAlpha, nullptr);
  for (Zov_UInt i = 0; i < 6; ++i) EXPECT_EQ(FacadeStored32(kImg.m_pkBitmap, i), FakePixel(i % 3, i / 3)) << i;
  Pelk_Bitmap kNoPlane;
  ASSERT_TRUE(Pelk::Load_Img(&kFile, m_pkScreen, &kNoPlane, Zelm::BM_RGB565, Zelm::BM_UNKNWON, 0, 0, 0));
  EXPECT_EQ(kNoPlane.m_pkAlpha, nullptr);
  auto* pkColor = static_cast<ReceivingBitmap*>(kNoPlane.m_pkBitmap);
  for (Zov_UInt i = 0; i < 6; ++i) EXPECT_EQ(pkColor->Received32(i), FakePixel(i % 3, i / 3) & 0x00FFFFFFu) << i;
  m_kFake.m_bAlpha = false;
  Pelk_Bitmap kImg2;
  ASSERT_TRUE(Pelk::Load_Img(&kFile, m_pkScreen, &kImg2, Zelm::BM_RGB565, Zelm::BM_ALPHA8, 0, 0, 0));
  EXPECT_NE(kImg2.m_pkBitmap, nullptr);
  EXPECT_EQ(kImg2.m_pkAlpha, nullptr);
}

TEST_F(PelkFacadeTest, LargerTargetIsStretchedWithTheUpperFlagBits) {
  CountingFile kFile(m_kFakeFile);
  Pelk_Bitmap kImg;
  const Zov_Flag ulFlags = Zelm_Bitmap::BLIT_BILINEAR | 0x4;  // low bits stay with the load
  ASSERT_TRUE(Pelk::Load_Img(&kFile, m_pkScreen, &kImg, Zelm::BM_RGB565, Zelm::BM_ALPHA8, 6, 4, ulFlags));
  EXPECT_EQ(kImg.GetWidth(), 6u);
  EXPECT_EQ(kImg.GetHeight(), 4u);
  const auto* pkColor = static_cast<ReceivingBitmap*>(kImg.m_pkBitmap);
  const auto* pkAlpha = static_cast<ReceivingBitmap*>(kImg.m_pkAlpha);
  const std::string kStretch = " StretchBlit 3 2 0 0 6 4 0 0 1310720 255 0";
  EXPECT_EQ(CallsOf(pkColor->Id()), std::vector<std::string>{"#" + std::to_string(pkColor->Id()) + kStretch});
  EXPECT_TRUE(CallsOf(pkAlpha->Id()).empty());  // stretched by the facade itself
}

TEST_F(PelkFacadeTest, UnstretchedLoadCopiesTheTopLeftWithoutOverrunningAnything) {
  // Larger target: the image lies at the top-left of a temporary bitmap of
  // the target's size, cleared first, so the rest is transparent black.
  {
    CountingFile kFile(m_kFakeFile);
    Zelm_Bitmap* pkTarget = m_pkScreen->CreateBitmap(Zelm::BM_RGB565, 5, 4, Zelm::BBT_ZELM, nullptr);
    ASSERT_TRUE(Pelk::Load_ImgExt(&kFile, m_pkScreen, pkTarget, nullptr, Pelk::LOAD_UNSTRETCHED, nullptr));
    auto* pkReceiver = static_cast<ReceivingBitmap*>(pkTarget);
    EXPECT_EQ(CallsOf(pkReceiver->Id()),
              std::vector<std::string>{"#" + std::to_string(pkReceiver->Id()) + " Blit 5 4 0 0 0 0 1048576 255 0"});
    for (Zov_UInt i = 0; i < 20; ++i) {
      const Zov_UInt x = i % 5, y = i / 5;
      // Alpha is cleared for a target without alpha.
      EXPECT_EQ(pkReceiver->Received32(i), x < 3 && y < 2 ? FakePixel(x, y) & 0x00FFFFFFu : 0u) << i;
    }
    pkTarget->Release();
  }
  // Smaller target: the decoder still writes its whole image, into a
  // temporary bitmap large enough for it; the target gets its part.
  {
    CountingFile kFile(m_kFakeFile);
    Zelm_Bitmap* pkTarget = m_pkScreen->CreateBitmap(Zelm::BM_ARGB32, 2, 1, Zelm::BBT_ZELM, nullptr);
    ASSERT_TRUE(Pelk::Load_ImgExt(&kFile, m_pkScreen, pkTarget, nullptr, Pelk::LOAD_UNSTRETCHED, nullptr));
    auto* pkReceiver = static_cast<ReceivingBitmap*>(pkTarget);
    EXPECT_EQ(CallsOf(pkReceiver->Id()),
              std::vector<std::string>{"#" + std::to_string(pkReceiver->Id()) + " Blit 2 1 0 0 0 0 1048576 255 0"});
    EXPECT_EQ(pkReceiver->Received32(0), FakePixel(0, 0));
    EXPECT_EQ(pkReceiver->Received32(1), FakePixel(1, 0));
    pkTarget->Release();
  }
  // Unstretched needs a colour target to take its size from.
  CountingFile kFile(m_kFakeFile);
  Zelm_Bitmap* pkA8 = m_pkScreen->CreateBitmap(Zelm::BM_ALPHA8, 3, 2, Zelm::BBT_ZELM, nullptr);
  EXPECT_FALSE(Pelk::Load_ImgExt(&kFile, m_pkScreen, nullptr, pkA8, Pelk::LOAD_UNSTRETCHED, nullptr));
  EXPECT_FALSE(Pelk::Load_ImgExt(&kFile, m_pkScreen, nullptr, nullptr, 0, nullptr));
  pkA8->Release();
  EXPECT_EQ(m_kFake.m_iReleases, 3);
  EXPECT_EQ(Zov_GetUsedMemory(), m_tUsed);
}

// Ordered dither reference: c + d with d from [[4, -1], [-4, 1]] (row y & 1,
// column x & 1), low three bits cleared, clamped to 0..255; alpha kept.
uint32_t Dithered(uint32_t uiPixel, Zov_UInt x, Zov_UInt y) {
  const int aad[2][2] = {{4, -1}, {-4, 1}};
  uint32_t uiOut = uiPixel & 0xFF000000u;
  for (int iShift = 0; iShift <= 16; iShift += 8) {
    int c = (static_cast<int>((uiPixel >> iShift) & 0xFF) + aad[y & 1][x & 1]) & ~7;
    c = c < 0 ? 0 : (c > 255 ? 255 : c);
    uiOut |= static_cast<uint32_t>(c) << iShift;
  }
  return uiOut;
}

TEST_F(PelkFacadeTest, OrderedDitherToFiveBits) {
  Zelm_Bitmap* pkBitmap = m_pkScreen->CreateBitmap(Zelm::BM_ARGB32, 4, 3, Zelm::BBT_ZELM, nullptr);
  const uint32_t auiIn[] = {0xFF808080, 0xFF808080, 0xFFFFFFFF, 0x12000000, 0xFF808080, 0xFF808080,
                            0xFF030201, 0x80FDFCFB, 0xFF0A0B0C, 0xFF102030, 0xFFF8F9FA, 0x00070707};
  uint8_t* pub = static_cast<uint8_t*>(pkBitmap->GetData());
  for (Zov_UInt i = 0; i < 12; ++i) std::memcpy(pub + (i / 4) * pkBitmap->GetPitch() + 4 * (i % 4), &auiIn[i], 4);
  Pelk::Dither_Img(pkBitmap, 0);
  auto At = [&](Zov_UInt x, Zov_UInt y) {
    uint32_t ui;
    std::memcpy(&ui, pub + y * pkBitmap->GetPitch() + 4 * x, 4);
    return ui;
  };
  EXPECT_EQ(At(0, 0), 0xFF808080u);  // (128 + 4) & ~7, alpha kept
  EXPECT_EQ(At(0, 1), 0xFF787878u);  // (128 - 4) & ~7 = 120
  for (Zov_UInt i = 0; i < 12; ++i) EXPECT_EQ(At(i % 4, i / 4), Dithered(auiIn[i], i % 4, i / 4)) << i;
  EXPECT_FALSE(pkBitmap->IsLocked());
  pkBitmap->Release();

  // Through a load.
  CountingFile kFile(m_kFakeFile);
  Pelk_Bitmap kImg;
  ASSERT_TRUE(Pelk::Load_Img(&kFile, m_pkScreen, &kImg, Zelm::BM_ARGB32, Zelm::BM_UNKNWON, 0, 0,
                             Pelk::DITHER_ORDERED15));
  for (Zov_UInt i = 0; i < 6; ++i) {
    EXPECT_EQ(FacadeStored32(kImg.m_pkBitmap, i), Dithered(FakePixel(i % 3, i / 3), i % 3, i / 3)) << i;
  }
}

TEST_F(PelkFacadeTest, FailuresAtEveryStepLeaveNothingBehind) {
  // Creation order of a load with alpha: colour, alpha, temporary.
  for (int iFailAt = 0; iFailAt < 3; ++iFailAt) {
    m_pkScreen->m_iCreated = 0;
    m_pkScreen->m_iFailAt = iFailAt;
    CountingFile kFile(m_kFakeFile);
    {
      Pelk_Bitmap kImg;
      EXPECT_FALSE(Pelk::Load_Img(&kFile, m_pkScreen, &kImg, Zelm::BM_RGB565, Zelm::BM_ALPHA8, 0, 0, 0)) << iFailAt;
      EXPECT_EQ(kImg.m_pkBitmap, nullptr);
      EXPECT_EQ(kImg.m_pkAlpha, nullptr);
    }
    EXPECT_EQ(Zov_GetUsedMemory(), m_tUsed) << iFailAt;
  }
  m_pkScreen->m_iFailAt = -1;
  // A decoder that cannot decode.
  m_kFake.m_bFail = true;
  const int iReleases = m_kFake.m_iReleases;
  CountingFile kFile(m_kFakeFile);
  Pelk_Bitmap kImg;
  EXPECT_FALSE(Pelk::Load_Img(&kFile, m_pkScreen, &kImg, Zelm::BM_RGB565, Zelm::BM_ALPHA8, 0, 0, 0));
  EXPECT_EQ(kImg.m_pkBitmap, nullptr);
  EXPECT_EQ(Pelk::Load_Img(&kFile, m_pkScreen, Zelm::BM_RGB565, 0, 0, 0), nullptr);
  EXPECT_EQ(m_kFake.m_iReleases, iReleases + 2);
  // An alpha plane of a format that cannot draw an A8 image would keep
  // undefined pixels: refused.
  m_kFake.m_bFail = false;
  for (Zelm::BitmapType eAlpha : {Zelm::BM_ALPHA1, Zelm::BM_ALPHA5_2}) {
    Zelm_Bitmap* pkColor565 = m_pkScreen->CreateBitmap(Zelm::BM_RGB565, 3, 2, Zelm::BBT_ZELM, nullptr);
    Zelm_Bitmap* pkPlane = m_pkScreen->CreateBitmap(eAlpha, 3, 2, Zelm::BBT_ZELM, nullptr);
    EXPECT_FALSE(Pelk::Load_ImgExt(&kFile, m_pkScreen, pkColor565, pkPlane, 0, nullptr)) << eAlpha;
    EXPECT_NE(std::string(Pelk::GetLastError()).find("alpha plane of bitmap type " + std::to_string(eAlpha)),
              std::string::npos);
    pkColor565->Release();
    pkPlane->Release();
  }
  // No decoder at all.
  const std::vector<uint8_t> kJunk(64, 0x5A);
  CountingFile kJunkFile(kJunk);
  Zelm_Bitmap* pkColor = reinterpret_cast<Zelm_Bitmap*>(1);
  EXPECT_FALSE(Pelk::Load_ImgExt(&kJunkFile, m_pkScreen, &pkColor, nullptr, Zelm::BM_RGB565, Zelm::BM_ALPHA8, 0, 0, 0));
  EXPECT_EQ(pkColor, nullptr);
  EXPECT_EQ(Pelk::Load_Img(&kJunkFile, m_pkScreen, Zelm::BM_RGB565, 0, 0, 0), nullptr);
  {
    // The framework's load: the inner call's reason stands, not the outer
    // call's general one.
    Pelk_Bitmap kNone;
    EXPECT_FALSE(Pelk::Load_Img(&kJunkFile, m_pkScreen, &kNone, Zelm::BM_RGB565, Zelm::BM_ALPHA8, 0, 0, 0));
    EXPECT_STREQ(Pelk::GetLastError(), "no decoder takes the file");
  }
  EXPECT_EQ(Zov_GetUsedMemory(), m_tUsed);
}

// An alpha plane of another format than A8 is drawn from an A8 plane of
// the image's alpha: blitted at the image's size, stretched (with the upper
// flag bits) to another one. Without memory for the A8 plane the load
// fails and leaves nothing behind.
TEST_F(PelkFacadeTest, AlphaPlaneOfAnotherFormatIsDrawnFromAnA8Plane) {
  CountingFile kFile(m_kFakeFile);
  {
    Zelm_Bitmap* pkColor = nullptr;
    Zelm_Bitmap* pkAlpha = nullptr;
    ASSERT_TRUE(Pelk::Load_ImgExt(&kFile, m_pkScreen, &pkColor, &pkAlpha, Zelm::BM_RGB565, Zelm::BM_ARGB4444, 0, 0,
                                  0));
    auto* pkPlane = static_cast<ReceivingBitmap*>(pkAlpha);
    EXPECT_EQ(pkPlane->GetType(), Zelm::BM_ARGB4444);
    EXPECT_EQ(CallsOf(pkPlane->Id()), std::vector<std::string>{"#" + std::to_string(pkPlane->Id()) +
                                                               " Blit 3 2 0 0 0 0 1048576 255 0"});
    ASSERT_EQ(pkPlane->m_kReceived.size(), 6u);
    for (Zov_UInt i = 0; i < 6; ++i) EXPECT_EQ(pkPlane->m_kReceived[i], FakePixel(i % 3, i / 3) >> 24) << i;
    pkColor->Release();
    pkAlpha->Release();
  }
  {
    Zelm_Bitmap* pkColor = nullptr;
    Zelm_Bitmap* pkAlpha = nullptr;
    ASSERT_TRUE(Pelk::Load_ImgExt(&kFile, m_pkScreen, &pkColor, &pkAlpha, Zelm::BM_RGB565, Zelm::BM_ARGB32, 6, 4,
                                  Zelm_Bitmap::BLIT_BILINEAR | 0x4));
    const int iId = static_cast<ReceivingBitmap*>(pkAlpha)->Id();
    EXPECT_EQ(CallsOf(iId),
              std::vector<std::string>{"#" + std::to_string(iId) + " StretchBlit 3 2 0 0 6 4 0 0 1310720 255 0"});
    pkColor->Release();
    pkAlpha->Release();
  }
  // Creation order: colour, alpha, temporary image, A8 plane.
  m_pkScreen->m_iCreated = 0;
  m_pkScreen->m_iFailAt = 3;
  Zelm_Bitmap* pkColor = reinterpret_cast<Zelm_Bitmap*>(1);
  Zelm_Bitmap* pkAlpha = reinterpret_cast<Zelm_Bitmap*>(1);
  EXPECT_FALSE(
      Pelk::Load_ImgExt(&kFile, m_pkScreen, &pkColor, &pkAlpha, Zelm::BM_RGB565, Zelm::BM_ARGB32, 0, 0, 0));
  EXPECT_EQ(pkColor, nullptr);
  EXPECT_EQ(pkAlpha, nullptr);
  EXPECT_NE(std::string(Pelk::GetLastError()).find("alpha plane"), std::string::npos);
  EXPECT_EQ(Zov_GetUsedMemory(), m_tUsed);
}

TEST_F(PelkFacadeTest, BitmapFormReturnsADecodedBitmap) {
  CountingFile kFile(m_kFakeFile);
  Zelm_Bitmap* pkBitmap = Pelk::Load_Img(&kFile, m_pkScreen, Zelm::BM_ARGB32, 0, 0, 0);
  ASSERT_NE(pkBitmap, nullptr);
  EXPECT_EQ(pkBitmap->GetType(), Zelm::BM_ARGB32);
  EXPECT_EQ(pkBitmap->GetWidth(), 3u);
  EXPECT_FALSE(pkBitmap->IsLocked());
  for (Zov_UInt i = 0; i < 6; ++i) EXPECT_EQ(FacadeStored32(pkBitmap, i), FakePixel(i % 3, i / 3)) << i;
  pkBitmap->Release();
}

TEST(PelkBitmap, ReleasesItsBitmapsOnlyWhenAskedTo) {
  Zelm* pkZelm = Zelm::Init();
  ASSERT_NE(pkZelm, nullptr);
  {
    ZelmTestScreen kScreen(pkZelm, Zelm::BM_RGB565, 4, 4);
    kScreen.Init(1, nullptr, Zelm::BBT_ZELM);
    Zelm_Bitmap* pkColor = kScreen.CreateBitmap(Zelm::BM_RGB565, 2, 2, Zelm::BBT_ZELM, nullptr);
    Zelm_Bitmap* pkAlpha = kScreen.CreateBitmap(Zelm::BM_ALPHA8, 2, 2, Zelm::BBT_ZELM, nullptr);
    {
      Pelk_Bitmap kKeep(false);
      kKeep.SetBitmap(pkColor);
      kKeep.SetAlpha(pkAlpha);
      EXPECT_TRUE(kKeep.HasAlpha());
      EXPECT_EQ(static_cast<Zelm_Bitmap*>(kKeep), pkColor);
    }
    kScreen.m_kLog.clear();
    {
      Pelk_Bitmap kOwn(true);
      kOwn.SetBitmap(pkColor);
      kOwn.SetAlpha(pkAlpha);
    }
    // Colour first, then alpha.
    EXPECT_EQ(kScreen.m_kLog, (std::vector<std::string>{"#1 Destroy", "#2 Destroy"}));
    Pelk_Bitmap kEmpty;
    EXPECT_EQ(kEmpty.GetWidth(), 0u);
    EXPECT_EQ(kEmpty.GetAlphaType(), 0u);
    EXPECT_FALSE(kEmpty.HasAlpha());
  }
  Zelm::Exit();
}

}  // namespace
