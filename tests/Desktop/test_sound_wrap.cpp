// The desktop sound wrapper over the waveOut stand-in's null sink: WAV files
// made by sox and by Python's wave module play with the samples sox extracts
// from them, refused formats open no device, and the slot states, flags and
// volume behave as the framework's sound commands expect.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "GUIComponentManager.h"
#include "GUIResourceFileHandler.h"
#include "SimWin32.h"
#include "SndWrapWin.h"
#include "TestDataDir.h"
#include "TraceCapture.h"

namespace
{
// Both the .wav fixtures and the .raw files holding their extracted samples live in the test data
// folder's wav subfolder.
std::string WavPath(const std::string& kName)
{
    return std::string(OndrivelTestDataDir()) + "/wav/" + kName;
}

// A missing or unreadable file gives an empty vector, which is why the first test asserts that the
// expected samples are not empty.
std::vector<unsigned char> ReadBytes(const std::string& kPath)
{
    std::ifstream kIn(kPath, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(kIn), std::istreambuf_iterator<char>());
}

// The buffer is sized to what the sink reports as recorded, then trimmed to the count actually
// taken. SetUp and TearDown call it only to throw away whatever an earlier test left in the
// recording.
std::vector<unsigned char> TakeOutput()
{
    std::vector<unsigned char> kOut(SimWin32_TestSoundOutputSize());
    kOut.resize(SimWin32_TestTakeSoundOutput(kOut.data(), kOut.size()));
    return kOut;
}

// IDs 1 and 2 fall inside the eight-slot table that SetUp gives the wrapper.
const SoundResource_t ONE = static_cast<SoundResource_t>(1);
const SoundResource_t TWO = static_cast<SoundResource_t>(2);

class SoundWrapWinTest : public ::testing::Test
{
protected:
    // The immediate null sink records a played sound at once, so a PlaySnd is followed directly by
    // its whole output. With eight slots, valid IDs run from 0 to 7, and ID 8 is reported as
    // outside the table.
    void SetUp() override
    {
        SimWin32_TestSetSoundSink(SIMWIN32_SOUND_NULL_IMMEDIATE);
        TakeOutput();
        m_pkWrap = new CSndWrapWin();
        m_pkWrap->SetNOFSounds(8);
    }
    // Deleting the wrapper must close every device it opened, which the device count checks. The
    // SDL sink is then restored for other tests.
    void TearDown() override
    {
        delete m_pkWrap;
        EXPECT_EQ(SimWin32_TestOpenSoundDevices(), 0);
        SimWin32_TestSetSoundSink(SIMWIN32_SOUND_SDL);
        TakeOutput();
    }
    // Every load here uses device 0, the only device ID the wrapper accepts.
    void Load(const SoundResource_t& eID, const std::string& kName)
    {
        m_pkWrap->LoadSnd(Zov_String(WavPath(kName).c_str()), eID, 0);
    }

    CSndWrapWin* m_pkWrap = nullptr;
};

struct FixtureCase
{
    const char* pcName;
    unsigned int uiChannels;
    unsigned int uiRate;
    unsigned int uiBits;
};
} // namespace

TEST_F(SoundWrapWinTest, FixturesFromDiskAndMemoryPlayTheirSamples)
{
    // One 16-bit stereo file at 8000 Hz written by sox, and one 8-bit mono file at 11025 Hz
    // written by Python.
    const FixtureCase akCases[] = {{"sox_s16_stereo", 2, 8000, 16}, {"py_u8_mono", 1, 11025, 8}};
    for (const FixtureCase& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcName);
        const std::vector<unsigned char> kExpected = ReadBytes(WavPath(std::string(rkCase.pcName) + ".raw"));
        ASSERT_FALSE(kExpected.empty());

        Load(ONE, std::string(rkCase.pcName) + ".wav");
        unsigned int uiChannels = 0, uiRate = 0, uiBits = 0;
        SimWin32_TestLastSoundFormat(&uiChannels, &uiRate, &uiBits);
        EXPECT_EQ(uiChannels, rkCase.uiChannels);
        EXPECT_EQ(uiRate, rkCase.uiRate);
        EXPECT_EQ(uiBits, rkCase.uiBits);
        // Flags 2 start the sound from its beginning, and the immediate sink records all of it.
        ASSERT_TRUE(m_pkWrap->PlaySnd(ONE, 2));
        EXPECT_EQ(TakeOutput(), kExpected);
        m_pkWrap->UnloadSnd(ONE);

        // The same file as a memory file, played in place.
        const std::vector<unsigned char> kFile = ReadBytes(WavPath(std::string(rkCase.pcName) + ".wav"));
        // The memory file is registered under a bare name, and LoadSnd is given that name rather
        // than a disk path. The file is removed only after the unload.
        CGUIResourceFileHandler& rkFiles = CGUIComponentManager::GetInstance().GetResourceFileHandler();
        ASSERT_TRUE(rkFiles.AddMemoryResource("memory.wav", static_cast<unsigned int>(kFile.size()), kFile.data()));
        m_pkWrap->LoadSnd("memory.wav", TWO, 0);
        ASSERT_TRUE(m_pkWrap->PlaySnd(TWO, 2));
        EXPECT_EQ(TakeOutput(), kExpected);
        m_pkWrap->UnloadSnd(TWO);
        EXPECT_TRUE(rkFiles.RemoveMemoryResource("memory.wav"));
        EXPECT_EQ(SimWin32_TestOpenSoundDevices(), 0);
    }
}

