// The general resource manager: table sizing, ID ranges, loading in place or
// into own buffers, counted contents, observers and interpreters.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIGeneralResourceManager.h"
#include "GUIResourceFileHandler.h"
#include "MemoryFileSys.h"
#include "TraceCapture.h"
#include "ZovStringText.h"
#include "Zov_File.h"

namespace
{

using TestSupport::CMemoryFileSys;
using TestSupport::CTraceCapture;
using TestSupport::FromUTF8;

// Casts any int to the enum unchecked, so the tests can build IDs outside the table as well as
// inside it.
GeneralResource_t GenResId(int i)
{
    return static_cast<GeneralResource_t>(i);
}

/// Records its calls in a shared log.
class GenResObserver : public CGUIGeneralResourceObserver
{
public:
    // The log is held by pointer and not owned, so it must outlive the observer.
    GenResObserver(std::vector<std::string>* pkLog, const char* pcName) : m_pkLog(pkLog), m_kName(pcName) {}
    void OnResourceChange() override
    {
        // The name is logged before the optional throw, so a throwing observer still shows in the
        // log.
        m_pkLog->push_back(m_kName);
        if (m_bThrow) throw CGUIException();
    }
    std::vector<std::string>* m_pkLog;
    std::string m_kName;
    bool m_bThrow = false;
};

/// Reads the whole file it is given; may run an action first.
class GenResInterpreter : public CGUIGeneralResourceInterpreter
{
public:
    // Records the file and its position before the optional action runs, then reads one byte at a
    // time until Read8 stops returning 1. The text is therefore everything from the start position
    // to the end. It is stored before the optional throw, so a throwing run still leaves its text
    // behind.
    void Interpret(Zov_File* pkFile) override
    {
        m_kFiles.push_back(pkFile);
        m_uiStartPositions.push_back(pkFile->GetPosition());
        if (m_fnBefore) m_fnBefore();
        std::string kText;
        unsigned char ub;
        while (pkFile->Read8(&ub, 1) == 1) kText += static_cast<char>(ub);
        m_kTexts.push_back(kText);
        if (m_bThrow) throw CGUIException();
    }
    std::vector<Zov_File*> m_kFiles;
    std::vector<unsigned int> m_uiStartPositions;
    std::vector<std::string> m_kTexts;
    std::function<void()> m_fnBefore;
    bool m_bThrow = false;
};

/// A disk file that claims more bytes than it has.
class GenResShortFileSys : public CMemoryFileSys
{
public:
    // Holds only the 4 bytes it is given but reports 4 + 10 = 14 as its size, so a reader that
    // trusts GetFilesize comes up short.
    class ShortFile : public Zov_MemoryFile
    {
    public:
        ShortFile(unsigned char* pub, Zov_UInt uiSize) : Zov_MemoryFile(pub, uiSize, FS_READACCESS) {}
        Zov_UInt GetFilesize() override { return Zov_MemoryFile::GetFilesize() + 10; }
    };
    // Only "short.bin" is intercepted; every other path goes to the memory file system. The
    // returned file is allocated with new for the caller.
    Zov_File* OpenPlatformFile(const Zov_String& kPath, unsigned int uiFlags) const override
    {
        if (TestSupport::ToStd(kPath) == "short.bin")
        {
            return new ShortFile(m_aubShort, sizeof(m_aubShort));
        }
        return CMemoryFileSys::OpenPlatformFile(kPath, uiFlags);
    }
    // Mutable because OpenPlatformFile is const while ShortFile takes a non-const pointer.
    mutable unsigned char m_aubShort[4] = {1, 2, 3, 4};
};

/// A fresh manager with 8 entries over a file handler and a memory file system.
class GeneralResourceTest : public ::testing::Test
{
protected:
    // Both the manager and the file handler live in the singleton, so each is deleted and rebuilt
    // to keep one test's entries and open files from reaching the next. The handler is installed
    // before the manager is fetched.
    void SetUp() override
    {
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        rkManager.DeleteGeneralResourceManager();
        rkManager.DeleteResourceFileHandler();
        rkManager.SetResourceFileHandler(new CGUIResourceFileHandler());
        m_pkManager = &rkManager.GetGeneralResourceManager();
        // Eight entries make the valid IDs run from -4 to 3, as RangesOfEveryOperation shows.
        m_pkManager->SetNOFResources(8);
        m_kFileSys.m_kFiles["disk.txt"] = {'d', 'i', 's', 'k'};
        m_kFileSys.m_kFiles["other.txt"] = {'o'};
    }
    // The manager is deleted first so it gives back its files before the open count is checked.
    // The handler goes only after the check.
    void TearDown() override
    {
        CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
        rkManager.DeleteGeneralResourceManager();
        EXPECT_EQ(0u, rkManager.GetResourceFileHandler().GetOpenFileCount()) << "every file given back";
        rkManager.DeleteResourceFileHandler();
    }
    CGUIResourceFileHandler& Files() { return CGUIComponentManager::GetInstance().GetResourceFileHandler(); }

