/*
 * Checks the report texts of the GUI exception family. The base class and its plain subclasses
 * share one fixed text. The streaming report is built from the file path and line, and from
 * whichever of the expected and read tags are non-empty. It also checks the path set after
 * construction and that Report dispatches virtually through a base reference. The GUI object a
 * streaming control exception carries must survive copying and be null after conversion from a
 * plain streaming exception, and each subclass must be catchable as CGUIException.
 */
#include "GUIException.h"
#include "GUIIllegalChildException.h"
#include "GUIStackUnderflowException.h"
#include "GUIStreamingControlException.h"
#include "GUIStreamingException.h"

#include "ZovStringText.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using TestSupport::ToStd;

// Never dereferenced: the exception only carries the pointer.
CGUIObject* const cpkSomeObject = reinterpret_cast<CGUIObject*>(0x1000);

// The report when both tags are known; each sentence ends with a space before the newline.
const char* const cpcFullReport =
    "Problem encountered while streaming file a.xml (Line 12) \n"
    "Expected tag: Dialog. Read tag: Foo. \n";
} // namespace

TEST(GUIException, BaseAndPlainSubclassesReportTheBaseText)
{
    // The base text ends in a space after the colon, and these subclasses add nothing to it.
    const char* const cpcBase = "A CGUIException is thrown: ";
    EXPECT_EQ(ToStd(CGUIException().Report()), cpcBase);
    EXPECT_EQ(ToStd(CGUIStackUnderflowException().Report()), cpcBase);
    EXPECT_EQ(ToStd(CGUIIllegalChildException().Report()), cpcBase);
}

TEST(GUIException, StreamingReportListsTheKnownTags)
{
    // An empty tag leaves out its whole sentence, so both empty leaves only the file line.
    const struct
    {
        const char* pcExpected;
        const char* pcActual;
        const char* pcReport;
    } akCases[] = {
        {"Dialog", "Foo", cpcFullReport},
        {"", "", "Problem encountered while streaming file a.xml (Line 12) \n"},
        {"Dialog", "", "Problem encountered while streaming file a.xml (Line 12) \nExpected tag: Dialog. \n"},
        {"", "Foo", "Problem encountered while streaming file a.xml (Line 12) \nRead tag: Foo. \n"},
    };
    for (const auto& rkCase : akCases)
    {
        const CGUIStreamingException kException(Zov_String("a.xml"), 12, Zov_String(rkCase.pcExpected),
                                                Zov_String(rkCase.pcActual));
        EXPECT_EQ(ToStd(kException.Report()), rkCase.pcReport);
        // ReportCommonMessage gives the same text as Report for every case.
        EXPECT_EQ(ToStd(kException.ReportCommonMessage()), rkCase.pcReport);
    }
}

TEST(GUIException, StreamingReportWithoutFileAndLargeLine)
{
    // Readers throw with an empty path; the loader fills it in later.
    CGUIStreamingException kException(Zov_String(), 4294967295u, Zov_String(), Zov_String());
    // The empty path leaves two spaces in a row, and the line number prints unsigned.
    EXPECT_EQ(ToStd(kException.Report()), "Problem encountered while streaming file  (Line 4294967295) \n");
    // The path set later replaces the empty one in every report that follows.
    kException.SetStreamingFilePath(Zov_String("dlg.xml"));
    EXPECT_EQ(ToStd(kException.Report()), "Problem encountered while streaming file dlg.xml (Line 4294967295) \n");
}

TEST(GUIException, ReportIsVirtualWhenCaughtByBase)
{
    try
    {
        throw CGUIStreamingControlException(Zov_String("a.xml"), 12, Zov_String("Dialog"), Zov_String("Foo"),
                                            cpkSomeObject);
    }
    catch (const CGUIException& rkException)
    {
        // The control exception is caught through the base reference, yet Report still gives the
        // streaming text.
        EXPECT_EQ(ToStd(rkException.Report()), cpcFullReport);
    }
}

TEST(GUIException, ControlExceptionCarriesTheObject)
{
    CGUIStreamingControlException kException(Zov_String("a.xml"), 12, Zov_String("Dialog"), Zov_String("Foo"),
                                              cpkSomeObject);
    EXPECT_EQ(kException.GetGUIObject(), cpkSomeObject);

    // The copy carries the same object pointer and report.
    const CGUIStreamingControlException kCopy(kException);
    EXPECT_EQ(kCopy.GetGUIObject(), cpkSomeObject);
    EXPECT_EQ(ToStd(kCopy.Report()), cpcFullReport);

    // A composite passing the exception on replaces the object by itself.
    CGUIObject* const cpkParent = reinterpret_cast<CGUIObject*>(0x2000);
    kException.SetGUIObject(cpkParent);
    EXPECT_EQ(kException.GetGUIObject(), cpkParent);
    // Setting the object on the original leaves the copy's object unchanged.
    EXPECT_EQ(kCopy.GetGUIObject(), cpkSomeObject);
}

TEST(GUIException, ControlExceptionFromStreamingExceptionHasNoObject)
{
    const CGUIStreamingException kStreaming(Zov_String("a.xml"), 12, Zov_String("Dialog"), Zov_String("Foo"));
    // Made from a plain streaming exception, it keeps path, line and report, but has no object.
    const CGUIStreamingControlException kControl(kStreaming);
    EXPECT_EQ(kControl.GetGUIObject(), nullptr);
    EXPECT_EQ(ToStd(kControl.Report()), cpcFullReport);
    EXPECT_EQ(ToStd(kControl.GetStreamingFilePath()), "a.xml");
    EXPECT_EQ(kControl.GetLineNo(), 12u);
}

TEST(GUIException, CatchersSeeTheFamily)
{
    // The dialog loader distinguishes control from plain streaming failures.
    bool bControlCaught = false;
    try
    {
        throw CGUIStreamingControlException(Zov_String("a.xml"), 1, Zov_String(), Zov_String(), nullptr);
    }
    catch (const CGUIStreamingControlException&)
    {
        bControlCaught = true;
    }
    catch (const CGUIStreamingException&)
    {
    }
    EXPECT_TRUE(bControlCaught);

    // Each exception class is caught as CGUIException.
    EXPECT_THROW(throw CGUIStackUnderflowException(), CGUIException);
    EXPECT_THROW(throw CGUIIllegalChildException(), CGUIException);
    EXPECT_THROW(throw CGUIStreamingException(Zov_String(), 0, Zov_String(), Zov_String()), CGUIException);
}
