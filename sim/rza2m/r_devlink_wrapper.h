/* Board-kit stand-in: the device-link layer (driver table). */
#ifndef R_DEVLINK_WRAPPER_H
#define R_DEVLINK_WRAPPER_H

#include "r_typedefs.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Makes the kit's driver table ready for direct_open. */
int_t R_DEVLINK_Init(void);
/* A non-negative handle, or a negative value when the driver is unknown. */
int_t direct_open(const char* p_path, int_t flags);
int_t direct_close(int_t handle);

#ifdef __cplusplus
}
#endif

#endif
