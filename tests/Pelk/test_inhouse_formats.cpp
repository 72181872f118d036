// The in-house formats WYX, RAW and run-length: files built from their byte
// layouts are attached in place when they lie in constant memory and copied
// otherwise, with exact pixels; broken and hostile files fail cleanly.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PelkFixtures.h"
#include "Pelk.h"
#include "Pelk_Bitmap.h"
#include "Pelk_Decoder.h"
#include "Pelk_RAW.h"
#include "Zelm.h"
#include "Zelm_BitmapRGB32RLE.h"
#include "Zelm_Screen.h"
#include "Zov_MemoryFile.h"
#include "Zov_Platform.h"
#include "Zov_ROMFile.h"

// A block too large for the test heap must come back as null, so that the
// decoders' handling of a refused allocation runs.
// (allocator_may_return_null is set for every test program, in
// tests/support/SanitizerDefaults.cpp.)

using namespace PelkFixture;

namespace {

// Selects which in-house loader LoadAs calls for a file.
enum Format { WYX, RAW, RLE };

// Dispatches to the Pelk loader for eFormat with the three trailing arguments zero; any value
// other than WYX or RAW, RLE included, reaches the run-length loader.
bool LoadAs(Format eFormat, Zov_File* pkFile, Zelm_Screen* pkScreen, Pelk_Bitmap* pkImg) {
  switch (eFormat) {
    case WYX:
      return Pelk::Load_ImgWYX(pkFile, pkScreen, pkImg, 0, 0, 0);
    case RAW:
      return Pelk::Load_ImgRAW(pkFile, pkScreen, pkImg, 0, 0, 0);
    default:
      return Pelk::Load_ImgRLE(pkFile, pkScreen, pkImg, 0, 0, 0);
  }
}

// A file that claims a huge size and holds only its header: the decoder must
// fail on the allocation or on the short read, never read past the header.
class HugeFile : public Zov_File {
 public:
  // Holds only kHeader's bytes while reporting uiSize as the file size; the status marks the file
  // readable and little-endian.
  HugeFile(const Bytes& kHeader, Zov_UInt uiSize) : m_kHeader(kHeader), m_uiSize(uiSize) {
    m_uiStatus = FS_READACCESS | FS_LITTLEENDIAN;
  }
  // Copies bytes from the held header only, so a read running past it returns a short count:
  // asking 8 bytes at position 18 of a 20-byte header yields 2.
  Zov_UInt Read8(unsigned char* pub, Zov_UInt n) override {
    Zov_UInt i = 0;
    for (; i < n && m_uiPos < m_kHeader.size(); ++i) pub[i] = m_kHeader[m_uiPos++];
    return i;
  }
  // The wider reads and all writes transfer nothing and report zero units.
  Zov_UInt Read16(unsigned short*, Zov_UInt) override { return 0; }
  Zov_UInt Read32(unsigned int*, Zov_UInt) override { return 0; }
  Zov_UInt Write8(const unsigned char*, Zov_UInt) override { return 0; }
  Zov_UInt Write16(const unsigned short*, Zov_UInt) override { return 0; }
  Zov_UInt Write32(const unsigned int*, Zov_UInt) override { return 0; }
  // Accepts only seeks from the start (origin 0) that stay within the claimed size, so the decoder
  // may position itself anywhere in the pretended file while reads there still yield nothing.
  bool Seek(Zov_UInt uiPos, Zov_UInt uiOrigin) override {
    if (uiOrigin != 0 || uiPos > m_uiSize) return false;
    m_uiPos = uiPos;
    return true;
  }
  Zov_UInt GetFilesize() override { return m_uiSize; }
  Zov_UInt GetPosition() override { return m_uiPos; }

 private:
  Bytes m_kHeader;
  Zov_UInt m_uiSize;
  Zov_UInt m_uiPos = 0;
};

// A screen whose bitmap factory fails at one chosen call.
class FailingScreen : public Zelm_Screen {
 public:
  // A 16x16 RGB565 screen built directly, so that loaders given it reach the overriding
  // CreateBitmap below.
  FailingScreen(Zelm* pkZelm) : Zelm_Screen(pkZelm, Zelm::SL_DEFAULT, Zelm::BM_RGB565, 16, 16) {
    Init(1, nullptr, Zelm::BBT_ZELM);
  }
  Zelm_Bitmap* CreateBitmap(Zelm::BitmapType eFormat, Zov_UInt w, Zov_UInt h, Zov_UByte ubBBT, void* p) override {
    // m_iCall counts every request, so m_iFailAt 0 refuses the first bitmap and 1 the second; the
    // default -1 never matches because the count starts at 0 and only grows.
    if (m_iCall++ == m_iFailAt) return nullptr;
    return Zelm_Screen::CreateBitmap(eFormat, w, h, ubBBT, p);
  }
  int m_iCall = 0;
  int m_iFailAt = -1;
};

class InhouseFormatsTest : public ::testing::Test {
 protected:
  // Each test gets fresh Zelm and Pelk state and its own 16x16 RGB565 screen; a failed assertion
  // here stops the test before its body runs.
  void SetUp() override {
    m_pkZelm = Zelm::Init();
    ASSERT_NE(m_pkZelm, nullptr);
    Pelk::Init();
    m_pkScreen = m_pkZelm->CreateScreen(Zelm::BM_RGB565, 16, 16, 1, nullptr, Zelm::BBT_ZELM);
    ASSERT_NE(m_pkScreen, nullptr);
  }
  // The screen is released before Pelk and Zelm shut down, the reverse of SetUp's order.
  void TearDown() override {
    if (m_pkScreen) m_pkScreen->Release();
    Pelk::Exit();
    Zelm::Exit();
  }

