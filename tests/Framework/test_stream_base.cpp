// Stream reader and writer bases: the two stacks of active readers and
// writers, the class header and footer of streamed objects, optional
// sub-objects, UUIDs and the ID operations.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIObserver.h"
#include "GUIStreamReaderXML.h"
#include "GUIStreamWriterXML.h"
#include "GUIStreamableObject.h"
#include "GUIStreamingException.h"
#include "GUITrace.h"
#include "Zov_MemoryFile.h"
#include "Zov_Platform.h"

#include "TraceCapture.h"

namespace
{

using TestSupport::CTraceCapture;
using TestSupport::ToStd;

/// A memory file holding a text to read.
class CTextFile
{
public:
    // m_kText is declared before m_kFile, so it is built first and the memory file points into
    // this object's own copy; an empty text gives a null buffer of size 0.
    explicit CTextFile(const std::string& kText)
        : m_kText(kText),
          m_kFile(m_kText.empty() ? nullptr : &m_kText[0], static_cast<Zov_UInt>(m_kText.size()), FS_READACCESS)
    {
    }
    Zov_File* File() { return &m_kFile; }

private:
    std::string m_kText;
    Zov_MemoryFile m_kFile;
};

/// A memory file collecting what a writer writes.
class COutFile
{
public:
    // The file writes into a 4096-byte buffer, and Text returns only the part up to the file's
    // current position, that is, what has been written.
    COutFile() : m_kBuffer(4096, '\0'), m_kFile(&m_kBuffer[0], static_cast<Zov_UInt>(m_kBuffer.size()), FS_WRITEACCESS) {}
    Zov_File* File() { return &m_kFile; }
    std::string Text() { return m_kBuffer.substr(0, m_kFile.GetPosition()); }

private:
    std::string m_kBuffer;
    Zov_MemoryFile m_kFile;
};

/// A streamable class level as the framework's classes write and read it.
class CSampleObject : public CGUIStreamableObject
{
public:
    // GUISample is the block tag written with a class ID, and it is also the name that the version
    // errors below begin with.
    CSampleObject() { SetXMLTag("GUISample"); }
    void WriteToStream(bool bWriteClassID) override
    {
        // The version 2 is always written; the GUISample tag and class ID -7 are written only when
        // bWriteClassID is true, and the footer closes the tag in the same case.
        WriteStreamingHeader(bWriteClassID, "ControlClassID", -7, 2);
        CGUIStreamWriter::GetInstance().WriteInt(m_iValue, "Value");
        WriteStreamingFooter(bWriteClassID);
    }
    int m_iValue = 42;
};

// Pops a copy of the manager's reader stack into the front of a vector, which gives bottom-to-top
// order to compare with the order of creation; the real stack is left as it was.
bool StackHolds(const std::vector<CGUIStreamReader*>& kExpected)
{
    CGUIStreamReader::ReaderStack_t kCopy = *CGUIComponentManager::GetInstance().GetStreamReaderStack();
    std::vector<CGUIStreamReader*> kActual;
    while (!kCopy.IsEmpty())
    {
        kActual.insert(kActual.begin(), kCopy.Pop());
    }
    return kActual == kExpected;
}

} // namespace

TEST(StreamStacks, ReadersAreActiveInTurnAndAnEmptyStackIsLoggedAndThrown)
{
    CTraceCapture kCapture;
    // Each new reader becomes the active one, and deleting the top one makes the one below active
    // again; deleting in this order traces nothing.
    CGUIStreamReaderXML* pkFirst = new CGUIStreamReaderXML();
    EXPECT_EQ(&CGUIStreamReader::GetInstance(), pkFirst);
    CGUIStreamReaderXML* pkSecond = new CGUIStreamReaderXML();
    EXPECT_EQ(&CGUIStreamReader::GetInstance(), pkSecond);
    delete pkSecond;
    EXPECT_EQ(&CGUIStreamReader::GetInstance(), pkFirst);
    delete pkFirst;
    EXPECT_TRUE(kCapture.m_kLines.empty());

    // With the stack empty, GetInstance traces one error line and throws instead of returning.
    EXPECT_THROW(CGUIStreamReader::GetInstance(), CGUIException);
    ASSERT_EQ(kCapture.m_kLines.size(), 1u);
    EXPECT_NE(kCapture.m_kLines[0].find("): ERROR: CGUIStreamReader::GetInstance: No reader initialized. At least one "
                                        "reader needs to be initialized before requesting the active stream "
                                        "reader.\n"),
              std::string::npos);
}

