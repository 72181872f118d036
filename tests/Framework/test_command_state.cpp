// The state commands in a running root: the state rule over plain and
// composite targets, data-pool values from their text (and from the older
// stream form), starting and stopping animation chains, and the sound a
// playback command holds and plays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GUIAnimationChain.h"
#include "GUIDataPool.h"
#include "GUIPlaybackSoundCmd.h"
#include "GUISetDataPoolCmd.h"
#include "GUISetObjectStateCmd.h"
#include "GUIStartAnimationChainCmd.h"
#include "GUIStopAnimationChainCmd.h"
#include "GUIStreamingException.h"
#include "TraceCapture.h"
#include "test_animation_support.h"
#include "test_command_support.h"

using CommandTest::As;
using CommandTest::CCommandEnv;
using CommandTest::Obj;
using TestSupport::CTraceCapture;
using TestSupport::FromUTF8;
using TestSupport::ToStd;

namespace
{

/// Lets a test read and preset the raw state flags.
template <class Base>
class CStateProbe : public Base
{
public:
    // Every probe is 40 by 40 at 0,0 under the given parent. The protected flags can be reached
    // only through a subclass like this one.
    CStateProbe(CGUICompositeObject* pkParent, int iID) : Base(pkParent, 0, 0, 40, 40, Obj(iID)) {}
    /// Four letters, upper case for a set flag: focussable, invisible,
    /// grayed out, disabled ("Figd": focussable only).
    std::string State() const
    {
        // Example: a probe that is only focussable gives "Figd"; one with every flag set gives
        // "FIGD".
        return std::string(1, this->m_bIsFocussable ? 'F' : 'f') + (this->m_bIsInvisible ? 'I' : 'i') +
               (this->m_bIsGrayedOut ? 'G' : 'g') + (this->m_bIsDisabled ? 'D' : 'd');
    }
    // Only the case of each letter matters. The string must have at least four characters, because
    // it is indexed without a check.
    void Preset(const std::string& kState)
    {
        this->m_bIsFocussable = kState[0] == 'F';
        this->m_bIsInvisible = kState[1] == 'I';
        this->m_bIsGrayedOut = kState[2] == 'G';
        this->m_bIsDisabled = kState[3] == 'D';
    }
};
typedef CStateProbe<CGUIObject> CPlainProbe;
typedef CStateProbe<CGUICompositeObject> CCompositeProbe;

class StateCommandTest : public ::testing::Test
{
protected:
    CCommandEnv m_kEnv;
};

TEST_F(StateCommandTest, TheStateRuleOnPlainAndCompositeTargets)
{
    // The composite 1 holds the plain 2; the plain 3 stands beside it.
    CCompositeProbe* pkComposite = new CCompositeProbe(&m_kEnv.Root(), 1);
    CPlainProbe* pkChild = new CPlainProbe(pkComposite, 2);
    CPlainProbe* pkPlain = new CPlainProbe(&m_kEnv.Root(), 3);
    // In the flags string, 'T' means toggle and 't' means set. The next four letters are
    // focussable, invisible, grayed out and disabled, and upper case means flagged. The before
    // value for the composite is "composite child", joined by a space.
    struct
    {
        int iTarget;
        const char* pcFlags; // toggle, focussable, invisible, grayed out, disabled
        const char* pcBefore; // target (and for the composite its child)
        const char* pcFirst;
        const char* pcSecond;
    } akCases[] = {
        // Toggle flips what is flagged and leaves the rest.
        {3, "TfIgd", "Figd", "FIgd", "Figd"},
        {3, "TfIgd", "fiGD", "fIGD", "fiGD"},
        {3, "TFIGD", "Figd", "fIGD", "Figd"},
        // Set mode writes all four, also the clear ones.
        {3, "tfigd", "FIGD", "figd", "figd"},
        {3, "tFIGD", "figd", "FIGD", "FIGD"},
        {3, "tfIgD", "FiGd", "fIgD", "fIgD"},
        // A composite's children take the composite's new states; toggling
        // goes by the composite's own state.
        {1, "tfIGd", "Figd figd", "fIGd fIGd", "fIGd fIGd"},
        {1, "TfiGd", "Figd FiGd", "FiGd FiGd", "Figd Figd"},
    };
    for (const auto& rkCase : akCases)
    {
        const std::string kFlags = rkCase.pcFlags;
        const std::string kBefore = rkCase.pcBefore;
        SCOPED_TRACE(std::to_string(rkCase.iTarget) + " " + kFlags + " from " + kBefore);
        const bool bComposite = rkCase.iTarget == 1;
        // The child's state starts at position 5, after the composite's four letters and the
        // space.
        if (bComposite)
        {
            pkComposite->Preset(kBefore.substr(0, 4));
            pkChild->Preset(kBefore.substr(5, 4));
        }
        else
        {
            pkPlain->Preset(kBefore);
        }
        // The plain probe's state is recorded so that the composite cases can check it is left
        // alone.
        const std::string kPlainBefore = pkPlain->State();
        // The same command runs twice. A toggle undoes itself on the second run, while set mode
        // gives the same result both times. Example "TfIgd" from "Figd": FIgd, then Figd. In the
        // second composite case the child's G is also cleared on the second run, because the child
        // copies the composite's new state.
        CGUICommandPtr pkCmd(new CGUISetObjectStateCmd(Obj(rkCase.iTarget), kFlags[0] == 'T', kFlags[1] == 'F',
                                                       kFlags[2] == 'I', kFlags[3] == 'G', kFlags[4] == 'D'));
        const char* apcExpected[] = {rkCase.pcFirst, rkCase.pcSecond};
        for (const char* pcExpected : apcExpected)
        {
            m_kEnv.Run(pkCmd);
            if (bComposite)
            {
                EXPECT_EQ(pcExpected, pkComposite->State() + " " + pkChild->State());
                EXPECT_EQ(kPlainBefore, pkPlain->State()) << "not the target";
            }
            else
            {
                EXPECT_EQ(pcExpected, pkPlain->State());
            }
        }
    }
}

TEST_F(StateCommandTest, NoTargetOrAnUnknownIDDoesNothing)
{
    CPlainProbe* pkPlain = new CPlainProbe(&m_kEnv.Root(), 3);
    // The loop runs once first, so no invalidation from setup is still pending.
    m_kEnv.Loop();
    for (int iTarget : {0, 77})
    {
        CTraceCapture kTrace;
        m_kEnv.Run(new CGUISetObjectStateCmd(Obj(iTarget), false, false, true, true, true));
        EXPECT_EQ("Figd", pkPlain->State());
        // An empty trace shows that a missing or unknown target is not reported at all.
        EXPECT_TRUE(kTrace.m_kLines.empty());
    }
    // A hidden target is found all the same; the rule invalidates it.
    pkPlain->Preset("FIgd");
    // Toggling invisible turns "FIgd" back into "Figd". The command is processed directly by the
    // command handler, without a loop round that would redraw.
    m_kEnv.Handler().Execute(new CGUISetObjectStateCmd(Obj(3), true, false, true, false, false));
    CGUIComponentManager::GetInstance().GetCommandHandler().Process();
    EXPECT_EQ("Figd", pkPlain->State());
    // The target was hidden before the command, but the rule still leaves an invalidated rect for
    // it.
    EXPECT_FALSE(m_kEnv.Gfx().InvalidatedRects().empty());
}

TEST_F(StateCommandTest, DataPoolValuesComeFromTheirTextOrTheOlderValueForm)
{
    const DataPoolResource_t eID = CGUIDataPool::RegisterDynamicDataPoolResource();
    // The pool resource holds 2 by 2 cells, so both X=1,Y=0 and X=0,Y=1 are valid.
    CGUIDataPool::SetQuantity(eID, 2, 2, false);
    const std::string kID = std::to_string(static_cast<int>(eID));
    // This builds a version 2 stream that writes the value's type and text into cell X=1, Y=0.
    auto fnVersion2 = [&kID](int iType, const std::string& kText) {
        return "<GUISetDataPoolCmd>\n<CommandClassID>-13</CommandClassID>\n<ClassVersion>2</ClassVersion>\n"
               "<DataPoolID>" +
               kID + "</DataPoolID>\n<X>1</X>\n<Y>0</Y>\n<PropertyType>" + std::to_string(iType) +
               "</PropertyType>\n<PropertyValue>" + kText +
               "</PropertyValue>\n<ClassVersion>1</ClassVersion>\n<AdditionalCmdCount>0</AdditionalCmdCount>\n"
               "</GUISetDataPoolCmd>\n";
    };
    // Text that is not a value of its type is logged, and the cell keeps that type with a zero
    // value. "99999999999" is outside the int range and gives 0, while 4000000000 fits an unsigned
    // int. A pointer gets a zero value without any log line.
    struct
    {
        int iType;
        const char* pcText;
        const char* pcStored; // the cell's value as text
        bool bLogged;
    } akCases[] = {
        {CGUIValue::ZOV_INT, "42", "42", false},
        {CGUIValue::ZOV_INT, "abc", "0", true},
        {CGUIValue::ZOV_INT, "99999999999", "0", true},
        {CGUIValue::ZOV_UINT, "4000000000", "4000000000", false},
        {CGUIValue::ZOV_HEX, "0xff00", "0xff00", false},
        {CGUIValue::ZOV_HEX, "zz", "0x00000000", true},
        {CGUIValue::ZOV_FLOAT, "2.5", "2.500000", false},
        {CGUIValue::ZOV_BOOL, "true", "true", false},
        {CGUIValue::ZOV_BOOL, "yes", "false", true},
        {CGUIValue::ZOV_STRING, "any text", "any text", false},
        {CGUIValue::ZOV_POINTER, "0x1234", "0x00000000", false},
    };
    for (const auto& rkCase : akCases)
    {
        SCOPED_TRACE(std::to_string(rkCase.iType) + " " + rkCase.pcText);
        CTraceCapture kTrace;
        CGUICommandPtr pkCmd = CommandTest::ReadXML(fnVersion2(rkCase.iType, rkCase.pcText));
        ASSERT_TRUE(static_cast<bool>(pkCmd));
        m_kEnv.Run(pkCmd);
        CGUIValue kCell;
        CGUIDataPool::Get(eID, kCell, 1, 0);
        // The cell's type always matches the stream's type, even when the text was rejected.
        EXPECT_EQ(rkCase.iType, static_cast<int>(kCell.GetType()));
        EXPECT_EQ(rkCase.pcStored, ToStd(kCell.ToString()));
        EXPECT_EQ(rkCase.bLogged, kTrace.Contains(std::string("ERROR: CGUISetDataPoolCmd::ReadFromStream: The value '") +
                                                  rkCase.pcText + "' is no value of type " +
                                                  std::to_string(rkCase.iType)));
    }
    // Type 15 is not accepted, so reading the stream throws instead of storing anything.
    EXPECT_THROW(CommandTest::ReadXML(fnVersion2(15, "1")), CGUIStreamingException);

    // Version 1: the value in its own form before the cell.
    CGUICommandPtr pkOld = CommandTest::ReadXML(
        "<GUISetDataPoolCmd>\n<CommandClassID>-13</CommandClassID>\n<ClassVersion>1</ClassVersion>\n<DataPoolID>" +
        kID +
        "</DataPoolID>\n<ClassVersion>2</ClassVersion>\n<PropertyType>0</PropertyType>\n"
        "<PropertyValue>-7</PropertyValue>\n<X>0</X>\n<Y>1</Y>\n<ClassVersion>1</ClassVersion>\n"
        "<AdditionalCmdCount>0</AdditionalCmdCount>\n</GUISetDataPoolCmd>\n");
    // In version 1 the value comes as its own block (with its own version, type and text) before X
    // and Y. Here it is -7 in cell 0,1.
    ASSERT_NE(nullptr, As<CGUISetDataPoolCmd>(pkOld));
    m_kEnv.Run(pkOld);
    CGUIValue kCell;
    CGUIDataPool::Get(eID, kCell, 0, 1);
    EXPECT_EQ(CGUIValue::ZOV_INT, kCell.GetType());
    EXPECT_EQ(-7, kCell.ToInt());
}

TEST_F(StateCommandTest, ChainsStartAndStopByIDOrAll)
{
    CGUIAnimationHandler& rkHandler = GETANIMATIONHDL;
    CGUIAnimationChain* apkChains[3];
    for (CGUIAnimationChain*& rpkChain : apkChains)
    {
        // Each chain gets one probe animation lasting 10000. That is long enough that nothing
        // stops on its own during the test.
        rpkChain = new CGUIAnimationChain();
        rpkChain->AddAnimation(new TestSupport::CProbeAnimation("probe", 10000), 0);
    }
    // Version 1 carries a flag that is read and ignored.
    CGUICommandPtr pkStart = CommandTest::ReadXML(
        "<GUIStartAnimationChainCmd>\n<CommandClassID>-7</CommandClassID>\n<ClassVersion>1</ClassVersion>\n"
        "<AnimationChainID>" +
        std::to_string(apkChains[1]->GetID()) +
        "</AnimationChainID>\n<StartSingleAnimationChain>false</StartSingleAnimationChain>\n"
        "<ClassVersion>1</ClassVersion>\n<AdditionalCmdCount>0</AdditionalCmdCount>\n</GUIStartAnimationChainCmd>\n");
    ASSERT_NE(nullptr, As<CGUIStartAnimationChainCmd>(pkStart));
    // Only chain 1 starts, even though the flag read from the stream is false.
    m_kEnv.Run(pkStart);
    EXPECT_FALSE(apkChains[0]->IsAnimating());
    EXPECT_TRUE(apkChains[1]->IsAnimating());
    EXPECT_TRUE(pkStart->IsFinished());
    // Starting every chain makes the effect of the stop commands below visible.
    rkHandler.StartAllAnimationChains();

    CGUIStopAnimationChainCmd* pkStop = new CGUIStopAnimationChainCmd();
    pkStop->SetAnimationChainID(static_cast<AnimationHandle_t>(apkChains[0]->GetID()));
    // Only the chain with the matching ID stops; chain 2 keeps animating.
    m_kEnv.Run(pkStop);
    EXPECT_FALSE(apkChains[0]->IsAnimating());
    EXPECT_TRUE(apkChains[2]->IsAnimating());

    // All of them, whatever the ID names.
    CGUIStopAnimationChainCmd* pkStopAll = new CGUIStopAnimationChainCmd();
    // No chain has ID 999. Every chain still stops because of the stop-all flag.
    pkStopAll->SetAnimationChainID(static_cast<AnimationHandle_t>(999));
    pkStopAll->SetStopAllChains(true);
    m_kEnv.Run(pkStopAll);
    for (CGUIAnimationChain* pkChain : apkChains) EXPECT_FALSE(pkChain->IsAnimating());
}

class PlaybackSoundTest : public ::testing::Test
{
protected:
    // Two sounds are registered, so a test can see a request move from one sound to the other.
    PlaybackSoundTest()
        : m_eFirst(m_kEnv.Resources().RegisterDynamicSound(FromUTF8("first.wav"), false)),
          m_eSecond(m_kEnv.Resources().RegisterDynamicSound(FromUTF8("second.wav"), false))
    {
    }
    /// "first:n second:m", the request counts of both sounds.
    std::string Counts()
    {
        return "first:" + std::to_string(m_kEnv.Resources().GetSoundRequestCount(m_eFirst)) +
               " second:" + std::to_string(m_kEnv.Resources().GetSoundRequestCount(m_eSecond));
    }
    static std::string Xml(SoundResource_t eID, bool bComplete = true)
    {
        // The stream has no CommandClassID, because ReadInto hands it straight to an existing
        // command instead of the factory.
        const std::string kText = "<GUIPlaybackSoundCommand>\n<ClassVersion>1</ClassVersion>\n<SoundID>" +
                                  std::to_string(static_cast<int>(eID)) +
                                  "</SoundID>\n<ClassVersion>1</ClassVersion>\n<AdditionalCmdCount>0"
                                  "</AdditionalCmdCount>\n</GUIPlaybackSoundCommand>\n";
        // The incomplete form ends before "<AdditionalCmdCount>", so reading stops partway through
        // the command.
        return bComplete ? kText : kText.substr(0, kText.find("<AdditionalCmdCount>"));
    }
    /// Reads the text into the command, as the factory lets it read itself.
    static void ReadInto(CGUIPlaybackSoundCmd& rkCmd, const std::string& kText)
    {
        // The opening tag is removed first, as the factory would do, so ReadFromStream starts at
        // the command's members.
        TestSupport::ReadXML(kText, [&rkCmd] {
            CGUIStreamReader::GetInstance().DeleteCommentTag("GUIPlaybackSoundCommand");
            rkCmd.ReadFromStream();
            return true;
        });
    }

