// Windows stand-in, sound part: the waveOut functions of mmsystem.h. Each
// open device is either a real output device over SDL2, fed from its queue of
// headers by SDL's audio thread, or a null sink for tests that records what
// it plays. The volume is applied to the samples in software.
#include "SimWin32.h"

// The declarations stood in for (this folder's headers).
#include <mmsystem.h>
#include <windows.h>

#include <SDL.h>

#include <pthread.h>

#include <algorithm>
#include <deque>
#include <new>
#include <set>
#include <vector>

#include "SimHostMemory.h"

// The stand-in's devices, lists and recording are the system's memory, not
// the program's (SimHostMemory.h).
struct HWAVEOUT__ : SimHostObject
{
    // Copied whole at open; PlayQueue, ApplyVolume and FeedDevice read the sample width and
    // channel count from it, and FormatSupported has already limited it to 8 or 16 bits and 1 to 8
    // channels.
    WAVEFORMATEX kFormat;
    // Stays 0 for a null sink because value-initialisation zeroes it, so waveOutClose skips
    // SDL_CloseAudioDevice for it.
    SDL_AudioDeviceID uiSDLDevice; // 0 for the null sink
    // Copied from g_iSink when the device opens, so a later SimWin32_TestSetSoundSink changes only
    // devices opened after it.
    int iSink;
    // While true, PlayQueue plays nothing. An SDL device then gets silence from FeedDevice, and a
    // held or immediate sink records nothing until waveOutRestart or waveOutReset clears it.
    bool bPaused;
    // Low word is the left volume and high word the right, each 0 to 0xFFFF. waveOutOpen sets full
    // volume on both sides.
    DWORD dwVolume;
    // The program's own headers, in the order written. They are not copied, so each must stay
    // valid until PlayQueue pops it or waveOutReset drops it.
    std::deque<WAVEHDR*, SimHostAllocator<WAVEHDR*>> kQueue;
    // Also the byte position passed to ApplyVolume, which works out each byte's channel from it.
    DWORD dwFrontOffset; // bytes of the front header already played
};

