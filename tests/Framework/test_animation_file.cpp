// The animations file: animations created by class ID through the factory
// manager and chains read after them, in the XML and the binary form; file
// names with prefixes and predicted extensions; duplicate IDs; version-1
// animation blocks; and broken files, which must leave no file open, no
// reader bound and what was read before registered.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "BinaryStreamBuilder.h"
#include "GUIAnimationChain.h"
#include "GUIAnimationHandler.h"
#include "GUIComponentManager.h"
#include "GUIFactory.h"
#include "GUIFactoryManager.h"
#include "GUIResourceFileHandler.h"
#include "GUIStreamReaderBinary.h"
#include "GUIStreamReaderXML.h"
#include "GUIStreamWriterXML.h"
#include "ResourceTestWrappers.h"
#include "TraceCapture.h"
#include "ZovStringText.h"
#include "Zov_MemoryFile.h"
#include "test_animation_support.h"

namespace
{

using TestSupport::CAnimationTestEnv;
using TestSupport::CBinaryBytes;
using TestSupport::CProbeAnimation;
using TestSupport::CTraceCapture;
using TestSupport::FromUTF8;

/// The application's animation class 1: a probe constructed with 777 ms.
const int ciProbeClass = 1;
// The constructor's duration is 777 ms, so a probe read from a block with no duration element
// still shows 777.
const unsigned int cuiConstructedDuration = 777;

/// Writes itself as an element of class 1 around the base block.
class CFileProbe : public CProbeAnimation
{
public:
    CFileProbe() : CProbeAnimation("file", cuiConstructedDuration) {}
    // The opening and closing comment tags come from GetXMLTag, the closing one with a leading
    // slash; the class ID is written before the base class's block, in the same layout that
    // XmlAnimation produces.
    void WriteToStream(bool bWriteClassID) override
    {
        CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
        rkWriter.WriteCommentTag(GetXMLTag());
        rkWriter.WriteInt(ciProbeClass, XMLTAG_ANIMATIONCLASSID);
        CGUIAnimation::WriteToStream(bWriteClassID);
        rkWriter.WriteCommentTag(Zov_String("/") + GetXMLTag());
    }
};

// The handler asks the factories for an animation by class ID; this one builds a CFileProbe for
// class 1 and returns null for any other class, which makes the "unknown class" case below fail.
class CProbeFactory : public CGUIFactory
{
public:
    CGUIAnimation* CreateAnimation(const AnimationType_t& eID) override
    {
        return eID == ciProbeClass ? new CFileProbe() : nullptr;
    }
};

/// One animation element as the XML writer lays it out.
std::string XmlAnimation(int iClass, int iVersion, int iID, int iStep, int iDuration, int iObject = 0,
                         const char* pcDelete = "false")
{
    // For example, XmlAnimation(1, 1, 9, 25, 0, 42) gives a version-1 block with no Duration
    // element, so the probe keeps its constructed 777 ms.
    std::string kText = "<GUIAnimation>\n<AnimationClassID>" + std::to_string(iClass) +
                        "</AnimationClassID>\n<ClassVersion>" + std::to_string(iVersion) +
                        "</ClassVersion>\n<GUIAnimation>\n<AnimationID>" + std::to_string(iID) +
                        "</AnimationID>\n<StepTime>" + std::to_string(iStep) + "</StepTime>\n";
    if (iVersion >= 2)
    {
        kText += "<Duration>" + std::to_string(iDuration) + "</Duration>\n";
    }
    return kText + "<AnimatedObject>" + std::to_string(iObject) + "</AnimatedObject>\n<DeleteAfterFinish>" +
           pcDelete + "</DeleteAfterFinish>\n</GUIAnimation>\n</GUIAnimation>\n";
}

// The cyclic flag is passed only for version 2 and later; for version 1 ChainBlock is given null,
// and the block carries no cyclic element.
std::string XmlChain(int iVersion, int iType, int iID, bool bCyclic, const std::vector<std::pair<int, int>>& kEntries)
{
    return TestSupport::ChainBlock(iVersion, iType, iID, iVersion >= 2 ? (bCyclic ? "true" : "false") : nullptr,
                                   kEntries);
}

std::string XmlFile(const std::vector<std::string>& kAnimations, const std::vector<std::string>& kChains,
                    int iVersion = 1)
{
    // The counts are written from the vector sizes, so they always match the elements that follow;
    // the broken-file cases build mismatched counts by hand.
    std::string kText = "<Animations>\n<FileVersion>" + std::to_string(iVersion) + "</FileVersion>\n<AnimationCount>" +
                        std::to_string(kAnimations.size()) + "</AnimationCount>\n";
    for (const std::string& rkAnimation : kAnimations) kText += rkAnimation;
    kText += "<AnimationChainCount>" + std::to_string(kChains.size()) + "</AnimationChainCount>\n";
    for (const std::string& rkChain : kChains) kText += rkChain;
    return kText + "</Animations>\n";
}

std::vector<unsigned char> Bytes(const std::string& kText)
{
    return std::vector<unsigned char>(kText.begin(), kText.end());
}

/// A memory file system, a resource file handler, the probe factory and a
/// fresh animation handler on a virtual clock.
class AnimationFileTest : public ::testing::Test
{
protected:
    AnimationFileTest()
    {
        // The probe factory is registered with the factory manager so the handler can create
        // class-1 animations while reading.
        CGUIComponentManager::GetInstance().GetFactoryManager().AddUserFactory(&m_kFactory, false);
    }
    ~AnimationFileTest() override
    {
        // The handler's animations and chains are dropped before the factory manager is deleted,
        // so the next test starts with neither.
        m_kEnv.Handler().DeInit();
        CGUIComponentManager::GetInstance().DeleteFactoryManager();
    }
    // The memory file system's files, keyed by the name the handler will open.
    std::map<std::string, std::vector<unsigned char>>& Files() { return m_kScope.Files().m_kFiles; }
    // The number of files still open in the resource file handler; every read, good or broken,
    // must leave it at 0.
    unsigned int OpenFiles() { return CGUIComponentManager::GetInstance().GetResourceFileHandler().GetOpenFileCount(); }
    CGUIAnimationHandler& Handler() { return m_kEnv.Handler(); }
    // The dynamic_cast gives null both for an unknown ID and for an animation that is not a probe.
    CProbeAnimation* Probe(unsigned int uiID) { return dynamic_cast<CProbeAnimation*>(Handler().GetAnimation(uiID)); }
    bool Read(const char* pcName) { return Handler().ReadAnimationsFromFile(FromUTF8(pcName)); }

