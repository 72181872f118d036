#ifndef GUI_STREAM_WRITER_JSON_H
#define GUI_STREAM_WRITER_JSON_H

#include "GUIStreamWriter.h"
#include "Zov_TListDoubleLinked.h"

/// Writer that turns the tagged stream of the streamed classes into indented
/// JSON text for other tools; there is no reader for it.
///
/// Block tags open and close JSON objects, the block "Children" of a
/// composite becomes an array of unnamed objects, and every typed value
/// becomes a member "name": value of the innermost open object. Binary data,
/// UUIDs and the file header are not written; "ChildCount" is left out (the
/// array carries the count).
///
/// What it writes is one valid JSON text per balanced top-level block: the
/// members stand inside an outer pair of braces, strings escape quotation
/// marks, backslashes and control characters (an unpaired surrogate
/// becomes U+FFFD), a name repeated in one object
/// (every class level writes its own "ClassVersion") gets a suffix "_2",
/// "_3" and so on, non-finite floats are written as null, and a closing tag
/// closes whatever is open with its own bracket. A closing tag with nothing
/// open is ignored.
///
/// Output goes straight to the bound file; a failed write leaves the file's
/// error code set.
class CGUIStreamWriterJSON : public CGUIStreamWriter
{
public:
    enum TokenType_t
    {
        TT_OBJECT = 0,
        TT_ARRAY = 1,
        TT_NODE = 2 ///< never on the stack
    };

    /// One open object or array.
    struct TokenEntry_t
    {
        TokenType_t eType;
        /// Members or elements written into it so far.
        unsigned int uiElementCount;
        /// Member names used in it so far (objects only).
        Zov_TArray<Zov_String> kNames;
    };

    CGUIStreamWriterJSON();
    virtual ~CGUIStreamWriterJSON();

    virtual void WriteUByte(unsigned char ubValue, const char* pcTag) override;
    virtual void WriteByte(signed char bValue, const char* pcTag) override;
    virtual void WriteUInt(unsigned int uiValue, const char* pcTag) override;
    virtual void WriteUShort(unsigned short usValue, const char* pcTag) override;
    virtual void WriteInt(int iValue, const char* pcTag) override;
    virtual void WriteHex(unsigned int uiValue, const char* pcTag) override;
    /// The 32-bit value (colour or property ID) as an unsigned decimal.
    virtual void WriteColor(const ColorValue_t& kValue, const char* pcTag) override;
    /// Six decimals.
    virtual void WriteFloat(float vValue, const char* pcTag) override;
    virtual void WriteString(const Zov_String& kValue, const char* pcTag) override;
    virtual void WriteShort(short sValue, const char* pcTag) override;
    virtual void WriteBool(bool bValue, const char* pcTag) override;
    /// Nothing.
    virtual void WriteBinary(const Zov_TArray<unsigned char>& aData, const char* pcTag) override;

    /// "Children" and "/Children" open and close an array, "ClassVersion"
    /// and the empty tag do nothing, any other "/..." closes an object, any
    /// other tag opens one.
    virtual void WriteCommentTag(const char* pcTag) override;
    virtual void WriteCommentTag(const Zov_String& kTag) override;

    /// Nothing.
    virtual void WriteStreamingFileHeader(int iVersion) override;

    /// Store the value; true.
    virtual bool SetFileEndianess(FileEndianess_t eFileEndianess) override;
    virtual bool SetFileAlignment(FileAlignment_t eFileAlignment) override;

    void BeginObject(const Zov_String& kName);
    void BeginArray(const Zov_String& kName);
    void EndObject();
    void EndArray();
    /// A member (an element holding one member inside an array); nothing
    /// for the name "ChildCount" or an empty name.
    void WriteNode(const Zov_String& kName, const Zov_String& kValue, const bool& bAddDoubleQuotes);

    /// The text with quotation marks, backslashes and control characters
    /// escaped and unpaired surrogates replaced (U+FFFD), without the
    /// surrounding quotation marks.
    static Zov_String EscapeJSON(const Zov_String& kText);

protected:
    /// ",\n" when the innermost object or array already holds something.
    void WriteLineEnding();
    /// Two spaces for every open object or array.
    void WriteIndentation();
    /// The indented, quoted name, ": ", made unique within the innermost object.
    void WriteNodeName(const Zov_String& kName);
    void WriteNodeValue(const Zov_String& kValue, const bool& bAddDoubleQuotes);
    /// The UTF-8 bytes of the text; nothing for an empty text.
    void WriteUnterminatedString(const Zov_String& kText);

private:
    CGUIStreamWriterJSON(const CGUIStreamWriterJSON&);
    CGUIStreamWriterJSON& operator=(const CGUIStreamWriterJSON&);

    /// Opens the outer braces before the first member of a JSON text.
    void OpenDocument();
    /// Counts one more member or element in the innermost entry.
    void CountElement();
    /// Pops the innermost entry and writes its closing bracket; closes the
    /// outer braces when nothing is open any more.
    void EndBlock();
    /// Open objects and arrays, without the outer braces.
    unsigned int Depth() const;
    TokenEntry_t* Innermost() const;

    Zov_TListDoubleLinked<TokenEntry_t> m_kTokenStack;
};

#endif // GUI_STREAM_WRITER_JSON_H
