#include "Pelk_Jpeg.h"

#include <cstring>

#include <jerror.h>

#include "Zelm_Bitmap.h"
#include "Zov_File.h"
#include "Zov_Platform.h"

// Functions between a setjmp here and the library's longjmp back must hold
// no object with a destructor: the jump would skip it. Everything the error
// paths free is therefore reached through members.

struct Pelk_Jpeg::Source {
  jpeg_source_mgr pub;
  Zov_File* pkFile;
  JOCTET* pubBuffer;
  bool bStartOfFile;  // nothing was read yet
  bool bEndOfFile;    // the file ended before the library was done
};

size_t Pelk_Jpeg::s_tMemoryLimit = 0;

namespace {

const Zov_UInt kBufferSize = 4096;
const JOCTET kStartOfImage = 0xD8;  // the marker every JPEG file starts with, after 0xFF

void my_error_exit(j_common_ptr pkInfo) {
  Pelk_Jpeg::my_error_mgr* pkErr = reinterpret_cast<Pelk_Jpeg::my_error_mgr*>(pkInfo->err);
  (*pkErr->pub.format_message)(pkInfo, pkErr->acMessage);
  longjmp(pkErr->setjmp_buffer, 1);
}

// Warnings after which the picture would hold pixels the file does not
// give: the library substitutes grey (or zero coefficients) and goes on.
bool IsDataWarning(int iCode) {
  switch (iCode) {
    case JWRN_JPEG_EOF:           // the file ends early
    case JWRN_HIT_MARKER:         // a scan ends early
    case JWRN_HUFF_BAD_CODE:      // corrupt entropy data
    case JWRN_MUST_RESYNC:        // restart markers out of order
    case JWRN_BOGUS_PROGRESSION:  // refinement of coefficients never sent
#if defined(D_ARITH_CODING_SUPPORTED)
    case JWRN_ARITH_BAD_CODE:
#endif
      return true;
    default:
      return false;
  }
}

// Trace messages are dropped (the decoders print nothing); a data warning
// ends the running library call like an error, other warnings are counted.
void my_emit_message(j_common_ptr pkInfo, int iLevel) {
  if (iLevel >= 0) return;
  if (IsDataWarning(pkInfo->err->msg_code)) my_error_exit(pkInfo);
  ++pkInfo->err->num_warnings;
}

void SilentOutput(j_common_ptr) {}

Pelk_Jpeg::Source* SourceOf(j_decompress_ptr pkInfo) { return reinterpret_cast<Pelk_Jpeg::Source*>(pkInfo->src); }

void init_source(j_decompress_ptr pkInfo) { SourceOf(pkInfo)->bStartOfFile = true; }

boolean fill_input_buffer(j_decompress_ptr pkInfo) {
  Pelk_Jpeg::Source* pkSrc = SourceOf(pkInfo);
  Zov_UInt uiCount = pkSrc->pkFile->Read8(pkSrc->pubBuffer, kBufferSize);
  if (uiCount == 0) {
    if (pkSrc->bStartOfFile) ERREXIT(pkInfo, JERR_INPUT_EMPTY);
    WARNMS(pkInfo, JWRN_JPEG_EOF);
    // An end-of-image marker lets the library finish in an orderly way; the
    // recorded end of file makes the decode fail afterwards.
    pkSrc->bEndOfFile = true;
    pkSrc->pubBuffer[0] = 0xFF;
    pkSrc->pubBuffer[1] = JPEG_EOI;
    uiCount = 2;
  }
  pkSrc->pub.next_input_byte = pkSrc->pubBuffer;
  pkSrc->pub.bytes_in_buffer = uiCount;
  pkSrc->bStartOfFile = false;
  return TRUE;
}

void skip_input_data(j_decompress_ptr pkInfo, long lCount) {
  if (lCount < 1) return;
  Pelk_Jpeg::Source* pkSrc = SourceOf(pkInfo);
  size_t tCount = static_cast<size_t>(lCount);
  while (tCount > pkSrc->pub.bytes_in_buffer) {
    tCount -= pkSrc->pub.bytes_in_buffer;
    fill_input_buffer(pkInfo);  // never suspends
    // Past the end there is nothing to skip: the inserted end marker stays.
    if (pkSrc->bEndOfFile) return;
  }
  pkSrc->pub.next_input_byte += tCount;
  pkSrc->pub.bytes_in_buffer -= tCount;
}

void term_source(j_decompress_ptr) {}

const char* ColorSpaceName(J_COLOR_SPACE eSpace) {
  switch (eSpace) {
    case JCS_CMYK:
      return "CMYK";
    case JCS_YCCK:
      return "YCCK";
    default:
      return "an unknown colour space";
  }
}

bool FitsTarget(Zelm_Bitmap* pkBitmap, Zov_UInt uiWidth, Zov_UInt uiHeight) {
  return pkBitmap && pkBitmap->GetType() == Zelm::BM_ARGB32 && pkBitmap->GetWidth() >= uiWidth &&
         pkBitmap->GetHeight() >= uiHeight && pkBitmap->GetPitch() / 4 >= uiWidth;
}

}  // namespace