namespace
{
// Guards every device's queue, flags and volume, and the recording; the SDL
// audio thread takes it too. SDL calls are made without holding it, since
// SDL holds its own device lock while it calls back.
pthread_mutex_t g_kLock = PTHREAD_MUTEX_INITIALIZER;
// Lookup set for Live. It is ordered by address, so it gives no useful order of its own.
std::set<HWAVEOUT, std::less<HWAVEOUT>, SimHostAllocator<HWAVEOUT>> g_kDevices;
// The same devices in the order they were opened, so SimWin32_TestSoundPlay records held sinks in
// a repeatable order.
SimHostVector<HWAVEOUT> g_kOpenOrder;
// Bytes played by every null sink, appended one after another, after volume scaling; emptied only
// by SimWin32_TestTakeSoundOutput.
SimHostVector<unsigned char> g_kRecording;
int g_iSink = SIMWIN32_SOUND_SDL;
// Set on the first try whatever its result, so a failed SDL audio start is not retried and later
// calls keep failing.
bool g_bSDLTried = false;
bool g_bSDLReady = false;
// All zero until the first successful waveOutOpen.
WAVEFORMATEX g_kLastFormat = {};

// The lock of this file, held for a scope.
class CLock
{
public:
    // A plain mutex, not a recursive one: none of the guarded functions may call another function
    // of this file that takes the lock.
    CLock() { pthread_mutex_lock(&g_kLock); }
    ~CLock() { pthread_mutex_unlock(&g_kLock); }
    CLock(const CLock&) = delete;
    CLock& operator=(const CLock&) = delete;
};

bool SDLAudioReady()
{
    // Called with the lock held; SDL's audio start does not call back.
    if (!g_bSDLTried)
    {
        g_bSDLTried = true;
        // SDL_InitSubSystem returns 0 on success.
        g_bSDLReady = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    }
    return g_bSDLReady;
}

bool Live(HWAVEOUT hwo)
{
    // A handle passes only while it is in g_kDevices, so a closed or made-up handle is refused
    // before it is ever dereferenced.
    return hwo != nullptr && g_kDevices.count(hwo) != 0;
}

// Copies uiCount bytes of samples to pubOut with the device's volume.
void ApplyVolume(const HWAVEOUT__& rkDevice, const unsigned char* pubIn, unsigned char* pubOut, DWORD dwCount,
                 DWORD dwStartByte)
{
    // The low word scales channels 0, 2, 4 and so on, and the high word scales channels 1, 3, 5
    // and so on.
    const unsigned int uiLeft = rkDevice.dwVolume & 0xFFFFu;
    const unsigned int uiRight = rkDevice.dwVolume >> 16;
    const unsigned int uiBytes = rkDevice.kFormat.wBitsPerSample / 8u;
    const unsigned int uiChannels = rkDevice.kFormat.nChannels;
    // At full volume on both sides the bytes are copied unchanged.
    if (uiLeft == 0xFFFFu && uiRight == 0xFFFFu)
    {
        std::copy(pubIn, pubIn + dwCount, pubOut);
        return;
    }
    for (DWORD i = 0; i < dwCount; ++i)
    {
        const DWORD dwByte = dwStartByte + i;
        // Counts from the start of the header's data. For example, with 16-bit stereo, byte 6
        // belongs to sample 3, which is channel 1, so the right volume applies.
        const unsigned int uiChannel = (dwByte / uiBytes) % uiChannels;
        const long lScale = (uiChannel % 2u == 0u) ? uiLeft : uiRight;
        if (uiBytes == 1)
        {
            // Unsigned 8-bit samples are centred on 128. For example, byte 0 at left volume 0x8000
            // gives -128 * 32768 / 65535 = -64, which is stored as 64.
            const long lSample = static_cast<long>(pubIn[i]) - 128;
            pubOut[i] = static_cast<unsigned char>(lSample * lScale / 0xFFFF + 128);
        }
        else if (dwByte % 2u == 1u && i > 0)
        {
            // The high byte of a sample, whose low byte came just before.
            const int16_t sSample = static_cast<int16_t>(pubIn[i - 1] | (pubIn[i] << 8));
            // Truncates toward zero, so a volume of 0 gives silence and 0xFFFF keeps the sample
            // unchanged.
            const int16_t sScaled = static_cast<int16_t>(static_cast<long>(sSample) * lScale / 0xFFFF);
            pubOut[i - 1] = static_cast<unsigned char>(sScaled & 0xFF);
            pubOut[i] = static_cast<unsigned char>((sScaled >> 8) & 0xFF);
        }
        else
        {
            pubOut[i] = pubIn[i]; // a low byte; scaled with its high byte
        }
    }
}

// Plays up to tMax bytes of the device's queue into pubOut (null: into the
// recording); returns the bytes played. Lock held.
size_t PlayQueue(HWAVEOUT__& rkDevice, unsigned char* pubOut, size_t tMax)
{
    size_t tDone = 0;
    // Stops when paused, when tMax bytes are written, or when the queue is empty; the header at
    // the front may be left part-played.
    while (!rkDevice.bPaused && tDone < tMax && !rkDevice.kQueue.empty())
    {
        WAVEHDR* pkHeader = rkDevice.kQueue.front();
        const DWORD dwLeft = pkHeader->dwBufferLength - rkDevice.dwFrontOffset;
        // Whole samples of 16 bits at a time, so that volume scaling sees both bytes.
        size_t tChunk = std::min<size_t>(dwLeft, tMax - tDone);
        // When a 16-bit chunk would stop inside a header, it is rounded down to an even length.
        // With only one byte of room left, the loop stops rather than split a sample.
        if (rkDevice.kFormat.wBitsPerSample == 16 && tChunk < dwLeft)
        {
            tChunk &= ~static_cast<size_t>(1);
            if (tChunk == 0) break;
        }
        const unsigned char* pubIn =
            reinterpret_cast<const unsigned char*>(pkHeader->lpData) + rkDevice.dwFrontOffset;
        if (pubOut != nullptr)
        {
            // The front offset is passed so that channel and byte parity continue across calls
            // that each play only part of a header.
            ApplyVolume(rkDevice, pubIn, pubOut + tDone, static_cast<DWORD>(tChunk), rkDevice.dwFrontOffset);
        }
        else
        {
            const size_t tOld = g_kRecording.size();
            // Grows the recording and lets ApplyVolume write straight into the new bytes.
            g_kRecording.resize(tOld + tChunk);
            ApplyVolume(rkDevice, pubIn, g_kRecording.data() + tOld, static_cast<DWORD>(tChunk),
                        rkDevice.dwFrontOffset);
        }
        tDone += tChunk;
        rkDevice.dwFrontOffset += static_cast<DWORD>(tChunk);
        if (rkDevice.dwFrontOffset >= pkHeader->dwBufferLength)
        {
            // Release order, so a thread that polls dwFlags without the lock and sees WHDR_DONE
            // also sees everything written before it. Only CALLBACK_NULL is accepted, so polling
            // is the only way to learn a header is done.
            __atomic_store_n(&pkHeader->dwFlags, (pkHeader->dwFlags & ~static_cast<DWORD>(WHDR_INQUEUE)) | WHDR_DONE,
                             __ATOMIC_RELEASE);
            rkDevice.kQueue.pop_front();
            rkDevice.dwFrontOffset = 0;
        }
    }
    return tDone;
}

// Runs on SDL's audio thread. pvDevice is the userdata set in waveOutOpen, and the device stays
// alive for it because waveOutClose closes the SDL device before deleting it.
void SDLCALL FeedDevice(void* pvDevice, Uint8* pubStream, int iLength)
{
    CLock kLock;
    HWAVEOUT__& rkDevice = *static_cast<HWAVEOUT__*>(pvDevice);
    const size_t tPlayed = PlayQueue(rkDevice, pubStream, static_cast<size_t>(iLength));
    // Silence differs by format: 0x80 for unsigned 8-bit, 0 for signed 16-bit.
    const unsigned char ubSilence = rkDevice.kFormat.wBitsPerSample == 8 ? 0x80 : 0x00;
    // Whatever the queue could not supply (empty, paused or short) is filled with silence so SDL
    // never plays stale bytes.
    std::fill(pubStream + tPlayed, pubStream + iLength, ubSilence);
}

bool FormatSupported(const WAVEFORMATEX& rkFormat)
{
    // Only PCM whose block alignment matches the sample size is accepted. For example, 16-bit
    // stereo must have nBlockAlign 4.
    return rkFormat.wFormatTag == WAVE_FORMAT_PCM && rkFormat.nChannels >= 1 && rkFormat.nChannels <= 8 &&
           (rkFormat.wBitsPerSample == 8 || rkFormat.wBitsPerSample == 16) &&
           rkFormat.nBlockAlign == rkFormat.nChannels * rkFormat.wBitsPerSample / 8 && rkFormat.nSamplesPerSec > 0 &&
           rkFormat.nSamplesPerSec <= 384000;
}

} // namespace

