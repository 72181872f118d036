// Colour-property observer: slots that follow global properties, the
// registration held exactly while a slot is bound, stream round trips of a
// bound colour, and indices, types and IDs that change nothing.
#include <gtest/gtest.h>

#include <string>

#include "GUIColorPropertyObserver.h"
#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIProperties.h"
#include "GUIStreamReaderXML.h"
#include "GUIStreamWriterXML.h"
#include "TraceCapture.h"
#include "Zov_MemoryFile.h"

namespace
{

// Casts any int to a property ID; used for a valid ID (5) and for one the properties refuse (500).
GlobalProperty_t Prop(int i)
{
    return static_cast<GlobalProperty_t>(i);
}

/// A control's colours: counts the hook's calls.
class CColourControl : public CGUIColorPropertyObserver
{
public:
    // Counts calls to the hook, which the tests compare against the number of property changes.
    void OnColorPropertyChange() override { ++m_uiChanges; }
    unsigned int Subjects() const { return GetSubjectList().GetQuantity(); }
    unsigned int m_uiChanges = 0;
};

class ColourObserverTest : public ::testing::Test
{
protected:
    ColourObserverTest()
    {
        // Properties are deleted at both ends so each test starts from fresh values: the default
        // colour 0xFF0000AA and property 5 at 0xFF0000BB.
        CGUIComponentManager::GetInstance().DeleteProperties();
        Props().SetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR, 0xFF0000AAu);
        Props().SetGlobalColorProperty(Prop(5), 0xFF0000BBu);
    }
    ~ColourObserverTest() override { CGUIComponentManager::GetInstance().DeleteProperties(); }

    CGUIProperties& Props() { return CGUIComponentManager::GetInstance().GetProperties(); }

    // Collects logged text so a test can check the message logged for a refused property ID.
    TestSupport::CTraceCapture m_kTrace;
};

TEST_F(ColourObserverTest, BoundSlotsFollowTheirPropertyWhileAnyIsBound)
{
    CColourControl kControl;
    // With index 1 this also creates slot 0, giving two slots.
    kControl.AddColorProperty(1, false, 0x11u, DUMMY_PROPERTY);
    EXPECT_EQ(2u, kControl.GetNOFColorProperties());
    kControl.SetColorProperty(0, GUI_PROP_DEFAULT_COLOR);
    kControl.SetColorProperty(1, GUI_PROP_DEFAULT_COLOR);
    EXPECT_EQ(0xFF0000AAu, kControl.GetColorValue(0));
    // Two slots bound to one property share a single registration, and one change of that property
    // calls the hook once.
    EXPECT_EQ(1u, kControl.Subjects()) << "one registration for both slots";

    Props().SetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR, 0xFF123456u);
    EXPECT_EQ(0xFF123456u, kControl.GetColorValue(0));
    EXPECT_EQ(0xFF123456u, kControl.GetColorValue(1));
    EXPECT_EQ(1u, kControl.m_uiChanges);

    // Unbinding one slot keeps the other one following.
    kControl.SetColorProperty(0, 0x22u);
    EXPECT_EQ(1u, kControl.Subjects());
    Props().SetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR, 0xFF654321u);
    EXPECT_EQ(0x22u, kControl.GetColorValue(0));
    EXPECT_EQ(0xFF654321u, kControl.GetColorValue(1));
    EXPECT_EQ(2u, kControl.m_uiChanges);

    // Unbinding the second ends the registration.
    kControl.RemoveColorProperty(1);
    EXPECT_EQ(0u, kControl.Subjects());
    EXPECT_EQ(0u, kControl.GetColorValue(1));
    Props().SetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR, 0xFF000001u);
    EXPECT_EQ(2u, kControl.m_uiChanges);
    EXPECT_EQ(2u, kControl.GetNOFColorProperties()) << "slots are never removed";

    // Rebinding shows the current colour.
    kControl.SetColorProperty(0, GUI_PROP_DEFAULT_COLOR);
    EXPECT_EQ(0xFF000001u, kControl.GetColorValue(0));
    // Going to a fixed colour and back to the same property rebinds the slot and reads the current
    // value again.
    kControl.SetColorProperty(0, 0x33u);
    kControl.SetColorProperty(0, GUI_PROP_DEFAULT_COLOR);
    EXPECT_EQ(CT_PROPERTY, kControl.GetColorProperty(0).eType);
    EXPECT_EQ(0xFF000001u, kControl.GetColorValue(0));

    // Moving a slot to another property leaves the first one.
    kControl.SetColorProperty(0, Prop(5));
    EXPECT_EQ(0xFF0000BBu, kControl.GetColorValue(0));
    EXPECT_EQ(1u, kControl.Subjects());
    const unsigned int uiChanges = kControl.m_uiChanges;
    Props().SetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR, 9u);
    EXPECT_EQ(uiChanges, kControl.m_uiChanges);
}

