/* Board-kit stand-in: the video display controller's interface (RVAPI).
 * Graphics layers 0, 2 and 3 are composed bottom to top over black: a layer
 * in VDC_DISPSEL_CURRENT mode is opaque; a layer in VDC_DISPSEL_BLEND mode is
 * blended with the alpha of its blend rectangle (255 outside the rectangle or
 * with blending off), and a pixel equal to its chroma key (when on) takes the
 * key alpha instead. RGB565 pixels are widened to 8 bits per channel by
 * repeating their top bits; a blend is (s * a + d * (255 - a) + 127) / 255 per
 * channel. */
#ifndef R_RVAPI_VDC_H
#define R_RVAPI_VDC_H

#include "r_typedefs.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef enum {
  VDC_CHANNEL_0 = 0
} vdc_channel_t;

typedef enum {
  VDC_OK = 0,
  VDC_ERR_PARAM_NULL = -1,
  VDC_ERR_PARAM_CHANNEL = -2,
  VDC_ERR_PARAM_LAYER_ID = -3,
  VDC_ERR_PARAM_BIT_WIDTH = -4,
  VDC_ERR_PARAM_EXCEED_RANGE = -5,
  VDC_ERR_PARAM_UNDEFINED = -6,
  VDC_ERR_RESOURCE_LAYER = -7
} vdc_error_t;

typedef enum {
  VDC_LAYER_ID_ALL = -1,
  VDC_LAYER_ID_0_WR = 0,
  VDC_LAYER_ID_0_RD = 1,
  VDC_LAYER_ID_2_RD = 2,
  VDC_LAYER_ID_3_RD = 3,
  VDC_LAYER_ID_NUM = 4
} vdc_layer_id_t;

typedef enum {
  VDC_OFF = 0,
  VDC_ON = 1
} vdc_onoff_t;

typedef enum {
  VDC_INT_TYPE_S0_VI_VSYNC = 0,
  VDC_INT_TYPE_S0_LO_VSYNC = 1,
  VDC_INT_TYPE_NUM = 2
} vdc_int_type_t;

typedef enum {
  VDC_GR_FORMAT_RGB565 = 0,
  VDC_GR_FORMAT_RGB888 = 1,
  VDC_GR_FORMAT_ARGB1555 = 2,
  VDC_GR_FORMAT_ARGB4444 = 3,
  VDC_GR_FORMAT_ARGB8888 = 4,
  VDC_GR_FORMAT_CLUT8 = 5,
  VDC_GR_FORMAT_NUM = 6
} vdc_gr_format_t;

typedef enum {
  VDC_WR_RD_WRSWA_NON = 0,
  VDC_WR_RD_WRSWA_8BIT = 1,
  VDC_WR_RD_WRSWA_16BIT = 2,
  VDC_WR_RD_WRSWA_16_8BIT = 3,
  VDC_WR_RD_WRSWA_32BIT = 4,
  VDC_WR_RD_WRSWA_32_8BIT = 5,
  VDC_WR_RD_WRSWA_32_16BIT = 6,
  VDC_WR_RD_WRSWA_32_16_8BIT = 7
} vdc_wr_rd_swa_t;

typedef enum {
  VDC_GR_YCCSWAP_CBY0CRY1 = 0,
  VDC_GR_YCCSWAP_Y0CBY1CR = 1
} vdc_gr_ycc_swap_t;

typedef enum {
  VDC_DISPSEL_IGNORED = -1,
  VDC_DISPSEL_BACK = 0,
  VDC_DISPSEL_LOWER = 1,
  VDC_DISPSEL_CURRENT = 2,
  VDC_DISPSEL_BLEND = 3
} vdc_gr_disp_sel_t;

/* vs, vw: first line and number of lines; hs, hw: first column and number of
 * columns, on screen. */
typedef struct {
  uint16_t vs;
  uint16_t vw;
  uint16_t hs;
  uint16_t hw;
} vdc_period_rect_t;

typedef struct {
  vdc_layer_id_t layer_id;
  vdc_period_rect_t disp_area;
  void* fb_buff;
  uint32_t fb_stride;
  vdc_gr_format_t read_format;
  const uint32_t* clut_table;
  vdc_gr_ycc_swap_t read_ycc_swap;
  vdc_wr_rd_swa_t read_swap;
  vdc_gr_disp_sel_t disp_mode;
} gr_surface_disp_config_t;

/* The callback runs once per vertical blank, in interrupt context. */
vdc_error_t R_RVAPI_InterruptEnableVDC(const vdc_channel_t ch, const vdc_int_type_t type, const uint32_t line_num,
                                       void (*const callback)(vdc_int_type_t int_type));
vdc_error_t R_RVAPI_DispPortSettingVDC(const vdc_channel_t ch, void (*const port_func)(uint32_t param));
/* The shown area must lie on the screen. */
vdc_error_t R_RVAPI_GraphCreateSurfaceVDC(const vdc_channel_t ch, const gr_surface_disp_config_t* const param);
vdc_error_t R_RVAPI_AlphablendingRectVDC(const vdc_channel_t ch, const vdc_layer_id_t layer_id,
                                         const vdc_onoff_t onoff, const vdc_period_rect_t* const gr_arc,
                                         const uint8_t alpha);
/* key_color in the layer's format; keyed pixels take key_alpha. */
vdc_error_t R_RVAPI_ChromakeyVDC(const vdc_channel_t ch, const vdc_layer_id_t layer_id, const vdc_onoff_t onoff,
                                 const uint32_t key_color, const uint8_t key_alpha);
/* framebuff: the first shown pixel; gr_grc: the shown rectangle on screen,
 * which must lie on the screen; null format and swap keep them. */
vdc_error_t R_RVAPI_GraphChangeSurfaceConfigVDC(const vdc_channel_t ch, const vdc_layer_id_t layer_id,
                                                void* const framebuff, const vdc_period_rect_t* const gr_grc,
                                                const vdc_gr_format_t* const gr_format,
                                                const vdc_wr_rd_swa_t* const gr_rdswa);
/* The controller reads the layer from framebuff from the next frame on. */
vdc_error_t R_RVAPI_GraphChangeSurfaceVDC(const vdc_channel_t ch, const vdc_layer_id_t layer_id,
                                          void* const framebuff);

#ifdef __cplusplus
}
#endif

#endif
