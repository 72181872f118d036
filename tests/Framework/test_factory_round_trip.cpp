// Every class the standard factory creates survives a write, a read through
// the factory manager and a second write with identical bytes, in every
// stream form. The table test follows the factory's class table, so each
// class is covered as soon as its row creates it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "GUIAnimation.h"
#include "GUICommand.h"
#include "GUILayouter.h"
#include "GUIStandardFactory.h"
#include "GUIStandardFactoryTable.h"
#include "GUIText.h"

#include "GUITestStreams.h"
#include "GUITestWrappers.h"

namespace
{

using TestSupport::RoundTripAllForms;

template <class T>
void SameClass(const T& rkWritten, T& rkRead)
{
    EXPECT_EQ(typeid(rkWritten), typeid(rkRead));
}

/// Write, read and write again in every form; a stream that does not load
/// again fails the test.
template <class T, class LoadFn>
void RoundTripOne(T& rkObject, LoadFn fnLoad)
{
    try
    {
        RoundTripAllForms(rkObject, fnLoad, &SameClass<T>);
    }
    catch (CGUIException&)
    {
        ADD_FAILURE() << "what the class wrote does not load again";
    }
}

/// For every row of the table that creates its class: a default object of
/// it, written, loaded with fnLoad and written again in every form.
template <class T, class Descriptor, class LoadFn>
unsigned int RoundTripRows(const NGUIStandardFactoryTable::Table_t<Descriptor>& rkTable, LoadFn fnLoad)
{
    unsigned int uiCovered = 0;
    for (unsigned int i = 0; i < rkTable.uiCount; ++i)
    {
        const Descriptor& rkRow = rkTable.pkRows[i];
        if (rkRow.m_pkCreate == nullptr) continue;
        SCOPED_TRACE(std::string(rkRow.m_kClassName) + " (" + std::to_string(rkRow.m_iID) + ")");
        std::unique_ptr<T> pkObject(rkRow.m_pkCreate());
        EXPECT_NE(nullptr, pkObject);
        if (pkObject) RoundTripOne(*pkObject, fnLoad);
        ++uiCovered;
    }
    return uiCovered;
}

/// Texts, once they are streamable objects (before, no row creates one).
template <class Text>
unsigned int RoundTripTexts()
{
    if constexpr (std::is_base_of<CGUIStreamableObject, Text>::value)
    {
        return RoundTripRows<Text>(NGUIStandardFactoryTable::TextTypes(), &TestSupport::LoadText<Text>);
    }
    else
    {
        for (unsigned int i = 0; i < NGUIStandardFactoryTable::TextTypes().uiCount; ++i)
        {
            EXPECT_EQ(nullptr, NGUIStandardFactoryTable::TextTypes().pkRows[i].m_pkCreate);
        }
        return 0;
    }
}

class FactoryRoundTripTest : public ::testing::Test
{
protected:
    FactoryRoundTripTest()
    {
        CGUIComponentManager::GetInstance().GetFactoryManager().AddUserFactory(new CGUIStandardFactory(), true);
    }
    TestSupport::CGUITestScope<> m_kScope;
};

TEST_F(FactoryRoundTripTest, EveryCreatedClassWritesTheSameBytesAfterAReadBack)
{
    using namespace NGUIStandardFactoryTable;
    unsigned int uiCovered = 0;
    uiCovered += RoundTripRows<CGUIObject>(NGUIStandardFactoryTable::Controls(), &TestSupport::LoadControl<CGUIObject>);
    uiCovered += RoundTripRows<CGUIBehaviourDecorator>(NGUIStandardFactoryTable::Behaviours(),
                                                       &TestSupport::LoadBehaviour<CGUIBehaviourDecorator>);
    uiCovered +=
        RoundTripRows<CGUILayouter>(NGUIStandardFactoryTable::Layouters(), &TestSupport::LoadLayouter<CGUILayouter>);
    uiCovered += RoundTripTexts<CGUIText>();
    uiCovered += RoundTripRows<CGUIAnimation>(NGUIStandardFactoryTable::Animations(),
                                              &TestSupport::LoadAnimation<CGUIAnimation>);
    // Commands are shared: their owners hold them through the shared pointer.
    const Table_t<CommandDescriptor> kCommands = NGUIStandardFactoryTable::Commands();
    for (unsigned int i = 0; i < kCommands.uiCount; ++i)
    {
        if (kCommands.pkRows[i].m_pkCreate == nullptr) continue;
        SCOPED_TRACE(kCommands.pkRows[i].m_kClassName);
        CGUICommandPtr pkCommand(kCommands.pkRows[i].m_pkCreate());
        RoundTripOne(*pkCommand, &TestSupport::LoadCommand<CGUICommand>);
        ++uiCovered;
    }
    EXPECT_GE(uiCovered, 14u) << "at least the plain and composite objects, six behaviours and six layouters";
}

} // namespace
