#include "GUIBidi.h"

#include "GUIBiDiHelper.h"

using namespace GUIBidi;

namespace
{
// Classes of the 7-bit codes; '|' is overridden to L by ClassFromChWS.
const unsigned char TypesFromChar[128] = {
    //  0   1   2   3   4   5   6   7   8   9   A   B   C   D   E   F
    ON, ON, ON, ON, ON, ON, ON, ON, ON, S,  B,  S,  B,  B,  ON, ON, // 00
    ON, ON, ON, ON, ON, ON, ON, ON, ON, ON, ON, ON, B,  B,  B,  S,  // 10
    WS, ON, ON, ET, ET, ET, ON, ON, ON, ON, ON, ET, CS, ET, CS, ES, // 20
    EN, EN, EN, EN, EN, EN, EN, EN, EN, EN, CS, ON, ON, ON, ON, ON, // 30
    ON, L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  // 40
    L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  ON, ON, ON, ON, S,  // 50
    ON, L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  // 60
    L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  L,  ON, ON, ON, ON, ON, // 70
};

// Resolving view of a class: segment separators and blanks are plain
// neutrals while levels are resolved.
const unsigned char NTypes[BIDI_CLASS_COUNT] = {
    ON, L, R, AN, EN, AL, NSM, CS, ES, ET, BN, ON, ON, B, RLO, RLE, LRO, LRE, PDF,
};

// Working tables shared by every call (class and level per code unit).
int g_types[BIDI_MAX_UNITS];
int g_levels[BIDI_MAX_UNITS];

bool IsHebrewMark(unsigned short usCh)
{
    return (usCh >= 0x0590 && usCh <= 0x05BD) || usCh == 0x05BF || usCh == 0x05C1 || usCh == 0x05C2 ||
           usCh == 0x05C4 || usCh == 0x05C5 || usCh == 0x05C7;
}

// Strong direction a resolved class lends to neighbouring neutrals
// (numbers count as right-to-left); ON for neutrals.
int NeutralContext(int iClass)
{
    switch (iClass)
    {
    case L:
        return L;
    case R:
    case AN:
    case EN:
        return R;
    default:
        return ON;
    }
}

// P2, P3: the first strong unit decides.
int ParagraphLevel(const int* piTypes, int iCount)
{
    for (int i = 0; i < iCount; ++i)
    {
        if (piTypes[i] == L)
        {
            return 0;
        }
        if (piTypes[i] == R || piTypes[i] == AL)
        {
            return 1;
        }
    }
    return 0;
}

// W1 to W7 over one level run whose start and end of sequence are both
// iSor (the paragraph direction; there are no embeddings).
void ResolveWeak(int* piTypes, int iCount, int iSor)
{
    // W1: a mark takes the class of what it follows.
    int iPrev = iSor;
    for (int i = 0; i < iCount; ++i)
    {
        if (piTypes[i] == NSM)
        {
            piTypes[i] = iPrev;
        }
        iPrev = piTypes[i];
    }

    // W2: European digits after an Arabic letter are Arabic digits.
    int iLastStrong = iSor;
    for (int i = 0; i < iCount; ++i)
    {
        const int t = piTypes[i];
        if (t == L || t == R || t == AL)
        {
            iLastStrong = t;
        }
        else if (t == EN && iLastStrong == AL)
        {
            piTypes[i] = AN;
        }
    }

    // W3
    for (int i = 0; i < iCount; ++i)
    {
        if (piTypes[i] == AL)
        {
            piTypes[i] = R;
        }
    }

    // W4: one separator between two numbers of the same kind.
    for (int i = 1; i + 1 < iCount; ++i)
    {
        const int t = piTypes[i];
        const int tPrev = piTypes[i - 1];
        const int tNext = piTypes[i + 1];
        if ((t == ES || t == CS) && tPrev == EN && tNext == EN)
        {
            piTypes[i] = EN;
        }
        else if (t == CS && tPrev == AN && tNext == AN)
        {
            piTypes[i] = AN;
        }
    }

    // W5: terminators next to European digits.
    for (int i = 0; i < iCount;)
    {
        if (piTypes[i] != ET)
        {
            ++i;
            continue;
        }
        int iEnd = i;
        while (iEnd < iCount && piTypes[iEnd] == ET)
        {
            ++iEnd;
        }
        const bool bNextToEN = (i > 0 && piTypes[i - 1] == EN) || (iEnd < iCount && piTypes[iEnd] == EN);
        if (bNextToEN)
        {
            for (int j = i; j < iEnd; ++j)
            {
                piTypes[j] = EN;
            }
        }
        i = iEnd;
    }

    // W6
    for (int i = 0; i < iCount; ++i)
    {
        if (piTypes[i] == ES || piTypes[i] == ET || piTypes[i] == CS)
        {
            piTypes[i] = ON;
        }
    }

    // W7: European digits in left-to-right context are left-to-right.
    iLastStrong = iSor;
    for (int i = 0; i < iCount; ++i)
    {
        const int t = piTypes[i];
        if (t == L || t == R)
        {
            iLastStrong = t;
        }
        else if (t == EN && iLastStrong == L)
        {
            piTypes[i] = L;
        }
    }
}

// N1, N2: runs of neutrals take the surrounding direction when both sides
// agree, the embedding direction otherwise.
void ResolveNeutrals(int* piTypes, int iCount, int iSor, int iEmbeddingDir)
{
    for (int i = 0; i < iCount;)
    {
        if (piTypes[i] != ON)
        {
            ++i;
            continue;
        }
        int iEnd = i;
        while (iEnd < iCount && piTypes[iEnd] == ON)
        {
            ++iEnd;
        }
        const int iBefore = (i > 0) ? NeutralContext(piTypes[i - 1]) : iSor;
        const int iAfter = (iEnd < iCount) ? NeutralContext(piTypes[iEnd]) : iSor;
        const int iResolved = (iBefore == iAfter) ? iBefore : iEmbeddingDir;
        for (int j = i; j < iEnd; ++j)
        {
            piTypes[j] = iResolved;
        }
        i = iEnd;
    }
}

// I1, I2.
void ResolveImplicit(const int* piTypes, int* piLevels, int iCount)
{
    for (int i = 0; i < iCount; ++i)
    {
        const int t = piTypes[i];
        if (t == BN)
        {
            continue;
        }
        int iAdd = 0;
        if ((piLevels[i] & 1) == 0)
        {
            iAdd = (t == R) ? 1 : ((t == AN || t == EN) ? 2 : 0);
        }
        else
        {
            iAdd = (t == L || t == AN || t == EN) ? 1 : 0;
        }
        const int iLevel = piLevels[i] + iAdd;
        piLevels[i] = (iLevel > MAX_LEVEL) ? MAX_LEVEL : iLevel;
    }
}

// Steps up to the implicit levels for the first paragraph of the n units at
// pusText (n <= BIDI_MAX_UNITS). Fills piTypes and piLevels for the
// paragraph, returns its length and stores its level in riBaseLevel.
int ResolveParagraph(const unsigned short* pusText, int n, int* piTypes, int* piLevels, bool bForceRtL,
                     int& riBaseLevel)
{
    for (int i = 0; i < n; ++i)
    {
        piTypes[i] = ClassFromChN(pusText[i]);
    }

    // P1: the paragraph ends behind its first separator, which is taken
    // out of the weak and neutral resolution.
    int cch = n;
    bool bEndsWithSeparator = false;
    for (int i = 0; i < n; ++i)
    {
        if (piTypes[i] == B)
        {
            piTypes[i] = BN;
            cch = i + 1;
            bEndsWithSeparator = true;
            break;
        }
    }

    riBaseLevel = bForceRtL ? 1 : ParagraphLevel(piTypes, cch);

    // X1 to X9: no explicit codes are recognised.
    for (int i = 0; i < cch; ++i)
    {
        piLevels[i] = riBaseLevel;
    }

    const int iResolved = bEndsWithSeparator ? cch - 1 : cch;
    const int iDir = EmbeddingDirection(riBaseLevel);
    ResolveWeak(piTypes, iResolved, iDir);
    ResolveNeutrals(piTypes, iResolved, iDir, iDir);
    ResolveImplicit(piTypes, piLevels, cch);
    return cch;
}

// L1 for one line: separators, and blanks before them or at the line's end,
// go back to the paragraph level.
void ResolveWhitespace(const int* piTypes, int* piLevels, int iCount, int iBaseLevel)
{
    int iRunStart = -1;
    for (int i = 0; i < iCount; ++i)
    {
        const int t = piTypes[i];
        if (t == WS || t == BN || (t >= RLO && t <= PDF))
        {
            if (iRunStart < 0)
            {
                iRunStart = i;
            }
        }
        else if (t == S || t == B)
        {
            for (int j = (iRunStart < 0) ? i : iRunStart; j <= i; ++j)
            {
                piLevels[j] = iBaseLevel;
            }
            iRunStart = -1;
        }
        else
        {
            iRunStart = -1;
        }
    }
    if (iRunStart >= 0)
    {
        for (int j = iRunStart; j < iCount; ++j)
        {
            piLevels[j] = iBaseLevel;
        }
    }
}

void Mirror(unsigned short* pusText, const int* piLevels, int iCount)
{
    for (int i = 0; i < iCount; ++i)
    {
        if ((piLevels[i] & 1) == 0)
        {
            continue;
        }
        switch (pusText[i])
        {
        case '(':
            pusText[i] = ')';
            break;
        case ')':
            pusText[i] = '(';
            break;
        case '<':
            pusText[i] = '>';
            break;
        case '>':
            pusText[i] = '<';
            break;
        default:
            break;
        }
    }
}

void Reverse(unsigned short* pusText, int* piLevels, int iFrom, int iTo)
{
    for (int i = iFrom, j = iTo - 1; i < j; ++i, --j)
    {
        const unsigned short usCh = pusText[i];
        pusText[i] = pusText[j];
        pusText[j] = usCh;
        const int iLevel = piLevels[i];
        piLevels[i] = piLevels[j];
        piLevels[j] = iLevel;
    }
}

// L2: from the highest level down to the lowest odd one, reverse every
// maximal run at that level or higher.
void Reorder(unsigned short* pusText, int* piLevels, int iCount)
{
    if (iCount <= 0)
    {
        return;
    }
    int iMax = piLevels[0];
    int iMin = piLevels[0];
    for (int i = 1; i < iCount; ++i)
    {
        iMax = (piLevels[i] > iMax) ? piLevels[i] : iMax;
        iMin = (piLevels[i] < iMin) ? piLevels[i] : iMin;
    }
    const int iLowestOdd = (iMin & 1) ? iMin : iMin + 1;
    for (int iLevel = iMax; iLevel >= iLowestOdd; --iLevel)
    {
        for (int i = 0; i < iCount;)
        {
            if (piLevels[i] < iLevel)
            {
                ++i;
                continue;
            }
            int iEnd = i;
            while (iEnd < iCount && piLevels[iEnd] >= iLevel)
            {
                ++iEnd;
            }
            Reverse(pusText, piLevels, i, iEnd);
            i = iEnd;
        }
    }
}
} // namespace

