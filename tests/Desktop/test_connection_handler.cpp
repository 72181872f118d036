// The desktop build's connection handler in the main loop.
#include "GUIComponentManager.h"
#include "GUIConnectionHandler.h"
#include "GUIInputTestSupport.h"

namespace
{

TEST(DesktopConnectionHandler, TheMainLoopCreatesOneEmptyHandlerAndTheRootDeletesIt)
{
    CGUIComponentManager& rkManager = CGUIComponentManager::GetInstance();
    {
        TestSupport::CInputTestEnv kEnv;
        EXPECT_FALSE(rkManager.HasConnectionHandler());
        kEnv.Idle();
        ASSERT_TRUE(rkManager.HasConnectionHandler());
        CGUIConnectionHandler* pkFirst = &rkManager.GetConnectionHandler();
        kEnv.Idle();
        EXPECT_EQ(pkFirst, &rkManager.GetConnectionHandler());
        pkFirst->Process(); // no devices: nothing to poll
    }
    EXPECT_FALSE(rkManager.HasConnectionHandler());
}

} // namespace
