/* Controls of the Windows stand-in for tests. The Windows API it stands in for
 * is declared under its own names in the headers beside this one (windows.h,
 * and the C runtime's additions in stdio.h, malloc.h and share.h); only tests
 * call what is here. */
#ifndef SIM_WIN32_H
#define SIM_WIN32_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Moves the kept debugger output (what OutputDebugStringA/W were given, as
 * UTF-8, at most tCapacity - 1 bytes, NUL-terminated) into pcBuffer and
 * forgets it; returns the bytes written. */
size_t SimWin32_TestTakeDebugOutput(char* pcBuffer, size_t tCapacity);

/* The host folder that the drive "C:" stands for (null or empty: "/"). */
void SimWin32_TestSetDriveRoot(const char* pcHostFolder);

/* The steps the directory search's wildcard matcher took since the last
 * call (one per character compared or skipped); resets the count. */
unsigned long long SimWin32_TestTakeMatchSteps(void);

/* Where devices opened from now on play (mmsystem.h): */
#define SIMWIN32_SOUND_SDL 0            /* a real output device over SDL2 (the default) */
#define SIMWIN32_SOUND_NULL_IMMEDIATE 1 /* null sink: a write is played (recorded) at once */
#define SIMWIN32_SOUND_NULL_HELD 2      /* null sink: headers stay queued until SimWin32_TestSoundPlay */
void SimWin32_TestSetSoundSink(int iSink);
/* Plays up to tBytes from the queue of every held null-sink device that is
 * not paused. */
void SimWin32_TestSoundPlay(size_t tBytes);
/* What the null sinks played, with the volume applied, oldest first: moves
 * at most tCapacity bytes into pubBuffer (null: none) and forgets all of it;
 * returns the bytes moved. */
size_t SimWin32_TestTakeSoundOutput(unsigned char* pubBuffer, size_t tCapacity);
size_t SimWin32_TestSoundOutputSize(void);
/* Devices open now, of either sink. */
int SimWin32_TestOpenSoundDevices(void);
/* The format of the device opened last. */
void SimWin32_TestLastSoundFormat(unsigned int* puiChannels, unsigned int* puiRate, unsigned int* puiBits);

/* The process's arguments as the host gave them to main (UTF-8, iArgc of
 * them, the first the program); GetCommandLineW returns them quoted. */
void SimWin32_SetProcessArguments(int iArgc, const char* const* ppcArgv);
/* The message boxes shown since the last call: moves "caption\ntext\n" of
 * each, oldest first, as UTF-8 (at most tCapacity - 1 bytes,
 * NUL-terminated) into pcBuffer and forgets them; returns the count of boxes. */
int SimWin32_TestTakeMessageBoxes(char* pcBuffer, size_t tCapacity);

#ifdef __cplusplus
}
#endif

#endif
