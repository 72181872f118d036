// Display controller of the board simulator: surfaces of the graphics layers,
// alpha blending, chroma key, vertical blanks and the composition of what the
// panel shows. See r_rvapi_vdc.h and SimRZA2M.h.
#include <errno.h>
#include <pthread.h>
#include <time.h>

#include <atomic>
#include <cstring>
#include <mutex>

#include "FreeRTOS.h"
#include "SimColour.h"
#include "SimRZA2M.h"
#include "SimRtos.h"
#include "r_display_init.h"
#include "task.h"

namespace {

// The composition buffer is exactly screen-sized, and RectOnScreen checks every layer rectangle
// against these two values, so each pixel index in SimRZA2M_VdcCompose stays below kuiWidth *
// kuiHeight.
const unsigned kuiWidth = SIMRZA2M_SCREEN_WIDTH;
const unsigned kuiHeight = SIMRZA2M_SCREEN_HEIGHT;

std::mutex g_kLock;  // guards g_akLayers
// Indexed directly by vdc_layer_id_t. Only the read layers 0, 2 and 3 are ever written; the others
// stay zeroed.
SimRZA2M_Layer g_akLayers[VDC_LAYER_ID_NUM];

// The interrupt callback last registered. It is atomic because the vsync thread and callers of
// SimRZA2M_VdcTriggerVsync read it without g_kLock. Until one is registered, a trigger does
// nothing.
std::atomic<void (*)(vdc_int_type_t)> g_pfnVsync{nullptr};
// On by default, so blanks flow once the vsync thread has been started.
std::atomic<bool> g_bAutoVsync{true};
// Counts every change of what the display shows: a layer's settings or
// address, or frame-buffer memory written back before it is shown.
std::atomic<unsigned> g_uiChanges{0};
// Keeps the vsync thread to one, however often the interrupt is enabled.
std::once_flag g_kVsyncThreadOnce;

// Layers 0, 2 and 3 are the only layers stored, composed or reported. Every other ID is refused
// with VDC_ERR_PARAM_LAYER_ID or -1.
bool IsReadLayer(vdc_layer_id_t eLayer) {
  return eLayer == VDC_LAYER_ID_0_RD || eLayer == VDC_LAYER_ID_2_RD || eLayer == VDC_LAYER_ID_3_RD;
}

// RGB888 occupies a 4-byte word per pixel, and Compose drops its top byte. A result of 0 marks a
// format that cannot be shown, and callers refuse it.
unsigned BytesPerPixel(vdc_gr_format_t eFormat) {
  switch (eFormat) {
    case VDC_GR_FORMAT_RGB565:
      return 2;
    case VDC_GR_FORMAT_RGB888:
      return 4;
    default:
      return 0;  // not shown by the simulator
  }
}

// The rectangle must be non-empty and lie inside the screen. For example, hs 700 with hw 100 ends
// at 800 and is accepted, while hw 101 is refused.
bool RectOnScreen(const vdc_period_rect_t& kRect) {
  return kRect.vw > 0 && kRect.hw > 0 && static_cast<unsigned>(kRect.vs) + kRect.vw <= kuiHeight &&
         static_cast<unsigned>(kRect.hs) + kRect.hw <= kuiWidth;
}

// The panel's timing: one vertical blank every 16.7 ms while automatic
// vertical sync is on. The thread lives as long as the process.
// A plain thread: the simulator allocates nothing through the program's
// allocation operators, which serve from the board heap.
// On the kernel's virtual time the blanks come every 16.7 ms of that time,
// and the thread takes part in it: the clock waits for each blank's handling.
void* VsyncThread(void*) {
  // An absolute deadline advanced by one period per blank, so the time spent handling a blank does
  // not make the timing drift.
  timespec kNext;
  clock_gettime(CLOCK_MONOTONIC, &kNext);
  // Records whether the thread has joined the virtual clock, so it joins or leaves only once per
  // switch.
  bool bVirtual = false;
  TickType_t uiVirtualStart = 0;
  uint64_t ulVirtualBlanks = 0;
  for (;;) {
    if (SimRtos_TestIsVirtualTime() != 0) {
      if (!bVirtual) {
        SimRtos_TestVirtualJoin();
        bVirtual = true;
        uiVirtualStart = xTaskGetTickCount();
        ulVirtualBlanks = 0;
      }
      ++ulVirtualBlanks;
      // Blank n is derived from the count, not accumulated, so the 2/3 tick fraction never drifts.
      // Blank 1 falls 16 ticks after start, blank 2 falls 33 ticks after, and blank 3 falls 50
      // ticks after.
      const TickType_t uiBlank = static_cast<TickType_t>(uiVirtualStart + ulVirtualBlanks * 50u / 3u);
      const TickType_t uiNow = xTaskGetTickCount();
      // If handling the earlier blank ran past uiBlank, the next blank is raised at once without a
      // delay.
      if (uiBlank > uiNow) vTaskDelay(uiBlank - uiNow);
    } else {
      // On leaving virtual time, the real deadline restarts from now. An old kNext would be in the
      // past and would fire a burst of catch-up blanks.
      if (bVirtual) {
        SimRtos_TestVirtualLeave();
        bVirtual = false;
        clock_gettime(CLOCK_MONOTONIC, &kNext);
      }
      // A period of 16666667 ns gives 60 Hz, with the overflow carried into seconds.
      kNext.tv_nsec += 16666667L;
      if (kNext.tv_nsec >= 1000000000L) {
        kNext.tv_nsec -= 1000000000L;
        ++kNext.tv_sec;
      }
      // clock_nanosleep returns the error number itself. Because the deadline is absolute,
      // retrying after a signal does not lengthen the period.
      while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &kNext, nullptr) == EINTR) {
      }
    }
    // With automatic vertical sync off, the thread keeps its timing but raises nothing.
    if (g_bAutoVsync.load()) SimRZA2M_VdcTriggerVsync();
  }
  return nullptr;
}