TEST_F(ColourObserverTest, BindingTheSamePropertyAgainChangesNothing)
{
    CColourControl kControl;
    // The overload without an index appends a slot; here it becomes slot 0.
    kControl.AddColorProperty(false, 0, DUMMY_PROPERTY);
    kControl.SetColorProperty(0, Prop(5));
    // A silent change: the reference bypasses notification.
    Props().GetGlobalProperty(Prop(5)) = CGUIValue(0x01020304u);
    // Binding the same property again does nothing, so the slot keeps 0xFF0000BB instead of
    // reading 0x01020304.
    kControl.SetColorProperty(0, Prop(5));
    EXPECT_EQ(0xFF0000BBu, kControl.GetColorValue(0)) << "no second colour read";
    EXPECT_EQ(1u, kControl.Subjects());
    EXPECT_EQ(0u, kControl.m_uiChanges);
}

TEST_F(ColourObserverTest, StreamedColourBindsAnotherControl)
{
    CColourControl kSource;
    kSource.AddColorProperty(false, 0, DUMMY_PROPERTY);
    kSource.AddColorProperty(false, 0, DUMMY_PROPERTY);
    kSource.SetColorProperty(0, GUI_PROP_DEFAULT_COLOR);
    kSource.SetColorProperty(1, 0x80FF00FFu);

    // A fixed 4096-byte buffer backs the memory file. GetPosition afterwards gives the length
    // actually written.
    std::string kBuffer(4096, '\0');
    Zov_MemoryFile kOut(&kBuffer[0], static_cast<Zov_UInt>(kBuffer.size()), FS_WRITEACCESS);
    {
        CGUIStreamWriterXML kWriter;
        kWriter.SetStreamingFile(&kOut);
        kWriter.WriteColor(kSource.GetColorProperty(0), "Color");
        kWriter.WriteColor(kSource.GetColorProperty(1), "Color");
        // The file is detached before the writer goes out of scope.
        kWriter.SetStreamingFile(nullptr);
    }
    std::string kText = kBuffer.substr(0, kOut.GetPosition());
    Zov_MemoryFile kIn(&kText[0], static_cast<Zov_UInt>(kText.size()), FS_READACCESS);
    CColourControl kCopy;
    // Index 1 creates slots 0 and 1. The reader reads the colours in the order they were written,
    // both under the tag "Color".
    kCopy.AddColorProperty(1, false, 0, DUMMY_PROPERTY);
    {
        CGUIStreamReaderXML kReader;
        kReader.SetStreamingFile(&kIn);
        kCopy.SetColorProperty(0, kReader.ReadColor("Color"));
        kCopy.SetColorProperty(1, kReader.ReadColor("Color"));
        kReader.ResetStreamingFile();
    }
    EXPECT_EQ(CT_PROPERTY, kCopy.GetColorProperty(0).eType);
    EXPECT_EQ(GUI_PROP_DEFAULT_COLOR, kCopy.GetColorProperty(0).iProperty);
    EXPECT_EQ(0xFF0000AAu, kCopy.GetColorValue(0));
    EXPECT_EQ(CT_COLOR, kCopy.GetColorProperty(1).eType);
    EXPECT_EQ(0x80FF00FFu, kCopy.GetColorValue(1));
    // After the round trip, the copy and the source both follow the property.
    Props().SetGlobalColorProperty(GUI_PROP_DEFAULT_COLOR, 7u);
    EXPECT_EQ(7u, kCopy.GetColorValue(0));
    EXPECT_EQ(7u, kSource.GetColorValue(0));
}