    CCommandEnv m_kEnv;
    const SoundResource_t m_eFirst;
    const SoundResource_t m_eSecond;
};

/// Records what it is asked to play.
class CPlayingSndWrap : public TestSupport::CResourceSndWrap
{
public:
    CPlayingSndWrap() : TestSupport::CResourceSndWrap(4) {}
    bool PlaySnd(const SoundResource_t& eID, unsigned int uiFlags) override
    {
        // Each play request is recorded as its sound ID and flags, and it always succeeds.
        m_kCalls.push_back(TestSupport::Call("PlaySnd", static_cast<int>(eID), uiFlags));
        return true;
    }
};

TEST_F(PlaybackSoundTest, ReadTwiceItHoldsOneRequestOfTheSecondSound)
{
    {
        CGUIPlaybackSoundCmd kCmd;
        // Reading the first sound takes one request on it.
        ReadInto(kCmd, Xml(m_eFirst));
        EXPECT_EQ("first:1 second:0", Counts());
        // Reading again gives back the first sound's request before the second sound's request is
        // held.
        ReadInto(kCmd, Xml(m_eSecond));
        EXPECT_EQ("first:0 second:1", Counts());
        EXPECT_EQ(m_eSecond, kCmd.GetSoundID());
        // A stream that fails halfway changes nothing.
        EXPECT_THROW(ReadInto(kCmd, Xml(m_eFirst, false)), CGUIException);
        EXPECT_EQ("first:0 second:1", Counts());
        EXPECT_EQ(m_eSecond, kCmd.GetSoundID());
    }
    // Destroying the command gives back its one request.
    EXPECT_EQ("first:0 second:0", Counts()) << "handed back with the command";
}

TEST_F(PlaybackSoundTest, ItPlaysWithoutWaitingAndWithoutASoundWrapperOnlyWarns)
{
    // A CommandClassID of -3 is added after the opening tag, which lets the factory build the
    // command. Reading it takes a request on the second sound.
    CGUICommandPtr pkCmd = CommandTest::ReadXML(Xml(m_eSecond).insert(
        std::string("<GUIPlaybackSoundCommand>\n").size(), "<CommandClassID>-3</CommandClassID>\n"));
    ASSERT_NE(nullptr, As<CGUIPlaybackSoundCmd>(pkCmd));
    EXPECT_EQ("first:0 second:1", Counts());
    // The installed wrapper is saved so it can be put back after the test runs without any
    // wrapper.
    CSndWrap& rkInstalled = CGUIComponentManager::GetInstance().GetSndWrap();
    {
        // Another wrapper with the same table: the one that is installed plays.
        CPlayingSndWrap kPlaying;
        m_kEnv.Run(pkCmd);
        // The recorded call is the second sound with flags 2.
        EXPECT_EQ(std::vector<std::string>({"PlaySnd " + std::to_string(static_cast<int>(m_eSecond)) + " 2"}),
                  kPlaying.m_kCalls);
    }
    // With no wrapper, the run only warns, and the loop still goes on.
    CGUIComponentManager::GetInstance().SetSndWrap(nullptr);
    CTraceCapture kTrace;
    EXPECT_TRUE(m_kEnv.Run(pkCmd));
    EXPECT_TRUE(kTrace.Contains("WARNING: CGUIPlaybackSoundCmd::Do: No sound wrapper installed; sound " +
                                std::to_string(static_cast<int>(m_eSecond)) + " is not played.\n"));
    // Read without a wrapper, a command takes no request and gives none back.
    {
        CGUIPlaybackSoundCmd kCmd;
        // Reading and then destroying a command without a wrapper leaves the counts unchanged.
        ReadInto(kCmd, Xml(m_eFirst));
    }
    CGUIComponentManager::GetInstance().SetSndWrap(&rkInstalled);
    EXPECT_EQ("first:0 second:1", Counts());
    // Releasing the last holder of the command gives back the second sound's request.
    pkCmd = CGUICommandPtr();
    EXPECT_EQ("first:0 second:0", Counts());
}

} // namespace
