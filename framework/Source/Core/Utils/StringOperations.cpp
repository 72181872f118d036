#include "StringOperations.h"

#include <utility>

namespace
{
// The first uiCount code units at pwcText (which holds at least that many).
Zov_String Units(const unsigned short* pwcText, unsigned int uiCount)
{
    // A length of 0 would take the whole text.
    return (uiCount == 0) ? Zov_String("") : Zov_String(pwcText, uiCount);
}
} // namespace

namespace StringOperations
{
void ReplaceCharacters(Zov_String& rkText, unsigned int uiPos, unsigned int uiLen, const Zov_String& rkReplacement)
{
    const unsigned int uiTextLen = rkText.GetLength();
    if (uiTextLen == 0 || uiPos >= uiTextLen)
    {
        return;
    }

    // Built aside and assigned at the end, so rkReplacement may be rkText.
    const unsigned short* pwcText = rkText.GetInternalUTF16();
    Zov_String kResult = Units(pwcText, uiPos);
    kResult += rkReplacement;
    // Compared as a difference: uiPos + uiLen could wrap.
    if (uiLen < uiTextLen - uiPos)
    {
        kResult += Units(pwcText + uiPos + uiLen, uiTextLen - uiPos - uiLen);
    }
    rkText = std::move(kResult);
}

void ReplaceAll(Zov_String& rkText, const Zov_String& rkSearchText, const Zov_String& rkReplacement)
{
    if (rkSearchText.IsEmpty())
    {
        return;
    }
    // Copies, because either may be rkText itself, which changes below.
    const Zov_String kSearch(rkSearchText);
    const Zov_String kReplacement(rkReplacement);
    const unsigned int uiSearchLen = kSearch.GetLength();
    const unsigned int uiReplacementLen = kReplacement.GetLength();

    unsigned int uiPos = 0;
    for (;;)
    {
        const unsigned int uiFound = rkText.Find(kSearch, uiPos, false);
        if (uiFound == Zov_String::npos)
        {
            break;
        }
        ReplaceCharacters(rkText, uiFound, uiSearchLen, kReplacement);
        // Go on behind the inserted text; stop before the position wraps.
        if (uiReplacementLen > Zov_String::npos - 1 - uiFound)
        {
            break;
        }
        uiPos = uiFound + uiReplacementLen;
    }
}

void EscapeXML(Zov_String& rkText)
{
    // "&" first, so the ampersands of the other entities are not escaped again.
    ReplaceAll(rkText, Zov_String("&"), Zov_String("&amp;"));
    ReplaceAll(rkText, Zov_String("<"), Zov_String("&lt;"));
    ReplaceAll(rkText, Zov_String(">"), Zov_String("&gt;"));
    ReplaceAll(rkText, Zov_String("'"), Zov_String("&apos;"));
    ReplaceAll(rkText, Zov_String("\""), Zov_String("&quot;"));
    ReplaceAll(rkText, Zov_String("\\n"), Zov_String("&#10;"));
}

void UnescapeXML(Zov_String& rkText)
{
    // "&amp;" last, so an escaped entity such as "&amp;lt;" or "&amp;#10;"
    // is undone one level only and a text holding "&#10;" itself survives.
    ReplaceAll(rkText, Zov_String("&quot;"), Zov_String("\""));
    ReplaceAll(rkText, Zov_String("&apos;"), Zov_String("'"));
    ReplaceAll(rkText, Zov_String("&gt;"), Zov_String(">"));
    ReplaceAll(rkText, Zov_String("&lt;"), Zov_String("<"));
    ReplaceAll(rkText, Zov_String("&#10;"), Zov_String("\\n"));
    ReplaceAll(rkText, Zov_String("&amp;"), Zov_String("&"));
}

Zov_TListDoubleLinked<Zov_String> TokenizeString(const Zov_String& ckString, char ccSeparator)
{
    Zov_TListDoubleLinked<Zov_String> kParts;
    const unsigned short uwSeparator = static_cast<unsigned char>(ccSeparator);
    const unsigned short* pwcText = ckString.GetInternalUTF16();
    const unsigned int uiLength = ckString.GetLength();

    unsigned int uiPartStart = 0;
    for (unsigned int i = 0; i < uiLength; ++i)
    {
        if (pwcText[i] == uwSeparator)
        {
            kParts.AddAtEnd(Units(pwcText + uiPartStart, i - uiPartStart));
            uiPartStart = i + 1;
        }
    }
    kParts.AddAtEnd(Units(pwcText + uiPartStart, uiLength - uiPartStart));
    return kParts;
}
} // namespace StringOperations
