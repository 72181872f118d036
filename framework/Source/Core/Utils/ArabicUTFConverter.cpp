/*
 * Shapes Arabic UTF-16 text into presentation forms and back, driven by three static tables:
 * letters with their positional forms, lam-alef ligatures and transparent marks. ShapeArabic walks
 * the units and finds the nearest non-mark neighbour on each side. It picks each letter's form
 * from whether those neighbours join, folding a lam and a following alef into one ligature;
 * ConvertArabic sizes the buffer, shapes the text and resolves bidi order. GetTextContextualForm
 * goes the other way, splitting each ligature into two units and optionally returning base codes.
 * GetTextInUTF16 counts the grown length that GetInternTextData needs for its buffer.
 */
#include "ArabicUTFConverter.h"

#include "GUIBidi.h"
#include "Zov_TArray.h"

#include <climits>

namespace
{
// Tatweel joins on both sides in PreviousJoins and NextJoins, and lam is the only letter that
// starts a ligature in ShapeArabic.
const unsigned short cusTatweel = 0x0640;
const unsigned short cusLam = 0x0644;

// Zov_String takes a length of 0 as "the whole text".
Zov_String FromUnits(const unsigned short* pusUnits, unsigned int uiCount)
{
    return (uiCount == 0) ? Zov_String("") : Zov_String(pusUnits, uiCount);
}

// BidiResolve takes an int length, so counts above INT_MAX, such as 3000000000, are capped at
// INT_MAX.
int ClampToInt(unsigned int uiCount)
{
    return (uiCount > static_cast<unsigned int>(INT_MAX)) ? INT_MAX : static_cast<int>(uiCount);
}
} // namespace

// Forms from the Arabic Presentation Forms-B block, as Unicode's
// compatibility mappings give them. Letters that do not join to a following
// letter have no initial and medial form; tatweel stands for itself.
const ArabicUTFConverter::CharRep_t ArabicUTFConverter::charsMap[cuiNOFChars] = {
    {0x0621, 0xFE80, 0, 0, 0},
    {0x0622, 0xFE81, 0, 0, 0xFE82},
    {0x0623, 0xFE83, 0, 0, 0xFE84},
    {0x0624, 0xFE85, 0, 0, 0xFE86},
    {0x0625, 0xFE87, 0, 0, 0xFE88},
    {0x0626, 0xFE89, 0xFE8B, 0xFE8C, 0xFE8A},
    {0x0627, 0xFE8D, 0, 0, 0xFE8E},
    {0x0628, 0xFE8F, 0xFE91, 0xFE92, 0xFE90},
    {0x0629, 0xFE93, 0, 0, 0xFE94},
    {0x062A, 0xFE95, 0xFE97, 0xFE98, 0xFE96},
    {0x062B, 0xFE99, 0xFE9B, 0xFE9C, 0xFE9A},
    {0x062C, 0xFE9D, 0xFE9F, 0xFEA0, 0xFE9E},
    {0x062D, 0xFEA1, 0xFEA3, 0xFEA4, 0xFEA2},
    {0x062E, 0xFEA5, 0xFEA7, 0xFEA8, 0xFEA6},
    {0x062F, 0xFEA9, 0, 0, 0xFEAA},
    {0x0630, 0xFEAB, 0, 0, 0xFEAC},
    {0x0631, 0xFEAD, 0, 0, 0xFEAE},
    {0x0632, 0xFEAF, 0, 0, 0xFEB0},
    {0x0633, 0xFEB1, 0xFEB3, 0xFEB4, 0xFEB2},
    {0x0634, 0xFEB5, 0xFEB7, 0xFEB8, 0xFEB6},
    {0x0635, 0xFEB9, 0xFEBB, 0xFEBC, 0xFEBA},
    {0x0636, 0xFEBD, 0xFEBF, 0xFEC0, 0xFEBE},
    {0x0637, 0xFEC1, 0xFEC3, 0xFEC4, 0xFEC2},
    {0x0638, 0xFEC5, 0xFEC7, 0xFEC8, 0xFEC6},
    {0x0639, 0xFEC9, 0xFECB, 0xFECC, 0xFECA},
    {0x063A, 0xFECD, 0xFECF, 0xFED0, 0xFECE},
    {0x0640, 0x0640, 0, 0, 0},
    {0x0641, 0xFED1, 0xFED3, 0xFED4, 0xFED2},
    {0x0642, 0xFED5, 0xFED7, 0xFED8, 0xFED6},
    {0x0643, 0xFED9, 0xFEDB, 0xFEDC, 0xFEDA},
    {0x0644, 0xFEDD, 0xFEDF, 0xFEE0, 0xFEDE},
    {0x0645, 0xFEE1, 0xFEE3, 0xFEE4, 0xFEE2},
    {0x0646, 0xFEE5, 0xFEE7, 0xFEE8, 0xFEE6},
    {0x0647, 0xFEE9, 0xFEEB, 0xFEEC, 0xFEEA},
    {0x0648, 0xFEED, 0, 0, 0xFEEE},
    {0x0649, 0xFEEF, 0, 0, 0xFEF0},
    {0x064A, 0xFEF1, 0xFEF3, 0xFEF4, 0xFEF2},
};

