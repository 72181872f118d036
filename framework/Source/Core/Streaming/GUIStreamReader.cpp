#include "GUIStreamReader.h"

#include <cstring>

#include "GUIComponentManager.h"
#include "GUIException.h"
#include "GUITrace.h"
#include "Zov_File.h"
#include "Zov_TListDoubleLinked.h"

namespace
{
/// Size of the read buffer at the start of each tag or value.
const unsigned int READ_BUFFER_START_SIZE = 128;
}

void CGUIStreamReader::CreateInstance()
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    if (rkManager.GetStreamReaderStack() == nullptr)
    {
        rkManager.SetStreamReaderStack(new ReaderStack_t(STACK_GROWTH_STEP));
    }
}

CGUIStreamReader& CGUIStreamReader::GetInstance()
{
    CreateInstance();
    ReaderStack_t* pkStack = CGUIComponentManager::GetInstance().GetStreamReaderStack();
    if (pkStack->IsEmpty())
    {
        GUILOG_THROW_EXCEPTION(CGUIException(),
                               "CGUIStreamReader::GetInstance: No reader initialized. At least one reader needs to be "
                               "initialized before requesting the active stream reader.\n");
    }
    return *pkStack->Top();
}

CGUIStreamReader::CGUIStreamReader(FileType_t eFileType, FileEndianess_t eFileEndianess,
                                   FileAlignment_t eFileAlignment)
    : m_pkCurrentInputFile(nullptr),
      m_uiCurLine(1),
      m_eFileType(eFileType),
      m_eFileEndianess(eFileEndianess),
      m_eFileAlignment(eFileAlignment)
{
    CreateInstance();
    CGUIComponentManager::GetInstance().GetStreamReaderStack()->Push(this);
}

CGUIStreamReader::~CGUIStreamReader()
{
    ReaderStack_t* pkStack = CGUIComponentManager::GetInstance().GetStreamReaderStack();
    if (pkStack == nullptr)
    {
        return;
    }
    if (!pkStack->IsEmpty() && pkStack->Top() == this)
    {
        pkStack->Pop();
        return;
    }

    GUILOG(GUI_TRACE_ERROR,
           "CGUIStreamReader::~CGUIStreamReader: Destroyed stream reader that is not on top of the stack. Will try "
           "to find and clean it up inside the stack, nevertheless this is a bug and should be fixed.\n");
    // A stack must never keep a pointer to a destroyed reader.
    pkStack->Remove(this);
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
        m_aReadBuffer.SetQuantity(0, false);
        m_aReadBuffer.SetQuantity(READ_BUFFER_START_SIZE, false);
        return;
    }
    const unsigned int uiSize = m_aReadBuffer.GetQuantity();
    m_aReadBuffer.SetQuantity(uiSize == 0 ? READ_BUFFER_START_SIZE : uiSize * 2, true);
}
