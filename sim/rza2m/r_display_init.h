/* Board-kit stand-in: the panel's start-up routines (controller, image
 * quality, LCD port). */
#ifndef R_DISPLAY_INIT_H
#define R_DISPLAY_INIT_H

#include "r_rvapi_vdc.h"

#ifdef __cplusplus
extern "C" {
#endif

vdc_error_t r_display_init(const vdc_channel_t ch);
vdc_error_t r_image_quality_adjustment(const vdc_channel_t ch);
/* The kit's LCD port-setting routine for R_RVAPI_DispPortSettingVDC. */
void VDC_LcdPortSetting(uint32_t param);

#ifdef __cplusplus
}
#endif

#endif