  // Loads kFile from constant memory (in place) or a memory file (copied).
  bool Load(Format eFormat, const Bytes& kFile, bool bConstant, Pelk_Bitmap& rkImg) {
    // An empty file fails here without reaching a loader, which the truncation test relies on for
    // length 0.
    if (kFile.empty()) return false;
    if (bConstant) {
      // An in-place attach leaves the bitmap pointing into kFile's bytes, so kFile must outlive
      // rkImg.
      Zov_ROMFile kRom(kFile.data(), static_cast<Zov_UInt>(kFile.size()));
      return LoadAs(eFormat, &kRom, m_pkScreen, &rkImg);
    }
    // The memory file gets read access only; the const_cast just fits its non-const pointer
    // parameter.
    Zov_MemoryFile kMem(const_cast<uint8_t*>(kFile.data()), static_cast<Zov_UInt>(kFile.size()), FS_READACCESS);
    return LoadAs(eFormat, &kMem, m_pkScreen, &rkImg);
  }

  // A load that must fail: no bitmap, and the heap as it was.
  void ExpectCleanFailure(Format eFormat, const Bytes& kFile, const std::string& kWhat) {
    // Both sources of the same bytes are tried, since in-place and copying loads take different
    // paths through the decoder.
    for (bool bConstant : {true, false}) {
      // Heap use is taken before the image exists and compared after its scope ends, so the
      // image's destructor has already freed whatever the failed load left behind.
      const size_t tUsed = Zov_GetUsedMemory();
      {
        Pelk_Bitmap kImg;
        EXPECT_FALSE(Load(eFormat, kFile, bConstant, kImg)) << kWhat << (bConstant ? " (rom)" : " (copy)");
        EXPECT_EQ(kImg.m_pkBitmap, nullptr) << kWhat;
        EXPECT_EQ(kImg.m_pkAlpha, nullptr) << kWhat;
      }
      EXPECT_EQ(Zov_GetUsedMemory(), tUsed) << kWhat;
    }
  }

