// The factory manager on streams: which factory creates, sub-objects and
// their "none", objects that fail while reading (deleted, whatever they
// throw), skipping corrupted elements, and the bound on nesting.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <typeinfo>

#include "GUIBehaviourDecorator.h"
#include "GUICallAPICmd.h"
#include "GUICompositeBehaviour.h"
#include "GUICompositeObject.h"
#include "GUIFactoryManager.h"
#include "GUIProperties.h"
#include "GUIStandardFactory.h"
#include "GUIStreamReaderBinary.h"
#include "GUIStreamReaderXML.h"
#include "GUIStreamingControlException.h"
#include "Zov_MemoryFile.h"

#include "GUITestBinaryWriter.h"
#include "GUITestWrappers.h"
#include "TraceCapture.h"

namespace
{
/// The dynamic type of an object, asked of a plain reference (typeid of a
/// smart pointer's dereference would call into it inside typeid).
template <class T>
const std::type_info& LoadedTypeOf(const T& rkObject)
{
    return typeid(rkObject);
}


using TestSupport::CGUITestScope;
using TestSupport::CTraceCapture;

int g_iFmAlive = 0;

/// A plain object that counts the live instances of the test objects.
class CFmObject : public CGUIObject
{
public:
    CFmObject() { ++g_iFmAlive; }
    ~CFmObject() override { --g_iFmAlive; }
};

/// Reads its object part, then fails with the kind of exception chosen.
template <int Kind>
class CFmFailingObject : public CFmObject
{
public:
    void ReadFromStream() override
    {
        CGUIObject::ReadFromStream();
        if (Kind == 0) throw CGUIStreamingException(Zov_String(), 0, Zov_String(), Zov_String());
        if (Kind == 1) throw std::runtime_error("broken");
        throw 42;
    }
};

/// What the property of standard images read while a control was built.
bool g_bFmStandardImagesSeen = true;

class CFmPropertyObject : public CFmObject
{
public:
    CFmPropertyObject()
    {
        g_bFmStandardImagesSeen =
            CGUIComponentManager::GetInstance().GetProperties().GetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES);
    }
};

class CFmBehaviour : public CGUIBehaviourDecorator
{
public:
    CFmBehaviour() : CGUIBehaviourDecorator(nullptr) { ++g_iFmAlive; }
    ~CFmBehaviour() override { --g_iFmAlive; }
    void ReadFromStream() override
    {
        ReadStreamingHeader(1, 1);
        m_iValue = CGUIStreamReader::GetInstance().ReadInt("Value");
        if (m_iValue < 0) throw std::runtime_error("negative");
    }
    int m_iValue = 0;
};

class CFmCommand : public CGUICommand
{
public:
    explicit CFmCommand(int iKind) : CGUICommand(0, 0, false), m_iKind(iKind) { ++g_iFmAlive; }
    ~CFmCommand() override { --g_iFmAlive; }
    void Do() override {}
    int m_iKind;
};

/// Knows the test classes under positive IDs; with bOwnPlain also -22.
class CFmFactory : public CGUIFactory
{
public:
    explicit CFmFactory(int iMark = 0) : m_iMark(iMark) {}
    CGUIObject* CreateControl(const ControlClassID_t& eID) override
    {
        switch (static_cast<int>(eID))
        {
            case 1: return new CFmObject();
            case 2: return new CFmFailingObject<0>();
            case 3: return new CFmFailingObject<1>();
            case 4: return new CFmFailingObject<2>();
            case 5: return new CFmPropertyObject();
            case 6: return m_iMark == 0 ? nullptr : new CFmObject();
            case GUI_OBJECT: return new CFmObject();
            default: return nullptr;
        }
    }
    CGUIBehaviourDecorator* CreateBehaviour(const BehaviourClassID_t& eID) override
    {
        return static_cast<int>(eID) == 3 ? new CFmBehaviour() : nullptr;
    }
    CGUICommand* CreateCommand(const CommandClassID_t& eID) override
    {
        if (eID == CMD_CALLAPI || static_cast<int>(eID) == 5) return new CFmCommand(static_cast<int>(eID));
        return nullptr;
    }
    int m_iMark;
};