    GenResShortFileSys m_kFileSys;
    CTraceCapture m_kTrace;
    CGUIGeneralResourceManager* m_pkManager = nullptr;
    std::vector<std::string> m_kLog;
};

// GetGeneralResourceManager after a delete yields a fresh manager with 5 entries instead of the
// fixture's 8. m_pkManager is refreshed because the old pointer no longer refers to a live
// manager.
TEST_F(GeneralResourceTest, DefaultManagerHasTheStandardEntries)
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    rkManager.DeleteGeneralResourceManager();
    EXPECT_EQ(5u, rkManager.GetGeneralResourceManager().GetNOFResources());
    m_pkManager = &rkManager.GetGeneralResourceManager();
}

TEST_F(GeneralResourceTest, RangesOfEveryOperation)
{
    GenResObserver kObserver(&m_kLog, "o");
    GenResInterpreter kInterpreter;
    m_pkManager->LoadResource(FromUTF8("disk.txt"), KBD_LAYOUT_GERMAN);
    EXPECT_EQ(4u, m_pkManager->GetResourceData(KBD_LAYOUT_GERMAN)->GetDataSize()) << "-4 is entry 0";
    // With 8 entries, -5 and 4 lie one past each end of -4..3. The lowest int is written as
    // -2147483647 - 1 because 2147483648 does not fit in an int literal.
    for (int iId : {-5, 4, 1000, -2147483647 - 1})
    {
        SCOPED_TRACE(iId);
        // Cleared for each ID so the Contains checks can only match this ID's messages.
        m_kTrace.m_kLines.clear();
        const GeneralResource_t eId = GenResId(iId);
        EXPECT_THROW(m_pkManager->LoadResource(FromUTF8("disk.txt"), eId), CGUIException);
        EXPECT_TRUE(m_kTrace.Contains("ERROR: CGUIGeneralResourceManager::LoadResource: Given resource ID is out of range: " +
                                      std::to_string(iId) + "\n"));
        EXPECT_THROW(m_pkManager->UnloadResource(eId), CGUIException);
        EXPECT_THROW(m_pkManager->ApplyInterpreter(eId, kInterpreter), CGUIException);
        EXPECT_THROW(m_pkManager->AddObserver(eId, &kObserver), CGUIException);
        EXPECT_THROW(m_pkManager->RemoveObserver(eId, &kObserver), CGUIException);
        EXPECT_TRUE(m_kTrace.Contains("UnloadResource: Given resource ID is out of range: " + std::to_string(iId)));
        EXPECT_TRUE(m_kTrace.Contains("ApplyInterpreter: Given resource ID is out of range: " + std::to_string(iId)));
        EXPECT_TRUE(m_kTrace.Contains("AddObserver: Given resource ID is out of range: " + std::to_string(iId)));
        EXPECT_TRUE(m_kTrace.Contains("RemoveObserver: Given resource ID is out of range: " + std::to_string(iId)));
    }
    // No out-of-range call ever reached the interpreter.
    EXPECT_TRUE(kInterpreter.m_kFiles.empty());
}

