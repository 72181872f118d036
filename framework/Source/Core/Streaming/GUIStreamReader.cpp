/*
 * Provides the format-independent part of the stream readers. Each reader is pushed on a stack
 * kept in the component manager when it is constructed, and it leaves that stack when it is
 * destroyed. GetInstance hands out the top reader. Every typed ID read goes through ReadInt with
 * the same tag and casts the result, so a concrete reader only has to implement the basic types.
 * The class also binds and unbinds the input file and manages the read buffer that concrete
 * readers fill while scanning a tag or value.
 */
#include "GUIStreamReader.h"

#include <cstring>

#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUIStreamStack.h"
#include "GUITrace.h"
#include "Zov_File.h"
#include "Zov_TListDoubleLinked.h"

namespace
{
/// Size of the read buffer at the start of each tag or value.
const unsigned int READ_BUFFER_START_SIZE = 128;

// The stack template gets the component manager's getter and setter for the reader stack, so the
// stack is stored there rather than in a static of this file.
typedef CGUIStreamStack<CGUIStreamReader, &CGUIComponentManager::GetStreamReaderStack,
                        &CGUIComponentManager::SetStreamReaderStack>
    ReaderStack;
}

void CGUIStreamReader::CreateInstance()
{
    ReaderStack::Create(STACK_GROWTH_STEP);
}

CGUIStreamReader& CGUIStreamReader::GetInstance()
{
    CGUIStreamReader* pkActive = ReaderStack::Top(STACK_GROWTH_STEP);
    // Top yields null when no reader has been pushed yet, or when every reader has already been
    // destroyed.
    if (pkActive == nullptr)
    {
        GUILOG_THROW_EXCEPTION(CGUIException(),
                               "CGUIStreamReader::GetInstance: No reader initialized. At least one reader needs to be "
                               "initialized before requesting the active stream reader.\n");
    }
    return *pkActive;
}

CGUIStreamReader::CGUIStreamReader(FileType_t eFileType, FileEndianess_t eFileEndianess,
                                   FileAlignment_t eFileAlignment)
    : m_pkCurrentInputFile(nullptr),
      m_uiCurLine(1),
      m_eFileType(eFileType),
      m_eFileEndianess(eFileEndianess),
      m_eFileAlignment(eFileAlignment)
{
    ReaderStack::Push(this, STACK_GROWTH_STEP);
}

CGUIStreamReader::~CGUIStreamReader()
{
    // A false result from Leave means this reader was not on top, because readers were destroyed
    // out of construction order. That case is only logged here; no exception leaves the
    // destructor.
    if (!ReaderStack::Leave(this))
    {
        GUILOG(GUI_TRACE_ERROR,
               "CGUIStreamReader::~CGUIStreamReader: Destroyed stream reader that is not on top of the stack. Will try "
               "to find and clean it up inside the stack, nevertheless this is a bug and should be fixed.\n");
    }
}

const Zov_String& CGUIStreamReader::GetFileSuffix() const
{
    return Zov_String::ms_ckEmptyString;
}

ObjectHandle_t CGUIStreamReader::ReadObjectID(const char* pcTag)
{
    return static_cast<ObjectHandle_t>(ReadInt(pcTag));
}

ImageResource_t CGUIStreamReader::ReadImageID(const char* pcTag)
{
    return static_cast<ImageResource_t>(ReadInt(pcTag));
}

TextResource_t CGUIStreamReader::ReadTextID(const char* pcTag)
{
    return static_cast<TextResource_t>(ReadInt(pcTag));
}

FontResource_t CGUIStreamReader::ReadFontID(const char* pcTag)
{
    return static_cast<FontResource_t>(ReadInt(pcTag));
}

SoundResource_t CGUIStreamReader::ReadSoundID(const char* pcTag)
{
    return static_cast<SoundResource_t>(ReadInt(pcTag));
}

GeneralResource_t CGUIStreamReader::ReadGeneralResourceID(const char* pcTag)
{
    return static_cast<GeneralResource_t>(ReadInt(pcTag));
}

DataPoolResource_t CGUIStreamReader::ReadDataPoolID(const char* pcTag)
{
    return static_cast<DataPoolResource_t>(ReadInt(pcTag));
}

GlobalProperty_t CGUIStreamReader::ReadPropertyID(const char* pcTag)
{
    return static_cast<GlobalProperty_t>(ReadInt(pcTag));
}

AnimationHandle_t CGUIStreamReader::ReadAnimationChainID(const char* pcTag)
{
    return static_cast<AnimationHandle_t>(ReadInt(pcTag));
}

UUID_t CGUIStreamReader::ReadUUID(const char*)
{
    UUID_t kUUID = {};
    return kUUID;
}

void CGUIStreamReader::SetStreamingFile(Zov_File* pkStreamingFile)
{
    m_pkCurrentInputFile = pkStreamingFile;
    if (m_pkCurrentInputFile != nullptr)
    {
        m_pkCurrentInputFile->SetEndian(FS_BIGENDIAN);
    }
    // The line count restarts so that line numbers in later messages refer to the newly bound
    // file.
    m_uiCurLine = 1;
}

void CGUIStreamReader::ResetStreamingFile()
{
    m_pkCurrentInputFile = nullptr;
    m_uiCurLine = 1;
}

void CGUIStreamReader::ResizeReadBuffer(bool bReset)
{
    if (bReset)
    {
        // Every tag and value starts here: keep the storage when it already
        // has the start size, so a plain stream reads without allocating.
        if (m_aReadBuffer.GetQuantity() == READ_BUFFER_START_SIZE)
        {
            std::memset(m_aReadBuffer.GetArray(), 0, READ_BUFFER_START_SIZE);
            return;
        }
        // When a long value has grown the buffer, for example to 512 bytes after two doublings,
        // the buffer is emptied and then set back to 128 bytes without its contents.
        m_aReadBuffer.SetQuantity(0, false);
        m_aReadBuffer.SetQuantity(READ_BUFFER_START_SIZE, false);
        return;
    }
    const unsigned int uiSize = m_aReadBuffer.GetQuantity();
    // An empty buffer starts at 128. After that each call doubles the size and keeps the contents,
    // so it grows 128, 256, 512, and so on.
    m_aReadBuffer.SetQuantity(uiSize == 0 ? READ_BUFFER_START_SIZE : uiSize * 2, true);
}
