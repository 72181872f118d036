// The standard factory's class table (complete, one row per ID), retired and
// unknown IDs, classes this program lacks, and the descriptor registry of
// application factories.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>

#include "GUICommand.h"
#include "GUICompositeBehaviour.h"
#include "GUICompositeObject.h"
#include "GUILayouter.h"
#include "GUIText.h"
#if __has_include("GUIAnimation.h")
#include "GUIAnimation.h"
#endif
#include "GUIStandardFactory.h"
#include "GUIStandardFactoryTable.h"

#include "GUITestWrappers.h"
#include "TraceCapture.h"

namespace
{
/// The dynamic type of an object, asked of a plain reference (typeid of a
/// smart pointer's dereference would call into it inside typeid).
template <class T>
const std::type_info& CreatedTypeOf(const T& rkObject)
{
    // Binding the object to a const reference makes typeid look up the dynamic type of the
    // polymorphic object, so a subclass is told apart from its base.
    return typeid(rkObject);
}


using TestSupport::CGUITestScope;
using TestSupport::CTraceCapture;

/// Each family: its table, its start tag and its creation operation.
struct FactoryFamily_t
{
    // Doubles as the key that Creates and RowsOf compare against and as the operation name in the
    // expected error trace.
    const char* pcName;
    // The table's row count is derived from it: a start tag of -40 means 39 rows with IDs -1 to
    // -39.
    int iStartTag;
    // An ID that the unknown-ID test expects the standard factory to create nothing for.
    int iInternal;
};

const FactoryFamily_t akFamilies[] = {
    {"CreateControl", CTRL_START_TAG, ONDRIVEL_INTERNAL_CONTROL},
    {"CreateLayouter", LAYOUTER_START_TAG, ONDRIVEL_INTERNAL_LAYOUTER},
    {"CreateBehaviour", BEHAVIOUR_START_TAG, ONDRIVEL_INTERNAL_BHV},
    {"CreateCommand", COMMAND_START_TAG, ONDRIVEL_INTERNAL_CMD},
    {"CreateText", TT_START_TAG, ONDRIVEL_INTERNAL_TT},
    {"CreateAnimation", ANIMATION_TYPE_START_TAG, ONDRIVEL_INTERNAL_ANIMATION_TYPE},
};

/// Creates through the family's operation; true when an object came back
/// (which is deleted again).
bool Creates(CGUIFactory& rkFactory, const std::string& kFamily, int iID)
{
    // The family name picks the operation; each branch hands the result to an owner, so any
    // created object is deleted before returning.
    if (kFamily == "CreateControl")
    {
        std::unique_ptr<CGUIObject> pkObject(rkFactory.CreateControl(static_cast<ControlClassID_t>(iID)));
        return pkObject != nullptr;
    }
    if (kFamily == "CreateBehaviour")
    {
        std::unique_ptr<CGUIBehaviourDecorator> pkObject(rkFactory.CreateBehaviour(static_cast<BehaviourClassID_t>(iID)));
        return pkObject != nullptr;
    }
    if (kFamily == "CreateLayouter")
    {
        std::unique_ptr<CGUILayouter> pkObject(rkFactory.CreateLayouter(static_cast<LayouterClassID_t>(iID)));
        return pkObject != nullptr;
    }
    if (kFamily == "CreateCommand")
    {
        // Commands come back through their own pointer type, which tests true only when it holds a
        // command.
        CGUICommandPtr pkObject(rkFactory.CreateCommand(static_cast<CommandClassID_t>(iID)));
        return static_cast<bool>(pkObject);
    }
    if (kFamily == "CreateText")
    {
        std::unique_ptr<CGUIText> pkObject(rkFactory.CreateText(static_cast<TextTypeID_t>(iID)));
        return pkObject != nullptr;
    }
    // Any name not matched above is taken as the animation family.
    CGUIAnimation* pkAnimation = rkFactory.CreateAnimation(static_cast<AnimationType_t>(iID));
#if __has_include("GUIAnimation.h")
    // Deleting needs the complete animation type, so the delete is compiled only where that header
    // exists.
    delete pkAnimation;
#endif
    return pkAnimation != nullptr;
}

/// The rows of a family as (ID, name, has creator).
template <class Descriptor>
std::vector<std::tuple<int, std::string, bool>> FactoryRows(
    const NGUIStandardFactoryTable::Table_t<Descriptor>& rkTable)
{
    std::vector<std::tuple<int, std::string, bool>> kRows;
    for (unsigned int i = 0; i < rkTable.uiCount; ++i)
    {
        // A row counts as having a creator only when its creation function pointer is set.
        kRows.emplace_back(rkTable.pkRows[i].m_iID, rkTable.pkRows[i].m_kClassName,
                           rkTable.pkRows[i].m_pkCreate != nullptr);
    }
    return kRows;
}

std::vector<std::tuple<int, std::string, bool>> RowsOf(const std::string& kFamily)
{
    using namespace NGUIStandardFactoryTable;
    // Each branch wraps the matching standard table; as in Creates, an unmatched name falls
    // through to the animations.
    if (kFamily == "CreateControl") return FactoryRows(NGUIStandardFactoryTable::Controls());
    if (kFamily == "CreateLayouter") return FactoryRows(NGUIStandardFactoryTable::Layouters());
    if (kFamily == "CreateBehaviour") return FactoryRows(NGUIStandardFactoryTable::Behaviours());
    if (kFamily == "CreateCommand") return FactoryRows(NGUIStandardFactoryTable::Commands());
    if (kFamily == "CreateText") return FactoryRows(NGUIStandardFactoryTable::TextTypes());
    return FactoryRows(NGUIStandardFactoryTable::Animations());
}

class StandardFactoryTest : public ::testing::Test
{
protected:
    // Declared before the factory, so it is constructed first and destroyed last.
    CGUITestScope<> m_kScope;
    CGUIStandardFactory m_kFactory;
};

TEST_F(StandardFactoryTest, EveryStandardIDHasExactlyOneRowInOrder)
{
    for (const FactoryFamily_t& rkFamily : akFamilies)
    {
        const auto kRows = RowsOf(rkFamily.pcName);
        // The row count must be -iStartTag - 1, so no standard ID lacks a row.
        ASSERT_EQ(kRows.size(), static_cast<size_t>(-rkFamily.iStartTag - 1)) << rkFamily.pcName;
        for (size_t i = 0; i < kRows.size(); ++i)
        {
            // Row i must carry ID -(i + 1), so the rows run -1, -2, ... without gaps, duplicates
            // or reordering.
            EXPECT_EQ(std::get<0>(kRows[i]), -static_cast<int>(i) - 1) << rkFamily.pcName;
            // rfind at position 0 returns 0 only when the class name begins with "CGUI".
            EXPECT_EQ(std::get<1>(kRows[i]).rfind("CGUI", 0), 0u) << rkFamily.pcName << " row " << i;
        }
    }
}

TEST_F(StandardFactoryTest, RetiredIDsLoadAsPlainObjects)
{
    std::vector<int> kPlain = {GUI_OBJECT,       GUI_TABLEVIEW, GUI_MENU_BAR, GUI_MENU, GUI_MENUITEMSEPARATOR,
                               GUI_MENUITEM,     GUI_MULTILINEEDIT, GUI_EDITABLE_TEXT_CONTAINER};
    // Retired IDs count downward, so the loop walks from GUI_UNUSED1 down to GUI_UNUSED16
    // inclusive.
    for (int iID = GUI_UNUSED1; iID >= GUI_UNUSED16; --iID) kPlain.push_back(iID);
    for (int iID : kPlain)
    {
        std::unique_ptr<CGUIObject> pkObject(m_kFactory.CreateControl(static_cast<ControlClassID_t>(iID)));
        ASSERT_NE(pkObject, nullptr) << iID;
        // Comparing with typeid(CGUIObject) demands exactly the base class, not a subclass.
        EXPECT_EQ(CreatedTypeOf(*pkObject), typeid(CGUIObject)) << iID;
    }
    // A live ID next to the retired ones still yields its own class.
    std::unique_ptr<CGUIObject> pkComposite(m_kFactory.CreateControl(GUI_COMPOSITEOBJECT));
    EXPECT_EQ(CreatedTypeOf(*pkComposite), typeid(CGUICompositeObject));
    std::unique_ptr<CGUIBehaviourDecorator> pkBehaviour(m_kFactory.CreateBehaviour(BEHAVIOUR_COMPOSITE));
    EXPECT_EQ(CreatedTypeOf(*pkBehaviour), typeid(CGUICompositeBehaviour));
}

TEST_F(StandardFactoryTest, ClassesThisProgramLacksAreReportedWithTheirID)
{
    // Every row without a creator: nothing is created and the ID is named;
    // never a stand-in object. The rows with a creator create something.
    for (const FactoryFamily_t& rkFamily : akFamilies)
    {
        for (const auto& rkRow : RowsOf(rkFamily.pcName))
        {
            // A fresh capture per row, so the count of exactly one line below belongs to this
            // row's call alone.
            CTraceCapture kTrace;
            const bool bCreated = Creates(m_kFactory, rkFamily.pcName, std::get<0>(rkRow));
            EXPECT_EQ(bCreated, std::get<2>(rkRow)) << rkFamily.pcName << " " << std::get<0>(rkRow);
            if (!std::get<2>(rkRow))
            {
                // Built from the row itself: for a row named CGUIX with ID -7 it reads "Class
                // CGUIX of ID -7 is not available in this program."
                const std::string kLine = std::string("ERROR: CGUIStandardFactory::") + rkFamily.pcName + ": Class " +
                                          std::get<1>(rkRow) + " of ID " + std::to_string(std::get<0>(rkRow)) +
                                          " is not available in this program.\n";
                ASSERT_EQ(kTrace.m_kLines.size(), 1u);
                EXPECT_NE(kTrace.m_kLines[0].find(kLine), std::string::npos) << kTrace.m_kLines[0];
            }
        }
    }
    // One such row by its call, for as long as a control is missing.
    for (const auto& rkRow : RowsOf("CreateControl"))
    {
        // Only the first row without a creator is checked here; if every control row has one, the
        // loop body never runs.
        if (std::get<2>(rkRow)) continue;
        CTraceCapture kTrace;
        // Null is expected, so nothing is owned or deleted.
        EXPECT_EQ(m_kFactory.CreateControl(static_cast<ControlClassID_t>(std::get<0>(rkRow))), nullptr);
        EXPECT_TRUE(kTrace.Contains("CGUIStandardFactory::CreateControl: Class " + std::get<1>(rkRow) + " of ID " +
                                    std::to_string(std::get<0>(rkRow)) + " is not available"));
        break;
    }
}

TEST_F(StandardFactoryTest, UnknownIDsAreNoErrorAndTheBaseKnowsNothing)
{
    // A bare base factory, used to show that it creates nothing for any ID.
    CGUIFactory kBase;
    for (const FactoryFamily_t& rkFamily : akFamilies)
    {
        CTraceCapture kTrace;
        // Covers "none" (0), the start tag itself, one beyond it, positive IDs and the internal
        // ID.
        for (int iID : {0, rkFamily.iStartTag, rkFamily.iStartTag - 1, 1, 5, rkFamily.iInternal})
        {
            EXPECT_FALSE(Creates(m_kFactory, rkFamily.pcName, iID)) << rkFamily.pcName << " " << iID;
        }
        // Runs from one past the start tag through every standard ID, 0 and up to 3; the base must
        // answer null for all of them.
        for (int iID = rkFamily.iStartTag - 1; iID <= 3; ++iID)
        {
            EXPECT_FALSE(Creates(kBase, rkFamily.pcName, iID)) << rkFamily.pcName << " " << iID;
        }
        // Checked after both loops: neither the standard factory's unknown IDs nor the base
        // factory may write any trace line.
        EXPECT_TRUE(kTrace.m_kLines.empty()) << rkFamily.pcName;
    }
}

/// An application's factory that creates from registered descriptors.
class CDescriptorFactory : public CGUIFactory
{
public:
    CGUIObject* CreateControl(const ControlClassID_t& eID) override
    {
        // Looks eID up among the descriptors registered on this factory; as the test shows, an
        // unregistered ID or a descriptor without a creator gives null.
        return CreateFromDescriptors(m_kControlVector, eID);
    }
};

CGUIObject* NewPlain()
{
    return new CGUIObject();
}

CGUIObject* NewComposite()
{
    return new CGUICompositeObject();
}

TEST_F(StandardFactoryTest, DescriptorRegistry)
{
    CDescriptorFactory kFactory;
    kFactory.RegisterControl(ControlDescriptor(7, "Plain", &NewPlain));
    kFactory.RegisterControl(ControlDescriptor(8, "Composite", &NewComposite));
    // A descriptor with a null creator is accepted but creates nothing.
    kFactory.RegisterControl(ControlDescriptor(9, "Nothing", nullptr));
    std::unique_ptr<CGUIObject> pkSeven(kFactory.CreateControl(static_cast<ControlClassID_t>(7)));
    EXPECT_EQ(CreatedTypeOf(*pkSeven), typeid(CGUIObject));
    EXPECT_EQ(kFactory.CreateControl(static_cast<ControlClassID_t>(9)), nullptr);
    EXPECT_EQ(kFactory.CreateControl(static_cast<ControlClassID_t>(10)), nullptr);

    // The same ID again: the first registered stays in charge.
    EXPECT_FALSE(kFactory.RegisterControl(ControlDescriptor(7, "Composite again", &NewComposite)));
    // The listing holds three entries, so the duplicate ID was not added, and the first keeps
    // index 0.
    Zov_TArray<ControlDescriptor> kControls;
    kFactory.GetControls(kControls);
    ASSERT_EQ(kControls.GetQuantity(), 3u);
    EXPECT_STREQ(kControls[0].m_kClassName, "Plain");
    std::unique_ptr<CGUIObject> pkFirst(kFactory.CreateControl(static_cast<ControlClassID_t>(7)));
    EXPECT_EQ(CreatedTypeOf(*pkFirst), typeid(CGUIObject));

    // Removing ID 8 leaves 7 and 9 in their registration order.
    kFactory.UnregisterControl(8);
    kFactory.GetControls(kControls);
    ASSERT_EQ(kControls.GetQuantity(), 2u);
    EXPECT_EQ(kControls[0].m_iID, 7);
    EXPECT_EQ(kControls[1].m_iID, 9);
    EXPECT_EQ(kFactory.CreateControl(static_cast<ControlClassID_t>(8)), nullptr);

    // Animation descriptors live in a separate list from the controls.
    kFactory.RegisterAnimation(AnimationDescriptor(1, "Anim", nullptr));
    Zov_TArray<AnimationDescriptor> kAnimations;
    kFactory.GetAnimations(kAnimations);
    EXPECT_EQ(kAnimations.GetQuantity(), 1u);
    // Clear empties both lists, so the summed count below is 0.
    kFactory.Clear();
    kFactory.GetControls(kControls);
    kFactory.GetAnimations(kAnimations);
    EXPECT_EQ(kControls.GetQuantity() + kAnimations.GetQuantity(), 0u);
    // A default-constructed descriptor has ID 0, an empty name and no creator.
    const ControlDescriptor kFresh;
    EXPECT_EQ(kFresh.m_iID, 0);
    EXPECT_STREQ(kFresh.m_kClassName, "");
    EXPECT_EQ(kFresh.m_pkCreate, nullptr);
}

} // namespace
