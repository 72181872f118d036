#ifndef ARABIC_UTF_CONVERTER_H
#define ARABIC_UTF_CONVERTER_H

#include "Zov_String.h"

/// Contextual shaping of Arabic letters into their presentation forms
/// (isolated, initial, medial, final) and the lam-alef ligatures, and the
/// way back for the editable text. All texts are UTF-16 code units.
class ArabicUTFConverter
{
public:
    /// A letter and its presentation forms (0 where it has none).
    struct CharRep_t
    {
        unsigned short code;
        unsigned short mIsolated;
        unsigned short mInitial;
        unsigned short mMedial;
        unsigned short mFinal;
    };

    /// A two-letter ligature (first and second letter) and its forms.
    struct CombCharRep_t
    {
        unsigned short code[2];
        unsigned short mIsolated;
        unsigned short mInitial;
        unsigned short mMedial;
        unsigned short mFinal;
    };

    /// Shapes the text. When any letter was shaped, bConverted is true and
    /// the shaped text comes back in display order (bidirectional
    /// reordering of its first paragraph); otherwise the text comes back
    /// unchanged and bConverted is false.
    static Zov_String ConvertArabic(const Zov_String& kSource, bool& bConverted);

    /// Internal form of a shaped text in display order, for the editable
    /// text: every lam-alef ligature becomes two units, with
    /// bGlobalCodePresentation every presentation form also becomes its
    /// nominal letter, and the result is reordered once more, which brings
    /// right-to-left runs back into logical order. Its length is what
    /// GetTextInUTF16 counts. An empty text comes back unchanged.
    static Zov_String GetInternTextData(const Zov_String& kSource, const bool& bGlobalCodePresentation);

    /// ruiLength = code units of the text plus one per lam-alef ligature
    /// unit (the length after ligature expansion).
    static void GetTextInUTF16(const Zov_String& kSource, unsigned int& ruiLength);

    /// The nominal letter of c when c is a letter or presentation form of
    /// the letter table, else 0.
    static unsigned short GetCode(unsigned short c);
    /// The letter table's row of GetCode(c); all zero when there is none.
    static CharRep_t GetCharRep(unsigned short c);
    /// The ligature row whose isolated or final form is c; all zero if none.
    static CombCharRep_t GetcombCharRep(unsigned short c);
    /// Whether c is a letter or presentation form of the letter table.
    static bool IsArabicChar(unsigned short c);

private:
    static unsigned int ShapeArabic(const unsigned short* pcInputString, unsigned int uiLength,
                                    unsigned short* pcOutputString, bool& bConverted);
    static unsigned int GetTextContextualForm(const unsigned short* pcInputString, unsigned int uiLength,
                                              unsigned short* pcOutputString, bool bGlobalCodePresentation);
    static bool CharacterMapContains(unsigned short c);
    static bool CombiCharacterMapContains(unsigned short c);
    static const CombCharRep_t* GetCombCode(unsigned short c);
    static CombCharRep_t GetCombCharRep(unsigned short c1, unsigned short c2);
    static bool IsTransparent(unsigned short c);
    static const CharRep_t* FindCharRep(unsigned short c);
    static bool PreviousJoins(unsigned short c);
    static bool NextJoins(unsigned short c);

    static constexpr unsigned int cuiNOFChars = 37;
    static constexpr unsigned int cuiNOFCombChars = 4;
    static constexpr unsigned int cuiNOFTransChars = 39;
    static const CharRep_t charsMap[cuiNOFChars];
    static const CombCharRep_t combCharsMap[cuiNOFCombChars];
    static const unsigned short transChars[cuiNOFTransChars];
};

#endif // ARABIC_UTF_CONVERTER_H
