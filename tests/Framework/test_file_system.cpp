// Path arithmetic of the file-system wrapper and the negative answers of its
// dummy (the firmware's file system).
#include <gtest/gtest.h>

#include <string>

#include "GUIFileSysWrapDummy.h"
#include "TraceCapture.h"
#include "ZovStringText.h"

namespace
{

using TestSupport::CTraceCapture;
using TestSupport::FromUTF8;
using TestSupport::ToStd;

/// A wrapper whose separator is not one ASCII character.
class CWideSeparatorFileSys : public CGUIFileSysWrapDummy
{
public:
    // Returns a two-character separator, so the path methods that work on a single separator
    // character meet input they must refuse, as the test at the end of this group checks.
    const Zov_String& GetDirSeparator() const override { return m_kSeparator; }
    Zov_String m_kSeparator = FromUTF8("::");
};

// Normalises through a fresh dummy. The result starts as "untouched", so a call that reports
// success but never writes the result shows up as a wrong value. Every case is expected to
// succeed.
std::string Normalized(const char* pcPath)
{
    CGUIFileSysWrapDummy kFs;
    Zov_String kResult = FromUTF8("untouched");
    EXPECT_TRUE(kFs.MakeNormalizedPlatformPath(FromUTF8(pcPath), kResult)) << pcPath;
    return ToStd(kResult);
}

TEST(FileSystemPaths, NormalisingCollapsesDotsAndKeepsTheRoot)
{
    const struct
    {
        const char* pcPath;
        const char* pcExpected;
    } akCases[] = {
        {"./a/./b/../c/.", "a/c"},
        {"../../x/y/..", "../../x"},
        {"a/b/..", "a"},
        {"a/..", ""},
        {"..a/../x", "x"},
        {"a/..x/y", "a/..x/y"},
        {"/a/b/../c", "/a/c"},
        {"a/../../b", "../b"},
        {"../a/../../b", "../../b"},
        // The root of an absolute path stays: ".." climbs to it, never above
        // it and never away from it.
        {"/a/../b", "/b"},
        {"/../x", "/x"},
        {"/a/../../b", "/b"},
        {"/a/..", "/"},
        {"/", "/"},
        {"", ""},
    };
    // Example: in "./a/./b/../c/." each "." segment is dropped and "b/.." cancels, which leaves
    // "a/c". In a relative path, a leading ".." has nothing to cancel and stays, so "a/../../b"
    // gives "../b". "..a" and "..x" are ordinary names.
    for (const auto& rkCase : akCases)
    {
        EXPECT_EQ(Normalized(rkCase.pcPath), rkCase.pcExpected) << rkCase.pcPath;
    }
}

TEST(FileSystemPaths, RelativePathsBetweenDirectories)
{
    CGUIFileSysWrapDummy kFs;
    const struct
    {
        const char* pcFrom;
        const char* pcTo;
        // Segments are compared whole, not as text prefixes, so "a/bc" to "a/b" climbs out of "bc"
        // and gives "../b".
        const char* pcExpected;  // null: no relative path exists
    } akCases[] = {
        {"a/b", "a/b/c/d", "./c/d"}, {"a/b/c", "a", "../.."},      {"a/b/c", "a/d/e", "../../d/e"},
        {"a/bc", "a/b", "../b"},     {"a/b", "a/b", "."},          {"/a", "/b", nullptr},
        {"/x/a", "/x/b", "../b"},    {"./a/./b", "a/b/../b/c", "./c"},
    };
    for (const auto& rkCase : akCases)
    {
        Zov_String kResult;
        const bool bOk = kFs.CreateRelativePath(FromUTF8(rkCase.pcFrom), FromUTF8(rkCase.pcTo), kResult);
        EXPECT_EQ(bOk, rkCase.pcExpected != nullptr) << rkCase.pcFrom << " -> " << rkCase.pcTo;
        // The text is compared only when both sides agree that a path exists. A disagreement about
        // existence has already failed on the line above.
        if (bOk && rkCase.pcExpected != nullptr)
        {
            EXPECT_EQ(ToStd(kResult), rkCase.pcExpected) << rkCase.pcFrom << " -> " << rkCase.pcTo;
        }
    }
}

TEST(FileSystemPaths, NamesSuffixesSplitsAndDirectoryPaths)
{
    CGUIFileSysWrapDummy kFs;
    // The suffix is taken after the last dot, so "name.tar.gz" gives only "gz". A name without a
    // dot gives an empty suffix.
    EXPECT_EQ(ToStd(kFs.GetFileSuffix(FromUTF8("dir/name.tar.gz"))), "gz");
    EXPECT_EQ(ToStd(kFs.GetFileSuffix(FromUTF8("dir/name"))), "");
    EXPECT_EQ(ToStd(kFs.GetFileName(FromUTF8("dir/"))), "dir/");
    EXPECT_EQ(ToStd(kFs.GetFileName(FromUTF8("a/b/file.txt"))), "file.txt");
    EXPECT_EQ(ToStd(kFs.GetFileName(FromUTF8("plain"))), "plain");
    EXPECT_EQ(ToStd(kFs.MakeDirectoryPath(FromUTF8(""))), "");
    EXPECT_EQ(ToStd(kFs.MakeDirectoryPath(FromUTF8("a/"))), "a/");
    EXPECT_EQ(ToStd(kFs.MakeDirectoryPath(FromUTF8("a"))), "a/");
    // This takes a plain C string, and null counts as zero separators.
    EXPECT_EQ(kFs.CountNumberOfSeparators("a/b/c"), 2);
    EXPECT_EQ(kFs.CountNumberOfSeparators(nullptr), 0);

    Zov_String kLeft, kRight;
    // The flag picks the split point. With true the split is at the first "=" (left "k", right
    // "v=w"); with false it is at the last "/" (left "a/b", right "c"). With no separator in the
    // input, everything goes left and the right is empty.
    kFs.SeparateString(FromUTF8("k=v=w"), kLeft, kRight, FromUTF8("="), true);
    EXPECT_EQ(ToStd(kLeft), "k");
    EXPECT_EQ(ToStd(kRight), "v=w");
    kFs.SeparateString(FromUTF8("a/b/c"), kLeft, kRight, FromUTF8("/"), false);
    EXPECT_EQ(ToStd(kLeft), "a/b");
    EXPECT_EQ(ToStd(kRight), "c");
    kFs.SeparateString(FromUTF8("abc"), kLeft, kRight, FromUTF8("/"), false);
    EXPECT_EQ(ToStd(kLeft), "abc");
    EXPECT_EQ(ToStd(kRight), "");
    // The capture starts before the empty-separator call so that its warning is recorded. The
    // outputs still end up as the whole input and an empty string.
    CTraceCapture kTrace;
    kFs.SeparateString(FromUTF8("abc"), kLeft, kRight, FromUTF8(""), false);
    EXPECT_EQ(ToStd(kLeft), "abc");
    EXPECT_EQ(ToStd(kRight), "");
    EXPECT_TRUE(kTrace.Contains("CGUIFileSysWrap::SeparateString: The length of separator is 0.\n"));
}

TEST(FileSystemPaths, SeparatorsOfMoreThanOneCharacterAreRefused)
{
    CWideSeparatorFileSys kFs;
    // Starts as "kept" to show that a refused normalisation leaves its output untouched. The
    // separator count reports -1 instead of a count.
    Zov_String kResult = FromUTF8("kept");
    EXPECT_FALSE(kFs.MakeNormalizedPlatformPath(FromUTF8("a::b"), kResult));
    EXPECT_EQ(ToStd(kResult), "kept");
    EXPECT_FALSE(kFs.CreateRelativePath(FromUTF8("a"), FromUTF8("b"), kResult));
    EXPECT_EQ(kFs.CountNumberOfSeparators("a::b"), -1);
}

TEST(FileSystemDummy, EveryQuestionHasANegativeAnswer)
{
    // The firmware's process-wide wrapper (the desktop's reads the disk).
#if ONDRIVEL_FIRMWARE
    ASSERT_NE(dynamic_cast<CGUIFileSysWrapDummy*>(&CGUIFileSysWrap::GetInstance()), nullptr);
#endif
    // A local dummy is queried through a base reference, so the answers come through the virtual
    // overrides.
    CGUIFileSysWrapDummy kDummy;
    CGUIFileSysWrap& rkFs = kDummy;
    const Zov_String kPath = FromUTF8("some/file.txt");
    EXPECT_EQ(ToStd(rkFs.GetDirSeparator()), "/");
    EXPECT_EQ(ToStd(CGUIFileSysWrap::GetWinDirSeparator()), "\\");
    EXPECT_EQ(ToStd(rkFs.GetExecutablePath()), "");
    EXPECT_EQ(ToStd(rkFs.GetHomePath()), "");
    EXPECT_EQ(ToStd(rkFs.GetRootPath()), "");
    // Setting the current path is the one call here that reports success. MakePlatformPath returns
    // the path unchanged.
    EXPECT_TRUE(rkFs.SetCurrentPath(kPath));
    EXPECT_EQ(rkFs.DirAlloc(kPath, FromUTF8("*")), nullptr);
    EXPECT_TRUE(rkFs.GetDrives().IsEmpty());
    EXPECT_EQ(ToStd(rkFs.MakePlatformPath(kPath)), "some/file.txt");
    EXPECT_FALSE(rkFs.IsStrAbsolute(FromUTF8("/abs")));
    EXPECT_FALSE(rkFs.IsDrive(FromUTF8("C:")));
    EXPECT_FALSE(rkFs.CpFile(kPath, FromUTF8("b"), true, true));
    EXPECT_FALSE(rkFs.CheckIfFileOrDirectoryExists(kPath));
    EXPECT_FALSE(rkFs.CheckIfFileExists(kPath));
    EXPECT_FALSE(rkFs.CheckIfDirectoryExists(kPath));
    EXPECT_FALSE(rkFs.RemoveFile(kPath));
    // A date or size that cannot be found comes back as -1.
    EXPECT_EQ(rkFs.GetFileDateTime(kPath), -1);
    EXPECT_EQ(rkFs.GetFileSize(kPath), -1);
}

} // namespace
