#ifndef GUI_STREAM_READER_H
#define GUI_STREAM_READER_H

#include "GUIStreamingTypes.h"
#include "Zov_String.h"
#include "Zov_TArray.h"
#include "Zov_TArrayStack.h"

class Zov_File;

/// Base of the stream readers.
///
/// A streamed class reads its fields by typed calls that name each field with
/// a tag; the concrete format (XML tags, binary values) lies behind these
/// calls. Readers never open files: the loader opens the file (through the
/// resource file handler, or any Zov_File such as a memory file) and binds
/// it with SetStreamingFile.
///
/// Readers form a stack held by the component manager: constructing a
/// reader makes it the active one, destroying it restores the previous one.
/// The stack holds non-owning pointers; whoever constructs a reader also
/// destroys it.
class CGUIStreamReader
{
public:
    typedef Zov_TArrayStack<CGUIStreamReader*> ReaderStack_t;

    /// Growth step of the reader stack.
    static const unsigned int STACK_GROWTH_STEP = 5;

    /// Creates the empty reader stack in the component manager unless it holds one.
    static void CreateInstance();

    /// The active reader (top of the stack). An empty stack is logged as an
    /// error and throws CGUIException.
    static CGUIStreamReader& GetInstance();

    /// Leaves the stack (repairing it when this reader is not on top).
    virtual ~CGUIStreamReader();

    /// A new reader of the same class (it becomes the active reader).
    virtual CGUIStreamReader* Clone() const = 0;

    /// File name suffix of the format (".xml", ".bin"); empty here.
    virtual const Zov_String& GetFileSuffix() const;

    // Typed reads. pcTag names the field; formats without tags ignore it.
    virtual unsigned char ReadUByte(const char* pcTag) = 0;
    virtual signed char ReadByte(const char* pcTag) = 0;
    virtual unsigned int ReadUInt(const char* pcTag) = 0;
    virtual int ReadInt(const char* pcTag) = 0;
    virtual unsigned int ReadHex(const char* pcTag) = 0;
    virtual ColorValue_t ReadColor(const char* pcTag) = 0;
    virtual float ReadFloat(const char* pcTag) = 0;
    virtual Zov_String ReadString(const char* pcTag) = 0;
    virtual unsigned short ReadUShort(const char* pcTag) = 0;
    virtual short ReadShort(const char* pcTag) = 0;
    virtual bool ReadBool(const char* pcTag) = 0;
    /// aData is replaced only when the whole value was read.
    virtual void ReadBinary(Zov_TArray<unsigned char>& aData, const char* pcTag) = 0;

    // IDs are stored as Int.
    virtual ObjectHandle_t ReadObjectID(const char* pcTag);
    virtual ImageResource_t ReadImageID(const char* pcTag);
    virtual TextResource_t ReadTextID(const char* pcTag);
    virtual FontResource_t ReadFontID(const char* pcTag);
    virtual SoundResource_t ReadSoundID(const char* pcTag);
    virtual GeneralResource_t ReadGeneralResourceID(const char* pcTag);
    virtual DataPoolResource_t ReadDataPoolID(const char* pcTag);
    virtual GlobalProperty_t ReadPropertyID(const char* pcTag);
    virtual AnimationHandle_t ReadAnimationChainID(const char* pcTag);

    /// UUIDs are not stored: the all-zero UUID, nothing is consumed.
    virtual UUID_t ReadUUID(const char* pcTag);

    /// Consumes one block tag.
    virtual void DeleteCommentTag(const char* pcTag) = 0;
    virtual void DeleteCommentTag(const Zov_String& kTag) = 0;

    /// Reads the file header; returns the file version.
    virtual int ReadStreamingFileHeader() = 0;

    /// Binds the input (not owned); a non-null file is switched to big-endian
    /// mode. The line counter restarts at 1.
    void SetStreamingFile(Zov_File* pkStreamingFile);
    /// Unbinds the input; the line counter restarts at 1.
    void ResetStreamingFile();
    Zov_File* GetStreamingFile() const { return m_pkCurrentInputFile; }

    /// Current line of the input (text formats count line feeds; starts at 1).
    unsigned int GetCurLine() const { return m_uiCurLine; }
    /// Text of the last tag read (text formats only).
    const Zov_String& GetLastReadTag() const { return m_kLastReadTag; }
    FileType_t GetFileType() const { return m_eFileType; }
    FileEndianess_t GetFileEndianess() const { return m_eFileEndianess; }
    FileAlignment_t GetFileAlignment() const { return m_eFileAlignment; }

protected:
    /// Pushes the new reader on the stack: it becomes the active reader.
    CGUIStreamReader(FileType_t eFileType, FileEndianess_t eFileEndianess, FileAlignment_t eFileAlignment);

    /// With bReset the read buffer gets 128 bytes and loses its contents;
    /// otherwise its size doubles and the contents are kept.
    void ResizeReadBuffer(bool bReset);

    Zov_File* m_pkCurrentInputFile;
    Zov_TArray<char> m_aReadBuffer;
    unsigned int m_uiCurLine;
    FileType_t m_eFileType;
    FileEndianess_t m_eFileEndianess;
    FileAlignment_t m_eFileAlignment;
    Zov_String m_kLastReadTag;

private:
    CGUIStreamReader(const CGUIStreamReader&);
    CGUIStreamReader& operator=(const CGUIStreamReader&);
};

#endif // GUI_STREAM_READER_H