  Zelm* m_pkZelm = nullptr;
  Zelm_Screen* m_pkScreen = nullptr;
};

// Reads the little-endian 16-bit pixel at (x, y), stepping by the bitmap's pitch per row, so it
// holds for any row width the copy chose.
uint16_t Pixel16(Zelm_Bitmap* pkBitmap, Zov_UInt x, Zov_UInt y) {
  const uint8_t* pub = static_cast<const uint8_t*>(pkBitmap->GetData()) + y * pkBitmap->GetPitch() + 2 * x;
  return static_cast<uint16_t>(pub[0] | (pub[1] << 8));
}

// Eight RGB565 values for a 4x2 image in row order; kaWyxAlpha gives one alpha byte per pixel,
// spanning 0 to 255.
const std::vector<uint16_t> kaWyxPixels = {0xF800, 0x07E0, 0x001F, 0xFFFF, 0x0000, 0x1234, 0x8410, 0xABCD};
const Bytes kaWyxAlpha = {0, 1, 2, 3, 128, 200, 254, 255};

// ---------------------------------------------------------------------------
// WYX

TEST_F(InhouseFormatsTest, WyxInConstantMemoryIsUsedInPlace) {
  // The colour plane follows a 20-byte header, and its 4 x 2 pixels of 2 bytes make 16 bytes,
  // which puts the alpha plane at 20 + 16 = 36.
  const Bytes kFile = Wyx(4, 2, kaWyxPixels, &kaWyxAlpha);
  Pelk_Bitmap kImg;
  ASSERT_TRUE(Load(WYX, kFile, true, kImg));
  ASSERT_NE(kImg.m_pkBitmap, nullptr);
  ASSERT_NE(kImg.m_pkAlpha, nullptr);
  EXPECT_EQ(kImg.GetType(), Zelm::BM_RGB565);
  EXPECT_EQ(kImg.GetAlphaType(), Zelm::BM_ALPHA8);
  EXPECT_EQ(kImg.m_pkBitmap->GetData(), kFile.data() + 20);
  EXPECT_EQ(kImg.m_pkAlpha->GetData(), kFile.data() + 36);
  EXPECT_EQ(kImg.m_pkBitmap->GetBufferType(), Zelm::BBT_ROM);
  EXPECT_EQ(kImg.m_pkAlpha->GetBufferType(), Zelm::BBT_ROM);
  EXPECT_EQ(kImg.GetWidth(), 4u);
  EXPECT_EQ(kImg.GetHeight(), 2u);
  // Attaching in place leaves the bitmap unlocked.
  EXPECT_FALSE(kImg.m_pkBitmap->IsLocked());
}

TEST_F(InhouseFormatsTest, WyxFromOrdinaryFileIsCopiedWithExactPixels) {
  // Runs once without and once with an alpha plane.
  for (bool bAlpha : {false, true}) {
    const Bytes kFile = Wyx(4, 2, kaWyxPixels, bAlpha ? &kaWyxAlpha : nullptr);
    Pelk_Bitmap kImg;
    ASSERT_TRUE(Load(WYX, kFile, false, kImg));
    Zelm_Bitmap* pkColor = kImg.m_pkBitmap;
    ASSERT_NE(pkColor, nullptr);
    EXPECT_EQ(pkColor->GetBufferType(), Zelm::BBT_ZELM);
    // The pixels lie outside kFile's bytes, so they were copied rather than attached.
    EXPECT_FALSE(pkColor->GetData() >= kFile.data() && pkColor->GetData() < kFile.data() + kFile.size());
    // Pixel i sits at column i % 4 and row i / 4; e.g. i = 5 is (1, 1) and must read 0x1234.
    for (Zov_UInt i = 0; i < 8; ++i) EXPECT_EQ(Pixel16(pkColor, i % 4, i / 4), kaWyxPixels[i]) << i;
    ASSERT_EQ(kImg.m_pkAlpha != nullptr, bAlpha);
    if (bAlpha) {
      // The alpha plane lives in the colour bitmap's block and never owns it.
      EXPECT_EQ(kImg.m_pkAlpha->GetBufferType(), Zelm::BBT_ROM);
      // 16 is the colour plane's size in bytes, 4 x 2 pixels of 2 bytes each.
      EXPECT_EQ(kImg.m_pkAlpha->GetData(), static_cast<uint8_t*>(pkColor->GetData()) + 16);
      EXPECT_EQ(0, std::memcmp(kImg.m_pkAlpha->GetData(), kaWyxAlpha.data(), 8));
    }
  }
}

TEST_F(InhouseFormatsTest, WyxMagicAllowsAnyFourthByte) {
  Bytes kFile = Wyx(4, 2, kaWyxPixels);
  // Only the fourth magic byte changes; the bad-magic case further down changes the third byte and
  // must fail.
  kFile[3] = 0xEE;
  Pelk_Bitmap kImg;
  EXPECT_TRUE(Load(WYX, kFile, true, kImg));
}

// ---------------------------------------------------------------------------
// RAW

struct RawCase {
  // The RAW header's colour type, the Zelm type it must produce, and the bytes per pixel of that
  // type.
  uint32_t eType;
  Zelm::BitmapType eBitmap;
  Zov_UInt uiBytes;
};

TEST_F(InhouseFormatsTest, RawPlanesOfEveryTypeAttachWithTheirBitmapType) {
  const RawCase akCases[] = {{ALPHA_8, Zelm::BM_ALPHA8, 1},
                             {RGB_565, Zelm::BM_RGB565, 2},
                             {BGRA_4444, Zelm::BM_ARGB4444, 2},
                             {BGRA_8888, Zelm::BM_ARGB32, 4},
                             {RGB_8888, Zelm::BM_RGB32, 4}};
  for (const RawCase& k : akCases) {
    // A 3x2 plane whose bytes follow i * 37 + 5 truncated to a byte, so neighbouring bytes differ
    // and a shifted or swapped row would show.
    Bytes kPlane(3 * 2 * k.uiBytes);
    for (size_t i = 0; i < kPlane.size(); ++i) kPlane[i] = static_cast<uint8_t>(i * 37 + 5);
    // IMAGE_FORMAT as the alpha type yields no alpha plane, as checked below.
    const Bytes kFile = Raw(3, 2, k.eType, IMAGE_FORMAT, kPlane);
    for (bool bConstant : {true, false}) {
      Pelk_Bitmap kImg;
      ASSERT_TRUE(Load(RAW, kFile, bConstant, kImg)) << std::hex << k.eType;
      ASSERT_NE(kImg.m_pkBitmap, nullptr);
      EXPECT_EQ(kImg.m_pkAlpha, nullptr);
      EXPECT_EQ(kImg.GetType(), static_cast<Zov_UInt>(k.eBitmap));
      EXPECT_EQ(kImg.m_pkBitmap->GetBufferType(), bConstant ? Zelm::BBT_ROM : Zelm::BBT_ZELM);
      if (bConstant) {
        // The plane follows the 20-byte header directly.
        EXPECT_EQ(kImg.m_pkBitmap->GetData(), kFile.data() + 20);
      }
      for (Zov_UInt y = 0; y < 2; ++y) {
        // Compared row by row through the pitch, since the copied bitmap's rows need not be packed
        // like the file's.
        EXPECT_EQ(0, std::memcmp(static_cast<uint8_t*>(kImg.m_pkBitmap->GetData()) + y * kImg.m_pkBitmap->GetPitch(),
                                 kPlane.data() + y * 3 * k.uiBytes, 3 * k.uiBytes))
            << std::hex << k.eType << " row " << y;
      }
    }
  }
}

TEST_F(InhouseFormatsTest, RawAlphaPlaneFollowsTheColourPlane) {
  // A 4x2 RGB565 colour plane of 16 bytes followed by a 4x2 ALPHA_8 plane of 8 bytes.
  Bytes kPlanes(4 * 2 * 2 + 4 * 2);
  for (size_t i = 0; i < kPlanes.size(); ++i) kPlanes[i] = static_cast<uint8_t>(i + 1);
  const Bytes kFile = Raw(4, 2, RGB_565, ALPHA_8, kPlanes);
  Pelk_Bitmap kImg;
  ASSERT_TRUE(Load(RAW, kFile, true, kImg));
  ASSERT_NE(kImg.m_pkAlpha, nullptr);
  EXPECT_EQ(kImg.GetAlphaType(), Zelm::BM_ALPHA8);
  // The alpha plane follows the 20-byte header and the 16-byte colour plane.
  EXPECT_EQ(kImg.m_pkAlpha->GetData(), kFile.data() + 20 + 16);
  EXPECT_EQ(kImg.m_pkAlpha->GetBufferType(), Zelm::BBT_ROM);
  // An alpha type without a bitmap type gives no alpha bitmap, not a failure.
  const Bytes kOdd = Raw(4, 2, RGB_565, RGB_888, kPlanes);
  Pelk_Bitmap kImg2;
  ASSERT_TRUE(Load(RAW, kOdd, true, kImg2));
  EXPECT_EQ(kImg2.m_pkAlpha, nullptr);
}

TEST_F(InhouseFormatsTest, RawGreyBecomesRgb565) {
  const Bytes kGrey = {0, 7, 8, 128, 200, 255};
  for (bool bConstant : {true, false}) {
    for (bool bAlpha : {false, true}) {
      Bytes kPlanes = kGrey;
      if (bAlpha) kPlanes.insert(kPlanes.end(), {9, 8, 7, 6, 5, 4});
      // The grey pixels are converted, so even a constant-memory file yields a copy in a Zelm
      // buffer, as checked below.
      const Bytes kFile = Raw(3, 2, LUM_8, bAlpha ? ALPHA_8 : IMAGE_FORMAT, kPlanes);
      const size_t tUsed = Zov_GetUsedMemory();
      {
        Pelk_Bitmap kImg;
        ASSERT_TRUE(Load(RAW, kFile, bConstant, kImg));
        EXPECT_EQ(kImg.GetType(), Zelm::BM_RGB565);
        EXPECT_EQ(kImg.m_pkBitmap->GetBufferType(), Zelm::BBT_ZELM);
        for (Zov_UInt i = 0; i < 6; ++i) {
          const uint32_t l = kGrey[i];
          // Each grey level l fills the RGB565 fields with l >> 3 for red and blue and l >> 2 for
          // green; e.g. l = 8 gives 1, 2, 1, which is 0x0841, and l = 7 gives 0, 1, 0, which is
          // 0x0020.
          const uint16_t usExpected = static_cast<uint16_t>(((l >> 3) << 11) | ((l >> 2) << 5) | (l >> 3));
          EXPECT_EQ(Pixel16(kImg.m_pkBitmap, i % 3, i / 3), usExpected) << l;
        }
        // Spot checks of the formula: 255 fills every field, and 128 gives 16, 32, 16.
        EXPECT_EQ(Pixel16(kImg.m_pkBitmap, 2, 1), 0xFFFF);
        EXPECT_EQ(Pixel16(kImg.m_pkBitmap, 0, 1), 0x8410);
        ASSERT_EQ(kImg.m_pkAlpha != nullptr, bAlpha);
        if (bAlpha) {
          // The alpha plane keeps the six bytes after the grey plane unchanged.
          EXPECT_EQ(0, std::memcmp(kImg.m_pkAlpha->GetData(), kPlanes.data() + 6, 6));
        }
      }
      // The alpha plane's own copy goes with its bitmap.
      EXPECT_EQ(Zov_GetUsedMemory(), tUsed);
    }
  }
}

TEST_F(InhouseFormatsTest, RawColourTypeWithoutBitmapTypeIsRefused) {
  // A 2x2 plane of 3-byte pixels is 12 bytes; the unknown type is given 16.
  ExpectCleanFailure(RAW, Raw(2, 2, RGB_888, IMAGE_FORMAT, Bytes(12, 0x55)), "RGB_888");
  ExpectCleanFailure(RAW, Raw(2, 2, 0x4000005, IMAGE_FORMAT, Bytes(16, 0x55)), "unknown type");
}

TEST_F(InhouseFormatsTest, PixelsOffTheirAlignmentInConstantMemoryAreCopied) {
  Bytes kPlane(2 * 2 * 4);
  for (size_t i = 0; i < kPlane.size(); ++i) kPlane[i] = static_cast<uint8_t>(0xA0 + i);
  const Bytes kFile = Raw(2, 2, BGRA_8888, IMAGE_FORMAT, kPlane);
  // Copying the file one byte into a larger vector puts its 4-byte pixels at an odd address.
  std::vector<uint8_t> kShifted(kFile.size() + 1);
  std::memcpy(kShifted.data() + 1, kFile.data(), kFile.size());
  Zov_ROMFile kRom(kShifted.data() + 1, static_cast<Zov_UInt>(kFile.size()));
  Pelk_Bitmap kImg;
  ASSERT_TRUE(Pelk::Load_ImgRAW(&kRom, m_pkScreen, &kImg, 0, 0, 0));
  // The misaligned plane is copied into a Zelm buffer instead of being used in place, and its
  // bytes survive intact.
  EXPECT_EQ(kImg.m_pkBitmap->GetBufferType(), Zelm::BBT_ZELM);
  EXPECT_EQ(0, std::memcmp(kImg.m_pkBitmap->GetData(), kPlane.data(), kPlane.size()));
}

// ---------------------------------------------------------------------------
// Run-length images

const std::vector<uint32_t> kaPalette = {0xFF000000, 0xFF0000FF, 0x80FF0000, 0x00000000, 0xFF00FF00,
                                         0xFFFFFFFF, 0xFF123456, 0xFF00FFFF, 0xFF808080, 0x40404040};

TEST_F(InhouseFormatsTest, RunLengthImageIsUsedInPlaceFromConstantMemory) {
  // Three pixels of colour 5, then colours 7 and 9, then the end.
  const Bytes kFile = Rle(8, 5, 1, kaPalette, {3, 5, 0, 2, 7, 9, 0, 0});
  Pelk_Bitmap kImg;
  ASSERT_TRUE(Load(RLE, kFile, true, kImg));
  ASSERT_NE(kImg.m_pkBitmap, nullptr);
  EXPECT_EQ(kImg.m_pkAlpha, nullptr);
  EXPECT_EQ(kImg.GetType(), Zelm::BM_RGB32RLE8);
  // The bitmap's data is the start of the file itself, header included, not only the tokens.
  EXPECT_EQ(kImg.m_pkBitmap->GetData(), kFile.data());
  EXPECT_EQ(kImg.m_pkBitmap->GetBufferType(), Zelm::BBT_ROM);
  EXPECT_EQ(kImg.GetWidth(), 5u);
  EXPECT_EQ(kImg.GetHeight(), 1u);
  // Palette entry 9, 0x40404040, is drawn and is not opaque, so the image reports alpha.
  EXPECT_TRUE(kImg.m_pkBitmap->HasAlpha());
  // Locking the attached image hands back the same file pointer.
  EXPECT_EQ(kImg.m_pkBitmap->Lock(), kFile.data());
  kImg.m_pkBitmap->Unlock(0, 0, 0, 0);
}

// The tokens 3, 5, 0, 2, 7, 9, 0, 0 (8- or 16-bit units): three pixels of
// palette colour 5, then colours 7 and 9, then the end; opaque colours
// overwrite the pixels they cover, and no pixel beyond the image is drawn.
TEST_F(InhouseFormatsTest, RunLengthTokensDrawRunsAndLiterals) {
  std::vector<uint32_t> aPalette;
  // Ten opaque grey entries 0xFF000000 + i * 0x111111, so each index draws a distinct colour; e.g.
  // entry 5 is 0xFF555555.
  for (uint32_t i = 0; i < 10; ++i) aPalette.push_back(0xFF000000u | i * 0x111111u);
  for (uint8_t ubBits : {uint8_t(8), uint8_t(16)}) {
    const Bytes kFile = Rle(ubBits, 5, 1, aPalette, {3, 5, 0, 2, 7, 9, 0, 0});
    Pelk_Bitmap kImg;
    ASSERT_TRUE(Load(RLE, kFile, true, kImg)) << +ubBits;
    // One pixel wider than the image and cleared to 0x12345678, so the sixth pixel shows whether
    // anything was drawn past the image's edge.
    Zelm_Bitmap* pkDst = m_pkScreen->CreateBitmap(Zelm::BM_ARGB32, 6, 1, Zelm::BBT_ZELM, nullptr);
    ASSERT_NE(pkDst, nullptr);
    pkDst->Clear(0x12345678u);
    pkDst->Blit(kImg.m_pkBitmap, 5, 1, 0, 0, 0, 0, 0, 255, 0);
    const uint32_t auiExpect[6] = {aPalette[5], aPalette[5], aPalette[5], aPalette[7], aPalette[9], 0x12345678u};
    for (Zov_UInt x = 0; x < 6; ++x) {
      uint32_t ui;
      // memcpy reads each 32-bit pixel without assuming the buffer's alignment.
      std::memcpy(&ui, static_cast<const uint8_t*>(pkDst->GetData()) + 4 * x, 4);
      EXPECT_EQ(ui, auiExpect[x]) << +ubBits << " bits, pixel " << x;
    }
    pkDst->Release();
  }
}

TEST_F(InhouseFormatsTest, RunLengthImageFromOrdinaryFileIsCopiedWhole) {
  // 16-bit units: a run of 300 needs no escape.
  const Bytes kFile = Rle(16, 20, 15, kaPalette, {300, 6, 0, 0}, 1);
  Pelk_Bitmap kImg;
  ASSERT_TRUE(Load(RLE, kFile, false, kImg));
  // A single run of 300 covers all 20 x 15 = 300 pixels, and the 16-bit units give the RLE16 type.
  EXPECT_EQ(kImg.GetType(), Zelm::BM_RGB32RLE16);
  EXPECT_EQ(kImg.m_pkBitmap->GetBufferType(), Zelm::BBT_ZELM);
  ASSERT_NE(kImg.m_pkBitmap->GetData(), kFile.data());
  // The copy is the whole file byte for byte, header and palette included, not a decoded image.
  EXPECT_EQ(0, std::memcmp(kImg.m_pkBitmap->GetData(), kFile.data(), kFile.size()));
  // Opaque colours only: no alpha.
  EXPECT_FALSE(kImg.m_pkBitmap->HasAlpha());
}

TEST_F(InhouseFormatsTest, RunLengthUnitWidthIsCheckedByTheAttachNotByInit) {
  Bytes kFile = Rle(8, 5, 1, kaPalette, {3, 5, 0, 2, 7, 9, 0, 0});
  // 4 is neither of the unit widths, 8 and 16, that the other tests load successfully.
  kFile[RLE_BITS] = 4;
  Zov_ROMFile kRom(kFile.data(), static_cast<Zov_UInt>(kFile.size()));
  Pelk_Decoder* pkDecoder = Pelk::CheckDecoder(&kRom, Pelk::DECODERTYPE_RLE);
  ASSERT_NE(pkDecoder, nullptr);
  // The header is accepted and reports 32 colour bits whatever the unit width.
  EXPECT_EQ(pkDecoder->GetColorBits(), 32u);
  Pelk_Bitmap kImg;
  EXPECT_FALSE(pkDecoder->AttachColorsAndAlphaMaskToBitmap(m_pkScreen, &kImg));
  // Nor does the general load fall back to decoding it into undefined pixels.
  EXPECT_FALSE(Pelk::Load_Img(&kRom, m_pkScreen, &kImg, Zelm::BM_RGB565, Zelm::BM_ALPHA8, 0, 0, 0));
  EXPECT_EQ(kImg.m_pkBitmap, nullptr);
}

// ---------------------------------------------------------------------------
// Hostile files

TEST_F(InhouseFormatsTest, TruncatedFilesFailAtEveryLength) {
  const Bytes kWyx = Wyx(4, 2, kaWyxPixels, &kaWyxAlpha);
  const Bytes kRaw = Raw(2, 2, RGB_565, ALPHA_8, Bytes(12, 0x33));
  // 16-bit units: a run of 3 of colour 5, a literal of five colours, then the two-unit end marker,
  // covering all 4 x 2 = 8 pixels; the marker is the last 4 bytes.
  const Bytes kRle = Rle(16, 4, 2, kaPalette, {3, 5, 0, 5, 1, 2, 3, 4, 5, 0, 0});
  // Every strict prefix of the WYX and RAW files must fail, down to length 0.
  for (size_t n = 0; n < kWyx.size(); ++n) ExpectCleanFailure(WYX, Bytes(kWyx.begin(), kWyx.begin() + n), "wyx " + std::to_string(n));
  for (size_t n = 0; n < kRaw.size(); ++n) ExpectCleanFailure(RAW, Bytes(kRaw.begin(), kRaw.begin() + n), "raw " + std::to_string(n));
  // The run-length tokens cover every pixel before the end marker, so only
  // the marker may be cut off.
  for (size_t n = 0; n + 4 < kRle.size(); ++n) ExpectCleanFailure(RLE, Bytes(kRle.begin(), kRle.begin() + n), "rle " + std::to_string(n));
  // Steps of 2 keep whole 16-bit units: cutting the whole marker, half of it, or nothing must all
  // load.
  for (size_t n = kRle.size() - 4; n <= kRle.size(); n += 2) {
    Pelk_Bitmap kImg;
    EXPECT_TRUE(Load(RLE, Bytes(kRle.begin(), kRle.begin() + n), true, kImg)) << n;
  }
}

// Each case's bytes are built by fnMake from base files captured by reference, so the bases must
// outlive the case list.
struct HostileCase {
  const char* acName;
  Format eFormat;
  std::function<Bytes()> fnMake;
};

// Returns a copy of v with a 32-bit value written at offset at, so changes can be chained on a
// const base.
Bytes With32(Bytes v, size_t at, uint32_t x) {
  Set32(v, at, x);
  return v;
}

TEST_F(InhouseFormatsTest, InconsistentHeadersAndBadTokensFailCleanly) {
  const Bytes kWyx = Wyx(4, 2, kaWyxPixels, &kaWyxAlpha);
  // kRaw holds a 2x2 RGB565 plane of 8 bytes and a 2x2 ALPHA_8 plane of 4; BGRA_8888 as colour
  // type asks 16 bytes for colour alone, and RGB_8888 as alpha type asks 16 where 4 remain.
  const Bytes kRaw = Raw(2, 2, RGB_565, ALPHA_8, Bytes(12, 0x33));
  // In the 8-bit file the tokens start at offset 80, so byte 81 is the run's colour index, 83 the
  // literal count and 84 the first literal index; with 10 palette entries, index 10 is the first
  // outside.
  const Bytes kRle8 = Rle(8, 5, 1, kaPalette, {3, 5, 0, 2, 7, 9, 0, 0});
  // In the 16-bit file, bytes 82-83 hold the run's colour 5; writing 0 and 1 makes that unit 256
  // little-endian, beyond the palette.
  const Bytes kRle16 = Rle(16, 5, 1, kaPalette, {3, 5, 0, 2, 7, 9, 0, 0});
  // Sizes chosen to overflow 32 bits: 0x80000000 pixels of 2 bytes is 2^32, and 0x10000 x 0x10000
  // is 2^32 pixels, both wrapping to 0; height 3 with 24 bytes is self-consistent but needs more
  // bytes than the file holds.
  const std::vector<HostileCase> akCases = {
      {"wyx zero width", WYX, [&] { return With32(kWyx, WYX_WIDTH, 0); }},
      {"wyx zero height", WYX, [&] { return With32(kWyx, WYX_HEIGHT, 0); }},
      {"wyx huge width", WYX, [&] { return With32(kWyx, WYX_WIDTH, 0x80000000u); }},
      {"wyx wrapping size", WYX, [&] { return With32(With32(kWyx, WYX_WIDTH, 0x10000), WYX_HEIGHT, 0x10000); }},
      {"wyx byte count too small", WYX, [&] { return With32(kWyx, WYX_BYTES, 2); }},
      {"wyx byte count too large", WYX, [&] { return With32(kWyx, WYX_BYTES, 0xFFFFFFF0u); }},
      {"wyx taller than the file", WYX, [&] { return With32(With32(kWyx, WYX_HEIGHT, 3), WYX_BYTES, 24); }},
      {"wyx alpha missing", WYX, [&] { return With32(Wyx(4, 2, kaWyxPixels), WYX_ALPHA, 1); }},
      {"wyx bad magic", WYX, [&] { Bytes v = kWyx; v[2] = 'Z'; return v; }},
      {"raw zero size", RAW, [&] { return With32(kRaw, RAW_WIDTH, 0); }},
      {"raw huge size", RAW, [&] { return With32(With32(kRaw, RAW_WIDTH, 0xFFFFFFFFu), RAW_HEIGHT, 0xFFFFFFFFu); }},
      {"raw plane larger than file", RAW, [&] { return With32(kRaw, RAW_COLOR, BGRA_8888); }},
      {"raw alpha plane larger than file", RAW, [&] { return With32(kRaw, RAW_ALPHA, RGB_8888); }},
      {"raw bad magic", RAW, [&] { Bytes v = kRaw; v[3] = '_'; return v; }},
      {"rle index outside palette", RLE, [&] { Bytes v = kRle8; v[81] = 10; return v; }},
      {"rle literal index outside palette", RLE, [&] { Bytes v = kRle8; v[84] = 200; return v; }},
      {"rle palette beyond file", RLE, [&] { return With32(kRle8, RLE_COLORS, 1000); }},
      {"rle huge palette", RLE, [&] { return With32(kRle8, RLE_COLORS, 0x40000000u); }},
      {"rle tokens start beyond file", RLE, [&] { return With32(kRle8, RLE_START, 0x7FFFFFFFu); }},
      {"rle tokens start inside palette", RLE, [&] { return With32(kRle8, RLE_START, 44); }},
      {"rle zero width", RLE, [&] { return With32(kRle8, RLE_WIDTH, 0); }},
      {"rle huge size", RLE, [&] { return With32(With32(kRle8, RLE_WIDTH, 0x10000), RLE_HEIGHT, 0x10000); }},
      {"rle more pixels than tokens", RLE, [&] { Bytes v = kRle8; v.resize(v.size() - 2); return With32(v, RLE_WIDTH, 6); }},
      {"rle literal beyond file", RLE, [&] { Bytes v = kRle8; v.resize(v.size() - 2); v[83] = 100; return With32(v, RLE_WIDTH, 200); }},
      {"rle 16-bit units on odd offset", RLE, [&] { Bytes v = kRle16; v.insert(v.begin() + 80, 0); return With32(v, RLE_START, 81); }},
      {"rle 16-bit index outside palette", RLE, [&] { Bytes v = kRle16; v[82] = 0; v[83] = 1; return v; }},
      {"rle unit width 0", RLE, [&] { Bytes v = kRle8; v[RLE_BITS] = 0; return v; }},
      {"rle unit width 32", RLE, [&] { Bytes v = kRle8; v[RLE_BITS] = 32; return v; }},
      {"rle bad second magic", RLE, [&] { Bytes v = kRle8; v[5] = 'r'; return v; }},
  };
  // Every case runs through both sources and must leave no bitmap and the heap unchanged.
  for (const HostileCase& k : akCases) ExpectCleanFailure(k.eFormat, k.fnMake(), k.acName);
}

TEST_F(InhouseFormatsTest, RefusedAllocationsFailCleanly) {
  // Headers of consistent images of about 2 GB whose files hold nothing more.
  const Bytes kWyx = With32(With32(With32(Wyx(4, 2, kaWyxPixels), WYX_WIDTH, 32000), WYX_HEIGHT, 32000),
                            WYX_BYTES, 32000u * 32000u * 2);
  const Bytes kRaw = With32(With32(Raw(2, 2, RGB_565, IMAGE_FORMAT, {}), RAW_WIDTH, 32000), RAW_HEIGHT, 32000);
  // The run-length file is complete, 1 x 1 with only the end marker; copying it whole needs a
  // block of HugeFile's claimed size.
  const Bytes kRle = Bytes(Rle(8, 1, 1, kaPalette, {0, 0}));
  const struct {
    Format eFormat;
    Bytes kHeader;
  } akCases[] = {{WYX, kWyx}, {RAW, kRaw}, {RLE, kRle}};
  for (const auto& k : akCases) {
    const size_t tUsed = Zov_GetUsedMemory();
    {
      // 32000 x 32000 x 2 = 2,048,000,000 fits in 32 bits and below the claimed size, so these
      // headers pass the size checks and can fail only at the allocation or the short read.
      HugeFile kFile(k.kHeader, 0xFFFFFFF0u);
      Pelk_Bitmap kImg;
      EXPECT_FALSE(LoadAs(k.eFormat, &kFile, m_pkScreen, &kImg)) << k.eFormat;
      EXPECT_EQ(kImg.m_pkBitmap, nullptr);
    }
    EXPECT_EQ(Zov_GetUsedMemory(), tUsed) << k.eFormat;
  }
}

TEST_F(InhouseFormatsTest, RefusedBitmapsFailCleanlyAndFreeTheCopy) {
  const Bytes kWyx = Wyx(4, 2, kaWyxPixels, &kaWyxAlpha);
  // A 2x3 grey plane and a 2x3 alpha plane of 6 bytes each; the grey plane has to be converted
  // into a new bitmap.
  const Bytes kRaw = Raw(2, 3, LUM_8, ALPHA_8, Bytes(12, 0x33));
  const Bytes kRle = Rle(8, 5, 1, kaPalette, {3, 5, 0, 2, 7, 9, 0, 0});
  const struct {
    Format eFormat;
    const Bytes* pkFile;
  } akCases[] = {{WYX, &kWyx}, {RAW, &kRaw}, {RLE, &kRle}};
  for (const auto& k : akCases) {
    // 0 refuses the first CreateBitmap request, 1 the second.
    for (int iFailAt : {0, 1}) {
      const size_t tUsed = Zov_GetUsedMemory();
      {
        FailingScreen kScreen(m_pkZelm);
        kScreen.m_iCall = 0;
        kScreen.m_iFailAt = iFailAt;
        // A memory file makes the loaders copy, so the failing path must also free its copy.
        Zov_MemoryFile kMem(const_cast<uint8_t*>(k.pkFile->data()), static_cast<Zov_UInt>(k.pkFile->size()),
                            FS_READACCESS);
        Pelk_Bitmap kImg;
        const bool bLoaded = LoadAs(k.eFormat, &kMem, &kScreen, &kImg);
        if (iFailAt == 0) {
          // The colour bitmap fails the attach.
          EXPECT_FALSE(bLoaded) << k.eFormat;
          EXPECT_EQ(kImg.m_pkBitmap, nullptr);
        } else {
          // A refused alpha bitmap only leaves the image without alpha.
          EXPECT_TRUE(bLoaded) << k.eFormat;
          EXPECT_EQ(kImg.m_pkAlpha, nullptr);
        }
      }
      // Measured after the scope, so kScreen and kImg are already destroyed.
      EXPECT_EQ(Zov_GetUsedMemory(), tUsed) << k.eFormat << " " << iFailAt;
    }
  }
}

TEST_F(InhouseFormatsTest, InHouseDecodersDecodeNothing) {
  // Their images are attached, never decoded: a decode, which writes no
  // pixel, reports failure instead of a success with undefined pixels (an
  // image whose attach failed reaches it through the general load).
  const Bytes kFile = Wyx(4, 2, kaWyxPixels);
  Zov_ROMFile kRom(kFile.data(), static_cast<Zov_UInt>(kFile.size()));
  for (Pelk::DecoderType e : {Pelk::DECODERTYPE_RLE, Pelk::DECODERTYPE_RAW, Pelk::DECODERTYPE_WYX}) {
    // apkDecoders is indexed by decoder type, and each entry reports its own type.
    ASSERT_NE(Pelk::apkDecoders[e], nullptr);
    EXPECT_EQ(Pelk::apkDecoders[e]->GetDecoderType(), e);
    EXPECT_FALSE(Pelk::apkDecoders[e]->Load(m_pkScreen)) << e;
  }
  Zov_UInt w = 0, h = 0, bits = 0;
  // Starts true so that the false checked below shows GetImageInfo wrote it.
  bool bAlpha = true;
  // The WYX file without alpha reports 4 x 2 at 16 bits per pixel.
  ASSERT_TRUE(Pelk::GetImageInfo(&kRom, w, h, bits, bAlpha));
  EXPECT_EQ(w, 4u);
  EXPECT_EQ(h, 2u);
  EXPECT_EQ(bits, 16u);
  EXPECT_FALSE(bAlpha);
}

}  // namespace