TEST_F(GeneralResourceTest, ResizingKeepsOrDropsEntries)
{
    GenResObserver kObserver(&m_kLog, "o");
    m_pkManager->LoadResource(FromUTF8("disk.txt"), GenResId(2));
    m_pkManager->LoadResource(FromUTF8("other.txt"), GenResId(1));
    m_pkManager->AddObserver(GenResId(3), &kObserver);
    m_pkManager->AddObserver(GenResId(1), &kObserver);
    const PGUIGeneralResourceData kKept = m_pkManager->GetResourceData(GenResId(2));
    // One count for the manager's entry, one for kKept.
    EXPECT_EQ(2, kKept.RefCount());

    // A size of 0 is accepted yet leaves the table at 8 entries.
    EXPECT_TRUE(m_pkManager->SetNOFResources(0));
    EXPECT_EQ(8u, m_pkManager->GetNOFResources());
    // Shrinking to 6 leaves IDs -4..1, so entries 2 and 3 go, along with their contents and
    // observers, while entry 1 stays.
    EXPECT_TRUE(m_pkManager->SetNOFResources(6));
    EXPECT_EQ(6u, m_pkManager->GetNOFResources());
    EXPECT_EQ(1, kKept.RefCount()) << "the dropped entry released its contents";
    EXPECT_THROW(m_pkManager->AddObserver(GenResId(2), &kObserver), CGUIException);

    // Regrowing brings back IDs 2 and 3 as empty entries. The observer once on 3 is not restored,
    // so reloading 3 logs nothing and only the reload of 1 logs "o".
    EXPECT_TRUE(m_pkManager->SetNOFResources(10));
    EXPECT_TRUE(m_pkManager->GetResourceData(GenResId(2)).IsNull()) << "new entries are empty";
    EXPECT_EQ(1u, m_pkManager->GetResourceData(GenResId(1))->GetDataSize()) << "kept entries keep their contents";
    m_pkManager->LoadResource(FromUTF8("disk.txt"), GenResId(1));
    m_pkManager->LoadResource(FromUTF8("disk.txt"), GenResId(3));
    EXPECT_EQ((std::vector<std::string>{"o"}), m_kLog) << "observers survive growing; dropped ones were forgotten";
}

