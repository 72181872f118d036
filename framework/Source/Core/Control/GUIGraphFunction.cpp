#include "GUIGraphFunction.h"

// Defined here so that the class has one home for its virtual table.
CGUIGraphFunction::~CGUIGraphFunction() {}