TEST_F(SoundWrapWinTest, RefusedFilesOpenNoDevice)
{
    // The missing file's message is checked only up to the quote, since the path follows it.
    const struct
    {
        const char* pcFile;
        const char* pcMessage;
    } akCases[] = {
        {"sox_float.wav", "CSndWrapWin::LoadSnd: Invalid wave format 3.\n"},
        {"sox_extensible.wav", "CSndWrapWin::LoadSnd: Invalid wave format -2.\n"},
        {"missing.wav", "CSndWrapWin::LoadSnd: Could not load sound '"},
        {"sox_s16_stereo.raw", "CSndWrapWin::LoadSnd: not a RIFF/WAVE file.\n"},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(rkCase.pcFile);
        TestSupport::CTraceCapture kTrace;
        Load(ONE, rkCase.pcFile);
        EXPECT_TRUE(kTrace.Contains(rkCase.pcMessage));
        EXPECT_EQ(SimWin32_TestOpenSoundDevices(), 0);
        // A refused load leaves the slot empty, so PlaySnd fails and reports ID 1 as not loaded.
        EXPECT_FALSE(m_pkWrap->PlaySnd(ONE, 2));
        EXPECT_TRUE(kTrace.Contains("CSndWrapWin::Play: Sound with ID 1 not loaded.\n"));
    }
}

TEST_F(SoundWrapWinTest, IDsAndDevicesAreChecked)
{
    TestSupport::CTraceCapture kTrace;
    // ID 8 equals the table size set in SetUp, and ID -1 is refused as well, though its message is
    // not checked. Device ID 1 is refused too, so none of these three loads opens a device.
    Load(static_cast<SoundResource_t>(8), "py_u8_mono.wav");
    EXPECT_TRUE(kTrace.Contains("CSndWrapWin::LoadSnd: Sound ID 8 is outside the sound table.\n"));
    Load(static_cast<SoundResource_t>(-1), "py_u8_mono.wav");
    m_pkWrap->LoadSnd(Zov_String(WavPath("py_u8_mono.wav").c_str()), ONE, 1);
    EXPECT_TRUE(kTrace.Contains("CSndWrapWin::LoadSnd: Invalid device ID 1 .\n"));
    EXPECT_EQ(SimWin32_TestOpenSoundDevices(), 0);

    // These IDs are negative, in range but never loaded, just outside the table, and far outside
    // it. Every command returns false, and UnloadSnd on each is accepted without effect.
    for (int iID : {-1, 0, 8, 1000})
    {
        const SoundResource_t eID = static_cast<SoundResource_t>(iID);
        EXPECT_FALSE(m_pkWrap->PlaySnd(eID, 2));
        EXPECT_FALSE(m_pkWrap->PauseSnd(eID));
        EXPECT_FALSE(m_pkWrap->ResumeSnd(eID));
        EXPECT_FALSE(m_pkWrap->StopSnd(eID));
        m_pkWrap->UnloadSnd(eID);
    }
    EXPECT_TRUE(kTrace.Contains("CSndWrapWin::PauseSnd: Sound with ID 1000 not loaded.\n"));

    // A second load of a loaded ID changes nothing; a grown table takes
    // higher IDs.
    Load(ONE, "py_u8_mono.wav");
    Load(ONE, "sox_s16_stereo.wav");
    EXPECT_EQ(SimWin32_TestOpenSoundDevices(), 1);
    // SetNOFSounds(4) returns true, yet ID 11 still loads afterwards, so the shrink does not drop
    // the slots gained from growing to 12.
    EXPECT_TRUE(m_pkWrap->SetNOFSounds(12));
    EXPECT_TRUE(m_pkWrap->SetNOFSounds(4));
    Load(static_cast<SoundResource_t>(11), "sox_s16_stereo.wav");
    EXPECT_EQ(SimWin32_TestOpenSoundDevices(), 2);
    ASSERT_TRUE(m_pkWrap->PlaySnd(ONE, 2));
    EXPECT_EQ(TakeOutput(), ReadBytes(WavPath("py_u8_mono.raw")));
}

