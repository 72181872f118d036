// Base of every image decoder. A decoder is asked in two steps: Init reads
// and checks a file's header (and remembers the file), after which the size
// queries are valid; Load then decodes the image into an ARGB32 bitmap. The
// in-house formats instead attach their pixel data to new bitmaps.
#ifndef PELK_DECODER_H
#define PELK_DECODER_H

#include <cstdint>

#include "Pelk.h"
#include "Zov_Types.h"

#include "Zelm_Base.h"

class Zov_File;
class Zelm_Screen;
class Zelm_Bitmap;
class Pelk_Bitmap;

class Pelk_Decoder : public Zelm_Base {
 public:
  Pelk_Decoder() : m_pkFile(nullptr) {}
  ~Pelk_Decoder() override {}

  // Reads and checks the header of pkFile and remembers the file. False when
  // the file is not of this format or its header cannot be read whole or is
  // refused. A refused file of this format notes why (Pelk::NoteError);
  // other formats' files are refused without a word, as every decoder is
  // asked in turn and only the one whose file it is has a reason to give.
  virtual bool Init(Zov_File* pkFile) = 0;
  // Frees whatever a decode left behind; the decoder stays usable.
  virtual void Release() {}
  // Valid after a successful Init.
  virtual Zov_UInt GetWidth() = 0;
  virtual Zov_UInt GetHeight() = 0;
  virtual Zov_UInt GetColorBits() = 0;
  virtual bool HasAlpha() { return false; }
  // Decodes the image of the last Init into pkBitmap, a locked ARGB32
  // bitmap, with the image's top-left pixel at the bitmap's top-left. Writes
  // only inside the bitmap: a bitmap smaller than the image (or of another
  // type) is refused. True only when every pixel of the image was written;
  // a file that breaks off or is inconsistent gives false.
  virtual bool Load(Zelm_Bitmap* pkBitmap) = 0;
  virtual Pelk::DecoderType GetDecoderType() = 0;
  // Creates the bitmaps of pkImg straight over the file's pixel data (only
  // the in-house formats can); false for the others.
  virtual bool AttachColorsAndAlphaMaskToBitmap(Zelm_Screen* pkScreen, Pelk_Bitmap* pkImg) {
    (void)pkScreen;
    (void)pkImg;
    return false;
  }

  Zov_File* GetFile() const { return m_pkFile; }

 protected:
  // uiBytes of pkFile from uiOffset on, in a new library block; null when the
  // block cannot be had or the file holds fewer bytes there.
  static Zov_UByte* ReadBlock(Zov_File* pkFile, Zov_UInt uiOffset, Zov_UInt uiBytes);
  static bool IsAligned(const void* pv, Zov_UInt uiAlignment);
  // uiBytes of pixel data from uiOffset of pkFile: in place (rubBBT
  // BBT_ROM) when bInPlace allows it, the file lies in constant memory and
  // the data is aligned to uiAlignment; else read into a new library block
  // (rubBBT BBT_ZELM). Null when the block cannot be had.
  static Zov_UByte* PixelData(Zov_File* pkFile, Zov_UInt uiOffset, Zov_UInt uiBytes, Zov_UInt uiAlignment,
                              bool bInPlace, Zov_UByte& rubBBT);
  static Zov_UInt ReadLE32(const Zov_UByte* pub) {
    return static_cast<Zov_UInt>(pub[0]) | (static_cast<Zov_UInt>(pub[1]) << 8) |
           (static_cast<Zov_UInt>(pub[2]) << 16) | (static_cast<Zov_UInt>(pub[3]) << 24);
  }
  // The 20-byte header of the in-house formats: five little-endian 32-bit
  // words from the start of pkFile. False (and auiWords untouched) when
  // there is no file or it holds fewer bytes.
  enum { LE32_HEADER_WORDS = 5 };
  static bool ReadLE32Header(Zov_File* pkFile, Zov_UInt (&auiWords)[LE32_HEADER_WORDS]);
  // The screen's CreateBitmap over pData. A BBT_ZELM block passes to the
  // bitmap; when no bitmap comes of it the block is freed here. The size
  // must already be known to be valid for eType.
  static Zelm_Bitmap* CreateOver(Zelm_Screen* pkScreen, Zelm::BitmapType eType, Zov_UInt uiWidth,
                                 Zov_UInt uiHeight, Zov_UByte ubBBT, void* pData);
  // Notes why Init refuses a header (its size queries valid) whose pixels
  // end at byte ulEnd of a file of ulFileSize bytes. An image the loads'
  // size limits refuse whatever the file holds is named for the limit it
  // breaks; any other for the bytes the file lacks. acFormat starts the note.
  void NotePixelsPastTheEnd(const char* acFormat, uint64_t ulEnd, uint64_t ulFileSize);

  Zov_File* m_pkFile;  // the file of the last Init

 private:
  Pelk_Decoder(const Pelk_Decoder&) = delete;
  Pelk_Decoder& operator=(const Pelk_Decoder&) = delete;
};

#endif
