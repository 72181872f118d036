#ifndef GUI_BIDI_H
#define GUI_BIDI_H

#include "Zov_String.h"

/// Bidirectional reordering of one paragraph of UTF-16 text for display.
///
/// The classification is deliberately small: Latin, Hebrew and Arabic plus
/// the 7-bit controls and punctuation. Explicit embedding and override codes
/// are not recognised, so every unit starts at the paragraph level and the
/// explicit stage only assigns that level. Paired brackets are treated as
/// ordinary neutrals.
///
/// Working storage is two fixed tables of BIDI_MAX_UNITS entries shared by
/// every call: no memory is allocated, and a paragraph is cut at that many
/// code units. The functions are for the GUI thread only; they must not run
/// in parallel or re-enter.
namespace GUIBidi
{
/// Bidirectional class of a code unit.
enum bidi_class
{
    ON = 0,
    N = ON,
    L,
    R,
    AN,
    EN,
    AL,
    NSM,
    CS,
    ES,
    ET,
    BN,
    S,
    WS,
    B,
    RLO,
    RLE,
    LRO,
    LRE,
    PDF,
    BIDI_CLASS_COUNT
};

/// Highest embedding level the algorithm ever assigns.
const int MAX_LEVEL = 61;

/// Capacity of the working tables: the longest paragraph that is resolved.
const int BIDI_MAX_UNITS = 1024;

/// Code unit that ends a line for reordering inside a paragraph.
const unsigned short chLS = 0x0015;

/// Display classification: each code unit on its own (surrogates are L).
int ClassFromChWS(unsigned short usCh);

/// Resolving classification: as ClassFromChWS, with S and WS taken as ON.
int ClassFromChN(unsigned short usCh);
} // namespace GUIBidi

/// Reorders the first paragraph of the text in place into display order and
/// returns its length in code units (its paragraph separator included).
///
/// At most GUIBidi::BIDI_MAX_UNITS (1024) units are considered; longer text
/// is cut there for resolving and units behind the cut are never touched.
/// When iCharacterCount is at most 1024, a 0 unit is stored at index
/// iCharacterCount, so the buffer must then hold iCharacterCount + 1 units.
/// Units behind the first paragraph keep their logical order. A null text or
/// a negative count does nothing and returns 0.
int BidiResolve(unsigned short* paInputString, int iCharacterCount);

/// Stores the resolved embedding level of each code unit of the text's first
/// paragraph (at most 1024 units, counted up to the first 0 unit) in levels,
/// which must hold GUIBidi::BIDI_MAX_UNITS ints; all of them are first set to
/// 0. Whitespace levels (L1) are not applied and the text is not changed.
/// The paragraph level is always taken from the text itself.
void GetEmbeddingLevels(const Zov_String& kSource, int* levels);

/// The direction of an embedding level as a strong class: GUIBidi::L (1,
/// left to right) for an even level, GUIBidi::R (2, right to left) for an
/// odd one.
int EmbeddingDirection(int iLevel);

#endif // GUI_BIDI_H