    // Members are built in declaration order, so the trace capture exists before the scope and the
    // environment and hears their output.
    CTraceCapture m_kTrace;
    TestSupport::CResourceTestScope<> m_kScope;
    CAnimationTestEnv m_kEnv;
    CProbeFactory m_kFactory;
};

// The prefix of the handler's trace lines for a file read.
const std::string ckRead = "CGUIAnimationHandler::ReadAnimationsFromFile: ";

} // namespace

TEST_F(AnimationFileTest, AnimationsAndChainsAreReadWithTheirIds)
{
    // The checks after each read expect this reader to have no streaming file left bound.
    CGUIStreamReaderXML kReader;
    // The file holds animation 5 (version 2, 10 ms step, 300 ms, deleted after finish) and
    // animation 9 (version 1, 25 ms step, object 42), then parallel chain 3 (type 0, cyclic, 9 at
    // 100 and 5 at 0) and chained chain 8 (type 1, version 1, 5 at 0); file version 7 is still
    // accepted.
    Files()["anims.xml"] = Bytes(XmlFile({XmlAnimation(ciProbeClass, 2, 5, 10, 300, 0, "true"),
                                          XmlAnimation(ciProbeClass, 1, 9, 25, 0, 42)},
                                         {XmlChain(2, 0, 3, true, {{9, 100}, {5, 0}}),
                                          XmlChain(1, 1, 8, false, {{5, 0}})},
                                         7));
    ASSERT_TRUE(Read("anims.xml"));
    EXPECT_TRUE(m_kTrace.Contains("DEBUG: " + ckRead + "Opening file 'anims.xml'.\n"));
    EXPECT_EQ(0u, OpenFiles());
    EXPECT_EQ(nullptr, kReader.GetStreamingFile());

    ASSERT_EQ(2u, Handler().GetAllAnimations().GetQuantity());
    CProbeAnimation* pkFive = Probe(5);
    CProbeAnimation* pkNine = Probe(9);
    ASSERT_NE(nullptr, pkFive);
    ASSERT_NE(nullptr, pkNine);
    EXPECT_EQ(300u, pkFive->GetDuration());
    EXPECT_EQ(10u, pkFive->GetStepTime());
    EXPECT_TRUE(pkFive->IsDeletedAfterFinish());
    // A version-1 block has no duration: it stays as constructed.
    EXPECT_EQ(cuiConstructedDuration, pkNine->GetDuration());
    EXPECT_EQ(25u, pkNine->GetStepTime());
    // Without a root object the animated object is looked up at the start.
    EXPECT_EQ(static_cast<ObjectHandle_t>(42), pkNine->GetAnimatedObjectID());
    EXPECT_EQ(nullptr, pkNine->GetAnimatedObject());

    ASSERT_EQ(2u, Handler().GetAnimationChains().GetQuantity());
    CGUIAnimationChain* pkParallel = Handler().GetAnimationChain(3);
    CGUIAnimationChain* pkChained = Handler().GetAnimationChain(8);
    ASSERT_NE(nullptr, pkParallel);
    ASSERT_NE(nullptr, pkChained);
    EXPECT_EQ(CGUIAnimationChain::PARALLEL_ANIMATION, pkParallel->GetChainType());
    EXPECT_TRUE(pkParallel->GetCyclicAnimation());
    // The parallel chain is sorted by offset: 5 at 0 comes before 9 at 100, although 9 is listed
    // first in the file.
    EXPECT_EQ(pkFive, pkParallel->GetAnimation(0));
    EXPECT_EQ(pkNine, pkParallel->GetAnimation(1));
    EXPECT_FALSE(pkChained->GetCyclicAnimation());

    // Started by ID through the handler.
    Handler().StartAnimationChain(8);
    EXPECT_TRUE(pkFive->IsAnimating());
    Handler().StopAnimationChain(8);
    EXPECT_FALSE(pkFive->IsAnimating());
    Handler().StartAnimationChain(99); // none: nothing
    // Starting every chain starts chain 8 again, and with it animation 5.
    Handler().StartAllAnimationChains();
    EXPECT_TRUE(pkFive->IsAnimating());
    Handler().StopAllAnimationChains();
    EXPECT_FALSE(pkParallel->IsAnimating());

    // Another file adds to what is registered; an empty one reads fine.
    Files()["empty.xml"] = Bytes(XmlFile({}, {}));
    // An empty file reads successfully and leaves the two registered animations in place.
    EXPECT_TRUE(Read("empty.xml"));
    EXPECT_EQ(2u, Handler().GetAllAnimations().GetQuantity());
}