TEST(StreamStacks, WritersAreActiveInTurnAndAnEmptyStackIsLoggedAndThrown)
{
    CTraceCapture kCapture;
    CGUIStreamWriterXML* pkFirst = new CGUIStreamWriterXML();
    CGUIStreamWriterXML* pkSecond = new CGUIStreamWriterXML();
    EXPECT_EQ(&CGUIStreamWriter::GetInstance(), pkSecond);
    delete pkSecond;
    EXPECT_EQ(&CGUIStreamWriter::GetInstance(), pkFirst);
    delete pkFirst;

    EXPECT_THROW(CGUIStreamWriter::GetInstance(), CGUIException);
    ASSERT_EQ(kCapture.m_kLines.size(), 1u);
    EXPECT_NE(kCapture.m_kLines[0].find("): ERROR: CGUIStreamWriter::GetInstance: No writer initialized. At least one "
                                        "writer needs to be initialized before requesting the active stream "
                                        "writer.\n"),
              std::string::npos);
}

TEST(StreamStacks, DestroyingOutOfOrderRepairsTheStackKeepingTheOthersInOrder)
{
    CTraceCapture kCapture;
    // More readers than one growth step, so the stack has grown once.
    std::vector<CGUIStreamReader*> kReaders;
    for (int i = 0; i < 7; ++i)
    {
        kReaders.push_back(new CGUIStreamReaderXML());
    }
    ASSERT_TRUE(StackHolds(kReaders));

    // Deleting the bottom reader, and then the fourth of those left (the fifth created), traces
    // one error each. The remaining five keep their order, and the last created stays active.
    delete kReaders[0];
    kReaders.erase(kReaders.begin());
    delete kReaders[3];
    kReaders.erase(kReaders.begin() + 3);
    EXPECT_TRUE(StackHolds(kReaders));
    EXPECT_EQ(&CGUIStreamReader::GetInstance(), kReaders.back());

    ASSERT_EQ(kCapture.m_kLines.size(), 2u);
    EXPECT_NE(kCapture.m_kLines[0].find("): ERROR: CGUIStreamReader::~CGUIStreamReader: Destroyed stream reader that "
                                        "is not on top of the stack. Will try to find and clean it up inside the "
                                        "stack, nevertheless this is a bug and should be fixed.\n"),
              std::string::npos);

    // Deleting from the top traces nothing more and empties the stack.
    while (!kReaders.empty())
    {
        delete kReaders.back();
        kReaders.pop_back();
    }
    EXPECT_EQ(kCapture.m_kLines.size(), 2u);
    EXPECT_TRUE(CGUIComponentManager::GetInstance().GetStreamReaderStack()->IsEmpty());
}

TEST(StreamStacks, WriterDestroyedOutOfOrderOrOffTheStackLeavesTheOthers)
{
    CTraceCapture kCapture;
    CGUIStreamWriterXML* pkLow = new CGUIStreamWriterXML();
    CGUIStreamWriterXML* pkMiddle = new CGUIStreamWriterXML();
    CGUIStreamWriterXML* pkTop = new CGUIStreamWriterXML();
    // The bottom writer is deleted while two are above it: this traces one error line, and the top
    // writer stays active.
    delete pkLow;
    EXPECT_EQ(&CGUIStreamWriter::GetInstance(), pkTop);
    ASSERT_EQ(kCapture.m_kLines.size(), 1u);
    EXPECT_NE(kCapture.m_kLines[0].find("): ERROR: CGUIStreamWriter::~CGUIStreamWriter: Destroyed stream writer that "
                                        "is not on top of the stack."),
              std::string::npos);

    // A writer that is no longer on the stack at all: the line, and every
    // entry goes back where it was.
    CGUIStreamWriter::WriterStack_t* pkStack = CGUIComponentManager::GetInstance().GetStreamWriterStack();
    // Popped by hand, pkTop is nowhere on the stack when it is deleted; that traces the second
    // line and leaves pkMiddle as the single entry.
    ASSERT_EQ(pkStack->Pop(), pkTop);
    delete pkTop;
    EXPECT_EQ(kCapture.m_kLines.size(), 2u);
    ASSERT_EQ(pkStack->GetQuantity(), 1u);
    EXPECT_EQ(&CGUIStreamWriter::GetInstance(), pkMiddle);
    delete pkMiddle;
    EXPECT_TRUE(pkStack->IsEmpty());
}

