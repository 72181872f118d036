// The XML escaping as six StringOperations::ReplaceAll passes, the way it was
// first defined: the model the one-pass forms must equal (tests) and the
// baseline they are measured against (benchmarks).
#ifndef ONDRIVEL_TEST_XML_ESCAPE_MODEL_H
#define ONDRIVEL_TEST_XML_ESCAPE_MODEL_H

#include "StringOperations.h"
#include "Zov_String.h"

namespace TestSupport
{

inline void XmlEscapeModel(Zov_String& rkText)
{
    StringOperations::ReplaceAll(rkText, Zov_String("&"), Zov_String("&amp;"));
    StringOperations::ReplaceAll(rkText, Zov_String("<"), Zov_String("&lt;"));
    StringOperations::ReplaceAll(rkText, Zov_String(">"), Zov_String("&gt;"));
    StringOperations::ReplaceAll(rkText, Zov_String("'"), Zov_String("&apos;"));
    StringOperations::ReplaceAll(rkText, Zov_String("\""), Zov_String("&quot;"));
    StringOperations::ReplaceAll(rkText, Zov_String("\\n"), Zov_String("&#10;"));
}

inline void XmlUnescapeModel(Zov_String& rkText)
{
    StringOperations::ReplaceAll(rkText, Zov_String("&quot;"), Zov_String("\""));
    StringOperations::ReplaceAll(rkText, Zov_String("&apos;"), Zov_String("'"));
    StringOperations::ReplaceAll(rkText, Zov_String("&gt;"), Zov_String(">"));
    StringOperations::ReplaceAll(rkText, Zov_String("&lt;"), Zov_String("<"));
    StringOperations::ReplaceAll(rkText, Zov_String("&#10;"), Zov_String("\\n"));
    StringOperations::ReplaceAll(rkText, Zov_String("&amp;"), Zov_String("&"));
}

} // namespace TestSupport

#endif // ONDRIVEL_TEST_XML_ESCAPE_MODEL_H
