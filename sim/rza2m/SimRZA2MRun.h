/* Inside the board simulator: what its run loop asks of its OS kit. */
#ifndef SIM_RZA2M_RUN_H
#define SIM_RZA2M_RUN_H

#ifdef __cplusplus
extern "C" {
#endif

/* 1 once tasks were created through R_OS_TaskCreate and all have ended. */
int SimRZA2M_AllKitTasksEnded(void);

#ifdef __cplusplus
}
#endif

#endif