TEST_F(AnimationFileTest, DuplicateIdsAreReportedAndBothStay)
{
    CGUIStreamReaderXML kReader;
    Files()["dup.xml"] = Bytes(XmlFile(
        {XmlAnimation(ciProbeClass, 2, 4, 10, 100), XmlAnimation(ciProbeClass, 2, 4, 10, 200)}, {}));
    ASSERT_TRUE(Read("dup.xml"));
    // The error line is traced, yet the handler's list still counts two and ID 4 resolves to the
    // first block's 100 ms.
    EXPECT_TRUE(m_kTrace.Contains("ERROR: CGUIAnimationHandler::AddAnimationInternal: The animation id 4 already "
                                  "exists. The animation will not be added.\n"));
    EXPECT_EQ(2u, Handler().GetAllAnimations().GetQuantity());
    EXPECT_EQ(100u, Handler().GetAnimation(4)->GetDuration());
}

TEST_F(AnimationFileTest, NameTakesPrefixAndPredictedExtension)
{
    struct Case_t
    {
        bool bPredict;
        bool bPrefix;
        const char* pcOpened;
    };
    // Each case names the only file that exists: the prefix prepends "animations_" and prediction
    // appends ".xml", so "ui" with both opens "animations_ui.xml".
    const Case_t akCases[] = {{false, false, "ui"},
                              {true, false, "ui.xml"},
                              {false, true, "animations_ui"},
                              {true, true, "animations_ui.xml"}};
    CGUIStreamReaderXML kReader;
    for (const Case_t& rkCase : akCases)
    {
        // Clearing the files first means that a read of any name other than the case's fails.
        Files().clear();
        Files()[rkCase.pcOpened] = Bytes(XmlFile({}, {}));
        m_kScope.Manager().SetPredictResourceFileExtension(rkCase.bPredict);
        m_kScope.Manager().SetAddResourceFilePrefix(rkCase.bPrefix);
        EXPECT_TRUE(Read("ui")) << rkCase.pcOpened;
        EXPECT_TRUE(m_kTrace.Contains(ckRead + "Opening file '" + rkCase.pcOpened + "'.\n")) << rkCase.pcOpened;
    }
    // The binary reader predicts its own suffix.
    CGUIStreamReaderBinary kBinary;
    Files().clear();
    // The prefix and prediction settings from the last case are still on, and with the binary
    // reader constructed the name becomes "animations_ui.bin"; no such file exists, so the read
    // fails.
    EXPECT_FALSE(Read("ui"));
    EXPECT_TRUE(m_kTrace.Contains("ERROR: " + ckRead + "Could not load file 'animations_ui.bin'.\n"));
    EXPECT_EQ(nullptr, kBinary.GetStreamingFile());
    EXPECT_EQ(0u, OpenFiles());
}

