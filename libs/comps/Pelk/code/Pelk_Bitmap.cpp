#include "Pelk_Bitmap.h"

#include "Zelm_Bitmap.h"

Pelk_Bitmap::Pelk_Bitmap(bool bReleaseByClass)
    : m_pkBitmap(nullptr), m_pkAlpha(nullptr), m_bReleaseByClass(bReleaseByClass) {}

Pelk_Bitmap::~Pelk_Bitmap() {
  if (!m_bReleaseByClass) return;
  // The colour bitmap goes first: an alpha plane attached in place may lie
  // in the colour bitmap's block, and its bitmap never frees it.
  if (m_pkBitmap) m_pkBitmap->Release();
  if (m_pkAlpha) m_pkAlpha->Release();
  m_pkBitmap = nullptr;
  m_pkAlpha = nullptr;
}

Zov_UInt Pelk_Bitmap::GetWidth() const { return m_pkBitmap ? m_pkBitmap->GetWidth() : 0; }
Zov_UInt Pelk_Bitmap::GetHeight() const { return m_pkBitmap ? m_pkBitmap->GetHeight() : 0; }
Zov_UInt Pelk_Bitmap::GetType() const { return m_pkBitmap ? m_pkBitmap->GetType() : 0; }
Zov_UInt Pelk_Bitmap::GetAlphaType() const { return m_pkAlpha ? m_pkAlpha->GetType() : 0; }
