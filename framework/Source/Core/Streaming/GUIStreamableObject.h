#ifndef GUI_STREAMABLE_OBJECT_H
#define GUI_STREAMABLE_OBJECT_H

#include "GUIStreamingTypes.h"
#include "Zov_String.h"

/// Root of every class whose objects live in streamed GUI files.
///
/// An object never talks to a file: it reads its fields from the active
/// stream reader and writes them to the active stream writer
/// (CGUIStreamReader::GetInstance, CGUIStreamWriter::GetInstance).
///
/// Each class level writes a class header: the outermost level (bWriteClassID
/// true) an opening block tag and its class ID, every level its own
/// "ClassVersion". On reading the version is checked, so that files of older
/// class versions are still read and files of newer ones are refused.
class CGUIStreamableObject
{
public:
    /// Tag under which every class level stores its version.
    static constexpr const char* XMLTAG_CLASSVERSION = "ClassVersion";

    CGUIStreamableObject();
    virtual ~CGUIStreamableObject();

    /// Reads the object's fields from the active reader, starting at its
    /// class version (the opening tag and class ID belong to the creator).
    virtual void ReadFromStream();

    /// Writes the object to the active writer. bWriteClassID is true when the
    /// object is written as a whole, false when a subclass writes its base part.
    virtual void WriteToStream(bool bWriteClassID);

    void SetXMLTag(const Zov_String& kXMLTag) { m_kXMLTag = kXMLTag; }
    const Zov_String& GetXMLTag() const { return m_kXMLTag; }

    /// Reads "ClassVersion" from the active reader and returns it. A version
    /// above uiClassVersion, or below a non-zero uiClassMinVersion, is traced
    /// and throws CGUIStreamingException (comparison unsigned: a negative
    /// version counts as newer than any class).
    unsigned int ReadStreamingHeader(const unsigned int& uiClassVersion, const unsigned int& uiClassMinVersion) const;

    /// With bWriteClassID: the block tag m_kXMLTag and iClassID under
    /// pkClassIDTag; in every case uiClassVersion under "ClassVersion".
    void WriteStreamingHeader(const bool& bWriteClassID, const char* pkClassIDTag, const int& iClassID,
                              const unsigned int& uiClassVersion) const;

    /// With bWriteClassID: the closing block tag "/" + m_kXMLTag; otherwise nothing.
    void WriteStreamingFooter(const bool& bWriteClassID) const;

    /// A new identifier from the tick counter and the C library's
    /// pseudo-random numbers.
    static UUID_t GenerateUUID();

protected:
    /// Name of the object's block in tag-based streams; each class sets its own.
    Zov_String m_kXMLTag;
};

#endif // GUI_STREAMABLE_OBJECT_H