// Lam followed by one of the four alefs.
const ArabicUTFConverter::CombCharRep_t ArabicUTFConverter::combCharsMap[cuiNOFCombChars] = {
    {{0x0644, 0x0622}, 0xFEF5, 0, 0, 0xFEF6},
    {{0x0644, 0x0623}, 0xFEF7, 0, 0, 0xFEF8},
    {{0x0644, 0x0625}, 0xFEF9, 0, 0, 0xFEFA},
    {{0x0644, 0x0627}, 0xFEFB, 0, 0, 0xFEFC},
};

// Marks that sit on a letter without breaking its joining.
const unsigned short ArabicUTFConverter::transChars[cuiNOFTransChars] = {
    0x0610, 0x0612, 0x0613, 0x0614, 0x0615, 0x064B, 0x064C, 0x064D, 0x064E, 0x064F,
    0x0650, 0x0651, 0x0652, 0x0653, 0x0654, 0x0655, 0x0656, 0x0657, 0x0658, 0x0670,
    0x06D6, 0x06D7, 0x06D8, 0x06D9, 0x06DA, 0x06DB, 0x06DC, 0x06DF, 0x06E0, 0x06E1,
    0x06E2, 0x06E3, 0x06E4, 0x06E7, 0x06E8, 0x06EA, 0x06EB, 0x06EC, 0x06ED,
};

const ArabicUTFConverter::CharRep_t* ArabicUTFConverter::FindCharRep(unsigned short c)
{
    // 0 marks a missing form and is never a letter.
    if (c == 0)
    {
        return nullptr;
    }
    for (unsigned int i = 0; i < cuiNOFChars; ++i)
    {
        // Every column is compared, so the base code and any positional form of a letter all lead
        // back to the same row.
        const CharRep_t& rkRep = charsMap[i];
        if (c == rkRep.code || c == rkRep.mIsolated || c == rkRep.mInitial || c == rkRep.mMedial ||
            c == rkRep.mFinal)
        {
            return &rkRep;
        }
    }
    return nullptr;
}

unsigned short ArabicUTFConverter::GetCode(unsigned short c)
{
    const CharRep_t* pkRep = FindCharRep(c);
    // 0 for any unit not in charsMap, including ligature forms and non-Arabic units.
    return pkRep ? pkRep->code : 0;
}

ArabicUTFConverter::CharRep_t ArabicUTFConverter::GetCharRep(unsigned short c)
{
    const CharRep_t* pkRep = FindCharRep(c);
    if (pkRep)
    {
        return *pkRep;
    }
    // An all-zero row stands for a unit not in charsMap.
    const CharRep_t kNone = {0, 0, 0, 0, 0};
    return kNone;
}

