#ifndef GUI_STREAMING_TYPES_H
#define GUI_STREAMING_TYPES_H

/// Kinds of a stream and the small value types that cross the stream reader
/// and writer interfaces.

/// Format of a stream; stored in one byte.
enum FileType_t : unsigned char
{
    FILE_TYPE_XML = 0,
    FILE_TYPE_BINARY = 1,
    FILE_TYPE_CUSTOM = 2
};

/// Byte order of a stream; stored in one byte.
enum FileEndianess_t : unsigned char
{
    FILE_ENDIANESS_BIG = 0,
    FILE_ENDIANESS_LITTLE = 1,
    FILE_ENDIANESS_INVALID = 255
};

/// Alignment of the values of a binary stream; stored in one byte.
enum FileAlignment_t : unsigned char
{
    FILE_ALIGNMENT_8BIT = 0,
    FILE_ALIGNMENT_16BIT = 1,
    FILE_ALIGNMENT_32BIT = 2,
    FILE_ALIGNMENT_64BIT = 3,
    FILE_ALIGNMENT_INVALID = 255
};

/// ID families of the streamed GUI. Their enumerators are generated with the
/// application (standard IDs negative, the dummy entry 0, the application's
/// from 1); the stream interfaces only need the types, so they are declared
/// here with their fixed 32-bit signed representation. The generated
/// definitions must name the same underlying type ("enum ImageResource_t :
/// int { ... }").
enum ObjectHandle_t : int;
enum ImageResource_t : int;
enum TextResource_t : int;
enum FontResource_t : int;
enum SoundResource_t : int;
enum GeneralResource_t : int;
enum DataPoolResource_t : int;
enum GlobalProperty_t : int;
enum AnimationHandle_t : int;

/// 16-byte object identifier. Never stored in a stream: writers write
/// nothing for it and readers yield the all-zero UUID.
struct UUID_t
{
    unsigned int a;
    unsigned short b[3];
    unsigned char c[6];
};

/// Whether a ColorValue_t holds a fixed colour or a global-property reference.
enum ColorType_t : unsigned char
{
    CT_COLOR = 0,
    CT_PROPERTY = 1
};

/// A colour argument of the streams: a fixed ARGB colour or a reference to a
/// global colour property.
struct ColorValue_t
{
    ColorType_t eType;
    union
    {
        unsigned int uiColor;
        GlobalProperty_t iProperty;
    };
};

#endif // GUI_STREAMING_TYPES_H
