#ifndef GUI_STREAM_WRITER_H
#define GUI_STREAM_WRITER_H

#include "GUIStreamingTypes.h"
#include "SmartPtr.h"
#include "Zov_String.h"
#include "Zov_TArray.h"
#include "Zov_TArrayStack.h"

class Zov_File;
class CGUIStreamableObject;
class CGUIBehaviourDecorator;
class CGUILayouter;
class CGUICommand;
class CGUIText;
typedef NSmartPtr::SharedPtr<CGUICommand> CGUICommandPtr;

/// Base of the stream writers.
///
/// A streamed class writes its fields by typed calls, value first and tag
/// second; the concrete format lies behind these calls. Writers never open
/// files: the caller opens one (any Zov_File, e.g. a memory file) and binds
/// it with SetStreamingFile.
///
/// Writers form a stack held by the component manager: constructing a
/// writer makes it the active one, destroying it restores the previous one.
/// The stack holds non-owning pointers; whoever constructs a writer also
/// destroys it.
class CGUIStreamWriter
{
public:
    typedef Zov_TArrayStack<CGUIStreamWriter*> WriterStack_t;

    /// Growth step of the writer stack.
    static const unsigned int STACK_GROWTH_STEP = 5;

    /// Creates the empty writer stack in the component manager unless it holds one.
    static void CreateInstance();

    /// The active writer (top of the stack). An empty stack is logged as an
    /// error and throws CGUIException.
    static CGUIStreamWriter& GetInstance();

    /// Leaves the stack (repairing it when this writer is not on top).
    virtual ~CGUIStreamWriter();

    /// File name suffix of the format (".xml"); empty here.
    virtual const Zov_String& GetFileSuffix() const;

    // Typed writes: value first, tag second.
    virtual void WriteUByte(unsigned char ubValue, const char* pcTag) = 0;
    virtual void WriteByte(signed char bValue, const char* pcTag) = 0;
    virtual void WriteUInt(unsigned int uiValue, const char* pcTag) = 0;
    virtual void WriteUShort(unsigned short usValue, const char* pcTag) = 0;
    virtual void WriteInt(int iValue, const char* pcTag) = 0;
    virtual void WriteHex(unsigned int uiValue, const char* pcTag) = 0;
    virtual void WriteColor(const ColorValue_t& kValue, const char* pcTag) = 0;
    virtual void WriteFloat(float vValue, const char* pcTag) = 0;
    virtual void WriteString(const Zov_String& kValue, const char* pcTag) = 0;
    virtual void WriteShort(short sValue, const char* pcTag) = 0;
    virtual void WriteBool(bool bValue, const char* pcTag) = 0;
    virtual void WriteBinary(const Zov_TArray<unsigned char>& aData, const char* pcTag) = 0;

    // IDs are written as Int.
    virtual void WriteObjectID(ObjectHandle_t eValue, const char* pcTag);
    virtual void WriteImageID(ImageResource_t eValue, const char* pcTag);
    virtual void WriteTextID(TextResource_t eValue, const char* pcTag);
    virtual void WriteFontID(FontResource_t eValue, const char* pcTag);
    virtual void WriteSoundID(SoundResource_t eValue, const char* pcTag);
    virtual void WriteAnimationChainID(AnimationHandle_t eValue, const char* pcTag);
    virtual void WriteGeneralResourceID(GeneralResource_t eValue, const char* pcTag);
    virtual void WriteDataPoolID(DataPoolResource_t eValue, const char* pcTag);
    virtual void WritePropertyID(GlobalProperty_t eValue, const char* pcTag);

    /// UUIDs are not stored: writes nothing.
    virtual void WriteUUID(const UUID_t& kValue, const char* pcTag);

    /// Writes a block tag; a block is closed by "/" + its name.
    virtual void WriteCommentTag(const char* pcTag) = 0;
    virtual void WriteCommentTag(const Zov_String& kTag) = 0;

    /// Writes the file version.
    virtual void WriteStreamingFileHeader(int iVersion) = 0;

    virtual bool SetFileEndianess(FileEndianess_t eFileEndianess) = 0;
    virtual bool SetFileAlignment(FileAlignment_t eFileAlignment) = 0;

    /// Binds the output (not owned) and gives a non-null file the writer's
    /// byte order.
    void SetStreamingFile(Zov_File* pkStreamingFile);
    Zov_File* GetStreamingFile() const { return m_pkStreamingFile; }

    FileType_t GetFileType() const { return m_eFileType; }
    FileEndianess_t GetFileEndianess() const { return m_eFileEndianess; }
    FileAlignment_t GetFileAlignment() const { return m_eFileAlignment; }

    /// An optional sub-object as its owner writes it, on the active writer: a
    /// null object becomes its block with class ID 0 ("none"), otherwise
    /// the object writes itself as a whole.
    void WriteBehaviourToFile(CGUIBehaviourDecorator* pkBehaviour) const;
    void WriteLayouterToFile(CGUILayouter* pkLayouter) const;
    void WriteCommandToFile(CGUICommandPtr pkCommand) const;
    void WriteTextToFile(CGUIText* pkText) const;

    /// What the four above do, for any streamable object: pkObject null
    /// writes the block pcBlockTag holding 0 under pcClassIDTag.
    void WriteOptionalObjectToFile(CGUIStreamableObject* pkObject, const char* pcBlockTag,
                                   const char* pcClassIDTag) const;

protected:
    /// Pushes the new writer on the stack: it becomes the active writer.
    CGUIStreamWriter(FileType_t eFileType, FileEndianess_t eFileEndianess, FileAlignment_t eFileAlignment);

    Zov_File* m_pkStreamingFile;
    FileType_t m_eFileType;
    FileEndianess_t m_eFileEndianess;
    FileAlignment_t m_eFileAlignment;

private:
    CGUIStreamWriter(const CGUIStreamWriter&);
    CGUIStreamWriter& operator=(const CGUIStreamWriter&);
};

#endif // GUI_STREAM_WRITER_H