ArabicUTFConverter::CombCharRep_t ArabicUTFConverter::GetcombCharRep(unsigned short c)
{
    // Looks up by a ligature form, not by the lam and alef pair; GetCombCharRep does the pair
    // lookup.
    const CombCharRep_t* pkRep = GetCombCode(c);
    if (pkRep)
    {
        return *pkRep;
    }
    const CombCharRep_t kNone = {{0, 0}, 0, 0, 0, 0};
    return kNone;
}

bool ArabicUTFConverter::IsArabicChar(unsigned short c)
{
    return CharacterMapContains(c);
}

bool ArabicUTFConverter::CharacterMapContains(unsigned short c)
{
    return FindCharRep(c) != nullptr;
}

bool ArabicUTFConverter::CombiCharacterMapContains(unsigned short c)
{
    return GetCombCode(c) != nullptr;
}

const ArabicUTFConverter::CombCharRep_t* ArabicUTFConverter::GetCombCode(unsigned short c)
{
    if (c == 0)
    {
        return nullptr;
    }
    for (unsigned int i = 0; i < cuiNOFCombChars; ++i)
    {
        // Only the isolated and final columns are tested, because every row leaves its initial and
        // medial forms 0.
        if (c == combCharsMap[i].mIsolated || c == combCharsMap[i].mFinal)
        {
            return &combCharsMap[i];
        }
    }
    return nullptr;
}

ArabicUTFConverter::CombCharRep_t ArabicUTFConverter::GetCombCharRep(unsigned short c1, unsigned short c2)
{
    // Both units are reduced to base codes first, so a lam or alef already in a positional form
    // still finds its ligature. A miss on either gives the all-zero row, whose mIsolated of 0
    // ShapeArabic tests.
    const unsigned short usFirst = GetCode(c1);
    const unsigned short usSecond = GetCode(c2);
    if (usFirst != 0 && usSecond != 0)
    {
        for (unsigned int i = 0; i < cuiNOFCombChars; ++i)
        {
            if (combCharsMap[i].code[0] == usFirst && combCharsMap[i].code[1] == usSecond)
            {
                return combCharsMap[i];
            }
        }
    }
    const CombCharRep_t kNone = {{0, 0}, 0, 0, 0, 0};
    return kNone;
}

bool ArabicUTFConverter::IsTransparent(unsigned short c)
{
    // A linear scan of the mark list; 0 is not in it, so the terminator counts as a non-mark.
    for (unsigned int i = 0; i < cuiNOFTransChars; ++i)
    {
        if (c == transChars[i])
        {
            return true;
        }
    }
    return false;
}

// A letter before c joins to it when it can join forwards.
bool ArabicUTFConverter::PreviousJoins(unsigned short c)
{
    if (c == cusTatweel)
    {
        return true;
    }
    const CharRep_t* pkRep = FindCharRep(c);
    // A letter without initial and medial forms ends a joined run, so the letter after it takes
    // its isolated or initial form. Ligature forms are not in charsMap and also give false.
    return pkRep != nullptr && (pkRep->mInitial != 0 || pkRep->mMedial != 0);
}

// A letter after c joins to it when it can join backwards.
bool ArabicUTFConverter::NextJoins(unsigned short c)
{
    // Ligature forms count because they join a preceding letter through their final form.
    if (c == cusTatweel || CombiCharacterMapContains(c))
    {
        return true;
    }
    const CharRep_t* pkRep = FindCharRep(c);
    // A row with only an isolated form joins on neither side.
    return pkRep != nullptr && (pkRep->mMedial != 0 || pkRep->mFinal != 0);
}

