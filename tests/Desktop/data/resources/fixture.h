// Identifiers of the resource script fixture: decimal and hexadecimal, in
// parentheses or not, with comments after them.
#define IDS_QUOTES 201
#define IDS_TAB (0x00CA) // 202
#define IDI_NUMBERED 7