Pelk_Jpeg::Pelk_Jpeg() : m_pkSource(nullptr), m_bCreated(false) {
  std::memset(&cinfo, 0, sizeof(cinfo));
  std::memset(&jerr, 0, sizeof(jerr));
}

Pelk_Jpeg::~Pelk_Jpeg() { Release(); }

void Pelk_Jpeg::Release() {
  if (m_bCreated) {
    jpeg_destroy_decompress(&cinfo);
    m_bCreated = false;
  }
  cinfo.src = nullptr;
  if (m_pkSource) {
    Zov_Free(m_pkSource->pubBuffer);
    Zov_Free(m_pkSource);
    m_pkSource = nullptr;
  }
}

bool Pelk_Jpeg::Init(Zov_File* pkFile) {
  Release();
  m_pkFile = pkFile;
  if (!pkFile || !pkFile->Seek(0, 0)) return false;
  // The library demands the start-of-image marker first as well. Other
  // formats' files are refused here without a word (and without a
  // decompressor): only a JPEG file's refusal has a reason to give.
  JOCTET aubStart[2];
  if (pkFile->Read8(aubStart, 2) != 2 || aubStart[0] != 0xFF || aubStart[1] != kStartOfImage ||
      !pkFile->Seek(0, 0)) {
    return false;
  }

  // The error manager comes first: the library reports a failure while
  // creating the decompressor through it already.
  std::memset(&cinfo, 0, sizeof(cinfo));
  cinfo.err = jpeg_std_error(&jerr.pub);
  jerr.pub.error_exit = my_error_exit;
  jerr.pub.output_message = SilentOutput;
  jerr.pub.emit_message = my_emit_message;
  if (setjmp(jerr.setjmp_buffer)) {
    Pelk::NoteError("JPEG: %s", jerr.acMessage);
    Release();
    return false;
  }
  m_bCreated = true;  // destroying a decompressor whose creation failed is safe
  jpeg_create_decompress(&cinfo);
  if (s_tMemoryLimit) cinfo.mem->max_memory_to_use = static_cast<long>(s_tMemoryLimit);

  m_pkSource = static_cast<Source*>(Zov_Malloc(sizeof(Source)));
  if (m_pkSource) {
    std::memset(m_pkSource, 0, sizeof(Source));
    m_pkSource->pubBuffer = static_cast<JOCTET*>(Zov_Malloc(kBufferSize));
  }
  if (!m_pkSource || !m_pkSource->pubBuffer) {
    Pelk::NoteError("JPEG: no memory for the read buffer");
    Release();
    return false;
  }
  m_pkSource->pkFile = pkFile;
  m_pkSource->pub.init_source = init_source;
  m_pkSource->pub.fill_input_buffer = fill_input_buffer;
  m_pkSource->pub.skip_input_data = skip_input_data;
  m_pkSource->pub.resync_to_restart = jpeg_resync_to_restart;
  m_pkSource->pub.term_source = term_source;
  m_pkSource->pub.next_input_byte = nullptr;
  m_pkSource->pub.bytes_in_buffer = 0;
  cinfo.src = &m_pkSource->pub;

  jpeg_read_header(&cinfo, TRUE);
  switch (cinfo.jpeg_color_space) {
    case JCS_GRAYSCALE:
      cinfo.out_color_space = JCS_GRAYSCALE;
      break;
    case JCS_YCbCr:
    case JCS_RGB:
      cinfo.out_color_space = JCS_RGB;
      break;
    default:
      // CMYK and YCCK: the library gives no RGB for them.
      Pelk::NoteError("JPEG: images in %s cannot be turned into RGB", ColorSpaceName(cinfo.jpeg_color_space));
      Release();
      return false;
  }
  return true;
}

Zov_UInt Pelk_Jpeg::GetWidth() { return cinfo.image_width; }
Zov_UInt Pelk_Jpeg::GetHeight() { return cinfo.image_height; }
Zov_UInt Pelk_Jpeg::GetColorBits() { return static_cast<Zov_UInt>(cinfo.num_components); }
Pelk::DecoderType Pelk_Jpeg::GetDecoderType() { return Pelk::DECODERTYPE_JPEG; }

