// Stream helpers for tests of every streamable class (objects, controls,
// behaviours, commands, layouters, animations, texts): writing in the XML
// form and in the eight binary forms (four alignments, two byte orders),
// reading back through the factory manager as an owner would, round trips
// with write-read-write identity, old-version fixtures, refused versions,
// and streams cut after every element.
//
// A control test is a few lines:
//     RoundTripAllForms(kButton, [](const CGUIButton& a, CGUIButton& b) { ... });
//     CutObjectAfterEveryElement(kButton);
//     ExpectVersionRefused(WithClassVersion(WriteXML(kButton), 5), LoadControl<CGUIButton>,
//                          VersionRefusedTrace("GUIButton", 4, 5));
// Fixtures of older versions are put together from XML text with Field,
// ControlHeader and ControlElement, and cut from written text with Part,
// Replaced and Without.
#ifndef ONDRIVEL_TEST_GUI_TEST_STREAMS_H
#define ONDRIVEL_TEST_GUI_TEST_STREAMS_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GUIBehaviourDecorator.h"
#include "GUIBiDiHelper.h"
#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIFactoryManager.h"
#include "GUILayouter.h"
#include "GUIObject.h"
#include "GUIStreamReaderBinary.h"
#include "GUIStreamReaderXML.h"
#include "GUIStreamWriterXML.h"
#include "GUIStreamingControlException.h"
#include "GUIStreamingException.h"
#include "Zov_MemoryFile.h"

#include "GUITestBinaryWriter.h"
#include "GUITestResources.h"
#include "MemoryFileSys.h"
#include "TraceCapture.h"

namespace TestSupport
{

/// One form of a stream: XML, or binary with a byte order and an alignment
/// (0 to 3 for 8, 16, 32 and 64 bits).
struct StreamForm_t
{
    bool bBinary;
    bool bLittle;
    unsigned int uiAlignment;