TEST(StreamClassHeader, VersionsFromTheMinimumToTheCurrentAreAcceptedOthersRefused)
{
    struct Case
    {
        const char* m_pcVersion;
        unsigned int m_uiMinVersion;
        bool m_bAccepted;
        const char* m_pcLine;
    };
    // Each case gives the read version, the minimum, whether it is accepted, and the expected
    // line. -1 is read as the unsigned 4294967295, which is above the current 3, and versions
    // below the minimum get the longer message naming it.
    const Case akCases[] = {
        {"0", 0, true, nullptr},
        {"1", 0, true, nullptr},
        {"3", 0, true, nullptr},
        {"2", 2, true, nullptr},
        {"3", 2, true, nullptr},
        {"1", 2, false,
         "): ERROR: GUISample::ReadFromStream: Incompatible class version!\nVersions before 2 are not supported "
         "anymore. Current version is 3, read version is 1.\nTo solve this problem, please run the Parvo converter.\n"},
        {"4", 2, false,
         "): ERROR: GUISample::ReadFromStream: Incompatible class version! Current version is 3, read version is 4.\n"},
        {"-1", 0, false,
         "): ERROR: GUISample::ReadFromStream: Incompatible class version! Current version is 3, read version is "
         "4294967295.\n"},
    };
    CSampleObject kObject;
    for (const Case& rkCase : akCases)
    {
        SCOPED_TRACE(std::string(rkCase.m_pcVersion) + " min " + std::to_string(rkCase.m_uiMinVersion));
        CTraceCapture kCapture;
        CTextFile kFile(std::string("\n\n<ClassVersion>") + rkCase.m_pcVersion + "</ClassVersion>\n<Value>5</Value>\n");
        CGUIStreamReaderXML kReader;
        kReader.SetStreamingFile(kFile.File());
        if (rkCase.m_bAccepted)
        {
            // An accepted header returns the version read and leaves the reader at the next
            // element, Value 5.
            EXPECT_EQ(kObject.ReadStreamingHeader(3, rkCase.m_uiMinVersion),
                      static_cast<unsigned int>(std::atoi(rkCase.m_pcVersion)));
            EXPECT_TRUE(kCapture.m_kLines.empty());
            EXPECT_EQ(kReader.ReadInt("Value"), 5) << "the header consumes exactly its version";
            continue;
        }
        try
        {
            // A refusal throws a CGUIStreamingException with no file path or tags and traces one
            // line.
            kObject.ReadStreamingHeader(3, rkCase.m_uiMinVersion);
            ADD_FAILURE() << "no exception";
        }
        catch (const CGUIStreamingException& rkException)
        {
            EXPECT_EQ(rkException.GetLineNo(), 3u);
            EXPECT_TRUE(rkException.GetStreamingFilePath().IsEmpty());
            EXPECT_TRUE(rkException.GetExpectedTag().IsEmpty());
            EXPECT_TRUE(rkException.GetActualTag().IsEmpty());
        }
        ASSERT_EQ(kCapture.m_kLines.size(), 1u);
        EXPECT_NE(kCapture.m_kLines[0].find(rkCase.m_pcLine), std::string::npos) << kCapture.m_kLines[0];
    }
}