std::string ObjectBody(const std::string& kBehaviour = "")
{
    return "<ClassVersion>7</ClassVersion>\n<GUIObject>\n<XPos>0</XPos>\n<YPos>0</YPos>\n<Width>10</Width>\n"
           "<Height>10</Height>\n<ObjectID>0</ObjectID>\n<Focussable>true</Focussable>\n<Invisible>false</Invisible>\n"
           "<GrayedOut>false</GrayedOut>\n<Disabled>false</Disabled>\n<ClickThrough>false</ClickThrough>\n"
           "<Alpha>255</Alpha>\n<OverriddenNeighbors>false</OverriddenNeighbors>\n" +
           (kBehaviour.empty() ? "<GUIBehaviour>\n<BehaviourClassID>0</BehaviourClassID>\n</GUIBehaviour>\n" : kBehaviour) +
           "<GUILayouter>\n<LayouterClassID>0</LayouterClassID>\n</GUILayouter>\n</GUIObject>\n";
}

std::string Leaf(int iID, const std::string& kTag = "Child")
{
    return "<" + kTag + ">\n<ControlClassID>" + std::to_string(iID) + "</ControlClassID>\n" + ObjectBody() + "</" +
           kTag + ">\n";
}

std::string Composite(const std::vector<std::string>& kChildren, const std::string& kTag = "Child")
{
    std::string k = "<" + kTag + ">\n<ControlClassID>-21</ControlClassID>\n<ClassVersion>1</ClassVersion>\n" +
                    ObjectBody() + "<Children>\n<ChildCount>" + std::to_string(kChildren.size()) + "</ChildCount>\n";
    for (const std::string& rkChild : kChildren) k += rkChild;
    return k + "</Children>\n</" + kTag + ">\n";
}

/// A chain of uiDepth composites, the innermost holding one plain object.
std::string Chain(unsigned int uiDepth)
{
    const std::string kHead = "<Child>\n<ControlClassID>-21</ControlClassID>\n<ClassVersion>1</ClassVersion>\n" +
                              ObjectBody() + "<Children>\n<ChildCount>1</ChildCount>\n";
    const std::string kTail = "</Children>\n</Child>\n";
    std::string k;
    for (unsigned int i = 0; i < uiDepth; ++i) k += kHead;
    k += Leaf(1);
    for (unsigned int i = 0; i < uiDepth; ++i) k += kTail;
    return k;
}

unsigned int ChainDepth(CGUIObject* pkObject)
{
    unsigned int uiDepth = 0;
    while (pkObject != nullptr && pkObject->IsCompositeObject() &&
           static_cast<CGUICompositeObject*>(pkObject)->GetNumberOfChildren() == 1)
    {
        pkObject = static_cast<CGUICompositeObject*>(pkObject)->GetChild(0);
        ++uiDepth;
    }
    return uiDepth;
}

class FactoryManagerTest : public ::testing::Test
{
protected:
    void SetUp() override { g_iFmAlive = 0; }
    void TearDown() override { EXPECT_EQ(g_iFmAlive, 0) << "test objects leaked or deleted twice"; }

    CGUIFactoryManager& Manager() { return CGUIComponentManager::GetInstance().GetFactoryManager(); }
    void AddFactories()
    {
        Manager().AddUserFactory(new CGUIStandardFactory(), true);
        Manager().AddUserFactory(new CFmFactory(), true);
    }

    /// Binds the text to a new reader of the kind and runs the load on it.
    template <class Result, class Load>
    Result Run(std::string kText, Load kLoad)
    {
        Zov_MemoryFile kFile(&kText[0], static_cast<Zov_UInt>(kText.size()), FS_READACCESS);
        CGUIStreamReaderXML kReader;
        kReader.SetStreamingFile(&kFile);
        Result kResult = kLoad();
        m_uiConsumed = kFile.GetPosition();
        return kResult;
    }
    CGUIObject* LoadControl(const std::string& kText)
    {
        return Run<CGUIObject*>(kText, [this] { return Manager().LoadDialogFromStream(); });
    }
    /// The control, or the tree an exception carries (nullptr when none).
    CGUIObject* LoadCarried(const std::string& kText)
    {
        try
        {
            return LoadControl(kText);
        }
        catch (CGUIStreamingControlException& rkException)
        {
            return rkException.GetGUIObject();
        }
    }

    unsigned int m_uiConsumed = 0;
    CGUITestScope<> m_kScope;
};

