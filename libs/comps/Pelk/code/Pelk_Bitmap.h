// A loaded image: its colour bitmap and, for some formats, a separate alpha
// bitmap. With the release flag set the image releases both when destroyed.
#ifndef PELK_BITMAP_H
#define PELK_BITMAP_H

#include "Zelm.h"
#include "Zov_Types.h"

class Zelm_Bitmap;

class Pelk_Bitmap {
 public:
  explicit Pelk_Bitmap(bool bReleaseByClass = true);
  ~Pelk_Bitmap();

  // Size and type of the colour bitmap; 0 when there is none.
  Zov_UInt GetWidth() const;
  Zov_UInt GetHeight() const;
  Zov_UInt GetType() const;
  // Type of the alpha bitmap; 0 when there is none.
  Zov_UInt GetAlphaType() const;
  Zelm_Bitmap* GetBitmap() const { return m_pkBitmap; }
  Zelm_Bitmap* GetAlpha() const { return m_pkAlpha; }
  // True when the image has a separate alpha bitmap.
  bool HasAlpha() const { return m_pkAlpha != nullptr; }
  // Replace the pointers only; what they held before is not released.
  void SetBitmap(Zelm_Bitmap* pkBitmap) { m_pkBitmap = pkBitmap; }
  void SetAlpha(Zelm_Bitmap* pkAlpha) { m_pkAlpha = pkAlpha; }
  operator Zelm_Bitmap*() const { return m_pkBitmap; }

  Zelm_Bitmap* m_pkBitmap;
  Zelm_Bitmap* m_pkAlpha;
  bool m_bReleaseByClass;

 private:
  Pelk_Bitmap(const Pelk_Bitmap&) = delete;
  Pelk_Bitmap& operator=(const Pelk_Bitmap&) = delete;
};

#endif