bool Pelk_Jpeg::Load(Zelm_Bitmap* pkBitmap) {
  if (!m_bCreated || !m_pkSource) return false;
  const Zov_UInt uiWidth = cinfo.image_width;
  const Zov_UInt uiHeight = cinfo.image_height;
  if (!FitsTarget(pkBitmap, uiWidth, uiHeight)) return false;
  Zov_UByte* pubPixels = static_cast<Zov_UByte*>(pkBitmap->Lock());
  if (!pubPixels) return false;

  if (setjmp(jerr.setjmp_buffer)) {
    Pelk::NoteError("JPEG: %s", jerr.acMessage);
    pkBitmap->Unlock(0, 0, 0, 0);
    Release();
    return false;
  }
  jpeg_start_decompress(&cinfo);
  const Zov_UInt uiComponents = static_cast<Zov_UInt>(cinfo.output_components);
  if (cinfo.output_width != uiWidth || cinfo.output_height != uiHeight || (uiComponents != 1 && uiComponents != 3)) {
    Pelk::NoteError("JPEG: unexpected output of %u x %u pixels with %u components", cinfo.output_width,
                    cinfo.output_height, uiComponents);
    pkBitmap->Unlock(0, 0, 0, 0);
    Release();
    return false;
  }
  const Zov_UInt uiPitch = pkBitmap->GetPitch();
  const size_t tSampleBytes = static_cast<size_t>(uiWidth) * uiComponents;
  for (Zov_UInt y = 0; y < uiHeight; ++y) {
    Zov_UInt* puiDst = reinterpret_cast<Zov_UInt*>(pubPixels + static_cast<size_t>(y) * uiPitch);
    // The library writes the samples into the tail of the bitmap row, which
    // is then widened in place from the front.
    JSAMPROW pubSamples = reinterpret_cast<JSAMPROW>(puiDst) + (static_cast<size_t>(uiWidth) * 4 - tSampleBytes);
    if (jpeg_read_scanlines(&cinfo, &pubSamples, 1) != 1) break;
    if (uiComponents == 1) {
      for (Zov_UInt x = 0; x < uiWidth; ++x) {
        const Zov_UInt g = pubSamples[x];
        puiDst[x] = 0xFF000000u | (g << 16) | (g << 8) | g;
      }
    } else {
      for (Zov_UInt x = 0; x < uiWidth; ++x) {
        const JSAMPLE* s = pubSamples + 3 * x;
        puiDst[x] = 0xFF000000u | (static_cast<Zov_UInt>(s[0]) << 16) | (static_cast<Zov_UInt>(s[1]) << 8) | s[2];
      }
    }
  }
  // The rows must all have come from the file, not from the end marker put
  // in where the file broke off.
  const bool bComplete = cinfo.output_scanline == uiHeight && !m_pkSource->bEndOfFile;
  if (bComplete) {
    jpeg_finish_decompress(&cinfo);
  } else {
    Pelk::NoteError("JPEG: the data ends after %u of %u rows", cinfo.output_scanline, uiHeight);
  }
  pkBitmap->Unlock(0, 0, 0, 0);
  if (!bComplete) Release();
  return bComplete;
}

// libjpeg's system-dependent memory interface: every block the library takes
// (its pools, sample rows, Huffman tables; for the image decoder and for the
// video frames alike) comes from the core library's heap, so that the heap's
// statistics cover the decoder and a firmware's kernel heap serves it. The
// library has no backing store here, as with its default memory interface:
// what does not fit into memory is an error. Parameter types follow the
// library's own declarations, which it does not install.
struct backing_store_struct;

extern "C" {

void* jpeg_get_small(j_common_ptr, size_t tSize) { return Zov_Malloc(tSize); }

void jpeg_free_small(j_common_ptr, void* pvObject, size_t) { Zov_Free(pvObject); }

void* jpeg_get_large(j_common_ptr, size_t tSize) { return Zov_Malloc(tSize); }

void jpeg_free_large(j_common_ptr, void* pvObject, size_t) { Zov_Free(pvObject); }

long jpeg_mem_available(j_common_ptr pkInfo, long, long lMaxBytesNeeded, long lAlreadyAllocated) {
  // A limit the caller set holds; without one all that is asked for is
  // granted (an allocation that then fails ends the call as an error).
  const long lLimit = pkInfo->mem->max_memory_to_use;
  if (lLimit == 0) return lMaxBytesNeeded;
  return lLimit > lAlreadyAllocated ? lLimit - lAlreadyAllocated : 0;
}

void jpeg_open_backing_store(j_common_ptr pkInfo, backing_store_struct*, long) {
  ERREXIT(pkInfo, JERR_NO_BACKING_STORE);
}

long jpeg_mem_init(j_common_ptr) { return 0; }

void jpeg_mem_term(j_common_ptr) {}

}  // extern "C"