TEST_F(FactoryManagerTest, TheFirstFactoryThatKnowsAnIDWins)
{
    // The application's factory added second: the standard factory's plain
    // object wins for -22. Added first, the application's own object wins.
    Manager().AddUserFactory(nullptr, false); // nothing is checked, nothing asked
    Manager().AddUserFactory(new CGUIStandardFactory(), true);
    Manager().AddUserFactory(new CFmFactory(1), true);
    std::unique_ptr<CGUIObject> pkStandard(LoadControl(Leaf(GUI_OBJECT)));
    EXPECT_EQ(LoadedTypeOf(*pkStandard), typeid(CGUIObject));
    EXPECT_TRUE(Manager().CurrentlyStreamingObjectExists());
    EXPECT_FALSE(Manager().DialogLoadingError());
    // An ID only the later factory knows is still found.
    std::unique_ptr<CGUIObject> pkLater(LoadControl(Leaf(6)));
    EXPECT_EQ(LoadedTypeOf(*pkLater), typeid(CFmObject));

    CGUIComponentManager::GetInstance().DeleteFactoryManager();
    CFmFactory kFirst(0);
    CFmFactory kSecond(1);
    Manager().AddUserFactory(&kFirst, false); // not owned: must survive the manager
    Manager().AddUserFactory(new CGUIStandardFactory(), true);
    Manager().AddUserFactory(&kSecond, false);
    std::unique_ptr<CGUIObject> pkOwn(LoadControl(Leaf(GUI_OBJECT)));
    EXPECT_EQ(LoadedTypeOf(*pkOwn), typeid(CFmObject));
    std::unique_ptr<CGUIObject> pkSecond(LoadControl(Leaf(6)));
    EXPECT_EQ(LoadedTypeOf(*pkSecond), typeid(CFmObject)) << "the first returned null, the next was asked";
    CGUIComponentManager::GetInstance().DeleteFactoryManager();
    EXPECT_EQ(kFirst.RefCount(), 0);

    // A factory added twice, owned both times, is deleted once.
    CGUIFactory* pkTwice = new CFmFactory();
    Manager().AddUserFactory(pkTwice, true);
    Manager().AddUserFactory(pkTwice, true);
    CGUIComponentManager::GetInstance().DeleteFactoryManager();
}

TEST_F(FactoryManagerTest, WithoutFactoriesEveryIDButNoneFails)
{
    const std::string kNoFactories = "ERROR: CGUIFactoryManager::CheckNofFactoryEntries: There are no factories in the "
                                     "factory list. Please create and add at least the standard factory.\n";
    {
        CTraceCapture kTrace;
        EXPECT_THROW(LoadControl(Leaf(GUI_OBJECT)), CGUIException);
        EXPECT_TRUE(kTrace.Contains(kNoFactories));
        EXPECT_FALSE(kTrace.Contains("Invalid control ID"));
    }
    {
        CTraceCapture kTrace;
        const std::string kBehaviour = "<GUIBehaviour>\n<BehaviourClassID>3</BehaviourClassID>\n</GUIBehaviour>\n";
        EXPECT_THROW(Run<CGUIBehaviourDecorator*>(kBehaviour, [this] { return Manager().LoadBehaviourFromStream(); }),
                     CGUIException);
        EXPECT_TRUE(kTrace.Contains(kNoFactories));
    }
    // "None" needs no factory.
    const std::string kNone = "<GUILayouter>\n<LayouterClassID>0</LayouterClassID>\n</GUILayouter>\n";
    EXPECT_EQ(Run<CGUILayouter*>(kNone, [this] { return Manager().LoadLayouterFromStream(); }), nullptr);
}