TEST_F(ColourObserverTest, IndicesTypesAndIDsThatChangeNothing)
{
    CColourControl kControl;
    kControl.AddColorProperty(false, 0x10u, DUMMY_PROPERTY);
    kControl.AddColorProperty(false, 0x20u, DUMMY_PROPERTY);
    // Index 5 fills slots 2 to 4 with fixed colour 0, keeps slots 0 and 1, and gives a count of 6.
    kControl.AddColorProperty(5, false, 0x50u, DUMMY_PROPERTY);
    ASSERT_EQ(6u, kControl.GetNOFColorProperties());
    EXPECT_EQ(0x20u, kControl.GetColorValue(1)) << "existing slots are kept";
    for (unsigned int i = 2; i < 5; ++i)
    {
        EXPECT_EQ(CT_COLOR, kControl.GetColorProperty(i).eType);
        EXPECT_EQ(0u, kControl.GetColorValue(i));
    }
    // An appended slot returns its index, 6, bringing the count to 7 (indices 0 to 6).
    EXPECT_EQ(6u, kControl.AddColorProperty(false, 0x60u, DUMMY_PROPERTY));

    // Beyond the slots.
    kControl.SetColorProperty(7, 0x1u);
    kControl.SetColorProperty(7, GUI_PROP_DEFAULT_COLOR);
    kControl.RemoveColorProperty(7);
    EXPECT_EQ(7u, kControl.GetNOFColorProperties());
    EXPECT_EQ(0u, kControl.GetColorValue(7));
    EXPECT_EQ(CT_COLOR, kControl.GetColorProperty(7).eType);
    EXPECT_EQ(0u, kControl.GetColorProperty(7).uiColor);
    EXPECT_TRUE(kControl.PropertyNotUsed(7));
    EXPECT_EQ(0u, kControl.Subjects());

    // A colour argument of neither type.
    ColorValue_t kOdd;
    // Type 2 is neither CT_COLOR nor CT_PROPERTY, so slot 0 keeps 0x10.
    kOdd.eType = static_cast<ColorType_t>(2);
    kOdd.uiColor = 0x99u;
    kControl.SetColorProperty(0, kOdd);
    EXPECT_EQ(0x10u, kControl.GetColorValue(0));

    // An ID the properties refuse: logged and thrown there, the slot as it was.
    EXPECT_THROW(kControl.SetColorProperty(0, Prop(500)), CGUIException);
    EXPECT_TRUE(m_kTrace.Contains("CGUIProperties::GetGlobalProperty: Invalid property ID 500.\n"));
    EXPECT_EQ(CT_COLOR, kControl.GetColorProperty(0).eType);
    EXPECT_EQ(0x10u, kControl.GetColorValue(0));
    EXPECT_EQ(0u, kControl.Subjects());
}

TEST_F(ColourObserverTest, EitherSideMayGoFirst)
{
    {
        // The bound control is destroyed at the end of this block; the change below must then call
        // no one.
        CColourControl kControl;
        kControl.AddColorProperty(false, 0, DUMMY_PROPERTY);
        kControl.SetColorProperty(0, Prop(5));
    }
    Props().SetGlobalColorProperty(Prop(5), 1u); // no observer left to call

    CColourControl kControl;
    kControl.AddColorProperty(false, 0, DUMMY_PROPERTY);
    const GlobalProperty_t eDynamic = Props().AddDynamicProperty(CGUIValue(0xAB));
    kControl.SetColorProperty(0, eDynamic);
    EXPECT_EQ(0xABu, kControl.GetColorValue(0));
    // Removing the dynamic property drops the control's registration with it; the control can
    // still take a fixed colour afterwards.
    Props().RemoveDynamicProperty(eDynamic);
    EXPECT_EQ(0u, kControl.Subjects());
    kControl.SetColorProperty(0, 0x5u);

    kControl.SetColorProperty(0, Prop(5));
    // Deleting the properties detaches the bound control, leaving it with no registration.
    CGUIComponentManager::GetInstance().DeleteProperties();
    EXPECT_EQ(0u, kControl.Subjects()) << "the service's end detaches the control";
}

} // namespace