TEST_F(SoundWrapWinTest, SlotStatesFollowPlayPauseResumeAndStop)
{
    // The held sink records nothing until SimWin32_TestSoundPlay advances it by a byte count. The
    // raw file's 320 bytes are 80 stereo 16-bit frames of 4 bytes each.
    SimWin32_TestSetSoundSink(SIMWIN32_SOUND_NULL_HELD);
    Load(ONE, "sox_s16_stereo.wav");
    const std::vector<unsigned char> kRaw = ReadBytes(WavPath("sox_s16_stereo.raw"));
    ASSERT_EQ(kRaw.size(), 320u);
    auto kPart = [&kRaw](size_t tFrom, size_t tCount) {
        return std::vector<unsigned char>(kRaw.begin() + tFrom, kRaw.begin() + tFrom + tCount);
    };

    ASSERT_TRUE(m_pkWrap->PlaySnd(ONE, 2));
    // 40 bytes are 10 frames, so each step checks the next slice of the raw samples.
    SimWin32_TestSoundPlay(40);
    EXPECT_EQ(TakeOutput(), kPart(0, 40));
    // Flags 8: a playing sound goes on.
    EXPECT_TRUE(m_pkWrap->PlaySnd(ONE, 8));
    SimWin32_TestSoundPlay(40);
    EXPECT_EQ(TakeOutput(), kPart(40, 40));
    // Flags 2: it starts again.
    EXPECT_TRUE(m_pkWrap->PlaySnd(ONE, 2));
    SimWin32_TestSoundPlay(40);
    EXPECT_EQ(TakeOutput(), kPart(0, 40));

    EXPECT_TRUE(m_pkWrap->PauseSnd(ONE));
    SimWin32_TestSoundPlay(40);
    EXPECT_TRUE(TakeOutput().empty());
    EXPECT_TRUE(m_pkWrap->ResumeSnd(ONE));
    SimWin32_TestSoundPlay(40);
    EXPECT_EQ(TakeOutput(), kPart(40, 40));

    // Flags 4 on a paused sound: the wait stops it, then it starts again.
    EXPECT_TRUE(m_pkWrap->PauseSnd(ONE));
    EXPECT_TRUE(m_pkWrap->PlaySnd(ONE, 4));
    // 1000 bytes exceed the sound's 320, so the sound plays from its start to its end.
    SimWin32_TestSoundPlay(1000);
    EXPECT_EQ(TakeOutput(), kRaw);

    EXPECT_TRUE(m_pkWrap->PlaySnd(ONE, 2));
    // A sound stopped right after a restart records nothing, however far the sink is advanced.
    EXPECT_TRUE(m_pkWrap->StopSnd(ONE));
    SimWin32_TestSoundPlay(1000);
    EXPECT_TRUE(TakeOutput().empty());
    // A stopped sound plays again from its start.
    EXPECT_TRUE(m_pkWrap->PlaySnd(ONE, 0x10));
    SimWin32_TestSoundPlay(1000);
    EXPECT_EQ(TakeOutput(), kRaw);
}

TEST_F(SoundWrapWinTest, SynchronousPlayWaitsForTheEndOrTimesOut)
{
    Load(ONE, "py_u8_mono.wav");
    // Flags 1 make the call wait for the end, and with the immediate sink it returns true with the
    // whole sound recorded.
    EXPECT_TRUE(m_pkWrap->PlaySnd(ONE, 1));
    EXPECT_EQ(TakeOutput(), ReadBytes(WavPath("py_u8_mono.raw")));
    m_pkWrap->UnloadSnd(ONE);

    // A device that never plays: the wait ends after the sound's length
    // (about 9 ms here) plus the margin, and the sound is stopped.
    SimWin32_TestSetSoundSink(SIMWIN32_SOUND_NULL_HELD);
    Load(ONE, "py_u8_mono.wav");
    // With a zero margin the wait lasts only the sound's own length, so the held device times out
    // quickly.
    m_pkWrap->SetWaitMargin(0);
    TestSupport::CTraceCapture kTrace;
    EXPECT_FALSE(m_pkWrap->PlaySnd(ONE, 1));
    EXPECT_TRUE(kTrace.Contains("CSndWrapWin::PlaySnd: Sound with ID 1 did not finish in time; it is stopped.\n"));
    SimWin32_TestSoundPlay(1000);
    EXPECT_TRUE(TakeOutput().empty());
}