TEST_F(FactoryManagerTest, SubObjects)
{
    AddFactories();
    // ID 0 is "none" and consumes the element's closing tag: the owner's
    // next field is read next.
    const std::string kNone = "<GUIBehaviour>\n<BehaviourClassID>0</BehaviourClassID>\n</GUIBehaviour>\n<Next>7</Next>\n";
    EXPECT_EQ(Run<int>(kNone,
                       [this] {
                           EXPECT_EQ(Manager().LoadBehaviourFromStream(), nullptr);
                           return CGUIStreamReader::GetInstance().ReadInt("Next");
                       }),
              7);

    const std::string kBehaviour =
        "<GUIBehaviour>\n<BehaviourClassID>3</BehaviourClassID>\n<ClassVersion>1</ClassVersion>\n<Value>5</Value>\n"
        "</GUIBehaviour>\n";
    std::unique_ptr<CGUIBehaviourDecorator> pkBehaviour(
        Run<CGUIBehaviourDecorator*>(kBehaviour, [this] { return Manager().LoadBehaviourFromStream(); }));
    ASSERT_NE(dynamic_cast<CFmBehaviour*>(pkBehaviour.get()), nullptr);
    EXPECT_EQ(static_cast<CFmBehaviour*>(pkBehaviour.get())->m_iValue, 5);
    EXPECT_EQ(m_uiConsumed, kBehaviour.size() - 1) << "the closing tag is read";
    pkBehaviour.reset();

    // Older files name the call-API command 10002.
    const std::string kCallAPI = "<Cmd>\n<CommandClassID>10002</CommandClassID>\n<ClassVersion>1</ClassVersion>\n"
                                 "<ApplicationAPI>Old</ApplicationAPI>\n<Parameter>1</Parameter>\n"
                                 "<ClassVersion>1</ClassVersion>\n<AdditionalCmdCount>0</AdditionalCmdCount>\n</Cmd>\n";
    CGUICommandPtr pkCommand = Run<CGUICommandPtr>(kCallAPI, [this] { return Manager().LoadCommandFromStream(); });
    ASSERT_NE(dynamic_cast<CGUICallAPICmd*>(pkCommand.RawPtr()), nullptr);
    EXPECT_EQ(TestSupport::ToStd(static_cast<CGUICallAPICmd*>(pkCommand.RawPtr())->GetAPI()), "Old");
    pkCommand = CGUICommandPtr();

    // An unknown ID and an object that fails while reading (deleted) give the
    // same report and a streaming failure.
    struct
    {
        std::string kText;
        std::string kInvalid;
    } akCases[] = {
        {"<GUIBehaviour>\n<BehaviourClassID>99</BehaviourClassID>\n</GUIBehaviour>\n", "Invalid behaviour ID 99.\n"},
        {"<GUIBehaviour>\n<BehaviourClassID>3</BehaviourClassID>\n<ClassVersion>1</ClassVersion>\n<Value>-1</Value>\n"
         "</GUIBehaviour>\n",
         "Invalid behaviour ID 3.\n"},
    };
    for (const auto& rkCase : akCases)
    {
        CTraceCapture kTrace;
        EXPECT_THROW(Run<CGUIBehaviourDecorator*>(rkCase.kText, [this] { return Manager().LoadBehaviourFromStream(); }),
                     CGUIStreamingException);
        ASSERT_EQ(kTrace.m_kLines.size(), 2u);
        EXPECT_NE(kTrace.m_kLines[0].find("ERROR: CGUIFactoryManager::LoadBehaviourFromStream: " + rkCase.kInvalid),
                  std::string::npos);
        EXPECT_NE(kTrace.m_kLines[1].find("ERROR: CGUIFactoryManager::LoadBehaviourFromStream: Could not load "
                                          "behaviour from streaming file.\n"),
                  std::string::npos);
        EXPECT_EQ(g_iFmAlive, 0);
    }
    // A layouter record cut after its ID: the created layouter fails to
    // read itself and is reported like an unknown one.
    CTraceCapture kTrace;
    const std::string kLayouter = "<GUILayouter>\n<LayouterClassID>-1</LayouterClassID>\n</GUILayouter>\n";
    EXPECT_THROW(Run<CGUILayouter*>(kLayouter, [this] { return Manager().LoadLayouterFromStream(); }),
                 CGUIStreamingException);
    EXPECT_TRUE(kTrace.Contains("ERROR: CGUIFactoryManager::LoadLayouterFromStream: Invalid layouter ID -1.\n"));
}

