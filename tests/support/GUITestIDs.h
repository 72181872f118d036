// Object and image IDs from the plain numbers the tests give their objects
// and images. Shared, so that the test files of a program (compiled in
// batches) do not each define them.
#ifndef GUI_TEST_IDS_H
#define GUI_TEST_IDS_H

#include "GUIStreamingTypes.h"

namespace TestSupport
{

inline ObjectHandle_t Handle(int iID)
{
    return static_cast<ObjectHandle_t>(iID);
}

inline ImageResource_t Image(int iID)
{
    return static_cast<ImageResource_t>(iID);
}

} // namespace TestSupport

#endif // GUI_TEST_IDS_H