unsigned int ArabicUTFConverter::ShapeArabic(const unsigned short* pcInputString, unsigned int uiLength,
                                             unsigned short* pcOutputString, bool& bConverted)
{
    bConverted = false;
    unsigned int uiOut = 0;
    unsigned int i = 0;
    // Stops at uiLength or at the first 0, whichever comes first. The output buffer must hold one
    // unit more than the text, for the terminator written at the end.
    while (i < uiLength && pcInputString[i] != 0)
    {
        const unsigned short c = pcInputString[i];
        const CombCharRep_t* pkLigature = GetCombCode(c);
        const CharRep_t* pkRep = (pkLigature == nullptr) ? FindCharRep(c) : nullptr;
        if (pkLigature == nullptr && pkRep == nullptr)
        {
            // Units outside both tables, marks included, pass through unchanged and do not set
            // bConverted.
            pcOutputString[uiOut++] = c;
            ++i;
            continue;
        }

        // Neighbours, looking past transparent marks.
        unsigned int p = i;
        // p and q end next to the nearest non-mark units, p - 1 before and q after. For example,
        // in letter, mark, mark, letter, shaping the last letter steps p back from 3 to 1.
        while (p > 0 && IsTransparent(pcInputString[p - 1]))
        {
            --p;
        }
        unsigned int q = i + 1;
        while (q < uiLength && pcInputString[q] != 0 && IsTransparent(pcInputString[q]))
        {
            ++q;
        }
        const bool bHasNext = q < uiLength && pcInputString[q] != 0;
        const bool bPrevJoins = p > 0 && PreviousJoins(pcInputString[p - 1]);
        const bool bNextJoins = bHasNext && NextJoins(pcInputString[q]);

        // Set as soon as any letter or ligature is met, even if its form stays the same.
        bConverted = true;
        // Only a lam followed, past marks, by a unit that joins backwards is tried as a ligature.
        // If the pair has no ligature, it falls through to the ordinary forms.
        if (pkRep != nullptr && pkRep->code == cusLam && bNextJoins)
        {
            const CombCharRep_t kLigature = GetCombCharRep(c, pcInputString[q]);
            if (kLigature.mIsolated != 0)
            {
                // The ligature takes the alef; marks between lam and alef
                // stay behind the ligature.
                pcOutputString[uiOut++] = bPrevJoins ? kLigature.mFinal : kLigature.mIsolated;
                for (unsigned int j = i + 1; j < q; ++j)
                {
                    pcOutputString[uiOut++] = pcInputString[j];
                }
                // Example: lam, mark, alef at i = 0 writes the ligature and the mark, then resumes
                // at q + 1 = 3, so the output is one unit shorter than the input.
                i = q + 1;
                continue;
            }
        }

        // Preference order is medial when both sides join, final when only the previous side
        // joins, initial when only the next side joins, and isolated otherwise. Each choice needs
        // its form to be non-zero, so a letter with no medial form between two joiners falls to
        // final.
        unsigned short usForm = 0;
        // A ligature already in the input is re-formed from its previous neighbour only.
        if (pkLigature != nullptr)
        {
            usForm = bPrevJoins ? pkLigature->mFinal : pkLigature->mIsolated;
        }
        else if (bPrevJoins && bNextJoins && pkRep->mMedial != 0)
        {
            usForm = pkRep->mMedial;
        }
        else if (bPrevJoins && pkRep->mFinal != 0)
        {
            usForm = pkRep->mFinal;
        }
        else if (bNextJoins && pkRep->mInitial != 0)
        {
            usForm = pkRep->mInitial;
        }
        else
        {
            usForm = pkRep->mIsolated;
        }
        // Keeps the input unit wherever the chosen form is 0.
        pcOutputString[uiOut++] = (usForm != 0) ? usForm : c;
        ++i;
    }
    // uiOut never exceeds the number of units consumed, so a buffer of uiLength + 1 is enough.
    pcOutputString[uiOut] = 0;
    return uiOut;
}

