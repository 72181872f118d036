#include "Zelm.h"

#include <cstdint>

#include "Zelm_DebugFont.h"
#include "Zelm_Matrix2.h"
#include "Zelm_Matrix3.h"
#include "Zelm_PolygonBuffers.h"
#include "Zelm_Primitive.h"
#include "Zelm_Screen.h"
#include "Zelm_Vector2.h"
#include "Zelm_Vector3.h"
#include "Zov_Math.h"
#include "Zov_Platform.h"
#include "neonloops.h"

Zov_UInt Zelm::m_uiRefCounter = 0;
Zelm* Zelm::ms_pkZELM = nullptr;

Zelm::Zelm() : m_bAbortFlag(false), m_bIsInitialized(false), m_uiLastError(0), m_pkRenderer(nullptr) {
  ms_pkZELM = this;
}

Zelm::~Zelm() {}

Zelm* Zelm::Init() {
  ++m_uiRefCounter;
  if (ms_pkZELM) return ms_pkZELM;
  Zov_MathInitTable();
  return InternalInit();
}

Zelm* Zelm::InternalInit() {
  if (ms_pkZELM) return ms_pkZELM;

  ms_pkZELM = new Zelm();
  ms_pkZELM->m_bIsInitialized = true;
  ms_pkZELM->InitInstance();
  if (!ms_pkZELM->m_bIsInitialized) {
    delete ms_pkZELM;
    ms_pkZELM = nullptr;
    return nullptr;
  }

  ms_pkZELM->m_pkRenderer = nullptr;
  // Shared constants first: everything started after them may use them. The
  // primitive scratch buffers, the anti-aliasing line filter and gamma ramp,
  // the polygon work buffers and the optimised loop table follow in that
  // order.
  Zelm_Vector2::InitGlobals();
  Zelm_Matrix2::InitGlobals();
  Zelm_Vector3::InitGlobals();
  Zelm_Matrix3::InitGlobals();
  Zelm_Primitive::InitGlobals();
  Zelm_InitLineFilter();
  Zelm_InitGammaRamp(2.2f);
  Zelm_InitPolyDraw();
#ifdef ONDRIVEL_FIRMWARE
  neonloops_init();
#endif
  return ms_pkZELM;
}

void Zelm::Exit() {
  // An unmatched Exit must not wrap the counter: a wrapped counter would keep
  // every later Init/Exit pair from ever tearing the library down.
  if (m_uiRefCounter > 0) --m_uiRefCounter;
  if (!ms_pkZELM || m_uiRefCounter != 0) return;

  RenderEntry* pkEntry = ms_pkZELM->m_pkRenderer;
  while (pkEntry) {
    RenderEntry* pkNext = pkEntry->pkNext;
    delete pkEntry;
    pkEntry = pkNext;
  }
  ms_pkZELM->m_pkRenderer = nullptr;

  // The polygon work buffers are freed before the debug font, the primitive
  // scratch buffers after it.
  Zelm_ExitPolyDraw();
  DebugFont_Shutdown();
  Zelm_Primitive::RemoveGlobalBuffer();

  ms_pkZELM->ExitInstance();
  delete ms_pkZELM;
  ms_pkZELM = nullptr;
}

Zov_UInt Zelm::GetBitDepth(Zov_UInt uiBitmapType) {
  switch (uiBitmapType) {
    case BM_RGB32:
    case BM_ARGB32:
      return 32;
    case BM_ALPHA8:
      return 8;
    case BM_RGB565:
    case BM_RGB555:
      return 16;
    default:
      return 0;
  }
}

