/*
 * Writes and checks the per-class-level header around an object's streamed fields, and generates
 * identifiers. Objects reach files only through the reader and writer singletons.
 * WriteStreamingHeader writes an optional block tag and class ID, then the class version.
 * WriteStreamingFooter closes the block, so both must be called with the same bWriteClassID for
 * the tags to balance. ReadStreamingHeader reads the version back and throws on one outside the
 * supported range.
 */
#include "GUIStreamableObject.h"

#include <cstdlib>

#include "GUIStreamReader.h"
#include "GUIStreamWriter.h"
#include "GUIStreamingException.h"
#include "GUITrace.h"
#include "Zov_Platform.h"

CGUIStreamableObject::CGUIStreamableObject()
{
}

CGUIStreamableObject::~CGUIStreamableObject()
{
}

// The base class has no fields, so reading and writing do nothing.
void CGUIStreamableObject::ReadFromStream()
{
}

void CGUIStreamableObject::WriteToStream(bool)
{
}

unsigned int CGUIStreamableObject::ReadStreamingHeader(const unsigned int& uiClassVersion,
                                                       const unsigned int& uiClassMinVersion) const
{
    CGUIStreamReader& rkReader = CGUIStreamReader::GetInstance();
    // A negative int read here becomes a large unsigned value and fails the check below.
    const unsigned int uiVersion = static_cast<unsigned int>(rkReader.ReadInt(XMLTAG_CLASSVERSION));

    if (uiVersion > uiClassVersion)
    {
        GUILOG_THROW_EXCEPTION(CGUIStreamingException(Zov_String(), rkReader.GetCurLine(), Zov_String(), Zov_String()),
                               m_kXMLTag + "::ReadFromStream: Incompatible class version! Current version is " +
                                   Zov_String(uiClassVersion) + ", read version is " + Zov_String(uiVersion) +
                                   ".\n");
    }
    // A minimum of 0 disables the lower bound.
    if (uiClassMinVersion != 0 && uiVersion < uiClassMinVersion)
    {
        GUILOG_THROW_EXCEPTION(CGUIStreamingException(Zov_String(), rkReader.GetCurLine(), Zov_String(), Zov_String()),
                               m_kXMLTag + "::ReadFromStream: Incompatible class version!\nVersions before " +
                                   Zov_String(uiClassMinVersion) + " are not supported anymore. Current version is " +
                                   Zov_String(uiClassVersion) + ", read version is " + Zov_String(uiVersion) +
                                   ".\n" + "To solve this problem, please run the Parvo converter.\n");
    }
    return uiVersion;
}

void CGUIStreamableObject::WriteStreamingHeader(const bool& bWriteClassID, const char* pkClassIDTag,
                                                const int& iClassID, const unsigned int& uiClassVersion) const
{
    CGUIStreamWriter& rkWriter = CGUIStreamWriter::GetInstance();
    if (bWriteClassID)
    {
        // The block tag goes out as a comment tag, and the footer closes it the same way.
        rkWriter.WriteCommentTag(m_kXMLTag);
        rkWriter.WriteInt(iClassID, pkClassIDTag);
    }
    rkWriter.WriteInt(static_cast<int>(uiClassVersion), XMLTAG_CLASSVERSION);
}

void CGUIStreamableObject::WriteStreamingFooter(const bool& bWriteClassID) const
{
    if (bWriteClassID)
    {
        // The leading "/" turns the name into a closing tag such as "</name>".
        CGUIStreamWriter::GetInstance().WriteCommentTag(Zov_String("/") + m_kXMLTag);
    }
}

UUID_t CGUIStreamableObject::GenerateUUID()
{
    UUID_t kUUID = {};
    // The low half of the tick count fills a, and the high half is mixed into b[0] and b[1] with
    // rand().
    const Zov_Time64 tTicks = Zov_GetTicks64();
    kUUID.a = tTicks.m_uiLow;
    kUUID.b[0] = static_cast<unsigned short>((std::rand() % 65536) ^ (tTicks.m_uiHigh >> 16));
    kUUID.b[1] = static_cast<unsigned short>((std::rand() % 65536) ^ (tTicks.m_uiHigh & 0xFFFFu));
    kUUID.b[2] = static_cast<unsigned short>(std::rand() % 65536);
    for (unsigned int i = 0; i < 6; ++i)
    {
        kUUID.c[i] = static_cast<unsigned char>(std::rand() % 256);
    }
    return kUUID;
}
