// The null sound wrapper of the firmware: it accepts every call, plays
// nothing, keeps any number of sounds and announces itself once installed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GUIComponentManager.h"
#include "GUIResourceCounts.h"
#include "SndWrapNull.h"
#include "TraceCapture.h"

namespace
{

using TestSupport::CTraceCapture;

// The three lines a null sound wrapper traces when it is constructed, as the first test sees right
// after construction.
const std::vector<std::string> ckBanner = {"WARNING: ------------------------\n",
                                           "WARNING: |  SndWrapNull chosen  |\n",
                                           "WARNING: ------------------------\n"};

TEST(SoundWrapperNull, PlaysNothingAndKeepsAnyNumberOfSounds)
{
    CTraceCapture kTrace;
    CSndWrapNull kSnd;
    EXPECT_EQ(kTrace.m_kLines, ckBanner);
    // A new wrapper reports cuiNOFSoundResources sounds until SetNOFSounds changes the count, here
    // to 5.
    EXPECT_EQ(kSnd.GetNOFSounds(), cuiNOFSoundResources);
    const SoundResource_t eID = static_cast<SoundResource_t>(0);
    // Every playback call and SetVolume report false, and the volume stays 0 after a request for
    // 200.
    EXPECT_FALSE(kSnd.PlaySnd(eID, 0));
    EXPECT_FALSE(kSnd.PauseSnd(eID));
    EXPECT_FALSE(kSnd.ResumeSnd(eID));
    EXPECT_FALSE(kSnd.StopSnd(eID));
    EXPECT_FALSE(kSnd.SetVolume(200));
    EXPECT_EQ(kSnd.GetVolume(), 0);
    kSnd.LoadSnd(Zov_String("a.wav"), eID, 0);
    kSnd.UnloadSnd(eID);
    EXPECT_TRUE(kSnd.SetNOFSounds(5));
    EXPECT_EQ(kSnd.GetNOFSounds(), 5u);
}

TEST(SoundWrapperNull, CreateInstanceInstallsOnlyWhenNoneIsInstalled)
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    ASSERT_FALSE(rkManager.HasSndWrap());
    {
        CTraceCapture kTrace;
        CSndWrapNull::CreateInstance();
        ASSERT_TRUE(rkManager.HasSndWrap());
        EXPECT_EQ(kTrace.m_kLines, ckBanner);
    }
    CSndWrap* pkFirst = &rkManager.GetSndWrap();
    {
        CTraceCapture kTrace;
        // The second call finds a wrapper already installed and builds none: no banner is traced,
        // and the installed wrapper stays in place.
        CSndWrapNull::CreateInstance();
        EXPECT_EQ(&rkManager.GetSndWrap(), pkFirst);
        EXPECT_TRUE(kTrace.m_kLines.empty());
    }
    // Deleting the instance leaves the manager with no wrapper, the state the test asserted at its
    // start.
    CSndWrap::DeleteInstance();
    EXPECT_FALSE(rkManager.HasSndWrap());
}

} // namespace
