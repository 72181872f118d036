#ifndef GUI_CHAR_CLASS_H
#define GUI_CHAR_CLASS_H

/// One run of consecutive UTF-16 code units of the same classes.
struct GUICharClassRun_t
{
    unsigned short usFirst;
    unsigned short usLast;
    unsigned char ubClasses;
};

/// Class bits of a run.
enum GUICharClassBits_t : unsigned char
{
    GUI_CHAR_LETTER = 1,
    GUI_CHAR_DIGIT = 2,
    GUI_CHAR_SPACE = 4
};

/// The runs of the code units 0x80 to 0xFFFF that belong to a class, sorted
/// and disjoint (generated from Unicode's character data; see
/// tools/unicode_tables).
extern const GUICharClassRun_t g_akGUICharClassRuns[];
extern const unsigned int g_uiGUICharClassRunCount;

/// Character classes of one UTF-16 code unit. Below 128 they are the C
/// library's (isalpha, isdigit, isspace); above, the Unicode letters
/// (categories L*), decimal digits (Nd) and white space (Zs, Zl, Zp and the
/// separators and spaces of the bidirectional classes). Codes beyond 0xFFFF
/// belong to no class.
bool GUICharIsLetter(unsigned int uiCode);
bool GUICharIsDigit(unsigned int uiCode);
bool GUICharIsSpace(unsigned int uiCode);
/// The class bits of a code (GUICharClassBits_t).
unsigned int GUICharClasses(unsigned int uiCode);

#endif // GUI_CHAR_CLASS_H