TEST_F(FactoryManagerTest, AControlThatFailsWhileReadingIsDeletedWhateverItThrows)
{
    AddFactories();
    // A streaming failure: the tree read so far comes back, without the
    // failing control; the report names its ID.
    {
        CTraceCapture kTrace;
        CGUIObject* pkTree = LoadCarried(Composite({Leaf(1), Leaf(2), Leaf(1)}, "Top"));
        ASSERT_NE(pkTree, nullptr);
        EXPECT_EQ(static_cast<CGUICompositeObject*>(pkTree)->GetNumberOfChildren(), 1u);
        EXPECT_TRUE(Manager().DialogLoadingError());
        delete pkTree;
        EXPECT_TRUE(kTrace.Contains("ERROR: CGUIFactoryManager::LoadDialogFromStream: Invalid control ID 2 on Element "
                                    "'Child'.\n"));
    }
    // Any other exception passes on; everything built is deleted.
    for (int iID : {3, 4})
    {
        CTraceCapture kTrace;
        EXPECT_ANY_THROW(LoadControl(Composite({Leaf(1), Leaf(iID)}, "Top"))) << iID;
        EXPECT_EQ(g_iFmAlive, 0) << iID;
        EXPECT_TRUE(kTrace.Contains("ERROR: CGUIFactoryManager::LoadDialogFromStream: Could not load dialog from "
                                    "streaming file.\n"));
        EXPECT_EQ(Manager().GetCurrentlyStreamingObject(), nullptr);
    }
    // The same in a binary stream, cut short anywhere: nothing leaks.
    std::unique_ptr<CGUIObject> pkTree(LoadControl(Composite({Leaf(1), Composite({Leaf(1)}), Leaf(1)}, "Top")));
    std::string kBytes;
    {
        TestSupport::CTestBinaryStreamWriter kWriter(true, 0);
        pkTree->WriteToStream(true);
        kBytes = kWriter.Bytes();
    }
    pkTree.reset();
    for (size_t tCut = 4; tCut < kBytes.size(); tCut += 7)
    {
        std::string kPart = kBytes.substr(0, tCut);
        Zov_MemoryFile kFile(&kPart[0], static_cast<Zov_UInt>(kPart.size()), FS_READACCESS);
        CGUIStreamReaderBinary kReader;
        kReader.SetStreamingFile(&kFile);
        kReader.ReadStreamingFileHeader();
        try
        {
            delete Manager().LoadDialogFromStream();
            ADD_FAILURE() << "a stream cut at " << tCut << " was accepted";
        }
        catch (CGUIStreamingControlException& rkException)
        {
            delete rkException.GetGUIObject();
        }
        catch (CGUIException&)
        {
        }
        EXPECT_EQ(g_iFmAlive, 0) << tCut;
    }
}

TEST_F(FactoryManagerTest, SkipModeSkipsFailingElementsOfTagStreamsOnly)
{
    AddFactories();
    Manager().SetSkipCorruptedData(true);
    EXPECT_TRUE(Manager().GetSkipCorruptedData());
    // An unknown element nested two levels deep in blocks of its own tag is
    // skipped up to its own closing tag; so are failing controls of every
    // kind and an unknown behaviour. Loading goes on after each.
    const std::string kUnknown = "<Child>\n<ControlClassID>99</ControlClassID>\n<Child>\n<Child>\n<X>1</X>\n</Child>\n"
                                 "</Child>\n</Child>\n";
    const std::string kBadBehaviour = "<GUIBehaviour>\n<BehaviourClassID>98</BehaviourClassID>\n<Child>\n</Child>\n"
                                      "</GUIBehaviour>\n";
    const std::string kWithBadBehaviour =
        "<Child>\n<ControlClassID>1</ControlClassID>\n" + ObjectBody(kBadBehaviour) + "</Child>\n";
    CTraceCapture kTrace;
    std::unique_ptr<CGUIObject> pkTree(
        LoadControl(Composite({Leaf(1), kUnknown, Leaf(2), Leaf(3), Leaf(4), kWithBadBehaviour, Leaf(1)}, "Top")));
    ASSERT_NE(pkTree, nullptr);
    CGUICompositeObject* pkTop = static_cast<CGUICompositeObject*>(pkTree.get());
    EXPECT_EQ(pkTop->GetNumberOfChildren(), 3u) << "two plain objects and the one whose behaviour was skipped";
    EXPECT_EQ(pkTop->GetChild(1)->GetBehaviour(), nullptr);
    EXPECT_EQ(m_uiConsumed + 1, Composite({Leaf(1), kUnknown, Leaf(2), Leaf(3), Leaf(4), kWithBadBehaviour,
                                           Leaf(1)}, "Top").size());
    EXPECT_TRUE(kTrace.Contains("ERROR: CGUIFactoryManager::LoadDialogFromStream: skipped corrupted data beginning at "
                                "line "));
    EXPECT_TRUE(kTrace.Contains(" ID: 99 Tag: Child\n"));
    EXPECT_TRUE(kTrace.Contains(" ID: 2 Tag: Child\n"));
    EXPECT_TRUE(kTrace.Contains(" ID: 3 Tag: Child\n"));
    EXPECT_TRUE(kTrace.Contains(" ID: 4 Tag: Child\n"));
    EXPECT_TRUE(kTrace.Contains(" ID: 98 Tag: GUIBehaviour\n"));
    EXPECT_FALSE(kTrace.Contains("Invalid control ID"));
    pkTree.reset();

    // A skipped element that never ends fails like any truncated stream.
    EXPECT_THROW(LoadControl("<Child>\n<ControlClassID>99</ControlClassID>\n<Child>\n"), CGUIStreamingControlException);
    delete LoadCarried(Composite({"<Child>\n<ControlClassID>99</ControlClassID>\n<Child>\n"}, "Top"));

    // A binary stream has no tags to skip to: the element fails as usual.
    std::string kBytes;
    {
        TestSupport::CTestBinaryStreamWriter kWriter(false, 0);
        kWriter.WriteInt(99, "ControlClassID");
        kBytes = kWriter.Bytes();
    }
    Zov_MemoryFile kFile(&kBytes[0], static_cast<Zov_UInt>(kBytes.size()), FS_READACCESS);
    CGUIStreamReaderBinary kReader;
    kReader.SetStreamingFile(&kFile);
    kReader.ReadStreamingFileHeader();
    CTraceCapture kBinaryTrace;
    EXPECT_THROW(Manager().LoadDialogFromStream(), CGUIStreamingControlException);
    EXPECT_TRUE(kBinaryTrace.Contains("ERROR: CGUIFactoryManager::LoadDialogFromStream: Invalid control ID 99 on "
                                      "Element ''.\n"));
    EXPECT_FALSE(kBinaryTrace.Contains("skipped"));
}