extern "C" {

UINT WINAPI waveOutGetNumDevs(void)
{
    CLock kLock;
    if (g_iSink != SIMWIN32_SOUND_SDL)
    {
        // The null sinks need no driver and always report one device.
        return 1;
    }
    return SDLAudioReady() ? 1u : 0u;
}

// The callback arguments are ignored; only CALLBACK_NULL passes, so completion is learned only by
// polling each header's WHDR_DONE.
MMRESULT WINAPI waveOutOpen(LPHWAVEOUT phwo, UINT uDeviceID, LPCWAVEFORMATEX pwfx, DWORD_PTR /*dwCallback*/,
                            DWORD_PTR /*dwInstance*/, DWORD fdwOpen)
{
    if (phwo == nullptr || pwfx == nullptr)
    {
        return MMSYSERR_INVALPARAM;
    }
    if (fdwOpen != CALLBACK_NULL)
    {
        return MMSYSERR_INVALFLAG;
    }
    // Device 0 and WAVE_MAPPER both mean the single device.
    if (uDeviceID != 0 && uDeviceID != WAVE_MAPPER)
    {
        return MMSYSERR_BADDEVICEID;
    }
    if (!FormatSupported(*pwfx))
    {
        return WAVERR_BADFORMAT;
    }
    // Value-initialised, so bPaused is false, the queue is empty and the offset and SDL device are
    // zero.
    HWAVEOUT__* pkDevice = new (std::nothrow) HWAVEOUT__();
    if (pkDevice == nullptr)
    {
        return MMSYSERR_NOMEM;
    }
    pkDevice->kFormat = *pwfx;
    pkDevice->dwVolume = 0xFFFFFFFFu;
    {
        CLock kLock;
        pkDevice->iSink = g_iSink;
        // The lock is dropped before SDL_OpenAudioDevice, since SDL's audio thread takes the same
        // lock in FeedDevice.
        if (pkDevice->iSink == SIMWIN32_SOUND_SDL && !SDLAudioReady())
        {
            delete pkDevice;
            return MMSYSERR_NODRIVER;
        }
    }
    if (pkDevice->iSink == SIMWIN32_SOUND_SDL)
    {
        SDL_AudioSpec kWanted;
        SDL_zero(kWanted);
        kWanted.freq = static_cast<int>(pwfx->nSamplesPerSec);
        kWanted.format = pwfx->wBitsPerSample == 8 ? AUDIO_U8 : AUDIO_S16LSB;
        kWanted.channels = static_cast<Uint8>(pwfx->nChannels);
        // Buffer length in sample frames per callback.
        kWanted.samples = 1024;
        kWanted.callback = FeedDevice;
        kWanted.userdata = pkDevice;
        // SDL opens the device paused, so FeedDevice cannot run before the device is in
        // g_kDevices.
        pkDevice->uiSDLDevice = SDL_OpenAudioDevice(nullptr, 0, &kWanted, nullptr, 0);
        if (pkDevice->uiSDLDevice == 0)
        {
            delete pkDevice;
            return MMSYSERR_ERROR;
        }
    }
    {
        CLock kLock;
        // The device becomes visible to Live, and so to every other call, only after SDL opened
        // it.
        g_kDevices.insert(pkDevice);
        g_kOpenOrder.push_back(pkDevice);
        g_kLastFormat = *pwfx;
    }
    if (pkDevice->uiSDLDevice != 0)
    {
        // Unpausing starts FeedDevice calls on the audio thread.
        SDL_PauseAudioDevice(pkDevice->uiSDLDevice, 0);
    }
    *phwo = pkDevice;
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI waveOutClose(HWAVEOUT hwo)
{
    SDL_AudioDeviceID uiSDLDevice = 0;
    {
        CLock kLock;
        if (!Live(hwo))
        {
            return MMSYSERR_INVALHANDLE;
        }
        if (!hwo->kQueue.empty())
        {
            // Closing is refused while headers are queued; waveOutReset empties the queue first.
            return WAVERR_STILLPLAYING;
        }
        uiSDLDevice = hwo->uiSDLDevice;
    }
    if (uiSDLDevice != 0)
    {
        // Called without the lock because FeedDevice takes it, and SDL may wait here for a
        // callback still running.
        SDL_CloseAudioDevice(uiSDLDevice); // no callback runs after this
    }
    CLock kLock;
    g_kDevices.erase(hwo);
    // Keeps the open order in step with the set.
    g_kOpenOrder.erase(std::remove(g_kOpenOrder.begin(), g_kOpenOrder.end(), hwo), g_kOpenOrder.end());
    delete hwo;
    return MMSYSERR_NOERROR;
}

namespace
{
// What every header call checks first (under the lock): a live device and a
// whole header.
MMRESULT CheckHeaderCall(HWAVEOUT hwo, LPWAVEHDR pwh, UINT cbwh)
{
    if (!Live(hwo))
    {
        return MMSYSERR_INVALHANDLE;
    }
    // A cbwh smaller than the struct is refused, so every field of the header can be read.
    if (pwh == nullptr || cbwh < sizeof(WAVEHDR))
    {
        return MMSYSERR_INVALPARAM;
    }
    return MMSYSERR_NOERROR;
}
} // namespace

MMRESULT WINAPI waveOutPrepareHeader(HWAVEOUT hwo, LPWAVEHDR pwh, UINT cbwh)
{
    CLock kLock;
    const MMRESULT eChecked = CheckHeaderCall(hwo, pwh, cbwh);
    if (eChecked != MMSYSERR_NOERROR)
    {
        return eChecked;
    }
    // A header with no data is allowed only when its length is 0.
    if (pwh->lpData == nullptr && pwh->dwBufferLength != 0)
    {
        return MMSYSERR_INVALPARAM;
    }
    // Only sets the flag; the buffer is neither copied nor checked for size.
    pwh->dwFlags |= WHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI waveOutUnprepareHeader(HWAVEOUT hwo, LPWAVEHDR pwh, UINT cbwh)
{
    CLock kLock;
    const MMRESULT eChecked = CheckHeaderCall(hwo, pwh, cbwh);
    if (eChecked != MMSYSERR_NOERROR)
    {
        return eChecked;
    }
    // A queued header cannot be unprepared until it has played or waveOutReset has dropped it.
    if ((pwh->dwFlags & WHDR_INQUEUE) != 0)
    {
        return WAVERR_STILLPLAYING;
    }
    pwh->dwFlags &= ~static_cast<DWORD>(WHDR_PREPARED);
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI waveOutWrite(HWAVEOUT hwo, LPWAVEHDR pwh, UINT cbwh)
{
    CLock kLock;
    const MMRESULT eChecked = CheckHeaderCall(hwo, pwh, cbwh);
    if (eChecked != MMSYSERR_NOERROR)
    {
        return eChecked;
    }
    if ((pwh->dwFlags & WHDR_PREPARED) == 0)
    {
        return WAVERR_UNPREPARED;
    }
    // The same header cannot be queued twice.
    if ((pwh->dwFlags & WHDR_INQUEUE) != 0)
    {
        return WAVERR_STILLPLAYING;
    }
    // WHDR_DONE is cleared before queueing, so a poller does not see a completion left over from
    // the header's last use.
    __atomic_store_n(&pwh->dwFlags, (pwh->dwFlags & ~static_cast<DWORD>(WHDR_DONE)) | WHDR_INQUEUE, __ATOMIC_RELEASE);
    hwo->kQueue.push_back(pwh);
    if (hwo->iSink == SIMWIN32_SOUND_NULL_IMMEDIATE)
    {
        // The immediate sink plays the whole queue at once into the recording, so the header is
        // done before waveOutWrite returns, unless the device is paused.
        PlayQueue(*hwo, nullptr, static_cast<size_t>(-1));
    }
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI waveOutPause(HWAVEOUT hwo)
{
    CLock kLock;
    if (!Live(hwo))
    {
        return MMSYSERR_INVALHANDLE;
    }
    // Takes effect at the next PlayQueue; the front header keeps its offset and resumes there.
    hwo->bPaused = true;
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI waveOutRestart(HWAVEOUT hwo)
{
    CLock kLock;
    if (!Live(hwo))
    {
        return MMSYSERR_INVALHANDLE;
    }
    hwo->bPaused = false;
    if (hwo->iSink == SIMWIN32_SOUND_NULL_IMMEDIATE)
    {
        // Whatever was queued while paused is recorded now for the immediate sink.
        PlayQueue(*hwo, nullptr, static_cast<size_t>(-1));
    }
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI waveOutReset(HWAVEOUT hwo)
{
    CLock kLock;
    if (!Live(hwo))
    {
        return MMSYSERR_INVALHANDLE;
    }
    // Every queued header, including one that is partly played, is marked done without playing the
    // rest.
    for (WAVEHDR* pkHeader : hwo->kQueue)
    {
        __atomic_store_n(&pkHeader->dwFlags, (pkHeader->dwFlags & ~static_cast<DWORD>(WHDR_INQUEUE)) | WHDR_DONE,
                         __ATOMIC_RELEASE);
    }
    hwo->kQueue.clear();
    hwo->dwFrontOffset = 0;
    // Reset also ends a pause.
    hwo->bPaused = false;
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI waveOutSetVolume(HWAVEOUT hwo, DWORD dwVolume)
{
    CLock kLock;
    if (!Live(hwo))
    {
        return MMSYSERR_INVALHANDLE;
    }
    // Takes effect from the next byte PlayQueue scales, including the rest of a partly played
    // header.
    hwo->dwVolume = dwVolume;
    return MMSYSERR_NOERROR;
}

MMRESULT WINAPI waveOutGetVolume(HWAVEOUT hwo, LPDWORD pdwVolume)
{
    CLock kLock;
    if (!Live(hwo))
    {
        return MMSYSERR_INVALHANDLE;
    }
    if (pdwVolume == nullptr)
    {
        return MMSYSERR_INVALPARAM;
    }
    *pdwVolume = hwo->dwVolume;
    return MMSYSERR_NOERROR;
}

void SimWin32_TestSetSoundSink(int iSink)
{
    CLock kLock;
    // Read only by waveOutOpen and waveOutGetNumDevs; devices already open keep their own sink.
    g_iSink = iSink;
}

void SimWin32_TestSoundPlay(size_t tBytes)
{
    CLock kLock;
    // Each held device plays up to tBytes of its own queue, so with two held devices up to twice
    // tBytes is recorded, in open order.
    for (HWAVEOUT hwo : g_kOpenOrder)
    {
        if (hwo->iSink == SIMWIN32_SOUND_NULL_HELD)
        {
            PlayQueue(*hwo, nullptr, tBytes);
        }
    }
}

size_t SimWin32_TestTakeSoundOutput(unsigned char* pubBuffer, size_t tCapacity)
{
    CLock kLock;
    // Bytes beyond tCapacity are discarded along with the rest, since the whole recording is
    // cleared.
    const size_t tCopied = std::min(tCapacity, g_kRecording.size());
    if (pubBuffer != nullptr)
    {
        // A null buffer only empties the recording; the count returned is still the smaller of
        // capacity and size.
        std::copy(g_kRecording.begin(), g_kRecording.begin() + static_cast<long>(tCopied), pubBuffer);
    }
    g_kRecording.clear();
    return tCopied;
}

size_t SimWin32_TestSoundOutputSize(void)
{
    CLock kLock;
    return g_kRecording.size();
}

int SimWin32_TestOpenSoundDevices(void)
{
    CLock kLock;
    return static_cast<int>(g_kDevices.size());
}

void SimWin32_TestLastSoundFormat(unsigned int* puiChannels, unsigned int* puiRate, unsigned int* puiBits)
{
    CLock kLock;
    if (puiChannels != nullptr) *puiChannels = g_kLastFormat.nChannels;
    if (puiRate != nullptr) *puiRate = g_kLastFormat.nSamplesPerSec;
    if (puiBits != nullptr) *puiBits = g_kLastFormat.wBitsPerSample;
}

} // extern "C"