    /// "XML" or e.g. "binary little 32-bit", for failure messages.
    std::string Name() const
    {
        if (!bBinary) return "XML";
        return std::string("binary ") + (bLittle ? "little " : "big ") + std::to_string(8u << uiAlignment) + "-bit";
    }
};

/// Right-to-left shaping switched on or off for a scope; the switch is
/// process-wide, so the state found is put back at the end.
class CShapingScope
{
public:
    explicit CShapingScope(bool bActive) : m_bWas(CGUIBiDiHelper::IsActive()) { CGUIBiDiHelper::SetActive(bActive); }
    ~CShapingScope() { CGUIBiDiHelper::SetActive(m_bWas); }
    CShapingScope(const CShapingScope&) = delete;
    CShapingScope& operator=(const CShapingScope&) = delete;

private:
    bool m_bWas;
};

/// The XML form.
inline StreamForm_t XMLForm()
{
    return {false, false, 0};
}

/// The XML form and the eight binary forms.
inline std::vector<StreamForm_t> AllStreamForms()
{
    std::vector<StreamForm_t> kForms = {XMLForm()};
    for (unsigned int uiAlignment = 0; uiAlignment < 4; ++uiAlignment)
    {
        for (bool bLittle : {false, true})
        {
            kForms.push_back({true, bLittle, uiAlignment});
        }
    }
    return kForms;
}

/// Runs fnWrite with a writer of the form as the active writer and returns
/// the bytes (binary: with the header word). pkEnds, when given, receives
/// the byte offset after each element (XML: after each line).
inline std::string WriteStream(const StreamForm_t& rkForm, const std::function<void()>& fnWrite,
                               std::vector<size_t>* pkEnds = nullptr)
{
    std::string kBytes;
    if (rkForm.bBinary)
    {
        CTestBinaryStreamWriter kWriter(rkForm.bLittle, rkForm.uiAlignment);
        fnWrite();
        kBytes = kWriter.Bytes();
        if (pkEnds) *pkEnds = kWriter.ElementEnds();
        return kBytes;
    }
    CGrowingMemoryFile kFile;
    {
        CGUIStreamWriterXML kWriter;
        kWriter.SetStreamingFile(&kFile);
        fnWrite();
        kWriter.SetStreamingFile(nullptr);
    }
    kBytes = kFile.Text();
    if (pkEnds)
    {
        pkEnds->clear();
        for (size_t t = kBytes.find('\n'); t != std::string::npos; t = kBytes.find('\n', t + 1))
        {
            pkEnds->push_back(t + 1);
        }
    }
    return kBytes;
}

/// The object written as a whole (with its class ID) in the form.
template <class T>
std::string WriteObject(const StreamForm_t& rkForm, T& rkObject)
{
    return WriteStream(rkForm, [&rkObject] { rkObject.WriteToStream(true); });
}

/// The object written as a whole as XML text.
template <class T>
std::string WriteXML(T& rkObject)
{
    return WriteObject(XMLForm(), rkObject);
}

/// The object written whole as the text of a dialog file (file version 1),
/// as the runtime loads a dialog by its name.
template <class T>
std::string DialogFileXML(T& rkTop)
{
    return "<Dialog>\n<FileVersion>1</FileVersion>\n" + WriteXML(rkTop) + "</Dialog>\n";
}

/// What fnWrite writes through the XML writer.
inline std::string WrittenXML(const std::function<void()>& fnWrite)
{
    return WriteStream(XMLForm(), fnWrite);
}

/// "<tag>value</tag>\n", as the XML writer writes a field.
inline std::string Field(const std::string& kTag, const std::string& kValue)
{
    return "<" + kTag + ">" + kValue + "</" + kTag + ">\n";
}

/// The opening of a control element of the class ID and version, as the XML
/// writer writes it.
inline std::string ControlHeader(const std::string& kTag, int iClassID, unsigned int uiVersion)
{
    return "<" + kTag + ">\n" + Field("ControlClassID", std::to_string(iClassID)) +
           Field("ClassVersion", std::to_string(uiVersion));
}

/// A whole control element of the class ID and version around kBody.
inline std::string ControlElement(const std::string& kTag, int iClassID, unsigned int uiVersion,
                                  const std::string& kBody)
{
    return ControlHeader(kTag, iClassID, uiVersion) + kBody + "</" + kTag + ">\n";
}

/// The part of kText from the first kFrom up to and with the first kTo after it.
inline std::string Part(const std::string& kText, const std::string& kFrom, const std::string& kTo)
{
    const size_t tStart = kText.find(kFrom);
    const size_t tEnd = kText.find(kTo, tStart);
    EXPECT_NE(tStart, std::string::npos) << kFrom;
    EXPECT_NE(tEnd, std::string::npos) << kTo;
    if (tStart == std::string::npos || tEnd == std::string::npos) return std::string();
    return kText.substr(tStart, tEnd + kTo.size() - tStart);
}

/// kText with the first kBefore replaced by kAfter.
inline std::string Replaced(std::string kText, const std::string& kBefore, const std::string& kAfter)
{
    const size_t tAt = kText.find(kBefore);
    EXPECT_NE(tAt, std::string::npos) << kBefore;
    return tAt == std::string::npos ? kText : kText.replace(tAt, kBefore.size(), kAfter);
}

/// kText without the first (bLast: the last) element "<kTag>...</kTag>\n".
inline std::string Without(const std::string& kText, const std::string& kTag, bool bLast = false)
{
    const std::string kOpen = "<" + kTag + ">";
    const std::string kClose = "</" + kTag + ">\n";
    const size_t tStart = bLast ? kText.rfind(kOpen) : kText.find(kOpen);
    const size_t tEnd = kText.find(kClose, tStart);
    EXPECT_NE(tStart, std::string::npos) << kTag;
    EXPECT_NE(tEnd, std::string::npos) << kTag;
    if (tStart == std::string::npos || tEnd == std::string::npos) return kText;
    return kText.substr(0, tStart) + kText.substr(tEnd + kClose.size());
}

/// Runs fnRead with a reader of the form over the bytes as the active reader
/// (binary: after reading the header word) and returns what it returns.
template <class ReadFn>
auto ReadStream(const StreamForm_t& rkForm, const std::string& kBytes, ReadFn fnRead) -> decltype(fnRead())
{
    std::string kCopy(kBytes);
    Zov_MemoryFile kFile(kCopy.empty() ? nullptr : &kCopy[0], static_cast<Zov_UInt>(kCopy.size()), FS_READACCESS);
    if (rkForm.bBinary)
    {
        CGUIStreamReaderBinary kReader;
        kReader.SetStreamingFile(&kFile);
        kReader.ReadStreamingFileHeader();
        return fnRead();
    }
    CGUIStreamReaderXML kReader;
    kReader.SetStreamingFile(&kFile);
    return fnRead();
}

/// Reads an XML fixture (e.g. an older class version) with fnRead.
template <class ReadFn>
auto ReadXML(const std::string& kText, ReadFn fnRead) -> decltype(fnRead())
{
    return ReadStream(XMLForm(), kText, fnRead);
}

inline CGUIFactoryManager& Factories()
{
    return CGUIComponentManager::GetInstance().GetFactoryManager();
}

namespace StreamDetail
{
/// The loaded object as T, owned; a loaded object of another class fails
/// the test and is deleted.
template <class T, class Base>
std::unique_ptr<T> Own(Base* pkLoaded)
{
    T* pkTyped = dynamic_cast<T*>(pkLoaded);
    if (pkLoaded != nullptr && pkTyped == nullptr)
    {
        ADD_FAILURE() << "loaded an object of another class";
        delete pkLoaded;
    }
    return std::unique_ptr<T>(pkTyped);
}
} // namespace StreamDetail

/// Loads one control element at the active reader through the factory
/// manager, as a dialog's child is loaded. A partial tree that a streaming
/// failure carries is deleted before the exception passes on.
template <class T = CGUIObject>
std::unique_ptr<T> LoadControl()
{
    try
    {
        return StreamDetail::Own<T>(Factories().LoadDialogFromStream());
    }
    catch (CGUIStreamingControlException& rkException)
    {
        delete rkException.GetGUIObject();
        rkException.SetGUIObject(nullptr);
        throw;
    }
}

/// Loads one behaviour element at the active reader through the factory manager.
template <class T = CGUIBehaviourDecorator>
std::unique_ptr<T> LoadBehaviour()
{
    return StreamDetail::Own<T>(Factories().LoadBehaviourFromStream());
}

/// Loads one layouter element at the active reader through the factory manager.
template <class T = CGUILayouter>
std::unique_ptr<T> LoadLayouter()
{
    return StreamDetail::Own<T>(Factories().LoadLayouterFromStream());
}

/// Loads one command element at the active reader through the factory
/// manager, shared as its owners hold it; empty for another class.
template <class T = CGUICommand>
NSmartPtr::SharedPtr<T> LoadCommand()
{
    CGUICommandPtr pkLoaded = Factories().LoadCommandFromStream();
    T* pkTyped = dynamic_cast<T*>(pkLoaded.RawPtr());
    if (pkLoaded && pkTyped == nullptr) ADD_FAILURE() << "loaded a command of another class";
    return NSmartPtr::SharedPtr<T>(pkTyped);
}

/// Loads one text element at the active reader through the factory manager.
template <class T>
std::unique_ptr<T> LoadText()
{
    return StreamDetail::Own<T>(Factories().LoadTextFromStream<T>());
}

/// Loads one animation element at the active reader through the factory manager.
template <class T>
std::unique_ptr<T> LoadAnimation()
{
    return StreamDetail::Own<T>(Factories().LoadAnimationFromStream<T>());
}

/// In every form: writes the object whole, loads it back with fnLoad (one of
/// the Load functions above, or any that returns an owning handle), calls
/// fnCompare(original, loaded), and expects the loaded object to write the
/// same bytes again.
template <class T, class LoadFn, class CompareFn>
void RoundTripAllForms(T& rkObject, LoadFn fnLoad, CompareFn fnCompare)
{
    for (const StreamForm_t& rkForm : AllStreamForms())
    {
        SCOPED_TRACE(rkForm.Name());
        const std::string kBytes = WriteObject(rkForm, rkObject);
        auto kLoaded = ReadStream(rkForm, kBytes, fnLoad);
        ASSERT_TRUE(static_cast<bool>(kLoaded)) << "nothing loaded";
        fnCompare(rkObject, *kLoaded);
        EXPECT_EQ(WriteObject(rkForm, *kLoaded), kBytes) << "written again, the stream differs";
    }
}

/// The same for a control, loaded as a dialog's child.
template <class T, class CompareFn>
void RoundTripAllForms(T& rkObject, CompareFn fnCompare)
{
    RoundTripAllForms(rkObject, &LoadControl<T>, fnCompare);
}

/// The forms in which streams are cut: XML and two binary forms that differ
/// in byte order and padding.
inline std::vector<StreamForm_t> CutStreamForms()
{
    return {XMLForm(), {true, false, 3}, {true, true, 0}};
}

/// Writes with fnWrite, then reads every prefix that ends after an element
/// (short of the whole stream) with fnRead, which returns an owning handle
/// or a bool. Each read must throw an exception of the CGUIException family
/// or return nothing; fnState (by default the resource request counts) must
/// be the same before and after each read.
template <class ReadFn>
void CutAfterEveryElement(const std::function<void()>& fnWrite, ReadFn fnRead,
                          const std::function<std::string()>& fnState = &RequestCounts)
{
    for (const StreamForm_t& rkForm : CutStreamForms())
    {
        std::vector<size_t> kEnds;
        const std::string kBytes = WriteStream(rkForm, fnWrite, &kEnds);
        const std::string kBefore = fnState();
        for (size_t tEnd : kEnds)
        {
            if (tEnd >= kBytes.size()) continue;
            SCOPED_TRACE(rkForm.Name() + ", cut after byte " + std::to_string(tEnd) + " of " +
                         std::to_string(kBytes.size()));
            try
            {
                auto kResult = ReadStream(rkForm, kBytes.substr(0, tEnd), fnRead);
                EXPECT_FALSE(static_cast<bool>(kResult)) << "the cut stream was accepted";
            }
            catch (CGUIException&)
            {
            }
            catch (...)
            {
                ADD_FAILURE() << "an exception outside the CGUIException family";
            }
            EXPECT_EQ(fnState(), kBefore);
        }
    }
}

/// The object written whole and read back with fnLoad (a control as a
/// dialog's child by default), cut after every element.
template <class T, class LoadFn>
void CutObjectAfterEveryElement(T& rkObject, LoadFn fnLoad)
{
    CutAfterEveryElement([&rkObject] { rkObject.WriteToStream(true); }, fnLoad);
}
template <class T>
void CutObjectAfterEveryElement(T& rkObject)
{
    CutObjectAfterEveryElement(rkObject, &LoadControl<T>);
}

/// The text with the value of its first (outermost) "ClassVersion" replaced.
inline std::string WithClassVersion(const std::string& kXML, unsigned int uiVersion)
{
    const std::string kOpen = "<ClassVersion>";
    const size_t tStart = kXML.find(kOpen);
    const size_t tEnd = kXML.find("</ClassVersion>", tStart);
    if (tStart == std::string::npos || tEnd == std::string::npos)
    {
        ADD_FAILURE() << "no ClassVersion in the text";
        return kXML;
    }
    return kXML.substr(0, tStart + kOpen.size()) + std::to_string(uiVersion) + kXML.substr(tEnd);
}

/// The trace with which a class of the XML tag refuses a read version: above
/// uiCurrent, or (uiMin not 0) below uiMin.
inline std::string VersionRefusedTrace(const std::string& kTag, unsigned int uiCurrent, unsigned int uiRead,
                                       unsigned int uiMin = 0)
{
    if (uiMin == 0 || uiRead > uiCurrent)
    {
        return kTag + "::ReadFromStream: Incompatible class version! Current version is " + std::to_string(uiCurrent) +
               ", read version is " + std::to_string(uiRead) + ".\n";
    }
    return kTag + "::ReadFromStream: Incompatible class version!\nVersions before " + std::to_string(uiMin) +
           " are not supported anymore. Current version is " + std::to_string(uiCurrent) + ", read version is " +
           std::to_string(uiRead) + ".\n";
}

/// Reads the XML with fnRead and expects a CGUIStreamingException, the
/// trace text, and the resource request counts unchanged.
template <class ReadFn>
void ExpectVersionRefused(const std::string& kXML, ReadFn fnRead, const std::string& kTrace)
{
    CTraceCapture kCapture;
    const std::string kBefore = RequestCounts();
    try
    {
        auto kResult = ReadXML(kXML, fnRead);
        ADD_FAILURE() << "the version was accepted" << (static_cast<bool>(kResult) ? "" : " (and nothing returned)");
    }
    catch (CGUIStreamingException&)
    {
    }
    EXPECT_TRUE(kCapture.Contains(kTrace)) << "trace lacks: " << kTrace;
    EXPECT_EQ(RequestCounts(), kBefore);
}

} // namespace TestSupport

#endif // ONDRIVEL_TEST_GUI_TEST_STREAMS_H
