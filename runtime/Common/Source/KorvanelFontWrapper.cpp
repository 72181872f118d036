/*
 * Forwards the cache size, face limit and size limit to CFntWrapFreeType::CreateInstance and
 * returns whether the FreeType font wrapper was created.
 */
#include "FntWrapFreeType.h"
#include "KorvanelBase.h"

namespace NKorvanel
{

bool CKorvanelBase::CreateFreeTypeFontWrapper(unsigned int uiCacheSize, unsigned int uiMaxFaces,
                                              unsigned int uiMaxSizes)
{
    return CFntWrapFreeType::CreateInstance(uiCacheSize, uiMaxFaces, uiMaxSizes);
}

} // namespace NKorvanel