TEST_F(AnimationFileTest, BinaryFormReadsTheSameSequence)
{
    CGUIStreamReaderBinary kReader;
    CBinaryBytes kBytes(false, 2, 1);
    kBytes.U32(1);                                          // AnimationCount
    kBytes.U32(ciProbeClass).U32(2).U32(6).U32(20).U32(150); // class, version, ID, step, duration
    kBytes.U32(0).U32(1);                                   // object, delete after finish
    kBytes.U32(1);                                          // AnimationChainCount
    // The last two words are the single entry: animation 6 at offset 40.
    kBytes.U32(2).U32(1).U32(12).U32(1).U32(1).U32(6).U32(40); // chain v2, chained, ID 12, cyclic, 1 entry
    Files()["a.bin"] = kBytes.m_aubBytes;
    ASSERT_TRUE(Read("a.bin"));
    ASSERT_NE(nullptr, Probe(6));
    EXPECT_EQ(150u, Probe(6)->GetDuration());
    // The delete-after-finish word 1 is read as true.
    EXPECT_TRUE(Probe(6)->IsDeletedAfterFinish());
    ASSERT_NE(nullptr, Handler().GetAnimationChain(12));
    EXPECT_TRUE(Handler().GetAnimationChain(12)->GetCyclicAnimation());
    EXPECT_EQ(Probe(6), Handler().GetAnimationChain(12)->GetAnimation(0));
}

TEST_F(AnimationFileTest, BrokenFilesFailCleanlyAndKeepWhatWasRead)
{
    CGUIStreamReaderXML kReader;
    const std::string kGood = XmlAnimation(ciProbeClass, 2, 5, 10, 300);
    struct Case_t
    {
        const char* pcName;
        std::string kText;
        const char* pcLine;
        unsigned int uiAnimationsAfter;
    };
    // An empty text means no file is created; uiAnimationsAfter counts the animations read before
    // the failure that stay registered, for example the good animation 5 in front of an unknown
    // class 55 or a version-3 block.
    const std::vector<Case_t> kCases = {
        {"missing", "", "ERROR: CGUIAnimationHandler::ReadAnimationsFromFile: Could not load file 'missing'.\n", 0},
        {"unknown class", XmlFile({kGood, XmlAnimation(55, 2, 6, 10, 300)}, {}),
         "Caught a streaming exception.", 1},
        {"newer animation", XmlFile({kGood, XmlAnimation(ciProbeClass, 3, 6, 10, 300)}, {}),
         "Caught a streaming exception.", 1},
        {"newer chain", XmlFile({kGood}, {XmlChain(3, 0, 2, false, {{5, 0}})}),
         "Incompatible class version! Current version is 2, read version is 3.\n", 1},
        {"huge count", "<Animations>\n<FileVersion>1</FileVersion>\n<AnimationCount>2147483647</AnimationCount>\n",
         "Invalid animation count 2147483647.\n", 0},
        {"huge chain count", XmlFile({kGood}, {}).substr(0, XmlFile({kGood}, {}).find("<AnimationChainCount>")) +
                                 "<AnimationChainCount>99999</AnimationChainCount>\n",
         "Invalid animation chain count 99999.\n", 1},
        {"wrong tag", "<Animation>\n<FileVersion>1</FileVersion>\n", "Caught a streaming exception.", 0},
    };
    for (const Case_t& rkCase : kCases)
    {
        // The trace is cleared so Contains sees only this case's lines, and DeInit drops whatever
        // the previous case registered.
        m_kTrace.m_kLines.clear();
        Handler().DeInit();
        if (!rkCase.kText.empty()) Files()[rkCase.pcName] = Bytes(rkCase.kText);
        EXPECT_FALSE(Read(rkCase.pcName)) << rkCase.pcName;
        EXPECT_TRUE(m_kTrace.Contains(rkCase.pcLine)) << rkCase.pcName;
        EXPECT_EQ(0u, OpenFiles()) << rkCase.pcName;
        EXPECT_EQ(nullptr, kReader.GetStreamingFile()) << rkCase.pcName;
        EXPECT_EQ(rkCase.uiAnimationsAfter, Handler().GetAllAnimations().GetQuantity()) << rkCase.pcName;
        // A chain that failed while reading is gone again.
        EXPECT_TRUE(Handler().GetAnimationChains().IsEmpty()) << rkCase.pcName;
    }

    // Every truncation of a good file fails or succeeds without harm.
    const std::string kFull = XmlFile({kGood, XmlAnimation(ciProbeClass, 1, 6, 10, 0)},
                                      {XmlChain(2, 0, 3, true, {{5, 0}, {6, 50}}), XmlChain(1, 1, 4, false, {{6, 0}})});
    // Prefixes are cut every 7 characters, from length 0 up to but not including the full text;
    // the result is ignored, and only the closing of the file and the unbinding of the reader are
    // checked.
    for (size_t tLength = 0; tLength < kFull.size(); tLength += 7)
    {
        Handler().DeInit();
        Files()["cut.xml"] = Bytes(kFull.substr(0, tLength));
        Read("cut.xml");
        EXPECT_EQ(0u, OpenFiles()) << tLength;
        EXPECT_EQ(nullptr, kReader.GetStreamingFile()) << tLength;
    }
    Handler().DeInit();
    Files()["full.xml"] = Bytes(kFull);
    // The full text reads, proving the prefixes failed only because they were cut.
    EXPECT_TRUE(Read("full.xml"));
    EXPECT_EQ(2u, Handler().GetAnimationChains().GetQuantity());
}

