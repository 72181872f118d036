/*
 * Empty constructor and destructor; all state lives in the base wrapper.
 */
#include "GUIFileSysWrapDummy.h"

CGUIFileSysWrapDummy::CGUIFileSysWrapDummy()
{
}

CGUIFileSysWrapDummy::~CGUIFileSysWrapDummy()
{
}
