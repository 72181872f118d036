/*
 * Holds a texture's level bitmaps, all created at the full width and height, and hands out one
 * level at a time through Lock and Unlock. The constructor marks the texture valid, and sets the
 * masks and shifts that texel addressing uses, only once every level exists. Unlock releases the
 * held level and, after a non-exclusive lock, calls CreateMipMaps on the next level.
 */
#include "Zelm_Texture.h"

#include "Zelm_Bitmap.h"
#include "Zelm_Screen.h"

namespace {
// Clearing the lowest set bit leaves zero only for a single set bit: 64 & 63 is 0, but 48 & 47 is
// 32.
bool IsPowerOfTwo(Zov_UInt uiValue) { return uiValue != 0 && (uiValue & (uiValue - 1)) == 0; }

// Exact only for powers of two, which the constructor requires: 256 gives 8.
Zov_UInt Log2(Zov_UInt uiPowerOfTwo) {
  Zov_UInt uiShift = 0;
  while ((1u << uiShift) < uiPowerOfTwo) ++uiShift;
  return uiShift;
}
}  // namespace

Zelm_Texture::Zelm_Texture(Zelm_Screen* pkScreen, Zelm::BitmapType eFormat, Zov_UInt uiWidth, Zov_UInt uiHeight,
                           Zov_UInt uiMipMaps)
    : m_bLocked(false),
      m_uiLockedLevel(0),
      m_bExclusiveLock(false),
      m_bValid(false),
      m_uiPitchShift(0),
      m_uiHeightShift(0),
      m_uiXMask(0),
      m_uiYMask(0),
      m_pkScreen(pkScreen),
      m_uiLevels(0) {
  for (Zov_UInt i = 0; i < LEVEL_SLOTS; ++i) m_apBitmap[i] = nullptr;
  // Compare the mipmap count before adding one, so that a huge count cannot
  // wrap to a small number of levels.
  if (!pkScreen || uiMipMaps >= MAX_LEVELS || !IsPowerOfTwo(uiWidth) || !IsPowerOfTwo(uiHeight)) return;
  m_uiLevels = uiMipMaps + 1;
  for (Zov_UInt i = 0; i < m_uiLevels; ++i) {
    m_apBitmap[i] = pkScreen->CreateBitmap(eFormat, uiWidth, uiHeight, Zelm::BBT_ZELM, nullptr);
    // A failed level leaves the texture invalid; levels already created stay in their slots for
    // the destructor to release.
    if (!m_apBitmap[i]) return;
  }
  m_uiXMask = uiWidth - 1;
  m_uiYMask = uiHeight - 1;
  m_uiPitchShift = Log2(uiWidth);
  m_uiHeightShift = Log2(uiHeight);
  m_bValid = true;
}

Zelm_Texture::~Zelm_Texture() {
  for (Zov_UInt i = 0; i < LEVEL_SLOTS; ++i) {
    if (m_apBitmap[i]) m_apBitmap[i]->Release();
    m_apBitmap[i] = nullptr;
  }
}

Zelm_Bitmap* Zelm_Texture::Lock(Zov_UInt uiLevel, bool bExclusive) {
  // Only one level may be held at a time, whatever its exclusivity.
  if (m_bLocked || uiLevel >= m_uiLevels || !m_apBitmap[uiLevel]) return nullptr;
  m_bLocked = true;
  m_uiLockedLevel = uiLevel;
  m_bExclusiveLock = bExclusive;
  m_apBitmap[uiLevel]->Lock();
  return m_apBitmap[uiLevel];
}

void Zelm_Texture::Unlock(Zov_UInt uiX1, Zov_UInt uiY1, Zov_UInt uiX2, Zov_UInt uiY2) {
  if (!m_bLocked) return;
  m_apBitmap[m_uiLockedLevel]->Unlock(uiX1, uiY1, uiX2, uiY2);
  if (!m_bExclusiveLock && m_uiLockedLevel + 1 < m_uiLevels) CreateMipMaps(m_uiLockedLevel + 1);
  m_bLocked = false;
  m_bExclusiveLock = false;
}

Zelm_Bitmap* Zelm_Texture::GetBitmap(Zov_UInt uiLevel) {
  return uiLevel < m_uiLevels ? m_apBitmap[uiLevel] : nullptr;
}

void Zelm_Texture::CreateMipMaps(Zov_UInt) {}