unsigned int ArabicUTFConverter::GetTextContextualForm(const unsigned short* pcInputString, unsigned int uiLength,
                                                       unsigned short* pcOutputString,
                                                       bool bGlobalCodePresentation)
{
    unsigned int uiOut = 0;
    // Each input unit gives one output unit, or two for a ligature, so the buffer needs the count
    // from GetTextInUTF16 plus one.
    for (unsigned int i = 0; i < uiLength && pcInputString[i] != 0; ++i)
    {
        const unsigned short c = pcInputString[i];
        const CombCharRep_t* pkLigature = GetCombCode(c);
        if (pkLigature != nullptr)
        {
            // Display order: the alef stands left of the lam.
            const CharRep_t kLam = GetCharRep(pkLigature->code[0]);
            const CharRep_t kAlef = GetCharRep(pkLigature->code[1]);
            // With bGlobalCodePresentation both halves become base codes. Otherwise the alef keeps
            // its final form, and the lam takes its medial form when the ligature was final and
            // its initial form when the ligature was isolated.
            if (bGlobalCodePresentation)
            {
                pcOutputString[uiOut++] = kAlef.code;
                pcOutputString[uiOut++] = kLam.code;
            }
            else
            {
                pcOutputString[uiOut++] = kAlef.mFinal;
                pcOutputString[uiOut++] = (c == pkLigature->mFinal) ? kLam.mMedial : kLam.mInitial;
            }
        }
        else if (bGlobalCodePresentation && CharacterMapContains(c))
        {
            // Every other letter form becomes its base code; without the flag, letters pass
            // through as they are.
            pcOutputString[uiOut++] = GetCode(c);
        }
        else
        {
            pcOutputString[uiOut++] = c;
        }
    }
    pcOutputString[uiOut] = 0;
    return uiOut;
}

Zov_String ArabicUTFConverter::ConvertArabic(const Zov_String& kSource, bool& bConverted)
{
    bConverted = false;
    const unsigned int uiLength = kSource.GetLength();
    if (uiLength == 0)
    {
        return Zov_String("");
    }
    // Shaping never lengthens a text.
    Zov_TArray<unsigned short> kBuffer(uiLength + 1);
    const unsigned int uiShaped = ShapeArabic(kSource.GetInternalUTF16(), uiLength, kBuffer.GetArray(), bConverted);
    if (!bConverted)
    {
        // Text with no Arabic letter comes back as it was, without bidi resolution.
        return kSource;
    }
    // Bidi is resolved in place on the shaped units before the string is built.
    BidiResolve(kBuffer.GetArray(), ClampToInt(uiShaped));
    return FromUnits(kBuffer.GetArray(), uiShaped);
}

Zov_String ArabicUTFConverter::GetInternTextData(const Zov_String& kSource, const bool& bGlobalCodePresentation)
{
    unsigned int uiExpanded = 0;
    GetTextInUTF16(kSource, uiExpanded);
    // 0 means an empty text or one starting with a 0 unit; the source is then returned untouched.
    if (uiExpanded == 0)
    {
        return kSource;
    }
    // Example: three plain units and one ligature count 5, so 6 units are allocated, counting the
    // terminator.
    Zov_TArray<unsigned short> kBuffer(uiExpanded + 1);
    // Stops at the same 0 or length as GetTextInUTF16, so uiWritten equals uiExpanded.
    const unsigned int uiWritten = GetTextContextualForm(kSource.GetInternalUTF16(), kSource.GetLength(),
                                                         kBuffer.GetArray(), bGlobalCodePresentation);
    BidiResolve(kBuffer.GetArray(), ClampToInt(uiWritten));
    return FromUnits(kBuffer.GetArray(), uiWritten);
}

void ArabicUTFConverter::GetTextInUTF16(const Zov_String& kSource, unsigned int& ruiLength)
{
    const unsigned short* pusUnits = kSource.GetInternalUTF16();
    const unsigned int uiLength = kSource.GetLength();
    ruiLength = 0;
    for (unsigned int i = 0; i < uiLength && pusUnits[i] != 0; ++i)
    {
        // Ligature forms count 2 because GetTextContextualForm writes each one as an alef and a
        // lam.
        ruiLength += CombiCharacterMapContains(pusUnits[i]) ? 2 : 1;
    }
}