TEST_F(AnimationFileTest, WrittenFileReadsBackTheSame)
{
    CGUIStreamReaderXML kReader;
    Files()["in.xml"] = Bytes(XmlFile({XmlAnimation(ciProbeClass, 2, 5, 10, 300, 7, "true"),
                                       XmlAnimation(ciProbeClass, 2, 9, 25, 120)},
                                      {XmlChain(2, 0, 3, true, {{9, 100}, {5, 0}}),
                                       XmlChain(2, 1, 8, false, {{5, 40}})}));
    ASSERT_TRUE(Read("in.xml"));

    // The 64 KiB buffer is later cut to the writer's end position, so the trailing zero bytes are
    // not part of the file that is read back.
    std::string kBuffer(1 << 16, '\0');
    {
        Zov_MemoryFile kFile(reinterpret_cast<unsigned char*>(&kBuffer[0]), static_cast<Zov_UInt>(kBuffer.size()),
                             FS_WRITEACCESS);
        CGUIStreamWriterXML kWriter;
        kWriter.SetStreamingFile(&kFile);
        Handler().WriteToStream();
        kBuffer.resize(kFile.GetPosition());
        // The writer is unbound before the memory file goes out of scope at the end of the block.
        kWriter.SetStreamingFile(nullptr);
    }
    // The handler is emptied so the second read registers the IDs again without duplicates.
    Handler().DeInit();
    Files()["out.xml"] = Bytes(kBuffer);
    ASSERT_TRUE(Read("out.xml")) << kBuffer;
    ASSERT_EQ(2u, Handler().GetAllAnimations().GetQuantity());
    ASSERT_NE(nullptr, Probe(5));
    EXPECT_EQ(300u, Probe(5)->GetDuration());
    EXPECT_EQ(10u, Probe(5)->GetStepTime());
    EXPECT_EQ(static_cast<ObjectHandle_t>(7), Probe(5)->GetAnimatedObjectID());
    EXPECT_TRUE(Probe(5)->IsDeletedAfterFinish());
    ASSERT_NE(nullptr, Probe(9));
    EXPECT_EQ(120u, Probe(9)->GetDuration());
    const CGUIAnimationChain* pkParallel = Handler().GetAnimationChain(3);
    const CGUIAnimationChain* pkChained = Handler().GetAnimationChain(8);
    ASSERT_NE(nullptr, pkParallel);
    ASSERT_NE(nullptr, pkChained);
    EXPECT_EQ(CGUIAnimationChain::PARALLEL_ANIMATION, pkParallel->GetChainType());
    EXPECT_TRUE(pkParallel->GetCyclicAnimation());
    EXPECT_EQ(Probe(5), pkParallel->GetAnimation(0));
    EXPECT_EQ(Probe(9), pkParallel->GetAnimation(1));
    EXPECT_EQ(CGUIAnimationChain::CHAINED_ANIMATION, pkChained->GetChainType());
    // The offset of 40 for chain 8's only entry survives the write and the read.
    EXPECT_EQ(40u, pkChained->GetAnimations()->GetBegin()->m_uiOffset);
}
