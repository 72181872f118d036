/* Part of the Windows API stand-in: waveform-audio output (the waveOut
 * functions), as declared by mmsystem.h on Windows. One device per open call:
 * a real output device over SDL2 (SDL_OpenAudioDevice), or, for tests, a null
 * sink that records what was played (SimWin32.h). The volume is applied in
 * software to the samples. */
#ifndef SIM_WIN32_MMSYSTEM_H
#define SIM_WIN32_MMSYSTEM_H

#include "windows.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef unsigned int UINT;
typedef uintptr_t DWORD_PTR;
typedef uintptr_t UINT_PTR;
typedef char* LPSTR;
typedef DWORD* LPDWORD;
typedef UINT MMRESULT;

typedef struct HWAVEOUT__* HWAVEOUT;
typedef HWAVEOUT* LPHWAVEOUT;

#define MMSYSERR_NOERROR 0
#define MMSYSERR_ERROR 1
#define MMSYSERR_BADDEVICEID 2
#define MMSYSERR_INVALHANDLE 5
#define MMSYSERR_NODRIVER 6
#define MMSYSERR_NOMEM 7
#define MMSYSERR_NOTSUPPORTED 8
#define MMSYSERR_INVALFLAG 10
#define MMSYSERR_INVALPARAM 11
#define WAVERR_BADFORMAT 32
#define WAVERR_STILLPLAYING 33
#define WAVERR_UNPREPARED 34

#define WAVE_MAPPER ((UINT)-1)
#define CALLBACK_NULL 0x00000000L
#define WAVE_FORMAT_PCM 1

/* Header flags. */
#define WHDR_DONE 0x00000001
#define WHDR_PREPARED 0x00000002
#define WHDR_BEGINLOOP 0x00000004
#define WHDR_ENDLOOP 0x00000008
#define WHDR_INQUEUE 0x00000010

typedef struct tWAVEFORMATEX {
  WORD wFormatTag;
  WORD nChannels;
  DWORD nSamplesPerSec;
  DWORD nAvgBytesPerSec;
  WORD nBlockAlign;
  WORD wBitsPerSample;
  WORD cbSize;
} WAVEFORMATEX, *PWAVEFORMATEX, *LPWAVEFORMATEX;
typedef const WAVEFORMATEX* LPCWAVEFORMATEX;

typedef struct wavehdr_tag {
  LPSTR lpData;
  DWORD dwBufferLength;
  DWORD dwBytesRecorded;
  DWORD_PTR dwUser;
  DWORD dwFlags;
  DWORD dwLoops;
  struct wavehdr_tag* lpNext;
  DWORD_PTR reserved;
} WAVEHDR, *PWAVEHDR, *LPWAVEHDR;

/* The devices: 1 (the default output) when the sink is the null sink or SDL's
 * audio starts, else 0. Only PCM of 8 or 16 bits and 1 to 8 channels opens;
 * other formats give WAVERR_BADFORMAT. Only CALLBACK_NULL is supported. */
UINT WINAPI waveOutGetNumDevs(void);
MMRESULT WINAPI waveOutOpen(LPHWAVEOUT phwo, UINT uDeviceID, LPCWAVEFORMATEX pwfx, DWORD_PTR dwCallback,
                            DWORD_PTR dwInstance, DWORD fdwOpen);
/* WAVERR_STILLPLAYING while a header is queued, as on Windows. */
MMRESULT WINAPI waveOutClose(HWAVEOUT hwo);
MMRESULT WINAPI waveOutPrepareHeader(HWAVEOUT hwo, LPWAVEHDR pwh, UINT cbwh);
MMRESULT WINAPI waveOutUnprepareHeader(HWAVEOUT hwo, LPWAVEHDR pwh, UINT cbwh);
/* The header is played from its own memory; the caller keeps it valid until
 * it is done (WHDR_DONE set, WHDR_INQUEUE cleared). Loops are not supported. */
MMRESULT WINAPI waveOutWrite(HWAVEOUT hwo, LPWAVEHDR pwh, UINT cbwh);
MMRESULT WINAPI waveOutPause(HWAVEOUT hwo);
MMRESULT WINAPI waveOutRestart(HWAVEOUT hwo);
/* Stops, returns every queued header (done, not in the queue) and un-pauses. */
MMRESULT WINAPI waveOutReset(HWAVEOUT hwo);
/* Left channel in the low word, right in the high word, 0xFFFF full. */
MMRESULT WINAPI waveOutSetVolume(HWAVEOUT hwo, DWORD dwVolume);
MMRESULT WINAPI waveOutGetVolume(HWAVEOUT hwo, LPDWORD pdwVolume);

#ifdef __cplusplus
}
#endif

#endif