namespace GUIBidi
{
int ClassFromChWS(unsigned short usCh)
{
    if (usCh == 0x007C)
    {
        return L;
    }
    if (usCh < 0x0080)
    {
        return TypesFromChar[usCh];
    }
    if (usCh == 0x0080)
    {
        return ET;
    }
    if (usCh >= 0x0590 && usCh <= 0x05FF)
    {
        return IsHebrewMark(usCh) ? NSM : R;
    }
    if (usCh >= 0xFB1D && usCh <= 0xFB4F)
    {
        return R;
    }
    if (usCh >= 0x0660 && usCh <= 0x066A)
    {
        return AN;
    }
    if ((usCh >= 0x0600 && usCh <= 0x06FF) || (usCh >= 0xFB50 && usCh <= 0xFEFF))
    {
        return AL;
    }
    return L;
}

int ClassFromChN(unsigned short usCh)
{
    const int iClass = ClassFromChWS(usCh);
    return (iClass >= 0 && iClass < BIDI_CLASS_COUNT) ? static_cast<int>(NTypes[iClass]) : static_cast<int>(ON);
}
} // namespace GUIBidi

int BidiResolve(unsigned short* paInputString, int iCharacterCount)
{
    if (paInputString == nullptr || iCharacterCount < 0)
    {
        return 0;
    }
    // Text beyond the tables' capacity is cut for resolving; the terminator
    // goes behind the text only when nothing was cut, so a longer text never
    // loses the unit at the cut.
    const int n = (iCharacterCount > BIDI_MAX_UNITS) ? BIDI_MAX_UNITS : iCharacterCount;
    if (n == iCharacterCount)
    {
        paInputString[n] = 0;
    }
    if (n == 0)
    {
        return 0;
    }

    int iBaseLevel = 0;
    const int cch = ResolveParagraph(paInputString, n, g_types, g_levels, CGUIBiDiHelper::IsActive(), iBaseLevel);

    for (int i = 0; i < cch; ++i)
    {
        g_types[i] = ClassFromChWS(paInputString[i]);
    }

    // Each line ends behind a line separator unit or at the paragraph's end.
    for (int iStart = 0; iStart < cch;)
    {
        int iEnd = iStart;
        while (iEnd < cch && paInputString[iEnd] != chLS)
        {
            ++iEnd;
        }
        if (iEnd < cch)
        {
            ++iEnd;
        }
        const int iLength = iEnd - iStart;
        ResolveWhitespace(g_types + iStart, g_levels + iStart, iLength, iBaseLevel);
        Mirror(paInputString + iStart, g_levels + iStart, iLength);
        Reorder(paInputString + iStart, g_levels + iStart, iLength);
        iStart = iEnd;
    }
    return cch;
}

void GetEmbeddingLevels(const Zov_String& kSource, int* levels)
{
    if (levels == nullptr)
    {
        return;
    }
    for (int i = 0; i < BIDI_MAX_UNITS; ++i)
    {
        levels[i] = 0;
    }
    const unsigned short* pusText = kSource.GetInternalUTF16();
    int n = 0;
    while (n < BIDI_MAX_UNITS && pusText[n] != 0)
    {
        ++n;
    }
    int iBaseLevel = 0;
    ResolveParagraph(pusText, n, g_types, levels, false, iBaseLevel);
}

int EmbeddingDirection(int iLevel)
{
    return (iLevel & 1) != 0 ? R : L;
}
