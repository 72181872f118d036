// A texture: up to 12 same-format bitmaps (levels) that textured polygons
// sample. Sizes are powers of two, so texel addressing is shifts and masks.
#ifndef ZELM_TEXTURE_H
#define ZELM_TEXTURE_H

#include "Zelm.h"
#include "Zov_Types.h"

class Zelm_Bitmap;
class Zelm_Screen;

class Zelm_Texture {
 public:
  enum { MAX_LEVELS = 11, LEVEL_SLOTS = 12 };

  // uiMipMaps + 1 levels of uiWidth x uiHeight pixels. Stays invalid (no
  // bitmaps) for a size that is not a power of two, more than MAX_LEVELS
  // levels or a level the screen cannot create.
  Zelm_Texture(Zelm_Screen* pkScreen, Zelm::BitmapType eFormat, Zov_UInt uiWidth, Zov_UInt uiHeight,
               Zov_UInt uiMipMaps);

  // Locks a level and returns its bitmap; null when a level is already
  // locked or there is no such level.
  virtual Zelm_Bitmap* Lock(Zov_UInt uiLevel, bool bExclusive);
  // Unlocks the locked level; a non-exclusive lock refreshes the next level.
  virtual void Unlock(Zov_UInt uiX1, Zov_UInt uiY1, Zov_UInt uiX2, Zov_UInt uiY2);
  // The bitmap of a level, or null when there is no such level.
  virtual Zelm_Bitmap* GetBitmap(Zov_UInt uiLevel);
  // Fills a level from the one above it; levels are not derived from one
  // another in this library, so it does nothing.
  virtual void CreateMipMaps(Zov_UInt uiLevel);
  virtual ~Zelm_Texture();

  void Release() { delete this; }
  bool IsValid() const { return m_bValid; }
  bool IsLocked() const { return m_bLocked; }
  Zov_UInt GetLevels() const { return m_uiLevels; }
  Zov_UInt GetPitchShift() const { return m_uiPitchShift; }
  Zov_UInt GetHeightShift() const { return m_uiHeightShift; }
  Zov_UInt GetXMask() const { return m_uiXMask; }
  Zov_UInt GetYMask() const { return m_uiYMask; }

  bool m_bLocked;
  Zov_UInt m_uiLockedLevel;
  bool m_bExclusiveLock;
  bool m_bValid;
  Zov_UInt m_uiPitchShift;
  Zov_UInt m_uiHeightShift;
  Zov_UInt m_uiXMask;
  Zov_UInt m_uiYMask;
  Zelm_Screen* m_pkScreen;
  Zelm_Bitmap* m_apBitmap[LEVEL_SLOTS];
  Zov_UInt m_uiLevels;

 private:
  Zelm_Texture(const Zelm_Texture&) = delete;
  Zelm_Texture& operator=(const Zelm_Texture&) = delete;
};

#endif