TEST(StreamClassHeader, OnlyTheOutermostLevelWritesTheBlockTagAndClassID)
{
    COutFile kOut;
    CGUIStreamWriterXML kWriter;
    kWriter.SetStreamingFile(kOut.File());
    CSampleObject kObject;

    // With the class ID, the block tag, the class ID, the version and the fields are written;
    // without it, only the version and the fields.
    kObject.WriteToStream(true);
    EXPECT_EQ(kOut.Text(), "<GUISample>\n<ControlClassID>-7</ControlClassID>\n<ClassVersion>2</ClassVersion>\n"
                           "<Value>42</Value>\n</GUISample>\n");

    COutFile kOut2;
    kWriter.SetStreamingFile(kOut2.File());
    kObject.WriteToStream(false);
    EXPECT_EQ(kOut2.Text(), "<ClassVersion>2</ClassVersion>\n<Value>42</Value>\n");
}

TEST(StreamClassHeader, OptionalSubObjectsWriteClassIDZeroWhenAbsent)
{
    COutFile kOut;
    CGUIStreamWriterXML kWriter;
    kWriter.SetStreamingFile(kOut.File());
    CSampleObject kObject;

    // A null object writes the given tag with class ID 0. A present object writes its own block
    // through WriteToStream(true), under GUISample rather than the given tag.
    kWriter.WriteOptionalObjectToFile(nullptr, "GUICommand", "CommandClassID");
    kWriter.WriteOptionalObjectToFile(&kObject, "GUICommand", "CommandClassID");
    EXPECT_EQ(kOut.Text(), "<GUICommand>\n<CommandClassID>0</CommandClassID>\n</GUICommand>\n"
                           "<GUISample>\n<ControlClassID>-7</ControlClassID>\n<ClassVersion>2</ClassVersion>\n"
                           "<Value>42</Value>\n</GUISample>\n");
}

TEST(StreamBase, UUIDsAreNeitherWrittenNorReadAndIDsTravelAsInt)
{
    COutFile kOut;
    {
        CGUIStreamWriterXML kWriter;
        kWriter.SetStreamingFile(kOut.File());
        // Setting the file on the XML writer marks the file big-endian.
        EXPECT_EQ(kOut.File()->GetStatus() & FS_BIGENDIAN, static_cast<Zov_UInt>(FS_BIGENDIAN));
        UUID_t kUUID = CGUIStreamableObject::GenerateUUID();
        // WriteUUID writes nothing, so the text holds only the four IDs, each as a plain integer.
        kWriter.WriteUUID(kUUID, "UUID");
        kWriter.WriteObjectID(static_cast<ObjectHandle_t>(12), "ObjectID");
        kWriter.WriteUUID(kUUID, "UUID");
        kWriter.WriteImageID(static_cast<ImageResource_t>(-48), "ImageID");
        kWriter.WritePropertyID(static_cast<GlobalProperty_t>(-13), "Property");
        kWriter.WriteAnimationChainID(static_cast<AnimationHandle_t>(3), "Chain");
    }
    const std::string kText = kOut.Text();
    EXPECT_EQ(kText, "<ObjectID>12</ObjectID>\n<ImageID>-48</ImageID>\n<Property>-13</Property>\n<Chain>3</Chain>\n");

    CTextFile kIn(kText);
    CGUIStreamReaderXML kReader;
    kReader.SetStreamingFile(kIn.File());
    const UUID_t kZero = {};
    // ReadUUID consumes no element either, so the next element read is ObjectID.
    UUID_t kRead = kReader.ReadUUID("UUID");
    EXPECT_EQ(std::memcmp(&kRead, &kZero, sizeof(UUID_t)), 0);
    EXPECT_EQ(kReader.ReadObjectID("ObjectID"), static_cast<ObjectHandle_t>(12));
    kRead = kReader.ReadUUID("UUID");
    EXPECT_EQ(std::memcmp(&kRead, &kZero, sizeof(UUID_t)), 0);
    EXPECT_EQ(kReader.ReadImageID("ImageID"), static_cast<ImageResource_t>(-48));
    EXPECT_EQ(kReader.ReadPropertyID("Property"), static_cast<GlobalProperty_t>(-13));
    EXPECT_EQ(kReader.ReadAnimationChainID("Chain"), static_cast<AnimationHandle_t>(3));
}