TEST_F(GeneralResourceTest, InPlaceOrOwnBufferAndRelease)
{
    // An archive in memory: its file is used where it lies.
    // Version 2, header length 44, one file "kbd" of 5 bytes at 48.
    std::vector<unsigned char> kArchive;
    // Each word is written big-endian as three zero bytes and a low byte, which holds only for
    // values below 256.
    for (unsigned int uiWord : {2u, 44u, 1u, 53u, 4u, 0u, 0u, 0u})
    {
        kArchive.insert(kArchive.end(), {0, 0, 0, static_cast<unsigned char>(uiWord)});
    }
    // The file entry is the name padded to 4 bytes, the size 5 and the offset 48. Offset 48 is the
    // 32 bytes of header words plus this 16-byte entry, so "Layou" starts right after it.
    kArchive.insert(kArchive.end(), {'k', 'b', 'd', 0, 0, 0, 0, 5, 0, 0, 0, 48, 0xEE, 0xEE, 0xEE, 0xEE});
    kArchive.insert(kArchive.end(), {'L', 'a', 'y', 'o', 'u'});
    ASSERT_TRUE(Files().SetResourceData(kArchive.data(), static_cast<unsigned int>(kArchive.size())));
    // Makes "kbd" be looked up in the archive before the disk.
    Files().SetFileOpenOrder(CGUIResourceFileHandler::RESOURCE_FILE_FIRST);
    m_pkManager->LoadResource(FromUTF8("kbd"), KBD_LAYOUT_ENGLISH);
    PGUIGeneralResourceData kInPlace = m_pkManager->GetResourceData(KBD_LAYOUT_ENGLISH);
    // No copy is made: the data points into kArchive, so kArchive must outlive kInPlace.
    EXPECT_FALSE(kInPlace->HasAllocatedMemory());
    EXPECT_EQ(kArchive.data() + 48, kInPlace->GetData());
    EXPECT_EQ(5u, kInPlace->GetDataSize());

    // disk.txt is not in the archive, so it comes from the disk into a buffer the data owns.
    m_pkManager->LoadResource(FromUTF8("disk.txt"), KBD_LAYOUT_RUSSIAN);
    PGUIGeneralResourceData kCopy = m_pkManager->GetResourceData(KBD_LAYOUT_RUSSIAN);
    EXPECT_TRUE(kCopy->HasAllocatedMemory());
    EXPECT_EQ(std::string("disk"), std::string(reinterpret_cast<const char*>(kCopy->GetData()), 4));
    EXPECT_TRUE(m_kTrace.Contains("DEBUG: CGUIGeneralResourceData::CGUIGeneralResourceData: Opening file 'disk.txt'\n"));

    // Released when the last holder goes (LeakSanitizer and ASan watch).
    EXPECT_EQ(2, kCopy.RefCount());
    // Unloading empties the entry but only drops the manager's count; kCopy still holds the
    // buffer.
    m_pkManager->UnloadResource(KBD_LAYOUT_RUSSIAN);
    EXPECT_TRUE(m_pkManager->GetResourceData(KBD_LAYOUT_RUSSIAN).IsNull());
    EXPECT_EQ(1, kCopy.RefCount());
    EXPECT_EQ('d', kCopy->GetData()[0]) << "still alive for its last holder";
    // Dropping the last holder is what frees the buffer.
    kCopy = PGUIGeneralResourceData();
    m_pkManager->UnloadResource(KBD_LAYOUT_RUSSIAN); // nothing loaded: nothing happens
    // The in-place data is released before its entry is unloaded, so no holder is left for
    // TearDown's open-file check.
    kInPlace = PGUIGeneralResourceData();
    m_pkManager->UnloadResource(KBD_LAYOUT_ENGLISH);
}

TEST_F(GeneralResourceTest, MissingAndShortFiles)
{
    GenResObserver kObserver(&m_kLog, "o");
    GenResInterpreter kInterpreter;
    // The observer is registered before anything is loaded, on an entry that is still empty.
    m_pkManager->AddObserver(DUMMY_RESOURCE, &kObserver);
    // A missing file does not throw: it traces an error and still notifies observers. The entry is
    // left without contents, so ApplyInterpreter fails.
    m_pkManager->LoadResource(FromUTF8("nowhere.bin"), DUMMY_RESOURCE);
    EXPECT_TRUE(m_kTrace.Contains("ERROR: CGUIGeneralResourceData::CGUIGeneralResourceData: Can not open file "
                                  "'nowhere.bin'\n"));
    EXPECT_EQ((std::vector<std::string>{"o"}), m_kLog) << "observers are told all the same";
    EXPECT_THROW(m_pkManager->ApplyInterpreter(DUMMY_RESOURCE, kInterpreter), CGUIException);
    EXPECT_TRUE(m_kTrace.Contains("ERROR: CGUIGeneralResourceManager::ApplyInterpreter: Requested resource not found: 0. "
                                  "Failed to apply CGUIGeneralResourceInterpreter.\n"));

    // A short read throws and keeps the former contents.
    m_pkManager->LoadResource(FromUTF8("disk.txt"), GenResId(1));
    Files().SetDiskBuffering(false);
    // ShortFile promises 14 bytes but yields 4, so loading throws. Entry 1 keeps its earlier
    // 4-byte disk.txt contents, as checked below.
    EXPECT_THROW(m_pkManager->LoadResource(FromUTF8("short.bin"), GenResId(1)), CGUIException);
    EXPECT_TRUE(m_kTrace.Contains("ERROR: CGUIGeneralResourceData::CGUIGeneralResourceData: Error reading file 'short.bin'\n"));
    EXPECT_TRUE(m_kTrace.Contains("ERROR: CGUIGeneralResourceManager::LoadResource: Error loading or interpreting resource "
                                  "content from path 'short.bin\n"));
    EXPECT_EQ(4u, m_pkManager->GetResourceData(GenResId(1))->GetDataSize());

    // An observer that throws turns into the load error too.
    kObserver.m_bThrow = true;
    // The observer logs, then throws, and LoadResource reports that as a CGUIException.
    EXPECT_THROW(m_pkManager->LoadResource(FromUTF8("disk.txt"), DUMMY_RESOURCE), CGUIException);
}

