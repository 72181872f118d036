// Entry object of the software graphics library: one process-wide instance,
// created by the first Init and destroyed by the last matching Exit. It starts
// the library's global tables, creates screens, hands out and takes back the
// pixel memory of bitmaps and keeps a registry of renderer factories.
#ifndef ZELM_H
#define ZELM_H

#include "Zov_Types.h"

class Zelm_Bitmap;
class Zelm_Screen;
class Zelm_Renderer;  // opaque: the registry only stores and calls factories

// A pixel value in a bitmap's own format (as made by its ColorFromRGB).
typedef Zov_UInt Zelm_Color;
// A format-independent colour 0xAARRGGBB.
typedef Zov_UInt Zelm_ColorARGB32;

typedef Zelm_Renderer* (*Zelm_RenderFactory)(Zelm_Bitmap* pkBitmap);

class Zelm {
 public:
  // Type number carried by every bitmap (m_uiType); also the format argument
  // of screen and bitmap creation. Of a fixed width, so that any number a
  // caller hands in is a value of the type, which creation then refuses,
  // rather than an undefined value.
  enum BitmapType : Zov_UInt {
    BM_UNKNWON = 0,
    BM_RGB32 = 1,        // 32 bits x8 R8 G8 B8, top byte ignored
    BM_RGB32RLE8 = 2,    // read-only run-length image, 8-bit indices
    BM_RGB32RLE16 = 3,   // read-only run-length image, 16-bit indices
    BM_ARGB32 = 4,       // 32 bits A8 R8 G8 B8
    BM_ALPHA8 = 5,       // 8 bits alpha or grey
    BM_RGB565 = 6,       // 16 bits R5 G6 B5
    BM_RGB555 = 7,       // 16 bits x1 R5 G5 B5
    BM_ALPHA5_2 = 8,     // 8 bits: mode in bits 1-2, alpha in bits 3-7
    BM_ALPHA1 = 9,       // 1 bit, eight pixels a byte
    BM_ARGB4444 = 10,    // 16 bits A4 R4 G4 B4
    BM_QUANTITY = 11
  };

  // Who owns a bitmap's pixel memory.
  enum BitmapBufferType {
    BBT_ZELM = 0,  // the library allocates and frees it
    BBT_RAM = 1,   // the caller's writable memory, never freed by the library
    BBT_ROM = 2,   // the caller's constant memory, never freed by the library
    BBT_QUANTITY = 3
  };

  // Screen type: stored with a screen, not interpreted by the library.
  enum ScreenLayer { SL_DEFAULT = 0, SL_VIRTUAL = 1, SL_QUANTITY = 2 };

  struct RenderEntry {
    Zov_UInt uiRenderClassID;
    Zelm_RenderFactory pkRenderFactory;
    RenderEntry* pkNext;
  };

  // Starts the library (first call) or counts one more user; returns the
  // instance, or null when start-up was refused.
  static Zelm* Init();
  static Zelm* InternalInit();
  // Counts one user less; the call that brings the count to 0 tears the
  // library down.
  static void Exit();
  // Bits per pixel of a bitmap type; 0 for types without a plain depth.
  static Zov_UInt GetBitDepth(Zov_UInt uiBitmapType);
  // Bytes of pixel memory that a bitmap of the given type and size needs, or 0
  // when the type owns no library memory or the size cannot be represented
  // (the product must stay addressable by the 32-bit offsets of the pixel
  // loops, so anything above 0x7FFFFFFF bytes is refused).
  static Zov_UInt GetBitmapBufferSize(Zov_UInt uiBitmapType, Zov_UInt uiWidth, Zov_UInt uiHeight);

  static Zelm* GetInstance() { return ms_pkZELM; }
  static Zov_UInt GetRefCounter() { return m_uiRefCounter; }

  virtual Zelm_Screen* CreateScreen(ScreenLayer eType, BitmapType eFormat, Zov_UInt uiWidth, Zov_UInt uiHeight,
                                    Zov_UInt uiBuffers, Zov_UInt uiViewDepth);
  virtual Zelm_Screen* CreateScreen(BitmapType eFormat, Zov_UInt uiWidth, Zov_UInt uiHeight, Zov_UInt uiBuffers,
                                    void** ppBitmapBuffer, Zov_UByte ubBitmapBufferType);
  virtual bool CheckAbortFlag();
  virtual Zelm_Renderer* CreateRenderer(Zov_UInt uiID, Zelm_Bitmap* pkBitmap);
  virtual void* AllocBitmapBuffer(Zov_UInt uiBitmapType, Zov_UByte ubBitmapBufferType, Zov_UInt uiWidth,
                                  Zov_UInt uiHeight);
  virtual void FreeBitmapBuffer(void* pBuffer, Zov_UByte ubBitmapBufferType);
  // Input hooks for a platform that supplies input; the base has none.
  virtual Zov_UInt GetKey();
  virtual bool GetMouse(Zov_UInt& ruiX, Zov_UInt& ruiY);
  virtual void GetMousePos(Zov_UInt& ruiX, Zov_UInt& ruiY);
  virtual ~Zelm();

  RenderEntry* FindRenderer(Zov_UInt uiID) const;
  bool RegisterRenderer(Zov_UInt uiID, Zelm_RenderFactory pkFactory) { return InternalRegisterRenderer(uiID, pkFactory); }
  void RequestTermination() { m_bAbortFlag = true; }
  Zov_UInt GetErrorCode() const { return m_uiLastError; }
  // The library takes no locks (one graphics thread); kept for callers that
  // bracket their use of it.
  void Lock() {}
  void Unlock() {}

 protected:
  Zelm();
  virtual bool InternalRegisterRenderer(Zov_UInt uiID, Zelm_RenderFactory pkFactory);
  virtual void InitInstance();
  virtual void ExitInstance();

  bool m_bAbortFlag;
  bool m_bIsInitialized;
  Zov_UInt m_uiLastError;
  RenderEntry* m_pkRenderer;

  static Zov_UInt m_uiRefCounter;
  static Zelm* ms_pkZELM;

 private:
  Zelm(const Zelm&) = delete;
  Zelm& operator=(const Zelm&) = delete;
};

#endif
