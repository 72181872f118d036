// The object tree the framework benchmarks run on: an 800 x 480 root
// holding rows of composites, each a strip of leaves of one class.
#ifndef ONDRIVEL_BENCH_GUI_TREE_H
#define ONDRIVEL_BENCH_GUI_TREE_H

#include <vector>

#include "GUICompositeObject.h"

/// uiObjects objects in all (root and composites included); the leaves, a
/// TLeaf(parent, x, y, w, h) each, are appended to rkLeaves.
template <class TLeaf, class TRoot>
void BenchBuildTree(TRoot& rkRoot, unsigned int uiObjects, std::vector<CGUIObject*>& rkLeaves)
{
    const unsigned int uiGroups = uiObjects >= 1000 ? uiObjects / 100 : 10;
    const unsigned int uiBoxes = uiObjects - 1 - uiGroups;
    const float vGroupHeight = 480.0f / static_cast<float>(uiGroups);
    for (unsigned int g = 0; g < uiGroups; ++g)
    {
        CGUICompositeObject* pkGroup = new CGUICompositeObject(&rkRoot, 0, g * vGroupHeight, 800, vGroupHeight,
                                                               static_cast<ObjectHandle_t>(0));
        const unsigned int uiPerGroup = uiBoxes / uiGroups + (g < uiBoxes % uiGroups ? 1 : 0);
        const float vWidth = 800.0f / static_cast<float>(uiPerGroup);
        for (unsigned int i = 0; i < uiPerGroup; ++i)
        {
            rkLeaves.push_back(new TLeaf(pkGroup, i * vWidth, 0, vWidth, vGroupHeight));
        }
    }
}

#endif