TEST_F(GeneralResourceTest, ObserversInOrderOncePerLoad)
{
    // b is added twice and c is added, then removed twice. The duplicate is not kept, the second
    // removal of c does not throw, and c's later entry on ID 3 is not told about loads of ID 2.
    // Each load therefore logs b then a, in the order of first addition.
    GenResObserver kA(&m_kLog, "a"), kB(&m_kLog, "b"), kC(&m_kLog, "c");
    const GeneralResource_t eId = GenResId(2);
    m_pkManager->AddObserver(eId, &kB);
    m_pkManager->AddObserver(eId, &kA);
    m_pkManager->AddObserver(eId, &kB);
    m_pkManager->AddObserver(eId, &kC);
    m_pkManager->RemoveObserver(eId, &kC);
    m_pkManager->RemoveObserver(eId, &kC);
    m_pkManager->AddObserver(GenResId(3), &kC);
    m_pkManager->LoadResource(FromUTF8("disk.txt"), eId);
    m_pkManager->LoadResource(FromUTF8("other.txt"), eId);
    EXPECT_EQ((std::vector<std::string>{"b", "a", "b", "a"}), m_kLog);
    m_kLog.clear();
    m_pkManager->UnloadResource(eId);
    EXPECT_TRUE(m_kLog.empty()) << "unloading tells nobody";
}

TEST_F(GeneralResourceTest, InterpretersGetFreshFiles)
{
    m_pkManager->LoadResource(FromUTF8("disk.txt"), GenResId(1));
    GenResInterpreter kInterpreter;
    // Each call gets a file starting at 0 that reads the full "disk", so one run's reading does
    // not carry over into the next.
    m_pkManager->ApplyInterpreter(GenResId(1), kInterpreter);
    m_pkManager->ApplyInterpreter(GenResId(1), kInterpreter);
    EXPECT_EQ((std::vector<std::string>{"disk", "disk"}), kInterpreter.m_kTexts);
    EXPECT_EQ((std::vector<unsigned int>{0, 0}), kInterpreter.m_uiStartPositions);

    // Reading one file does not move another reader of the same contents.
    PZov_File kOwn = m_pkManager->GetResourceData(GenResId(1))->GetFile();
    unsigned char ub;
    // Moves only this reader to 1; the interpreter's next file still starts at 0.
    kOwn->Read8(&ub, 1);
    m_pkManager->ApplyInterpreter(GenResId(1), kInterpreter);
    EXPECT_EQ("disk", kInterpreter.m_kTexts.back());
    EXPECT_EQ(1u, kOwn->GetPosition());

    // A reload from inside the interpreter does not pull the contents from
    // under the file it is reading (ASan watches).
    kInterpreter.m_fnBefore = [this] { m_pkManager->LoadResource(FromUTF8("other.txt"), GenResId(1)); };
    m_pkManager->ApplyInterpreter(GenResId(1), kInterpreter);
    EXPECT_EQ("disk", kInterpreter.m_kTexts.back());
    // Cleared so later runs do not reload again.
    kInterpreter.m_fnBefore = nullptr;

    // After the reload, entry 1 holds "o". The interpreter reads it fully, then throws, and
    // ApplyInterpreter passes that on as a CGUIException.
    kInterpreter.m_bThrow = true;
    EXPECT_THROW(m_pkManager->ApplyInterpreter(GenResId(1), kInterpreter), CGUIException);
    EXPECT_EQ("o", kInterpreter.m_kTexts.back());
}

} // namespace