TEST_F(SoundWrapWinTest, VolumeIsSetOnTheFirstLoadedSound)
{
    TestSupport::CTraceCapture kTrace;
    // With no sound loaded, SetVolume fails and GetVolume returns 0. Both calls write a trace
    // message.
    EXPECT_FALSE(m_pkWrap->SetVolume(50));
    EXPECT_TRUE(kTrace.Contains("CSndWrapWin::SetVolume: No sound loaded.\n"));
    EXPECT_EQ(m_pkWrap->GetVolume(), 0);
    EXPECT_TRUE(kTrace.Contains("CSndWrapWin::GetVolume: No sound loaded.\n"));

    Load(static_cast<SoundResource_t>(3), "sox_s16_stereo.wav");
    Load(static_cast<SoundResource_t>(5), "sox_s16_stereo.wav");
    // 101 is refused. Every level from 0 to 100 in the loop must read back unchanged.
    EXPECT_FALSE(m_pkWrap->SetVolume(101));
    EXPECT_TRUE(kTrace.Contains("CSndWrapWin::SetVolume: Sound level has to be between 0% and 100%.\n"));
    for (unsigned char ubLevel : {0, 1, 50, 99, 100})
    {
        EXPECT_TRUE(m_pkWrap->SetVolume(ubLevel));
        EXPECT_EQ(m_pkWrap->GetVolume(), ubLevel);
    }

    // 50 % is 32768 of 65535 on both channels of sound 3; sound 5 keeps full
    // volume.
    ASSERT_TRUE(m_pkWrap->SetVolume(50));
    // Each little-endian signed 16-bit sample is scaled by 32768/65535 with integer division,
    // which truncates toward zero. For example, 1000 gives 32768000/65535, about 500.008, so 500.
    const std::vector<unsigned char> kRaw = ReadBytes(WavPath("sox_s16_stereo.raw"));
    std::vector<unsigned char> kHalf(kRaw.size());
    for (size_t i = 0; i + 1 < kRaw.size(); i += 2)
    {
        const int iSample = static_cast<int16_t>(kRaw[i] | (kRaw[i + 1] << 8));
        const int iScaled = iSample * 32768 / 65535;
        kHalf[i] = static_cast<unsigned char>(iScaled & 0xFF);
        kHalf[i + 1] = static_cast<unsigned char>((iScaled >> 8) & 0xFF);
    }
    // Sound 3 is the first loaded and plays halved, while sound 5 plays at full level.
    ASSERT_TRUE(m_pkWrap->PlaySnd(static_cast<SoundResource_t>(3), 2));
    EXPECT_EQ(TakeOutput(), kHalf);
    ASSERT_TRUE(m_pkWrap->PlaySnd(static_cast<SoundResource_t>(5), 2));
    EXPECT_EQ(TakeOutput(), kRaw);
}

TEST_F(SoundWrapWinTest, RealDeviceOverSDLPlaysToTheEnd)
{
    // SDL's dummy driver plays in real time on its own thread, like a sound
    // card, without one. The wrapper waits for the done flag the device's
    // thread sets.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SimWin32_TestSetSoundSink(SIMWIN32_SOUND_SDL);
    // With no device reported, the test is skipped rather than failed.
    if (waveOutGetNumDevs() == 0)
    {
        GTEST_SKIP() << "SDL has no audio driver here";
    }
    Load(ONE, "py_u8_mono.wav");
    ASSERT_EQ(SimWin32_TestOpenSoundDevices(), 1);
    // The synchronous play returns only after the device's thread sets its done flag. The calls
    // that follow check that each command succeeds on a real device.
    EXPECT_TRUE(m_pkWrap->PlaySnd(ONE, 1));
    EXPECT_TRUE(m_pkWrap->PlaySnd(ONE, 2));
    EXPECT_TRUE(m_pkWrap->PauseSnd(ONE));
    EXPECT_TRUE(m_pkWrap->ResumeSnd(ONE));
    ASSERT_TRUE(m_pkWrap->SetVolume(30));
    EXPECT_EQ(m_pkWrap->GetVolume(), 30);
    m_pkWrap->UnloadSnd(ONE);
    // Nothing reaches the null sink's recording.
    EXPECT_EQ(SimWin32_TestSoundOutputSize(), 0u);
}