TEST(StreamBase, GeneratedUUIDTakesTicksAndThePseudoRandomSequence)
{
    static_assert(sizeof(UUID_t) == 16, "UUID_t is 16 bytes");
    // The first nine values for seed 1234 are recorded and the seed is set again, so GenerateUUID
    // draws the same nine values in the same order.
    std::srand(1234);
    int aiRandom[9];
    for (int& riRandom : aiRandom)
    {
        riRandom = std::rand();
    }
    std::srand(1234);
    const Zov_Time64 tBefore = Zov_GetTicks64();
    const UUID_t kUUID = CGUIStreamableObject::GenerateUUID();
    const Zov_Time64 tAfter = Zov_GetTicks64();

    // The low tick word is compared only when it did not wrap between the two readings.
    if (tBefore.m_uiLow <= tAfter.m_uiLow)
    {
        EXPECT_GE(kUUID.a, tBefore.m_uiLow);
        EXPECT_LE(kUUID.a, tAfter.m_uiLow);
    }
    // b[0] and b[1] mix a random value with the high tick word, so they are checked only when that
    // word did not change; for example, a random value of 70000 gives 70000 % 65536 = 4464 before
    // the XOR.
    if (tBefore.m_uiHigh == tAfter.m_uiHigh)
    {
        EXPECT_EQ(kUUID.b[0], static_cast<unsigned short>((aiRandom[0] % 65536) ^ (tBefore.m_uiHigh >> 16)));
        EXPECT_EQ(kUUID.b[1], static_cast<unsigned short>((aiRandom[1] % 65536) ^ (tBefore.m_uiHigh & 0xFFFF)));
    }
    // b[2] and the six bytes of c take the third to ninth random values, reduced to 16 and 8 bits.
    EXPECT_EQ(kUUID.b[2], static_cast<unsigned short>(aiRandom[2] % 65536));
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ(kUUID.c[i], static_cast<unsigned char>(aiRandom[3 + i] % 256));
    }
}

TEST(StreamBase, KindsAndSuffixesOfTheXMLReaderAndWriter)
{
    CGUIStreamReaderXML kReader;
    // The XML reader has no endianness or alignment.
    EXPECT_EQ(kReader.GetFileType(), FILE_TYPE_XML);
    EXPECT_EQ(kReader.GetFileEndianess(), FILE_ENDIANESS_INVALID);
    EXPECT_EQ(kReader.GetFileAlignment(), FILE_ALIGNMENT_INVALID);
    EXPECT_EQ(ToStd(kReader.GetFileSuffix()), ".xml");
    // A clone is pushed as the active reader, and deleting it puts kReader back on top.
    CGUIStreamReader* pkClone = kReader.Clone();
    EXPECT_EQ(&CGUIStreamReader::GetInstance(), pkClone);
    EXPECT_EQ(pkClone->GetFileType(), FILE_TYPE_XML);
    delete pkClone;

    CGUIStreamWriterXML kWriter;
    EXPECT_EQ(ToStd(kWriter.GetFileSuffix()), ".xml");
    // The XML writer refuses any concrete endianness or alignment and accepts only the invalid
    // ones, so its endianness stays invalid.
    EXPECT_FALSE(kWriter.SetFileEndianess(FILE_ENDIANESS_BIG));
    EXPECT_FALSE(kWriter.SetFileAlignment(FILE_ALIGNMENT_32BIT));
    EXPECT_TRUE(kWriter.SetFileEndianess(FILE_ENDIANESS_INVALID));
    EXPECT_TRUE(kWriter.SetFileAlignment(FILE_ALIGNMENT_INVALID));
    EXPECT_EQ(kWriter.GetFileEndianess(), FILE_ENDIANESS_INVALID);
}