Zov_UInt Zelm::GetBitmapBufferSize(Zov_UInt uiBitmapType, Zov_UInt uiWidth, Zov_UInt uiHeight) {
  // 64-bit arithmetic: a 32-bit product could wrap to a small size and hand
  // out a buffer far smaller than the bitmap.
  const uint64_t ulPixels = static_cast<uint64_t>(uiWidth) * uiHeight;
  uint64_t ulBytes;
  switch (uiBitmapType) {
    case BM_RGB32:
    case BM_ARGB32:
      ulBytes = ulPixels * 4;
      break;
    case BM_ALPHA8:
    case BM_ALPHA5_2:
      ulBytes = ulPixels;
      break;
    case BM_RGB565:
    case BM_RGB555:
    case BM_ARGB4444:
      ulBytes = ulPixels * 2;
      break;
    case BM_ALPHA1:
      // Whole bytes per row: a width that is not a multiple of 8 still needs
      // its last partial byte in every row.
      ulBytes = ((static_cast<uint64_t>(uiWidth) + 7) / 8) * uiHeight;
      break;
    default:
      return 0;
  }
  if (ulBytes > 0x7FFFFFFFu) return 0;
  return static_cast<Zov_UInt>(ulBytes);
}

Zelm_Screen* Zelm::CreateScreen(ScreenLayer eType, BitmapType eFormat, Zov_UInt uiWidth, Zov_UInt uiHeight,
                                Zov_UInt uiBuffers, Zov_UInt uiViewDepth) {
  if (uiViewDepth == 0) uiViewDepth = GetBitDepth(eFormat);
  Zelm_Screen* pkScreen = new Zelm_Screen(this, eType, eFormat, uiViewDepth, uiWidth, uiHeight, uiBuffers);
  if (!pkScreen->IsValid()) {
    delete pkScreen;
    return nullptr;
  }
  return pkScreen;
}

Zelm_Screen* Zelm::CreateScreen(BitmapType eFormat, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiBuffers,
                                void** ppBitmapBuffer, Zov_UByte ubBitmapBufferType) {
  Zelm_Screen* pkScreen = new Zelm_Screen(this, static_cast<ScreenLayer>(1), eFormat, uiWidth, uiHeight);
  pkScreen->Init(uiBuffers, ppBitmapBuffer, ubBitmapBufferType);
  if (!pkScreen->IsValid()) {
    delete pkScreen;
    return nullptr;
  }
  return pkScreen;
}

bool Zelm::CheckAbortFlag() { return m_bAbortFlag; }

Zelm::RenderEntry* Zelm::FindRenderer(Zov_UInt uiID) const {
  for (RenderEntry* pkEntry = m_pkRenderer; pkEntry; pkEntry = pkEntry->pkNext) {
    if (pkEntry->uiRenderClassID == uiID) return pkEntry;
  }
  return nullptr;
}

bool Zelm::InternalRegisterRenderer(Zov_UInt uiID, Zelm_RenderFactory pkFactory) {
  if (FindRenderer(uiID)) return false;
  RenderEntry* pkEntry = new RenderEntry;
  pkEntry->uiRenderClassID = uiID;
  pkEntry->pkRenderFactory = pkFactory;
  pkEntry->pkNext = m_pkRenderer;
  m_pkRenderer = pkEntry;
  return true;
}

Zelm_Renderer* Zelm::CreateRenderer(Zov_UInt uiID, Zelm_Bitmap* pkBitmap) {
  RenderEntry* pkEntry = FindRenderer(uiID);
  if (!pkEntry || !pkEntry->pkRenderFactory) return nullptr;
  return pkEntry->pkRenderFactory(pkBitmap);
}

void* Zelm::AllocBitmapBuffer(Zov_UInt uiBitmapType, Zov_UByte ubBitmapBufferType, Zov_UInt uiWidth,
                              Zov_UInt uiHeight) {
  if (ubBitmapBufferType != BBT_ZELM) return nullptr;
  const Zov_UInt uiBytes = GetBitmapBufferSize(uiBitmapType, uiWidth, uiHeight);
  if (uiBytes == 0) return nullptr;
  return Zov_Malloc(uiBytes);
}

void Zelm::FreeBitmapBuffer(void* pBuffer, Zov_UByte ubBitmapBufferType) {
  if (pBuffer && ubBitmapBufferType == BBT_ZELM) Zov_Free(pBuffer);
}

Zov_UInt Zelm::GetKey() { return 0; }

bool Zelm::GetMouse(Zov_UInt&, Zov_UInt&) { return false; }

void Zelm::GetMousePos(Zov_UInt&, Zov_UInt&) {}

void Zelm::InitInstance() { m_uiLastError = 0; }

void Zelm::ExitInstance() {}