TEST_F(FactoryManagerTest, NestingIsBounded)
{
    AddFactories();
    static_assert(CGUIFactoryManager::MAX_NESTING_DEPTH == 24, "the tests below count on 24 levels");
    // 22 composites, the leaf and the leaf's behaviour element: 24 levels load.
    std::unique_ptr<CGUIObject> pkDeep(LoadControl(Chain(22)));
    EXPECT_EQ(ChainDepth(pkDeep.get()), 22u);
    pkDeep.reset();
    // One more is refused; the levels above it come back. So does a file
    // far deeper than any stack would take, with skipping on or off.
    for (bool bSkip : {false, true})
    {
        Manager().SetSkipCorruptedData(bSkip);
        for (unsigned int uiDepth : {23u, 3000u})
        {
            CTraceCapture kTrace;
            CGUIObject* pkTree = LoadCarried(Chain(uiDepth));
            EXPECT_TRUE(kTrace.Contains("ERROR: CGUIFactoryManager: Elements nested more than 24 levels deep at line "))
                << uiDepth;
            EXPECT_LE(ChainDepth(pkTree), 22u);
            delete pkTree;
        }
    }
    Manager().SetSkipCorruptedData(false);
    // Sub-objects count too: commands within commands.
    std::string kCommands = "<Cmd>\n<CommandClassID>5</CommandClassID>\n<ClassVersion>1</ClassVersion>\n"
                            "<AdditionalCmdCount>0</AdditionalCmdCount>\n</Cmd>\n";
    for (int i = 0; i < 30; ++i)
    {
        kCommands = "<Cmd>\n<CommandClassID>5</CommandClassID>\n<ClassVersion>1</ClassVersion>\n"
                    "<AdditionalCmdCount>1</AdditionalCmdCount>\n<RemoveAfterExecution>false</RemoveAfterExecution>\n" +
                    kCommands + "</Cmd>\n";
    }
    CTraceCapture kTrace;
    EXPECT_THROW(Run<CGUICommandPtr>(kCommands, [this] { return Manager().LoadCommandFromStream(); }),
                 CGUIStreamingException);
    EXPECT_TRUE(kTrace.Contains("Elements nested more than 24 levels deep"));
}

TEST_F(FactoryManagerTest, StandardImagesAreOffWhileAFactoryBuildsAControl)
{
    AddFactories();
    CGUIProperties& rkProperties = CGUIComponentManager::GetInstance().GetProperties();
    rkProperties.Init();
    for (bool bBefore : {true, false})
    {
        rkProperties.SetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES, bBefore);
        g_bFmStandardImagesSeen = true;
        delete LoadControl(Leaf(5));
        EXPECT_FALSE(g_bFmStandardImagesSeen);
        EXPECT_EQ(rkProperties.GetGlobalBoolProperty(GUI_PROP_USE_STANDARD_IMAGES), bBefore);
    }
    CGUIComponentManager::GetInstance().DeleteProperties();
}

} // namespace
