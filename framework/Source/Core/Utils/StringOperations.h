#ifndef STRING_OPERATIONS_H
#define STRING_OPERATIONS_H

#include "Zov_String.h"
#include "Zov_TListDoubleLinked.h"

/// Stateless text utilities on Zov_String.
namespace StringOperations
{
/// Replaces the uiLen characters at uiPos by rkReplacement. A range running
/// past the end replaces the whole rest. Nothing happens for an empty text or
/// a position at or behind its end.
void ReplaceCharacters(Zov_String& rkText, unsigned int uiPos, unsigned int uiLen, const Zov_String& rkReplacement);

/// Replaces every occurrence of rkSearchText, scanning forwards. Inserted text
/// is never searched again, so a replacement containing the search text
/// cannot loop; an empty search text changes nothing.
void ReplaceAll(Zov_String& rkText, const Zov_String& rkSearchText, const Zov_String& rkReplacement);

/// Escapes the five XML entities and the escaped line break (backslash and
/// 'n', written as "&#10;"). A real line feed, tab and carriage return stay as
/// they are. Units that XML 1.0 cannot carry at all (the other C0 controls,
/// U+FFFE, U+FFFF) are written as "&#xF7HH;", a reference to a private-use
/// stand-in whose low byte HH (upper-case hex) is the unit's low byte, so the
/// result is well-formed for every XML tool. One pass, linear in the length.
void EscapeXML(Zov_String& rkText);

/// Reverses EscapeXML, one level only; "&#10;" becomes backslash and 'n', and
/// the stand-in references of EscapeXML become their units again. No other
/// character reference is decoded. One pass, linear in the length.
void UnescapeXML(Zov_String& rkText);

/// The parts of ckString between separators, in text order. Empty parts are
/// kept, so n separators always give n + 1 parts; an empty text gives one
/// empty part. ccSeparator is taken as an unsigned 8-bit value (0 to 255)
/// and compared with each UTF-16 code unit.
Zov_TListDoubleLinked<Zov_String> TokenizeString(const Zov_String& ckString, char ccSeparator);
} // namespace StringOperations

#endif // STRING_OPERATIONS_H
