/*
 * Base of the stream writers, with their registry. Each constructed writer is pushed onto the
 * component manager's writer stack and becomes the active one that GetInstance returns. Its
 * destructor takes it off again, so writers are expected to go away in reverse order of creation.
 * Every typed ID writer stores its resource or handle as a plain Int. The optional-object helpers
 * either let the object write itself or emit an empty placeholder block. SetStreamingFile binds
 * the output file and applies the writer's byte order to it.
 */
#include "GUIStreamWriter.h"

#include "GUIBehaviourDecorator.h"
#include "GUICommand.h"
#include "GUILayouter.h"
#include "GUIText.h"

#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIStreamableObject.h"
#include "GUIStreamStack.h"
#include "GUITrace.h"
#include "Zov_File.h"
#include "Zov_TListDoubleLinked.h"

namespace
{
typedef CGUIStreamStack<CGUIStreamWriter, &CGUIComponentManager::GetStreamWriterStack,
                        &CGUIComponentManager::SetStreamWriterStack>
    WriterStack;
}

void CGUIStreamWriter::CreateInstance()
{
    // Makes sure the stack exists; calling this again keeps the existing stack.
    WriterStack::Create(STACK_GROWTH_STEP);
}

CGUIStreamWriter& CGUIStreamWriter::GetInstance()
{
    // The most recently constructed writer that is still alive is the active one.
    CGUIStreamWriter* pkActive = WriterStack::Top(STACK_GROWTH_STEP);
    if (pkActive == nullptr)
    {
        GUILOG_THROW_EXCEPTION(CGUIException(),
                               "CGUIStreamWriter::GetInstance: No writer initialized. At least one writer needs to be "
                               "initialized before requesting the active stream writer.\n");
    }
    return *pkActive;
}

CGUIStreamWriter::CGUIStreamWriter(FileType_t eFileType, FileEndianess_t eFileEndianess,
                                   FileAlignment_t eFileAlignment)
    : m_pkStreamingFile(nullptr),
      m_eFileType(eFileType),
      m_eFileEndianess(eFileEndianess),
      m_eFileAlignment(eFileAlignment)
{
    // The new writer becomes active at once, so it shadows any outer writer until it is destroyed.
    WriterStack::Push(this, STACK_GROWTH_STEP);
}

CGUIStreamWriter::~CGUIStreamWriter()
{
    // False means this writer was not on top. It has still been removed from inside the stack, so
    // only the trace remains to do.
    if (!WriterStack::Leave(this))
    {
        GUILOG(GUI_TRACE_ERROR,
               "CGUIStreamWriter::~CGUIStreamWriter: Destroyed stream writer that is not on top of the stack. Will try "
               "to find and clean it up inside the stack, nevertheless this is a bug and should be fixed.\n");
    }
}

const Zov_String& CGUIStreamWriter::GetFileSuffix() const
{
    // The base writer has no suffix and returns the shared empty string.
    return Zov_String::ms_ckEmptyString;
}

void CGUIStreamWriter::WriteObjectID(ObjectHandle_t eValue, const char* pcTag)
{
    // This and every ID writer below go through WriteInt, so all of them share the Int layout of
    // the concrete writer.
    WriteInt(static_cast<int>(eValue), pcTag);
}

void CGUIStreamWriter::WriteImageID(ImageResource_t eValue, const char* pcTag)
{
    WriteInt(static_cast<int>(eValue), pcTag);
}

void CGUIStreamWriter::WriteTextID(TextResource_t eValue, const char* pcTag)
{
    WriteInt(static_cast<int>(eValue), pcTag);
}

void CGUIStreamWriter::WriteFontID(FontResource_t eValue, const char* pcTag)
{
    WriteInt(static_cast<int>(eValue), pcTag);
}

void CGUIStreamWriter::WriteSoundID(SoundResource_t eValue, const char* pcTag)
{
    WriteInt(static_cast<int>(eValue), pcTag);
}

void CGUIStreamWriter::WriteAnimationChainID(AnimationHandle_t eValue, const char* pcTag)
{
    WriteInt(static_cast<int>(eValue), pcTag);
}

void CGUIStreamWriter::WriteGeneralResourceID(GeneralResource_t eValue, const char* pcTag)
{
    WriteInt(static_cast<int>(eValue), pcTag);
}

void CGUIStreamWriter::WriteDataPoolID(DataPoolResource_t eValue, const char* pcTag)
{
    WriteInt(static_cast<int>(eValue), pcTag);
}

void CGUIStreamWriter::WritePropertyID(GlobalProperty_t eValue, const char* pcTag)
{
    WriteInt(static_cast<int>(eValue), pcTag);
}

// Writes nothing: UUIDs take no room in the stream.
void CGUIStreamWriter::WriteUUID(const UUID_t&, const char*)
{
}

void CGUIStreamWriter::SetStreamingFile(Zov_File* pkStreamingFile)
{
    m_pkStreamingFile = pkStreamingFile;
    // A null file unbinds the writer, leaving no byte order to set.
    if (m_pkStreamingFile != nullptr)
    {
        // Any value other than FILE_ENDIANESS_LITTLE, including the invalid one of a text writer,
        // selects big-endian.
        m_pkStreamingFile->SetEndian(m_eFileEndianess == FILE_ENDIANESS_LITTLE ? FS_LITTLEENDIAN : FS_BIGENDIAN);
    }
}

void CGUIStreamWriter::WriteOptionalObjectToFile(CGUIStreamableObject* pkObject, const char* pcBlockTag,
                                                 const char* pcClassIDTag) const
{
    if (pkObject != nullptr)
    {
        // The object writes its whole block itself through the stream.
        pkObject->WriteToStream(true);
        return;
    }
    // The placeholder goes to the active writer, which is the top of the stack and not necessarily
    // this one.
    CGUIStreamWriter& rkWriter = GetInstance();
    rkWriter.WriteCommentTag(pcBlockTag);
    // Class ID 0 stands in for the missing object. A missing behaviour, for example, writes
    // "GUIBehaviour", 0, "/GUIBehaviour".
    rkWriter.WriteInt(0, pcClassIDTag);
    rkWriter.WriteCommentTag(Zov_String("/") + pcBlockTag);
}


void CGUIStreamWriter::WriteBehaviourToFile(CGUIBehaviourDecorator* pkBehaviour) const
{
    WriteOptionalObjectToFile(pkBehaviour, "GUIBehaviour", CGUIBehaviour::XMLTAG_BEHAVIOURCLASSID);
}

void CGUIStreamWriter::WriteCommandToFile(CGUICommandPtr pkCommand) const
{
    // RawPtr may be null, which writes the placeholder.
    WriteOptionalObjectToFile(pkCommand.RawPtr(), "GUICommand", CGUICommand::XMLTAG_COMMANDCLASSID);
}

void CGUIStreamWriter::WriteLayouterToFile(CGUILayouter* pkLayouter) const
{
    WriteOptionalObjectToFile(pkLayouter, "GUILayouter", CGUILayouter::XMLTAG_LAYOUTERCLASSID);
}

void CGUIStreamWriter::WriteTextToFile(CGUIText* pkText) const
{
    WriteOptionalObjectToFile(pkText, "GUIText", CGUIText::XMLTAG_TEXTTYPEID);
}