// Blends the three low bytes separately, and the top byte of the result is 0. a=255 gives the
// source, a=0 gives the destination, and the +127 rounds: s=255, d=0, a=128 gives 32767/255 = 128.
uint32_t Blend(uint32_t uiSrc, uint32_t uiDst, uint32_t a) {
  uint32_t uiOut = 0;
  for (int iShift = 0; iShift <= 16; iShift += 8) {
    const uint32_t s = (uiSrc >> iShift) & 0xFF, d = (uiDst >> iShift) & 0xFF;
    uiOut |= ((s * a + d * (255 - a) + 127) / 255) << iShift;
  }
  return uiOut;
}

}  // namespace

extern "C" {

// Only channel 0 exists.
vdc_error_t r_display_init(const vdc_channel_t ch) { return ch == VDC_CHANNEL_0 ? VDC_OK : VDC_ERR_PARAM_CHANNEL; }

vdc_error_t r_image_quality_adjustment(const vdc_channel_t ch) {
  return ch == VDC_CHANNEL_0 ? VDC_OK : VDC_ERR_PARAM_CHANNEL;
}

void VDC_LcdPortSetting(uint32_t /*param*/) {}

// Only the low vertical-sync interrupt of channel 0 is supported, and the line number is ignored.
// A second call replaces the callback but starts no second thread.
vdc_error_t R_RVAPI_InterruptEnableVDC(const vdc_channel_t ch, const vdc_int_type_t type, const uint32_t /*line_num*/,
                                       void (*const callback)(vdc_int_type_t)) {
  if (ch != VDC_CHANNEL_0) return VDC_ERR_PARAM_CHANNEL;
  if (type != VDC_INT_TYPE_S0_LO_VSYNC) return VDC_ERR_PARAM_UNDEFINED;
  g_pfnVsync.store(callback);
  std::call_once(g_kVsyncThreadOnce, [] {
    pthread_t kThread;
    if (pthread_create(&kThread, nullptr, VsyncThread, nullptr) == 0) pthread_detach(kThread);
  });
  return VDC_OK;
}

vdc_error_t R_RVAPI_DispPortSettingVDC(const vdc_channel_t ch, void (*const port_func)(uint32_t)) {
  if (ch != VDC_CHANNEL_0) return VDC_ERR_PARAM_CHANNEL;
  if (port_func == nullptr) return VDC_ERR_PARAM_NULL;
  // The port function is called at once with 0.
  port_func(0);
  return VDC_OK;
}

// All checks run before the lock is taken. The stride must hold a full row: an 800-pixel RGB565
// area needs at least 1600 bytes.
vdc_error_t R_RVAPI_GraphCreateSurfaceVDC(const vdc_channel_t ch, const gr_surface_disp_config_t* const param) {
  if (ch != VDC_CHANNEL_0) return VDC_ERR_PARAM_CHANNEL;
  if (param == nullptr || param->fb_buff == nullptr) return VDC_ERR_PARAM_NULL;
  if (!IsReadLayer(param->layer_id)) return VDC_ERR_PARAM_LAYER_ID;
  const unsigned uiBpp = BytesPerPixel(param->read_format);
  if (uiBpp == 0) return VDC_ERR_PARAM_UNDEFINED;
  if (!RectOnScreen(param->disp_area) || param->fb_stride < param->disp_area.hw * uiBpp) {
    return VDC_ERR_PARAM_EXCEED_RANGE;
  }
  std::lock_guard<std::mutex> kGuard(g_kLock);
  SimRZA2M_Layer& rkLayer = g_akLayers[param->layer_id];
  // Recreating a surface also clears any alpha and chroma-key settings left from the layer's
  // previous surface.
  rkLayer = SimRZA2M_Layer();
  rkLayer.iCreated = 1;
  rkLayer.pvAddress = param->fb_buff;
  rkLayer.uiStride = param->fb_stride;
  rkLayer.eFormat = param->read_format;
  rkLayer.eMode = param->disp_mode;
  rkLayer.kRect = param->disp_area;
  // Each accepted change advances the counter, so the frame loop composes again.
  ++g_uiChanges;
  return VDC_OK;
}

vdc_error_t R_RVAPI_AlphablendingRectVDC(const vdc_channel_t ch, const vdc_layer_id_t layer_id, const vdc_onoff_t onoff,
                                         const vdc_period_rect_t* const gr_arc, const uint8_t alpha) {
  if (ch != VDC_CHANNEL_0) return VDC_ERR_PARAM_CHANNEL;
  if (!IsReadLayer(layer_id)) return VDC_ERR_PARAM_LAYER_ID;
  if (gr_arc == nullptr) return VDC_ERR_PARAM_NULL;
  std::lock_guard<std::mutex> kGuard(g_kLock);
  SimRZA2M_Layer& rkLayer = g_akLayers[layer_id];
  // Alpha and chroma-key settings need a created surface first.
  if (!rkLayer.iCreated) return VDC_ERR_RESOURCE_LAYER;
  // The alpha rectangle is in screen coordinates and is not checked against the screen; Compose
  // simply tests each pixel against it.
  rkLayer.iAlphaOn = onoff == VDC_ON;
  rkLayer.kAlphaRect = *gr_arc;
  rkLayer.ubAlpha = alpha;
  ++g_uiChanges;
  return VDC_OK;
}

vdc_error_t R_RVAPI_ChromakeyVDC(const vdc_channel_t ch, const vdc_layer_id_t layer_id, const vdc_onoff_t onoff,
                                 const uint32_t key_color, const uint8_t key_alpha) {
  if (ch != VDC_CHANNEL_0) return VDC_ERR_PARAM_CHANNEL;
  if (!IsReadLayer(layer_id)) return VDC_ERR_PARAM_LAYER_ID;
  std::lock_guard<std::mutex> kGuard(g_kLock);
  SimRZA2M_Layer& rkLayer = g_akLayers[layer_id];
  if (!rkLayer.iCreated) return VDC_ERR_RESOURCE_LAYER;
  // The key is compared later with the raw stored pixel value, not the widened colour.
  rkLayer.iKeyOn = onoff == VDC_ON;
  rkLayer.uiKey = key_color;
  rkLayer.ubKeyAlpha = key_alpha;
  ++g_uiChanges;
  return VDC_OK;
}

vdc_error_t R_RVAPI_GraphChangeSurfaceConfigVDC(const vdc_channel_t ch, const vdc_layer_id_t layer_id,
                                                void* const framebuff, const vdc_period_rect_t* const gr_grc,
                                                const vdc_gr_format_t* const gr_format,
                                                const vdc_wr_rd_swa_t* const /*gr_rdswa*/) {
  if (ch != VDC_CHANNEL_0) return VDC_ERR_PARAM_CHANNEL;
  if (!IsReadLayer(layer_id)) return VDC_ERR_PARAM_LAYER_ID;
  if (framebuff == nullptr || gr_grc == nullptr) return VDC_ERR_PARAM_NULL;
  if (!RectOnScreen(*gr_grc)) return VDC_ERR_PARAM_EXCEED_RANGE;
  std::lock_guard<std::mutex> kGuard(g_kLock);
  SimRZA2M_Layer& rkLayer = g_akLayers[layer_id];
  if (!rkLayer.iCreated) return VDC_ERR_RESOURCE_LAYER;
  // A null format keeps the current one. The stride set at creation must still cover the new width
  // in the new format: a 1600-byte stride at 800 pixels fails when switching to RGB888, which
  // needs 3200.
  const vdc_gr_format_t eFormat = gr_format != nullptr ? *gr_format : rkLayer.eFormat;
  if (BytesPerPixel(eFormat) == 0) return VDC_ERR_PARAM_UNDEFINED;
  if (rkLayer.uiStride < gr_grc->hw * BytesPerPixel(eFormat)) return VDC_ERR_PARAM_EXCEED_RANGE;
  rkLayer.eFormat = eFormat;
  rkLayer.kRect = *gr_grc;
  rkLayer.pvAddress = framebuff;
  ++g_uiChanges;
  return VDC_OK;
}

// Swaps only the buffer address; the rectangle, format and stride stay as they were.
vdc_error_t R_RVAPI_GraphChangeSurfaceVDC(const vdc_channel_t ch, const vdc_layer_id_t layer_id,
                                          void* const framebuff) {
  if (ch != VDC_CHANNEL_0) return VDC_ERR_PARAM_CHANNEL;
  if (!IsReadLayer(layer_id)) return VDC_ERR_PARAM_LAYER_ID;
  if (framebuff == nullptr) return VDC_ERR_PARAM_NULL;
  std::lock_guard<std::mutex> kGuard(g_kLock);
  SimRZA2M_Layer& rkLayer = g_akLayers[layer_id];
  if (!rkLayer.iCreated) return VDC_ERR_RESOURCE_LAYER;
  rkLayer.pvAddress = framebuff;
  ++g_uiChanges;
  return VDC_OK;
}

void SimRZA2M_VdcSetAutoVsync(int iOn) { g_bAutoVsync.store(iOn != 0); }

// Runs the callback in the calling thread, without holding g_kLock.
void SimRZA2M_VdcTriggerVsync(void) {
  void (*pfnVsync)(vdc_int_type_t) = g_pfnVsync.load();
  if (pfnVsync != nullptr) pfnVsync(VDC_INT_TYPE_S0_LO_VSYNC);
}

unsigned SimRZA2M_VdcChangeCount(void) { return g_uiChanges.load(); }

// Called by the cache clean so that frame-buffer writes count as a change.
void SimRZA2M_VdcNoteWrite(void) { ++g_uiChanges; }

// The counter is advanced so that a window composes again. The callback and the vsync thread are
// kept.
void SimRZA2M_VdcReset(void) {
  ++g_uiChanges;
  std::lock_guard<std::mutex> kGuard(g_kLock);
  for (SimRZA2M_Layer& rkLayer : g_akLayers) rkLayer = SimRZA2M_Layer();
}

// Copied under the lock, so the caller gets a consistent snapshot of one layer.
int SimRZA2M_VdcGetLayer(vdc_layer_id_t eLayer, SimRZA2M_Layer* pkLayer) {
  if (!IsReadLayer(eLayer) || pkLayer == nullptr) return -1;
  std::lock_guard<std::mutex> kGuard(g_kLock);
  *pkLayer = g_akLayers[eLayer];
  return 0;
}

// The screen starts black, then layers 0, 2 and 3 are drawn in that order, each over the ones
// before.
void SimRZA2M_VdcCompose(uint32_t* puiPixels) {
  if (puiPixels == nullptr) return;
  std::memset(puiPixels, 0, sizeof(uint32_t) * kuiWidth * kuiHeight);
  std::lock_guard<std::mutex> kGuard(g_kLock);
  for (vdc_layer_id_t eLayer : {VDC_LAYER_ID_0_RD, VDC_LAYER_ID_2_RD, VDC_LAYER_ID_3_RD}) {
    const SimRZA2M_Layer& k = g_akLayers[eLayer];
    if (!k.iCreated || k.pvAddress == nullptr) continue;
    // Any mode other than blend overwrites its pixels fully, ignoring alpha and key.
    const bool bBlend = k.eMode == VDC_DISPSEL_BLEND;
    const unsigned uiBpp = BytesPerPixel(k.eFormat);
    for (unsigned y = 0; y < k.kRect.vw; ++y) {
      // Rows are read from the start of the frame buffer, one stride apart; the rectangle's origin
      // only places them on screen.
      const unsigned char* pubRow = static_cast<const unsigned char*>(k.pvAddress) + static_cast<size_t>(y) * k.uiStride;
      const unsigned uiScreenY = k.kRect.vs + y;
      for (unsigned x = 0; x < k.kRect.hw; ++x) {
        const unsigned uiScreenX = k.kRect.hs + x;
        uint32_t uiRaw, uiColour;
        if (uiBpp == 2) {
          uint16_t uw;
          std::memcpy(&uw, pubRow + x * 2, 2);
          uiRaw = uw;
          uiColour = SimWiden565(uw);
        } else {
          // The pixel is read as a 4-byte word in host byte order, and its top byte is masked off.
          std::memcpy(&uiRaw, pubRow + x * 4, 4);
          uiRaw &= 0xFFFFFF;
          uiColour = uiRaw;
        }
        uint32_t& ruiDst = puiPixels[uiScreenY * kuiWidth + uiScreenX];
        if (!bBlend) {
          ruiDst = uiColour;
          continue;
        }
        // A blended pixel is opaque unless it falls inside the alpha rectangle. A chroma-key match
        // then overrides either value.
        uint32_t a = 255;
        if (k.iAlphaOn && uiScreenY >= k.kAlphaRect.vs && uiScreenY < static_cast<unsigned>(k.kAlphaRect.vs) + k.kAlphaRect.vw &&
            uiScreenX >= k.kAlphaRect.hs && uiScreenX < static_cast<unsigned>(k.kAlphaRect.hs) + k.kAlphaRect.hw) {
          a = k.ubAlpha;
        }
        // For RGB565 the key is masked to 16 bits, so it matches the raw 565 value.
        if (k.iKeyOn && uiRaw == (k.uiKey & (uiBpp == 2 ? 0xFFFFu : 0xFFFFFFu))) a = k.ubKeyAlpha;
        ruiDst = Blend(uiColour, ruiDst, a);
      }
    }
  }
}

}  // extern "C"
