// The JSON stream writer: its layout, what it leaves out, and that what it
// writes is JSON that jq reads back (escapes, repeated names, a whole tree).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string>
#include <unistd.h>

#include "GUICompositeObject.h"
#include "GUIStreamWriterJSON.h"
#include "Zov_MemoryFile.h"

#include "GUITestWrappers.h"
#include "ZovStringText.h"

namespace
{

/// Runs the writes against a JSON writer bound to a memory file; the text.
template <class Writes>
std::string JsonOf(Writes kWrites)
{
    // The writer's text lands in this zeroed 65536-byte buffer through the memory file; after the
    // writes, GetPosition gives the number of bytes written, so the returned string holds the
    // writer's output and none of the unused zeros.
    std::string kBuffer(1 << 16, '\0');
    Zov_MemoryFile kFile(&kBuffer[0], static_cast<Zov_UInt>(kBuffer.size()), FS_WRITEACCESS);
    CGUIStreamWriterJSON kWriter;
    // The writer needs its file before any write; the lambda then gets the bound writer, so each
    // test states only its sequence of writes.
    kWriter.SetStreamingFile(&kFile);
    kWrites(kWriter);
    return kBuffer.substr(0, kFile.GetPosition());
}

bool HaveJq()
{
    // command -v exits with 0 only when the shell finds jq; its output is discarded, and the two
    // jq tests skip instead of failing when this is false.
    return std::system("command -v jq > /dev/null 2>&1") == 0;
}

/// jq's compact output of the filter over the text; "<invalid>" when jq
/// refuses the text.
std::string Jq(const std::string& kJson, const std::string& kFilter)
{
    // The process id in the name keeps test processes run side by side from writing and removing
    // each other's temporary file.
    const std::string kPath = testing::TempDir() + "json_writer_" + std::to_string(getpid()) + ".json";
    {
        // The inner block closes the stream, so the whole text is on disk before jq opens the
        // file.
        std::ofstream kOut(kPath, std::ios::binary);
        kOut << kJson;
    }
    // Filter and path go inside single quotes for the shell, which works because no filter used
    // here contains one; jq's error output goes to /dev/null, so a refusal shows only in the exit
    // status.
    const std::string kCommand = "jq -c '" + kFilter + "' '" + kPath + "' 2>/dev/null";
    FILE* pkPipe = popen(kCommand.c_str(), "r");
    std::string kResult;
    char acBuffer[4096];
    size_t tRead = 0;
    // A failed popen skips the loop and leaves the status at -1, which returns "<invalid>" just
    // like a refusal by jq.
    while (pkPipe != nullptr && (tRead = fread(acBuffer, 1, sizeof(acBuffer), pkPipe)) > 0)
    {
        kResult.append(acBuffer, tRead);
    }
    // pclose yields jq's exit status, nonzero when jq cannot parse the text or the filter.
    const int iStatus = pkPipe != nullptr ? pclose(pkPipe) : -1;
    std::remove(kPath.c_str());
    if (iStatus != 0)
    {
        return "<invalid>";
    }
    // jq -c ends its output with a line break; dropping it lets a single result compare to a plain
    // string such as "[1,7,3]".
    if (!kResult.empty() && kResult.back() == '\n') kResult.pop_back();
    return kResult;
}

TEST(JsonWriterTest, LayoutOfMembersObjectsAndArrays)
{
    // Each comment tag opens or closes a named object; members sit two spaces deeper per level,
    // are joined by a comma and a line break, and the outermost level is wrapped in a brace pair
    // of its own.
    EXPECT_EQ(JsonOf([](CGUIStreamWriterJSON& w) {
                  w.WriteCommentTag("A");
                  w.WriteInt(1, "X");
                  w.WriteInt(2, "Y");
                  w.WriteCommentTag("/A");
              }),
              "{\n\"A\": {\n  \"X\": 1,\n  \"Y\": 2\n}\n}");
    // "ChildCount" is left out; the array is the object's first member, so
    // nothing separates it from the brace; its elements are unnamed objects
    // one level deeper than its name.
    EXPECT_EQ(JsonOf([](CGUIStreamWriterJSON& w) {
                  // A "Children" tag opens an array instead of an object, and each "K" pair inside
                  // it makes one element; the empty second element prints as braces around a blank
                  // line, and "/Children" closes the array with its bracket.
                  w.WriteCommentTag("C");
                  w.WriteCommentTag("Children");
                  w.WriteInt(2, "ChildCount");
                  w.WriteCommentTag("K");
                  w.WriteBool(true, "B");
                  w.WriteCommentTag("/K");
                  w.WriteCommentTag("K");
                  w.WriteCommentTag("/K");
                  w.WriteCommentTag("/Children");
                  // 4000000000 is above the int range; the expected text shows WriteUInt keeps it
                  // unsigned.
                  w.WriteUInt(4000000000u, "U");
                  w.WriteCommentTag("/C");
              }),
              "{\n\"C\": {\n  \"Children\": [\n    {\n      \"B\": true\n    },\n    {\n\n    }\n  ],\n"
              "  \"U\": 4000000000\n}\n}");
}

TEST(JsonWriterTest, ValuesAndWhatIsLeftOut)
{
    ColorValue_t kColor;
    kColor.eType = CT_COLOR;
    kColor.uiColor = 0xFF00FF00u;
    ColorValue_t kProperty;
    kProperty.eType = CT_PROPERTY;
    kProperty.uiColor = 0xFF00FF00u;
    // The header, the ClassVersion and empty tags, the binary block and the UUID leave nothing in
    // the expected text; both colour kinds print as the raw number, 0xFF00FF00 being 4278255360.
    const std::string kText = JsonOf([&](CGUIStreamWriterJSON& w) {
        w.WriteCommentTag("V");
        w.WriteStreamingFileHeader(1);
        w.WriteCommentTag("ClassVersion");
        w.WriteCommentTag("");
        w.WriteHex(255, "H");
        w.WriteColor(kColor, "C");
        w.WriteColor(kProperty, "P");
        w.WriteByte(-5, "b");
        w.WriteUByte(200, "ub");
        w.WriteShort(-300, "s");
        w.WriteUShort(60000, "us");
        // A float prints with six decimals: 12.5 becomes 12.500000.
        w.WriteFloat(12.5f, "F");
        w.WriteBinary(Zov_TArray<unsigned char>(4), "Bin");
        w.WriteUUID(UUID_t(), "UUID");
        w.WriteObjectID(static_cast<ObjectHandle_t>(-3), "ID");
        w.WriteCommentTag("/V");
    });
    EXPECT_EQ(kText, "{\n\"V\": {\n  \"H\": 255,\n  \"C\": 4278255360,\n  \"P\": 4278255360,\n  \"b\": -5,\n"
                     "  \"ub\": 200,\n  \"s\": -300,\n  \"us\": 60000,\n  \"F\": 12.500000,\n  \"ID\": -3\n}\n}");
    // A writer with no file still answers the format queries: no suffix, the custom type, little
    // endian, and an alignment it accepts and then returns.
    CGUIStreamWriterJSON kWriter;
    EXPECT_TRUE(kWriter.GetFileSuffix().IsEmpty());
    EXPECT_EQ(kWriter.GetFileType(), FILE_TYPE_CUSTOM);
    EXPECT_EQ(kWriter.GetFileEndianess(), FILE_ENDIANESS_LITTLE);
    EXPECT_TRUE(kWriter.SetFileAlignment(FILE_ALIGNMENT_32BIT));
    EXPECT_EQ(kWriter.GetFileAlignment(), FILE_ALIGNMENT_32BIT);
}

TEST(JsonWriterTest, OutputIsJsonThatJqReadsBack)
{
    if (!HaveJq()) GTEST_SKIP() << "jq is not installed";
    // Quotation marks, backslashes, line breaks, tabs, other control
    // characters, non-ASCII text and a lone surrogate in values and names.
    const unsigned short awcText[] = {'a', '"', 'b', '\\', '\n', '\t', 1, 0x1F, 0xE4, 0x20AC, 0xD83D, 0xDE00, 0xD800,
                                      'z', 0};
    // The pair 0xD83D 0xDE00 forms one character while 0xD800 stands alone, so the expected text
    // checks how both are written, next to the escapes for quote, backslash, line break, tab and
    // the control codes 1 and 0x1F.
    const Zov_String kNasty(awcText);
    const std::string kText = JsonOf([&](CGUIStreamWriterJSON& w) {
        w.WriteCommentTag("Strings");
        w.WriteString(kNasty, "S");
        w.WriteString(Zov_String(""), "Empty");
        w.WriteString(Zov_String("x"), "Na\"me\\");
        // A repeated name gets a suffix: the second ClassVersion becomes ClassVersion_2, so the
        // ClassVersion_2 written next finds its name taken and becomes ClassVersion_2_2, which the
        // [1,7,3] check below reads back.
        w.WriteInt(1, "ClassVersion");
        w.WriteInt(7, "ClassVersion");
        w.WriteInt(3, "ClassVersion_2");
        // NaN and the infinities have no JSON literal; jq reads both back as null, while the
        // largest float stays a number above 3e38.
        w.WriteFloat(std::numeric_limits<float>::quiet_NaN(), "NaN");
        w.WriteFloat(-std::numeric_limits<float>::infinity(), "Inf");
        w.WriteFloat(std::numeric_limits<float>::max(), "Max");
        // The stray int inside the array comes back wrapped as the element {"Stray":5}, and the
        // nested Children tag adds an empty array as the second element.
        w.WriteCommentTag("Children");
        w.WriteInt(5, "Stray"); // a value inside an array
        w.WriteCommentTag("Children");
        w.WriteCommentTag("/Children");
        w.WriteCommentTag("/Strings"); // closes the array with its own bracket
        w.WriteCommentTag("/Strings");
        w.WriteCommentTag("/Strings"); // nothing open: ignored
    });
    EXPECT_EQ(Jq(kText, ".Strings.S"), "\"a\\\"b\\\\\\n\\t\\u0001\\u001f\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80\xEF\xBF\xBDz\"")
        << kText;
    EXPECT_EQ(Jq(kText, ".Strings.Empty"), "\"\"");
    EXPECT_EQ(Jq(kText, ".Strings[\"Na\\\"me\\\\\"]"), "\"x\"");
    // Each class level keeps its version, under a name of its own.
    EXPECT_EQ(Jq(kText, "[.Strings.ClassVersion, .Strings.ClassVersion_2, .Strings.ClassVersion_2_2]"), "[1,7,3]");
    EXPECT_EQ(Jq(kText, "[.Strings.NaN, .Strings.Inf, (.Strings.Max > 3e38)]"), "[null,null,true]");
    EXPECT_EQ(Jq(kText, ".Strings.Children"), "[{\"Stray\":5},[]]");
    // Only "Strings" is a top-level key, so the surplus closing tags added no member.
    EXPECT_EQ(Jq(kText, "keys_unsorted | length"), "1");
}

TEST(JsonWriterTest, ADialogTreeIsOneJsonObject)
{
    if (!HaveJq()) GTEST_SKIP() << "jq is not installed";
    TestSupport::CGUITestScope<> kScope;
    // kTop is the parent of both the plain object added next and pkInner, which its constructor
    // attaches as the second child; pkInner holds one plain object in turn.
    CGUICompositeObject kTop(nullptr, 0, 0, 800, 480, static_cast<ObjectHandle_t>(1));
    CGUIObject* pkFirst = new CGUIObject();
    kTop.AddObject(pkFirst);
    pkFirst->SetID(static_cast<ObjectHandle_t>(2));
    pkFirst->SetNeighborIDs(static_cast<ObjectHandle_t>(3), static_cast<ObjectHandle_t>(4),
                            static_cast<ObjectHandle_t>(5), static_cast<ObjectHandle_t>(6));
    CGUICompositeObject* pkInner = new CGUICompositeObject(&kTop, 10, 10, 100, 100, static_cast<ObjectHandle_t>(7));
    pkInner->AddObject(new CGUIObject());
    const std::string kText = JsonOf([&](CGUIStreamWriterJSON& w) {
        w.WriteCommentTag("Dialog");
        w.WriteStreamingFileHeader(1);
        kTop.WriteToStream(true);
        w.WriteCommentTag("/Dialog");
    });
    const std::string kTopPath = ".Dialog.GUICompositeObject";
    // -21 is the composite's class ID, 1 and 7 the versions of its two class levels, and 1 the ID
    // given to kTop.
    EXPECT_EQ(Jq(kText, kTopPath + " | [.ControlClassID, .ClassVersion, .ClassVersion_2, .GUIObject.ObjectID]"),
              "[-21,1,7,1]")
        << kText;
    EXPECT_EQ(Jq(kText, kTopPath + ".Children | length"), "2");
    // NeighborBottom reads 6, the last of the four neighbour IDs set on pkFirst.
    EXPECT_EQ(Jq(kText, kTopPath + ".Children[0].GUIObject | [.ObjectID, .NeighborBottom, .GUIBehaviour.BehaviourClassID]"),
              "[2,6,0]");
    EXPECT_EQ(Jq(kText, kTopPath + ".Children[1].GUIObject.Width"), "100");
    EXPECT_EQ(Jq(kText, kTopPath + ".Children[1].Children[0].ControlClassID"), "-22");
    // The recursive descent checks every object of the tree, so ChildCount is dropped at every
    // level, not only at the top.
    EXPECT_EQ(Jq(kText, "[.. | objects | has(\"ChildCount\")] | any"), "false");
}

} // namespace
